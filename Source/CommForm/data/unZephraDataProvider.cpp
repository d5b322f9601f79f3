#include "CommForm/unZephraDataProvider.h"
#include "BusiModel/foundation/unBaseItem.h"
#include <QVariant>

TZephraDataProvider::TZephraDataProvider(const QString& AName, const QString& AOwnerName)
    : FName(AName), FOwnerName(AOwnerName)
{
}

TZephraDataProvider::~TZephraDataProvider()
{
    // A view still linked forgets this provider, so that it never reaches a freed one.
    if (auto* support = dynamic_cast<IZephraDataProviderSupport*>(FDataView))
        if (support->GetProvider() == this)
            support->SetProvider(nullptr);
    if (FComponentView && FComponentView->GetProvider() == this)
        FComponentView->SetProvider(nullptr);
}

void TZephraDataProvider::AddField(const QString& AFieldName, const QString& APropName, TZephraProvDataType ADataType)
{
    FFields.push_back({AFieldName, APropName.isEmpty() ? AFieldName : APropName, ADataType});
}

const TZephraProvField* TZephraDataProvider::GetFieldByName(const QString& AFieldName) const
{
    for (const TZephraProvField& field : FFields)
        if (field.FieldName == AFieldName)
            return &field;
    return nullptr;
}

int TZephraDataProvider::SetDataView(IZephraDataView* ItfDataView)
{
    CheckProviderLink(this, ItfDataView, FOwnerName, FName);
    FDataView = ItfDataView;
    return 0;
}

int TZephraDataProvider::FieldAccess(int ARow, const QString& FieldName, IObjOperate*& AProps,
                                     const TZephraProvField*& AField)
{
    TObject* obj = GetRowDataObj(ARow);
    if (!obj)
        return -1;
    AField = GetFieldByName(FieldName);
    if (!AField)
        return -2;
    AProps = dynamic_cast<IObjOperate*>(obj);
    return AProps ? 0 : -3;
}

int TZephraDataProvider::GetText(int ARow, const QString& FieldName, QString& Value)
{
    const int status = ReadText(ARow, FieldName, Value);
    if (!OnGetProviderText)
        return status;
    if (status != 0)
        Value.clear();
    OnGetProviderText(ARow, FieldName, Value);
    return 0;
}

int TZephraDataProvider::ReadText(int ARow, const QString& FieldName, QString& Value)
{
    IObjOperate* props = nullptr;
    const TZephraProvField* field = nullptr;
    if (const int status = FieldAccess(ARow, FieldName, props, field); status != 0)
        return status;
    QVariant value;
    if (props->GetProp(field->PropName, value) != 0)
        return -3;
    Value = value.toString();
    return 0;
}

int TZephraDataProvider::GetEditText(int ARow, const QString& FieldName, QString& Value)
{
    const int status = ReadText(ARow, FieldName, Value);
    if (!OnGetProviderEditText)
        return status;
    if (status != 0)
        Value.clear();
    OnGetProviderEditText(ARow, FieldName, Value);
    return 0;
}

int TZephraDataProvider::SetEditText(int ARow, const QString& FieldName, const QString& Value)
{
    QString value = Value;
    int result = 0;
    bool handled = false;
    if (OnBeforeSetProviderEidtText) {
        OnBeforeSetProviderEidtText(ARow, FieldName, value, result, handled);
        if (result == -1)
            return -1;
    }
    if (!handled) {
        IObjOperate* props = nullptr;
        const TZephraProvField* field = nullptr;
        if (const int status = FieldAccess(ARow, FieldName, props, field); status != 0)
            return status;
        if (props->SetProp(field->PropName, value) != 0)
            return -5;
    }
    if (OnAfterSetProviderEidtText)
        OnAfterSetProviderEidtText(ARow, FieldName);
    return 0;
}

int TZephraDataProvider::GetEditMask(int, const QString&, QString& Value)
{
    Value.clear();
    return 0;
}

int TZephraDataProvider::GetRowCount()
{
    return FDataView ? FDataView->Count() : 0;
}

int TZephraDataProvider::Add(int ARow, TObject* AObject)
{
    return FDataView ? FDataView->Add(ARow, AObject) : -1;
}

int TZephraDataProvider::Delete(int ARow)
{
    return FDataView ? FDataView->Delete(ARow) : -1;
}

TObject* TZephraDataProvider::GetRowDataObj(int ARow)
{
    TObject* obj = FDataView ? FDataView->GetItem(ARow) : nullptr;
    if (OnGetProviderRowDataObj)
        OnGetProviderRowDataObj(ARow, obj);
    return obj;
}

int TZephraDataProvider::GetRowDataObjLayer(int ARow)
{
    auto* item = dynamic_cast<IBaseItem*>(GetRowDataObj(ARow));
    return item ? item->GetLayer() : 0;
}

bool TZephraDataProvider::GetSelected(int ARow)
{
    auto* item = dynamic_cast<IBaseItem*>(GetRowDataObj(ARow));
    return item && item->GetSelected();
}

int TZephraDataProvider::SetSelected(int ARow, bool ASelected)
{
    auto* item = dynamic_cast<IBaseItem*>(GetRowDataObj(ARow));
    if (!item)
        return -1;
    if (OnBeforeSetProviderRowSelected)
        OnBeforeSetProviderRowSelected(ARow, ASelected);
    item->SetSelected(ASelected);
    return 0;
}

int TZephraDataProvider::GetExpanded(int ARow)
{
    TObject* obj = GetRowDataObj(ARow);
    auto* list = dynamic_cast<IList*>(obj);
    auto* item = dynamic_cast<IBaseItem*>(obj);
    if (!item || !list || list->Count() == 0)
        return -1;
    return item->GetExpanded() ? 1 : 0;
}

int TZephraDataProvider::SetExpanded(int ARow, int AExpanded)
{
    auto* item = dynamic_cast<IBaseItem*>(GetRowDataObj(ARow));
    if (!item)
        return -1;
    if (AExpanded)
        item->Expand(false);
    else
        item->Collapse(false);
    return DataBind();
}

int TZephraDataProvider::RefreshView()
{
    if (!FComponentView)
        return -1;
    if (FDataView)
        FDataView->DataViewBind();
    FComponentView->RefreshView();
    return 0;
}

int TZephraDataProvider::DataBind()
{
    if (!FDataView)
        return -1;
    const int result = FDataView->DataViewBind();
    if (FComponentView)
        FComponentView->RefreshData();
    return result;
}

int TZephraDataProvider::SetIZephraComponentView(IZephraComponentView* AView)
{
    FComponentView = AView;
    return 0;
}
