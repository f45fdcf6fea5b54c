#include <array>
#include <cmath>
#include <string>

#include "Draw.h"
#include "Groups.h"
#include "Rng.h"

namespace assetgen {

using draw::kPi;

namespace {

Canvas boardOf(int w, int h, double radius = 28) {
    Canvas c(w, h);
    draw::board(c, radius);
    return c;
}

Canvas closeButton(int size, bool pressed, const draw::Palette& p) {
    Canvas c(size, size);
    draw::roundButton(c, p, pressed);
    draw::cross(c.cr(), size / 2.0, size / 2.0 - 1 + (pressed ? 2 : 0), size * 0.17, size * 0.1,
                pressed ? hex(0xdddddd) : hex(0xffffff));
    return c;
}

// The list frame inside the big board: a recessed dark well.
Canvas listFrame() {
    Canvas c(640, 800);
    cairo_t* cr = c.cr();
    draw::roundedRect(cr, 2, 2, 636, 796, 20);
    draw::setColor(cr, hex(0x06040a, 0.75));
    cairo_fill(cr);
    draw::roundedRect(cr, 2, 2, 636, 796, 20);
    draw::setColor(cr, hex(0xe8c060, 0.55));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    return c;
}

Canvas heading(int w, int h, const Caption& s, double size) { return draw::titleText(w, h, s, size); }

// An on/off switch of the aids panel: a rounded track, green with the knob on the right when on,
// grey with the knob on the left when off.
Canvas aidSwitch(bool on) {
    Canvas c(112, 56);
    cairo_t* cr = c.cr();
    const draw::Palette p = on ? draw::green() : draw::grey();
    draw::roundedRect(cr, 2, 4, 108, 48, 24);
    draw::verticalGradient(cr, 4, 52, p.top, p.bottom);
    cairo_fill_preserve(cr);
    draw::setColor(cr, p.rim);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    const double knobX = on ? 84 : 28;
    draw::circle(cr, knobX, 28, 19);
    draw::verticalGradient(cr, 9, 47, hex(0xffffff), hex(0xcfcfcf));
    cairo_fill_preserve(cr);
    draw::setColor(cr, hex(0x000000, 0.35));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    return c;
}

// A shop row: a growing pile of chips on the left and the pack's amount.
Canvas shopRow(AssetWriter& out, int i) {
    static const std::array<const char*, 5> amounts = {"10,000", "60,000", "150,000", "400,000", "1,000,000"};
    Canvas c(620, 146);
    cairo_t* cr = c.cr();
    draw::roundedRect(cr, 2, 4, 616, 140, 18);
    draw::setColor(cr, {0, 0, 0, 0.5});
    cairo_fill(cr);
    draw::roundedRect(cr, 2, 2, 616, 138, 18);
    draw::verticalGradient(cr, 2, 140, hex(0x3e2c56), hex(0x1a1026));
    cairo_fill(cr);
    draw::goldRim(cr, 2, 2, 616, 138, 18, 2.5);
    // The pile grows with the pack.
    static const std::array<std::uint32_t, 5> colours = {0xd3202a, 0x1d58c4, 0x1f9a42, 0x1c1c1c, 0x7b2bbf};
    const int stacks = 1 + i;
    for (int s = 0; s < stacks; ++s) {
        const double x = 40 + (s % 3) * 30 + (s >= 3 ? 15 : 0);
        const double base = s >= 3 ? 118 : 104;
        const int height = 3 + i * 2 - s % 2;
        for (int k = 0; k < height; ++k) {
            draw::chipIcon(cr, x, base - k * 6, 17, hex(colours[static_cast<std::size_t>((s + k / 3) % 5)]),
                           hex(0xffffff));
        }
    }
    draw::TextStyle t;
    t.size = 40;
    t.goldFill = true;
    t.outlineWidth = 2;
    t.outline = hex(0x2a1000);
    t.shadowOffset = 2;
    draw::text(cr, amounts[static_cast<std::size_t>(i)], 290, 52, t, 250);
    draw::TextStyle u;
    u.size = 20;
    u.color = hex(0xe8dcc8);
    draw::caption(cr, out.caption("shop.chips"), {170, 78, 240, 28}, u);
    if (i > 0) {
        draw::roundedRect(cr, 430, 8, 176, 30, 15);
        draw::verticalGradient(cr, 8, 38, hex(0xff6a4a), hex(0xb0101a));
        cairo_fill(cr);
        draw::TextStyle b;
        b.size = 18;
        // The bigger packs' tags: their bonus in numbers, the two biggest in words.
        const draw::Box tag{436, 10, 164, 26};
        if (i <= 2) {
            draw::text(cr, i == 1 ? "+20%" : "+50%", 518, 23, b, 164);
        } else {
            draw::caption(cr, out.caption(i == 3 ? "shop.best_value" : "shop.mega_pack"), tag, b);
        }
    }
    return c;
}

// A long option entry: an icon disc on the left and the caption across the rest.
Canvas optionButton(const Caption& caption, const draw::Palette& p, int icon) {
    Canvas c(540, 92);
    draw::buttonBody(c, p, false, 24);
    cairo_t* cr = c.cr();
    const double cx = 56;
    const double cy = 43;
    draw::circle(cr, cx, cy, 30);
    draw::setColor(cr, {0, 0, 0, 0.28});
    cairo_fill(cr);
    draw::setColor(cr, hex(0xffffff));
    switch (icon) {
        case 0:    // sound on
        case 1: {  // sound off
            cairo_move_to(cr, cx - 16, cy - 7);
            cairo_line_to(cr, cx - 8, cy - 7);
            cairo_line_to(cr, cx + 2, cy - 16);
            cairo_line_to(cr, cx + 2, cy + 16);
            cairo_line_to(cr, cx - 8, cy + 7);
            cairo_line_to(cr, cx - 16, cy + 7);
            cairo_close_path(cr);
            cairo_fill(cr);
            cairo_set_line_width(cr, 3);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            if (icon == 0) {
                for (int k = 0; k < 2; ++k) {
                    cairo_new_path(cr);
                    cairo_arc(cr, cx + 2, cy, 8 + k * 7, -0.8, 0.8);
                    cairo_stroke(cr);
                }
            } else {
                draw::cross(cr, cx + 13, cy, 6, 3, hex(0xffffff));
            }
            break;
        }
        case 2:  // review: a star
            draw::star(cr, cx, cy, 18, 8, 5);
            draw::setColor(cr, hex(0xfff2a0));
            cairo_fill(cr);
            break;
        case 3: {  // social page
            draw::roundedRect(cr, cx - 16, cy - 16, 32, 32, 7);
            cairo_fill(cr);
            draw::TextStyle t;
            t.size = 28;
            t.color = p.bottom;
            draw::text(cr, "f", cx + 2, cy + 2, t);
            break;
        }
        case 4: {  // videos
            draw::roundedRect(cr, cx - 19, cy - 13, 38, 26, 8);
            cairo_fill(cr);
            cairo_move_to(cr, cx - 5, cy - 7);
            cairo_line_to(cr, cx + 8, cy);
            cairo_line_to(cr, cx - 5, cy + 7);
            cairo_close_path(cr);
            draw::setColor(cr, p.bottom);
            cairo_fill(cr);
            break;
        }
        case 5: {  // rules: an open book
            for (int side = -1; side <= 1; side += 2) {
                cairo_move_to(cr, cx, cy - 10);
                cairo_curve_to(cr, cx + side * 8, cy - 15, cx + side * 14, cy - 14, cx + side * 18, cy - 12);
                cairo_line_to(cr, cx + side * 18, cy + 12);
                cairo_curve_to(cr, cx + side * 14, cy + 10, cx + side * 8, cy + 11, cx, cy + 15);
                cairo_close_path(cr);
            }
            cairo_fill(cr);
            break;
        }
        case 6: {  // user id: a card with a head
            draw::roundedRect(cr, cx - 19, cy - 13, 38, 26, 4);
            cairo_fill(cr);
            draw::circle(cr, cx - 9, cy - 2, 5);
            cairo_rectangle(cr, cx + 1, cy - 5, 13, 3);
            cairo_rectangle(cr, cx + 1, cy + 2, 10, 3);
            draw::setColor(cr, p.bottom);
            cairo_fill(cr);
            break;
        }
        case 8: {  // more settings: three sliders with their knobs
            cairo_set_line_width(cr, 3);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            for (int k = 0; k < 3; ++k) {
                const double y = cy - 11 + 11 * k;
                cairo_move_to(cr, cx - 16, y);
                cairo_line_to(cr, cx + 16, y);
                cairo_stroke(cr);
                draw::circle(cr, cx + (k == 1 ? 7 : -6), y, 5);
                cairo_fill(cr);
            }
            break;
        }
        default: {  // privacy: a shield with a tick
            cairo_move_to(cr, cx, cy - 18);
            cairo_line_to(cr, cx + 15, cy - 12);
            cairo_curve_to(cr, cx + 15, cy + 4, cx + 8, cy + 13, cx, cy + 18);
            cairo_curve_to(cr, cx - 8, cy + 13, cx - 15, cy + 4, cx - 15, cy - 12);
            cairo_close_path(cr);
            cairo_fill(cr);
            cairo_move_to(cr, cx - 7, cy);
            cairo_line_to(cr, cx - 2, cy + 6);
            cairo_line_to(cr, cx + 8, cy - 6);
            draw::setColor(cr, p.bottom);
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
            break;
        }
    }
    draw::TextStyle t;
    t.size = 34;
    t.outlineWidth = 2;
    t.outline = p.rim;
    t.shadowOffset = 2;
    // Right of the icon disc.
    draw::caption(cr, caption, {100, 12, 400, 62}, t);
    return c;
}

// The shines are drawn over the offer button, so their middle stays clear and the light sits
// around the button's edge.
Canvas shines(bool rays) {
    Canvas c(440, 440);
    cairo_t* cr = c.cr();
    if (rays) {
        for (int i = 0; i < 16; ++i) {
            cairo_save(cr);
            cairo_translate(cr, 220, 220);
            cairo_rotate(cr, i * kPi / 8);
            cairo_move_to(cr, -5, -90);
            cairo_line_to(cr, -26, -218);
            cairo_line_to(cr, 26, -218);
            cairo_line_to(cr, 5, -90);
            cairo_close_path(cr);
            cairo_restore(cr);
        }
        cairo_pattern_t* p = cairo_pattern_create_radial(220, 220, 90, 220, 220, 220);
        cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.95, 0.63, 0);
        cairo_pattern_add_color_stop_rgba(p, 0.3, 1, 0.95, 0.63, 0.55);
        cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.82, 0.25, 0);
        cairo_set_source(cr, p);
        cairo_pattern_destroy(p);
        cairo_fill(cr);
    } else {
        draw::circle(cr, 220, 220, 220);
        cairo_pattern_t* p = cairo_pattern_create_radial(220, 220, 100, 220, 220, 220);
        cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0);
        cairo_pattern_add_color_stop_rgba(p, 0.35, 1, 0.95, 0.7, 0.4);
        cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.88, 0.44, 0);
        cairo_set_source(cr, p);
        cairo_pattern_destroy(p);
        cairo_fill(cr);
        Rng rng(0x5a17);
        for (int i = 0; i < 10; ++i) {
            const double a = rng.uniform(0, 2 * kPi);
            const double r = rng.uniform(150, 205);
            draw::sparkle(cr, 220 + r * std::cos(a), 220 + r * std::sin(a), rng.uniform(8, 18),
                          hex(0xfff6d0));
        }
    }
    return c;
}

Canvas outOfChipsTitle(const Caption& title) {
    Canvas c(600, 300);
    cairo_t* cr = c.cr();
    // An empty chip rack: five dark slots with one last red chip.
    draw::roundedRect(cr, 130, 160, 340, 110, 18);
    draw::verticalGradient(cr, 160, 270, hex(0x5a3418), hex(0x24120a));
    cairo_fill(cr);
    draw::goldRim(cr, 130, 160, 340, 110, 18, 3);
    for (int i = 0; i < 5; ++i) {
        draw::roundedRect(cr, 150 + i * 62, 178, 52, 74, 24);
        draw::verticalGradient(cr, 178, 252, hex(0x0a0604), hex(0x2a160a));
        cairo_fill(cr);
    }
    draw::chipIcon(cr, 424, 214, 24, hex(0xd3202a), hex(0xffffff));
    draw::TextStyle t;
    t.family = "Liberation Serif";
    t.size = 72;
    t.goldFill = true;
    t.outlineWidth = 4;
    t.outline = hex(0x2a1000);
    t.shadowOffset = 4;
    // Above the five chip slots.
    draw::caption(cr, title, {10, 24, 580, 112}, t);
    return c;
}

// The out-of-chips screen writes its description on the bar in the player's language.
Canvas textBar() {
    Canvas c(640, 110);
    cairo_t* cr = c.cr();
    draw::roundedRect(cr, 4, 4, 632, 102, 24);
    draw::setColor(cr, hex(0x0a0612, 0.85));
    cairo_fill(cr);
    draw::goldRim(cr, 4, 4, 632, 102, 24, 3);
    return c;
}

Canvas bigOfferButton(const Caption& label) {
    Canvas c(460, 220);
    cairo_t* cr = c.cr();
    Canvas body(460, 220);
    draw::buttonBody(body, draw::red(), false, 40);
    cairo_set_source_surface(cr, body.surface(), 0, 0);
    cairo_paint(cr);
    draw::chipIcon(cr, 90, 110, 46, hex(0xe6b43a), hex(0x6a1010));
    draw::TextStyle t;
    t.family = "Liberation Serif";
    t.size = 46;
    t.goldFill = true;
    t.outlineWidth = 3;
    t.outline = hex(0x3a0000);
    t.shadowOffset = 3;
    // Right of the chip.
    draw::caption(cr, label, {140, 20, 300, 160}, t);
    return c;
}

// The special offer's panel; without a sale (the desktop edition sells no chips) it keeps only
// its frame and title, and the game writes across its middle why there is nothing to buy.
Canvas eventPanel(AssetWriter& out, bool onSale) {
    Canvas c(640, 840);
    draw::board(c, 32, hex(0x5a1020), hex(0x1a040a));
    cairo_t* cr = c.cr();
    draw::TextStyle t;
    t.family = "Liberation Serif";
    t.size = 58;
    t.goldFill = true;
    t.outlineWidth = 3;
    t.outline = hex(0x2a0000);
    t.shadowOffset = 3;
    draw::caption(cr, out.caption("event.title"), {60, 50, 520, 80}, t);
    if (!onSale) {
        return c;
    }
    // The game writes its message in the player's language across the band at y 272 (568 from
    // the bottom), so the heap of chips starts below it; the price goes on the Buy button.
    for (int k = 0; k < 3; ++k) {
        for (int s = 0; s < 5; ++s) {
            for (int h = 0; h < 6 - std::abs(s - 2); ++h) {
                draw::chipIcon(cr, 180 + s * 70, 390 - h * 12 + k * 40, 34,
                               hex(std::array<std::uint32_t, 4>{0xd3202a, 0x1d58c4, 0x1c1c1c,
                                                                0xe6b43a}[(s + h + k) % 4]),
                               hex(0xffffff));
            }
        }
    }
    draw::roundedRect(cr, 80, 512, 480, 76, 38);
    draw::verticalGradient(cr, 512, 588, hex(0xffe98a), hex(0xc7861c));
    cairo_fill(cr);
    draw::TextStyle a;
    a.size = 46;
    a.color = hex(0x4a1a00);
    draw::caption(cr, out.caption("event.amount"), {100, 518, 440, 64}, a);
    draw::TextStyle b;
    b.size = 28;
    b.color = hex(0xfff2d8);
    draw::caption(cr, out.caption("event.once"), {60, 600, 520, 48}, b);
    return c;
}

Canvas loadingSpinner() {
    Canvas c(120, 120);
    cairo_t* cr = c.cr();
    for (int i = 0; i < 12; ++i) {
        const double a = 2 * kPi * i / 12;
        draw::circle(cr, 60 + 44 * std::cos(a), 60 + 44 * std::sin(a), 6 + i * 0.4);
        draw::setColor(cr, hex(0xe8c060, 0.15 + 0.07 * i));
        cairo_fill(cr);
    }
    return c;
}

Canvas privacyText(const Caption& text) {
    Canvas c(560, 300);
    draw::TextStyle t;
    t.bold = false;
    t.size = 20;
    t.color = hex(0xf2ead8);
    draw::captionParagraph(c.cr(), text, {10, 10, 540, 280}, t, false, 1.15);
    return c;
}

Canvas linkText(const Caption& label) {
    Canvas c(170, 46);
    cairo_t* cr = c.cr();
    draw::TextStyle t;
    t.size = 22;
    t.color = hex(0x8ac8ff);
    // Above its underline.
    draw::caption(cr, label, {5, 6, 160, 30}, t);
    cairo_rectangle(cr, 22, 34, 126, 2);
    draw::setColor(cr, hex(0x8ac8ff));
    cairo_fill(cr);
    return c;
}

Canvas contentsPanel(AssetWriter& out) {
    Canvas c(560, 270);
    cairo_t* cr = c.cr();
    static const std::array<const char*, 3> labels = {"setting.my_chips", "setting.blinds", "setting.buy_in"};
    for (int i = 0; i < 3; ++i) {
        const double y = 10 + i * 88;
        draw::roundedRect(cr, 4, y, 552, 74, 16);
        draw::setColor(cr, hex(0x06040a, 0.7));
        cairo_fill(cr);
        draw::roundedRect(cr, 4, y, 552, 74, 16);
        draw::setColor(cr, hex(0xe8c060, 0.5));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        draw::TextStyle t;
        t.size = 22;
        t.color = hex(0xe8c060);
        // The row's left part; the game writes the value on the right.
        draw::caption(cr, out.caption(labels[static_cast<std::size_t>(i)]), {15, y + 8, 170, 58}, t);
    }
    return c;
}

Canvas gaugeBar(bool fill) {
    Canvas c(420, 30);
    cairo_t* cr = c.cr();
    draw::roundedRect(cr, 1, 1, 418, 28, 14);
    if (fill) {
        draw::verticalGradient(cr, 1, 29, hex(0xfff08a), hex(0xe0a010));
        cairo_fill(cr);
        draw::roundedRect(cr, 8, 4, 404, 8, 4);
        draw::setColor(cr, {1, 1, 1, 0.5});
    } else {
        draw::setColor(cr, hex(0x05030a));
        cairo_fill_preserve(cr);
        draw::setColor(cr, hex(0xe8c060, 0.7));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        return c;
    }
    cairo_fill(cr);
    return c;
}

Canvas knob() {
    Canvas c(52, 52);
    draw::roundButton(c, draw::gold(), false);
    return c;
}

Canvas plusMinus(bool plus) {
    Canvas c(66, 66);
    draw::roundButton(c, plus ? draw::green() : draw::red(), false);
    cairo_t* cr = c.cr();
    cairo_rectangle(cr, 19, 29, 28, 7);
    if (plus) cairo_rectangle(cr, 29.5, 18.5, 7, 28);
    draw::setColor(cr, hex(0xffffff));
    cairo_fill(cr);
    return c;
}

}  // namespace

void generatePopups(AssetWriter& out) {
    auto button = [&out](int w, int h, const char* key, const draw::Palette& p, double size = 0) {
        return draw::makeButton(w, h, out.caption(key), p, false, size);
    };
    (void)out.picture("common/Ok.webp", button(210, 84, "common.ok", draw::green()));
    (void)out.picture("common/Yes.webp", button(210, 84, "common.yes", draw::green()));
    (void)out.picture("common/No.webp", button(210, 84, "common.no", draw::red()));
    (void)out.picture("common/More.webp", button(210, 84, "common.more", draw::blue()));

    (void)out.picture("shop/Shop.webp", heading(220, 64, out.caption("shop.title"), 50));
    for (int i = 0; i < 5; ++i)
        (void)out.picture("shop/List0" + std::to_string(i) + ".webp", shopRow(out, i));

    (void)out.picture("event/EventPopup.webp", eventPanel(out, true));
    (void)out.picture("event/EventPopupNoSale.webp", eventPanel(out, false));

    (void)out.picture("allin/Allin.webp", outOfChipsTitle(out.caption("allin.title")));
    (void)out.picture("allin/Event.webp", bigOfferButton(out.caption("allin.special_offer")));
    (void)out.picture("allin/Free.webp", button(250, 140, "allin.free", draw::green(), 38));
    (void)out.picture("allin/Shop.webp", button(250, 140, "allin.shop", draw::blue(), 46));

    (void)out.picture("option/Option.webp", heading(240, 64, out.caption("option.title"), 46));
    (void)out.picture("option/SoundOn.webp", optionButton(out.caption("option.sound_on"), draw::green(), 0));
    (void)out.picture("option/SoundOff.webp", optionButton(out.caption("option.sound_off"), draw::grey(), 1));
    (void)out.picture("option/Review.webp", optionButton(out.caption("option.rate"), draw::gold(), 2));
    (void)out.picture("option/Facebook.webp", optionButton(out.caption("option.follow"), draw::blue(), 3));
    (void)out.picture("option/Youtube.webp", optionButton(out.caption("option.videos"), draw::red(), 4));
    (void)out.picture("option/OptionRules.webp",
                      optionButton(out.caption("option.rules"), draw::purple(), 5));
    (void)out.picture("option/GDPR.webp", optionButton(out.caption("option.privacy"), draw::orange(), 7));

    (void)out.picture("setting/Setting.webp", heading(420, 64, out.caption("setting.title"), 44));
    (void)out.picture("setting/Contents.webp", contentsPanel(out));
    draw::buttonPair(out, "setting/Button9Player", 270, 100, out.caption("setting.nine"), draw::green(), 36);
    draw::buttonPair(out, "setting/Button5Player", 270, 100, out.caption("setting.five"), draw::blue(), 36);
    draw::buttonPair(out, "setting/ButtonShop", 270, 84, out.caption("setting.shop"), draw::gold(), 36);

    (void)out.picture("gdpr/title_gdpr.webp", heading(420, 64, out.caption("gdpr.title"), 42));
    (void)out.picture("gdpr/title_notice.webp", heading(480, 64, out.caption("gdpr.notice_title"), 40));
    (void)out.picture("gdpr/content_gdpr.webp", privacyText(out.caption("gdpr.consent")));
    (void)out.picture("gdpr/content_notice.webp", privacyText(out.caption("gdpr.notice")));
    (void)out.picture("gdpr/learnmore.webp", linkText(out.caption("gdpr.learn_more")));
    (void)out.picture("gdpr/bt_agree_a.webp", button(420, 92, "gdpr.i_agree", draw::green(), 38));
    (void)out.picture("gdpr/bt_agree_b.webp", button(270, 92, "gdpr.agree", draw::green(), 36));
    (void)out.picture("gdpr/bt_disagree.webp", button(270, 92, "gdpr.disagree", draw::grey(), 34));
    (void)out.picture("gdpr/bt_yes.webp", button(270, 92, "gdpr.yes", draw::green(), 38));
    (void)out.picture("gdpr/bt_no.webp", button(270, 92, "gdpr.no", draw::grey(), 38));
    // The rest carries no words: the default pictures serve every language.
    if (out.localised()) return;

    Canvas dim(32, 32);
    draw::setColor(dim.cr(), hex(0x000000));
    cairo_paint(dim.cr());
    (void)out.picture("common/Pop_Back.webp", dim);
    (void)out.picture("common/Popup.webp", boardOf(680, 520));
    (void)out.picture("common/Board.webp", boardOf(680, 920));
    (void)out.picture("common/List.webp", listFrame());
    (void)out.picture("common/Close.webp", closeButton(64, false, draw::red()));
    (void)out.picture("common/Close00.webp", closeButton(64, false, draw::red()));
    (void)out.picture("common/Close01.webp", closeButton(64, true, draw::red()));
    (void)out.picture("common/Cross_Close.webp", closeButton(64, false, draw::grey()));
    // No captions: the statistics screen writes its own words on them, in the player's language.
    (void)out.picture("stats/Button.webp", draw::makeButton(260, 84, {}, draw::red(), false));
    (void)out.picture("stats/Step.webp", draw::makeButton(84, 84, {}, draw::blue(), false));
    // No caption of its own: the shop writes the store's price (or "BUY") on it.
    (void)out.picture("shop/ButtonBuy.webp", draw::makeButton(176, 66, {}, draw::green(), false));
    (void)out.picture("event/EventClose.webp", closeButton(64, false, draw::red()));
    // No caption: the game writes the price (or BUY) on it.
    draw::buttonPair(out, "event/ButtonBuy", 330, 104, {}, draw::gold(), 44);
    (void)out.picture("allin/TextBar.webp", textBar());
    (void)out.picture("allin/Shine0.webp", shines(true));
    (void)out.picture("allin/Shine1.webp", shines(false));
    // No caption of its own: the options write "User Id: ..." with the player's id on it.
    (void)out.picture("option/UUID.webp", optionButton({}, draw::teal(), 6));
    // No caption: the options write "more settings" in the player's language on it.
    (void)out.picture("option/Aids.webp", optionButton({}, draw::blue(), 8));
    (void)out.picture("aids/SwitchOn.webp", aidSwitch(true));
    (void)out.picture("aids/SwitchOff.webp", aidSwitch(false));
    // The speed steps and the question buttons carry texts the game writes on them.
    (void)out.picture("aids/Step.webp", draw::makeButton(110, 62, {}, draw::grey(), false));
    (void)out.picture("aids/StepOn.webp", draw::makeButton(110, 62, {}, draw::gold(), false));
    // The more-settings page's two tabs, captioned by the game.
    (void)out.picture("aids/Tab.webp", draw::makeButton(262, 56, {}, draw::grey(), false));
    (void)out.picture("aids/TabOn.webp", draw::makeButton(262, 56, {}, draw::gold(), false));
    (void)out.picture("aids/ButtonGreen.webp", draw::makeButton(270, 84, {}, draw::green(), false));
    (void)out.picture("aids/ButtonRed.webp", draw::makeButton(270, 84, {}, draw::red(), false));
    (void)out.picture("setting/Board.webp", boardOf(660, 800));
    (void)out.picture("setting/Gage.webp", gaugeBar(false));
    (void)out.picture("setting/GageYellow.webp", gaugeBar(true));
    (void)out.picture("setting/GageScroll.webp", knob());
    (void)out.picture("setting/GageMinus.webp", plusMinus(false));
    (void)out.picture("setting/GagePlus.webp", plusMinus(true));
    (void)out.picture("setting/Close00.webp", closeButton(64, false, draw::red()));
    (void)out.picture("setting/Close01.webp", closeButton(64, true, draw::red()));
    (void)out.picture("gdpr/board.webp", boardOf(660, 780));
    (void)out.picture("gdpr/loading.webp", loadingSpinner());
}

}  // namespace assetgen
