// Line names read off a drawing as a user reaches them: a DXF plan naming its pipe runs added as a
// page, "识别CAD线构件名称" from the popup of a line class in "工程构件", a rectangle dragged over
// the names, each name linked to a library line class in "设置参照构件类" and OK: the names are
// classes of the project. A line class's "按图层颜色识别", a click on a run, OK in "图层识别设置"
// and the right click: the layer's lines are components.
#include "RoadPageSupport.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/project/unCaProject.h"
#include "Drawing/cad/unCaCadImage.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/recognition/unCaImageCADOper.h"
#include "Drawing/view/fmColorOption.h"
#include "Drawing/view/fmDistinguishLineName.h"
#include "Drawing/view/fmImage.h"
#include "Drawing/view/unImgView32.h"
#include "Forms/component_forms/unFrmCompSetProperties.h"
#include "Forms/component_forms/unFrmSelCompSetView.h"
#include "Forms/library_forms/unFrmComponentSet.h"
#include "BusiModel/foundation/unFileUtils.h"
#include <QListWidget>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

namespace road {
namespace {

// Two runs of pipe, each named in a text above it ("JL-1", "JL-2"), and a far text "WL-9", in
// millimetres.
bool WritePlan(const QString& AFile)
{
    const QString script = QStringLiteral(R"(
import sys, ezdxf
doc = ezdxf.new('R2010')
doc.header['$INSUNITS'] = 4
msp = doc.modelspace()
msp.add_line((0, 0), (10000, 8000))
msp.add_line((1000, 3000), (6000, 3000))
msp.add_line((1000, 5000), (6000, 5000))
msp.add_text('JL-1', dxfattribs={'height': 250}).set_placement((2000, 3200))
msp.add_text('JL-2', dxfattribs={'height': 250}).set_placement((2000, 5200))
msp.add_text('WL-9', dxfattribs={'height': 250}).set_placement((9000, 7000))
doc.saveas(sys.argv[1])
)");
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script, AFile});
    return python.waitForFinished(60000) && python.exitCode() == 0 && QFileInfo::exists(AFile);
}

class RoadLineNames : public TRoadPagesKeepingSample {
protected:
    TCaProject* Project() const { return Main()->GetCurProject(); }
    TCaComponentSetList* Sets() const { return dynamic_cast<TCaComponentSetList*>(Project()->GetComponentSetList()); }
    TfrmComponentSet* Panel() const { return Main()->FComponentSetFormObj; }
    TCaComponentSet* SetNamed(const QString& AName) const
    {
        for (int i = 0; i < Sets()->Count(); ++i)
            if (Sets()->GetSet(i)->GetName() == AName)
                return Sets()->GetSet(i);
        return nullptr;
    }
    QPoint OnView(double X, double Y) const
    {
        TfrmImage* view = Main()->FImageForm;
        QPointF canvas;
        view->ShownCadImage()->CADToCanvasCoords(X, Y, canvas.rx(), canvas.ry());
        return view->DrawingToScreen(canvas.x(), canvas.y());
    }
    // A left drag on the view from one drawing point to another.
    void DragOnView(QPointF AFrom, QPointF ATo)
    {
        QWidget* image = Main()->FImageForm->Image;
        const QPoint from = OnView(AFrom.x(), AFrom.y()), to = OnView(ATo.x(), ATo.y());
        QTest::mouseMove(image, from);
        QTest::mousePress(image, Qt::LeftButton, {}, from);
        for (int step = 1; step <= 4; ++step)
            QTest::mouseMove(image, from + (to - from) * step / 4);
        QTest::mouseRelease(image, Qt::LeftButton, {}, to);
    }
};

} // namespace

TEST_F(RoadLineNames, NamesDraggedOverAndLinkedBecomeClassesOfTheProject)
{
    ASSERT_TRUE(WaitUntil([this] { return Project() && TCaImageMediator::GetInstance().GetCurBluePrint(); }));
    QTemporaryDir folder;
    ASSERT_TRUE(WritePlan(QDir(folder.path()).filePath(QStringLiteral("pipes.dxf"))));
    ASSERT_NO_FATAL_FAILURE(AddDrawingPages(folder.path()));

    // A line class of the project, its popup, and the command in it.
    ASSERT_TRUE(ClickProjectSet(Main(), U("JDG20")));
    QListWidget* list = Panel()->lbCompSet;
    const QList<QListWidgetItem*> rows = list->findItems(U("JDG20"), Qt::MatchExactly);
    ASSERT_FALSE(rows.isEmpty());
    const QPoint row(60, list->visualItemRect(rows.first()).center().y());
    QTest::mouseClick(list->viewport(), Qt::RightButton, {}, row, QApplication::doubleClickInterval() + 50);
    QMenu* menu = Panel()->pmComponentSet;
    ASSERT_TRUE(WaitUntil([menu] { return menu->isVisible(); }, 5000));
    QAction* command = Panel()->actDistinguishLineName;
    ASSERT_TRUE(command->isVisible() && command->isEnabled()) << "offered beside the line recognitions";
    Shot(QStringLiteral("1-popup"), menu);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(command).center());
    ASSERT_TRUE(WaitUntil([] { return TCaImageMediator::GetInstance().GetPickupMetafileState() == pmLine; }, 5000));

    // The rectangle over the two names; the dialog: JL-1 and JL-2 both ticked with Ctrl and
    // linked by a double click on a library line class; OK.
    QString library;
    QStringList names;
    Answers.Then([&](QWidget* AWindow) {
        auto* dialog = qobject_cast<TfrmDistinguishLineName*>(AWindow);
        ASSERT_NE(dialog, nullptr) << WindowText(AWindow).toStdString();
        names = dialog->Names();
        QTableWidget* grid = dialog->zqgNameList;
        ASSERT_EQ(grid->rowCount(), 2);
        for (int r = 0; r < 2; ++r)
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ControlModifier,
                              grid->visualRect(grid->model()->index(r, 2)).center());
        QListWidget* picker = dialog->frmSelCompSetView->lvCompSet;
        ASSERT_TRUE(WaitUntil([picker] { return picker->count() > 0; }, 5000)) << "the picker lists line classes";
        QListWidgetItem* entry = picker->item(0);
        library = entry->text();
        const QPoint at(picker->visualItemRect(entry).left() + 8, picker->visualItemRect(entry).center().y());
        QTest::mouseClick(picker->viewport(), Qt::LeftButton, {}, at, QApplication::doubleClickInterval() + 50);
        QTest::mouseDClick(picker->viewport(), Qt::LeftButton, {}, at);
        EXPECT_EQ(grid->item(0, 3)->text(), library);
        EXPECT_EQ(grid->item(1, 3)->text(), library);
        // The first row's set in the parameter frame.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, 2)).center());
        EXPECT_NE(dialog->frmTempCompSetProperties->GetCompSet(), nullptr);
        Shot(QStringLiteral("2-dialog"), dialog);
        QTest::mouseClick(dialog->btnOK, Qt::LeftButton);
    });
    DragOnView({1500, 5600}, {4000, 3100});
    ASSERT_TRUE(WaitUntil([&] { return Answers.Pending() == 0; }, 20000)) << Answers.Seen.join(u'|').toStdString();
    EXPECT_TRUE(names.contains(U("JL-1")) && names.contains(U("JL-2")) && !names.contains(U("WL-9")))
        << names.join(u'|').toStdString();
    EXPECT_EQ(TCaImageMediator::GetInstance().GetPickupMetafileState(), pmNone) << "OK ends the pick";

    for (const QString& name : {U("JL-1"), U("JL-2")}) {
        TCaComponentSet* set = SetNamed(name);
        ASSERT_NE(set, nullptr) << name.toStdString();
        EXPECT_EQ(set->GetDigitizerType(), tdtLines);
        TCaCompParam* kind = set->GetCurrentTemplate()->GetParamList()->GetItemByCode(U("构件类型"));
        if (kind) {
            EXPECT_EQ(kind->GetParamExpr(), name);
        }
    }
    // The panel lists them.
    EXPECT_TRUE(WaitUntil([&] { return !list->findItems(U("JL-1"), Qt::MatchExactly).isEmpty(); }, 5000));
    Shot(QStringLiteral("3-panel"));
    EXPECT_TRUE(Answers.Unexpected.isEmpty()) << Answers.Unexpected.join(u'|').toStdString();
}

TEST_F(RoadLineNames, TheLinesOfALayerPickedByColourBecomeComponentsOnTheRightClick)
{
    ASSERT_TRUE(WaitUntil([this] { return Project() && TCaImageMediator::GetInstance().GetCurBluePrint(); }));
    QTemporaryDir folder;
    ASSERT_TRUE(WritePlan(QDir(folder.path()).filePath(QStringLiteral("pipes.dxf"))));
    ASSERT_NO_FATAL_FAILURE(AddDrawingPages(folder.path()));
    TCaImageMediator& mediator = TCaImageMediator::GetInstance();
    TfrmImage* view = Main()->FImageForm;
    QWidget* image = view->Image;

    // A line class chosen; "按图层颜色识别" on the "智能布置" bar waits for a line.
    ASSERT_TRUE(ClickProjectSet(Main(), U("JDG20")));
    TCaComponentSet* pipes = SetNamed(U("JDG20"));
    ASSERT_NE(pipes, nullptr);
    const int before = pipes->Count();
    const bool offered = WaitUntil([this] {
        TCaRibbonButton* button = RibbonButton("actLinePickWithColor");
        return button && button->isVisible();
    });
    Shot(QStringLiteral("4-line-class-chosen"));
    ASSERT_TRUE(offered) << "the line class does not offer 按图层颜色识别";
    ASSERT_TRUE(ClickRibbon("actLinePickWithColor"));
    ASSERT_TRUE(WaitUntil([&] { return mediator.GetPickupMetafileState() == pmLinePickWithColor; }, 5000));
    EXPECT_EQ(view->CaImageCADOper()->GetLinePickWithColorHint(), U("请选择一根管线，ESC取消"));
    image->repaint();
    Shot(QStringLiteral("5-colour-hint"));

    // A click on a run: "图层识别设置" comes up; its OK collects the layer's lines of that colour.
    const QPoint on = OnView(3500, 3000);
    QTest::mouseMove(image, on);
    QTest::mouseClick(image, Qt::LeftButton, {}, on, QApplication::doubleClickInterval() + 50);
    TfrmColorOption* options = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
        options = view->ColorOptionForm();
        return options && options->isVisible();
    }, 5000)) << "no layer settings after the click";
    EXPECT_EQ(options->windowTitle(), U("图层识别设置"));
    Shot(QStringLiteral("6-colour-options"), options);
    QTest::mouseClick(options->btnOK, Qt::LeftButton);
    ASSERT_TRUE(WaitUntil([&] { return mediator.GetPickupMetafileState() == pmLinePickWithColorPreview; }, 5000));
    EXPECT_EQ(view->CaImageCADOper()->LineEntities().size(), 3u) << "every line of the layer, in its colour";
    EXPECT_EQ(view->CaImageCADOper()->GetLinePickWithColorHint(),
              U("右键开始布构件，ESC取消(可点选去除或恢复识别的管线)"));
    image->repaint();
    Shot(QStringLiteral("7-colour-preview"));

    // The right click places them as components of the class.
    Answers.Then([](QWidget* ABox) {
        if (QAbstractButton* ok = FindButton(ABox, U("确定")))
            QTest::mouseClick(ok, Qt::LeftButton);
        else if (auto* dialog = qobject_cast<QDialog*>(ABox))
            dialog->accept();
    });
    QTest::mouseClick(image, Qt::RightButton, {}, OnView(8000, 1000));
    ASSERT_TRUE(WaitUntil([&] { return pipes->Count() >= before + 3; }, 20000))
        << pipes->Count() - before << " placed; windows " << Answers.Seen.join(u'|').toStdString();
    EXPECT_TRUE(WaitUntil([&] { return mediator.GetPickupMetafileState() != pmLinePickWithColorPreview; }, 5000));
    image->repaint();
    Shot(QStringLiteral("8-colour-placed"));
    EXPECT_TRUE(Answers.Unexpected.isEmpty()) << Answers.Unexpected.join(u'|').toStdString();
}

} // namespace road
