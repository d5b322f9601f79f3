// "碰撞检查" in the real window on two crossing pipes drawn on the sample's page, its row bringing
// the clash point to the middle of the view and its list box locating a pipe; and "CAD块遗漏点构件检查"
// on a drawing of twenty lamp blocks, five of them with a lamp placed on them.
#include "RoadPageSupport.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include "BusiModel/components/unCaCompParam.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaSectionShape.h"
#include "BusiModel/geometry/unCaPointList.h"
#include "BusiModel/project/unCaComponentList.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "BusiModel/shapes/unCaShapeLine.h"
#include "BusiModel/shapes/unCaShapePoint.h"
#include "CommForm/data/unZephraDataProvider.h"
#include "CommForm/unZephraGrid.h"
#include "Drawing/cad/kit/unsgDXFEntities.h"
#include "Drawing/cad/unCaCadImage.h"
#include "Drawing/view/unImgView32.h"
#include "Forms/checks/unFrmCheckForms.h"
#include "Shell/unShellForms.h"
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <algorithm>

namespace road {
namespace {

// A drawing of one block, a lamp symbol, inserted 20 times on a grid of 5 by 4, 1000 apart.
QByteArray LampBlocksDxf()
{
    // DXF is written as pairs of lines, a group code and then its value. The block is a circle of
    // radius 150 with two diagonals whose corners lie about 141 from the centre, so the circle
    // alone sets its box: 300 by 300 around the insertion point.
    QByteArray dxf = "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1009\n0\nENDSEC\n"
                     "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n8\n0\n2\nLAMP\n70\n0\n10\n0.0\n20\n0.0\n30\n0.0\n3\nLAMP\n"
                     "0\nCIRCLE\n8\n0\n10\n0.0\n20\n0.0\n30\n0.0\n40\n150.0\n"
                     "0\nLINE\n8\n0\n10\n-100.0\n20\n-100.0\n30\n0.0\n11\n100.0\n21\n100.0\n31\n0.0\n"
                     "0\nLINE\n8\n0\n10\n-100.0\n20\n100.0\n30\n0.0\n11\n100.0\n21\n-100.0\n31\n0.0\n"
                     "0\nENDBLK\n8\n0\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n";
    // Row by row, insert number row * 5 + col, counted from 0: number 12 is row 2, column 2, at
    // 2000, 2000. At 1000 apart the 300 wide boxes leave gaps of 700, so a lamp on one block
    // cannot touch its neighbour. No handle is written, so the handles the test sorts by come from
    // the reader.
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 5; ++col)
            dxf += QStringLiteral("0\nINSERT\n8\n0\n2\nLAMP\n10\n%1\n20\n%2\n30\n0.0\n")
                       .arg(1000 * col)
                       .arg(1000 * row)
                       .toLatin1();
    return dxf + "0\nENDSEC\n0\nEOF\n";
}

// Builds sets and components straight in the open project, then works the checks through the
// ribbon, the view and the panel's grid. Positions go through the view's own pixel conversion, so
// a helper that uses them depends on the scale and scroll at the time of the call.
class RoadCheckCrashTest : public TRoadPagesKeepingSample {
protected:
    // These three ask again at each call, so they follow a change of project or page. Project()
    // may still be null until the sample is open, which the first wait of the pipes test allows
    // for.
    TCaImageMediator& Mediator() const { return TCaImageMediator::GetInstance(); }
    TfrmImage* View() const { return Main()->FImageForm; }
    TCaProject* Project() const { return Main()->GetCurProject(); }

    // Needs an open project. The set and its one template get the same name and digitizer type, so
    // a component made from the template matches the set it is listed under.
    TCaComponentSet* NewSet(const QString& AName, const QString& ASpec, const QString& ASubClass, TDigitizerType AType)
    {
        auto* sets = dynamic_cast<TCaComponentSetList*>(Project()->GetComponentSetList());
        auto set = std::make_unique<TCaComponentSet>();
        set->SetName(AName);
        set->SetCompSpec(ASpec);
        set->SetCompSubClass(ASubClass);
        auto temp = std::make_unique<TCaTemplateComponent>();
        temp->SetName(AName);
        temp->SetCompDirect(cdHorizontal);
        temp->SetDigitizerType(AType);
        set->AddTemplateComponent(std::move(temp));
        set->SetDigitizerType(AType);
        // The plain pointer is taken before release() empties the unique_ptr; it is what the
        // caller goes on using once the list holds the set.
        TCaComponentSet* raw = set.get();
        set->SetOwner(sets);
        sets->Add(set.release());
        return raw;
    }
    // A component of the set with its "安装高度", drawn on the current page through the points
    // in drawing units.
    TCaComponent* Place(TCaComponentSet* ASet, TCaShapeGraphicClass AClass, TDigitizerType AType,
                        const std::vector<TGPointF>& APoints, const QString& AHeight)
    {
        // The new item comes as a pointer to a base type. It is released and cast here so that it
        // can be wrapped again as a TCaComponent and handed to the project's list just below; from
        // then on comp is a borrowed pointer.
        auto* comp = dynamic_cast<TCaComponent*>(ASet->CreateComponent(cdHorizontal, true).release());
        comp->SetOwner(Project()->GetCaComponentList());
        (void)Project()->GetCaComponentList()->IOwningList::Add(std::unique_ptr<TCaComponent>(comp));
        comp->SetDigitizerType(AType);
        const QString code = QStringLiteral("安装高度");
        // A component may or may not bring the height parameter from its template. An existing one
        // gets the new expression, otherwise one is added, so there are not two with the same
        // code.
        if (TCaCompParam* height = comp->GetParamList()->GetItemByCode(code))
            height->SetParamExpr(AHeight);
        else
            comp->GetParamList()->AddParam(code, code, AHeight, false, QStringLiteral("属性"), ptText, pitInput, etEditBox);
        auto section = std::make_unique<TCaSectionShape>();
        section->SetOwner(comp->GetSectionShapeList());
        TCaSectionShape* rawSection = section.get();
        (void)comp->GetSectionShapeList()->IOwningList::Add(std::move(section));
        TCaBluePrint* page = Mediator().GetCurBluePrint();
        // The page creates the shape and the section merely refers to it. The cast is unchecked,
        // so AClass must name a class derived from TCaDigitizerShape.
        auto* shape = static_cast<TCaDigitizerShape*>(page->NewDigitizerShape(AClass));
        for (const TGPointF& p : APoints)
            shape->GetPointList()->AddPoint(p.x, p.y, nullptr);
        rawSection->SetRelation(shape);
        // Calc comes last: by then the points, the section's relation to the shape and the page
        // path are all set.
        comp->AddBluePrintIDPath(page->GetIDPath());
        (void)comp->Calc();
        return comp;
    }
    // The result holds for the present zoom and scroll. Points meant to lie together must be
    // converted before the view moves; once in drawing units they stay valid.
    TGPointF At(QPoint APixel) const { return View()->ScreenToDrawing(APixel.x(), APixel.y()); }
    // The item of the ribbon's drop-down menu that holds the action, clicked as a user does.
    [[nodiscard]] bool ClickDropDownItem(const char* AAction)
    {
        // An action that is unknown, or still disabled after five seconds, gives false and no menu
        // is opened.
        QAction* action = Action(AAction);
        if (!action || !WaitUntil([action] { return action->isEnabled(); }, 5000))
            return false;
        // The first button whose menu holds the action itself is taken; actions inside submenus
        // are not looked for.
        for (QToolButton* button : Main()->rbnMain->findChildren<QToolButton*>()) {
            QMenu* menu = button->menu();
            if (!menu || !menu->actions().contains(action))
                continue;
            // popup() returns at once, where exec() would block the test. The click has to wait
            // until the menu is exposed, because the item's rectangle is wanted from a menu that
            // is laid out.
            menu->popup(Main()->mapToGlobal(QPoint(200, 200)));
            if (!QTest::qWaitForWindowExposed(menu))
                return false;
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
            QApplication::processEvents();
            return true;
        }
        return false;
    }
    void ClickView(QPoint AAt)
    {
        // repaint() draws at once instead of waiting for the event loop, so the click meets a view
        // that is up to date. The pointer is moved to the spot first, as it would be with a real
        // mouse.
        View()->Image->repaint();
        QTest::mouseMove(View()->Image, AAt);
        QTest::mouseClick(View()->Image, Qt::LeftButton, {}, AAt);
        QApplication::processEvents();
    }
    static QStringList Column(TZephraGrid* AGrid, const char* AField)
    {
        auto* provider = dynamic_cast<TZephraDataProvider*>(AGrid->DataProvider());
        QStringList texts;
        // Without a provider of this type the loop does not run and the list is empty. The text is
        // a new string for each row, so a cell that is not filled in reads as empty and not as the
        // row above.
        for (int row = 0; provider && row < provider->GetRowCount(); ++row) {
            QString text;
            provider->GetText(row, QString::fromLatin1(AField), text);
            texts << text;
        }
        return texts;
    }
    static void ClickCell(TZephraGrid* AGrid, int AColumn, int ARow)
    {
        // ARow counts the provider's rows and is mapped to the grid's raw row; AColumn is used as
        // given. The grid is not scrolled, so the cell has to be in sight.
        QTest::mouseClick(AGrid->viewport(), Qt::LeftButton, {}, AGrid->CellRect(AColumn, AGrid->ProviderToRawRow(ARow)).center());
        QApplication::processEvents();
    }
    // The middle of an entity's box in drawing units, and half its sides.
    void BoxOf(TsgDXFEntity* AEntity, TGPointF& ACentre, TGPointF& AHalf) const
    {
        TCaCadImage* cad = View()->ShownCadImage();
        const TFRect& b = AEntity->FBoxRect();
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        // The centre is converted on its own, and two opposite corners give the size. The
        // difference is taken without its sign because an axis may run the other way on the
        // canvas: corners at x 400 and 100 still give a half width of 150.
        cad->CADToCanvasCoords((b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2, ACentre.x, ACentre.y);
        cad->CADToCanvasCoords(b.Left, b.Top, x1, y1);
        cad->CADToCanvasCoords(b.Right, b.Bottom, x2, y2);
        AHalf = {std::abs(x2 - x1) / 2, std::abs(y2 - y1) / 2};
    }
};

} // namespace

TEST_F(RoadCheckCrashTest, TwoCrossingPipesClashAndTheRowBringsTheClashToTheMiddle)
{
    // The project is tested before the mediator is asked for its page, and the page must be open
    // with no load still running before pixels can be converted.
    ASSERT_TRUE(WaitUntil([this] {
        TCaBluePrint* page = Project() ? Mediator().GetCurBluePrint() : nullptr;
        return page && page->GetImageOpen() && !View()->IsLoad();
    })) << "the sample project's first page never showed";
    // Zoomed in, the page is larger than the view and can be scrolled to any point of it.
    for (int i = 0; i < 3; ++i) {
        // The scale is read before the click, and the next round starts when it has grown and the
        // load is over. Without that wait the three clicks could run into one another.
        const double scale = View()->CaImageProxy()->GetScale();
        ASSERT_TRUE(ClickDropDownItem("actPicZoomIn"));
        ASSERT_TRUE(WaitUntil([&] { return View()->CaImageProxy()->GetScale() > scale && !View()->IsLoad(); }));
    }
    TCaComponentSet* pipes = NewSet(U("碰撞给水管"), U("给排水"), U("给水管"), tdtLines);
    // Two diagonals of one square at the same height: x = y meets x + y = 440 at pixel 220, 220.
    // Equal heights make them meet in space and not just in plan.
    TCaComponent* first = Place(pipes, TCaShapeLine::StaticClass(), tdtLines, {At({120, 120}), At({320, 320})}, U("3"));
    TCaComponent* second = Place(pipes, TCaShapeLine::StaticClass(), tdtLines, {At({120, 320}), At({320, 120})}, U("3"));
    View()->RefreshImage(true);
    // Converted now, while the view stands as it did when the pipes were drawn. Locating the clash
    // scrolls the page, and the same pixel would then mean another point.
    const TGPointF clash = At({220, 220});

    ASSERT_TRUE(ClickDropDownItem("actCrashCheck"));
    TfrmCheckCrash* panel = frmCheckCrash;
    ASSERT_TRUE(WaitUntil([panel] { return panel->isVisible(); }));
    TZephraGrid* grid = panel->Grid();
    // The whole column is compared, so a second clash or a clash from the sample itself fails here
    // too.
    ASSERT_TRUE(WaitUntil([&] { return Column(grid, "Index") == QStringList{U("碰撞1")}; }))
        << Column(grid, "Index").join(u',').toStdString();
    EXPECT_EQ(Column(grid, "Spec"), QStringList{U("给排水/给排水")});
    // The count is asserted before item 0 is read.
    ASSERT_EQ(panel->CrashList()->Count(), 1);
    const TGPointF point = dynamic_cast<TCaCrashItem*>(panel->CrashList()->GetItem(0))->FInterPoint;
    // The tolerance is two view pixels turned into drawing units: at a scale of 0.5 that is 4
    // units.
    EXPECT_NEAR(point.x, clash.x, 2 / View()->GetScale());
    EXPECT_NEAR(point.y, clash.y, 2 / View()->GetScale());
    Shot(QStringLiteral("1-clash-listed"));
    Shot(QStringLiteral("1-panel"), panel);

    ClickCell(grid, 0, 0);
    ASSERT_TRUE(WaitUntil([panel] { return panel->lbCrashComp->count() == 2; }));
    TCaImageProxy* proxy = View()->CaImageProxy();
    // Whole-number division drops a half pixel, 801 giving 400; the two pixels allowed in the wait
    // below cover that and the rounding of the conversion.
    const QPoint middle(proxy->GetScreenWidth() / 2, proxy->GetScreenHeight() / 2);
    ASSERT_TRUE(WaitUntil([&] { return (View()->DrawingToScreen(point.x, point.y) - middle).manhattanLength() <= 2; }))
        << "the clash point stays at " << View()->DrawingToScreen(point.x, point.y).x() << ","
        << View()->DrawingToScreen(point.x, point.y).y();
    // The doubled slash is part of the expected text, between the speciality and the subclass. The
    // pipes are listed in the order they were drawn.
    EXPECT_EQ(panel->lbCrashComp->item(0)->text(), U("给排水//给水管/") + first->GetName());
    EXPECT_EQ(panel->lbCrashComp->item(1)->text(), U("给排水//给水管/") + second->GetName());
    Shot(QStringLiteral("2-clash-located"));

    // The second line of the list box selects the second pipe on the page.
    QListWidget* box = panel->lbCrashComp;
    QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, box->visualItemRect(box->item(1)).center());
    // The selection is a shape, so it is traced back to its component before it is compared with
    // the second pipe.
    ASSERT_TRUE(WaitUntil([&] { return Mediator().GetCaComponent(Mediator().GetCurBaseShape()) == second; }));
    Shot(QStringLiteral("3-pipe-located"));
    QTest::mouseClick(panel->btnExit, Qt::LeftButton);
    EXPECT_TRUE(WaitUntil([panel] { return !panel->isVisible(); }));
    EXPECT_TRUE(Answers.Unexpected.isEmpty()) << Answers.Unexpected.join(u'|').toStdString();
}

TEST_F(RoadCheckCrashTest, LampBlocksWithoutALampAreListedAndALampPlacedSinceLeavesTheList)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile file(QDir(folder.path()).filePath(U("灯具块.dxf")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(LampBlocksDxf());
    // Closed before the folder is handed over, so that the buffered bytes are on disk when the
    // drawing is read.
    file.close();
    AddDrawingPages(folder.path());
    // A fatal failure inside a helper returns from that helper alone, so the test has to ask for
    // it before going on.
    ASSERT_FALSE(HasFatalFailure());

    std::vector<TsgDXFEntity*> blocks;
    // The rectangle runs from -1e9 to 1e9 both ways, its last two values being width and height.
    // The lines and circles that may come along are dropped by the cast to an insert.
    for (TsgDXFEntity* entity : View()->GetEntitiesInRect(QRectF(-1e9, -1e9, 2e9, 2e9)))
        if (dynamic_cast<TsgDXFInsert*>(entity))
            blocks.push_back(entity);
    ASSERT_EQ(blocks.size(), 20u);
    // Sorting by handle gives the indexes below a fixed meaning, whatever order the view returns:
    // 0 to 4 get a lamp at once, 10 is the sample that is clicked, 12 gets its lamp later.
    std::sort(blocks.begin(), blocks.end(), [](TsgDXFEntity* A, TsgDXFEntity* B) { return A->Handle() < B->Handle(); });
    TCaComponentSet* lamps = NewSet(U("检查灯具"), U("电气"), U("灯具"), tdtPoint);
    // Five blocks with a lamp, the last of them on the border of its block's box.
    for (int i = 0; i < 5; ++i) {
        // The fifth lamp tests the edge: on a block at 4000, 0 with a 300 wide box it stands at
        // 4150, 0 in the drawing's units, and must still count as placed on the block.
        TGPointF centre, half;
        BoxOf(blocks[size_t(i)], centre, half);
        Place(lamps, TCaShapePoint::StaticClass(), tdtPoint, {i == 4 ? TGPointF{centre.x + half.x, centre.y} : centre}, U("2.5"));
    }
    View()->RefreshImage(true);

    ASSERT_TRUE(ClickDropDownItem("actCheckUnDrawPointComp"));
    // The view has to be waiting for a block before the click, or the click would be an ordinary
    // one on the drawing.
    ASSERT_TRUE(WaitUntil([this] { return Mediator().GetPickupMetafileState() == pmCheckUnDrawPoint; }));
    TGPointF sample, half;
    // Block 10 has no lamp, so it serves as the sample and is also one of those to be listed.
    BoxOf(blocks[10], sample, half);
    ClickView(View()->DrawingToScreen(sample.x, sample.y));
    TfrmCheckUnDrawPointComp* panel = frmCheckUnDrawPointComp;
    ASSERT_TRUE(WaitUntil([panel] { return panel->isVisible(); }));
    TZephraGrid* grid = panel->Grid();
    QStringList names;
    // Twenty blocks less the five with a lamp leave 15, numbered from 1 without gaps. The number
    // is a place in the list and not the index of a block.
    for (int i = 1; i <= 15; ++i)
        names << U("CAD块") + QString::number(i);
    ASSERT_TRUE(WaitUntil([&] { return Column(grid, "Name") == names; })) << Column(grid, "Name").join(u',').toStdString();
    Shot(QStringLiteral("1-blocks-listed"));
    Shot(QStringLiteral("1-panel"), panel);

    // One more lamp on a listed block: " 刷新" lists one row fewer.
    TGPointF centre;
    BoxOf(blocks[12], centre, half);
    Place(lamps, TCaShapePoint::StaticClass(), tdtPoint, {centre}, U("2.5"));
    View()->RefreshImage(true);
    QTest::mouseClick(panel->btnRefresh, Qt::LeftButton);
    // The covered block is not the last one, yet the last name goes: the rows are numbered afresh,
    // so 14 blocks read 1 to 14.
    names.removeLast();
    ASSERT_TRUE(WaitUntil([&] { return Column(grid, "Name") == names; })) << Column(grid, "Name").join(u',').toStdString();
    Shot(QStringLiteral("2-one-row-fewer"), panel);
    EXPECT_TRUE(Answers.Unexpected.isEmpty()) << Answers.Unexpected.join(u'|').toStdString();
}

} // namespace road
