#pragma once

#include <memory>

namespace engine {

class Node;

// What the frame loop's quietFor queries report when nothing is waiting to happen at all.
inline constexpr double kQuietForever = 1e9;

// Something that changes a node over time. An action runs on one node at a time; to run the same
// motion on several nodes, clone it. Time is given in seconds by the frame loop.
//
// Timing: an action started during a frame takes its first step in the next frame. A step that
// carries the action past its end finishes it in that frame, and inside a sequence the time left
// over goes straight to the next action, so a 0.5 s move followed by a call-back calls back in
// the frame at which 0.5 s have passed.
class Action {
public:
    Action() = default;
    virtual ~Action() = default;
    Action(const Action&) = delete;
    Action& operator=(const Action&) = delete;

    // Binds the action to its node and puts it at its beginning.
    virtual void start(Node* target);
    // Advances by dt; returns the time left over once the action has ended, or a negative number
    // while it still runs.
    virtual double step(double dt) = 0;
    // Called when the action is removed before its end (stopped, or its node cleaned up). A
    // stopped sequence runs nothing more, even when it is stopped from inside its own call-back.
    void stop() {
        m_stopped = true;
        onStop();
    }
    [[nodiscard]] bool isStopped() const { return m_stopped; }
    [[nodiscard]] virtual bool isDone() const = 0;
    // Length in seconds; instant actions take 0, endless ones report a negative number.
    [[nodiscard]] virtual double duration() const = 0;
    [[nodiscard]] virtual std::unique_ptr<Action> clone() const = 0;
    // The opposite motion, where one exists (move by, scale by, rotate by, fades, sequences);
    // otherwise a copy.
    [[nodiscard]] virtual std::unique_ptr<Action> reverse() const { return clone(); }
    // Seconds from now in which stepping the action changes nothing on screen (a wait, an
    // animation between its pictures); 0 when the next step may. The window's loop sleeps
    // through them: the steps still come, only no frame is drawn for them.
    [[nodiscard]] virtual double quietFor() const { return 0.0; }

    [[nodiscard]] Node* target() const { return m_target; }
    void setTag(int tag) { m_tag = tag; }
    [[nodiscard]] int tag() const { return m_tag; }

protected:
    virtual void onStop() {}

    Node* m_target = nullptr;

private:
    int m_tag = -1;
    bool m_stopped = false;
};

// An action with a length: it maps elapsed time to progress 0..1 and applies update(progress).
class IntervalAction : public Action {
public:
    explicit IntervalAction(double duration) : m_duration(duration < 0.0 ? 0.0 : duration) {}

    void start(Node* target) override;
    double step(double dt) override;
    [[nodiscard]] bool isDone() const override { return m_done; }
    [[nodiscard]] double duration() const override { return m_duration; }
    [[nodiscard]] double elapsed() const { return m_elapsed; }
    // Seconds to the step that ends it; 0 before its first step, which may already act.
    [[nodiscard]] double timeToEnd() const { return m_first || m_done ? 0.0 : m_duration - m_elapsed; }

    // progress 0..1; called with exactly 1 at the end.
    virtual void update(double progress) = 0;

private:
    double m_duration = 0.0;
    double m_elapsed = 0.0;
    bool m_done = false;
    bool m_first = true;
};

// An action that happens at once in the step it is reached.
class InstantAction : public Action {
public:
    void start(Node* target) override;
    double step(double dt) override;
    [[nodiscard]] bool isDone() const override { return m_done; }
    [[nodiscard]] double duration() const override { return 0.0; }

    virtual void execute() = 0;

private:
    bool m_done = false;
};

}  // namespace engine
