#include "BusiModel/bills/unCaListing.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include <QScopeGuard>
#include <QStringBuilder>

namespace {
// Appends an item of the wanted kind with its owner set; -1 for another kind.
template <class T> int AddOwned(TCaBaseItemList& AList, TObject* AObj)
{
    auto* item = dynamic_cast<T*>(AObj);
    if (!item)
        return -1;
    item->SetOwner(&AList);
    return AList.TCaBaseItemList::Add(item);
}
} // namespace

void TCaListing::Assign(const TObject* Src)
{
    const auto* src = dynamic_cast<const TCaListing*>(Src);
    if (!src)
        return;
    TCaPersistentBaseItem::Assign(Src);
    Clear();
    for (int i = 0; i < src->Count(); ++i) {
        auto quota = std::make_unique<TCaQuota>();
        quota->Assign(src->GetItem(i));
        (void)IOwningList::Add(std::move(quota));
    }
}

int TCaListing::Add(TObject* AObj) { return AddOwned<TCaQuota>(*this, AObj); }

int TCaListing::IndexOfQuotaCode(const QString& ACode) const
{
    for (int i = 0; i < Count(); ++i)
        if (SameText(static_cast<const TCaQuota*>(GetItem(i))->GetCode(), ACode))
            return i;
    return -1;
}

int TCaQDDEItemList::Add(TObject* AObj) { return AddOwned<TCaListing>(*this, AObj); }

void TCaQDDEItemList::Assign(const TObject* Src)
{
    const auto* src = dynamic_cast<const TCaQDDEItemList*>(Src);
    if (!src)
        return;
    TCaPersistentBaseItem::Assign(Src);
    Clear();
    for (int i = 0; i < src->Count(); ++i) {
        auto listing = std::make_unique<TCaListing>();
        listing->SetOwner(this);
        listing->Assign(src->GetItem(i));
        (void)IOwningList::Add(std::move(listing));
    }
}

bool TCaQDDEItemList::Equals(const TObject* Item) const
{
    const auto* other = dynamic_cast<const TCaQDDEItemList*>(Item);
    if (!other || !TCaPersistentBaseItem::Equals(Item) || Count() != other->Count())
        return false;
    for (int i = 0; i < Count(); ++i)
        if (!static_cast<const TCaBaseItem*>(GetItem(i))->Equals(other->GetItem(i)))
            return false;
    return true;
}

int TCaQDDEItemList::WriteToStream(QIODevice* Stream)
{
    const QString name = ElementNameOr(GetElementName());
    WriteText(Stream, QString(QLatin1Char('<') % name % QLatin1String(" ID=\"") % GetID() % QLatin1String("\">")));
    auto close = qScopeGuard([&] { WriteText(Stream, QString(QLatin1String("</") % name % QLatin1Char('>'))); });
    for (int i = 0; i < Count(); ++i)
        WriteChild(Stream, GetItem(i), QStringLiteral("SI"));
    return 0;
}

void TCaQDDEItemList::ReadAttributes(const TCaSAXAttributes& Attrs) { ReadStoredID(Attrs); }

void TCaQDDEItemList::ReadChildElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child, int&)
{
    if (SameText(Name, GetElementName())) {
        ReadAttributes(Attrs);
        return;
    }
    if (!SameText(Name, QStringLiteral("SI")))
        return;
    std::unique_ptr<TCaBaseItem> item = BaseItemFactory().CreateCaBaseItemByName(Attrs.ValueFromNameDef("CN", QString()));
    if (!dynamic_cast<TCaListing*>(item.get()))
        return;
    AddReadingChild(this, *this, std::move(item), Attrs, Child);
}

// --- The exchange exporter ------------------------------------------------------------------------

namespace {
[[noreturn]] void RaiseNoExport() { throw ECaException(QStringLiteral("方法未实现！")); }
} // namespace

void TCaSZPrjocet::SetData(TObject* APrj, bool AAutoSupplement, const QString& AName)
{
    FPrj = APrj;
    FAutoSupplement = AAutoSupplement;
    FName = AName;
    FUnitPrjType.clear();
}

void TCaSZPrjocet::SetDataForBudget(TObject* APrj, bool AAutoSupplement, const QString& AName,
                                   const QString& AUnitPrjType)
{
    SetData(APrj, AAutoSupplement, AName);
    FUnitPrjType = AUnitPrjType;
}

void TCaSZPrjocet::ExportSZWJ(QIODevice*) { RaiseNoExport(); }
void TCaSZPrjocet::ExportSZWJForBudget(QIODevice*) { RaiseNoExport(); }
void TCaSZPrjocet::ExportSZWJ_06(QIODevice*) { RaiseNoExport(); }
void TCaSZPrjocet::ExportSZWJ_06ForBudget(QIODevice*) { RaiseNoExport(); }
void TCaSZPrjocet::ExportToValuation(QIODevice*) { RaiseNoExport(); }
void TCaSZPrjocet::ExportToValuationForBudget(QIODevice*) { RaiseNoExport(); }
