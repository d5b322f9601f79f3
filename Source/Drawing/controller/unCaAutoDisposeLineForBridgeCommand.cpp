/*
 * Turns two clicks on trays into a wire. BeforeAddMousePoint vets each click and moves it onto its
 * tray, inserting a temporary vertex where none is near. DoExecute has SearchRoute find the way
 * between command points 0 and 1 and CreateWireAlongRoute build the wire on it. The first click
 * fixes FCurState, FFloorRelativeHeight and FLayType, which later decide the trays searched and
 * the parameters of the wire. FOldCompSet keeps the user's own component set, because a
 * conduit-free variant may replace it as the current one before drawing by hand resumes.
 */
#include "Drawing/controller/unCaAutoDisposeLineForBridgeCommand.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include "BusiModel/components/unCaCompParam.h"
#include "BusiModel/components/unCaSectionShape.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unCaConsts.h"
#include "BusiModel/foundation/unCaStbFile.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/geometry/unCaDigitizerPoint.h"
#include "BusiModel/geometry/unCaPointList.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaComponentList.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "BusiModel/shapes/unCaDigitizerShapeList.h"
#include "Drawing/controller/base/unCaImageFormIntf.h"
#include "Drawing/controller/unCaAddPointUndoCommand.h"
#include "Drawing/controller/unCaFloydAlgorithm.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/controller/unCaTrayKinds.h"
#include "Drawing/controller/unCaUndoCommand.h"

using traykinds::HeightOf;
using traykinds::IsArcVertex;

namespace {

const QString Quote = QStringLiteral("\"");
// Written to the settings file and compared with it as text, so it is data and must not be
// translated.
const QString YesText = QStringLiteral("是");

// A value of the table "SYSDEF" of the settings file; empty when it has none.
QString SysDefValue(const QString& AName)
{
    // The file is read anew on each call, so a value saved by StoreSysDefValues is seen by the
    // next lookup.
    TCaStbFile file;
    if (file.ReadFromXMLFile(SysDataPath() + CaConsts::SysStbFileName) != 0)
        return {};
    const TCaStbRecordSet* table = file.TableByName(CaConsts::SysDefCode);
    QVariant value;
    // A missing table or property gives an empty text, which differs from YesText, so an absent
    // switch counts as off.
    return table && table->GetProp(AName, value) == 0 ? value.toString() : QString();
}

// Writes the values into the table "SYSDEF" and saves the settings file at once. A value the
// table has no row for gets one: the shipped table lacks some, and the answer would be lost.
void StoreSysDefValues(std::initializer_list<std::pair<QString, QString>> AValues)
{
    TCaStbFile file;
    if (file.ReadFromXMLFile(SysDataPath() + CaConsts::SysStbFileName) != 0)
        return;
    TCaStbRecordSet* table = file.TableByName(CaConsts::SysDefCode);
    if (!table)
        return;
    const int nameField = table->IndexOfField(QStringLiteral("PropName"));
    for (const auto& [name, value] : AValues) {
        // A return of 0 means the value was stored. Without the column "PropName" no row can be
        // added for the value, so it is passed over.
        if (table->SetProp(name, value) == 0 || nameField < 0)
            continue;
        // The name goes into the row first, because the second SetProp looks the row up by it.
        table->Append()->SetValue(nameField, name);
        (void)table->SetProp(name, value);
    }
    (void)file.SaveToXMLFile();
}

// A virtual pipe is recognised by the name of its component set, the other two kinds by the
// sub-class of the component. Null gives false, so ContainerAt can pass on what GetCaComponent
// returns without a test.
bool IsContainer(TCaComponent* AComp)
{
    if (!AComp)
        return false;
    const QString subClass = AComp->GetCompSubClass();
    auto* set = dynamic_cast<TCaComponentSet*>(AComp->GetComponentSet());
    return subClass.contains(QStringLiteral("桥架")) || subClass.contains(QStringLiteral("线槽")) ||
           (set && set->GetName().contains(QStringLiteral("虚拟管道")));
}

// Empty for a null component, a missing parameter list or an unknown code, so callers test only
// the text.
QString ExprOf(TCaBaseComponent* AComp, const QString& ACode)
{
    TCaCompParam* param = AComp && AComp->GetParamList() ? AComp->GetParamList()->GetItemByCode(ACode) : nullptr;
    return param ? param->GetParamExpr() : QString();
}

// Removes the conduit sub-components of the template, editing the working name as each goes.
void RemoveConduits(TCaTemplateComponent* ATemplate, QString& AName)
{
    // Counting down keeps the indexes still to visit valid when Delete(k) shortens the list.
    for (int k = ATemplate->Count() - 1; k >= 0; --k) {
        auto* sub = dynamic_cast<TCaBaseComponent*>(ATemplate->GetItem(k));
        QString material = ExprOf(sub, QStringLiteral("导管材质"));
        if (material.isEmpty())
            material = ExprOf(sub, QStringLiteral("配管材质"));
        // A sub-component with neither material parameter is no conduit and stays in the template.
        if (!sub || material.isEmpty())
            continue;
        const QString name = sub->GetName();
        const int q = name.isEmpty() ? -1 : int(AName.indexOf(name));
        // The joining plus goes with the name. From "A+B+C", removing "B" leaves "A++C" and then
        // "A+C"; removing "A" leaves "+B+C" and then "B+C"; removing "C" leaves "A+B+" and then
        // "A+B".
        if (q >= 0) {
            AName.remove(q, name.size());
            if (q == 0) {
                if (AName.startsWith(QLatin1Char('+')))
                    AName.remove(0, 1);
            } else if (AName.at(q - 1) == QLatin1Char('+')) {
                AName.remove(q - 1, 1);
            } else if (q + 1 < AName.size() && AName.at(q + 1) == QLatin1Char('+')) {
                AName.remove(q + 1, 1);
            }
        } else if (const int m = int(AName.indexOf(material)); m >= 0) {
            while (m < AName.size() && AName.at(m) != QLatin1Char('+'))
                AName.remove(m, 1);
            const int plus = int(AName.lastIndexOf(QLatin1Char('+')));
            AName.truncate(plus < 0 ? 0 : plus);
        }
        ATemplate->Delete(k);
    }
}

} // namespace

TCaAutoDisposeLineForBridgeCommand::TCaAutoDisposeLineForBridgeCommand()
{
    // The temporary vertices are removed through this event and not inside DoExecute, whose route
    // search still needs them on the trays.
    OnAfterCommandFinishedEvent = [this](TObject*) { RemoveAssistPoints(); };
}

// These texts do more than fill messages: SetContainerSubClass maps them back to a state, and
// CandidateTrays looks for them in sub-classes and set names.
QString TCaAutoDisposeLineForBridgeCommand::ContainerName(TSelectState AState)
{
    switch (AState) {
    case ssBridge: return QStringLiteral("桥架");
    case ssLines: return QStringLiteral("线槽");
    case ssVirtual: return QStringLiteral("虚拟管道");
    default: return QStringLiteral("线");
    }
}

void TCaAutoDisposeLineForBridgeCommand::SetContainerSubClass(const QString& Value)
{
    // Reset first, so that a text matching none of the three kinds leaves ssNone and not the
    // previous state.
    FCurState = ssNone;
    for (TSelectState state : {ssBridge, ssLines, ssVirtual})
        if (ContainerName(state) == Value)
            FCurState = state;
}

// The sub-class is tested before the name: a tray whose name contains the virtual pipe text still
// gives ssBridge.
TSelectState TCaAutoDisposeLineForBridgeCommand::StateOf(TCaComponent* AComp)
{
    if (!AComp)
        return ssNone;
    const QString subClass = AComp->GetCompSubClass();
    if (subClass.contains(QStringLiteral("桥架")))
        return ssBridge;
    if (subClass.contains(QStringLiteral("线槽")))
        return ssLines;
    if (AComp->GetName().contains(QStringLiteral("虚拟管道")))
        return ssVirtual;
    return ssNone;
}

double TCaAutoDisposeLineForBridgeCommand::ComputeMagnification()
{
    // Falls back to 1 and not 0, because PutOnTray divides by it.
    Magnification = FImageMediator ? FImageMediator->GetPickMagnification() : 1;
    return Magnification;
}

TCaDigitizerShape* TCaAutoDisposeLineForBridgeCommand::ContainerAt(TGPointF APoint)
{
    TCaBluePrint* page = FImageMediator ? FImageMediator->GetCurBluePrint() : nullptr;
    if (!page)
        return nullptr;
    // Shapes under the point that are no containers, such as a wire lying on the tray, are passed
    // over and do not hide the tray.
    for (TCaBaseShape* shape : page->PickAllShape(nullptr, float(APoint.x), float(APoint.y), float(Magnification)))
        if (auto* digitizer = dynamic_cast<TCaDigitizerShape*>(shape);
            digitizer && IsContainer(FImageMediator->GetCaComponent(digitizer)))
            return digitizer;
    return nullptr;
}

TGPointF TCaAutoDisposeLineForBridgeCommand::CommandPoint(int AIndex) const
{
    // The index is not checked here; SearchRoute and WireByHandTo test the count of points before
    // they call.
    const PCommandPoint point = FCommandPointList->GetItem(AIndex);
    return {point->BitmapX, point->BitmapY};
}

void TCaAutoDisposeLineForBridgeCommand::PutOnTray(TCaDigitizerShape* ATray, TGPointF& APoint, bool ARecord)
{
    // The reach shrinks as the magnification grows: 15 / 2 = 7.5 drawing units at 2, 15 / 0.5 = 30
    // at 0.5. A vertex already there serves as it is and is not recorded, so RemoveAssistPoints
    // will not delete a vertex that belongs to the tray.
    if (ATray->PickPoint(APoint.x, APoint.y, 15 / Magnification))
        return;
    // The index the new vertex will get, between the vertices i - 1 and i. At 0 or below there is
    // no such pair and the tray is left alone.
    const int i = ATray->CheckInsertPoint(float(APoint.x), float(APoint.y), float(Magnification));
    if (i <= 0)
        return;
    TCaPointList* points = ATray->GetPointList();
    TCaPoint* a = points->GetPoint(i - 1);
    TCaPoint* b = points->GetPoint(i);
    // On a straight segment the click is dropped onto the line: for (0,0) to (10,0) a click at
    // (4,1) becomes (4,0). Beside an arc vertex the straight line between the two is not the drawn
    // curve, so the point stays where it was clicked.
    if (!IsArcVertex(a) && !IsArcVertex(b))
        APoint = PerpendicularFoot(APoint, TGLineSeg{{a->GetX(), a->GetY()}, {b->GetX(), b->GetY()}});
    (void)ATray->InsertPoint(i, APoint.x, APoint.y, FImageMediator->GetPointTypeByBaseShape(ATray));
    // Both lists grow together: entry i of AssistPointList, a text such as "120.5+80", belongs to
    // tray i of FAssistShapes.
    if (ARecord) {
        AssistPointList << FloatToStr(APoint.x) + QLatin1Char('+') + FloatToStr(APoint.y);
        FAssistShapes.push_back(ATray);
    }
}

void TCaAutoDisposeLineForBridgeCommand::RemoveAssistPoints()
{
    for (int i = int(AssistPointList.size()) - 1; i >= 0; --i) {
        TCaDigitizerShape* tray = FAssistShapes[size_t(i)];
        const double x = AssistPointList[i].section(QLatin1Char('+'), 0, 0).toDouble();
        const double y = AssistPointList[i].section(QLatin1Char('+'), 1).toDouble();
        TCaPointList* points = tray ? tray->GetPointList() : nullptr;
        // The vertex is found again by its position, because a second vertex inserted into the
        // same tray can have shifted its index. One that is no longer found is skipped.
        if (TCaPoint* p = points ? points->CheckSamePoint(float(x), float(y), float(Magnification)) : nullptr)
            tray->DeletePoint(points->IndexOf(p));
    }
    // With both lists empty a repeated call does nothing, so the finish event and the next first
    // click can both call this.
    AssistPointList.clear();
    FAssistShapes.clear();
}

// Decides whether a click becomes a command point. Accept starts out false and turns true only at
// the end, so each early return rejects the click.
void TCaAutoDisposeLineForBridgeCommand::BeforeAddMousePoint(TMouseButton Button, TShiftState Shift, int X, int Y,
                                                             TGPointF& APoint, bool& Accept)
{
    Accept = false;
    if (!FImageMediator)
        return;
    TCaImageMediator& m = *FImageMediator;
    // Must come before ContainerAt and PutOnTray, which both take their reach from Magnification.
    ComputeMagnification();
    TCaDigitizerShape* container = ContainerAt(APoint);
    if (!container) {
        if (IsContinue)
            WireByHandTo(Button, Shift, X, Y, APoint);
        else
            (void)MessageDlg(GetDrawingHint(), mtInformation, MsgDlgButtons({mbOK}));
        return;
    }
    TCaComponent* tray = m.GetCaComponent(container);
    // The points accepted so far: 0 means this click is the start, 1 means it is the end.
    const int count = FCommandPointList->Count();
    if (count == 0) {
        RemoveAssistPoints();
        FCurState = StateOf(tray);
        // Inside a virtual pipe the wire keeps its conduits and its wiring type; in trays and
        // trunking both may be changed by CreateWireAlongRoute.
        AllowDeletePipe = AllowModifyWiringType = FCurState != ssVirtual;
        TCaComponentSet* wires = m.GetCurCaComponetSet();
        const QString subClass = wires ? wires->GetCompSubClass() : QString();
        // Trays and trunking cannot themselves be laid inside a container. The command is dropped
        // and the view starts an ordinary new component.
        for (const QString& own : {QStringLiteral("桥架"), QStringLiteral("线槽")})
            if (subClass.contains(own)) {
                (void)MessageDlg(Quote + own + Quote + QStringLiteral("不可布置在") + Quote + ContainerName(FCurState) + Quote +
                                     QStringLiteral("里"),
                                 mtInformation, MsgDlgButtons({mbOK}));
                m.SetCommand(nullptr);
                (void)m.StartNewComponent();
                return;
            }
        // Taken from the start tray alone: the height limits the search in CandidateTrays, and the
        // new wire receives both values.
        FFloorRelativeHeight = HeightOf(tray);
        FLayType = traykinds::LayTypeOf(tray);
        m.NotifyAssitantFrm(false);
    } else if (count == 1) {
        // The end must be of the same kind as the start. A start whose state is ssNone skips this
        // test.
        if (FCurState != ssNone && StateOf(tray) != FCurState) {
            const QString name = Quote + ContainerName(FCurState) + Quote;
            (void)MessageDlg(QStringLiteral("起点为") + name + QStringLiteral("，请在") + name + QStringLiteral("选择终点！"),
                             mtInformation, MsgDlgButtons({mbOK}));
            return;
        }
        // Set once per command run. In continue mode the current set may already be the
        // conduit-free variant, which must not take the place of the set the user chose.
        if (!FOldCompSet)
            FOldCompSet = m.GetCurCaComponetSet();
        FMousePoint = APoint;
    }
    PutOnTray(container, APoint, true);
    // Taken again after PutOnTray, so that the next start or the drawing by hand begins at the
    // adjusted point and not at the raw click.
    if (count == 1)
        FMousePoint = APoint;
    Accept = true;
}

void TCaAutoDisposeLineForBridgeCommand::AfterAddMousePoint()
{
    int screenX = 0;
    int screenY = 0;
    // Copied before the base call, as the command points may be gone by the time the click is
    // repeated below.
    if (FCommandPointList->Count() == 2) {
        const PCommandPoint last = FCommandPointList->GetItem(1);
        screenX = int(last->MouseX);
        screenY = int(last->MouseY);
    }
    TCaBaseSelectAndCreateCommand::AfterAddMousePoint();
    // DoExecute sets the flag when the user goes on, and the end is then clicked again as the next
    // start. The flag is cleared first because MouseDown can lead back here and would repeat the
    // click again.
    if (CanAddLastPoint) {
        CanAddLastPoint = false;
        MouseDown(mbLeft, 0, screenX, screenY, FMousePoint);
    }
}

// Collects what the route may use. A tray must match the start's kind, come from its set's
// horizontal template, have the start's height and be drawn on the current page. Heights are
// compared as text, not as numbers.
std::vector<TObject*> TCaAutoDisposeLineForBridgeCommand::CandidateTrays() const
{
    std::vector<TObject*> trays;
    TCaProject* prj = FImageMediator ? FImageMediator->GetDataObj() : nullptr;
    TCaBluePrint* page = FImageMediator ? FImageMediator->GetCurBluePrint() : nullptr;
    TCaComponentList* comps = prj ? prj->GetCaComponentList() : nullptr;
    if (!comps || !page)
        return trays;
    const QString name = ContainerName(FCurState);
    for (int i = 0; i < comps->Count(); ++i) {
        auto* comp = dynamic_cast<TCaComponent*>(comps->GetItem(i));
        auto* set = comp ? dynamic_cast<TCaComponentSet*>(comp->GetComponentSet()) : nullptr;
        if (!set || !(set->GetCompSubClass().contains(name) || set->GetName().contains(name)))
            continue;
        TCaTemplateComponent* horizontal = set->GetTemplateComponentByDirect(cdHorizontal);
        if (!horizontal || comp->GetTempComp() != horizontal || HeightOf(comp) != FFloorRelativeHeight)
            continue;
        // Only the tray's shape on this page: another floor's trays at the same positions
        // would carry the wire off the page.
        TCaSectionShapeList* sections = comp->GetSectionShapeList();
        for (int j = 0; sections && j < sections->Count(); ++j) {
            TCaDigitizerShape* shape = sections->GetSection(j)->GetDigitizerShape();
            if (shape && shape->GetOwner() == page->GetDigitizerShapeList()) {
                trays.push_back(shape);
                // One shape per component is enough, so the first one on the page ends the search.
                break;
            }
        }
    }
    return trays;
}

std::unique_ptr<TCaDigitizerPointList> TCaAutoDisposeLineForBridgeCommand::SearchRoute(QStringList& AArcIndices) const
{
    const std::vector<TObject*> trays = CandidateTrays();
    // Null stands for no candidates or too few points; DoExecute answers it with the same message
    // as an empty route.
    if (trays.empty() || FCommandPointList->Count() < 2)
        return nullptr;
    TCaFloyd floyd(trays);
    const TGPointF a = CommandPoint(0);
    const TGPointF b = CommandPoint(1);
    floyd.GenData(a.x, a.y, b.x, b.y);
    std::unique_ptr<TCaDigitizerPointList> route = floyd.GetShortestPath();
    // Read after the path has been computed; the entries are positions in that route, given as
    // text.
    AArcIndices = floyd.ArcPointList();
    return route;
}

bool TCaAutoDisposeLineForBridgeCommand::DoExecute()
{
    const QString name = ContainerName(FCurState);
    QStringList arcs;
    std::unique_ptr<TCaDigitizerPointList> route = SearchRoute(arcs);
    if (!route || route->Count() == 0) {
        (void)MessageDlg(QStringLiteral("请在连通的“") + name + QStringLiteral("”上选择起点和终点！"), mtInformation,
                         MsgDlgButtons({mbOK}));
        return false;
    }
    // Stays empty when there is no reason to show, and then DoExecute fails without a message.
    QString msg;
    if (!CreateWireAlongRoute(route.get(), arcs, msg)) {
        if (!msg.isEmpty())
            (void)MessageDlg(msg, mtInformation, MsgDlgButtons({mbOK}));
        return false;
    }
    CanAddLastPoint = false;
    bool goOn = false;
    // "PromptContinue" decides whether to ask, "ContinueDispose" holds the last answer. Yes with
    // the box ticked stores 是 for "ContinueDispose" and 否 for "PromptContinue", so the next wire
    // skips the question and continues straight away.
    if (SysDefValue(QStringLiteral("PromptContinue")) == YesText) {
        bool ticked = false;
        goOn = MessageDlgRemember(QStringLiteral("完成！是否继续使用自动布线功能？"), mtConfirmation,
                                  MsgDlgButtons({mbYes, mbNo}), ticked) == mrYes;
        StoreSysDefValues({{QStringLiteral("ContinueDispose"), goOn ? YesText : QStringLiteral("否")},
                           {QStringLiteral("PromptContinue"), ticked ? QStringLiteral("否") : YesText}});
    } else {
        goOn = SysDefValue(QStringLiteral("ContinueDispose")) == YesText;
    }
    if (goOn) {
        // CanAddLastPoint is used up by AfterAddMousePoint, while IsContinue lasts until the next
        // DoStart and changes what clicks off the trays and the right button do.
        CanAddLastPoint = true;
        IsContinue = true;
    } else {
        ContinueManualDrawing();
    }
    return true;
}

bool TCaAutoDisposeLineForBridgeCommand::DoStart()
{
    const bool result = TCaBaseSelectAndCreateCommand::DoStart();
    FOldCompSet = nullptr;
    IsContinue = false;
    return result;
}

bool TCaAutoDisposeLineForBridgeCommand::DoStop()
{
    const bool result = TCaBaseSelectAndCreateCommand::DoStop();
    // Emptied together, since their entries are paired by index.
    AssistPointList.clear();
    FAssistShapes.clear();
    return result;
}

void TCaAutoDisposeLineForBridgeCommand::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y,
                                                 TGPointF BluePrintPoint)
{
    TCaBaseSelectAndCreateCommand::MouseUp(Button, Shift, X, Y, BluePrintPoint);
    if (Button == mbRight && IsContinue)
        ContinueManualDrawing();
}

// Serves as the standing hint and as the message for a click that misses the trays. Once a start
// exists it names that start's kind.
QString TCaAutoDisposeLineForBridgeCommand::GetDrawingHint()
{
    if (FCommandPointList->Count() == 0)
        return QStringLiteral("请在连通的桥架(线槽/虚拟管道)上选择起点！");
    return QStringLiteral("请在连通的") + Quote + ContainerName(FCurState) + Quote + QStringLiteral("上选择终点！");
}

void TCaAutoDisposeLineForBridgeCommand::StartDrawingAt(TCaDigitizerShape* AShape, TGPointF APoint)
{
    TCaImageMediator& m = *FImageMediator;
    m.TurnIntoDrawing();
    const int index = AShape->AddPoint(APoint.x, APoint.y, TCaDigitizerPoint::StaticClass());
    // A negative index means no point was added, so there is nothing to record.
    if (index < 0)
        return;
    // Built after the point exists, because the undo command is handed the point itself.
    auto command = std::make_unique<TCaAddPointUndoCommand>();
    command->SetImageMediator(&m);
    command->AddAfterDataObject(AShape->GetPointList()->GetPoint(index));
    (void)TCaUndoCommandList::GetInstance().AddCommand(std::move(command));
}

bool TCaAutoDisposeLineForBridgeCommand::HandOverToOldSet()
{
    TCaImageMediator& m = *FImageMediator;
    // Copied before SetCommand(nullptr) takes this command out of use. On a false return the
    // command has been dropped all the same.
    TObject* oldSet = FOldCompSet;
    m.SetCommand(nullptr);
    if (!oldSet)
        return false;
    m.SetCurComponentSet(dynamic_cast<TCaComponentSet*>(oldSet));
    if (FIFrmImage)
        (void)FIFrmImage->CreateNewComponent(true);
    return true;
}

void TCaAutoDisposeLineForBridgeCommand::ContinueManualDrawing()
{
    if (!FImageMediator)
        return;
    TCaImageMediator& m = *FImageMediator;
    // Computed while the command is still the current one; HandOverToOldSet ends it.
    const TGPointF start = Snapped(FMousePoint);
    if (!HandOverToOldSet())
        return;
    QString msg;
    if (!m.NewComponent(msg)) {
        if (!msg.isEmpty())
            (void)MessageDlg(msg, mtInformation, MsgDlgButtons({mbOK}));
        m.StopDrawing(false);
        return;
    }
    auto* shape = dynamic_cast<TCaDigitizerShape*>(m.GetCurBaseShape());
    // With FShowDrawingState off the new component remains, but no first point is placed.
    if (!shape || !FShowDrawingState)
        return;
    StartDrawingAt(shape, start);
}

void TCaAutoDisposeLineForBridgeCommand::WireByHandTo(TMouseButton, TShiftState Shift, int X, int Y, TGPointF APoint)
{
    if (FCommandPointList->Count() == 0 || !FImageMediator)
        return;
    TCaImageMediator& m = *FImageMediator;
    // Starts from command point 0, read before the command is dropped. Unlike HandOverToOldSet,
    // the steps below go on even when no old set is known.
    const TGPointF start = Snapped(CommandPoint(0));
    TObject* oldSet = FOldCompSet;
    m.SetCommand(nullptr);
    if (oldSet)
        m.SetCurComponentSet(dynamic_cast<TCaComponentSet*>(oldSet));
    if (FIFrmImage)
        (void)FIFrmImage->CreateNewComponent(true);
    QString msg;
    if (!m.NewComponent(msg))
        return;
    auto* shape = dynamic_cast<TCaDigitizerShape*>(m.GetCurBaseShape());
    if (!shape)
        return;
    StartDrawingAt(shape, start);
    TGPointF point = APoint;
    m.AddPointToBaseShape(Shift, X, Y, shape, point);
    m.CalcProject();
}

// Works on a copy, so ASet and the wires already drawn from it keep their conduits. When ANew is
// false the result belongs to the project's list and must not be deleted by the caller.
TCaComponentSet* TCaAutoDisposeLineForBridgeCommand::ConduitFreeVariant(TCaComponentSet* ASet, bool& ANew) const
{
    TCaProject* prj = FImageMediator ? FImageMediator->GetDataObj() : nullptr;
    auto* sets = prj ? dynamic_cast<TCaComponentSetList*>(prj->GetComponentSetList()) : nullptr;
    auto variant = std::make_unique<TCaComponentSet>();
    variant->Assign(ASet);
    variant->Clear();
    TCaTemplateComponent* current = variant->GetCurrentTemplate();
    // The current template comes first and alone decides the new name; for the others the edited
    // name is thrown away. Should one of them be the current template again, its conduits are
    // already gone and the second pass changes nothing.
    for (TCaTemplateComponent* temp : {current, variant->GetTemplateComponentByDirect(cdVertical),
                                       variant->GetTemplateComponentByDirect(cdSlant)}) {
        if (!temp)
            continue;
        QString name = variant->GetName();
        RemoveConduits(temp, name);
        if (temp == current)
            variant->SetName(name);
    }
    ANew = true;
    // A set of the same name and spec is reused only if its templates match. Otherwise the name is
    // lengthened until it is free: "X", then "X[1]", then "X[1][1]".
    for (TCaComponentSet* found = sets ? sets->FindItemByNameAndSpec(variant->GetName(), variant->GetCompSpec()) : nullptr;
         found; found = sets->FindItemByNameAndSpec(variant->GetName(), variant->GetCompSpec())) {
        if (found->IsSameTemp(variant.get())) {
            ANew = false;
            return found;
        }
        variant->SetName(variant->GetName() + QStringLiteral("[1]"));
    }
    return variant.release();
}

TCaComponentSet* TCaAutoDisposeLineForBridgeCommand::UseConduitFreeVariant(TCaComponentSet* ASet)
{
    TCaProject* prj = FImageMediator->GetDataObj();
    bool isNew = false;
    TCaComponentSet* variant = ConduitFreeVariant(ASet, isNew);
    // Holds only a new variant; one that was found already has its owner.
    std::unique_ptr<TCaComponentSet> owned(isNew ? variant : nullptr);
    if (SameText(variant->GetCompSubClass(), QStringLiteral("电缆导管")) && prj) {
        double coefficient = 0;
        bool found = prj->GetRuleGenAdditionalCoefficientForCable(coefficient, QString());
        // The original spec is tried only when the first lookup fails and that spec is set and
        // differs from the present one.
        if (!found && !ASet->GetOriCompSpec().isEmpty() && ASet->GetOriCompSpec() != ASet->GetCompSpec())
            found = prj->GetRuleGenAdditionalCoefficientForCable(coefficient, ASet->GetOriCompSpec());
        if (found)
            variant->UpdateAdditionalCoefficient(coefficient);
    }
    if (owned && prj) {
        auto* sets = dynamic_cast<TCaComponentSetList*>(prj->GetComponentSetList());
        owned->SetOwner(sets);
        sets->Add(owned.release());
    }
    return variant;
}

bool TCaAutoDisposeLineForBridgeCommand::CreateWireAlongRoute(TCaDigitizerPointList* ARoute, const QStringList& AArcIndices,
                                                              QString& AMsg)
{
    TCaImageMediator& m = *FImageMediator;
    TCaComponentSet* wires = m.GetCurCaComponetSet();
    if (wires && wires->GetIsCombinedComp() && AllowDeletePipe) {
        TCaComponentSet* variant = UseConduitFreeVariant(wires);
        variant->SetDirection(cdHorizontal);
        m.SetCurComponentSet(variant);
        // Changing the current set may have taken this command off the mediator, so it is put
        // back.
        if (!m.GetCommand())
            m.SetCommand(this);
    }
    // Without a new wire the current shape is still the clicked tray: the route must not go
    // onto it.
    if (!m.NewComponent(AMsg))
        return false;
    auto* shape = dynamic_cast<TCaDigitizerShape*>(m.GetCurBaseShape());
    TCaComponent* wire = shape ? m.GetCaComponent(shape) : nullptr;
    if (!wire)
        return false;
    // Points are added in route order, so position i of the route is position i of the new shape,
    // and the arc indices can be used on it directly.
    for (int i = 0; i < ARoute->Count(); ++i) {
        TCaPoint* p = ARoute->GetPoint(i);
        (void)shape->AddPoint(p->GetX(), p->GetY(), TCaDigitizerPoint::StaticClass());
    }
    // A point becomes an arc point only between two neighbours: marked once all are there.
    TCaPointList* points = shape->GetPointList();
    for (const QString& text : AArcIndices)
        if (auto* arc = dynamic_cast<TCaDigitizerPoint*>(points->GetPoint(text.toInt())))
            arc->SetIsArcPoint(true);
    TCaCompParamList* params = wire->GetParamList();
    // A wire without this parameter is left as it is. Otherwise its wiring becomes trunking wiring
    // and its sub-components leave the summary.
    if (AllowModifyWiringType && params->GetItemByCode(QStringLiteral("配线形式"))) {
        params->SetParamExpr(QStringLiteral("配线形式"), QStringLiteral("线槽配线"));
        for (int i = wire->Count() - 1; i >= 0; --i)
            if (auto* sub = dynamic_cast<TCaComponent*>(wire->GetItem(i)))
                sub->AddToCompSummaryList(false);
    }
    if (!FLayType.isEmpty())
        params->SetParamExpr(ParamCodeLayMode, FLayType);
    if (!FFloorRelativeHeight.isEmpty()) {
        // Set before the notification and Calc, so that both work with the new height.
        params->SetParamExpr(ParamCodeInstallHeight, FFloorRelativeHeight);
        wire->Notify(wire, upMsg);
        (void)wire->Calc();
        wire->NotifySetIsOverHeight();
        wire->UpdateCompSummary(true, true);
    }
    TCaBaseUndoCommand* record = nullptr;
    if (AllowUndo) {
        auto command = std::make_unique<TCaAddShapeUndoCommand>();
        command->SetImageMediator(&m);
        command->AddBeforeDataObject(wire);
        // The raw pointer is kept because the history takes the command over in the next step,
        // while ModifyPointLoopByLine still needs it. It stays null when AllowUndo is off.
        record = command.get();
        (void)TCaUndoCommandList::GetInstance().AddCommand(std::move(command));
    }
    m.CalcProject();
    TObject* pipe = FIFrmImage && FIFrmImage->AutoCreateVerticalPipe() ? FIFrmImage->GetDefaultPipe() : nullptr;
    if (pipe && m.LineCanCreateVerticalPipe(wire, shape)) {
        auto* pipeSet = dynamic_cast<TCaComponentSet*>(pipe);
        // The vertical pipes follow the same rule as the wire and lose their conduits too.
        if (pipeSet && pipeSet->GetIsCombinedComp() && AllowDeletePipe)
            pipe = UseConduitFreeVariant(pipeSet);
        m.CreateAllVerticalPipe(shape, pipe);
        FIFrmImage->UpdateAllRelativeForm();
    }
    // Calculated a second time because the vertical pipes may have been added since the first.
    m.CalcProject();
    (void)m.ModifyPointLoopByLine(shape, record);
    return true;
}
