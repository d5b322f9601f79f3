// The circuit recognition settings as the user works them: the system numbers, the default wire
// count remembered by the helper, the options, and the conduit size table over a hardware
// handbook database the test makes.
#include "../view/ViewDrawingSupport.h"
#include "BusiModel/component_sets/unCaCompBusiType.h"
#include "BusiModel/foundation/db/unBaseDB.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unMessageHook.h"
#include "BusiModel/systems/unCaLoop.h"
#include "BusiModel/foundation/db/unCaPipeFromLeadTable.h"
#include "Drawing/recognition/forms/unFrmIdentifyCircuitSettinig.h"
#include "Drawing/recognition/forms/unFrmWearTubeSettingFrame.h"
#include "Drawing/recognition/unCaImageCADOper.h"
#include "HardwareDb.h"
#include "TestSupport.h"
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableView>

using namespace viewtest;

namespace {

// Decodes a narrow literal as UTF-8, so the Chinese texts below compare equal to what the dialogs
// show.
QString U(const char* AText) { return QString::fromUtf8(AText); }

// CA_SCREENSHOT_DIR, when set, wins over the directory passed in, so pictures can outlive the
// test's temporary directory. The directory is created on demand.
QString ScreenshotPath(const QString& ADir, const QString& AName)
{
    const QString dir = qEnvironmentVariableIsSet("CA_SCREENSHOT_DIR") ? qEnvironmentVariable("CA_SCREENSHOT_DIR") : ADir;
    QDir().mkpath(dir);
    return QDir(dir).filePath(AName + U(".png"));
}

// Fixture for the dialog tests. Each test gets a fresh application directory, the system numbers
// WL1, WL2 and WL2/WL2-1 with WL2 current, and one helper that outlives the dialogs opened on it.
// No handbook exists until a test calls MakeHandbook.
class CircuitSettingsTest : public DrawingViewTest {
protected:
    void SetUp() override
    {
        DrawingViewTest::SetUp();
        // The application path is global to the process, so the old one is kept for TearDown to
        // put back.
        FOldAppPath = AppPath();
        SetAppPath(FApp.path());
        ASSERT_TRUE(QDir().mkpath(SysDataPath()));
        // Message texts land in Asked instead of opening a box, which would block the test. The
        // previous handler is kept for TearDown.
        FOldBoxProc = SetMessageBoxProc([this](const QString& AText, const QString&, TMsgBoxIcon) { Asked << AText; });
        // The name is also the first part of each entry in the system number box, as in "电气/WL1".
        FPrj->GetCompBusiType()->AddCompSpec(U("电气"));
        FPrj->SetCurPrjSepc(U("电气"));
        TCaLoopList* loops = Loops();
        ASSERT_NE(loops, nullptr);
        loops->AddLoop(U("WL1"));
        // AddLoop's result is what GetLoop takes to find the new entry, which then gets a child of
        // its own.
        TCaLoop* wl2 = loops->GetLoop(loops->AddLoop(U("WL2")));
        wl2->AddLoop(U("WL2-1"));
        loops->SetCurLoop(wl2);
        FOper = std::make_unique<TCaImageCADOper>(nullptr, nullptr);
    }
    // Undoes SetUp's global changes. The helper goes first and the base fixture last. FApp is a
    // member and so is removed only after this has run, which means the database factory is freed
    // while the directory holding the handbook still exists.
    void TearDown() override
    {
        FOper.reset();
        SetMessageBoxProc(FOldBoxProc);
        TUniDACFactory::FreeInstance();
        SetAppPath(FOldAppPath);
        DrawingViewTest::TearDown();
    }
    // Null when the project's current list is of another class; SetUp asserts against that once
    // for all tests.
    TCaLoopList* Loops() const { return dynamic_cast<TCaLoopList*>(FPrj->CurLoopList()); }
    QString HandbookPath() const { return SysDataPath() + U("五金手册.FDB"); }
    // Call it before constructing a dialog: the form already looks for the handbook in its
    // constructor. CreateHardwareDatabase answers an empty string on success and otherwise a text
    // that shows up in the failure. The assertion leaves only this function, so a caller runs on
    // after a failure.
    void MakeHandbook(const std::vector<THardwarePipeRow>& ARows = {})
    {
        ASSERT_EQ(CreateHardwareDatabase(HandbookPath(), ARows), QString());
    }
    // A run class of that sub-class: a wire child "导线" (type, section, count) and a conduit
    // child "配管" (material, specification), made current.
    TCaComponentSet* RunSet(const QString& AName, const QString& ASubClass, const char* ACount = "4",
                            const char* AWireType = "BV", const char* AMaterial = "PC", const char* ASpec = "20")
    {
        TCaComponentSet* set = AddSet(AName, tdtLines, {}, ASubClass);
        TCaTemplateComponent* temp = set->GetTemplateComponent(0);
        // Builds one child component from pairs of parameter code and expression; the code also
        // fills AddParam's second argument.
        const auto sub = [temp](const QString& AName, std::initializer_list<std::pair<const char*, const char*>> AParams) {
            auto comp = std::make_unique<TCaTemplateComponent>();
            comp->SetName(AName);
            for (const auto& [code, expr] : AParams)
                comp->GetParamList()->AddParam(U(code), U(code), U(expr), false, U("属性"), ptText, pitInput, etEditBox);
            comp->Calc();
            // The owner is set while comp still holds the child; the move on the next line leaves
            // comp empty.
            comp->SetOwner(temp);
            (void)temp->IOwningList::Add(std::move(comp));
        };
        // The section is fixed at 2.5, which is why the Stored calls in the tests ask for "2.5".
        // The count given here is what the dialog offers until one has been confirmed.
        sub(U("导线"), {{"导线型号", AWireType}, {"导线规格", "2.5"}, {"根数", ACount}});
        sub(U("配管"), {{"配管材质", AMaterial}, {"配管规格", ASpec}});
        // InitData is not handed a set, so the current one has to be in place before it is called.
        Sets()->SetCurrentCompSet(set);
        return set;
    }
    // The handbook's rows of a wire type, section and material: count -> (level, diameter).
    std::map<int, std::pair<int, double>> Stored(const char* AType, const char* ASection, const char* AMaterial)
    {
        // Keyed by wire count, so two rows with the same count would collapse into one: size()
        // tells how many different counts are stored, not how many rows.
        std::map<int, std::pair<int, double>> out;
        TBaseDB* db = TUniDACFactory::GetInstance()->OpenDB(HandbookPath());
        // An ASSERT cannot be used in a function that returns a value, hence the expectation
        // followed by an early return of the empty map.
        EXPECT_NE(db, nullptr);
        if (!db)
            return out;
        // The three placeholders are filled in the order of the list: type, section, material.
        std::unique_ptr<TDBDataSet> rows =
            db->Query(U("SELECT \"Number\", \"Level\", \"Diameter\" FROM \"TEquPipeFromLead\" WHERE \"WireType\" = ? AND "
                        "\"WireSection\" = ? AND \"PipeType\" = ?"),
                      {U(AType), U(ASection), U(AMaterial)});
        for (rows->First(); rows && !rows->Eof(); rows->Next())
            out[rows->Field(0).toInt()] = {rows->Field(1).toInt(), rows->Field(2).toDouble()};
        return out;
    }
    // Reads the table behind the grid, pending edits included. Stored reads the database, so
    // comparing the two shows whether an edit has been written yet.
    static QStringList Column(const TfrmIdentifyCircuitSettinig& ADialog, int AColumn)
    {
        QStringList out;
        const TCaPipeFromLeadTable* table = ADialog.frmWearTubeSettingFrame->DataSetNorm;
        for (int r = 0; r < table->rowCount(); ++r)
            out << table->Text(r, AColumn);
        return out;
    }
    // Starts editing a cell of the grid as a click would, and answers the editor.
    static QLineEdit* EditCell(TfrmIdentifyCircuitSettinig& ADialog, int ARow, int AColumn)
    {
        QTableView* grid = ADialog.frmWearTubeSettingFrame->grdNorm;
        // visualRect answers in viewport coordinates, so the click has to go to the viewport and
        // not to the grid itself.
        const QModelIndex index = grid->model()->index(ARow, AColumn);
        // A click makes the cell current and opens its editor; on the current cell F2 does.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
        QApplication::processEvents();
        if (!grid->indexWidget(index))
            QTest::keyClick(grid, Qt::Key_F2);
        // Null when no editor opened or when it is not a line edit; callers assert on the result
        // before typing.
        return qobject_cast<QLineEdit*>(grid->indexWidget(index));
    }

    QTemporaryDir FApp;
    QString FOldAppPath;
    TMessageBoxProc FOldBoxProc;
    // Shared by the dialogs of one test: what OK confirms in the first is what the next one starts
    // from.
    std::unique_ptr<TCaImageCADOper> FOper;
};

// Follows the count through three stages: 4 from the wire child, 3 typed and confirmed, then 3
// again in a second dialog although the new set says 6.
TEST_F(CircuitSettingsTest, TheDefaultCountComesFromTheWireChildThenFromTheLastConfirmedUse)
{
    MakeHandbook();
    RunSet(U("照明配线"), U("导线-导管"), "4");
    {
        TfrmIdentifyCircuitSettinig dialog;
        dialog.InitData(FPrj.get(), FOper.get());
        dialog.show();
        EXPECT_EQ(dialog.windowTitle(), U("电气回路识别设置"));
        EXPECT_EQ(dialog.etRootNumber->value(), 4);
        QStringList items;
        // A child follows its parent in the list, so WL2-1 sits at index 2, the entry picked
        // further down.
        for (int i = 0; i < dialog.cbLoop->count(); ++i)
            items << dialog.cbLoop->itemText(i);
        EXPECT_EQ(items, (QStringList{U("电气/WL1"), U("电气/WL2"), U("电气/WL2/WL2-1")}));
        EXPECT_EQ(dialog.cbLoop->currentText(), U("电气/WL2")) << "the list's current loop";
        // The options the helper starts with.
        EXPECT_TRUE(dialog.cbChangeLoop->isChecked());
        EXPECT_FALSE(dialog.cbPointToPoint->isChecked());
        EXPECT_TRUE(dialog.cbMergeLines->isChecked());
        EXPECT_FALSE(dialog.cbAutoBreak->isChecked());
        dialog.grab().save(ScreenshotPath(FDir.path(), U("circuit-settings")));

        dialog.cbLoop->setCurrentIndex(2);
        dialog.etRootNumber->setFocus();
        // With the old 4 selected, the typed 3 replaces it instead of being added beside it.
        dialog.etRootNumber->selectAll();
        QTest::keyClick(dialog.etRootNumber, Qt::Key_3);
        // A check box wider than its label ignores clicks in the empty part, so the click aims
        // near the left edge, at the box itself.
        QTest::mouseClick(dialog.cbMergeLines, Qt::LeftButton, {}, QPoint(8, dialog.cbMergeLines->height() / 2));
        QTest::mouseClick(dialog.btnOK, Qt::LeftButton);
        ASSERT_EQ(dialog.result(), int(QDialog::Accepted));
        EXPECT_EQ(dialog.RootNumber(), 3);
        ASSERT_NE(dialog.Loop(), nullptr);
        // The full code leaves out the leading "电气/" that the entry in the box carries.
        EXPECT_EQ(dialog.Loop()->FullLoopCode(), U("WL2/WL2-1"));
        EXPECT_FALSE(dialog.IsMergeLines());
        EXPECT_TRUE(dialog.IsChangeLoop());
    }
    // OK has copied the dialog's values to the helper, which still holds them after the dialog is
    // destroyed.
    EXPECT_EQ(FOper->RootNumber(), 3);
    EXPECT_FALSE(FOper->IsMergeLines());

    // Another set with more wires: the confirmed count and options still stand.
    RunSet(U("动力配线"), U("导线-导管"), "6");
    TfrmIdentifyCircuitSettinig again;
    again.InitData(FPrj.get(), FOper.get());
    EXPECT_EQ(again.etRootNumber->value(), 3);
    EXPECT_FALSE(again.cbMergeLines->isChecked());
    // Cancel keeps what the helper had.
    again.etRootNumber->setValue(7);
    QTest::mouseClick(again.btnCancel, Qt::LeftButton);
    EXPECT_EQ(again.result(), int(QDialog::Rejected));
    EXPECT_EQ(FOper->RootNumber(), 3);
}

// Presses OK three times on one dialog: with count 0 it asks and stays open, with an empty system
// number it stays open silently, and with an unknown system number it accepts.
TEST_F(CircuitSettingsTest, OkRefusesANonPositiveCountAndDoesNothingWithoutASystemNumber)
{
    MakeHandbook();
    // This set has no wire child; the count is a parameter of the template itself.
    TCaComponentSet* set = AddSet(U("插座"), tdtLines, {{U("根数"), U("0")}});
    Sets()->SetCurrentCompSet(set);
    TfrmIdentifyCircuitSettinig dialog;
    dialog.InitData(FPrj.get(), FOper.get());
    dialog.show();
    EXPECT_EQ(dialog.etRootNumber->value(), 0) << "the template's own count, 0";
    Asked.clear();
    QTest::mouseClick(dialog.btnOK, Qt::LeftButton);
    EXPECT_EQ(Asked, QStringList{U("请在默认根数中输入大于0的整数")});
    ASSERT_FALSE(AskedButtons.empty());
    EXPECT_EQ(AskedButtons.back(), MsgDlgButtons({mbYes, mbCancel}));
    EXPECT_TRUE(dialog.isVisible());
    // The helper's count is -1 as long as nothing has been confirmed, so a refused OK must leave
    // -1 behind.
    EXPECT_EQ(FOper->RootNumber(), -1);

    dialog.etRootNumber->setValue(2);
    // The count is valid now, so the empty text is the only thing left to stop OK.
    dialog.cbLoop->clear();
    Asked.clear();
    QTest::mouseClick(dialog.btnOK, Qt::LeftButton);
    EXPECT_TRUE(Asked.isEmpty());
    EXPECT_TRUE(dialog.isVisible()) << "an empty system number: OK does nothing";
    EXPECT_EQ(FOper->RootNumber(), -1);

    // A text that names no system number gives none.
    dialog.cbLoop->addItem(U("电气/WL9"));
    // An item added to an empty box becomes the current one, so the text is no longer empty and OK
    // goes through. The count 2 reaches the helper even though no system number was found.
    QTest::mouseClick(dialog.btnOK, Qt::LeftButton);
    EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
    EXPECT_EQ(dialog.Loop(), nullptr);
    EXPECT_EQ(FOper->RootNumber(), 2);
}

TEST_F(CircuitSettingsTest, APlainWireSetHidesTheConduitTableAndAutoBreakExcludesPointToPoint)
{
    MakeHandbook();
    TfrmIdentifyCircuitSettinig wide;
    // The set is made current after the dialog was constructed but before InitData, and InitData
    // is what decides about the panel.
    RunSet(U("组合"), U("组合管线"));
    wide.InitData(FPrj.get(), FOper.get());
    const int fullWidth = wide.width();

    TCaComponentSet* plain = AddSet(U("导线"), tdtLines, {}, U("导线"));
    Sets()->SetCurrentCompSet(plain);
    TfrmIdentifyCircuitSettinig dialog;
    dialog.InitData(FPrj.get(), FOper.get());
    dialog.show();
    EXPECT_FALSE(dialog.Panel1->isVisible());
    // This dialog is never shown, so isVisible would be false whatever the panel's state;
    // isVisibleTo tells whether it would appear along with the dialog.
    EXPECT_TRUE(wide.Panel1->isVisibleTo(&wide));
    // The dialog gives up the panel's width less 10: a panel 300 wide would make it 290 narrower.
    EXPECT_EQ(dialog.width(), fullWidth - (dialog.Panel1->width() - 10));
    EXPECT_LE(dialog.btnCancel->geometry().right(), dialog.width());

    // Point to point is checked first so that the next click can be seen to clear it as well as
    // disable it.
    QTest::mouseClick(dialog.cbPointToPoint, Qt::LeftButton, {}, QPoint(8, dialog.cbPointToPoint->height() / 2));
    ASSERT_TRUE(dialog.cbPointToPoint->isChecked());
    QTest::mouseClick(dialog.cbAutoBreak, Qt::LeftButton, {}, QPoint(8, dialog.cbAutoBreak->height() / 2));
    EXPECT_FALSE(dialog.cbPointToPoint->isChecked());
    EXPECT_FALSE(dialog.cbPointToPoint->isEnabled());
    dialog.grab().save(ScreenshotPath(FDir.path(), U("circuit-settings-plain")));
    // Turning auto break off makes the other option available again but does not bring back its
    // check mark.
    QTest::mouseClick(dialog.cbAutoBreak, Qt::LeftButton, {}, QPoint(8, dialog.cbAutoBreak->height() / 2));
    EXPECT_TRUE(dialog.cbPointToPoint->isEnabled());
    EXPECT_FALSE(dialog.cbPointToPoint->isChecked());
}

// One of the seven counts is already stored with size 16. Opening the dialog adds the other six
// with the conduit's 20, and they are in the database even after Cancel.
TEST_F(CircuitSettingsTest, ANewWireTypeAddsSevenRowsOnceWithTheConduitSpecification)
{
    MakeHandbook({{U("BV"), U("2.5"), 3, U("PC"), U("16")}});
    RunSet(U("照明配线"), U("导线-导管"), "3", "BV", "PC", "20");
    {
        TfrmIdentifyCircuitSettinig dialog;
        dialog.InitData(FPrj.get(), FOper.get());
        dialog.show();
        EXPECT_TRUE(dialog.Panel1->isVisible());
        EXPECT_EQ(dialog.grp1->title(), U("导管规格设置"));
        EXPECT_EQ(Column(dialog, TCaPipeFromLeadTable::colNumber),
                  (QStringList{U("2"), U("3"), U("4"), U("5"), U("6"), U("7"), U("8")}));
        EXPECT_EQ(Column(dialog, TCaPipeFromLeadTable::colDiameter),
                  (QStringList{U("20"), U("16"), U("20"), U("20"), U("20"), U("20"), U("20")}))
            << "the stored row keeps its size";
        QStringList captions;
        for (int c = 0; c < TCaPipeFromLeadTable::colCount; ++c)
            captions << dialog.frmWearTubeSettingFrame->grdNorm->model()->headerData(c, Qt::Horizontal).toString();
        EXPECT_EQ(captions, (QStringList{U("导线型号"), U("导线规格"), U("根数"), U("导管材质"), U("级别"), U("管径")}));
        dialog.grab().save(ScreenshotPath(FDir.path(), U("circuit-settings-conduits")));
        // The diameter column is painted in its colour.
        QTableView* grid = dialog.frmWearTubeSettingFrame->grdNorm;
        const QImage shot = grid->viewport()->grab().toImage();
        const QRect cell = grid->visualRect(grid->model()->index(0, TCaPipeFromLeadTable::colDiameter));
        // The sample lies two pixels inside the cell's corner, away from the border and the text.
        // The mask drops the alpha byte, leaving only the colour to compare.
        EXPECT_EQ(shot.pixelColor(cell.left() + 2, cell.top() + 2).rgb() & 0xFFFFFF, 0xFFD6A3u);
        // Cancel does not take back the rows added.
        QTest::mouseClick(dialog.btnCancel, Qt::LeftButton);
    }
    std::map<int, std::pair<int, double>> rows = Stored("BV", "2.5", "PC");
    ASSERT_EQ(rows.size(), 7u);
    // Level 1 is expected throughout; only count 3 differs in size, with the 16 it had before.
    for (int n = 2; n <= 8; ++n)
        EXPECT_EQ(rows[n], std::make_pair(n == 3 ? 1 : 1, n == 3 ? 16.0 : 20.0)) << n;

    // All seven keys exist by now, so opening the dialog again must leave the number of rows
    // alone.
    TfrmIdentifyCircuitSettinig again;
    again.InitData(FPrj.get(), FOper.get());
    EXPECT_EQ(Stored("BV", "2.5", "PC").size(), 7u) << "a second opening adds none";
    EXPECT_EQ(Column(again, TCaPipeFromLeadTable::colNumber).size(), 7);
}

TEST_F(CircuitSettingsTest, NoRowIsAddedWithoutAValueOrWithASpecificationThatIsNoNumber)
{
    MakeHandbook();
    // Each case spoils just one value: a specification in words, an empty specification, an empty
    // material, an empty wire type.
    const struct {
        const char *Type, *Material, *Spec;
    } cases[] = {{"BV", "PC", "二十"}, {"BV", "PC", ""}, {"BV", "", "20"}, {"", "PC", "20"}};
    for (const auto& c : cases) {
        RunSet(U("照明配线"), U("导线-导管"), "3", c.Type, c.Material, c.Spec);
        TfrmIdentifyCircuitSettinig dialog;
        dialog.InitData(FPrj.get(), FOper.get());
        EXPECT_EQ(Column(dialog, TCaPipeFromLeadTable::colNumber).size(), 0) << c.Type << c.Material << c.Spec;
        EXPECT_TRUE(Stored(c.Type, "2.5", c.Material).empty()) << c.Type << c.Material << c.Spec;
    }
}

TEST_F(CircuitSettingsTest, GridEditsAreCheckedAndWaitForOk)
{
    // The seeded row has another wire type, so the grid for BV does not show it. It is there to
    // collide later, when a BV row with count 4 is renamed to ZR-BV.
    MakeHandbook({{U("ZR-BV"), U("2.5"), 4, U("SC"), U("25")}});
    RunSet(U("照明配线"), U("导线-导管"), "3", "BV", "SC", "20");
    TfrmIdentifyCircuitSettinig dialog;
    dialog.InitData(FPrj.get(), FOper.get());
    dialog.show();
    QApplication::processEvents();
    const int diameter = TCaPipeFromLeadTable::colDiameter;

    // A letter changes nothing; digits replace the size.
    QLineEdit* editor = EditCell(dialog, 0, diameter);
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_A);
    EXPECT_EQ(editor->text(), U("20")) << "a letter is dropped";
    editor->selectAll();
    // The x is dropped between the two digits, so "2x5" ends up as 25.
    QTest::keyClicks(editor, U("2x5"));
    EXPECT_EQ(editor->text(), U("25"));
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(Column(dialog, diameter).front(), U("25"));
    // Row 0 holds count 2, since the rows start at two wires. The grid already says 25 while the
    // database still has 20.
    EXPECT_EQ(Stored("BV", "2.5", "SC").at(2).second, 20.0) << "pending until OK";

    // A cleared size asks for the column; 0 is refused; both keep the value.
    const struct {
        const char* Typed;
        const char* Message;
    } refusals[] = {{"", "请输入管径"}, {"0", "请在导管规格中输入大于0的整数！"}};
    for (const auto& r : refusals) {
        editor = EditCell(dialog, 1, diameter);
        ASSERT_NE(editor, nullptr) << r.Message;
        editor->selectAll();
        // Empties the editor. For the first case nothing is typed afterwards, so Return confirms
        // an empty text.
        QTest::keyClick(editor, Qt::Key_Backspace);
        QTest::keyClicks(editor, U(r.Typed));
        Asked.clear();
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(Asked, QStringList{U(r.Message)});
        EXPECT_EQ(Column(dialog, diameter).at(1), U("20")) << r.Message;
    }
    // The wire count stays within 2 to 8.
    QTableView* grid = dialog.frmWearTubeSettingFrame->grdNorm;
    Asked.clear();
    // Setting the value through the model runs the same kind of check without an editor; false
    // means the value was refused.
    EXPECT_FALSE(grid->model()->setData(grid->model()->index(2, TCaPipeFromLeadTable::colNumber), U("9")));
    EXPECT_EQ(Asked, QStringList{U("请控制导线根数范围在2到8之间")});
    // A key that another row holds is refused; the row's own key is not a duplicate.
    Asked.clear();
    // Row 2 is the BV row with count 4. Renamed, its key would be ZR-BV, 2.5, 4, SC, exactly that
    // of the seeded row.
    EXPECT_FALSE(grid->model()->setData(grid->model()->index(2, TCaPipeFromLeadTable::colWireType), U("ZR-BV")));
    EXPECT_EQ(Asked, QStringList{U("已存在重复的记录！")}) << "a stored row not shown";
    Asked.clear();
    EXPECT_TRUE(dialog.frmWearTubeSettingFrame->CheckData(U("WireType"), U("BV"))) << "the row's own key";
    EXPECT_TRUE(Asked.isEmpty());
    EXPECT_TRUE(grid->model()->setData(grid->model()->index(2, TCaPipeFromLeadTable::colLevel), U("2")));
    EXPECT_TRUE(Asked.isEmpty());

    QTest::mouseClick(dialog.btnOK, Qt::LeftButton);
    ASSERT_EQ(dialog.result(), int(QDialog::Accepted));
    // Only the accepted edits arrive: count 2 has size 25, count 3 keeps 20 after both refusals,
    // and count 4 has level 2 with its size unchanged.
    std::map<int, std::pair<int, double>> rows = Stored("BV", "2.5", "SC");
    EXPECT_EQ(rows.at(2), std::make_pair(1, 25.0));
    EXPECT_EQ(rows.at(3), std::make_pair(1, 20.0));
    EXPECT_EQ(rows.at(4), std::make_pair(2, 20.0));
    EXPECT_EQ(Mediator().ReadPipeSpecFromDB(U("BV"), U("2.5"), U("2"), U("SC")), U("25")) << "the lookup reads the edit";
}

TEST_F(CircuitSettingsTest, CancelDropsTheGridEdits)
{
    MakeHandbook();
    RunSet(U("照明配线"), U("导线-导管"), "3", "BV", "SC", "20");
    TfrmIdentifyCircuitSettinig dialog;
    dialog.InitData(FPrj.get(), FOper.get());
    QTableView* grid = dialog.frmWearTubeSettingFrame->grdNorm;
    ASSERT_TRUE(grid->model()->setData(grid->model()->index(0, TCaPipeFromLeadTable::colDiameter), U("40")));
    // Has to be arranged before exec, which does not return until the dialog is closed.
    WhenModal<TfrmIdentifyCircuitSettinig>([](TfrmIdentifyCircuitSettinig* ADialog) {
        QTest::keyClick(ADialog, Qt::Key_Escape);
    });
    EXPECT_EQ(dialog.exec(), int(QDialog::Rejected));
    // The table behind the grid is back at 20 too, so the edit is gone from the dialog as well as
    // never having reached the database.
    EXPECT_EQ(Column(dialog, TCaPipeFromLeadTable::colDiameter).front(), U("20"));
    EXPECT_EQ(Stored("BV", "2.5", "SC").at(2).second, 20.0);
}

// MakeHandbook is left out on purpose. The message already comes from the constructor, and the
// dialog then works with an empty conduit table.
TEST_F(CircuitSettingsTest, AMissingHandbookIsSaidOnceAndTheDialogStillWorks)
{
    RunSet(U("照明配线"), U("导线-导管"));
    Asked.clear();
    TfrmIdentifyCircuitSettinig dialog;
    EXPECT_EQ(Asked, QStringList{U("打开五金手册出错")});
    dialog.InitData(FPrj.get(), FOper.get());
    dialog.show();
    EXPECT_EQ(dialog.frmWearTubeSettingFrame->DataSetNorm->rowCount(), 0);
    QTest::mouseClick(dialog.btnOK, Qt::LeftButton);
    EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
    // The failed opening must not leave a new, empty handbook behind.
    EXPECT_FALSE(QFile::exists(HandbookPath()));
}

TEST_F(CircuitSettingsTest, TheShippedHandbookHasALevelAndSizesForTwoToEightWires)
{
    const QString shipped = testsupport::DataDir() + QLatin1Char('/') + CaConsts::SysDataDir + U("五金手册.FDB");
    // The test opens a copy, so the shipped file itself is not touched. QFile::copy does not
    // overwrite, which suits the fresh directory of each test.
    ASSERT_TRUE(QFile::copy(shipped, HandbookPath()));
    // A copy takes over the permissions of its source, so one made from a read-only file would be
    // read-only too; owner read and write are set explicitly.
    QFile::setPermissions(HandbookPath(), QFile::ReadOwner | QFile::WriteOwner);
    std::map<int, std::pair<int, double>> rows = Stored("BV", "2.5", "SC");
    ASSERT_EQ(rows.size(), 7u);
    // The map is sorted by count. Seven different whole numbers with 2 first and 8 last can only
    // be 2 to 8 without a gap.
    EXPECT_EQ(rows.begin()->first, 2);
    EXPECT_EQ(rows.rbegin()->first, 8);
    for (const auto& [n, row] : rows)
        EXPECT_EQ(row.first, 1) << n;
}

} // namespace
