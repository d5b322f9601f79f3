/*
 * Keeps trees of guide items in memory, copies them, writes and reads them as nested "GI"
 * elements, and fills single items from the table "Listing" of a bill database. Copying, writing
 * and reading all go down child by child, so a tree of any depth keeps its shape. GenGuidItem is
 * the way in from a bill number: it adds an item first and then has the item read its own row.
 */
#include "BusiModel/quantities/unCaGuidItem.h"
#include "BusiModel/foundation/db/unBaseDB.h"
#include <QScopeGuard>
#include "BusiModel/bills/unCaQDDELibrary.h"
#include <QStringBuilder>

namespace {

// Copies of the source's guide items, owned by AOwner, in order.
void CopyGuidItems(TCaBaseItemList* AOwner, const TCaBaseItemList* ASrc)
{
    // Clearing first makes the result an exact replacement, so whatever a base Assign may have put
    // here cannot end up next to the copies. The recursion runs through item->Assign, which calls
    // this function again for the children of each copy.
    AOwner->Clear();
    for (int i = 0; i < ASrc->Count(); ++i) {
        auto item = std::make_unique<TCaGuidItem>();
        item->SetOwner(AOwner);
        item->Assign(ASrc->GetItem(i));
        AOwner->IOwningList::Add(std::move(item));
    }
}

} // namespace

void TCaGuidItem::Assign(const TObject* Src)
{
    // The base part is copied before the type is known, so a source of another class still passes
    // through the base Assign and only the guide fields and children are left alone. The list's
    // own Assign tests the type first and then changes nothing.
    TCaBaseItemList::Assign(Src);
    auto* src = Supports<const TCaGuidItem>(Src);
    if (!src)
        return;
    FListCode = src->FListCode;
    FSumCode = src->FSumCode;
    FUnits = src->FUnits;
    FDBVer = src->FDBVer;
    FSpec = src->FSpec;
    CopyGuidItems(this, src);
}

bool TCaGuidItem::ReadDataFromDB(const QString& AID, const QString& ACode, const QString&)
{
    TBaseDB* db = TUniDACFactory::GetInstance()->OpenDB(AID);
    if (!db)
        return false;
    std::unique_ptr<TDBDataSet> ds = db->Query(QStringLiteral("select * from \"Listing\" where \"No\" = ?"), {ACode});
    if (!ds)
        return false;
    // Closes the data set on every return below, including the early ones for no row, several rows
    // or a missing column.
    auto close = qScopeGuard([&] { ds->Close(); });
    if (ds->GetRecordCount() == 0) {
        SetCode(ACode);
        return false;
    }
    // Several rows for one number are ambiguous, so none is taken and the item stays as it was.
    if (ds->GetRecordCount() > 1)
        return false;
    ds->First();
    const int no = ds->IndexOfField(QStringLiteral("No"));
    const int name = ds->IndexOfField(QStringLiteral("Name"));
    const int unit = ds->IndexOfField(QStringLiteral("Unit"));
    // Columns are tested one at a time, just before use. A table without "Unit" therefore answers
    // false with number and name already set, and callers cannot read false as "unchanged".
    if (no < 0)
        return false;
    FListCode = ds->Field(no).toString();
    if (name < 0)
        return false;
    SetName(ds->Field(name).toString());
    if (unit < 0)
        return false;
    FUnits = ds->Field(unit).toString();
    return true;
}

int TCaGuidItem::WriteToStream(QIODevice* Stream)
{
    const QString element = ElementNameOr(QStringLiteral("GI"));
    WriteText(Stream, QString(QLatin1Char('<') % element % XMLAttrText("LCODE", FListCode) % XMLAttrText("NM", FName) %
                              XMLAttrText("Units", FUnits) % XMLAttrText("SCODE", FSumCode) %
                              XMLAttrText("DBV", FDBVer) % XMLAttrText("Spec", FSpec) % QLatin1Char('>')));
    for (int i = 0; i < Count(); ++i)
        WriteChild(Stream, GetItem(i), QStringLiteral("GI"));
    WriteText(Stream, QString(QLatin1String("</") % element % QLatin1Char('>')));
    return 0;
}

void TCaGuidItem::ReadAttributes(const TCaSAXAttributes& Attrs)
{
    // These five values go to locals first and reach the fields together further down, so a read
    // that is broken off by an exception does not leave them half replaced.
    QString listCode = Attrs.GetValueFromName("LCODE");
    QString name = Attrs.GetValueFromName("NM");
    QString units = Attrs.GetValueFromName("Units");
    QString sumCode = Attrs.GetValueFromName("SCODE");
    QString dbVer = Attrs.GetValueFromName("DBV");
    // Files without "Spec" are read on: abandoning them would lose every summary after it.
    FSpec = Attrs.ValueFromNameDef("Spec", QString());
    FListCode = std::move(listCode);
    FName = std::move(name);
    FUnits = std::move(units);
    FSumCode = std::move(sumCode);
    FDBVer = std::move(dbVer);
}

void TCaGuidItem::ReadChildElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child, int&)
{
    if (Name == QStringLiteral("GI"))
        AddReadingChild(this, *this, std::make_unique<TCaGuidItem>(), Attrs, Child);
}

void TCaGuidItemList::Assign(const TObject* Src)
{
    auto* src = Supports<const TCaGuidItemList>(Src);
    if (!src)
        return;
    TCaBaseItemList::Assign(Src);
    CopyGuidItems(this, src);
}

int TCaGuidItemList::IndexOfListCode(const QString& AListCode) const
{
    for (int i = 0; i < Count(); ++i)
        if (TCaGuidItem* item = GetGuidItem(i); item && item->GetListCode() == AListCode)
            return i;
    return -1;
}

QString TCaGuidItemList::BillDatabasePath(const QString& AQSpec) { return TCaQDDELibrary::ListDBPath(AQSpec); }

TCaGuidItem* TCaGuidItemList::GenGuidItem(const QString& AListNo, const QString& AQSpec)
{
    if (AListNo.isEmpty())
        return nullptr;
    auto item = std::make_unique<TCaGuidItem>();
    item->SetOwner(this);
    TCaGuidItem* raw = item.get();
    IOwningList::Add(std::move(item));
    // The item is already in the list, so a failed read does not remove it. When the number has no
    // row, the list code stays empty and IndexOfListCode will not find the item under AListNo.
    if (const QString path = BillDatabasePath(AQSpec); !path.isEmpty())
        (void)raw->ReadDataFromDB(path, AListNo, AQSpec);
    return raw;
}

int TCaGuidItemList::WriteToStream(QIODevice* Stream)
{
    const QString element = ElementNameOr(QStringLiteral("GILST"));
    WriteText(Stream, QString(QLatin1Char('<') % element % QLatin1Char('>')));
    for (int i = 0; i < Count(); ++i)
        WriteChild(Stream, GetItem(i), QStringLiteral("GI"));
    WriteText(Stream, QString(QLatin1String("</") % element % QLatin1Char('>')));
    return 0;
}

void TCaGuidItemList::ReadChildElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child, int&)
{
    if (Name == QStringLiteral("GI"))
        AddReadingChild(this, *this, std::make_unique<TCaGuidItem>(), Attrs, Child);
}
