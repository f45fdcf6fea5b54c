/*
 * Turns interleaved samples into a complete Ogg Vorbis stream in memory. Samples enter libvorbis
 * in chunks, drain() takes the finished blocks through analysis and bitrate management into
 * packets, and libogg gathers the packets into pages that are appended to a byte vector. The three
 * header packets go first, then the audio, then an empty write that ends the stream. The caller's
 * vector is replaced only after the last page is out.
 */
#include "sound/OggVorbis.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstddef>

#include "sound/Audio.h"

namespace assetgen::sound {
namespace {

constexpr int kChunkFrames = 4096;

// Owns the libvorbis and libogg state of one encoding and frees it on every path out.
struct EncoderState {
    vorbis_info info{};
    vorbis_comment comment{};
    vorbis_dsp_state dsp{};
    vorbis_block block{};
    ogg_stream_state stream{};
    // Each flag is set only after its init call has succeeded, so the destructor clears just what
    // was really set up.
    bool dspReady = false;
    bool blockReady = false;
    bool streamReady = false;

    EncoderState() {
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
    }
    ~EncoderState() {
        // Teardown runs in the reverse order of setup: the block refers to the dsp state and the
        // dsp state to info, so info must go last.
        if (streamReady) ogg_stream_clear(&stream);
        if (blockReady) vorbis_block_clear(&block);
        if (dspReady) vorbis_dsp_clear(&dsp);
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
    // A copy would clear the same library state a second time.
    EncoderState(const EncoderState&) = delete;
    EncoderState& operator=(const EncoderState&) = delete;
};

void appendPage(const ogg_page& page, std::vector<std::uint8_t>& bytes) {
    bytes.insert(bytes.end(), page.header, page.header + page.header_len);
    bytes.insert(bytes.end(), page.body, page.body + page.body_len);
}

// Moves every finished block through the encoder and out as pages.
[[nodiscard]] bool drain(EncoderState& s, std::vector<std::uint8_t>& bytes) {
    // One write may complete several blocks or none, and a block's packets may not fill a page
    // yet, so each stage is emptied in a loop and a partly filled page waits in the stream.
    while (vorbis_analysis_blockout(&s.dsp, &s.block) == 1) {
        if (vorbis_analysis(&s.block, nullptr) != 0) return false;
        if (vorbis_bitrate_addblock(&s.block) != 0) return false;
        ogg_packet packet;
        while (vorbis_bitrate_flushpacket(&s.dsp, &packet) == 1) {
            if (ogg_stream_packetin(&s.stream, &packet) != 0) return false;
            ogg_page page;
            while (ogg_stream_pageout(&s.stream, &page) != 0) appendPage(page, bytes);
        }
    }
    return true;
}

}  // namespace

bool encodeOggVorbis(const Audio& audio, float quality, int serial, std::vector<std::uint8_t>& out) {
    if (audio.channels < 1 || audio.channels > 2 || audio.frames() == 0) return false;

    EncoderState s;
    if (vorbis_encode_init_vbr(&s.info, audio.channels, kSampleRate, quality) != 0) return false;
    vorbis_comment_add_tag(&s.comment, "ENCODER", "zentavo-assetgen");
    if (vorbis_analysis_init(&s.dsp, &s.info) != 0) return false;
    s.dspReady = true;
    if (vorbis_block_init(&s.dsp, &s.block) != 0) return false;
    s.blockReady = true;
    if (ogg_stream_init(&s.stream, serial) != 0) return false;
    s.streamReady = true;

    std::vector<std::uint8_t> bytes;
    ogg_packet header;
    ogg_packet commentHeader;
    ogg_packet codeHeader;
    if (vorbis_analysis_headerout(&s.dsp, &s.comment, &header, &commentHeader, &codeHeader) != 0)
        return false;
    ogg_stream_packetin(&s.stream, &header);
    ogg_stream_packetin(&s.stream, &commentHeader);
    ogg_stream_packetin(&s.stream, &codeHeader);
    // The headers get pages of their own, so audio starts on a fresh page as decoders expect.
    ogg_page page;
    while (ogg_stream_flush(&s.stream, &page) != 0) appendPage(page, bytes);

    const auto channels = static_cast<std::size_t>(audio.channels);
    const std::size_t frames = audio.frames();
    for (std::size_t done = 0; done < frames;) {
        // The last chunk takes what is left: 10000 frames go in as 4096, 4096 and 1808.
        const int count = static_cast<int>(std::min<std::size_t>(kChunkFrames, frames - done));
        // The library's buffer has one array per channel, so the interleaved input is split here:
        // in stereo, the second channel of frame 5 is samples[11].
        float** buffer = vorbis_analysis_buffer(&s.dsp, count);
        for (int i = 0; i < count; ++i) {
            const std::size_t frame = done + static_cast<std::size_t>(i);
            for (std::size_t c = 0; c < channels; ++c) {
                buffer[c][i] = static_cast<float>(std::clamp(audio.samples[frame * channels + c], -1.0, 1.0));
            }
        }
        // A count of 0 would mean end of stream; the loop condition keeps it at 1 or more here.
        if (vorbis_analysis_wrote(&s.dsp, count) != 0) return false;
        if (!drain(s, bytes)) return false;
        done += static_cast<std::size_t>(count);
    }
    // End of stream: the encoder flushes its last blocks and marks the final page.
    if (vorbis_analysis_wrote(&s.dsp, 0) != 0) return false;
    if (!drain(s, bytes)) return false;
    while (ogg_stream_flush(&s.stream, &page) != 0) appendPage(page, bytes);

    out = std::move(bytes);
    return true;
}

}  // namespace assetgen::sound
