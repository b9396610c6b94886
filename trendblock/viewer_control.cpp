// The exports that start the viewer program Zelvo2D.exe beside a module, wait
// for its configuration window, and close or query the window a host recorded.
#include <stdio.h>
#include <string.h>

#include "trendblock/block_table.h"
#include "trendblock/viewer_process.h"

namespace {

const char kViewerFile[] = "\\Zelvo2D.exe";
// The quoted viewer path and the longest switch: a quoted name of a full Name field.
const size_t kMaxSwitch = sizeof(" /hTrend=\"\"") + sizeof(TrendBlock::Name);
const size_t kMaxCommandLine = MAX_PATH + 2 + kMaxSwitch;

// The viewer beside a module (null: the host executable). Fails for a module
// path that does not fit, or a viewer path that would not; path is written only
// on success.
bool FindViewerPath(HMODULE module, char (&path)[MAX_PATH]) {
    char moduleFile[MAX_PATH];
    const DWORD n = GetModuleFileNameA(module, moduleFile, sizeof moduleFile);
    if (n == 0 || n >= sizeof moduleFile) return false;  // none, or cut short
    const char* slash = strrchr(moduleFile, '\\');
    if (!slash) return false;
    const size_t folder = static_cast<size_t>(slash - moduleFile);
    if (folder + sizeof kViewerFile > sizeof path) return false;
    memcpy(path, moduleFile, folder);
    memcpy(path + folder, kViewerFile, sizeof kViewerFile);
    return true;
}

// A block's viewer lies beside its owner module; 0 there stands for the host executable.
HMODULE OwnerModuleOf(const TrendBlock* b) {
    return reinterpret_cast<HMODULE>(static_cast<uintptr_t>(b->OwnerModule));
}

// The name goes to the viewer as one quoted argument: no quote may end it early,
// and no control character belongs in a command line.
bool IsQuotableName(const char* name, size_t length) {
    for (size_t i = 0; i < length; ++i) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        if (c == '"' || c < 0x20 || c == 0x7F) return false;
    }
    return true;
}

// Starts the viewer at path with the quoted path and the switch as its command line.
bool StartViewer(const char* path, const char* viewerSwitch, StartedProgram& viewer) {
    char commandLine[kMaxCommandLine];
    const int n = snprintf(commandLine, sizeof commandLine, "\"%s\"%s", path, viewerSwitch);
    if (n < 0 || static_cast<size_t>(n) >= sizeof commandLine) return false;
    return viewer.Start(path, commandLine);
}

// Sends the close request to the frame that holds the viewer window: its
// grandparent, and never an owner or the desktop.
void CloseViewerFrame(HWND viewerWnd) {
    if (!viewerWnd || !IsWindow(viewerWnd)) return;
    const HWND parent = GetAncestor(viewerWnd, GA_PARENT);
    const HWND frame = parent ? GetAncestor(parent, GA_PARENT) : nullptr;
    if (frame && frame != GetDesktopWindow()) SendMessageA(frame, WM_CLOSE, 0, 0);
}

}  // namespace

extern "C" {

int32_t KX_API ZelvoChannelConfigDialog(uint32_t handle) {
    const TrendBlock* b = FindTrendBlock(handle);
    char path[MAX_PATH];
    if (!b || !FindViewerPath(OwnerModuleOf(b), path)) return -1;
    char viewerSwitch[kMaxSwitch];
    snprintf(viewerSwitch, sizeof viewerSwitch, " /hConfig=%ld", static_cast<long>(static_cast<int32_t>(handle)));
    StartedProgram viewer;
    if (!StartViewer(path, viewerSwitch, viewer)) return -1;
    viewer.WaitWhileWindowOpen();
    return 0;
}

int32_t KX_API ZelvoShowFrame(uint32_t handle, int32_t nCmdShow) {
    const TrendBlock* b = FindTrendBlock(handle);
    if (!b) return -1;
    if (nCmdShow != SW_SHOW) {
        CloseViewerFrame(ViewerWindowOf(b));
        return 0;
    }
    const size_t nameLength = strnlen(b->Name, sizeof b->Name);
    char path[MAX_PATH];
    if (!IsQuotableName(b->Name, nameLength) || !FindViewerPath(OwnerModuleOf(b), path)) return -1;
    char viewerSwitch[kMaxSwitch];
    snprintf(viewerSwitch, sizeof viewerSwitch, " /hTrend=\"%.*s\"", static_cast<int>(nameLength), b->Name);
    StartedProgram viewer;
    return StartViewer(path, viewerSwitch, viewer) ? 0 : -1;
}

int32_t KX_API ZelvoIsVisible(uint32_t handle) {
    const TrendBlock* b = FindTrendBlock(handle);
    if (!b) return -1;
    return IsWindow(ViewerWindowOf(b)) ? 1 : 0;
}

int32_t KX_API ZelvoIsAvailable(int16_t feature) {
    if (feature != 1 && feature != 3 && feature != 4 && feature != 7) return 0;
    char path[MAX_PATH];
    if (!FindViewerPath(nullptr, path)) return 0;
    const DWORD attributes = GetFileAttributesA(path);
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY) ? 1 : 0;
}

int32_t KX_API ZelvoShowEmptyFrame(void) {
    char path[MAX_PATH];
    if (!FindViewerPath(nullptr, path)) return -1;
    StartedProgram viewer;
    return StartViewer(path, "", viewer) ? 0 : -1;
}

}  // extern "C"
