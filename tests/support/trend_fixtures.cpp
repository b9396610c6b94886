/*
 * Builds trend files in memory and takes snapshots of the live recording. A test can start from
 * SmallTrend, edit its lines by prefix and join them into text, or hand header lines to
 * BinaryTrend, which appends packed records, the end marker and a checksum. A snapshot combines
 * the library's queries with the raw bytes of the block that LiveBlock finds.
 */
#include "trend_fixtures.h"

#include <gtest/gtest.h>
#include <stdio.h>
#include <string.h>

#include "kurvex.h"

namespace kxtest {

std::string JoinLines(const std::vector<std::string>& lines, const char* lineEnd) {
    std::string text;
    for (const auto& line : lines) text += line + lineEnd;
    return text;
}

std::string Clock(uint32_t seconds) {
    char text[32];
    // 90061 seconds give 25:01:01, since only minutes and seconds are taken modulo 60.
    snprintf(text, sizeof text, "%02u:%02u:%02u", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return text;
}

std::string TrendText::Join(const char* lineEnd) const { return JoinLines(lines, lineEnd); }

size_t TrendText::Find(const std::string& prefix) const {
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].compare(0, prefix.size(), prefix) == 0) return i;
    // The failure does not stop the test, so index 0 is still used: Insert then puts its line at
    // the front and Remove erases the first line.
    ADD_FAILURE() << "no line begins with " << prefix;
    return 0;
}

void TrendText::Insert(const std::string& beforePrefix, const std::string& line) {
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(Find(beforePrefix)), line);
}

void TrendText::Remove(const std::string& prefix) { lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(Find(prefix))); }

TrendText SmallTrend() {
    return TrendText{{
        "%QV72 Logger%",
        "",
        "%BeginConfig%",
        "Config;100;7200;2;2;0;1;-1;0",
        "Status;3;720.000;0;200;1700000000",
        "Analog.1;Temp;Temperature;1;255;0.000;100.000",
        "Analog.2;Flow;Flow rate;0;65280;-5.500;5.500",
        "Digital.1;Pump;Pump on;1;16711680",
        "Digital.2;Valve;Valve open;0;0",
        "%EndConfig%",
        "",
        "%BeginData%",
        ";\"Temp\";\"Flow\";\"Pump\";\"Valve\"",
        "00:00:00;1,5;-2,250;1;0",
        "00:00:01;2,0;0,0;0;1",
        "00:00:02;3,25;1,0;255;0",
        "%EndData%",
    }};
}

uint32_t ReferenceChecksum(const std::string& bytes) {
    uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : bytes) {
        uint32_t t = (c ^ b) & 0xFFu;
        for (int k = 0; k < 8; ++k) t = (t & 1u) ? (t >> 1) ^ 0xEDB88320u : t >> 1;
        // The complement covers only the shifted part and is taken before the XOR. A first byte of
        // 0xFF makes t 0 and c 0xFF000000; empty input returns the start value 0xFFFFFFFF.
        c = ~(c >> 8) ^ t;
    }
    return c;
}

namespace {
void PutLittleEndian(std::string& out, uint32_t v) {
    for (int k = 0; k < 4; ++k) out += static_cast<char>((v >> (8 * k)) & 0xFF);
}
}  // namespace

std::string BinaryTrend(const TrendText& header, const std::vector<BinaryRecord>& records, const uint32_t* checksum) {
    std::string records_bytes;
    for (const auto& r : records) {
        PutLittleEndian(records_bytes, r.time);
        for (float v : r.analog) {
            uint32_t bits;
            // Copies the float's bit pattern, so NaN payloads and the sign of zero reach the file
            // unchanged.
            memcpy(&bits, &v, 4);
            PutLittleEndian(records_bytes, bits);
        }
        for (uint8_t b : r.bits) records_bytes += static_cast<char>(b);
    }
    std::string file = header.Join("\n") + records_bytes + "%EndData%\n";
    // The checksum covers the record bytes alone, neither the header lines nor the end marker.
    PutLittleEndian(file, checksum ? *checksum : ReferenceChecksum(records_bytes));
    return file;
}

TrendBlock* LiveBlock() {
    const char* name = KurvexGetName();
    // Name lies inside the block, so its address less its offset is the block's start.
    return name ? reinterpret_cast<TrendBlock*>(const_cast<char*>(name) - offsetof(TrendBlock, Name)) : nullptr;
}

LiveRecording LiveRecording::Capture() {
    LiveRecording r;
    r.block = LiveBlock();
    // The block states its own length; with no recording, block stays null and bytes empty.
    if (r.block) r.bytes.assign(reinterpret_cast<const char*>(r.block), r.block->TotalSize);
    r.cycle = KurvexGetCycle();
    r.samples = KurvexGetSamples();
    r.ringLength = KurvexGetCycleTime();
    r.analog = KurvexGetChannelsAnalog();
    r.digital = KurvexGetChannelsDigital();
    return r;
}

}  // namespace kxtest
