#pragma once

#include <memory>
#include <vector>

namespace engine {

class Node;

// Nodes removed during a step, kept until the step has finished with them, so that a node may
// remove itself (or its screen) from inside its own callback. A base of Director, which decides
// what waits here (only what is removed inside a step) and drains it at the end of the step and
// whenever a leaving scene is destroyed.
class ReleaseQueue {
public:
    ReleaseQueue(const ReleaseQueue&) = delete;
    ReleaseQueue& operator=(const ReleaseQueue&) = delete;

    void keepReleased(std::unique_ptr<Node> node);
    // Destroys what waits; destroying a node may release more, which goes too.
    void drainReleased();

protected:
    ReleaseQueue();
    ~ReleaseQueue();

private:
    std::vector<std::unique_ptr<Node>> m_released;
};

}  // namespace engine
