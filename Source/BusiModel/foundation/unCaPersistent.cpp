#include "BusiModel/foundation/unCaPersistent.h"
#include "BusiModel/foundation/unCaHashTable.h"
#include "BusiModel/foundation/unCaPreparedSave.h"
#include "BusiModel/foundation/unCaProjectIntf.h"
#include "BusiModel/foundation/unCaXMLUtils.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <QFileDevice>
#include <array>
#include <cstring>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

TCaSAXAttributes::TCaSAXAttributes(std::initializer_list<std::pair<QString, QString>> Pairs)
{
    FOwned.reserve(Pairs.size() * 2);
    for (const auto& [name, value] : Pairs) {
        FOwned.push_back(name.toUtf8());
        FOwned.push_back(value.toUtf8());
    }
    for (const QByteArray& b : FOwned)
        FPtrs.push_back(b.constData());
    FPtrs.push_back(nullptr);
    FAtts = FPtrs.data();
}

int TCaSAXAttributes::GetLength() const
{
    int n = 0;
    if (FAtts)
        while (FAtts[2 * n])
            ++n;
    return n;
}

QString TCaSAXAttributes::GetLocalName(int Index) const
{
    if (Index < 0 || Index >= GetLength())
        return QString();
    return QString::fromUtf8(FAtts[2 * Index]);
}

QString TCaSAXAttributes::GetValue(int Index) const
{
    if (Index < 0 || Index >= GetLength())
        return QString();
    return QString::fromUtf8(FAtts[2 * Index + 1]);
}

const char* TCaSAXAttributes::RawValue(const char* Name) const
{
    if (!FAtts || !Name)
        return nullptr;
    for (const char* const* a = FAtts; *a; a += 2)
        if (**a == *Name && std::strcmp(*a, Name) == 0)
            return a[1];
    return nullptr;
}

namespace {

// The text of an attribute value. Short values repeat through a file (flags, units, small
// numbers, the names of kinds, the expressions of the components of one set): each thread
// keeps the last one converted per slot of a small table, and a value met again shares its
// text instead of being converted and allocated.
QString ValueText(const char* v)
{
    constexpr size_t MaxShared = 64;
    const size_t len = std::strlen(v);
    if (len == 0 || len > MaxShared)
        return QString::fromUtf8(v, qsizetype(len));
    struct TShared {
        quint8 Len = 0;
        char Bytes[MaxShared];
        QString Text;
    };
    thread_local std::array<TShared, 256> shared;
    quint32 h = quint32(len);
    for (size_t i = 0; i < len; ++i)
        h = h * 31u + uchar(v[i]);
    TShared& slot = shared[(h ^ (h >> 8)) & 255u];
    if (slot.Len != len || std::memcmp(slot.Bytes, v, len) != 0) {
        slot.Text = QString::fromUtf8(v, qsizetype(len));
        std::memcpy(slot.Bytes, v, len);
        slot.Len = quint8(len);
    }
    return slot.Text;
}

[[noreturn]] void RaiseMissingAttribute(const char* Name)
{
    throw EXMLError(QStringLiteral("缺少属性\"%1\"").arg(QString::fromUtf8(Name)));
}

} // namespace

const QString& TCaSharedText::NullText()
{
    static const QString none;
    return none;
}

const QString* TCaSharedText::Intern(const QString& AText)
{
    struct THash {
        size_t operator()(const QString& S) const { return qHash(S); }
    };
    // Readers set the same few texts over and over on several threads: each thread keeps
    // what it found, so the lock is taken once per text and thread.
    thread_local std::unordered_map<QString, const QString*, THash> found;
    if (auto it = found.find(AText); it != found.end())
        return it->second;
    static std::mutex lock;
    static auto* texts = new std::unordered_set<QString, THash>;
    const QString* held;
    {
        std::lock_guard guard(lock);
        held = &*texts->insert(AText).first;
    }
    found.emplace(*held, held);
    return held;
}

QString TCaSAXAttributes::GetValueFromName(const char* Name) const
{
    const char* v = RawValue(Name);
    if (!v)
        RaiseMissingAttribute(Name);
    return ValueText(v);
}

void TCaSAXAttributes::RequireValue(const char* Name) const
{
    if (!RawValue(Name))
        RaiseMissingAttribute(Name);
}

QStringList TCaSAXAttributes::GetCommaTextFromName(const char* Name) const
{
    const char* v = RawValue(Name);
    if (!v)
        RaiseMissingAttribute(Name);
    return FromCommaTextUtf8(QByteArrayView(v));
}

QString TCaSAXAttributes::GetValueFromName(const QString& Name) const
{
    return GetValueFromName(Name.toUtf8().constData());
}

std::vector<QStringView> TCaSAXAttributes::GetCommaTextViewsFromName(const char* Name, QStringList& AStore) const
{
    const char* v = RawValue(Name);
    if (!v)
        RaiseMissingAttribute(Name);
    return FromCommaTextUtf8Views(QByteArrayView(v), AStore);
}

bool TCaSAXAttributes::TryGetValueFromName(const char* Name, QString& Value) const
{
    const char* v = RawValue(Name);
    if (!v)
        return false;
    Value = ValueText(v);
    return true;
}

QString TCaSAXAttributes::ValueFromNameDef(const char* Name, const QString& Default) const
{
    const char* v = RawValue(Name);
    return v ? ValueText(v) : Default;
}

// A whole number of an attribute: plain decimal digits directly, anything else as ValInt reads it.
static bool ParseStoredInt(const char* raw, qint64& out)
{
    qint64 v = 0;
    const char* p = raw;
    for (; *p >= '0' && *p <= '9' && p - raw < 18; ++p)
        v = v * 10 + (*p - '0');
    if (*p == 0 && p != raw) {
        out = v;
        return true;
    }
    return ValInt(QString::fromUtf8(raw), out) == 0;
}

void TCaPersistentBaseItem::ReadAttributes(const TCaSAXAttributes&) { }

void TCaPersistentBaseItem::ReadChildElement(const QString&, const TCaSAXAttributes&, TObject*&, int&) { }

void TCaPersistentBaseItem::WriteFailed(QIODevice* Stream)
{
    MarkStreamWriteFailed(Stream);
    // Prepared bytes that failed are dropped; the save's own write then fails as always.
    if (ThreadPreparesSave()) {
        NoteSaveNeedsMainThread();
        return;
    }
    if (ICaProject* prj = GetProject())
        if (prj->GetPrjStatus() != psError)
            prj->SetPrjStatus(psError);
}

void TCaPersistentBaseItem::WriteText(QIODevice* Stream, QStringView Text)
{
    try {
        WriteXMLText(Stream, Text, XMLWriteMode);
    } catch (...) {
        try {
            WriteFailed(Stream);
        } catch (...) {
        }
    }
}

void TCaPersistentBaseItem::WriteChild(QIODevice* Stream, TObject* Child, const QString& ElementName)
{
    if (!Child)
        return;
    try {
        int status = 0;
        if (auto* item = Supports<TCaPersistentBaseItem>(Child)) {
            item->FNodeName = ElementName;
            status = item->WriteToStream(Stream);
        } else if (auto* p = Supports<ICaPersistent>(Child)) {
            status = p->WriteToStream(Stream);
        }
        if (status != 0)
            WriteFailed(Stream);
    } catch (...) {
        try {
            WriteFailed(Stream);
        } catch (...) {
        }
    }
}

int TCaPersistentBaseItem::StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child)
{
    if (SameText(Name, SelfAttrMarker)) {
        ReadAttributes(Attrs);
    } else {
        int result = 0;
        ReadChildElement(Name, Attrs, Child, result);
    }
    return 0;
}

int TCaPersistentBaseItem::EndElement(const QString& Name, int& PopAction)
{
    if (SameText(Name, GetElementName()))
        PopAction = 1;
    return 0;
}

void TCaPersistentBaseItem::ReadStoredID(const TCaSAXAttributes& Attrs)
{
    // An owner set outside loading gave the item a new ID and, unless its reader deferred
    // it, an index entry under it.
    const bool deferred = FIndexDeferred;
    FIndexDeferred = false;
    if (FID != 0 && !deferred) {
        TIDPathBuffer buf;
        QStringView path;
        if (auto* prj = Supports<ICaProject>(RootAndIDPathInto(buf, path)))
            if (auto* hash = Supports<TCaItemIDPathHash>(prj->GetHashObject()))
                (void)hash->RemoveValue(path, this);
    }
    const char* raw = Attrs.RawValue("ID");
    qint64 id = 0;
    const bool valid = raw && ParseStoredInt(raw, id) && id > 0 && id <= qint64(0xFFFFFFFFu);
    // While a project file is read, stored ID paths name items by these IDs: a damaged or a
    // repeated one would silently cut relations, so it refuses the file. Elsewhere (pasting,
    // snapshots) a new ID is what the item needs.
    TIDPathBuffer buf;
    QStringView path;
    TObject* root = RootAndIDPathInto(buf, path);
    auto* prj = Supports<ICaProject>(root);
    const bool reading = prj && prj->GetPrjStatus() == psLoading;
    if (raw && !valid && reading)
        throw EXMLError(QStringLiteral("%1 的 ID“%2”无效").arg(ClassName(), QString::fromUtf8(raw)));
    if (valid)
        FID = quint32(id);
    else
        ReGenerateID();
    // Items made while loading have no ID until they read theirs, so another item under the
    // same path was read before: the file holds one item twice. The project's own lists carry
    // IDs from before the load, so the index cannot tell: the project keeps the IDs they read.
    const auto repeated = [this] {
        return EXMLError(QStringLiteral("%1 的 ID“%2”与另一项重复").arg(ClassName(), QString::number(FID)));
    };
    if (reading && GetOwner() == root) {
        if (TObject* other = prj->NoteRootItemID(FID, this); other && other != this)
            throw repeated();
    } else if (reading)
        if (auto* hash = Supports<TCaItemIDPathHash>(prj->GetHashObject())) {
            TIDPathBuffer own;
            const QStringView ownPath = IDPathInto(own);
            TObject* holder = nullptr;
            hash->ValuesOf(&ownPath, 1, &holder);
            if (holder && holder != this)
                throw repeated();
        }
    AddToIDPathHash();
}

int SaveToXMLStream(TObject* Obj, QIODevice* Stream, const QString& NodeName)
{
    if (!Obj || !Stream)
        return -1;
    ClearStreamWriteFailed(Stream);
    auto* item = Supports<TCaPersistentBaseItem>(Obj);
    int status;
    if (item) {
        item->SetNodeName(NodeName);
        status = item->WriteToStream(Stream);
    } else if (auto* p = Supports<ICaPersistent>(Obj)) {
        status = p->WriteToStream(Stream);
    } else {
        return -1;
    }
    bool failed = status != 0 || StreamWriteFailed(Stream);
    // A file buffers what it is given: a full disk may show only when the buffer goes out.
    if (auto* file = qobject_cast<QFileDevice*>(Stream))
        if (!file->flush() || file->error() != QFileDevice::NoError)
            failed = true;
    ClearStreamWriteFailed(Stream);
    if (failed && ThreadPreparesSave())
        NoteSaveNeedsMainThread();
    else if (failed && item)
        if (ICaProject* prj = item->GetProject())
            if (prj->GetPrjStatus() != psError)
                prj->SetPrjStatus(psError);
    return failed ? -1 : 0;
}

void StartOwnedChild(IShSAXReader* AObj, TObject* AChildObj, const TCaSAXAttributes& Attrs, TObject*& Child)
{
    TObject* none = nullptr;
    (void)AObj->StartElement(SelfAttrMarker, Attrs, none);
    Child = AChildObj;
}
