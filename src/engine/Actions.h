/*
 * Declares the ready-made actions: interval actions that change one property of a node over time,
 * instant ones that act once, and composites that run other actions in order, together or
 * repeatedly. The constructor stores only the settings, such as length and goal; what depends on
 * the node is filled in by start, so the same action can be started again. clone builds a fresh
 * action from the settings and leaves progress behind. Composites own their children and pass
 * start, step and stop on to them, which lets them nest to any depth.
 */
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/Action.h"
#include "engine/Geometry.h"
#include "engine/SpriteFrame.h"

namespace engine {

// The actions the screens use. Each is made with create(...) and started with node->runAction().

class MoveTo : public IntervalAction {
public:
    MoveTo(double duration, Vec2 to) : IntervalAction(duration), m_to(to) {}
    static std::unique_ptr<MoveTo> create(double duration, Vec2 to) {
        return std::make_unique<MoveTo>(duration, to);
    }
    void start(Node* target) override;
    void update(double t) override;
    // Carries only the length and the goal; the copy reads its own origin when it starts.
    [[nodiscard]] std::unique_ptr<Action> clone() const override { return create(duration(), m_to); }

private:
    // Set by start and of no meaning before it.
    Vec2 m_from;
    Vec2 m_to;
};

// Moves by a distance from where the node stands at the start, so running it again carries the
// node further, while a repeated MoveTo stays at its goal.
class MoveBy : public IntervalAction {
public:
    MoveBy(double duration, Vec2 delta) : IntervalAction(duration), m_delta(delta) {}
    static std::unique_ptr<MoveBy> create(double duration, Vec2 delta) {
        return std::make_unique<MoveBy>(duration, delta);
    }
    void start(Node* target) override;
    void update(double t) override;
    [[nodiscard]] std::unique_ptr<Action> clone() const override { return create(duration(), m_delta); }
    // Goes the same distance back from wherever the node is when the reverse starts; it returns to
    // the first position only if nothing else moved the node in between.
    [[nodiscard]] std::unique_ptr<Action> reverse() const override {
        return create(duration(), m_delta * -1.0f);
    }

private:
    Vec2 m_from;
    Vec2 m_delta;
};

class ScaleTo : public IntervalAction {
public:
    ScaleTo(double duration, float sx, float sy) : IntervalAction(duration), m_toX(sx), m_toY(sy) {}
    // One factor for both axes, so the node takes on an even scale even if its width and height
    // were scaled differently before.
    static std::unique_ptr<ScaleTo> create(double duration, float s) {
        return std::make_unique<ScaleTo>(duration, s, s);
    }
    static std::unique_ptr<ScaleTo> create(double duration, float sx, float sy) {
        return std::make_unique<ScaleTo>(duration, sx, sy);
    }
    void start(Node* target) override;
    void update(double t) override;
    [[nodiscard]] std::unique_ptr<Action> clone() const override { return create(duration(), m_toX, m_toY); }

protected:
    // Open to ScaleBy, which takes the origin from ScaleTo::start and replaces the goal with its
    // product; update then serves both classes.
    float m_fromX = 1.0f, m_fromY = 1.0f;
    float m_toX = 1.0f, m_toY = 1.0f;
};

// Multiplies the scale the node has when the action starts.
class ScaleBy : public ScaleTo {
public:
    // The factors handed to ScaleTo only fill its goal until start overwrites it with the real
    // one.
    ScaleBy(double duration, float sx, float sy) : ScaleTo(duration, sx, sy), m_byX(sx), m_byY(sy) {}
    static std::unique_ptr<ScaleBy> create(double duration, float s) {
        return std::make_unique<ScaleBy>(duration, s, s);
    }
    static std::unique_ptr<ScaleBy> create(double duration, float sx, float sy) {
        return std::make_unique<ScaleBy>(duration, sx, sy);
    }
    void start(Node* target) override;
    // Copies the factors, not m_toX and m_toY: after a start those hold the finished product, and
    // a copy made from them would scale twice.
    [[nodiscard]] std::unique_ptr<Action> clone() const override { return create(duration(), m_byX, m_byY); }
    [[nodiscard]] std::unique_ptr<Action> reverse() const override {
        // The inverse factor undoes the scaling: 2 becomes 0.5. A factor of 0 has no inverse and
        // stays 0, which also avoids dividing by zero.
        return create(duration(), m_byX != 0.0f ? 1.0f / m_byX : 0.0f, m_byY != 0.0f ? 1.0f / m_byY : 0.0f);
    }

private:
    // Kept apart from the goal in ScaleTo so that each start can multiply afresh.
    float m_byX, m_byY;
};

// Turns the shorter way round to an angle (degrees, clockwise).
class RotateTo : public IntervalAction {
public:
    RotateTo(double duration, float angle) : IntervalAction(duration), m_to(angle) {}
    static std::unique_ptr<RotateTo> create(double duration, float angle) {
        return std::make_unique<RotateTo>(duration, angle);
    }
    void start(Node* target) override;
    void update(double t) override;
    [[nodiscard]] std::unique_ptr<Action> clone() const override { return create(duration(), m_to); }

private:
    // m_to stays as it was given, while m_from and m_delta are worked out at each start, so a
    // second run finds its way from the new angle.
    float m_from = 0.0f, m_delta = 0.0f, m_to;
};

// Turns by the full amount in the direction of its sign, with no whole turns dropped: 720 spins
// the node twice, where RotateTo would see no turn at all from 0.
class RotateBy : public IntervalAction {
public:
    RotateBy(double duration, float delta) : IntervalAction(duration), m_delta(delta) {}
    static std::unique_ptr<RotateBy> create(double duration, float delta) {
        return std::make_unique<RotateBy>(duration, delta);
    }
    void start(Node* target) override;
    void update(double t) override;
    [[nodiscard]] std::unique_ptr<Action> clone() const override { return create(duration(), m_delta); }
    [[nodiscard]] std::unique_ptr<Action> reverse() const override { return create(duration(), -m_delta); }

private:
    float m_from = 0.0f, m_delta;
};

// Sets out from the opacity the node has at the start, so a fade that takes over from an
// unfinished one goes on without a jump.
class FadeTo : public IntervalAction {
public:
    FadeTo(double duration, std::uint8_t opacity) : IntervalAction(duration), m_to(opacity) {}
    static std::unique_ptr<FadeTo> create(double duration, std::uint8_t opacity) {
        return std::make_unique<FadeTo>(duration, opacity);
    }
    void start(Node* target) override;
    void update(double t) override;
    [[nodiscard]] std::unique_ptr<Action> clone() const override { return create(duration(), m_to); }

protected:
    // Protected like the goal, though FadeIn and FadeOut differ only in the goal they pass to the
    // constructor.
    std::uint8_t m_from = 255;
    std::uint8_t m_to;
};

// Rises to 255 from the opacity the node has, not from 0. A node that is already opaque shows no
// change, so set its opacity to 0 first if it should appear gradually.
class FadeIn : public FadeTo {
public:
    explicit FadeIn(double duration) : FadeTo(duration, 255) {}
    static std::unique_ptr<FadeIn> create(double duration) { return std::make_unique<FadeIn>(duration); }
    // Without its own clone the copy would be a plain FadeTo and lose the reverse below.
    [[nodiscard]] std::unique_ptr<Action> clone() const override { return create(duration()); }
    [[nodiscard]] std::unique_ptr<Action> reverse() const override;
};

// Ends at opacity 0 but leaves the visible flag alone, so a later Show does not bring the node
// back; it takes a FadeIn or a new opacity.
class FadeOut : public FadeTo {
public:
    explicit FadeOut(double duration) : FadeTo(duration, 0) {}
    static std::unique_ptr<FadeOut> create(double duration) { return std::make_unique<FadeOut>(duration); }
    [[nodiscard]] std::unique_ptr<Action> clone() const override { return create(duration()); }
    [[nodiscard]] std::unique_ptr<Action> reverse() const override { return FadeIn::create(duration()); }
};

// Moves red, green and blue separately in a straight line from the colour found at the start, so
// colours in between may look duller than both ends.
class TintTo : public IntervalAction {
public:
    TintTo(double duration, Color3B color) : IntervalAction(duration), m_to(color) {}
    static std::unique_ptr<TintTo> create(double duration, Color3B color) {
        return std::make_unique<TintTo>(duration, color);
    }
    void start(Node* target) override;
    void update(double t) override;
    [[nodiscard]] std::unique_ptr<Action> clone() const override { return create(duration(), m_to); }

private:
    Color3B m_from;
    Color3B m_to;
};

// Shows and hides the node times times over the duration; the node's visibility is restored at
// the end.
class Blink : public IntervalAction {
public:
    // At least one blink, because update and quietFor both divide by this number.
    Blink(double duration, int times) : IntervalAction(duration), m_times(times < 1 ? 1 : times) {}
    static std::unique_ptr<Blink> create(double duration, int times) {
        return std::make_unique<Blink>(duration, times);
    }
    void start(Node* target) override;
    void update(double t) override;
    void onStop() override;
    [[nodiscard]] double quietFor() const override;
    [[nodiscard]] std::unique_ptr<Action> clone() const override { return create(duration(), m_times); }

private:
    int m_times;
    // Taken at each start and put back both at the natural end and on a stop, so a node that was
    // hidden before ends hidden.
    bool m_originalVisible = true;
};

// Only lets time pass, mostly as a pause between the steps of a Sequence. It changes nothing on
// the node, so all the time that remains counts as quiet.
class DelayTime : public IntervalAction {
public:
    explicit DelayTime(double duration) : IntervalAction(duration) {}
    static std::unique_ptr<DelayTime> create(double duration) {
        return std::make_unique<DelayTime>(duration);
    }
    void update(double) override {}
    [[nodiscard]] double quietFor() const override { return timeToEnd(); }
    [[nodiscard]] std::unique_ptr<Action> clone() const override { return create(duration()); }
};

// Plays an animation on a sprite: frame k shows from k * delay on. With a delay of 0 the last
// frame shows at once and the action ends in the step it starts.
class Animate : public IntervalAction {
public:
    explicit Animate(std::shared_ptr<const Animation> animation);
    static std::unique_ptr<Animate> create(std::shared_ptr<const Animation> animation) {
        return std::make_unique<Animate>(std::move(animation));
    }
    void start(Node* target) override;
    void update(double t) override;
    void onStop() override;
    [[nodiscard]] double quietFor() const override;
    // The copy shares the animation, which is held as const, but keeps its own place in it;
    // several sprites can therefore play one animation at different moments.
    [[nodiscard]] std::unique_ptr<Action> clone() const override { return create(m_animation); }

private:
    std::shared_ptr<const Animation> m_animation;
    // The picture to go back to if the animation asks for it; it stays null when the action has
    // only run on nodes that are not sprites.
    std::shared_ptr<SpriteFrame> m_original;
    // Index of the picture last set, or -1 for none; update uses it to skip needless changes and
    // quietFor to find when the next is due.
    int m_shown = -1;
};

// Runs its actions one after the other.
class Sequence : public Action {
public:
    // Takes over the actions. None may be null, as the methods call them without a check.
    explicit Sequence(std::vector<std::unique_ptr<Action>> actions) : m_actions(std::move(actions)) {}
    // Takes pointers to different action types and turns each into a pointer to Action, in the
    // order written. They are pushed one by one because an initializer list can only copy, and a
    // unique_ptr cannot be copied.
    template <class... A>
    static std::unique_ptr<Sequence> create(std::unique_ptr<A>... actions) {
        std::vector<std::unique_ptr<Action>> list;
        (list.push_back(std::move(actions)), ...);
        return std::make_unique<Sequence>(std::move(list));
    }
    void start(Node* target) override;
    double step(double dt) override;
    void onStop() override;
    // An empty sequence is done from the outset.
    [[nodiscard]] bool isDone() const override { return m_current >= m_actions.size(); }
    [[nodiscard]] double duration() const override;
    [[nodiscard]] double quietFor() const override;
    [[nodiscard]] std::unique_ptr<Action> clone() const override;
    [[nodiscard]] std::unique_ptr<Action> reverse() const override;

private:
    std::vector<std::unique_ptr<Action>> m_actions;
    // Index of the running child; it equals the size of the list once all have ended.
    std::size_t m_current = 0;
};

// Runs its actions together; it ends when the longest has ended.
class Spawn : public Action {
public:
    explicit Spawn(std::vector<std::unique_ptr<Action>> actions) : m_actions(std::move(actions)) {}
    template <class... A>
    static std::unique_ptr<Spawn> create(std::unique_ptr<A>... actions) {
        std::vector<std::unique_ptr<Action>> list;
        (list.push_back(std::move(actions)), ...);
        return std::make_unique<Spawn>(std::move(list));
    }
    // Starts all children at once, so each reads the node as it was before any of them has taken a
    // step. Children that change the same property overwrite each other in list order.
    void start(Node* target) override;
    double step(double dt) override;
    void onStop() override;
    // Set by step and not worked out from the children, so even an empty Spawn is done only after
    // its first step.
    [[nodiscard]] bool isDone() const override { return m_done; }
    [[nodiscard]] double duration() const override;
    [[nodiscard]] double quietFor() const override;
    [[nodiscard]] std::unique_ptr<Action> clone() const override;

private:
    std::vector<std::unique_ptr<Action>> m_actions;
    // Seconds since the start, kept to work out how much of the last step the longest child left
    // unused.
    double m_elapsed = 0.0;
    bool m_done = false;
};

// Runs an action times times in a row.
class Repeat : public Action {
public:
    // The action must not be null; it is used throughout without a check.
    Repeat(std::unique_ptr<Action> action, unsigned times) : m_action(std::move(action)), m_times(times) {}
    static std::unique_ptr<Repeat> create(std::unique_ptr<Action> action, unsigned times) {
        return std::make_unique<Repeat>(std::move(action), times);
    }
    void start(Node* target) override;
    double step(double dt) override;
    void onStop() override { m_action->stop(); }
    [[nodiscard]] bool isDone() const override { return m_count >= m_times; }
    // 0.5 s four times gives 2 s. An endless action has a length of -1, and the product stays
    // negative for any count above 0, so it still reads as endless.
    [[nodiscard]] double duration() const override { return m_action->duration() * m_times; }
    [[nodiscard]] double quietFor() const override { return m_action->quietFor(); }
    [[nodiscard]] std::unique_ptr<Action> clone() const override {
        return create(m_action->clone(), m_times);
    }

private:
    std::unique_ptr<Action> m_action;
    unsigned m_times;
    // Rounds finished so far; the action is started anew only while this is below m_times.
    unsigned m_count = 0;
};

// Runs an action again and again until stopped. An action of no length runs once a frame.
class RepeatForever : public Action {
public:
    explicit RepeatForever(std::unique_ptr<Action> action) : m_action(std::move(action)) {}
    static std::unique_ptr<RepeatForever> create(std::unique_ptr<Action> action) {
        return std::make_unique<RepeatForever>(std::move(action));
    }
    void start(Node* target) override;
    double step(double dt) override;
    void onStop() override { m_action->stop(); }
    [[nodiscard]] bool isDone() const override { return false; }
    // Negative marks it as endless, which a Sequence or Spawn around it takes over. In a Sequence
    // nothing placed after it gets its turn, as its step always reports that it still runs.
    [[nodiscard]] double duration() const override { return -1.0; }
    [[nodiscard]] double quietFor() const override { return m_action->quietFor(); }
    [[nodiscard]] std::unique_ptr<Action> clone() const override { return create(m_action->clone()); }

private:
    std::unique_ptr<Action> m_action;
};

// Calls back with the node the action runs on.
class CallFunc : public InstantAction {
public:
    using Callback = std::function<void(Node*)>;
    explicit CallFunc(Callback callback) : m_callback(std::move(callback)) {}
    static std::unique_ptr<CallFunc> create(Callback callback) {
        return std::make_unique<CallFunc>(std::move(callback));
    }
    // For call-backs that do not need the node. The wrapper is itself never empty, so the check in
    // execute cannot notice an empty call-back; it is made inside the wrapper instead.
    static std::unique_ptr<CallFunc> create(std::function<void()> callback) {
        return std::make_unique<CallFunc>([c = std::move(callback)](Node*) {
            if (c) c();
        });
    }
    void execute() override;
    // Copies the function with what it has captured: values are duplicated, while captured
    // pointers and references still lead to the same objects.
    [[nodiscard]] std::unique_ptr<Action> clone() const override { return create(m_callback); }

private:
    Callback m_callback;
};

class Show : public InstantAction {
public:
    static std::unique_ptr<Show> create() { return std::make_unique<Show>(); }
    void execute() override;
    [[nodiscard]] std::unique_ptr<Action> clone() const override { return create(); }
};

class Hide : public InstantAction {
public:
    static std::unique_ptr<Hide> create() { return std::make_unique<Hide>(); }
    void execute() override;
    [[nodiscard]] std::unique_ptr<Action> clone() const override { return create(); }
};

// Jumps to the position in a single step; a MoveTo started after it in a Sequence sets out from
// there.
class Place : public InstantAction {
public:
    explicit Place(Vec2 at) : m_at(at) {}
    static std::unique_ptr<Place> create(Vec2 at) { return std::make_unique<Place>(at); }
    void execute() override;
    [[nodiscard]] std::unique_ptr<Action> clone() const override { return create(m_at); }

private:
    Vec2 m_at;
};

// Removes the node from its parent (destroyed at the end of the frame).
class RemoveSelf : public InstantAction {
public:
    static std::unique_ptr<RemoveSelf> create() { return std::make_unique<RemoveSelf>(); }
    void execute() override;
    [[nodiscard]] std::unique_ptr<Action> clone() const override { return create(); }
};

// Runs a progress gauge (ProgressTimer) from one percentage to another.
class ProgressFromTo : public IntervalAction {
public:
    // Both ends are given by the caller and the gauge's present value is not read, so the gauge
    // jumps to from if it showed something else.
    ProgressFromTo(double duration, float from, float to)
        : IntervalAction(duration), m_from(from), m_to(to) {}
    static std::unique_ptr<ProgressFromTo> create(double duration, float from, float to) {
        return std::make_unique<ProgressFromTo>(duration, from, to);
    }
    void update(double t) override;
    [[nodiscard]] double quietFor() const override;
    [[nodiscard]] std::unique_ptr<Action> clone() const override { return create(duration(), m_from, m_to); }
    [[nodiscard]] std::unique_ptr<Action> reverse() const override {
        // Swaps the ends: a run from 0 to 100 becomes one from 100 to 0 of the same length.
        return create(duration(), m_to, m_from);
    }

private:
    float m_from, m_to;
};

}  // namespace engine
