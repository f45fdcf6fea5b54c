// The table's side of its frame: building it, leaving by the pause window, and the keys.

#include "engine/Touch.h"
#include "table/HandLogPanel.h"
#include "table/SearchScreen.h"
#include "table/ZentavoBaseLayer.h"
#include "table/ZentavoBaseLayerParts.h"

using namespace table_parts;

namespace {

// The main-menu choice waits this long before the lobby opens.
constexpr float kLobbyDelay = 0.4f;

}  // namespace

void ZentavoBaseLayer::buildFrame() {
    m_frame->buildBackground();
    m_frame->buildBars();
    buildMachine();
    m_frame->buildOpening();
}

void ZentavoBaseLayer::leaveByPause(int choice) {
    if (choice == kPauseMainMenu) {
        Pre_ReplaceScene(false);
        scheduleOnce([this](float dt) { Callback_ReplaceTimer(dt); }, kLobbyDelay, "replace");
    } else if (choice == kPauseOtherTable) {
        Pre_ReplaceScene(true);
        leaveTable(TableExit::OtherTable);
    }
}

void ZentavoBaseLayer::Callback_ReplaceTimer(float) { leaveTable(TableExit::Lobby); }

void ZentavoBaseLayer::onKeyReleased(engine::KeyCode key) {
    if (m_left) {
        return;
    }
    if (key == engine::KeyCode::Back) {
        if (m_controls->guard().question() != nullptr) {
            // The back key takes the question away and does nothing else: the turn goes on.
            m_controls->guard().close();
            return;
        }
        m_frame->onBackKey();
        return;
    }
    if (m_frame->coversTable()) {
        return;  // the pause window covers the table: nothing of it can be pressed
    }
    if (key == engine::KeyCode::H) {
        m_frame->toggleHandLog();
        return;
    }
    if (m_frame->handLogOpen()) {
        return;  // the log takes every touch over the table, and so every key of it
    }
    m_controls->onKey(key);
}
