#include "ContactSheet.h"

#include <webp/decode.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <regex>

#include "Canvas.h"
#include "Draw.h"
#include "RootBuild.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"

namespace assetgen {

namespace {

struct Tile {
    std::string name;
    Canvas picture;
};

std::optional<Canvas> loadPicture(const std::string& path) {
    if (path.ends_with(".png")) {
        cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
        if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(s);
            return std::nullopt;
        }
        Canvas c(cairo_image_surface_get_width(s), cairo_image_surface_get_height(s));
        cairo_set_source_surface(c.cr(), s, 0, 0);
        cairo_paint(c.cr());
        cairo_surface_destroy(s);
        return c;
    }
    const auto bytes = engine::readWholeFile(path);
    if (!bytes) return std::nullopt;
    int w = 0;
    int h = 0;
    std::uint8_t* rgba = WebPDecodeRGBA(bytes->data(), bytes->size(), &w, &h);
    if (rgba == nullptr) return std::nullopt;
    Canvas c(w, h);
    cairo_surface_flush(c.surface());
    unsigned char* data = cairo_image_surface_get_data(c.surface());
    const int stride = cairo_image_surface_get_stride(c.surface());
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < w; ++x) {
            const std::uint8_t* p =
                rgba +
                (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4;
            const std::uint32_t a = p[3];
            const auto pm = [a](std::uint32_t v) { return (v * a + 127) / 255; };
            row[x] = (a << 24) | (pm(p[0]) << 16) | (pm(p[1]) << 8) | pm(p[2]);
        }
    }
    cairo_surface_mark_dirty(c.surface());
    WebPFree(rgba);
    return c;
}

// Cuts every frame named in a sheet index out of its texture.
void addSheetFrames(const std::string& root, const std::string& plist, std::vector<Tile>& tiles) {
    const auto bytes = engine::readWholeFile(root + "/" + plist);
    if (!bytes) return;
    const std::string xml(bytes->begin(), bytes->end());
    std::smatch m;
    if (!std::regex_search(xml, m, std::regex("texture=\"([^\"]+)\""))) return;
    const std::string folder = plist.substr(0, plist.find_last_of('/') + 1);
    const auto texture = loadPicture(root + "/" + folder + m[1].str());
    if (!texture) return;
    const std::regex frame(
        "<frame name=\"([^\"]+)\" x=\"([0-9]+)\" y=\"([0-9]+)\" w=\"([0-9]+)\" h=\"([0-9]+)\"");
    for (auto it = std::sregex_iterator(xml.begin(), xml.end(), frame); it != std::sregex_iterator(); ++it) {
        const int x = std::stoi((*it)[2].str());
        const int y = std::stoi((*it)[3].str());
        Canvas c(std::stoi((*it)[4].str()), std::stoi((*it)[5].str()));
        cairo_set_source_surface(c.cr(), texture->surface(), -x, -y);
        cairo_paint(c.cr());
        tiles.push_back({plist + ": " + (*it)[1].str(), std::move(c)});
    }
}

// Lays the tiles out twelve to a row, each over a checkerboard with its name, and writes the PNG.
bool writeTiles(const std::vector<Tile>& tiles, const std::string& pngPath) {
    constexpr int kCell = 240;
    constexpr int kColumns = 12;
    constexpr int kLabel = 30;
    const int rows = static_cast<int>((tiles.size() + kColumns - 1) / kColumns);
    Canvas sheet(kCell * kColumns, (kCell + kLabel) * rows);
    cairo_t* cr = sheet.cr();
    draw::setColor(cr, hex(0x3a3d44));
    cairo_paint(cr);
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        const int col = static_cast<int>(i) % kColumns;
        const int row = static_cast<int>(i) / kColumns;
        const double x0 = col * kCell;
        const double y0 = row * (kCell + kLabel);
        // A checkerboard under each picture shows its transparent parts.
        for (int cy = 0; cy < (kCell - 8) / 12; ++cy) {
            for (int cx = 0; cx < (kCell - 8) / 12; ++cx) {
                draw::setColor(cr, (cx + cy) % 2 == 0 ? hex(0x5a5e66) : hex(0x4a4d55));
                cairo_rectangle(cr, x0 + 4 + cx * 12, y0 + 4 + cy * 12, 12, 12);
                cairo_fill(cr);
            }
        }
        const Canvas& p = tiles[i].picture;
        const double box = kCell - 12;
        const double scale = std::min({box / p.width(), box / p.height(), 2.0});
        cairo_save(cr);
        cairo_translate(cr, x0 + (kCell - p.width() * scale) / 2, y0 + (kCell - p.height() * scale) / 2);
        cairo_scale(cr, scale, scale);
        cairo_set_source_surface(cr, p.surface(), 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
        draw::TextStyle t;
        t.bold = false;
        t.size = 12;
        t.color = hex(0xf0f0f0);
        draw::text(cr, tiles[i].name + " " + std::to_string(p.width()) + "x" + std::to_string(p.height()),
                   x0 + kCell / 2.0, y0 + kCell + kLabel / 2.0 - 4, t, kCell - 6);
    }
    cairo_surface_flush(sheet.surface());
    if (cairo_surface_write_to_png(sheet.surface(), pngPath.c_str()) != CAIRO_STATUS_SUCCESS) {
        engine::logLine("contact sheet: cannot write " + pngPath);
        return false;
    }
    return true;
}

}  // namespace

bool writeContactSheet(const std::string& root, const std::string& pngPath) {
    namespace fs = std::filesystem;
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file()) continue;
        names.push_back(fs::relative(it->path(), root).generic_string());
    }
    std::sort(names.begin(), names.end());
    std::vector<Tile> tiles;
    for (const std::string& name : names) {
        // The other languages' pictures have their own sheets (--lang).
        if (name.starts_with("lang/")) continue;
        if (name.ends_with(".plist")) {
            addSheetFrames(root, name, tiles);
        } else if (name.ends_with(".webp") || name.ends_with(".png")) {
            if (auto picture = loadPicture(root + "/" + name)) {
                tiles.push_back({name, std::move(*picture)});
            } else {
                engine::logLine("contact sheet: cannot decode " + name);
            }
        }
    }
    if (tiles.empty()) {
        engine::logLine("contact sheet: no pictures under " + root);
        return false;
    }
    return writeTiles(tiles, pngPath);
}

bool writeLanguageSheet(const std::string& root, const std::string& code, const std::string& pngPath) {
    std::vector<Tile> tiles;
    for (const auto& [name, path] : languagePictures(root, code)) {
        if (auto picture = loadPicture(path)) {
            tiles.push_back({code + ": " + name, std::move(*picture)});
        } else {
            engine::logLine("contact sheet: cannot decode " + path);
        }
    }
    if (tiles.empty()) {
        engine::logLine("contact sheet: no captioned pictures listed under " + root +
                        " (generate the root first)");
        return false;
    }
    return writeTiles(tiles, pngPath);
}

}  // namespace assetgen
