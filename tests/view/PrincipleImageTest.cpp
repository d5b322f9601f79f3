// The schematic drawings panel "原理图" as the user works it: pages flagged and unflagged
// through its two dialogs, the combo box refilled, the wheel zoom, the right-button pan and
// menu, and the text search of a CAD schematic drawing in model space.
#include "CadPageSupport.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "Drawing/view/fmAddPrinciple.h"
#include "Drawing/view/fmRemovePrinciple.h"
#include "Drawing/view/fmLinkImageError.h"
#include "Drawing/view/fmLookupText.h"
#include "Drawing/view/fmPrincipleImage.h"
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>

using namespace viewtest;

namespace {

// Runs the schematic panel as a window of its own beside the view, fed with pages made on the fly.
// Raster and Cad write an image or DXF file and add it as a page, Add and Remove flag pages
// through the panel's buttons and dialogs, and the mouse helpers send events to its image. Tests
// that set the flag directly call InitPrincipleImage or UpdateFrm afterwards, since the panel
// takes up the flagged pages there. FPanel owns the panel, and the view gets a plain pointer to
// it.
class PrincipleImageTest : public CadPageTest {
protected:
    void SetUp() override
    {
        // The base comes first because the panel is handed to the view it creates.
        CadPageTest::SetUp();
        FPanel = std::make_unique<TfrmPrincipleImage>();
        // The size is fixed because the expected scales and pixels follow from it: a width of 417
        // less a scroll bar of 17 leaves a viewport of 400.
        FPanel->resize(417, 350);
        FPanel->show();
        View().SetPrincipleImageForm(FPanel.get());
        // The viewport sizes and visibility checks count on a window that is really on screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(FPanel.get()));
    }
    void TearDown() override
    {
        // The panel goes before the base is torn down, while the project and pages it shows still
        // exist.
        FPanel.reset();
        CadPageTest::TearDown();
    }
    TCaBluePrint* Raster(const QString& AName, int AWidth = 600, int AHeight = 300)
    {
        return AddPage(WritePng(AName + QStringLiteral(".png"), AWidth, AHeight), AName);
    }
    // Makes a DXF page with one line, one single-line text and one multi-line text. ALayout picks
    // the space shown: "模型" is model space, another name such as "布局1" a paper layout.
    TCaBluePrint* Cad(const QString& AName, const QString& ALayout)
    {
        cadtest::TDrawingMaker maker;
        TsgDXFLayer* layer = maker.Layer(QStringLiteral("文字"));
        // The line spans 1000 by 600 and so gives the drawing its extent.
        maker.Line(layer, 0, 0, 1000, 600);
        auto text = std::make_unique<TsgDXFText>();
        text->Point = {100, 500, 0};
        text->Height = 20;
        text->Text = QStringLiteral("Room A1");
        maker.Add(std::move(text), layer, 0x11);
        auto m = std::make_unique<TsgDXFMText>();
        m->Point = {300, 200, 0};
        m->Height = 20;
        // In the file this reads \P, the paragraph break of multi-line text. It splits the text
        // into the pieces "配电" and "箱AL1", which the search test looks for one by one.
        m->Text = QStringLiteral("配电\\P箱AL1");
        maker.Add(std::move(m), layer, 0x12);
        std::unique_ptr<TsgCADImage> image = maker.Take();
        const QString file = FDir.filePath(AName + QStringLiteral(".dxf"));
        // Written to disk and added like any other drawing, so the page goes through the real DXF
        // loading.
        TsgCADtoDXF(image.get()).SaveToFile(file);
        TCaBluePrint* page = AddPage(file, AName);
        page->SetLayout(ALayout);
        return page;
    }
    QStringList Combo() const
    {
        QStringList names;
        for (int i = 0; i < FPanel->ComboBox->count(); ++i)
            names << FPanel->ComboBox->itemText(i);
        return names;
    }
    // Takes the base class of the two dialogs, so one helper reads the list of either.
    static QStringList Listed(TfrmPrincipleCheckList* ADialog)
    {
        QStringList names;
        for (int i = 0; i < ADialog->CheckList->count(); ++i)
            names << ADialog->CheckList->item(i)->text();
        return names;
    }
    static void Check(TfrmPrincipleCheckList* ADialog, const QString& AName)
    {
        // Ticks all rows with the name and doesn't stop at the first, which matters when two pages
        // share a name. An unknown name ticks nothing.
        for (int i = 0; i < ADialog->CheckList->count(); ++i)
            if (ADialog->CheckList->item(i)->text() == AName)
                ADialog->CheckList->item(i)->setCheckState(Qt::Checked);
    }
    // "增加原理图" or "移除原理图" clicked, the names checked and OK; the names the dialog listed.
    template <class TDialog>
    QStringList Flag(QToolButton* AButton, const QStringList& ANames)
    {
        QStringList listed;
        // Arranged before the click, because the button opens a modal dialog that would otherwise
        // wait for an answer. The captured locals are still alive then, as the dialog closes
        // before the click returns.
        WhenModal<TDialog>([&](TDialog* ADialog) {
            listed = Listed(ADialog);
            for (const QString& name : ANames)
                Check(ADialog, name);
            QTest::mouseClick(ADialog->btnOK, Qt::LeftButton);
        });
        QTest::mouseClick(AButton, Qt::LeftButton);
        QApplication::processEvents();
        // Stays empty if no dialog came up, so a comparison with the expected names fails in that
        // case too.
        return listed;
    }
    QStringList Add(const QStringList& ANames) { return Flag<TfrmAddPrinciple>(FPanel->tbAdd, ANames); }
    QStringList Remove(const QStringList& ANames) { return Flag<TfrmRemovePrinciple>(FPanel->tbDelete, ANames); }
    TImgView32* Image() const { return FPanel->PrincipleImage; }
    TCaImageProxy& PanelProxy() const { return *FPanel->CaImageProxy(); }
    void PanelWheel(QPoint APos, bool AUp)
    {
        // An angle delta of 120 is one notch of an ordinary wheel, positive for up. The event is
        // sent and not posted, so the new scale can be read right after.
        QWheelEvent event(QPointF(APos), QPointF(Image()->mapToGlobal(APos)), QPoint(), QPoint(0, AUp ? 120 : -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(Image(), &event);
    }
    void Mouse(QEvent::Type AType, QPoint APos, Qt::MouseButton AButton, Qt::MouseButtons AButtons,
               Qt::KeyboardModifiers AModifiers = Qt::NoModifier)
    {
        // AButton is the button that changed and AButtons those held down. A move therefore has no
        // button of its own but still tells which one is being dragged with.
        QMouseEvent event(AType, QPointF(APos), QPointF(Image()->mapToGlobal(APos)), AButton, AButtons, AModifiers);
        QApplication::sendEvent(Image(), &event);
    }
    void RightDrag(QPoint AFrom, QPoint ATo, Qt::KeyboardModifiers AModifiers = Qt::NoModifier)
    {
        Mouse(QEvent::MouseButtonPress, AFrom, Qt::RightButton, Qt::RightButton, AModifiers);
        // One single move straight to the end point, so the whole distance arrives in one step.
        Mouse(QEvent::MouseMove, ATo, Qt::NoButton, Qt::RightButton, AModifiers);
        Mouse(QEvent::MouseButtonRelease, ATo, Qt::RightButton, Qt::NoButton, AModifiers);
        QApplication::processEvents();
    }
    QRgb PanelPixel(int X, int Y)
    {
        // Painted anew first, so the colour read belongs to the present state.
        Image()->repaint();
        return Image()->grab().toImage().pixel(X, Y);
    }
    std::unique_ptr<TfrmPrincipleImage> FPanel;
};

} // namespace

TEST_F(PrincipleImageTest, AProjectWithoutSchematicDrawingsLeavesThePanelEmpty)
{
    Raster(QStringLiteral("B"));
    FPanel->InitPrincipleImage();
    EXPECT_TRUE(Combo().isEmpty());
    EXPECT_TRUE(FPanel->ComboBox->isEnabled());
    EXPECT_TRUE(FPanel->actAdd->isEnabled());
    // There is nothing to remove, while adding stays possible because the project has pages.
    EXPECT_FALSE(FPanel->actDelete->isEnabled());
    EXPECT_EQ(FPanel->BluePrint(), nullptr);
    // The grey of the empty panel. The next test meets the same colour outside a page.
    EXPECT_EQ(PanelPixel(50, 50), qRgb(158, 149, 139));
    // The bars stay visible at 17 pixels even without a drawing, so the viewport doesn't change
    // size when one is loaded.
    EXPECT_TRUE(Image()->HorzScrollBar()->isVisible());
    EXPECT_EQ(Image()->HorzScrollBar()->height(), 17);
    EXPECT_EQ(Image()->VertScrollBar()->width(), 17);

    // Without a project both actions are off and the box too.
    SetDocProject(nullptr);
    FPanel->InitPrincipleImage();
    EXPECT_FALSE(FPanel->ComboBox->isEnabled());
    EXPECT_FALSE(FPanel->actAdd->isEnabled());
    EXPECT_FALSE(FPanel->actDelete->isEnabled());
    // Puts the fixture's project back before teardown.
    SetDocProject(FPrj.get());
}

TEST_F(PrincipleImageTest, AddingFlagsTheCheckedPagesAndKeepsTheDrawingShown)
{
    TCaBluePrint* b = Raster(QStringLiteral("B"), 600, 300);
    TCaBluePrint* c = Raster(QStringLiteral("C"));
    FPanel->InitPrincipleImage();
    const int stops = View().Stops;
    // The dialog lists all pages not yet flagged, "一层" among them, which the fixture brings along.
    EXPECT_EQ(Add({QStringLiteral("B")}), QStringList({"一层", "B", "C"}));
    EXPECT_GT(View().Stops, stops) << "the view's drawing stops first";
    EXPECT_TRUE(b->GetIsPrinciple());
    EXPECT_TRUE(FPrj->GetDirty());
    EXPECT_EQ(Combo(), QStringList({"B"}));
    EXPECT_EQ(FPanel->BluePrint(), b);
    EXPECT_TRUE(FPanel->actDelete->isEnabled());
    EXPECT_EQ(FPanel->ComboBox->toolTip(), QStringLiteral("B"));
    EXPECT_EQ(b->GetCaBaseImage(), nullptr) << "the page keeps pointing at the view's image only";
    // Fitted and centred in the viewport the scroll bars leave.
    const int w = Image()->ViewportWidth(), h = Image()->ViewportHeight();
    // 417 less the 17 of the vertical scroll bar.
    EXPECT_EQ(w, 400);
    // The smaller ratio wins, so the whole page fits. With a width of 400, 400 / 600 is about
    // 0.667, and it decides as long as the height is at least 200.
    const double fit = std::min(w / 600.0, h / 300.0);
    EXPECT_DOUBLE_EQ(PanelProxy().GetScale(), fit);
    // Zooming out ends at half the fitted scale.
    EXPECT_DOUBLE_EQ(PanelProxy().GetScaleMin(), fit / 2);
    // The middle of the viewport shows y = 150, half the page's height of 300, so the page is
    // centred.
    EXPECT_NEAR(PanelProxy().MouseToBluePrintPointY(float(h / 2.0)), 150, 1);
    // 1200 is twice the page's width of 600. At a scale of 0.667 the range is about 800.
    EXPECT_EQ(Image()->HorzScrollBar()->maximum(), int(std::trunc(1200 * fit)));
    // The page's white inside and its frame are drawn; grey outside it.
    EXPECT_EQ(PanelPixel(w / 2, h / 2), qRgb(255, 255, 255));
    // Two pixels from the top lies in the band that the fitted page leaves free.
    EXPECT_EQ(PanelPixel(w / 2, 2), qRgb(158, 149, 139));

    const quint64 stamp = PanelProxy().ImageStamp();
    // B is flagged already and so is no longer offered.
    EXPECT_EQ(Add({QStringLiteral("C")}), QStringList({"一层", "C"}));
    EXPECT_EQ(Combo(), QStringList({"B", "C"}));
    EXPECT_EQ(FPanel->ComboBox->currentText(), QStringLiteral("B"));
    EXPECT_EQ(FPanel->BluePrint(), b);
    // The stamp changes when an image is loaded. The same value shows that adding C refilled the
    // box without loading B again.
    EXPECT_EQ(PanelProxy().ImageStamp(), stamp) << "nothing loaded";
    EXPECT_TRUE(c->GetIsPrinciple());

    // Choosing in the box loads the drawing.
    FPanel->ComboBox->setCurrentIndex(1);
    // Qt sends activated when the user picks an entry, not when the index is set by code, so the
    // signal is sent by hand.
    emit FPanel->ComboBox->activated(1);
    EXPECT_EQ(FPanel->BluePrint(), c);
    EXPECT_NE(PanelProxy().ImageStamp(), stamp);
}

TEST_F(PrincipleImageTest, RemovingTheShownDrawingLoadsTheFirstRemainingOne)
{
    TCaBluePrint* b = Raster(QStringLiteral("B"));
    TCaBluePrint* c = Raster(QStringLiteral("C"));
    // Flagged directly, since the add dialog is not the subject here.
    b->SetIsPrinciple(true);
    c->SetIsPrinciple(true);
    FPanel->InitPrincipleImage();
    ASSERT_EQ(FPanel->BluePrint(), b);

    // OK with nothing checked says so and stays open; Cancel then ends with mrClose.
    int result = -1;
    WhenModal<TfrmRemovePrinciple>([&](TfrmRemovePrinciple* ADialog) {
        // With nothing ticked, OK shows the message and leaves the dialog open, so Cancel is
        // needed to let exec return.
        QTest::mouseClick(ADialog->btnOK, Qt::LeftButton);
        EXPECT_TRUE(ADialog->isVisible());
        QTest::mouseClick(ADialog->btnCancel, Qt::LeftButton);
    });
    {
        // Opened without the panel because the result of exec is checked, which the panel's button
        // wouldn't hand out.
        TfrmRemovePrinciple dialog;
        dialog.initData(FPrj.get());
        result = dialog.exec();
    }
    EXPECT_EQ(result, mrClose);
    EXPECT_EQ(Asked, QStringList({QStringLiteral("请选择要移除的原理图！")}));
    EXPECT_TRUE(b->GetIsPrinciple());

    // The dialog lists the flagged pages alone, without "一层". B was the one shown, so the panel
    // has to move on to C.
    EXPECT_EQ(Remove({QStringLiteral("B")}), QStringList({"B", "C"}));
    EXPECT_FALSE(b->GetIsPrinciple());
    EXPECT_EQ(Combo(), QStringList({"C"}));
    EXPECT_EQ(FPanel->BluePrint(), c);
    // The last drawing goes: box, page and loaded image must all be empty, and removing is
    // switched off again.
    Remove({QStringLiteral("C")});
    EXPECT_TRUE(Combo().isEmpty());
    EXPECT_EQ(FPanel->BluePrint(), nullptr);
    EXPECT_FALSE(FPanel->actDelete->isEnabled());
    EXPECT_FALSE(PanelProxy().GetIsLoaded());
}

TEST_F(PrincipleImageTest, PagesOfTheSameNameAreFlaggedOnlyTheFirstAndARenamedOneKeepsBeingShown)
{
    TCaBluePrint* first = Raster(QStringLiteral("D"));
    TCaBluePrint* second = Raster(QStringLiteral("D"));
    FPanel->InitPrincipleImage();
    // Both pages answer to the name "D", but only the first of them gets the flag.
    Add({QStringLiteral("D")});
    EXPECT_TRUE(first->GetIsPrinciple());
    EXPECT_FALSE(second->GetIsPrinciple());

    const quint64 stamp = PanelProxy().ImageStamp();
    first->SetName(QStringLiteral("D2"));
    // Refills the box after the rename. The shown page must be found again although its old name
    // is gone, and the unchanged stamp proves that it wasn't loaded a second time.
    FPanel->CreateComboBox();
    EXPECT_EQ(Combo(), QStringList({"D2"}));
    EXPECT_EQ(FPanel->ComboBox->currentText(), QStringLiteral("D2"));
    EXPECT_EQ(FPanel->BluePrintName(), QStringLiteral("D2"));
    EXPECT_EQ(PanelProxy().ImageStamp(), stamp);
}

TEST_F(PrincipleImageTest, TheWheelZoomsOnlyStrictlyInsideAboutTheCursorUpTo16)
{
    TCaBluePrint* b = Raster(QStringLiteral("B"), 100, 80);
    b->SetIsPrinciple(true);
    FPanel->InitPrincipleImage();
    const double fit = PanelProxy().GetScale();
    // The first two points lie on the left and top edge, the third beyond the right one. A cursor
    // on the edge counts as outside.
    for (QPoint edge : {QPoint(0, 50), QPoint(50, 0), QPoint(Image()->ViewportWidth() + 1, 50)}) {
        PanelWheel(edge, true);
        EXPECT_DOUBLE_EQ(PanelProxy().GetScale(), fit) << edge.x() << "," << edge.y();
    }
    const QPoint at(120, 90);
    // The page point under the cursor before zooming. It must still lie there afterwards, which is
    // what zooming about the cursor means.
    const float px = PanelProxy().MouseToBluePrintPointX(float(at.x()));
    const float py = PanelProxy().MouseToBluePrintPointY(float(at.y()));
    PanelWheel(at, true);
    // One notch multiplies the scale by 1.35 and rounds to six decimals: 3 would become 4.05.
    EXPECT_DOUBLE_EQ(PanelProxy().GetScale(), RoundTo(fit * 1.35, -6));
    EXPECT_NEAR(PanelProxy().MouseToBluePrintPointX(float(at.x())), px, 0.05);
    EXPECT_NEAR(PanelProxy().MouseToBluePrintPointY(float(at.y())), py, 0.05);
    // 1.35 to the power of 40 is above 100000, so the scale surely runs into its upper bound of
    // 16.
    for (int i = 0; i < 40; ++i)
        PanelWheel(at, true);
    EXPECT_DOUBLE_EQ(PanelProxy().GetScale(), 16);
    // Twice as many notches back, more than enough to come from 16 down to the lower bound.
    for (int i = 0; i < 80; ++i)
        PanelWheel(at, false);
    EXPECT_DOUBLE_EQ(PanelProxy().GetScale(), fit / 2);
}

TEST_F(PrincipleImageTest, ARightDragPansWithoutTheMenuAndARightClickOpensIt)
{
    TCaBluePrint* cad = Cad(QStringLiteral("系统图"), QStringLiteral("模型"));
    cad->SetIsPrinciple(true);
    FPanel->InitPrincipleImage();
    ASSERT_TRUE(PanelProxy().IsCAD());
    // Three notches make the drawing about 2.46 times its fitted size, larger than the viewport,
    // so that it has room to move.
    for (int i = 0; i < 3; ++i)
        PanelWheel(QPoint(200, 160), true);
    const double h0 = PanelProxy().GetOffsetHorz(), v0 = PanelProxy().GetOffsetVert();
    RightDrag(QPoint(200, 160), QPoint(201, 161));
    EXPECT_DOUBLE_EQ(PanelProxy().GetOffsetHorz(), h0) << "a move of one pixel is no pan";
    // Waits for up to three seconds, since the menu may come up after the release has been
    // handled.
    EXPECT_TRUE(QTest::qWaitFor([this] { return FPanel->popMenu->isVisible(); }, 3000)) << "that was a click";
    // Closed so that the check after the real drag can't find the menu of this click.
    FPanel->popMenu->hide();
    EXPECT_TRUE(FPanel->LookupText->isVisible());
    EXPECT_EQ(FPanel->LookupText->text(), QStringLiteral("查找CAD文字"));

    RightDrag(QPoint(200, 160), QPoint(170, 140));
    // The offset follows the mouse one to one: from 200 to 170 is -30 across, from 160 to 140 is
    // -20 down.
    EXPECT_NEAR(PanelProxy().GetOffsetHorz(), h0 - 30, 1);
    EXPECT_NEAR(PanelProxy().GetOffsetVert(), v0 - 20, 1);
    // Gives a delayed menu time to appear before its absence is checked.
    QTest::qWait(50);
    EXPECT_FALSE(FPanel->popMenu->isVisible());
    // A drag with a modifier key held, or with the left button, does not pan.
    const double h1 = PanelProxy().GetOffsetHorz();
    RightDrag(QPoint(200, 160), QPoint(150, 160), Qt::ShiftModifier);
    // The drag with Shift may end as a click and open the menu, so it is hidden before the
    // left-button drag.
    FPanel->popMenu->hide();
    Mouse(QEvent::MouseButtonPress, QPoint(200, 160), Qt::LeftButton, Qt::LeftButton);
    Mouse(QEvent::MouseMove, QPoint(150, 160), Qt::NoButton, Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, QPoint(150, 160), Qt::LeftButton, Qt::NoButton);
    EXPECT_DOUBLE_EQ(PanelProxy().GetOffsetHorz(), h1);
    // The scroll bars follow, and moving one scrolls.
    EXPECT_EQ(Image()->HorzScrollBar()->value(), int(-PanelProxy().GetOffsetHorz()));
    Image()->HorzScrollBar()->setValue(Image()->HorzScrollBar()->value() + 10);
    EXPECT_NEAR(PanelProxy().GetOffsetHorz(), h1 - 10, 1);
}

TEST_F(PrincipleImageTest, CtrlFSearchesACadDrawingInModelSpaceOnly)
{
    TCaBluePrint* raster = Raster(QStringLiteral("B"));
    TCaBluePrint* paper = Cad(QStringLiteral("布局图"), QStringLiteral("布局1"));
    TCaBluePrint* model = Cad(QStringLiteral("系统图"), QStringLiteral("模型"));
    // All three are flagged, so the box holds them in page order: 0 the raster image, 1 the paper
    // layout, 2 the model space drawing.
    for (TCaBluePrint* page : {raster, paper, model})
        page->SetIsPrinciple(true);
    FPanel->InitPrincipleImage();
    for (int index : {0, 1}) {
        FPanel->ComboBox->setCurrentIndex(index);
        emit FPanel->ComboBox->activated(index);
        Image()->setFocus();
        QTest::keyClick(Image(), Qt::Key_F, Qt::ControlModifier);
        // No search form is even created for a raster image or a paper layout.
        EXPECT_EQ(FPanel->LookupTextForm(), nullptr) << index;
    }
    FPanel->ComboBox->setCurrentIndex(2);
    emit FPanel->ComboBox->activated(2);
    ASSERT_EQ(FPanel->BluePrint(), model);
    Image()->setFocus();
    QTest::keyClick(Image(), Qt::Key_F, Qt::ControlModifier);
    TfrmLookupText* search = FPanel->LookupTextForm();
    ASSERT_NE(search, nullptr);
    EXPECT_TRUE(search->isVisible());
    // The options for a region and for finding all are not offered in the panel.
    EXPECT_TRUE(search->cbRegion->isHidden());
    EXPECT_TRUE(search->btnFindAll->isHidden());
    // The search window sits directly on top of the panel, its bottom edge at the panel's top.
    EXPECT_EQ(search->y(), FPanel->mapToGlobal(QPoint()).y() - search->height());

    // The first piece of a multi-line text, case ignored.
    QList<TsgDXFEntity*> found;
    FPanel->FindText(QStringLiteral("room"), found, true);
    EXPECT_EQ(found.size(), 1);
    // Emptied so that the size below counts the hits of this search alone.
    found.clear();
    FPanel->FindText(QStringLiteral("配电"), found, true);
    ASSERT_EQ(found.size(), 1);
    QList<TsgDXFEntity*> second;
    FPanel->FindText(QStringLiteral("箱AL1"), second, true);
    EXPECT_TRUE(second.isEmpty()) << "only the first piece is searched";

    // Locating centres the entity's box in the view.
    const TCaEntityRect box = FPanel->LocateEntity(found.front());
    const double s = PanelProxy().GetScale();
    // The box's centre in view coordinates: its x and the origin offset are scaled, then the pan
    // offset is added. The sum must be half the screen width.
    const double cx = (box.Left + box.Right) / 2 * s + PanelProxy().GetOriOffsetX() * s + PanelProxy().GetOffsetHorz();
    EXPECT_NEAR(cx, PanelProxy().GetScreenWidth() / 2.0, 1.5);
    // A null entity gives an empty box.
    EXPECT_EQ(FPanel->LocateEntity(nullptr), TCaEntityRect{});

    // Another drawing closes the search; clearing too.
    FPanel->ComboBox->setCurrentIndex(0);
    emit FPanel->ComboBox->activated(0);
    EXPECT_FALSE(search->isVisible());
}

TEST_F(PrincipleImageTest, ADrawingThatFailsToLoadIsNamedInTheErrorBox)
{
    TCaBluePrint* bad = AddPage(FDir.filePath(QStringLiteral("broken.png")), QStringLiteral("坏图"));
    // Written after the page was added, over the image file the page itself refers to, so that
    // loading finds a file but no picture in it.
    testsupport::WriteFileBytes(bad->GetImageFile(), "not a picture");
    bad->SetIsPrinciple(true);
    QString said;
    // Arranged before the panel loads, because the error box is modal. Its text is read while the
    // box is still open.
    WhenModal<TFrmLinkImageError>([&](TFrmLinkImageError* ABox) {
        said = ABox->Label1->text();
        ABox->accept();
    });
    FPanel->InitPrincipleImage();
    EXPECT_EQ(said, QStringLiteral("无法加载原理图纸《坏图》！请重启软件再次尝试此操作，如问题依旧存在"));
    // The page keeps its flag and its place in the box even though it couldn't be shown.
    EXPECT_EQ(Combo(), QStringList({"坏图"}));
    EXPECT_TRUE(FPanel->isEnabled()) << "the panel stays usable";
}

TEST_F(PrincipleImageTest, UpdatesWaitWhileThePanelIsHidden)
{
    TCaBluePrint* b = Raster(QStringLiteral("B"));
    FPanel->hide();
    b->SetIsPrinciple(true);
    // While the panel is hidden, the update is just noted in NeedRefresh and the box stays as it
    // was.
    FPanel->UpdateFrm();
    EXPECT_TRUE(FPanel->NeedRefresh());
    EXPECT_TRUE(Combo().isEmpty());
    FPanel->show();
    // With the panel visible the same call does the pending work and takes the note back.
    FPanel->UpdateFrm();
    EXPECT_FALSE(FPanel->NeedRefresh());
    EXPECT_EQ(Combo(), QStringList({"B"}));
    FPanel->Clear();
    EXPECT_TRUE(Combo().isEmpty());
    EXPECT_EQ(FPanel->BluePrint(), nullptr);
    // Clearing also gives up the lower zoom bound fitted to the page and goes back to 0.15.
    EXPECT_DOUBLE_EQ(PanelProxy().GetScaleMin(), 0.15);
}

TEST_F(PrincipleImageTest, TheViewsDisplayOptionsUpdateThePanel)
{
    // The panel is hidden on purpose: an update then leaves a trace in NeedRefresh, which shows
    // that the option reached the panel.
    FPanel->hide();
    ASSERT_FALSE(FPanel->NeedRefresh());
    FView->cbxIconZoom->click();
    EXPECT_TRUE(FPanel->NeedRefresh()) << "the icon zoom";
    FPanel->show();
    // Takes the note of the first option back, so that the second check proves the labels on their
    // own.
    FPanel->UpdateFrm();
    FPanel->hide();
    FView->SetRemarkShowStatus(rstAll);
    EXPECT_TRUE(FPanel->NeedRefresh()) << "the labels";
    // Switches the labels off again at the end.
    FView->SetRemarkShowStatus(rstNone);
}
