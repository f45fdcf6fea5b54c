#include "table/HandLogPanel.h"

#include <string>

#include "app/Sound.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/Sprite.h"
#include "engine/TouchListener.h"
#include "table/HandLogPanelList.h"
#include "table/HandLogPanelParts.h"
#include "table/HandLogPanelReplay.h"
#include "table/HandLogTexts.h"

using handlog_parts::top;

namespace {

constexpr float kPanelY = 705;         // the board's centre
constexpr float kListRefresh = 0.25f;  // seconds between looks at the log for hands to add

}  // namespace

HandLogPanel::HandLogPanel(const HandLog& log) : m_log(log) {}

HandLogPanel::~HandLogPanel() = default;

std::unique_ptr<HandLogPanel> HandLogPanel::create(const HandLog& log) {
    auto panel = std::make_unique<HandLogPanel>(log);
    panel->build();
    return panel;
}

void HandLogPanel::build() {
    setVisible(false);
    auto dim = engine::Sprite::create("common/Pop_Back.webp");
    dim->setPosition(top(360, 640));
    dim->setScaleX(23.0f);
    dim->setScaleY(40.0f);
    dim->setOpacity(150);  // the table stays in sight: it plays on behind the log
    addChild(std::move(dim));
    auto board = engine::Sprite::create("ingame/log/Panel.webp");
    board->setPosition(top(360, kPanelY));
    addChild(std::move(board));

    auto title = handlog_parts::text(handLogText(HandLogText::Title), 30);
    title->setTextColor(handlog_parts::kGold);
    title->setPosition(top(360, 292));
    m_title = addChild(std::move(title));

    m_list =
        addChild(HandLogPanelList::create(m_log, [this](std::size_t index) { (void)openReplay(index); }));
    m_replay = addChild(HandLogPanelReplay::create(m_log, [this](bool running) {
        if (engine::MenuItemImage* play = m_menu->itemByTag(kLogAutoPlay)) {
            // A running replay shows its button lit.
            play->setColor(running ? engine::Color3B{255, 230, 120} : engine::Color3B{255, 255, 255});
        }
    }));
    buildMenu();

    // Everything under the open panel is the panel's: no touch reaches the table.
    auto swallow = std::make_unique<engine::TouchListener>();
    swallow->setSwallowTouches(true);
    swallow->onBegan = [this](const engine::Touch&) { return isOpen(); };
    swallow->onMoved = [](const engine::Touch&) {};
    swallow->onEnded = [](const engine::Touch&) {};
    (void)addTouchListener(std::move(swallow));

    // Hands finished behind the open list (or luck that became known) join it.
    schedule(
        [this](float) {
            if (isOpen() && !isReplayOpen()) {
                m_list->refresh();
            }
        },
        "logRefresh", kListRefresh);
}

void HandLogPanel::buildMenu() {
    auto menu = engine::Menu::create();
    auto close = engine::MenuItemImage::create("ingame/log/Close00.webp", "ingame/log/Close01.webp");
    close->setPosition(top(652, 292));
    menu->addItem(std::move(close), 0, kLogClose);
    const char* stems[] = {"ingame/log/Prev", "ingame/log/Play", "ingame/log/Next"};
    for (int tag = kLogStepBack; tag <= kLogStepForward; ++tag) {
        const std::string stem = stems[tag - kLogStepBack];
        auto item = engine::MenuItemImage::create(stem + "00.webp", stem + "01.webp");
        item->setPosition(top(360 + 150.0f * static_cast<float>(tag - kLogAutoPlay), 1085));
        item->setVisible(false);
        menu->addItem(std::move(item), 0, tag);
    }
    menu->setCallback([this](engine::MenuItemImage* item) {
        if (item != nullptr) {
            onButton(item->tag());
        }
    });
    m_menu = addChild(std::move(menu));
}

void HandLogPanel::open() {
    if (m_aside) {
        comeBack();
        return;
    }
    setVisible(true);
    closeReplay();
    m_list->rebuild();
}

void HandLogPanel::close() {
    m_aside = false;
    closeReplay();
    setVisible(false);
}

void HandLogPanel::stepAside() {
    if (isOpen()) {
        m_aside = true;
        setVisible(false);
    }
}

void HandLogPanel::comeBack() {
    if (!m_aside) {
        return;
    }
    m_aside = false;
    setVisible(true);
    if (!isReplayOpen()) {
        m_list->refresh();  // hands finished meanwhile join the list
    }
}

bool HandLogPanel::back() {
    if (!isOpen()) {
        return false;
    }
    if (isReplayOpen()) {
        closeReplay();
    } else {
        close();
    }
    return true;
}

bool HandLogPanel::openReplay(std::size_t index) {
    if (index >= m_log.entries().size()) {
        return false;
    }
    const HandLogEntry& entry = m_log.entries()[index];
    if (!m_replay->open(entry)) {
        return false;
    }
    m_title->setString(std::string(handLogText(HandLogText::Title)) + "  #" + std::to_string(entry.number));
    m_list->setShown(false);
    showReplayButtons(true);
    return true;
}

void HandLogPanel::closeReplay() {
    m_replay->close();
    m_list->setShown(true);
    m_title->setString(handLogText(HandLogText::Title));
    showReplayButtons(false);
}

void HandLogPanel::showReplayButtons(bool shown) {
    for (int tag = kLogStepBack; tag <= kLogStepForward; ++tag) {
        m_menu->itemByTag(tag)->setVisible(shown);
    }
}

void HandLogPanel::onButton(int tag) {
    playEffect("sound/button.ogg");
    switch (tag) {
        case kLogClose:
            (void)back();
            break;
        case kLogStepBack:
            m_replay->setAutoPlay(false);
            m_replay->stepBack();
            break;
        case kLogAutoPlay:
            m_replay->toggleAutoPlay();
            break;
        case kLogStepForward:
            m_replay->setAutoPlay(false);
            m_replay->stepForward();
            break;
        default:
            break;
    }
}

// The replay's state and controls, as the table screen and its tests reach them.
bool HandLogPanel::isReplayOpen() const { return m_replay->isOpen(); }
void HandLogPanel::stepForward() { m_replay->stepForward(); }
void HandLogPanel::stepBack() { m_replay->stepBack(); }
void HandLogPanel::setAutoPlay(bool on) { m_replay->setAutoPlay(on); }
bool HandLogPanel::autoPlay() const { return m_replay->autoPlay(); }
std::size_t HandLogPanel::step() const { return m_replay->step(); }
std::size_t HandLogPanel::stepCount() const { return m_replay->stepCount(); }
const ReplayStep* HandLogPanel::currentStep() const { return m_replay->currentStep(); }
const HandLogEntry* HandLogPanel::replayedHand() const { return m_replay->replayedHand(); }
engine::ListView* HandLogPanel::list() const { return m_list->view(); }
engine::Label* HandLogPanel::verifiedText() const { return m_replay->verifiedText(); }
engine::Label* HandLogPanel::captionText() const { return m_replay->captionText(); }
engine::Label* HandLogPanel::luckText() const { return m_replay->luckText(); }
engine::Label* HandLogPanel::potText() const { return m_replay->potText(); }
