// State shared by the host interface's exports.
#pragma once
#include "classlib/cstring.h"
#include "classlib/wnd/frame_wnd.h"
#include "classlib/wnd/splitter_wnd.h"
#include "store/trend_memory.h"
#include "views/graph/trend_graf_view.h"
#include "views/table/trend_text_view.h"

extern CTrendMemory g_TrendMemory;   // the live store
extern CTrendMemory g_TrendMemory2;  // never started; shown while the live store is frozen
// While the live store shows an imported file: the live recording's own
// settings as they were before the import, which a reset or a new create
// returns to. Never holds a block.
extern CTrendMemory g_LiveSettings;
extern CString g_TrendFileHeader;
extern int32_t g_InstanceCount;

// The trend window's objects (KurvexCreateWindow); cleared when their windows
// go, so they never name a destroyed window.
extern CFrameWnd* g_pFrame;
extern CSplitterWnd* g_pSplitter;
extern CTrendTextView* g_pTextView;
extern CTrendGrafView* g_pGrafView;

// How many values the host's arrays hold, as it told KurvexCreate; the cycle
// and value exports never read or write more.
extern int32_t g_HostAnalogCount;
extern int32_t g_HostDigitalCount;

// How many current values pass between the host's arrays and the live store.
int HostAnalogValues();
int HostDigitalValues();

// An import is running (it may wait in a message box while the host's timer
// calls other exports): nothing may sample or change the recording meanwhile.
extern bool g_bImportRunning;
// The live store shows an imported file: no host sample goes into its data
// until a reset or a new create.
extern bool g_bImportShown;

BOOL IsValidWnd(const CWnd* wnd);
