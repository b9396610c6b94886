// Helpers shared by all tests: message boxes, a message-counting window,
// temporary folders and the library's export table.
#pragma once
#include <windows.h>

#include <map>
#include <string>
#include <vector>

namespace kxtest {

struct MessageBoxCall {
    HWND owner;
    std::string text;
    std::string caption;
    UINT type;
};

// Answers the library's message boxes through its seam while alive: records each
// box and answers it with the next queued result (IDOK when the queue is empty).
class MessageBoxSeam {
public:
    MessageBoxSeam();
    ~MessageBoxSeam();
    void QueueAnswer(int result) { answers_.push_back(result); }
    const std::vector<MessageBoxCall>& Calls() const { return calls_; }

private:
    static int __stdcall Answer(void* ctx, HWND owner, const char* text, const char* caption, UINT type);
    std::vector<MessageBoxCall> calls_;
    std::vector<int> answers_;
};

// Answers a real modal message box or dialog that appears on this thread while
// alive: a thread timer, served by the modal loop, finds the box, records its
// caption and text and presses the button with the given id.
class ModalBoxAnswerer {
public:
    explicit ModalBoxAnswerer(int buttonId = IDOK);
    ~ModalBoxAnswerer();
    const std::vector<MessageBoxCall>& Seen() const;
};

// A hidden or shown top-level window that counts the messages it receives.
class CountingWindow {
public:
    explicit CountingWindow(bool visible = true);
    ~CountingWindow();
    HWND Handle() const { return hwnd_; }
    int Count(UINT message) const;
    WPARAM LastWParam(UINT message) const;

private:
    static LRESULT CALLBACK Proc(HWND, UINT, WPARAM, LPARAM);
    HWND hwnd_ = nullptr;
    std::map<UINT, int> counts_;
    std::map<UINT, WPARAM> lastWParam_;
};

// A new empty folder below the temporary folder, removed with all its files.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "\\" + name; }

private:
    std::string path_;
};

// Whole file contents, empty when the file cannot be read.
std::string ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const std::string& bytes);

// Names in the export table of a loaded module.
std::vector<std::string> ExportedNames(HMODULE module);

// An export of a loaded module by name, as the function type Fn; null when it has none.
template <typename Fn>
Fn ExportOf(HMODULE module, const char* name) {
    return reinterpret_cast<Fn>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

// Top-level windows of this process.
int OwnWindows();

// Windows of this thread, top-level ones and all their descendants.
int ThreadWindowsWithChildren();

// Bytes of the blocks in use in all heaps of this process.
size_t HeapBytesInUse();

// The folder of the running test program, without a trailing backslash.
std::string ProgramFolder();

// Whether a window's own scroll bar (OBJID_HSCROLL or OBJID_VSCROLL) is
// enabled: neither of its arrows is unavailable.
bool ScrollBarEnabled(HWND hwnd, LONG object);

// Serves this thread's pending messages.
void PumpMessages();

}  // namespace kxtest
