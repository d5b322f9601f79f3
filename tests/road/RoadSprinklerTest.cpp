// The sprinkler network recognition as a user reaches it: a fire-fighting drawing added as a
// page, a sprinkler-head class pressed in "工程构件", "喷淋头及支管识别" on the "智能布置" bar, the
// pipe-size dialog answered with OK, a head and the three trunk pieces clicked on the view, the
// right click that recognises the tree, the trunk clicked away and back, the right click that
// places pipes and heads, and the one "撤消" that takes them away.
#include "RoadSupport.h"
#include "BusiModel/component_sets/unCaCompBusiType.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/foundation/unFileUtils.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaComponentList.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/systems/unCaLoop.h"
#include "CommForm/compviews/unCaCompSetPageView.h"
#include "Drawing/cad/kit/unsgCADImage.h"
#include "Drawing/cad/kit/unsgDXFConverter.h"
#include "Drawing/cad/unCaCadImage.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/recognition/unCaImageCADOper.h"
#include "Drawing/recognition/unCaSplashLine.h"
#include "Drawing/view/fmImage.h"
#include "Drawing/view/fmSpecSetting.h"
#include "Drawing/view/unImgView32.h"
#include "Forms/component_forms/unFrmSelCompSetView.h"
#include "Forms/library_forms/unFrmComponentSet.h"
#include "Forms/library_forms/unFrmFastAddCompSet.h"
#include "Forms/library_forms/unFrmSelectSysComp.h"
#include "Shell/forms/fmAddPage.h"
#include "Shell/pages/fmPages.h"
#include <QFileDialog>
#include <QComboBox>
#include <QListWidget>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QToolBar>
#include <QTreeWidget>
#include <QWizard>

namespace road {
namespace {

// A trunk along y 0 in three collinear pieces with a riser at its far end, branches with heads
// (one crossing the trunk), a branch continued beyond a gap, a head block "喷头" of 100; one head
// away from every pipe is the one the user picks.
const char* Network = R"({
  "layers": [{"name": "喷淋", "color": 4}],
  "blocks": [{"name": "喷头", "size": 100}],
  "lines": [{"from": [0, 0], "to": [2000, 0], "layer": "喷淋"},
            {"from": [2100, 0], "to": [4000, 0], "layer": "喷淋"},
            {"from": [4000, 0], "to": [6000, 0], "layer": "喷淋"},
            {"from": [6000, 0], "to": [6000, -500], "layer": "喷淋"},
            {"from": [1000, 0], "to": [1000, 3000], "layer": "喷淋"},
            {"from": [3000, -1500], "to": [3000, 1500], "layer": "喷淋"},
            {"from": [5000, 0], "to": [5000, 1000], "layer": "喷淋"},
            {"from": [5000, 1200], "to": [5000, 2500], "layer": "喷淋"}],
  "inserts": [{"block": "喷头", "at": [1000, 1000], "layer": "喷淋"},
              {"block": "喷头", "at": [1000, 2000], "layer": "喷淋"},
              {"block": "喷头", "at": [1000, 3000], "layer": "喷淋"},
              {"block": "喷头", "at": [3000, 1500], "layer": "喷淋"},
              {"block": "喷头", "at": [3000, -1500], "layer": "喷淋"},
              {"block": "喷头", "at": [5000, 2500], "layer": "喷淋"},
              {"block": "喷头", "at": [3000, 4000], "layer": "喷淋"}]
})";

// Fixture for the walk below. It keeps a copy of the sample project, writes the network drawing
// into a folder of its own, and drives the add-page wizard, the library window, the class panel
// and the view by mouse events. The helpers that return nothing stop with ASSERT macros, which
// leave just the helper, so a caller wraps them in ASSERT_NO_FATAL_FAILURE.
class RoadSprinkler : public TRoad {
protected:
    // Adding a page writes the sample project's page list: the sample is put back afterwards.
    void SetUp() override
    {
        // The variable must be set before the fixture starts: unset, it reads as an empty string
        // and the path would begin at /QRTE2010.
        FSample = qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/QRTE2010/示例工程");
        ASSERT_TRUE(FSampleCopy.isValid());
        // Copied before the base's SetUp runs, so the copy holds the sample as it stood before
        // this walk touched anything.
        ASSERT_TRUE(ShellCopyFolder(FSample, FSampleCopy.path())) << FSample.toStdString();
        TRoad::SetUp();
    }
    void TearDown() override
    {
        // The base is torn down first, and the folder is replaced after that. FSampleCopy is a
        // member, so its directory lives until the fixture object is destroyed and can still be
        // read here.
        TRoad::TearDown();
        // Deleted before the copy goes back, because copying over the folder would leave behind
        // files that the walk had added to it.
        EXPECT_TRUE(DeleteFolderSilent(FSample));
        EXPECT_TRUE(ShellCopyFolder(FSampleCopy.path(), FSample));
    }

    TCaImageMediator& Mediator() const { return TCaImageMediator::GetInstance(); }
    TfrmComponentSet* Panel() const { return Main()->FComponentSetFormObj; }
    TCaProject* Project() const { return Main()->GetCurProject(); }
    TCaComponentSetList* Sets() const { return dynamic_cast<TCaComponentSetList*>(Project()->GetComponentSetList()); }
    TfrmImage* View() const { return Main()->FImageForm; }

    // The drawing written by the recognition tests' writer into the folder; false when it failed.
    bool WriteNetwork(const QString& AFile)
    {
        // The description lies beside the drawing as 喷淋.dxf.json and is removed after the run, so
        // the folder later given to the file dialog holds the drawing alone.
        const QString json = AFile + QStringLiteral(".json");
        QFile f(json);
        if (!f.open(QIODevice::WriteOnly))
            return false;
        f.write(Network);
        // Closed before Python starts, so that buffered bytes are on disk when the script reads
        // them.
        f.close();
        QProcess python;
        // CA_ROAD_FIXTURES is a string literal macro, joined with the rest of the path by the
        // compiler.
        python.start(QStringLiteral("/usr/bin/python3"),
                     {QStringLiteral(CA_ROAD_FIXTURES "/../recognition/make_install_dxf.py"), json, AFile});
        // waitForFinished is also false when the process could not start, and the exit code has
        // meaning once it has finished, hence this order. The last test catches a script that ends
        // with 0 but wrote no drawing.
        const bool ok = python.waitForFinished(60000) && python.exitCode() == 0 && QFileInfo::exists(AFile);
        QFile::remove(json);
        return ok;
    }
    // The drawing's model space added through "添加图纸" and shown.
    void OpenDrawingPage()
    {
        ASSERT_TRUE(WaitUntil([this] { return Main()->FPagesFormObj->lbList->count() >= 2; }));
        ASSERT_TRUE(FFolder.isValid());
        ASSERT_TRUE(WriteNetwork(QDir(FFolder.path()).filePath(U("喷淋.dxf"))));
        // The answer is registered before the click that opens the wizard, so it is in place when
        // the window appears. The one for the file dialog is registered inside it in the same way,
        // just before the click on the browse button.
        Answers.Then([this](QWidget* AWindow) {
            auto* wizard = qobject_cast<TfrmAddPages*>(AWindow);
            ASSERT_NE(wizard, nullptr) << WindowText(AWindow).toStdString();
            QTest::mouseClick(wizard->button(QWizard::NextButton), Qt::LeftButton);
            Answers.Then([this](QWidget* AFiles) {
                auto* files = qobject_cast<QFileDialog*>(AFiles);
                ASSERT_NE(files, nullptr) << WindowText(AFiles).toStdString();
                files->setDirectory(FFolder.path());
                // accept is protected in QFileDialog, so it is called by name through the
                // meta-object.
                QMetaObject::invokeMethod(files, "accept");
            });
            QTest::mouseClick(wizard->btnBrowse, Qt::LeftButton);
            // Next is pressed until Finish shows, at most four times, so a wizard that gets stuck
            // ends the loop instead of hanging it. After each press the loop gives Next up to 5
            // seconds to become enabled again.
            for (int step = 0; step < 4 && !wizard->button(QWizard::FinishButton)->isVisible(); ++step) {
                QTest::mouseClick(wizard->button(QWizard::NextButton), Qt::LeftButton);
                WaitUntil([wizard] { return wizard->button(QWizard::NextButton)->isEnabled(); }, 5000);
            }
            QTest::mouseClick(wizard->button(QWizard::FinishButton), Qt::LeftButton);
        });
        ASSERT_TRUE(ClickRibbon("actAddPic"));
        // The page can become current before its drawing is loaded, so the wait asks for the image
        // shown and the loading over as well. Clicks at drawing points need that image for their
        // conversion.
        ASSERT_TRUE(WaitUntil([&] {
            TCaBluePrint* page = Mediator().GetCurBluePrint();
            return page && page->IsCAD() && page->GetLayout() == U("模型") && View()->ShownCadImage() && !View()->IsLoad();
        }, 60000)) << "the drawing did not become the shown page; windows " << Answers.Seen.join(u'|').toStdString();
        Answers.Clear();
        // Emptied here so that the check after the recognition speaks of windows that came up once
        // the page was open.
        Answers.Unexpected.clear();
    }
    // The shipped library's head class added to the project as a user adds it: "增加" on the
    // panel, the library's "消防" speciality, the class clicked in its sub-class, "确定".
    TCaComponentSet* AddShippedHeadClass()
    {
        QTest::mouseClick(Panel()->btnAdd, Qt::LeftButton);
        TfrmFastAddCompSet* window = nullptr;
        EXPECT_TRUE(WaitUntil([&] {
            // Searched anew on each poll, since the window may not exist yet right after the
            // click.
            const auto windows = Panel()->findChildren<TfrmFastAddCompSet*>(QString(), Qt::FindDirectChildrenOnly);
            window = windows.isEmpty() ? nullptr : windows.first();
            return window && window->isVisible();
        }));
        if (!window)
            return nullptr;
        // Turns null when the window is destroyed, which the wait after OK relies on. From that
        // click on, neither window nor library may be used.
        QPointer<TfrmFastAddCompSet> alive(window);
        TfrmSelCompSetView& library = *window->findChild<TfrmSelectSysComp*>()->frmSelCompSetView;
        library.cbbSpec->setCurrentIndex(library.cbbSpec->findText(U("消防")));
        QTreeWidget* tree = library.tvStoreView;
        QTreeWidgetItem* node = nullptr;
        // Goes down one tree level per text: 消防 among the top-level items, 喷头 among its children,
        // 水喷头 below that. A null node stands for the top level. Each match is expanded, because an
        // item under a collapsed parent has no rectangle to click.
        for (const QString& text : {U("消防"), U("喷头"), U("水喷头")}) {
            QTreeWidgetItem* found = nullptr;
            const int count = node ? node->childCount() : tree->topLevelItemCount();
            for (int i = 0; i < count && !found; ++i)
                if (QTreeWidgetItem* child = node ? node->child(i) : tree->topLevelItem(i); child->text(0) == text)
                    found = child;
            EXPECT_NE(found, nullptr) << "the shipped library has no " << text.toStdString();
            if (!found)
                return nullptr;
            node = found;
            node->setExpanded(true);
        }
        // The click goes to viewport coordinates, so the row has to be scrolled into sight first.
        tree->scrollToItem(node);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node).center());
        QListWidget* list = library.lvCompSet;
        // repaint draws at once, where update would just queue it, so the list has been painted
        // before IconLeft and the row's rectangle are read.
        list->viewport()->repaint();
        const QList<QListWidgetItem*> rows = list->findItems(U("闭式喷头"), Qt::MatchExactly);
        EXPECT_EQ(rows.size(), 1);
        if (rows.isEmpty())
            return nullptr;
        // The last argument makes the click wait longer than the double-click interval, 450 ms for
        // an interval of 400, so it cannot pair with an earlier click into a double click.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          {library.IconLeft() + 8, list->visualItemRect(rows.first()).center().y()},
                          QApplication::doubleClickInterval() + 50);
        EXPECT_EQ(window->GetSelectedCompSetList()->Count(), 1);
        Shot("0-library-head-class", window);
        QTest::mouseClick(window->btnOK, Qt::LeftButton);
        EXPECT_TRUE(WaitUntil([&alive] { return alive.isNull(); })) << "the window goes";
        // Matched by the start of the name, so text after 闭式喷头 does no harm; the speciality keeps
        // out a like-named class of another one. The first match is returned, null if there is
        // none.
        for (int i = 0; i < Sets()->Count(); ++i)
            if (Sets()->GetSet(i)->GetCompSpec() == U("消防") && Sets()->GetSet(i)->GetName().startsWith(U("闭式喷头")))
                return Sets()->GetSet(i);
        return nullptr;
    }
    // The dock tab "工程构件" clicked, as the user brings the panel to the front.
    void ShowPanel()
    {
        // The tab bars of docks belong to the main window, so every visible bar is searched. With
        // no such tab nothing is clicked, and the wait below passes if the panel is in view
        // anyway.
        for (QTabBar* tabs : Main()->findChildren<QTabBar*>())
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->isVisible() && tabs->tabText(i) == U("工程构件"))
                    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(i).center());
        ASSERT_TRUE(WaitUntil([this] { return Panel()->lbCompSet->isVisible(); }, 5000));
    }
    // A press on the row of the class, as a user makes it; a window the start opens is closed.
    void PressRow(const TObject* AObj)
    {
        QListWidget* list = Panel()->lbCompSet;
        int row = -1;
        // The row is found by the object behind it, not by its text, so classes with equal names
        // cannot be mixed up.
        for (int i = 0; i < list->count() && row < 0; ++i)
            if (Panel()->ListRow(i)->GetDataObj() == AObj)
                row = i;
        ASSERT_GE(row, 0);
        list->scrollToItem(list->item(row));
        // Registered whether or not a window comes. It is dropped again at the end, or it could
        // reject the next dialog, which the walk wants to answer with OK.
        Answers.Then([](QWidget* AWindow) {
            if (auto* dialog = qobject_cast<QDialog*>(AWindow))
                dialog->reject();
        });
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, {60, list->visualItemRect(list->item(row)).center().y()},
                          QApplication::doubleClickInterval() + 50);
        QTest::qWait(150);
        Answers.Clear();
    }
    // A click on the view at a drawing point.
    void ClickAt(double X, double Y, Qt::MouseButton AButton = Qt::LeftButton)
    {
        QPointF canvas;
        // Two steps: the image turns drawing units into canvas coordinates, then the view turns
        // those into a pixel of the widget. The second step comes after the repaint and the
        // pending events, so the pixel fits the view as it stands at the click.
        View()->ShownCadImage()->CADToCanvasCoords(X, Y, canvas.rx(), canvas.ry());
        View()->Image->repaint();
        QApplication::processEvents();
        QTest::mouseClick(View()->Image, AButton, {}, View()->DrawingToScreen(canvas.x(), canvas.y()));
        // Lets events that the click has queued run before the caller looks at the result.
        QApplication::processEvents();
    }
    QString FSample;
    QTemporaryDir FSampleCopy;
    QTemporaryDir FFolder;
};

} // namespace

// The pickup state leads through the walk: pmLinePickWithSplashHead while head and trunk are
// picked, pmLinePickWithSplashHeadMark once the first right click has recognised the tree, pmNone
// after the second has placed it. Each step waits for its state or message, since the same click
// means something else in the next one.
TEST_F(RoadSprinkler, AHeadAndTheTrunkPiecesPickedThenTheRightClickRecognisesTheTree)
{
    ASSERT_NO_FATAL_FAILURE(OpenDrawingPage());
    // The speciality is added to the project before it is made current, and the panel is refreshed
    // after both.
    Project()->GetCompBusiType()->AddCompSpec(U("消防"));
    Project()->SetCurPrjSepc(U("消防"));
    Panel()->UpdateFrm();
    QApplication::processEvents();
    ASSERT_NO_FATAL_FAILURE(ShowPanel());
    TCaComponentSet* heads = AddShippedHeadClass();
    ASSERT_NE(heads, nullptr) << "the library's head class is not in the project";
    EXPECT_EQ(heads->GetCompSubClass(), U("水喷头"));
    ASSERT_NO_FATAL_FAILURE(PressRow(heads));
    // The button is looked up on each poll and may be null at first.
    ASSERT_TRUE(WaitUntil([this] {
        TCaRibbonButton* button = RibbonButton("actPickWithSplashHead");
        return button && button->isVisible();
    })) << "the sprinkler class does not offer 喷淋头及支管识别";

    // The pipe-size dialog comes up and is answered with OK: the view waits for the picks.
    QString title;
    Answers.Then([&title](QWidget* AWindow) {
        auto* dialog = qobject_cast<TfrmSpecSetting*>(AWindow);
        ASSERT_NE(dialog, nullptr) << WindowText(AWindow).toStdString();
        title = dialog->windowTitle();
        QTest::mouseClick(dialog->btnOk, Qt::LeftButton);
    });
    ASSERT_TRUE(ClickRibbon("actPickWithSplashHead"));
    ASSERT_TRUE(WaitUntil([this] { return Mediator().GetPickupMetafileState() == pmLinePickWithSplashHead; }, 10000))
        << "windows " << Answers.Seen.join(u'|').toStdString();
    EXPECT_EQ(title, U("喷头数与管径规格设置"));
    TCaImageCADOper* oper = View()->CaImageCADOper();
    EXPECT_FALSE(oper->AutoAdjust()) << "heads on continuous pipes, as a new page has it";

    // A head, then the three trunk pieces.
    ClickAt(3000, 4000);
    // One point on each piece: 500 lies in 0 to 2000, 3500 in 2100 to 4000, 5500 in 4000 to 6000.
    // All keep away from 1000, 3000 and 5000, where branches meet the trunk and a click could take
    // the branch.
    for (double x : {500.0, 3500.0, 5500.0})
        ClickAt(x, 0);
    EXPECT_EQ(oper->SplashHeadList().size(), 1u);
    EXPECT_EQ(oper->LineEntities().size(), 3u);
    EXPECT_TRUE(oper->HasLinePickWithSplashHeadHint());
    Shot("1-picked-with-hint");

    // The point lies on no pipe and no head. The later right click uses it too.
    ClickAt(2000, 3500, Qt::RightButton);
    ASSERT_TRUE(WaitUntil([this] { return Mediator().GetPickupMetafileState() == pmLinePickWithSplashHeadMark; }, 20000))
        << "windows " << Answers.Seen.join(u'|').toStdString();
    EXPECT_TRUE(Answers.Unexpected.isEmpty()) << Answers.Unexpected.join(u'|').toStdString();
    ASSERT_EQ(oper->SplashLineList().size(), 1u) << "one trunk with its inlet at x 0";
    const TSplashLine* root = oper->SplashLineList().front();
    // The piece was drawn from 0 to 2000, but the recognised run ends at 1000, where the first
    // branch leaves the trunk.
    EXPECT_EQ(root->StartX(), 0);
    EXPECT_EQ(root->EndX(), 1000);
    // Three heads on the branch at x 1000, two at 3000 and one at 5000, whose pipe is broken from
    // y 1000 to 1200. The seventh, at (3000, 4000), touches no pipe and is not counted.
    EXPECT_EQ(oper->SplashHeads().size(), 6u) << "every head on a pipe, the one beyond the gap too";
    int removed = 0;
    for (const TSplashLine* l : oper->AllSplashLineList())
        removed += l->IsRemoved();
    EXPECT_EQ(removed, 1) << "the riser";
    EXPECT_EQ(Mediator().GetCurBluePrint()->GetSelCorePipeList()->Count(), 3);
    EXPECT_TRUE(oper->HasLinePickWithSplashHeadMarkHint());
    Shot("2-recognised-tree");

    // A click on the trunk hides it and every branch; a second click shows them again.
    int shown = 0;
    for (const TSplashLine* l : oper->AllSplashLineList())
        shown += !l->IsRemoved();
    // x 500 lies on the root run, 0 to 1000, from which the rest of the tree hangs.
    ClickAt(500, 0);
    int hidden = 0;
    for (const TSplashLine* l : oper->AllSplashLineList())
        hidden += l->IsRemoved();
    // The riser is still marked removed and counts here as well, so the total is 1 + 8 = 9.
    EXPECT_EQ(hidden, removed + 8) << "the run and the eight branch pieces that left it";
    Shot("3-trunk-hidden");
    ClickAt(500, 0);
    int again = 0;
    for (const TSplashLine* l : oper->AllSplashLineList())
        again += !l->IsRemoved();
    // One piece was removed when shown was counted, so shown + 1 is the whole list: nothing stays
    // hidden.
    EXPECT_EQ(again, shown + 1) << "the riser without head comes back with the trunk";
    Shot("4-trunk-shown-again");

    // The right click places the pipes by their sizes and the heads, in the system number.
    auto* loops = dynamic_cast<TCaLoopList*>(Project()->CurLoopList());
    ASSERT_NE(loops, nullptr);
    // AddLoop gives an index, which GetLoop turns into the loop to make current. This has to come
    // before the right click that places the components.
    loops->SetCurLoop(loops->GetLoop(loops->AddLoop(U("ZP1"))));
    // The count before placing serves twice: for the number placed, and as the value that the undo
    // must bring back.
    const int comps = Project()->GetCaComponentList()->Count();
    QString told;
    Answers.Then([&told](QWidget* ABox) {
        // The text is read before the button is pressed, as the box may be gone afterwards. It
        // also ends the wait below, which looks for a text that is not empty.
        told = WindowText(ABox);
        if (QAbstractButton* ok = FindButton(ABox, U("确定")))
            QTest::mouseClick(ok, Qt::LeftButton);
        else if (auto* dialog = qobject_cast<QDialog*>(ABox))
            dialog->accept();
    });
    ClickAt(2000, 3500, Qt::RightButton);
    ASSERT_TRUE(WaitUntil([&told] { return !told.isEmpty(); }, 20000)) << "windows " << Answers.Seen.join(u'|').toStdString();
    EXPECT_EQ(told, U("喷淋头与支管识别成功！您可以使用构件检查的各项功能对识别结果进行检查。"));
    EXPECT_EQ(Mediator().GetPickupMetafileState(), pmNone);
    EXPECT_EQ(heads->Count(), 6) << "one head component per head on a pipe";
    const int placed = Project()->GetCaComponentList()->Count() - comps;
    // Six of the new components are heads, so more than six means that pipes were placed too.
    EXPECT_GT(placed, 6);
    Panel()->UpdateFrm();
    QApplication::processEvents();
    QStringList sizes;
    QStringList rows;
    // The cast gives null for a row that stands for something other than a class, and such rows
    // are passed over.
    for (int i = 0; i < Panel()->lbCompSet->count(); ++i)
        if (auto* set = dynamic_cast<TCaComponentSet*>(Panel()->ListRow(i)->GetDataObj()); set && set->GetName().startsWith(U("喷淋管"))) {
            sizes << set->GetName();
            rows << TfrmComponentSet::SetRowText(set);
        }
    EXPECT_TRUE(sizes.contains(U("喷淋管 镀锌钢管 DN25 螺纹连接"))) << sizes.join(u'|').toStdString();
    // Each made of the shipped library, shown after its size.
    EXPECT_TRUE(rows.contains(U("[DN25]喷淋管 镀锌钢管 DN25 螺纹连接"))) << rows.join(u'|').toStdString();
    // With no rows this loop would check nothing; the expectation above it already fails in that
    // case.
    for (const QString& row : rows)
        EXPECT_FALSE(row.startsWith(U("[DN0]"))) << row.toStdString();
    Shot("5-placed");

    // One "撤消" takes pipes and heads away together.
    QToolBar* quick = Main()->rbnMain->QuickAccessBar();
    QAction* undo = nullptr;
    for (QAction* entry : quick->actions())
        if (entry->objectName() == QLatin1String("actUndo"))
            undo = entry;
    ASSERT_NE(undo, nullptr);
    // A click on a disabled button does nothing, so the action has to be enabled first.
    ASSERT_TRUE(WaitUntil([undo] { return undo->isEnabled(); }, 5000));
    // The button that the bar made for the action is clicked, rather than the action triggered, so
    // the way is the user's.
    QTest::mouseClick(quick->widgetForAction(undo), Qt::LeftButton);
    // Pressed once, so a count back at comps shows that pipes and heads were undone in a single
    // step.
    ASSERT_TRUE(WaitUntil([&] { return Project()->GetCaComponentList()->Count() == comps; }, 10000))
        << Project()->GetCaComponentList()->Count() - comps << " left";
    EXPECT_EQ(heads->Count(), 0);
    Shot("6-undone");
}

} // namespace road
