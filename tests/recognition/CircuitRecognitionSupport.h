// The circuit recognition fixture: a real CAD page in the view, the settings dialog answered by
// the test, clicks on the drawing and the placed runs read back.
#pragma once

#include "../view/CadPageSupport.h"
#include "InstallDrawing.h"
#include "BusiModel/component_sets/unCaCompBusiType.h"
#include "BusiModel/expressions/unCaAutoNameRuleList.h"
#include "BusiModel/foundation/db/unBaseDB.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unMessageHook.h"
#include "BusiModel/systems/unCaLoop.h"
#include "Drawing/cad/unCaCADEntitiesManager.h"
#include "Drawing/controller/unCaUndoCommand.h"
#include "Drawing/recognition/forms/unFrmIdentifyCircuitSettinig.h"
#include "Drawing/recognition/unCaIdentifyCircuitCommand.h"
#include "Drawing/recognition/unCaImageCADOper.h"
#include "Drawing/recognition/unRecognitionRegistry.h"
#include "HardwareDb.h"
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>

namespace circuittest {

using namespace viewtest;

// Drives the recognition the way a user does and reads back what it made. ShowPlan writes a JSON
// plan as a drawing, shows it and keeps the handles by which ByHandle finds entities later; Loops,
// Device and WireSet fill the project. Start, Click and Trace then work the command with real
// mouse events, and Find, Runs, PointsOf and Count read the tree and the placed components.
// Positions are given in drawing units and converted by Canvas. Loops and ShowPlan must come
// before Device, and ShowPlan before clicks and ByHandle. Message boxes are answered by a hook
// that collects their texts in Asked.
inline QString U(const char* AText) { return QString::fromUtf8(AText); }

inline QString ScreenshotPath(const QString& AName)
{
    const QString dir = qEnvironmentVariableIsSet("CA_SCREENSHOT_DIR") ? qEnvironmentVariable("CA_SCREENSHOT_DIR")
                                                                         : QDir::tempPath();
    // QImage::save creates no directories, so the folder has to exist before a picture is written.
    QDir().mkpath(dir);
    return QDir(dir).filePath(AName + U(".png"));
}

// A distribution box at (0, 0), lamps A (2000, 0) and B (4000, 0), a switch (2000, 2000); wires
// 0 box-A (picked), 1 A-B, 2 A-switch, 3 B onwards through a block reading "4", 4 after a
// collinear gap of 2500, 5 after a further gap of 3500; a text "3" on wire 1; blocks reading
// "25" and "x3" away from everything.
inline const QByteArray Lighting = R"({
  "layers": [{"name": "电气-照明", "color": 1}],
  "blocks": [{"name": "配电箱", "size": 400}, {"name": "灯", "size": 200}, {"name": "开关", "size": 200},
             {"name": "标", "size": 100, "attribs": ["N"]}],
  "inserts": [{"block": "配电箱", "at": [0, 0], "layer": "电气-照明"},
              {"block": "灯", "at": [2000, 0], "layer": "电气-照明"},
              {"block": "灯", "at": [4000, 0], "layer": "电气-照明"},
              {"block": "开关", "at": [2000, 2000], "layer": "电气-照明"},
              {"block": "标", "at": [4500, 0], "layer": "电气-照明", "attribs": {"N": "4"}},
              {"block": "标", "at": [10000, 3000], "layer": "电气-照明", "attribs": {"N": "25"}},
              {"block": "标", "at": [12000, 3000], "layer": "电气-照明", "attribs": {"N": "x3"}}],
  "lines": [{"from": [200, 0], "to": [1900, 0], "layer": "电气-照明"},
            {"from": [2100, 0], "to": [3900, 0], "layer": "电气-照明"},
            {"from": [2000, 100], "to": [2000, 1900], "layer": "电气-照明"},
            {"from": [4100, 0], "to": [5000, 0], "layer": "电气-照明"},
            {"from": [7500, 0], "to": [9000, 0], "layer": "电气-照明"},
            {"from": [12500, 0], "to": [13000, 0], "layer": "电气-照明"}],
  "texts": [{"text": "3", "at": [2950, -40], "height": 100, "layer": "电气-照明"}]
})";

// A wire through three lamps, a block reading "4" on it and a text "3" by its last stretch.
inline const QByteArray ThroughLamps = R"({
  "layers": [{"name": "电气-照明", "color": 1}],
  "blocks": [{"name": "灯", "size": 200}, {"name": "标", "size": 100, "attribs": ["N"]}],
  "inserts": [{"block": "灯", "at": [2000, 0], "layer": "电气-照明"},
              {"block": "灯", "at": [4000, 0], "layer": "电气-照明"},
              {"block": "灯", "at": [6000, 0], "layer": "电气-照明"},
              {"block": "标", "at": [3000, 0], "layer": "电气-照明", "attribs": {"N": "4"}}],
  "lines": [{"from": [0, 0], "to": [8000, 0], "layer": "电气-照明"}],
  "texts": [{"text": "3", "at": [6950, -40], "height": 100, "layer": "电气-照明"}]
})";

// Tests share nothing but the process-wide lists, which are emptied around each test. The pointers
// below stay null until the helper that sets them has run; a test that calls Device itself, not
// Devices, leaves FBox and the lamps null.
class CircuitRecognitionTest : public CadPageTest {
protected:
    // Hides the base class's version, so it has to call it. It runs once for each suite built on
    // this fixture, derived fixtures included.
    static void SetUpTestSuite()
    {
        CadPageTest::SetUpTestSuite();
        RegisterRecognitionClasses();
    }
    void SetUp() override
    {
        CadPageTest::SetUp();
        // The entity manager and the undo list are single instances that outlive a test, so
        // leftovers of an earlier one would distort the counts.
        TCaCADEntitiesManager::GetInstance().Clear();
        // The hook captures this fixture, so TearDown must put the old one back before the object
        // is gone.
        FOldBoxProc = SetMessageBoxProc([this](const QString& AText, const QString&, TMsgBoxIcon) { Asked << AText; });
        TCaUndoCommandList::GetInstance().Clear();
    }
    void TearDown() override
    {
        // The command goes first, while the page and the project it works on still exist.
        Mediator().SetCommand(nullptr);
        SetMessageBoxProc(FOldBoxProc);
        TCaCADEntitiesManager::GetInstance().Clear();
        CadPageTest::TearDown();
    }
    // Returns void because the ASSERT macros need it; a failed one leaves this method only.
    void ShowPlan(const QByteArray& AJson)
    {
        QString error;
        const QString file = FDir.filePath(U("照明回路.dxf"));
        FHandles = rectest::WriteInstallDrawing(AJson, file, error);
        ASSERT_FALSE(FHandles.isEmpty()) << error.toStdString();
        FCadPage = AddPage(file, U("照明回路"));
        FCadPage->SetLayout(U("模型"));
        ASSERT_TRUE(Show(FCadPage));
        ASSERT_TRUE(Proxy().IsCAD());
        // At scale 1 a length in the drawing equals the real one, so gaps can be read straight
        // from the plan.
        FCadPage->SetHorizontalScale(1);
        FCadPage->SetVerticalScale(1);
        Repaint();
    }
    void Loops()
    {
        FPrj->GetCompBusiType()->AddCompSpec(U("电气"));
        // The speciality must be added and made current before CurLoopList can give its loops.
        FPrj->SetCurPrjSepc(U("电气"));
        auto* loops = dynamic_cast<TCaLoopList*>(FPrj->CurLoopList());
        ASSERT_NE(loops, nullptr);
        FWL1 = loops->GetLoop(loops->AddLoop(U("WL1")));
        FWL2 = loops->GetLoop(loops->AddLoop(U("WL2")));
        // WL1 is current at the start, so a test that answers WL2 can see the switch.
        loops->SetCurLoop(FWL1);
    }
    // Needs Loops to have run, as it takes the loop list for granted.
    TCaLoop* CurLoop() const
    {
        return dynamic_cast<TCaLoop*>(dynamic_cast<TCaLoopList*>(FPrj->CurLoopList())->GetCurLoop());
    }
    // A point component of the set over a block, drawn at the canvas point of its insertion point.
    TCaComponent* Device(TCaComponentSet* ASet, double X, double Y)
    {
        TCaComponent* comp = Place(ASet);
        // Each device starts in WL1, which makes a later change to the circuit's loop visible.
        comp->SetLoopIDPath(FWL1->GetIDPath());
        auto section = std::make_unique<TCaSectionShape>();
        section->SetOwner(comp->GetSectionShapeList());
        // The list takes ownership in the next step; this pointer stays usable for setting the
        // shape afterwards.
        TCaSectionShape* raw = section.get();
        EXPECT_GE(comp->GetSectionShapeList()->IOwningList::Add(std::move(section)), 0);
        auto* shape = static_cast<TCaDigitizerShape*>(FCadPage->NewDigitizerShape(TCaShapePoint::StaticClass()));
        const TGPointF p = Canvas(X, Y);
        shape->GetPointList()->AddPoint(p.x, p.y, nullptr);
        raw->SetRelation(shape);
        return comp;
    }
    // The positions are those of the matching inserts in Lighting, so each component lies on its
    // symbol.
    void Devices()
    {
        FBox = Device(AddSet(U("照明配电箱"), tdtPoint, {}, U("配电箱")), 0, 0);
        TCaComponentSet* lamps = AddSet(U("吸顶灯"), tdtPoint, {}, U("灯具"));
        FLampA = Device(lamps, 2000, 0);
        FLampB = Device(lamps, 4000, 0);
        FSwitch = Device(AddSet(U("单联单控开关"), tdtPoint, {}, U("开关")), 2000, 2000);
    }
    TCaComponentSet* WireSet()
    {
        // The count starts as 1, so another count on a placed run comes from the recognition. The
        // set is made current because the runs are placed into the current set.
        TCaComponentSet* wires = AddSet(U("照明配线"), tdtLines, {{U("根数"), U("1")}}, U("电气配线"));
        Sets()->SetCurrentCompSet(wires);
        return wires;
    }
    void Repaint()
    {
        FView->Image->repaint();
        QApplication::processEvents();
    }
    QPoint ScreenOf(double X, double Y)
    {
        const TGPointF p = Canvas(X, Y);
        return FView->DrawingToScreen(p.x, p.y);
    }
    void Click(double X, double Y, Qt::MouseButton AButton = Qt::LeftButton)
    {
        // Painting first makes the view up to date before the position is converted to a screen
        // point.
        Repaint();
        QTest::mouseClick(FView->Image, AButton, Qt::NoModifier, ScreenOf(X, Y));
        QApplication::processEvents();
    }
    TCaIdentifyCircuitCommand* Start()
    {
        EXPECT_TRUE(Mediator().SetBaseCADCommandEvent);
        // EXPECT does not stop the test, so the handler is checked again before it is called.
        // Callers get null if it is missing or refuses, or if another kind of command is set.
        if (!Mediator().SetBaseCADCommandEvent || !Mediator().SetBaseCADCommandEvent(U("TCaIdentifyCircuitCommand")))
            return nullptr;
        return dynamic_cast<TCaIdentifyCircuitCommand*>(Mediator().GetCommand());
    }
    // The right click that opens the settings, answered with the loop, the count and the options.
    void Trace(const QString& ALoop, int ACount, bool AAutoBreak = false, bool AChangeLoop = true, bool AMerge = true)
    {
        // Without this flag a dialog that never opened would go unnoticed.
        bool asked = false;
        // Has to be set up before the right click, because a modal dialog holds that click until
        // it is answered. The captured locals are alive all that time.
        WhenModal<TfrmIdentifyCircuitSettinig>([&](TfrmIdentifyCircuitSettinig* d) {
            asked = true;
            // Matches the end of the entry, so text in front of the loop's name does no harm.
            // Without a match findText gives -1 and nothing is selected.
            d->cbLoop->setCurrentIndex(d->cbLoop->findText(ALoop, Qt::MatchEndsWith));
            d->etRootNumber->setValue(ACount);
            d->cbChangeLoop->setChecked(AChangeLoop);
            d->cbMergeLines->setChecked(AMerge);
            d->cbAutoBreak->setChecked(AAutoBreak);
            QTest::mouseClick(d->btnOK, Qt::LeftButton);
        });
        RightClick();
        EXPECT_TRUE(asked);
    }
    // On an empty spot of the page.
    void RightClick() { Click(FEmptyX, FEmptyY, Qt::RightButton); }
    TsgDXFEntity* ByHandle(const char* AKey) { return Entity(FHandles.value(U(AKey))); }
    // The line runs placed, in list order.
    std::vector<TCaComponent*> Runs() const
    {
        std::vector<TCaComponent*> out;
        TCaComponentList* comps = FPrj->GetCaComponentList();
        // The list also holds the lamps, the switch and the box; the digitizer type leaves them
        // out.
        for (int i = 0; i < comps->Count(); ++i)
            if (auto* c = dynamic_cast<TCaComponent*>(comps->GetItem(i)); c && c->GetDigitizerType() == tdtLines)
                out.push_back(c);
        return out;
    }
    // Empty when the component has no section or no shape, so callers check the size before they
    // index.
    static std::vector<TGPointF> PointsOf(TCaComponent* AComp)
    {
        std::vector<TGPointF> out;
        TCaSectionShapeList* sections = AComp->GetSectionShapeList();
        auto* section = sections->Count() > 0 ? dynamic_cast<TCaSectionShape*>(sections->GetItem(0)) : nullptr;
        TCaDigitizerShape* shape = section ? section->GetDigitizerShape() : nullptr;
        for (int i = 0; shape && i < shape->GetPointList()->Count(); ++i)
            out.push_back({shape->GetPointList()->GetPoint(i)->GetX(), shape->GetPointList()->GetPoint(i)->GetY()});
        return out;
    }
    static QString Count(TCaComponent* AComp) { return AComp->GetParamList()->GetParamResultByCode(U("根数")); }
    // Null when the entity is in none of the traced trees, which is how a test shows that a wire
    // did not join.
    static TCaElectricLine* Find(TCaIdentifyCircuitCommand* C, const TsgDXFEntity* E)
    {
        for (const auto& root : C->LineList())
            if (TCaElectricLine* l = root->FindLineByEntity(E))
                return l;
        return nullptr;
    }
    void ExpectAt(const TGPointF& P, double X, double Y, const char* AWhy)
    {
        const TGPointF q = Canvas(X, Y);
        EXPECT_NEAR(P.x, q.x, 1e-6) << AWhy;
        EXPECT_NEAR(P.y, q.y, 1e-6) << AWhy;
    }

    // Beyond the ends of Lighting (13000) and ThroughLamps (8000). Tests with another plan set
    // their own spot before the first right click.
    double FEmptyX = 15000, FEmptyY = 5000;
    TMessageBoxProc FOldBoxProc;
    QMap<QString, quint64> FHandles;
    TCaBluePrint* FCadPage = nullptr;
    TCaLoop* FWL1 = nullptr;
    TCaLoop* FWL2 = nullptr;
    TCaComponent* FBox = nullptr;
    TCaComponent* FLampA = nullptr;
    TCaComponent* FLampB = nullptr;
    TCaComponent* FSwitch = nullptr;
};

} // namespace circuittest
