/*
 * Implements a component as a tree node that owns its parameter list and sub-components.
 * TCaComponentItems holds the children and runs the insert and delete hooks around each change,
 * while the component resolves name and ID paths, calculates and passes messages. Owner pointers
 * lead upwards: path names, parent lookups and the loop code follow them to the root. Calc works
 * through the parameters and then the children, and Notify undoes the calculated state in both
 * directions.
 */
#include "BusiModel/components/unCaBaseComponent.h"
#include "BusiModel/components/unCaBaseComponentList.h"
#include "BusiModel/components/unCaLoopIntf.h"
#include "BusiModel/components/unCaParamConsts.h"
#include "BusiModel/expressions/unCaCalcGlobals.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include <QScopeGuard>
#include <algorithm>

namespace {
// Stands for the owning component in names and expressions; StepOfName and ParamCodeChangedNotify
// must use the same word.
const QString ParentCompName = QStringLiteral("父构件");
const QChar PathDelim = QLatin1Char('\\');

TCaBaseComponent* AsComp(TObject* AObj) { return dynamic_cast<TCaBaseComponent*>(AObj); }
} // namespace

TCaBaseComponent::TCaBaseComponent()
    : FParamList(std::make_unique<TCaCompParamList>()),
      FComponentImage(std::make_unique<TCaComponentImage>(this))
{
    FParamList->SetOwner(this);
}

TCaBaseComponent::~TCaBaseComponent()
{
    // Children leave while the owner chain is whole.
    FItems.Items.clear();
    // Released explicitly after the children, so it still exists while they are destroyed.
    FParamList.reset();
}

const QStringList& TCaBaseComponent::ChsCompDirectList()
{
    // The order has to match TCaCompDirection, because positions in this list are cast to and from
    // it.
    static const QStringList list{QStringLiteral("水平"), QStringLiteral("垂直"), QStringLiteral("倾斜")};
    return list;
}

void TCaBaseComponent::RaiseNotImplemented() { throw ECaException(QStringLiteral("方法未实现！")); }

void TCaBaseComponent::SetOwner(TObject* AOwner)
{
    TCaPersistentBaseItem::SetOwner(AOwner);
    // The list's owner is the same component as before, but it is set again so that the list's
    // SetOwner runs with the component's new owner in place.
    FParamList->SetOwner(this);
}

void TCaBaseComponent::Assign(const TObject* Src)
{
    const auto* src = dynamic_cast<const TCaBaseComponent*>(Src);
    if (!src)
        return;
    // Parameters and sub-components are not copied at this level.
    TCaPersistentBaseItem::Assign(Src);
    FIsParasitic = src->FIsParasitic;
    FHostCategoryList = src->FHostCategoryList;
}

bool TCaBaseComponent::Equals(const TObject* Item) const
{
    const auto* other = dynamic_cast<const TCaBaseComponent*>(Item);
    // Counts are compared before the loop, which makes the index valid for both lists. Children
    // are compared by position, so the same children in another order are not equal.
    if (!other || !TCaPersistentBaseItem::Equals(Item) || !FParamList->Equals(other->FParamList.get()) ||
        Count() != other->Count())
        return false;
    for (int i = 0; i < Count(); ++i)
        if (!FItems.Items[size_t(i)]->Equals(other->FItems.Items[size_t(i)].get()))
            return false;
    return true;
}

// --- Sub-components ------------------------------------------------------------------------

int TCaComponentItems::Append(TObject* Sender, TCaBaseComponent* AComp)
{
    const int index = Count();
    // BeforeInsert runs before ownership passes, AfterInsert once the child is at its place.
    AComp->BeforeInsert(Sender, index);
    Items.emplace_back(AComp);
    AComp->AfterInsert(Sender, index);
    return index;
}

void TCaComponentItems::InsertAt(TObject* Sender, int index, TCaBaseComponent* AComp)
{
    // An index outside the list means the end: with three items, -1 and 7 both become 3.
    if (index < 0 || index > Count())
        index = Count();
    AComp->BeforeInsert(Sender, index);
    Items.emplace(Items.begin() + index, AComp);
    AComp->AfterInsert(Sender, index);
}

std::unique_ptr<TCaBaseComponent> TCaComponentItems::TakeAt(int index)
{
    // The index must be valid. The pointer is moved out first, so erase destroys only an empty
    // slot and the component lives on with the caller.
    std::unique_ptr<TCaBaseComponent> item = std::move(Items[size_t(index)]);
    Items.erase(Items.begin() + index);
    return item;
}

std::unique_ptr<TCaBaseComponent> TCaComponentItems::TakeWithHook(TObject* Sender, TObject* AObj, int* AIndex)
{
    // The hook runs while the item is still in the list, and the index is looked up afterwards, so
    // it stays right even if the hook shifts positions. An object that is no child yields -1 and
    // null.
    if (auto* item = dynamic_cast<TCaBaseItem*>(AObj))
        item->BeforeDele(Sender);
    const int index = IndexOf(AObj);
    if (AIndex)
        *AIndex = index;
    return index >= 0 ? TakeAt(index) : nullptr;
}

void TCaComponentItems::CheckIndex(int index) const
{
    // Raises for -1 and for Count(), where At returns null instead; used where a wrong index must
    // not pass unnoticed.
    if (index < 0 || index >= Count())
        RaiseListIndexError(index);
}

void TCaComponentItems::MoveItem(int CurIndex, int NewIndex)
{
    CheckIndex(CurIndex);
    CheckIndex(NewIndex);
    if (CurIndex != NewIndex)
        Items.insert(Items.begin() + NewIndex, TakeAt(CurIndex));
}

int TCaComponentItems::IndexOf(const TObject* AObj) const
{
    const auto it = std::find_if(Items.begin(), Items.end(), [&](const auto& p) { return p.get() == AObj; });
    return it == Items.end() ? -1 : int(it - Items.begin());
}

TCaBaseComponent* TCaComponentItems::At(int index) const
{
    // Null for a bad index lets callers pass on the -1 of a failed search, as
    // GetComponentByNamePath does.
    return (index < 0 || index >= Count()) ? nullptr : Items[size_t(index)].get();
}

int TCaBaseComponent::Add(TObject* AObj)
{
    TCaBaseComponent* comp = AsComp(AObj);
    // On -1 nothing was added and AObj still belongs to the caller.
    return comp ? FItems.Append(this, comp) : -1;
}

void TCaBaseComponent::Insert(int index, TObject* AObj)
{
    if (TCaBaseComponent* comp = AsComp(AObj))
        FItems.InsertAt(this, index, comp);
}

void TCaBaseComponent::Delete(int index)
{
    // Checked first, because At would turn a bad index into null and the call would end without an
    // error.
    FItems.CheckIndex(index);
    FItems.TakeWithHook(this, FItems.At(index)).reset();
}

namespace {
[[noreturn]] void RaiseNotSubItem() { throw ECaException(QStringLiteral("TCaComponent的子项必须是TCaBaseItem或其派生类!")); }
} // namespace

int TCaBaseComponent::Remove(TObject* AObj)
{
    // Null fails this test too and raises. An item that is no child returns -1 and is not freed.
    if (!dynamic_cast<TCaBaseItem*>(AObj))
        RaiseNotSubItem();
    int index = -1;
    FItems.TakeWithHook(this, AObj, &index).reset();
    return index;
}

TObject* TCaBaseComponent::Extract(TObject* AObj)
{
    if (!dynamic_cast<TCaBaseItem*>(AObj))
        RaiseNotSubItem();
    // The caller becomes the owner of the result; null means AObj was not a child.
    return FItems.TakeWithHook(this, AObj).release();
}

void TCaBaseComponent::Move(int CurIndex, int NewIndex) { FItems.MoveItem(CurIndex, NewIndex); }

void TCaBaseComponent::Clear()
{
    // From the end, so a deletion doesn't shift the indexes still to come.
    for (int i = Count() - 1; i >= 0; --i)
        Delete(i);
}

TObject* TCaBaseComponent::GetItem(int index) const { return FItems.At(index); }

// --- Names and lookups -----------------------------------------------------------------------

TCaBaseComponent* TCaBaseComponent::OwnerComp() const { return AsComp(FOwner); }

QString TCaBaseComponent::GetComponentNamePath() const
{
    // Recursion runs up to the root, whose list name starts the path: component C under root B in
    // list A gives "A\B\C".
    if (TCaBaseComponent* owner = OwnerComp()) {
        const QString path = owner->GetComponentNamePath();
        return path.isEmpty() ? GetName() : path + PathDelim + GetName();
    }
    if (auto* list = dynamic_cast<TCaBaseComponentList*>(FOwner))
        return list->GetName() + PathDelim + GetName();
    return GetName();
}

TCaBaseComponent* TCaBaseComponent::GetRootComp()
{
    TCaBaseComponent* comp = this;
    // A component without an owning component returns itself, even if it has no owner at all.
    while (TCaBaseComponent* owner = comp->OwnerComp())
        comp = owner;
    return comp;
}

// Needs an owner that is not a component, typically a list. A detached component is therefore not
// a root here, though GetRootComp returns it.
bool TCaBaseComponent::IsRootComp() const { return FOwner && !OwnerComp(); }

TCaBaseComponent* TCaBaseComponent::GetComponentByNamePath(const QString& ANamePath) const
{
    // The path is relative to this component and starts with a child's name. Only the first part
    // is split off; the rest is left to the child.
    const qsizetype delim = ANamePath.indexOf(PathDelim);
    if (delim < 0) {
        const int index = IndexOfName(ANamePath);
        return FItems.At(index);
    }
    const QString first = ANamePath.left(delim);
    const QString rest = ANamePath.mid(delim + 1);
    // Names may repeat among siblings, so a child without a match for the rest doesn't end the
    // search: with two children "A", "A\B" is found under the second if the first has no "B".
    for (const auto& sub : FItems.Items)
        if (SameText(sub->GetName(), first))
            if (TCaBaseComponent* found = sub->GetComponentByNamePath(rest))
                return found;
    return nullptr;
}

IScript* TCaBaseComponent::GetComponentByIDPath(const QString& AIDPath) const
{
    const qsizetype delim = AIDPath.indexOf(PathDelim);
    const QString first = delim < 0 ? AIDPath : AIDPath.left(delim);
    for (const auto& sub : FItems.Items) {
        // IDs are compared exactly, whereas names are compared without regard to case.
        if (sub->GetID() != first)
            continue;
        if (delim < 0)
            return sub.get();
        if (IScript* found = sub->GetComponentByIDPath(AIDPath.mid(delim + 1)))
            return found;
    }
    return nullptr;
}

int TCaBaseComponent::IndexOfCode(const QString& ACode) const
{
    for (int i = 0; i < Count(); ++i)
        if (SameText(FItems.Items[size_t(i)]->GetCode(), ACode))
            return i;
    return -1;
}

int TCaBaseComponent::IndexOfName(const QString& AName) const
{
    for (int i = 0; i < Count(); ++i)
        if (SameText(FItems.Items[size_t(i)]->GetName(), AName))
            return i;
    return -1;
}

void TCaBaseComponent::SortSubItem()
{
    // Stable, so children whose names differ only in case, or not at all, keep their order.
    std::stable_sort(FItems.Items.begin(), FItems.Items.end(),
                     [](const auto& a, const auto& b) { return CompareText(a->GetName(), b->GetName()) < 0; });
}

// --- Environment -----------------------------------------------------------------------------

TCaBaseComponent::TNameStep TCaBaseComponent::StepOfName(const QString& Name)
{
    // The step holds either a result in Found or, in AskOwner and Rest, a query for the owner.
    // This lets GetObjectByName and GetTextScriptIntfByName share the rules and differ only in the
    // call they repeat on the owner.
    TNameStep step;
    const QString own = GetName();
    if (!own.isEmpty() && Name.startsWith(own)) {
        step.Found = this;
        return step;
    }
    const QString parentPrefix = ParentCompName + PathDelim;
    if (SameText(Name, ParentCompName)) {
        step.Found = OwnerComp();
    } else if (Name.startsWith(parentPrefix)) {
        TCaBaseComponent* owner = OwnerComp();
        if (!owner)
            return step;
        // "父构件\父构件" is answered here with the owner's owner. For "父构件\X" the owner is asked for
        // "X", so longer chains climb one level per call.
        const QString rest = Name.mid(parentPrefix.size());
        if (rest == ParentCompName)
            step.Found = owner->OwnerComp();
        else {
            step.AskOwner = owner;
            step.Rest = rest;
        }
    } else if (Name.startsWith(PathDelim)) {
        // A leading delimiter is dropped: "\A\B" is searched like "A\B", from this component's
        // children.
        step.Found = GetComponentByNamePath(Name.mid(1));
    } else {
        step.Found = GetComponentByNamePath(Name);
    }
    return step;
}

IScript* TCaBaseComponent::GetObjectByName(const QString& Name)
{
    const TNameStep step = StepOfName(Name);
    return step.AskOwner ? step.AskOwner->GetObjectByName(step.Rest) : step.Found;
}

ICaTextScript* TCaBaseComponent::GetTextScriptIntfByName(const QString& Name)
{
    const TNameStep step = StepOfName(Name);
    return step.AskOwner ? step.AskOwner->GetTextScriptIntfByName(step.Rest) : step.Found;
}

bool TCaBaseComponent::GetValueByName(const QString& Name, double& Value)
{
    TCaCompParam* param = FParamList->GetItemByCode(Name);
    if (!param)
        return false;
    // A parameter in the middle of its own calculation is being asked for through a circular
    // reference; false ends the recursion. Value is set to 0 here but left untouched when the
    // parameter is missing.
    if (param->GetInCalc()) {
        Value = 0;
        return false;
    }
    Value = param->GetParamValue();
    return true;
}

bool TCaBaseComponent::GetTextByName(const QString& Name, QString& Text)
{
    TCaCompParam* param = FParamList->GetItemByCode(Name);
    if (!param)
        return false;
    // The same guard as in GetValueByName, with an empty text in place of 0.
    if (param->GetInCalc()) {
        Text.clear();
        return false;
    }
    Text = param->GetParamExpr();
    return true;
}

// --- Calculation and messages -------------------------------------------------------------------

int TCaBaseComponent::Calc()
{
    // A call that comes back here during the calculation returns 0 at once instead of recursing
    // without end.
    if (FCalced || FInCalc)
        return 0;
    FInCalc = true;
    // Clears FInCalc on the early returns and on exceptions too; left set, it would block every
    // later calculation.
    const auto running = qScopeGuard([this] { FInCalc = false; });
    // Parameters come before the children, which can refer to them through "父构件". The first result
    // other than 0 ends the run with FCalced still false, so a later call tries again and skips
    // the children already calculated.
    if (const int result = FParamList->Calc(); result != 0)
        return result;
    for (const auto& sub : FItems.Items)
        if (!sub->Calced())
            if (const int result = sub->Calc(); result != 0)
                return result;
    FCalced = true;
    return 0;
}

void TCaBaseComponent::Notify(TObject* Src, TMsgType Msg)
{
    FCalced = false;
    if (Msg == upMsg) {
        auto* owner = Supports<IMessage>(FOwner);
        auto* summary = Supports<ICaSummary>(FOwner);
        // Only a calculated owner is told: one that isn't has nothing to undo, which also stops
        // repeated messages from climbing the tree again.
        if (owner && summary && summary->Calced())
            owner->Notify(this, upMsg);
        // The parameter list is skipped when it sent the message itself. The children are all
        // told, the sender included, as their expressions may use this component.
        if (Src != FParamList.get())
            FParamList->Notify(this, downMsg);
        for (const auto& sub : FItems.Items)
            sub->Notify(this, downMsg);
    } else {
        for (const auto& sub : FItems.Items)
            sub->Notify(this, downMsg);
        FParamList->Notify(this, downMsg);
    }
}

void TCaBaseComponent::ParamCodeChangedNotify(TObject* Sender, const QString& OldCode, const QString& NewCode,
                                              TMsgType Msg)
{
    // An up message reports a renamed parameter of this component and goes to the direct children
    // as a down message. It stops there, since a child receiving it updates only its own
    // parameters.
    if (Msg == upMsg) {
        for (const auto& sub : FItems.Items)
            sub->ParamCodeChangedNotify(Sender, OldCode, NewCode, downMsg);
        return;
    }
    // Children refer to the parameter as "父构件", separator and code, so both codes get that prefix
    // before the child's expressions are searched.
    const QString prefix = ParentCompName + GlobalCalcObj()->GetObjectPropSeparator();
    FParamList->ParamCodeChangedNotify(Sender, prefix + OldCode, prefix + NewCode, downMsg);
}

// --- Data --------------------------------------------------------------------------------------

TDigitizerType TCaBaseComponent::GetDigitizerType() const
{
    // The type is kept as a parameter text, and its position in the text list is the enum value. A
    // missing or unknown text gives -1 and so tdtNone.
    const int index = TCaCompParam::ChsDigitizerTypeList().indexOf(FParamList->GetParamExprByCode(ParamCodeDigitizerType));
    return index < 0 ? tdtNone : TDigitizerType(index);
}

void TCaBaseComponent::SetDigitizerType(TDigitizerType Value)
{
    const QStringList& texts = TCaCompParam::ChsDigitizerTypeList();
    // An unchanged value writes nothing, and a value without a text in the list is ignored.
    if (Value == GetDigitizerType() || int(Value) >= texts.size())
        return;
    FParamList->SetParamExpr(ParamCodeDigitizerType, texts[int(Value)]);
}

QString TCaBaseComponent::GetChsCompDirect() const
{
    // value() gives an empty text for a direction outside the list.
    return ChsCompDirectList().value(int(GetCompDirect()));
}

void TCaBaseComponent::SetChsCompDirect(const QString& Value)
{
    // The direction is set on the root only; on other components the call has no effect, and
    // neither has an unknown text.
    if (!IsRootComp())
        return;
    const QStringList& texts = ChsCompDirectList();
    for (int i = 0; i < texts.size(); ++i)
        if (SameText(Value, texts[i])) {
            SetCompDirect(TCaCompDirection(i));
            return;
        }
}

QString TCaBaseComponent::GetChsIsParasitic() const
{
    // Below the root the text is empty rather than "否".
    if (!IsRootComp())
        return QString();
    return FIsParasitic ? QStringLiteral("是") : QStringLiteral("否");
}

void TCaBaseComponent::SetChsIsParasitic(const QString& Value)
{
    if (!IsRootComp())
        return;
    // Any other text leaves the flag as it is.
    if (Value == QStringLiteral("否"))
        FIsParasitic = false;
    else if (Value == QStringLiteral("是"))
        FIsParasitic = true;
}

void TCaBaseComponent::ReadHostCategoryList(const TCaSAXAttributes& Attrs)
{
    FHostCategoryList.clear();
    QString text;
    if (!Attrs.TryGetValueFromName("HSC", text))
        return;
    const QStringList entries = FromCommaText(text);
    // Entries come in threes, of which speciality and category are kept; an incomplete group at
    // the end is ignored. Neighbouring repeats are merged: "A,B,x,A,B,y,C,D,z" gives A, B, C, D. A
    // pair that returns after a different one is kept again.
    for (qsizetype i = 0; i + 2 < entries.size(); i += 3) {
        const QString& spec = entries[i];
        const QString& category = entries[i + 1];
        const qsizetype n = FHostCategoryList.size();
        if (n >= 2 && FHostCategoryList[n - 2] == spec && FHostCategoryList[n - 1] == category)
            continue;
        FHostCategoryList << spec << category;
    }
}

// --- System number ---------------------------------------------------------------------------

TObject* TCaBaseComponent::GetLoopObj()
{
    // Resolved on first use and then remembered. A failed search leaves FLoopObj null, so the next
    // call searches again, for instance once the loop has been read.
    if (!FLoopObj && !FLoopIDPath.isEmpty())
        if (auto* root = Supports<ICaIDItem>(GetRoot())) {
            TObject* found = root->FindItemByIDPath(FLoopIDPath);
            if (Supports<ICaLoop>(found))
                FLoopObj = found;
        }
    return FLoopObj;
}

QString TCaBaseComponent::GetLoop()
{
    // Only the root refers to a loop; the others ask upwards until the root answers. A detached
    // component gets an empty text.
    if (IsRootComp()) {
        auto* loop = Supports<ICaLoop>(GetLoopObj());
        return loop ? loop->FullLoopCode() : QString();
    }
    TCaBaseComponent* owner = OwnerComp();
    return owner ? owner->GetLoop() : QString();
}

void TCaBaseComponent::SetLoopIDPath(const QString& Value)
{
    FLoopIDPath = Value;
    // The remembered object belongs to the old path; clearing it makes GetLoopObj search for the
    // new one.
    FLoopObj = nullptr;
}

// These four raise at this level, so a class whose objects receive such calls needs its own
// version.
void TCaBaseComponent::LoopChanged(const QString&, const QString&) { RaiseNotImplemented(); }
QString TCaBaseComponent::GetGUID() const { RaiseNotImplemented(); }
QString TCaBaseComponent::GetParentID() const { RaiseNotImplemented(); }
void TCaBaseComponent::SetParentID(const QString&) { RaiseNotImplemented(); }
