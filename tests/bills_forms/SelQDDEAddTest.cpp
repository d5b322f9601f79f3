// The workbench's adding of bill items and quotas, worked as a user works it: double clicks
// on the library grids, the buttons of the automatic operations with their questions answered
// by the test, and the project's lines checked after each step.
#include "../quantities/SummaryTreeTestSupport.h"
#include "BusiModel/bills/unCaAutoQDDEList.h"
#include "BusiModel/bills/unCaQDDELibrary.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/component_sets/unCaComponentStore.h"
#include "BusiModel/foundation/unCaSAXHandler.h"
#include "BusiModel/quantities/unCaGuidItem.h"
#include "BusiModel/quantities/unCaSysCompSummary.h"
#include "Forms/bills/unFrameSearch.h"
#include "Forms/bills/unFrmSelQDDE.h"
#include "TestQDDELibs.h"
#include <QDomDocument>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QApplication>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

using namespace summarytreetest;

namespace {

// The tests run the real selection window over a small bill library and a small quota library made
// for the test. What the user does ends up as statistic lines on the summary: LineCodes reads them
// from the model and GridCodes reads them from the window, so a result can be checked on either
// side. Message boxes go to a hook that records the text in Asked and replies with Answer, so a
// test sets the reply before it clicks. The template list, the hook and the library names outlive
// a test, so SetUp installs them and TearDown restores or clears them.
const QString BillLib = QStringLiteral("2013版建设工程工程量清单");
const QString QuotaLib = QStringLiteral("福建版安装2017定额库");

class SelQDDEAddTest : public SummaryTreeTest {
protected:
    void SetUp() override
    {
        SummaryTreeTest::SetUp();
        // Tests look these rows up by the code in the "No" column. Only 030411001 and 030412001
        // exist, so another bill number has no row to click.
        FLibs.MakeListLib(BillLib, {U("insert into \"Listing\" values ('030411001', '配管', 'm', '0104', 'PG')"),
                                    U("insert into \"Listing\" values ('030412001', '普通灯具', '套', '0104', 'DJ')")});
        // The "AZ17" given here is what a quota taken from this library later reports as its spec.
        FLibs.MakeQuotaLib(QuotaLib, U("AZ17"),
                           {U("insert into \"Quota\" values ('2-3', '配管DN20', 'm', '2', 'PGDN', '02', 'W1')"),
                            U("insert into \"Quota\" values ('2-4', '穿线', 'm', '3', 'CX', '02', 'W1')")});
        // The project finds its libraries by name, so these names must match the ones just made.
        FPrj->SetListLib(BillLib);
        FPrj->SetResvLenLib(QuotaLib);
        // The hook captures this fixture, so it must be removed before the fixture dies. Answer is
        // read when a message appears, so changing it between two clicks changes only the later
        // reply.
        SetMessageDlgHook([this](const QString& AText, TMsgDlgType, TMsgDlgButtons) {
            Asked << AText;
            return Answer;
        });
        // The global template list is moved aside, not copied, and an empty one takes its place. A
        // test that loads no template therefore has no automatic binding rules.
        FSavedTemplate = std::move(AutoQDDEList);
        AutoQDDEList = std::make_unique<TCaAutoQDDEList>();
    }
    void TearDown() override
    {
        // The window goes first because it was handed the project as a raw pointer. The project,
        // the template list and the hook are still there while it closes, and the base fixture is
        // torn down last.
        form.reset();
        AutoQDDEList = std::move(FSavedTemplate);
        SetMessageDlgHook({});
        ClearCurLibNames();
        SummaryTreeTest::TearDown();
    }
    // Shows the window and waits for its exposure before loading data, as the clicks need laid-out
    // rows. The libraries are connected before the project's data is filled in. The returned
    // pointer is borrowed; the fixture keeps the window.
    TfrmSelQDDE* Open()
    {
        form = std::make_unique<TfrmSelQDDE>();
        form->resize(1000, 640);
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        form->InitDBConnect(FPrj.get());
        form->InitData(nullptr, FPrj.get());
        return form.get();
    }
    TCaCompSummary* NewSummary(const QString& AName, const QString& ASpec = U("电气"))
    {
        TCaCompSummary* summary = SummaryOf(Comp(AddSet(AName, ASpec), U("3")));
        EXPECT_NE(summary, nullptr);
        return summary;
    }
    // Takes the first row in tree order whose first column equals the name, so names used in one
    // test should differ from each other and from the group names. A missing row is reported as a
    // failure, but the calling test goes on.
    void ClickSummary(const QString& AName)
    {
        for (QTreeWidgetItemIterator it(form->zqgCompSummary); *it; ++it)
            if ((*it)->text(0) == AName) {
                QTest::mouseClick(form->zqgCompSummary->viewport(), Qt::LeftButton, {},
                                  form->zqgCompSummary->visualItemRect(*it).center());
                return;
            }
        ADD_FAILURE() << "no row " << AName.toStdString();
    }
    // A double click on the row of the grid whose column holds the text.
    static void DblClickRow(QTableView* AGrid, const QString& AColumn, const QString& AText)
    {
        // The cast yields null for a grid that shows its query through another model. ASSERT and
        // FAIL leave only this helper, so a caller that needs the row must check the result
        // itself.
        auto* model = qobject_cast<QSqlQueryModel*>(AGrid->model());
        ASSERT_NE(model, nullptr);
        // A query model may fetch a long result in batches, and rowCount covers only the fetched
        // rows. With two rows per library this makes no difference here.
        for (int row = 0; row < model->rowCount(); ++row)
            if (model->record(row).value(AColumn).toString() == AText) {
                AGrid->selectRow(row);
                // The click lands in the first column whichever column was searched.
                const QRect rect = AGrid->visualRect(model->index(row, 0));
                QTest::mouseClick(AGrid->viewport(), Qt::LeftButton, {}, rect.center());
                QTest::mouseDClick(AGrid->viewport(), Qt::LeftButton, {}, rect.center());
                return;
            }
        FAIL() << "no row " << AText.toStdString();
    }
    // Gives one string per bill line, with the codes of its direct sub-lines joined by slashes:
    // bill 030411001 with quota 2-4 becomes "030411001/2-4". It doesn't depend on the grid having
    // been refreshed.
    static QStringList LineCodes(TCaCompSummary* ASummary)
    {
        QStringList codes;
        TCaCompQtyStatList* lines = ASummary->GetCompQtyStatList();
        for (int i = 0; i < lines->Count(); ++i) {
            QString text = lines->GetStat(i)->GetCode();
            for (int j = 0; j < lines->GetStat(i)->Count(); ++j)
                text += U("/") + lines->GetStat(i)->GetSubStat(j)->GetCode();
            codes << text;
        }
        return codes;
    }
    // Walks the tree in display order, skips the rows that only create new lines, and puts a space
    // before a child row. A bill with one quota gives "030411001001" and " 2-4".
    QStringList GridCodes() const
    {
        QStringList codes;
        for (QTreeWidgetItemIterator it(form->zqgCalcQty); *it; ++it)
            if (!TfrmSelQDDE::IsCalcQtyCreatorRow(*it))
                codes << ((*it)->parent() ? U(" ") : QString()) + (*it)->text(0);
        return codes;
    }
    void LoadTemplate(TCaCompSummary* ASummary, const QString& AConfigs)
    {
        QString spec, category, subClass;
        // The path comes from the summary's first component, so the template node is built to
        // match that summary. The summary must already have a component.
        dynamic_cast<TCaComponent*>(ASummary->GetComp(0))->DefinedFindPath(spec, category, subClass);
        QDomDocument doc;
        // This form of arg fills the four places in one pass, so a percent sign inside the
        // configurations is not taken for another place.
        ASSERT_TRUE(bool(doc.setContent(U("<AutoQDDEList><Spec CODE=\"%1\"><Category CODE=\"%2\"><SubClass CODE=\"%3\">"
                                          "<ConfigList>%4</ConfigList></SubClass></Category></Spec></AutoQDDEList>")
                                            .arg(spec, category, subClass, AConfigs))));
        ASSERT_EQ(AutoQDDEList->ReadFromXMLNode(doc.documentElement()), 0);
    }

    testsupport::TTestQDDELibs FLibs;
    std::unique_ptr<TCaAutoQDDEList> FSavedTemplate;
    std::unique_ptr<TfrmSelQDDE> form;
    // Grows over the whole test. A test clears it, or takes the last entry, before it checks the
    // next message alone.
    QStringList Asked;
    qint32 Answer = mrOk;
};

TEST_F(SelQDDEAddTest, DoubleClicksOnTheLibraryGridsAddBillAndQuotaLines)
{
    TCaCompSummary* pipe = NewSummary(U("电线管"));
    Open();
    ClickSummary(U("电线管"));
    ASSERT_EQ(form->GetCurSummary(), pipe);
    // Building the project may have marked it as changed, so the flag is cleared to let the later
    // check show that adding the line sets it.
    FPrj->SetDirty(false);

    // A quota before any bill line is refused.
    form->pgcSel->setCurrentWidget(form->tsSelQuato);
    DblClickRow(form->dbgrd1, U("Qno"), U("2-3"));
    EXPECT_EQ(Asked, QStringList{U("请先在当前构件统计项中添加清单")});
    EXPECT_TRUE(LineCodes(pipe).isEmpty());

    form->pgcSel->setCurrentWidget(form->tsSelQD);
    DblClickRow(form->dbgAllQuotaListing, U("No"), U("030411001"));
    EXPECT_EQ(LineCodes(pipe), QStringList{U("030411001")});
    EXPECT_EQ(GridCodes(), QStringList{U("030411001001")}) << "the grid shows the display code";
    EXPECT_EQ(QApplication::focusWidget(), form->zqgCalcQty);
    EXPECT_TRUE(FPrj->GetDirty());

    form->pgcSel->setCurrentWidget(form->tsSelQuato);
    // The quota goes under the bill line that the previous double click left current, so no line
    // is selected in between.
    DblClickRow(form->dbgrd1, U("Qno"), U("2-4"));
    EXPECT_EQ(LineCodes(pipe), QStringList{U("030411001/2-4")});
    EXPECT_EQ(GridCodes(), (QStringList{U("030411001001"), U(" 2-4")}));
    auto* quota = dynamic_cast<TCaQuota*>(pipe->GetCompQtyStatList()->GetStat(0)->GetSubStat(0)->GetStatItem());
    ASSERT_NE(quota, nullptr);
    EXPECT_EQ(quota->GetName(), U("穿线"));
    EXPECT_EQ(quota->GetSpec(), U("AZ17"));

    // The same bill again is refused with the workbench's message.
    Asked.clear();
    form->pgcSel->setCurrentWidget(form->tsSelQD);
    DblClickRow(form->dbgAllQuotaListing, U("No"), U("030411001"));
    EXPECT_EQ(Asked, QStringList{U("该编码的清单已存在，请重新选择！")});
    EXPECT_EQ(LineCodes(pipe).size(), 1);
}

TEST_F(SelQDDEAddTest, ChecksBeforeTakingBillItems)
{
    Open();
    EXPECT_FALSE(form->CheckCanTakeQDDE());
    // Taking the entry out leaves Asked without it, so a later message would not be mixed up with
    // this one.
    EXPECT_EQ(Asked.takeLast(), U("请选择构件！"));
    TCaCompSummary* pipe = NewSummary(U("电线管"));
    // The summary was made after the window had loaded, so it is handed over directly instead of
    // being clicked in the tree.
    form->GetData(pipe, FPrj.get());
    ASSERT_EQ(form->GetCurSummary(), pipe);
    EXPECT_TRUE(form->CheckCanTakeQDDE());
    // A summary that was only constructed, with no component in it, can't take bill items.
    auto empty = std::make_unique<TCaCompSummary>();
    ASSERT_FALSE(empty->CanTakeQDDE());
}

TEST_F(SelQDDEAddTest, CurrentListingStatFollowsTheGridRow)
{
    TCaCompSummary* pipe = NewSummary(U("电线管"));
    Open();
    ClickSummary(U("电线管"));
    TCaCompQtyStat* bill = form->AddListingStat(U("030411001"), pipe);
    TCaCompQtyStat* quota = form->AddQuotaStat(U("2-3"), form->GetDESpec(), bill, QString());
    ASSERT_TRUE(bill && quota);
    // The two lines were added by direct calls, so the grid has to be refreshed before a row for
    // the quota can be selected.
    form->RefreshAfterStatChange();
    form->SelectCalcQtyLine(quota);
    EXPECT_EQ(form->CurrentRowStat(), quota);
    // On a quota row the listing line is the quota's parent bill, while the row's own line stays
    // the quota. With no current row the result is null.
    EXPECT_EQ(form->CurrentListingStat(), bill);
    form->zqgCalcQty->setCurrentItem(nullptr);
    EXPECT_EQ(form->CurrentListingStat(), nullptr);
}

TEST_F(SelQDDEAddTest, AutoBindingByTheButton)
{
    TCaCompSummary* pipe = NewSummary(U("电线管"));
    TCaCompSummary* lamp = NewSummary(U("水管"), U("给排水"));
    // The template has a node only for the pipe's path, and its condition list is empty. The other
    // summary lies in another speciality and gets a line by hand, to show what the run leaves
    // alone.
    LoadTemplate(pipe, U("<Config><ConditionList/><QD QDCode=\"030411001\"><DE DECode=\"2-3\"/></QD></Config>"));
    Open();
    ClickSummary(U("水管"));
    ASSERT_NE(form->AddListingStat(U("030412001"), lamp), nullptr);

    // No changes nothing.
    Answer = mrNo;
    QTest::mouseClick(form->btnAutoQDDE, Qt::LeftButton);
    EXPECT_EQ(Asked, QStringList{U("将会覆盖工程已套好的清单定额，确定要自动套清单定额吗？")});
    EXPECT_TRUE(LineCodes(pipe).isEmpty());

    Asked.clear();
    // The same reply also closes the completion message, which is why two texts are recorded after
    // one click.
    Answer = mrYes;
    QTest::mouseClick(form->btnAutoQDDE, Qt::LeftButton);
    EXPECT_EQ(Asked, (QStringList{U("将会覆盖工程已套好的清单定额，确定要自动套清单定额吗？"), U("自动套清单完成")}));
    EXPECT_EQ(LineCodes(pipe), QStringList{U("030411001/2-3")});
    EXPECT_EQ(LineCodes(lamp), QStringList{U("030412001")}) << "a summary the template has no node for keeps its lines";
    // The first summary row is current again and the grid shows its lines.
    QString firstLeaf;
    // A row without children is a summary and a row with children is a group. The loop stops at
    // the first name found.
    for (QTreeWidgetItemIterator it(form->zqgCompSummary); *it && firstLeaf.isEmpty(); ++it)
        if ((*it)->childCount() == 0)
            firstLeaf = (*it)->text(0);
    ASSERT_NE(form->GetCurSummary(), nullptr);
    EXPECT_EQ(form->GetCurSummary()->GetName(), firstLeaf);
    ASSERT_GT(form->zqgCalcQty->topLevelItemCount(), 0);
    EXPECT_EQ(form->zqgCalcQty->topLevelItem(0)->text(0),
              form->GetCurSummary()->GetCompQtyStatList()->GetStat(0)->GetDispCode());
    EXPECT_TRUE(FPrj->GetDirty());
}

TEST_F(SelQDDEAddTest, AutoFillTakesEachSummarysFirstGuideBill)
{
    TCaCompSummary* pipe = NewSummary(U("电线管"));
    auto guide = std::make_unique<TCaGuidItem>();
    guide->SetListCode(U("030411001"));
    guide->SetOwner(pipe->GetGuidItemList());
    (void)pipe->GetGuidItemList()->IOwningList::Add(std::move(guide));
    Open();
    // Insert mode is switched on beforehand so that the last check can show the run leaving the
    // window in append mode.
    form->btnInsert->setChecked(true);
    Answer = mrNo;
    form->btnAutoFillQD->click();
    EXPECT_TRUE(LineCodes(pipe).isEmpty());
    Answer = mrYes;
    form->btnAutoFillQD->click();
    // Asked is not cleared between the runs: the refused run adds one question, and the accepted
    // run adds the question and the completion message, three in all.
    EXPECT_EQ(Asked, (QStringList{U("确定要自动套清单吗？"), U("确定要自动套清单吗？"), U("自动套清单完成")}));
    EXPECT_EQ(LineCodes(pipe), QStringList{U("030411001")});
    EXPECT_TRUE(form->btnAppend->isChecked());
}

TEST_F(SelQDDEAddTest, DoubleClickOnAGuideItemAddsItsBillAsTheCurrentLine)
{
    TCaCompSummary* pipe = NewSummary(U("电线管"));
    ASSERT_NE(pipe, nullptr);
    // The library summary below is tied to the pipe through one of these template identifiers, so
    // the list must not be empty.
    const QStringList guids = pipe->FetchAllTempCompGUIDList();
    ASSERT_FALSE(guids.isEmpty());
    // A library summary of the summary's template with two guide items.
    TCaComponentStore store;
    auto* list = dynamic_cast<TCaSysCompSummaryList*>(store.GetSysCompSummaryList());
    ASSERT_NE(list, nullptr);
    auto made = std::make_unique<TCaSysCompSummary>();
    made->SetOwner(list);
    QByteArray xml = "<SYSCOMPSUMMARY ID=\"1\" NM=\"管\" SCGUIDLT=\"" + guids.first().toUtf8() + "\"><GILST>";
    // The codes are in descending order on purpose of the check: the lines must follow the order
    // of the clicks, not the order of the codes.
    for (const char* code : {"030412001", "030411001"})
        xml += QByteArray("<GI LCODE=\"") + code + "\" NM=\"" + code + "\" Units=\"m\" SCODE=\"\" DBV=\"\" Spec=\"\"></GI>";
    SAXReadBytes(xml + "</GILST></SYSCOMPSUMMARY>", made.get());
    list->IOwningList::Add(std::move(made));
    // The global pointer now refers to a local store. It is reset at the end of the test, after
    // the window that may use it is gone.
    SetCurSysCompStore(&store);
    Open();
    ClickSummary(U("电线管"));
    ASSERT_EQ(form->zqgCompList->topLevelItemCount(), 2);
    form->pgcSel->setCurrentWidget(form->tsListingGuild);
    ASSERT_TRUE(form->zqgCompList->isVisible());
    for (const int row : {0, 1}) {
        QTreeWidgetItem* item = form->zqgCompList->topLevelItem(row);
        const QPoint at = form->zqgCompList->visualItemRect(item).center();
        QTest::mouseClick(form->zqgCompList->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(form->zqgCompList->viewport(), Qt::LeftButton, {}, at);
    }
    EXPECT_EQ(LineCodes(pipe), (QStringList{U("030412001"), U("030411001")}));
    // Two lines exist after the loop, so index 1 is the one added by the second double click.
    EXPECT_EQ(form->CurrentRowStat(), pipe->GetCompQtyStatList()->GetStat(1)) << "the new line is current";
    EXPECT_TRUE(Asked.isEmpty()) << Asked.join(U("; ")).toStdString();
    form.reset();
    SetCurSysCompStore(nullptr);
}

} // namespace
