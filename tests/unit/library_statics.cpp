// The library's static objects for the unit tests, which link the library's
// code without the DLL's own (its application object among them).
#include "host/host_state.h"

CTrendMemory g_TrendMemory;
CTrendMemory g_TrendMemory2;
CTrendMemory g_LiveSettings;
CString g_TrendFileHeader("%Tarvik Trend%\n");
