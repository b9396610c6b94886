// The library's static objects, built in this order when the library loads
// and destroyed in the reverse order when it unloads.
#include "host/kurvex_app.h"

CKurvexApp theApp;
#include "host/host_state.h"

CTrendMemory g_TrendMemory;
CTrendMemory g_TrendMemory2;
CTrendMemory g_LiveSettings;
CString g_TrendFileHeader("%Tarvik Trend%\n");
