/*
 * Opens a made drawing as a CAD page and drives picks on it with mouse clicks given in CAD
 * coordinates. ShowDrawing has to run first, because it sets the page and image that the other
 * helpers use. A CAD point passes through DrawingOf to a drawing point and through ScreenOf to a
 * widget pixel, where Click presses the button. PickLamp also answers the option dialog, and the
 * counting helpers then show what the pick left on the page and in the project. The free functions
 * add content to the drawing and can be called from ShowDrawing's callback.
 */
#pragma once
// A real DXF page in the drawing view for the CAD picks: ten lamp blocks, two circles and what a
// test adds; clicks at CAD coordinates on the real view.
#include "ViewDragSupport.h"
#include "CadLoopedSupport.h"
#include "BusiModel/systems/unCaLoop.h"
#include "Drawing/cad/kit/unsgCADtoDXF.h"
#include "Drawing/cad/kit/unsgDXFConverter.h"
#include "Drawing/cad/unCaCADDraw.h"
#include "Drawing/view/fmDistinguishLineName.h"
#include "Drawing/recognition/forms/unFrmDistinguishOption.h"
#include "Drawing/recognition/forms/unFrmPullInPoint.h"
#include "Drawing/recognition/unCaCADMainEquipmentMsg.h"
#include "Drawing/recognition/unCaImageCADOper.h"
#include "Drawing/view/fmMergeDistance.h"
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QDialogButtonBox>
#include <QRadioButton>

namespace viewtest {

class CadPickupTest : public CadLoopedTest {
protected:
    void SetUp() override
    {
        CadLoopedTest::SetUp();
        SetDocSavePath(FDir.path() + QLatin1Char('/'));
    }
    void TearDown() override
    {
        // Emptied before the base class tears down, in the reverse order of SetUp.
        SetDocSavePath(QString());
        CadLoopedTest::TearDown();
    }
    // A 3000 x 2000 drawing: ten lamp blocks (20 x 20) along y = 300 from x = 100, step 250,
    // the last two at y = 1500 instead; circles of radius 100 and 100.0001; texts.
    void ShowDrawing(std::function<void(cadtest::TDrawingMaker&, TsgDXFLayer*)> AMore = {})
    {
        cadtest::TDrawingMaker d;
        TsgDXFLayer* layer = d.Layer(QStringLiteral("0"), 0xFF0000);
        // These two points span the full extent, so its size does not depend on the lamps and
        // circles inside.
        d.Point(layer, 0, 0);
        d.Point(layer, 3000, 2000);
        auto block = std::make_unique<TsgDXFBlock>();
        block->Name = QStringLiteral("灯");
        TsgDXFBlock* b = d.Conv().AddBlock(std::move(block));
        auto inner = std::make_unique<TsgDXFLine>();
        // Only one end is set, the other stays at the block's origin. A lamp inserted at (100,
        // 300) therefore has its centre at (110, 310), the default point of PickLamp.
        inner->Point1 = {20, 20, 0};
        inner->SetLayer(layer);
        // The inner line goes into the block and not through the maker's Add, so its layer and
        // loading are handled here.
        inner->Loads(&d.Conv());
        d.Conv().AddEntity(std::move(inner), b);
        for (int i = 0; i < 10; ++i) {
            auto insert = std::make_unique<TsgDXFInsert>();
            insert->SetBlock(b);
            insert->BlockName = b->Name;
            // For i = 0 to 7 the lamps stand at x = 100 to 1850 on y = 300; i = 8 and 9 give x =
            // 2100 and 2350 on y = 1500.
            insert->Point = {100.0 + 250 * i, i < 8 ? 300.0 : 1500.0, 0};
            d.Add(std::move(insert), layer);
        }
        d.Circle(layer, 500, 1000, 100);
        // The radii differ by 0.0001, so the two circles match only where sizes are compared with
        // a tolerance.
        d.Circle(layer, 1000, 1000, 100.0001);
        // An empty function tests false, so a test without additions can leave the argument out.
        if (AMore)
            AMore(d, layer);
        ShowMadeDrawing(d, QStringLiteral("平面"));
        // A failed assertion in ShowMadeDrawing returns only from that function. Without this
        // check the code would go on with a page that may not be shown.
        if (HasFatalFailure())
            return;
        FView->Image->repaint();
        QApplication::processEvents();
    }
    QPointF DrawingOf(double X, double Y) const
    {
        QPointF p;
        FImage->CADToCanvasCoords(X, Y, p.rx(), p.ry());
        return p;
    }
    QPoint ScreenOf(double X, double Y) const
    {
        const QPointF p = DrawingOf(X, Y);
        return FView->DrawingToScreen(p.x(), p.y());
    }
    void Click(double CadX, double CadY)
    {
        // Painting and handling events first lets pending changes settle before ScreenOf works out
        // the pixel.
        FView->Image->repaint();
        QApplication::processEvents();
        QTest::mouseClick(FView->Image, Qt::LeftButton, Qt::NoModifier, ScreenOf(CadX, CadY));
        QApplication::processEvents();
    }
    // Hosted lamps on a wire drawn along the first eight lamps' centres.
    TCaComponentSet* HostedLampsOnAWire()
    {
        // The centres lie at x = 110 to 1860 on y = 310, so the wire from 0 to 2100 passes all
        // eight with some length to spare at both ends.
        return CadLoopedTest::HostedLampsOnAWire(FCadPage, DrawingOf(0, 310), DrawingOf(2100, 310));
    }
    TCaComponentSet* PlainLamps() { return AddSet(QStringLiteral("灯具"), tdtPoint); }
    int PointShapes() const
    {
        int n = 0;
        TCaDigitizerShapeList* list = FCadPage->GetDigitizerShapeList();
        // The result counts as 0 or 1, so the sum is the number of point shapes.
        for (int i = 0; i < list->Count(); ++i)
            n += TCaDigitizerShapeList::IsPointComponent(dynamic_cast<TCaBaseShape*>(list->GetItem(i)));
        return n;
    }
    int PointComponents() const
    {
        int n = 0;
        TCaComponentList* comps = FPrj->GetCaComponentList();
        // Counts components in the whole project, whereas PointShapes looks only at the CAD page.
        for (int i = 0; i < comps->Count(); ++i)
            if (auto* c = dynamic_cast<TCaComponent*>(comps->GetItem(i)))
                n += c->GetDigitizerType() == tdtPoint;
        return n;
    }
    // The point pick on the lamp at the left with the options answered.
    void PickLamp(int ARange, bool AOverwrite, double X = 110, double Y = 310, bool ABlock = true)
    {
        bool asked = false;
        // The answer has to be set up before the click, because the modal dialog opens during it
        // and would otherwise wait for input. ARange 0 takes the whole page, 1 a region and any
        // other value the last region.
        WhenModal<TfrmDistinguishOption>([&](TfrmDistinguishOption* d) {
            asked = true;
            EXPECT_FALSE(d->CheckBox->isChecked()) << "overwrite starts off for a sample";
            EXPECT_EQ(d->RzCheckBox1->isVisibleTo(d), ABlock) << "only a block takes an against-wall point";
            // The last region can be chosen only if the view still holds the points of an earlier
            // one.
            EXPECT_EQ(d->rbLastRegion->isEnabled(), !FView->AreaPointList().empty());
            (ARange == 0 ? d->rbWhole : ARange == 1 ? d->rbRegion : d->rbLastRegion)->setChecked(true);
            d->CheckBox->setChecked(AOverwrite);
            QTest::mouseClick(d->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
        });
        Mediator().SetPickupMetafileState(pmPoint);
        Click(X, Y);
        // Without this, a click that opened no dialog would pass unnoticed, since the checks
        // inside the handler would never run.
        EXPECT_TRUE(asked);
    }
};

inline TsgDXFText* AddText(cadtest::TDrawingMaker& d, TsgDXFLayer* layer, double X, double Y, const QString& AText,
                           double AHeight = 40)
{
    auto text = std::make_unique<TsgDXFText>();
    text->Point = {X, Y, 0};
    text->Height = AHeight;
    text->Text = AText;
    // The maker takes over the text; the returned pointer lets the caller change it further.
    return d.Add(std::move(text), layer);
}

// A legend 600 wide: horizontal lines at y = 1000, 900, 800, 700 and vertical ones at x = 100,
// (300,) 700; a lamp and texts in the top row.
inline void Legend(cadtest::TDrawingMaker& d, TsgDXFLayer* layer, bool AMiddleColumn)
{
    for (const double y : {1000, 900, 800, 700})
        d.Line(layer, 100, y, 700, y);
    // Without the middle column the line at x = 300 is left out, and each row becomes one cell
    // from 100 to 700.
    for (const double x : {100.0, 300.0, 700.0})
        if (AMiddleColumn || x != 300)
            d.Line(layer, x, 700, x, 1000);
    AddText(d, layer, 150, 930, QStringLiteral("A1"));
    // Two texts at different heights share one cell of the top row, between y = 900 and 1000. The
    // middle row, from 800 to 900, gets no text.
    AddText(d, layer, 350, 960, QStringLiteral("名称"), 30);
    AddText(d, layer, 350, 910, QStringLiteral("下"), 30);
    AddText(d, layer, 150, 730, QStringLiteral("C1"));
}

} // namespace viewtest
