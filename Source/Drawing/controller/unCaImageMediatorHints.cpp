// The prompts the drawing view shows beside the cursor, one pair of operations for each.
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include "BusiModel/geometry/unCaBaseShape.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "Drawing/controller/base/unCaBaseCommand.h"
#include "Drawing/controller/unCaImageMediator.h"

namespace {

// The texts that differ by the state of the operation: prepare, doing, none.
QString ByState(TOperationState AState, const QString& APrepare, const QString& ADoing)
{
    switch (AState) {
    case opsPrepare: return APrepare;
    case opsDoing: return ADoing;
    default: return QString();
    }
}

bool CommandShowsHint(const TCaBaseCommand* ACommand)
{
    return ACommand && !ACommand->ClassNameIs(QStringLiteral("TCaLocateShapeCommand"));
}

} // namespace

bool TCaImageMediator::HasDrawingHint() const
{
    if (!GetDataObj())
        return false;
    const bool drawing =
        GetInDrawing() && (GetCurCaComponetSet() || IsShapeDimension(GetCurBaseShape()));
    return drawing || CommandShowsHint(FCommand);
}

QString TCaImageMediator::GetDrawingHint() const
{
    QString hint;
    if (TCaBaseShape* shape = GetCurBaseShape()) {
        hint = shape->GetDrawingHint();
    } else if (TCaComponentSet* set = GetCurCaComponetSet()) {
        switch (set->GetDigitizerType()) {
        case tdtNone: hint = QStringLiteral("无数字化类型不能进行绘图操作"); break;
        case tdtNote: hint = QStringLiteral("左键拉框开始绘制构件[便签构件]"); break;
        default: {
            TCaTemplateComponent* tmpl = set->GetCurrentTemplate();
            if (tmpl && tmpl->GetIsParasitic())
                hint = QStringLiteral("请选择需要画[") + set->GetName() + QStringLiteral("]的宿主");
            else
                hint = QStringLiteral("单击开始画构件[") + set->GetName() + QStringLiteral("]");
        }
        }
    }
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
    return FMasterShape && !FIsAreaDispose && FOpFunc == opShadowShape;
}

QString TCaImageMediator::GetManualDisposeHint() const { return QStringLiteral("指定影子插入点"); }

bool TCaImageMediator::HasMoveWithSnapPointHint() const { return FOpFunc == opPreMove || FOpFunc == opMoveShape; }

QString TCaImageMediator::GetMoveWithSnapPointHint() const
{
    return FOpFunc == opPreMove ? QStringLiteral("选择基点位置") : QStringLiteral("请选择移动到的位置");
}

bool TCaImageMediator::HasFlipCopyHint() const { return FOpFunc == opFlipCopy; }

QString TCaImageMediator::GetFlipCopyHint() const { return QStringLiteral("选择镜像轴"); }

bool TCaImageMediator::HasCopyHint() const { return FOpFunc == opPrePaste; }

QString TCaImageMediator::GetCopyHint() const { return QStringLiteral("选择基点位置"); }

bool TCaImageMediator::HasPasteHint() const { return FOpFunc == opCopy; }

QString TCaImageMediator::GetPasteHint() const { return QStringLiteral("选择粘贴位置"); }

bool TCaImageMediator::HasBatchCopyHint() const { return FOpFunc == opPatchCopy; }

QString TCaImageMediator::GetBatchCopyHint() const
{
    return ByState(FOperationState, QStringLiteral("选择基点位置"), QStringLiteral("请选择复制到的位置"));
}

bool TCaImageMediator::HasDrawRegionShapeHint() const
{
    return FOpFunc == opRegionShape || FOpFunc == opDrawRegionShape;
}

QString TCaImageMediator::GetDrawRegionShapeHint() const
{
    return ByState(FOperationState, QStringLiteral("单击开始画区域"), QStringLiteral("单击继续画区域"));
}

bool TCaImageMediator::HasDrawNoteHint() const { return FOpFunc == opNote; }

QString TCaImageMediator::GetDrawNoteHint() const
{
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
    return (FPickupMetafileState == pmPicking || FPickupMetafileState == pmLoopPicking) && page && page->IsCAD();
}

QString TCaImageMediator::GetCADIdentifyHint() const
{
    return FPickupMetafileState == pmPicking ? QStringLiteral("请框选完整的主要设备选用表")
                                             : QStringLiteral("请框选系统图，Esc退出");
}
