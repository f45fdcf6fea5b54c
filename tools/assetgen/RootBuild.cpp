#include "RootBuild.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <sstream>
#include <thread>

#include "Draw.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"

namespace assetgen {

namespace {

namespace fs = std::filesystem;

const char* const kCacheFile = ".assetgen-cache";
const char* const kCaptionedList = "lang/captioned.txt";

// FNV-1a, 64 bits: plenty to tell one set of sources from another.
class Fingerprint {
public:
    void add(const std::string& s) {
        for (const char ch : s) step(static_cast<std::uint8_t>(ch));
        step(0);
    }
    void addFile(const std::string& path) {
        add(path);
        if (const auto bytes = engine::readWholeFile(path)) {
            for (const std::uint8_t b : *bytes) step(b);
        }
    }
    [[nodiscard]] std::string hex() const {
        char text[17];
        std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(m_hash));
        return text;
    }

private:
    void step(std::uint8_t b) { m_hash = (m_hash ^ b) * 0x100000001b3ULL; }
    std::uint64_t m_hash = 0xcbf29ce484222325ULL;
};

// What every language's pictures read: the generator itself and every source but the captions.
Fingerprint sharedSources(const std::string& data) {
    Fingerprint f;
    f.addFile("/proc/self/exe");
    std::vector<std::string> files;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(data, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file()) continue;
        const std::string name = fs::relative(it->path(), data).generic_string();
        if (!name.starts_with("texts/captions/")) files.push_back(name);
    }
    std::sort(files.begin(), files.end());
    for (const std::string& name : files) f.addFile(data + "/" + name);
    return f;
}

// One language's run: its writer, its folder and its cache key.
struct LanguageRun {
    std::string code;
    std::string folder;
    std::string key;
    std::unique_ptr<AssetWriter> writer;
    bool cached = false;
};

std::string cacheText(const std::string& key, const std::set<std::string>& files) {
    std::string text = key + "\n";
    for (const std::string& f : files) text += f + "\n";
    return text;
}

// True when the folder's cache holds this key and every file it lists is still there.
bool cacheHolds(const std::string& folder, const std::string& key) {
    const auto bytes = engine::readWholeFile(folder + "/" + kCacheFile);
    if (!bytes) return false;
    std::istringstream in(std::string(bytes->begin(), bytes->end()));
    std::string line;
    if (!std::getline(in, line) || line != key) return false;
    while (std::getline(in, line)) {
        if (!fs::exists(folder + "/" + line)) return false;
    }
    return true;
}

void runTasks(const std::vector<std::pair<AssetWriter*, const Group*>>& tasks, unsigned jobs) {
    std::atomic<std::size_t> next{0};
    auto worker = [&] {
        for (std::size_t i = next++; i < tasks.size(); i = next++) tasks[i].second->run(*tasks[i].first);
    };
    std::vector<std::thread> threads;
    const unsigned count = std::min<unsigned>(jobs, static_cast<unsigned>(tasks.size()));
    for (unsigned t = 1; t < count; ++t) threads.emplace_back(worker);
    worker();
    for (std::thread& t : threads) t.join();
}

}  // namespace

int buildRoot(const RootOptions& options) {
    bool anyCaptioned = false;
    for (const Group* g : options.groups) anyCaptioned = anyCaptioned || g->captioned;
    std::vector<CaptionTable> tables;
    if (anyCaptioned) {
        std::vector<std::string> problems;
        tables = loadCaptions(options.data, problems);
        for (const std::string& p : problems) std::fprintf(stderr, "zentavo-assetgen: %s\n", p.c_str());
        if (!problems.empty()) return 1;
    }
    const bool useCache = !options.checkOnly;
    Fingerprint shared = useCache ? sharedSources(options.data) : Fingerprint{};
    for (const Group* g : options.groups) shared.add(g->name);

    // Every language's pictures are compared with the default ones, so its key holds theirs.
    std::string englishKey;
    if (useCache) {
        Fingerprint f = shared;
        f.addFile(options.data + "/texts/captions/en.txt");
        englishKey = f.hex();
    }
    // The default root first: every other language compares its pictures with it.
    std::vector<LanguageRun> runs;
    for (const char* code : kLanguageCodes) {
        const bool english = std::string(code) == "en";
        if (!english && !anyCaptioned) continue;
        LanguageRun run;
        run.code = code;
        run.folder = english ? options.root : options.root + "/lang/" + code;
        run.writer = std::make_unique<AssetWriter>(run.folder, options.data);
        run.writer->setCheckOnly(options.checkOnly);
        const CaptionTable* table = nullptr;
        for (const CaptionTable& t : tables) table = t.code == run.code ? &t : table;
        run.writer->setLanguage(table, english ? "" : options.root);
        if (useCache) {
            Fingerprint f = shared;
            f.add(englishKey);
            f.addFile(options.data + "/texts/captions/" + run.code + ".txt");
            run.key = english ? englishKey : f.hex();
            run.cached = cacheHolds(run.folder, run.key);
        }
        if (english) {
            runs.insert(runs.begin(), std::move(run));
        } else {
            runs.push_back(std::move(run));
        }
    }
    std::vector<std::pair<AssetWriter*, const Group*>> first;
    std::vector<std::pair<AssetWriter*, const Group*>> rest;
    for (LanguageRun& run : runs) {
        if (run.cached) continue;
        const bool english = run.code == "en";
        if (!english && !options.checkOnly) {
            std::error_code ec;
            fs::remove_all(run.folder, ec);
        }
        for (const Group* g : options.groups) {
            if (english) {
                first.emplace_back(run.writer.get(), g);
            } else if (g->captioned) {
                rest.emplace_back(run.writer.get(), g);
            }
        }
    }
    runTasks(first, options.jobs);
    runTasks(rest, options.jobs);
    std::string redrawn;
    std::size_t captioned = 0;
    for (const LanguageRun& run : runs) {
        if (!run.cached) redrawn += " " + run.code;
        captioned += run.writer->captioned().size();
    }
    if (options.checkOnly) {
        std::printf("checked the captions of %zu pictures in %zu languages\n", captioned, runs.size());
    } else {
        std::printf("drawn:%s\n", redrawn.empty() ? " nothing (every language unchanged)" : redrawn.c_str());
    }

    bool ok = draw::missingGlyphs() == 0;
    if (!ok) engine::logLine("zentavo-assetgen: some texts were drawn without their fonts");
    for (LanguageRun& run : runs) {
        if (run.cached) continue;
        ok = run.writer->ok() && ok;
        if (options.checkOnly || !run.writer->ok()) continue;
        if (run.code == "en" && anyCaptioned) {
            std::string list;
            for (const std::string& name : run.writer->captioned()) list += name + "\n";
            ok = run.writer->textFile(kCaptionedList, list) && ok;
        }
        if (useCache) {
            std::set<std::string> files = run.writer->written();
            files.erase(kCaptionedList);
            ok = run.writer->textFile(kCacheFile, cacheText(run.key, files)) && ok;
        }
    }
    return ok ? 0 : 1;
}

std::vector<std::pair<std::string, std::string>> languagePictures(const std::string& root,
                                                                  const std::string& code) {
    std::vector<std::pair<std::string, std::string>> pictures;
    const auto bytes = engine::readWholeFile(root + "/" + kCaptionedList);
    if (!bytes) return pictures;
    std::istringstream in(std::string(bytes->begin(), bytes->end()));
    std::string name;
    while (std::getline(in, name)) {
        if (name.empty()) continue;
        const std::string local = root + "/lang/" + code + "/" + name;
        pictures.emplace_back(name, code != "en" && fs::exists(local) ? local : root + "/" + name);
    }
    return pictures;
}

}  // namespace assetgen
