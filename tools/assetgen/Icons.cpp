#include <cairo-svg.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "Draw.h"
#include "Groups.h"
#include "Suits.h"

namespace assetgen {

namespace {

// The sizes a desktop's icon theme looks for, in pixels (share/icons/hicolor/NxN/apps).
constexpr std::array<int, 9> kIconSizes = {16, 22, 24, 32, 48, 64, 128, 256, 512};

// The game's emblem on a square of side s at the origin: a card showing the ace of hearts on the
// table's felt, a red chip in front of it, all in a gold-rimmed rounded tile. The same paths draw
// every pixel size and the scalable picture; the finest lines give way below 32 pixels, where
// they would only blur.
void drawEmblem(cairo_t* cr, double s) {
    const bool small = s < 32;
    const double inset = s * 0.03;
    const double tile = s - 2 * inset;
    draw::roundedRect(cr, inset, inset, tile, tile, tile * 0.2);
    draw::radialGradient(cr, s * 0.45, s * 0.4, s * 0.7, hex(0x2f9a58), hex(0x0c4424));
    cairo_fill_preserve(cr);
    draw::setColor(cr, hex(0xe9c15a));
    cairo_set_line_width(cr, std::max(1.0, s * 0.035));
    cairo_stroke(cr);

    // The card, turned a little to the left, over its shadow.
    const double cw = s * 0.42;
    const double ch = s * 0.58;
    cairo_save(cr);
    cairo_translate(cr, s * 0.43, s * 0.45);
    cairo_rotate(cr, -0.2);
    if (!small) {
        draw::roundedRect(cr, -cw / 2 + s * 0.02, -ch / 2 + s * 0.025, cw, ch, cw * 0.12);
        draw::setColor(cr, hex(0x000000, 0.35));
        cairo_fill(cr);
    }
    draw::roundedRect(cr, -cw / 2, -ch / 2, cw, ch, cw * 0.12);
    draw::verticalGradient(cr, -ch / 2, ch / 2, hex(0xffffff), hex(0xe4e4dc));
    cairo_fill_preserve(cr);
    draw::setColor(cr, hex(0x6a5a3a));
    cairo_set_line_width(cr, std::max(0.75, s * 0.01));
    cairo_stroke(cr);
    suitPath(cr, 2, 0, ch * 0.02, cw * 0.62);
    draw::setColor(cr, suitColor(2));
    cairo_fill(cr);
    if (!small) {
        draw::TextStyle corner;
        corner.size = ch * 0.2;
        corner.color = suitColor(2);
        draw::text(cr, "A", -cw * 0.3, -ch * 0.35, corner);
    }
    cairo_restore(cr);

    // The chip, front right, with its stripes only where they show.
    const double r = s * (small ? 0.22 : 0.19);
    const double cx = s * 0.69;
    const double cy = s * 0.7;
    if (small) {
        draw::circle(cr, cx, cy, r);
        draw::setColor(cr, hex(0xd3202a));
        cairo_fill_preserve(cr);
        draw::setColor(cr, hex(0xffffff));
        cairo_set_line_width(cr, std::max(1.0, s * 0.06));
        cairo_stroke(cr);
    } else {
        draw::chipIcon(cr, cx, cy, r, hex(0xd3202a), hex(0xffffff));
    }
}

Canvas emblemPicture(int size) {
    Canvas canvas(size, size);
    drawEmblem(canvas.cr(), size);
    return canvas;
}

cairo_status_t collectSvg(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// The scalable icon: the emblem's own paths through Cairo's SVG surface, 512 units a side.
std::string emblemSvg() {
    constexpr double kSide = 512;
    std::string svg;
    cairo_surface_t* surface = cairo_svg_surface_create_for_stream(collectSvg, &svg, kSide, kSide);
    cairo_svg_surface_set_document_unit(surface, CAIRO_SVG_UNIT_PX);
    cairo_t* cr = cairo_create(surface);
    drawEmblem(cr, kSide);
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    const bool ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return ok ? svg : std::string();
}

}  // namespace

void generateIcons(AssetWriter& out) {
    // Laid out as the icon theme is, so that the install copies the folder as it stands.
    for (int size : kIconSizes) {
        const std::string folder = std::to_string(size) + "x" + std::to_string(size);
        (void)out.picture("icons/hicolor/" + folder + "/apps/zentavo.png", emblemPicture(size));
    }
    const std::string svg = emblemSvg();
    if (svg.empty()) {
        out.fail("the scalable icon could not be drawn");
        return;
    }
    (void)out.textFile("icons/hicolor/scalable/apps/zentavo.svg", svg);
}

}  // namespace assetgen
