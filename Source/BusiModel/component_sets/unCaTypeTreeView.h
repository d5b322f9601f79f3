#pragma once
// The classification of a project as the rows of a tree grid: the root row "类别层次结构",
// under it the specialities, their categories and the categories' subclasses, the "其它" rows
// last at every level. Rows open and close through the expanded flags of the classification
// elements they stand for, so the open state lasts as long as the project is open.
#include "BusiModel/foundation/unBaseDataView.h"
#include "BusiModel/foundation/unCaBaseItem.h"
#include <memory>
#include <vector>

class TCaCompBusiType;

// The level code of a component row.
const QString& ComponentRowCode();

// One row of the type tree. Its name is the shown text, its code the level: "Hiberarchy" for
// the root, "专业", "构件大类", "构件小类", or "构件" for a component row.
class TCaBaseViewItem : public TCaBaseItem, public IList {
    Q_GADGET
    CA_CLASS(TCaBaseViewItem, TCaBaseItem)
    Q_PROPERTY(QString DigitizerType READ GetDigitizerTypeText WRITE SetDigitizerTypeText)
    Q_PROPERTY(QString Description READ GetDescription)
    Q_PROPERTY(QString Qty READ GetQty)
    Q_PROPERTY(QString DigitalResult READ GetDigitalResult)

public:
    TCaBaseViewItem();
    ~TCaBaseViewItem() override;

    // --- Child rows (owned) ----------------------------------------------------------------------
    // -1 for anything but a row; a row taken is owned by this one.
    int Add(TObject* AObj) override;
    // Anything but a row is ignored; a position outside 0..Count appends.
    void Insert(int index, TObject* AObj) override;
    // A list index error outside the list.
    void Delete(int index) override;
    int Remove(TObject* AObj) override;
    TObject* Extract(TObject* AObj) override;
    void Move(int CurIndex, int NewIndex) override;
    void Clear() override;
    int Count() const override { return int(FItems.size()); }
    int IndexOf(const TObject* AObj) const override;
    // None outside the list.
    TObject* GetItem(int index) const override;
    void Sort(const QStringList&, const QList<quint32>&) override { }
    bool HasChild() const override { return !FItems.empty(); }
    TCaBaseViewItem* GetRow(int AIndex) const { return dynamic_cast<TCaBaseViewItem*>(GetItem(AIndex)); }
    // A new child row (of a class of rows) appended and owned.
    template <class T = TCaBaseViewItem> T* AddRow(const QString& AName, const QString& ACode, TObject* ADataObject)
    {
        auto row = std::make_unique<T>();
        row->SetName(AName);
        row->SetCode(ACode);
        row->SetDataObject(ADataObject);
        T* placed = row.release();
        Add(placed);
        return placed;
    }
    // The first child row named AName exactly, looked for before the first component row.
    TCaBaseViewItem* GetItemByName(const QString& AName) const;

    // --- What the row stands for ----------------------------------------------------------------
    TObject* GetDataObject() const { return FDataObject; }
    // Nothing given changes nothing; a component also gives its name, the code "构件", its
    // description, drawing kind, quantity text and digitised result.
    virtual void SetDataObject(TObject* AObject);
    // The data object's expanded flag; true without one or for one that is no base item.
    bool GetExpanded() const override;
    // The data object opens or closes; nothing without one.
    void Expand(bool Recurse) override;
    void Collapse(bool Recurse) override;

    // "无", "点", "线", "线段", "面积" for the kinds 0 to 4, empty for any other; setting it
    // changes nothing.
    virtual QString GetDigitizerTypeText() const;
    void SetDigitizerTypeText(const QString&) { }
    QString GetDescription() const { return FDescription; }
    QString GetQty() const { return FQty; }
    QString GetDigitalResult() const { return FDigitalResult; }

protected:
    // The component's name, the code "构件", its description and its drawing kind.
    template <class TComp> void TakeComponentTexts(const TComp& AComp)
    {
        SetName(AComp.GetName());
        SetCode(ComponentRowCode());
        FDescription = AComp.GetDescription();
        FDigitizerType = AComp.GetDigitizerType();
    }

    std::vector<std::unique_ptr<TCaBaseViewItem>> FItems;
    TObject* FDataObject = nullptr;
    qint32 FDigitizerType = -1;
    QString FDigitalResult;
    QString FDescription;
    QString FQty;
};

class TCaTypeTreeView : public TBaseDataView {
    CA_CLASS(TCaTypeTreeView, TBaseDataView)
public:
    TCaTypeTreeView();
    ~TCaTypeTreeView() override;

    QString GetDataViewName() const override { return ClassName(); }
    // Rebuilds the rows from the project's business-type tree; 0.
    int DataViewBind() override;
    QString GetViewDataString() const override { return QString(); }
    int SetViewDataString(const QString&) override { return 0; }

    TCaBaseViewItem* GetTreeData() const { return FTreeData.get(); }
    TCaCompBusiType* GetCompBusiType() const { return FCompBusiType; }
    TObject* GetPrjObj() const { return FPrjObj; }

private:
    std::unique_ptr<TCaBaseViewItem> FTreeData;
    TCaCompBusiType* FCompBusiType = nullptr;
    TObject* FPrjObj = nullptr;
};

// The level code of the root row.
const QString& HiberarchyCode();
