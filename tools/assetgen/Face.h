#pragma once

#include <cairo.h>

#include "Canvas.h"

namespace assetgen {

// Everything that makes one person's head-and-shoulders picture different from the next.
struct FaceLook {
    bool female = false;
    Rgba skin = hex(0xe8b48a);
    Rgba hair = hex(0x3a2412);
    int hairStyle = 0;  // 0 crop, 1 quiff, 2 buzz, 3 long, 4 bob, 5 bun, 6 curls, 7 waves, 8 spikes
    Rgba eyes = hex(0x3a2a1a);
    int beard = 0;  // 0 none, 1 stubble, 2 full, 3 moustache
    bool glasses = false;
    bool earrings = false;
    Rgba clothes = hex(0x2a3a6a);
    int outfit = 0;  // 0 suit and tie, 1 t-shirt, 2 open neckline, 3 hoodie, 4 vest and bow tie
    Rgba background = hex(0x3a2a52);
    double smile = 0.5;  // 0 straight .. 1 broad
};

// Draws the bust into the 100 x 100 box at the current origin (scale the context first).
void drawBust(cairo_t* cr, const FaceLook& look, bool withBackground);

}  // namespace assetgen
