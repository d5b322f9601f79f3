// The main-equipment table over a project beside a real drawing view: the rows it lists, the
// moves over other classes, deletion refused for drawn classes, the table's and the parameter
// frame's checks, the classes the quick add gives; the main-equipment template exchange and the
// equipment information dialog.
#include "CompSetPanelSupport.h"
#include "CommForm/unZephraGridInplaceEdit.h"
#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include "BusiModel/components/unCaComponentImage.h"
#include "BusiModel/foundation/unPropUtils.h"
#include "BusiModel/geometry/unBitmap32.h"
#include "CommForm/data/unZephraDataProvider.h"
#include "CommForm/unZephraGrid.h"
#include "Forms/component_forms/unFrmCompSetProperties.h"
#include "Forms/library_forms/unFrmEquipInfo.h"
#include "Forms/library_forms/unFrmEquipmentExImport.h"
#include "Forms/library_forms/unFrmMainEquipment.h"
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTreeWidget>

namespace {

using namespace compsettest;

QString U(const char* s) { return QString::fromUtf8(s); }

// A bitmap file of one colour in the folder.
QString PictureFile(const QTemporaryDir& ADir, const QSize& ASize, const QColor& AColor)
{
    // The file name is fixed, so a second call for the same folder overwrites the first picture.
    // The folder vanishes with its QTemporaryDir, which the caller must keep alive while the file
    // is in use.
    QImage picture(ASize, QImage::Format_RGB32);
    picture.fill(AColor);
    const QString file = ADir.path() + QStringLiteral("/icon.bmp");
    EXPECT_TRUE(picture.save(file));
    return file;
}

// Fixture for the table over the project of the base class. A test first adds classes, then calls
// Open, and compares the table (Rows) with the project's list (ListOrder). Message boxes are
// answered by a hook, so a test chooses the reply through Answer and reads the questions from
// Texts.
class MainEquipmentTest : public CompSetPanelTest {
protected:
    void SetUp() override
    {
        CompSetPanelTest::SetUp();
        // Answer is read when a message comes up, not when the hook is set, so a test can change
        // the reply between two steps.
        SetMessageDlgOwnedHook([this](const QString& AText, TMsgDlgType, TMsgDlgButtons, QObject*) {
            Texts.append(AText);
            return qint32(Answer);
        });
    }
    void TearDown() override
    {
        // The table refers to the project and the view of the base class, so it is destroyed
        // before they are torn down.
        FTable.reset();
        SetMessageDlgOwnedHook({});
        CompSetPanelTest::TearDown();
    }
    // With AIsEquipment false the class is in the project but must stay out of the table, which is
    // how the tests check the filter.
    TCaComponentSet* AddEquipment(const QString& AName, bool AIsEquipment = true)
    {
        TCaComponentSet* set = AddSet(AName, tdtPoint, {}, U("灯具"));
        set->SetIsMainEquipment(AIsEquipment);
        return set;
    }
    TfrmMainEquipment& Open()
    {
        // Classes added after this call are not in the table until UpdateFrm is called.
        FTable = std::make_unique<TfrmMainEquipment>();
        FTable->InitData(FPrj.get());
        FTable->GetImageForm(FView.get());
        FTable->show();
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(FTable.get()));
        // Called by hand so that the enabled states are up to date at once, without waiting for
        // the event loop to become idle.
        FTable->UpdateActions();
        return *FTable;
    }
    QStringList Rows() const
    {
        QStringList names;
        // An empty table still shows one blank row.
        for (int r = 1; r < FTable->zqgMainEquip->RowCount(); ++r)
            if (FTable->SetOfRow(r))
                names << FTable->zqgMainEquip->GetCellText(2, r);
        return names;
    }
    QStringList ListOrder() const
    {
        QStringList names;
        // Goes over all classes of the project, also those the table hides, so it shows where a
        // move really put a class.
        for (int i = 0; i < Sets()->Count(); ++i)
            names << Sets()->GetSet(i)->GetName();
        return names;
    }
    // The provider's answer to a text entered into the row's cell of the field.
    int Enter(int AGridRow, const char* AField, const QString& AText)
    {
        // Grid rows count the header and provider rows do not, so the row is converted first: grid
        // row 1 is the first class. The answer is 0 when the text was stored and something else
        // when it was refused.
        TZephraGrid* grid = FTable->zqgMainEquip;
        return grid->GetProvider()->SetEditText(grid->RawToProviderRow(AGridRow), QString::fromLatin1(AField), AText);
    }

    std::unique_ptr<TfrmMainEquipment> FTable;
    QStringList Texts;
    int Answer = mrYes;
};

TEST_F(MainEquipmentTest, WithoutMainEquipmentTheTableAndFrameAreEmptyAndTheSetActionsDisabled)
{
    // The project is not empty, it only has no main equipment, so the blank table comes from the
    // filter.
    AddEquipment(U("普通灯"), false);
    TfrmMainEquipment& table = Open();
    EXPECT_TRUE(Rows().isEmpty()) << Rows().join(u'|').toStdString() << ' ' << Sets()->Count();
    EXPECT_EQ(table.SelectedSet(), nullptr);
    EXPECT_EQ(table.frmCompSetProperties->GetCompSet(), nullptr);
    for (QAction* action : {table.actDelete, table.actOpenFolder, table.actDelPicture, table.actGetPicture, table.actMoveUp,
                            table.actMoveDown, table.actCopyCompSet})
        EXPECT_FALSE(action->isEnabled()) << action->toolTip().toStdString();
    // Adding needs an open project but no selected class, so it stays available here.
    EXPECT_TRUE(table.AcAddMainEquip->isEnabled());
    // The drawing is a raster page: no legend reading, no grabbing.
    EXPECT_FALSE(table.actCADIdentify->isVisible());
    // Called directly, past the disabled action: the handler itself must cope with no selection
    // and say so.
    table.actDeleteExecute();
    EXPECT_EQ(Texts, QStringList{U("请选择要删除的记录！")});
    table.grab().save(QStringLiteral("/tmp/h189-table-empty.png"));
}

TEST_F(MainEquipmentTest, MovesSkipOtherClassesWhichKeepTheirOrder)
{
    AddEquipment(U("A"));
    AddEquipment(U("x"), false);
    AddEquipment(U("B"));
    AddEquipment(U("y"), false);
    AddEquipment(U("C"));
    TfrmMainEquipment& table = Open();
    ASSERT_EQ(Rows(), QStringList({U("A"), U("B"), U("C")}));
    ASSERT_EQ(table.SelectedSet()->GetName(), U("A"));
    EXPECT_FALSE(table.actMoveUp->isEnabled()) << "the first row";
    // The handler is called although the action is disabled; on the first row it must leave the
    // list as it is.
    table.actMoveUpExecute();
    EXPECT_EQ(ListOrder(), QStringList({U("A"), U("x"), U("B"), U("y"), U("C")}));

    struct TCase {
        int Row;
        bool Up;
        QStringList List;
        QStringList Table;
        int SelectedRow;
    };
    // The cases build on each other, each starting from the list the one before left. From A x B y
    // C, moving B up puts it right before A: B A x y C. Row 2 is now A, and moving it down takes
    // it past x and y to behind C: B x y C A. The last two cases push against the ends and change
    // nothing.
    const TCase cases[] = {
        {2, true, {U("B"), U("A"), U("x"), U("y"), U("C")}, {U("B"), U("A"), U("C")}, 1},
        {2, false, {U("B"), U("x"), U("y"), U("C"), U("A")}, {U("B"), U("C"), U("A")}, 3},
        {3, false, {U("B"), U("x"), U("y"), U("C"), U("A")}, {U("B"), U("C"), U("A")}, 3},
        {1, true, {U("B"), U("x"), U("y"), U("C"), U("A")}, {U("B"), U("C"), U("A")}, 1},
    };
    for (const TCase& c : cases) {
        table.SelectRow(c.Row);
        // The name is kept because the selection has to follow the class to its new row, not stay
        // on the old row number.
        const QString moved = table.SelectedSet()->GetName();
        c.Up ? table.actMoveUpExecute() : table.actMoveDownExecute();
        EXPECT_EQ(ListOrder(), c.List) << c.Row << c.Up;
        EXPECT_EQ(Rows(), c.Table) << c.Row << c.Up;
        EXPECT_EQ(table.zqgMainEquip->Row(), c.SelectedRow);
        EXPECT_EQ(table.SelectedSet()->GetName(), moved);
    }
    EXPECT_TRUE(table.actMoveDown->isEnabled());
    table.SelectRow(3);
    EXPECT_FALSE(table.actMoveDown->isEnabled()) << "the last row";
    EXPECT_TRUE(table.actMoveUp->isEnabled());
}

TEST_F(MainEquipmentTest, DeletionIsRefusedWholeWhileATickedClassHasDrawnComponents)
{
    AddEquipment(U("甲"));
    TCaComponentSet* drawn = AddEquipment(U("乙"));
    AddEquipment(U("丙"));
    // A placed component is what makes 乙 a drawn class; the other two stay free.
    Place(drawn);
    TfrmMainEquipment& table = Open();
    ASSERT_EQ(Rows().size(), 3);
    (void)table.zdpMainEquip->SetSelected(0, true);
    (void)table.zdpMainEquip->SetSelected(1, true);
    // The ticks are set by provider row, counted from 0, so 甲 and 乙 are ticked. 乙 is drawn, and
    // that stops the whole deletion: 甲 stays as well, and no confirmation is asked.
    table.actDeleteExecute();
    EXPECT_EQ(Texts, QStringList{U("构件分类“乙”已经存在构件图元，\r\n请先删除对应构件图元！")});
    EXPECT_EQ(Rows(), QStringList({U("甲"), U("乙"), U("丙")}));

    // Ticked without drawings: asked once with the ASCII question mark, removed last first.
    Texts.clear();
    (void)table.zdpMainEquip->SetSelected(1, false);
    (void)table.zdpMainEquip->SetSelected(2, true);
    // 甲 is still ticked from the first attempt, so 甲 and 丙 go together after a single question.
    table.actDeleteExecute();
    EXPECT_EQ(Texts, QStringList{U("确定删除?")});
    EXPECT_EQ(Rows(), QStringList{U("乙")});

    // The selected row alone: the drawn class is refused, "否" keeps a free one.
    Texts.clear();
    // With no ticks left, deletion falls back on the selected row.
    table.SelectRow(1);
    table.actDeleteExecute();
    EXPECT_EQ(Texts, QStringList{U("构件分类“乙”已经存在构件图元，\r\n请先删除对应构件图元！")});
    AddEquipment(U("丁"));
    // 丁 was added straight to the project, so the table has to be told before row 2 exists.
    table.UpdateFrm();
    table.SelectRow(2);
    Texts.clear();
    Answer = mrNo;
    table.actDeleteExecute();
    // The question for a single row ends in the full-width ？, unlike the one for ticked rows, and
    // the texts are compared exactly.
    EXPECT_EQ(Texts, QStringList{U("确定删除？")});
    EXPECT_EQ(Rows(), QStringList({U("乙"), U("丁")}));
    Answer = mrYes;
    table.actDeleteExecute();
    EXPECT_EQ(Rows(), QStringList{U("乙")});
    EXPECT_EQ(table.SelectedSet()->GetName(), U("乙"));
}

TEST_F(MainEquipmentTest, NamesAndHeightsAreCheckedBeforeTheyAreStored)
{
    TCaComponentSet* lamp = AddEquipment(U("灯A"));
    // Not main equipment and so not in the table, yet its name still counts when a new name is
    // checked.
    AddEquipment(U("灯b"), false);
    TfrmMainEquipment& table = Open();
    struct TCase {
        const char* Field;
        QString Text;
        QString Told;   // empty: stored
    };
    // A single blank counts as an empty name. 灯A is refused although it is the name of the edited
    // class itself. "灯B " collides with 灯b, so case and the trailing blank are ignored in the
    // comparison, while the message quotes the text as typed. 1e3 passes as a number and is stored
    // in that very form.
    const TCase cases[] = {
        {"Name", U(" "), U("名称不能为空!")},
        {"Name", U("灯A"), U("已有和[灯A]同名的工程构件类，请重新命名!")},
        {"Name", U("灯B "), U("已有和[灯B ]同名的工程构件类，请重新命名!")},
        {"Name", U("新灯"), QString()},
        {"InstallHeight", QString(), U("安装高度只能为数字！")},
        {"InstallHeight", U("12a"), U("安装高度只能为数字！")},
        {"InstallHeight", U("1e3"), QString()},
        {"InstallHeight", U("2500"), QString()},
        {"Notes", U("吊装"), QString()},
    };
    // Reads the class itself by property name, not the grid, so a refused text that only stayed
    // visible in a cell would not be mistaken for a stored one.
    const auto text = [lamp](const char* AField) {
        QString value;
        EXPECT_TRUE(GetStrPropByName(lamp, QString::fromLatin1(AField), value)) << AField;
        return value;
    };
    for (const TCase& c : cases) {
        Texts.clear();
        // A refused entry must leave this value unchanged; it may come from an earlier case, as
        // the cases run on the same class.
        const QString before = text(c.Field);
        const int result = Enter(1, c.Field, c.Text);
        if (c.Told.isEmpty()) {
            EXPECT_EQ(result, 0) << c.Field << ' ' << c.Text.toStdString();
            EXPECT_TRUE(Texts.isEmpty()) << Texts.join(u'|').toStdString();
            EXPECT_EQ(text(c.Field), c.Text);
        } else {
            EXPECT_NE(result, 0) << c.Field << ' ' << c.Text.toStdString();
            EXPECT_EQ(Texts, QStringList{c.Told});
            EXPECT_EQ(text(c.Field), before);
        }
    }
    // The new name reached the class's input list: the frame shows it.
    EXPECT_EQ(table.frmCompSetProperties->GetCompName(), U("新灯"));
}

TEST_F(MainEquipmentTest, ANameTypedIntoTheTableRenamesTheClassAndItsInputList)
{
    TCaComponentSet* lamp = AddEquipment(U("灯A"));
    TfrmMainEquipment& table = Open();
    // Key events below go to the focus widget, which is found only while the window is active.
    QApplication::setActiveWindow(&table);
    TZephraGrid* grid = table.zqgMainEquip;
    // The delay is longer than the double-click interval, so the press is not taken as the second
    // half of a double click.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(2, 1).center(), QApplication::doubleClickInterval() + 50);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    QApplication::processEvents();
    // F2 opens the editor in the cell; without one the steps below would use a null pointer, hence
    // the ASSERT.
    TZephraGridInplaceEdit* editor = grid->GetInplaceEditor();
    ASSERT_NE(editor, nullptr);
    editor->clear();
    // These characters have no key code of their own, so each is sent as an unknown key that
    // carries its text.
    for (QChar c : U("吸顶灯"))
        QTest::sendKeyEvent(QTest::KeyAction::Click, editor, Qt::Key_unknown, QString(c), Qt::NoModifier);
    // Return ends the edit and stores the name; the checks after it look at the class, the frame
    // and the table in turn.
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(lamp->GetName(), U("吸顶灯"));
    EXPECT_EQ(table.frmCompSetProperties->GetCompName(), U("吸顶灯"));
    EXPECT_EQ(Rows(), QStringList{U("吸顶灯")});
}

TEST_F(MainEquipmentTest, TheFrameRefusesANameAnyClassHasInEverySpeciality)
{
    AddEquipment(U("灯A"));
    // Differs from the edited class in speciality and is no main equipment, and its name must be
    // refused all the same.
    TCaComponentSet* other = AddEquipment(U("水泵"), false);
    other->SetCompSpec(U("给排水"));
    TfrmMainEquipment& table = Open();
    TZephraGrid* params = table.frmCompSetProperties->zqgParamExpr;
    // Row 0 of the parameter grid is the class name, so this is a rename through the frame instead
    // of the table.
    const int result = params->GetProvider()->SetEditText(0, QStringLiteral("ParamExpr"), U("水泵"));
    EXPECT_EQ(result, -1);
    EXPECT_EQ(Texts, QStringList{U("已有和[水泵]同名的工程构件类，请重新命名!")});
    EXPECT_EQ(table.SelectedSet()->GetName(), U("灯A"));
    EXPECT_EQ(table.frmCompSetProperties->GetCompName(), U("灯A")) << "the frame is rebuilt from the set";
}

TEST_F(MainEquipmentTest, TheInstallPositionCellOffersItsListOnlyWhereTheClassHasThePosition)
{
    TCaComponentSet* plain = AddEquipment(U("无部位"));
    // The class has a position value, but its template has no 安装部位 parameter. The cell must stay
    // blank and locked in spite of the value.
    plain->SetInstallPosition(U("吸顶"));
    TCaComponentSet* placed = AddEquipment(U("有部位"));
    // The parameter in the template, not the value of the class, is what opens the cell for row 2.
    placed->GetCurrentTemplate()->GetParamList()->AddParam(U("安装部位"), U("安装部位"), U("吊顶"), false, U("属性"), ptText,
                                                          pitInput, etEditBox);
    TfrmMainEquipment& table = Open();
    TZephraGrid* grid = table.zqgMainEquip;
    const int col = FindGridColumn(grid, QStringLiteral("InstallPosition"))->Index();
    EXPECT_EQ(grid->GetCellText(col, 1), QString());
    EXPECT_EQ(grid->GetCellButtonStyle(col, 1), tgbsNone);
    EXPECT_FALSE(grid->GetCellCanEdit(col, 1));
    EXPECT_EQ(grid->GetCellButtonStyle(col, 2), tgbsDropDown);
    EXPECT_TRUE(grid->GetCellCanEdit(col, 2));
    QStringList list;
    quint32 rows = 0;
    // The handler is called as the grid would call it on opening the list. It fills both outputs:
    // three entries, and 3 as the number of rows.
    grid->OnPickListGetOption(grid, col, 2, QStringLiteral("InstallPosition"), list, rows);
    EXPECT_EQ(list, QStringList({U("吸顶"), U("吊顶"), U("其它")}));
    EXPECT_EQ(rows, 3u);
    // Column 0 numbers the rows, so the second class shows 2.
    EXPECT_EQ(grid->GetCellText(0, 2), U("2"));
    table.grab().save(QStringLiteral("/tmp/h189-table.png"));
}

TEST_F(MainEquipmentTest, TheQuickAddsClassesTakeTheirModelOrAreGivenAModelParameter)
{
    struct TCase {
        const char* Code;   // the model-like parameter the library template has; none when empty
        QString Model;
    };
    // The three ways to a model: taken from 规格型号, taken from 构件规格, or, when the template has
    // neither, kept from the class as 原型号 and written into a new 规格型号 parameter.
    const TCase cases[] = {{"规格型号", U("YJV-4x25")}, {"构件规格", U("DN50")}, {"", QString()}};
    for (const TCase& c : cases) {
        TCaComponentSet library;
        library.SetName(U("库灯"));
        // Before the template: the class's model is handed on to its templates' parameters.
        library.SetCompModel(U("原型号"));
        auto temp = std::make_unique<TCaTemplateComponent>();
        temp->SetName(U("库灯"));
        // An empty code adds no parameter, which makes the third case.
        if (*c.Code)
            temp->GetParamList()->AddParam(U(c.Code), U(c.Code), c.Model, false, U("属性"), ptText, pitInput, etEditBox);
        library.AddTemplateComponent(std::move(temp));
        // The result belongs to this turn of the loop and is freed at its end, as is the local
        // library class.
        std::unique_ptr<TCaComponentSet> set = TfrmMainEquipment::NewMainEquipment(&library, Sets());
        EXPECT_TRUE(set->GetIsMainEquipment());
        const QString expected = *c.Code ? c.Model : U("原型号");
        EXPECT_EQ(set->GetCompModel(), expected) << c.Code;
        TCaCompParam* model = set->GetTemplateComponent(0)->GetParamList()->GetItemByCode(U("规格型号"));
        // 规格型号 is there when the template brought it and when it had to be made. With 构件规格 present
        // none is added, so DN50 is not held twice.
        ASSERT_EQ(model != nullptr, std::string(c.Code) != "构件规格") << c.Code;
        // Only the parameter made by the quick add is examined in full; in the first case it came
        // with the template.
        if (!*c.Code) {
            EXPECT_EQ(model->GetParamExpr(), U("原型号"));
            EXPECT_EQ(model->GetGroup(), U("描述"));
            EXPECT_EQ(model->GetParamType(), ptText);
            EXPECT_EQ(model->GetChsParamInputType(), U("构件输入参数"));
            EXPECT_TRUE(model->GetIsSumCharacter());
        }
        EXPECT_FALSE(library.GetIsMainEquipment()) << "the library class is left as it was";
    }
}

TEST_F(MainEquipmentTest, CopyKeepsTheFlagAndSelectsTheCopy)
{
    AddEquipment(U("灯A"));
    TfrmMainEquipment& table = Open();
    table.actCopyCompSetExecute();
    ASSERT_EQ(Rows().size(), 2);
    // The copy needs a name of its own, since class names must differ within the project.
    EXPECT_NE(Rows()[1], U("灯A"));
    EXPECT_EQ(table.zqgMainEquip->Row(), 2);
    // Rows leaves out the header, so its index 1 is the class in grid row 2.
    EXPECT_EQ(table.SelectedSet()->GetName(), Rows()[1]);
    EXPECT_TRUE(table.SelectedSet()->GetIsMainEquipment());
}

TEST_F(MainEquipmentTest, AChosenIconIsShownAndDeletedOnlyOnYes)
{
    QTemporaryDir dir;
    const QString file = PictureFile(dir, QSize(24, 24), Qt::blue);
    TCaComponentSet* lamp = AddEquipment(U("灯A"));
    TfrmMainEquipment& table = Open();
    ASSERT_EQ(table.SelectedSet(), lamp);
    // Without an icon nothing is asked.
    table.actDelPictureExecute();
    EXPECT_TRUE(Texts.isEmpty());
    // Takes the path directly, without the file dialog that a user would go through.
    table.SetIconFromFile(file);
    const TBitmap32* icon = TfrmMainEquipment::IconOf(lamp);
    ASSERT_NE(icon, nullptr);
    ASSERT_FALSE(icon->Empty());
    EXPECT_EQ(icon->Image().pixelColor(3, 3), QColor(Qt::blue));
    table.grab().save(QStringLiteral("/tmp/h189-table-icon.png"));
    Answer = mrNo;
    table.actDelPictureExecute();
    // Exactly one question so far, which also confirms that the attempt without an icon asked
    // none.
    EXPECT_EQ(Texts, QStringList{U("确定删除该图标?")});
    EXPECT_FALSE(TfrmMainEquipment::IconOf(lamp)->Empty());
    Answer = mrYes;
    table.actDelPictureExecute();
    // Fetched again, as the earlier pointer may no longer be valid after the deletion. No icon
    // object and an empty one both count as deleted.
    icon = TfrmMainEquipment::IconOf(lamp);
    EXPECT_TRUE(!icon || icon->Empty());
}

TEST_F(MainEquipmentTest, ClosingTheProjectEmptiesTheTableAndTheFrame)
{
    AddEquipment(U("灯A"));
    TfrmMainEquipment& table = Open();
    ASSERT_EQ(Rows(), QStringList{U("灯A")});
    // The table lets go of the project's list as well, not only of its rows, so later calls have
    // to work without one.
    table.Clear();
    EXPECT_TRUE(Rows().isEmpty());
    EXPECT_EQ(table.SelectedSet(), nullptr);
    EXPECT_EQ(table.frmCompSetProperties->GetCompSet(), nullptr);
    EXPECT_EQ(table.ComponentSetList(), nullptr);
    EXPECT_FALSE(table.actDelete->isEnabled());
    // Unlike in a project without main equipment, adding is disabled too, for there is no project
    // to add to.
    EXPECT_FALSE(table.AcAddMainEquip->isEnabled());
    // A later notification finds nothing to show.
    table.UpdateFrm();
    EXPECT_TRUE(Rows().isEmpty());
}

TEST_F(MainEquipmentTest, TheExchangeListsOnlyMainEquipmentUnderItsOwnFolderKey)
{
    AddEquipment(U("主灯"));
    AddEquipment(U("普通灯"), false);
    TfrmEquipmentExImport dialog;
    // The key, the folder and the titles are already there before initData, so they do not depend
    // on a project.
    EXPECT_EQ(dialog.GetSavePathKey(), U("MAINCOMPTEMPSAVEPATH"));
    EXPECT_EQ(dialog.GetDefaultSaveFolder(), U("主要设备表/"));
    EXPECT_EQ(dialog.windowTitle(), U("主要设备导入导出"));
    EXPECT_EQ(dialog.ctPrjCompSet->headerItem()->text(0), U("本工程主要设备"));
    dialog.initData(FPrj.get());
    QStringList leaves;
    // A std::function, because the lambda calls itself by name. Only nodes without children are
    // collected, so the classification levels above the classes do not appear in the result.
    std::function<void(QTreeWidgetItem*)> walk = [&](QTreeWidgetItem* AItem) {
        if (AItem->childCount() == 0)
            leaves << AItem->text(0);
        for (int i = 0; i < AItem->childCount(); ++i)
            walk(AItem->child(i));
    };
    for (int i = 0; i < dialog.ctPrjCompSet->topLevelItemCount(); ++i)
        walk(dialog.ctPrjCompSet->topLevelItem(i));
    // 普通灯 has the same classification as 主灯, so its absence is due to the equipment flag alone.
    EXPECT_EQ(leaves, QStringList{U("主灯")});
    dialog.show();
    dialog.grab().save(QStringLiteral("/tmp/h189-eximport.png"));
}

// Adds nothing to the fixture; it gives the dialog's tests a suite name of their own while they
// use the same project and message hook. They do not call Open, so there is no table to destroy.
class EquipInfoTest : public MainEquipmentTest {};

TEST_F(EquipInfoTest, WithoutParametersTheEditsSayMissingAndOkWritesNoSizes)
{
    TCaComponentSet* set = AddEquipment(U("灯A"), false);
    TCaComponent* comp = Place(set);
    // Preconditions: with either kind of parameter in the template, the matching edits would show
    // a value instead of 不存在.
    ASSERT_FALSE(comp->IsMeasurementExist());
    ASSERT_FALSE(comp->IsCompModelExist());
    TfrmEquipInfo dialog;
    dialog.InitComponent(comp);
    for (QLineEdit* edit : {dialog.edtEModel, dialog.edtHeight, dialog.edtWidth, dialog.edtThick}) {
        EXPECT_EQ(edit->text(), U("不存在")) << edit->objectName().toStdString();
        EXPECT_FALSE(edit->isEnabled());
    }
    for (QLabel* label : {dialog.lblHeightUnit, dialog.lblWidthUnit, dialog.lblThickUnit})
        EXPECT_TRUE(label->text().isEmpty());
    EXPECT_EQ(dialog.imgIcon->geometry(), QRect(3, 3, 24, 24));
    dialog.show();
    dialog.grab().save(QStringLiteral("/tmp/h189-equipinfo.png"));
    // With no picture the handler only tells so and asks nothing.
    dialog.btnIconDeleteClick();
    EXPECT_EQ(Texts, QStringList{U("该构件没有图片！")});
    // setText works on a disabled edit too, which plants a height the user could not have typed.
    // OK must not write it, so the component's height is still empty afterwards.
    dialog.edtHeight->setText(U("300"));
    dialog.btnOkClick();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The class was added without the flag, so it is OK that marks the component as main
    // equipment.
    EXPECT_TRUE(comp->GetIsMainEquipment());
    EXPECT_EQ(comp->GetCompHeight(), QString());
}

TEST_F(EquipInfoTest, SizeEditsTakeDigitsAndPointsAndNoPaste)
{
    TfrmEquipInfo dialog;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QLineEdit* edit = dialog.edtHeight;
    edit->setFocus();
    // The letters and the minus are dropped one by one as they arrive, which leaves 12.5.
    QTest::keyClicks(edit, QStringLiteral("1a2.5-x"));
    EXPECT_EQ(edit->text(), U("12.5"));
    // The clipboard holds only digits, so if the text stays 12.5 it is pasting itself that is
    // blocked, by either key combination, and not the characters.
    QApplication::clipboard()->setText(QStringLiteral("999"));
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(edit->text(), U("12.5"));
    edit->selectAll();
    // Cutting still works and replaces the 999 on the clipboard; undo then brings the text back.
    QTest::keyClick(edit, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), QString());
    EXPECT_EQ(QApplication::clipboard()->text(), U("12.5"));
    QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), U("12.5"));
    // Moves the cursor behind the text and drops any selection, so that Backspace removes just the
    // 5. The unfinished number 12. is accepted while typing.
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), U("12."));
    // The name edit is no size edit.
    QTest::keyClicks(dialog.edtEName, QStringLiteral("ab"));
    EXPECT_EQ(dialog.edtEName->text(), U("ab"));
}

TEST_F(EquipInfoTest, AChosenIconIsShownAtIconSizeAndDeletedOnYes)
{
    QTemporaryDir dir;
    // Neither square nor of icon size, so the 24 by 24 result below shows that the picture was
    // scaled.
    const QString file = PictureFile(dir, QSize(40, 30), Qt::red);
    TfrmEquipInfo dialog;
    // No component was given to the dialog; the icon is held by the dialog itself.
    ASSERT_TRUE(dialog.LoadIcon(file));
    EXPECT_EQ(dialog.ShownIcon().size(), QSize(24, 24));
    EXPECT_EQ(dialog.ShownIcon().pixelColor(5, 5), QColor(Qt::red));
    Answer = mrNo;
    dialog.btnIconDeleteClick();
    EXPECT_FALSE(dialog.ShownIcon().isNull());
    Answer = mrYes;
    dialog.btnIconDeleteClick();
    EXPECT_TRUE(dialog.ShownIcon().isNull());
    // Two clicks, two identical questions: the refused deletion does not keep the next one from
    // asking again.
    EXPECT_EQ(Texts, QStringList({U("是否确定删除当前构件图片？"), U("是否确定删除当前构件图片？")}));
    // A file that does not exist makes the load report failure through its result.
    EXPECT_FALSE(dialog.LoadIcon(dir.path() + QStringLiteral("/missing.bmp")));
}

} // namespace
