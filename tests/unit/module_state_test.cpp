// The module-state switch of the exports: the library's handles inside, the
// caller's outside, restored on every way out of the scope.
#include <gtest/gtest.h>

#include "classlib/exceptions.h"
#include "classlib/module_state.h"
#include "classlib/winapp.h"

namespace {

// Checks that KX_MANAGE_STATE makes the library's module state current for one scope and puts the
// previous one back when the scope ends by return, by falling through or by an exception. The two
// helpers stand for exported functions: each opens the guard first, then returns a handle or
// throws. Both tests give AfxWinInit the handle of a system DLL as the library's, so that it
// differs from the program's and a missed switch shows.
HINSTANCE InsideExport() {
    KX_MANAGE_STATE();
    return AfxGetResourceHandle();
}

void ThrowingExport() {
    KX_MANAGE_STATE();
    AfxThrowInvalidArgException();
}

TEST(ModuleState, GuardSwitchesToTheLibrarysStateAndBack) {
    HINSTANCE program = GetModuleHandleA(nullptr);
    HINSTANCE library = GetModuleHandleA("kernel32.dll");
    AfxWinInit(library);
    EXPECT_EQ(AfxGetInstanceHandle(), program);
    EXPECT_EQ(AfxGetResourceHandle(), program);
    {
        KX_MANAGE_STATE();
        EXPECT_EQ(AfxGetModuleState(), AfxGetStaticModuleState());
        EXPECT_EQ(AfxGetInstanceHandle(), library);
        EXPECT_EQ(AfxGetResourceHandle(), library);
        EXPECT_EQ(InsideExport(), library);  // nested: still the library's afterwards
        EXPECT_EQ(AfxGetResourceHandle(), library);
    }
    EXPECT_EQ(AfxGetInstanceHandle(), program);
    EXPECT_EQ(InsideExport(), library);
    EXPECT_EQ(AfxGetResourceHandle(), program);
    try {
        ThrowingExport();
    } catch (CException* e) {
        // The exception is caught by pointer, so the catcher has to release it with Delete.
        e->Delete();
    }
    EXPECT_EQ(AfxGetResourceHandle(), program);
}

TEST(ModuleState, ResourceHandleChangesOnlyTheCurrentState) {
    HINSTANCE program = GetModuleHandleA(nullptr);
    HINSTANCE library = GetModuleHandleA("kernel32.dll");
    HINSTANCE other = GetModuleHandleA("user32.dll");
    AfxWinInit(library);
    {
        KX_MANAGE_STATE();
        AfxSetResourceHandle(other);
        EXPECT_EQ(AfxGetResourceHandle(), other);
        EXPECT_EQ(AfxGetInstanceHandle(), library);
    }
    // The handle set inside the scope stays in the library's state after the guard has gone: the
    // caller still gets program, while the next export reads other.
    EXPECT_EQ(AfxGetResourceHandle(), program);
    EXPECT_EQ(InsideExport(), other);
}

}  // namespace
