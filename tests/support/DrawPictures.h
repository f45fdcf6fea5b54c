#pragma once

#include <cmath>

#include "engine/DrawList.h"
#include "engine/Geometry.h"
#include "engine/Texture.h"

namespace testsupport {

// A whole texture as a sprite draws it: centred on centre, size in design units, turned by degrees
// (counter-clockwise) and tinted by color.
inline void addPicture(engine::DrawList& list, const engine::Texture* texture, engine::Vec2 centre,
                       engine::Size size, float degrees, engine::Color4B color = {255, 255, 255, 255}) {
    const float c = std::cos(degrees * 3.14159265f / 180.0f), s = std::sin(degrees * 3.14159265f / 180.0f);
    const float hw = size.width / 2, hh = size.height / 2;
    const engine::Vec2 local[4] = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
    engine::Vec2 corners[4];
    for (int i = 0; i < 4; ++i)
        corners[i] = {centre.x + local[i].x * c - local[i].y * s, centre.y + local[i].x * s + local[i].y * c};
    const engine::Vec2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    list.addQuad(texture, corners, uvs, color);
}

}  // namespace testsupport
