// Channel configuration and display records in and out of blocks.
#include <gtest/gtest.h>
#include <float.h>
#include <math.h>
#include <string.h>

#include <string>

#include "kx_test.h"
#include "zelvo.h"

namespace {

// Exercises the exports that move channel configuration and display settings between caller-owned
// records and a block addressed by its handle, plus defaults, change flag, title and language. The
// fixture creates one block and also keeps a direct pointer to it, so a test can plant or inspect
// fields behind the exports' back. Tests of the setter mostly read the current configuration,
// alter a field and write it back, because a configuration equal to the block's is ignored. Tests
// outside the fixture create and destroy blocks of their own.
class ChannelConfig : public ::testing::Test {
protected:
    void SetUp() override {
        // Four analog and three digital channels: the scale tests depend on 3 being the highest
        // analog index.
        handle_ = ZelvoCreate(nullptr, 0, 100, 10, 1, 4, 3);
        // Tests go on using this pointer after further exports have run, so it has to stay valid
        // until TearDown destroys the block.
        block_ = ZelvoLock(handle_);
    }
    void TearDown() override { ZelvoDestroy(handle_); }
    // Size has to be filled in before the call, as the getter refuses a record of another size.
    // EXPECT is used since gtest's ASSERT macros work only in functions returning void.
    TrendChannelConfig Current() {
        TrendChannelConfig cfg;
        memset(&cfg, 0, sizeof cfg);
        cfg.Size = sizeof cfg;
        EXPECT_EQ(ZelvoGetChannelConfig(handle_, &cfg, nullptr), 0);
        return cfg;
    }
    uint32_t handle_ = 0;
    TrendBlock* block_ = nullptr;
};

TEST_F(ChannelConfig, GetCopiesScalesFlagsAndAllRecords) {
    block_->ScaleLeft = 2;
    block_->AbsTime = 1;
    // Record 21 lies beyond the three digital channels in use, so finding it in the copy shows
    // that the unused records travel too.
    strcpy(block_->Digital[21].Name, "last");
    TrendChannelConfig cfg = Current();
    EXPECT_EQ(cfg.Size, 2012u);
    EXPECT_EQ(cfg.ScaleLeft, 2);
    EXPECT_EQ(cfg.ScaleRight, 0);
    EXPECT_EQ(cfg.AbsTime, 1);
    EXPECT_EQ(cfg.bChangeTime, 1);
    EXPECT_EQ(memcmp(cfg.Analog, block_->Analog, sizeof cfg.Analog), 0);
    EXPECT_EQ(memcmp(cfg.Digital, block_->Digital, sizeof cfg.Digital), 0);
    EXPECT_STREQ(cfg.Digital[21].Name, "last");
}

TEST_F(ChannelConfig, GetChecksSizeAndFillsDisplayRecord) {
    TrendChannelConfig cfg;
    // The fill makes an untouched 16-bit field read 0x5A5A, which is how the refused call below is
    // shown to leave the record alone.
    memset(&cfg, 0x5A, sizeof cfg);
    cfg.Size = 2011;
    EXPECT_EQ(ZelvoGetChannelConfig(handle_, &cfg, nullptr), -1);
    EXPECT_EQ(cfg.ScaleLeft, 0x5A5A);  // nothing written
    cfg.Size = 2012;
    EXPECT_EQ(ZelvoGetChannelConfig(0xBAD, &cfg, nullptr), -1);

    strcpy(block_->Text1, "one");
    block_->VisiblePercent = 40;
    block_->DataSource = 3;
    TrendDisplaySettings disp;
    memset(&disp, 0x5A, sizeof disp);
    // Unlike the configuration's Size, this one is neither checked nor filled in by the getter: a
    // 7 is accepted and still there afterwards.
    disp.Size = 7;
    EXPECT_EQ(ZelvoGetChannelConfig(handle_, &cfg, &disp), 0);
    EXPECT_EQ(disp.Size, 7u);
    EXPECT_STREQ(disp.Text1, "one");
    EXPECT_STREQ(disp.Text2, "");
    EXPECT_EQ(disp.ViewOption, 0);
    for (auto f : disp.ViewFlags) EXPECT_EQ(f, 1);
    EXPECT_EQ(disp.ViewerCx, 450u);
    EXPECT_EQ(disp.ViewerCy, 350u);
    EXPECT_EQ(disp.VisiblePercent, 40);
    EXPECT_EQ(disp.DataSource, 3);
}

TEST_F(ChannelConfig, IdenticalConfigurationAppliesNothing) {
    // The configuration alone decides whether a call applies anything. While it equals the block,
    // the 10 percent in the display record is dropped and 100 stays; once a colour differs, both
    // records are taken over.
    TrendChannelConfig cfg = Current();
    TrendDisplaySettings disp;
    memset(&disp, 0, sizeof disp);
    disp.VisiblePercent = 10;
    EXPECT_EQ(ZelvoSetChannelConfig(handle_, &cfg, &disp), 0);
    EXPECT_EQ(block_->VisiblePercent, 100);

    cfg.Digital[2].Color = 0x00123456;  // one changed byte makes the whole call count
    EXPECT_EQ(ZelvoSetChannelConfig(handle_, &cfg, &disp), 0);
    EXPECT_EQ(block_->VisiblePercent, 10);
    EXPECT_EQ(block_->Digital[2].Color, 0x00123456u);
    EXPECT_EQ(block_->ConfigChanged, 1);  // only the settings dialog sets it; never touched here
}

struct ScaleCase {
    int16_t left, right, wantLeft, wantRight;
};

TEST_F(ChannelConfig, ScalesAreClampedToChannels) {
    // With four analog channels the left scale is held to -1..3 and the right one to 0..3. So -5
    // becomes -1 on the left but 0 on the right, and 9 becomes 3.
    const ScaleCase cases[] = {{-5, -5, -1, 0}, {7, 2, 3, 2}, {0, 9, 0, 3}, {3, 3, 3, 3}};
    for (const auto& c : cases) {
        // Read anew for each case because the previous one has changed the block; the flipped
        // colour bit then differs from what the block holds now.
        TrendChannelConfig cfg = Current();
        cfg.ScaleLeft = c.left;
        cfg.ScaleRight = c.right;
        cfg.Analog[0].Color ^= 1;  // make it differ from the block
        EXPECT_EQ(ZelvoSetChannelConfig(handle_, &cfg, nullptr), 0);
        EXPECT_EQ(block_->ScaleLeft, c.wantLeft) << c.left;
        EXPECT_EQ(block_->ScaleRight, c.wantRight) << c.right;
    }
}

// Without analog channels, a clamp to count - 1 would give -1. Both scales are expected at 0
// instead, the left one included.
TEST(ChannelConfigDigitalOnly, ScalesWithoutAnalogChannels) {
    const uint32_t h = ZelvoCreate(nullptr, 0, 100, 10, 1, 0, 3);
    TrendChannelConfig cfg;
    cfg.Size = 2012;
    ZelvoGetChannelConfig(h, &cfg, nullptr);
    cfg.ScaleLeft = 5;
    cfg.ScaleRight = 5;
    EXPECT_EQ(ZelvoSetChannelConfig(h, &cfg, nullptr), 0);
    EXPECT_EQ(ZelvoLock(h)->ScaleLeft, 0);
    EXPECT_EQ(ZelvoLock(h)->ScaleRight, 0);
    ZelvoDestroy(h);
}

struct RangeCase {
    float min, max;
};

TEST_F(ChannelConfig, EveryAnalogRangeComesOutWithMaxAboveMin) {
    // Adding 0.01 is not enough for all of these: near 1.0e9 neighbouring floats are 64 apart, so
    // the sum rounds back to the same value. For two infinities nothing larger exists, so Min has
    // to come down.
    const RangeCase cases[] = {
        {5.0f, 5.0f}, {10.0f, 2.0f}, {0.0f, 0.005f}, {1.0e9f, 1.0e9f}, {3.0e38f, 1.0f},
        {NAN, 5.0f}, {1.0f, NAN}, {-INFINITY, 0.0f}, {INFINITY, INFINITY}, {FLT_MAX, FLT_MAX},
    };
    TrendChannelConfig cfg = Current();
    for (int i = 0; i < 10; ++i) {
        cfg.Analog[i].Min = cases[i].min;
        cfg.Analog[i].Max = cases[i].max;
    }
    cfg.Analog[10].Min = 0.0f;
    cfg.Analog[10].Max = 1.0f;  // a sound range stays as it is
    EXPECT_EQ(ZelvoSetChannelConfig(handle_, &cfg, nullptr), 0);
    // Covers record 11 as well, which keeps the range it was created with.
    for (int i = 0; i < 12; ++i) {
        const AnalogChannelRec& a = block_->Analog[i];
        EXPECT_FALSE(isnan(a.Min)) << i;
        EXPECT_FALSE(isnan(a.Max)) << i;
        EXPECT_GT(a.Max, a.Min) << i;
    }
    // Max becomes Min + 0.01 where the gap is too small or negative: {5, 5} gives 5.01, {10, 2}
    // gives 10.01, and {0, 0.005} is widened to 0.01.
    EXPECT_EQ(block_->Analog[0].Max, 5.0f + 0.01f);
    EXPECT_EQ(block_->Analog[1].Max, 10.0f + 0.01f);  // beyond AnalogCount too
    EXPECT_EQ(block_->Analog[2].Max, 0.01f);
    EXPECT_EQ(block_->Analog[10].Max, 1.0f);
}

TEST_F(ChannelConfig, TextsComeOutTerminatedWithinTheirFields) {
    TrendChannelConfig cfg = Current();
    // These fills leave no terminating zero in the source fields, so the setter has to supply it:
    // 16 characters of a Name and 32 of a Text survive.
    memset(cfg.Analog[0].Name, 'A', sizeof cfg.Analog[0].Name);
    memset(cfg.Analog[0].Text, 'B', sizeof cfg.Analog[0].Text);
    memset(cfg.Digital[5].Name, 'C', sizeof cfg.Digital[5].Name);
    memset(cfg.Digital[5].Text, 'D', sizeof cfg.Digital[5].Text);
    TrendDisplaySettings disp;
    // This overwrites Size too, and the call still succeeds. ViewOption becomes two 'E' bytes,
    // 0x4545, and is stored without being limited.
    memset(&disp, 'E', sizeof disp);
    disp.VisiblePercent = 50;
    EXPECT_EQ(ZelvoSetChannelConfig(handle_, &cfg, &disp), 0);
    EXPECT_EQ(std::string(block_->Analog[0].Name), std::string(16, 'A'));
    EXPECT_EQ(std::string(block_->Analog[0].Text), std::string(32, 'B'));
    EXPECT_EQ(std::string(block_->Digital[5].Name), std::string(16, 'C'));
    EXPECT_EQ(std::string(block_->Digital[5].Text), std::string(32, 'D'));
    EXPECT_EQ(std::string(block_->Text1), std::string(260, 'E'));
    EXPECT_EQ(std::string(block_->Text2), std::string(260, 'E'));
    EXPECT_EQ(block_->ViewOption, 0x4545);
}

TEST_F(ChannelConfig, SetChecksHandleAndSize) {
    TrendChannelConfig cfg = Current();
    cfg.Analog[0].Color = 77;
    EXPECT_EQ(ZelvoSetChannelConfig(0xBAD, &cfg, nullptr), -1);
    EXPECT_EQ(ZelvoSetChannelConfig(handle_, nullptr, nullptr), -1);
    // A wrong Size is treated differently here than in the getter: the call reports 0, yet the new
    // colour does not reach the block.
    cfg.Size = 100;
    EXPECT_EQ(ZelvoSetChannelConfig(handle_, &cfg, nullptr), 0);
    EXPECT_EQ(block_->Analog[0].Color, 0u);
}

TEST_F(ChannelConfig, SetRepaintsViewerWindow) {
    kxtest::CountingWindow viewer(true);
    // Handles paints left over from creating the window, so that they count in before and not as
    // the repaint under test.
    kxtest::PumpMessages();
    block_->ViewerWnd = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(viewer.Handle()));
    const int before = viewer.Count(WM_PAINT);
    TrendChannelConfig cfg = Current();
    // Some change is needed, since an identical configuration would apply nothing.
    cfg.Analog[1].Visible = 0;
    ZelvoSetChannelConfig(handle_, &cfg, nullptr);
    kxtest::PumpMessages();
    EXPECT_GT(viewer.Count(WM_PAINT), before);
}

TEST(ChannelDefaults, GetDefaultLeavesTableAsItWas) {
    const uint32_t keep = ZelvoCreate(nullptr, 0, 100, 10, 1, 1, 1);
    TrendChannelConfig cfg;
    TrendDisplaySettings disp;
    // Size is overwritten as well: ZelvoGetDefault fills it in itself, whereas
    // ZelvoGetChannelConfig expects it from the caller.
    memset(&cfg, 0x33, sizeof cfg);
    memset(&disp, 0x33, sizeof disp);
    EXPECT_EQ(ZelvoGetDefault(&cfg, &disp), 0);
    EXPECT_EQ(cfg.Size, 2012u);
    EXPECT_EQ(disp.Size, 554u);
    EXPECT_EQ(cfg.ScaleLeft, -1);
    EXPECT_EQ(cfg.ScaleRight, 0);
    EXPECT_EQ(cfg.AbsTime, 0);
    EXPECT_EQ(cfg.bChangeTime, 1);
    EXPECT_STREQ(cfg.Analog[11].Name, "Analog 12");
    EXPECT_STREQ(cfg.Analog[11].Text, "Analog 12");
    EXPECT_EQ(cfg.Analog[3].Max, 100.0f);
    EXPECT_STREQ(cfg.Digital[21].Name, "Digital 22");
    EXPECT_EQ(cfg.Digital[0].Visible, 1);
    EXPECT_STREQ(disp.Text1, "");
    EXPECT_EQ(disp.ViewerCx, 450u);
    EXPECT_EQ(disp.VisiblePercent, 100);
    EXPECT_EQ(disp.DataSource, 0);
    // The temporary block is gone: the table still holds just the one block.
    std::vector<uint32_t> more;
    kxtest::MessageBoxSeam boxes;
    // Fills the table until no handle is given out. 60 more blocks fit beside keep, 61 in all; one
    // left behind by ZelvoGetDefault, or by an earlier test, would lower the count.
    for (;;) {
        const uint32_t h = ZelvoAlloc(0, 4000);
        if (!h) break;
        more.push_back(h);
    }
    EXPECT_EQ(more.size(), 60u);
    // The table is shared by the whole process, so later tests could create no block if these
    // stayed.
    for (uint32_t h : more) ZelvoDestroy(h);
    ZelvoDestroy(keep);
}

// A new block starts out flagged. Passing 0 only reads the flag; passing 1 returns the old value
// and then clears it, which is why the third call still gives 1 and the fourth 0.
TEST(ChannelFlags, ConfigChangedFlagAndClear) {
    const uint32_t h = ZelvoCreate(nullptr, 0, 100, 10, 1, 1, 1);
    EXPECT_EQ(ZelvoIsChannelConfigChanged(h, 0), 1);
    EXPECT_EQ(ZelvoIsChannelConfigChanged(h, 0), 1);
    EXPECT_EQ(ZelvoIsChannelConfigChanged(h, 1), 1);
    EXPECT_EQ(ZelvoIsChannelConfigChanged(h, 0), 0);
    EXPECT_EQ(ZelvoIsChannelConfigChanged(0xBAD, 0), -1);
    ZelvoDestroy(h);
}

// 260 characters fit and 261 are refused with the old title kept. An empty title is valid, a null
// one is not.
TEST(ChannelTitle, TitleLengthLimit) {
    const uint32_t h = ZelvoCreate(nullptr, 0, 100, 10, 1, 1, 1);
    const std::string ok(260, 'x'), tooLong(261, 'y');
    EXPECT_EQ(ZelvoSetTitle(h, ok.c_str()), 0);
    EXPECT_EQ(std::string(ZelvoLock(h)->Title), ok);
    EXPECT_EQ(ZelvoSetTitle(h, tooLong.c_str()), -1);
    EXPECT_EQ(std::string(ZelvoLock(h)->Title), ok);
    EXPECT_EQ(ZelvoSetTitle(h, nullptr), -1);
    EXPECT_EQ(ZelvoSetTitle(0xBAD, "t"), -1);
    EXPECT_EQ(ZelvoSetTitle(h, ""), 0);
    EXPECT_STREQ(ZelvoLock(h)->Title, "");
    ZelvoDestroy(h);
}

TEST(ChannelLanguage, LanguageAndItsMessage) {
    const uint32_t h = ZelvoCreate(nullptr, 0, 100, 10, 1, 1, 1);
    TrendBlock* b = ZelvoLock(h);
    EXPECT_EQ(ZelvoSetLanguage(h, 3), -1);
    EXPECT_EQ(ZelvoSetLanguage(0xBAD, 1), -1);
    EXPECT_EQ(ZelvoSetLanguage(h, 2), 0);
    EXPECT_EQ(b->Language, 2);
    kxtest::CountingWindow viewer(false);
    b->ViewerWnd = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(viewer.Handle()));
    EXPECT_EQ(ZelvoSetLanguage(h, 1), 0);
    // Counted without pumping messages first, so the notice has to reach the window before
    // ZelvoSetLanguage returns.
    EXPECT_EQ(viewer.Count(WM_TREND_LANGUAGE), 1);
    EXPECT_EQ(viewer.LastWParam(WM_TREND_LANGUAGE), static_cast<WPARAM>(h));
    kxtest::CountingWindow bystander(true);
    // 0xFFFF is HWND_BROADCAST: a message sent there would go to the top-level windows of the
    // system, bystander among them.
    b->ViewerWnd = 0xFFFF;  // never a broadcast
    EXPECT_EQ(ZelvoSetLanguage(h, 0), 0);
    // Gives a posted broadcast the chance to arrive before the count is expected to be zero.
    kxtest::PumpMessages();
    EXPECT_EQ(bystander.Count(WM_TREND_LANGUAGE), 0);
    ZelvoDestroy(h);
}

}  // namespace
