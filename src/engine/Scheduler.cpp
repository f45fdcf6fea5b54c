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
    m_timers.push_back(std::move(e));
    ++owner->m_scheduleCount;
}

void Scheduler::scheduleUpdate(Node* owner) {
    if (!owner) return;
    for (const Entry& e : m_updates)
        if (e.owner == owner) return;
    Entry e;
    e.owner = owner;
    e.startFrame = m_frame;
    m_updates.push_back(std::move(e));
    ++owner->m_scheduleCount;
}

void Scheduler::removeWhere(Node* owner, const std::string* key, bool updates, bool timers) {
    if (!owner || owner->m_scheduleCount == 0) return;
    for (auto* list : {updates ? &m_updates : nullptr, timers ? &m_timers : nullptr}) {
        if (!list) continue;
        for (Entry& e : *list) {
            if (e.owner != owner || (key && e.key != *key)) continue;
            e.owner = nullptr;
            --owner->m_scheduleCount;
            m_needsCompact = true;
        }
    }
    if (m_passDepth == 0) compact();
}

void Scheduler::unschedule(Node* owner, const std::string& key) { removeWhere(owner, &key, false, true); }
void Scheduler::unscheduleUpdate(Node* owner) { removeWhere(owner, nullptr, true, false); }
void Scheduler::unscheduleAll(Node* owner) { removeWhere(owner, nullptr, true, true); }

bool Scheduler::isScheduled(const Node* owner, const std::string& key) const {
    return std::any_of(m_timers.begin(), m_timers.end(),
                       [&](const Entry& e) { return e.owner == owner && e.key == key; });
}

void Scheduler::compact() {
    if (!m_needsCompact) return;
    for (auto* list : {&m_updates, &m_timers})
        list->erase(std::remove_if(list->begin(), list->end(), [](const Entry& e) { return !e.owner; }),
                    list->end());
    m_needsCompact = false;
}

void Scheduler::update(double dt, std::uint64_t frame) {
    m_frame = frame;
    ++m_passDepth;
    // Entries added during the pass land past these counts and wait for the next frame anyway.
    const std::size_t updates = m_updates.size();
    const std::size_t timers = m_timers.size();
    for (std::size_t i = 0; i < updates && i < m_updates.size(); ++i) {
        Node* owner = m_updates[i].owner;
        if (owner && m_updates[i].startFrame < frame && owner->isActive())
            owner->update(static_cast<float>(dt));
    }
    for (std::size_t i = 0; i < timers && i < m_timers.size(); ++i) {
        Entry& e = m_timers[i];
        if (!e.owner || e.startFrame >= frame || !e.owner->isActive()) continue;
        e.elapsed += dt;
        // Most timers only count at a frame; the call is for the few that fire.
        if (e.elapsed + kTimeEpsilon >= (e.delayDone ? e.interval : e.delay)) fireTimer(i);
    }
    --m_passDepth;
    if (m_passDepth == 0) compact();
}

void Scheduler::fireTimer(std::size_t i) {
    Entry& e = m_timers[i];
    float fired = 0.0f;
    if (!e.delayDone) {
        e.delayDone = true;
        fired = static_cast<float>(e.delay);
        e.elapsed = 0.0;  // the delay ends the frame's time; the interval starts from here
    } else {
        fired = static_cast<float>(e.interval > 0.0 ? e.interval : e.elapsed);
        e.elapsed = e.interval > 0.0 ? std::max(0.0, e.elapsed - e.interval) : 0.0;
    }
    Node* owner = e.owner;
    const std::shared_ptr<Callback> callback = e.callback;  // it may unschedule itself
    if (e.repeat == 0)
        removeWhere(owner, &e.key, false, true);
    else if (e.repeat != kRepeatForever)
        --e.repeat;
    (*callback)(fired);
}

double Scheduler::quietFor() const {
    for (const Entry& e : m_updates)
        if (e.owner && e.owner->isActive() && !e.owner->updateIsIdle()) return 0.0;  // idle: a reel at rest
    double quiet = kQuietForever;
    for (const Entry& e : m_timers) {
        if (!e.owner || !e.owner->isActive()) continue;
        const double due = (e.delayDone ? e.interval : e.delay) - e.elapsed;
        quiet = std::min(quiet, std::max(0.0, due));
    }
    return quiet;
}

}  // namespace engine
