// The OK of the two table dialogs on tables drawn on a real DXF page: the legend's rows linked to
// library sets become main-equipment sets of the project tied to their symbols' blocks, the
// system-number table's records become loops with their main lines. Also the message window's
// close link that the point picks keep away.
#include "CadPickupSupport.h"
#include "BusiModel/component_sets/unCaComponentStore.h"
#include "BusiModel/component_sets/unCaComponentStoreIntf.h"
#include "BusiModel/component_sets/unCaSysComponent.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaParamConsts.h"
#include "BusiModel/foundation/ui/unMsgForm.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/systems/ui/unFrmLoopEditor.h"
#include "CommForm/unZephraGrid.h"
#include "BusiModel/systems/unCaLoop.h"
#include "Drawing/recognition/forms/unCaTxt2Expr.h"
#include "Drawing/view/fmPickCADLoopMsg.h"
#include "Drawing/view/fmPickCADMainEquipmentMsg.h"
#include "Drawing/view/fmSplitDelimiter.h"
#include "Forms/component_forms/unFrmCompSetProperties.h"
#include "Forms/component_forms/unFrmSelCompSetView.h"
#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QFile>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

using namespace viewtest;

namespace {

// Runs each dialog test against a component library of its own: SetUp points the application path
// at the temporary folder and makes a fresh store the current one, and TearDown undoes both. The
// static helpers imitate the user's grid actions in data row and work column numbers, so a test
// need not know that the data begins one grid row lower. Messages the dialogs raise land in Asked,
// and replies are taken from Answers. A test puts its rules and library sets in place before it
// reads a table.
class CadTableDialogsOkTest : public CadPickupTest {
protected:
    void SetUp() override
    {
        // The base part goes first because FDir and the drawing view come from it; the path and
        // the store are laid over them afterwards.
        CadPickupTest::SetUp();
        // Kept before the switch below, since AppPath() answers with the temporary folder from
        // then on.
        FOldAppPath = AppPath();
        SetAppPath(FDir.path());
        // The folder is made up front because a QFile opened for writing does not create missing
        // directories.
        ASSERT_TRUE(QDir(FDir.path()).mkpath(SysDataFolderName));
        FStore = std::make_unique<TCaComponentStore>();
        SetCurSysCompStore(FStore.get());
    }
    void TearDown() override
    {
        // The global pointer is cleared while the store still exists, so nothing reached during
        // the base teardown can look the store up through it. The store itself is freed after the
        // base teardown, which keeps the library sets alive for whatever the views still hold.
        SetCurSysCompStore(nullptr);
        CadPickupTest::TearDown();
        FStore.reset();
        SetAppPath(FOldAppPath);
    }
    // A point set of the system library with one component holding the parameters named.
    TCaSysComponentSet* AddLibrarySet(const QString& AName, const QStringList& AParams)
    {
        auto set = std::make_unique<TCaSysComponentSet>();
        set->SetOwner(FStore.get());
        set->SetName(AName);
        set->SetCompSpec(QStringLiteral("电气"));
        set->SetCompCategory(QStringLiteral("照明器具"));
        set->SetCompSubClass(QStringLiteral("灯具"));
        // Taken before the move; set is null once it has been handed to the store.
        TCaSysComponentSet* raw = set.get();
        EXPECT_GE(FStore->Add(std::move(set)), 0);
        auto comp = std::make_unique<TCaSysComponent>();
        comp->SetOwner(raw);
        comp->SetFName(AName);
        comp->SetCompDirect(cdHorizontal);
        (void)comp->GetParamList()->AddTestParam(ParamCodeDigitizerType, QStringLiteral("点"), QString(),
                                                 QStringLiteral("属性"), ptText, pitInput, etEditBox);
        for (const QString& p : AParams)
            (void)comp->GetParamList()->AddTestParam(p, QString(), QString(), QStringLiteral("属性"), ptText, pitInput,
                                                     etEditBox);
        EXPECT_GE(raw->IOwningList::Add(std::move(comp)), 0);
        return raw;
    }
    // Replaces the whole rule file with the given elements, as WriteOnly truncates what was there.
    // ABody is raw XML without escaping, so a pattern has to be valid as attribute text. The rules
    // have to be written before the step that applies them: reading the legend for the height
    // rules, the automatic linking for the name rules.
    static void WriteRules(const QByteArray& ABody)
    {
        QFile f(TCaTxt2Expr::SettingFileName());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Rules>" + ABody + "</Rules>");
    }
    static void PickRole(QComboBox* ABox, const QString& ARole)
    {
        ABox->setCurrentText(ARole);
        // setCurrentText does not raise textActivated, which Qt reserves for a choice by the user,
        // so the signal is sent by hand to make the dialog take the role over.
        emit ABox->textActivated(ARole);
    }
    // Types into a grid cell as the user does (the grid's edit ends with the new text).
    static void Type(TCaPickTableDialog* AForm, int ADataRow, int AWorkCol, const QString& AText)
    {
        // Grid row 0 is the heading with the role boxes, so data row 0 is grid row 1. GridColumn
        // does the same shift for the columns.
        AForm->Grid()->item(ADataRow + 1, AForm->GridColumn(AWorkCol))->setText(AText);
    }
    static void Tick(TCaPickTableDialog* AForm, int ADataRow, bool AOn = true)
    {
        // The tick boxes sit in grid column 1, to the left of the work columns.
        AForm->Grid()->item(ADataRow + 1, 1)->setCheckState(AOn ? Qt::Checked : Qt::Unchecked);
    }
    static void PickLibrary(TfrmSelCompSetView* AView, const QString& AName)
    {
        // Selects by the shown text; the change of the current row is what tells the view which
        // library set is picked.
        for (int i = 0; i < AView->lvCompSet->count(); ++i)
            if (AView->lvCompSet->item(i)->text() == AName)
                AView->lvCompSet->setCurrentRow(i);
        ASSERT_NE(AView->lvCompSet->currentItem(), nullptr) << AName.toStdString();
    }
    static QString ParamExpr(TCaComponentSet* ASet, const QString& ACode)
    {
        TCaCompParam* p = ASet->GetCurrentTemplate()->GetParamList()->GetItemByCode(ACode);
        return p ? p->GetParamExpr() : QStringLiteral("<none>");
    }
    // Leaves a picture of the dialog in the working directory for looking at; the test checks that
    // it was written, not what it shows.
    static void Save(QWidget* AWidget, const char* AName)
    {
        AWidget->repaint();
        EXPECT_TRUE(AWidget->grab().save(QString::fromLatin1(AName)));
    }
    // Searches the project's sets by name and gives the first match, or null when there is none.
    // The result belongs to the project, not to the caller.
    TCaComponentSet* ProjectSet(const QString& AName) const
    {
        for (int i = 0; i < Sets()->Count(); ++i)
            if (Sets()->GetSet(i)->GetName() == AName)
                return Sets()->GetSet(i);
        return nullptr;
    }
    // Drags a frame around the legend in picking mode and returns the dialog this opens. The frame
    // runs from (50, 1050) to (950, 650), 50 units outside the table at x 100..900 and y
    // 700..1000, so the border lines are inside it. The dialog is not modal: the call returns
    // while it is open and the test goes on working with it.
    TfrmPickCADMainEquipmentMsg* ReadLegend()
    {
        Mediator().SetPickupMetafileState(pmPicking);
        DragOn(FView->Image, ScreenOf(50, 1050), ScreenOf(950, 650));
        return FView->MainEquipmentMsgForm();
    }

    // Owns the library sets behind the raw pointers that AddLibrarySet returns, and has to outlive
    // the global pointer set in SetUp.
    std::unique_ptr<TCaComponentStore> FStore;
    // The application path before the test, put back as the last step of TearDown.
    QString FOldAppPath;
};

// A legend of three rows and four columns (name, model, height, symbol) at x 100..900,
// y 1000..700; the symbols are blocks "灯" (first row) and "筒" (second row).
void LegendTable(cadtest::TDrawingMaker& d, TsgDXFLayer* layer, const QStringList& ACells,
                 const QStringList& ABlocks = {QStringLiteral("灯"), QStringLiteral("筒"), QString()})
{
    // Four horizontal and five vertical lines enclose three rows of 100 and four columns of 200
    // units.
    for (const double y : {1000, 900, 800, 700})
        d.Line(layer, 100, y, 900, y);
    for (const double x : {100, 300, 500, 700, 900})
        d.Line(layer, x, 700, x, 1000);
    // ACells runs row by row over the three text columns; the fourth holds the symbols. Cell 5 has
    // column 5 % 3 = 2 and row 5 / 3 = 1, so its text starts at (510, 830), inside x 500..700 and
    // y 800..900. Empty cells draw no text, and a list shorter than nine leaves the remaining
    // cells blank.
    for (int k = 0; k < ACells.size(); ++k)
        if (!ACells[k].isEmpty())
            AddText(d, layer, 110 + 200 * (k % 3), 930 - 100 * (k / 3), ACells[k], 30);
    // Only "筒" is built here; "灯" has to be in the drawing already for BlockByName to find it. The
    // block is registered before its line is added, because AddEntity needs the block as the
    // target.
    auto tube = std::make_unique<TsgDXFBlock>();
    tube->Name = QStringLiteral("筒");
    TsgDXFBlock* b = d.Conv().AddBlock(std::move(tube));
    auto inner = std::make_unique<TsgDXFLine>();
    inner->Point1 = {30, 30, 0};
    inner->SetLayer(layer);
    inner->Loads(&d.Conv());
    d.Conv().AddEntity(std::move(inner), b);
    for (int r = 0; r < ABlocks.size(); ++r) {
        if (ABlocks[r].isEmpty())
            continue;
        // The symbol of row r is inserted at x 780, in the fourth column, and at the height of
        // that row's texts: row 1 gives y 830. An empty name leaves the row without a symbol.
        auto insert = std::make_unique<TsgDXFInsert>();
        insert->SetBlock(d.Conv().BlockByName(ABlocks[r]));
        insert->BlockName = ABlocks[r];
        insert->Point = {780, 930.0 - 100 * r, 0};
        d.Add(std::move(insert), layer);
    }
}

// Takes one legend through the whole dialog: conversion on reading, roles, linking by hand,
// renaming in the frame, edits in the grid, and the checks of OK in the order they are made. The
// steps build on each other, since row 0 stays linked to "吸顶灯" and row 1 to "普通灯具" until the end.
TEST_F(CadTableDialogsOkTest, LegendCellsAreConvertedAndLinkedRowsBecomeMainEquipmentSets)
{
    // "H=2.8m" matches with 2.8 captured, and [x]*1000 turns it into 2800.
    WriteRules(R"X(<MountingHeight><R Pattern="^H=(\d+(?:\.\d+)?)m$" Expr="[x]*1000"/></MountingHeight>)X");
    // This set has parameters for the model and the type, the next one just the height, so the two
    // links show a parameter being filled and one being added.
    AddLibrarySet(QStringLiteral("吸顶灯"), {QStringLiteral("安装高度"), QStringLiteral("安装部位"),
                                            QStringLiteral("构件类型"), QStringLiteral("规格型号")});
    AddLibrarySet(QStringLiteral("普通灯具"), {QStringLiteral("安装高度")});
    PlainLamps();   // a project set "灯具"
    ShowDrawing([](cadtest::TDrawingMaker& d, TsgDXFLayer* layer) {
        // The cells cover the cases of the conversion: a height the rule matches, a product that
        // evaluates (3*2 gives 6), a quotient that cannot be evaluated (1/0 stays text), and plain
        // words and numbers that stay as they are.
        LegendTable(d, layer,
                    {QStringLiteral("吸顶灯"), QStringLiteral("YG1"), QStringLiteral("H=2.8m"),
                     QStringLiteral("筒灯"), QStringLiteral("3*2"), QStringLiteral("吸顶"),
                     QStringLiteral("壁灯"), QStringLiteral("1/0"), QStringLiteral("2.5")});
    });
    TfrmPickCADMainEquipmentMsg* form = ReadLegend();
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(form->isVisible());
    ASSERT_EQ(form->DataRowCount(), 3);
    // The symbol column is not a work column, so four drawn columns give three.
    ASSERT_EQ(form->WorkColCount(), 3);
    // Every cell went through the height rules and the evaluation, whatever its column.
    const QStringList expected{QStringLiteral("吸顶灯"), QStringLiteral("YG1"), QStringLiteral("2800"),
                               QStringLiteral("筒灯"),   QStringLiteral("6"),   QStringLiteral("吸顶"),
                               QStringLiteral("壁灯"),   QStringLiteral("1/0"), QStringLiteral("2.5")};
    for (int k = 0; k < expected.size(); ++k)
        EXPECT_EQ(form->Cell(k / 3, k % 3), expected[k]) << k;

    Asked.clear();
    PickRole(form->RoleBox(0), QStringLiteral("构件名称"));
    PickRole(form->RoleBox(1), QStringLiteral("规格型号"));
    // Column 2 now holds 2800, 吸顶 and 2.5. The role accepts numbers and the words 吸顶 and 吊顶, so
    // taking it raises no message.
    PickRole(form->RoleBox(2), QStringLiteral("安装高度(mm)"));
    EXPECT_TRUE(Asked.isEmpty()) << "the words of a height are heights: " << Asked.join(',').toStdString();
    EXPECT_EQ(form->Role(2), QStringLiteral("安装高度(mm)"));

    // Linking by hand: nothing picked, then the ticked first row.
    QTest::mouseClick(form->btnApply, Qt::LeftButton);
    EXPECT_EQ(Asked.last(), QStringLiteral("请选择要关联的构件类！"));
    PickLibrary(form->frmSelCompSetView, QStringLiteral("吸顶灯"));
    // The heading becomes the current row and no row is ticked, so the button has a library set
    // but no row to link.
    form->Grid()->setCurrentCell(0, 0);
    QTest::mouseClick(form->btnApply, Qt::LeftButton);
    EXPECT_EQ(Asked.last(), QStringLiteral("请选择要关联的数据！"));
    Tick(form, 0);
    QTest::mouseClick(form->btnApply, Qt::LeftButton);
    ASSERT_TRUE(form->RowLinked(0));
    // Linking clears the tick, so a second press does not link the row again by accident of an old
    // mark.
    EXPECT_FALSE(form->IsTicked(0));
    TCaComponentSet* first = form->Row(0)->NewCompSet();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetName(), QStringLiteral("吸顶灯"));
    EXPECT_TRUE(first->GetIsMainEquipment());
    EXPECT_EQ(first->GetCompModel(), QStringLiteral("YG1"));
    EXPECT_EQ(first->GetInstallHeight(), QStringLiteral("2800"));
    EXPECT_EQ(ParamExpr(first, QStringLiteral("规格型号")), QStringLiteral("YG1"));
    EXPECT_EQ(ParamExpr(first, QStringLiteral("安装高度")), QStringLiteral("2800"));
    EXPECT_EQ(ParamExpr(first, QStringLiteral("构件类型")), QStringLiteral("吸顶灯"));
    // GridColumn(3) is one past the last of the work columns 0..2; the column after that shows the
    // name of the linked library set.
    EXPECT_EQ(form->Grid()->item(1, form->GridColumn(3) + 1)->text(), QStringLiteral("吸顶灯")) << "SubClass";

    // The current second row to a set without model or position parameters.
    form->Grid()->setCurrentCell(2, form->GridColumn(0));
    EXPECT_EQ(form->frmSelCompSetView->GetSelectCompSet()->GetName(), QStringLiteral("吸顶灯"))
        << "an unlinked row shows the set picked last";
    PickLibrary(form->frmSelCompSetView, QStringLiteral("普通灯具"));
    QTest::mouseClick(form->btnApply, Qt::LeftButton);
    TCaComponentSet* second = form->Row(1)->NewCompSet();
    ASSERT_NE(second, nullptr);
    // The word in the height column goes to the install position instead of the height, so the
    // height parameter below stays present but empty.
    EXPECT_EQ(second->GetInstallPosition(), QStringLiteral("吸顶"));
    EXPECT_EQ(ParamExpr(second, QStringLiteral("安装高度")), QString()) << "a word is no height";
    // "普通灯具" has no model parameter, so linking creates one in the group "描述" and fills it from
    // the model column.
    TCaCompParam* model = second->GetCurrentTemplate()->GetParamList()->GetItemByCode(QStringLiteral("规格型号"));
    ASSERT_NE(model, nullptr) << "a model parameter is added";
    EXPECT_EQ(model->GetParamExpr(), QStringLiteral("6"));
    EXPECT_EQ(model->GetGroup(), QStringLiteral("描述"));
    EXPECT_EQ(form->frmTempCompSetProperties->GetCompSet(), second) << "the frame shows the current row's set";
    EXPECT_FALSE(form->chkAutoName->isVisibleTo(form)) << "no naming rule applies";
    Save(form, "cad_legend_linked.png");

    // The name typed into the frame: refused when empty or taken, else it names the row.
    IZephraDataProvider* frame = form->frmTempCompSetProperties->zqgParamExpr->GetProvider();
    // SetEditText answers 0 when the name is taken over and something else when it is refused.
    // "吸顶灯" is taken by the set of row 0 and "灯具" by the project set made at the start, which is
    // why the two messages differ. After a refusal the grid still shows the old name.
    const struct {
        const char* Name;
        const char* Message;
    } refusals[] = {
        {"", "构件名称不能为空或者全为空格！"},   // the frame's own check comes first
        {"吸顶灯", "已有和[吸顶灯]同名的临时工程构件类，请重新命名!"},
        {"灯具", "已有和[灯具]同名的工程构件类，请重新命名!"},
    };
    for (const auto& r : refusals) {
        EXPECT_NE(frame->SetEditText(0, QStringLiteral("ParamExpr"), QString::fromUtf8(r.Name)), 0) << r.Name;
        EXPECT_EQ(Asked.last(), QString::fromUtf8(r.Message));
        EXPECT_EQ(form->Cell(1, 0), QStringLiteral("筒灯"));
    }
    // An accepted name goes both to the grid cell and to the row's set, while the other cells of
    // the row are left alone.
    ASSERT_EQ(frame->SetEditText(0, QStringLiteral("ParamExpr"), QStringLiteral("筒灯2")), 0);
    EXPECT_EQ(form->Cell(1, 0), QStringLiteral("筒灯2"));
    EXPECT_EQ(second->GetName(), QStringLiteral("筒灯2"));
    EXPECT_EQ(form->Cell(1, 1), QStringLiteral("6")) << "the model stays";
    // A linked row shows its own library set in the picker.
    form->Grid()->setCurrentCell(1, form->GridColumn(0));
    EXPECT_EQ(form->frmSelCompSetView->GetSelectCompSet()->GetName(), QStringLiteral("吸顶灯"));
    form->Grid()->setCurrentCell(2, form->GridColumn(0));
    EXPECT_EQ(form->frmSelCompSetView->GetSelectCompSet()->GetName(), QStringLiteral("普通灯具"));

    // Edits of linked rows reach their sets; refused ones change nothing.
    Type(form, 0, 0, QString());
    EXPECT_EQ(Asked.last(), QStringLiteral("构件名称不能为空！"));
    EXPECT_EQ(form->Cell(0, 0), QStringLiteral("吸顶灯"));
    Type(form, 1, 2, QStringLiteral("abc"));
    EXPECT_EQ(Asked.last(), QStringLiteral("安装高度只允许为数字、吸顶、吊顶或空！"));
    EXPECT_EQ(form->Cell(1, 2), QStringLiteral("吸顶"));
    Type(form, 0, 1, QStringLiteral("YG2"));
    EXPECT_EQ(first->GetCompModel(), QStringLiteral("YG2"));

    // OK: a name of the project, then a name twice in the table.
    Type(form, 1, 0, QStringLiteral("灯具"));
    QTest::mouseClick(form->btnOK, Qt::LeftButton);
    EXPECT_EQ(Asked.last(), QStringLiteral("行 2 的构件名称和工程中已有的构件重名，请修改！"));
    EXPECT_TRUE(form->IsTicked(1));
    EXPECT_TRUE(form->isVisible());
    Type(form, 1, 0, QStringLiteral("吸顶灯"));
    QTest::mouseClick(form->btnOK, Qt::LeftButton);
    EXPECT_EQ(Asked.last(), QStringLiteral("行 1,2 的构件名称重复，请修改！"));
    Type(form, 1, 0, QStringLiteral("筒灯"));
    // The duplicate check has ticked both rows. The ticks are removed so that the mark on row 3
    // further down can come from nothing but its own question.
    Tick(form, 0, false);
    Tick(form, 1, false);

    // The unlinked third row: No keeps the dialog and ticks it, Yes makes the two sets.
    const int before = Sets()->Count();
    // One No is queued. The second press finds the queue empty and gets the default reply, which
    // lets the dialog close.
    Answers = {mrNo};
    QTest::mouseClick(form->btnOK, Qt::LeftButton);
    EXPECT_EQ(Asked.last(), QStringLiteral("记录行 3 没有设置参照构件类，是否确定退出？"));
    EXPECT_TRUE(form->IsTicked(2));
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(Sets()->Count(), before);
    QTest::mouseClick(form->btnOK, Qt::LeftButton);
    EXPECT_FALSE(form->isVisible());
    // Two of three rows are linked, and the unlinked one adds nothing to the project.
    ASSERT_EQ(Sets()->Count(), before + 2);
    TCaComponentSet* lamp = ProjectSet(QStringLiteral("吸顶灯"));
    TCaComponentSet* tube = ProjectSet(QStringLiteral("筒灯"));
    ASSERT_TRUE(lamp && tube);
    EXPECT_NE(lamp, first) << "the project holds copies";
    EXPECT_TRUE(lamp->GetIsMainEquipment() && tube->GetIsMainEquipment());
    EXPECT_EQ(lamp->GetCompModel(), QStringLiteral("YG2"));
    // The name of the block drawn in the row is stored with the set and also keys the
    // main-equipment table, so a block met in the drawing leads to its set.
    EXPECT_EQ(lamp->GetRelatedInsertName(), QStringLiteral("灯"));
    EXPECT_EQ(tube->GetRelatedInsertName(), QStringLiteral("筒"));
    EXPECT_EQ(Sets()->GetMainEquipHashTableList()->Find(QStringLiteral("灯")), lamp);
    EXPECT_EQ(Sets()->GetMainEquipHashTableList()->Find(QStringLiteral("筒")), tube);
    EXPECT_EQ(lamp->GetOwner(), Sets());
}

// Rows are linked by the name rules instead of by hand. Both lamp names contain "灯", which the
// rule turns into the library set "吸顶灯", and both rows use the same block, which shows that a
// block can stand for one set at most.
TEST_F(CadTableDialogsOkTest, AutomaticLinkingMapsNamesAndOneBlockNamesOneSet)
{
    // The CODE is the speciality given to the library sets by AddLibrarySet, so the rule applies
    // while that speciality is the one chosen at the right.
    WriteRules(R"X(<ComponentSet><S CODE="电气"><R Pattern="灯" Expr="吸顶灯"/></S></ComponentSet>)X");
    AddLibrarySet(QStringLiteral("吸顶灯"), {QStringLiteral("安装高度")});
    ShowDrawing([](cadtest::TDrawingMaker& d, TsgDXFLayer* layer) {
        LegendTable(d, layer,
                    {QStringLiteral("灯A"), QString(), QString(), QStringLiteral("灯B"), QString(), QString(),
                     QStringLiteral("开关"), QString(), QString()},
                    {QStringLiteral("灯"), QStringLiteral("灯"), QString()});
    });
    TfrmPickCADMainEquipmentMsg* form = ReadLegend();
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(form->DataRowCount(), 3);
    ASSERT_EQ(form->WorkColCount(), 1) << "the empty columns are left out";
    Asked.clear();
    // Without a name column there is nothing to look up, so the button complains before it asks
    // whether to link.
    QTest::mouseClick(form->btnAutoRelation, Qt::LeftButton);
    EXPECT_EQ(Asked, QStringList{QStringLiteral("没有设置构件名称一列，请设置！")});
    PickRole(form->RoleBox(0), QStringLiteral("构件名称"));
    Answers = {mrNo};
    QTest::mouseClick(form->btnAutoRelation, Qt::LeftButton);
    EXPECT_EQ(Asked.last(), QStringLiteral("自动关联右侧所选专业的构件类，是否关联？"));
    EXPECT_FALSE(form->RowLinked(0)) << "No links nothing";
    QTest::mouseClick(form->btnAutoRelation, Qt::LeftButton);
    EXPECT_TRUE(form->RowLinked(0));
    EXPECT_TRUE(form->RowLinked(1));
    EXPECT_FALSE(form->RowLinked(2)) << "no rule and no library set of that name";
    EXPECT_EQ(form->Row(0)->GetSubClass(), QStringLiteral("吸顶灯"));
    // The library set gives the parameters, the name cell gives the name: the set is called "灯B",
    // not "吸顶灯".
    EXPECT_EQ(form->Row(1)->NewCompSet()->GetName(), QStringLiteral("灯B"));

    // No answer is queued, so the question about row 3 gets the default reply and the two linked
    // rows go into the project.
    QTest::mouseClick(form->btnOK, Qt::LeftButton);
    EXPECT_EQ(Asked.last(), QStringLiteral("记录行 3 没有设置参照构件类，是否确定退出？"));
    EXPECT_FALSE(form->isVisible());
    TCaComponentSet* a = ProjectSet(QStringLiteral("灯A"));
    TCaComponentSet* b = ProjectSet(QStringLiteral("灯B"));
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->GetRelatedInsertName(), QStringLiteral("灯"));
    // Rows are taken in order, so "灯A" gets the block first. "灯B" still becomes a set, just
    // without a block of its own.
    EXPECT_EQ(b->GetRelatedInsertName(), QString()) << "the block already names the first set";
    EXPECT_EQ(Sets()->GetMainEquipHashTableList()->Find(QStringLiteral("灯")), a);
}

// Copies a cell within the grid and then deletes columns whose roles have filled a set, to see
// that the values given by a deleted column leave the set again.
TEST_F(CadTableDialogsOkTest, LegendCellsAreCopiedAndColumnsDeletedWithWhatTheyGaveTheSets)
{
    AddLibrarySet(QStringLiteral("吸顶灯"), {QStringLiteral("安装高度")});
    ShowDrawing([](cadtest::TDrawingMaker& d, TsgDXFLayer* layer) {
        LegendTable(d, layer,
                    {QStringLiteral("吸顶灯"), QStringLiteral("YG1"), QStringLiteral("2.5"), QStringLiteral("筒灯"),
                     QStringLiteral("T2"), QStringLiteral("3")});
    });
    TfrmPickCADMainEquipmentMsg* form = ReadLegend();
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(form->WorkColCount(), 3);
    PickRole(form->RoleBox(0), QStringLiteral("构件名称"));
    PickRole(form->RoleBox(1), QStringLiteral("规格型号"));
    PickLibrary(form->frmSelCompSetView, QStringLiteral("吸顶灯"));
    form->Grid()->setCurrentCell(1, form->GridColumn(0));
    QTest::mouseClick(form->btnApply, Qt::LeftButton);
    TCaComponentSet* set = form->Row(0)->NewCompSet();
    ASSERT_NE(set, nullptr);
    ASSERT_EQ(set->GetCompModel(), QStringLiteral("YG1"));

    // The copied cell is "YG1" of data row 0. It is pasted into data row 1, column 2, and is
    // looked for there again after the columns have moved.
    form->Grid()->setCurrentCell(1, form->GridColumn(1));
    ASSERT_TRUE(form->CanCopyCell());
    form->CopyCell();
    form->Grid()->setCurrentCell(2, form->GridColumn(3) + 1);
    EXPECT_FALSE(form->CanPasteCell()) << "only into a Prop column";
    form->Grid()->setCurrentCell(2, form->GridColumn(2));
    form->PasteCell();
    EXPECT_EQ(form->Cell(1, 2), QStringLiteral("YG1")) << "pasted without the checks";

    Asked.clear();
    form->Grid()->clearSelection();
    // Selecting the heading cell marks the column for deletion. Going through the selection model
    // leaves the current cell where it is, and the selection is cleared first so that no other
    // column is taken along.
    form->Grid()->selectionModel()->select(form->Grid()->model()->index(0, form->GridColumn(1)), QItemSelectionModel::Select);
    form->DeleteColumns();
    EXPECT_EQ(Asked.last(), QStringLiteral("是否删除当前所选中的列？"));
    ASSERT_EQ(form->WorkColCount(), 2);
    // The name column is still there, so the name survives this deletion and is lost with the next
    // one.
    EXPECT_EQ(set->GetCompModel(), QString()) << "the model column took the models with it";
    EXPECT_EQ(set->GetName(), QStringLiteral("吸顶灯"));
    form->Grid()->clearSelection();
    form->Grid()->selectionModel()->select(form->Grid()->model()->index(0, form->GridColumn(0)), QItemSelectionModel::Select);
    form->DeleteColumns();
    EXPECT_EQ(form->WorkColCount(), 1);
    EXPECT_EQ(set->GetName(), QString());
    // After both deletions the former column 2 is column 0, and data row 1 shows the text pasted
    // into it.
    EXPECT_EQ(form->Cell(1, 0), QStringLiteral("YG1"));
}

// Each row carries its own link and set: linking again fills the same set anew, a copied row
// gets a set of its own, deleting a row takes its link with it, and emptying the dialog while
// the frame shows a row's set lets the frame go first.
TEST_F(CadTableDialogsOkTest, LinksAndSetsStayWithTheirRows)
{
    // "吸顶灯" has no extra parameter and "筒灯" has the height, so the presence of the height tells
    // which library set a row was composed from.
    TCaSysComponentSet* ceiling = AddLibrarySet(QStringLiteral("吸顶灯"), {});
    TCaSysComponentSet* tube = AddLibrarySet(QStringLiteral("筒灯"), {QStringLiteral("安装高度")});
    ShowDrawing([](cadtest::TDrawingMaker& d, TsgDXFLayer* layer) {
        LegendTable(d, layer,
                    {QStringLiteral("灯A"), QStringLiteral("M1"), QString(), QStringLiteral("灯B"), QStringLiteral("M2"),
                     QString(), QStringLiteral("灯C"), QStringLiteral("M3"), QString()});
    });
    TfrmPickCADMainEquipmentMsg* form = ReadLegend();
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(form->DataRowCount(), 3);
    ASSERT_EQ(form->WorkColCount(), 2);
    PickRole(form->RoleBox(0), QStringLiteral("构件名称"));
    // The third column is empty and left out, so there are two work columns and the link column
    // follows the one at GridColumn(2). The number is kept because no column is added or removed
    // in this test.
    const int subClass = form->GridColumn(form->WorkColCount()) + 1;

    PickLibrary(form->frmSelCompSetView, QStringLiteral("吸顶灯"));
    form->Grid()->setCurrentCell(1, form->GridColumn(0));
    QTest::mouseClick(form->btnApply, Qt::LeftButton);
    // The row object is held by its address, so the checks below can follow it when copying and
    // deleting change its number.
    TCaWorkRow* first = form->Row(0);
    ASSERT_TRUE(form->RowLinked(0));
    EXPECT_TRUE(first->GetIsRelation());
    EXPECT_EQ(first->GetSubClass(), QStringLiteral("吸顶灯"));
    EXPECT_EQ(first->CompSetObj, ceiling);
    TCaComponentSet* set = first->NewCompSet();
    EXPECT_EQ(form->RowCompSet(0), set);
    EXPECT_EQ(set->GetName(), QStringLiteral("灯A"));
    EXPECT_EQ(form->frmTempCompSetProperties->GetCompSet(), set);
    // An unlinked row does own an empty set, reachable through NewCompSet, but RowCompSet answers
    // null for it. Code that asks for the set of a row therefore has to tell the two apart.
    for (int r : {1, 2}) {
        EXPECT_FALSE(form->RowLinked(r)) << r;
        EXPECT_EQ(form->RowCompSet(r), nullptr) << r;
        EXPECT_EQ(form->Row(r)->NewCompSet()->GetName(), QString()) << "an unlinked row's set stays empty";
        EXPECT_EQ(form->Grid()->item(r + 1, subClass)->text(), QString()) << r;
    }

    // Linked again: the row's one set is composed anew from the other library set.
    PickLibrary(form->frmSelCompSetView, QStringLiteral("筒灯"));
    QTest::mouseClick(form->btnApply, Qt::LeftButton);
    // The set object stays the same and its contents are replaced. The single template proves that
    // the second composition was not appended to the first.
    EXPECT_EQ(first->NewCompSet(), set);
    EXPECT_EQ(first->CompSetObj, tube);
    EXPECT_EQ(first->GetSubClass(), QStringLiteral("筒灯"));
    EXPECT_EQ(form->Grid()->item(1, subClass)->text(), QStringLiteral("筒灯"));
    ASSERT_EQ(set->GetTemplateCount(), 1);
    EXPECT_EQ(ParamExpr(set, QStringLiteral("安装高度")), QString()) << "the new library set's parameters";
    EXPECT_EQ(set->GetName(), QStringLiteral("灯A"));
    EXPECT_EQ(form->frmTempCompSetProperties->GetCompSet(), set) << "the frame shows the row's set again";

    // Copied: the copy goes first with a set of its own; deleting it leaves the original.
    form->Grid()->setCurrentCell(1, form->GridColumn(0));
    QTest::mouseClick(form->btnCopyRow, Qt::LeftButton);
    ASSERT_EQ(form->DataRowCount(), 4);
    EXPECT_EQ(form->Row(1), first) << "the original moved down";
    ASSERT_TRUE(form->RowLinked(0));
    // The copy has the same name, owner and library set, but its own set object, so deleting it
    // cannot free the set of the original.
    EXPECT_NE(form->RowCompSet(0), set);
    EXPECT_EQ(form->RowCompSet(0)->GetName(), QStringLiteral("灯A"));
    EXPECT_EQ(form->RowCompSet(0)->GetOwner(), set->GetOwner());
    EXPECT_EQ(form->Row(0)->CompSetObj, tube);
    Tick(form, 0);
    Answers = {mrYes};
    // The copy is the ticked row; with the heading as the current row, the tick alone decides what
    // is deleted.
    form->Grid()->setCurrentCell(0, 0);
    for (QAction* a : form->PopupMenu->actions())
        if (a->text() == QStringLiteral("删除行"))
            a->trigger();
    ASSERT_EQ(form->DataRowCount(), 3);
    EXPECT_EQ(form->Row(0), first);
    // The original is back at row 0 with its set, and the texts of the link column have moved
    // along with the rows.
    EXPECT_EQ(form->RowCompSet(0), set);
    EXPECT_FALSE(form->RowLinked(1));
    EXPECT_EQ(form->Cell(1, 0), QStringLiteral("灯B"));
    EXPECT_EQ(form->Grid()->item(1, subClass)->text(), QStringLiteral("筒灯"));
    EXPECT_EQ(form->Grid()->item(2, subClass)->text(), QString());

    // OK adds the linked row's set only.
    const int before = Sets()->Count();
    Answers = {mrYes};
    QTest::mouseClick(form->btnOK, Qt::LeftButton);
    EXPECT_EQ(Asked.last(), QStringLiteral("记录行 2,3 没有设置参照构件类，是否确定退出？"));
    EXPECT_EQ(Sets()->Count(), before + 1);
    ASSERT_NE(ProjectSet(QStringLiteral("灯A")), nullptr);
    EXPECT_NE(ProjectSet(QStringLiteral("灯A")), set) << "a copy goes into the project";
}

// The property frame holds a pointer to the set of the current row, and Clear destroys the rows
// together with their sets. The frame has to be detached first, otherwise it would be left
// pointing at a freed set.
TEST_F(CadTableDialogsOkTest, EmptyingTheDialogLetsTheFrameGoFirst)
{
    AddLibrarySet(QStringLiteral("吸顶灯"), {});
    ShowDrawing([](cadtest::TDrawingMaker& d, TsgDXFLayer* layer) {
        LegendTable(d, layer, {QStringLiteral("灯A"), QStringLiteral("M1")});
    });
    TfrmPickCADMainEquipmentMsg* form = ReadLegend();
    ASSERT_NE(form, nullptr);
    PickRole(form->RoleBox(0), QStringLiteral("构件名称"));
    PickLibrary(form->frmSelCompSetView, QStringLiteral("吸顶灯"));
    form->Grid()->setCurrentCell(1, form->GridColumn(0));
    QTest::mouseClick(form->btnApply, Qt::LeftButton);
    ASSERT_EQ(form->frmTempCompSetProperties->GetCompSet(), form->RowCompSet(0));
    form->Clear();
    EXPECT_EQ(form->DataRowCount(), 0);
    EXPECT_EQ(form->frmTempCompSetProperties->GetCompSet(), nullptr);
    // Read again: a fresh table of unlinked rows.
    ASSERT_EQ(ReadLegend(), form);
    ASSERT_EQ(form->DataRowCount(), 1);
    EXPECT_FALSE(form->RowLinked(0));
}

// The pattern "(" is an unclosed group and does not compile. The rules are applied to several
// cells while reading, yet the message may come just once, and the evaluation after the rules
// still runs (3*2 gives 6).
TEST_F(CadTableDialogsOkTest, ABadHeightRuleIsReportedOnceAndTheCellsStayAsRead)
{
    WriteRules(R"X(<MountingHeight><R Pattern="(" Expr="[x]"/></MountingHeight>)X");
    ShowDrawing([](cadtest::TDrawingMaker& d, TsgDXFLayer* layer) {
        LegendTable(d, layer, {QStringLiteral("灯A"), QStringLiteral("3*2"), QString(), QStringLiteral("灯B")});
    });
    // Cleared before the reading, because the message appears while the table is read and not on a
    // later button.
    Asked.clear();
    TfrmPickCADMainEquipmentMsg* form = ReadLegend();
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(form->isVisible());
    ASSERT_EQ(Asked.size(), 1) << Asked.join('|').toStdString();
    EXPECT_FALSE(Asked.first().isEmpty());
    EXPECT_EQ(form->Cell(0, 0), QStringLiteral("灯A"));
    EXPECT_EQ(form->Cell(0, 1), QStringLiteral("6")) << "still evaluated";
}

// With no row linked at all, OK asks one general question instead of listing row numbers. No keeps
// the dialog open; the default reply closes it and leaves the project's sets as they were.
TEST_F(CadTableDialogsOkTest, NothingLinkedAsksBeforeClosing)
{
    ShowDrawing([](cadtest::TDrawingMaker& d, TsgDXFLayer* layer) {
        LegendTable(d, layer, {QStringLiteral("灯A"), QString(), QString(), QStringLiteral("灯B")});
    });
    TfrmPickCADMainEquipmentMsg* form = ReadLegend();
    ASSERT_NE(form, nullptr);
    PickRole(form->RoleBox(0), QStringLiteral("构件名称"));
    const int before = Sets()->Count();
    Asked.clear();
    Answers = {mrNo};
    QTest::mouseClick(form->btnOK, Qt::LeftButton);
    EXPECT_EQ(Asked, QStringList{QStringLiteral("没有设置参照构件类，是否确定退出？")}) << "no question about the rows";
    EXPECT_TRUE(form->isVisible());
    QTest::mouseClick(form->btnOK, Qt::LeftButton);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(Sets()->Count(), before);
}

// A system-number table drawn as three columns of records: name, notes, laying code.
void LoopTable(cadtest::TDrawingMaker& d, TsgDXFLayer* layer)
{
    const char* cells[3][3] = {{"WL1", "照明", "CC"}, {"WL2", "插座", "ACC"}, {"WL2", "备用", ""}};
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r)
            if (*cells[c][r])
                AddText(d, layer, 100 + 300 * c, 500 - 100 * r, QString::fromUtf8(cells[c][r]), 50);
}

// Leads the loop table through the refusals of OK one after another, correcting a single thing
// each time, and then checks the loops and main lines made from it. At the end the rows are WL4
// with "导线", WL2 without a main line, and WL3 with "BV-4".
TEST_F(CadTableDialogsOkTest, TheLoopTableMakesLoopsWithTheirMainLines)
{
    TCaComponentSet* wire = AddSet(QStringLiteral("导线"), tdtLines);
    ShowDrawing(LoopTable);
    auto* loops = dynamic_cast<TCaLoopList*>(FPrj->CurLoopList());
    ASSERT_NE(loops, nullptr);
    ASSERT_EQ(loops->Count(), 1) << "WL1 of the fixture";
    // Makes a detached set like the dialog's own: the same owner as the wire and a copy of its
    // contents. The name is set after Assign, which would otherwise overwrite it.
    const auto relatedCopy = [wire](const QString& AName) {
        auto set = std::make_unique<TCaComponentSet>();
        set->SetOwner(wire->GetOwner());
        set->Assign(wire);
        set->SetName(AName);
        return set;
    };
    bool shown = false;
    // The loop dialog is modal, so the drag further down does not return until it is closed. The
    // handler has to be registered before that drag, and the flag shows that it has run.
    WhenModal<TfrmPickCADLoopMsg>([&](TfrmPickCADLoopMsg* d) {
        shown = true;
        ASSERT_EQ(d->DataRowCount(), 3);
        Asked.clear();
        // Closing otherwise than by OK asks first.
        Answers = {mrNo};
        QTest::mouseClick(d->btnCancel, Qt::LeftButton);
        EXPECT_EQ(Asked.last(), QStringLiteral("确定要关闭系统回路识别窗体？"));
        EXPECT_TRUE(d->isVisible());
        QTest::mouseClick(d->btnOK, Qt::LeftButton);
        EXPECT_EQ(Asked.last(), QStringLiteral("没有设置回路名称一列，请设置！"));
        PickRole(d->RoleBox(0), QStringLiteral("回路名称"));
        PickRole(d->RoleBox(1), QStringLiteral("备注"));
        PickRole(d->RoleBox(2), QStringLiteral("水平敷设方式"));

        // The ellipsis of a row without a main line offers the line sets; cancelled, nothing.
        bool chose = false;
        // Registered before the click for the same reason: the click on the ellipsis does not
        // return while the inner dialog is open.
        WhenModal<TfrmLoopEditor>([&](TfrmLoopEditor* e) {
            chose = true;
            EXPECT_EQ(e->windowTitle(), QStringLiteral("选择管线"));
            e->reject();
        });
        // The buttons are named by data row counted from 0, so btnRelated1 belongs to the second
        // row, the one reported as "行 2".
        QToolButton* ellipsis = d->findChild<QToolButton*>(QStringLiteral("btnRelated1"));
        ASSERT_NE(ellipsis, nullptr);
        QTest::mouseClick(ellipsis, Qt::LeftButton);
        EXPECT_TRUE(chose);
        EXPECT_EQ(d->RelatedCompSet(1), nullptr);

        // The dialog takes the sets over. Two carry the name of a set the project has and one a
        // new name, which decides at the end whether a set is reused or added.
        d->SetRelatedCompSet(0, relatedCopy(QStringLiteral("导线")));
        d->SetRelatedCompSet(1, relatedCopy(QStringLiteral("导线")));
        d->SetRelatedCompSet(2, relatedCopy(QStringLiteral("BV-4")));
        EXPECT_EQ(d->Grid()->item(3, d->GridColumn(3))->text(), QStringLiteral("BV-4"));
        QTest::mouseClick(d->btnOK, Qt::LeftButton);
        // Duplicates within the table are reported before the clash of "WL1" with the project,
        // though both are present at this point.
        EXPECT_EQ(Asked.last(), QStringLiteral("行 2,3 的“回路名称”列值存在重复，请修改！"));
        EXPECT_TRUE(d->IsTicked(1) && d->IsTicked(2));
        EXPECT_EQ(d->Grid()->currentRow(), 0);
        // The refusal ticked these rows; the marks are cleared so that the next check starts from
        // an unmarked table.
        Tick(d, 1, false);
        Tick(d, 2, false);
        Type(d, 2, 0, QStringLiteral("WL3"));
        QTest::mouseClick(d->btnOK, Qt::LeftButton);
        EXPECT_EQ(Asked.last(), QStringLiteral("行 1 的“回路名称”列值和工程中已有的回路名称重名，请修改！"));
        Tick(d, 0, false);
        // 51 characters, one more than the 50 allowed.
        Type(d, 0, 0, QString(QStringLiteral("W")).repeated(51));
        QTest::mouseClick(d->btnOK, Qt::LeftButton);
        EXPECT_EQ(Asked.last(), QStringLiteral("行 1 的“回路名称”列的值超过50个字，请修改！"));
        Tick(d, 0, false);
        Type(d, 0, 0, QStringLiteral("WL4"));

        // Clearing the shown main line lets the second row's go: a question, No marks it.
        d->Grid()->item(2, d->GridColumn(3))->setText(QString());
        EXPECT_EQ(d->RelatedCompSet(1), nullptr);
        Answers = {mrNo};
        QTest::mouseClick(d->btnOK, Qt::LeftButton);
        EXPECT_EQ(Asked.last(), QStringLiteral("记录行 2 未关联主要管线构件类，是否确定退出？"));
        EXPECT_TRUE(d->IsTicked(1));
        EXPECT_TRUE(d->isVisible());
        Save(d, "cad_loop_table_ok.png");
        QTest::mouseClick(d->btnOK, Qt::LeftButton);
        EXPECT_FALSE(d->isVisible());
        EXPECT_EQ(d->result(), int(QDialog::Accepted));
    });
    const int setsBefore = Sets()->Count();
    Mediator().SetPickupMetafileState(pmLoopPicking);
    // The frame covers x 50..1000 and y 250..600, which encloses all nine text positions; the
    // dialog and its handler run inside this call.
    DragOn(FView->Image, ScreenOf(50, 600), ScreenOf(1000, 250));
    ASSERT_TRUE(shown);
    // The loop of the fixture and three new ones, one for each row.
    ASSERT_EQ(loops->Count(), 4);
    TCaLoop* wl4 = loops->GetLoopByCode(QStringLiteral("WL4"));
    TCaLoop* wl2 = loops->GetLoopByCode(QStringLiteral("WL2"));
    TCaLoop* wl3 = loops->GetLoopByCode(QStringLiteral("WL3"));
    ASSERT_TRUE(wl4 && wl2 && wl3);
    EXPECT_EQ(loops->IndexOf(wl4), 1) << "in row order after the loops there were";
    EXPECT_EQ(wl4->GetNotes(), QStringLiteral("照明"));
    EXPECT_EQ(wl4->GetStoredHorLayType(), QStringLiteral("CC"));
    EXPECT_EQ(wl2->GetStoredHorLayType(), QStringLiteral("ACC"));
    EXPECT_EQ(wl3->GetNotes(), QStringLiteral("备用"));
    EXPECT_EQ(wl3->GetStoredHorLayType(), QString());
    // Row 0 carried a copy named "导线". As the project has a set of that name, the loop refers to
    // the existing set and the copy is not added; "BV-4" was unknown and is added.
    EXPECT_EQ(wl4->GetMainMaterialCompSet(), wire) << "a set of the same name is the project's own";
    EXPECT_EQ(wl2->GetMainMaterialCompSet(), nullptr);
    ASSERT_EQ(Sets()->Count(), setsBefore + 1) << "only the new main line joins the project";
    TCaComponentSet* bv = ProjectSet(QStringLiteral("BV-4"));
    ASSERT_NE(bv, nullptr);
    EXPECT_EQ(wl3->GetMainMaterialCompSet(), bv);
    // The link is kept on both sides: the loop refers to its set, and the set lists the path of
    // the loop.
    EXPECT_TRUE(bv->GetLoopIDPathList().contains(wl3->GetIDPath()));
    EXPECT_TRUE(wire->GetLoopIDPathList().contains(wl4->GetIDPath()));
    EXPECT_TRUE(Mediator().GetShowLoopAdminForm());
}

// With a selected loop and the child option, the rows are hung under that loop. Names are then
// compared with its children and not with the top level, so a child "WL1" under the loop "WL1" is
// accepted.
TEST_F(CadTableDialogsOkTest, LoopsGoUnderTheSelectedLoopAsChildren)
{
    ShowDrawing(LoopTable);
    auto* loops = dynamic_cast<TCaLoopList*>(FPrj->CurLoopList());
    TCaLoop* wl1 = loops->GetLoopByCode(QStringLiteral("WL1"));
    ASSERT_NE(wl1, nullptr);
    Mediator().SetSelectedLoop(wl1);
    Mediator().SetIsAsChildLoop(true);
    WhenModal<TfrmPickCADLoopMsg>([&](TfrmPickCADLoopMsg* d) {
        PickRole(d->RoleBox(0), QStringLiteral("回路名称"));
        Type(d, 2, 0, QStringLiteral("WL3"));
        Asked.clear();
        QTest::mouseClick(d->btnOK, Qt::LeftButton);
        // The whole list is compared, so this also proves that no message about a repeated name
        // came before the question.
        EXPECT_EQ(Asked, QStringList{QStringLiteral("未关联主要管线构件类，是否确定退出？")}) << "WL1 is no sibling";
    });
    Mediator().SetPickupMetafileState(pmLoopPicking);
    DragOn(FView->Image, ScreenOf(50, 600), ScreenOf(1000, 250));
    // The selection and the option are taken back once the drag has returned, as the loops are
    // made while it runs.
    Mediator().SetSelectedLoop(nullptr);
    Mediator().SetIsAsChildLoop(false);
    // The top level still has its one loop; the three rows are its children, in row order.
    EXPECT_EQ(loops->Count(), 1);
    ASSERT_EQ(wl1->Count(), 3);
    EXPECT_EQ(wl1->GetLoop(0)->GetName(), QStringLiteral("WL1"));
    EXPECT_EQ(wl1->GetLoop(2)->GetName(), QStringLiteral("WL3"));
    EXPECT_EQ(wl1->GetLoop(0)->GetOwner(), wl1);
}

// Works on the table with the column and row buttons before closing it by Cancel. Column numbers
// shift with each step, so the checks use the counts reached at that point: 3, then 4 with the new
// column, 3 after merging, 5 after splitting and 3 again after deleting.
TEST_F(CadTableDialogsOkTest, TheLoopTablesColumnsAndRowsAreEditedBeforeOK)
{
    TCaComponentSet* wire = AddSet(QStringLiteral("导线"), tdtLines);
    ShowDrawing(LoopTable);
    bool shown = false;
    WhenModal<TfrmPickCADLoopMsg>([&](TfrmPickCADLoopMsg* d) {
        shown = true;
        ASSERT_EQ(d->WorkColCount(), 3);
        // Marks work columns through their heading cells and drops the earlier selection, since
        // the buttons act on whatever is selected.
        const auto selectColumns = [d](std::initializer_list<int> ACols) {
            d->Grid()->clearSelection();
            for (const int c : ACols)
                d->Grid()->selectionModel()->select(d->Grid()->model()->index(0, d->GridColumn(c)),
                                                    QItemSelectionModel::Select);
        };
        const auto column = [d](int AWorkCol) {
            QStringList cells;
            for (int r = 0; r < d->DataRowCount(); ++r)
                cells << d->Cell(r, AWorkCol);
            return cells;
        };
        Asked.clear();
        QTest::mouseClick(d->btnEmptyNameRow, Qt::LeftButton);
        EXPECT_EQ(Asked.last(), QStringLiteral("没有设置回路名称一列，请设置！"));

        // A new column before the selected second one takes the first free number.
        selectColumns({1});
        QTest::mouseClick(d->btnNewCols, Qt::LeftButton);
        ASSERT_EQ(d->WorkColCount(), 4);
        // The columns are called Prop1 to Prop3 after reading, so 0 is the first free number and
        // the new column is Prop0. Its position in the list, not its number, gives the order.
        EXPECT_EQ(d->WorkTable().ColNames(), (QStringList{"Prop1", "Prop0", "Prop2", "Prop3"}));
        EXPECT_EQ(d->Role(1), QStringLiteral("空"));
        EXPECT_EQ(d->Grid()->currentRow(), 0);
        // Merged with its neighbour: the empty first cell takes the second.
        Type(d, 0, 1, QStringLiteral("A"));
        selectColumns({1, 2});
        d->actMergerCols();
        EXPECT_EQ(Asked.last(), QStringLiteral("是否合并当前所选中的列？"));
        ASSERT_EQ(d->WorkColCount(), 3);
        // The parts are joined with a space where both have text. In rows 1 and 2 the new column
        // was empty, so the neighbour's text comes out without a leading space.
        EXPECT_EQ(column(1), (QStringList{"A 照明", "插座", "备用"}));

        // Split at a separator the user types; a text without it keeps one part.
        Type(d, 1, 1, QStringLiteral("插座/一层/"));
        // The first press checks that an empty separator is refused and the window stays; the
        // second one closes it with "/".
        WhenModal<TfrmSplitDelimiter>([&](TfrmSplitDelimiter* s) {
            EXPECT_EQ(s->windowTitle(), QStringLiteral("分隔符设置"));
            QTest::mouseClick(s->findChild<QPushButton*>(QStringLiteral("btnOK")), Qt::LeftButton);
            EXPECT_EQ(Asked.last(), QStringLiteral("输入不能为空！"));
            EXPECT_TRUE(s->isVisible());
            s->edtDelimiter->setText(QStringLiteral("/"));
            QTest::mouseClick(s->findChild<QPushButton*>(QStringLiteral("btnOK")), Qt::LeftButton);
        });
        selectColumns({1});
        d->actSplitCols();
        // "插座/一层/" gives three parts, the last one empty, and the widest row decides: one column
        // becomes three, so 3 turn into 5. Rows without the separator keep their text in the first
        // part and get empty cells in the others.
        ASSERT_EQ(d->WorkColCount(), 5);
        EXPECT_EQ(column(1), (QStringList{"A 照明", "插座", "备用"}));
        EXPECT_EQ(column(2), (QStringList{"", "一层", ""}));
        EXPECT_EQ(column(3), (QStringList{"", "", ""})) << "empty parts are kept";
        WhenModal<TfrmSplitDelimiter>([&](TfrmSplitDelimiter* s) {
            s->edtDelimiter->setText(QStringLiteral("#"));
            QTest::mouseClick(s->findChild<QPushButton*>(QStringLiteral("btnOK")), Qt::LeftButton);
        });
        selectColumns({1});
        d->actSplitCols();
        // If no cell contains the separator the split is refused as a whole and the column count
        // stays at 5.
        EXPECT_EQ(Asked.last(), QStringLiteral("本列不包含分隔符“#”，无法拆分！"));
        EXPECT_EQ(d->WorkColCount(), 5);

        // The combined button deletes the selected columns, then a ticked row.
        selectColumns({2, 3});
        // The button deletes columns while a heading is selected and rows once there is just a
        // tick; the tooltip shows which of the two applies. That is why the selection is cleared
        // before the row is ticked.
        EXPECT_EQ(d->btnDelRowCols->toolTip(), QStringLiteral("删除列"));
        QTest::mouseClick(d->btnDelRowCols, Qt::LeftButton);
        EXPECT_EQ(Asked.last(), QStringLiteral("是否删除当前所选中的列？"));
        ASSERT_EQ(d->WorkColCount(), 3);
        EXPECT_EQ(column(2), (QStringList{"CC", "ACC", ""}));
        // An empty set is enough here, as it serves to mark the third row. When the second row
        // goes, it has to turn up at index 1.
        d->SetRelatedCompSet(2, std::make_unique<TCaComponentSet>());
        d->Grid()->clearSelection();
        Tick(d, 1);
        EXPECT_EQ(d->btnDelRowCols->toolTip(), QStringLiteral("删除行"));
        QTest::mouseClick(d->btnDelRowCols, Qt::LeftButton);
        ASSERT_EQ(d->DataRowCount(), 2);
        // The remaining "WL2" is the third record, which had the same name as the deleted one; the
        // check of the main line below tells them apart.
        EXPECT_EQ(column(0), (QStringList{"WL1", "WL2"}));
        EXPECT_NE(d->RelatedCompSet(1), nullptr) << "the main line stays with its row";
        EXPECT_EQ(d->RelatedCompSet(0), nullptr);

        // Copy and paste of cells: a text, and a main line as a copy of its own.
        auto set = std::make_unique<TCaComponentSet>();
        set->SetOwner(wire->GetOwner());
        set->Assign(wire);
        d->SetRelatedCompSet(1, std::move(set));
        d->Grid()->setCurrentCell(2, d->GridColumn(3));
        d->actCopyCell();
        d->Grid()->setCurrentCell(1, d->GridColumn(3));
        d->actPasteCell();
        ASSERT_NE(d->RelatedCompSet(0), nullptr);
        // Pasting a main line makes a second set for the target row, so clearing or deleting one
        // row leaves the other row's set intact.
        EXPECT_NE(d->RelatedCompSet(0), d->RelatedCompSet(1));
        EXPECT_EQ(d->RelatedCompSet(0)->GetName(), QStringLiteral("导线"));
        d->Grid()->setCurrentCell(1, d->GridColumn(0));
        d->actCopyCell();
        // A text from the name column is not accepted in the notes column, and the cell keeps
        // "备用". The same clipboard then goes into the name column of another row.
        d->Grid()->setCurrentCell(2, d->GridColumn(1));
        d->actPasteCell();
        EXPECT_EQ(d->Cell(1, 1), QStringLiteral("备用")) << "only into the column it came from";
        d->Grid()->setCurrentCell(2, d->GridColumn(0));
        d->actPasteCell();
        EXPECT_EQ(d->Cell(1, 0), QStringLiteral("WL1"));
        Save(d, "cad_loop_table_edits.png");
        // The question on closing gets the default reply, so the modal dialog ends and the drag
        // below can return.
        QTest::mouseClick(d->btnCancel, Qt::LeftButton);
    });
    Mediator().SetPickupMetafileState(pmLoopPicking);
    DragOn(FView->Image, ScreenOf(50, 600), ScreenOf(1000, 250));
    EXPECT_TRUE(shown);
}

TEST_F(CadTableDialogsOkTest, ThePointPicksHideTheMessageWindowsCloseLink)
{
    ShowDrawing();
    // Remembers whether the window was there before; the test frees it at the end only if it
    // created it itself.
    const bool made = MsgForm() == nullptr;
    TfrmMsg* msg = CreateMsgForm();
    for (const TPickupMetafile mode : {pmPoint, pmPickInsert, pmCheckUnDrawPoint}) {
        // The link is shown again for each mode, so a hidden state found after the click was
        // caused by that mode and not left over from the one before.
        msg->lblClose->show();
        Mediator().SetPickupMetafileState(mode);
        Click(1500, 1500);   // nothing there
        // isHidden asks for the label's own state. isVisible would also be false when merely the
        // window around it is not shown, and would prove nothing about the link.
        EXPECT_TRUE(msg->lblClose->isHidden()) << int(mode);
    }
    if (made)
        FreeMsgForm();
}

} // namespace
