// A test of the library through its exports with its profile in a folder of
// the test's own and the library's clock standing at a fixed time.
#pragma once
#include <gtest/gtest.h>
#include <stdint.h>

#include "kurvex_testing.h"
#include "kx_test.h"

namespace kxtest {

class LibraryTest : public ::testing::Test {
protected:
    explicit LibraryTest(uint32_t now) : now_(now) {}
    void SetUp() override {
        KxTestSetProfileName(dir_.File("Kurvex.INI").c_str());
        KxTestSetClock(1, now_, 0);
    }
    void TearDown() override {
        KxTestSetTimeZone(0, 0);
        KxTestSetClock(0, 0, 0);
        KxTestSetProfileName(nullptr);
    }

    const uint32_t now_;
    TempDir dir_;
};

}  // namespace kxtest
