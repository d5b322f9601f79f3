/*
 * Keeps the system numbers as a tree: a loop list holds the top loops, and each loop holds
 * sub-loops and the components assigned to it. Add refuses a loop whose name a sibling already
 * uses, ignoring case. Changes to a loop's tree go through LoopTreeChanged, which marks the
 * project and notifies the root unless it is loading. Files hold members and materials as ID
 * paths, so after reading, CreateCompRelation or FixLoopCompIDPath must turn member paths into
 * pointers; writing rebuilds the paths from those pointers, and a write before that step would
 * store no members.
 */
#include "BusiModel/systems/unCaLoop.h"
#include "BusiModel/components/unCaBaseComponent.h"
#include "BusiModel/foundation/unCaProjectIntf.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/geometry/unCaShapeComponentIntf.h"
#include <QStringBuilder>
#include <algorithm>

namespace {
// Stored Booleans: "T" or "TRUE" in any case.
bool ReadFlag(const TCaSAXAttributes& Attrs, const char* AName, bool ADefault)
{
    QString text;
    if (!Attrs.TryGetValueFromName(AName, text))
        return ADefault;
    return XMLStrToBool(text);
}

bool IsComponent(TObject* AObj) { return dynamic_cast<TCaBaseComponent*>(AObj) != nullptr; }

// What a loop and a loop list do alike with the loops they hold directly.
template <class THolder> int IndexOfLoopCode(const THolder& AHolder, const QString& ACode)
{
    // All loops are tried by name before any is tried by its displayed code, which may carry
    // notes, as in "N1(厨房)". An equal name therefore wins over an earlier loop whose displayed
    // code reads the same.
    for (int i = 0; i < AHolder.Count(); ++i)
        if (SameText(AHolder.GetLoop(i)->GetName(), ACode))
            return i;
    for (int i = 0; i < AHolder.Count(); ++i)
        if (SameText(AHolder.GetLoop(i)->GetCode(), ACode))
            return i;
    return -1;
}

// A loop whose name the holder already has is refused.
template <class THolder> bool AcceptsLoop(const THolder& AHolder, TObject* AObj)
{
    auto* loop = dynamic_cast<TCaLoop*>(AObj);
    // An object already in the holder is refused too, because the search finds the object itself.
    return loop && IndexOfLoopCode(AHolder, loop->GetName()) < 0;
}

template <class THolder> int AddNewLoop(THolder& AHolder, const QString& ACode)
{
    if (IndexOfLoopCode(AHolder, ACode) >= 0)
        return -1;
    // An empty loop list read from "<LoopList/>" has no ID yet; its first loop's path needs one.
    if (AHolder.GetIDValue() == 0)
        AHolder.GenerateID();
    auto loop = std::make_unique<TCaLoop>();
    // The code must be set before Add, whose duplicate test reads the loop's name.
    loop->SetCode(ACode);
    loop->SetOwner(&AHolder);
    return AHolder.Add(std::move(loop));
}
} // namespace

// --- Loop ----------------------------------------------------------------------------------

TCaLoop::~TCaLoop() { TCaBaseItemList::Clear(); }

void TCaLoop::ReadLoopElement(TCaBaseItemList& AHolder, std::vector<std::unique_ptr<TCaLoop>>& ADropped,
                              const TCaSAXAttributes& Attrs, TObject*& Child)
{
    // A loop's ID path runs through its holder, so the holder needs an ID before the loop is
    // attached.
    if (AHolder.GetIDValue() == 0)
        AHolder.ReGenerateID();
    auto loop = std::make_unique<TCaLoop>();
    // Owner and attributes come before Add: the path needs the owner, and the duplicate test needs
    // the name that the attributes bring.
    loop->SetOwner(&AHolder);
    TObject* none = nullptr;
    (void)loop->StartElement(SelfAttrMarker, Attrs, none);
    Child = loop.get();
    // A loop whose name a sibling has still reads its content, so that its sub-loops do not
    // land in the holder; the holder frees it at its own end tag.
    if (AHolder.Add(loop.get()) >= 0)
        (void)loop.release();
    else
        ADropped.push_back(std::move(loop));
}

void TCaLoop::SetOwner(TObject* AOwner)
{
    // A loop that moves takes a new ID: the old paths of its tree must not keep pointing at it.
    const std::function<void(TCaLoop*)> unindex = [&unindex](TCaLoop* ALoop) {
        // An ID of zero means none has been given yet, so there is no path to take out of the
        // index.
        if (ALoop->FID != 0)
            ALoop->RemoveFromIDPathHash();
        for (int i = 0; i < ALoop->Count(); ++i)
            unindex(ALoop->GetLoop(i));
    };
    // Must run while the old owner is still set, since the paths to be removed depend on the chain
    // of owners.
    unindex(this);
    TCaBaseItemList::SetOwner(AOwner);
    // The sub-loops keep the same owner, but passing it again repeats the move for each level
    // below.
    for (int i = 0; i < Count(); ++i)
        GetLoop(i)->SetOwner(this);
}

void TCaLoop::DoLoopChange()
{
    TObject* root = GetRoot();
    auto* prj = Supports<ICaProject>(root);
    // Reading a file sets codes and adds loops one by one; this test keeps each of them from
    // raising the event. Loops whose root is not a project, as in a free-standing template, are
    // silent as well.
    if (!prj || prj->GetPrjStatus() == psLoading)
        return;
    if (auto* event = Supports<ICaLoopChangeEvent>(root))
        event->DoLoopChangeEvent();
}

void TCaLoop::LoopTreeChanged()
{
    MarkProjectModified();
    DoLoopChange();
}

// Name "N1" with notes "厨房" gives "N1(厨房)"; blank notes give "N1" without parentheses.
void TCaLoop::UpdateCombinName()
{
    const QString notes = FNotes.trimmed();
    FCombinName = notes.isEmpty() ? FName.trimmed() : FName.trimmed() % QLatin1Char('(') % notes % QLatin1Char(')');
}

// Sets name and code alike and renews the combined text before the change is announced, so a
// listener reads the new value. Siblings are not compared here; CheckHasSameName does that.
void TCaLoop::SetCode(const QString& Value)
{
    FCode = Value;
    FName = Value;
    UpdateCombinName();
    LoopTreeChanged();
}

// Inside a list the list's notes switch decides between "N1(厨房)" and "N1"; a loop outside any list
// returns the code as it was set.
QString TCaLoop::GetCode() const
{
    if (const TCaLoopList* list = GetLoopList())
        return list->GetIsAddNotes() ? FCombinName : FName;
    return FCode;
}

void TCaLoop::SetNotes(const QString& Value)
{
    FNotes = Value;
    UpdateCombinName();
}

// Climbs through the owning loops to the first owner that is not a loop; the result is null when
// that owner is not a loop list, as with a loop that has no owner.
TCaLoopList* TCaLoop::GetLoopList() const
{
    TObject* owner = FOwner;
    while (auto* loop = dynamic_cast<TCaLoop*>(owner))
        owner = loop->FOwner;
    return dynamic_cast<TCaLoopList*>(owner);
}

// "WL1" below "N1" gives "N1/WL1", the form that GetLoopByFullLoopCode splits again. The pieces
// are displayed codes, so they contain notes when the list adds them.
QString TCaLoop::FullLoopCode() const
{
    QString code = GetCode();
    for (auto* owner = dynamic_cast<const TCaLoop*>(FOwner); owner; owner = dynamic_cast<const TCaLoop*>(owner->FOwner))
        code = owner->GetCode() % QLatin1Char('/') % code;
    return code;
}

QString TCaLoop::FullLoopName() const
{
    QString name = GetName();
    for (auto* owner = dynamic_cast<const TCaLoop*>(FOwner); owner; owner = dynamic_cast<const TCaLoop*>(owner->FOwner))
        name = owner->GetName() % QLatin1Char('/') % name;
    return name;
}

QString TCaLoop::GetCaptionBySpec(const QString& ASpec)
{
    return ASpec == QStringLiteral("电气") ? QStringLiteral("电气回路") : QStringLiteral("系统编号");
}

QString TCaLoop::GetSpec() const
{
    const TCaLoopList* list = GetLoopList();
    return list ? list->GetSpec() : QString();
}

// 0 for a loop directly in the list, 1 for its sub-loops, and so on.
int TCaLoop::GetLayer() const
{
    int layer = 0;
    for (auto* owner = dynamic_cast<const TCaLoop*>(FOwner); owner; owner = dynamic_cast<const TCaLoop*>(owner->FOwner))
        ++layer;
    return layer;
}

int TCaLoop::GetIndex() const
{
    auto* list = Supports<const IList>(FOwner);
    return list ? list->IndexOf(this) : -1;
}

// The third top loop, index 2, gives "002"; its first sub-loop gives "002/002/000".
QString TCaLoop::GetIndexPath() const
{
    // Padding to three digits makes text order equal number order for indexes up to 999.
    const auto pad = [](int AIndex) { return QString::number(AIndex).rightJustified(3, QLatin1Char('0')); };
    QString path = pad(GetIndex());
    const TCaLoop* top = this;
    for (auto* owner = dynamic_cast<const TCaLoop*>(FOwner); owner; owner = dynamic_cast<const TCaLoop*>(owner->FOwner)) {
        path = pad(owner->GetIndex()) % QLatin1Char('/') % path;
        top = owner;
    }
    // The doubled top-level index keeps nested loops in the order of the summaries' keys.
    if (top != this && dynamic_cast<const TCaLoopList*>(top->FOwner))
        path = pad(top->GetIndex()) % QLatin1Char('/') % path;
    return path;
}

// Looks at the siblings first and then down the tree, and stops at the first hit. The name handed
// back is the full code of the loop being checked, not of the sibling it clashes with; without a
// hit the argument is left untouched.
bool TCaLoop::CheckHasSameName(QString& ASameLoopName) const
{
    auto* siblings = Supports<const IList>(FOwner);
    if (!siblings)
        return false;
    const QString code = GetCode();
    for (int i = 0; i < siblings->Count(); ++i) {
        auto* other = dynamic_cast<const TCaLoop*>(siblings->GetItem(i));
        if (!other || other == this)
            continue;
        if (other->FName == FName || other->FName == code || other->GetCode() == FName) {
            ASameLoopName = FullLoopCode();
            return true;
        }
    }
    for (int i = 0; i < Count(); ++i)
        if (GetLoop(i)->CheckHasSameName(ASameLoopName))
            return true;
    return false;
}

void TCaLoop::SetValueByFieldName(const QString& sValue, const QString& sFieldName)
{
    // Laying types may arrive with a description, so "CC(沿顶)" is stored as "CC"; a value without a
    // parenthesis is kept whole. Notes and codes do not pass through here, because parentheses may
    // belong to them.
    const auto beforeParen = [&sValue] {
        const qsizetype at = sValue.indexOf(QLatin1Char('('));
        return at < 0 ? sValue : sValue.left(at);
    };
    if (SameText(sFieldName, QStringLiteral("HorLayType")))
        SetHorLayType(beforeParen());
    else if (SameText(sFieldName, QStringLiteral("VerLayType")))
        SetVerLayType(beforeParen());
    else if (SameText(sFieldName, QStringLiteral("Notes")))
        SetNotes(sValue);
    else if (SameText(sFieldName, QStringLiteral("Code")))
        SetCode(sValue);
}

int TCaLoop::IndexOfCode(const QString& ACode) const { return IndexOfLoopCode(*this, ACode); }

TCaLoop* TCaLoop::GetLoopByCode(const QString& ACode) const { return GetLoop(IndexOfCode(ACode)); }

// A refused object gives -1 and stays with the caller; ReadLoopElement and TakeSubLoop rely on
// this.
int TCaLoop::Add(TObject* AObj)
{
    if (!AcceptsLoop(*this, AObj))
        return -1;
    const int index = TCaBaseItemList::Add(AObj);
    LoopTreeChanged();
    return index;
}

void TCaLoop::Insert(int index, TObject* AObj)
{
    TCaBaseItemList::Insert(index, AObj);
    LoopTreeChanged();
}

void TCaLoop::ForgetCurLoopIn(const TObject* ALoop) const
{
    if (TCaLoopList* list = GetLoopList())
        list->ForgetCurLoopIn(ALoop);
}

void TCaLoop::Delete(int index)
{
    if (TCaLoop* loop = GetLoop(index)) {
        // Both calls need the loop alive and still in the tree: the first lets its material set
        // drop it, the second climbs the owners of the current loop.
        loop->BeforeDele(this);
        ForgetCurLoopIn(loop);
    }
    TCaBaseItemList::Delete(index);
    LoopTreeChanged();
}

int TCaLoop::Remove(TObject* AObj)
{
    // An object that is not a direct sub-loop must not disturb the current loop, so membership is
    // tested first.
    if (IndexOf(AObj) >= 0)
        ForgetCurLoopIn(AObj);
    const int index = TCaBaseItemList::Remove(AObj);
    if (index >= 0)
        LoopTreeChanged();
    return index;
}

TObject* TCaLoop::Extract(TObject* AObj)
{
    if (IndexOf(AObj) >= 0)
        ForgetCurLoopIn(AObj);
    TObject* result = TCaBaseItemList::Extract(AObj);
    if (result)
        LoopTreeChanged();
    return result;
}

void TCaLoop::Move(int CurIndex, int NewIndex)
{
    TCaBaseItemList::Move(CurIndex, NewIndex);
    LoopTreeChanged();
}

void TCaLoop::Clear()
{
    // Done before the items go, because the check follows the owner pointers of the current loop.
    for (TObject* loop : FItems)
        ForgetCurLoopIn(loop);
    TCaBaseItemList::Clear();
    LoopTreeChanged();
}

int TCaLoop::AddLoop(const QString& ALoopCode) { return AddNewLoop(*this, ALoopCode); }

// Searches sub-loops at every depth; components assigned to this loop itself do not count.
bool TCaLoop::SubLoopExistComp() const
{
    for (int i = 0; i < Count(); ++i)
        if (GetLoop(i)->CompCount() > 0 || GetLoop(i)->SubLoopExistComp())
            return true;
    return false;
}

// The set finds duplicates quickly and the vector keeps the order of assignment, so the two must
// change together. Null and objects that are not components are ignored.
void TCaLoop::AddComp(TObject* AComp)
{
    if (!IsComponent(AComp) || !FCompSet.insert(AComp).second)
        return;
    FCompList.push_back(AComp);
    MarkProjectModified();
}

void TCaLoop::RemoveComp(TObject* AComp)
{
    if (FCompSet.erase(AComp) == 0)
        return;
    // The set has confirmed membership, so find cannot return end(), which erase would not accept.
    FCompList.erase(std::find(FCompList.begin(), FCompList.end(), AComp));
    MarkProjectModified();
}

namespace {
// The project's ID-path index when the root is a project; none otherwise.
ICaIDItem* ProjectIndex(TObject* ARoot) { return Supports<ICaProject>(ARoot) ? Supports<ICaIDItem>(ARoot) : nullptr; }
} // namespace

// Replaces the member pointers by what the stored paths lead to. A path that finds nothing yields
// null, which AddComp ignores; without a project as root the members stay empty.
void TCaLoop::CreateCompRelation()
{
    FCompList.clear();
    FCompSet.clear();
    if (ICaIDItem* root = ProjectIndex(GetRoot()))
        for (const QString& path : FCompIDPathList)
            AddComp(root->FindItemByIDPath(path));
    for (int i = 0; i < Count(); ++i)
        GetLoop(i)->CreateCompRelation();
}

// Stricter than CreateCompRelation: a component becomes a member only if its own loop path names
// this loop, otherwise its path is dropped from the list. A path that finds no component is kept.
void TCaLoop::FixLoopCompIDPath()
{
    FCompList.clear();
    FCompSet.clear();
    if (ICaIDItem* root = ProjectIndex(GetRoot())) {
        const QString own = GetIDPath();
        // Runs backwards so that removeAt does not shift the indexes still to be visited; the
        // members are therefore added in reverse order of the paths.
        for (qsizetype i = FCompIDPathList.size() - 1; i >= 0; --i) {
            auto* comp = dynamic_cast<TCaBaseComponent*>(root->FindItemByIDPath(FCompIDPathList[i]));
            if (!comp)
                continue;
            if (comp->GetLoopIDPath() != own)
                FCompIDPathList.removeAt(i);
            else
                AddComp(comp);
        }
    }
    for (int i = 0; i < Count(); ++i)
        GetLoop(i)->FixLoopCompIDPath();
}

// Points the members at this loop's present ID path, so the loop must already have its final owner
// and ID.
void TCaLoop::RebulidCompRelation()
{
    const QString own = GetIDPath();
    // Re-pointing a component moves it between member lists, this one's among them.
    const std::vector<TObject*> members = FCompList;
    for (TObject* member : members)
        if (auto* comp = dynamic_cast<TCaBaseComponent*>(member))
            comp->SetLoopIDPath(own);
}

// A loop without components of its own reports false even when its flag is set and its sub-loops
// have components; the file stores the flag itself.
bool TCaLoop::GetVisible() const { return FVisible && !FCompList.empty(); }

// Switches this loop's own members only; SetSubVisible reaches the sub-loops.
void TCaLoop::SetVisible(bool Value)
{
    FVisible = Value;
    LoopTreeChanged();
    for (TObject* member : FCompList)
        if (auto* comp = Supports<ICaComponent>(member))
            comp->SetVisible(Value);
}

void TCaLoop::SetShowSubVisible(bool Value)
{
    FShowSubVisible = Value;
    LoopTreeChanged();
}

// Leaves this loop's own members alone and switches the whole tree below. Each call announces its
// changes separately: three sub-loops without children cause 1 + 3 * 2 = 7 change notices.
void TCaLoop::SetSubVisible(bool Visible)
{
    SetShowSubVisible(Visible);
    for (int i = 0; i < Count(); ++i) {
        GetLoop(i)->SetVisible(Visible);
        GetLoop(i)->SetSubVisible(Visible);
    }
}

// The path is resolved at each call, so a set that has left the project gives null instead of a
// stale pointer. Objects that are no loop component set are rejected too.
TObject* TCaLoop::FindCompSet(const QString& AIDPath) const
{
    if (AIDPath.isEmpty())
        return nullptr;
    ICaIDItem* root = ProjectIndex(const_cast<TCaLoop*>(this)->GetRoot());
    TObject* found = root ? root->FindItemByIDPath(AIDPath) : nullptr;
    return Supports<ICaLoopCompSet>(found) ? found : nullptr;
}

// Stores only the path, and null clears it. The set's own list of loops is not touched, which is
// why AssignBase registers the loop with the set separately.
void TCaLoop::SetMainMaterial(TObject* ACompSet)
{
    auto* item = Supports<ICaIDItem>(ACompSet);
    FMainMaterialIDPath = item ? item->GetIDPath() : QString();
}

void TCaLoop::SetSubMaterial(TObject* ACompSet)
{
    auto* item = Supports<ICaIDItem>(ACompSet);
    FSubMaterialIDPath = item ? item->GetIDPath() : QString();
}

namespace {
QString NameOf(TObject* ASet)
{
    auto* item = dynamic_cast<TCaBaseItem*>(ASet);
    return item ? item->GetName() : QString();
}
} // namespace

QString TCaLoop::GetMainMaterial() const { return NameOf(GetMainMaterialCompSet()); }

QString TCaLoop::GetSubMaterial() const { return NameOf(GetSubMaterialCompSet()); }

// The callers use index 0 for the horizontal and 1 for the vertical template.
QString TCaLoop::TemplateLayType(int AIndex) const
{
    auto* set = Supports<ICaLoopCompSet>(GetMainMaterialCompSet());
    ICaParamExprList* params = set ? set->GetTemplateParamList(AIndex) : nullptr;
    return params ? params->GetParamExprByCode(QStringLiteral("敷设方式")) : QString();
}

// An empty type is filled from the set's template at the first read and then kept, so later
// template changes do not reach it. While no main material is found the result is empty, though a
// stored type remains.
QString TCaLoop::GetHorLayType() const
{
    if (!GetMainMaterialCompSet())
        return QString();
    if (FHorLayType.isEmpty())
        FHorLayType = TemplateLayType(0);
    return FHorLayType;
}

QString TCaLoop::GetVerLayType() const
{
    if (!GetMainMaterialCompSet())
        return QString();
    if (FVerLayType.isEmpty())
        FVerLayType = TemplateLayType(1);
    return FVerLayType;
}

void TCaLoop::ClearRelationWithCompSet()
{
    if (auto* set = Supports<ICaLoopCompSet>(GetMainMaterialCompSet()))
        set->RemoveLoop(this);
}

void TCaLoop::BeforeDele(TObject* Sender)
{
    TCaBaseItemList::BeforeDele(Sender);
    // The set holds its own reference to the loop, which has to go before the loop is freed.
    ClearRelationWithCompSet();
}

// Unlinks main materials of another speciality throughout the tree; loops without a set, or with
// one of ASpec, keep their state.
void TCaLoop::ClearLoopTreeDiffSpecCompSet(const QString& ASpec)
{
    auto* set = Supports<ICaLoopCompSet>(GetMainMaterialCompSet());
    if (set && set->GetCompSpec() != ASpec) {
        set->RemoveLoop(this);
        SetMainMaterial(nullptr);
    }
    for (int i = 0; i < Count(); ++i)
        GetLoop(i)->ClearLoopTreeDiffSpecCompSet(ASpec);
}

void TCaLoop::AssignBase(const TCaLoop* Src, bool ALayTypes)
{
    TCaBaseItemList::Assign(Src);
    // The name is copied rather than the displayed code: "N1(厨房)" taken as a name would gain its
    // notes twice.
    SetCode(Src->GetName());
    SetNotes(Src->FNotes);
    if (TObject* set = Src->GetMainMaterialCompSet()) {
        SetMainMaterial(set);
        auto* loops = Supports<ICaLoopCompSet>(set);
        // Removing first keeps a repeated assignment from registering the loop twice.
        loops->RemoveLoop(this);
        loops->AddLoop(this);
    } else {
        // A loop of a free-standing template finds no set: its link is taken as stored.
        FMainMaterialIDPath = Src->FMainMaterialIDPath;
    }
    if (!ALayTypes)
        return;
    // A method the source takes from its set's template is copied as a stored value.
    const bool resolved = Src->GetMainMaterialCompSet() != nullptr;
    FHorLayType = resolved ? Src->GetHorLayType() : Src->FHorLayType;
    FVerLayType = resolved ? Src->GetVerLayType() : Src->FVerLayType;
}

void TCaLoop::Assign(const TObject* Src)
{
    const auto* src = dynamic_cast<const TCaLoop*>(Src);
    if (!src)
        return;
    AssignBase(src, true);
    Clear();
    for (int i = 0; i < src->Count(); ++i) {
        auto loop = std::make_unique<TCaLoop>();
        loop->SetOwner(this);
        // The copy is filled before Add, since its name is what the duplicate test compares.
        loop->Assign(src->GetLoop(i));
        (void)Add(std::move(loop));
    }
}

// Hands the components over rather than sharing them: RebulidCompRelation points each one at this
// loop, and the same follows for every sub-loop.
void TCaLoop::AssignWithCompIDPathList(const TCaLoop* Src)
{
    if (!Src)
        return;
    AssignBase(Src, true);
    FCompList = Src->FCompList;
    FCompSet = Src->FCompSet;
    RebulidCompRelation();
    Clear();
    for (int i = 0; i < Src->Count(); ++i) {
        // Each copy is still unnamed when added, but the recursive call names it before the next
        // one arrives, so unnamed copies do not collide in Add.
        auto loop = std::make_unique<TCaLoop>();
        loop->SetOwner(this);
        TCaLoop* added = loop.get();
        // The ID path is final before the members are pointed at it.
        if (Add(std::move(loop)) >= 0)
            added->AssignWithCompIDPathList(Src->GetLoop(i));
    }
}

// The counterpart recorded by an earlier copy comes first; otherwise a loop with the same full
// code, such as "N1/WL1", is looked up in the destination's list for this speciality.
TObject* TCaLoop::ExistsProject(TObject* DstProject)
{
    if (TObject* marked = TCaBaseItemList::ExistsProject(DstProject))
        return marked;
    auto* prj = Supports<ICaProject>(DstProject);
    auto* list = prj ? Supports<ICaLoopList>(prj->GetLoopList(GetSpec())) : nullptr;
    return list ? list->GetSameLoop(this) : nullptr;
}

namespace {
// AddObj joins ALoop's sub-loops; a refused loop stays the caller's, without owner.
void TakeSubLoop(TCaLoop* ALoop, TCaLoop* AddObj)
{
    if (!AddObj)
        return;
    AddObj->SetOwner(ALoop);
    if (ALoop->Add(AddObj) < 0)
        AddObj->SetOwner(nullptr);
}
} // namespace

// Climbs until it meets an owner that the destination already has. Copying "N1/WL1" where only
// "N1" exists creates an empty loop, passes it to the source's "N1", and that one attaches it to
// its counterpart; the new loop is filled afterwards.
TObject* TCaLoop::AddToProject(TObject* DstProject, TObject* ADstOwner, TObject* AddObj)
{
    auto* addLoop = dynamic_cast<TCaLoop*>(AddObj);
    if (auto* counterpart = dynamic_cast<TCaLoop*>(ExistsProject(DstProject))) {
        TakeSubLoop(counterpart, addLoop);
        return counterpart;
    }
    auto* owner = Supports<ICaCopyPaste>(FOwner);
    if (!owner)
        return nullptr;
    auto created = std::make_unique<TCaLoop>();
    if (!owner->AddToProject(DstProject, ADstOwner, created.get()))
        return nullptr;
    // The owner's counterpart holds it now.
    TCaLoop* result = created.release();
    // The laying types are left out, so the getters take them from the set's template when first
    // read.
    result->AssignBase(this, false);
    // Recorded so that a later copy of the same loop finds this counterpart through ExistsProject.
    AddMarkProject(DstProject, result);
    TakeSubLoop(result, addLoop);
    return result;
}

void TCaLoop::AddMarkProject(TObject* DstProject, TObject* ANewObj)
{
    auto* other = dynamic_cast<TCaLoop*>(ANewObj);
    if (!other)
        return;
    TCaBaseItemList::AddMarkProject(DstProject, ANewObj);
    // Sub-loops are paired by position, so both trees need the same order; surplus ones on either
    // side stay unmarked.
    for (int i = 0; i < Count() && i < other->Count(); ++i)
        GetLoop(i)->AddMarkProject(DstProject, other->GetLoop(i));
}

int TCaLoop::WriteToStream(QIODevice* Stream)
{
    // The paths are rebuilt from the live members, which picks up any component whose ID path has
    // changed since reading.
    FCompIDPathList.clear();
    for (TObject* comp : FCompList)
        if (auto* item = Supports<ICaIDItem>(comp))
            FCompIDPathList << item->GetIDPath();
    // "Code" receives the plain name without notes, and the laying types are written as stored, so
    // one not yet taken from the template stays empty in the file.
    WriteText(Stream, QString(QLatin1String("<Loop ") % XMLAttrText("ID", GetID()) % XMLAttrText("Code", FName) % XMLAttrText("Notes", FNotes) %
                              XMLAttrText("CompIDPathLst", ToCommaText(FCompIDPathList)) %
                              XMLAttrText("MainMaterial", FMainMaterialIDPath) % XMLAttrText("SubMaterial", FSubMaterialIDPath) %
                              XMLAttrText("HorLayType", FHorLayType) % XMLAttrText("VerLayType", FVerLayType) %
                              XMLAttrText("Visible", BoolToXMLStr(FVisible)) %
                              XMLAttrText("ShowSubVisible", BoolToXMLStr(FShowSubVisible)) %
                              XMLAttrText("Expanded", BoolToXMLStr(FExpanded)) % QLatin1Char('>')));
    for (TObject* sub : FItems)
        WriteChild(Stream, sub, QString());
    WriteText(Stream, QStringLiteral("</Loop>"));
    return 0;
}

void TCaLoop::ReadAttributes(const TCaSAXAttributes& Attrs)
{
    ReadStoredID(Attrs);
    const QString code = Attrs.GetValueFromName("Code");
    const QString notes = Attrs.GetValueFromName("Notes");
    SetCode(code);
    SetNotes(notes);
    // Only the paths are kept here; the components they name are looked up later by
    // CreateCompRelation or FixLoopCompIDPath.
    FCompIDPathList = FromCommaText(Attrs.ValueFromNameDef("CompIDPathLst", QString()));
    FMainMaterialIDPath = Attrs.ValueFromNameDef("MainMaterial", QString());
    FSubMaterialIDPath = Attrs.ValueFromNameDef("SubMaterial", QString());
    FHorLayType = Attrs.ValueFromNameDef("HorLayType", QString());
    FVerLayType = Attrs.ValueFromNameDef("VerLayType", QString());
    // Without these attributes a loop is visible, shows its sub-loops and is collapsed.
    FVisible = ReadFlag(Attrs, "Visible", true);
    FShowSubVisible = ReadFlag(Attrs, "ShowSubVisible", true);
    FExpanded = ReadFlag(Attrs, "Expanded", false);
}

void TCaLoop::ReadChildElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child, int&)
{
    if (Name == QStringLiteral("Loop"))
        ReadLoopElement(*this, FDropped, Attrs, Child);
}

int TCaLoop::EndElement(const QString& Name, int& PopAction)
{
    if (Name == GetElementName()) {
        PopAction = 1;
        // The refused sub-loops have passed their own end tags by now, so nothing reads into them
        // any more.
        FDropped.clear();
    }
    return 0;
}

// --- Loop list ---------------------------------------------------------------------------------

TCaLoopList::TCaLoopList()
    : FStorageOper(std::make_unique<TCaStorageOper>()), FStorageData(std::make_unique<TCaStorageData>())
{
    FStorageOper->SetOwenr(this);
    FStorageData->SetGUID(NewGUIDString());
    FStorageData->SetIsModified(true);
}

TCaLoopList::~TCaLoopList()
{
    FCurLoop = nullptr;
    TCaBaseItemList::Clear();
}

int TCaLoopList::IndexOfCode(const QString& ACode) const { return IndexOfLoopCode(*this, ACode); }

TCaLoop* TCaLoopList::GetLoopByCode(const QString& ACode) const { return GetLoop(IndexOfCode(ACode)); }

bool TCaLoopList::CheckHasSameName(QString& ASameLoopName) const
{
    for (int i = 0; i < Count(); ++i)
        if (GetLoop(i)->CheckHasSameName(ASameLoopName))
            return true;
    return false;
}

int TCaLoopList::Add(TObject* AObj)
{
    return AcceptsLoop(*this, AObj) ? TCaBaseItemList::Add(AObj) : -1;
}

void TCaLoopList::Insert(int index, TObject* AObj)
{
    if (IndexOf(AObj) < 0)
        TCaBaseItemList::Insert(index, AObj);
}

// Climbs from the current loop to the top, so removing an ancestor clears it as well: with
// "N1/WL1" current, removing "N1" resets it, while removing "N1/WL2" does not.
void TCaLoopList::ForgetCurLoopIn(const TObject* ALoop)
{
    for (const TObject* obj = FCurLoop; obj; obj = dynamic_cast<const TCaLoop*>(obj) ? static_cast<const TCaLoop*>(obj)->GetOwner() : nullptr)
        if (obj == ALoop) {
            FCurLoop = nullptr;
            return;
        }
}

void TCaLoopList::Delete(int index)
{
    if (TCaLoop* loop = GetLoop(index)) {
        loop->BeforeDele(this);
        ForgetCurLoopIn(loop);
    }
    TCaBaseItemList::Delete(index);
}

int TCaLoopList::Remove(TObject* AObj)
{
    ForgetCurLoopIn(AObj);
    return TCaBaseItemList::Remove(AObj);
}

TObject* TCaLoopList::Extract(TObject* AObj)
{
    ForgetCurLoopIn(AObj);
    return TCaBaseItemList::Extract(AObj);
}

void TCaLoopList::Clear()
{
    FCurLoop = nullptr;
    TCaBaseItemList::Clear();
}

int TCaLoopList::AddLoop(const QString& ACode) { return AddNewLoop(*this, ACode); }

void TCaLoopList::Assign(const TObject* Src)
{
    const auto* src = dynamic_cast<const TCaLoopList*>(Src);
    if (!src)
        return;
    TCaBaseItemList::Assign(Src);
    // Also resets the current loop, and the source's choice is not carried over.
    Clear();
    for (int i = 0; i < src->Count(); ++i) {
        auto loop = std::make_unique<TCaLoop>();
        loop->SetOwner(this);
        loop->Assign(src->GetLoop(i));
        (void)Add(std::move(loop));
    }
    MarkProjectModified();
}

// Null, or an object that is not a loop, leaves the list without a current loop.
void TCaLoopList::SetCurLoop(TObject* Value) { FCurLoop = dynamic_cast<TCaLoop*>(Value); }

// Asked from the owner each time; the speciality code read from the file is not consulted.
QString TCaLoopList::GetSpec() const
{
    auto* spec = Supports<ICaCompSpec>(FOwner);
    return spec ? spec->GetSpecCode() : QString();
}

// "N1/WL1" finds "N1" in the list and then "WL1" inside it; the first piece without a match ends
// the walk with null.
TObject* TCaLoopList::GetLoopByFullLoopCode(const QString& AFullName) const
{
    const QStringList pieces = AFullName.split(QLatin1Char('/'));
    if (AFullName.isEmpty())
        return nullptr;
    TCaLoop* loop = GetLoopByCode(pieces.first());
    for (qsizetype i = 1; loop && i < pieces.size(); ++i)
        loop = loop->GetLoopByCode(pieces[i]);
    return loop;
}

TObject* TCaLoopList::GetSameLoop(TObject* ALoop) const
{
    auto* loop = dynamic_cast<TCaLoop*>(ALoop);
    return loop ? GetLoopByFullLoopCode(loop->FullLoopCode()) : nullptr;
}

// The two lists run in parallel, so the same position means the same loop. A loop comes before its
// sub-loops, with entries such as "电气/N1" and then "电气/N1/WL1".
void TCaLoopList::GetRecordList(QStringList& ACodeList, QStringList& AIDPathList) const
{
    ACodeList.clear();
    AIDPathList.clear();
    const std::function<void(const TCaLoop*)> visit = [&](const TCaLoop* loop) {
        ACodeList << loop->GetSpec() % QLatin1Char('/') % loop->FullLoopCode();
        AIDPathList << loop->GetIDPath();
        for (int i = 0; i < loop->Count(); ++i)
            visit(loop->GetLoop(i));
    };
    for (int i = 0; i < Count(); ++i)
        visit(GetLoop(i));
}

void TCaLoopList::CreateCompRelation()
{
    for (int i = 0; i < Count(); ++i)
        GetLoop(i)->CreateCompRelation();
}

void TCaLoopList::FixLoopCompIDPath()
{
    for (int i = 0; i < Count(); ++i)
        GetLoop(i)->FixLoopCompIDPath();
}

// Discards whatever the list holds before adding the codes, so it suits only a list that is being
// set up afresh.
void TCaLoopList::InitLoops(std::initializer_list<const char*> ACodes)
{
    Clear();
    for (const char* code : ACodes)
        (void)AddLoop(QString::fromUtf8(code));
}

void TCaLoopList::InitElectricLoopList() { InitLoops({"N1", "WL1"}); }
void TCaLoopList::InitWaterLoopList() { InitLoops({"J-1", "P-1", "W-1"}); }
void TCaLoopList::InitFireControlLoopList() { InitLoops({"PL-1", "XF-1"}); }
void TCaLoopList::InitAirConditionLoopList() { InitLoops({"SA-1", "L-1"}); }
void TCaLoopList::InitWeakElectricLoopList() { InitLoops({"S1", "T1", "G1", "V1", "P1"}); }
void TCaLoopList::InitOtherLoopList() { InitLoops({"其它"}); }

int TCaLoopList::WriteToStream(QIODevice* Stream)
{
    // The current loop is stored by its full code, which EndElement looks up again.
    auto* cur = dynamic_cast<TCaLoop*>(FCurLoop);
    WriteText(Stream, QString(QLatin1String("<LoopList ") % XMLAttrText("ID", GetID()) %
                              XMLAttrText("CurLoop", cur ? cur->FullLoopCode() : QString()) % XMLAttrText("LoopSpec", FLoopSpecCode) %
                              XMLAttrText("IsAddNotes", BoolToXMLStr(FIsAddNotes)) % QLatin1Char('>')));
    for (TObject* loop : FItems)
        WriteChild(Stream, loop, QString());
    WriteText(Stream, QStringLiteral("</LoopList>"));
    return 0;
}

void TCaLoopList::ReadAttributes(const TCaSAXAttributes& Attrs)
{
    // Kept as text, because the loops it refers to have not been read yet.
    FCurLoopCode = Attrs.ValueFromNameDef("CurLoop", QString());
    // An empty list is written without its ID ("<LoopList/>"): it takes one with its first
    // loop, not a new one at every read.
    if (Attrs.RawValue("ID") || GetIDValue() != 0)
        ReadStoredID(Attrs);
    FLoopSpecCode = Attrs.ValueFromNameDef("LoopSpec", QString());
    FIsAddNotes = ReadFlag(Attrs, "IsAddNotes", false);
}

void TCaLoopList::ReadChildElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child, int&)
{
    // Its own element when the list is the root of the file read.
    if (Name == GetElementName())
        ReadAttributes(Attrs);
    else if (Name == QStringLiteral("Loop"))
        TCaLoop::ReadLoopElement(*this, FDropped, Attrs, Child);
}

int TCaLoopList::EndElement(const QString& Name, int& PopAction)
{
    if (Name != GetElementName())
        return 0;
    PopAction = 1;
    FDropped.clear();
    // All loops are present now, and the notes switch, which affects displayed codes, was read
    // with the attributes. A code that no longer matches leaves no current loop.
    if (!FCurLoopCode.isEmpty())
        FCurLoop = GetLoopByFullLoopCode(FCurLoopCode);
    return 0;
}
