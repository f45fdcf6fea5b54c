#include "engine/WindowPlace.h"

#include "engine/KeyValueStore.h"

namespace engine {
namespace {

constexpr char kWidthKey[] = "WINDOW_WIDTH";
constexpr char kHeightKey[] = "WINDOW_HEIGHT";
constexpr char kXKey[] = "WINDOW_X";
constexpr char kYKey[] = "WINDOW_Y";
constexpr char kFullscreenKey[] = "WINDOW_FULLSCREEN";
// Larger than any screen; a size beyond it is a damaged value, not a window.
constexpr int kLargestWindowSide = 16384;

bool usableSide(int value, int smallest) { return value >= smallest && value <= kLargestWindowSide; }

}  // namespace

WindowPlace loadWindowPlace(KeyValueStore& store) {
    WindowPlace place;
    const int width = store.getInt(kWidthKey);
    const int height = store.getInt(kHeightKey);
    if (usableSide(width, kSmallestWindowWidth) && usableSide(height, kSmallestWindowHeight)) {
        place.width = width;
        place.height = height;
    }
    if (store.hasKey(kXKey) && store.hasKey(kYKey)) {
        const int x = store.getInt(kXKey, kLargestWindowSide * 4);
        const int y = store.getInt(kYKey, kLargestWindowSide * 4);
        if (x > -kLargestWindowSide && x < kLargestWindowSide && y > -kLargestWindowSide &&
            y < kLargestWindowSide) {
            place.positioned = true;
            place.x = x;
            place.y = y;
        }
    }
    place.fullscreen = store.getBool(kFullscreenKey);
    return place;
}

void saveWindowPlace(KeyValueStore& store, const WindowPlace& place) {
    if (place.width > 0 && place.height > 0) {
        store.setInt(kWidthKey, place.width);
        store.setInt(kHeightKey, place.height);
    }
    if (place.positioned) {
        store.setInt(kXKey, place.x);
        store.setInt(kYKey, place.y);
    }
    store.setBool(kFullscreenKey, place.fullscreen);
}

}  // namespace engine
