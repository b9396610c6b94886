// Binary records of a trend file unpacked into a block's arrays, against the
// records' rule taken one field and one bit at a time.
#include <gtest/gtest.h>
#include <string.h>

#include <random>
#include <string>
#include <vector>

#include "trendfile/binary_records.h"

namespace {

uint32_t Field32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }

// Arrays with a guard of marked bytes on either side, so that a write beside
// a slot shows.
struct Arrays {
    static constexpr uint8_t kMark = 0xCD;
    static constexpr size_t kGuard = 32;
    uint32_t nA, nD, count;
    std::vector<std::vector<uint8_t>> analog, digital;
    std::vector<uint8_t> times;
    RecordTargets to;

    Arrays(uint32_t a, uint32_t d, uint32_t n) : nA(a), nD(d), count(n), to() {
        to.analogCount = nA;
        to.digitalCount = nD;
        for (uint32_t i = 0; i < nA; ++i) analog.emplace_back(4 * n + 2 * kGuard, kMark);
        for (uint32_t j = 0; j < nD; ++j) digital.emplace_back(n + 2 * kGuard, kMark);
        times.assign(4 * n + 2 * kGuard, kMark);
        for (uint32_t i = 0; i < nA; ++i) to.analog[i] = reinterpret_cast<float*>(analog[i].data() + kGuard);
        for (uint32_t j = 0; j < nD; ++j) to.digital[j] = digital[j].data() + kGuard;
        to.times = reinterpret_cast<uint32_t*>(times.data() + kGuard);
    }
};

// The records' rule: time less the base, each analog value's four bytes as
// they stand, and channel c from bit c of byte 0 (c < 4) or bit (c + 4) % 8
// of byte (c + 4) / 8; a channel beyond the record's bytes keeps its bytes.
Arrays Expected(const std::vector<uint8_t>& records, uint32_t nA, uint32_t nD, uint32_t n, uint32_t base) {
    Arrays e(nA, nD, n);
    const uint32_t size = 4 + 4 * nA + (nD + 7) / 8;
    for (uint32_t k = 0; k < n; ++k) {
        const uint8_t* rec = &records[k * size];
        const uint32_t t = Field32(rec) - base;
        memcpy(e.times.data() + Arrays::kGuard + 4 * k, &t, 4);
        for (uint32_t i = 0; i < nA; ++i) memcpy(e.analog[i].data() + Arrays::kGuard + 4 * k, rec + 4 + 4 * i, 4);
        for (uint32_t c = 0; c < nD; ++c) {
            const uint32_t byte = c < 4 ? 0 : (c + 4) / 8, bit = c < 4 ? c : (c + 4) % 8;
            if (byte < (nD + 7) / 8) e.digital[c][Arrays::kGuard + k] = (rec[4 + 4 * nA + byte] >> bit) & 1;
        }
    }
    return e;
}

// The first byte where the two differ, or -1.
long FirstDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    for (size_t k = 0; k < a.size() && k < b.size(); ++k)
        if (a[k] != b[k]) return static_cast<long>(k);
    return a.size() == b.size() ? -1 : static_cast<long>(a.size() < b.size() ? a.size() : b.size());
}

// Values that a float copy through the FPU or a conversion would change.
const uint32_t kAwkward[] = {0x7F800001u, 0xFFC00001u, 0x7FBFFFFFu, 0x4F800000u, 0x80000000u,
                             0x00000001u, 0xFF800000u, 0x7F7FFFFFu, 0xFFFFFFFFu, 0u};

TEST(BinaryRecords, EveryGeometryAndCountAsTheRecordsSay) {
    std::mt19937 random(4711);
    const uint32_t counts[] = {0, 1, 3, 4, 5, 15, 16, 17, 31, 33, 64, 100, 1191};
    int cases = 0;
    for (uint32_t nA = 0; nA <= ZELVO_MAX_ANALOG; ++nA)
        for (uint32_t nD = 0; nD <= ZELVO_MAX_DIGITAL; ++nD) {
            if (nA == 0 && nD == 0) continue;
            for (const uint32_t n : counts) {
                const uint32_t size = BinaryRecordSize(nA, nD);
                std::vector<uint8_t> records(static_cast<size_t>(size) * n);
                for (auto& b : records) b = static_cast<uint8_t>(random());
                for (uint32_t k = 0; k < n && nA > 0; k += 3) {  // special values among the analog ones
                    const uint32_t v = kAwkward[random() % (sizeof kAwkward / sizeof *kAwkward)];
                    memcpy(&records[k * size + 4 + 4 * (random() % nA)], &v, 4);
                }
                const uint32_t base = random() % 3 == 0 ? 0 : static_cast<uint32_t>(random());
                Arrays got(nA, nD, n);
                UnpackBinaryRecords(records.data(), n, base, got.to);
                const Arrays want = Expected(records, nA, nD, n, base);
                SCOPED_TRACE("analog " + std::to_string(nA) + ", digital " + std::to_string(nD) + ", records " +
                             std::to_string(n));
                ASSERT_EQ(FirstDifference(got.times, want.times), -1) << "times";
                for (uint32_t i = 0; i < nA; ++i)
                    ASSERT_EQ(FirstDifference(got.analog[i], want.analog[i]), -1) << "analog " << i;
                for (uint32_t j = 0; j < nD; ++j)
                    ASSERT_EQ(FirstDifference(got.digital[j], want.digital[j]), -1) << "digital " << j;
                ++cases;
            }
        }
    EXPECT_GT(cases, 3000);
}

TEST(BinaryRecords, CarriedChannels) {
    const struct {
        uint32_t digital, carried;
    } cases[] = {{0, 0}, {1, 1}, {4, 4}, {5, 4}, {8, 4}, {9, 9}, {12, 12}, {13, 12}, {16, 12}, {17, 17}, {20, 20},
                 {21, 20}, {22, 20}};
    for (const auto& c : cases) EXPECT_EQ(CarriedDigitalChannels(c.digital), c.carried) << c.digital;
}

}  // namespace
