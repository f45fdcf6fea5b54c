/*
 * Checks how frames described in a plist reach the shared frame cache and, from there, sprites and
 * animations. A fixture writes a real PNG into a temporary asset root, and the sheet tests add a
 * plist beside it before loading. The asset root and both caches are shared by the whole process,
 * so fixtures must not overlap in time. Bad input is judged by the return value, the frames left
 * behind and the number of captured log lines.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TempDir.h"
#include "engine/Assets.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

using testsupport::TempDir;

using namespace engine;

namespace {

// An asset root with a 64 x 32 sheet picture and whatever plist the test writes.
struct SheetFixture {
    // The destructor body runs before this member is destroyed, so the caches are emptied and the
    // root is reset before the directory object goes away.
    TempDir dir;
    SheetFixture() {
        std::filesystem::create_directories(dir.file("gfx"));
        Image image;
        image.width = 64;
        image.height = 32;
        // Four bytes per pixel, 64 * 32 * 4 = 8192 in all.
        image.pixels.assign(64 * 32 * 4, 200);
        EXPECT_TRUE(writePng(dir.file("gfx/sheet.png"), image));
        setAssetRoot(dir.path());
        // Fixtures reuse the same relative paths, so entries left by an earlier test could stand
        // in for the new files.
        SpriteFrameCache::shared().clear();
        TextureCache::shared().clear();
    }
    ~SheetFixture() {
        SpriteFrameCache::shared().clear();
        TextureCache::shared().clear();
        setAssetRoot("");
    }
    // The size text is pasted in as raw attributes, which lets a test declare a size that
    // disagrees with the PNG. The temporary stream closes at the end of the statement, so the
    // plist is complete before it is loaded.
    void plist(const std::string& name, const std::string& frames,
               const char* size = "width=\"64\" height=\"32\"") {
        std::ofstream(dir.file("gfx/" + name)) << "<?xml version=\"1.0\"?>\n<spritesheet version=\"1\" "
                                               << "texture=\"sheet.png\" " << size << ">\n"
                                               << frames << "</spritesheet>\n";
    }
};

}  // namespace

TEST(SpriteFrameCache, LoadsNamedFramesThatSpritesUse) {
    SheetFixture f;
    // Back.webp ends at 32 + 32 = 64 and 4 + 28 = 32, exactly on the picture's edges, so touching
    // the border must be accepted.
    f.plist("card.plist",
            "<frame name=\"C00.webp\" x=\"0\" y=\"0\" w=\"30\" h=\"32\"/>\n"
            "<frame name=\"Back.webp\" x=\"32\" y=\"4\" w=\"32\" h=\"28\" extra=\"ignored\"/>\n"
            "<note>other elements are ignored</note>\n");
    ASSERT_TRUE(SpriteFrameCache::shared().addSpriteFramesWithFile("gfx/card.plist"));
    const auto back = SpriteFrameCache::shared().frame("Back.webp");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->rect, Rect(32, 4, 32, 28));
    auto sprite = Sprite::createWithSpriteFrameName("Back.webp");
    EXPECT_TRUE(sprite->hasPicture());
    auto rim = Sprite::createWithSpriteFrameName("Back.webp", Rect(0, 0, 24, 25));
    EXPECT_EQ(rim->spriteFrame()->rect, Rect(32, 4, 24, 25)) << "a cut is measured from the frame's corner";
    // 20 + 24 passes the frame's width of 32, leaving 32 - 20 = 12; 20 + 25 passes its height of
    // 28, leaving 28 - 20 = 8.
    auto clamped = Sprite::createWithSpriteFrameName("Back.webp", Rect(20, 20, 24, 25));
    EXPECT_EQ(clamped->contentSize(), Size(12, 8)) << "a cut stays inside its frame";
    EXPECT_EQ(sprite->contentSize(), Size(32, 28));
    EXPECT_EQ(sprite->imageName(), "Back.webp");
    // Animations take sheet frames and picture files alike, and leave out what is missing.
    const auto animation = makeAnimation({"C00.webp", "gfx/sheet.png", "gfx/absent.webp"}, 0.1f);
    // The absent file is dropped, so two of three names remain and the whole picture sits at index
    // 1. The assertion stops the test before that index is read from a shorter list.
    ASSERT_EQ(animation->frames.size(), 2u);
    EXPECT_EQ(animation->frames[1]->rect, Rect(0, 0, 64, 32));
    SpriteFrameCache::shared().removeSpriteFramesFromFile("gfx/card.plist");
    EXPECT_FALSE(SpriteFrameCache::shared().frame("C00.webp"));
}

TEST(SpriteFrameCache, RejectsABadSheetWholeWithOneLogLine) {
    struct Case {
        const char* name;
        std::string frames;
        const char* size;
    };
    // In the first case A is valid and B ends at 60 + 10 = 70, past the width of 64. A comes first
    // there, so finding no A afterwards shows that frames read before the fault are not kept
    // either.
    const Case cases[] = {
        {"frame outside",
         "<frame name=\"A\" x=\"0\" y=\"0\" w=\"10\" h=\"10\"/><frame name=\"B\" x=\"60\" y=\"0\" w=\"10\" "
         "h=\"10\"/>",
         "width=\"64\" height=\"32\""},
        {"size differs", "<frame name=\"A\" x=\"0\" y=\"0\" w=\"10\" h=\"10\"/>",
         "width=\"64\" height=\"64\""},
        {"repeated name",
         "<frame name=\"A\" x=\"0\" y=\"0\" w=\"10\" h=\"10\"/><frame name=\"A\" x=\"10\" y=\"0\" w=\"10\" "
         "h=\"10\"/>",
         "width=\"64\" height=\"32\""},
        {"no size", "<frame name=\"A\" x=\"0\" y=\"0\" h=\"10\"/>", "width=\"64\" height=\"32\""},
        // x + w and y + h past the int range would wrap to small numbers inside the picture.
        {"width wraps past the int range", "<frame name=\"A\" x=\"10\" y=\"0\" w=\"2147483647\" h=\"10\"/>",
         "width=\"64\" height=\"32\""},
        {"height wraps past the int range", "<frame name=\"A\" x=\"0\" y=\"1\" w=\"10\" h=\"2147483647\"/>",
         "width=\"64\" height=\"32\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SheetFixture f;
        f.plist("bad.plist", c.frames, c.size);
        // Capturing starts after the fixture is set up, so the count covers just the load and the
        // lookup below.
        ScopedLogCapture log;
        EXPECT_FALSE(SpriteFrameCache::shared().addSpriteFramesWithFile("gfx/bad.plist"));
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_FALSE(SpriteFrameCache::shared().frame("A")) << "a rejected sheet adds no frame";
    }
}

TEST(SpriteFrameCache, SpriteFromACutAndAMissingPicture) {
    SheetFixture f;
    auto cut = Sprite::create("gfx/sheet.png", Rect(0, 0, 24, 25));
    EXPECT_EQ(cut->contentSize(), Size(24, 25));
    ScopedLogCapture log;
    // Both calls ask for the same path inside one capture; the second must add no line. Each still
    // yields a sprite object, without a picture but keeping the requested name.
    auto missing = Sprite::create("gfx/none.webp");
    auto again = Sprite::create("gfx/none.webp");
    EXPECT_FALSE(missing->hasPicture());
    EXPECT_EQ(missing->imageName(), "gfx/none.webp");
    EXPECT_EQ(log.lines().size(), 1u) << "a missing picture is reported once";
}
