/*
 * Calls each view command once and expects 0. The checks are non-fatal, so one wrong answer does
 * not hide the commands after it.
 */
#include "view_commands.h"

#include <gtest/gtest.h>

#include "kurvex.h"

namespace kxtest {

void ExpectViewCommandsWithoutAWindow() {
    EXPECT_EQ(KurvexMoveWindow(0, 0, 100, 100), 0);
    EXPECT_EQ(KurvexToggleCursor(), 0);
    EXPECT_EQ(KurvexGetCursor(), 0);
    EXPECT_EQ(KurvexTogglePause(), 0);
    EXPECT_EQ(KurvexGetPause(), 0);
    EXPECT_EQ(KurvexCopy(), 0);
    EXPECT_EQ(KurvexNozoom(), 0);
    EXPECT_EQ(KurvexGetZoom(), 0);
    EXPECT_EQ(KurvexRefresh(), 0);
}

}  // namespace kxtest
