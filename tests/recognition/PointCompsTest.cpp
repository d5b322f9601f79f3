// Point components from like samples on a real DXF page: samples picked by clicks in the
// multiple pick, the options answered in their dialog, components checked in the project, the
// page and the undo history after each step.
#include "../view/CadLoopedSupport.h"
#include "DevicePageSupport.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/geometry/unCaDrawSetting.h"
#include "BusiModel/systems/unCaLoop.h"
#include "Drawing/cad/kit/unsgCADtoDXF.h"
#include "Drawing/cad/kit/unsgDXFConverter.h"
#include "Drawing/cad/unCaCADDraw.h"
#include "Drawing/controller/unCaUndoCommand.h"
#include "Drawing/recognition/forms/unFrmDistinguishOption.h"
#include "Drawing/recognition/forms/unFrmPullInPoint.h"
#include "Drawing/cad/kit/unsgCADImage.h"
#include "Drawing/recognition/forms/unsgDrawingNavigator.h"
#include "BusiModel/foundation/unBusyProgress.h"
#include "Drawing/recognition/unCaImageCADOper.h"
#include "Forms/library_forms/unFrmComponentSet.h"
#include <QAction>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <bit>
#include <random>
#include <set>

using namespace viewtest;

namespace {

// Drives the combined recognition of point components as a user would: a lighting plan is built,
// shown as a page read back from its file, sampled by clicks and answered in the options dialog.
// ShowPlan must come first, because it fills the entity pointers the other helpers use; then a
// current component set is chosen, PickSamples selects and Run starts the recognition. Results are
// read from the project's component list, the page's shapes, the collected message texts and the
// undo list. Some tests skip the clicks and call the operator's collecting step directly, and the
// last two compare its matching with a plain walk written out in the test.
constexpr int Lamps = 12;
// Two lamps stay without a label, so a run over the whole drawing with a lamp and a label as
// samples must place 10 and not 12.
constexpr int Labelled = 10;

// A lamp block's reference point; the block is a 40 x 40 square from it.
QPointF LampAt(int I) { return {200.0 + 200 * I, 300}; }

class PointCompsTest : public CadLoopedTest {
protected:
    // Twelve "照明" lamps on "电气-照明" along y = 300, the first ten labelled "L1" 60 above;
    // circles and arcs of radius 100 and a circle of 100.0001; the corners keep it 3000 x 2000.
    void ShowPlan(std::function<void(cadtest::TDrawingMaker&, TsgDXFLayer*, TsgDXFBlock*)> AMore = {})
    {
        cadtest::TDrawingMaker d;
        TsgDXFLayer* layer = d.Layer(QStringLiteral("电气-照明"), 0xFF0000);
        d.Point(layer, 0, 0);
        d.Point(layer, 3000, 2000);
        TsgDXFBlock* b = recognitiontest::AddSquareBlock(d, layer, QStringLiteral("照明"));
        for (int i = 0; i < Lamps; ++i) {
            // These pointers belong to the maker's drawing for now and are replaced further down
            // by the entities of the shown page.
            FLamps.push_back(AddLamp(d, layer, b, LampAt(i)));
            if (i < Labelled)
                FLabels.push_back(AddText(d, layer, QStringLiteral("L1"), LampAt(i) + QPointF(5, 60)));
        }
        FCircle = d.Circle(layer, 500, 1200, 100);
        // A half circle of the same radius: it must count as like the full circle, so the angles
        // may not matter in the comparison.
        auto arc = std::make_unique<TsgDXFArc>();
        arc->Point = {900, 1200, 0};
        arc->Radius = 100;
        arc->StartAngle = 0;
        arc->EndAngle = 180;
        FArc = d.Add(std::move(arc), layer);
        // Ratio 1 and a main axis of 100 make this ellipse a circle in shape, so it belongs with
        // the circles of radius 100.
        auto ellipse = std::make_unique<TsgDXFEllipse>();
        ellipse->Point = {1300, 1200, 0};
        ellipse->RadPt = {100, 0, 0};
        ellipse->Ratio = 1;
        ellipse->Radius = 100;
        FEllipse = d.Add(std::move(ellipse), layer);
        FOtherCircle = d.Circle(layer, 1700, 1200, 100.0001);
        // Extra entities come after the standard ones in drawing order. Their pointers are not
        // read back here, so a test that needs them must look them up in the shown drawing.
        if (AMore)
            AMore(d, layer, b);
        // The entities of the page as read back from the file, by their kinds and places.
        const std::vector<TMade> lamps = Made(FLamps), labels = Made(FLabels),
                                 circles = Made(std::vector<TsgDXFCircle*>{FCircle, FArc, FEllipse, FOtherCircle});
        ShowMadeDrawing(d, QStringLiteral("照明平面"));
        // A fatal assertion inside a helper ends that helper and not its caller, so without this
        // check Read would go on with a page that was not shown.
        if (HasFatalFailure())
            return;
        FLamps = Read<TsgDXFInsert>(lamps);
        FLabels = Read<TsgDXFText>(labels);
        // Read keeps the order it is given, so the indexes below follow the list passed to Made:
        // circle, arc, ellipse, other circle.
        const std::vector<TsgDXFCircle*> round = Read<TsgDXFCircle>(circles);
        FCircle = round[0];
        FArc = round[1];
        FEllipse = round[2];
        FOtherCircle = round[3];
        Repaint();
    }
    // AAt is the block's reference point and not its centre: an unturned lamp at (200, 300) covers
    // 200 to 240 by 300 to 340 and has its centre at (220, 320). AAngle is in degrees.
    static TsgDXFInsert* AddLamp(cadtest::TDrawingMaker& D, TsgDXFLayer* ALayer, TsgDXFBlock* ABlock, QPointF AAt,
                                 double AAngle = 0)
    {
        auto insert = std::make_unique<TsgDXFInsert>();
        insert->SetBlock(ABlock);
        insert->BlockName = ABlock->Name;
        insert->Point = {AAt.x(), AAt.y(), 0};
        insert->Angle = AAngle;
        return D.Add(std::move(insert), ALayer);
    }
    // The shown drawing's "B" blocks and its "A" and "C" texts (multi-line ones by their first
    // line), in drawing order.
    void BlocksAndLabels(std::vector<TsgDXFEntity*>& ABlocks, std::vector<TsgDXFEntity*>& AAs,
                         std::vector<TsgDXFEntity*>& ACs) const
    {
        // The lists are appended to and not cleared, so they should come in empty. Visibility is
        // not looked at, which keeps the indexes steady when a test hides entities afterwards.
        TsgDXFConverter* conv = FImage->CadGraphic()->GetCadImg()->Converter();
        for (int i = 0; i < conv->GetCount(csEntities); ++i) {
            TsgDXFEntity* e = conv->GetEntity(csEntities, i);
            if (auto* insert = dynamic_cast<TsgDXFInsert*>(e); insert && insert->BlockName == QStringLiteral("B"))
                ABlocks.push_back(e);
            else if (TCaImageCADOper::IsSameText(e, QStringLiteral("A")))
                AAs.push_back(e);
            else if (TCaImageCADOper::IsSameText(e, QStringLiteral("C")))
                ACs.push_back(e);
        }
    }
    static TsgDXFText* AddText(cadtest::TDrawingMaker& D, TsgDXFLayer* ALayer, const QString& AText, QPointF AAt)
    {
        auto text = std::make_unique<TsgDXFText>();
        text->Text = AText;
        text->Point = {AAt.x(), AAt.y(), 0};
        text->Height = 20;
        return D.Add(std::move(text), ALayer);
    }
    // What identifies an entity after the trip through the file, where pointers are worthless: its
    // class and the lower left corner of its box.
    struct TMade {
        QString Class;
        double Left, Bottom;
    };
    template <typename T>
    static std::vector<TMade> Made(const std::vector<T*>& AMade)
    {
        std::vector<TMade> result;
        // The box corner is noted before the drawing is saved, and Read later looks for the same
        // corner in the shown one.
        for (const T* e : AMade)
            result.push_back({e->ClassName(), e->FBoxRect().Left, e->FBoxRect().Bottom});
        return result;
    }
    // The entities of the shown drawing with the kinds and box corners given.
    template <typename T>
    std::vector<T*> Read(const std::vector<TMade>& AMade)
    {
        std::vector<T*> result;
        TsgDXFConverter* conv = FImage->CadGraphic()->GetCadImg()->Converter();
        // Takes the first entity of the class whose corner lies within 1e-6, so two of one class
        // at the same corner could not be told apart. A miss is reported and leaves a null in the
        // list, which keeps the other indexes right.
        for (const TMade& made : AMade) {
            T* found = nullptr;
            for (int i = 0; i < conv->GetCount(csEntities) && !found; ++i) {
                auto* e = dynamic_cast<T*>(conv->GetEntity(csEntities, i));
                // Arcs and ellipses also pass the cast to TsgDXFCircle; the class name is what
                // keeps them apart.
                if (e && e->ClassName() == made.Class && std::abs(e->FBoxRect().Left - made.Left) < 1e-6
                    && std::abs(e->FBoxRect().Bottom - made.Bottom) < 1e-6)
                    found = e;
            }
            EXPECT_NE(found, nullptr) << made.Class.toStdString();
            result.push_back(found);
        }
        return result;
    }
    TCaImageCADOper& Oper() { return *FView->CaImageCADOper(); }
    void Repaint()
    {
        FView->Image->repaint();
        QApplication::processEvents();
    }
    // The centre of the box in canvas coordinates, the ones the placed shapes are compared in. The
    // midpoint is taken in CAD coordinates first and converted once.
    QPointF CentreOf(const TsgDXFEntity* E) const
    {
        const TFRect& b = E->FBoxRect();
        QPointF p;
        FImage->CADToCanvasCoords(b.Left + (b.Right - b.Left) / 2, b.Top + (b.Bottom - b.Top) / 2, p.rx(), p.ry());
        return p;
    }
    QPointF Canvas(const QPointF& ACad) const
    {
        QPointF p;
        FImage->CADToCanvasCoords(ACad.x(), ACad.y(), p.rx(), p.ry());
        return p;
    }
    // Goes from CAD to canvas and from there to screen pixels. The pixel rounding makes it fit for
    // clicks but not for exact comparisons, for which Canvas and CentreOf are used.
    QPoint ScreenOf(double X, double Y) const
    {
        QPointF p;
        FImage->CADToCanvasCoords(X, Y, p.rx(), p.ry());
        return FView->DrawingToScreen(p.x(), p.y());
    }
    void Click(double X, double Y, Qt::MouseButton AButton = Qt::LeftButton)
    {
        // The view is painted and pending events are handled before the screen point is worked
        // out, and handled again after the click, so the caller sees its effect.
        Repaint();
        QTest::mouseClick(FView->Image, AButton, Qt::NoModifier, ScreenOf(X, Y));
        QApplication::processEvents();
    }
    // The samples clicked in the multiple pick; the label's pick is checked too.
    void PickSamples(std::initializer_list<const TsgDXFEntity*> ASamples)
    {
        Mediator().SetPickupMetafileState(pmMultiPoint);
        // A sample left from an earlier pick would spoil the count checked at the end, and the
        // first entry is the main sample.
        Oper().SelectedEntities().clear();
        Repaint();
        for (const TsgDXFEntity* e : ASamples) {
            // Where the user clicks: on a stroke of the entity, the box centre when it is drawn there.
            const TFRect& b = e->FBoxRect();
            QPointF at(b.Left + (b.Right - b.Left) / 2, b.Bottom + (b.Top - b.Bottom) / 2);
            // The box centre is tried first, then a grid of 20 x 20 points from the lower left
            // corner up to the box edges, until the pick returns this very entity. For k = 21 the
            // point is one nineteenth of the width and of the height into the box. A circle needs
            // this, since its centre has no stroke.
            for (int k = 0; k <= 400 && Oper().PickupEntity(Canvas(at).x(), Canvas(at).y()) != e; ++k)
                at = QPointF(b.Left + (b.Right - b.Left) * (k % 20) / 19.0, b.Bottom + (b.Top - b.Bottom) * (k / 20) / 19.0);
            Click(at.x(), at.y());
        }
        ASSERT_EQ(Oper().SelectedEntities().size(), ASamples.size());
    }
    // The options dialog answered with the range and overwrite, then the right click.
    void Run(int ARange, bool AOverwrite)
    {
        // The answer has to be set up before the click, because the modal dialog opens during the
        // click and holds it until it closes. The flag shows that the dialog did come up.
        bool asked = false;
        WhenModal<TfrmDistinguishOption>([&](TfrmDistinguishOption* d) {
            asked = true;
            (ARange == 0 ? d->rbWhole : ARange == 1 ? d->rbRegion : d->rbLastRegion)->setChecked(true);
            d->CheckBox->setChecked(AOverwrite);
            QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("btnOk")), Qt::LeftButton);
        });
        // The right button ends the multiple pick. The spot lies near the upper right corner, away
        // from the lamps and labels.
        Click(2900, 1900, Qt::RightButton);
        EXPECT_TRUE(asked);
    }
    // Wires and other components of the project are left out by their digitizer type, so hosts
    // added by a test do not count here.
    std::vector<TCaComponent*> PointComponents() const
    {
        std::vector<TCaComponent*> result;
        TCaComponentList* comps = FPrj->GetCaComponentList();
        for (int i = 0; i < comps->Count(); ++i)
            if (auto* c = dynamic_cast<TCaComponent*>(comps->GetItem(i)); c && c->GetDigitizerType() == tdtPoint)
                result.push_back(c);
        return result;
    }
    std::vector<QPointF> PointShapeCentres() const
    {
        std::vector<QPointF> result;
        TCaDigitizerShapeList* list = FCadPage->GetDigitizerShapeList();
        for (int i = 0; i < list->Count(); ++i) {
            // The list also holds shapes of other kinds, such as wires. A point shape without a
            // reference point is skipped, so the size of the result counts the positions found.
            auto* s = dynamic_cast<TCaBaseShape*>(list->GetItem(i));
            if (TCaDigitizerShapeList::IsPointComponent(s))
                if (const TCaPoint* p = TCaDigitizerShapeList::DeviceReferencePoint(s))
                    result.emplace_back(p->GetX(), p->GetY());
        }
        return result;
    }
    // Hosted lamps on a wire along the first eight lamps' centres.
    TCaComponentSet* HostedLampsOnAWire()
    {
        // The ends lie 100 canvas units before the first and after the eighth lamp centre, so
        // lamps 0 to 7 are on the wire and lamps 8 and 9, though labelled, are not.
        return CadLoopedTest::HostedLampsOnAWire(FCadPage, CentreOf(FLamps[0]) - QPointF(100, 0),
                                                 CentreOf(FLamps[7]) + QPointF(100, 0));
    }

    // Filled by ShowPlan with pointers into the page's drawing, which owns them; they are of no
    // use before it has run.
    std::vector<TsgDXFInsert*> FLamps;
    std::vector<TsgDXFText*> FLabels;
    TsgDXFCircle* FCircle = nullptr;
    TsgDXFCircle* FArc = nullptr;
    TsgDXFCircle* FEllipse = nullptr;
    TsgDXFCircle* FOtherCircle = nullptr;
};

// Builds the closing message with its counts. With nothing ignored it ends in a full stop; with
// (8, 10, 2) the part about places without a host is added instead.
QString CountMessage(int APlaced, int AFound, int AIgnored)
{
    QString text = QStringLiteral("已被识别并成功画上的构件数为：%1个！\r\n其中：识别出的构件数为：%2个").arg(APlaced).arg(AFound);
    return text + (AIgnored ? QStringLiteral("；因存在没有宿主的拾取位置，已自动忽略%1个！").arg(AIgnored) : QStringLiteral("。"));
}

} // namespace

TEST_F(PointCompsTest, ABlockWithItsLabelPlacesTheLabelledLampsAsOneUndoStep)
{
    ShowPlan();
    Mediator().SetCurComponentSet(AddSet(QStringLiteral("灯具"), tdtPoint));
    PickSamples({FLamps[0], FLabels[0]});
    EXPECT_FALSE(testsupport::SaveWidgetScreenshot(*FView, QStringLiteral("point_comps_samples.png")).isEmpty());
    // Earlier messages are dropped, so that the last one surely comes from this run.
    Asked.clear();
    Run(0, true);
    ASSERT_FALSE(Asked.isEmpty());
    EXPECT_EQ(Asked.last(), CountMessage(Labelled, Labelled, 0));
    const std::vector<TCaComponent*> comps = PointComponents();
    ASSERT_EQ(comps.size(), size_t(Labelled));
    for (TCaComponent* c : comps) {
        EXPECT_EQ(c->GetLoop(), QStringLiteral("电气/WL1"));
        EXPECT_EQ(c->GetBluePrintIDPathList(), QStringList{FCadPage->GetIDPath()});
    }
    std::vector<QPointF> at = PointShapeCentres();
    ASSERT_EQ(at.size(), size_t(Labelled));
    // The shapes come in the drawing order of the lamps, so index i can be compared on both sides.
    // The two unlabelled lamps are the last ones and leave no gap.
    for (int i = 0; i < Labelled; ++i) {
        EXPECT_NEAR(at[size_t(i)].x(), CentreOf(FLamps[size_t(i)]).x(), 1e-6) << i;
        EXPECT_NEAR(at[size_t(i)].y(), CentreOf(FLamps[size_t(i)]).y(), 1e-6) << i;
    }
    EXPECT_EQ(Mediator().GetPickupMetafileState(), pmNone);
    EXPECT_TRUE(Oper().SelectedEntities().empty());
    EXPECT_FALSE(testsupport::SaveWidgetScreenshot(*FView, QStringLiteral("point_comps_placed.png")).isEmpty());

    TCaUndoCommandList& undo = TCaUndoCommandList::GetInstance();
    // Ten components make one command, so a single undo must take away the components and their
    // shapes together, and a redo must bring both back.
    ASSERT_EQ(undo.Count(), 1);
    QString error;
    ASSERT_TRUE(undo.Undo(error)) << error.toStdString();
    EXPECT_TRUE(PointComponents().empty());
    EXPECT_TRUE(PointShapeCentres().empty());
    ASSERT_TRUE(undo.Redo(error)) << error.toStdString();
    EXPECT_EQ(PointComponents().size(), size_t(Labelled));
    EXPECT_EQ(PointShapeCentres().size(), size_t(Labelled));
}

TEST_F(PointCompsTest, OverwriteKeepsOnePerLampOverTwoRunsAndWithoutItTheyDouble)
{
    ShowPlan();
    Mediator().SetCurComponentSet(AddSet(QStringLiteral("灯具"), tdtPoint));
    PickSamples({FLamps[0], FLabels[0]});
    Run(0, true);
    // The finished run has emptied the selection and left the pick state, so the samples must be
    // picked again before each further run.
    PickSamples({FLamps[0], FLabels[0]});
    Run(0, true);
    EXPECT_EQ(PointShapeCentres().size(), size_t(Labelled)) << "overwrite on";
    // The ten of the second run stay and ten more are placed at the same centres, which makes 20.
    PickSamples({FLamps[0], FLabels[0]});
    Run(0, false);
    EXPECT_EQ(PointShapeCentres().size(), size_t(2 * Labelled)) << "overwrite off";
}

TEST_F(PointCompsTest, OverwriteTakesComponentsWithinATwentiethOfTheSymbolOnBothAxes)
{
    ShowPlan();
    TCaComponentSet* lamps = AddSet(QStringLiteral("灯具"), tdtPoint);
    // The size is set here by hand because no sample has been picked yet; the limit d is a
    // twentieth of the lamp's larger side.
    Oper().SetEntitySize(FLamps[0]);
    const double d = Oper().EntitySize() / 20;
    ASSERT_GT(d, 0);
    // Beside lamp 0 within d, beside lamp 1 just beyond d on one axis, beside lamp 2 on a pipe's end.
    const auto placeAt = [&](QPointF AAt) { recognitiontest::DrawPointShapes(Place(lamps), FCadPage, {AAt}); };
    // Off by 0.9 d on both axes, the point is about 1.27 d away in a straight line. It must still
    // be overwritten, so the limit holds for each axis and not for the distance.
    placeAt(CentreOf(FLamps[0]) + QPointF(0.9 * d, -0.9 * d));
    placeAt(CentreOf(FLamps[1]) + QPointF(1.1 * d, 0));
    ASSERT_EQ(PointShapeCentres().size(), 2u);
    Mediator().SetCurComponentSet(lamps);
    PickSamples({FLamps[0], FLabels[0]});
    Run(0, true);
    const std::vector<QPointF> at = PointShapeCentres();
    // Ten new ones and the one beside lamp 1, which was kept: 11.
    EXPECT_EQ(at.size(), size_t(Labelled) + 1);
    // Counts the shapes at one exact place, which tells a kept component from a new one on the
    // centre nearby.
    const auto near = [&](QPointF P) {
        return std::count_if(at.begin(), at.end(), [&](const QPointF& q) { return std::hypot(q.x() - P.x(), q.y() - P.y()) < 1e-9; });
    };
    EXPECT_EQ(near(CentreOf(FLamps[0]) + QPointF(0.9 * d, -0.9 * d)), 0) << "within d: overwritten";
    EXPECT_EQ(near(CentreOf(FLamps[1]) + QPointF(1.1 * d, 0)), 1) << "beyond d: kept";
    EXPECT_EQ(near(CentreOf(FLamps[0])), 1) << "the new one stays";
}

TEST_F(PointCompsTest, OneUndoOfAnOverwritingRunBringsBackWhatItOverwrote)
{
    ShowPlan();
    Mediator().SetCurComponentSet(AddSet(QStringLiteral("灯具"), tdtPoint));
    PickSamples({FLamps[0], FLabels[0]});
    // This first run gives the overwriting one something to replace; without it there would be
    // nothing for the undo to bring back.
    Run(0, false);
    ASSERT_EQ(PointComponents().size(), size_t(Labelled));
    // The helper is given the overwriting run as a callback. The macro passes on a fatal failure
    // from inside it, which would otherwise end the helper alone.
    ASSERT_NO_FATAL_FAILURE(recognitiontest::ExpectOverwriteUndoneAndRedone(*FPrj, *FCadPage, [&] {
        PickSamples({FLamps[0], FLabels[0]});
        Run(0, true);
    }));
}

TEST_F(PointCompsTest, AnAreaOfTwoPointsHoldsTheLampsOnItsEdgeAndTheLastAreaIsReused)
{
    ShowPlan();
    Mediator().SetCurComponentSet(AddSet(QStringLiteral("灯具"), tdtPoint));
    PickSamples({FLamps[0], FLabels[0]});
    // With the region option the run does not place anything yet; it stays in pmDoing until an
    // area has been given.
    Run(1, false);
    ASSERT_EQ(Mediator().GetPickupMetafileState(), pmDoing);
    EXPECT_EQ(Oper().LastPickState(), int(pmMultiPoint));
    EXPECT_EQ(Oper().SelectedEntities().size(), 2u) << "the samples wait for the area";
    // One edge through the centres of lamps 0 to 2 (exact: the area takes canvas points).
    FView->AreaPointList().clear();
    // The points go straight into the list instead of being clicked, as a click is rounded to
    // whole pixels and would miss the centres. In CAD units they are (220, 320) and (620, 320),
    // with lamp 1 at (420, 320) between them.
    FView->AreaPointList().push_back(std::make_unique<QPointF>(CentreOf(FLamps[0])));
    FView->AreaPointList().push_back(std::make_unique<QPointF>(CentreOf(FLamps[2])));
    Asked.clear();
    QTest::mouseClick(FView->Image, Qt::RightButton, Qt::NoModifier, ScreenOf(2900, 1900));
    QApplication::processEvents();
    ASSERT_FALSE(Asked.isEmpty());
    // The found count covers the area alone: three lamps and not the ten labelled ones of the
    // plan.
    EXPECT_EQ(Asked.last(), CountMessage(3, 3, 0));
    EXPECT_EQ(PointShapeCentres().size(), 3u);
    EXPECT_EQ(Mediator().GetPickupMetafileState(), pmNone);

    // The last area again, from clicks: the samples and the right click.
    PickSamples({FLamps[0], FLabels[0]});
    bool lastEnabled = false;
    // Answered here and not through Run, because the test also has to see whether the last area
    // can be chosen while the dialog is open.
    WhenModal<TfrmDistinguishOption>([&](TfrmDistinguishOption* d) {
        lastEnabled = d->rbLastRegion->isEnabled();
        d->rbLastRegion->setChecked(true);
        d->CheckBox->setChecked(true);
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("btnOk")), Qt::LeftButton);
    });
    Click(2900, 1900, Qt::RightButton);
    EXPECT_TRUE(lastEnabled);
    // The last area is offered but not used at once; another right click confirms it and starts
    // the placing.
    ASSERT_EQ(Mediator().GetPickupMetafileState(), pmLastArea);
    Click(2900, 1900, Qt::RightButton);
    EXPECT_EQ(PointShapeCentres().size(), 3u) << "the same three, overwritten";
    // The two points are still there after the run, which is what lets an area be used again.
    EXPECT_EQ(FView->AreaPointList().size(), 2u);
}

TEST_F(PointCompsTest, TwoOfTenHostedLampsWithoutAWireAreDroppedWithTheirShapes)
{
    ShowPlan();
    Mediator().SetCurComponentSet(HostedLampsOnAWire());
    // The wire and its host are already in the lists, so the result is judged by the growth and
    // not by the total.
    const int shapesBefore = FCadPage->GetDigitizerShapeList()->Count();
    const int compsBefore = FPrj->GetCaComponentList()->Count();
    // The wire runs through the first eight lamps only: two further lamps, not labelled, get no host.
    PickSamples({FLamps[0], FLabels[0]});
    Asked.clear();
    Run(0, false);
    ASSERT_FALSE(Asked.isEmpty());
    // Ten labelled lamps are found, 8 of them have the wire as host and 2 are ignored, so the
    // three numbers add up.
    EXPECT_EQ(Asked.last(), CountMessage(8, 10, 2));
    EXPECT_EQ(PointComponents().size(), 8u);
    EXPECT_EQ(FPrj->GetCaComponentList()->Count(), compsBefore + 8);
    EXPECT_EQ(FCadPage->GetDigitizerShapeList()->Count(), shapesBefore + 8) << "no shape stays without owner";
}

TEST_F(PointCompsTest, WithoutASystemNumberNothingIsPlacedAndNoCountIsShown)
{
    ShowPlan();
    Mediator().SetCurComponentSet(AddSet(QStringLiteral("灯具"), tdtPoint));
    // The loop is taken away after the set is chosen, so the loop is the one thing the run lacks.
    dynamic_cast<TCaLoopList*>(FPrj->CurLoopList())->SetCurLoop(nullptr);
    PickSamples({FLamps[0], FLabels[0]});
    Asked.clear();
    Run(0, false);
    // Exactly one message: the one about the loop. A closing count after it would make two.
    ASSERT_EQ(Asked.size(), 1);
    EXPECT_EQ(Asked.last(), QStringLiteral("没有选择或设置电气回路，请先选择或设置电气回路！"));
    EXPECT_TRUE(PointComponents().empty());
    EXPECT_EQ(Mediator().GetPickupMetafileState(), pmNone);
}

TEST_F(PointCompsTest, TooFewSamplesOrNoSymbolAreRefusedAndDropped)
{
    ShowPlan();
    Mediator().SetCurComponentSet(AddSet(QStringLiteral("灯具"), tdtPoint));
    struct TCase {
        std::vector<TsgDXFEntity*> Samples;
        QString Message;
    };
    const TCase cases[] = {
        {{}, QStringLiteral("必须选择多个块进行组合识别")},
        {{FLamps[0]}, QStringLiteral("必须选择多个块进行组合识别")},
        {{FLabels[0], FLabels[1]}, QStringLiteral("必须有选择块图形或圆圈图形")},
    };
    // StartDoing is called on a selection filled by hand. The number of samples is judged before
    // their kind: a lone lamp is refused for being alone, while two labels are enough in number
    // but hold no block or circle.
    for (const TCase& c : cases) {
        Oper().SelectedEntities().assign(c.Samples.begin(), c.Samples.end());
        Asked.clear();
        Oper().StartDoing();
        ASSERT_EQ(Asked.size(), 1);
        EXPECT_EQ(Asked.last(), c.Message);
        EXPECT_TRUE(Oper().SelectedEntities().empty());
    }
    EXPECT_TRUE(PointComponents().empty());

    // A cancelled options dialog drops the samples and places nothing.
    PickSamples({FLamps[0], FLabels[0]});
    // The handler presses cancel; Run cannot be used here, as it presses the OK button.
    WhenModal<TfrmDistinguishOption>([](TfrmDistinguishOption* d) {
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("btnCancel")), Qt::LeftButton);
    });
    Click(2900, 1900, Qt::RightButton);
    EXPECT_TRUE(Oper().SelectedEntities().empty());
    EXPECT_TRUE(PointComponents().empty());
}

TEST_F(PointCompsTest, ASampleWithoutLikeEntitiesGivesOneComponentAtItself)
{
    ShowPlan([](cadtest::TDrawingMaker& d, TsgDXFLayer* layer, TsgDXFBlock*) {
        AddText(d, layer, QStringLiteral("独"), {1700, 1400});
    });
    Mediator().SetCurComponentSet(AddSet(QStringLiteral("灯具"), tdtPoint));
    // The first entry is the main sample, so the circle goes in before the text found below.
    Oper().SelectedEntities() = {FOtherCircle};
    TsgDXFConverter* conv = FImage->CadGraphic()->GetCadImg()->Converter();
    for (int i = 0; i < conv->GetCount(csEntities); ++i)
        if (auto* t = dynamic_cast<TsgDXFText*>(conv->GetEntity(csEntities, i)); t && t->Text == QStringLiteral("独"))
            Oper().SelectedEntities().push_back(t);
    ASSERT_EQ(Oper().SelectedEntities().size(), 2u);
    // Collecting and placing are called one after the other, so the lists between the two steps
    // can be checked.
    Oper().CollectLikeEntities();
    ASSERT_EQ(Oper().ResultList().size(), 1u);
    EXPECT_EQ(Oper().ResultList().front(), FOtherCircle);
    EXPECT_TRUE(Oper().MainEntityList().empty()) << "100.0001 is not 100, and the sample itself is no candidate";
    Asked.clear();
    Oper().DisposeAllToMainEntityList();
    // With no other circle to match, the sample itself is the one component found and placed.
    EXPECT_EQ(Asked.last(), CountMessage(1, 1, 0));
    ASSERT_EQ(PointShapeCentres().size(), 1u);
    EXPECT_NEAR(PointShapeCentres().front().x(), CentreOf(FOtherCircle).x(), 1e-6);
}

TEST_F(PointCompsTest, LikeEntitiesOfEachKind)
{
    ShowPlan([](cadtest::TDrawingMaker& d, TsgDXFLayer* layer, TsgDXFBlock*) {
        auto mtext = std::make_unique<TsgDXFMText>();
        mtext->Text = QStringLiteral("配电箱");
        mtext->Point = {2500, 1500, 0};
        mtext->Height = 20;
        d.Add(std::move(mtext), layer);
        auto other = std::make_unique<TsgDXFMText>();
        other->Text = QStringLiteral("配电箱");
        other->Point = {2500, 1700, 0};
        other->Height = 20;
        d.Add(std::move(other), layer);
        AddText(d, layer, QStringLiteral("配电箱"), {2500, 1900});
        // Differs from the labels in case alone, so a comparison that ignored case would count 11
        // instead of 10.
        AddText(d, layer, QStringLiteral("l1"), {2000, 1900});
    });
    TCaImageCADOper::TEntityList like;
    Oper().SelectSameRadiusEntities(FCircle, like);
    // The list compares equal in order too: circle, arc and ellipse come as they were drawn.
    EXPECT_EQ(like, (TCaImageCADOper::TEntityList{FCircle, FArc, FEllipse})) << "arcs and ellipses of the radius";
    like.clear();
    Oper().SelectSameRadiusEntities(FOtherCircle, like);
    EXPECT_EQ(like, TCaImageCADOper::TEntityList{FOtherCircle});
    like.clear();
    Oper().SelectSameNameEntities(FLamps[3], like);
    EXPECT_EQ(like.size(), size_t(Lamps));
    like.clear();
    Oper().SelectSameTextEntities(QStringLiteral("L1"), like);
    EXPECT_EQ(like.size(), size_t(Labelled)) << "exact case: l1 is not L1";
    like.clear();
    Oper().SelectSameTextEntities(QStringLiteral("配电箱"), like);
    EXPECT_EQ(like.size(), 3u) << "two multi-line texts by their first line and one text";
    TsgDXFEntity* mtext = nullptr;
    for (TsgDXFEntity* e : like)
        if (TCaImageCADOper::IsMText(e) && !mtext)
            mtext = e;
    ASSERT_NE(mtext, nullptr);
    like.clear();
    // The name rule finds the two multi-line texts but not the plain text of the same words, which
    // the text rule above did count.
    Oper().SelectSameNameEntities(mtext, like);
    EXPECT_EQ(like.size(), 2u) << "a multi-line text by its name, which carries its text";

    struct TRadius {
        double A, B;
        bool Same;
    };
    // The difference allowed depends on the size: at 100 a gap of 1e-11 still passes, while at 0 a
    // gap of 2e-12 already fails. Radii of -5 and 5 differ, so the sign is not dropped.
    for (const TRadius& r : {TRadius{100, 100 + 1e-11, true}, TRadius{100, 100 + 1e-9, false}, TRadius{0, 1e-12, true},
                             TRadius{0, 2e-12, false}, TRadius{-5, 5, false}}) {
        TsgDXFCircle a, b;
        a.Radius = r.A;
        b.Radius = r.B;
        EXPECT_EQ(TCaImageCADOper::IsSameRadius(&a, &b), r.Same) << r.A << " " << r.B;
    }
}

TEST_F(PointCompsTest, FurtherSamplesMatchWithTheLastSamplesDistanceAndAreClaimedOnce)
{
    // Blocks "B" with an "A" 30 above and a "C" 80 above; one more "B" whose "A" is 170 above.
    // Two "B" side by side share one "A" and one "C" between them.
    std::vector<QPointF> places;
    ShowPlan([&](cadtest::TDrawingMaker& d, TsgDXFLayer* layer, TsgDXFBlock* lamp) {
        auto block = std::make_unique<TsgDXFBlock>();
        block->Name = QStringLiteral("B");
        TsgDXFBlock* b = d.Conv().AddBlock(std::move(block));
        auto side = std::make_unique<TsgDXFLine>();
        side->Point = {0, 0, 0};
        side->Point1 = {20, 20, 0};
        side->SetLayer(layer);
        side->Loads(&d.Conv());
        d.Conv().AddEntity(std::move(side), b);
        (void)lamp;
        // Places a block with its two labels. The "C" is 80 above in both groups, so the height of
        // the "A" alone decides whether the second group is complete.
        const auto group = [&](QPointF at, double aAbove) {
            places.push_back(at);
            AddLamp(d, layer, b, at);
            AddText(d, layer, QStringLiteral("A"), at + QPointF(0, aAbove));
            AddText(d, layer, QStringLiteral("C"), at + QPointF(0, 80));
        };
        group({200, 1500}, 30);
        group({600, 1500}, 170);
        // The blocks stand 10 apart and the labels at x = 1005 lie midway, so both blocks are in
        // reach and whichever comes first gets them.
        for (const QPointF at : {QPointF(1000, 1500), QPointF(1010, 1500)}) {
            places.push_back(at);
            AddLamp(d, layer, b, at);
        }
        AddText(d, layer, QStringLiteral("A"), {1005, 1530});
        AddText(d, layer, QStringLiteral("C"), {1005, 1580});
    });
    TsgDXFConverter* conv = FImage->CadGraphic()->GetCadImg()->Converter();
    // The blocks as read back from the file, by their places.
    std::vector<TsgDXFInsert*> made;
    for (const QPointF at : places) {
        TsgDXFInsert* m = nullptr;
        for (int i = 0; i < conv->GetCount(csEntities) && !m; ++i)
            if (auto* e = dynamic_cast<TsgDXFInsert*>(conv->GetEntity(csEntities, i));
                e && e->BlockName == QStringLiteral("B") && std::abs(e->Point.X - at.x()) < 1e-6 && std::abs(e->Point.Y - at.y()) < 1e-6)
                m = e;
        ASSERT_NE(m, nullptr);
        made.push_back(m);
    }
    const auto textNear = [&](const QString& AText, QPointF AAt) -> TsgDXFEntity* {
        for (int i = 0; i < conv->GetCount(csEntities); ++i)
            if (auto* t = dynamic_cast<TsgDXFText*>(conv->GetEntity(csEntities, i));
                t && t->Text == AText && std::abs(t->Point.X - AAt.x()) < 1e-6 && std::abs(t->Point.Y - AAt.y()) < 1e-6)
                return t;
        return nullptr;
    };
    TsgDXFEntity* a = textNear(QStringLiteral("A"), {200, 1530});
    TsgDXFEntity* c = textNear(QStringLiteral("C"), {200, 1580});
    ASSERT_TRUE(a && c);
    struct TCase {
        std::vector<TsgDXFEntity*> Order;
        size_t Results;
    };
    // C last: range 80 + 100 takes the "A" 170 above; A last: 30 + 100 does not.
    for (const TCase& k : {TCase{{made[0], a, c}, 3}, TCase{{made[0], c, a}, 2}}) {
        Oper().SelectedEntities().assign(k.Order.begin(), k.Order.end());
        // The lists are emptied by hand because the collecting step is called directly; labels
        // still listed as picked by the first order would count as taken in the second.
        Oper().ClearAssistantList();
        Oper().ResultList().clear();
        Oper().PickedEntityList().clear();
        Oper().CollectLikeEntities();
        EXPECT_EQ(Oper().ResultList().size(), k.Results);
        ASSERT_FALSE(Oper().ResultList().empty());
        EXPECT_EQ(Oper().ResultList().front(), made[0]) << "the main sample first";
        const bool farOne = std::find(Oper().ResultList().begin(), Oper().ResultList().end(), made[1]) != Oper().ResultList().end();
        EXPECT_EQ(farOne, k.Results == 3);
        const bool shared = std::count_if(Oper().ResultList().begin(), Oper().ResultList().end(), [&](TsgDXFEntity* e) {
            return e == made[2] || e == made[3];
        });
        EXPECT_EQ(shared, 1) << "the shared labels go to one block only";
    }
}

TEST_F(PointCompsTest, PullInMovesAlongTheBlocksTurnAndAMissingDrawingSwitchesItOff)
{
    ShowPlan([](cadtest::TDrawingMaker& d, TsgDXFLayer* layer, TsgDXFBlock* lamp) {
        AddLamp(d, layer, lamp, {2500, 1000}, 90);
    });
    TsgDXFInsert turned;
    turned.Angle = 90;
    Oper().SetIsPullIn(true);
    Oper().SetAngle(0);
    Oper().SetLength(25);
    // The insert's 90 degrees and the pull-in angle 0 add up to 90, so the length of 25 goes into
    // y: (100, 200) becomes (100, 225).
    const QPointF moved = Oper().AdjustPosition(&turned, {100, 200});
    EXPECT_NEAR(moved.x(), 100, 1e-9);
    EXPECT_NEAR(moved.y(), 225, 1e-9) << "straight up by the length";
    TsgDXFCircle circle;
    EXPECT_EQ(Oper().AdjustPosition(&circle, {100, 200}), QPointF(100, 200)) << "only blocks are pulled in";
    // Switched off again, so that the run below starts without the values set by hand.
    Oper().SetIsPullIn(false);

    // The page's drawing file is gone: an error box, the dialog empty, and its cancel leaves
    // the components on the centres.
    Mediator().SetCurComponentSet(AddSet(QStringLiteral("灯具"), tdtPoint));
    const QString gone = FCadPage->GetImageFile() + QStringLiteral(".gone");
    // The page is already shown and its entities are in memory, so the samples can still be
    // picked; the file is missed when the pull-in dialog wants its drawing.
    ASSERT_TRUE(QFile::rename(FCadPage->GetImageFile(), gone));
    PickSamples({FLamps[0], FLabels[0]});
    WhenModal<TfrmDistinguishOption>([](TfrmDistinguishOption* d) {
        EXPECT_TRUE(d->RzCheckBox1->isVisibleTo(d)) << "a block sample";
        d->RzCheckBox1->setChecked(true);
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("btnOk")), Qt::LeftButton);
    });
    bool shown = false;
    // Two dialogs follow each other from a single right click, so both answers must be set up
    // before it.
    WhenModal<TfrmPullInPoint>([&](TfrmPullInPoint* d) {
        shown = true;
        EXPECT_EQ(d->FNewDNavigator->Picture(), nullptr);
        QTest::mouseClick(d->btnExit, Qt::LeftButton);
    });
    Asked.clear();
    Click(2900, 1900, Qt::RightButton);
    // The name is put back before the checks, so a failing one cannot leave the page's file
    // renamed.
    ASSERT_TRUE(QFile::rename(gone, FCadPage->GetImageFile()));
    EXPECT_TRUE(shown);
    // The first message is about the missing file and at least one more must follow, since the run
    // goes on and places the components.
    ASSERT_GE(Asked.size(), 2);
    EXPECT_EQ(Asked.first(), QStringLiteral("请确定文件[") + FCadPage->GetImageFile() + QStringLiteral("]存在!"));
    EXPECT_FALSE(Oper().IsPullIn());
    const std::vector<QPointF> at = PointShapeCentres();
    ASSERT_EQ(at.size(), size_t(Labelled));
    EXPECT_NEAR(at.front().x(), CentreOf(FLamps[0]).x(), 1e-6);
    EXPECT_NEAR(at.front().y(), CentreOf(FLamps[0]).y(), 1e-6);
}

// What the pull-in dialog asks of the progress window.
class TProgressTexts : public IBusyProgressUi {
public:
    // Registers itself for its lifetime. The destructor sets null and not an earlier object, so no
    // two of these may overlap.
    TProgressTexts() { SetBusyProgressUi(this); }
    ~TProgressTexts() override { SetBusyProgressUi(nullptr); }
    void ShowMsgWithProgress(const QString&, int, int) override { }
    void ShowMsgText(const QString&, int, bool) override { }
    void HideMsgForm(bool) override { Visible = false; }
    void ShowBusyProgress(const QString& AText, bool, bool) override
    {
        Texts << AText;
        Visible = true;
    }
    void StepBusyProgress(const QString&, int ADelta) override { Steps += ADelta; }
    void SetBusyProgressMax(int AMaximum) override { Maximums << AMaximum; }
    // Both ways of stepping add to the same sum, so the test does not depend on which one the
    // dialog uses.
    void StepBusyProgressBy(int ADelta) override { Steps += ADelta; }
    bool IsMsgFormVisible() const override { return Visible; }
    QStringList Texts;
    QList<int> Maximums;
    int Steps = 0;
    bool Visible = false;
};

// The navigator shows only the sample's own insert; a click outside it is refused with the
// message and the dialog stays, a click inside closes it with the direction and distance.
TEST_F(PointCompsTest, ThePullInPointIsClickedInsideTheSampleBlockOnly)
{
    // A turned lamp without a label, so it must neither show up in the navigator nor be placed.
    ShowPlan([](cadtest::TDrawingMaker& d, TsgDXFLayer* layer, TsgDXFBlock* lamp) {
        AddLamp(d, layer, lamp, {2500, 1000}, 90);
    });
    Mediator().SetCurComponentSet(AddSet(QStringLiteral("灯具"), tdtPoint));
    PickSamples({FLamps[1], FLabels[1]});
    WhenModal<TfrmDistinguishOption>([](TfrmDistinguishOption* d) {
        d->RzCheckBox1->setChecked(true);
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("btnOk")), Qt::LeftButton);
    });
    // Has to exist before the right click, because the progress is reported before the pull-in
    // dialog is up.
    TProgressTexts progress;
    // In CAD units: the lamp's reference point is (400, 300) and half of its 40 wide square is 20.
    const QPointF centre = {420, 320}; // the second lamp's box centre
    bool shown = false;
    bool stayedAfterOutside = false;
    WhenModal<TfrmPullInPoint>([&](TfrmPullInPoint* d) {
        shown = true;
        EXPECT_EQ(progress.Texts, QStringList{QStringLiteral("正在生成块图形，请稍候....")});
        EXPECT_EQ(progress.Maximums, QList<int>{100});
        EXPECT_EQ(progress.Steps, 70);
        EXPECT_FALSE(progress.Visible) << "hidden once the block is ready";
        TsgCADImage* image = d->FNewDNavigator->Picture();
        ASSERT_NE(image, nullptr);
        TsgDXFConverter* conv = image->Converter();
        ASSERT_EQ(conv->GetCount(csEntities), 1) << "only the same insert: not the other lamps, labels or circles";
        EXPECT_EQ(conv->GetEntity(csEntities, 0)->FBoxRect(), FLamps[1]->FBoxRect());
        // 30 right of the centre lies outside the 40 wide box; 10 right and 15 up inside.
        Asked.clear();
        // The first click is at x = 450, beyond the box that ends at 440; the second, at (430,
        // 335), lies inside 400 to 440 by 300 to 340.
        QTest::mouseClick(d->FNewDNavigator, Qt::LeftButton, Qt::NoModifier,
                          d->FNewDNavigator->DrawingToClient(centre + QPointF(30, 0)).toPoint());
        // Read between the two clicks, because the second one closes the dialog and the state
        // could not be seen later.
        stayedAfterOutside = d->isVisible() && d->result() != QDialog::Accepted;
        EXPECT_EQ(Asked, QStringList{QStringLiteral("靠墙点必须在块实体范围内！")});
        d->grab().save(QStringLiteral("pull_in_point.png"));
        QTest::mouseClick(d->FNewDNavigator, Qt::LeftButton, Qt::NoModifier,
                          d->FNewDNavigator->DrawingToClient(centre + QPointF(10, 15)).toPoint());
    });
    Click(2900, 1900, Qt::RightButton);
    ASSERT_TRUE(shown);
    EXPECT_TRUE(stayedAfterOutside);
    EXPECT_TRUE(Oper().IsPullIn());
    // A pixel of the navigator is about a tenth of a drawing unit.
    EXPECT_NEAR(Oper().Length(), std::hypot(10.0, 15.0), 0.3);
    EXPECT_NEAR(Oper().Angle(), std::atan2(15.0, 10.0), 0.02);
    // Every labelled lamp moves by the same offset from its centre.
    const std::vector<QPointF> at = PointShapeCentres();
    ASSERT_EQ(at.size(), size_t(Labelled));
    for (int i = 0; i < Labelled; ++i) {
        // The place is worked out from the length and angle the dialog really gave and not from 10
        // and 15, so the pixel rounding cancels out and 1e-6 can be asked for. The 20 is half the
        // lamp's side.
        const QPointF want = Canvas(LampAt(i) + QPointF(20 + Oper().Length() * std::cos(Oper().Angle()),
                                                        20 + Oper().Length() * std::sin(Oper().Angle())));
        EXPECT_TRUE(std::any_of(at.begin(), at.end(), [&](const QPointF& P) { return QLineF(P, want).length() < 1e-6; }))
            << i;
    }
}

TEST_F(PointCompsTest, TheOptionsDialogShowsItsRangesInARowAndOverwriteChecked)
{
    // The dialog is made on its own, with no samples, so the pull-in box, which a block sample
    // brings up, must stay hidden.
    TfrmDistinguishOption d;
    d.show();
    QApplication::processEvents();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("识别点构件"));
    EXPECT_EQ(d.RadioGroup->title(), QStringLiteral("识别范围"));
    EXPECT_TRUE(d.rbWhole->isChecked());
    EXPECT_EQ(d.rbWhole->y(), d.rbLastRegion->y()) << "three columns";
    EXPECT_LT(d.rbWhole->x(), d.rbRegion->x());
    EXPECT_TRUE(d.CheckBox->isChecked());
    EXPECT_FALSE(d.RzCheckBox1->isVisible());
    EXPECT_EQ(d.findChild<QPushButton*>(QStringLiteral("btnOk"))->text(), QStringLiteral(" 确定"));
    EXPECT_EQ(d.findChild<QPushButton*>(QStringLiteral("btnCancel"))->text(), QStringLiteral("取消"));
    EXPECT_FALSE(testsupport::SaveWidgetScreenshot(d, QStringLiteral("point_comps_options.png")).isEmpty());
}

TEST(PointArea, EdgesAreInsideAndAnEmptyAreaHoldsNothing)
{
    // The area list owns its points through unique pointers, so it is built one by one and cannot
    // be copied; the cases below therefore hold pointers to the lists.
    const auto area = [](std::initializer_list<QPointF> APoints) {
        TCaImageCADOper::TAreaPointList list;
        for (const QPointF& p : APoints)
            list.push_back(std::make_unique<QPointF>(p));
        return list;
    };
    const TCaImageCADOper::TAreaPointList square = area({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    // Two points make a line and not a box: (5, 5) lies on it, while (5, 4), inside the box they
    // span, does not.
    const TCaImageCADOper::TAreaPointList edge = area({{0, 0}, {10, 10}});
    const TCaImageCADOper::TAreaPointList single = area({{3, 3}});
    struct TCase {
        const TCaImageCADOper::TAreaPointList* Area;
        QPointF P;
        bool Inside;
    };
    const TCaImageCADOper::TAreaPointList none;
    for (const TCase& c : {TCase{&square, {5, 5}, true}, TCase{&square, {10, 5}, true}, TCase{&square, {0, 0}, true},
                           TCase{&square, {10.01, 5}, false}, TCase{&square, {5, -1}, false}, TCase{&edge, {5, 5}, true},
                           TCase{&edge, {5, 4}, false}, TCase{&single, {3, 3}, true}, TCase{&single, {3, 4}, false},
                           TCase{&none, {0, 0}, false}})
        EXPECT_EQ(TCaImageCADOper::IsPointInArea(c.P, *c.Area), c.Inside) << c.P.x() << "," << c.P.y();
}

TEST_F(PointCompsTest, ThePanelsCombinedRecognitionStartsTheMultiplePick)
{
    TfrmComponentSet panel;
    ASSERT_NE(panel.actMultiplePick, nullptr);
    EXPECT_EQ(panel.actMultiplePick->text(), QStringLiteral("组合识别"));
    EXPECT_TRUE(panel.actions().contains(panel.actMultiplePick));
    // Set beforehand, so that the state checked below can only come from the action.
    Mediator().SetPickupMetafileState(pmNone);
    panel.actMultiplePick->trigger();
    EXPECT_EQ(Mediator().GetPickupMetafileState(), pmMultiPoint);
}

TEST_F(PointCompsTest, CrowdedFurtherSamplesMatchAsAWalkOverEveryCandidateInOrder)
{
    // Blocks "B" and labels "A" and "C" at random places, dense enough that labels are contested;
    // the samples first in the drawing, "C" last so that its distance sets the range.
    ShowPlan([&](cadtest::TDrawingMaker& d, TsgDXFLayer* layer, TsgDXFBlock*) {
        auto block = std::make_unique<TsgDXFBlock>();
        block->Name = QStringLiteral("B");
        TsgDXFBlock* b = d.Conv().AddBlock(std::move(block));
        auto side = std::make_unique<TsgDXFLine>();
        side->Point1 = {20, 20, 0};
        side->SetLayer(layer);
        side->Loads(&d.Conv());
        d.Conv().AddEntity(std::move(side), b);
        // The samples are added before the random ones and so have index 0 in their lists. Their
        // labels are 40 and 70 above, which gives the range its size.
        AddLamp(d, layer, b, {150, 1350});
        AddText(d, layer, QStringLiteral("A"), {150, 1390});
        AddText(d, layer, QStringLiteral("C"), {170, 1420});
        // The fixed seed repeats the same layout from run to run.
        std::mt19937 random(124);
        std::uniform_real_distribution<double> x(100, 2900), y(1300, 1950);
        // Fewer labels than blocks: some blocks go without.
        for (int i = 0; i < 300; ++i) {
            AddLamp(d, layer, b, {x(random), y(random)});
            // Skips 100 of the 300 blocks, so there are 200 labels of each kind and, with the
            // samples, 201 against 301 blocks.
            if (i % 3 == 0)
                continue;
            AddText(d, layer, QStringLiteral("A"), {x(random), y(random)});
            AddText(d, layer, QStringLiteral("C"), {x(random), y(random)});
        }
    });
    std::vector<TsgDXFEntity*> blocks, as, cs;
    BlocksAndLabels(blocks, as, cs);
    ASSERT_EQ(blocks.size(), 301u);
    ASSERT_EQ(as.size(), 201u);
    ASSERT_EQ(cs.size(), 201u);
    Oper().SelectedEntities() = {blocks[0], as[0], cs[0]};
    Oper().ClearAssistantList();
    Oper().ResultList().clear();
    Oper().PickedEntityList().clear();
    Oper().CollectLikeEntities();
    const std::vector<TsgDXFEntity*> results = Oper().ResultList();
    const std::vector<TsgDXFEntity*> picked(Oper().PickedEntityList().begin(), Oper().PickedEntityList().end());

    // Each block in turn takes the first label of each kind, in drawing order, that no block
    // before it took and that lies within the range; without one of each it takes none.
    std::vector<TsgDXFEntity*> wantResults{blocks[0]}, wantPicked;
    std::set<const TsgDXFEntity*> taken;
    for (size_t m = 1; m < blocks.size(); ++m) {
        std::vector<TsgDXFEntity*> mine{blocks[m]};
        for (const std::vector<TsgDXFEntity*>* labels : {&as, &cs}) {
            // The search starts after the sample label. The range itself is asked of the operator,
            // so this test proves the order and the claiming and not the distance.
            const auto it = std::find_if(labels->begin() + 1, labels->end(), [&](const TsgDXFEntity* e) {
                return !taken.count(e) && Oper().IsAssistantInRange(e, blocks[m]);
            });
            if (it == labels->end())
                break;
            mine.push_back(*it);
            taken.insert(*it);
        }
        // A block, one "A" and one "C" make 3. A block that got its "A" but found no "C" gives the
        // "A" back, so a later block can still have it.
        if (mine.size() == 3) {
            wantResults.push_back(blocks[m]);
            wantPicked.insert(wantPicked.end(), mine.begin(), mine.end());
        } else {
            for (size_t k = 1; k < mine.size(); ++k)
                taken.erase(mine[k]);
        }
    }
    // Guards against an empty comparison: with few matches the labels would hardly be contested
    // and the equal lists would prove little.
    EXPECT_GT(wantResults.size(), 100u) << "most labels are taken";
    EXPECT_EQ(results, wantResults);
    EXPECT_EQ(picked, wantPicked);
}

TEST_F(PointCompsTest, MatchingEqualsAPlainWalkOnTurnedScaledPagesWithEdgeCases)
{
    // Blocks "B" in rows with labels "A" and "C" at the sample's own offsets (their distances
    // round to either side of a range with no margin) or scattered, some of the "C" as
    // multi-line texts, a second "B" kind of further sample, hidden entities and labels taken
    // before the run.
    ShowPlan([&](cadtest::TDrawingMaker& d, TsgDXFLayer* layer, TsgDXFBlock*) {
        TsgDXFBlock* b = recognitiontest::AddSquareBlock(d, layer, QStringLiteral("B"));
        std::mt19937 random(7);
        std::uniform_real_distribution<double> x(100, 2900), y(1300, 1950), jitter(-0.001, 0.001);
        for (int i = 0; i < 240; ++i) {
            // The first 120 blocks stand in two rows of 60, 23.1 apart: number 61 is at (153.1,
            // 1627.3). The blocks are wider than that step, so neighbours compete for labels. The
            // other 120 are scattered.
            const QPointF at = i < 120 ? QPointF(130.0 + 23.1 * (i % 60), 1310.0 + 317.3 * (i / 60)) : QPointF(x(random), y(random));
            AddLamp(d, layer, b, at);
            // Leaves out 48 of the 240 blocks, which gives the 192 labels checked below.
            if (i % 5 == 4)
                continue;
            // The tiny sideways shift changes the distance of an "A" a little from block to block,
            // while the "C" keeps its offset and so lands right on the range.
            const QPointF a = i < 120 ? at + QPointF(jitter(random), 40) : QPointF(x(random), y(random));
            AddText(d, layer, QStringLiteral("A"), a);
            const QPointF c = i < 120 ? at + QPointF(20, 70) : QPointF(x(random), y(random));
            if (i % 4 == 1) {
                auto mtext = std::make_unique<TsgDXFMText>();
                mtext->Text = QStringLiteral("C");
                mtext->Point = {c.x(), c.y(), 0};
                mtext->Height = 20;
                d.Add(std::move(mtext), layer);
            } else {
                AddText(d, layer, QStringLiteral("C"), c);
            }
        }
    });
    std::vector<TsgDXFEntity*> blocks, as, cs;
    BlocksAndLabels(blocks, as, cs);
    ASSERT_EQ(blocks.size(), 240u);
    ASSERT_EQ(as.size(), 192u);
    ASSERT_GT(std::count_if(cs.begin(), cs.end(), [](TsgDXFEntity* e) { return TCaImageCADOper::IsMText(e); }), 40);
    // Hides blocks 9, 46, 83 and so on; 0 and 1 stay visible because they serve as samples. Hiding
    // comes after the lists are made, so the indexes hold.
    for (size_t i = 9; i < blocks.size(); i += 37)
        blocks[i]->SetVisible(false);
    for (size_t i = 11; i < as.size(); i += 41)
        as[i]->SetVisible(false);

    TCaDrawSetting& settings = TCaDrawSetting::GetInstance();
    // The settings are shared by the whole program, so the value is kept here and put back after
    // the loop.
    const double distance = settings.GetDistance();
    struct TCase {
        double Turn, Horizontal, Vertical, Distance;
        bool BlockSample;
    };
    for (const TCase& k : {TCase{0, 1, 1, 0, false}, TCase{30, 2.5, 0.4, 0, false}, TCase{60, 1, 3, 0.5, true},
                           TCase{90, 0.7, 0.7, 0, true}}) {
        SCOPED_TRACE(k.Turn);
        // Rotate turns by an amount and not to an angle, so the present rotation is taken off
        // first: going from 30 to 60 it is given 30.
        FImage->CadGraphic()->GetCadImg()->Rotate(k.Turn - FImage->CadGraphic()->GetCadImg()->Rotation());
        FCadPage->SetHorizontalScale(k.Horizontal);
        FCadPage->SetVerticalScale(k.Vertical);
        settings.SetDistance(k.Distance);
        // "C" last, so that its distance sets the range.
        std::vector<TsgDXFEntity*> samples{blocks[0], as[0], cs[0]};
        // Put in before the "C", which must remain the last sample. The blocks are now both main
        // candidates and labels for other blocks.
        if (k.BlockSample)
            samples.insert(samples.begin() + 2, blocks[1]);
        const std::vector<TsgDXFEntity*> before{as[5], cs[7], blocks[30]};
        Oper().SelectedEntities().assign(samples.begin(), samples.end());
        Oper().ClearAssistantList();
        Oper().ResultList().clear();
        // These three count as claimed before the run starts, so no block may take them, and they
        // must stay at the head of the list.
        Oper().PickedEntityList() = before;
        Oper().CollectLikeEntities();

        // Box centres in real units through the helper's one-point conversion.
        const auto centre = [&](const TsgDXFEntity* E) {
            const TFRect& b = E->FBoxRect();
            const QPointF p1 = Oper().CADToCanvasCoords(b.Left, b.Top), p2 = Oper().CADToCanvasCoords(b.Right, b.Bottom);
            const QPointF c = p1 + (p2 - p1) / 2;
            return QPointF(c.x() * k.Horizontal, c.y() * k.Vertical);
        };
        const double last = Oper().GetEntityCentreDistance(samples[0], samples.back());
        // Compared bit by bit, as a difference in the last place would already move labels across
        // the edge of the range.
        EXPECT_EQ(std::bit_cast<quint64>(Oper().Distance()), std::bit_cast<quint64>(last)) << "the last sample's distance";
        // The margin is ten times the distance setting: 0.5 allows 5 more, and 0 leaves the
        // sample's own distance as the limit.
        const double range = last + 10 * k.Distance;
        // Visible like entities of each sample in drawing order, the samples left out.
        const auto like = [&](const std::vector<TsgDXFEntity*>& AOf) {
            std::vector<TsgDXFEntity*> result;
            for (TsgDXFEntity* e : AOf)
                if (e->Visible() && std::find(samples.begin(), samples.end(), e) == samples.end())
                    result.push_back(e);
            return result;
        };
        // The lists must stand in the order of the further samples, since each block claims its
        // labels in that order.
        std::vector<std::vector<TsgDXFEntity*>> further{like(as), like(cs)};
        if (k.BlockSample)
            further.insert(further.begin() + 1, like(blocks));
        std::vector<TsgDXFEntity*> wantResults{blocks[0]}, wantPicked = before;
        std::set<const TsgDXFEntity*> taken(before.begin(), before.end());
        for (TsgDXFEntity* m : like(blocks)) {
            // With a block among the further samples, an earlier main block may have claimed this
            // one as its label.
            if (taken.count(m))
                continue;
            std::vector<TsgDXFEntity*> mine{m};
            // Claimed before its labels are looked for; otherwise, at distance 0, the block could
            // be taken as its own label.
            taken.insert(m);
            const QPointF at = centre(m);
            for (const std::vector<TsgDXFEntity*>& labels : further) {
                const auto it = std::find_if(labels.begin(), labels.end(), [&](const TsgDXFEntity* e) {
                    const QPointF c = centre(e);
                    return !taken.count(e) && std::hypot(c.x() - at.x(), c.y() - at.y()) <= range;
                });
                if (it == labels.end())
                    break;
                mine.push_back(*it);
                taken.insert(*it);
            }
            if (mine.size() == 1 + further.size()) {
                wantResults.push_back(m);
                wantPicked.insert(wantPicked.end(), mine.begin(), mine.end());
            } else {
                // Frees the block along with its labels, so a later block may still claim it as a
                // further sample.
                for (TsgDXFEntity* e : mine)
                    taken.erase(e);
            }
        }
        // With no margin, many pairs must differ from the range by rounding alone. The count
        // proves that the layout really tests the edge.
        if (k.Distance == 0) {
            int edge = 0;
            for (const TsgDXFEntity* m : like(blocks))
                for (const TsgDXFEntity* e : like(cs)) {
                    const QPointF a = centre(m), c = centre(e);
                    edge += std::abs(std::hypot(c.x() - a.x(), c.y() - a.y()) - range) <= 1e-9 * range;
                }
            EXPECT_GT(edge, 50) << "distances on the range's edge";
        }
        EXPECT_GT(wantResults.size(), 40u);
        EXPECT_EQ(Oper().ResultList(), wantResults);
        EXPECT_EQ(Oper().PickedEntityList(), wantPicked);
    }
    settings.SetDistance(distance);
    // Turns back by the present rotation, which leaves the drawing at 0.
    FImage->CadGraphic()->GetCadImg()->Rotate(-FImage->CadGraphic()->GetCadImg()->Rotation());
}
