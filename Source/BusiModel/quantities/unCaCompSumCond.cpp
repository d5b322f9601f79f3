#include "BusiModel/quantities/unCaCompSumCond.h"
#include "BusiModel/components/unCaBasePrjComp.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaParamConsts.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/quantities/unCaCompSummary.h"
#include <QStringBuilder>
#include <utility>

namespace {

// For each position from the first, every later one from the last down is exchanged with it
// when its name is smaller (ordinal); what the comparison of two lists leaves behind.
template <class TName> void ExchangeSortByName(std::vector<TObject*>& AItems, TName ANameOf)
{
    const int count = int(AItems.size());
    for (int i = 0; i < count; ++i)
        for (int j = count - 1; j > i; --j)
            if (CompareStr(ANameOf(AItems[size_t(i)]), ANameOf(AItems[size_t(j)])) > 0)
                std::swap(AItems[size_t(i)], AItems[size_t(j)]);
}

QString SumCondName(const TObject* AObj)
{
    auto* cond = Supports<const TCaCompSumCond>(AObj);
    return cond ? cond->GetName() : QString();
}

QString InputCondName(const TObject* AObj)
{
    auto* cond = Supports<const TCaInputParamCond>(AObj);
    return cond ? cond->GetCondName() : QString();
}

// The list's own element, its children named ChildElement, and its end tag.
template <class TList> int WriteCondList(TList* AList, QIODevice* Stream, const QString& AOwn, const QString& AChild)
{
    const QString element = AList->ElementNameOr(AOwn);
    AList->WriteText(Stream, QString(QLatin1Char('<') % element % QLatin1Char('>')));
    for (int i = 0; i < AList->Count(); ++i)
        AList->WriteChild(Stream, AList->GetItem(i), AChild);
    AList->WriteText(Stream, QString(QLatin1String("</") % element % QLatin1Char('>')));
    return 0;
}

QString OutLayText(const TCaBaseComponent* AComp)
{
    auto* prj = dynamic_cast<const TCaBasePrjComp*>(AComp);
    return prj && prj->GetIsOutLay() ? QStringLiteral("-1") : QStringLiteral("0");
}

} // namespace

// --- Sum conditions -------------------------------------------------------------------------------

TCaCompSumCond::TCaCompSumCond() : FCalcResultTable(std::make_unique<TCaHashTableString>(64)) { }

TCaCompSumCond::~TCaCompSumCond() = default;

void TCaCompSumCond::SetName(const QString& Value)
{
    TCaPersistentBaseItem::SetName(Value);
    ClearCachedResults();
}

void TCaCompSumCond::ClearCachedResults()
{
    FCalcResultTable->Clear();
    FLastResultName.clear();
    FLastResult.clear();
    FHasLastResult = false;
    FLastResultIsZero = false;
    FQtyExpr.clear();
    FHasQtyExpr = false;
}

TCaCompSummary* TCaCompSumCond::OwnerCompSummary() const
{
    if (!FOwnerCompSummary && FOwner)
        if (auto* list = Supports<ICaBaseItem>(FOwner))
            FOwnerCompSummary = Supports<TCaCompSummary>(list->GetOwner());
    return FOwnerCompSummary;
}

QString TCaCompSumCond::GetCompSpec() const
{
    if (!FCompSpec.isEmpty())
        return FCompSpec;
    TCaCompSummary* summary = OwnerCompSummary();
    return summary ? summary->GetCompSpec() : FCompSpec;
}

QString TCaCompSumCond::GetCalResult()
{
    if (const QString* kept = KeptCalResult())
        return *kept;
    QString value;
    if (FCalcResultTable->ValueOf(FName, value))
        return value;
    TCaCompSummary* summary = OwnerCompSummary();
    if (!summary)
        return QString();
    value = summary->QuickGetSumQtyByCode(FName);
    FCalcResultTable->Add(FName, value);
    // Kept only where the table is written too: a read of a filled table stays a read.
    FLastResultName = FName;
    FLastResult = value;
    FHasLastResult = true;
    FLastResultIsZero = value.size() == 1 && value.at(0) == u'0';
    return value;
}

QString TCaCompSumCond::GetQtyExpr()
{
    // Building the text walks every component, and reports read it once per condition.
    if (FHasQtyExpr)
        return FQtyExpr;
    TCaCompSummary* summary = OwnerCompSummary();
    if (!summary)
        return QString();
    FQtyExpr = summary->GetSumQtyExprByCodeErr(FName);
    FHasQtyExpr = true;
    return FQtyExpr;
}

void TCaCompSumCond::FixedCompSumCond(const QString& ASpec)
{
    if (FCompSpec.isEmpty())
        FCompSpec = ASpec;
}

bool TCaCompSumCond::Equals(const TObject* Item) const
{
    auto* other = Supports<const TCaCompSumCond>(Item);
    return other && other->GetName() == GetName() && other->FUnits == FUnits &&
           other->GetCompSpec() == GetCompSpec();
}

void TCaCompSumCond::Assign(const TObject* Src)
{
    TCaPersistentBaseItem::Assign(Src);
    if (auto* src = Supports<const TCaCompSumCond>(Src)) {
        SetName(src->GetName());
        FUnits = src->FUnits;
    }
}

int TCaCompSumCond::WriteToStream(QIODevice* Stream)
{
    const QString element = ElementNameOr(QStringLiteral("CSC"));
    WriteText(Stream, QString(QLatin1Char('<') % element % XMLAttrText("NM", FName) % XMLAttrText("Units", FUnits) %
                              XMLAttrText("Spec", GetCompSpec()) % QLatin1String("></") % element % QLatin1Char('>')));
    return 0;
}

void TCaCompSumCond::ReadAttributes(const TCaSAXAttributes& Attrs)
{
    QString value;
    if (!Attrs.TryGetValueFromName("NM", value))
        return;
    SetName(value);
    if (!Attrs.TryGetValueFromName("Units", FUnits))
        return;
    FCompSpec = Attrs.ValueFromNameDef("Spec", QString());
}

bool TCaCompSumCondList::GenCondItems(TObject* ASource)
{
    auto* comp = Supports<TCaBaseComponent>(ASource);
    if (!comp)
        return false;
    Clear();
    TCaCompParamList* params = comp->GetParamList();
    for (int i = 0; params && i < params->Count(); ++i) {
        TCaCompParam* param = params->GetParam(i);
        if (!param || param->GetGroup() != ParamGroupCalcResult || !param->GetIsChecked())
            continue;
        auto cond = std::make_unique<TCaCompSumCond>();
        cond->SetOwner(this);
        cond->SetName(param->GetName());
        cond->SetUnits(param->GetUnits());
        cond->SetCompSpec(comp->GetCompSpec());
        IOwningList::Add(std::move(cond));
    }
    return true;
}

TCaCompSumCond* TCaCompSumCondList::FindItemByName(const QString& AName) const
{
    for (int i = 0; i < Count(); ++i)
        if (TCaCompSumCond* cond = GetCond(i); cond && SameText(cond->GetName(), AName))
            return cond;
    return nullptr;
}

QString TCaCompSumCondList::MainSumCode() const
{
    TCaCompSumCond* first = Count() > 0 ? GetCond(0) : nullptr;
    return first ? first->GetName() : QString();
}

void TCaCompSumCondList::AssignSumCodeList(QStringList& AList) const
{
    AList.clear();
    for (int i = 0; i < Count(); ++i)
        AList.append(SumCondName(GetItem(i)));
}

int TCaCompSumCondList::Add(TObject* AObj)
{
    FOnlyConds = FOnlyConds && (!AObj || Supports<TCaCompSumCond>(AObj));
    return TCaBaseItemList::Add(AObj);
}

void TCaCompSumCondList::Insert(int index, TObject* AObj)
{
    FOnlyConds = FOnlyConds && (!AObj || Supports<TCaCompSumCond>(AObj));
    TCaBaseItemList::Insert(index, AObj);
}

void TCaCompSumCondList::SortByName() { ExchangeSortByName(FItems, SumCondName); }

bool TCaCompSumCondList::Equals(const TObject* Item) const
{
    auto* other = const_cast<TCaCompSumCondList*>(Supports<const TCaCompSumCondList>(Item));
    if (!other || other->Count() != Count())
        return false;
    // Comparing leaves both lists in name order; the summaries rely on it.
    const_cast<TCaCompSumCondList*>(this)->SortByName();
    other->SortByName();
    for (int i = 0; i < Count(); ++i) {
        TCaCompSumCond* mine = GetCond(i);
        if (!mine || !mine->Equals(other->GetItem(i)))
            return false;
    }
    return true;
}

void TCaCompSumCondList::Assign(const TObject* Src)
{
    TCaBaseItemList::Assign(Src);
    auto* src = Supports<const TCaCompSumCondList>(Src);
    if (!src)
        return;
    Clear();
    for (int i = 0; i < src->Count(); ++i) {
        auto cond = std::make_unique<TCaCompSumCond>();
        cond->SetOwner(this);
        cond->Assign(src->GetItem(i));
        IOwningList::Add(std::move(cond));
    }
}

void TCaCompSumCondList::FixedCompSumCond(const QString& ASpec)
{
    for (int i = 0; i < Count(); ++i)
        if (TCaCompSumCond* cond = GetCond(i))
            cond->FixedCompSumCond(ASpec);
}

int TCaCompSumCondList::WriteToStream(QIODevice* Stream)
{
    return WriteCondList(this, Stream, QStringLiteral("CSCL"), QStringLiteral("CSC"));
}

void TCaCompSumCondList::ReadChildElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child, int&)
{
    if (Name == QStringLiteral("CSC"))
        AddReadingChild(this, *this, std::make_unique<TCaCompSumCond>(), Attrs, Child);
}

// --- Input-parameter conditions ---------------------------------------------------------------------

bool TCaInputParamCond::Equals(const TObject* Item) const
{
    auto* other = Supports<const TCaInputParamCond>(Item);
    return other && other->FCondName == FCondName && other->FValue == FValue && other->FUnits == FUnits;
}

void TCaInputParamCond::Assign(const TObject* Src)
{
    TCaPersistentBaseItem::Assign(Src);
    if (auto* src = Supports<const TCaInputParamCond>(Src)) {
        FCondName = src->FCondName;
        FValue = src->FValue;
        FUnits = src->FUnits;
    }
}

int TCaInputParamCond::WriteToStream(QIODevice* Stream)
{
    const QString element = ElementNameOr(QStringLiteral("IPC"));
    WriteText(Stream, QString(QLatin1Char('<') % element % XMLAttrText("NM", FCondName) % XMLAttrText("Value", FValue) %
                              XMLAttrText("Units", FUnits) % QLatin1String("></") % element % QLatin1Char('>')));
    return 0;
}

void TCaInputParamCond::ReadAttributes(const TCaSAXAttributes& Attrs)
{
    QString name = Attrs.GetValueFromName("NM");
    QString value = Attrs.GetValueFromName("Value");
    FUnits = Attrs.GetValueFromName("Units");
    FCondName = std::move(name);
    FValue = std::move(value);
}

bool TCaInputParamCondList::GenCondItems(TObject* ASource)
{
    auto* comp = Supports<TCaBaseComponent>(ASource);
    if (!comp)
        return false;
    Clear();
    TCaCompParamList* params = comp->GetParamList();
    if (!params)
        return true;
    auto add = [this](const QString& AName, const QString& AValue, const QString& AUnits) {
        auto cond = std::make_unique<TCaInputParamCond>();
        cond->SetOwner(this);
        cond->SetCondName(AName);
        cond->SetValue(AValue);
        cond->SetUnits(AUnits);
        IOwningList::Add(std::move(cond));
    };
    auto templateOf = [](TCaBaseComponent* AComp) -> TCaBasePrjComp* {
        auto* prj = dynamic_cast<TCaBasePrjComp*>(AComp);
        return prj ? prj->GetTempComp() : nullptr;
    };

    TCaBaseComponent* parent = nullptr;
    if (params->IndexOfCode(ParamCodeLayMode) < 0) {
        parent = Supports<TCaBaseComponent>(comp->GetOwner());
        if (parent && parent->GetParamList()->IndexOfCode(ParamCodeLayMode) < 0)
            if (TCaBasePrjComp* temp = templateOf(parent); temp && temp->IsRootComp())
                parent = nullptr;
    }
    QString material = params->GetParamExprByCode(ParamCodeConduitMaterial);
    if (material.isEmpty())
        material = params->GetParamExprByCode(ParamCodePipeMaterial);
    if (parent && !material.isEmpty())
        if (TCaBasePrjComp* temp = templateOf(parent); temp && temp->Count() > 0)
            if (TCaCompParam* lay = parent->GetParamList()->GetItemByCode(ParamCodeLayMode))
                add(lay->GetName(), OutLayText(comp), lay->GetUnits());

    for (int i = 0; i < params->Count(); ++i) {
        TCaCompParam* param = params->GetParam(i);
        if (!param || !param->GetIsSumCharacter())
            continue;
        const QString name = param->GetName();
        auto* owner = dynamic_cast<TCaComponent*>(param->GetOwnerComponent());
        if (name == ParamCodeLayMode) {
            if (!material.isEmpty())
                add(name, owner ? OutLayText(comp) : QString(), param->GetUnits());
        } else if (name == ParamCodeCompName) {
            add(name, owner ? owner->GetSpecialName() : QString(), param->GetUnits());
        } else {
            add(name, param->GetParamResult(), param->GetUnits());
        }
    }
    return true;
}

TCaInputParamCond* TCaInputParamCondList::FindItemByName(const QString& AName) const
{
    for (int i = 0; i < Count(); ++i)
        if (TCaInputParamCond* cond = GetCond(i); cond && cond->GetCondName() == AName)
            return cond;
    return nullptr;
}

void TCaInputParamCondList::SortByName() { ExchangeSortByName(FItems, InputCondName); }

bool TCaInputParamCondList::Equals(const TObject* Item) const
{
    auto* other = const_cast<TCaInputParamCondList*>(Supports<const TCaInputParamCondList>(Item));
    if (!other || other->Count() != Count())
        return false;
    // Comparing leaves both lists in name order; the summaries rely on it.
    const_cast<TCaInputParamCondList*>(this)->SortByName();
    other->SortByName();
    for (int i = 0; i < Count(); ++i) {
        TCaInputParamCond* mine = GetCond(i);
        TCaInputParamCond* theirs = mine ? other->FindItemByName(mine->GetCondName()) : nullptr;
        if (!theirs || !mine->Equals(theirs))
            return false;
    }
    return true;
}

void TCaInputParamCondList::Assign(const TObject* Src)
{
    TCaBaseItemList::Assign(Src);
    auto* src = Supports<const TCaInputParamCondList>(Src);
    if (!src)
        return;
    Clear();
    for (int i = 0; i < src->Count(); ++i) {
        auto cond = std::make_unique<TCaInputParamCond>();
        cond->SetOwner(this);
        cond->Assign(src->GetItem(i));
        IOwningList::Add(std::move(cond));
    }
}

int TCaInputParamCondList::WriteToStream(QIODevice* Stream)
{
    return WriteCondList(this, Stream, QStringLiteral("IPCL"), QStringLiteral("IPC"));
}

void TCaInputParamCondList::ReadChildElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child,
                                             int&)
{
    if (Name == QStringLiteral("IPC"))
        AddReadingChild(this, *this, std::make_unique<TCaInputParamCond>(), Attrs, Child);
}
