// The point dialogs of the drawing view in the real window: a side of a drawn run picked on the
// sample project's first page and its length typed into "线段长度", then an inner point made an
// arc point and divided through "弧形点属性", each from the view's context menu.
#include "RoadSupport.h"
#include "BusiModel/geometry/unCaComplexPoint.h"
#include "BusiModel/geometry/unCaPointList.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "BusiModel/shapes/unCaDigitizerShapeList.h"
#include "BusiModel/shapes/unCaShapeLine.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/view/fmArcProperties.h"
#include "Drawing/view/fmImage.h"
#include "Drawing/view/fmSegmentEdit.h"
#include "Drawing/view/unImgView32.h"
#include "Drawing/view/unRzSpinEdit.h"
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

namespace road {
namespace {

// Fixture for the point dialogs. It works on a run that the sample already contains, found by its
// starting point, and changes it through the mouse, the context menu and the dialogs' edits; the
// results are read back from the run's point list.
class RoadViewEditTest : public TRoad {
protected:
    TCaImageMediator& Mediator() const { return TCaImageMediator::GetInstance(); }
    TfrmImage* View() const { return Main()->FImageForm; }

    void WaitForSamplePage()
    {
        ASSERT_TRUE(WaitUntil([this] {
            TCaBluePrint* page = Main()->GetCurProject() ? Mediator().GetCurBluePrint() : nullptr;
            return page && page->GetImageOpen() && !View()->IsLoad();
        })) << "the sample project's first page never showed";
        QTest::qWait(100);
    }
    // The run of the page that starts at the point.
    TCaDigitizerShape* RunFrom(double X, double Y) const
    {
        // Coordinates are compared exactly, so the caller must give the stored values. The run
        // needs at least three points, which makes point 1 an inner one, as the arc steps require.
        // The first match is returned, or null.
        TCaDigitizerShapeList* shapes = Mediator().GetCurBluePrint()->GetDigitizerShapeList();
        for (int i = 0; i < shapes->Count(); ++i) {
            auto* shape = dynamic_cast<TCaDigitizerShape*>(shapes->GetShape(i));
            TCaPointList* points = shape ? shape->GetPointList() : nullptr;
            if (points && points->Count() > 2 && dynamic_cast<TCaShapeLine*>(shape->ShapeGraphic()) &&
                points->GetPoint(0)->GetX() == X && points->GetPoint(0)->GetY() == Y)
                return shape;
        }
        return nullptr;
    }
    QPoint OnScreen(double X, double Y) const { return View()->DrawingToScreen(X, Y); }
    void Click(Qt::MouseButton AButton, QPoint AAt)
    {
        View()->Image->repaint();
        QTest::mouseMove(View()->Image, AAt);
        QTest::mouseClick(View()->Image, AButton, {}, AAt);
        QApplication::processEvents();
    }
    // The context menu opened over the point; its item clicked when it shows, else false.
    [[nodiscard]] bool ClickMenuItem(QPoint AAt, const char* AItem)
    {
        Click(Qt::RightButton, AAt);
        QMenu* menu = View()->popMenuImage;
        if (!WaitUntil([menu] { return menu->isVisible(); }, 5000))
            return false;
        QAction* item = View()->MenuItem(QString::fromLatin1(AItem));
        if (!item || !item->isVisible()) {
            // Closed here because an open popup would catch the next click meant for the view.
            menu->hide();
            return false;
        }
        // Taken before the click, while the menu is still open.
        Shot(QStringLiteral("menu-") + QString::fromLatin1(AItem), menu);
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
        QApplication::processEvents();
        return true;
    }
    // Replaces the number by key events instead of setting the value, so the edit handles it as
    // typed input.
    static void Type(TRzSpinEdit* AEdit, const QString& AText)
    {
        AEdit->selectAll();
        QTest::keyClick(AEdit, Qt::Key_Delete);
        QTest::keyClicks(AEdit, AText);
    }
};

} // namespace

TEST_F(RoadViewEditTest, ASidesLengthAndAnArcPointsDivisionAreTypedFromTheContextMenu)
{
    WaitForSamplePage();
    TCaBluePrint* page = Mediator().GetCurBluePrint();
    TCaDigitizerShape* run = RunFrom(250, 300);
    ASSERT_NE(run, nullptr) << "the sample's conduit run";
    // Kept to show later that the first end stayed in place and that the second was moved and not
    // replaced by a new point.
    TCaPoint* first = run->GetPointList()->GetPoint(0);
    TCaPoint* second = run->GetPointList()->GetPoint(1);
    Shot(QStringLiteral("1-page"));

    // The side from (250, 300) to (450, 300) picked between its ends.
    Click(Qt::LeftButton, OnScreen(350, 300));
    ASSERT_TRUE(run->GetSelected());
    // A side goes by the index of its far point: the one from point 0 to point 1 is 1.
    ASSERT_EQ(Mediator().GetLastPointIndex(), 1) << "the first side";
    Shot(QStringLiteral("2-side-picked"));

    // "线段长度": the real length along the page's scale, halved.
    double shown = 0;
    // The lambda writes to shown by reference, so its value is read after the wait below.
    Answers.Then([&](QWidget* AWindow) {
        auto* dialog = qobject_cast<TfrmSegmentEdit*>(AWindow);
        ASSERT_NE(dialog, nullptr) << WindowText(AWindow).toStdString();
        EXPECT_EQ(dialog->edtFirstX->text(), QStringLiteral("250"));
        EXPECT_EQ(dialog->edtSecondX->text(), QStringLiteral("450"));
        shown = dialog->edtXVerify->value();
        Shot(QStringLiteral("3-segment-dialog"), dialog);
        // With scale s the dialog shows 200 * s and gets 100 * s, so on the page the side becomes
        // 100 long and its second end moves from 450 to 250 + 100 = 350. QString::number writes
        // six significant digits, so the half must fit in them for the exact comparison below.
        Type(dialog->edtXVerify, QString::number(shown / 2));
        QTest::mouseClick(dialog->btnOk, Qt::LeftButton);
    });
    ASSERT_TRUE(ClickMenuItem(OnScreen(350, 300), "miSegmentEdit"))
        << "线段长度 is not offered: mode " << int(Mediator().GetSelectMode()) << ", side "
        << Mediator().GetLastPointIndex() << ", current " << (Mediator().GetCurBaseShape() == run) << ", allowed "
        << Mediator().AllowSegmentEdit(run);
    ASSERT_TRUE(WaitUntil([&] { return Answers.Pending() == 0 && !QApplication::activeModalWidget(); }));
    EXPECT_DOUBLE_EQ(shown, 200 * page->GetHorizontalScale());
    EXPECT_DOUBLE_EQ(second->GetX(), 350);
    EXPECT_DOUBLE_EQ(second->GetY(), 300);
    EXPECT_DOUBLE_EQ(first->GetX(), 250) << "the first end stays";
    EXPECT_EQ(run->GetPointList()->GetPoint(1), second) << "the point itself moved";
    Shot(QStringLiteral("4-side-shortened"));

    // The moved point, an inner one, made an arc point and divided into five segments.
    Click(Qt::LeftButton, OnScreen(350, 300));
    ASSERT_TRUE(ClickMenuItem(OnScreen(350, 300), "miArcNode")) << "弧形点 is not offered";
    // Read from the list again instead of through second, because the cast needs whatever object
    // stands at index 1 after the command.
    auto* arc = dynamic_cast<TCaComplexPoint*>(run->GetPointList()->GetPoint(1));
    ASSERT_NE(arc, nullptr);
    ASSERT_TRUE(arc->GetIsArcPoint());
    Shot(QStringLiteral("5-arc-point"));
    Answers.Then([&](QWidget* AWindow) {
        auto* dialog = qobject_cast<TfrmArcProperties*>(AWindow);
        ASSERT_NE(dialog, nullptr) << WindowText(AWindow).toStdString();
        // Aimed at the round mark at the left edge. A radio button reacts on its mark and label,
        // and the middle of a wide one can lie beyond both.
        QTest::mouseClick(dialog->RzRadioButton1, Qt::LeftButton, {}, QPoint(5, dialog->RzRadioButton1->height() / 2));
        Type(dialog->RzSpinEdit1, QStringLiteral("5"));
        Shot(QStringLiteral("6-arc-dialog"), dialog);
        QTest::mouseClick(dialog->btnOk, Qt::LeftButton);
    });
    // The point is picked once more before its menu is opened.
    Click(Qt::LeftButton, OnScreen(350, 300));
    ASSERT_TRUE(ClickMenuItem(OnScreen(350, 300), "miArcProperties")) << "弧形点属性 is not offered";
    ASSERT_TRUE(WaitUntil([&] { return Answers.Pending() == 0 && !QApplication::activeModalWidget(); }));
    // Both are read from the model: the division by segments chosen with the radio button, and the
    // number typed beside it.
    EXPECT_EQ(arc->GetPointArcStyle(), paSegment);
    EXPECT_EQ(arc->GetSegmentNumber(), 5);
    Shot(QStringLiteral("7-arc-divided"));
    EXPECT_TRUE(Answers.Unexpected.isEmpty()) << Answers.Unexpected.join(u'|').toStdString();
}

} // namespace road
