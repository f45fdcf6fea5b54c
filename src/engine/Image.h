#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

// A decoded picture: rows from the top, 4 bytes a pixel in R, G, B, A order, alpha not
// premultiplied.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 4
};

// PNG or WebP from bytes in memory; nothing when the bytes are neither or are damaged.
[[nodiscard]] std::optional<Image> decodeImage(std::span<const std::uint8_t> bytes);
// Reads and decodes a file given by asset name or absolute path.
[[nodiscard]] std::optional<Image> loadImageFile(const std::string& path);
// Whether a picture can be made from this file (downloaded promotion pictures are checked so).
[[nodiscard]] bool canLoadImage(const std::string& path);
// Writes an image as PNG; false when the file cannot be written (the old file is then kept).
[[nodiscard]] bool writePng(const std::string& path, const Image& image);

}  // namespace engine
