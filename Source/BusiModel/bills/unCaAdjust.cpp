/*
 * Stores the adjustments of a quota, reads and writes them as XML, and exports those that apply to
 * a valuation. Each item is an element without content whose attributes come from a shared base
 * plus what its class adds through OwnAttributesText and ReadOwnAttributes, which must stay in
 * step. The lists own their items and tell each one before it enters or leaves. A TCaAdjust can
 * take over a standard or an automatic adjustment and records which in its type letter, and that
 * letter later decides what is exported.
 */
#include "BusiModel/bills/unCaAdjust.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unObjectList.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/foundation/unCaXMLUtils.h"
#include <QStringBuilder>
#include <cstring>

namespace {

} // namespace

// --- TCaAdjustItemBase ---------------------------------------------------------------------

int TCaAdjustItemBase::WriteToStream(QIODevice* Stream)
{
    const QString name = GetElementName();
    // The derived class adds its attributes between the common ones and the end of the opening
    // tag, so its text must consist of complete attributes.
    WriteText(Stream, QString(QLatin1Char('<') % name % QLatin1String(" ID=\"") % GetID() % QLatin1Char('"') %
                              XMLAttrText(QLatin1String("Code"), GetCode()) % XMLAttrText(QLatin1String("Name"), GetName()) %
                              OwnAttributesText() % QLatin1String("></") % name % QLatin1Char('>')));
    return 0;
}

namespace {

// A quota made in the workbench numbers its adjustment lists and entries outside the project,
// so files hold them with the ID 0. No ID path names them: read as without an ID, they take a
// new one (a damaged ID still refuses the file).
const TCaSAXAttributes& IDAttributes(const TCaSAXAttributes& AAttrs)
{
    // It is returned by reference and must outlive the call, hence static.
    static const TCaSAXAttributes none;
    const char* raw = AAttrs.RawValue("ID");
    // Only the exact text 0 counts as no ID; anything else, such as 00, goes on to ReadStoredID
    // unchanged.
    return raw && std::strcmp(raw, "0") == 0 ? none : AAttrs;
}

} // namespace

void TCaAdjustItemBase::ReadAttributes(const TCaSAXAttributes& Attrs)
{
    ReadStoredID(IDAttributes(Attrs));
    // Code and name are fetched first but set last, after the derived class has read its own
    // attributes.
    const QString code = Attrs.GetValueFromName("Code");
    const QString name = Attrs.GetValueFromName("Name");
    ReadOwnAttributes(Attrs);
    SetCode(code);
    SetName(name);
}

// --- TCaStdAdjust --------------------------------------------------------------------------

void TCaStdAdjust::Assign(const TObject* Src)
{
    auto* src = Supports<const TCaStdAdjust>(Src);
    if (!src)
        return;
    TCaPersistentBaseItem::Assign(src);
    FExpr = src->FExpr;
}

QString TCaStdAdjust::OwnAttributesText() const { return XMLAttrText(QLatin1String("Expr"), FExpr); }

void TCaStdAdjust::ReadOwnAttributes(const TCaSAXAttributes& Attrs) { FExpr = Attrs.GetValueFromName("Expr"); }

// --- TCaAutoAdjustBase ---------------------------------------------------------------------

void TCaAutoAdjustBase::AssignAutoFields(const TCaAutoAdjustBase& Src)
{
    // The qualified call runs just the base class's copying. A virtual call would lead back to the
    // derived Assign that called this method, without end.
    TCaPersistentBaseItem::Assign(&Src);
    FUnits = Src.FUnits;
    FExpr = Src.FExpr;
    FBase = Src.FBase;
    FInput = Src.FInput;
    FDelta = Src.FDelta;
    FMode = Src.FMode;
    FBeforeName = Src.FBeforeName;
    FAfterName = Src.FAfterName;
    FMinus = Src.FMinus;
}

QString TCaAutoAdjustBase::OwnAttributesText() const
{
    return XMLAttrText(QLatin1String("Units"), FUnits) % XMLAttrText(QLatin1String("Expr"), FExpr) %
           XMLAttrText(QLatin1String("Base"), FBase) % XMLAttrText(QLatin1String("Input"), FInput) %
           XMLAttrText(QLatin1String("Delta"), FDelta) % XMLAttrText(QLatin1String("Mode"), FMode) %
           XMLAttrText(QLatin1String("BeforeName"), FBeforeName) % XMLAttrText(QLatin1String("AfterName"), FAfterName) %
           QLatin1String(" Minus=\"") % BoolToXMLStr(FMinus) % QLatin1Char('"');
}

void TCaAutoAdjustBase::ReadOwnAttributes(const TCaSAXAttributes& Attrs)
{
    // The eight texts are all fetched before the first field is assigned, so an exception during
    // fetching leaves the fields as they were.
    const QString units = Attrs.GetValueFromName("Units");
    const QString expr = Attrs.GetValueFromName("Expr");
    const QString base = Attrs.GetValueFromName("Base");
    const QString input = Attrs.GetValueFromName("Input");
    const QString delta = Attrs.GetValueFromName("Delta");
    const QString mode = Attrs.GetValueFromName("Mode");
    const QString beforeName = Attrs.GetValueFromName("BeforeName");
    const QString afterName = Attrs.GetValueFromName("AfterName");
    FUnits = units;
    FExpr = expr;
    FBase = base;
    FInput = input;
    FDelta = delta;
    FMode = mode;
    FBeforeName = beforeName;
    FAfterName = afterName;
    FMinus = XMLStrToBool(Attrs.ValueFromNameDef("Minus", QString()));
}

// --- TCaAutoAdjust -------------------------------------------------------------------------

void TCaAutoAdjust::Assign(const TObject* Src)
{
    if (auto* src = Supports<const TCaAutoAdjust>(Src))
        AssignAutoFields(*src);
}

// --- TCaAdjust -----------------------------------------------------------------------------

void TCaAdjust::Assign(const TObject* Src)
{
    auto* src = Supports<const TCaAdjust>(Src);
    if (!src)
        return;
    // The type letter is copied as well, so the copy is exported just like its source.
    AssignAutoFields(*src);
    FAdjustType = src->FAdjustType;
}

void TCaAdjust::AssignAutoAdjust(const TObject* Src)
{
    auto* src = Supports<const TCaAutoAdjust>(Src);
    if (!src)
        return;
    AssignAutoFields(*src);
    // The source has no type letter of its own; without this one AppendValuation would write
    // nothing for the item.
    FAdjustType = QStringLiteral("A");
}

void TCaAdjust::AssignStdAdjust(const TObject* Src)
{
    auto* src = Supports<const TCaStdAdjust>(Src);
    if (!src)
        return;
    // Only the base data and the expression are taken over. The automatic fields keep their
    // earlier values, which does no harm to the export, as type S writes the name alone.
    TCaPersistentBaseItem::Assign(src);
    FExpr = src->GetExpr();
    FAdjustType = QStringLiteral("S");
}

QString TCaAdjust::OwnAttributesText() const
{
    return TCaAutoAdjustBase::OwnAttributesText() % XMLAttrText(QLatin1String("AdjustType"), FAdjustType);
}

void TCaAdjust::ReadOwnAttributes(const TCaSAXAttributes& Attrs)
{
    const QString adjustType = Attrs.GetValueFromName("AdjustType");
    // The inherited reader must be called, or the automatic fields would be written to files but
    // not read back.
    TCaAutoAdjustBase::ReadOwnAttributes(Attrs);
    FAdjustType = adjustType;
}

template <class TOut> void TCaAdjust::AppendValuation(TOut& AOut) const
{
    if (FAdjustType == QLatin1String("S")) {
        AppendXMLLiteral(AOut, u"<stdAdj");
        AppendXMLAttr(AOut, "name", GetName());
        AppendXMLLiteral(AOut, u" />");
        return;
    }
    // An item with neither letter, such as one never assigned a type, adds nothing.
    if (FAdjustType != QLatin1String("A"))
        return;
    double base = 0, input = 0;
    // Both values must be numbers for the comparison; if either is not, the item is left out
    // without an error.
    if (!TryStrToFloat(FBase, base) || !TryStrToFloat(FInput, input))
        return;
    // With FMinus, any difference counts; without it, the input must exceed the base. Base 3 and
    // input 5 are exported either way, base 5 and input 3 only with FMinus, and equal values
    // never.
    if (FMinus ? base == input : !(base < input))
        return;
    AppendXMLLiteral(AOut, u"<autoAdj");
    AppendXMLAttr(AOut, "name", GetName());
    AppendXMLAttr(AOut, "unit", FUnits);
    AppendXMLAttr(AOut, "expr", FExpr);
    // The stored texts are written, not the parsed numbers, so the user's notation is kept.
    AppendXMLAttr(AOut, "base", FBase);
    AppendXMLAttr(AOut, "input", FInput);
    AppendXMLAttr(AOut, "delta", FDelta);
    AppendXMLAttr(AOut, "mode", FMode);
    AppendXMLAttr(AOut, "before", FBeforeName);
    AppendXMLAttr(AOut, "after", FAfterName);
    AppendXMLLiteral(AOut, u" minus=\"");
    AppendXMLEncoded(AOut, BoolToXMLStr(FMinus));
    AppendXMLLiteral(AOut, u"\" />");
}
// The template is defined in this source file, so each output type that other files use must be
// instantiated here.
template void TCaAdjust::AppendValuation(QString&) const;
template void TCaAdjust::AppendValuation(TXMLUtf8Buffer&) const;

void TCaAdjust::ExportToValuation(QIODevice* Stream)
{
    QString text;
    AppendValuation(text);
    // The text is collected first so that an item that does not apply leaves the stream untouched.
    if (!text.isEmpty())
        WriteText(Stream, text);
}

// --- TCaAdjustListBase ---------------------------------------------------------------------

TCaAdjustListBase::~TCaAdjustListBase() { FItems.clear(); }

bool TCaAdjustListBase::Accepts(const TObject* AObj) const
{
    // Classes derived from the item class are accepted too.
    return AObj && AObj->ClassType()->InheritsFrom(ItemClass());
}

int TCaAdjustListBase::Add(TObject* AObj)
{
    // A refused object is not taken over and stays the caller's; an accepted one belongs to the
    // list from the insertion on.
    if (!Accepts(AObj))
        return -1;
    auto* item = static_cast<TCaAdjustItemBase*>(AObj);
    // The item is told its future index while it is not yet in the list, so Count() is still the
    // old number.
    item->BeforeInsert(this, Count());
    FItems.emplace_back(item);
    return Count() - 1;
}

void TCaAdjustListBase::Insert(int index, TObject* AObj)
{
    if (!Accepts(AObj))
        return;
    // An index out of range appends: with three items, 7 becomes 3.
    if (index < 0 || index > Count())
        index = Count();
    auto* item = static_cast<TCaAdjustItemBase*>(AObj);
    item->BeforeInsert(this, index);
    FItems.emplace(FItems.begin() + index, item);
}

void TCaAdjustListBase::Delete(int index)
{
    if (index < 0 || index >= Count())
        return;
    // The item is notified while it is still alive and in the list; erasing it then destroys it.
    FItems[size_t(index)]->BeforeDele(this);
    FItems.erase(FItems.begin() + index);
}

int TCaAdjustListBase::IndexOfChecked(TObject* AObj) const
{
    if (!Supports<TCaBaseItem>(AObj))
        throw EInvalidCast(ClassName() + QStringLiteral("的子项必须是TCaBaseItem或其派生类!"));
    return IndexOf(AObj);
}

int TCaAdjustListBase::Remove(TObject* AObj)
{
    const int index = IndexOfChecked(AObj);
    if (index >= 0)
        Delete(index);
    // This is the index the item had before, as it has been destroyed by now.
    return index;
}

TObject* TCaAdjustListBase::Extract(TObject* AObj)
{
    const int index = IndexOfChecked(AObj);
    if (index < 0)
        return nullptr;
    FItems[size_t(index)]->BeforeDele(this);
    // Ownership must be released before the erase, which would otherwise destroy the item that is
    // returned. The caller owns it from here on.
    TCaAdjustItemBase* item = FItems[size_t(index)].release();
    FItems.erase(FItems.begin() + index);
    return item;
}

void TCaAdjustListBase::Move(int CurIndex, int NewIndex) { MoveOwned(FItems, CurIndex, NewIndex); }

void TCaAdjustListBase::Clear()
{
    while (!FItems.empty()) {
        // Items leave from the back, each notified first, so the indexes of those still waiting do
        // not change.
        FItems.back()->BeforeDele(this);
        FItems.pop_back();
    }
}

int TCaAdjustListBase::IndexOf(const TObject* AObj) const { return IndexOfOwned(FItems, AObj); }

TObject* TCaAdjustListBase::GetItem(int index) const
{
    // The list keeps ownership; the pointer is good only until the item is removed.
    return (index < 0 || index >= Count()) ? nullptr : FItems[size_t(index)].get();
}

void TCaAdjustListBase::Assign(const TObject* Src)
{
    TCaPersistentBaseItem::Assign(Src);
    auto* src = Supports<const TCaAdjustListBase>(Src);
    // The base data above are copied in any case, the items only from a list of exactly the same
    // class. Self-assignment must stop here, because Clear would empty the source as well.
    if (!src || src == this || src->ClassType() != ClassType())
        return;
    Clear();
    for (const auto& item : src->FItems) {
        std::unique_ptr<TCaAdjustItemBase> copy = NewInstanceAs<TCaAdjustItemBase>(ItemClass());
        // The copy gets its new owner before it is filled, the same order as when items are read
        // from a file.
        copy->SetOwner(this);
        copy->Assign(item.get());
        Add(std::move(copy));
    }
}

int TCaAdjustListBase::WriteToStream(QIODevice* Stream)
{
    const QString name = GetElementName();
    // The opening and closing tags are written even for an empty list, so its ID is kept.
    WriteText(Stream, QString(QLatin1Char('<') % name % QLatin1String(" ID=\"") % GetID() % QLatin1String("\">")));
    for (const auto& item : FItems)
        if (Accepts(item.get()))
            WriteChild(Stream, item.get(), ItemElementName());
    WriteText(Stream, QString(QLatin1String("</") % name % QLatin1Char('>')));
    return 0;
}

void TCaAdjustListBase::ReadAttributes(const TCaSAXAttributes& Attrs) { ReadStoredID(IDAttributes(Attrs)); }

void TCaAdjustListBase::ReadChildElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child, int&)
{
    // Its own element when the list is what is read.
    if (SameText(Name, GetElementName())) {
        ReadAttributes(Attrs);
        return;
    }
    // Elements of other names are ignored and leave Child as it was.
    if (!SameText(Name, ItemElementName()))
        return;
    std::unique_ptr<TCaAdjustItemBase> item = NewInstanceAs<TCaAdjustItemBase>(ItemClass());
    item->SetOwner(this);
    item->ReadAttributes(Attrs);
    // The plain pointer is taken before the move, which empties the smart pointer. The list owns
    // the item, and Child only lends it to the reader.
    TCaAdjustItemBase* raw = item.get();
    Add(std::move(item));
    Child = raw;
}

template <class TOut> void TCaAdjustList::AppendValuation(TOut& AOut) const
{
    // Items follow each other in list order with no enclosing element. If none applies, the output
    // stays unchanged, and ExportToValuation then writes nothing.
    for (const auto& item : FItems)
        if (auto* adjust = Supports<const TCaAdjust>(item.get()))
            adjust->AppendValuation(AOut);
}
template void TCaAdjustList::AppendValuation(QString&) const;
template void TCaAdjustList::AppendValuation(TXMLUtf8Buffer&) const;

void TCaAdjustList::ExportToValuation(QIODevice* Stream)
{
    QString text;
    AppendValuation(text);
    if (!text.isEmpty())
        WriteText(Stream, text);
}
