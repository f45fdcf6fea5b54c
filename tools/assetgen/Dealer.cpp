#include <array>
#include <cmath>

#include "Draw.h"
#include "Face.h"
#include "Groups.h"

namespace assetgen {

namespace {

struct Pose {
    double hx, hy;  // the dealing hand
    double ex, ey;  // its elbow
    double cardAngle;
    bool holdsCard;
    bool thrown;  // the card has just left the hand
};

// Frames 00-06 reach over to the deck, take the top card and draw it back; 07-09 flick it out
// toward the players and follow through.
const std::array<Pose, 10> kPoses = {{
    {26, 116, 14, 100, 0.0, false, false},
    {36, 110, 16, 98, 0.0, false, false},
    {48, 104, 20, 96, 0.0, false, false},
    {58, 100, 26, 96, 0.1, true, false},
    {52, 96, 22, 94, 0.0, true, false},
    {44, 92, 18, 92, -0.2, true, false},
    {38, 90, 14, 92, -0.4, true, false},
    {30, 100, 12, 96, -0.8, true, false},
    {20, 112, 10, 100, -1.2, true, false},
    {14, 118, 8, 104, 0.0, false, true},
}};

void arm(cairo_t* cr, double sx, double sy, double ex, double ey, double hx, double hy,
         const FaceLook& look) {
    cairo_new_path(cr);
    cairo_move_to(cr, sx, sy);
    cairo_line_to(cr, ex, ey);
    cairo_line_to(cr, hx, hy);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // White shirt sleeves stand out against her black waistcoat.
    cairo_set_line_width(cr, 11);
    draw::setColor(cr, hex(0x5a5a66));
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 8.5);
    draw::setColor(cr, hex(0xe4e4ec));
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 2.5);
    draw::setColor(cr, hex(0xffffff, 0.9));
    cairo_stroke(cr);
    // Black cuff and the hand.
    draw::circle(cr, hx, hy, 5.5);
    draw::setColor(cr, hex(0x1a1a22));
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
    // Her waist fades into the table's shadow.
    draw::roundedRect(cr, 22, 90, 63, 30, 10);
    draw::verticalGradient(cr, 90, 120, hex(0x1e1e28), hex(0x1e1e28, 0));
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, 53, 120);
    cairo_scale(cr, 50, 7);
    draw::circle(cr, 0, 0, 1);
    cairo_restore(cr);
    draw::radialGradient(cr, 53, 120, 50, {0, 0, 0, 0.35}, {0, 0, 0, 0});
    cairo_fill(cr);
    // The deck in her left hand.
    arm(cr, 80, 76, 90, 100, 70, 106, look);
    for (int i = 0; i < 5; ++i) card(cr, 68 - i * 0.3, 101 - i * 0.9, 0.15);
    if (pose.thrown) {
        // Speed lines behind the card that has just flown out.
        for (int i = 0; i < 3; ++i) {
            cairo_move_to(cr, 24 - i * 3, 108 + i * 4);
            cairo_line_to(cr, 6 - i * 3, 122 + i * 2);
        }
        draw::setColor(cr, {1, 1, 1, 0.7});
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
    arm(cr, 26, 76, pose.ex, pose.ey, pose.hx, pose.hy, look);
    if (pose.holdsCard) card(cr, pose.hx + 1, pose.hy - 7, pose.cardAngle);
    return c;
}

}  // namespace

void generateDealer(AssetWriter& out) {
    for (std::size_t i = 0; i < kPoses.size(); ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "ingame/Dealer%02zu.webp", i);
        (void)out.picture(name, frame(kPoses[i]));
    }
}

}  // namespace assetgen
