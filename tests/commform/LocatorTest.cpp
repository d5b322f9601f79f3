// Finding rows of a provider-bound tree grid: the locator's steps with their questions and
// messages, and the find dialog as the user works it.
#include "CommFormTestSupport.h"
#include "TestProject.h"
#include "TestSupport.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "CommForm/unCaBaseLocator.h"
#include "CommForm/unFrmSearch.h"
#include "CommForm/data/unZephraDataProvider.h"
#include "CommForm/unZephraGrid.h"
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <deque>
#include <gtest/gtest.h>

namespace {

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// A row that is no business item although it has a name.
class TNamedRow : public TObject {
    Q_GADGET
    CA_CLASS(TNamedRow, TObject)
    Q_PROPERTY(QString Name READ GetName)
public:
    // The name holds ABC, so a search that went by names alone would stop on this row; the tests
    // that look for abc expect it to be passed over.
    QString GetName() const { return QStringLiteral("ABC row"); }
};

// A list whose creator row follows its items.
class TCreatorList : public TTestItemList, public ICreatorSupport, public IItemCreator {
public:
    // The row lives inside the list, so its address stays the same and a test can compare the
    // view's row with it.
    TObject* GetCreatorInstance() override { return &FRow; }
    IItemCreator* GetCreator() override { return this; }
    void SetCreator(IItemCreator*) override { }
    const TClassRef* GetSimuClass() const override { return nullptr; }
    void SetSimuClass(const TClassRef*) override { }

    TNamedRow FRow;
};

// The message boxes of the locator, answered from a queue (No when it runs dry).
class TAnsweredMessages {
public:
    // The hook keeps a pointer to this object, so the object has to live until the test's searches
    // are done. A question must offer Yes and No and a plain message just OK, or the test fails.
    TAnsweredMessages()
    {
        SetMessageDlgHook([this](const QString& text, TMsgDlgType type, TMsgDlgButtons buttons) {
            Texts.append(text);
            if (type == mtConfirmation) {
                EXPECT_EQ(buttons, MsgDlgButtons({mbYes, mbNo})) << text.toStdString();
                if (Answers.empty())
                    return qint32(mrNo);
                // An answer is used up by one question: after a single Yes the next question gets
                // No again.
                const qint32 answer = Answers.front();
                Answers.pop_front();
                return answer;
            }
            EXPECT_EQ(type, mtInformation) << text.toStdString();
            EXPECT_EQ(buttons, MsgDlgButtons({mbOK}));
            return qint32(mrOk);
        });
    }
    // This clears the hook instead of restoring an earlier one, so two such objects must not live
    // at the same time.
    ~TAnsweredMessages() { SetMessageDlgHook(nullptr); }
    QStringList Texts;
    std::deque<qint32> Answers;
};

// The texts are compared character by character: the questions use full-width marks, while NoMatch
// and Blank end with a half-width exclamation mark.
const QString LastMatch = QString::fromUtf8("当前记录在该列表中已是最后一条匹配的信息，是否重新查找？");
const QString TopMatch = QString::fromUtf8("当前记录在该列表中已是最顶一条匹配的信息，是否重新查找？");
const QString NoMatch = QString::fromUtf8("该列表中查无匹配信息!");
const QString NoMatchInRange = QString::fromUtf8("你在该列表设置的查找范围中无匹配信息，是否重新查找？");
const QString Blank = QString::fromUtf8("查询信息为空,请确认后操作!");

// Grid rows count from the title row, view rows from 0. With one title row, SetRow(4) is view row
// 3, 开关, while a match at grid row 3 leaves Cursor at 2, the view row.
class LocatorTest : public ::testing::Test {
protected:
    // Rows: 0 全部清单, 1 照明, 2 xABCx灯具, 3 开关, 4 给排水 (closed: abc管道, 阀门), 5 the creator row.
    void SetUp() override
    {
        FRoot.SetName(U("全部清单"));
        FLight = AddList(&FRoot, U("照明"));
        AddItem(FLight, U("xABCx灯具"));
        AddItem(FLight, U("开关"));
        FWater = AddList(&FRoot, U("给排水"));
        AddItem(FWater, U("abc管道"));
        AddItem(FWater, U("阀门"));
        // Closed after its items are in, this branch keeps two rows out of the view, so the view
        // has six rows instead of eight.
        FWater->Collapse(true);
        FView.SetDataObject(&FRoot);
        FView.SetProvider(&FProvider);
        FProvider.SetDataView(&FView);
        FProvider.AddField(QStringLiteral("Name"));
        FGrid.AddColumn(QStringLiteral("Name"), U("名称"), 200);
        FGrid.SetProvider(&FProvider);
        FGrid.resize(320, 240);
        // Binding comes after the tree, the view, the field and the column are in place, and makes
        // the rows the tests count.
        FProvider.DataBind();
        FGrid.show();
        QApplication::processEvents();
    }
    // The grid lets go of the provider while both still exist. The members are then destroyed in
    // reverse order, the grid first and the tree last.
    void TearDown() override { FGrid.SetProvider(nullptr); }

    static TTestItemList* AddList(TTestItemList* AOwner, const QString& AName)
    {
        auto* list = AOwner->AddNew(std::make_unique<TTestItemList>());
        list->SetName(AName);
        return list;
    }
    static void AddItem(TTestItemList* AOwner, const QString& AName)
    {
        AOwner->AddNew(std::make_unique<TTestItem>())->SetName(AName);
    }
    // The name shown in the grid's current row.
    QString Current() const
    {
        // The grid's row is turned into a provider row before the view is asked. The cast gives
        // null for the creator row, which is no TCaBaseItem, so the name is empty there.
        const auto* item = dynamic_cast<const TCaBaseItem*>(FView.GetItem(FGrid.RawToProviderRow(FGrid.Row())));
        return item ? item->GetName() : QString();
    }

    TCreatorList FRoot;
    TTestItemList* FLight = nullptr;
    TTestItemList* FWater = nullptr;
    TZephraDataProvider FProvider{QStringLiteral("zdp1"), QStringLiteral("frmX")};
    TCompDataView FView;
    TZephraGrid FGrid;
};

} // namespace

TEST_F(LocatorTest, TheRowsAreTheTreeWithItsCreatorRow)
{
    ASSERT_EQ(FView.Count(), 6);
    EXPECT_EQ(dynamic_cast<TNamedRow*>(FView.GetItem(5)), &FRoot.FRow);
    EXPECT_EQ(FRoot.FRow.GetName(), "ABC row");
}

TEST_F(LocatorTest, ABlankTextChangesNothing)
{
    TAnsweredMessages messages;
    TCaBaseLocator locator(&FGrid, &FView);
    FGrid.SetRow(4);
    // Blanks and a tab count as empty too. Each try leaves the row and the cursor alone and adds
    // one message, which makes three in the end.
    for (const char* text : {"", "   ", "\t"}) {
        locator.Locate(QString::fromLatin1(text));
        EXPECT_EQ(FGrid.Row(), 4);
        EXPECT_EQ(locator.Cursor(), 0);
    }
    EXPECT_EQ(messages.Texts, QStringList({Blank, Blank, Blank}));
}

TEST_F(LocatorTest, DownwardsFromTheLastMatchAsksAndStartsAgainFromTheTop)
{
    TAnsweredMessages messages;
    TCaBaseLocator locator(&FGrid, &FView);
    EXPECT_EQ(locator.FindDirection(), fdDown);
    EXPECT_EQ(locator.FindOrigin(), foCursor);
    EXPECT_EQ(locator.FindArea(), faPart);
    FGrid.SetRow(1);
    locator.Locate(QStringLiteral(" abc "));
    EXPECT_EQ(Current(), U("xABCx灯具")) << "Latin letters without case, anywhere in the name";
    EXPECT_EQ(locator.Cursor(), 2);
    EXPECT_TRUE(messages.Texts.isEmpty());

    // Nothing below but the creator row, which is no business item; No keeps the row.
    locator.Locate(QStringLiteral("abc"));
    EXPECT_EQ(messages.Texts, QStringList{LastMatch});
    EXPECT_EQ(Current(), U("xABCx灯具"));

    FGrid.SetRow(4); // the user moves on to 开关, which does not match
    locator.Locate(QStringLiteral("ABC"));
    EXPECT_EQ(messages.Texts.size(), 2);
    // The question depends on the row the search starts from: on a row that matches it is
    // LastMatch, on one that does not, such as 开关, it is NoMatchInRange.
    EXPECT_EQ(messages.Texts.last(), NoMatchInRange);
    EXPECT_EQ(Current(), U("开关")) << "No leaves the row";
    messages.Answers = {mrYes};
    locator.Locate(QStringLiteral("ABC"));
    EXPECT_EQ(messages.Texts.last(), NoMatchInRange);
    EXPECT_EQ(Current(), U("xABCx灯具")) << "Yes searched the whole list from the top";

    FGrid.SetRow(3);
    messages.Answers = {mrYes};
    locator.Locate(QStringLiteral("ABC"));
    EXPECT_EQ(messages.Texts.last(), LastMatch);
    EXPECT_EQ(Current(), U("xABCx灯具")) << "Yes searched again from the top";
    EXPECT_EQ(locator.Cursor(), 2);
}

TEST_F(LocatorTest, AMatchInTheFirstRowIsFoundFromTheTop)
{
    TAnsweredMessages messages;
    TCaBaseLocator locator(&FGrid, &FView);
    FGrid.SetRow(1);
    // 清单 stands in the first row, where the grid already is, and counts as a plain match, so
    // nothing is asked. The cursor is then -2, which is no view row, and the next search finds 照明
    // just below.
    locator.Locate(U("清单"));
    EXPECT_EQ(FGrid.Row(), 1);
    EXPECT_EQ(locator.Cursor(), -2) << "the search goes on from the grid's row";
    locator.Locate(U("照"));
    EXPECT_EQ(Current(), U("照明"));
    EXPECT_TRUE(messages.Texts.isEmpty());
}

TEST_F(LocatorTest, TheWholeAreaOpensCollapsedBranchesFirst)
{
    TAnsweredMessages messages;
    TCaBaseLocator locator(&FGrid, &FView);
    FGrid.SetRow(3);
    locator.Locate(QStringLiteral("abc"));
    EXPECT_EQ(messages.Texts, QStringList{LastMatch}) << "abc管道 lies in a closed branch";

    locator.ReSetCondition(fdDown, foCursor, faAll);
    locator.Locate(QStringLiteral("abc"));
    EXPECT_TRUE(FWater->GetExpanded());
    // Opening 给排水 adds abc管道 and 阀门: 6 + 2 = 8. The rows above the branch keep their places, so
    // the search can go on downwards from grid row 3.
    ASSERT_EQ(FView.Count(), 8) << "the rows were rebuilt";
    EXPECT_EQ(FGrid.GetRowCount(), 8 + FGrid.TitleRows());
    EXPECT_EQ(Current(), U("abc管道"));
    EXPECT_EQ(messages.Texts.size(), 1);
}

TEST_F(LocatorTest, AListWithoutMatchSearchedFromTheTopSaysSo)
{
    TAnsweredMessages messages;
    TCaBaseLocator locator(&FGrid, &FView);
    FGrid.SetRow(4);
    locator.ReSetCondition(fdDown, foWhole, faPart);
    locator.Locate(QStringLiteral("zzz"));
    EXPECT_EQ(messages.Texts, QStringList{NoMatch});
    EXPECT_EQ(FGrid.Row(), 4);
    EXPECT_EQ(locator.FindOrigin(), foCursor) << "the whole list is searched once";

    // The first search has put the origin back to foCursor, so foWhole is set anew here; without
    // that the search would start at the grid's row.
    locator.ReSetCondition(fdUp, foWhole, faPart);
    locator.Locate(QStringLiteral("zzz"));
    EXPECT_EQ(messages.Texts.last(), NoMatch);
    EXPECT_EQ(locator.FindOrigin(), foCursor);
}

TEST_F(LocatorTest, UpwardsFromRowOneSelectsRowZeroAndStillReportsNoFurtherMatch)
{
    TAnsweredMessages messages;
    TCaBaseLocator locator(&FGrid, &FView);
    locator.ReSetCondition(fdUp, foCursor, faPart);
    FGrid.SetRow(2); // 照明
    locator.Locate(U("全部"));
    EXPECT_EQ(Current(), U("全部清单"));
    // Row 0 is selected and the question still comes; the empty queue answers No, which leaves the
    // grid on the row found.
    EXPECT_EQ(messages.Texts, QStringList{NoMatchInRange});

    // At the top match: the question, and Yes searches again from the bottom.
    messages.Answers = {mrYes};
    FGrid.SetRow(4); // 开关
    locator.Locate(U("x"));
    EXPECT_EQ(Current(), U("xABCx灯具"));
    EXPECT_EQ(messages.Texts.size(), 1) << "a match above row 0 is a plain success";
    // The Yes queued above was not used by the first search and now answers TopMatch.
    locator.Locate(U("x"));
    EXPECT_EQ(messages.Texts.last(), TopMatch);
    EXPECT_EQ(Current(), U("xABCx灯具")) << "from the bottom the same row is the only match";
    EXPECT_EQ(locator.Cursor(), 2);
}

TEST_F(LocatorTest, AnotherViewIsSearchedOnceChanged)
{
    TAnsweredMessages messages;
    TCaBaseLocator locator(&FGrid, &FView);
    // With a null view handed over the locator still finds 开关, so null does not leave it without
    // rows to search.
    locator.ChangeDataView(nullptr);
    FGrid.SetRow(1);
    locator.Locate(U("开关"));
    EXPECT_EQ(Current(), U("开关"));
    EXPECT_TRUE(messages.Texts.isEmpty());
}

TEST_F(LocatorTest, TheFindDialogAsTheUserWorksIt)
{
    TAnsweredMessages messages;
    TCaBaseLocator locator(&FGrid, &FView);
    // 管道 lies in the closed branch, so the dialog's first step depends on faAll being set before
    // it opens.
    locator.ReSetCondition(fdDown, foCursor, faAll);
    FGrid.SetRow(1);
    TfrmSearch form;
    EXPECT_EQ(form.btnOk->text(), U("下一条"));
    EXPECT_EQ(form.btnCancel->text(), U("取消"));
    EXPECT_EQ(form.rgDirection->title(), U("方向"));
    EXPECT_EQ(form.rbDirection[0]->text(), U("向下"));
    EXPECT_EQ(form.rbDirection[1]->text(), U("向上"));
    EXPECT_EQ(form.rgOrigin->title(), U("开始位置"));
    EXPECT_EQ(form.rbOrigin[0]->text(), U("当前行"));
    EXPECT_EQ(form.rbOrigin[1]->text(), U("全部"));
    EXPECT_EQ(form.rgArea->title(), U("搜索范围"));
    EXPECT_EQ(form.rbArea[0]->text(), U("不包含折叠"));
    EXPECT_EQ(form.rbArea[1]->text(), U("包含折叠"));

    QStringList found;
    // ShowSearch runs the dialog modally, so its steps have to be set up beforehand; they run
    // while it is open and add to found.
    TModalAnswer answer([&](QWidget* w) {
        EXPECT_EQ(w, &form);
        EXPECT_EQ(form.windowTitle(), U("构件表查询页面"));
        EXPECT_EQ(form.lblPrompt->text(), U("查找内容"));
        EXPECT_TRUE(form.edtText->text().isEmpty());
        EXPECT_EQ(form.FindArea(), faAll) << "the locator's conditions are shown";
        EXPECT_FALSE(form.ConditionChanged());

        // Enter in the empty edit: the locator's message, the dialog stays.
        QTest::keyClick(form.edtText, Qt::Key_Return);
        EXPECT_EQ(messages.Texts, QStringList{Blank});
        EXPECT_TRUE(form.isVisible());

        // These characters have no key of their own, so each is sent as an unknown key that
        // carries its text.
        for (const QChar c : U("管道")) {
            QTest::sendKeyEvent(QTest::Press, form.edtText, Qt::Key_unknown, QString(c), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, form.edtText, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
        QTest::mouseClick(form.btnOk, Qt::LeftButton);
        found.append(Current());
        EXPECT_EQ(form.SearchText(), U("管道"));

        // Upwards now: the change is handed over with the next step.
        QTest::mouseClick(form.rbDirection[1], Qt::LeftButton);
        EXPECT_TRUE(form.ConditionChanged());
        form.edtText->clear();
        QTest::keyClicks(form.edtText, "abc");
        EXPECT_FALSE(testsupport::SaveWidgetScreenshot(form, "find_dialog.png").isEmpty());
        QTest::keyClick(form.edtText, Qt::Key_Return);
        EXPECT_FALSE(form.ConditionChanged());
        EXPECT_EQ(locator.FindDirection(), fdUp);
        // Going up from abc管道 the search passes over 给排水 and 开关 and stops at xABCx灯具; the starting
        // row matches abc too but is not taken again.
        found.append(Current());
        EXPECT_TRUE(form.isVisible());
        QTest::mouseClick(form.btnCancel, Qt::LeftButton);
    });
    ShowSearch(form, locator, U("构件表查询页面"));
    EXPECT_EQ(answer.Count, 1);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(found, QStringList({U("abc管道"), U("xABCx灯具")}));
    EXPECT_EQ(messages.Texts, QStringList{Blank});
}

#include "LocatorTest.moc"
