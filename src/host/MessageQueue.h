#pragma once

#include <cstddef>
#include <list>
#include <mutex>

// One message from the host: a code and a value byte.
struct _MSGDATA {
    char code = 0;
    char value = 0;
};

// Messages from the host in arrival order. The host may post from its own thread, so every
// operation on the list holds g_MsgLock for its whole duration.
extern std::list<_MSGDATA> msgList;
extern std::mutex g_MsgLock;

// Appends one message at the tail.
void setMessage(char code, char value);
// The number of queued messages.
[[nodiscard]] int getMessageCount();
// Removes the head message into out; false when the queue is empty (out untouched).
[[nodiscard]] bool popMessage(_MSGDATA& out);
// Drops every queued message.
void clearMessages();
// Drops every queued message but the newest one with this code, which stays queued: a language
// change must not lose the sign-in state that the host reported just before it.
void clearMessagesKeepingNewest(char code);
