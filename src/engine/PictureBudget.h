#pragma once

#include <cstdint>

namespace engine {

// How large a picture may claim to be before anything of its size is allocated. A picture's
// header is read first and one over its budget is refused as if it did not decode: a small file
// can claim a picture of gigabytes.
struct PictureBudget {
    int maxSide = 0;
    std::int64_t maxPixels = 0;
};

// Every picture the game decodes: our own assets are at most 1280 a side (the full-screen
// backgrounds, 720 x 1280), so this leaves them room and keeps one picture under 64 MiB.
inline constexpr PictureBudget kPictureBudget{4096, std::int64_t{16} * 1024 * 1024};

// Pictures from the network, sized from where the screens draw them on the 720 x 1280 design
// screen, about twice over so that a sharper picture still fits:
// - the more-games icons and the small pictures around them (the icon back, the installed badge,
//   the maker-page, start and close buttons) fill at most one cell of the icon grid, 236 x 229 at
//   the widest layout: 512 a side, 512 x 512 in all (1 MiB decoded);
inline constexpr PictureBudget kFeedIconBudget{512, std::int64_t{512} * 512};
// - the more-games background and the promotion posters fill the screen (720 x 1280, or 1280 x 720
//   for the row layout's background): 2560 a side, 1440 x 2560 in all (14 MiB decoded).
inline constexpr PictureBudget kFeedScreenBudget{2560, std::int64_t{1440} * 2560};

}  // namespace engine
