// Starts a program with a fixed file name and waits for its window to close.
#include "trendblock/viewer_process.h"

namespace {

// Long enough for a program to show its first window after the start.
const DWORD kStartupWaitMs = 10000;
// How often the start-up looks again for that window.
const DWORD kWindowLookMs = 50;
// How often the wait looks again whether the window still exists.
const DWORD kWindowCheckMs = 100;

struct WindowSearch {
    DWORD processId;
    HWND found;
};

BOOL CALLBACK TakeVisibleWindowOf(HWND hwnd, LPARAM param) {
    auto* search = reinterpret_cast<WindowSearch*>(param);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    if (pid != search->processId || !IsWindowVisible(hwnd)) return TRUE;
    search->found = hwnd;
    return FALSE;
}

// The first visible top-level window of the process; hidden helper windows
// (input method windows and the like) live as long as the process and do not count.
HWND TopLevelWindowOf(DWORD processId) {
    WindowSearch search{processId, nullptr};
    EnumWindows(TakeVisibleWindowOf, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The program's first visible top-level window, or null when the program ends
// or the start-up time passes without one. Input idle alone does not prove the
// window is there: a program can wait on its queue before it shows the window.
HWND WaitForFirstWindow(HANDLE process, DWORD processId) {
    WaitForInputIdle(process, kStartupWaitMs);
    for (DWORD looked = 0;; looked += kWindowLookMs) {
        if (const HWND window = TopLevelWindowOf(processId)) return window;
        if (looked >= kStartupWaitMs || WaitForSingleObject(process, kWindowLookMs) != WAIT_TIMEOUT) return nullptr;
    }
}

// Dispatches every pending message; false when WM_QUIT came, which is posted again.
bool DispatchPendingMessages() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            return false;
        }
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return true;
}

}  // namespace

StartedProgram::~StartedProgram() {
    if (process_) CloseHandle(process_);
}

bool StartedProgram::Start(const char* path, char* commandLine) {
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION started{};
    if (!CreateProcessA(path, commandLine, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started))
        return false;
    CloseHandle(started.hThread);
    process_ = started.hProcess;
    processId_ = started.dwProcessId;
    return true;
}

void StartedProgram::WaitWhileWindowOpen() {
    const HWND window = WaitForFirstWindow(process_, processId_);
    if (!window) return;
    while (DispatchPendingMessages() && IsWindow(window)) {
        const DWORD woke =
            MsgWaitForMultipleObjectsEx(1, &process_, kWindowCheckMs, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        if (woke == WAIT_OBJECT_0 || woke == WAIT_FAILED) return;
    }
}
