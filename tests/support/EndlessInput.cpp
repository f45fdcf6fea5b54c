#include "EndlessInput.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <utility>

namespace testsupport {

EndlessFifo::EndlessFifo(std::string path, std::string line) : m_path(std::move(path)) {
    // Many lines a write, so the pipe fills as fast as a reader empties it.
    while (m_line.size() < 65536 && !line.empty()) {
        m_line += line;
    }
    if (::mkfifo(m_path.c_str(), 0644) == 0 && ::pipe(m_stopPipe) == 0) {
        m_writer = std::thread([this] { write(); });
    }
}

EndlessFifo::~EndlessFifo() {
    if (m_writer.joinable()) {
        (void)::write(m_stopPipe[1], "x", 1);
        m_writer.join();
    }
    for (const int fd : m_stopPipe) {
        if (fd >= 0) {
            ::close(fd);
        }
    }
}

void EndlessFifo::write() {
    // A write after the reader is gone fails with EPIPE here instead of killing the test program.
    sigset_t pipeSignal;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
    // One reader after another, until the test ends.
    while (serveOneReader()) {
    }
}

bool EndlessFifo::serveOneReader() {
    // Opened without blocking, so a test whose reader never came still ends.
    int fd = -1;
    while (fd < 0) {
        fd = ::open(m_path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        pollfd stop{m_stopPipe[0], POLLIN, 0};
        if (fd < 0 && (errno != ENXIO || ::poll(&stop, 1, 5) != 0)) {
            return false;
        }
    }
    bool stopped = false;
    std::size_t at = 0;  // where the next write starts in m_line, so a short write cuts no line
    for (;;) {
        pollfd ready[2] = {{fd, POLLOUT, 0}, {m_stopPipe[0], POLLIN, 0}};
        if (::poll(ready, 2, -1) < 0 && errno != EINTR) {
            break;
        }
        stopped = ready[1].revents != 0;
        if (stopped || (ready[0].revents & (POLLERR | POLLHUP)) != 0) {
            break;
        }
        const ssize_t written = ::write(fd, m_line.data() + at, m_line.size() - at);
        if (written < 0 && errno != EAGAIN && errno != EINTR) {
            break;
        }
        at = written > 0 ? (at + static_cast<std::size_t>(written)) % m_line.size() : at;
    }
    ::close(fd);
    return !stopped;
}

}  // namespace testsupport
