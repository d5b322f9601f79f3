// Placing a traced circuit: runs become line components of the set for their wire count, in
// one undo step, and the devices met move into the circuit's system number.
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include "BusiModel/component_sets/unCaTemplateParamList.h"
#include "BusiModel/components/unCaCompParam.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaSectionShape.h"
#include "BusiModel/expressions/unComponentNameGenerator.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/geometry/unCaDigitizerPoint.h"
#include "BusiModel/geometry/unCaPointList.h"
#include "BusiModel/geometry/unCaSupportFormats.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaComponentList.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "BusiModel/systems/unCaLoop.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/controller/unCaUndoCommand.h"
#include "Drawing/recognition/unCaCompInputParamIntf.h"
#include "Drawing/recognition/unCaIdentifyCircuitCommand.h"
#include "Drawing/recognition/unCaImageCADOper.h"

namespace {

// The index of the first parameter whose code holds the text; -1 for none.
int ParamCodeHolding(const TCaBaseComponent* AComp, const QString& AText)
{
    // The index found here also serves as the parameter index: callers hand it to ResultAt, which
    // passes it to GetParam, so codes and parameters must keep the same order.
    const QStringList& codes = AComp->GetParamList()->GetHashedCodes();
    // A substring test, so a longer code that contains the text matches too, and the first such
    // code wins.
    for (int i = 0; i < codes.size(); ++i)
        if (codes[i].contains(AText))
            return i;
    return -1;
}

// Needs the exact code, unlike ParamCodeHolding, which accepts a part of it.
QString ResultOf(const TCaBaseComponent* AComp, const QString& ACode)
{
    return AComp->GetParamList()->GetParamResultByCode(ACode);
}

QString ResultAt(const TCaBaseComponent* AComp, int AIndex)
{
    // A missing parameter reads as an empty string; callers check for -1 from ParamCodeHolding
    // before they come here.
    TCaCompParam* p = AComp->GetParamList()->GetParam(AIndex);
    return p ? p->GetParamResult() : QString();
}

// Calc follows the new expression at once, so that results read afterwards belong to it.
void SetExprAndCalc(TCaBaseComponent* AComp, const QString& ACode, const QString& AExpr)
{
    AComp->GetParamList()->SetParamExpr(ACode, AExpr);
    AComp->Calc();
}

} // namespace

// Places each root that is not excluded in one of three ways: as straight runs between devices,
// along its CAD lines starting from its own devices, or along its CAD lines alone. Without a
// project or mediator it returns before anything changes, and the traced lists stay.
void TCaIdentifyCircuitCommand::PlaceComponents()
{
    if (!FProject || !FImageMediator)
        return;
    if (auto* loops = dynamic_cast<TCaLoopList*>(FProject->CurLoopList()); loops && FLoop && loops->GetCurLoop() != FLoop)
        loops->SetCurLoop(FLoop);
    auto undo = std::make_unique<TCaAddShapeUndoCommand>();
    undo->SetImageMediator(FImageMediator);
    undo->SetCanUndo(true);
    // The raw pointer is taken before the move, because the undo list owns the command afterwards.
    // A negative index from AddCommand leaves FUndo null; CreateLineComponent and
    // ChangeDeviceLoops test for that and go on without recording.
    FUndo = undo.get();
    if (TCaUndoCommandList::GetInstance().AddCommand(std::move(undo)) < 0)
        FUndo = nullptr;
    FPlaced = 0;
    // Holds raw pointers into FLineList, so it must not outlive one placement; it is emptied here
    // and again before the lines are destroyed.
    FPlacedLines.clear();
    int roots = 0;
    for (const auto& rootPtr : FLineList) {
        TCaElectricLine* R = rootPtr.get();
        // An excluded root takes its whole tree with it, since its sons are reached only through
        // it here. It is not counted either, which decides the message at the end.
        if (R->FIsBreak)
            continue;
        ++roots;
        // Sons are split by the end they were found at. With three sons and FIndexOfEndPoint 1,
        // son 0 goes to the start side and sons 1 and 2 to the end side.
        std::vector<TCaElectricLine*> startSide, endSide;
        for (int i = 0; i < R->SonCount(); ++i)
            (i < R->FIndexOfEndPoint ? startSide : endSide).push_back(R->Son(i));
        if (FIsPointToPoint) {
            // Shared by both sides: FirstDeviceLine fills it only while it is negative, so a count
            // found on the start side is kept when the end side is searched.
            int count = -1;
            // Finds the device that closes one side of R and places what lies beyond it. That is
            // R's own device, or else the first one down a single chain; with no son or several
            // there is no single device to run to, and the result is null.
            const auto side = [&](TCaBlock* AOwn, const std::vector<TCaElectricLine*>& ASons) -> TCaBlock* {
                if (AOwn) {
                    // Keeps PlaceLine from walking on into R's sons, because this side is already
                    // placed from the device.
                    R->FIsContinue = false;
                    PlaceFromBlock(AOwn, ASons);
                    return AOwn;
                }
                if (ASons.size() != 1)
                    return nullptr;
                TCaElectricLine* K = FirstDeviceLine(ASons.front(), count);
                if (!K)
                    return nullptr;
                TCaBlock* device = K->GetBlock();
                // A later PlaceLine that comes down the chain stops at K; the lines behind it have
                // been placed from the device just below.
                K->FIsContinue = false;
                std::vector<TCaElectricLine*> sons;
                for (int i = 0; i < K->SonCount(); ++i)
                    sons.push_back(K->Son(i));
                PlaceFromBlock(device, sons);
                return device;
            };
            TCaBlock* B1 = side(R->FBlockOnStartPoint, startSide);
            TCaBlock* B2 = side(R->FBlockOnLastPoint, endSide);
            if (B1 && B2) {
                // A count read on the chains goes before R's own. If the chain gave 4 and R has 3,
                // the run gets 4; R's count is used only when no chain line had one.
                CreateLineComponent({DevicePoint(B1), DevicePoint(B2)}, count != -1 ? count : R->RootNumber());
                // The chains between the two devices are this one straight run.
                MarkChainsPlaced(R, B1, B2);
            } else {
                PlaceLine(R, nullptr);
                // When R has its own device it no longer continues, so the sons of the open side
                // have to be started here. When the device was found further down, PlaceLine(R)
                // may have walked these sons already, and FPlacedLines makes the second call do
                // nothing.
                for (TCaElectricLine* son : B1 ? endSide : B2 ? startSide : std::vector<TCaElectricLine*>{})
                    PlaceLine(son, nullptr);
            }
        } else if (R->FBlockOnStartPoint || R->FBlockOnLastPoint) {
            // PlaceLine would give every son GetBlock(), which is the start device whenever there
            // is one. Stopping at R lets the two loops below pass the device of the proper end to
            // each side.
            R->FIsContinue = false;
            PlaceLine(R, nullptr);
            for (TCaElectricLine* son : startSide)
                PlaceLine(son, R->FBlockOnStartPoint);
            for (TCaElectricLine* son : endSide)
                PlaceLine(son, R->FBlockOnLastPoint);
        } else {
            PlaceLine(R, nullptr);
        }
    }
    // Has to run while FBlockList is filled and FUndo is still set, so that the system number
    // changes land in the same undo step.
    ChangeDeviceLoops();
    FProject->Notify(nullptr, downMsg);
    FImageMediator->CalcProject();
    FImageMediator->UpdateAllCompRegionShapeIDPathList();
    if (FImageCADOper && FImageCADOper->AfterDistiguishEvent)
        FImageCADOper->AfterDistiguishEvent();
    // From here on the raw pointers are dropped together with what they point to: lines refer to
    // blocks, and FPlacedLines to lines.
    FUndo = nullptr;
    FPlacedLines.clear();
    FBlockList.clear();
    FLineList.clear();
    FBlockMarkList.clear();
    FTextMarkList.clear();
    SetCommandState(cmsFinish);
    // Reached when nothing was traced or every root was excluded; the command is finished in
    // either case.
    if (roots == 0)
        MessageDlg(QStringLiteral("没有要识别的回路"), mtInformation, MsgDlgButtons({mbOK}));
}

// Marks the lines that one straight run stands for, so that a later PlaceLine does not draw them
// again. It must follow the same path as the side search in PlaceComponents and FirstDeviceLine,
// or other lines would be marked than those replaced.
void TCaIdentifyCircuitCommand::MarkChainsPlaced(TCaElectricLine* R, const TCaBlock* B1, const TCaBlock* B2)
{
    // The lines from R down the single chains that end at the two devices.
    std::vector<TCaElectricLine*> todo{R};
    while (!todo.empty()) {
        TCaElectricLine* l = todo.back();
        todo.pop_back();
        FPlacedLines.insert(l);
        const TCaBlock* device = l->GetBlock();
        // R is exempt because it may carry a device at one end and still have to be followed at
        // the other.
        if (l != R && (device == B1 || device == B2))
            continue;
        if (l == R) {
            // FIndexOfEndPoint equals the number of start sons, and the rest belong to the end.
            // With two sons and index 1 each side has one, so both chains are followed; a side
            // with its own device needs no chain.
            if (!R->FBlockOnStartPoint && R->FIndexOfEndPoint == 1)
                todo.push_back(R->Son(0));
            if (!R->FBlockOnLastPoint && R->SonCount() - R->FIndexOfEndPoint == 1)
                todo.push_back(R->Son(R->SonCount() - 1));
        } else if (!device && l->SonCount() > 0) {
            todo.push_back(l->Son(0));
        }
    }
}

// Runs straight from B to the next device down each son, then repeats from that device with the
// sons behind it. A chain without a device, or with an excluded line before one, is placed along
// its CAD lines instead, with B as its origin.
void TCaIdentifyCircuitCommand::PlaceFromBlock(TCaBlock* B, const std::vector<TCaElectricLine*>& ASons)
{
    for (TCaElectricLine* N : ASons) {
        int count = -1;
        TCaElectricLine* K = FirstDeviceLine(N, count);
        if (!K) {
            PlaceLine(N, B);
            continue;
        }
        TCaBlock* device = K->GetBlock();
        CreateLineComponent({DevicePoint(B), DevicePoint(device)}, count);
        // Takes the same first-son steps as FirstDeviceLine, so it is sure to arrive at K, where
        // it ends.
        for (TCaElectricLine* l = N; l; l = l == K ? nullptr : l->Son(0))
            FPlacedLines.insert(l);
        std::vector<TCaElectricLine*> sons;
        for (int i = 0; i < K->SonCount(); ++i)
            sons.push_back(K->Son(i));
        PlaceFromBlock(device, sons);
    }
}

// Follows first sons to the nearest line with a device; an excluded line on the way ends the
// search with null. ACount goes in and out: the first count that is not negative stays. With
// counts -1, 3, 2 and the device on the third line, it becomes 3. It may be set even when the
// result is null.
TCaElectricLine* TCaIdentifyCircuitCommand::FirstDeviceLine(TCaElectricLine* N, int& ACount)
{
    while (N) {
        if (N->FIsBreak)
            return nullptr;
        if (ACount < 0)
            ACount = N->RootNumber();
        if (N->FBlockOnStartPoint || N->FBlockOnLastPoint)
            return N;
        N = N->SonCount() > 0 ? N->Son(0) : nullptr;
    }
    return nullptr;
}

// Places N and the lines below it depth first, with a stack of its own instead of recursion. F is
// the device the line comes from, null for none; each entry carries its own origin.
void TCaIdentifyCircuitCommand::PlaceLine(TCaElectricLine* N, TCaBlock* F)
{
    std::vector<std::pair<TCaElectricLine*, TCaBlock*>> stack{{N, F}};
    while (!stack.empty()) {
        auto [line, from] = stack.back();
        stack.pop_back();
        // The insert doubles as the visited test: a line already placed is skipped with its sons.
        // An excluded line is skipped before it is marked.
        if (line->FIsBreak || !FPlacedLines.insert(line).second)
            continue;
        TCaElectricLine* parent = line->FParentLine;
        const bool merged = line->FIsMergeWithParent && parent;
        // Only a line with its parent's count is drawn up to the merge point here; with another
        // count its end is chosen by the other rules below.
        const bool sameCount = merged && line->RootNumber() == parent->RootNumber();
        const TGPointF merge = ToCanvas(line->FMergePoint);
        // The pieces are already in blueprint coordinates and carry their own counts, so neither
        // ToCanvas nor the line's count is used for them.
        if (FAutoBreak && !line->FLineSegList.empty()) {
            const int last = line->LineSegCount() - 1;
            for (int k = 0; k <= last; ++k) {
                const TElectricLineSeg* piece = line->LineSeg(k);
                TGPointF p0 = piece->Point0, p1 = piece->Point1;
                // Only the outer ends can move: the first piece's start when the line was reached
                // at its first point, the last piece's end when it was reached at its last.
                if (k == 0 && sameCount && line->FStartIndex == 0)
                    p0 = merge;
                if (k == last && sameCount && line->FStartIndex == 1)
                    p1 = merge;
                // Moving an end to the merge point can shrink a piece to nothing; such a piece
                // makes no component.
                if (!IsSameGPoint(p0, p1, 0.000001))
                    CreateLineComponent({p0, p1}, piece->RootNumber);
            }
        } else if (const auto* cad = dynamic_cast<const TsgDXFLine*>(line->FLineEntity)) {
            // Each end takes the first that applies: merge point, device on that end, device the
            // line came from if it was reached there, CAD point. A line reached at its first point
            // from device D, with no device of its own, runs from D to Point1.
            TGPointF s, e;
            if (sameCount && line->FStartIndex == 0)
                s = merge;
            else if (line->FBlockOnStartPoint)
                s = DevicePoint(line->FBlockOnStartPoint);
            else if (line->FStartIndex != 0)
                s = ToCanvas(cad->Point);
            else
                s = from ? DevicePoint(from) : ToCanvas(cad->Point);
            if (sameCount && line->FStartIndex == 1)
                e = merge;
            else if (line->FBlockOnLastPoint)
                e = DevicePoint(line->FBlockOnLastPoint);
            else if (line->FStartIndex == 1)
                e = from ? DevicePoint(from) : ToCanvas(cad->Point1);
            else
                e = ToCanvas(cad->Point1);
            CreateLineComponent({s, e}, line->RootNumber());
        } else if (const auto* poly = dynamic_cast<const TsgCADBasePolyline*>(line->FLineEntity);
                   poly && poly->PolyPointCount() > 0) {
            // Inner vertices keep their CAD positions; only the first and last are replaced below.
            // The check for at least one point makes front() and back() valid.
            std::vector<TGPointF> points;
            for (int i = 0; i < poly->PolyPointCount(); ++i)
                points.push_back(ToCanvas(poly->GetPolyPoint(i)));
            if (merged && line->FStartIndex == 0)
                points.front() = merge;
            else if (line->FBlockOnStartPoint)
                points.front() = DevicePoint(line->FBlockOnStartPoint);
            else if (line->FStartIndex == 0 && from)
                points.front() = DevicePoint(from);
            if (merged && line->FStartIndex == 1)
                points.back() = merge;
            else if (line->FBlockOnLastPoint)
                points.back() = DevicePoint(line->FBlockOnLastPoint);
            else if (line->FStartIndex == 1 && from)
                points.back() = DevicePoint(from);
            CreateLineComponent(points, line->RootNumber());
        }
        // Also reached for an entity that made no component, so its sons are not lost. They are
        // pushed last to first and so popped in list order.
        if (line->FIsContinue)
            for (int i = line->SonCount() - 1; i >= 0; --i)
                stack.push_back({line->Son(i), line->GetBlock()});
    }
}

// Makes one line component through the points, given in blueprint coordinates. A count below 1 is
// allowed and means the default count. If there is no set, or the set is not for lines, nothing is
// created and the caller is not told.
void TCaIdentifyCircuitCommand::CreateLineComponent(const std::vector<TGPointF>& APoints, int ACount)
{
    if (!FProject || !FBluePrint || !FImageMediator)
        return;
    TCaComponentSet* set = GetCompSetByRootNumber(ACount);
    if (!set || set->GetDigitizerType() != tdtLines)
        return;
    TCaComponent* comp = nullptr;
    TCaDigitizerShape* shape = NewComponentShape(FImageMediator, FProject, FBluePrint, set, comp);
    if (!shape)
        return;
    for (const TGPointF& p : APoints)
        shape->AddPoint(p.x, p.y, TCaDigitizerPoint::StaticClass());
    if (FUndo) {
        FUndo->AddBeforeDataObject(comp);
        FUndo->AddFinishDataObject(comp);
    }
    // The vertical pipe needs the mediator's consent and the panel's option. A form exists only if
    // FImageCADOper does, which is why that pointer is used below without another test.
    ICaCompInputParamPanel* form = FImageCADOper ? FImageCADOper->CompInputParamForm() : nullptr;
    if (form && FImageMediator->LineCanCreateVerticalPipe(comp, shape) && form->GetAutoCreateVerticalPipe()) {
        FImageCADOper->CreateVerticalPipe(shape, set, FBluePrint, FUndo, true);
        form->RefreshPipeName();
    }
    ++FPlaced;
}

void TCaIdentifyCircuitCommand::ChangeDeviceLoops()
{
    if (!FIsChangeLoop || !FLoop)
        return;
    const QString path = FLoop->GetIDPath();
    for (const auto& block : FBlockList) {
        TCaComponent* comp = block->FComp;
        // FComp is null for a device not met while tracing, so those keep their system number, as
        // do panels. Devices already on the path are skipped and leave no undo entry.
        if (!comp || IsPanelSubClass(comp->GetCompSubClass()) || comp->GetLoopIDPath() == path)
            continue;
        // The two undo records must enclose the change to the device and to its terminals, so the
        // second comes after the loop.
        if (FUndo)
            FUndo->AddBeforeCompLoopList(comp);
        comp->SetLoopIDPath(path);
        for (int i = 0; i < comp->Count(); ++i)
            if (auto* sub = dynamic_cast<TCaComponent*>(comp->GetItem(i));
                sub && sub->GetCompSubClass() == QStringLiteral("接线端子"))
                sub->SetLoopIDPath(path);
        if (FUndo)
            FUndo->AddAfterCompLoopList(comp);
    }
}

// --- S: the component set of a wire count ----------------------------------------------------------

TCaComponentSet* TCaIdentifyCircuitCommand::GetCompSetByRootNumber(int N)
{
    // Finds or makes the variant of the current set that holds N wires: it builds the name such a
    // set would have, looks for that name, and otherwise copies the current set. Null only without
    // a project, set list or current set.
    auto* sets = FProject ? dynamic_cast<TCaComponentSetList*>(FProject->GetComponentSetList()) : nullptr;
    TCaComponentSet* base = sets ? sets->GetCurrentCompSet() : nullptr;
    if (!base)
        return nullptr;
    // Lines with no count carry -1 and take FRootNumber here.
    if (N < 1)
        N = FRootNumber;
    TCaTemplateComponent* T = base->GetTemplateComponent(0);
    if (!T)
        return base;
    // A template without children holds the count itself, so the current set is changed in place
    // and no variant is made.
    if (T->Count() == 0) {
        SetExprAndCalc(T, QStringLiteral("根数"), IntToStr(N));
        return base;
    }
    TCaTemplateParamList names;
    names.AddCompSysInputParam(T);
    const TComponentNameGenerator generator;
    const QString autoName = generator.GenComponentNameExpr(&names) ? names.GetAutoName() : QString();

    int total = 0, max = 0, wireIndex = -1;
    TCaBaseComponent* W = nullptr;
    QString material, spec, conduitName;
    for (int i = 0; i < T->Count(); ++i) {
        auto* child = dynamic_cast<TCaBaseComponent*>(T->GetItem(i));
        if (!child)
            continue;
        if (ParamCodeHolding(child, QStringLiteral("导线")) >= 0 || ParamCodeHolding(child, QStringLiteral("配线")) >= 0) {
            const int n = StrToIntDef(ResultOf(child, QStringLiteral("根数")), 0);
            total += n;
            // Picks the wire child with the largest count; a missing or unreadable count is 0 and
            // cannot win. wireIndex is set only if an earlier wire was beaten: counts 2, 3 give
            // index 1, while 3, 2 leave it at -1, and the name part is then found by text alone.
            if (n > max) {
                if (max > 0)
                    wireIndex = i;
                max = n;
                W = child;
            }
        } else {
            const int m = ParamCodeHolding(child, QStringLiteral("材质"));
            const int s = ParamCodeHolding(child, QStringLiteral("规格"));
            // A child that is not a wire but has both material and specification is taken as the
            // conduit; with several, the last one counts.
            if (m >= 0 && s >= 0) {
                material = ResultAt(child, m);
                spec = ResultAt(child, s);
                conduitName = child->GetName();
            }
        }
    }
    if (!W)
        return base;
    const int modelAt = ParamCodeHolding(W, QStringLiteral("型号"));
    const int wireSpecAt = ParamCodeHolding(W, QStringLiteral("规格"));
    const QString model = modelAt >= 0 ? ResultAt(W, modelAt) : QString();
    const QString wireSpec = wireSpecAt >= 0 ? ResultAt(W, wireSpecAt) : QString();
    // The conduit is sized for all wires after the change, with the largest group replaced by N.
    // Groups of 3 and 1 with N = 5 give 4 + 5 - 3 = 6.
    QString pipeSize = FImageMediator
                           ? FImageMediator->ReadPipeSpecFromDB(model, wireSpec, IntToStr(total + N - max), material)
                           : QString();
    // With no size from the database the present one is kept.
    if (pipeSize.isEmpty())
        pipeSize = spec;

    const QStringList parts = autoName.split(QLatin1Char('+'));
    // The name is split at plus signs, so a specification such as "4+2.5" is itself cut apart
    // there; only its head "4" can be looked for within one part.
    const QString specHead = wireSpec.section(QLatin1Char('+'), 0, 0);
    QString wirePart;
    for (int i = 0; i < parts.size(); ++i) {
        // A known wireIndex relies on the name parts standing in the same order as the template's
        // children.
        if (wireIndex >= 0 && i != wireIndex)
            continue;
        if (parts[i].contains(model) && (specHead.isEmpty() || parts[i].contains(specHead))) {
            wirePart = parts[i];
            break;
        }
    }
    const QString countText = max == 1 ? QString() : IntToStr(max);
    QString oldTag, newTag;
    if (base->GetCompSpec() == QStringLiteral("弱电") && base->GetCompSubClass() == QStringLiteral("组合管线") &&
        ParamCodeHolding(W, QStringLiteral("配线")) >= 0 && W->GetParamList()->GetItemByCode(QStringLiteral("芯数"))) {
        // In these sets the count stands before the model: going from 3 to 5 turns "3" + model
        // into "5" + model. In the others it follows a dash, so "-3" becomes "-5".
        oldTag = countText + model;
        newTag = IntToStr(N) + model;
    } else {
        oldTag = QStringLiteral("-") + countText;
        newTag = QStringLiteral("-") + IntToStr(N);
    }
    QString newName = autoName;
    if (!wirePart.isEmpty()) {
        // The tag is exchanged inside the wire's part only, so the same characters in another part
        // of the name stay as they are.
        QString changed = wirePart;
        if (const qsizetype at = changed.indexOf(oldTag); at >= 0 && !oldTag.isEmpty())
            changed.replace(at, oldTag.size(), newTag);
        newName.replace(newName.indexOf(wirePart), wirePart.size(), changed);
    }
    if (const QString from = material + spec; !from.isEmpty())
        if (const qsizetype at = newName.indexOf(from); at >= 0)
            newName.replace(at, from.size(), material + pipeSize);

    const TCaTemplateComponent* baseFirst = base->GetTemplateComponentByDirect(cdHorizontal);
    // Reusing a set of the same name keeps lines of equal count in one set instead of adding a new
    // one for each line.
    for (int i = 0; i < sets->Count(); ++i) {
        TCaComponentSet* found = sets->GetSet(i);
        if (!found || found->GetCompSpec() != base->GetCompSpec() || found->GetName() != newName)
            continue;
        found->SetDirection(cdHorizontal);
        if (TCaTemplateComponent* current = found->GetCurrentTemplate(); current && baseFirst) {
            TCaCompParamList* params = current->GetParamList();
            bool changed = false;
            for (int p = 0; p < params->Count(); ++p) {
                TCaCompParam* param = params->GetParam(p);
                if (param->GetParamInputType() != pitDispose)
                    continue;
                const QString code = params->GetHashedCodes().value(p);
                const TCaCompParam* own = baseFirst->GetParamList()->GetItemByCode(code);
                // The found set may have been made under other settings, so its pitDispose
                // expressions are brought in line with the current set's horizontal template. Calc
                // then runs once, and only if something differed.
                if (own && own->GetParamExpr() != param->GetParamExpr()) {
                    params->SetParamExpr(code, own->GetParamExpr());
                    changed = true;
                }
            }
            if (changed)
                current->Calc();
        }
        return found;
    }

    auto made = std::make_unique<TCaComponentSet>();
    made->Assign(base);
    made->SetName(newName);
    made->Clear();
    // W belongs to the current set, not to the copy, so the matching children are found by name in
    // every template.
    const QString wireName = W->GetName();
    for (int t = 0; t < made->GetTemplateCount(); ++t) {
        TCaTemplateComponent* temp = made->GetTemplateComponent(t);
        for (int i = 0; i < temp->Count(); ++i) {
            auto* child = dynamic_cast<TCaBaseComponent*>(temp->GetItem(i));
            if (!child)
                continue;
            // Taken before SetName below, so both tests see the name the child had in the current
            // set.
            const QString name = child->GetName();
            if (name != wireName &&
                (ParamCodeHolding(child, QStringLiteral("导管")) >= 0 || ParamCodeHolding(child, QStringLiteral("配管")) >= 0) &&
                name == conduitName) {
                const int m = ParamCodeHolding(child, QStringLiteral("材质"));
                const int s = ParamCodeHolding(child, QStringLiteral("规格"));
                child->SetName((m >= 0 ? ResultAt(child, m) : QString()) + QStringLiteral("-") + pipeSize);
                if (s >= 0)
                    SetExprAndCalc(child, child->GetParamList()->GetHashedCodes().value(s), pipeSize);
            } else if (name == wireName) {
                SetExprAndCalc(child, QStringLiteral("根数"), IntToStr(N));
            }
        }
    }
    made->SetCompColor(qint32(TColorBuild::GetRandomColor()));
    // The address is kept for the caller because made is empty after release().
    TCaComponentSet* raw = made.get();
    made->SetOwner(sets);
    sets->Add(made.release());
    return raw;
}
