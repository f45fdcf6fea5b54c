#include "ui/LabelFit.h"

#include <algorithm>
#include <string>

#include "engine/Label.h"

namespace {

bool fits(engine::Size text, engine::Size box) {
    return text.width <= box.width && text.height <= box.height;
}

// Lines of the text as written (its own line breaks), before any wrapping.
int writtenLines(const std::string& text) {
    return 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

}  // namespace

void fitLabelToBox(engine::Label& label, engine::Size box) { fitLabelToBox(label, box, label.fontSize()); }

void fitLabelToBox(engine::Label& label, engine::Size box, float fontSize) {
    if (box.width <= 0.0f || box.height <= 0.0f || fontSize <= 0.0f) {
        return;
    }
    label.setScale(1.0f);
    const float smallest = std::min(kSmallestLegibleFont, fontSize);
    for (float size = fontSize;; size = std::max(smallest, size - 1.0f)) {
        label.setFontSize(size);
        label.setMaxLineWidth(0.0f);
        const engine::Size oneLine = label.textSize();
        if (fits(oneLine, box)) {
            return;
        }
        const float lineHeight = oneLine.height / static_cast<float>(writtenLines(label.string()));
        if (box.height >= 2.0f * lineHeight) {
            label.setMaxLineWidth(box.width);
            if (fits(label.textSize(), box)) {
                return;
            }
        }
        if (size <= smallest) {
            break;
        }
    }
    // Even the smallest legible font runs over: the whole text is made smaller to the box.
    const engine::Size ink = label.textSize();
    const float scale = std::min(ink.width > 0.0f ? box.width / ink.width : 1.0f,
                                 ink.height > 0.0f ? box.height / ink.height : 1.0f);
    label.setScale(std::min(1.0f, scale));
}

engine::Rect labelInk(const engine::Label& label) {
    const engine::Size ink = label.textSize();
    const float width = ink.width * label.scaleX();
    const float height = ink.height * label.scaleY();
    const engine::Vec2 at = label.position();
    const engine::Vec2 anchor = label.anchorPoint();
    // The text sits in the middle of its box; the box hangs from the anchor.
    const engine::Size box = label.contentSize();
    const float left =
        at.x - box.width * label.scaleX() * anchor.x + (box.width - ink.width) * label.scaleX() / 2;
    const float bottom =
        at.y - box.height * label.scaleY() * anchor.y + (box.height - ink.height) * label.scaleY() / 2;
    return {left, bottom, width, height};
}
