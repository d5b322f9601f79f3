// The parameter template dialog on a real project's component: the offered rows, ticking
// groups and the exclusive pair with the mouse, and OK filling the copying command.
#include "../controller/ControllerTestSupport.h"
#include "BusiModel/components/unCaCompParam.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "CommForm/data/unCaPlCompDataView.h"
#include "CommForm/unZephraGrid.h"
#include "Drawing/controller/forms/fmCompParamTemplate.h"
#include "Drawing/controller/forms/unControllerForms.h"
#include "Drawing/controller/unCaControllerDialogsIntf.h"
#include "Drawing/controller/unCaParamTemplateCommand.h"
#include "TestSupport.h"
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace controllertest;

namespace {

// Gives the dialog a source to read: one placed component with extra parameters, drawn as a line
// and made the mediator's current shape. A test that wants the case without a source has to clear
// that shape again. The texts in FMessages pile up over a test, so comparing them with a
// one-element list also proves that no earlier step showed a message.
class CompParamTemplateTest : public ControllerFixture {
protected:
    void SetUp() override
    {
        ControllerFixture::SetUp();
        AddPage();
        TCaComponentSet* set = AddSet(QStringLiteral("给水管"));
        FSource = Place(set);
        // Four of these six parameters are expected in the dialog. 备注 is of type pitInput and 其它分组
        // sits in the group 属性, so both must be absent from the rows. The row 是否超高 that the tests
        // also expect is not added here.
        const struct {
            const char* Code;
            const char* Group;
            TCaParamInputType Input;
        } params[] = {
            {"说明", "描述", pitCommon},        {"材质", "描述", pitCommon},
            {"备注", "描述", pitInput},         {"终点标高", "计算参数", pitCommon},
            {"水平夹角", "计算参数", pitCommon}, {"其它分组", "属性", pitCommon},
        };
        for (const auto& p : params)
            FSource->GetParamList()->AddParam(QString::fromUtf8(p.Code), QString::fromUtf8(p.Code), QStringLiteral("1"),
                                              false, QString::fromUtf8(p.Group), ptText, p.Input, etEditBox);
        FShape = Draw(FSource, TCaShapeLine::StaticClass(), {{0, 0}, {50, 0}});
        Mediator().SetCurBaseShape(FShape);
    }
    // Flattens the view into one string per row, "x" or "-" for the tick followed by the code. One
    // list comparison then checks the order, the group rows and the ticks together: a ticked 说明
    // reads "x说明".
    QStringList Rows(TfrmCompParamTemplate& AForm) const
    {
        QStringList rows;
        TCaPlCompDataView* view = AForm.DataView();
        for (int i = 0; i < view->Count(); ++i) {
            auto* row = dynamic_cast<TCaBaseItem*>(view->GetItem(i));
            rows << (row->GetSelected() ? QStringLiteral("x") : QStringLiteral("-")) + row->GetCode();
        }
        return rows;
    }
    // ARow counts from zero below the titles and includes group rows, so 0 is the group 描述 and 5
    // is 终点标高. Column 0 holds the tick. Events are processed before returning, so that the ticks
    // read next show the result of the click.
    void ClickCheck(TfrmCompParamTemplate& AForm, int ARow)
    {
        TZephraGrid* grid = AForm.zqgParamTemplate;
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier,
                          grid->CellRect(0, grid->TitleRows() + ARow).center());
        QApplication::processEvents();
    }

    TCaComponent* FSource = nullptr;
    TCaDigitizerShape* FShape = nullptr;
    TMessages FMessages;
};

} // namespace

TEST_F(CompParamTemplateTest, GroupsTickTheirRowsAndTheExclusivePairUnticksEachOther)
{
    TfrmCompParamTemplate form;
    form.InitData(&Mediator(), &FProxy);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("批量设置属性"));
    EXPECT_EQ(form.pnlTop->text(), QStringLiteral("请选择需要设置为模板的参数"));
    TZephraGrid* grid = form.zqgParamTemplate;
    ASSERT_EQ(grid->Columns()->Count(), 3);
    EXPECT_EQ(grid->GetColumn(0)->Title()->Caption(), QStringLiteral("选中"));
    EXPECT_EQ(grid->GetColumn(1)->Title()->Caption(), QStringLiteral("属性名"));
    EXPECT_EQ(grid->GetColumn(2)->Title()->Caption(), QStringLiteral("表达式"));
    EXPECT_FALSE(grid->GetCellCanEdit(1, grid->TitleRows()));
    EXPECT_EQ(form.btnOk->text(), QStringLiteral("确定"));
    EXPECT_EQ(form.btnCancel->text(), QStringLiteral("取消"));
    // Input parameters and other groups are not offered; an empty group is left out.
    EXPECT_EQ(Rows(form), (QStringList{"-描述", "-是否超高", "-说明", "-材质", "-计算参数", "-终点标高", "-水平夹角"}));

    // One click on the group row ticks the group and the three rows under it, and leaves the
    // second group alone.
    ClickCheck(form, 0);
    EXPECT_EQ(Rows(form), (QStringList{"x描述", "x是否超高", "x说明", "x材质", "-计算参数", "-终点标高", "-水平夹角"}));
    // Unticking 是否超高 and 说明 keeps the group ticked, because 材质 still is. The click on row 3 then
    // removes the last tick, and the group's own tick goes with it.
    ClickCheck(form, 1);
    ClickCheck(form, 2);
    EXPECT_EQ(Rows(form).mid(0, 4), (QStringList{"x描述", "-是否超高", "-说明", "x材质"})) << "one left ticked";
    ClickCheck(form, 3);
    EXPECT_EQ(Rows(form).mid(0, 4), (QStringList{"-描述", "-是否超高", "-说明", "-材质"})) << "the last unticked";

    // Rows 5 and 6 are the exclusive pair 终点标高 and 水平夹角: ticking either one clears the other, in
    // both directions. The group row above them stays unticked although one of its rows is ticked.
    // mid(4) cuts off the first group, whose four rows are covered by the checks above.
    ClickCheck(form, 5);
    EXPECT_EQ(Rows(form).mid(4), (QStringList{"-计算参数", "x终点标高", "-水平夹角"}));
    ClickCheck(form, 6);
    EXPECT_EQ(Rows(form).mid(4), (QStringList{"-计算参数", "-终点标高", "x水平夹角"}));
    ClickCheck(form, 5);
    EXPECT_EQ(Rows(form).mid(4), (QStringList{"-计算参数", "x终点标高", "-水平夹角"}));
    EXPECT_FALSE(testsupport::SaveWidgetScreenshot(form, QStringLiteral("comp_param_template.png")).isEmpty());
}

TEST_F(CompParamTemplateTest, OkWithNothingTickedStaysOpenAndOtherwiseStartsTheCommand)
{
    TfrmCompParamTemplate form;
    form.InitData(&Mediator(), &FProxy);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // OK with no tick only shows the message. The dialog stays open and creates no command, so the
    // same form can go on to the successful case below.
    QTest::mouseClick(form.btnOk, Qt::LeftButton);
    EXPECT_EQ(FMessages.Texts, QStringList{QStringLiteral("请选择需要作为属性模板的参数！")});
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.GetCommand(), nullptr);

    ClickCheck(form, 0); // the group "描述": its rows, never the group itself
    // Row 6 is 水平夹角 from the second group, which shows that the template gathers ticks across
    // groups.
    ClickCheck(form, 6);
    QTest::mouseClick(form.btnOk, Qt::LeftButton);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    TCaParamTemplateCommand* command = form.GetCommand();
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(Mediator().GetCommand(), command);
    TCaCompParamTemplate* temp = command->GetTemplate();
    const QString path = FSource->GetIDPath();
    QStringList entries;
    // Each entry pairs a parameter code with the ID path of the component it comes from. Ticking
    // one group and one single row gives 3 + 1 = 4 entries in row order, and neither group name
    // appears among them.
    for (int i = 0; i < temp->GetCount(); ++i)
        entries << temp->GetCode(i) + QLatin1Char('=') + temp->GetIDPath(i);
    EXPECT_EQ(entries, (QStringList{"是否超高=" + path, "说明=" + path, "材质=" + path, "水平夹角=" + path}));
    EXPECT_EQ(temp->GetComponentIDPath(), path);
    // This compares pointers: the template refers to the source component's own parameter object,
    // not to a copy of it.
    EXPECT_EQ(temp->GetItem(1), FSource->GetParamList()->GetItemByCode(QStringLiteral("说明")));
    // Takes the command off the mediator before the form and the fixture are torn down.
    Mediator().SetCommand(nullptr);
}

TEST_F(CompParamTemplateTest, WithoutASelectedComponentTheTreeStaysEmpty)
{
    Mediator().SetCurBaseShape(nullptr);
    // Installs the creator that the next line calls. The dialog is reached through its interface
    // here, as a caller that doesn't know the form class would reach it.
    RegisterControllerForms();
    std::unique_ptr<ICaCompParamTemplateDialog> dialog = TCaControllerDialogs::CompParamTemplateCreator();
    dialog->InitData(&Mediator(), &FProxy);
    // InitData itself reports that no component is selected; the dialog does not have to be shown
    // for that.
    EXPECT_EQ(FMessages.Texts, QStringList{QStringLiteral("请选中一个构件，作为属性模板来源！")});
    EXPECT_EQ(dialog->GetCommand(), nullptr);
    // The creator is static and would outlive this test, so it is reset by hand.
    TCaControllerDialogs::CompParamTemplateCreator = nullptr;
}
