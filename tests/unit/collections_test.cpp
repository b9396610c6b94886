// Arrays and the string map: growth, index checks, elements that alias.
#include <gtest/gtest.h>

#include "classlib/array.h"
#include "classlib/string_map.h"

namespace {

// Runs f and tells whether it threw a CInvalidArgException. The exception arrives as a pointer
// that the catcher must release, so its class is asked before Delete. No exception, or another
// kind of CException, gives false.
template <class F>
bool RaisesInvalidArgument(F f) {
    try {
        f();
    } catch (CException* e) {
        const bool invalid = e->IsKindOf(RUNTIME_CLASS(CInvalidArgException));
        e->Delete();
        return invalid;
    }
    return false;
}

TEST(Arrays, StringArray) {
    CStringArray names;
    EXPECT_TRUE(names.IsEmpty());
    EXPECT_EQ(names.Add("Weff"), 0);
    EXPECT_EQ(names.Add(CString("Xeff")), 1);
    // A null text still takes up an index and is stored as an empty string.
    EXPECT_EQ(names.Add(nullptr), 2);
    EXPECT_EQ(names.GetSize(), 3);
    EXPECT_EQ(names.GetUpperBound(), 2);
    EXPECT_STREQ(names[1], "Xeff");
    EXPECT_STREQ(names.GetAt(2), "");
    names.SetAt(2, "Y1");
    names[0] += "!";
    EXPECT_STREQ(names.GetAt(0), "Weff!");
    // Growing keeps the elements already there and fills the rest with empty strings; shrinking
    // below drops the tail.
    names.SetSize(5);
    EXPECT_EQ(names.GetCount(), 5);
    EXPECT_STREQ(names[4], "");
    EXPECT_STREQ(names[2], "Y1");
    names.SetSize(1);
    EXPECT_STREQ(names[0], "Weff!");
    names.RemoveAll();
    EXPECT_EQ(names.GetSize(), 0);
}

TEST(Arrays, IndexesOutsideRaiseInvalidArgument) {
    CDWordArray lines;
    lines.Add(4);
    EXPECT_TRUE(RaisesInvalidArgument([&] { lines.GetAt(1); }));
    EXPECT_TRUE(RaisesInvalidArgument([&] { lines[-1]; }));
    EXPECT_TRUE(RaisesInvalidArgument([&] { lines.SetAt(1, 5); }));
    // Index 0 is valid here, but two elements from there run past the only one.
    EXPECT_TRUE(RaisesInvalidArgument([&] { lines.RemoveAt(0, 2); }));
    EXPECT_TRUE(RaisesInvalidArgument([&] { lines.SetSize(-1); }));
    EXPECT_TRUE(RaisesInvalidArgument([&] { lines.InsertAt(-1, 0); }));
    // The refused calls must leave the array as it was.
    EXPECT_EQ(lines.GetSize(), 1);
    EXPECT_EQ(lines[0], 4u);
}

TEST(Arrays, InsertRemoveAndAliasing) {
    CArray<int> values;
    values.SetSize(2);
    EXPECT_EQ(values[0], 0);  // new elements start at 0
    values[1] = 7;
    // {0, 7} becomes {0, 5, 5, 7}; the insert at 6 then fills indexes 4 and 5 with 0 before it
    // places the 9.
    values.InsertAt(1, 5, 2);
    values.InsertAt(6, 9);  // beyond the end: grows first
    const int expected[] = {0, 5, 5, 7, 0, 0, 9};
    ASSERT_EQ(values.GetSize(), 7);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(values[i], expected[i]) << i;
    values.RemoveAt(1, 2);
    EXPECT_EQ(values[1], 7);
    EXPECT_EQ(values.GetSize(), 5);
    CStringArray texts;
    texts.Add("first");
    for (int i = 0; i < 100; ++i) texts.Add(texts[0]);  // the element itself while the array grows
    EXPECT_STREQ(texts[100], "first");
    // The source element sits in the very range that the insert shifts up, so its text has to
    // survive the move.
    texts.InsertAt(0, texts[50], 3);
    EXPECT_STREQ(texts[2], "first");
    CObArray owned;
    owned.Add(nullptr);
    EXPECT_EQ(owned.GetData()[0], nullptr);
}

TEST(StringMap, LookupSetAndRemove) {
    // The values are addresses of local variables, so the map must only hold them and never free
    // them.
    CMapStringToPtr views;
    int table = 0;
    int graph = 0;
    void* found = nullptr;
    EXPECT_FALSE(views.Lookup("Table", found));
    views.SetAt("Table", &table);
    views.SetAt("Graph", &graph);
    EXPECT_EQ(views.GetCount(), 2);
    ASSERT_TRUE(views.Lookup("Table", found));
    EXPECT_EQ(found, &table);
    EXPECT_FALSE(views.Lookup("table", found));  // keys are case-sensitive
    // Setting a key that exists replaces its pointer instead of adding a second entry.
    views.SetAt("Table", &graph);
    ASSERT_TRUE(views.Lookup("Table", found));
    EXPECT_EQ(found, &graph);
    // The result tells whether the key was there, so the second removal answers false.
    EXPECT_TRUE(views.RemoveKey("Table"));
    EXPECT_FALSE(views.RemoveKey("Table"));
    views.RemoveAll();
    EXPECT_TRUE(views.IsEmpty());
}

}  // namespace
