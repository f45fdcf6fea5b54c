#include <array>
#include <cmath>
#include <string>

#include "Draw.h"
#include "Groups.h"
#include "SpriteSheet.h"

namespace assetgen {

namespace {

struct ChipLook {
    const char* value;
    std::uint32_t body;
    std::uint32_t spots;
    int pattern;  // 0 square spots, 1 thin stripes, 2 double dashes
};

// Smallest first, as the chip suffixes count: Chip00 is 1, Chip22 is 100B.
const std::array<ChipLook, 23> kChips = {{
    {"1", 0xf2f2ee, 0x2a6bd1, 0},   {"5", 0xd3202a, 0xffffff, 0},    {"10", 0x1d58c4, 0xffffff, 0},
    {"50", 0xf08a18, 0xffffff, 1},  {"100", 0x1c1c1c, 0xf2f2f2, 0},  {"500", 0x7b2bbf, 0xffe27a, 0},
    {"1K", 0xf5cf2a, 0x9a2a10, 2},  {"5K", 0xf06aa8, 0xffffff, 1},   {"10K", 0x56c7f0, 0x143c80, 0},
    {"50K", 0x1f9a42, 0xffe27a, 2}, {"100K", 0x7a4a22, 0xf5d38a, 0}, {"500K", 0x119c95, 0xffffff, 1},
    {"1M", 0xe6b43a, 0x6a1010, 2},  {"5M", 0x14245e, 0xe9c15a, 0},   {"10M", 0x8c1530, 0xf2d070, 1},
    {"50M", 0x8fd12a, 0x21460a, 2}, {"100M", 0xb9c0c8, 0x20304a, 0}, {"500M", 0xe0263f, 0x1c1c1c, 2},
    {"1B", 0x2fd8c8, 0x5a1a8a, 1},  {"5B", 0xc41fa8, 0xfff0a0, 0},   {"10B", 0x9a7a2a, 0xffffff, 2},
    {"50B", 0x3a0f5e, 0xffc83a, 1}, {"100B", 0x101010, 0xffc83a, 2},
}};

// One chip, 24 x 25, seen from a little above: a 24 x 20 face over a 5-unit edge, so that chips
// stacked 5 units apart show their edges like a real stack.
Canvas chip(const ChipLook& look) {
    Canvas c(24, 25);
    cairo_t* cr = c.cr();
    const Rgba body = hex(look.body);
    const Rgba spots = hex(look.spots);
    const double cx = 12;
    const double rx = 11.6;
    const double ry = 9.6;
    const double faceY = 10;
    const double edge = 4.6;

    // The edge band: the lower half ellipse extruded down.
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, cx, faceY);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, 0, draw::kPi);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, cx, faceY + edge);
    cairo_scale(cr, rx, ry);
    cairo_arc_negative(cr, 0, 0, 1, draw::kPi, 0);
    cairo_restore(cr);
    cairo_close_path(cr);
    draw::setColor(cr, body.darker(0.35));
    cairo_fill(cr);
    // Edge spots continue the face pattern down the side.
    for (int i = 0; i < 5; ++i) {
        const double a = draw::kPi * (0.1 + 0.2 * i);
        const double x = cx + rx * std::cos(a);
        const double y = faceY + ry * std::sin(a);
        draw::setColor(cr, spots.darker(0.15));
        cairo_rectangle(cr, x - 1.3, y + 0.4, 2.6, edge - 0.4);
        cairo_fill(cr);
    }

    // The face.
    cairo_save(cr);
    cairo_translate(cr, cx, faceY);
    cairo_scale(cr, rx, ry);
    draw::circle(cr, 0, 0, 1);
    cairo_restore(cr);
    draw::verticalGradient(cr, 0, faceY + ry, body.lighter(0.18), body.darker(0.08));
    cairo_fill(cr);

    // Rim pattern on the face.
    cairo_save(cr);
    cairo_translate(cr, cx, faceY);
    cairo_scale(cr, 1.0, ry / rx);
    const int marks = look.pattern == 1 ? 12 : 8;
    for (int i = 0; i < marks; ++i) {
        const double a = 2 * draw::kPi * i / marks + draw::kPi / marks;
        cairo_new_path(cr);
        if (look.pattern == 0) {
            cairo_arc(cr, 0, 0, rx - 1.9, a - 0.2, a + 0.2);
            cairo_set_line_width(cr, 3.2);
        } else if (look.pattern == 1) {
            cairo_arc(cr, 0, 0, rx - 1.7, a - 0.07, a + 0.07);
            cairo_set_line_width(cr, 3.0);
        } else {
            cairo_arc(cr, 0, 0, rx - 1.2, a - 0.25, a + 0.25);
            cairo_set_line_width(cr, 1.2);
            draw::setColor(cr, spots);
            cairo_stroke(cr);
            cairo_arc(cr, 0, 0, rx - 3.2, a - 0.18, a + 0.18);
            cairo_set_line_width(cr, 1.2);
        }
        draw::setColor(cr, spots);
        cairo_stroke(cr);
    }
    // The inlay that carries the value.
    draw::circle(cr, 0, 0, rx - 4.2);
    draw::setColor(cr, body.lighter(0.8));
    cairo_fill_preserve(cr);
    draw::setColor(cr, spots.withAlpha(0.9));
    cairo_set_line_width(cr, 0.7);
    cairo_stroke(cr);
    cairo_restore(cr);

    draw::TextStyle t;
    t.family = "Liberation Sans Narrow";
    t.size = std::string(look.value).size() >= 4 ? 6.4 : 7.4;
    // Dark ink on the pale inlay reads even at 7 pixels.
    t.color = body.darker(0.72);
    const double light = body.r * 0.3 + body.g * 0.59 + body.b * 0.11;
    if (light > 0.7) t.color = hex(look.spots).darker(0.3);
    draw::text(cr, look.value, cx, faceY + 0.2, t, 13);

    // Outline so the chip separates from the felt.
    cairo_save(cr);
    cairo_translate(cr, cx, faceY);
    cairo_scale(cr, rx, ry);
    draw::circle(cr, 0, 0, 1);
    cairo_restore(cr);
    draw::setColor(cr, {0, 0, 0, 0.35});
    cairo_set_line_width(cr, 0.6);
    cairo_stroke(cr);
    return c;
}

}  // namespace

void generateChips(AssetWriter& out) {
    SpriteSheet sheet("gfx/newchip.plist", 256);
    for (std::size_t i = 0; i < kChips.size(); ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "Chip%02zu.webp", i);
        sheet.add(name, chip(kChips[i]));
    }
    (void)sheet.write(out);
}

}  // namespace assetgen
