// The view's pipe crossing: whether "管道跨越" applies to the picked pipe, and the crossing
// combination component built on it (a horizontal part, a vertical part counted twice, elbows and
// for grooved pipes clamps) that the pipe-crossing command then places.
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/component_sets/unCaComponentStore.h"
#include "BusiModel/component_sets/unCaComponentStoreIntf.h"
#include "BusiModel/component_sets/unCaSysComponent.h"
#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include "BusiModel/components/unCaCompParam.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/geometry/unCaPointList.h"
#include "BusiModel/geometry/unCaSupportFormats.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaComponentList.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "BusiModel/shapes/unCaDigitizerShapeList.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/controller/unCaPipeCrossingCommand.h"
#include "Drawing/controller/unCaUndoCommand.h"
#include "Drawing/view/fmImage.h"
#include "Drawing/view/fmImageModalGuard.h"
#include "Forms/component_forms/unFrmZudProperties.h"

namespace {

const QString kDiameter = QStringLiteral("公称管径D_0");
const QString kMaterial = QStringLiteral("管道材质");
const QString kConnect = QStringLiteral("连接方式");
const QString kLength = QStringLiteral("管长");
const QString kQuantity = QStringLiteral("工程量");
const QString kInstallHeight = QStringLiteral("安装高度");
const QString kCalcParams = QStringLiteral("计算参数");

struct TParamSpec {
    QString Group;
    TCaParamType Type;
    TCaParamEditType Edit;
    QString Default;
};

// The parameter of that code; added with the attributes when the component lacks it.
TCaCompParam* EnsureParam(TCaComponent* AComp, const QString& ACode, const TParamSpec& ASpec)
{
    TCaCompParamList* params = AComp->GetParamList();
    if (TCaCompParam* p = params->GetItemByCode(ACode))
        return p;
    return params->AddParam(ACode, ACode, ASpec.Default, false, ASpec.Group, ASpec.Type, pitCommon, ASpec.Edit);
}

// Both the default and the current expression take the text.
void SetTo(TCaCompParam* AParam, const QString& AText)
{
    AParam->SetDefExpr(AText);
    AParam->SetParamExpr(AText);
}

void SetIfPresent(TCaComponent* AComp, const QString& ACode, const QString& AText)
{
    if (TCaCompParam* p = AComp->GetParamList()->GetItemByCode(ACode))
        SetTo(p, AText);
}

void RemoveParam(TCaComponent* AComp, const QString& ACode)
{
    TCaCompParamList* params = AComp->GetParamList();
    const int at = params->GetItemIndexByCode(ACode);
    if (at >= 0)
        params->Delete(at);
}

QString Result(TCaComponent* AComp, const QString& ACode)
{
    return AComp && AComp->GetParamList() ? AComp->GetParamList()->GetParamResultByCode(ACode) : QString();
}

TCaComponent* SubCompNamed(TCaComponent* AOwner, const QString& AName)
{
    for (int i = 0; i < AOwner->Count(); ++i)
        if (auto* sub = dynamic_cast<TCaComponent*>(AOwner->GetSubComp(i)); sub && SameText(sub->GetName(), AName))
            return sub;
    return nullptr;
}

// A component of the set's template of that direction, not added to the set; none without it.
std::unique_ptr<TCaComponent> PartOf(TCaComponentSet* ASet, TCaCompDirection ADirect)
{
    if (!ASet || !ASet->GetTemplateComponentByDirect(ADirect))
        return nullptr;
    std::unique_ptr<TCaBaseItem> made = ASet->CreateComponent(ADirect, false);
    auto* comp = dynamic_cast<TCaComponent*>(made.get());
    if (!comp)
        return nullptr;
    (void)made.release();
    return std::unique_ptr<TCaComponent>(comp);
}

TCaComponent* AddPart(TCaComponent* AOwner, std::unique_ptr<TCaComponent> APart)
{
    TCaComponent* part = APart.get();
    part->SetOwner(AOwner);
    if (AOwner->Add(part) < 0)
        return nullptr;
    (void)APart.release();
    return part;
}

const struct {
    const char16_t* Kind;
    const char16_t* LibrarySet;
} kFittings[] = {{u"弯头", u"弯头 DN150*100"}, {u"卡箍", u"卡箍 DN100"}, {u"接头", u"接头 DN100"}};

TCaSysComponentSet* FindLibrarySet(TCaComponentStore* AStore, const QString& AName, const QString& ASpec)
{
    for (int i = 0; i < AStore->Count(); ++i)
        if (TCaSysComponentSet* set = AStore->GetSet(i); set && set->GetName() == AName && set->GetCompSpec() == ASpec)
            return set;
    return nullptr;
}

} // namespace

// A project set made from the library for the fitting N of kind K; none when the library has
// neither the full name nor the kind's default set.
TCaComponentSet* CreateFittingSetFromLibrary(TCaProject* AProject, const QString& N, const QString& P,
                                              const QString& K, const QString& M, const QString& D)
{
    TCaComponentStore* store = CurSysCompStore();
    auto* sets = AProject ? dynamic_cast<TCaComponentSetList*>(AProject->GetComponentSetList()) : nullptr;
    if (!store || !sets)
        return nullptr;
    bool renamed = false;
    TCaSysComponentSet* library = FindLibrarySet(store, N, P);
    if (!library) {
        for (const auto& row : kFittings)
            if (K == QString::fromUtf16(row.Kind))
                library = FindLibrarySet(store, QString::fromUtf16(row.LibrarySet), P);
        renamed = library != nullptr;
    }
    if (!library)
        return nullptr;
    auto set = std::make_unique<TCaComponentSet>();
    set->SetOwner(sets);
    set->AssignSysCompSet(library);
    if (renamed) {
        set->SetName(N);
        if (TCaTemplateComponent* temp = set->GetCurrentTemplate()) {
            temp->GetParamList()->SetParamExpr(QStringLiteral("构件类型"), K);
            temp->GetParamList()->SetParamExpr(QStringLiteral("构件规格"), D);
            temp->GetParamList()->SetParamExpr(QStringLiteral("构件材质"), M);
        }
    }
    set->SetCompColor(TColorBuild::GetRandomColor());
    if (TCaTemplateComponent* temp = set->GetCurrentTemplate())
        temp->SortSubItem();
    if (sets->Add(set.get()) < 0)
        return nullptr;
    TCaComponentSet* raw = set.release();
    if (renamed)
        raw->SetDirection(cdHorizontal);
    return raw;
}

namespace {

// The fitting component of the kind, its count parameter set to ACount; false when no set is
// found or made for it.
bool AddFitting(TCaProject* AProject, TCaComponent* APipe, TCaComponent* X, TCaComponent* AHorizontal,
                const QString& AKind, const QString& ACountCode, const QString& ACount, const QString& M, const QString& D)
{
    auto* sets = dynamic_cast<TCaComponentSetList*>(AProject->GetComponentSetList());
    const QString name = AKind + QLatin1Char(' ') + M + QStringLiteral(" DN") + D;
    const QString spec = APipe->GetCompSpec();
    TCaComponentSet* set = sets ? sets->FindItemByNameAndSpec(name, spec) : nullptr;
    if (!set)
        set = CreateFittingSetFromLibrary(AProject, name, spec, AKind, M, D);
    std::unique_ptr<TCaComponent> fitting = PartOf(set, cdHorizontal);
    if (!fitting)
        return false;
    fitting->SetDigitizerType(tdtNone);
    TCaCompParam* count =
        EnsureParam(fitting.get(), ACountCode, {kCalcParams, ptNumber, etEditBox, ACount});
    if (count->GetUnits().isEmpty())
        count->SetUnits(QStringLiteral("个"));
    SetTo(count, ACount);
    SetIfPresent(fitting.get(), kQuantity, QLatin1Char('[') + ACountCode + QLatin1Char(']'));
    RemoveParam(fitting.get(), kInstallHeight);
    TCaComponent* added = AddPart(X, std::move(fitting));
    if (!added)
        return false;
    X->Notify(X, upMsg);
    (void)X->Calc();
    SetIfPresent(AHorizontal, ACountCode, Result(added, ACountCode));
    X->Notify(X, upMsg);
    (void)X->Calc();
    return true;
}

} // namespace

// Fills the crossing combination component X from the pipe and the set S current at the start.
void BuildCrossingComponent(TCaProject* AProject, TCaComponent* APipe, TCaComponent* X, TCaComponentSet* S)
{
    const QString D = Result(APipe, kDiameter);
    const QString M = Result(APipe, kMaterial);
    const QString C = Result(APipe, kConnect);
    SetTo(EnsureParam(X, kDiameter, {kCalcParams, ptText, etEditBox, {}}), D);
    SetTo(EnsureParam(X, QStringLiteral("构件材质"), {QStringLiteral("描述"), ptText, etEditBox, {}}), M);
    SetTo(EnsureParam(X, kConnect, {QStringLiteral("描述"), ptText, etEditBox, {}}), C);

    std::unique_ptr<TCaComponent> made = PartOf(S, cdHorizontal);
    if (!made)
        return;
    made->SetDigitizerType(tdtLines);
    SetIfPresent(made.get(), QStringLiteral("说明"), QStringLiteral("水平走向"));
    TCaCompParam* length = EnsureParam(made.get(), kLength, {kCalcParams, ptNumber, etPopuWindow, {}});
    SetTo(length, QStringLiteral("[父构件!管长]"));
    length->SetUnits(QStringLiteral("m"));
    RemoveParam(made.get(), kInstallHeight);
    TCaComponent* horizontal = AddPart(X, std::move(made));
    if (!horizontal)
        return;

    const bool hasVertical = S->GetTemplateComponentByDirect(cdVertical) != nullptr;
    std::unique_ptr<TCaComponent> vertical = PartOf(S, hasVertical ? cdVertical : cdHorizontal);
    if (vertical) {
        if (!hasVertical)
            vertical->SetCompDirect(cdVertical);
        (void)vertical->Calc();
        const QString own = Result(vertical.get(), kDiameter);
        TCaCompParam* vlength = EnsureParam(vertical.get(), kLength, {kCalcParams, ptNumber, etPopuWindow, {}});
        SetTo(vlength, own.isEmpty() ? QStringLiteral("100") : own);
        vlength->SetUnits(QStringLiteral("mm"));
        TCaCompParam* quantity =
            EnsureParam(vertical.get(), kQuantity, {QStringLiteral("计算结果"), ptNumber, etPopuWindow, {}});
        SetTo(quantity, QStringLiteral("[管长]/[单位换算系数]*2"));
        quantity->Notify(quantity, upMsg);
        RemoveParam(vertical.get(), QStringLiteral("起点标高"));
        RemoveParam(vertical.get(), QStringLiteral("终点标高"));
        RemoveParam(vertical.get(), QStringLiteral("垂直长度"));
        if (hasVertical) {
            vertical->SetDigitizerType(tdtPoint);
            if (TCaComponent* clip = SubCompNamed(vertical.get(), QStringLiteral("管卡")))
                SetIfPresent(clip, QStringLiteral("个数"), QStringLiteral("0"));
        } else {
            RemoveParam(vertical.get(), kInstallHeight);
            for (const QString& sub : {QStringLiteral("管卡"), QStringLiteral("接头")})
                if (TCaComponent* part = SubCompNamed(vertical.get(), sub))
                    SetIfPresent(part, kQuantity, QStringLiteral("0"));
        }
        (void)AddPart(X, std::move(vertical));
    }

    if (!AddFitting(AProject, APipe, X, horizontal, QStringLiteral("弯头"), QStringLiteral("弯头个数"),
                    QStringLiteral("4"), M, D))
        return;
    TCaCompParam* connect = APipe->GetParamList()->GetItemByCode(kConnect);
    if (connect && connect->GetParamResult() == u"沟槽式连接")
        (void)AddFitting(AProject, APipe, X, horizontal, QStringLiteral("卡箍"), QStringLiteral("卡箍个数"),
                         QStringLiteral("8"), M, D);
}

namespace {

// The crossing component goes, and its set when that has no component left.
void RemoveCrossing(TCaProject* AProject, TCaComponent* X, TCaComponentSet* ASet)
{
    if (TCaComponentList* comps = AProject->GetCaComponentList())
        (void)comps->Remove(X);
    auto* sets = dynamic_cast<TCaComponentSetList*>(AProject->GetComponentSetList());
    if (ASet && sets && ASet->Count() == 0 && sets->IndexOf(ASet) >= 0)
        (void)sets->Remove(ASet);
}

bool IsDrawingOp(TOpFunc AOp) { return AOp == opDraw || AOp == opNewComponent; }

TCaDigitizerShape* PipeShapeFor(TCaImageMediator& m, TOpFunc AOp)
{
    TCaBaseShape* shape = m.GetCurBaseShape();
    TCaBluePrint* page = m.GetCurBluePrint();
    if (!shape && IsDrawingOp(AOp) && page) {
        shape = page->GetLastOperationShape();
        if (shape && page->GetDigitizerShapeList()->IndexOf(shape) < 0) {
            shape = nullptr;
            page->SetCurBaseShape(nullptr);
        }
    }
    return dynamic_cast<TCaDigitizerShape*>(shape);
}

} // namespace

bool TfrmImage::CanPipeCrossing()
{
    TCaImageMediator& m = CaImageMediator();
    const TOpFunc op = m.GetOpFunc();
    if (!IsDrawingOp(op) && (!m.GetCurBaseShape() || !m.GetCurBaseShape()->GetSelected()))
        return false;
    TCaDigitizerShape* shape = PipeShapeFor(m, op);
    if (!shape || !shape->GetPointList() || shape->GetPointList()->Count() < 2)
        return false;
    TCaComponent* comp = m.GetCaComponent(shape);
    if (!comp || comp->GetCompDirect() == cdSlant || !comp->GetParamList() ||
        !comp->GetParamList()->GetItemByCode(kMaterial))
        return false;
    if (op == opPatchCopy || comp->GetDigitizerType() != tdtLines)
        return false;
    const QString category = comp->GetCompCategory();
    return SameText(category, QStringLiteral("管网")) || SameText(category, QStringLiteral("管道")) ||
           SameText(category, QStringLiteral("水管"));
}

void TfrmImage::actPipeCrossingExecute()
{
    TCaImageMediator& m = CaImageMediator();
    TCaProject* prj = m.GetDataObj();
    TCaComponentSet* start = m.GetCurCaComponetSet();
    if (!prj || !start)
        return;
    const TOpFunc op = m.GetOpFunc();
    TCaDigitizerShape* pipeShape = PipeShapeFor(m, op);
    TCaComponent* pipe = pipeShape ? m.GetCaComponent(pipeShape) : nullptr;
    if (!pipe)
        return;
    TCaComponentSet* crossingSet = m.CreateMixComponentSet();
    if (!crossingSet)
        return;
    auto* crossingShape = dynamic_cast<TCaDigitizerShape*>(m.GetCurBaseShape());
    TCaComponent* X = crossingShape ? m.GetCaComponent(crossingShape) : nullptr;
    if (!X)
        return;
    TCaUndoCommandList::GetInstance().Clear();
    try {
        BuildCrossingComponent(prj, pipe, X, start);
    } catch (const ECaException& e) {
        // A half-built crossing is not left behind.
        RemoveCrossing(prj, X, crossingSet);
        m.SetCurBaseShape(nullptr);
        prj->NotifyObservers(nullptr);
        (void)MessageDlg(e.Message(), mtError, MsgDlgButtons({mbOK}));
        return;
    }
    m.ClearCurCommand();
    bool confirmed = false;
    {
        TfrmZudProperties dialog(this);
        if (dialog.InitData(X)) {
            TImageModalGuard guard(*this);
            confirmed = dialog.exec() == QDialog::Accepted;
        }
    }
    if (!confirmed) {
        RemoveCrossing(prj, X, crossingSet);
        m.SetCurBaseShape(nullptr);
        prj->NotifyObservers(nullptr);
        return;
    }
    pipeShape->SetSelected(true);
    m.SetPipeCrossingCommand();
    auto* command = dynamic_cast<TCaPipeCrossingCommand*>(m.GetCommand());
    if (!command)
        return;
    command->SetLastOpFunc(op);
    command->SetCrossingPipeCompSet(crossingSet);
    command->SetCrossingPipeComp(X);
    command->SetPipe(pipe);
    if (!IsDrawingOp(op))
        return;
    TGPointF at = FLMouseDownPoint;
    if (TCaPointList* points = pipeShape->GetPointList(); points && points->Count() > 0) {
        TCaPoint* last = points->GetPoint(points->Count() - 1);
        at = {last->GetX(), last->GetY()};
    }
    command->MouseDown(mbLeft, 0, 0, 0, at);
}
