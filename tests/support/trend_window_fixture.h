// A unit test with the library's recording (2 analog, 2 digital channels,
// relative time) and the trend window in a host window of 600 x 400.
#pragma once
#include <gtest/gtest.h>

#include "classlib/seams.h"
#include "classlib/winapp.h"
#include "host/host_state.h"
#include "kurvex.h"
#include "kx_test.h"

namespace kxtest {

class TrendWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        kx::SetProfileNameOverride(dir_.File("Kurvex.INI").c_str());
        ASSERT_EQ(KurvexCreate(100, 2, 2), 1);
        KurvexConfig(-1, 0, 0);
        ASSERT_EQ(KurvexCreateWindow(host_.Handle()), 0);
        ASSERT_NE(g_pGrafView, nullptr);
        KurvexMoveWindow(0, 0, 600, 400);
        graph_ = g_pGrafView;
        table_ = g_pTextView;
    }
    void TearDown() override {
        if (host_.Handle()) DestroyWindow(host_.Handle());
        kx::SetProfileNameOverride(nullptr);
    }
    void Cycles(int n, float a0 = 1.0f) {
        const float a[2] = {a0, 2.0f};
        const short d[2] = {1, 0};
        for (int i = 0; i < n; ++i) KurvexCycle(a, d);
    }

    TempDir dir_;
    CWinApp app_;
    CountingWindow host_{true};
    CTrendGrafView* graph_ = nullptr;
    CTrendTextView* table_ = nullptr;
};

}  // namespace kxtest
