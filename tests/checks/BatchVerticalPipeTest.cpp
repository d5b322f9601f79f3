// The batch vertical-pipe window, its scope question and its set picker on real components of
// real sets, drawn on a real page of a real project with the shipped rules.
#include "../vertical_pipes/VerticalPipesTestSupport.h"
#include "BusiModel/components/unCaVerticalPipe.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/shapes/unCaDigitizerShapeList.h"
#include "CommForm/data/unZephraDataProvider.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "Forms/checks/unFrmBatchVerticalPipeSetting.h"
#include "Forms/checks/unFrmCheckNonVerticalPipe.h"
#include <QRandomGenerator>
#include "Forms/checks/unFrmQueryWithOperMode.h"
#include "Forms/checks/unFrmSelectComponentSet.h"
#include "Forms/component_forms/unFrmCompInputParam.h"
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <deque>

namespace {

// Answers the modal windows that come up, in order.
class TModalAnswers {
public:
    using TAnswer = std::function<void(QWidget*)>;
    // A modal window blocks the call that opens it, but its event loop keeps timers running, and
    // that is where the answers are given. They must therefore be queued with Then before the call
    // that brings the window up, and this object must live until that call returns.
    TModalAnswers()
    {
        QObject::connect(&FTimer, &QTimer::timeout, &FTimer, [this] { Poll(); });
        FTimer.start(10);
    }
    // One queued answer serves one window, so an action that opens two windows in a row needs two
    // calls, in the order the windows appear.
    void Then(TAnswer A) { FAnswers.push_back(std::move(A)); }
    int Pending() const { return int(FAnswers.size()); }
    QStringList Seen;

private:
    void Poll()
    {
        QWidget* modal = QApplication::activeModalWidget();
        // The timer goes on firing while a window stays open, so a window already handled is
        // passed over. FBusy holds back further polls if an answer itself runs events; a window
        // opened from inside an answer waits until that answer has returned.
        if (!modal || modal == FLast || FBusy)
            return;
        FLast = modal;
        Seen << modal->objectName();
        if (FAnswers.empty()) {
            // A dialog nobody prepared for is rejected, so the blocked call returns and the test
            // can go on to its checks instead of hanging.
            if (auto* d = qobject_cast<QDialog*>(modal))
                d->reject();
            return;
        }
        // Taken out of the queue before it runs, so an answer may itself queue further ones
        // without disturbing its own.
        TAnswer answer = std::move(FAnswers.front());
        FAnswers.pop_front();
        FBusy = true;
        answer(modal);
        FBusy = false;
    }
    QTimer FTimer;
    std::deque<TAnswer> FAnswers;
    // Becomes null when the window is destroyed, so a later window that happens to get the same
    // address is not mistaken for one already answered.
    QPointer<QWidget> FLast;
    bool FBusy = false;
};

// Finds a radio by its exact caption and returns null if there is none. The callers use the result
// directly, so a changed caption in the window must be changed in the tests too.
QRadioButton* Radio(QWidget* AWindow, const QString& AText)
{
    for (QRadioButton* r : AWindow->findChildren<QRadioButton*>())
        if (r->text() == AText)
            return r;
    return nullptr;
}

// The scope question answered: the radios clicked, then OK or Cancel by their key.
TModalAnswers::TAnswer Scope(const QString& AOper, const QString& ASub, bool AOk, QString* AMsg = nullptr)
{
    // The texts are captured by value because the answer runs later. AMsg is captured as a bare
    // pointer, so the string it points to must outlive the window.
    return [=](QWidget* W) {
        ASSERT_EQ(W->objectName(), QStringLiteral("TfrmQueryWithOperMode"));
        if (AMsg)
            *AMsg = W->findChild<QLabel*>(QStringLiteral("lblMsg"))->text();
        // An empty text leaves that group as the window opened it. Callers pass an empty ASub when
        // they do not choose between one and all like pipes.
        if (!AOper.isEmpty())
            QTest::mouseClick(Radio(W, AOper), Qt::LeftButton);
        if (!ASub.isEmpty())
            QTest::mouseClick(Radio(W, ASub), Qt::LeftButton);
        // Sent to the window and not to a button, so this also exercises the key handling of the
        // dialog.
        QTest::keyClick(W, AOk ? Qt::Key_Y : Qt::Key_C);
    };
}

// A window whose list loses its last device at the next refresh.
class TShrinkingForm : public TfrmBatchVerticalPipeSetting {
public:
    // Works once: the test sets it just before a refresh, and the refresh clears it again.
    bool Drop = false;
    // Stands in for the base refresh without calling it, so the list filled by InitData stays as
    // it is between refreshes, apart from the device taken off here.
    void RefreshShapes() override
    {
        if (Drop && !MutableShapeList().empty())
            MutableShapeList().pop_back();
        Drop = false;
    }
};

// Fixture for the window tests. It turns message boxes into entries of Messages and supplies
// device sets, wire sets, drawn shapes and readable snapshots of pipes and tree, so that a test
// can compare whole states at once.
class BatchVerticalPipeTest : public VerticalPipesTest {
protected:
    void SetUp() override
    {
        VerticalPipesTest::SetUp();
        Page()->SetHorizontalScale(1);
        // Each message is recorded and answered with OK without a window coming up, so it uses
        // none of the answers queued in TModalAnswers.
        SetMessageDlgHook([this](const QString& AText, TMsgDlgType, TMsgDlgButtons) {
            Messages << AText;
            return qint32(mrOk);
        });
    }
    void TearDown() override
    {
        // The hook captures this fixture and would outlive it, so it is removed before the fixture
        // goes away.
        SetMessageDlgHook({});
        VerticalPipesTest::TearDown();
    }
    TCaComponentSet* DeviceSet(const QString& AName = QStringLiteral("插座"))
    {
        TCaComponentSet* set = NewSet(AName, QStringLiteral("电气"), QStringLiteral("插座"), QStringLiteral("插座"),
            {{cdHorizontal, {{QStringLiteral("安装高度"), QStringLiteral("0.3")}}}});
        // The template is made a point as well, to agree with the components that Device places
        // from this set.
        set->GetTemplateComponent(0)->SetDigitizerType(tdtPoint);
        return set;
    }
    // Wires get a horizontal and a vertical template. The vertical one matters: a line whose set
    // has none does not qualify a device for the listing. ASubClass decides the group under which
    // the picker offers the set.
    TCaComponentSet* WireSet(const QString& AName, const QString& ASubClass = QStringLiteral("电气配线"))
    {
        const std::vector<TTemplateParam> h{{QStringLiteral("敷设方式"), QStringLiteral("CC"), QString()},
            {QStringLiteral("安装高度"), QStringLiteral("3")}, {QStringLiteral("预留长度"), QStringLiteral("0")},
            {QStringLiteral("导线型号"), QStringLiteral("BV"), QString()}};
        // 预留长度 is 300 here and 0 in the horizontal template, so the value shows which of the two a
        // component was made from.
        const std::vector<TTemplateParam> v{{QStringLiteral("管线长度"), QString()}, {QStringLiteral("起点标高"), QString()},
            {QStringLiteral("终点标高"), QString()}, {QStringLiteral("预留长度"), QStringLiteral("300")},
            {QStringLiteral("导线型号"), QStringLiteral("BV"), QString()}, {QStringLiteral("工程量"), QStringLiteral("1")}};
        return NewSet(AName, QStringLiteral("电气"), QStringLiteral("配管、配线"), ASubClass, {{cdHorizontal, h}, {cdVertical, v}});
    }
    TCaComponent* Device(TCaComponentSet* ASet, double X, double Y)
    {
        TCaComponent* comp = Place(ASet);
        comp->SetDigitizerType(tdtPoint);
        Draw(comp, TCaShapePoint::StaticClass(), {{X, Y}});
        return comp;
    }
    // Draws a polyline through the given points. Two calls with the same set give two separate
    // pipes that share name and set, which the picker and replace tests rely on.
    TCaComponent* Line(TCaComponentSet* ASet, std::initializer_list<TGPointF> APoints)
    {
        TCaComponent* comp = Place(ASet);
        comp->SetDigitizerType(tdtLines);
        Draw(comp, TCaShapeLine::StaticClass(), APoints);
        return comp;
    }
    // The device's vertical pipes of the set joining the line.
    static void Join(TCaComponent* ADevice, TCaComponent* ALine, TCaComponentSet* ASet)
    {
        // The rules are chosen by the speciality of the line, not of the device. The line must
        // already be drawn, since its first shape is what the new vertical pipe joins.
        auto rules = TCaVerticalPipeFactory::GetInstance().CreateVerticalPipeInstanceBySpeciality(ALine->GetCompSpec());
        ASSERT_TRUE(rules->AddVerticalSubCompToDeviceComp(ASet, ADevice, TCaBaseVerticalPipe::FirstShapeOf(ALine), false));
    }
    // A snapshot in page order with lines and devices mixed. Shapes drawn after the call are not
    // in it, so it is taken only when the page is complete.
    QList<TObject*> PageShapes()
    {
        QList<TObject*> shapes;
        TCaDigitizerShapeList* list = Page()->GetDigitizerShapeList();
        for (int i = 0; i < list->Count(); ++i)
            shapes << list->GetShape(i);
        return shapes;
    }
    // The vertical pipes of a device: name and the pipe it joins.
    static QStringList Pipes(const TCaComponent* ADevice)
    {
        QStringList result;
        // Only vertical subcomponents count, each as "name>path of the pipe joined". Two pipes of
        // one set on one line therefore give equal strings, and a changed connection shows even
        // when the name stays.
        for (int i = 0; i < ADevice->Count(); ++i)
            if (auto* sub = dynamic_cast<TCaComponent*>(ADevice->GetSubComp(i)); sub && sub->GetCompDirect() == cdVertical)
                result << sub->GetName() + QLatin1Char('>') + sub->GetPipeCompIDPath();
        return result;
    }
    // Returns null when InitData refuses the shapes, so callers test the pointer first. The
    // mediator has to be set before InitData.
    template <class TForm = TfrmBatchVerticalPipeSetting> std::unique_ptr<TForm> Open(const QList<TObject*>& AShapes)
    {
        auto form = std::make_unique<TForm>();
        form->SetImageMediator(&TCaImageMediator::GetInstance());
        if (!form->InitData(Project.get(), AShapes))
            return nullptr;
        // The window must really be shown, because isVisible on one of its controls is true only
        // when all its parents are visible.
        form->show();
        return form;
    }
    static QTreeWidgetItem* Node(TfrmBatchVerticalPipeSetting& AForm, const QString& ADevice, int AChild = -1)
    {
        // Devices of one set have the same caption, and the first of them is returned. With AChild
        // at 0 or more the result is that child, or null if the device has fewer pipes.
        for (int i = 0; i < AForm.TVCompList->topLevelItemCount(); ++i)
            if (QTreeWidgetItem* n = AForm.TVCompList->topLevelItem(i); n->text(0) == ADevice)
                return AChild < 0 ? n : n->child(AChild);
        return nullptr;
    }
    static QStringList TreeText(const TfrmBatchVerticalPipeSetting& AForm)
    {
        QStringList lines;
        // The number in brackets is the Qt check state, 0 for unticked and 2 for ticked. Nodes
        // without a check box, the vertical pipes, get no brackets, so the text also tells which
        // nodes can be ticked.
        for (QTreeWidgetItem* n : AForm.AllNodes())
            lines << (n->parent() ? QStringLiteral("  ") : QString()) + n->text(0)
                    + (n->data(0, Qt::CheckStateRole).isValid() ? QStringLiteral("[%1]").arg(int(n->checkState(0))) : QString());
        return lines;
    }

    QStringList Messages;
};

// --- The scope question ----------------------------------------------------------------------

TEST_F(BatchVerticalPipeTest, TheQuestionOpensOnAllDevicesWithoutTicksAndStoresTheScopesOnCancel)
{
    TModalAnswers answers;
    // oper goes in as 1, yet the window opens on 所有设备, because without ticks 已勾选设备 cannot be
    // chosen. Both variables are also outputs.
    int oper = 1, sub = 0;
    bool checkedDisabled = false, allChecked = false;
    int withHeight = 0, withoutHeight = 0;
    answers.Then([&](QWidget* W) {
        checkedDisabled = !Radio(W, QStringLiteral("已勾选设备"))->isEnabled();
        allChecked = Radio(W, QStringLiteral("所有设备"))->isChecked();
        EXPECT_EQ(Radio(W, QStringLiteral("当前设备"))->toolTip(), QStringLiteral("只对当前选择的点设备有效"));
        // The height can be read only while the window is open, so each of the two answers stores
        // it for the comparison further down.
        withHeight = W->height();
        QTest::mouseClick(Radio(W, QStringLiteral("仅一根相同的垂直管线")), Qt::LeftButton);
        QTest::mouseClick(Radio(W, QStringLiteral("当前设备")), Qt::LeftButton);
        QTest::mouseClick(W->findChild<QPushButton*>(QStringLiteral("btnCancel")), Qt::LeftButton);
    });
    EXPECT_EQ(TfrmQueryWithOperMode::ExecuteQuery(QStringLiteral("m"), QStringLiteral("r"), false, true, oper, sub), mrCancel);
    EXPECT_TRUE(checkedDisabled);
    EXPECT_TRUE(allChecked);
    // Cancel still hands back what was clicked: 0 for 当前设备 and 1 for a single like pipe. The next
    // window opens from these values.
    EXPECT_EQ(oper, 0);
    EXPECT_EQ(sub, 1);

    answers.Then([&](QWidget* W) {
        withoutHeight = W->height();
        EXPECT_TRUE(Radio(W, QStringLiteral("已勾选设备"))->isEnabled());
        // Comes from the oper value of 0 left by the cancelled window before, so the order of the
        // two calls matters.
        EXPECT_TRUE(Radio(W, QStringLiteral("当前设备"))->isChecked());
        QTest::keyClick(W, Qt::Key_Y, Qt::ShiftModifier);
    });
    EXPECT_EQ(TfrmQueryWithOperMode::ExecuteQuery(QStringLiteral("m"), QStringLiteral("r"), true, false, oper, sub), mrOk);
    // The fourth argument was true the first time and false now. Leaving out the second group of
    // choices makes the window 57 lower.
    EXPECT_EQ(withHeight - withoutHeight, 57);
    // The keys in either case.
    answers.Then([](QWidget* W) { QTest::keyClick(W, Qt::Key_C); });
    EXPECT_EQ(TfrmQueryWithOperMode::ExecuteQuery(QStringLiteral("m"), QString(), true, true, oper, sub), mrCancel);
}

// --- The set picker --------------------------------------------------------------------------

TEST_F(BatchVerticalPipeTest, ThePickerOffersEachGroupOnceTheFirstPipesFirst)
{
    TCaComponentSet* wireA = WireSet(QStringLiteral("WL1"));
    TCaComponentSet* wireB = WireSet(QStringLiteral("WL2"));
    TCaComponentSet* cable = WireSet(QStringLiteral("电缆1"), QStringLiteral("电缆"));
    // All three lines drawn next pass through (50, 0): the horizontal, the vertical and the
    // diagonal one, so each of them is a pipe at this device.
    TCaComponent* device = Device(DeviceSet(), 50, 0);
    Line(wireA, {{0, 0}, {100, 0}});
    Line(wireA, {{50, -50}, {50, 50}});
    Line(cable, {{0, -50}, {100, 50}});

    TfrmSelectComponentSet picker(nullptr, &TCaImageMediator::GetInstance());
    // Passing the device's own name stands for a selected device node; the name of a pipe set, as
    // further down, stands for a vertical-pipe node.
    ASSERT_TRUE(picker.InitData(Project.get(), device, device->GetName()));
    QStringList items;
    for (int i = 0; i < picker.cbbCompSet->count(); ++i)
        items << picker.cbbCompSet->itemText(i);
    // Picked last first: the cable is the first pipe; two pipes of one set add its group once.
    EXPECT_EQ(picker.PipeList().size(), 3u);
    EXPECT_EQ(items, (QStringList{QStringLiteral("电缆1"), QStringLiteral("WL1"), QStringLiteral("WL2")}));
    // A device node: the first pipe set's name.
    EXPECT_EQ(picker.cbbCompSet->currentText(), QStringLiteral("电缆1"));
    EXPECT_EQ(picker.GetChosenSet(), cable);
    ASSERT_NE(picker.GetConnectingPipe(), nullptr);
    EXPECT_EQ(picker.GetConnectingPipe()->GetName(), QStringLiteral("电缆1"));

    // A vertical-pipe node: its name, and the pipe found by subclass when none has its name.
    ASSERT_TRUE(picker.InitData(Project.get(), device, QStringLiteral("WL2")));
    EXPECT_EQ(picker.cbbCompSet->currentText(), QStringLiteral("WL2"));
    EXPECT_EQ(picker.GetChosenSet(), wireB);
    ASSERT_NE(picker.GetConnectingPipe(), nullptr);
    EXPECT_EQ(picker.GetConnectingPipe()->GetName(), QStringLiteral("WL1"));
    EXPECT_TRUE(picker.btnOk->isEnabled());
}

TEST_F(BatchVerticalPipeTest, ThePickerWithoutPipesOrWithAMissingSetOffersNothing)
{
    TCaComponent* device = Device(DeviceSet(), 50, 0);
    TfrmSelectComponentSet picker(nullptr, &TCaImageMediator::GetInstance());
    EXPECT_FALSE(picker.InitData(nullptr, device, QString()));
    // A device without pipes is still a success, with an empty box and OK disabled. Only a missing
    // project or, as below, a line whose set cannot be found makes InitData return false.
    EXPECT_TRUE(picker.InitData(Project.get(), device, QString()));
    EXPECT_EQ(picker.cbbCompSet->count(), 0);
    EXPECT_FALSE(picker.btnOk->isEnabled());
    EXPECT_EQ(picker.GetChosenSet(), nullptr);
    TCaComponentSet* wire = WireSet(QStringLiteral("WL1"));
    Line(wire, {{0, 0}, {100, 0}});
    // The line's set is gone by that name.
    wire->SetName(QStringLiteral("无此类"));
    // The template names are put back to WL1 after the set was renamed, so the set name alone no
    // longer fits the line.
    for (int i = 0; i < wire->GetTemplateCount(); ++i)
        wire->GetTemplateComponent(i)->SetName(QStringLiteral("WL1"));
    EXPECT_FALSE(picker.InitData(Project.get(), device, QString()));
    EXPECT_EQ(picker.cbbCompSet->count(), 0);
    EXPECT_FALSE(picker.btnOk->isEnabled());
}

// --- The window ------------------------------------------------------------------------------

TEST_F(BatchVerticalPipeTest, ListsDevicesOnLinesWithFilterItemsAndKeepsRowAndTicksOnARebuild)
{
    TCaComponentSet* lamps = DeviceSet(QStringLiteral("灯"));
    TCaComponentSet* wire = WireSet(QStringLiteral("WL1"));
    TCaComponent* line = Line(wire, {{0, 0}, {300, 0}});
    TCaComponent* a = Device(lamps, 50, 0);
    TCaComponent* b = Device(lamps, 150, 0);
    Device(lamps, 150, 5000); // on no line
    // Gives a one pipe before the window opens, so the tree has both kinds of node: a device with
    // a child and a device without.
    Join(a, line, wire);
    // The refusal leaves one entry in Messages. The window opened next must add none of its own
    // for the same shapes.
    EXPECT_TRUE(Open({}) == nullptr);
    EXPECT_EQ(Messages, QStringList{QStringLiteral("当前选中的构件都不能设置垂直管线！")});

    auto form = Open<TShrinkingForm>(PageShapes());
    ASSERT_TRUE(form);
    EXPECT_EQ(form->ShapeList().size(), 2u) << "the line and the device off the line are not listed";
    EXPECT_EQ(form->cbbFilter->count(), 2);
    EXPECT_EQ(form->cbbFilter->itemText(0), QStringLiteral("全部"));
    // A filter item is the set name with its speciality in brackets; two devices of one set give
    // one item.
    EXPECT_EQ(form->cbbFilter->itemText(1), QStringLiteral("灯（电气）"));
    // Device nodes sorted by text, ticks only on them.
    EXPECT_EQ(TreeText(*form), (QStringList{QStringLiteral("灯[0]"), QStringLiteral("  WL1"), QStringLiteral("灯[0]")}));
    EXPECT_EQ(TfrmBatchVerticalPipeSetting::NodeComponent(form->AllNodes().at(0)), a);

    // Index 1 is the pipe under a, so the second device is at 2. Its row and its tick are what the
    // rebuild must bring back.
    QTreeWidgetItem* bNode = form->AllNodes().at(2);
    bNode->setCheckState(0, Qt::Checked);
    form->TVCompList->setCurrentItem(bNode);
    // The kind of node decides the actions: a device can be edited but not deleted, and for a
    // vertical pipe it is the other way round, as checked further down.
    EXPECT_TRUE(form->actEdit->isEnabled());
    EXPECT_FALSE(form->actDelete->isEnabled());
    // The tree is built anew here, so later checks fetch the nodes again through AllNodes and no
    // longer use bNode.
    form->UpdateFrm();
    EXPECT_EQ(TreeText(*form), (QStringList{QStringLiteral("灯[0]"), QStringLiteral("  WL1"), QStringLiteral("灯[2]")}));
    EXPECT_EQ(form->AllNodes().indexOf(form->TVCompList->currentItem()), 2);
    EXPECT_EQ(form->CurComp(), b);
    // The filter on a set that is gone from the list falls back to "全部".
    form->cbbFilter->setCurrentIndex(1);
    // Qt sends activated only for a choice made by the user, not for setCurrentIndex, so the test
    // sends it itself.
    emit form->cbbFilter->activated(1);
    EXPECT_EQ(form->TVCompList->topLevelItemCount(), 2);
    // A vertical-pipe node shows its parameters.
    form->TVCompList->setCurrentItem(form->AllNodes().at(1));
    // The node is a pipe, but the current component is the device that carries it.
    EXPECT_EQ(form->CurComp(), a);
    // The parameter frame and the component grid take turns: for a pipe node the frame shows and
    // the grid is hidden.
    EXPECT_TRUE(form->frmCompInputParam->isVisibleTo(form.get()));
    EXPECT_FALSE(form->zqgComponent->isVisibleTo(form.get()));
    EXPECT_TRUE(form->actDelete->isEnabled());
    EXPECT_FALSE(form->actEdit->isEnabled());
    // A shorter list keeps the last row.
    form->Drop = true;
    // Selects b at row 2. The refresh drops b, leaving rows 0 and 1, so the selection has to move
    // to row 1.
    form->TVCompList->setCurrentItem(form->AllNodes().at(2));
    form->UpdateFrm();
    EXPECT_EQ(form->AllNodes().size(), 2);
    EXPECT_EQ(form->AllNodes().indexOf(form->TVCompList->currentItem()), 1);
}

TEST_F(BatchVerticalPipeTest, ReplacingOneOfTwoLikePipesOfTheCurrentDeviceReplacesBothJoiningTheSelectedOnesPipe)
{
    TCaComponentSet* wire = WireSet(QStringLiteral("WL1"));
    TCaComponentSet* wire2 = WireSet(QStringLiteral("WL2"));
    TCaComponent* first = Line(wire, {{0, 0}, {100, 0}});
    TCaComponent* second = Line(wire, {{50, -50}, {50, 50}});
    TCaComponent* device = Device(DeviceSet(), 50, 0);
    // One vertical pipe for each of the two crossing lines, both named WL1. They are alike by name
    // and differ only in the line they join.
    Join(device, first, wire);
    Join(device, second, wire);
    ASSERT_EQ(Pipes(device).size(), 2);
    auto form = Open(PageShapes());
    ASSERT_TRUE(form);
    // The second of the two pipes, so the result cannot be right merely because the first child
    // was taken.
    QTreeWidgetItem* node = Node(*form, device->GetName(), 1);
    ASSERT_NE(node, nullptr);
    form->TVCompList->setCurrentItem(node);
    // The joined line is looked up before the replacement, because the selected vertical pipe is
    // replaced in the process and can no longer be asked afterwards.
    TCaComponent* selectedPipe = dynamic_cast<TCaComponent*>(Project->FindItemByIDPath(
        TfrmBatchVerticalPipeSetting::NodeComponent(node)->GetPipeCompIDPath()));
    ASSERT_NE(selectedPipe, nullptr);
    // This only opens the box with the present set chosen. The replacement starts when another set
    // is activated in it, so the answer is queued in between.
    form->actReplaceExecute();
    ASSERT_TRUE(form->cbbCompSet->isVisible());
    EXPECT_EQ(form->cbbCompSet->currentText(), QStringLiteral("WL1"));
    TModalAnswers answers;
    QString msg;
    answers.Then(Scope(QStringLiteral("当前设备"), QStringLiteral("所有相同的垂直管线"), true, &msg));
    form->cbbCompSet->setCurrentIndex(form->cbbCompSet->findText(QStringLiteral("WL2")));
    emit form->cbbCompSet->activated(form->cbbCompSet->currentIndex());
    EXPECT_EQ(msg, QStringLiteral("确定按当前选择范围将垂直管线“WL1”替换为“WL2”？"));
    EXPECT_FALSE(form->cbbCompSet->isVisible());
    const QString joined = QStringLiteral("WL2>") + selectedPipe->GetIDPath();
    // Both new pipes join the line of the selected one, so the other line loses its vertical pipe
    // instead of getting a WL2 of its own.
    EXPECT_EQ(Pipes(device), (QStringList{joined, joined}));
    // The pipe left by the other like vertical pipe no longer lists it.
    TCaComponent* left = selectedPipe == first ? second : first;
    EXPECT_TRUE(left->GetVerticalSubCompList().isEmpty());
    // The link is kept on both sides: the device's pipe names the line and the line lists the
    // pipe. A replacement has to update both lists, here to 0 and 2 entries.
    EXPECT_EQ(selectedPipe->GetVerticalSubCompList().size(), 2);
    (void)wire2;
}

TEST_F(BatchVerticalPipeTest, DeletingForAllDevicesRemovesTheLikePipeEverywhereListed)
{
    TCaComponentSet* wire = WireSet(QStringLiteral("WL1"));
    TCaComponentSet* other = WireSet(QStringLiteral("WL9"));
    TCaComponentSet* sockets = DeviceSet();
    TCaComponent* line = Line(wire, {{0, 0}, {300, 0}});
    TCaComponent* otherLine = Line(other, {{0, 10}, {300, 10}});
    TCaComponent* a = Device(sockets, 50, 0);
    TCaComponent* b = Device(sockets, 150, 0);
    // Lies on the second line at y = 10 and carries WL9, so it is within the scope of all devices
    // but has no like pipe to lose.
    TCaComponent* c = Device(sockets, 250, 10);
    Join(a, line, wire);
    Join(b, line, wire);
    Join(c, otherLine, other);
    const QStringList untouched = Pipes(c);
    auto form = Open(PageShapes());
    ASSERT_TRUE(form);
    // Node 1 is the first pipe in the tree. Which WL1 device it belongs to does not matter, as the
    // scope takes in both.
    form->TVCompList->setCurrentItem(form->AllNodes().at(1));
    ASSERT_EQ(form->TVCompList->currentItem()->text(0), QStringLiteral("WL1"));
    TModalAnswers answers;
    QString msg;
    answers.Then(Scope(QStringLiteral("所有设备"), QStringLiteral("所有相同的垂直管线"), true, &msg));
    form->actDeleteExecute();
    EXPECT_EQ(msg, QStringLiteral("确定按当前选择范围删除垂直管线“WL1”？"));
    EXPECT_TRUE(Pipes(a).isEmpty());
    EXPECT_TRUE(Pipes(b).isEmpty());
    EXPECT_EQ(Pipes(c), untouched);
    // The line must forget the deleted pipes as well, or its list would name components that are
    // gone.
    EXPECT_TRUE(line->GetVerticalSubCompList().isEmpty());
    // The window keeps the last scope chosen; 2 stands for 所有设备.
    EXPECT_EQ(form->OperMode(), 2);
}

TEST_F(BatchVerticalPipeTest, ParameterChangeCancelledOrRefusedChangesNoPipe)
{
    TCaComponentSet* wire = WireSet(QStringLiteral("WL1"));
    TCaComponentSet* sockets = DeviceSet();
    TCaComponent* line = Line(wire, {{0, 0}, {300, 0}});
    TCaComponent* a = Device(sockets, 50, 0);
    TCaComponent* b = Device(sockets, 150, 0);
    Join(a, line, wire);
    Join(b, line, wire);
    // Takes the last subcomponent, which is the pipe just joined. It looks the pipe up anew at
    // each call, so no pointer is kept across a change.
    const auto pipeOf = [](TCaComponent* D) { return dynamic_cast<TCaComponent*>(D->GetSubComp(D->Count() - 1)); };
    const QString code = QStringLiteral("预留长度");
    for (TCaComponent* d : {a, b})
        pipeOf(d)->GetParamList()->GetItemByCode(code)->SetParamInputType(pitDispose);
    const QString oldA = Expr(pipeOf(a), code);
    const QString oldB = Expr(pipeOf(b), code);
    auto form = Open(PageShapes());
    ASSERT_TRUE(form);
    form->TVCompList->setCurrentItem(Node(*form, a->GetName(), 0));
    ASSERT_EQ(TfrmBatchVerticalPipeSetting::NodeComponent(form->TVCompList->currentItem()), pipeOf(a));
    TfrmCompInputParam* frame = form->frmCompInputParam;
    int row = -1;
    QStringList shown;
    // The row is found by code and not by a fixed number, since the frame leaves out some
    // parameters and may have rows without one.
    for (int r = 0; r < frame->Provider()->GetRowCount(); ++r)
        if (TCaCompParam* p = frame->GetCompParam(r)) {
            shown << p->GetCode();
            if (p->GetCode() == code)
                row = r;
        }
    ASSERT_GE(row, 0) << shown.join(',').toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("起点标高")));
    EXPECT_FALSE(shown.contains(QStringLiteral("安装高度"))) << "only layout parameters";

    TModalAnswers answers;
    QString msg;
    // Cancel at the question: the current pipe keeps its value too.
    answers.Then(Scope(QStringLiteral("所有设备"), QString(), false, &msg));
    // Typing the value brings up the question at once, and this call returns only after it has
    // been answered, so the checks can follow directly.
    frame->Provider()->SetEditText(row, QStringLiteral("ParamExpr"), QStringLiteral("500"));
    EXPECT_EQ(msg, QStringLiteral("确定按当前选择范围修改？"));
    // The selected pipe must be unchanged as well: the new value may not stay in it while the
    // question is open and then survive a Cancel.
    EXPECT_EQ(Expr(pipeOf(a), code), oldA);
    EXPECT_EQ(Expr(pipeOf(b), code), oldB);
    // A value the frame refuses asks nothing and changes nothing.
    frame->Provider()->SetEditText(row, QStringLiteral("ParamExpr"), QStringLiteral("1++"));
    EXPECT_EQ(answers.Pending(), 0);
    EXPECT_EQ(Expr(pipeOf(a), code), oldA);
    EXPECT_EQ(Expr(pipeOf(b), code), oldB);
    // OK for all devices: every like pipe takes the value.
    answers.Then(Scope(QStringLiteral("所有设备"), QString(), true));
    // The same text as in the cancelled attempt has to be taken as a new change, which needs the
    // frame to have gone back to the old value.
    frame->Provider()->SetEditText(row, QStringLiteral("ParamExpr"), QStringLiteral("500"));
    EXPECT_EQ(Expr(pipeOf(a), code), QStringLiteral("500"));
    EXPECT_EQ(Expr(pipeOf(b), code), QStringLiteral("500"));
}

TEST_F(BatchVerticalPipeTest, AFailureAtTheThirdDeviceOfAnAddLeavesEveryDeviceAndPipeAsSnapshotted)
{
    TCaComponentSet* wire = WireSet(QStringLiteral("WL1"));
    TCaComponentSet* sockets = DeviceSet();
    TCaComponent* line = Line(wire, {{0, 0}, {400, 0}});
    std::vector<TCaComponent*> devices;
    // Devices at x = 50, 150, 250 and 350 on one line. The last one gets a pipe beforehand, so the
    // snapshot is not empty and existing pipes are covered too.
    for (int i = 0; i < 4; ++i)
        devices.push_back(Device(sockets, 50 + 100 * i, 0));
    Join(devices[3], line, wire);
    // Five strings: the pipes of each device and the line's own list of vertical pipes, so a trace
    // left on either side shows up.
    const auto state = [&] {
        QStringList s;
        for (TCaComponent* d : devices)
            s << Pipes(d).join(QLatin1Char(','));
        s << line->GetVerticalSubCompList().join(QLatin1Char(','));
        return s;
    };
    const QStringList before = state();
    auto form = Open(PageShapes());
    ASSERT_TRUE(form);
    form->TVCompList->setCurrentItem(Node(*form, devices[0]->GetName()));
    int writes = 0;
    // Called before each device is written. Throwing at the third call means two devices have
    // already been changed and must be put back.
    form->OnBeforeDeviceWrite = [&](TCaComponent*) {
        if (++writes == 3)
            throw ECaException(QStringLiteral("写入失败"));
    };
    TModalAnswers answers;
    // Adding asks twice, first for the set and then for the scope, so two answers are queued in
    // that order.
    answers.Then([](QWidget* W) {
        ASSERT_EQ(W->objectName(), QStringLiteral("TfrmSelectComponentSet"));
        QTest::mouseClick(W->findChild<QPushButton*>(), Qt::LeftButton);
        for (QPushButton* b : W->findChildren<QPushButton*>())
            if (b->text() == QStringLiteral("确定"))
                QTest::mouseClick(b, Qt::LeftButton);
    });
    answers.Then(Scope(QStringLiteral("所有设备"), QString(), true));
    form->actAddExecute();
    // The run ends at the failure; the fourth device is not attempted.
    EXPECT_EQ(writes, 3);
    EXPECT_EQ(state(), before);
    // The exception does not leave the action; its text arrives as one message.
    EXPECT_EQ(Messages, QStringList{QStringLiteral("写入失败")});
    EXPECT_EQ(form->TVCompList->topLevelItemCount(), 4);

    // Without the failure every device gets its pipe.
    form->OnBeforeDeviceWrite = nullptr;
    form->TVCompList->setCurrentItem(Node(*form, devices[0]->GetName()));
    answers.Then([](QWidget* W) {
        for (QPushButton* b : W->findChildren<QPushButton*>())
            if (b->text() == QStringLiteral("确定"))
                QTest::mouseClick(b, Qt::LeftButton);
    });
    answers.Then(Scope(QStringLiteral("所有设备"), QString(), true));
    form->actAddExecute();
    for (TCaComponent* d : devices)
        EXPECT_GE(Pipes(d).size(), 1) << d->GetName().toStdString();
}

// --- The check of point components without vertical pipes -----------------------------------

TEST_F(BatchVerticalPipeTest, TheCheckListsBarePointDevicesAndDropsOneOnceItHasAPipe)
{
    TCaComponentSet* wire = WireSet(QStringLiteral("WL1"));
    TCaComponentSet* sockets = DeviceSet();
    TCaComponent* line = Line(wire, {{0, 0}, {400, 0}});
    TCaComponent* a = Device(sockets, 50, 0);
    TCaComponent* b = Device(sockets, 150, 0);
    TCaComponent* c = Device(sockets, 250, 0);
    // c is on the same line as a and b and differs only in having a pipe, so its absence from the
    // list can come from nothing else.
    Join(c, line, wire);

    TfrmCheckNonVerticalPipe check;
    check.SetImageMediator(&TCaImageMediator::GetInstance());
    // The check takes the shapes from the current page itself, which is why the mediator is set
    // first.
    ASSERT_TRUE(check.InitData(Project.get(), check.CurrentPageShapes()));
    check.show();
    QList<TCaComponent*> listed;
    for (int i = 0; i < check.TVCompList->topLevelItemCount(); ++i)
        listed << TfrmBatchVerticalPipeSetting::NodeComponent(check.TVCompList->topLevelItem(i));
    EXPECT_EQ(listed, (QList<TCaComponent*>{a, b})) << "the device with a pipe and the line are not listed";

    // The first device gets a pipe: it drops out at the next refresh, the next takes its row.
    check.TVCompList->setCurrentItem(check.TVCompList->topLevelItem(0));
    // The pipe is added behind the window's back, without one of its own actions, so only the
    // refresh can notice it.
    Join(a, line, wire);
    check.UpdateFrm();
    ASSERT_EQ(check.TVCompList->topLevelItemCount(), 1);
    EXPECT_EQ(TfrmBatchVerticalPipeSetting::NodeComponent(check.TVCompList->topLevelItem(0)), b);
    // Row 0 was selected with a in it. After a drops out, b moves up to row 0 and becomes the
    // current component.
    EXPECT_EQ(check.TVCompList->currentItem(), check.TVCompList->topLevelItem(0));
    EXPECT_EQ(check.CurComp(), b);

    // Hidden, a refresh only marks; at the project's close it empties.
    check.hide();
    // A hidden window puts the work off and only remembers that a refresh is due.
    check.UpdateFrm();
    EXPECT_TRUE(check.NeedRefresh());
    check.Clear();
    EXPECT_EQ(check.TVCompList->topLevelItemCount(), 0);
    // The filter box keeps its entry 全部 even when empty, so there is always a valid item to
    // select.
    EXPECT_EQ(check.cbbFilter->count(), 1);
    EXPECT_EQ(check.cbbFilter->itemText(0), QStringLiteral("全部"));
    EXPECT_EQ(check.CurComp(), nullptr);

    // Nothing qualifies (every device has a pipe now, and a page without devices): its message.
    Join(b, line, wire);
    // Emptied so that the comparison below sees just the message of this InitData. By now a, b and
    // c all have a pipe.
    Messages.clear();
    EXPECT_FALSE(check.InitData(Project.get(), check.CurrentPageShapes()));
    EXPECT_EQ(Messages, QStringList{QStringLiteral("当前图纸中，没有满足此条件的点构件！")});
}

// The walk the listing first was: every line of the page, in order, tested at the device.
QList<TCaBaseShape*> ReferenceDevices(TCaProject* AProject, const QList<TObject*>& AShapes)
{
    QList<TCaBaseShape*> result;
    TCaImageMediator& m = TCaImageMediator::GetInstance();
    TCaBluePrint* page = m.GetCurBluePrint();
    TCaShapeRefList lines;
    m.GetLineShapeList(lines);
    // 12 at scale 100 and 0.12 at scale 1. The result follows the page scale, so it is worked out
    // again on every call.
    const float tol = float(page->GetHorizontalScale() / 100.0 * 12.0);
    for (TObject* object : AShapes) {
        auto* shape = dynamic_cast<TCaDigitizerShape*>(object);
        auto* comp = shape ? dynamic_cast<TCaComponent*>(shape->GetOwnerComponent()) : nullptr;
        if (!comp)
            continue;
        auto rules = TCaVerticalPipeFactory::GetInstance().CreateVerticalPipeInstanceBySpeciality(comp->GetCompSpec());
        // Shapes that cannot carry vertical pipes, such as the lines themselves, drop out here
        // before any line is tested.
        if (!rules || !rules->DeviceCanCreateVerticalPipe(comp, shape))
            continue;
        // A device is tested at its first point only, which for a point shape is its position.
        const TCaPoint* p = shape->GetPointList()->GetPoint(0);
        for (TCaBaseShape* line : lines) {
            auto* lineShape = dynamic_cast<TCaDigitizerShape*>(line);
            auto* lc = dynamic_cast<TCaComponent*>(lineShape->GetOwnerComponent());
            auto* set = lc ? dynamic_cast<TCaComponentSet*>(lc->GetComponentSet()) : nullptr;
            // A line counts if it is another shape, passes within the tolerance, has the device's
            // speciality, has a set with a vertical template and is accepted by the rules.
            if (line != shape && line->PointHitTest(float(p->GetX()), float(p->GetY()), tol) != phNone && set
                && lc->GetCompSpec() == comp->GetCompSpec() && set->HasVerticalTemplate()
                && rules->LineCanCreateVerticalPipe(lc, lineShape)) {
                result << shape;
                // One fitting line is enough. Without the break a device where two lines cross
                // would be listed twice.
                break;
            }
        }
    }
    (void)AProject;
    return result;
}

TEST_F(BatchVerticalPipeTest, OnRandomPagesTheIndexedListingEqualsTheWalk)
{
    TCaComponentSet* wire = WireSet(QStringLiteral("WL1"));
    // Has no vertical template, so its lines can run through a device without making it eligible.
    // They test that the listing looks at the set and not only at the distance.
    TCaComponentSet* plain = NewSet(QStringLiteral("无立管"), QStringLiteral("电气"), QStringLiteral("配管、配线"),
                                    QStringLiteral("电气配线"), {{cdHorizontal, {}}});
    TCaComponentSet* sockets = DeviceSet();
    // A fixed seed, so every run draws the same pages and a failure can be repeated.
    QRandomGenerator random(184);
    for (int round = 0; round < 6; ++round) {
        // Rounds alternate between a tolerance of 0.12 and one of 12, so both near-exact hits and
        // wide ones are compared.
        Page()->SetHorizontalScale(round % 2 ? 100 : 1);
        // Nothing is removed between rounds, so the page fills up: 15 lines and 40 devices in
        // round 0, 90 lines and 240 devices in round 5.
        for (int i = 0; i < 15; ++i) {
            const double x = random.bounded(200), y = random.bounded(200);
            // About a third of the lines are exactly horizontal, a case that general slopes would
            // rarely produce. Otherwise both offsets run from -60 to 59.
            const double dx = random.bounded(120) - 60.0, dy = random.bounded(3) == 0 ? 0.0 : random.bounded(120) - 60.0;
            Line(random.bounded(4) == 0 ? plain : wire, {{x, y}, {x + dx, y + dy}});
        }
        // Devices range from -30 to 229, wider than the 0 to 199 in which lines start, so some lie
        // near line ends or beyond all lines.
        for (int i = 0; i < 40; ++i)
            Device(sockets, random.bounded(260) - 30.0, random.bounded(260) - 30.0);
        // A fresh window for every round, so no list or index of the page before can help the
        // result.
        auto form = std::make_unique<TfrmBatchVerticalPipeSetting>();
        form->SetImageMediator(&TCaImageMediator::GetInstance());
        (void)form->InitData(Project.get(), PageShapes());
        const QList<TCaBaseShape*> expected = ReferenceDevices(Project.get(), PageShapes());
        // Compares order as well as content: the devices must come in page order, as the walk
        // yields them.
        EXPECT_EQ(QList<TCaBaseShape*>(form->ShapeList().begin(), form->ShapeList().end()), expected) << "round " << round;
        // Guards against two empty lists agreeing with each other: at least the first page must
        // have a device on a line.
        if (round == 0)
            EXPECT_GT(expected.size(), 0);
    }
}

} // namespace
