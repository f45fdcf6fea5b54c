#include <cmath>
#include <string>

#include "Draw.h"
#include "Groups.h"
#include "Suits.h"

namespace assetgen {

namespace {

constexpr int kMachineW = 250;
constexpr int kMachineH = 96;

// The little slot machine in the top bar: a gold cabinet with three reel windows of 62 x 52.
Canvas machine() {
    Canvas c(kMachineW, kMachineH);
    cairo_t* cr = c.cr();
    draw::roundedRect(cr, 2, 2, kMachineW - 4, kMachineH - 4, 16);
    draw::verticalGradient(cr, 2, kMachineH - 2, hex(0xb0141e), hex(0x4a0610));
    cairo_fill(cr);
    draw::goldRim(cr, 2, 2, kMachineW - 4, kMachineH - 4, 16, 4);
    for (int r = 0; r < 3; ++r) {
        const double x = 22 + r * 70;
        draw::roundedRect(cr, x - 3, 28 - 3, 68, 58, 6);
        draw::setColor(cr, hex(0xe8c060));
        cairo_fill(cr);
        draw::roundedRect(cr, x, 28, 62, 52, 4);
        draw::setColor(cr, hex(0xfaf6ee));
        cairo_fill(cr);
    }
    return c;
}

// Light frames over the cabinet: a ring of bulbs, alternate ones lit in each frame.
Canvas lightFrame(int phase) {
    Canvas c(kMachineW, kMachineH);
    for (int i = 0; i < 30; ++i) {
        double x = 0;
        double y = 0;
        if (i < 12) {
            x = 14 + i * 20;
            y = 9;
        } else if (i < 15) {
            x = kMachineW - 9;
            y = 24 + (i - 12) * 24;
        } else if (i < 27) {
            x = kMachineW - 14 - (i - 15) * 20;
            y = kMachineH - 9;
        } else {
            x = 9;
            y = 72 - (i - 27) * 24;
        }
        draw::bulb(c.cr(), x, y, 3.2, hex(0xffe070), (i + phase) % 2 == 0);
    }
    return c;
}

Canvas symbol(int s) {
    Canvas c(62, 52);
    cairo_t* cr = c.cr();
    const double cx = 31;
    const double cy = 26;
    switch (s) {
        case 0: {  // cherries
            cairo_move_to(cr, 22, 34);
            cairo_curve_to(cr, 24, 20, 30, 12, 40, 8);
            cairo_move_to(cr, 40, 34);
            cairo_curve_to(cr, 40, 22, 40, 14, 40, 8);
            draw::setColor(cr, hex(0x2a7a20));
            cairo_set_line_width(cr, 2.5);
            cairo_stroke(cr);
            for (int i = 0; i < 2; ++i) {
                const double x = i == 0 ? 21 : 40;
                draw::circle(cr, x, 37, 10);
                draw::radialGradient(cr, x - 3, 34, 12, hex(0xff6a6a), hex(0xa00010));
                cairo_fill(cr);
                draw::circle(cr, x - 3.5, 33.5, 2.5);
                draw::setColor(cr, {1, 1, 1, 0.7});
                cairo_fill(cr);
            }
            break;
        }
        case 1: {  // lemon-yellow bell
            cairo_new_path(cr);
            cairo_move_to(cr, cx, 6);
            cairo_curve_to(cr, cx + 14, 6, cx + 14, 30, cx + 20, 40);
            cairo_line_to(cr, cx - 20, 40);
            cairo_curve_to(cr, cx - 14, 30, cx - 14, 6, cx, 6);
            cairo_close_path(cr);
            draw::verticalGradient(cr, 6, 40, hex(0xfff08a), hex(0xd09010));
            cairo_fill_preserve(cr);
            draw::setColor(cr, hex(0x7a4a00));
            cairo_set_line_width(cr, 1.5);
            cairo_stroke(cr);
            draw::circle(cr, cx, 44, 5);
            draw::setColor(cr, hex(0xc08010));
            cairo_fill(cr);
            break;
        }
        case 2: {  // BAR
            draw::roundedRect(cr, 6, 14, 50, 24, 5);
            draw::verticalGradient(cr, 14, 38, hex(0x3a3a3a), hex(0x0a0a0a));
            cairo_fill_preserve(cr);
            draw::setColor(cr, hex(0xe8c060));
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
            draw::TextStyle t;
            t.size = 20;
            t.goldFill = true;
            draw::text(cr, "BAR", cx, cy, t, 46);
            break;
        }
        case 3: {  // a diamond gem
            cairo_new_path(cr);
            cairo_move_to(cr, cx - 20, 18);
            cairo_line_to(cr, cx - 11, 8);
            cairo_line_to(cr, cx + 11, 8);
            cairo_line_to(cr, cx + 20, 18);
            cairo_line_to(cr, cx, 46);
            cairo_close_path(cr);
            draw::verticalGradient(cr, 8, 46, hex(0xb0f0ff), hex(0x1a78d0));
            cairo_fill_preserve(cr);
            draw::setColor(cr, hex(0x0a3a7a));
            cairo_set_line_width(cr, 1.4);
            cairo_stroke(cr);
            cairo_move_to(cr, cx - 20, 18);
            cairo_line_to(cr, cx + 20, 18);
            cairo_move_to(cr, cx - 8, 18);
            cairo_line_to(cr, cx, 46);
            cairo_line_to(cr, cx + 8, 18);
            draw::setColor(cr, {1, 1, 1, 0.6});
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
            break;
        }
        default: {  // the lucky seven: the top prize
            draw::TextStyle t;
            t.family = "Liberation Serif";
            t.size = 50;
            t.color = hex(0xe0141e);
            t.outlineWidth = 2.5;
            t.outline = hex(0xffd040);
            t.shadowOffset = 2;
            draw::text(cr, "7", cx, cy + 1, t);
            break;
        }
    }
    return c;
}

Canvas reelShadow() {
    Canvas c(62, 52);
    cairo_t* cr = c.cr();
    cairo_rectangle(cr, 0, 0, 62, 16);
    draw::verticalGradient(cr, 0, 16, {0, 0, 0, 0.6}, {0, 0, 0, 0});
    cairo_fill(cr);
    cairo_rectangle(cr, 0, 36, 62, 16);
    draw::verticalGradient(cr, 36, 52, {0, 0, 0, 0}, {0, 0, 0, 0.6});
    cairo_fill(cr);
    return c;
}

Canvas lamp(bool lit) {
    Canvas c(28, 28);
    draw::bulb(c.cr(), 14, 14, 6, hex(0x5aff6a), lit);
    return c;
}

// The lever: its knob at the top (frame 0), half pulled (1) and pulled down (2).
Canvas lever(int frame) {
    Canvas c(32, 90);
    cairo_t* cr = c.cr();
    cairo_rectangle(cr, 6, 62, 20, 26);
    draw::verticalGradient(cr, 62, 88, hex(0xe8c060), hex(0x7a4a08));
    cairo_fill(cr);
    const double knobY = frame == 0 ? 12 : frame == 1 ? 40 : 70;
    cairo_move_to(cr, 16, 70);
    cairo_line_to(cr, 16, knobY);
    cairo_set_line_width(cr, 5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    draw::setColor(cr, hex(0xd0d0d8));
    cairo_stroke(cr);
    draw::circle(cr, 16, knobY, 10);
    draw::radialGradient(cr, 12, knobY - 4, 14, hex(0xff8a8a), hex(0xa00010));
    cairo_fill(cr);
    return c;
}

Canvas bonusSign(const Caption& label, bool bright) {
    Canvas c(110, 34);
    cairo_t* cr = c.cr();
    draw::roundedRect(cr, 2, 2, 106, 30, 15);
    draw::verticalGradient(cr, 2, 32, bright ? hex(0xfff08a) : hex(0xb08020),
                           bright ? hex(0xe08a10) : hex(0x5a3a08));
    cairo_fill(cr);
    draw::TextStyle t;
    t.size = 22;
    t.color = bright ? hex(0x7a0a00) : hex(0xffe9a0);
    draw::caption(cr, label, {8, 4, 94, 26}, t);
    return c;
}

Canvas bigChip(const Caption& label) {
    Canvas c(60, 60);
    draw::chipIcon(c.cr(), 30, 29, 27, hex(0xe6b43a), hex(0x7a1010));
    draw::TextStyle t;
    t.size = 15;
    t.color = hex(0x6a1010);
    // Across the chip's face; English keeps to the inner disc as it always did.
    draw::caption(c.cr(), label, {4, 19, 52, 20}, t, 34);
    return c;
}

}  // namespace

void generateMiniGame(AssetWriter& out) {
    (void)out.picture("ingame/minigame/MiniGame.webp", machine());
    (void)out.picture("ingame/minigame/MiniGame00.webp", lightFrame(0));
    (void)out.picture("ingame/minigame/MiniGame01.webp", lightFrame(1));
    for (int s = 0; s < 5; ++s) {
        (void)out.picture("ingame/minigame/MiniGameObject0" + std::to_string(s) + ".webp", symbol(s));
    }
    (void)out.picture("ingame/minigame/MiniGameShadow.webp", reelShadow());
    (void)out.picture("ingame/minigame/MiniGameSpot00.webp", lamp(false));
    (void)out.picture("ingame/minigame/MiniGameSpot01.webp", lamp(true));
    for (int f = 0; f < 3; ++f) {
        (void)out.picture("ingame/minigame/MiniGameStick0" + std::to_string(f) + ".webp", lever(f));
    }
    (void)out.picture("ingame/minigame/Bonus00.webp", bonusSign(out.caption("minigame.bonus"), true));
    (void)out.picture("ingame/minigame/Bonus01.webp", bonusSign(out.caption("minigame.bonus"), false));
    (void)out.picture("ingame/minigame/Chip.webp", bigChip(out.caption("minigame.win")));
}

}  // namespace assetgen
