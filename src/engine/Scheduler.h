#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Action.h"

namespace engine {

class Node;

// The timers of the running game. Every timer belongs to a node and runs only while that node is
// in the running scene and not paused; the node's clean-up removes them.
//
// Order within a frame: first the per-frame updates (in the order they were scheduled), then the
// timers (in the order they were scheduled). A timer scheduled during a frame starts counting in
// the next frame. An interval timer fires at the first frame at which its interval has passed; it
// fires at most once a frame.
class Scheduler {
public:
    using Callback = std::function<void(float dt)>;
    static constexpr unsigned kRepeatForever = 0xffffffffu;

    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    void schedule(Node* owner, Callback callback, const std::string& key, float interval, unsigned repeat,
                  float delay);
    void scheduleUpdate(Node* owner);
    void unschedule(Node* owner, const std::string& key);
    void unscheduleUpdate(Node* owner);
    void unscheduleAll(Node* owner);
    [[nodiscard]] bool isScheduled(const Node* owner, const std::string& key) const;

    // The Director numbers its frames; what is started during frame n first runs in frame n + 1.
    void beginFrame(std::uint64_t frame) { m_frame = frame; }
    // Runs one frame of timers; frame is the Director's frame number.
    void update(double dt, std::uint64_t frame);
    // Seconds until the next timer of an active node fires (0 while a per-frame update runs), or
    // kQuietForever when none is due.
    [[nodiscard]] double quietFor() const;

private:
    struct Entry {
        Node* owner = nullptr;  // null once removed; compacted after the frame's pass
        // Shared so that a callback can be held safely while it runs, without copying it; empty
        // for per-frame updates (they call owner->update).
        std::shared_ptr<Callback> callback;
        std::string key;
        double interval = 0.0;
        double delay = 0.0;
        double elapsed = 0.0;
        unsigned repeat = kRepeatForever;  // fires left after the first, kRepeatForever for endless
        bool delayDone = false;
        std::uint64_t startFrame = 0;  // runs from the frame after this one
    };
    void removeWhere(Node* owner, const std::string* key, bool updates, bool timers);
    void compact();
    // Fires the timer at index i of m_timers, whose delay or interval has passed.
    void fireTimer(std::size_t i);

    // Kept apart, so a frame's pass over each kind walks only that kind.
    std::vector<Entry> m_updates;
    std::vector<Entry> m_timers;
    std::uint64_t m_frame = 0;  // the frame being run, or the last one run
    int m_passDepth = 0;
    bool m_needsCompact = false;
};

}  // namespace engine
