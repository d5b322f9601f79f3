// The vertical-pipe dialog over real components: the rows (terminal blocks left out), the
// length field the rules name, editing, deleting, Cancel restoring the device, zooming and a
// screenshot.
#include "LoopUiTestSupport.h"
#include "BusiModel/components/unCaCompParam.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/geometry/unCaPointList.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "BusiModel/shapes/unCaShapeLine.h"
#include "BusiModel/shapes/unShapesRegistry.h"
#include "BusiModel/systems/ui/unCaVerticalPipeView.h"
#include "BusiModel/systems/ui/unFrmVerticalPipe.h"
#include "Forms/component_forms/unFrmComponentDialogs.h"
#include <QAction>
#include <QPlainTextEdit>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QWheelEvent>

using namespace loopui;

namespace {

// A component whose classification the test sets.
class TClassedComp : public TCaComponent {
public:
    // Both answers come from public fields, so a test can pick the classification that selects the
    // length rules without preparing a component set.
    QString GetCompSpec() const override { return Spec; }
    QString GetCompSubClass() const override { return SubClass; }
    QString Spec = QStringLiteral("消防");
    QString SubClass;
};

// The device's point shape, lying in a section of the device.
class TDeviceShape : public TCaDigitizerShape {
public:
    TCaBaseItem* GetSectionShape() const override { return Section; }
    TCaBaseItem* Section = nullptr;
};

// Builds by hand the chain that leads from the clicked shape to the device: the shape lies in
// FSection, whose owner is FSectionList, whose owner is FDevice. The dialog receives just the
// shape, and the vertical pipes it lists are the subcomponents that AddSub puts into FDevice.
class VerticalPipeDialogTest : public LoopUiTest {
protected:
    static void SetUpTestSuite()
    {
        // This function hides the one of the base class, and the framework calls just the hiding
        // one, so the base registration has to be called by name.
        LoopUiTest::SetUpTestSuite();
        RegisterShapeClasses();
    }
    void SetUp() override
    {
        LoopUiTest::SetUp();
        FSectionList.SetOwner(&FDevice);
        FSection.SetOwner(&FSectionList);
        FShape.Section = &FSection;
        FDevice.SetName(QStringLiteral("消火栓箱1"));
    }
    TClassedComp* AddSub(const QString& AName, const QString& ASubClass, const QString& ALengthCode, const QString& AExpr)
    {
        auto sub = std::make_unique<TClassedComp>();
        sub->SetName(AName);
        sub->SubClass = ASubClass;
        sub->SetOwner(&FDevice);
        // An empty code makes a subcomponent without a length parameter, as the terminal block
        // needs it.
        if (!ALengthCode.isEmpty()) {
            TCaCompParam* param = sub->GetParamList()->AddParam(ALengthCode, ALengthCode, AExpr, false, QStringLiteral("计算参数"),
                                                                ptNumber, pitCommon, etEditBox);
            param->SetUnits(QStringLiteral("m"));
        }
        // Kept for the caller, since the device takes over the object in the next step.
        TClassedComp* raw = sub.get();
        EXPECT_GE(FDevice.IOwningList::Add(std::move(sub)), 0);
        return raw;
    }
    void Open(TfrmVerticalPipe& ADialog)
    {
        // The empty braces mean that no pipes are connected; tests that need some call InitData
        // themselves.
        ADialog.InitData(FPrj.get(), &FShape, QPointF(100, 100), {}, nullptr);
        ADialog.show();
        QApplication::processEvents();
    }

    // The chain is declared from the device down to the shape, so the parts that point upwards are
    // destroyed before what they point to.
    TClassedComp FDevice;
    TCaBaseItem FSectionList;
    TCaBaseItem FSection;
    TDeviceShape FShape;
    // Active for the whole test, so a message that a step brings up is answered with mrOk unless
    // the test sets another answer.
    TMessageRecorder Messages;
};

TEST_F(VerticalPipeDialogTest, HydrantBoxListsPipeLengthWithoutTerminals)
{
    FDevice.SubClass = QStringLiteral("消火栓箱");
    AddSub(U("立管1"), U("消防管"), U("管长"), U("3.5"));
    // Sits between the two pipes on purpose: leaving it out must not create a gap, so the second
    // pipe has to appear as row 2.
    AddSub(U("端子"), U("接线端子"), QString(), QString());
    AddSub(U("立管2"), U("消防管"), U("管长"), U("2"));
    // A connected pipe from the device to the right: its text runs along it.
    TClassedComp pipe;
    pipe.SetName(U("DN65"));
    TCaBaseItem pipeSections;
    TCaBaseItem pipeSection;
    // A connected pipe needs the same chain from section to component as the device has.
    pipeSections.SetOwner(&pipe);
    pipeSection.SetOwner(&pipeSections);
    TDeviceShape pipeShape;
    pipeShape.Section = &pipeSection;
    // The first point is the position handed to InitData, so the pipe starts at the device and
    // runs off to (180, 60).
    pipeShape.GetPointList()->AddPoint(100, 100, nullptr);
    pipeShape.GetPointList()->AddPoint(180, 60, nullptr);
    TfrmVerticalPipe dialog;
    dialog.InitData(FPrj.get(), &FShape, QPointF(100, 100), {&pipeShape}, nullptr);
    dialog.show();
    QApplication::processEvents();
    dialog.DrawExample();
    EXPECT_EQ(dialog.PipeLengthFieldName(), U("管长"));
    // CellText, SetCellValue and CurrentRow count the data rows from 1, while the table widget
    // counts from 0. Row 1 here is therefore table row 0.
    ASSERT_EQ(dialog.zqgParamExpr->rowCount(), 2);
    EXPECT_EQ(dialog.CellText(1, TfrmVerticalPipe::pcCompName), U("立管1"));
    EXPECT_EQ(dialog.CellText(1, TfrmVerticalPipe::pcParamExpr), U("3.5"));
    EXPECT_EQ(dialog.CellText(2, TfrmVerticalPipe::pcCompName), U("立管2"));
    EXPECT_EQ(dialog.CellText(2, TfrmVerticalPipe::pcUnits), U("m"));
    EXPECT_EQ(dialog.CurrentRow(), 1);
    Screenshot(dialog, QStringLiteral("vertical_pipe.png"));
}

TEST_F(VerticalPipeDialogTest, SocketBoxListsVerticalLength)
{
    FDevice.SubClass = QStringLiteral("插座箱");
    AddSub(U("立管"), U("消防管"), U("垂直长度"), U("4"));
    TfrmVerticalPipe dialog;
    Open(dialog);
    // Another subclass of the same speciality names another field: the length is now read from
    // this parameter and no longer from the one the hydrant box uses.
    EXPECT_EQ(dialog.PipeLengthFieldName(), U("垂直长度"));
    EXPECT_EQ(dialog.CellText(1, TfrmVerticalPipe::pcParamExpr), U("4"));
    // Without rules for the speciality no field is named and the rows fall back to "管线长度".
    TClassedComp other;
    other.Spec = QStringLiteral("电气");
    TCaVerticalPipeViewItem item(&other, QString());
    // The component has no parameters, so the item has to cope with a missing one: no parameter
    // object and an empty expression.
    EXPECT_EQ(item.GetLengthParam(), nullptr);
    EXPECT_EQ(item.GetParamExpr(), QString());
}

TEST_F(VerticalPipeDialogTest, CancelRestoresTheDeviceOkKeepsTheChanges)
{
    FDevice.SubClass = QStringLiteral("消火栓箱");
    AddSub(U("立管1"), U("消防管"), U("管长"), U("3.5"));
    AddSub(U("立管2"), U("消防管"), U("管长"), U("2"));
    {
        TfrmVerticalPipe dialog;
        Open(dialog);
        // Changes go straight into the device while the dialog is open, as the count of 1 after
        // the deletion shows. Cancel therefore has to put the earlier state back and cannot simply
        // discard input.
        EXPECT_TRUE(dialog.SetCellValue(1, U("ParamExpr"), U("7")));
        EXPECT_EQ(dialog.CellText(1, TfrmVerticalPipe::pcParamExpr), U("7"));
        // Table row 1 is the second pipe; the first, edited one stays.
        dialog.zqgParamExpr->setCurrentCell(1, TfrmVerticalPipe::pcCompName);
        dialog.actDelete->trigger();
        EXPECT_EQ(FDevice.Count(), 1);
        dialog.btnCancel->click();
    }
    ASSERT_EQ(FDevice.Count(), 2);
    // Read again from the device instead of keeping the pointers AddSub returned, since the
    // deleted pipe is gone and restoring may have put new objects in place.
    auto* first = dynamic_cast<TCaBaseComponent*>(FDevice.GetItem(0));
    EXPECT_EQ(first->GetParamList()->GetParamExprByCode(U("管长")), U("3.5"));
    {
        TfrmVerticalPipe dialog;
        Open(dialog);
        dialog.zqgParamExpr->setCurrentCell(0, TfrmVerticalPipe::pcCompName);
        dialog.actDelete->trigger();
        // After the first deletion the second pipe moves up, so row 0 is selected again.
        dialog.zqgParamExpr->setCurrentCell(0, TfrmVerticalPipe::pcCompName);
        dialog.actDelete->trigger();
        EXPECT_EQ(dialog.zqgParamExpr->rowCount(), 0);
        // With no row left there is nothing to delete, and the action has to follow that.
        EXPECT_FALSE(dialog.actDelete->isEnabled());
        dialog.btnOk->click();
    }
    // OK leaves the device as the last deletion left it, here without any subcomponent.
    EXPECT_EQ(FDevice.Count(), 0);
}

TEST_F(VerticalPipeDialogTest, WheelZoomStaysWithinItsLimits)
{
    TfrmVerticalPipe dialog;
    Open(dialog);
    const QPointF centre(dialog.imgExample->width() / 2.0, dialog.imgExample->height() / 2.0);
    // Sends the event straight to the picture; a positive delta zooms in and a negative one zooms
    // out.
    const auto wheel = [&](int ADelta) {
        QWheelEvent event(centre, dialog.imgExample->mapToGlobal(centre), QPoint(), QPoint(0, ADelta), Qt::NoButton, {},
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(dialog.imgExample, &event);
    };
    // The scale starts at its lower limit, so zooming out has no effect.
    wheel(-120);
    EXPECT_DOUBLE_EQ(dialog.Scale(), 1.0);
    wheel(120);
    wheel(120);
    // Each step multiplies by 1.1, so two steps give 1.1 * 1.1 = 1.21, and one step back divides
    // again to 1.1.
    EXPECT_DOUBLE_EQ(dialog.Scale(), 1.21);
    wheel(-120);
    EXPECT_DOUBLE_EQ(dialog.Scale(), 1.1);
    // The first of these five steps reaches 1.0 and the other four must not go below it.
    for (int i = 0; i < 5; ++i)
        wheel(-120);
    EXPECT_DOUBLE_EQ(dialog.Scale(), 1.0);
    ASSERT_FALSE(dialog.imgExample->pixmap().isNull());
    // A pixel near the corner, away from the device in the middle, shows the background colour.
    EXPECT_EQ(dialog.imgExample->pixmap().toImage().pixelColor(2, 2), QColor(0x9E, 0x95, 0x8B));
}

TEST_F(VerticalPipeDialogTest, SystemNumberPickListKeepsTheCurrentCode)
{
    // The device belongs to this speciality by default, so the pick list is taken from its system
    // numbers.
    TCaLoopList& loops = Loops("消防");
    TCaLoop* x1 = AddLoop(loops, U("X1"));
    AddLoop(loops, U("X2"));
    TClassedComp* pipe = AddSub(U("立管"), U("消防管"), U("垂直长度"), U("1"));
    TfrmVerticalPipe dialog;
    Open(dialog);
    QStringList picks = dialog.PickList(1, TfrmVerticalPipe::pcLoop);
    // The codes as the speciality's list records them.
    EXPECT_EQ(picks, (QStringList{U("消防/X1"), U("消防/X2")}));
    // The user picks a readable code, but the pipe stores the ID path of the system number behind
    // it.
    EXPECT_TRUE(dialog.SetCellValue(1, U("Loop"), U("消防/X1")));
    EXPECT_EQ(pipe->GetLoopIDPath(), x1->GetIDPath());
    // A code without an ID path changes nothing.
    EXPECT_FALSE(dialog.SetCellValue(1, U("Loop"), U("其它")));
    EXPECT_EQ(pipe->GetLoopIDPath(), x1->GetIDPath());
}

} // namespace

namespace {

TEST_F(VerticalPipeDialogTest, TheQuestionCancelStopsTheSeries)
{
    // Not opened at this point: the question works without a device.
    TfrmVerticalPipe dialog;
    struct {
        qint32 Answer;
        bool Result;
        // Yes and No both let the series go on and differ in the result; Cancel alone sets the
        // flag. Its result is false like that of No, so a caller has to look at the flag to tell
        // them apart.
        bool Stop;
    } const cases[] = {{mrYes, true, false}, {mrNo, false, false}, {mrCancel, false, true}};
    for (const auto& c : cases) {
        Messages.Answer = c.Answer;
        bool stop = false;
        EXPECT_EQ(dialog.QuerySameSubHandleMode(U("同一管线已有立管，是否替换？"), stop), c.Result) << c.Answer;
        EXPECT_EQ(stop, c.Stop) << c.Answer;
    }
    // Without connected pipes applying to all adds nothing.
    FDevice.SubClass = QStringLiteral("消火栓箱");
    Open(dialog);
    // The device has the right subclass, but Open passed no connected pipes, so there is nothing
    // to take a vertical pipe from.
    dialog.btnBtnApplytoAll->click();
    EXPECT_EQ(FDevice.Count(), 0);
}

} // namespace

namespace {

TEST_F(VerticalPipeDialogTest, DoubleClickOnAConnectedPipeAsksItsRules)
{
    FDevice.SubClass = QStringLiteral("消火栓箱");
    TClassedComp pipe;
    pipe.SetName(U("DN65"));
    TCaBaseItem pipeSections;
    TCaBaseItem pipeSection;
    pipeSections.SetOwner(&pipe);
    pipeSection.SetOwner(&pipeSections);
    TDeviceShape pipeShape;
    pipeShape.Section = &pipeSection;
    // Gives the shape the graphic class of a line, in addition to its two points.
    pipeShape.SetGraphicClassType(TCaShapeLine::StaticClass());
    pipeShape.GetPointList()->AddPoint(100, 100, nullptr);
    // The pipe runs level for 100 to the right of the position given to InitData.
    pipeShape.GetPointList()->AddPoint(200, 100, nullptr);
    TfrmVerticalPipe dialog;
    dialog.InitData(FPrj.get(), &FShape, QPointF(100, 100), {&pipeShape}, nullptr);
    dialog.show();
    QApplication::processEvents();
    // That position is drawn at the centre of the picture at scale 1, so 50 to the right is the
    // middle of the pipe, and 60 further down is well off it.
    const QPoint onPipe(dialog.imgExample->width() / 2 + 50, dialog.imgExample->height() / 2);
    const QPoint offPipe(dialog.imgExample->width() / 2 + 50, dialog.imgExample->height() / 2 + 60);
    EXPECT_EQ(dialog.GetShapeUnderCursor(onPipe), &pipeShape);
    EXPECT_EQ(dialog.GetShapeUnderCursor(offPipe), nullptr);
    // The pipe's set has no vertical template: the rules say so and nothing is added.
    QTest::mouseDClick(dialog.imgExample, Qt::LeftButton, {}, onPipe);
    // A plain press after the double click must not add a pipe either.
    QTest::mousePress(dialog.imgExample, Qt::LeftButton, {}, onPipe);
    EXPECT_EQ(FDevice.Count(), 0);
}

} // namespace

namespace {

TEST_F(VerticalPipeDialogTest, TheExpressionEditorWritesTheLength)
{
    FDevice.SubClass = QStringLiteral("消火栓箱");
    AddSub(U("立管1"), U("消防管"), U("管长"), U("3.5"));
    TfrmVerticalPipe dialog;
    QStringList shown;
    // Takes the place of the modal loop, which would block the test: it fills in the editor,
    // confirms it and returns the result the dialog would have given. The cast throws if some
    // other dialog is shown.
    dialog.OnShowModal = [&shown](QDialog& ADialog) {
        auto& editor = dynamic_cast<TfrmModiExpr&>(ADialog);
        shown << editor.memExpr->toPlainText();
        editor.memExpr->setPlainText(QStringLiteral("3.5+1"));
        editor.Confirm();
        return editor.result();
    };
    Open(dialog);
    // Sends the table's signal directly, with the row counted from 0, so no cell position has to
    // be worked out.
    dialog.zqgParamExpr->cellDoubleClicked(0, TfrmVerticalPipe::pcParamExpr);
    EXPECT_EQ(shown, QStringList{U("3.5")});
    // The expression is stored as it was typed and not reduced to 4.5.
    EXPECT_EQ(dialog.CellText(1, TfrmVerticalPipe::pcParamExpr), U("3.5+1"));
}

} // namespace
