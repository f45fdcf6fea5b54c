#include "engine/ReleaseQueue.h"

#include "engine/Node.h"

namespace engine {

ReleaseQueue::ReleaseQueue() = default;

ReleaseQueue::~ReleaseQueue() = default;

void ReleaseQueue::keepReleased(std::unique_ptr<Node> node) { m_released.push_back(std::move(node)); }

void ReleaseQueue::drainReleased() {
    // Destroying a node may release more (its children are already owned by it), so loop.
    while (!m_released.empty()) {
        std::vector<std::unique_ptr<Node>> batch;
        batch.swap(m_released);
        batch.clear();
    }
}

}  // namespace engine
