#include "table/RaisePresets.h"

#include <array>

#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "table/PlayerControls.h"
#include "table/RaisePresetTexts.h"
#include "table/TableLayout.h"
#include "table/TableState.h"
#include "table/ZentavoBaseLayerParts.h"

namespace {

using namespace table_parts;

// The column over the amount bubble, left of the slider, clear of the player's cards and of the
// pot; the lowest button first.
constexpr float kColumnX = 486;
constexpr float kLowestY = 1010;
constexpr float kRowGap = 60;
constexpr float kCaptionSize = 24;
constexpr float kCaptionRoom = 112;  // the button's width less its rim
// Enough digits for any stack the game shows.
constexpr std::size_t kMostDigits = 15;

constexpr std::array<RaisePreset, kRaisePresetCount> kPresets{RaisePreset::MinRaise, RaisePreset::Opening,
                                                              RaisePreset::ThreeQuarterPot, RaisePreset::Pot,
                                                              RaisePreset::AllIn};

RaisePresetText captionOf(RaisePreset preset, bool preFlop) {
    switch (preset) {
        case RaisePreset::MinRaise:
            return RaisePresetText::MinRaise;
        case RaisePreset::Opening:
            return preFlop ? RaisePresetText::TwoAndAHalfBlinds : RaisePresetText::HalfPot;
        case RaisePreset::ThreeQuarterPot:
            return RaisePresetText::ThreeQuarterPot;
        case RaisePreset::Pot:
            return RaisePresetText::Pot;
        case RaisePreset::AllIn:
            break;
    }
    return RaisePresetText::AllIn;
}

// A caption fits its button in every language: a long one is scaled down.
void setCaption(engine::Label& label, const char* text) {
    label.setString(text);
    label.setScale(1.0f);
    if (label.contentSize().width > kCaptionRoom) {
        label.setScale(kCaptionRoom / label.contentSize().width);
    }
}

}  // namespace

void RaisePresets::build(engine::Node& parent, std::function<void(engine::MenuItemImage*)> touched) {
    auto menu = engine::Menu::create();
    for (std::size_t i = 0; i < kPresets.size(); ++i) {
        auto item = engine::MenuItemImage::create(
            i + 1 == kPresets.size() ? "ingame/bet/RaisePresetAllin.webp" : "ingame/bet/RaisePreset.webp");
        item->setPosition(at(kColumnX, kLowestY - kRowGap * static_cast<float>(i)));
        item->setVisible(false);
        auto caption = engine::Label::createWithSystemFont("", "Arial", kCaptionSize);
        caption->enableOutline({0, 0, 0, 200}, 1.5f);
        caption->setPosition(item->contentSize().width / 2, item->contentSize().height / 2);
        engine::Label* shown = item->addChild(std::move(caption));
        setCaption(*shown, raisePresetText(captionOf(kPresets[i], false)));
        if (kPresets[i] == RaisePreset::Opening) {
            m_openingCaption = shown;
        }
        menu->addItem(std::move(item), 0, kRaisePresetFirst + static_cast<int>(i));
    }
    menu->setCallback(std::move(touched));
    menu->setEnabled(false);
    m_menu = parent.addChild(std::move(menu), 5);
}

void RaisePresets::show(bool shown) {
    m_typed.clear();
    if (shown) {
        setCaption(
            *m_openingCaption,
            raisePresetText(captionOf(RaisePreset::Opening, m_table.m_nGameState == kStatePreFlopBetting)));
    }
    for (std::size_t i = 0; i < kPresets.size(); ++i) {
        m_menu->itemByTag(kRaisePresetFirst + static_cast<int>(i))->setVisible(shown);
    }
    m_menu->setEnabled(shown);
}

bool RaisePresets::isShown() const { return m_menu->isEnabled(); }

bool RaisePresets::presetOfTag(int tag, RaisePreset& preset) {
    const int index = tag - kRaisePresetFirst;
    if (index < 0 || index >= kRaisePresetCount) {
        return false;
    }
    preset = kPresets[static_cast<std::size_t>(index)];
    return true;
}

std::string RaisePresets::type(int digit) {
    if (digit >= 0 && digit <= 9 && m_typed.size() < kMostDigits && !(m_typed.empty() && digit == 0)) {
        m_typed += static_cast<char>('0' + digit);
    }
    // More than the stack is the stack: the digits show what OK would put in.
    const std::int64_t stack = raiseRange(m_table).stack;
    if (!m_typed.empty() && std::stoll(m_typed) > stack) {
        m_typed = std::to_string(stack);
    }
    return m_typed.empty() ? std::string() : fullChipsText(std::stoll(m_typed));
}

bool RaisePresets::erase(std::string& text) {
    if (m_typed.empty()) {
        return false;
    }
    m_typed.pop_back();
    text = m_typed.empty() ? std::string() : fullChipsText(std::stoll(m_typed));
    return true;
}

std::int64_t RaisePresets::typedChips() const {
    const RaiseRange range = raiseRange(m_table);
    return m_typed.empty() ? range.least : range.clamp(std::stoll(m_typed));
}
