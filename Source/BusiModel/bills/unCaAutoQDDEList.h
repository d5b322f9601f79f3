#pragma once
// The automatic bill/quota binding template in use: a tree of specialities, categories and
// subclasses, each subclass with its configurations. The program holds one, AutoQDDEList.
#include "BusiModel/foundation/unObject.h"
#include <memory>
#include <vector>

class TCaAutoQDDEList : public TObject {
public:
    TCaAutoQDDEList() = default;
    TCaAutoQDDEList(const TCaAutoQDDEList&) = delete;
    TCaAutoQDDEList& operator=(const TCaAutoQDDEList&) = delete;
    CA_CLASS(TCaAutoQDDEList, TObject)

    // The name of the template file in use, without folder and extension.
    const QString& GetFileName() const { return FFileName; }
    void SetFileName(const QString& Value) { FFileName = Value; }

    int Count() const { return int(FItems.size()); }
    // Raises EListError for an index outside the list.
    TObject* GetItem(int index) const;
    void Clear() { FItems.clear(); }

private:
    QString FFileName;
    std::vector<std::unique_ptr<TObject>> FItems;
};

// Created empty by start-up, freed at shut-down; empty outside that time.
extern std::unique_ptr<TCaAutoQDDEList> AutoQDDEList;
