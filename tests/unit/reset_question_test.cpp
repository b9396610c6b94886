// The reset question of the host interface, asked only while a graph view exists.
#include <gtest/gtest.h>

#include "classlib/seams.h"
#include "classlib/winapp.h"
#include "host/host_state.h"
#include "kurvex.h"
#include "kx_test.h"

#include <string>

namespace {

// Drives the reset calls with a scripted message box and checks what each answer leaves of the
// recording. Answer takes the place of the box: it notes what was asked in a Question and returns
// the reply the test has chosen. The fixture installs it and records five cycles; a test that
// wants to be asked then points g_pGrafView at a view holding the handle of a real window. These
// hooks are global, so they have to be cleared after each test.
struct Question {
    std::string text, caption;
    UINT type = 0;
    int asked = 0;
    int answer = IDNO;
};

// ctx is the pointer registered together with this function, here the fixture's question_. The
// texts are copied into strings, so they can be compared after the call has returned.
int __stdcall Answer(void* ctx, HWND owner, const char* text, const char* caption, UINT type) {
    auto* q = static_cast<Question*>(ctx);
    EXPECT_EQ(owner, nullptr);
    q->text = text;
    q->caption = caption;
    q->type = type;
    ++q->asked;
    return q->answer;
}

class ResetQuestion : public ::testing::Test {
protected:
    // The profile override comes before the other library calls, so that any use they make of the
    // profile goes to the temporary directory. g_pGrafView is left alone: each test that needs a
    // view sets it.
    void SetUp() override {
        kx::SetProfileNameOverride(dir_.File("Kurvex.INI").c_str());
        kx::SetMessageBoxAnswer(&Answer, &question_);
        KurvexCreate(100, 2, 2);
        KurvexConfig(-1, 0, 0);
        const float a[2] = {1, 2};
        const short d[2] = {1, 0};
        for (int i = 0; i < 5; ++i) KurvexCycle(a, d);
        view_.m_hWnd = window_.Handle();
    }
    // g_pGrafView may point at view_ and the answer's context at question_. Both die with the
    // fixture, so neither pointer may stay behind.
    void TearDown() override {
        g_pGrafView = nullptr;
        kx::SetMessageBoxAnswer(nullptr, nullptr);
        kx::SetProfileNameOverride(nullptr);
    }
    uint32_t Samples() { return g_TrendMemory.GetTrendData()->SampleCount; }

    // Members are destroyed in reverse order: the view goes before the window whose handle it
    // holds, and the directory goes last.
    kxtest::TempDir dir_;
    CWinApp app_;
    Question question_;
    kxtest::CountingWindow window_{false};
    CTrendGrafView view_;  // stands for a graph view: its handle names the counting window
};

TEST_F(ResetQuestion, NotAskedWithoutAGraphView) {
    EXPECT_EQ(KurvexReset(), 0);
    EXPECT_EQ(question_.asked, 0);
    EXPECT_EQ(Samples(), 5u);
}

TEST_F(ResetQuestion, NoKeepsTheRecording) {
    g_pGrafView = &view_;
    question_.answer = IDNO;
    EXPECT_EQ(KurvexReset(), 0);
    // KurvexReset also returns 0 when nothing was asked; the count tells a refusal from that case.
    EXPECT_EQ(question_.asked, 1);
    EXPECT_EQ(question_.text, "Do you want to delete all recorded data?");
    EXPECT_EQ(question_.caption, "Information");
    EXPECT_EQ(question_.type, static_cast<UINT>(MB_YESNO | MB_ICONEXCLAMATION));
    EXPECT_EQ(Samples(), 5u);
    EXPECT_EQ(KurvexGetChannelsAnalog(), 2);
}

TEST_F(ResetQuestion, YesResetsEverySetting) {
    g_pGrafView = &view_;
    // Level differs from the default name, so reading Analog 1 afterwards proves that the reset
    // reached the channel's settings.
    KurvexConfigAnalog(0, 1, "Level", 0x123456, 0, 10);
    question_.answer = IDYES;
    EXPECT_EQ(KurvexReset(), 1);
    EXPECT_EQ(question_.asked, 1);
    EXPECT_EQ(Samples(), 0u);
    EXPECT_STREQ(KurvexGetAnalogName(0), "Analog 1");
    EXPECT_EQ(KurvexGetChannelsAnalog(), 2);  // the host's arrays keep their lengths
    EXPECT_EQ(KurvexHardReset(), 1);           // with a graph view the hard reset answers 1
}

TEST_F(ResetQuestion, YesAfterAnImportGivesTheHostsRecordingBack) {
    // A trend of 1 analog and 1 digital channel at 1000 ms in a ring of 10.
    const std::string path = dir_.File("one.csv");
    kxtest::WriteFileBytes(path,
                           "%QV72 Logger%\r\n\r\n%BeginConfig%\r\nConfig;1000;10;1;1;0;1;-1;0\r\n"
                           "Status;3;720.000;0;200;1700000000\r\nAnalog.1;Temp;Temperature;1;255;0.000;100.000\r\n"
                           "Digital.1;Pump;Pump on;1;16711680\r\n%EndConfig%\r\n\r\n%BeginData%\r\n"
                           ";\"Temp\";\"Pump\"\r\n00:00:00;1,5;1\r\n00:00:01;2,5;0\r\n00:00:02;3,5;1\r\n%EndData%\r\n");
    ASSERT_EQ(KurvexImport(path.c_str()), 0);
    // The import has replaced the period and the channel counts, so the host's values found after
    // the reset cannot be leftovers.
    ASSERT_EQ(KurvexGetCycle(), 1000);
    ASSERT_EQ(KurvexGetChannelsAnalog(), 1);
    g_pGrafView = &view_;
    question_.answer = IDYES;
    EXPECT_EQ(KurvexReset(), 1);
    EXPECT_EQ(KurvexGetCycle(), 100);
    EXPECT_EQ(KurvexGetCycleTime(), 7200);
    EXPECT_EQ(KurvexGetChannelsAnalog(), 2);
    EXPECT_EQ(KurvexGetChannelsDigital(), 2);
    EXPECT_EQ(g_TrendMemory.GetTrendData()->DataSource, 0);
    // Host period 100 ms against the cycle of 100 ms: every call samples both host channels.
    const float a[2] = {4, 5};
    const short d[2] = {0, 1};
    for (int i = 0; i < 3; ++i) KurvexCycle(a, d);
    EXPECT_EQ(Samples(), 3u);
    // The first index is the channel, the second the sample: this is the third sample of the
    // second channel, which the imported trend did not have.
    EXPECT_EQ(g_TrendMemory.m_pAnalogData[1][2], 5.0f);
    EXPECT_EQ(g_TrendMemory.m_pDigitalData[1][2], 1);
}

TEST_F(ResetQuestion, AViewWhoseWindowIsGoneCountsAsNone) {
    // The handle outlives its window: it is not null but names nothing. A check of the view
    // pointer or of a null handle alone would still ask the question.
    HWND gone;
    {
        kxtest::CountingWindow temporary(false);
        gone = temporary.Handle();
    }
    view_.m_hWnd = gone;
    g_pGrafView = &view_;
    EXPECT_EQ(KurvexReset(), 0);
    EXPECT_EQ(question_.asked, 0);
    EXPECT_EQ(KurvexHardReset(), 0);
}

}  // namespace
