// Stand-in for the viewer program Zelvo2D.exe, for the tests of the library's
// viewer control. It logs its command line to the file named by ZELVO_STUB_LOG,
// shows a frame holding a panel that holds a view (the frame a close request
// must reach), and ends when the frame closes (logging "closed <its path>" last), or after ZELVO_STUB_LIFETIME_MS
// milliseconds. With ZELVO_STUB_NO_WINDOW set it ends at once without a window.
#include <windows.h>
#include <stdlib.h>
#include <string.h>

namespace {

const UINT_PTR kLifetimeTimer = 1;

void AppendLogLine(const char* text) {
    char log[MAX_PATH];
    const DWORD n = GetEnvironmentVariableA("ZELVO_STUB_LOG", log, sizeof log);
    if (n == 0 || n >= sizeof log) return;
    HANDLE f = CreateFileA(log, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE) return;
    DWORD written;
    WriteFile(f, text, static_cast<DWORD>(strlen(text)), &written, nullptr);
    WriteFile(f, "\n", 1, &written, nullptr);
    CloseHandle(f);
}

// The last line of every run names the program that ran.
void LogClosed() {
    char line[MAX_PATH + 8] = "closed ";
    GetModuleFileNameA(nullptr, line + 7, MAX_PATH);
    AppendLogLine(line);
}

LRESULT CALLBACK FrameProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_TIMER:
        if (wp == kLifetimeTimer) DestroyWindow(hwnd);
        return 0;
    case WM_DESTROY:
        // Logged while the frame still exists, so a host waiting for it sees the line.
        LogClosed();
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wp, lp);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int nCmdShow) {
    AppendLogLine(GetCommandLineA());
    if (GetEnvironmentVariableA("ZELVO_STUB_NO_WINDOW", nullptr, 0) != 0) {
        LogClosed();
        return 0;
    }

    WNDCLASSA wc{};
    wc.lpfnWndProc = FrameProc;
    wc.hInstance = instance;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = "Zelvo2DStubFrame";
    RegisterClassA(&wc);
    HWND frame = CreateWindowA("Zelvo2DStubFrame", "Zelvo2D", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, 300,
                               200, nullptr, nullptr, instance, nullptr);
    HWND panel = CreateWindowA("STATIC", "", WS_CHILD | WS_VISIBLE, 0, 0, 280, 160, frame, nullptr, instance, nullptr);
    CreateWindowA("STATIC", "view", WS_CHILD | WS_VISIBLE, 10, 10, 200, 100, panel, nullptr, instance, nullptr);

    char lifetime[16];
    const DWORD n = GetEnvironmentVariableA("ZELVO_STUB_LIFETIME_MS", lifetime, sizeof lifetime);
    if (n > 0 && n < sizeof lifetime) SetTimer(frame, kLifetimeTimer, strtoul(lifetime, nullptr, 10), nullptr);
    ShowWindow(frame, nCmdShow);

    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return 0;
}
