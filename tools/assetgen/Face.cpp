/*
 * Draws one person's head and shoulders with cairo, in a space of 100 x 100 units, from the
 * choices held in a FaceLook. drawBust paints strictly from back to front: background, rear hair,
 * clothes, neck, ears, head, features, beard, front hair, then glasses and earrings. Later layers
 * hide the rough edges of earlier ones, so the order of the calls is part of the drawing. The
 * helpers share nothing but the cairo context: each builds a path, sets a source and then fills or
 * strokes, which empties the path for the next step.
 */
#include "Face.h"

#include <cmath>

#include "Draw.h"

namespace assetgen {

namespace {

// Scales a unit circle to the radii rx and ry and leaves it in the current path without painting
// it. Cairo keeps path points in device space, so the shape survives cairo_restore, and the caller
// can gather several ellipses before a single fill. Both radii must be non-zero, because a zero
// scale puts the context into an error state.
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    draw::circle(cr, 0, 0, 1);
    cairo_restore(cr);
}

// Fills the pending path with a gradient from a lighter tone at y0 to a darker one at y1. The two
// heights are bust coordinates, not relative to the shape, so callers pass roughly the top and
// bottom of what they draw. The fill consumes the path.
void fillShaded(cairo_t* cr, const Rgba& c, double y0, double y1) {
    draw::verticalGradient(cr, y0, y1, c.lighter(0.12), c.darker(0.18));
    cairo_fill(cr);
}

// Paints the hair that lies behind the head, and so has to run before the clothes and the face.
// Styles without a case here (0, 1, 2 and 8) have nothing at the back and get all their hair from
// hairFront.
void hairBack(cairo_t* cr, const FaceLook& l) {
    switch (l.hairStyle) {
        case 3:  // long straight, past the shoulders
            cairo_new_path(cr);
            cairo_move_to(cr, 27, 40);
            cairo_curve_to(cr, 24, 60, 22, 80, 24, 92);
            cairo_line_to(cr, 76, 92);
            cairo_curve_to(cr, 78, 80, 76, 60, 73, 40);
            cairo_close_path(cr);
            fillShaded(cr, l.hair, 30, 92);
            break;
        case 7:  // waves
            cairo_new_path(cr);
            cairo_move_to(cr, 26, 38);
            cairo_curve_to(cr, 16, 55, 30, 65, 20, 84);
            cairo_curve_to(cr, 40, 90, 60, 90, 80, 84);
            cairo_curve_to(cr, 70, 65, 84, 55, 74, 38);
            cairo_close_path(cr);
            fillShaded(cr, l.hair, 30, 90);
            break;
        case 4:  // bob to the chin
            cairo_new_path(cr);
            cairo_move_to(cr, 27, 38);
            cairo_curve_to(cr, 24, 52, 25, 64, 29, 70);
            cairo_line_to(cr, 71, 70);
            cairo_curve_to(cr, 75, 64, 76, 52, 73, 38);
            cairo_close_path(cr);
            fillShaded(cr, l.hair, 30, 70);
            break;
        case 6: {  // curls: a halo of round tufts, kept close to the head for the men
            const double spread = l.female ? 25 : 21;
            const double tuft = l.female ? 10 : 6.5;
            for (int i = 0; i < 11; ++i) {
                // The angle sweeps over the top of the head, since y grows downwards and 1.5 pi
                // points up. Women get 0.85 pi to 2.15 pi, which reaches below ear height, men
                // only the upper half from pi to 2 pi. For i = 5 both give 1.5 pi, so the middle
                // tuft sits at (50, 14) or (50, 18).
                const double a = draw::kPi * (l.female ? 0.85 + 1.3 * i / 10.0 : 1.0 + 1.0 * i / 10.0);
                draw::circle(cr, 50 + spread * std::cos(a), 40 + (spread + 1) * std::sin(a), tuft);
            }
            // One large circle fills the gap inside the ring of tufts. It joins the same path, so
            // a single gradient runs across the whole head of curls.
            draw::circle(cr, 50, 36, l.female ? 24 : 21);
            fillShaded(cr, l.hair, 10, 60);
            break;
        }
        case 5:  // bun on top
            draw::circle(cr, 50, 14, 10);
            fillShaded(cr, l.hair, 4, 24);
            break;
        default:
            break;
    }
}

// Paints the shoulders first and then the details of the outfit on top. The neck is drawn later
// and covers x 42 to 58 down to y 74, so anything meant to show in the middle, such as the tie
// starting at y 76, has to lie below that.
void clothes(cairo_t* cr, const FaceLook& l) {
    // Shoulders.
    cairo_new_path(cr);
    cairo_move_to(cr, 6, 100);
    cairo_curve_to(cr, 8, 82, 22, 74, 38, 72);
    cairo_line_to(cr, 62, 72);
    cairo_curve_to(cr, 78, 74, 92, 82, 94, 100);
    cairo_close_path(cr);
    fillShaded(cr, l.clothes, 72, 100);
    switch (l.outfit) {
        case 0: {  // suit: white shirt collar, tie, lapels
            cairo_new_path(cr);
            cairo_move_to(cr, 40, 72);
            cairo_line_to(cr, 50, 92);
            cairo_line_to(cr, 60, 72);
            cairo_close_path(cr);
            draw::setColor(cr, hex(0xf4f4f0));
            cairo_fill(cr);
            cairo_new_path(cr);
            cairo_move_to(cr, 48, 76);
            cairo_line_to(cr, 52, 76);
            cairo_line_to(cr, 54, 92);
            cairo_line_to(cr, 50, 97);
            cairo_line_to(cr, 46, 92);
            cairo_close_path(cr);
            // The tie contrasts with the suit, judged by the red channel alone: above 0.5 it turns
            // blue, otherwise red. The default clothes colour 0x2a3a6a has a red part of about
            // 0.16 and so gets the red tie.
            draw::setColor(cr, l.clothes.r > 0.5 ? hex(0x1a2a6a) : hex(0xb01a24));
            cairo_fill(cr);
            cairo_new_path(cr);
            cairo_move_to(cr, 38, 72);
            cairo_line_to(cr, 47, 98);
            cairo_move_to(cr, 62, 72);
            cairo_line_to(cr, 53, 98);
            draw::setColor(cr, l.clothes.darker(0.45));
            cairo_set_line_width(cr, 1.6);
            cairo_stroke(cr);
            break;
        }
        case 1:  // t-shirt: round neck
            cairo_new_path(cr);
            // With y growing downwards, the angles 0 to pi trace the lower half of the circle,
            // from (60, 72) through (50, 82) to (40, 72).
            cairo_arc(cr, 50, 72, 10, 0, draw::kPi);
            draw::setColor(cr, l.clothes.darker(0.3));
            cairo_set_line_width(cr, 2.5);
            cairo_stroke(cr);
            break;
        case 2:  // open neckline with a necklace
            cairo_new_path(cr);
            cairo_move_to(cr, 36, 73);
            cairo_curve_to(cr, 42, 88, 58, 88, 64, 73);
            cairo_close_path(cr);
            // The opening is not cut out of the garment but painted over it in a skin tone.
            draw::setColor(cr, l.skin.darker(0.05));
            cairo_fill(cr);
            cairo_new_path(cr);
            // Trimming 0.2 radians from each end starts and stops the chain at about y 74, just
            // inside the neckline. Its lowest point is y 83, a little above the neckline's own
            // lowest point near y 84.
            cairo_arc(cr, 50, 72, 11, 0.2, draw::kPi - 0.2);
            draw::setColor(cr, hex(0xf0d070));
            cairo_set_line_width(cr, 1.2);
            cairo_stroke(cr);
            break;
        case 3:  // hoodie: hood folds and strings
            cairo_new_path(cr);
            cairo_move_to(cr, 30, 74);
            cairo_curve_to(cr, 36, 84, 64, 84, 70, 74);
            draw::setColor(cr, l.clothes.darker(0.3));
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
            cairo_move_to(cr, 45, 80);
            cairo_line_to(cr, 44, 94);
            cairo_move_to(cr, 55, 80);
            cairo_line_to(cr, 56, 94);
            draw::setColor(cr, hex(0xf0f0f0));
            cairo_set_line_width(cr, 1.2);
            cairo_stroke(cr);
            break;
        // Catches outfit 4 and also any number that has no case of its own, so an unknown outfit
        // still gives a complete picture.
        default: {  // dealer's waistcoat over a white shirt, with a bow tie
            cairo_new_path(cr);
            cairo_move_to(cr, 36, 72);
            cairo_line_to(cr, 50, 100);
            cairo_line_to(cr, 64, 72);
            cairo_close_path(cr);
            draw::setColor(cr, hex(0xf6f6f2));
            cairo_fill(cr);
            cairo_new_path(cr);
            cairo_move_to(cr, 50, 76);
            cairo_line_to(cr, 42, 72);
            cairo_line_to(cr, 42, 80);
            cairo_close_path(cr);
            // The second wing is a new sub-path meeting the first at (50, 76), and one fill paints
            // both. The round knot comes afterwards to cover the point where they touch.
            cairo_move_to(cr, 50, 76);
            cairo_line_to(cr, 58, 72);
            cairo_line_to(cr, 58, 80);
            cairo_close_path(cr);
            draw::setColor(cr, hex(0xb01020));
            cairo_fill(cr);
            draw::circle(cr, 50, 76, 2);
            draw::setColor(cr, hex(0x800010));
            cairo_fill(cr);
            break;
        }
    }
}

// Paints the hair that overlaps the forehead, so it must follow the head. Apart from the buzz cut,
// each case only builds an outline and leaves it to the shared close and fill at the end. A new
// style should do the same, or paint itself and return.
void hairFront(cairo_t* cr, const FaceLook& l) {
    cairo_new_path(cr);
    switch (l.hairStyle) {
        case 0:  // crop
            cairo_move_to(cr, 29, 40);
            cairo_curve_to(cr, 26, 16, 74, 16, 71, 40);
            cairo_curve_to(cr, 66, 28, 40, 26, 29, 40);
            break;
        case 1:  // quiff with a side part
            cairo_move_to(cr, 29, 42);
            cairo_curve_to(cr, 24, 14, 66, 6, 73, 36);
            cairo_curve_to(cr, 64, 22, 50, 30, 42, 26);
            cairo_curve_to(cr, 36, 30, 31, 34, 29, 42);
            break;
        case 2:  // buzz: a thin cap
            cairo_move_to(cr, 30, 36);
            cairo_curve_to(cr, 30, 16, 70, 16, 70, 36);
            cairo_curve_to(cr, 60, 26, 40, 26, 30, 36);
            cairo_close_path(cr);
            // The flat, partly transparent colour lets the scalp show through. This case paints
            // itself and returns, because the shared ending would use an opaque gradient of the
            // hair colour.
            draw::setColor(cr, l.hair.withAlpha(0.75));
            cairo_fill(cr);
            return;
        case 3:
        case 7:  // long hair: a centre part framing the face
            cairo_move_to(cr, 27, 46);
            cairo_curve_to(cr, 22, 12, 78, 12, 73, 46);
            cairo_curve_to(cr, 70, 30, 56, 24, 50, 24);
            cairo_curve_to(cr, 44, 24, 30, 30, 27, 46);
            break;
        case 4:  // bob with a straight fringe
            cairo_move_to(cr, 27, 46);
            cairo_curve_to(cr, 22, 10, 78, 10, 73, 46);
            cairo_line_to(cr, 70, 34);
            cairo_line_to(cr, 30, 34);
            cairo_close_path(cr);
            break;
        case 5:  // bun: hair swept back
            cairo_move_to(cr, 29, 42);
            cairo_curve_to(cr, 26, 14, 74, 14, 71, 42);
            cairo_curve_to(cr, 64, 26, 36, 26, 29, 42);
            break;
        case 6:  // curls in front
            // Six overlapping tufts run from x 32 to x 68, with every second one 3 units lower so
            // that the fringe looks uneven.
            for (int i = 0; i < 6; ++i) draw::circle(cr, 32 + i * 7.2, 24 + (i % 2) * 3, 7);
            break;
        default:  // spikes
            cairo_move_to(cr, 29, 40);
            // Seven spikes, each a tip followed by a valley 3.5 units to its right. Tips alternate
            // between y 12 and y 16, valleys stay at y 26. The last valley lands at x 75.5, and
            // the line after the loop brings the outline back to the temple at (71, 40).
            for (int i = 0; i <= 6; ++i) {
                cairo_line_to(cr, 30 + i * 7, 12 + (i % 2) * 4);
                cairo_line_to(cr, 33.5 + i * 7, 26);
            }
            cairo_line_to(cr, 71, 40);
            cairo_curve_to(cr, 66, 28, 40, 26, 29, 40);
            break;
    }
    cairo_close_path(cr);
    fillShaded(cr, l.hair, 10, 46);
}

}  // namespace

// Works in the caller's current transform and expects no pending path, since the background
// rectangle would otherwise be joined to it. Without the background, the area around the figure is
// left untouched.
void drawBust(cairo_t* cr, const FaceLook& l, bool withBackground) {
    if (withBackground) {
        cairo_rectangle(cr, 0, 0, 100, 100);
        // The glow is centred behind the head. Its radius of 80 almost reaches the lower corners,
        // about 82 units away, so the dark end falls there.
        draw::radialGradient(cr, 50, 35, 80, l.background.lighter(0.25), l.background.darker(0.35));
        cairo_fill(cr);
    }
    hairBack(cr, l);
    clothes(cr, l);
    // Neck.
    cairo_rectangle(cr, 42, 60, 16, 14);
    // The darker skin tone reads as the shadow under the chin. The head, drawn later, hides the
    // upper part of this rectangle, and its lower end overlaps the collar so that no gap shows.
    draw::setColor(cr, l.skin.darker(0.18));
    cairo_fill(cr);
    // Ears.
    ellipse(cr, 29, 45, 4, 6);
    ellipse(cr, 71, 45, 4, 6);
    draw::setColor(cr, l.skin.darker(0.06));
    cairo_fill(cr);
    // Head: a softer chin for the women.
    cairo_new_path(cr);
    cairo_move_to(cr, 29, 38);
    cairo_curve_to(cr, 29, 20, 71, 20, 71, 38);
    if (l.female) {
        cairo_curve_to(cr, 72, 55, 60, 68, 50, 68);
        cairo_curve_to(cr, 40, 68, 28, 55, 29, 38);
    } else {
        cairo_curve_to(cr, 72, 56, 64, 68, 50, 69);
        cairo_curve_to(cr, 36, 68, 28, 56, 29, 38);
    }
    cairo_close_path(cr);
    // The light centre lies left of the middle, which shades the right side of the face more
    // strongly.
    draw::radialGradient(cr, 45, 38, 34, l.skin.lighter(0.12), l.skin.darker(0.12));
    cairo_fill(cr);
    // Cheeks.
    if (l.female) {
        ellipse(cr, 37, 53, 4.5, 3);
        ellipse(cr, 63, 53, 4.5, 3);
        draw::setColor(cr, hex(0xff6a6a, 0.22));
        cairo_fill(cr);
    }
    // Eyes with whites, irises and a catch light.
    for (int side = 0; side < 2; ++side) {
        const double ex = side == 0 ? 40.5 : 59.5;
        ellipse(cr, ex, 45, 4.6, 3.1);
        draw::setColor(cr, hex(0xffffff));
        cairo_fill(cr);
        draw::circle(cr, ex, 45.2, 2.5);
        draw::setColor(cr, l.eyes);
        cairo_fill(cr);
        draw::circle(cr, ex, 45.2, 1.2);
        draw::setColor(cr, hex(0x0a0a0a));
        cairo_fill(cr);
        draw::circle(cr, ex + 0.9, 44.3, 0.7);
        draw::setColor(cr, hex(0xffffff));
        cairo_fill(cr);
        if (l.female) {
            cairo_new_path(cr);
            cairo_move_to(cr, ex - 5, 44);
            cairo_curve_to(cr, ex - 2, 41, ex + 2, 41, ex + 5.5, 43.5);
            draw::setColor(cr, hex(0x1a1010));
            cairo_set_line_width(cr, 1.3);
            cairo_stroke(cr);
        }
        // Brows.
        cairo_new_path(cr);
        cairo_move_to(cr, ex - 5, 39.5);
        cairo_curve_to(cr, ex - 2, 37.5, ex + 2, 37.5, ex + 5, 39);
        draw::setColor(cr, l.hair.darker(0.25));
        cairo_set_line_width(cr, l.female ? 1.2 : 2.0);
        cairo_stroke(cr);
    }
    // Nose.
    cairo_new_path(cr);
    cairo_move_to(cr, 50, 47);
    cairo_curve_to(cr, 49, 51, 47, 53, 48, 55);
    cairo_curve_to(cr, 49, 56, 51, 56, 52.5, 55);
    draw::setColor(cr, l.skin.darker(0.3));
    cairo_set_line_width(cr, 1.1);
    cairo_stroke(cr);
    // Mouth.
    cairo_new_path(cr);
    // A larger s pulls the middle of the mouth down while the corners stay at y 60. The default
    // smile of 0.5 gives s = 1.75, and the curve's middle then lies three quarters of that lower,
    // at about y 61.3.
    const double s = l.smile * 3.5;
    cairo_move_to(cr, 44, 60);
    cairo_curve_to(cr, 47, 60 + s, 53, 60 + s, 56, 60);
    if (l.female) {
        // The lower lip runs back with control points 2.5 lower, so the lips stay about 1.9 units
        // thick in the middle however broad the smile is.
        cairo_curve_to(cr, 53, 62.5 + s, 47, 62.5 + s, 44, 60);
        cairo_close_path(cr);
        draw::setColor(cr, hex(0xc0304a));
        cairo_fill(cr);
    } else {
        draw::setColor(cr, l.skin.darker(0.45));
        cairo_set_line_width(cr, 1.4);
        cairo_stroke(cr);
    }
    // Facial hair.
    if (l.beard == 1) {
        cairo_new_path(cr);
        cairo_move_to(cr, 31, 50);
        cairo_curve_to(cr, 33, 66, 45, 69, 50, 69);
        cairo_curve_to(cr, 55, 69, 67, 66, 69, 50);
        cairo_curve_to(cr, 64, 62, 36, 62, 31, 50);
        // Low opacity turns the hair colour into a shadow on the skin instead of a solid beard.
        draw::setColor(cr, l.hair.withAlpha(0.35));
        cairo_fill(cr);
    } else if (l.beard == 2) {
        cairo_new_path(cr);
        cairo_move_to(cr, 30, 46);
        cairo_curve_to(cr, 30, 70, 42, 75, 50, 75);
        cairo_curve_to(cr, 58, 75, 70, 70, 70, 46);
        cairo_curve_to(cr, 66, 58, 58, 57, 50, 58);
        cairo_curve_to(cr, 42, 57, 34, 58, 30, 46);
        fillShaded(cr, l.hair, 46, 75);
        // The full beard has just covered the mouth, so a plain mouth is painted again on top.
        // This one has a fixed shape and does not follow the smile value.
        ellipse(cr, 50, 61, 5, 1.6);
        draw::setColor(cr, hex(0x6a2a2a));
        cairo_fill(cr);
    }
    // A full beard includes the moustache. It comes after the beard and in a slightly darker tone,
    // so it stands out against it.
    if (l.beard == 2 || l.beard == 3) {
        cairo_new_path(cr);
        cairo_move_to(cr, 42, 59);
        cairo_curve_to(cr, 46, 55, 54, 55, 58, 59);
        cairo_curve_to(cr, 54, 57.5, 46, 57.5, 42, 59);
        draw::setColor(cr, l.hair.darker(0.1));
        cairo_set_line_width(cr, 2.4);
        // Stroking first thickens the thin crescent. The path has to be preserved here, or the
        // fill that follows would have nothing to paint.
        cairo_stroke_preserve(cr);
        cairo_fill(cr);
    }
    hairFront(cr, l);
    if (l.glasses) {
        for (int side = 0; side < 2; ++side) {
            const double ex = side == 0 ? 40.5 : 59.5;
            draw::roundedRect(cr, ex - 7, 41, 14, 9, 3);
        }
        // The bridge spans exactly the gap between the frames: the left one ends at 40.5 + 7 =
        // 47.5 and the right one starts at 59.5 - 7 = 52.5. Frames and bridge share one stroke.
        cairo_move_to(cr, 47.5, 44);
        cairo_line_to(cr, 52.5, 44);
        draw::setColor(cr, hex(0x1a1a1a));
        cairo_set_line_width(cr, 1.4);
        cairo_stroke(cr);
    }
    if (l.earrings) {
        // The ears end at y 51, so a centre at y 52 hangs the rings from the lobes. Being drawn
        // last, they stay visible in front of the hair.
        draw::circle(cr, 29, 52, 1.8);
        draw::circle(cr, 71, 52, 1.8);
        draw::setColor(cr, hex(0xf6d46a));
        cairo_fill(cr);
    }
}

}  // namespace assetgen
