#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ui/Popup.h"

namespace engine {
class Label;
class Menu;
class MenuItemImage;
class Node;
class Sprite;
}  // namespace engine

// The shop's five chip packs: one layout and one set of price labels for the three places that
// show it (ShopPopup, the lobby's built-in shop, the out-of-chips screen's built-in shop). Only
// the game asks the host to sell pack n; what a pack holds is the host's business.

// Tags of the shop's buttons: Close, and Buy of row i as kShopFirstPack + i (the host's pack i).
inline constexpr int kShopClose = 3;
inline constexpr int kShopFirstPack = 13;
inline constexpr int kShopLastPack = 18;  // the highest tag a shop passes on: pack 5
inline constexpr int kShopRows = 5;
// The price slot of the special offer.
inline constexpr int kOfferPriceSlot = 5;

// The host's price of a slot of ex_szChargeMoney, when it is fit to show: 1 to 15 bytes before
// the slot's terminator, and whole UTF-8 (a price cut inside a character, or a slot with no
// terminator in its 16 bytes, is not shown rather than shown wrong). Never reads past the slot.
[[nodiscard]] std::optional<std::string> soundPrice(int slot);

// Whether the host has told the prices: slot 0 holds a sound price.
[[nodiscard]] bool pricesKnown();

// The caption of a Buy button: the price of its slot in the system font "Arial" once prices are
// known and the slot is sound, otherwise "BUY" from "fonts/arial.ttf", so no button is left blank.
[[nodiscard]] std::unique_ptr<engine::Label> createPriceLabel(int slot, float points);

// The word, wrapped to width, that this edition sells no chip packs and where chips come from.
[[nodiscard]] std::unique_ptr<engine::Label> createNoSalesLabel(float width);

// How the three places differ.
struct ShopPanelUse {
    bool startsHidden = true;  // the built-in shops: built hidden with their screen, shown on opening
};

// The panel's nodes, all children of the node it was built in; the scene graph owns them.
struct ShopPanel {
    engine::Sprite* board = nullptr;
    engine::Sprite* listFrame = nullptr;
    engine::Sprite* title = nullptr;
    engine::Menu* menu = nullptr;
    engine::MenuItemImage* closeButton = nullptr;
    std::array<engine::MenuItemImage*, kShopRows> buyButtons{};
    std::array<engine::Sprite*, kShopRows> rows{};
    std::array<engine::Label*, kShopRows> priceLabels{};
    // Where the host sells no chips: no rows or Buy buttons, only this word in the list frame.
    bool selling = true;
    engine::Label* noSales = nullptr;

    // Shows or hides every element, and takes the menu's touches on or off with them.
    void setShown(bool shown) const;
    [[nodiscard]] bool isShown() const;
};

// Builds the panel into parent, laid out on frame: board, list frame, title, Close, then each row
// with its Buy button and price label, then the menu (pictures and menu at kZPopup, prices at
// kZPopupText). Row 0 is the lowest; each next one lies 156 higher. Every press goes to onPress.
// A host without a store gets, instead of the rows, the word that no chip packs are sold.
[[nodiscard]] ShopPanel buildShopPanel(engine::Node& parent, const PopupFrame& frame, ShopPanelUse use,
                                       std::function<void(engine::MenuItemImage*)> onPress);
