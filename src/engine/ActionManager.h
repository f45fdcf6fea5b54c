#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Action.h"

namespace engine {

class Node;

// The running actions of the game. Each action belongs to its node: it runs only while the node
// is in the running scene and not paused, and the node's clean-up removes it.
//
// Order within a frame: actions are stepped in the order they were started (across all nodes);
// an action that ends in a step (and a call-back inside a sequence) is delivered at that point of
// the pass. An action started during a frame takes its first step in the next frame. A stopped
// action is destroyed after the pass, never while it runs.
class ActionManager {
public:
    ActionManager() = default;
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    Action* add(Node* target, std::unique_ptr<Action> action);
    void remove(Action* action);
    void removeByTag(Node* target, int tag);
    void removeAll(Node* target);
    [[nodiscard]] Action* byTag(const Node* target, int tag) const;
    [[nodiscard]] int countFor(const Node* target) const;
    [[nodiscard]] std::size_t size() const { return m_entries.size(); }

    // The Director numbers its frames; what is started during frame n first runs in frame n + 1.
    void beginFrame(std::uint64_t frame) { m_frame = frame; }
    void update(double dt, std::uint64_t frame);
    // Seconds in which no running action changes anything on screen (kQuietForever when none runs).
    [[nodiscard]] double quietFor() const;

private:
    struct Entry {
        Node* target = nullptr;  // null once removed
        std::unique_ptr<Action> action;
        std::uint64_t startFrame = 0;
    };
    void removeEntry(Entry& e, bool finished);
    void compact();

    std::vector<Entry> m_entries;
    std::vector<Entry> m_added;  // started during a pass; joined after it
    std::uint64_t m_frame = 0;
    bool m_inPass = false;
    bool m_needsCompact = false;
};

}  // namespace engine
