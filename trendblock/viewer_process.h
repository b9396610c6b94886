// Starting the viewer program and waiting, with the host's messages served,
// until its window is gone.
#pragma once
#include <windows.h>

// One started program. The process handle is held only while this object lives.
class StartedProgram {
public:
    StartedProgram() = default;
    ~StartedProgram();
    StartedProgram(const StartedProgram&) = delete;
    StartedProgram& operator=(const StartedProgram&) = delete;

    // Starts the file at path, shown normally, with the given command line (which
    // repeats the path as its first argument; CreateProcessA may write into it).
    bool Start(const char* path, char* commandLine);

    // Waits while the program's top-level window exists and the program runs,
    // dispatching the calling thread's messages meanwhile; returns as soon as the
    // program ends without a window, or when none shows within the start-up
    // time. A WM_QUIT taken meanwhile is posted again.
    void WaitWhileWindowOpen();

private:
    HANDLE process_ = nullptr;
    DWORD processId_ = 0;
};
