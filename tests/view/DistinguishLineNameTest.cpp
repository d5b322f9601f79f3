// The dialog of line names read off a drawing: names linked to library line sets by ticks, double
// clicks and drops, the names checked, and one project set per linked name on OK.
#include "CadPickupSupport.h"
#include "BusiModel/component_sets/unCaComponentStore.h"
#include "BusiModel/component_sets/unCaComponentStoreIntf.h"
#include "BusiModel/component_sets/unCaSysComponent.h"
#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaParamConsts.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "Forms/component_forms/unFrmCompSetProperties.h"
#include "Forms/component_forms/unFrmSelCompSetView.h"
#include <QListWidget>
#include <QTableWidget>

using namespace viewtest;

namespace {

class DistinguishLineNameTest : public CadPickupTest {
protected:
    void SetUp() override
    {
        CadPickupTest::SetUp();
        FOldAppPath = AppPath();
        SetAppPath(FDir.path());
        ASSERT_TRUE(QDir(FDir.path()).mkpath(SysDataFolderName));
        FSysStore = std::make_unique<TCaComponentStore>();
        FUserStore = std::make_unique<TCaComponentStore>();
        SetCurSysCompStore(FSysStore.get());
        SetCurUserCompStore(FUserStore.get());
        FPipe = AddLibrarySet(*FSysStore, QStringLiteral("焊接钢管"), QStringLiteral("线"));
        FCustomPipe = AddLibrarySet(*FUserStore, QStringLiteral("我的管"), QStringLiteral("线"));
        AddLibrarySet(*FSysStore, QStringLiteral("阀门"), QStringLiteral("点"));
    }
    void TearDown() override
    {
        FDialog.reset();
        SetCurSysCompStore(nullptr);
        SetCurUserCompStore(nullptr);
        CadPickupTest::TearDown();
        FSysStore.reset();
        FUserStore.reset();
        SetAppPath(FOldAppPath);
    }
    static TCaSysComponentSet* AddLibrarySet(TCaComponentStore& AStore, const QString& AName, const QString& AType)
    {
        auto set = std::make_unique<TCaSysComponentSet>();
        set->SetOwner(&AStore);
        set->SetName(AName);
        set->SetCompSpec(QStringLiteral("给排水"));
        set->SetCompCategory(QStringLiteral("管道"));
        set->SetCompSubClass(QStringLiteral("给水管"));
        TCaSysComponentSet* raw = set.get();
        EXPECT_GE(AStore.Add(std::move(set)), 0);
        auto comp = std::make_unique<TCaSysComponent>();
        comp->SetOwner(raw);
        comp->SetFName(AName);
        comp->SetCompDirect(cdHorizontal);
        (void)comp->GetParamList()->AddTestParam(ParamCodeDigitizerType, AType, QString(), QStringLiteral("属性"), ptText,
                                                 pitInput, etEditBox);
        (void)comp->GetParamList()->AddTestParam(ParamCodeCompType, QString(), QString(), QStringLiteral("属性"), ptText,
                                                 pitInput, etEditBox);
        EXPECT_GE(raw->IOwningList::Add(std::move(comp)), 0);
        return raw;
    }
    TfrmDistinguishLineName& Open(const QStringList& ANames)
    {
        FPrj->SetCurPrjSepc(QStringLiteral("给排水"));
        FDialog = std::make_unique<TfrmDistinguishLineName>();
        FDialog->InitData(ANames, FPrj.get());
        FDialog->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(FDialog.get()));
        return *FDialog;
    }
    QTableWidget* Grid() const { return FDialog->zqgNameList; }
    // A click on the cell; on the tick column, on its box at the cell's left.
    void ClickCell(int ARow, int AColumn, Qt::KeyboardModifiers AKeys = Qt::NoModifier)
    {
        const QRect cell = Grid()->visualRect(Grid()->model()->index(ARow, AColumn));
        const QPoint at = AColumn == 1 ? QPoint(cell.left() + 10, cell.center().y()) : cell.center();
        QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, AKeys, at);
        QApplication::processEvents();
    }
    QListWidgetItem* PickerEntry(const TCaSysComponentSet* ASet) const
    {
        QListWidget* list = FDialog->frmSelCompSetView->lvCompSet;
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->data(Qt::UserRole).value<quintptr>() == quintptr(ASet))
                return list->item(i);
        return nullptr;
    }
    // A double click on the entry's text, left of its link icon.
    void DoubleClickLibrary(const TCaSysComponentSet* ASet)
    {
        QListWidgetItem* entry = PickerEntry(ASet);
        ASSERT_NE(entry, nullptr) << ASet->GetName().toStdString();
        QListWidget* list = FDialog->frmSelCompSetView->lvCompSet;
        const QPoint at(list->visualItemRect(entry).left() + 8, list->visualItemRect(entry).center().y());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        QApplication::processEvents();
    }
    QString Cell(int ARow, int AColumn) const { return Grid()->item(ARow, AColumn)->text(); }
    bool Ticked(int ARow) const { return Grid()->item(ARow, 1)->checkState() == Qt::Checked; }
    TCaComponentSet* ProjectSet(const QString& AName) const
    {
        for (int i = 0; i < Sets()->Count(); ++i)
            if (Sets()->GetSet(i)->GetName() == AName)
                return Sets()->GetSet(i);
        return nullptr;
    }
    static QString CompType(TCaComponentSet* ASet)
    {
        TCaCompParam* p = ASet->GetCurrentTemplate()->GetParamList()->GetItemByCode(ParamCodeCompType);
        return p ? p->GetParamExpr() : QStringLiteral("<none>");
    }
    void Shot(const char* AName)
    {
        FDialog->repaint();
        EXPECT_TRUE(FDialog->grab().save(FDir.filePath(QString::fromLatin1(AName))));
    }

    std::unique_ptr<TCaComponentStore> FSysStore;
    std::unique_ptr<TCaComponentStore> FUserStore;
    TCaSysComponentSet* FPipe = nullptr;
    TCaSysComponentSet* FCustomPipe = nullptr;
    std::unique_ptr<TfrmDistinguishLineName> FDialog;
    QString FOldAppPath;
};

} // namespace

TEST_F(DistinguishLineNameTest, TheRowsAreTheNamesOnceAndThePickerOffersOnlyLineSets)
{
    TfrmDistinguishLineName& dialog = Open({QStringLiteral("WL1"), QStringLiteral("WL2"), QStringLiteral("WL3")});
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("设置参照构件类"));
    ASSERT_EQ(Grid()->rowCount(), 3);
    EXPECT_EQ(Cell(0, 0), QStringLiteral("1"));
    EXPECT_EQ(Cell(2, 2), QStringLiteral("WL3"));
    EXPECT_TRUE(Grid()->isColumnHidden(4));
    EXPECT_EQ(dialog.DataView()->DataViewBind(), 0);
    EXPECT_EQ(dialog.DataView()->Count(), 3) << "a second bind adds nothing";
    // The tick is the selection.
    dialog.DataView()->Row(1)->SetSelected(true);
    EXPECT_TRUE(dialog.DataView()->Row(1)->GetIsChose());
    dialog.DataView()->Row(1)->SetIsChose(false);
    EXPECT_FALSE(dialog.DataView()->Row(1)->GetSelected());
    EXPECT_NE(PickerEntry(FPipe), nullptr);
    EXPECT_NE(PickerEntry(FCustomPipe), nullptr);
    EXPECT_EQ(PickerEntry(FSysStore->GetSet(FSysStore->IndexOfNameAndSpec(QStringLiteral("阀门"), QStringLiteral("给排水")))),
              nullptr)
        << "a point set is no line set";
}

TEST_F(DistinguishLineNameTest, TickedRowsAreLinkedByADoubleClickAndOkAddsOneSetALinkedRow)
{
    Open({QStringLiteral("WL1"), QStringLiteral("WL2"), QStringLiteral("WL3")});
    ClickCell(0, 2, Qt::ControlModifier);
    ClickCell(2, 2, Qt::ControlModifier);
    EXPECT_TRUE(Ticked(0));
    EXPECT_FALSE(Ticked(1));
    EXPECT_TRUE(Ticked(2));
    DoubleClickLibrary(FPipe);
    EXPECT_EQ(Cell(0, 3), QStringLiteral("焊接钢管"));
    EXPECT_EQ(Cell(1, 3), QString()) << "row 2 was not ticked";
    EXPECT_EQ(Cell(2, 3), QStringLiteral("焊接钢管"));
    EXPECT_FALSE(Ticked(0));
    EXPECT_FALSE(Ticked(2));
    Shot("distinguish-linked.png");

    const int before = Sets()->Count();
    Answers = {mrYes};
    QTest::mouseClick(FDialog->btnOK, Qt::LeftButton);
    EXPECT_EQ(Asked, QStringList{QStringLiteral("行2没有设置参照构件类，是否确定退出？")});
    EXPECT_EQ(FDialog->result(), QDialog::Accepted);
    ASSERT_EQ(Sets()->Count(), before + 2);
    TCaComponentSet* wl1 = ProjectSet(QStringLiteral("WL1"));
    TCaComponentSet* wl3 = ProjectSet(QStringLiteral("WL3"));
    ASSERT_NE(wl1, nullptr);
    ASSERT_NE(wl3, nullptr);
    EXPECT_EQ(ProjectSet(QStringLiteral("WL2")), nullptr);
    EXPECT_EQ(CompType(wl1), QStringLiteral("WL1"));
    EXPECT_EQ(CompType(wl3), QStringLiteral("WL3"));
    EXPECT_EQ(Sets()->GetCurrentCompSet(), wl3);
}

TEST_F(DistinguishLineNameTest, WithoutTicksTheCurrentRowIsLinkedAndAUserSetIsMarked)
{
    Open({QStringLiteral("WL1"), QStringLiteral("WL2")});
    ClickCell(1, 2);
    DoubleClickLibrary(FCustomPipe);
    EXPECT_EQ(Cell(0, 3), QString());
    EXPECT_EQ(Cell(1, 3), QStringLiteral("我的管[自定义]"));
    EXPECT_FALSE(Ticked(1));
    EXPECT_EQ(FDialog->frmTempCompSetProperties->GetCompSet(), FDialog->DataView()->Row(1)->GetCaCompSet())
        << "the linked row's set is shown";
    // An unlinked row shows no set.
    ClickCell(0, 2);
    EXPECT_EQ(FDialog->frmTempCompSetProperties->GetCompSet(), nullptr);
}

TEST_F(DistinguishLineNameTest, OkRefusesRepeatedAndTakenNamesTickingTheirRows)
{
    AddSet(QStringLiteral("WL9"), tdtLines);
    struct TCase {
        QStringList Names;
        QString Message;
        QList<int> TickedRows;
    } cases[] = {
        {{QStringLiteral("WL1"), QStringLiteral("WL1")}, QStringLiteral("行 1,2 的构件名称重复，请修改！"), {0, 1}},
        {{QStringLiteral("WL1"), QStringLiteral("WL9")}, QStringLiteral("行 2 的构件名称和工程中已有的构件重名，请修改！"), {1}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Message.toStdString());
        Open(c.Names);
        ClickCell(0, 2, Qt::ControlModifier);
        ClickCell(1, 2, Qt::ControlModifier);
        DoubleClickLibrary(FPipe);
        const int before = Sets()->Count();
        Asked.clear();
        QTest::mouseClick(FDialog->btnOK, Qt::LeftButton);
        EXPECT_EQ(Asked, QStringList{c.Message});
        EXPECT_TRUE(FDialog->isVisible()) << "the dialog stays open";
        EXPECT_EQ(Sets()->Count(), before);
        for (int r = 0; r < 2; ++r)
            EXPECT_EQ(Ticked(r), c.TickedRows.contains(r)) << r;
    }
}

TEST_F(DistinguishLineNameTest, OkWithNoLinkedRowAsksAndAddsNothing)
{
    Open({QStringLiteral("WL1")});
    const int before = Sets()->Count();
    Answers = {mrNo};
    QTest::mouseClick(FDialog->btnOK, Qt::LeftButton);
    EXPECT_EQ(Asked, QStringList{QStringLiteral("没有设置参照构件类，是否确定退出？")});
    EXPECT_TRUE(FDialog->isVisible());
    Answers = {mrYes};
    QTest::mouseClick(FDialog->btnOK, Qt::LeftButton);
    EXPECT_EQ(FDialog->result(), QDialog::Rejected);
    EXPECT_EQ(Sets()->Count(), before);
}

TEST_F(DistinguishLineNameTest, ABlankNameIsRefusedAndATypedNameRenamesTheRowsSet)
{
    Open({QStringLiteral("WL1")});
    ClickCell(0, 2);
    DoubleClickLibrary(FPipe);
    Grid()->item(0, 2)->setText(QStringLiteral("  "));
    EXPECT_EQ(Asked, QStringList{QStringLiteral("名称不能为空！")});
    EXPECT_EQ(Cell(0, 2), QStringLiteral("WL1"));
    Grid()->item(0, 2)->setText(QStringLiteral("JL1"));
    EXPECT_EQ(FDialog->DataView()->Row(0)->GetName(), QStringLiteral("JL1"));
    EXPECT_EQ(FDialog->DataView()->Row(0)->GetCaCompSet()->GetName(), QStringLiteral("JL1"));
    QTest::mouseClick(FDialog->btnOK, Qt::LeftButton);
    EXPECT_NE(ProjectSet(QStringLiteral("JL1")), nullptr);
}

TEST_F(DistinguishLineNameTest, DeleteAsksAndTakesTheTickedRowsElseTheCurrentOne)
{
    Open({QStringLiteral("WL1"), QStringLiteral("WL2"), QStringLiteral("WL3")});
    ClickCell(0, 2, Qt::ControlModifier);
    ClickCell(2, 2, Qt::ControlModifier);
    Answers = {mrNo};
    FDialog->actDeleteRow->trigger();
    EXPECT_EQ(Asked, QStringList{QStringLiteral("确定删除？")});
    EXPECT_EQ(Grid()->rowCount(), 3);
    Answers = {mrYes};
    FDialog->actDeleteRow->trigger();
    ASSERT_EQ(Grid()->rowCount(), 1);
    EXPECT_EQ(Cell(0, 2), QStringLiteral("WL2"));
    // No tick: the current row goes, by the Delete key.
    ClickCell(0, 1);
    EXPECT_TRUE(Ticked(0)) << "a click on a tick box ticks it";
    ClickCell(0, 1);
    EXPECT_FALSE(Ticked(0)) << "and a second one unticks it";
    Answers = {mrYes};
    QTest::keyClick(Grid(), Qt::Key_Delete);
    EXPECT_EQ(Grid()->rowCount(), 0);
}

TEST_F(DistinguishLineNameTest, APressWithoutCtrlClearsTheTicks)
{
    Open({QStringLiteral("WL1"), QStringLiteral("WL2")});
    ClickCell(0, 2, Qt::ControlModifier);
    ClickCell(1, 2, Qt::ControlModifier);
    ASSERT_TRUE(Ticked(0) && Ticked(1));
    ClickCell(1, 2);
    EXPECT_FALSE(Ticked(0));
    EXPECT_FALSE(Ticked(1));
}
