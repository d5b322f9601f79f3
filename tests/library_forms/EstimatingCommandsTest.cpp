// The component table's commands as the user gives them: clicks, the tool bar, the keys, the
// questions answered by the test; the project's component list checked after each step.
#include "../commform_estimating/EstimatingTestSupport.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "CommForm/unFrmSearch.h"
#include "CommForm/unZephraGrid.h"
#include "Drawing/controller/unCaClipBoard.h"
#include "Forms/component_forms/unFrmTypeEdit.h"
#include "Forms/library_forms/unFrmEstimating.h"
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>

using namespace estimatingtest;

namespace {

// Each test starts from a table already built over two floors and three components of one set: 管A
// and 管C on 1层, 管B on 2层, and 子管 inside 管A. Message boxes never open: their texts gather in
// Messages and the replies come from Answers, front first.
class EstimatingCommandsTest : public EstimatingTest {
protected:
    void SetUp() override
    {
        EstimatingTest::SetUp();
        FFirst = AddFloor(U("1"), U("1层"));
        FSecond = AddFloor(U("2"), U("2层"));
        TCaComponentSet* pipe = AddSet(U("JDG20"));
        // The order of creation matters: 管B stands between 管A and 管C in the project's list but on
        // another floor, so a move by floor differs from a move by index.
        FA = Comp(pipe, U("管A"), FFirst);
        FB = Comp(pipe, U("管B"), FSecond);
        FC = Comp(pipe, U("管C"), FFirst);
        // The sub-component lives inside 管A and has a grid row, but ListNames does not report it.
        FSub = Sub(FA, U("子管"));
        // The hook is set before the form exists, so a message raised while the table is being
        // built is caught too. It captures this, which is why TearDown has to take it out again.
        SetMessageDlgHook([this](const QString& AText, TMsgDlgType, TMsgDlgButtons) {
            Messages << AText;
            // With no reply queued the answer is mrOk. An unused reply stays in the queue and
            // would answer the next question.
            return Answers.isEmpty() ? qint32(mrOk) : Answers.takeFirst();
        });
        Form = std::make_unique<TfrmEstimating>();
        Form->resize(900, 400);
        Form->show();
        // Clicks are sent to pixel positions from CellRect, so the window has to be on screen
        // first.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
        ASSERT_TRUE(Form->InitData(FPrj.get()));
        // InitData only starts the build. Rows can be looked up once the form has stopped waiting.
        WaitBound();
    }
    void TearDown() override
    {
        // The form goes first, since it was given the project and its messages still pass through
        // the hook.
        Form.reset();
        SetMessageDlgHook(nullptr);
        EstimatingTest::TearDown();
    }
    // qWaitFor keeps the event loop running, so results posted by the build can arrive. A timeout
    // after 20 seconds ends only this helper; the test records the failure and goes on.
    void WaitBound() { ASSERT_TRUE(QTest::qWaitFor([&] { return !Form->IsWaiting(); }, 20000)); }
    int RowNamed(const QString& AName) const
    {
        // The search compares column 1 below the title rows, for group and component rows alike.
        // The first match wins, and -1 means no such row.
        TZephraGrid* grid = Form->zdgEstimating;
        for (int row = grid->TitleRows(); row < grid->RowCount(); ++row)
            if (grid->GetCellText(1, row) == AName)
                return row;
        return -1;
    }
    void Click(const QString& AName, Qt::KeyboardModifiers AModifiers = {})
    {
        // The row is looked up for every click because moves and deletions shift the rows.
        const int row = RowNamed(AName);
        ASSERT_GT(row, 0) << AName.toStdString();
        TZephraGrid* grid = Form->zdgEstimating;
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, AModifiers, grid->CellRect(1, row).center());
    }
    void Key(int AKey, Qt::KeyboardModifiers AModifiers = {})
    {
        // Keys go straight to the grid, whichever widget has the focus.
        QTest::keyClick(Form->zdgEstimating, Qt::Key(AKey), AModifiers);
    }
    void Tool(QAction* AAction)
    {
        // The button itself is clicked instead of triggering the action, so a disabled command
        // stays without effect, as it does for the user. An action that is not on the bar has no
        // widget.
        QWidget* button = Form->ToolBar1->widgetForAction(AAction);
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
    }
    QStringList ListNames() const
    {
        // The names come from the project's list, not from the grid, so they show what a command
        // really changed.
        QStringList names;
        for (int i = 0; i < FPrj->GetCaComponentList()->Count(); ++i)
            names << FPrj->GetCaComponentList()->GetComp(i)->GetName();
        return names;
    }

    // These are plain pointers into the project's objects. The fixture does not free them, and
    // they must not be used once a test has deleted the component.
    TCaBluePrint* FFirst = nullptr;
    TCaBluePrint* FSecond = nullptr;
    TCaComponent* FA = nullptr;
    TCaComponent* FB = nullptr;
    TCaComponent* FC = nullptr;
    TCaComponent* FSub = nullptr;
    QStringList Messages;
    QList<qint32> Answers;
    std::unique_ptr<TfrmEstimating> Form;
};

TEST_F(EstimatingCommandsTest, TheToolBarAndTheMenuHoldTheCommandsInTheirOrder)
{
    QStringList hints;
    for (QAction* action : Form->ToolBar1->actions())
        hints << action->toolTip();
    EXPECT_EQ(hints, (QStringList{U("展开"), U("折叠"), U("上移"), U("下移"), U("构件属性"), U("查找名称"), U("反查图元"),
                                  U("导出到excel")}));
    QStringList shown;
    for (QAction* action : Form->pmEstimating->actions())
        if (action->isVisible())
            shown << action->text();
    // A visible separator would appear here as an empty text, so the comparison also covers
    // separators.
    EXPECT_EQ(shown, (QStringList{U("编辑"), U("层次结构属性"), U("查找"), U("反查图元")}));
    // On a floor row the component entries hide when the menu opens.
    Click(U("1层"));
    // exec blocks until the menu closes, so the timer that closes it has to be started beforehand.
    QTimer::singleShot(50, Form->pmEstimating, &QMenu::close);
    Form->pmEstimating->exec(Form->mapToGlobal(QPoint(10, 10)));
    EXPECT_FALSE(Form->actEdit->isVisible());
    EXPECT_FALSE(Form->actTypeEdit->isVisible());
    Click(U("管A"));
    QTimer::singleShot(50, Form->pmEstimating, &QMenu::close);
    Form->pmEstimating->exec(Form->mapToGlobal(QPoint(10, 10)));
    // The entry was hidden a moment ago on the floor row, so this shows that each opening decides
    // anew.
    EXPECT_TRUE(Form->actEdit->isVisible());
    // Without a project every command is disabled.
    Form->Clear();
    EXPECT_FALSE(Form->actUp->isEnabled());
    EXPECT_FALSE(Form->actFind->isEnabled());
    EXPECT_FALSE(Form->cbb1->isEnabled());
}

TEST_F(EstimatingCommandsTest, AComponentMovesOnlyPastAKindredOneOfItsFloor)
{
    ASSERT_EQ(ListNames(), (QStringList{U("管A"), U("管B"), U("管C")}));
    // 管C's nearest earlier kindred component is 管A (管B lies on 2层).
    Click(U("管C"));
    Tool(Form->actUp);
    // 管C goes from index 2 to index 0, directly before 管A, and so passes 管B as well. A swap with
    // the list neighbour would have given 管A, 管C, 管B.
    EXPECT_EQ(ListNames(), (QStringList{U("管C"), U("管A"), U("管B")}));
    EXPECT_LT(RowNamed(U("管C")), RowNamed(U("管A")));
    // The selection follows the moved component, so the next press acts on 管C again without a new
    // click.
    EXPECT_EQ(Form->zdgEstimating->Row(), RowNamed(U("管C")));
    // Now the first of its kind: nothing moves.
    Tool(Form->actUp);
    EXPECT_EQ(ListNames(), (QStringList{U("管C"), U("管A"), U("管B")}));
    // 管B has no kindred component at all.
    Click(U("管B"));
    Tool(Form->actDown);
    Tool(Form->actUp);
    EXPECT_EQ(ListNames(), (QStringList{U("管C"), U("管A"), U("管B")}));
    // A group row moves nothing.
    Click(U("1层"));
    EXPECT_FALSE(Form->actUp->isEnabled());
}

TEST_F(EstimatingCommandsTest, DeletingAFloorRowRemovesEveryComponentFiledUnderIt)
{
    Click(U("1层"));
    Answers << mrNo;
    Key(Qt::Key_Delete);
    EXPECT_EQ(Messages, QStringList{U("是否要删除构件？")});
    EXPECT_EQ(ListNames(), (QStringList{U("管A"), U("管B"), U("管C")}));
    // The refused question left the floor row selected, so the key works again without another
    // click.
    Answers << mrYes;
    Key(Qt::Key_Delete);
    EXPECT_EQ(ListNames(), QStringList{U("管B")});
    EXPECT_EQ(RowNamed(U("1层")), -1);
    // 子管 disappears together with its parent 管A.
    EXPECT_EQ(RowNamed(U("子管")), -1);
    EXPECT_GT(RowNamed(U("管B")), 0);
}

TEST_F(EstimatingCommandsTest, DeletingMarkedRowsRefusesAGroupRowAmongThem)
{
    Click(U("管B"));
    Click(U("2层"), Qt::ControlModifier);
    Answers << mrYes;
    Key(Qt::Key_Delete);
    // The question comes first and takes the mrYes; the refusal is the second message. value(1)
    // gives an empty text when there is none, so the test fails instead of stopping.
    EXPECT_EQ(Messages.value(1), U("多选时请选择构件类型的对象！"));
    EXPECT_EQ(ListNames().size(), 3);
    // A click takes the marks of component rows only: the floor row's is taken by hand.
    Click(U("2层"), Qt::ControlModifier);
    // A marked component and its own sub-component: the component goes with it, once.
    Messages.clear();
    Click(U("管A"));
    Click(U("子管"), Qt::ControlModifier);
    Answers << mrYes;
    Key(Qt::Key_Delete);
    EXPECT_EQ(Messages, QStringList{U("是否要删除构件？")});
    EXPECT_EQ(ListNames(), (QStringList{U("管B"), U("管C")}));
}

TEST_F(EstimatingCommandsTest, CopyTakesComponentsOfOneDepthOnly)
{
    // Current is clicked plainly and Marked is added with Ctrl. A null Marked leaves a single
    // selected row.
    struct TCase {
        const char* Current;
        const char* Marked;
        const char* Message;
    };
    const TCase cases[] = {
        {"1层", nullptr, "请选择构件后进行操作！"},
        {"管A", "2层", "多选时请选择构件后进行操作！"},
        {"管C", "子管", "多选时请选择同一层次的构件进行操作！"},
    };
    for (const TCase& c : cases) {
        Messages.clear();
        Click(QString::fromUtf8(c.Current));
        if (c.Marked)
            Click(QString::fromUtf8(c.Marked), Qt::ControlModifier);
        Key(Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(Messages, QStringList{QString::fromUtf8(c.Message)}) << c.Current;
        // A refused copy must put nothing on the clipboard, not even the valid part of the
        // selection.
        EXPECT_EQ(Form->ClipBoard()->CopyItemList().Count(), 0) << c.Current;
        // A click clears the marks of component rows only.
        if (c.Marked && QString::fromUtf8(c.Marked).endsWith(u'层'))
            Click(QString::fromUtf8(c.Marked), Qt::ControlModifier);
    }
    Messages.clear();
    Click(U("管A"));
    Click(U("管C"), Qt::ControlModifier);
    Key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(u'|').toStdString();
    // 管A and 管C are both top-level components, so the pair is accepted.
    EXPECT_EQ(Form->ClipBoard()->CopyItemList().Count(), 2);
    for (int i = 0; i < Form->View()->Count(); ++i)
        EXPECT_FALSE(dynamic_cast<TCaBaseItem*>(Form->View()->GetItem(i))->GetSelected());
    // Ctrl+V pastes nothing; Ctrl+Shift+C is no copy.
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(ListNames().size(), 3);
}

TEST_F(EstimatingCommandsTest, EditWithAnotherMarkedRowAsksForOneComponent)
{
    Click(U("管A"));
    Click(U("管C"), Qt::ControlModifier);
    Tool(Form->actEdit);
    EXPECT_EQ(Messages, QStringList{U("请选择需要编辑的构件！")});
}

TEST_F(EstimatingCommandsTest, F3BeforeAnySearchDoesNothing)
{
    Click(U("管A"));
    const int row = Form->zdgEstimating->Row();
    Key(Qt::Key_F3);
    EXPECT_EQ(Form->zdgEstimating->Row(), row);
    EXPECT_TRUE(Messages.isEmpty());
    // The search form exists already but has no locator yet, so F3 has nothing to continue from.
    EXPECT_EQ(Form->SearchForm()->Locator(), nullptr);
}

TEST_F(EstimatingCommandsTest, CtrlFOpensTheFindPageAndFindsARow)
{
    Click(U("1层"));
    bool seen = false;
    // The search window is modal, so the key press below returns only after it has closed. The
    // timer set here does the work inside that loop.
    QTimer::singleShot(100, [&] {
        auto* search = qobject_cast<TfrmSearch*>(QApplication::activeModalWidget());
        ASSERT_NE(search, nullptr);
        seen = search->windowTitle() == U("构件表查询页面");
        search->edtText->setText(U("管C"));
        QTest::mouseClick(search->btnOk, Qt::LeftButton);
        // The second timer leaves the search time to finish. It copies the pointer, since the
        // outer lambda has ended by the time it runs.
        QTimer::singleShot(100, [search] { QTest::mouseClick(search->btnCancel, Qt::LeftButton); });
    });
    Key(Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(seen);
    EXPECT_EQ(Form->zdgEstimating->Row(), RowNamed(U("管C")));
}

TEST_F(EstimatingCommandsTest, ACustomOrderThatIsAPresetSelectsItAndCancelKeepsTheLevels)
{
    const int custom = Form->cbb1->findText(U("自定义层次展示"));
    // An entry has to stand before the custom one, because the test steps down onto it.
    ASSERT_GE(custom, 1);
    const QString preset = Form->cbb1->itemText(0);
    const int entries = Form->cbb1->count();
    // The handler stands in for the level dialog: it fills in the levels and returns true for an
    // accepted choice.
    Form->OnExecHiberarchy = [&](QStringList& ALevels) {
        ALevels = preset.split(u',');
        return true;
    };
    Form->cbb1->setFocus();
    Form->cbb1->setCurrentIndex(custom - 1);
    // QComboBox emits activated for a choice made by key, not for setCurrentIndex, so the last
    // step onto the entry is a real key press.
    QTest::keyClick(Form->cbb1, Qt::Key_Down);
    WaitBound();
    EXPECT_EQ(Form->cbb1->currentIndex(), 0);
    // Levels equal to a preset select that preset and add no second entry.
    EXPECT_EQ(Form->cbb1->count(), entries);

    const QStringList levels = FPrj->GetCompBusiType()->GetHiberarchyList();
    const int passes = Form->CompletedPasses();
    Form->OnExecHiberarchy = [](QStringList& ALevels) {
        // The handler changes the list and still returns false, so the test would notice if the
        // edited levels were taken over after a cancel.
        ALevels = QStringList{U("专业")};
        return false;
    };
    Form->cbb1->setCurrentIndex(custom - 1);
    QTest::keyClick(Form->cbb1, Qt::Key_Down);
    WaitBound();
    EXPECT_EQ(FPrj->GetCompBusiType()->GetHiberarchyList(), levels);
    EXPECT_EQ(Form->cbb1->currentText(), U("自定义层次展示"));
    // The table is built again even though the levels stayed the same.
    EXPECT_GT(Form->CompletedPasses(), passes);
}

TEST_F(EstimatingCommandsTest, TheTypeViewerShowsTheClassificationAndChangesNothing)
{
    TCaComponentSet* lamp = AddSet(U("灯"), U("灯具"), U("吸顶灯"));
    // This component gets no floor, which the dialog shows as 其它.
    TCaComponent* floorless = Comp(lamp, U("灯1"));
    struct TCase {
        TCaComponent* Component;
        const char* Floor;
    };
    for (const TCase& c : {TCase{FA, "1层"}, TCase{floorless, "其它"}}) {
        TfrmTypeEdit dialog;
        ASSERT_TRUE(dialog.InitData(c.Component, FPrj.get()));
        EXPECT_EQ(dialog.cbbFloor->currentText(), QString::fromUtf8(c.Floor));
        EXPECT_EQ(dialog.cbbCompSpec->currentText(), c.Component->GetCompSpec());
        EXPECT_EQ(dialog.cbbCompCategory->currentText(), c.Component->GetCompCategory());
        EXPECT_EQ(dialog.cbbCompSubClass->currentText(), c.Component->GetCompSubClass());
        for (QComboBox* box : {dialog.cbbFloor, dialog.cbbCompSpec, dialog.cbbCompCategory, dialog.cbbCompSubClass})
            EXPECT_FALSE(box->isEnabled());
    }
    EXPECT_FALSE(TfrmTypeEdit().InitData(nullptr, FPrj.get()));
    // Through the panel's menu entry; "确定" leaves the component as it was.
    const QString category = FA->GetCompCategory();
    Click(U("管A"));
    bool shown = false;
    // The dialog blocks trigger() below, so it is checked and closed from a timer started first.
    QTimer::singleShot(100, [&] {
        auto* dialog = qobject_cast<TfrmTypeEdit*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        shown = dialog->windowTitle() == U("构件类型属性");
        dialog->grab().save(QStringLiteral("screenshots/estimating-type-viewer.png"));
        QTest::mouseClick(dialog->btnOk, Qt::LeftButton);
    });
    Form->actTypeEdit->trigger();
    EXPECT_TRUE(shown);
    EXPECT_EQ(FA->GetCompCategory(), category);
    // Four names are the fixture's three and 灯1.
    EXPECT_EQ(ListNames().size(), 4);
}

} // namespace

namespace {

// No command pastes here yet; the clipboard's after-paste step is what a paste will run.
TEST_F(EstimatingCommandsTest, APastedComponentTakesItsNameAndTheFloorPageOfTheChosenRow)
{
    TCaComponentSet* lamp = AddSet(U("灯"), U("灯具"), U("吸顶灯"));
    TCaComponent* pasted = Comp(lamp, U("灯1"), FFirst);
    Click(U("2层"));
    // 灯1 starts on 1层. With the row of 2层 chosen it is filed there instead, and its name gets the
    // prefix 复制.
    Form->AfterPasteItemAssign(pasted);
    EXPECT_EQ(pasted->GetName(), U("复制灯1"));
    EXPECT_EQ(pasted->GetBluePrintIDPathList(), QStringList{FSecond->GetIDPath()});
    // Below a component row the component's own first page wins.
    Click(U("子管"));
    Form->AfterPasteItemAssign(pasted);
    // The component came from 2层 this time. The single entry shows that the page is replaced and
    // not added to the old one.
    EXPECT_EQ(pasted->GetBluePrintIDPathList(), QStringList{FFirst->GetIDPath()});
}

} // namespace
