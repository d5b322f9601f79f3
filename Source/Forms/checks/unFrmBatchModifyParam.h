/*
 * Declares a dialog that sets a component tree beside two parameter grids, one for the horizontal
 * and one for the vertical direction. Each grid has its own chain of component list,
 * same-parameter list, data view and provider. The Hor and Ver members mirror each other, so a
 * change to one chain has to be weighed for its twin. InitData comes first, as it takes in the
 * project and the shapes that the rest works on, and ApplyChanges writes what is pending.
 */
#pragma once
// "批量修改布置参数": the layout parameters of the selected components edited at once, on a
// classification tree; the typed values stay pending until "确定" writes them all.
#include "BusiModel/components/unCaComponentIntf.h"
#include <QDialog>
#include <QList>
#include <QStringList>
#include <functional>
#include <memory>

// The tree's node kinds are not brought in here: they would clash with the kinds of the
// library's type tree wherever both dialogs' headers meet.
enum TCaComponentNodeType : quint8;
class TCaBatchModifyTable;
class TCaComponent;
class TCaComponentTreeView;
class TCaComponentTreeViewItem;
class TCaSameParamViewItem;
class TCaSameParamViewItemList;
class TCaTreeNodeModifyTable;
class QLabel;
class QPushButton;
class QSplitter;
class QWidget;
class TCaProject;
class TCompDataView;
class TObjectList;
class TPlainDataView;
class TZephraDataProvider;
class TZephraGrid;
// Declared without its values, which C++ allows only with a fixed underlying type. The quint8 must
// agree with the full definition, or a source that sees both does not compile.
enum TZephraButtonStyle : quint8;

class TfrmBatchModifyParam : public QDialog {
    Q_OBJECT
public:
    explicit TfrmBatchModifyParam(QWidget* AParent = nullptr);
    // Must be defined where the member classes are complete: the unique_ptr members below point to
    // types that are only forward declared here, and deleting them inline would not compile.
    ~TfrmBatchModifyParam() override;
    // False, and nothing done, without a project.
    bool InitData(TObject* AProject, const QList<TObject*>& AShapes);
    // Set once a value was typed since InitData.
    bool FHasModifiedParam = false;

    // The tree row AGridRow chosen as a click on it does.
    void SelectTreeRow(int AGridRow);
    void RefreshSameParams();
    // Writes the pending changes; false (the dialog staying open) when one was refused.
    bool ApplyChanges();
    void actOKExecute();

    // The getters from here on lend pointers that the dialog's unique_ptr members own. Callers
    // must not delete them or keep them longer than the dialog.
    TCaComponentTreeView* TreeView() const { return FTreeView.get(); }
    TCaComponentTreeViewItem* SelectedNode() const { return FSelectedTreeNodeItem; }
    TCaSameParamViewItemList* HorSameList() const { return FHorSameList.get(); }
    TCaSameParamViewItemList* VerSameList() const { return FVerSameList.get(); }
    TCaBatchModifyTable* ModifyTable() const { return FModifyTable.get(); }
    TCaTreeNodeModifyTable* TreeNodeModifyTable() const { return FTreeNodeModifyTable.get(); }
    TZephraDataProvider* HorProvider() const { return zdpHorSameParam.get(); }
    TZephraDataProvider* VerProvider() const { return zdpVerSameParam.get(); }
    QStringList Slst;
    // Called before each component is written; what it raises undoes the whole apply.
    std::function<void(TCaComponent* AComp)> OnBeforeCompWrite;

    QWidget* pnlLeft;
    TZephraGrid* zqgCompTree;
    QSplitter* Splitter1;
    QWidget* pnlRight;
    QWidget* pnlHor;
    QWidget* pnlVer;
    TZephraGrid* zqgHorSameParam;
    TZephraGrid* zqgVerSameParam;
    QPushButton* btnOK;
    QPushButton* btnCancel;

protected:
    void showEvent(QShowEvent* AEvent) override;

private:
    void SetUpSameParamGrid(TZephraGrid* AGrid, TZephraDataProvider* AProvider, TPlainDataView* AView, bool AHorizontal);
    void LoadLayingMethodTexts();
    QString LayingDescription(const QString& ACode) const;
    TCaComponentNodeType CurLevel() const;
    void BuildSameParamList(TCaCompDirection ADirection, TObjectList* AComps, TCaComponentNodeType ALevel,
                            TCaSameParamViewItemList* AList);
    void BeforeSameParamBind(TObject* AItem, bool& ACanBind) const;
    TCaSameParamViewItem* RowOf(TZephraDataProvider* AProvider, int AProviderRow) const;
    void GetSameParamText(TZephraDataProvider* AProvider, int ARow, const QString& AField, QString& AValue);
    // AValue and AHRValue are writable references, so this step can alter the typed value or the
    // result code. AfterSetSameParam receives the value as const and can only react to it.
    void BeforeSetSameParam(bool AHorizontal, int ARow, const QString& AField, QVariant& AValue, int& AHRValue);
    void AfterSetSameParam(bool AHorizontal, int ARow, const QString& AField, const QVariant& AValue);
    bool CheckEditValue(const QString& ACode, QVariant& AValue);
    void RecordChangeForComps(TObjectList* AComps, const QString& ACode, const QString& AValue);
    void ApplyLayingMethodHeight(TCaSameParamViewItemList* AList, const QString& ACode);
    void UpdateOverHeight(TCaSameParamViewItemList* AList, const QString& AHeight);
    void ApplyInstallPosHeight(const QString& APosition);
    double FloorHeightInHeightUnit(TCaComponent* AComp) const;
    void CellButtonStyle(TZephraGrid* AGrid, int ARow, const QString& AField, TZephraButtonStyle& AStyle) const;
    // Like the other cell handlers around it, this one is const and answers through its reference
    // parameter, so asking about a cell leaves the dialog's own members unchanged.
    void CellIsReadOnly(TZephraGrid* AGrid, int ARow, const QString& AField, bool& AReadOnly) const;
    void PickListOption(TZephraGrid* AGrid, int ARow, const QString& AField, QStringList& AList, quint32& ARows) const;
    void CellCanEdit(TZephraGrid* AGrid, bool AHorizontal, int ARow, const QString& AField, bool& ACanEdit) const;
    void CellParams(TZephraGrid* AGrid, int ACol, int ARow, const QString& AField, QFont& AFont, QColor& AFontColor,
                    QColor& ABackground) const;
    void TreeCellParams(TZephraGrid* AGrid, int ACol, int ARow, const QString& AField, QFont& AFont, QColor& AFontColor,
                        QColor& ABackground) const;
    void RefreshGrids();

    TCaProject* FProject = nullptr;
    // Members are destroyed in reverse order of declaration. In each chain the provider therefore
    // goes before its data view, and the view before the lists declared above it. Keep that order
    // when adding members.
    std::unique_ptr<TObjectList> FSelectedCompList;
    std::unique_ptr<TCaComponentTreeView> FTreeView;
    std::unique_ptr<TCompDataView> FCompDataView;
    std::unique_ptr<TZephraDataProvider> zdpCompTree;
    // Starts at -1, which is no valid row, to match the null FSelectedTreeNodeItem.
    int FSelectedRow = -1;
    // A plain pointer that owns nothing, so it must not outlive the tree item it points to.
    TCaComponentTreeViewItem* FSelectedTreeNodeItem = nullptr;
    std::unique_ptr<TObjectList> FHorFetchCompList;
    std::unique_ptr<TObjectList> FVerFetchCompList;
    std::unique_ptr<TCaSameParamViewItemList> FHorSameList;
    std::unique_ptr<TCaSameParamViewItemList> FVerSameList;
    std::unique_ptr<TPlainDataView> FHorDataView;
    std::unique_ptr<TPlainDataView> FVerDataView;
    std::unique_ptr<TZephraDataProvider> zdpHorSameParam;
    std::unique_ptr<TZephraDataProvider> zdpVerSameParam;
    std::unique_ptr<TCaBatchModifyTable> FModifyTable;
    std::unique_ptr<TCaTreeNodeModifyTable> FTreeNodeModifyTable;
};
