// Damaged trend files through KurvexImport: thousands of seeded variations of
// valid files. Nothing may crash, the result stays in the documented set, a
// refused file leaves the live recording as it was, and a loaded one leaves a
// block whose arrays lie inside it.
#include <gtest/gtest.h>

#include <stdio.h>
#include <string.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "kurvex.h"
#include "kurvex_testing.h"
#include "kx_test.h"
#include "trend_fixtures.h"
#include "zelvo.h"

namespace {

using kxtest::LiveRecording;
using kxtest::TrendText;

struct Sample {
    std::string bytes;
    const char* name;
};

std::vector<Sample> ValidFiles() {
    std::vector<Sample> files;
    TrendText text = kxtest::SmallTrend();
    files.push_back({text.Join(), "trend.csv"});

    TrendText serial = text;
    serial.Insert("Analog.1", "SerialNumber;QV-0815");
    serial.Line("Config") = "Config;100;-1;2;2;0;1;-1;0";
    files.push_back({serial.Join("\n"), "serial.csv"});

    TrendText english{{"%QV72 Logger%", "", "%BeginConfig%", "Format EN", "Config,1000,7200,1,1,1,0,-1,0",
                       "Status,2,7200.000,1,0,0", "Analog.1,Temp,Temp,1,255,0.000,100.000", "Digital.1,Pump,Pump,1,0",
                       "%EndConfig%", "", "%BeginData%", ",\"Temp\",\"Pump\"", "27/06/2019 12:00:00,1.5,0",
                       "27/06/2019 12:01:00,2.5,1", "%EndData%"}};
    files.push_back({english.Join(), "english.csv"});
    TrendText us = english;
    us.Line("Format") = "Format US";
    us.Line("27/06") = "06/27/2019 12:00:00,1.5,0";
    us.Line("27/06") = "06/27/2019 12:01:00,2.5,1";
    files.push_back({us.Join(), "us.csv"});

    TrendText header = text;
    header.Line("Digital.2") = "Digital.2;Valve;Valve open;0;0";
    header.lines.resize(header.Find(";\"Temp\"") + 1);
    std::vector<kxtest::BinaryRecord> records;
    for (uint32_t k = 0; k < 20; ++k) records.push_back({k, {0.5f * k, -1.0f * k}, {static_cast<uint8_t>(k & 3)}});
    files.push_back({kxtest::BinaryTrend(header, records), "trend.bin"});
    header.Line("Config") = "Config;100;-1;2;2;0;1;-1;0";
    files.push_back({kxtest::BinaryTrend(header, records), "counted.bin"});
    return files;
}

// Files whose data run past one read of the file and one chunk of binary
// records, so that damage falls on and around the pieces' edges.
std::vector<Sample> LongFiles() {
    std::vector<Sample> files;
    kxtest::TrendText text = kxtest::SmallTrend();
    text.Line("Config") = "Config;100;-1;2;2;0;1;-1;0";
    const size_t first = text.Find("00:00:00");
    text.lines.erase(text.lines.begin() + static_cast<long>(first), text.lines.begin() + static_cast<long>(first) + 3);
    std::vector<std::string> rows;
    for (uint32_t r = 0; r < 3000; ++r) {
        char row[64];
        snprintf(row, sizeof row, "%02u:%02u:%02u;%u,%u;-%u,5;%u;%u", r / 3600, r / 60 % 60, r % 60, r / 4, r % 10,
                 r % 97, r % 2, r % 3 == 0);
        rows.push_back(row);
    }
    text.lines.insert(text.lines.begin() + static_cast<long>(first), rows.begin(), rows.end());
    files.push_back({text.Join(), "long.csv"});

    kxtest::TrendText header = kxtest::SmallTrend();
    header.Line("Config") = "Config;100;-1;2;2;0;1;-1;0";
    header.lines.resize(header.Find(";\"Temp\"") + 1);
    std::vector<kxtest::BinaryRecord> records;
    for (uint32_t k = 0; k < 9000; ++k) records.push_back({k, {0.5f * k, -1.0f * k}, {static_cast<uint8_t>(k & 3)}});
    files.push_back({kxtest::BinaryTrend(header, records), "long.bin"});
    return files;
}

// A text file of every channel, its rows as the writer makes them, long
// enough to cross a read edge.
Sample WideFile() {
    TrendText text{{"%QV72 Logger%", "", "%BeginConfig%", "Config;100;-1;12;22;0;1;-1;0", "Status;0;0.000;0;0;0"}};
    for (int i = 1; i <= 12; ++i) text.lines.push_back("Analog." + std::to_string(i) + ";A;A;1;255;-100.000;100.000");
    for (int j = 1; j <= 22; ++j) text.lines.push_back("Digital." + std::to_string(j) + ";D;D;1;0");
    for (const char* line : {"%EndConfig%", "", "%BeginData%", ";\"A\""}) text.lines.push_back(line);
    for (uint32_t r = 0; r < 2000; ++r) {
        char row[400];
        int n = snprintf(row, sizeof row, "%02u:%02u:%02u", r / 3600, r / 60 % 60, r % 60);
        for (uint32_t i = 0; i < 12; ++i) {
            const uint32_t v = (r * 7 + i * 13) % 200000;
            n += snprintf(row + n, sizeof row - static_cast<size_t>(n), ";%s%u,%03u", v % 3 ? "-" : "", v / 1000, v % 1000);
        }
        for (uint32_t j = 0; j < 22; ++j) n += snprintf(row + n, sizeof row - static_cast<size_t>(n), ";%u", (r >> (j % 8)) & 1);
        text.lines.push_back(row);
    }
    text.lines.push_back("%EndData%");
    return {text.Join(), "wide.csv"};
}

// A field of a data row of the wide file replaced: lengths around the reader's
// windows, other forms of numbers, separators and marks in odd places.
std::string DamageAField(std::string bytes, std::mt19937& rng) {
    static const char* const kFields[] = {"123456789012345", "1234567890123456", "12345678901234567", "", "-", ",",
                                          "1,2,3", "12345,678", "1,2345", "9999,999", "-0,000", "5", " 1,5", "1,5 ",
                                          "1e5", "1;2", ";", "1\r", "\0", "7,", ",7", "+1,5", "10", "1,5e", "x"};
    const size_t data = bytes.find("%BeginData%");
    size_t at = bytes.find('\n', data + 11 + rng() % (bytes.size() - data - 11));
    if (at == std::string::npos) return bytes;
    for (uint32_t field = rng() % 35; field > 0 && at != std::string::npos; --field) at = bytes.find(';', at + 1);
    if (at == std::string::npos) return bytes;
    const size_t end = bytes.find_first_of(";\r\n", at + 1);
    if (end == std::string::npos) return bytes;
    bytes.replace(at + 1, end - at - 1, kFields[rng() % (sizeof kFields / sizeof *kFields)]);
    return bytes;
}

class Damage {
public:
    explicit Damage(uint32_t seed) : rng_(seed) {}

    std::string Apply(std::string bytes) {
        const int count = 1 + Below(3);
        for (int k = 0; k < count && !bytes.empty(); ++k) Once(bytes);
        return bytes;
    }

private:
    size_t Below(size_t n) { return n ? std::uniform_int_distribution<size_t>(0, n - 1)(rng_) : 0; }

    // A position at the start of a line, or the end.
    size_t LineStart(const std::string& b) {
        size_t at = Below(b.size() + 1);
        while (at > 0 && at < b.size() && b[at - 1] != '\n') --at;
        return at;
    }
    size_t LineEnd(const std::string& b, size_t from) {
        const size_t end = b.find('\n', from);
        return end == std::string::npos ? b.size() : end + 1;
    }

    void Once(std::string& b) {
        static const char* const kNumbers[] = {"99999999999999999999", "-2147483649", "2147483648", "4294967296",
                                               "65536", "65535", "-1", "0", "1e39", "-nan", "12,5"};
        static const char kSigns[] = {';', ',', '#', ' ', '.', '/', ':', '\r', '\n', '%'};
        switch (Below(10)) {
        case 0:  // cut
            b.resize(Below(b.size()));
            break;
        case 1:  // flipped bytes
            for (size_t n = 1 + Below(4); n > 0; --n) b[Below(b.size())] = static_cast<char>(Below(256));
            break;
        case 2: {  // a long line
            std::string line(1000 + Below(20000), 'x');
            for (size_t n = Below(50); n > 0; --n) line[Below(line.size())] = kSigns[Below(sizeof kSigns)];
            b.insert(LineStart(b), line + "\n");
            break;
        }
        case 3: {  // a number replaced by a huge or odd one
            size_t at = b.find_first_of("0123456789", Below(b.size()));
            if (at == std::string::npos) break;
            size_t end = b.find_first_not_of("0123456789.", at);
            if (end == std::string::npos) end = b.size();
            b.replace(at, end - at, kNumbers[Below(sizeof kNumbers / sizeof *kNumbers)]);
            break;
        }
        case 4:  // NUL bytes
            for (size_t n = 1 + Below(3); n > 0; --n) b.insert(Below(b.size() + 1), 1, '\0');
            break;
        case 5: {  // a line dropped
            const size_t at = LineStart(b);
            b.erase(at, LineEnd(b, at) - at);
            break;
        }
        case 6: {  // a line twice
            const size_t at = LineStart(b);
            b.insert(at, b.substr(at, LineEnd(b, at) - at));
            break;
        }
        case 7: {  // a section marker or keyword elsewhere
            static const char* const kLines[] = {"%EndData%", "%BeginData%", "%EndConfig%", "SerialNumber;x",
                                                 "Format US", "Analog.9;a;b;1;2;3;4", "Digital.9;a;b;1;2"};
            b.insert(LineStart(b), std::string(kLines[Below(sizeof kLines / sizeof *kLines)]) + "\n");
            break;
        }
        case 8:  // a field lengthened: names, texts and serials past their fields
            b.insert(Below(b.size() + 1), std::string(20 + Below(400), 'y'));
            break;
        default:  // one separator or sign changed
            b[Below(b.size())] = kSigns[Below(sizeof kSigns)];
            break;
        }
    }

    std::mt19937 rng_;
};

// Damage where a file is read in pieces: bytes changed, dropped or added
// within 40 bytes of one of the edges.
std::string DamageAtEdges(std::string bytes, std::mt19937& rng, const std::vector<size_t>& edges) {
    const size_t at = edges[rng() % edges.size()] - 40 + rng() % 80;
    if (at >= bytes.size()) return bytes;
    switch (rng() % 4) {
    case 0: bytes.resize(at); break;
    case 1: bytes[at] = "\r\n;,.0\0x"[rng() % 8]; break;
    case 2: bytes.erase(at, 1 + rng() % 3); break;
    default: bytes.insert(at, std::string(1 + rng() % 3, "\r\n;"[rng() % 3])); break;
    }
    return bytes;
}

// A loaded block's arrays lie inside it and its counts fit its ring.
void ExpectSoundBlock(const TrendBlock* b) {
    ASSERT_NE(b, nullptr);
    const uint64_t start = reinterpret_cast<uintptr_t>(b), end = start + b->TotalSize;
    const uint64_t n = b->Capacity;
    ASSERT_GT(n, 0u);
    EXPECT_LE(b->SampleCount, n);
    EXPECT_LT(b->WriteIndex, n);
    EXPECT_LE(b->AnalogCount, ZELVO_MAX_ANALOG);
    EXPECT_LE(b->DigitalCount, ZELVO_MAX_DIGITAL);
    for (int i = 0; i < b->AnalogCount; ++i) {
        EXPECT_GE(b->AnalogData[i], start + ZELVO_HEADER_SIZE);
        EXPECT_LE(b->AnalogData[i] + 4 * n, end);
    }
    for (int j = 0; j < b->DigitalCount; ++j) {
        EXPECT_GE(b->DigitalData[j], start + ZELVO_HEADER_SIZE);
        EXPECT_LE(b->DigitalData[j] + n, end);
    }
    EXPECT_LE(b->TimeData + 4 * n, end);
    EXPECT_NE(memchr(b->Name, 0, sizeof b->Name), nullptr);
    EXPECT_NE(memchr(b->Analog[0].Name, 0, sizeof b->Analog[0].Name), nullptr);
}

class ImportMutation : public ::testing::Test {
protected:
    ImportMutation() {
        KxTestSetProfileName(dir_.File("Kurvex.INI").c_str());
        KxTestSetClock(1, 1700000000u, 0);
    }
    ~ImportMutation() override {
        KxTestSetClock(0, 0, 0);
        KxTestSetProfileName(nullptr);
    }

    LiveRecording Record() {
        KurvexCreate(100, 2, 2);
        KurvexConfig(-1, 0, 0);
        for (int k = 0; k < 3; ++k) KurvexCycle(analog_, digital_);
        return LiveRecording::Capture();
    }

    // Imports cases damaged files made from the files in turn, counting the
    // refused and the loaded ones; stops at the first failure.
    void Run(const std::vector<Sample>& files, int cases, const std::function<std::string(const Sample&)>& damaged) {
        LiveRecording before = Record();
        for (int n = 0; n < cases; ++n) {
            const Sample& base = files[static_cast<size_t>(n) % files.size()];
            const std::string bytes = damaged(base);
            const std::string path = dir_.File(base.name);
            kxtest::WriteFileBytes(path, bytes);
            const int result = KurvexImport(path.c_str());
            SCOPED_TRACE("case " + std::to_string(n) + " from " + base.name + ", result " + std::to_string(result));
            ASSERT_TRUE(result == 0 || result == -1 || result == -2);
            if (result == -1) {
                ++refused_;
                ASSERT_TRUE(LiveRecording::Capture() == before);
                continue;
            }
            ++loaded_;
            ExpectSoundBlock(kxtest::LiveBlock());
            if (HasFailure()) return;
            before = Record();
        }
    }

    kxtest::TempDir dir_;
    kxtest::MessageBoxSeam seam_;  // the log readers may ask
    float analog_[12] = {};
    short digital_[22] = {};
    int refused_ = 0, loaded_ = 0;
};

TEST_F(ImportMutation, DamagedFilesAreRefusedOrLoadedSoundly) {
    Damage damage(20240611u);
    const int kCases = 3000;
    Run(ValidFiles(), kCases, [&](const Sample& base) { return damage.Apply(base.bytes); });
    if (HasFailure()) return;
    // The damage is neither all harmless nor all fatal.
    EXPECT_GT(refused_, kCases / 2);
    EXPECT_GT(loaded_, kCases / 100);
}

TEST_F(ImportMutation, LongFilesDamagedAtTheReadEdges) {
    const std::vector<Sample> files = LongFiles();
    for (const Sample& f : files) {
        const std::string path = dir_.File(f.name);
        kxtest::WriteFileBytes(path, f.bytes);
        ASSERT_EQ(KurvexImport(path.c_str()), 0) << f.name;
    }
    std::mt19937 rng(20241226u);
    Damage damage(20241227u);
    int n = 0;
    Run(files, 300, [&](const Sample& base) {
        // the read edges of 64 KB and of binary chunks
        const std::string bytes = DamageAtEdges(base.bytes, rng, {65536, 2 * 65536, 4096 * 13 + 300});
        return n++ % 3 == 0 ? damage.Apply(bytes) : bytes;
    });
    if (HasFailure()) return;
    EXPECT_GT(refused_, 0);
    EXPECT_GT(loaded_, 0);
}

// Binary records are taken in pieces of as many whole records as one read of
// the file holds, counted from the first record on.
TEST_F(ImportMutation, BinaryRecordsDamagedAtThePieceEdges) {
    const Sample binary = LongFiles()[1];
    const size_t dataStart = binary.bytes.find('\n', binary.bytes.find(";\"Temp\"")) + 1;
    const size_t piece = 65536 / 13 * 13;  // records of 13 bytes
    std::mt19937 rng(20241228u);
    Run({binary}, 200, [&](const Sample& base) {
        return DamageAtEdges(base.bytes, rng, {dataStart + piece, dataStart + piece + 13 * 16, dataStart + 9000 * 13});
    });
    if (HasFailure()) return;
    EXPECT_GT(refused_, 0);
    EXPECT_GT(loaded_, 0);
}

TEST_F(ImportMutation, WideRowsDamagedAroundTheirFields) {
    const std::vector<Sample> files = {WideFile()};
    const std::string path = dir_.File(files[0].name);
    kxtest::WriteFileBytes(path, files[0].bytes);
    ASSERT_EQ(KurvexImport(path.c_str()), 0);
    std::mt19937 rng(20261226u);
    int n = 0;
    Run(files, 200, [&](const Sample& base) {
        std::string bytes = base.bytes;
        for (uint32_t k = 1 + rng() % 3; k > 0; --k) bytes = DamageAField(bytes, rng);
        return n++ % 4 == 0 ? DamageAtEdges(bytes, rng, {65536, 2 * 65536, 3 * 65536}) : bytes;
    });
    if (HasFailure()) return;
    EXPECT_GT(refused_, 0);
    EXPECT_GT(loaded_, 0);
}

}  // namespace
