/*
 * Brings the program up behind a splash window and takes it down again, holding what must outlive
 * start-up in one TCaProgramState, whose destructor also runs EndProgram, so that leaving without
 * an explicit call still releases the mutex and the forms.
 */
#include "Shell/unCaStartUp.h"
#include "Forms/online/unDllImp.h"
#include "Forms/reports/unReportForms.h"
#include "Platform/unNamedMutex.h"
#include "Shell/forms/fmSplash.h"
#include "Shell/forms/fmUpgradeInf.h"
#include "Shell/unMainForm.h"

TCaProgramState::TCaProgramState() = default;
TCaProgramState::~TCaProgramState() { EndProgram(*this); }

void StartProgram(TCaProgramState& AState)
{
    // A second copy starts as well: the mutex is no single-instance check.
    AState.Mutex = platform::CreateNamedMutex(QString::fromUtf16(RunningMutexName));
    auto splash = std::make_unique<TfrmSplash>();
    splash->show();
    // The message loop is not running yet, so the splash is painted at once here instead of
    // waiting for a paint event.
    splash->repaint();
    splash->ShowMessage(QStringLiteral("正在加载主界面模块..."));
    AState.MainForm = std::make_unique<TfrmMain>();
    AState.MainForm->DoAfterFormCreate();
    AState.MainForm->SetActionsEnable(true);
    splash->ShowMessage(QStringLiteral("正在加载报表模块..."));
    AState.Print = std::make_unique<TdmPrint>();
    splash->ShowMessage(QStringLiteral("正在检测软件版本更新信息..."));
    auto upgrade = std::make_unique<TfrmUpgradeInf>();
    // The splash goes before the main window and the modal upgrade dialog appear, so it cannot
    // cover them.
    splash.reset();
    AState.MainForm->show();
    if (upgrade->NeedShow() > 0)
        upgrade->exec();
    upgrade.reset();
    // The message service is started when it is installed; start-up goes on either way.
    TCaDllHolder_ZelMessage messageService;
    if (messageService.DllIsLoaded() && messageService.ZelRovoIsRegistered())
        (void)messageService.ZelRovoStartServices();
}

void EndProgram(TCaProgramState& AState)
{
    platform::ReleaseMutex(AState.Mutex);
    AState.MainForm.reset();
    AState.Print.reset();
}
