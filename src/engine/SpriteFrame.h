#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Texture.h"

namespace engine {

// A named rectangle of a texture: a frame of a sprite sheet, a whole picture, or a cut of one.
// rect is in pixels from the texture's top-left corner.
struct SpriteFrame {
    std::shared_ptr<Texture> texture;
    Rect rect;
    std::string name;
};

// Frames played one after another by an Animate action, with the same delay after each.
struct Animation {
    std::vector<std::shared_ptr<SpriteFrame>> frames;
    float delayPerFrame = 0.0f;         // seconds
    bool restoreOriginalFrame = false;  // show the sprite's own frame again at the end
};

}  // namespace engine
