// The sample pictures of the more-games feed and the promotion list that scripts/feed-demo serves
// from a local server: not part of the game's asset root.
#include <array>
#include <cstdio>
#include <string>

#include "Draw.h"
#include "Groups.h"

namespace assetgen {

namespace {

// The games of the sample feed: a colour and a shape each.
struct SampleGame {
    std::uint32_t colour;
    int shape;  // 0 star, 1 chip, 2 ring, 3 diamond
};
constexpr std::array<SampleGame, 14> kSampleGames = {{
    {0xd3202a, 0},
    {0x1d58c4, 1},
    {0x1f9a42, 2},
    {0xe0a020, 3},
    {0x7b2bbf, 0},
    {0x10a0a8, 1},
    {0xe05a1c, 2},
    {0x3a3a3a, 3},
    {0xc2185b, 1},
    {0x2e7d32, 0},
    {0x5d4037, 2},
    {0x1565c0, 3},
    {0xf9a825, 1},
    {0x6a1b9a, 2},
}};

void shape(cairo_t* cr, int kind, double cx, double cy, double r) {
    switch (kind) {
        case 0:
            draw::star(cr, cx, cy, r, r * 0.45, 5);
            draw::setColor(cr, hex(0xffffff));
            cairo_fill(cr);
            break;
        case 1:
            draw::chipIcon(cr, cx, cy, r, hex(0xffffff), hex(0x202020));
            break;
        case 2:
            draw::circle(cr, cx, cy, r);
            cairo_set_line_width(cr, r * 0.3);
            draw::setColor(cr, hex(0xffffff));
            cairo_stroke(cr);
            break;
        default:
            cairo_move_to(cr, cx, cy - r);
            cairo_line_to(cr, cx + r * 0.75, cy);
            cairo_line_to(cr, cx, cy + r);
            cairo_line_to(cr, cx - r * 0.75, cy);
            cairo_close_path(cr);
            draw::setColor(cr, hex(0xffffff));
            cairo_fill(cr);
            break;
    }
}

Canvas icon(const SampleGame& game, int number) {
    Canvas c(180, 180);
    cairo_t* cr = c.cr();
    const Rgba base = hex(game.colour);
    draw::roundedRect(cr, 4, 4, 172, 172, 34);
    draw::verticalGradient(cr, 4, 176, base.mix(hex(0xffffff), 0.25), base.mix(hex(0x000000), 0.35));
    cairo_fill(cr);
    shape(cr, game.shape, 90, 80, 46);
    draw::TextStyle label;
    label.size = 30;
    label.outlineWidth = 3;
    draw::text(cr, std::to_string(number), 90, 150, label);
    return c;
}

Canvas background(int w, int h) {
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    cairo_rectangle(cr, 0, 0, w, h);
    draw::verticalGradient(cr, 0, h, hex(0x24143a), hex(0x07040d));
    cairo_fill(cr);
    for (int i = 0; i < 40; ++i) {
        draw::sparkle(cr, (i * 97 % w), (i * 61 % h), 3 + i % 4, hex(0xffe9a8, 0.35));
    }
    draw::TextStyle title;
    title.size = h > w ? 64 : 52;
    title.goldFill = true;
    title.outlineWidth = 4;
    title.shadowOffset = 3;
    draw::text(cr, "MORE GAMES", w / 2.0, h > w ? 110 : 80, title, w * 0.9);
    return c;
}

Canvas iconBack() {
    Canvas c(200, 200);
    cairo_t* cr = c.cr();
    draw::roundedRect(cr, 2, 2, 196, 196, 40);
    draw::setColor(cr, hex(0x000000, 0.45));
    cairo_fill(cr);
    draw::goldRim(cr, 2, 2, 196, 196, 40, 3);
    return c;
}

Canvas badge() {
    Canvas c(72, 72);
    cairo_t* cr = c.cr();
    draw::circle(cr, 36, 36, 32);
    draw::setColor(cr, hex(0x1f9a42));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 4);
    draw::setColor(cr, hex(0xffffff));
    cairo_stroke(cr);
    cairo_move_to(cr, 20, 37);
    cairo_line_to(cr, 31, 49);
    cairo_line_to(cr, 53, 24);
    cairo_set_line_width(cr, 8);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    return c;
}

Canvas pill(const std::string& label, const draw::Palette& palette) {
    Canvas c(240, 90);
    draw::button(c, label, palette, false, 34);
    return c;
}

Canvas closeButton() {
    Canvas c(88, 88);
    draw::roundButton(c, draw::red(), false);
    draw::cross(c.cr(), 44, 43, 15, 8, hex(0xffffff));
    return c;
}

Canvas promotion(const SampleGame& game, const std::string& name) {
    Canvas c(720, 1280);
    cairo_t* cr = c.cr();
    const Rgba base = hex(game.colour);
    cairo_rectangle(cr, 0, 0, 720, 1280);
    draw::verticalGradient(cr, 0, 1280, base.mix(hex(0xffffff), 0.2), base.mix(hex(0x000000), 0.6));
    cairo_fill(cr);
    shape(cr, game.shape, 360, 560, 220);
    draw::TextStyle title;
    title.size = 88;
    title.goldFill = true;
    title.outlineWidth = 5;
    title.shadowOffset = 4;
    draw::text(cr, name, 360, 190, title, 660);
    draw::TextStyle call;
    call.size = 48;
    call.outlineWidth = 3;
    draw::text(cr, "NEW GAME", 360, 1020, call, 660);
    return c;
}

}  // namespace

void generateDemoFeed(AssetWriter& out) {
    bool ok = out.picture("more/bg_col.webp", background(720, 1280)) &&
              out.picture("more/bg_row.webp", background(1280, 720)) &&
              out.picture("more/gotit.webp", badge()) && out.picture("more/iconback.webp", iconBack()) &&
              out.picture("more/maker.webp", pill("NORVELA", draw::blue())) &&
              out.picture("more/start.webp", pill("START", draw::green())) &&
              out.picture("more/close.webp", closeButton());
    for (std::size_t i = 0; i < kSampleGames.size() && ok; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "more/icon%.2zu.webp", i + 1);
        ok = out.picture(name, icon(kSampleGames[i], static_cast<int>(i + 1)));
    }
    ok = ok && out.picture("cross/cross01.webp", promotion(kSampleGames[3], "GOLD RUSH")) &&
         out.picture("cross/cross02.webp", promotion(kSampleGames[5], "SEA CHIPS"));
    if (!ok) {
        out.fail("the sample feed's pictures could not be written");
    }
}

}  // namespace assetgen
