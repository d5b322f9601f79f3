// The batch vertical-pipe window in the real window: opened from the view's context menu on a
// selection of lamps and runs, a riser replaced and deleted through the scope question, a
// parameter change cancelled; and the ribbon's "未生成立管的点构件检查" giving a listed lamp a
// riser, emptied when the project closes.
#include "RoadPageSupport.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include "BusiModel/components/unCaCompParam.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaSectionShape.h"
#include "BusiModel/components/unCaVerticalPipe.h"
#include "BusiModel/geometry/unCaPointList.h"
#include "BusiModel/project/unCaComponentList.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "BusiModel/shapes/unCaShapeLine.h"
#include "BusiModel/shapes/unCaShapePoint.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/systems/unCaLoop.h"
#include "CommForm/unZephraGrid.h"
#include "CommForm/unZephraGridInplaceEdit.h"
#include "CommForm/data/unZephraDataProvider.h"
#include "Drawing/view/unImgView32.h"
#include "Forms/checks/unCaBatchModifyTable.h"
#include "Forms/checks/unFrmBatchForms.h"
#include "Forms/checks/unFrmCheckForms.h"
#include "Forms/component_forms/unFrmCompInputParam.h"
#include "Shell/unShellForms.h"
#include <QComboBox>
#include <QPushButton>
#include <QToolBar>
#include <QMenu>
#include <QRadioButton>
#include <QToolButton>
#include <QTreeWidget>

namespace road {
namespace {

// One parameter of a test template. Code goes in twice, as the first two arguments of AddParam,
// Expr is the starting expression, and Number picks ptNumber with the unit "m" over ptText with no
// unit.
struct TParam {
    const char* Code;
    const char* Expr;
    bool Number;
};

// Shared steps of the batch tests. A test waits for the sample page, builds component sets and
// draws from them, then queues its answers before the click that opens a window. The helpers use
// the project and current page unchecked, so WaitForSamplePage has to come first.
class RoadBatchEditTest : public TRoadPages {
protected:
    TCaImageMediator& Mediator() const { return TCaImageMediator::GetInstance(); }
    TfrmImage* View() const { return Main()->FImageForm; }
    TCaProject* Project() const { return Main()->GetCurProject(); }

    void WaitForSamplePage()
    {
        // The project is tested before the mediator is asked for a page. An open image is not
        // enough either: while the view still loads, pixel positions could not be relied on for
        // drawing.
        ASSERT_TRUE(WaitUntil([this] {
            TCaBluePrint* page = Project() ? Mediator().GetCurBluePrint() : nullptr;
            return page && page->GetImageOpen() && !View()->IsLoad();
        })) << "the sample project's first page never showed";
    }
    // Builds a template that no set owns yet; the unique_ptr is meant to be passed straight to
    // AddTemplateComponent.
    static std::unique_ptr<TCaTemplateComponent> Template(const QString& AName, TCaCompDirection ADirect,
                                                          TDigitizerType AType, const std::vector<TParam>& AParams)
    {
        auto temp = std::make_unique<TCaTemplateComponent>();
        temp->SetName(AName);
        temp->SetCompDirect(ADirect);
        temp->SetDigitizerType(AType);
        // For example {"安装高度", "3", true} becomes a number with expression "3" in "m", while
        // {"导线型号", "BV", false} becomes plain text.
        for (const TParam& p : AParams)
            temp->GetParamList()
                ->AddParam(U(p.Code), U(p.Code), U(p.Expr), false, U("属性"), p.Number ? ptNumber : ptText,
                           pitDispose, etEditBox)
                ->SetUnits(p.Number ? QStringLiteral("m") : QString());
        return temp;
    }
    // Makes a set in the open project. A wire set gets two templates of the same name, a
    // horizontal one drawn as lines and a vertical one for risers; a device set gets a single
    // point template. The set belongs to the project's list and the returned pointer only refers
    // to it.
    TCaComponentSet* AddSet(const QString& AName, const QString& ACategory, const QString& ASubClass, bool AWire)
    {
        auto* sets = dynamic_cast<TCaComponentSetList*>(Project()->GetComponentSetList());
        auto set = std::make_unique<TCaComponentSet>();
        set->SetName(AName);
        set->SetCompSpec(U("电气"));
        set->SetCompCategory(ACategory);
        set->SetCompSubClass(ASubClass);
        if (AWire) {
            set->AddTemplateComponent(Template(AName, cdHorizontal, tdtLines,
                {{"敷设方式", "CC", false}, {"安装高度", "3", true}, {"预留长度", "0", true}, {"导线型号", "BV", false}}));
            // The vertical template has no digitizer type, as risers are not drawn by hand but
            // come from Join or from the windows under test. Its 预留长度 starts at 300 against 0 in
            // the horizontal template, so the two are easy to tell apart.
            set->AddTemplateComponent(Template(AName, cdVertical, tdtNone,
                {{"管线长度", "", true}, {"起点标高", "", true}, {"终点标高", "", true}, {"预留长度", "300", true},
                 {"导线型号", "BV", false}, {"工程量", "1", true}}));
            set->SetDigitizerType(tdtLines);
        } else {
            set->AddTemplateComponent(Template(AName, cdHorizontal, tdtPoint, {{"安装高度", "0.3", true}}));
            set->SetDigitizerType(tdtPoint);
        }
        // Taken before release() empties the unique_ptr, so there is still something to return.
        TCaComponentSet* raw = set.get();
        set->SetOwner(sets);
        sets->Add(set.release());
        return raw;
    }
    // Puts a component on the current page as if it had been digitized: the component joins the
    // project's list, gets one section, and the section is tied to a new shape. APixels are
    // positions in the view, one for a point and two for a line, so a test can later click the
    // same numbers.
    TCaComponent* Draw(TCaComponentSet* ASet, TCaShapeGraphicClass AClass, std::initializer_list<QPoint> APixels)
    {
        // release() gives up ownership for a moment; the project's component list takes it back
        // two statements further on.
        auto* comp = dynamic_cast<TCaComponent*>(ASet->CreateComponent(cdHorizontal, true).release());
        comp->SetOwner(Project()->GetCaComponentList());
        (void)Project()->GetCaComponentList()->IOwningList::Add(std::unique_ptr<TCaComponent>(comp));
        // The shape class decides the digitizer type: TCaShapePoint gives tdtPoint, anything else
        // tdtLines.
        comp->SetDigitizerType(AClass == TCaShapePoint::StaticClass() ? tdtPoint : tdtLines);
        TCaSectionShapeList* sections = comp->GetSectionShapeList();
        auto section = std::make_unique<TCaSectionShape>();
        section->SetOwner(sections);
        // The section is moved into the list next, so a plain pointer is kept for tying it to the
        // shape afterwards.
        TCaSectionShape* rawSection = section.get();
        (void)sections->IOwningList::Add(std::move(section));
        TCaBluePrint* page = Mediator().GetCurBluePrint();
        auto* shape = static_cast<TCaDigitizerShape*>(page->NewDigitizerShape(AClass));
        for (const QPoint& p : APixels) {
            // The conversion uses the view's present position and scale. The pixels stay valid for
            // later clicks only while the view is neither scrolled nor zoomed.
            const TGPointF d = View()->ScreenToDrawing(p.x(), p.y());
            shape->GetPointList()->AddPoint(d.x, d.y, nullptr);
        }
        rawSection->SetRelation(shape);
        // The page path is recorded before Calc, which comes last so that it finds the points, the
        // section's shape and the page in place.
        comp->AddBluePrintIDPath(page->GetIDPath());
        (void)comp->Calc();
        return comp;
    }
    // Gives ADevice a riser made from ASet that joins ALine. The rules are chosen by the line's
    // speciality, here the 电气 set in AddSet, and the join needs the line's first shape, so both
    // components must be drawn beforehand.
    static void Join(TCaComponent* ADevice, TCaComponent* ALine, TCaComponentSet* ASet)
    {
        auto rules = TCaVerticalPipeFactory::GetInstance().CreateVerticalPipeInstanceBySpeciality(ALine->GetCompSpec());
        ASSERT_TRUE(rules);
        ASSERT_TRUE(rules->AddVerticalSubCompToDeviceComp(ASet, ADevice, TCaBaseVerticalPipe::FirstShapeOf(ALine), false));
    }
    // The device's risers: name ">" the ID path of the run each joins.
    static QStringList Risers(const TCaComponent* ADevice)
    {
        QStringList result;
        // Sub-components that are not vertical are passed over. The result is a list and not a
        // set, so two risers of one name on one run appear as two equal entries.
        for (int i = 0; i < ADevice->Count(); ++i)
            if (auto* sub = dynamic_cast<TCaComponent*>(ADevice->GetSubComp(i)); sub && sub->GetCompDirect() == cdVertical)
                result << sub->GetName() + QLatin1Char('>') + sub->GetPipeCompIDPath();
        return result;
    }
    void Click(Qt::MouseButton AButton, QPoint AAt)
    {
        // repaint() paints at once, where update() would only schedule it, so the view shows the
        // current drawing before the mouse acts on it.
        View()->Image->repaint();
        QTest::mouseMove(View()->Image, AAt);
        QTest::mouseClick(View()->Image, AButton, {}, AAt);
        QApplication::processEvents();
    }
    // A box dragged from an empty place; true once it selected the components.
    [[nodiscard]] bool BoxSelect(QPoint AFrom, QPoint ATo, std::initializer_list<TCaComponent*> AComps)
    {
        View()->Image->repaint();
        QTest::mousePress(View()->Image, Qt::LeftButton, {}, AFrom);
        // The drag goes through the midpoint so that the view sees movement with the button down
        // before the end point. From (30, 60) to (500, 200) it passes (265, 130).
        QTest::mouseMove(View()->Image, (AFrom + ATo) / 2);
        QTest::mouseMove(View()->Image, ATo);
        QTest::mouseRelease(View()->Image, Qt::LeftButton, {}, ATo);
        QApplication::processEvents();
        // Only the named components are checked; others caught by the box do not make this fail.
        return WaitUntil([&] {
            for (TCaComponent* comp : AComps)
                if (!TCaBaseVerticalPipe::FirstShapeOf(comp)->GetSelected())
                    return false;
            return true;
        });
    }
    // Opens the view's context menu at AAt and clicks the item found under the name AItem. It
    // returns false when the menu does not show within five seconds or the item is absent or
    // hidden. Queue the window's answer before calling, since the click may open a modal window
    // before this returns.
    [[nodiscard]] bool ClickMenuItem(QPoint AAt, const char* AItem)
    {
        Click(Qt::RightButton, AAt);
        QMenu* menu = View()->popMenuImage;
        if (!WaitUntil([menu] { return menu->isVisible(); }, 5000))
            return false;
        QAction* item = View()->MenuItem(QString::fromLatin1(AItem));
        if (!item || !item->isVisible()) {
            // The popup is closed before giving up, or it would keep grabbing the mouse from later
            // steps.
            menu->hide();
            return false;
        }
        // A click at the item's place goes through the menu's own mouse handling, which trigger()
        // would bypass.
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
        QApplication::processEvents();
        return true;
    }
    // Does the same for the 构件检查 menu of the ribbon. Its tool button is found by caption, and the
    // menu is popped up at a fixed place in the main window instead of under the button.
    [[nodiscard]] bool ClickCheckMenu(const char* AAction)
    {
        QMenu* menu = nullptr;
        for (QToolButton* button : Main()->rbnMain->findChildren<QToolButton*>())
            if (button->text() == U("构件检查") && button->menu())
                menu = button->menu();
        QAction* action = Action(AAction);
        // The action may become enabled a little after the page shows, hence the wait; a disabled
        // item would swallow the click without effect.
        if (!menu || !action || !WaitUntil([action] { return action->isEnabled(); }, 5000))
            return false;
        // popup() returns at once, unlike exec(), so the test can go on to click in the menu.
        menu->popup(Main()->mapToGlobal(QPoint(200, 200)));
        if (!QTest::qWaitForWindowExposed(menu))
            return false;
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
        QApplication::processEvents();
        return true;
    }
    static void ClickNode(QTreeWidget* ATree, QTreeWidgetItem* ANode)
    {
        ASSERT_NE(ANode, nullptr);
        // visualItemRect is in viewport coordinates, so a row scrolled out of sight would give a
        // point outside the viewport. Scrolling comes first for that reason.
        ATree->scrollToItem(ANode);
        QTest::mouseClick(ATree->viewport(), Qt::LeftButton, {}, ATree->visualItemRect(ANode).center());
    }
    // The scope question answered by its radios and its "确定(Y)" or "取消(C)".
    TModalAnswers::TAnswer Scope(const QString& AOper, const QString& ASub, bool AOk, QString* AMsg = nullptr)
    {
        // The captions are captured by copy, because the answer runs after Scope has returned.
        // AMsg is copied as a pointer, so the string behind it must outlive the answer.
        return [=, this](QWidget* W) {
            ASSERT_EQ(W->objectName(), QStringLiteral("TfrmQueryWithOperMode")) << WindowText(W).toStdString();
            if (AMsg)
                *AMsg = WindowText(W);
            // Radios with neither caption are left as the dialog set them. The two captions belong
            // to two separate choices: which devices, and which of their risers.
            for (QRadioButton* radio : W->findChildren<QRadioButton*>())
                if (radio->text() == AOper || radio->text() == ASub)
                    QTest::mouseClick(radio, Qt::LeftButton);
            Shot(QStringLiteral("scope"), W);
            QAbstractButton* button = FindButton(W, AOk ? U("确定") : U("取消"));
            ASSERT_NE(button, nullptr);
            QTest::mouseClick(button, Qt::LeftButton);
        };
    }
};

} // namespace

// The window is modal, so the steps inside it run in a queued answer, and the questions it raises
// are queued from within that answer. Captured texts and the risers themselves are checked once it
// has closed.
TEST_F(RoadBatchEditTest, TheBatchWindowReplacesAndDeletesRisersByScope)
{
    WaitForSamplePage();
    TCaComponentSet* wl1 = AddSet(U("批量WL1"), U("配管、配线"), U("电气配线"), true);
    TCaComponentSet* wl2 = AddSet(U("批量WL2"), U("配管、配线"), U("电气配线"), true);
    TCaComponentSet* sockets = AddSet(U("批量插座"), U("插座"), U("插座"), false);
    // The run lies along y = 100 and the branch along x = 160, so they cross at (160, 100), where
    // lamp a stands. Lamp b stands at (360, 100) on the run alone. That gives a two risers and b
    // one.
    TCaComponent* run = Draw(wl1, TCaShapeLine::StaticClass(), {{60, 100}, {460, 100}});
    TCaComponent* branch = Draw(wl1, TCaShapeLine::StaticClass(), {{160, 40}, {160, 160}});
    TCaComponent* a = Draw(sockets, TCaShapePoint::StaticClass(), {{160, 100}});
    TCaComponent* b = Draw(sockets, TCaShapePoint::StaticClass(), {{360, 100}});
    Join(a, run, wl1);
    Join(a, branch, wl1);
    Join(b, run, wl1);
    ASSERT_EQ(Risers(a).size(), 2);
    View()->RefreshImage(true);
    // Selected directly and not by a box, so the selection is exactly these four.
    for (TCaComponent* comp : {run, branch, a, b})
        TCaBaseVerticalPipe::FirstShapeOf(comp)->SetSelected(true);

    // Declared outside the answer because the nested Scope answers write into them through
    // pointers and the checks after the window closes read them.
    QString replaced;
    QString deleteQuestion;
    QString joinedPipe;
    Answers.Then([&](QWidget* AWindow) {
        auto* form = qobject_cast<TfrmBatchVerticalPipeSetting*>(AWindow);
        ASSERT_NE(form, nullptr) << WindowText(AWindow).toStdString();
        EXPECT_EQ(form->windowTitle(), U("批量设置垂直管线"));
        EXPECT_EQ(form->cbbFilter->itemText(1), U("批量插座（电气）"));
        // Four components are selected but the tree has two top nodes: the lamps are listed, the
        // run and the branch are not.
        ASSERT_EQ(form->TVCompList->topLevelItemCount(), 2);
        Shot(QStringLiteral("1-batch-window"), form);
        QTreeWidgetItem* aNode = nullptr;
        // The node is found by its component, so the test does not depend on the order of the
        // lamps in the tree.
        for (int i = 0; i < 2; ++i)
            if (TfrmBatchVerticalPipeSetting::NodeComponent(form->TVCompList->topLevelItem(i)) == a)
                aNode = form->TVCompList->topLevelItem(i);
        ASSERT_NE(aNode, nullptr);
        ASSERT_EQ(aNode->childCount(), 2);
        // The second riser of the lamp on the run, replaced by WL2 for the current device, all like ones.
        ClickNode(form->TVCompList, aNode->child(1));
        ASSERT_TRUE(WaitUntil([&] { return form->actReplace->isEnabled(); }));
        // Read before the replacement, after which this node may no longer stand for the old
        // riser.
        joinedPipe = TfrmBatchVerticalPipeSetting::NodeComponent(aNode->child(1))->GetPipeCompIDPath();
        QTest::mouseDClick(form->TVCompList->viewport(), Qt::LeftButton, {},
                           form->TVCompList->visualItemRect(aNode->child(1)).center());
        ASSERT_TRUE(WaitUntil([&] { return form->cbbCompSet->isVisible(); }));
        Shot(QStringLiteral("2-replace-list"), form);
        // Queued before the choice is made, because the choice itself raises the question. 当前设备
        // with 所有相同的垂直管线 covers both WL1 risers of a and leaves b alone.
        Answers.Then(Scope(U("当前设备"), U("所有相同的垂直管线"), true, &replaced));
        form->cbbCompSet->setCurrentIndex(form->cbbCompSet->findText(U("批量WL2")));
        // setCurrentIndex does not emit activated(), which Qt keeps for a user's choice, so the
        // signal is emitted by hand.
        emit form->cbbCompSet->activated(form->cbbCompSet->currentIndex());
        ASSERT_TRUE(WaitUntil([&] { return Answers.Pending() == 0 && !form->cbbCompSet->isVisible(); }));
        Shot(QStringLiteral("3-replaced"), form);

        // The riser of the other lamp deleted for all devices: the lamp with WL2 only keeps them.
        QTreeWidgetItem* bNode = nullptr;
        for (int i = 0; i < 2; ++i)
            if (TfrmBatchVerticalPipeSetting::NodeComponent(form->TVCompList->topLevelItem(i)) == b)
                bNode = form->TVCompList->topLevelItem(i);
        ASSERT_NE(bNode, nullptr);
        ASSERT_EQ(bNode->childCount(), 1);
        ClickNode(form->TVCompList, bNode->child(0));
        ASSERT_TRUE(WaitUntil([&] { return form->actDelete->isEnabled(); }));
        // The widest scope, yet it matches only WL1 risers. Lamp a now carries WL2 twice and b one
        // WL1, so a keeps two and b is left with none.
        Answers.Then(Scope(U("所有设备"), U("所有相同的垂直管线"), true, &deleteQuestion));
        QTest::mouseClick(form->tlbActions->widgetForAction(form->actDelete), Qt::LeftButton);
        ASSERT_TRUE(WaitUntil([&] { return Answers.Pending() == 0; }));

        // A parameter change answered with Cancel keeps the value.
        QTreeWidgetItem* riser = nullptr;
        // A node with a parent is a riser. The last one found is used; after the deletion only
        // lamp a has any left.
        for (QTreeWidgetItem* node : form->AllNodes())
            if (node->parent())
                riser = node;
        ASSERT_NE(riser, nullptr);
        ClickNode(form->TVCompList, riser);
        TCaComponent* pipe = TfrmBatchVerticalPipeSetting::NodeComponent(riser);
        // The present value is read and not assumed to be the template's 300, so the later
        // comparison holds whatever the replacement carried over.
        const QString before = pipe->GetParamList()->GetParamExprByCode(U("预留长度"));
        TfrmCompInputParam* frame = form->frmCompInputParam;
        ASSERT_TRUE(WaitUntil([&] { return frame->isVisible(); }));
        int row = -1;
        for (int r = 0; r < frame->Provider()->GetRowCount(); ++r)
            if (TCaCompParam* p = frame->GetCompParam(r); p && p->GetCode() == U("预留长度"))
                row = r;
        ASSERT_GE(row, 0);
        Shot(QStringLiteral("4-parameters"), form);
        // The false makes Scope press 取消. It must be queued first, since SetEditText raises the
        // question and the value is compared right after it returns.
        Answers.Then(Scope(U("所有设备"), QString(), false));
        frame->Provider()->SetEditText(row, QStringLiteral("ParamExpr"), QStringLiteral("500"));
        EXPECT_EQ(pipe->GetParamList()->GetParamExprByCode(U("预留长度")), before);
        form->reject();
    });
    ASSERT_TRUE(ClickMenuItem({160, 100}, "N29")) << "批量设置垂直管线 is not offered";
    ASSERT_TRUE(WaitUntil([&] { return Answers.Pending() == 0 && !QApplication::activeModalWidget(); }));
    EXPECT_TRUE(replaced.contains(U("确定按当前选择范围将垂直管线“批量WL1”替换为“批量WL2”？"))) << replaced.toStdString();
    // Lamp a was joined to the run and to the branch, but after the replacement both of its risers
    // are expected to name the single path in joinedPipe. Hence two equal entries.
    const QString joined = U("批量WL2>") + joinedPipe;
    EXPECT_EQ(Risers(a), (QStringList{joined, joined}));
    EXPECT_TRUE(deleteQuestion.contains(U("确定按当前选择范围删除垂直管线“批量WL1”？")));
    EXPECT_TRUE(Risers(b).isEmpty());
    EXPECT_TRUE(Answers.Unexpected.isEmpty()) << Answers.Unexpected.join(u'|').toStdString();
}

// Three lamps stand on one run and only c is joined to it, so a and b should be listed. The panel
// is worked directly from the test body; only the dialogs it opens go through queued answers.
TEST_F(RoadBatchEditTest, TheCheckOfLampsWithoutRisersGivesOneARiserAndEmptiesAtTheClose)
{
    WaitForSamplePage();
    TCaComponentSet* wl1 = AddSet(U("检查WL1"), U("配管、配线"), U("电气配线"), true);
    TCaComponentSet* sockets = AddSet(U("检查插座"), U("插座"), U("插座"), false);
    TCaComponent* run = Draw(wl1, TCaShapeLine::StaticClass(), {{60, 100}, {460, 100}});
    TCaComponent* a = Draw(sockets, TCaShapePoint::StaticClass(), {{160, 100}});
    TCaComponent* b = Draw(sockets, TCaShapePoint::StaticClass(), {{260, 100}});
    TCaComponent* c = Draw(sockets, TCaShapePoint::StaticClass(), {{360, 100}});
    Join(c, run, wl1);
    View()->RefreshImage(true);

    ASSERT_TRUE(ClickCheckMenu("actCheckPointwithVerPipe"));
    TfrmCheckNonVerticalPipe* panel = frmCheckNonVerticalPipe;
    ASSERT_TRUE(WaitUntil([panel] { return panel->isVisible(); })) << Answers.Unexpected.join(u'|').toStdString();
    // The sample project may have lamps of its own without risers, so the checks ask whether
    // certain components are listed and never how many there are.
    QList<TCaComponent*> listed;
    for (int i = 0; i < panel->TVCompList->topLevelItemCount(); ++i)
        listed << TfrmBatchVerticalPipeSetting::NodeComponent(panel->TVCompList->topLevelItem(i));
    EXPECT_TRUE(listed.contains(a));
    EXPECT_TRUE(listed.contains(b));
    EXPECT_FALSE(listed.contains(c)) << "a lamp with a riser";
    EXPECT_FALSE(listed.contains(run)) << "a line";
    Shot(QStringLiteral("1-lamps-without-risers"), panel);

    // Remembered because lamp a leaves the list once it has a riser, and the new current row is
    // compared with this one.
    const int row = int(listed.indexOf(a));
    ClickNode(panel->TVCompList, panel->TVCompList->topLevelItem(row));
    ASSERT_TRUE(WaitUntil([&] { return panel->actAdd->isEnabled() && panel->CurComp() == a; }));
    // Answers are used in the order queued: first the choice of the set, then the scope question.
    // The set dialog is expected to offer 检查WL1 already, so it is just confirmed.
    Answers.Then([](QWidget* AWindow) {
        ASSERT_EQ(AWindow->objectName(), QStringLiteral("TfrmSelectComponentSet")) << WindowText(AWindow).toStdString();
        auto* sets = AWindow->findChild<QComboBox*>(QStringLiteral("cbbCompSet"));
        EXPECT_EQ(sets->currentText(), U("检查WL1"));
        QTest::mouseClick(FindButton(AWindow, U("确定")), Qt::LeftButton);
    });
    Answers.Then(Scope(U("当前设备"), QString(), true));
    QTest::mouseClick(panel->tlbActions->widgetForAction(panel->actAdd), Qt::LeftButton);
    ASSERT_TRUE(WaitUntil([&] { return Answers.Pending() == 0 && !QApplication::activeModalWidget(); }));
    EXPECT_EQ(Risers(a).size(), 1);
    ASSERT_TRUE(WaitUntil([&] {
        for (int i = 0; i < panel->TVCompList->topLevelItemCount(); ++i)
            if (TfrmBatchVerticalPipeSetting::NodeComponent(panel->TVCompList->topLevelItem(i)) == a)
                return false;
        return true;
    })) << "the lamp with its new riser is still listed";
    // The next lamp takes its row (or the last row).
    QTreeWidgetItem* current = panel->TVCompList->currentItem();
    ASSERT_NE(current, nullptr);
    // With two lamps listed and a at row 0, one remains and min(0, 0) picks row 0. With a at row
    // 1, min(1, 0) falls back to row 0, the last one left.
    EXPECT_EQ(panel->AllNodes().indexOf(current), std::min<int>(row, int(panel->AllNodes().size()) - 1));
    Shot(QStringLiteral("2-after-adding"), panel);

    // Takes whatever window the close brings up: 否 if it has that button, otherwise a plain
    // reject. The test does not wait for this answer to be used, so a close without a question
    // passes too.
    Answers.Then([](QWidget* AWindow) {
        if (QAbstractButton* no = FindButton(AWindow, U("否")))
            QTest::mouseClick(no, Qt::LeftButton);
        else if (auto* dialog = qobject_cast<QDialog*>(AWindow))
            dialog->reject();
    });
    // If the ribbon button cannot be clicked the action is triggered directly, and the comma makes
    // that branch true. The proof that the project closed is the wait that follows.
    ASSERT_TRUE(ClickRibbon("actProjectClose") || (Action("actProjectClose")->trigger(), true));
    ASSERT_TRUE(WaitUntil([&] { return !Main()->GetCurProject(); }));
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(panel->TVCompList->topLevelItemCount(), 0);
    // The filter entries made for the listed sets are gone and only the general 全部 remains.
    EXPECT_EQ(panel->cbbFilter->count(), 1);
    EXPECT_EQ(panel->cbbFilter->itemText(0), U("全部"));
}

TEST_F(RoadBatchEditTest, TheBatchParameterEditorGivesTheSelectedRunsATypedValueAndALayingMethod)
{
    WaitForSamplePage();
    TCaComponentSet* wl = AddSet(U("参数WL1"), U("配管、配线"), U("电气配线"), true);
    TCaComponent* a = Draw(wl, TCaShapeLine::StaticClass(), {{60, 100}, {460, 100}});
    TCaComponent* b = Draw(wl, TCaShapeLine::StaticClass(), {{60, 160}, {460, 160}});
    // The template gives both runs 0, so this makes them differ, 0 against 5. The editor shows
    // such a mixed value as "?".
    b->GetParamList()->SetParamExpr(U("预留长度"), U("5"));
    View()->RefreshImage(true);
    ASSERT_TRUE(BoxSelect({30, 60}, {500, 200}, {a, b})) << "the box selected not both";
    QString description;
    // An ASSERT inside the answer leaves only the answer. This flag tells the test body that the
    // right dialog really came up.
    bool shown = false;
    Answers.Then([&](QWidget* AWindow) {
        auto* form = qobject_cast<TfrmBatchModifyParam*>(AWindow);
        ASSERT_NE(form, nullptr) << WindowText(AWindow).toStdString();
        shown = true;
        EXPECT_EQ(form->windowTitle(), U("批量修改布置参数"));
        ASSERT_TRUE(WaitUntil([&] { return form->HorProvider()->GetRowCount() > 0; }));
        // Both selected runs are horizontal and have no risers, so the vertical part of the dialog
        // is expected to be hidden.
        EXPECT_TRUE(form->pnlVer->isHidden());
        TCaSameParamViewItemList* rows = form->HorSameList();
        ASSERT_NE(rows->GetItemByCode(U("预留长度")), nullptr);
        EXPECT_EQ(rows->GetItemExprByCode(U("预留长度")), U("?"));
        Shot(QStringLiteral("5-batch-parameters"), form);
        const auto rowOf = [form](const QString& ACode) {
            for (int r = 0; r < form->HorProvider()->GetRowCount(); ++r)
                if (auto* row = dynamic_cast<TCaSameParamViewItem*>(form->HorProvider()->GetRowDataObj(r)); row && row->GetCode() == ACode)
                    return r;
            return -1;
        };
        // A failed step closes the dialog, so the walk reports it instead of waiting.
        struct TCloseOnExit {
            QDialog* Form;
            ~TCloseOnExit()
            {
                // The destructor runs on a normal end and on an early return from a failed ASSERT
                // alike. After 确定 has closed the dialog, the visibility test keeps reject() from
                // being called on it.
                if (Form->isVisible())
                    Form->reject();
            }
        } closeOnExit{form};
        // Typed into the value cell as a user types it: the cell chosen, the text, Enter.
        TZephraGrid* grid = form->zqgHorSameParam;
        // The provider counts data rows while the grid has its own row numbers, so the row is
        // converted before it is used with CellRect or Row().
        const int row = grid->ProviderToRawRow(rowOf(U("预留长度")));
        // The delay is longer than the double-click interval, so this click cannot pair with an
        // earlier one and count as a double click.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(2, row).center(),
                          QApplication::doubleClickInterval() + 50);
        ASSERT_TRUE(WaitUntil([&] { return grid->Row() == row; })) << grid->Row() << " " << row;
        QTest::keyClick(grid, Qt::Key_F2);
        TZephraGridInplaceEdit* editor = grid->GetInplaceEditor();
        ASSERT_TRUE(WaitUntil([&] { return editor && grid->EditorMode(); }));
        // The old "?" is selected and erased first, so the cell ends up holding exactly "12".
        editor->selectAll();
        QTest::keyClick(editor, Qt::Key_Backspace);
        QTest::keyClicks(editor, QStringLiteral("12"));
        QTest::keyClick(editor, Qt::Key_Return);
        ASSERT_TRUE(WaitUntil([&] { return rows->GetItemExprByCode(U("预留长度")) == U("12"); }))
            << rows->GetItemExprByCode(U("预留长度")).toStdString();
        // "CC" picked with its description from the list.
        for (const QString& entry : form->Slst)
            if (entry.startsWith(U("CC=")))
                description = entry.mid(3);
        // The list entry has the form "CC=" plus description, and mid(3) dropped those three
        // characters. The text is set as "CC" followed by the description, and the expression kept
        // must be the bare code "CC".
        ASSERT_EQ(form->HorProvider()->SetEditText(rowOf(U("敷设方式")), QStringLiteral("Expr"), U("CC") + description), 0);
        EXPECT_EQ(rows->GetItemExprByCode(U("敷设方式")), U("CC"));
        Shot(QStringLiteral("6-batch-parameters-typed"), form);
        QTest::mouseClick(form->btnOK, Qt::LeftButton);
    });
    ASSERT_TRUE(ClickMenuItem({260, 100}, "N15")) << "批量修改布置参数 is not offered";
    ASSERT_TRUE(WaitUntil([&] { return Answers.Pending() == 0 && !QApplication::activeModalWidget(); }));
    ASSERT_TRUE(shown);
    EXPECT_FALSE(description.isEmpty()) << "the laying methods carry descriptions";
    ICaFloor* floor = a->GetCompFloor();
    const bool realFloor = floor && floor->GetFloorName() != U("其它层");
    // The laying method also decides 安装高度, which the test never types. On a real floor the floor
    // height is expected, otherwise, with no floor or 其它层, the default height for CC; the
    // template's 3 should be replaced either way.
    const QString height = realFloor ? FloatToStr(a->GetFloorHeight()) : FloatToStr(GetLayTypeDefaultInstallHeight(U("CC"), false));
    for (TCaComponent* comp : {a, b}) {
        EXPECT_EQ(comp->GetParamList()->GetParamExprByCode(U("预留长度")), U("12"));
        EXPECT_EQ(comp->GetParamList()->GetParamExprByCode(U("敷设方式")), U("CC"));
        EXPECT_EQ(comp->GetParamList()->GetParamExprByCode(U("安装高度")), height);
    }
    EXPECT_TRUE(Answers.Unexpected.isEmpty()) << Answers.Unexpected.join(u'|').toStdString();
}

// A cable and a lamp start under one number and only the cable's subclass is moved, so the lamp
// shows that unticked rows stay untouched.
TEST_F(RoadBatchEditTest, TheBatchSystemNumberChangeMovesATickedSubclassToAnotherNumber)
{
    WaitForSamplePage();
    auto* loops = dynamic_cast<TCaLoopList*>(Project()->GetLoopList(U("电气")));
    ASSERT_NE(loops, nullptr);
    TCaLoop* from = loops->GetLoop(loops->AddLoop(U("批量N1")));
    TCaLoop* to = loops->GetLoop(loops->AddLoop(U("批量N2")));
    TCaComponentSet* wl = AddSet(U("编号WL1"), U("配管、配线"), U("电气配线"), true);
    TCaComponentSet* lamps = AddSet(U("编号灯"), U("灯具"), U("普通灯具"), false);
    TCaComponent* cable = Draw(wl, TCaShapeLine::StaticClass(), {{60, 100}, {460, 100}});
    TCaComponent* lamp = Draw(lamps, TCaShapePoint::StaticClass(), {{260, 160}});
    for (TCaComponent* comp : {cable, lamp}) {
        // Membership is held on both sides: the component stores the loop's path and the loop
        // knows its components. Both are set up here and both are checked at the end.
        comp->SetLoopIDPath(from->GetIDPath());
        comp->AddToLoop(false);
    }
    View()->RefreshImage(true);
    ASSERT_TRUE(BoxSelect({30, 60}, {500, 200}, {cable, lamp})) << "the box selected not both";
    const QString number = U("电气/") + to->FullLoopCode();
    QString question;
    bool stayed = false;
    bool located = false;
    Answers.Then([&](QWidget* AWindow) {
        auto* form = qobject_cast<TfrmBathLoop*>(AWindow);
        ASSERT_NE(form, nullptr) << WindowText(AWindow).toStdString();
        EXPECT_EQ(form->windowTitle(), U("批量修改构件系统编号"));
        TZephraDataProvider* rows = form->Provider();
        const auto rowNamed = [rows](const QString& AName) {
            for (int r = 0; r < rows->GetRowCount(); ++r)
                if (auto* row = dynamic_cast<TCaBaseItem*>(rows->GetRowDataObj(r)); row && row->GetName() == AName)
                    return r;
            return -1;
        };
        struct TCloseOnExit {
            QDialog* Form;
            ~TCloseOnExit()
            {
                if (Form->isVisible())
                    Form->reject();
            }
        } closeOnExit{form};
        ASSERT_GE(rowNamed(U("电气配线")), 0);
        Shot(QStringLiteral("7-batch-loops"), form);
        // The root's box cleared and the subclass's ticked, as clicks in the "选中" column do.
        TZephraGrid* grid = form->zqgComp;
        // Column 1 holds the tick box; column 2, used further down for the double click, belongs
        // to the row's text.
        const auto clickBox = [&](int AProviderRow) {
            const int row = grid->ProviderToRawRow(AProviderRow);
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(1, row).center(),
                              QApplication::doubleClickInterval() + 50);
        };
        // The first click has to empty the checked list, which shows that the root starts ticked
        // and governs the rows below it. Only then does ticking 电气配线 leave exactly the cable.
        clickBox(rowNamed(U("全部")));
        ASSERT_TRUE(WaitUntil([&] { return form->GetCheckedCompList().isEmpty(); }));
        clickBox(rowNamed(U("电气配线")));
        ASSERT_TRUE(WaitUntil([&] { return form->GetCheckedCompList() == QList<TCaComponent*>{cable}; }));
        EXPECT_TRUE(form->btnApp->isEnabled());
        form->cbb21->setCurrentIndex(form->cbb21->findText(U("电气")));
        // findText gives -1 for a number that is not offered, and that clears the choice; the
        // comparison of currentText right after catches it.
        form->cbb2->setCurrentIndex(form->cbb2->findText(number));
        ASSERT_EQ(form->cbb2->currentText(), number);
        Answers.Then([&](QWidget* ABox) {
            question = WindowText(ABox);
            QAbstractButton* ok = FindButton(ABox, U("确定"));
            ASSERT_NE(ok, nullptr) << question.toStdString();
            QTest::mouseClick(ok, Qt::LeftButton);
        });
        QTest::mouseClick(form->btnApp, Qt::LeftButton);
        // The form being the active modal widget again means that the question has closed and the
        // dialog behind it has not.
        ASSERT_TRUE(WaitUntil([&] { return Answers.Pending() == 0 && QApplication::activeModalWidget() == form; }));
        // Recorded now because the dialog is closed before the test body makes its checks.
        stayed = form->isVisible() && form->GetCheckedCompList().isEmpty() && !form->btnApp->isEnabled();
        Shot(QStringLiteral("8-batch-loops-applied"), form);
        // A double click on the lamp's row locates it on the drawing.
        const int lampRow = grid->ProviderToRawRow(rowNamed(U("编号灯")));
        const QPoint at = grid->CellRect(2, lampRow).center();
        // The delay keeps this click apart from the earlier ones; the double click then follows on
        // the row already chosen.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at, QApplication::doubleClickInterval() + 50);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
        located = WaitUntil([&] { return Mediator().GetCurBaseShape() == TCaBaseVerticalPipe::FirstShapeOf(lamp); });
        QTest::mouseClick(form->btn1, Qt::LeftButton);
    });
    ASSERT_TRUE(ClickMenuItem({260, 100}, "actBatchLoop1")) << "批量修改构件系统编号 is not offered";
    ASSERT_TRUE(WaitUntil([&] { return Answers.Pending() == 0 && !QApplication::activeModalWidget(); }));
    EXPECT_TRUE(question.contains(U("选择构件的系统编号将被设置为：") + number)) << question.toStdString();
    EXPECT_TRUE(stayed) << "the dialog stays open and unticked after 应用";
    EXPECT_TRUE(located) << "a double click on a row locates its component";
    // The cable must have moved on both sides, in its own path and in the loops' lists, while the
    // lamp keeps the first number.
    EXPECT_EQ(cable->GetLoopIDPath(), to->GetIDPath());
    EXPECT_EQ(lamp->GetLoopIDPath(), from->GetIDPath());
    EXPECT_TRUE(to->HasComp(cable));
    EXPECT_FALSE(from->HasComp(cable));
    EXPECT_TRUE(Answers.Unexpected.isEmpty()) << Answers.Unexpected.join(u'|').toStdString();
}

} // namespace road
