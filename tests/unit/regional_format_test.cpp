// Regional variants of trend files: the Format word and the rewrite of rows.
#include <gtest/gtest.h>

#include "trendfile/regional_format.h"

namespace {

// Checks how a word selects the variant number in g_RegionalFormat and how ConvertRegionalLine
// then rewrites a row in place, with semicolons between fields, decimal commas and dates as
// day.month.year. The variant is a global that the conversion reads, so it is set before each
// call, and TearDown puts it back to 0 for the next test.
class RegionalFormat : public ::testing::Test {
protected:
    void TearDown() override { g_RegionalFormat = 0; }
};

TEST_F(RegionalFormat, Word) {
    const struct {
        const char* word;
        int variant;
    } cases[] = {{"EN", 1}, {"US", 2}, {"DE", 0}, {"FR", 0}, {"en", 0}, {"EN ", 0}, {"", 0}};
    for (const auto& c : cases) {
        // 7 is not among the expected variants, so a word that left the variable untouched would
        // fail, even where 0 is due.
        g_RegionalFormat = 7;
        SetRegionalFormat(c.word);
        EXPECT_EQ(g_RegionalFormat, c.variant) << c.word;
    }
}

TEST_F(RegionalFormat, RowsBecomeTheCommonForm) {
    const struct {
        int variant;
        const char* row;
        bool decimal, dates;
        const char* converted;
    } cases[] = {
        {0, "27.06.2019 12:00:00;1,5;0", true, true, "27.06.2019 12:00:00;1,5;0"},
        {0, "a,b.c/d", true, true, "a,b.c/d"},
        {1, "27/06/2019 12:00:00,1.5,0", true, true, "27.06.2019 12:00:00;1,5;0"},
        {1, "27/06/2019 12:00:00,1.5,0", false, false, "27/06/2019 12:00:00;1.5;0"},
        {2, "06/27/2019 12:00:00,1.5,0", true, true, "27.06.2019 12:00:00;1,5;0"},
        {2, "6/7/2019 12:00:00,1.5,0", true, true, "07.06.2019 12:00:00;1,5;0"},
        {2, "06/27/2019 12:00:00,06/27/2019", true, true, "27.06.2019 12:00:00;27.06.2019"},
        {2, "06/27/2019 12:00:00,1.5,0", true, false, "06/27/2019 12:00:00;1,5;0"},
        // Rows whose first field is no month/day/year keep it.
        {2, "00:00:01,1.5,0", true, true, "00:00:01;1,5;0"},
        {2, " 06/27/2019 12:00:00,1", true, true, " 06/27/2019 12:00:00;1"},
        {2, "06/27 12:00:00,1", true, true, "06/27 12:00:00;1"},
        {2, "99999999999/1/1 x", true, true, "99999999999/1/1 x"},
        {2, "", true, true, ""},
    };
    for (const auto& c : cases) {
        g_RegionalFormat = c.variant;
        CString row = c.row;
        // Comma and point change roles here: 1.5,0 has to become 1,5;0. Turning the points into
        // commas first and the commas into semicolons afterwards would give 1;5;0. With decimal
        // false the point stays, as in 1.5;0.
        ConvertRegionalLine(&row, c.decimal, c.dates);
        EXPECT_STREQ(row, c.converted) << c.variant << ": " << c.row;
    }
}

}  // namespace
