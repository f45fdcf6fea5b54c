/*
 * Draws the pictures of the title scene and the main menu and hands them to the asset writer under
 * fixed file names. Each drawing function makes its own Canvas, paints it from back to front and
 * returns it, so they share no state and later shapes cover earlier ones. Within a picture the
 * Cairo context carries state forward: a fill or stroke uses up the path, while colour and line
 * width stay set for the next shape. generateLobby runs them all: first the pictures that carry
 * words, with captions looked up through the writer, then, unless the set is a localised one, the
 * pictures that are the same in every language.
 */
#include <cmath>
#include <string>

#include "Draw.h"
#include "Groups.h"
#include "Rng.h"
#include "Suits.h"

namespace assetgen {

using draw::kPi;

namespace {

// The title scene: the casino at night under its own sky, with the city behind it. The sky fades
// out at the top and the plaza at the bottom, so the scene sits softly on the shared background.
Canvas building(const Caption& sign) {
    // Everything below is placed in absolute pixels of this 720 x 860 canvas, with x = 360 as the
    // middle axis of the casino. The order of the blocks is the depth order: sky, city, glow,
    // tower, wings, hall, sign, door and plaza.
    constexpr int w = 720;
    constexpr int h = 860;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    // The generator is local and its seed is fixed, so each call places stars, towers and windows
    // alike, whatever language the sign is in. Stars and city share this one sequence: an extra
    // draw in the star loop would rearrange the whole skyline after it.
    Rng rng(0xb111d);
    // Sky.
    cairo_rectangle(cr, 0, 0, w, h);
    {
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
        cairo_pattern_add_color_stop_rgba(p, 0.0, 0.04, 0.03, 0.12, 0.0);
        // Stops are fractions of the height. The sky turns from clear to opaque between y = 0 and
        // about 103 (0.12 x 860), stays opaque to 688 (0.8 x 860), and fades out over the plaza,
        // which starts at 690.
        cairo_pattern_add_color_stop_rgba(p, 0.12, 0.05, 0.04, 0.16, 1.0);
        cairo_pattern_add_color_stop_rgba(p, 0.6, 0.20, 0.08, 0.28, 1.0);
        cairo_pattern_add_color_stop_rgba(p, 0.8, 0.30, 0.12, 0.25, 1.0);
        cairo_pattern_add_color_stop_rgba(p, 1.0, 0.10, 0.05, 0.10, 0.0);
        cairo_set_source(cr, p);
        // The context holds its own reference to the pattern once it is the source, so ours can be
        // dropped before the fill. The other hand-made gradients in this file do the same.
        cairo_pattern_destroy(p);
    }
    cairo_fill(cr);
    // Stars and the moon.
    for (int i = 0; i < 120; ++i) {
        // x and y are drawn in statements of their own. As arguments of one call their order would
        // be up to the compiler, and the picture could then differ between builds.
        const double x = rng.uniform(0, w);
        const double y = rng.uniform(70, 420);
        draw::circle(cr, x, y, rng.uniform(0.5, 1.6));
        draw::setColor(cr, {1, 1, 0.95, rng.uniform(0.3, 0.9)});
        cairo_fill(cr);
    }
    draw::circle(cr, 600, 150, 90);
    // The halo reaches zero alpha exactly at the circle's radius of 90, so no edge shows against
    // the sky.
    draw::radialGradient(cr, 600, 150, 90, hex(0xfff6d8, 0.35), hex(0xfff6d8, 0));
    cairo_fill(cr);
    draw::circle(cr, 600, 150, 34);
    // The gradient's centre lies 10 px up and to the left of the disc's centre, which puts the
    // bright side there and makes the moon look round.
    draw::radialGradient(cr, 590, 140, 40, hex(0xfffbea), hex(0xe8dcb0));
    cairo_fill(cr);
    // The city behind: two rows of towers with scattered lit windows.
    for (int layer = 0; layer < 2; ++layer) {
        // Towers are laid side by side from just outside the left edge until the canvas is
        // crossed; a width of at least 40 keeps the loop moving. Layer 0 is the far row, taller
        // and lighter with dimmer windows, and layer 1 is painted over it.
        double x = -10;
        while (x < w) {
            const double bw = rng.uniform(40, 90);
            const double top = layer == 0 ? rng.uniform(380, 520) : rng.uniform(470, 600);
            cairo_rectangle(cr, x, top, bw - 4, h - 150 - top);
            draw::setColor(cr, layer == 0 ? hex(0x1c1430) : hex(0x120c20));
            cairo_fill(cr);
            // The limits keep windows inside their tower. A window starts before x + bw - 12 and
            // is 5 wide, so it ends before x + bw - 7, while the wall ends at x + bw - 4.
            // Downwards the last one ends before 697, above the tower's foot at 710.
            for (double wy = top + 10; wy < h - 170; wy += 14) {
                for (double wx = x + 6; wx < x + bw - 12; wx += 11) {
                    // Only grid cells that draw a 0 get a window. The skipped cells still use up
                    // one random number each, so changing the grid also changes the towers that
                    // follow.
                    if (rng.below(3) != 0) continue;
                    cairo_rectangle(cr, wx, wy, 5, 7);
                    draw::setColor(cr, hex(rng.below(4) == 0 ? 0xa0c8ff : 0xffd890, layer == 0 ? 0.45 : 0.7));
                    cairo_fill(cr);
                }
            }
            x += bw;
        }
    }
    // Warm glow behind the casino.
    draw::radialGradient(cr, 360, 520, 360, hex(0xffb040, 0.35), hex(0xffb040, 0));
    // The rectangle starts at 160 because the glow, centred at y = 520 with radius 360, has faded
    // to nothing there.
    cairo_rectangle(cr, 0, 160, w, h - 160);
    cairo_fill(cr);

    // The tower with its dome and star.
    cairo_rectangle(cr, 270, 250, 180, 240);
    draw::verticalGradient(cr, 250, 490, hex(0x4a3468), hex(0x24183a));
    cairo_fill(cr);
    for (int i = 0; i < 4; ++i) {
        cairo_rectangle(cr, 288 + i * 40, 270, 24, 200);
        draw::verticalGradient(cr, 270, 470, hex(0xffe9a0, 0.85), hex(0xe0901a, 0.85));
        cairo_fill(cr);
        // The fill used up the path, so the same rectangle is added again for its outline.
        cairo_rectangle(cr, 288 + i * 40, 270, 24, 200);
        draw::setColor(cr, hex(0x6a4a10));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        // The glazing bars are gathered into one path and stroked together, in the colour and line
        // width still set from the window's outline.
        for (int k = 1; k < 5; ++k) {
            cairo_move_to(cr, 288 + i * 40, 270 + k * 40);
            cairo_line_to(cr, 312 + i * 40, 270 + k * 40);
        }
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
    // With y pointing down, the angles from pi to 2 pi run over the top, giving the upper half of
    // a circle from y = 252 up to 160. Closing the path adds the flat base.
    cairo_arc(cr, 360, 252, 92, kPi, 2 * kPi);
    cairo_close_path(cr);
    draw::verticalGradient(cr, 160, 252, hex(0xffe9a0), hex(0xa8741a));
    cairo_fill(cr);
    for (int i = 1; i < 8; ++i) {
        // Seven ribs divide the half circle into eight equal parts. For i = 4 the angle is 1.5 pi,
        // which ends the rib at (360, 160), the top of the dome.
        const double a = kPi + kPi * i / 8.0;
        cairo_move_to(cr, 360, 252);
        cairo_line_to(cr, 360 + 92 * std::cos(a), 252 + 92 * std::sin(a));
    }
    draw::setColor(cr, hex(0x6a4a10, 0.6));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // This ledge is drawn after the tower and the dome to cover the seam between them. It spans
    // 262 to 458 and so overhangs the dome, which spans 268 to 452.
    cairo_rectangle(cr, 262, 246, 196, 10);
    draw::setColor(cr, hex(0xf0c860));
    cairo_fill(cr);
    // The mast runs down to y = 162, just into the dome's top at 160, so no gap shows. The star is
    // centred at 112, over the mast's upper end.
    cairo_rectangle(cr, 357, 118, 6, 44);
    draw::setColor(cr, hex(0xe8c060));
    cairo_fill(cr);
    draw::sparkle(cr, 360, 112, 28, hex(0xfff2b0));
    draw::star(cr, 360, 112, 13, 5.5, 5);
    draw::setColor(cr, hex(0xfff6d0));
    cairo_fill(cr);

    // The main hall with two wings.
    for (int side = -1; side <= 1; side += 2) {
        // The wings cover 40 to 240 and 480 to 680, a mirror pair about x = 360. The hall, drawn
        // later from 200 to 520, overlaps each by 40 px and hides half of its innermost window.
        const double x0 = side < 0 ? 40 : 480;
        cairo_rectangle(cr, x0, 470, 200, 220);
        draw::verticalGradient(cr, 470, 690, hex(0x3a2a4e), hex(0x1a1026));
        cairo_fill(cr);
        cairo_rectangle(cr, x0 - 8, 458, 216, 14);
        draw::verticalGradient(cr, 458, 472, hex(0xf0c860), hex(0x8a5a10));
        cairo_fill(cr);
        for (int k = 0; k < 3; ++k) {
            const double wx = x0 + 22 + k * 60;
            cairo_new_path(cr);
            cairo_move_to(cr, wx, 600);
            cairo_line_to(cr, wx, 520);
            // The arc starts at (wx, 520), where the line up the left side ended, and stops at (wx
            // + 36, 520), so the sides and the round top form one closed outline.
            cairo_arc(cr, wx + 18, 520, 18, kPi, 2 * kPi);
            cairo_line_to(cr, wx + 36, 600);
            cairo_close_path(cr);
            draw::verticalGradient(cr, 500, 600, hex(0xfff0c0), hex(0xe08a1a));
            cairo_fill_preserve(cr);
            draw::setColor(cr, hex(0x6a4a10));
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
        }
    }
    cairo_rectangle(cr, 200, 480, 320, 210);
    draw::verticalGradient(cr, 480, 690, hex(0x4a3460), hex(0x221634));
    cairo_fill(cr);
    // Marquee sign with chasing bulbs.
    draw::roundedRect(cr, 190, 470, 340, 78, 16);
    draw::verticalGradient(cr, 470, 548, hex(0xc8141e), hex(0x5a0610));
    cairo_fill(cr);
    draw::goldRim(cr, 190, 470, 340, 78, 16, 4);
    for (int i = 0; i < 18; ++i) {
        // The rows light opposite bulbs, which gives the chasing look. A lit bulb of radius 3
        // glows out to 6.6 px, so the rows at 477 and 541 leave 483.6 to 534.4 free. The sign's
        // caption box, 484 to 534, just fits between them; moving a row or enlarging the bulbs
        // needs a smaller box.
        draw::bulb(cr, 206 + i * 18.2, 477, 3, hex(0xffe070), i % 2 == 0);
        draw::bulb(cr, 206 + i * 18.2, 541, 3, hex(0xffe070), i % 2 == 1);
    }
    draw::TextStyle t;
    t.family = "Liberation Serif";
    t.size = 48;
    t.goldFill = true;
    t.outlineWidth = 2.5;
    t.outline = hex(0x3a0a00);
    // Between the two rows of bulbs.
    draw::caption(cr, sign, {210, 484, 300, 50}, t);
    // Columns and the lit entrance with its red carpet.
    for (int i = 0; i < 4; ++i) {
        // The extra 20 px for the right-hand pair opens the middle for the door. The columns start
        // at 214, 300, 406 and 492 and are 18 wide, leaving 318 to 406 clear for a door from 318
        // to 402. Without it the third column would start at 386, in front of the door.
        const double x = 214 + i * 86 + (i >= 2 ? 20 : 0);
        cairo_rectangle(cr, x, 560, 18, 130);
        draw::verticalGradient(cr, 560, 690, hex(0xf6ecd0), hex(0x9a8a70));
        cairo_fill(cr);
        cairo_rectangle(cr, x - 4, 556, 26, 8);
        cairo_rectangle(cr, x - 4, 684, 26, 8);
        draw::setColor(cr, hex(0xe8c060));
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, 318, 690);
    cairo_line_to(cr, 318, 610);
    cairo_arc(cr, 360, 610, 42, kPi, 2 * kPi);
    cairo_line_to(cr, 402, 690);
    cairo_close_path(cr);
    draw::verticalGradient(cr, 568, 690, hex(0xfff6d0), hex(0xf0a840));
    cairo_fill(cr);
    for (int s = 0; s < 4; ++s) {
        // The four suits are centred at 327, 349, 371 and 393, evenly about the door's axis at x =
        // 360.
        suitPath(cr, s, 327 + s * 22, 590, 16);
        draw::setColor(cr, s == 1 || s == 2 ? hex(0xd0121b) : hex(0x2a1a10));
        cairo_fill(cr);
    }
    // The plaza: steps, carpet and a glossy floor that fades away.
    for (int k = 0; k < 3; ++k) {
        // Each step down is 20 px wider on both sides and 10 px lower, so the stairs stay centred:
        // 170 to 550, then 150 to 570, then 130 to 590.
        cairo_rectangle(cr, 170 - k * 20, 690 + k * 10, 380 + k * 40, 10);
        draw::setColor(cr, hex(k % 2 == 0 ? 0xd8c8a8 : 0xb0a080));
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, 330, 690);
    cairo_line_to(cr, 390, 690);
    cairo_line_to(cr, 430, 860);
    cairo_line_to(cr, 290, 860);
    cairo_close_path(cr);
    // The carpet ends in the same red with zero alpha, so only its opacity changes along the way.
    // It is painted after the steps in order to run down over them.
    draw::verticalGradient(cr, 690, 860, hex(0xc8141e), hex(0xc8141e, 0));
    cairo_fill(cr);
    draw::radialGradient(cr, 360, 720, 300, hex(0xffd070, 0.35), hex(0xffd070, 0));
    // The glow is a full circle around y = 720, but the rectangle begins at 690 and so lights only
    // the plaza, not the front of the hall.
    cairo_rectangle(cr, 0, 690, w, 170);
    cairo_fill(cr);
    // Lamp posts on the plaza.
    for (int side = -1; side <= 1; side += 2) {
        const double x = 360 + side * 250;
        cairo_rectangle(cr, x - 3, 640, 6, 120);
        draw::setColor(cr, hex(0x2a1a10));
        cairo_fill(cr);
        // With a radius of 10 the lit lamp glows out to 22 px, which at x = 110 and 610 stays well
        // inside the canvas.
        draw::bulb(cr, x, 636, 10, hex(0xffe090), true);
    }
    return c;
}

// Scatters 40 sparkles over a clear canvas, every fourth one bluish. The fixed seed keeps the
// picture the same on every run; position and size come from one sequence, so the order of the
// draws matters.
Canvas twinkles() {
    Canvas c(640, 400);
    Rng rng(0x7111c1e);
    for (int i = 0; i < 40; ++i) {
        const double x = rng.uniform(10, 630);
        const double y = rng.uniform(10, 390);
        draw::sparkle(c.cr(), x, y, rng.uniform(4, 14), hex(i % 4 == 0 ? 0xa0d8ff : 0xfff2c0, 0.95));
    }
    return c;
}

// The game's title; subtitle empty leaves out its ribbon, for the languages whose own overlay takes
// its place.
Canvas title(const Caption& subtitle) {
    Canvas c(640, 240);
    cairo_t* cr = c.cr();
    // Fanned cards behind the word.
    for (int i = 0; i < 4; ++i) {
        cairo_save(cr);
        // The transforms apply to the card in reverse order: it is first moved so that its top
        // centre lies 150 px above the origin, then turned, then carried to (320, 150). All four
        // cards thus fan around that one point, at -0.42, -0.14, 0.14 and 0.42 radians. The save
        // and restore around each card keep the turns from adding up.
        cairo_translate(cr, 320, 150);
        cairo_rotate(cr, (i - 1.5) * 0.28);
        cairo_translate(cr, -30, -150);
        draw::roundedRect(cr, 0, 0, 60, 84, 6);
        draw::setColor(cr, hex(0xfffaf0));
        cairo_fill_preserve(cr);
        draw::setColor(cr, hex(0x8a7a5a));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        suitPath(cr, i, 30, 42, 36);
        draw::setColor(cr, suitColor(i));
        cairo_fill(cr);
        cairo_restore(cr);
    }
    draw::TextStyle t;
    t.family = "Liberation Serif";
    t.size = 112;
    t.goldFill = true;
    t.outlineWidth = 6;
    t.outline = hex(0x2a1000);
    t.shadowOffset = 6;
    // The name is the same in every language and is simply shrunk to at most 620 px. The subtitle
    // varies by language and goes through draw::caption instead, which records whether it fitted.
    draw::text(cr, "ZENTAVO", 320, 128, t, 620);
    if (subtitle.text.empty()) return c;
    draw::roundedRect(cr, 120, 190, 400, 40, 20);
    draw::verticalGradient(cr, 190, 230, hex(0xc0141e), hex(0x6a0610));
    cairo_fill(cr);
    draw::goldRim(cr, 120, 190, 400, 40, 20, 3);
    draw::TextStyle s;
    s.size = 24;
    s.color = hex(0xfff4d0);
    s.outlineWidth = 1;
    s.outline = hex(0x3a0000);
    // The box keeps 3 px clear of the ribbon's top and bottom, the width of its gold rim.
    draw::caption(cr, subtitle, {130, 193, 380, 34}, s);
    return c;
}

// Draws one line of gold lettering on a dark pill, shrunk to 390 px if needed. The caller names
// the font family because it has to contain the script of s; characters without a glyph are
// counted by draw::missingGlyphs.
Canvas localTitle(const std::string& s, const std::string& family) {
    Canvas c(420, 70);
    cairo_t* cr = c.cr();
    draw::roundedRect(cr, 4, 6, 412, 58, 29);
    draw::verticalGradient(cr, 6, 64, hex(0x1a0a2a, 0.9), hex(0x3a1a5a, 0.9));
    cairo_fill(cr);
    draw::goldRim(cr, 4, 6, 412, 58, 29, 3);
    draw::TextStyle t;
    t.family = family;
    t.size = 34;
    t.goldFill = true;
    t.outlineWidth = 2;
    t.outline = hex(0x2a1000);
    draw::text(cr, s, 210, 35, t, 390);
    return c;
}

// A light beam rising from a point at the bottom, soft at its edges.
Canvas beam(int i) {
    Canvas c(160, 720);
    cairo_t* cr = c.cr();
    static const std::uint32_t colours[6] = {0xfff2c0, 0xffd870, 0xa0d0ff, 0xffa0d0, 0xfff2c0, 0xc0a0ff};
    // i must be 0 to 5, as it is used as an index without a check. The caller passes the file's
    // number less one.
    const Rgba col = hex(colours[i]);
    cairo_new_path(cr);
    cairo_move_to(cr, 80 - 6, 720);
    cairo_line_to(cr, 80 + 6, 720);
    cairo_line_to(cr, 160, 0);
    cairo_line_to(cr, 0, 0);
    cairo_close_path(cr);
    // The gradient runs upwards, from y = 720 to y = 0, so stop 0 is the strong end at the source
    // of the light and stop 1 the clear end at the top.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 720, 0, 0);
    cairo_pattern_add_color_stop_rgba(p, 0, col.r, col.g, col.b, 0.7);
    cairo_pattern_add_color_stop_rgba(p, 1, col.r, col.g, col.b, 0);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
    cairo_fill(cr);
    // Brighter core.
    cairo_new_path(cr);
    // The core is a narrower wedge, 4 px wide at the bottom and 60 at the top, against 12 and 160
    // for the beam. White laid over the colour makes the middle look hottest.
    cairo_move_to(cr, 78, 720);
    cairo_line_to(cr, 82, 720);
    cairo_line_to(cr, 110, 0);
    cairo_line_to(cr, 50, 0);
    cairo_close_path(cr);
    p = cairo_pattern_create_linear(0, 720, 0, 0);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.55);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
    cairo_fill(cr);
    return c;
}

// Fire sparkle: a firework burst that opens, spreads and fades over 12 frames.
Canvas fire(int frame) {
    Canvas c(100, 100);
    cairo_t* cr = c.cr();
    // The last frame keeps a faint glow so the loop never shows an empty picture.
    const double t = (frame - 1) / 12.0;
    // The square root makes the burst open fast and then slow down. Frame 1 has t = 0, radius 8
    // and alpha 1; frame 12 has t of about 0.92, radius about 44 and alpha about 0.16.
    const double r = 8 + 38 * std::sqrt(t);
    const double alpha = 1.0 - t * t;
    for (int i = 0; i < 12; ++i) {
        const double a = 2 * kPi * i / 12 + 0.2;
        const double x = 50 + r * std::cos(a);
        // The tips sink as t grows, by about 5 px in frame 12, as if the sparks were falling. The
        // inner ends of the trails, at 0.55 of the radius, do not sink, so the trails bend
        // downwards a little.
        const double y = 50 + r * std::sin(a) + 6 * t * t;
        cairo_move_to(cr, 50 + r * 0.55 * std::cos(a), 50 + r * 0.55 * std::sin(a));
        cairo_line_to(cr, x, y);
        draw::setColor(cr, hex(i % 2 == 0 ? 0xffd040 : 0xff7a30, alpha * 0.7));
        cairo_set_line_width(cr, 2);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        draw::sparkle(cr, x, y, 6 * (1.0 - t * 0.5), hex(0xfff2b0, alpha));
    }
    // The flash shows in frames 1 to 4 only; in frame 4, t = 0.25 gives alpha 0.5. The limit also
    // keeps 1 - t * 2 from going negative, which would happen once t passes 0.5.
    if (t < 0.3) draw::sparkle(cr, 50, 50, 26 * (1 - t), hex(0xffffff, 1 - t * 2));
    return c;
}

// Draws the large play button in two looks. The second is a glowing gold one rather than a pressed
// one, so the body is drawn unpressed both times and the label stays in place.
Canvas playButton(const Caption& label, bool glow) {
    Canvas c(380, 140);
    cairo_t* cr = c.cr();
    if (glow) {
        draw::roundedRect(cr, 2, 2, 376, 136, 60);
        draw::setColor(cr, hex(0xffe070, 0.35));
        cairo_fill(cr);
    }
    // buttonBody fills the whole canvas it is given, so the body gets a smaller one of its own and
    // is pasted with an even 12 px margin, where the halo shows. The caption is drawn on the outer
    // canvas, because placed captions are recorded for the canvas they are drawn on.
    Canvas body(356, 116);
    draw::buttonBody(body, glow ? draw::gold() : draw::orange(), false);
    cairo_set_source_surface(cr, body.surface(), 12, 12);
    cairo_paint(cr);
    draw::TextStyle t;
    t.family = "Liberation Serif";
    t.size = 64;
    t.color = glow ? hex(0x4a1a00) : hex(0xffffff);
    t.outlineWidth = glow ? 0 : 3;
    t.outline = hex(0x6e2a04);
    t.shadowOffset = 3;
    t.shadow = {0, 0, 0, glow ? 0.2 : 0.5};
    draw::caption(cr, label, {40, 20, 300, 92}, t);
    if (glow) {
        draw::sparkle(cr, 60, 36, 16, hex(0xffffff, 0.9));
        draw::sparkle(cr, 318, 96, 12, hex(0xffffff, 0.9));
    }
    return c;
}

// An icon tile of the main menu: round badge with an icon and a caption ribbon.
Canvas menuTile(const Caption& caption, const draw::Palette& p, int icon, bool off) {
    Canvas c(136, 150);
    cairo_t* cr = c.cr();
    Canvas disc(120, 120);
    draw::roundButton(disc, off ? draw::grey() : p, false);
    cairo_set_source_surface(cr, disc.surface(), 8, 0);
    cairo_paint(cr);
    const double cx = 68;
    const double cy = 56;
    const Rgba ink = off ? hex(0xd0d0d0) : hex(0xffffff);
    // The numbers are those generateLobby passes, and they differ from iconButton's. Number 4, the
    // ranking, has no case of its own and is drawn by the default branch, as any unknown number
    // would be.
    switch (icon) {
        case 0:  // shop: a pile of chips
            draw::chipIcon(cr, cx - 14, cy + 10, 16, hex(0xd3202a), hex(0xffffff));
            draw::chipIcon(cr, cx + 14, cy + 10, 16, hex(0x1d58c4), hex(0xffffff));
            draw::chipIcon(cr, cx, cy - 10, 16, hex(0x1f9a42), hex(0xffffff));
            break;
        case 1:  // bonus: a gift box
            draw::roundedRect(cr, cx - 24, cy - 10, 48, 36, 4);
            // The box, lid and ribbon have grey versions because the bonus tile is the one
            // generateLobby also draws switched off.
            draw::verticalGradient(cr, cy - 10, cy + 26, off ? hex(0xa0a0a0) : hex(0xff5a6a),
                                   off ? hex(0x606060) : hex(0xa0101e));
            cairo_fill(cr);
            draw::roundedRect(cr, cx - 28, cy - 22, 56, 14, 3);
            draw::setColor(cr, off ? hex(0xb0b0b0) : hex(0xff7a8a));
            cairo_fill(cr);
            cairo_rectangle(cr, cx - 5, cy - 22, 10, 48);
            draw::setColor(cr, off ? hex(0xe0e0e0) : hex(0xffe070));
            cairo_fill(cr);
            // The two loops of the bow are stroked in the ribbon's colour, which is still the
            // current source.
            draw::circle(cr, cx - 9, cy - 28, 8);
            draw::circle(cr, cx + 9, cy - 28, 8);
            cairo_set_line_width(cr, 4);
            cairo_stroke(cr);
            break;
        case 2:  // achievements: a trophy
            cairo_new_path(cr);
            cairo_move_to(cr, cx - 20, cy - 24);
            cairo_line_to(cr, cx + 20, cy - 24);
            cairo_curve_to(cr, cx + 20, cy + 4, cx + 8, cy + 8, cx + 4, cy + 10);
            cairo_line_to(cr, cx + 4, cy + 18);
            cairo_line_to(cr, cx + 14, cy + 24);
            cairo_line_to(cr, cx - 14, cy + 24);
            cairo_line_to(cr, cx - 4, cy + 18);
            cairo_line_to(cr, cx - 4, cy + 10);
            cairo_curve_to(cr, cx - 8, cy + 8, cx - 20, cy + 4, cx - 20, cy - 24);
            cairo_close_path(cr);
            draw::verticalGradient(cr, cy - 24, cy + 24, hex(0xfff2a0), hex(0xc08010));
            cairo_fill(cr);
            cairo_new_path(cr);
            cairo_arc(cr, cx - 20, cy - 12, 9, kPi / 2, 3 * kPi / 2);
            // Without a new sub-path Cairo would join the two handles with a straight line across
            // the cup.
            cairo_new_sub_path(cr);
            // Going backwards from pi / 2 to -pi / 2 passes through angle 0, so this handle bulges
            // to the right. A plain cairo_arc would go round the other way, into the cup.
            cairo_arc_negative(cr, cx + 20, cy - 12, 9, kPi / 2, -kPi / 2);
            draw::setColor(cr, hex(0xf0c040));
            cairo_set_line_width(cr, 4);
            cairo_stroke(cr);
            break;
        case 3: {  // more games: four tiles
            for (int i = 0; i < 4; ++i) {
                draw::roundedRect(cr, cx - 24 + (i % 2) * 26, cy - 24 + (i / 2) * 26, 22, 22, 5);
                draw::setColor(cr, ink);
                cairo_fill(cr);
            }
            break;
        }
        case 5: {  // statistics: a rising line over bars
            const double hs[4] = {16, 26, 20, 38};
            for (int i = 0; i < 4; ++i) {
                // Bars grow upwards from a common foot at cy + 24, so each top edge is the foot
                // less the bar's height. The leaderboard's podium below is built the same way.
                draw::roundedRect(cr, cx - 30 + i * 15, cy + 24 - hs[i], 12, hs[i], 2);
                draw::setColor(cr, ink);
                cairo_fill(cr);
            }
            cairo_new_path(cr);
            cairo_move_to(cr, cx - 28, cy - 6);
            cairo_line_to(cr, cx - 10, cy - 16);
            cairo_line_to(cr, cx + 6, cy - 10);
            cairo_line_to(cr, cx + 28, cy - 30);
            draw::setColor(cr, hex(0xffe070));
            cairo_set_line_width(cr, 4);
            cairo_stroke(cr);
            break;
        }
        default: {  // leaderboard: podium bars
            const double hs[3] = {30, 44, 22};
            for (int i = 0; i < 3; ++i) {
                draw::roundedRect(cr, cx - 27 + i * 19, cy + 22 - hs[i], 16, hs[i], 3);
                draw::setColor(cr, ink);
                cairo_fill(cr);
            }
            draw::star(cr, cx, cy - 30, 9, 4, 5);
            draw::setColor(cr, hex(0xffe070));
            cairo_fill(cr);
            break;
        }
    }
    if (off) {
        // Cool-down: a dark band where the countdown label sits.
        draw::roundedRect(cr, 16, 40, 104, 34, 10);
        draw::setColor(cr, {0, 0, 0, 0.7});
        cairo_fill(cr);
    }
    // The strip starts at y = 114 while the disc's picture reaches down to 120, so it is drawn
    // after the disc to lie over its lower edge.
    draw::roundedRect(cr, 6, 114, 124, 32, 12);
    draw::verticalGradient(cr, 114, 146, hex(0x2a1a3a), hex(0x120a1a));
    cairo_fill(cr);
    draw::goldRim(cr, 6, 114, 124, 32, 12, 2);
    draw::TextStyle t;
    t.size = 18;
    t.color = off ? hex(0xa0a0a0) : hex(0xfff2d0);
    // The name strip under the icon.
    draw::caption(cr, caption, {12, 117, 112, 26}, t);
    return c;
}

// Draws a rectangular button with one of seven icons and, if the caption is not empty, a line of
// text below it. Icon numbers: 0 back, 1 gear, 2 share, 3 letter, 4 play, 5 gamepad, anything else
// the dots. The caller must pass a canvas size that leaves room for the icon, whose measures are
// fixed in pixels.
Canvas iconButton(int w, int h, const draw::Palette& p, bool pressed, int icon, const Caption& caption) {
    Canvas c(w, h);
    draw::buttonBody(c, p, pressed, 18);
    cairo_t* cr = c.cr();
    // A pressed body sits lower, so icon and caption move down 3 px with it.
    const double dy = pressed ? 3 : 0;
    const double cx = w / 2.0;
    // Without a caption the icon sits near the middle; with one it moves up to make room. At h =
    // 70 without text cy is 33, and at h = 92 with text it is about 35.
    const double cy = (caption.text.empty() ? h / 2.0 - 2 : h * 0.38) + dy;
    const Rgba ink = pressed ? hex(0xdddddd) : hex(0xffffff);
    // This is set before the switch because the icons start from it. A case that changes the
    // colour does so only after the parts meant to be in the ink colour are filled.
    draw::setColor(cr, ink);
    switch (icon) {
        case 0: {  // back arrow
            cairo_move_to(cr, cx - 16, cy);
            cairo_line_to(cr, cx + 2, cy - 16);
            cairo_line_to(cr, cx + 2, cy - 6);
            cairo_line_to(cr, cx + 16, cy - 6);
            cairo_line_to(cr, cx + 16, cy + 6);
            cairo_line_to(cr, cx + 2, cy + 6);
            cairo_line_to(cr, cx + 2, cy + 16);
            cairo_close_path(cr);
            cairo_fill(cr);
            break;
        }
        case 1: {  // gear
            for (int i = 0; i < 8; ++i) {
                cairo_save(cr);
                cairo_translate(cr, cx, cy);
                cairo_rotate(cr, kPi / 4 * i);
                // Points are turned by the matrix in force when they are added, and restoring the
                // context does not drop the path. The eight teeth therefore keep their angles and
                // are filled together after the loop.
                cairo_rectangle(cr, -4.5, -19, 9, 10);
                cairo_restore(cr);
            }
            cairo_fill(cr);
            draw::circle(cr, cx, cy, 13);
            cairo_fill(cr);
            // The hole is not cut out but painted in the dark end of the body's gradient, so it
            // only resembles the button behind it.
            draw::circle(cr, cx, cy, 5.5);
            draw::setColor(cr, p.bottom);
            cairo_fill(cr);
            break;
        }
        case 2: {  // share: three linked dots
            cairo_move_to(cr, cx + 12, cy - 12);
            cairo_line_to(cr, cx - 12, cy);
            cairo_line_to(cr, cx + 12, cy + 12);
            cairo_set_line_width(cr, 4);
            cairo_stroke(cr);
            draw::circle(cr, cx + 12, cy - 12, 7);
            draw::circle(cr, cx - 12, cy, 7);
            draw::circle(cr, cx + 12, cy + 12, 7);
            cairo_fill(cr);
            break;
        }
        case 3: {  // social page: a lower-case f in a box
            draw::roundedRect(cr, cx - 17, cy - 17, 34, 34, 7);
            cairo_fill(cr);
            draw::TextStyle t;
            t.size = 30;
            t.color = p.bottom;
            draw::text(cr, "f", cx + 2, cy + 2, t);
            break;
        }
        case 4: {  // video channel: play triangle in a rounded screen
            draw::roundedRect(cr, cx - 20, cy - 14, 40, 28, 8);
            draw::setColor(cr, hex(0xffffff));
            cairo_fill(cr);
            cairo_move_to(cr, cx - 6, cy - 8);
            cairo_line_to(cr, cx + 9, cy);
            cairo_line_to(cr, cx - 6, cy + 8);
            cairo_close_path(cr);
            draw::setColor(cr, hex(0xd01a1a));
            cairo_fill(cr);
            break;
        }
        case 5: {  // game service: a gamepad
            draw::roundedRect(cr, cx - 22, cy - 11, 44, 24, 11);
            cairo_fill(cr);
            draw::setColor(cr, p.bottom);
            // The two bars of the cross overlap in one path. Cairo's default winding rule fills
            // the overlap as well, so no gap appears at the centre.
            cairo_rectangle(cr, cx - 15, cy - 1.5, 12, 3);
            cairo_rectangle(cr, cx - 10.5, cy - 6, 3, 12);
            cairo_fill(cr);
            draw::circle(cr, cx + 9, cy - 3, 2.5);
            draw::circle(cr, cx + 14, cy + 2, 2.5);
            cairo_fill(cr);
            break;
        }
        default: {  // more: a grid of dots
            for (int i = 0; i < 9; ++i) draw::circle(cr, cx - 12 + (i % 3) * 12, cy - 12 + (i / 3) * 12, 4);
            cairo_fill(cr);
            break;
        }
    }
    // This test matches the one that sets cy, so the space under the icon is reserved exactly when
    // there is text. For h = 92 the unpressed box runs from about 58 to 82. The last argument
    // first holds the text to w - 12, which is 6 px narrower than its box.
    if (!caption.text.empty()) {
        draw::TextStyle t;
        t.size = 17;
        t.color = ink;
        t.outlineWidth = 1;
        t.outline = p.rim;
        // Under the icon.
        draw::caption(cr, caption, {3, h * 0.76 + dy - 12, w - 6.0, 24}, t, w - 12.0);
    }
    return c;
}

// Draws the chip counter's frame: a dark bar, a chip at its left end and a green plus at its
// right. The bar starts at x = 26 so that the chip, which spans 6 to 58, sticks out beyond it. No
// amount is drawn; the middle stays blank.
Canvas myChipBox() {
    Canvas c(300, 64);
    cairo_t* cr = c.cr();
    draw::roundedRect(cr, 26, 8, 268, 48, 24);
    draw::verticalGradient(cr, 8, 56, hex(0x0a0612), hex(0x241a30));
    cairo_fill(cr);
    draw::goldRim(cr, 26, 8, 268, 48, 24, 3);
    draw::chipIcon(cr, 32, 31, 26, hex(0xe6b43a), hex(0x6a1010));
    // The plus sign offers the shop.
    draw::circle(cr, 270, 32, 16);
    draw::verticalGradient(cr, 16, 48, hex(0x7ee06a), hex(0x1f8a2e));
    cairo_fill(cr);
    cairo_rectangle(cr, 262, 30, 16, 4);
    cairo_rectangle(cr, 268, 24, 4, 16);
    draw::setColor(cr, hex(0xffffff));
    cairo_fill(cr);
    return c;
}

// Draws the bar as three strips from the top down: a shadow in the first 4 px that darkens towards
// the bar, a gold line from 4 to 10, and the nearly opaque body. The body begins at 8, beneath the
// gold line, so no gap can open between them.
Canvas bottomBar() {
    Canvas c(720, 120);
    cairo_t* cr = c.cr();
    cairo_rectangle(cr, 0, 8, 720, 112);
    draw::verticalGradient(cr, 8, 120, hex(0x2a1d38, 0.96), hex(0x0c0812, 0.96));
    cairo_fill(cr);
    cairo_rectangle(cr, 0, 4, 720, 6);
    draw::verticalGradient(cr, 4, 10, hex(0xffe9a0), hex(0x9a6a1a));
    cairo_fill(cr);
    cairo_rectangle(cr, 0, 0, 720, 4);
    draw::verticalGradient(cr, 0, 4, {0, 0, 0, 0}, {0, 0, 0, 0.5});
    cairo_fill(cr);
    return c;
}

// Draws a tall panel with a gold left edge and a heading. Everything but the heading and the thin
// rule under it is left plain.
Canvas slidePanel(const Caption& heading) {
    Canvas c(510, 1280);
    cairo_t* cr = c.cr();
    cairo_rectangle(cr, 0, 0, 510, 1280);
    draw::verticalGradient(cr, 0, 1280, hex(0x22182e), hex(0x0a0610));
    cairo_fill(cr);
    cairo_rectangle(cr, 0, 0, 6, 1280);
    draw::setColor(cr, hex(0xe8c060));
    cairo_fill(cr);
    cairo_rectangle(cr, 6, 0, 14, 1280);
    // draw::verticalGradient cannot run sideways, so this shadow builds its own pattern. It fades
    // from half black beside the gold edge at x = 6 to clear at 20, which makes the edge look
    // raised.
    cairo_pattern_t* p = cairo_pattern_create_linear(6, 0, 20, 0);
    cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0.5);
    cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
    cairo_fill(cr);
    draw::TextStyle t;
    t.family = "Liberation Serif";
    t.size = 38;
    t.goldFill = true;
    t.outlineWidth = 2;
    t.outline = hex(0x2a1000);
    draw::caption(cr, heading, {30, 176, 460, 48}, t);
    cairo_rectangle(cr, 60, 236, 400, 2);
    draw::setColor(cr, hex(0xe8c060, 0.6));
    cairo_fill(cr);
    return c;
}

// The maker's logo for the logo screen, dark on the screen's near-white background.
Canvas makerLogo() {
    Canvas c(420, 200);
    cairo_t* cr = c.cr();
    // Emblem: a rounded diamond holding a spade.
    cairo_save(cr);
    cairo_translate(cr, 80, 100);
    cairo_rotate(cr, kPi / 4);
    draw::roundedRect(cr, -44, -44, 88, 88, 18);
    // The turn is undone before the colour is set: the path keeps its 45 degrees while the
    // gradient stays vertical on the picture. Its ends at 38 and 162 are the square's corners, as
    // 44 x 1.414 is about 62 either side of y = 100.
    cairo_restore(cr);
    draw::verticalGradient(cr, 38, 162, hex(0x2a7ae0), hex(0x14308a));
    cairo_fill(cr);
    suitPath(cr, 3, 80, 100, 60);
    draw::setColor(cr, hex(0xffffff));
    cairo_fill(cr);
    draw::TextStyle t;
    t.size = 64;
    t.color = hex(0x1a2440);
    draw::text(cr, "NORVELA", 272, 88, t, 270);
    draw::TextStyle g;
    g.size = 22;
    g.bold = false;
    g.color = hex(0x5a6478);
    draw::text(cr, "G A M E S", 272, 140, g);
    return c;
}

}  // namespace

// Writes the whole group. A picture with words that change with the language must stay above the
// early return for localised sets, or those sets would go without it; pictures below the return
// are written only in the default run. For the two languages with their own overlay an empty
// Caption is passed, which makes title leave out the ribbon.
void generateLobby(AssetWriter& out) {
    (void)out.picture("titleani/Build.webp", building(out.caption("lobby.casino")));
    // Korean and Japanese have their own overlay (Title_k, Title_j) where the subtitle goes.
    const bool ownOverlay = out.language() == "ko" || out.language() == "ja";
    (void)out.languagePicture("titleani/Title.webp",
                              title(ownOverlay ? Caption{} : out.caption("lobby.subtitle")));
    (void)out.picture("title/Play00.webp", playButton(out.caption("lobby.play"), false));
    (void)out.picture("title/Play01.webp", playButton(out.caption("lobby.play"), true));
    (void)out.picture("title/MenuShop.webp", menuTile(out.caption("menu.shop"), draw::green(), 0, false));
    (void)out.picture("title/MenuBonusOn.webp", menuTile(out.caption("menu.bonus"), draw::red(), 1, false));
    (void)out.picture("title/MenuBonusOff.webp", menuTile(out.caption("menu.bonus"), draw::red(), 1, true));
    (void)out.picture("title/MenuAchive.webp",
                      menuTile(out.caption("menu.achievements"), draw::gold(), 2, false));
    (void)out.picture("title/MenuMore.webp",
                      menuTile(out.caption("menu.more_games"), draw::blue(), 3, false));
    (void)out.picture("title/MenuLeader.webp",
                      menuTile(out.caption("menu.ranking"), draw::purple(), 4, false));
    (void)out.picture("title/MenuStats.webp",
                      menuTile(out.caption("menu.statistics"), draw::teal(), 5, false));
    (void)out.picture("title/More.webp",
                      iconButton(120, 92, draw::blue(), false, 6, out.caption("lobby.more")));
    (void)out.picture("title/BottomShare.webp",
                      iconButton(92, 92, draw::teal(), false, 2, out.caption("lobby.share")));
    (void)out.picture("title/BottomFace.webp",
                      iconButton(92, 92, draw::blue(), false, 3, out.caption("lobby.like")));
    (void)out.picture("title/BottomYoutube.webp",
                      iconButton(92, 92, draw::red(), false, 4, out.caption("lobby.video")));
    (void)out.picture("title/BottomGamepad.webp",
                      iconButton(92, 92, draw::purple(), false, 5, out.caption("lobby.games")));
    (void)out.picture("title/Slide.webp", slidePanel(out.caption("lobby.game_center")));
    (void)out.picture("title/SlideLeader.webp", draw::makeButton(420, 100, out.caption("lobby.leaderboard"),
                                                                 draw::purple(), false, 36));
    (void)out.picture("title/SlideAchieve.webp",
                      draw::makeButton(420, 100, out.caption("lobby.achievements"), draw::gold(), false, 36));
    (void)out.picture("title/SlideSignIn.webp",
                      draw::makeButton(420, 100, out.caption("lobby.sign_in"), draw::green(), false, 36));
    (void)out.picture("title/SlideSignOut.webp",
                      draw::makeButton(420, 100, out.caption("lobby.sign_out"), draw::grey(), false, 36));
    // The rest carries no words (or only the brand's): the default pictures serve every language.
    if (out.localised()) return;

    (void)out.picture("title/CI_norvela.png", makerLogo());
    (void)out.picture("titleani/Twinkle.webp", twinkles());
    (void)out.picture("titleani/Title_k.webp", localTitle("텍사스 홀덤 포커", "Noto Sans CJK KR"));
    (void)out.picture("titleani/Title_j.webp",
                      localTitle("テキサス ホールデム ポーカー", "Noto Sans CJK JP"));
    // Files count from 1 but beam indexes its colours from 0, hence the i - 1. The fire frames
    // below are passed as they are, since fire does that subtraction itself.
    for (int i = 1; i <= 6; ++i)
        (void)out.picture("titleani/Light" + std::to_string(i) + ".webp", beam(i - 1));
    for (int i = 1; i <= 12; ++i) {
        char name[64];
        // The number is padded to two digits, giving Fire01 to Fire12. These names are 20
        // characters long, well within the buffer.
        std::snprintf(name, sizeof name, "titleani/Fire%02d.webp", i);
        (void)out.picture(name, fire(i));
    }
    (void)out.picture("title/TopBack00.webp", iconButton(84, 70, draw::purple(), false, 0, {}));
    (void)out.picture("title/TopBack01.webp", iconButton(84, 70, draw::purple(), true, 0, {}));
    (void)out.picture("title/TopOption00.webp", iconButton(84, 70, draw::purple(), false, 1, {}));
    (void)out.picture("title/TopOption01.webp", iconButton(84, 70, draw::purple(), true, 1, {}));
    (void)out.picture("title/TopMyChip.webp", myChipBox());
    (void)out.picture("title/Bottom.webp", bottomBar());
}

}  // namespace assetgen
