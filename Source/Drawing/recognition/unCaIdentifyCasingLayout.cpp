// Placing the casings and sizing them from the reserved-length rules of each crossing
// component's speciality.
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include "BusiModel/component_sets/unCaTemplateParamList.h"
#include "BusiModel/components/unCaCompParam.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaSectionShape.h"
#include "BusiModel/expressions/unCaExprUtils.h"
#include "BusiModel/expressions/unCaPrecisionList.h"
#include "BusiModel/expressions/unCaResvLenRule.h"
#include "BusiModel/expressions/unComponentNameGenerator.h"
#include "BusiModel/foundation/unBusyProgress.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/geometry/unCaDigitizerPoint.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaComponentList.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/controller/unCaUndoCommand.h"
#include "Drawing/recognition/unCaIdentifyCasingCommand.h"
#include "Drawing/recognition/unCaImageCADOper.h"
#include <QSet>
#include <cmath>
#include <numbers>

namespace {

// First two keys of the rule lookup; the rule lambda in GetCasingSpec supplies the third, which
// depends on the shape or kind of the crossing component.
const QString RuleFirst = QStringLiteral("计算规则");
const QString RuleMiddle = QStringLiteral("穿墙套管规格型号设置");

QString ResultOf(const TCaBaseComponent* AComp, const QString& ACode)
{
    return AComp->GetParamList()->GetParamResultByCode(ACode);
}

// Surrounding blanks are allowed, while empty text, other text and infinite or NaN values give
// false. AValue is overwritten even then, so callers must test the result before using it.
bool ToNumber(const QString& AText, double& AValue)
{
    bool ok = false;
    AValue = AText.trimmed().toDouble(&ok);
    return ok && std::isfinite(AValue);
}

bool HasCodeHolding(const TCaBaseComponent* AComp, const QString& AText)
{
    return AComp->GetParamList()->GetItemByKeyWord(AText) != nullptr;
}

// Nil when the point has no line shape or the shape's owner is not a TCaComponent; callers skip
// such crossings.
TCaComponent* OwnerOf(const TCaWallPoint* APoint)
{
    return APoint && APoint->FLineShape ? dynamic_cast<TCaComponent*>(APoint->FLineShape->GetOwnerComponent()) : nullptr;
}

} // namespace

// The set's kind is read from its first template: a parameter with this code makes it a duct
// casing set. A nil set or one without templates counts as not duct.
bool TCaIdentifyCasingCommand::IsDuctCasingSet(const TCaComponentSet* ASet)
{
    const TCaTemplateComponent* first = ASet ? ASet->GetTemplateComponent(0) : nullptr;
    return first && first->GetParamList()->GetItemByCode(QStringLiteral("套管面积"));
}

bool TCaIdentifyCasingCommand::IsWaterPipe(const TCaComponent* AComp)
{
    static const QStringList kinds = {QStringLiteral("管网"), QStringLiteral("给排水、采暖管道"), QStringLiteral("燃气管道"),
                                      QStringLiteral("水管")};
    return AComp && kinds.contains(AComp->GetCompCategory());
}

bool TCaIdentifyCasingCommand::IsElectricPipe(const TCaComponent* AComp)
{
    static const QStringList kinds = {QStringLiteral("电缆导管"), QStringLiteral("导线-导管"), QStringLiteral("电气配管"),
                                      QStringLiteral("组合管线"), QStringLiteral("硬质PVC管"), QStringLiteral("钢管"),
                                      QStringLiteral("配管")};
    return AComp && kinds.contains(AComp->GetCompSubClass());
}

// Keeps digits and decimal points and drops the rest, so "DN100" gives "100". Text without digits
// or points gives an empty string, which GetCasingSpec takes as no size.
QString TCaIdentifyCasingCommand::GetSpecDigits(const QString& AText)
{
    QString out;
    for (const QChar c : AText)
        if (QStringLiteral("0123456789.").contains(c))
            out += c;
    return out;
}

// Returns the ASteps-th listed size above ASpec: "100" gives "125" for one step and "150" for two,
// and the unlisted "90" gives "100" for one. Text that is no number, or a size with too few larger
// ones left, comes back unchanged, and GetCasingSpec relies on that to detect the end of the list.
QString TCaIdentifyCasingCommand::GetLargerWaterPipeSpec(const QString& ASpec, int ASteps)
{
    FNormLst = {QStringLiteral("15"), QStringLiteral("20"), QStringLiteral("25"), QStringLiteral("32"), QStringLiteral("40"),
                QStringLiteral("50"), QStringLiteral("65"), QStringLiteral("70"), QStringLiteral("80"), QStringLiteral("100"),
                QStringLiteral("125"), QStringLiteral("150"), QStringLiteral("200")};
    double size = 0;
    if (!ToNumber(ASpec, size))
        return ASpec;
    int place = 0;
    // The list must stay in ascending order, because place counts the larger sizes in the order
    // they are met.
    for (const QString& step : FNormLst)
        if (step.toDouble() > size && ++place == ASteps)
            return step;
    return ASpec;
}

QString TCaIdentifyCasingCommand::GetLargerElectricPipeSpec(const QString& ASpec, int ASteps)
{
    return GetLargerWaterPipeSpec(ASpec, ASteps);
}

// For ducts the result is the casing's circumference or perimeter, for pipes a nominal size. An
// empty result makes LayoutCasings skip the crossing.
QString TCaIdentifyCasingCommand::GetCasingSpec(TCaComponent* AComp, bool ADuct)
{
    TCaProject* prj = FImageMediator ? FImageMediator->GetDataObj() : nullptr;
    TCaResvLenRuleList* rules = prj && AComp ? prj->GetSpecResvlenRuleList(AComp->GetCompSpec()) : nullptr;
    if (!AComp)
        return {};
    // Without rules the answer is empty, which matches no option below: ducts then get the 100
    // allowance and pipes keep their own size.
    const auto rule = [&](const QString& ALast) {
        return rules ? rules->GetResvlenRuleHashTableStr(RuleFirst, RuleMiddle, ALast) : QString();
    };
    if (ADuct) {
        const QString shape = ResultOf(AComp, QStringLiteral("风管形状"));
        if (shape == QStringLiteral("圆形")) {
            double d = 0;
            if (!ToNumber(ResultOf(AComp, QStringLiteral("风管直径")), d))
                return {};
            qint32 digits = -2;
            // Set again after a failed lookup, so that nothing the lookup may have left in digits
            // is used.
            if (!prj || !prj->GetPrecList() || !prj->GetPrecList()->GetPrecisionByKey(QStringLiteral("mm"), digits))
                digits = -2;
            const QString r = rule(QStringLiteral("圆形风管穿墙套管规格型号设置"));
            // The allowance goes on the diameter before multiplying by pi: a 300 duct with the
            // default 100 gives 400 * pi, about 1256.64.
            const double add = r == QStringLiteral("按圆形风管管径")        ? 0
                               : r == QStringLiteral("按圆形风管管径+200") ? 200
                                                                          : 100;
            return FloatToStr(RoundFloat((d + add) * std::numbers::pi, qint8(digits)));
        }
        if (shape == QStringLiteral("矩形")) {
            double w = 0, h = 0;
            if (!ToNumber(ResultOf(AComp, QStringLiteral("风管宽度")), w) ||
                !ToNumber(ResultOf(AComp, QStringLiteral("风管高度")), h))
                return {};
            const QString r = rule(QStringLiteral("矩形风管穿墙套管规格型号设置"));
            // The allowance is added once to width plus height and then doubled with them: 500 by
            // 300 with the default 100 gives (500 + 300 + 100) * 2 = 1800.
            const double add = r == QStringLiteral("按矩形风管宽高")        ? 0
                               : r == QStringLiteral("按矩形风管宽高+200") ? 200
                                                                          : 100;
            return FloatToStr((w + h + add) * 2);
        }
        return {};
    }
    // A component can carry its conduit as a sub-item. The first sub-item with such a parameter
    // supplies the size and the pipe kind, while the rules still come from the speciality of AComp
    // itself.
    TCaComponent* E = AComp;
    for (int i = 0; i < AComp->Count(); ++i)
        if (auto* sub = dynamic_cast<TCaComponent*>(AComp->GetItem(i));
            sub && (HasCodeHolding(sub, QStringLiteral("导管")) || HasCodeHolding(sub, QStringLiteral("配管")))) {
            E = sub;
            break;
        }
    // The three parameters are tried in this order and the first one with a result wins, even if
    // no digits are left in it afterwards.
    QString size = ResultOf(E, QStringLiteral("公称管径D_0"));
    if (size.isEmpty())
        size = ResultOf(E, QStringLiteral("导管规格"));
    if (size.isEmpty())
        size = ResultOf(E, QStringLiteral("配管规格"));
    size = GetSpecDigits(size);
    if (size.isEmpty())
        return {};
    QString r;
    // The water test comes first, so a component that passes both tests follows the water rule.
    // One that passes neither keeps its own size, whatever the rules say.
    if (IsWaterPipe(E))
        r = rule(QStringLiteral("水管道穿墙套管规格型号设置"));
    else if (IsElectricPipe(E))
        r = rule(QStringLiteral("电管道穿墙套管规格型号设置"));
    else
        return size;
    const bool water = IsWaterPipe(E);
    // An unchanged size means the list has run out, so a fixed amount is added instead: "200" with
    // one step gives 250, and "150" with two steps gives 150 + 100 = 250.
    const auto larger = [&](int ASteps, double AAdd) {
        const QString found = water ? GetLargerWaterPipeSpec(size, ASteps) : GetLargerElectricPipeSpec(size, ASteps);
        if (found != size)
            return found;
        double v = 0;
        return ToNumber(size, v) ? FloatToStr(v + AAdd) : size;
    };
    if (r == QStringLiteral("大于管道1个规格型号的管径"))
        return larger(1, 50);
    if (r == QStringLiteral("大于管道2个规格型号的管径"))
        return larger(2, 100);
    // Reached for any other option and for a missing rule: the casing takes the pipe's own size.
    return size;
}

// ASpec goes into the circumference parameter for duct casings and into the size parameter for
// pipe casings. Parameters the component lacks are passed over, except the installation height,
// which is added.
void TCaIdentifyCasingCommand::SetCasingParams(TCaComponent* AComp, const QString& ASpec, const QString& AHeight, bool ADuct)
{
    TCaCompParamList* params = AComp->GetParamList();
    if (params->GetItemByCode(QStringLiteral("是否超高")))
        params->SetParamExpr(QStringLiteral("是否超高"), QStringLiteral("否"));
    // Found by keyword, because the code may hold more than this word; the expression is then set
    // under the parameter's full code.
    if (TCaCompParam* p = params->GetItemByKeyWord(ADuct ? QStringLiteral("套管周长") : QStringLiteral("规格")))
        params->SetParamExpr(p->GetCode(), ASpec);
    // A crossing component without a height leaves the casing's own height as it is.
    if (AHeight.isEmpty())
        return;
    if (params->GetItemByCode(QStringLiteral("安装高度"))) {
        params->SetParamExpr(QStringLiteral("安装高度"), AHeight);
        return;
    }
    TCaCompParam* added = params->AddParam(QStringLiteral("安装高度"), QStringLiteral("安装高度"), AHeight, false,
                                           QStringLiteral("计算参数"), ptNumber, pitDispose, etEditBox);
    if (added)
        added->SetUnits(QStringLiteral("mm"));
}

// Finds or creates the set whose generated name fits the size, so casings of equal size share one
// set. Whenever no such set can be made, ASet itself is returned. The caller never owns the
// result.
TCaComponentSet* TCaIdentifyCasingCommand::GetCasingCompSet(TCaComponentSet* ASet, const QString& ASpec)
{
    TCaProject* prj = FImageMediator ? FImageMediator->GetDataObj() : nullptr;
    auto* sets = prj ? dynamic_cast<TCaComponentSetList*>(prj->GetComponentSetList()) : nullptr;
    TCaTemplateComponent* first = ASet ? ASet->GetTemplateComponent(0) : nullptr;
    if (!sets || !first || first->GetIsParasitic())
        return ASet;
    // The size is tried on a copy, so the user's current set stays unchanged. The copy is dropped
    // on return unless it is added to the list below.
    auto copy = std::make_unique<TCaComponentSet>();
    copy->AssignWithoutItem(ASet);
    TCaTemplateComponent* T = copy->GetTemplateComponent(0);
    if (!T)
        return ASet;
    TCaCompParamList* params = T->GetParamList();
    // The size has to be in place before the name is generated, because the name is built from
    // this template's parameters.
    if (TCaCompParam* p = params->GetItemByKeyWord(QStringLiteral("规格"))) {
        params->SetParamExpr(p->GetCode(), ASpec);
        T->Calc();
    }
    TCaTemplateParamList names;
    names.AddCompSysInputParam(T);
    const TComponentNameGenerator generator;
    const QString name = generator.GenComponentNameExpr(&names) ? names.GetAutoName() : QString();
    if (name.isEmpty())
        return ASet;
    // Name and speciality must both match. This also finds a set added for an earlier crossing of
    // the same run.
    for (int i = 0; i < sets->Count(); ++i)
        if (TCaComponentSet* s = sets->GetSet(i); s && s->GetCompSpec() == ASet->GetCompSpec() && s->GetName() == name)
            return s;
    copy->SetName(name);
    // The pointer is kept because release() hands ownership to the list and empties copy.
    TCaComponentSet* raw = copy.get();
    copy->SetOwner(sets);
    sets->Add(copy.release());
    return raw;
}

// Lists each speciality once, in the order of the crossings. A missing rule list and an empty one
// count alike.
QStringList TCaIdentifyCasingCommand::SpecsWithoutRules() const
{
    QStringList out;
    TCaProject* prj = FImageMediator ? FImageMediator->GetDataObj() : nullptr;
    if (!prj)
        return out;
    QSet<QString> seen;
    for (const auto& point : FWallPointList) {
        const TCaComponent* comp = OwnerOf(point.get());
        const QString spec = comp ? comp->GetCompSpec() : QString();
        if (!comp || seen.contains(spec))
            continue;
        seen.insert(spec);
        const TCaResvLenRuleList* rules = prj->GetSpecResvlenRuleList(spec);
        if (!rules || rules->Count() == 0)
            out << spec;
    }
    return out;
}

// Places one casing per usable crossing and reports the number. Crossings without an owner, a size
// or a set are skipped silently and not counted.
void TCaIdentifyCasingCommand::LayoutCasings()
{
    TCaProject* prj = FImageMediator ? FImageMediator->GetDataObj() : nullptr;
    FPlacedCount = 0;
    if (!prj || !FBluePrint)
        return;
    auto own = std::make_unique<TCaAddShapeUndoCommand>();
    own->SetImageMediator(FImageMediator);
    own->SetCanUndo(true);
    TCaAddShapeUndoCommand* undo = own.get();
    // A negative index means the list did not take the command, and after the move its pointer may
    // no longer be valid. Placing goes on without undo.
    if (TCaUndoCommandList::GetInstance().AddCommand(std::move(own)) < 0)
        undo = nullptr;
    ShowBusyProgress(QStringLiteral("正在布置套管构件，请稍候...."), false, true);
    ProcessPaintMessages();
    SetBusyProgressMax(int(FWallPointList.size()));
    TCaComponentSet* current = FImageMediator->GetCurCaComponetSet();
    const bool duct = IsDuctCasingSet(current);
    QString failure;
    // An exception ends the placing but not the method: the casings already placed stay, and the
    // recalculation, the closing of the progress display and the message below still run.
    try {
        for (const auto& point : FWallPointList) {
            StepBusyProgressBy(1);
            TCaComponent* C = OwnerOf(point.get());
            if (!C)
                continue;
            const QString size = GetCasingSpec(C, duct);
            if (size.isEmpty())
                continue;
            const QString height = ResultOf(C, QStringLiteral("安装高度"));
            // Duct casings all go into the current set and differ only in their own parameters;
            // pipe casings get a set for each size.
            TCaComponentSet* set = duct ? current : GetCasingCompSet(current, size);
            if (!set)
                continue;
            TCaComponent* comp = nullptr;
            TCaDigitizerShape* shape = NewComponentShape(FImageMediator, prj, FBluePrint, set, comp);
            if (!shape)
                continue;
            shape->AddPoint(point->FPoint.x, point->FPoint.y, TCaDigitizerPoint::StaticClass());
            SetCasingParams(comp, size, height, duct);
            if (undo)
                undo->AddBeforeDataObject(comp);
            ++FPlacedCount;
        }
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
        // An empty text would be taken for success below, so a failure always gets some wording.
        if (failure.isEmpty())
            failure = QStringLiteral("未知错误");
    }
    prj->Notify(this, downMsg);
    FImageMediator->CalcProject();
    FImageMediator->UpdateAllCompRegionShapeIDPathList();
    if (FImageCADOper && FImageCADOper->AfterDistiguishEvent)
        FImageCADOper->AfterDistiguishEvent();
    HideBusyProgress(true);
    if (!failure.isEmpty())
        MessageDlg(QStringLiteral("布置穿墙套管出错：%1（已布置%2个）").arg(failure).arg(FPlacedCount), mtError,
                   MsgDlgButtons({mbOK}));
    else
        MessageDlg(QStringLiteral("识别成功！共识别穿墙套管") + IntToStr(FPlacedCount) + QStringLiteral("个。"), mtInformation,
                   MsgDlgButtons({mbOK}));
}
