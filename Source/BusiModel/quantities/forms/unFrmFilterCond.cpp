/*
 * Lets the user narrow a project by floors, loops and component names, where the marks in one
 * frame limit what the following ones offer. A frame's cascade or search signal runs the matching
 * update step, which asks the project's component list what still applies and rebuilds the
 * dependent frames with their marks kept. InitData has to come first, since without a project the
 * update steps return at once. On OK the conditions of the three frames are copied into a list
 * owned by the dialog.
 */
#include "BusiModel/quantities/forms/unFrmFilterCond.h"
#include "BusiModel/component_sets/unCaCompBusiType.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/project/unCaComponentList.h"
#include "BusiModel/project/unCaFloor.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/quantities/unCaCompSummary.h"
#include "CommForm/unDialogButtons.h"
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QVBoxLayout>

TFrmFilterCond::TFrmFilterCond(QWidget* AParent)
    : QDialog(AParent), FFilterCondList(std::make_unique<TFilterCondList>())
{
    setWindowTitle(QStringLiteral("过滤条件"));
    pnlTop = new QLabel(QStringLiteral("过滤条件"), this);
    QFont font = pnlTop->font();
    font.setBold(true);
    pnlTop->setFont(font);
    pnlTop->setContentsMargins(8, 6, 8, 6);

    pnlClient = new QSplitter(Qt::Horizontal, this);
    frmFloorFilter1 = new TfrmFloorFilter(pnlClient);
    frmCompSetFilter1 = new TfrmCompSetFilter(pnlClient);
    frmLoopFilter1 = new TfrmLoopFilter(pnlClient);
    frmCompSummaryFilter1 = new TfrmCompSummaryFilter(pnlClient);
    frmCompSetFilter1->hide();
    pnlClient->setStretchFactor(pnlClient->indexOf(frmLoopFilter1), 1);
    pnlClient->setChildrenCollapsible(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pnlTop);
    layout->addWidget(pnlClient, 1);
    layout->addLayout(NewOkCancelRow(this, &btnOK, &btnCancel));
    connect(btnOK, &QPushButton::clicked, this, &TFrmFilterCond::actOKExecute);

    connect(frmFloorFilter1, &TfrmFilterFrame::CascadeComplete, this, &TFrmFilterCond::UpdateByFloors);
    connect(frmFloorFilter1, &TfrmFilterFrame::SearchRequested, this, &TFrmFilterCond::RefreshFloors);
    connect(frmFloorFilter1, &TfrmFilterFrame::SearchCleared, this, &TFrmFilterCond::RefreshFloors);
    connect(frmLoopFilter1, &TfrmFilterFrame::CascadeComplete, this, &TFrmFilterCond::UpdateByLoops);
    // Floors go first because that step rebuilds the loop tree, and UpdateByLoops then reads the
    // loops still checked in it.
    connect(frmLoopFilter1, &TfrmFilterFrame::SearchRequested, this, [this] {
        UpdateByFloors();
        UpdateByLoops();
    });
    connect(frmLoopFilter1, &TfrmFilterFrame::SearchCleared, this, &TFrmFilterCond::UpdateByFloors);
    connect(frmCompSummaryFilter1, &TfrmFilterFrame::SearchRequested, this, &TFrmFilterCond::UpdateByLoops);
    connect(frmCompSummaryFilter1, &TfrmFilterFrame::SearchCleared, this, &TFrmFilterCond::UpdateByLoops);

    resize(760, 480);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

TFrmFilterCond::~TFrmFilterCond() = default;

// Loads each frame with its data and the saved condition of its type, then applies the limits from
// wide to narrow: project, floors, loops. The updates read check marks from the frames, so they
// have to follow the frames' own InitData calls. A null AFilterCondList gives each frame a null
// condition.
void TFrmFilterCond::InitData(TCaProject* AProject, const TFilterCondList* AFilterCondList,
                              TCaCompSummaryList* ASummaryList)
{
    FProject = AProject;
    if (!FProject)
        return;
    for (TfrmFilterFrame* frame : {static_cast<TfrmFilterFrame*>(frmFloorFilter1),
                                   static_cast<TfrmFilterFrame*>(frmLoopFilter1),
                                   static_cast<TfrmFilterFrame*>(frmCompSummaryFilter1)})
        frame->LastEditText = FilterPlaceholder;
    const auto condOf = [AFilterCondList](TCondType AType) {
        return AFilterCondList ? AFilterCondList->FindItemByCondType(AType) : nullptr;
    };
    frmCompSummaryFilter1->InitData(ASummaryList ? ASummaryList : FProject->GetCompSummaryListObj(),
                                    condOf(ctCompSummary));
    TCaCompBusiType* tree = FProject->GetCompBusiType();
    frmFloorFilter1->InitData(tree ? dynamic_cast<TCaFloorList*>(tree->GetFloorList()) : nullptr, condOf(ctFloor));
    frmLoopFilter1->InitData(tree ? tree->GetCompSpecListObj() : nullptr, condOf(ctLoop));
    InitProjectLists();
    UpdateByFloors();
    UpdateByLoops();
}

// Hands both lists to the loop frame; no update step is started from here.
void TFrmFilterCond::InitLoopList(const QStringList& ASpecList, const QStringList& ALoopList)
{
    frmLoopFilter1->InitSelectedLoopList(ASpecList, ALoopList);
}

// A hidden floor frame still takes part: UpdateByFloors goes on reading its marks, and OK still
// stores its condition.
void TFrmFilterCond::SetFloorFrameVisible(bool Value) { frmFloorFilter1->setVisible(Value); }

// One query fills both the loop and the name list for the whole project. The two flags switch this
// limit on, and no step here switches it off again.
void TFrmFilterCond::InitProjectLists()
{
    if (!FProject || !FProject->GetCaComponentList())
        return;
    FProject->GetCaComponentList()->GetPrjLoopLstNameLst(&FPrjLoopList, &FPrjCompNameList);
    frmLoopFilter1->InitPrjFltLoopList(FPrjLoopList);
    frmLoopFilter1->UsePrjFltLoopLst = true;
    frmCompSummaryFilter1->InitPrjFltCompList(FPrjCompNameList);
    frmCompSummaryFilter1->UsePrjFltCompLst = true;
}

// The condition is copied first so that the frame is not handed its own object while it changes.
// The snapshot is a local, so the tree is regenerated before it goes out of scope.
void TFrmFilterCond::RebuildKeepingMarks(TfrmFilterFrame* AFrame)
{
    TFilterCond snapshot;
    snapshot.Assign(AFrame->GetFilterCond());
    AFrame->SetFilterCond(&snapshot);
    AFrame->FltGenTreeView();
}

// Turns the checked floors into blueprint paths, asks which loops and component names occur on
// them, and rebuilds the name and loop frames from the answer.
void TFrmFilterCond::UpdateByFloors()
{
    if (!FProject || !FProject->GetCaComponentList())
        return;
    bool hasOther = false;
    const bool someChecked = frmFloorFilter1->GetSelBluePrintList(FSelBluePrintList, hasOther);
    // The frame extends the selection itself here and needs the paths of all the project's
    // blueprints for it. If the blueprint list is missing, it gets an empty list.
    if (hasOther) {
        QStringList all;
        if (auto* pages = dynamic_cast<TCaBluePrintList*>(FProject->GetBluePrintList()))
            pages->GetIDPathLst(&all);
        frmFloorFilter1->GetAddOtherBluePrintList(all, FSelBluePrintList);
    }
    // With nothing checked both limits are off, so an empty floor selection means no restriction
    // rather than no results.
    frmLoopFilter1->UseFloorFltLoopLst = someChecked;
    frmCompSummaryFilter1->UseFloorFltCompLst = someChecked;
    FProject->GetCaComponentList()->GetBPIDPathLstAllNameLoopLst(&FSelBluePrintList, &FFloorCompNameList,
                                                                 &FFloorLoopList);
    frmLoopFilter1->InitFloorFltLoopList(FFloorLoopList);
    frmCompSummaryFilter1->InitFloorFltCompList(FFloorCompNameList);
    RebuildKeepingMarks(frmCompSummaryFilter1);
    RebuildKeepingMarks(frmLoopFilter1);
    // The rebuild may have removed the checked loops. Say the one checked loop lies on a floor
    // that is no longer chosen: the loop tree drops it and this list comes back empty, yet the
    // names would stay limited to that loop. The limit is therefore lifted and the name frame
    // rebuilt once more.
    QStringList checkedLoops;
    frmLoopFilter1->GetCurSelLoopList(checkedLoops);
    if (checkedLoops.isEmpty() && frmCompSummaryFilter1->UseLoopFltCompLst) {
        frmCompSummaryFilter1->UseLoopFltCompLst = false;
        RebuildKeepingMarks(frmCompSummaryFilter1);
    }
}

// Narrows the component names to those of the checked loops; with no loop checked the limit is
// off. The loop frame is read but not rebuilt.
void TFrmFilterCond::UpdateByLoops()
{
    if (!FProject || !FProject->GetCaComponentList())
        return;
    frmLoopFilter1->GetCurSelLoopList(FSelLoopList);
    frmCompSummaryFilter1->UseLoopFltCompLst = !FSelLoopList.isEmpty();
    FProject->GetCaComponentList()->GetLoopLstNameLst(&FSelLoopList, &FLoopCompNameList);
    frmCompSummaryFilter1->InitLoopFltCompNameLst(FLoopCompNameList);
    RebuildKeepingMarks(frmCompSummaryFilter1);
}

// The floor tree is rebuilt first because UpdateByFloors reads its marks, and the remaining steps
// then run in the same order as in InitData.
void TFrmFilterCond::RefreshFloors()
{
    if (!FProject)
        return;
    RebuildKeepingMarks(frmFloorFilter1);
    InitProjectLists();
    UpdateByFloors();
    UpdateByLoops();
}

// Stores copies, so the resulting list does not depend on the frames' own conditions.
void TFrmFilterCond::actOKExecute()
{
    for (TfrmFilterFrame* frame : {static_cast<TfrmFilterFrame*>(frmCompSummaryFilter1),
                                   static_cast<TfrmFilterFrame*>(frmFloorFilter1),
                                   static_cast<TfrmFilterFrame*>(frmLoopFilter1)}) {
        auto cond = std::make_unique<TFilterCond>();
        cond->SetOwner(FFilterCondList.get());
        cond->Assign(frame->GetFilterCond());
        // The qualified name picks the IOwningList version of Add, which receives the unique_ptr,
        // so the list owns the condition from here on.
        FFilterCondList->IOwningList::Add(std::move(cond));
    }
    accept();
}
