#pragma once
// The printed system-number summary: the project's components (sub-components included)
// grouped by the report keys into a tree, the leaves merging the components of one summary.
#include "BusiModel/foundation/unBaseDataView.h"
#include "BusiModel/foundation/unCaBaseItem.h"
#include "BusiModel/quantities/unCaSummaryTreeView.h"
#include <QHash>
#include <QStringList>
#include <memory>
#include <utility>
#include <vector>

class TCaComponent;
class TCaComponentExpandItem;
class TCaComponentExpandItemList;
class TCaCompRemarkExpr;
class TCaSummaryReportTreeView;

// One node of the report tree. Its code is the key that made it ("SPACE" for a space type,
// the last key for a leaf), its name what it shows. Only leaves carry units, totals and
// calculation texts.
class TCaSummaryReportViewItem : public TCaBaseItem, public IList, public ICaCalcCorrect {
    Q_GADGET
    CA_CLASS(TCaSummaryReportViewItem, TCaBaseItem)
    Q_PROPERTY(QString Sno READ GetSno)
    Q_PROPERTY(QString CalcExpr READ GetCalcExpr)
    Q_PROPERTY(QString Units READ GetUnits)
    Q_PROPERTY(QString TotalQty READ GetTotalQty)
    Q_PROPERTY(QString EachFloorQty READ GetEachFloorQty)
    Q_PROPERTY(bool CalcCorrect READ GetCalcCorrect)
    Q_PROPERTY(double Qty READ GetQty)
    Q_PROPERTY(QString CompSumIdPath READ GetCompSumIdPath WRITE SetCompSumIdPath)
    Q_PROPERTY(QString LoopSN READ GetLoopSN WRITE SetLoopSN)

public:
    TCaSummaryReportViewItem();
    ~TCaSummaryReportViewItem() override;

    // --- Child nodes (owned) ---------------------------------------------------------------------
    // Sorted insertion by the node's code: "回路" by LoopSN, "构件名称" by name, others appended.
    // -1 for anything but a node.
    int Add(TObject* AObj) override;
    // Anything but a node is ignored; a position outside 0..Count appends.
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
    void Sort(const QStringList&, const QList<quint32>&) override {}
    bool HasChild() const override { return !FItems.empty(); }
    TCaSummaryReportViewItem* GetNode(int index) const;

    // Both ordered forms of Add; each answers the new index.
    int SortByLoopSN(TCaSummaryReportViewItem* ANode);
    int AddObjectWithSort(TCaSummaryReportViewItem* ANode);
    // The first child of that name (exactly); none when none.
    TCaSummaryReportViewItem* GetItemByName(const QString& AName) const;
    // The first child of that name whose summary ID path is AIDPath; none when none.
    TCaSummaryReportViewItem* GetItemByNameAndIDPath(const QString& AName, const QString& AIDPath) const;
    // The child of the space type, made when missing: "地下工程" first, "地上工程" next,
    // "其它工程" last. None for an empty name.
    TCaSummaryReportViewItem* GenSpaceTypeItem(const QString& ASpaceType);
    // True when the owner is no node or has no owner.
    bool IsFirstLay() const;

    // --- Leaf data ---------------------------------------------------------------------------------
    // Takes the component as the leaf's first component; nothing for none.
    void SetDataObject(TCaComponent* AComp);
    TCaComponent* GetDataObject() const { return FDataObject; }
    // Units, total and each-floor result of the component for the view's sum code.
    void AssignFromComp(TCaComponent* AComp);
    // A further component of the leaf: its quota total adds to the leaf's total.
    void CombineData(TCaComponent* AComp);
    // The sum code of the view above the nodes; empty outside a view.
    QString GetSumCode() const;

    // --- Expand state ------------------------------------------------------------------------------
    void SetExpandObject(TCaComponentExpandItem* AObject) { FExpandObject = AObject; }
    TCaComponentExpandItem* GetExpandObject() const { return FExpandObject; }
    // The entry's state for the node's code; open without an entry or for another code.
    bool GetExpanded() const override;
    void Expand(bool Recurse) override;
    void Collapse(bool Recurse) override;

    // --- Columns, computed on each read ------------------------------------------------------------
    // "" for the root; "1", "2" for its children, "1.1" below them.
    QString GetSno() const;
    QString GetCalcExpr();
    QString GetUnits() const { return HasChild() ? QString() : FUnits; }
    QString GetTotalQty() const;
    QString GetEachFloorQty() const { return QString(); }
    bool GetCalcCorrect() const override;
    double GetQty() const { return FQty; }
    QString GetCompSumIdPath() const { return FCompSumIDPath; }
    void SetCompSumIdPath(const QString& Value);
    void SetName(const QString& Value) override;
    QString GetLoopSN() const { return FLoopSN; }
    void SetLoopSN(const QString& Value) { FLoopSN = Value; }
    double GetTotalQtyValue() const { return FTotalQty; }
    double GetEachFloorQtyValue() const { return FEachFloorQty; }

private:
    friend class TCaSummaryReportTreeView;

    // The view knows the sum code and the component's total of it already.
    void SetDataObject(TCaComponent* AComp, const QString& ASumCode, const QString& ATotal);
    void CombineData(TCaComponent* AComp, const QString& ASumCode, const QString& ATotal);
    void AssignFromComp(TCaComponent* AComp, const QString& ASumCode, const QString& ATotal);
    // Inserts at a position already chosen and answers it.
    // AAfterSameNames: the position follows every child of the node's name.
    int InsertNode(int AIndex, TCaSummaryReportViewItem* ANode, bool AAfterSameNames);
    // The position of a child among its siblings, kept for the serial numbers.
    int PositionOf(const TCaSummaryReportViewItem* AChild) const;
    void ForgetLookups();
    void BuildLookups() const;
    void RebuildRemark(TCaComponent* AComp, const QString& ASumCode, const QString& ATotal);
    // The calculation text of the components added so far.
    void SettleCalcExpr() const;
    // The same for every node below.
    void SettleCalcExprs() const;
    TCaSummaryReportViewItem* ParentNode() const;

    std::vector<std::unique_ptr<TCaSummaryReportViewItem>> FItems;
    TCaComponent* FDataObject = nullptr;
    TCaComponentExpandItem* FExpandObject = nullptr;
    double FQty = 0;
    double FTotalQty = 0;
    double FEachFloorQty = 0;
    QString FUnits;
    mutable QString FCalcExpr;
    std::unique_ptr<TCaCompRemarkExpr> FRemarkExpr;
    // FCalcExpr lags behind the remark; it is asked for the text when the text is read, so that
    // merging many components does not build the text once per component.
    mutable bool FCalcExprPending = false;
    QString FCompSumIDPath;
    QString FLoopSN;

    // Lookups of the first child by name and by name and summary path, and the children's
    // positions; built when asked after a change, so that a large tree stays linear.
    mutable QHash<QString, TCaSummaryReportViewItem*> FByName;
    mutable QHash<std::pair<QString, QString>, TCaSummaryReportViewItem*> FByNameAndPath;
    mutable QHash<const TCaSummaryReportViewItem*, int> FPositions;
    mutable bool FLookupsValid = false;
    mutable bool FPositionsValid = false;
};

class TCaSummaryReportTreeView : public TBaseDataView {
    CA_CLASS(TCaSummaryReportTreeView, TBaseDataView)
public:
    TCaSummaryReportTreeView();
    ~TCaSummaryReportTreeView() override;

    QString GetDataViewName() const override { return ClassName(); }
    // Rebuilds the tree and its rows from the bound component list; 0. Raises before anything
    // is cleared when the key list or the expand-state list is missing.
    int DataViewBind() override;
    QString GetViewDataString() const override { return QString(); }
    int SetViewDataString(const QString&) override { return 0; }

    // Uses the list from now on, its codes becoming "楼层", "构件名称", "回路", "位置"; nothing for none.
    void InitExpandList(TCaComponentExpandItemList* AList);
    // Copies the keys; nothing for none.
    void InitSortTypeList(const QStringList* AList);
    void Expand(bool Recurse);
    void Collapse(bool Recurse);

    // The before-bind handler installed at creation: with a report speciality set, a component
    // of another speciality is left out with its sub-components.
    void FilterComponentBySpec(TObject* ADataItem, bool& CanBind);

    TCaSummaryReportViewItem* GetTreeData() const { return FTreeData.get(); }
    TObject* GetPrjObject() const { return FPrjObject; }
    bool GetIsBudget() const { return FIsBudget; }
    // The report sum code at the end of the last bind that reached a component list.
    QString GetCurCode() const { return FCurSumCode; }
    // The report sum code, "工程量" while that is empty.
    QString GetSumCode() const;

private:
    void PlaceComponent(TCaComponent* AComp);
    // AValues: the component's value of each key; ATotal: its total of the sum code.
    void PlaceOne(TCaComponent* AComp, const QStringList& AValues, const QString& ATotal);
    QString MakeLoopSN(TCaComponent* AComp) const;
    // ReportKeyValue, the system number's text taken once per loop in a bind.
    QString KeyValue(TCaComponent* AComp, const QString& AKey);
    void RebuildRows();

    std::unique_ptr<TCaSummaryReportViewItem> FTreeData;
    std::unique_ptr<QStringList> FSortTypeList;
    TCaComponentExpandItemList* FExpandItemList = nullptr;
    TObject* FPrjObject = nullptr;
    bool FAllListingItem = false;
    bool FIsBudget = false;
    QString FCurSumCode;
    // The events pump of the bind under way; none outside a bind.
    TSummaryBindPump* FPump = nullptr;
    // The system-number texts of the loops met in the bind under way.
    QHash<TObject*, QString> FLoopTexts;
};

// "key=value" per grouping key of a component in the report tree, in key order (the floor by
// its code, "其他层" without one).
QStringList ReportKeyLines(TCaComponent* AComp, const QStringList& AKeys);
// The component's value of one grouping key of the report tree (of ReportKeyLines).
QString ReportKeyValue(TCaComponent* AComp, const QString& AKey);
// The component takes part in the report of the sum code: a total other than "0" and a
// number result of that name (of any name while the code is empty).
bool ReportHasResult(TCaComponent* AComp, const QString& ASumCode);
