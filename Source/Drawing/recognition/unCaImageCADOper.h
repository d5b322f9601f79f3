#pragma once
// The drawing view's CAD recognition object: it keeps the entities picked on the shown CAD
// page, the layers and entities hidden last and the area and search lists the view hands it.
// The recognition operations themselves build on this.
#include "BusiModel/foundation/unObject.h"
#include <QPointF>
#include <functional>
#include <memory>
#include <vector>

class TCaImageCADOper : public TObject {
    CA_CLASS(TCaImageCADOper, TObject)
public:
    // The view's image proxy and the controller; neither is owned.
    TCaImageCADOper(TObject* AImageProxy, TObject* AMediator) : FImageProxy(AImageProxy), FMediator(AMediator) { }

    // Ends an area pick or an entity pick that is running: the picked entities are dropped.
    void StopPicking();
    // Frees every block of the list and empties it.
    template <typename T>
    static void ClearList(std::vector<std::unique_ptr<T>>& AList)
    {
        AList.clear();
    }

    TObject* ImageProxy() const { return FImageProxy; }
    TObject* Mediator() const { return FMediator; }
    std::vector<TObject*>& SelectedEntities() { return FSelectedEntities; }
    std::vector<QString>& PerdueLayerList() { return FPerdueLayerList; }
    std::vector<TObject*>& PerdueEntityList() { return FPerdueEntityList; }
    bool IsPicking() const { return FPicking; }
    void SetPicking(bool Value) { FPicking = Value; }

    std::function<void()> RepaintImageEvent;
    std::function<void()> OnUpdateRelativeFormEvent;

private:
    TObject* FImageProxy;
    TObject* FMediator;
    std::vector<TObject*> FSelectedEntities;
    std::vector<QString> FPerdueLayerList;
    std::vector<TObject*> FPerdueEntityList;
    bool FPicking = false;
};
