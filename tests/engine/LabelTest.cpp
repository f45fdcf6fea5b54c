#include <gtest/gtest.h>

#include <filesystem>

#include "TempDir.h"
#include "engine/Assets.h"
#include "engine/Label.h"
#include "engine/TextCache.h"
#include "engine/TextRenderer.h"

using testsupport::TempDir;

using engine::Label;
using engine::Size;

TEST(Label, RendersAgainOnlyWhenSomethingChanges) {
    auto label = Label::createWithSystemFont("1,000", "Arial", 24);
    const int first = label->renderCount();
    EXPECT_EQ(first, 1) << "creating with text, font and size draws once";
    label->setString("1,000");
    label->setFontSize(24);
    EXPECT_EQ(label->renderCount(), first);
    const float narrow = label->contentSize().width;
    label->setString("1,000,000");
    EXPECT_EQ(label->renderCount(), first + 1);
    EXPECT_GT(label->contentSize().width, narrow);
    label->setString("");
    EXPECT_EQ(label->contentSize().width, 0.0f);
}

TEST(TextCache, ForgetsTheLeastRecentlyUsedBeyondItsBounds) {
    engine::TextStyle style;
    style.family = "Arial";
    style.size = 20;
    const auto seat = [](int i) { return "Seat " + std::to_string(i); };

    engine::TextCache cache(4, std::size_t{1} << 30);
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(cache.texture(seat(i), style));
    EXPECT_EQ(cache.textureCount(), 4u);
    EXPECT_EQ(cache.measureCount(), 4u);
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
    engine::TextCache budgeted(100, bytes * 5 / 2);
    for (int i = 0; i < 10; ++i) (void)budgeted.texture(seat(i), style);
    EXPECT_EQ(budgeted.textureCount(), 2u);
    EXPECT_LE(budgeted.textureBytes(), bytes * 5 / 2);
    engine::TextCache tiny(100, 1);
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
