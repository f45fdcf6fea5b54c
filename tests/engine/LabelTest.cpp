#include <gtest/gtest.h>

#include <filesystem>

#include "TempDir.h"
#include "engine/Assets.h"
#include "engine/Label.h"
#include "engine/TextRenderer.h"

using testsupport::TempDir;

using engine::Label;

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
