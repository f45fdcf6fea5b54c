#pragma once

#include <atomic>
#include <cstdint>
#include <span>
#include <string>

#include "Canvas.h"

namespace assetgen {

// Writes finished pictures and files under the asset root, by the names the game opens. Pictures
// ending in .png go out as PNG, everything else as lossless WebP with alpha. Safe to share between
// the generator's threads: each call writes its own file.
class AssetWriter {
public:
    AssetWriter(std::string root, std::string dataDir);

    [[nodiscard]] const std::string& root() const { return m_root; }
    // Where the generator's source data (texts, lists) lives: the repository's assets/ folder.
    [[nodiscard]] const std::string& dataDir() const { return m_dataDir; }

    // Each returns false (and logs one line) when the file cannot be written.
    [[nodiscard]] bool picture(const std::string& name, const Canvas& canvas);
    [[nodiscard]] bool file(const std::string& name, std::span<const std::uint8_t> bytes);
    [[nodiscard]] bool textFile(const std::string& name, const std::string& content);

    // Records a failure of a whole group (a missing source file, a missing font).
    void fail(const std::string& why);
    [[nodiscard]] bool ok() const { return !m_failed.load(); }

    // Reads a source text from the data folder; empty with a failure recorded when it is missing.
    [[nodiscard]] std::string readData(const std::string& name);

private:
    std::string m_root;
    std::string m_dataDir;
    std::atomic<bool> m_failed{false};
};

// Encodes a canvas as lossless WebP; empty on failure.
[[nodiscard]] std::vector<std::uint8_t> encodeWebp(const Canvas& canvas);
// Encodes a canvas as PNG; empty on failure.
[[nodiscard]] std::vector<std::uint8_t> encodePng(const Canvas& canvas);

}  // namespace assetgen
