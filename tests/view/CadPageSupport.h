#pragma once
// A real CAD page in the drawing view: a drawing made in memory, written as a DXF file by the
// program's own writer and opened through the real CAD image and load.
#include "ViewDrawingSupport.h"
#include "Drawing/cad/kit/unsgCADtoDXF.h"
#include "Drawing/cad/kit/unsgDXFConverter.h"
#include "Drawing/cad/unCaCADDraw.h"
#include "Drawing/view/unImgView32.h"
#include <QTimer>

namespace viewtest {

class CadPageTest : public DrawingViewTest {
protected:
    static void SetUpTestSuite()
    {
        DrawingViewTest::SetUpTestSuite();
        RegisterCadDrawClasses();
        RegisterPictureFormats();
        TCaDrawSetting::GetInstance().GetImageLoadTctic()->InitHandleClass();
    }
    static void TearDownTestSuite()
    {
        // The other suites of this program draw through their stand-ins again.
        DrawingViewTest::SetUpTestSuite();
    }
    void SetUp() override
    {
        DrawingViewTest::SetUp();
        FOldGoogle = TCaDrawSetting::GetInstance().GetIsGoogleDrawCAD();
        TCaDrawSetting::GetInstance().SetIsGoogleDrawCAD(false);
    }
    void TearDown() override
    {
        TCaDrawSetting::GetInstance().SetIsGoogleDrawCAD(FOldGoogle);
        DrawingViewTest::TearDown();
    }
    // The drawing AMake builds, written to AName and shown as a page in model space.
    TCaBluePrint* ShowDrawing(const QString& AName, const std::function<void(cadtest::TDrawingMaker&)>& AMake)
    {
        cadtest::TDrawingMaker maker;
        AMake(maker);
        std::unique_ptr<TsgCADImage> image = maker.Take();
        const QString file = FDir.filePath(AName);
        TsgCADtoDXF(image.get()).SaveToFile(file);
        TCaBluePrint* page = AddPage(file, QFileInfo(AName).completeBaseName());
        page->SetLayout(QStringLiteral("模型"));
        EXPECT_TRUE(Show(page));
        EXPECT_TRUE(Proxy().IsCAD());
        return page;
    }
    TsgDXFConverter* Drawing() const
    {
        TCaCadImage* cad = FView->ShownCadImage();
        TsgCADImage* img = cad && cad->CadGraphic() ? cad->CadGraphic()->GetCadImg() : nullptr;
        return img ? img->Converter() : nullptr;
    }
    TsgDXFEntity* Entity(quint64 AHandle) const
    {
        TsgDXFConverter* d = Drawing();
        for (int i = 0; d && i < d->GetCount(csEntities); ++i)
            if (d->GetEntity(csEntities, i)->Handle() == AHandle)
                return d->GetEntity(csEntities, i);
        return nullptr;
    }
    TsgDXFLayer* Layer(const QString& AName) const { return Drawing() ? Drawing()->FindLayer(AName) : nullptr; }
    static bool Shown(const TsgDXFLayer* ALayer) { return ALayer && !ALayer->IsOff && !ALayer->Frozen; }
    // The drawing point of a CAD point.
    TGPointF Canvas(double X, double Y) const
    {
        TGPointF p;
        FView->ShownCadImage()->CADToCanvasCoords(X, Y, p.x, p.y);
        return p;
    }
    QImage Screen()
    {
        FView->Image->repaint();
        return FView->Image->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    bool FOldGoogle = true;
};

// Copies of the view's picture taken while a locate runs (its waits process events).
class TFrameRecorder {
public:
    explicit TFrameRecorder(TImgView32* AImage) : FImage(AImage)
    {
        QObject::connect(&FTimer, &QTimer::timeout, [this] { Frames.push_back(FImage->Bitmap().Image().copy()); });
        FTimer.start(15);
    }
    // The frames that differ from the picture, and the box of the pixels that differ.
    int Differing(const QImage& APicture, QRect* ABox = nullptr) const
    {
        int n = 0;
        QRect box;
        for (const QImage& f : Frames) {
            if (f.size() != APicture.size() || f == APicture)
                continue;
            ++n;
            for (int y = 0; y < f.height(); ++y)
                for (int x = 0; x < f.width(); ++x)
                    if (f.pixel(x, y) != APicture.pixel(x, y))
                        box |= QRect(x, y, 1, 1);
        }
        if (ABox)
            *ABox = box;
        return n;
    }
    std::vector<QImage> Frames;

private:
    TImgView32* FImage;
    QTimer FTimer;
};

} // namespace viewtest
