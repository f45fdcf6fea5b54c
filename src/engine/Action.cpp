#include "engine/Action.h"

#include <algorithm>

namespace engine {
namespace {
// A sum of 1/60 s steps falls a hair short of the exact length; the end must still come on time.
constexpr double kTimeEpsilon = 1e-7;
}  // namespace

void Action::start(Node* target) {
    m_target = target;
    m_stopped = false;
}

void IntervalAction::start(Node* target) {
    Action::start(target);
    m_elapsed = 0.0;
    m_done = false;
    m_first = true;
}

double IntervalAction::step(double dt) {
    if (m_done) return dt;
    if (m_first) {
        m_first = false;
        update(0.0);
    }
    m_elapsed += std::max(0.0, dt);
    if (m_elapsed + kTimeEpsilon >= m_duration) {
        m_done = true;
        update(1.0);
        return std::max(0.0, m_elapsed - m_duration);
    }
    update(m_duration > 0.0 ? m_elapsed / m_duration : 1.0);
    return -1.0;
}

void InstantAction::start(Node* target) {
    Action::start(target);
    m_done = false;
}

double InstantAction::step(double dt) {
    if (!m_done) {
        m_done = true;
        execute();
    }
    return std::max(0.0, dt);
}

}  // namespace engine
