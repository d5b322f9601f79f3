#pragma once
// A project page on a real DXF file, shown through a real image proxy and the controller, with
// the CAD edit commands started as the view's "CADEdit" actions start them (through the
// recognition object) and fed mouse events as the view feeds them. The view is a stub that
// counts its repaints; the proxy renders into an 800 x 600 buffer whenever a test "paints".
#include "ImageFormStub.h"
#include "TestSupport.h"
#include "BusiModel/components/unComponentsRegistry.h"
#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/geometry/unBitmap32.h"
#include "BusiModel/geometry/unCaDrawSetting.h"
#include "BusiModel/geometry/unCaImageLoadTactic.h"
#include "BusiModel/geometry/unCaSupportFormats.h"
#include "BusiModel/geometry/unGeometryRegistry.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/project/unCaImageProxy.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/project/unProjectRegistry.h"
#include "BusiModel/shapes/unShapesRegistry.h"
#include "Drawing/cad/edit/unCaCADEditBinding.h"
#include "Drawing/cad/edit/unCaCADEditCommands.h"
#include "Drawing/cad/edit/unCaCADEditRegistry.h"
#include "Drawing/cad/kit/unsgCADImage.h"
#include "Drawing/cad/kit/unsgCADtoDXF.h"
#include "Drawing/cad/unCaCADDraw.h"
#include "Drawing/cad/unCaCADEditBaseCommand.h"
#include "Drawing/cad/unCaCADEntityEditOper.h"
#include "Drawing/cad/unCaCadGraphic.h"
#include "Drawing/cad/unCaCadImage.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/controller/unControllerRegistry.h"
#include "Drawing/recognition/unCaImageCADOper.h"
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <cmath>
#include <deque>
#include <gtest/gtest.h>

namespace cadedittest {

class TEditView : public testsupport::TImageFormStub {
public:
    bool CheckCanEditCADEntity() override { return true; }
    void RefreshImage(bool) override { ++Repaints; }
    int Repaints = 0;
};

// The message boxes: each text asked, answered from the queue (OK once it is empty).
class TAnswers {
public:
    TAnswers()
    {
        SetMessageDlgHook([this](const QString& text, TMsgDlgType, TMsgDlgButtons) {
            Texts << text;
            if (Queue.empty())
                return qint32(mrOk);
            const qint32 answer = Queue.front();
            Queue.pop_front();
            return answer;
        });
    }
    ~TAnswers() { SetMessageDlgHook(nullptr); }
    QStringList Take()
    {
        QStringList result = Texts;
        Texts.clear();
        return result;
    }
    QStringList Texts;
    std::deque<qint32> Queue;
};

inline QString ScreenshotDir()
{
    QString dir = QString::fromLocal8Bit(qgetenv("CA_SCREENSHOT_DIR"));
    if (dir.isEmpty())
        dir = QStringLiteral("screenshots");
    QDir().mkpath(dir);
    return dir;
}

class CADEditPageTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        RegisterGeometryClasses();
        RegisterShapeClasses();
        RegisterComponentClasses();
        RegisterProjectClasses();
        RegisterCadDrawClasses();
        RegisterControllerClasses();
        RegisterCADEditClasses();
        RegisterPictureFormats();
        TCaDrawSetting::GetInstance().GetImageLoadTctic()->InitHandleClass();
    }
    static void TearDownTestSuite() { TCaCADEditBaseCommand::PickModeFormCreator = nullptr; }
    void SetUp() override
    {
        ASSERT_TRUE(FDir.isValid());
        // The pixels read here assume the drawing shown in colour on white, whatever a view made
        // earlier in this process chose (a view starts on black).
        TGraphicSetting* graphics = TCaDrawSetting::GetInstance().GetGraphicsSetting();
        FOldWhiteBackground = graphics->GetWhiteBackground();
        FOldBlackWhiteMode = graphics->GetBlackWhiteMode();
        graphics->SetWhiteBackground(true);
        graphics->SetBlackWhiteMode(false);
        FPrj = std::make_unique<TCaProject>();
        SetDocProject(FPrj.get());
        FProxy = std::make_unique<TCaImageProxy>();
        FProxy->SetScreenWidth(800);
        FProxy->SetScreenHeight(600);
        TCaImageMediator& m = Mediator();
        m.SetImageProxy(FProxy.get());
        m.SetImageForm(&FView);
        FCADOper = std::make_unique<TCaImageCADOper>(FProxy.get(), &m);
        FCADOper->OnUpdateRelativeFormEvent = [this] { ++FUpdates; };
        FHost = std::make_unique<TCaCADEditHost>(&m, FCADOper.get(), &FView);
        FCADOper->SetCADEditHost(FHost.get());
    }
    void TearDown() override
    {
        TCaImageMediator& m = Mediator();
        m.Clear();
        m.SetImageForm(nullptr);
        m.SetImageProxy(nullptr);
        FHost.reset();
        FCADOper.reset();
        FProxy.reset();
        SetDocProject(nullptr);
        FPrj.reset();
        TGraphicSetting* graphics = TCaDrawSetting::GetInstance().GetGraphicsSetting();
        graphics->SetWhiteBackground(FOldWhiteBackground);
        graphics->SetBlackWhiteMode(FOldBlackWhiteMode);
    }
    bool FOldWhiteBackground = true;
    bool FOldBlackWhiteMode = false;

    static TCaImageMediator& Mediator() { return TCaImageMediator::GetInstance(); }
    TCaBluePrintList* Pages() const { return dynamic_cast<TCaBluePrintList*>(FPrj->GetBluePrintList()); }
    TCaCadImage* Image() const { return dynamic_cast<TCaCadImage*>(FProxy->GetCaBaseImage()); }
    TsgDXFConverter* Conv() const { return Image()->CadGraphic()->GetCadImg()->Converter(); }
    QByteArray DrawingBytes() const { return TsgCADtoDXF(Image()->CadGraphic()->GetCadImg()).SaveToBytes(); }

    QString CopyFixture(const QString& AName)
    {
        const QString file = FDir.filePath(QStringLiteral("首层.dxf"));
        EXPECT_TRUE(QFile::copy(testsupport::FixtureDir() + QStringLiteral("/cad/") + AName, file));
        return file;
    }
    // The drawing written as a DXF file, the page's own file from then on.
    QString WriteDrawing(std::unique_ptr<TsgCADImage> ADrawing)
    {
        const QString file = FDir.filePath(QStringLiteral("二层.dxf"));
        testsupport::WriteFileBytes(file, TsgCADtoDXF(ADrawing.get()).SaveToBytes());
        return file;
    }

    // A page on the file, made current, loaded and fitted into the view.
    TCaBluePrint* OpenPage(const QString& AFile)
    {
        auto page = std::make_unique<TCaBluePrint>();
        TCaBluePrint* raw = page.get();
        raw->SetName(QStringLiteral("首层"));
        raw->SetImageFile(AFile);
        raw->SetOwner(Pages());
        EXPECT_GE(Pages()->IOwningList::Add(std::move(page)), 0);
        Pages()->SetCurrentID(raw->GetID());
        // The first showing stores the drawing's layers with the page; every later one applies
        // them, so the drawing is compared as a later showing gives it.
        Reload(raw);
        Reload(raw);
        return raw;
    }
    // The page's drawing read again from its file, as when the page is shown again: the page's
    // edits are done again on it.
    void Reload(TCaBluePrint* APage)
    {
        FProxy->Clear();
        EXPECT_TRUE(FProxy->LoadBluePrint(APage));
        EXPECT_TRUE(FProxy->IsCAD());
        TCaCadImage* image = Image();
        ASSERT_NE(image, nullptr);
        const double scale = std::min(800 / image->Width(), 600 / image->Height()) * 0.8;
        FProxy->SetScale(scale);
        FProxy->ScrollTo(float(400 - image->Width() * scale), float(300 - image->Height() * scale));
        Paint();
    }
    // What the view does on a repaint: the drawing rendered again (which refreshes what picking
    // and snapping look at), then the current command's rubber band and highlight.
    QImage Paint()
    {
        FProxy->InvalidateLoad();
        TBitmap32 buffer(800, 600);
        buffer.Clear(0xFFFFFFFFu);
        FProxy->DrawToBuffer(buffer.Image());
        if (TCaBaseCommand* command = Mediator().GetCommand())
            command->DrawToBuffer(buffer, FMouse.x(), FMouse.y(), FMouseBP);
        return buffer.Image().copy();
    }

    // Starts an edit as its "CADEdit" action does; the command made current.
    template <class T> T* Start(bool (TCaImageCADOper::*AStarter)())
    {
        EXPECT_TRUE((FCADOper.get()->*AStarter)());
        auto* command = dynamic_cast<T*>(Mediator().GetCommand());
        EXPECT_NE(command, nullptr);
        Paint();
        return command;
    }

    // A drawing point as the view gives it: the blueprint point and the view pixel.
    TGPointF BluePrintOf(double X, double Y) const
    {
        double bx = 0, by = 0;
        Image()->CADToCanvasCoords(X, Y, bx, by);
        return {bx, by};
    }
    QPoint PixelOf(const TGPointF& P) const
    {
        return {FProxy->BluePrintPointToMouseX(float(P.x)), FProxy->BluePrintPointToMouseY(float(P.y))};
    }
    // A drawing point in whole blueprint units, as a step point that a file keeps exactly.
    TGPointF WholeOf(double X, double Y) const
    {
        const TGPointF p = BluePrintOf(X, Y);
        return {std::round(p.x), std::round(p.y)};
    }
    // The view hands the command the event and drops it as current command once it finished.
    void Press(double X, double Y, TMouseButton AButton = mbLeft) { PressAt(BluePrintOf(X, Y), AButton); }
    void PressAt(const TGPointF& P, TMouseButton AButton = mbLeft)
    {
        Paint();
        Dispatch(P, [&](TCaBaseCommand* c, QPoint p, TGPointF bp) { c->MouseDown(AButton, 0, p.x(), p.y(), bp); });
    }
    void Release(double X, double Y, TMouseButton AButton = mbRight) { ReleaseAt(BluePrintOf(X, Y), AButton); }
    void ReleaseAt(const TGPointF& P, TMouseButton AButton = mbRight)
    {
        Dispatch(P, [&](TCaBaseCommand* c, QPoint p, TGPointF bp) { c->MouseUp(AButton, 0, p.x(), p.y(), bp); });
    }
    // The point the command leaves (snapped or not).
    TGPointF Move(double X, double Y) { return MoveAt(BluePrintOf(X, Y)); }
    TGPointF MoveAt(const TGPointF& P)
    {
        TGPointF result;
        Dispatch(P, [&](TCaBaseCommand* c, QPoint p, TGPointF bp) {
            c->MouseMove(0, p.x(), p.y(), bp);
            result = bp;
        });
        return result;
    }
    QString Hint() const
    {
        TCaBaseCommand* c = Mediator().GetCommand();
        return c ? c->GetDrawingHint() : QString();
    }
    const std::vector<TsgDXFEntity*>& Selection(TCaCADEditBaseCommand* ACommand) const
    {
        return ACommand->CADEditOper()->SelectedCADEntityList();
    }
    TsgDXFEntity* ByHandle(quint64 AHandle) const { return Conv()->FindEntityByHandleText(QString::number(AHandle)); }
    int EntityCount() const { return Conv()->GetCount(csEntities); }

    QTemporaryDir FDir;
    std::unique_ptr<TCaProject> FPrj;
    std::unique_ptr<TCaImageProxy> FProxy;
    std::unique_ptr<TCaImageCADOper> FCADOper;
    std::unique_ptr<TCaCADEditHost> FHost;
    TEditView FView;
    TAnswers FAnswers;
    int FUpdates = 0;
    QPoint FMouse;
    TGPointF FMouseBP;

private:
    template <class F> void Dispatch(const TGPointF& bp, F AAction)
    {
        TCaBaseCommand* command = Mediator().GetCommand();
        ASSERT_NE(command, nullptr) << "no current command";
        FMouse = PixelOf(bp);
        FMouseBP = bp;
        AAction(command, FMouse, bp);
        if (Mediator().GetCommand() && Mediator().GetCommand()->GetCommandState() == cmsFinish)
            Mediator().SetCommand(nullptr);
    }
};

} // namespace cadedittest
