// Sampling into the ring, the block clock, gaps, reset and the viewer messages.
#include <gtest/gtest.h>
#include <string.h>

#include <utility>
#include <vector>

#include "kurvex_testing.h"
#include "kx_test.h"
#include "trend_fixtures.h"
#include "zelvo.h"

namespace {

using kxtest::AnalogArray;
using kxtest::DigitalArray;

// Copies the raw bytes, so a gap mark is compared bit for bit and a failed check prints the
// pattern instead of a rounded float.
uint32_t Bits(float f) {
    uint32_t u;
    memcpy(&u, &f, 4);
    return u;
}

// Each test makes one block through Make, feeds it through Feed and reads the header and arrays
// directly through the locked pointer. The handle stays in the fixture so that TearDown can
// destroy the block even when an assertion ends a test early.
class Sampling : public ::testing::Test {
protected:
    // The test clock is process-wide, so a time set by one test is cleared before the next one
    // runs. A zero handle means Make was not called.
    void TearDown() override {
        KxTestSetClock(0, 0, 0);
        if (handle_) ZelvoDestroy(handle_);
    }
    // Call it once per test: a second call would overwrite handle_ and the first block would not
    // be destroyed. The default channel counts match the two-element arrays in Feed.
    TrendBlock* Make(uint32_t cycleMs, uint32_t capacity, uint16_t ringMode, uint32_t nA = 2, uint32_t nD = 2) {
        handle_ = ZelvoCreate(nullptr, 0, cycleMs, capacity, ringMode, nA, nD);
        return ZelvoLock(handle_);
    }
    // Channel 1 gets the negated value, so a mix-up of the analog channels shows. The result is
    // passed through: 0 for a sample that was taken, 1 for a full block in stop mode, -1 for a
    // block without capacity.
    int Feed(float a, uint8_t d) {
        const float analog[2] = {a, -a};
        const uint8_t digital[2] = {d, 0};
        return ZelvoCycle(handle_, analog, digital, 1);
    }
    uint32_t handle_ = 0;
};

TEST_F(Sampling, StopModeFillsExactlyCapacityThenRefuses) {
    TrendBlock* b = Make(100, 10, 0);
    for (int i = 1; i <= 10; ++i) EXPECT_EQ(Feed(static_cast<float>(i), 1), 0) << i;
    EXPECT_EQ(b->SampleCount, 10u);
    // The tenth sample fills slot 9 and the index wraps to 0 at once. BufferFull stays 0 here,
    // because only the refused eleventh sample raises it.
    EXPECT_EQ(b->WriteIndex, 0u);
    EXPECT_EQ(b->BufferFull, 0);
    // Taken before the refused sample, which must move neither the block clock nor the count of
    // undrawn samples.
    const uint32_t sec = b->ElapsedSec, undrawn = b->UndrawnCount;
    EXPECT_EQ(Feed(99.0f, 1), 1);
    EXPECT_EQ(b->BufferFull, 1);
    EXPECT_EQ(b->ElapsedSec, sec);
    EXPECT_EQ(b->UndrawnCount, undrawn);
    // Slot 0 is where the write index points, so a refused 99 that was stored anyway would show
    // here.
    EXPECT_EQ(AnalogArray(b, 0)[0], 1.0f);
    EXPECT_EQ(Feed(99.0f, 1), 1);

    EXPECT_EQ(ZelvoReset(handle_), 0);
    EXPECT_EQ(b->BufferFull, 0);
    EXPECT_EQ(b->SampleCount, 0u);
    // Zero marks the start as not yet set, which lets the first sample after a reset take a new
    // one from the clock.
    EXPECT_EQ(b->StartTime, 0u);
    EXPECT_EQ(Feed(7.0f, 0), 0);
    EXPECT_EQ(AnalogArray(b, 0)[0], 7.0f);
    EXPECT_EQ(b->WriteIndex, 1u);
}

TEST_F(Sampling, OverwriteModeWrapsAndKeepsCount) {
    TrendBlock* b = Make(100, 10, 1);
    for (int i = 1; i <= 10; ++i) Feed(static_cast<float>(i), 0);
    // The eleventh sample lands in slot (11 - 1) % 10 = 0, while slot 1 still holds the second
    // one.
    EXPECT_EQ(Feed(11.0f, 1), 0);
    EXPECT_EQ(AnalogArray(b, 0)[0], 11.0f);
    EXPECT_EQ(AnalogArray(b, 1)[0], -11.0f);
    EXPECT_EQ(DigitalArray(b, 0)[0], 1);
    EXPECT_EQ(AnalogArray(b, 0)[1], 2.0f);
    EXPECT_EQ(b->SampleCount, 10u);
    EXPECT_EQ(b->OneShotCount, 10u);
    EXPECT_EQ(b->WriteIndex, 1u);
    EXPECT_EQ(b->BufferFull, 0);
    // Nothing draws in this test, so this count runs past the capacity while SampleCount stays at
    // 10.
    EXPECT_EQ(b->UndrawnCount, 11u);
}

TEST_F(Sampling, InvalidSamplesAreGapsAndNullArraysAreSafe) {
    TrendBlock* b = Make(100, 10, 1);
    // An invalid sample still uses up a slot and a cycle: the count goes to 1 and the clock to 100
    // ms, which keeps later samples at their right time.
    EXPECT_EQ(ZelvoCycle(handle_, nullptr, nullptr, 0), 0);
    EXPECT_EQ(Bits(AnalogArray(b, 0)[0]), 0x4F800000u);
    EXPECT_EQ(Bits(AnalogArray(b, 1)[0]), 0x4F800000u);
    EXPECT_EQ(DigitalArray(b, 0)[0], 255);
    EXPECT_EQ(DigitalArray(b, 1)[0], 255);
    EXPECT_EQ(b->SampleCount, 1u);
    EXPECT_EQ(b->ElapsedMs, 100u);

    // valid but without arrays: gaps instead of a crash
    const float analog[2] = {3.0f, 4.0f};
    // Analog and digital inputs are judged separately, so a missing array leaves gaps in its own
    // channels only.
    EXPECT_EQ(ZelvoCycle(handle_, analog, nullptr, 1), 0);
    EXPECT_EQ(AnalogArray(b, 0)[1], 3.0f);
    EXPECT_EQ(DigitalArray(b, 0)[1], 255);
    const uint8_t digital[2] = {1, 1};
    EXPECT_EQ(ZelvoCycle(handle_, nullptr, digital, 1), 0);
    EXPECT_EQ(Bits(AnalogArray(b, 1)[2]), 0x4F800000u);
    EXPECT_EQ(DigitalArray(b, 1)[2], 1);
    EXPECT_EQ(b->SampleCount, 3u);
}

// Any nonzero input becomes 1. Stored unchanged, an input of 255 would be the same byte as the
// digital gap mark.
TEST_F(Sampling, DigitalInputsAreStoredAsZeroOrOne) {
    TrendBlock* b = Make(100, 10, 1, 0, 4);
    const uint8_t digital[4] = {2, 255, 0, 1};
    EXPECT_EQ(ZelvoCycle(handle_, nullptr, digital, 1), 0);
    const uint8_t expected[4] = {1, 1, 0, 1};
    for (int j = 0; j < 4; ++j) EXPECT_EQ(DigitalArray(b, j)[0], expected[j]) << j;
}

TEST_F(Sampling, ClockAdvancesByCycle) {
    TrendBlock* b = Make(1500, 10, 1);
    for (int i = 0; i < 3; ++i) Feed(0, 0);
    // Three cycles of 1500 ms are 4500 ms, carried over into 4 s and 500 ms.
    EXPECT_EQ(b->ElapsedSec, 4u);
    EXPECT_EQ(b->ElapsedMs, 500u);
}

TEST_F(Sampling, StartTimeIsSetOnceFromTheClock) {
    KxTestSetClock(1, 1000000, 0);
    TrendBlock* b = Make(2500, 10, 1);
    b->ViewerWnd = 0x1234;  // a host's value is kept, whatever it is
    Feed(1, 1);
    // The start lies one cycle before the first sample, in whole seconds: 2500 ms counts as 2,
    // which gives 999998.
    EXPECT_EQ(b->StartTime, 1000000u - 2u);
    EXPECT_EQ(b->ViewerWnd, 0x1234u);
    KxTestSetClock(1, 2000000, 0);
    Feed(1, 1);
    EXPECT_EQ(b->StartTime, 1000000u - 2u);
    // The reset clears the start and the elapsed time, so the next sample uses the clock's new
    // value and the block again shows a single cycle of 2 s and 500 ms.
    ZelvoReset(handle_);
    Feed(1, 1);
    EXPECT_EQ(b->StartTime, 2000000u - 2u);
    EXPECT_EQ(b->ElapsedSec, 2u);
    EXPECT_EQ(b->ElapsedMs, 500u);
}

TEST_F(Sampling, FirstSampleTimeEqualsClockForWholeSecondCycles) {
    KxTestSetClock(1, 5000, 0);
    TrendBlock* b = Make(1000, 10, 1);
    Feed(0, 0);
    // The start becomes 4999 and the first cycle adds 1 s, so the sum is the clock's 5000.
    EXPECT_EQ(b->StartTime + b->ElapsedSec, 5000u);
}

TEST_F(Sampling, NewSampleMessageOnlyToVisibleWindow) {
    TrendBlock* b = Make(100, 10, 1);
    kxtest::CountingWindow shown(true), hidden(false);
    Feed(0, 0);  // no viewer: nothing to send to
    // ViewerWnd has 32 bits. Window handles carry no more than that in a 64-bit process either, so
    // the narrowed value still names the window.
    b->ViewerWnd = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(shown.Handle()));
    Feed(0, 0);
    Feed(0, 0);
    EXPECT_EQ(shown.Count(WM_TREND_DATACHANGED), 2);
    b->ViewerWnd = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(hidden.Handle()));
    // The window exists but is hidden, so a sample sends it nothing. A reset is different and does
    // reach a hidden window, as the next test shows.
    Feed(0, 0);
    EXPECT_EQ(hidden.Count(WM_TREND_DATACHANGED), 0);
}

TEST_F(Sampling, ResetMessageOnlyToExistingWindow) {
    TrendBlock* b = Make(100, 10, 1);
    kxtest::CountingWindow hidden(false);
    b->ViewerWnd = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(hidden.Handle()));
    EXPECT_EQ(ZelvoReset(handle_), 0);
    EXPECT_EQ(hidden.Count(WM_TREND_RESET), 1);

    // A broadcast handle or a stale one must not reach other windows.
    kxtest::CountingWindow bystander(true);
    b->ViewerWnd = 0xFFFF;  // HWND_BROADCAST
    EXPECT_EQ(ZelvoReset(handle_), 0);
    HWND gone;
    {
        // The inner scope ends the window's life while its handle value is kept for the next
        // reset.
        kxtest::CountingWindow temporary(false);
        gone = temporary.Handle();
    }
    b->ViewerWnd = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(gone));
    EXPECT_EQ(ZelvoReset(handle_), 0);
    // Messages that were only posted are delivered here; without this step a count of 0 would
    // prove little.
    kxtest::PumpMessages();
    EXPECT_EQ(bystander.Count(WM_TREND_RESET), 0);
}

TEST_F(Sampling, CorruptedHeaderNeverWritesOutsideTheBlock) {
    TrendBlock* b = Make(100, 10, 1);
    b->WriteIndex = 5000;  // as a host could write through the block pointer
    EXPECT_EQ(Feed(1.0f, 1), 0);
    EXPECT_LT(b->WriteIndex, 10u);
    b->Capacity = 60000;  // larger than the block was made for
    // The index lies below the claimed capacity, so it is out of range only when measured against
    // the block's real size.
    b->WriteIndex = 59000;
    EXPECT_EQ(Feed(2.0f, 1), 0);
    b->AnalogCount = 40;
    b->DigitalCount = 40;
    EXPECT_EQ(Feed(3.0f, 1), 0);
    // With no slots there is no place to wrap to, so the sample is refused with -1 instead of
    // being taken.
    b->Capacity = 0;
    EXPECT_EQ(Feed(4.0f, 1), -1);
}

TEST(SamplingTwoBlocks, EnlargedTotalSizeNeverWritesIntoAnotherBlock) {
    uint32_t first = ZelvoCreate(nullptr, 0, 100, 10, 1, 1, 1);
    uint32_t second = ZelvoCreate(nullptr, 0, 100, 10, 1, 1, 1);
    // The claimed size reaches upwards from the block, so the block being rewritten has to be the
    // lower one for the other to fall inside its range.
    if (ZelvoLock(second) < ZelvoLock(first)) std::swap(first, second);
    TrendBlock* a = ZelvoLock(first);
    const TrendBlock* victim = ZelvoLock(second);
    // A host points the lower block's first array at the higher one and claims the room.
    a->TotalSize = 0x7FFFFFFFu;
    a->AnalogData[0] = victim->AnalogData[0];
    a->DigitalData[0] = victim->DigitalData[0];
    const float value = 7.0f;
    const uint8_t bit = 1;
    // The sample still counts as taken, although its values go nowhere.
    EXPECT_EQ(ZelvoCycle(first, &value, &bit, 1), 0);
    EXPECT_EQ(AnalogArray(victim, 0)[0], 0.0f);
    EXPECT_EQ(DigitalArray(victim, 0)[0], 0);
    ZelvoDestroy(first);
    ZelvoDestroy(second);
}

// A host that rewrites the header after sampling has begun: each rewrite is
// noticed on the next sample, which writes nothing outside the block, and the
// restored header records again.
TEST(SamplingTwoBlocks, HeaderRewrittenWhileSamplingIsCheckedAgain) {
    struct Case {
        const char* what;
        // The lambdas below capture nothing, so they convert to this plain function pointer.
        void (*rewrite)(TrendBlock* a, const TrendBlock* victim);
        bool analogLands;  // channel 0's sample still reaches its own array
    };
    const Case cases[] = {
        {"analog array moved into the other block",
         [](TrendBlock* a, const TrendBlock* v) {
             a->TotalSize = 0x7FFFFFFFu;
             a->AnalogData[0] = v->AnalogData[0];
         },
         false},
        {"digital array moved into the other block",
         [](TrendBlock* a, const TrendBlock* v) {
             a->TotalSize = 0x7FFFFFFFu;
             // Only the digital array is moved, so the analog value of the same sample must still
             // arrive.
             a->DigitalData[0] = v->DigitalData[0];
         },
         true},
        {"capacity beyond the block",
         [](TrendBlock* a, const TrendBlock*) {
             a->TotalSize = 0x7FFFFFFFu;
             a->Capacity = 60000;
             a->WriteIndex = 59999;
         },
         false},
        {"size cut to the first slot",
         [](TrendBlock* a, const TrendBlock*) { a->TotalSize = ZELVO_HEADER_SIZE + 4; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        uint32_t first = ZelvoCreate(nullptr, 0, 100, 10, 1, 1, 1);
        uint32_t second = ZelvoCreate(nullptr, 0, 100, 10, 1, 1, 1);
        if (ZelvoLock(second) < ZelvoLock(first)) std::swap(first, second);
        TrendBlock* a = ZelvoLock(first);
        const TrendBlock* victim = ZelvoLock(second);
        const float one = 1.0f;
        const uint8_t bit = 1;
        // Five accepted samples come first, so the rewrite meets a header that has already passed
        // its checks. The next slot is 5.
        for (int k = 0; k < 5; ++k) ASSERT_EQ(ZelvoCycle(first, &one, &bit, 1), 0);
        // Holds WriteIndex 5 and the original array locations. Reading through this copy finds the
        // block's own array even after the rewrite has moved it.
        const TrendBlock saved = *a;
        std::vector<char> victimBytes(reinterpret_cast<const char*>(victim),
                                      reinterpret_cast<const char*>(victim) + victim->TotalSize);

        c.rewrite(a, victim);
        const float two = 2.0f;
        EXPECT_EQ(ZelvoCycle(first, &two, &bit, 1), 0);
        EXPECT_EQ(memcmp(victimBytes.data(), victim, victimBytes.size()), 0);
        EXPECT_EQ(AnalogArray(&saved, 0)[5], c.analogLands ? 2.0f : 0.0f);

        *a = saved;
        const float three = 3.0f;
        EXPECT_EQ(ZelvoCycle(first, &three, &bit, 1), 0);
        EXPECT_EQ(AnalogArray(a, 0)[5], 3.0f);
        EXPECT_EQ(memcmp(victimBytes.data(), victim, victimBytes.size()), 0);
        ZelvoDestroy(first);
        ZelvoDestroy(second);
    }
}

// The block has memory but no capacity or channels, so sampling answers -1, while a reset needs
// neither and succeeds.
TEST(SamplingAlloc, BlockWithoutGeometryIsRefused) {
    const uint32_t h = ZelvoAlloc(0, 4000);
    EXPECT_EQ(ZelvoCycle(h, nullptr, nullptr, 0), -1);
    EXPECT_EQ(ZelvoReset(h), 0);
    ZelvoDestroy(h);
}

}  // namespace
