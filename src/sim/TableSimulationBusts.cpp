// TableSimulation's busts and purchases: what follows a table the player left, the free chips and
// the chip packs bought through the host's store.
#include <functional>

#include "app/FreeChips.h"
#include "app/HostEvents.h"
#include "app/PlayerState.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "host/HostCalls.h"
#include "sim/TableSimulation.h"

namespace {

// The chip pack bought after a bust, the smallest of the shop's.
constexpr int kBustPack = 0;
// Frames the store may take to answer before the simulation gives up on it (the desktop's store
// answers in half a second).
constexpr int kStoreWaitFrames = 600;

// The screen between a bust and the next table while the store's answer is awaited, as the shop
// waits for it: the host's news taken every frame as the lobby does, then the next table.
class PurchaseWait : public engine::Node {
public:
    explicit PurchaseWait(std::function<void(bool credited)> done) : m_done(std::move(done)) {
        scheduleUpdate();
    }

    void update(float) override {
        const bool credited = ex_cCharge == 1;
        if (m_done && (credited || ++m_frames > kStoreWaitFrames)) {
            (void)pollHostEvents();
            auto done = std::move(m_done);
            m_done = nullptr;
            done(credited);
        }
    }

private:
    std::function<void(bool)> m_done;
    int m_frames = 0;
};

}  // namespace

std::unique_ptr<engine::Scene> TableSimulation::afterTable(TableExit exit) {
    savePlayerFigures();  // as the game does when a table ends
    bool bust = false;
    if (exit == TableExit::Lobby && m_report.lobbyChoices > m_lobbyChoicesSeen) {
        ++m_lobbyChoicesSeen;  // the main-menu choice: the lobby opens a table again
    } else if (exit != TableExit::OtherTable) {
        ++m_report.busts;
        bust = true;
    }
    if (bust && m_options.bustOften && std::uniform_int_distribution<int>(0, 1)(m_random) == 0) {
        return buyChips();
    }
    takeFreeChipsIfBroke();
    return openTable();
}

void TableSimulation::takeFreeChipsIfBroke() {
    if (ex_lMyMoney < ex_lBetInfo[0][2]) {
        m_report.freeChips += grantFreeChips().chips;
    }
}

std::unique_ptr<engine::Scene> TableSimulation::buyChips() {
    const std::int64_t before = ex_lMyMoney;
    doCharge(kBustPack);
    auto scene = std::make_unique<engine::Scene>();
    scene->addChild(std::make_unique<PurchaseWait>([this, before](bool credited) {
        if (credited) {
            ++m_report.purchases;
            m_report.purchasedChips += ex_lMyMoney - before;
        } else {
            takeFreeChipsIfBroke();  // no answer: the out-of-chips screen's Free
        }
        engine::Director::current()->replaceScene([this] { return openTable(); });
    }));
    return scene;
}
