// CString: construction, joining, cutting, searching, replacing and the
// buffer protocol, with the edges where a text class overruns or aliases.
#include <gtest/gtest.h>

#include <string>

#include "classlib/cstring.h"
#include "classlib/exceptions.h"
#include "classlib/module_state.h"

namespace {

TEST(CString, ConstructionTakesTextUpToCountOrNul) {
    EXPECT_STREQ(CString(nullptr), "");
    EXPECT_STREQ(CString(static_cast<const char*>(nullptr), 5), "");
    // A count larger than zero reads no further than the text needs.
    EXPECT_STREQ(CString("abcdef", 3), "abc");
    EXPECT_STREQ(CString("abcdef", -1), "");
    // A fixed field without a NUL, and one with a NUL inside the count.
    const char field[4] = {'P', 'u', 'm', 'p'};
    // Without a NUL in the field, only the count stops the read; in the next line the NUL at index
    // 2 ends the text before the count of 5 does.
    EXPECT_EQ(CString(field, 4).GetLength(), 4);
    EXPECT_EQ(CString("ab\0cd", 5).GetLength(), 2);
    CString source("source");
    CString taken(std::move(source));
    EXPECT_STREQ(taken, "source");
    // A moved-from string stays usable and reads as empty.
    EXPECT_TRUE(source.IsEmpty());
    EXPECT_STREQ(source, "");
}

TEST(CString, JoiningGrowsAndCopesWithItsOwnText) {
    CString s("ab");
    // Source and target are the same buffer, so the length to append has to be fixed before the
    // text grows, or the copy would chase its own end.
    s += s;
    EXPECT_STREQ(s, "abab");
    s += 'c';
    s += static_cast<const char*>(nullptr);
    EXPECT_STREQ(s, "ababc");
    // The text's own interior as the source of an assignment and a join.
    s = s.GetString() + 2;
    EXPECT_STREQ(s, "abc");
    std::string expected = "abc";
    // Each round appends all but the first character, so a length of n becomes 2n - 1: 3, 5, 9 and
    // so on up to 8193. The std::string model appends a separate copy from substr and so has no
    // aliasing of its own.
    for (int i = 0; i < 12; ++i) {
        s += s.GetString() + 1;  // grows from a source inside the moving buffer
        expected += expected.substr(1);
    }
    EXPECT_EQ(std::string(s.GetString()), expected);
    EXPECT_EQ(s.GetLength(), static_cast<int>(expected.size()));
    EXPECT_STREQ(CString("a") + "b" + CString("c") + 'd', "abcd");
    EXPECT_STREQ("x" + CString("y"), "xy");
    s.Empty();
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_EQ(s.GetLength(), 0);
}

TEST(CString, Comparisons) {
    const CString b("b");
    EXPECT_TRUE(b == "b");
    EXPECT_TRUE("b" == b);
    EXPECT_TRUE(b == CString("b"));
    EXPECT_TRUE(b != "B");
    EXPECT_TRUE(CString("a") < b);
    EXPECT_TRUE("a" < b);
    EXPECT_FALSE(b < "a");
    EXPECT_LT(CString("").Compare("a"), 0);
    // Null compares as an empty text.
    EXPECT_EQ(CString("").Compare(nullptr), 0);
    EXPECT_EQ(CString("Weff").CompareNoCase("wEFF"), 0);
    // The case has to be folded before the order is decided: by plain character codes 'a' comes
    // after 'A', and the result would be positive.
    EXPECT_LT(CString("abc").CompareNoCase("ABD"), 0);
}

TEST(CString, CuttingClampsToTheText) {
    const CString s("Analog 12");
    // The text has 9 characters. Counts below zero give nothing and counts too large stop at the
    // end. A negative start moves to 0 but keeps its count, so Mid(-3, 2) is "An"; a start at or
    // beyond 9 gives an empty text.
    struct {
        CString got;
        const char* expected;
    } cases[] = {
        {s.Left(6), "Analog"},    {s.Left(-1), ""},        {s.Left(99), "Analog 12"}, {s.Mid(7), "12"},
        {s.Mid(7, 1), "1"},       {s.Mid(-3, 2), "An"},    {s.Mid(9), ""},            {s.Mid(20, 3), ""},
        {s.Mid(2, -1), ""},       {s.Mid(7, 100), "12"},   {s.Right(2), "12"},        {s.Right(0), ""},
        {s.Right(50), "Analog 12"},
    };
    for (const auto& c : cases) EXPECT_STREQ(c.got, c.expected);
}

TEST(CString, Searching) {
    const CString s("a;b;;c.csv");
    EXPECT_EQ(s.Find(';'), 1);
    EXPECT_EQ(s.Find(';', 2), 3);
    EXPECT_EQ(s.Find(';', 5), -1);
    // Unlike in Mid, a negative start is not moved to 0: nothing is found.
    EXPECT_EQ(s.Find(';', -1), -1);
    EXPECT_EQ(s.Find(';', 100), -1);
    // The terminating NUL does not count as part of the text.
    EXPECT_EQ(s.Find('\0'), -1);
    EXPECT_EQ(s.Find(".csv"), 6);
    EXPECT_EQ(s.Find(".csv", 7), -1);
    EXPECT_EQ(s.Find(".CSV"), -1);
    EXPECT_EQ(s.Find(""), 0);
    // An empty search text matches at its start position, even at the very end.
    EXPECT_EQ(s.Find("", s.GetLength()), s.GetLength());
    EXPECT_EQ(s.Find(static_cast<const char*>(nullptr)), -1);
    EXPECT_EQ(s.ReverseFind(';'), 4);
    EXPECT_EQ(s.ReverseFind('x'), -1);
    EXPECT_EQ(CString().Find('a'), -1);
    EXPECT_EQ(CString().ReverseFind('a'), -1);
}

TEST(CString, ReplaceCountsItsReplacements) {
    CString s("Config,100,7200");
    EXPECT_EQ(s.Replace(',', '#'), 2);
    EXPECT_EQ(s.Replace("#", ";"), 2);
    EXPECT_STREQ(s, "Config;100;7200");
    EXPECT_EQ(s.Replace("100", "1000000"), 1);
    EXPECT_STREQ(s, "Config;1000000;7200");
    // Matches do not overlap: the six zeros of 1000000 hold three pairs and 7200 holds one, which
    // makes four.
    EXPECT_EQ(s.Replace("00", ""), 4);
    EXPECT_STREQ(s, "Config;1;72");
    // An empty search text replaces nothing, though Find reports a match for it.
    EXPECT_EQ(s.Replace("", "x"), 0);
    EXPECT_EQ(s.Replace("zz", "x"), 0);
    EXPECT_EQ(s.Replace(';', ';'), 0);
    // A null replacement deletes the matches.
    EXPECT_EQ(s.Replace(";", nullptr), 2);
    EXPECT_STREQ(s, "Config172");
    CString aa("aaaa");
    // The search goes on behind each replacement; if it read its own output again, "aaaa" would
    // shrink to a single "a".
    EXPECT_EQ(aa.Replace("aa", "a"), 2);
    EXPECT_STREQ(aa, "aa");
    CString dots("1.234.5");
    EXPECT_EQ(dots.Remove('.'), 2);
    EXPECT_STREQ(dots, "12345");
}

TEST(CString, TrimAndCase) {
    CString s(" \t Pump 1 \r\n");
    // Trimming changes the string it is called on, so the one-sided cases work on copies and leave
    // s whole for the full Trim.
    EXPECT_STREQ(CString(s).TrimLeft(), "Pump 1 \r\n");
    EXPECT_STREQ(CString(s).TrimRight(), " \t Pump 1");
    EXPECT_STREQ(s.Trim(), "Pump 1");
    EXPECT_STREQ(CString("xxaxx").Trim("x"), "a");
    EXPECT_STREQ(CString("   ").Trim(), "");
    EXPECT_STREQ(CString().Trim(), "");
    EXPECT_STREQ(CString("Weff 1a").MakeUpper(), "WEFF 1A");
    EXPECT_STREQ(CString("Weff 1A").MakeLower(), "weff 1a");
}

TEST(CString, IndexOutsideTheTextRaisesInvalidArgument) {
    CString s("ab");
    EXPECT_EQ(s.GetAt(1), 'b');
    EXPECT_EQ(s[0], 'a');
    s.SetAt(0, 'x');
    EXPECT_STREQ(s, "xb");
    // 2 equals the length: the position of the terminating NUL is refused like any other index
    // outside the text.
    for (int bad : {-1, 2, 100}) {
        bool raised = false;
        try {
            s.GetAt(bad);
        } catch (CException* e) {
            raised = e->IsKindOf(RUNTIME_CLASS(CInvalidArgException));
            e->Delete();
        }
        EXPECT_TRUE(raised) << bad;
        // Cleared so that the result of GetAt cannot stand in for that of SetAt.
        raised = false;
        try {
            s.SetAt(bad, 'y');
        } catch (CException* e) {
            raised = e->IsKindOf(RUNTIME_CLASS(CInvalidArgException));
            e->Delete();
        }
        EXPECT_TRUE(raised) << bad;
    }
    EXPECT_STREQ(s, "xb");
}

TEST(CString, BufferProtocol) {
    CString s("abc");
    // The buffer has room for 300 characters and still holds the old text. After writing through
    // the pointer, ReleaseBuffer must be called so that the string learns its new length; without
    // an argument it finds it by the NUL.
    char* p = s.GetBuffer(300);
    EXPECT_STREQ(p, "abc");
    strcpy(p, "a longer text written into the buffer");
    s.ReleaseBuffer();
    EXPECT_STREQ(s, "a longer text written into the buffer");
    EXPECT_EQ(s.GetLength(), 37);
    // Asking for 0 characters does not cut the text; the explicit length given to ReleaseBuffer
    // does, to its first 8 characters.
    s.GetBuffer(0);
    s.ReleaseBuffer(8);
    EXPECT_STREQ(s, "a longer");
    // An unterminated buffer is cut at its size, never read beyond it.
    p = s.GetBufferSetLength(4);
    memset(p, 'z', 4);
    EXPECT_EQ(s.GetLength(), 4);
    s.ReleaseBuffer(4);
    EXPECT_STREQ(s, "zzzz");
    CString empty;
    // Even an empty string hands out a valid pointer to a NUL.
    p = empty.GetBuffer(0);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p[0], '\0');
    empty.ReleaseBuffer();
    EXPECT_TRUE(empty.IsEmpty());
}

TEST(CString, FormatGrowsAndMayUseItsOwnText) {
    CString s;
    s.Format("Analog %d", 12);
    EXPECT_STREQ(s, "Analog 12");
    const std::string longText(5000, 'q');
    // 5000 characters and the two brackets give 5002, so the result has to grow well past the
    // short text formatted before.
    s.Format("<%s>", longText.c_str());
    EXPECT_EQ(s.GetLength(), 5002);
    EXPECT_EQ(std::string(s.GetString()), "<" + longText + ">");
    s = "self";
    // Both arguments point into the string being written, so the old text must stay intact until
    // the formatting is done.
    s.Format("%s and %s", s.GetString(), s.GetString());
    EXPECT_STREQ(s, "self and self");
    s.Format("%.3f", 2.5);
    EXPECT_STREQ(s, "2.500");
}

TEST(CString, LoadStringComesFromTheResourceModule) {
    CString s("old");
    // A failed load empties the string rather than keeping its old text.
    EXPECT_FALSE(s.LoadString(59999));
    EXPECT_TRUE(s.IsEmpty());
    // The library's own string table, loaded as data into this program.
    HMODULE dll = LoadLibraryExA("Kurvex.dll", nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(dll, nullptr);
    char direct[512] = "";
    // The Windows call reads the same entry directly, so the expected text need not be repeated
    // here.
    ASSERT_GT(LoadStringA(dll, 101, direct, sizeof direct), 0);
    EXPECT_FALSE(s.LoadString(101));  // not in the program's resources
    // The resource module is shared state: the same LoadString call that just failed now finds the
    // entry in the DLL.
    AfxSetResourceHandle(dll);
    EXPECT_TRUE(s.LoadString(101));
    EXPECT_STREQ(s, direct);
    // The program's own module goes back in before the DLL is freed, so that later loads do not
    // use a handle that is gone.
    AfxSetResourceHandle(GetModuleHandleA(nullptr));
    FreeLibrary(dll);
}

}  // namespace
