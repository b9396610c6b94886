// Exports through which tests answer message boxes, set the clock and the
// time zone and redirect the library's profile.
#include "kurvex_testing.h"

#include "classlib/seams.h"

extern "C" {

void KX_API KxTestSetMessageBoxAnswer(KxMessageBoxAnswer answer, void* ctx) {
    kx::SetMessageBoxAnswer(answer, ctx);
}

void KX_API KxTestSetClock(int32_t enabled, uint32_t calendarSeconds, uint32_t tickMs) {
    kx::SetTestClock(enabled != 0, calendarSeconds, tickMs);
}

void KX_API KxTestSetTimeZone(int32_t enabled, int32_t minutesEastOfUtc) {
    kx::SetTestTimeZone(enabled != 0, minutesEastOfUtc);
}

void KX_API KxTestSetProfileName(const char* path) { kx::SetProfileNameOverride(path); }

}  // extern "C"
