// State shared by the host interface's exports.
#pragma once
#include "classlib/cstring.h"
#include "classlib/wnd.h"
#include "store/trend_memory.h"

extern CTrendMemory g_TrendMemory;   // the live store
extern CTrendMemory g_TrendMemory2;  // never started; shown while the live store is frozen
extern CString g_TrendFileHeader;
extern int32_t g_InstanceCount;

// The trend window's objects; each clears its pointer when its window goes.
extern CWnd* g_pFrame;
extern CWnd* g_pSplitter;
extern CWnd* g_pTextView;
extern CWnd* g_pGrafView;

// How many values the host's arrays hold, as it told KurvexCreate; the cycle
// and value exports never read or write more.
extern int32_t g_HostAnalogCount;
extern int32_t g_HostDigitalCount;

BOOL IsValidWnd(const CWnd* wnd);
