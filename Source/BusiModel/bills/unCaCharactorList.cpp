/*
 * Stores named characteristics with a chosen content and the contents on offer, moves them to and
 * from XML, and joins them into display and export texts. The list owns its items in FItems and
 * keeps their names a second time in FChaNameStrList, from which GetCharactorCommaText and
 * GetCharactorName are built; the other texts come from the items. Items without a content are
 * left out of the numbered and valuation texts but stay in the list and its XML.
 */
#include "BusiModel/bills/unCaCharactorList.h"
#include "BusiModel/foundation/unCaXMLUtils.h"
#include "BusiModel/foundation/unObjectList.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <QStringBuilder>
#include <type_traits>

// --- TCaCharactorItem ----------------------------------------------------------------------

TCaCharactorItem::TCaCharactorItem() { FExpanded = false; }

QString TCaCharactorItem::GetNameContent() const
{
    return FContent.isEmpty() ? QString() : GetName() % QLatin1Char(':') % FContent;
}

void TCaCharactorItem::Assign(const TObject* Src)
{
    auto* src = Supports<const TCaCharactorItem>(Src);
    if (!src)
        return;
    SetName(src->GetName());
    FContent = src->FContent;
    FContentList = src->FContentList;
}

bool TCaCharactorItem::Equals(const TObject* Item) const
{
    auto* other = Supports<const TCaCharactorItem>(Item);
    return other && other->GetName() == GetName() && other->FContent == FContent && other->FContentList == FContentList;
}

int TCaCharactorItem::WriteToStream(QIODevice* Stream)
{
    // The offered contents are joined to one comma text first and escaped afterwards.
    // ReadAttributes splits the value again with FromCommaText.
    WriteText(Stream, QString(QLatin1String("<CHA NM=\"") % XMLEncodeStr(GetName()) % QLatin1String("\" CT=\"") %
                              XMLEncodeStr(FContent) % QLatin1String("\" CTL=\"") %
                              XMLEncodeStr(ToCommaText(FContentList)) % QLatin1String("\"></CHA>")));
    return 0;
}

void TCaCharactorItem::ReadAttributes(const TCaSAXAttributes& Attrs)
{
    // The three values are fetched before the first is stored, so a fetch that raises leaves the
    // item as it was.
    const QString name = Attrs.GetValueFromName("NM");
    const QString content = Attrs.GetValueFromName("CT");
    const QString contents = Attrs.GetValueFromName("CTL");
    SetName(name);
    FContent = content;
    FContentList = FromCommaText(contents);
}

// --- TCaCharactorList ----------------------------------------------------------------------

TCaCharactorList::TCaCharactorList() { FExpanded = false; }

TCaCharactorList::~TCaCharactorList() { FItems.clear(); }

int TCaCharactorList::Add(TObject* AObj)
{
    auto* item = Supports<TCaCharactorItem>(AObj);
    if (!item)
        return -1;
    FItems.emplace_back(item);
    // The name is copied at this moment, so an item has to be named before it is added;
    // AddCharactorItem, Assign and ReadChildElement keep to that order.
    FChaNameStrList.append(item->GetName());
    return Count() - 1;
}

void TCaCharactorList::Insert(int index, TObject* AObj)
{
    auto* item = Supports<TCaCharactorItem>(AObj);
    if (!item)
        return;
    if (index < 0 || index > Count())
        index = Count();
    FItems.emplace(FItems.begin() + index, item);
}

void TCaCharactorList::Delete(int index)
{
    if (index < 0 || index >= Count())
        RaiseListIndexError(index);
    FItems.erase(FItems.begin() + index);
}

void TCaCharactorList::RemoveName(const QString& AName)
{
    // Takes out one entry only. When two characteristics share a name, the other one keeps its
    // entry.
    for (qsizetype i = 0; i < FChaNameStrList.size(); ++i)
        if (SameText(FChaNameStrList[i], AName)) {
            FChaNameStrList.removeAt(i);
            return;
        }
}

int TCaCharactorList::Remove(TObject* AObj)
{
    const int index = Supports<TCaCharactorItem>(AObj) ? IndexOfOwned(FItems, AObj) : -1;
    if (index < 0)
        return -1;
    // The name has to be read before the erase, which destroys the item.
    RemoveName(FItems[size_t(index)]->GetName());
    FItems.erase(FItems.begin() + index);
    return index;
}

TObject* TCaCharactorList::Extract(TObject* AObj)
{
    const int index = Supports<TCaCharactorItem>(AObj) ? IndexOfOwned(FItems, AObj) : -1;
    if (index < 0)
        return nullptr;
    // Ownership is given up before the erase, which would otherwise delete the object handed to
    // the caller.
    TCaCharactorItem* item = FItems[size_t(index)].release();
    FItems.erase(FItems.begin() + index);
    RemoveName(item->GetName());
    return item;
}

void TCaCharactorList::Move(int CurIndex, int NewIndex) { MoveOwned(FItems, CurIndex, NewIndex); }

void TCaCharactorList::Clear()
{
    FItems.clear();
    FChaNameStrList.clear();
}

int TCaCharactorList::IndexOf(const TObject* AObj) const { return IndexOfOwned(FItems, AObj); }

TObject* TCaCharactorList::GetItem(int index) const
{
    return (index < 0 || index >= Count()) ? nullptr : FItems[size_t(index)].get();
}

TCaCharactorItem* TCaCharactorList::AddCharactorItem(const QString& AName)
{
    if (AName.isEmpty())
        return nullptr;
    auto item = std::make_unique<TCaCharactorItem>();
    item->SetName(AName);
    TCaCharactorItem* raw = item.get();
    Add(std::move(item));
    return raw;
}

TCaCharactorItem* TCaCharactorList::FindItemByName(const QString& AName) const
{
    for (const auto& item : FItems)
        if (SameText(item->GetName(), AName))
            return item.get();
    return nullptr;
}

QString TCaCharactorList::GetCharactorText(const QString& ASeparator) const
{
    QStringList pieces;
    // The number counts the pieces written, not the positions in the list. With contents for the
    // first and third of three items, the texts start with "1." and "2.".
    for (const auto& item : FItems)
        if (item->CanDisplayed())
            pieces.append(IntToStr(pieces.size() + 1) % QLatin1Char('.') % item->GetNameContent());
    return pieces.join(ASeparator);
}

QString TCaCharactorList::GetCharactorTextForValuation() const
{
    // "name=content" pieces joined by ";", put together in one text.
    QString text;
    bool first = true;
    for (const auto& item : FItems)
        if (item->CanDisplayed()) {
            if (!first)
                text.append(QLatin1Char(';'));
            text.append(item->GetName() % QLatin1Char('=') % item->GetContent());
            first = false;
        }
    return text;
}

template <class TOut> void TCaCharactorList::AppendXMLCharactorTextForValuation(TOut& AOut) const
{
    // Escaping goes character by character, so the pieces escaped one by one give the
    // escaped whole; ";" and "=" are never escaped.
    bool first = true;
    for (const auto& item : FItems)
        if (item->CanDisplayed()) {
            if (!first)
                AppendXMLLiteral(AOut, u";");
            item->AppendXMLNameContent(AOut);
            first = false;
        }
}
// The template's body stands in this source file, so the two output types are instantiated here; a
// call with another type would compile and then fail to link.
template void TCaCharactorList::AppendXMLCharactorTextForValuation(QString&) const;
template void TCaCharactorList::AppendXMLCharactorTextForValuation(TXMLUtf8Buffer&) const;

// FName stands for GetName(), which the class, final, keeps as the base's.
static_assert(std::is_same_v<decltype(&TCaCharactorItem::GetName), QString (TCaBaseItem::*)() const>);

template <class TOut> void TCaCharactorItem::AppendXMLNameContent(TOut& AOut) const
{
    AppendXMLEncoded(AOut, FName);
    AppendXMLLiteral(AOut, u"=");
    AppendXMLEncoded(AOut, FContent);
}
template void TCaCharactorItem::AppendXMLNameContent(QString&) const;
template void TCaCharactorItem::AppendXMLNameContent(TXMLUtf8Buffer&) const;

void TCaCharactorList::PrefetchItems(int AStep) const
{
    if (AStep == 0) {
        __builtin_prefetch(FItems.data());
        return;
    }
    // Step 1 follows the item pointers in the array fetched at step 0; a later step follows the
    // text pointers in the fields fetched at step 1.
    for (const auto& item : FItems)
        if (AStep == 1)
            item->PrefetchFields();
        else
            item->PrefetchTexts();
}

QString TCaCharactorList::GetCharactorCommaText() const { return ToCommaText(FChaNameStrList); }

QString TCaCharactorList::GetCharactorName() const
{
    QString text;
    for (const QString& name : FChaNameStrList)
        text += name % QLatin1String("\r\n");
    return text;
}

void TCaCharactorList::Assign(const TObject* Src)
{
    auto* src = Supports<const TCaCharactorList>(Src);
    // Assigning a list to itself has to stop here, since Clear would destroy the items about to be
    // copied.
    if (!src || src == this)
        return;
    Clear();
    for (const auto& item : src->FItems) {
        auto copy = std::make_unique<TCaCharactorItem>();
        copy->Assign(item.get());
        Add(std::move(copy));
    }
}

bool TCaCharactorList::Equals(const TObject* Item) const
{
    // The names are compared as well as the items, and both in order: the same characteristics in
    // another sequence are not equal.
    auto* other = Supports<const TCaCharactorList>(Item);
    if (!other || other->FChaNameStrList != FChaNameStrList || other->Count() != Count())
        return false;
    for (size_t i = 0; i < FItems.size(); ++i)
        if (!FItems[i]->Equals(other->FItems[i].get()))
            return false;
    return true;
}

int TCaCharactorList::WriteToStream(QIODevice* Stream)
{
    const QString name = GetElementName();
    WriteText(Stream, QString(QLatin1Char('<') % name % QLatin1Char('>')));
    for (const auto& item : FItems)
        WriteChild(Stream, item.get(), QStringLiteral("CHA"));
    WriteText(Stream, QString(QLatin1String("</") % name % QLatin1Char('>')));
    return 0;
}

void TCaCharactorList::ReadChildElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child, int&)
{
    if (!SameText(Name, QStringLiteral("CHA")))
        return;
    auto item = std::make_unique<TCaCharactorItem>();
    item->ReadAttributes(Attrs);
    // The pointer is taken before the move empties item; from Add on the list owns the object.
    TCaCharactorItem* raw = item.get();
    Add(std::move(item));
    Child = raw;
}
