#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/Texture.h"

namespace engine {

// Pictures loaded from files, kept by the file that stands for the asset name in the player's
// language (engine/Assets.h), so every sprite of a picture shares one copy and a change of
// language loads the new language's pictures. A picture that cannot be loaded is logged once and
// gives nothing.
class TextureCache {
public:
    [[nodiscard]] static TextureCache& shared();

    [[nodiscard]] std::shared_ptr<Texture> addImage(const std::string& name);
    [[nodiscard]] std::shared_ptr<Texture> find(const std::string& name) const;
    void remove(const std::string& name);
    // Forgets every picture no sprite uses any more.
    void removeUnused();
    void clear();
    [[nodiscard]] std::size_t size() const { return m_textures.size(); }

private:
    std::unordered_map<std::string, std::shared_ptr<Texture>> m_textures;
};

}  // namespace engine
