#pragma once
// A real drawing view of 800 x 600 viewport pixels over a real project whose pages show real
// pictures written by the tests, and a CAD page through a CAD image that counts its reads.
#include "CadDrawingStandIn.h"
#include "BusiModel/bills/unBillsRegistry.h"
#include "BusiModel/component_sets/unComponentSetsRegistry.h"
#include "BusiModel/components/unComponentsRegistry.h"
#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/geometry/unCaDrawSetting.h"
#include "BusiModel/geometry/unCaImageLoadTactic.h"
#include "BusiModel/geometry/unCaPlaceholderImages.h"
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
#include "Drawing/cad/unCaCadImage.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/controller/unControllerRegistry.h"
#include "Drawing/view/fmImage.h"
#include "Drawing/view/unImgView32.h"
#include "TestSupport.h"
#include "CadDrawingStandIn.h"
#include <QApplication>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace viewtest {

// The CAD drawing of these tests: a 400 x 200 drawing, two units per displayed unit; it counts
// the reads of its file (each gives it the drawing anew).
class TCountingCadImage : public TCaCadImage {
public:
    explicit TCountingCadImage(const TClassRef* AClass) : FClass(AClass) { }
    const TClassRef* ClassType() const override { return FClass; }
    double Width() override { return 400; }
    double Height() override { return 200; }
    void LoadFromFile(const QString&, const QString&) override
    {
        // The drawing's corners: a real drawing, so that its snapshot holds the colour modes.
        cadtest::TDrawingMaker d;
        TsgDXFLayer* layer = d.Layer(QStringLiteral("0"));
        d.Point(layer, 0, 0);
        d.Point(layer, 400, 200);
        LoadFromCadImage(d.Take());
        ++Reads;
        if (OnRead)
            OnRead();
    }
    static inline std::function<void()> OnRead;
    double DispInterScale() override { return 2; }
    static inline int Reads = 0;

private:
    const TClassRef* FClass;
};

// Draws the CAD drawing's extents as a blue frame with a cross.
class TFrameCadLoad : public TCaPlaceholderImageLoad {
public:
    explicit TFrameCadLoad(const TClassRef* AClass) : TCaPlaceholderImageLoad(AClass) { }
    bool Loaded() override { return true; }
    void Load() override { }
    void UnLoad() override { }
    void UnLoadViewData() override { }
    void DrawToView(QImage& Buffer, double AScale, double AOffsetX, double AOffsetY) override
    {
        TCaBaseImage* image = GetCaBaseImage();
        if (!image)
            return;
        QPainter p(&Buffer);
        const QRectF r(-AOffsetX, -AOffsetY, image->Width() * AScale, image->Height() * AScale);
        p.fillRect(r, Qt::white);
        p.setPen(QPen(Qt::blue, 3));
        p.drawRect(r);
        p.drawLine(r.topLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomLeft());
    }
};

inline std::unique_ptr<TObject> NewCadImage(const TClassRef* AClass) { return std::make_unique<TCountingCadImage>(AClass); }
inline std::unique_ptr<TObject> NewCadLoad(const TClassRef* AClass) { return std::make_unique<TFrameCadLoad>(AClass); }

// The main window's status texts as the view sets them, and message 1128.
class TMessages {
public:
    TMessages()
    {
        SetMessageDlgHook([this](const QString& text, TMsgDlgType, TMsgDlgButtons) {
            Texts << text;
            return qint32(mrOk);
        });
    }
    ~TMessages() { SetMessageDlgHook(nullptr); }
    QStringList Texts;
};

class ViewTest : public ::testing::Test {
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
        static const TClassRef cad(QStringLiteral("TCaCadImage"), TCaBaseImage::StaticClass(), &NewCadImage);
        static const TClassRef cadLoad(QStringLiteral("TCaCadLoad"), TCaBaseImageLoad::StaticClass(), &NewCadLoad);
        TCaImageClassRegistry::GetInstance().RegisterClass(&cad);
        TCaImageClassRegistry::GetInstance().RegisterClass(&cadLoad);
        RegisterPictureFormats();
        TCaDrawSetting::GetInstance().GetImageLoadTctic()->InitHandleClass();
    }
    void SetUp() override
    {
        ASSERT_TRUE(FDir.isValid());
        FPrj = std::make_unique<TCaProject>();
        SetDocProject(FPrj.get());
        FView = std::make_unique<TfrmImage>();
        // The tool bar shows with a page; the window is sized for an 800 x 600 viewport then.
        FView->rzStatusRoolbar->show();
        FView->resize(800, 600 + FView->rzStatusRoolbar->sizeHint().height());
        FView->show();
        QApplication::processEvents();
        FView->rzStatusRoolbar->hide();
    }
    void TearDown() override
    {
        FView.reset();
        TCaImageMediator& m = TCaImageMediator::GetInstance();
        m.Clear();
        m.SetImageForm(nullptr);
        m.SetImageProxy(nullptr);
        SetDocProject(nullptr);
        FPrj.reset();
    }

    TCaBluePrintList* Pages() const { return dynamic_cast<TCaBluePrintList*>(FPrj->GetBluePrintList()); }
    TCaImageProxy& Proxy() const { return *FView->CaImageProxy(); }

    // A page of the project showing AFile.
    TCaBluePrint* AddPage(const QString& AFile, const QString& AName)
    {
        auto page = std::make_unique<TCaBluePrint>();
        TCaBluePrint* raw = page.get();
        raw->SetName(AName);
        raw->SetImageFile(AFile);
        raw->SetOwner(Pages());
        EXPECT_GE(Pages()->IOwningList::Add(std::move(page)), 0);
        return raw;
    }
    // A real PNG: white with a black frame, a red block at the top left corner and a green
    // one at the bottom right one, each 20 pixels.
    QString WritePng(const QString& AName, int AWidth, int AHeight)
    {
        QImage img(AWidth, AHeight, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        p.setPen(QPen(Qt::black, 4));
        p.drawRect(2, 2, AWidth - 5, AHeight - 5);
        p.fillRect(0, 0, 20, 20, Qt::red);
        p.fillRect(AWidth - 20, AHeight - 20, 20, 20, Qt::green);
        p.end();
        const QString path = FDir.filePath(AName);
        EXPECT_TRUE(img.save(path, "PNG"));
        return path;
    }
    QString WriteCad(const QString& AName)
    {
        const QString path = FDir.filePath(AName);
        testsupport::WriteFileBytes(path, "0\nEOF\n");
        return path;
    }
    // Makes the page current and loads it as the pages pane does.
    bool Show(TCaBluePrint* APage)
    {
        Pages()->SetCurrentID(APage->GetID());
        const bool result = FView->LoadBluePrint(APage);
        QApplication::processEvents();
        return result;
    }
    // A wheel turn of one notch at the view pixel.
    void Wheel(QPoint APos, bool AUp)
    {
        QWheelEvent event(QPointF(APos), QPointF(FView->Image->mapToGlobal(APos)), QPoint(),
                          QPoint(0, AUp ? 120 : -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(FView->Image, &event);
    }
    QRgb ViewPixel(int X, int Y) { return FView->Image->grab().toImage().pixel(X, Y); }

    QTemporaryDir FDir;
    std::unique_ptr<TCaProject> FPrj;
    std::unique_ptr<TfrmImage> FView;
    TMessages FMessages;
};

} // namespace viewtest
