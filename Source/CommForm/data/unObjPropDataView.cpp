/*
 * Shows the properties of a data object as rows of name and value. DataViewBind makes one row per
 * meta-object property; a row keeps only the property name and reads or writes the value through
 * the view's current data object. The view owns the rows in FRowItems, while the base list refers
 * to them.
 */
#include "CommForm/data/unObjPropDataView.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include <QMetaProperty>

TPropRowItem::TPropRowItem(TBaseDataView* ABaseDataView) : FViewOwner(dynamic_cast<TObjPropDataView*>(ABaseDataView))
{
    // Later methods use FViewOwner unchecked, relying on this test.
    if (!FViewOwner)
        throw ECaException(QStringLiteral("TPropRowItem的FViewOwner必须是TObjPropDataView"));
}

IObjOperate* TPropRowItem::DataProps() const
{
    TObject* data = FViewOwner->GetDataObject();
    return data ? dynamic_cast<IObjOperate*>(data) : nullptr;
}

QVariant TPropRowItem::ReadPropValue() const
{
    // Without a property interface the value is an empty string, not an invalid QVariant.
    QVariant value;
    if (const IObjOperate* props = DataProps())
        props->GetProp(FPropName, value);
    else
        value = QString();
    return value;
}

void TPropRowItem::WritePropValue(const QVariant& Value)
{
    if (IObjOperate* props = DataProps())
        props->SetProp(FPropName, Value);
}

int TPropRowItem::SetProp(const QString& PropName, const QVariant& value)
{
    // For a row named "Width", setting "PropValue" in any letter case sets Width on the data
    // object.
    if (PropName.compare(QLatin1String("PropValue"), Qt::CaseInsensitive) != 0)
        return TBaseItem::SetProp(PropName, value);
    IObjOperate* props = DataProps();
    return props ? props->SetProp(FPropName, value) : 0;
}

bool TPropRowItem::Equals(const TObject* Item) const
{
    const auto* other = dynamic_cast<const TPropRowItem*>(Item);
    return other && other->ClassType() == ClassType() && other->FPropName == FPropName &&
           other->ReadPropValue() == ReadPropValue();
}

TObjPropDataView::TObjPropDataView() = default;

TObjPropDataView::~TObjPropDataView()
{
    // The rows are freed before the base unlinks the provider: its list must not keep them.
    TBaseDataView::Clear();
}

void TObjPropDataView::Clear()
{
    // The base list is emptied first, while the rows it refers to still exist.
    TBaseDataView::Clear();
    FRowItems.clear();
}

TPropRowItem* TObjPropDataView::CreateRowItem()
{
    FRowItems.push_back(std::make_unique<TPropRowItem>(this));
    return FRowItems.back().get();
}

int TObjPropDataView::AddPropRow(const QString& APropName, const QString& ACaption, int Index)
{
    TPropRowItem* row = CreateRowItem();
    row->SetPropName(APropName);
    row->SetCaption(ACaption);
    // A row that Add refuses stays owned until the next Clear.
    return Add(Index, row) < 0 ? -1 : 0;
}

int TObjPropDataView::DataViewBind()
{
    // Runs before the check, so a view without a data object ends up empty.
    Clear();
    if (!FDataObject)
        return -1;
    if (const QMetaObject* meta = FDataObject->GetMetaObject())
        for (int i = 0; i < meta->propertyCount(); ++i) {
            const QString name = QString::fromLatin1(meta->property(i).name());
            AddPropRow(name, name, -1);
        }
    return 0;
}
