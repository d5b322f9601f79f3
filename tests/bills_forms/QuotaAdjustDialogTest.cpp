// "定额设置" worked as a user works it: inputs typed and applied, standard adjustments added by
// double click, the list pruned and ordered with the buttons; the working list, the quota and
// the messages checked after each step.
#include "BusiModel/bills/unCaAdjust.h"
#include "BusiModel/bills/unCaListing.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "CommForm/unZephraGrid.h"
#include "Forms/bills/unFrmQuotaAdjust.h"
#include "TestSupport.h"
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QString U(const char* AText) { return QString::fromUtf8(AText); }

// One automatic adjustment as a test row. The defaults let a row give just name, base, step and
// rounding mode; Minus must be set for an input below the base to produce an entry.
struct TAuto {
    const char* Name;
    const char* Base;
    const char* Delta;
    const char* Mode;
    bool Minus = false;
    const char* Before = "";
    const char* After = "(换)";
};

// Builds a list entry of type "A" (automatic) or "S" (standard). With base 4, input 6 and delta 2
// it stands exactly one step above its base until a test changes a value.
std::unique_ptr<TCaAdjust> Entry(const char* AType, const char* AName)
{
    auto a = std::make_unique<TCaAdjust>();
    a->SetAdjustType(U(AType));
    a->SetName(U(AName));
    a->SetExpr(U("R*1.1"));
    a->SetBase(U("4"));
    a->SetInput(U("6"));
    a->SetDelta(U("2"));
    return a;
}

// Hands the item over to the list. The owner has to be set first, because AItem is empty after the
// move.
template <class TList, class TItem> void Put(TList* AList, std::unique_ptr<TItem> AItem)
{
    AItem->SetOwner(AList);
    ASSERT_GE(AList->Add(std::move(AItem)), 0);
}

class QuotaAdjustDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Answers each message with OK and records its text, so no modal box waits for a user and
        // the tests can compare the wording.
        SetMessageDlgHook([this](const QString& AText, TMsgDlgType, TMsgDlgButtons) {
            Asked << AText;
            return qint32(mrOk);
        });
        FQuota.SetName(U("电缆敷设 截面{d}"));
        FQuota.SetOrigName(U("电缆敷设 截面{d}"));
    }
    // The hook captures this fixture and must be gone before the fixture is destroyed.
    void TearDown() override { SetMessageDlgHook(nullptr); }
    void Autos(std::initializer_list<TAuto> AAutos)
    {
        for (const TAuto& a : AAutos) {
            auto item = std::make_unique<TCaAutoAdjust>();
            item->SetName(U(a.Name));
            item->SetExpr(U("R*1.05"));
            item->SetBase(U(a.Base));
            // The input starts at the base, so an adjustment that is not typed into adds no entry
            // when applied.
            item->SetInput(U(a.Base));
            item->SetDelta(U(a.Delta));
            item->SetMode(U(a.Mode));
            item->SetUnits(U("mm2"));
            item->SetMinus(a.Minus);
            item->SetBeforeName(U(a.Before));
            item->SetAfterName(U(a.After));
            Put(FQuota.AutoAdjustList(), std::move(item));
        }
    }
    void Stds(std::initializer_list<const char*> ANames)
    {
        for (const char* n : ANames) {
            auto item = std::make_unique<TCaStdAdjust>();
            item->SetName(U(n));
            item->SetExpr(U("R*1.2"));
            Put(FQuota.StdAdjustList(), std::move(item));
        }
    }
    // Shows a new dialog on the same quota and drops the previous one. The quota has to be
    // prepared before the call, since InitData fills the dialog from it. Waiting for exposure
    // matters because the tests send real key and mouse events and check the focus.
    TFrmQuotaAdjust& Open()
    {
        FDialog = std::make_unique<TFrmQuotaAdjust>();
        FDialog->InitData(&FQuota);
        FDialog->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(FDialog.get()));
        return *FDialog;
    }
    void Type(int AEdit, const QString& AText)
    {
        QLineEdit* edit = FDialog->AutoEdits.at(size_t(AEdit));
        // Selecting everything makes the typed keys replace the old text instead of adding to it.
        edit->selectAll();
        QTest::keyClicks(edit, AText);
    }
    void Click(QPushButton* AButton) { QTest::mouseClick(AButton, Qt::LeftButton); }
    QStringList Entries() const
    {
        QStringList out;
        for (int i = 0; i < FDialog->RzListBox1->count(); ++i)
            out << FDialog->RzListBox1->item(i)->text();
        return out;
    }
    // The buttons' states as "up down delete", 1 for enabled.
    QString Buttons() const
    {
        // The bool converts to an int, so each button gives one digit: "101" means up and delete
        // are enabled and down is not.
        return QString::number(FDialog->btnMoveUP->isEnabled()) + QString::number(FDialog->btnMoveDown->isEnabled()) +
               QString::number(FDialog->btnDelete->isEnabled());
    }
    // Declared before the dialog and thus destroyed after it, so the pointer given to InitData
    // outlives the dialog.
    TCaQuota FQuota;
    std::unique_ptr<TFrmQuotaAdjust> FDialog;
    QStringList Asked;
};

TEST_F(QuotaAdjustDialogTest, EntryTextsByMode)
{
    // The factor is the distance from base 4 divided by delta 2, then rounded by mode; the sign
    // tells whether the input is above or below the base. 靠上取整 goes up to the next half: 5.5 gives
    // 0.75 and then 1, 6.1 gives 1.05 and then 1.5. 四舍五入 goes to the nearest whole: 3.5 gives 0.25
    // and then 0, still written with its minus. 按实际 and an empty mode keep the quotient, so 4.3
    // gives 0.15.
    struct TCase {
        const char* Mode;
        const char* Input;
        const char* Text;
    } cases[] = {
        {"靠上取整", "5.5", "自动换算：+R*1.1*1"},    {"靠上取整", "6.1", "自动换算：+R*1.1*1.5"},
        {"四舍五入", "2.5", "自动换算：-R*1.1*1"},    {"四舍五入", "3.5", "自动换算：-R*1.1*0"},
        {"四舍五入", "5.5", "自动换算：+R*1.1*1"},    {"按实际", "5", "自动换算：+R*1.1*0.5"},
        {"按实际", "3", "自动换算：-R*1.1*0.5"},      {"", "4.3", "自动换算：+R*1.1*0.15"},
    };
    for (const TCase& c : cases) {
        std::unique_ptr<TCaAdjust> a = Entry("A", "导线截面");
        a->SetMode(U(c.Mode));
        a->SetInput(U(c.Input));
        EXPECT_EQ(TFrmQuotaAdjust::EntryText(a.get()), U(c.Text)) << c.Mode << " " << c.Input;
    }
    // A standard entry is just its name and expression, with no prefix, sign or factor.
    EXPECT_EQ(TFrmQuotaAdjust::EntryText(Entry("S", "人工乘系数").get()), U("人工乘系数 R*1.1"));
}

TEST_F(QuotaAdjustDialogTest, LayoutFollowsTheAutomaticAdjustments)
{
    Stds({"人工乘系数"});
    Open();
    EXPECT_FALSE(FDialog->grpAutoAdjust->isVisible()) << "no automatic adjustments";
    EXPECT_TRUE(FDialog->AutoEdits.empty());
    EXPECT_TRUE(FDialog->MainEquipItems[2]->isChecked());

    // Without this information the third choice is checked; with "SB" it is the second. It is set
    // before the dialog is reopened because the choice is made from the quota on opening.
    FQuota.SetMainEquipInfo(U("SB"));
    Autos({{"截面", "4", "2", "靠上取整"}, {"长度", "10", "5", "四舍五入"}});
    Open();
    ASSERT_EQ(FDialog->AutoEdits.size(), 2u);
    EXPECT_TRUE(FDialog->grpAutoAdjust->isVisible());
    EXPECT_EQ(FDialog->lblQuotaName->text(), FQuota.GetName());
    for (int i = 0; i < 2; ++i) {
        QLineEdit* edit = FDialog->AutoEdits[size_t(i)];
        // Rows are 30 pixels apart: the edits stand at 48 and 78, their labels 3 pixels lower at
        // 51 and 81.
        EXPECT_EQ(edit->y(), 48 + 30 * i);
        EXPECT_EQ(edit->width(), 30);
        EXPECT_EQ(edit->property("tag").toInt(), i);
        EXPECT_EQ(FDialog->AutoLabels[size_t(i)]->y(), 51 + 30 * i);
        EXPECT_EQ(FDialog->AutoLabels[size_t(i)]->x(), 32);
        // QRect::right() is the last pixel inside the rectangle, so the 1 steps just past it and
        // the 2 is the gap. The edit's place thus depends on the width of its label, and the
        // unit's on the edit.
        EXPECT_EQ(edit->x(), FDialog->AutoLabels[size_t(i)]->geometry().right() + 1 + 2);
        EXPECT_EQ(FDialog->AutoUnits[size_t(i)]->x(), edit->geometry().right() + 1 + 2);
    }
    EXPECT_EQ(FDialog->AutoEdits[0]->text(), U("4"));
    // Both heights belong to a group with two rows.
    EXPECT_EQ(FDialog->grpAutoAdjust->height(), 111);
    EXPECT_EQ(FDialog->height(), 443);
    EXPECT_TRUE(FDialog->MainEquipItems[1]->isChecked());
    (void)testsupport::SaveWidgetScreenshot(*FDialog, U("quota-adjust-dialog.png"));
}

TEST_F(QuotaAdjustDialogTest, ApplyingChecksEveryInputAndAppendsAnEntryPerChangedInput)
{
    // The three rows differ in what an input below the base does: only the second has Minus set.
    Autos({{"截面", "4", "2", "靠上取整"}, {"长度", "10", "5", "四舍五入", true}, {"根数", "2", "1", ""}});
    Open();
    // An input equal to the base adds nothing.
    Click(FDialog->btnAdd);
    EXPECT_TRUE(Entries().isEmpty());
    EXPECT_TRUE(Asked.isEmpty());
    struct TRefusal {
        int Edit;
        const char* Text;
        const char* Message;
    } refusals[] = {{1, "0", "请输入大于零的数字！"}, {0, "abc", "请输入数字！"}, {2, "-1", "请输入大于零的数字！"}};
    for (const TRefusal& r : refusals) {
        Type(r.Edit, U(r.Text));
        Click(FDialog->btnAdd);
        ASSERT_FALSE(Asked.isEmpty());
        // Taking the message out leaves the record empty for the next refusal, so an old message
        // cannot satisfy the check above.
        EXPECT_EQ(Asked.takeLast(), U(r.Message)) << r.Text;
        // The focus must land on the input that was refused, so the user can correct it at once.
        EXPECT_EQ(FDialog->focusWidget(), FDialog->AutoEdits[size_t(r.Edit)]) << r.Text;
        EXPECT_TRUE(Entries().isEmpty()) << r.Text;
        // Puts the base back, so the next refusal comes from its own input alone.
        Type(r.Edit, U(r.Edit == 0 ? "4" : r.Edit == 1 ? "10" : "2"));
    }
    // Above the base, below it with Minus, below it without: two entries, the last selected.
    Type(0, U("5.5"));
    Type(1, U("8"));
    Type(2, U("1"));
    Click(FDialog->btnAdd);
    // 5.5 is 1.5 above base 4, which is 0.75 of a step and rounds up to 1. 8 is 2 below base 10
    // with a step of 5, hence the minus and 0.4. The third input, 1 below base 2, gives nothing.
    EXPECT_EQ(Entries(), (QStringList{U("自动换算：+R*1.05*1"), U("自动换算：-R*1.05*0.4")}));
    EXPECT_EQ(FDialog->RzListBox1->currentRow(), 1);
    EXPECT_FALSE(FDialog->btnAdd->isEnabled()) << "an automatic block is listed";
    EXPECT_EQ(FDialog->TempAdjustList()->Item(0)->GetInput(), U("5.5"));
    // Deleting the block enables "添加" again.
    Click(FDialog->btnDelete);
    EXPECT_TRUE(Entries().isEmpty());
    EXPECT_TRUE(FDialog->btnAdd->isEnabled());
    // Cancel: the quota's list and mark stay, the applied inputs stay in its adjustments.
    FDialog->btnCancel->click();
    EXPECT_EQ(FQuota.AdjustList()->Count(), 0);
    EXPECT_EQ(static_cast<TCaAutoAdjust*>(FQuota.AutoAdjustList()->GetItem(0))->GetInput(), U("5.5"));
    // This input added no entry, yet applying stored it in the quota's adjustment all the same.
    EXPECT_EQ(static_cast<TCaAutoAdjust*>(FQuota.AutoAdjustList()->GetItem(2))->GetInput(), U("1"));
}

TEST_F(QuotaAdjustDialogTest, DoubleClickAddsStandardAdjustmentsAgainAndAgain)
{
    Stds({"人工乘系数", "机械乘系数"});
    Open();
    TZephraGrid* grid = FDialog->zqgStdAdjust;
    for (int i = 0; i < 2; ++i) {
        // Lets pending events finish before the cell's rectangle is read from the grid.
        QApplication::processEvents();
        // The row after the first data row, so the second adjustment is the one added.
        const QRect cell = grid->CellRect(0, grid->FixedRows() + 1);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    }
    // Adding the same adjustment twice gives two entries; duplicates are not filtered, and the
    // newest is selected.
    EXPECT_EQ(Entries(), (QStringList{U("机械乘系数 R*1.2"), U("机械乘系数 R*1.2")}));
    EXPECT_EQ(FDialog->RzListBox1->currentRow(), 1);
    EXPECT_EQ(Buttons(), U("101"));
}

// Lists of S and A entries: each step's list, selection and buttons.
TEST_F(QuotaAdjustDialogTest, DeletingAndMovingKeepTheAutomaticBlockTogether)
{
    // Selection is the row chosen before the click, NewSelection the row expected after it, with
    // -1 for an empty list. The steps of a case share one dialog, so a later step starts from the
    // list the earlier one left.
    struct TStep {
        const char* Op; // "d" delete, "u" up, "v" down
        int Selection;
        const char* List;
        int NewSelection;
        const char* Buttons; // up, down, delete
    };
    struct TCase {
        const char* Start;
        std::vector<TStep> Steps;
    };
    // A1 and A2 act as one item. Moving S1 down from row 0 carries it past both to row 2, and
    // moving A2 up takes A1 along and selects the block's first row, 0; moving the block down
    // selects its last row, 3. The buttons follow the selected row and not the block: with the
    // block on top and A2 selected in row 1, up is enabled but moves nothing.
    const TCase cases[] = {
        {"S1 A1 A2 S2", {{"d", 2, "S1 S2", 1, "101"}}},
        {"S1 A1 A2 S2", {{"d", 0, "A1 A2 S2", 0, "011"}}},
        {"S1 A1 A2 S2", {{"d", 3, "S1 A1 A2", 2, "101"}}},
        {"S1 A1 A2 S2", {{"v", 0, "A1 A2 S1 S2", 2, "111"}, {"u", 2, "S1 A1 A2 S2", 0, "011"}}},
        {"S1 A1 A2 S2", {{"u", 3, "S1 S2 A1 A2", 1, "111"}, {"v", 1, "S1 A1 A2 S2", 3, "101"}}},
        {"S1 A1 A2 S2", {{"u", 2, "A1 A2 S1 S2", 0, "011"}, {"u", 1, "A1 A2 S1 S2", 1, "111"}}},
        {"S1 A1 A2 S2", {{"v", 1, "S1 S2 A1 A2", 3, "101"}, {"v", 3, "S1 S2 A1 A2", 3, "101"}}},
        {"S1 S2 S3", {{"u", 0, "S1 S2 S3", 0, "011"}, {"v", 0, "S2 S1 S3", 1, "111"}, {"u", 1, "S1 S2 S3", 0, "011"}}},
        {"S1", {{"u", 0, "S1", 0, "001"}, {"d", 0, "", -1, "000"}}},
        {"A1", {{"d", 0, "", -1, "000"}}},
    };
    for (const TCase& c : cases) {
        // The quota still holds the previous case's entries, since the dialog works on its own
        // list.
        FQuota.AdjustList()->Clear();
        // The first letter of each word is the entry type and the whole word its name. The
        // temporary byte arrays live until the statement ends, long enough for Entry to convert
        // them.
        for (const QString& e : U(c.Start).split(U(" ")))
            Put(FQuota.AdjustList(), Entry(e.left(1).toLatin1().constData(), e.toUtf8().constData()));
        Open();
        for (const TStep& s : c.Steps) {
            SCOPED_TRACE(testing::Message() << c.Start << " " << s.Op << " at " << s.Selection);
            FDialog->RzListBox1->setCurrentRow(s.Selection);
            Click(s.Op[0] == 'd' ? FDialog->btnDelete : s.Op[0] == 'u' ? FDialog->btnMoveUP : FDialog->btnMoveDown);
            QStringList names;
            // Reads the working list, where the names are plain; the list box shows the longer
            // entry texts.
            for (int i = 0; i < FDialog->TempAdjustList()->Count(); ++i)
                names << FDialog->TempAdjustList()->Item(i)->GetName();
            EXPECT_EQ(names.join(U(" ")), U(s.List));
            EXPECT_EQ(FDialog->RzListBox1->currentRow(), s.NewSelection);
            EXPECT_EQ(Buttons(), U(s.Buttons));
        }
        EXPECT_EQ(FQuota.AdjustList()->Count(), U(c.Start).split(U(" ")).size()) << "the quota's list is not touched";
    }
}

TEST_F(QuotaAdjustDialogTest, TheNameIsRebuiltFromTheBaseNameByTheAutomaticEntries)
{
    TCaAdjustList list;
    std::unique_ptr<TCaAdjust> a = Entry("A", "截面");
    a->SetAfterName(U("(换)"));
    Put(&list, std::move(a));
    Put(&list, Entry("S", "人工"));
    // {d} takes the automatic entry's input, 6, and the after name is appended behind a space
    // because no before name is set. The standard entry leaves the name alone.
    EXPECT_EQ(TFrmQuotaAdjust::AdjustedName(U("电缆敷设 截面{d}"), &list), U("电缆敷设 截面6 (换)"));
    std::unique_ptr<TCaAdjust> b = Entry("A", "长度");
    b->SetBeforeName(U("敷设"));
    b->SetAfterName(U("敷设{d}"));
    b->SetInput(U("3"));
    Put(&list, std::move(b));
    // With a before name the text is replaced, not appended: both occurrences of 敷设 become 敷设3,
    // {d} here being the second entry's own input. This base name has no {d}, so the first entry's
    // 6 appears nowhere and only its (换) is added.
    EXPECT_EQ(TFrmQuotaAdjust::AdjustedName(U("电缆敷设 敷设"), &list), U("电缆敷设3 敷设3 (换)"));
}

} // namespace
