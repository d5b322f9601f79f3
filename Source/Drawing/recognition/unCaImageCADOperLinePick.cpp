/*
 * Turns picked CAD lines into line components on the current blueprint. Picked entities gather in
 * FLineEntities, their points are copied into FList, broken pieces there are merged, and the
 * remaining runs go to GenRunComps, where components are made and recorded for undo. FLineEntities
 * and FList are shared state, so the order matters: the lists are built before merging and merged
 * before creation, and both are emptied once the components are made. Points stay in CAD
 * coordinates until AddRunPoint converts them to canvas coordinates.
 */
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaSectionShape.h"
#include "BusiModel/foundation/unBusyProgress.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unMessageHook.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/geometry/unCaDigitizerPoint.h"
#include "BusiModel/geometry/unCaPointList.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaComponentList.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "BusiModel/systems/unCaLoop.h"
#include "Drawing/cad/kit/unsgCADImage.h"
#include "Drawing/cad/kit/unsgDXFConverter.h"
#include "Drawing/cad/unCaCadImage.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/controller/unCaUndoCommand.h"
#include "Drawing/recognition/unCaCompInputParamIntf.h"
#include "Drawing/recognition/unCaImageCADOper.h"
#include "Drawing/recognition/unCaMergeBrokenLines.h"
#include "Drawing/recognition/unCaRecognitionRun.h"

// Merges the runs of AList in place when merging is switched on. MergeBrokenRunPoints gets
// pointers to the runs' own point vectors and answers with one flag per run, in the order of
// AList; a flagged run has been joined to another one and is dropped here.
void TCaImageCADOper::MergeBrokenLines(std::vector<std::unique_ptr<TCaEntityPointLists>>& AList)
{
    if (!FIsMerge)
        return;
    const TCaBluePrint* page = CurrentBluePrint();
    const double distance = page ? page->GetMaxMergeDistance() : 0;
    std::vector<std::vector<TGPointF>*> runs;
    runs.reserve(AList.size());
    for (const std::unique_ptr<TCaEntityPointLists>& run : AList)
        runs.push_back(&run->FPoints);
    // The predicate tells the merge whether a block reference lies at a point, using the same
    // lookup that AddRunPoint uses for run ends. The last callback moves the progress bar and
    // pumps messages so that the window stays responsive.
    const std::vector<char> joined = MergeBrokenRunPoints(
        runs, distance, [this](const TGPointF& P) { return FindInsertAtPoint(TFPoint{P.x, P.y, 0}) != nullptr; },
        [] {
            StepBusyProgressBy(100);
            ProcessAppMessages();
        });
    // Closes the gaps while keeping the order. With flags 0, 1, 0 the third run moves to slot 1,
    // kept ends at 2 and the resize drops the last slot. Before the first gap a pointer is moved
    // onto itself, which unique_ptr survives because it releases before it resets.
    size_t kept = 0;
    for (size_t r = 0; r < AList.size(); ++r)
        if (!joined[r])
            AList[kept++] = std::move(AList[r]);
    AList.resize(kept);
}

using recognition_run::Inform;
using recognition_run::TPrjStatusKeeper;

// Picks the visible lines and polylines that lie inside a selection rectangle given in buffer
// pixels. The entities' CAD boxes are brought to pixels for the test, not the rectangle to CAD
// units.
void TCaImageCADOper::PickUpLineEntityWithRect(TsgCADImage* ACadImage, int Left, int Top, int Right, int Bottom)
{
    TsgDXFConverter* drawing = ACadImage ? ACadImage->Converter() : nullptr;
    TCaCadImage* page = CadPage();
    if (!drawing || !page)
        return;
    // Takes a CAD point through canvas to buffer coordinates, the space of the rectangle.
    const auto inside = [&](double X, double Y) {
        double cx = 0, cy = 0;
        page->CADToCanvasCoords(X, Y, cx, cy);
        const int x = CanvasToBufferX(cx), y = CanvasToBufferY(cy);
        // The right and bottom edges are excluded: with Left 10 and Right 20, x from 10 to 19 is
        // inside.
        return Left <= x && x < Right && Top <= y && y < Bottom;
    };
    const int n = drawing->GetCount(csEntities);
    for (int i = 0; i < n; ++i) {
        TsgDXFEntity* e = drawing->GetEntity(csEntities, i);
        if (!e || !e->Visible() || !(IsLine(e) || IsPolyline(e)))
            continue;
        const TFRect& box = e->FBoxRect();
        // Two opposite corners must both be inside, so an entity that merely crosses the rectangle
        // is not picked.
        if (inside(box.Left, box.Top) && inside(box.Right, box.Bottom))
            UpdateLineEntities(e);
    }
}

// Runs the whole path from selected entities to components in one go, without a preview. FList is
// emptied first because BuildLinePointLists appends.
void TCaImageCADOper::LinePickSelect()
{
    ShowBusyProgress(QStringLiteral("正在准备信息，请稍候...."), false, true);
    ProcessAppMessages();
    FList.clear();
    const int count = BuildLinePointLists(FList);
    SetBusyProgressMax(count);
    MergeBrokenLines(FList);
    // The preparation progress ends here because CreateRunComps, reached through LinePick, shows
    // one of its own.
    HideBusyProgress(true);
    LinePick();
    if (TCaImageMediator* mediator = CaImageMediator())
        mediator->ShowLabelAfterCADPick();
}

// Passing true lets GenRunComps move the progress bar by one for each run it looks at.
int TCaImageCADOper::LinePick()
{
    return CreateRunComps(QStringLiteral("正在识别线构件，请稍候...."), int(FLineEntities.size()), true);
}

// Creates the components for the runs in FList as one undo step and returns how many were made.
// Exceptions are caught and shown as a message at the end, so the progress window is closed and
// the pick state reset after a failure too.
int TCaImageCADOper::CreateRunComps(const QString& ACaption, int AProgressMax, bool AKeepStep)
{
    TCaImageMediator* mediator = CaImageMediator();
    TCaProject* prj = mediator ? mediator->GetDataObj() : nullptr;
    ShowBusyProgress(ACaption, false, true);
    ProcessAppMessages();
    int made = 0;
    QString error;
    {
        // The inner block bounds the keeper's life: it is gone before the progress window closes
        // and a message box can appear.
        TPrjStatusKeeper status(prj);
        SetBusyProgressMax(AProgressMax);
        try {
            auto undo = std::make_unique<TCaAddShapeUndoCommand>();
            undo->SetImageMediator(mediator);
            undo->SetCanUndo(true);
            // The history takes ownership of the command below, so a plain pointer is kept for
            // later use. It may be used only when AddCommand gave an index of 0 or more; otherwise
            // the creation runs without an undo command.
            TCaAddShapeUndoCommand* step = undo.get();
            TCaUndoCommandList& history = TCaUndoCommandList::GetInstance();
            const int index = history.AddCommand(std::move(undo));
            made = GenLineComps(AKeepStep, FList, index >= 0 ? step : nullptr, CurrentBluePrint(), nullptr);
            // The forced flag ends with the creation; a step that recorded nothing would stand
            // in the history as an empty undo.
            if (index >= 0)
                step->SetCanUndo(false);
            // The index is tested first because step may be touched only after a successful add.
            // The cursor test ensures that the deletion hits this step and not another command of
            // the history.
            if (index >= 0 && !step->CanUndo() && history.GetCommandByIndex(history.GetCursor()) == step)
                history.DeleteCurCommmand();
        } catch (const ECaException& e) {
            error = e.Message();
        } catch (const std::exception& e) {
            error = QString::fromUtf8(e.what());
        }
        // Stands after the catch blocks, so listeners are told even when the creation broke off.
        // In that case made is still 0, since it is assigned only when GenLineComps returns.
        recognition_run::NotifyRecognised(prj, mediator, AfterDistiguishEvent);
    }
    ProcessAppMessages();
    HideBusyProgress(true);
    // An error takes precedence over the success message; when nothing was made and nothing
    // failed, no message appears.
    if (!error.isEmpty())
        Inform(error);
    else if (made > 0)
        Inform(QStringLiteral("识别成功！"));
    if (mediator) {
        mediator->SetPickupMetafileState(pmNone);
        mediator->UpdateAllCompRegionShapeIDPathList();
    }
    FList.clear();
    return made;
}

// Feeds GenRunComps from entity runs. A run whose FIsNeedShow is off is handed over as null and
// skipped, which is how a run deselected in the preview stays out of the result.
int TCaImageCADOper::GenLineComps(bool KeepStep, std::vector<std::unique_ptr<TCaEntityPointLists>>& AList,
                                  TCaAddShapeUndoCommand* AUndoCommand, TCaBluePrint* ABluePrint,
                                  TCaComponentSet* ACompSet)
{
    return GenRunComps(
        KeepStep, int(AList.size()),
        [&AList](int I) { return AList[size_t(I)]->FIsNeedShow ? &AList[size_t(I)]->FPoints : nullptr; }, true,
        AUndoCommand, ABluePrint, ACompSet);
}

// Feeds GenRunComps from plain point lists. There is no show flag to consult, and the loop is not
// passed on along the lines.
int TCaImageCADOper::GenSplashLineComps(bool KeepStep, std::vector<std::vector<TGPointF>>& AList,
                                        TCaAddShapeUndoCommand* AUndoCommand, TCaBluePrint* ABluePrint,
                                        TCaComponentSet* ACompSet)
{
    return GenRunComps(
        KeepStep, int(AList.size()), [&AList](int I) { return &AList[size_t(I)]; }, false, AUndoCommand,
        ABluePrint, ACompSet);
}

// Makes one line component per usable run and returns their number. ARun gives the points of run
// I, or null to skip it. A null blueprint or component set stands for the current one.
// FLineEntities is emptied on each return, including the early ones, so the picked entities cannot
// be used for a second creation.
int TCaImageCADOper::GenRunComps(bool KeepStep, int ACount, const std::function<const std::vector<TGPointF>*(int)>& ARun,
                                 bool APropagateLoop, TCaAddShapeUndoCommand* AUndoCommand, TCaBluePrint* ABluePrint,
                                 TCaComponentSet* ACompSet)
{
    TCaImageMediator* mediator = CaImageMediator();
    TCaProject* prj = mediator ? mediator->GetDataObj() : nullptr;
    TCaBluePrint* page = ABluePrint ? ABluePrint : CurrentBluePrint();
    if (!prj || !page || !mediator) {
        FLineEntities.clear();
        return 0;
    }
    // Asked before anything is created, because a missing loop ends the whole call and has already
    // been reported to the user.
    if (!CheckCurrentLoop(prj)) {
        FLineEntities.clear();
        return 0;
    }
    TCaComponentSet* set = ACompSet ? ACompSet : mediator->GetCurCaComponetSet();
    int made = 0;
    // A set of another digitizer type yields 0 without a message.
    if (set && set->GetDigitizerType() == tdtLines) {
        for (int r = 0; r < ACount; ++r) {
            ProcessAppMessages();
            if (KeepStep)
                StepBusyProgressBy(1);
            const std::vector<TGPointF>* run = ARun(r);
            // Tested before NewLineComponent so that an empty run leaves no component without
            // points behind; it also keeps size() - 1 below from wrapping around.
            if (!run || run->empty())
                continue;
            TCaDigitizerShape* shape = nullptr;
            // AddRunPoint appends to the mediator's current base shape and is not given this
            // shape, so the new shape must already be the current one when the points follow.
            TCaComponent* comp = NewLineComponent(set, page, shape);
            if (!comp)
                continue;
            const size_t last = run->size() - 1;
            // A run of a single point is first and last at once.
            for (size_t i = 0; i <= last; ++i)
                AddRunPoint((*run)[i], page, i == 0, i == last);
            if (AUndoCommand)
                AUndoCommand->AddBeforeDataObject(comp);
            // Cable trough and cable tray components get an exponent shape unless they have one.
            // This happens between the before and finish records of the undo command, as does the
            // loop change below.
            const QString subClass = comp->GetCompSubClass();
            if (comp->GetDigitizerType() == tdtLines &&
                (subClass.contains(QStringLiteral("线槽")) || subClass.contains(QStringLiteral("桥架"))) &&
                !shape->GetExponentShape())
                mediator->NewExponentShape(shape);
            if (APropagateLoop)
                mediator->ModifyPointLoopByLine(shape, AUndoCommand);
            if (AUndoCommand)
                AUndoCommand->AddFinishDataObject(comp);
            // Runs after the component's finish record, with its points and loop complete; the
            // same undo command is passed on for the pipes.
            if (FCompInputParamForm && mediator->LineCanCreateVerticalPipe(comp, shape) &&
                FCompInputParamForm->GetAutoCreateVerticalPipe()) {
                CreateVerticalPipe(shape, FCompInputParamForm->GetDefaultPipe(), page, AUndoCommand, false);
                FCompInputParamForm->RefreshPipeName();
            }
            if (AUndoCommand)
                AUndoCommand->SetCanUndo(false);
            ++made;
        }
    }
    FLineEntities.clear();
    return made;
}

// Answers whether the project has a current loop. A missing project, a loop list of another type
// and a list without a current loop count alike: the user is told, and drawing is stopped if
// AStopDrawing asks for it.
bool TCaImageCADOper::CheckCurrentLoop(TCaProject* APrj, bool AStopDrawing)
{
    auto* loops = APrj ? dynamic_cast<TCaLoopList*>(APrj->CurLoopList()) : nullptr;
    if (loops && loops->GetCurLoop())
        return true;
    const QString caption = APrj ? TCaLoop::GetCaptionBySpec(APrj->GetCurPrjSpec()) : QString();
    // Both placeholders are filled in a single arg call, so a percent sign followed by a digit
    // inside the caption is not taken for a placeholder.
    ShowMessageBox(QStringLiteral("没有选择或设置%1，请先选择或设置%2！").arg(caption, caption), QString(), mbiInformation);
    if (TCaImageMediator* mediator = CaImageMediator(); mediator && AStopDrawing)
        mediator->StopDrawing(false);
    return false;
}

// Creates a component with its section and digitizer shape and adds it to the project's component
// list. The returned pointer does not own the component. On failure the result and AShape are both
// null.
TCaComponent* TCaImageCADOper::NewLineComponent(TCaComponentSet* ASet, TCaBluePrint* APage, TCaDigitizerShape*& AShape,
                                                bool AAsCurrent)
{
    AShape = nullptr;
    TCaImageMediator* mediator = CaImageMediator();
    TCaProject* prj = mediator ? mediator->GetDataObj() : nullptr;
    if (!prj || !ASet || !APage)
        return nullptr;
    TCaComponentList* comps = prj->GetCaComponentList();
    std::unique_ptr<TCaBaseItem> item = ASet->CreateComponent();
    // The cast comes before the release: if the item is no component, item still owns it and
    // destroys it on return.
    auto* comp = dynamic_cast<TCaComponent*>(item.get());
    if (!comp)
        return nullptr;
    (void)item.release();
    std::unique_ptr<TCaComponent> owned(comp);
    comp->SetOwner(comps);
    if (AAsCurrent)
        comp->SetShowLingXingRemark(mediator->GetShowLingXRemark());
    TCaSectionShape* section = mediator->CreateSectionShape(comp);
    TCaDigitizerShape* shape = mediator->CreateDigitizerShape(APage, comp->GetDigitizerType());
    mediator->SetRelationShapeWithSection(section, shape);
    if (AAsCurrent)
        mediator->SetCurBaseShape(shape);
    comp->AddBluePrintIDPath(APage->GetIDPath());
    // The list takes over ownership here; comp is used afterwards as a plain pointer.
    if (comps->IOwningList::Add(std::move(owned)) < 0)
        return nullptr;
    AShape = shape;
    return comp;
}

// Appends one run point to the current digitizer shape. An end of the run that lies on a block
// reference snaps to the point component placed there, so the line meets the device's own point
// rather than the spot where the drawn line stops.
void TCaImageCADOper::AddRunPoint(const TGPointF& APoint, TCaBluePrint* ABluePrint, bool IsFirst, bool IsLast)
{
    TCaImageMediator* mediator = CaImageMediator();
    TCaCadImage* cad = CadPage();
    if (!mediator || !cad)
        return;
    TCaBaseShape* device = nullptr;
    if ((IsFirst || IsLast) && PickMode() != pmLinePickWithSplashHeadMark)
        if (TsgDXFEntity* insert = FindInsertAtPoint(TFPoint{APoint.x, APoint.y, 0})) {
            // NewPickShape compares with canvas positions and expects the smaller x and y in its
            // first corner, hence the conversion of both box corners.
            const TFRect& box = insert->FBoxRect();
            double left = 0, top = 0, right = 0, bottom = 0;
            cad->CADToCanvasCoords(box.Left, box.Top, left, top);
            cad->CADToCanvasCoords(box.Right, box.Bottom, right, bottom);
            device = NewPickShape(QPointF(left, top), QPointF(right, bottom), ABluePrint);
        }
    auto* shape = dynamic_cast<TCaDigitizerShape*>(mediator->GetCurBaseShape());
    if (!shape)
        return;
    // Without a device, or with one that has no points, the run's own point is used below.
    const TCaPointList* points = device ? device->GetPointList() : nullptr;
    if (points && points->Count() > 0) {
        // The device's point is already in canvas coordinates and must not be converted again.
        shape->AddPoint(points->GetPoint(0)->GetX(), points->GetPoint(0)->GetY(), TCaDigitizerPoint::StaticClass());
        return;
    }
    double x = 0, y = 0;
    cad->CADToCanvasCoords(APoint.x, APoint.y, x, y);
    shape->AddPoint(x, y, TCaDigitizerPoint::StaticClass());
}
