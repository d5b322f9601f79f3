// The component-set parameter frame: the value checks before a value is stored, the cell rules,
// the result check list and the material pickers opened from a value cell's button.
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include "BusiModel/component_sets/unCaTemplateParamList.h"
#include "BusiModel/component_sets/unComponentSetsRegistry.h"
#include "BusiModel/components/unCaCompParam.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unComponentsRegistry.h"
#include "BusiModel/expressions/unCaCompSysInputView.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/geometry/unGeometryRegistry.h"
#include "CommForm/data/unZephraDataProvider.h"
#include "CommForm/unZephraGrid.h"
#include "Forms/component_forms/unFrmCompSetProperties.h"
#include "Forms/component_forms/unFrmSelDuctMaterial.h"
#include "HardwareDb.h"
#include "TestSupport.h"
#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Decodes the literal as UTF-8, so the Chinese codes and messages compare equal to the QStrings
// that the frame returns.
QString U(const char* s) { return QString::fromUtf8(s); }

// Gives each test one component set with a single template component of seven input parameters,
// and catches every message box in Messages. The frames are locals of the test bodies, so they are
// gone before FSet is destroyed.
class CompSetPropertiesFrameTest : public ::testing::Test {
protected:
    // gtest runs this once for each suite and the derived picker suite inherits it, so one process
    // may register the same classes twice.
    static void SetUpTestSuite()
    {
        RegisterGeometryClasses();
        RegisterComponentClasses();
        RegisterComponentSetsClasses();
    }
    void SetUp() override
    {
        // Stands in for the modal box: the text is recorded and mrOk comes back at once, so a
        // refused value cannot block the test. The lambda holds this, which is why TearDown has to
        // clear the hook before the fixture dies.
        SetMessageDlgOwnedHook([this](const QString& AText, TMsgDlgType, TMsgDlgButtons, QObject*) {
            Messages.append(AText);
            return qint32(mrOk);
        });
        FSet.SetName(U("给水管"));
        auto temp = std::make_unique<TCaTemplateComponent>();
        temp->SetName(U("给水管"));
        // The old values matter to the tests: a refused wall thickness must still read 2, and the
        // empty duct material means that none has been picked yet.
        for (const auto& [code, expr] : {std::pair{"管道材质", "钢管"}, std::pair{"公称管径D_0", "20"}, std::pair{"管道壁厚H", "2"},
                                         std::pair{"外径", "26"}, std::pair{"内径", "21"}, std::pair{"风管材质", ""},
                                         std::pair{"风管壁厚H", "1"}})
            (void)temp->GetParamList()->AddTestParam(U(code), U(expr), QString(), U("属性"), ptText, pitInput, etEditBox);
        FSet.AddTemplateComponent(std::move(temp));
    }
    void TearDown() override { SetMessageDlgOwnedHook({}); }

    TCaTemplateComponent* Template() const { return FSet.GetTemplateComponent(0); }
    TZephraDataProvider* Provider(TfrmCompSetProperties& AFrame) const
    {
        return dynamic_cast<TZephraDataProvider*>(AFrame.zqgParamExpr->GetProvider());
    }
    // The provider row of the input parameter of the code.
    int RowOf(TfrmCompSetProperties& AFrame, const QString& ACode) const
    {
        // Rows whose data object is no input parameter, such as the name row, fail the cast and
        // are passed over. The result counts provider rows from 0; a grid row is one higher
        // because of the title row. An unknown code gives -1.
        for (int r = 0; r < AFrame.DataView()->Count(); ++r)
            if (auto* input = dynamic_cast<TCaCompSysInputParam*>(AFrame.DataView()->Row(r)->GetDataObj());
                input && input->GetParamCode() == ACode)
                return r;
        return -1;
    }
    QString InputExpr(TfrmCompSetProperties& AFrame, const QString& ACode) const
    {
        // Reads the parameter list behind the frame, not the grid text, so it shows what was
        // really stored. The code must exist and the frame must be bound, as neither pointer is
        // checked here.
        return AFrame.TemplateParamList()->FindParamByCode(ACode)->GetParamExpr();
    }

    TCaComponentSet FSet;
    QStringList Messages;
};

TEST_F(CompSetPropertiesFrameTest, NumbersMustBeAboveZeroAndNamesNotBlank)
{
    TfrmCompSetProperties frame;
    frame.SetReadOnly(false);
    ASSERT_TRUE(frame.InitData(&FSet));
    const int row = RowOf(frame, U("管道壁厚H"));
    ASSERT_GE(row, 0);
    struct TCase {
        const char* Text;
        bool Accepted;
    };
    // The accepted value comes last on purpose: each refused case expects the initial 2, which 1.5
    // replaces for good.
    for (const TCase& c : {TCase{"0", false}, TCase{"-1", false}, TCase{"abc", false}, TCase{"", false}, TCase{"1.5", true}}) {
        Messages.clear();
        // SetEditText answers 0 when the value is stored and something else when it is refused;
        // exactly one message goes with a refusal and none with success.
        const int result = Provider(frame)->SetEditText(row, U("ParamExpr"), U(c.Text));
        EXPECT_EQ(result == 0, c.Accepted) << c.Text;
        EXPECT_EQ(Messages, c.Accepted ? QStringList() : QStringList{U("管道壁厚H要是数字且大于0！")}) << c.Text;
        EXPECT_EQ(InputExpr(frame, U("管道壁厚H")), c.Accepted ? U(c.Text) : U("2")) << "a refused value keeps the old one";
    }
    // A code without a check takes any text.
    Messages.clear();
    EXPECT_EQ(Provider(frame)->SetEditText(RowOf(frame, U("管道材质")), U("ParamExpr"), U("abc")), 0);
    EXPECT_TRUE(Messages.isEmpty());

    // Provider row 0 is the component name. Three spaces must be refused just like the empty text,
    // and the name read after the loop is still the one from SetUp.
    for (const char* blank : {"", "   "}) {
        Messages.clear();
        EXPECT_EQ(Provider(frame)->SetEditText(0, U("ParamExpr"), U(blank)), -1);
        EXPECT_EQ(Messages, QStringList{U("构件名称不能为空或者全为空格！")});
    }
    EXPECT_EQ(frame.GetCompName(), U("给水管"));
}

TEST_F(CompSetPropertiesFrameTest, ReadOnlyLeavesNoEditableCellAndButtonsFollowTheCodes)
{
    TfrmCompSetProperties frame;
    frame.SetReadOnly(false);
    frame.InitData(&FSet);
    TZephraGrid* grid = frame.zqgParamExpr;
    // Grid rows count the title row and provider rows do not, so provider row 0 is grid row 1.
    // Column 0 holds the code and column 1 the value.
    const int title = 1;
    EXPECT_TRUE(grid->GetCellCanEdit(1, title + 0)) << "the name row";
    EXPECT_TRUE(grid->GetCellCanEdit(1, title + RowOf(frame, U("管道壁厚H"))));
    EXPECT_FALSE(grid->GetCellCanEdit(0, title + RowOf(frame, U("管道壁厚H")))) << "only the values";
    EXPECT_EQ(grid->GetCellButtonStyle(1, title + 0), tgbsNone);
    EXPECT_EQ(grid->GetCellButtonStyle(1, title + RowOf(frame, U("管道材质"))), tgbsEllipsis);
    EXPECT_EQ(grid->GetCellButtonStyle(1, title + RowOf(frame, U("公称管径D_0"))), tgbsEllipsis);
    EXPECT_EQ(grid->GetCellButtonStyle(1, title + RowOf(frame, U("风管材质"))), tgbsEllipsis);
    EXPECT_EQ(grid->GetCellButtonStyle(1, title + RowOf(frame, U("风管壁厚H"))), tgbsNone) << "no duct material picked yet";
    EXPECT_EQ(grid->GetCellButtonStyle(1, title + RowOf(frame, U("外径"))), tgbsNone);

    // The cells are checked after RefreshData, once the grid has been bound again under the new
    // flag. Both columns of every row must then refuse editing.
    frame.SetReadOnly(true);
    frame.RefreshData();
    EXPECT_FALSE(grid->Options() & goEditing);
    for (int r = 0; r < frame.DataView()->Count(); ++r)
        for (int c = 0; c < 2; ++c)
            EXPECT_FALSE(grid->GetCellCanEdit(c, title + r)) << r << "," << c;

    // After Clear the parameter list is null, so InputExpr may not be called until InitData has
    // run again.
    frame.Clear();
    EXPECT_EQ(frame.TemplateParamList(), nullptr);
    EXPECT_EQ(frame.DataView()->Count(), 0);
}

TEST_F(CompSetPropertiesFrameTest, TheResultCheckListListsEachCodeOnceAndCopiesAppend)
{
    {
        // This frame lives in its own block so that it is gone before the set gets a second
        // component. isVisibleTo is asked because the frame is never shown and isVisible would be
        // false either way.
        TfrmCompSetProperties frame;
        frame.InitData(&FSet);
        EXPECT_FALSE(frame.chklst_QDDE->isVisibleTo(&frame)) << "no result parameters";
    }
    auto second = std::make_unique<TCaTemplateComponent>();
    second->SetName(U("给水管"));
    FSet.AddTemplateComponent(std::move(second));
    // Both components get 长度 but only the second gets 面积: three parameters under two codes, which
    // tells a list by code from a list by parameter.
    for (int t = 0; t < 2; ++t) {
        TCaCompParamList* params = FSet.GetTemplateComponent(t)->GetParamList();
        (void)params->AddTestParam(U("长度"), U("L"), QString(), U("计算结果"), ptText, pitCommon, etEditBox);
        if (t == 1)
            (void)params->AddTestParam(U("面积"), U("S"), QString(), U("计算结果"), ptText, pitCommon, etEditBox);
    }
    // Checked in the model before InitData, so the new list has to take over the tick.
    FSet.GetTemplateComponent(1)->GetParamList()->GetItemByCode(U("面积"))->SetIsChecked(true);
    TfrmCompSetProperties frame;
    frame.InitData(&FSet);
    ASSERT_TRUE(frame.chklst_QDDE->isVisibleTo(&frame));
    QStringList texts;
    for (int i = 0; i < frame.chklst_QDDE->count(); ++i)
        texts << frame.chklst_QDDE->item(i)->text();
    // Item 0 is the heading of the group, so 长度 is item 1 and 面积 item 2.
    EXPECT_EQ(texts, (QStringList{U("计算结果"), U("长度"), U("面积")}));
    EXPECT_EQ(frame.chklst_QDDE->item(2)->checkState(), Qt::Checked);
    EXPECT_EQ(frame.chklst_QDDE->height(), 142);

    // The tick reaches the components only through UpdateParamResultData, which finds them by
    // code: the single 长度 item also checks the parameter of the first component.
    frame.chklst_QDDE->item(1)->setCheckState(Qt::Checked);
    frame.UpdateParamResultData();
    EXPECT_TRUE(FSet.GetTemplateComponent(0)->GetParamList()->GetItemByCode(U("长度"))->GetIsChecked());
    ASSERT_EQ(frame.ParamList().size(), 3) << "长度 twice and 面积 once";
    // ParamList is not emptied between calls, so 3 entries become 3 + 3 = 6.
    frame.UpdateParamResultData();
    EXPECT_EQ(frame.ParamList().size(), 6) << "a second call appends again";
    EXPECT_EQ(frame.ParamList().at(0)->GetCode(), U("长度"));
    EXPECT_TRUE(frame.ParamList().at(0)->GetIsChecked());
}

TEST_F(CompSetPropertiesFrameTest, FrameResizeStretchesTheLastColumn)
{
    TfrmCompSetProperties frame;
    frame.resize(700, 400);
    frame.FrameResize();
    // The second column takes what is left: 700 - 253 - 25 = 422.
    EXPECT_EQ(frame.zqgParamExpr->Columns()->GetColumn(1)->Width(), 700 - 253 - 25);
    frame.resize(250, 400);
    frame.FrameResize();
    // 250 - 253 - 25 is negative, so the 422 of the step before has to remain.
    EXPECT_EQ(frame.zqgParamExpr->Columns()->GetColumn(1)->Width(), 700 - 253 - 25) << "too narrow: widths stay";
    frame.resize(390, 400);
    frame.FrameResize();
    // 390 - 253 - 25 is only 112, yet 120 is expected: a small remainder is raised to a least
    // width.
    EXPECT_EQ(frame.zqgParamExpr->Columns()->GetColumn(1)->Width(), 120);
}

// Adds a hardware database in a temporary application folder, so the pickers list rows that the
// tests know.
class CompSetPropertiesPickerTest : public CompSetPropertiesFrameTest {
protected:
    void SetUp() override
    {
        CompSetPropertiesFrameTest::SetUp();
        FOldAppPath = AppPath();
        // The path is switched before SysDataPath() is asked for, so that the folder and the
        // database are made for the temporary application. The old path is kept for TearDown,
        // since the setting outlives the fixture.
        SetAppPath(FApp.path());
        ASSERT_TRUE(QDir().mkpath(SysDataPath()));
        // An empty string reports success. The duct rows carry a material and a thickness; the
        // pipe rows carry material, nominal diameter, outer diameter, wall thickness and inner
        // diameter.
        ASSERT_EQ(CreateHardwareDatabase(SysDataPath() + U("五金手册.FDB"), {},
                                         {{U("镀锌钢板"), 0.5}, {U("镀锌钢板"), 0.75}, {U("镀锌钢板"), 1.0}},
                                         {{U("钢管"), 20, 26.8, 2.75, 21.3}, {U("钢管"), 25, 33.5, 3.25, 27.0}}),
                  QString());
    }
    void TearDown() override
    {
        SetAppPath(FOldAppPath);
        CompSetPropertiesFrameTest::TearDown();
    }
    // Answers the next modal picker: makes the row current and clicks OK.
    static void AnswerPicker(int ASizeRow)
    {
        // The picker blocks its caller, so this must be called before the button click: the zero
        // timer fires inside the picker's own event loop, when it is the active modal widget. Rows
        // count from 0, so 1 takes the second size.
        QTimer::singleShot(0, [ASizeRow] {
            auto* picker = qobject_cast<TfrmSelMaterialBase*>(QApplication::activeModalWidget());
            ASSERT_NE(picker, nullptr);
            picker->SetCurrentNormRow(ASizeRow);
            QTest::mouseClick(picker->findChild<QPushButton*>(QStringLiteral("btnOK")), Qt::LeftButton);
        });
    }
    QTemporaryDir FApp;
    QString FOldAppPath;
};

TEST_F(CompSetPropertiesPickerTest, ThePipePickerFillsTheFiveCodesFromOneRow)
{
    TfrmCompSetProperties frame;
    frame.SetReadOnly(false);
    frame.InitData(&FSet);
    frame.show();
    AnswerPicker(1);
    // The handler takes the provider row, without the title row, and returns only after the picker
    // has closed.
    frame.zqgParamExprEditButtonClick(RowOf(frame, U("公称管径D_0")));
    EXPECT_EQ(InputExpr(frame, U("管道材质")), U("钢管"));
    EXPECT_EQ(InputExpr(frame, U("公称管径D_0")), U("25"));
    EXPECT_EQ(InputExpr(frame, U("管道壁厚H")), U("3.25"));
    EXPECT_EQ(InputExpr(frame, U("外径")), U("33.5"));
    // The database holds 27.0; numbers are stored without trailing zeros.
    EXPECT_EQ(InputExpr(frame, U("内径")), U("27"));
    EXPECT_TRUE(Messages.isEmpty());
}

TEST_F(CompSetPropertiesPickerTest, AWallThicknessDropDownAppearsOnlyAfterADuctMaterialPick)
{
    TfrmCompSetProperties frame;
    frame.SetReadOnly(false);
    frame.InitData(&FSet);
    frame.show();
    // A grid row this time, hence the 1 for the title row.
    const int bhRow = 1 + RowOf(frame, U("风管壁厚H"));
    EXPECT_EQ(frame.zqgParamExpr->GetCellButtonStyle(1, bhRow), tgbsNone);
    AnswerPicker(1);
    frame.zqgParamExprEditButtonClick(RowOf(frame, U("风管材质")));
    EXPECT_EQ(InputExpr(frame, U("风管材质")), U("镀锌钢板"));
    EXPECT_EQ(InputExpr(frame, U("风管壁厚H")), U("0.75"));
    // Holds every thickness of the picked material, not just the chosen 0.75, and 1.0 is written
    // as 1. This list feeds the drop-down that replaces the missing button.
    EXPECT_EQ(frame.DuctBHLst(), (QStringList{U("0.5"), U("0.75"), U("1")}));
    EXPECT_EQ(frame.zqgParamExpr->GetCellButtonStyle(1, bhRow), tgbsDropDown);
    frame.RefreshData();
    EXPECT_EQ(frame.DuctBHLst().size(), 3) << "kept across rebinding";
    EXPECT_FALSE(testsupport::SaveWidgetScreenshot(frame, QStringLiteral("compset_properties_frame.png")).isEmpty());
}

} // namespace
