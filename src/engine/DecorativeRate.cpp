#include "engine/DecorativeRate.h"

#include <algorithm>

#include "engine/Director.h"

namespace engine {
namespace {

// The frame a step would run in: the Director counts the frame before it steps the actions.
std::uint64_t runningFrame() {
    const Director* director = Director::current();
    return director ? director->frameCount() : 0;
}

}  // namespace

DecorativeRate::DecorativeRate(std::unique_ptr<Action> action, int framesPerStep)
    : m_action(std::move(action)), m_framesPerStep(std::max(1, framesPerStep)) {}

void DecorativeRate::start(Node* target) {
    Action::start(target);
    m_action->start(target);
    m_gathered = 0.0;
}

double DecorativeRate::step(double dt) {
    m_gathered += dt;
    if (Director::current() && runningFrame() % static_cast<std::uint64_t>(m_framesPerStep) != 0) return -1.0;
    const double gathered = m_gathered;
    m_gathered = 0.0;
    return m_action->step(gathered);
}

double DecorativeRate::quietFor() const {
    const Director* director = Director::current();
    if (!director) return 0.0;
    // The frames before the next one whose number is a multiple of the rate; half a frame more,
    // so that the count of whole frames comes out right.
    const auto every = static_cast<std::uint64_t>(m_framesPerStep);
    const std::uint64_t next = runningFrame() + 1;
    const std::uint64_t wait = (every - next % every) % every;
    if (wait == 0) return 0.0;
    return (static_cast<double>(wait) + 0.5) * director->animationInterval();
}

}  // namespace engine
