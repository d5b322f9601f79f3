/*
 * Turns a JSON description into a DXF drawing, shows it as a CAD page in the real view and sets up
 * what a line pick works on. ShowInstallDrawing has to come first, because it fills the handles
 * and the page that entity lookup and lamp placing use. CurrentLoop then supplies a system number,
 * and Oper() gives the view's own helper. After a pick, the way back leads from a set to its
 * components with Runs and on to their shapes with ShapeOf. The entities manager is a singleton,
 * so it is cleared around every test.
 */
#pragma once
// A CAD page of an installation drawing in the real view, with the sets, lamps and system number
// the line recognitions need.
#include "../view/CadPageSupport.h"
#include "../view/ViewDragSupport.h"
#include "InstallDrawing.h"
#include "BusiModel/component_sets/unCaCompBusiType.h"
#include "BusiModel/foundation/unMessageHook.h"
#include "BusiModel/systems/unCaLoop.h"
#include "Drawing/cad/unCaCADEntitiesManager.h"
#include "Drawing/controller/unCaUndoCommand.h"
#include "Drawing/recognition/unCaImageCADOper.h"

namespace rectest {

using namespace viewtest;

class LinePickFixture : public CadPageTest {
protected:
    void SetUp() override
    {
        CadPageTest::SetUp();
        TCaCADEntitiesManager::GetInstance().Clear();
    }
    // The installation drawing of the description written as AName.dxf and shown in model space.
    void ShowInstallDrawing(const QByteArray& AJson, const QString& AName)
    {
        QString error;
        const QString file = FDir.filePath(AName + QStringLiteral(".dxf"));
        FHandles = rectest::WriteInstallDrawing(AJson, file, error);
        // An empty map is the writer's sign of failure, and error then carries the script's
        // output.
        ASSERT_FALSE(FHandles.isEmpty()) << error.toStdString();
        FCadPage = AddPage(file, AName);
        FCadPage->SetLayout(QStringLiteral("模型"));
        ASSERT_TRUE(Show(FCadPage));
        ASSERT_TRUE(Proxy().IsCAD());
    }
    TsgDXFEntity* Entity(const char* AKey) const { return CadPageTest::Entity(FHandles.value(QString::fromUtf8(AKey))); }
    using CadPageTest::Entity;
    void TearDown() override
    {
        TCaCADEntitiesManager::GetInstance().Clear();
        CadPageTest::TearDown();
    }
    TCaImageCADOper& Oper() { return *FView->CaImageCADOper(); }
    static std::vector<std::unique_ptr<TCaEntityPointLists>> Runs(std::initializer_list<std::vector<TGPointF>> ARuns)
    {
        std::vector<std::unique_ptr<TCaEntityPointLists>> out;
        for (const std::vector<TGPointF>& points : ARuns) {
            out.push_back(std::make_unique<TCaEntityPointLists>());
            out.back()->FPoints = points;
        }
        return out;
    }
    // A lamp component drawn on the CAD page at the canvas point of a drawing point.
    TCaDigitizerShape* PlaceLamp(TCaComponentSet* ASet, double X, double Y)
    {
        TCaComponent* lamp = Place(ASet);
        auto section = std::make_unique<TCaSectionShape>();
        section->SetOwner(lamp->GetSectionShapeList());
        // The pointer is taken before the move, which leaves section empty; the list owns the
        // object afterwards.
        TCaSectionShape* raw = section.get();
        EXPECT_GE(lamp->GetSectionShapeList()->IOwningList::Add(std::move(section)), 0);
        auto* shape = static_cast<TCaDigitizerShape*>(FCadPage->NewDigitizerShape(TCaShapePoint::StaticClass()));
        const TGPointF p = Canvas(X, Y);
        shape->GetPointList()->AddPoint(p.x, p.y, nullptr);
        // Ties the section to the shape on the page. ShapeOf follows this link back, so without it
        // the component would seem to have no shape.
        raw->SetRelation(shape);
        return shape;
    }
    void CurrentLoop()
    {
        FPrj->GetCompBusiType()->AddCompSpec(QStringLiteral("电气"));
        FPrj->SetCurPrjSepc(QStringLiteral("电气"));
        // Asked for after the speciality is set, so that the list fetched is the one now current.
        auto* loops = dynamic_cast<TCaLoopList*>(FPrj->CurLoopList());
        ASSERT_NE(loops, nullptr);
        loops->SetCurLoop(loops->GetLoop(loops->AddLoop(QStringLiteral("WL1"))));
    }
    // The line components of the set, in list order.
    std::vector<TCaComponent*> Runs(const TCaComponentSet* ASet) const
    {
        std::vector<TCaComponent*> out;
        TCaComponentList* comps = FPrj->GetCaComponentList();
        for (int i = 0; i < comps->Count(); ++i)
            if (auto* c = dynamic_cast<TCaComponent*>(comps->GetItem(i)); c && c->GetComponentSet() == ASet)
                out.push_back(c);
        return out;
    }
    static TCaDigitizerShape* ShapeOf(TCaComponent* AComp)
    {
        TCaSectionShapeList* sections = AComp->GetSectionShapeList();
        // A component without sections gives null rather than an index out of range.
        auto* section = sections->Count() > 0 ? dynamic_cast<TCaSectionShape*>(sections->GetItem(0)) : nullptr;
        return section ? section->GetDigitizerShape() : nullptr;
    }
    TCaBluePrint* FCadPage = nullptr;
    QMap<QString, quint64> FHandles;
};

} // namespace rectest
