/*
 * Keeps the categories and variables in owning lists and turns them into a tagged byte stream and
 * back. SaveToBytes walks the lists through TDictWriter and LoadFromBytes reads the same order
 * through TDictReader, so a change to one needs the matching change in the other. Variables store
 * their full name, category first; TCategory builds it on adding and renaming, and TDictionary
 * splits it at the first "_" to look one up. The file functions wrap the byte functions and note
 * the file name. Pointers handed out by the find and get methods remain owned by the lists.
 */
#include "Forms/reports/engine/unDictionary.h"
#include "BusiModel/foundation/unAtomicWrite.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <QFile>
#include <QtEndian>
#include <algorithm>

namespace {

// One of these bytes stands in front of every number and text in the stream and tells the reader
// its kind and width. The numbers are stored in files, so changing one makes dictionaries already
// written unreadable.
enum : quint8 {
    tagEndOfList = 0x00,
    tagList = 0x01,
    tagInt8 = 0x02,
    tagInt16 = 0x03,
    tagInt32 = 0x04,
    tagString = 0x06,
    tagLString = 0x0C,
    tagWString = 0x12,
    tagUtf8String = 0x14,
};

// The sign is tested before callers cast the index to size_t, where -1 would turn into a huge
// number.
template <typename L>
void CheckListIndex(const L& AList, int Index)
{
    if (Index < 0 || Index >= int(AList.size()))
        RaiseListIndexError(Index);
}

// NewIndex is the item's final position, counted after it has been taken out. Moving 0 to 2 in A B
// C D first leaves B C D and then gives B C A D. Equal indices return before the range check, so
// they never raise.
template <typename L>
void MoveInList(L& AList, int CurIndex, int NewIndex)
{
    if (CurIndex == NewIndex)
        return;
    CheckListIndex(AList, CurIndex);
    CheckListIndex(AList, NewIndex);
    auto item = std::move(AList[size_t(CurIndex)]);
    AList.erase(AList.begin() + CurIndex);
    AList.insert(AList.begin() + NewIndex, std::move(item));
}

// Compares addresses, not names: another object with the same contents gives -1.
template <typename L, typename T>
int IndexInList(const L& AList, const T* AItem)
{
    for (size_t i = 0; i < AList.size(); ++i)
        if (AList[i].get() == AItem)
            return int(i);
    return -1;
}

class TDictWriter {
public:
    void Byte(quint8 b) { FBytes.append(char(b)); }
    // Takes the narrowest width that holds the value: 100 becomes 02 64, while 200 no longer fits
    // a signed byte and becomes 03 C8 00.
    void Int(qint32 v)
    {
        if (v >= -128 && v <= 127) {
            Byte(tagInt8);
            Byte(quint8(qint8(v)));
        } else if (v >= -32768 && v <= 32767) {
            Byte(tagInt16);
            Raw<qint16>(qint16(v));
        } else {
            Byte(tagInt32);
            Raw<qint32>(v);
        }
    }
    // Chooses the form by size. "ab" has 2 UTF-8 bytes against 4 in UTF-16 and is written as plain
    // bytes; "变量" needs 6 against 4 and goes out as UTF-16. An empty text is not smaller either
    // way (0 < 0 fails), so it becomes tagWString with count 0.
    void Text(const QString& s)
    {
        const QByteArray utf8 = s.toUtf8();
        const qsizetype units = s.size();
        const bool smaller = utf8.size() < 2 * units;
        const bool plain = std::all_of(utf8.begin(), utf8.end(), [](char c) { return quint8(c) <= 0x7F; });
        if (smaller && !plain) {
            Byte(tagUtf8String);
            Raw<qint32>(qint32(utf8.size()));
            FBytes.append(utf8);
        } else if (smaller) {
            // The short form has a single length byte, so 255 is the longest text it can carry.
            if (utf8.size() <= 255) {
                Byte(tagString);
                Byte(quint8(utf8.size()));
            } else {
                Byte(tagLString);
                Raw<qint32>(qint32(utf8.size()));
            }
            FBytes.append(utf8);
        } else {
            Byte(tagWString);
            // This count is in UTF-16 units, not bytes; the reader takes two bytes for each.
            Raw<qint32>(qint32(units));
            for (QChar c : s)
                Raw<quint16>(c.unicode());
        }
    }
    QByteArray Bytes() const { return FBytes; }

private:
    // Fixes the byte order whatever the machine: a qint16 of 300 is stored as 2C 01.
    template <typename T>
    void Raw(T v)
    {
        char buf[sizeof(T)];
        qToLittleEndian<T>(v, buf);
        FBytes.append(buf, sizeof(T));
    }
    QByteArray FBytes;
};

// Reads the tagged values. A value that runs past the end or has the wrong kind answers false;
// a tag that no value has raises.
class TDictReader {
public:
    TDictReader(const QByteArray& ABytes, const QString& ASource) : FBytes(ABytes), FSource(ASource) {}

    bool Byte(quint8& b)
    {
        if (FPos >= FBytes.size())
            return false;
        b = quint8(FBytes[FPos++]);
        return true;
    }
    // Accepts any of the three widths. The narrow ones pass through a signed x, so 02 FF reads as
    // -1. A text tag is a known kind and only answers false, with the tag already consumed.
    bool Int(qint32& v)
    {
        // Byte moves the position on, so it is kept here for an error message that points at the
        // tag itself.
        const qsizetype start = FPos;
        quint8 tag;
        if (!Byte(tag))
            return false;
        bool ok = false;
        switch (tag) {
        case tagInt8: {
            qint8 x;
            ok = Raw(x);
            v = x;
            break;
        }
        case tagInt16: {
            qint16 x;
            ok = Raw(x);
            v = x;
            break;
        }
        case tagInt32:
            ok = Raw(v);
            break;
        case tagString: case tagLString: case tagWString: case tagUtf8String:
            break;
        default:
            UnknownTag(tag, start);
        }
        return ok;
    }
    bool Text(QString& s)
    {
        const qsizetype start = FPos;
        quint8 tag;
        if (!Byte(tag))
            return false;
        switch (tag) {
        case tagString: {
            quint8 n;
            QByteArray bytes;
            if (!Byte(n) || !Take(n, bytes))
                return false;
            s = AnsiToString(bytes);
            return true;
        }
        case tagLString: case tagUtf8String: {
            qint32 n;
            QByteArray bytes;
            if (!Raw(n) || !Take(n, bytes))
                return false;
            // Both forms have the same 32-bit byte count and differ only in how the bytes are
            // decoded.
            s = tag == tagLString ? AnsiToString(bytes) : QString::fromUtf8(bytes);
            return true;
        }
        case tagWString: {
            qint32 n;
            // Dividing the remaining bytes avoids doubling n, which could overflow. With 7 bytes
            // left n may be 3 at most. Because this comes before the resize, a damaged count
            // cannot demand a huge string, and Raw in the loop always has its bytes.
            if (!Raw(n) || n < 0 || n > (FBytes.size() - FPos) / 2)
                return false;
            s.resize(n);
            for (qint32 i = 0; i < n; ++i) {
                quint16 u = 0;
                Raw(u);
                s[i] = QChar(u);
            }
            return true;
        }
        case tagInt8: case tagInt16: case tagInt32:
            return false;
        default:
            UnknownTag(tag, start);
        }
    }
    [[noreturn]] void Fail(const QString& AWhat, qsizetype AOffset) const
    {
        throw EDictionaryError(QStringLiteral("变量字典“%1”已损坏：%2（位置 %3）。").arg(FSource, AWhat).arg(AOffset));
    }
    qsizetype Pos() const { return FPos; }

private:
    [[noreturn]] void UnknownTag(quint8 tag, qsizetype AOffset) const
    {
        Fail(QStringLiteral("未知的标记 0x%1").arg(tag, 2, 16, QLatin1Char('0')), AOffset);
    }
    template <typename T>
    bool Raw(T& v)
    {
        // Tested before anything moves, so a failed read leaves the position and v as they were.
        if (FBytes.size() - FPos < qsizetype(sizeof(T)))
            return false;
        v = qFromLittleEndian<T>(FBytes.constData() + FPos);
        FPos += sizeof(T);
        return true;
    }
    bool Take(qint32 n, QByteArray& out)
    {
        // The length comes from the file as a signed number. Without the first test, -1 would make
        // mid return everything up to the end.
        if (n < 0 || n > FBytes.size() - FPos)
            return false;
        out = FBytes.mid(FPos, n);
        FPos += n;
        return true;
    }
    // Only a reference: the array given to the constructor must outlive the reader.
    const QByteArray& FBytes;
    QString FSource;
    qsizetype FPos = 0;
};

} // namespace

// --- TVariable ---------------------------------------------------------------------------------

QString TVariable::TypeName() const
{
    switch (varType) {
    case vtString:
        return QStringLiteral("文本型");
    case vtFloat:
        return QStringLiteral("数字型");
    }
    // Reached because LoadFromBytes casts any stored byte to TVarType.
    return QString();
}

void TVariable::Assign(const TVariable& Source)
{
    chnName = Source.chnName;
    engName = Source.engName;
    varType = Source.varType;
}

// --- TCategory ---------------------------------------------------------------------------------

void TCategory::Rename(const QString& ANewName)
{
    if (ANewName == FName)
        return;
    // The new name is set first because the loop builds each full name from FName. Only the first
    // "_" splits: under the new name "B", "A_x_y" becomes "B_x_y".
    FName = ANewName;
    for (auto& v : FList) {
        const qsizetype sep = v->chnName.indexOf(u'_');
        v->chnName = FName + u'_' + (sep < 0 ? QString() : v->chnName.mid(sep + 1));
    }
}

bool TCategory::Add(std::unique_ptr<TVariable>& AVar)
{
    if (!AVar)
        return false;
    // Built apart from the variable, so a refusal leaves its chnName without the prefix and the
    // caller can try again.
    const QString full = FName + u'_' + AVar->chnName;
    if (FindVar(full))
        return false;
    AVar->chnName = full;
    FList.push_back(std::move(AVar));
    return true;
}

bool TCategory::Add(const QString& chn, const QString& eng, TVarType AType)
{
    auto v = std::make_unique<TVariable>(chn, eng, AType);
    return Add(v);
}

void TCategory::Delete(const QString& AFullName)
{
    // An unknown name passes through as null and then -1, so nothing happens. A hit destroys the
    // variable, and pointers to it must no longer be used.
    const int i = IndexOf(FindVar(AFullName));
    if (i >= 0)
        FList.erase(FList.begin() + i);
}

TVariable* TCategory::FindVar(const QString& AFullName) const
{
    for (const auto& v : FList)
        if (v->chnName == AFullName)
            return v.get();
    return nullptr;
}

TVariable* TCategory::GetItem(int Index) const
{
    CheckListIndex(FList, Index);
    return FList[size_t(Index)].get();
}

void TCategory::SetItem(int Index, std::unique_ptr<TVariable> AVar)
{
    CheckListIndex(FList, Index);
    // Destroys the variable that was there. The new one is stored as it is, without the prefix or
    // the duplicate test of Add.
    FList[size_t(Index)] = std::move(AVar);
}

int TCategory::IndexOf(const TVariable* AVar) const { return AVar ? IndexInList(FList, AVar) : -1; }

void TCategory::Move(int CurIndex, int NewIndex) { MoveInList(FList, CurIndex, NewIndex); }

// --- TDictionary -------------------------------------------------------------------------------

bool TDictionary::Add(std::unique_ptr<TCategory>& ACategory)
{
    // The null test must come first, since the name is read through the pointer.
    if (!ACategory || FindCategory(ACategory->Name()))
        return false;
    FList.push_back(std::move(ACategory));
    return true;
}

bool TDictionary::Add(const QString& AName)
{
    auto c = std::make_unique<TCategory>(AName);
    return Add(c);
}

void TDictionary::Delete(const QString& AName)
{
    const int i = IndexOf(FindCategory(AName));
    if (i >= 0)
        FList.erase(FList.begin() + i);
}

TCategory* TDictionary::FindCategory(const QString& AName) const
{
    for (const auto& c : FList)
        if (c->Name() == AName)
            return c.get();
    return nullptr;
}

TVariable* TDictionary::FindVar(const QString& AFullName) const
{
    // For "A_x_y" the category is "A", and the whole "A_x_y" is then compared, because variables
    // store their full names.
    const qsizetype sep = AFullName.indexOf(u'_');
    if (sep <= 0)
        return nullptr;
    const TCategory* c = FindCategory(AFullName.left(sep));
    return c ? c->FindVar(AFullName) : nullptr;
}

TCategory* TDictionary::GetItem(int Index) const
{
    CheckListIndex(FList, Index);
    return FList[size_t(Index)].get();
}

void TDictionary::SetItem(int Index, std::unique_ptr<TCategory> ACategory)
{
    CheckListIndex(FList, Index);
    FList[size_t(Index)] = std::move(ACategory);
}

int TDictionary::IndexOf(const TCategory* ACategory) const { return ACategory ? IndexInList(FList, ACategory) : -1; }

void TDictionary::Move(int CurIndex, int NewIndex) { MoveInList(FList, CurIndex, NewIndex); }

bool TDictionary::LoadFromBytes(const QByteArray& ABytes, const QString& ASource)
{
    TDictReader r(ABytes, ASource);
    quint8 b = 0xFF;
    if (!r.Byte(b) || b != tagList)
        r.Fail(QStringLiteral("开头不是列表标记"), 0);
    qint32 count;
    if (!r.Int(count))
        r.Fail(QStringLiteral("无法读取分类数"), r.Pos());
    // A count of zero or below runs no turn, and the end mark is expected next.
    for (qint32 i = 0; i < count; ++i) {
        QString name;
        if (!r.Text(name))
            r.Fail(QStringLiteral("无法读取分类名称"), r.Pos());
        auto category = std::make_unique<TCategory>(name);
        qint32 vars;
        if (!r.Int(vars))
            r.Fail(QStringLiteral("无法读取分类“%1”的变量数").arg(name), r.Pos());
        for (qint32 j = 0; j < vars; ++j) {
            auto v = std::make_unique<TVariable>();
            qint32 type;
            // The reads stop at the first failure. The category being filled is not yet in FList,
            // so it is dropped with the variables already read.
            if (!r.Text(v->chnName) || !r.Text(v->engName) || !r.Int(type))
                return false;
            // Keeps the low byte only, and keeps values other than the two named types, so saving
            // writes them back unchanged.
            v->varType = TVarType(quint8(type));
            category->Append(std::move(v));
        }
        FList.push_back(std::move(category));
    }
    // Taken before the read, so the message gives the place where the end mark should stand. Bytes
    // after the mark are not looked at.
    const qsizetype end = r.Pos();
    if (!r.Byte(b) || b != tagEndOfList)
        r.Fail(QStringLiteral("缺少列表结束标记"), end);
    return true;
}

bool TDictionary::LoadFromFile(const QString& AFileName)
{
    // Set before opening, so Filename changes even when the load then fails.
    Filename = AFileName;
    QFile f(AFileName);
    if (!f.open(QIODevice::ReadOnly))
        throw EDictionaryError(QStringLiteral("无法打开变量字典“%1”：%2").arg(AFileName, f.errorString()));
    const QByteArray bytes = f.readAll();
    f.close();
    return LoadFromBytes(bytes, AFileName);
}

// Each count precedes its items, which is how the reader knows when to stop. An empty dictionary
// is 01 02 00 00: list mark, the number 0 in two bytes, end mark.
QByteArray TDictionary::SaveToBytes() const
{
    TDictWriter w;
    w.Byte(tagList);
    w.Int(ItemCount());
    for (const auto& c : FList) {
        w.Text(c->Name());
        w.Int(c->ItemCount());
        for (int j = 0; j < c->ItemCount(); ++j) {
            const TVariable* v = c->GetItem(j);
            w.Text(v->chnName);
            w.Text(v->engName);
            w.Int(v->varType);
        }
    }
    w.Byte(tagEndOfList);
    return w.Bytes();
}

bool TDictionary::SaveToFile(const QString& AFileName)
{
    Filename = AFileName;
    return AtomicWriteFile(AFileName, SaveToBytes());
}
