#pragma once
// "编辑表达式": the expression of one parameter of a component, typed or built from the
// component's own parameters, its host's, the system parameters, another component's
// parameters and the common-formula library, with a readable translation beside it.
#include <QDialog>
#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSplitter;
class QTableWidget;
class QTabWidget;
class QToolButton;
class QAction;
class TBaseDB;
class TCaBaseComponent;
class TCaCompParamListView;
class TCaStbFile;
class TCaStbRecordSet;
class TDBDataSet;
class TObject;
class TPlainDataView;
class TZephraDataProvider;
class TZephraGrid;

class TfrmModiExpr : public QDialog {
    Q_OBJECT
public:
    explicit TfrmModiExpr(QWidget* AParent = nullptr);
    ~TfrmModiExpr() override;

    // Shows AExpr with the caret at its end and the component's and its host's parameters; the
    // tabs without parameters are hidden. False without a component.
    bool InitData(TObject* ABaseComp, const QString& AExpr, bool AFromCompStore);
    QString GetExpr() const { return FExpr; }
    void SetExpr(const QString& Value) { FExpr = Value; }
    // Hides "构件参数" and shows "系统参数".
    void HideParamTabs();
    // 确定: the trimmed text becomes Expr and the dialog closes with OK.
    void Confirm();

    // Inserts AText at the caret; a selection stays, the caret goes after the insert.
    void InsertAtCaret(const QString& AText);
    // The sign typed into the expression box as its key would type it.
    void TypeOperator(QChar ASign);
    void ClearMemo();
    void UndoBaseExpr();
    // 引用: the picker for the component's kind.
    void SelectOtherPart();
    // The formula grid's rows whose code or description contains AText (all for "").
    void FilterFormulas(const QString& AText);
    // 选择当前公式: the formula dialog on the current formula row; its expression is appended.
    void UseCurFormula();
    // The readable form of AExpr.
    QString TranslateExpr(const QString& AExpr) const;

    TCaStbRecordSet* SysParamRecordSet() const { return FSysParamStbRecSet; }
    int FormulaRowCount() const;

    // Shows the nested dialogs (formula dialog, pickers); exec() when unset.
    std::function<int(QDialog& ADialog)> OnShowModal;

    QPlainTextEdit* memExpr;
    QPlainTextEdit* memExprCh;
    QSplitter* splExpr;
    QSplitter* splLists;
    QToolButton* btnAdd;
    QToolButton* btnSub;
    QToolButton* btnMul;
    QToolButton* btnDiv;
    QToolButton* btnRightBracket;
    QToolButton* btnLeftBracket;
    QToolButton* btnPower;
    QToolButton* btnClear;
    QToolButton* btnUndo;
    QToolButton* btnRefer;
    QAction* AcClearMemo;
    QAction* AcUndoBaseExpr;
    QAction* AcSaveAndExit;
    QAction* AcExitWithoutSave;
    QAction* actUseCurFormula;
    QTabWidget* pgcParams;
    QWidget* tbsParamExpr;
    QWidget* tbsSysParam;
    QWidget* tbsHostParamExpr;
    TZephraGrid* zqgParamExpr;
    TZephraGrid* zqgSysParam;
    TZephraGrid* zqgHostParamExpr;
    QTabWidget* pgcFormula;
    QWidget* tsFormula;
    QLabel* lblSearch;
    QLineEdit* edtSearch;
    QToolButton* btnFilter;
    QToolButton* btnShowAll;
    QPushButton* btnUseCurFormula;
    QTableWidget* grdFormula;
    QPushButton* btnCancel;
    QPushButton* btnOK;

    QString FExpr;

protected:
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    void LoadSysParams();
    void OpenFormulaTable();
    void ShowFormulaRows();
    void RefreshReadable();
    int ShowNested(QDialog& ADialog);
    void SetTabShown(QWidget* ATab, bool AShown);

    TCaBaseComponent* FComponent = nullptr;
    TCaBaseComponent* FHostComponent = nullptr;
    bool FIsCompStore = false;
    std::unique_ptr<TCaStbFile> FStbFile;
    TCaStbRecordSet* FSysParamStbRecSet = nullptr;
    std::unique_ptr<TCaCompParamListView> FpdvParamExpr;
    std::unique_ptr<TCaCompParamListView> FpdvHostParamExpr;
    std::unique_ptr<TPlainDataView> FpdvSysParamExpr;
    std::unique_ptr<TZephraDataProvider> FParamProvider;
    std::unique_ptr<TZephraDataProvider> FHostProvider;
    std::unique_ptr<TZephraDataProvider> FSysProvider;
    TBaseDB* FFormulaDB = nullptr;
    std::unique_ptr<TDBDataSet> FFormulaTable;
};
