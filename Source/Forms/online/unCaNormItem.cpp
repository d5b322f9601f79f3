/*
 * Reads, keeps and writes the indicator list as XML. While a file is read, the list makes one item
 * for each NormItem element, files it under its key and hands it back as the child, which then
 * watches for its own end tag. The list owns the items, and the hash table holds plain pointers to
 * them, so the table is emptied first. Setters do not touch the table: after an edit of
 * speciality, code or character, RebuildHashTable must run before a search by key.
 */
#include "Forms/online/unCaNormItem.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <QDomElement>
#include <QStringBuilder>

namespace {

const QString NormItemName = QStringLiteral("NormItem");
const QString NormItemListName = QStringLiteral("NormItemList");

// The attributes in the order they are written.
constexpr const char* NormAttrs[] = {"Spec", "Code", "Units", "Character", "Value"};

// Being noreturn, it lets the storage methods with a result end without a return statement.
[[noreturn]] void RaiseNotImplemented() { throw ENotImplemented(QStringLiteral("方法未实现！")); }

} // namespace

// --- TCaNormItem -----------------------------------------------------------------------------------

QString TCaNormItem::GetKey() const { return FSpec % QLatin1Char('-') % GetCode() % QLatin1Char('-') % FCharacter; }

int TCaNormItem::WriteToStream(QIODevice* Stream)
{
    // The blank before each attribute follows the one after the element name.
    WriteText(Stream, QString(QLatin1String("<NormItem ") % XMLAttrText("Spec", FSpec) % XMLAttrText("Code", GetCode()) %
                              XMLAttrText("Units", FUnits) % XMLAttrText("Character", FCharacter) %
                              XMLAttrText("Value", FValue) % QLatin1String("></NormItem>")));
    return 0;
}

void TCaNormItem::ReadNamed(const TCaSAXAttributes& Attrs)
{
    FSpec = Attrs.ValueFromNameDef("Spec", QString());
    SetCode(Attrs.ValueFromNameDef("Code", QString()));
    FUnits = Attrs.ValueFromNameDef("Units", QString());
    FCharacter = Attrs.ValueFromNameDef("Character", QString());
    FValue = Attrs.ValueFromNameDef("Value", QString());
    // From now on a further NormItem start tag counts as nested and does not overwrite the values.
    FRead = true;
}

int TCaNormItem::StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*&)
{
    // The marker fills the values each time it comes, an element name only the first time.
    if (Name == SelfAttrMarker) {
        ReadNamed(Attrs);
    } else if (SameText(Name, NormItemName)) {
        // An element of the same name inside this one is not an indicator of its own.
        if (FRead)
            ++FNested;
        else
            ReadNamed(Attrs);
    }
    return 0;
}

int TCaNormItem::EndElement(const QString& Name, int& PopAction)
{
    if (SameText(Name, NormItemName)) {
        // With one NormItem inside another, the inner start tag raises the count to 1, its end tag
        // brings it back to 0, and only the outer end tag sets PopAction.
        if (FNested > 0)
            --FNested;
        else
            PopAction = 1;
    }
    return 0;
}

int TCaNormItem::ReadFromXMLSysNode(const QDomElement& Node)
{
    FSpec = Node.attribute(QStringLiteral("Spec"));
    // The code is kept by the base class, hence the setter.
    SetCode(Node.attribute(QStringLiteral("Code")));
    FUnits = Node.attribute(QStringLiteral("Units"));
    FCharacter = Node.attribute(QStringLiteral("Character"));
    FValue = Node.attribute(QStringLiteral("Value"));
    return 0;
}

int TCaNormItem::SaveToXMLSysNode(QDomElement Node)
{
    // Matched to NormAttrs by position: a further attribute needs the same place in both arrays,
    // and a line in both reading methods.
    const QString values[] = {FSpec, GetCode(), FUnits, FCharacter, FValue};
    for (size_t i = 0; i < std::size(NormAttrs); ++i)
        Node.setAttribute(QLatin1String(NormAttrs[i]), values[i]);
    return 0;
}

// --- TCaNormItemList -------------------------------------------------------------------------------

TCaNormItemList::TCaNormItemList() : FStorageOper(std::make_unique<TCaStorageOper>()) { FStorageOper->SetOwenr(this); }

// Drops only the table's pointers; the items are freed with FItems.
TCaNormItemList::~TCaNormItemList() { FNormItemHashTable.Clear(); }

TCaNormItemList* TCaNormItemList::GetInstance()
{
    static TCaNormItemList instance;
    return &instance;
}

QString TCaNormItemList::GetFilePath() { return SysDataPath() + QStringLiteral("NormList.xml"); }

// Lets the reader's exceptions through, unlike the overload with a path. Neither empties the list
// first, so loading twice doubles the items.
int TCaNormItemList::LoadFile() { return FStorageOper->LoadFromFile(GetFilePath()); }

int TCaNormItemList::LoadFile(const QString& AFilePath)
{
    try {
        return FStorageOper->LoadFromFile(AFilePath);
    } catch (const std::exception&) {
        // Items appended before the error stay in the list; a caller that wants all or nothing has
        // to clear it.
        return -1;
    }
}

int TCaNormItemList::SaveFile()
{
    // The storage operation reports a failed write as -1 and leaves the old file.
    return FStorageOper->SaveToFile(GetFilePath());
}

TCaNormItem* TCaNormItemList::GetItemByKey(const QString& AKey) const
{
    if (Trim(AKey).isEmpty())
        return nullptr;
    // The cast holds because File is the only method that fills the table, and it adds nothing but
    // TCaNormItem pointers.
    return static_cast<TCaNormItem*>(FNormItemHashTable.Find(AKey));
}

void TCaNormItemList::File(TCaNormItem* AItem)
{
    // Speciality "电气", code "X" and character "Y" give "电气-X-Y". A second item with that key stays
    // in the list and is saved, but a search finds the first.
    const QString key = AItem->GetKey();
    if (!FNormItemHashTable.Contains(key))
        FNormItemHashTable.Add(key, AItem);
}

TCaNormItem* TCaNormItemList::AddItem(std::unique_ptr<TCaNormItem> AItem)
{
    // Taken before the move empties AItem. It stays valid when the vector grows, since only the
    // owning pointers move.
    TCaNormItem* item = AItem.get();
    FItems.push_back(std::move(AItem));
    File(item);
    return item;
}

// Frees the items, so pointers got from GetItem, GetItemByKey or AddItem must not be used
// afterwards.
void TCaNormItemList::Clear()
{
    FNormItemHashTable.Clear();
    FItems.clear();
}

void TCaNormItemList::RebuildHashTable()
{
    // File adds but never removes, so without this an edited item would still be found under its
    // old key.
    FNormItemHashTable.Clear();
    for (const auto& item : FItems)
        File(item.get());
}

bool TCaNormItemList::IsModified() const { RaiseNotImplemented(); }
void TCaNormItemList::SetModified(bool) { RaiseNotImplemented(); }
int TCaNormItemList::SaveToFilePath(const QString&) { RaiseNotImplemented(); }
int TCaNormItemList::LoadFromFile(const QString&) { RaiseNotImplemented(); }
void TCaNormItemList::BackUpFile(const QString&) { RaiseNotImplemented(); }
void TCaNormItemList::RestoreFile(const QString&) { RaiseNotImplemented(); }

int TCaNormItemList::WriteToStream(QIODevice* Stream)
{
    WriteText(Stream, u"<NormItemList>");
    // List order is kept, so after reading the file back the same one of several equal keys is
    // found first.
    for (const auto& item : FItems)
        WriteChild(Stream, item.get(), NormItemName);
    WriteText(Stream, u"</NormItemList>");
    return 0;
}

int TCaNormItemList::StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child)
{
    if (SameText(Name, NormItemName)) {
        auto item = std::make_unique<TCaNormItem>();
        // The item's StartElement demands a child argument but leaves it alone.
        TObject* none = nullptr;
        // Read before it is filed, so that the table gets its key.
        (void)item->StartElement(Name, Attrs, none);
        // Child is only a plain pointer; the list has taken ownership.
        Child = AddItem(std::move(item));
    }
    return 0;
}

int TCaNormItemList::EndElement(const QString& Name, int& PopAction)
{
    if (SameText(Name, NormItemListName))
        PopAction = 1;
    return 0;
}
