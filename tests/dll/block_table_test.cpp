// Trend blocks: creation, layout, defaults, the table of 61, destroy and copy.
#include <gtest/gtest.h>
#include <string.h>

#include <vector>

#include "kx_test.h"
#include "zelvo.h"

namespace {

// Reads a field by byte offset, so the tests check the binary layout independently of the struct
// declaration. The memcpy is needed because some fields are not aligned, such as the float at
// offset 286.
template <typename T>
T At(const TrendBlock* b, size_t offset) {
    T v;
    memcpy(&v, reinterpret_cast<const char*>(b) + offset, sizeof v);
    return v;
}

// The block stores its array addresses as 32-bit numbers, so pointers are cut to that width before
// comparing.
uint32_t Addr(const void* p) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p)); }

// Uses different numbers for tag, cycle, capacity and channel counts, so that two swapped fields
// would show up.
TEST(BlockTable, CreateLaysOutHeaderAtFixedOffsets) {
    const HMODULE owner = GetModuleHandleA(nullptr);
    const uint32_t h = ZelvoCreate(owner, 77, 250, 40, 1, 3, 5);
    ASSERT_NE(h, 0u);
    const TrendBlock* b = ZelvoLock(h);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(memcmp(b, "5X7Y", 4), 0);
    // The same four characters read as a little-endian number: '5' is 0x35 and lands in the lowest
    // byte, 'Y' is 0x59 and lands in the highest.
    EXPECT_EQ(At<uint32_t>(b, 0), 0x59375835u);
    // Each sample takes three analog floats, one 4-byte time and five digital bytes, 21 bytes in
    // all. Forty samples make 840, so the block has 4152 bytes.
    EXPECT_EQ(At<uint32_t>(b, 4), 3312u + 40u * (4u * 4u + 5u));
    EXPECT_EQ(At<uint32_t>(b, 8), h);
    EXPECT_EQ(At<char>(b, 12), '\0');
    EXPECT_EQ(At<uint32_t>(b, 268), Addr(owner));
    EXPECT_EQ(At<uint16_t>(b, 284), 77);
    // The time span is cycle times capacity in seconds: 250 ms times 40 is 10 s.
    EXPECT_FLOAT_EQ(At<float>(b, 286), 10.0f);
    EXPECT_EQ(At<uint32_t>(b, 316), 250u);
    EXPECT_EQ(At<uint16_t>(b, 320), 40);
    EXPECT_EQ(At<uint16_t>(b, 322), 1);
    EXPECT_EQ(At<uint16_t>(b, 324), 3);
    EXPECT_EQ(At<uint16_t>(b, 326), 5);
    EXPECT_EQ(At<uint32_t>(b, 328), 0x00FFFFFFu);
    EXPECT_EQ(At<uint32_t>(b, 332), 0x00C0C0C0u);
    EXPECT_EQ(At<uint32_t>(b, 336), 0u);
    EXPECT_EQ(At<int16_t>(b, 340), 8);
    EXPECT_EQ(At<int16_t>(b, 342), 8);
    EXPECT_EQ(At<int16_t>(b, 344), 3);
    EXPECT_EQ(At<int16_t>(b, 346), 8);
    EXPECT_EQ(At<uint16_t>(b, 348), 0);
    EXPECT_EQ(At<uint16_t>(b, 350), 1);
    EXPECT_STREQ(reinterpret_cast<const char*>(b) + 352, "Trend");
    EXPECT_EQ(At<uint16_t>(b, 614), 0);
    EXPECT_EQ(At<int16_t>(b, 1140), -1);
    EXPECT_EQ(At<int16_t>(b, 1142), 0);
    EXPECT_EQ(At<uint16_t>(b, 1144), 1);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(At<uint16_t>(b, 1146 + 2 * i), 1);
    EXPECT_EQ(At<uint32_t>(b, 1160), 450u);
    EXPECT_EQ(At<uint32_t>(b, 1164), 350u);
    EXPECT_EQ(At<uint16_t>(b, 1168), 100);
    EXPECT_EQ(At<uint16_t>(b, 1170), 0);

    // Data arrays directly after the header: 3 analog, 5 digital, then times.
    const uint32_t base = Addr(b);
    // One analog array is 40 floats, or 160 bytes, so the three start at 3312, 3472 and 3632.
    // Entries for channels the block does not have must be 0.
    for (uint32_t i = 0; i < 12; ++i)
        EXPECT_EQ(At<uint32_t>(b, 3172 + 4 * i), i < 3 ? base + 3312 + i * 160 : 0u) << i;
    // The digital arrays follow at 3792 and take 40 bytes each, one byte per sample.
    for (uint32_t j = 0; j < 22; ++j)
        EXPECT_EQ(At<uint32_t>(b, 3220 + 4 * j), j < 5 ? base + 3312 + 480 + j * 40 : 0u) << j;
    // The times start at 3992 and their 160 bytes end at 4152, exactly the block's total size.
    EXPECT_EQ(At<uint32_t>(b, 3308), base + 3312 + 480 + 200);
    ZelvoDestroy(h);
}

// The block has one analog channel and no digital one, yet all 12 and 22 records must carry
// defaults. The records lie back to back: 1172 + 12 * 64 is 1940, where the digital ones begin,
// and 1940 + 22 * 56 is 3172, where the address tables begin.
TEST(BlockTable, DefaultChannelRecordsForAllChannels) {
    const uint32_t h = ZelvoCreate(nullptr, 0, 100, 10, 1, 1, 0);
    const TrendBlock* b = ZelvoLock(h);
    for (int i = 0; i < 12; ++i) {
        const size_t rec = 1172 + 64 * i;
        const std::string name = "Analog " + std::to_string(i + 1);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(b) + rec), name);
        // Each record holds the name twice, the second copy 17 bytes after the first.
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(b) + rec + 17), name);
        EXPECT_EQ(At<uint16_t>(b, rec + 50), 1);
        EXPECT_EQ(At<uint32_t>(b, rec + 52), 0u);
        EXPECT_EQ(At<float>(b, rec + 56), 0.0f);
        EXPECT_EQ(At<float>(b, rec + 60), 100.0f);
    }
    for (int j = 0; j < 22; ++j) {
        const size_t rec = 1940 + 56 * j;
        const std::string name = "Digital " + std::to_string(j + 1);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(b) + rec), name);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(b) + rec + 17), name);
        EXPECT_EQ(At<uint16_t>(b, rec + 50), 1);
    }
    // Ten samples of one float and one time take 80 bytes after the 3312 of the header.
    EXPECT_EQ(b->TotalSize, 3392u);
    ZelvoDestroy(h);
}

// One set of arguments for ZelvoCreate, in the order in which it takes them.
struct BadCreate {
    uint32_t cycle, capacity, nA, nD;
};

// Each row breaks a single limit while its other values are acceptable, so a failure points at one
// check. The values 9, 65536, 13 and 23 lie just outside the accepted ranges; the huge ones would
// expose a size calculation that wraps around.
TEST(BlockTable, CreateRejectsBadArguments) {
    const BadCreate cases[] = {
        {0, 100, 1, 1},      {100, 9, 1, 1},      {100, 65536, 1, 1}, {100, 160000, 1, 1},
        {100, 160001, 1, 1}, {100, 100, 0, 0},    {100, 100, 13, 0},  {100, 100, 0, 23},
        {100, 0xFFFFFFFFu, 1, 1}, {100, 100, 0xFFFFFFFFu, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ZelvoCreate(nullptr, 0, c.cycle, c.capacity, 1, c.nA, c.nD), 0u)
            << c.cycle << " " << c.capacity << " " << c.nA << " " << c.nD;
    }
    // The counterpart to the rows above: the shortest cycle together with the largest capacity and
    // both largest channel counts must be accepted.
    const uint32_t h = ZelvoCreate(nullptr, 0, 1, 65535, 0, 12, 22);
    ASSERT_NE(h, 0u);
    EXPECT_EQ(ZelvoLock(h)->Capacity, 65535);
    ZelvoDestroy(h);
}

// A size of 3311 is one byte short of the header, and 3312 is a header without any samples.
// ZelvoAlloc sets the size and the handle but no capacity or owner, unlike ZelvoCreate.
TEST(BlockTable, AllocRejectsSizeBelowHeader) {
    EXPECT_EQ(ZelvoAlloc(0, 0), 0u);
    EXPECT_EQ(ZelvoAlloc(0, 3311), 0u);
    const uint32_t h = ZelvoAlloc(0, 3312);
    ASSERT_NE(h, 0u);
    const TrendBlock* b = ZelvoLock(h);
    EXPECT_EQ(b->TotalSize, 3312u);
    EXPECT_EQ(b->Heap, h);
    EXPECT_EQ(b->Capacity, 0);
    EXPECT_EQ(b->OwnerModule, 0u);
    ZelvoDestroy(h);
}

TEST(BlockTable, FullTableShowsMessageAndRefills) {
    // Catches the message boxes, so the test can count them and compare their text without anyone
    // having to answer.
    kxtest::MessageBoxSeam boxes;
    std::vector<uint32_t> handles;
    for (int i = 0; i < 61; ++i) {
        const uint32_t h = ZelvoCreate(nullptr, 0, 100, 10, 1, 1, 1);
        ASSERT_NE(h, 0u) << i;
        handles.push_back(h);
    }
    EXPECT_TRUE(boxes.Calls().empty());
    EXPECT_EQ(ZelvoCreate(nullptr, 0, 100, 10, 1, 1, 1), 0u);
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].text, "Kein Speicher mehr frei.");
    EXPECT_EQ(boxes.Calls()[0].caption, "ZelvoAlloc");
    EXPECT_EQ(boxes.Calls()[0].type, static_cast<UINT>(MB_ICONINFORMATION | MB_OK));
    EXPECT_EQ(boxes.Calls()[0].owner, nullptr);
    // Copying a block and reading the defaults also fail on a full table, and each shows the
    // message once more, which brings the count from 1 to 3.
    EXPECT_EQ(ZelvoCopy(handles[0]), 0u);
    TrendChannelConfig cfg;
    EXPECT_EQ(ZelvoGetDefault(&cfg, nullptr), -1);
    EXPECT_EQ(boxes.Calls().size(), 3u);

    // Freeing one entry in the middle must be enough for a new block. The new handle takes the old
    // one's place in the list, so the loop at the end releases it too.
    ZelvoDestroy(handles[30]);
    const uint32_t again = ZelvoCreate(nullptr, 0, 100, 10, 1, 1, 1);
    EXPECT_NE(again, 0u);
    EXPECT_NE(ZelvoLock(again), nullptr);
    handles[30] = again;
    for (uint32_t h : handles) ZelvoDestroy(h);
}

// Goes through a real message box instead of the seam. The answerer has to exist before the
// failing call, because that call does not return until the box is closed.
TEST(BlockTable, FullTableRealMessageBoxIsAnsweredOnThisThread) {
    std::vector<uint32_t> handles;
    for (int i = 0; i < 61; ++i) handles.push_back(ZelvoAlloc(0, 4000));
    kxtest::ModalBoxAnswerer answerer(IDOK);
    EXPECT_EQ(ZelvoAlloc(0, 4000), 0u);
    ASSERT_EQ(answerer.Seen().size(), 1u);
    EXPECT_EQ(answerer.Seen()[0].caption, "ZelvoAlloc");
    EXPECT_NE(answerer.Seen()[0].text.find("Kein Speicher mehr frei."), std::string::npos);
    for (uint32_t h : handles) ZelvoDestroy(h);
}

// Removes the middle of three entries, then checks that the neighbours can still be found by their
// handles.
TEST(BlockTable, DestroyKeepsTableDense) {
    const uint32_t a = ZelvoAlloc(0, 4000), b = ZelvoAlloc(0, 4000), c = ZelvoAlloc(0, 4000);
    TrendBlock* pc = ZelvoLock(c);
    EXPECT_EQ(ZelvoDestroy(b), 0);
    EXPECT_EQ(ZelvoLock(b), nullptr);
    EXPECT_EQ(ZelvoLock(c), pc);  // the moved entry still finds its block
    EXPECT_NE(ZelvoLock(a), nullptr);
    // Destroying 0, an unknown handle or one already released returns 0, just as a successful call
    // does, so callers cannot tell these cases apart.
    EXPECT_EQ(ZelvoDestroy(0), 0);
    EXPECT_EQ(ZelvoDestroy(0x12345678u), 0);
    EXPECT_EQ(ZelvoDestroy(b), 0);
    EXPECT_EQ(ZelvoDestroy(c), 0);
    EXPECT_EQ(ZelvoLock(c), nullptr);
    EXPECT_NE(ZelvoLock(a), nullptr);
    ZelvoDestroy(a);
    EXPECT_EQ(ZelvoLock(a), nullptr);
    ZelvoUnlock(a);
}

// A block made right after one of its size was released starts as zero-filled
// as any new block, whatever the released one held; the released handle is
// unknown until a block takes it again.
TEST(BlockTable, BlockAfterAReleasedOneOfItsSizeIsZeroFilled) {
    // Two analog floats, a time and two digital bytes make 14 bytes per sample, so 500 samples
    // give 10312 bytes. This matches the ZelvoCreate call below, so all rounds ask for the same
    // size.
    const uint32_t size = 3312 + 500 * (4 * 3 + 2);
    for (int round = 0; round < 3; ++round) {
        const uint32_t old = ZelvoAlloc(0, size);
        ASSERT_NE(old, 0u);
        TrendBlock* b = ZelvoLock(old);
        // Fills everything after the signature, total size and handle, so that any byte carried
        // over into the next block would be noticed.
        memset(reinterpret_cast<char*>(b) + 12, 0xA5, size - 12);
        ZelvoDestroy(old);
        EXPECT_EQ(ZelvoLock(old), nullptr);

        // The middle round goes through ZelvoCreate, which writes defaults into the header, so
        // there only the sample area can be compared with zeros. The other rounds compare
        // everything after the first 12 bytes.
        const uint32_t fresh = round == 1 ? ZelvoCreate(nullptr, 0, 100, 500, 1, 2, 2) : ZelvoAlloc(0, size);
        ASSERT_NE(fresh, 0u);
        const TrendBlock* n = ZelvoLock(fresh);
        EXPECT_EQ(n->TotalSize, size);
        EXPECT_EQ(n->Heap, fresh);
        if (round != 1) {
            const std::vector<char> zeros(size - 12, 0);
            EXPECT_EQ(memcmp(reinterpret_cast<const char*>(n) + 12, zeros.data(), zeros.size()), 0);
        } else {
            EXPECT_EQ(n->SampleCount, 0u);
            EXPECT_EQ(n->AnalogData[0], Addr(n) + 3312);
            const char* data = reinterpret_cast<const char*>(n) + 3312;
            EXPECT_EQ(std::vector<char>(data, data + size - 3312), std::vector<char>(size - 3312, 0));
        }
        ZelvoDestroy(fresh);
    }
}

// The failure value depends on the call: ZelvoLock gives null, ZelvoCopy gives 0, and the others
// here give -1.
TEST(BlockTable, UnknownHandles) {
    EXPECT_EQ(ZelvoLock(0), nullptr);
    EXPECT_EQ(ZelvoLock(0xDEADBEEFu), nullptr);
    EXPECT_EQ(ZelvoSetDefault(0xDEADBEEFu), -1);
    EXPECT_EQ(ZelvoCopy(0xDEADBEEFu), 0u);
    EXPECT_EQ(ZelvoCycle(0xDEADBEEFu, nullptr, nullptr, 0), -1);
    EXPECT_EQ(ZelvoReset(0xDEADBEEFu), -1);
}

// Copies a block holding two samples, then records into the copy alone to show that the two share
// no memory.
TEST(BlockTable, CopyIsIndependentAndRebased) {
    const uint32_t src = ZelvoCreate(GetModuleHandleA(nullptr), 5, 100, 10, 1, 2, 2);
    const float values[2] = {1.5f, -2.5f};
    const uint8_t bits[2] = {1, 0};
    ZelvoCycle(src, values, bits, 1);
    ZelvoCycle(src, values, bits, 1);
    strcpy(ZelvoLock(src)->Name, "source");
    const uint32_t cp = ZelvoCopy(src);
    ASSERT_NE(cp, 0u);
    const TrendBlock* s = ZelvoLock(src);
    TrendBlock* c = ZelvoLock(cp);
    EXPECT_EQ(c->Heap, cp);
    EXPECT_EQ(c->TotalSize, s->TotalSize);
    EXPECT_STREQ(c->Name, "source");
    EXPECT_EQ(c->SampleCount, 2u);
    EXPECT_EQ(c->OwnerModule, s->OwnerModule);
    // The copy lies at another address, so the stored addresses differ; only their distance from
    // the start of their own block must agree.
    EXPECT_EQ(c->AnalogData[0] - Addr(c), s->AnalogData[0] - Addr(s));
    EXPECT_EQ(c->DigitalData[1] - Addr(c), s->DigitalData[1] - Addr(s));
    EXPECT_EQ(c->TimeData - Addr(c), s->TimeData - Addr(s));
    for (int i = 2; i < 12; ++i) EXPECT_EQ(c->AnalogData[i], 0u);
    for (int j = 2; j < 22; ++j) EXPECT_EQ(c->DigitalData[j], 0u);
    // Everything but Heap and the addresses is byte for byte the same.
    EXPECT_EQ(memcmp(reinterpret_cast<const char*>(c) + 12, reinterpret_cast<const char*>(s) + 12, 3172 - 12), 0);
    EXPECT_EQ(memcmp(reinterpret_cast<const char*>(c) + 3312, reinterpret_cast<const char*>(s) + 3312,
                     s->TotalSize - 3312),
              0);
    const float other[2] = {9.0f, 9.0f};
    ZelvoCycle(cp, other, bits, 1);
    // Two samples were copied, so the new one lands at index 2. The source's slot at the same
    // index must still hold the 0 it started with.
    EXPECT_EQ(reinterpret_cast<const float*>(c->AnalogData[0])[2], 9.0f);
    EXPECT_EQ(s->SampleCount, 2u);
    EXPECT_EQ(reinterpret_cast<const float*>(s->AnalogData[0])[2], 0.0f);
    ZelvoDestroy(cp);
    ZelvoDestroy(src);
}

// ZelvoAlloc leaves the address fields at 0, so the test can set them by hand: one pointing into
// the block, which the copy must move along, and one outside it, which must be kept as it is.
TEST(BlockTable, CopyLeavesZeroAndForeignAddressesAlone) {
    const uint32_t src = ZelvoAlloc(0, 4000);
    TrendBlock* s = ZelvoLock(src);
    s->AnalogData[0] = Addr(s) + 3312;
    s->AnalogData[1] = 0x00001000u;  // not inside the block
    const uint32_t cp = ZelvoCopy(src);
    const TrendBlock* c = ZelvoLock(cp);
    EXPECT_EQ(c->AnalogData[0], Addr(c) + 3312);
    EXPECT_EQ(c->AnalogData[1], 0x00001000u);
    EXPECT_EQ(c->AnalogData[2], 0u);
    EXPECT_EQ(c->TimeData, 0u);
    ZelvoDestroy(cp);
    ZelvoDestroy(src);
}

// The size of the copy must come from the memory really allocated, here 3312 + 10 * 14 = 3452
// bytes, and not from the TotalSize field, which anyone holding the block pointer can overwrite.
TEST(BlockTable, CopyTakesNoMoreThanTheBlocksOwnMemory) {
    const uint32_t src = ZelvoCreate(nullptr, 0, 100, 10, 1, 2, 2);
    const float values[2] = {1.5f, -2.5f};
    const uint8_t bits[2] = {1, 0};
    ZelvoCycle(src, values, bits, 1);
    TrendBlock* s = ZelvoLock(src);
    const uint32_t size = s->TotalSize;
    s->TotalSize = size + 64u * 1024u * 1024u;  // as a host could write through the block pointer
    const uint32_t cp = ZelvoCopy(src);
    ASSERT_NE(cp, 0u);
    const TrendBlock* c = ZelvoLock(cp);
    EXPECT_EQ(c->TotalSize, size);
    EXPECT_EQ(c->SampleCount, 1u);
    EXPECT_EQ(reinterpret_cast<const float*>(c->AnalogData[1])[0], -2.5f);
    ZelvoDestroy(cp);
    ZelvoDestroy(src);
}

// Changes some fields that ZelvoSetDefault restores and others that it must leave alone. The
// pointer from ZelvoLock is used again afterwards, so the defaults have to be written into the
// same block in place.
TEST(BlockTable, SetDefaultKeepsSamplesCountersAndClock) {
    const uint32_t h = ZelvoCreate(nullptr, 3, 1000, 10, 1, 1, 1);
    const float v = 42.0f;
    const uint8_t d = 1;
    ZelvoCycle(h, &v, &d, 1);
    TrendBlock* b = ZelvoLock(h);
    strcpy(b->Title, "changed");
    strcpy(b->Name, "name");
    b->ScaleLeft = 0;
    b->Analog[0].Max = 5.0f;
    // Cleared by hand so that the check below can tell whether ZelvoSetDefault sets the flag; it
    // must not.
    b->ConfigChanged = 0;
    const uint32_t start = b->StartTime;
    EXPECT_EQ(ZelvoSetDefault(h), 0);
    EXPECT_STREQ(b->Title, "Trend");
    EXPECT_EQ(b->ScaleLeft, -1);
    EXPECT_EQ(b->Analog[0].Max, 100.0f);
    EXPECT_STREQ(b->Name, "name");
    EXPECT_EQ(b->ConfigChanged, 0);
    EXPECT_EQ(b->Tag, 3);
    EXPECT_EQ(b->SampleCount, 1u);
    // One sample at a cycle of 1000 ms has moved the clock on by one second, and restoring the
    // defaults must not turn it back.
    EXPECT_EQ(b->ElapsedSec, 1u);
    EXPECT_EQ(b->StartTime, start);
    EXPECT_EQ(reinterpret_cast<const float*>(b->AnalogData[0])[0], 42.0f);
    ZelvoDestroy(h);
}

}  // namespace
