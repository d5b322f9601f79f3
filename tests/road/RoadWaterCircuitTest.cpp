// "管道回路识别" in the real window: a water drawing added as a page, the sample's water pipe
// class pressed in "工程构件", the command started from the "智能布置" bar, the riser and its
// "DN100" text clicked, the settings confirmed after a right click and the pipes placed by a
// second right click.
#include "RoadSupport.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/project/unCaComponentList.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/systems/unCaLoop.h"
#include "CommForm/compviews/unCaCompSetPageView.h"
#include "Drawing/cad/unCaCadImage.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/recognition/forms/unFrmIdentifyWaterCircuitSetting.h"
#include "Drawing/recognition/unCaIdentifyWaterCircuitCommand.h"
#include "Drawing/recognition/unCaImageCADOper.h"
#include "Drawing/view/fmImage.h"
#include "Drawing/view/unImgView32.h"
#include "Forms/library_forms/unFrmComponentSet.h"
#include "Shell/forms/fmAddPage.h"
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWizard>
#include <optional>

namespace road {
namespace {

// A riser with a branch ending on its middle, both on the supply layer, and "DN100" under the
// riser, in millimetres.
bool WriteWaterPlan(const QString& AFile)
{
    // With -c, the arguments after the script text start at sys.argv[1], which is how AFile
    // reaches doc.saveas. The test's clicks depend on these coordinates: the riser runs along y =
    // 0 from x = 0 to 10000, and the branch comes down at x = 5000 and ends on it.
    const QString script = QStringLiteral(R"(
import sys, ezdxf
doc = ezdxf.new('R2010')
doc.header['$INSUNITS'] = 4
doc.layers.add('给排水-给水', color=3)
msp = doc.modelspace()
msp.add_line((0, 0), (10000, 0), dxfattribs={'layer': '给排水-给水'})
msp.add_line((5000, 4000), (5000, 0), dxfattribs={'layer': '给排水-给水'})
msp.add_text('DN100', dxfattribs={'layer': '给排水-给水', 'height': 250, 'insert': (1500, -400)})
doc.saveas(sys.argv[1])
)");
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script, AFile});
    // waitForFinished is also false when the interpreter cannot start or needs more than 60
    // seconds, and a failed ezdxf import ends in a non-zero exit code. The file check comes last,
    // so true means the drawing is really on disk.
    return python.waitForFinished(60000) && python.exitCode() == 0 && QFileInfo::exists(AFile);
}

// Helpers that turn drawing coordinates into clicks on the real view and count what was placed.
// ScreenOf and SpotOf dereference the shown CAD image, so they may be used only once a CAD page is
// displayed.
class RoadWaterCircuit : public TRoad {
protected:
    TCaImageMediator& Mediator() const { return TCaImageMediator::GetInstance(); }
    TCaProject* Project() const { return Main()->GetCurProject(); }
    TfrmImage* View() const { return Main()->FImageForm; }
    // Goes from CAD units to canvas coordinates and from there to screen pixels. The result fits
    // only the current zoom and offset, so work it out just before the click instead of keeping
    // it.
    QPoint ScreenOf(double X, double Y) const
    {
        QPointF canvas;
        View()->ShownCadImage()->CADToCanvasCoords(X, Y, canvas.rx(), canvas.ry());
        return View()->DrawingToScreen(canvas.x(), canvas.y());
    }
    void Click(Qt::MouseButton AButton, QPoint AAt)
    {
        // repaint() paints at once rather than queuing, so the view is drawn before the mouse
        // events arrive.
        View()->Image->repaint();
        QTest::mouseMove(View()->Image, AAt);
        QTest::mouseClick(View()->Image, AButton, {}, AAt);
        QApplication::processEvents();
    }
    // A spot of the entity's box that picks it, on the screen; none when no spot does.
    std::optional<QPoint> SpotOf(TsgDXFEntity* AEntity) const
    {
        const QRectF b = AEntity->Box();
        TCaImageCADOper* oper = View()->CaImageCADOper();
        // Tries a 19 by 19 grid strictly inside the box, row by row. For a box 1000 wide the
        // columns lie 50, 100, and so on up to 950 from its left, never on the border.
        for (int j = 1; j < 20; ++j)
            for (int i = 1; i < 20; ++i) {
                QPointF c;
                View()->ShownCadImage()->CADToCanvasCoords(b.left() + b.width() * i / 20, b.top() + b.height() * j / 20,
                                                           c.rx(), c.ry());
                const QPoint at = View()->DrawingToScreen(c.x(), c.y());
                // A click can only land on a whole pixel, so the rounded point is converted back
                // and picked from there. Testing the exact grid point could accept a spot that the
                // real click then misses.
                const TGPointF hit = View()->ScreenToDrawing(at.x(), at.y());
                if (oper->PickupEntity(hit.x, hit.y) == AEntity)
                    return at;
            }
        return std::nullopt;
    }
    int LineComponentsOn(const TCaBluePrint* APage) const
    {
        // Counts over the whole project and keeps the line components whose page paths include
        // this page, so components on the sample's own pages do not add to the result.
        int n = 0;
        TCaComponentList* comps = Project()->GetCaComponentList();
        for (int i = 0; i < comps->Count(); ++i)
            if (auto* c = dynamic_cast<TCaComponent*>(comps->GetItem(i)); c && c->GetDigitizerType() == tdtLines &&
                                                                          c->GetBluePrintIDPathList().contains(APage->GetIDPath()))
                ++n;
        return n;
    }
};

} // namespace

TEST_F(RoadWaterCircuit, ARiserTracedFromOneClickIsPlacedAsPipesBySecondRightClick)
{
    ASSERT_TRUE(WaitUntil([this] {
        TCaBluePrint* page = Project() ? Mediator().GetCurBluePrint() : nullptr;
        return page && page->GetImageOpen();
    })) << "the sample project's first page never showed";
    QTemporaryDir folder;
    ASSERT_TRUE(WriteWaterPlan(QDir(folder.path()).filePath(QStringLiteral("给水.dxf"))));
    auto* pages = dynamic_cast<TCaBluePrintList*>(Project()->GetBluePrintList());
    ASSERT_NE(pages, nullptr);
    // Taken before the import, because the old count is also the index the new page gets: with 2
    // pages before, the new one is expected at index 2.
    const int pageCount = pages->Count();

    // "添加图纸": the folder chosen through "浏览", its drawing's model space added.
    Answers.Then([this, &folder](QWidget* AWindow) {
        // The handler is queued before the ribbon click that opens the wizard. The one for the
        // file dialog is likewise queued before "浏览" is pressed, since a modal dialog would hold
        // up the code after the click.
        auto* wizard = qobject_cast<TfrmAddPages*>(AWindow);
        ASSERT_NE(wizard, nullptr) << WindowText(AWindow).toStdString();
        QTest::mouseClick(wizard->button(QWizard::NextButton), Qt::LeftButton);
        Answers.Then([&folder](QWidget* AFiles) {
            auto* files = qobject_cast<QFileDialog*>(AFiles);
            ASSERT_NE(files, nullptr) << WindowText(AFiles).toStdString();
            files->setDirectory(folder.path());
            // QFileDialog::accept is protected, so it is invoked by name through the meta-object.
            QMetaObject::invokeMethod(files, "accept");
        });
        QTest::mouseClick(wizard->btnBrowse, Qt::LeftButton);
        QTest::mouseClick(wizard->button(QWizard::NextButton), Qt::LeftButton);
        QTest::mouseClick(wizard->button(QWizard::NextButton), Qt::LeftButton);
        QTest::mouseClick(wizard->button(QWizard::FinishButton), Qt::LeftButton);
    });
    ASSERT_TRUE(ClickRibbon("actAddPic"));
    ASSERT_TRUE(WaitUntil([&] {
        TCaBluePrint* page = Mediator().GetCurBluePrint();
        return pages->Count() > pageCount && page == pages->GetBluePrint(pageCount) && page->GetImageOpen();
    })) << "the drawing did not become the shown page";
    TCaBluePrint* page = Mediator().GetCurBluePrint();
    // An open page is not enough for the coordinate helpers, which need the CAD image itself.
    ASSERT_TRUE(WaitUntil([this] { return View()->ShownCadImage() != nullptr; }));

    // The sample's water pipe class pressed in "工程构件".
    auto* panel = Main()->FComponentSetFormObj;
    ASSERT_NE(panel, nullptr);
    // The project set to water supply with a system number, as the system number window leaves it.
    Project()->SetCurPrjSepc(U("给排水"));
    auto* loops = dynamic_cast<TCaLoopList*>(Project()->CurLoopList());
    ASSERT_NE(loops, nullptr);
    // A current loop the sample already has is kept; "JL1" is added only when there is none.
    if (!loops->GetCurLoop())
        loops->SetCurLoop(loops->GetLoop(loops->AddLoop(U("JL1"))));
    panel->ShowCurSpecItem();
    int row = -1;
    TCaComponentSet* pipes = nullptr;
    // Closed rows opened by clicks on their expand marks until the pipe class shows.
    for (int round = 0; round < 6 && !pipes; ++round) {
        int closed = -1;
        for (int i = 0; i < panel->lbCompSet->count() && !pipes; ++i) {
            auto* item = panel->ListRow(i);
            if (!item)
                continue;
            // The class is recognised by its specialty and line type, not by its name, so renaming
            // it in the sample does no harm.
            if (auto* set = dynamic_cast<TCaComponentSet*>(item->GetDataObj());
                set && set->GetCompSpec() == U("给排水") && set->GetDigitizerType() == tdtLines) {
                pipes = set;
                row = i;
            } else if (closed < 0 && !item->GetExpanded() && item->Count() > 0) {
                closed = i;
            }
        }
        if (pipes || closed < 0)
            break;
        QListWidgetItem* item = panel->lbCompSet->item(closed);
        panel->lbCompSet->scrollToItem(item);
        const QRect r = panel->lbCompSet->visualItemRect(item);
        // The expand mark moves right by 8 pixels per level: on a level 2 row the click lands 2 *
        // 8 + 8 = 24 pixels from the row's left edge.
        QTest::mouseClick(panel->lbCompSet->viewport(), Qt::LeftButton, {},
                          QPoint(r.left() + panel->ListRow(closed)->GetLevel() * 8 + 8, r.center().y()));
        QTest::qWait(50);
    }
    Answers.Clear();
    // Gathered only for the failure message: each entry is a row's level followed by its name.
    QStringList rows;
    for (int i = 0; i < panel->lbCompSet->count(); ++i)
        if (auto* item = panel->ListRow(i))
            rows << QString::number(item->GetLevel()) + item->GetName();
    ASSERT_NE(pipes, nullptr) << "the sample has no water pipe class in the panel: " << rows.join(u'|').toStdString();
    // Scrolled first, because visualItemRect is relative to the viewport and a row out of view
    // would give a point outside it.
    panel->lbCompSet->scrollToItem(panel->lbCompSet->item(row));
    QTest::mouseClick(panel->lbCompSet->viewport(), Qt::LeftButton, {},
                      panel->lbCompSet->visualItemRect(panel->lbCompSet->item(row)).center());
    QTest::qWait(100);
    Answers.Clear();

    ASSERT_TRUE(WaitUntil([this] {
        TCaRibbonButton* button = RibbonButton("actIdentifyWaterCircuit");
        return button && button->isVisible();
    })) << "the component tools do not show 管道回路识别";
    ASSERT_TRUE(ClickRibbon("actIdentifyWaterCircuit"));
    auto* command = dynamic_cast<TCaIdentifyWaterCircuitCommand*>(Mediator().GetCommand());
    ASSERT_NE(command, nullptr) << "the command is current";

    // x = 1000 is on the riser and 4000 short of the branch, so only the riser can be meant.
    Click(Qt::LeftButton, ScreenOf(1000, 0));
    ASSERT_EQ(command->OriginalLineList().size(), 1u) << "the riser is picked";
    // The plan holds a single text, so the first one found is "DN100".
    TsgDXFConverter* conv = View()->CaImageCADOper()->GetCADImage()->Converter();
    TsgDXFEntity* text = nullptr;
    for (int i = 0; i < conv->GetCount(csEntities) && !text; ++i)
        if (dynamic_cast<TsgDXFText*>(conv->GetEntity(csEntities, i)))
            text = conv->GetEntity(csEntities, i);
    ASSERT_NE(text, nullptr);
    const std::optional<QPoint> spot = SpotOf(text);
    ASSERT_TRUE(spot) << "no spot of the text picks it";
    Click(Qt::LeftButton, *spot);
    ASSERT_EQ(command->TextEntity(), text);
    Shot(QStringLiteral("1-picked"));

    // An ASSERT inside the handler leaves only the handler, not the test. The flag, set after the
    // cast check, lets the test itself stop if the wrong window came up.
    bool asked = false;
    Answers.Then([&](QWidget* AWindow) {
        auto* dialog = qobject_cast<TfrmIdentifyWaterCircuitSetting*>(AWindow);
        ASSERT_NE(dialog, nullptr) << WindowText(AWindow).toStdString();
        asked = true;
        EXPECT_EQ(dialog->windowTitle(), U("管道回路识别设置"));
        // toInt gives 0 for empty or non-numeric text, so those become 25, while a diameter
        // already filled in, such as 100, stays.
        if (dialog->etPipeDiameter->text().toInt() < 1)
            dialog->etPipeDiameter->setText(U("25"));
        ShotWith(QStringLiteral("2-settings"), dialog);
        QTest::mouseClick(dialog->btnOK, Qt::LeftButton);
    });
    // (8000, 3000) is empty paper, right of the branch and above the riser, so the click cannot
    // hit an entity.
    Click(Qt::RightButton, ScreenOf(8000, 3000));
    ASSERT_TRUE(WaitUntil([&] { return Answers.Pending() == 0 && !QApplication::activeModalWidget(); }));
    ASSERT_TRUE(asked);
    // One traced line group with two members: the branch was never clicked and is found by its end
    // touching the riser.
    ASSERT_EQ(command->LineList().size(), 1u);
    EXPECT_EQ(command->LineList()[0]->Count(), 2) << "the riser and its branch";
    EXPECT_EQ(command->GetDrawingHint(), U("右键开始布置构件，ESC取消"));
    Shot(QStringLiteral("3-traced"));

    Click(Qt::RightButton, ScreenOf(8000, 3000));
    ASSERT_TRUE(WaitUntil([&] { return !QApplication::activeModalWidget(); }));
    // The branch meets the riser at x = 5000, giving pipes from 0 to 5000 and from 5000 to 10000,
    // plus the branch itself: 3.
    EXPECT_EQ(LineComponentsOn(page), 3) << "the riser cut by the branch, and the branch";
    // Only the address is compared; the command must not be dereferenced after placing, as it is
    // no longer the current one.
    EXPECT_NE(Mediator().GetCommand(), command);
    View()->RefreshImage(true);
    Shot(QStringLiteral("4-placed"));
    EXPECT_TRUE(Answers.Unexpected.isEmpty()) << Answers.Unexpected.join(u'|').toStdString();
}

} // namespace road
