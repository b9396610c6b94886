// Windows Sockets for the library: started on request, ended when the
// library is unloaded.
#pragma once
#include <windows.h>

struct WSAData;

// Starts Windows Sockets 1.1 for the library; fills *data when given.
// FALSE when the sockets layer cannot be started.
BOOL AfxSocketInit(WSAData* data = nullptr);
