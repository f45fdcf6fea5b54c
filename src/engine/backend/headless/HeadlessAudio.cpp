/*
 * Stands in for a sound device by turning each audio request into a Record and keeping a small
 * model of the music state. The overrides go through add, which appends a record with its kind and
 * name; the override then fills in the fields that belong to that kind on the newest record. Music
 * is tracked by two flags, playing and paused, which are never both true.
 */
#include "engine/backend/headless/HeadlessAudio.h"

#include <algorithm>

namespace engine {

// Appends, so that m_records.back() is the new record when the caller returns to fill it in.
void HeadlessAudio::add(Call call, const std::string& name) {
    // A long headless run (the simulation, the desktop without a sound card) plays effects for
    // hours; only the recent calls are worth keeping.
    if (m_records.size() >= kKeptRecords) {
        // At 100000 records the oldest 50000 go and the new one makes 50001, so the costly shift
        // happens once in 50000 calls. References to earlier records do not survive it.
        m_records.erase(m_records.begin(), m_records.begin() + static_cast<std::ptrdiff_t>(kKeptRecords / 2));
    }
    Record record;
    record.call = call;
    record.name = name;
    m_records.push_back(std::move(record));
}

std::vector<std::string> HeadlessAudio::playedEffects() const {
    std::vector<std::string> names;
    for (const auto& record : m_records) {
        if (record.call == Call::PlayEffect) {
            names.push_back(record.name);
        }
    }
    return names;
}

std::size_t HeadlessAudio::count(Call call) const {
    return static_cast<std::size_t>(std::count_if(m_records.begin(), m_records.end(),
                                                  [call](const Record& r) { return r.call == call; }));
}

void HeadlessAudio::doPreloadEffect(const std::string& name) { add(Call::PreloadEffect, name); }

void HeadlessAudio::doUnloadEffect(const std::string& name) { add(Call::UnloadEffect, name); }

unsigned HeadlessAudio::doPlayEffect(const std::string& name, float pitch, float pan, float gain) {
    add(Call::PlayEffect, name);
    // This reference holds only until the next add, which may move the records.
    Record& record = m_records.back();
    record.pitch = pitch;
    record.pan = pan;
    record.gain = gain;
    // Skip 0 when the counter wraps: 0 means "did not play".
    if (++m_lastEffectId == 0) {
        m_lastEffectId = 1;
    }
    record.effectId = m_lastEffectId;
    return m_lastEffectId;
}

void HeadlessAudio::doStopEffect(unsigned id) {
    add(Call::StopEffect);
    m_records.back().effectId = id;
}

void HeadlessAudio::doStopAllEffects() { add(Call::StopAllEffects); }

void HeadlessAudio::doPlayBackgroundMusic(const std::string& name, bool loop) {
    add(Call::PlayMusic, name);
    m_records.back().loop = loop;
    m_musicName = name;
    m_musicLoop = loop;
    m_musicPlaying = true;
    m_musicPaused = false;
}

void HeadlessAudio::doStopBackgroundMusic() {
    add(Call::StopMusic);
    m_musicPlaying = false;
    m_musicPaused = false;
}

void HeadlessAudio::doPauseBackgroundMusic() {
    add(Call::PauseMusic);
    // A second pause finds playing already false and leaves the paused flag set, so one resume
    // still brings the track back. Pausing after a stop sets nothing.
    if (m_musicPlaying) {
        m_musicPlaying = false;
        m_musicPaused = true;
    }
}

void HeadlessAudio::doResumeBackgroundMusic() {
    add(Call::ResumeMusic);
    // Only a paused track comes back; resuming after a stop stays silent, as on the real device.
    if (m_musicPaused) {
        m_musicPlaying = true;
        m_musicPaused = false;
    }
}

void HeadlessAudio::onBackgroundMusicVolumeChanged() {
    add(Call::MusicVolume);
    m_records.back().volume = getBackgroundMusicVolume();
}

void HeadlessAudio::onEffectsVolumeChanged() {
    add(Call::EffectsVolume);
    m_records.back().volume = getEffectsVolume();
}

}  // namespace engine
