#include "Shell/unCaStartUp.h"
#include "Forms/reports/unReportForms.h"
#include "Platform/unNamedMutex.h"
#include "Shell/unMainForm.h"

TCaProgramState::TCaProgramState() = default;
TCaProgramState::~TCaProgramState() { EndProgram(*this); }

void StartProgram(TCaProgramState& AState)
{
    // A second copy starts as well: the mutex is no single-instance check.
    AState.Mutex = platform::CreateNamedMutex(QString::fromUtf16(RunningMutexName));
    AState.MainForm = std::make_unique<TfrmMain>();
    AState.MainForm->DoAfterFormCreate();
    AState.MainForm->SetActionsEnable(true);
    AState.Print = std::make_unique<TdmPrint>();
    AState.MainForm->show();
}

void EndProgram(TCaProgramState& AState)
{
    platform::ReleaseMutex(AState.Mutex);
    AState.MainForm.reset();
    AState.Print.reset();
}
