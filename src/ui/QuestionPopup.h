#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/Scene.h"

namespace engine {
class Label;
class Menu;
class MenuItemImage;
class Sprite;
class TouchListener;
}  // namespace engine

// A yes-or-no question in the look of the message popup: the dimmed screen, the panel with the
// question, and two buttons captioned by the host (no on the left in red, yes on the right in
// green). It takes every touch while it is up, so nothing below can be pressed by a finger that
// misses its buttons, but unlike a modal layer it holds nothing still: the host's clocks run on.
// The host adds it where it likes and removes it in `answered`, which hears each press once.
class QuestionPopup : public engine::Layer {
public:
    static constexpr int kTagYes = 0;
    static constexpr int kTagNo = 1;

    // Null when it cannot be built.
    [[nodiscard]] static std::unique_ptr<QuestionPopup> create(const std::string& question,
                                                               const std::string& yesCaption,
                                                               const std::string& noCaption,
                                                               std::function<void(bool yes)> answered);

    void onEnter() override;

    // Answers as the button would; the host's back key says no. Only the first answer counts.
    void answer(bool yes);
    [[nodiscard]] bool answered() const { return m_answered; }

    [[nodiscard]] engine::Menu* menu() const { return m_menu; }
    [[nodiscard]] engine::MenuItemImage* yesButton() const { return m_yes; }
    [[nodiscard]] engine::MenuItemImage* noButton() const { return m_no; }
    [[nodiscard]] engine::Label* text() const { return m_text; }

private:
    bool init(const std::string& question, const std::string& yesCaption, const std::string& noCaption,
              std::function<void(bool yes)> answered);

    std::function<void(bool yes)> m_onAnswer;
    engine::Sprite* m_panel = nullptr;
    engine::Label* m_text = nullptr;
    engine::Menu* m_menu = nullptr;
    engine::MenuItemImage* m_yes = nullptr;
    engine::MenuItemImage* m_no = nullptr;
    engine::TouchListener* m_listener = nullptr;
    bool m_answered = false;
};

// A caption written on a blank button picture, in the player's language, wrapped or shrunk to fit
// the picture's face (less its rim).
engine::Label* captionButton(engine::MenuItemImage* button, const std::string& caption, float fontSize);
// The same in a part of the face (the picture's own coordinates, y up), for a picture with an icon
// of its own that the caption must leave clear.
engine::Label* captionButton(engine::MenuItemImage* button, const std::string& caption, float fontSize,
                             engine::Rect face);
