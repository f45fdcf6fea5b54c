// SoftwareRaster's copies of the textures it draws: premultiplied, padded for bilinear sampling,
// with the rows and outline of their texels that are not clear.
#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "engine/RasterFill.h"
#include "engine/RasterPixels.h"
#include "engine/SoftwareRaster.h"

namespace engine {

using namespace raster;

namespace {

// The convex hull, in order round it, of squares of kOutlineMargin about the texels that are not
// clear, given per texel row (the padding included) as the first and last of them.
std::vector<double> convexOutline(const std::vector<int>& first, const std::vector<int>& last) {
    std::vector<std::pair<double, double>> points;
    for (std::size_t y = 0; y < first.size(); ++y) {
        if (first[y] > last[y]) continue;
        const double yc = static_cast<double>(y);
        for (const double x : {first[y] - kOutlineMargin, last[y] + kOutlineMargin}) {
            points.emplace_back(x, yc - kOutlineMargin);
            points.emplace_back(x, yc + kOutlineMargin);
        }
    }
    std::sort(points.begin(), points.end());
    points.erase(std::unique(points.begin(), points.end()), points.end());
    if (points.size() < 3) return {};
    auto turn = [](const std::pair<double, double>& o, const std::pair<double, double>& a,
                   const std::pair<double, double>& b) {
        return (a.first - o.first) * (b.second - o.second) - (a.second - o.second) * (b.first - o.first);
    };
    // Monotone chains: the lower one left to right, then the upper one back.
    std::vector<std::pair<double, double>> hull(2 * points.size());
    std::size_t k = 0;
    for (const auto& p : points) {
        while (k >= 2 && turn(hull[k - 2], hull[k - 1], p) <= 0) --k;
        hull[k++] = p;
    }
    for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && turn(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
        hull[k++] = points[i];
    }
    std::vector<double> out;
    for (std::size_t i = 0; i + 1 < k; ++i) {
        out.push_back(hull[i].first);
        out.push_back(hull[i].second);
    }
    return out;
}

}  // namespace

const SoftwareRaster::Texels* SoftwareRaster::texelsFor(const Texture& texture) {
    if (auto it = m_textures.find(texture.id());
        it != m_textures.end() && !it->second.pixels.empty() && it->second.generation == texture.generation())
        return &it->second;
    // Asked for only now: a picture whose pixels were let go is loaded from its file again.
    const Image& image = texture.image();
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() <
            static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4)
        return nullptr;
    Texels& texels = m_textures[texture.id()];
    texels.generation = texture.generation();
    texels.width = image.width;
    texels.height = image.height;
    texels.stride = image.width + 1;
    texels.pixels.assign(static_cast<std::size_t>(texels.stride) * static_cast<std::size_t>(image.height + 1),
                         0);
    bool opaque = true;
    for (int y = 0; y < image.height; ++y) {
        const std::uint8_t* in =
            &image.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) * 4];
        std::uint32_t* out =
            &texels.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(texels.stride)];
        for (int x = 0; x < image.width; ++x, in += 4) {
            const std::uint32_t a = in[3];
            opaque = opaque && a == 255u;
            out[x] = pack(a, mul255(in[0], a), mul255(in[1], a), mul255(in[2], a));
        }
        out[image.width] = out[image.width - 1];
    }
    std::memcpy(
        &texels.pixels[static_cast<std::size_t>(image.height) * static_cast<std::size_t>(texels.stride)],
        &texels.pixels[static_cast<std::size_t>(image.height - 1) * static_cast<std::size_t>(texels.stride)],
        static_cast<std::size_t>(texels.stride) * sizeof(std::uint32_t));
    texels.opaque = opaque;
    texels.litFirst.clear();
    texels.litLast.clear();
    texels.outline.clear();
    if (!opaque) {
        // Per row, the texels a bilinear sample there may read that are not fully transparent:
        // the row's and the next one's, the padding included.
        std::vector<int> first(static_cast<std::size_t>(image.height) + 1, texels.stride);
        std::vector<int> last(static_cast<std::size_t>(image.height) + 1, -1);
        for (int y = 0; y <= image.height; ++y) {
            const std::uint32_t* row =
                &texels.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(texels.stride)];
            int x = 0;
            while (x < texels.stride && row[x] == 0) ++x;
            if (x == texels.stride) continue;
            int end = texels.stride;
            while (row[end - 1] == 0) --end;
            first[static_cast<std::size_t>(y)] = x;
            last[static_cast<std::size_t>(y)] = end - 1;
        }
        texels.outline = convexOutline(first, last);
        texels.litFirst.resize(static_cast<std::size_t>(image.height));
        texels.litLast.resize(static_cast<std::size_t>(image.height));
        for (std::size_t y = 0; y < texels.litFirst.size(); ++y) {
            texels.litFirst[y] = std::min(first[y], first[y + 1]);
            texels.litLast[y] = std::max(last[y], last[y + 1]);
        }
    }
    // The copy is all the drawing needs: a picture that can be loaded again lets its own go.
    texture.releasePixels();
    return &texels;
}

}  // namespace engine
