// Message boxes of the library: owned by the thread's active window, with the
// application's name as caption, shown through kx::ShowMessageBox.
#pragma once
#include <windows.h>

// There is no help file: the help ids are accepted and not used.
int AfxMessageBox(const char* text, UINT type = MB_OK, UINT helpId = 0);
// The text is the string resource id of the current resource module.
int AfxMessageBox(UINT stringId, UINT type = MB_OK, UINT helpId = static_cast<UINT>(-1));
