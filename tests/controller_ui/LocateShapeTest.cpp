// The locate-shape command and its floating list, worked with the mouse and the keys on a real
// project's components and a drawing window of the test.
#include "../controller/ControllerTestSupport.h"
#include "BusiModel/quantities/unCaSubTotalTreeView.h"
#include "CommForm/unZephraGrid.h"
#include "Drawing/controller/ui/fmLocateShape.h"
#include "Drawing/controller/ui/unCaLocateShapeCommand.h"
#include "ImageFormStub.h"
#include "TestSupport.h"
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QTest>
#include <QToolButton>
#include <set>

using namespace controllertest;

namespace {

// The drawing window: a widget inside a frame, finding only the components it was told about.
class TLocatingImageForm : public QWidget, public testsupport::TImageFormStub {
public:
    explicit TLocatingImageForm(QWidget* AParent) : QWidget(AParent) {}
    // Stands in for the search in the drawing. Each call is recorded, whether or not it succeeds,
    // and the result depends only on the Found set. The two expectations fix the flags that the
    // command must pass with each request.
    bool LocateShapeBy(TCaComponent* AComp, bool SelectKindred, bool Notify) override
    {
        Asked.push_back(AComp);
        EXPECT_FALSE(SelectKindred);
        EXPECT_TRUE(Notify);
        return Found.count(AComp) > 0;
    }
    std::vector<TCaComponent*> Asked;
    std::set<TCaComponent*> Found;
};

class LocateShapeTest : public ControllerFixture {
protected:
    // This static method hides the one of the base class, so that one is called explicitly. The
    // registration that follows is what lets SetUp look the command up by its class name.
    static void SetUpTestSuite()
    {
        ControllerFixture::SetUpTestSuite();
        RegisterControllerUiClasses();
    }
    void SetUp() override
    {
        ControllerFixture::SetUp();
        AddPage();
        TCaComponentSet* lamps = AddSet(QStringLiteral("吸顶灯"));
        for (int i = 0; i < 3; ++i) {
            TCaComponent* comp = Place(lamps);
            comp->SetName(QStringLiteral("吸顶灯-%1").arg(i + 1));
            FComps.push_back(comp);
        }
        // The offsets all differ, so the expected place of the list can be traced: 30 + 5 = 35 and
        // 40 + 7 = 47. The image form's own offset of 100 is not part of that sum.
        FOuter.move(30, 40);
        // Both widgets are created with a parent, so they are deleted together with FOuter and
        // need no cleanup of their own.
        FInner = new QWidget(&FOuter);
        FInner->move(5, 7);
        FImage = new TLocatingImageForm(FInner);
        FImage->move(100, 100);
        // The third component is left out on purpose, which makes it the one whose search fails
        // and brings up the message.
        FImage->Found = {FComps[0], FComps[1]};
        // The command comes from a shared list and is not created here, so the fixture doesn't
        // delete it and connects it to this test's mediator.
        FCommand = dynamic_cast<TCaLocateShapeCommand*>(
            TCaCommandList::GetInstance().GetCommand(QStringLiteral("TCaLocateShapeCommand")));
        ASSERT_NE(FCommand, nullptr) << "registered by its class name";
        FCommand->SetImageMediator(&Mediator());
    }
    // Ends the command and puts the operation back to opNone, even when a test stopped halfway,
    // before the base class takes the project down.
    void TearDown() override
    {
        Mediator().SetCommand(nullptr);
        Mediator().SetOpFunc(opNone);
        ControllerFixture::TearDown();
    }
    // The order is the one a caller has to follow: the mediator gets the command, the command
    // starts, and only then is it given its data. The last argument of InitData is the grid row to
    // make current, where 1 is the first row below the title.
    void Start()
    {
        Mediator().SetCommand(FCommand);
        ASSERT_TRUE(FCommand->Start());
        FCommand->InitData(QStringLiteral("吸顶灯 (3)"), FPrj->GetCaComponentList(), FImage, 1);
    }
    TfrmLocateShape& Form() { return *FCommand->Form(); }
    TZephraGrid& Grid() { return *Form().zqgComp; }
    // Rows count the title here, so Press(1, 1) hits the first component. Column 0 is the index
    // column.
    void Press(int ACol, int ARow)
    {
        QTest::mousePress(Grid().viewport(), Qt::LeftButton, {}, Grid().CellRect(ACol, ARow).center());
        QTest::mouseRelease(Grid().viewport(), Qt::LeftButton, {}, Grid().CellRect(ACol, ARow).center());
    }
    // The list starts folded, so a test that reads cells or presses rows unfolds it first by
    // checking its group box.
    void OpenList()
    {
        Form().ctgPnlComp->setChecked(true);
        QApplication::processEvents();
    }

    std::vector<TCaComponent*> FComps;
    QWidget FOuter;
    QWidget* FInner = nullptr;
    TLocatingImageForm* FImage = nullptr;
    TCaLocateShapeCommand* FCommand = nullptr;
};

} // namespace

TEST_F(LocateShapeTest, StartShowsTheFoldedListAtTheWindowsPlaceWithTheRulesOfTheButtons)
{
    Start();
    TfrmLocateShape& form = Form();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("反查图元"));
    EXPECT_EQ(form.ctgPnlComp->title(), QStringLiteral("吸顶灯 (3)"));
    EXPECT_EQ(form.ctgPnlNav->title(), QStringLiteral("快捷键：上一个——↑；下一个——↓"));
    EXPECT_EQ(form.btnLast->text(), QStringLiteral("上一个"));
    EXPECT_EQ(form.btnNext->text(), QStringLiteral("下一个"));
    EXPECT_FALSE(form.ctgPnlComp->isChecked()) << "only the buttons stay open";
    EXPECT_EQ(form.pos(), QPoint(35, 47)) << "the sum of the positions above the drawing window";
    EXPECT_EQ(FCommand->GetCommandForm(), static_cast<ICaCommandForm*>(&form));
    EXPECT_FALSE(FCommand->DoExecute());

    ASSERT_EQ(Grid().RowCount(), 4) << "a title row and three components";
    EXPECT_EQ(Grid().Row(), 1);
    EXPECT_EQ(Grid().Col(), 1);
    EXPECT_FALSE(form.actLast->isEnabled()) << "on the first data row";
    EXPECT_TRUE(form.actNext->isEnabled());
    OpenList();
    EXPECT_EQ(Grid().GetCellText(0, 1), QStringLiteral("1"));
    EXPECT_EQ(Grid().GetCellText(0, 3), QStringLiteral("3"));

    // Down from the drawing view steps to the next component and locates it.
    quint16 down = 40;
    FCommand->KeyDown(down, {});
    EXPECT_EQ(Grid().Row(), 2);
    // A count of one also shows that starting the command located nothing by itself; only the step
    // to row 2 asked the drawing window. Grid row n stands for FComps[n - 1].
    ASSERT_EQ(FImage->Asked.size(), 1u);
    EXPECT_EQ(FImage->Asked[0], FComps[1]);
    EXPECT_TRUE(form.actLast->isEnabled() && form.actNext->isEnabled());

    // The last one has no shape: the user is told and the list stays.
    TMessages messages;
    // The button moves to row 3 before the search fails, so the row stays on the component without
    // a shape and is not set back.
    QTest::mouseClick(form.btnNext, Qt::LeftButton);
    ASSERT_EQ(FImage->Asked.size(), 2u);
    EXPECT_EQ(FImage->Asked[1], FComps[2]);
    EXPECT_EQ(messages.Texts, QStringList{QStringLiteral("该构件找不到对应的图形！")});
    EXPECT_EQ(Grid().Row(), 3);
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(form.actNext->isEnabled()) << "on the last data row";
    EXPECT_TRUE(form.actLast->isEnabled());
    // The key runs through the same action as the button. On the last row that action is disabled,
    // so the number of requests stays at 2.
    FCommand->KeyDown(down, {});
    EXPECT_EQ(FImage->Asked.size(), 2u) << "a disabled action does not run";

    // The Up arrow on the list goes back.
    QTest::keyClick(&Grid(), Qt::Key_Up);
    EXPECT_EQ(Grid().Row(), 2);
    ASSERT_EQ(FImage->Asked.size(), 3u);
    EXPECT_EQ(FImage->Asked[2], FComps[1]);
    // And on the window itself.
    QTest::keyClick(&form, Qt::Key_Up);
    EXPECT_EQ(Grid().Row(), 1);
    ASSERT_EQ(FImage->Asked.size(), 4u);
    EXPECT_EQ(FImage->Asked[3], FComps[0]);
    QTest::keyClick(&form, Qt::Key_Up);
    EXPECT_EQ(FImage->Asked.size(), 4u) << "nothing above the first row";
}

TEST_F(LocateShapeTest, APressInTheIndexColumnDoesNothingAndOneBesideItLocatesThatRow)
{
    Start();
    OpenList();
    Press(0, 2);
    EXPECT_TRUE(FImage->Asked.empty());
    Press(1, 1);
    ASSERT_EQ(FImage->Asked.size(), 1u);
    EXPECT_EQ(FImage->Asked[0], FComps[0]);
    TMessages messages;
    Press(1, 3);
    ASSERT_EQ(FImage->Asked.size(), 2u);
    EXPECT_EQ(FImage->Asked[1], FComps[2]);
    EXPECT_EQ(messages.Texts.size(), 1);
    EXPECT_EQ(messages.Buttons, std::vector<TMsgDlgButtons>{MsgDlgButtons({mbOK})});
}

TEST_F(LocateShapeTest, SummaryRowsLocateTheirComponent)
{
    TSimpleViewComp root;
    // The rows go in as second, then first component, so grid row 1 must locate FComps[1] and row
    // 2 FComps[0]. Using the grid position as an index into the project's components would pick
    // the wrong one. release() hands each row over to root.
    for (int i : {1, 0}) {
        auto row = std::make_unique<TSimpleViewComp>();
        row->UpdateData(FComps[i]);
        ASSERT_GE(root.Add(row.release()), 0);
    }
    Mediator().SetCommand(FCommand);
    ASSERT_TRUE(FCommand->Start());
    // InitData takes a tree of summary rows here in place of the project's component list; each
    // row leads back to the component it was filled from.
    FCommand->InitData(QStringLiteral("汇总"), &root, FImage, 1);
    OpenList();
    ASSERT_EQ(Grid().RowCount(), 3);
    Press(1, 2);
    ASSERT_EQ(FImage->Asked.size(), 1u);
    EXPECT_EQ(FImage->Asked[0], FComps[0]);
    Press(1, 1);
    ASSERT_EQ(FImage->Asked.size(), 2u);
    EXPECT_EQ(FImage->Asked[1], FComps[1]);
}

TEST_F(LocateShapeTest, ClosingTheWindowEndsTheCommandAndALaterStartShowsItEmpty)
{
    Start();
    TfrmLocateShape& form = Form();
    ASSERT_TRUE(form.isVisible());
    // The window refuses the close and ends the command instead, and that hides it. The form
    // object survives, so the reference taken above can still be used after the restart.
    EXPECT_FALSE(form.close()) << "the window itself stays";
    EXPECT_EQ(Mediator().GetCommand(), nullptr) << "the command was ended";
    EXPECT_FALSE(form.isVisible());

    Mediator().SetCommand(FCommand);
    ASSERT_TRUE(FCommand->Start());
    EXPECT_TRUE(form.isVisible());
    for (int row = 1; row < Grid().RowCount(); ++row)
        EXPECT_TRUE(Grid().GetCellText(0, row).isEmpty()) << "empty until it is given its data; row " << row;
    // The data fills the rows again, and the starting row 2 given here becomes the current one.
    FCommand->InitData(QStringLiteral("吸顶灯 (3)"), FPrj->GetCaComponentList(), FImage, 2);
    EXPECT_EQ(Grid().GetCellText(0, 3), QStringLiteral("3"));
    EXPECT_EQ(Grid().Row(), 2);
}

TEST_F(LocateShapeTest, AToolOperationKeepsTheListHidden)
{
    Start();
    TfrmLocateShape& form = Form();
    // While the mediator has another operation in hand, a request to show the list has no effect.
    // It is not made up for later either: after opNone the test asks again before the list
    // appears.
    Mediator().SetOpFunc(opNewComponent);
    form.ShowForm(true);
    EXPECT_FALSE(form.isVisible());
    Mediator().SetOpFunc(opNone);
    form.ShowForm(true);
    EXPECT_TRUE(form.isVisible());
    form.ShowForm(false);
    EXPECT_FALSE(form.isVisible());
}

TEST_F(LocateShapeTest, Screenshot)
{
    Start();
    OpenList();
    Form().resize(260, 300);
    Grid().SetRow(2);
    // Brings the buttons in line with row 2 before the picture is taken.
    Form().UpdateActions();
    const QString path = testsupport::SaveWidgetScreenshot(Form(), QStringLiteral("locate_shape_list.png"));
    ASSERT_FALSE(path.isEmpty());
    QImage shot(path);
    ASSERT_FALSE(shot.isNull());
    EXPECT_GE(shot.height(), 200);
}
