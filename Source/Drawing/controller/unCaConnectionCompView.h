#pragma once
// The rows of the connection dialog: for the runs meeting one vertex, each component name with
// its install height there, one row per distinct name and height.
#include "BusiModel/foundation/unBaseDataView.h"
#include "BusiModel/foundation/unCaBaseItem.h"
#include "BusiModel/geometry/unCaShapeList.h"
#include <memory>
#include <vector>

class TCaImageMediator;

// One row; its Selected flag is the tick.
class TCaConnetionCompViewItem : public TCaBaseItem {
    Q_GADGET
    CA_CLASS(TCaConnetionCompViewItem, TCaBaseItem)
    Q_PROPERTY(QString ConnectionHeight READ GetConnectionHeight WRITE SetConnectionHeight)
public:
    TCaBaseShape* GetShapeObject() const { return FShapeObject; }
    void SetShapeObject(TCaBaseShape* Value) { FShapeObject = Value; }
    QString GetConnectionHeight() const { return FConnectionHeight; }
    void SetConnectionHeight(const QString& Value) { FConnectionHeight = Value; }

private:
    TCaBaseShape* FShapeObject = nullptr;
    QString FConnectionHeight;
};

// The view's data object: the candidate run shapes, not owned.
class TCaConnectionShapeList : public TObject {
    CA_CLASS(TCaConnectionShapeList, TObject)
public:
    TCaShapeRefList Shapes;
};

class TCaConnectionCompView : public TBaseDataView {
    CA_CLASS(TCaConnectionCompView, TBaseDataView)
public:
    TCaConnectionCompView() = default;

    void InitData(TCaImageMediator* AMediator) { CaImageMediator = AMediator; }
    double GetPickX() const { return FX; }
    void SetPickX(double Value) { FX = Value; }
    double GetPickY() const { return FY; }
    void SetPickY(double Value) { FY = Value; }

    QString GetDataViewName() const override { return ClassName(); }
    // Rebuilds the rows from the shapes' vertices at exactly (PickX, PickY); always -1.
    int DataViewBind() override;
    QString GetViewDataString() const override { return QString(); }
    int SetViewDataString(const QString&) override { return -1; }

    // The shape of the first ticked row; none when no row is ticked.
    TCaBaseShape* GetOneSelectedShapeObject() const;
    // After the user ticked ARow, every other row is unticked.
    void KeepOneSelected(int ARow);

    TCaImageMediator* CaImageMediator = nullptr;

private:
    void ClearRows();

    double FX = 0;
    double FY = 0;
    std::vector<std::unique_ptr<TCaConnetionCompViewItem>> FRows;
};
