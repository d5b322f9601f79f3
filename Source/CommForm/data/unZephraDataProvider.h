#pragma once
// The data provider: serves the rows of a data view to a bound grid or form panel, one cell per
// named field, read from and written to the row object's property of that field through
// IObjOperate and converted by the field's data type. Every operation offers the owning form an
// event through which it can supply, correct or veto the result.
//
// Result codes: 0 done; -1 no row object (also no data view, a row outside the view, no
// component view, and the entry value of the Before events of Add, Delete, SetSelected,
// SetExpanded and DataBind); -2 no field of that name; -3 the row object has no IObjOperate;
// -4 the property could not be read, or the text not converted to the field's type; -5 the
// property could not be written. The first code met wins.
#include "BusiModel/foundation/unBaseDataView.h"
#include "BusiModel/foundation/unBaseItem.h"
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

class TZephraProvFields;

// One field: the name grids and edit controls ask for, the row object's property that holds
// the value, and how the value is converted. A collection item; its collection owns it.
class TZephraProvField : public TObject, public IZephraProvField {
    CA_CLASS(TZephraProvField, TObject)
public:
    TZephraProvField() = default;
    explicit TZephraProvField(TZephraProvFields* ACollection) : FCollection(ACollection) { }

    QString GetFieldName() const override { return FFieldName; }
    // Only inside a collection. An empty name is always taken; a name another field of the
    // collection has (exact comparison) shows the error box "字段名重复,无法设置!" and the old
    // name stays.
    void SetFieldName(const QString& Value) override;
    TZephraProvDataType GetDataType() const override { return FDataType; }
    void SetDataType(TZephraProvDataType Value) override { FDataType = Value; }
    QString GetPropName() const { return FPropName; }
    void SetPropName(const QString& Value) { FPropName = Value; }
    // The field name, or the class name for a field without one.
    QString GetDisplayName() const;
    // Copies the field name, the property name and the data type.
    void Assign(const TZephraProvField& ASource);
    TZephraProvFields* GetCollection() const { return FCollection; }

private:
    TZephraProvFields* FCollection = nullptr;
    QString FFieldName;
    TZephraProvDataType FDataType = zdpNone;
    QString FPropName;
};

// The fields of a provider, in order.
class TZephraProvFields : public TObject, public IZephraProvFields {
    CA_CLASS(TZephraProvFields, TObject)
public:
    explicit TZephraProvFields(TObject* AOwner = nullptr) : FOwner(AOwner) { }
    TZephraProvFields(const TZephraProvFields&) = delete;
    TZephraProvFields& operator=(const TZephraProvFields&) = delete;

    // Appends a new, unnamed field.
    TZephraProvField* AddField() override;
    // Removes and frees the field; 0, or -1 for an index outside the fields.
    int DeleteField(int Index) override;
    // nullptr outside 0..Count-1.
    TZephraProvField* GetField(int Index) const override;
    // nullptr for an empty name; else the first field of exactly that name (case counts).
    TZephraProvField* GetFieldByName(const QString& FieldName) const override;
    int GetFieldCount() const override { return int(FItems.size()); }
    // Assigns AValue into the field at Index; an index outside the fields is ignored.
    void SetFieldItem(int Index, const TZephraProvField& AValue);
    // Makes this collection a copy of ASource's fields.
    void Assign(const TZephraProvFields& ASource);
    TObject* GetOwner() const { return FOwner; }

private:
    TObject* FOwner;
    std::vector<std::unique_ptr<TZephraProvField>> FItems;
};

// The events; every handler receives the provider as Sender first. Parameters passed by
// reference may be changed by the handler.
using TZephraProvTextEvent =
    std::function<void(TObject* Sender, int ARow, const QString& FieldName, QString& Value, int& HRValue)>;
using TZephraProvRowCountEvent = std::function<void(TObject* Sender, int& ARowCount)>;
using TZephraProvRowDataObjEvent = std::function<void(TObject* Sender, int ARow, TObject*& AObject)>;
using TZephraProvRowLayerEvent = std::function<void(TObject* Sender, int ARow, int& ALayer)>;
using TZephraProvRowSelectedEvent = std::function<void(TObject* Sender, int ARow, bool& ASelected)>;
using TZephraProvRowExpandedEvent = std::function<void(TObject* Sender, int ARow, int& AExpanded)>;
using TZephraProvSetEidtTextEvent =
    std::function<void(TObject* Sender, int ARow, const QString& FieldName, QVariant& Value, int& HRValue)>;
using TZephraProvAddObjectEvent = std::function<void(TObject* Sender, int& ARow, TObject*& AObject, int& HRValue)>;
using TZephraProvDeleteEvent = std::function<void(TObject* Sender, int& ADelRow, int& HRValue)>;
using TZephraProvSetSelectedEvent = std::function<void(TObject* Sender, int ARow, bool& ASelected, int& HRValue)>;
using TZephraProvSetExpandedEvent = std::function<void(TObject* Sender, int ARow, int& AExpanded, int& HRValue)>;
using TZephraProvDataBindEvent = std::function<void(TObject* Sender, int& HRValue)>;

class TZephraDataProvider : public TObject, public IInterfaceRef, public IZephraDataViewSupport,
                            public IZephraProvFields, public IZephraDataProvider {
    CA_CLASS(TZephraDataProvider, TObject)
public:
    // AName and AOwnerName (the form's name) name the provider in its link error.
    explicit TZephraDataProvider(const QString& AName = QString(), const QString& AOwnerName = QString());
    // Unlinks the component view and the data view that still name this provider.
    ~TZephraDataProvider() override;
    TZephraDataProvider(const TZephraDataProvider&) = delete;
    TZephraDataProvider& operator=(const TZephraDataProvider&) = delete;

    TObject* GetObject() override { return this; }
    QString GetName() const { return FName; }

    // --- Fields ----------------------------------------------------------------------------------
    TZephraProvFields& GetFields() { return *FProvFields; }
    const TZephraProvFields& GetFields() const { return *FProvFields; }
    // Copies AFields into the provider's own collection.
    void SetFields(const TZephraProvFields& AFields) { FProvFields->Assign(AFields); }
    // A field as a form's layout sets it: the property name defaults to the field name.
    TZephraProvField* AddField(const QString& AFieldName, const QString& APropName = QString(),
                               TZephraProvDataType ADataType = zdpNone);
    TZephraProvField* AddField() override { return FProvFields->AddField(); }
    int DeleteField(int Index) override { return FProvFields->DeleteField(Index); }
    TZephraProvField* GetField(int Index) const override { return FProvFields->GetField(Index); }
    TZephraProvField* GetFieldByName(const QString& FieldName) const override
    {
        return FProvFields->GetFieldByName(FieldName);
    }
    int GetFieldCount() const override { return FProvFields->GetFieldCount(); }

    // --- IZephraDataViewSupport ------------------------------------------------------------------
    // nullptr unlinks. A view that names another provider raises ECaException
    // ("Provider控件[<form><provider>]报告:...") and nothing is stored. The view's own
    // SetProvider sets the back link.
    int SetDataView(IZephraDataView* ItfDataView) override;
    IZephraDataView* GetDataView() const override { return FDataView; }

    // --- IZephraDataProvider ---------------------------------------------------------------------
    // The text of a cell (Value cleared first); OnGetProviderText always runs last, whatever the
    // code, and may supply the text and the code.
    int GetText(int ARow, const QString& FieldName, QString& Value) override;
    // The same for editing: GetEditProp and OnGetProviderEditText.
    int GetEditText(int ARow, const QString& FieldName, QString& Value) override;
    // Converts Value by the field's type and writes it; see OnBeforeSetProviderEidtText.
    int SetEditText(int ARow, const QString& FieldName, const QString& Value) override;
    // Only OnGetProviderEditMask gives masks: -1 and no mask without a handler.
    int GetEditMask(int ARow, const QString& FieldName, QString& Value) override;
    // The view's count (0 without one), then OnGetProviderRowCount.
    int GetRowCount() override;
    // Before and After events around the view's Add; the view appends for a row outside it.
    int Add(int ARow, TObject* AObject) override;
    // Takes the row out of the view only; removing the object from the model is the handlers'.
    int Delete(int ARow) override;
    // The view's row object (none outside the rows), then OnGetProviderRowDataObj: every
    // operation takes its row object from here, so the event can stand objects in for all.
    TObject* GetRowDataObj(int ARow) override;
    // The row object's layer; 0 when it does not tell.
    int GetRowDataObjLayer(int ARow) override;
    bool GetSelected(int ARow) override;
    int SetSelected(int ARow, bool ASelected) override;
    // 0 for a row without children (or no row object), 1 expanded, -1 collapsed.
    int GetExpanded(int ARow) override;
    // > 0 expands, < 0 collapses, 0 toggles (not recursively), then the view binds again. A row
    // already in the asked state answers 0 at once, without rebind and After event.
    int SetExpanded(int ARow, int AExpanded) override;
    // The view binds again and the component view repaints; -1 without either.
    int RefreshView() override;
    // The view binds and the component view reloads, unless OnBeforeProviderDataBind set 0;
    // OnAfterProviderDataBind runs in every case.
    int DataBind() override;
    // Stores the component view (nullptr drops it); its own SetProvider sets the back link.
    int SetIZephraComponentView(IZephraComponentView* AView) override;
    IZephraComponentView* GetComponentView() const { return FItfZepComponentView; }
    // Not given: both raise ENotImplemented.
    int LoadProviderData(const QString& FileName) override;
    int SaveProviderData(const QString& FileName) override;

    TZephraProvTextEvent OnGetProviderText;
    TZephraProvTextEvent OnGetProviderEditText;
    TZephraProvTextEvent OnGetProviderEditMask;
    TZephraProvRowCountEvent OnGetProviderRowCount;
    TZephraProvRowDataObjEvent OnGetProviderRowDataObj;
    TZephraProvRowLayerEvent OnGetProviderRowDataObjLayer;
    TZephraProvRowSelectedEvent OnGetProviderRowSelected;
    TZephraProvRowExpandedEvent OnGetProviderRowExpanded;
    // HRValue enters with the code reached so far (0 when the text converted, -4 with an empty
    // Value when it did not). The provider writes only when the handler leaves or sets 0; a
    // handler may so accept a value of its own.
    TZephraProvSetEidtTextEvent OnBeforeSetProviderEidtText;
    // After the write (also after -5) or after a handler accepted a row the provider could not
    // reach.
    TZephraProvSetEidtTextEvent OnAfterSetProviderEidtText;
    // The Before events below receive HRValue -1; a handler that sets 0 declares the operation
    // done by itself: the provider does nothing further, raises no After event and answers 0.
    TZephraProvAddObjectEvent OnBeforeProviderAddObject;
    TZephraProvAddObjectEvent OnAfterProviderAddObject;
    TZephraProvDeleteEvent OnBeforeProviderDelete;
    TZephraProvDeleteEvent OnAfterProviderDelete;
    TZephraProvSetSelectedEvent OnBeforeSetProviderRowSelected;
    TZephraProvSetSelectedEvent OnAfterSetProviderRowSelected;
    TZephraProvSetExpandedEvent OnBeforeSetProviderRowExpanded;
    TZephraProvSetExpandedEvent OnAfterSetProviderRowExpanded;
    TZephraProvDataBindEvent OnBeforeProviderDataBind;
    TZephraProvDataBindEvent OnAfterProviderDataBind;

private:
    // The row object, the field and (only while the code is 0) the property access of a cell:
    // 0, -1, -2 or -3, the first met.
    int CellAccess(int ARow, const QString& FieldName, TZephraProvField*& AField, IObjOperate*& AProps);
    int ReadCell(int ARow, const QString& FieldName, QString& Value, bool AForEdit);
    // The row object as IBaseItem when the row lies inside the view.
    IBaseItem* RowItem(int ARow);

    QString FName;
    QString FOwnerName;
    IZephraDataView* FDataView = nullptr;
    std::unique_ptr<TZephraProvFields> FProvFields;
    IZephraComponentView* FItfZepComponentView = nullptr;
};
