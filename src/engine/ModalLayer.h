#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/NodeHandle.h"
#include "engine/Scene.h"

namespace engine {

class TouchListener;

// A full-screen layer that popups sit in. While it is in the running scene it holds everything
// drawn below it: its earlier siblings and those of each ancestor, with their whole branches, and
// the ancestors themselves (not their other children). Held nodes' timers, actions and listeners
// stand still, as if paused, and every touch its own children do not take stops at the layer, so
// nothing below hears a touch or a key. Its children, and nodes drawn above it, run as usual.
//
// Removing the layer (or the scene leaving) lets what it held go on where it stopped; a node the
// game paused itself stays paused. Layers stack: a node held by two runs again when both are gone.
// What is held is settled when the layer enters, so a node added later runs unless it joins a
// held branch (a chip added to a held table layer is held; one added beside the popup is not).
class ModalLayer : public Layer {
public:
    ModalLayer();
    ~ModalLayer() override;
    [[nodiscard]] static std::unique_ptr<ModalLayer> create();

    void onEnter() override;
    void onExit() override;

    // The nodes it holds now (whole branches and ancestors), for tests and diagnostics.
    [[nodiscard]] std::size_t heldCount() const { return m_held.size(); }

private:
    struct Held {
        NodeHandle<> node;  // a held node may be removed or destroyed while the layer is up
        bool wholeBranch = false;
    };
    void holdWhatLiesBelow();
    void releaseHeld();

    std::vector<Held> m_held;
    TouchListener* m_listener = nullptr;
};

}  // namespace engine
