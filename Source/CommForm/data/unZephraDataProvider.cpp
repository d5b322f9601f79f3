/*
 * Turns row objects into cell text and edited text back into property values. Reading and writing
 * a cell both start in CellAccess, which finds row object, field and property access; ReadCell or
 * SetEditText then converts by the field's data type. The getters compute an answer first and let
 * an event replace it, while Add, Delete and the setters for selection and expansion ask a Before
 * event first and raise an After event once the work is done. The data view and the component view
 * are plain pointers that are not freed here.
 */
#include "CommForm/data/unZephraDataProvider.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <QDateTime>

// --- TZephraProvField ----------------------------------------------------------------------------

void TZephraProvField::SetFieldName(const QString& Value)
{
    if (!FCollection)
        return;
    // Empty names skip the duplicate test, so several new fields can stay unnamed side by side.
    if (!Value.isEmpty()) {
        for (int i = 0; i < FCollection->GetFieldCount(); ++i) {
            const TZephraProvField* other = FCollection->GetField(i);
            if (other != this && other->FFieldName == Value) {
                MessageDlg(QStringLiteral("字段名重复,无法设置!"), mtError, MsgDlgButtons({mbOK}));
                return;
            }
        }
    }
    FFieldName = Value;
}

QString TZephraProvField::GetDisplayName() const
{
    return FFieldName.isEmpty() ? ClassName() : FFieldName;
}

void TZephraProvField::Assign(const TZephraProvField& ASource)
{
    FFieldName = ASource.FFieldName;
    FPropName = ASource.FPropName;
    FDataType = ASource.FDataType;
}

// --- TZephraProvFields ---------------------------------------------------------------------------

TZephraProvField* TZephraProvFields::AddField()
{
    // The vector holds pointers, so a field's address stays valid while others are appended or
    // deleted.
    FItems.push_back(std::make_unique<TZephraProvField>(this));
    return FItems.back().get();
}

int TZephraProvFields::DeleteField(int Index)
{
    if (Index < 0 || Index >= GetFieldCount())
        return -1;
    // Later fields move down: after deleting index 1 of three, the former index 2 is index 1.
    // Pointers to the deleted field become invalid.
    FItems.erase(FItems.begin() + Index);
    return 0;
}

TZephraProvField* TZephraProvFields::GetField(int Index) const
{
    return Index >= 0 && Index < GetFieldCount() ? FItems[size_t(Index)].get() : nullptr;
}

TZephraProvField* TZephraProvFields::GetFieldByName(const QString& FieldName) const
{
    // Without this test an empty name would match the first unnamed field.
    if (FieldName.isEmpty())
        return nullptr;
    for (const auto& field : FItems)
        if (field->GetFieldName() == FieldName)
            return field.get();
    return nullptr;
}

void TZephraProvFields::SetFieldItem(int Index, const TZephraProvField& AValue)
{
    if (TZephraProvField* field = GetField(Index))
        field->Assign(AValue);
}

void TZephraProvFields::Assign(const TZephraProvFields& ASource)
{
    // Clearing the items would empty the source too when it is this same object.
    if (&ASource == this)
        return;
    FItems.clear();
    for (const auto& field : ASource.FItems)
        AddField()->Assign(*field);
}

// --- Conversions by data type --------------------------------------------------------------------

namespace {

// Text must parse as a true boolean; a value of another non-boolean type must convert to a
// non-zero number. So the number 2 is true, while 0, unparsable text and an empty variant are
// false.
bool VariantIsTrue(const QVariant& AValue)
{
    switch (AValue.typeId()) {
    case QMetaType::Bool:
        return AValue.toBool();
    case QMetaType::QString: {
        bool value = false;
        return TryStrToBool(AValue.toString(), value) && value;
    }
    default: {
        bool ok = false;
        const double number = AValue.toDouble(&ok);
        return ok && number != 0;
    }
    }
}

// The field type decides boolean and date texts; for the remaining types the value's own stored
// type decides, so a double in an untyped field still goes through FloatToStr.
QString VariantToFieldText(const QVariant& AValue, TZephraProvDataType AType)
{
    switch (AType) {
    case zdpBoolean:
        return VariantIsTrue(AValue) ? QStringLiteral("是") : QStringLiteral("否");
    case zdpDate:
        if (AValue.typeId() == QMetaType::QDateTime)
            return DateTimeToStr(AValue.toDateTime());
        // A date not stored as QDateTime is read as a number of days, the form FieldTextToVariant
        // writes.
        return DateTimeToStr(DaysToDateTime(AValue.toDouble()));
    default:
        // Numbers as the program writes them everywhere: 15 significant digits.
        if (AValue.typeId() == QMetaType::Double || AValue.typeId() == QMetaType::Float)
            return FloatToStr(AValue.toDouble());
        return AValue.toString();
    }
}

// The value to write for a text; false when the text is no value of the type.
bool FieldTextToVariant(const QString& AText, TZephraProvDataType AType, QVariant& AValue)
{
    // AValue is assigned only after a successful parse, so on failure it keeps what the caller
    // had, an empty variant in SetEditText.
    switch (AType) {
    case zdpInteger: {
        qint32 value = 0;
        if (!TryStrToInt(AText, value))
            return false;
        AValue = value;
        return true;
    }
    case zdpFloat: {
        double value = 0;
        if (!TryStrToFloat(AText, value))
            return false;
        AValue = value;
        return true;
    }
    case zdpBoolean:
        // Boolean text never fails: only the exact word 是 gives true, and other text, even an
        // empty one, gives false.
        AValue = AText == QStringLiteral("是");
        return true;
    case zdpDate: {
        QDateTime value;
        if (!TryStrToDateTime(AText, value))
            return false;
        AValue = DateTimeToDays(value);
        return true;
    }
    default:
        AValue = AText;
        return true;
    }
}

} // namespace

// --- TZephraDataProvider -------------------------------------------------------------------------

TZephraDataProvider::TZephraDataProvider(const QString& AName, const QString& AOwnerName)
    : FName(AName), FOwnerName(AOwnerName), FProvFields(std::make_unique<TZephraProvFields>(this))
{
}

TZephraDataProvider::~TZephraDataProvider()
{
    // Partners still linked forget this provider, so that none reaches a freed one.
    if (IZephraComponentView* view = FItfZepComponentView) {
        // The link is dropped before the view is called, so a call back into this provider finds
        // no component view.
        FItfZepComponentView = nullptr;
        if (view->GetProvider() == this)
            view->SetProvider(nullptr);
    }
    if (auto* support = dynamic_cast<IZephraDataProviderSupport*>(FDataView))
        if (support->GetProvider() == this)
            support->SetProvider(nullptr);
    FDataView = nullptr;
}

TZephraProvField* TZephraDataProvider::AddField(const QString& AFieldName, const QString& APropName,
                                                TZephraProvDataType ADataType)
{
    TZephraProvField* field = FProvFields->AddField();
    field->SetFieldName(AFieldName);
    field->SetPropName(APropName.isEmpty() ? AFieldName : APropName);
    field->SetDataType(ADataType);
    return field;
}

int TZephraDataProvider::SetDataView(IZephraDataView* ItfDataView)
{
    CheckProviderLink(this, ItfDataView, FOwnerName, FName);
    FDataView = ItfDataView;
    return 0;
}

// The field is looked up even without a row object, but the first failure wins: a missing row and
// an unknown name together give -1. AProps is assigned only once both are found, so callers set it
// to nullptr beforehand.
int TZephraDataProvider::CellAccess(int ARow, const QString& FieldName, TZephraProvField*& AField, IObjOperate*& AProps)
{
    int code = 0;
    TObject* obj = GetRowDataObj(ARow);
    if (!obj)
        code = -1;
    AField = GetFieldByName(FieldName);
    if (code == 0 && !AField)
        code = -2;
    if (code == 0) {
        AProps = dynamic_cast<IObjOperate*>(obj);
        if (!AProps)
            code = -3;
    }
    return code;
}

// AForEdit picks both the property getter and the closing event. Value stays empty on failure, so
// the handler sees an empty text together with the code, and whatever it leaves in either is what
// the caller gets.
int TZephraDataProvider::ReadCell(int ARow, const QString& FieldName, QString& Value, bool AForEdit)
{
    Value.clear();
    TZephraProvField* field = nullptr;
    IObjOperate* props = nullptr;
    int code = CellAccess(ARow, FieldName, field, props);
    if (code == 0) {
        QVariant value;
        const int read = AForEdit ? props->GetEditProp(field->GetPropName(), value)
                                  : props->GetProp(field->GetPropName(), value);
        if (read != 0)
            code = -4;
        else
            Value = VariantToFieldText(value, field->GetDataType());
    }
    const TZephraProvTextEvent& event = AForEdit ? OnGetProviderEditText : OnGetProviderText;
    if (event)
        event(this, ARow, FieldName, Value, code);
    return code;
}

int TZephraDataProvider::GetText(int ARow, const QString& FieldName, QString& Value)
{
    return ReadCell(ARow, FieldName, Value, false);
}

int TZephraDataProvider::GetEditText(int ARow, const QString& FieldName, QString& Value)
{
    return ReadCell(ARow, FieldName, Value, true);
}

// Locates the cell and converts the text, lets the Before handler change value and code, then
// writes only if the code is 0. For "abc" in an integer field the handler gets an empty value and
// -4; if it puts in 7 and sets 0, 7 is written.
int TZephraDataProvider::SetEditText(int ARow, const QString& FieldName, const QString& Value)
{
    TZephraProvField* field = nullptr;
    IObjOperate* props = nullptr;
    int code = CellAccess(ARow, FieldName, field, props);
    QVariant value;
    if (code != 0)
        value = Value;
    else if (!FieldTextToVariant(Value, field->GetDataType(), value))
        code = -4;
    if (OnBeforeSetProviderEidtText)
        OnBeforeSetProviderEidtText(this, ARow, FieldName, value, code);
    if (code != 0)
        return code;
    // props is null when the handler accepted a cell that CellAccess could not reach; the write is
    // then skipped and the After event still runs. A non-null props implies a found field, so
    // field needs no test.
    if (props && props->SetProp(field->GetPropName(), value) != 0)
        code = -5;
    if (OnAfterSetProviderEidtText)
        OnAfterSetProviderEidtText(this, ARow, FieldName, value, code);
    return code;
}

int TZephraDataProvider::GetEditMask(int ARow, const QString& FieldName, QString& Value)
{
    Value.clear();
    // A handler must set the code as well as the mask, or the caller still gets -1.
    int code = -1;
    if (OnGetProviderEditMask)
        OnGetProviderEditMask(this, ARow, FieldName, Value, code);
    return code;
}

int TZephraDataProvider::GetRowCount()
{
    int count = FDataView ? FDataView->Count() : 0;
    if (OnGetProviderRowCount)
        OnGetProviderRowCount(this, count);
    return count;
}

int TZephraDataProvider::Add(int ARow, TObject* AObject)
{
    int code = -1;
    // The handler receives ARow and AObject by reference, so its changes reach the view's Add when
    // it leaves the code non-zero.
    if (OnBeforeProviderAddObject) {
        OnBeforeProviderAddObject(this, ARow, AObject, code);
        if (code == 0)
            return 0;
    }
    if (!FDataView)
        return -1;
    code = FDataView->Add(ARow, AObject);
    if (OnAfterProviderAddObject)
        OnAfterProviderAddObject(this, ARow, AObject, code);
    return code;
}

int TZephraDataProvider::Delete(int ARow)
{
    int code = -1;
    if (OnBeforeProviderDelete) {
        OnBeforeProviderDelete(this, ARow, code);
        if (code == 0)
            return 0;
    }
    // Tested after the Before event, because that handler may have changed ARow.
    if (!FDataView || ARow < 0 || ARow >= FDataView->Count())
        return -1;
    code = FDataView->Delete(ARow);
    if (OnAfterProviderDelete)
        OnAfterProviderDelete(this, ARow, code);
    return code;
}

TObject* TZephraDataProvider::GetRowDataObj(int ARow)
{
    TObject* obj = FDataView ? FDataView->GetItem(ARow) : nullptr;
    // The event runs for any row, even with no data view, and can supply an object there.
    if (OnGetProviderRowDataObj)
        OnGetProviderRowDataObj(this, ARow, obj);
    return obj;
}

int TZephraDataProvider::GetRowDataObjLayer(int ARow)
{
    auto* item = dynamic_cast<IBaseItem*>(GetRowDataObj(ARow));
    int layer = item ? item->GetLayer() : 0;
    if (OnGetProviderRowDataObjLayer)
        OnGetProviderRowDataObjLayer(this, ARow, layer);
    return layer;
}

// The range is the view's own, so rows that exist only through the event handlers give nullptr
// here although CellAccess can serve them. A non-null result also means FDataView was set, which
// SetExpanded relies on.
IBaseItem* TZephraDataProvider::RowItem(int ARow)
{
    if (!FDataView || ARow < 0 || ARow >= FDataView->Count())
        return nullptr;
    return dynamic_cast<IBaseItem*>(GetRowDataObj(ARow));
}

bool TZephraDataProvider::GetSelected(int ARow)
{
    IBaseItem* item = RowItem(ARow);
    bool selected = item && item->GetSelected();
    if (OnGetProviderRowSelected)
        OnGetProviderRowSelected(this, ARow, selected);
    return selected;
}

int TZephraDataProvider::SetSelected(int ARow, bool ASelected)
{
    int code = -1;
    if (OnBeforeSetProviderRowSelected) {
        OnBeforeSetProviderRowSelected(this, ARow, ASelected, code);
        if (code == 0)
            return 0;
    }
    IBaseItem* item = RowItem(ARow);
    if (!item)
        return -1;
    item->SetSelected(ASelected);
    code = 0;
    if (OnAfterSetProviderRowSelected)
        OnAfterSetProviderRowSelected(this, ARow, ASelected, code);
    return code;
}

int TZephraDataProvider::GetExpanded(int ARow)
{
    int expanded = 0;
    if (FDataView && ARow >= 0 && ARow < FDataView->Count()) {
        TObject* obj = GetRowDataObj(ARow);
        auto* list = dynamic_cast<IList*>(obj);
        auto* item = dynamic_cast<IBaseItem*>(obj);
        // Only a list with at least one child counts as expandable, so a childless item gives 0
        // even if its own expanded flag is set.
        if (list && list->Count() > 0 && item)
            expanded = item->GetExpanded() ? 1 : -1;
    }
    if (OnGetProviderRowExpanded)
        OnGetProviderRowExpanded(this, ARow, expanded);
    return expanded;
}

int TZephraDataProvider::SetExpanded(int ARow, int AExpanded)
{
    int code = -1;
    if (OnBeforeSetProviderRowExpanded) {
        OnBeforeSetProviderRowExpanded(this, ARow, AExpanded, code);
        if (code == 0)
            return 0;
    }
    IBaseItem* item = RowItem(ARow);
    if (!item)
        return -1;
    code = 0;
    const bool expanded = item->GetExpanded();
    if ((AExpanded > 0 && expanded) || (AExpanded < 0 && !expanded))
        return 0;
    // A request of 0 inverts the present state: a collapsed row expands, an expanded one falls to
    // the else branch.
    if (AExpanded > 0 || (AExpanded == 0 && !expanded))
        item->Expand(false);
    else
        item->Collapse(false);
    // The rebind can renumber rows, yet the After handler still gets ARow as it was before.
    FDataView->DataViewBind();
    if (OnAfterSetProviderRowExpanded)
        OnAfterSetProviderRowExpanded(this, ARow, AExpanded, code);
    return code;
}

int TZephraDataProvider::RefreshView()
{
    if (!FItfZepComponentView || !FDataView)
        return -1;
    const int code = FDataView->DataViewBind();
    FItfZepComponentView->RefreshView();
    return code;
}

int TZephraDataProvider::DataBind()
{
    int code = -1;
    if (OnBeforeProviderDataBind)
        OnBeforeProviderDataBind(this, code);
    // Any code but 0 goes on to bind, and what the handler left is then replaced by the bind's
    // result or -1.
    if (code != 0) {
        if (FDataView) {
            code = FDataView->DataViewBind();
            if (FItfZepComponentView)
                FItfZepComponentView->RefreshData();
        } else {
            code = -1;
        }
    }
    if (OnAfterProviderDataBind)
        OnAfterProviderDataBind(this, code);
    return code;
}

int TZephraDataProvider::SetIZephraComponentView(IZephraComponentView* AView)
{
    FItfZepComponentView = AView;
    return 0;
}

int TZephraDataProvider::LoadProviderData(const QString&)
{
    throw ENotImplemented(QStringLiteral("TNorvexDataProvider.LoadProviderData not complete"));
}

int TZephraDataProvider::SaveProviderData(const QString&)
{
    throw ENotImplemented(QStringLiteral("TNorvexDataProvider.SaveProviderData not complete"));
}
