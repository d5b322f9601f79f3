/*
 * Binds the about, upgrade and window layout commands to their dialogs and gives the ribbon the
 * colours of the program's skin.
 */
#include "Shell/docking/unCaMainDocking.h"
#include "Shell/forms/fmManageLayout.h"
#include "Shell/forms/fmSaveLayout.h"
#include "Shell/forms/fmSplash.h"
#include "Shell/forms/fmUpgradeInf.h"
#include "Shell/unCaActionManager.h"
#include "Shell/unCaRibbon.h"
#include "Shell/unCaRibbonSkin.h"
#include "Shell/unMainForm.h"
#include <QDockWidget>

void TfrmMain::AddIdentityHandlers()
{
    ActionManager1->SetHandler(QStringLiteral("actAboutExecute"), [this] {
        TfrmAbout about(this);
        about.exec();
    });
    ActionManager1->SetHandler(QStringLiteral("actUpgradeExecute"), [this] {
        TfrmUpgradeInf notice(this);
        ExecuteUpgradeCheck(notice);
    });
    ActionManager1->SetHandler(QStringLiteral("actSaveLayoutExecute"), [this] {
        // Tested when the command runs, not when it is bound, so the layout commands do nothing as
        // long as there is no FMainDocking.
        if (FMainDocking)
            SaveLayoutCommand(*FMainDocking, this);
    });
    ActionManager1->SetHandler(QStringLiteral("actResetLayoutExecute"), [this] {
        if (FMainDocking)
            FMainDocking->actResetLayoutExecute();
    });
    ActionManager1->SetHandler(QStringLiteral("actLayoutAdminExecute"), [this] {
        if (FMainDocking)
            LayoutAdminCommand(*FMainDocking, this, static_cast<QWidget*>(FindDock(QStringLiteral("图板"))));
    });
}

// Reads ProgramSkinName at the moment of the call, so a skin name changed later needs another
// call.
void TfrmMain::SelectRibbonSkin() { rbnMain->SetColorScheme(RibbonSkins().SchemeOfSkin(ProgramSkinName)); }
