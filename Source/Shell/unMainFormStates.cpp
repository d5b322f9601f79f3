/*
 * Decides which commands and ribbon menus of the main window can be used at a given moment.
 * ResolveStateTargets turns the name tables into targets and has to run once the actions and the
 * ribbon exist. UpdateActionStates then gathers the current conditions into one bit mask and
 * enables the targets whose needed bits are all met. SetActionsEnable switches whole lists of
 * targets at once and flips ActionStateEnabled, which gates that recomputation. Commands marked
 * Pending stay disabled on both paths.
 */
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "BusiModel/foundation/unCaProjectIntf.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/project/unCaProject.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/controller/unCaUndoCommand.h"
#include "Shell/unCaActionManager.h"
#include "Shell/unCaRibbon.h"
#include "Shell/unCaShellImageView.h"
#include "Shell/unMainForm.h"
#include <QAction>
#include <QToolButton>

// Process-wide gate, false at start-up: UpdateActionStates returns at once until
// SetActionsEnable(true) opens it, so state changes before then touch no action.
bool ActionStateEnabled = false;

// With no project open this answers true, which keeps commands that need only cI, such as
// actProjectNew, usable in an empty window. With a project, psRunning is the one status that
// counts as idle.
bool IsProjectIdle()
{
    auto* project = dynamic_cast<ICaProject*>(GetDocProject());
    return !project || project->GetPrjStatus() == psRunning;
}

namespace {

// The conditions of the states, one bit each.
enum : quint32 {
    // Single bits, so that a row can join them with OR: cP | cI is 1 + 2 = 3. A condition counts
    // only if UpdateActionStates sets its bit; one left unset disables each row that needs it.
    // Bits 24 to 30 are free for further conditions.
    cP = 1u << 0, cI = 1u << 1, cG = 1u << 2, cO = 1u << 3, cD = 1u << 4, cS = 1u << 5, cM = 1u << 6,
    cK = 1u << 7, cR = 1u << 8, cT = 1u << 9, cN = 1u << 10, cF = 1u << 11, cCanRotate = 1u << 12,
    cCanLevel = 1u << 13, cCanZoom = 1u << 14, cCanCrap = 1u << 15, cCanFlip = 1u << 16,
    cNotMinScale = 1u << 17, cCanStartDraw = 1u << 18, cCanPauseDraw = 1u << 19, cCanContinueDraw = 1u << 20,
    cStopOrPickPoint = 1u << 21, cCanUndo = 1u << 22, cCanRedo = 1u << 23,
    // Never met.
    cNever = 1u << 31
};

struct TStateRow {
    // Has to equal an action name or, where no action is found, the text of a ribbon item that has
    // a menu.
    const char16_t* Name;
    // 0 means no condition: actHelp is enabled by any recomputation that gets past the gate. A
    // pending command such as actFeedBack stays disabled even with 0.
    quint32 Needs;
};

// An action (or a ribbon menu, by its caption) is enabled when all its conditions hold.
const TStateRow StateRows[] = {
    {u"actProjectNew", cI},
    {u"actProjectOpen", cI},
    {u"actUnZipJob", cI},
    {u"actBackupAdmin", cI},
    {u"actPartsLibrary", cI},
    {u"actUserPartsLibrary", cI},
    {u"actSetting", cI},
    {u"actSysPrecision", cI},
    {u"actSetComputeRule", cI},
    {u"actNormEdit", cI},
    {u"actProjectSave", cP | cI},
    {u"actProjectSaveAs", cP | cI},
    {u"actProjectClose", cP | cI},
    {u"actMergeProject", cP | cI},
    {u"actCompareProject", cP | cI},
    {u"actAnswerSetAndExport", cP | cI},
    {u"actZipJob", cP | cI},
    {u"actCompileExPlain", cP | cI},
    {u"actPrjReCalc", cP | cI},
    {u"actSummaryReport", cP | cI},
    {u"actPipeCalcResult", cP | cI},
    {u"actCalcDuctArea", cP | cI},
    {u"actAutoDispose", cP | cI},
    {u"actSetPassWord", cP | cI},
    {u"actProjectSummary", cP | cI},
    {u"actProjectPrec", cP | cI},
    {u"actProjectStruAllo", cP | cI},
    {u"actCalcMaintain", cP | cI},
    {u"actScreenShot", cP | cI},
    {u"actStairTools", cP | cI},
    {u"actProjectMajor", cP | cI},
    {u"actPrjUnits", cP | cI},
    {u"actAddPic", cP | cI},
    {u"actReportPartsDetail", cP | cI},
    {u"actReportPartsList", cP | cI},
    {u"actnReportPartsQuota", cP | cI},
    {u"actUpgradeComp", cP | cI},
    {u"actSetMainEquip", cP | cI},
    {u"actExImportCompSet", cP | cI},
    {u"actNewRegionShape", cP | cI},
    {u"actShowAllRegionShape", cP | cI},
    {u"actHideAllRegionShape", cP | cI},
    {u"actPrjComputeRule", cP | cI},
    {u"actCheckRepeatCompSet", cP | cI},
    {u"actCheckPointComp", cP | cI},
    {u"actCheckCorePipe", cP | cI},
    {u"构件检查", cP | cI},
    {u"actCheckIsolatedLine", cP | cI},
    {u"actPipeFromLead", cP | cI},
    {u"actDuctExtension", cP | cI},
    {u"actMoveEndPoint", cP | cI},
    {u"actPrjSetting", cP | cI},
    {u"actNormContrast", cP | cI},
    {u"actCrashCheck", cP | cI},
    {u"actShow3DModel", cP | cI},
    {u"actPicRename", cP | cG | cI},
    {u"actPicRenameBatch", cP | cG | cI},
    {u"actPicExport", cP | cG | cI},
    {u"actPicRotateLeft", cP | cO | cD | cCanRotate | cI | cR},
    {u"actPicRotateRight", cP | cO | cD | cCanRotate | cI | cR},
    {u"actPicRotate180", cP | cO | cD | cCanRotate | cI | cR},
    {u"actPicRotateBatch", cP | cO | cD | cI},
    {u"actPicScale", cP | cO | cD | cI},
    {u"AcOrthogonalAxis", cP | cO | cD | cI},
    {u"actPicLevel", cP | cO | cD | cCanLevel | cI},
    {u"actRuler", cP | cO | cD | cI | cS},
    {u"actPicDimension", cP | cO | cI},
    {u"actNewShapePoint", cP | cO | cI},
    {u"actNewShapeLine", cP | cO | cI},
    {u"actNewShapeSegment", cP | cO | cI},
    {u"actNewShapeArea", cP | cO | cI},
    {u"actNote", cP | cO | cI},
    {u"缩放", cP | cO | cCanZoom | cI},
    {u"actPicZoom", cP | cO | cCanZoom | cI},
    {u"actPicZoomtoFit", cP | cO | cCanZoom | cI},
    {u"actPicZoomIn", cP | cO | cCanZoom | cI},
    {u"actPicZoomOut", cP | cO | cCanZoom | cI},
    {u"actPicMove", cP | cO | cI | cNotMinScale},
    {u"actPicInvertBackgroud", cNever},
    {u"actPicCropAsNew", cP | cO | cD | cCanCrap | cI},
    {u"actPicFlipHorz", cP | cO | cD | cCanFlip | cI},
    {u"actPicFlipVert", cP | cO | cD | cCanFlip | cI},
    {u"actLayers", cP | cO | cK | cI},
    {u"actNewSection", cP | cO | cN | cI},
    {u"actShapeRotateLeft", cP | cO | cT | cI},
    {u"actShapeRotateRight", cP | cO | cT | cI},
    {u"actRotateSelShapesByPoint", cP | cO | cT | cI},
    {u"actRotateByThreePoints", cP | cO | cT | cI},
    {u"actShapeFlipHorz", cP | cO | cI | cF},
    {u"actShapeFlipVert", cP | cO | cI | cF},
    {u"actStartDraw", cP | cO | cI | cCanStartDraw},
    {u"actPauseDraw", cP | cO | cI | cCanPauseDraw},
    {u"actStopDraw", cP | cO | cStopOrPickPoint},
    {u"actPicDigitizer", cP | cO | cI | cCanContinueDraw},
    {u"actBookmark", 0},
    {u"actPageForm", 0},
    {u"actOverviewForm", 0},
    {u"actPageSwitch", 0},
    {u"actEstimatingForm", 0},
    {u"actLoop", 0},
    {u"actFeedBack", 0},
    {u"actAbout", 0},
    {u"actHelp", 0},
    {u"actSplitter", 0},
    {u"actEstimitingProperties", cP},
    {u"actOneKeyPick", cP | cI | cM},
    {u"actSplitCurrentImage", cP | cI | cM},
    {u"actCheckUnDrawPointComp", cP | cI | cM},
    {u"actAddCADLine", cP | cI | cM},
    {u"actExtendCADLine", cP | cI | cM},
    {u"actPruneCADLine", cP | cI | cM},
    {u"actMoveCADEntity", cP | cI | cM},
    {u"actCopyCADEntity", cP | cI | cM},
    {u"actDeleteCADEntity", cP | cI | cM},
    {u"actModifyEntityLayer", cP | cI | cM},
    {u"actCheckPointwithVerPipe", cP | cI | cO},
    {u"actRedo", cCanRedo | cI},
    {u"actUndo", cCanUndo | cI},
};

// What SetActionsEnable sets before the recomputation switch, in this order.
const char16_t* const EnableFirst[] = {
u"actProjectNew",
u"actProjectOpen",
u"actProjectSave",
u"actMergeProject",
u"actCompareProject",
u"actZipJob",
u"actUnZipJob",
u"actProjectClose",
u"actProjectPrint",
u"actProjectSaveAs",
u"actPrjReCalc",
u"actNote",
u"actSummaryReport",
u"actPrjComputeRule",
u"actExImportCompSet",
u"构件检查",
u"actCheckRepeatCompSet",
u"actCheckPointComp",
u"actCheckCorePipe",
u"actPipeCalcResult",
u"actCalcDuctArea",
u"actPrjSetting",
u"actAutoDispose",
u"actSetPassWord",
u"actBackupAdmin",
u"actProjectSummary",
u"actProjectPrec",
u"actProjectStruAllo",
u"actCalcMaintain",
u"actScreenShot",
u"actStairTools",
u"actProjectMajor",
u"actPrjUnits",
u"actAddPic",
u"actPicRename",
u"actPicRenameBatch",
u"actPicExport",
u"actPicRotateLeft",
u"actPicRotateRight",
u"actPicRotate180",
u"actPicRotateBatch",
u"actPicLevel",
u"actPicScale",
u"actRuler",
u"AcOrthogonalAxis",
u"actPicDimension",
u"缩放",
u"actPicZoom",
u"actPicZoomtoFit",
u"actPicZoomIn",
u"actPicZoomOut",
u"actPicMove",
u"actPicInvertBackgroud",
u"actPicCropAsNew",
u"actPicFlipHorz",
u"actPicFlipVert",
u"actLayers",
u"actNewShapePoint",
u"actNewShapeLine",
u"actNewShapeSegment",
u"actNewShapeArea",
u"actNewSection",
u"actPicDigitizer",
u"actShapeRotateLeft",
u"actShapeRotateRight",
u"actShapeFlipHorz",
u"actShapeFlipVert",
u"actRotateSelShapesByPoint",
u"actRotateByThreePoints",
u"actStartDraw",
u"actPauseDraw",
u"actStopDraw",
u"actUndo",
u"actRedo",
u"actNewRegionShape",
u"actShowAllRegionShape",
u"actHideAllRegionShape",
u"actSplitter",
u"actSplitCurrentImage",
u"actBookmark",
u"actPageForm",
u"actOverviewForm",
u"actPageSwitch",
u"actEstimitingProperties",
u"actEstimatingForm",
u"actLoop",
u"actFrmComponentSet",
u"actFrmCompSetProp",
u"actFrmPrjQDDE",
u"actFrmSumCompList",
u"actSubTotal",
u"actPrincipleImageForm",
u"actNavigate",
u"actSaveLayout",
u"actLayoutAdmin",
u"actResetLayout",
u"actHideDockedWin",
u"actReportPartsDetail",
u"actReportPartsList",
u"actnReportPartsQuota",
u"actPartsLibrary",
u"actSysPrecision",
u"actSetComputeRule",
u"actUserPartsLibrary",
u"actUpgradeComp",
u"actSetting",
u"actHelp",
u"actNormEdit",
u"actSetMainEquip",
u"actPipeFromLead",
u"actDuctExtension",
u"actMoveEndPoint",
u"actOneKeyPick",
u"actNormContrast",
u"actCrashCheck"};

// The commands whose windows are not built yet: always disabled, their hint saying so.
const char16_t* const PendingRows[] = {
    u"actPicExport", u"actTestExport",
    u"actLibExImportCompSet",
    u"actCalcMaintain", u"actScreenShot", u"actPicDimension", u"actFeedBack",
    u"actReportPartsDetail", u"actReportPartsList", u"actnReportPartsQuota", u"actLiveMain", u"actProjectPrint",
    u"NavigateForwordActn", u"NavigateBackActn", u"actPicInvertBackgroud"};

// Set by SetActionsEnable after ActionStateEnabled has changed and OnSetRecentEnabled has run, so
// nothing done in that callback has the last word on these commands. They also have rows above,
// which need cP | cI | cM.
const char16_t* const EnableAfter[] = {u"actAddCADLine",    u"actExtendCADLine",   u"actPruneCADLine",
                                       u"actMoveCADEntity", u"actCopyCADEntity",   u"actDeleteCADEntity",
                                       u"actModifyEntityLayer"};

}

// Looks for an action first and falls back to the ribbon menus, so a target normally holds one of
// the two. Needs is left for the caller to fill in; the two lists used by SetActionsEnable do
// without it.
TfrmMain::TStateTarget TfrmMain::ResolveStateTarget(const QString& AName) const
{
    TStateTarget target;
    target.Action = FindAction(AName);
    // Captions such as "缩放" and "构件检查" in the tables are meant for this search. An item without a
    // menu is passed over even if its text matches.
    if (!target.Action)
        for (int tab = 0; tab < rbnMain->TabCount() && !target.Menu; ++tab)
            for (TCaRibbonGroup* group : rbnMain->Groups(tab))
                for (QToolButton* item : group->Items())
                    if (item->menu() && item->text() == AName) {
                        // The break ends only the loop over items, and the outer condition ends
                        // the search after this tab. Menu captions therefore need to be unique
                        // among the groups of a tab for the choice to be clear.
                        target.Menu = item;
                        break;
                    }
    // A misspelt table name stops a debug build here. Q_ASSERT is compiled out when QT_NO_DEBUG is
    // defined, and SetEnabled then does nothing for a target with neither pointer.
    Q_ASSERT(target.Action || target.Menu);
    // The mark is set for any name resolved, whichever table it came from. actPicExport, for
    // example, stands in StateRows, EnableFirst and PendingRows, and all its targets must refuse
    // to be enabled.
    for (const char16_t* name : PendingRows)
        if (AName == QStringView(name))
            target.Pending = true;
    return target;
}

// Appends to the three target lists without clearing them, so a second run would double the
// entries. Names are searched here once; later updates walk the stored targets and do not search
// again.
void TfrmMain::ResolveStateTargets()
{
    for (const TStateRow& row : StateRows) {
        TStateTarget target = ResolveStateTarget(QString::fromUtf16(row.Name));
        target.Needs = row.Needs;
        FStateTargets.push_back(target);
    }
    for (const char16_t* name : EnableFirst)
        FEnableFirst.push_back(ResolveStateTarget(QString::fromUtf16(name)));
    for (const char16_t* name : EnableAfter)
        FEnableAfter.push_back(ResolveStateTarget(QString::fromUtf16(name)));
    // A name that also has a row in StateRows gets a second target for the same action. The order
    // of the two does not matter, since both come out disabled.
    for (const char16_t* name : PendingRows) {
        TStateTarget target = ResolveStateTarget(QString::fromUtf16(name));
        target.Needs = cNever;
        // One of the two pointers must have been found, because the caption is read through it.
        const QString caption = target.Action ? target.Action->text() : target.Menu->text();
        const QString hint = caption + PendingHint();
        if (target.Action) {
            target.Action->setToolTip(hint);
            target.Action->setStatusTip(hint);
        } else {
            target.Menu->setToolTip(hint);
            target.Menu->setStatusTip(hint);
        }
        // Disables the command right away, without waiting for the first recomputation, which the
        // gate may hold back.
        target.SetEnabled(false);
        FStateTargets.push_back(target);
    }
}

// Begins with a full-width colon because it is appended to the command's caption.
QString TfrmMain::PendingHint() { return QStringLiteral("：该功能暂未提供"); }

void TfrmMain::TStateTarget::SetEnabled(bool Value) const
{
    // Pending overrides the caller here, so neither the mask test nor SetActionsEnable(true) can
    // switch such a command on.
    Value = Value && !Pending;
    if (Action)
        Action->setEnabled(Value);
    else if (Menu)
        Menu->setEnabled(Value);
}

// Recomputes all conditions from the current project, page, view and undo history, so it can be
// called after any change without saying what changed. Some rows leave out cI on purpose of their
// own: actStopDraw stays available while the project is not idle, if its other conditions hold.
void TfrmMain::UpdateActionStates()
{
    if (!ActionStateEnabled)
        return;
    TCaImageMediator& mediator = TCaImageMediator::GetInstance();
    auto* project = dynamic_cast<TCaProject*>(GetDocProject());
    // The page is asked for only when there is a project; without one, the conditions drawn from
    // the page stay unmet.
    TCaBluePrint* page = project ? mediator.GetCurBluePrint() : nullptr;
    ICaShellImageView* view = FImageView;
    // Also false when there is no view, in which case cR below is met. The rotate commands then
    // still depend on cO and their other bits.
    const bool viewIsCAD = view && view->GetIsCAD();
    const TCaUndoCommandList& history = TCaUndoCommandList::GetInstance();

    // Starts from nothing met, so a condition whose branch is skipped below, for want of a page or
    // component, counts as unmet.
    quint32 met = 0;
    const auto set = [&met](quint32 ABit, bool AValue) {
        if (AValue)
            met |= ABit;
    };
    set(cP, project != nullptr);
    set(cI, IsProjectIdle());
    if (project)
        if (auto* pages = dynamic_cast<TCaBluePrintList*>(project->GetBluePrintList()))
            set(cG, pages->Count() > 0);
    set(cO, page && page->GetImageOpen());
    set(cD, !FInDoing);
    set(cS, page && page->IsScaleSetted());
    // Both the page and a CAD view are needed, and the layout must be one of the two names
    // compared here. On any other layout the CAD editing commands, such as actAddCADLine, are
    // disabled.
    if (page && viewIsCAD) {
        const QString layout = page->GetLayout();
        set(cM, layout == QStringLiteral("模型") || layout == QStringLiteral("klcf_M"));
    }
    set(cK, page && page->IsCAD());
    set(cR, !viewIsCAD);
    set(cT, page && view && view->GetIsShapeSelect());
    // A sub-component answers for its root component.
    if (TCaComponent* comp = mediator.GetCurCaComponet()) {
        // The dynamic_cast gives null for an owner that is missing or is not a component, which
        // ends the climb and leaves comp at the topmost component.
        while (auto* owner = dynamic_cast<TCaComponent*>(comp->GetOwner()))
            comp = owner;
        set(cN, comp->GetDigitizerType() != tdtNone);
    }
    set(cF, view && view->CanFlipShape());
    if (page) {
        set(cCanRotate, page->GetCanRotate());
        set(cCanLevel, page->GetCanLevel());
        set(cCanZoom, page->GetCanZoom());
        set(cCanCrap, page->GetCanCrap());
        set(cCanFlip, page->GetCanFlip());
    }
    set(cNotMinScale, !(view && view->GetIsMinScale()));
    set(cCanStartDraw, view && view->CanStartDraw());
    set(cCanPauseDraw, view && view->CanPauseDraw());
    set(cCanContinueDraw, view && view->CanContinueDraw());
    set(cStopOrPickPoint, (view && view->CanStopDraw()) || mediator.GetPickupMetafileState() == pmPoint);
    set(cCanUndo, history.CanUndo());
    set(cCanRedo, history.CanRedo());

    // What is left of Needs after removing the met bits is what is lacking. For actUndo, which
    // needs cCanUndo | cI, a met cI with an empty history leaves cCanUndo, so it is disabled.
    // cNever is not set above and so remains as a lack.
    for (const TStateTarget& target : FStateTargets)
        target.SetEnabled((target.Needs & ~met) == 0);
}

// With false, the listed commands go off and stay off, since the gate also stops
// UpdateActionStates. With true, they go on without regard to their conditions, which apply again
// at the next recomputation; none is started here. A command in neither list, such as actAbout,
// keeps its state.
void TfrmMain::SetActionsEnable(bool Value)
{
    for (const TStateTarget& target : FEnableFirst)
        target.SetEnabled(Value);
    // Changed before the callback, so a handler that leads to UpdateActionStates already meets the
    // new setting.
    ActionStateEnabled = Value;
    if (OnSetRecentEnabled)
        OnSetRecentEnabled(Value);
    for (const TStateTarget& target : FEnableAfter)
        target.SetEnabled(Value);
}

// The flag must be stored before the update, which reads it for cD: true disables actPicScale,
// actRuler and the other rows that need that bit. While the gate is closed the flag is still kept
// for a later recomputation.
void TfrmMain::SetInDoing(bool Value)
{
    FInDoing = Value;
    UpdateActionStates();
}
