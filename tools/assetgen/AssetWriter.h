#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <set>
#include <span>
#include <string>

#include "Canvas.h"
#include "Captions.h"

namespace assetgen {

// Writes finished pictures and files under the asset root, by the names the game opens. Pictures
// ending in .png go out as PNG, everything else as lossless WebP with alpha. Safe to share between
// the generator's threads: each call writes its own file.
//
// Each language has its own writer. The English one writes the default root; another language's
// writer writes under lang/<code>/ only the pictures whose captions make them differ from the
// default, and skips pictures that carry no caption. In check mode it writes nothing and instead
// measures every caption's ink against its box.
class AssetWriter {
public:
    AssetWriter(std::string root, std::string dataDir);

    // Draws in a language: its captions, and (when defaultRoot is not empty) only what differs
    // from the default pictures there.
    void setLanguage(const CaptionTable* captions, std::string defaultRoot);
    void setCheckOnly(bool on) { m_checkOnly = on; }
    [[nodiscard]] const std::string& language() const;
    // True for another language than the default: pictures without words need not be drawn.
    [[nodiscard]] bool localised() const {
        return !m_defaultRoot.empty() || (m_checkOnly && language() != "en");
    }
    // The caption of a key in this writer's language; a key not in the table fails the run.
    [[nodiscard]] Caption caption(const std::string& key);
    // The names written so far, and those of the pictures that carry captions.
    [[nodiscard]] std::set<std::string> written() const;
    [[nodiscard]] std::set<std::string> captioned() const;

    [[nodiscard]] const std::string& root() const { return m_root; }
    // Where the generator's source data (texts, lists) lives: the repository's assets/ folder.
    [[nodiscard]] const std::string& dataDir() const { return m_dataDir; }

    // Each returns false (and logs one line) when the file cannot be written.
    [[nodiscard]] bool picture(const std::string& name, const Canvas& canvas);
    // A picture that belongs to its language even without a caption (one that leaves words out).
    [[nodiscard]] bool languagePicture(const std::string& name, const Canvas& canvas);
    [[nodiscard]] bool file(const std::string& name, std::span<const std::uint8_t> bytes);
    [[nodiscard]] bool textFile(const std::string& name, const std::string& content);

    // Records a failure of a whole group (a missing source file, a missing font).
    void fail(const std::string& why);
    [[nodiscard]] bool ok() const { return !m_failed.load(); }

    // Reads a source text from the data folder; empty with a failure recorded when it is missing.
    [[nodiscard]] std::string readData(const std::string& name);

private:
    // False when a caption of the picture did not fit or, in check mode, inked outside its box.
    bool checkCaptions(const std::string& name, const Canvas& canvas);
    bool write(const std::string& name, const Canvas& canvas, bool ofLanguage);
    void remember(std::set<std::string>& names, const std::string& name);

    std::string m_root;
    std::string m_dataDir;
    std::atomic<bool> m_failed{false};
    const CaptionTable* m_captions = nullptr;
    std::string m_defaultRoot;
    bool m_checkOnly = false;
    mutable std::mutex m_namesMutex;
    std::set<std::string> m_written;
    std::set<std::string> m_captioned;
};

// Encodes a canvas as lossless WebP; empty on failure.
[[nodiscard]] std::vector<std::uint8_t> encodeWebp(const Canvas& canvas);
// Encodes a canvas as PNG; empty on failure.
[[nodiscard]] std::vector<std::uint8_t> encodePng(const Canvas& canvas);

}  // namespace assetgen
