// The panel "工程清单/定额" on a real project with test libraries, worked as a user works it:
// boxes chosen by keys, buttons and the code title clicked, questions and dialogs answered by
// the test, the model and the written files checked after each step.
#include "../commform/CommFormTestSupport.h"
#include "../quantities/SummaryTreeTestSupport.h"
#include "BusiModel/bills/unCaPrjQDDEView.h"
#include "BusiModel/bills/unCaQDDELibrary.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unCaPrjSurvey.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "CommForm/CircleBar.h"
#include "CommForm/data/unZephraDataProvider.h"
#include "CommForm/unZephraGrid.h"
#include "Forms/bills/unFrmExportSZQDOption.h"
#include "Forms/bills/unFrmPrjQDDE.h"
#include "TestQDDELibs.h"
#include "TestSupport.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QFileDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace summarytreetest;

namespace {

const QString ListLib = QStringLiteral("2008版福建省清单库");

// Prints the first worksheet as a JSON array of rows. Empty cells become "" and the others pass
// through str, so a stored number 2.5 arrives as "2.5". Chinese text is written unescaped.
const char* const ReadRowsScript = R"PY(
import json, sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]
print(json.dumps([[("" if c is None else str(c)) for c in row] for row in ws.iter_rows(values_only=True)], ensure_ascii=False))
)PY";

// Takes the documents the program hands to the desktop.
class TUrlRecorder : public QObject {
    Q_OBJECT
public:
    QList<QUrl> Urls;
public slots:
    // QDesktopServices finds this method by its name, "open", so it must stay a slot of a Q_OBJECT
    // class; that is also why the moc output is included at the end.
    void open(const QUrl& AUrl) { Urls << AUrl; }
};

class PrjQDDEPanelTest : public SummaryTreeTest {
protected:
    void SetUp() override
    {
        SummaryTreeTest::SetUp();
        FLibs.MakeListLib(ListLib, {QStringLiteral("INSERT INTO \"ListType\" VALUES ('0304', '电气设备安装工程')")});
        // A global that outlives the fixture; TearDown empties it so that the next test does not
        // find this library name.
        CurListLibName = ListLib;
        FPrj->SetPrjName(U("工程甲"));
        // A project of the older kind: one unit project, not one per floor type.
        dynamic_cast<TCaPrjSurvey*>(FPrj->GetCaPrjSurvey())->SetPrjType(QString());
        SetMessageDlgHook([this](const QString& AText, TMsgDlgType, TMsgDlgButtons) {
            Asked << AText;
            return Answer;
        });
    }
    void TearDown() override
    {
        // The form goes first, while the project it shows and the message hook still exist.
        // Destroying it also writes the grid layout file, which the layout tests make use of.
        Form.reset();
        SetMessageDlgHook({});
        CurListLibName.clear();
        SummaryTreeTest::TearDown();
    }
    // Call this before Open, as the panel picks its groups and its unit type box by the project
    // type when it is given the project.
    void MakeBudget() { dynamic_cast<TCaPrjSurvey*>(FPrj->GetCaPrjSurvey())->SetPrjType(U("V2.7.0版本及以后")); }

    // A bill item of the speciality bound to a component of the quantity on the floor (none:
    // no floor), with its quotas.
    TCaListing* Bill(const QString& ACode, const char* AQty, const QStringList& AQuotas = {}, const char* AFloor = "1",
                     const char* ASpec = "电气")
    {
        // A null floor name leaves the component without a page, which a budget project shows
        // under 其它工程.
        TCaBluePrint* page = AFloor ? AddFloor(U(AFloor)) : nullptr;
        // The code is part of the set's name, so bill items of different codes come from different
        // component sets and do not share a summary by accident.
        TCaComponent* comp = Comp(AddSet(U("管") + ACode, U(ASpec)), U(AQty), page);
        return Bind(SummaryOf(comp), ACode, AQuotas);
    }

    TfrmPrjQDDE* Open()
    {
        // The new form is built before the assignment deletes an earlier one. Tests that depend on
        // the file written by the old form therefore reset Form themselves before they call Open.
        Form = std::make_unique<TfrmPrjQDDE>();
        Form->resize(1280, 560);
        Form->show();
        // The window is on screen before the project arrives, because a hidden panel does not
        // refresh but notes that it needs to.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
        Form->InitData(FPrj.get());
        WaitBound();
        return Form.get();
    }
    void WaitBound()
    {
        // Waits 2000 times 5 ms, about 10 seconds at most. qWait keeps the event loop running,
        // which the threaded refresh needs to report its end.
        for (int i = 0; i < 2000 && Form->IsWaiting(); ++i)
            QTest::qWait(5);
        EXPECT_FALSE(Form->IsWaiting());
    }
    // Codes of the rows (group rows by name), quotas indented by a blank.
    std::string Rows() const
    {
        // Reads the view and not the project, so collapsed, filtered and hidden items are missing.
        // A bill item with two quotas gives "030411001| 1-1| 1-2", where the blank marks the lower
        // level.
        QStringList rows;
        TCaPrjQDDEView* view = Form->View();
        for (int i = 0; i < view->Count(); ++i) {
            TObject* obj = view->GetItem(i);
            if (auto* group = dynamic_cast<TCaPrjQDDEItem*>(obj))
                rows << group->GetName();
            else if (auto* quota = dynamic_cast<TCaQuota*>(obj))
                rows << U(" ") + quota->GetCode();
            else if (auto* bill = dynamic_cast<TCaListing*>(obj))
                rows << bill->GetCode();
        }
        return rows.join(U("|")).toStdString();
    }
    QString Cell(const QString& AField, int ARow) const
    {
        QString text;
        (void)Form->zdpPrjQDDE->GetText(ARow, AField, text);
        return text;
    }
    // Chooses the entry of a box by keys, as a user does.
    static void Choose(QComboBox* ABox, const QString& AText)
    {
        const int target = ABox->findText(AText);
        ASSERT_GE(target, 0) << AText.toStdString();
        ASSERT_TRUE(ABox->isEnabled());
        ABox->setFocus();
        // One key press per entry, with the direction worked out afresh each time. The count
        // limits the loop if the box stops reacting, and the check after it reports that. The box
        // passes through the entries in between, so their handlers run too.
        for (int i = 0; i < ABox->count() && ABox->currentIndex() != target; ++i)
            QTest::keyClick(ABox, ABox->currentIndex() < target ? Qt::Key_Down : Qt::Key_Up);
        ASSERT_EQ(ABox->currentIndex(), target);
    }
    void ClickTitle(const QString& AField)
    {
        TZephraGrid* grid = Form->zqgPrjQDDE;
        for (int c = 0; c < grid->ColCount(); ++c)
            if (grid->GetColumn(c) && grid->GetColumn(c)->FieldName() == AField) {
                // Raw row 0 of the grid is the title row, so its cell rectangle is the column's
                // title.
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(c, 0).center());
                return;
            }
        ADD_FAILURE() << "no column " << AField.toStdString();
    }
    void ClickRow(int AProviderRow)
    {
        // Tests count rows as the data provider does, from 0 at the first data row;
        // ProviderToRawRow turns that into the grid's own row, which includes the title.
        TZephraGrid* grid = Form->zqgPrjQDDE;
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(3, grid->ProviderToRawRow(AProviderRow)).center());
    }
    QString CodeTitle() const
    {
        for (int c = 0; c < Form->zqgPrjQDDE->Columns()->Count(); ++c)
            if (TZephraColumn* column = Form->zqgPrjQDDE->Columns()->GetColumn(c); column->FieldName() == U("DispCode"))
                return column->Title()->Caption();
        return QString();
    }
    // Gives the order in the project's own bill list. Compared with Rows, it tells whether a sort
    // or move changed the project or only the display.
    std::string BillCodes() const
    {
        QStringList codes;
        for (int i = 0; i < Bills()->Count(); ++i)
            codes << static_cast<TCaBaseItem*>(Bills()->GetItem(i))->GetCode();
        return codes.join(U("|")).toStdString();
    }
    void Save(const QString& AName)
    {
        const QImage shot = Form->grab().toImage();
        EXPECT_FALSE(shot.isNull());
        const QString dir = QString::fromLocal8Bit(qgetenv("CA_SCREENSHOT_DIR"));
        if (!dir.isEmpty()) {
            EXPECT_TRUE(shot.save(dir + QLatin1Char('/') + AName));
        }
    }
    // Clicks the face of the export button and chooses the menu entry.
    void ExportThroughMenu(QAction* AAction)
    {
        // The menu opens without blocking, so it can be checked and hidden here. It is closed
        // before the action runs, because an export may open modal dialogs of its own.
        QTest::mouseClick(Form->btnExportSJQD, Qt::LeftButton);
        ASSERT_TRUE(Form->pm2->isVisible());
        Form->pm2->hide();
        AAction->trigger();
    }

    testsupport::TTestQDDELibs FLibs;
    std::unique_ptr<TfrmPrjQDDE> Form;
    QStringList Asked;
    qint32 Answer = mrYes;
};

} // namespace

TEST_F(PrjQDDEPanelTest, TheThreeDisplayStylesShowAndFlagWhatTheyShow)
{
    TCaListing* a = Bill(U("030411001"), "3", {U("配管A"), U("配管B")});
    TCaListing* zero = Bill(U("030411002"), "0", {U("穿线")});
    // A bill item of hand-entered quantity 0 whose quota still carries 5.
    TCaListing* manual = Bill(U("030411003"), "5", {U("接线")});
    manual->SetCalcExpr(U("0"));
    ASSERT_EQ(manual->GetQty(), 0);
    // The entered expression overrides the bill item's quantity but not that of its quota, which
    // still follows the component. The two therefore disagree, 0 against 5.
    ASSERT_EQ(static_cast<TCaQuota*>(manual->GetQuota(0))->GetQty(), 5);
    Open();
    EXPECT_EQ(Form->CurSelected(), U("清单定额"));
    // Of three bill items one is left: the second has quantity 0 from its component, the third 0
    // by hand, and the quota of the third goes with it although it carries 5.
    EXPECT_EQ(Rows(), "030411001| 1-1| 1-2");
    EXPECT_TRUE(a->GetPrintSelect());
    EXPECT_FALSE(zero->GetPrintSelect());
    EXPECT_FALSE(manual->GetQuota(0) && static_cast<TCaQuota*>(manual->GetQuota(0))->GetPrintSelect())
        << "a quota of a bill item of quantity 0 is not for output";

    Choose(Form->cbbSelect, U("定额"));
    // Without bill items the quota's own quantity decides, so 3-1 with its 5 now appears, while
    // 2-1 of the second bill item stays out at 0.
    EXPECT_EQ(Rows(), " 1-1| 1-2| 3-1") << "quotas of non-zero quantity, one level up";
    EXPECT_FALSE(a->GetPrintSelect());
    EXPECT_TRUE(static_cast<TCaQuota*>(manual->GetQuota(0))->GetPrintSelect());
    EXPECT_EQ(Form->zdpPrjQDDE->GetRowDataObjLayer(0), 1);
    // Each export route is tried in this style: the three menu entries and then the valuation
    // button must give the same refusal.
    for (QAction* action : {Form->actExportSJQD, Form->actExportSJQD_06, Form->actExportOtherQD}) {
        Asked.clear();
        ExportThroughMenu(action);
        EXPECT_EQ(Asked, QStringList{U("目前不支持只导定额数据!")}) << action->objectName().toStdString();
    }
    Asked.clear();
    QTest::mouseClick(Form->btnExportToValuation, Qt::LeftButton);
    EXPECT_EQ(Asked, QStringList{U("目前不支持只导定额数据!")});

    Choose(Form->cbbSelect, U("清单"));
    EXPECT_EQ(Rows(), "030411001");
    EXPECT_FALSE(static_cast<TCaQuota*>(a->GetQuota(0))->GetPrintSelect());

    // A cost pattern other than "清单" shows and flags no bill item.
    FPrj->SetCostPattern(U("定额"));
    Choose(Form->cbbSelect, U("清单定额"));
    EXPECT_EQ(Rows(), " 1-1| 1-2");
    EXPECT_FALSE(a->GetPrintSelect());
}

TEST_F(PrjQDDEPanelTest, EachRefreshReadsTheBillQuantitiesItsQuotasFollowAfresh)
{
    TCaListing* a = Bill(U("030411001"), "3", {U("配管A"), U("配管B")});
    TCaListing* b = Bill(U("030411002"), "2", {U("穿线")});
    Open();
    ASSERT_EQ(Rows(), "030411001| 1-1| 1-2|030411002| 2-1");
    // The last bill item filtered drops to 0, the first comes back: both are read again.
    b->SetCalcExpr(U("0"));
    // Both are changed on the model alone, so the panel knows nothing of it until the refresh.
    a->SetCalcExpr(U("0"));
    Form->RefreshPrjQDDEView();
    WaitBound();
    EXPECT_EQ(Rows(), "");
    EXPECT_FALSE(static_cast<TCaQuota*>(b->GetQuota(0))->GetPrintSelect());
    b->SetCalcExpr(U("4"));
    Form->RefreshPrjQDDEView();
    WaitBound();
    // The first bill item is still at 0, so just the second returns. The flags of the quotas are
    // checked too, since they decide what an export writes.
    EXPECT_EQ(Rows(), "030411002| 2-1");
    EXPECT_TRUE(static_cast<TCaQuota*>(b->GetQuota(0))->GetPrintSelect());
    EXPECT_FALSE(static_cast<TCaQuota*>(a->GetQuota(1))->GetPrintSelect());
}

TEST_F(PrjQDDEPanelTest, ASpecialityHidesOtherBillItemsAndShowsItsOwnQuantity)
{
    TCaListing* both = Bill(U("030411001"), "3", {U("配管")});
    // The same bill item also carries 4 of a water-supply component.
    TCaComponent* water = Comp(AddSet(U("给水管"), U("给排水")), U("4"), AddFloor(U("2")));
    // One bill item now has two summaries, 3 of 电气 and 4 of 给排水. Its total is 7, and each
    // speciality alone must show its own part.
    BindAgain(SummaryOf(water), both);
    Bill(U("031001001"), "7", {}, "3", "给排水");
    Open();
    QStringList specs;
    for (int i = 0; i < Form->cbbSpec->count(); ++i)
        specs << Form->cbbSpec->itemText(i);
    EXPECT_EQ(specs.value(0), U("全部"));
    EXPECT_TRUE(specs.contains(U("电气")) && specs.contains(U("给排水"))) << specs.join(U(",")).toStdString();
    EXPECT_EQ(Cell(U("Qty"), 0), U("7")) << "all specialities";

    Choose(Form->cbbSpec, U("电气"));
    EXPECT_EQ(Form->CurSpec(), U("电气"));
    EXPECT_EQ(Rows(), "030411001| 1-1");
    // The filter changes the shown quantity as well as the rows: 3 of the total 7.
    EXPECT_EQ(Cell(U("Qty"), 0), U("3"));
    // Numbers start at 1, so provider row 1, the quota, carries 2.
    EXPECT_EQ(Cell(U("Index"), 1), U("2"));
    EXPECT_EQ(Cell(U("DisplayName"), 0), U("配管030411001  "));

    // The summaries behind the selected row are those of the speciality.
    ClickRow(0);
    ASSERT_EQ(Form->StatCompSummaryList()->Count(), 1);
    EXPECT_EQ(dynamic_cast<TCaCompSummary*>(Form->StatCompSummaryList()->GetItem(0))->GetCompSpec(), U("电气"));
    Choose(Form->cbbSpec, U("全部"));
    EXPECT_EQ(Form->CurSpec(), QString());
    ClickRow(0);
    // With all specialities back, the same row lists both summaries again. The row is clicked anew
    // because the list follows the selected row.
    EXPECT_EQ(Form->StatCompSummaryList()->Count(), 2);
}

TEST_F(PrjQDDEPanelTest, AQuotaWhoseSummaryIsGoneIsLeftOutAndDeleted)
{
    TCaListing* bill = Bill(U("030411001"), "3", {U("配管"), U("穿线")});
    // The path names no summary of this project, which makes the second quota an orphan.
    static_cast<TCaQuota*>(bill->GetQuota(1))->SetCompSummaryIDPath(U("98765\\4321"));
    Open();
    EXPECT_EQ(Rows(), "030411001| 1-1");
    // The refresh removes the quota from the bill item itself and not just from the display, so a
    // pointer to it taken earlier must not be used after Open.
    ASSERT_EQ(bill->Count(), 1);
    EXPECT_EQ(static_cast<TCaQuota*>(bill->GetQuota(0))->GetName(), U("配管"));
}

TEST_F(PrjQDDEPanelTest, BudgetGroupsByFloorTypeAndTheUnitTypeRebindsWithoutRegrouping)
{
    MakeBudget();
    // One bill item for each group: no floor goes to 其它工程, floor 3 to 地上工程 and B1 to 地下工程.
    Bill(U("030411001"), "1", {U("甲")}, nullptr);
    Bill(U("030411002"), "2", {U("乙")}, "3");
    Bill(U("030411003"), "3", {U("丙")}, "B1");
    auto loose = std::make_unique<TCaListing>();
    loose->SetCode(U("030411009"));
    loose->SetCalcExpr(U("9"));
    // release hands the bill item over to the project's list; the local pointer is empty
    // afterwards. It has no component, hence no floor type.
    ASSERT_GE(Bills()->AddListing(loose.release()), 0);
    Open();
    // The panel stores the toolbar action of a widget in its "toolAction" property. Visibility is
    // read from that action; a widget without the property would give a null pointer here.
    const auto shown = [](QWidget* AWidget) {
        return qobject_cast<QAction*>(AWidget->property("toolAction").value<QObject*>())->isVisible();
    };
    EXPECT_TRUE(shown(Form->lblPrjType) && shown(Form->cbbPrjType));
    EXPECT_FALSE(Form->actMoveUp->isVisible());
    EXPECT_TRUE(Form->btnMoveUp->isHidden() && Form->btnMoveDown->isHidden());
    EXPECT_EQ(Form->zqgPrjQDDE->RootObjectLayer(), 1);
    EXPECT_EQ(Rows(), "地下工程|030411003| 3-1|地上工程|030411002| 2-1|其它工程|030411001| 1-1")
        << "the bill item without a floor type is hidden";
    Save(U("prj_qdde_budget.png"));

    // Choosing a unit type filters the groups that already exist. The other group keeps its bill
    // item and its bind flag, as the checks below show.
    Choose(Form->cbbPrjType, U("地上工程"));
    EXPECT_EQ(Rows(), "地上工程|030411002| 2-1");
    TCaPrjQDDEItem* under = Form->View()->RootGroup()->GetItemByName(U("地下工程"));
    ASSERT_NE(under, nullptr);
    EXPECT_TRUE(under->GetCanBind()) << "the groups were not rebuilt";
    EXPECT_EQ(under->Count(), 1);

    // A threaded refresh rebuilds the groups under the unit type in force.
    Form->RefreshPrjQDDEView();
    WaitBound();
    // The refresh builds new groups, so the pointer from before is no longer valid and the group
    // is looked up again.
    under = Form->View()->RootGroup()->GetItemByName(U("地下工程"));
    ASSERT_NE(under, nullptr);
    // Now the group exists but may not be bound and is empty, unlike after the mere choice in the
    // box.
    EXPECT_FALSE(under->GetCanBind());
    EXPECT_EQ(under->Count(), 0);
    EXPECT_EQ(Rows(), "地上工程|030411002| 2-1");
}

TEST_F(PrjQDDEPanelTest, ThreeClicksOnTheCodeTitleSortDescendingAscendingDescending)
{
    // Created in the order 2, 3, 1, so the ascending order after Open must come from the refresh
    // and not from the order of creation.
    for (const char* code : {"030411002", "030411003", "030411001"})
        Bill(U(code), "1");
    Open();
    EXPECT_EQ(BillCodes(), "030411001|030411002|030411003") << "a refresh sorts ascending";
    ClickRow(1);
    // Row 1 holds 030411002, which is the middle one in both directions; the comparison in the
    // loop is by object.
    TObject* selected = Form->CurQDDEItem();
    // The refresh has already sorted ascending, so the first click turns to descending. The marker
    // in the title must agree with the order each time.
    const struct {
        const char* Title;
        const char* Order;
    } steps[] = {
        {"编码▼", "030411003|030411002|030411001"},
        {"编码▲", "030411001|030411002|030411003"},
        {"编码▼", "030411003|030411002|030411001"},
    };
    for (const auto& step : steps) {
        ClickTitle(U("DispCode"));
        EXPECT_EQ(CodeTitle().toStdString(), step.Title);
        EXPECT_EQ(BillCodes(), step.Order);
        // The bill items have no quotas, so the shown rows and the project's list give the same
        // text and can be held against the same order.
        EXPECT_EQ(Rows(), step.Order);
        EXPECT_EQ(Form->CurQDDEItem(), selected) << "the selection follows its object";
    }
    // Another title takes no marker and sorts nothing.
    ClickTitle(U("DisplayName"));
    EXPECT_EQ(BillCodes(), steps[2].Order);
}

TEST_F(PrjQDDEPanelTest, MovesKeepToTheirListsAndEnds)
{
    TCaListing* first = Bill(U("030411001"), "1", {U("甲"), U("乙")});
    Bill(U("030411002"), "2");
    TCaListing* last = Bill(U("030411003"), "3");
    Open();
    EXPECT_TRUE(Form->actMoveUp->isVisible());
    // Rows: 001, 1-1, 1-2, 002, 003.
    ClickRow(4);
    EXPECT_EQ(Form->CurQDDEItem(), last);
    EXPECT_FALSE(Form->actMoveDown->isEnabled());
    // The action is enabled by hand so that the click reaches the handler, which must refuse the
    // move past the end by itself and not rely on the disabled button.
    Form->actMoveDown->setEnabled(true);
    QTest::mouseClick(Form->btnMoveDown, Qt::LeftButton);
    EXPECT_EQ(BillCodes(), "030411001|030411002|030411003");

    ClickRow(0);
    EXPECT_FALSE(Form->actMoveUp->isEnabled());
    Form->actMoveUp->setEnabled(true);
    QTest::mouseClick(Form->btnMoveUp, Qt::LeftButton);
    EXPECT_EQ(BillCodes(), "030411001|030411002|030411003");

    // The first bill item down past the second: it is now on row 1 + 0 quotas + 1.
    QTest::mouseClick(Form->btnMoveDown, Qt::LeftButton);
    EXPECT_EQ(BillCodes(), "030411002|030411001|030411003");
    // The selection follows the moved bill item to its new row, so a further move would act on the
    // same object.
    EXPECT_EQ(Form->CurQDDEItem(), first);

    // A quota moves within its bill item only.
    ClickRow(2);
    // The rows are now 002, 001, 甲, 乙, so row 2 is the first quota of the moved bill item.
    auto* quotaA = dynamic_cast<TCaQuota*>(Form->CurQDDEItem());
    ASSERT_NE(quotaA, nullptr);
    ASSERT_EQ(quotaA->GetName(), U("甲"));
    EXPECT_FALSE(Form->actMoveUp->isEnabled());
    QTest::mouseClick(Form->btnMoveDown, Qt::LeftButton);
    EXPECT_EQ(first->IndexOf(quotaA), 1);
    EXPECT_EQ(Form->CurQDDEItem(), quotaA);
    EXPECT_FALSE(Form->actMoveDown->isEnabled()) << "the last quota of its bill item";
    Form->actMoveDown->setEnabled(true);
    QTest::mouseClick(Form->btnMoveDown, Qt::LeftButton);
    // Even when forced, the quota stays at index 1 and does not cross into the next bill item.
    EXPECT_EQ(first->IndexOf(quotaA), 1);
    // The codes travel with their quotas: after the move 1-2 stands before 1-1, without
    // renumbering.
    EXPECT_EQ(Rows(), "030411002|030411001| 1-2| 1-1|030411003");
}

TEST_F(PrjQDDEPanelTest, DeleteAsksAndRebindsEvenOnNo)
{
    TCaListing* a = Bill(U("030411001"), "1", {U("甲")});
    TCaListing* b = Bill(U("030411002"), "2");
    Open();
    // Cleared so that the dirty flag tells afterwards whether the answered question changed the
    // project.
    FPrj->SetDirty(false);
    ClickRow(0);
    // Changed behind the panel: only a re-bind shows it.
    b->SetCalcExpr(U("0"));
    Answer = mrNo;
    Form->actQDDEItemDelete->trigger();
    EXPECT_EQ(Asked, QStringList{U("是否要删除清单/定额项？")});
    EXPECT_EQ(Bills()->Count(), 2);
    // The second bill item disappears from the view because it is now 0, not because it was
    // deleted: the project still counts 2. This proves that the re-bind ran after the no.
    EXPECT_EQ(Rows(), "030411001| 1-1");
    EXPECT_FALSE(FPrj->GetDirty());

    Answer = mrYes;
    // Row 1 is the quota, so the yes removes just that and its bill item stays.
    ClickRow(1);
    Form->actQDDEItemDelete->trigger();
    EXPECT_EQ(a->Count(), 0);
    EXPECT_EQ(Rows(), "030411001");
    EXPECT_TRUE(FPrj->GetDirty());
    EXPECT_EQ(Form->CurQDDEItem(), a) << "the selection is taken anew from the grid";
}

TEST_F(PrjQDDEPanelTest, TheOptionsDialogWantsANameUnlessSectionsAreAutomatic)
{
    TfrmExportSZQDOption dialog;
    EXPECT_EQ(dialog.windowTitle(), U("省站清单文件导出选项"));
    EXPECT_FALSE(dialog.CheckBox->isChecked());
    EXPECT_EQ(dialog.nameEdit->text(), U("专业分部L01"));
    bool stillOpen = false;
    // The answer is set up before exec, which blocks until the dialog closes; its work runs on the
    // dialog while that is modal.
    TModalAnswer answer([&](QWidget* AModal) {
        auto* d = qobject_cast<TfrmExportSZQDOption*>(AModal);
        ASSERT_NE(d, nullptr);
        d->nameEdit->selectAll();
        QTest::keyClick(d->nameEdit, Qt::Key_Delete);
        QTest::mouseClick(d->btnOk, Qt::LeftButton);
        // Noted inside the dialog and checked after exec: the OK with an empty name must not have
        // closed it.
        stillOpen = d->isVisible();
        EXPECT_EQ(Asked, QStringList{U("请填写分部名称！")});
        // The click aims near the left edge, at the box itself, because the middle of a wide check
        // box can lie outside the part that reacts.
        QTest::mouseClick(d->CheckBox, Qt::LeftButton, {}, QPoint(6, d->CheckBox->height() / 2));
        EXPECT_FALSE(d->nameEdit->isEnabled());
        QTest::mouseClick(d->btnOk, Qt::LeftButton);
        // If the second OK is refused too, the dialog is closed here, so the test fails on the
        // result and does not hang.
        if (d->isVisible())
            d->reject();
    });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_TRUE(stillOpen);
    EXPECT_TRUE(dialog.AutoFB());
    EXPECT_EQ(dialog.SectionName(), QString());

    TfrmExportSZQDOption cancelled;
    TModalAnswer cancel([](QWidget* AModal) { QTest::mouseClick(AModal->findChild<QPushButton*>(U("btnCancel")), Qt::LeftButton); });
    EXPECT_EQ(cancelled.exec(), QDialog::Rejected);
}

TEST_F(PrjQDDEPanelTest, ABillExportWritesWhatThePanelShows)
{
    Bill(U("030411001"), "3", {U("配管")});
    Bill(U("030411002"), "0");
    Open();
    const QString target = FDir.path() + U("/导出");
    // The options dialog, then the save dialog.
    std::unique_ptr<TModalAnswer> second;
    TModalAnswer first([&](QWidget* AModal) {
        auto* options = qobject_cast<TfrmExportSZQDOption*>(AModal);
        ASSERT_NE(options, nullptr);
        EXPECT_EQ(options->windowTitle(), U("08福建省清单文件导出选项"));
        // Set up just before OK is clicked, because the save dialog appears only after the options
        // dialog has been accepted.
        second = std::make_unique<TModalAnswer>([&](QWidget* ASave) {
            auto* dialog = qobject_cast<QFileDialog*>(ASave);
            ASSERT_NE(dialog, nullptr);
            auto* edit = dialog->findChild<QLineEdit*>(U("fileNameEdit"));
            edit->selectAll();
            edit->insert(target);
            QTest::keyClick(edit, Qt::Key_Return);
        });
        QTest::mouseClick(options->btnOk, Qt::LeftButton);
    });
    ExportThroughMenu(Form->pm2->findChild<QAction*>(U("pm2actExportSJQD")));
    EXPECT_EQ(Asked, QStringList{U("省站工程量清单文件导出完毕！")});
    // The name was typed without an ending, so the export must have added .xml itself.
    const QByteArray bytes = testsupport::ReadFileBytes(target + U(".xml"));
    EXPECT_TRUE(bytes.contains("030411001")) << bytes.left(300).constData();
    EXPECT_FALSE(bytes.contains("030411002")) << "a bill item the panel does not show is not written";
}

TEST_F(PrjQDDEPanelTest, TheExcelExportHoldsTheVisibleColumnsAndRows)
{
    Bill(U("030411001"), "3", {U("配管")});
    Bill(U("030411002"), "2.5");
    Open();
    Save(U("prj_qdde_panel.png"));
    const QString file = FDir.path() + U("/清单.xlsx");
    QStringList proposed;
    TModalAnswer answer([&](QWidget* AModal) {
        auto* dialog = qobject_cast<QFileDialog*>(AModal);
        ASSERT_NE(dialog, nullptr);
        auto* edit = dialog->findChild<QLineEdit*>(U("fileNameEdit"));
        // The proposed name is noted before the test types its own path over it.
        proposed << edit->text();
        edit->selectAll();
        edit->insert(file);
        QTest::keyClick(edit, Qt::Key_Return);
    });
    TUrlRecorder opened;
    // Routes file links to the recorder, so no spreadsheet program starts on the test machine and
    // the opened path can be checked.
    QDesktopServices::setUrlHandler(U("file"), &opened, "open");
    QTest::mouseClick(Form->btnExportToExcel, Qt::LeftButton);
    // Removed before the recorder goes out of scope, since the registration refers to that local
    // object.
    QDesktopServices::unsetUrlHandler(U("file"));
    EXPECT_EQ(proposed, QStringList{U("工程甲_工程清单定额表.xlsx")});
    ASSERT_TRUE(QFileInfo::exists(file));
    ASSERT_EQ(opened.Urls.size(), 1) << "the workbook is opened afterwards";
    EXPECT_EQ(opened.Urls[0].toLocalFile(), file);

    const QString script = FDir.path() + U("/rows.py");
    testsupport::WriteFileBytes(script, ReadRowsScript);
    QProcess p;
    // The workbook is read by a separate program with openpyxl, so the check does not depend on
    // the code that wrote it. Python and that module must be installed on the machine.
    p.start(U("/usr/bin/python3"), {script, file});
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().constData();
    const QJsonArray rows = QJsonDocument::fromJson(p.readAllStandardOutput()).array();
    QStringList texts;
    for (const auto& row : rows) {
        // Each row becomes one text with its cells trimmed and joined by "|", which makes a wrong
        // cell easy to see in a failure.
        QStringList cells;
        for (const auto& cell : row.toArray())
            cells << cell.toString().trimmed();
        texts << cells.join(U("|"));
    }
    // The title row, the visible column titles ("选中" is hidden), then every row.
    ASSERT_EQ(texts.size(), 5) << texts.join(U("\n")).toStdString();
    EXPECT_TRUE(texts[0].startsWith(U("工程甲_工程清单定额表")));
    EXPECT_EQ(texts[1].toStdString(), "序号|编码|名称|单位|工程量");
    // Numbers are written as numbers, but a code keeps its leading 0.
    EXPECT_EQ(texts[2].toStdString(), "1|030411001001|配管030411001|m|3");
    EXPECT_EQ(texts[3].toStdString(), "2|1-1|配管|m|3");
    EXPECT_EQ(texts[4].toStdString(), "3|030411002001|配管030411002|m|2.5");
}

TEST_F(PrjQDDEPanelTest, ARefreshThatRaisesEndsTheWaitAndShowsTheError)
{
    Bill(U("030411001"), "3");
    Open();
    // The exception is thrown while the refresh binds its first item. It has to be caught there
    // and come out as a message, with the waiting state ended.
    Form->View()->OnBeforeDataItemBind = [](TObject*, bool&) { throw ECaException(U("清单数据损坏")); };
    Form->RefreshPrjQDDEView();
    // Waits for the message and not for IsWaiting, because the text in Asked is what the test is
    // about; the limit is again about 10 seconds.
    for (int i = 0; i < 2000 && Asked.isEmpty(); ++i)
        QTest::qWait(5);
    EXPECT_EQ(Asked, QStringList{U("清单数据损坏")});
    EXPECT_FALSE(Form->IsWaiting());
}

TEST_F(PrjQDDEPanelTest, TheRowOfTheCurrentComponentIsSelectedAfterARefresh)
{
    Bill(U("030411001"), "1");
    TCaListing* b = Bill(U("030411002"), "2");
    TCaCompSummary* summary = dynamic_cast<TCaCompQtyStat*>(b->GetQtyLinkedItem(0))->OwnerCompSummary();
    // The current component is set before the panel opens, so the first refresh has to find the
    // bill item through the component's summary, without any click.
    FPrj->GetCaComponentList()->SetCurrentCaComponent(dynamic_cast<TCaComponent*>(summary->GetComp(0)));
    Open();
    EXPECT_EQ(Form->CurQDDEItem(), b);
    EXPECT_EQ(Form->QDSelectRow(), Form->RowOfObject(b));
    ASSERT_EQ(Form->StatCompSummaryList()->Count(), 1);
    EXPECT_EQ(Form->StatCompSummaryList()->GetItem(0), summary);
    EXPECT_EQ(Form->CircleProgress()->Progress(), 99);
}

TEST_F(PrjQDDEPanelTest, TheGridLayoutFileReadsBackAndWritesTheSameBytes)
{
    Open();
    Form->zqgPrjQDDE->Columns()->GetColumn(3)->SetWidth(300);
    // Closing the form writes the layout with the changed width; the file is read afterwards.
    Form.reset();
    const QString file = TfrmPrjQDDE::GridStateFileName();
    EXPECT_TRUE(file.endsWith(U("系统数据/窗体控件数据/frmPrjQDDE.xml")));
    const QByteArray first = testsupport::ReadFileBytes(file);
    ASSERT_FALSE(first.isEmpty());
    EXPECT_TRUE(first.contains("<root>") && first.contains("<工程清单定额>"));
    Open();
    Form->LoadGridState();
    EXPECT_EQ(Form->zqgPrjQDDE->Columns()->GetColumn(3)->Width(), 300);
    Form.reset();
    // Loading and writing again must give the same bytes, so that opening and closing the panel
    // does not alter the user's file.
    EXPECT_EQ(testsupport::ReadFileBytes(file), first);

    // A damaged file leaves the design layout.
    testsupport::WriteFileBytes(file, "<root><工程清单定额><zqgPrjQDDE>@@@");
    Open();
    Form->LoadGridState();
    EXPECT_EQ(Form->zqgPrjQDDE->Columns()->GetColumn(3)->Width(), 229);
}

TEST_F(PrjQDDEPanelTest, TheGridLayoutReaderRefusesDamagedForeignAndTooDeepFiles)
{
    const QString file = FDir.path() + U("/frmPrjQDDE.xml");
    const QString text = U("object zqgPrjQDDE: TZephraGrid\n  名称 = 1\nend");
    testsupport::WriteFileBytes(file, WritePrjQDDEGridState(text));
    QString read;
    ASSERT_TRUE(ReadPrjQDDEGridStateFile(file, read));
    EXPECT_EQ(read, text);
    // Bytes that are no text of the code page read as a text that writes and reads back alike.
    testsupport::WriteFileBytes(file, "<root><工程清单定额><zqgPrjQDDE>b2JqZrsWN0</zqgPrjQDDE></工程清单定额></root>");
    // The first text read need not equal the bytes in the file. What must hold is stability from
    // then on: writing it, reading it and writing it again gives the same text and the same bytes.
    ASSERT_TRUE(ReadPrjQDDEGridStateFile(file, read));
    const QByteArray written = WritePrjQDDEGridState(read);
    testsupport::WriteFileBytes(file, written);
    QString again;
    ASSERT_TRUE(ReadPrjQDDEGridStateFile(file, again));
    EXPECT_EQ(again, read);
    EXPECT_EQ(WritePrjQDDEGridState(again), written);
    QByteArray deep;
    // Two thousand nested elements without an end; the reader must give up with an error and not
    // run into trouble with the depth.
    for (int i = 0; i < 2000; ++i)
        deep += "<a>";
    const struct {
        const char* Name;
        QByteArray Bytes;
    } cases[] = {
        {"not XML", "<root><工程清单定额><zqgPrjQDDE>@@@"},
        {"another root", "<layout><工程清单定额><zqgPrjQDDE>b2JqZWN0</zqgPrjQDDE></工程清单定额></layout>"},
        {"no grid element", "<root><工程清单定额/></root>"},
        {"too deep", "<root>" + deep},
    };
    for (const auto& c : cases) {
        testsupport::WriteFileBytes(file, c.Bytes);
        QString error;
        EXPECT_FALSE(ReadPrjQDDEGridStateFile(file, read, &error)) << c.Name;
        EXPECT_FALSE(error.isEmpty()) << c.Name;
        // The same variable is used for all cases and still holds the last good text when the
        // first one starts, so this shows that a refusal empties it.
        EXPECT_TRUE(read.isEmpty()) << c.Name;
    }
}

TEST_F(PrjQDDEPanelTest, AHiddenPanelOnlyNotesThatItNeedsARefresh)
{
    Bill(U("030411001"), "1");
    Open();
    Form->hide();
    Bill(U("030411002"), "2");
    // On a hidden panel the call just sets the flag; the rows stay as they were, without the new
    // bill item.
    Form->UpdateFrm();
    EXPECT_TRUE(Form->NeedRefresh());
    EXPECT_EQ(Rows(), "030411001");
    Form->show();
    // Visible again, the same call does the refresh that was put off, and the flag is cleared.
    Form->UpdateFrm();
    WaitBound();
    EXPECT_FALSE(Form->NeedRefresh());
    EXPECT_EQ(Rows(), "030411001|030411002");
}

TEST_F(PrjQDDEPanelTest, ToolButtonsShowTheirImageBesideTheCaptionAndTheLocateCellItsMark)
{
    Bill(U("030411001"), "3", {U("配管")});
    Open();
    const struct {
        QToolButton* Button;
        int Image;
    } cases[] = {{Form->btnExpandAll, 40},  {Form->btnCollapseAll, 41},    {Form->btnMoveUp, 24},
                 {Form->btnMoveDown, 25},   {Form->btnExportSJQD, 42},     {Form->btnExportToExcel, 43},
                 {Form->btnExportToValuation, 44}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Button->objectName().toStdString());
        EXPECT_FALSE(c.Button->text().isEmpty());
        EXPECT_EQ(c.Button->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
        ASSERT_FALSE(c.Button->icon().isNull());
        // Both sides are brought to one pixel format first, as QImage takes images of different
        // formats for unequal even when they look alike.
        EXPECT_EQ(c.Button->icon().pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32),
                  TfrmPrjQDDE::ToolBarImage(c.Image).toImage().convertToFormat(QImage::Format_ARGB32));
    }
    EXPECT_NE(TfrmPrjQDDE::ToolBarImage(24).toImage(), TfrmPrjQDDE::ToolBarImage(25).toImage());
    // A number without an image gives a null pixmap and not a substitute.
    EXPECT_TRUE(TfrmPrjQDDE::ToolBarImage(7).isNull());

    // The summary row of the clicked bill shows the locate mark in its last cell.
    ClickRow(1);
    ClickRow(0);
    ASSERT_EQ(Form->StatCompSummaryList()->Count(), 1);
    TZephraGrid* grid = Form->zqgStatCompSummary;
    int col = -1;
    for (int c = 0; c < grid->ColCount(); ++c)
        if (grid->GetColumn(c) && grid->GetColumn(c)->FieldName() == U("LocateCompSummary"))
            col = c;
    ASSERT_GE(col, 0);
    const QRect cell = grid->CellRect(col, grid->ProviderToRawRow(0));
    const QImage shot = grid->viewport()->grab(cell).toImage();
    const QImage mark = TfrmPrjQDDE::ToolBarImage(26).toImage();
    // Makes sure that the image itself has ink at this spot, so that a blank mark is not blamed on
    // the grid.
    const QRgb ink = mark.pixel(2, 6); // on the lens's ring
    ASSERT_GT(qAlpha(ink), 0);
    // Counts clearly blue pixels, with blue above 100, red below 80 and green below 100. A point
    // of (0, 60, 160) counts, grey text of (90, 90, 90) does not. More than 5 are asked for, so a
    // stray pixel is not enough.
    int inked = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            inked += qBlue(shot.pixel(x, y)) > 100 && qRed(shot.pixel(x, y)) < 80 && qGreen(shot.pixel(x, y)) < 100;
    EXPECT_GT(inked, 5) << "the locate mark is painted in the cell";
    Save(QStringLiteral("prjqdde-toolbar-images.png"));
}
TEST_F(PrjQDDEPanelTest, WithoutAProjectTheActionsAreOffAndClearEmptiesBothGrids)
{
    Bill(U("030411001"), "1");
    Open();
    ClickRow(0);
    EXPECT_EQ(Form->StatCompSummaryList()->Count(), 1);
    EXPECT_TRUE(Form->actExpandAll->isEnabled());
    // Clear takes the project away from the panel: both lists are emptied and the actions that
    // need a project are switched off.
    Form->Clear();
    EXPECT_EQ(Form->View()->Count(), 0);
    EXPECT_EQ(Form->StatCompSummaryList()->Count(), 0);
    for (QAction* action : {Form->actExpandAll, Form->actCollapseAll, Form->actMoveUp, Form->actMoveDown,
                            Form->actExportToExcel, Form->actExportToValuation})
        EXPECT_FALSE(action->isEnabled()) << action->objectName().toStdString();
    EXPECT_FALSE(Form->cbbSpec->isEnabled());

    // Collapse and expand all, on a project again.
    Form->InitData(FPrj.get());
    WaitBound();
    QTest::mouseClick(Form->btnCollapseAll, Qt::LeftButton);
    EXPECT_EQ(Rows(), "030411001");
    QTest::mouseClick(Form->btnExpandAll, Qt::LeftButton);
    EXPECT_EQ(Rows(), "030411001") << "no quotas";
}

#include "PrjQDDEPanelTest.moc"
