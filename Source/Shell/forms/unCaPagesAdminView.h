#pragma once
// The rows of the page administration dialog: one edit item per page, remembering the page's
// name and index when the list was built, its index after the last bind and whether it was
// renamed or marked for deletion. The items change nothing of the project; the pages panel
// applies them after OK.
#include "BusiModel/components/unCaParamTypes.h"
#include "BusiModel/foundation/unBaseDataView.h"
#include "BusiModel/foundation/unCaBaseItemList.h"
#include <QList>
#include <memory>

// One page's edit item; its name is the name being edited, its selected flag the check box.
class TCaPagesListViewItem : public TCaBaseItemList {
    Q_GADGET
    CA_CLASS(TCaPagesListViewItem, TCaBaseItemList)
    Q_PROPERTY(QString OldName READ GetOldName WRITE SetOldName)
    Q_PROPERTY(qint32 OldIndex READ GetOldIndex WRITE SetOldIndex)
    Q_PROPERTY(qint32 NewIndex READ GetNewIndex WRITE SetNewIndex)
    Q_PROPERTY(quint8 State READ GetStateValue)
public:
    TCaPagesListViewItem() = default;

    // The page, not owned.
    TObject* GetDataObj() const { return FDataObj; }
    void SetDataObj(TObject* Value) { FDataObj = Value; }
    QString GetOldName() const { return FOldName; }
    void SetOldName(const QString& Value) { FOldName = Value; }
    qint32 GetOldIndex() const { return FOldIndex; }
    void SetOldIndex(qint32 Value) { FOldIndex = Value; }
    qint32 GetNewIndex() const { return FNewIndex; }
    void SetNewIndex(qint32 Value) { FNewIndex = Value; }
    TStateType GetState() const { return FState; }
    void SetState(TStateType Value) { FState = Value; }
    quint8 GetStateValue() const { return FState; }

private:
    TObject* FDataObj = nullptr;
    QString FOldName;
    qint32 FOldIndex = 0;
    qint32 FNewIndex = 0;
    TStateType FState = stNone;
};

class TCaPagesListView : public TBaseDataView {
    CA_CLASS(TCaPagesListView, TBaseDataView)
public:
    TCaPagesListView();
    ~TCaPagesListView() override;

    QString GetDataViewName() const override { return ClassName(); }
    // One item per page of the data object (a page list), in page order; no items when the
    // data object is no page list or building raised.
    void InitData();
    // Every item gets its position as new index; the items the before-bind event accepts are
    // the rows. -1 when there are no items (or binding raised, leaving no rows).
    int DataViewBind() override;
    QString GetViewDataString() const override { return QString(); }
    int SetViewDataString(const QString&) override { return -1; }

    // One place up or down, stepping on over items marked deleted; true when it moved.
    bool MoveUp(TCaPagesListViewItem* AItem);
    bool MoveDown(TCaPagesListViewItem* AItem);
    // An item marked deleted goes to the end.
    void MoveDelItemToLast(TCaPagesListViewItem* AItem);
    // Every item in its current order, shown or not.
    void GetAllItemList(QList<TObject*>& AList) const;
    int GetItemIndex(const TCaPagesListViewItem* AItem) const;
    TCaPagesListViewItem* GetRootItem() const { return FRootItem.get(); }
    // The item at a position of the current order; none outside.
    TCaPagesListViewItem* ItemAt(int AIndex) const;

private:
    std::unique_ptr<TCaPagesListViewItem> FRootItem;
};
