// Numbers in the fields of trend file lines.
#include <gtest/gtest.h>
#include <math.h>
#include <string.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "classlib/number_text.h"
#include "trendfile/trend_fields.h"

namespace {

// The number must fill the field. Leading spaces and a '+' are allowed, but "12 " fails for its
// trailing space. Both ends of the int32_t range are read, and one step above the largest is
// refused instead of wrapping.
TEST(TrendFields, Integers) {
    const struct {
        const char* field;
        bool ok;
        int32_t value;
    } cases[] = {
        {"0", true, 0},           {"7200", true, 7200},         {"-1", true, -1},
        {"+5", true, 5},          {"  12", true, 12},           {"2147483647", true, INT32_MAX},
        {"-2147483648", true, INT32_MIN},                       {"2147483648", false, 0},
        {"99999999999999999999", false, 0},                     {"12 ", false, 0},
        {"12x", false, 0},        {"1.5", false, 0},            {"", false, 0},
        {"-", false, 0},          {"x1", false, 0},
    };
    for (const auto& c : cases) {
        int32_t v = 0;
        EXPECT_EQ(ReadIntField(c.field, v), c.ok) << c.field;
        // After a refusal the value is left unchecked, so callers should rely on the result alone.
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.field;
        }
    }
}

// Unlike ReadIntField, ScanInt accepts text behind the number and returns where it stopped, so a
// date can be read part by part. "06" is decimal 6 despite its leading zero.
TEST(TrendFields, ScanIntStopsAfterTheNumber) {
    int32_t v = 0;
    const char text[] = "06/27/2019";
    const char* end = ScanInt(text, v);
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(v, 6);
    EXPECT_EQ(*end, '/');
    EXPECT_EQ(ScanInt("/", v), nullptr);
}

// An exponent is taken when it has a digit: "1e5;" ends at 3, but "1e+;" ends at 1, before the
// 'e'. A comma ends the number too, and the end offset counts leading spaces, so " -3,5" gives -3
// and 3.
TEST(TrendFields, ScanFloatStopsAfterTheNumber) {
    const struct {
        const char* text;
        int end;  // -1: no number
        float value;
    } cases[] = {
        {"2.5;1", 3, 2.5f},  {" -3,5", 3, -3.0f}, {"1e5;", 3, 1e5f}, {"1e;", 1, 1.0f},
        {"1e+;", 1, 1.0f},   {".5e-1", 5, 0.05f}, {"7", 1, 7.0f},    {"inf", -1, 0},
        {";1", -1, 0},       {"-.", -1, 0},       {"", -1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        float v = 0;
        const char* end = ScanFloat(c.text, v);
        if (c.end < 0) {
            EXPECT_EQ(end, nullptr);
            // Without a number the preset 0 must still be there.
            EXPECT_EQ(v, 0.0f);
        } else {
            ASSERT_NE(end, nullptr);
            EXPECT_EQ(end - c.text, c.end);
            EXPECT_EQ(v, c.value);
        }
    }
}

// Again the whole field must be read: "1e" is refused here, although ScanFloat takes the 1 from
// it. A comma is no decimal mark for this function, while "inf" is accepted, which ScanFloat
// refuses.
TEST(TrendFields, Decimals) {
    const struct {
        const char* field;
        bool ok;
        float value;
    } cases[] = {
        {"720.000", true, 720.0f}, {"-5.500", true, -5.5f}, {"1.", true, 1.0f},   {".25", true, 0.25f},
        {"1e2", true, 100.0f},     {" 3", true, 3.0f},      {"1E-1", true, 0.1f}, {"inf", true, INFINITY},
        {"-inf", true, -INFINITY}, {"7,5", false, 0},        {"1.5 ", false, 0},   {"1e", false, 0},
        {".", false, 0},           {"", false, 0},           {"abc", false, 0},    {"infx", false, 0},
    };
    for (const auto& c : cases) {
        float v = 0;
        EXPECT_EQ(ReadFloatField(c.field, v), c.ok) << c.field;
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.field;
        }
    }
    // NaN is unequal to itself, so it can't stand in the table, whose values are compared with ==.
    float v = 0;
    ASSERT_TRUE(ReadFloatField("nan", v));
    EXPECT_TRUE(isnan(v));
}

}  // namespace

namespace {

// What the rows reader did before: every ',' of the field a '.', then ParseDouble.
float GeneralField(const std::string& field) {
    // Works on a copy because each comma is replaced, not just the first: "1,,5" is read as
    // "1..5".
    std::string text = field;
    for (char& c : text)
        if (c == ',') c = '.';
    // The narrowing to float comes last. The fast readers have to reproduce this result to the
    // bit, including its rounding.
    return static_cast<float>(kx::ParseDouble(text.c_str()));
}

// Bits are compared instead of values because == takes -0 and 0 as equal and never matches a NaN.
// memcpy reads them without breaking the aliasing rules.
uint32_t BitsOf(float f) {
    uint32_t u;
    memcpy(&u, &f, 4);
    return u;
}

TEST(ParseFieldFloat, SameFloatAsTheGeneralReading) {
    // Edge cases for the fast path: missing digits, doubled marks, very long digit strings and
    // values at the limits of float. 16777217, for example, is 2^24 + 1, the first whole number a
    // float cannot hold.
    std::vector<std::string> fields = {
        "", ";", "-", "+", ".", ",", "e5", "-;1", "0", "-0", "+0", "-0,000", "0,0005", "0,0015", "-2,0625",
        "1,5", "1.5", "  7,25", "\t-3", "1,,5", "1.2.3", "5,", ",5", "-,5", "+-1", "12abc", "1,5;2", "1e", "1e+",
        "1e-", "1E5", "1e+5", "2,5e-3", "1e-4", "1e9", "123456789", "999999999", "1234567890123456",
        "123456789012345", "0,123456789012345678", "3,4028235e38", "3,4028236e38", "3.40282357e38", "-3,4028235e38",
        "1,17549435e-38", "1,4e-45", "7e-46", "1e-400", "1e999", "1e99999999", "9007199254740993", "0,1", "0,7",
        "100,000", "4294967296", "1e22", "1e23", "1e-22", "1e-23", "16777217", "0,00000000000000000001",
        "nan", "inf", "0x1p3", "1.000000059604644775390625", "1.00000005960464477539062",
        std::string(200, '0') + "1", "0," + std::string(150, '0') + "1", std::string(130, '9'),
        std::string(300, ' ') + "2,5", "1" + std::string(40, '0') + "e-40"};
    std::mt19937 random(12);
    for (int k = 0; k < 20000; ++k) {
        std::string f;
        // About one field in three starts with '-', '+' or a space, picked by indexing the
        // literal.
        if (random() % 3 == 0) f += "-+ "[random() % 3];
        // Both parts have 0 to 11 digits, so a field may have no digits at all.
        const int intDigits = static_cast<int>(random() % 12), fracDigits = static_cast<int>(random() % 12);
        for (int d = 0; d < intDigits; ++d) f += static_cast<char>('0' + random() % 10);
        if (fracDigits) f += random() % 2 ? ',' : '.';
        for (int d = 0; d < fracDigits; ++d) f += static_cast<char>('0' + random() % 10);
        // Exponents run from -40 to 39 and so reach both ends of the float range.
        if (random() % 4 == 0) f += "e" + std::to_string(static_cast<int>(random() % 80) - 40);
        if (random() % 5 == 0) f += ";1";
        fields.push_back(f);
    }
    int wrong = 0;
    for (const std::string& f : fields) {
        // The preset makes a call that never writes its output show up wherever the expected value
        // is not -1.
        float value = -1.0f;
        const char* end = ParseFieldFloat(f.c_str(), value);
        // The count goes up for each mismatch, but the messages stop after ten; the check behind
        // the loop still reports the total.
        if (BitsOf(value) != BitsOf(GeneralField(f)) && ++wrong <= 10)
            ADD_FAILURE() << '"' << f << "\" gave " << value << ", not " << GeneralField(f);
        // What was read holds no ';': the next field is found from its end.
        EXPECT_TRUE(end >= f.c_str() && end <= f.c_str() + f.size()) << f;
        EXPECT_EQ(std::string(f.c_str(), end).find(';'), std::string::npos) << f;
    }
    EXPECT_EQ(wrong, 0);
}

}  // namespace

namespace {

// Fields as a reader finds them in a file's buffer: the bytes around a line
// may be read, and hold here digits and separators that must not be taken.
class BufferedRow {
public:
    // The layout is 64 times '7', the row, a '\0', then 64 bytes alternating '8' and ';'. A reader
    // that takes bytes from outside the row gets plausible digits and separators, and so a wrong
    // result instead of a harmless one.
    explicit BufferedRow(const std::string& row) : bytes_(kSlack, '7') {
        bytes_ += row;
        bytes_ += '\0';
        for (size_t k = 0; k < kSlack; ++k) bytes_ += k % 2 ? ';' : '8';
    }
    const char* begin() const { return bytes_.data() + kSlack; }
    // Takes off both margins and the '\0', which leaves the row's length: the end points at the
    // '\0'. Both pointers are valid as long as this object lives.
    const char* end() const { return begin() + bytes_.size() - 2 * kSlack - 1; }

private:
    static const size_t kSlack = 64;
    std::string bytes_;
};

// ParseFieldFloats over fields joined into rows of count fields each; every
// value must be the general reading of its field.
int WrongFloats(const std::vector<std::string>& fields, uint32_t count) {
    int wrong = 0;
    for (size_t first = 0; first < fields.size(); first += count) {
        // The last row may hold fewer fields than count.
        const size_t n = std::min<size_t>(count, fields.size() - first);
        std::string row;
        for (size_t i = 0; i < n; ++i) row += fields[first + i] + ';';
        row += "1;0";  // digital states follow
        const BufferedRow text(row);
        // Sets the limit for count: a row here may have at most 16 fields.
        float values[16];
        // The last argument points at the ';' behind the last field, not past it. In "1,5;1;0" the
        // end is at 7, and 4 less gives 3, the ';' after "1,5".
        if (!ParseFieldFloats(text.begin(), text.end() - 4, static_cast<uint32_t>(n), values)) {
            // A refused row counts as one error, and its values are not looked at.
            if (++wrong <= 10) ADD_FAILURE() << "row \"" << row << "\" not taken";
            continue;
        }
        for (size_t i = 0; i < n; ++i)
            if (BitsOf(values[i]) != BitsOf(GeneralField(fields[first + i])) && ++wrong <= 10)
                ADD_FAILURE() << '"' << fields[first + i] << "\" at " << i << " gave " << values[i] << ", not "
                              << GeneralField(fields[first + i]);
    }
    return wrong;
}

// Fills from the last digit backwards and keeps leading zeros: Digits(42, 4) is "0042". Digits of
// value beyond count are dropped.
std::string Digits(uint32_t value, int count) {
    std::string s(static_cast<size_t>(count), '0');
    for (int d = count - 1; d >= 0; --d, value /= 10) s[static_cast<size_t>(d)] = static_cast<char>('0' + value % 10);
    return s;
}

TEST(ParseFieldFloats, EveryCommonFieldOfUpToFiveDigitsIsTheGeneralReading) {
    // Every sign, mark, split into integer digits and decimals and digit
    // string; seven fields a row, so each shape falls on both halves of a
    // pair and on the odd last field.
    std::vector<std::string> fields;
    // Nine splits satisfy the limits, with 332100 digit strings between them; three signs and two
    // marks make 1992600 fields.
    for (const char* sign : {"", "-", "+"})
        for (const char mark : {',', '.'})
            for (int integers = 1; integers <= 4; ++integers)
                for (int decimals = 1; decimals <= 3 && integers + decimals <= 5; ++decimals) {
                    const uint32_t strings = static_cast<uint32_t>(pow(10, integers + decimals));
                    for (uint32_t v = 0; v < strings; ++v) {
                        const std::string all = Digits(v, integers + decimals);
                        // The mark goes in after the integer digits: with one integer digit and
                        // two decimals, v = 42 becomes "042" and then "0,42".
                        fields.push_back(sign + all.substr(0, static_cast<size_t>(integers)) + mark +
                                         all.substr(static_cast<size_t>(integers)));
                    }
                }
    EXPECT_EQ(WrongFloats(fields, 7), 0);
}

TEST(ParseFieldFloats, LongerCommonFieldsAndOtherFormsAreTheGeneralReading) {
    std::vector<std::string> fields = {
        "-9999,999", "9999,999", "0000,000", "-0,000", "+0,0", "-0,0", "1234,5", "0,001", "-100,0", "99,900",
        // other forms, read field by field
        "", "-", "+", ",", ".", "5", "-7", "12345,678", "1,2345", "12345", "1,2,3", "1.2,3", ",5", "-,5", "5,", "-5.",
        "+-1", "-+1", "--1", " 1,5", "1,5 ", "\t2,5", "1x2,5", "12,3x", "1,5e3", "1e5", "2,5E-3", "-1e-4",
        "123456789", "999999999", "1234567,89", "0,00000001", "3,4028235e38", "1e39", "-1e39", "inf", "nan",
        "16777217", "4294967296", "1,00000006", "0,1", "0,7", "123456789012345", "1,0000000000001",
        "000000000000001", "00000000000,001"};
    std::mt19937 random(1226);
    for (int k = 0; k < 300000; ++k) {
        // Common fields of six and seven digits, with now and then a field of another form.
        std::string f;
        // Half of the fields have a sign, and three of four signs are '-'.
        if (random() % 2) f += random() % 4 ? '-' : '+';
        // One field in five takes a free shape of 1 to 6 integer digits and 0 to 4 decimals. The
        // others have 3 or 4 integer digits, and the decimals fill them up to 6 or 7 digits in
        // all.
        const int integers = k % 5 == 4 ? 1 + static_cast<int>(random() % 6) : 3 + static_cast<int>(random() % 2);
        const int decimals = k % 5 == 4 ? static_cast<int>(random() % 5) : 7 - integers - static_cast<int>(random() % 2);
        for (int d = 0; d < integers; ++d) f += static_cast<char>('0' + random() % 10);
        // Without decimals the mark is still added half of the time, so both "12" and "12," occur.
        if (decimals || random() % 2) f += random() % 2 ? ',' : '.';
        for (int d = 0; d < decimals; ++d) f += static_cast<char>('0' + random() % 10);
        fields.push_back(f);
    }
    // The same fields are regrouped for each count, so a field meets different neighbours and
    // positions. A count of 1 has no pair, 2 is one pair, 5 leaves an odd field and 12 makes six
    // pairs.
    for (uint32_t count : {1u, 2u, 5u, 12u}) {
        SCOPED_TRACE(count);
        EXPECT_EQ(WrongFloats(fields, count), 0);
    }
}

// A row is taken when it has exactly count fields, ends in ';' and no field is longer than 15
// characters. Empty fields count: twenty ';' are taken for 20 fields and refused for 17. One field
// that is too long refuses the whole row, wherever it stands.
TEST(ParseFieldFloats, RowsItCannotTakeAreLeftToTheCaller) {
    // The fields run up to the ';' before "|"; count fields are asked for.
    const struct {
        const char* row;
        uint32_t count;
        bool taken;
    } cases[] = {
        {"1,5;2,5;|", 2, true},
        {"1,5;2,5;3,5;|", 3, true},
        {"1,5;2,5;3,5;4,5;5,5;|", 5, true},
        {"1,5;2,5;|", 3, false},  // fewer fields than asked for
        {"1,5;2,5;3,5;|", 2, false},  // more
        {"1,5;2,5;3,5;4,5;|", 3, false},
        {"1,5;2,5;3,5;4,5;|", 5, false},
        {"1,5;2,5,|", 2, false},  // no ';' at the end
        {"123456789012345;1,5;|", 2, true},  // 15 characters still fit
        {"1,5;123456789012345;|", 2, true},
        {"1234567890123456;1,5;|", 2, false},
        {"1,5;1234567890123456;|", 2, false},
        {"1,5;2,5;1234567890123456;3,5;|", 4, false},
        {"1,5;;|", 2, true},
        {";;|", 2, true},
        {"1,5;;;|", 3, true},
        {"|", 0, true},  // no fields: last is the ";" before first
        {"1;|", 0, false},
        {";;;;;;;;;;;;;;;;;;;;|", 17, false},
        {";;;;;;;;;;;;;;;;;;;;|", 20, true},
    };
    for (const auto& c : cases) {
        // The leading "0;" gives the row without fields a real ';' in front of its start for last
        // to point at.
        const std::string row = std::string("0;") + c.row;
        const BufferedRow text(row);
        // Steps back from the '|' to the character before it. For "0;1,5;2,5;|" that is index 9,
        // the closing ';'; for "0;|" it is index 1, one before the first field at 2.
        const char* last = text.begin() + row.find('|') - 1;
        // Leaves room for the largest count in the table, 20.
        float values[32];
        EXPECT_EQ(ParseFieldFloats(text.begin() + 2, last, c.count, values), c.taken) << c.row << " " << c.count;
    }
}

}  // namespace
