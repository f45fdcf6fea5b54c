#pragma once

#include <atomic>
#include <memory>
#include <thread>

namespace engine {

class SdlAudio;
class HeadlessAudio;

// The window's sound: opening the audio device (or finding there is none) takes about 100 ms, so
// it opens on a thread of its own while a silent device stands in and takes the game's requests;
// once open, what the game asked of the stand-in is handed over. SdlPlatform owns it and takes the
// device at each event poll.
class SdlSoundDevice {
public:
    // Installs the stand-in as the game's audio and starts the opener. Call it once the window
    // and its renderer are made: SDL 2 keeps its hints in a list without a lock, which the
    // renderer writes to and the audio set-up reads.
    SdlSoundDevice();
    // Waits for the opener; the game has no audio afterwards.
    ~SdlSoundDevice();
    SdlSoundDevice(const SdlSoundDevice&) = delete;
    SdlSoundDevice& operator=(const SdlSoundDevice&) = delete;

    // Takes the device into use once the opener is done; nothing to do before that.
    void take();
    // Waits for the device to open or fail (tests; the frame loop never waits for it).
    void waitForIt();
    [[nodiscard]] bool hasDevice() const;

private:
    std::unique_ptr<SdlAudio> m_sdlAudio;
    std::unique_ptr<HeadlessAudio> m_silentAudio;
    std::thread m_opener;
    std::atomic<bool> m_openerDone{false};
    bool m_opened = false;  // written by the opener before it sets m_openerDone
};

}  // namespace engine
