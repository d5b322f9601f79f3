// The floor-setting frame inside the floor dialog over a real project with real pages: the
// default floors, adding, inserting and deleting, the checks of typed cells, floor-information
// files, the missing-storey question, Cancel putting floors and pages back, the page relations
// and screenshots.
#include "BusiModel/component_sets/unCaCompBusiType.h"
#include "BusiModel/component_sets/unComponentSetsRegistry.h"
#include "BusiModel/component_sets/ui/unPrjSetting.h"
#include "BusiModel/components/unComponentsRegistry.h"
#include "BusiModel/expressions/unCondSet.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/project/unCaFloor.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/project/unProjectRegistry.h"
#include "BusiModel/project/ui/unFrmFloorSetting.h"
#include "BusiModel/project/ui/unFrmUnRelatedBP.h"
#include "BusiModel/systems/unSystemsRegistry.h"
#include "CommForm/unCaCustomHint.h"
#include "Drawing/controller/unControllerRegistry.h"
#include "TestSupport.h"
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Decodes a narrow literal as UTF-8, so the Chinese texts below reach the program as the
// characters typed here. The literals therefore have to be UTF-8 bytes.
QString U(const char* AText) { return QString::fromUtf8(AText); }

// Each test gets its own project and, on the first call of Frame(), its own dialog. Message boxes
// are replaced by a hook that notes the text and answers at once, so a test sets Answer beforehand
// and reads Texts afterwards.
class FloorSettingTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Runs once for the suite, before the first project is built. Frame() casts the dialog's
        // floor frame to TfrmFloorSetting, so the frame is installed here, ahead of any dialog.
        RegisterComponentClasses();
        RegisterComponentSetsClasses();
        RegisterProjectClasses();
        RegisterSystemsClasses();
        RegisterControllerClasses();
        InstallFloorSettingFrame();
    }
    void SetUp() override
    {
        FPrj = std::make_unique<TCaProject>();
        FPrj->SetName(QStringLiteral("P"));
        // The text is noted before OnMessage runs, and Answer is read after it. OnMessage can
        // therefore look at Texts, and an Answer it changes still counts for the same question.
        SetMessageDlgOwnedHook([this](const QString& text, TMsgDlgType, TMsgDlgButtons, QObject*) {
            Texts << text;
            if (OnMessage)
                OnMessage(text);
            return Answer;
        });
    }
    void TearDown() override
    {
        // The dialog was given a bare pointer to the project, so it goes first. The hook captures
        // this fixture and must not outlive it; it goes last, so that a message sent while the two
        // are destroyed still finds it.
        FDialog.reset();
        FPrj.reset();
        SetMessageDlgOwnedHook(nullptr);
    }
    // Asks the project anew on each call instead of keeping a pointer, so the result is right even
    // if the list object was exchanged. The reference is good only while FPrj lives.
    TCaFloorList& Floors() const { return *dynamic_cast<TCaFloorList*>(FPrj->GetCompBusiType()->GetFloorList()); }
    // Floors of the codes, each 3 m high, "1" the first floor.
    void MakeFloors(std::initializer_list<const char*> ACodes)
    {
        // Codes go into the list in the order given, without the checks and the sorting of the
        // frame, so a caller writes them in the wanted order. Gaps are allowed: "0", "1", "3"
        // simply lacks storey 2.
        for (const char* code : ACodes) {
            auto floor = std::make_unique<TCaFloor>();
            floor->SetFloor(U(code));
            floor->SetFloorName(U(code) + U("层"));
            floor->SetHeight(3);
            // The owner is set before the move, because the local pointer is empty afterwards and
            // the list owns the floor.
            floor->SetOwner(&Floors());
            Floors().IOwningList::Add(std::move(floor));
        }
    }
    // Adds a page to the project and returns a plain pointer to it; the page list keeps the
    // ownership. Without a floor the page stays free, which is what the relation tests need for
    // pages that can still be ticked or dropped.
    TCaBluePrint* AddPage(const QString& AName, TCaFloor* AFloor = nullptr)
    {
        auto* pages = dynamic_cast<TCaBluePrintList*>(FPrj->GetBluePrintList());
        auto page = std::make_unique<TCaBluePrint>();
        page->SetOwner(pages);
        page->SetName(AName);
        // Taken before the move below empties the unique_ptr.
        TCaBluePrint* raw = page.get();
        EXPECT_GE(pages->IOwningList::Add(std::move(page)), 0);
        // A relation is held on both sides: the page has the floor's code and a pointer to the
        // floor, the floor has the page's ID path. All three are set, or the frame would start
        // from a half-made relation.
        if (AFloor) {
            const QStringList codes{AFloor->GetFloor()};
            raw->SetFloorList(&codes);
            raw->SetFloor(AFloor);
            AFloor->AddBluePrint(raw->GetIDPath());
        }
        return raw;
    }
    // The floor dialog hosting the frame, loaded with the project.
    TfrmFloorSetting& Frame()
    {
        // Built on the first call and reused later, so a test must make its starting floors before
        // it calls Frame(). With none made, the dialog starts with the default floors.
        if (!FDialog) {
            FDialog = std::make_unique<TfrmPrjSetting>();
            EXPECT_TRUE(FDialog->InitData(FPrj.get(), nullptr));
            FDialog->resize(1000, 600);
            // Shown and laid out before use, because the tests take cell and item rectangles from
            // the widgets and send mouse and drag events to those places.
            FDialog->show();
            QApplication::processEvents();
        }
        auto* frame = dynamic_cast<TfrmFloorSetting*>(FDialog->frmFloorSetting);
        EXPECT_TRUE(frame);
        return *frame;
    }
    // Codes come in list order, so comparing the result checks the sorting as well as the
    // contents.
    QStringList Codes() const
    {
        QStringList codes;
        for (int i = 0; i < Floors().Count(); ++i)
            codes << Floors().GetFloor(i)->GetFloor();
        return codes;
    }
    // Looks a floor up by the code it has now. After floor 4 is renamed to B2 it has to be asked
    // for as "B2".
    TCaFloor* FloorOf(const char* ACode) const { return Floors().GetFloorByName(U(ACode)); }
    static void Screenshot(QWidget& AWidget, const QString& AName)
    {
        // An empty result from the helper means no picture was saved, and the test fails with the
        // picture's name.
        EXPECT_FALSE(testsupport::SaveWidgetScreenshot(AWidget, AName).isEmpty()) << AName.toStdString();
    }

    // Declared before the dialog: members are destroyed in reverse order, so the dialog would go
    // first even without the resets in TearDown.
    std::unique_ptr<TCaProject> FPrj;
    std::unique_ptr<TfrmPrjSetting> FDialog;
    // The messages of the test in the order they came. Tests that look at last() depend on nothing
    // else having spoken since.
    QStringList Texts;
    // Questions are answered Yes unless a test says otherwise.
    qint32 Answer = mrYes;
    // Runs while a question is still open, which lets a test change something between the question
    // and the work that follows the answer.
    std::function<void(const QString&)> OnMessage;
};

TEST_F(FloorSettingTest, NewProjectDefaultsAddAndInsert)
{
    TfrmFloorSetting& frame = Frame();
    // No floors were made, so these two come from opening the dialog.
    ASSERT_EQ(Codes(), (QStringList{U("0"), U("1")}));
    // The frame's rows count from 1: row 1 is floor 0 and row 2 is floor 1. The items of the grid
    // itself count from 0, hence the "row - 1" in later tests.
    EXPECT_EQ(frame.CellText(1, TfrmFloorSetting::fcFloorName), U("基础层"));
    EXPECT_EQ(frame.CellText(2, TfrmFloorSetting::fcFloorType), U("首层"));
    EXPECT_EQ(frame.CellText(2, TfrmFloorSetting::fcHeight), U("3"));
    EXPECT_FALSE(frame.CellEditable(1, TfrmFloorSetting::fcFloor));
    EXPECT_FALSE(frame.CellEditable(2, TfrmFloorSetting::fcFloorType));
    EXPECT_TRUE(frame.CellEditable(2, TfrmFloorSetting::fcBotElevation));
    // Filling in the default floors does not count as a change by the user; the added floor below
    // does.
    EXPECT_FALSE(frame.GetHaveModify());
    frame.AcAddFloor->trigger();
    EXPECT_EQ(Codes(), (QStringList{U("0"), U("1"), U("2")}));
    EXPECT_EQ(FloorOf("2")->GetFloorName(), U("2层"));
    EXPECT_EQ(frame.CurrentFloor(), FloorOf("2"));
    EXPECT_TRUE(frame.GetHaveModify());
    // Inserting before the first floor makes the first basement; before the foundation nothing.
    frame.SetCurrentCell(frame.RowOfFloor(FloorOf("1")), TfrmFloorSetting::fcFloor);
    frame.AcInsFloor->trigger();
    // The foundation stays ahead of the basements, so B1 lands between 0 and 1 and not at the top.
    EXPECT_EQ(Codes(), (QStringList{U("0"), U("B1"), U("1"), U("2")}));
    EXPECT_EQ(FloorOf("B1")->GetFloorType(), U("地下室"));
    frame.SetCurrentCell(1, TfrmFloorSetting::fcFloor);
    frame.AcInsFloor->trigger();
    EXPECT_EQ(Texts.last(), U("基础层（0层）前不能插入楼层！"));
    EXPECT_EQ(Floors().Count(), 4);
}

TEST_F(FloorSettingTest, AddingFillsTheFirstGap)
{
    MakeFloors({"0", "1", "3"});
    // The new floor does not simply follow the highest code: with 0, 1 and 3 present it becomes 2
    // and is placed between 1 and 3.
    Frame().AcAddFloor->trigger();
    EXPECT_EQ(Codes(), (QStringList{U("0"), U("1"), U("2"), U("3")}));
}

TEST_F(FloorSettingTest, TypedCellsAreChecked)
{
    MakeFloors({"0", "1", "4", "5"});
    TfrmFloorSetting& frame = Frame();
    // With floors 4 and 5 present and 4 being edited, "3-5" covers the existing 5 and so repeats a
    // floor, "5-3" runs downwards, "3a" is no floor code, and a lone blank counts as empty.
    struct {
        const char* Value;
        const char* Message;
    } const refused[] = {{"3-5", "楼层顺序不合理，有重复的楼层！"}, {"5-3", "楼层顺序不合法！"},
                         {"3a", "楼层不合法！"}, {" ", "楼层不能为空！"}};
    for (const auto& c : refused) {
        // Cleared for each case, so the comparison of the whole list proves that exactly one
        // message came.
        Texts.clear();
        EXPECT_FALSE(frame.SetCellValue(FloorOf("4"), U("Floor"), U(c.Value))) << c.Value;
        EXPECT_EQ(Texts, QStringList{U(c.Message)}) << c.Value;
        EXPECT_EQ(Codes(), (QStringList{U("0"), U("1"), U("4"), U("5")}));
    }
    // Code 2 is free here, so the refusal is due to the first floor keeping its kind and not to a
    // repeated code.
    EXPECT_FALSE(frame.SetCellValue(FloorOf("1"), U("Floor"), U("2")));
    EXPECT_EQ(Texts.last(), U("首层不能修改为其它类型层！"));
    // Typed into the grid as a user would: b2 is stored as B2, named and sorted.
    TCaBluePrint* page = AddPage(U("四层平面"), FloorOf("4"));
    // The row is taken before the edit, since the new code moves the floor to another row.
    const int row = frame.RowOfFloor(FloorOf("4"));
    QTableWidgetItem* item = frame.zqgFloors->item(row - 1, TfrmFloorSetting::fcFloor);
    frame.zqgFloors->setCurrentItem(item);
    frame.zqgFloors->editItem(item);
    // The line edit exists inside the grid only while a cell is being edited, so finding one also
    // shows that the cell can be typed into.
    auto* editor = frame.zqgFloors->findChild<QLineEdit*>();
    ASSERT_TRUE(editor);
    editor->setText(U("b2"));
    QTest::keyClick(editor, Qt::Key_Return);
    // Qt's item delegate commits the text on Return through a queued call, so the events must run
    // before the floors are checked.
    QApplication::processEvents();
    EXPECT_EQ(Codes(), (QStringList{U("0"), U("B2"), U("1"), U("5")}));
    EXPECT_EQ(FloorOf("B2")->GetFloorName(), U("B2层"));
    // The page follows its floor's new code; with the old code "4" left in it, it would name a
    // floor that is gone.
    EXPECT_EQ(page->GetFloorList(), QStringList{U("B2")});
    EXPECT_EQ(frame.CellText(frame.RowOfFloor(FloorOf("B2")), TfrmFloorSetting::fcBluePrintNameStr), U("四层平面"));
    // Heights: negative refused, 0 taken.
    EXPECT_FALSE(frame.SetCellValue(FloorOf("5"), U("Height"), U("-1")));
    EXPECT_EQ(Texts.last(), U("层高不能为负数！"));
    // Still the 3 m from MakeFloors: a refused value leaves the old one in place.
    EXPECT_EQ(FloorOf("5")->GetHeight(), 3);
    EXPECT_TRUE(frame.SetCellValue(FloorOf("5"), U("Height"), U("0")));
    EXPECT_EQ(FloorOf("5")->GetHeight(), 0);
    // The page names never change by typing.
    EXPECT_FALSE(frame.SetCellValue(FloorOf("B2"), U("BluePrintNameStr"), U("x")));
    EXPECT_EQ(FloorOf("B2")->GetBluePrintIDpathList(), QStringList{page->GetIDPath()});
}

TEST_F(FloorSettingTest, DeletingRefusesTheFirstAndFoundationAndDetachesPages)
{
    MakeFloors({"0", "1", "2"});
    TCaBluePrint* page = AddPage(U("二层"), FloorOf("2"));
    TfrmFloorSetting& frame = Frame();
    frame.SetCurrentCell(frame.RowOfFloor(FloorOf("1")), 1);
    frame.AcDelFloor->trigger();
    frame.SetCurrentCell(frame.RowOfFloor(FloorOf("0")), 1);
    frame.AcDelFloor->trigger();
    // The whole list is compared, so neither refusal was preceded by the question whether to
    // delete.
    EXPECT_EQ(Texts, (QStringList{U("首层不能删除！"), U("0层不能删除！")}));
    frame.SetCurrentCell(frame.RowOfFloor(FloorOf("2")), 1);
    // The same deletion is tried twice. No leaves all three floors, Yes removes floor 2.
    Answer = mrNo;
    frame.AcDelFloor->trigger();
    EXPECT_EQ(Floors().Count(), 3);
    Answer = mrYes;
    frame.AcDelFloor->trigger();
    EXPECT_EQ(Texts.last(), U("是否刪除该楼层?"));
    EXPECT_EQ(Codes(), (QStringList{U("0"), U("1")}));
    // Both the codes and the pointer are cleared; a pointer left behind would refer to a deleted
    // floor.
    EXPECT_TRUE(page->GetFloorList().isEmpty());
    EXPECT_EQ(page->GetFloor(), nullptr);
}

TEST_F(FloorSettingTest, FloorInformationFiles)
{
    QTemporaryDir dir;
    MakeFloors({"0", "1", "2"});
    TCaBluePrint* page = AddPage(U("二层"), FloorOf("2"));
    TfrmFloorSetting& frame = Frame();
    QString proposed;
    // Takes the place of the file dialog. The name is returned without an ending, and the file
    // checked below shows that the export adds ".xml".
    frame.OnSaveFileName = [&](const QString& AProposal) {
        proposed = AProposal;
        return dir.path() + QStringLiteral("/floors");
    };
    frame.actExportFloorInfoExecute();
    // The proposal is built from the project name "P" given in SetUp.
    EXPECT_EQ(proposed, U("P_楼层信息.xml"));
    const QString file = dir.path() + QStringLiteral("/floors.xml");
    ASSERT_TRUE(QFile::exists(file));
    // A file without the floor-information attributes is refused.
    const QString other = dir.path() + QStringLiteral("/other.xml");
    {
        // The inner block closes the file, so its bytes are written out before the import reads
        // it.
        QFile out(other);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        // Well-formed and with the right root name, so only the lacking attributes can be the
        // reason for the refusal.
        out.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?><TLSTFloor/>");
    }
    QString chosen = other;
    // Captures the variable by reference; setting chosen later points the next import at another
    // file without a new hook.
    frame.OnOpenFileName = [&](const QString&) { return chosen; };
    frame.actImportFloorInfoExecute();
    EXPECT_EQ(Texts.last(), U("请选择正确的楼层信息后进行导入！"));
    // A file damaged after the check is reported and changes nothing, pages included.
    chosen = file;
    // The question comes after the attributes were checked and before the floors are read.
    // Rewriting the file at that moment keeps the attributes but cuts the text off inside a tag,
    // so the failure falls into the reading itself.
    OnMessage = [&](const QString& AText) {
        if (AText == U("原先楼层信息将被覆盖。是否导入？")) {
            QFile out(file);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            out.write("<TLSTFloor JCCC=\"\" DCCC=\"\"><HY");
        }
    };
    frame.actImportFloorInfoExecute();
    EXPECT_TRUE(Texts.last().startsWith(U("楼层信息文件读取失败"))) << Texts.last().toStdString();
    EXPECT_EQ(Codes(), (QStringList{U("0"), U("1"), U("2")}));
    EXPECT_EQ(page->GetFloorList(), QStringList{U("2")});
    // A good file replaces the floors; the pages lose their floors.
    OnMessage = nullptr;
    // Even with the foundation's row current, the floor added next becomes 3. OnMessage was
    // dropped first, as it would damage the file again at the next import.
    frame.SetCurrentCell(1, 1);
    frame.AcAddFloor->trigger();
    frame.OnSaveFileName = [&](const QString&) { return file; };
    // Overwrites the damaged file; the question about the existing file gets the default Yes.
    frame.actExportFloorInfoExecute();
    EXPECT_EQ(Texts.last(), U("文件已存在，要覆盖吗？"));
    frame.actImportFloorInfoExecute();
    // The codes are the same before and after this import, so it is the page's emptied floor list
    // that shows the floors were really replaced.
    EXPECT_EQ(Codes(), (QStringList{U("0"), U("1"), U("2"), U("3")}));
    EXPECT_TRUE(page->GetFloorList().isEmpty());
}

TEST_F(FloorSettingTest, OkAsksForMissingStoreysAndCancelRestores)
{
    // Two storeys are missing: B1 between B2 and 1, and 2 between 1 and 3. The message lists them
    // as "B1,2".
    MakeFloors({"B2", "0", "1", "3"});
    TfrmFloorSetting& frame = Frame();
    frame.edt1->setText(U("-0.45"));
    frame.SetCellValue(FloorOf("3"), U("Remark"), U("r"));
    // Answering No keeps the dialog open for more work; Yes closes it and the elevation from edt1
    // is in the project.
    Answer = mrNo;
    FDialog->btnOk->click();
    EXPECT_EQ(Texts.last(), U("工程中缺失楼层：B1,2。是否确定退出？"));
    EXPECT_TRUE(FDialog->isVisible());
    Answer = mrYes;
    FDialog->btnOk->click();
    EXPECT_FALSE(FDialog->isVisible());
    EXPECT_DOUBLE_EQ(FPrj->GetDesignElevation(), -0.45);
}

TEST_F(FloorSettingTest, CancelPutsFloorsAndPagesBack)
{
    MakeFloors({"0", "1", "2", "3"});
    TCaBluePrint* a = AddPage(U("A"), FloorOf("2"));
    TCaBluePrint* b = AddPage(U("B"), FloorOf("3"));
    TfrmFloorSetting& frame = Frame();
    // Move page A from floor 2 to floor 3, delete floor 2.
    frame.SetCurrentCell(frame.RowOfFloor(FloorOf("2")), TfrmFloorSetting::fcBluePrintNameStr);
    frame.DetachBluePrints({U("A")}, FloorOf("2"));
    // B is already on floor 3 and is passed again beside A, and the call still succeeds.
    EXPECT_TRUE(frame.RelateBluePrints({U("B"), U("A")}, FloorOf("3")));
    frame.SetCurrentCell(frame.RowOfFloor(FloorOf("2")), 1);
    frame.AcDelFloor->trigger();
    // Makes sure the move really happened, as otherwise the checks after Cancel would prove
    // nothing.
    ASSERT_EQ(a->GetFloorList(), QStringList{U("3")});
    FDialog->btnCancel->click();
    EXPECT_EQ(Codes(), (QStringList{U("0"), U("1"), U("2"), U("3")}));
    EXPECT_EQ(a->GetFloorList(), QStringList{U("2")});
    // The floor is looked up afresh, so the page must point to the object now in the list and not
    // to one from before the Cancel.
    EXPECT_EQ(a->GetFloor(), FloorOf("2"));
    EXPECT_EQ(b->GetFloor(), FloorOf("3"));
    // The floor's side is put back too: floor 3 has lost A again and keeps B.
    EXPECT_EQ(FloorOf("3")->GetBluePrintIDpathList(), QStringList{b->GetIDPath()});
}

TEST_F(FloorSettingTest, PagesAreRelatedByButtonDropAndDialog)
{
    MakeFloors({"0", "1", "2", "3"});
    AddPage(U("二层平面"), FloorOf("2"));
    TCaBluePrint* p1 = AddPage(U("P1"));
    TCaBluePrint* p2 = AddPage(U("P2"));
    TCaBluePrint* p3 = AddPage(U("P3"));
    TfrmFloorSetting& frame = Frame();
    QListWidget* list = frame.chklstBPrintLst;
    // Row 0 is the page already on floor 2; rows 1 to 3 are the free pages P1 to P3. The row
    // numbers below rely on this order.
    ASSERT_EQ(list->count(), 4);
    EXPECT_FALSE(list->item(0)->flags() & Qt::ItemIsUserCheckable) << "a page of floor 2 cannot be ticked";
    EXPECT_EQ(list->item(0)->foreground().color(), list->palette().color(QPalette::Disabled, QPalette::Text));
    // A click on it makes its floor's row current.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    EXPECT_EQ(frame.CurrentFloor(), FloorOf("2"));
    frame.rbUnrelated->click();
    EXPECT_EQ(list->count(), 3);
    EXPECT_EQ(list->item(0)->text(), U("P1"));
    // Back to all pages, so that row 0 is again the page of floor 2.
    frame.rbAll->click();
    // Dropping the page of floor 2 onto floor 3's page cell is refused and changes nothing.
    const int row3 = frame.RowOfFloor(FloorOf("3"));
    // The list's current row decides which page is dropped. The data below carries the format of
    // Qt's item views, but its bytes name no page and stay the same for all drops.
    list->setCurrentRow(0);
    const QRect cell = frame.zqgFloors->visualItemRect(frame.zqgFloors->item(row3 - 1, TfrmFloorSetting::fcBluePrintNameStr));
    QMimeData mime;
    mime.setData(QStringLiteral("application/x-qabstractitemmodeldatalist"), QByteArray("row"));
    // The drag enters the grid first; the moves and the drop go where it entered.
    QDragEnterEvent enter(cell.center(), Qt::CopyAction, &mime, Qt::LeftButton, {});
    // Sent to the viewport, because a scroll area such as the grid gets its drag events there.
    QApplication::sendEvent(frame.zqgFloors->viewport(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDragMoveEvent move(cell.center(), Qt::CopyAction, &mime, Qt::LeftButton, {});
    QApplication::sendEvent(frame.zqgFloors->viewport(), &move);
    EXPECT_TRUE(move.isAccepted());
    const QRect nameCell = frame.zqgFloors->visualItemRect(frame.zqgFloors->item(row3 - 1, TfrmFloorSetting::fcFloorName));
    QDragMoveEvent moveName(nameCell.center(), Qt::CopyAction, &mime, Qt::LeftButton, {});
    QApplication::sendEvent(frame.zqgFloors->viewport(), &moveName);
    EXPECT_FALSE(moveName.isAccepted()) << "only the page column takes a drop";
    // Every drag enters the grid before it drops.
    const auto dropOnCell = [&] {
        QDragEnterEvent enterAgain(cell.center(), Qt::CopyAction, &mime, Qt::LeftButton, {});
        QApplication::sendEvent(frame.zqgFloors->viewport(), &enterAgain);
        QDropEvent drop(QPointF(cell.center()), Qt::CopyAction, &mime, Qt::LeftButton, {});
        QApplication::sendEvent(frame.zqgFloors->viewport(), &drop);
    };
    dropOnCell();
    EXPECT_EQ(Texts.last(), U("图纸“二层平面”已设置了楼层关系！"));
    EXPECT_TRUE(FloorOf("3")->GetBluePrintIDpathList().isEmpty());
    // A free page dropped there is related; dropped again it is refused.
    list->setCurrentRow(1);
    ASSERT_EQ(list->currentItem()->text(), U("P1"));
    dropOnCell();
    EXPECT_EQ(p1->GetFloor(), FloorOf("3"));
    // This page is refused for being on this very floor, with another message than the page above
    // that belongs to a different floor.
    list->setCurrentRow(1);
    dropOnCell();
    EXPECT_EQ(Texts.last(), U("图纸“P1”和该楼层已经关联！"));
    // The relate button: nothing ticked, then two ticked.
    frame.SetCurrentCell(row3, TfrmFloorSetting::fcFloor);
    frame.btnSetBluePrint->click();
    EXPECT_EQ(Texts.last(), U("还未选择与楼层关联的图纸！请添加相关联的图纸！"));
    list->item(2)->setCheckState(Qt::Checked);
    list->item(3)->setCheckState(Qt::Checked);
    frame.btnSetBluePrint->click();
    // P1 came by the drop and is still there: the button adds the ticked pages to those the floor
    // has.
    EXPECT_EQ(FloorOf("3")->GetBluePrintIDpathList(), (QStringList{p1->GetIDPath(), p2->GetIDPath(), p3->GetIDPath()}));
    EXPECT_EQ(frame.CellText(row3, TfrmFloorSetting::fcBluePrintNameStr), U("P1,P2,P3"));
    Screenshot(*FDialog, QStringLiteral("floor_setting.png"));
    // The dialog: Cancel keeps all three, unticking two of three leaves one.
    int answer = QDialog::Rejected;
    frame.OnShowModal = [&](QDialog& ADialog) {
        auto& dialog = dynamic_cast<TfrmUnRelatedBP&>(ADialog);
        EXPECT_EQ(dialog.windowTitle(), U("关联图纸"));
        EXPECT_EQ(dialog.chklst1->count(), 3);
        dialog.chklst1->item(0)->setCheckState(Qt::Unchecked);
        dialog.chklst1->item(2)->setCheckState(Qt::Unchecked);
        if (answer == QDialog::Accepted)
            Screenshot(dialog, QStringLiteral("unrelated_bp.png"));
        return answer;
    };
    frame.btnCancelRelation->click();
    EXPECT_EQ(FloorOf("3")->GetBluePrintIDpathList().size(), 3);
    answer = QDialog::Accepted;
    frame.btnCancelRelation->click();
    // Items 0 and 2 were unticked, P1 and P3, which leaves P2 in the middle.
    EXPECT_EQ(FloorOf("3")->GetBluePrintIDpathList(), QStringList{p2->GetIDPath()});
    EXPECT_TRUE(p1->GetFloorList().isEmpty());
    EXPECT_EQ(p1->GetFloor(), nullptr);
    EXPECT_EQ(p2->GetFloor(), FloorOf("3"));
}

TEST_F(FloorSettingTest, LongPageNamesShowAHint)
{
    AddPage(U("短"));
    AddPage(U("一个很长很长很长很长很长很长很长很长很长很长的图纸名称"));
    TfrmFloorSetting& frame = Frame();
    QListWidget* list = frame.chklstBPrintLst;
    // The long name is tried first, so the later call for the short one must also leave no earlier
    // hint standing.
    frame.ShowBluePrintHint(list->visualItemRect(list->item(1)).center());
    EXPECT_EQ(frame.CustomHint()->GetTitle(), list->item(1)->text());
    frame.ShowBluePrintHint(list->visualItemRect(list->item(0)).center());
    EXPECT_FALSE(frame.CustomHint()->ShowingHint());
}

} // namespace

namespace {

TEST_F(FloorSettingTest, ElevationFieldsTakeNumbersOnly)
{
    TfrmFloorSetting& frame = Frame();
    EXPECT_FALSE(frame.GetHaveModify());
    frame.edt2->setFocus();
    // The field lets the letter in and counts it as a change; the number check waits until editing
    // is finished.
    QTest::keyClicks(frame.edt2, QStringLiteral("x"));
    EXPECT_TRUE(frame.GetHaveModify());
    // The signal is raised directly, so the check does not depend on the window having the focus.
    frame.edt2->editingFinished();
    EXPECT_EQ(Texts.last(), U("请输入数字！"));
    frame.edt2->setText(U("-0.3"));
    // Counted beforehand to show that a valid negative number brings no further message.
    const int shown = int(Texts.size());
    frame.edt2->editingFinished();
    EXPECT_EQ(int(Texts.size()), shown);
    // Writes the fields to the project without closing the dialog.
    frame.ApplySetting();
    EXPECT_DOUBLE_EQ(FPrj->GetNaturalElevation(), -0.3);
}

} // namespace

namespace {

TEST_F(FloorSettingTest, FloorKindsComeFromTheOptionListWithoutTheFirstFloor)
{
    // The option list is global, so the present one is set aside and replaced before the frame is
    // built.
    auto* old = SysOptionList.release();
    SysOptionList = std::make_unique<TOptionList>();
    TOption* kinds = SysOptionList->AddItem(U("楼层性质列表"));
    // The first floor's kind is in the list on purpose: the box must leave it out, while the other
    // three keep their order.
    for (const char* kind : {"首层", "普通层", "地下室", "屋面层"})
        kinds->AddItem(U(kind), U(kind));
    MakeFloors({"0", "1", "2"});
    TfrmFloorSetting& frame = Frame();
    const int row = frame.RowOfFloor(FloorOf("2"));
    QTableWidgetItem* item = frame.zqgFloors->item(row - 1, TfrmFloorSetting::fcFloorType);
    frame.zqgFloors->setCurrentItem(item);
    frame.zqgFloors->editItem(item);
    auto* box = frame.zqgFloors->findChild<QComboBox*>();
    ASSERT_TRUE(box);
    QStringList offered;
    for (int i = 0; i < box->count(); ++i)
        offered << box->itemText(i);
    EXPECT_EQ(offered, (QStringList{U("普通层"), U("地下室"), U("屋面层")}));
    EXPECT_FALSE(box->isEditable());
    // Index 2 counts in the shortened list, so it is the roof kind and not the basement, which has
    // index 2 in the full list.
    box->setCurrentIndex(2);
    QTest::keyClick(box, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(FloorOf("2")->GetFloorType(), U("屋面层"));
    // Deletes the list made here and hands the former one back, so later tests in the same process
    // find the options they had before.
    SysOptionList.reset(old);
}

} // namespace
