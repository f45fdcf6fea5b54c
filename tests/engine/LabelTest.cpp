#include <gtest/gtest.h>

#include <filesystem>

#include "TempDir.h"
#include "engine/Assets.h"
#include "engine/DrawList.h"
#include "engine/Label.h"
#include "engine/TextCache.h"
#include "engine/TextRenderer.h"

using testsupport::TempDir;

using engine::DrawList;
using engine::Label;
using engine::Size;
using engine::TextCache;
using engine::Texture;
using engine::Transform;

namespace {

// The quads the label adds to a frame.
std::size_t quadsDrawn(Label& label) {
    DrawList list;
    label.visit(list, Transform{}, 255);
    return list.vertices().size() / 4;
}

// Tests that count pictures start from an empty text cache.
class TextCaching : public ::testing::Test {
protected:
    void SetUp() override { TextCache::shared().clear(); }
};

}  // namespace

TEST_F(TextCaching, ChangesOnlyMeasureAndTheNextDrawRasterisesOnce) {
    const std::uint64_t start = TextCache::shared().rasterised();
    auto label = Label::createWithSystemFont("1,000", "Arial", 24);
    const Size narrow = label->contentSize();
    EXPECT_GT(narrow.width, 0.0f);
    for (int chips = 0; chips < 300; ++chips) label->setString(std::to_string(chips * 250));
    label->enableOutline({0, 0, 0, 255}, 2);
    label->setTextColor({255, 200, 0, 255});
    label->setString("1,000,000");
    EXPECT_GT(label->contentSize().width, narrow.width);
    EXPECT_EQ(label->renderCount(), 0);
    EXPECT_EQ(TextCache::shared().rasterised(), start) << "nothing drawn until the label is";

    EXPECT_EQ(quadsDrawn(*label), 1u);
    EXPECT_EQ(label->renderCount(), 1);
    EXPECT_EQ(quadsDrawn(*label), 1u);
    EXPECT_EQ(label->renderCount(), 1) << "drawn again unchanged";
    label->setString("2,000,000");
    label->setString("1,000,000");
    EXPECT_EQ(quadsDrawn(*label), 1u);
    EXPECT_EQ(label->renderCount(), 1) << "changed and changed back between two draws";
    label->setString("5");
    EXPECT_EQ(quadsDrawn(*label), 1u);
    EXPECT_EQ(label->renderCount(), 2);
    label->setString("1,000,000");
    EXPECT_EQ(quadsDrawn(*label), 1u);
    EXPECT_EQ(label->renderCount(), 2) << "an earlier text comes from the cache";
    const Size wide = label->contentSize();
    label->setTextColor({255, 255, 255, 255});
    EXPECT_EQ(label->contentSize(), wide);
    EXPECT_EQ(quadsDrawn(*label), 1u);
    EXPECT_EQ(label->renderCount(), 3) << "the colour is part of the picture";

    label->setString("");
    EXPECT_EQ(label->contentSize().width, 0.0f);
    EXPECT_EQ(quadsDrawn(*label), 0u);
    EXPECT_FALSE(label->texture());
    EXPECT_EQ(label->renderCount(), 3);
    EXPECT_EQ(TextCache::shared().rasterised(), start + 3);
}

TEST(Label, ContentSizeIsTheSizeOfTheDrawnText) {
    struct Case {
        const char* text;
        float size;
        float outline;
        float maxWidth;
        float boxHeight;
        engine::TextAlign align;
    };
    using enum engine::TextAlign;
    const Case cases[] = {
        {"1,000", 24, 0, 0, 0, Center},
        {"Every seven games will be good luck.", 24, 2, 0, 0, Center},
        {"Every seven games will be good luck.", 24, 1.5f, 150, 0, Left},
        {"Every seven games will be good luck.", 20, 0, 200.5f, 90, Right},
        {"홀덤 테이블", 30, 3, 0, 0, Center},
        {"ค้นหาตารางโฮลด์", 28, 0, 120, 0, Right},
        {"テキサス\n德州扑克", 26, 2, 0, 0, Left},
        {"टेक्सास", 22, 0.5f, 0, 0, Center},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto label = Label::createWithSystemFont(c.text, "Arial", c.size);
        if (c.outline > 0) label->enableOutline({0, 0, 0, 255}, c.outline);
        label->setDimensions(c.maxWidth, c.boxHeight);
        label->setAlignment(c.align);
        engine::TextStyle style;
        style.family = "Arial";
        style.size = c.size;
        style.outlineWidth = c.outline;
        style.maxWidth = c.maxWidth;
        style.align = c.align;
        const engine::Image drawn = engine::renderText(c.text, style);
        ASSERT_GT(drawn.width, 0);
        EXPECT_EQ(label->contentSize(),
                  (Size{c.maxWidth > 0 ? c.maxWidth : static_cast<float>(drawn.width),
                        c.boxHeight > 0 ? c.boxHeight : static_cast<float>(drawn.height)}));
        EXPECT_EQ(engine::measureText(c.text, style),
                  (Size{static_cast<float>(drawn.width), static_cast<float>(drawn.height)}));
        ASSERT_TRUE(label->texture());
        EXPECT_EQ(label->texture()->width(), drawn.width);
        EXPECT_EQ(label->texture()->height(), drawn.height);
        EXPECT_TRUE(label->texture()->image().pixels == drawn.pixels) << "the picture of this text and style";
    }
}

TEST_F(TextCaching, LabelsWithTheSameTextAndStyleShareOnePictureThatNeverChanges) {
    auto a = Label::createWithSystemFont("Pot 1,200", "Arial", 24);
    auto b = Label::createWithSystemFont("Pot 1,200", "Arial", 24);
    auto red = Label::createWithSystemFont("Pot 1,200", "Arial", 24);
    red->setTextColor({255, 0, 0, 255});
    auto bigger = Label::createWithSystemFont("Pot 1,200", "Arial", 25);
    const std::shared_ptr<Texture> shared = a->texture();
    ASSERT_TRUE(shared);
    EXPECT_EQ(b->texture(), shared);
    EXPECT_EQ(a->renderCount() + b->renderCount(), 1);
    EXPECT_NE(red->texture(), shared);
    EXPECT_EQ(red->contentSize(), a->contentSize());
    EXPECT_NE(bigger->texture(), shared);

    const std::vector<std::uint8_t> pixels = shared->image().pixels;
    a->setString("Pot 2,400");
    EXPECT_NE(a->texture(), shared);
    EXPECT_EQ(b->texture(), shared) << "the other label still shows the old text";
    EXPECT_EQ(shared->generation(), 0u);
    EXPECT_TRUE(shared->image().pixels == pixels);
}

TEST(TextCache, ForgetsTheLeastRecentlyUsedBeyondItsBounds) {
    engine::TextStyle style;
    style.family = "Arial";
    style.size = 20;
    const auto seat = [](int i) { return "Seat " + std::to_string(i); };

    engine::TextCache cache(5, 4, std::size_t{1} << 30);
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(cache.texture(seat(i), style));
    EXPECT_EQ(cache.textureCount(), 4u);
    EXPECT_EQ(cache.measureCount(), 5u);
    EXPECT_EQ(cache.rasterised(), 10u);
    (void)cache.texture(seat(6), style);   // the oldest kept, now the newest
    (void)cache.texture(seat(10), style);  // pushes seat 7 out
    (void)cache.texture(seat(6), style);
    EXPECT_EQ(cache.rasterised(), 11u);
    (void)cache.texture(seat(7), style);
    EXPECT_EQ(cache.rasterised(), 12u);
    EXPECT_EQ(cache.textureCount(), 4u);

    // Pictures of one size: a budget of two and a half keeps two.
    const Size one = engine::measureText(seat(0), style);
    const auto bytes = static_cast<std::size_t>(one.width * one.height * 4);
    engine::TextCache budgeted(100, 100, bytes * 5 / 2);
    for (int i = 0; i < 10; ++i) (void)budgeted.texture(seat(i), style);
    EXPECT_EQ(budgeted.textureCount(), 2u);
    EXPECT_LE(budgeted.textureBytes(), bytes * 5 / 2);
    engine::TextCache tiny(100, 100, 1);
    EXPECT_TRUE(tiny.texture(seat(0), style)) << "a picture over the whole budget is still drawn";
    EXPECT_EQ(tiny.textureCount(), 1u);
}

TEST(Label, ScriptsOfEveryLanguageShapeIntoVisibleText) {
    for (const char* text : {"홀덤 테이블", "ค้นหาตารางโฮลด์", "テキサス", "德州扑克", "टेक्सास"}) {
        SCOPED_TRACE(text);
        auto label = Label::createWithSystemFont(text, "Arial", 30);
        ASSERT_TRUE(label->texture());
        const auto& pixels = label->texture()->image().pixels;
        std::size_t inked = 0;
        for (std::size_t i = 3; i < pixels.size(); i += 4) inked += pixels[i] > 128;
        EXPECT_GT(inked, 50u) << "no glyphs drawn: the fallback font was not found";
    }
}

TEST(Label, OutlineAndLineBreaksChangeTheSize) {
    auto plain = Label::createWithSystemFont("Every seven games will be good luck.", "Arial", 24);
    auto outlined = Label::createWithSystemFont("Every seven games will be good luck.", "Arial", 24);
    outlined->enableOutline({0, 0, 0, 255}, 2);
    EXPECT_EQ(outlined->contentSize().width, plain->contentSize().width + 4);
    auto wrapped = Label::createWithSystemFont("Every seven games will be good luck.", "Arial", 24);
    wrapped->setMaxLineWidth(150);
    EXPECT_EQ(wrapped->contentSize().width, 150.0f);
    EXPECT_GT(wrapped->contentSize().height, plain->contentSize().height * 2);
}

TEST(Label, FontFileAmongTheAssetsIsUsedByItsFamily) {
    TempDir dir;
    std::filesystem::create_directories(dir.file("fonts"));
    std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf",
                               dir.file("fonts/arial.ttf"));
    engine::setAssetRoot(dir.path());
    EXPECT_EQ(engine::registerFontFile("fonts/arial.ttf"), "DejaVu Serif");
    auto fromFile = Label::createWithTTF("Call 1,000", "fonts/arial.ttf", 24);
    auto serif = Label::createWithSystemFont("Call 1,000", "DejaVu Serif", 24);
    auto sans = Label::createWithSystemFont("Call 1,000", "DejaVu Sans", 24);
    EXPECT_EQ(fromFile->contentSize(), serif->contentSize());
    EXPECT_NE(fromFile->contentSize(), sans->contentSize());
    engine::setAssetRoot("");
}
