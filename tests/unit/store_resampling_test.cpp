// The recording store: start, cycle list, records, cycle change with resampling, snapshots.
#include <gtest/gtest.h>
#include <string.h>

#include <vector>

#include "classlib/seams.h"
#include "classlib/winapp.h"
#include "kx_test.h"
#include "store/trend_memory.h"
#include "trendblock/block_table.h"

namespace {

// Runs a CTrendMemory through its life against a temporary profile and a fixed test clock. Start
// checks the cycle and builds a block from the member fields, ZelvoCycle appends samples to that
// block's ring, and ChangeCycle resamples the ring to another cycle. The tests read the stored
// samples back oldest first and compare them with values worked out by hand. Fields must be set
// before Start. A block pointer has to be fetched again after a cycle change.
class Store : public ::testing::Test {
protected:
    void SetUp() override {
        kx::SetProfileNameOverride(dir_.File("Kurvex.INI").c_str());
        kx::SetTestClock(true, 1000000, 0);
    }
    // Both overrides are global, so they are withdrawn here, before dir_ is destroyed along with
    // the fixture.
    void TearDown() override {
        kx::SetTestClock(false, 0, 0);
        kx::SetProfileNameOverride(nullptr);
    }
    // A started store with one analog and one digital channel and no wall-clock lock.
    void StartSmall(CTrendMemory& m, uint32_t cycle, int capacity, BOOL infinite = 1) {
        // The list has to contain the requested cycle, otherwise Start replaces it and the
        // resampling factors below no longer hold.
        m.m_strCycleList = "20;100;200;500;1000;2000;5000;10000;20000";
        m.m_nCycleMs = cycle;
        m.m_nCapacity = capacity;
        m.m_bInfinite = infinite;
        m.m_nAnalogCount = 1;
        m.m_nDigitalCount = 1;
        // A failed ASSERT leaves this helper but not the calling test, which would then go on
        // without a started store.
        ASSERT_TRUE(m.Start());
    }
    // Passes the addresses of two single values, so it fits stores with one analog and one digital
    // channel. The last argument, 1, marks the sample as valid.
    void Feed(CTrendMemory& m, float a, uint8_t d) { ZelvoCycle(m.m_hTrend, &a, &d, 1); }
    // Stored samples from the oldest to the newest.
    std::vector<float> Analog(CTrendMemory& m) {
        TrendBlock* b = m.GetTrendData();
        std::vector<float> out;
        const uint32_t n = b->SampleCount, c = b->Capacity;
        // WriteIndex is the slot the next sample goes to, so the oldest one lies n slots before
        // it. Adding c first keeps the unsigned difference from going below zero: with c = 100,
        // WriteIndex = 5 and n = 10 the loop reads slots 95 to 99, then 0 to 4.
        for (uint32_t k = 0; k < n; ++k) out.push_back(m.m_pAnalogData[0][(b->WriteIndex + c - n + k) % c]);
        return out;
    }
    std::vector<int> Digital(CTrendMemory& m) {
        TrendBlock* b = m.GetTrendData();
        std::vector<int> out;
        const uint32_t n = b->SampleCount, c = b->Capacity;
        for (uint32_t k = 0; k < n; ++k) out.push_back(m.m_pDigitalData[0][(b->WriteIndex + c - n + k) % c]);
        return out;
    }
    kxtest::TempDir dir_;
    CWinApp app_;
};

TEST_F(Store, DefaultsAfterReset) {
    CTrendMemory m;
    EXPECT_EQ(m.m_hTrend, 0u);
    EXPECT_EQ(m.GetTrendData(), nullptr);
    EXPECT_EQ(m.m_nCapacity, 7200);
    EXPECT_EQ(m.m_nCycleMs, 100u);
    EXPECT_EQ(m.m_nAnalogCount, 12);
    EXPECT_EQ(m.m_nDigitalCount, 22);
    EXPECT_STREQ(m.m_strAnalogName[11], "Analog 12");
    EXPECT_STREQ(m.m_strDigitalName[0], "Digital 1");
    for (int i = 0; i < 12; ++i) EXPECT_EQ(m.m_bAnalogVisible[i], i <= 2 ? 1 : 0);
    for (int j = 0; j < 22; ++j) EXPECT_EQ(m.m_bDigitalVisible[j], j == 0 ? 1 : 0);
    EXPECT_STREQ(m.m_strTitle, "-");
    EXPECT_STREQ(m.m_strText2, "Settings.Trend");
    EXPECT_EQ(m.m_nViewerCx, 0x80000000u);
}

struct CycleListCase {
    const char* list;
    uint32_t cycle, want;
};

TEST_F(Store, StartChecksTheCycleAgainstTheList) {
    // A listed cycle is kept and an unlisted one falls back to the first entry, so 300 becomes 20.
    // If the first entry is not a number the result is 100, even when a usable entry follows, as
    // in "abc;200".
    const CycleListCase cases[] = {
        {"20;100;200;500;1000;2000;5000;10000;20000", 500, 500},
        {"20;100;200;500;1000;2000;5000;10000;20000", 300, 20},
        {"", 250, 100},
        {"1000", 100, 1000},
        {"abc;200", 300, 100},
    };
    for (const auto& c : cases) {
        CTrendMemory m;
        m.m_strCycleList = c.list;
        m.m_nCycleMs = c.cycle;
        m.Start();
        EXPECT_EQ(m.m_nCycleMs, c.want) << c.list << " " << c.cycle;
        EXPECT_EQ(m.GetTrendData()->CycleMs, c.want);
    }
    // A changed cycle is kept in the profile.
    char text[32];
    // The stores above share one profile, so this reads what the last case left: 300 replaced by
    // 100. Reordering the cases changes the expected text.
    GetPrivateProfileStringA("", "Cycle", "", text, sizeof text, dir_.File("Kurvex.INI").c_str());
    EXPECT_STREQ(text, "100");
}

TEST_F(Store, StartBuildsTheRecords) {
    CTrendMemory m;
    m.m_strCycleList = "100";
    // Forty characters, longer than both record fields: Name keeps the first 16 and Text the first
    // 32.
    m.m_strAnalogName[0] = "0123456789abcdefghijklmnopqrstuvwxyzABCD";
    m.m_crDigital[3] = 0x00112233;
    m.m_nScaleLeft = 2;
    m.m_nViewFlags[1] = 7;
    m.m_nViewFlags[2] = 8;
    m.m_nViewFlags[3] = 9;
    m.m_strTitle = "Boiler";
    ASSERT_TRUE(m.Start());
    const TrendBlock* b = m.GetTrendData();
    EXPECT_STREQ(b->Analog[0].Name, "0123456789abcdef");
    EXPECT_STREQ(b->Analog[0].Text, "0123456789abcdefghijklmnopqrstuv");
    EXPECT_EQ(b->Analog[3].Visible, 0);
    EXPECT_EQ(b->Digital[3].Color, 0x00112233u);
    EXPECT_EQ(b->ScaleLeft, 2);
    // The block's order differs from the member's: flag 1 lands at index 2, flag 3 at index 4 and
    // flag 2 at index 6. The distinct values 7, 8 and 9 would expose a swap.
    const uint16_t flags[7] = {1, 0, 7, 0, 9, 0, 8};
    EXPECT_EQ(memcmp(b->ViewFlags, flags, sizeof flags), 0);
    EXPECT_STREQ(b->Title, "Boiler");
    EXPECT_STREQ(b->Text2, "Settings.Trend");
    EXPECT_EQ(b->Language, 0);
    EXPECT_EQ(b->SampleCount, 0u);
}

TEST_F(Store, StartTakesDisplaySettingsEvenWhenChannelsMatchTheDefaults) {
    // Channel fields that equal a new block's own defaults: all visible, black, 0..100.
    CTrendMemory m;
    m.m_strCycleList = "100";
    for (auto& v : m.m_bAnalogVisible) v = 1;
    for (auto& v : m.m_bDigitalVisible) v = 1;
    m.m_nScaleLeft = -1;
    m.m_nScaleRight = 0;
    m.m_bAbsTime = 0;
    // These two settings would be lost if Start compared just the channel fields to decide whether
    // anything needs copying.
    m.m_nDataSource = 3;
    m.m_nVisiblePercent = 20;
    ASSERT_TRUE(m.Start());
    EXPECT_EQ(m.GetTrendData()->DataSource, 3);
    EXPECT_EQ(m.GetTrendData()->VisiblePercent, 20);
}

TEST_F(Store, RepeatedStartsKeepOneTableEntry) {
    CTrendMemory m;
    m.m_strCycleList = "100";
    for (int i = 0; i < 100; ++i) {
        ASSERT_TRUE(m.Start());
        m.Reset();
    }
    // The count is global to the process, so an exact 0 also requires that stores of earlier tests
    // have given back their blocks.
    EXPECT_EQ(g_TrendBlockCount, 0);
    m.Start();
    EXPECT_EQ(g_TrendBlockCount, 1);
}

TEST_F(Store, BindArraysFollowsTheBlockLayout) {
    CTrendMemory m;
    m.m_strCycleList = "100";
    m.m_nCapacity = 50;
    m.m_nAnalogCount = 2;
    m.m_nDigitalCount = 3;
    m.Start();
    TrendBlock* b = m.GetTrendData();
    EXPECT_EQ(reinterpret_cast<uintptr_t>(m.m_pAnalogData[1]), b->AnalogData[1]);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(m.m_pDigitalData[2]), b->DigitalData[2]);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(m.m_pTimeData), b->TimeData);
    // A capacity field rewritten beyond what the block holds must not move the arrays out of it.
    b->Capacity = 60000;
    m.BindArrays();
    // The time array holds 50 entries of 4 bytes, and its end must stay within the block's
    // TotalSize although Capacity now says 60000.
    EXPECT_LE(reinterpret_cast<uintptr_t>(m.m_pTimeData) + 4 * 50,
              reinterpret_cast<uintptr_t>(b) + b->TotalSize);
}

TEST_F(Store, SaveProfileWritesConfCycleInfinite) {
    CTrendMemory m;
    m.m_strCycleList = "100";
    m.SaveProfile();  // no block: no "Conf"
    const std::string ini = dir_.File("Kurvex.INI");
    // The section without a name stands at the top of the file, without a header line.
    EXPECT_EQ(kxtest::ReadFileBytes(ini), "Cycle=100\r\nInfinite=1\r\n");
    m.Start();
    m.SaveProfile();
    char conf[5000];
    GetPrivateProfileStringA("", "Conf", "", conf, sizeof conf, ini.c_str());
    // Two letters stand for one byte, so the 2012 bytes give 4024 letters. The buffer must also
    // have room for the terminator, or the text would come back cut.
    ASSERT_EQ(strlen(conf), 4024u);
    for (size_t k = 0; k < 4024; ++k) ASSERT_TRUE(conf[k] >= 'A' && conf[k] <= 'P') << k;
    // The low half of a byte comes first, with A for 0: DC becomes M (12) then N (13), and 07
    // becomes H then A.
    EXPECT_EQ(std::string(conf, 8), "MNHAAAAA");  // Size 2012 = DC 07 00 00
}

TEST_F(Store, DownSamplingMeansAndMajorities) {
    CTrendMemory m;
    StartSmall(m, 100, 7200);
    // The pattern repeats every 10 samples, the same as the factor 1000 / 100. Any ten neighbours
    // average 4.5 and are on five times, so the result does not depend on where a group begins.
    for (int k = 0; k < 7200; ++k) Feed(m, static_cast<float>(k % 10), (k % 10) < 5 ? 1 : 0);
    m.ChangeCycle(1000);
    EXPECT_EQ(m.m_nCycleMs, 1000u);
    const std::vector<float> a = Analog(m);
    ASSERT_EQ(a.size(), 720u);
    for (float v : a) ASSERT_FLOAT_EQ(v, 4.5f);
    for (int d : Digital(m)) ASSERT_EQ(d, 1);  // on in 5 of 10: on
}

struct MajorityCase {
    uint32_t from, to;
    std::vector<uint8_t> bits;
    int want;
};

TEST_F(Store, DownSampledDigitalIsOnWhenOnInAtLeastHalf) {
    // Gaps (255) are left out of the count: in the last row one of the two valid samples is on,
    // which is half, so the result is 1. A group made up of gaps alone stays 255.
    const MajorityCase cases[] = {
        {100, 1000, {1, 1, 1, 1, 0, 0, 0, 0, 0, 0}, 0},
        {100, 1000, {1, 1, 1, 1, 1, 0, 0, 0, 0, 0}, 1},
        {20, 100, {1, 1, 1, 0, 0}, 1},
        {20, 100, {1, 1, 0, 0, 0}, 0},
        {20, 100, {255, 255, 255, 255, 255}, 255},
        {20, 100, {255, 1, 0, 255, 255}, 1},
    };
    for (const auto& c : cases) {
        CTrendMemory m;
        StartSmall(m, c.from, 100);
        for (uint8_t bit : c.bits) {
            const float a = 1.0f;
            ZelvoCycle(m.m_hTrend, &a, &bit, 1);
            // a stored gap comes from an invalid sample
            if (bit == 255) m.m_pDigitalData[0][(m.GetTrendData()->WriteIndex + 99) % 100] = 255;
        }
        m.ChangeCycle(c.to);
        ASSERT_EQ(Digital(m).size(), 1u);
        EXPECT_EQ(Digital(m)[0], c.want) << c.from << "->" << c.to;
    }
}

TEST_F(Store, GapsStayGapsAndNeverEnterAMean) {
    CTrendMemory m;
    StartSmall(m, 100, 100);
    for (int k = 0; k < 10; ++k) {
        if (k == 3) {
            // One gap among nine samples of 2.0: the mean stays exactly 2.0 only if the gap is
            // left out of both the sum and the divisor.
            ZelvoCycle(m.m_hTrend, nullptr, nullptr, 0);
        } else {
            Feed(m, 2.0f, 1);
        }
    }
    for (int k = 0; k < 10; ++k) ZelvoCycle(m.m_hTrend, nullptr, nullptr, 0);
    m.ChangeCycle(1000);
    const std::vector<float> a = Analog(m);
    ASSERT_EQ(a.size(), 2u);
    EXPECT_EQ(a[0], 2.0f);
    EXPECT_EQ(a[1], ZELVO_ANALOG_GAP);
    EXPECT_EQ(Digital(m)[1], 255);

    m.ChangeCycle(500);  // up: a gap stays a gap
    const std::vector<float> up = Analog(m);
    ASSERT_EQ(up.size(), 4u);
    EXPECT_EQ(up[0], 2.0f);
    // This new sample lies halfway between 2.0 and a gap. There is no value to interpolate toward,
    // so the old one is held.
    EXPECT_EQ(up[1], 2.0f);
    EXPECT_EQ(up[2], ZELVO_ANALOG_GAP);
    EXPECT_EQ(up[3], ZELVO_ANALOG_GAP);
    EXPECT_EQ(Digital(m)[2], 255);
}

TEST_F(Store, UpSamplingInterpolates) {
    CTrendMemory m;
    StartSmall(m, 1000, 100);
    Feed(m, 0.0f, 1);
    Feed(m, 10.0f, 0);
    Feed(m, 20.0f, 1);
    m.ChangeCycle(100);
    const std::vector<float> a = Analog(m);
    ASSERT_EQ(a.size(), 30u);
    // Ten new samples replace each old one and climb toward the next, so sample k has the value k.
    // The newest old sample has no successor and is repeated for the last ten.
    for (int k = 0; k < 20; ++k) EXPECT_FLOAT_EQ(a[k], static_cast<float>(k)) << k;
    for (int k = 20; k < 30; ++k) EXPECT_FLOAT_EQ(a[k], 20.0f) << k;
    const std::vector<int> d = Digital(m);
    // Digital values are held rather than interpolated: the first old sample covers 0 to 9 and the
    // second starts at 10.
    EXPECT_EQ(d[9], 1);
    EXPECT_EQ(d[10], 0);
    EXPECT_EQ(d[29], 1);
}

TEST_F(Store, UpSamplingAFullRingInBothModes) {
    for (BOOL infinite : {0, 1}) {
        CTrendMemory m;
        StartSmall(m, 1000, 7200, infinite);
        for (int k = 0; k < 7200; ++k) Feed(m, static_cast<float>(k), 0);
        // The factor of 10 would make 72000 samples for 7200 slots, so just 720 old samples
        // survive. The infinite ring keeps the newest, from 6480 on; the other keeps the oldest,
        // ending at 719.9.
        m.ChangeCycle(100);
        const std::vector<float> a = Analog(m);
        ASSERT_EQ(a.size(), 7200u);
        if (infinite) {
            EXPECT_FLOAT_EQ(a.front(), 6480.0f);
            EXPECT_FLOAT_EQ(a.back(), 7199.0f);
        } else {
            EXPECT_FLOAT_EQ(a.front(), 0.0f);
            EXPECT_FLOAT_EQ(a.back(), 719.9f);
            // A full ring that does not wrap answers a further cycle with 1.
            EXPECT_EQ(ZelvoCycle(m.m_hTrend, nullptr, nullptr, 0), 1);
        }
    }
}

TEST_F(Store, HugeUpFactorMakesOnlyWhatTheRingKeeps) {
    CTrendMemory m;
    m.m_strCycleList = "2000000000";
    m.m_nCycleMs = 2000000000u;
    m.m_nCapacity = 10;
    m.m_nAnalogCount = 1;
    m.m_nDigitalCount = 1;
    ASSERT_TRUE(m.Start());
    Feed(m, 0.0f, 1);
    Feed(m, 2.0e9f, 0);
    // Building the whole result would take four billion steps. The ten samples that fit all fall
    // within the stretch after the newest old sample, hence the constant value.
    m.ChangeCycle(1);  // two billion new samples per old one
    const std::vector<float> a = Analog(m);
    ASSERT_EQ(a.size(), 10u);
    for (float v : a) EXPECT_FLOAT_EQ(v, 2.0e9f);  // the newest old sample, repeated
    EXPECT_EQ(Digital(m).back(), 0);
    // Ten samples fill slots 0 to 9, so the write position has wrapped to the start.
    EXPECT_EQ(m.GetTrendData()->WriteIndex, 0u);
}

TEST_F(Store, CycleBetweenOnceAndTwiceKeepsTheHistory) {
    CTrendMemory m;
    StartSmall(m, 200, 100);
    for (int k = 0; k < 10; ++k) Feed(m, static_cast<float>(k), 0);
    // The ratio is 1.5, too small to merge samples in pairs, so the ten samples stay ten and 9.0
    // remains the last.
    m.ChangeCycle(300);
    EXPECT_EQ(Analog(m).size(), 10u);
    EXPECT_FLOAT_EQ(Analog(m).back(), 9.0f);
}

TEST_F(Store, NewestSampleKeepsItsTime) {
    struct Change {
        uint32_t from, to;
    };
    for (const Change c : {Change{200, 500}, Change{500, 200}, Change{100, 1000}, Change{1000, 100}}) {
        CTrendMemory m;
        // At 1000 to 100 the 300 samples become 3000, more than the ring holds, so the time must
        // also stay right when the oldest are dropped.
        StartSmall(m, c.from, 1000);
        for (int k = 0; k < 300; ++k) Feed(m, 1.0f, 0);
        const TrendBlock* old = m.GetTrendData();
        // Absolute time of the newest sample in milliseconds, widened first because seconds times
        // 1000 outgrow 32 bits. It is taken before the change, which can replace the block that
        // old points to.
        const int64_t before = (static_cast<int64_t>(old->StartTime) + old->ElapsedSec) * 1000 + old->ElapsedMs;
        m.ChangeCycle(c.to);
        const TrendBlock* b = m.GetTrendData();
        const int64_t after = (static_cast<int64_t>(b->StartTime) + b->ElapsedSec) * 1000 + b->ElapsedMs;
        EXPECT_LE(std::abs(after - before), 1000) << c.from << "->" << c.to;
    }
}

TEST_F(Store, SameOrZeroCycleChangesNothing) {
    CTrendMemory m;
    StartSmall(m, 100, 100);
    Feed(m, 5.0f, 1);
    const uint32_t handle = m.m_hTrend;
    m.ChangeCycle(100);
    m.ChangeCycle(0);
    // An unchanged handle shows that the block was not rebuilt, which equal contents alone would
    // not prove.
    EXPECT_EQ(m.m_hTrend, handle);
    EXPECT_EQ(m.GetTrendData()->SampleCount, 1u);
    CTrendMemory empty;
    // Without a started block the request is dropped and the default cycle of 100 stays.
    empty.ChangeCycle(500);
    EXPECT_EQ(empty.m_nCycleMs, 100u);
}

TEST_F(Store, ChangeKeepsSettingsAndRecords) {
    CTrendMemory m;
    StartSmall(m, 100, 100);
    TrendBlock* b = m.GetTrendData();
    // These edits go into the block and not into the member fields, so they survive only if
    // ChangeCycle carries over the old block's records.
    b->ScaleLeft = 0;
    strcpy(b->Analog[0].Name, "Flow");
    b->VisiblePercent = 33;
    m.ChangeCycle(200);
    b = m.GetTrendData();
    EXPECT_EQ(b->CycleMs, 200u);
    // 100 slots of 200 ms span 20 seconds, so the span has to be worked out anew for the new
    // cycle.
    EXPECT_FLOAT_EQ(b->TimeSpan, 20.0f);
    EXPECT_EQ(b->ScaleLeft, 0);
    EXPECT_STREQ(b->Analog[0].Name, "Flow");
    EXPECT_EQ(b->VisiblePercent, 33);
    EXPECT_EQ(b->Capacity, 100);
    EXPECT_EQ(g_TrendBlockCount, 1);
}

TEST_F(Store, SnapshotIsIndependentOfLaterSamples) {
    CTrendMemory live;
    StartSmall(live, 100, 100);
    // Set after Start, so the block's record still has the earlier name; the snapshot can get
    // "Level" only from the member field.
    live.m_strAnalogName[0] = "Level";
    for (int k = 0; k < 5; ++k) Feed(live, static_cast<float>(k), 0);
    CTrendMemory snap;
    ASSERT_TRUE(snap.CopyFrom(live));
    for (int k = 0; k < 5; ++k) Feed(live, 100.0f, 1);
    EXPECT_EQ(snap.GetTrendData()->SampleCount, 5u);
    EXPECT_EQ(Analog(snap).back(), 4.0f);
    EXPECT_EQ(live.GetTrendData()->SampleCount, 10u);
    EXPECT_STREQ(snap.m_strAnalogName[0], "Level");
    EXPECT_EQ(snap.m_nCycleMs, 100u);
    EXPECT_TRUE(snap.m_strCycleList.IsEmpty());
    // The snapshot's array pointers must lead into its own block. Pointers taken over from the
    // live store would show its later samples.
    EXPECT_EQ(reinterpret_cast<uintptr_t>(snap.m_pAnalogData[0]), snap.GetTrendData()->AnalogData[0]);

    // Copying again releases the block the snapshot held.
    const int16_t count = g_TrendBlockCount;
    ASSERT_TRUE(snap.CopyFrom(live));
    EXPECT_EQ(g_TrendBlockCount, count);
    CTrendMemory none;
    // Copying from a store without a block fails and also drops what the snapshot held, so its
    // earlier data is gone after a FALSE.
    EXPECT_FALSE(snap.CopyFrom(none));
    EXPECT_EQ(snap.GetTrendData(), nullptr);
}

}  // namespace
