// The library search frame on a real bill library, worked as a user works it.
#include "BusiModel/foundation/db/unBaseDB.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "CommForm/unFrmErrorBox.h"
#include "Forms/bills/unFrameSearch.h"
#include "TestQDDELibs.h"
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

QString U(const char* AText) { return QString::fromUtf8(AText); }

QString Row(const char* ANo, const char* AName, const char* AUnit, const char* AType, const char* ASpell)
{
    // Quotes a value as an SQL literal and doubles inner quotes: O'Neil灯 is written as 'O''Neil灯'.
    auto lit = [](const char* s) { return QLatin1Char('\'') + U(s).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\''); };
    return QStringLiteral("insert into \"Listing\" (\"No\", \"Name\", \"Unit\", \"LTCode\", \"Spell\") values (") +
           QStringList{lit(ANo), lit(AName), lit(AUnit), lit(AType), lit(ASpell)}.join(QLatin1Char(',')) +
           QLatin1Char(')');
}

// The code and name go between the quotes unchanged, so they must not contain a single quote
// themselves.
QString Type(const char* ACode, const char* AName)
{
    return QStringLiteral("insert into \"ListType\" (\"Code\", \"Name\") values ('%1', '%2')").arg(U(ACode), U(AName));
}

// Gives each test its own small bill library and a visible frame connected to it, already showing
// a default result. The tests act on the frame's widgets and then read the result rows through
// Names().
class FrameSearchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The rows are picked to tell the searches apart: 50x and 150x separate a match at the
        // start from one anywhere, PVC occurs in a name and in a unit, one name holds a quote, and
        // type 0102 has no name. One item lies under type 01 and five under 03.
        const QString path = FLibs.MakeListLib(
            U("测试清单库"),
            {Type("01", "建筑"), Type("0101", "土方"), Type("0102", ""), Type("03", "安装"), Type("0301", "电气"),
             Row("010101001", "平整场地", "m2", "010101", "PZCD"), Row("030101001", "50x配管", "m", "030101", "PG"),
             Row("030101002", "配PVC管", "m", "030101", "PPG"), Row("030101003", "PVC线槽", "PVC", "030101", "XC"),
             Row("030101004", "O'Neil灯", "套", "030101", "DJ"), Row("030101005", "150x桥架", "m", "030101", "QJ")});
        TBaseDB* db = TUniDACFactory::GetInstance()->OpenDB(path);
        ASSERT_NE(db, nullptr);
        frame = std::make_unique<TframSearch>();
        // Finalize empties the field list, the tree and the result, so it comes before the Init
        // calls and AddSearchField, whose work it would otherwise undo.
        frame->Finalize();
        auto* fb = dynamic_cast<TUniDACDB*>(db);
        ASSERT_NE(fb, nullptr);
        frame->SetConnection(fb->GetUniDACConn());
        // The last argument is the number of code characters per tree level: 01 is a root and 0101
        // its child.
        frame->InitType(QStringLiteral("\"ListType\""), QStringLiteral("\"Code\""), QStringLiteral("\"Name\""), 2);
        // The question mark is bound to 01%, so the default result holds just the item with type
        // code 010101.
        frame->InitSearch(QStringLiteral("\"Listing\""), QStringLiteral("\"LTCode\""), QStringLiteral("\"No\""),
                          QStringLiteral("\"Spell\""), QStringLiteral("\"Name\""),
                          QStringLiteral("\"LTCode\" like ?"), {QStringLiteral("01%")}, QStringLiteral("\"No\""));
        // The order fixes the combo box indexes the tests use: 0 all fields, 1 number, 2 name, 3
        // unit. Fields a test adds later start at 4.
        for (const auto& [name, caption] : std::vector<std::pair<const char*, const char*>>{
                 {"All", "所有字段"}, {"No", "编号"}, {"Name", "名称"}, {"Unit", "单位"}})
            frame->AddSearchField(QString::fromLatin1(name), U(caption), 1);
        frame->cmbField->setCurrentIndex(0);
        frame->resize(320, 480);
        frame->show();
    }
    void TearDown() override
    {
        // The frame goes while the library it is connected to still exists. The hook is cleared
        // because a test may have installed one that refers to its own local variables.
        frame.reset();
        SetMessageDlgHook({});
    }

    QStringList Names()
    {
        QStringList names;
        // The column is found by field name, so the helper doesn't depend on the column order of
        // the query. Names come back in row order, which lets a test index them with CurrentRow().
        const int col = frame->dsSearch->record().indexOf(QStringLiteral("Name"));
        for (int r = 0; r < frame->dsSearch->rowCount(); ++r)
            names << frame->dsSearch->index(r, col).data().toString();
        return names;
    }
    // Types the text into the filter, chooses the field and the match and clicks the button.
    void Search(int AField, int AMatch, const QString& AText)
    {
        frame->pgcQuota->setCurrentWidget(frame->tbsSearch);
        frame->cmbField->setCurrentIndex(AField);
        // The button id selects the match: 1 finds the text at the start of a field, 2 finds it
        // anywhere.
        frame->grpStrButtons->button(AMatch)->setChecked(true);
        frame->edtFilter->setText(AText);
        QTest::mouseClick(frame->btnSearch, Qt::LeftButton);
    }
    // The messages of the error box that the action brings up; the box is closed again.
    static QStringList ErrorBoxMessages(const std::function<void()>& AAction)
    {
        QStringList shown;
        // The timer is set before the action runs, because the action does not return until the
        // box is closed. The box's own event loop fires the timer, which copies the messages and
        // closes it.
        QTimer::singleShot(0, [&] {
            for (int i = 0; i < ErrorBox()->lstMessages->count(); ++i)
                shown << ErrorBox()->lstMessages->item(i)->text();
            ErrorBox()->done(0);
        });
        AAction();
        return shown;
    }

    // Declared before the frame, so the libraries are destroyed after it.
    testsupport::TTestQDDELibs FLibs;
    std::unique_ptr<TframSearch> frame;
};

TEST_F(FrameSearchTest, ControlsAndDefaultQuery)
{
    EXPECT_EQ(frame->pgcQuota->tabText(0), U("目录"));
    EXPECT_EQ(frame->pgcQuota->tabText(1), U("索引"));
    EXPECT_EQ(frame->pgcQuota->tabText(2), U("搜索"));
    EXPECT_EQ(frame->pgcQuota->currentIndex(), 0);
    EXPECT_EQ(frame->edtFastQuery->text(), U("编号、名称或拼音首字母"));
    // The hint is real text in the edit, told apart by its gray colour; text() returns it until
    // the edit gets the focus.
    EXPECT_EQ(frame->edtFastQuery->palette().color(QPalette::Text), QColor(Qt::gray));
    EXPECT_EQ(frame->edtFilter->toolTip(), U("任意部分匹配时支持多关键字查找，请用空格隔开"));
    EXPECT_FALSE(frame->chkSub->isEnabled());
    EXPECT_EQ(frame->btnSearch->text(), U("搜索(&S)"));
    EXPECT_EQ(frame->grpStrButtons->checkedId(), 2);
    EXPECT_EQ(frame->GetSearchTable(), QStringLiteral("\"Listing\""));
    EXPECT_TRUE(frame->ResultOpen());
    EXPECT_EQ(Names(), QStringList{U("平整场地")});
    // The root level: the codes two characters long, by code.
    ASSERT_EQ(frame->ptvSearch->topLevelItemCount(), 2);
    EXPECT_EQ(frame->ptvSearch->topLevelItem(1)->text(0), U("安装"));
    frame->grab().save(QDir::temp().filePath(QStringLiteral("frame_search_type.png")));
}

TEST_F(FrameSearchTest, TreeLoadsEachLevelOnceAndSkipsEmptyNames)
{
    QTreeWidgetItem* build = frame->ptvSearch->topLevelItem(0);
    // Only the difference from this count matters, as the frame may have queried types while being
    // set up.
    const int before = frame->TypeQueryCount();
    frame->ptvSearch->setCurrentItem(build);
    EXPECT_EQ(frame->TypeQueryCount(), before + 1);
    ASSERT_EQ(build->childCount(), 1); // "0102" has no name
    EXPECT_EQ(build->child(0)->text(0), U("土方"));
    frame->ptvSearch->setCurrentItem(frame->ptvSearch->topLevelItem(1));
    EXPECT_EQ(Names().size(), 5);
    frame->ptvSearch->setCurrentItem(build);
    // One query for each of the two nodes visited; coming back to the first adds none, though its
    // result rows are fetched again.
    EXPECT_EQ(frame->TypeQueryCount(), before + 2);
    EXPECT_EQ(Names(), QStringList{U("平整场地")});

    // Locating a code selects its tree node and refreshes the result as a click would: the five
    // items have type code 030101, which begins with 0301.
    frame->LocateListItemByListCode(QStringLiteral("0301"));
    EXPECT_EQ(frame->ptvSearch->currentItem()->text(0), U("电气"));
    EXPECT_EQ(Names().size(), 5);
}

TEST_F(FrameSearchTest, ChoosingANodeWithTheResultClosedDoesNothing)
{
    // Without the condition arguments InitSearch leaves the result closed, and choosing a node
    // then neither loads its children nor opens the result.
    frame->InitSearch(QStringLiteral("\"Listing\""), QStringLiteral("\"LTCode\""), QStringLiteral("\"No\""),
                      QStringLiteral("\"Spell\""), QStringLiteral("\"Name\""));
    EXPECT_FALSE(frame->ResultOpen());
    const int before = frame->TypeQueryCount();
    frame->ptvSearch->setCurrentItem(frame->ptvSearch->topLevelItem(0));
    EXPECT_EQ(frame->TypeQueryCount(), before);
    EXPECT_FALSE(frame->ResultOpen());
}

TEST_F(FrameSearchTest, IndexQueriesFromTheSecondCharacter)
{
    frame->pgcQuota->setCurrentWidget(frame->tbsIndex);
    frame->edtIdx->setFocus();
    QTest::keyClick(frame->edtIdx, Qt::Key_P);
    EXPECT_EQ(frame->edtIdx->text(), QStringLiteral("P"));
    EXPECT_EQ(frame->lbIdx->count(), 0);
    EXPECT_EQ(Names(), QStringList{U("平整场地")}); // still the default result
    QTest::keyClick(frame->edtIdx, Qt::Key_Minus);  // dropped
    // Lower case is turned into upper case, so the index text becomes PG and, now two characters
    // long, starts the query.
    QTest::keyClicks(frame->edtIdx, QStringLiteral("g"));
    EXPECT_EQ(frame->edtIdx->text(), QStringLiteral("PG"));
    ASSERT_EQ(frame->lbIdx->count(), 2); // PG and PPG
    // The order of the two entries is not part of the check, so they are sorted before comparing.
    QStringList listed{frame->lbIdx->item(0)->text(), frame->lbIdx->item(1)->text()};
    listed.sort();
    EXPECT_EQ(listed, (QStringList{U("50x配管"), U("配PVC管")}));
    // Choosing an index entry moves the result's current row to the same item, compared here by
    // name.
    frame->lbIdx->setCurrentRow(1);
    EXPECT_EQ(Names().value(frame->CurrentRow()), frame->lbIdx->item(1)->text());
    // Leaving the index page clears both its text and its list.
    frame->pgcQuota->setCurrentWidget(frame->tbsType);
    EXPECT_TRUE(frame->edtIdx->text().isEmpty());
    EXPECT_EQ(frame->lbIdx->count(), 0);
}

TEST_F(FrameSearchTest, FieldSearchCleansTheTextAndBuildsTheCondition)
{
    // The wildcard characters and brackets are stripped, so 50%_[x] searches for 50x at the start
    // of the name.
    Search(2, 1, QStringLiteral("50%_[x]"));
    EXPECT_EQ(Names(), QStringList{U("50x配管")}); // not 150x桥架
    EXPECT_EQ(frame->lblResult->text(), U("本次查询共查询到1条记录。"));
    EXPECT_TRUE(frame->chkSub->isEnabled());

    // Searching all fields joins one condition per real field in a single bracketed group: three
    // columns, hence two "or". The group must stay bracketed to combine correctly with another
    // condition.
    Search(0, 2, QStringLiteral("PVC"));
    EXPECT_EQ(frame->SubSQL().count(QLatin1Char('(')), 1);
    EXPECT_EQ(frame->SubSQL().count(QStringLiteral(" or ")), 2);
    for (const char* col : {"\"No\"", "\"Name\"", "\"Unit\""})
        EXPECT_TRUE(frame->SubSQL().contains(QString::fromLatin1(col)));
    // PVC线槽 matches by name and by unit but is listed once.
    QStringList found = Names();
    found.sort();
    EXPECT_EQ(found, (QStringList{U("PVC线槽"), U("配PVC管")}));

    Search(2, 2, QStringLiteral("O'Neil"));
    // The quote is removed before the search, so "ONeil" is what is looked for.
    EXPECT_TRUE(Names().isEmpty());
    EXPECT_EQ(frame->lblResult->text(), U("本次查询共查询到0条记录。"));
    EXPECT_FALSE(frame->chkSub->isEnabled());
}

TEST_F(FrameSearchTest, NarrowedSearchesMeetBoth)
{
    Search(2, 2, U("配"));
    EXPECT_EQ(Names().size(), 2);
    // With the box ticked the new condition is added to the last one: PVC线槽 contains PVC but not
    // 配, so it drops out.
    frame->chkSub->setChecked(true);
    Search(2, 2, QStringLiteral("PVC"));
    EXPECT_EQ(Names(), QStringList{U("配PVC管")});
    // A search without rows disables the box, so the next one starts afresh though ticked.
    Search(2, 2, QStringLiteral("nothing"));
    EXPECT_FALSE(frame->chkSub->isEnabled());
    EXPECT_TRUE(frame->chkSub->isChecked());
    // Were the earlier conditions still in force, this row could not appear, as its name has no 配.
    Search(2, 2, QStringLiteral("线槽"));
    EXPECT_EQ(Names(), QStringList{U("PVC线槽")});
}

TEST_F(FrameSearchTest, QuickSearchFindsQuotesAndFailsOnOtherTables)
{
    // The hint is removed when the edit gets the focus, which needs an active window, so the test
    // waits for that first.
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    frame->edtFastQuery->setFocus();
    EXPECT_TRUE(frame->edtFastQuery->text().isEmpty()); // the hint goes on entering
    // Unlike the field search, the quick search keeps the quote and finds the name containing it.
    frame->edtFastQuery->setText(U("O'Ne"));
    QTest::keyClick(frame->edtFastQuery, Qt::Key_Return);
    EXPECT_EQ(Names(), QStringList{U("O'Neil灯")});
    frame->edtFastQuery->setText(QStringLiteral("%"));
    QTest::keyClick(frame->edtFastQuery, Qt::Key_Return);
    EXPECT_TRUE(Names().isEmpty()); // a literal percent sign, no wildcard

    // Passing the condition arguments, even empty ones, opens the result at once. The number and
    // spelling fields are left empty here; the quick search then fails, closes the result and
    // names the table without its double quotes.
    frame->InitSearch(QStringLiteral("\"ListType\""), QStringLiteral("\"Code\""), QString(), QString(),
                      QStringLiteral("\"Name\""), QString(), {}, QString());
    ASSERT_TRUE(frame->ResultOpen());
    frame->edtFastQuery->setText(U("土"));
    const QStringList shown = ErrorBoxMessages([&] { frame->actFastQueryExecute(); });
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].contains(U("查找错误:在查询数据库数据表ListType时出现错误！"))) << shown[0].toStdString();
    EXPECT_FALSE(frame->ResultOpen());
}

TEST_F(FrameSearchTest, IndexErrorAndNoCondition)
{
    frame->InitSearch(QStringLiteral("\"Listing\""), QStringLiteral("\"LTCode\""), QStringLiteral("\"No\""),
                      QStringLiteral("\"Missing\""), QStringLiteral("\"Name\""));
    // Setting two characters is enough to start the index query, which fails on the spelling
    // column named above.
    const QStringList shown = ErrorBoxMessages([&] { frame->edtIdx->setText(QStringLiteral("PG")); });
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].contains(U("在数据表Listing中找不到Missing字段！"))) << shown[0].toStdString();

    QString asked;
    // The hook stands in for the message dialog and answers OK, so the test doesn't wait for a
    // user.
    SetMessageDlgHook([&](const QString& AText, TMsgDlgType, TMsgDlgButtons) {
        asked = AText;
        return qint32(mrOk);
    });
    frame->AddSearchField(QStringLiteral("Count"), U("数量"), 3);
    // Field 4 is the numeric one just added. A lone point has no digits to compare with, so the
    // frame asks for another condition instead of searching.
    Search(4, 0, QStringLiteral("."));
    EXPECT_EQ(asked, U("查找错误：请重新设定匹配条件"));
}

TEST_F(FrameSearchTest, FieldKindsShowTheirControls)
{
    // The last argument is the field kind that decides the controls: 3 shows the numeric ones, 5
    // the boolean ones, and 15 shows none and disables the button.
    frame->AddSearchField(QStringLiteral("Count"), U("数量"), 3);
    frame->AddSearchField(QStringLiteral("Flag"), U("标志"), 5);
    frame->AddSearchField(QStringLiteral("Blob"), U("图"), 15);
    // isVisible() is true only when the parents are visible too, so the search page must be in
    // front before the checks below.
    frame->pgcQuota->setCurrentWidget(frame->tbsSearch);
    struct Case {
        int field;
        bool str, num, boolean, filter, button;
    };
    for (const Case& c : {Case{1, true, false, false, true, true}, Case{4, false, true, false, true, true},
                          Case{5, false, false, true, false, true}, Case{6, false, false, false, false, false}}) {
        SCOPED_TRACE(c.field);
        frame->cmbField->setCurrentIndex(c.field);
        EXPECT_EQ(frame->grpStr->isVisible(), c.str);
        EXPECT_EQ(frame->grpInt->isVisible(), c.num);
        EXPECT_EQ(frame->grpBool->isVisible(), c.boolean);
        EXPECT_EQ(frame->edtFilter->isVisible(), c.filter);
        EXPECT_EQ(frame->btnSearch->isEnabled(), c.button);
    }
    frame->cmbField->setCurrentIndex(4);
    frame->edtFilter->setFocus();
    // With a numeric field chosen, the letter is dropped while typing and 1a.5 arrives as 1.5.
    QTest::keyClicks(frame->edtFilter, QStringLiteral("1a.5"));
    EXPECT_EQ(frame->edtFilter->text(), QStringLiteral("1.5"));
    frame->grab().save(QDir::temp().filePath(QStringLiteral("frame_search_fields.png")));

    // Finalize on a frame in use must leave nothing behind: fields, tree, result, condition and
    // table name are all emptied.
    frame->Finalize();
    EXPECT_EQ(frame->cmbField->count(), 0);
    EXPECT_EQ(frame->ptvSearch->topLevelItemCount(), 0);
    EXPECT_FALSE(frame->ResultOpen());
    EXPECT_TRUE(frame->SubSQL().isEmpty());
    EXPECT_TRUE(frame->GetSearchTable().isEmpty());
}

} // namespace
