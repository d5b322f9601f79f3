#pragma once
// "选择连接构件": the runs meeting a vertex, one row per component name and install height; the
// user ticks the one a riser joins.
#include "Drawing/controller/unCaConnectionCompView.h"
#include <QDialog>
#include <memory>

class QPushButton;
class TCaImageMediator;
class TCaPoint;
class TZephraDataProvider;
class TZephraGrid;

class TFrmSelectConnection : public QDialog {
    Q_OBJECT
public:
    explicit TFrmSelectConnection(QWidget* AParent = nullptr);
    ~TFrmSelectConnection() override;

    void InitData(TCaImageMediator* AMediator, const TCaShapeRefList& ADataList, TCaPoint* ACaPoint);
    TCaBaseShape* ReturnSelectedBashShape() const { return FCompHeightView->GetOneSelectedShapeObject(); }
    TCaConnectionCompView* CompHeightView() const { return FCompHeightView.get(); }

    TZephraGrid* zqgCompHeight;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

private:
    std::unique_ptr<TZephraDataProvider> zdpCompHeight;
    std::unique_ptr<TCaConnectionCompView> FCompHeightView;
    TCaConnectionShapeList FDataList;
    TCaImageMediator* FImageMediator = nullptr;
};
