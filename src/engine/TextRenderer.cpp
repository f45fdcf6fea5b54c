#include "engine/TextRenderer.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <cmath>
#include <map>

#include "engine/Assets.h"
#include "engine/Log.h"
#include "engine/TextCache.h"

// Fontconfig keeps its font patterns inside memory-mapped caches that the leak checker does not
// scan, so every program that draws text would report them as lost at exit. They are fontconfig's,
// not ours; the sanitizer runtime asks for this list by name (ignored in normal builds). On an X
// display SDL's video start connects to D-Bus, whose library keeps a little for the whole process.
extern "C" __attribute__((used, visibility("default"))) const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\nleak:libdbus-1.so\n";
}

namespace engine {
namespace {

// Families tried after the label's own for letters it lacks: Hangul, kana and Han, Thai and
// Devanagari, then whatever fontconfig finds.
constexpr const char* kFallbackFamilies =
    ",Liberation Sans,DejaVu Sans,Noto Sans CJK KR,Noto Sans Thai,Noto Sans Devanagari,Noto Sans,sans-serif";

PangoFontMap* fontMap() {
    static PangoFontMap* map = pango_cairo_font_map_new();  // kept for the whole run
    return map;
}

PangoContext* context() {
    static PangoContext* ctx = [] {
        PangoContext* c = pango_font_map_create_context(fontMap());
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
        pango_cairo_context_set_font_options(c, options);
        cairo_font_options_destroy(options);
        return c;
    }();
    return ctx;
}

double channel(std::uint8_t v) { return v / 255.0; }

// The text laid out in the style on the shared context; the caller unrefs it. Measuring and
// drawing both start here, so a measured size is always the size of the drawn picture.
PangoLayout* layoutFor(const std::string& text, const TextStyle& style) {
    PangoLayout* layout = pango_layout_new(context());
    pango_layout_set_text(layout, text.c_str(), static_cast<int>(text.size()));
    const std::string families = style.family + kFallbackFamilies;
    PangoFontDescription* font = pango_font_description_from_string("Sans");
    pango_font_description_set_family(font, families.c_str());
    pango_font_description_set_absolute_size(font,
                                             std::max(1.0, static_cast<double>(style.size)) * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
    pango_layout_set_alignment(layout, style.align == TextAlign::Left    ? PANGO_ALIGN_LEFT
                                       : style.align == TextAlign::Right ? PANGO_ALIGN_RIGHT
                                                                         : PANGO_ALIGN_CENTER);
    if (style.maxWidth > 0.0f) {
        pango_layout_set_width(layout, static_cast<int>(style.maxWidth * PANGO_SCALE));
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    }
    return layout;
}

// Where a laid-out text goes in its picture: the picture's size (the outline's pad on every side
// included; 0 x 0 when nothing shows) and the point the layout is drawn from.
struct Placement {
    int width = 0;
    int height = 0;
    double originX = 0;
    double originY = 0;
};

Placement placementOf(PangoLayout* layout, const TextStyle& style) {
    // The logical box only: the ink box would cost a pass over every glyph's outline.
    PangoRectangle logical{};
    pango_layout_get_pixel_extents(layout, nullptr, &logical);
    const int pad = static_cast<int>(std::ceil(style.outlineWidth));
    Placement p;
    p.width = (style.maxWidth > 0.0f ? static_cast<int>(std::ceil(style.maxWidth)) : logical.width) + 2 * pad;
    p.height = logical.height + 2 * pad;
    if (p.width <= 0 || p.height <= 0) return {};
    p.originX = pad - (style.maxWidth > 0.0f ? 0 : logical.x);
    p.originY = pad - logical.y;
    return p;
}

}  // namespace

std::string registerFontFile(const std::string& assetName) {
    static std::map<std::string, std::string> families;  // asset name -> family ("" when unusable)
    if (auto it = families.find(assetName); it != families.end()) return it->second;
    std::string family;
    const std::string path = fullAssetPath(assetName);
    int count = 0;
    FcPattern* pattern = FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(path.c_str()), 0, nullptr, &count);
    FcChar8* name = nullptr;
    if (pattern && FcPatternGetString(pattern, FC_FAMILY, 0, &name) == FcResultMatch && name &&
        FcConfigAppFontAddFile(FcConfigGetCurrent(), reinterpret_cast<const FcChar8*>(path.c_str()))) {
        family = reinterpret_cast<const char*>(name);
        // Pango caches what fontconfig knew; tell it about the new file.
        pango_fc_font_map_config_changed(PANGO_FC_FONT_MAP(fontMap()));
        pango_context_changed(context());
        TextCache::shared().clear();
    } else {
        reportMissingAsset(assetName);
    }
    if (pattern) FcPatternDestroy(pattern);
    families[assetName] = family;
    return family;
}

Size measureText(const std::string& text, const TextStyle& style) {
    if (text.empty()) return {};
    PangoLayout* layout = layoutFor(text, style);
    const Placement p = placementOf(layout, style);
    g_object_unref(layout);
    return {static_cast<float>(p.width), static_cast<float>(p.height)};
}

Image renderText(const std::string& text, const TextStyle& style) {
    Image image;
    if (text.empty()) return image;
    PangoLayout* layout = layoutFor(text, style);
    const Placement place = placementOf(layout, style);
    const int width = place.width, height = place.height;
    if (width == 0) {
        g_object_unref(layout);
        return image;
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    const double originX = place.originX, originY = place.originY;
    if (style.outlineWidth > 0.0f) {
        cairo_move_to(cr, originX, originY);
        pango_cairo_layout_path(cr, layout);
        cairo_set_line_width(cr, 2.0 * style.outlineWidth);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        const Color4B& o = style.outlineColor;
        cairo_set_source_rgba(cr, channel(o.r), channel(o.g), channel(o.b), channel(o.a));
        cairo_stroke(cr);
    }
    cairo_move_to(cr, originX, originY);
    const Color4B& c = style.color;
    cairo_set_source_rgba(cr, channel(c.r), channel(c.g), channel(c.b), channel(c.a));
    pango_cairo_show_layout(cr, layout);
    cairo_destroy(cr);
    cairo_surface_flush(surface);

    image.width = width;
    image.height = height;
    image.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y) {
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        std::uint8_t* out =
            image.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 4;
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = row[x];
            const std::uint32_t a = p >> 24;
            std::uint32_t r = (p >> 16) & 0xffu, g = (p >> 8) & 0xffu, b = p & 0xffu;
            if (a != 0 && a != 255) {
                r = std::min(255u, (r * 255u + a / 2) / a);
                g = std::min(255u, (g * 255u + a / 2) / a);
                b = std::min(255u, (b * 255u + a / 2) / a);
            }
            out[x * 4 + 0] = static_cast<std::uint8_t>(r);
            out[x * 4 + 1] = static_cast<std::uint8_t>(g);
            out[x * 4 + 2] = static_cast<std::uint8_t>(b);
            out[x * 4 + 3] = static_cast<std::uint8_t>(a);
        }
    }
    cairo_surface_destroy(surface);
    g_object_unref(layout);
    return image;
}

}  // namespace engine
