// The viewer program control: command lines, refused names, the folder rules,
// the wait for the configuration window, the close request and the queries.
// The stand-in Zelvo2D.exe beside the test program logs its command line to
// ZELVO_STUB_LOG and a line "closed <its own path>" when it ends (with its frame).
#include <gtest/gtest.h>
#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

#include "kx_test.h"
#include "zelvo.h"

namespace {

using kxtest::CountingWindow;
using kxtest::ProgramFolder;
using kxtest::TempDir;

const DWORD kPatienceMs = 10000;
const char kClosedPrefix[] = "closed ";

// Sets an environment variable (null removes it) for this process and the
// programs it starts, until the object dies.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : name_(name) { SetEnvironmentVariableA(name, value); }
    ~ScopedVariable() { SetEnvironmentVariableA(name_, nullptr); }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* name_;
};

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1)
        lines.push_back(text.substr(start, nl - start));
    return lines;
}

bool IsClosedLine(const std::string& line) { return line.rfind(kClosedPrefix, 0) == 0; }

// The stand-in's log for one test. Stand-ins started meanwhile end by themselves
// after lifetimeMs; the destructor waits for them, so none outlives the folder.
class ViewerLog {
public:
    explicit ViewerLog(const char* lifetimeMs = "300")
        : path_(dir_.File("viewer.log")), log_("ZELVO_STUB_LOG", path_.c_str()),
          lifetime_("ZELVO_STUB_LIFETIME_MS", lifetimeMs) {}
    ~ViewerLog() {
        WaitUntil([this] {
            int open = 0;
            for (const std::string& line : Lines()) open += IsClosedLine(line) ? -1 : 1;
            return open <= 0;
        });
    }

    const TempDir& Dir() const { return dir_; }
    std::vector<std::string> Lines() const { return SplitLines(kxtest::ReadFileBytes(path_)); }
    // The command lines logged so far, without the closing lines.
    std::vector<std::string> CommandLines() const {
        std::vector<std::string> out;
        for (const std::string& line : Lines())
            if (!IsClosedLine(line)) out.push_back(line);
        return out;
    }
    // Waits, bounded, until count command lines are logged.
    std::vector<std::string> WaitForCommandLines(size_t count) const {
        WaitUntil([&] { return CommandLines().size() >= count; });
        return CommandLines();
    }
    // Proves that nothing else was started: starts an empty frame and, once it
    // has logged, gives any earlier start time to log too.
    std::vector<std::string> CommandLinesAfterMarker() const {
        EXPECT_EQ(ZelvoShowEmptyFrame(), 0);
        const size_t before = WaitForCommandLines(1).size();
        Sleep(300);
        std::vector<std::string> lines = CommandLines();
        EXPECT_EQ(lines.size(), before);
        return lines;
    }

    template <typename Done>
    static void WaitUntil(Done done) {
        for (DWORD waited = 0; !done() && waited < kPatienceMs; waited += 20) Sleep(20);
    }

private:
    TempDir dir_;
    std::string path_;
    ScopedVariable log_;
    ScopedVariable lifetime_;
};

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }
std::string HostViewer() { return ProgramFolder() + "\\Zelvo2D.exe"; }

std::string SignedDecimal(uint32_t handle) {
    char text[16];
    snprintf(text, sizeof text, "%ld", static_cast<long>(static_cast<int32_t>(handle)));
    return text;
}

// A block with one analog channel whose viewer is looked for beside owner.
uint32_t MakeBlock(HMODULE owner = nullptr, const char* name = "") {
    const uint32_t h = ZelvoCreate(owner, 1, 1000, 10, 0, 1, 0);
    if (h) strcpy(ZelvoLock(h)->Name, name);
    return h;
}

void SetViewerWnd(uint32_t h, HWND wnd) {
    ZelvoLock(h)->ViewerWnd = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(wnd));
}

void CopyFromProgramFolder(const char* file, const std::string& to) {
    ASSERT_TRUE(CopyFileA((ProgramFolder() + "\\" + file).c_str(), to.c_str(), FALSE)) << to;
}

// A path for the wide file functions, which take paths beyond MAX_PATH this way
// (the test's paths are ASCII).
std::wstring LongPath(const std::string& path) { return L"\\\\?\\" + std::wstring(path.begin(), path.end()); }

// A copy of the library loaded under another name from another folder, only to
// serve as a block's owner module; its start-up code does not run.
class OwnerModule {
public:
    explicit OwnerModule(const std::string& path) {
        const std::string library = ProgramFolder() + "\\Kurvex.dll";
        if (CopyFileW(LongPath(library).c_str(), LongPath(path).c_str(), FALSE))
            module_ = LoadLibraryExW(LongPath(path).c_str(), nullptr, DONT_RESOLVE_DLL_REFERENCES);
    }
    ~OwnerModule() {
        if (module_) FreeLibrary(module_);
    }
    OwnerModule(const OwnerModule&) = delete;
    OwnerModule& operator=(const OwnerModule&) = delete;
    HMODULE Handle() const { return module_; }

private:
    HMODULE module_ = nullptr;
};

// A new folder base, and below it one whose path is exactly length characters long.
std::string MakeFolderOfLength(const std::string& base, size_t length) {
    std::string path = base;
    CreateDirectoryA(path.c_str(), nullptr);
    while (path.size() < length) {
        const size_t room = length - path.size() - 1;  // after the backslash
        // Never leave a remainder too short for one more component.
        const size_t part = room > 120 ? 100 : room;
        path += "\\" + std::string(part, 'd');
        CreateDirectoryA(path.c_str(), nullptr);
    }
    return path;
}

struct StartedStub {
    PROCESS_INFORMATION process{};
    HWND frame = nullptr;
};

BOOL CALLBACK TakeFrameOf(HWND hwnd, LPARAM param) {
    auto* stub = reinterpret_cast<StartedStub*>(param);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    char cls[64] = "";
    GetClassNameA(hwnd, cls, sizeof cls);
    // The stand-in shows its frame once the panel and the view are in it.
    if (pid != stub->process.dwProcessId || strcmp(cls, "Zelvo2DStubFrame") != 0 || !IsWindowVisible(hwnd))
        return TRUE;
    stub->frame = hwnd;
    return FALSE;
}

// Starts the stand-in from the test itself and finds its frame.
StartedStub StartStubDirectly() {
    StartedStub stub;
    std::string commandLine = Quoted(HostViewer());
    STARTUPINFOA si{};
    si.cb = sizeof si;
    if (!CreateProcessA(HostViewer().c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                        &stub.process))
        return stub;
    WaitForInputIdle(stub.process.hProcess, kPatienceMs);
    ViewerLog::WaitUntil([&] {
        EnumWindows(TakeFrameOf, reinterpret_cast<LPARAM>(&stub));
        return stub.frame != nullptr;
    });
    return stub;
}

// --- Command lines -----------------------------------------------------------

TEST(ViewerControl, ConfigDialogPassesQuotedPathAndSignedHandleAndWaits) {
    ViewerLog log;
    const uint32_t h = MakeBlock();
    ASSERT_NE(h, 0u);
    EXPECT_EQ(ZelvoChannelConfigDialog(h), 0);
    // The stand-in's frame was gone before the call returned: its closing line is there.
    const std::vector<std::string> lines = log.Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], Quoted(HostViewer()) + " /hConfig=" + SignedDecimal(h));
    EXPECT_EQ(lines[1], kClosedPrefix + HostViewer());
}

TEST(ViewerControl, ShowFramePassesTheNameQuoted) {
    const std::string fullField(sizeof(TrendBlock::Name), 'n');  // no terminator in the field
    const std::string names[] = {"", "Line 3", "Kessel \xE4\\Ofen", fullField};
    ViewerLog log;
    std::vector<std::string> expected;
    for (const std::string& name : names) {
        const uint32_t h = MakeBlock();
        memcpy(ZelvoLock(h)->Name, name.data(), name.size());
        EXPECT_EQ(ZelvoShowFrame(h, SW_SHOW), 0) << name;
        expected.push_back(Quoted(HostViewer()) + " /hTrend=" + Quoted(name));
    }
    // The viewers run side by side and log in any order.
    std::vector<std::string> lines = log.WaitForCommandLines(expected.size());
    std::sort(lines.begin(), lines.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(lines, expected);
}

TEST(ViewerControl, EveryShowFrameStartsAnotherViewer) {
    ViewerLog log;
    const uint32_t h = MakeBlock(nullptr, "T");
    EXPECT_EQ(ZelvoShowFrame(h, SW_SHOW), 0);
    EXPECT_EQ(ZelvoShowFrame(h, SW_SHOW), 0);
    EXPECT_EQ(log.WaitForCommandLines(2).size(), 2u);
}

TEST(ViewerControl, EmptyFramePassesThePathAlone) {
    ViewerLog log;
    EXPECT_EQ(ZelvoShowEmptyFrame(), 0);
    const std::vector<std::string> lines = log.WaitForCommandLines(1);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], Quoted(HostViewer()));
}

TEST(ViewerControl, NameWithQuoteOrControlCharacterStartsNothing) {
    const char* names[] = {"a\" /hConfig=1 \"b", "end\"", "line\nbreak", "tab\there", "\x1b[2J", "del\x7f"};
    ViewerLog log;
    for (const char* name : names) {
        const uint32_t h = MakeBlock(nullptr, name);
        EXPECT_EQ(ZelvoShowFrame(h, SW_SHOW), -1) << name;
        ZelvoDestroy(h);
    }
    EXPECT_EQ(log.CommandLinesAfterMarker(), std::vector<std::string>{Quoted(HostViewer())});
}

// --- Folder rules ----------------------------------------------------------------

TEST(ViewerControl, FolderWithBlanksStartsOnlyTheViewerThere) {
    ViewerLog log;
    const std::string folder = log.Dir().File("with blank");
    ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
    const std::string viewer = folder + "\\Zelvo2D.exe";
    CopyFromProgramFolder("Zelvo2D.exe", viewer);
    // What an unquoted command line without the program's name would start instead.
    CopyFromProgramFolder("Zelvo2D.exe", log.Dir().File("with.exe"));
    {
        OwnerModule owner(folder + "\\owner.dll");
        ASSERT_NE(owner.Handle(), nullptr);
        const uint32_t h = MakeBlock(owner.Handle(), "Line 3");
        EXPECT_EQ(ZelvoShowFrame(h, SW_SHOW), 0);
        log.WaitForCommandLines(1);
        EXPECT_EQ(ZelvoChannelConfigDialog(h), 0);
        const std::vector<std::string> lines = log.WaitForCommandLines(2);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0], Quoted(viewer) + " /hTrend=\"Line 3\"");
        EXPECT_EQ(lines[1], Quoted(viewer) + " /hConfig=" + SignedDecimal(h));
    }
    ViewerLog::WaitUntil([&] { return log.Lines().size() >= 4; });
    for (const std::string& line : log.Lines()) {
        if (IsClosedLine(line)) {
            EXPECT_EQ(line, kClosedPrefix + viewer);
        }
    }
}

TEST(ViewerControl, OwnerFolderWithoutViewerFailsToStart) {
    ViewerLog log;
    OwnerModule owner(log.Dir().File("owner.dll"));
    ASSERT_NE(owner.Handle(), nullptr);
    const uint32_t h = MakeBlock(owner.Handle(), "x");
    EXPECT_EQ(ZelvoShowFrame(h, SW_SHOW), -1);
    EXPECT_EQ(ZelvoChannelConfigDialog(h), -1);
    EXPECT_EQ(log.CommandLinesAfterMarker(), std::vector<std::string>{Quoted(HostViewer())});
}

TEST(ViewerControl, ViewerPathMustFitTheLimitOfPaths) {
    ViewerLog log;
    // A folder of 247 characters holds a viewer path of 259, the longest that fits;
    // one more character and the path no longer fits while the module's own still does.
    const std::string fits = MakeFolderOfLength(log.Dir().Path(), MAX_PATH - 13);
    const std::string tooLong = MakeFolderOfLength(log.Dir().File("t"), MAX_PATH - 12);
    ASSERT_EQ(fits.size(), 247u);
    ASSERT_EQ(tooLong.size(), 248u);
    // A viewer in each, so only the length decides.
    CopyFromProgramFolder("Zelvo2D.exe", fits + "\\Zelvo2D.exe");
    CopyFromProgramFolder("Zelvo2D.exe", tooLong + "\\Zelvo2D.exe");
    {
        OwnerModule fitting(fits + "\\k.dll");
        OwnerModule overlong(tooLong + "\\k.dll");
        ASSERT_NE(fitting.Handle(), nullptr);
        ASSERT_NE(overlong.Handle(), nullptr);
        const uint32_t shortPath = MakeBlock(fitting.Handle());
        const uint32_t longPath = MakeBlock(overlong.Handle());
        EXPECT_EQ(ZelvoShowFrame(longPath, SW_SHOW), -1);
        EXPECT_EQ(ZelvoChannelConfigDialog(longPath), -1);
        EXPECT_EQ(ZelvoShowFrame(shortPath, SW_SHOW), 0);
        const std::vector<std::string> lines = log.WaitForCommandLines(1);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0], Quoted(fits + "\\Zelvo2D.exe") + " /hTrend=\"\"");
    }
}

TEST(ViewerControl, ModulePathCutShortStartsNothing) {
    ViewerLog log;
    // The module's name is longer than the limit of paths: cut short, it would
    // name the folder above, where a viewer lies.
    const std::string above = MakeFolderOfLength(log.Dir().File("m"), 200);
    const std::string below = above + "\\" + std::string(70, 'b');
    ASSERT_TRUE(CreateDirectoryW(LongPath(below).c_str(), nullptr));
    CopyFromProgramFolder("Zelvo2D.exe", above + "\\Zelvo2D.exe");
    {
        OwnerModule owner(below + "\\k.dll");
        ASSERT_NE(owner.Handle(), nullptr);
        const uint32_t h = MakeBlock(owner.Handle());
        EXPECT_EQ(ZelvoShowFrame(h, SW_SHOW), -1);
        EXPECT_EQ(ZelvoChannelConfigDialog(h), -1);
    }
    EXPECT_EQ(log.CommandLinesAfterMarker(), std::vector<std::string>{Quoted(HostViewer())});
}

TEST(ViewerControl, UnknownHandleStartsNothing) {
    ViewerLog log;
    const uint32_t gone = MakeBlock();
    ZelvoDestroy(gone);
    for (uint32_t h : {0u, gone, 0x12345678u}) {
        EXPECT_EQ(ZelvoChannelConfigDialog(h), -1) << h;
        EXPECT_EQ(ZelvoShowFrame(h, SW_SHOW), -1) << h;
        EXPECT_EQ(ZelvoShowFrame(h, SW_HIDE), -1) << h;
        EXPECT_EQ(ZelvoIsVisible(h), -1) << h;
    }
    EXPECT_EQ(log.CommandLinesAfterMarker(), std::vector<std::string>{Quoted(HostViewer())});
}

// --- The wait of the configuration dialog -----------------------------------------

TEST(ViewerControl, ConfigDialogServesHostMessagesUntilTheViewerCloses) {
    ViewerLog log("1000");
    CountingWindow host(false);
    const UINT kPosted = WM_APP + 7;
    PostMessageA(host.Handle(), kPosted, 0, 0);
    SetTimer(host.Handle(), 1, 30, nullptr);
    const uint32_t h = MakeBlock();
    EXPECT_EQ(ZelvoChannelConfigDialog(h), 0);
    KillTimer(host.Handle(), 1);
    EXPECT_EQ(log.Lines().size(), 2u) << "returned before the viewer's frame was gone";
    EXPECT_EQ(host.Count(kPosted), 1);
    EXPECT_GE(host.Count(WM_TIMER), 2);
}

TEST(ViewerControl, ConfigDialogReturnsWhenTheViewerEndsWithoutWindow) {
    ViewerLog log;
    ScopedVariable noWindow("ZELVO_STUB_NO_WINDOW", "1");
    const uint32_t h = MakeBlock();
    EXPECT_EQ(ZelvoChannelConfigDialog(h), 0);
    EXPECT_EQ(log.WaitForCommandLines(1),
              std::vector<std::string>{Quoted(HostViewer()) + " /hConfig=" + SignedDecimal(h)});
}

TEST(ViewerControl, ConfigDialogEndsTheWaitOnQuitAndPostsItAgain) {
    ViewerLog log("3000");
    const uint32_t h = MakeBlock();
    PostQuitMessage(7);
    EXPECT_EQ(ZelvoChannelConfigDialog(h), 0);
    EXPECT_EQ(log.Lines().size(), 1u) << "the wait went on after the quit";
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(msg.wParam, 7u);
}

// --- The close request -----------------------------------------------------------

HWND MakeChild(HWND parent) {
    return CreateWindowA("STATIC", "", WS_CHILD, 0, 0, 10, 10, parent, nullptr, GetModuleHandleA(nullptr), nullptr);
}
HWND MakeOwnedPopup(HWND owner) {
    return CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 10, 10, owner, nullptr, GetModuleHandleA(nullptr), nullptr);
}

TEST(ViewerControl, CloseRequestGoesToTheFrameHoldingTheViewerWindow) {
    for (int nCmdShow : {SW_HIDE, SW_SHOWNORMAL, SW_MINIMIZE}) {
        CountingWindow frame(false);
        const HWND view = MakeChild(MakeChild(frame.Handle()));
        const uint32_t h = MakeBlock();
        SetViewerWnd(h, view);
        EXPECT_EQ(ZelvoShowFrame(h, nCmdShow), 0);
        EXPECT_EQ(frame.Count(WM_CLOSE), 1) << nCmdShow;
        ZelvoDestroy(h);
    }
}

TEST(ViewerControl, CloseRequestReachesNoOwnerAndNothingAboveATopLevelWindow) {
    CountingWindow owner(false);
    CountingWindow topLevel(false);
    CountingWindow frame(false);
    const HWND ownedPopup = MakeOwnedPopup(MakeOwnedPopup(owner.Handle()));
    // Parent of parent in the sense of owners leads to the owner.
    ASSERT_EQ(GetParent(GetParent(ownedPopup)), owner.Handle());
    const HWND childOfFrame = MakeChild(frame.Handle());  // its grandparent is the desktop
    for (HWND viewerWnd : {ownedPopup, topLevel.Handle(), childOfFrame}) {
        const uint32_t h = MakeBlock();
        SetViewerWnd(h, viewerWnd);
        EXPECT_EQ(ZelvoShowFrame(h, SW_HIDE), 0);
        ZelvoDestroy(h);
    }
    EXPECT_EQ(owner.Count(WM_CLOSE), 0);
    EXPECT_EQ(topLevel.Count(WM_CLOSE), 0);
    EXPECT_EQ(frame.Count(WM_CLOSE), 0);
    EXPECT_TRUE(IsWindow(ownedPopup));
}

TEST(ViewerControl, HideWithoutViewerWindowDoesNothing) {
    ViewerLog log;
    CountingWindow gone(false);
    const HWND view = MakeChild(MakeChild(gone.Handle()));
    DestroyWindow(gone.Handle());
    for (HWND viewerWnd : {static_cast<HWND>(nullptr), view}) {
        const uint32_t h = MakeBlock();
        SetViewerWnd(h, viewerWnd);
        EXPECT_EQ(ZelvoShowFrame(h, SW_HIDE), 0);
        ZelvoDestroy(h);
    }
    EXPECT_EQ(gone.Count(WM_CLOSE), 0);
    EXPECT_EQ(log.CommandLinesAfterMarker(), std::vector<std::string>{Quoted(HostViewer())});
}

TEST(ViewerControl, CloseRequestEndsTheViewerProgram) {
    ViewerLog log("20000");
    StartedStub stub = StartStubDirectly();
    ASSERT_NE(stub.frame, nullptr);
    const HWND view = GetWindow(GetWindow(stub.frame, GW_CHILD), GW_CHILD);
    ASSERT_NE(view, nullptr);
    const uint32_t h = MakeBlock();
    SetViewerWnd(h, view);
    EXPECT_EQ(ZelvoIsVisible(h), 1);
    EXPECT_EQ(ZelvoShowFrame(h, SW_HIDE), 0);
    EXPECT_EQ(WaitForSingleObject(stub.process.hProcess, kPatienceMs), WAIT_OBJECT_0);
    EXPECT_EQ(ZelvoIsVisible(h), 0);
    CloseHandle(stub.process.hProcess);
    CloseHandle(stub.process.hThread);
}

// --- Queries ---------------------------------------------------------------------

TEST(ViewerControl, IsVisibleAsksWhetherViewerWndIsAWindow) {
    const uint32_t h = MakeBlock();
    EXPECT_EQ(ZelvoIsVisible(h), 0);
    HWND hidden;
    {
        CountingWindow window(false);
        hidden = window.Handle();
        SetViewerWnd(h, hidden);
        EXPECT_EQ(ZelvoIsVisible(h), 1) << "a hidden window counts";
    }
    EXPECT_FALSE(IsWindow(hidden));
    EXPECT_EQ(ZelvoIsVisible(h), 0);
}

// Run normally, the viewer lies beside the test program. Copies of the test
// program elsewhere run this test again with the answer they expect.
TEST(ViewerAvailable, AnswersForViewerFeaturesOnly) {
    char expected[8] = "1";
    GetEnvironmentVariableA("KXTEST_VIEWER_EXPECTED", expected, sizeof expected);
    const int present = expected[0] == '1' ? 1 : 0;
    for (int16_t feature : {1, 3, 4, 7}) EXPECT_EQ(ZelvoIsAvailable(feature), present) << feature;
    for (int16_t feature : {-1, 0, 2, 5, 6, 8, 100}) EXPECT_EQ(ZelvoIsAvailable(feature), 0) << feature;
    if (!present) {
        EXPECT_EQ(ZelvoShowEmptyFrame(), -1);
    }
}

TEST(ViewerAvailable, AnswersForTheFolderOfACopiedHost) {
    TempDir dir;
    struct Case {
        std::string folder;
        bool withViewer;
    } cases[] = {
        // Longer than the 128 characters that some file functions take.
        {MakeFolderOfLength(dir.File("long"), 200), true},
        // A folder of the viewer's name is no viewer.
        {dir.File("empty"), false},
    };
    for (const Case& c : cases) {
        CreateDirectoryA(c.folder.c_str(), nullptr);
        const std::string host = c.folder + "\\dll_tests.exe";
        CopyFromProgramFolder("dll_tests.exe", host);
        CopyFromProgramFolder("Kurvex.dll", c.folder + "\\Kurvex.dll");
        if (c.withViewer) {
            CopyFromProgramFolder("Zelvo2D.exe", c.folder + "\\Zelvo2D.exe");
        } else {
            ASSERT_TRUE(CreateDirectoryA((c.folder + "\\Zelvo2D.exe").c_str(), nullptr));
        }
        ScopedVariable expected("KXTEST_VIEWER_EXPECTED", c.withViewer ? "1" : "0");
        const std::string report = c.folder + "\\report.xml";
        std::string commandLine = Quoted(host) + " --gtest_filter=ViewerAvailable.AnswersForViewerFeaturesOnly" +
                                  " --gtest_output=xml:" + Quoted(report);
        STARTUPINFOA si{};
        si.cb = sizeof si;
        PROCESS_INFORMATION pi{};
        ASSERT_TRUE(CreateProcessA(host.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                                   &pi));
        EXPECT_EQ(WaitForSingleObject(pi.hProcess, 60000), WAIT_OBJECT_0);
        DWORD exitCode = 1;
        GetExitCodeProcess(pi.hProcess, &exitCode);
        EXPECT_EQ(exitCode, 0u) << c.folder;
        // The copy ran that one test, and it passed.
        EXPECT_NE(kxtest::ReadFileBytes(report).find("tests=\"1\" failures=\"0\""), std::string::npos);
        CloseHandle(pi.hProcess);
        CloseHandle(pi.hThread);
    }
}

}  // namespace
