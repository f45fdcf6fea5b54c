/*
 * Passes a node's actions, schedules and listeners to the managers of the current Director, and
 * keeps the hold counts that isActive consults. The Director is looked up at every call; without
 * one a request does nothing, or answers null or false. Registrations carry the node they belong
 * to, so forgetRegistrations can later clear them from all three managers by node alone. Holds are
 * counted per node and in a shared total, and the two must change together.
 */
#include "engine/NodeActivity.h"

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/TouchListener.h"

namespace engine {
namespace {

// Only Node makes a NodeActivity, so this one is part of a Node: the managers know nodes.
Node* asNode(NodeActivity* activity) { return static_cast<Node*>(activity); }
const Node* asNode(const NodeActivity* activity) { return static_cast<const Node*>(activity); }

}  // namespace

void NodeActivity::forgetRegistrations() {
    // With all three counts at zero no manager is asked. A count that reached zero too early would
    // therefore leave entries behind for a node that is about to be destroyed.
    if (m_actionCount == 0 && m_scheduleCount == 0 && m_listenerCount == 0) return;
    Director* director = Director::current();
    if (!director) return;
    director->actionManager().removeAll(asNode(this));
    director->scheduler().unscheduleAll(asNode(this));
    director->eventDispatcher().removeListenersFor(asNode(this));
}

bool NodeActivity::heldFromAbove() const {
    // The walk starts at the node itself, so its own branch holds count too. Own holds are not
    // looked at here: they stop just the node that bears them, and isActive tests them first.
    for (const Node* n = asNode(this); n; n = n->parent())
        if (n->m_branchHolds > 0) return true;
    return false;
}

void NodeActivity::addHold(bool wholeBranch) {
    // Holds add up: a branch held twice needs two drops before it runs again.
    ++(wholeBranch ? m_branchHolds : m_ownHolds);
    ++s_holdsInEffect;
}

void NodeActivity::dropHold(bool wholeBranch) {
    int& holds = wholeBranch ? m_branchHolds : m_ownHolds;
    // An unmatched drop changes nothing. Lowering the total for it could bring it to 0 while
    // another node still holds its branch, and isActive would then skip the ancestors.
    if (holds == 0) return;
    --holds;
    --s_holdsInEffect;
}

// With 2 branch holds and 1 own hold the total falls by 3. The node's own counts stay as they
// were, so a second call would subtract them again.
void NodeActivity::endHolds() const { s_holdsInEffect -= m_branchHolds + m_ownHolds; }

Action* NodeActivity::runAction(std::unique_ptr<Action> action) {
    Director* director = Director::current();
    // The action is owned by the parameter until the manager takes it, so without a Director it is
    // destroyed unrun.
    if (!director) return nullptr;
    return director->actionManager().add(asNode(this), std::move(action));
}

void NodeActivity::stopAction(Action* action) {
    if (Director* director = Director::current()) director->actionManager().remove(action);
}

void NodeActivity::stopActionByTag(int tag) {
    if (Director* director = Director::current()) director->actionManager().removeByTag(asNode(this), tag);
}

void NodeActivity::stopAllActions() {
    if (Director* director = Director::current()) director->actionManager().removeAll(asNode(this));
}

Action* NodeActivity::actionByTag(int tag) const {
    Director* director = Director::current();
    return director ? director->actionManager().byTag(asNode(this), tag) : nullptr;
}

void NodeActivity::schedule(TimerCallback callback, const std::string& key, float interval, unsigned repeat,
                            float delay) {
    if (Director* director = Director::current())
        director->scheduler().schedule(asNode(this), std::move(callback), key, interval, repeat, delay);
}

void NodeActivity::scheduleOnce(TimerCallback callback, float delay, const std::string& key) {
    // Repeat 0 means one call in all, and interval 0 adds no wait, so the delay alone sets the
    // time.
    schedule(std::move(callback), key, 0.0f, 0, delay);
}

void NodeActivity::unschedule(const std::string& key) {
    if (Director* director = Director::current()) director->scheduler().unschedule(asNode(this), key);
}

bool NodeActivity::isScheduled(const std::string& key) const {
    Director* director = Director::current();
    // The count spares a node without schedules the search by key.
    return director && m_scheduleCount > 0 && director->scheduler().isScheduled(asNode(this), key);
}

void NodeActivity::scheduleUpdate() {
    if (Director* director = Director::current()) director->scheduler().scheduleUpdate(asNode(this));
}

void NodeActivity::unscheduleUpdate() {
    if (Director* director = Director::current()) director->scheduler().unscheduleUpdate(asNode(this));
}

void NodeActivity::unscheduleAllCallbacks() {
    if (Director* director = Director::current()) director->scheduler().unscheduleAll(asNode(this));
}

TouchListener* NodeActivity::addTouchListener(std::unique_ptr<TouchListener> listener) {
    Director* director = Director::current();
    return director ? director->eventDispatcher().addTouchListener(asNode(this), std::move(listener))
                    : nullptr;
}

KeyListener* NodeActivity::addKeyListener(std::unique_ptr<KeyListener> listener) {
    Director* director = Director::current();
    return director ? director->eventDispatcher().addKeyListener(asNode(this), std::move(listener)) : nullptr;
}

void NodeActivity::removeListener(const void* listener) {
    if (Director* director = Director::current()) director->eventDispatcher().removeListener(listener);
}

}  // namespace engine
