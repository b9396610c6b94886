#include "classlib/socket_init.h"

#include <winsock2.h>

namespace {

// Each successful start-up needs its own cleanup; they all happen when the
// library's static objects are destroyed at unload.
struct SocketSessions {
    int count = 0;
    ~SocketSessions() {
        for (; count > 0; --count) WSACleanup();
    }
};
SocketSessions g_sessions;

}  // namespace

BOOL AfxSocketInit(WSAData* data) {
    WSADATA local;
    if (WSAStartup(MAKEWORD(1, 1), data ? data : &local) != 0) return FALSE;
    ++g_sessions.count;
    return TRUE;
}
