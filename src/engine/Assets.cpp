#include "engine/Assets.h"

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <mutex>
#include <set>
#include <unordered_set>

#include "engine/FileSystem.h"
#include "engine/Log.h"

namespace engine {
namespace {

std::string& rootOverride() {
    static std::string root;
    return root;
}

std::string withSlash(std::string directory) {
    if (!directory.empty() && directory.back() != '/') directory += '/';
    return directory;
}

// The language's own files, listed once: the prefetch workers resolve names while the main
// thread may change the language, so the list is swapped whole under the lock.
struct LanguageFiles {
    std::string code;
    std::string folder;                     // "lang/CODE/", empty for the default pictures
    std::unordered_set<std::string> names;  // asset names that folder has a file for
};

struct LanguageLookUp {
    std::mutex mutex;
    std::string code;
    std::shared_ptr<const LanguageFiles> files = std::make_shared<LanguageFiles>();
};

LanguageLookUp& languageLookUp() {
    static auto* lookUp = new LanguageLookUp;  // lives to the end of the process
    return *lookUp;
}

std::shared_ptr<const LanguageFiles> listLanguageFiles(const std::string& code, const std::string& root) {
    auto files = std::make_shared<LanguageFiles>();
    files->code = code;
    // English is the default root itself; a code with a path in it names no folder of ours.
    if (code.empty() || code == "en" || code.find_first_of("/.") != std::string::npos) return files;
    files->folder = "lang/" + code + "/";
    const std::filesystem::path folder = root + files->folder;
    std::error_code error;
    for (std::filesystem::recursive_directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        if (it->is_regular_file(error))
            files->names.insert(it->path().lexically_relative(folder).generic_string());
    }
    return files;
}

std::shared_ptr<const LanguageFiles> currentLanguageFiles() {
    LanguageLookUp& lookUp = languageLookUp();
    const std::lock_guard hold(lookUp.mutex);
    return lookUp.files;
}

void relistLanguageFiles() {
    LanguageLookUp& lookUp = languageLookUp();
    std::string code;
    {
        const std::lock_guard hold(lookUp.mutex);
        code = lookUp.code;
    }
    auto files = listLanguageFiles(code, assetRoot());
    const std::lock_guard hold(lookUp.mutex);
    if (lookUp.code == code) lookUp.files = std::move(files);
}

}  // namespace

std::string defaultAssetRoot() {
    // A build keeps the root beside the executable (build/assets); an installed game keeps it in
    // the prefix's share/zentavo beside bin/. The executable does not move while it runs, so the
    // answer is looked up once.
    static const std::string root = [] {
        char buffer[4096];
        const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
        if (length <= 0) return std::string("assets/");
        std::string exe(buffer, static_cast<std::size_t>(length));
        const auto slash = exe.rfind('/');
        const std::string folder = slash == std::string::npos ? std::string() : exe.substr(0, slash + 1);
        const std::string beside = folder + "assets/";
        const std::string installed = folder + "../share/zentavo/";
        return ::access(beside.c_str(), F_OK) != 0 && ::access(installed.c_str(), F_OK) == 0 ? installed
                                                                                             : beside;
    }();
    return root;
}

std::string assetRoot() {
    const std::string& root = rootOverride();
    return root.empty() ? defaultAssetRoot() : root;
}

void setAssetRoot(const std::string& directory) {
    rootOverride() = withSlash(directory);
    relistLanguageFiles();
}

void setAssetLanguage(const std::string& code) {
    {
        LanguageLookUp& lookUp = languageLookUp();
        const std::lock_guard hold(lookUp.mutex);
        if (lookUp.code == code) return;
        lookUp.code = code;
    }
    relistLanguageFiles();
}

std::string assetLanguage() {
    LanguageLookUp& lookUp = languageLookUp();
    const std::lock_guard hold(lookUp.mutex);
    return lookUp.code;
}

std::string resolvedAssetName(const std::string& name) {
    if (name.empty() || name.front() == '/') return name;
    const auto files = currentLanguageFiles();
    return files->names.count(name) ? files->folder + name : name;
}

std::string fullAssetPath(const std::string& name) {
    if (!name.empty() && name.front() == '/') return name;
    return assetRoot() + resolvedAssetName(name);
}

bool assetExists(const std::string& name) { return !name.empty() && fileExists(fullAssetPath(name)); }

std::optional<std::vector<std::uint8_t>> readAsset(const std::string& name, std::size_t maxBytes) {
    if (name.empty()) return std::nullopt;
    return readWholeFile(fullAssetPath(name), maxBytes);
}

std::optional<std::vector<std::uint8_t>> readResolvedAsset(const std::string& file, std::size_t maxBytes) {
    if (file.empty()) return std::nullopt;
    return readWholeFile(file.front() == '/' ? file : assetRoot() + file, maxBytes);
}

void reportMissingAsset(const std::string& name) {
    static std::mutex mutex;
    static std::set<std::string> reported;
    std::lock_guard lock(mutex);
    if (reported.insert(name).second) logf("missing asset %s", name.c_str());
}

}  // namespace engine
