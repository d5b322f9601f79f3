#pragma once
// "CAD块上是否布置点构件检查": the entities of the drawing like a picked block reference, circle or
// closed polyline on which no point component lies; a press locates one. Rows keep the entities
// by handle with the page and drawing they were taken from, so that no entity of a drawing
// released since is used: then a refresh or a locate empties the list.
#include "BusiModel/foundation/unBaseDataView.h"
#include "BusiModel/foundation/unCaBaseItem.h"
#include "BusiModel/foundation/unCaClassList.h"
#include "Forms/checks/unFrmCheckForms.h"
#include <memory>

class QAction;
class QCheckBox;
class QPushButton;
class TCaProject;
class TPlainDataView;
class TZephraDataProvider;
class TZephraGrid;
class TsgDXFEntity;
struct ICaCheckImageForm;

// One listed entity by its handle.
class TCaUnDrawEntityItem : public TCaBaseItem {
    Q_GADGET
    CA_CLASS(TCaUnDrawEntityItem, TCaBaseItem)
    Q_PROPERTY(quint64 Handle READ GetHandle WRITE SetHandle)

public:
    quint64 GetHandle() const { return FHandle; }
    void SetHandle(quint64 Value) { FHandle = Value; }

private:
    quint64 FHandle = 0;
};

class TfrmCheckUnDrawPointComp : public TCaCheckForm, public ICaFrmObserver {
    Q_OBJECT
public:
    explicit TfrmCheckUnDrawPointComp(QWidget* AParent = nullptr);
    ~TfrmCheckUnDrawPointComp() override;

    // Nothing unless the project and the picked entity are given; the entities are listed in order.
    void InitData(TObject* AProject, TObject* ASampleEntity, const QList<TObject*>& AEntities);
    void Clear() override;
    void UpdateFrm() override;
    bool NeedRefresh() override { return FNeedRefresh; }
    // Gathers again from the picked entity; an empty list once its drawing is gone.
    void RefreshEntityList();
    void actRefreshExecute() { RefreshEntityList(); }

    TZephraGrid* Grid() const { return zqgComp; }
    int EntityCount() const { return FEntityList->Count(); }

    TZephraGrid* zqgComp;
    QCheckBox* chkRTRefresh;
    QPushButton* btnRefresh;
    QPushButton* btnExit;
    QAction* actRefresh;

private:
    void zqgCompMouseDown(Qt::MouseButton AButton, int X, int Y);
    void FillEntityList(const std::vector<TsgDXFEntity*>& AEntities);
    // The entity of the drawing the list was taken from; none once that drawing is gone.
    TsgDXFEntity* Resolve(quint64 AHandle) const;
    ICaCheckImageForm* CheckView() const;

    TCaProject* FDataObject = nullptr;
    bool FHasEntity = false;
    quint64 FEntity = 0;
    QString FPageID;
    quint64 FDrawingSerial = 0;
    std::unique_ptr<TCaClassList<TCaUnDrawEntityItem>> FEntityList;
    std::unique_ptr<TZephraDataProvider> zdpComp;
    std::unique_ptr<TPlainDataView> FEntityListView;
    bool FNeedRefresh = false;
    // The busy flag of a locate: a press while it is set is turned away.
    bool tmrClick = false;
};
