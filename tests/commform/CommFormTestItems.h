#pragma once
// Row objects of the provider and view tests: named items in owning lists, a list that offers
// a creator row, and a component view that records what the provider asks of it.
#include "BusiModel/foundation/unBaseDataView.h"
#include "TestProject.h"
#include <QStringList>

// A list whose creator is an item of its own (the row through which the user adds an item).
class TCreatorTestList : public TTestItemList, public ICreatorSupport {
    CA_CLASS(TCreatorTestList, TTestItemList)
public:
    TCreatorTestList() { FCreator.SetName(QStringLiteral("新建")); }
    TObject* GetCreatorInstance() override { return FNoCreator ? nullptr : &FCreator; }
    IItemCreator* GetCreator() override { return nullptr; }
    void SetCreator(IItemCreator*) override { }
    TTestItem& Creator() { return FCreator; }

    // The list answers an empty creator entry.
    bool FNoCreator = false;

private:
    TTestItem FCreator;
};

class TRecordingComponentView : public IZephraComponentView {
public:
    int SetProvider(IZephraDataProvider* AProvider) override
    {
        FProvider = AProvider;
        return 0;
    }
    IZephraDataProvider* GetProvider() const override { return FProvider; }
    void RefreshData() override { Calls << QStringLiteral("RefreshData"); }
    void RefreshView() override { Calls << QStringLiteral("RefreshView"); }

    IZephraDataProvider* FProvider = nullptr;
    QStringList Calls;
};

template <class T> T* AddNamed(TTestItemList* AOwner, const QString& AName)
{
    T* item = AOwner->AddNew(std::make_unique<T>());
    item->SetName(AName);
    return item;
}

// The names of a view's rows, "?" for a row that is no item.
inline QStringList RowNames(const TBaseDataView& AView)
{
    QStringList names;
    for (int i = 0; i < AView.Count(); ++i) {
        auto* item = dynamic_cast<TCaBaseItem*>(AView.GetItem(i));
        names << (item ? item->GetName() : QStringLiteral("?"));
    }
    return names;
}
