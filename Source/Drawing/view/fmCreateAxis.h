#pragma once
// The axis grid dialog ("创建轴网"): the horizontal and vertical spacings of a new orthogonal
// axis grid, entered one by one, in batches or from the standard values, and the axis grids
// the page already has.
#include <QDialog>
#include <QStringList>
#include <memory>

class QAction;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TCaBluePrint;
class TPlainDataView;
class TZephraDataProvider;
class TZephraGrid;

class TfrmCreateAxis : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCreateAxis(QWidget* AParent = nullptr);
    ~TfrmCreateAxis() override;

    // False without a page.
    bool InitData(TCaBluePrint* ABluePrint);
    const QStringList& HorizontalList() const { return FHorizontalList; }
    const QStringList& VerticalList() const { return FVerticalList; }
    // The list of the spacing tab shown.
    QStringList& ActiveList();
    TZephraGrid* ActiveGrid() const;

    QWidget* pnlLeft;
    QTabWidget* pgAxis;
    QWidget* tbsHorizontal;
    QWidget* tbsVertical;
    TZephraGrid* thgHorizontal;
    TZephraGrid* thgVertical;
    QWidget* pnlCommand;
    QGroupBox* grpBatch;
    QLineEdit* edtDist;
    QComboBox* cmbNum;
    QPushButton* btnBatch;
    QPushButton* btnDelete;
    QPushButton* btnClear;
    QTabWidget* pgTools;
    QWidget* tbsNumber;
    QWidget* tbsAxis;
    TZephraGrid* thgNumber;
    TZephraGrid* thgAxis;
    QLineEdit* edtAxisName;
    QPushButton* btnDelAxis;
    QPushButton* btnOk;
    QPushButton* btnCancel;
    QAction* AcBatch;
    QAction* AcDelete;
    QAction* AcClear;
    QAction* AcDelAxis;

private:
    // A provider over a list of texts: field Index is the row number from 1, AValueField the text.
    std::unique_ptr<TZephraDataProvider> NewListProvider(const QString& AName, const QStringList* AList,
                                                         const QString& AValueField, bool AEditable);
    TZephraGrid* NewGrid(QWidget* AParent, const QString& AName);
    void AcBatchExecute();
    void AcDeleteExecute();
    void AcClearExecute();
    void AcDelAxisExecute();
    void ToolsTabChanged(int AIndex);
    void RefreshAxisList();

    TCaBluePrint* FCaBluePrint = nullptr;
    QStringList FHorizontalList;
    QStringList FVerticalList;
    QStringList FNumberList;
    std::unique_ptr<TZephraDataProvider> zdpHorizontal;
    std::unique_ptr<TZephraDataProvider> zdpVertical;
    std::unique_ptr<TZephraDataProvider> zdpNumber;
    std::unique_ptr<TZephraDataProvider> zdpAxis;
    std::unique_ptr<TPlainDataView> FAxisView;
};
