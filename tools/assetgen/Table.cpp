#include <cmath>
#include <string>

#include "Draw.h"
#include "Groups.h"
#include "Rng.h"

namespace assetgen {

using draw::kPi;

namespace {

// The shared background: a dark room with gold trim and, in the middle, the felt table with its
// wooden rail, lit from above. The seats' places ring the oval.
Canvas background(const Caption& felt) {
    Canvas c(720, 1280);
    cairo_t* cr = c.cr();
    draw::verticalGradient(cr, 0, 1280, hex(0x1b1026), hex(0x07040b));
    cairo_paint(cr);
    // A damask of faint diamonds on the wall.
    draw::setColor(cr, hex(0xd9b15a, 0.05));
    cairo_set_line_width(cr, 1.5);
    for (int y = -40; y < 1320; y += 80) {
        for (int x = -40; x < 760; x += 80) {
            const double ox = ((y / 80) % 2 == 0) ? 0 : 40;
            cairo_move_to(cr, x + ox, y - 30);
            cairo_line_to(cr, x + ox + 22, y);
            cairo_line_to(cr, x + ox, y + 30);
            cairo_line_to(cr, x + ox - 22, y);
            cairo_close_path(cr);
        }
    }
    cairo_stroke(cr);

    // A cushioned table: a superellipse (|x/a|^4 + |y/b|^4 = 1) is square enough that the corner
    // seats' chips land on the felt, and round enough to read as a poker table.
    const double cx = 360;
    const double cy = 698;
    const double rx = 346;
    const double ry = 462;
    auto cushion = [&](double a, double b) {
        cairo_new_sub_path(cr);
        for (int i = 0; i < 720; ++i) {
            const double t = 2 * kPi * i / 720;
            const double ct = std::cos(t);
            const double st = std::sin(t);
            const double x = cx + a * (ct < 0 ? -1 : 1) * std::sqrt(std::abs(ct));
            const double y = cy + b * (st < 0 ? -1 : 1) * std::sqrt(std::abs(st));
            if (i == 0) {
                cairo_move_to(cr, x, y);
            } else {
                cairo_line_to(cr, x, y);
            }
        }
        cairo_close_path(cr);
    };
    auto oval = [&](double grow) { cushion(rx + grow, ry + grow); };
    // Shadow of the table on the floor.
    oval(30);
    draw::radialGradient(cr, cx, cy + 20, ry + 60, {0, 0, 0, 0.7}, {0, 0, 0, 0});
    cairo_fill(cr);
    // Wooden rail with a polished highlight and a padded leather edge.
    oval(0);
    {
        cairo_pattern_t* p = cairo_pattern_create_linear(0, cy - ry, 0, cy + ry);
        cairo_pattern_add_color_stop_rgb(p, 0.0, 0.55, 0.30, 0.14);
        cairo_pattern_add_color_stop_rgb(p, 0.25, 0.36, 0.18, 0.07);
        cairo_pattern_add_color_stop_rgb(p, 0.5, 0.50, 0.27, 0.12);
        cairo_pattern_add_color_stop_rgb(p, 0.75, 0.32, 0.16, 0.06);
        cairo_pattern_add_color_stop_rgb(p, 1.0, 0.22, 0.10, 0.04);
        cairo_set_source(cr, p);
        cairo_pattern_destroy(p);
    }
    cairo_fill(cr);
    // Wood grain.
    Rng rng(0x7ab1e);
    cairo_set_line_width(cr, 1);
    for (int i = 0; i < 90; ++i) {
        const double g = rng.uniform(-30, -4);
        oval(g);
        draw::setColor(cr, hex(i % 2 == 0 ? 0x2a1406 : 0x7a4622, 0.12));
        cairo_stroke(cr);
    }
    oval(-2);
    draw::setColor(cr, hex(0xf0c070, 0.35));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // Gold inlay between rail and felt.
    oval(-32);
    draw::setColor(cr, hex(0xe8c060));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // The felt.
    oval(-34);
    draw::radialGradient(cr, cx, cy - 80, ry, hex(0x2e9a55), hex(0x0a4a24));
    cairo_fill(cr);
    // Fine felt noise.
    cairo_save(cr);
    oval(-34);
    cairo_clip(cr);
    for (int i = 0; i < 9000; ++i) {
        const double x = rng.uniform(0, 720);
        const double y = rng.uniform(200, 1180);
        draw::setColor(cr, rng.uniform(0, 1) < 0.5 ? Rgba{0, 0, 0, 0.06} : Rgba{1, 1, 1, 0.04});
        cairo_rectangle(cr, x, y, 1.2, 1.2);
        cairo_fill(cr);
    }
    // The betting line and the board's box where the five cards land.
    cushion(rx - 120, ry - 150);
    draw::setColor(cr, hex(0xffe7a0, 0.22));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    draw::roundedRect(cr, 224, 550, 272, 92, 10);
    draw::setColor(cr, hex(0xffe7a0, 0.18));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // The house name printed on the felt.
    draw::TextStyle t;
    t.family = "Liberation Serif";
    t.size = 40;
    t.color = hex(0xffe7a0, 0.16);
    draw::text(cr, "ZENTAVO", cx, 800, t);
    t.size = 18;
    t.bold = false;
    draw::caption(cr, felt, {cx - 200, 822, 400, 28}, t);
    cairo_restore(cr);
    // Soft light pool from the lamp above the table.
    oval(-34);
    draw::radialGradient(cr, cx, cy - 60, ry * 0.9, {1, 1, 0.85, 0.10}, {1, 1, 0.85, 0});
    cairo_fill(cr);
    // Room vignette.
    cairo_rectangle(cr, 0, 0, 720, 1280);
    draw::radialGradient(cr, cx, cy, 900, {0, 0, 0, 0}, {0, 0, 0, 0.55});
    cairo_fill(cr);
    return c;
}

// The bar across the top of lobby and tables: dark glass with gold trim along its lower edge.
Canvas topBar() {
    Canvas c(720, 236);
    cairo_t* cr = c.cr();
    cairo_rectangle(cr, 0, 0, 720, 228);
    draw::verticalGradient(cr, 0, 228, hex(0x0c0812, 0.96), hex(0x2a1d38, 0.96));
    cairo_fill(cr);
    cairo_rectangle(cr, 0, 140, 720, 88);
    draw::verticalGradient(cr, 140, 228, hex(0x3a2850), hex(0x1a1024));
    cairo_fill(cr);
    // Faint art-deco fans along the upper band, rising from its gold line.
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, 720, 138);
    cairo_clip(cr);
    for (int f = 0; f < 6; ++f) {
        const double fx = 60 + f * 120;
        for (int r = 0; r < 9; ++r) {
            const double a = kPi + kPi * (r + 0.5) / 9;
            cairo_move_to(cr, fx, 138);
            cairo_line_to(cr, fx + 70 * std::cos(a), 138 + 70 * std::sin(a));
        }
        for (int k = 1; k <= 2; ++k) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, fx, 138, 30.0 * k + 10, kPi, 2 * kPi);
        }
    }
    draw::setColor(cr, hex(0xe8c060, 0.09));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cairo_restore(cr);
    cairo_rectangle(cr, 0, 138, 720, 2);
    draw::setColor(cr, hex(0xe8c060, 0.5));
    cairo_fill(cr);
    cairo_rectangle(cr, 0, 226, 720, 6);
    draw::verticalGradient(cr, 226, 232, hex(0xffe9a0), hex(0x9a6a1a));
    cairo_fill(cr);
    cairo_rectangle(cr, 0, 232, 720, 4);
    draw::verticalGradient(cr, 232, 236, {0, 0, 0, 0.5}, {0, 0, 0, 0});
    cairo_fill(cr);
    return c;
}

Canvas seatFrame() {
    Canvas c(124, 150);
    cairo_t* cr = c.cr();
    draw::roundedRect(cr, 3, 5, 118, 143, 14);
    draw::setColor(cr, {0, 0, 0, 0.5});
    cairo_fill(cr);
    draw::roundedRect(cr, 2, 2, 120, 144, 14);
    draw::verticalGradient(cr, 2, 146, hex(0x2d2340, 0.95), hex(0x120c1a, 0.95));
    cairo_fill(cr);
    draw::goldRim(cr, 2, 2, 120, 144, 14, 3);
    // Portrait well (the portrait sits at 35, 56) and the two label strips below it.
    draw::roundedRect(cr, 2, 22, 68, 68, 8);
    draw::setColor(cr, hex(0x000000, 0.45));
    cairo_fill(cr);
    draw::roundedRect(cr, 8, 95, 108, 22, 6);
    draw::setColor(cr, hex(0x000000, 0.5));
    cairo_fill(cr);
    draw::roundedRect(cr, 8, 120, 108, 22, 6);
    draw::setColor(cr, hex(0x000000, 0.5));
    cairo_fill(cr);
    draw::chipIcon(cr, 18, 131, 6.5, hex(0xd3202a), hex(0xffffff));
    return c;
}

Canvas turnFrame() {
    Canvas c(136, 162);
    cairo_t* cr = c.cr();
    for (int i = 5; i >= 1; --i) {
        draw::roundedRect(cr, 6 - i, 6 - i, 124 + 2 * i, 150 + 2 * i, 16 + i);
        draw::setColor(cr, hex(0xffd84a, 0.12));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    draw::roundedRect(cr, 6, 6, 124, 150, 15);
    draw::setColor(cr, hex(0xfff0a0));
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
    return c;
}

// The turn gauge follows the portrait well (a rounded square), so it frames the face instead of
// cutting its corners; the engine's radial gauge eats the ring away as the time runs out.
Canvas gauge(bool ring) {
    Canvas c(80, 80);
    cairo_t* cr = c.cr();
    draw::roundedRect(cr, 5, 5, 70, 70, 12);
    if (!ring) {
        draw::setColor(cr, {0, 0, 0, 0.6});
        cairo_set_line_width(cr, 7);
        cairo_stroke(cr);
        return c;
    }
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 80, 80);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.55, 1.0, 0.45);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.1, 0.72, 0.25);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    return c;
}

Canvas marker(const std::string& letter, const Rgba& body, const Rgba& ink) {
    Canvas c(32, 32);
    cairo_t* cr = c.cr();
    draw::circle(cr, 16, 17, 14);
    draw::setColor(cr, {0, 0, 0, 0.5});
    cairo_fill(cr);
    draw::circle(cr, 16, 15.5, 14);
    draw::verticalGradient(cr, 2, 30, body.lighter(0.3), body.darker(0.2));
    cairo_fill_preserve(cr);
    draw::setColor(cr, body.darker(0.5));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    draw::circle(cr, 16, 15.5, 10.5);
    draw::setColor(cr, ink.withAlpha(0.5));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    draw::TextStyle t;
    t.size = 17;
    t.color = ink;
    draw::text(cr, letter, 16, 15.5, t);
    return c;
}

Canvas pill(int w, int h, const Rgba& top, const Rgba& bottom, const std::string& label, double size,
            const Rgba& ink) {
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    draw::roundedRect(cr, 2, 3, w - 4, h - 4, (h - 4) / 2.0);
    draw::setColor(cr, {0, 0, 0, 0.45});
    cairo_fill(cr);
    draw::roundedRect(cr, 2, 1, w - 4, h - 4, (h - 4) / 2.0);
    draw::verticalGradient(cr, 1, h - 3, top, bottom);
    cairo_fill(cr);
    draw::goldRim(cr, 2, 1, w - 4, h - 4, (h - 4) / 2.0, 2);
    if (!label.empty()) {
        draw::TextStyle t;
        t.size = size;
        t.color = ink;
        t.outlineWidth = 1;
        t.outline = {0, 0, 0, 0.6};
        draw::text(cr, label, w / 2.0, h / 2.0 - 1, t, w - 16);
    }
    return c;
}

// The speech bubble for a seat's action: rounded box with its tail on the right.
Canvas actionBubble() {
    Canvas c(128, 46);
    draw::bubble(c.cr(), {2,
                          2,
                          112,
                          38,
                          12,
                          108,
                          14,
                          30,
                          126,
                          22,
                          3,
                          {0, 0, 0, 0.4},
                          hex(0xffffff),
                          hex(0xdedbe6),
                          hex(0x6b4a9a),
                          2});
    return c;
}

// Winner animation: a golden burst around the seat that swells and turns over 11 frames.
Canvas winFrame(const Caption& label, int i) {
    Canvas c(170, 190);
    cairo_t* cr = c.cr();
    const double cx = 85;
    const double cy = 95;
    const double phase = i / 11.0;
    const double pulse = 0.5 + 0.5 * std::sin(phase * 2 * kPi);
    // Rays repeat every eighth of a turn, so turning by one repeat over the 11 frames loops cleanly.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, phase * kPi / 8);
    for (int r = 0; r < 16; ++r) {
        const double len = (r % 2 == 0 ? 95 : 70 + 20 * pulse);
        cairo_save(cr);
        cairo_rotate(cr, r * kPi / 8);
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, -8, -len);
        cairo_line_to(cr, 8, -len);
        cairo_close_path(cr);
        cairo_restore(cr);
    }
    cairo_restore(cr);
    {
        cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 20, cx, cy, 95);
        cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.95, 0.6, 0.35 + 0.6 * pulse);
        cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.8, 0.2, 0);
        cairo_set_source(cr, p);
        cairo_pattern_destroy(p);
    }
    cairo_fill(cr);
    draw::roundedRect(cr, 23 - 4 * pulse, 20 - 4 * pulse, 124 + 8 * pulse, 150 + 8 * pulse, 16);
    draw::setColor(cr, hex(0xffe070, 0.5 + 0.5 * pulse));
    cairo_set_line_width(cr, 3 + 2 * pulse);
    cairo_stroke(cr);
    draw::TextStyle t;
    t.family = "Liberation Serif";
    t.size = 28 + 8 * pulse;
    t.goldFill = true;
    t.outlineWidth = 2;
    t.outline = hex(0x4a2600);
    t.shadowOffset = 2;
    // Along the top of the frame, above the portrait.
    draw::caption(cr, label, {cx - 80, 2, 160, 36}, t);
    return c;
}

// Sparkles that wander around the winner: ten frames of stars born and fading in turn.
Canvas twinkleFrame(int i) {
    Canvas c(170, 190);
    cairo_t* cr = c.cr();
    Rng rng(0x5eed);
    for (int s = 0; s < 14; ++s) {
        const double x = rng.uniform(12, 158);
        const double y = rng.uniform(12, 178);
        const double start = rng.uniform(0, 10);
        double age = std::fmod(i - start + 10.0, 10.0) / 4.0;
        if (age > 1) continue;
        const double size = 6 + 12 * std::sin(age * kPi);
        draw::sparkle(cr, x, y, size, hex(s % 3 == 0 ? 0xfff6c0 : 0xffd860, 0.95));
    }
    return c;
}

Canvas searchTable() {
    Canvas c(420, 260);
    cairo_t* cr = c.cr();
    auto oval = [&](double grow) {
        cairo_save(cr);
        cairo_translate(cr, 210, 130);
        cairo_scale(cr, 200 + grow, 112 + grow);
        draw::circle(cr, 0, 0, 1);
        cairo_restore(cr);
    };
    oval(0);
    draw::verticalGradient(cr, 18, 242, hex(0x8a5226), hex(0x3a1c08));
    cairo_fill(cr);
    oval(-16);
    draw::setColor(cr, hex(0xe8c060));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    oval(-19);
    draw::radialGradient(cr, 210, 110, 200, hex(0x2e9a55), hex(0x0a4a24));
    cairo_fill(cr);
    // Empty seats around the table wait for players.
    for (int s = 0; s < 9; ++s) {
        const double a = kPi / 2 + 2 * kPi * s / 9;
        const double x = 210 + 196 * std::cos(a);
        const double y = 130 + 110 * std::sin(a);
        draw::circle(cr, x, y, 15);
        draw::verticalGradient(cr, y - 15, y + 15, hex(0x6a5a80), hex(0x2a2038));
        cairo_fill_preserve(cr);
        draw::setColor(cr, hex(0xe8c060));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    return c;
}

Canvas magnifier() {
    Canvas c(110, 110);
    cairo_t* cr = c.cr();
    cairo_move_to(cr, 66, 66);
    cairo_line_to(cr, 100, 100);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 14);
    draw::setColor(cr, hex(0x5a3210));
    cairo_stroke(cr);
    draw::circle(cr, 44, 44, 34);
    draw::radialGradient(cr, 34, 32, 40, {0.85, 0.95, 1, 0.55}, {0.5, 0.7, 0.9, 0.25});
    cairo_fill(cr);
    draw::circle(cr, 44, 44, 34);
    draw::setColor(cr, hex(0xe8c060));
    cairo_set_line_width(cr, 7);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_arc(cr, 44, 44, 24, kPi * 1.1, kPi * 1.45);
    draw::setColor(cr, {1, 1, 1, 0.8});
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    return c;
}

Canvas loadDot(bool lit) {
    Canvas c(32, 32);
    draw::bulb(c.cr(), 16, 16, 6.5, hex(0xffd040), lit);
    return c;
}

Canvas pauseButton(bool pressed) {
    Canvas c(84, 70);
    draw::buttonBody(c, draw::purple(), pressed, 16);
    cairo_t* cr = c.cr();
    const double dy = pressed ? 3 : 0;
    for (int i = 0; i < 3; ++i) {
        draw::roundedRect(cr, 24, 20 + dy + i * 11, 36, 6, 3);
        draw::setColor(cr, pressed ? hex(0xdddddd) : hex(0xffffff));
        cairo_fill(cr);
    }
    return c;
}

Canvas pauseWindow() {
    Canvas c(300, 470);
    draw::board(c, 22);
    return c;
}

Canvas countdownFrame() {
    Canvas c(420, 44);
    cairo_t* cr = c.cr();
    draw::roundedRect(cr, 2, 2, 416, 40, 20);
    draw::setColor(cr, hex(0x0a0612, 0.85));
    cairo_fill(cr);
    draw::goldRim(cr, 2, 2, 416, 40, 20, 3);
    return c;
}

Canvas countdownBar() {
    Canvas c(400, 26);
    cairo_t* cr = c.cr();
    draw::roundedRect(cr, 1, 1, 398, 24, 12);
    draw::verticalGradient(cr, 1, 25, hex(0xfff08a), hex(0xe08a10));
    cairo_fill(cr);
    draw::roundedRect(cr, 6, 3, 388, 8, 4);
    draw::setColor(cr, {1, 1, 1, 0.45});
    cairo_fill(cr);
    return c;
}

Canvas sitPlayPanel() {
    Canvas c(500, 170);
    draw::board(c, 24);
    return c;
}

Canvas foldMarker(const Caption& label) {
    Canvas c(110, 40);
    cairo_t* cr = c.cr();
    draw::roundedRect(cr, 2, 2, 106, 36, 8);
    draw::setColor(cr, hex(0x1a1a1a, 0.85));
    cairo_fill_preserve(cr);
    draw::setColor(cr, hex(0x9a9a9a));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    draw::TextStyle t;
    t.size = 22;
    t.color = hex(0xc8c8c8);
    draw::caption(cr, label, {6, 5, 98, 30}, t);
    return c;
}

Canvas madeBadge(const Caption& label) {
    Canvas c(140, 48);
    cairo_t* cr = c.cr();
    draw::roundedRect(cr, 14, 6, 112, 36, 18);
    draw::verticalGradient(cr, 6, 42, hex(0xff6a4a), hex(0xa8101a));
    cairo_fill_preserve(cr);
    draw::goldRim(cr, 14, 6, 112, 36, 18, 3);
    for (int side = 0; side < 2; ++side) {
        const double x = side == 0 ? 16 : 124;
        draw::star(cr, x, 24, 15, 6.5, 5);
        draw::verticalGradient(cr, 9, 39, hex(0xfff2a0), hex(0xd99a10));
        cairo_fill_preserve(cr);
        draw::setColor(cr, hex(0x6a3a00));
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
    draw::TextStyle t;
    t.size = 20;
    t.outlineWidth = 1.5;
    t.outline = hex(0x5a0008);
    // Between the two stars, over their inner points if it must.
    draw::caption(cr, label, {24, 8, 92, 32}, t, 84);
    return c;
}

// The hand log's button on the top bar: a blue body with a little sheet of lines and a spade.
Canvas handLogButton(bool pressed) {
    Canvas c(76, 64);
    draw::buttonBody(c, draw::blue(), pressed, 14);
    cairo_t* cr = c.cr();
    const double dy = pressed ? 3 : 0;
    draw::roundedRect(cr, 22, 13 + dy, 32, 36, 4);
    draw::setColor(cr, pressed ? hex(0xdddddd) : hex(0xffffff));
    cairo_fill(cr);
    for (int i = 0; i < 3; ++i) {
        draw::roundedRect(cr, 27, 21 + dy + i * 8, i == 2 ? 12 : 22, 3.5, 1.5);
        draw::setColor(cr, hex(0x2a3a6a));
        cairo_fill(cr);
    }
    draw::circle(cr, 47, 42 + dy, 4.5);
    draw::setColor(cr, hex(0xd02030));
    cairo_fill(cr);
    return c;
}

// The small table of the hand log's replay: felt in a wooden rim, seen from above.
Canvas handLogTable() {
    Canvas c(460, 280);
    cairo_t* cr = c.cr();
    auto oval = [&](double grow) {
        cairo_save(cr);
        cairo_translate(cr, 230, 140);
        cairo_scale(cr, 224 + grow, 134 + grow);
        draw::circle(cr, 0, 0, 1);
        cairo_restore(cr);
    };
    oval(0);
    draw::verticalGradient(cr, 6, 274, hex(0x8a5226), hex(0x3a1c08));
    cairo_fill(cr);
    oval(-14);
    draw::setColor(cr, hex(0xe8c060));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    oval(-17);
    draw::radialGradient(cr, 230, 120, 220, hex(0x2e9a55), hex(0x0a4a24));
    cairo_fill(cr);
    return c;
}

// A round step button of the replay with its sign: -1 back, +1 forward, 0 play.
Canvas replayButton(int direction, bool pressed) {
    Canvas c(96, 72);
    draw::buttonBody(c, direction == 0 ? draw::green() : draw::purple(), pressed, 18);
    cairo_t* cr = c.cr();
    const double cx = 48;
    const double cy = 34 + (pressed ? 3 : 0);
    draw::setColor(cr, pressed ? hex(0xdddddd) : hex(0xffffff));
    if (direction == 0) {
        cairo_move_to(cr, cx - 10, cy - 15);
        cairo_line_to(cr, cx + 15, cy);
        cairo_line_to(cr, cx - 10, cy + 15);
    } else {
        // A bar and a triangle pointing away from it.
        const double s = direction;
        cairo_rectangle(cr, cx - s * 16 - 3, cy - 14, 6, 28);
        cairo_fill(cr);
        cairo_move_to(cr, cx - s * 10, cy - 14);
        cairo_line_to(cr, cx + s * 14, cy);
        cairo_line_to(cr, cx - s * 10, cy + 14);
    }
    cairo_close_path(cr);
    cairo_fill(cr);
    return c;
}

Canvas handLogClose(bool pressed) {
    Canvas c(64, 64);
    draw::roundButton(c, draw::red(), pressed);
    draw::cross(c.cr(), 32, pressed ? 34 : 31, 11, 5, pressed ? hex(0xdddddd) : hex(0xffffff));
    return c;
}

}  // namespace

void generateTable(AssetWriter& out) {
    (void)out.picture("title/Bg.webp", background(out.caption("table.felt")));
    draw::buttonPair(out, "ingame/ButtonPlay", 210, 84, out.caption("table.play"), draw::green());
    draw::buttonPair(out, "ingame/ButtonRefresh", 210, 84, out.caption("table.refresh"), draw::blue(), 30);
    (void)out.picture("ingame/npc/Fold.webp", foldMarker(out.caption("table.fold")));
    (void)out.picture("ingame/npc/Made02.webp", madeBadge(out.caption("table.winner")));
    for (int i = 0; i <= 10; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "ingame/npc/Win%02d.webp", i);
        (void)out.picture(name, winFrame(out.caption("table.win"), i));
    }
    (void)out.picture("pause/MainMenu.webp",
                      draw::makeButton(260, 84, out.caption("pause.main_menu"), draw::gold(), false, 28));
    (void)out.picture("pause/OtherTable.webp",
                      draw::makeButton(260, 84, out.caption("pause.other_table"), draw::blue(), false, 28));
    (void)out.picture("pause/PauseRules.webp",
                      draw::makeButton(260, 84, out.caption("pause.hand_ranks"), draw::purple(), false, 28));
    (void)out.picture("pause/Continue.webp",
                      draw::makeButton(260, 84, out.caption("pause.continue"), draw::green(), false, 28));
    // The rest carries no words: the default pictures serve every language.
    if (out.localised()) return;

    (void)out.picture("title/Top.webp", topBar());
    (void)out.picture("ingame/Back00.webp", pauseButton(false));
    (void)out.picture("ingame/Back01.webp", pauseButton(true));
    (void)out.picture("ingame/UiStakes.webp", pill(190, 56, hex(0x3a2a52), hex(0x150d20), "", 0, {}));
    (void)out.picture("ingame/SitPlayBg.webp", sitPlayPanel());
    (void)out.picture("ingame/TableBet.webp",
                      pill(170, 38, hex(0x000000, 0.75), hex(0x1a1a1a, 0.75), "", 0, {}));

    (void)out.picture("ingame/npc/Frame.webp", seatFrame());
    (void)out.picture("ingame/npc/Select.webp", turnFrame());
    (void)out.picture("ingame/npc/Gage00.webp", gauge(false));
    (void)out.picture("ingame/npc/Gage01.webp", gauge(true));
    (void)out.picture("ingame/npc/D.webp", marker("D", hex(0xf4f4f4), hex(0x1a1a1a)));
    (void)out.picture("ingame/npc/S.webp", marker("S", hex(0x3a8ee8), hex(0xffffff)));
    (void)out.picture("ingame/npc/B.webp", marker("B", hex(0xe8a020), hex(0x2a1200)));
    (void)out.picture("ingame/npc/BubbleR.webp", actionBubble());
    (void)out.picture("ingame/npc/Made01.webp", pill(164, 40, hex(0x5a2a9a), hex(0x22083e), "", 0, {}));
    for (int i = 0; i <= 9; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "ingame/npc/Twinkle%02d.webp", i);
        (void)out.picture(name, twinkleFrame(i));
    }

    (void)out.picture("search/Table.webp", searchTable());
    (void)out.picture("search/Glass.webp", magnifier());
    (void)out.picture("search/Load00.webp", loadDot(false));
    (void)out.picture("search/Load01.webp", loadDot(true));

    (void)out.picture("pause/Window.webp", pauseWindow());

    (void)out.picture("ingame/countdown/Gage00.webp", countdownFrame());
    (void)out.picture("ingame/countdown/Gage01.webp", countdownBar());

    // The hand log: its top-bar button, the panel with its rows, the replay's table and controls.
    (void)out.picture("ingame/log/Button00.webp", handLogButton(false));
    (void)out.picture("ingame/log/Button01.webp", handLogButton(true));
    {
        Canvas panel(680, 900);
        draw::board(panel, 24);
        (void)out.picture("ingame/log/Panel.webp", panel);
    }
    (void)out.picture("ingame/log/Row.webp", pill(632, 104, hex(0x3a2a52), hex(0x1c1230), "", 0, {}));
    (void)out.picture("ingame/log/Seat.webp",
                      pill(138, 54, hex(0x000000, 0.8), hex(0x1a1a1a, 0.8), "", 0, {}));
    (void)out.picture("ingame/log/Table.webp", handLogTable());
    (void)out.picture("ingame/log/Close00.webp", handLogClose(false));
    (void)out.picture("ingame/log/Close01.webp", handLogClose(true));
    const char* steps[] = {"Prev", "Play", "Next"};
    for (int direction = -1; direction <= 1; ++direction) {
        const std::string stem = std::string("ingame/log/") + steps[direction + 1];
        (void)out.picture(stem + "00.webp", replayButton(direction, false));
        (void)out.picture(stem + "01.webp", replayButton(direction, true));
    }
}

}  // namespace assetgen
