#include "Draw.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <mutex>

#include "engine/Log.h"

namespace assetgen::draw {

Palette gold() { return {hex(0xffe58a), hex(0xc7861c), hex(0x6b4208), hex(0x3b2000)}; }
Palette green() { return {hex(0x7ee06a), hex(0x1f8a2e), hex(0x0c4416), hex(0xffffff)}; }
Palette red() { return {hex(0xff7a6b), hex(0xb81f1f), hex(0x5a0a0a), hex(0xffffff)}; }
Palette blue() { return {hex(0x7cc4ff), hex(0x1f5fbf), hex(0x0b2a5e), hex(0xffffff)}; }
Palette grey() { return {hex(0xd8d8d8), hex(0x6d6d6d), hex(0x2e2e2e), hex(0xffffff)}; }
Palette purple() { return {hex(0xd59bff), hex(0x6d2cb5), hex(0x32105a), hex(0xffffff)}; }
Palette orange() { return {hex(0xffc16b), hex(0xe0650f), hex(0x6e2a04), hex(0xffffff)}; }
Palette teal() { return {hex(0x7bf0de), hex(0x0f8f86), hex(0x064540), hex(0xffffff)}; }

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    r = std::min({r, w / 2, h / 2});
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

void bubble(cairo_t* cr, const Bubble& b) {
    auto shape = [&](double dy) {
        roundedRect(cr, b.x, b.y + dy, b.w, b.h, b.radius);
        cairo_move_to(cr, b.baseX, b.tailTop + dy);
        cairo_line_to(cr, b.tipX, b.tipY + dy);
        cairo_line_to(cr, b.baseX, b.tailBottom + dy);
        cairo_close_path(cr);
    };
    shape(b.shadowDrop);
    setColor(cr, b.shadow);
    cairo_fill(cr);
    shape(0);
    verticalGradient(cr, b.y, b.y + b.h, b.top, b.bottom);
    cairo_fill_preserve(cr);
    setColor(cr, b.edge);
    cairo_set_line_width(cr, b.edgeWidth);
    cairo_stroke(cr);
}

void circle(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_close_path(cr);
}

void star(cairo_t* cr, double cx, double cy, double r, double ri, int points) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        const double a = -kPi / 2 + kPi * i / points;
        const double rr = (i % 2 == 0) ? r : ri;
        const double x = cx + rr * std::cos(a);
        const double y = cy + rr * std::sin(a);
        if (i == 0) {
            cairo_move_to(cr, x, y);
        } else {
            cairo_line_to(cr, x, y);
        }
    }
    cairo_close_path(cr);
}

void setColor(cairo_t* cr, const Rgba& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void verticalGradient(cairo_t* cr, double y0, double y1, const Rgba& top, const Rgba& bottom) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
}

void radialGradient(cairo_t* cr, double cx, double cy, double r, const Rgba& inner, const Rgba& outer) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, inner.r, inner.g, inner.b, inner.a);
    cairo_pattern_add_color_stop_rgba(p, 1, outer.r, outer.g, outer.b, outer.a);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
}

namespace {

// Cairo's glyph caches race when several threads shape the same font at once (every language draws
// the same pictures side by side), so all text goes through Pango one call at a time. The shapes
// and the encoding around it still run in parallel.
std::mutex g_textMutex;

PangoLayout* makeLayout(cairo_t* cr, const std::string& s, const TextStyle& style) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    // Unhinted outlines give the same pixels on every machine with the same fonts.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(pango_layout_get_context(layout), options);
    cairo_font_options_destroy(options);
    pango_layout_context_changed(layout);

    PangoFontDescription* desc = pango_font_description_new();
    pango_font_description_set_family(desc, style.family.c_str());
    pango_font_description_set_weight(desc, style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(desc, style.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    pango_font_description_set_absolute_size(desc, style.size * PANGO_SCALE);
    pango_layout_set_font_description(layout, desc);
    pango_font_description_free(desc);
    pango_layout_set_text(layout, s.c_str(), -1);
    return layout;
}

void renderLayout(cairo_t* cr, PangoLayout* layout, double x, double y, const TextStyle& style,
                  double height) {
    if (style.shadowOffset > 0) {
        cairo_save(cr);
        cairo_move_to(cr, x + style.shadowOffset * 0.6, y + style.shadowOffset);
        pango_cairo_layout_path(cr, layout);
        setColor(cr, style.shadow);
        if (style.outlineWidth > 0) {
            cairo_set_line_width(cr, style.outlineWidth * 2);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke_preserve(cr);
        }
        cairo_fill(cr);
        cairo_restore(cr);
    }
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, x, y);
    pango_cairo_layout_path(cr, layout);
    if (style.outlineWidth > 0) {
        setColor(cr, style.outline);
        cairo_set_line_width(cr, style.outlineWidth * 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
    if (style.goldFill) {
        cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + height);
        cairo_pattern_add_color_stop_rgb(p, 0.0, 1.0, 0.97, 0.78);
        cairo_pattern_add_color_stop_rgb(p, 0.45, 1.0, 0.82, 0.32);
        cairo_pattern_add_color_stop_rgb(p, 0.55, 0.86, 0.58, 0.12);
        cairo_pattern_add_color_stop_rgb(p, 1.0, 1.0, 0.86, 0.45);
        cairo_set_source(cr, p);
        cairo_pattern_destroy(p);
    } else {
        setColor(cr, style.color);
    }
    cairo_fill(cr);
    cairo_restore(cr);
}

std::atomic<int> g_missingGlyphs{0};

// A font that lacks a script draws empty boxes; count it so the run fails instead of shipping them.
void checkGlyphs(PangoLayout* layout, const std::string& s, const TextStyle& style) {
    const int unknown = pango_layout_get_unknown_glyphs_count(layout);
    if (unknown > 0) {
        g_missingGlyphs += unknown;
        engine::logLine("zentavo-assetgen: no glyphs for \"" + s + "\" in " + style.family +
                        " (install fonts-noto-core and fonts-noto-cjk)");
    }
}

}  // namespace

int missingGlyphs() { return g_missingGlyphs.load(); }

double text(cairo_t* cr, const std::string& s, double cx, double cy, TextStyle style, double maxWidth) {
    const std::lock_guard lock(g_textMutex);
    for (int attempt = 0; attempt < 40; ++attempt) {
        PangoLayout* layout = makeLayout(cr, s, style);
        pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
        PangoRectangle ink;
        PangoRectangle logical;
        pango_layout_get_pixel_extents(layout, &ink, &logical);
        const double w = logical.width + style.outlineWidth * 2;
        if (maxWidth > 0 && w > maxWidth && style.size > 6) {
            g_object_unref(layout);
            style.size *= std::max(0.6, std::min(0.97, maxWidth / w));
            continue;
        }
        // Centre on the ink vertically so capitals sit in the middle of a button.
        const double x = cx - logical.width / 2.0 - logical.x;
        const double y = cy - ink.height / 2.0 - ink.y;
        checkGlyphs(layout, s, style);
        renderLayout(cr, layout, x, y, style, ink.height + ink.y);
        g_object_unref(layout);
        return style.size;
    }
    return style.size;
}

namespace {

const cairo_user_data_key_t kPlacedKey{};

// The captions drawn on a surface live in its user data, so they travel with the canvas.
std::vector<PlacedCaption>& placedOn(cairo_surface_t* surface) {
    auto* list = static_cast<std::vector<PlacedCaption>*>(cairo_surface_get_user_data(surface, &kPlacedKey));
    if (list == nullptr) {
        list = new std::vector<PlacedCaption>();
        cairo_surface_set_user_data(surface, &kPlacedKey, list,
                                    [](void* p) { delete static_cast<std::vector<PlacedCaption>*>(p); });
    }
    return *list;
}

PangoLayout* placedLayout(cairo_t* cr, const PlacedCaption& p) {
    PangoLayout* layout = makeLayout(cr, p.text, p.style);
    if (p.wrapWidth > 0) {
        pango_layout_set_width(layout, static_cast<int>(p.wrapWidth * PANGO_SCALE));
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
        pango_layout_set_spacing(layout,
                                 static_cast<int>(p.style.size * (p.lineSpacing - 1.0) * PANGO_SCALE));
    }
    pango_layout_set_alignment(layout, p.centred ? PANGO_ALIGN_CENTER : PANGO_ALIGN_LEFT);
    return layout;
}

bool inkInside(const PlacedCaption& p, const PangoRectangle& ink) {
    const double o = p.style.outlineWidth;
    return p.x + ink.x - o >= p.box.x && p.x + ink.x + ink.width + o <= p.box.x + p.box.w &&
           p.y + ink.y - o >= p.box.y && p.y + ink.y + ink.height + o <= p.box.y + p.box.h;
}

// Shrinks one line (or a few, split at '\n') until its ink fits the box, centred on the box. The
// first test is the logical width against the box's width, as the pictures were always measured.
PlacedCaption fitLine(cairo_t* cr, PlacedCaption p) {
    const double floor = minimumSize(p.style.size);
    const double cx = p.box.x + p.box.w / 2;
    const double cy = p.box.y + p.box.h / 2;
    for (int attempt = 0; attempt < 80; ++attempt) {
        PangoLayout* layout = placedLayout(cr, p);
        PangoRectangle ink;
        PangoRectangle logical;
        pango_layout_get_pixel_extents(layout, &ink, &logical);
        g_object_unref(layout);
        const double w = logical.width + p.style.outlineWidth * 2;
        const bool canShrink = p.style.size > floor;
        const double measure = p.measureWidth > 0 ? p.measureWidth : p.box.w;
        if (w > measure && canShrink) {
            p.style.size = std::max(floor, p.style.size * std::max(0.6, std::min(0.97, measure / w)));
            continue;
        }
        // Centre on the ink vertically so capitals sit in the middle of a button.
        p.x = cx - logical.width / 2.0 - logical.x;
        p.y = cy - ink.height / 2.0 - ink.y;
        p.fits = inkInside(p, ink);
        if (p.fits || !canShrink) return p;
        p.style.size = std::max(floor, p.style.size * 0.95);
    }
    p.fits = false;
    return p;
}

// Shrinks a wrapped paragraph a pixel at a time until its lines fit the box's height.
PlacedCaption fitParagraph(cairo_t* cr, PlacedCaption p, double start, double floor) {
    p.x = p.box.x;
    p.y = p.box.y;
    for (double size = start; size >= floor; size -= 1) {
        p.style.size = size;
        PangoLayout* layout = placedLayout(cr, p);
        PangoRectangle ink;
        PangoRectangle logical;
        pango_layout_get_pixel_extents(layout, &ink, &logical);
        g_object_unref(layout);
        p.fits = logical.height <= p.box.h && inkInside(p, ink);
        if (p.fits) return p;
    }
    return p;
}

// Tries the caption's words, then its shorter wording, and draws the first that fits.
void drawFitted(cairo_t* cr, const Caption& c, PlacedCaption p,
                const std::function<PlacedCaption(const PlacedCaption&)>& fit) {
    p.key = c.key;
    p.text = c.text;
    PlacedCaption placed = fit(p);
    if (!placed.fits && !c.shorter.empty()) {
        p.text = c.shorter;
        PlacedCaption shorter = fit(p);
        if (shorter.fits) placed = shorter;
    }
    PangoLayout* layout = placedLayout(cr, placed);
    PangoRectangle ink;
    PangoRectangle logical;
    pango_layout_get_pixel_extents(layout, &ink, &logical);
    checkGlyphs(layout, placed.text, placed.style);
    renderLayout(cr, layout, placed.x, placed.y, placed.style,
                 placed.wrapWidth > 0 ? logical.height : ink.height + ink.y);
    g_object_unref(layout);
    placedOn(cairo_get_target(cr)).push_back(std::move(placed));
}

}  // namespace

double minimumSize(double nominal) { return std::max(11.0, nominal * 0.6); }

double caption(cairo_t* cr, const Caption& c, const Box& box, TextStyle style, double measureWidth) {
    const std::lock_guard lock(g_textMutex);
    if (c.text.empty()) return style.size;
    if (!c.family.empty()) style.family = c.family;
    PlacedCaption p;
    p.style = style;
    p.box = box;
    p.measureWidth = measureWidth;
    double size = style.size;
    drawFitted(cr, c, p, [&](const PlacedCaption& q) {
        PlacedCaption f = fitLine(cr, q);
        size = f.style.size;
        return f;
    });
    return size;
}

void captionParagraph(cairo_t* cr, const Caption& c, const Box& box, TextStyle style, bool centred,
                      double lineSpacing) {
    const std::lock_guard lock(g_textMutex);
    if (c.text.empty()) return;
    if (!c.family.empty()) style.family = c.family;
    PlacedCaption p;
    p.style = style;
    p.box = box;
    p.wrapWidth = box.w;
    p.lineSpacing = lineSpacing;
    p.centred = centred;
    // Body text starts large and settles on the biggest size whose lines fill the box.
    const double floor = minimumSize(style.size);
    drawFitted(cr, c, p,
               [&](const PlacedCaption& q) { return fitParagraph(cr, q, style.size * 1.5, floor); });
}

std::vector<PlacedCaption> placedCaptions(const Canvas& canvas) {
    const auto* list =
        static_cast<std::vector<PlacedCaption>*>(cairo_surface_get_user_data(canvas.surface(), &kPlacedKey));
    return list == nullptr ? std::vector<PlacedCaption>{} : *list;
}

int inkOutsideBox(const PlacedCaption& placed, int width, int height) {
    const std::lock_guard lock(g_textMutex);
    Canvas c(width, height);
    cairo_t* cr = c.cr();
    PangoLayout* layout = placedLayout(cr, placed);
    cairo_move_to(cr, placed.x, placed.y);
    pango_cairo_layout_path(cr, layout);
    g_object_unref(layout);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    if (placed.style.outlineWidth > 0) {
        cairo_set_line_width(cr, placed.style.outlineWidth * 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
    cairo_fill(cr);
    cairo_surface_flush(c.surface());
    const unsigned char* data = cairo_image_surface_get_data(c.surface());
    const int stride = cairo_image_surface_get_stride(c.surface());
    int outside = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const unsigned char alpha = data[static_cast<std::ptrdiff_t>(y) * stride + x * 4 + 3];
            const double px = x + 0.5;
            const double py = y + 0.5;
            const bool inBox = px >= placed.box.x && px <= placed.box.x + placed.box.w &&
                               py >= placed.box.y && py <= placed.box.y + placed.box.h;
            if (alpha > 0 && !inBox) ++outside;
        }
    }
    return outside;
}

double paragraph(cairo_t* cr, const std::string& s, double x, double y, double width, const TextStyle& style,
                 bool centred, double lineSpacing) {
    const std::lock_guard lock(g_textMutex);
    PangoLayout* layout = makeLayout(cr, s, style);
    pango_layout_set_width(layout, static_cast<int>(width * PANGO_SCALE));
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    pango_layout_set_alignment(layout, centred ? PANGO_ALIGN_CENTER : PANGO_ALIGN_LEFT);
    pango_layout_set_spacing(layout, static_cast<int>(style.size * (lineSpacing - 1.0) * PANGO_SCALE));
    PangoRectangle logical;
    pango_layout_get_pixel_extents(layout, nullptr, &logical);
    checkGlyphs(layout, s, style);
    renderLayout(cr, layout, x, y, style, logical.height);
    g_object_unref(layout);
    return logical.height;
}

void buttonBody(Canvas& c, const Palette& p, bool pressed, double radius) {
    cairo_t* cr = c.cr();
    const double m = 3;
    const double w = c.width() - 2 * m;
    const double h = c.height() - 2 * m - 3;
    const double r = radius < 0 ? h / 2 : radius;
    const double dy = pressed ? 3 : 0;
    // Drop shadow under the unpressed button only: pressed, it sits on the surface.
    if (!pressed) {
        roundedRect(cr, m, m + 3, w, h, r);
        setColor(cr, {0, 0, 0, 0.45});
        cairo_fill(cr);
    }
    roundedRect(cr, m, m + dy, w, h, r);
    setColor(cr, p.rim);
    cairo_fill(cr);
    const double b = std::max(2.0, h * 0.06);
    const Rgba top = pressed ? p.top.darker(0.35) : p.top;
    const Rgba bottom = pressed ? p.bottom.darker(0.35) : p.bottom;
    roundedRect(cr, m + b, m + dy + b, w - 2 * b, h - 2 * b, std::max(1.0, r - b));
    verticalGradient(cr, m + dy + b, m + dy + h - b, top, bottom);
    cairo_fill(cr);
    if (!pressed) {
        // The shine: a soft white lens on the upper half.
        roundedRect(cr, m + b * 2, m + b * 1.5, w - 4 * b, (h - 2 * b) * 0.46, std::max(1.0, r - b * 2));
        verticalGradient(cr, m + b, m + h * 0.5, {1, 1, 1, 0.55}, {1, 1, 1, 0.05});
        cairo_fill(cr);
    } else {
        // An inner shadow along the top edge reads as pushed in.
        roundedRect(cr, m + b, m + dy + b, w - 2 * b, h * 0.3, std::max(1.0, r - b));
        verticalGradient(cr, m + dy + b, m + dy + b + h * 0.3, {0, 0, 0, 0.35}, {0, 0, 0, 0});
        cairo_fill(cr);
    }
}

namespace {

// The label's look on a button of this palette.
TextStyle buttonLabelStyle(const Canvas& c, const Palette& p, bool pressed, double labelSize) {
    const double h = c.height() - 9;
    TextStyle t;
    t.size = labelSize > 0 ? labelSize : h * 0.46;
    t.color = pressed ? p.text.darker(0.2) : p.text;
    const bool darkText = (p.text.r + p.text.g + p.text.b) < 1.0;
    t.outlineWidth = darkText ? 0 : std::max(1.0, t.size * 0.07);
    t.outline = p.rim.withAlpha(0.9);
    t.shadowOffset = darkText ? 0 : 1.5;
    return t;
}

}  // namespace

void button(Canvas& c, const std::string& label, const Palette& p, bool pressed, double labelSize) {
    buttonBody(c, p, pressed);
    const double h = c.height() - 9;
    text(c.cr(), label, c.width() / 2.0, 3 + h / 2.0 + (pressed ? 3 : 0),
         buttonLabelStyle(c, p, pressed, labelSize), c.width() - h * 0.6);
}

void button(Canvas& c, const Caption& label, const Palette& p, bool pressed, double labelSize) {
    buttonBody(c, p, pressed);
    // The label's box: the body inside its rim, kept clear of the rounded ends.
    const double h = c.height() - 9;
    const double w = c.width() - h * 0.6;
    const double rim = std::max(2.0, h * 0.06);
    caption(c.cr(), label, {(c.width() - w) / 2.0, 3 + rim + (pressed ? 3 : 0), w, h - 2 * rim},
            buttonLabelStyle(c, p, pressed, labelSize));
}

void roundButton(Canvas& c, const Palette& p, bool pressed) {
    cairo_t* cr = c.cr();
    const double cx = c.width() / 2.0;
    const double r = std::min(c.width(), c.height()) / 2.0 - 3;
    const double cy = c.height() / 2.0 - 1 + (pressed ? 2 : 0);
    if (!pressed) {
        circle(cr, cx, cy + 3, r);
        setColor(cr, {0, 0, 0, 0.45});
        cairo_fill(cr);
    }
    circle(cr, cx, cy, r);
    setColor(cr, p.rim);
    cairo_fill(cr);
    circle(cr, cx, cy, r - std::max(2.0, r * 0.1));
    verticalGradient(cr, cy - r, cy + r, pressed ? p.top.darker(0.35) : p.top,
                     pressed ? p.bottom.darker(0.35) : p.bottom);
    cairo_fill(cr);
    if (!pressed) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy - r * 0.42);
        cairo_scale(cr, 1.0, 0.55);
        circle(cr, 0, 0, r * 0.7);
        cairo_restore(cr);
        verticalGradient(cr, cy - r, cy, {1, 1, 1, 0.5}, {1, 1, 1, 0.05});
        cairo_fill(cr);
    }
}

void goldRim(cairo_t* cr, double x, double y, double w, double h, double r, double width) {
    roundedRect(cr, x + width / 2, y + width / 2, w - width, h - width, r);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgb(p, 0.0, 1.0, 0.93, 0.62);
    cairo_pattern_add_color_stop_rgb(p, 0.3, 0.85, 0.62, 0.2);
    cairo_pattern_add_color_stop_rgb(p, 0.7, 1.0, 0.84, 0.42);
    cairo_pattern_add_color_stop_rgb(p, 1.0, 0.6, 0.38, 0.08);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void board(Canvas& c, double radius, const Rgba& top, const Rgba& bottom) {
    cairo_t* cr = c.cr();
    const double w = c.width();
    const double h = c.height();
    roundedRect(cr, 2, 6, w - 4, h - 8, radius);
    setColor(cr, {0, 0, 0, 0.5});
    cairo_fill(cr);
    roundedRect(cr, 2, 2, w - 4, h - 8, radius);
    verticalGradient(cr, 0, h, top, bottom);
    cairo_fill(cr);
    // A faint light from the top so the board is not flat.
    roundedRect(cr, 2, 2, w - 4, h - 8, radius);
    radialGradient(cr, w / 2, 0, std::max(w, h) * 0.7, {1, 1, 1, 0.10}, {1, 1, 1, 0});
    cairo_fill(cr);
    goldRim(cr, 2, 2, w - 4, h - 8, radius, 6);
    roundedRect(cr, 14, 14, w - 28, h - 32, std::max(4.0, radius - 12));
    setColor(cr, hex(0xe8c36a, 0.35));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // Gold flourishes in the corners: a jewel with two scrolls along the edges.
    if (w >= 200 && h >= 200) {
        for (int corner = 0; corner < 4; ++corner) {
            const double sx = corner % 2 == 0 ? 1 : -1;
            const double sy = corner < 2 ? 1 : -1;
            cairo_save(cr);
            cairo_translate(cr, corner % 2 == 0 ? 22 : w - 22, corner < 2 ? 22 : h - 28);
            cairo_scale(cr, sx, sy);
            cairo_new_path(cr);
            cairo_move_to(cr, 6, 0);
            cairo_curve_to(cr, 18, -6, 30, 6, 42, 0);
            cairo_move_to(cr, 0, 6);
            cairo_curve_to(cr, -6, 18, 6, 30, 0, 42);
            setColor(cr, hex(0xe8c060, 0.8));
            cairo_set_line_width(cr, 2);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
            cairo_move_to(cr, 0, -6);
            cairo_line_to(cr, 6, 0);
            cairo_line_to(cr, 0, 6);
            cairo_line_to(cr, -6, 0);
            cairo_close_path(cr);
            verticalGradient(cr, -6, 6, hex(0xfff2b0), hex(0xc08a20));
            cairo_fill(cr);
            cairo_restore(cr);
        }
    }
}

void sparkle(cairo_t* cr, double cx, double cy, double r, const Rgba& c) {
    radialGradient(cr, cx, cy, r * 0.5, c, c.withAlpha(0));
    circle(cr, cx, cy, r * 0.5);
    cairo_fill(cr);
    cairo_new_path(cr);
    for (int i = 0; i < 4; ++i) {
        const double a = kPi / 2 * i;
        const double ca = std::cos(a);
        const double sa = std::sin(a);
        cairo_move_to(cr, cx + ca * r, cy + sa * r);
        cairo_line_to(cr, cx - sa * r * 0.12, cy + ca * r * 0.12);
        cairo_line_to(cr, cx + sa * r * 0.12, cy - ca * r * 0.12);
        cairo_close_path(cr);
    }
    radialGradient(cr, cx, cy, r, {1, 1, 1, c.a}, c.withAlpha(0.1));
    cairo_fill(cr);
    circle(cr, cx, cy, r * 0.12);
    setColor(cr, {1, 1, 1, c.a});
    cairo_fill(cr);
}

void chipIcon(cairo_t* cr, double cx, double cy, double r, const Rgba& body, const Rgba& stripe) {
    circle(cr, cx, cy + r * 0.08, r);
    setColor(cr, body.darker(0.5));
    cairo_fill(cr);
    circle(cr, cx, cy, r);
    setColor(cr, body);
    cairo_fill(cr);
    for (int i = 0; i < 6; ++i) {
        const double a = kPi / 3 * i;
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy, r * 0.86, a - 0.2, a + 0.2);
        cairo_set_line_width(cr, r * 0.26);
        setColor(cr, stripe);
        cairo_stroke(cr);
    }
    circle(cr, cx, cy, r * 0.6);
    setColor(cr, body.lighter(0.15));
    cairo_fill_preserve(cr);
    setColor(cr, stripe.withAlpha(0.8));
    cairo_set_line_width(cr, std::max(0.8, r * 0.06));
    cairo_stroke(cr);
}

void cross(cairo_t* cr, double cx, double cy, double half, double width, const Rgba& c) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx - half, cy - half);
    cairo_line_to(cr, cx + half, cy + half);
    cairo_move_to(cr, cx + half, cy - half);
    cairo_line_to(cr, cx - half, cy + half);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, width);
    setColor(cr, c);
    cairo_stroke(cr);
}

}  // namespace assetgen::draw

namespace assetgen::draw {

Canvas makeButton(int w, int h, const Caption& label, const Palette& p, bool pressed, double labelSize) {
    Canvas c(w, h);
    button(c, label, p, pressed, labelSize);
    return c;
}

void buttonPair(AssetWriter& out, const std::string& prefix, int w, int h, const Caption& label,
                const Palette& p, double labelSize) {
    (void)out.picture(prefix + "00.webp", makeButton(w, h, label, p, false, labelSize));
    (void)out.picture(prefix + "01.webp", makeButton(w, h, label, p, true, labelSize));
}

Canvas titleText(int w, int h, const Caption& s, double size) {
    Canvas c(w, h);
    TextStyle t;
    t.family = "Liberation Serif";
    t.size = size;
    t.goldFill = true;
    t.outlineWidth = std::max(1.5, size * 0.07);
    t.outline = hex(0x2a1600);
    t.shadowOffset = std::max(1.5, size * 0.06);
    caption(c.cr(), s, {4, 0, w - 8.0, static_cast<double>(h)}, t);
    return c;
}

void bulb(cairo_t* cr, double cx, double cy, double r, const Rgba& color, bool lit) {
    if (lit) {
        radialGradient(cr, cx, cy, r * 2.2, color.withAlpha(0.55), color.withAlpha(0));
        circle(cr, cx, cy, r * 2.2);
        cairo_fill(cr);
    }
    circle(cr, cx, cy, r);
    radialGradient(cr, cx - r * 0.3, cy - r * 0.3, r * 1.3, lit ? Rgba{1, 1, 1, 1} : color.darker(0.45),
                   lit ? color : color.darker(0.75));
    cairo_fill_preserve(cr);
    setColor(cr, {0, 0, 0, 0.5});
    cairo_set_line_width(cr, std::max(0.6, r * 0.15));
    cairo_stroke(cr);
}

}  // namespace assetgen::draw
