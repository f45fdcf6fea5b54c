#pragma once

#include <string>

namespace assetgen {

// Lays every picture of an asset root, and every frame of its sprite sheets, on one PNG with its
// name under it, for review. False (with one log line) when the root holds no pictures or the
// sheet cannot be written.
[[nodiscard]] bool writeContactSheet(const std::string& root, const std::string& pngPath);
// One language's captioned pictures (its own where it has them, else the default ones), named, so a
// reviewer sees that language on one sheet.
[[nodiscard]] bool writeLanguageSheet(const std::string& root, const std::string& code,
                                      const std::string& pngPath);

}  // namespace assetgen
