#include "screens/ShopPanel.h"

#include <cstdio>
#include <cstring>
#include <string_view>

#include "app/EditionTexts.h"
#include "app/PlayerState.h"
#include "app/ScreenWordTexts.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/Sprite.h"
#include "host/HostBridge.h"

namespace {

constexpr float kRowStep = 156.0f;
constexpr float kPricePoints = 22.0f;
constexpr int kPriceSlots = 6;

// Whole UTF-8: every lead byte followed by its continuation bytes, no overlong forms, no
// surrogates, nothing above U+10FFFF. The text renderer would draw anything else as boxes.
bool isWholeUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int follow = 0;
        std::uint32_t code = 0;
        std::uint32_t least = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        }
        if (lead >= 0xC2 && lead <= 0xDF) {
            follow = 1;
            code = lead & 0x1Fu;
            least = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            follow = 2;
            code = lead & 0x0Fu;
            least = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            follow = 3;
            code = lead & 0x07u;
            least = 0x10000;
        } else {
            return false;
        }
        if (text.size() - i <= static_cast<std::size_t>(follow)) {
            return false;  // cut inside the character
        }
        for (int k = 1; k <= follow; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0u) != 0x80u) {
                return false;
            }
            code = (code << 6) | (next & 0x3Fu);
        }
        if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            return false;
        }
        i += static_cast<std::size_t>(follow) + 1;
    }
    return true;
}

}  // namespace

std::optional<std::string> soundPrice(int slot) {
    if (slot < 0 || slot >= kPriceSlots) {
        return std::nullopt;
    }
    const char* bytes = ex_szChargeMoney[slot];
    constexpr std::size_t kSlotBytes = sizeof ex_szChargeMoney[0];
    const void* end = std::memchr(bytes, '\0', kSlotBytes);
    if (end == nullptr) {
        return std::nullopt;  // no terminator: the slot was overrun, its text is not a price
    }
    const auto length = static_cast<std::size_t>(static_cast<const char*>(end) - bytes);
    const std::string_view price(bytes, length);
    if (price.empty() || !isWholeUtf8(price)) {
        return std::nullopt;
    }
    return std::string(price);
}

bool pricesKnown() { return soundPrice(0).has_value(); }

std::unique_ptr<engine::Label> createPriceLabel(int slot, float points) {
    if (pricesKnown()) {
        if (std::optional<std::string> price = soundPrice(slot)) {
            // The sandbox store's prices are all the English word for nothing.
            return engine::Label::createWithSystemFont(
                *price == "Free" ? screenWord(ScreenWord::Free) : *price, "Arial", points);
        }
    }
    return engine::Label::createWithTTF(screenWord(ScreenWord::Buy), "fonts/arial.ttf", points);
}

std::unique_ptr<engine::Label> createNoSalesLabel(float width) {
    auto label = engine::Label::createWithSystemFont(noChipSalesText(ex_cLanguage), "Arial", 28.0f);
    label->setMaxLineWidth(width);
    label->setAlignment(engine::TextAlign::Center);
    return label;
}

void ShopPanel::setShown(bool shown) const {
    for (engine::Node* node : {static_cast<engine::Node*>(board), static_cast<engine::Node*>(listFrame),
                               static_cast<engine::Node*>(title), static_cast<engine::Node*>(menu)}) {
        node->setVisible(shown);
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i]->setVisible(shown && selling);
        priceLabels[i]->setVisible(shown && selling);
        buyButtons[i]->setVisible(selling);
        buyButtons[i]->setEnabled(selling);
    }
    if (noSales != nullptr) {
        noSales->setVisible(shown);
    }
    menu->setEnabled(shown);
}

bool ShopPanel::isShown() const { return menu != nullptr && menu->isVisible(); }

ShopPanel buildShopPanel(engine::Node& parent, const PopupFrame& frame, ShopPanelUse use,
                         std::function<void(engine::MenuItemImage*)> onPress) {
    ShopPanel panel;
    const float top = frame.top();
    const float middle = frame.centreY();
    auto place = [&parent](const std::string& picture, engine::Vec2 at) {
        auto sprite = engine::Sprite::create(picture);
        sprite->setPosition(at);
        return parent.addChild(std::move(sprite), kZPopup);
    };
    panel.board = place("common/Board.webp", {frame.centreX(), middle - 70});
    panel.listFrame = place("common/List.webp", {frame.centreX(), middle - 110});
    panel.title = place("shop/Shop.webp", {frame.ox + 142, top - 300});

    auto menu = engine::Menu::create();
    menu->setPosition(0, 0);
    auto close = engine::MenuItemImage::create("common/Close00.webp", "common/Close01.webp");
    close->setPosition(frame.ox + 620, top - 300);
    panel.closeButton = menu->addItem(std::move(close), 0, kShopClose);
    for (int i = 0; i < kShopRows; ++i) {
        const auto index = static_cast<std::size_t>(i);
        const float step = kRowStep * static_cast<float>(i);
        char picture[24];
        std::snprintf(picture, sizeof picture, "shop/List%.2d.webp", i);
        panel.rows[index] = place(picture, {frame.centreX(), top - 1064 + step});
        const engine::Vec2 buyAt{frame.ox + 502, top - 1100 + step};
        panel.buyButtons[index] = menu->addItem(
            createPopupButton("shop/ButtonBuy.webp", kShopFirstPack + i, buyAt), 0, kShopFirstPack + i);
        auto price = createPriceLabel(i, kPricePoints);
        price->setPosition(buyAt);
        panel.priceLabels[index] = parent.addChild(std::move(price), kZPopupText);
    }
    menu->setCallback(std::move(onPress));
    panel.menu = parent.addChild(std::move(menu), kZPopup);
    panel.selling = host::hostOffers(host::HostService::Store);
    if (!panel.selling) {
        panel.noSales = parent.addChild(createNoSalesLabel(frame.w - 110.0f), kZPopupText);
        panel.noSales->setPosition(frame.centreX(), middle - 110);
    }
    panel.setShown(!use.startsHidden);
    return panel;
}
