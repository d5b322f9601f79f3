// The hierarchy dialog: adding keeps the classification levels in order, moving never breaks it.
#include "DialogTestSupport.h"
#include "BusiModel/component_sets/ui/unSetHiberarchy.h"
#include <QAction>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

namespace {

// Checks the dialog that edits an ordered list of levels: ListBox1 offers the levels, ListBox2
// holds the chosen ones from top to bottom, and GetHiberarchyList returns the latter. The table
// test gives each case a dialog of its own, loads the start levels, selects one, triggers one
// action and compares the list. The selection must come first, since adding, deleting and moving
// work on the current row. The second test covers double clicks and the closing buttons.
class SetHiberarchyTest : public DialogTest { };

enum TOp { opAdd, opDelete, opUp, opDown, opAddAll, opClear, opRestore };

struct Case {
    const char* name;
    QStringList start;
    TOp op;
    QString level;   // the level to select: in ListBox1 for opAdd, in ListBox2 otherwise
    QStringList result;
    // The level that must be current in ListBox2 after the action; an empty text skips the check.
    QString selectedAfter;
};

// Compares the whole text and leaves the current row as it is when no row matches.
void Select(QListWidget* AList, const QString& AText)
{
    for (int i = 0; i < AList->count(); ++i)
        if (AList->item(i)->text() == AText)
            AList->setCurrentRow(i);
}

} // namespace

TEST_F(SetHiberarchyTest, AddAndMoveCases)
{
    // The rule behind the table: S stands above C and C above X, while F may stand anywhere. A
    // move that would break this leaves the list unchanged.
    const QString F = U("楼层"), S = U("专业"), C = U("构件大类"), X = U("构件小类");
    // An added level goes directly before the first lower level it has to precede, or to the end.
    // {S, X, F} plus C gives {S, C, X, F}. In {X, C, F}, S goes before C although X is further up,
    // so adding does not repair a start list that is already out of order. F is appended.
    const Case cases[] = {
        {"speciality before the subclass", {F, X}, opAdd, S, {F, S, X}, {}},
        {"speciality before the category", {X, C, F}, opAdd, S, {X, S, C, F}, {}},
        {"speciality appended", {F}, opAdd, S, {F, S}, {}},
        {"category before the subclass", {S, X, F}, opAdd, C, {S, C, X, F}, {}},
        {"category appended", {F, S}, opAdd, C, {F, S, C}, {}},
        {"floor appended", {S, C, X}, opAdd, F, {S, C, X, F}, {}},
        {"a level chosen twice stays once", {F, S}, opAdd, S, {F, S}, {}},
        {"nothing selected adds nothing", {F}, opAdd, QString(), {F}, {}},
        {"subclass not above speciality", {F, S, X}, opUp, X, {F, S, X}, X},
        {"subclass not above category", {C, X}, opUp, X, {C, X}, X},
        {"category not above speciality", {S, C}, opUp, C, {S, C}, C},
        {"floor moves above anything", {S, C, F, X}, opUp, F, {S, F, C, X}, F},
        {"speciality above floor", {F, S}, opUp, S, {S, F}, S},
        {"first stays", {F, S}, opUp, F, {F, S}, F},
        {"speciality not below category", {S, C}, opDown, S, {S, C}, S},
        {"speciality not below subclass", {S, X}, opDown, S, {S, X}, S},
        {"category not below subclass", {C, X}, opDown, C, {C, X}, C},
        {"speciality below floor", {S, F, C}, opDown, S, {F, S, C}, S},
        {"last stays", {F, S}, opDown, S, {F, S}, S},
        {"delete the selected", {F, S, C}, opDelete, S, {F, C}, {}},
        {"delete without selection", {F, S}, opDelete, QString(), {F, S}, {}},
        {"全选", {C}, opAddAll, QString(), {F, S, C, X}, {}},
        {"恢复默认", {X}, opRestore, QString(), {F, S, C, X}, {}},
        {"清除", {F, S}, opClear, QString(), {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TfrmSetHiberarchy dialog;
        dialog.InitData(c.start);
        // For an empty level the dialog stays as InitData left it. The cases without a selection
        // rely on InitData leaving no row current.
        if (!c.level.isEmpty())
            Select(c.op == opAdd ? dialog.ListBox1 : dialog.ListBox2, c.level);
        switch (c.op) {
        case opAdd: dialog.AcAddSeclect->trigger(); break;
        case opDelete: dialog.AcDelete->trigger(); break;
        case opUp: dialog.AcUp->trigger(); break;
        case opDown: dialog.AcDown->trigger(); break;
        case opAddAll: dialog.SpeedButton3->click(); break;
        case opClear: dialog.SpeedButton4->click(); break;
        case opRestore: dialog.btnRestore->click(); break;
        }
        EXPECT_EQ(dialog.GetHiberarchyList(), c.result);
        // The moved level has to stay current, so that pressing the button again moves the same
        // level on.
        if (!c.selectedAfter.isEmpty()) {
            ASSERT_NE(dialog.ListBox2->currentItem(), nullptr);
            EXPECT_EQ(dialog.ListBox2->currentItem()->text(), c.selectedAfter);
        }
    }
}

TEST_F(SetHiberarchyTest, DoubleClicksAddAndRemoveAndTheButtonsClose)
{
    TfrmSetHiberarchy dialog;
    EXPECT_EQ(dialog.windowTitle(), U("层次设置"));
    dialog.InitData({U("楼层")});
    Select(dialog.ListBox1, U("构件大类"));
    // The signal is emitted directly instead of by mouse. It carries an item, so the row must have
    // been made current before.
    emit dialog.ListBox1->itemDoubleClicked(dialog.ListBox1->currentItem());
    EXPECT_EQ(dialog.GetHiberarchyList(), (QStringList{U("楼层"), U("构件大类")}));
    Select(dialog.ListBox2, U("楼层"));
    emit dialog.ListBox2->itemDoubleClicked(dialog.ListBox2->currentItem());
    EXPECT_EQ(dialog.GetHiberarchyList(), (QStringList{U("构件大类")}));

    // Neither QDialog::Accepted (1) nor QDialog::Rejected (0), so a button that does not finish
    // the dialog is noticed.
    int result = -1;
    QObject::connect(&dialog, &QDialog::finished, [&](int r) { result = r; });
    dialog.btnOk->click();
    EXPECT_EQ(result, QDialog::Accepted);
    // The same dialog is finished a second time, and result must change from Accepted to Rejected.
    dialog.btnCancel->click();
    EXPECT_EQ(result, QDialog::Rejected);

    TfrmSetHiberarchy shown;
    shown.InitData({U("楼层"), U("专业"), U("构件小类")});
    Select(shown.ListBox2, U("专业"));
    Screenshot(shown, QStringLiteral("frmSetHiberarchy.png"));
}
