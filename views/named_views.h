// A frame that keeps some of its views under names (the child frame of the
// frame kit does); the graph hands its printing to the one named "Table".
#pragma once
#include <windows.h>

class CNamedViews {
public:
    // The window of the view kept under name, or null.
    virtual HWND NamedViewWindow(const char* name) const = 0;

protected:
    ~CNamedViews() = default;
};
