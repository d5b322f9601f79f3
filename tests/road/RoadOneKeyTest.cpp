// One-key identification of devices as a user reaches it: a DXF plan of three kinds of device
// blocks added as a page, "一键识别设备" on the ribbon, one kind bound through the ellipsis and
// the set picker, another by "自动关联构件类", OK over the whole page; then again over a region
// drawn on the view and ended with a right click.
#include "RoadPageSupport.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/foundation/unCaHashTable.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/systems/ui/unFrmLoopEditor.h"
#include "BusiModel/systems/unCaLoop.h"
#include "CommForm/unZephraGrid.h"
#include "CommForm/unZephraGridInplaceEdit.h"
#include "Drawing/cad/unCaCadImage.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/recognition/forms/unFrmOneKeyIdentify.h"
#include "Drawing/recognition/unCaOneKeyEquip.h"
#include "Drawing/view/fmImage.h"
#include "Drawing/view/unImgView32.h"
#include "Forms/component_forms/unFrmSelCompSetView.h"
#include "Shell/forms/fmAddPage.h"
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QWizard>

namespace road {
namespace {

// Lamps at x 2000 and 6000, sockets at 2000 and 6000, one switch "开关" at 2000 and a fan that
// stays unbound, in millimetres; each block a 400 x 400 square.
bool WritePlan(const QString& AFile)
{
    // The script's lines start in column 0, because Python would refuse a shared indentation. Unit
    // code 4 is millimetres in DXF. The plan has six inserts of four block kinds, and the dialog
    // is later expected to show one row per kind, so four rows.
    const QString script = QStringLiteral(R"(
import sys, ezdxf
doc = ezdxf.new('R2010')
doc.header['$INSUNITS'] = 4
doc.layers.add('设备')
for name in ('LAMP', 'SOCKET', '开关', 'FAN'):
    b = doc.blocks.new(name)
    b.add_lwpolyline([(-200, -200), (200, -200), (200, 200), (-200, 200)], close=True)
msp = doc.modelspace()
msp.add_line((0, 0), (8000, 6000))
for x in (2000, 6000):
    msp.add_blockref('LAMP', (x, 4000), dxfattribs={'layer': '设备'})
    msp.add_blockref('SOCKET', (x, 3000), dxfattribs={'layer': '设备'})
msp.add_blockref('开关', (2000, 2000), dxfattribs={'layer': '设备'})
msp.add_blockref('FAN', (6000, 1000), dxfattribs={'layer': '设备'})
doc.saveas(sys.argv[1])
)");
    QProcess python;
    // The script goes as one list argument with no shell between, so its quotes and line breaks
    // need no escaping. With -c the first entry of sys.argv is "-c" itself, which makes AFile
    // entry 1.
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script, AFile});
    // The order counts: the exit code means something only once the process has finished. A Python
    // that doesn't start, a run over 60 seconds, a missing ezdxf and a file that was not written
    // all end in false.
    return python.waitForFinished(60000) && python.exitCode() == 0 && QFileInfo::exists(AFile);
}

// The helpers below read results from the project's model, not from the screen. ClickCell and
// OnView go the other way and turn rows and drawing coordinates into places to click.
class RoadOneKey : public TRoadPages {
protected:
    TCaImageMediator& Mediator() const { return TCaImageMediator::GetInstance(); }
    TCaProject* Project() const { return Main()->GetCurProject(); }
    // Needs an open project, since Project() is dereferenced here.
    TCaComponentSetList* Sets() const { return dynamic_cast<TCaComponentSetList*>(Project()->GetComponentSetList()); }
    // The point components of the shown page per set name.
    std::map<QString, int> PlacedBySet() const
    {
        // Sets that share a name are counted together. A set without components on the page gets
        // no entry, and reading it with [] then gives 0.
        std::map<QString, int> placed;
        // A page has to be current, as its path is compared with the first page path of the
        // components.
        TCaBluePrint* page = Mediator().GetCurBluePrint();
        for (int i = 0; i < Sets()->Count(); ++i) {
            TCaComponentSet* set = Sets()->GetSet(i);
            for (int c = 0; c < set->Count(); ++c)
                if (auto* comp = dynamic_cast<TCaComponent*>(set->GetItem(c)); comp && comp->GetFirstBluePrintIDPath() == page->GetIDPath())
                    ++placed[set->GetName()];
        }
        return placed;
    }
    // Gives the index among the dialog's data rows, which is not the grid's row; ProviderToRawRow
    // makes the step between them. The result is -1 when no row carries the block's name.
    static int DataRowOf(TfrmOneKeyIdentify* AForm, const QString& ABlock)
    {
        for (int i = 0; i < AForm->Rows()->Count(); ++i)
            if (AForm->Row(i)->GetEntName() == ABlock)
                return i;
        return -1;
    }
    // Finds the column by its field, so a changed column order doesn't break the walk; -1 when the
    // field has no column.
    static int ColumnOf(TZephraGrid* AGrid, const QString& AField)
    {
        for (int c = 0; c < AGrid->Columns()->Count(); ++c)
            if (AGrid->GetColumn(c)->FieldName() == AField)
                return c;
        return -1;
    }
    // ARow is a row of the grid with its title rows counted, not a data row.
    static void ClickCell(TZephraGrid* AGrid, int ACol, int ARow)
    {
        // The delay is longer than the double click interval, so this press can't pair up with an
        // earlier one and arrive as a double click.
        QTest::mouseClick(AGrid->viewport(), Qt::LeftButton, {}, AGrid->CellRect(ACol, ARow).center(),
                          QApplication::doubleClickInterval() + 50);
        QApplication::processEvents();
    }
    // The view's canvas point of a drawing point in millimetres, on the screen of the view.
    QPoint OnView(double X, double Y) const
    {
        // Two conversions follow each other: drawing millimetres to the CAD image's canvas, then
        // canvas to a position in the view, which the test uses for clicks on view->Image.
        TfrmImage* view = Main()->FImageForm;
        QPointF canvas;
        view->ShownCadImage()->CADToCanvasCoords(X, Y, canvas.rx(), canvas.ry());
        return view->DrawingToScreen(canvas.x(), canvas.y());
    }
};

} // namespace

// The first pass fills the page from the whole plan and the second adds the inserts of a region
// beside them, so the second pass's counts build on the first's: lamps 2 then 3, switches 1 then
// 2.
TEST_F(RoadOneKey, KindsBoundByHandAndByRulesArePlacedOnThePageAndInARegion)
{
    // The project may still be missing while the program starts, so it is tested before the
    // mediator is asked for the page.
    ASSERT_TRUE(WaitUntil([this] {
        TCaBluePrint* page = Project() ? Mediator().GetCurBluePrint() : nullptr;
        return page && page->GetImageOpen();
    })) << "the sample project's first page never showed";
    // Holds just the one drawing, as the folder is handed over whole to the file dialog; it is
    // removed when the test ends.
    QTemporaryDir folder;
    ASSERT_TRUE(WritePlan(QDir(folder.path()).filePath(QStringLiteral("devices.dxf"))));
    // An ASSERT inside the helper leaves only the helper. This wrapper ends the test as well, so
    // that nothing below runs on the wrong page.
    ASSERT_NO_FATAL_FAILURE(AddDrawingPages(folder.path()));
    TfrmImage* view = Main()->FImageForm;
    auto* loops = dynamic_cast<TCaLoopList*>(Project()->CurLoopList());
    ASSERT_NE(loops, nullptr);
    ASSERT_GT(loops->Count(), 0) << "the sample's speciality has system numbers";
    // The text expected in the dialog's system box: the speciality, a slash and the full code of
    // the current loop.
    const QString loopText = Project()->GetCurPrjSpec() + QLatin1Char('/')
                             + dynamic_cast<TCaLoop*>(loops->GetCurLoop())->FullLoopCode();

    // The dialog: LAMP through the ellipsis and the picker's library page, "开关" by the rules.
    QString libraryName;
    // Starts false, so a handler left early by one of its ASSERTs also fails the check after the
    // dialog.
    bool bothBound = false;
    Answers.Then([&](QWidget* AWindow) {
        auto* form = qobject_cast<TfrmOneKeyIdentify*>(AWindow);
        ASSERT_NE(form, nullptr) << WindowText(AWindow).toStdString();
        ASSERT_EQ(form->Rows()->Count(), 4);
        EXPECT_EQ(form->cbLoop->currentText(), loopText);
        Shot(QStringLiteral("1-dialog"), form);
        TZephraGrid* grid = form->zqgMainEquip;
        const int lamp = DataRowOf(form, QStringLiteral("LAMP"));
        ASSERT_GE(lamp, 0);
        // Queued inside the outer handler and before the ellipsis is clicked, because the picker
        // opens while this dialog is still up.
        Answers.Then([&libraryName](QWidget* APicker) {
            auto* picker = qobject_cast<TfrmLoopEditor*>(APicker);
            ASSERT_NE(picker, nullptr) << WindowText(APicker).toStdString();
            EXPECT_EQ(picker->windowTitle(), U("选择设备"));
            picker->frmLoopEditorFrame->pgcSel->setCurrentIndex(1);
            QListWidget* list = picker->frmLoopEditorFrame->frmSelCompSetView->lvCompSet;
            ASSERT_GT(list->count(), 0);
            // The fluorescent lamp is preferred, but the first set of the library serves as well:
            // later checks go by the block's name, not by the set picked here.
            const QList<QListWidgetItem*> lamps = list->findItems(U("单管荧光灯"), Qt::MatchExactly);
            QListWidgetItem* item = lamps.isEmpty() ? list->item(0) : lamps.first();
            libraryName = item->text();
            const QPoint at = list->visualItemRect(item).center();
            // The delayed click selects the item, and the double click at the same point follows
            // as a gesture of its own.
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at, QApplication::doubleClickInterval() + 50);
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        });
        Answers.ThenClick(U("确定"));
        // The data row is turned into the grid's own row before the click.
        ClickCell(grid, ColumnOf(grid, QStringLiteral("Name")), grid->ProviderToRawRow(lamp));
        // F2 goes to whichever widget holds the focus after the click, as a real key press would.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        QApplication::processEvents();
        TZephraGridInplaceEdit* editor = grid->GetInplaceEditor();
        ASSERT_TRUE(editor && editor->isVisible()) << "the cell's editor with its ellipsis button";
        QTest::mouseClick(editor, Qt::LeftButton, {}, editor->ButtonRect().center());
        // The row's flag tells that the binding has arrived; the failure text lists the windows
        // seen until then.
        ASSERT_TRUE(WaitUntil([&] { return form->Row(lamp)->FIsRelation; }, 10000)) << Answers.Seen.join(u'|').toStdString();
        Answers.ThenClick(U("是"));
        // The button is found by its default action, so its caption and place don't matter.
        for (QToolButton* button : form->findChildren<QToolButton*>())
            if (button->defaultAction() == form->actAutoBindCompSet)
                QTest::mouseClick(button, Qt::LeftButton);
        const int sw = DataRowOf(form, U("开关"));
        ASSERT_GE(sw, 0);
        // The flag and the set are tested before the name is read, so an unbound row gives false
        // and no null access.
        bothBound = form->Row(sw)->FIsRelation && form->Row(sw)->CompSet()
                    && form->Row(sw)->CompSet()->GetName() == U("单联单控开关");
        EXPECT_FALSE(form->Row(DataRowOf(form, QStringLiteral("FAN")))->FIsRelation);
        grid->repaint();
        Shot(QStringLiteral("2-bound"), form);
        EXPECT_TRUE(form->rbWholePage->isChecked());
        Answers.ThenClick(U("确定"));   // "识别完毕！"
        QTest::mouseClick(form->btnOK, Qt::LeftButton);
    });
    ASSERT_TRUE(ClickRibbon("actOneKeyPick")) << "the command is off on a CAD page";
    // An empty queue is not enough, since the last answered window may still be closing; no modal
    // window may be left either.
    ASSERT_TRUE(WaitUntil([this] { return Answers.Pending() == 0 && !QApplication::activeModalWidget(); }, 30000))
        << Answers.Seen.join(u'|').toStdString();
    EXPECT_TRUE(bothBound) << "automatic binding found the library set through the rules";
    EXPECT_TRUE(Answers.Unexpected.isEmpty()) << Answers.Unexpected.join(u'|').toStdString();
    std::map<QString, int> placed = PlacedBySet();
    EXPECT_EQ(placed[U("LAMP")], 2) << "the lamps' set is named by the legend";
    EXPECT_EQ(placed[U("开关")], 1);
    // The table is searched by the block's name. The set found there bears that name too, although
    // the block was bound to the library set "单联单控开关".
    EXPECT_EQ(dynamic_cast<TCaComponentSet*>(Sets()->GetMainEquipHashTableList()->Find(U("开关")))->GetName(), U("开关"));
    Shot(QStringLiteral("3-placed"));

    // Again with "指定区域": the kinds open bound; the region around the left half of the
    // plan and a right click place only the inserts inside it.
    Answers.Then([&](QWidget* AWindow) {
        auto* form = qobject_cast<TfrmOneKeyIdentify*>(AWindow);
        ASSERT_NE(form, nullptr) << WindowText(AWindow).toStdString();
        ASSERT_EQ(form->Rows()->Count(), 4);
        // LAMP and "开关" were bound in the first pass, so at least two bound rows lead the list and
        // the unbound FAN comes last. Row 2 is left unchecked because nothing above asserts the
        // socket's binding.
        EXPECT_TRUE(form->Row(0)->FIsRelation && form->Row(1)->FIsRelation) << "bound kinds open bound and first";
        EXPECT_FALSE(form->Row(3)->FIsRelation);
        QTest::mouseClick(form->rbRegion, Qt::LeftButton);
        // Kept beside the components already there, so that the counts tell the region.
        QTest::mouseClick(form->CheckBox, Qt::LeftButton, {}, QPoint(6, form->CheckBox->height() / 2));
        // The box opens ticked and the click clears it. The first pass's components then stay, and
        // the counts below are sums.
        EXPECT_FALSE(form->CheckBox->isChecked());
        Shot(QStringLiteral("4-region-options"), form);
        QTest::mouseClick(form->btnOK, Qt::LeftButton);
    });
    ASSERT_TRUE(ClickRibbon("actOneKeyPick"));
    // The corners may be clicked only once picking has begun.
    ASSERT_TRUE(WaitUntil([this] { return Mediator().GetPickupMetafileState() == pmDoing; }, 20000))
        << Answers.Seen.join(u'|').toStdString();
    // The rectangle spans x 1000 to 4000 and y 1500 to 5000. It holds the lamp at (2000, 4000),
    // the socket at (2000, 3000) and the switch at (2000, 2000); the inserts at x 6000 lie
    // outside. The first corner isn't clicked again.
    for (const QPointF& corner : {QPointF(1000, 1500), QPointF(4000, 1500), QPointF(4000, 5000), QPointF(1000, 5000)}) {
        QTest::mouseClick(view->Image, Qt::LeftButton, {}, OnView(corner.x(), corner.y()));
        QTest::qWait(30);
    }
    Shot(QStringLiteral("5-region"));
    Answers.ThenClick(U("确定"));   // "识别完毕！"
    QTest::mouseClick(view->Image, Qt::RightButton, {}, OnView(3000, 3000));
    ASSERT_TRUE(WaitUntil([this] { return Answers.Pending() == 0 && !QApplication::activeModalWidget(); }, 30000))
        << Answers.Seen.join(u'|').toStdString();
    placed = PlacedBySet();
    // 2 lamps from the whole page and 1 from the region make 3; the switch goes from 1 to 2 in the
    // same way.
    EXPECT_EQ(placed[U("LAMP")], 3) << "only the lamp inside the region";
    EXPECT_EQ(placed[U("开关")], 2);
    EXPECT_TRUE(Answers.Unexpected.isEmpty()) << Answers.Unexpected.join(u'|').toStdString();
    Shot(QStringLiteral("6-region-placed"));
}

} // namespace road
