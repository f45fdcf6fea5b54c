#pragma once

// Constants and small helpers shared by the files of the table screen (ZentavoBaseLayer*.cpp).

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/AidSettings.h"
#include "app/NumberFormat.h"
#include "app/PlayerState.h"
#include "engine/Actions.h"
#include "engine/DecorativeRate.h"
#include "engine/Director.h"
#include "engine/Geometry.h"
#include "engine/Label.h"
#include "engine/SpriteFrameCache.h"
#include "table/TableLayout.h"

namespace table_parts {

using engine::Vec2;

inline constexpr char kFont[] = "fonts/arial.ttf";
inline constexpr char kCardSheet[] = "gfx/card.plist";
inline constexpr char kChipSheet[] = "gfx/newchip.plist";

// Depths of the table's layers.
inline constexpr int kZBackground = 0;
inline constexpr int kZTable = 1;
inline constexpr int kZSeats = 3;
inline constexpr int kZCards = 4;
inline constexpr int kZChips = 6;
inline constexpr int kZFlying = 8;
inline constexpr int kZWinChips = 11;
inline constexpr int kZBubbles = 12;
inline constexpr int kZControls = 20;
inline constexpr int kZRaise = 22;
inline constexpr int kZTopBar = 50;  // the pause window shares it, added first so the bar covers it
inline constexpr int kZMachine = 51;
inline constexpr int kZBonusChips = 55;
inline constexpr int kZHint = 70;
inline constexpr int kZSearch = 60;

// Action tags.
inline constexpr int kTagTurnGauge = 100;  // + seat
inline constexpr int kTagCountdown = 200;
inline constexpr int kTagBlink = 300;
inline constexpr int kTagLampBlink = 301;

inline constexpr engine::Color3B kGaugeYellow{255, 214, 64};
inline constexpr engine::Color3B kGaugeRed{235, 40, 40};

// A place given from the visible area's top-left, in the screen's coordinates (from the bottom-left).
inline Vec2 at(Place place) {
    const engine::Director* director = engine::Director::current();
    const engine::Size visible = director != nullptr ? director->visibleSize() : engine::kDesignSize;
    const Vec2 origin = director != nullptr ? director->visibleOrigin() : Vec2{};
    return {origin.x + place.x, origin.y + visible.height - place.y};
}
inline Vec2 at(float x, float y) { return at(Place{x, y}); }

// A frame animation of pictures numbered with two digits after the stem: "ingame/Dealer" + "07" +
// ".webp", from first to last.
inline std::shared_ptr<engine::Animation> frameAnimation(const char* stem, int first, int last, float delay) {
    std::vector<std::string> names;
    for (int k = first; k <= last; ++k) {
        char number[8];
        std::snprintf(number, sizeof number, "%.2d", k);
        names.push_back(std::string(stem) + number + ".webp");
    }
    return engine::makeAnimation(names, delay);
}

inline std::string unitText(std::int64_t amount) {
    char text[24];
    Get_UnitNumber(amount, text);
    return text;
}

inline std::string commaText(std::int64_t amount) {
    char text[32];
    Get_CommaNumber(amount, text);
    return text;
}

// The widest a number may be with the exact-chips aid, in the units of the picture it sits on: a
// seat's stack between the chip sign and the frame's edge (the frame is 124 wide), a number on a
// bubble or a button (170 wide) with a margin, an action bubble's text (128 wide).
inline constexpr float kStackWidth = 70.0f;
inline constexpr float kBubbleWidth = 150.0f;
inline constexpr float kAnnouncementWidth = 118.0f;

// A label showing chips, its text made by compose from the number: the book's (bookNumber), or
// with the exact-chips aid the full number in the player's language ("1,906"), one decimal with the
// unit ("12.3K") when the whole text would be wider than widest.
template <class Compose>
void showChipsIn(engine::Label& label, std::int64_t amount, float widest, const std::string& bookNumber,
                 Compose compose) {
    if (!aidSettings().table.exactChips) {
        label.setString(compose(bookNumber));
        return;
    }
    label.setString(compose(languageNumber(amount, ex_cLanguage)));
    if (label.contentSize().width > widest) {
        label.setString(compose(exactChipsNumber(amount, ex_cLanguage, 3)));
    }
}

// A stack, a win or a call (the book's units, "1K") or the pot (bookInFull: "1,906") after prefix.
inline void showChips(engine::Label& label, const std::string& prefix, std::int64_t amount, float widest,
                      bool bookInFull = false) {
    showChipsIn(label, amount, widest, bookInFull ? commaText(amount) : unitText(amount),
                [&prefix](const std::string& number) { return prefix + number; });
}

// The raise panel's amount: the book's separators ("1,906"), or the player's language's
// with the exact-chips aid.
inline std::string fullChipsText(std::int64_t amount) {
    return aidSettings().table.exactChips ? languageNumber(amount, ex_cLanguage) : commaText(amount);
}

// A decoration: it fades at the decorations' own lower rate, so the window sleeps between.
inline std::unique_ptr<engine::Action> blinkForever(double in, double out) {
    auto action =
        engine::DecorativeRate::create(engine::RepeatForever::create(engine::Sequence::create(
                                           engine::FadeIn::create(in), engine::FadeOut::create(out))),
                                       engine::kDecorativeFrames);
    action->setTag(kTagBlink);
    return action;
}

inline std::unique_ptr<engine::Label> makeLabel(const std::string& text, float size) {
    auto label = engine::Label::createWithTTF(text, kFont, size);
    label->enableOutline({0, 0, 0, 200}, 1.5f);
    return label;
}

}  // namespace table_parts
