#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The folder where the game keeps its save files and settings: $XDG_DATA_HOME/NAME, else
// ~/.local/share/NAME (NAME from the AppIdentity), unless the player named another with --data-dir.
// Always absolute (see absolutePath) and ending with '/'.
[[nodiscard]] std::string writablePath();
// Replaces the writable folder (--data-dir, tests), made absolute at once. An empty path returns
// to the default.
void setWritablePath(const std::string& directory);
// The default folder, from the environment, without creating it.
[[nodiscard]] std::string defaultWritablePath();

// A relative path joined to the working folder, its "." parts dropped ("data" -> "/home/p/data",
// "./zentavo-data/" -> "/home/p/zentavo-data/"); an absolute or empty path as it is, and a
// relative one as it is when the working folder cannot be told. A picture cached in the data
// folder is opened by its full path: a relative one would be looked for among the assets.
[[nodiscard]] std::string absolutePath(const std::string& path);

// The names of the game's own files in the writable folder (its save files and settings), which
// the game tells at start-up, before anything is fetched. No download may take one of them, a
// temporary of one ("<name>.tmp-...") or a kept-aside copy ("<name>.bad..."), in any letter case:
// a file system that does not tell cases apart would take the download for the file.
void setOwnFileNames(std::vector<std::string> names);
// Whether a file name is one of those, a temporary of one or a kept-aside copy, case ignored.
[[nodiscard]] bool isOwnFileName(std::string_view name);

// Creates a folder and its missing parents; true when it exists afterwards.
[[nodiscard]] bool makeDirectories(const std::string& directory);
// The same for a folder the game writes into again and again (the data folder, the hand
// history's): once made or found in this run it is known to be there, and later calls ask the
// system nothing. An atomic write that finds such a folder gone makes it again.
[[nodiscard]] bool makeDirectoriesOnce(const std::string& directory);
// For a write into such a folder that failed: when the folder is gone (removed while the game
// runs), makes it again and returns true, so the caller may try once more. A folder never made or
// found by makeDirectoriesOnce is left alone.
[[nodiscard]] bool makeDirectoriesAgain(const std::string& directory);

[[nodiscard]] bool fileExists(const std::string& path);

// Reads a whole file; nothing when it cannot be opened or read. maxBytes caps what is read.
[[nodiscard]] std::optional<std::vector<std::uint8_t>> readWholeFile(const std::string& path,
                                                                     std::size_t maxBytes = SIZE_MAX);

// What readFileUpTo found.
enum class BoundedReadStatus {
    Read,        // bytes hold the whole file
    Unreadable,  // missing, not readable, a folder, a read error
    TooLarge,    // more than the cap: nothing kept
};
struct BoundedRead {
    BoundedReadStatus status = BoundedReadStatus::Unreadable;
    std::vector<std::uint8_t> bytes;  // empty unless Read
};

// Reads a file given from outside (a script, a report, a list, the settings) that is never larger
// than maxBytes. A regular file whose size is over the cap is refused without a byte read, and
// anything else (a pipe, /dev/zero) is read to one byte past the cap at most, so an endless or huge
// input costs no more than the cap in memory and ends at once.
[[nodiscard]] BoundedRead readFileUpTo(const std::string& path, std::size_t maxBytes);

// A cap as messages name it: "1 MiB", "256 KiB", "100 bytes".
[[nodiscard]] std::string byteCountText(std::size_t bytes);

// Renames a file unless something already exists under the new name, checked and done as one step,
// so nothing is ever overwritten. False when the name is taken (errno EEXIST) or the rename fails.
[[nodiscard]] bool renameWithoutReplacing(const std::string& from, const std::string& to);

// Replaces a file so that it holds either its old content or the new one, never a part: the bytes
// go to a temporary file in the same folder ("<path>.tmp-<pid>-<8 hex digits>"), reach the disk,
// and are renamed over the old file. On any failure the old file is untouched and the result is
// false.
[[nodiscard]] bool writeFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes);
// The temporaries' names come from one source, seeded once from the system's entropy at the first
// write; a test seeds it itself to know them. The name the next write of path tries first.
void seedTemporaryNames(std::uint64_t seed);
[[nodiscard]] std::string nextTemporaryName(const std::string& path);

// Moves a damaged file out of the way so that whatever it held can still be recovered by hand: to
// "<path>.bad", or the first free "<path>.badN" (N = 2, 3, ...). An earlier copy is never replaced,
// however many there are. The name it was kept as; nothing when it could not be moved (errno says
// why).
[[nodiscard]] std::optional<std::string> keepAside(const std::string& path);

// The 64-bit FNV-1a hash of the bytes: the checksum the save files end with.
[[nodiscard]] std::uint64_t fnv1a64(std::span<const std::uint8_t> bytes);

}  // namespace engine
