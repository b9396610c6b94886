// The checksum behind a trend file's binary rows.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "trendfile/trend_checksum.h"

namespace {

TEST(TrendChecksum, KnownValues) {
    // All byte values once, from 0 to 255. Those from 128 up are negative where char is signed, so
    // they show whether bytes are taken as unsigned.
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    const struct {
        std::string bytes;
        uint32_t checksum;
    } cases[] = {
        {"", 0xFFFFFFFFu},
        {"abc", 0xA6FFBCB0u},
        {std::string(1, '\0'), 0xD202EF8Du},
        {"123456789", 0x098494F3u},
        {all, 0xB70B92D8u},
    };
    for (const auto& c : cases) EXPECT_EQ(TrendChecksum(c.bytes.data(), c.bytes.size()), c.checksum) << c.bytes;
}

// The result of one call is the carried value of the next, so a checksum can be built up while
// data arrives in pieces. The cuts at 0 and at the full size make one piece empty, which must
// leave the carried value as it is.
TEST(TrendChecksum, CarriesOnOverPieces) {
    const std::string text = "%EndData% and every record before it";
    for (size_t cut = 0; cut <= text.size(); ++cut) {
        const uint32_t first = TrendChecksumUpdate(kTrendChecksumStart, text.data(), cut);
        EXPECT_EQ(TrendChecksumUpdate(first, text.data() + cut, text.size() - cut), TrendChecksum(text.data(), text.size()))
            << cut;
    }
}

// Several bytes per step give the byte-by-byte values: every length up to a
// few steps, at every start within a step, from any carried value.
TEST(TrendChecksum, WordStepsMatchByteSteps) {
    // The fixed seed gives the same bytes and carried values on each run, so a failure can be
    // repeated.
    std::mt19937 random(12);
    std::vector<uint8_t> bytes(70000);
    for (uint8_t& b : bytes) b = static_cast<uint8_t>(random());
    for (size_t start = 0; start < 8; ++start) {
        for (size_t size = 0; size <= 40; ++size) {
            // A random carried value tests the steps from states other than the start constant.
            const uint32_t carried = random();
            EXPECT_EQ(TrendChecksumUpdate(carried, bytes.data() + start, size),
                      TrendChecksumBytewise(carried, bytes.data() + start, size))
                << start << " " << size;
        }
    }
    for (const uint8_t fill : {0x00, 0xFF}) {
        const std::vector<uint8_t> same(1000, fill);
        EXPECT_EQ(TrendChecksum(same.data(), same.size()),
                  TrendChecksumBytewise(kTrendChecksumStart, same.data(), same.size()));
    }
    // An odd start and a length of 69997 bytes leave a long run with uneven ends.
    EXPECT_EQ(TrendChecksum(bytes.data() + 3, bytes.size() - 3),
              TrendChecksumBytewise(kTrendChecksumStart, bytes.data() + 3, bytes.size() - 3));
    // Pieces of every length around where large pieces take another way.
    for (size_t size = 1000; size <= 1200; ++size) {
        // The start moves through 0 to 6 with the size, so these lengths are also met at shifted
        // addresses.
        const uint32_t carried = random();
        EXPECT_EQ(TrendChecksumUpdate(carried, bytes.data() + size % 7, size),
                  TrendChecksumBytewise(carried, bytes.data() + size % 7, size))
            << size;
    }
    // This run is longer than the random buffer, with no set bit in the data.
    const std::vector<uint8_t> zeros(300000, 0);
    EXPECT_EQ(TrendChecksum(zeros.data(), zeros.size()),
              TrendChecksumBytewise(kTrendChecksumStart, zeros.data(), zeros.size()));
}

}  // namespace
