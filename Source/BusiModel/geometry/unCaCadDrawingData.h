#pragma once
// What the rest of the program reads of a loaded CAD drawing: its layer table and its
// entities. Declared below the components, so that what a page keeps of a drawing (its layer
// items) reads the drawing without the CAD backend.
#include "BusiModel/foundation/unObject.h"
#include <QRectF>
#include <QString>
#include <functional>

struct TCaCadLayerInfo {
    QString Name;
    quint32 Color = 0;   // 0xAARRGGBB
    bool Visible = true;
    bool Frozen = false;
    bool Plotting = true;
};

struct ICaCadEntity {
    virtual ~ICaCadEntity() = default;
    // The entity's kind as the drawing backend names it ("TsgDXFLine").
    virtual QString TypeName() const = 0;
    virtual quint64 Handle() const = 0;
    virtual bool Visible() const = 0;
    // In drawing coordinates.
    virtual QRectF Box() const = 0;
    // A drawing that cannot hide entities ignores it.
    virtual void SetVisible(bool) { }
};

struct ICaCadDrawing {
    virtual ~ICaCadDrawing() = default;
    virtual int LayerCount() const = 0;
    // An index outside the table gives an empty layer.
    virtual TCaCadLayerInfo Layer(int AIndex) const = 0;
    // Colour and states of the layer at AIndex (its name stays); false when it cannot change.
    virtual bool SetLayer(int, const TCaCadLayerInfo&) { return false; }
    virtual int EntityCount() const = 0;
    // None outside the section. The drawing keeps its entities.
    virtual ICaCadEntity* Entity(int AIndex) const = 0;
    // Whoever keeps pointers to the entities learns here, once, that some are about to be freed
    // (one removed, the contents replaced, the drawing freed); the listener is dropped then.
    // Ids are never reused; a drawing that frees nothing while it lives gives 0.
    virtual int AddFreeingListener(std::function<void()>) { return 0; }
    virtual void RemoveFreeingListener(int) { }
    // The entity selection of the drawing (CAD pick modes); a drawing without one ignores it.
    virtual void StartSelection() { }
    virtual void StopSelection() { }
};
