#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/PictureBudget.h"

namespace engine {

// A decoded picture: rows from the top, 4 bytes a pixel in R, G, B, A order, alpha not
// premultiplied.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 4
};

// The size a picture claims in its header, read without decoding it.
struct ImageSize {
    int width = 0;
    int height = 0;
};

// The size a PNG (its IHDR chunk) or a WebP (plain, lossless or extended) claims; nothing when the
// bytes are neither or their header is damaged.
[[nodiscard]] std::optional<ImageSize> readImageSize(std::span<const std::uint8_t> bytes);
[[nodiscard]] bool fitsBudget(ImageSize size, PictureBudget budget);

// A decode and, when it gave nothing, why: "does not decode", or the size the header claims when
// that is over the budget (then nothing of that size was allocated).
struct DecodedImage {
    std::optional<Image> image;
    std::string problem;
};
[[nodiscard]] DecodedImage decodeImageWithin(std::span<const std::uint8_t> bytes, PictureBudget budget);
[[nodiscard]] DecodedImage loadImageFileWithin(const std::string& path, PictureBudget budget);

// PNG or WebP from bytes in memory; nothing when the bytes are neither, are damaged or claim a
// picture over the budget.
[[nodiscard]] std::optional<Image> decodeImage(std::span<const std::uint8_t> bytes,
                                               PictureBudget budget = kPictureBudget);
// Reads and decodes a file given by asset name or absolute path.
[[nodiscard]] std::optional<Image> loadImageFile(const std::string& path,
                                                 PictureBudget budget = kPictureBudget);
// Whether a picture can be made from this file (downloaded promotion pictures are checked so).
[[nodiscard]] bool canLoadImage(const std::string& path, PictureBudget budget = kPictureBudget);
// Writes an image as PNG; false when the file cannot be written (the old file is then kept).
[[nodiscard]] bool writePng(const std::string& path, const Image& image);

}  // namespace engine
