#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Image.h"

namespace engine {

// Decodes pictures on worker threads before they are needed: the first screen's pictures while
// the window opens. The texture cache takes a decoded picture from here when it has one; nothing
// else changes, and a picture that was never asked for is read and decoded as before.

// Starts decoding the pictures (asset names, each read in the player's language where it has its
// own) on a few worker threads.
void prefetchImages(const std::vector<std::string>& names);
// The decoded picture of a file asked for (resolvedAssetName of the name), waiting for it if it is being
// decoded; nothing for a name not asked for (or one that could not be read or decoded). Each picture is
// handed out once.
[[nodiscard]] std::optional<Image> takePrefetchedImage(const std::string& name);
// Drops every picture nobody took and cancels those not started, without waiting: the screens
// they were decoded for have been built. A picture being decoded is dropped when it is done.
void dropUntakenImages();
// Stops the workers (a picture being decoded is finished) and drops what nobody took.
void finishImagePrefetch();

// The pictures (.webp, .png) in the given folders of the asset root, as asset names.
[[nodiscard]] std::vector<std::string> assetFolderPictures(const std::vector<std::string>& folders);

}  // namespace engine
