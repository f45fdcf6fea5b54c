#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

// Files whose header claims a picture far larger than their bytes could hold, as a hostile server
// would send them: a valid header, then zeros up to the file's size (10 KB is plenty).
enum class BombKind { WebpLossy, WebpLossless, WebpExtended, Png };

namespace bombdetail {

inline void put16(std::vector<std::uint8_t>& b, std::uint32_t v) {
    b.push_back(static_cast<std::uint8_t>(v & 0xffu));
    b.push_back(static_cast<std::uint8_t>((v >> 8) & 0xffu));
}
inline void put24(std::vector<std::uint8_t>& b, std::uint32_t v) {
    put16(b, v & 0xffffu);
    b.push_back(static_cast<std::uint8_t>((v >> 16) & 0xffu));
}
inline void put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    put16(b, v & 0xffffu);
    put16(b, v >> 16);
}
inline void put32be(std::vector<std::uint8_t>& b, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) b.push_back(static_cast<std::uint8_t>((v >> shift) & 0xffu));
}
inline void putTag(std::vector<std::uint8_t>& b, const char* tag) { b.insert(b.end(), tag, tag + 4); }

// A RIFF chunk: its tag, its payload's size, the payload padded with zeros to payloadSize.
inline void putChunk(std::vector<std::uint8_t>& b, const char* tag, std::vector<std::uint8_t> payload,
                     std::size_t payloadSize) {
    payload.resize(std::max(payload.size(), payloadSize), 0);
    putTag(b, tag);
    put32(b, static_cast<std::uint32_t>(payload.size()));
    b.insert(b.end(), payload.begin(), payload.end());
}

// The lossless bitstream's header: the signature, then width - 1 and height - 1 in 14 bits each,
// the alpha bit and a version of 0.
inline std::vector<std::uint8_t> losslessHeader(int width, int height) {
    const auto w = static_cast<std::uint64_t>(width - 1), h = static_cast<std::uint64_t>(height - 1);
    const std::uint64_t bits = w | (h << 14) | (std::uint64_t{1} << 28);
    std::vector<std::uint8_t> b{0x2f};
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>((bits >> (8 * i)) & 0xffu));
    return b;
}

}  // namespace bombdetail

// width and height up to 16383 for WebP (what its header can say), any for PNG.
inline std::vector<std::uint8_t> pictureBomb(BombKind kind, int width, int height,
                                             std::size_t fileBytes = 10240) {
    using namespace bombdetail;
    std::vector<std::uint8_t> body;  // what follows "RIFF", the size and "WEBP"
    const std::size_t room = fileBytes > 64 ? fileBytes - 64 : 0;
    switch (kind) {
        case BombKind::Png: {
            std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
            put32be(png, 13);
            putTag(png, "IHDR");
            put32be(png, static_cast<std::uint32_t>(width));
            put32be(png, static_cast<std::uint32_t>(height));
            png.insert(png.end(), {8, 6, 0, 0, 0});  // 8 bits RGBA, no interlace
            put32be(png, 0);                         // the CRC, unchecked before the size
            put32be(png, static_cast<std::uint32_t>(room));
            putTag(png, "IDAT");
            png.resize(png.size() + room, 0);
            return png;
        }
        case BombKind::WebpLossy: {
            // A key frame shown, first partition 1 byte long, the start code, then the sizes.
            std::vector<std::uint8_t> frame{0x30, 0x00, 0x00, 0x9d, 0x01, 0x2a};
            put16(frame, static_cast<std::uint32_t>(width) & 0x3fffu);
            put16(frame, static_cast<std::uint32_t>(height) & 0x3fffu);
            putChunk(body, "VP8 ", frame, room);
            break;
        }
        case BombKind::WebpLossless:
            putChunk(body, "VP8L", losslessHeader(width, height), room);
            break;
        case BombKind::WebpExtended: {
            std::vector<std::uint8_t> canvas;
            put32(canvas, 0x10);  // the alpha flag
            put24(canvas, static_cast<std::uint32_t>(width - 1));
            put24(canvas, static_cast<std::uint32_t>(height - 1));
            putChunk(body, "VP8X", canvas, canvas.size());
            putChunk(body, "VP8L", losslessHeader(width, height), room);
            break;
        }
    }
    std::vector<std::uint8_t> file;
    putTag(file, "RIFF");
    put32(file, static_cast<std::uint32_t>(body.size() + 4));
    putTag(file, "WEBP");
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

inline std::string pictureBombText(BombKind kind, int width, int height, std::size_t fileBytes = 10240) {
    const std::vector<std::uint8_t> bytes = pictureBomb(kind, width, height, fileBytes);
    return {bytes.begin(), bytes.end()};
}

}  // namespace testsupport
