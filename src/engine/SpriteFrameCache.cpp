#include "engine/SpriteFrameCache.h"

#include <cstdint>
#include <pugixml.hpp>
#include <set>

#include "engine/Assets.h"
#include "engine/Log.h"
#include "engine/TextureCache.h"

namespace engine {

SpriteFrameCache& SpriteFrameCache::shared() {
    static auto* cache = new SpriteFrameCache;
    return *cache;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    // Loaded again only when the language has its own sheet or picture where the loaded one had
    // not, or the other way round: screens add their sheets each time they are built.
    if (auto it = m_sheets.find(plist); it != m_sheets.end() &&
                                        it->second.plistFile == resolvedAssetName(plist) &&
                                        it->second.textureFile == resolvedAssetName(it->second.texture))
        return true;
    const std::string plistFile = resolvedAssetName(plist);
    const auto bytes = readResolvedAsset(plistFile);
    if (!bytes) {
        reportMissingAsset(plist);
        return false;
    }
    pugi::xml_document doc;
    if (!doc.load_buffer(bytes->data(), bytes->size())) {
        logf("sprite sheet %s: not readable XML", plist.c_str());
        return false;
    }
    const pugi::xml_node root = doc.child("spritesheet");
    if (!root) {
        logf("sprite sheet %s: no spritesheet element", plist.c_str());
        return false;
    }
    const std::string textureName = root.attribute("texture").as_string();
    if (textureName.empty() || textureName.find('/') != std::string::npos ||
        textureName.find("..") != std::string::npos) {
        logf("sprite sheet %s: bad texture name '%s'", plist.c_str(), textureName.c_str());
        return false;
    }
    const auto slash = plist.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : plist.substr(0, slash + 1);
    const std::string textureAsset = folder + textureName;
    auto texture = TextureCache::shared().addImage(textureAsset);
    if (!texture) {
        logf("sprite sheet %s: picture %s cannot be loaded", plist.c_str(), textureName.c_str());
        return false;
    }
    if (root.attribute("width").as_int(-1) != texture->width() ||
        root.attribute("height").as_int(-1) != texture->height()) {
        logf("sprite sheet %s: picture is %dx%d, the sheet says %sx%s", plist.c_str(), texture->width(),
             texture->height(), root.attribute("width").as_string("?"),
             root.attribute("height").as_string("?"));
        return false;
    }
    std::vector<std::shared_ptr<SpriteFrame>> frames;
    std::set<std::string> seen;
    for (const pugi::xml_node f : root.children("frame")) {
        const std::string name = f.attribute("name").as_string();
        const int x = f.attribute("x").as_int(-1), y = f.attribute("y").as_int(-1);
        const int w = f.attribute("w").as_int(-1), h = f.attribute("h").as_int(-1);
        // In 64 bits: a hostile sheet's huge width must not wrap x + w back inside the picture.
        const auto right = static_cast<std::int64_t>(x) + w, top = static_cast<std::int64_t>(y) + h;
        if (name.empty() || x < 0 || y < 0 || w <= 0 || h <= 0 || right > texture->width() ||
            top > texture->height() || !seen.insert(name).second) {
            logf("sprite sheet %s: frame '%s' is malformed, repeated or outside the picture", plist.c_str(),
                 name.c_str());
            return false;
        }
        frames.push_back(std::make_shared<SpriteFrame>(SpriteFrame{
            texture,
            Rect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h)),
            name}));
    }
    removeSpriteFramesFromFile(plist);
    Sheet& sheet = m_sheets[plist];
    sheet.plistFile = plistFile;
    sheet.texture = textureAsset;
    sheet.textureFile = resolvedAssetName(textureAsset);
    for (auto& f : frames) {
        sheet.frames.push_back(f->name);
        m_frames[f->name] = std::move(f);
    }
    return true;
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    auto it = m_sheets.find(plist);
    if (it == m_sheets.end()) return;
    for (const std::string& name : it->second.frames) m_frames.erase(name);
    m_sheets.erase(it);
}

std::shared_ptr<SpriteFrame> SpriteFrameCache::frame(const std::string& name) const {
    auto it = m_frames.find(name);
    return it == m_frames.end() ? nullptr : it->second;
}

std::shared_ptr<SpriteFrame> SpriteFrameCache::frameOrPicture(const std::string& name) const {
    if (auto f = frame(name)) return f;
    auto texture = TextureCache::shared().addImage(name);
    if (!texture) return nullptr;
    const Rect rect(0, 0, texture->size().width, texture->size().height);
    return std::make_shared<SpriteFrame>(SpriteFrame{std::move(texture), rect, name});
}

std::shared_ptr<Animation> makeAnimation(const std::vector<std::string>& names, float delayPerFrame,
                                         bool restoreOriginalFrame) {
    auto animation = std::make_shared<Animation>();
    animation->delayPerFrame = delayPerFrame;
    animation->restoreOriginalFrame = restoreOriginalFrame;
    for (const std::string& name : names)
        if (auto f = SpriteFrameCache::shared().frameOrPicture(name))
            animation->frames.push_back(std::move(f));
    return animation;
}

void SpriteFrameCache::addFrame(std::shared_ptr<SpriteFrame> f) {
    if (f) m_frames[f->name] = std::move(f);
}

void SpriteFrameCache::clear() {
    m_frames.clear();
    m_sheets.clear();
}

}  // namespace engine
