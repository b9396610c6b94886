// Every export body runs in the library's module state and no exception leaves it.
#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

#include "classlib/file_exception.h"
#include "host/export_guard.h"

namespace {

// Passes lambdas to RunExport and RunUnguardedExport, whose first argument is the result handed
// back when the body throws; otherwise the body's own result is returned. RunExport also switches
// to the library's module state for the body and restores the caller's state even after an
// exception, while RunUnguardedExport leaves the state alone.
TEST(ExportGuard, ExceptionsBecomeTheErrorResult) {
    EXPECT_EQ(RunExport<int>(-7, [] {
                  AfxThrowFileException(CFileException::diskFull, ERROR_DISK_FULL, "x");
                  return 0;
              }),
              -7);
    EXPECT_EQ(RunExport<int>(-7, []() -> int { AfxThrowMemoryException(); }), -7);
    EXPECT_EQ(RunExport<int>(-7, []() -> int { throw std::bad_alloc(); }), -7);
    EXPECT_EQ(RunUnguardedExport<int>(-7, []() -> int { throw std::runtime_error("x"); }), -7);
    EXPECT_EQ(RunExport<const char*>(nullptr, []() -> const char* { throw 1; }), nullptr);
    EXPECT_EQ(RunExport<int>(-7, [] { return 3; }), 3);
}

TEST(ExportGuard, ModuleStateIsTheLibrarysAndComesBackAfterAnException) {
    CModuleState* caller = AfxGetModuleState();
    // If both states were the same object, the comparisons below would pass without any switch.
    ASSERT_NE(caller, AfxGetStaticModuleState());
    CModuleState* inside = nullptr;
    RunExport<int>(0, [&]() -> int {
        inside = AfxGetModuleState();
        throw std::bad_alloc();
    });
    EXPECT_EQ(inside, AfxGetStaticModuleState());
    EXPECT_EQ(AfxGetModuleState(), caller);
    RunUnguardedExport<int>(0, [&] {
        inside = AfxGetModuleState();
        return 0;
    });
    // inside still held the library's state from the first call, so this also shows that the
    // second body ran.
    EXPECT_EQ(inside, caller);
}

}  // namespace
