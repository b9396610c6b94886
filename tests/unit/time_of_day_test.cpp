// The time of day of a data row.
#include <gtest/gtest.h>

#include "trendfile/time_of_day.h"

namespace {

TEST(ParseTimeOfDay, Table) {
    const struct {
        const char* text;
        int seconds;
    } cases[] = {
        {"00:00:00;1,5", 0},
        {"23:59:59", 86399},
        {"08:30:15;x", 8 * 3600 + 30 * 60 + 15},
        {"25:01:01", 90061},                       // days folded into the hours
        {"99:59:59", 359999},
        {"100:00:00;1", 360000},                   // three hour digits
        {"1234:05:06", 1234 * 3600 + 306},
        {"596523:14:07", 2147483647},              // the largest that fits
        {"596523:14:08", 0},
        {"27.06.2019 08:00:00;1,5", 28800},        // behind a date
        {"27.06.2019 123:00:00", 123 * 3600},
        {"27.06.2019 08:00", 0},                   // the text ends inside the time
        {"27.06.2019", 0},
        {"08:00", 0},
        {"8:00:00", 0},                            // one hour digit
        {"0a:00:00", 0},
        {"00:0a:00", 0},
        {"00:00:0", 0},
        {"00-00-00", 0},
        {"", 0},
        {nullptr, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseTimeOfDay(c.text), c.seconds) << (c.text ? c.text : "null");
}

}  // namespace
