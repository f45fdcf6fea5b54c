#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TempDir.h"
#include "engine/Assets.h"
#include "engine/Image.h"
#include "engine/ImagePrefetch.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

using testsupport::TempDir;

namespace {

engine::Image picture(int width, int height) {
    engine::Image image;
    image.width = width;
    image.height = height;
    image.pixels.assign(static_cast<std::size_t>(width * height * 4), 90);
    return image;
}

// An asset root as the generator lays it out: every picture in the default root, and a Korean
// folder with its own caption picture and its own sheet picture, and a German folder with its own
// sheet (.plist) over the default picture. Sizes tell the files apart.
class AssetLanguage : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* folder : {"ui", "gfx", "lang/ko/ui", "lang/ko/gfx", "lang/de/gfx"}) {
            std::filesystem::create_directories(dir.file(folder));
        }
        write("ui/Fold.png", 10, 4);
        write("ui/Plain.png", 6, 6);
        write("lang/ko/ui/Fold.png", 12, 4);
        write("gfx/sheet.png", 64, 32);
        write("lang/ko/gfx/sheet.png", 64, 32);
        sheet("gfx/sheet.plist", 8);
        sheet("lang/de/gfx/sheet.plist", 20);
        engine::setAssetRoot(dir.path());
        clearCaches();
    }
    void TearDown() override {
        clearCaches();
        engine::setAssetLanguage("");
        engine::setAssetRoot("");
    }
    static void clearCaches() {
        engine::finishImagePrefetch();
        engine::SpriteFrameCache::shared().clear();
        engine::TextureCache::shared().clear();
    }
    void write(const std::string& name, int width, int height) const {
        ASSERT_TRUE(engine::writePng(dir.file(name), picture(width, height)));
    }
    // A sheet of one frame, "Label.png", as wide as it says.
    void sheet(const std::string& name, int frameWidth) const {
        std::ofstream(dir.file(name))
            << "<?xml version=\"1.0\"?>\n<spritesheet version=\"1\" texture=\"sheet.png\""
            << " width=\"64\" height=\"32\">\n<frame name=\"Label.png\" x=\"0\" y=\"0\" w=\"" << frameWidth
            << "\" h=\"10\"/>\n</spritesheet>\n";
    }
    static int widthOf(const std::string& name) {
        const auto texture = engine::TextureCache::shared().addImage(name);
        return texture ? texture->width() : -1;
    }
    TempDir dir;
};

}  // namespace

TEST_F(AssetLanguage, ALanguagesOwnFileStandsForItsNameAndEveryOtherNameIsTheDefault) {
    struct Case {
        const char* language;
        const char* fold;  // the file "ui/Fold.png" resolves to
    };
    const Case cases[] = {
        {"ko", "lang/ko/ui/Fold.png"},
        {"de", "ui/Fold.png"},  // German has a sheet of its own, not this
                                // picture
        {"en", "ui/Fold.png"},
        {"", "ui/Fold.png"},
        {"ar", "ui/Fold.png"},  // no folder at all
        {"../ko", "ui/Fold.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        engine::setAssetLanguage(c.language);
        EXPECT_EQ(engine::resolvedAssetName("ui/Fold.png"), c.fold);
        EXPECT_EQ(engine::fullAssetPath("ui/Fold.png"), engine::assetRoot() + c.fold);
        EXPECT_EQ(engine::resolvedAssetName("ui/Plain.png"), "ui/Plain.png");
        EXPECT_TRUE(engine::assetExists("ui/Plain.png"));
        EXPECT_FALSE(engine::assetExists("ui/Absent.png"));
        const auto bytes = engine::readAsset("ui/Fold.png");
        ASSERT_TRUE(bytes);
        EXPECT_EQ(engine::readImageSize(*bytes)->width, std::string(c.fold) == "ui/Fold.png" ? 10 : 12);
        EXPECT_EQ(engine::resolvedAssetName("/abs/ui/Fold.png"), "/abs/ui/Fold.png");
    }
}

TEST_F(AssetLanguage, TheFolderIsListedWhenTheLanguageOrTheRootIsSetNotAtEveryLookUp) {
    engine::setAssetLanguage("ko");
    write("lang/ko/ui/Plain.png", 7, 6);
    EXPECT_EQ(engine::resolvedAssetName("ui/Plain.png"), "ui/Plain.png") << "no look at the disk per name";
    engine::setAssetRoot(dir.path());
    EXPECT_EQ(engine::resolvedAssetName("ui/Plain.png"), "lang/ko/ui/Plain.png");
}

TEST_F(AssetLanguage, ACachedPictureNeverShowsTheOldLanguageAfterAChange) {
    EXPECT_EQ(widthOf("ui/Fold.png"), 10);
    const auto english = engine::TextureCache::shared().find("ui/Fold.png");
    engine::setAssetLanguage("ko");
    EXPECT_EQ(engine::TextureCache::shared().find("ui/Fold.png"), nullptr)
        << "the Korean one is not loaded yet";
    EXPECT_EQ(widthOf("ui/Fold.png"), 12);
    EXPECT_EQ(widthOf("ui/Plain.png"), 6);
    engine::setAssetLanguage("en");
    EXPECT_EQ(engine::TextureCache::shared().addImage("ui/Fold.png"), english) << "the English copy is kept";
    // A picture decoded ahead for one language is not handed to another.
    engine::prefetchImages({"ui/Fold.png"});
    engine::setAssetLanguage("ko");
    engine::TextureCache::shared().remove("ui/Fold.png");
    EXPECT_EQ(widthOf("ui/Fold.png"), 12);
    engine::setAssetLanguage("");
    engine::TextureCache::shared().clear();
    EXPECT_EQ(widthOf("ui/Fold.png"), 10);
}

TEST_F(AssetLanguage, ASheetTakesItsPlistAndItsPictureEachInTheLanguageWhereItHasThem) {
    struct Case {
        const char* language;
        int frameWidth;       // from the language's .plist, else the default's
        const char* picture;  // the file the frame's picture came from
    };
    const Case cases[] = {
        {"", 8, "gfx/sheet.png"},   {"ko", 8, "lang/ko/gfx/sheet.png"}, {"de", 20, "gfx/sheet.png"},
        {"ar", 8, "gfx/sheet.png"}, {"ko", 8, "lang/ko/gfx/sheet.png"},
    };
    auto& sheets = engine::SpriteFrameCache::shared();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        engine::setAssetLanguage(c.language);
        // Screens add their sheets each time they are built: a change of language shows there.
        ASSERT_TRUE(sheets.addSpriteFramesWithFile("gfx/sheet.plist"));
        const auto frame = sheets.frame("Label.png");
        ASSERT_TRUE(frame);
        EXPECT_EQ(frame->rect.size.width, static_cast<float>(c.frameWidth));
        EXPECT_EQ(frame->texture, engine::TextureCache::shared().find(c.picture));
        EXPECT_EQ(engine::TextureCache::shared().find("gfx/sheet.png"), frame->texture);
    }
}
