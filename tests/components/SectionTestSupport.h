#pragma once
// Project components drawn on real digitised shapes: a blueprint whose shapes are a real
// digitised shape list, components in a component list of a test project, and sections drawn
// as the drawing controller draws them (section and shape linked both ways).
#include "BaseComponentSupport.h"
#include "ShapeTestSupport.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaSectionShape.h"
#include "BusiModel/geometry/unGeometryRegistry.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "BusiModel/shapes/unCaDigitizerShapeList.h"
#include "BusiModel/shapes/unCaShapeArea.h"
#include "BusiModel/shapes/unCaShapeLine.h"
#include "BusiModel/shapes/unCaShapePoint.h"
#include "BusiModel/foundation/unCaSAXHandler.h"
#include "BusiModel/shapes/unShapesRegistry.h"
#include "BusiModel/expressions/unThreadCalcObj.h"
#include <QBuffer>
#include <functional>
#include <initializer_list>
#include <thread>
#include <vector>

// A blueprint whose digitised shapes lie in a real digitised shape list.
class TSectionPage : public TTestBluePrint {
    Q_GADGET
    CA_CLASS(TSectionPage, TTestBluePrint)
public:
    ~TSectionPage() override { FDrawn.Clear(); }
    // Gives the list its identifier once the page is in the project.
    void SetOwner(TObject* AOwner) override
    {
        TTestBluePrint::SetOwner(AOwner);
        FDrawn.SetOwner(this);
    }
    TObject* FindItemByIDPath(const QString& vIDPath) override
    {
        const QString prefix = GetID() + QLatin1Char('\\');
        if (vIDPath == GetID())
            return this;
        return vIDPath.startsWith(prefix) ? FDrawn.FindItemByIDPath(vIDPath.mid(prefix.size())) : nullptr;
    }
    TCaDigitizerShapeList& Drawn() { return FDrawn; }

private:
    TCaDigitizerShapeList FDrawn;
};

// Runs AWork on four threads at once and expects each to give what it gives on this one; the
// threads own their evaluators, as the open's reading threads do.
template <class F> void ExpectSameOnFourThreads(const F& AWork)
{
    const QStringList alone = AWork();
    std::vector<QStringList> results(4);
    std::vector<std::thread> threads;
    for (QStringList& r : results)
        threads.emplace_back([&r, &AWork] {
            SetThreadOwnsCalcObj(true);
            r = AWork();
            SetThreadOwnsCalcObj(false);
        });
    for (std::thread& t : threads)
        t.join();
    for (const QStringList& r : results)
        EXPECT_EQ(r, alone);
}

// One step of a section's history, given the section it may copy from; APlain for the twin
// that keeps to the calls of a list made from the start.
using TSectionStep = std::function<void(TCaSectionShape* ASection, TCaSectionShape* ASource, bool APlain)>;
struct TSectionHistory {
    const char* Name;
    std::vector<TSectionStep> Source;   // what the section copied from went through
    std::vector<TSectionStep> Steps;
};

class SectionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterShapeTestClasses();
        RegisterShapeClasses();
        RegisterComponentClasses();
        FPrj = std::make_unique<TTestProject>();
        FPrj->FPrjUnits = QStringLiteral("毫米");
        auto list = std::make_unique<TCaBaseComponentList>();
        FList = list.get();
        FList->SetOwner(FPrj.get());
        FPrj->Insert(-1, std::move(list));
        FPrj->FLists.insert(QStringLiteral("ComponentList"), FList);
        FPage = NewPage(QStringLiteral("一层平面图"));
    }
    void TearDown() override { FPrj.reset(); }

    TSectionPage* NewPage(const QString& AName)
    {
        TSectionPage* page = FPrj->AddNew(std::make_unique<TSectionPage>());
        page->SetName(AName);
        return page;
    }
    // A project component drawn as the kind of ADigitizerType ("点", "线", "面").
    TCaComponent* NewComp(const QString& AName, const QString& ADigitizerType = QStringLiteral("线"))
    {
        auto comp = std::make_unique<TCaComponent>();
        comp->GetParamList()->InitCompParam();
        comp->GetParamList()->SetParamExpr(QStringLiteral("数字化类型"), ADigitizerType);
        comp->SetName(AName);
        comp->SetOwner(FList);
        TCaComponent* raw = comp.get();
        EXPECT_GE(FList->IOwningList::Add(std::move(comp)), 0);
        return raw;
    }
    // A section of AComp drawn on APage (the first page) as AClass through the points.
    TCaSectionShape* Draw(TCaComponent* AComp, TCaShapeGraphicClass AClass, std::initializer_list<TGPointF> APoints,
                          TSectionPage* APage = nullptr)
    {
        TCaSectionShapeList* sections = AComp->GetSectionShapeList();
        auto section = std::make_unique<TCaSectionShape>();
        section->SetOwner(sections);
        TCaSectionShape* rawSection = section.get();
        EXPECT_GE(sections->IOwningList::Add(std::move(section)), 0);
        TCaDigitizerShapeList& shapes = (APage ? APage : FPage)->Drawn();
        auto shape = std::make_unique<TCaDigitizerShape>();
        shape->SetOwner(&shapes);
        shape->SetGraphicClassType(AClass);
        for (const TGPointF& p : APoints)
            shape->GetPointList()->AddPoint(p.x, p.y, nullptr);
        TCaDigitizerShape* rawShape = shape.get();
        EXPECT_GE(shapes.IOwningList::Add(std::move(shape)), 0);
        rawSection->SetRelation(rawShape);
        return rawSection;
    }
    // A section of AComp linked with a line of ALength drawn on the first page. AFirst sees it
    // before it is attached; with AWhileLoading it is attached while the project loads.
    TCaSectionShape* AttachOnLine(TCaComponent* AComp, double ALength, const std::function<void(TCaSectionShape&)>& AFirst,
                                  bool AWhileLoading = false)
    {
        auto section = std::make_unique<TCaSectionShape>();
        AFirst(*section);
        const TPrjStatus status = FPrj->GetPrjStatus();
        if (AWhileLoading)
            FPrj->SetPrjStatus(psLoading);
        section->SetOwner(AComp->GetSectionShapeList());
        FPrj->SetPrjStatus(status);
        TCaSectionShape* raw = section.get();
        EXPECT_GE(AComp->GetSectionShapeList()->IOwningList::Add(std::move(section)), 0);
        auto shape = std::make_unique<TCaDigitizerShape>();
        shape->SetOwner(&FPage->Drawn());
        shape->SetGraphicClassType(TCaShapeLine::StaticClass());
        shape->GetPointList()->AddPoint(0, 0, nullptr);
        shape->GetPointList()->AddPoint(float(ALength), 0, nullptr);
        TCaDigitizerShape* rawShape = shape.get();
        EXPECT_GE(FPage->Drawn().IOwningList::Add(std::move(shape)), 0);
        raw->SetRelation(rawShape);
        return raw;
    }
    // The stored form of a section or a section list.
    static QByteArray Write(TCaPersistentBaseItem* AItem)
    {
        QBuffer buf;
        buf.open(QIODevice::WriteOnly);
        EXPECT_EQ(SaveToXMLStream(AItem, &buf), 0);
        return buf.data();
    }
    TCaSectionShape* DrawLine(TCaComponent* AComp, double ALength, TSectionPage* APage = nullptr)
    {
        return Draw(AComp, TCaShapeLine::StaticClass(), {{0, 0}, {float(ALength), 0}}, APage);
    }

    std::unique_ptr<TTestProject> FPrj;
    TCaBaseComponentList* FList = nullptr;
    TSectionPage* FPage = nullptr;
};
