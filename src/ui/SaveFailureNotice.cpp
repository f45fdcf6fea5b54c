#include "ui/SaveFailureNotice.h"

#include <algorithm>
#include <memory>

#include "app/SaveTroubleTexts.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "ui/Popup.h"

namespace {

constexpr float kFontSize = 28.0f;
constexpr float kTextWidth = 660.0f;
constexpr float kBandMargin = 24.0f;      // above and below the text
constexpr float kCentreFromTop = 300.0f;  // below the lobby's top bar, over the table's upper seats
constexpr std::uint8_t kBandOpacity = 235;

}  // namespace

SaveFailureNotice::SaveFailureNotice(const std::string& text) {
    const PopupFrame frame = currentPopupFrame();
    const engine::Vec2 centre{frame.centreX(), frame.top() - kCentreFromTop};

    auto label = engine::Label::createWithSystemFont(text, "Arial", kFontSize);
    label->setMaxLineWidth(kTextWidth);
    label->enableOutline({0, 0, 0, 200}, 2.0f);
    label->setPosition(centre);
    const float textHeight = label->contentSize().height;

    // The backdrop's dark tile, stretched past both sides of the screen.
    auto band = engine::Sprite::create("common/Pop_Back.webp");
    const engine::Size tile = band->contentSize();
    if (tile.width > 0.0f && tile.height > 0.0f) {
        band->setScaleX((frame.w + 8.0f) / tile.width);
        band->setScaleY(std::max(textHeight + 2.0f * kBandMargin, 1.0f) / tile.height);
    }
    band->setOpacity(kBandOpacity);
    band->setPosition(centre);
    (void)addChild(std::move(band));
    m_text = addChild(std::move(label), 1);

    runAction(engine::Sequence::create(engine::DelayTime::create(kShownSeconds),
                                       engine::FadeOut::create(kFadeSeconds), engine::RemoveSelf::create()));
}

bool showSaveFailureNotice() {
    engine::Director* director = engine::Director::current();
    engine::Scene* screen = director != nullptr ? director->runningScene() : nullptr;
    if (screen == nullptr) {
        return false;
    }
    (void)screen->addChild(std::make_unique<SaveFailureNotice>(saveTroubleText(SaveTroubleText::SaveFailed)),
                           SaveFailureNotice::kZ);
    return true;
}
