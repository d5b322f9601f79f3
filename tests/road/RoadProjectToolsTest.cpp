// The project's tool commands as a user reaches them from the ribbon over the sample project:
// "重新计算" with and without the progress window, "工程单位" left as it was, "楼层设置"
// cancelled after edits and closed over a floor that went away, and "编制说明" in one editor
// that closing the project ends.
#include "RoadSupport.h"
#include "BusiModel/component_sets/unCaCompBusiType.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/project/unCaFloor.h"
#include "BusiModel/foundation/unBusyProgress.h"
#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/project/unCaComponentList.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/project/ui/unFrmFloorSetting.h"
#include "BusiModel/component_sets/ui/unPrjSetting.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/view/fmImage.h"
#include "Shell/forms/fmPrjUnits.h"
#include "Shell/pages/fmPages.h"
#include "Shell/unCaActionManager.h"
#include "Shell/unMainFormSettings.h"
#include <QComboBox>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QMenu>

namespace road {
namespace {

// Writes down every progress window shown, and passes the calls on to the program's window.
class TBusyRecorder : public IBusyProgressUi {
public:
    TBusyRecorder()
        : FInner(GetBusyProgressUi())
    {
        SetBusyProgressUi(this);
    }
    ~TBusyRecorder() override { SetBusyProgressUi(FInner); }
    void ShowMsgWithProgress(const QString& text, int position, int maximum) override
    {
        if (FInner)
            FInner->ShowMsgWithProgress(text, position, maximum);
    }
    void ShowMsgText(const QString& text, int position, bool disableOthers) override
    {
        if (FInner)
            FInner->ShowMsgText(text, position, disableOthers);
    }
    void HideMsgForm(bool enableOthers) override
    {
        if (FInner)
            FInner->HideMsgForm(enableOthers);
    }
    void ShowBusyProgress(const QString& text, bool showCancel, bool disableOthers) override
    {
        Shown << text;
        Cancel = Cancel || showCancel;
        if (FInner)
            FInner->ShowBusyProgress(text, showCancel, disableOthers);
    }
    void StepBusyProgress(const QString& text, int delta) override
    {
        Steps += delta;
        if (FInner)
            FInner->StepBusyProgress(text, delta);
    }
    void SetBusyProgressMax(int maximum) override
    {
        Maximum = maximum;
        if (FInner)
            FInner->SetBusyProgressMax(maximum);
    }
    void StepBusyProgressBy(int delta) override
    {
        Steps += delta;
        if (FInner)
            FInner->StepBusyProgressBy(delta);
    }
    bool IsMsgFormVisible() const override { return FInner && FInner->IsMsgFormVisible(); }

    QStringList Shown;
    int Maximum = 0;
    int Steps = 0;
    bool Cancel = false;

private:
    IBusyProgressUi* FInner;
};

class RoadProjectToolsTest : public TRoad {
protected:
    TCaProject* Project() const { return Main()->GetCurProject(); }
    TCaBluePrintList* Pages() const { return dynamic_cast<TCaBluePrintList*>(Project()->GetBluePrintList()); }
    void WaitForSamplePage()
    {
        ASSERT_TRUE(WaitUntil([this] {
            TCaBluePrint* page = Project() ? TCaImageMediator::GetInstance().GetCurBluePrint() : nullptr;
            return page && page->GetImageOpen();
        })) << "the sample project's first page never showed";
        QTest::qWait(100);
    }
    // Empty components of the first page added to the project until it holds ACount.
    void FillComponents(int ACount)
    {
        TCaComponentList* comps = Project()->GetCaComponentList();
        const QString page = Pages()->GetItem(0) ? dynamic_cast<TCaBluePrint*>(Pages()->GetItem(0))->GetIDPath() : QString();
        while (comps->Count() < ACount) {
            auto owned = std::make_unique<TCaComponent>();
            owned->SetOwner(comps);
            owned->AddBluePrintIDPath(page);
            owned->SetName(QStringLiteral("填充%1").arg(comps->Count()));
            ASSERT_GE(comps->IOwningList::Add(std::move(owned)), 0);
        }
        ASSERT_EQ(comps->Count(), ACount);
    }
    QList<QStringList> FloorLists() const
    {
        QList<QStringList> lists;
        for (int i = 0; i < Pages()->Count(); ++i)
            lists << dynamic_cast<TCaBluePrint*>(Pages()->GetItem(i))->GetFloorList();
        return lists;
    }
    TfrmPages* PagesPanel() const { return Main()->FPagesFormObj; }
    // The floor the pages panel shows, chosen in its drop-down list as a user chooses it.
    void ShowFloor(const QString& AName)
    {
        QComboBox* box = PagesPanel()->ComboBox1;
        // Opening the list fills it with the project's floors.
        box->showPopup();
        QTest::qWait(50);
        box->hidePopup();
        const int index = box->findText(AName);
        ASSERT_GE(index, 0) << AName.toStdString();
        box->setCurrentIndex(index);
        PagesPanel()->ComboBox1Change();
        ASSERT_EQ(PagesPanel()->GetCurFloor(), AName);
    }
    // "关闭" of the application menu, its save question answered "否".
    void CloseProject()
    {
        QMenu* menu = Main()->rbnMain->ApplicationMenu();
        QAction* close = Action("actProjectClose");
        ASSERT_TRUE(WaitUntil([&] { return close->isEnabled(); }, 5000));
        Answers.ThenClick(U("否"));
        menu->popup(Main()->mapToGlobal(QPoint(10, 10)));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(close).center());
        ASSERT_TRUE(WaitUntil([&] { return !Project(); }));
        Answers.Clear();
    }
    // In the floor dialog: the floor's row chosen and "删除楼层" clicked, its question answered "是".
    static void DeleteFloorInDialog(QWidget* AWindow, const QString& ACode)
    {
        auto* dialog = qobject_cast<TfrmPrjSetting*>(AWindow);
        ASSERT_NE(dialog, nullptr) << WindowText(AWindow).toStdString();
        auto* frame = dynamic_cast<TfrmFloorSetting*>(dialog->frmFloorSetting);
        ASSERT_NE(frame, nullptr);
        TCaProject* project = dynamic_cast<TCaProject*>(GetDocProject());
        auto* floors = dynamic_cast<TCaFloorList*>(project->GetCompBusiType()->GetFloorList());
        frame->SetCurrentCell(frame->RowOfFloor(floors->GetFloorByName(ACode)), 1);
        QAbstractButton* del = FindButton(dialog, U("删除楼层"));
        ASSERT_NE(del, nullptr);
        QTest::mouseClick(del, Qt::LeftButton);
    }
};

TEST_F(RoadProjectToolsTest, RecalculationShowsItsProgressOnlyAboveFiveThousandComponents)
{
    WaitForSamplePage();
    const struct {
        int Components;
        bool Progress;
    } cases[] = {{5000, false}, {5001, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Components);
        FillComponents(c.Components);
        EXPECT_EQ(IsLargeProject(Project()), c.Progress);
        TBusyRecorder busy;
        Answers.ThenClick(U("是"));
        Answers.ThenMessage(U("工程已全部重新计算！"));
        ASSERT_TRUE(ClickRibbon("actPrjReCalc"));
        WaitAnswered();
        EXPECT_EQ(Project()->GetCaComponentList()->Count(), c.Components) << "the recalculation dropped components";
        if (c.Progress) {
            EXPECT_EQ(busy.Shown, QStringList{U("正在计算工程，请稍等...")});
            EXPECT_EQ(busy.Maximum, 3);
            EXPECT_EQ(busy.Steps, 3);
            EXPECT_FALSE(busy.Cancel);
        } else {
            EXPECT_TRUE(busy.Shown.isEmpty()) << busy.Shown.join(QLatin1Char('|')).toStdString();
        }
        EXPECT_FALSE(IsBusyProgressVisible());
    }
    EXPECT_FALSE(IsLargeProject(nullptr));
}

TEST_F(RoadProjectToolsTest, UnitsLeftAsTheyWereAskNothingAndRecalculateNothing)
{
    WaitForSamplePage();
    const QString units = Project()->GetPrjUnits();
    const bool dirty = Project()->GetDirty();
    TBusyRecorder busy;
    Answers.Then([](QWidget* AWindow) {
        auto* dialog = qobject_cast<TfrmPrjUnits*>(AWindow);
        ASSERT_NE(dialog, nullptr) << WindowText(AWindow).toStdString();
        QTest::mouseClick(dialog->btnOk, Qt::LeftButton);
    });
    const int seen = Answers.Seen.size();
    // The ribbon has no button of its own for it: the command is run as its action.
    QAction* command = Action("actPrjUnits");
    ASSERT_TRUE(WaitUntil([&] { return command->isEnabled(); }, 5000));
    command->trigger();
    WaitAnswered();
    QTest::qWait(100);
    // The units dialog only: no question, no "recalculated" message.
    EXPECT_EQ(Answers.Seen.size(), seen + 1) << Answers.Seen.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Project()->GetPrjUnits(), units);
    EXPECT_EQ(Project()->GetDirty(), dirty);
}

TEST_F(RoadProjectToolsTest, FloorDialogCancelledAfterEditsGivesEveryPageItsFloorsBack)
{
    WaitForSamplePage();
    const QList<QStringList> before = FloorLists();
    ASSERT_EQ(before.size(), 2);
    ASSERT_EQ(before.at(1), QStringList{U("2层")});
    ShowFloor(U("2层"));
    QList<QStringList> inside;
    Answers.Then([this, &inside](QWidget* AWindow) {
        Answers.ThenClick(U("是"));
        DeleteFloorInDialog(AWindow, U("2"));
        ASSERT_TRUE(WaitUntil([&] { return QApplication::activeModalWidget() == AWindow; }));
        inside = FloorLists();
        Shot(QStringLiteral("floor-deleted"), AWindow);
        QTest::mouseClick(qobject_cast<TfrmPrjSetting*>(AWindow)->btnCancel, Qt::LeftButton);
    });
    ASSERT_TRUE(ClickRibbon("actStairTools"));
    WaitAnswered();
    // Inside the dialog the page had lost its floor; after the cancel every page has its own.
    ASSERT_EQ(inside.size(), 2);
    EXPECT_TRUE(inside.at(1).isEmpty());
    EXPECT_EQ(FloorLists(), before);
    // The floor shown before is still there and still shown.
    EXPECT_EQ(PagesPanel()->GetCurFloor(), U("2层"));
    EXPECT_GE(PagesPanel()->ComboBox1->findText(U("2层")), 0);
}

TEST_F(RoadProjectToolsTest, AFloorThatWentAwayFallsBackToAllPagesUnlessOtherPagesWereShown)
{
    WaitForSamplePage();
    const struct {
        const char* Shown;
        const char* Code;
        const char* After;
    } cases[] = {{"3层", "3", "所有图纸"}, {"其它图纸", "2", "其它图纸"}};
    // A third floor first, for the first case to take away.
    Answers.Then([](QWidget* AWindow) {
        auto* dialog = qobject_cast<TfrmPrjSetting*>(AWindow);
        ASSERT_NE(dialog, nullptr);
        QTest::mouseClick(FindButton(dialog, U("增加楼层")), Qt::LeftButton);
        QTest::mouseClick(dialog->btnOk, Qt::LeftButton);
    });
    ASSERT_TRUE(ClickRibbon("actStairTools"));
    WaitAnswered();
    ASSERT_GE(PagesPanel()->ComboBox1->findText(U("3层")), 0) << "no third floor was added";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Shown);
        ShowFloor(U(c.Shown));
        Answers.Then([this, &c](QWidget* AWindow) {
            Answers.ThenClick(U("是"));
            DeleteFloorInDialog(AWindow, U(c.Code));
            ASSERT_TRUE(WaitUntil([&] { return QApplication::activeModalWidget() == AWindow; }));
            QTest::mouseClick(qobject_cast<TfrmPrjSetting*>(AWindow)->btnOk, Qt::LeftButton);
        });
        ASSERT_TRUE(ClickRibbon("actStairTools"));
        WaitAnswered();
        EXPECT_EQ(PagesPanel()->GetCurFloor(), U(c.After));
        EXPECT_EQ(PagesPanel()->ComboBox1->currentText(), U(c.After));
        EXPECT_LT(PagesPanel()->ComboBox1->findText(QString::fromUtf8(c.Code) + U("层")), 0);
        EXPECT_TRUE(Project()->GetDirty());
    }
}

TEST_F(RoadProjectToolsTest, CompilationNotesOpenOneEditorThatClosingTheProjectEnds)
{
    WaitForSamplePage();
    // The desktop's editor is stood in for by a program that stays until it is ended.
    QTemporaryDir folder;
    const QString editor = QDir(folder.path()).filePath(QStringLiteral("editor.sh"));
    {
        QFile script(editor);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\nexec sleep 600\n");
    }
    QFile::setPermissions(editor, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    Main()->NotesEditorProgram = editor;
    const QString notes = IncludeTrailingPathDelimiter(GetDocSavePath()) + U("编制说明.txt");
    QFile::remove(notes);

    ASSERT_TRUE(ClickRibbon("actCompileExPlain"));
    ASSERT_TRUE(WaitUntil([&] { return Main()->FNotesEditorPid > 0; }));
    const qint64 pid = Main()->FNotesEditorPid;
    EXPECT_TRUE(IsNotesEditorRunning(pid));
    ASSERT_TRUE(QFileInfo(notes).isFile());
    EXPECT_EQ(QFileInfo(notes).size(), 0);
    // The editor got the one file as its one argument.
    EXPECT_EQ(Main()->FNotesEditor->arguments(), QStringList{notes});

    ASSERT_TRUE(ClickRibbon("actCompileExPlain"));
    QTest::qWait(200);
    EXPECT_EQ(Main()->FNotesEditorPid, pid) << "a second editor was started";
    EXPECT_TRUE(IsNotesEditorRunning(pid));

    // "关闭": the project closes and the editor with it.
    CloseProject();
    EXPECT_TRUE(WaitUntil([&] { return !IsNotesEditorRunning(pid); }, 10000));
    EXPECT_EQ(Main()->FNotesEditorPid, 0);
}

TEST_F(RoadProjectToolsTest, AddingPagesWithoutAProjectSaysToOpenOneFirst)
{
    WaitForSamplePage();
    CloseProject();
    // Without a project the ribbon keeps the command off; the command itself says why.
    TCaRibbonButton* button = RibbonButton("actAddPic");
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return !button->isEnabled(); }, 5000));
    Answers.ThenMessage(U("无法添加图纸，请先打开工程或新建工程！"));
    Main()->ActionManager1->Execute(Action("actAddPic"));
    WaitAnswered();
    EXPECT_EQ(Answers.Seen.last(), U("无法添加图纸，请先打开工程或新建工程！"));
}

} // namespace
} // namespace road
