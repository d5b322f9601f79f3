#pragma once
// The data provider: serves the rows of a data view to a bound grid, one cell per named
// field, read from the row object's property of that field. Row layers, selected flags and
// open states are read from and written to the row objects.
#include "BusiModel/foundation/unBaseDataView.h"
#include "BusiModel/foundation/unBaseItem.h"
#include <functional>
#include <vector>

struct TZephraProvField {
    QString FieldName;
    // The row object's property; the field name when empty.
    QString PropName;
    TZephraProvDataType DataType = zdpString;
};

class TZephraDataProvider : public TObject, public IInterfaceRef, public IZephraDataProvider, public IZephraDataViewSupport {
    CA_CLASS(TZephraDataProvider, TObject)
public:
    // AName and AOwnerName name the provider in its link error.
    explicit TZephraDataProvider(const QString& AName = QString(), const QString& AOwnerName = QString());
    ~TZephraDataProvider() override;
    TZephraDataProvider(const TZephraDataProvider&) = delete;
    TZephraDataProvider& operator=(const TZephraDataProvider&) = delete;

    TObject* GetObject() override { return this; }
    void AddField(const QString& AFieldName, const QString& APropName = QString(), TZephraProvDataType ADataType = zdpString);
    const std::vector<TZephraProvField>& GetFields() const { return FFields; }
    const TZephraProvField* GetFieldByName(const QString& AFieldName) const;

    // --- IZephraDataViewSupport ----------------------------------------------------------------
    // nullptr drops the link. A view that names another provider raises ECaException and
    // nothing is stored.
    int SetDataView(IZephraDataView* ItfDataView) override;
    IZephraDataView* GetDataView() const override { return FDataView; }

    // --- IZephraDataProvider -------------------------------------------------------------------
    // 0, or -1 without a row object, -2 for an unknown field, -3 when the row has no property
    // access or no such property.
    int GetText(int ARow, const QString& FieldName, QString& Value) override;
    int GetEditText(int ARow, const QString& FieldName, QString& Value) override;
    int SetEditText(int ARow, const QString& FieldName, const QString& Value) override;
    int GetEditMask(int, const QString&, QString& Value) override;
    // The view's row count; 0 without a view.
    int GetRowCount() override;
    int Add(int ARow, TObject* AObject) override;
    int Delete(int ARow) override;
    // The view's row object (none outside the rows), then OnGetProviderRowDataObj.
    TObject* GetRowDataObj(int ARow) override;
    // The row object's layer; 0 when it does not tell.
    int GetRowDataObjLayer(int ARow) override;
    bool GetSelected(int ARow) override;
    int SetSelected(int ARow, bool ASelected) override;
    // -1 for a row without children, else 1 open and 0 closed.
    int GetExpanded(int ARow) override;
    // Opens or closes the row object, then the view builds its rows again and the grid reloads.
    int SetExpanded(int ARow, int AExpanded) override;
    // The view builds its rows again and the bound grid repaints; -1 without a grid.
    int RefreshView() override;
    // The view builds its rows and the bound grid reloads; the view's answer, -1 without one.
    int DataBind() override;
    int SetIZephraComponentView(IZephraComponentView* AView) override;
    IZephraComponentView* GetComponentView() const { return FComponentView; }
    int LoadProviderData(const QString&) override { return -1; }
    int SaveProviderData(const QString&) override { return -1; }

    std::function<void(int ARow, TObject*& AObject)> OnGetProviderRowDataObj;
    // The shown and the edited text of a cell, after the row object's property was read; the
    // handler may replace the text (also for a row without object or field).
    std::function<void(int ARow, const QString& FieldName, QString& Value)> OnGetProviderText;
    std::function<void(int ARow, const QString& FieldName, QString& Value)> OnGetProviderEditText;
    // Before an edit is stored: the handler may replace the value, refuse the edit with a
    // result of -1 (the old value stays), or store it itself and set Handled.
    std::function<void(int ARow, const QString& FieldName, QString& Value, int& Result, bool& Handled)>
        OnBeforeSetProviderEidtText;
    // After an edit was stored.
    std::function<void(int ARow, const QString& FieldName)> OnAfterSetProviderEidtText;
    // Before a row's selected flag is written; the handler may change the flag.
    std::function<void(int ARow, bool& ASelected)> OnBeforeSetProviderRowSelected;

private:
    // The row object's property of the field as text, without the events.
    int ReadText(int ARow, const QString& FieldName, QString& Value);
    // The row object's property access and the field; 0, or the status GetText answers.
    int FieldAccess(int ARow, const QString& FieldName, IObjOperate*& AProps, const TZephraProvField*& AField);

    QString FName;
    QString FOwnerName;
    IZephraDataView* FDataView = nullptr;
    IZephraComponentView* FComponentView = nullptr;
    std::vector<TZephraProvField> FFields;
};
