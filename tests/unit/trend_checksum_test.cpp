// The checksum behind a trend file's binary rows.
#include <gtest/gtest.h>

#include <string>

#include "trendfile/trend_checksum.h"

namespace {

TEST(TrendChecksum, KnownValues) {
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

TEST(TrendChecksum, CarriesOnOverPieces) {
    const std::string text = "%EndData% and every record before it";
    for (size_t cut = 0; cut <= text.size(); ++cut) {
        const uint32_t first = TrendChecksumUpdate(kTrendChecksumStart, text.data(), cut);
        EXPECT_EQ(TrendChecksumUpdate(first, text.data() + cut, text.size() - cut), TrendChecksum(text.data(), text.size()))
            << cut;
    }
}

}  // namespace
