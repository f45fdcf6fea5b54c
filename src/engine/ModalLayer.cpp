#include "engine/ModalLayer.h"

#include "engine/Director.h"
#include "engine/TouchListener.h"

namespace engine {

ModalLayer::ModalLayer() = default;

// Normally released on leaving; this covers a layer destroyed while still in a running tree.
ModalLayer::~ModalLayer() { releaseHeld(); }

std::unique_ptr<ModalLayer> ModalLayer::create() { return std::make_unique<ModalLayer>(); }

void ModalLayer::onEnter() {
    Layer::onEnter();
    if (!m_listener) {
        auto listener = std::make_unique<TouchListener>();
        listener->setSwallowTouches(true);
        listener->onBegan = [](const Touch&) { return true; };  // wherever it lands
        m_listener = addTouchListener(std::move(listener));
    }
    holdWhatLiesBelow();
    // A finger already down on something now held must not lift onto it as a press.
    if (Director* director = Director::current()) director->eventDispatcher().cancelTouchesOfIdleListeners();
}

void ModalLayer::onExit() {
    releaseHeld();
    Layer::onExit();
}

void ModalLayer::holdWhatLiesBelow() {
    releaseHeld();
    Node* below = this;
    for (Node* ancestor = parent(); ancestor; below = ancestor, ancestor = ancestor->parent()) {
        ancestor->addHold(false);
        m_held.push_back({NodeHandle<>(ancestor), false});
        // Drawing order: every sibling before this branch is drawn under it.
        for (const auto& sibling : ancestor->children()) {
            if (sibling.get() == below) break;
            sibling->addHold(true);
            m_held.push_back({NodeHandle<>(sibling.get()), true});
        }
    }
}

void ModalLayer::releaseHeld() {
    for (Held& held : m_held)
        if (Node* node = held.node.get()) node->dropHold(held.wholeBranch);
    m_held.clear();
}

}  // namespace engine
