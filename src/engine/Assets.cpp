#include "engine/Assets.h"

#include <unistd.h>

#include <mutex>
#include <set>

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

void setAssetRoot(const std::string& directory) { rootOverride() = withSlash(directory); }

std::string fullAssetPath(const std::string& name) {
    if (!name.empty() && name.front() == '/') return name;
    return assetRoot() + name;
}

bool assetExists(const std::string& name) { return !name.empty() && fileExists(fullAssetPath(name)); }

std::optional<std::vector<std::uint8_t>> readAsset(const std::string& name, std::size_t maxBytes) {
    if (name.empty()) return std::nullopt;
    return readWholeFile(fullAssetPath(name), maxBytes);
}

void reportMissingAsset(const std::string& name) {
    static std::mutex mutex;
    static std::set<std::string> reported;
    std::lock_guard lock(mutex);
    if (reported.insert(name).second) logf("missing asset %s", name.c_str());
}

}  // namespace engine
