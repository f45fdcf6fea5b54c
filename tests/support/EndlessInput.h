#pragma once

#include <string>
#include <thread>

namespace testsupport {

// A named pipe that never ends: a thread of its own writes the same line into it until the reader
// closes it, and again for the next reader, until the test ends, as a hostile tester's endless input would.
// Owned by the test that hands its path to a reader of outside input.
class EndlessFifo {
public:
    // path: where the pipe is made (in the test's TempDir); line: what is written again and again.
    EndlessFifo(std::string path, std::string line);
    ~EndlessFifo();
    EndlessFifo(const EndlessFifo&) = delete;
    EndlessFifo& operator=(const EndlessFifo&) = delete;

    [[nodiscard]] const std::string& path() const { return m_path; }

private:
    void write();
    [[nodiscard]] bool serveOneReader();  // false once the test ends

    std::string m_path;
    std::string m_line;  // the line again and again, some 64 KiB
    int m_stopPipe[2] = {-1, -1};
    std::thread m_writer;
};

}  // namespace testsupport
