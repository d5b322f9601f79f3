/*
 * Offers two pages to choose a component set from: the first hands back a set the project already
 * has, the second copies a library set and has its parameters edited. InitData comes first,
 * because it stores the project and passes the filter on before the pages are filled. ChooseSet
 * then serves the OK button and the double clicks of both pages. A copied library set goes
 * straight into the project in line mode, while in device mode FNewCompSet holds it until the
 * caller takes it.
 */
#include "BusiModel/systems/ui/unFrmLoopEditor.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/component_sets/unCaComponentStore.h"
#include "BusiModel/component_sets/unCaComponentStoreIntf.h"
#include "BusiModel/component_sets/unCaSysComponent.h"
#include "BusiModel/component_sets/unCaTemplateParamList.h"
#include "BusiModel/expressions/unCaCompSysInputView.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/geometry/unCaSupportFormats.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/systems/ui/unFrmPrjSelCompSetFrame.h"
#include "CommForm/compviews/unCaCompSetPageView.h"
#include "CommForm/unDialogButtons.h"
#include "CommForm/unZephraGrid.h"
#include "Forms/component_forms/unFrmCompSetProperties.h"
#include <QCoreApplication>
#include <QEvent>
#include "Forms/library_forms/unFrmCompSetPropShow.h"
#include "Forms/component_forms/unFrmSelCompSetView.h"
#include <QListWidget>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

// Fills a static hook, so it has to run before a panel asks for the dialog. The hook answers false
// both when InitData refuses the set and when the user cancels.
void InstallCompSetPropEditDialog()
{
    TfrmCompSetPropShow::EditCompSetDialog = [](QWidget* AOwner, TCaComponentSet* ASet) {
        TfrmCompSetPropEdit edit(AOwner);
        if (!edit.InitData(ASet, true))
            return false;
        // With a null receiver this drops each connection of the list's itemChanged, whoever made
        // it, so ticking an entry calls no handler. It touches this one dialog instance.
        QObject::disconnect(edit.frmCompSetProperties->chklst_QDDE, &QListWidget::itemChanged, nullptr, nullptr);
        return edit.exec() == QDialog::Accepted;
    };
}

// --- The chooser -------------------------------------------------------------------------------

TfrmLoopEditorFrame::TfrmLoopEditorFrame(QWidget* AParent)
    : QWidget(AParent), pgcSel(new QTabWidget(this)), frmPrjSelCompSetFrame(new TfrmPrjSelCompSetFrame(this)),
      frmSelCompSetView(new TfrmSelCompSetView(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pgcSel);
    pgcSel->addTab(frmPrjSelCompSetFrame, QStringLiteral("工程构件类"));
    pgcSel->addTab(frmSelCompSetView, QStringLiteral("构件库"));
    // The library page opens first. ChooseSet tests for index 0 as the project page, so the order
    // of the two addTab calls matters.
    pgcSel->setCurrentIndex(1);
}

// The library frame gets the filter at once, the project frame only in InitData from the two
// stored fields. Call this before InitData, or the project frame works with the previous filter.
void TfrmLoopEditorFrame::SetFilter(bool IsDtLines, const QString& Spec)
{
    FFilterSpec = Spec;
    FHasFilter = IsDtLines;
    // Spec is captured by value, because the frame may call the filter after this method has
    // returned.
    frmSelCompSetView->SetFilter(CurSysCompStore(), CurUserCompStore(), IsDtLines, [Spec](TCaSysComponentSet* ASet, bool& Accept) {
        Accept = Spec == QStringLiteral("全部专业") || ASet->GetCompSpec() == Spec;
    });
}

void TfrmLoopEditorFrame::InitData(TCaProject* AProject, const QString& ASpec, const QString& ACategory,
                                   const QString& ASubClass, bool AShowCustom)
{
    frmPrjSelCompSetFrame->SetFilterSpec(FFilterSpec);
    frmPrjSelCompSetFrame->SetHasFilter(FHasFilter);
    frmPrjSelCompSetFrame->InitData(AProject, ASpec, ACategory, ASubClass);
    // The library frame selects the node of the given classification, else of the start speciality.
    unCaCompSetPageView::TCaBasePageViewItem selItem;
    selItem.SetSpec(ASpec);
    selItem.SetCategory(ACategory);
    selItem.SetSubClass(ASubClass);
    // With an empty ASpec no node is passed, so ACategory and ASubClass have no effect on the
    // library page. selItem is a local, so its pointer is good only during this call.
    frmSelCompSetView->InitData(CurSysCompStore(), AShowCustom ? CurUserCompStore() : nullptr,
                                ASpec.isEmpty() ? nullptr : &selItem, AProject, FHasFilter);
}

TfrmLoopEditor::TfrmLoopEditor(QWidget* AParent) : QDialog(AParent), frmLoopEditorFrame(new TfrmLoopEditorFrame(this))
{
    setWindowTitle(QStringLiteral("选择管线"));
    resize(520, 460);
    // ChooseSet calls OnShowModal without testing it, so a replacement must not be an empty
    // function.
    OnShowModal = [](QDialog& ADialog) { return ADialog.exec(); };
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frmLoopEditorFrame, 1);
    QPushButton* ok = nullptr;
    layout->addLayout(NewOkCancelRow(this, &ok));
    connect(ok, &QPushButton::clicked, this, &TfrmLoopEditor::ChooseSet);
    connect(frmLoopEditorFrame->frmPrjSelCompSetFrame, &TfrmPrjSelCompSetFrame::CompSetDoubleClicked, this, &TfrmLoopEditor::ChooseSet);
    connect(frmLoopEditorFrame->frmSelCompSetView, &TfrmSelCompSetView::CompSetDoubleClicked, this, &TfrmLoopEditor::ChooseSet);
}

TfrmLoopEditor::~TfrmLoopEditor() = default;

bool TfrmLoopEditor::InitData(TObject* AProject, const QString& ASpec, const QString& ACategory, const QString& ASubClass,
                              bool AIsLine)
{
    // A failed cast leaves FDataObj null, and ChooseSet then does nothing.
    FDataObj = dynamic_cast<TCaProject*>(AProject);
    if (!FDataObj)
        return false;
    FIsOnlyLine = AIsLine;
    if (AIsLine) {
        frmLoopEditorFrame->SetFilter(true, FDataObj->GetCurPrjSpec());
    } else {
        setWindowTitle(QStringLiteral("选择设备"));
        frmLoopEditorFrame->SetFilter(false, QStringLiteral("全部专业"));
    }
    frmLoopEditorFrame->InitData(FDataObj, ASpec, ACategory, ASubClass, true);
    return true;
}

// Hands over the device-mode set and clears FCompSet with it, so CompSet() returns null
// afterwards. In line mode, or on a second call, the result is null; a set that belongs to the
// project stays in CompSet().
std::unique_ptr<TCaComponentSet> TfrmLoopEditor::TakeCompSet()
{
    if (FNewCompSet && FCompSet == FNewCompSet.get())
        FCompSet = nullptr;
    return std::move(FNewCompSet);
}

void TfrmLoopEditor::ChooseSet()
{
    if (!FDataObj)
        return;
    if (frmLoopEditorFrame->pgcSel->currentIndex() == 0) {
        // A project set is used as it is, without a copy or the parameter dialog.
        FCompSet = frmLoopEditorFrame->frmPrjSelCompSetFrame->GetCurSelCompSet();
        if (!FCompSet) {
            MessageDlgOwned(QStringLiteral("请选择要关联的") + (FIsOnlyLine ? QStringLiteral("管线") : QStringLiteral("设备")) + QStringLiteral("！"),
                            mtInformation, MsgDlgButtons({mbOK}), this);
            return;
        }
        accept();
        return;
    }
    TCaSysComponentSet* library = frmLoopEditorFrame->frmSelCompSetView->GetSelectCompSet();
    if (!library)
        return;
    auto* sets = dynamic_cast<TCaComponentSetList*>(FDataObj->GetComponentSetList());
    auto set = std::make_unique<TCaComponentSet>();
    set->SetOwner(sets);
    set->AssignSysCompSet(library);
    set->SetCompColor(qint32(TColorBuild::GetRandomColor()));
    // The name and speciality read here come from the library set, so this follows
    // AssignSysCompSet. It precedes the dialog, which thus opens with a name already made unique
    // in the project.
    set->SetName(sets->GetUniqueName(set->GetName(), set->GetCompSpec()));
    TfrmCompSetPropEdit edit(this);
    edit.InitData(set.get(), true);
    edit.SetEditMode(1);
    // An earlier choice is dropped before the dialog runs, so cancelling leaves nothing chosen and
    // the chooser open.
    FNewCompSet.reset();
    FCompSet = nullptr;
    if (OnShowModal(edit) != QDialog::Accepted)
        return;
    if (FIsOnlyLine) {
        // The move empties set, so the plain pointer is taken beforehand. A negative result means
        // the list refused the set; FCompSet then stays null and the chooser stays open.
        TCaComponentSet* raw = set.get();
        if (sets->IOwningList::Add(std::move(set)) >= 0)
            FCompSet = raw;
    } else {
        FNewCompSet = std::move(set);
        FCompSet = FNewCompSet.get();
    }
    if (FCompSet)
        accept();
}
