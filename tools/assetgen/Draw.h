#pragma once

#include <string>

#include "AssetWriter.h"
#include "Canvas.h"
#include "Captions.h"

// The drawing kit that keeps the whole set in one look: rounded shapes, gradients, glossy buttons,
// gold-trimmed boards and text with outline and shadow. Every picture is drawn with these.
namespace assetgen::draw {

// The colour families of buttons and boards.
struct Palette {
    Rgba top;     // light end of the body gradient
    Rgba bottom;  // dark end
    Rgba rim;     // outer border
    Rgba text;
};

Palette gold();
Palette green();
Palette red();
Palette blue();
Palette grey();
Palette purple();
Palette orange();
Palette teal();

inline constexpr double kPi = 3.14159265358979323846;

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void circle(cairo_t* cr, double cx, double cy, double r);
// A star with n points, outer radius r, inner radius ri, first point straight up.
void star(cairo_t* cr, double cx, double cy, double r, double ri, int points);

// Sets a vertical linear gradient from y0 (top colour) to y1 (bottom colour) as the source.
void verticalGradient(cairo_t* cr, double y0, double y1, const Rgba& top, const Rgba& bottom);
void radialGradient(cairo_t* cr, double cx, double cy, double r, const Rgba& inner, const Rgba& outer);
void setColor(cairo_t* cr, const Rgba& c);

// A speech bubble: a rounded box with a pointed tail on its right, over its own drop shadow.
struct Bubble {
    double x, y, w, h, radius;          // the box
    double baseX, tailTop, tailBottom;  // the tail's base on the box's right side
    double tipX, tipY;                  // the tail's point
    double shadowDrop;                  // how far below the bubble its shadow falls
    Rgba shadow;
    Rgba top, bottom;  // body gradient from the box's top to its bottom
    Rgba edge;
    double edgeWidth;
};
void bubble(cairo_t* cr, const Bubble& b);

struct TextStyle {
    std::string family = "Liberation Sans";
    bool bold = true;
    bool italic = false;
    double size = 24;  // pixel height of the em box
    Rgba color{1, 1, 1, 1};
    double outlineWidth = 0;  // 0 = no outline
    Rgba outline{0, 0, 0, 1};
    double shadowOffset = 0;  // 0 = no drop shadow
    Rgba shadow{0, 0, 0, 0.6};
    bool goldFill = false;  // a vertical gold gradient instead of the plain colour
};

// Draws one line (or several, split at '\n') centred on (cx, cy); shrinks the size until the text
// fits maxWidth when maxWidth > 0. Returns the size used.
double text(cairo_t* cr, const std::string& s, double cx, double cy, TextStyle style, double maxWidth = 0);
// How many characters so far had no glyph in their font (0 when every script was covered).
[[nodiscard]] int missingGlyphs();
// A caption's place in its picture: the area its ink must stay inside.
struct Box {
    double x, y, w, h;
};

// A caption as it was drawn: the words used, the fitted style and where its layout sits, so the
// writer can refuse a caption that did not fit and the caption check can redraw its glyphs alone.
struct PlacedCaption {
    std::string key;
    std::string text;
    TextStyle style;
    double x = 0, y = 0;   // the layout's origin
    double wrapWidth = 0;  // > 0 for a wrapped paragraph
    double lineSpacing = 1.0;
    bool centred = true;
    Box box{};
    double measureWidth = 0;
    bool fits = true;
};

// The legible floor of a caption drawn at nominal size n: max(11 px, 60 % of n).
[[nodiscard]] double minimumSize(double nominal);

// Draws a caption centred in its box. It shrinks from style.size until its ink (outline included)
// fits the box, never below minimumSize; then it tries the caption's shorter wording; a caption
// that fits neither is still drawn but recorded as not fitting, which fails the picture's write.
// An empty caption draws nothing. Returns the size used.
// measureWidth, when not 0, is the width the caption's logical extent is held to first, for a
// picture whose words were always measured narrower than their box.
double caption(cairo_t* cr, const Caption& c, const Box& box, TextStyle style, double measureWidth = 0);
// A caption wrapped into the box's width, left-aligned or centred from the box's top; it shrinks
// until its lines fit the box's height.
void captionParagraph(cairo_t* cr, const Caption& c, const Box& box, TextStyle style, bool centred,
                      double lineSpacing);
// The captions drawn on a canvas so far, in drawing order.
[[nodiscard]] std::vector<PlacedCaption> placedCaptions(const Canvas& canvas);
// Redraws a placed caption's glyphs (fill and outline, no shadow) alone on a clear canvas of the
// given size and counts the pixels of ink outside its box.
[[nodiscard]] int inkOutsideBox(const PlacedCaption& placed, int width, int height);

// Draws a wrapped paragraph into the box starting at (x, y) of the given width, left-aligned or
// centred; returns the height used.
double paragraph(cairo_t* cr, const std::string& s, double x, double y, double width, const TextStyle& style,
                 bool centred, double lineSpacing = 1.0);

// A glossy pill button filling the canvas (minus a margin for its shadow). The pressed look is
// darker, sits lower and loses its shine, so the two pictures clearly differ.
void button(Canvas& c, const std::string& label, const Palette& p, bool pressed, double labelSize = 0);
void button(Canvas& c, const Caption& label, const Palette& p, bool pressed, double labelSize = 0);
// The same body without a label, for callers that draw their own icon on top.
void buttonBody(Canvas& c, const Palette& p, bool pressed, double radius = -1);
// A round icon button body of the given palette (close, option, back ...).
void roundButton(Canvas& c, const Palette& p, bool pressed);

// A dark board with a gold rim and an inner line, for popups and panels.
void board(Canvas& c, double radius = 28, const Rgba& top = hex(0x2a1f3d),
           const Rgba& bottom = hex(0x120c1c));
// A gold frame line around a rounded rectangle.
void goldRim(cairo_t* cr, double x, double y, double w, double h, double r, double width);
// A soft sparkle (four-point flare) of radius r.
void sparkle(cairo_t* cr, double cx, double cy, double r, const Rgba& c);
// A simple stylised chip seen from above, for icons and pack pictures.
void chipIcon(cairo_t* cr, double cx, double cy, double r, const Rgba& body, const Rgba& stripe);
// A close cross of the given half-size.
void cross(cairo_t* cr, double cx, double cy, double half, double width, const Rgba& c);

}  // namespace assetgen::draw

namespace assetgen::draw {

// A finished w x h button picture with a label.
// An empty Caption gives a blank button for pictures the game writes on itself.
[[nodiscard]] Canvas makeButton(int w, int h, const Caption& label, const Palette& p, bool pressed,
                                double labelSize = 0);
// Writes the normal and pressed pictures of a button as prefix + "00.webp" and prefix + "01.webp".
void buttonPair(AssetWriter& out, const std::string& prefix, int w, int h, const Caption& label,
                const Palette& p, double labelSize = 0);
// A plain title picture: gold lettering with a dark outline.
[[nodiscard]] Canvas titleText(int w, int h, const Caption& s, double size);
// A small glowing light bulb, lit or not. A lit bulb glows out to 2.2 r: leave that much room.
void bulb(cairo_t* cr, double cx, double cy, double r, const Rgba& color, bool lit);

}  // namespace assetgen::draw
