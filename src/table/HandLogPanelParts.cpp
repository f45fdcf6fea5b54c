#include "table/HandLogPanelParts.h"

#include <cstdio>

#include "app/CardSheet.h"
#include "cards/CardCode.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "table/ZentavoBaseLayerParts.h"

namespace handlog_parts {

std::unique_ptr<engine::Label> text(const std::string& s, float size) {
    // The system family: Pango finds a font for every script of the sixteen languages.
    auto label = engine::Label::createWithSystemFont(s, "Arial", size);
    label->enableOutline({0, 0, 0, 200}, 1.5f);
    return label;
}

std::string prefixed(const char* prefix, const std::string& rest) { return std::string(prefix).append(rest); }

std::string signedChips(std::int64_t chips) {
    using table_parts::commaText;
    return chips > 0   ? prefixed("+", commaText(chips))
           : chips < 0 ? prefixed("-", commaText(-chips))
                       : std::string("0");
}

std::string bigBlindsText(double bigBlinds) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%+.1f BB", bigBlinds);
    return buffer;
}

std::unique_ptr<engine::Sprite> card(int code, float scale) {
    // The log shows the faces the player chose for the table.
    const cards::CardSheet sheet = cardSheetFor(aidSettings());
    if (sheet != cards::CardSheet::Classic) {
        (void)engine::SpriteFrameCache::shared().addSpriteFramesWithFile(
            std::string(cards::cardSheetFile(sheet)));
    }
    const auto frame = cards::cardFrameName(code, sheet);
    if (!frame) {
        return nullptr;
    }
    auto sprite = engine::Sprite::createWithSpriteFrameName(std::string(*frame));
    if (sprite) {
        sprite->setScale(scale);
    }
    return sprite;
}

}  // namespace handlog_parts
