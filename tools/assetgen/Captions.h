#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

// The words the pictures carry, by key, in every language the game has. The generator loads the
// whole table once before drawing; each language's writer hands its pictures their captions.
namespace assetgen {

// The 16 language codes in the game's own order; "en" draws the default pictures.
inline constexpr std::array<const char*, 16> kLanguageCodes = {"ko",    "en", "ja", "zh_hant", "es", "ru",
                                                               "pt_br", "fr", "de", "zh_hans", "it", "th",
                                                               "id",    "vi", "hi", "tr"};

// The font family that covers a language's script; Latin and Cyrillic keep each picture's own face.
[[nodiscard]] std::string scriptFamily(const std::string& code);

// One caption as a picture draws it: its key, its words in the picture's language, an optional
// shorter wording for a picture too small for the first, and the family its script needs (empty
// keeps the picture's own face).
struct Caption {
    std::string key;
    std::string text;
    std::string shorter;
    std::string family;
};

// One language's captions, loaded from assets/texts/captions/<code>.txt.
struct CaptionTable {
    std::string code;
    std::map<std::string, Caption> byKey;
};

// Reads every language's file under dataDir/texts/captions. Each must exist and hold exactly the
// keys of en.txt; every problem adds one line naming file, line and key to problems.
[[nodiscard]] std::vector<CaptionTable> loadCaptions(const std::string& dataDir,
                                                     std::vector<std::string>& problems);

}  // namespace assetgen
