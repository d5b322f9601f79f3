// The data provider over a real item list: result codes, conversions by data type, the events
// with their two veto conventions, opening and closing rows, the field collection and the
// links to the data view and the component view.
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "CommForm/data/unPlainDataView.h"
#include "CommForm/data/unZephraDataProvider.h"
#include "CommFormTestItems.h"
#include "TestSupport.h"
#include <gtest/gtest.h>

namespace {

// Each test starts from a bound provider with three rows: 0 is 照明, 1 is 开关, 2 is 管道. 灯具 is a child
// of 照明 and gives no row of its own, though it is what makes row 0 a row that opens and closes.
// Row numbers from 3 up are therefore either rows a test adds itself or rows that do not exist.
class ProviderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // 照明 (灯具), 开关, 管道
        FLight = AddNamed<TTestItemList>(&FRoot, QStringLiteral("照明"));
        AddNamed<TTestItem>(FLight, QStringLiteral("灯具"));
        FSwitch = AddNamed<TTestItem>(&FRoot, QStringLiteral("开关"));
        FPipe = AddNamed<TTestItem>(&FRoot, QStringLiteral("管道"));
        // With one argument the name serves as the property name too: this column reads the item's
        // Name.
        FProvider.AddField(QStringLiteral("Name"));
        // 数值 and 日期 both stand on the property Value and differ only in data type, so a write
        // through one changes what the other shows.
        FProvider.AddField(QStringLiteral("数值"), QStringLiteral("Value"), zdpFloat);
        FProvider.AddField(QStringLiteral("个数"), QStringLiteral("Count"), zdpInteger);
        FProvider.AddField(QStringLiteral("选中"), QStringLiteral("Selected"), zdpBoolean);
        FProvider.AddField(QStringLiteral("日期"), QStringLiteral("Value"), zdpDate);
        // The items have no such property. Reading this column on a real row fails with -4, which
        // gives the event tests a cell to repair.
        FProvider.AddField(QStringLiteral("缺失"), QStringLiteral("NoSuchProp"));
        FProvider.AddField(QStringLiteral("展开"), QStringLiteral("Expanded"), zdpBoolean);
        FView.SetDataObject(&FRoot);
        FView.OnBeforeDataItemBind = [this](TObject*, bool&) { ++FBinds; };
        // The view's side of the link comes first, because SetDataView raises an exception for a
        // view that names a different provider.
        FView.SetProvider(&FProvider);
        FProvider.SetDataView(&FView);
        // A fatal failure here makes gtest skip the test body, so no test runs against rows that
        // were never bound.
        ASSERT_EQ(FProvider.DataBind(), 0);
        // The bind above has already raised the counter. Tests compare it only with zero, as one
        // rebind may count more than once.
        FBinds = 0;
    }
    // Drops the result code, so a failed read looks the same as an empty cell. Where the code
    // matters, call GetText directly.
    QString Text(int ARow, const QString& AField)
    {
        QString text;
        FProvider.GetText(ARow, AField, text);
        return text;
    }

    // Members are destroyed in reverse order: the view goes before the provider, and both go
    // before the root that holds the row items. Keep FRoot above them when adding members.
    TTestItemList FRoot;
    TTestItemList* FLight = nullptr;
    TTestItem* FSwitch = nullptr;
    TTestItem* FPipe = nullptr;
    TZephraDataProvider FProvider{QStringLiteral("zdpMain"), QStringLiteral("frmTest")};
    TPlainDataView FView;
    int FBinds = 0;
    // Filled by the handlers that the tests install and cleared by the tests themselves between
    // steps.
    QStringList FLog;
};

} // namespace

// A provider with no view answers with codes and neutral values and does not throw: -1 for
// operations, 0, false or null for queries.
TEST(ProviderAlone, WithoutADataViewThereAreNoRowsAndEveryOperationFails)
{
    TZephraDataProvider lone;
    EXPECT_EQ(lone.GetRowCount(), 0);
    // The old text is there to be overwritten: a failed read must clear the output and not leave
    // the previous cell's text in it.
    QString text = QStringLiteral("old");
    EXPECT_EQ(lone.GetText(0, QStringLiteral("Name"), text), -1);
    EXPECT_EQ(text, QString());
    text = QStringLiteral("old");
    EXPECT_EQ(lone.GetEditText(0, QStringLiteral("Name"), text), -1);
    EXPECT_EQ(text, QString());
    EXPECT_EQ(lone.SetEditText(0, QStringLiteral("Name"), QStringLiteral("x")), -1);
    TTestItem item;
    EXPECT_EQ(lone.Add(0, &item), -1);
    EXPECT_EQ(lone.Delete(0), -1);
    // Row 0 would be the item if the Add above had taken it. The last check of the test shows that
    // its flag was not touched.
    EXPECT_EQ(lone.SetSelected(0, true), -1);
    EXPECT_EQ(lone.SetExpanded(0, 1), -1);
    EXPECT_EQ(lone.DataBind(), -1);
    EXPECT_EQ(lone.RefreshView(), -1);
    EXPECT_EQ(lone.GetExpanded(0), 0);
    EXPECT_FALSE(lone.GetSelected(0));
    EXPECT_EQ(lone.GetRowDataObj(0), nullptr);
    EXPECT_EQ(lone.GetRowDataObjLayer(0), 0);
    EXPECT_EQ(lone.GetEditMask(0, QStringLiteral("Name"), text), -1) << "masks come only from the event";
    EXPECT_FALSE(item.GetSelected());
}

// Both calls raise ECaException, and the message texts are compared in full, so rewording them
// breaks this test.
TEST(ProviderAlone, LoadingAndSavingProviderDataAreNotGiven)
{
    TZephraDataProvider lone;
    const struct {
        bool Load;
        const char* Text;
    } cases[] = {{true, "TNorvexDataProvider.LoadProviderData not complete"},
                 {false, "TNorvexDataProvider.SaveProviderData not complete"}};
    for (const auto& c : cases) {
        try {
            c.Load ? lone.LoadProviderData(QStringLiteral("a.xml")) : lone.SaveProviderData(QStringLiteral("a.xml"));
            // The check on the message sits in the catch block, so without this line a call that
            // simply returned would pass unnoticed.
            ADD_FAILURE() << "no exception: " << c.Text;
        } catch (const ECaException& e) {
            EXPECT_EQ(e.Message(), QString::fromLatin1(c.Text));
        }
    }
}

// The checks run in a fixed order and the first failure decides: -1 for no row object, -2 for no
// field, -3 for an object without property access, -4 for a property that cannot be read. The
// event then receives that code and the text, on success and on failure alike.
TEST_F(ProviderTest, ReadingACellAnswersTheFirstCodeMetAndTheEventAlwaysRunsLast)
{
    TObject plain;   // a row object without property access
    // Row -1 appends, so the plain object becomes row 3, behind the fixture's three rows. It is
    // the only row that can answer -3.
    FView.Add(-1, &plain);
    const struct {
        int Row;
        const char* Field;
        int Code;
        const char* Text;
    } cases[] = {
        {1, "Name", 0, "开关"},
        {1, "Nope", -2, ""},
        {9, "Name", -1, ""},
        {9, "Nope", -1, ""},   // no row object and no field: the row comes first
        {-1, "Name", -1, ""},
        {3, "Name", -3, ""},
        {1, "缺失", -4, ""},
        {1, "", -2, ""},       // an empty name finds no field
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Field);
        SCOPED_TRACE(c.Row);
        // The handler holds this list by reference. It is replaced in the next round, and after
        // the loop before the next read, so it is not called once its list is gone.
        QStringList seen;
        FProvider.OnGetProviderText = [&](TObject* Sender, int ARow, const QString& AField, QString& AValue, int& ACode) {
            EXPECT_EQ(Sender, &FProvider);
            seen << QStringLiteral("%1|%2|%3|%4").arg(ARow).arg(AField, AValue).arg(ACode);
        };
        QString text = QStringLiteral("old");
        EXPECT_EQ(FProvider.GetText(c.Row, QString::fromUtf8(c.Field), text), c.Code);
        EXPECT_EQ(text, QString::fromUtf8(c.Text));
        // Comparing the whole list also proves that the event came exactly once. Row 1 with Nope
        // must log the single entry 1|Nope||-2, with the text already emptied.
        EXPECT_EQ(seen, QStringList(QStringLiteral("%1|%2|%3|%4")
                                        .arg(c.Row)
                                        .arg(QString::fromUtf8(c.Field), QString::fromUtf8(c.Text))
                                        .arg(c.Code)));
    }
    // A computed column: the event supplies the text and clears the failure.
    FProvider.OnGetProviderText = [](TObject*, int, const QString& AField, QString& AValue, int& ACode) {
        // The handler is called for whichever column is read, so it has to filter by name. Without
        // the test it would put the computed text into the other cells too.
        if (AField == QStringLiteral("缺失")) {
            AValue = QStringLiteral("算出");
            ACode = 0;
        }
    };
    QString text;
    EXPECT_EQ(FProvider.GetText(1, QStringLiteral("缺失"), text), 0);
    EXPECT_EQ(text, QStringLiteral("算出"));
    // The edit text has an event of its own; the shown text's handler is not asked.
    EXPECT_EQ(FProvider.GetEditText(1, QStringLiteral("缺失"), text), -4);
    FProvider.OnGetProviderEditText = [](TObject*, int, const QString&, QString& AValue, int& ACode) {
        AValue = QStringLiteral("编辑");
        ACode = 0;
    };
    EXPECT_EQ(FProvider.GetEditText(1, QStringLiteral("缺失"), text), 0);
    EXPECT_EQ(text, QStringLiteral("编辑"));
}

// The values are set on the items directly and read back with no bind in between, so a cell takes
// its value from the object at the time of the call.
TEST_F(ProviderTest, ValuesAreShownAndWrittenByTheFieldsDataType)
{
    FSwitch->SetValue(2.5);
    FSwitch->SetCount(7);
    FSwitch->SetSelected(true);
    EXPECT_EQ(Text(1, QStringLiteral("数值")), QStringLiteral("2.5"));
    EXPECT_EQ(Text(1, QStringLiteral("个数")), QStringLiteral("7"));
    EXPECT_EQ(Text(1, QStringLiteral("选中")), QStringLiteral("是"));
    EXPECT_EQ(Text(2, QStringLiteral("选中")), QStringLiteral("否"));
    // A list starts out expanded, which the later tests on opening and closing rely on as well.
    EXPECT_EQ(Text(0, QStringLiteral("展开")), QStringLiteral("是"));

    const QDateTime stamp(QDate(2024, 5, 17), QTime(9, 30, 0));
    // Value holds a number. The date goes in as a count of days and the column's type turns it
    // back into date and time text, with the time of day kept.
    FPipe->SetValue(DateTimeToDays(stamp));
    EXPECT_EQ(Text(2, QStringLiteral("日期")), DateTimeToStr(stamp));

    // The cases run in order on the same items, so a line may depend on the ones before it. After
    // 12 is written, abc and 1.5 are both refused with -4 and the cell still shows 12: a fraction
    // is not rounded for an integer column. A date typed without seconds is accepted and shown
    // with :00.
    const struct {
        const char* Field;
        const char* Typed;
        int Code;
        const char* Shown;   // the value read back afterwards
    } cases[] = {
        {"个数", "12", 0, "12"},
        {"个数", "abc", -4, "12"},
        {"个数", "1.5", -4, "12"},
        {"数值", "3.25", 0, "3.25"},
        {"数值", "x3", -4, "3.25"},
        {"选中", "是", 0, "是"},
        {"选中", "true", 0, "否"},   // only "是" writes true
        {"选中", "是", 0, "是"},
        {"选中", "", 0, "否"},
        {"日期", "2023-01-05 08:30", 0, "2023-01-05 08:30:00"},
        {"日期", "明天", -4, "2023-01-05 08:30:00"},
        {"Name", "新名", 0, "新名"},
        {"展开", "否", -5, "是"},   // a read-only property
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Typed);
        // 展开 is tried on row 0 because it shows 是 there, so a write of 否 that got through would be
        // seen in the value read back.
        const int row = QString::fromUtf8(c.Field) == QStringLiteral("展开") ? 0 : 1;
        EXPECT_EQ(FProvider.SetEditText(row, QString::fromUtf8(c.Field), QString::fromUtf8(c.Typed)), c.Code);
        EXPECT_EQ(Text(row, QString::fromUtf8(c.Field)), QString::fromUtf8(c.Shown));
    }
}

// An edit passes through four steps: the text is converted by the field's type, the Before event
// may change value and code, the write happens if the code is then 0, and the After event reports
// the outcome. In this event 0 means go ahead, unlike the Before events of the row operations,
// where 0 means already done.
TEST_F(ProviderTest, TheBeforeEditEventSeesTheCodeSoFarAndWritesOnlyWithZero)
{
    QStringList after;
    // This handler stays installed for the whole test, so the list is cleared between steps to
    // hold the entries of one edit only.
    FProvider.OnAfterSetProviderEidtText = [&](TObject*, int ARow, const QString& AField, QVariant& AValue, int& ACode) {
        after << QStringLiteral("%1|%2|%3|%4").arg(ARow).arg(AField, AValue.toString()).arg(ACode);
    };
    // A text that does not convert enters with -4 and an empty value; the handler accepts a
    // value of its own.
    QStringList before;
    FProvider.OnBeforeSetProviderEidtText = [&](TObject*, int, const QString&, QVariant& AValue, int& ACode) {
        // An invalid variant and a variant with an empty text both print as nothing, so the two
        // are told apart here.
        before << QStringLiteral("%1|%2").arg(AValue.isValid() ? AValue.toString() : QStringLiteral("<empty>")).arg(ACode);
        if (ACode == -4) {
            // The handler's value is written as it is. Typed abc thus ends as 42 in the item, and
            // the After event sees 42 and 0, not the failed conversion.
            AValue = 42;
            ACode = 0;
        }
    };
    EXPECT_EQ(FProvider.SetEditText(1, QStringLiteral("个数"), QStringLiteral("abc")), 0);
    EXPECT_EQ(FSwitch->GetCount(), 42);
    EXPECT_EQ(before, QStringList(QStringLiteral("<empty>|-4")));
    EXPECT_EQ(after, QStringList(QStringLiteral("1|个数|42|0")));

    // A non-zero code stops a write that would have succeeded, and there is no After event.
    before.clear();
    after.clear();
    FProvider.OnBeforeSetProviderEidtText = [&](TObject*, int, const QString&, QVariant& AValue, int& ACode) {
        before << QStringLiteral("%1|%2").arg(AValue.toInt()).arg(ACode);
        // The provider itself gives no -7 in these tests, so getting it back shows that the
        // handler's code reaches the caller unchanged.
        ACode = -7;
    };
    EXPECT_EQ(FProvider.SetEditText(1, QStringLiteral("个数"), QStringLiteral("5")), -7);
    EXPECT_EQ(FSwitch->GetCount(), 42);
    EXPECT_EQ(before, QStringList(QStringLiteral("5|0")));
    EXPECT_TRUE(after.isEmpty());

    // A failed write answers -5 and the After event still runs with it.
    FProvider.OnBeforeSetProviderEidtText = nullptr;
    EXPECT_EQ(FProvider.SetEditText(0, QStringLiteral("展开"), QStringLiteral("否")), -5);
    // The value appears as false and not as 否, because the typed text was converted to a boolean
    // before the write was tried.
    EXPECT_EQ(after, QStringList(QStringLiteral("0|展开|false|-5")));
    EXPECT_TRUE(FLight->GetExpanded());

    // A row the provider cannot reach: the handler may accept it, the provider writes nothing
    // and raises the After event.
    after.clear();
    FProvider.OnBeforeSetProviderEidtText = [&](TObject*, int, const QString&, QVariant& AValue, int& ACode) {
        EXPECT_EQ(AValue.toString(), QStringLiteral("7")) << "the text as it was typed";
        EXPECT_EQ(ACode, -1);
        ACode = 0;
    };
    // The caller gets 0 although no item was written. After a handler has accepted such an edit,
    // the code alone does not tell whether the provider stored anything.
    EXPECT_EQ(FProvider.SetEditText(9, QStringLiteral("个数"), QStringLiteral("7")), 0);
    EXPECT_EQ(after, QStringList(QStringLiteral("9|个数|7|0")));
}

// For adding, deleting, selecting and expanding, the code enters the Before event as -1, and an
// answer of 0 says that the handler has done the work. The provider then returns 0 without
// touching the view or the item and without raising the After event. The data bind follows the
// same rule except that its After event still runs.
TEST_F(ProviderTest, ABeforeHandlerThatAnswersZeroDoesTheOperationItself)
{
    TTestItem extra;
    extra.SetName(QStringLiteral("新"));
    // Each case: the operation, what the After handler would log; the Before handler answers 0.
    struct Case {
        // The name is also the word the handlers log: for add the expected entry is "before add
        // -1".
        const char* Name;
        std::function<int()> Run;
    };
    FProvider.OnBeforeProviderAddObject = [&](TObject*, int&, TObject*&, int& ACode) {
        FLog << QStringLiteral("before add %1").arg(ACode);
        ACode = 0;
    };
    FProvider.OnAfterProviderAddObject = [&](TObject*, int&, TObject*&, int&) { FLog << QStringLiteral("after add"); };
    FProvider.OnBeforeProviderDelete = [&](TObject*, int&, int& ACode) {
        FLog << QStringLiteral("before delete %1").arg(ACode);
        ACode = 0;
    };
    FProvider.OnAfterProviderDelete = [&](TObject*, int&, int&) { FLog << QStringLiteral("after delete"); };
    FProvider.OnBeforeSetProviderRowSelected = [&](TObject*, int, bool&, int& ACode) {
        FLog << QStringLiteral("before select %1").arg(ACode);
        ACode = 0;
    };
    FProvider.OnAfterSetProviderRowSelected = [&](TObject*, int, bool&, int&) { FLog << QStringLiteral("after select"); };
    FProvider.OnBeforeSetProviderRowExpanded = [&](TObject*, int, int&, int& ACode) {
        FLog << QStringLiteral("before expand %1").arg(ACode);
        ACode = 0;
    };
    FProvider.OnAfterSetProviderRowExpanded = [&](TObject*, int, int&, int&) { FLog << QStringLiteral("after expand"); };
    FProvider.OnBeforeProviderDataBind = [&](TObject*, int& ACode) {
        FLog << QStringLiteral("before bind %1").arg(ACode);
        ACode = 0;
    };
    // Unlike the other After handlers this one logs the code, to show that it receives the 0 set
    // by the Before handler.
    FProvider.OnAfterProviderDataBind = [&](TObject*, int& ACode) { FLog << QStringLiteral("after bind %1").arg(ACode); };
    TRecordingComponentView panel;
    FProvider.SetIZephraComponentView(&panel);

    const Case cases[] = {
        {"add", [&] { return FProvider.Add(-1, &extra); }},
        {"delete", [&] { return FProvider.Delete(1); }},
        {"select", [&] { return FProvider.SetSelected(1, true); }},
        {"expand", [&] { return FProvider.SetExpanded(0, -1); }},
    };
    for (const Case& c : cases) {
        FLog.clear();
        EXPECT_EQ(c.Run(), 0) << c.Name;
        // A list of one entry proves two things at once: the code came in as -1, and no After
        // event followed.
        EXPECT_EQ(FLog, QStringList(QStringLiteral("before %1 -1").arg(QString::fromLatin1(c.Name))));
    }
    EXPECT_EQ(RowNames(FView), (QStringList{"照明", "开关", "管道"})) << "the view is unchanged";
    // SetSelected(1, true) answered 0, yet the flag is still off. A handler that answers 0 must
    // carry out the change itself, or nothing happens.
    EXPECT_FALSE(FSwitch->GetSelected());
    EXPECT_TRUE(FLight->GetExpanded());
    EXPECT_EQ(FBinds, 0);
    // The data bind's After event runs all the same; the view and the panel are left alone.
    FLog.clear();
    EXPECT_EQ(FProvider.DataBind(), 0);
    EXPECT_EQ(FLog, (QStringList{"before bind -1", "after bind 0"}));
    EXPECT_EQ(FBinds, 0);
    EXPECT_TRUE(panel.Calls.isEmpty());
    // The provider is a fixture member and outlives the local panel, so the link is cut before the
    // panel goes out of scope.
    FProvider.SetIZephraComponentView(nullptr);
}

// These handlers leave the code at -1, so the provider does the work itself. Row, object and flag
// are passed by reference, and the provider goes on with whatever the handler left in them.
TEST_F(ProviderTest, OtherBeforeAnswersLetTheProviderGoOnAndTheAfterEventsFollow)
{
    TTestItem extra;
    extra.SetName(QStringLiteral("新"));
    // The caller asks for -1, which would append. The handler turns it into 1, so 新 lands behind
    // 照明, and the After event is told 1 as well.
    FProvider.OnBeforeProviderAddObject = [&](TObject*, int& ARow, TObject*&, int&) { ARow = 1; };
    FProvider.OnAfterProviderAddObject = [&](TObject*, int& ARow, TObject*& AObj, int& ACode) {
        FLog << QStringLiteral("add %1 %2 %3").arg(ARow).arg(dynamic_cast<TCaBaseItem*>(AObj)->GetName()).arg(ACode);
    };
    EXPECT_EQ(FProvider.Add(-1, &extra), 0);
    EXPECT_EQ(RowNames(FView), (QStringList{"照明", "新", "开关", "管道"})) << "the handler moved the row";

    // The Before handler may point the delete at another row; a row outside the view fails.
    FProvider.OnBeforeProviderDelete = [&](TObject*, int& ARow, int&) { ARow = ARow == 9 ? 9 : 1; };
    FProvider.OnAfterProviderDelete = [&](TObject*, int& ARow, int& ACode) { FLog << QStringLiteral("delete %1 %2").arg(ARow).arg(ACode); };
    EXPECT_EQ(FProvider.Delete(3), 0);
    EXPECT_EQ(FProvider.Delete(9), -1);
    EXPECT_EQ(RowNames(FView), (QStringList{"照明", "开关", "管道"}));
    EXPECT_EQ(FRoot.Count(), 3) << "the model keeps its items";

    // The flag is inverted on the way in: a request for false selects the row.
    FProvider.OnBeforeSetProviderRowSelected = [](TObject*, int, bool& ASelected, int&) { ASelected = !ASelected; };
    FProvider.OnAfterSetProviderRowSelected = [&](TObject*, int ARow, bool& ASelected, int& ACode) {
        FLog << QStringLiteral("select %1 %2 %3").arg(ARow).arg(ASelected).arg(ACode);
    };
    EXPECT_EQ(FProvider.SetSelected(1, false), 0);
    EXPECT_TRUE(FSwitch->GetSelected()) << "the flag as the Before handler changed it";
    EXPECT_EQ(FProvider.SetSelected(7, true), -1);
    // Five calls leave only three entries. Delete(9) and SetSelected(7, true) failed with -1, and
    // for these operations a failure raises no After event, unlike a failed edit.
    EXPECT_EQ(FLog, (QStringList{"add 1 新 0", "delete 1 0", "select 1 1 0"}));
}

// Each reading event runs after the provider has worked out its own answer and gets it by
// reference, so a handler may adjust the answer, replace it or leave it alone.
TEST_F(ProviderTest, TheReadingEventsHaveTheLastWord)
{
    FLight->SetSelected(true);
    EXPECT_EQ(FProvider.GetRowCount(), 3);
    EXPECT_TRUE(FProvider.GetSelected(0));
    EXPECT_EQ(FProvider.GetRowDataObjLayer(0), 1) << "the list owns it";
    // The count arrives as 3 and leaves as 13, which shows that the handler starts from the real
    // count. No rows are added by it.
    FProvider.OnGetProviderRowCount = [](TObject*, int& ACount) { ACount += 10; };
    FProvider.OnGetProviderRowSelected = [](TObject*, int ARow, bool& ASelected) { ASelected = ARow == 2; };
    FProvider.OnGetProviderRowDataObjLayer = [](TObject*, int ARow, int& ALayer) { ALayer += ARow; };
    FProvider.OnGetProviderRowExpanded = [](TObject*, int ARow, int& AExpanded) {
        if (ARow == 1)
            AExpanded = 1;
    };
    EXPECT_EQ(FProvider.GetRowCount(), 13);
    // 照明 is still selected in the model. The handler changes only what the provider reports, not
    // the item's flag.
    EXPECT_FALSE(FProvider.GetSelected(0));
    EXPECT_TRUE(FProvider.GetSelected(2));
    // The provider's own layer 1 plus the row number 2 gives 3.
    EXPECT_EQ(FProvider.GetRowDataObjLayer(2), 3);
    EXPECT_EQ(FProvider.GetExpanded(1), 1);
    // Every row object comes through one event, so it stands in for all operations.
    FProvider.OnGetProviderRowDataObj = [this](TObject*, int ARow, TObject*& AObj) {
        if (ARow == 2)
            AObj = FSwitch;
    };
    EXPECT_EQ(FProvider.SetEditText(2, QStringLiteral("Name"), QStringLiteral("换")), 0);
    EXPECT_EQ(FSwitch->GetName(), QStringLiteral("换"));
    // Row 2 in the view is still 管道. Its unchanged name shows that the write went to the object
    // named by the event.
    EXPECT_EQ(FPipe->GetName(), QStringLiteral("管道"));
}

// In SetExpanded only the sign counts: a positive number opens, a negative one closes and 0
// toggles. Asking for the state a row already has answers 0 without a rebind and without an After
// event.
TEST_F(ProviderTest, RowsOpenCloseAndToggleOnlyWhenTheirStateChanges)
{
    // A tree row: 0 without children, 1 open, -1 closed.
    EXPECT_EQ(FProvider.GetExpanded(0), 1);
    EXPECT_EQ(FProvider.GetExpanded(1), 0);
    // Row 3 does not exist and gives the same 0 as a row without children, so this value cannot be
    // used to check that a row is there.
    EXPECT_EQ(FProvider.GetExpanded(3), 0);
    QStringList after;
    FProvider.OnAfterSetProviderRowExpanded = [&](TObject*, int ARow, int& AExpanded, int& ACode) {
        after << QStringLiteral("%1 %2 %3").arg(ARow).arg(AExpanded).arg(ACode);
    };
    // The order matters, as each case starts from the state the last one left: open, closed by -1,
    // still closed after -5, opened by the toggle, still open after 3.
    const struct {
        int Row;
        int Asked;
        bool ExpandedAfter;
        int Binds;   // rebinds of the view this call caused
        // The middle number is the argument as it was asked for, not the new state: the toggle
        // that opens the row logs 0 0 0.
        const char* After;
    } cases[] = {
        {0, 1, true, 0, ""},          // already open: nothing at all
        {0, -1, false, 1, "0 -1 0"},
        {0, -5, false, 0, ""},        // already closed
        {0, 0, true, 1, "0 0 0"},     // a toggle
        {0, 3, true, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Asked);
        after.clear();
        FBinds = 0;
        EXPECT_EQ(FProvider.SetExpanded(c.Row, c.Asked), 0);
        EXPECT_EQ(FLight->GetExpanded(), c.ExpandedAfter);
        EXPECT_EQ(FBinds > 0 ? 1 : 0, c.Binds);
        EXPECT_EQ(after.join(QLatin1Char(';')), QString::fromLatin1(c.After));
    }
    EXPECT_EQ(FProvider.GetExpanded(0), 1);
    // The list is closed directly and not through the provider, so the next read shows that the
    // state comes from the item without a rebind.
    FLight->Collapse(false);
    EXPECT_EQ(FProvider.GetExpanded(0), -1);

    // A row without children toggles its own flag and the view binds again.
    const bool was = FSwitch->GetExpanded();
    FBinds = 0;
    EXPECT_EQ(FProvider.SetExpanded(1, 0), 0);
    // The item's own flag is checked because GetExpanded answers 0 for a row without children
    // whichever way the flag stands.
    EXPECT_EQ(FSwitch->GetExpanded(), !was);
    EXPECT_GT(FBinds, 0);
    EXPECT_EQ(FProvider.SetExpanded(7, 0), -1);
}

// Both calls bind the data view again but tell the component view different things: RefreshView
// passes on RefreshView, DataBind passes on RefreshData.
TEST_F(ProviderTest, BindingAndRefreshingReachTheViewAndTheComponentView)
{
    TRecordingComponentView panel;
    // A data view is linked and bound here, so the missing component view alone is enough for -1.
    EXPECT_EQ(FProvider.RefreshView(), -1) << "no component view";
    EXPECT_EQ(FProvider.SetIZephraComponentView(&panel), 0);
    EXPECT_EQ(FProvider.GetComponentView(), &panel);
    // The item goes into the model only. The row count reaches 4 because RefreshView binds the
    // view to the model again.
    FRoot.AddNew(std::make_unique<TTestItem>());
    EXPECT_EQ(FProvider.RefreshView(), 0);
    EXPECT_EQ(FProvider.GetRowCount(), 4);
    EXPECT_EQ(panel.Calls, QStringList(QStringLiteral("RefreshView")));
    QStringList after;
    FProvider.OnAfterProviderDataBind = [&](TObject*, int& ACode) { after << QString::number(ACode); };
    EXPECT_EQ(FProvider.DataBind(), 0);
    EXPECT_EQ(panel.Calls, (QStringList{"RefreshView", "RefreshData"}));
    EXPECT_EQ(after, QStringList(QStringLiteral("0")));
    // The view's answer is the provider's.
    FView.SetDataObject(nullptr);
    // Without a data object the bind fails and the rows are gone. The After event still comes,
    // with -1, so a handler must look at the code before it uses the rows.
    EXPECT_EQ(FProvider.DataBind(), -1);
    EXPECT_EQ(FProvider.GetRowCount(), 0);
    EXPECT_EQ(after, (QStringList{"0", "-1"}));
    FProvider.SetIZephraComponentView(nullptr);
}

// Links run both ways and each side is set on its own, so whichever object dies must clear the
// pointers held by its partners. The inner block lets the provider go first, the later reset lets
// the view go first.
TEST(ProviderLinks, WhoeverIsFreedFirstUnlinksTheOthers)
{
    auto view = std::make_unique<TPlainDataView>();
    TRecordingComponentView panel;
    {
        TZephraDataProvider provider;
        view->SetProvider(&provider);
        provider.SetDataView(view.get());
        panel.SetProvider(&provider);
        provider.SetIZephraComponentView(&panel);
    }
    EXPECT_EQ(view->GetProvider(), nullptr);
    EXPECT_EQ(panel.GetProvider(), nullptr);

    TZephraDataProvider provider;
    view->SetProvider(&provider);
    provider.SetDataView(view.get());
    view.reset();
    EXPECT_EQ(provider.GetDataView(), nullptr);
    EXPECT_EQ(provider.GetRowCount(), 0);

    // A view that names another provider is refused, naming the form and the provider.
    TPlainDataView shared;
    TZephraDataProvider first;
    shared.SetProvider(&first);
    TZephraDataProvider second(QStringLiteral("zdpList"), QStringLiteral("frmMain"));
    try {
        second.SetDataView(&shared);
        ADD_FAILURE() << "no exception";
    } catch (const ECaException& e) {
        // Form name and provider name stand in the brackets with nothing between them: frmMain and
        // zdpList give frmMainzdpList.
        EXPECT_EQ(e.Message(), QStringLiteral("Provider控件[frmMainzdpList]报告:Provider和DataView的双向链接设置有问题"));
    }
    // The refusal comes before the link is stored, so the second provider is left without a view.
    EXPECT_EQ(second.GetDataView(), nullptr);
    try {
        // The view has to name the new provider first. In the reverse order SetDataView would meet
        // the old name and raise the exception again.
        shared.SetProvider(&second);
        second.SetDataView(&shared);
    } catch (const ECaException&) {
        ADD_FAILURE() << "relinking to the second provider is allowed";
    }
    EXPECT_EQ(second.GetDataView(), &shared);
    shared.SetProvider(nullptr);
}

// Taken means accepted here: several fields may have the empty name, while other names must
// differ, compared exactly and with case.
TEST(ProviderFields, ANameIsUniqueExactlyAndAnEmptyNameIsAlwaysTaken)
{
    QStringList boxes;
    // The hook answers in place of the message box, so the test does not stop for a user, and it
    // collects the texts to count the refusals.
    SetMessageDlgHook([&](const QString& AText, TMsgDlgType AType, TMsgDlgButtons AButtons) {
        boxes << AText;
        EXPECT_EQ(AType, mtError);
        EXPECT_EQ(AButtons, MsgDlgButtons({mbOK}));
        return qint32(mrOk);
    });
    TZephraDataProvider provider;
    TZephraProvField* name = provider.AddField();
    TZephraProvField* code = provider.AddField();
    EXPECT_EQ(provider.GetFieldCount(), 2);
    EXPECT_EQ(name->GetDataType(), zdpNone);
    // A field without a name shows its class name instead.
    EXPECT_EQ(name->GetDisplayName(), QStringLiteral("TZephraProvField"));
    name->SetFieldName(QStringLiteral("Name"));
    code->SetFieldName(QStringLiteral("Code"));
    EXPECT_EQ(name->GetDisplayName(), QStringLiteral("Name"));
    // A clash is reported in a box and not by an exception. A caller has to read the name back to
    // learn that it was refused.
    code->SetFieldName(QStringLiteral("Name"));
    EXPECT_EQ(code->GetFieldName(), QStringLiteral("Code")) << "the old name stays";
    EXPECT_EQ(boxes, QStringList(QStringLiteral("字段名重复,无法设置!")));
    code->SetFieldName(QStringLiteral("name"));
    EXPECT_EQ(code->GetFieldName(), QStringLiteral("name")) << "case counts";
    code->SetFieldName(QString());
    name->SetFieldName(QString());
    EXPECT_EQ(name->GetFieldName(), QString()) << "two empty names";
    EXPECT_EQ(boxes.size(), 1);
    name->SetFieldName(QStringLiteral("Name"));
    name->SetFieldName(QStringLiteral("Name"));
    EXPECT_EQ(boxes.size(), 1) << "a field does not clash with itself";

    EXPECT_EQ(provider.GetFieldByName(QStringLiteral("Name")), name);
    EXPECT_EQ(provider.GetFieldByName(QStringLiteral("NAME")), nullptr);
    EXPECT_EQ(provider.GetFieldByName(QString()), nullptr) << "even though a field has the empty name";
    EXPECT_EQ(provider.GetField(-1), nullptr);
    EXPECT_EQ(provider.GetField(provider.GetFieldCount()), nullptr);
    EXPECT_EQ(provider.GetField(1), code);

    // A field outside a collection keeps its name.
    TZephraProvField loose;
    loose.SetFieldName(QStringLiteral("X"));
    EXPECT_EQ(loose.GetFieldName(), QString());
    // The hook refers to the local list, so it is removed before that list goes away.
    SetMessageDlgHook(nullptr);
}

TEST(ProviderFields, CopiesTakeNamePropertyAndTypeAndDeletingFreesTheField)
{
    TZephraDataProvider source;
    source.AddField(QStringLiteral("数值"), QStringLiteral("Value"), zdpFloat);
    source.AddField(QStringLiteral("Name"));
    TZephraDataProvider copy;
    copy.AddField(QStringLiteral("旧"));
    // The fields are replaced, not appended: 旧 is gone and two remain. They are new objects that
    // belong to the copy's own collection, so later changes do not reach the source.
    copy.SetFields(source.GetFields());
    ASSERT_EQ(copy.GetFieldCount(), 2);
    EXPECT_EQ(copy.GetField(0)->GetFieldName(), QStringLiteral("数值"));
    EXPECT_EQ(copy.GetField(0)->GetPropName(), QStringLiteral("Value"));
    EXPECT_EQ(copy.GetField(0)->GetDataType(), zdpFloat);
    EXPECT_NE(copy.GetField(0), source.GetField(0));
    EXPECT_EQ(copy.GetField(0)->GetCollection(), &copy.GetFields());
    EXPECT_EQ(copy.GetFields().GetOwner(), &copy);

    // Overwrites the contents of an existing field. An index past the end, as in the call with 5,
    // is ignored without a report, whereas DeleteField answers -1 for one.
    copy.GetFields().SetFieldItem(1, *source.GetField(0));
    EXPECT_EQ(copy.GetField(1)->GetPropName(), QStringLiteral("Value"));
    copy.GetFields().SetFieldItem(5, *source.GetField(1));   // ignored
    EXPECT_EQ(copy.DeleteField(0), 0);
    EXPECT_EQ(copy.DeleteField(3), -1);
    EXPECT_EQ(copy.GetFieldCount(), 1);

    // Through the interface the fields answer as fields.
    IZephraProvFields& fields = copy;
    auto* field = dynamic_cast<IZephraProvField*>(fields.GetField(0));
    // Stops the test before the pointer is used if the cast fails.
    ASSERT_NE(field, nullptr);
    field->SetDataType(zdpInteger);
    // The type set through the interface shows up in the provider's own field, so both ways lead
    // to the same object.
    EXPECT_EQ(copy.GetField(0)->GetDataType(), zdpInteger);
}
