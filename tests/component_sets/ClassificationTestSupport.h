#pragma once
// A test project that owns a business-type tree and places copied specialities in it, and a
// floor list stand-in registered under the floor list's class name until the project
// subsystem brings the real one.
#include "BusiModel/component_sets/unCaCompBusiType.h"
#include "BusiModel/component_sets/unComponentSetsRegistry.h"
#include "BusiModel/components/unComponentsRegistry.h"
#include "BusiModel/foundation/unCaSAXHandler.h"
#include "BusiModel/systems/unSystemsRegistry.h"
#include "TestProject.h"
#include "TestSupport.h"
#include <QBuffer>
#include <gtest/gtest.h>

class TTestFloor : public TCaPersistentBaseItem, public ICaFloor {
    Q_GADGET
    CA_CLASS(TTestFloor, TCaPersistentBaseItem)
public:
    QString GetFloor() const override { return GetCode(); }
    QString GetFloorName() const override { return GetName(); }
    double GetHeight() const override { return 3; }
    qint32 GetNum() const override { return 1; }
    int WriteToStream(QIODevice* Stream) override
    {
        WriteText(Stream, QString(QLatin1String("<Floor") + XMLAttrText("Code", GetCode()) + XMLAttrText("Name", GetName()) +
                                  QLatin1String("/>")));
        return 0;
    }
    void ReadAttributes(const TCaSAXAttributes& Attrs) override
    {
        SetCode(Attrs.GetValueFromName("Code"));
        SetName(Attrs.GetValueFromName("Name"));
    }
    QString GetElementName() const override { return QStringLiteral("Floor"); }
};

class TCaFloorList : public TCaBaseItemList {
    Q_GADGET
    CA_CLASS(TCaFloorList, TCaBaseItemList)
public:
    TTestFloor* AddFloor(const QString& ACode, const QString& AName)
    {
        auto floor = std::make_unique<TTestFloor>();
        floor->SetCode(ACode);
        floor->SetName(AName);
        floor->SetOwner(this);
        TTestFloor* result = floor.get();
        (void)Add(std::move(floor));
        return result;
    }
    int WriteToStream(QIODevice* Stream) override
    {
        WriteText(Stream, QString(QLatin1Char('<') + ElementNameOr(QStringLiteral("FloorList")) + QLatin1Char('>')));
        for (TObject* floor : FItems)
            WriteChild(Stream, floor, QString());
        WriteText(Stream, QString(QLatin1String("</") + ElementNameOr(QStringLiteral("FloorList")) + QLatin1Char('>')));
        return 0;
    }
    void ReadChildElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child, int&) override
    {
        if (Name != QStringLiteral("Floor"))
            return;
        auto floor = std::make_unique<TTestFloor>();
        floor->SetOwner(this);
        TObject* none = nullptr;
        (void)floor->StartElement(SelfAttrMarker, Attrs, none);
        Child = floor.get();
        (void)Add(std::move(floor));
    }
    QString GetElementName() const override { return QStringLiteral("FloorList"); }
};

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
        RegisterSystemsClasses();
        BaseItemFactory().RegisterOwnClasses<TCaFloorList>();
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
