/*
 * Paints a set of small country flags and a globe for the case without a country, and hands each
 * to the AssetWriter under a name built from its code. generateFlags walks the table returned by
 * flags(), and framed() gives every painter a fresh canvas with rounded corners, then adds light
 * and a border. The painters are plain functions on a cairo context that share the stripe, star,
 * disc, crescent and cross helpers. Each must finish with its path painted and its saves and
 * restores balanced, because framed() goes on using the same context.
 */
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Draw.h"
#include "Groups.h"

namespace assetgen {

using draw::kPi;

namespace {

// Width and height of the flag field, used both as drawing units and, cast to int, as the canvas
// size. They should stay whole numbers. Many painters write the centre as 18, 12 and other
// positions as plain numbers, so changing these two alone would not rescale the flags.
constexpr double W = 36;
constexpr double H = 24;

// Paints one solid rectangle at once. The fill takes the whole current path, so a shape still
// pending from before would be painted in this colour too.
void rect(cairo_t* cr, double x, double y, double w, double h, std::uint32_t c) {
    cairo_rectangle(cr, x, y, w, h);
    draw::setColor(cr, hex(c));
    cairo_fill(cr);
}

// Splits the full height into bands from top to bottom. Without weights the bands are equal. With
// weights there must be at least one per colour, since they are read by the same index without a
// check. An empty colour list draws nothing.
void hStripes(cairo_t* cr, const std::vector<std::uint32_t>& colours,
              const std::vector<double>& weights = {}) {
    double total = 0;
    for (std::size_t i = 0; i < colours.size(); ++i) total += weights.empty() ? 1 : weights[i];
    double y = 0;
    for (std::size_t i = 0; i < colours.size(); ++i) {
        // Each band takes its share of the sum of the weights. Weights 2, 1, 1 add up to 4 and
        // give heights of 12, 6 and 6.
        const double h = H * (weights.empty() ? 1 : weights[i]) / total;
        // The extra half unit runs under the next band, which is painted over it, so no background
        // shines through where two edges meet on a fraction of a pixel. After the last band it
        // falls outside the field. The position y advances by the exact height, so the overlap
        // does not add up.
        rect(cr, 0, y, W, h + 0.5, colours[i]);
        y += h;
    }
}

// The same scheme from left to right across the width, with the same rule for weights. The weights
// 1, 2, 1 give bands of 9, 18 and 9.
void vStripes(cairo_t* cr, const std::vector<std::uint32_t>& colours,
              const std::vector<double>& weights = {}) {
    double total = 0;
    for (std::size_t i = 0; i < colours.size(); ++i) total += weights.empty() ? 1 : weights[i];
    double x = 0;
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const double w = W * (weights.empty() ? 1 : weights[i]) / total;
        rect(cr, x, 0, w + 0.5, H, colours[i]);
        x += w;
    }
}

// Paints a filled five-pointed star whose inner radius is 0.4 of the outer one. With turn 0 a
// point faces up, and a positive turn in radians rotates it clockwise, because y grows downwards.
// Flags that need another number of points, another ratio or just an outline call draw::star
// directly.
void starAt(cairo_t* cr, double x, double y, double r, std::uint32_t c, double turn = 0) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, turn);
    draw::star(cr, 0, 0, r, r * 0.4, 5);
    // Restoring before the fill is fine, since the path already holds transformed points and is
    // not part of what cairo_save keeps.
    cairo_restore(cr);
    draw::setColor(cr, hex(c));
    cairo_fill(cr);
}

void disc(cairo_t* cr, double x, double y, double r, std::uint32_t c) {
    draw::circle(cr, x, y, r);
    draw::setColor(cr, hex(c));
    cairo_fill(cr);
}

// Makes the crescent by covering a disc with a smaller one in the background colour, shifted by
// dx, so bg has to match what surrounds it. The horns open only if the shift exceeds 0.2 r. With r
// = 4.6 and dx = 1.6 the cover has radius 3.68 and reaches 0.68 past the right rim. A negative dx
// opens the shape to the left. Stars near the opening must be drawn afterwards, or the cover could
// hide them.
void crescent(cairo_t* cr, double x, double y, double r, std::uint32_t c, std::uint32_t bg, double dx) {
    disc(cr, x, y, r, c);
    disc(cr, x + dx, y, r * 0.8, bg);
}

// The union flag in a box of w x h at the origin.
void unionFlag(cairo_t* cr, double w, double h) {
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, w, h);
    // The thick diagonals stick out past the corners of the box. The clip keeps them inside, which
    // matters when the flag is only the upper left quarter of another one. It also narrows the
    // clip already set by framed(), so the rounded corners remain.
    cairo_clip(cr);
    rect(cr, 0, 0, w, h, 0x012169);
    // All bar widths derive from this fifth of the height, so the design scales with its box. For
    // h = 24 it is 4.8, giving a red upright cross 4.8 wide on a white one of 8.64. For h = 12
    // everything is half as wide.
    const double t = h / 5;
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, w, h);
    cairo_move_to(cr, w, 0);
    cairo_line_to(cr, 0, h);
    cairo_set_line_width(cr, t * 1.2);
    draw::setColor(cr, hex(0xffffff));
    cairo_stroke(cr);
    // The stroke has emptied the path, so the diagonals are built a second time for the narrower
    // red line over the white one.
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, w, h);
    cairo_move_to(cr, w, 0);
    cairo_line_to(cr, 0, h);
    cairo_set_line_width(cr, t * 0.45);
    draw::setColor(cr, hex(0xc8102e));
    cairo_stroke(cr);
    // The upright cross comes after the diagonals and covers their meeting point, again with the
    // wide white bars before the red ones.
    rect(cr, w / 2 - t * 0.9, 0, t * 1.8, h, 0xffffff);
    rect(cr, 0, h / 2 - t * 0.9, w, t * 1.8, 0xffffff);
    rect(cr, w / 2 - t * 0.5, 0, t, h, 0xc8102e);
    rect(cr, 0, h / 2 - t * 0.5, w, t, 0xc8102e);
    cairo_restore(cr);
}

void mapleLeaf(cairo_t* cr, double x, double y, double s, std::uint32_t c) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, s, s);
    cairo_new_path(cr);
    const double pts[][2] = {{0, -1},      {0.2, -0.6},   {0.45, -0.7},   {0.38, -0.2},  {0.85, -0.45},
                             {0.75, -0.1}, {0.95, 0.0},   {0.5, 0.35},    {0.55, 0.5},   {0.05, 0.45},
                             {0.05, 0.9},  {-0.05, 0.9},  {-0.05, 0.45},  {-0.55, 0.5},  {-0.5, 0.35},
                             {-0.95, 0.0}, {-0.75, -0.1}, {-0.85, -0.45}, {-0.38, -0.2}, {-0.45, -0.7},
                             {-0.2, -0.6}};
    for (std::size_t i = 0; i < std::size(pts); ++i) {
        if (i == 0) {
            cairo_move_to(cr, pts[i][0], pts[i][1]);
        } else {
            cairo_line_to(cr, pts[i][0], pts[i][1]);
        }
    }
    cairo_close_path(cr);
    // The outline keeps its size after the restore, because its points were transformed when they
    // were added.
    cairo_restore(cr);
    draw::setColor(cr, hex(c));
    cairo_fill(cr);
}

// Draws a cross whose upright is shifted towards the left: it is centred on x 13.5, while the
// horizontal bar is centred on y 12. Passing the same colour for cross and inner gives a plain
// cross, otherwise a bar half as wide is laid along the middle of both arms.
void nordicCross(cairo_t* cr, std::uint32_t bg, std::uint32_t cross, std::uint32_t inner) {
    rect(cr, 0, 0, W, H, bg);
    rect(cr, 10, 0, 7, H, cross);
    rect(cr, 0, 8.5, W, 7, cross);
    if (inner != cross) {
        rect(cr, 11.75, 0, 3.5, H, inner);
        rect(cr, 0, 10.25, W, 3.5, inner);
    }
}

// One table entry: the code that becomes part of the file name and the function that paints the
// field. The code is a bare pointer that the struct does not own, so it has to outlive the entry,
// as a string literal does.
struct Flag {
    const char* code;
    std::function<void(cairo_t*)> paint;
};

// Builds the table anew on every call. The order decides only the order of writing, but codes must
// be unique, because two equal ones would lead to the same picture name. To add a flag, add an
// entry whose painter covers the whole field, since nothing is painted beneath it.
std::vector<Flag> flags() {
    return {
        {"ar",
         [](cairo_t* cr) {
             hStripes(cr, {0x74acdf, 0xffffff, 0x74acdf});
             // The middle stripe runs from y 8 to y 16, so a disc of radius 3.4 around y 12 stays
             // inside it.
             disc(cr, 18, 12, 3.4, 0xf6b40e);
         }},
        {"au",
         [](cairo_t* cr) {
             rect(cr, 0, 0, W, H, 0x012169);
             // Must come after the plain field, and fills exactly the upper left quarter. The
             // stars are placed in the remaining three quarters.
             unionFlag(cr, 18, 12);
             starAt(cr, 9, 18, 3, 0xffffff);
             starAt(cr, 27, 5, 1.6, 0xffffff);
             starAt(cr, 23, 11, 1.6, 0xffffff);
             starAt(cr, 31, 10, 1.6, 0xffffff);
             starAt(cr, 27, 19, 1.8, 0xffffff);
         }},
        {"br",
         [](cairo_t* cr) {
             rect(cr, 0, 0, W, H, 0x009c3b);
             cairo_move_to(cr, 18, 2.5);
             cairo_line_to(cr, 33, 12);
             cairo_line_to(cr, 18, 21.5);
             cairo_line_to(cr, 3, 12);
             cairo_close_path(cr);
             draw::setColor(cr, hex(0xffdf00));
             cairo_fill(cr);
             disc(cr, 18, 12, 5.5, 0x002776);
             cairo_new_path(cr);
             // Negative angles lie above the arc's centre, so the band bulges upwards, from about
             // (13.1, 9.6) over a peak at y 9 to about (20.4, 10.5), all within the disc.
             cairo_arc(cr, 16, 16, 7, -2.0, -0.9);
             draw::setColor(cr, hex(0xffffff));
             cairo_set_line_width(cr, 1.2);
             cairo_stroke(cr);
         }},
        {"ca",
         [](cairo_t* cr) {
             // The double weight makes the white band 18 wide, from x 9 to x 27, which leaves room
             // for the leaf.
             vStripes(cr, {0xd52b1e, 0xffffff, 0xd52b1e}, {1, 2, 1});
             mapleLeaf(cr, 18, 11.5, 7, 0xd52b1e);
         }},
        {"cn",
         [](cairo_t* cr) {
             rect(cr, 0, 0, W, H, 0xde2910);
             starAt(cr, 6.5, 6.5, 4, 0xffde00);
             // The last argument turns each small star by a different angle, in radians, so they
             // do not all stand upright like the large one.
             starAt(cr, 12.5, 2.8, 1.3, 0xffde00, 0.4);
             starAt(cr, 14.5, 5.5, 1.3, 0xffde00, 0.8);
             starAt(cr, 14.5, 9, 1.3, 0xffde00, 0.2);
             starAt(cr, 12.5, 11.5, 1.3, 0xffde00, 0.6);
         }},
        {"co",
         [](cairo_t* cr) {
             hStripes(cr, {0xfcd116, 0x003893, 0xce1126}, {2, 1, 1});
         }},
        {"cz",
         [](cairo_t* cr) {
             hStripes(cr, {0xffffff, 0xd7141a});
             // The triangle is laid over both stripes, with its tip at the centre of the field, so
             // the stripes need not stop at its edge.
             cairo_move_to(cr, 0, 0);
             cairo_line_to(cr, 18, 12);
             cairo_line_to(cr, 0, 24);
             cairo_close_path(cr);
             draw::setColor(cr, hex(0x11457e));
             cairo_fill(cr);
         }},
        {"de",
         [](cairo_t* cr) {
             hStripes(cr, {0x000000, 0xdd0000, 0xffce00});
         }},
        {"eg",
         [](cairo_t* cr) {
             hStripes(cr, {0xce1126, 0xffffff, 0x000000});
             cairo_move_to(cr, 18, 8.5);
             cairo_line_to(cr, 21.5, 11);
             cairo_line_to(cr, 20, 15.5);
             cairo_line_to(cr, 16, 15.5);
             cairo_line_to(cr, 14.5, 11);
             cairo_close_path(cr);
             draw::setColor(cr, hex(0xc09300));
             cairo_fill(cr);
         }},
        {"es",
         [](cairo_t* cr) {
             hStripes(cr, {0xaa151b, 0xf1bf00, 0xaa151b}, {1, 2, 1});
             // The badge is 7 high and centred on y 12, well inside the middle stripe, which the
             // weights stretch from y 6 to y 18.
             draw::roundedRect(cr, 8, 8.5, 5, 7, 1.5);
             draw::setColor(cr, hex(0xaa151b));
             cairo_fill(cr);
         }},
        {"fr",
         [](cairo_t* cr) {
             vStripes(cr, {0x0055a4, 0xffffff, 0xef4135});
         }},
        {"gb", [](cairo_t* cr) { unionFlag(cr, W, H); }},
        {"gr",
         [](cairo_t* cr) {
             // H is a double, so i * H / 9 is not cut to a whole number. The 0.3 overlap hides the
             // seams in the same way as in hStripes.
             for (int i = 0; i < 9; ++i)
                 rect(cr, 0, i * H / 9, W, H / 9 + 0.3, i % 2 == 0 ? 0x0d5eaf : 0xffffff);
             // A stripe is 24 / 9 = 2.67 high, so the square covers five of them, 13.33 in all.
             // The arms of the cross are 2.7 wide, about one stripe.
             rect(cr, 0, 0, 13.3, 13.3, 0x0d5eaf);
             rect(cr, 5.3, 0, 2.7, 13.3, 0xffffff);
             rect(cr, 0, 5.3, 13.3, 2.7, 0xffffff);
         }},
        {"hk",
         [](cairo_t* cr) {
             rect(cr, 0, 0, W, H, 0xde2910);
             // Adds the same petal five times, turned by 72 degrees each time around the centre.
             // The save and restore in each pass keep the turns from adding up, while the petals
             // stay in the path for the single fill after the loop.
             for (int i = 0; i < 5; ++i) {
                 cairo_save(cr);
                 cairo_translate(cr, 18, 12);
                 cairo_rotate(cr, 2 * kPi * i / 5);
                 cairo_move_to(cr, 0, 0);
                 cairo_curve_to(cr, -4, -3, -3, -8, 0, -8.5);
                 cairo_curve_to(cr, 2, -7, 2.5, -3, 0, 0);
                 cairo_restore(cr);
             }
             draw::setColor(cr, hex(0xffffff));
             cairo_fill(cr);
         }},
        {"id",
         [](cairo_t* cr) {
             hStripes(cr, {0xce1126, 0xffffff});
         }},
        {"in",
         [](cairo_t* cr) {
             hStripes(cr, {0xff9933, 0xffffff, 0x138808});
             // The middle stripe is 8 high, so the ring of radius 3.3 fits with its line width.
             // Ring and spokes are stroked separately because their lines differ in thickness.
             draw::circle(cr, 18, 12, 3.3);
             draw::setColor(cr, hex(0x000080));
             cairo_set_line_width(cr, 0.9);
             cairo_stroke(cr);
             for (int i = 0; i < 12; ++i) {
                 const double a = 2 * kPi * i / 12;
                 // Going back to the centre starts a new sub-path, so the ends of neighbouring
                 // spokes are not joined. Twelve spokes stand 30 degrees apart.
                 cairo_move_to(cr, 18, 12);
                 cairo_line_to(cr, 18 + 3.2 * std::cos(a), 12 + 3.2 * std::sin(a));
             }
             cairo_set_line_width(cr, 0.4);
             cairo_stroke(cr);
         }},
        {"it",
         [](cairo_t* cr) {
             vStripes(cr, {0x009246, 0xffffff, 0xce2b37});
         }},
        {"jp",
         [](cairo_t* cr) {
             rect(cr, 0, 0, W, H, 0xffffff);
             disc(cr, 18, 12, 7.2, 0xbc002d);
         }},
        {"kr",
         [](cairo_t* cr) {
             rect(cr, 0, 0, W, H, 0xffffff);
             cairo_save(cr);
             cairo_translate(cr, 18, 12);
             // The angle is close to atan(24 / 36) = 0.588, the slope of the field's diagonal. The
             // bars in the corners use the same angle with either sign.
             cairo_rotate(cr, 0.59);
             cairo_new_path(cr);
             cairo_arc(cr, 0, 0, 6, kPi, 2 * kPi);
             cairo_close_path(cr);
             draw::setColor(cr, hex(0xcd2e3a));
             cairo_fill(cr);
             cairo_new_path(cr);
             cairo_arc(cr, 0, 0, 6, 0, kPi);
             cairo_close_path(cr);
             draw::setColor(cr, hex(0x0047a0));
             cairo_fill(cr);
             // Two small discs turn the straight border between the halves into an S: the red one
             // on the left reaches into the blue half, the blue one on the right into the red
             // half. Their colours must equal those of the halves, and each has half the radius of
             // the large circle.
             draw::circle(cr, -3, 0, 3);
             draw::setColor(cr, hex(0xcd2e3a));
             cairo_fill(cr);
             draw::circle(cr, 3, 0, 3);
             draw::setColor(cr, hex(0x0047a0));
             cairo_fill(cr);
             cairo_restore(cr);
             // The four trigrams as short bars.
             const double pos[4][3] = {{7, 5, -0.59}, {29, 5, 0.59}, {7, 19, 0.59}, {29, 19, -0.59}};
             for (const auto& p : pos) {
                 cairo_save(cr);
                 cairo_translate(cr, p[0], p[1]);
                 cairo_rotate(cr, p[2]);
                 // Three bars, each 1 high with a step of 1.6, leave gaps of 0.6 and stretch from
                 // -2.2 to 2.0 around the turned centre. All four groups collect in one path,
                 // which is filled after the loop.
                 for (int b = 0; b < 3; ++b) cairo_rectangle(cr, -3, -2.2 + b * 1.6, 6, 1);
                 cairo_restore(cr);
             }
             draw::setColor(cr, hex(0x000000));
             cairo_fill(cr);
         }},
        {"mx",
         [](cairo_t* cr) {
             vStripes(cr, {0x006847, 0xffffff, 0xce1126});
             disc(cr, 18, 12, 3.5, 0x8c5a2b);
             disc(cr, 18, 13, 1.6, 0x006847);
         }},
        {"my",
         [](cairo_t* cr) {
             // Fourteen stripes of 24 / 14 = 1.71 each. The blue field drawn next is 13.7 high and
             // so ends where the eighth stripe ends.
             for (int i = 0; i < 14; ++i)
                 rect(cr, 0, i * H / 14, W, H / 14 + 0.3, i % 2 == 0 ? 0xcc0001 : 0xffffff);
             rect(cr, 0, 0, 18, 13.7, 0x010066);
             // The cover colour is that of the blue field, not of the stripes, because the whole
             // crescent lies inside the field.
             crescent(cr, 7, 6.8, 4.6, 0xffcc00, 0x010066, 1.6);
             starAt(cr, 13.5, 6.8, 3, 0xffcc00);
         }},
        {"ph",
         [](cairo_t* cr) {
             hStripes(cr, {0x0038a8, 0xce1126});
             cairo_move_to(cr, 0, 0);
             cairo_line_to(cr, 20, 12);
             cairo_line_to(cr, 0, 24);
             cairo_close_path(cr);
             draw::setColor(cr, hex(0xffffff));
             cairo_fill(cr);
             disc(cr, 6.5, 12, 2.8, 0xfcd116);
             starAt(cr, 2.2, 3.2, 1.2, 0xfcd116);
             starAt(cr, 2.2, 20.8, 1.2, 0xfcd116);
             starAt(cr, 16, 12, 1.2, 0xfcd116);
         }},
        {"pt",
         [](cairo_t* cr) {
             vStripes(cr, {0x006600, 0xff0000}, {2, 3});
             // The weights 2 and 3 put the border between the colours at 36 * 2 / 5 = 14.4, and
             // the disc is centred exactly on it.
             disc(cr, 14.4, 12, 5, 0xffcc00);
             draw::roundedRect(cr, 12.4, 9.5, 4, 5.2, 1.4);
             draw::setColor(cr, hex(0xffffff));
             cairo_fill(cr);
         }},
        {"ru",
         [](cairo_t* cr) {
             hStripes(cr, {0xffffff, 0x0039a6, 0xd52b1e});
         }},
        {"sa",
         [](cairo_t* cr) {
             rect(cr, 0, 0, W, H, 0x006c35);
             cairo_move_to(cr, 8, 10);
             cairo_curve_to(cr, 12, 6, 15, 12, 18, 8);
             cairo_curve_to(cr, 21, 5, 24, 11, 28, 8);
             draw::setColor(cr, hex(0xffffff));
             cairo_set_line_width(cr, 1.6);
             cairo_stroke(cr);
             rect(cr, 9, 15, 18, 1.2, 0xffffff);
             // This short upright piece reaches a little above and below the long bar and marks
             // its left end.
             rect(cr, 9, 14, 1.2, 3, 0xffffff);
         }},
        {"th",
         [](cairo_t* cr) {
             // The weights add up to 6, so one part is 4 high and the middle stripe takes 8.
             hStripes(cr, {0xa51931, 0xf4f5f8, 0x2d2a4a, 0xf4f5f8, 0xa51931}, {1, 1, 2, 1, 1});
         }},
        {"tr",
         [](cairo_t* cr) {
             rect(cr, 0, 0, W, H, 0xe30a17);
             crescent(cr, 13, 12, 6, 0xffffff, 0xe30a17, 1.6);
             // Drawn after the crescent, whose covering disc reaches x 19.4 and would otherwise
             // hide the star's left points.
             starAt(cr, 20.5, 12, 2.6, 0xffffff, -0.3);
         }},
        {"tw",
         [](cairo_t* cr) {
             rect(cr, 0, 0, W, H, 0xfe0000);
             rect(cr, 0, 0, 18, 12, 0x000095);
             draw::star(cr, 9, 6, 4.6, 2.6, 12);
             draw::setColor(cr, hex(0xffffff));
             cairo_fill(cr);
             disc(cr, 9, 6, 2.3, 0xffffff);
         }},
        {"us",
         [](cairo_t* cr) {
             // Thirteen stripes of 24 / 13 = 1.85 each, beginning and ending in red. Seven of them
             // come to 12.92, which the blue field with its height of 13 just covers.
             for (int i = 0; i < 13; ++i)
                 rect(cr, 0, i * H / 13, W, H / 13 + 0.3, i % 2 == 0 ? 0xb22234 : 0xffffff);
             rect(cr, 0, 0, 15, 13, 0x3c3b6e);
             // Four rows of five dots, with every second row moved 1.4 to the right, about half
             // the spacing of 2.9, so the dots form a staggered pattern.
             for (int r = 0; r < 4; ++r) {
                 for (int col = 0; col < 5; ++col)
                     disc(cr, 1.8 + col * 2.9 + (r % 2) * 1.4, 1.8 + r * 3.1, 0.6, 0xffffff);
             }
         }},
        {"vn",
         [](cairo_t* cr) {
             rect(cr, 0, 0, W, H, 0xda251d);
             // The centre is half a unit below the middle because a five-pointed star reaches its
             // full radius upwards but only about 0.81 of it downwards. With radius 7 it runs from
             // y 5.5 to about y 18.2, which looks centred.
             starAt(cr, 18, 12.5, 7, 0xffff00);
         }},
        {"za",
         [](cairo_t* cr) {
             hStripes(cr, {0xe03c31, 0x001489});
             // Two sub-paths form a lying Y: the arms run from the left corners to (14, 12), the
             // stem from there to the right edge.
             cairo_move_to(cr, 0, 0);
             cairo_line_to(cr, 14, 12);
             cairo_line_to(cr, 0, 24);
             cairo_move_to(cr, 14, 12);
             cairo_line_to(cr, W, 12);
             draw::setColor(cr, hex(0xffffff));
             cairo_set_line_width(cr, 8);
             // The path is kept for a second, narrower stroke. White at width 8 under green at
             // width 5 leaves a white border of 1.5 on each side.
             cairo_stroke_preserve(cr);
             draw::setColor(cr, hex(0x007749));
             cairo_set_line_width(cr, 5);
             cairo_stroke(cr);
             // The yellow triangle covers the inner edges of the arms, and the smaller black one
             // over it leaves a yellow rim. Both have to come after the strokes.
             cairo_move_to(cr, 0, 3);
             cairo_line_to(cr, 10.5, 12);
             cairo_line_to(cr, 0, 21);
             cairo_close_path(cr);
             draw::setColor(cr, hex(0xffb612));
             cairo_fill(cr);
             cairo_move_to(cr, 0, 5.5);
             cairo_line_to(cr, 7.5, 12);
             cairo_line_to(cr, 0, 18.5);
             cairo_close_path(cr);
             draw::setColor(cr, hex(0x000000));
             cairo_fill(cr);
         }},
        // Further countries, so that more players find their own flag.
        {"nl",
         [](cairo_t* cr) {
             // Without weights, three colours give stripes 8 high, and two colours give halves of
             // 12.
             hStripes(cr, {0xae1c28, 0xffffff, 0x21468b});
         }},
        {"be",
         [](cairo_t* cr) {
             // Three equal vertical bands are 12 wide each.
             vStripes(cr, {0x000000, 0xfdda24, 0xef3340});
         }},
        {"at",
         [](cairo_t* cr) {
             hStripes(cr, {0xed2939, 0xffffff, 0xed2939});
         }},
        {"pl",
         [](cairo_t* cr) {
             hStripes(cr, {0xffffff, 0xdc143c});
         }},
        {"ua",
         [](cairo_t* cr) {
             hStripes(cr, {0x0057b7, 0xffd700});
         }},
        {"ie",
         [](cairo_t* cr) {
             vStripes(cr, {0x169b62, 0xffffff, 0xff883e});
         }},
        {"hu",
         [](cairo_t* cr) {
             hStripes(cr, {0xce2939, 0xffffff, 0x477050});
         }},
        {"ro",
         [](cairo_t* cr) {
             vStripes(cr, {0x002b7f, 0xfcd116, 0xce1126});
         }},
        {"bg",
         [](cairo_t* cr) {
             hStripes(cr, {0xffffff, 0x00966e, 0xd62612});
         }},
        {"ee",
         [](cairo_t* cr) {
             hStripes(cr, {0x0072ce, 0x000000, 0xffffff});
         }},
        {"lt",
         [](cairo_t* cr) {
             hStripes(cr, {0xfdb913, 0x006a44, 0xc1272d});
         }},
        {"ng",
         [](cairo_t* cr) {
             vStripes(cr, {0x008751, 0xffffff, 0x008751});
         }},
        {"se", [](cairo_t* cr) { nordicCross(cr, 0x006aa7, 0xfecc00, 0xfecc00); }},
        {"dk", [](cairo_t* cr) { nordicCross(cr, 0xc8102e, 0xffffff, 0xffffff); }},
        {"fi", [](cairo_t* cr) { nordicCross(cr, 0xffffff, 0x002f6c, 0x002f6c); }},
        {"no", [](cairo_t* cr) { nordicCross(cr, 0xba0c2f, 0xffffff, 0x00205b); }},
        {"ch",
         [](cairo_t* cr) {
             rect(cr, 0, 0, W, H, 0xda291c);
             // Both bars are 14 long and 5 thick and are centred on (18, 12), so they form an even
             // cross.
             rect(cr, 15.5, 5, 5, 14, 0xffffff);
             rect(cr, 11, 9.5, 14, 5, 0xffffff);
         }},
        {"sg",
         [](cairo_t* cr) {
             hStripes(cr, {0xef3340, 0xffffff});
             // The cover uses the red of the upper half, in which the crescent, from y 2 to y 10,
             // lies entirely.
             crescent(cr, 7, 6, 4, 0xffffff, 0xef3340, 1.5);
             for (int i = 0; i < 5; ++i) {
                 // Starting at minus a quarter turn puts the first star at the top of a ring of
                 // radius 2.3, and the others follow at 72 degree steps. They come after the
                 // crescent because its covering disc reaches x 11.7 and overlaps the left part of
                 // the ring.
                 const double a = -kPi / 2 + 2 * kPi * i / 5;
                 starAt(cr, 11 + 2.3 * std::cos(a), 6 + 2.3 * std::sin(a), 0.9, 0xffffff);
             }
         }},
        {"nz",
         [](cairo_t* cr) {
             rect(cr, 0, 0, W, H, 0x012169);
             unionFlag(cr, 18, 12);
             starAt(cr, 27, 5, 1.8, 0xc8102e);
             starAt(cr, 23, 11, 1.8, 0xc8102e);
             starAt(cr, 31, 10, 1.6, 0xc8102e);
             starAt(cr, 27, 19, 2.0, 0xc8102e);
         }},
        {"cl",
         [](cairo_t* cr) {
             hStripes(cr, {0xffffff, 0xd52b1e});
             // The square is as high as the upper stripe, so its lower edge meets the border
             // between the two colours.
             rect(cr, 0, 0, 12, 12, 0x0039a6);
             starAt(cr, 6, 6, 3, 0xffffff);
         }},
        {"pe",
         [](cairo_t* cr) {
             vStripes(cr, {0xd91023, 0xffffff, 0xd91023});
         }},
        {"ae",
         [](cairo_t* cr) {
             hStripes(cr, {0x00732f, 0xffffff, 0x000000});
             // Laid over the left quarter of the finished stripes, so it must come last.
             rect(cr, 0, 0, 9, H, 0xff0000);
         }},
        {"pk",
         [](cairo_t* cr) {
             rect(cr, 0, 0, W, H, 0x01411c);
             rect(cr, 0, 0, 9, H, 0xffffff);
             crescent(cr, 22.5, 12, 6.5, 0xffffff, 0x01411c, -2.2);
             starAt(cr, 25, 8.5, 2, 0xffffff, 0.5);
         }},
        {"bd",
         [](cairo_t* cr) {
             rect(cr, 0, 0, W, H, 0x006a4e);
             disc(cr, 16, 12, 6.5, 0xf42a41);
         }},
        {"ma",
         [](cairo_t* cr) {
             rect(cr, 0, 0, W, H, 0xc1272d);
             // Only the outline is stroked, which is why starAt, which fills, is not used here.
             // The proportions are the same, as 2.8 is 0.4 of 7.
             draw::star(cr, 18, 12.5, 7, 2.8, 5);
             draw::setColor(cr, hex(0x006233));
             cairo_set_line_width(cr, 1.3);
             cairo_stroke(cr);
         }},
        {"dz",
         [](cairo_t* cr) {
             vStripes(cr, {0x006633, 0xffffff});
             crescent(cr, 17, 12, 6, 0xd21034, 0xffffff, 1.8);
             starAt(cr, 20.5, 12, 2.3, 0xd21034, -0.3);
         }},
        {"is", [](cairo_t* cr) { nordicCross(cr, 0x02529c, 0xffffff, 0xdc1e35); }},
        {"lu",
         [](cairo_t* cr) {
             hStripes(cr, {0xed2939, 0xffffff, 0x00a1de});
         }},
        {"ve",
         [](cairo_t* cr) {
             hStripes(cr, {0xffcc00, 0x00247d, 0xcf142b});
             for (int i = 0; i < 8; ++i) {
                 // The dots run along an arc above its centre (18, 15), from 1.15 pi to 1.85 pi.
                 // That is even on both sides of 1.5 pi, the top. Dividing by 7 puts the eighth
                 // dot exactly at the end of the arc.
                 const double a = kPi * (1.15 + 0.7 * i / 7.0);
                 disc(cr, 18 + 7 * std::cos(a), 15 + 7 * std::sin(a), 0.7, 0xffffff);
             }
         }},
        {"uy",
         [](cairo_t* cr) {
             // As with the other nine-stripe flag, the square added next covers the upper five
             // stripes.
             for (int i = 0; i < 9; ++i)
                 rect(cr, 0, i * H / 9, W, H / 9 + 0.3, i % 2 == 0 ? 0xffffff : 0x0038a8);
             rect(cr, 0, 0, 13.3, 13.3, 0xffffff);
             draw::star(cr, 6.6, 6.6, 5, 3, 16);
             draw::setColor(cr, hex(0xfcd116));
             cairo_fill(cr);
         }},
        {"cr",
         [](cairo_t* cr) {
             // One part is 4 high, so the red stripe in the middle takes 8 and the outer four take
             // 4 each.
             hStripes(cr, {0x002b7f, 0xffffff, 0xce1126, 0xffffff, 0x002b7f}, {1, 1, 2, 1, 1});
         }},
        {"gh",
         [](cairo_t* cr) {
             hStripes(cr, {0xce1126, 0xfcd116, 0x006b3f});
             // With radius 3.8 the star runs from y 8.5 to about y 15.4 and stays inside the
             // middle stripe, from y 8 to y 16.
             starAt(cr, 18, 12.3, 3.8, 0x000000);
         }},
        {"kz",
         [](cairo_t* cr) {
             rect(cr, 0, 0, W, H, 0x00afca);
             draw::star(cr, 18, 10, 6, 4.2, 16);
             draw::setColor(cr, hex(0xfec50c));
             cairo_fill(cr);
             disc(cr, 18, 10, 3.6, 0xfec50c);
             rect(cr, 2, 2, 2, 20, 0xfec50c);
         }},
        {"il",
         [](cairo_t* cr) {
             rect(cr, 0, 0, W, H, 0xffffff);
             // The two bands lie 2.5 from the upper and lower edge, mirrored about y 12.
             rect(cr, 0, 2.5, W, 3, 0x0038b8);
             rect(cr, 0, 18.5, W, 3, 0x0038b8);
             for (int k = 0; k < 2; ++k) {
                 cairo_save(cr);
                 cairo_translate(cr, 18, 12);
                 // The second pass turns the triangle by half a turn. Its corners all lie about
                 // 4.5 from the centre, so the two triangles interlock evenly. Both stay in the
                 // path and share one stroke.
                 cairo_rotate(cr, k * kPi);
                 cairo_move_to(cr, 0, -4.5);
                 cairo_line_to(cr, 3.9, 2.25);
                 cairo_line_to(cr, -3.9, 2.25);
                 cairo_close_path(cr);
                 cairo_restore(cr);
             }
             draw::setColor(cr, hex(0x0038b8));
             cairo_set_line_width(cr, 0.9);
             cairo_stroke(cr);
         }},
    };
}

// Makes the finished picture around one painter: clip to rounded corners, run the painter, lay a
// sheen over it, lift the clip and draw the border. The painter gets a context with an empty path
// and with its origin at the upper left corner, and the pixels outside the rounded shape are never
// painted by it.
Canvas framed(const std::function<void(cairo_t*)>& paint) {
    Canvas c(static_cast<int>(W), static_cast<int>(H));
    cairo_t* cr = c.cr();
    draw::roundedRect(cr, 0, 0, W, H, 2.5);
    // The clip is set inside this save so that the later restore can lift it. The rounded outline
    // made just before is not lost, because cairo does not treat the path as part of the saved
    // state.
    cairo_save(cr);
    cairo_clip(cr);
    paint(cr);
    // A soft wave of light gives the cloth some depth.
    cairo_rectangle(cr, 0, 0, W, H);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, W, H);
    // The sheen goes diagonally from faint white in the upper left, through nothing at the centre,
    // to faint black in the lower right, so the flag's own colours are unchanged in the middle.
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.22);
    cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 1, 1, 0);
    cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0.18);
    cairo_set_source(cr, p);
    // The context holds its own reference to the pattern after cairo_set_source, so ours can be
    // dropped before the fill.
    cairo_pattern_destroy(p);
    cairo_fill(cr);
    cairo_restore(cr);
    // A line of width 1 reaches half a unit to each side of its path, so the inset of 0.5 keeps
    // the whole border on the canvas. It is drawn after the clip is lifted, which would otherwise
    // trim its corners.
    draw::roundedRect(cr, 0.5, 0.5, W - 1, H - 1, 2.5);
    draw::setColor(cr, {0, 0, 0, 0.45});
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    return c;
}

}  // namespace

// Writes one picture per table entry and then the globe, all through framed() so that they share
// the same shape and border.
void generateFlags(AssetWriter& out) {
    // The range loop keeps the temporary table alive until it ends, so the reference f stays valid
    // while its painter runs.
    for (const Flag& f : flags()) (void)out.picture(std::string("flag/") + f.code + ".webp", framed(f.paint));
    // No country known: a plain globe.
    (void)out.picture("flag/none.webp", framed([](cairo_t* cr) {
                          rect(cr, 0, 0, W, H, 0x3a4a5a);
                          draw::circle(cr, 18, 12, 8.5);
                          draw::setColor(cr, hex(0x8ac8ff));
                          cairo_fill(cr);
                          cairo_save(cr);
                          cairo_translate(cr, 18, 12);
                          // Squeezing the circle to 0.45 of its width makes a meridian about 3.8
                          // to each side of the centre. The scale is undone before the stroke, so
                          // the line keeps an even thickness instead of being squeezed as well.
                          cairo_scale(cr, 0.45, 1);
                          draw::circle(cr, 0, 0, 8.5);
                          cairo_restore(cr);
                          // The equator and the middle meridian run exactly from rim to rim, 8.5
                          // from the centre each way, and share one stroke with the ellipse.
                          cairo_move_to(cr, 9.5, 12);
                          cairo_line_to(cr, 26.5, 12);
                          cairo_move_to(cr, 18, 3.5);
                          cairo_line_to(cr, 18, 20.5);
                          draw::setColor(cr, hex(0x1a3a5a));
                          cairo_set_line_width(cr, 0.9);
                          cairo_stroke(cr);
                      }));
}

}  // namespace assetgen
