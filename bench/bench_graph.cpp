// What one host cycle costs with the trend window open: KurvexCycle repaints
// the graph of 12 analog and 22 digital channels in a graph of 1000 x 600
// pixels showing all of 1000, 7200 and 65535 stored samples, and the host's
// message pump then serves the value table's repaint. The repaint draws from
// the samples that give each pixel column its pixels, so its cost follows the
// window's width: the ratio of the largest to the smallest of the three cases
// is the figure to watch (goal: at most 1.5).
#include <stdio.h>
#include <string.h>

#include <math.h>

#include <algorithm>
#include <string>

#include "bench/bench_timer.h"
#include "kurvex.h"
#include "kurvex_testing.h"
#include "zelvo.h"

namespace {

constexpr int kGraphWidth = 1000;
constexpr int kGraphHeight = 600;
constexpr uint32_t kCalls = 5;
constexpr uint32_t kRounds = 15;

// A trend file of n samples one second apart, in a ring of n samples.
std::string TrendFile(uint32_t n) {
    std::string s = "%QV72 Logger%\n\n%BeginConfig%\n";
    char line[512];
    snprintf(line, sizeof line, "Config;1000;%lu;%d;%d;0;0;0;-1\n", static_cast<unsigned long>(n), ZELVO_MAX_ANALOG,
             ZELVO_MAX_DIGITAL);
    s += line;
    snprintf(line, sizeof line, "Status;%lu;%lu.000;%lu;0;1700000000\n", static_cast<unsigned long>(n),
             static_cast<unsigned long>(n), static_cast<unsigned long>(n - 1));
    s += line;
    for (int i = 0; i < ZELVO_MAX_ANALOG; ++i) {
        snprintf(line, sizeof line, "Analog.%d;A%d;Analog %d;1;%d;-10.000;10.000\n", i + 1, i, i,
                 static_cast<int>(RGB(20 * i, 200 - 15 * i, 9 * i)));
        s += line;
    }
    for (int j = 0; j < ZELVO_MAX_DIGITAL; ++j) {
        snprintf(line, sizeof line, "Digital.%d;D%d;Digital %d;1;%d\n", j + 1, j, j,
                 static_cast<int>(RGB(10 * j, 5 * j, 200 - 9 * j)));
        s += line;
    }
    s += "%EndConfig%\n\n%BeginData%\n";
    for (int i = 0; i < ZELVO_MAX_ANALOG; ++i) s += ";\"A" + std::to_string(i) + "\"";
    for (int j = 0; j < ZELVO_MAX_DIGITAL; ++j) s += ";\"D" + std::to_string(j) + "\"";
    s += "\n";
    uint32_t noise = 1;
    for (uint32_t k = 0; k < n; ++k) {
        snprintf(line, sizeof line, "%02lu:%02lu:%02lu", static_cast<unsigned long>(k / 3600),
                 static_cast<unsigned long>(k / 60 % 60), static_cast<unsigned long>(k % 60));
        s += line;
        for (int i = 0; i < ZELVO_MAX_ANALOG; ++i) {
            noise = noise * 1664525u + 1013904223u;
            const double v = 8.0 * sin(6.283 * k * (i + 1) / n) + (noise >> 24) / 128.0 - 1.0;
            snprintf(line, sizeof line, ";%d,%03d", static_cast<int>(v), abs(static_cast<int>(v * 1000) % 1000));
            s += line;
        }
        for (int j = 0; j < ZELVO_MAX_DIGITAL; ++j) s += (k / (7 + 3 * j)) % 2 ? ";1" : ";0";
        s += "\n";
    }
    s += "%EndData%\n";
    return s;
}

LRESULT CALLBACK HostProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) { return DefWindowProcA(hwnd, msg, wp, lp); }

void PumpMessages() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

struct Found {
    HWND hwnd = nullptr;
    LONG width = 0;
};

BOOL CALLBACK WidestLeaf(HWND child, LPARAM data) {
    Found* f = reinterpret_cast<Found*>(data);
    RECT r;
    GetClientRect(child, &r);
    if (!GetWindow(child, GW_CHILD) && r.right > f->width) {
        f->width = r.right;
        f->hwnd = child;
    }
    return TRUE;
}

// The graph view: the trend window's widest leaf window.
HWND GraphView(HWND host) {
    Found found;
    EnumChildWindows(host, WidestLeaf, reinterpret_cast<LPARAM>(&found));
    return found.hwnd;
}

}  // namespace

int main() {
    char folder[MAX_PATH];
    GetTempPathA(sizeof folder, folder);
    const std::string profile = std::string(folder) + "bench_graph.ini";
    const std::string file = std::string(folder) + "bench_graph_";
    KxTestSetProfileName(profile.c_str());

    WNDCLASSA wc = {};
    wc.lpfnWndProc = HostProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "BenchGraphHost";
    RegisterClassA(&wc);
    HWND host = CreateWindowA("BenchGraphHost", "bench_graph", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 1400, 800,
                              nullptr, nullptr, wc.hInstance, nullptr);
    KurvexCreate(100, ZELVO_MAX_ANALOG, ZELVO_MAX_DIGITAL);
    KurvexCreateWindow(host);
    // Size the frame so that the graph pane gets 1000 x 600.
    int cx = kGraphWidth + 160, cy = kGraphHeight;
    for (int tries = 0; tries < 3; ++tries) {
        KurvexMoveWindow(0, 0, cx, cy);
        PumpMessages();
        RECT r = {};
        if (HWND view = GraphView(host)) GetClientRect(view, &r);
        cx += kGraphWidth - r.right;
        cy += kGraphHeight - r.bottom;
    }
    RECT graph = {};
    if (HWND view = GraphView(host)) GetClientRect(view, &graph);

    // The cases take turns round by round (each round imports its trend again),
    // so that a slow phase of the shared machine hits them alike.
    const uint32_t sizes[] = {1000, 7200, 65535};
    std::string files[3];
    for (int s = 0; s < 3; ++s) {
        files[s] = file + std::to_string(sizes[s]) + ".csv";
        const std::string text = TrendFile(sizes[s]);
        FILE* f = fopen(files[s].c_str(), "wb");
        if (!f) return 1;
        fwrite(text.data(), 1, text.size(), f);
        fclose(f);
    }
    Median best[3];
    float analog[ZELVO_MAX_ANALOG] = {};
    short digital[ZELVO_MAX_DIGITAL] = {};
    for (uint32_t r = 0; r < kRounds; ++r)
        for (int s = 0; s < 3; ++s) {
            const int32_t imported = KurvexImport(files[s].c_str());
            if (imported != 0) {
                fprintf(stderr, "bench_graph: KurvexImport of %lu samples answered %d\n",
                        static_cast<unsigned long>(sizes[s]), imported);
                return 1;
            }
            KurvexCycle(analog, digital);
            PumpMessages();
            // A host's cycle: the call, then its message loop serves the repaints the call asked for.
            best[s].Take(NsPerCall(kCalls, [&](uint32_t) {
                KurvexCycle(analog, digital);
                PumpMessages();
            }));
        }
    double ms[3] = {};
    for (int s = 0; s < 3; ++s) ms[s] = best[s].Ns() / 1e6;
    DestroyWindow(host);
    KxTestSetProfileName(nullptr);
    DeleteFileA(profile.c_str());
    for (const std::string& f : files) DeleteFileA(f.c_str());

    const double* smallest = std::min_element(ms, ms + 3);
    const double* largest = std::max_element(ms, ms + 3);
    printf("KurvexCycle with the trend window open, followed by the host's message pump: a full repaint of\n"
           "12 analog and 22 digital channels and the value table's repaint\n");
    printf("graph pane %ld x %ld pixels, whole trend shown, median of %lu rounds of %lu calls, the cases in turn\n\n",
           graph.right, graph.bottom, static_cast<unsigned long>(kRounds), static_cast<unsigned long>(kCalls));
    for (int s = 0; s < 3; ++s)
        printf("%6lu stored samples %9.2f ms per call  %5.2f x the smallest\n", static_cast<unsigned long>(sizes[s]),
               ms[s], ms[s] / *smallest);
    printf("\nratio of the largest (%lu samples) to the smallest (%lu samples): %.2f (goal: at most 1.5)\n",
           static_cast<unsigned long>(sizes[largest - ms]), static_cast<unsigned long>(sizes[smallest - ms]),
           *largest / *smallest);
    fflush(stdout);
    return 0;
}
