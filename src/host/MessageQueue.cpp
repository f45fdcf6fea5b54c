/*
 * Queues the host's messages for the game, with one non-recursive lock around each operation; code
 * already holding it must not call these functions.
 */
#include "host/MessageQueue.h"

std::list<_MSGDATA> msgList;
std::mutex g_MsgLock;

void setMessage(char code, char value) {
    std::lock_guard<std::mutex> hold(g_MsgLock);
    msgList.push_back({code, value});
}

int getMessageCount() {
    std::lock_guard<std::mutex> hold(g_MsgLock);
    return static_cast<int>(msgList.size());
}

// Testing and removing under one lock spares callers a separate count, which could be outdated by
// then.
bool popMessage(_MSGDATA& out) {
    std::lock_guard<std::mutex> hold(g_MsgLock);
    if (msgList.empty()) {
        return false;
    }
    out = msgList.front();
    msgList.pop_front();
    return true;
}

void clearMessages() {
    std::lock_guard<std::mutex> hold(g_MsgLock);
    msgList.clear();
}

void clearMessagesKeepingNewest(char code) {
    std::lock_guard<std::mutex> hold(g_MsgLock);
    std::list<_MSGDATA> kept;
    // Searching from the tail makes the first match the newest; without a match the queue ends up
    // empty.
    for (auto it = msgList.rbegin(); it != msgList.rend(); ++it) {
        if (it->code == code) {
            kept.push_back(*it);
            break;
        }
    }
    msgList.swap(kept);
}
