// The project's settings and page tools of the ribbon whose dialogs exist.
#include "BusiModel/component_sets/unCaCompBusiType.h"
#include "BusiModel/component_sets/ui/unPrjSetting.h"
#include "BusiModel/component_sets/ui/unSetHiberarchy.h"
#include "BusiModel/component_sets/ui/unTypeSetting.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/foundation/unBusyProgress.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/project/unCaComponentList.h"
#include "BusiModel/project/unCaFloor.h"
#include "BusiModel/project/unCaProject.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/view/fmImage.h"
#include "Drawing/view/unImgView32.h"
#include "Forms/component_forms/unFrmZudProperties.h"
#include "Forms/library_forms/unFrmExImport.h"
#include "Forms/library_forms/unFrmLibraryPanels.h"
#include "Shell/forms/fmPrjComputeRule.h"
#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "Shell/forms/fmPipeFromLead.h"
#include "Shell/forms/fmPrjPrecisions.h"
#include "Shell/forms/fmPrjSurvey.h"
#include "Shell/forms/fmSysPrecisions.h"
#include "Shell/forms/fmSysComputeRule.h"
#include "Shell/forms/fmPrjUnits.h"
#include "Shell/pages/fmPages.h"
#include "Shell/unCaActionManager.h"
#include "Shell/unMainForm.h"
#include "Shell/unShellForms.h"
#include "Shell/unMainFormSettings.h"
#include "Shell/docking/fmNavigator.h"
#include "Forms/library_forms/unFrmEstimating.h"
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QVBoxLayout>
#include <QListWidget>
#include <QToolBox>

// More components than this recalculate behind the progress window.
constexpr int LargeProjectComponents = 5000;

// A missing project or component list counts as not large. So does the limit itself: 5000
// components give false, 5001 give true.
bool IsLargeProject(const TCaProject* AProject)
{
    return AProject && AProject->GetCaComponentList()
           && AProject->GetCaComponentList()->Count() > LargeProjectComponents;
}

namespace {

// The change notice, the calculation and the observers, with progress for a large project.
void RecalcProject(TCaProject* AProject, bool ANotifyProject)
{
    // The size is read once, so showing, stepping and hiding the window stay matched even if the
    // component count changes on the way.
    const bool large = IsLargeProject(AProject);
    if (large) {
        ShowBusyProgress(QStringLiteral("正在计算工程，请稍等..."), false, true);
        // One step each for the notice and the calculation, and a third when the observers are
        // told here: 3 with ANotifyProject, otherwise 2.
        SetBusyProgressMax(ANotifyProject ? 3 : 2);
    }
    // The destructor closes the progress window on every way out, an exception from Notify or Calc
    // included. For a small project it does nothing, as no window was opened.
    struct THide {
        bool Large;
        ~THide()
        {
            if (Large)
                HideBusyProgress(true);
        }
    } hide{large};
    const auto step = [large] {
        if (large)
            StepBusyProgressBy(1);
    };
    // The change notice goes out before Calc. Without ANotifyProject its first argument is null
    // and the caller has to tell the observers itself, as actStairToolsExecute does at its end.
    AProject->Notify(ANotifyProject ? AProject : nullptr, upMsg);
    step();
    AProject->Calc();
    step();
    if (ANotifyProject) {
        AProject->NotifyObservers(nullptr);
        step();
    }
}

bool AskRecalc()
{
    // Only Yes counts as consent; any other result of the box gives false.
    return MessageDlg(QStringLiteral("该操作将全部重新计算工程，确定吗？"), mtConfirmation, MsgDlgButtons({mbYes, mbNo}))
           == mrYes;
}

void ShowRecalcDone()
{
    MessageDlg(QStringLiteral("工程已全部重新计算！"), mtInformation, MsgDlgButtons({mbOK}));
}

}

void TfrmMain::AddSettingHandlers()
{
    // The handlers run long after this function has returned, so they capture the window pointer
    // or copies, never references to locals. That is why the library handlers below copy
    // openLibrary.
    const auto set = [this](const char* AName, std::function<void()> AHandler) {
        ActionManager1->SetHandler(QString::fromLatin1(AName), std::move(AHandler));
    };
    set("actPrjReCalcExecute", [this] {
        TCaProject* project = GetCurProject();
        if (!project || !AskRecalc())
            return;
        // The removal comes first so that the calculation runs on the components that are left.
        project->RemoveComponetWithoutUsefulBluePrintInfo();
        // Pending events, such as the repaint after the question box closes, are handled before
        // the calculation occupies the main thread.
        QApplication::processEvents();
        RecalcProject(project, true);
        ShowRecalcDone();
    });
    set("actPrjUnitsExecute", [this] {
        TCaProject* project = GetCurProject();
        if (!project)
            return;
        TfrmPrjUnits dialog(this);
        dialog.InitUnit(project->GetPrjUnits());
        // The conditions are tested from left to right: Cancel ends it, then unchanged units do,
        // and the recalculation question comes up only for a real change. The new units are set
        // after all three, so a refusal does not apply them.
        if (dialog.exec() != mrOk || dialog.Units() == project->GetPrjUnits() || !AskRecalc())
            return;
        project->SetPrjUnits(dialog.Units());
        RecalcProject(project, true);
        ShowRecalcDone();
    });
    set("actProjectPrecExecute", [this] {
        TCaProject* project = GetCurProject();
        if (!project)
            return;
        TfrmPrjPrecisions dialog(this);
        dialog.InitPrecisions(project->GetPrecList());
        // OK without an edit in the grid costs no recalculation and leaves the dirty flag alone.
        if (dialog.exec() != mrOk || !dialog.GridModified())
            return;
        // Unlike a change of units, this recalculates without a question. It calls Calc directly
        // and not through RecalcProject, so even a large project gets no progress window from
        // here.
        project->SetDirty(true);
        project->Calc();
        project->NotifyObservers(nullptr);
    });
    set("actSysPrecisionExecute", [this] {
        TfrmSysPrecisions dialog(this);
        (void)dialog.InitPrecisions(TfrmSysPrecisions::SystemFile());
        dialog.exec();
    });
    set("actPipeFromLeadExecute", [this] {
        // This dialog opens without a project too; it then gets an empty save path.
        TfrmPipeFromLead dialog(GetCurProject() ? GetDocSavePath() : QString(), this);
        dialog.exec();
    });
    set("actProjectSummaryExecute", [this] {
        if (!GetCurProject())
            return;
        TfrmPrjSurvey dialog(this);
        dialog.exec();
    });
    set("actPrjComputeRuleExecute", [this] {
        if (!GetCurProject())
            return;
        // Without owner, as the project's own dialog.
        TfrmPrjComputeRule dialog;
        if (dialog.exec() == mrOk && FImageForm)
            FImageForm->Image->setFocus();
    });
    set("actSetComputeRuleExecute", [this] {
        TfrmSysComputeRule dialog(this);
        dialog.exec();
    });
    // The library windows: a new one each time, modal, freed after.
    const auto openLibrary = [this](TCompSetSoure ASource) {
        // The host lives on the stack and owns the form as its child, so both are gone when the
        // handler returns. The form is a second instance beside the docked FComponentStoreForm.
        QDialog host(this);
        auto* form = new TfrmComponentStore(&host);
        form->ChangeAble(ASource);
        form->InitShowParts();
        host.setObjectName(QStringLiteral("frmComponentStoreHost"));
        // Read after ChangeAble and InitShowParts, so that a title changed by either of them is
        // the one shown.
        host.setWindowTitle(form->windowTitle());
        host.resize(720, 560);
        auto* layout = new QVBoxLayout(&host);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(form);
        host.exec();
    };
    set("actPartsLibraryExecute", [openLibrary] { openLibrary(ctSysStore); });
    set("actUserPartsLibraryExecute", [openLibrary] { openLibrary(ctCustomStore); });
    set("actExImportCompSetExecute", [this] {
        TCaProject* project = GetCurProject();
        if (!project)
            return;
        // Modal, with no owner.
        TFrmExImport form;
        form.initData(project);
        form.exec();
    });
    set("actSetMainEquipExecute", [this] {
        TCaProject* project = GetCurProject();
        if (!project || !frmMainEquipment)
            return;
        // One long-lived window serves every project, so it is filled again for the current
        // project at each call. It is shown modeless; raise brings it forward when it was already
        // open behind another window.
        frmMainEquipment->InitData(project);
        frmMainEquipment->GetImageForm(FImageForm);
        frmMainEquipment->show();
        frmMainEquipment->raise();
    });
    set("ProjectMajorActnExecute", [this] {
        TfrmTypeSetting dialog(this);
        if (!dialog.InitData(GetCurProject()))
            return;
        dialog.exec();
        // The dialog's result is not looked at: a deletion refreshes the estimating table however
        // the dialog was closed. The cast gives null, and the refresh is skipped, when that form
        // is not there.
        if (dialog.GetHasDeleted())
            if (auto* table = dynamic_cast<ICaFrmObserver*>(CreatedForm(QStringLiteral("TfrmEstimating"))))
                table->UpdateFrm();
    });
    set("actProjectStruAlloExecute", [this] {
        TCaProject* project = GetCurProject();
        TCaCompBusiType* types = project ? project->GetCompBusiType() : nullptr;
        if (!types)
            return;
        TfrmSetHiberarchy dialog(this);
        dialog.InitData(types->GetHiberarchyList());
        if (dialog.exec() == QDialog::Accepted) {
            // The rows of ListBox2 are read from top to bottom, so their order on screen becomes
            // the order of the levels.
            QStringList levels;
            for (int i = 0; i < dialog.ListBox2->count(); ++i)
                levels << dialog.ListBox2->item(i)->text();
            types->SetHiberarchyList(levels);
        }
        // Runs after Cancel as well, but only for a table that is on screen.
        if (FEstimatingForm && FEstimatingForm->isVisible())
            FEstimatingForm->RefreshView(false);
    });
    set("actStairToolsExecute", [this] { actStairToolsExecute(); });
    set("actUpgradeCompExecute", [this] { actUpgradeCompExecute(); });
    set("actEstimitingPropertiesExecute", [this] {
        TCaProject* project = GetCurProject();
        // Without an open project the mediator is not asked, and the null component ends the
        // handler.
        TCaComponent* component = project ? TCaImageMediator::GetInstance().GetCurCaComponet() : nullptr;
        if (!component)
            return;
        TfrmZudProperties dialog(this);
        if (dialog.InitData(component))
            dialog.exec();
    });
    set("actPicRenameExecute", [this] {
        if (GetCurProject() && FPagesFormObj)
            if (TCaBluePrint* page = TCaImageMediator::GetInstance().GetCurBluePrint())
                FPagesFormObj->PageRename(page);
    });
}

// Saves the floor list of the pages, runs the project settings dialog, and then either
// recalculates or puts the lists back, depending on how the dialog ended. In both cases the pages
// panel is then set to a floor that still exists and the observers are told. The dialog can change
// pages while it is open, which is why the lists must be saved before it is created.
void TfrmMain::actStairToolsExecute()
{
    TCaProject* project = GetCurProject();
    if (!project)
        return;
    auto* pages = dynamic_cast<TCaBluePrintList*>(project->GetBluePrintList());
    // Each entry is a list of its own, so later changes to a page do not reach the saved one.
    std::vector<QStringList> savedFloors;
    if (pages)
        for (int i = 0; i < pages->Count(); ++i)
            if (auto* page = dynamic_cast<TCaBluePrint*>(pages->GetItem(i)))
                savedFloors.push_back(page->GetFloorList());
    auto* floors = project->GetCompBusiType() ? dynamic_cast<TCaFloorList*>(project->GetCompBusiType()->GetFloorList())
                                              : nullptr;
    const QString shownFloor = FPagesFormObj ? FPagesFormObj->GetCurFloor() : QString();
    TCaFloor* floor = floors ? floors->GetFloorByName(shownFloor) : nullptr;
    // An empty code means that the panel showed no floor of the project, for example one of its
    // general entries.
    const QString floorCode = floor ? floor->GetFloor() : QString();
    // Results shown in the board give way to the drawing view while the floors change.
    if (FNavigatorForm && FNavigatorForm->RzGroupBar1 && FNavigatorForm->rzgrpGCJG
        && FNavigatorForm->RzGroupBar1->currentWidget() == FNavigatorForm->rzgrpGCJG) {
        FNavigatorForm->ClearSelected(FNavigatorForm->rzgrpGCJG);
        ShowFormOnImageDock(FImageForm);
    }

    TfrmPrjSetting dialog(this);
    if (!dialog.InitData(project, floor))
        return;
    // OK with changes marks the project dirty and recalculates; Cancel with changes restores the
    // pages. Without changes neither happens, and only the panel and the observers are refreshed.
    const bool accepted = dialog.exec() == QDialog::Accepted;
    const bool changed = dialog.GetFrame() && dialog.GetFrame()->GetHaveModify();
    if (accepted && changed) {
        project->SetDirty(true);
        // With false the progress has two steps and the observers are left out, since they are
        // told once at the end of this method.
        RecalcProject(project, false);
    } else if (!accepted && changed && pages) {
        ShowBusyProgress(QStringLiteral("正在还原图纸的楼层列表，请稍等..."), false, true);
        SetBusyProgressMax(pages->Count());
        // The second bound keeps the index inside the saved lists when there are more pages now
        // than before the dialog.
        for (int i = 0; i < pages->Count() && i < int(savedFloors.size()); ++i) {
            StepBusyProgressBy(1);
            if (auto* page = dynamic_cast<TCaBluePrint*>(pages->GetItem(i)))
                page->SetFloorList(&savedFloors[size_t(i)]);
        }
        HideBusyProgress(true);
    }

    // The floor the pages panel shows next: the dialog's when it is still there.
    // The dialog may have deleted it (or put copies back on cancel): it is looked up by its code.
    QString nextFloor = QStringLiteral("所有图纸");
    // Example: if the panel showed a floor that the dialog deleted, the lookup gives null and the
    // panel falls back to 所有图纸. If it showed 其它图纸 and no floor has that name, floorCode is empty
    // and that entry is kept.
    const TCaFloor* current = floors && !floorCode.isEmpty() ? floors->GetFloorByName(floorCode) : nullptr;
    if (current)
        nextFloor = current->GetFloorName();
    else if (shownFloor.compare(QStringLiteral("其它图纸"), Qt::CaseInsensitive) == 0)
        nextFloor = shownFloor;
    if (FPagesFormObj) {
        // The list is refreshed before findText searches it. A text that is not found gives -1,
        // which leaves the box without a selection.
        FPagesFormObj->GetDropDownList();
        if (FPagesFormObj->ComboBox1)
            FPagesFormObj->ComboBox1->setCurrentIndex(FPagesFormObj->ComboBox1->findText(nextFloor));
        // Called directly because a combo box sends no change signal when it is given the index it
        // already has.
        FPagesFormObj->ComboBox1Change();
    }
    // Comes after the recalculation or the restore, so the observers read the final floor lists.
    project->NotifyObservers(nullptr);
}
