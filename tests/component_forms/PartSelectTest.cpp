// The pickers of another component's parameter: relative references within a component tree,
// absolute ones over the project, choosing by cell and by double click.
#include "ExprEditorSupport.h"
#include "BusiModel/expressions/unCaColorList.h"
#include "Forms/component_forms/unFrmOtherPartSelect.h"
#include "TestSupport.h"
#include <QPushButton>

namespace exprtest {
namespace {

TEST(MakeRelativeRef, ReferencesFromTheEditedComponent)
{
    struct Case {
        const char* Chosen;
        const char* Edited;
        const char* Ref;
    };
    // Worked by path: from A\B\D to A\B\C the shared part is A\B, so the reference goes one step
    // up and then to C. From A\B\X\D to A\C\X\Y only A is shared, because the paths part at the
    // second name and the equal X behind it no longer counts: three steps up, then C, X and Y.
    const Case cases[] = {
        {"[A\\B\\D!L]", "A\\B\\D", "L"},
        {"[a\\b\\d!L]", "A\\B\\D", "L"},                 // path elements ignore case
        {"[A\\B\\D\\E!L]", "A\\B\\D", "\\E!L"},
        {"[A\\B!L]", "A\\B\\D", "父构件!L"},
        {"[A!L]", "A\\B\\D", "父构件\\父构件!L"},
        {"[A\\B\\C!L]", "A\\B\\D", "父构件\\C!L"},
        {"[A\\B\\C\\F!L]", "A\\B\\D", "父构件\\C\\F!L"},
        {"[A\\B\\DX!L]", "A\\B\\D", "父构件\\DX!L"},       // a sibling that starts with the name
        {"[A\\C\\X\\Y!L]", "A\\B\\X\\D", "父构件\\父构件\\父构件\\C\\X\\Y!L"},
        {"[A\\B\\C!B]", "A\\B\\D", "父构件\\C!B"},         // a code equal to a path name
        {"", "A\\B\\D", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MakeRelativeRef(U(c.Chosen), U(c.Edited), U("!")), U(c.Ref)) << c.Chosen;
}

// The tests click through a picker's two grids, components in one and the parameters of the chosen
// component in the other, and read the reference built from both choices. FRoot holds the library
// tree; FD points into it and is the component being edited.
class PartSelectTest : public ExprEditorTest {
protected:
    // A library tree A\B\D with the part E of D, the sibling C of D with its part F, and DX.
    void MakeLibraryTree()
    {
        FRoot = std::make_unique<TCaSysComponent>();
        FRoot->SetName(U("A"));
        auto* b = AddPart<TCaSysComponent>(FRoot.get(), U("B"));
        FD = AddPart<TCaSysComponent>(b, U("D"));
        AddPart<TCaSysComponent>(FD, U("E"));
        auto* c = AddPart<TCaSysComponent>(b, U("C"));
        AddPart<TCaSysComponent>(c, U("F"));
        AddPart<TCaSysComponent>(b, U("DX"));
        // The seven components all get an L, so the references picked differ only by their path.
        // The indexes follow the order of adding: under B, D is 0, C is 1 and DX is 2.
        for (TCaBaseComponent* comp : std::initializer_list<TCaBaseComponent*>{FRoot.get(), b, FD, FD->GetSubComp(0), c,
                                                                              c->GetSubComp(0), b->GetSubComp(2)})
            AddParam(comp, U("L"), U("1"));
    }
    static void ChooseParam(TfrmPartSelectBase& APicker, const char* AComp, const char* ACode)
    {
        // The component is clicked before the parameter row is looked up, since the parameter grid
        // shows the rows of the chosen component. Row 0 is the title, so a found row must be
        // greater than 0.
        const int row = GridRowOf(APicker.zqgTree, 0, U(AComp));
        ASSERT_GT(row, 0) << AComp;
        ClickCell(APicker.zqgTree, 0, row);
        const int param = GridRowOf(APicker.zqgParam, 1, U(ACode));
        ASSERT_GT(param, 0) << AComp;
        ClickCell(APicker.zqgParam, 1, param);
    }

    std::unique_ptr<TCaSysComponent> FRoot;
    TCaSysComponent* FD = nullptr;
};

TEST_F(PartSelectTest, LibraryPickerGivesReferencesRelativeToTheEditedComponent)
{
    MakeLibraryTree();
    TfrmCompStoreOtherPartSelect picker;
    ASSERT_TRUE(picker.InitData(FD));
    picker.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&picker));
    EXPECT_EQ(picker.windowTitle(), U("其他构件参数"));
    // The library picker opens with the root chosen but no parameter, which reads as empty
    // brackets; the project picker further down opens with nothing chosen.
    EXPECT_EQ(picker.SelectedRow(), 1);
    EXPECT_EQ(picker.ChosenComponent(), FRoot.get()) << "the root's parameters are shown first";
    EXPECT_EQ(picker.zqgTree->GetCellText(0, 1), U("A"));
    EXPECT_EQ(picker.SelectedValue(), U("[]"));
    struct Case {
        const char* Comp;
        const char* Ref;
    };
    const Case cases[] = {{"D", "[L]"},           {"E", "[\\E!L]"},        {"B", "[父构件!L]"},
                          {"A", "[父构件\\父构件!L]"}, {"C", "[父构件\\C!L]"}, {"F", "[父构件\\C\\F!L]"},
                          {"DX", "[父构件\\DX!L]"}};
    for (const Case& c : cases) {
        ChooseParam(picker, c.Comp, "L");
        EXPECT_EQ(picker.SelectedValue(), U(c.Ref)) << c.Comp;
    }
    picker.grab().save(ScreenshotPath(U("part-select-library")));

    // Choosing another component clears the choice.
    ClickCell(picker.zqgTree, 0, GridRowOf(picker.zqgTree, 0, U("B")));
    // The raw value comes without brackets: no choice is an empty text here and [] in
    // SelectedValue.
    EXPECT_EQ(picker.RawSelectedValue(), QString());
    const int param = GridRowOf(picker.zqgParam, 1, U("L"));
    DoubleClickCell(picker.zqgParam, 1, param);
    EXPECT_EQ(picker.result(), QDialog::Accepted);
    EXPECT_EQ(picker.SelectedValue(), U("[父构件!L]"));
}

TEST_F(PartSelectTest, DigitizerTypesShowAsWords)
{
    MakeLibraryTree();
    // The type is given as a parameter holding the word from ChsDigitizerTypeList. For D the
    // ASSERT_ makes sure the component reads its type back from it before the tree's second column
    // is looked at.
    AddParam(FRoot.get(), ParamCodeDigitizerType, TCaCompParam::ChsDigitizerTypeList().at(tdtPoint));
    AddParam(FD, ParamCodeDigitizerType, TCaCompParam::ChsDigitizerTypeList().at(tdtArea));
    ASSERT_EQ(FD->GetDigitizerType(), tdtArea);
    TfrmCompStoreOtherPartSelect picker;
    picker.InitData(FD);
    EXPECT_EQ(picker.zqgTree->GetCellText(1, GridRowOf(picker.zqgTree, 0, U("A"))), U("点"));
    EXPECT_EQ(picker.zqgTree->GetCellText(1, GridRowOf(picker.zqgTree, 0, U("D"))), U("面积"));
}

TEST_F(PartSelectTest, GridsTakeTheDisplayColourRules)
{
    MakeLibraryTree();
    // The rule list is global, so it is set aside here and put back before the last check.
    std::unique_ptr<TCaColorList> old = std::move(ColorRuleList);
    ColorRuleList = std::make_unique<TCaColorList>();
    ASSERT_TRUE(ColorRuleList->LoadPreRuleFromFile(testsupport::DataDir() + U("/系统数据/ColorDefine.xml")));
    TfrmCompStoreOtherPartSelect picker;
    picker.InitData(FD);
    // The grid adjusts the font and colours it is handed, so each call starts from the grid's own
    // font with black on white, and what comes back shows what was changed.
    auto cell = [](TZephraGrid* AGrid, int ACol, int ARow) {
        QFont font = AGrid->font();
        QColor color(Qt::black);
        QColor background(Qt::white);
        AGrid->GetCellParams(ACol, ARow, font, color, background);
        return std::make_pair(font.bold(), background);
    };
    // The "caption" rule makes titles bold, the "Index" rule greys the row numbers.
    EXPECT_TRUE(cell(picker.zqgTree, 0, 0).first);
    EXPECT_TRUE(cell(picker.zqgParam, 1, 0).first);
    EXPECT_EQ(cell(picker.zqgParam, 0, 1).second, QColor(240, 240, 240));
    ColorRuleList = std::move(old);
    // The same picker is asked again: cell colours come from the list in force at the time of the
    // call. The check makes sense only when no rules were loaded before the test.
    if (!ColorRuleList) {
        EXPECT_NE(cell(picker.zqgParam, 0, 1).second, QColor(240, 240, 240)) << "without rules the grid's own colours";
    }
}

TEST_F(PartSelectTest, TemplatePickerWithoutChoiceGivesEmptyBrackets)
{
    auto temp = std::make_unique<TCaTemplateComponent>();
    temp->SetName(U("T"));
    auto* part = AddPart<TCaTemplateComponent>(temp.get(), U("P"));
    AddParam(temp.get(), U("L"), U("1"));
    AddParam(part, U("W"), U("2"));
    TfrmTempCompPartSelect picker;
    ASSERT_TRUE(picker.InitData(part));
    QTest::mouseClick(picker.btnOK, Qt::LeftButton);
    EXPECT_EQ(picker.result(), QDialog::Accepted);
    EXPECT_EQ(picker.SelectedValue(), U("[]"));
    // The choice is made after the OK above; the picker answers for its current selection, from P
    // one step up to T.
    ChooseParam(picker, "T", "L");
    EXPECT_EQ(picker.SelectedValue(), U("[父构件!L]"));
}

TEST_F(PartSelectTest, ProjectPickerGivesAbsoluteReferences)
{
    THostedComponent* lamp = AddComponent(U("灯"));
    AddParam(lamp, U("K"), U("4"));
    THostedComponent* box = AddComponent(U("箱"));
    AddParam(box, U("L"), U("1"));

    TfrmOtherPartSelect refused;
    TCaTemplateComponent temp;
    // A template component and null are both refused; a component of the project is accepted
    // below.
    EXPECT_FALSE(refused.InitData(&temp));
    EXPECT_FALSE(refused.InitData(nullptr));

    TfrmOtherPartSelect picker;
    ASSERT_TRUE(picker.InitData(box));
    picker.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&picker));
    EXPECT_EQ(picker.SelectedRow(), -1);
    EXPECT_EQ(picker.ChosenComponent(), nullptr);

    // No component row chosen: a double click on the parameter grid chooses nothing.
    DoubleClickCell(picker.zqgParam, 1, 1);
    EXPECT_TRUE(picker.isVisible());
    // Without a component the value is an empty text, not the [] seen in the other two pickers.
    EXPECT_EQ(picker.SelectedValue(), QString());

    const int row = GridRowOf(picker.zqgTree, 0, U("灯"));
    ASSERT_GT(row, 0);
    ClickCell(picker.zqgTree, 0, row);
    EXPECT_EQ(picker.ChosenComponent(), lamp);
    ClickCell(picker.zqgParam, 1, GridRowOf(picker.zqgParam, 1, U("K")));
    // The reference is absolute: the component's full name path, then ! and the code, with no
    // steps up from the edited component.
    EXPECT_EQ(picker.SelectedValue(), U("[") + lamp->GetComponentNamePath() + U("!K]"));
    EXPECT_TRUE(picker.SelectedValue().startsWith(U("[构件列表\\")));
    picker.grab().save(ScreenshotPath(U("part-select-project")));

    // A level row is no component: its parameters are none and the choice is cleared.
    ClickCell(picker.zqgTree, 0, 1);
    EXPECT_EQ(picker.ChosenComponent(), nullptr);
    EXPECT_EQ(picker.SelectedValue(), QString());
    // OK closes the dialog even with nothing chosen, so a caller can get an empty text together
    // with Accepted.
    QTest::mouseClick(picker.btnOK, Qt::LeftButton);
    EXPECT_EQ(picker.result(), QDialog::Accepted);
    EXPECT_EQ(picker.SelectedValue(), QString());
}

} // namespace
} // namespace exprtest
