#include <string>

#include "Draw.h"
#include "Groups.h"

namespace assetgen {

namespace {

constexpr int kSlotW = 172;
constexpr int kSlotH = 86;

// An action button; the Call button keeps its lower half free for the amount label.
Canvas actionButton(const Caption& label, const draw::Palette& p, bool roomForAmount) {
    Canvas c(kSlotW, kSlotH);
    draw::buttonBody(c, p, false, 20);
    draw::TextStyle t;
    t.size = roomForAmount ? 26 : 32;
    t.outlineWidth = 2;
    t.outline = p.rim;
    t.shadowOffset = 1.5;
    // Above the amount strip on the Call button, else the whole body.
    const draw::Box box =
        roomForAmount ? draw::Box{12, 10, kSlotW - 24, 36} : draw::Box{12, 8, kSlotW - 24, 66};
    draw::caption(c.cr(), label, box, t);
    if (roomForAmount) {
        draw::roundedRect(c.cr(), 22, 46, kSlotW - 44, 26, 10);
        draw::setColor(c.cr(), {0, 0, 0, 0.3});
        cairo_fill(c.cr());
    }
    return c;
}

// A pre-selection button: darker glass with a tick box at the top centre, where the table puts
// the reserve mark (4 right of the slot, 29 above its middle), so it reads as "choose in advance".
Canvas reserveButton(const Caption& label) {
    Canvas c(kSlotW, kSlotH);
    cairo_t* cr = c.cr();
    draw::roundedRect(cr, 3, 6, kSlotW - 6, kSlotH - 10, 18);
    draw::setColor(cr, {0, 0, 0, 0.45});
    cairo_fill(cr);
    draw::roundedRect(cr, 3, 3, kSlotW - 6, kSlotH - 10, 18);
    draw::verticalGradient(cr, 3, kSlotH - 7, hex(0x4a3a64, 0.95), hex(0x1e1430, 0.95));
    cairo_fill(cr);
    draw::goldRim(cr, 3, 3, kSlotW - 6, kSlotH - 10, 18, 2);
    const double boxX = kSlotW / 2.0 + 4;
    const double boxY = kSlotH / 2.0 - 29;
    draw::roundedRect(cr, boxX - 11, boxY - 9, 22, 20, 4);
    draw::setColor(cr, hex(0x0c0814));
    cairo_fill_preserve(cr);
    draw::setColor(cr, hex(0xe8c060));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    draw::TextStyle t;
    t.size = 22;
    t.color = hex(0xf4ecd8);
    // Below the tick box.
    draw::caption(cr, label, {12, 28, kSlotW - 24, 48}, t);
    return c;
}

Canvas tick() {
    Canvas c(36, 36);
    cairo_t* cr = c.cr();
    cairo_move_to(cr, 6, 18);
    cairo_line_to(cr, 14, 27);
    cairo_line_to(cr, 31, 6);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 8);
    draw::setColor(cr, hex(0x0a3a10));
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 5);
    draw::setColor(cr, hex(0x6cf05a));
    cairo_stroke(cr);
    return c;
}

Canvas raiseBar() {
    Canvas c(100, 700);
    cairo_t* cr = c.cr();
    draw::roundedRect(cr, 4, 4, 92, 692, 40);
    draw::verticalGradient(cr, 0, 700, hex(0x2a1f3d, 0.92), hex(0x100a18, 0.92));
    cairo_fill(cr);
    draw::goldRim(cr, 4, 4, 92, 692, 40, 3);
    // Tick marks every tenth of the way.
    for (int i = 0; i <= 10; ++i) {
        const double y = 30 + 640.0 * i / 10;
        cairo_rectangle(cr, 16, y - 1, i % 5 == 0 ? 16 : 10, 2);
        cairo_rectangle(cr, 84 - (i % 5 == 0 ? 16 : 10), y - 1, i % 5 == 0 ? 16 : 10, 2);
    }
    draw::setColor(cr, hex(0xe8c060, 0.7));
    cairo_fill(cr);
    return c;
}

Canvas raiseTrack() {
    Canvas c(640, 36);
    cairo_t* cr = c.cr();
    draw::roundedRect(cr, 2, 8, 636, 20, 10);
    draw::setColor(cr, hex(0x05030a));
    cairo_fill(cr);
    draw::roundedRect(cr, 4, 10, 632, 16, 8);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 640, 0);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.15, 0.55, 0.25);
    cairo_pattern_add_color_stop_rgb(p, 0.7, 0.95, 0.75, 0.2);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.9, 0.2, 0.15);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
    cairo_fill(cr);
    draw::roundedRect(cr, 8, 11, 624, 5, 2.5);
    draw::setColor(cr, {1, 1, 1, 0.35});
    cairo_fill(cr);
    return c;
}

Canvas raiseThumb() {
    Canvas c(60, 60);
    cairo_t* cr = c.cr();
    draw::circle(cr, 30, 32, 26);
    draw::setColor(cr, {0, 0, 0, 0.5});
    cairo_fill(cr);
    draw::chipIcon(cr, 30, 29, 26, hex(0xd3202a), hex(0xffffff));
    draw::circle(cr, 30, 29, 26);
    draw::setColor(cr, hex(0xffe9a0));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    return c;
}

Canvas amountBubble() {
    Canvas c(210, 64);
    draw::bubble(c.cr(), {2,
                          4,
                          184,
                          54,
                          14,
                          184,
                          18,
                          44,
                          207,
                          31,
                          2,
                          {0, 0, 0, 0.45},
                          hex(0x3a2a52),
                          hex(0x120a1c),
                          hex(0xe8c060),
                          2.5});
    return c;
}

Canvas bigWord(int w, int h, const Caption& s, double size, std::uint32_t glow) {
    Canvas c(w, h);
    draw::TextStyle t;
    t.size = size;
    t.goldFill = glow == 0;
    t.color = hex(glow);
    t.outlineWidth = 3;
    t.outline = hex(0x3a0a00);
    t.shadowOffset = 2.5;
    draw::caption(c.cr(), s, {4, 0, w - 8.0, static_cast<double>(h)}, t);
    return c;
}

}  // namespace

void generateBetting(AssetWriter& out) {
    (void)out.picture("ingame/bet/TurnFold.webp", actionButton(out.caption("bet.fold"), draw::red(), false));
    (void)out.picture("ingame/bet/TurnCheck.webp",
                      actionButton(out.caption("bet.check"), draw::blue(), false));
    (void)out.picture("ingame/bet/TurnCall.webp", actionButton(out.caption("bet.call"), draw::green(), true));
    (void)out.picture("ingame/bet/TurnRaise.webp",
                      actionButton(out.caption("bet.raise"), draw::orange(), false));
    (void)out.picture("ingame/bet/TurnBetting.webp",
                      actionButton(out.caption("bet.bet"), draw::orange(), false));
    (void)out.picture("ingame/bet/TurnAllin.webp",
                      actionButton(out.caption("bet.allin"), draw::purple(), false));
    (void)out.picture("ingame/bet/BeforeFold.webp", reserveButton(out.caption("bet.fold")));
    (void)out.picture("ingame/bet/BeforeFoldCheck.webp", reserveButton(out.caption("bet.check_fold")));
    (void)out.picture("ingame/bet/BeforeCall.webp", reserveButton(out.caption("bet.call")));
    (void)out.picture("ingame/bet/BeforeCheck.webp", reserveButton(out.caption("bet.check")));
    (void)out.picture("ingame/bet/BeforeCallAny.webp", reserveButton(out.caption("bet.call_any")));
    (void)out.picture("ingame/bet/Check.webp", tick());
    (void)out.picture("ingame/bet/RaiseBar.webp", raiseBar());
    (void)out.picture("ingame/bet/RaiseBarArea_h.webp", raiseTrack());
    (void)out.picture("ingame/bet/RaiseScroll_h.webp", raiseThumb());
    (void)out.picture("ingame/bet/Raise.webp", amountBubble());
    (void)out.picture("ingame/bet/RaiseOk.webp", actionButton(out.caption("bet.ok"), draw::green(), false));
    (void)out.picture("ingame/bet/RaiseCancel.webp",
                      actionButton(out.caption("bet.cancel"), draw::grey(), false));
    (void)out.picture("ingame/bet/RaiseMax.webp",
                      draw::makeButton(116, 62, out.caption("bet.max"), draw::gold(), false, 28));
    (void)out.picture("ingame/bet/RaiseAllin.webp",
                      draw::makeButton(116, 62, out.caption("bet.allin"), draw::red(), false, 24));
    // The standard raises' presets: blank, the game writes each caption in the player's language.
    (void)out.picture("ingame/bet/RaisePreset.webp", draw::makeButton(128, 58, {}, draw::blue(), false));
    (void)out.picture("ingame/bet/RaisePresetAllin.webp", draw::makeButton(128, 58, {}, draw::red(), false));
    (void)out.picture("ingame/bet/TextMax.webp", bigWord(150, 60, out.caption("bet.max"), 44, 0));
    (void)out.picture("ingame/bet/TextAllin.webp", bigWord(170, 60, out.caption("bet.allin"), 40, 0xff5a4a));
}

}  // namespace assetgen
