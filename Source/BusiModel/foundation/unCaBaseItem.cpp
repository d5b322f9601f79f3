#include "BusiModel/foundation/unCaBaseItem.h"
#include "BusiModel/foundation/unGUIDSource.h"
#include "BusiModel/foundation/unThreadReadFlags.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unCaHashTable.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <QRandomGenerator>
#include <QVarLengthArray>
#include <algorithm>
#include <array>
#include <cstring>
#if __has_include(<sys/random.h>)
#include <sys/random.h>
#endif

namespace {
thread_local bool GRandomGUIDsOnThread = false;
thread_local bool* GNewIDWanted = nullptr;
} // namespace

TCaBaseItem::TCaBaseItem() noexcept { TCaBaseItem::InitID(); }

TCaBaseItem::~TCaBaseItem()
{
    RemoveFromIDPathHash();
    FOwner = nullptr;
}

void TCaBaseItem::InitID() { FID = 0; }

void TCaBaseItem::MarkProjectModified()
{
    if (ICaProject* prj = GetProject())
        prj->SetDirty(true);
}

int TCaBaseItem::GetPrecesion(const QString& PropName)
{
    if (auto* ctrl = Supports<IPrecisionCtrl>(GetRoot()))
        return ctrl->GetPrecision(this, PropName);
    return -2;
}

QString TCaBaseItem::GetIDPath() const
{
    TIDPathBuffer buf;
    return IDPathInto(buf).toString();
}

namespace {

// An ID with the "\" before it when it is not the first, written backwards.
void AppendIDBackwards(QVarLengthArray<char16_t, 128>& buf, quint32 id)
{
    // Written in place: every index entry and snapshot builds a path, one call per level.
    const qsizetype at = buf.size();
    buf.resize(at + 11);
    char16_t* p = buf.data() + at;
    if (at > 0)
        *p++ = u'\\';
    do {
        *p++ = char16_t(u'0' + id % 10);
        id /= 10;
    } while (id);
    buf.resize(p - buf.data());
}

} // namespace

QStringView TCaBaseItem::IDPathInto(TIDPathBuffer& buf) const
{
    // The IDs of the owner chain up to the first owner that is no business item, joined by
    // "\" and written from the end: every item read from a file enters the index under its
    // path, so this runs once per item and level.
    buf.clear();
    for (const TCaBaseItem* it = this; it; it = Supports<const TCaBaseItem>(it->FOwner))
        AppendIDBackwards(buf, it->FID);
    std::reverse(buf.begin(), buf.end());
    return QStringView(buf.constData(), buf.size());
}

TObject* TCaBaseItem::RootAndIDPathInto(TIDPathBuffer& buf, QStringView& APath)
{
    // The path follows FOwner and the root GetOwner: the same owners while each item answers
    // GetOwner with its FOwner, as nearly all do, so up to where they part one walk does both.
    buf.clear();
    const TCaBaseItem* it = this;
    TObject* owner = nullptr;
    for (;;) {
        AppendIDBackwards(buf, it->FID);
        owner = it->GetOwner();
        if (owner != it->FOwner)
            break;
        const TCaBaseItem* next = Supports<const TCaBaseItem>(owner);
        if (!next)
            break;
        it = next;
    }
    if (owner != it->FOwner)
        for (const TCaBaseItem* up = Supports<const TCaBaseItem>(it->FOwner); up; up = Supports<const TCaBaseItem>(up->FOwner))
            AppendIDBackwards(buf, up->FID);
    std::reverse(buf.begin(), buf.end());
    APath = QStringView(buf.constData(), buf.size());
    // The rest of the way to the root as GetRoot goes it, from the owner the item answered.
    TObject* cur = const_cast<TCaBaseItem*>(it);
    while (owner) {
        cur = owner;
        auto* node = Supports<IBaseItem>(cur);
        owner = node ? node->GetOwner() : nullptr;
    }
    return cur;
}

TObject* TCaBaseItem::DoGenerateID(bool honourLoading)
{
    FID = 0;
    if (!GetOwner())
        return nullptr;
    TObject* root = GetRoot();
    auto* prj = Supports<ICaProject>(root);
    if (!prj)
        return root;
    if (honourLoading && prj->GetPrjStatus() == psLoading)
        return root;
    if (auto* gen = Supports<IIDGenerator>(root)) {
        if (GNewIDWanted) {
            *GNewIDWanted = true;
            throw ECaException(QStringLiteral("ID只能在主线程分配"));
        }
        FID = quint32(gen->GenUniqueID());
        if (FID == 0)
            throw ECaException(QStringLiteral("ID溢出！"));
    }
    return root;
}

void TCaBaseItem::GenerateID() { (void)DoGenerateID(true); }
void TCaBaseItem::ReGenerateID() { (void)DoGenerateID(false); }

TObject* TCaBaseItem::FindItemByIDPath(const QString& vIDPath)
{
    const QString id = GetID();
    if (vIDPath == id)
        return this;
    if (!vIDPath.startsWith(id + QLatin1Char('\\')))
        return nullptr;
    const QString rest = vIDPath.mid(id.size() + 1);
    if (auto* list = Supports<IList>(this))
        for (int i = 0; i < list->Count(); ++i)
            if (auto* child = Supports<TCaBaseItem>(list->GetItem(i)))
                if (TObject* hit = child->FindItemByIDPath(rest))
                    return hit;
    return nullptr;
}

TObject* TCaBaseItem::FindItemByID(const QString& AID)
{
    if (auto* list = Supports<IList>(this))
        for (int i = 0; i < list->Count(); ++i)
            if (auto* child = Supports<TCaBaseItem>(list->GetItem(i)))
                if (child->GetID() == AID)
                    return child;
    return nullptr;
}

TObject* TCaBaseItem::FindItemByIDValue(quint32 AIDValue)
{
    if (auto* list = Supports<IList>(this))
        for (int i = 0; i < list->Count(); ++i)
            if (auto* child = Supports<TCaBaseItem>(list->GetItem(i)))
                if (child->FID == AIDValue)
                    return child;
    return nullptr;
}

TObject* TCaBaseItem::DeepFindItemByID(const QString& AID)
{
    if (GetID() == AID)
        return this;
    if (auto* list = Supports<IList>(this))
        for (int i = 0; i < list->Count(); ++i)
            if (auto* child = Supports<TCaBaseItem>(list->GetItem(i)))
                if (TObject* hit = child->DeepFindItemByID(AID))
                    return hit;
    return nullptr;
}

void TCaBaseItem::BeforeInsert(TObject* Sender, int) { CheckSenderIsOwner(Sender, FOwner, true); }

void TCaBaseItem::AfterInsert(TObject*, int) { }

void TCaBaseItem::BeforeDele(TObject* Sender) { CheckSenderIsOwner(Sender, FOwner, false); }

void TCaBaseItem::Assign(const TObject* Src)
{
    if (auto* s = Supports<const TCaBaseItem>(Src)) {
        FCode = s->FCode;
        FName = s->FName;
        FSelected = s->FSelected;
    }
}

bool TCaBaseItem::Equals(const TObject* Item) const
{
    auto* other = Supports<const TCaBaseItem>(Item);
    return other && other->GetCode() == GetCode() && other->GetName() == GetName();
}

TObject* TCaBaseItem::GetRoot()
{
    TObject* cur = this;
    for (;;) {
        auto* node = Supports<IBaseItem>(cur);
        if (!node)
            break;
        TObject* owner = node->GetOwner();
        if (!owner)
            break;
        cur = owner;
    }
    return cur;
}

void TCaBaseItem::SetOwner(TObject* AOwner)
{
    FOwner = AOwner;
    // Every item read from a file comes here: the walk to the root that gives its ID also
    // finds the project's index.
    TObject* root = DoGenerateID(true);
    AddToIDPathHashOf(root ? Supports<ICaProject>(root) : GetProject());
}

int TCaBaseItem::GetLayer() const
{
    int n = 0;
    auto* node = Supports<const IBaseItem>(FOwner);
    while (node) {
        ++n;
        node = Supports<const IBaseItem>(node->GetOwner());
    }
    return n;
}

void TCaBaseItem::Expand(bool Recurse)
{
    FExpanded = true;
    if (!Recurse)
        return;
    if (auto* list = Supports<IList>(this))
        for (int i = 0; i < list->Count(); ++i)
            if (auto* child = Supports<IBaseItem>(list->GetItem(i)))
                child->Expand(true);
}

void TCaBaseItem::Collapse(bool Recurse)
{
    FExpanded = false;
    if (!Recurse)
        return;
    if (auto* list = Supports<IList>(this))
        for (int i = 0; i < list->Count(); ++i)
            if (auto* child = Supports<IBaseItem>(list->GetItem(i)))
                child->Collapse(true);
}

bool TCaBaseItem::HasChild() const
{
    auto* list = Supports<const IList>(this);
    return list && list->Count() > 0;
}

bool TCaBaseItem::FindItemByClassName(const QString& AClassName, QList<TObject*>& AItemList)
{
    if (SameText(ClassName(), AClassName)) {
        AItemList.append(this);
        return true;
    }
    bool found = false;
    if (auto* list = Supports<IList>(this))
        for (int i = 0; i < list->Count(); ++i)
            if (auto* child = Supports<ICaBaseItem>(list->GetItem(i)))
                found = child->FindItemByClassName(AClassName, AItemList) || found;
    return found;
}

TFieldInfo TCaBaseItem::GetPropInfo(const QString& propname) const
{
    TFieldInfo info;
    if (!GetPropInfoByName(this, propname, info))
        info.PropName.clear();
    return info;
}

bool TCaBaseItem::HasProperty(const QString& name) const { return HasPropByName(this, name); }
int TCaBaseItem::EnumProperties(TEPropertyList* proplst) const { return GetPublishedPropsText(this, proplst); }
int TCaBaseItem::GetProp(const QString& PropName, QVariant& value) const { return GetPropValue(this, PropName, value); }
int TCaBaseItem::GetEditProp(const QString& PropName, QVariant& value) const { return GetProp(PropName, value); }

int TCaBaseItem::SetProp(const QString& PropName, const QVariant& value)
{
    // The write may free this item (a component's new name can bind it to another set, whose
    // parameters replace its own), so the project is found before it.
    ICaProject* prj = GetProject();
    const int status = SetPropValue(this, PropName, value);
    if (status == 0 && prj)
        prj->SetDirty(true);
    return status;
}

TObject* TCaBaseItem::QueryRelativeObject(TObject*) { return nullptr; }

TObject* TCaBaseItem::AddToProject(TObject* DstProject, TObject* ADstOwner, TObject* AddObj)
{
    if (!Supports<TCaBaseItem>(AddObj))
        return nullptr;
    if (auto* owner = Supports<ICaCopyPaste>(FOwner))
        return owner->AddToProject(DstProject, ADstOwner, AddObj);
    return nullptr;
}

void TCaBaseItem::SetRelation(TObject*) { }

void TCaBaseItem::AddRelativeToProject(TObject* DstProject, TObject* ADstOwner, TObject* ASrcItem, TObject* ANewItem,
                                       TObject* ALastObj)
{
    if (auto* src = Supports<ICaCopyPaste>(ASrcItem)) {
        TObject* r = src->QueryRelativeObject(ALastObj);
        while (r) {
            if (auto* rel = Supports<ICaCopyPaste>(r)) {
                TObject* n = rel->AddToProject(DstProject, ADstOwner, nullptr);
                if (n)
                    if (auto* newItem = Supports<ICaCopyPaste>(ANewItem))
                        newItem->SetRelation(n);
                AddRelativeToProject(DstProject, ADstOwner, r, n, ASrcItem);
            }
            r = src->QueryRelativeObject(r);
        }
    }
    auto* srcList = Supports<IList>(ASrcItem);
    auto* newList = Supports<IList>(ANewItem);
    if (srcList && newList && srcList->Count() == newList->Count()) {
        const QString srcClass = ASrcItem->ClassName();
        for (int i = 0; i < srcList->Count(); ++i) {
            TObject* s = srcList->GetItem(i);
            if (!s || s->ClassName() != srcClass)
                break;
            AddRelativeToProject(DstProject, ADstOwner, s, newList->GetItem(i), s);
        }
    }
}

TObject* TCaBaseItem::ExistsProject(TObject* DstProject)
{
    if (auto* marks = Supports<ICaAddObject>(DstProject))
        return marks->Exists(this);
    return nullptr;
}

void TCaBaseItem::AddMarkProject(TObject* DstProject, TObject* ANewObj)
{
    if (auto* marks = Supports<ICaAddObject>(DstProject))
        marks->AddMark(this, ANewObj);
}

TObject* TCaBaseItem::GetLastChild() const
{
    auto* list = Supports<const IList>(this);
    if (!list || list->Count() == 0)
        return nullptr;
    return list->GetItem(list->Count() - 1);
}

TObject* TCaBaseItem::GetDataObject()
{
    TObject* root = GetRoot();
    return Supports<ICaProject>(root) ? root : nullptr;
}

ICaProject* TCaBaseItem::GetProject() { return Supports<ICaProject>(GetRoot()); }

void TCaBaseItem::AddToIDPathHash()
{
    TIDPathBuffer buf;
    QStringView path;
    TObject* root = RootAndIDPathInto(buf, path);
    AddToIDPathHashOf(Supports<ICaProject>(root), &path);
}

bool TCaBaseItem::AddToIDPathHashWithPaths(QString& APath, const TObject* AAncestor, QString& AAncestorPath)
{
    TIDPathBuffer buf;
    QStringView path;
    TObject* root = RootAndIDPathInto(buf, path);
    APath = path.toString();
    AddToIDPathHashOf(Supports<ICaProject>(root), &path);
    // The path holds one ID per item from the root down to this one, so the ancestor's path
    // ends before the separator of the level below it.
    qsizetype levels = 0;
    const TCaBaseItem* it = this;
    while (it && it != AAncestor) {
        it = Supports<const TCaBaseItem>(it->FOwner);
        ++levels;
    }
    if (!it)
        return false;
    qsizetype end = path.size();
    while (levels > 0 && end > 0)
        if (path[--end] == u'\\')
            --levels;
    if (levels > 0)
        return false;
    AAncestorPath = APath.left(end);
    return true;
}

void TCaBaseItem::AddToIDPathHashOf(ICaProject* prj, const QStringView* APath)
{
    if (!prj)
        return;
    // An item without ID is one being read, whose owner was set before its stored ID: the
    // reader enters it once it has its ID. An entry under the ID 0 would stay behind, pointing
    // at the first such item after it has got its ID and even after it was freed.
    if (FID != 0 && !FIndexDeferred)
        if (auto* hash = Supports<TCaItemIDPathHash>(prj->GetHashObject())) {
            TIDPathBuffer buf;
            hash->Add(APath ? *APath : IDPathInto(buf), this, IndexKind());
        }
    if (CompareVersionText(prj->GetFileVer(), QStringLiteral("1.00.0022")) < 0)
        prj->SetIDBit(FID);
}

void TCaBaseItem::EnterDeferredIDPathHash()
{
    if (!FIndexDeferred)
        return;
    FIndexDeferred = false;
    AddToIDPathHash();
}

void TCaBaseItem::RemoveFromIDPathHash()
{
    if (FIndexDeferred)
        return;
    TIDPathBuffer buf;
    QStringView path;
    ICaProject* prj = Supports<ICaProject>(RootAndIDPathInto(buf, path));
    if (!prj)
        return;
    if (auto* hash = Supports<TCaItemIDPathHash>(prj->GetHashObject()))
        hash->Modify(path, nullptr);
}

namespace {

std::function<QString()>& GUIDSource()
{
    static std::function<QString()> source;
    return source;
}

} // namespace

void SetGUIDSource(std::function<QString()> ASource) { GUIDSource() = std::move(ASource); }

void SetThreadDrawsRandomGUIDs(bool AOn) { GRandomGUIDsOnThread = AOn; }
void SetThreadRefusesNewIDs(bool* AWanted) { GNewIDWanted = AWanted; }

QString NewGUIDString()
{
    if (const std::function<QString()>& source = GUIDSource(); source && !GRandomGUIDsOnThread)
        return source();
    // A version 4 UUID, in the text QUuid gives with braces but upper case. The random bytes
    // come from the system generator a batch at a time: one call for each GUID costs more than
    // the rest of a new item. Where the kernel hands out random bytes, a batch is asked of it:
    // the system generator of Qt takes them word by word from the processor's generator,
    // which on some processors costs a microsecond for each GUID.
    constexpr int Batch = 64;
    thread_local std::array<quint32, 4 * Batch> random;
    thread_local int used = Batch;
    if (used == Batch) {
        constexpr size_t bytes = sizeof random;
#if __has_include(<sys/random.h>)
        const bool filled = getrandom(random.data(), bytes, 0) == ssize_t(bytes);
#else
        const bool filled = false;
#endif
        if (!filled)
            QRandomGenerator::system()->fillRange(random.data(), qsizetype(random.size()));
        used = 0;
    }
    std::array<quint8, 16> b;
    std::memcpy(b.data(), random.data() + 4 * used, b.size());
    std::memset(random.data() + 4 * used, 0, b.size());
    ++used;
    b[6] = quint8((b[6] & 0x0F) | 0x40);
    b[8] = quint8((b[8] & 0x3F) | 0x80);
    static constexpr char16_t Hex[] = u"0123456789ABCDEF";
    char16_t text[38];
    int at = 0;
    text[at++] = u'{';
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10)
            text[at++] = u'-';
        text[at++] = Hex[b[size_t(i)] >> 4];
        text[at++] = Hex[b[size_t(i)] & 0x0F];
    }
    text[at++] = u'}';
    return QString(reinterpret_cast<const QChar*>(text), at);
}

int CompareItemName(const TObject* a, const TObject* b)
{
    auto* x = Supports<const TCaBaseItem>(a);
    auto* y = Supports<const TCaBaseItem>(b);
    const QString nx = x ? x->GetName() : QString();
    const QString ny = y ? y->GetName() : QString();
    return CompareText(nx, ny);
}
