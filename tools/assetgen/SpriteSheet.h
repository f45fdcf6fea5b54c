#pragma once

#include <string>
#include <vector>

#include "AssetWriter.h"
#include "Canvas.h"

namespace assetgen {

// Packs named frames into one texture and writes it with its .plist index in the engine's sheet
// format (docs/sprite-sheets.md): frames on shelves, 2 transparent pixels apart, never rotated.
class SpriteSheet {
public:
    // plistName like "gfx/card.plist"; the texture gets the same base name with ".webp".
    SpriteSheet(std::string plistName, int textureWidth);

    void add(const std::string& frameName, Canvas frame);
    // Lays out the frames in the order added and writes texture and index.
    [[nodiscard]] bool write(AssetWriter& out) const;

private:
    struct Frame {
        std::string name;
        Canvas canvas;
    };
    std::string m_plistName;
    int m_textureWidth = 0;
    std::vector<Frame> m_frames;
};

}  // namespace assetgen
