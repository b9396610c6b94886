// What reading and writing a full trend file costs: a 65535-sample recording
// of 12 analog and 22 digital channels, imported from binary rows, exported
// as text rows and imported again. Each import against reading the same
// file's bytes in one go, the export against writing its bytes in one go.
// Each import is timed twice: into memory that the block released before it
// used, and into new memory, whose first touch the system pays for page by page.
#include <stdio.h>
#include <string.h>

#include <string>

#include "bench/bench_timer.h"
#include "kurvex.h"
#include "kurvex_testing.h"
#include "trendfile/trend_checksum.h"
#include "zelvo.h"

namespace {

constexpr uint32_t kRows = 65535;
constexpr uint32_t kRounds = 11;

std::string Header() {
    std::string h = "%QV72 Logger%\n\n%BeginConfig%\n";
    h += "Config;100;65535;12;22;0;1;-1;0\n";
    h += "Status;65535;6553.500;6553;400;1700000000\n";
    char line[96];
    for (int i = 1; i <= ZELVO_MAX_ANALOG; ++i) {
        snprintf(line, sizeof line, "Analog.%d;A%d;Analog %d;1;%d;-100.000;100.000\n", i, i, i, i * 1000);
        h += line;
    }
    for (int j = 1; j <= ZELVO_MAX_DIGITAL; ++j) {
        snprintf(line, sizeof line, "Digital.%d;D%d;Digital %d;1;0\n", j, j, j);
        h += line;
    }
    h += "%EndConfig%\n\n%BeginData%\n";
    for (int i = 1; i <= ZELVO_MAX_ANALOG; ++i) h += ";\"A" + std::to_string(i) + "\"";
    for (int j = 1; j <= ZELVO_MAX_DIGITAL; ++j) h += ";\"D" + std::to_string(j) + "\"";
    return h + "\n";
}

void Put32(std::string& out, uint32_t v) {
    for (int k = 0; k < 4; ++k) out += static_cast<char>((v >> (8 * k)) & 0xFF);
}

// Binary rows: one second per ten records, values that change on every row.
std::string BinaryFile() {
    std::string records;
    records.reserve(static_cast<size_t>(kRows) * (4 + 4 * ZELVO_MAX_ANALOG + 3));
    for (uint32_t r = 0; r < kRows; ++r) {
        Put32(records, r / 10);
        for (uint32_t i = 0; i < ZELVO_MAX_ANALOG; ++i) {
            const float v = static_cast<float>((r * 7 + i * 13) % 2000) / 10.0f - 100.0f;
            uint32_t bits;
            memcpy(&bits, &v, 4);
            Put32(records, bits);
        }
        for (int k = 0; k < 3; ++k) records += static_cast<char>((r >> k) * 37u);
    }
    std::string file = Header() + records + "%EndData%\n";
    Put32(file, TrendChecksum(records.data(), records.size()));
    return file;
}

bool WriteWhole(const char* path, const std::string& bytes) {
    HANDLE h = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    DWORD done = 0;
    const BOOL ok = WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &done, nullptr);
    CloseHandle(h);
    return ok && done == bytes.size();
}

// The baseline: the file's bytes into memory with one read.
size_t ReadWhole(const char* path, std::string& into) {
    HANDLE h = CreateFileA(path, GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return 0;
    into.resize(GetFileSize(h, nullptr));
    DWORD done = 0;
    ReadFile(h, &into[0], static_cast<DWORD>(into.size()), &done, nullptr);
    CloseHandle(h);
    return done;
}

double Ms(uint32_t calls, double nsPerCall) { return nsPerCall * calls / 1e6; }

}  // namespace

int main() {
    char folder[MAX_PATH];
    GetTempPathA(sizeof folder, folder);
    const std::string binPath = std::string(folder) + "kx_bench_trend.bin";
    const std::string csvPath = std::string(folder) + "kx_bench_trend.csv";
    const std::string ini = std::string(folder) + "kx_bench_trend.ini";
    KxTestSetProfileName(ini.c_str());
    if (!WriteWhole(binPath.c_str(), BinaryFile())) {
        fprintf(stderr, "bench_trendfile: cannot write %s\n", binPath.c_str());
        return 1;
    }
    // A first import, so that every timed one finds a recording of its own geometry.
    KurvexCreate(100, ZELVO_MAX_ANALOG, ZELVO_MAX_DIGITAL);
    int failures = KurvexImport(binPath.c_str()) != 0;

    Median readBin, importBin, importBinFresh, writeCsv, exportCsv, readCsv, importCsv, importCsvFresh;
    std::string bytes;
    size_t binBytes = 0, csvBytes = 0;
    const std::string copyPath = std::string(folder) + "kx_bench_copy.csv";
    for (uint32_t r = 0; r < kRounds; ++r) {
        readBin.Take(NsPerCall(1, [&](uint32_t) { binBytes = ReadWhole(binPath.c_str(), bytes); }));
        // Into a block whose memory the recording before it used.
        importBin.Take(NsPerCall(1, [&](uint32_t) { failures += KurvexImport(binPath.c_str()) != 0; }));
        // Into new memory: two recordings of another size came between.
        KurvexCreate(100, ZELVO_MAX_ANALOG, ZELVO_MAX_DIGITAL);
        KurvexCreate(100, ZELVO_MAX_ANALOG, ZELVO_MAX_DIGITAL);
        importBinFresh.Take(NsPerCall(1, [&](uint32_t) { failures += KurvexImport(binPath.c_str()) != 0; }));
        exportCsv.Take(NsPerCall(1, [&](uint32_t) {
            failures += KurvexExportTrendByType(csvPath.c_str(), "%QV72 Logger%\n") != 0;
        }));
        readCsv.Take(NsPerCall(1, [&](uint32_t) { csvBytes = ReadWhole(csvPath.c_str(), bytes); }));
        writeCsv.Take(NsPerCall(1, [&](uint32_t) { failures += !WriteWhole(copyPath.c_str(), bytes); }));
        // Into new memory: the block released last is one of the recordings of another size.
        importCsvFresh.Take(NsPerCall(1, [&](uint32_t) { failures += KurvexImport(csvPath.c_str()) != 0; }));
        // Into the memory of the binary import's block, which the import before released.
        importCsv.Take(NsPerCall(1, [&](uint32_t) { failures += KurvexImport(csvPath.c_str()) != 0; }));
    }
    const int32_t ring = KurvexGetCycleTime();
    DeleteFileA(binPath.c_str());
    DeleteFileA(csvPath.c_str());
    DeleteFileA(copyPath.c_str());
    DeleteFileA(ini.c_str());
    KxTestSetProfileName(nullptr);

    printf("Trend file of %lu samples, %d analog + %d digital channels; median of %lu interleaved rounds\n\n",
           static_cast<unsigned long>(kRows), ZELVO_MAX_ANALOG, ZELVO_MAX_DIGITAL, static_cast<unsigned long>(kRounds));
    printf("%-48s %8.1f ms  (%lu bytes)\n", "read the binary file's bytes (baseline)", Ms(1, readBin.Ns()),
           static_cast<unsigned long>(binBytes));
    printf("%-48s %8.1f ms  %6.1f x baseline  (goal: at most 3 x)\n", "KurvexImport, binary rows, memory in use",
           Ms(1, importBin.Ns()), importBin.Ns() / readBin.Ns());
    printf("%-48s %8.1f ms  %6.1f x baseline\n", "KurvexImport, binary rows, fresh block", Ms(1, importBinFresh.Ns()),
           importBinFresh.Ns() / readBin.Ns());
    printf("%-48s %8.1f ms  (%lu bytes)\n", "write the text file's bytes (baseline)", Ms(1, writeCsv.Ns()),
           static_cast<unsigned long>(csvBytes));
    printf("%-48s %8.1f ms  %6.1f x baseline  (goal: at most 3 x)\n", "KurvexExportTrendByType, text rows",
           Ms(1, exportCsv.Ns()), exportCsv.Ns() / writeCsv.Ns());
    printf("%-48s %8.1f ms\n", "read the text file's bytes (baseline)", Ms(1, readCsv.Ns()));
    printf("%-48s %8.1f ms  %6.1f x baseline  (goal: at most 6 x)\n", "KurvexImport, text rows, memory in use",
           Ms(1, importCsv.Ns()), importCsv.Ns() / readCsv.Ns());
    printf("%-48s %8.1f ms  %6.1f x baseline\n", "KurvexImport, text rows, fresh block", Ms(1, importCsvFresh.Ns()),
           importCsvFresh.Ns() / readCsv.Ns());
    printf("\nring after the last import: %ld samples; failed calls: %d\n", static_cast<long>(ring), failures);
    fflush(stdout);
    return failures == 0 && ring == static_cast<int32_t>(kRows) ? 0 : 1;
}
