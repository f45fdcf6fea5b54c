#include "engine/Scheduler.h"

#include <algorithm>

#include "engine/Node.h"

namespace engine {
namespace {
// Sixty steps of 1/60 s sum to a little less than 1.0 in floating point; a timer must still fire
// on the sixtieth frame.
constexpr double kTimeEpsilon = 1e-7;
}  // namespace

void Scheduler::schedule(Node* owner, Callback callback, const std::string& key, float interval,
                         unsigned repeat, float delay) {
    if (!owner || !callback) return;
    unschedule(owner, key);
    Entry e;
    e.owner = owner;
    e.callback = std::make_shared<Callback>(std::move(callback));
    e.key = key;
    e.interval = std::max(0.0, static_cast<double>(interval));
    e.delay = std::max(0.0, static_cast<double>(delay));
    e.delayDone = e.delay <= 0.0;
    e.repeat = repeat;
    e.startFrame = m_frame;
    m_entries.push_back(std::move(e));
    ++owner->m_scheduleCount;
}

void Scheduler::scheduleUpdate(Node* owner) {
    if (!owner) return;
    for (const Entry& e : m_entries)
        if (e.owner == owner && e.isUpdate) return;
    Entry e;
    e.owner = owner;
    e.isUpdate = true;
    e.startFrame = m_frame;
    m_entries.push_back(std::move(e));
    ++owner->m_scheduleCount;
}

void Scheduler::removeWhere(Node* owner, const std::string* key, bool updates, bool timers) {
    if (!owner || owner->m_scheduleCount == 0) return;
    for (Entry& e : m_entries) {
        if (e.owner != owner) continue;
        if (e.isUpdate ? !updates : !timers) continue;
        if (key && (e.isUpdate || e.key != *key)) continue;
        e.owner = nullptr;
        --owner->m_scheduleCount;
        m_needsCompact = true;
    }
    if (m_passDepth == 0) compact();
}

void Scheduler::unschedule(Node* owner, const std::string& key) { removeWhere(owner, &key, false, true); }
void Scheduler::unscheduleUpdate(Node* owner) { removeWhere(owner, nullptr, true, false); }
void Scheduler::unscheduleAll(Node* owner) { removeWhere(owner, nullptr, true, true); }

bool Scheduler::isScheduled(const Node* owner, const std::string& key) const {
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [&](const Entry& e) { return e.owner == owner && !e.isUpdate && e.key == key; });
}

void Scheduler::compact() {
    if (!m_needsCompact) return;
    m_entries.erase(
        std::remove_if(m_entries.begin(), m_entries.end(), [](const Entry& e) { return !e.owner; }),
        m_entries.end());
    m_needsCompact = false;
}

void Scheduler::update(double dt, std::uint64_t frame) {
    m_frame = frame;
    ++m_passDepth;
    // Entries added during the pass land past this count and wait for the next frame anyway.
    const std::size_t count = m_entries.size();
    for (int pass = 0; pass < 2; ++pass) {
        const bool updates = pass == 0;
        for (std::size_t i = 0; i < count && i < m_entries.size(); ++i) {
            Entry& e = m_entries[i];
            if (!e.owner || e.isUpdate != updates || e.startFrame >= frame || !e.owner->isActive()) continue;
            if (e.isUpdate) {
                e.owner->update(static_cast<float>(dt));
                continue;
            }
            e.elapsed += dt;
            if (!e.delayDone) {
                if (e.elapsed + kTimeEpsilon < e.delay) continue;
                e.delayDone = true;
                e.elapsed = 0.0;  // the delay ends the frame's time; the interval starts from here
                const float fired = static_cast<float>(e.delay);
                Node* owner = e.owner;
                const std::shared_ptr<Callback> callback = e.callback;  // it may unschedule itself
                const bool last = e.repeat == 0;
                if (last)
                    removeWhere(owner, &m_entries[i].key, false, true);
                else if (e.repeat != kRepeatForever)
                    --e.repeat;
                (*callback)(fired);
                continue;
            }
            if (e.elapsed + kTimeEpsilon < e.interval) continue;
            const float fired = static_cast<float>(e.interval > 0.0 ? e.interval : e.elapsed);
            e.elapsed = e.interval > 0.0 ? std::max(0.0, e.elapsed - e.interval) : 0.0;
            Node* owner = e.owner;
            const std::shared_ptr<Callback> callback = e.callback;
            const bool last = e.repeat == 0;
            if (last) {
                const std::string key = e.key;
                removeWhere(owner, &key, false, true);
            } else if (e.repeat != kRepeatForever) {
                --e.repeat;
            }
            (*callback)(fired);
        }
    }
    --m_passDepth;
    if (m_passDepth == 0) compact();
}

double Scheduler::quietFor() const {
    double quiet = kQuietForever;
    for (const Entry& e : m_entries) {
        if (!e.owner || !e.owner->isActive()) continue;
        if (e.isUpdate) {
            if (e.owner->updateIsIdle()) continue;  // a reel at rest, say
            return 0.0;
        }
        const double due = (e.delayDone ? e.interval : e.delay) - e.elapsed;
        quiet = std::min(quiet, std::max(0.0, due));
    }
    return quiet;
}

}  // namespace engine
