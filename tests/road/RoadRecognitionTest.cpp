// Point components from like blocks with an against-wall point, as a user reaches it: a DXF
// plan added as a page, a lamp class pressed, "图例识别" on one lamp, "指定靠墙点" ticked, and
// the point clicked in the navigator of the sample block.
#include "RoadPageSupport.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/project/unCaProject.h"
#include "CommForm/compviews/unCaCompSetPageView.h"
#include "Drawing/cad/kit/unsgCADImage.h"
#include "Drawing/cad/unCaCadImage.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/recognition/forms/unFrmDistinguishOption.h"
#include "Drawing/recognition/forms/unFrmPullInPoint.h"
#include "Drawing/recognition/forms/unsgDrawingNavigator.h"
#include "Drawing/recognition/unCaImageCADOper.h"
#include "Drawing/view/fmImage.h"
#include "Drawing/view/unImgView32.h"
#include "Forms/library_forms/unFrmComponentSet.h"
#include "Shell/forms/fmAddPage.h"
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWizard>
#include <cmath>
#include <numbers>

namespace road {
namespace {

// Two lamps of one block, 2 m apart, in millimetres; the block is a 400 x 400 square.
bool WritePlan(const QString& AFile)
{
    // The block is centred on its insertion point, so the lamp at x = 2000 spans 1800 to 2200 both
    // ways. The diagonal line widens the drawing to 8000 x 6000 and stays clear of the lamps: at x
    // = 2000 it is at y = 1500, below the first one, and at x = 4000 at y = 3000, above the
    // second.
    const QString script = QStringLiteral(R"(
import sys, ezdxf
doc = ezdxf.new('R2010')
doc.header['$INSUNITS'] = 4
doc.layers.add('灯具')
lamp = doc.blocks.new('LAMP')
lamp.add_lwpolyline([(-200, -200), (200, -200), (200, 200), (-200, 200)], close=True)
msp = doc.modelspace()
msp.add_line((0, 0), (8000, 6000))
for x in (2000, 4000):
    msp.add_blockref('LAMP', (x, 2000), dxfattribs={'layer': '灯具'})
doc.saveas(sys.argv[1])
)");
    QProcess python;
    // The target path reaches the script as sys.argv[1]. A missing interpreter, a missing ezdxf
    // module, a run of over a minute or an absent file all end in false, and the caller asserts on
    // it.
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script, AFile});
    return python.waitForFinished(60000) && python.exitCode() == 0 && QFileInfo::exists(AFile);
}

class RoadRecognition : public TRoadPages {
protected:
    TCaImageMediator& Mediator() const { return TCaImageMediator::GetInstance(); }
    TCaProject* Project() const { return Main()->GetCurProject(); }
};

} // namespace

TEST_F(RoadRecognition, ThePullInPointIsRefusedOutsideTheBlockAndMovesTheLampsInside)
{
    ASSERT_TRUE(WaitUntil([this] {
        // The project is tested first, so the mediator is asked for its page only once there is a
        // project.
        TCaBluePrint* page = Project() ? Mediator().GetCurBluePrint() : nullptr;
        return page && page->GetImageOpen();
    })) << "the sample project's first page never showed";
    // The temporary folder is deleted with this object, so it is declared at test level and lives
    // until the end, as long as the page made from its drawing is in use.
    QTemporaryDir folder;
    ASSERT_TRUE(WritePlan(QDir(folder.path()).filePath(QStringLiteral("lamps.dxf"))));
    // "添加图纸": the folder chosen through "浏览", its drawing's model space added.
    ASSERT_NO_FATAL_FAILURE(AddDrawingPages(folder.path()));
    TfrmImage* view = Main()->FImageForm;

    // A point class of the component-set panel pressed, then "图例识别".
    auto* panel = Main()->FComponentSetFormObj;
    ASSERT_NE(panel, nullptr);
    TCaComponentSet* lamps = nullptr;
    int row = -1;
    // The first class that is a point type and not slanted is taken. Rows without a panel item or
    // with another kind of data object are passed over. lamps and row are set together, so a
    // non-null lamps means that row is valid.
    for (int i = 0; i < panel->lbCompSet->count() && !lamps; ++i)
        if (auto* item = panel->ListRow(i))
            if (auto* set = dynamic_cast<TCaComponentSet*>(item->GetDataObj()))
                if (set->GetDigitizerType() == tdtPoint && set->GetDirection() != cdSlant) {
                    lamps = set;
                    row = i;
                }
    ASSERT_NE(lamps, nullptr) << "the sample has no point class in the panel";
    // A row outside the visible part of the list could not be hit by a click, so it is scrolled
    // into view before its rectangle is asked for.
    panel->lbCompSet->scrollToItem(panel->lbCompSet->item(row));
    QTest::mouseClick(panel->lbCompSet->viewport(), Qt::LeftButton, {},
                      panel->lbCompSet->visualItemRect(panel->lbCompSet->item(row)).center());
    QTest::qWait(100);
    Answers.Clear();
    ASSERT_TRUE(WaitUntil([this] {
        TCaRibbonButton* button = RibbonButton("actPickupFormCAD");
        return button && button->isVisible();
    })) << "the component tools do not show 图例识别";
    ASSERT_TRUE(ClickRibbon("actPickupFormCAD"));

    // The options with "指定靠墙点"; in the navigator a click beside the block is refused, one
    // 100 right of the block's centre taken.
    const int before = lamps->Count();
    // Two answers are queued before the click on the drawing, in the order the windows come: first
    // the options, then the pull-in point.
    Answers.Then([](QWidget* AWindow) {
        auto* options = qobject_cast<TfrmDistinguishOption*>(AWindow);
        ASSERT_NE(options, nullptr) << WindowText(AWindow).toStdString();
        ASSERT_TRUE(options->RzCheckBox1->isVisible()) << "a block sample";
        // QCheckBox reacts only on its box and label. In a widget wider than its text the centre
        // would miss, so the click goes 6 pixels from the left edge, onto the box.
        QTest::mouseClick(options->RzCheckBox1, Qt::LeftButton, {}, QPoint(6, options->RzCheckBox1->height() / 2));
        ASSERT_TRUE(options->RzCheckBox1->isChecked());
        QTest::mouseClick(options->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    QString refusal;
    // Set inside the answer below and checked only after the recognition: the dialog's state must
    // be noted between the two clicks, before the second one is accepted.
    bool stayed = false;
    Answers.Then([this, &refusal, &stayed](QWidget* AWindow) {
        auto* pullIn = qobject_cast<TfrmPullInPoint*>(AWindow);
        ASSERT_NE(pullIn, nullptr) << WindowText(AWindow).toStdString();
        ASSERT_TRUE(pullIn->FNewDNavigator->Picture());
        TsgDrawingNavigator* navigator = pullIn->FNewDNavigator;
        Shot("1-pull-in", pullIn);
        // Queued from within the running answer, right before the click that raises the refusal
        // box. Without a "确定" button the box is accepted directly, so it cannot stay open and hold
        // up the rest.
        Answers.Then([&refusal](QWidget* ABox) {
            refusal = WindowText(ABox);
            if (QAbstractButton* ok = FindButton(ABox, U("确定")))
                QTest::mouseClick(ok, Qt::LeftButton);
            else if (auto* dialog = qobject_cast<QDialog*>(ABox))
                dialog->accept();
        });
        // The lamp's right edge is at 2200, so 2300 is 100 outside the block and must be refused,
        // while 2100 in the second click is inside it. DrawingToClient turns the drawing's
        // coordinates into pixels of the navigator.
        QTest::mouseClick(navigator, Qt::LeftButton, {}, navigator->DrawingToClient({2000 + 300, 2000}).toPoint());
        ASSERT_TRUE(WaitUntil([&refusal] { return !refusal.isEmpty(); }, 5000));
        stayed = pullIn->isVisible();
        QTest::mouseClick(navigator, Qt::LeftButton, {}, navigator->DrawingToClient({2000 + 100, 2000}).toPoint());
    });
    QPointF canvas;
    // The block is an outline with nothing at its centre, so the point aimed at is the middle of
    // the first lamp's left edge, (1800, 2000). It goes through two conversions, from drawing to
    // canvas and from canvas to screen.
    view->ShownCadImage()->CADToCanvasCoords(2000 - 200, 2000, canvas.rx(), canvas.ry());
    view->Image->repaint();
    QTest::mouseClick(view->Image, Qt::LeftButton, {}, view->DrawingToScreen(canvas.x(), canvas.y()));
    // The wait takes two or more so that it ends as soon as the lamps are there; the exact count
    // is checked at the end, where a surplus lamp would fail.
    ASSERT_TRUE(WaitUntil([&] { return lamps->Count() >= before + 2; }, 10000))
        << "lamps " << lamps->Count() - before << "; windows " << Answers.Seen.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(refusal, U("靠墙点必须在块实体范围内！"));
    EXPECT_TRUE(stayed) << "the dialog stays after the refusal";
    TCaImageCADOper* oper = view->CaImageCADOper();
    EXPECT_TRUE(oper->IsPullIn());
    // The click falls on a whole pixel, so the distance in drawing units can only be near 100. The
    // angle check below has its tolerance for the same reason; std::remainder brings an angle such
    // as 6.27 to about -0.013, which counts as near 0.
    EXPECT_NEAR(oper->Length(), 100, 20);
    // The angle is taken in [0, 2π): a click a pixel below the axis is just under 2π.
    EXPECT_NEAR(std::remainder(oper->Angle(), 2 * std::numbers::pi), 0, 0.2) << oper->Angle();
    EXPECT_EQ(lamps->Count(), before + 2);
    Shot("2-lamps-pulled-in");
}

} // namespace road
