#pragma once

#include <cstdint>
#include <functional>

#include "table/RaisePresets.h"

struct TableState;
namespace engine {
class Label;
class Menu;
class MenuItemImage;
class Node;
class Slider;
class Sprite;
}  // namespace engine

// The raise panel of the player's controls: the upright slider with its bar, the bubble that
// shows the amount, OK and Cancel, the Max or All-in button and the texts that zoom at 100 %. Its
// pictures are children of the controls node; the amount it stands for is the table's
// m_lRaiseMoney, worked out by the betting rules from the slider's percent. With the standard
// raises on, it opens with the presets instead of Max and All-in, never in all-in mode, its
// slider steps big blinds from the min-raise to the stack and the keyboard types the amount.
class RaisePanel {
public:
    RaisePanel(TableState& table, bool sliderSounds)
        : m_table(table), m_sliderSounds(sliderSounds), m_presets(table) {}
    RaisePanel(const RaisePanel&) = delete;
    RaisePanel& operator=(const RaisePanel&) = delete;

    // Builds the pictures into parent; the panel's buttons report to touched.
    void build(engine::Node& parent, std::function<void(engine::MenuItemImage*)> touched);

    // Raise or Bet was pressed: the panel opens at 0 % in the mode the table chose; with the
    // standard raises (standard) at the min-raise.
    void open(bool standard);
    // Shows one of the sets kRaisePanel... (PlayerControls.h); hidden disables the menu.
    void Set_Raise_Button_Visible(int mode);
    // The slider moved (0), or was pressed down (1) or let go (2).
    void Callback_SliderEvent(int event);
    // Max or All-in: the slider jumps to its end.
    void pushToEnd();
    // The keyboard's arrows: the slider moves by percent steps as a drag would, while it takes drags;
    // with the standard raises by one step of big blinds in the same direction.
    void move(int percentSteps);
    // A preset button of the standard raises: the amount and the slider go to it.
    void choosePreset(RaisePreset preset);
    // Digits typed while the standard raises' panel is open; false when the panel takes none.
    bool typeDigit(int digit);
    // Backspace on a typed amount; false when nothing is typed (it is then the back key).
    bool eraseDigit();
    // The slider at its end: the whole stack.
    [[nodiscard]] bool atEnd() const;
    // Hides the panel and its texts.
    void close();
    // A new street: the slider starts again from 0 without a sound.
    void reset();
    // The 100 % texts go when it is no longer the player's turn.
    void hideEndTexts();

    [[nodiscard]] engine::Menu* menu() const { return m_menu; }
    [[nodiscard]] engine::Slider* slider() const { return m_slider; }
    [[nodiscard]] engine::Menu* presetMenu() const { return m_presets.menu(); }

private:
    void showAmount(std::int64_t chips);

    TableState& m_table;
    bool m_sliderSounds;      // the slider plays its up and down sounds while pressed and let go
    bool m_standard = false;  // opened with the standard raises
    RaisePresets m_presets;
    engine::Sprite* m_bar = nullptr;
    engine::Slider* m_slider = nullptr;
    engine::Sprite* m_bubble = nullptr;
    engine::Label* m_text = nullptr;
    engine::Menu* m_menu = nullptr;
    engine::Sprite* m_maxText = nullptr;
    engine::Sprite* m_maxTextZoom = nullptr;
    engine::Sprite* m_allinText = nullptr;
    engine::Sprite* m_allinTextZoom = nullptr;
};
