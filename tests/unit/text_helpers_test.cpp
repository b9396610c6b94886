// Fields of separated texts, %1/%2 inserts and message boxes through the seam.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "classlib/format_strings.h"
#include "classlib/message_box.h"
#include "classlib/seams.h"
#include "classlib/substrings.h"
#include "classlib/winapp.h"
#include "kx_test.h"

namespace {

// Separators are counted, so n of them make n + 1 fields, empty ones included: "a;b;" has an empty
// field 2 and no field 3, and "" still has a field 0. With '\0' as separator the whole text is
// field 0.
TEST(ExtractSubString, FieldsByIndex) {
    const struct {
        const char* full;
        int index;
        char sep;
        BOOL found;
        const char* field;
    } cases[] = {
        {"a;b;c", 0, ';', TRUE, "a"},    {"a;b;c", 2, ';', TRUE, "c"},  {"a;b;c", 3, ';', FALSE, ""},
        {"a;;c", 1, ';', TRUE, ""},      {"a;b;", 2, ';', TRUE, ""},    {"a;b;", 3, ';', FALSE, ""},
        {"", 0, ';', TRUE, ""},          {"", 1, ';', FALSE, ""},       {"a;b", -1, ';', FALSE, ""},
        {nullptr, 0, ';', FALSE, ""},    {"x\ny", 1, '\n', TRUE, "y"},  {"a;b", 0, '\0', TRUE, "a;b"},
        {"a;b", 1, '\0', FALSE, ""},     {"Date,Time,T1", 2, ',', TRUE, "T1"},
    };
    for (const auto& c : cases) {
        // The old content shows that a FALSE result also empties the output: a missing field must
        // leave "", not "stale".
        CString out("stale");
        EXPECT_EQ(AfxExtractSubString(out, c.full, c.index, c.sep), c.found) << (c.full ? c.full : "null") << c.index;
        EXPECT_STREQ(out, c.field) << (c.full ? c.full : "null") << c.index;
    }
    CString out;
    // Without a fourth argument the separator is the newline.
    EXPECT_TRUE(AfxExtractSubString(out, "first\nsecond", 1));
    EXPECT_STREQ(out, "second");
}

// An insert is replaced while its number lies in 1..count. With a count of 1, "%2" stays as
// written; "%0" and a '%' before another character stay too, so "%%1" gives '%' followed by the
// first argument.
TEST(FormatStrings, InsertsTheArguments) {
    const char* path = "C:\\logs\\log.csv";
    const char* args[] = {path, "9"};
    const struct {
        const char* pattern;
        int count;
        const char* text;
    } cases[] = {
        {"%1: only %2 good rows.", 2, "C:\\logs\\log.csv: only 9 good rows."},
        {"%2%1%2", 2, "9C:\\logs\\log.csv9"},
        {"%1 and %2", 1, "C:\\logs\\log.csv and %2"},
        {"100% of %1%", 1, "100% of C:\\logs\\log.csv%"},
        {"%0 %3 %%1", 2, "%0 %3 %C:\\logs\\log.csv"},
        {"", 2, ""},
        {nullptr, 2, ""},
    };
    for (const auto& c : cases) {
        CString out("stale");
        AfxFormatStrings(out, c.pattern, args, c.count);
        EXPECT_STREQ(out, c.text) << (c.pattern ? c.pattern : "null");
    }
    // A null argument counts as an empty text: the insert itself disappears.
    const char* withNull[] = {nullptr};
    CString out;
    AfxFormatStrings(out, "<%1>", withNull, 1);
    EXPECT_STREQ(out, "<>");
    // The pattern may be the output itself.
    out = "[%1]";
    // Pattern and output share one string here, so the pattern has to survive until the result is
    // complete.
    AfxFormatStrings(out, out, args, 1);
    EXPECT_STREQ(out, "[C:\\logs\\log.csv]");
}

TEST(FormatStrings, AnIdWithoutAStringGivesAnEmptyText) {
    CString out("stale");
    AfxFormatString1(out, 32778, "x");
    EXPECT_TRUE(out.IsEmpty());
    out = "stale";
    AfxFormatString2(out, 32779, "x", "y");
    EXPECT_TRUE(out.IsEmpty());
}

struct Box {
    HWND owner;
    std::string text;
    std::string caption;
    UINT type;
};
std::vector<Box> g_boxes;

// Stands in for the real box, so the test needs no user. The texts are copied into the record to
// outlive the call, and a null is stored as "<null>" to keep it apart from an empty text.
int __stdcall Answer(void*, HWND owner, const char* text, const char* caption, UINT type) {
    g_boxes.push_back({owner, text ? text : "<null>", caption ? caption : "<null>", type});
    return IDCANCEL;
}

TEST(AfxMessageBoxTest, ThroughTheSeamWithTheApplicationsName) {
    kx::SetMessageBoxAnswer(&Answer, nullptr);
    // No CWinApp exists yet to supply a name, so the caption arrives as null.
    EXPECT_EQ(AfxMessageBox("before the application"), IDCANCEL);
    CWinApp app("Kurvex");
    EXPECT_EQ(AfxMessageBox("Do you want?", MB_OKCANCEL | MB_ICONQUESTION), IDCANCEL);
    EXPECT_EQ(AfxMessageBox(static_cast<const char*>(nullptr)), IDCANCEL);
    EXPECT_EQ(AfxMessageBox(32782u, MB_OK, 32782u), IDCANCEL);
    // The handler is removed before the ASSERT, which would leave the test at once on a failure
    // and keep Answer installed for later tests.
    kx::SetMessageBoxAnswer(nullptr, nullptr);
    ASSERT_EQ(g_boxes.size(), 4u);
    EXPECT_EQ(g_boxes[0].caption, "<null>");
    EXPECT_EQ(g_boxes[1].owner, nullptr);  // no active window on this thread
    EXPECT_EQ(g_boxes[1].text, "Do you want?");
    EXPECT_EQ(g_boxes[1].caption, "Kurvex");
    EXPECT_EQ(g_boxes[1].type, static_cast<UINT>(MB_OKCANCEL | MB_ICONQUESTION));
    EXPECT_EQ(g_boxes[2].text, "");
    EXPECT_EQ(g_boxes[3].text, "");  // the id has no string
    EXPECT_EQ(g_boxes[3].type, static_cast<UINT>(MB_OK));
}

TEST(AfxMessageBoxTest, OwnedByTheActiveWindow) {
    kxtest::CountingWindow owner;
    const HWND window = owner.Handle();
    ASSERT_NE(window, nullptr);
    SetActiveWindow(window);
    kx::SetMessageBoxAnswer(&Answer, nullptr);
    // The records outlive a test, so earlier boxes must go before the count of one can hold.
    g_boxes.clear();
    AfxMessageBox("owned");
    kx::SetMessageBoxAnswer(nullptr, nullptr);
    ASSERT_EQ(g_boxes.size(), 1u);
    EXPECT_EQ(g_boxes[0].owner, GetActiveWindow());
    EXPECT_EQ(g_boxes[0].owner, window);
}

}  // namespace
