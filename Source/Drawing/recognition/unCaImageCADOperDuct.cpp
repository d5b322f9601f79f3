// Ducts from two picked edge lines and a size text: every like pair of lines of the drawing
// becomes a duct component along its centre line.
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include "BusiModel/component_sets/unCaTemplateParamList.h"
#include "BusiModel/components/unCaCompParam.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaSectionShape.h"
#include "BusiModel/expressions/unComponentNameGenerator.h"
#include "BusiModel/foundation/unBusyProgress.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unMessageHook.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/geometry/unCaDigitizerPoint.h"
#include "BusiModel/geometry/unCaSupportFormats.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaComponentList.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "BusiModel/systems/unCaLoop.h"
#include "Drawing/cad/kit/unsgCADImage.h"
#include "Drawing/cad/kit/unsgDXFConverter.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/controller/unCaUndoCommand.h"
#include "Drawing/recognition/unCaCompInputParamIntf.h"
#include "Drawing/recognition/unCaDuctSides.h"
#include "Drawing/recognition/unCaImageCADOper.h"
#include "Drawing/recognition/unCaMainLineCompSet.h"
#include "Drawing/recognition/unCaRecognitionRun.h"

using recognition_run::Inform;
using recognition_run::TPrjStatusKeeper;

namespace {

// These texts are compared with the categories and parameter keywords held by the component sets,
// so they must match them exactly. With a changed RoundDuct, for example, a round set would be
// asked for width and height instead of a diameter.
const QString RoundDuct = QStringLiteral("圆形风管");
const QString RectDuct = QStringLiteral("矩形风管");
const QString KeyWidth = QStringLiteral("宽度");
const QString KeyHeight = QStringLiteral("高度");
const QString KeyDiameter = QStringLiteral("直径");

// Averaging the opposite edges gives the centre whichever of Top and Bottom is larger: Left 10,
// Right 30, Top 8 and Bottom 2 give (20, 5).
TGPointF BoxCentre(const TsgDXFEntity* AEntity)
{
    const TFRect& b = AEntity->FBoxRect();
    return {(b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2};
}

// Null stands for a missing component, a missing parameter list and an unknown keyword alike, so
// callers need just one test.
TCaCompParam* ParamOf(const TCaBasePrjComp* AComp, const QString& AKeyWord)
{
    return AComp && AComp->GetParamList() ? AComp->GetParamList()->GetItemByKeyWord(AKeyWord) : nullptr;
}

QString ResultOf(const TCaBasePrjComp* AComp, const QString& AKeyWord)
{
    TCaCompParam* p = ParamOf(AComp, AKeyWord);
    return p ? p->GetParamResult() : QString();
}

} // namespace

// A polyline is reduced to its first two points, so it is represented fully only when it has no
// more than these. Any other entity, or a polyline with fewer points, gives a default segment.
TGLineSeg TCaImageCADOper::ConverToLineSeg(const TsgDXFEntity* AEntity)
{
    if (const auto* line = dynamic_cast<const TsgDXFLine*>(AEntity))
        return {{line->Point.X, line->Point.Y}, {line->Point1.X, line->Point1.Y}};
    if (const auto* poly = dynamic_cast<const TsgDXFPolyline*>(AEntity); poly && poly->PolyPointCount() >= 2) {
        const TFPoint a = poly->GetPolyPoint(0), b = poly->GetPolyPoint(1);
        return {{a.X, a.Y}, {b.X, b.Y}};
    }
    return {};
}

// The result is the duct width, or -1 when the two entities cannot be the sides of one duct.
// DuctPick compares with exactly -1, so this value must stay reserved for failure. Whether both
// lie on one layer is passed on as part of the test.
double TCaImageCADOper::CheckIsDuctSides(const TsgDXFEntity* ALine1, const TsgDXFEntity* ALine2)
{
    if (!ALine1 || !ALine2)
        return -1;
    return duct_sides::CheckIsDuctSides(ConverToLineSeg(ALine1), ConverToLineSeg(ALine2),
                                        ALine1->Layer() == ALine2->Layer());
}

// Appends to ALineList every entity that could be a duct edge: visible, and either a line or a
// polyline of exactly two points. The picked sides themselves are among them if they meet these
// conditions. Without a drawing the list stays as it was.
void TCaImageCADOper::GetDuctLines(const std::vector<TObject*>& ADuctSides, TEntityList& ALineList)
{
    TsgDXFConverter* drawing = EntitySection();
    if (!drawing)
        return;
    // Read once before the loop, because each call of IsIdentifyByLayer reads the settings file
    // again.
    const bool byLayer = IsIdentifyByLayer();
    // The layers of the first two usable sides. If both sides share a layer it is listed twice,
    // which does no harm to the search below. With identification by layer on and no usable side,
    // the list is empty and no entity passes.
    std::vector<const TsgDXFLayer*> layers;
    for (TObject* side : ADuctSides)
        if (const auto* e = dynamic_cast<const TsgDXFEntity*>(side); e && layers.size() < 2)
            layers.push_back(e->Layer());
    const int n = drawing->GetCount(csEntities);
    for (int i = 0; i < n; ++i) {
        TsgDXFEntity* e = drawing->GetEntity(csEntities, i);
        if (!e || !e->Visible())
            continue;
        const auto* poly = dynamic_cast<const TsgDXFPolyline*>(e);
        if (!dynamic_cast<const TsgDXFLine*>(e) && !(poly && poly->PolyPointCount() == 2))
            continue;
        if (byLayer && std::find(layers.begin(), layers.end(), e->Layer()) == layers.end())
            continue;
        ALineList.push_back(e);
    }
}

// Appends to APairs the candidates that the edge index matches for the given width, then empties
// ACandidates. The candidates must not be null, since their layers are read here; GetDuctLines
// adds no null entries.
void TCaImageCADOper::PairDuctSides(TEntityList& ACandidates, TDuctPairList& APairs, double AWidth)
{
    // One edge is made per candidate, in the same order, because the index answers with positions:
    // a pair (0, 3) means ACandidates[0] and ACandidates[3]. Leaving out a candidate here would
    // shift every later position.
    std::vector<duct_sides::TDuctEdge> edges;
    edges.reserve(ACandidates.size());
    for (const TsgDXFEntity* e : ACandidates)
        edges.push_back({ConverToLineSeg(e), e->Layer()});
    const duct_sides::TCaDuctEdgeIndex index(std::move(edges));
    for (const auto& [a, b] : index.Pairs(AWidth))
        APairs.push_back({ACandidates[size_t(a)], ACandidates[size_t(b)]});
    // Cleared only now, as the positions in the loop above still refer to this list.
    ACandidates.clear();
}

// A multi-line text is read through its block, and just the first entity there counts; if that is
// no plain text, or the block is missing or empty, the result is empty. Further entities of the
// block are not looked at.
QString TCaImageCADOper::GetDuctSpecText(const TsgDXFEntity* AEntity)
{
    if (const auto* mtext = dynamic_cast<const TsgDXFMText*>(AEntity)) {
        const TsgDXFBlock* block = mtext->Block();
        const auto* first = block && block->Count() > 0 ? dynamic_cast<const TsgDXFText*>(block->Entities(0)) : nullptr;
        return first ? first->Text : QString();
    }
    if (const auto* text = dynamic_cast<const TsgDXFText*>(AEntity))
        return text->Text;
    return QString();
}

// The text is placed by the centre of its box, not by its insertion point. The distance comes back
// in D, while the return value is a separate verdict that FilterDuctsBySpecText accepts without
// looking at D.
bool TCaImageCADOper::GetSpecTextDistance(const TsgDXFEntity* AText, const TDuctPair& AEdges, double& D)
{
    return duct_sides::SpecTextDistance(BoxCentre(AText), ConverToLineSeg(AEdges[0]), ConverToLineSeg(AEdges[1]), D);
}

// Keeps the pairs that have a label like the picked one close enough to them. Without a picked
// label, two picked sides or a drawing, all pairs stay. The sides are cast without a check, so
// they must already be known as entities, which DuctPick ensures before it calls this.
void TCaImageCADOper::FilterDuctsBySpecText(TDuctPairList& APairs)
{
    TsgDXFConverter* drawing = EntitySection();
    if (!FSpecification || FDuctSides.size() != 2 || !drawing)
        return;
    const QString key = GetDuctSpecText(FSpecification).trimmed();
    // Only texts take part: a line's empty text is no label, even against an empty key.
    TEntityList same;
    // A label counts as alike when it lies on the same layer and has the same text after trimming.
    // The picked label is itself found here if it is in the entity section.
    const int n = drawing->GetCount(csEntities);
    for (int i = 0; i < n; ++i) {
        TsgDXFEntity* e = drawing->GetEntity(csEntities, i);
        if (e && e->Layer() == FSpecification->Layer() &&
            (dynamic_cast<TsgDXFText*>(e) || dynamic_cast<TsgDXFMText*>(e)) && GetDuctSpecText(e).trimmed() == key)
            same.push_back(e);
    }
    const TDuctPair picked{static_cast<TsgDXFEntity*>(FDuctSides[0]), static_cast<TsgDXFEntity*>(FDuctSides[1])};
    // The distance of the picked label from the picked sides sets the measure for the other pairs.
    // With r = 150, a label 280 away keeps its pair because 300 > 280; one 320 away keeps it only
    // if GetSpecTextDistance returns true.
    double r = 0;
    GetSpecTextDistance(FSpecification, picked, r);
    // Runs from the back so that erasing a pair moves only pairs already examined: after erasing
    // number 3 of 5, numbers 2, 1 and 0 are still in place.
    for (size_t p = APairs.size(); p-- > 0;) {
        bool keep = false;
        for (const TsgDXFEntity* t : same) {
            double d = 0;
            if (GetSpecTextDistance(t, APairs[p], d) || r * 2 > d) {
                keep = true;
                break;
            }
        }
        if (!keep)
            APairs.erase(APairs.begin() + std::ptrdiff_t(p));
    }
}

// Returns the keywords the current template lacks, so an empty list means the set can be used. A
// set that is not round is asked for width and height. A null set or a set without a template
// lacks all the wanted ones.
QStringList TCaImageCADOper::MissingDuctSizeParams(const TCaComponentSet* ASet)
{
    const QStringList wanted = ASet && ASet->GetCompCategory() == RoundDuct ? QStringList{KeyDiameter}
                                                                             : QStringList{KeyWidth, KeyHeight};
    const TCaTemplateComponent* temp = ASet ? ASet->GetCurrentTemplate() : nullptr;
    QStringList missing;
    for (const QString& key : wanted)
        if (!ParamOf(temp, key))
            missing << key;
    return missing;
}

// Gives for example "500×200", or "φ300" for a round set. Missing parameters add nothing, so a
// null set gives just "×". GetDuctSizeCompSet also uses this text as a set name, so changing the
// format stops it from finding sets named earlier.
QString TCaImageCADOper::DuctSizeText(const TCaComponentSet* ASet)
{
    const TCaTemplateComponent* temp = ASet ? ASet->GetCurrentTemplate() : nullptr;
    if (!ASet || ASet->GetCompCategory() != RoundDuct)
        return ResultOf(temp, KeyWidth) + QStringLiteral("×") + ResultOf(temp, KeyHeight);
    return QStringLiteral("φ") + ResultOf(temp, KeyDiameter);
}

// Finds the set for this size by name, or makes one from a copy of AModel; the model is not given
// the size. Null means there is no component set list or model, or the list refused the new set.
// For a round template AWidth is the diameter and AHeight is not used.
TCaComponentSet* TCaImageCADOper::GetDuctSizeCompSet(TCaComponentSet* AModel, double AWidth, double AHeight)
{
    TCaImageMediator* mediator = CaImageMediator();
    TCaProject* prj = mediator ? mediator->GetDataObj() : nullptr;
    auto* sets = prj ? dynamic_cast<TCaComponentSetList*>(prj->GetComponentSetList()) : nullptr;
    if (!sets || !AModel)
        return nullptr;
    auto copy = std::make_unique<TCaComponentSet>();
    copy->SetOwner(sets);
    copy->Assign(AModel);
    copy->Clear();
    // The size goes into every template of the copy, each according to its own category, and each
    // parameter list is recalculated so that the name generated below is built from the new
    // values.
    for (int t = 0; t < copy->GetTemplateCount(); ++t) {
        TCaTemplateComponent* temp = copy->GetTemplateComponent(t);
        if (!temp)
            continue;
        const QString category = temp->GetCompCategory();
        if (category == RectDuct) {
            if (TCaCompParam* p = ParamOf(temp, KeyWidth))
                p->SetParamExpr(FloatToStr(AWidth));
            // A height of -1 means that none is known; the expression copied from the model then
            // stays in force.
            if (TCaCompParam* p = ParamOf(temp, KeyHeight); p && AHeight > -1)
                p->SetParamExpr(FloatToStr(AHeight));
        } else if (category == RoundDuct) {
            if (TCaCompParam* p = ParamOf(temp, KeyDiameter))
                p->SetParamExpr(FloatToStr(AWidth));
        }
        RecalcParamList(*temp->GetParamList());
    }
    QString name;
    if (TCaTemplateComponent* first = copy->GetTemplateComponent(0)) {
        TCaTemplateParamList list;
        list.AddCompSysInputParam(first);
        if (TComponentNameGenerator().GenComponentNameExpr(&list))
            name = list.GetAutoName();
    }
    // Without a naming rule the size itself names the set, so that one size still has one set.
    if (name.isEmpty())
        name = DuctSizeText(copy.get());
    // The first set with this name is reused and the copy is dropped on return. A vertical set is
    // turned horizontal first, because the ducts are drawn as lines in the plan.
    for (int i = 0; i < sets->Count(); ++i) {
        TCaComponentSet* own = sets->GetSet(i);
        if (own && own->GetName() == name) {
            if (own->GetDirection() == cdVertical)
                own->SetDirection(cdHorizontal);
            return own;
        }
    }
    copy->SetName(name);
    copy->SetCompColor(qint32(TColorBuild::GetRandomColor()));
    // The copy is still owned here while it is being added: if Add fails it is destroyed on
    // return, and only after success is ownership released, leaving the set to the list.
    if (sets->Add(copy.get()) < 0)
        return nullptr;
    return copy.release();
}

// Makes the set for this size the mediator's current one, which is where CreateDuctComponents
// takes its set from. If no set can be found or made, the current one remains. A height of -1 is
// passed on unchanged.
void TCaImageCADOper::SelectDuctCompSet(int AWidth, int AHeight)
{
    TCaImageMediator* mediator = CaImageMediator();
    if (!mediator)
        return;
    if (TCaComponentSet* set = GetDuctSizeCompSet(mediator->GetCurCaComponetSet(), AWidth, AHeight))
        mediator->SetCurComponentSet(set);
}

// The centre line is worked out in drawing coordinates and only its two ends are converted,
// because the shapes hold canvas coordinates.
void TCaImageCADOper::GetDuctCentreLine(const TDuctPair& APair, QPointF& AStart, QPointF& AEnd)
{
    TGPointF s, e;
    duct_sides::DuctCentreLine(ConverToLineSeg(APair[0]), ConverToLineSeg(APair[1]), s, e);
    AStart = CADToCanvasCoords(s.x, s.y);
    AEnd = CADToCanvasCoords(e.x, e.y);
}

// Makes one line component per pair, in the current set and on the current page, and records them
// all in a single undo step. True means the page, loop and set checks were passed, even if APairs
// is empty; false means no component was made.
bool TCaImageCADOper::CreateDuctComponents(const TDuctPairList& APairs)
{
    TCaImageMediator* mediator = CaImageMediator();
    TCaProject* prj = mediator ? mediator->GetDataObj() : nullptr;
    if (!prj)
        return false;
    bool made = false;
    // Every exit after the project is known goes through here, so the project is notified and
    // recalculated even when a check fails. The lambda captures by reference and therefore returns
    // the value made has at that moment.
    const auto finish = [&] {
        prj->Notify(this, downMsg);
        mediator->CalcProject();
        if (AfterDistiguishEvent)
            AfterDistiguishEvent();
        return made;
    };
    TCaBluePrint* page = CurrentBluePrint();
    if (!page)
        return finish();
    if (!CheckCurrentLoop(prj))
        return finish();
    // Ducts are drawn along a line, so a set digitized in another way is turned down.
    TCaComponentSet* set = mediator->GetCurCaComponetSet();
    if (!set || set->GetDigitizerType() != tdtLines)
        return finish();
    made = true;
    auto undo = std::make_unique<TCaAddShapeUndoCommand>();
    undo->SetImageMediator(mediator);
    undo->SetCanUndo(true);
    // The history takes over the command, so a plain pointer is kept for recording. If the history
    // refuses it, the pointer becomes null and the ducts are still made, only without undo; hence
    // the tests of step below.
    TCaAddShapeUndoCommand* step = undo.get();
    TCaUndoCommandList& history = TCaUndoCommandList::GetInstance();
    if (history.AddCommand(std::move(undo)) < 0)
        step = nullptr;
    for (const TDuctPair& pair : APairs) {
        ProcessAppMessages();
        TCaDigitizerShape* shape = nullptr;
        TCaComponent* comp = NewLineComponent(set, page, shape);
        if (!comp)
            continue;
        // Both ends must be in the shape before the vertical pipe and the loop points are dealt
        // with, as these work from the finished line.
        QPointF start, end;
        GetDuctCentreLine(pair, start, end);
        shape->AddPoint(start.x(), start.y(), TCaDigitizerPoint::StaticClass());
        shape->AddPoint(end.x(), end.y(), TCaDigitizerPoint::StaticClass());
        if (step)
            step->AddBeforeDataObject(comp);
        if (FCompInputParamForm && mediator->LineCanCreateVerticalPipe(comp, shape) &&
            FCompInputParamForm->GetAutoCreateVerticalPipe()) {
            CreateVerticalPipe(shape, FCompInputParamForm->GetDefaultPipe(), page, step, false);
            FCompInputParamForm->RefreshPipeName();
        }
        if (step)
            step->SetCanUndo(false);
        mediator->ModifyPointLoopByLine(shape, step);
        if (step)
            step->AddFinishDataObject(comp);
    }
    if (step) {
        step->SetCanUndo(false);
        // A step that recorded nothing would stand in the history as an empty undo.
        if (!step->CanUndo() && history.GetCommandByIndex(history.GetCursor()) == step)
            history.DeleteCurCommmand();
    }
    return finish();
}

// Checks the picks and the current set, then finds, filters and creates the ducts and reports the
// result. The early returns leave the picks in place so that the user can correct them; once the
// run has begun, they are cleared whether it succeeds or fails.
void TCaImageCADOper::DuctPick()
{
    if (FDuctSides.size() != 2) {
        Inform(QStringLiteral("请选择风管的两条边！"));
        return;
    }
    auto* side1 = dynamic_cast<TsgDXFEntity*>(FDuctSides[0]);
    auto* side2 = dynamic_cast<TsgDXFEntity*>(FDuctSides[1]);
    const double width = CheckIsDuctSides(side1, side2);
    if (width == -1) {
        Inform(QStringLiteral("请正确选择风管的两条边！"));
        return;
    }
    TCaImageMediator* mediator = CaImageMediator();
    TCaProject* prj = mediator ? mediator->GetDataObj() : nullptr;
    TCaComponentSet* current = mediator ? mediator->GetCurCaComponetSet() : nullptr;
    if (!current) {
        Inform(QStringLiteral("请先选择风管的构件类！"));
        return;
    }
    if (const QStringList missing = MissingDuctSizeParams(current); !missing.isEmpty()) {
        Inform(QStringLiteral("构件类“%1”缺少参数“%2”，无法识别风管！").arg(current->GetName(), missing.join(QStringLiteral("”、“"))));
        return;
    }
    // FDuctHeight tells the kind of label: -1 stands for a round size, anything above it for a
    // rectangular one. A round set with a height of 200 therefore raises the question, as does a
    // rectangular set with -1. Without a picked label there is nothing to compare.
    if (FSpecification) {
        const QString category = current->GetCompCategory();
        QString question;
        if (category == RoundDuct && FDuctHeight > -1)
            question = QStringLiteral("您在用圆形风管的构件类识别矩形风管，是否继续？");
        else if (category == RectDuct && FDuctHeight == -1)
            question = QStringLiteral("您在用矩形风管的构件类识别圆形风管，是否继续？");
        if (!question.isEmpty() && MessageDlg(question, mtConfirmation, MsgDlgButtons({mbYes, mbNo})) != mrYes)
            return;
    }
    ShowBusyProgress(QStringLiteral("正在进行风管识别，请稍候...."), false, true);
    bool made = false;
    int count = 0;
    QString size, subClass, error;
    {
        // Lives to the end of this block, so it is destroyed before the progress is hidden and the
        // result is shown.
        TPrjStatusKeeper status(prj);
        SetBusyProgressMax(6);
        StepBusyProgressBy(1);
        try {
            TEntityList candidates;
            TDuctPairList pairs;
            GetDuctLines(FDuctSides, candidates);
            StepBusyProgressBy(1);
            PairDuctSides(candidates, pairs, width);
            StepBusyProgressBy(1);
            // Without a label all pairs stay and the current set is used as it is. With one, the
            // set for its size must be selected before CreateDuctComponents runs, or the ducts
            // would go into the previous set.
            if (FSpecification) {
                FilterDuctsBySpecText(pairs);
                SelectDuctCompSet(FDuctWidth, FDuctHeight);
            }
            StepBusyProgressBy(1);
            made = CreateDuctComponents(pairs);
            StepBusyProgressBy(1);
            count = int(pairs.size());
            // Read again from the mediator, because SelectDuctCompSet may have changed the current
            // set since the checks above.
            const TCaComponentSet* set = mediator->GetCurCaComponetSet();
            size = DuctSizeText(set);
            subClass = set ? set->GetCompSubClass() : QString();
        } catch (const ECaException& e) {
            error = e.Message();
        } catch (const std::exception& e) {
            error = QString::fromUtf8(e.what());
        }
        if (mediator)
            mediator->SetPickupMetafileState(pmNone);
        // Cleared only after the run, since GetDuctLines and FilterDuctsBySpecText both read the
        // picks.
        FDuctSides.clear();
        FSpecification = nullptr;
    }
    HideBusyProgress(true);
    if (!error.isEmpty())
        Inform(error);
    else if (made)
        Inform(QStringLiteral("成功识别") + size + QStringLiteral("规格的") + subClass + QString::number(count) +
               QStringLiteral("个！"));
}

// Marks the picked sides and frames the picked label while the duct pick is on. In any other mode
// it draws nothing and drops the picks, so a later duct pick does not begin with old ones.
void TCaImageCADOper::DrawDuctSidesHandle(TBitmap32& Buffer)
{
    if (PickMode() != pmDuctPick) {
        // The picks belong to the drawing shown while the mode lasted.
        FDuctSides.clear();
        FSpecification = nullptr;
        return;
    }
    for (TObject* side : FDuctSides)
        MarkEntity(Buffer, dynamic_cast<const TsgDXFEntity*>(side));
    if (FSpecification)
        DrawEntityRect(Buffer, FSpecification);
}
