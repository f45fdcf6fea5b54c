#include <array>
#include <cmath>

#include "Draw.h"
#include "Face.h"
#include "Groups.h"

namespace assetgen {

namespace {

struct Pose {
    double hx, hy;  // the dealing hand
    double cardAngle;
    bool holdsCard;
};

// Frames 00-06 reach for the deck and draw a card; 07-09 flick it out toward the table.
const std::array<Pose, 10> kPoses = {{
    {30, 112, 0.3, false},
    {36, 110, 0.2, false},
    {42, 107, 0.1, false},
    {48, 104, 0.0, false},
    {54, 102, -0.1, true},
    {52, 103, -0.2, true},
    {48, 105, -0.3, true},
    {40, 110, -0.5, true},
    {30, 117, -0.8, true},
    {22, 121, -1.0, false},
}};

void arm(cairo_t* cr, double sx, double sy, double ex, double ey, double hx, double hy,
         const FaceLook& look) {
    cairo_new_path(cr);
    cairo_move_to(cr, sx, sy);
    cairo_curve_to(cr, ex, ey, ex, ey, hx, hy);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 13);
    draw::setColor(cr, hex(0x1a1a22));
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 10);
    draw::setColor(cr, hex(0x2a2a36));
    cairo_stroke(cr);
    // White cuff and the hand.
    draw::circle(cr, hx, hy, 5.5);
    draw::setColor(cr, hex(0xf4f4f0));
    cairo_fill(cr);
    draw::circle(cr, hx, hy + 1, 5);
    draw::setColor(cr, look.skin);
    cairo_fill_preserve(cr);
    draw::setColor(cr, look.skin.darker(0.3));
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
}

void card(cairo_t* cr, double x, double y, double angle) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    draw::roundedRect(cr, -6, -8.5, 12, 17, 2);
    draw::setColor(cr, hex(0xf6f1e4));
    cairo_fill(cr);
    draw::roundedRect(cr, -4.8, -7.3, 9.6, 14.6, 1.2);
    draw::setColor(cr, hex(0x8a1424));
    cairo_fill(cr);
    cairo_restore(cr);
}

Canvas frame(const Pose& pose) {
    Canvas c(107, 127);
    cairo_t* cr = c.cr();
    FaceLook look;
    look.female = true;
    look.skin = hex(0xf0c4a0);
    look.hair = hex(0x2a160c);
    look.hairStyle = 5;
    look.eyes = hex(0x3a5a2a);
    look.outfit = 4;
    look.clothes = hex(0x1e1e28);
    look.earrings = true;
    look.smile = 0.8;
    // Soft back light so the dealer stands out from the room.
    draw::radialGradient(cr, 53, 50, 60, {1, 0.9, 0.6, 0.22}, {1, 0.9, 0.6, 0});
    cairo_rectangle(cr, 0, 0, 107, 127);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, 6, 0);
    cairo_scale(cr, 0.95, 0.95);
    drawBust(cr, look, false);
    cairo_restore(cr);
    // The waist and the table edge in front of her.
    cairo_rectangle(cr, 12, 95, 83, 20);
    draw::verticalGradient(cr, 95, 115, hex(0x1e1e28), hex(0x121218));
    cairo_fill(cr);
    draw::roundedRect(cr, 0, 112, 107, 15, 4);
    draw::verticalGradient(cr, 112, 127, hex(0x7a4420), hex(0x3a1c08));
    cairo_fill(cr);
    cairo_rectangle(cr, 0, 113, 107, 1.5);
    draw::setColor(cr, hex(0xe8c060, 0.8));
    cairo_fill(cr);
    // The deck in her left hand.
    for (int i = 0; i < 4; ++i) card(cr, 66 - i * 0.4, 104 - i * 0.8, 0.15);
    arm(cr, 78, 78, 86, 102, 68, 108, look);
    if (pose.holdsCard) card(cr, pose.hx - 3, pose.hy - 6, pose.cardAngle);
    arm(cr, 24, 78, 14, 102, pose.hx, pose.hy, look);
    return c;
}

}  // namespace

void generateDealer(AssetWriter& out) {
    for (std::size_t i = 0; i < kPoses.size(); ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "ingame/Dealer%02zu.webp", i);
        (void)out.picture(name, frame(kPoses[i]));
    }
}

}  // namespace assetgen
