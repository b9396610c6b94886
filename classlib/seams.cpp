/*
 * Stands between the library and the system's message boxes, clocks, time zone and profile name.
 * Each query looks first at a replacement held in the globals below and asks the system when there
 * is none. The globals have no lock.
 */
#include "classlib/seams.h"

#include <time.h>

#include "classlib/calendar.h"

namespace kx {
namespace {
MessageBoxAnswer g_answer = nullptr;
void* g_answerCtx = nullptr;
bool g_clockSet = false;
uint32_t g_clockSeconds = 0;
uint32_t g_clockTick = 0;
bool g_zoneSet = false;
int32_t g_zoneMinutes = 0;
char g_profileName[MAX_PATH] = "";
}  // namespace

int ShowMessageBox(HWND owner, const char* text, const char* caption, UINT type) {
    // An installed answer takes the place of the box entirely, and its return value is passed on
    // as the button pressed.
    if (g_answer) return g_answer(g_answerCtx, owner, text, caption, type);
    return MessageBoxA(owner, text, caption, type);
}

uint32_t CalendarTimeNow() {
    // One flag governs both clocks, so a test sets calendar time and tick count together; they
    // stand still until set again.
    if (g_clockSet) return g_clockSeconds;
    return static_cast<uint32_t>(time(nullptr));
}

uint32_t TickCountNow() {
    if (g_clockSet) return g_clockTick;
    return GetTickCount();
}

int64_t LocalTimeOf(int64_t utcSeconds) {
    // The fixed zone has no daylight saving: with 60 minutes, 0 becomes 3600; with -300, it
    // becomes -18000.
    if (g_zoneSet) return utcSeconds + int64_t{g_zoneMinutes} * 60;
    // FILETIME counts 100 ns steps since 1601; the system converts with the
    // zone's rules for that date.
    const int64_t ticks = (utcSeconds + 11644473600LL) * 10000000LL;
    FILETIME ft;
    ft.dwLowDateTime = static_cast<DWORD>(ticks);
    ft.dwHighDateTime = static_cast<DWORD>(static_cast<uint64_t>(ticks) >> 32);
    SYSTEMTIME utc, local;
    if (ticks < 0 || !FileTimeToSystemTime(&ft, &utc) || !SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local))
        return utcSeconds;
    // Milliseconds are dropped, so the result is in whole seconds. When a conversion above fails,
    // the UTC value comes back unchanged.
    return DaysSince1970(local.wYear, local.wMonth, local.wDay) * kSecondsPerDay + local.wHour * 3600 +
           local.wMinute * 60 + local.wSecond;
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

void SetTestTimeZone(bool enabled, int32_t minutesEastOfUtc) {
    g_zoneSet = enabled;
    g_zoneMinutes = minutesEastOfUtc;
}

void SetProfileNameOverride(const char* path) {
    g_profileName[0] = '\0';
    // lstrcpynA cuts a longer path to fit and always ends it with a NUL.
    if (path) lstrcpynA(g_profileName, path, sizeof g_profileName);
}

// The pointer is to the static buffer, so the next SetProfileNameOverride changes the text behind
// it.
const char* ProfileNameOverride() { return g_profileName[0] ? g_profileName : nullptr; }

}  // namespace kx
