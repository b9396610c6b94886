// The library's few contacts with the world that tests need to control:
// message boxes, the clock and time zone, and the name of the library's
// profile file.
#pragma once
#include <windows.h>
#include <stdint.h>

namespace kx {

// Every message box of the library goes through here.
int ShowMessageBox(HWND owner, const char* text, const char* caption, UINT type);

// Seconds since 1970-01-01 UTC, kept in 32 bits.
uint32_t CalendarTimeNow();

// Milliseconds since system start.
uint32_t TickCountNow();

// The local wall-clock time (seconds since 1970 as if it were UTC) of a time
// in seconds since 1970 UTC: in the machine's time zone, or in the fixed zone
// a test set.
int64_t LocalTimeOf(int64_t utcSeconds);

// Hooks that the test exports install; null / disabled restores the real thing.
typedef int(__stdcall* MessageBoxAnswer)(void* ctx, HWND owner, const char* text, const char* caption,
                                         UINT type);
void SetMessageBoxAnswer(MessageBoxAnswer answer, void* ctx);
void SetTestClock(bool enabled, uint32_t calendarSeconds, uint32_t tickMs);
void SetTestTimeZone(bool enabled, int32_t minutesEastOfUtc);

// A full path that replaces the name of the library's profile file; null (or
// an empty text) returns to that name. Paths are kept up to MAX_PATH - 1
// characters, as far as the profile API reads them.
void SetProfileNameOverride(const char* path);
// The replacing path, or null when the profile is not redirected.
const char* ProfileNameOverride();

}  // namespace kx
