// The actions of the window: names, captions and handlers, what runs before every action,
// undo and redo with and without the progress window, the window and help commands.
#include "BusiModel/foundation/unBusyProgress.h"
#include "Drawing/controller/base/unCaBaseCommand.h"
#include "ShellTestSupport.h"
#include <QDockWidget>

using namespace shelltest;

// The set drops duplicates, so its size equals the action count only when no two actions share an
// objectName. Adding or removing an action means changing both numbers.
TEST_F(ShellTest, AllActionsAreFoundByNameWithTheirCaptions)
{
    EXPECT_EQ(Win->ActionManager1->ActionCount(), 137);
    QSet<QString> names;
    for (int i = 0; i < Win->ActionManager1->ActionCount(); ++i)
        names.insert(Win->ActionManager1->Action(i)->objectName());
    EXPECT_EQ(names.size(), 137) << "names are unique";

    struct TCase {
        const char* Name;
        const char* Caption;
        const char* Handler;
    };
    // The handler name cannot be derived from the action name: actPipeYC runs
    // actDuctExtensionExecute, actLineYC runs actMoveEndPointExecute and actProjectMajor runs
    // ProjectMajorActnExecute. Renaming a handler to match its action would break these rows.
    const TCase cases[] = {
        {"actPicMove", "移动图板", "actPicMoveExecute"},
        {"actPicZoom", "区域放大", "actPicZoomExecute"},
        {"actNewShapeSegment", "增加线段", "actNewShapeSegmentExecute"},
        {"actCheckUnDrawPointComp", "CAD块遗漏点构件检查", "actCheckUnDrawPointCompExecute"},
        {"actProjectMajor", "专业类别", "ProjectMajorActnExecute"},
        {"actPipeYC", "风管延长", "actDuctExtensionExecute"},
        {"actLineYC", "线端点延伸", "actMoveEndPointExecute"},
        {"actUndo", "撤消", "actUndoExecute"},
        {"actPicInvertBackgroud", "反转", "actPicInvertBackgroudExecute"},
        {"actPrincipleImageForm", "原理图", "actPrincipleImageFormExecute"},
        {"actTestExport", "交卷", "actTestExportExecute"},
        {"NavigateForwordActn", "前进", "NavigateForwordActnExecute"},
        {"AcOrthogonalAxis", "轴网", "AcOrthogonalAxisExecute"},
    };
    for (const TCase& c : cases) {
        QAction* action = Act(c.Name);
        // The assertion ends the test here, because the next line dereferences the action.
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->text(), QString::fromUtf8(c.Caption)) << c.Name;
        EXPECT_EQ(Win->ActionManager1->HandlerName(action), QString::fromLatin1(c.Handler)) << c.Name;
    }
    EXPECT_EQ(Win->ActionManager1->Category(Act("actAddCADLine")), QStringLiteral("CADEdit"));
    EXPECT_EQ(Win->ActionManager1->Category(Act("actBookmark")), QStringLiteral("window"));
    // An unknown name gives a null pointer rather than a default action, so callers have to check
    // the result.
    EXPECT_EQ(Win->FindAction(QStringLiteral("actNoSuchThing")), nullptr);
}

// "移动图板" keeps a drawing going only while panning; undo, redo and the drawing commands
// always do; every other command stops it first.
TEST_F(ShellTest, ActionsStopTheDrawingUnlessTheyContinueIt)
{
    // Op is the drawing state put into the mediator before the trigger; Stops tells whether the
    // view must then have recorded StopDrawing(0).
    struct TCase {
        const char* Name;
        TOpFunc Op;
        bool Stops;
    };
    // actPicMove appears with three states because its answer depends on them: opPan lets it go
    // on, opNone and opDraw make it stop first. The other rows need one state each.
    const TCase cases[] = {
        {"actPicMove", opPan, false}, {"actPicMove", opNone, true},   {"actPicMove", opDraw, true},
        {"actUndo", opDraw, false},   {"actRedo", opDraw, false},     {"actPauseDraw", opDraw, false},
        {"actStartDraw", opDraw, false}, {"actPicZoomIn", opPan, true}, {"actShapeRotateLeft", opDraw, true},
    };
    TCaImageMediator& mediator = TCaImageMediator::GetInstance();
    for (const TCase& c : cases) {
        // The view's record grows across triggers, so without clearing it a StopDrawing(0) from
        // one row would still be found in the next.
        View.Calls.clear();
        mediator.SetOpFunc(c.Op);
        Act(c.Name)->trigger();
        EXPECT_EQ(View.Calls.contains(QStringLiteral("StopDrawing(0)")), c.Stops) << c.Name << " " << int(c.Op)
                                                                                  << View.Calls.join(',').toStdString();
        // The mediator is a shared instance, so the state is put back before anything else runs
        // against it.
        mediator.SetOpFunc(opNone);
    }
    // Here the whole record is compared, not just searched. While panning, actPicMove makes
    // exactly one call on the view, and actStartDraw goes straight to CreateNewComponent(1) with
    // no stop before it.
    View.Calls.clear();
    mediator.SetOpFunc(opPan);
    Act("actPicMove")->trigger();
    EXPECT_EQ(View.Calls, QStringList({"PanImage"}));
    View.Calls.clear();
    Act("actStartDraw")->trigger();
    EXPECT_EQ(View.Calls, QStringList({"CreateNewComponent(1)"}));
    mediator.SetOpFunc(opNone);
}

TEST_F(ShellTest, TheCadBlockCheckRefusesARasterPage)
{
    // Its result window is built: no longer marked as pending.
    EXPECT_FALSE(Act("actCheckUnDrawPointComp")->toolTip().endsWith(TfrmMain::PendingHint()));
    View.IsCAD = false;
    // The action is run through the manager, not through QAction::trigger(), which does nothing on
    // a disabled action.
    Win->ActionManager1->Execute(Act("actCheckUnDrawPointComp"));
    EXPECT_EQ(Messages, QStringList({"此操作只针对CAD图纸!"}));
    // A refused check must leave the pickup state at pmNone. On a CAD page the same call shows no
    // message and moves the state to pmCheckUnDrawPoint.
    EXPECT_EQ(TCaImageMediator::GetInstance().GetPickupMetafileState(), pmNone);
    Messages.clear();
    View.IsCAD = true;
    Win->ActionManager1->Execute(Act("actCheckUnDrawPointComp"));
    EXPECT_TRUE(Messages.isEmpty());
    EXPECT_EQ(TCaImageMediator::GetInstance().GetPickupMetafileState(), pmCheckUnDrawPoint);
}

namespace {

// A step of AObjects touched objects that records whether the progress window was up.
class TCountedStep : public TCaBaseUndoCommand {
public:
    // The two pointers are borrowed and written on each undo and redo, so their targets must be
    // alive whenever the step runs.
    TCountedStep(int AObjects, bool* AShownWhileStepping, int* ASteps)
        : FShown(AShownWhileStepping), FSteps(ASteps)
    {
        // The objects are empty; only their number matters, as it decides whether the progress
        // window appears.
        for (int i = 0; i < AObjects; ++i)
            FBeforeDataObjList.push_back(std::make_unique<TObject>());
    }
    bool CanUndo() const override { return true; }
    bool CanRedo() const override { return true; }
    bool Undo(QString&) override { return Step(); }
    bool Redo(QString&) override { return Step(); }

private:
    // The visibility is sampled in the middle of the undo or redo. Sampling after the action would
    // be too late, because the window is hidden again by then.
    bool Step()
    {
        *FShown = IsBusyProgressVisible();
        ++*FSteps;
        return true;
    }
    bool* FShown;
    int* FSteps;
};

// Keeps in memory what it is told instead of opening a window. The Show methods raise Visible and
// HideMsgForm alone lowers it, so Visible tells after an action whether the last show was followed
// by a hide.
class TRecordingProgress : public IBusyProgressUi {
public:
    void ShowMsgWithProgress(const QString& text, int position, int maximum) override
    {
        Visible = true;
        Texts << text;
        Positions << position;
        Maximum = maximum;
    }
    // The text is not recorded here, so Texts holds nothing but what came through
    // ShowMsgWithProgress.
    void ShowMsgText(const QString&, int, bool) override { Visible = true; }
    void HideMsgForm(bool) override
    {
        Visible = false;
        ++Hides;
    }
    void ShowBusyProgress(const QString&, bool, bool) override { Visible = true; }
    void StepBusyProgress(const QString&, int) override { }
    void SetBusyProgressMax(int) override { }
    void StepBusyProgressBy(int) override { }
    bool IsMsgFormVisible() const override { return Visible; }

    bool Visible = false;
    QStringList Texts;
    QList<int> Positions;
    int Maximum = 0;
    int Hides = 0;
};

}

// The limit lies between 9 and 10 touched objects; 1 and 25 check that the rule holds further away
// on both sides. Redo has to follow the same limit as undo.
TEST_F(ShellTest, UndoOfTenObjectsShowsTheProgressWindowNineDoNot)
{
    TRecordingProgress progress;
    // The address of a local object is registered, so it has to be taken out again with nullptr
    // before the test returns.
    SetBusyProgressUi(&progress);
    struct TCase {
        int Objects;
        bool Progress;
    };
    for (const TCase c : {TCase{9, false}, TCase{10, true}, TCase{1, false}, TCase{25, true}}) {
        // Assigning a fresh object resets the recorded values but keeps the address, so the
        // registration stays valid through the loop.
        progress = TRecordingProgress();
        bool shown = false;
        int steps = 0;
        TCaUndoCommandList& history = TCaUndoCommandList::GetInstance();
        history.Clear();
        // The history takes over the step and returns its index; a negative index would mean it
        // was not added, and the undo below would have nothing to run.
        ASSERT_GE(history.AddCommand(std::make_unique<TCountedStep>(c.Objects, &shown, &steps)), 0);
        View.Calls.clear();
        TCaImageMediator::GetInstance().SetOpFunc(opDraw);
        Act("actUndo")->trigger();
        EXPECT_EQ(steps, 1) << c.Objects;
        EXPECT_EQ(shown, c.Progress) << c.Objects;
        EXPECT_FALSE(progress.Visible) << "hidden in every case";
        EXPECT_FALSE(View.Calls.contains(QStringLiteral("StopDrawing(0)")));
        // With one step in the history the cursor goes from 0 to -1 on undo, meaning nothing is
        // left to undo, and back to 0 on redo.
        EXPECT_EQ(history.GetCursor(), -1);
        if (c.Progress) {
            EXPECT_EQ(progress.Texts.value(0), QStringLiteral("正在撤消，请稍候...."));
            EXPECT_EQ(progress.Maximum, 4);
            // The positions run from 0 up to the maximum of 4, so one undo reports five times
            // however many objects it touches: 10 and 25 give the same list.
            EXPECT_EQ(progress.Positions, QList<int>({0, 1, 2, 3, 4}));
        } else {
            EXPECT_TRUE(progress.Texts.isEmpty());
        }

        // The step writes to the same variables again, so steps goes from 1 to 2 and shown is
        // sampled anew for the redo.
        Act("actRedo")->trigger();
        EXPECT_EQ(steps, 2);
        EXPECT_EQ(shown, c.Progress);
        EXPECT_EQ(history.GetCursor(), 0);
        if (c.Progress) {
            // The recorder is not reset between undo and redo, so the redo text stands behind the
            // undo texts and is read with last(), while the undo text was read at index 0.
            EXPECT_EQ(progress.Texts.last(), QStringLiteral("正在重做，请稍候...."));
        }
        EXPECT_TRUE(Win->isEnabled()) << "the forms are enabled again";
        TCaImageMediator::GetInstance().SetOpFunc(opNone);
    }
    SetBusyProgressUi(nullptr);
}

TEST_F(ShellTest, WindowCommandsToggleOrHandTheDocksToAutoHide)
{
    struct TCall {
        QString Dock;
        Qt::DockWidgetArea Side;
        bool AutoHide;
    };
    QList<TCall> calls;
    Win->show();
    QApplication::processEvents();

    // Without a dock controller the auto-hide commands hide and show.
    QDockWidget* bookmarks = Win->FindDock(QStringLiteral("书签"));
    // isHidden() reports whether the dock itself was hidden, not whether it can be seen on screen,
    // so a dock behind another tab does not count as hidden.
    EXPECT_TRUE(bookmarks->isHidden());
    Act("actBookmark")->trigger();
    EXPECT_FALSE(bookmarks->isHidden());
    Act("actBookmark")->trigger();
    EXPECT_TRUE(bookmarks->isHidden());

    // Once this hook is set, the commands below call it instead of hiding or showing. The lambda
    // only records and leaves the docks as they are, so their visibility cannot change between the
    // calls.
    Win->OnSetDockAutoHide = [&calls](QDockWidget* ADock, Qt::DockWidgetArea ASide, bool AAutoHide) {
        calls.append({ADock->windowTitle(), ASide, AAutoHide});
    };
    // A shown dock is sent into auto-hide and a hidden one is brought out of it, so the first two
    // calls carry true and the third false.
    Act("actOverviewForm")->trigger(); // shown at start
    Act("actNavigate")->trigger();     // shown at start
    Act("actPrincipleImageForm")->trigger();
    // The size is asserted first because the checks below index into the list.
    ASSERT_EQ(calls.size(), 3);
    EXPECT_EQ(calls[0].Dock, QStringLiteral("缩略图"));
    EXPECT_EQ(calls[0].Side, Qt::RightDockWidgetArea);
    EXPECT_TRUE(calls[0].AutoHide);
    EXPECT_EQ(calls[1].Dock, QStringLiteral("导航栏"));
    EXPECT_EQ(calls[1].Side, Qt::LeftDockWidgetArea);
    EXPECT_EQ(calls[2].Dock, QStringLiteral("图纸查看"));
    EXPECT_FALSE(calls[2].AutoHide) << "a hidden dock comes out of auto-hide";

    calls.clear();
    Act("actHideDockedWin")->trigger();
    QStringList hidden;
    for (const TCall& call : calls) {
        hidden << call.Dock;
        EXPECT_TRUE(call.AutoHide);
    }
    // The order is part of the check. 书签 was hidden again above and is still listed, so the
    // command hands over its docks without asking whether they are shown. 导航栏 is not among them.
    EXPECT_EQ(hidden, QStringList({"图纸", "书签", "缩略图", "图纸查看", "图纸切换", "工程构件", "构件输入参数", "系统编号"}));

    QDockWidget* loop = Win->FindDock(QStringLiteral("系统编号"));
    // The starting state is read rather than assumed. The hook is still set but does not touch
    // docks, so a changed isHidden() shows that actLoop toggles the dock itself.
    const bool before = loop->isHidden();
    Act("actLoop")->trigger();
    EXPECT_NE(loop->isHidden(), before);
    Act("actLoop")->trigger();
    EXPECT_EQ(loop->isHidden(), before);

    QStringList onImageDock;
    // These three commands hand their dock to a different hook, which receives just the dock,
    // without a side or an auto-hide flag.
    Win->OnShowFormOnImageDock = [&onImageDock](QDockWidget* ADock) { onImageDock << ADock->windowTitle(); };
    Act("actFrmPrjQDDE")->trigger();
    Act("actFrmSumCompList")->trigger();
    Act("actSubTotal")->trigger();
    EXPECT_EQ(onImageDock, QStringList({"工程清单定额", "构件汇总", "构件小计"}));
}

// The test relies on the help files being absent from the directory of the test executable.
TEST_F(ShellTest, MissingHelpFilesAreNamed)
{
    Act("actHelp")->trigger();
    Act("actStandard")->trigger();
    ASSERT_EQ(Messages.size(), 2);
    const QString dir = QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
    // The first message is checked at its start and end, so the file name between them is left
    // open; the second is compared in full.
    EXPECT_TRUE(Messages[0].startsWith(QStringLiteral("找不到帮助文件《") + dir)) << Messages[0].toStdString();
    EXPECT_TRUE(Messages[0].endsWith(QStringLiteral("》，请确认安装正确或没有误删除！")));
    EXPECT_EQ(Messages[1], QStringLiteral("找不到帮助文档《") + dir + QDir::separator() +
                               QStringLiteral("帮助文档.chm》，请确认安装正确或没有误删除！"));
}

namespace {

// A dock's form that is also an observer. Need is what it answers when asked, and Updates counts
// how often it was refreshed.
class TRefreshingPanel : public QWidget, public ICaFrmObserver {
public:
    void UpdateFrm() override { ++Updates; }
    bool NeedRefresh() override { return Need; }
    bool Need = true;
    int Updates = 0;
};

}

TEST_F(ShellTest, AShownDockRefreshesItsFormWhenItNeedsIt)
{
    Win->show();
    QApplication::processEvents();
    auto* panel = new TRefreshingPanel;
    QDockWidget* loop = Win->FindDock(QStringLiteral("系统编号"));
    // setWidget() makes the dock the parent of the panel, so the panel is not deleted here.
    loop->setWidget(panel);
    loop->show();
    QApplication::processEvents();
    EXPECT_EQ(panel->Updates, 1);
    // The dock has to be hidden first, because showing a dock that is already shown would trigger
    // nothing and the check below would prove nothing.
    loop->hide();
    panel->Need = false;
    loop->show();
    QApplication::processEvents();
    EXPECT_EQ(panel->Updates, 1) << "no refresh when the form does not need one";
}

namespace {

// Stands for the shape-locate command, which the window knows by its class name only.
class TCaLocateShapeCommand : public TCaBaseCommand {
public:
    // The name has to stay exactly as it is: under another name the window would treat this as an
    // ordinary command and keep it.
    CA_CLASS(TCaLocateShapeCommand, TCaBaseCommand)
};

// The counterpart with a different class name, which must survive an action.
class TOtherCommand : public TCaBaseCommand {
public:
    CA_CLASS(TOtherCommand, TCaBaseCommand)
};

// A step that fails, naming why when it has a text.
class TFailingStep : public TCaBaseUndoCommand {
public:
    TFailingStep(int AObjects, QString AWhy) : FWhy(std::move(AWhy))
    {
        for (int i = 0; i < AObjects; ++i)
            FBeforeDataObjList.push_back(std::make_unique<TObject>());
    }
    bool CanUndo() const override { return true; }
    // The text is handed over even when it is empty; the failure itself is told by the return
    // value.
    bool Undo(QString& ErrMsg) override
    {
        ErrMsg = FWhy;
        return false;
    }

private:
    QString FWhy;
};

}

TEST_F(ShellTest, EveryActionDropsAShapeLocateCommandFirst)
{
    TCaImageMediator& mediator = TCaImageMediator::GetInstance();
    // Both commands live on the stack, so the mediator borrows them and dropping one must not
    // delete it.
    TCaLocateShapeCommand locate;
    mediator.SetCommand(&locate);
    ASSERT_EQ(mediator.GetCommand(), &locate);
    Act("actPicZoomIn")->trigger();
    EXPECT_EQ(mediator.GetCommand(), nullptr);
    // Dropping the command does not use up the click: the zoom still reaches the view.
    EXPECT_TRUE(View.Calls.contains(QStringLiteral("ZoomIn")));

    TOtherCommand other;
    mediator.SetCommand(&other);
    Act("actUndo")->trigger();
    EXPECT_EQ(mediator.GetCommand(), &other) << "other commands stay";
    // Cleared before the local command goes out of scope, otherwise the shared mediator would keep
    // a dangling pointer.
    mediator.SetCommand(nullptr);
}

TEST_F(ShellTest, AFailedUndoShowsWhyAndHidesTheProgressWindow)
{
    TRecordingProgress progress;
    SetBusyProgressUi(&progress);
    struct TCase {
        int Objects;
        const char* Why;
    };
    // 3 objects fail without the progress window and 12 with it, so the reason must be shown on
    // both paths. The last case fails without a text and must show nothing.
    for (const TCase c : {TCase{3, "构件已被删除"}, TCase{12, "构件已被删除"}, TCase{12, ""}}) {
        progress = TRecordingProgress();
        Messages.clear();
        TCaUndoCommandList& history = TCaUndoCommandList::GetInstance();
        history.Clear();
        ASSERT_GE(history.AddCommand(std::make_unique<TFailingStep>(c.Objects, QString::fromUtf8(c.Why))), 0);
        Act("actUndo")->trigger();
        // Joining an empty list gives an empty string, so the case without a reason passes through
        // the same comparison.
        EXPECT_EQ(Messages.join(QString()), QString::fromUtf8(c.Why)) << c.Objects;
        EXPECT_FALSE(progress.Visible) << c.Objects;
        // The forms must be enabled again on the failing path too, or the window would stay locked
        // after an undo that did not work.
        EXPECT_TRUE(Win->isEnabled());
    }
    SetBusyProgressUi(nullptr);
}
