// Local wall-clock times: in the zone a test fixes and in the machine's zone.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <string.h>

#include "classlib/seams.h"

namespace {

const int64_t kJanuary2015 = 1421064000;  // 12 January 2015 12:00:00 UTC
const int64_t kJuly2015 = 1436702400;     // 12 July 2015 12:00:00 UTC

TEST(LocalTime, FixedZoneShiftsByItsMinutesAllYear) {
    const int32_t zones[] = {0, 120, -300, 345, -720, 840};
    for (int32_t minutes : zones) {
        kx::SetTestTimeZone(true, minutes);
        for (int64_t t : {int64_t{0}, kJanuary2015, kJuly2015}) EXPECT_EQ(kx::LocalTimeOf(t), t + minutes * 60) << minutes;
    }
    kx::SetTestTimeZone(false, 0);
}

// The machine's zone as the system's rules for each date give it; run with TZ
// set to one of the zones below (the test is skipped in any other zone).
TEST(LocalTime, MachineZoneWithItsDaylightSaving) {
    const struct {
        const char* zone;
        int january, july;  // minutes east of UTC
    } zones[] = {
        {"UTC", 0, 0},
        {"Asia/Tokyo", 540, 540},
        {"America/New_York", -300, -240},
        {"Europe/Berlin", 60, 120},
    };
    const char* tz = getenv("TZ");
    for (const auto& z : zones) {
        if (!tz || strcmp(tz, z.zone) != 0) continue;
        EXPECT_EQ(kx::LocalTimeOf(kJanuary2015), kJanuary2015 + z.january * 60);
        EXPECT_EQ(kx::LocalTimeOf(kJuly2015), kJuly2015 + z.july * 60);
        return;
    }
    GTEST_SKIP() << "TZ names no zone of this test";
}

}  // namespace
