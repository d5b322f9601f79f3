#include "Drawing/recognition/unCaIdentifyAirHoseCommand.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/foundation/unBusyProgress.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unMessageHook.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/geometry/unCaDigitizerPoint.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "Drawing/cad/kit/unsgDXFConverter.h"
#include "Drawing/cad/kit/unsgCADImage.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/controller/unCaUndoCommand.h"
#include "Drawing/recognition/unCaCompInputParamIntf.h"
#include "Drawing/recognition/unCaDuctSides.h"
#include "Drawing/recognition/unCaImageCADOper.h"
#include "Drawing/recognition/unCaRecognitionRun.h"
#include <algorithm>

using recognition_run::Inform;
using recognition_run::TPrjStatusKeeper;

namespace {

bool IsEdge(const TsgDXFEntity* AEntity)
{
    return dynamic_cast<const TsgDXFLine*>(AEntity) || dynamic_cast<const TsgDXFPolyline*>(AEntity);
}

bool IsLabel(const TsgDXFEntity* AEntity)
{
    return dynamic_cast<const TsgDXFText*>(AEntity) || dynamic_cast<const TsgDXFMText*>(AEntity);
}

bool IsIntegerText(const QString& AText)
{
    qint32 v = 0;
    return TryStrToInt(AText, v);
}

} // namespace

TCaIdentifyAirHoseCommand::TCaIdentifyAirHoseCommand() = default;
TCaIdentifyAirHoseCommand::~TCaIdentifyAirHoseCommand() = default;

bool TCaIdentifyAirHoseCommand::DoStart()
{
    EnsureSelection();
    return TCaBaseCADCommand::DoStart();
}

bool TCaIdentifyAirHoseCommand::IsPointInBox(double X, double Y, const TFRect& ABox) const
{
    const double w = (ABox.Right - ABox.Left) * 5 / 100;
    const double h = (ABox.Top - ABox.Bottom) * 5 / 100;
    return (X - ABox.Left + w) * (X - ABox.Right - w) <= 0 && (Y - ABox.Top - h) * (Y - ABox.Bottom + h) <= 0;
}

void TCaIdentifyAirHoseCommand::Repaint()
{
    if (FImageCADOper && FImageCADOper->RepaintImageEvent)
        FImageCADOper->RepaintImageEvent();
}

void TCaIdentifyAirHoseCommand::MouseDown(TMouseButton Button, TShiftState, int, int, TGPointF BluePrintPoint)
{
    if (Button != mbLeft || !FImageCADOper)
        return;
    PickEntity(FImageCADOper->PickupEntity(BluePrintPoint.x, BluePrintPoint.y));
    Repaint();
}

void TCaIdentifyAirHoseCommand::PickEntity(TsgDXFEntity* AEntity)
{
    if (IsEdge(AEntity)) {
        if (FAirHoseLine) {
            for (const auto& line : FAirHoseLineList)
                if (line->FFirstSide == AEntity || line->FSecondSide == AEntity) {
                    line->FIsBreak = !line->FIsBreak;
                    break;
                }
            return;
        }
        const auto it = std::find(FOriginalLineList.begin(), FOriginalLineList.end(), AEntity);
        if (it != FOriginalLineList.end())
            FOriginalLineList.erase(it);
        else if (FOriginalLineList.size() < 2)
            FOriginalLineList.push_back(AEntity);
    } else if (IsLabel(AEntity) && !FAirHoseLine) {
        FSpecTextEntity = FSpecTextEntity == AEntity ? nullptr : AEntity;
    }
}

void TCaIdentifyAirHoseCommand::MouseUp(TMouseButton Button, TShiftState, int, int, TGPointF)
{
    if (Button != mbRight)
        return;
    if (FAirHoseLine)
        DoLayOut();
    else
        DoRecognise();
    Repaint();
}

QString TCaIdentifyAirHoseCommand::GetDrawingHint()
{
    return FAirHoseLine ? QStringLiteral("右键开始布置构件，ESC取消")
                        : QStringLiteral("请选择风管的两侧边线和标注，右键开始识别，ESC取消！");
}

void TCaIdentifyAirHoseCommand::DrawToBuffer(TBitmap32& Buffer, int, int, TGPointF)
{
    if (!FImageCADOper)
        return;
    for (const TsgDXFEntity* e : FOriginalLineList)
        DrawEdge(Buffer, e);
    DrawDucts(Buffer);
    if (FSpecTextEntity)
        FImageCADOper->DrawEntityRect(Buffer, FSpecTextEntity);
}

void TCaIdentifyAirHoseCommand::DrawDucts(TBitmap32& Buffer)
{
    for (const auto& line : FAirHoseLineList)
        if (!line->FIsBreak) {
            DrawEdge(Buffer, line->FFirstSide);
            DrawEdge(Buffer, line->FSecondSide);
        }
}

void TCaIdentifyAirHoseCommand::DrawEdge(TBitmap32& Buffer, const TsgDXFEntity* AEntity) const
{
    if (!FImageCADOper)
        return;
    if (const auto* line = dynamic_cast<const TsgDXFLine*>(AEntity)) {
        FImageCADOper->DrawLineRect(Buffer, line->Point, line->Point1);
    } else if (const auto* poly = dynamic_cast<const TsgCADBasePolyline*>(AEntity)) {
        for (int i = 1; i < poly->PolyPointCount(); ++i)
            FImageCADOper->DrawLineRect(Buffer, poly->GetPolyPoint(i - 1), poly->GetPolyPoint(i));
    }
}

void TCaIdentifyAirHoseCommand::ClearList()
{
    FOriginalLineList.clear();
    FSpecTextEntityList.clear();
    FAirHoseLineList.clear();
    FSpecTextEntity = nullptr;
    FAirHoseLine = nullptr;
}

int TCaIdentifyAirHoseCommand::GetSpecKind(const QString& AText, int& APos)
{
    // The reader may already have turned the escape into its character.
    static const struct {
        const char16_t* Mark;
        int Kind;
    } marks[] = {{u"x", 1}, {u"X", 1}, {u"×", 1}, {u"*", 1}, {u"\\U+2205", 0}, {u"\u2205", 0}, {u"φ", 0}, {u"Φ", 0}};
    for (const auto& m : marks) {
        const QString mark = QString::fromUtf16(m.Mark);
        const qsizetype at = AText.indexOf(mark);
        if (at >= 0) {
            APos = int(at + mark.size() - 1);
            return m.Kind;
        }
    }
    return -1;
}

bool TCaIdentifyAirHoseCommand::ParseSpecText(const TsgDXFEntity* AEntity, QString& AWidth, QString& AHeight) const
{
    const QString text = TCaImageCADOper::GetText(AEntity);
    int at = 0;
    const int kind = GetSpecKind(text, at);
    if (kind != FAirHoseType || kind < 0)
        return false;
    if (kind == 1) {
        AWidth = text.left(at).trimmed();
        AHeight = text.mid(at + 1).trimmed();
    } else {
        AWidth = text.mid(at + 1).trimmed();
        AHeight = QStringLiteral("-1");
    }
    const qsizetype blank = AWidth.indexOf(u' ');
    if (blank >= 0)
        AWidth = AWidth.mid(blank + 1);
    for (QString* part : {&AWidth, &AHeight}) {
        const qsizetype bracket = part->indexOf(u'(');
        if (bracket >= 0)
            *part = part->left(bracket);
    }
    return IsIntegerText(AWidth) && IsIntegerText(AHeight);
}

void TCaIdentifyAirHoseCommand::CollectSpecTexts()
{
    FSpecTextEntityList.clear();
    TsgCADImage* image = FImageCADOper ? FImageCADOper->GetCADImage() : nullptr;
    TsgDXFConverter* drawing = image ? image->Converter() : nullptr;
    if (!drawing || !FSpecTextEntity)
        return;
    const int n = drawing->GetCount(csEntities);
    for (int i = 0; i < n; ++i) {
        TsgDXFEntity* e = drawing->GetEntity(csEntities, i);
        int at = 0;
        if (e && e->Layer() == FSpecTextEntity->Layer() && IsLabel(e) && GetSpecKind(TCaImageCADOper::GetText(e), at) >= 0)
            FSpecTextEntityList.push_back(e);
    }
}

QStringList TCaIdentifyAirHoseCommand::GetSpecWidths() const
{
    QStringList widths;
    for (const TsgDXFEntity* e : FSpecTextEntityList) {
        const QString text = TCaImageCADOper::GetText(e);
        int at = 0;
        const int kind = GetSpecKind(text, at);
        const QString width = kind == 0 ? text.mid(at + 1).trimmed() : text.left(at).trimmed();
        if (!std::any_of(widths.begin(), widths.end(), [&width](const QString& W) { return SameText(W, width); }))
            widths << width;
    }
    std::sort(widths.begin(), widths.end(), [](const QString& A, const QString& B) { return CompareText(A, B) < 0; });
    return widths;
}

void TCaIdentifyAirHoseCommand::PairLinesBySpecWidths(std::vector<TsgDXFEntity*>& ACandidates)
{
    const QStringList widths = GetSpecWidths();
    std::erase_if(ACandidates, [this](const TsgDXFEntity* E) {
        return std::find(FOriginalLineList.begin(), FOriginalLineList.end(), E) != FOriginalLineList.end();
    });
    std::vector<duct_sides::TDuctEdge> edges;
    edges.reserve(ACandidates.size());
    for (const TsgDXFEntity* e : ACandidates)
        edges.push_back({TCaImageCADOper::ConverToLineSeg(e), e->Layer()});
    const duct_sides::TCaDuctEdgeIndex index(std::move(edges));
    for (const QString& text : widths) {
        double x = 0;
        if (TryStrToFloat(text, x))
            PairLinesByWidth(x, index, ACandidates);
    }
}

void TCaIdentifyAirHoseCommand::PairLinesByWidth(double AWidth, const duct_sides::TCaDuctEdgeIndex& AIndex,
                                                 const std::vector<TsgDXFEntity*>& ACandidates)
{
    for (const auto& [i, j] : AIndex.Pairs(AWidth))
        AddAirHoseLine(ACandidates[size_t(i)], ACandidates[size_t(j)], AWidth);
}

TCaIdentifyAirHoseCommand::TCaAirHoseLine* TCaIdentifyAirHoseCommand::AddAirHoseLine(TsgDXFEntity* AFirst,
                                                                                     TsgDXFEntity* ASecond, double AWidth)
{
    std::unique_ptr<TCaAirHoseLine> line = NewAirHoseLine();
    line->FFirstSide = AFirst;
    line->FSecondSide = ASecond;
    line->FDuctLen = AWidth;
    FAirHoseLineList.push_back(std::move(line));
    return FAirHoseLineList.back().get();
}

bool TCaIdentifyAirHoseCommand::GetSpecTextDistance(const TsgDXFEntity* AText, const TCaAirHoseLine& ALine, double& D)
{
    return TCaImageCADOper::GetSpecTextDistance(AText, {ALine.FFirstSide, ALine.FSecondSide}, D);
}

void TCaIdentifyAirHoseCommand::FilterAirHoseLines()
{
    if (!FAirHoseLine || !FSpecTextEntity)
        return;
    double r = 0;
    GetSpecTextDistance(FSpecTextEntity, *FAirHoseLine, r);
    QString w, h;
    if (ParseSpecText(FSpecTextEntity, w, h)) {
        FAirHoseLine->FDuctLen = w.toInt();
        FAirHoseLine->FDuctHeight = h.toInt();
    }
    // Each label is read once: its centre and its size.
    struct TLabel {
        const TsgDXFEntity* Entity;
        bool Parsed;
        double Width, Height;
    };
    std::vector<TLabel> labels;
    labels.reserve(FSpecTextEntityList.size());
    for (const TsgDXFEntity* t : FSpecTextEntityList) {
        QString tw, th;
        const bool ok = ParseSpecText(t, tw, th);
        labels.push_back({t, ok, ok ? double(tw.toInt()) : 0, ok ? double(th.toInt()) : 0});
    }
    for (size_t i = FAirHoseLineList.size(); i-- > 0;) {
        TCaAirHoseLine& line = *FAirHoseLineList[i];
        bool kept = false;
        for (const TLabel& t : labels) {
            if (!t.Parsed || line.FDuctLen != t.Width)
                continue;
            double d = 0;
            if (GetSpecTextDistance(t.Entity, line, d) || d < r * 3) {
                line.FDuctHeight = t.Height;
                kept = true;
                break;
            }
        }
        if (!kept) {
            if (FAirHoseLine == &line)
                FAirHoseLine = nullptr;
            FAirHoseLineList.erase(FAirHoseLineList.begin() + std::ptrdiff_t(i));
        }
    }
}

bool TCaIdentifyAirHoseCommand::CheckPicks(double& AWidth)
{
    FProject = FImageMediator ? FImageMediator->GetDataObj() : nullptr;
    if (!FProject || !FImageCADOper)
        return false;
    if (!FImageCADOper->CheckCurrentLoop(FProject, false))
        return false;
    FBluePrint = FImageMediator->GetCurBluePrint();
    if (!FBluePrint)
        return false;
    if (FOriginalLineList.size() != 2) {
        Inform(QStringLiteral("请选择风管的两条边！"));
        return false;
    }
    AWidth = TCaImageCADOper::CheckIsDuctSides(FOriginalLineList[0], FOriginalLineList[1]);
    if (AWidth == -1) {
        Inform(QStringLiteral("请正确选择风管的两条边！"));
        return false;
    }
    if (!FSpecTextEntity) {
        Inform(QStringLiteral("请选择风管对应的标识！"));
        return false;
    }
    TCaComponentSet* set = FImageMediator->GetCurCaComponetSet();
    if (!set)
        return false;
    FAirHoseType = set->GetCompCategory() == QStringLiteral("圆形风管") ? 0 : 1;
    QString width, height;
    if (!ParseSpecText(FSpecTextEntity, width, height)) {
        Inform(QStringLiteral("不是规范的风管标识！"));
        return false;
    }
    if (const QStringList missing = TCaImageCADOper::MissingDuctSizeParams(set); !missing.isEmpty()) {
        Inform(QStringLiteral("构件类“%1”缺少参数“%2”，无法识别风管！").arg(set->GetName(), missing.join(QStringLiteral("”、“"))));
        return false;
    }
    return true;
}

void TCaIdentifyAirHoseCommand::IdentifyAirHose()
{
    double w = 0;
    if (!CheckPicks(w))
        return;
    FAirHoseLine = AddAirHoseLine(FOriginalLineList[0], FOriginalLineList[1], w);
    RunBusy(QStringLiteral("正在进行风管自动识别，请稍候...."), 5, [this] {
        StepBusyProgressBy(1);
        CollectSpecTexts();
        StepBusyProgressBy(1);
        std::vector<TsgDXFEntity*> candidates;
        FImageCADOper->GetDuctLines({FOriginalLineList[0], FOriginalLineList[1]}, candidates);
        StepBusyProgressBy(1);
        PairLinesBySpecWidths(candidates);
        StepBusyProgressBy(1);
        FilterAirHoseLines();
    });
}

void TCaIdentifyAirHoseCommand::RunBusy(const QString& ACaption, int AMax, const std::function<void()>& AWork,
                                        const std::function<void()>& AFinally)
{
    ShowBusyProgress(ACaption, false, true);
    ProcessAppMessages();
    QString error;
    {
        TPrjStatusKeeper status(FProject);
        SetBusyProgressMax(AMax);
        try {
            AWork();
        } catch (const ECaException& e) {
            error = e.Message();
        } catch (const std::exception& e) {
            error = QString::fromUtf8(e.what());
        }
        if (AFinally)
            AFinally();
    }
    HideBusyProgress(true);
    if (!error.isEmpty())
        Inform(error);
}

void TCaIdentifyAirHoseCommand::GetAirHoseCentreLine(const TCaAirHoseLine& ALine, QPointF& AStart, QPointF& AEnd) const
{
    if (FImageCADOper)
        FImageCADOper->GetDuctCentreLine({ALine.FFirstSide, ALine.FSecondSide}, AStart, AEnd);
}

TCaComponentSet* TCaIdentifyAirHoseCommand::GetAirHoseCompSet(const TCaAirHoseLine& ALine)
{
    if (!FImageCADOper || !FImageMediator)
        return nullptr;
    return FImageCADOper->GetDuctSizeCompSet(FImageMediator->GetCurCaComponetSet(), ALine.FDuctLen, ALine.FDuctHeight);
}

TCaDigitizerShape* TCaIdentifyAirHoseCommand::MakeAirHoseComponent(TCaAirHoseLine& ALine, TCaAddShapeUndoCommand* AUndo)
{
    if (ALine.FIsBreak || ALine.FDuctLen <= -1 || !FImageCADOper)
        return nullptr;
    QPointF start, end;
    GetAirHoseCentreLine(ALine, start, end);
    if (std::fabs(start.x() - end.x()) < 0.01 && std::fabs(start.y() - end.y()) < 0.01)
        return nullptr;
    TCaComponentSet* set = GetAirHoseCompSet(ALine);
    TCaDigitizerShape* shape = nullptr;
    TCaComponent* comp = FImageCADOper->NewLineComponent(set, FBluePrint, shape, false);
    if (!comp)
        return nullptr;
    FNewDuctList.push_back(comp);
    shape->AddPoint(start.x(), start.y(), TCaDigitizerPoint::StaticClass());
    shape->AddPoint(end.x(), end.y(), TCaDigitizerPoint::StaticClass());
    if (AUndo)
        AUndo->AddBeforeDataObject(comp);
    ICaCompInputParamPanel* form = FImageCADOper->CompInputParamForm();
    if (form && FImageMediator->LineCanCreateVerticalPipe(comp, shape) && form->GetAutoCreateVerticalPipe()) {
        FImageCADOper->CreateVerticalPipe(shape, set, FBluePrint, AUndo, true);
        form->RefreshPipeName();
    }
    if (AUndo) {
        AUndo->AddFinishDataObject(comp);
        AUndo->SetCanUndo(false);
    }
    return shape;
}

bool TCaIdentifyAirHoseCommand::CreateAirHoseComponent(TCaAirHoseLine& ALine, TCaAddShapeUndoCommand* AUndo)
{
    return MakeAirHoseComponent(ALine, AUndo) != nullptr;
}

void TCaIdentifyAirHoseCommand::RunLayout(int AProgressMax, const QString& AMessage,
                                          const std::function<void(TCaAddShapeUndoCommand*)>& ALayout)
{
    if (!FImageMediator || !FProject || !FBluePrint)
        return;
    auto undo = std::make_unique<TCaAddShapeUndoCommand>();
    undo->SetImageMediator(FImageMediator);
    undo->SetCanUndo(true);
    TCaAddShapeUndoCommand* step = undo.get();
    TCaUndoCommandList& history = TCaUndoCommandList::GetInstance();
    if (history.AddCommand(std::move(undo)) < 0)
        step = nullptr;
    FNewDuctList.clear();
    RunBusy(
        QStringLiteral("正在布置风管，请稍候...."), AProgressMax,
        [&] {
            ALayout(step);
            FImageMediator->AutoDuctExtension(FNewDuctList);
        },
        [&] {
            if (step) {
                step->SetCanUndo(false);
                // A step that recorded nothing would stand in the history as an empty undo.
                if (!step->CanUndo() && history.GetCommandByIndex(history.GetCursor()) == step)
                    history.DeleteCurCommmand();
            }
            FProject->Notify(this, downMsg);
            FImageMediator->CalcProject();
            FImageMediator->UpdateAllCompRegionShapeIDPathList();
            if (FImageCADOper && FImageCADOper->AfterDistiguishEvent)
                FImageCADOper->AfterDistiguishEvent();
            SetCommandState(cmsFinish);
        });
    Inform(AMessage);
}

void TCaIdentifyAirHoseCommand::LayoutAirHoses()
{
    RunLayout(int(FAirHoseLineList.size()), QStringLiteral("风管自动识别完毕！"), [this](TCaAddShapeUndoCommand* AUndo) {
        for (const auto& line : FAirHoseLineList) {
            StepBusyProgressBy(1);
            CreateAirHoseComponent(*line, AUndo);
        }
    });
}
