// The least component forms: a component's parameters, its properties and the expression editor.
#include "LoopUiTestSupport.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "CommForm/data/unZephraDataProvider.h"
#include "CommForm/unZephraGrid.h"
#include "Forms/component_forms/unFrmComponentDialogs.h"
#include "Forms/component_forms/unFrmCompProperties.h"
#include <QPlainTextEdit>
#include <QTreeWidget>

using namespace loopui;

// Drives three component dialogs in turn on one lamp with two known parameters: the property
// window, the parameter input grid and the expression editor. InitData loads each window and has
// to be called again after the component changes, as the second call with a sub-component shows.
// The dialogs are never shown, so the checks read widget state directly.
TEST_F(LoopUiTest, TheComponentFormsShowTheParametersTheSubComponentsAndTheEditedExpression)
{
    TCaLoop* n1 = AddLoop(Loops(), U("N1"));
    TCaComponent* lamp = AddMember(n1, U("灯"));
    TCaCompParamList* params = lamp->GetParamList();
    // Cleared first so that the two parameters below are the only ones and the row counts can be
    // exact.
    params->Clear();
    (void)params->AddTestParam(U("安装高度"), QStringLiteral("2.8"), U("米"), U("属性"), ptNumber, pitInput, etEditBox);
    (void)params->AddTestParam(U("描述"), U("吸顶"), QString(), U("属性"), ptText, pitInput, etEditBox);

    TfrmZudProperties properties;
    // Something that is not a component is refused with false.
    EXPECT_FALSE(properties.InitData(n1));
    ASSERT_TRUE(properties.InitData(lamp));
    EXPECT_EQ(properties.width(), 700);
    // The dialog is not on screen, so isVisible would be false in any case; isVisibleTo tells
    // whether the tree itself was hidden.
    EXPECT_FALSE(properties.QuantityTree()->isVisibleTo(&properties));
    // The parameters stand under their group rows: the row of the first parameter.
    TfrmCompProperties* frame = properties.Frame();
    int row = 0;
    // Group rows have no parameter and give null, so the walk stops at the first real one.
    while (row < frame->zdpProperties->GetRowCount() && !frame->GetCompParam(row))
        ++row;
    ASSERT_NE(frame->GetCompParam(row), nullptr);
    // Rows found through the provider are not grid rows, so the index is converted before a cell
    // is read.
    EXPECT_EQ(frame->zqgProperties->GetCellText(0, frame->zqgProperties->ProviderToRawRow(row)), U("安装高度"));
    EXPECT_EQ(frame->zqgProperties->GetCellText(1, frame->zqgProperties->ProviderToRawRow(row)), QStringLiteral("2.8"));

    auto sub = std::make_unique<TCaComponent>();
    sub->SetName(U("灯泡"));
    sub->SetOwner(lamp);
    ASSERT_GE(lamp->IOwningList::Add(std::move(sub)), 0);
    // The sub-component makes the window wider, 900 instead of 700, and brings up the tree, where
    // it stands below the root entry.
    ASSERT_TRUE(properties.InitData(lamp));
    EXPECT_EQ(properties.width(), 900);
    EXPECT_TRUE(properties.QuantityTree()->isVisibleTo(&properties));
    EXPECT_EQ(properties.QuantityTree()->topLevelItem(0)->child(0)->text(1), U("灯泡"));

    TfrmCompInputParam input;
    // The filter is set before InitData, which binds the rows. It turns down 描述, leaving one of
    // the two parameters.
    input.SetBeforeItemBind([](TObject* AItem, bool& CanBind) {
        CanBind = dynamic_cast<TCaBaseItem*>(AItem)->GetCode() != U("描述");
    });
    input.InitData(lamp);
    EXPECT_EQ(input.Grid()->GetRowCount(), 2) << "the title row and one parameter";
    input.InitData(nullptr);
    EXPECT_EQ(input.Grid()->GetRowCount(), 3) << "without rows: the title row and two empty rows";
    EXPECT_EQ(input.Grid()->GetCellText(0, 1), QString());

    TfrmModiExpr expr;
    expr.InitData(lamp, U("L*2"), false);
    // Typing changes only the text box; FExpr keeps L*2 until Confirm takes the new text over.
    expr.memExpr->setPlainText(U("L*3"));
    EXPECT_EQ(expr.FExpr, U("L*2"));
    expr.Confirm();
    EXPECT_EQ(expr.FExpr, U("L*3"));
    EXPECT_EQ(expr.windowTitle(), U("编辑表达式"));
}
