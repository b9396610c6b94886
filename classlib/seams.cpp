#include "classlib/seams.h"

#include <time.h>

namespace kx {
namespace {
MessageBoxAnswer g_answer = nullptr;
void* g_answerCtx = nullptr;
bool g_clockSet = false;
uint32_t g_clockSeconds = 0;
uint32_t g_clockTick = 0;
char g_profileName[MAX_PATH] = "";
}  // namespace

int ShowMessageBox(HWND owner, const char* text, const char* caption, UINT type) {
    if (g_answer) return g_answer(g_answerCtx, owner, text, caption, type);
    return MessageBoxA(owner, text, caption, type);
}

uint32_t CalendarTimeNow() {
    if (g_clockSet) return g_clockSeconds;
    return static_cast<uint32_t>(time(nullptr));
}

uint32_t TickCountNow() {
    if (g_clockSet) return g_clockTick;
    return GetTickCount();
}

void SetMessageBoxAnswer(MessageBoxAnswer answer, void* ctx) {
    g_answer = answer;
    g_answerCtx = ctx;
}

void SetTestClock(bool enabled, uint32_t calendarSeconds, uint32_t tickMs) {
    g_clockSet = enabled;
    g_clockSeconds = calendarSeconds;
    g_clockTick = tickMs;
}

void SetProfileNameOverride(const char* path) {
    g_profileName[0] = '\0';
    if (path) lstrcpynA(g_profileName, path, sizeof g_profileName);
}

const char* ProfileNameOverride() { return g_profileName[0] ? g_profileName : nullptr; }

}  // namespace kx
