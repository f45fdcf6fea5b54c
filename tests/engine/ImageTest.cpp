#include <gtest/gtest.h>
#include <webp/encode.h>

#include <fstream>

#include "TempDir.h"
#include "engine/Image.h"

using testsupport::TempDir;

using namespace engine;

namespace {

Image sample() {
    Image image;
    image.width = 3;
    image.height = 2;
    image.pixels = {255, 0,  0,  255, 0,   255, 0,  255, 0,   0,   255, 255,
                    10,  20, 30, 0,   200, 100, 50, 255, 255, 255, 255, 255};
    return image;
}

}  // namespace

TEST(Image, PngWrittenAndReadBackKeepsEveryPixel) {
    TempDir dir;
    ASSERT_TRUE(writePng(dir.file("a.png"), sample()));
    const auto back = loadImageFile(dir.file("a.png"));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, 3);
    EXPECT_EQ(back->height, 2);
    const Image expected = sample();
    for (std::size_t i = 0; i < expected.pixels.size(); ++i) {
        if (expected.pixels[i | 3] == 0) continue;  // colour under full transparency is not kept
        EXPECT_EQ(back->pixels[i], expected.pixels[i]) << "byte " << i;
    }
}

TEST(Image, WebpDecodesAndJunkIsRefused) {
    TempDir dir;
    const Image image = sample();
    std::uint8_t* encoded = nullptr;
    const std::size_t size =
        WebPEncodeLosslessRGBA(image.pixels.data(), image.width, image.height, image.width * 4, &encoded);
    ASSERT_GT(size, 0u);
    std::ofstream(dir.file("a.webp"), std::ios::binary)
        .write(reinterpret_cast<const char*>(encoded), static_cast<std::streamsize>(size));
    WebPFree(encoded);
    const auto back = loadImageFile(dir.file("a.webp"));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->pixels[4 * 4 + 0], 200);
    EXPECT_TRUE(canLoadImage(dir.file("a.webp")));

    std::ofstream(dir.file("junk.png")) << "<html>not a picture</html>";
    std::ofstream(dir.file("cut.png"), std::ios::binary) << "\x89PNG\r\n\x1a\n";
    EXPECT_FALSE(canLoadImage(dir.file("junk.png")));
    EXPECT_FALSE(canLoadImage(dir.file("cut.png")));
    EXPECT_FALSE(canLoadImage(dir.file("absent.png")));
    EXPECT_FALSE(writePng(dir.file("no/such/folder/a.png"), image));
}
