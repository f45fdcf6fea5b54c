/*
 * Locates one font file on the build machine and copies its bytes unchanged through the writer,
 * followed by the licence text that belongs to it. The lookup asks fontconfig first and a fixed
 * path second, with an empty string meaning that neither gave a file. A font that is missing or
 * unreadable ends the group before anything is written.
 */
#include <fontconfig/fontconfig.h>

#include <string>

#include "Groups.h"
#include "engine/FileSystem.h"

namespace assetgen {

namespace {

// Asks fontconfig where Liberation Sans Regular lives; falls back to the Debian path.
std::string findLiberationSans() {
    std::string found;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("Liberation Sans:style=Regular"));
    if (pattern != nullptr) {
        // FcFontMatch expects both substitutions to have been applied to the pattern beforehand.
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(nullptr, pattern, &result);
        if (match != nullptr) {
            FcChar8* file = nullptr;
            if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file != nullptr) {
                // The string belongs to match, so it is copied before FcPatternDestroy frees it.
                const std::string path = reinterpret_cast<const char*>(file);
                // fontconfig substitutes silently; only the real Liberation Sans file will do.
                if (path.find("LiberationSans-Regular") != std::string::npos) found = path;
            }
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pattern);
    }
    const std::string debianPath = "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf";
    if (found.empty() && engine::fileExists(debianPath)) found = debianPath;
    return found;
}

}  // namespace

void generateFonts(AssetWriter& out) {
    const std::string font = findLiberationSans();
    if (font.empty()) {
        out.fail("Liberation Sans Regular not found; install the Debian package fonts-liberation");
        return;
    }
    const auto bytes = engine::readWholeFile(font);
    if (!bytes || bytes->empty()) {
        out.fail("cannot read " + font);
        return;
    }
    // The bytes are Liberation Sans although the output is named arial.ttf, so a loader of that
    // name gets the Liberation face.
    if (!out.file("fonts/arial.ttf", *bytes)) return;
    const std::string licence = "/usr/share/doc/fonts-liberation/copyright";
    const auto text = engine::readWholeFile(licence);
    if (!text) {
        out.fail("cannot read the Liberation licence " + licence + " (package fonts-liberation)");
        return;
    }
    (void)out.file("fonts/LICENSE-LiberationSans.txt", *text);
}

}  // namespace assetgen
