#pragma once
// A test project that owns a business-type tree and places copied specialities in it; the
// tree's floor list is the project subsystem's.
#include "BusiModel/component_sets/unCaCompBusiType.h"
#include "BusiModel/component_sets/unComponentSetsRegistry.h"
#include "BusiModel/components/unComponentsRegistry.h"
#include "BusiModel/foundation/unCaSAXHandler.h"
#include "BusiModel/project/unCaFloor.h"
#include "BusiModel/project/unProjectRegistry.h"
#include "BusiModel/systems/unSystemsRegistry.h"
#include "TestProject.h"
#include "TestSupport.h"
#include <QBuffer>
#include <gtest/gtest.h>

// A project whose business-type tree answers the classification lookups and takes the
// specialities copied into it.
class TTreeProject : public TTestProject {
public:
    TTreeProject() { Tree = AddNew(std::make_unique<TCaCompBusiType>()); }
    TObject* GetCompTypeList() const override { return Tree; }
    TObject* GetSameCompSpec(const QString& ASpec) const override { return Tree->GetSameCompSpec(ASpec); }
    TObject* GetSameCompCategory(const QString& ASpec, const QString& ACategory) const override
    {
        return Tree->GetSameCompCategory(ASpec, ACategory);
    }
    TObject* GetSameCompSubClass(const QString& ASpec, const QString& ACategory, const QString& ASubClass) const override
    {
        return Tree->GetSameCompSubClass(ASpec, ACategory, ASubClass);
    }
    TObject* GetLoopList(const QString& ASpec) const override { return Tree->GetCompSpecListObj()->GetLoopListBySpecCode(ASpec); }
    // Places a speciality copied from this project into the destination project's tree.
    TObject* AddToProject(TObject* DstProject, TObject*, TObject* AddObj) override
    {
        auto* spec = dynamic_cast<TCaCompSpec*>(AddObj);
        auto* dst = dynamic_cast<TTreeProject*>(DstProject);
        if (!spec || !dst)
            return nullptr;
        TCaCompSpecList* list = dst->Tree->GetCompSpecListObj();
        spec->SetOwner(list);
        return list->Add(AddObj) >= 0 ? AddObj : nullptr;
    }
    TCaCompSpecList& Specs() const { return *Tree->GetCompSpecListObj(); }

    TCaCompBusiType* Tree = nullptr;
};

class ClassificationTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        RegisterComponentClasses();
        RegisterComponentSetsClasses();
        RegisterProjectClasses();
        RegisterSystemsClasses();
    }
};

inline QString U(const char* AUtf8) { return QString::fromUtf8(AUtf8); }

// The element the object writes.
inline QByteArray Written(TObject* AObj, const QString& ANodeName = QString())
{
    QBuffer buf;
    buf.open(QIODevice::WriteOnly);
    EXPECT_EQ(SaveToXMLStream(AObj, &buf, ANodeName), 0);
    return buf.data();
}

// The codes of a code list, in order.
inline QStringList CodesOf(const TCaBaseItemList& AList)
{
    QStringList codes;
    for (int i = 0; i < AList.Count(); ++i)
        codes << static_cast<TCaBaseItem*>(AList.GetItem(i))->GetCode();
    return codes;
}
