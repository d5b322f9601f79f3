/*
 * Keeps a component's descriptive properties as expressions in its parameter list, with ParamExpr
 * and SetParam as the one path to them, and derives laying, trench, install height and quantity
 * values from the same list. Updates run down the tree: a method changes this component and then
 * calls itself on those entries of FItems that are project or template components. Some reads run
 * up instead, to FOwner, when the laying method or the storage folder is not known here.
 * FTemplateGUID links a component to its template, and incoming parameter values are matched by
 * it.
 */
#include "BusiModel/components/unCaBasePrjComp.h"
#include "BusiModel/components/unCaParamConsts.h"
#include "BusiModel/expressions/unCaTemplateParamIntf.h"
#include "BusiModel/foundation/unCaConsts.h"

namespace {
const QString ParamCodeDescription = QStringLiteral("描述");
const QString ParamCodeTrenchQty = QStringLiteral("刨沟槽工程量");
const QString ParamCodePipeLength = QStringLiteral("管线长度");

// The laying methods of exposed laying.
bool IsOpenLayMode(const QString& AMode)
{
    // Codes are matched whole and with case, so an empty or unknown laying method does not count
    // as exposed.
    static const QStringList modes{QStringLiteral("ACC"), QStringLiteral("ACE"), QStringLiteral("CE"),
                                   QStringLiteral("BE"),  QStringLiteral("FE"),  QStringLiteral("SCE"),
                                   QStringLiteral("WE"),  QStringLiteral("CLE")};
    return modes.contains(AMode);
}
} // namespace

// Gives the expression as entered, not its calculated result. Without a parameter list the text is
// empty, so the getters below need no check of their own.
QString TCaBasePrjComp::ParamExpr(const QString& ACode) const
{
    return FParamList ? FParamList->GetParamExprByCode(ACode) : QString();
}

// Without a parameter list the value is dropped silently, and the matching getter goes on
// returning an empty text.
void TCaBasePrjComp::SetParam(const QString& ACode, const QString& AExpr)
{
    if (FParamList)
        FParamList->SetParamExpr(ACode, AExpr);
}

QString TCaBasePrjComp::GetCompModel() const { return ParamExpr(ParamCodeSpecModel); }
void TCaBasePrjComp::SetCompModel(const QString& Value) { SetParam(ParamCodeSpecModel, Value); }
QString TCaBasePrjComp::GetNotes() const { return ParamExpr(ParamCodeRemark); }
void TCaBasePrjComp::SetNotes(const QString& Value) { SetParam(ParamCodeRemark, Value); }
QString TCaBasePrjComp::GetInstallHeight() const { return ParamExpr(ParamCodeInstallHeight); }
void TCaBasePrjComp::SetInstallHeight(const QString& Value) { SetParam(ParamCodeInstallHeight, Value); }
QString TCaBasePrjComp::GetInstallPosition() const { return ParamExpr(ParamCodeInstallPos); }
void TCaBasePrjComp::SetInstallPosition(const QString& Value) { SetParam(ParamCodeInstallPos, Value); }
QString TCaBasePrjComp::GetDescription() const { return ParamExpr(ParamCodeDescription); }
void TCaBasePrjComp::SetDescription(const QString& Value) { SetParam(ParamCodeDescription, Value); }

qint32 TCaBasePrjComp::GetDigitizerColor() const
{
    qint64 value = 0;
    if (!TryStrToInt64(ParamExpr(ParamCodeDigitizerColor), value))
        return 0;
    // The unsigned steps keep the low 32 bits whatever the sign: "-1" and "4294967295" both become
    // 0xFFFFFFFF and return -1.
    return qint32(quint32(quint64(value) & 0xFFFFFFFFu));
}

void TCaBasePrjComp::SetDigitizerColor(qint32 Value) { SetParam(ParamCodeDigitizerColor, IntToStr(Value)); }

void TCaBasePrjComp::Assign(const TObject* Src)
{
    TCaBaseComponent::Assign(Src);
    // A source of another kind hands over only the base part above. FLoadSavePath is not copied,
    // because the folder depends on the owner and the copy can have a different one.
    const auto* src = dynamic_cast<const TCaBasePrjComp*>(Src);
    if (!src)
        return;
    FCopySrcID = src->GetIDValue();
    FCompCode = src->FCompCode;
    FCompDirect = src->GetCompDirect();
    FTemplateGUID = src->FTemplateGUID;
    FFromSysComp = src->FFromSysComp;
}

// The template GUID and the from-library flag do not count, so components made from different
// templates can be equal.
bool TCaBasePrjComp::Equals(const TObject* Item) const
{
    const auto* other = dynamic_cast<const TCaBasePrjComp*>(Item);
    return other && TCaBaseComponent::Equals(Item) && FCompCode == other->FCompCode &&
           GetCompDirect() == other->GetCompDirect();
}

bool TCaBasePrjComp::IsRootComp() const { return !Supports<const TCaBasePrjComp>(FOwner); }

void TCaBasePrjComp::UpdateCompName(const QString& AName)
{
    if (FName != AName)
        FName = AName;
}

bool TCaBasePrjComp::GetIsOutLay() const
{
    if (!FParamList)
        return false;
    // The material is judged by its expression, the laying method below by its calculated result.
    // A metal flexible hose ends the question before any method is looked at.
    if (ParamExpr(ParamCodeConduitMaterial) == MetalFlexibleHose)
        return false;
    QString mode = FParamList->GetParamResultByCode(ParamCodeLayMode);
    if (mode.isEmpty())
        if (const auto* owner = Supports<const TCaBasePrjComp>(FOwner)) {
            // The owner's material matters only when its method is borrowed. Under an owner that
            // is a flexible hose, a component that is none itself and has the method "CLE" is
            // exposed, while one with an empty method is not.
            if (owner->ParamExpr(ParamCodeConduitMaterial) == MetalFlexibleHose)
                return false;
            if (owner->FParamList)
                mode = owner->FParamList->GetParamResultByCode(ParamCodeLayMode);
        }
    return IsOpenLayMode(mode);
}

void TCaBasePrjComp::NotifyResetTrenchesExpr()
{
    if (FParamList && FParamList->GetItemByCode(ParamCodeTrenchQty)) {
        QString expr = QStringLiteral("0");
        // Only vertical, concealed laying needs a groove; every other case gets 0. A pipe length
        // of 10 with a 根数 of 3 gives 10*1.2^2 = 14.4. The length comes from the owner when this
        // component has no such parameter.
        if (GetCompDirect() == cdVertical && !GetIsOutLay())
            expr = FParamList->GetItemByCode(ParamCodePipeLength)
                       ? QStringLiteral("[管线长度]*1.2^([根数]-1)")
                       : QStringLiteral("[父构件!管线长度]*1.2^([根数]-1)");
        FParamList->SetParamExpr(ParamCodeTrenchQty, expr);
    }
    // Sub-components can borrow the laying method from here through GetIsOutLay, so their
    // expressions have to be reset along with this one.
    for (const auto& sub : FItems.Items)
        if (auto* comp = dynamic_cast<TCaBasePrjComp*>(sub.get()))
            comp->NotifyResetTrenchesExpr();
}

bool InstallHeightForPosition(TObject* AProject, const QString& AInstallPos, QString& AHeight)
{
    const bool ceiling = AInstallPos == QStringLiteral("吸顶");
    if (!ceiling && AInstallPos != QStringLiteral("吊顶"))
        return false;
    auto* project = Supports<ICaProject>(AProject);
    auto* blueprints = project ? Supports<ICaBluePrintList>(project->GetBluePrintList()) : nullptr;
    auto* blueprint = blueprints ? Supports<ICaBluePrint>(blueprints->GetCurBluePrint()) : nullptr;
    ICaFloor* floor = blueprint ? blueprint->GetFloor() : nullptr;
    // A missing link anywhere between the project and the floor ends here, with AHeight left as
    // the caller passed it.
    if (!floor)
        return false;
    // Floors are metres, install heights millimetres.
    const double height = floor->GetHeight() * 1000;
    // A floor height of 3 gives "3000" for 吸顶 and "2500" for 吊顶.
    AHeight = FloatToStr(ceiling ? height : height - 500);
    return true;
}

void TCaBasePrjComp::NotifyUpdateInstallPosHeight(const QString& AInstallPos)
{
    QString height;
    if (!InstallHeightForPosition(GetRoot(), AInstallPos, height))
        return;
    // The height is stored first so that the message to the sub-components and the calculation
    // after it both work with the new value.
    SetInstallHeight(height);
    Notify(this, downMsg);
    Calc();
}

void TCaBasePrjComp::UpdateAllSysInputParam(ICaTemplateParamList* AParamList)
{
    if (!AParamList)
        return;
    if (AParamList->GetCompGUID().contains(FTemplateGUID)) {
        UpdateCompName(AParamList->GetParamExpr());
        for (int i = 0; i < AParamList->ParamCount(); ++i) {
            ICaCompSysInputParam* input = AParamList->GetParam(i);
            SetParam(input->GetParamCode(), input->GetParamExpr());
            Notify(this, downMsg);
        }
        // Sub-components are updated, and calculated by their own call, before this component
        // calculates at the end.
        for (const auto& sub : FItems.Items) {
            auto* comp = dynamic_cast<TCaBasePrjComp*>(sub.get());
            if (!comp)
                continue;
            // The first child list that names the sub-component's template is used and the search
            // stops. A sub-component without a matching list keeps its values.
            for (int i = 0; i < AParamList->ChildCount(); ++i)
                if (ICaTemplateParamList* child = AParamList->GetChild(i);
                    child->GetCompGUID().contains(comp->FTemplateGUID)) {
                    comp->UpdateAllSysInputParam(child);
                    break;
                }
        }
    }
    // Runs even when the template GUID did not match; only a null list skips it.
    Calc();
}

void TCaBasePrjComp::AddPassingBoxParam()
{
    const QString passingBox = QStringLiteral("过路盒");
    // Adds nothing when the parameter is already there, so repeated calls do no harm, and nothing
    // when none of the three material parameters marks the component as a conduit. The parameter
    // list must exist.
    if (FParamList->GetItemByCode(passingBox) ||
        !(FParamList->GetItemByCode(ParamCodeConduitMaterial) || FParamList->GetItemByCode(QStringLiteral("配管材质")) ||
          FParamList->GetItemByCode(QStringLiteral("软管材质"))))
        return;
    if (TCaCompParam* param = FParamList->AddParam(passingBox, passingBox, QStringLiteral("0"), false, ParamGroupCalcResult,
                                                   ptNumber, pitCommon, etEditBox))
        param->SetUnits(QStringLiteral("个"));
}

void TCaBasePrjComp::UpdateParamList(const QList<TObject*>& AParams)
{
    for (TObject* obj : AParams) {
        auto* given = dynamic_cast<TCaCompParam*>(obj);
        TCaCompParam* own = given && FParamList ? FParamList->GetItemByCode(given->GetCode()) : nullptr;
        // Equal flags are skipped so that IsChanged marks only parameters whose check really
        // switched.
        if (!own || own->GetIsChecked() == given->GetIsChecked())
            continue;
        own->SetIsChecked(given->GetIsChecked());
        own->SetIsChanged(true);
    }
    for (const auto& sub : FItems.Items)
        if (auto* comp = dynamic_cast<TCaBasePrjComp*>(sub.get()))
            if (TCaBasePrjComp* temp = comp->GetTempComp(); temp && !temp->IsRootComp())
                comp->UpdateParamList(AParams);
}

QString TCaBasePrjComp::GetLoadSavePath()
{
    // Only a non-empty folder is kept. An empty result is looked up again on the next call, while
    // a found one stays even if the owner changes later.
    if (!FLoadSavePath.isEmpty())
        return FLoadSavePath;
    QString path;
    if (auto* project = Supports<ICaProject>(GetRoot())) {
        path = project->GetPrjPath() + CaConsts::CompStoreDir;
    } else {
        // Climbs from owner to owner and stops at the first one that can name a folder, or at an
        // object that is no base item and so has no owner to ask.
        for (TObject* owner = FOwner; owner;) {
            if (auto* storage = Supports<ICaLoadSavePath>(owner)) {
                path = storage->GetLoadSavePath();
                break;
            }
            auto* item = Supports<ICaBaseItem>(owner);
            if (!item)
                break;
            owner = item->GetOwner();
        }
    }
    FLoadSavePath = path;
    return path;
}

bool TCaBasePrjComp::CanParasitic(TObject* AHost) const
{
    const auto* host = dynamic_cast<const TCaBasePrjComp*>(AHost);
    if (!host || host->GetDigitizerType() != tdtLines)
        return false;
    // The list holds pairs of speciality and category, so the index moves by two. The bound i + 1
    // ignores a last entry without a partner.
    for (qsizetype i = 0; i + 1 < FHostCategoryList.size(); i += 2)
        if (FHostCategoryList[i] == host->GetCompSpec() && FHostCategoryList[i + 1] == host->GetCompCategory())
            return true;
    return false;
}

void TCaBasePrjComp::GenerateTemplateGUID()
{
    // Each component gets a GUID of its own. Parameter lists and lookups that still hold the old
    // GUIDs no longer match afterwards.
    FTemplateGUID = NewGUIDString();
    for (const auto& sub : FItems.Items)
        if (auto* comp = dynamic_cast<TCaBasePrjComp*>(sub.get()))
            comp->GenerateTemplateGUID();
}

// Searches the direct sub-components only and returns the first match, or null. The component
// still belongs to FItems.
TCaBasePrjComp* TCaBasePrjComp::GetSubCompByTemplateGUID(const QString& AGUID) const
{
    for (const auto& sub : FItems.Items)
        if (auto* comp = dynamic_cast<TCaBasePrjComp*>(sub.get()); comp && comp->FTemplateGUID == AGUID)
            return comp;
    return nullptr;
}

void TCaBasePrjComp::SetDefaultParamQty()
{
    TCaCompParam* qty = FParamList ? FParamList->GetItemByCode(ParamCodeQuantity) : nullptr;
    if (!qty)
        return;
    struct TRule {
        TDigitizerType Type;
        const QString& Source;
        const char* DefaultUnit;
        const char* Expr;
    };
    static const TRule rules[] = {
        {tdtPoint, ParamCodePointCount, "", "[顶点数]"},
        {tdtLines, ParamCodeLinearTotal, "m", "[总线长]/[单位换算系数]"},
        {tdtSegment, ParamCodeLinearTotal, "", "[总线长]"},
        {tdtArea, ParamCodeArea, "m2", "[面积]/[单位换算系数]"},
        {tdtNote, ParamCodeArea, "", "[便签]"},
    };
    const TDigitizerType type = GetDigitizerType();
    for (const TRule& rule : rules) {
        if (rule.Type != type)
            continue;
        TCaCompParam* source = FParamList->GetItemByCode(rule.Source);
        // Without the source parameter both the unit and the expression of the quantity stay as
        // they are.
        if (!source)
            return;
        QString unit = source->GetUnits();
        // The unit of the source parameter wins and the table's unit only fills a gap: lines
        // measured in "km" keep "km", lines without a unit get "m".
        if (unit.isEmpty())
            unit = QString::fromUtf8(rule.DefaultUnit);
        qty->SetUnits(unit);
        FParamList->SetParamExpr(ParamCodeQuantity, QString::fromUtf8(rule.Expr));
        return;
    }
}

void TCaBasePrjComp::UpgradeFor3_0_0()
{
    const QString water = QStringLiteral("给排水");
    if (!FIsParasitic || GetCompSpec() != water || GetCompCategory() != QStringLiteral("阀门法兰"))
        return;
    // Two pairs in the layout CanParasitic reads: the same speciality with each of the two pipe
    // categories. The former list is replaced, not extended.
    FHostCategoryList = QStringList{water, QStringLiteral("给排水、采暖管道"), water, QStringLiteral("燃气管道")};
}
