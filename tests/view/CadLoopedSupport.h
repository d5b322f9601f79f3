#pragma once
// A real CAD page under a project with a current system number: the fixture of the picks that
// place components on like symbols, and a wire on the page for hosted components.
#include "ViewLoopedSupport.h"
#include "../support/CadDrawingStandIn.h"
#include "Drawing/cad/kit/unsgCADtoDXF.h"
#include "Drawing/cad/unCaCADDraw.h"
#include "Drawing/cad/unCaCadImage.h"
#include "Drawing/controller/unCaUndoCommand.h"

namespace viewtest {

class CadLoopedTest : public LoopedDrawingTest {
protected:
    static void SetUpTestSuite()
    {
        LoopedDrawingTest::SetUpTestSuite();
        RegisterCadDrawClasses();
        RegisterPictureFormats();
        TCaDrawSetting::GetInstance().GetImageLoadTctic()->InitHandleClass();
    }
    static void TearDownTestSuite() { ViewTest::SetUpTestSuite(); }
    void SetUp() override
    {
        LoopedDrawingTest::SetUp();
        FOldGoogle = TCaDrawSetting::GetInstance().GetIsGoogleDrawCAD();
        TCaDrawSetting::GetInstance().SetIsGoogleDrawCAD(false);
        TCaUndoCommandList::GetInstance().Clear();
    }
    void TearDown() override
    {
        Mediator().SetPickupMetafileState(pmNone);
        TCaDrawSetting::GetInstance().SetIsGoogleDrawCAD(FOldGoogle);
        TCaUndoCommandList::GetInstance().Clear();
        Mediator().Clear();
        LoopedDrawingTest::TearDown();
    }
    // A wire component drawn on the page from A to B (drawing points) and a set of lamps hosted
    // on wires.
    TCaComponentSet* HostedLampsOnAWire(TCaBluePrint* APage, const QPointF& A, const QPointF& B)
    {
        TCaComponentSet* wires = AddSet(QStringLiteral("导线"), tdtLines);
        wires->SetCompCategory(QStringLiteral("导线"));
        wires->GetCurrentTemplate()->SetCompCategory(QStringLiteral("导线"));
        TCaComponent* wire = Place(wires);
        EXPECT_EQ(wire->GetCompCategory(), QStringLiteral("导线"));
        TCaSectionShapeList* sections = wire->GetSectionShapeList();
        auto section = std::make_unique<TCaSectionShape>();
        section->SetOwner(sections);
        TCaSectionShape* rawSection = section.get();
        EXPECT_GE(sections->IOwningList::Add(std::move(section)), 0);
        auto* shape = static_cast<TCaDigitizerShape*>(APage->NewDigitizerShape(TCaShapeLine::StaticClass()));
        shape->GetPointList()->AddPoint(A.x(), A.y(), nullptr);
        shape->GetPointList()->AddPoint(B.x(), B.y(), nullptr);
        rawSection->SetRelation(shape);
        TCaComponentSet* lamps = AddSet(QStringLiteral("灯具"), tdtPoint);
        lamps->GetCurrentTemplate()->SetIsParasitic(true);
        lamps->GetCurrentTemplate()->ReadHostCategoryList(
            TCaSAXAttributes{{QStringLiteral("HSC"), QStringLiteral("电气,导线,1")}});
        return lamps;
    }

    // The drawing written as a DXF file by the program's writer and shown as a page in model
    // space at scale 1.
    void ShowMadeDrawing(cadtest::TDrawingMaker& ADrawing, const QString& APageName)
    {
        std::unique_ptr<TsgCADImage> image = ADrawing.Take();
        const QString file = FDir.filePath(APageName + QStringLiteral(".dxf"));
        TsgCADtoDXF(image.get()).SaveToFile(file);
        FCadPage = AddPage(file, APageName);
        FCadPage->SetLayout(QStringLiteral("模型"));
        ASSERT_TRUE(Show(FCadPage));
        ASSERT_TRUE(Proxy().IsCAD());
        FImage = dynamic_cast<TCaCadImage*>(Proxy().GetCaBaseImage());
        ASSERT_NE(FImage, nullptr);
        FCadPage->SetHorizontalScale(1);
        FCadPage->SetVerticalScale(1);
    }

    bool FOldGoogle = true;
    TCaBluePrint* FCadPage = nullptr;
    TCaCadImage* FImage = nullptr;
};

} // namespace viewtest
