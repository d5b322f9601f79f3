// The CAD windows of the main window's ribbon on a drawing page added as a user adds it: "图层"
// switches a layer off in the layers dialog, and after OK the page is drawn without it;
// "拆分当前图纸" frames floors of the page, previews one and saves two in a batch as new pages.
#include "RoadDuctSupport.h"
#include "Drawing/cad/kit/unsgCADtoDXF.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/project/unCaImageProxy.h"
#include "Drawing/splitter/fmBatchSave.h"
#include "Drawing/splitter/fmLayers.h"
#include "Drawing/splitter/fmSpliter.h"
#include "Drawing/splitter/fmSplitPieceName.h"
#include "Drawing/splitter/fmSplitPreview.h"
#include "Drawing/splitter/unCaSplitSaveDirBox.h"
#include "Drawing/view/unImgView32.h"
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>

namespace road {
namespace {

// The splitter's view pixel of a drawing point (drawing units).
QPoint SplitterAt(TfrmSpliter* AWindow, double X, double Y)
{
    double bx = 0, by = 0;
    AWindow->CadImage()->CADToCanvasCoords(X, Y, bx, by);
    return AWindow->BluePrintPointToMouse(bx, by);
}

void SplitterMouse(TfrmSpliter* AWindow, QEvent::Type AType, QPoint APos, Qt::MouseButton AButton,
                   Qt::MouseButtons AButtons)
{
    QMouseEvent e(AType, QPointF(APos), QPointF(AWindow->Image->mapToGlobal(APos)), AButton, AButtons, Qt::NoModifier);
    QApplication::sendEvent(AWindow->Image, &e);
}

// A left drag from A to B on the splitter's view, or a click where A is B.
void SplitterDrag(TfrmSpliter* AWindow, QPoint A, QPoint B, Qt::MouseButton AButton = Qt::LeftButton)
{
    SplitterMouse(AWindow, QEvent::MouseMove, A, Qt::NoButton, Qt::NoButton);
    SplitterMouse(AWindow, QEvent::MouseButtonPress, A, AButton, AButton);
    SplitterMouse(AWindow, QEvent::MouseMove, (A + B) / 2, Qt::NoButton, AButton);
    SplitterMouse(AWindow, QEvent::MouseMove, B, Qt::NoButton, AButton);
    SplitterMouse(AWindow, QEvent::MouseButtonRelease, B, AButton, Qt::NoButton);
}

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

TEST_F(RoadSplitterTest, TheCurrentDrawingIsSplitIntoNewPagesThroughThePreviewAndTheBatch)
{
    ASSERT_TRUE(FFolder.isValid());
    WritePlan(QDir(FFolder.path()).filePath(U("合并平面.dxf")));
    AddDrawingPages(FFolder.path());
    ASSERT_TRUE(WaitUntil([this] { return RedPixels() > 20; }));
    TCaBluePrint* page = CurrentPage();
    ASSERT_NE(page, nullptr);
    const QString pageId = page->GetIDPath();
    TCaProject* project = Main()->GetCurProject();
    auto* pages = dynamic_cast<TCaBluePrintList*>(project->GetBluePrintList());
    const int before = pages->Count();

    // A page of another layout than "模型" cannot be split: the command is off for a paper
    // layout, and refuses with a message for a layout the state lets through.
    const QString layout = page->GetLayout();
    page->SetLayout(U("布局1"));
    TCaRibbonButton* split = RibbonButton("actSplitCurrentImage");
    ASSERT_NE(split, nullptr);
    EXPECT_TRUE(WaitUntil([&] { return !split->isEnabled(); }));
    page->SetLayout(QStringLiteral("klcf_M"));
    QString refusal;
    Answers.Then([&](QWidget* AWindow) {
        refusal = WindowText(AWindow);
        QAbstractButton* ok = FindButton(AWindow, U("确定"));
        ASSERT_NE(ok, nullptr) << refusal.toStdString();
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    ASSERT_TRUE(ClickRibbon("actSplitCurrentImage"));
    ASSERT_TRUE(WaitUntil([&] { return !refusal.isEmpty(); }));
    EXPECT_TRUE(refusal.contains(U("当前图纸必须是CAD模型才能进行拆分！"))) << refusal.toStdString();
    page->SetLayout(layout);

    bool previewSeen = false, batchSeen = false, stayedAfterPreview = false, closedAfterBatch = false;
    QString caption;
    Answers.Then([&](QWidget* AWindow) {
        QPointer<TfrmSpliter> spliter = qobject_cast<TfrmSpliter*>(AWindow);
        ASSERT_TRUE(spliter) << WindowText(AWindow).toStdString();
        caption = spliter->windowTitle();
        ASSERT_TRUE(spliter->IsLoaded());
        EXPECT_TRUE(spliter->IsCurrentImage());
        Shot(QStringLiteral("4-splitter"), spliter);
        // Loaded before it was shown maximised, the drawing is fitted to the room it got.
        const QRect room =
            QRect(0, 0, spliter->Image->ViewportWidth(), spliter->Image->ViewportHeight()).adjusted(-2, -2, 2, 2);
        EXPECT_TRUE(room.contains(SplitterAt(spliter, 0, 0)) && room.contains(SplitterAt(spliter, 1000, 600)));

        // One floor previewed and saved: the splitter stays.
        Answers.Then([&](QWidget* APreview) {
            auto* preview = qobject_cast<TfrmSplitPreview*>(APreview);
            ASSERT_NE(preview, nullptr) << WindowText(APreview).toStdString();
            previewSeen = true;
            EXPECT_TRUE(preview->cbbSavePath->isHidden());
            preview->edtFileName->setText(U("三层"));
            Shot(QStringLiteral("5-preview"), preview);
            QTest::mouseClick(preview->btnSave, Qt::LeftButton);
        });
        spliter->actSplit->trigger();
        SplitterDrag(spliter, SplitterAt(spliter, 50, 580), SplitterAt(spliter, 450, 20));
        ASSERT_TRUE(WaitUntil([&] { return previewSeen && QApplication::activeModalWidget() == spliter; }));
        stayedAfterPreview = spliter && spliter->isVisible();

        // Two floors named in a batch; the right click saves them and OK closes the splitter.
        spliter->actBatchSplit->trigger();
        for (auto [name, left] : {std::pair{"一层", 50.0}, std::pair{"二层", 550.0}}) {
            SplitterDrag(spliter, SplitterAt(spliter, left, 580), SplitterAt(spliter, left + 400, 20));
            ASSERT_TRUE(spliter->frmSplitPieceName->isVisible());
            spliter->frmSplitPieceName->edName->setText(U(name));
            QTest::mouseClick(spliter->frmSplitPieceName->btnOK, Qt::LeftButton);
        }
        ASSERT_EQ(spliter->SplitPieceList().size(), 2u);
        Shot(QStringLiteral("6-batch"), spliter);
        Answers.Then([&](QWidget* ABatch) {
            auto* batch = qobject_cast<TfrmBatchSave*>(ABatch);
            ASSERT_NE(batch, nullptr) << WindowText(ABatch).toStdString();
            batchSeen = true;
            EXPECT_EQ(batch->lstPageNameList->count(), 2);
            Shot(QStringLiteral("7-batch-save"), batch);
            QTest::mouseClick(batch->btnSave, Qt::LeftButton);
        });
        const QPoint p = SplitterAt(spliter, 500, 300);
        SplitterDrag(spliter, p, p, Qt::RightButton);
        closedAfterBatch = !spliter || !spliter->isVisible();
    });
    ASSERT_TRUE(ClickRibbon("actSplitCurrentImage"));
    ASSERT_TRUE(WaitUntil([&] { return batchSeen && QApplication::activeModalWidget() == nullptr; }, 60000))
        << Answers.Seen.join(u'|').toStdString();
    EXPECT_EQ(caption, U("拆分当前图纸"));
    EXPECT_TRUE(previewSeen);
    EXPECT_TRUE(stayedAfterPreview) << "a single preview leaves the splitter open";
    EXPECT_TRUE(closedAfterBatch) << "OK of the batch closes the splitter";

    EXPECT_EQ(pages->Count(), before + 3);
    const QString folder = TCaImageProxy::GetImagePath();
    QStringList listed;
    QListWidget* list = Main()->FPagesFormObj->lbList;
    EXPECT_TRUE(WaitUntil([&] {
        listed.clear();
        for (int i = 0; i < list->count(); ++i)
            listed << list->item(i)->text();
        return listed.contains(U("一层_模型")) && listed.contains(U("二层_模型")) && listed.contains(U("三层_模型"));
    })) << listed.join(u'|').toStdString();
    for (const char* file : {"一层.dxf", "二层.dxf", "三层.dxf"})
        EXPECT_TRUE(QFileInfo::exists(folder + U(file))) << file;

    // The page split keeps its image in the drawing view, which draws it as before.
    EXPECT_EQ(CurrentPage()->GetIDPath(), pageId);
    EXPECT_EQ(CurrentPage()->GetCaBaseImage(), View()->CaImageProxy()->GetCaBaseImage());
    View()->Image->update();
    EXPECT_TRUE(WaitUntil([this] { return RedPixels() > 20; })) << "the page is still drawn";
    Shot(QStringLiteral("8-after"));
}

} // namespace
} // namespace road
