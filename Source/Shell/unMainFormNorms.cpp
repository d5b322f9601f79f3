// The engineering indicators of the main window: "指标检查" and "指标项".
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "Forms/online/forms/unFrmNormContrast.h"
#include "Forms/online/forms/unFrmNormEdit.h"
#include "Shell/unCaActionManager.h"
#include "Shell/unMainForm.h"

void TfrmMain::AddNormHandlers()
{
    ActionManager1->SetHandler(QStringLiteral("actNormContrastExecute"), [this] { actNormContrastExecute(); });
    ActionManager1->SetHandler(QStringLiteral("actNormEditExecute"), [this] { actNormEditExecute(); });
}

void TfrmMain::actNormContrastExecute()
{
    TfrmNormContrast contrast(this);
    contrast.InitData();
    contrast.exec();
}

void TfrmMain::actNormEditExecute()
{
    TfrmNormEdit edit(this);
    try {
        edit.InitData();
    } catch (const ECaException& e) {
        // A damaged list file: the window opens empty, and saving writes a fresh one.
        MessageDlgOwned(e.Message(), mtError, MsgDlgButtons({mbOK}), this);
    }
    edit.exec();
}
