// The project handed to the panels once it is bound, and what the pages panel asks of the window.
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/foundation/ui/unCaObserverPanel.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/quantities/forms/unFrmCompSubtotal.h"
#include "BusiModel/systems/ui/unFrmLoop.h"
#include "Forms/bills/unFrmPrjQDDE.h"
#include "Forms/bills/unFrmSelQDDE.h"
#include "Forms/library_forms/unFrmComponentSet.h"
#include "Forms/library_forms/unFrmLibraryPanels.h"
#include "Forms/reports/unReportForms.h"
#include "Drawing/view/fmPrincipleImage.h"
#include "Shell/pages/fmPages.h"
#include "Shell/unCaActionManager.h"
#include "Shell/unShellForms.h"
#include "Shell/fmBookmark.h"
#include "Shell/unMainForm.h"

namespace {
// In the order the panels are given the project; the bill/quota selection form binds without a
// summary.
const char* const ProjectPanels[] = {"TfrmBookmark",     "TfrmEstimating",   "TfrmCompSummaryList", "TfrmPrjQDDE",
                                     "TfrmComponentSet", "TfrmLoop",         "TfrmCompSubtotal",    "TfrmMainEquipment",
                                     "TfrmSelQDDE",      "TfrmPrincipleImage"};
}

void TfrmMain::HandProjectToPanels(TCaProject* Project)
{
    for (const char* name : ProjectPanels) {
        QWidget* form = CreatedForm(QString::fromLatin1(name));
        if (auto* summaries = dynamic_cast<TfrmCompSummaryList*>(form))
            summaries->initData(Project);
        else if (auto* table = dynamic_cast<TfrmEstimating*>(form))
            table->InitData(Project);
        else if (auto* principle = dynamic_cast<TfrmPrincipleImage*>(form))
            principle->InitPrincipleImage();
        else if (auto* equipment = dynamic_cast<TfrmMainEquipment*>(form))
            equipment->InitData(Project);
        else if (auto* bookmarks = dynamic_cast<TfrmBookmark*>(form))
            bookmarks->InitData(Project);
        else if (auto* panel = dynamic_cast<TCaObserverPanel*>(form))
            panel->InitData(Project);
        else if (auto* sets = dynamic_cast<TfrmComponentSet*>(form))
            sets->InitData(Project);
        else if (auto* loops = dynamic_cast<TfrmLoop*>(form))
            loops->InitData(Project);
        else if (auto* sel = dynamic_cast<TfrmSelQDDE*>(form)) {
            sel->InitDBConnect(Project);
            sel->InitData(nullptr, Project);
        }
        else if (form && form == static_cast<QWidget*>(FCompSubtotalForm))
            BindCompSubtotal(Project);
        else if (form && form == static_cast<QWidget*>(FPrjQDDEForm))
            BindPrjQDDE(Project);
    }
}

void TfrmMain::WireCompParamSetting()
{
    // Message 1125 (a set chosen in the component-set panel) rebuilds the floating window's data.
    OnInitCompParamData = [this](int AIndex) {
        if (frmCompParamSetting)
            frmCompParamSetting->InitializeData(GetCurProject(), AIndex);
    };
}

void TfrmMain::ResetCompParamSetting(TCaProject* Project)
{
    // The panel keeps the set it showed last; a new project or another current set rebuilds it.
    if (frmCompParamSetting)
        frmCompParamSetting->Reset();
    auto* sets = Project ? dynamic_cast<TCaComponentSetList*>(Project->GetComponentSetList()) : nullptr;
    if (!sets)
        return;
    sets->OnAfterCurrentComponentSetChange = [](TObject*) {
        if (frmCompParamSetting)
            frmCompParamSetting->Reset();
    };
}

void TfrmMain::WirePagesPanel()
{
    if (!FPagesFormObj)
        return;
    FPagesFormObj->OnToImageDock = [this] { FromEstmatingToImageDock(); };
    FPagesFormObj->OnFloorSettings = [this] {
        if (QAction* action = ActionManager1->FindAction(QStringLiteral("actStairTools")))
            ActionManager1->Execute(action);
    };
    FPagesFormObj->OnSaveProject = [this] { return SaveProject(false); };
    // While an undo step runs the panel paints none of its rows: they may stand for components
    // the step has just taken away.
    OnSetPagesRefresh = [this](bool AEnabled) {
        if (FPagesFormObj)
            FPagesFormObj->SetCanRefresh(AEnabled);
    };
}
