// The table's side of the player's controls: building them, and the keys of a desktop.

#include "engine/Touch.h"
#include "table/HandLogPanel.h"
#include "table/ZentavoBaseLayer.h"
#include "table/ZentavoBaseLayerParts.h"

using namespace table_parts;

void ZentavoBaseLayer::buildControls() {
    BettingControls::Hooks hooks;
    hooks.acted = [this](int seat, int action, std::int64_t chips, std::int64_t maxBefore,
                         std::int64_t betBefore) { afterAction(seat, action, chips, maxBefore, betBefore); };
    hooks.turnEnded = [this] { hideUserGauge(); };
    auto controls =
        std::make_unique<BettingControls>(m_table, *this, m_services.misclickGuard, std::move(hooks));
    m_controls = addChild(std::move(controls), kZControls);
    m_controls->build(m_layout.seats[toIndex(config().humanSeat)].panel);
}

void ZentavoBaseLayer::onPlayKey(engine::KeyCode key) {
    if (m_left || m_bPauseOpen != 0 || m_bPauseMoving != 0) {
        return;  // the pause window covers the table: nothing of it can be pressed
    }
    if (key == engine::KeyCode::H) {
        onHandLogKey();
        return;
    }
    if (m_handLogPanel != nullptr && m_handLogPanel->isOpen()) {
        return;  // the log takes every touch over the table, and so every key of it
    }
    m_controls->onKey(key);
}

void ZentavoBaseLayer::onHandLogKey() {
    // H opens the log and, pressed again, closes it whole (the back key steps out of it).
    if (m_handLogPanel != nullptr && m_handLogPanel->isOpen()) {
        m_handLogPanel->close();
        return;
    }
    openHandLog();
}
