// The CAD windows of the main window's ribbon on a drawing page added as a user adds it: "图层"
// switches a layer off in the layers dialog, and after OK the page is drawn without it.
#include "RoadDuctSupport.h"
#include "Drawing/cad/kit/unsgCADtoDXF.h"
#include "Drawing/splitter/fmLayers.h"
#include "Drawing/view/unImgView32.h"
#include <QHeaderView>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>

namespace road {
namespace {

// The walk adds a page to the sample project, which the duct walks' base puts back afterwards.
class RoadSplitterTest : public TRoadDucts {
protected:
    // A floor plan of thick red walls on layer "墙" and a white frame on layer "0".
    void WritePlan(const QString& AFileName)
    {
        TsgCADImage image;
        TsgDXFConverter* conv = image.Converter();
        TsgDXFLayer* frame = conv->LayerByName(QStringLiteral("0"));
        TsgDXFLayer* walls = conv->LayerByName(QStringLiteral("墙"));
        walls->LayerColor = TsgColorCAD::Index(1);
        auto add = [conv](std::unique_ptr<TsgDXFEntity> e, TsgDXFLayer* layer) {
            e->SetLayer(layer);
            e->Loads(conv);
            conv->AddEntity(std::move(e));
        };
        for (auto [x1, y1, x2, y2] : {std::tuple{0.0, 0.0, 1000.0, 0.0}, {1000.0, 0.0, 1000.0, 600.0},
                                      {1000.0, 600.0, 0.0, 600.0}, {0.0, 600.0, 0.0, 0.0}}) {
            auto line = std::make_unique<TsgDXFLine>();
            line->Point = {x1, y1, 0};
            line->Point1 = {x2, y2, 0};
            add(std::move(line), frame);
        }
        for (int k = 1; k < 10; ++k) {
            auto wall = std::make_unique<TsgDXFLWPolyline>();
            wall->ConstWidth = 8;
            wall->PolyPoints.append({100.0 * k, 50, 0});
            wall->PolyPoints.append({100.0 * k, 550, 0});
            add(std::move(wall), walls);
        }
        TsgCADtoDXF(&image).SaveToFile(AFileName);
    }
    // Pixels of the drawing view that are about the wall's red.
    int RedPixels()
    {
        const QImage shot = Main()->FImageForm->Image->grab().toImage();
        int red = 0;
        for (int y = 0; y < shot.height(); y += 2)
            for (int x = 0; x < shot.width(); x += 2) {
                const QColor c = shot.pixelColor(x, y);
                red += c.red() > 200 && c.green() < 60 && c.blue() < 60;
            }
        return red;
    }
    QTemporaryDir FFolder;
};

TEST_F(RoadSplitterTest, ALayerSwitchedOffInTheLayersDialogLeavesThePage)
{
    ASSERT_TRUE(FFolder.isValid());
    WritePlan(QDir(FFolder.path()).filePath(U("墙体平面.dxf")));
    AddDrawingPages(FFolder.path());
    ASSERT_TRUE(WaitUntil([this] { return RedPixels() > 20; })) << "the walls are drawn red at first";
    Shot(QStringLiteral("1-page"));

    bool seen = false;
    Answers.Then([&](QWidget* AWindow) {
        auto* dialog = qobject_cast<TfmLayers*>(AWindow);
        ASSERT_NE(dialog, nullptr) << WindowText(AWindow).toStdString();
        seen = true;
        EXPECT_EQ(dialog->windowTitle(), U("图层特性管理器"));
        QTreeWidget* list = dialog->lvLayers;
        QTreeWidgetItem* walls = nullptr;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (list->topLevelItem(i)->text(0) == U("墙"))
                walls = list->topLevelItem(i);
        ASSERT_NE(walls, nullptr);
        const QRect row = list->visualItemRect(walls);
        const int on = list->header()->sectionSize(0) + list->header()->sectionSize(1) / 2;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(on, row.center().y()));
        Shot(QStringLiteral("2-layers"), dialog);
        QTest::mouseClick(dialog->btnOK, Qt::LeftButton);
    });
    ASSERT_TRUE(ClickRibbon("actLayers"));
    ASSERT_TRUE(WaitUntil([&] { return seen; }));
    EXPECT_TRUE(WaitUntil([this] { return RedPixels() == 0; })) << "the walls' layer is off";
    Shot(QStringLiteral("3-without-walls"));
}

} // namespace
} // namespace road
