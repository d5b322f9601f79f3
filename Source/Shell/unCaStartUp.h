#pragma once
// The program's start and end around its message loop, so that tests run the same steps.
#include <memory>

class TfrmMain;
class TdmPrint;
namespace platform {
class TNamedMutex;
}

struct TCaProgramState {
    TCaProgramState();
    ~TCaProgramState();
    std::unique_ptr<platform::TNamedMutex> Mutex;
    std::unique_ptr<TfrmMain> MainForm;
    std::unique_ptr<TdmPrint> Print;
};

// The name other programs look for to learn that this one runs.
inline constexpr const char16_t* RunningMutexName = u"QRTERunning";

// Everything before the message loop: the running mutex, the main window made, its forms
// created and wired, the actions enabled, the report module, then the window shown.
void StartProgram(TCaProgramState& AState);
// After the loop: the mutex released, then the main window and the report module freed.
void EndProgram(TCaProgramState& AState);
