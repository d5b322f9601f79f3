#pragma once
// What the two precision dialogs share: one tab per precision rule over the precision grid,
// its cell texts and input checks, the rule trees built as their tabs are first shown, and
// the file choosers of "导入" and "导出".
#include "Shell/forms/unModalResultDialog.h"
#include <memory>
#include <vector>

class QPushButton;
class QTabBar;
class TCaPrecisionList;
class TCaRuleNode;
class TCaRuleRoot;
class TCompDataView;
class TZephraDataProvider;
class TZephraGrid;

// The text a precision cell shows (and its editor starts with): on the root row "COL" with
// "项目名" for every "ClassName"; on other rows a class name's Chinese name, "默认" for
// "ELSECONDVAL", and a negative value without its sign.
QString PrecisionCellText(const TCaRuleNode* ANode, const QString& AField, const QString& AText);
// Checks a typed number of decimals: empty with the stored text ("-3" for 3), or the message
// that refuses it.
QString CheckPrecisionInput(const QString& AText, QString& AStored);

class TfrmPrecisionsBase : public TModalResultDialog {
    Q_OBJECT
public:
    TfrmPrecisionsBase(QWidget* AParent, const QString& AObjectName, int AColWidth);
    ~TfrmPrecisionsBase() override;

    TZephraGrid* Grid() const { return zqgPrecision; }
    QTabBar* Tabs() const { return tabPrecision; }
    TCaPrecisionList* Precisions() const { return PrecisionList; }
    bool GridModified() const { return BGridModied; }
    // The row object of a grid row; none for the title row.
    TCaRuleNode* RowNode(int ARow) const;

    QPushButton* btnOK;
    QPushButton* btnCancel;
    QPushButton* btnImport;
    QPushButton* btnExport;

protected:
    // Ends the grid's edit mode, storing a pending edit.
    void LeaveGrid();
    // Every tree built so far writes its values back into its rule.
    void ApplyAll();
    // Drops the trees and the tabs, then loads the file into the list and rebuilds the tabs
    // (none when the file holds no rules). False when the file could not be read.
    bool LoadIntoList(const QString& AFile);
    // One tab per rule of the list; the first is shown.
    void RebuildTabs();
    void ShowTab(int AIndex);
    // The grid lets go of the trees, then they are freed (before the rules they mirror go).
    void DropTrees();
    // The open and save choosers of the precision files, starting in the system-data folder;
    // "" when none was chosen.
    QString AskOpenFile(const QString& ATitle);
    QString AskSaveFile(const QString& ATitle);
    // The export: overwrite question, write-back, save. True when the file was written; false
    // also when the user declined or chose nothing.
    bool ExportTo(const QString& AFile, bool& AFailed);

    QTabBar* tabPrecision;
    TZephraGrid* zqgPrecision;
    QWidget* pnlButtons;
    std::unique_ptr<TZephraDataProvider> zdpPrecision;
    std::unique_ptr<TCompDataView> FCompDataView;
    std::vector<std::unique_ptr<TCaRuleRoot>> DispRuleRootList;
    TCaPrecisionList* PrecisionList = nullptr;
    bool BGridModied = false;

private:
    void ClearView();
};
