#pragma once
// Base and project components inside a small project, and the stand-ins of what lies above
// the components: the blueprint list with a blueprint on a floor, and the template component.
#include "BusiModel/components/unCaBaseComponentList.h"
#include "BusiModel/components/unCaBasePrjComp.h"
#include "BusiModel/components/unComponentsRegistry.h"
#include "TestProject.h"
#include "TestSupport.h"
#include <gtest/gtest.h>
#include <memory>

class TTestFloor : public ICaFloor {
public:
    QString GetFloor() const override { return QStringLiteral("1"); }
    QString GetFloorName() const override { return QStringLiteral("1层"); }
    double GetHeight() const override { return Height; }
    qint32 GetNum() const override { return 1; }
    double Height = 3;
};

// A blueprint that answers its floor; nothing else is asked of it here.
class TTestPage : public TObject, public ICaBluePrint {
public:
    double GetHorizontalScale() const override { return 1; }
    double GetVerticalScale() const override { return 1; }
    double UpdateToNewFileVer(double AVal, bool) const override { return AVal; }
    ICaFloor* GetFloor() const override { return Floor; }
    double GetFloorHeight() const override { return Floor ? Floor->GetHeight() : 0; }
    void SetHorizontalScale(double) override { }
    void SetVerticalScale(double) override { }
    bool IsHorizontalScaleSetted() const override { return true; }
    bool IsVerticalScaleSetted() const override { return true; }
    QString GetLengthUnits() const override { return QStringLiteral("mm"); }
    QString GetAreaUnits() const override { return QStringLiteral("m2"); }
    int GetPrecision() const override { return -2; }
    bool IsCAD() const override { return false; }
    TObject* GetCurShape() const override { return nullptr; }
    bool HasSelectedShape() const override { return false; }
    TObject* GetBaseShapeByLabelIdPath(const QString&) const override { return nullptr; }
    void BaseShapeAfterDeletePoint(TObject*) override { }
    QString GetPointLocation(TObject*, double) override { return QString(); }
    QString GetLocationAndCompName(double, double) override { return QString(); }
    bool GetCompRegionShapeList(TObject*, QStringList&) override { return false; }
    TTestFloor* Floor = nullptr;
};

class TTestPageList : public TObject, public ICaBluePrintList {
public:
    TObject* GetCurBluePrint() const override { return Current; }
    QStringList IDPathLstToNameLst(const QStringList& AIDPathLst) const override
    {
        QStringList names;
        for (const QString& path : AIDPathLst)
            if (Names.contains(path))
                names << Names.value(path);
        return names;
    }
    TObject* Current = nullptr;
    QHash<QString, QString> Names;   // ID path -> blueprint name
};

// The least template component: a project component that writes and reads its name and
// template GUID as the element its list names.
class TCaTemplateComponent : public TCaBasePrjComp, public ICaTemplateComponent {
    Q_GADGET
    CA_CLASS(TCaTemplateComponent, TCaBasePrjComp)
public:
    void FixedCompDirect() override { ++FixedCount; }
    int WriteToStream(QIODevice* Stream) override;
    void ReadAttributes(const TCaSAXAttributes& Attrs) override;
    QString GetElementName() const override { return QStringLiteral("Comp"); }
    int FixedCount = 0;
};

// A project with a component list named as the project names it.
class BaseComponentTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // A new project component under AOwner (a component or a component list).
    TCaBasePrjComp* AddComp(TObject* AOwner, const QString& AName);
    static TCaCompParam* AddParam(TCaBaseComponent* AComp, const QString& ACode, const QString& AExpr,
                                  TCaParamType AType = ptNumber);

    std::unique_ptr<TTestProject> FPrj;
    TCaBaseComponentList* FList = nullptr;
};
