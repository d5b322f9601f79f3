// The CAD text search on a real DXF page, worked as the user does: Ctrl+F on the view, the
// search text typed, "下一处", "上一处", "查找全部", the list folded and unfolded, and the view's
// own search over the page or inside a region.
#include "CadPageSupport.h"
#include "Drawing/view/fmLookupText.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

using namespace viewtest;

namespace {

// The tests run the text search over a small CAD page of known texts, first through the view's
// FindText and then through the search window. ShowTexts builds the page, and the handles here let
// a test name an expected hit through Entity. Find and Region work on the view directly, while
// OpenSearch, Type and Click act as the user's keys and mouse. Both routes share the view's
// LookupList, which holds the region's corners, and LastEntity, which holds the hit shown last.
// The window keeps its hits in EntityList, and the messages it raises are gathered in Asked.
constexpr quint64 RoomA = 0x11, RoomB = 0x12, Board = 0x13, RoomC = 0x14, Hidden = 0x15, Empty = 0x16;

class LookupTextTest : public CadPageTest {
protected:
    // Must run before a test asks for an Entity or expects the search window. The ASSERT at its
    // end leaves only this helper, so the calling test still goes on after a failure.
    void ShowTexts()
    {
        FCad = ShowDrawing(QStringLiteral("texts.dxf"), [](cadtest::TDrawingMaker& d) {
            TsgDXFLayer* layer = d.Layer(QStringLiteral("文字"));
            // The diagonal covers 0 to 1000 by 0 to 600, an extent that contains the insertion
            // point of each text below.
            d.Line(layer, 0, 0, 1000, 600);
            auto text = [&](double X, double Y, const QString& AText, quint64 AHandle) {
                auto t = std::make_unique<TsgDXFText>();
                t->Point = {X, Y, 0};
                t->Height = 20;
                t->Text = AText;
                return d.Add(std::move(t), layer, AHandle);
            };
            text(100, 500, QStringLiteral("Room A1"), RoomA);
            text(600, 500, QStringLiteral("ROOM B2"), RoomB);
            auto m = std::make_unique<TsgDXFMText>();
            m->Point = {300, 200, 0};
            m->Height = 20;
            // The \P is the MTEXT paragraph break, so the text stands on two lines, 配电 and 箱AL1. A
            // search for 电箱 can match only across that break.
            m->Text = QStringLiteral("配电\\P箱AL1");
            d.Add(std::move(m), layer, Board);
            text(900, 100, QStringLiteral("room c3"), RoomC);
            // It contains "Room" on purpose: a search that ignored visibility would return four
            // hits for "room" instead of three.
            text(100, 100, QStringLiteral("Room hidden"), Hidden)->SetVisible(false);
            // A multi-line text whose Text is never set, so each search also passes over an entity
            // with nothing to compare.
            auto none = std::make_unique<TsgDXFMText>();
            none->Point = {500, 300, 0};
            d.Add(std::move(none), layer, Empty);
        });
        ASSERT_NE(Drawing(), nullptr);
    }
    // With AWhole true the region is ignored. With false the hits are limited to the region in
    // LookupList, provided it has at least three points.
    QList<TsgDXFEntity*> Find(const QString& AText, bool AWhole = true)
    {
        QList<TsgDXFEntity*> list;
        FView->FindText(AText, list, AWhole);
        return list;
    }
    // The region through the CAD points, in drawing units.
    void Region(std::initializer_list<QPointF> ACadPoints)
    {
        // Emptying the list first makes a second call replace the region instead of adding corners
        // to the old one.
        FView->LookupList().clear();
        for (const QPointF& p : ACadPoints) {
            const TGPointF c = Canvas(p.x(), p.y());
            FView->LookupList().push_back(std::make_unique<QPointF>(c.x, c.y));
        }
    }
    // Returns null where no window was made, as on a picture page. Once a window exists the
    // pointer comes back even if it stayed hidden, so tests must check isVisible as well.
    TfrmLookupText* OpenSearch()
    {
        FView->Image->setFocus();
        QTest::keyClick(FView->Image, Qt::Key_F, Qt::ControlModifier);
        QApplication::processEvents();
        return FView->LookupTextForm();
    }
    void Type(TfrmLookupText* AForm, const QString& AText)
    {
        // Typing appends to what the box holds, so the old text is removed first and the box ends
        // up with AText alone.
        AForm->Content->setEditText(QString());
        for (const QChar c : AText) {
            // Typed as key events; CJK characters go as the text of a key event of their own.
            if (c.unicode() < 0x80)
                QTest::keyClick(AForm->Content->lineEdit(), c.toLatin1());
            else
                QTest::sendKeyEvent(QTest::KeyAction::Click, AForm->Content->lineEdit(), Qt::Key_unknown, QString(c),
                                    Qt::NoModifier);
        }
    }
    void Click(QAbstractButton* AButton)
    {
        QTest::mouseClick(AButton, Qt::LeftButton);
        QApplication::processEvents();
    }
    TCaBluePrint* FCad = nullptr;
};

} // namespace

TEST_F(LookupTextTest, TheViewFindsVisibleTextsWithoutCaseAndMultiLineTextsJoined)
{
    ShowTexts();
    EXPECT_EQ(Find(QStringLiteral("room")), (QList<TsgDXFEntity*>{Entity(RoomA), Entity(RoomB), Entity(RoomC)}))
        << "drawing order, capitals found, the hidden text skipped";
    EXPECT_EQ(FView->LastSearchText(), QStringLiteral("room"));
    EXPECT_EQ(Find(QStringLiteral("电箱")), QList<TsgDXFEntity*>{Entity(Board)}) << "found only when joined";
    EXPECT_EQ(Find(QStringLiteral("al1")), QList<TsgDXFEntity*>{Entity(Board)});
    EXPECT_TRUE(Find(QStringLiteral("nowhere")).isEmpty());
}

TEST_F(LookupTextTest, ARegionOfThreePointsOrMoreKeepsTextsWhoseBoxLiesWhollyInside)
{
    ShowTexts();
    // Around "Room A1" and half across "ROOM B2".
    Region({{50, 480}, {620, 480}, {620, 560}, {50, 560}});
    EXPECT_EQ(Find(QStringLiteral("room"), false), QList<TsgDXFEntity*>{Entity(RoomA)});
    EXPECT_EQ(Find(QStringLiteral("room"), true).size(), 3) << "the whole page when asked";
    // These are two opposite corners of the area above. They are not taken as a rectangle, so the
    // search covers the whole page again.
    Region({{50, 480}, {620, 560}});
    EXPECT_EQ(Find(QStringLiteral("room"), false).size(), 3) << "two points are no region";
}

TEST_F(LookupTextTest, CtrlFOpensTheWindowAtTheLowerLeftOnlyOnAModelSpaceCadPage)
{
    EXPECT_EQ(OpenSearch(), nullptr) << "a picture page";
    ShowTexts();
    TfrmLookupText* form = OpenSearch();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("CAD文字查找"));
    // The window's position is in screen coordinates, so the view's corner is mapped to the screen
    // before the two are compared.
    const QPoint origin = FView->mapToGlobal(QPoint(0, 0));
    EXPECT_EQ(form->pos().x(), origin.x());
    EXPECT_EQ(form->pos().y() + form->height(), origin.y() + FView->Image->height());
    EXPECT_EQ(form->height(), TfrmLookupText::BaseHeight);
    EXPECT_FALSE(form->btnLocate->isEnabled());
    // Hidden first, so that the last check can tell whether Ctrl+F opened it again.
    form->hide();

    FCad->SetLayout(QStringLiteral("布局1"));
    form->ResetData();
    OpenSearch();
    EXPECT_FALSE(form->isVisible()) << "a paper-space layout";
}

TEST_F(LookupTextTest, StepsFindAllInTextOrderAndTheEndsAreSaid)
{
    ShowTexts();
    TfrmLookupText* form = OpenSearch();
    ASSERT_NE(form, nullptr);
    // Spaces alone count as no entry: the window asks for a text instead of reporting that nothing
    // was found.
    Type(form, QStringLiteral("   "));
    Click(form->btnNext);
    EXPECT_EQ(Asked, QStringList{QStringLiteral("请输入查找内容！")});
    Asked.clear();
    Type(form, QStringLiteral("nowhere"));
    Click(form->btnNext);
    EXPECT_EQ(Asked, QStringList{QStringLiteral("已完成对图纸的搜索，未找到搜索项。")});
    Asked.clear();

    Type(form, QStringLiteral("room"));
    Click(form->btnLast);
    EXPECT_EQ(Asked, QStringList{QStringLiteral("已到达第一个！")}) << "after a new search nothing is current";
    Asked.clear();
    Click(form->btnNext);
    EXPECT_EQ(FView->LastEntity(), Entity(RoomA)) << "drawing order before the list";
    EXPECT_TRUE(form->btnLocate->isEnabled());

    Click(form->btnFindAll);
    ASSERT_EQ(form->TextListBox->count(), 3);
    // The list is sorted by character code with capitals before small letters: "RO" comes before
    // "Ro", and "R" before "r". So B2 stands ahead of A1, although the search itself ignores case.
    EXPECT_EQ(form->TextListBox->item(0)->text(), QStringLiteral("1、ROOM B2"));
    EXPECT_EQ(form->TextListBox->item(1)->text(), QStringLiteral("2、Room A1"));
    EXPECT_EQ(form->TextListBox->item(2)->text(), QStringLiteral("3、room c3"));
    EXPECT_EQ(form->RzLabel1->text(), QStringLiteral("  已为您找到3条记录"));
    EXPECT_EQ(form->height(), TfrmLookupText::BaseHeight + TfrmLookupText::ListHeight);
    testsupport::SaveWidgetScreenshot(*form, QStringLiteral("lookup_text_all.png"));

    // The current hit keeps its index; the next one follows the sorted list.
    Click(form->btnNext);
    // Before the list was made, Room A1 was hit 0 in drawing order. Stepping on gives index 1,
    // which in the sorted list is Room A1 again, so the same entity is shown twice.
    EXPECT_EQ(FView->LastEntity(), Entity(RoomA));
    EXPECT_EQ(form->TextListBox->currentRow(), 1);
    Click(form->btnNext);
    EXPECT_EQ(FView->LastEntity(), Entity(RoomC));
    Click(form->btnNext);
    // Asked was last cleared before the first step, so this also proves that no step in between
    // raised a message.
    EXPECT_EQ(Asked, QStringList{QStringLiteral("已到达最后一个！")});
    Click(form->btnLast);
    // The refused step left the index at 2, so one step back reaches index 1.
    EXPECT_EQ(FView->LastEntity(), Entity(RoomA));

    // A row chosen in the list is shown.
    const QRect row = form->TextListBox->visualItemRect(form->TextListBox->item(0));
    // The item's rectangle is in viewport coordinates, so the click goes to the viewport and not
    // to the list widget.
    QTest::mouseClick(form->TextListBox->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
    QApplication::processEvents();
    EXPECT_EQ(FView->LastEntity(), Entity(RoomB));
    EXPECT_EQ(form->Suffix(), 0);
}

TEST_F(LookupTextTest, FoldingAndUnfoldingKeepTheBottomEdgeAndASecondCtrlFClearsTheResults)
{
    ShowTexts();
    TfrmLookupText* form = OpenSearch();
    ASSERT_NE(form, nullptr);
    Type(form, QStringLiteral("room"));
    // The window stands on the view's lower edge, so it has to grow upwards: y must fall by as
    // much as the height rises, and this sum stays constant.
    const int bottom = form->y() + form->height();
    Click(form->btnFindAll);
    EXPECT_EQ(form->y() + form->height(), bottom);
    Click(form->upButton);
    EXPECT_EQ(form->height(), TfrmLookupText::BaseHeight + TfrmLookupText::FoldedExtra);
    EXPECT_EQ(form->y() + form->height(), bottom);
    EXPECT_TRUE(form->downButton->isVisible());
    Click(form->downButton);
    EXPECT_EQ(form->height(), TfrmLookupText::BaseHeight + TfrmLookupText::ListHeight);
    EXPECT_EQ(form->y() + form->height(), bottom);

    // Taken while the list is unfolded, so it is the top left corner of the tall window that must
    // survive the second Ctrl+F.
    const QPoint where = form->pos();
    OpenSearch();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->pos(), where) << "it stays where it is";
    EXPECT_TRUE(form->EntityList().isEmpty());
    EXPECT_EQ(form->TextListBox->count(), 0);
    EXPECT_FALSE(form->Panel2->isVisible());
    EXPECT_TRUE(form->IsFindAgain());
}

TEST_F(LookupTextTest, ReopeningShowsTheLastTextAndTheRegionOptionHidesTheWindowToDrawIt)
{
    ShowTexts();
    TfrmLookupText* form = OpenSearch();
    ASSERT_NE(form, nullptr);
    Type(form, QStringLiteral("电箱"));
    Click(form->btnNext);
    EXPECT_EQ(FView->LastEntity(), Entity(Board));
    Click(form->btnCancel);
    EXPECT_FALSE(form->isVisible());
    OpenSearch();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->Content->currentText(), QStringLiteral("电箱"));
    EXPECT_GE(form->Content->findText(QStringLiteral("电箱")), 0) << "kept in the box's history";

    QTest::mouseClick(form->cbRegion, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(form->VoluntaryHide());
    EXPECT_EQ(Mediator().GetPickupMetafileState(), pmBeforeLookupText);
    // Two corners are no region; a third one opens the window again.
    for (const QPointF& p : {QPointF(50, 480), QPointF(620, 480)}) {
        const TGPointF c = Canvas(p.x(), p.y());
        QTest::mouseClick(FView->Image, Qt::LeftButton, Qt::NoModifier, FView->DrawingToScreen(c.x, c.y));
    }
    // The right button ends the drawing of the region. With two corners it only brings up the
    // request to draw one, and the corners already set are kept.
    QTest::mouseClick(FView->Image, Qt::RightButton, Qt::NoModifier, QPoint(400, 300));
    QApplication::processEvents();
    EXPECT_TRUE(Asked.contains(QStringLiteral("请绘制区域")));
    EXPECT_FALSE(form->isVisible());
    for (const QPointF& p : {QPointF(620, 560), QPointF(50, 560)}) {
        const TGPointF c = Canvas(p.x(), p.y());
        QTest::mouseClick(FView->Image, Qt::LeftButton, Qt::NoModifier, FView->DrawingToScreen(c.x, c.y));
    }
    QTest::mouseClick(FView->Image, Qt::RightButton, Qt::NoModifier, QPoint(400, 300));
    QApplication::processEvents();
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(form->VoluntaryHide());
    EXPECT_EQ(Mediator().GetPickupMetafileState(), pmLookupText);
    // The two corners from before the refusal and the two after it make four, so the right clicks
    // added none.
    EXPECT_EQ(FView->LookupList().size(), 4u);
    Type(form, QStringLiteral("room"));
    Click(form->btnFindAll);
    EXPECT_EQ(form->EntityList(), QList<TsgDXFEntity*>{Entity(RoomA)});

    // Clearing the option drops the corners and ends the pick state, so later searches cover the
    // whole page.
    QTest::mouseClick(form->cbRegion, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(FView->LookupList().empty());
    EXPECT_EQ(Mediator().GetPickupMetafileState(), pmNone);
    EXPECT_FALSE(form->btnRegion->isVisible());
}

TEST_F(LookupTextTest, ClearingThePageClosesTheSearchAndForgetsTheLastEntity)
{
    ShowTexts();
    TfrmLookupText* form = OpenSearch();
    ASSERT_NE(form, nullptr);
    Type(form, QStringLiteral("room"));
    Click(form->btnNext);
    // Without a current hit here, the null check after Clear would prove nothing.
    ASSERT_NE(FView->LastEntity(), nullptr);
    FView->Clear(false, true, false);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(FView->LastEntity(), nullptr);
    EXPECT_TRUE(FView->LastBluePrintID().isEmpty());
}
