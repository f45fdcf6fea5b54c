// The folders of src/ are layers, and an #include is an edge between two of them. This reads every
// source file and holds each edge against the table of allowed ones, so a new upward or sideways
// include fails here, in the commit that makes it, instead of in a later tangle of link orders.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Each folder, longest first so that a file of engine/backend/sdl is not taken for one of engine,
// with the folders its files may include. A folder may always include itself. "." is the top of
// src/ (the executable and its command line).
struct Layer {
    std::string_view folder;
    std::vector<std::string_view> mayInclude;
};

const std::array<Layer, 14> kLayers = {{
    // Only the desktop backend sees SDL; the frame loop in engine/backend picks it or the headless
    // platform, and the core of the engine knows neither.
    {"engine/backend/sdl", {"engine", "engine/backend", "engine/backend/headless"}},
    {"engine/backend/headless", {"engine", "engine/backend"}},
    {"engine/backend", {"engine", "engine/backend/sdl", "engine/backend/headless"}},
    {"engine", {}},
    {"cards", {}},
    {"host", {"engine"}},
    {"app", {"engine", "cards", "host"}},
    {"ui", {"engine", "app"}},
    {"table", {"engine", "cards", "host", "app", "ui"}},
    {"screens", {"engine", "cards", "host", "app", "ui"}},
    {"promo", {"engine", "host", "app"}},
    {"shell", {"engine", "host", "app", "ui", "table", "screens", "promo"}},
    // The simulation plays the real game from beside it.
    {"sim", {"engine", "host", "app", "table", "shell"}},
    {".", {"engine", "engine/backend", "host", "app", "table", "screens", "promo", "shell", "sim"}},
}};

const fs::path kSourceRoot = fs::path(ZENTAVO_SOURCE_DIR) / "src";

// The layer a path below src/ (a file, or an include's target) belongs to; empty for none.
std::string_view layerOf(const std::string& relative) {
    for (const Layer& layer : kLayers) {
        if (layer.folder == ".") {
            continue;
        }
        const std::string prefix = std::string(layer.folder) + "/";
        if (relative.starts_with(prefix)) {
            return layer.folder;
        }
    }
    return relative.find('/') == std::string::npos ? std::string_view(".") : std::string_view();
}

const Layer* findLayer(std::string_view folder) {
    for (const Layer& layer : kLayers) {
        if (layer.folder == folder) {
            return &layer;
        }
    }
    return nullptr;
}

bool allowed(std::string_view from, std::string_view to) {
    if (from == to) {
        return true;
    }
    const Layer* layer = findLayer(from);
    return layer != nullptr &&
           std::find(layer->mayInclude.begin(), layer->mayInclude.end(), to) != layer->mayInclude.end();
}

struct Include {
    std::string file;  // below src/
    int line = 0;
    std::string target;  // as written between the quotes or brackets
    bool angle = false;
};

std::vector<Include> includesOf(const fs::path& path, const std::string& relative) {
    std::vector<Include> found;
    std::ifstream in(path);
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
        const std::size_t start = text.find_first_not_of(" \t");
        if (start == std::string::npos || text.compare(start, 1, "#") != 0) {
            continue;
        }
        const std::size_t word = text.find_first_not_of(" \t", start + 1);
        if (word == std::string::npos || text.compare(word, 7, "include") != 0) {
            continue;
        }
        const std::size_t open = text.find_first_of("\"<", word + 7);
        if (open == std::string::npos) {
            continue;
        }
        const char close = text[open] == '"' ? '"' : '>';
        const std::size_t end = text.find(close, open + 1);
        if (end == std::string::npos) {
            continue;
        }
        found.push_back({relative, line, text.substr(open + 1, end - open - 1), close == '>'});
    }
    return found;
}

std::vector<Include> everyInclude() {
    std::vector<Include> all;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(kSourceRoot)) {
        const std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp" && extension != ".in")) {
            continue;
        }
        const std::string relative = fs::relative(entry.path(), kSourceRoot).generic_string();
        for (Include& include : includesOf(entry.path(), relative)) {
            all.push_back(std::move(include));
        }
    }
    return all;
}

std::string where(const Include& include) {
    return "src/" + include.file + ":" + std::to_string(include.line) + " includes " +
           (include.angle ? "<" : "\"") + include.target + (include.angle ? ">" : "\"");
}

TEST(Layers, EveryIncludeBetweenFoldersIsAnAllowedEdge) {
    const std::vector<Include> includes = everyInclude();
    ASSERT_GT(includes.size(), 500u) << "the sources were not found under " << kSourceRoot;
    std::set<std::pair<std::string, std::string>> edges;
    for (const Include& include : includes) {
        if (include.angle) {
            continue;
        }
        const std::string_view from = layerOf(include.file);
        ASSERT_FALSE(from.empty()) << "src/" << include.file << " is in no layer of the table";
        // A header beside the file, or one the build generates (Version.h), is no edge.
        if (include.target.find('/') == std::string::npos) {
            continue;
        }
        const std::string_view to = layerOf(include.target);
        EXPECT_FALSE(to.empty()) << where(include) << ", which is in no layer of the table";
        if (!to.empty()) {
            EXPECT_TRUE(allowed(from, to)) << where(include) << ": " << from << " may not include " << to;
            edges.emplace(from, to);
        }
    }
    // Every layer below the shell is used by someone: an edge left in the table for nothing
    // would let a later include through unseen.
    for (const Layer& layer : kLayers) {
        for (std::string_view to : layer.mayInclude) {
            EXPECT_TRUE(edges.contains({std::string(layer.folder), std::string(to)}))
                << layer.folder << " may include " << to << ", but nothing does: drop it from the table";
        }
    }
}

TEST(Layers, OnlyTheDesktopBackendIncludesSdl) {
    for (const Include& include : everyInclude()) {
        if (include.target.starts_with("SDL")) {
            EXPECT_TRUE(include.file.starts_with("engine/backend/sdl/")) << where(include);
        }
    }
}

TEST(Layers, IncludeTargetsNameRealFiles) {
    // An include that names a file of another layer by a path that no longer exists would pass the
    // edge check by accident; the build would fail, but only for the files compiled.
    for (const Include& include : everyInclude()) {
        if (include.angle || include.target.find('/') == std::string::npos) {
            continue;
        }
        EXPECT_TRUE(fs::exists(kSourceRoot / include.target)) << where(include);
    }
}

}  // namespace
