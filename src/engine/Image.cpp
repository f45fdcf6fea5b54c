#include "engine/Image.h"

#include <cairo.h>
#include <unistd.h>
#include <webp/decode.h>

#include <cstring>

#include "engine/Assets.h"
#include "engine/FileSystem.h"

namespace engine {
namespace {

struct ReadCursor {
    std::span<const std::uint8_t> bytes;
    std::size_t at = 0;
};

cairo_status_t readFromSpan(void* closure, unsigned char* data, unsigned int length) {
    auto* cursor = static_cast<ReadCursor*>(closure);
    if (cursor->bytes.size() - cursor->at < length) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, cursor->bytes.data() + cursor->at, length);
    cursor->at += length;
    return CAIRO_STATUS_SUCCESS;
}

bool isPng(std::span<const std::uint8_t> b) {
    static constexpr std::uint8_t kMagic[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    return b.size() >= 8 && std::memcmp(b.data(), kMagic, 8) == 0;
}

bool isWebp(std::span<const std::uint8_t> b) {
    return b.size() >= 12 && std::memcmp(b.data(), "RIFF", 4) == 0 &&
           std::memcmp(b.data() + 8, "WEBP", 4) == 0;
}

std::optional<Image> decodePng(std::span<const std::uint8_t> bytes) {
    ReadCursor cursor{bytes, 0};
    cairo_surface_t* surface = cairo_image_surface_create_from_png_stream(readFromSpan, &cursor);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return std::nullopt;
    }
    cairo_surface_flush(surface);
    Image image;
    image.width = cairo_image_surface_get_width(surface);
    image.height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const cairo_format_t format = cairo_image_surface_get_format(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    image.pixels.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4);
    for (int y = 0; y < image.height; ++y) {
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        std::uint8_t* out =
            image.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) * 4;
        for (int x = 0; x < image.width; ++x) {
            const std::uint32_t p = row[x];
            std::uint32_t a = format == CAIRO_FORMAT_RGB24 ? 255u : (p >> 24) & 0xffu;
            std::uint32_t r = (p >> 16) & 0xffu, g = (p >> 8) & 0xffu, bl = p & 0xffu;
            if (a != 0 && a != 255) {  // cairo keeps colour premultiplied by alpha
                r = std::min(255u, (r * 255u + a / 2) / a);
                g = std::min(255u, (g * 255u + a / 2) / a);
                bl = std::min(255u, (bl * 255u + a / 2) / a);
            }
            out[x * 4 + 0] = static_cast<std::uint8_t>(r);
            out[x * 4 + 1] = static_cast<std::uint8_t>(g);
            out[x * 4 + 2] = static_cast<std::uint8_t>(bl);
            out[x * 4 + 3] = static_cast<std::uint8_t>(a);
        }
    }
    cairo_surface_destroy(surface);
    return image;
}

std::uint32_t bigEndian32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// The signature, then the first chunk, which must be IHDR: its length (13), its type, then the
// width and height, each four bytes, most significant first.
std::optional<ImageSize> pngSize(std::span<const std::uint8_t> b) {
    if (b.size() < 24 || bigEndian32(b.data() + 8) != 13 || std::memcmp(b.data() + 12, "IHDR", 4) != 0) {
        return std::nullopt;
    }
    const std::uint32_t w = bigEndian32(b.data() + 16);
    const std::uint32_t h = bigEndian32(b.data() + 20);
    if (w == 0 || h == 0 || w > 0x7fffffffu || h > 0x7fffffffu) return std::nullopt;
    return ImageSize{static_cast<int>(w), static_cast<int>(h)};
}

std::optional<ImageSize> webpSize(std::span<const std::uint8_t> b) {
    // Reads only the RIFF header and the first chunk's (VP8, VP8L or VP8X) size fields.
    WebPBitstreamFeatures features{};
    if (WebPGetFeatures(b.data(), b.size(), &features) != VP8_STATUS_OK || features.width <= 0 ||
        features.height <= 0) {
        return std::nullopt;
    }
    return ImageSize{features.width, features.height};
}

std::optional<Image> decodeWebp(std::span<const std::uint8_t> bytes, ImageSize size) {
    const int w = size.width, h = size.height;
    Image image;
    image.width = w;
    image.height = h;
    image.pixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    if (!WebPDecodeRGBAInto(bytes.data(), bytes.size(), image.pixels.data(), image.pixels.size(), w * 4))
        return std::nullopt;
    return image;
}

}  // namespace

std::optional<ImageSize> readImageSize(std::span<const std::uint8_t> bytes) {
    if (isPng(bytes)) return pngSize(bytes);
    if (isWebp(bytes)) return webpSize(bytes);
    return std::nullopt;
}

bool fitsBudget(ImageSize size, PictureBudget budget) {
    return size.width <= budget.maxSide && size.height <= budget.maxSide &&
           std::int64_t{size.width} * size.height <= budget.maxPixels;
}

DecodedImage decodeImageWithin(std::span<const std::uint8_t> bytes, PictureBudget budget) {
    DecodedImage decoded;
    const std::optional<ImageSize> size = readImageSize(bytes);
    if (size && !fitsBudget(*size, budget)) {
        decoded.problem = "claims " + std::to_string(size->width) + " x " + std::to_string(size->height) +
                          " pixels, over the budget of " + std::to_string(budget.maxSide) + " a side and " +
                          std::to_string(budget.maxPixels) + " in all";
        return decoded;
    }
    if (size) decoded.image = isPng(bytes) ? decodePng(bytes) : decodeWebp(bytes, *size);
    if (!decoded.image) decoded.problem = "does not decode";
    return decoded;
}

DecodedImage loadImageFileWithin(const std::string& path, PictureBudget budget) {
    const auto bytes = readAsset(path);
    if (!bytes) return {std::nullopt, "cannot be read"};
    return decodeImageWithin(*bytes, budget);
}

std::optional<Image> decodeImage(std::span<const std::uint8_t> bytes, PictureBudget budget) {
    return decodeImageWithin(bytes, budget).image;
}

std::optional<Image> loadImageFile(const std::string& path, PictureBudget budget) {
    return loadImageFileWithin(path, budget).image;
}

bool canLoadImage(const std::string& path, PictureBudget budget) {
    return loadImageFile(path, budget).has_value();
}

bool writePng(const std::string& path, const Image& image) {
    if (image.width <= 0 || image.height <= 0) return false;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width, image.height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return false;
    }
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < image.height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        const std::uint8_t* in =
            image.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) * 4;
        for (int x = 0; x < image.width; ++x) {
            const std::uint32_t a = in[x * 4 + 3];
            const std::uint32_t r = (in[x * 4 + 0] * a + 127) / 255;
            const std::uint32_t g = (in[x * 4 + 1] * a + 127) / 255;
            const std::uint32_t b = (in[x * 4 + 2] * a + 127) / 255;
            row[x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
    cairo_surface_mark_dirty(surface);
    // Written beside the target and renamed over it, so a failed write keeps the old picture.
    const std::string temporary = path + ".tmp" + std::to_string(::getpid());
    const bool written = cairo_surface_write_to_png(surface, temporary.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    if (!written || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace engine
