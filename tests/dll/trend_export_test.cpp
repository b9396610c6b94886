// Writing the recording as a trend file through the host's exports.
#include <gtest/gtest.h>
#include <stddef.h>
#include <math.h>
#include <xmmintrin.h>
#include <stdio.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "kurvex.h"
#include "kurvex_testing.h"
#include "kx_test.h"
#include "library_fixture.h"
#include "trend_fixtures.h"
#include "zelvo.h"

namespace {

const uint32_t kStart = 1700000000u;  // 14.11.2023 22:13:20 UTC

using kxtest::LiveBlock;

// The sample arrays of the live block, to put gaps and recorded times into them.
template <class T>
T* Writable(const T* slots) {
    return const_cast<T*>(slots);
}
float* AnalogSlots(const TrendBlock* b, int i) { return Writable(kxtest::AnalogArray(b, i)); }
uint8_t* DigitalSlots(const TrendBlock* b, int j) { return Writable(kxtest::DigitalArray(b, j)); }
uint32_t* TimeSlots(const TrendBlock* b) { return Writable(kxtest::TimeArray(b)); }

using kxtest::Clock;
using kxtest::JoinLines;

// The data rows of a written file: the lines between the column header and "%EndData%".
std::vector<std::string> DataRows(const std::string& file) {
    std::vector<std::string> lines;
    for (size_t at = 0; at < file.size();) {
        const size_t end = file.find("\r\n", at);
        if (end == std::string::npos) break;
        lines.push_back(file.substr(at, end - at));
        at = end + 2;
    }
    std::vector<std::string> rows;
    size_t i = 0;
    while (i < lines.size() && lines[i] != "%BeginData%") ++i;
    for (i += 2; i < lines.size() && lines[i] != "%EndData%"; ++i) rows.push_back(lines[i]);
    return rows;
}

std::vector<std::string> Fields(const std::string& row) {
    std::vector<std::string> fields(1);
    for (char c : row) {
        if (c == ';')
            fields.emplace_back();
        else
            fields.back() += c;
    }
    return fields;
}

// A time on the day of kStart, given in seconds after kStart.
std::string OnStartDay(uint32_t after) { return "14.11.2023 " + Clock(22 * 3600 + 13 * 60 + 20 + after); }

// ";" and the runtime's "%.3f" of value with a decimal comma, ",0" for ",000".
std::string PrintfField(float value) {
    char text[64];
    snprintf(text, sizeof text, "%.3f", static_cast<double>(value));
    std::string field = std::string(";") + text;
    for (char& c : field)
        if (c == '.') c = ',';
    const size_t zeros = field.find(",000");
    if (zeros != std::string::npos) field.replace(zeros, 4, ",0");
    return field;
}

// The fields of a row after its time, each with its ";".
std::string AfterTime(const std::string& row) {
    const size_t at = row.find(';');
    return at == std::string::npos ? std::string() : row.substr(at);
}

// Floats that are hard to print with three decimals: halves at the third
// decimal and their neighbours, the edges of each digit count, -0, the
// largest floats, inf and nan, and seeded values from 1e-4 to 1e9.
class AwkwardFloats {
public:
    // limit 0: none.
    explicit AwkwardFloats(uint32_t seed, float limit = 0.0f) : random_(seed), limit_(limit) {
        for (int k = 0; k < 64; ++k)  // odd sixteenths end in a 5 at the fourth decimal: a tie at the third
            for (float scale : {0.0f, 1000.0f, 16384.0f, 262144.0f})
                Add(static_cast<float>(2 * k + 1) / 16.0f + scale);
        for (float edge : {0.0005f, 0.0015f, 0.9995f, 9.9995f, 99.9995f, 999.9995f, 1000.0f, 9999.9995f, 99999.9995f,
                           999999.94f, 999999.9995f, 1e6f, 1000000.06f, 2147483.5f, 2147484.0f, 1e9f, 3.4028235e38f,
                           1e-4f, 4.9e-4f, 5e-4f, 1.0f, 1e-45f})
            for (float v : {edge, nextafterf(edge, 0.0f), nextafterf(edge, INFINITY)}) Add(v);
        Add(0.0f);
        Add(INFINITY);
        Add(NAN);
    }
    // The next value: one of the table's in turn, every third call, else seeded.
    float Next() {
        if (calls_++ % 3 == 0) return table_[(calls_ / 3) % table_.size()];
        const int exponent = static_cast<int>(random_() % 14) - 4;  // 1e-4 .. 1e9
        const float v = static_cast<float>((random_() % 2000001) / 1000000.0 - 1.0) * powf(10.0f, exponent);
        return limit_ == 0.0f || fabsf(v) < limit_ ? v : v / 1000.0f;
    }

private:
    void Add(float v) {
        for (float s : {v, -v})
            if (limit_ == 0.0f || !(fabsf(s) >= limit_)) table_.push_back(s);
    }
    std::mt19937 random_;
    float limit_;
    std::vector<float> table_;
    uint32_t calls_ = 0;
};

// Rounding modes of the SSE unit: nearest (as a host leaves it) and the three others.
const unsigned kRoundingModes[] = {_MM_ROUND_NEAREST, _MM_ROUND_DOWN, _MM_ROUND_UP, _MM_ROUND_TOWARD_ZERO};

class TrendExport : public kxtest::LibraryTest {
protected:
    TrendExport() : LibraryTest(kStart) {}

    // A recording whose first sample lies one cycle after kStart.
    void Create(int32_t cycleMs, BOOL absTime, int32_t analogCount = 2, int32_t digitalCount = 2) {
        ASSERT_GT(KurvexCreate(cycleMs, analogCount, digitalCount), 0);
        if (cycleMs != 100) KurvexChangeCycle(static_cast<uint32_t>(cycleMs));
        ASSERT_EQ(KurvexGetCycle(), cycleMs);
        KurvexConfig(-1, 1, absTime);
        cycleMs_ = static_cast<uint32_t>(cycleMs);
    }

    // One sample; the clock keeps pace with the recording, so that the
    // wall-clock lock of absolute time takes exactly this one.
    void Sample(std::vector<float> analog, std::vector<short> digital) {
        analog.resize(12);
        digital.resize(22);
        ++samples_;
        KxTestSetClock(1, kStart + static_cast<uint32_t>(samples_ * cycleMs_ / 1000), 0);
        KurvexCycle(analog.data(), digital.data());
        ASSERT_EQ(LiveBlock()->SampleCount, samples_ < 7200 ? samples_ : 7200);
    }

    std::string ExportBytes(const char* firstLine = "%QV72 Logger%\n") {
        const std::string path = dir_.File("trend.csv");
        EXPECT_EQ(KurvexExportTrendByType(path.c_str(), firstLine), 0);
        return kxtest::ReadFileBytes(path);
    }

    uint32_t cycleMs_ = 100;
    uint32_t samples_ = 0;
};

TEST_F(TrendExport, WholeFileOfASmallRecordingWithGaps) {
    const struct {
        BOOL absTime;
        std::vector<std::string> times;
    } cases[] = {
        {0, {"00:00:01", "00:00:02", "00:00:03", "00:00:04", "00:00:05"}},
        {1, {OnStartDay(1), OnStartDay(2), OnStartDay(3), OnStartDay(4), OnStartDay(5)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.absTime);
        KurvexHardReset();
        samples_ = 0;
        Create(1000, c.absTime);
        KurvexConfigAnalog(0, 1, "Temp", 0xFF8000, -50.0f, 150.0f);
        KurvexConfigAnalog(1, 0, "Flow", 0x0000FF, -10.0f, 10.0f);
        KurvexConfigDigital(0, 1, "Pump", 0x00FF00);
        KurvexConfigDigital(1, 0, "Valve", 0x123456);
        Sample({20.5f, 5.0f}, {1, 0});
        Sample({21.25f, -2.5f}, {0, 1});
        Sample({22.0f, 7.125f}, {1, 1});
        Sample({23.0f, 8.0f}, {0, 0});
        Sample({-0.0001f, 1234.5f}, {1, 0});
        const TrendBlock* b = LiveBlock();
        ASSERT_EQ(b->WriteIndex, 5u);
        float* a0 = AnalogSlots(b, 0);
        float* a1 = AnalogSlots(b, 1);
        uint8_t* d0 = DigitalSlots(b, 0);
        uint8_t* d1 = DigitalSlots(b, 1);
        // Slot 0 falls back to the ring's last slot; a gap behind a gap to the minimum.
        a0[0] = ZELVO_ANALOG_GAP;
        a0[7199] = 3.5f;
        a0[2] = ZELVO_ANALOG_GAP;
        a1[2] = ZELVO_ANALOG_GAP;
        a1[3] = ZELVO_ANALOG_GAP;
        // Digital gaps walk down to the latest sample with a value, past slot 0 to the last slot.
        d0[2] = ZELVO_DIGITAL_GAP;
        d0[3] = ZELVO_DIGITAL_GAP;
        d1[0] = ZELVO_DIGITAL_GAP;
        d1[7199] = 1;

        // A longer file at the path is cut.
        const std::string path = dir_.File("small.csv");
        kxtest::WriteFileBytes(path, std::string(20000, 'x'));
        ASSERT_EQ(KurvexExportTrendByType(path.c_str(), "%QV72 Logger%\n"), 0);
        const std::string expected = JoinLines({
            "%QV72 Logger%",
            "",
            "%BeginConfig%",
            std::string("Config;1000;7200;2;2;") + (c.absTime ? "1" : "0") + ";1;-1;1",
            "Status;5;7200.000;5;0;1700000000",
            "Analog.1;Temp;Temp;1;33023;-50.000;150.000",
            "Analog.2;Flow;Flow;0;16711680;-10.000;10.000",
            "Digital.1;Pump;Pump;1;65280",
            "Digital.2;Valve;Valve;0;5649426",
            "%EndConfig%",
            "",
            "%BeginData%",
            ";\"Temp\";\"Flow\";\"Pump\";\"Valve\"",
            c.times[0] + ";3,500;5,0;1;1",
            c.times[1] + ";21,250;-2,500;0;1",
            c.times[2] + ";21,250;-2,500;0;1",
            c.times[3] + ";23,0;-10,0;0;0",
            c.times[4] + ";-0,0;1234,500;1;0",
            "%EndData%",
        });
        EXPECT_EQ(kxtest::ReadFileBytes(path), expected);
    }
}

TEST_F(TrendExport, RecordingWithoutSamples) {
    Create(100, 0, 1, 1);
    EXPECT_EQ(ExportBytes(), JoinLines({
                                 "%QV72 Logger%",
                                 "",
                                 "%BeginConfig%",
                                 "Config;100;7200;1;1;0;1;-1;0",
                                 "Status;0;720.000;0;0;0",
                                 "Analog.1;Analog 1;Analog 1;1;0;0.000;100.000",
                                 "Digital.1;Digital 1;Digital 1;1;0",
                                 "%EndConfig%",
                                 "",
                                 "%BeginData%",
                                 ";\"Analog 1\";\"Digital 1\"",
                                 "%EndData%",
                             }));
}

// Counts a host wrote into the live block: rows come only from slots and channels the recording holds.
TEST_F(TrendExport, RewrittenCountsWriteOnlyWhatTheRecordingHolds) {
    const struct {
        uint32_t sampleCount;
        uint16_t analogCount, digitalCount;
        size_t rows;
        size_t fields;
    } cases[] = {
        {0xFFFFFFFFu, 1, 1, 7200, 3},
        {3, 12, 22, 3, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sampleCount);
        KurvexHardReset();
        samples_ = 0;
        Create(1000, 0, 1, 1);
        for (int k = 0; k < 3; ++k) Sample({static_cast<float>(k)}, {1});
        TrendBlock* b = LiveBlock();
        b->SampleCount = c.sampleCount;
        b->AnalogCount = c.analogCount;
        b->DigitalCount = c.digitalCount;
        const std::vector<std::string> rows = DataRows(ExportBytes());
        ASSERT_EQ(rows.size(), c.rows);
        EXPECT_EQ(Fields(rows.back()).size(), c.fields);
        EXPECT_EQ(rows.back(), "00:00:03;2,0;1");
    }
}

// A full ring that overwrote its oldest samples: every row's time is exact to the last one.
TEST_F(TrendExport, LongRecordingKeepsEveryRowTimeExact) {
    for (BOOL absTime : {0, 1}) {
        SCOPED_TRACE(absTime);
        KurvexHardReset();
        samples_ = 0;
        Create(100, absTime, 1, 1);
        for (int i = 1; i <= 7300; ++i) Sample({static_cast<float>(i)}, {static_cast<short>(i % 2)});
        const std::string file = ExportBytes();
        EXPECT_NE(file.find("\r\nStatus;7200;720.000;730;0;1700000000\r\n"), std::string::npos);
        const std::vector<std::string> rows = DataRows(file);
        ASSERT_EQ(rows.size(), 7200u);
        int wrong = 0;
        for (int r = 0; r < 7200; ++r) {
            const int i = 101 + r;  // the oldest 100 samples were overwritten
            const uint32_t seconds = static_cast<uint32_t>(i / 10);
            const std::string expected = (absTime ? OnStartDay(seconds) : Clock(seconds)) + ";" +
                                         std::to_string(i) + ",0;" + std::to_string(i % 2);
            if (rows[r] != expected && ++wrong <= 3) ADD_FAILURE() << "row " << r << ": " << rows[r] << " not " << expected;
        }
        EXPECT_EQ(wrong, 0);
        EXPECT_EQ(rows.back(), (absTime ? OnStartDay(730) : std::string("00:12:10")) + ";7300,0;0");
    }
}

TEST_F(TrendExport, RelativeTimesFoldDaysIntoHours) {
    // 93784 s is one day, 2 h, 3 min and 4 s; from 100 hours on the field grows.
    for (const uint32_t elapsed : {93784u, 359990u, 360000u}) {
        SCOPED_TRACE(elapsed);
        KurvexHardReset();
        samples_ = 0;
        Create(20000, 0, 1, 0);
        Sample({1.0f}, {});
        Sample({2.0f}, {});
        TrendBlock* b = LiveBlock();
        b->ElapsedSec = elapsed;  // the newest sample; the one before lies a cycle earlier
        b->ElapsedMs = 0;
        const std::vector<std::string> rows = DataRows(ExportBytes());
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[0], Clock(elapsed - 20) + ";1,0");
        EXPECT_EQ(rows[1], Clock(elapsed) + ";2,0");
    }
}

TEST_F(TrendExport, AnalogValuesWithThreeDecimalsAndACommaOrCommaZero) {
    const struct {
        float value;
        const char* field;
    } cases[] = {
        {5.0f, "5,0"},         {0.25f, "0,250"},      {1234.5f, "1234,500"}, {-0.0001f, "-0,0"},
        {0.0f, "0,0"},         {-0.0f, "-0,0"},       {-2.5f, "-2,500"},     {1000.0f, "1000,0"},
        {-1000.0f, "-1000,0"}, {0.0005f, "0,001"},    {99.9999f, "100,0"},   {-99.9996f, "-100,0"},
        {0.001f, "0,001"},     {10.01f, "10,010"},    {-7.125f, "-7,125"},   {1e7f, "10000000,0"},
        {3.0e9f, "3000000000,0"},
        {1e20f, "100000002004087734272,0"},
    };
    Create(100, 0, 1, 0);
    for (const auto& c : cases) Sample({c.value}, {});
    const std::vector<std::string> rows = DataRows(ExportBytes());
    ASSERT_EQ(rows.size(), sizeof cases / sizeof cases[0]);
    for (size_t k = 0; k < rows.size(); ++k) {
        const std::vector<std::string> fields = Fields(rows[k]);
        ASSERT_EQ(fields.size(), 2u) << rows[k];
        EXPECT_EQ(fields[1], cases[k].field) << cases[k].value;
    }
}

// Seeded awkward values in every analog channel: each field is the runtime's
// "%.3f" with a decimal comma and ",0" for ",000".
TEST_F(TrendExport, AnalogFieldsOfAwkwardValuesAsThePrintfRule) {
    std::mt19937 random(12);
    const float specials[] = {0.0005f, -0.0005f, 0.0015f, 0.0025f, 1.0625f, -2.0625f, 1e-4f, -1e-4f, -0.0f,
                              1e9f, -1e9f, 2147483.5f, 2147484.0f, 3.4028235e38f, -3.4028235e38f, INFINITY, NAN};
    auto next = [&](uint32_t k) {
        if (k % 7 == 0) return specials[(k / 7) % (sizeof specials / sizeof *specials)];
        const int exponent = static_cast<int>(random() % 14) - 4;  // 1e-4 .. 1e9
        return static_cast<float>((random() % 2000001) / 1000000.0 - 1.0) * powf(10.0f, exponent);
    };
    Create(100, 0, 12, 1);
    std::vector<std::vector<float>> samples;
    for (uint32_t k = 0; k < 400; ++k) {
        std::vector<float> row;
        for (int i = 0; i < 12; ++i) row.push_back(next(k * 12 + i));
        samples.push_back(row);
        Sample(row, {1});
    }
    const std::vector<std::string> rows = DataRows(ExportBytes());
    ASSERT_EQ(rows.size(), samples.size());
    int wrong = 0;
    for (size_t k = 0; k < rows.size(); ++k) {
        const std::vector<std::string> fields = Fields(rows[k]);
        ASSERT_EQ(fields.size(), 14u) << rows[k];
        for (int i = 0; i < 12; ++i) {
            char text[64];
            snprintf(text, sizeof text, "%.3f", static_cast<double>(samples[k][i]));
            std::string expected = text;
            for (char& c : expected)
                if (c == '.') c = ',';
            const size_t zeros = expected.find(",000");
            if (zeros != std::string::npos) expected.replace(zeros, 4, ",0");
            if (fields[1 + i] != expected && ++wrong <= 10) ADD_FAILURE() << expected << " became " << fields[1 + i];
        }
    }
    EXPECT_EQ(wrong, 0);
}

// A full ring written straight into the block, the oldest row inside a block of
// rows: every analog field is the printf rule of the value the gap rule picks
// (the slot, else the slot before it, else the channel's minimum), every
// digital field the state the walk back to a valued slot finds, with each byte
// value in each channel.
TEST_F(TrendExport, FullRingOfAwkwardValuesAndEveryStateAsTheRules) {
    const struct {
        int analog, digital;
        uint32_t writeIndex;
    } cases[] = {{12, 22, 1037}, {1, 5, 0}, {3, 17, 7199}, {2, 16, 64}, {0, 1, 6001}};
    const uint32_t kCapacity = 7200;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.analog << " analog, " << c.digital << " digital, write index "
                                        << c.writeIndex);
        KurvexHardReset();
        samples_ = 0;
        Create(100, 0, c.analog, c.digital);
        AwkwardFloats awkward(c.writeIndex + 7);
        for (int i = 0; i < c.analog; ++i)
            KurvexConfigAnalog(i, 1, "A", 0, awkward.Next(), 1.0f);  // the minimum shows in a gap behind a gap
        Sample(std::vector<float>(12, 1.0f), std::vector<short>(22, 1));
        TrendBlock* b = LiveBlock();
        ASSERT_EQ(b->Capacity, kCapacity);
        std::mt19937 random(c.writeIndex);
        for (int i = 0; i < c.analog; ++i) {
            float* slots = AnalogSlots(b, i);
            for (uint32_t s = 0; s < kCapacity; ++s) slots[s] = random() % 16 == 0 ? ZELVO_ANALOG_GAP : awkward.Next();
            slots[0] = ZELVO_ANALOG_GAP;  // from the ring's last slot
            slots[100] = slots[101] = ZELVO_ANALOG_GAP;
        }
        for (int j = 0; j < c.digital; ++j) {
            uint8_t* slots = DigitalSlots(b, j);
            for (uint32_t s = 0; s < kCapacity; ++s)  // mostly 0 and 1; every eighth slot another byte, 255 among them
                slots[s] = s % 8 == 5 ? static_cast<uint8_t>(s / 8 + 13 * j) : static_cast<uint8_t>(random() % 2);
            for (uint32_t s = 60; s < 70; ++s) slots[s] = ZELVO_DIGITAL_GAP;  // across the edge of a block of rows
            slots[0] = ZELVO_DIGITAL_GAP;
            slots[kCapacity - 1] = static_cast<uint8_t>(j % 3 == 0 ? ZELVO_DIGITAL_GAP : j);
        }
        b->SampleCount = kCapacity;
        b->WriteIndex = c.writeIndex;

        const std::vector<std::string> rows = DataRows(ExportBytes());
        ASSERT_EQ(rows.size(), kCapacity);
        int wrong = 0;
        for (uint32_t r = 0; r < kCapacity; ++r) {
            const uint32_t s = (c.writeIndex + r) % kCapacity;
            std::string expected;
            for (int i = 0; i < c.analog; ++i) {
                const float* slots = kxtest::AnalogArray(b, i);
                float v = slots[s];
                if (v == ZELVO_ANALOG_GAP) v = slots[s == 0 ? kCapacity - 1 : s - 1];
                if (v == ZELVO_ANALOG_GAP) v = b->Analog[i].Min;
                expected += PrintfField(v);
            }
            for (int j = 0; j < c.digital; ++j) {
                const uint8_t* slots = kxtest::DigitalArray(b, j);
                int k = static_cast<int>(s);
                while (k >= 0 && slots[k] == ZELVO_DIGITAL_GAP) --k;
                expected += ";" + std::to_string(k >= 0 ? slots[k] : slots[kCapacity - 1]);
            }
            if (AfterTime(rows[r]) != expected && ++wrong <= 5)
                ADD_FAILURE() << "row " << r << " (slot " << s << "):\n" << rows[r] << "\nnot\n" << expected;
        }
        EXPECT_EQ(wrong, 0);
    }
}

// The rows do not depend on the rounding mode a host left the unit in.
TEST_F(TrendExport, RowsAlikeInEveryRoundingMode) {
    Create(100, 0, 12, 0);
    AwkwardFloats awkward(5, 2e6f);  // where the writer rounds by itself
    std::vector<std::string> expected;
    for (int k = 0; k < 300; ++k) {
        std::vector<float> row;
        std::string fields;
        for (int i = 0; i < 12; ++i) {
            row.push_back(awkward.Next());
            fields += PrintfField(row.back());
        }
        expected.push_back(fields);
        Sample(row, {});
    }
    const unsigned saved = _MM_GET_ROUNDING_MODE();
    for (unsigned mode : kRoundingModes) {
        SCOPED_TRACE(mode);
        _MM_SET_ROUNDING_MODE(mode);
        const std::string path = dir_.File("trend.csv");
        const int32_t result = KurvexExportTrendByType(path.c_str(), "%QV72 Logger%\n");
        _MM_SET_ROUNDING_MODE(saved);
        ASSERT_EQ(result, 0);
        const std::vector<std::string> rows = DataRows(kxtest::ReadFileBytes(path));
        ASSERT_EQ(rows.size(), expected.size());
        int wrong = 0;
        for (size_t k = 0; k < rows.size(); ++k)
            if (AfterTime(rows[k]) != expected[k] && ++wrong <= 5)
                ADD_FAILURE() << rows[k] << "\nnot\n" << expected[k];
        EXPECT_EQ(wrong, 0);
    }
}

// Rows a second apart, over the changes of minute, hour and day, and recorded
// times from before the start on: each row's time is the calendar's.
TEST_F(TrendExport, ConsecutiveSecondsKeepEveryTimeField) {
    // "dd.mm.yyyy hh:mm:ss" of seconds since 1970, from the system's calendar.
    auto utc = [](uint32_t seconds) {
        const ULONGLONG ticks = (static_cast<ULONGLONG>(seconds) + 11644473600ull) * 10000000ull;
        FILETIME ft{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
        SYSTEMTIME st;
        EXPECT_TRUE(FileTimeToSystemTime(&ft, &st));
        char text[32];
        snprintf(text, sizeof text, "%02u.%02u.%04u %02u:%02u:%02u", st.wDay, st.wMonth, st.wYear, st.wHour,
                 st.wMinute, st.wSecond);
        return std::string(text);
    };
    const uint32_t kCapacity = 7200;
    const struct {
        BOOL absTime;
        uint16_t dataSource;  // 1: recorded times
        uint32_t elapsed;     // of the newest row
    } cases[] = {{0, 0, 86400 + 3600}, {1, 0, 10000}, {0, 1, 0}, {1, 1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "abs " << c.absTime << " kind " << c.dataSource);
        KurvexHardReset();
        samples_ = 0;
        Create(1000, c.absTime, 1, 0);
        Sample({1.0f}, {});
        TrendBlock* b = LiveBlock();
        ASSERT_EQ(b->Capacity, kCapacity);
        b->SampleCount = kCapacity;
        b->WriteIndex = 123;
        b->ElapsedSec = c.elapsed;
        b->ElapsedMs = 0;
        b->DataSource = c.dataSource;
        std::vector<int64_t> times;  // of each row, oldest first
        for (uint32_t r = 0; r < kCapacity; ++r) {
            // Recorded: two rows before the start (-1), then seconds with a few gaps and repeats.
            const int64_t t = c.dataSource ? static_cast<int64_t>(r) - 2 + r / 1000 - (r % 997 == 5)
                                           : static_cast<int64_t>(c.elapsed) - (kCapacity - 1 - r);
            times.push_back(t);
            TimeSlots(b)[(123 + r) % kCapacity] = static_cast<uint32_t>(t);
        }
        const std::vector<std::string> rows = DataRows(ExportBytes());
        ASSERT_EQ(rows.size(), kCapacity);
        int wrong = 0;
        for (uint32_t r = 0; r < kCapacity; ++r) {
            const uint32_t t = static_cast<uint32_t>(times[r] < 0 ? 0 : times[r]);
            const std::string expected = c.absTime ? utc(kStart + t) : Clock(t);
            if (rows[r].substr(0, rows[r].find(';')) != expected && ++wrong <= 5)
                ADD_FAILURE() << "row " << r << ": " << rows[r] << " not " << expected;
        }
        EXPECT_EQ(wrong, 0);
    }
}

TEST_F(TrendExport, ChannelNamesInTheRecordsAndTheColumnHeader) {
    Create(100, 0, 3, 2);
    KurvexConfigAnalog(0, 1, "Kesseltemperatur oben", 0, 0.0f, 1.0f);  // 21 characters
    KurvexConfigAnalog(1, 1, "Flow 2", 0, 0.0f, 1.0f);
    KurvexConfigAnalog(2, 1, "", 0, 0.0f, 1.0f);
    KurvexConfigDigital(0, 1, "Pump", 0);
    KurvexConfigDigital(1, 1, "Ventil-Stellung 1", 0);
    const std::string file = ExportBytes();
    // A name keeps 16 characters; the second text is made from the whole name.
    EXPECT_NE(file.find("\r\nAnalog.1;Kesseltemperatur;Kesseltemperatur oben;1;0;0.000;1.000\r\n"),
              std::string::npos);
    EXPECT_NE(file.find("\r\nAnalog.3;;;1;0;0.000;1.000\r\n"), std::string::npos);
    EXPECT_NE(file.find("\r\nDigital.2;Ventil-Stellung ;Ventil-Stellung 1;1;0\r\n"), std::string::npos);
    EXPECT_NE(file.find("\r\n%BeginData%\r\n;\"Kesseltemperatur\";\"Flow 2\";\"\";\"Pump\";\"Ventil-Stellung \"\r\n"
                        "%EndData%\r\n"),
              std::string::npos);
}

// Trend files and two of the controller logs carry a time per sample; the writer shows those.
TEST_F(TrendExport, RecordedSampleTimesOfImportedKinds) {
    const std::vector<std::string> spaced = {"00:00:01", "00:00:02", "00:00:03", "00:00:04"};
    const std::vector<std::string> recorded = {"00:00:00", "00:00:07", "01:00:00", "25:01:01"};
    const std::vector<std::string> recordedAbs = {OnStartDay(0), OnStartDay(7), OnStartDay(3600),
                                                  "15.11.2023 23:14:21"};
    const struct {
        uint16_t dataSource;
        BOOL absTime;
        uint16_t language;
        std::vector<std::string> times;
    } cases[] = {
        {0, 0, 0, spaced}, {1, 0, 0, recorded},    {1, 1, 0, recordedAbs}, {2, 1, 0, recordedAbs},
        {3, 0, 0, spaced}, {3, 1, 0, {OnStartDay(1), OnStartDay(2), OnStartDay(3), OnStartDay(4)}},
        {4, 1, 1, recordedAbs}, {4, 0, 2, recorded},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.dataSource << " abs " << c.absTime);
        KurvexHardReset();
        samples_ = 0;
        Create(1000, c.absTime, 1, 0);
        for (int k = 0; k < 4; ++k) Sample({static_cast<float>(k)}, {});
        TrendBlock* b = LiveBlock();
        b->DataSource = c.dataSource;
        b->Language = c.language;
        const uint32_t times[] = {0, 7, 3600, 90061};
        for (int k = 0; k < 4; ++k) TimeSlots(b)[k] = times[k];
        const std::vector<std::string> rows = DataRows(ExportBytes());
        ASSERT_EQ(rows.size(), 4u);
        for (int k = 0; k < 4; ++k) EXPECT_EQ(rows[k], c.times[k] + ";" + std::to_string(k) + ",0");
    }
}

// The reader takes the file back, and the imported trend writes the same rows with its recorded times.
TEST_F(TrendExport, ExportedFileReadsBackToTheSameRows) {
    for (BOOL absTime : {0, 1}) {
        SCOPED_TRACE(absTime);
        KurvexHardReset();
        samples_ = 0;
        Create(1000, absTime);
        KurvexConfigAnalog(0, 1, "Temp", 0xFF8000, -50.0f, 150.0f);
        KurvexConfigDigital(1, 1, "Valve", 0x123456);
        const float values[] = {20.5f, -3.25f, 0.0f, 1234.5f, 7.0f, -0.5f};
        for (int k = 0; k < 6; ++k) Sample({values[k], static_cast<float>(k)}, {static_cast<short>(k % 2), 1});
        AnalogSlots(LiveBlock(), 0)[3] = ZELVO_ANALOG_GAP;
        DigitalSlots(LiveBlock(), 1)[4] = ZELVO_DIGITAL_GAP;
        const std::string first = ExportBytes();

        const std::string path = dir_.File("trend.csv");
        ASSERT_EQ(KurvexImport(path.c_str()), 0);
        ASSERT_EQ(LiveBlock()->DataSource, 1);
        const std::string second = ExportBytes();
        const std::vector<std::string> rows = DataRows(first);
        ASSERT_EQ(rows.size(), 6u);
        EXPECT_EQ(rows[3], (absTime ? OnStartDay(4) : Clock(4)) + ";0,0;3,0;1;1");
        EXPECT_EQ(DataRows(second), rows);
        const std::string header = "\r\n;\"Temp\";\"Analog 2\";\"Digital 1\";\"Valve\"\r\n";
        EXPECT_NE(second.find(header), std::string::npos);
    }
}

TEST_F(TrendExport, FirstLineOfEachExport) {
    Create(100, 0, 1, 0);
    const std::string rest = "%BeginConfig%\r\nConfig;100;";
    const std::string path = dir_.File("first.csv");
    ASSERT_EQ(KurvexExport(path.c_str()), 0);
    EXPECT_EQ(kxtest::ReadFileBytes(path).substr(0, 18 + rest.size()), "%Tarvik Trend%\r\n\r\n" + rest);

    const struct {
        const char* firstLine;
        std::string begin;
    } cases[] = {
        {"%QV72 Logger%\n", "%QV72 Logger%\r\n\r\n"},
        {"%QV72 Logger%", "%QV72 Logger%\r\n"},  // without its own line end
        {"Anlage 3;Linie 1", "Anlage 3;Linie 1\r\n"},
        {"", "\r\n"},
        {nullptr, "\r\n"},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(KurvexExportTrendByType(path.c_str(), c.firstLine), 0);
        EXPECT_EQ(kxtest::ReadFileBytes(path).substr(0, c.begin.size() + rest.size()), c.begin + rest)
            << (c.firstLine ? c.firstLine : "null");
    }
}

TEST_F(TrendExport, WithoutARecordingNothingIsCreatedOrChanged) {
    const std::string existing = dir_.File("existing.csv");
    const std::string absent = dir_.File("absent.csv");
    kxtest::WriteFileBytes(existing, "earlier export\r\n");
    EXPECT_EQ(KurvexExport(existing.c_str()), -1);
    EXPECT_EQ(KurvexExportTrendByType(existing.c_str(), "%QV72 Logger%\n"), -1);
    EXPECT_EQ(kxtest::ReadFileBytes(existing), "earlier export\r\n");
    EXPECT_EQ(KurvexExport(absent.c_str()), -1);
    EXPECT_EQ(GetFileAttributesA(absent.c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(KurvexExport(nullptr), 3);
}

TEST_F(TrendExport, FileErrorsComeBackAsTheirCause) {
    Create(100, 0, 1, 1);
    Sample({1.0f}, {1});
    const std::string missingFolder = dir_.File("missing");
    const struct {
        std::string path;
        int32_t cause;
    } cases[] = {
        {missingFolder + "\\trend.csv", 3},  // bad path
        {dir_.Path(), 5},                    // a folder: access denied
        {"Z:\\dev\\full", 13},               // opens, then every write fails: disk full
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KurvexExport(c.path.c_str()), c.cause) << c.path;
        EXPECT_EQ(KurvexExportTrendByType(c.path.c_str(), "%QV72 Logger%\n"), c.cause) << c.path;
    }
    EXPECT_EQ(GetFileAttributesA(missingFolder.c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(KurvexExportTrendByType(nullptr, "%QV72 Logger%\n"), 3);
    // The failed exports left no file open: the same path can be written and removed at once.
    const std::string path = dir_.File("after.csv");
    EXPECT_EQ(KurvexExport(path.c_str()), 0);
    EXPECT_TRUE(DeleteFileA(path.c_str()));
}

}  // namespace
