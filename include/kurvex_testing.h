/* Kurvex.dll: seams for tests. Not for production hosts. */
#ifndef KURVEX_TESTING_H
#define KURVEX_TESTING_H

#include <stdint.h>
#include <windows.h>

#include "kurvex_api.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Answers every message box of the library instead of showing it; the
 * answer's result is the box's result. Null shows real boxes again. */
typedef int(__stdcall* KxMessageBoxAnswer)(void* ctx, HWND owner, const char* text, const char* caption,
                                          UINT type);
void KX_API KxTestSetMessageBoxAnswer(KxMessageBoxAnswer answer, void* ctx);

/* Fixes the library's calendar time (seconds since 1970 UTC) and millisecond
 * tick; enabled 0 returns to the real clock. */
void KX_API KxTestSetClock(int32_t enabled, uint32_t calendarSeconds, uint32_t tickMs);

/* Fixes the library's local time zone at minutesEastOfUtc (no daylight
 * saving); enabled 0 returns to the machine's zone. */
void KX_API KxTestSetTimeZone(int32_t enabled, int32_t minutesEastOfUtc);

/* Makes the library's profile the INI file at the given full path instead of
 * its own name (Kurvex.INI, without a folder); null returns to that name. */
void KX_API KxTestSetProfileName(const char* path);

/* Brings the library back to its state after loading: the trend window, the
 * recording and every trend block go, the stores and the host interface start
 * over, and every seam above returns to the real thing. For test programs that
 * run many tests in one process. */
void KX_API KxTestResetLibrary(void);

#ifdef __cplusplus
}
#endif

#endif
