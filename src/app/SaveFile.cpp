#include "app/SaveFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

SaveFileContents readSaveFile(const std::string& path, std::size_t maxBytes) {
    SaveFileContents result;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        result.status = errno == ENOENT ? SaveFileStatus::Missing : SaveFileStatus::Unreadable;
        return result;
    }
    struct stat info {};
    result.status = SaveFileStatus::Unreadable;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        std::uint8_t chunk[4096];
        bool failed = false;
        while (result.bytes.size() < maxBytes) {
            const std::size_t want = std::min(sizeof chunk, maxBytes - result.bytes.size());
            const ssize_t n = ::read(fd, chunk, want);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n < 0) {
                failed = true;
                break;
            }
            if (n == 0) {
                break;
            }
            result.bytes.insert(result.bytes.end(), chunk, chunk + n);
        }
        if (failed) {
            result.bytes.clear();
        } else {
            result.status = SaveFileStatus::Read;
        }
    }
    ::close(fd);
    return result;
}
