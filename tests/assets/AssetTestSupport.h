#pragma once

#include <cairo.h>
#include <webp/decode.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/FileSystem.h"

namespace assettest {

// A decoded picture as straight RGBA bytes.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    [[nodiscard]] const std::uint8_t* at(int x, int y) const {
        return rgba.data() +
               (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) *
                   4;
    }
};

// Decodes a WebP with libwebp or a PNG with Cairo; nothing when the file is not a valid picture.
inline std::optional<Picture> decodePicture(const std::string& path) {
    Picture p;
    if (path.size() > 4 && path.compare(path.size() - 4, 4, ".png") == 0) {
        cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
        if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(s);
            return std::nullopt;
        }
        p.width = cairo_image_surface_get_width(s);
        p.height = cairo_image_surface_get_height(s);
        const int stride = cairo_image_surface_get_stride(s);
        const unsigned char* data = cairo_image_surface_get_data(s);
        for (int y = 0; y < p.height; ++y) {
            for (int x = 0; x < p.width; ++x) {
                const unsigned char* px = data + static_cast<std::ptrdiff_t>(y) * stride + x * 4;
                p.rgba.insert(p.rgba.end(), {px[2], px[1], px[0], px[3]});
            }
        }
        cairo_surface_destroy(s);
        return p;
    }
    const auto bytes = engine::readWholeFile(path);
    if (!bytes) return std::nullopt;
    std::uint8_t* data = WebPDecodeRGBA(bytes->data(), bytes->size(), &p.width, &p.height);
    if (data == nullptr) return std::nullopt;
    p.rgba.assign(data, data + static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height) * 4);
    WebPFree(data);
    return p;
}

}  // namespace assettest
