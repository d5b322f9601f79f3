#pragma once
// The rows of the plain summary report ("汇总表"): one row per non-zero result of every
// component summary, numbered for printing; in budget-type projects grouped under the space
// types "地下工程", "地上工程" and "其它工程".
#include "BusiModel/foundation/unBaseDataView.h"
#include "BusiModel/foundation/unCaBaseItemList.h"
#include <memory>
#include <optional>
#include <vector>

class TCaCompSummary;
class TCaCompSumCond;

// One row or group; owns its children. A group's Name is its space type, its other texts
// empty; a row's Name is the summary's display name on the summary's first row only.
class TCaSummaryPlainViewItem : public TCaBaseItemList {
    Q_GADGET
    CA_CLASS(TCaSummaryPlainViewItem, TCaBaseItemList)
    Q_PROPERTY(QString TotalQty READ GetTotalQty)
    Q_PROPERTY(QString Units READ GetUnits)
    Q_PROPERTY(QString CalcExpr READ GetCalcExpr)
    Q_PROPERTY(QString Sno READ GetSno)
    Q_PROPERTY(QString DisplayName READ GetDisplayName)
public:
    TCaSummaryPlainViewItem() = default;

    // A row is inserted after every child whose display name is smaller or equal (code unit
    // order); an item named by its display name as a space type, or anything else, is appended.
    int Add(TObject* AObj) override;
    // The group child of the space type, made and placed when missing; none for any other name.
    TCaSummaryPlainViewItem* GenSpaceTypeItem(const QString& ASpaceType);
    // The first child of that name (exactly); none when none.
    TCaSummaryPlainViewItem* GetItemByName(const QString& AName) const;
    TCaSummaryPlainViewItem* GetNode(int Index) const;
    // A build appends its rows in the order they arrive and places them once all are there,
    // where Add would have placed them one by one. False when it placed them with Add (rows
    // named like a group).
    void AppendArrived(TCaSummaryPlainViewItem* ARow);
    bool PlaceArrivedRows();

    // "name:result" of the row's condition, put together when asked; empty for a group.
    QString GetTotalQty() const;
    QString GetUnits() const { return FUnits; }
    QString GetCalcExpr() const { return FCalcExpr; }
    QString GetSno() const { return FSno; }
    QString GetDisplayName() const { return FDisplayName; }
    void SetDisplayName(const QString& Value) { FDisplayName = Value; }
    void SetSno(const QString& Value) { FSno = Value; }

private:
    friend class TCaSummaryPlainView;
    // A row of the view's store: its owner is this item, which lists it when AList (the view
    // lists it later or places it as in its last build otherwise); the store owns it.
    void AppendStored(TCaSummaryPlainViewItem* ARow, bool AList);
    // Every field but the row's own texts (Name, DisplayName, CalcExpr, Sno, Units and the
    // condition's name and result) back as a new row has it: a row of the view's store that a
    // build uses again, which then sets each of those texts.
    void ResetForReuse();

    // The condition's name and result as the build read them.
    QString FCondName;
    QString FResult;
    QString FUnits;
    QString FCalcExpr;
    QString FSno;
    QString FDisplayName;
};

class TCaSummaryPlainView : public TBaseDataView {
    CA_CLASS(TCaSummaryPlainView, TBaseDataView)
public:
    TCaSummaryPlainView();
    ~TCaSummaryPlainView() override;

    // For a component summary list also takes whether its project is a budget-type project.
    int SetDataObject(TObject* ADataObject) override;
    // Builds and lists the rows when a data object is set; -1 in every case.
    int DataViewBind() override;
    QString GetDataViewName() const override { return ClassName(); }
    QString GetViewDataString() const override { return QString(); }
    int SetViewDataString(const QString&) override { return 0; }

    bool GetIsBudget() const { return FIsBudget; }
    // Read only: the rows in it belong to the view.
    const TCaSummaryPlainViewItem* GetRootItem() const { return FRootItem.get(); }

private:
    void BuildRows();
    // The summary's conditions are the gathered ones from AFirstCond to before AEndCond.
    void AddSummaryRows(TCaCompSummary* ASummary, size_t AFirstCond, size_t AEndCond);
    // Asks for the conditions a few places after the one at AAt.
    void PrefetchConditions(size_t AAt);
    // The root's group of the space type (GenSpaceTypeItem), remembered for the next summary.
    TCaSummaryPlainViewItem* SpaceTypeParent(const QString& ASpaceType);
    void ListItem(TCaSummaryPlainViewItem* AItem);
    // Lists and numbers the rows as the last bind did, with this build's groups in their
    // places, when the rows were placed as then, each still holds the number that bind gave it
    // and each is its summary's first row or not as then. False, listing nothing, otherwise.
    bool ListAsLastTime();
    // Lists the stored rows before AEnd under their parents in the order they arrived. While
    // rows arrive as in the last build this waits until it is known whether they are placed
    // as then.
    void ListArrivedRows(size_t AEnd);
    // Takes the rows out of the root and the groups and frees the groups.
    void ForgetRows();
    // Frees the rows and groups of the last build.
    void ClearRows();
    // The next row of the store, as new but for the texts it held in the last build, which
    // the build sets: a text that is the same data stays, which leaves its reference count and
    // header untouched.
    TCaSummaryPlainViewItem& TakeRow();
    bool IsStoredRow(const TObject* AItem) const;
    // The position in the store of a stored row.
    size_t StoreIndex(const TObject* ARow) const;
    // The position in the store of a row of this build, the row count for any other item.
    size_t StoredRowAt(const TObject* AItem) const;

    bool FIsBudget = false;
    std::unique_ptr<TCaSummaryPlainViewItem> FRootItem;
    // The rows of the last build side by side, one per condition of the accepted summaries at
    // most; the root and the groups list them without owning them. A row is made in its place
    // when a build first takes it.
    struct TRowStoreFree {
        size_t Capacity;
        void operator()(TCaSummaryPlainViewItem* ARows) const
        {
            std::allocator<TCaSummaryPlainViewItem>().deallocate(ARows, Capacity);
        }
    };
    std::unique_ptr<TCaSummaryPlainViewItem[], TRowStoreFree> FRowStore;
    size_t FRowCapacity = 0;
    size_t FRowCount = 0;
    // Rows of the store that the last build filled (they need a fresh start before reuse);
    // those after them are not made.
    size_t FRowsInUse = 0;
    // Per stored row: whether it is its summary's first row, and while listing its number
    // (none when 0) after its parent's.
    std::vector<bool> FRowNamed;
    // The rows of each parent as the last build placed them, with the parent's name (none for
    // the root); per stored row the position of its parent among them. Rows that arrive as
    // then, in the same places by the same names under the same parents, are placed as then.
    struct TPlacedParent {
        QString Name;
        std::vector<TObject*> Rows;
    };
    std::vector<TPlacedParent> FLastPlaced;
    size_t FLastPlacedRows = 0;
    std::vector<int> FRowParentAt;
    bool FSameArrival = false;
    bool FPlacedAsLastTime = false;
    // The last bind's list (its groups, freed since, stand in it until the next bind puts its
    // own in their places), where its groups stood, which rows were named, and the number it
    // gave each row as held then.
    struct THeldText {
        const char16_t* Data = nullptr;
        qsizetype Size = 0;
    };
    bool FListingKept = false;
    bool FListedNested = false;
    QList<TObject*> FLastListed;
    std::vector<qsizetype> FLastGroupAt;
    std::vector<bool> FLastRowNamed;
    std::vector<THeldText> FLastSno;
    // The conditions of the accepted summaries in order (their lists leave out what is not a
    // condition), gathered to be asked for ahead.
    std::vector<TCaCompSumCond*> FConds;
    struct TRowNumber {
        const QString* Parent = nullptr;
        int Number = 0;
    };
    std::vector<TRowNumber> FRowNumbers;
    // The rows' parents of the build under way (the root, or the groups).
    QList<TCaSummaryPlainViewItem*> FRowParents;
    std::optional<QString> FLastSpaceType;
    TCaSummaryPlainViewItem* FLastSpaceParent = nullptr;
};
