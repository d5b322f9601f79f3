#include "Drawing/controller/unCaDisposeSlantComponentCommand.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include "BusiModel/components/unCaCompParam.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/geometry/unBitmap32.h"
#include "BusiModel/geometry/unBitmapText.h"
#include "BusiModel/geometry/unCaDigitizerPoint.h"
#include "BusiModel/project/unCaImageProxy.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "Drawing/controller/base/unCaImageFormIntf.h"
#include "Drawing/controller/unCaControllerDialogsIntf.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/controller/unCaUndoCommand.h"

namespace {

const QString cInstallHeight = QStringLiteral("安装高度");
const QString cAngle = QStringLiteral("水平夹角");
const QString cEndHeight = QStringLiteral("终点标高");
const QString cGroup = QStringLiteral("计算参数");
const QString cSlantLength = QStringLiteral("[总线长]/_COS(_DTOR([水平夹角]))/[单位换算系数]");

// The parameter of the code, added as a plain number of the calculation group when missing.
TCaCompParam* FoundOrAdded(TCaCompParamList* AParams, const QString& ACode, const QString& ADefExpr)
{
    if (TCaCompParam* param = AParams->GetItemByCode(ACode))
        return param;
    return AParams->AddParam(ACode, ACode, ADefExpr, false, cGroup, ptNumber, pitCommon, etEditBox);
}

void NotifyAndCalc(TCaComponent* P)
{
    P->Notify(P, downMsg);
    (void)P->Calc();
}

} // namespace

TCaDisposeSlantComponentCommand::TCaDisposeSlantComponentCommand() = default;
TCaDisposeSlantComponentCommand::~TCaDisposeSlantComponentCommand() = default;

QString TCaDisposeSlantComponentCommand::StartHint(const QString& N)
{
    return QStringLiteral("单击开始画构件[") + N + QStringLiteral("]，右键结束");
}

QString TCaDisposeSlantComponentCommand::ContinueHint(const QString& N)
{
    return QStringLiteral("单击继续画构件[") + N + QStringLiteral("]，右键结束");
}

ICaSlantComponentSettingDialog* TCaDisposeSlantComponentCommand::Dialog()
{
    if (!frmSlantComponentSetting && TCaControllerDialogs::SlantComponentSettingCreator)
        frmSlantComponentSetting = TCaControllerDialogs::SlantComponentSettingCreator();
    return frmSlantComponentSetting.get();
}

TCaComponentSet* TCaDisposeSlantComponentCommand::SetInUse() const
{
    if (FComponentSet)
        return FComponentSet;
    return FImageMediator ? FImageMediator->GetCurCaComponetSet() : nullptr;
}

void TCaDisposeSlantComponentCommand::SetCompAngleAndEndHeight(double AAngle, double AEndHeight)
{
    if (ICaSlantComponentSettingDialog* dialog = Dialog()) {
        dialog->SetComponentAngle(AAngle);
        dialog->SetComponentEndHeight(AEndHeight);
    }
}

void TCaDisposeSlantComponentCommand::TakeDrawingSettings(TCaComponentSet* ASet, IImageForm* AImageForm)
{
    FComponentSet = ASet;
    FDefaultPipeCompSet = AImageForm ? dynamic_cast<TCaComponentSet*>(AImageForm->GetDefaultPipe()) : nullptr;
    FAutoCreateVertPipe = AImageForm && AImageForm->AutoCreateVerticalPipe();
    double angle = 0;
    double end = 0;
    if (!ASet || !ASet->GetTemplateComponentByDirect(cdSlant))
        return;
    (void)SlantTemplateNumber(ASet, cAngle, angle);
    (void)SlantTemplateNumber(ASet, cEndHeight, end);
    SetCompAngleAndEndHeight(angle, end);
}

bool TCaDisposeSlantComponentCommand::SlantTemplateNumber(TCaComponentSet* ASet, const QString& ACode, double& AValue)
{
    TCaTemplateComponent* slant = ASet ? ASet->GetTemplateComponentByDirect(cdSlant) : nullptr;
    TCaCompParamList* params = slant ? slant->GetParamList() : nullptr;
    if (!params || params->IndexOfCode(ACode) < 0)
        return false;
    return TryStrToFloat(params->GetParamExprByCode(ACode), AValue) ||
           TryStrToFloat(params->GetParamResultByCode(ACode), AValue);
}

void TCaDisposeSlantComponentCommand::EndDrawing()
{
    if (FImageMediator) {
        if (TCaBaseCommand* current = FImageMediator->GetCommand()) {
            (void)current->Stop();
            FImageMediator->SetCommand(nullptr);
        }
        FImageMediator->StopDrawing(false);
    }
    if (FIFrmImage)
        FIFrmImage->RefreshImage(false);
}

void TCaDisposeSlantComponentCommand::BeforeAddMousePoint(TMouseButton Button, TShiftState Shift, int X, int Y,
                                                          TGPointF& APoint, bool& Accept)
{
    TCaBaseSelectAndCreateCommand::BeforeAddMousePoint(Button, Shift, X, Y, APoint, Accept);
    if (FCommandPointList->Count() > 0)
        return;
    ICaSlantComponentSettingDialog* dialog = Dialog();
    bool ok = false;
    if (dialog) {
        dialog->MoveTo(X, Y);
        dialog->InitData(FComponentSet);
        ok = dialog->Execute();
    }
    if (!ok) {
        Accept = false;
        EndDrawing();
        return;
    }
    FCompStartHeight = dialog->GetComponentStartHeight();
    FSetAngle = dialog->GetSetAngle();
    if (FSetAngle)
        FCompAngle = dialog->GetComponentAngle();
    else
        FCompEndHeight = dialog->GetComponentEndHeight();
    Accept = true;
}

bool TCaDisposeSlantComponentCommand::DoExecute()
{
    if (!FImageMediator)
        return false;
    TCaImageMediator& m = *FImageMediator;
    if (!FComponentSet)
        FComponentSet = m.GetCurCaComponetSet();
    if (!FComponentSet)
        return false;
    if (TCaTemplateComponent* slant = FComponentSet->GetTemplateComponentByDirect(cdSlant)) {
        TCaCompParamList* params = slant->GetParamList();
        if (!params->GetItemByCode(cAngle))
            FoundOrAdded(params, cAngle, QStringLiteral("0"))->SetUnits(QStringLiteral("度"));
        if (!params->GetItemByCode(cEndHeight))
            FoundOrAdded(params, cEndHeight, QStringLiteral("0"))->SetUnits(QStringLiteral("mm"));
    }
    QString msg;
    // Without a new component the current shape is still the one drawn before: it must not
    // take these points.
    const bool made = m.NewComponent(msg);
    if (!made && !msg.isEmpty())
        (void)MessageDlg(msg, mtInformation, MsgDlgButtons({mbOK}));
    TCaBaseShape* L = made ? m.GetCurBaseShape() : nullptr;
    TCaComponent* P = m.GetCaComponent(L);
    if (auto* shape = dynamic_cast<TCaDigitizerShape*>(L); shape && P && FCommandPointList->Count() >= 2) {
        for (int i = 0; i < 2; ++i) {
            const PCommandPoint point = FCommandPointList->GetItem(i);
            (void)shape->AddPoint(point->BitmapX, point->BitmapY, TCaDigitizerPoint::StaticClass());
        }
        SetSlantParameters(P);
        TCaAddShapeUndoCommand* undo = nullptr;
        if (AllowUndo) {
            auto command = std::make_unique<TCaAddShapeUndoCommand>();
            command->SetImageMediator(&m);
            command->AddBeforeDataObject(P);
            undo = command.get();
            if (TCaUndoCommandList::GetInstance().AddCommand(std::move(command)) < 0)
                undo = nullptr;
        }
        P->UpdateCompRegionShapeList();
        if (m.LineCanCreateVerticalPipe(P, L) && FAutoCreateVertPipe && FDefaultPipeCompSet)
            m.CreateAllVerticalPipe(L, FDefaultPipeCompSet);
        if (m.LineCanCreateLineVerticalPipe(P, L))
            m.CreateAllLineVerticalPipe(L, dynamic_cast<TCaComponentSet*>(P->GetComponentSet()));
        if (P->GetDigitizerType() == tdtLines) {
            const QString subClass = P->GetCompSubClass();
            if ((P->GetName() == QStringLiteral("虚拟管道") || subClass.contains(QStringLiteral("线槽")) ||
                 subClass.contains(QStringLiteral("桥架"))) &&
                !shape->GetExponentShape())
                (void)m.NewExponentShape(shape);
        }
        (void)m.ModifyPointLoopByLine(L, undo);
    }
    m.CalcProject();
    if (!m.GetCommand())
        m.SetCommand(this);
    return true;
}

void TCaDisposeSlantComponentCommand::SetSlantParameters(TCaComponent* P)
{
    (void)P->Calc();
    TCaCompParamList* params = P->GetParamList();
    if (params->GetParamValueByCode(QStringLiteral("总线长")) == 0)
        return;
    TCaCompParam* start = FoundOrAdded(params, cInstallHeight, QStringLiteral("0"));
    start->SetUnits(QStringLiteral("mm"));
    params->SetParamExpr(cInstallHeight, FloatToStr(FCompStartHeight));
    NotifyAndCalc(P);
    if (FSetAngle) {
        FoundOrAdded(params, cAngle, QStringLiteral("0"))->SetUnits(QStringLiteral("度"));
        params->SetParamExpr(cAngle, FloatToStr(FCompAngle));
    } else {
        FoundOrAdded(params, cEndHeight, QStringLiteral("0"))->SetUnits(QStringLiteral("mm"));
        params->SetParamExpr(cEndHeight, FloatToStr(FCompEndHeight));
        NotifyAndCalc(P);
    }
    TCaCompParam* length = params->GetItemByCode(QStringLiteral("管线长度"));
    if (!length)
        length = params->GetItemByCode(QStringLiteral("管长"));
    if (length) {
        length->SetParamExpr(cSlantLength);
        length->SetDefExpr(cSlantLength);
    }
    if (!FSetAngle)
        NotifyAndCalc(P);
}

void TCaDisposeSlantComponentCommand::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y,
                                              TGPointF BluePrintPoint)
{
    TCaBaseSelectAndCreateCommand::MouseUp(Button, Shift, X, Y, BluePrintPoint);
    if (Button != mbRight)
        return;
    FCommandPointList->Clear();
    EndDrawing();
}

void TCaDisposeSlantComponentCommand::KeyDown(quint16& Key, TShiftState Shift)
{
    TCaBaseSelectAndCreateCommand::KeyDown(Key, Shift);
    if (Key != 67)
        return;
    FCommandPointList->Clear();
    if (FIFrmImage)
        FIFrmImage->ShowReplaceSizePopMenu();
}

QString TCaDisposeSlantComponentCommand::GetDrawingHint()
{
    TCaComponentSet* set = SetInUse();
    const QString name = set ? set->GetName() : QString();
    if (FCommandPointList->Count() == 0)
        FDrawingHint = StartHint(name);
    else if (FCommandPointList->Count() == 1)
        FDrawingHint = ContinueHint(name);
    return FDrawingHint;
}

void TCaDisposeSlantComponentCommand::DrawToBuffer(TBitmap32& Buffer, int X, int Y, TGPointF BluePrintPoint)
{
    TCaBaseSelectAndCreateCommand::DrawToBuffer(Buffer, X, Y, BluePrintPoint);
    if (FCommandPointList->Count() != 1 || FCommandState != cmsDoing || !FImageProxy)
        return;
    const double scale = FImageProxy->GetScale();
    const auto toX = [&](double x) {
        return x * scale + FImageProxy->GetOffsetHorz() + FImageProxy->GetOriOffsetX() * scale;
    };
    const auto toY = [&](double y) {
        return y * scale + FImageProxy->GetOffsetVert() + FImageProxy->GetOriOffsetY() * scale;
    };
    const PCommandPoint first = FCommandPointList->GetItem(0);
    TCaComponentSet* set = SetInUse();
    const TColor color = set ? TColor(set->GetCompColor()) : TColor(0);
    DrawThickLine(Buffer, toX(first->BitmapX), toY(first->BitmapY), toX(FMousePoint.x), toY(FMousePoint.y), 2, color,
                  125);
}
