#include <gtest/gtest.h>
#include <sys/resource.h>
#include <webp/encode.h>

#include <fstream>

#include "PictureBombs.h"
#include "TempDir.h"
#include "engine/FileSystem.h"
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

namespace {

long peakRssKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

std::vector<std::uint8_t> encoded(const Image& image, bool webp) {
    if (!webp) {
        TempDir dir;
        EXPECT_TRUE(writePng(dir.file("p.png"), image));
        return *readWholeFile(dir.file("p.png"));
    }
    std::uint8_t* out = nullptr;
    const std::size_t size =
        WebPEncodeLosslessRGBA(image.pixels.data(), image.width, image.height, image.width * 4, &out);
    std::vector<std::uint8_t> bytes(out, out + size);
    WebPFree(out);
    return bytes;
}

Image blank(int width, int height) {
    Image image;
    image.width = width;
    image.height = height;
    image.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 90);
    return image;
}

}  // namespace

// A small file claiming a huge picture is refused from its header: nothing of the claimed size
// is allocated, and the reason names the size it claims.
TEST(Image, HeadersClaimingHugePicturesAreRefusedBeforeAnyDecode) {
    using testsupport::BombKind;
    const struct {
        BombKind kind;
        int width, height;
    } cases[] = {{BombKind::WebpLossy, 16383, 16383},
                 {BombKind::WebpLossless, 16383, 16383},
                 {BombKind::WebpExtended, 16383, 16383},
                 {BombKind::Png, 100000, 100000},
                 {BombKind::Png, 16383, 16383}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.kind)) + ": " + std::to_string(c.width));
        const std::vector<std::uint8_t> bomb = testsupport::pictureBomb(c.kind, c.width, c.height);
        const auto size = readImageSize(bomb);
        ASSERT_TRUE(size);
        EXPECT_EQ(size->width, c.width);
        EXPECT_EQ(size->height, c.height);
        const long before = peakRssKiB();
        const DecodedImage decoded = decodeImageWithin(bomb, kPictureBudget);
        EXPECT_FALSE(decoded.image);
        EXPECT_NE(
            decoded.problem.find("claims " + std::to_string(c.width) + " x " + std::to_string(c.height)),
            std::string::npos)
            << decoded.problem;
        EXPECT_FALSE(decodeImage(bomb));
        EXPECT_LT(peakRssKiB() - before, 64 * 1024) << "the claimed picture was allocated";
    }
    // A first chunk that is not IHDR is no PNG, whatever follows.
    std::vector<std::uint8_t> renamed = testsupport::pictureBomb(BombKind::Png, 64, 64);
    renamed[12] = 'X';
    EXPECT_FALSE(readImageSize(renamed));
    EXPECT_EQ(decodeImageWithin(renamed, kPictureBudget).problem, "does not decode");
}

// Real pictures at each budget's edges, PNG and WebP: one pixel more a side, or in all, and the
// picture is refused; at the edge it decodes.
TEST(Image, PicturesJustInsideEachBudgetDecodeAndJustOutsideAreRefused) {
    const struct {
        PictureBudget budget;
        int width, height;
        bool fits;
    } cases[] = {{kPictureBudget, 4096, 2, true},        {kPictureBudget, 4097, 2, false},
                 {kPictureBudget, 2, 4097, false},       {kFeedIconBudget, 512, 512, true},
                 {kFeedIconBudget, 513, 8, false},       {kFeedIconBudget, 8, 513, false},
                 {kFeedScreenBudget, 1440, 2560, true},  {kFeedScreenBudget, 2560, 1440, true},
                 {kFeedScreenBudget, 1441, 2560, false}, {kFeedScreenBudget, 2561, 4, false}};
    for (const auto& c : cases) {
        for (const bool webp : {false, true}) {
            SCOPED_TRACE(std::to_string(c.budget.maxSide) + ": " + std::to_string(c.width) + " x " +
                         std::to_string(c.height) + (webp ? " webp" : " png"));
            const std::vector<std::uint8_t> bytes = encoded(blank(c.width, c.height), webp);
            EXPECT_EQ(fitsBudget({c.width, c.height}, c.budget), c.fits);
            const DecodedImage decoded = decodeImageWithin(bytes, c.budget);
            EXPECT_EQ(decoded.image.has_value(), c.fits) << decoded.problem;
            if (decoded.image) {
                EXPECT_EQ(decoded.image->width, c.width);
                EXPECT_EQ(decoded.image->height, c.height);
            }
        }
    }
}
