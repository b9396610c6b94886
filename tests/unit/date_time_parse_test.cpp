// Dates and times of dated log rows and absolute trend file rows.
#include <gtest/gtest.h>

#include "trendfile/date_time_parse.h"

namespace {

struct DateTimeCase {
    const char* row;
    int monthFirst;
    char separator;
    uint32_t seconds;     // 0: not readable
    const char* rowAfter; // null: the row stays as it is
};

TEST(ParseDateTime, TableOfRows) {
    const DateTimeCase cases[] = {
        {"24/12/2010;12:30:00;20,5", 0, ';', 1293193800u, nullptr},
        {"12/24/2010;12:30:00;20,5", 1, ';', 1293193800u, nullptr},
        {"24/12/2010,12:30:00,20.5", 0, ',', 1293193800u, nullptr},
        {"24/12/2010; 12:30:00", 0, ';', 1293193800u, nullptr},  // blanks before the time
        {"01/01/2002;00:00:00", 0, ';', 1009843200u, nullptr},
        {"31/12/2037;23:59:59", 0, ';', 2145916799u, nullptr},
        {"29/02/2012;00:00:00", 0, ';', 1330473600u, nullptr},  // a leap day
        // A day beyond its month counts on into the next one.
        {"31/04/2010;00:00:00", 0, ';', 1272672000u, nullptr},
        {"29/02/2011;00:00:00", 0, ';', 1298937600u, nullptr},
        {"04/31/2010;00:00:00", 1, ';', 1272672000u, nullptr},
        // Out of range.
        {"31/12/2001;23:59:59", 0, ';', 0, nullptr},
        {"01/01/2038;00:00:00", 0, ';', 0, nullptr},
        {"24/13/2010;12:30:00", 0, ';', 0, nullptr},
        {"24/00/2010;12:30:00", 0, ';', 0, nullptr},
        {"00/12/2010;12:30:00", 0, ';', 0, nullptr},
        {"32/12/2010;12:30:00", 0, ';', 0, nullptr},
        {"12/24/2010;12:30:00", 0, ';', 0, nullptr},  // month first, read day first
        {"24/12/2010;24:00:00", 0, ';', 0, nullptr},
        {"24/12/2010;12:60:00", 0, ';', 0, nullptr},
        {"24/12/2010;12:30:60", 0, ';', 0, nullptr},
        {"24/12/2010;-1:30:00", 0, ';', 0, nullptr},
        // No date of three parts.
        {"24.12.2010;12:30:00", 0, ';', 0, nullptr},
        {"24/12;12:30:00", 0, ';', 0, nullptr},
        {"", 0, ';', 0, nullptr},
        // The time joined to the date moves into a field of its own.
        {"24/12/2010 12:30:00;20,5", 0, ';', 1293193800u, "24/12/   ; 12:30:00;20,5"},
        {"12/24/2010 12:30:00,20.5", 1, ',', 1293193800u, "12/24/   , 12:30:00,20.5"},
        {"24/12/2010  12:30:00", 0, ';', 1293193800u, "24/12/   ;  12:30:00"},
        // Split by its shape even where the date is out of range, so the fields line up.
        {"12/24/2010 12:30:00;1", 0, ';', 0, "12/24/   ; 12:30:00;1"},
        // Blanks after the year are no time; a year that is no number is not taken.
        {"24/12/2010 ;12:30:00", 0, ';', 1293193800u, nullptr},
        {"24/12/20101;12:30:00", 0, ';', 0, nullptr},
        {"24/12/2o10 12:30:00", 0, ';', 0, nullptr},
        {"24/12/10 12:30:00;1", 0, ';', 0, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        CString row(c.row);
        EXPECT_EQ(ParseDateTime(row, c.monthFirst, c.separator), c.seconds);
        EXPECT_STREQ(row, c.rowAfter ? c.rowAfter : c.row);
    }
}

TEST(ParseDateTime, SplitRowReadsAgainAsItsParts) {
    // The rewritten row's time field is what a later reader takes; its date
    // field has lost the year, so it reads no second time.
    CString row("24/12/2010 08:00:01;1");
    ASSERT_EQ(ParseDateTime(row, 0, ';'), 1293148800u + 8 * 3600 + 1);
    EXPECT_EQ(ParseDateTime(row, 0, ';'), 0u);
}

}  // namespace
