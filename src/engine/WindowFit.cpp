#include "engine/WindowFit.h"

#include <algorithm>
#include <cmath>

namespace engine {

IntRect fitDesignInWindow(int windowWidth, int windowHeight) {
    const int w = std::max(1, windowWidth);
    const int h = std::max(1, windowHeight);
    // Compared in whole numbers first, so a window of exactly the design's shape has no bar of a
    // pixel from rounding.
    const long long designW = static_cast<long long>(kDesignSize.width);
    const long long designH = static_cast<long long>(kDesignSize.height);
    if (static_cast<long long>(w) * designH == static_cast<long long>(h) * designW) return {0, 0, w, h};
    if (static_cast<long long>(w) * designH > static_cast<long long>(h) * designW) {
        const int fitW =
            std::max(1, static_cast<int>(std::lround(static_cast<double>(h) * designW / designH)));
        return {(w - fitW) / 2, 0, fitW, h};
    }
    const int fitH = std::max(1, static_cast<int>(std::lround(static_cast<double>(w) * designH / designW)));
    return {0, (h - fitH) / 2, w, fitH};
}

Vec2 windowToDesign(float x, float y, const IntRect& fit) {
    const float sx = kDesignSize.width / static_cast<float>(std::max(1, fit.width));
    const float sy = kDesignSize.height / static_cast<float>(std::max(1, fit.height));
    return {(x - static_cast<float>(fit.x)) * sx, kDesignSize.height - (y - static_cast<float>(fit.y)) * sy};
}

}  // namespace engine
