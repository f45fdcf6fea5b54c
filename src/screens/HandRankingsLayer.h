#pragma once

#include <array>
#include <memory>

#include "engine/ModalLayer.h"
#include "engine/Touch.h"

namespace engine {
class KeyListener;
class Label;
class Menu;
class MenuItemImage;
}  // namespace engine

// The hand rankings drawn by the game itself, over whatever screen asked for them: the ten
// categories from the royal flush down to high card, each with five of the game's cards (those
// that make the hand bright, the others dimmed) and its name in the player's language. The
// desktop host shows it where the phone opens the rules web page (options, the table's pause
// window), so it works offline. Its Close button and the back key take it away; nothing below it
// hears a touch or a key meanwhile. Made by showHandRankings.
class HandRankingsLayer final : public engine::ModalLayer {
public:
    static constexpr int kTagClose = 3;

    [[nodiscard]] static std::unique_ptr<HandRankingsLayer> create();

    void onEnter() override;

    // The name of row i (0 the royal flush), as it is drawn: scaled down to fit its row.
    [[nodiscard]] engine::Label* nameLabel(int row) const { return m_names[static_cast<std::size_t>(row)]; }
    [[nodiscard]] engine::Label* titleLabel() const { return m_title; }
    [[nodiscard]] engine::MenuItemImage* closeButton() const { return m_close; }
    // The room a name has beside its cards, in design units.
    [[nodiscard]] static float nameRoom();

private:
    void build();
    void close();

    std::array<engine::Label*, 10> m_names{};
    engine::Label* m_title = nullptr;
    engine::MenuItemImage* m_close = nullptr;
    engine::KeyListener* m_keys = nullptr;
    bool m_closing = false;
};

// Puts the hand rankings over the running scene; false when no scene runs. The page number of
// the rules web page is not needed: the screen speaks the player's language.
bool showHandRankings(int rulesPage);
