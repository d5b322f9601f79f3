// The project's rule lookups for its components, the names of its libraries and the operations
// that run over all its components.
#include "BusiModel/component_sets/unCaCompBusiType.h"
#include "BusiModel/component_sets/unCaCompSpeciality.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include "BusiModel/components/unCaBaseComponent.h"
#include "BusiModel/components/unCaCompParam.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/expressions/unCaResvLenRule.h"
#include "BusiModel/expressions/unCaSpecialityResvLenRule.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/foundation/unBusyProgress.h"
#include "BusiModel/components/unCaSectionShape.h"
#include "BusiModel/components/unCaVerticalPipe.h"
#include "BusiModel/expressions/unCaCalcGlobals.h"
#include "BusiModel/geometry/unCaShapeList.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaFloor.h"
#include "BusiModel/bills/unCaListing.h"
#include "BusiModel/quantities/unCaCompSummary.h"
#include "BusiModel/shapes/unCaDigitizerShapeList.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/project/unCaComponentList.h"
#include "BusiModel/project/unCaProject.h"

namespace {

// Lookup keys shared by several rules: the first is the outer key, the second the middle key of
// the terminal rules.
const QString cCalcRule = QStringLiteral("计算规则");
const QString cTerminals = QStringLiteral("计算接线端子");

// The rule text, empty without a rule list.
QString RuleText(
    TCaResvLenRuleList* AList, const QString& AFirst, const QString& AMiddle, const QString& ALast)
{
    return AList ? AList->GetResvlenRuleHashTableStr(AFirst, AMiddle, ALast) : QString();
}

// A missing list or rule gives an empty text, which does not parse, so both end as false. Callers
// pass a local for AValue and copy it only on true, which keeps their defaults intact.
bool RuleNumber(TCaResvLenRuleList* AList, const QString& AMiddle, const QString& ALast, double& AValue)
{
    return TryStrToFloat(RuleText(AList, cCalcRule, AMiddle, ALast).trimmed(), AValue);
}

} // namespace

TCaResvLenRuleList* TCaProject::GetCurResvLenRuleList() const
{
    return GetSpecResvlenRuleList(FCurPrjSpec);
}

// An empty speciality means the project's current one. A caller that must not fall back like this
// has to test for the empty name itself, as GetRuleGenOverHeightStandard does.
TCaResvLenRuleList* TCaProject::GetSpecResvlenRuleList(const QString& ASpec) const
{
    if (!FSpecResvLenRuleList)
        return nullptr;
    return FSpecResvLenRuleList->GetResvRuleListByCode(ASpec.isEmpty() ? FCurPrjSpec : ASpec);
}

TObject* TCaProject::GetResvLenRuleListOf(const QString& ASpec) const
{
    return GetSpecResvlenRuleList(ASpec);
}

// Reads the ventilation speciality whatever the project's current one is. The host category takes
// the place of the outer key here, so the same value can have a different length for each
// category.
QString TCaProject::GetRuleDuctAutoDecWindValue(const QString& HostCategory, const QString& Value)
{
    return RuleText(GetSpecResvlenRuleList(QStringLiteral("通风空调")), HostCategory,
        QStringLiteral("风管自动扣风阀的长度"), Value);
}

bool TCaProject::GetRuleGenTerminalsMinWireNorm(qint32& AMinWireNorm, const QString& ASpec)
{
    // Set before the lookup, so the caller has a usable size even when the result is false. The
    // result only tells whether 6 came from here or the number came from the rules.
    AMinWireNorm = 6;
    TCaResvLenRuleList* list = GetSpecResvlenRuleList(ASpec);
    qint32 value = 0;
    if (!list
        || !TryStrToInt(
            RuleText(list, cCalcRule, cTerminals, QStringLiteral("最小导线规格(mm2)")).trimmed(), value))
        return false;
    AMinWireNorm = value;
    return true;
}

// Without a rule list AWireSizes keeps what the caller passed in. With one it is replaced, and it
// ends empty when the rule is missing.
void TCaProject::GetRuleGenTerminalsNeedCalculateWireSize(QStringList& AWireSizes, const QString& ASpec)
{
    TCaResvLenRuleList* list = GetSpecResvlenRuleList(ASpec);
    if (!list)
        return;
    AWireSizes.clear();
    const QString text = RuleText(list, cCalcRule, cTerminals, QStringLiteral("需要计算的导线型号"));
    // The text " bv, ,BVR" gives BV and BVR: pieces are trimmed and put in upper case, and blank
    // ones are dropped. Only the ASCII comma separates.
    for (const QString& piece : text.split(QLatin1Char(','))) {
        const QString model = piece.trimmed().toUpper();
        if (!model.isEmpty())
            AWireSizes << model;
    }
}

// Gives the rule names to try, the most specific first. For 消防 with AIsWaterComp true these are
// the water rule and then the general one; the flag changes nothing for the first three
// specialities. An unknown speciality gives an empty list, so no rule is looked up.
QStringList TCaProject::OverHeightConditions(const QString& ASpec, bool AIsWaterComp)
{
    const auto is = [&](const char16_t* ACode) { return SameText(ASpec, QString::fromUtf16(ACode)); };
    if (is(u"电气"))
        return { QStringLiteral("电气专业超高标准(以上)") };
    if (is(u"弱电"))
        return { QStringLiteral("弱电专业超高标准(以上)") };
    if (is(u"给排水"))
        return { QStringLiteral("给排水专业超高标准(以上)") };
    if (is(u"消防"))
        return { AIsWaterComp ? QStringLiteral("消防专业水工程超高标准(以上)")
                              : QStringLiteral("消防专业电工程超高标准(以上)"),
            QStringLiteral("消防专业超高标准(以上)") };
    if (is(u"通风空调"))
        return { AIsWaterComp ? QStringLiteral("通风空调专业水工程超高标准(以上)")
                              : QStringLiteral("通风空调专业通风工程超高标准(以上)"),
            QStringLiteral("通风空调专业超高标准(以上)") };
    return {};
}

// Finds the height from which a component counts as over height, or -1 when there is none: no
// rules, no component, a project that is not a budget, or a text that is not a number. Callers
// must treat -1 as "no standard", not as a height.
double TCaProject::GetRuleGenOverHeightStandard(TObject* AComponent)
{
    auto* comp = dynamic_cast<TCaBaseComponent*>(AComponent);
    if (!FSpecResvLenRuleList || !comp || !PrjIsBudget())
        return -1;
    TCaResvLenRuleList* list = GetSpecResvlenRuleList(comp->GetCompSpec());
    // The empty name is refused because the lookup above would have answered with the rules of the
    // project's current speciality.
    if (!list || comp->GetCompSpec().isEmpty())
        return -1;
    // A water pipe is one with a pipe material and a nominal diameter.
    const TCaCompParamList* params = comp->GetParamList();
    const bool water = params && params->IndexOfCode(QStringLiteral("管道材质")) >= 0
        && params->IndexOfCode(QStringLiteral("公称管径D_0")) >= 0;
    QString text;
    // The first rule with any text decides. If that text is not a number the result is -1, and the
    // more general rule is not tried.
    for (const QString& condition : OverHeightConditions(comp->GetCompSpec(), water)) {
        text = RuleText(list, cCalcRule, QStringLiteral("超高标准"), condition);
        if (!text.isEmpty())
            break;
    }
    double value = 0;
    return TryStrToFloat(text.trimmed(), value) ? value : -1;
}

// Always reads the project's current speciality. A missing or unreadable rule gives 0, which as a
// length adjustment adds nothing.
double TCaProject::GetRuleGenFirePipeLengthAdjustValue() const
{
    double value = 0;
    return RuleNumber(GetCurResvLenRuleList(), QStringLiteral("消防管连接到室内消火栓或消火栓箱"),
               QStringLiteral("垂直消防管管长调整值"), value)
        ? value
        : 0;
}

bool TCaProject::GetRuleGenAdditionalCoefficientForCable(double& ACableCoef, const QString& ASpec) const
{
    // The default stands whenever the result is false, so callers may use the coefficient without
    // testing the result. It is in percent, as the rule's key says.
    ACableCoef = 2.5;
    double value = 0;
    if (!RuleNumber(GetSpecResvlenRuleList(ASpec), QStringLiteral("电缆敷设弛度、波形弯度、交叉"),
            QStringLiteral("附加系数(%)"), value))
        return false;
    ACableCoef = value;
    return true;
}

// Works as the cable lookup does, with its own rule and a default of 3.9.
bool TCaProject::GetRuleGenAdditionalCoefficientForLightning(
    double& ALightningCoef, const QString& ASpec) const
{
    ALightningCoef = 3.9;
    double value = 0;
    if (!RuleNumber(GetSpecResvlenRuleList(ASpec), QStringLiteral("接地母线、避雷线敷设附加长度"),
            QStringLiteral("附加系数(%)"), value))
        return false;
    ALightningCoef = value;
    return true;
}

// The field may hold a short library code, while callers see the full name. An empty field reads
// as the 2017 library, and a name without a short form is passed through unchanged.
QString TCaProject::GetResvLenLib() const
{
    if (FResvLenLib.isEmpty() || FResvLenLib == QStringLiteral("闽安装2017"))
        return QStringLiteral("福建版安装2017定额库");
    if (FResvLenLib == QStringLiteral("闽安装2012"))
        return QStringLiteral("福建版安装2012定额库");
    if (FResvLenLib == QStringLiteral("闽安装2002"))
        return QStringLiteral("福建版安装2002定额库");
    return FResvLenLib;
}

void TCaProject::SetResvLenLib(const QString& Value)
{
    // Full names of the 2002 and 2012 libraries are turned back into the short codes that
    // GetResvLenLib expands, so these two survive a round trip.
    if (Value == QStringLiteral("福建版安装2002定额库"))
        FResvLenLib = QStringLiteral("闽安装2002");
    else if (Value == QStringLiteral("福建版安装2012定额库"))
        FResvLenLib = QStringLiteral("闽安装2012");
    else
        FResvLenLib = Value;
}

// An empty field reads as the 2008 list library, but stays empty itself.
QString TCaProject::GetListLib() const
{
    return FListlib.isEmpty() ? QStringLiteral("2008版建设工程工程量清单") : FListlib;
}

void TCaProject::SetListLib(const QString& Value)
{
    FListlib = Value;
    // The default file name depends on the quota library as it is now and is worked out only here,
    // so SetResvLenLib has to come first. With 闽安装2012 stored, the 2013 list gives Default1312;
    // with a library whose stored name lacks 闽 it gives DefaultEmpty13.
    const bool local = FResvLenLib.contains(QStringLiteral("闽"));
    if (Value == QStringLiteral("2013版建设工程工程量清单"))
        FAutoQDDEFileName = !local                        ? QStringLiteral("DefaultEmpty13")
            : FResvLenLib == QStringLiteral("闽安装2017") ? QStringLiteral("Default1317")
                                                          : QStringLiteral("Default1312");
    else
        FAutoQDDEFileName = local ? QStringLiteral("Default2008") : QStringLiteral("DefaultEmpty08");
}

void TCaProject::SaveMergeBluePrintIDPath(const QString& AOldBluePrintIdPath, const QString& ANewBluePrintIdPath)
{
    for (int i = 0; i < FCaComponentList->Count(); ++i)
        if (auto* comp = dynamic_cast<TCaComponent*>(FCaComponentList->GetItem(i)))
            comp->SaveMergeBluePrintIDPath(AOldBluePrintIdPath, ANewBluePrintIdPath);
}

void TCaProject::ModifiedSumCharacter(const QString& ASumParam, bool AIsCharacter)
{
    // Tolerates a null component, a component without parameters and one that lacks this
    // parameter, so the loops below can pass on whatever their casts give.
    const auto mark = [&](const TCaBaseComponent* AComp) {
        if (TCaCompParam* param = AComp && AComp->GetParamList() ? AComp->GetParamList()->GetItemByCode(ASumParam) : nullptr)
            param->SetIsSumCharacter(AIsCharacter);
    };
    for (int i = 0; i < FCaComponentList->Count(); ++i)
        mark(dynamic_cast<TCaBaseComponent*>(FCaComponentList->GetItem(i)));
    // The templates in the component sets get the same flag as the project's components, so the
    // two do not disagree about how the parameter is summed.
    auto* sets = dynamic_cast<TCaComponentSetList*>(FCaComponentSetList.get());
    for (int i = 0; sets && i < sets->Count(); ++i)
        for (int t = 0; t < sets->GetSet(i)->GetTemplateCount(); ++t)
            mark(sets->GetSet(i)->GetTemplateComponent(t));
}

void TCaProject::SetRegionShapeVisible(bool Value)
{
    if (auto* pages = dynamic_cast<TCaBluePrintList*>(FCaBluePrintList.get()))
        pages->SetRegionShapeVisible(Value);
}

void TCaProject::RebuildCompSummary()
{
    for (int i = 0; i < FCaComponentList->Count(); ++i)
        if (auto* comp = Supports<ICaComponent>(FCaComponentList->GetItem(i)))
            comp->UpdateCompSummary(true, true);
}

void TCaProject::UpdateAllComponentSummary()
{
    // Unlike RebuildCompSummary, this renews each component's over-height state first, so that the
    // summary update works with the new state.
    for (int i = 0; i < FCaComponentList->Count(); ++i)
        if (auto* comp = Supports<ICaComponent>(FCaComponentList->GetItem(i))) {
            comp->NotifySetIsOverHeight();
            comp->UpdateCompSummary(true, true);
        }
}

void TCaProject::HandleLoopAndPrjCompRelation() { FCompBusiType->GetCompSpecListObj()->CreateCompAndLoopRelation(); }

// Applies changed rules to the whole project: the cached rule texts go first, then every component
// in the list is told to recalculate, then the cable and lightning sets get their coefficients.
void TCaProject::UpdateResvLenRule(bool AShowProgress)
{
    // Must come before any rule is read below, or the lookups could still answer from texts cached
    // under the old rules.
    if (FSpecResvLenRuleList)
        FSpecResvLenRuleList->ClearResvlenRuleHashTableStr();
    auto* sets = dynamic_cast<TCaComponentSetList*>(FCaComponentSetList.get());
    const int compCount = FCaComponentList->Count();
    const int setCount = sets ? sets->Count() : 0;
    if (AShowProgress) {
        ShowBusyProgress(QString(), false, true);
        SetBusyProgressMax(compCount + setCount);
    }
    // The window repaints at every step: steps go to it in hundredths of the whole.
    const int batch = std::max(1, (compCount + setCount) / 100);
    // With 1250 items the batch is 12: the window gets 104 steps of 12, and the 2 left over are
    // sent after the loops. Below 100 items the batch is held at 1, since the division gives 0.
    int pending = 0;
    const auto step = [&] {
        if (AShowProgress && ++pending >= batch) {
            StepBusyProgressBy(pending);
            pending = 0;
        }
    };
    // Read once, after the cache was cleared, and handed to every component: the value does not
    // depend on the component.
    const double adjust = GetRuleGenFirePipeLengthAdjustValue();
    const bool budget = PrjIsBudget();
    for (int i = 0; i < compCount; ++i) {
        if (auto* comp = dynamic_cast<TCaComponent*>(FCaComponentList->GetItem(i))) {
            // The over-height standard exists only for budget projects, so only these renew the
            // state and then the summary that uses it.
            if (budget) {
                comp->NotifySetIsOverHeight();
                comp->UpdateCompSummary(true, true);
            }
            comp->NotifyCompDuctChange();
            comp->NotifyFireVertPipeUpdateLengthAdjustValue(adjust);
            if (comp->IsCabinets()) {
                // Walked from the end, so sub components added or removed behind position k do not
                // shift those still to come. Terminals themselves are passed over: they are what
                // gets regenerated for the others.
                for (int k = comp->Count() - 1; k >= 0; --k) {
                    auto* sub = dynamic_cast<TCaComponent*>(comp->GetSubComp(k));
                    if (sub && !SameText(sub->GetCompSubClass(), QStringLiteral("接线端子")))
                        sub->ReGenRelationTerminals(comp);
                }
            }
            if (comp->GetDigitizerType() == tdtLines)
                comp->ReGenHorRelationTerminals();
        }
        // Counted even when the item is not a TCaComponent, because the progress maximum was set
        // from the full list count.
        step();
    }
    for (int i = 0; i < setCount; ++i) {
        TCaComponentSet* set = sets->GetSet(i);
        const QString subClass = set->GetCompSubClass();
        TCaTemplateComponent* temp = set->GetTemplateComponent(0);
        // A cable conduit set counts as a cable set only if its first template has exactly one sub
        // component. A set with no template at that position fails the test.
        const bool cable = SameText(subClass, QStringLiteral("电缆"))
            || (SameText(subClass, QStringLiteral("电缆导管")) && temp && temp->Count() == 1);
        const bool lightning
            = SameText(subClass, QStringLiteral("接地装置")) || SameText(subClass, QStringLiteral("避雷装置"));
        if (cable || lightning) {
            // Both readers write their default before they look anything up, so coef always leaves
            // here with a usable value and the 0 it starts with never reaches a set.
            const auto read = [&](double& ACoef, const QString& ASpec) {
                return cable ? GetRuleGenAdditionalCoefficientForCable(ACoef, ASpec)
                             : GetRuleGenAdditionalCoefficientForLightning(ACoef, ASpec);
            };
            double coef = 0;
            // A set moved from another speciality falls back on that speciality's rules.
            if (!read(coef, set->GetCompSpec()) && !set->GetOriCompSpec().isEmpty()
                && set->GetOriCompSpec() != set->GetCompSpec())
                read(coef, set->GetOriCompSpec());
            // When neither speciality has the rule, this is the default, 2.5 for cable or 3.9 for
            // lightning. When only the original speciality has it, say with 3, the second read
            // replaces the default by 3.
            set->UpdateAdditionalCoefficient(coef);
            // The set keeps the coefficient for itself; its existing components are told one by
            // one.
            for (int k = 0; k < set->Count(); ++k)
                if (auto* comp = dynamic_cast<TCaComponent*>(set->GetItem(k))) {
                    if (cable)
                        comp->NotifyCableAdditionalCoefficientChange(coef);
                    else
                        comp->NotifyLightningAdditionalCoefficientChange(coef);
                }
        }
        step();
    }
    if (AShowProgress) {
        // Sends the steps that did not fill a whole batch, so the bar reaches its maximum before
        // it is hidden.
        if (pending > 0)
            StepBusyProgressBy(pending);
        HideBusyProgress(true);
    }
}

// Adds or removes the vertical pipe of devices where a line meets them. Sender is the line, and
// the devices are found by picking shapes at the point on the current page. Nothing happens unless
// there is a line, a page, a picked shape and the page's default vertical pipe set.
void TCaProject::NotifyCompVerticalPipeChange(TObject* Sender, double APointX, double APointY, quint8 AOperator)
{
    auto* line = dynamic_cast<TCaComponent*>(Sender);
    auto* pages = dynamic_cast<TCaBluePrintList*>(FCaBluePrintList.get());
    auto* page = pages ? dynamic_cast<TCaBluePrint*>(pages->GetCurBluePrint()) : nullptr;
    if (!line || !page)
        return;
    TCaShapeRefList picked;
    page->PickDeviceShapeByPoint(APointX, APointY, 1, &picked);
    auto* pipeSet = dynamic_cast<TCaComponentSet*>(page->GetDefaultVertPipe());
    if (picked.empty() || !pipeSet)
        return;
    for (TCaBaseShape* shape : picked) {
        auto* digitizer = dynamic_cast<TCaDigitizerShape*>(shape);
        // A shape knows its component only by ID path. One whose path no longer leads to a
        // TCaComponent is skipped.
        auto* device = digitizer ? dynamic_cast<TCaComponent*>(FindItemByIDPath(digitizer->GetComponentIdPath())) : nullptr;
        if (!device)
            continue;
        TCaCompParam* kind = device->GetParamList() ? device->GetParamList()->GetItemByCode(QStringLiteral("构件类型")) : nullptr;
        // Only sockets, and devices whose 构件类型 parameter contains 疏散指示灯, take part. The subclass
        // has to match as a whole, while the parameter may hold more text around the words.
        if (!SameText(device->GetCompSubClass(), QStringLiteral("插座"))
            && !(kind && kind->GetParamExpr().trimmed().contains(QStringLiteral("疏散指示灯"))))
            continue;
        if (AOperator == optAdd) {
            TCaSectionShapeList* lineShapes = line->GetSectionShapeList();
            TCaSectionShapeList* deviceShapes = device->GetSectionShapeList();
            // The first section of each side is used below, so both lists must have at least one.
            if (!lineShapes || lineShapes->Count() == 0 || !deviceShapes || deviceShapes->Count() == 0)
                continue;
            // The line's speciality, not the device's, chooses the rules. They may be null for a
            // speciality without any, and both the device and the line must be accepted before a
            // pipe is added.
            std::unique_ptr<TCaBaseVerticalPipe> rules
                = TCaVerticalPipeFactory::GetInstance().CreateVerticalPipeInstanceBySpeciality(line->GetCompSpec());
            TCaDigitizerShape* lineShape = lineShapes->GetSection(0)->GetDigitizerShape();
            TCaDigitizerShape* deviceShape = deviceShapes->GetSection(0)->GetDigitizerShape();
            if (rules && rules->DeviceCanCreateVerticalPipe(device, deviceShape)
                && rules->LineCanCreateVerticalPipe(line, lineShape))
                rules->AddVerticalSubCompToDeviceComp(pipeSet, device, lineShape, true);
        } else if (AOperator == optDel) {
            // The pipe is recognised by the name of the default set. Searching from the end
            // removes the last match and stops there, so one call takes away one pipe per picked
            // shape, and others of that name stay.
            for (int k = device->Count() - 1; k >= 0; --k)
                if (device->GetSubComp(k)->GetName() == pipeSet->GetName()) {
                    device->Delete(k);
                    break;
                }
        }
    }
}

void TCaProject::RemoveComponetWithoutUsefulBluePrintInfo()
{
    // Walked from the end, so a component that leaves the list during its own call does not make
    // the loop skip its neighbour.
    for (int i = FCaComponentList->Count() - 1; i >= 0; --i)
        if (auto* comp = dynamic_cast<TCaComponent*>(FCaComponentList->GetItem(i)))
            comp->RemoveComponetWithoutUsefulBluePrintInfo();
}

void TCaProject::HandleBluePrintAndFloorRelation()
{
    auto* floors = dynamic_cast<TCaFloorList*>(FCompBusiType->GetFloorList());
    auto* pages = dynamic_cast<TCaBluePrintList*>(FCaBluePrintList.get());
    if (!floors || !pages)
        return;
    // Every floor is emptied before any page is entered, so links to pages that no longer name the
    // floor disappear.
    for (int i = 0; i < floors->Count(); ++i)
        floors->GetFloor(i)->SetBluePrintList({});
    for (int i = 0; i < pages->Count(); ++i) {
        TCaBluePrint* page = pages->GetBluePrint(i);
        if (!page)
            break;
        // The link goes by floor name, and a page may name several floors. A name without a floor
        // is ignored.
        for (const QString& name : page->GetFloorList())
            if (TCaFloor* floor = floors->GetFloorByName(name))
                floor->AddBluePrint(page->GetIDPath());
    }
}

// Renews the link from section to drawn shape for the shapes from AIndex on; a negative index
// means all of them. The section is found through the path the shape holds, so that path must
// still be valid. UpdateComponentBaseShapeSectionId renews the opposite direction.
void TCaProject::UpdateMergeBaseShapeIDPath(TCaBluePrint* ACaBluePrint, int AIndex)
{
    TCaDigitizerShapeList* shapes = ACaBluePrint ? ACaBluePrint->GetDigitizerShapeList() : nullptr;
    for (int i = std::max(AIndex, 0); shapes && i < shapes->Count(); ++i) {
        auto* shape = dynamic_cast<TCaDigitizerShape*>(shapes->GetItem(i));
        auto* section = shape ? dynamic_cast<TCaSectionShape*>(FindItemByIDPath(shape->GetSectionShapeIdPath())) : nullptr;
        if (section)
            section->SetDrawShapeIdPath(shape->GetIDPath());
    }
}

// Renews the link from drawn shape to section, for the component's own sections and then for its
// sub components. The shape is found through the path stored in the section, so that one must be
// right already.
void TCaProject::UpdateComponentBaseShapeSectionId(TCaComponent* ACaComponent, int, int ASubIndex)
{
    if (!ACaComponent)
        return;
    if (TCaSectionShapeList* sections = ACaComponent->GetSectionShapeList())
        for (int i = 0; i < sections->Count(); ++i) {
            TCaSectionShape* section = sections->GetSection(i);
            if (auto* shape = dynamic_cast<TCaDigitizerShape*>(FindItemByIDPath(section->GetDrawShapeIdPath())))
                shape->SetSectionShapeIdPath(section->GetIDPath());
        }
    // ASubIndex limits only this level: with 2, sub components 0 and 1 are left alone, while
    // everything below number 2 is visited from 0. An item that is not a TCaComponent arrives as
    // null and ends its branch.
    for (int i = std::max(ASubIndex, 0); i < ACaComponent->Count(); ++i)
        UpdateComponentBaseShapeSectionId(dynamic_cast<TCaComponent*>(ACaComponent->GetSubComp(i)), 0, 0);
}

void TCaProject::SelectBaseShape(TObject* AComponent)
{
    try {
        auto* comp = dynamic_cast<TCaComponent*>(AComponent);
        auto* pages = dynamic_cast<TCaBluePrintList*>(FCaBluePrintList.get());
        TCaBluePrint* page = pages ? pages->GetCurrent() : nullptr;
        if (!page)
            return;
        // Cleared before the component is looked at, so calling with null or with another kind of
        // object just removes the selection.
        page->ClearSelectState();
        TCaSectionShapeList* sections = comp ? comp->GetSectionShapeList() : nullptr;
        for (int i = 0; sections && i < sections->Count(); ++i) {
            TCaDigitizerShape* shape = sections->GetSection(i)->GetDigitizerShape();
            // A component may be drawn on several pages; only shapes of the current one are
            // selected. The cast gives both sides the same pointer type to compare.
            if (!shape || shape->GetBluePrint() != static_cast<ICaBluePrint*>(page))
                continue;
            shape->SetSelected(true);
            auto* current = dynamic_cast<TCaDigitizerShape*>(page->GetCurBaseShape());
            // The current shape changes only while it belongs to another component. So the first
            // shape selected becomes the current one, and a shape of this component that was
            // already current stays so.
            if (!current || current->GetOwnerComponent() != comp)
                page->SetCurBaseShape(shape);
        }
    } catch (...) {
        // Selecting is a convenience of the view: a failure leaves the selection as far as it got.
    }
}

void TCaProject::RemoveNonCodeSummary()
{
    TCaCompSummaryList* summaries = FCompSummaryList.get();
    // Walked from the end, because deleting a summary moves up those behind it.
    for (int i = summaries->Count() - 1; i >= 0; --i) {
        TCaCompSummary* summary = summaries->GetSummary(i);
        // The first component stands for the whole summary. A summary without components is kept,
        // as there is nothing to judge it by.
        auto* comp = summary && summary->CompCount() > 0 ? dynamic_cast<TCaBaseComponent*>(summary->GetComp(0)) : nullptr;
        if (!comp)
            continue;
        const TCaCompParamList* params = comp->GetParamList();
        if (!params)
            return;
        bool hasResult = false;
        // One parameter in the group 计算结果 is enough to keep the summary, so the search stops
        // there.
        for (int k = 0; k < params->Count() && !hasResult; ++k)
            hasResult = static_cast<TCaCompParam*>(params->GetItem(k))->GetGroup() == QStringLiteral("计算结果");
        if (!hasResult)
            summaries->Delete(i);
    }
}

void TCaProject::RebuildSpecialSummaryRelation()
{
    // Re-filing can empty and free a summary: the components are gathered first.
    TCaCompSummaryList* summaries = FCompSummaryList.get();
    std::vector<TObject*> comps;
    // Only cable summaries are gathered. The list holds plain pointers, so the components have to
    // stay alive while their summaries change.
    for (int i = summaries->Count() - 1; i >= 0; --i)
        if (TCaCompSummary* summary = summaries->GetSummary(i); summary && summary->GetIsCable())
            for (int k = summary->CompCount() - 1; k >= 0; --k)
                comps.push_back(summary->GetComp(k));
    for (TObject* comp : comps)
        summaries->UpdateData(comp, true);
}

int TCaProject::SetLinkStatToQDDEItem()
{
    auto* items = dynamic_cast<TCaQDDEItemList*>(FCaQDDEItemList.get());
    TCaCompSummaryList* summaries = FCompSummaryList.get();
    // Offers every quantity statistic of every summary to the item list, which does the matching.
    // Without an item list nothing is linked, and the result is 0 in either case.
    for (int i = 0; items && i < summaries->Count(); ++i)
        if (TCaCompSummary* summary = summaries->GetSummary(i))
            for (int k = 0; k < summary->GetCompQtyStatList()->Count(); ++k)
                items->LinkQtyStatToQDDEItem(summary->GetCompQtyStatList()->GetItem(k));
    return 0;
}

namespace {

// A new exporter set up and run; -1 with the message kept when any step raised.
int RunExport(QString& AError, const std::function<void(TCaSZPrjocet&)>& AExport)
{
    // Cleared first, so that after a success no message of an earlier export is left.
    AError.clear();
    try {
        // Made anew for each run, so nothing set for one export carries over into the next.
        TCaSZPrjocet exporter;
        AExport(exporter);
        return 0;
    } catch (const ECaException& e) {
        // Caught ahead of std::exception so that its own text is taken as it is, without the
        // conversion from the local 8-bit encoding.
        AError = e.Message();
    } catch (const std::exception& e) {
        AError = QString::fromLocal8Bit(e.what());
    } catch (...) {
    }
    // Covers exceptions of unknown type as well as known ones with an empty text: after -1 there
    // is always something to show.
    if (AError.isEmpty())
        AError = QStringLiteral("导出时发生未知错误。");
    return -1;
}

} // namespace

// The six exports differ only in the exporter calls they make. The data has to be set before the
// export writes to Stream, and the budget variants also pass the project's unit type. None of them
// lets an exception out; the reason for a -1 is in FLastExportError until the next export.
int TCaProject::ExportSJQD(QIODevice* Stream, bool AAutoFB, const QString& AName)
{
    return RunExport(FLastExportError, [&](TCaSZPrjocet& e) { e.SetData(this, AAutoFB, AName); e.ExportSZWJ(Stream); });
}

int TCaProject::ExportSJQDForBudget(QIODevice* Stream, bool AAutoFB, const QString& AName, const QString& APrjUnitType)
{
    return RunExport(FLastExportError, [&](TCaSZPrjocet& e) { e.SetDataForBudget(this, AAutoFB, AName, APrjUnitType); e.ExportSZWJForBudget(Stream); });
}

int TCaProject::ExportSJQD_06(QIODevice* Stream, bool AAutoFB, const QString& AName)
{
    return RunExport(FLastExportError, [&](TCaSZPrjocet& e) { e.SetData(this, AAutoFB, AName); e.ExportSZWJ_06(Stream); });
}

int TCaProject::ExportSJQD_06ForBudget(QIODevice* Stream, bool AAutoFB, const QString& AName, const QString& APrjUnitType)
{
    return RunExport(FLastExportError, [&](TCaSZPrjocet& e) { e.SetDataForBudget(this, AAutoFB, AName, APrjUnitType); e.ExportSZWJ_06ForBudget(Stream); });
}

int TCaProject::ExportToValuation(QIODevice* Stream, bool AAutoFB, const QString& AName)
{
    return RunExport(FLastExportError, [&](TCaSZPrjocet& e) { e.SetData(this, AAutoFB, AName); e.ExportToValuation(Stream); });
}

int TCaProject::ExportToValuationForBudget(QIODevice* Stream, bool AAutoFB, const QString& AName, const QString& APrjUnitType)
{
    return RunExport(FLastExportError, [&](TCaSZPrjocet& e) { e.SetDataForBudget(this, AAutoFB, AName, APrjUnitType); e.ExportToValuationForBudget(Stream); });
}
