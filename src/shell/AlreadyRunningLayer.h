#pragma once

#include <memory>

#include "engine/Scene.h"

namespace engine {
class KeyListener;
class Label;
class MenuItemImage;
}  // namespace engine

// What a second copy of the game shows when another copy holds the save folder: the message in
// the player's language on a message popup's panel over the lobby's backdrop, and a button that
// ends the run. It reads and writes nothing of the folder. main runs it as the only screen of such
// a run; the back key ends the run as the button does, and so does closing the window.
class AlreadyRunningLayer final : public engine::Layer {
public:
    AlreadyRunningLayer();
    [[nodiscard]] static std::unique_ptr<engine::Scene> createScene();

    void onEnter() override;

    // Ends the run, as the button does.
    void close();

    [[nodiscard]] engine::Label* text() const { return m_text; }
    [[nodiscard]] engine::MenuItemImage* okButton() const { return m_ok; }

private:
    engine::Label* m_text = nullptr;
    engine::MenuItemImage* m_ok = nullptr;
    engine::KeyListener* m_keys = nullptr;
};
