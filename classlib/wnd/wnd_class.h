// Window classes of the class library. They are registered for the module
// that holds the library's code, named after that module, and unregistered
// when the library ends, so a copy loaded later registers its own.
#pragma once
#include <windows.h>

// The module that holds the class library's code (the DLL, or a test program
// linked with the library's objects).
HINSTANCE AfxGetLibraryInstance();

// The name of a class with these attributes, registered on first use; the
// window procedure is the platform's default (the library's windows are
// subclassed when created). Null when the class cannot be registered.
const char* AfxRegisterWndClass(UINT classStyle, HCURSOR cursor = nullptr, HBRUSH background = nullptr,
                                HICON icon = nullptr);

// At unload: destroys the library's windows that are still there (their
// procedure is about to go) and unregisters its window classes.
void AfxWinTerm();
