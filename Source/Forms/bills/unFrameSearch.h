#pragma once
// The frame that browses and searches one table of a bill or quota library: a type tree with
// a quick search, a pinyin index and a field search. The rows found stay in dsSearch, which
// the host's grid shows.
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QVariantList>
#include <QWidget>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

class TframSearch : public QWidget {
    Q_OBJECT
public:
    explicit TframSearch(QWidget* AParent = nullptr);
    ~TframSearch() override;

    // Field data type codes of the database layer.
    enum TFieldKind { fkText, fkNumber, fkBool, fkNone };
    static TFieldKind KindOfFieldType(int AFieldType);

    void SetConnection(const QSqlDatabase& AConn);
    // Table and column names are given with their double quotes, as they go into statements.
    void InitType(const QString& ATypeTable, const QString& ATypeKey, const QString& ATypeName,
                  const QString& ASpecType, int ATypeStep);
    void InitType(const QString& ATypeTable, const QString& ATypeKey, const QString& ATypeName, int ATypeStep);
    void InitOneRootNode(const QString& ANodeCode, const QString& ATypeTable, const QString& ATypeKey,
                         const QString& ATypeName, int ATypeStep);
    // ADefaultWhere and ADefaultOrder make the default query (an empty order: none); ADefaultParams
    // are its bound values.
    void InitSearch(const QString& ASearchTable, const QString& ASearchType, const QString& ASearchOrder,
                    const QString& ASearchIdx, const QString& ASearchName, const QString& ADefaultWhere,
                    const QVariantList& ADefaultParams, const QString& ADefaultOrder);
    void InitSearch(const QString& ASearchTable, const QString& ASearchType, const QString& ASearchOrder,
                    const QString& ASearchIdx, const QString& ASearchName);
    void AddSearchField(const QString& AFieldName, const QString& ACaption, int AFieldType);
    void Finalize();
    QString GetSearchTable() const { return FSearchTable; }
    void LocateListItemByListCode(const QString& ACode);

    // The result: open when the last query ran; the current row moves with lbIdxClick.
    QSqlQueryModel* dsSearch;
    bool ResultOpen() const { return FResultOpen; }
    int CurrentRow() const { return FCurrentRow; }
    void SetCurrentRow(int ARow) { FCurrentRow = ARow; }
    QString SubSQL() const { return FSubSQL; }
    // The last statement run on the result (for the host's messages).
    QString LastStatement() const { return FLastStatement; }
    // How many times the type table was queried (the tree loads each level once).
    int TypeQueryCount() const { return FTypeQueryCount; }

    QTabWidget* pgcQuota;
    QWidget* tbsType;
    QWidget* tbsIndex;
    QWidget* tbsSearch;
    QTreeWidget* ptvSearch;
    QLineEdit* edtFastQuery;
    QPushButton* btnFastQuery;
    QLineEdit* edtIdx;
    QListWidget* lbIdx;
    QComboBox* cmbField;
    QLabel* lblFilter;
    QLineEdit* edtFilter;
    QGroupBox* grpStr;
    QGroupBox* grpInt;
    QGroupBox* grpBool;
    QButtonGroup* grpStrButtons;
    QButtonGroup* grpIntButtons;
    QButtonGroup* grpBoolButtons;
    QCheckBox* chkSub;
    QPushButton* btnSearch;
    QLabel* lblResult;

    static QString FastQueryHint();

public slots:
    void ptvSearchChange(QTreeWidgetItem* ANode);
    void edtIdxChange(const QString& AText);
    void lbIdxClick(int ARow);
    void tbsIndexHide();
    void tbsTypeExit();
    void actEdtFastQueryEnterExecute();
    void actEdtFastQueryExitExecute();
    void actFastQueryExecute();
    void cmbFieldChange(int AIndex);
    void btnSearchClick();

protected:
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    struct TFieldInfo {
        QString Name;
        QString Caption;
        int DataType;
    };
    void BuildControls();
    void ResetTypeSettings();
    void LoadTypeLevel(QTreeWidgetItem* AParent, const QString& AKeyPrefix);
    // Runs the statement on the result; raises ECaException with the driver's text on failure.
    void RunResult(const QString& ASql, const QVariantList& AParams);
    void CloseResult();
    int ResultRowCount();
    bool edtIdxKeyPress(QKeyEvent* AKey);
    bool edtFilterKeyPress(QKeyEvent* AKey);
    void ShowHintText();
    // The condition of the chosen field for the cleaned text; empty when none can be built.
    QString BuildCondition(const TFieldInfo& AField, const QString& AText, QVariantList& AParams) const;
    QString TextCondition(const QString& AColumn, const QString& AText, QVariantList& AParams) const;
    QString FromSearchTable() const;

    QSqlDatabase FConn;
    QSqlQuery adodType;
    QString FTypeTable, FTypeKey, FTypeName, FSpecType;
    int FTypeStep = 2;
    QString FSearchTable, FSearchType, FSearchOrder, FSearchIdx, FSearchName;
    std::vector<TFieldInfo> FFieldInfo;
    QString FSubSQL;
    QVariantList FSubParams;
    bool FResultOpen = false;
    int FCurrentRow = -1;
    QString FLastStatement;
    int FTypeQueryCount = 0;
};
