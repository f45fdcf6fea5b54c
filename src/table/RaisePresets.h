#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "table/StandardRaises.h"

struct TableState;
namespace engine {
class Label;
class Menu;
class MenuItemImage;
class Node;
}  // namespace engine

// The standard raises' own part of the raise panel: the column of preset buttons with their
// captions in the player's language, and the amount he types on the keyboard. The raise panel
// builds it, shows it while it is open with the aid on, and hands it the digits and Backspace;
// the presets' touches go to the panel's owner with the other buttons of the panel.
class RaisePresets {
public:
    explicit RaisePresets(TableState& table) : m_table(table) {}
    RaisePresets(const RaisePresets&) = delete;
    RaisePresets& operator=(const RaisePresets&) = delete;

    void build(engine::Node& parent, std::function<void(engine::MenuItemImage*)> touched);
    // Shown with the captions of the street (2.5 BB before the flop, half pot after), or hidden.
    void show(bool shown);
    [[nodiscard]] bool isShown() const;
    // The preset of a button's tag (kRaisePresetFirst...); false for any other tag.
    [[nodiscard]] static bool presetOfTag(int tag, RaisePreset& preset);

    // A digit typed: the amount so far, never above the stack. Returns what the bubble shows.
    std::string type(int digit);
    // Backspace: the last digit goes. False when nothing was typed (Backspace is then the back
    // key); text is what the bubble shows, empty when nothing is left typed.
    bool erase(std::string& text);
    [[nodiscard]] bool typing() const { return !m_typed.empty(); }
    // The typed amount as the rules take it: clamped to the min-raise and the stack.
    [[nodiscard]] std::int64_t typedChips() const;
    void clearTyped() { m_typed.clear(); }

    [[nodiscard]] engine::Menu* menu() const { return m_menu; }

private:
    TableState& m_table;
    engine::Menu* m_menu = nullptr;
    engine::Label* m_openingCaption = nullptr;  // 2.5 BB or half pot, by the street
    std::string m_typed;                        // digits, without leading zeros
};
