#include "SpriteSheet.h"

#include <algorithm>
#include <sstream>

namespace assetgen {

SpriteSheet::SpriteSheet(std::string plistName, int textureWidth)
    : m_plistName(std::move(plistName)), m_textureWidth(textureWidth) {}

void SpriteSheet::add(const std::string& frameName, Canvas frame) {
    m_frames.push_back({frameName, std::move(frame)});
}

bool SpriteSheet::write(AssetWriter& out) const {
    constexpr int kGap = 2;
    struct Place {
        int x = 0;
        int y = 0;
    };
    std::vector<Place> places;
    int x = kGap;
    int y = kGap;
    int shelf = 0;
    for (const Frame& f : m_frames) {
        if (x + f.canvas.width() + kGap > m_textureWidth) {
            x = kGap;
            y += shelf + kGap;
            shelf = 0;
        }
        places.push_back({x, y});
        x += f.canvas.width() + kGap;
        shelf = std::max(shelf, f.canvas.height());
    }
    const int height = y + shelf + kGap;

    const std::size_t slash = m_plistName.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "" : m_plistName.substr(0, slash + 1);
    std::string base = m_plistName.substr(folder.size());
    base = base.substr(0, base.find_last_of('.'));
    const std::string texture = base + ".webp";

    Canvas sheet(m_textureWidth, height);
    std::ostringstream xml;
    xml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<spritesheet version=\"1\" texture=\"" << texture << "\" width=\"" << m_textureWidth
        << "\" height=\"" << height << "\">\n";
    for (std::size_t i = 0; i < m_frames.size(); ++i) {
        const Frame& f = m_frames[i];
        cairo_set_source_surface(sheet.cr(), f.canvas.surface(), places[i].x, places[i].y);
        cairo_paint(sheet.cr());
        xml << "  <frame name=\"" << f.name << "\" x=\"" << places[i].x << "\" y=\"" << places[i].y
            << "\" w=\"" << f.canvas.width() << "\" h=\"" << f.canvas.height() << "\"/>\n";
    }
    xml << "</spritesheet>\n";
    if (!out.picture(folder + texture, sheet)) return false;
    return out.textFile(m_plistName, xml.str());
}

}  // namespace assetgen
