#pragma once
// "垂直管线设置": the vertical pipes of one device, added for the horizontal pipes connected to
// it (double click on the picture, its popup, or all at once), deleted and edited; every
// change is undone unless the dialog closes with OK.
#include <QDialog>
#include <QPointF>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QCheckBox;
class QLabel;
class QPushButton;
class QTableWidget;
class TCaBaseComponent;
class TCaComponentMemenTo;
class TCaImageMediator;
class TCaImageProxy;
class TCaProject;
class TCaVerticalPipeView;
class TfrmCompInputParam;
class TObject;

class TfrmVerticalPipe : public QDialog {
    Q_OBJECT
public:
    enum TPipeColumn : int { pcIndex, pcCompName, pcParamExpr, pcAdjTag, pcParamResult, pcUnits, pcLoop, pcCount };

    explicit TfrmVerticalPipe(QWidget* AParent = nullptr);
    ~TfrmVerticalPipe() override;

    // The proxy draws the page around the device; none draws the background only.
    bool InitData(TObject* AProject, TObject* ADeviceShape, const QPointF& ADevicePoint, const std::vector<TObject*>& AShapeList,
                  TCaImageMediator* ACaImageMediator, TCaImageProxy* AProxy = nullptr);
    bool QuerySameSubHandleMode(const QString& Msg, bool& Stop);

    TCaVerticalPipeView* DataView() const { return FDataView.get(); }
    TCaBaseComponent* DeviceComponent() const { return FDeviceComponent; }
    QString PipeLengthFieldName() const;
    double Scale() const { return FScale; }
    static QString FieldOfColumn(int ACol);
    // Rows from 1.
    int CurrentRow() const;
    QString CellText(int ARow, int ACol) const;
    // Stores a typed or chosen cell value; the device is calculated again.
    bool SetCellValue(int ARow, const QString& AField, const QString& AValue);
    // The pick list of a cell: set names, units or system-number codes.
    QStringList PickList(int ARow, int ACol);

    bool CreateVerticalPipeByShape(TObject* AShape, bool& Stop);
    void ApplyToAllPipes();
    void actDeleteExecute();
    void actVerticalPipeExecute();
    // The shape under a point of the picture; none when no connected pipe is hit.
    TObject* GetShapeUnderCursor(const QPoint& APos) const;
    void AddPipeUnderCursor(const QPoint& APos);
    // One wheel step: out (ADown) or in.
    void Zoom(bool ADown);
    void DrawExample();
    void RefreshVerticalPipeList(int ARow);

    std::function<int(QDialog& ADialog)> OnShowModal;

    QTableWidget* zqgParamExpr;
    TfrmCompInputParam* frmCompInputParam;
    QLabel* imgExample;
    QCheckBox* chkApplytoAll;
    QPushButton* btnBtnApplytoAll;
    QPushButton* btnOk;
    QPushButton* btnCancel;
    QAction* actDelete;
    QAction* actPropertity;
    QAction* actVerticalPipe;

public slots:
    void done(int AResult) override;

protected:
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    void FillGrid();
    void ShowSelectedParams();
    void InitPipeLengthFieldName();
    void ItemChanged(int ARow, int ACol);

    TCaProject* FProject = nullptr;
    std::vector<TObject*> FShapeList;
    TCaImageProxy* FCaImageProxy = nullptr;
    TCaImageMediator* FCaImageMediator = nullptr;
    TObject* FDeviceShape = nullptr;
    TCaBaseComponent* FDeviceComponent = nullptr;
    std::unique_ptr<TCaComponentMemenTo> FBackupComponent;
    QPointF FDevicePoint;
    std::unique_ptr<TCaVerticalPipeView> FDataView;
    TObject* FMouseBaseShape = nullptr;
    bool FIsDblClick = false;
    QStringList FLoopCodeList;
    QStringList FLoopIDPathList;
    double FScale = 1.0;
    bool FFilling = false;
};
