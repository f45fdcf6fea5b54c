#pragma once

#include <cstdint>
#include <vector>

namespace assetgen::sound {

struct Audio;

// Encodes a sound as Ogg Vorbis at the given VBR quality (-0.1 .. 1.0). The stream serial number is
// passed in, and nothing else varies between runs, so the same sound always gives the same bytes.
// Samples beyond -1..1 are clipped. On failure out is left as it was and the result is false.
[[nodiscard]] bool encodeOggVorbis(const Audio& audio, float quality, int serial,
                                   std::vector<std::uint8_t>& out);

}  // namespace assetgen::sound
