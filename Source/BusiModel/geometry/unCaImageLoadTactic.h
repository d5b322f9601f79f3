#pragma once
// Load tactics: which loader class renders which image class. The drawing settings create
// the tactic in use by its class name through TCaImageLoadTacticFactory.
#include "BusiModel/geometry/unCaBaseImage.h"
#include "BusiModel/foundation/unClassRegistry.h"
#include <QHash>
#include <QList>
#include <memory>
#include <vector>

struct TCaImageLoadPair {
    const TClassRef* LoadClass = nullptr;
    const TClassRef* ImageClass = nullptr;
};

class TCaImageLoadTactic : public TObject {
    CA_CLASS(TCaImageLoadTactic, TObject)
public:
    // An empty table; a concrete tactic fills it by calling InitHandleClass from its constructor.
    TCaImageLoadTactic() = default;
    TCaImageLoadTactic(const TCaImageLoadTactic&) = delete;
    TCaImageLoadTactic& operator=(const TCaImageLoadTactic&) = delete;

    virtual void InitHandleClass() = 0;
    void AddHandleClass(const TClassRef* AImageClass, const TClassRef* ALoadClass);
    // The loader class of the last pair whose image class has the class name of AImageClass
    // (exact); nullptr for none or no match. A derived class of another name matches nothing.
    const TClassRef* FindLoadClass(const TClassRef* AImageClass) const;
    // The loader class of the last pair whose loader class is named ClassName (exact).
    const TClassRef* FindClassName(const QString& ClassName) const;
    // Removes every pair whose loader class is ALoadClass or derives from it.
    void Remove(const TClassRef* ALoadClass);
    int Count() const { return int(FItems.size()); }
    // nullptr outside the table.
    const TCaImageLoadPair* GetItem(int Index) const;

private:
    std::vector<TCaImageLoadPair> FItems;
};

// Bitmap and JPEG pictures with the bitmap loader, CAD drawings with the CAD loader.
class TCaSimpleImageLoadTactic : public TCaImageLoadTactic {
    CA_CLASS(TCaSimpleImageLoadTactic, TCaImageLoadTactic)
public:
    TCaSimpleImageLoadTactic();
    void InitHandleClass() override;
};

// The same pairs as the simple tactic, under a name of its own.
class TCaAdvancedImageLoadTactic : public TCaImageLoadTactic {
    CA_CLASS(TCaAdvancedImageLoadTactic, TCaImageLoadTactic)
public:
    TCaAdvancedImageLoadTactic();
    void InitHandleClass() override;
};

// The tactic classes by class name; names compare ignoring ASCII letter case.
class TCaImageLoadTacticFactory : public TClassRegistry<TCaImageLoadTactic> {
public:
    // The process-wide registry, made on first use.
    static TCaImageLoadTacticFactory& GetInstance();

    // nullptr outside the list.
    const TClassRef* GetClassByIndex(int Index) const { return GetClass(Index); }
    // A new tactic of the registered class; nullptr for a name that is not registered.
    std::unique_ptr<TCaImageLoadTactic> CreateShapeInstanceByName(const QString& AClassName) const { return CreateByName(AClassName); }
};

// The image and loader classes by class name (exact), from which the tactics take their
// pairs. A library that brings the real class of a name registers it over the one held.
class TCaImageClassRegistry : public TClassRegistry<TObject> {
public:
    static TCaImageClassRegistry& GetInstance();
    // Takes the name over from the class that held it.
    void RegisterClass(const TClassRef* AClass) { ReplaceClass(AClass); }
    const TClassRef* GetClassByName(const QString& AClassName) const { return GetClassByExactName(AClassName); }
};
