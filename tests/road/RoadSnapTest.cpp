// Snapping to a DXF page's own entities while a run is drawn in the main window: the cursor
// near a crossing of two lines of the drawing takes the crossing's point.
#include "RoadPageSupport.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/project/unCaImageProxy.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "BusiModel/geometry/unCaDrawSetting.h"
#include "Drawing/cad/unCaCadGraphic.h"
#include "Drawing/cad/unCaCadImage.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/view/fmImage.h"
#include "Drawing/view/unImgView32.h"
#include "Shell/pages/fmPages.h"
#include <QListWidget>

using namespace road;

namespace {

class RoadSnap : public TRoad {
protected:
    TfrmImage* View() const { return Main()->FImageForm; }
    TCaProject* Project() const { return dynamic_cast<TCaProject*>(GetDocProject()); }
    [[nodiscard]] bool OpenPage(const QString& AName)
    {
        // A DXF page: its drawing is the CAD kind.
        return road::OpenPage(Main(), AName) && View()->CaImageProxy()->IsCAD();
    }
    TCaBluePrint* CurrentPage() const { return road::CurrentPage(); }
};

} // namespace

// The sample's DXF page: walls of a 30000 x 18000 plan and axes every 5000 from 1500 beyond
// them. The axis x = 5000 crosses the bottom wall at (5000, 0), away from both lines' ends and
// middles.
TEST_F(RoadSnap, DrawingARunOnADxfPageSnapsToACrossingOfTheDrawing)
{
    ASSERT_TRUE(OpenPage(U("二层平面图")));
    ASSERT_TRUE(TCaDrawSetting::GetInstance().GetSnapPoint()) << "snapping is on as the program starts";
    ASSERT_TRUE(road::ClickProjectSet(Main(), U("JDG20")));
    // On this page the row's click already starts the drawing of a run (the ribbon's "开始"
    // then stays disabled); otherwise "开始" starts it.
    TCaImageMediator& m = TCaImageMediator::GetInstance();
    const bool ready = WaitUntil([&] { return m.GetInDrawing() || Action("actStartDraw")->isEnabled(); });
    Shot(QStringLiteral("page"));
    ASSERT_TRUE(ready) << "set " << (m.GetCurCaComponetSet() != nullptr) << " ops " << int(m.GetOperationState());
    if (!m.GetInDrawing()) {
        ASSERT_TRUE(ClickRibbon("actStartDraw"));
    }
    ASSERT_TRUE(WaitUntil([&] { return m.GetInDrawing(); }));

    auto* image = dynamic_cast<TCaCadImage*>(View()->CaImageProxy()->GetCaBaseImage());
    ASSERT_TRUE(image);
    double bx = 0, by = 0;
    image->CadGraphic()->CADToBitmapCoords(5000, 0, bx, by);
    auto* canvas = View()->Image;
    const QPoint crossing = View()->DrawingToScreen(bx, by);
    ASSERT_TRUE(canvas->rect().contains(crossing)) << crossing.x() << ", " << crossing.y();
    // A few pixels beside it, as a hand puts the cursor there.
    const QPoint near = crossing + QPoint(4, -3);
    QTest::mouseMove(canvas, near + QPoint(40, -40));
    QTest::qWait(30);
    QTest::mouseMove(canvas, near);
    double sx = 0, sy = 0;
    ASSERT_TRUE(WaitUntil([&] { return CurrentPage()->GetSnapPoint(sx, sy); }, 5000)) << "no snap mark";
    // The view's cells are its pixels: the crossing within one pixel of the view.
    const double pixel = 1 / View()->CaImageProxy()->GetScale();
    EXPECT_NEAR(sx, bx, pixel) << "the crossing's x";
    EXPECT_NEAR(sy, by, pixel) << "the crossing's y";
    canvas->update();
    QTest::qWait(50);
    Shot(QStringLiteral("crossing"));
    canvas->setFocus();
    QTest::keyClick(canvas, Qt::Key_Escape);
    QTest::qWait(50);
    EXPECT_TRUE(Answers.Unexpected.isEmpty()) << Answers.Unexpected.join(u'|').toStdString();
}
