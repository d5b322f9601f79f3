#pragma once
// The CAD layers dialog "图层特性管理器": the current blueprint's layers on a copy of its layer
// items, switched on and off (with freezing), recoloured and sorted by name; only OK writes the
// copy into the drawing's layers and the blueprint's items.
#include <QDialog>
#include <QPixmap>
#include <memory>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class TCaBluePrint;
class TCaLayersItem;
class TCaLayersItemList;
class TsgCADImage;

class TfmLayers : public QDialog {
    Q_OBJECT
public:
    explicit TfmLayers(QWidget* AParent = nullptr);
    ~TfmLayers() override;

    // False, the dialog left empty, without a blueprint of a loaded CAD drawing.
    bool SetCADLayers(TCaBluePrint* ABluePrint, QWidget* AControl = nullptr);
    // The copy's item a row shows.
    TCaLayersItem* RowItem(int ARow) const;
    // The sort order of the last sort: "", "asc" or "desc".
    const QString& SortType() const { return FSortType; }
    // The column (0 to 4) whose span strictly holds x of the viewport, -1 for none.
    int ColumnAt(int X) const;

    QTreeWidget* lvLayers;
    QCheckBox* chkVisible;
    QPushButton* btnOK;
    QPushButton* btnCancel;
    QLineEdit* edSearch;
    // Pictures of column "开": 0 thawed, 2 frozen.
    QPixmap ImageList[3];

protected:
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    void FillRows();
    void TickWhenAllOn();
    void ListClicked(const QPoint& APos);
    void SortByName();
    void chkVisibleClick();
    void btnOKClick();

    TCaBluePrint* FBluePrint = nullptr;
    TsgCADImage* FImage = nullptr;
    std::unique_ptr<TCaLayersItemList> FLayersItemList;
    QString FSortType;
    QWidget* FControl = nullptr;
};
