#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {

class Action;
class KeyListener;
class ModalLayer;
class Node;
class TouchListener;

// Whether a node runs now, and what runs on it. It keeps the node's state (in the running scene,
// paused by the game, held by modal layers above it) and how many actions, schedules and listeners
// it has; the actions, schedules and listeners themselves live in the Director's ActionManager,
// Scheduler and EventDispatcher, which keep the counts here, so that a node without any leaves
// quickly. A base of Node and of nothing else (only Node may make one); the game calls it through
// its nodes, the managers ask isActive before running anything of a node.
class NodeActivity {
public:
    [[nodiscard]] bool isRunning() const { return m_running; }
    // Paused nodes keep their actions and schedules but do not run them.
    void pause() { m_paused = true; }
    void resume() { m_paused = false; }
    [[nodiscard]] bool isPaused() const { return m_paused; }
    // Whether actions, schedules and listeners of this node run now: in the running scene, not
    // paused, and not held by a modal layer above it.
    // Inline: the managers ask it of every entry at every frame.
    [[nodiscard]] bool isActive() const {
        if (!m_running || m_paused || m_ownHolds > 0) return false;
        return s_holdsInEffect == 0 || !heldFromAbove();
    }

    // --- Actions ---
    Action* runAction(std::unique_ptr<Action> action);
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActions();
    [[nodiscard]] Action* actionByTag(int tag) const;
    [[nodiscard]] int runningActionCount() const { return m_actionCount; }

    // --- Schedules ---
    using TimerCallback = std::function<void(float dt)>;
    static constexpr unsigned kRepeatForever = 0xffffffffu;
    // Calls back every interval seconds (0: every frame), after an optional delay, repeat + 1
    // times in all (kRepeatForever: until unscheduled). A key already in use is replaced.
    void schedule(TimerCallback callback, const std::string& key, float interval = 0.0f,
                  unsigned repeat = kRepeatForever, float delay = 0.0f);
    void scheduleOnce(TimerCallback callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    [[nodiscard]] bool isScheduled(const std::string& key) const;
    // Calls update(dt) every frame, before the timers of the frame.
    void scheduleUpdate();
    void unscheduleUpdate();
    void unscheduleAllCallbacks();

    // --- Input ---
    TouchListener* addTouchListener(std::unique_ptr<TouchListener> listener);
    KeyListener* addKeyListener(std::unique_ptr<KeyListener> listener);
    void removeListener(const void* listener);

private:
    friend class Node;
    friend class ActionManager;
    friend class Scheduler;
    friend class EventDispatcher;
    friend class ModalLayer;

    NodeActivity() = default;
    ~NodeActivity() = default;

    void setRunning(bool running) { m_running = running; }
    // Stops this node's own actions, schedules and listeners.
    void forgetRegistrations();
    // A modal layer's hold on the node's whole branch, or on the node alone.
    void addHold(bool wholeBranch);
    void dropHold(bool wholeBranch);
    // For the node's destructor: its holds end with it; its modal finds the handle empty and skips it.
    void endHolds() const;
    // Whether the node or an ancestor has a modal's hold on its whole branch.
    [[nodiscard]] bool heldFromAbove() const;

    // Holds of every modal layer on screen; while none is, isActive need not look at the ancestors.
    static inline int s_holdsInEffect = 0;

    bool m_running = false;
    bool m_paused = false;
    // How many actions / schedules / listeners are registered for this node.
    int m_actionCount = 0;
    int m_scheduleCount = 0;
    int m_listenerCount = 0;
    // Modal layers on screen above this node: holding its whole branch, or (for the modal's own
    // ancestors) only the node itself, so the modal under it keeps running.
    int m_branchHolds = 0;
    int m_ownHolds = 0;
};

}  // namespace engine
