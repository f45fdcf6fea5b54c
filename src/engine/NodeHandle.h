#pragma once

#include <memory>
#include <type_traits>
#include <utility>

#include "engine/Node.h"

namespace engine {

// A weak reference to a node, for callbacks that can outlive it: an HTTP reply, a task posted from
// another thread, a timer on another node, a popup's answer. get() gives the node while it is in
// the tree (or was never put in one) and null as soon as it is removed from its parent (before the
// end-of-frame destruction: a removed node is finished with) or destroyed. Detaching a child to add
// it elsewhere keeps it alive. Main thread only, like the nodes: a worker may carry a handle, but
// checks it only inside the task it posts to the main thread.
template <class T>
class NodeHandle {
    static_assert(std::is_base_of_v<Node, T>, "a NodeHandle refers to a Node");

public:
    NodeHandle() = default;
    explicit NodeHandle(T* node) : m_life(node ? static_cast<Node*>(node)->lifeToken() : nullptr) {}
    // A handle to a derived node passes where a handle to its base is wanted.
    template <class U, std::enable_if_t<std::is_convertible_v<U*, T*>, int> = 0>
    NodeHandle(const NodeHandle<U>& other) : m_life(other.m_life) {}  // NOLINT(google-explicit-constructor)

    [[nodiscard]] T* get() const { return m_life && m_life->node ? static_cast<T*>(m_life->node) : nullptr; }
    [[nodiscard]] bool isAlive() const { return get() != nullptr; }
    explicit operator bool() const { return isAlive(); }
    void reset() { m_life.reset(); }

private:
    template <class>
    friend class NodeHandle;
    std::shared_ptr<const detail::NodeLife> m_life;
};

template <class T>
NodeHandle(T*) -> NodeHandle<T>;

// Wraps fn(T& node, args...) into a callback that does nothing once the node is gone, so a reply
// that arrives after its popup closed is dropped instead of touching a destroyed node.
template <class T, class Fn>
[[nodiscard]] auto whileAlive(T* node, Fn fn) {
    return [handle = NodeHandle<T>(node), fn = std::move(fn)](auto&&... args) mutable {
        if (T* alive = handle.get()) fn(*alive, std::forward<decltype(args)>(args)...);
    };
}

}  // namespace engine
