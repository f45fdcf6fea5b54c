#include <gtest/gtest.h>

#include <filesystem>

#include "TempDir.h"
#include "engine/Assets.h"
#include "engine/Image.h"
#include "engine/ImagePrefetch.h"
#include "engine/TextureCache.h"

namespace {

engine::Image picture(int width, int height, std::uint8_t shade) {
    engine::Image image;
    image.width = width;
    image.height = height;
    image.pixels.assign(static_cast<std::size_t>(width * height * 4), shade);
    return image;
}

class Prefetch : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(dir.file("title"));
        for (int i = 0; i < 12; ++i) {
            ASSERT_TRUE(
                engine::writePng(dir.file("title/P" + std::to_string(i) + ".png"), picture(8 + i, 4, 40)));
        }
        engine::setAssetRoot(dir.path());
    }
    void TearDown() override {
        engine::finishImagePrefetch();
        engine::TextureCache::shared().clear();
        engine::setAssetRoot("");
    }
    testsupport::TempDir dir;
};

}  // namespace

TEST_F(Prefetch, PicturesDecodedAheadAreTheSameAndHandedOutOnce) {
    const std::vector<std::string> names = engine::assetFolderPictures({"title", "nowhere"});
    ASSERT_EQ(names.size(), 12u);
    EXPECT_EQ(names.front(), "title/P0.png");
    engine::prefetchImages(names);
    engine::prefetchImages({"title/Missing.png"});
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const auto ahead = engine::takePrefetchedImage(name);
        const auto direct = engine::loadImageFile(engine::fullAssetPath(name));
        ASSERT_TRUE(ahead.has_value());
        ASSERT_TRUE(direct.has_value());
        EXPECT_EQ(ahead->width, direct->width);
        EXPECT_EQ(ahead->pixels, direct->pixels);
        EXPECT_FALSE(engine::takePrefetchedImage(name).has_value()) << "handed out once";
    }
    EXPECT_FALSE(engine::takePrefetchedImage("title/Missing.png").has_value());
    EXPECT_FALSE(engine::takePrefetchedImage("title/NeverAsked.png").has_value());
}

TEST_F(Prefetch, TheTextureCacheTakesAPrefetchedPictureAndLoadsTheRestAsBefore) {
    engine::prefetchImages({"title/P3.png"});
    const auto ahead = engine::TextureCache::shared().addImage("title/P3.png");
    const auto plain = engine::TextureCache::shared().addImage("title/P4.png");
    ASSERT_NE(ahead, nullptr);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(ahead->width(), 11);
    EXPECT_EQ(plain->width(), 12);
    // Stopping with pictures still queued neither hangs nor leaks.
    engine::prefetchImages(engine::assetFolderPictures({"title"}));
    engine::finishImagePrefetch();
    EXPECT_NE(engine::TextureCache::shared().addImage("title/P5.png"), nullptr);
}

// Once the screens they were decoded for are built, the rest go: decoded or not, none is handed
// out, the file still gives the picture, and a later prefetch works as the first did.
TEST_F(Prefetch, DroppedPicturesAreNotHandedOutAndStillLoadFromTheirFile) {
    const std::vector<std::string> names = engine::assetFolderPictures({"title"});
    engine::prefetchImages(names);
    ASSERT_TRUE(engine::takePrefetchedImage("title/P0.png").has_value());
    engine::dropUntakenImages();
    for (const std::string& name : names) {
        EXPECT_FALSE(engine::takePrefetchedImage(name).has_value()) << name;
    }
    const auto loaded = engine::TextureCache::shared().addImage("title/P7.png");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->width(), 15);
    engine::prefetchImages({"title/P9.png"});
    const auto again = engine::takePrefetchedImage("title/P9.png");
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->width, 17);
}
