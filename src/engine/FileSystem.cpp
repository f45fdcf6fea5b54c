#include "engine/FileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <random>
#include <set>
#include <utility>

#include "engine/AppIdentity.h"

namespace engine {

namespace {

std::string g_writablePath;               // empty: not yet resolved
std::vector<std::string> g_ownFileNames;  // set once at start-up, before any download

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

bool startsWithIgnoringCase(std::string_view text, std::string_view head) {
    return text.size() >= head.size() && equalsIgnoringCase(text.substr(0, head.size()), head);
}

// An empty directory stays empty, so g_writablePath keeps its meaning of not yet resolved.
std::string withSlash(std::string directory) {
    if (!directory.empty() && directory.back() != '/') {
        directory.push_back('/');
    }
    return directory;
}

// write() may take fewer bytes than asked: if it takes 4 of 10, done is 4 and the next call offers
// the other 6. EINTR means a signal came before anything was written, so the call is repeated.
bool writeAll(int fd, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Appends what the file holds, up to maxBytes; false on a read error.
bool readUpTo(int fd, std::size_t maxBytes, std::vector<std::uint8_t>& bytes) {
    std::uint8_t chunk[16384];
    while (bytes.size() < maxBytes) {
        const std::size_t want = std::min(sizeof chunk, maxBytes - bytes.size());
        const ssize_t n = ::read(fd, chunk, want);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        if (n == 0) {
            break;
        }
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    return true;
}

std::string parentOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The folders makeDirectoriesOnce made or found in this run, without their trailing '/'. Saves
// come from any thread; never destroyed, as a save at exit may still ask.
class KnownFolders {
public:
    static KnownFolders& instance() {
        static auto* folders = new KnownFolders;
        return *folders;
    }
    bool has(const std::string& folder) {
        const std::lock_guard hold(m_lock);
        return m_folders.count(folder) > 0;
    }
    void add(const std::string& folder) {
        const std::lock_guard hold(m_lock);
        m_folders.insert(folder);
    }
    // Whether it was known: a write found it gone, so the next call makes it again.
    bool forget(const std::string& folder) {
        const std::lock_guard hold(m_lock);
        return m_folders.erase(folder) > 0;
    }

private:
    std::mutex m_lock;
    std::set<std::string> m_folders;
};

std::string withoutSlash(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/') {
        folder.pop_back();
    }
    return folder;
}

// The one source of the temporaries' names: a 64-bit state seeded once (the system's entropy at
// the first write, or a test's seed), stepped and mixed as splitmix64 does, so that a save costs
// no random device. Saves come from any thread.
class TemporaryNames {
public:
    static TemporaryNames& instance() {
        static auto* names = new TemporaryNames;
        return *names;
    }
    void seed(std::uint64_t seed) {
        const std::lock_guard hold(m_lock);
        m_state = seed;
        m_seeded = true;
    }
    // The next tag; take moves the source on, so the next write gets another.
    std::uint32_t next(bool take) {
        const std::lock_guard hold(m_lock);
        if (!m_seeded) {
            std::random_device entropy;
            m_state = (static_cast<std::uint64_t>(entropy()) << 32) ^ entropy();
            m_seeded = true;
        }
        const std::uint64_t at = m_state + kStep;
        if (take) {
            m_state = at;
        }
        std::uint64_t mixed = at;
        mixed = (mixed ^ (mixed >> 30)) * 0xbf58476d1ce4e5b9ull;
        mixed = (mixed ^ (mixed >> 27)) * 0x94d049bb133111ebull;
        return static_cast<std::uint32_t>((mixed ^ (mixed >> 31)) >> 32);
    }

private:
    static constexpr std::uint64_t kStep = 0x9e3779b97f4a7c15ull;
    std::mutex m_lock;
    std::uint64_t m_state = 0;
    bool m_seeded = false;
};

std::string temporaryName(const std::string& path, std::uint32_t tag) {
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, ".tmp-%d-%08x", static_cast<int>(::getpid()), tag);
    return path + suffix;
}

// Creates a temporary beside path under a new name; a name already taken (a killed run of the
// same process id left it) is passed over for the next. -1 with errno on failure.
int createTemporary(const std::string& path, std::string& temporary) {
    for (int attempt = 0; attempt < 8; ++attempt) {
        temporary = temporaryName(path, TemporaryNames::instance().next(true));
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    return -1;
}

}  // namespace

std::string defaultWritablePath() {
    const std::string& name = appIdentity().name;
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is skipped, while HOME only has to be non-empty. The last resort
    // below depends on the working directory.
    if (dataHome != nullptr && dataHome[0] == '/') {
        return withSlash(std::string(dataHome)) + name + "/";
    }
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') {
        return withSlash(std::string(home)) + ".local/share/" + name + "/";
    }
    return "./" + name + "-data/";
}

std::string absolutePath(const std::string& path) {
    if (path.empty() || path.front() == '/') {
        return path;
    }
    std::string joined;
    {
        char here[4096];
        if (::getcwd(here, sizeof here) == nullptr) {
            return path;
        }
        joined = here;
    }
    // ".." stays: through a symbolic link it need not lead where the text says.
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t slash = std::min(path.find('/', start), path.size());
        const std::string_view part(path.data() + start, slash - start);
        if (!part.empty() && part != ".") {
            if (joined.back() != '/') {
                joined.push_back('/');
            }
            joined.append(part);
        }
        start = slash + 1;
    }
    return path.back() == '/' ? withSlash(joined) : joined;
}

std::string writablePath() {
    if (g_writablePath.empty()) {
        g_writablePath = withSlash(absolutePath(defaultWritablePath()));
    }
    // Made at the first call; a write that later finds it removed makes it again.
    (void)makeDirectoriesOnce(g_writablePath);
    return g_writablePath;
}

void setWritablePath(const std::string& directory) { g_writablePath = withSlash(absolutePath(directory)); }

void setOwnFileNames(std::vector<std::string> names) { g_ownFileNames = std::move(names); }

bool isOwnFileName(std::string_view name) {
    return std::any_of(g_ownFileNames.begin(), g_ownFileNames.end(), [name](std::string_view own) {
        if (!startsWithIgnoringCase(name, own)) {
            return false;
        }
        // Any ".bad..." after the name: the copies of every naming the stores ever had.
        const std::string_view rest = name.substr(own.size());
        return rest.empty() || startsWithIgnoringCase(rest, ".tmp-") || startsWithIgnoringCase(rest, ".bad");
    });
}

bool makeDirectories(const std::string& directory) {
    if (directory.empty()) {
        return false;
    }
    std::string partial;
    std::size_t start = 0;
    // For "/a/b" partial is empty, then "/a", then "/a/b". EEXIST is no failure, as parents often
    // exist already.
    while (start <= directory.size()) {
        std::size_t slash = directory.find('/', start);
        if (slash == std::string::npos) {
            slash = directory.size();
        }
        partial = directory.substr(0, slash);
        if (!partial.empty() && ::mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST) {
            return false;
        }
        start = slash + 1;
    }
    // mkdir() also gives EEXIST for a plain file of that name, so this check is what proves a
    // folder.
    struct stat info {};
    return ::stat(directory.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool makeDirectoriesOnce(const std::string& directory) {
    const std::string folder = withoutSlash(directory);
    KnownFolders& known = KnownFolders::instance();
    if (folder.empty() || known.has(folder)) {
        return !folder.empty();
    }
    if (!makeDirectories(folder)) {
        return false;
    }
    known.add(folder);
    return true;
}

bool makeDirectoriesAgain(const std::string& directory) {
    const std::string folder = withoutSlash(directory);
    struct stat info {};
    // Only a folder of the game's, made or found once in this run, as its first save made it.
    if (folder.empty() || ::stat(folder.c_str(), &info) == 0 || !KnownFolders::instance().forget(folder)) {
        return false;
    }
    return makeDirectoriesOnce(folder);
}

bool fileExists(const std::string& path) {
    struct stat info {};
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::optional<std::vector<std::uint8_t>> readWholeFile(const std::string& path, std::size_t maxBytes) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes;
    const bool ok = readUpTo(fd, maxBytes, bytes);
    ::close(fd);
    if (!ok) {
        return std::nullopt;
    }
    return bytes;
}

BoundedRead readFileUpTo(const std::string& path, std::size_t maxBytes) {
    BoundedRead read;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return read;
    }
    struct stat info {};
    const bool known = ::fstat(fd, &info) == 0;
    if (known && S_ISREG(info.st_mode) && static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        read.status = BoundedReadStatus::TooLarge;
    } else if (known && readUpTo(fd, maxBytes == SIZE_MAX ? maxBytes : maxBytes + 1, read.bytes)) {
        read.status = read.bytes.size() > maxBytes ? BoundedReadStatus::TooLarge : BoundedReadStatus::Read;
    }
    ::close(fd);
    if (read.status != BoundedReadStatus::Read) {
        read.bytes.clear();
        read.bytes.shrink_to_fit();
    }
    return read;
}

std::string byteCountText(std::size_t bytes) {
    constexpr std::size_t kKiB = 1024;
    if (bytes >= kKiB * kKiB && bytes % (kKiB * kKiB) == 0) {
        return std::to_string(bytes / (kKiB * kKiB)) + " MiB";
    }
    if (bytes >= kKiB && bytes % kKiB == 0) {
        return std::to_string(bytes / kKiB) + " KiB";
    }
    return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
}

bool renameWithoutReplacing(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    // Only errors that can mean the flag is not supported go on; a taken name returns here with
    // errno still EEXIST.
    if (errno != EINVAL && errno != ENOSYS) {
        return false;
    }
    // A file system without no-replace renames: a hard link fails on a taken name just the same.
    if (::link(from.c_str(), to.c_str()) == 0) {
        (void)::unlink(from.c_str());
        return true;
    }
    if (errno != EPERM && errno != ENOTSUP) {
        return false;
    }
    // Neither (some removable media): check first; only this process writes the data folder.
    struct stat info {};
    // lstat() does not follow links, so a dangling link counts as taken too.
    if (::lstat(to.c_str(), &info) == 0) {
        errno = EEXIST;
        return false;
    }
    return ::rename(from.c_str(), to.c_str()) == 0;
}

bool writeFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes) {
    if (path.empty() || path.back() == '/') {
        return false;
    }
    // A unique name beside the target, so the rename stays inside one file system.
    std::string temporary;
    int fd = createTemporary(path, temporary);
    const std::string folder = parentOf(path);
    if (fd < 0 && errno == ENOENT && makeDirectoriesAgain(folder)) {
        fd = createTemporary(path, temporary);
    }
    if (fd < 0) {
        return false;
    }
    bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (!ok || ::rename(temporary.c_str(), path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    // Make the rename itself durable; a failure here leaves a complete file either way.
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        (void)::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

void seedTemporaryNames(std::uint64_t seed) { TemporaryNames::instance().seed(seed); }

std::string nextTemporaryName(const std::string& path) {
    return temporaryName(path, TemporaryNames::instance().next(false));
}

std::optional<std::string> keepAside(const std::string& path) {
    std::string aside = path + ".bad";
    for (unsigned long long n = 2;; ++n) {
        if (renameWithoutReplacing(path, aside)) {
            return aside;
        }
        if (errno != EEXIST) {
            return std::nullopt;
        }
        aside = path + ".bad" + std::to_string(n);
    }
}

std::uint64_t fnv1a64(std::span<const std::uint8_t> bytes) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const std::uint8_t byte : bytes) {
        hash = (hash ^ byte) * 1099511628211ull;
    }
    return hash;
}

}  // namespace engine
