/*
 * Runs the trend window inside a host window and feeds it simulated samples. ShowTrendWindow
 * creates the host, configures the library through the function table, records some history and
 * then stays in the message loop until the window is destroyed. HostProc reaches the state of the
 * run through g_state: one timer records a sample per tick, and an optional second one saves the
 * picture and closes the window. Menu commands go either to the library's functions or to the
 * trend window's frame.
 */
#include "tools/demo/trend_window_demo.h"

#include <stdio.h>
#include <windows.h>

#include <vector>

#include "tools/demo/png_writer.h"
#include "tools/demo/process_simulator.h"

namespace {

// Used for the library's cycle, the simulator and the timer alike, so that recorded time and plant
// time advance by the same step.
constexpr int32_t kHostCycleMs = 100;
constexpr UINT_PTR kCycleTimer = 1;
constexpr UINT_PTR kCloseTimer = 2;

// The host's menu: pause and copy through the exports; printing and its
// preview are the trend window's own commands, sent to its frame, which hands
// them to the graph.
constexpr UINT kMenuPause = 1;
constexpr UINT kMenuCopy = 2;
constexpr UINT kFilePrint = 0xE107;
constexpr UINT kFilePrintPreview = 0xE109;

// The two pointers refer to the caller's arguments, which outlive the state because
// ShowTrendWindow returns only after the loop ends.
struct DemoState {
    const KurvexApi* api;
    const TrendWindowOptions* options;
    // Runs on from the history into the timer cycles, so the signals continue without a jump.
    uint32_t sample = 0;
    bool pictureSaved = false;
};
// Set only while ShowTrendWindow runs, and a single pointer, so one run at a time. HostProc checks
// it for null.
DemoState* g_state = nullptr;

// Digital values are widened from bytes to the short array that Cycle is given.
void FeedOneCycle(DemoState& s) {
    const ProcessSample p = SimulateProcess(s.sample++, kHostCycleMs);
    float analog[ZELVO_MAX_ANALOG];
    short digital[ZELVO_MAX_DIGITAL];
    for (int i = 0; i < ZELVO_MAX_ANALOG; ++i) analog[i] = p.analog[i];
    for (int j = 0; j < ZELVO_MAX_DIGITAL; ++j) digital[j] = p.digital[j];
    s.api->Cycle(analog, digital);
}

// The window's client area as it is on the screen, children included.
bool SavePicture(HWND hwnd, const std::string& path) {
    RECT client;
    GetClientRect(hwnd, &client);
    const int w = client.right, h = client.bottom;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = w;
    // A negative height puts the top row first in memory, the order WritePng expects.
    info.bmiHeader.biHeight = -h;
    info.bmiHeader.biPlanes = 1;
    // With 32 bits per pixel the rows need no padding, so the bitmap can be copied as one run of w
    // * h values.
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HDC screen = GetDC(hwnd);
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC memory = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, w, h, screen, 0, 0, SRCCOPY);
    // GDI may batch its drawing; the copy must be finished before the bits are read directly.
    GdiFlush();
    std::vector<uint32_t> pixels(static_cast<const uint32_t*>(bits),
                                 static_cast<const uint32_t*>(bits) + static_cast<size_t>(w) * static_cast<size_t>(h));
    // A bitmap cannot be deleted while it is selected into a device context, so the old one goes
    // back first.
    SelectObject(memory, old);
    DeleteDC(memory);
    DeleteObject(bitmap);
    ReleaseDC(hwnd, screen);
    return WritePng(path, w, h, pixels);
}

// The window that receives the bar owns it and destroys it, popup included, when it is destroyed
// itself.
HMENU MakeHostMenu() {
    HMENU trend = CreatePopupMenu();
    AppendMenuA(trend, MF_STRING, kMenuPause, "&Pause");
    AppendMenuA(trend, MF_STRING, kMenuCopy, "&Copy picture");
    AppendMenuA(trend, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(trend, MF_STRING, kFilePrint, "P&rint...");
    AppendMenuA(trend, MF_STRING, kFilePrintPreview, "Print pre&view");
    HMENU bar = CreateMenu();
    AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(trend), "&Trend");
    return bar;
}

void OnHostCommand(HWND hwnd, const KurvexApi& api, UINT id) {
    switch (id) {
    case kMenuPause:
        api.TogglePause();
        // The check mark follows what the library reports after the toggle, not a flag kept here
        // that could drift from it.
        CheckMenuItem(GetMenu(hwnd), kMenuPause, api.GetPause() ? MF_CHECKED : MF_UNCHECKED);
        break;
    case kMenuCopy:
        api.Copy();
        break;
    case kFilePrint:
    case kFilePrintPreview:
        // The trend window's frame is taken as the host's first child; without a child the command
        // is dropped.
        if (HWND frame = GetWindow(hwnd, GW_CHILD)) SendMessageA(frame, WM_COMMAND, MAKEWPARAM(id, 0), 0);
        break;
    }
}

LRESULT CALLBACK HostProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    DemoState* s = g_state;
    switch (msg) {
    case WM_COMMAND:
        if (s) OnHostCommand(hwnd, *s->api, LOWORD(wp));
        return 0;
    case WM_SIZE:
        if (s) s->api->MoveWindow(0, 0, LOWORD(lp), HIWORD(lp));
        return 0;
    case WM_TIMER:
        // Timer messages are merged when the loop is busy, so plant time counts the cycles fed and
        // may lag behind the clock.
        if (wp == kCycleTimer && s) FeedOneCycle(*s);
        if (wp == kCloseTimer && s) {
            // A timer repeats until it is killed; another tick would take the picture again.
            KillTimer(hwnd, kCloseTimer);
            if (!s->options->pngPath.empty()) s->pictureSaved = SavePicture(hwnd, s->options->pngPath);
            // Posted after the picture is taken. The default handling of WM_CLOSE destroys the
            // window, and WM_DESTROY then ends the loop.
            PostMessageA(hwnd, WM_CLOSE, 0, 0);
        }
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcA(hwnd, msg, wp, lp);
    }
}

}  // namespace

bool ShowTrendWindow(const KurvexApi& api, const TrendWindowOptions& options) {
    printf("\n== The trend window in a window of the host ==\n");
    DemoState state{&api, &options};
    // Set before the window is created, because CreateWindowA already sends messages to HostProc.
    g_state = &state;
    WNDCLASSA wc = {};
    wc.lpfnWndProc = &HostProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_3DFACE + 1);
    wc.lpszClassName = "KurvexDemoHost";
    RegisterClassA(&wc);
    // WS_CLIPCHILDREN keeps the host's background from being painted over the trend window.
    HWND host = CreateWindowA("KurvexDemoHost", "Kurvex demo host", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 40, 40,
                              960, 600, nullptr, MakeHostMenu(), wc.hInstance, nullptr);
    if (!host) {
        fprintf(stderr, "demo_host: no host window\n");
        g_state = nullptr;
        return false;
    }
    api.Create(kHostCycleMs, ZELVO_MAX_ANALOG, ZELVO_MAX_DIGITAL);
    api.ConfigAnalog(0, 1, "Boiler temp", 0x00FF0000, 0.0f, 100.0f);
    api.ConfigAnalog(1, 1, "Feed flow", 0x0000A000, 0.0f, 100.0f);
    api.ConfigAnalog(2, 1, "Drum level", 0x000000FF, 0.0f, 150.0f);
    api.ConfigDigital(0, 1, "Feed pump on", 0x00FF8000);
    api.ConfigDigital(1, 1, "Burner on", 0x000080FF);
    // Boiler temperature on the left scale, feed flow on the right; relative
    // time, so the history fed at once below is recorded at full speed.
    api.Config(0, 1, 0);
    api.CreateTrendWindow(host);
    RECT client;
    GetClientRect(host, &client);
    // The trend window is created after the host has its size, so it is fitted once here; WM_SIZE
    // does it from then on.
    api.MoveWindow(0, 0, client.right, client.bottom);
    // Some history first, so the window opens on a filled graph.
    for (int n = 0; n < 3000; ++n) FeedOneCycle(state);
    ShowWindow(host, SW_SHOW);
    UpdateWindow(host);
    // Started after the 3000 history samples, so the first tick records sample 3000, at 300 s of
    // plant time.
    SetTimer(host, kCycleTimer, kHostCycleMs, nullptr);
    if (options.closeAfterSeconds > 0) SetTimer(host, kCloseTimer, static_cast<UINT>(options.closeAfterSeconds) * 1000, nullptr);
    printf("Feeding a simulated plant every %ld ms; %s\n", static_cast<long>(kHostCycleMs),
           options.closeAfterSeconds > 0 ? "the window closes itself" : "close the window to end");
    // Makes the text appear before the loop blocks, even when the output goes to a pipe.
    fflush(stdout);

    MSG msg;
    // GetMessageA returns 0 for WM_QUIT and -1 on an error; both end the loop.
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    // Cleared before state goes out of scope, so no later message can reach it.
    g_state = nullptr;
    printf("Trend window closed after %lu host cycles\n", static_cast<unsigned long>(state.sample));
    if (!options.pngPath.empty()) {
        if (!state.pictureSaved) fprintf(stderr, "demo_host: the picture was not saved to %s\n", options.pngPath.c_str());
        else printf("Picture of the window saved to %s\n", options.pngPath.c_str());
    }
    // Without a path there is no picture to fail, so the result is true.
    return options.pngPath.empty() || state.pictureSaved;
}
