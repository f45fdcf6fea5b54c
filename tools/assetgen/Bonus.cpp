#include <array>
#include <cmath>
#include <string>

#include "Draw.h"
#include "Groups.h"

namespace assetgen {

using draw::kPi;

namespace {

// Sector multipliers in sector order; sector s is under the pointer when the wheel has turned
// s x 45 + 22.5 degrees clockwise, so its middle is drawn that far counter-clockwise from the top.
constexpr std::array<int, 8> kMultipliers = {2, 5, 10, 3, 2, 5, 2, 3};
constexpr std::array<const char*, 9> kPrizes = {"500",     "1,000",   "5,000",     "10,000",   "50,000",
                                                "100,000", "500,000", "1,000,000", "5,000,000"};

Rgba sectorColour(int multiplier) {
    switch (multiplier) {
        case 2:
            return hex(0x1f5fbf);
        case 3:
            return hex(0x1f8a3e);
        case 5:
            return hex(0x7b2bbf);
        default:
            return hex(0xc8141e);
    }
}

Canvas wheel() {
    Canvas c(540, 540);
    cairo_t* cr = c.cr();
    const double cx = 270;
    const double cy = 270;
    const double r = 262;
    draw::circle(cr, cx, cy, r);
    draw::setColor(cr, hex(0x2a1000));
    cairo_fill(cr);
    for (int s = 0; s < 8; ++s) {
        // Angles measured counter-clockwise from the top; in Cairo's clockwise frame that is -phi - 90.
        const double from = -(s * 45.0) * kPi / 180 - kPi / 2;
        const double to = -((s + 1) * 45.0) * kPi / 180 - kPi / 2;
        cairo_new_path(cr);
        cairo_move_to(cr, cx, cy);
        cairo_arc_negative(cr, cx, cy, r - 10, from, to);
        cairo_close_path(cr);
        const Rgba col = sectorColour(kMultipliers[static_cast<std::size_t>(s)]);
        draw::radialGradient(cr, cx, cy, r, col.lighter(0.35), col.darker(0.25));
        cairo_fill_preserve(cr);
        draw::setColor(cr, hex(0xf0c860));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        // The label stands upright when its sector is under the pointer.
        const double phi = (s * 45.0 + 22.5) * kPi / 180;
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, -phi);
        draw::TextStyle t;
        t.family = "Liberation Serif";
        t.size = kMultipliers[static_cast<std::size_t>(s)] == 10 ? 64 : 70;
        t.goldFill = true;
        t.outlineWidth = 3.5;
        t.outline = hex(0x2a0a00);
        t.shadowOffset = 3;
        std::string label = "x";
        label += std::to_string(kMultipliers[static_cast<std::size_t>(s)]);
        draw::text(cr, label, 0, -(r * 0.66), t, 130);
        cairo_restore(cr);
    }
    // Rim studs and the hub.
    draw::circle(cr, cx, cy, r - 5);
    draw::setColor(cr, hex(0xf0c860));
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    for (int i = 0; i < 16; ++i) {
        const double a = 2 * kPi * i / 16 + kPi / 16;
        draw::circle(cr, cx + (r - 5) * std::cos(a), cy + (r - 5) * std::sin(a), 5);
        draw::setColor(cr, hex(0xfff6d0));
        cairo_fill(cr);
    }
    draw::circle(cr, cx, cy, 54);
    draw::radialGradient(cr, cx - 15, cy - 15, 70, hex(0xfff2b0), hex(0xa8741a));
    cairo_fill_preserve(cr);
    draw::setColor(cr, hex(0x4a2a00));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    draw::star(cr, cx, cy, 34, 14, 5);
    draw::setColor(cr, hex(0xc8141e));
    cairo_fill(cr);
    return c;
}

// The ring around the wheel with the pointer at the top.
Canvas wheelFrame() {
    Canvas c(600, 600);
    cairo_t* cr = c.cr();
    draw::circle(cr, 300, 300, 292);
    draw::circle(cr, 300, 300, 266);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    draw::verticalGradient(cr, 0, 600, hex(0xffe9a0), hex(0x7a4a08));
    cairo_fill(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    draw::circle(cr, 300, 300, 279);
    draw::setColor(cr, hex(0x5a1010));
    cairo_set_line_width(cr, 12);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, 272, 2);
    cairo_line_to(cr, 328, 2);
    cairo_line_to(cr, 300, 70);
    cairo_close_path(cr);
    draw::verticalGradient(cr, 2, 70, hex(0xff6a5a), hex(0x9a0a10));
    cairo_fill_preserve(cr);
    draw::setColor(cr, hex(0xffe9a0));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    return c;
}

Canvas wheelLights() {
    Canvas c(600, 600);
    for (int i = 0; i < 24; ++i) {
        const double a = 2 * kPi * i / 24;
        draw::bulb(c.cr(), 300 + 279 * std::cos(a), 300 + 279 * std::sin(a), 5.5,
                   hex(i % 2 == 0 ? 0xffe070 : 0xfff6d0), true);
    }
    return c;
}

Canvas prize(int k) {
    Canvas c(176, 46);
    cairo_t* cr = c.cr();
    draw::chipIcon(cr, 22, 23, 16, hex(std::array<std::uint32_t, 3>{0xd3202a, 0x1d58c4, 0xe6b43a}[k % 3]),
                   hex(0xffffff));
    draw::TextStyle t;
    t.size = k >= 7 ? 30 : 34;
    t.goldFill = true;
    t.outlineWidth = 2;
    t.outline = hex(0x2a1000);
    draw::text(cr, kPrizes[static_cast<std::size_t>(k)], 104, 23, t, 136);
    return c;
}

Canvas reelFrame(bool background) {
    Canvas c(200, 124);
    cairo_t* cr = c.cr();
    if (background) {
        draw::roundedRect(cr, 4, 4, 192, 116, 14);
        draw::verticalGradient(cr, 4, 120, hex(0x05030a), hex(0x2a1a3a));
        cairo_fill(cr);
        return c;
    }
    draw::roundedRect(cr, 0, 0, 200, 124, 16);
    draw::roundedRect(cr, 10, 12, 180, 100, 8);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    draw::verticalGradient(cr, 0, 124, hex(0xffe9a0), hex(0x7a4a08));
    cairo_fill(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // Glass shading so the reel looks curved.
    cairo_rectangle(cr, 10, 12, 180, 24);
    draw::verticalGradient(cr, 12, 36, {0, 0, 0, 0.55}, {0, 0, 0, 0});
    cairo_fill(cr);
    cairo_rectangle(cr, 10, 88, 180, 24);
    draw::verticalGradient(cr, 88, 112, {0, 0, 0, 0}, {0, 0, 0, 0.55});
    cairo_fill(cr);
    return c;
}

Canvas multiplierBox(const Caption& label) {
    Canvas c(150, 110);
    cairo_t* cr = c.cr();
    draw::roundedRect(cr, 3, 3, 144, 104, 16);
    draw::verticalGradient(cr, 3, 107, hex(0x5a1020), hex(0x1a040a));
    cairo_fill(cr);
    draw::goldRim(cr, 3, 3, 144, 104, 16, 4);
    draw::TextStyle t;
    t.size = 15;
    t.color = hex(0xe8c060);
    // A strip along the top; the game writes the multiplier below it.
    draw::caption(cr, label, {10, 8, 130, 24}, t);
    return c;
}

Canvas getButton(const Caption& label, bool pressed) {
    Canvas c(650, 140);
    draw::buttonBody(c, draw::gold(), pressed, 40);
    draw::TextStyle t;
    t.size = 44;
    t.color = pressed ? hex(0x3a1800) : hex(0x4a2000);
    // Left of the prize strip.
    draw::caption(c.cr(), label, {20, 24.0 + (pressed ? 3 : 0), 144, 88}, t);
    draw::roundedRect(c.cr(), 170, 32 + (pressed ? 3 : 0), 420, 70, 20);
    draw::setColor(c.cr(), {0, 0, 0, 0.25});
    cairo_fill(c.cr());
    return c;
}

Canvas bonusTitle(const Caption& s) {
    Canvas c(560, 130);
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    cairo_move_to(cr, 10, 40);
    cairo_line_to(cr, 60, 40);
    cairo_line_to(cr, 60, 110);
    cairo_line_to(cr, 10, 110);
    cairo_line_to(cr, 30, 75);
    cairo_close_path(cr);
    cairo_move_to(cr, 550, 40);
    cairo_line_to(cr, 500, 40);
    cairo_line_to(cr, 500, 110);
    cairo_line_to(cr, 550, 110);
    cairo_line_to(cr, 530, 75);
    cairo_close_path(cr);
    draw::setColor(cr, hex(0x7a0a14));
    cairo_fill(cr);
    draw::roundedRect(cr, 40, 24, 480, 82, 14);
    draw::verticalGradient(cr, 24, 106, hex(0xe02a34), hex(0x8a0a14));
    cairo_fill(cr);
    draw::goldRim(cr, 40, 24, 480, 82, 14, 4);
    draw::TextStyle t;
    t.family = "Liberation Serif";
    t.size = 58;
    t.goldFill = true;
    t.outlineWidth = 3;
    t.outline = hex(0x2a0000);
    t.shadowOffset = 3;
    draw::caption(cr, s, {55, 30, 450, 68}, t);
    return c;
}

}  // namespace

void generateBonus(AssetWriter& out) {
    // The wheel, its multipliers and the prizes carry numbers only: the same in every language.
    if (!out.localised()) {
        (void)out.picture("bonusgame/GameCircle.webp", wheel());
        (void)out.picture("bonusgame/GameFrame.webp", wheelFrame());
        (void)out.picture("bonusgame/GameFrameLight.webp", wheelLights());
        for (int k = 0; k < 9; ++k)
            (void)out.picture("bonusgame/FrameNum" + std::to_string(k) + ".webp", prize(k));
        (void)out.picture("bonusgame/Frame.webp", reelFrame(false));
        (void)out.picture("bonusgame/FrameBg.webp", reelFrame(true));
    }
    (void)out.picture("bonusgame/Multiple.webp", multiplierBox(out.caption("bonus.multiplier")));
    (void)out.picture("bonusgame/EveryDay.webp", bonusTitle(out.caption("bonus.every_day")));
    (void)out.picture("bonusgame/ChanceBonus.webp", bonusTitle(out.caption("bonus.chance")));
    draw::buttonPair(out, "bonusgame/ButtonSpin", 360, 110, out.caption("bonus.spin"), draw::red(), 58);
    draw::buttonPair(out, "bonusgame/ButtonSkip", 130, 64, out.caption("bonus.skip"), draw::grey(), 28);
    (void)out.picture("bonusgame/ButtonGet00.webp", getButton(out.caption("bonus.get"), false));
    (void)out.picture("bonusgame/ButtonGet01.webp", getButton(out.caption("bonus.get"), true));
}

}  // namespace assetgen
