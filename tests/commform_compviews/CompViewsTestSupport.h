/*
 * Gives the view tests one fixture that registers the model's classes, then for each test seeds a
 * temporary folder, opens the component stores and creates an empty project with 电气 as its
 * speciality. AddSet puts a set made from the library into that project and Place puts a component
 * of a set into the project's component list. The project's lists own both, so the raw pointers
 * handed back are good until TearDown frees the project. RowTexts turns the shown rows of a view
 * into strings, so tests can compare whole lists.
 */
#pragma once
// A real project whose component sets are made from the shipped system library, loaded from a
// copy of the shipped files in the test's own folder, as start-up loads it.
#include "BusiModel/bills/unBillsRegistry.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/component_sets/unCaComponentStore.h"
#include "BusiModel/component_sets/unCaSysComponent.h"
#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include "BusiModel/component_sets/unComponentSetsRegistry.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unComponentsRegistry.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unCaConsts.h"
#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "BusiModel/geometry/unGeometryRegistry.h"
#include "BusiModel/project/unCaComponentList.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/project/unProjectRegistry.h"
#include "BusiModel/quantities/unQuantitiesRegistry.h"
#include "BusiModel/shapes/unShapesRegistry.h"
#include "BusiModel/systems/unSystemsRegistry.h"
#include "TestSupport.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace compviewstest {

inline QString U(const char* AText) { return QString::fromUtf8(AText); }

// Lets a test write an expected list as U({"a", "b"}), while a single literal still picks the
// overload above.
inline QStringList U(std::initializer_list<const char*> ATexts)
{
    QStringList list;
    for (const char* text : ATexts)
        list << U(text);
    return list;
}

class LibraryProjectTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Runs once for a test suite, before its first SetUp, so the classes are known by the time
        // the stores are loaded.
        RegisterGeometryClasses();
        RegisterShapeClasses();
        RegisterComponentClasses();
        RegisterComponentSetsClasses();
        RegisterSystemsClasses();
        RegisterQuantitiesClasses();
        RegisterBillsClasses();
        RegisterProjectClasses();
    }

    void SetUp() override
    {
        // The application path is set before SysDataPath() is asked for the target of the copy, so
        // the files land in this test's folder.
        SetAppPath(FDir.path());
        const QString shipped = testsupport::DataDir() + QLatin1Char('/') + CaConsts::SysDataDir + CaConsts::CompStoreDir;
        ASSERT_TRUE(SeedAppData(shipped, SysDataPath() + CaConsts::CompStoreDir));
        QStringList reports;
        UseComponentStores(seEdition1317, [&](const QString& AText) { reports << AText; });
        // Anything the stores report while loading fails the set-up here, with the report as its
        // text, rather than showing up later as rows that don't match.
        ASSERT_TRUE(reports.isEmpty()) << reports.join(QLatin1Char('\n')).toStdString();
        ASSERT_NE(Library(), nullptr);
        FPrj = std::make_unique<TCaProject>();
        FPrj->SetLoadSavePath(FDir.path());
        FPrj->SetCurPrjSepc(U("电气"));
        SetDocProject(FPrj.get());
    }

    void TearDown() override
    {
        // Undoes SetUp in reverse: the document lets go of the project before it is freed, and the
        // stores go last, after the project whose sets were made from theirs.
        SetDocProject(nullptr);
        FPrj.reset();
        FreeComponentStores();
    }

    static TCaComponentStore* Library() { return CurSysCompStore(); }

    // The shipped library set of that name.
    static TCaSysComponentSet* LibrarySet(const char* AName)
    {
        TCaComponentStore* store = Library();
        const int index = store->IndexOfName(U(AName));
        EXPECT_GE(index, 0) << AName;
        return store->GetSet(index);
    }

    TCaComponentSetList* Sets() const { return dynamic_cast<TCaComponentSetList*>(FPrj->GetComponentSetList()); }

    // A project set made from the shipped library set, as the program makes one.
    TCaComponentSet* AddSet(const char* ALibraryName)
    {
        auto set = std::make_unique<TCaComponentSet>();
        set->SetOwner(Sets());
        set->AssignSysCompSet(LibrarySet(ALibraryName));
        // The plain pointer is taken before the move, since set is empty afterwards. Each call
        // makes a new set, so the same name can be added twice.
        TCaComponentSet* raw = set.get();
        EXPECT_GE(Sets()->IOwningList::Add(std::move(set)), 0);
        return raw;
    }

    // A component of the set placed in the project's component list.
    TCaComponent* Place(TCaComponentSet* ASet, const QString& ALocation)
    {
        std::unique_ptr<TCaBaseItem> made = ASet->CreateComponent();
        auto* comp = dynamic_cast<TCaComponent*>(made.get());
        // An EXPECT with an explicit return, because the ASSERT macros can't be used in a function
        // that returns a value. If the cast fails, made still owns the object and frees it.
        EXPECT_NE(comp, nullptr);
        if (!comp)
            return nullptr;
        (void)made.release();
        // Between the release above and the Add below no smart pointer owns the component, so
        // nothing that can return early belongs here.
        TCaComponentList* list = FPrj->GetCaComponentList();
        comp->SetOwner(list);
        EXPECT_GE(list->IOwningList::Add(std::unique_ptr<TCaComponent>(comp)), 0);
        comp->SetLocation(ALocation);
        return comp;
    }

    QTemporaryDir FDir;
    std::unique_ptr<TCaProject> FPrj;
};

// The names of a view's rows in order, each prefixed with its level marker when given.
template <class TView, class TName> QStringList RowTexts(const TView& AView, TName AName)
{
    // AName gets each shown object and returns its text. The rows come from Count and GetItem, so
    // whatever lies under a closed parent is absent.
    QStringList rows;
    for (int i = 0; i < AView.Count(); ++i)
        rows << AName(AView.GetItem(i));
    return rows;
}

} // namespace compviewstest
