// A CAD edit in the real drawing view: started as its "CADEdit" action starts it, then worked
// with mouse events on the image control, as a user works it.
#include "ImageFormStub.h"
#include "TestSupport.h"
#include "BusiModel/bills/unBillsRegistry.h"
#include "BusiModel/component_sets/unComponentSetsRegistry.h"
#include "BusiModel/components/unComponentsRegistry.h"
#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/geometry/unCaDrawSetting.h"
#include "BusiModel/geometry/unCaImageLoadTactic.h"
#include "BusiModel/geometry/unCaSupportFormats.h"
#include "BusiModel/geometry/unGeometryRegistry.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/project/unCaImageProxy.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/project/unProjectRegistry.h"
#include "BusiModel/quantities/unQuantitiesRegistry.h"
#include "BusiModel/shapes/unShapesRegistry.h"
#include "BusiModel/systems/unSystemsRegistry.h"
#include "Drawing/cad/edit/unCaCADEditBinding.h"
#include "Drawing/cad/edit/unCaCADEditCommands.h"
#include "Drawing/cad/edit/unCaCADEditRegistry.h"
#include "Drawing/cad/kit/unsgCADImage.h"
#include "Drawing/cad/unCaCADDraw.h"
#include "Drawing/cad/unCaCADEntityEditOper.h"
#include "Drawing/cad/unCaCadGraphic.h"
#include "Drawing/cad/unCaCadImage.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/controller/unControllerRegistry.h"
#include "Drawing/view/fmImage.h"
#include "Drawing/view/unImgView32.h"
#include <QApplication>
#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Builds a real drawing view around a fresh project for each test and works a move command in it
// with mouse events. Drawing coordinates pass through the image and its proxy to become pixels on
// the control, and the resulting clicks reach the command through the view. The mediator is a
// singleton shared by view, host and tests, so it hands out the running command and has to be
// emptied after each test. Results are read back from the drawing's converter, by entity handle.
class CADEditViewTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        RegisterGeometryClasses();
        RegisterShapeClasses();
        RegisterComponentClasses();
        RegisterComponentSetsClasses();
        RegisterSystemsClasses();
        RegisterQuantitiesClasses();
        RegisterBillsClasses();
        RegisterProjectClasses();
        RegisterControllerClasses();
        RegisterCadDrawClasses();
        RegisterCADEditClasses();
        RegisterPictureFormats();
        TCaDrawSetting::GetInstance().GetImageLoadTctic()->InitHandleClass();
    }
    // The creator is static and would otherwise outlive this suite and reach other tests in the
    // same process.
    static void TearDownTestSuite() { TCaCADEditBaseCommand::PickModeFormCreator = nullptr; }
    void SetUp() override
    {
        ASSERT_TRUE(FDir.isValid());
        // Answering at once keeps a message box from blocking the test. The text is kept so that a
        // failed pick can show what the user would have been told.
        SetMessageDlgHook([this](const QString& text, TMsgDlgType, TMsgDlgButtons) {
            FMessages << text;
            return qint32(mrOk);
        });
        FPrj = std::make_unique<TCaProject>();
        // The document holds a plain pointer while FPrj keeps ownership, so TearDown clears this
        // pointer before it frees the project.
        SetDocProject(FPrj.get());
        FView = std::make_unique<TfrmImage>();
        FView->resize(800, 600);
        FView->show();
        QApplication::processEvents();
        FHost = std::make_unique<TCaCADEditHost>(&Mediator(), FView->CaImageCADOper(), FView.get());
        // The view's operator only borrows the host, which stays owned by the fixture.
        FView->CaImageCADOper()->SetCADEditHost(FHost.get());
    }
    // The order matters. The command is dropped while view and host still exist, and the operator
    // lets go of the host before either is destroyed. The mediator outlives the test, so its
    // pointers to the form and the proxy are cleared too, and the project goes only after the view
    // that showed it.
    void TearDown() override
    {
        Mediator().Clear();
        FView->CaImageCADOper()->SetCADEditHost(nullptr);
        FView.reset();
        FHost.reset();
        Mediator().SetImageForm(nullptr);
        Mediator().SetImageProxy(nullptr);
        SetDocProject(nullptr);
        FPrj.reset();
        SetMessageDlgHook(nullptr);
    }
    static TCaImageMediator& Mediator() { return TCaImageMediator::GetInstance(); }
    TCaImageProxy& Proxy() const { return *FView->CaImageProxy(); }
    // Null when the page shows no CAD image. Conv() and ScreenOf() don't check for that, so a
    // drawing must be loaded before they are used.
    TCaCadImage* Image() const { return dynamic_cast<TCaCadImage*>(Proxy().GetCaBaseImage()); }
    TsgDXFConverter* Conv() const { return Image()->CadGraphic()->GetCadImg()->Converter(); }
    QWidget* Control() const { return FView->Image; }
    // Where a drawing point lies on the image control.
    QPoint ScreenOf(double X, double Y) const
    {
        double bx = 0, by = 0;
        // The image first maps drawing units to its own canvas, then the proxy maps the canvas to
        // mouse positions. The result is in whole pixels, so a point read back can differ slightly
        // from the one given.
        Image()->CADToCanvasCoords(X, Y, bx, by);
        return {Proxy().BluePrintPointToMouseX(float(bx)), Proxy().BluePrintPointToMouseY(float(by))};
    }
    void Click(Qt::MouseButton AButton, QPoint APos)
    {
        // The move comes first so that the view has followed the cursor to the place before the
        // button goes down.
        QTest::mouseMove(Control(), APos);
        QTest::mousePress(Control(), AButton, Qt::NoModifier, APos);
        QTest::mouseRelease(Control(), AButton, Qt::NoModifier, APos);
        QApplication::processEvents();
    }

    QTemporaryDir FDir;
    std::unique_ptr<TCaProject> FPrj;
    std::unique_ptr<TfrmImage> FView;
    // Left to the destructor, the host would go before the view, because members are destroyed in
    // reverse order. TearDown resets them explicitly the other way round.
    std::unique_ptr<TCaCADEditHost> FHost;
    QStringList FMessages;
};

TEST_F(CADEditViewTest, AMoveWorkedWithTheMouseOnTheViewMovesTheLine)
{
    const QString file = FDir.filePath(QStringLiteral("首层.dxf"));
    // The page works on a copy in the temporary folder, so the shared fixture is never the file
    // being edited.
    ASSERT_TRUE(QFile::copy(testsupport::FixtureDir() + QStringLiteral("/cad/sample_r14.dxf"), file));
    auto page = std::make_unique<TCaBluePrint>();
    // The list takes ownership below, so this plain pointer is what the test keeps using
    // afterwards.
    TCaBluePrint* raw = page.get();
    raw->SetName(QStringLiteral("首层"));
    raw->SetImageFile(file);
    auto* pages = dynamic_cast<TCaBluePrintList*>(FPrj->GetBluePrintList());
    raw->SetOwner(pages);
    ASSERT_GE(pages->IOwningList::Add(std::move(page)), 0);
    pages->SetCurrentID(raw->GetID());
    ASSERT_TRUE(FView->LoadBluePrint(raw));
    QApplication::processEvents();
    ASSERT_NE(Image(), nullptr);

    ASSERT_TRUE(FView->CaImageCADOper()->MoveCADEntity());
    auto* move = dynamic_cast<TCaMoveCADEntityCommand*>(Mediator().GetCommand());
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(Mediator().GetDrawingHint(), QStringLiteral("请选择CAD图纸上的实体"));
    QApplication::processEvents();
    // The pick finds the line the view drew after the start: nothing else renders it again.

    // Line 144 runs from (99.68, 94.70) to (199.68, 94.70).
    const auto* line = dynamic_cast<TsgDXFLine*>(Conv()->FindEntityByHandleText(QStringLiteral("144")));
    ASSERT_NE(line, nullptr);
    // The start values are copied now because the edit changes the drawing. The line is looked up
    // again by its handle after the move.
    const double y = line->Point.Y, x0 = line->Point.X;
    // x 149.68 is the middle of the line, halfway between 99.68 and 199.68.
    Click(Qt::LeftButton, ScreenOf(149.68, y));
    ASSERT_EQ(move->CADEditOper()->SelectedCADEntityList().size(), 1u) << FMessages.join(u'|').toStdString();
    // The right click ends the selection and leaves one command point. The left click after it
    // sets the base point, which is therefore item 1.
    Click(Qt::RightButton, ScreenOf(100, 0));
    EXPECT_EQ(move->CommandPointList()->Count(), 1);
    Click(Qt::LeftButton, ScreenOf(100, 0));
    EXPECT_EQ(Mediator().GetDrawingHint(), QStringLiteral("左键选择移动到的位置，右键或Esc键退出"));
    QTest::mouseMove(Control(), ScreenOf(130, -40));
    QApplication::processEvents();
    testsupport::SaveWidgetScreenshot(*FView, QStringLiteral("cad_edit_view_move_band.png"));
    // The base point is read back before the last click ends the command. Reading the recorded
    // point instead of assuming (100, 0) takes in the pixel rounding.
    const TGPointF from = move->CanvasToCADPoint(move->CommandPointList()->GetItem(1)->BitmapX,
                                                 move->CommandPointList()->GetItem(1)->BitmapY);
    Click(Qt::LeftButton, ScreenOf(130, -40));
    EXPECT_EQ(Mediator().GetCommand(), nullptr);
    ASSERT_EQ(move->OperPointList()->Count(), 2);
    const TGPointF to = move->CanvasToCADPoint(move->OperPointList()->GetItem(1)->BitmapX,
                                               move->OperPointList()->GetItem(1)->BitmapY);
    // The nominal shift is 130 - 100 = 30 in x and -40 in y. The limits of 20 and -30 leave 10
    // units for rounding to pixels.
    EXPECT_GT(to.x - from.x, 20);
    EXPECT_LT(to.y - from.y, -30);
    const auto* moved = dynamic_cast<TsgDXFLine*>(Conv()->FindEntityByHandleText(QStringLiteral("144")));
    ASSERT_NE(moved, nullptr);
    EXPECT_GT(moved->Point.X - x0, 20);
    QApplication::processEvents();
    testsupport::SaveWidgetScreenshot(*FView, QStringLiteral("cad_edit_view_moved.png"));
}

} // namespace
