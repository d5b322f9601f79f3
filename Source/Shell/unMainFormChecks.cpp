// The ribbon's commands of the check panels: each runs its panel's check on the open project
// and shows the panel.
#include "BusiModel/foundation/unBusyProgress.h"
#include "BusiModel/project/unCaProject.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/view/fmImage.h"
#include "Forms/checks/unFrmCheckForms.h"
#include "Shell/unCaActionManager.h"
#include "Shell/unMainForm.h"
#include "Shell/unShellForms.h"
#include <functional>

namespace {

// The progress window (maximum 3) around the check, hidden and the panel shown in every case.
void RunWithProgress(const QString& AText, QWidget* AForm, const std::function<void()>& ACheck)
{
    // The ending sits in a destructor so that it also runs when the check throws. A null form is
    // passed over.
    struct TEnd {
        QWidget* Form;
        ~TEnd()
        {
            HideMsgForm(true);
            if (Form)
                Form->show();
        }
    } end{AForm};
    // The bar stands at 1 of 3 during the check and at 2 once it returns; then the window is
    // hidden.
    ShowMsgWithProgress(AText, 0, 3);
    ShowMsgWithProgress(AText, 1, 3);
    ACheck();
    ShowMsgWithProgress(AText, 2, 3);
}

} // namespace

// The handlers look at the panel pointers when a command runs, not when it is bound, so the panels
// may be created later.
void TfrmMain::AddCheckHandlers()
{
    ActionManager1->SetHandler(QStringLiteral("actCheckPointCompExecute"), [this] {
        RunWithProgress(QStringLiteral("正在检查孤立的点构件，请稍候...."), frmCheckPointComp, [this] {
            if (frmCheckPointComp)
                frmCheckPointComp->InitData(GetCurProject());
        });
    });
    ActionManager1->SetHandler(QStringLiteral("actCheckIsolatedLineExecute"), [this] {
        RunWithProgress(QStringLiteral("正在检查含有孤立端点的线构件，请稍候...."), frmCheckIsolatedLine, [this] {
            if (frmCheckIsolatedLine)
                frmCheckIsolatedLine->InitData(GetCurProject());
        });
    });
    ActionManager1->SetHandler(QStringLiteral("actCheckPointwithVerPipeExecute"), [this] {
        if (!frmCheckNonVerticalPipe)
            return;
        TCaImageMediator& mediator = TCaImageMediator::GetInstance();
        // The mediator and the drawing form are handed over before CurrentPageShapes and InitData
        // are called.
        frmCheckNonVerticalPipe->SetImageMediator(&mediator);
        frmCheckNonVerticalPipe->SetImageForm(FImageForm);
        // Unlike the other panels this one appears only when InitData returns true, and it takes
        // its data object from the mediator instead of GetCurProject.
        if (frmCheckNonVerticalPipe->InitData(mediator.GetDataObj(), frmCheckNonVerticalPipe->CurrentPageShapes()))
            frmCheckNonVerticalPipe->show();
    });
    ActionManager1->SetHandler(QStringLiteral("actCrashCheckExecute"), [this] {
        if (!frmCheckCrash)
            return;
        // The data is loaded before the panel is shown, without a progress window.
        frmCheckCrash->GetData(GetCurProject());
        frmCheckCrash->show();
    });
    ActionManager1->SetHandler(QStringLiteral("actCheckCorePipeExecute"), [this] {
        if (!frmCheckCorePipe)
            return;
        frmCheckCorePipe->InitData(GetCurProject());
        frmCheckCorePipe->show();
    });
}
