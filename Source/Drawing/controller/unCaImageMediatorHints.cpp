// The prompts the drawing view shows beside the cursor, one pair of operations for each.
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include "BusiModel/geometry/unCaBaseShape.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "Drawing/controller/base/unCaBaseCommand.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "BusiModel/expressions/unCaResvLenRule.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "BusiModel/shapes/unCaDigitizerShapeList.h"
#include "BusiModel/shapes/unCaLabel.h"
#include "BusiModel/shapes/unCaNoteList.h"
#include "BusiModel/shapes/unCaShapeNote.h"
#include "BusiModel/geometry/unCaDigitizerPoint.h"
#include "Drawing/controller/unCaFloydAlgorithm.h"

namespace {

// The texts that differ by the state of the operation: prepare, doing, none.
QString ByState(TOperationState AState, const QString& APrepare, const QString& ADoing)
{
    // Any state other than prepare and doing gives no text, so the prompt disappears when the
    // operation ends.
    switch (AState) {
    case opsPrepare: return APrepare;
    case opsDoing: return ADoing;
    default: return QString();
    }
}

bool CommandShowsHint(const TCaBaseCommand* ACommand)
{
    // The locate command is told apart by its class name and shows no prompt. Any other current
    // command counts as having one.
    return ACommand && !ACommand->ClassNameIs(QStringLiteral("TCaLocateShapeCommand"));
}

} // namespace

bool TCaImageMediator::HasDrawingHint() const
{
    // Without a project there is no prompt, even if a command is active.
    if (!GetDataObj())
        return false;
    // Drawing counts only with a component set chosen or a dimension as the current shape, because
    // a dimension is drawn without a component set.
    const bool drawing =
        GetInDrawing() && (GetCurCaComponetSet() || IsShapeDimension(GetCurBaseShape()));
    return drawing || CommandShowsHint(FCommand);
}

QString TCaImageMediator::GetDrawingHint() const
{
    // Sources are tried in order: the shape being drawn, then the chosen component set, and
    // finally the command, which overrides both.
    QString hint;
    if (TCaBaseShape* shape = GetCurBaseShape()) {
        hint = shape->GetDrawingHint();
    } else if (TCaComponentSet* set = GetCurCaComponetSet()) {
        switch (set->GetDigitizerType()) {
        // A set without a digitizing type cannot be drawn, so the text says so instead of inviting
        // a click.
        case tdtNone: hint = QStringLiteral("无数字化类型不能进行绘图操作"); break;
        case tdtNote: hint = QStringLiteral("左键拉框开始绘制构件[便签构件]"); break;
        default: {
            TCaTemplateComponent* tmpl = set->GetCurrentTemplate();
            // A parasitic component is placed on a host, so the user is asked to pick that host
            // first. Without a template the ordinary text is used.
            if (tmpl && tmpl->GetIsParasitic())
                hint = QStringLiteral("请选择需要画[") + set->GetName() + QStringLiteral("]的宿主");
            else
                hint = QStringLiteral("单击开始画构件[") + set->GetName() + QStringLiteral("]");
        }
        }
    }
    // Comes last so that a running command's text replaces the one found above. A command that
    // reports no hint leaves that text in place.
    if (FCommand && FCommand->HasDrawingHint())
        hint = FCommand->GetDrawingHint();
    return hint;
}

QString TCaImageMediator::GetDrawingDigitalHint() const
{
    TCaBaseShape* shape = GetCurBaseShape();
    return shape ? shape->GetDrawingDigitalHint() : QString();
}

bool TCaImageMediator::HasManualDisposeHint() const
{
    // Applies only to placing a shadow by hand: a master shape must be set, and area processing
    // must be off.
    return FMasterShape && !FIsAreaDispose && FOpFunc == opShadowShape;
}

QString TCaImageMediator::GetManualDisposeHint() const { return QStringLiteral("指定影子插入点"); }

bool TCaImageMediator::HasMoveWithSnapPointHint() const { return FOpFunc == opPreMove || FOpFunc == opMoveShape; }

QString TCaImageMediator::GetMoveWithSnapPointHint() const
{
    // Any operation other than opPreMove gets the target prompt, so the text is meaningful only
    // while HasMoveWithSnapPointHint is true.
    return FOpFunc == opPreMove ? QStringLiteral("选择基点位置") : QStringLiteral("请选择移动到的位置");
}

bool TCaImageMediator::HasFlipCopyHint() const { return FOpFunc == opFlipCopy; }

QString TCaImageMediator::GetFlipCopyHint() const { return QStringLiteral("选择镜像轴"); }

// Copying takes two prompts: opPrePaste asks for the base point, and opCopy, tested below, asks
// where to paste.
bool TCaImageMediator::HasCopyHint() const { return FOpFunc == opPrePaste; }

QString TCaImageMediator::GetCopyHint() const { return QStringLiteral("选择基点位置"); }

bool TCaImageMediator::HasPasteHint() const { return FOpFunc == opCopy; }

QString TCaImageMediator::GetPasteHint() const { return QStringLiteral("选择粘贴位置"); }

bool TCaImageMediator::HasBatchCopyHint() const { return FOpFunc == opPatchCopy; }

QString TCaImageMediator::GetBatchCopyHint() const
{
    // One operation covers both steps here, so its state and not the operation tells the base
    // point from the target.
    return ByState(FOperationState, QStringLiteral("选择基点位置"), QStringLiteral("请选择复制到的位置"));
}

bool TCaImageMediator::HasDrawRegionShapeHint() const
{
    // Both region operations share one pair of texts, which the operation state then chooses
    // between.
    return FOpFunc == opRegionShape || FOpFunc == opDrawRegionShape;
}

QString TCaImageMediator::GetDrawRegionShapeHint() const
{
    return ByState(FOperationState, QStringLiteral("单击开始画区域"), QStringLiteral("单击继续画区域"));
}

bool TCaImageMediator::HasDrawNoteHint() const { return FOpFunc == opNote; }

QString TCaImageMediator::GetDrawNoteHint() const
{
    // Both states show the same text, as a note is drawn with a single drag. Only a state outside
    // the two hides it.
    return ByState(FOperationState, QStringLiteral("左键拉框开始绘制便签"), QStringLiteral("左键拉框开始绘制便签"));
}

bool TCaImageMediator::HasRotateByPointHint() const { return FOpFunc == opRotateByPoint; }

QString TCaImageMediator::GetRotateByPointHint() const { return QStringLiteral("左键选择基点,右键退出"); }

bool TCaImageMediator::HasCropIconHint() const { return FOpFunc == opCropIcon; }

QString TCaImageMediator::GetCropIconHint() const { return QStringLiteral("请开始抓取图标"); }

bool TCaImageMediator::HasCropImageHint() const { return FOpFunc == opCrop; }

QString TCaImageMediator::GetCropImageHint() const { return QStringLiteral("请框选要抓取的区域"); }

bool TCaImageMediator::HasCADIdentifyHint() const
{
    TCaBluePrint* page = GetCurBluePrint();
    // Both picking states count only on a CAD page. Without a current page the answer is false.
    return (FPickupMetafileState == pmPicking || FPickupMetafileState == pmLoopPicking) && page && page->IsCAD();
}

QString TCaImageMediator::GetCADIdentifyHint() const
{
    // Single picking asks for the complete equipment table. Every other state gets the system
    // diagram prompt, so HasCADIdentifyHint has to be asked first.
    return FPickupMetafileState == pmPicking ? QStringLiteral("请框选完整的主要设备选用表")
                                             : QStringLiteral("请框选系统图，Esc退出");
}

// --- Selection queries and the tray connection test ------------------------------------------

namespace {

bool IsNoteShapeItem(const TCaBaseShape* AShape)
{
    auto* digitizer = dynamic_cast<const TCaDigitizerShape*>(AShape);
    // A note is recognised by the graphic that its digitizer shape holds, not by the class of the
    // shape. A shape without a graphic is not a note.
    return digitizer && dynamic_cast<TCaShapeNote*>(digitizer->ShapeGraphic());
}

} // namespace

bool TCaImageMediator::HasSelectLabel() const
{
    TCaBluePrint* page = GetCurBluePrint();
    // Labels are kept in the page's note list, together with other kinds of note that the cast
    // filters out.
    TCaNoteList* notes = page ? page->GetNoteList() : nullptr;
    for (int i = 0; notes && i < notes->Count(); ++i)
        if (auto* label = dynamic_cast<TCaLabel*>(notes->GetNote(i)); label && label->GetSelected())
            return true;
    return false;
}

bool TCaImageMediator::HasSelectedAnyDigitShape() const
{
    TCaBluePrint* page = GetCurBluePrint();
    // Without a page or a shape list the loop does not run and the answer is false.
    TCaDigitizerShapeList* shapes = page ? page->GetDigitizerShapeList() : nullptr;
    for (int i = 0; shapes && i < shapes->Count(); ++i)
        if (TCaBaseShape* shape = shapes->GetShape(i); shape && shape->GetSelected())
            return true;
    return false;
}

bool TCaImageMediator::HasSelectedNoteShape(const TCaShapeRefList* AShapeList) const
{
    if (!AShapeList)
        return false;
    // Looks only at the kind of shape and not at its selected flag, so the caller must pass a list
    // that already holds the selection. A null entry ends the search with false.
    for (TCaBaseShape* shape : *AShapeList) {
        if (!shape)
            return false;
        if (IsNoteShapeItem(shape))
            return true;
    }
    return false;
}

bool TCaImageMediator::HasSelectedNoteShape() const
{
    TCaBluePrint* page = GetCurBluePrint();
    // With no page the answer is true, unlike the other selection queries here, which answer
    // false.
    if (!page)
        return true;
    TCaDigitizerShapeList* shapes = page->GetDigitizerShapeList();
    for (int i = 0; i < shapes->Count(); ++i) {
        TCaBaseShape* shape = shapes->GetShape(i);
        // The page's list holds all digitizer shapes, so the selected flag has to be tested here.
        // Null entries are skipped.
        if (shape && shape->GetSelected() && IsNoteShapeItem(shape))
            return true;
    }
    return false;
}

double TCaImageMediator::GetMaxLineWidth() const
{
    TCaProject* prj = GetDataObj();
    TCaResvLenRuleList* rules = prj ? prj->GetCurResvLenRuleList() : nullptr;
    // The fallback of 300 mm applies when there is no project or rule list, and again below when
    // the rule's text is not a number.
    if (!rules)
        return 300;
    const QString text = rules->GetResvlenRuleHashTableStr(QStringLiteral("计算规则"), QStringLiteral("穿墙套管规格型号设置"),
                                                           QStringLiteral("生成套管最大穿墙距离(mm)"));
    bool ok = false;
    // Text such as " 250 " gives 250, while empty text fails to convert and gives 300. A number
    // that converts is returned as it is, without a range check.
    const double value = text.trimmed().toDouble(&ok);
    return ok ? value : 300;
}

bool TCaImageMediator::HasConnectionBetweenPoint(TGPointF& A, TGPointF& B, const std::vector<TObject*>& AObjectList)
{
    TCaFloyd floyd(AObjectList);
    // The route data must be generated for these two points before the shortest path is asked for.
    floyd.GenData(A.x, A.y, B.x, B.y);
    const std::unique_ptr<TCaDigitizerPointList> route = floyd.GetShortestPath();
    // Either no route object or a route without points means that the two points are not connected
    // through the given objects.
    return route && route->Count() > 0;
}

bool TCaImageMediator::CheckConnectedLines(TCaDigitizerShape*, bool& HasStartPoint, TCaDigitizerShape*& StartPointShape,
                                           const std::vector<TObject*>&)
{
    HasStartPoint = false;
    StartPointShape = nullptr;
    return false;
}
