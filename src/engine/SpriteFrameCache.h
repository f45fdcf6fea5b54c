#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/SpriteFrame.h"

namespace engine {

// Named frames of the sprite sheets ("gfx/card.plist", "gfx/newchip.plist"); see
// docs/sprite-sheets.md for the file format. A sheet is taken whole or not at all.
class SpriteFrameCache {
public:
    [[nodiscard]] static SpriteFrameCache& shared();

    // Loads a sheet, its .plist and its picture each in the player's language where it has its own
    // (engine/Assets.h); false (with one log line) when the file, its picture or any frame is bad,
    // in which case no frame of it is added. Loading a sheet again is a no-op that succeeds, unless
    // the language changed which files stand for it: then its frames are replaced.
    [[nodiscard]] bool addSpriteFramesWithFile(const std::string& plist);
    void removeSpriteFramesFromFile(const std::string& plist);
    [[nodiscard]] std::shared_ptr<SpriteFrame> frame(const std::string& name) const;
    // A sheet frame of that name, else the whole picture file of that name; nothing (logged once)
    // when neither exists.
    [[nodiscard]] std::shared_ptr<SpriteFrame> frameOrPicture(const std::string& name) const;
    void addFrame(std::shared_ptr<SpriteFrame> frame);
    void clear();
    [[nodiscard]] std::size_t size() const { return m_frames.size(); }

private:
    std::unordered_map<std::string, std::shared_ptr<SpriteFrame>> m_frames;
    struct Sheet {
        std::string plistFile;            // the file the sheet was read from (engine/Assets.h)
        std::string texture;              // the asset name of its picture
        std::string textureFile;          // the file that picture was read from
        std::vector<std::string> frames;  // the names of its frames
    };
    std::unordered_map<std::string, Sheet> m_sheets;  // by the plist's asset name
};

// An animation of named frames or pictures ("ingame/Dealer01.webp", ...) with one delay per frame.
// Names that cannot be found are left out.
[[nodiscard]] std::shared_ptr<Animation> makeAnimation(const std::vector<std::string>& names,
                                                       float delayPerFrame,
                                                       bool restoreOriginalFrame = false);

}  // namespace engine
