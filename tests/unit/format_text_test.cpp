// The one printf: conversions as the C runtime makes them, numbers without the
// C locale, bounded output and no crash on null texts.
#include <gtest/gtest.h>
#include <locale.h>
#include <stdio.h>

#include <string>

#include "classlib/cstring.h"
#include "classlib/format_text.h"

namespace {

// Calls the formatter directly, through Text and through CString::Format, and compares the whole
// text. Text collects its arguments in a va_list, formats into a local buffer and returns a
// string; its format attribute lets the compiler check the arguments. The bounds tests call
// FormatText themselves because they also need the returned length.
std::string Text(const char* format, ...) __attribute__((format(gnu_printf, 1, 2)));
std::string Text(const char* format, ...) {
    // Results are cut at 511 characters here, so the very wide conversions go through CString
    // instead.
    char out[512];
    va_list args;
    va_start(args, format);
    kx::FormatTextV(out, sizeof out, format, args);
    va_end(args);
    return out;
}

TEST(FormatText, Conversions) {
    // 4000000000 does not fit a signed 32-bit int, so treating %u as signed would print a negative
    // number.
    EXPECT_EQ(Text("Analog %d_%u", 3, 4000000000u), "Analog 3_4000000000");
    EXPECT_EQ(Text("[%5d|%-5d|%05d|%+d]", 42, 42, 42, 42), "[   42|42   |00042|+42]");
    // A negative width taken from an argument means left alignment: -4 with 7 gives the digit and
    // three blanks.
    EXPECT_EQ(Text("[%*d|%*d|%.*f]", 4, 7, -4, 7, 2, 3.14159), "[   7|7   |3.14]");
    // A negative precision counts as none given, which leaves the default of six decimals.
    EXPECT_EQ(Text("%.*f", -1, 0.5), "0.500000");
    // -0.0001 rounds to zero but keeps its sign, and 2.5 is a tie that goes to the even digit 2.
    EXPECT_EQ(Text("%.3f;%.3f;%.0f", 1234.5, -0.0001, 2.5), "1234.500;-0.000;2");
    EXPECT_EQ(Text("%e|%.2E|%g|%G", 12345.678, 0.000123, 0.0001, 1e20), "1.234568e+04|1.23E-04|0.0001|1E+20");
    EXPECT_EQ(Text("%x %X %o %#x", 255u, 255u, 8u, 255u), "ff FF 10 0xff");
    EXPECT_EQ(Text("%lld %llu %ld %hd %hhu", -5000000000ll, 18000000000000000000ull, -7l, (short)-2, (unsigned char)200),
              "-5000000000 18000000000000000000 -7 -2 200");
    EXPECT_EQ(Text("%zu %c%c %%", static_cast<size_t>(17), 'o', 'k'), "17 ok %");
    EXPECT_EQ(Text("%s|%5s|%-4s|%.2s", "ab", "ab", "ab", "abc"), "ab|   ab|ab  |ab");
    EXPECT_EQ(Text("%02d.%02d.%04d %02d:%02d:%02d", 1, 3, 2010, 8, 0, 5), "01.03.2010 08:00:05");
    EXPECT_EQ(Text("%ls", L"wide"), "wide");
}

TEST(FormatText, NullTextsDoNotCrash) {
    const char* none = nullptr;
    EXPECT_EQ(Text("<%s>", none), "<(null)>");
    // The width applies to the substitute too: six characters get two blanks in front to make
    // eight.
    EXPECT_EQ(Text("<%8s>", none), "<  (null)>");
    const wchar_t* wideNone = nullptr;
    EXPECT_EQ(Text("<%ls>", wideNone), "<(null)>");
    char out[8] = "x";
    // A null format yields an empty text, and the x already in the buffer is overwritten.
    EXPECT_EQ(kx::FormatTextV(out, sizeof out, nullptr, nullptr), 0);
    EXPECT_STREQ(out, "");
}

TEST(FormatText, NumberOfCharactersIsNeverWritten) {
    int count = -1;
    // %n prints nothing and stores nothing, and the text after it is still formatted.
    EXPECT_EQ(Text("ab%ncd", &count), "abcd");
    EXPECT_EQ(count, -1);
}

TEST(FormatText, OutputIsBoundedAndTheWholeLengthReturned) {
    char out[6];
    memset(out, '#', sizeof out);
    // The full text is 6 + 1 + 5 = 12 characters. Only five and the terminator fit, but 12 is
    // returned so a caller can tell that it was cut.
    EXPECT_EQ(kx::FormatText(out, sizeof out, "%s-%d", "abcdef", 12345), 12);
    EXPECT_STREQ(out, "abcde");
    // A null buffer of size 0 just measures the text.
    EXPECT_EQ(kx::FormatText(nullptr, 0, "%d", 123456), 6);
    char one[1] = {'#'};
    EXPECT_EQ(kx::FormatText(one, 1, "abc"), 3);
    EXPECT_EQ(one[0], '\0');
    // One conversion wider than any internal buffer.
    CString wide;
    wide.Format("%2000d|%.1500f", 7, 1.0);
    // 2000 for the padded 7, 1 for the bar, 2 for "1." and 1500 decimals.
    EXPECT_EQ(wide.GetLength(), 2000 + 1 + 2 + 1500);
    EXPECT_STREQ(wide.Left(2000).Right(2), " 7");
    EXPECT_STREQ(wide.Mid(2000, 4), "|1.0");
}

TEST(FormatText, ALocaleWithADecimalCommaChangesNoNumberText) {
    // Locale names differ between systems, so the first one that setlocale accepts is used.
    const char* names[] = {"German", "de_DE", "German_Germany.1252", "deu"};
    const char* set = nullptr;
    for (const char* name : names) {
        if ((set = setlocale(LC_NUMERIC, name)) != nullptr) break;
    }
    if (!set) GTEST_SKIP() << "no locale with a decimal comma here";
    ASSERT_STREQ(localeconv()->decimal_point, ",");
    char runtime[32];
    snprintf(runtime, sizeof runtime, "%.1f", 1.5);
    EXPECT_STREQ(runtime, "1,5");  // the C runtime alone follows the locale
    EXPECT_EQ(Text("%.1f;%e;%g;%8.3f;%.2Lf", 1.5, 2.5, 0.25, -3.125, 1.25L), "1.5;2.500000e+00;0.25;  -3.125;1.25");
    CString s;
    s.Format("%.3f", 100.0);
    EXPECT_STREQ(s, "100.000");
    // The locale is process-wide; left in place it would reach the tests that run later.
    setlocale(LC_NUMERIC, "C");
}

TEST(FormatText, GroupingFlagIsIgnored) { EXPECT_EQ(Text("%'d", 1234567), "1234567"); }

}  // namespace
