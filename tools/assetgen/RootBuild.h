#pragma once

#include <functional>
#include <string>
#include <vector>

#include "AssetWriter.h"

namespace assetgen {

// One part of the asset root; captioned parts are drawn again for every other language.
struct Group {
    const char* name;
    std::function<void(AssetWriter&)> run;
    bool captioned = false;
};

struct RootOptions {
    std::string root;
    std::string data;
    std::vector<const Group*> groups;
    bool checkOnly = false;  // write nothing, measure every caption's ink against its box
    unsigned jobs = 1;
};

// Draws the default root and then every other language's pictures under lang/<code>/, on the
// given number of threads. Each language (and the default root) keeps a cache key in its folder,
// made from the generator's own bytes, the groups asked for and the sources it reads; a language
// whose key and files are unchanged is not drawn again. Returns the exit status: 0, or 1 with one line per
// problem.
[[nodiscard]] int buildRoot(const RootOptions& options);

// The pictures of a language as its players see them: the names of the captioned pictures, each
// with the path of the localised picture where there is one and the default one otherwise.
[[nodiscard]] std::vector<std::pair<std::string, std::string>> languagePictures(const std::string& root,
                                                                                const std::string& code);

}  // namespace assetgen
