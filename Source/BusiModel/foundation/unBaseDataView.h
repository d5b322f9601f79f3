#pragma once
// Data views: the layer between a data object (an item or a list) and the provider that a
// grid or form panel shows. A view turns its data object into a flat list of row objects;
// the provider reads the rows by index and its fields by name. The view and the provider
// are linked both ways; the provider and the display side are built with the grids.
#include "BusiModel/foundation/unBaseItem.h"
#include "BusiModel/foundation/unObject.h"
#include "BusiModel/foundation/unObject.h"
#include <QList>
#include <QString>
#include <functional>

struct IZephraDataProvider;
struct IZephraComponentView;

// The data type of a provider field.
enum TZephraProvDataType : quint8 {
    zdpNone, zdpInteger, zdpFloat, zdpString, zdpBoolean, zdpDate, zdpExpr, zdpObject
};

// A data view as the provider sees it. Statuses: 0 success, negative failure.
struct IZephraDataView {
    virtual ~IZephraDataView() = default;
    virtual QString GetDataViewName() const = 0;
    virtual TObject* GetDataObject() const = 0;
    virtual int SetDataObject(TObject* ADataObject) = 0;
    virtual TObject* GetItem(int Index) const = 0;
    virtual int Count() const = 0;
    virtual int Add(int Index, TObject* AObject) = 0;
    virtual int Delete(int Index) = 0;
    virtual int Remove(TObject* AObject) = 0;
    virtual int Move(int CurIndex, int NewIndex) = 0;
    virtual int IndexOf(const TObject* AObject) const = 0;
    virtual void Clear() = 0;
    virtual int DataViewBind() = 0;
    virtual QString GetViewDataString() const = 0;
    virtual int SetViewDataString(const QString& sDataStr) = 0;
};

// Something that is linked to a provider (a data view, a grid, a form panel).
struct IZephraDataProviderSupport {
    virtual ~IZephraDataProviderSupport() = default;
    virtual int SetProvider(IZephraDataProvider* ItfDataProv) = 0;
    virtual IZephraDataProvider* GetProvider() const = 0;
};

// The provider side of the link to a data view.
struct IZephraDataViewSupport {
    virtual ~IZephraDataViewSupport() = default;
    virtual int SetDataView(IZephraDataView* ItfDataView) = 0;
    // nullptr when no view is linked.
    virtual IZephraDataView* GetDataView() const = 0;
};

// The data provider: rows from its data view, cell texts from its named fields.
struct IZephraDataProvider {
    virtual ~IZephraDataProvider() = default;
    virtual int GetText(int ARow, const QString& FieldName, QString& Value) = 0;
    virtual int GetEditText(int ARow, const QString& FieldName, QString& Value) = 0;
    virtual int SetEditText(int ARow, const QString& FieldName, const QString& Value) = 0;
    virtual int GetEditMask(int ARow, const QString& FieldName, QString& Value) = 0;
    virtual int GetRowCount() = 0;
    virtual int Add(int ARow, TObject* AObject) = 0;
    virtual int Delete(int ARow) = 0;
    virtual TObject* GetRowDataObj(int ARow) = 0;
    virtual int GetRowDataObjLayer(int ARow) = 0;
    virtual bool GetSelected(int ARow) = 0;
    virtual int SetSelected(int ARow, bool ASelected) = 0;
    virtual int GetExpanded(int ARow) = 0;
    virtual int SetExpanded(int ARow, int AExpanded) = 0;
    virtual int RefreshView() = 0;
    virtual int DataBind() = 0;
    virtual int SetIZephraComponentView(IZephraComponentView* AView) = 0;
    virtual int LoadProviderData(const QString& FileName) = 0;
    virtual int SaveProviderData(const QString& FileName) = 0;
};

// The fields of a provider and one field.
struct IZephraProvFields {
    virtual ~IZephraProvFields() = default;
    virtual TObject* AddField() = 0;
    virtual int DeleteField(int Index) = 0;
    virtual TObject* GetField(int Index) const = 0;
    virtual TObject* GetFieldByName(const QString& FieldName) const = 0;
    virtual int GetFieldCount() const = 0;
};

struct IZephraProvField {
    virtual ~IZephraProvField() = default;
    virtual QString GetFieldName() const = 0;
    virtual void SetFieldName(const QString& Value) = 0;
    virtual TZephraProvDataType GetDataType() const = 0;
    virtual void SetDataType(TZephraProvDataType Value) = 0;
};

// A display component bound to a provider (the grid, the form panel).
struct IZephraComponentView : IZephraDataProviderSupport {
    virtual void RefreshData() = 0;
    virtual void RefreshView() = 0;
};

// The provider-bound grid as the model sees it while a cell is drawn.
struct IZephraGrid {
    virtual ~IZephraGrid() = default;
    // The provider row of a grid row: the row minus the title rows; negative for a title row.
    virtual int RawToProviderRow(int ARow) const = 0;
    virtual bool GetCellCanEdit(int ACol, int ARow) const = 0;
    // The current cell.
    virtual int Col() const = 0;
    virtual int Row() const = 0;
    virtual IZephraDataProvider* GetProvider() const = 0;
};

// The creator row of a list: the row through which the user adds an item of a class.
struct IItemCreator {
    virtual ~IItemCreator() = default;
    virtual const TClassRef* GetSimuClass() const = 0;
    virtual void SetSimuClass(const TClassRef* CreatorClass) = 0;
};

struct ICreatorSupport {
    virtual ~ICreatorSupport() = default;
    // The creator row object, or nullptr when the list offers none.
    virtual TObject* GetCreatorInstance() = 0;
    virtual IItemCreator* GetCreator() = 0;
    virtual void SetCreator(IItemCreator* AItemCreator) = 0;
};

// Forms that follow the current project, and the objects they follow.
struct ICaFrmObserver {
    virtual ~ICaFrmObserver() = default;
    virtual void UpdateFrm() = 0;
    virtual bool NeedRefresh() = 0;
};

struct ICaFrmObsSubject {
    virtual ~ICaFrmObsSubject() = default;
    // Adds the observer once.
    virtual void Attach(ICaFrmObserver* Observer) = 0;
    virtual void Detach(ICaFrmObserver* Observer) = 0;
    // Calls UpdateFrm on every attached observer except Sender.
    virtual void NotifyObservers(ICaFrmObserver* Sender) = 0;
};

// Asked for each candidate row during binding; setting CanBind false leaves the row out.
using TBeforeDataItemBindEvent = std::function<void(TObject* ADataItem, bool& CanBind)>;

// The base of every data view. The rows are model objects: the view never owns them.
// A form creates a view, links it with a provider and frees it when it closes, before the
// provider (the view unlinks its provider when freed).
class TBaseDataView : public TObject, public IInterfaceRef, public IZephraDataProviderSupport, public IZephraDataView {
    CA_CLASS(TBaseDataView, TObject)
public:
    TBaseDataView() = default;
    // Unlinks the provider first.
    ~TBaseDataView() override;
    TBaseDataView(const TBaseDataView&) = delete;
    TBaseDataView& operator=(const TBaseDataView&) = delete;

    TObject* GetObject() override { return this; }

    QString GetDataViewName() const override = 0;
    TObject* GetDataObject() const override { return FDataObject; }
    // Stores the object; the rows follow at the next DataViewBind.
    int SetDataObject(TObject* ADataObject) override;
    // nullptr outside the rows.
    TObject* GetItem(int Index) const override;
    int Count() const override { return int(FObjectViewList.size()); }
    // Inserts at Index; appends when Index is below 0 or not below the count. -1 for no object.
    int Add(int Index, TObject* AObject) override;
    // -1 outside the rows. The object is not freed.
    int Delete(int Index) override;
    // The former index of the object's row, -1 when it has none.
    int Remove(TObject* AObject) override;
    // -1 CurIndex outside the rows, -2 NewIndex outside the rows, -3 the move failed.
    int Move(int CurIndex, int NewIndex) override;
    int IndexOf(const TObject* AObject) const override;
    void Clear() override;
    int DataViewBind() override = 0;
    QString GetViewDataString() const override = 0;
    int SetViewDataString(const QString& sDataStr) override = 0;

    // nullptr drops the link. Raises ECaException when the provider already shows another view.
    int SetProvider(IZephraDataProvider* ItfDataProv) override;
    IZephraDataProvider* GetProvider() const override { return FItfDataProv; }

    TBeforeDataItemBindEvent OnBeforeDataItemBind;

protected:
    TObject* FDataObject = nullptr;
    IZephraDataProvider* FItfDataProv = nullptr;
    QList<TObject*> FObjectViewList;
};

// The tree view of an item tree: the rows are the data object and its items depth first,
// in list order; a collapsed item hides its subtree, a list's creator row follows it.
class TCompDataView : public TBaseDataView {
    CA_CLASS(TCompDataView, TBaseDataView)
public:
    // The view's class name.
    QString GetDataViewName() const override { return ClassName(); }
    // -1 without a data object (and no rows).
    int DataViewBind() override;
    QString GetViewDataString() const override { return QString(); }
    int SetViewDataString(const QString&) override { return 0; }
};

// What a provider checks in SetDataView before it stores ItfDataView: a view that already
// names a provider other than Provider raises ECaException with the provider's owner's name
// and its own name in the message.
void CheckProviderLink(const IZephraDataProvider* Provider, IZephraDataView* ItfDataView, const QString& AOwnerName,
                       const QString& AName);
