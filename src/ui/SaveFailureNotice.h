#pragma once

#include <string>

#include "engine/Node.h"

namespace engine {
class Label;
}

// The notice that a save of the player's files failed: the text on a dark band across the upper
// part of the screen, above everything of the screen it is put on, for kShownSeconds of game time;
// then it fades and removes itself. Play goes on under it: it takes no touch. The start-up's
// listener puts one on the running screen, through showSaveFailureNotice.
class SaveFailureNotice final : public engine::Node {
public:
    static constexpr float kShownSeconds = 6.0f;
    static constexpr float kFadeSeconds = 1.0f;
    static constexpr int kZ = 1000;  // above every popup of every screen

    explicit SaveFailureNotice(const std::string& text);

    [[nodiscard]] engine::Label* text() const { return m_text; }

private:
    engine::Label* m_text = nullptr;
};

// Puts the notice, in the player's language, on the running screen of the current director; false
// when no screen runs. Main thread, between the steps of a frame or inside one.
bool showSaveFailureNotice();
