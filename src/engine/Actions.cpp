/*
 * Makes the actions change their node over time. An interval action records the node's present
 * value in start, and update sets the node from that record and a fraction t, so rounding does not
 * build up from frame to frame and start has to come first. The composites drive their children
 * through step, which answers a negative number while a child still runs and otherwise the seconds
 * it did not use; those go to whatever runs next. quietFor tells how long the picture stays as it
 * is, so it has to follow the same timing as update.
 */
#include "engine/Actions.h"

#include <algorithm>
#include <cmath>

#include "engine/Node.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"

namespace engine {
namespace {

float lerp(float a, float b, double t) { return static_cast<float>(a + (b - a) * t); }

// Rounds to the nearest step instead of cutting off: from 0 to 255 at t = 0.5 is 127.5 and gives
// 128. t has to lie in 0..1, as a result outside a byte would wrap in the cast.
std::uint8_t lerpByte(std::uint8_t a, std::uint8_t b, double t) {
    return static_cast<std::uint8_t>(std::lround(a + (static_cast<double>(b) - a) * t));
}

}  // namespace

// The origin is read here and not in the constructor, so a move inside a sequence sets out from
// where the action before it left the node.
void MoveTo::start(Node* target) {
    IntervalAction::start(target);
    if (target) m_from = target->position();
}

void MoveTo::update(double t) {
    if (m_target) m_target->setPosition(lerp(m_from.x, m_to.x, t), lerp(m_from.y, m_to.y, t));
}

void MoveBy::start(Node* target) {
    IntervalAction::start(target);
    if (target) m_from = target->position();
}

// Sets an absolute position worked out from the start, so two moves running at once on one node do
// not add up: the one stepped last wins.
void MoveBy::update(double t) {
    if (m_target)
        m_target->setPosition(lerp(m_from.x, m_from.x + m_delta.x, t),
                              lerp(m_from.y, m_from.y + m_delta.y, t));
}

void ScaleTo::start(Node* target) {
    IntervalAction::start(target);
    if (target) {
        m_fromX = target->scaleX();
        m_fromY = target->scaleY();
    }
}

void ScaleTo::update(double t) {
    if (!m_target) return;
    m_target->setScaleX(lerp(m_fromX, m_toX, t));
    m_target->setScaleY(lerp(m_fromY, m_toY, t));
}

// The base start has to run first, as it reads the scale that is multiplied here. Run again, it
// builds on the scale reached: with a factor of 1.5, a node at 2 goes to 3 and then to 4.5.
void ScaleBy::start(Node* target) {
    ScaleTo::start(target);
    m_toX = m_fromX * m_byX;
    m_toY = m_fromY * m_byY;
}

void RotateTo::start(Node* target) {
    IntervalAction::start(target);
    if (!target) return;
    // Whole turns are dropped first, so a node at 730 degrees continues from 10, which looks the
    // same.
    m_from = std::fmod(target->rotation(), 360.0f);
    float delta = std::fmod(m_to, 360.0f) - m_from;
    // From 350 to 10 the plain difference is -340; adding 360 gives 20, and the node turns on
    // through 370. A difference of exactly 180 keeps its direction.
    if (delta > 180.0f) delta -= 360.0f;
    if (delta < -180.0f) delta += 360.0f;
    m_delta = delta;
}

void RotateTo::update(double t) {
    if (m_target) m_target->setRotation(lerp(m_from, m_from + m_delta, t));
}

void RotateBy::start(Node* target) {
    IntervalAction::start(target);
    if (target) m_from = target->rotation();
}

void RotateBy::update(double t) {
    if (m_target) m_target->setRotation(lerp(m_from, m_from + m_delta, t));
}

void FadeTo::start(Node* target) {
    IntervalAction::start(target);
    if (target) m_from = target->opacity();
}

void FadeTo::update(double t) {
    if (m_target) m_target->setOpacity(lerpByte(m_from, m_to, t));
}

// Defined here because FadeOut is declared after FadeIn in the header.
std::unique_ptr<Action> FadeIn::reverse() const { return FadeOut::create(duration()); }

void TintTo::start(Node* target) {
    IntervalAction::start(target);
    if (target) m_from = target->color();
}

void TintTo::update(double t) {
    if (m_target)
        m_target->setColor(
            {lerpByte(m_from.r, m_to.r, t), lerpByte(m_from.g, m_to.g, t), lerpByte(m_from.b, m_to.b, t)});
}

void Blink::start(Node* target) {
    IntervalAction::start(target);
    if (target) m_originalVisible = target->isVisible();
}

void Blink::update(double t) {
    if (!m_target) return;
    // The end is handled apart: fmod would give about 0 at t = 1 and leave the node hidden.
    if (t >= 1.0) {
        m_target->setVisible(m_originalVisible);
        return;
    }
    // Each slice is hidden in its first half and shown in its second. With two blinks a slice is
    // 0.5, so t = 0.1 hides, 0.3 shows and 0.6 hides again.
    const double slice = 1.0 / m_times;
    const double within = std::fmod(t, slice);
    m_target->setVisible(within > slice / 2.0);
}

double Blink::quietFor() const {
    // The node shows or hides at every half of a slice.
    const double half = duration() / (2.0 * m_times);
    // A blink of no length would divide by zero below; 0 promises no quiet time.
    if (half <= 0.0) return 0.0;
    // Time to the next half: 2 s with two blinks makes halves of 0.5 s, so at 0.7 s the next
    // change is at 1.0, 0.3 s away. The tiny amount taken off makes the answer a little early
    // instead of late.
    const double next = (std::floor(elapsed() / half) + 1.0) * half - 1e-6 - elapsed();
    return std::max(0.0, std::min(next, timeToEnd()));
}

// A blink cut short in a hidden half would otherwise leave the node invisible.
void Blink::onStop() {
    if (m_target) m_target->setVisible(m_originalVisible);
}

// The base is built before the member, so the length is read from the parameter while it still
// holds the animation; the move comes after. Five frames of 0.2 s last 1 s, and no animation gives
// a length of 0.
Animate::Animate(std::shared_ptr<const Animation> animation)
    : IntervalAction(animation ? animation->delayPerFrame * static_cast<double>(animation->frames.size())
                               : 0.0),
      m_animation(std::move(animation)) {}

void Animate::start(Node* target) {
    IntervalAction::start(target);
    // Forgets the picture of an earlier run, so the first update sets one even if its index is the
    // same.
    m_shown = -1;
    if (auto* sprite = dynamic_cast<Sprite*>(target)) m_original = sprite->spriteFrame();
}

void Animate::update(double t) {
    auto* sprite = dynamic_cast<Sprite*>(m_target);
    if (!sprite || !m_animation || m_animation->frames.empty()) return;
    const int count = static_cast<int>(m_animation->frames.size());
    // Only a natural end comes through here; onStop does the same for an animation that is cut
    // short.
    if (t >= 1.0 && m_animation->restoreOriginalFrame) {
        if (m_original) sprite->setSpriteFrame(m_original);
        m_shown = -1;
        return;
    }
    // From the time passed rather than the fraction: a frame due at 0.2 s shows on the frame at
    // which 0.2 s have passed, even though 0.2f is not exact.
    int index = count - 1;
    const double delay = m_animation->delayPerFrame;
    // With a delay of 0.2, 0.6 s passed gives index 3. At the end, or without a delay, the last
    // picture stays chosen, which also avoids the division by zero.
    if (t < 1.0 && delay > 0.0)
        index = std::min(count - 1, static_cast<int>(std::floor((elapsed() + 1e-6) / delay)));
    // The sprite is touched only when the picture changes, not on every step.
    if (index != m_shown) {
        m_shown = index;
        sprite->setSpriteFrame(m_animation->frames[static_cast<std::size_t>(index)]);
    }
}

void Animate::onStop() {
    auto* sprite = dynamic_cast<Sprite*>(m_target);
    if (sprite && m_animation && m_animation->restoreOriginalFrame && m_original)
        sprite->setSpriteFrame(m_original);
}

double Animate::quietFor() const {
    // Before the first picture and after the original is restored m_shown is -1, and no quiet time
    // can be promised.
    if (m_shown < 0 || !m_animation || m_animation->delayPerFrame <= 0.0) return 0.0;
    // The next picture is due where update's index moves on.
    const double next = m_animation->delayPerFrame * (m_shown + 1) - 1e-6 - elapsed();
    return std::max(0.0, std::min(next, timeToEnd()));
}

void Sequence::start(Node* target) {
    Action::start(target);
    m_current = 0;
    // Only the first child starts now. The others start when their turn comes, so they read the
    // node as it is then.
    if (!m_actions.empty()) m_actions.front()->start(target);
}

// Runs as many children as fit into dt. If the first ends with 0.1 s unused, the second starts at
// once and is stepped by 0.1, so the sequence does not lose time at the joins. An empty sequence
// hands back all of dt.
double Sequence::step(double dt) {
    while (m_current < m_actions.size()) {
        const double left = m_actions[m_current]->step(dt);
        // A call-back in the child may have stopped this sequence; no further child may start
        // then.
        if (left < 0.0 || isStopped()) return -1.0;
        ++m_current;
        if (m_current < m_actions.size()) m_actions[m_current]->start(m_target);
        dt = left;
    }
    return std::max(0.0, dt);
}

double Sequence::quietFor() const {
    return m_current < m_actions.size() ? m_actions[m_current]->quietFor() : 0.0;
}

void Sequence::onStop() {
    // Children before this one have ended and those after it have not started, so only the current
    // one is stopped.
    if (m_current < m_actions.size()) m_actions[m_current]->stop();
}

double Sequence::duration() const {
    double total = 0.0;
    for (const auto& a : m_actions) {
        // A negative length means without end, and one such child makes the whole sequence
        // endless.
        if (a->duration() < 0.0) return -1.0;
        total += a->duration();
    }
    return total;
}

std::unique_ptr<Action> Sequence::clone() const {
    std::vector<std::unique_ptr<Action>> copies;
    for (const auto& a : m_actions) copies.push_back(a->clone());
    return std::make_unique<Sequence>(std::move(copies));
}

// Both the order and each child are turned round: move right, then up, becomes down, then left.
std::unique_ptr<Action> Sequence::reverse() const {
    std::vector<std::unique_ptr<Action>> copies;
    for (auto it = m_actions.rbegin(); it != m_actions.rend(); ++it) copies.push_back((*it)->reverse());
    return std::make_unique<Sequence>(std::move(copies));
}

void Spawn::start(Node* target) {
    Action::start(target);
    m_elapsed = 0.0;
    m_done = false;
    for (auto& a : m_actions) a->start(target);
}

double Spawn::step(double dt) {
    if (m_done) return dt;
    m_elapsed += dt;
    bool all = true;
    for (auto& a : m_actions) {
        // A child that ended in an earlier step must not be stepped again while the longer ones go
        // on.
        if (a->isDone()) continue;
        if (a->step(dt) < 0.0) all = false;
        if (isStopped()) return -1.0;
    }
    if (!all) return -1.0;
    m_done = true;
    // The time left is counted from the longest child: with children of 0.3 and 0.5 s and 0.6 s
    // passed, 0.1 s is handed on.
    return std::max(0.0, m_elapsed - std::max(0.0, duration()));
}

double Spawn::quietFor() const {
    // -1 stands for no running child seen yet; if it stays so, the result is 0.
    double quiet = -1.0;
    for (const auto& a : m_actions)
        if (!a->isDone()) quiet = quiet < 0.0 ? a->quietFor() : std::min(quiet, a->quietFor());
    return std::max(0.0, quiet);
}

void Spawn::onStop() {
    for (auto& a : m_actions)
        if (!a->isDone()) a->stop();
}

double Spawn::duration() const {
    double longest = 0.0;
    for (const auto& a : m_actions) {
        if (a->duration() < 0.0) return -1.0;
        longest = std::max(longest, a->duration());
    }
    return longest;
}

std::unique_ptr<Action> Spawn::clone() const {
    std::vector<std::unique_ptr<Action>> copies;
    for (const auto& a : m_actions) copies.push_back(a->clone());
    return std::make_unique<Spawn>(std::move(copies));
}

void Repeat::start(Node* target) {
    Action::start(target);
    m_count = 0;
    if (m_times > 0) m_action->start(target);
}

// Passes unused time from round to round as Sequence does between children. Each round starts the
// action anew, so a move by 10 run three times ends 30 away. With zero times the action is never
// started and dt comes back whole.
double Repeat::step(double dt) {
    while (m_count < m_times) {
        const double left = m_action->step(dt);
        if (left < 0.0 || isStopped()) return -1.0;
        ++m_count;
        if (m_count < m_times) m_action->start(m_target);
        dt = left;
    }
    return std::max(0.0, dt);
}

void RepeatForever::start(Node* target) {
    Action::start(target);
    m_action->start(target);
}

double RepeatForever::step(double dt) {
    // A bounded number of rounds per frame, so an action of no length cannot hang the frame.
    for (int round = 0; round < 1000; ++round) {
        const double left = m_action->step(dt);
        if (left < 0.0 || isStopped()) return -1.0;
        // Started again before any return, so the next frame finds the action ready to step.
        m_action->start(m_target);
        // An action without length hands back all its time, so going on would only repeat it
        // within this frame.
        if (m_action->duration() <= 0.0 || left <= 0.0) return -1.0;
        dt = left;
    }
    // Time still left after the last round is dropped: an action of 0.001 s uses up 1 s of a 2 s
    // frame.
    return -1.0;
}

void CallFunc::execute() {
    // Calling an empty std::function would throw, so an empty call-back does nothing.
    if (m_callback) m_callback(m_target);
}

void Show::execute() {
    if (m_target) m_target->setVisible(true);
}

void Hide::execute() {
    if (m_target) m_target->setVisible(false);
}

void Place::execute() {
    if (m_target) m_target->setPosition(m_at);
}

void RemoveSelf::execute() {
    if (m_target) m_target->removeFromParent(true);
}

double ProgressFromTo::quietFor() const {
    const auto* gauge = dynamic_cast<const ProgressTimer*>(m_target);
    if (!gauge || timeToEnd() <= 0.0 || duration() <= 0.0) return 0.0;
    // The sweep's edge runs once round the picture's outline; it is drawn again each time it has
    // moved on by a couple of design pixels, which at the window's scale no eye tells from a
    // steady sweep.
    constexpr double kVisibleStep = 2.0;
    const Size size = gauge->contentSize();
    const double outline =
        2.0 * (std::abs(size.width * gauge->scaleX()) + std::abs(size.height * gauge->scaleY()));
    // Design pixels per second: a 100 by 50 gauge at scale 1 has an outline of 300, so 0 to 100
    // percent in 10 s moves 30 a second, and a step of 2 is due about every 0.067 s.
    const double speed = std::abs(static_cast<double>(m_to) - m_from) / 100.0 * outline / duration();
    // Equal percentages or a gauge without size move nothing, and the division below would be by
    // zero.
    if (speed <= 0.0) return timeToEnd();
    return std::min(timeToEnd(), kVisibleStep / speed);
}

void ProgressFromTo::update(double t) {
    if (auto* gauge = dynamic_cast<ProgressTimer*>(m_target)) gauge->setPercentage(lerp(m_from, m_to, t));
}

}  // namespace engine
