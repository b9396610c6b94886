/*
 * Test helpers for Windows: they answer message boxes, count what a window receives, keep
 * temporary folders and take readings of windows, heaps and exports. Message boxes are answered
 * either by a callback registered with the library or by a thread timer that finds the real dialog
 * and posts its button. The timer route keeps its state in globals, so only one such answerer can
 * be in use at a time. The counting window and the temporary folder clean up after themselves in
 * their destructors.
 */
#include "kx_test.h"

#include <stdio.h>

#include "kurvex_testing.h"

namespace kxtest {

// The object's own address is registered, so it must stay in place until the destructor clears the
// callback. Clearing sets null rather than an earlier callback, so seams do not nest.
MessageBoxSeam::MessageBoxSeam() { KxTestSetMessageBoxAnswer(&MessageBoxSeam::Answer, this); }
MessageBoxSeam::~MessageBoxSeam() { KxTestSetMessageBoxAnswer(nullptr, nullptr); }

// Queued answers are used up from the front, then IDOK takes over: IDNO, IDYES queued gives IDNO,
// IDYES, IDOK, IDOK. Null texts are recorded as empty strings, since a std::string cannot be built
// from null.
int __stdcall MessageBoxSeam::Answer(void* ctx, HWND owner, const char* text, const char* caption, UINT type) {
    auto* self = static_cast<MessageBoxSeam*>(ctx);
    self->calls_.push_back({owner, text ? text : "", caption ? caption : "", type});
    if (self->answers_.empty()) return IDOK;
    const int r = self->answers_.front();
    self->answers_.erase(self->answers_.begin());
    return r;
}

namespace {

// EnumWindows reports the top-level windows of other processes too, hence the comparison of
// process ids.
BOOL CALLBACK CountOwnWindow(HWND hwnd, LPARAM count) {
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    if (pid == GetCurrentProcessId()) ++*reinterpret_cast<int*>(count);
    return TRUE;
}

BOOL CALLBACK CountWindow(HWND, LPARAM count) {
    ++*reinterpret_cast<int*>(count);
    return TRUE;
}

// EnumChildWindows walks all descendants.
BOOL CALLBACK CountWindowAndDescendants(HWND hwnd, LPARAM count) {
    // The enumeration below leaves out its starting window, so that one is counted here: a frame
    // with one child and one grandchild adds 3.
    CountWindow(hwnd, count);
    EnumChildWindows(hwnd, &CountWindow, count);
    return TRUE;
}

}  // namespace

int OwnWindows() {
    int windows = 0;
    EnumWindows(CountOwnWindow, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

int ThreadWindowsWithChildren() {
    int windows = 0;
    EnumThreadWindows(GetCurrentThreadId(), &CountWindowAndDescendants, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

size_t HeapBytesInUse() {
    HANDLE heaps[256];
    const DWORD count = GetProcessHeaps(256, heaps);
    size_t bytes = 0;
    for (DWORD i = 0; i < count && i < 256; ++i) {
        // The lock keeps other threads from changing the heap during the walk; a heap that cannot
        // be locked adds nothing to the sum.
        if (!HeapLock(heaps[i])) continue;
        // HeapWalk begins at the first entry only when given a zeroed one, so each heap needs a
        // fresh entry.
        PROCESS_HEAP_ENTRY entry = {};
        while (HeapWalk(heaps[i], &entry)) {
            if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) bytes += entry.cbData;
        }
        HeapUnlock(heaps[i]);
    }
    return bytes;
}

namespace {
// A timer procedure receives no context pointer, so the answerer and its callback share these
// globals.
UINT_PTR g_modalTimer = 0;
int g_modalButton = IDOK;
std::vector<MessageBoxCall> g_modalSeen;

BOOL CALLBACK FindDialog(HWND hwnd, LPARAM out) {
    char cls[32];
    if (GetClassNameA(hwnd, cls, sizeof cls) && strcmp(cls, "#32770") == 0 && IsWindowVisible(hwnd)) {
        *reinterpret_cast<HWND*>(out) = hwnd;
        return FALSE;
    }
    return TRUE;
}

BOOL CALLBACK CollectText(HWND child, LPARAM out) {
    char cls[32];
    char text[1024];
    // An icon is a static control as well, but without text, so it adds no empty line.
    if (GetClassNameA(child, cls, sizeof cls) && _stricmp(cls, "Static") == 0 &&
        GetWindowTextA(child, text, sizeof text) > 0) {
        auto* s = reinterpret_cast<std::string*>(out);
        if (!s->empty()) s->append("\n");
        s->append(text);
    }
    return TRUE;
}

// Runs on the thread that set the timer, called from the message box's own message loop while the
// code that opened the box is still blocked.
void CALLBACK ModalTimer(HWND, UINT, UINT_PTR, DWORD) {
    HWND dialog = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindDialog, reinterpret_cast<LPARAM>(&dialog));
    // No box is open yet; the timer repeats, so a later tick looks again.
    if (!dialog) return;
    MessageBoxCall call{GetWindow(dialog, GW_OWNER), "", "", 0};
    char caption[256] = "";
    GetWindowTextA(dialog, caption, sizeof caption);
    call.caption = caption;
    EnumChildWindows(dialog, CollectText, reinterpret_cast<LPARAM>(&call.text));
    g_modalSeen.push_back(call);
    // Posted rather than sent, so this callback returns before the dialog acts on the button and
    // closes.
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(g_modalButton, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, g_modalButton)));
}
}  // namespace

ModalBoxAnswerer::ModalBoxAnswerer(int buttonId) {
    g_modalButton = buttonId;
    // Cleared here and not in the destructor, so the record stays readable until the next answerer
    // starts.
    g_modalSeen.clear();
    g_modalTimer = SetTimer(nullptr, 0, 50, ModalTimer);
}
ModalBoxAnswerer::~ModalBoxAnswerer() { KillTimer(nullptr, g_modalTimer); }
const std::vector<MessageBoxCall>& ModalBoxAnswerer::Seen() const { return g_modalSeen; }

CountingWindow::CountingWindow(bool visible) {
    // The static initializer registers the class once per process, however many windows are made.
    static ATOM atom = [] {
        WNDCLASSA wc{};
        wc.lpfnWndProc = &CountingWindow::Proc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "KxTestCountingWindow";
        return RegisterClassA(&wc);
    }();
    (void)atom;
    hwnd_ = CreateWindowA("KxTestCountingWindow", "counting", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr,
                          GetModuleHandleA(nullptr), this);
    // Set only after creation, so messages sent while the window is being created, such as
    // WM_CREATE, are not counted.
    SetWindowLongPtrA(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    if (visible) ShowWindow(hwnd_, SW_SHOWNA);
}

CountingWindow::~CountingWindow() {
    // A test, or the default handling of WM_CLOSE, may have destroyed the window already.
    if (IsWindow(hwnd_)) DestroyWindow(hwnd_);
}

int CountingWindow::Count(UINT message) const {
    auto it = counts_.find(message);
    return it == counts_.end() ? 0 : it->second;
}

WPARAM CountingWindow::LastWParam(UINT message) const {
    auto it = lastWParam_.find(message);
    return it == lastWParam_.end() ? 0 : it->second;
}

LRESULT CALLBACK CountingWindow::Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    auto* self = reinterpret_cast<CountingWindow*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    if (self) {
        ++self->counts_[msg];
        self->lastWParam_[msg] = wp;
    }
    return DefWindowProcA(hwnd, msg, wp, lp);
}

TempDir::TempDir() {
    char base[MAX_PATH];
    GetTempPathA(sizeof base, base);
    static int serial = 0;
    for (;;) {
        char name[MAX_PATH];
        snprintf(name, sizeof name, "%skxtest_%lu_%d", base, GetCurrentProcessId(), ++serial);
        // Creation fails if the name exists, for example left by an earlier process with the same
        // id; the next serial is then tried.
        if (CreateDirectoryA(name, nullptr)) {
            path_ = name;
            break;
        }
    }
}

namespace {
// Works depth first, because RemoveDirectoryA removes only empty folders.
void RemoveTree(const std::string& dir) {
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA((dir + "\\*").c_str(), &fd);
    if (h != INVALID_HANDLE_VALUE) {
        do {
            const std::string name = fd.cFileName;
            if (name == "." || name == "..") continue;
            const std::string full = dir + "\\" + name;
            if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveTree(full);
            else
                DeleteFileA(full.c_str());
        } while (FindNextFileA(h, &fd));
        // The open search handle would keep the folder in use, so it is closed before the removal.
        FindClose(h);
    }
    RemoveDirectoryA(dir.c_str());
}
}  // namespace

TempDir::~TempDir() { RemoveTree(path_); }

// A file that cannot be opened reads as empty, so callers can poll for one that is not written
// yet.
std::string ReadFileBytes(const std::string& path) {
    std::string out;
    FILE* f = fopen(path.c_str(), "rb");
    if (!f) return out;
    char buf[65536];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
    fclose(f);
    return out;
}

void WriteFileBytes(const std::string& path, const std::string& bytes) {
    FILE* f = fopen(path.c_str(), "wb");
    if (!f) return;
    fwrite(bytes.data(), 1, bytes.size(), f);
    fclose(f);
}

std::vector<std::string> ExportedNames(HMODULE module) {
    std::vector<std::string> names;
    // A module handle is the address where the image is mapped, and the header offsets are
    // relative to it. Functions exported by ordinal alone have no entry in the name table.
    auto* base = reinterpret_cast<const BYTE*>(module);
    auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
    if (!dir.VirtualAddress) return names;
    auto* exp = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(base + dir.VirtualAddress);
    auto* nameRvas = reinterpret_cast<const DWORD*>(base + exp->AddressOfNames);
    for (DWORD i = 0; i < exp->NumberOfNames; ++i)
        names.emplace_back(reinterpret_cast<const char*>(base + nameRvas[i]));
    return names;
}

std::string ProgramFolder() {
    char path[MAX_PATH];
    DWORD n = GetModuleFileNameA(nullptr, path, sizeof path);
    std::string s(path, n);
    // Cuts before the last backslash, so C:\\t\\a.exe gives C:\\t and callers add their own
    // separator.
    return s.substr(0, s.find_last_of('\\'));
}

bool ScrollBarEnabled(HWND hwnd, LONG object) {
    SCROLLBARINFO sbi{};
    sbi.cbSize = sizeof sbi;
    GetScrollBarInfo(hwnd, object, &sbi);
    // Entries 1 and 5 are the two arrow buttons, which can be disabled separately; both must be
    // available.
    return !(sbi.rgstate[1] & STATE_SYSTEM_UNAVAILABLE) && !(sbi.rgstate[5] & STATE_SYSTEM_UNAVAILABLE);
}

void PumpMessages() {
    MSG msg;
    // Handles what is pending, including this thread's timers, and returns once the queue is empty
    // without waiting for more.
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

}  // namespace kxtest
