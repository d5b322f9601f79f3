#pragma once
// Project components made from templates of a classification, on blueprints of floors, with
// the parameters a test gives them.
#include "SectionTestSupport.h"
#include "BusiModel/components/unCaBaseComponentList.h"
#include "BusiModel/components/unCaParamConsts.h"
#include "BusiModel/geometry/unCaParasiticPoint.h"

// A template that answers the classification it is given.
class TCalcTemplate : public TCaBasePrjComp, public ICaTemplateComponent {
    Q_GADGET
    CA_CLASS(TCalcTemplate, TCaBasePrjComp)
public:
    void FixedCompDirect() override { }
    void AddPrjComp(TObject*) override { }
    void RemovePrjComp(TObject*) override { }
    QString GetCompSpec() const override { return Spec; }
    QString GetCompCategory() const override { return Category; }
    QString GetCompSubClass() const override { return SubClass; }
    void SetCompSpec(const QString& Value) override { Spec = Value; }
    void SetCompCategory(const QString& Value) override { Category = Value; }
    void SetCompSubClass(const QString& Value) override { SubClass = Value; }
    QString Spec;
    QString Category;
    QString SubClass;
};

class TCalcFloor : public ICaFloor {
public:
    QString GetFloor() const override { return Code; }
    QString GetFloorName() const override { return Name; }
    double GetHeight() const override { return Height; }
    qint32 GetNum() const override { return Num; }
    QString Code = QStringLiteral("1");
    QString Name = QStringLiteral("1层");
    double Height = 3;
    qint32 Num = 1;
};

// A blueprint standing on a floor (none until one is given).
class TFloorPage : public TSectionPage {
    Q_GADGET
    CA_CLASS(TFloorPage, TSectionPage)
public:
    ICaFloor* GetFloor() const override { return Floor; }
    double GetFloorHeight() const override { return Floor ? Floor->GetHeight() : 0; }
    TCalcFloor* Floor = nullptr;
};

// A component set as its components see it.
class TCalcCompSet : public TCaBaseItem, public ICaPrjCompSet {
    Q_GADGET
    CA_CLASS(TCalcCompSet, TCaBaseItem)
public:
    QString GetOriCompSpec() const override { return OriSpec; }
    bool GetIsCrossingPipe() const override { return CrossingPipe; }
    qint32 GetCompColor() const override { return Color; }
    void SetCompColor(qint32 Value) override { Color = Value; }
    void SetIsOverHeight() override { OverHeight = true; }
    TCompSetSoure GetCompSetSoure() const override { return ctSysStore; }
    bool IsWiderLine() const override { return WiderLine; }
    QString OriSpec;
    bool WiderLine = false;
    bool CrossingPipe = false;
    qint32 Color = 0;
    bool OverHeight = false;
};

class ComponentCalcTest : public SectionTest {
protected:
    void SetUp() override;
    // A root template in a template list of its own (more templates join it with ASibling).
    TCalcTemplate* RootTemplate(const QString& ASpec, const QString& ACategory, const QString& ASubClass,
                                const QString& AName = QString(), TCaTemplateComponentList* AList = nullptr);
    TCalcTemplate* SubTemplate(TCalcTemplate* ARoot, const QString& AName);
    // A project component of the list made from ATemplate, drawn as ADigitizerType.
    TCaComponent* CompOf(TCalcTemplate* ATemplate, const QString& AName, const QString& ADigitizerType = QStringLiteral("线"));
    // A sub-component of AOwner made from ATemplate.
    TCaComponent* SubOf(TCaComponent* AOwner, TCalcTemplate* ATemplate, const QString& AName);
    // A parameter (name = code) with its unit.
    static TCaCompParam* Param(TCaComponent* AComp, const QString& ACode, const QString& AExpr,
                               const QString& AUnit = QString(), TCaParamType AType = ptText);
    TFloorPage* FloorPage(const QString& AName, TCalcFloor* AFloor);
    // The parameters the component has so far enter no summary key.
    static void KeepOutOfKeys(TCaComponent* AComp);
    // AGuest becomes a parasitic point component standing at X on the first segment of AHost.
    void HostOn(TCaComponent* AGuest, TCaSectionShape* AHost, double X);

    TCaTemplateComponentList* FTemplates = nullptr;
};
