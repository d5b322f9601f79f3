#pragma once
// The entities of the loaded CAD drawing grouped by kind, with each entity's box, so that
// lookups near a point need not walk the whole drawing. Filled once per drawing on first use
// and emptied whenever a page is read from its drawing file, and whenever the drawing it was
// filled from frees entities (one removed, its contents replaced, the drawing freed), so that
// it never points into entities that are gone.
#include "Drawing/cad/unCaCadDrawingIntf.h"
#include <memory>
#include <vector>

class TCaCADEntityElement : public TObject {
    CA_CLASS(TCaCADEntityElement, TObject)
public:
    // Takes the entity's box now.
    explicit TCaCADEntityElement(ICaCadEntity* aEntity) : FElement(aEntity), FBox(aEntity->Box()) { }
    ICaCadEntity* Element() const { return FElement; }
    void SetElement(ICaCadEntity* Value) { FElement = Value; }
    QRectF Box() const { return FBox; }

private:
    ICaCadEntity* FElement;   // the drawing's, not owned
    QRectF FBox;
};

class TCaCADEntityType : public TObject {
    CA_CLASS(TCaCADEntityType, TObject)
public:
    QString TypeName() const { return FTypeName; }
    void SetTypeName(const QString& Value) { FTypeName = Value; }
    void InitData(const QString& typeName) { FTypeName = typeName; }
    // Nothing for none.
    void AddItem(ICaCadEntity* aEntity);
    int Count() const { return int(FItems.size()); }
    TCaCADEntityElement* Item(int index) const { return FItems.at(size_t(index)).get(); }

private:
    QString FTypeName;
    std::vector<std::unique_ptr<TCaCADEntityElement>> FItems;
};

class TCaCADEntitiesManager : public TObject {
    CA_CLASS(TCaCADEntitiesManager, TObject)
public:
    static TCaCADEntitiesManager& GetInstance();

    // Groups every entity of the drawing in section order; nothing for none or while the
    // registry holds a group (only Clear makes it take another drawing).
    void UpdateEntity(ICaCadDrawing* ACadDrawing);
    // Nothing for none.
    void AddCADEntity(ICaCadEntity* aEntity);
    // Exact name; none when none.
    TCaCADEntityType* FindTypeItemByTypeName(const QString& typeName) const;
    // Frees the groups and elements, never the drawing's entities.
    void Clear();
    int Count() const { return int(FItems.size()); }
    TCaCADEntityType* Item(int index) const { return FItems.at(size_t(index)).get(); }
    // Moves whenever the groups are filled or emptied, so that what is built from them can
    // tell it is stale.
    quint64 Generation() const { return FGeneration; }

private:
    TCaCADEntitiesManager() = default;
    quint64 FGeneration = 1;
    ~TCaCADEntitiesManager() override;

    std::vector<std::unique_ptr<TCaCADEntityType>> FItems;
    ICaCadDrawing* FSource = nullptr;   // the drawing the groups were filled from
    int FListener = 0;
};
