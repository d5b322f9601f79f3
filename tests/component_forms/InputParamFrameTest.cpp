// The layout-parameter grid worked with keys beside the drawing view: the rows it shows, the
// value checks and their messages, and the heights that follow laying mode and floor.
#include "ComponentFormsSupport.h"
#include "Forms/component_forms/unFrmCompInputParamEdit.h"

using namespace formstest;

namespace {

// Tests here bind a component set to the editor, type into the frame's grid and read the
// expression stored in the set's template, so a step can be checked at both ends: what the user
// sees and what is kept. Messages and questions raised by the frame land in Asked; replies are
// queued in Answers beforehand.
class InputParamFrameTest : public ComponentFormsTest {
protected:
    // The floating editor beside the view, bound to the set's template as the panel binds it.
    void Bind(TCaComponentSet* ASet)
    {
        Sets()->SetCurrentCompSet(ASet);
        ASSERT_TRUE(FEditor.InitData(ASet, Temp(ASet), 1));
        FEditor.ShowForm();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&FEditor));
    }
    TfrmCompInputParam& Frame() { return *FEditor.frmCompInputParam; }
    // The Bind calls of a test share this one editor, so what the frame remembers from one binding
    // to the next, such as typed heights, can be checked after a second Bind.
    TfrmCompInputParamEdit FEditor;
};

} // namespace

TEST_F(InputParamFrameTest, TheGridShowsOnlyTheLayoutParametersInThreeColumns)
{
    TCaComponentSet* set = AddLineSet(QStringLiteral("SC20"),
                                      {{ParamCodeInstallHeight, QStringLiteral("0"), QStringLiteral("mm")},
                                       {QStringLiteral("是否竖直通道"), QStringLiteral("否")},
                                       {ParamCodeOverHeight, QStringLiteral("否")}});
    TfrmCompInputParam frame;
    TZephraGrid* grid = frame.Grid();
    ASSERT_EQ(grid->ColCount(), 3);
    const QStringList titles{QStringLiteral("序号"), QStringLiteral("参数名称"), QStringLiteral("参数值")};
    const int widths[] = {30, 140, 180};
    for (int col = 0; col < 3; ++col) {
        EXPECT_EQ(grid->GetTitleText(col, 0), titles[col]);
        EXPECT_EQ(grid->ColWidths(col), widths[col]);
    }
    EXPECT_EQ(grid->DefaultRowHeight(), 18);
    EXPECT_EQ(grid->FixedCols(), 1);

    EXPECT_TRUE(frame.InitData(Temp(set)));
    EXPECT_TRUE(frame.GetHasCompInputParam());
    // The digitizer type is an input parameter, the two flags are hidden for a horizontal set.
    ASSERT_EQ(frame.Provider()->GetRowCount(), 1);
    // Cells are addressed as column, row, and row 0 is the title, so the first parameter is in row
    // 1. The unit is joined to the name in brackets: mm gives a name cell ending in (mm).
    EXPECT_EQ(grid->GetCellText(0, 1), QStringLiteral("1"));
    EXPECT_EQ(grid->GetCellText(1, 1), QStringLiteral("安装高度(mm)"));
    EXPECT_EQ(grid->GetCellText(2, 1), QStringLiteral("0")) << "no laying mode: not from the floor";

    // The direction decides whether the vertical flag is shown. It is changed on the template and
    // InitData is called again before the rows are looked at; the flag then comes second, after
    // the height.
    Temp(set)->SetCompDirect(cdVertical);
    EXPECT_TRUE(frame.InitData(Temp(set)));
    EXPECT_EQ(RowOf(frame, QStringLiteral("是否竖直通道")), 2) << "a vertical set shows the flag";
    EXPECT_EQ(RowOf(frame, ParamCodeOverHeight), -1) << "never shown";

    // Null is a legal argument: it unbinds the component and empties the rows. False means there
    // is nothing to edit, as for the point set below.
    EXPECT_FALSE(frame.InitData(nullptr));
    EXPECT_EQ(frame.GetComponent(), nullptr);
    EXPECT_EQ(frame.Provider()->GetRowCount(), 0);
    TCaComponentSet* bare = AddSet(QStringLiteral("灯"), tdtPoint);
    EXPECT_FALSE(frame.InitData(Temp(bare)));
    EXPECT_FALSE(frame.GetHasCompInputParam());
    EXPECT_EQ(frame.Provider()->GetRowCount(), 0) << "no rows of the component bound before";
}

TEST_F(InputParamFrameTest, LayingModeAndHeightFollowTheFloorTheDefaultsAndTheQuestion)
{
    TCaComponentSet* set = AddLineSet(QStringLiteral("SC20"), LineParams());
    Bind(set);
    EXPECT_EQ(Expr(set, ParamCodeInstallHeight), QStringLiteral("3000"));
    EXPECT_EQ(Shown(Frame(), ParamCodeLayMode), QStringLiteral("WC(沿墙暗敷)")) << "code and description";

    Type(Frame(), ParamCodeInstallHeight, QStringLiteral("abc"));
    EXPECT_EQ(Asked, QStringList{QStringLiteral("安装高度要是数字!")});
    EXPECT_EQ(Expr(set, ParamCodeInstallHeight), QStringLiteral("3000")) << "kept";

    // The height follows the laying mode: WC starts at 3000, FC turns it into -50, CC brings 3000
    // back and FC gives -50 again. The full list text and the bare code typed further down lead to
    // the same stored code.
    Type(Frame(), ParamCodeLayMode, QStringLiteral("FC(沿地面暗敷)"));
    EXPECT_EQ(Expr(set, ParamCodeLayMode), QStringLiteral("FC")) << "the code alone is stored";
    EXPECT_EQ(Expr(set, ParamCodeInstallHeight), QStringLiteral("-50"));
    Type(Frame(), ParamCodeLayMode, QStringLiteral("CC(沿顶板暗敷)"));
    EXPECT_EQ(Expr(set, ParamCodeLayMode), QStringLiteral("CC"));
    EXPECT_EQ(Shown(Frame(), ParamCodeLayMode), QStringLiteral("CC(沿顶板暗敷)"));
    EXPECT_EQ(Expr(set, ParamCodeInstallHeight), QStringLiteral("3000"));
    Type(Frame(), ParamCodeLayMode, QStringLiteral("FC"));
    EXPECT_EQ(Expr(set, ParamCodeInstallHeight), QStringLiteral("-50"));

    Asked.clear();
    // A negative height suits FC, so -80 is taken without a question. It also becomes the default
    // for FC, which the free function returns from here on and the second set below depends on.
    Type(Frame(), ParamCodeInstallHeight, QStringLiteral("-80"));
    EXPECT_TRUE(Asked.isEmpty());
    EXPECT_EQ(Expr(set, ParamCodeInstallHeight), QStringLiteral("-80"));
    EXPECT_TRUE(Frame().GetNeedEdit());
    EXPECT_EQ(Frame().HistoryList().value(0), QStringLiteral("-80")) << "most recent first";
    EXPECT_DOUBLE_EQ(GetLayTypeDefaultInstallHeight(LayCodeFC, true), -80);

    // The reply is queued before typing because the question comes up while the value is being
    // set. 100 does not go with FC; answering No puts -80 back, clears the need for editing and
    // closes the cell editor.
    Answers.push_back(mrNo);
    Type(Frame(), ParamCodeInstallHeight, QStringLiteral("100"));
    EXPECT_EQ(Asked, QStringList{QStringLiteral("敷设方式与安装高度不匹配，是否保留您所做的修改？")})
        << "the question only, no further message";
    EXPECT_EQ(Expr(set, ParamCodeInstallHeight), QStringLiteral("-80"));
    EXPECT_FALSE(Frame().GetNeedEdit());
    EXPECT_FALSE(Frame().Grid()->EditorMode());
    EXPECT_EQ(Shown(Frame(), ParamCodeInstallHeight), QStringLiteral("-80"));
    Save(FEditor, QStringLiteral("component_forms_layout_editor.png"));

    // The next line switched to "FC" starts at the height typed for it.
    TCaComponentSet* next = AddLineSet(QStringLiteral("PC20"), LineParams());
    Bind(next);
    // The -80 was remembered for FC: a new set with WC keeps 3000, and its switch to FC then
    // yields -80 where the first set got -50.
    EXPECT_EQ(Expr(next, ParamCodeInstallHeight), QStringLiteral("3000"));
    Type(Frame(), ParamCodeLayMode, QStringLiteral("FC"));
    EXPECT_EQ(Expr(next, ParamCodeInstallHeight), QStringLiteral("-80"));
}

TEST_F(InputParamFrameTest, CountAndSpacingAreCheckedAndTrimmed)
{
    TCaComponentSet* set = AddLineSet(QStringLiteral("SC20"), LineParams());
    Bind(set);
    struct Case {
        QString Code;
        QString Typed;
        QString Message;
        QString Stored;
    };
    // The rows run in order on one set and build on each other; an empty Message means accepted. "
    // 3 " is stored as 3, and both 2.5 and 0 leave that 3 in place. Spacing may be a fraction, so
    // 1.5 passes where 2.5 was refused as a count; zero and a non-number get different messages.
    const Case cases[] = {
        {ParamCodeWireCount, QStringLiteral(" 3 "), QString(), QStringLiteral("3")},
        {ParamCodeWireCount, QStringLiteral("2.5"), QStringLiteral("根数要是整数且大于0!"), QStringLiteral("3")},
        {ParamCodeWireCount, QStringLiteral("0"), QStringLiteral("根数要是整数且大于0!"), QStringLiteral("3")},
        {ParamCodeSpacing, QStringLiteral("0"), QStringLiteral("间距要是大于零的数!"), QStringLiteral("1")},
        {ParamCodeSpacing, QStringLiteral("abc"), QStringLiteral("间距要是数字!"), QStringLiteral("1")},
        {ParamCodeSpacing, QStringLiteral(" 1.5"), QString(), QStringLiteral("1.5")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.Code + QLatin1Char('=') + c.Typed).toStdString());
        // Asked collects across steps, so it is emptied for each row; the comparison then proves
        // exactly one message or none.
        Asked.clear();
        Type(Frame(), c.Code, c.Typed);
        EXPECT_EQ(Asked, c.Message.isEmpty() ? QStringList() : QStringList{c.Message});
        EXPECT_EQ(Expr(set, c.Code), c.Stored);
    }
}

TEST_F(InputParamFrameTest, APointHeightListKeepsTheEightMostRecentHeights)
{
    TCaComponentSet* set = AddLineSet(QStringLiteral("插座"), {{ParamCodeInstallHeight, QStringLiteral("300"), QStringLiteral("mm")}},
                                      QStringLiteral("插座"), tdtPoint);
    Bind(set);
    EXPECT_EQ(Frame().HistoryList(), QStringList{QStringLiteral("300")});
    // Types 101, 201 and so on up to 1001. With the 300 from the binding that makes eleven
    // heights, and the limit of eight drops the three oldest: 300, 101 and 201.
    for (int i = 1; i <= 10; ++i)
        Type(Frame(), ParamCodeInstallHeight, QString::number(i * 100 + 1));
    const QStringList expected{QStringLiteral("1001"), QStringLiteral("901"), QStringLiteral("801"), QStringLiteral("701"),
                               QStringLiteral("601"),  QStringLiteral("501"), QStringLiteral("401"), QStringLiteral("301")};
    EXPECT_EQ(Frame().HistoryList(), expected);
    Type(Frame(), ParamCodeInstallHeight, QStringLiteral("601"));
    EXPECT_EQ(Frame().HistoryList().size(), 8);
    EXPECT_EQ(Frame().HistoryList().first(), QStringLiteral("601")) << "moved to the top, not doubled";
    // The history outlives the binding.
    Bind(set);
    // Binding puts the set's height into the list, as seen at the start of this test. 601 is
    // already in it, so no ninth entry appears.
    EXPECT_EQ(Frame().HistoryList().size(), 8);
    EXPECT_EQ(Frame().HistoryList().first(), QStringLiteral("601"));
}

TEST_F(InputParamFrameTest, AHandledHeightSurvivesRebindingUntilTheFloorHeightsAreReset)
{
    TCaComponentSet* set = AddLineSet(QStringLiteral("SC20"), LineParams());
    Bind(set);
    Type(Frame(), ParamCodeInstallHeight, QStringLiteral("2500"));
    EXPECT_EQ(Expr(set, ParamCodeInstallHeight), QStringLiteral("2500"));
    EXPECT_TRUE(Frame().IsHeightModified(ParamCodeLayMode));
    Bind(set);
    EXPECT_EQ(Expr(set, ParamCodeInstallHeight), QStringLiteral("2500")) << "handled for WC";
    // The reset clears the flag. The stored height is looked at after the next Bind, which writes
    // the floor height when no handled height stands against it; in the Bind above, 2500 stayed.
    Frame().ReSetIsHeightFromFloor();
    EXPECT_FALSE(Frame().IsHeightModified(ParamCodeLayMode));
    Bind(set);
    EXPECT_EQ(Expr(set, ParamCodeInstallHeight), QStringLiteral("3000")) << "the floor height again";
}

TEST_F(InputParamFrameTest, PickListsAndCellRulesFollowTheParameter)
{
    TCaComponentSet* set = AddLineSet(QStringLiteral("SC20"),
                                      {{ParamCodeLayMode, QStringLiteral("WC"), QString(), etCanEditItem, DropDownHorLayMode},
                                       {ParamCodeCalcSupport, QStringLiteral("否")},
                                       {ParamCodeSpacing, QStringLiteral("1")},
                                       {ParamCodeSysNumber, QString()},
                                       {QStringLiteral("说明"), QString()}});
    Bind(set);
    TZephraGrid* grid = Frame().Grid();
    // Calls the handler directly with the arguments a grid would give, column 2 being the value
    // column. The row is looked up at each call, and the row count the handler may set is ignored.
    const auto pick = [&](const QString& ACode) {
        QStringList items;
        quint32 rows = 0;
        Frame().zqgParamExprPickListGetOption(grid, 2, RowOf(Frame(), ACode), QStringLiteral("ParamExpr"), items, rows);
        return items;
    };
    EXPECT_EQ(pick(ParamCodeLayMode),
              (QStringList{QStringLiteral("CC(沿顶板暗敷)"), QStringLiteral("FC(沿地面暗敷)"), QStringLiteral("WC(沿墙暗敷)")}));
    EXPECT_EQ(pick(ParamCodeCalcSupport), (QStringList{QStringLiteral("是"), QStringLiteral("否")}));
    EXPECT_EQ(pick(ParamCodeSysNumber), QStringList{QStringLiteral("电气/WL1")});
    EXPECT_TRUE(pick(QStringLiteral("说明")).isEmpty());
    EXPECT_EQ(grid->GetCellButtonStyle(2, RowOf(Frame(), ParamCodeCalcSupport)), tgbsDropDown);
    EXPECT_EQ(grid->GetCellButtonStyle(2, RowOf(Frame(), QStringLiteral("说明"))), tgbsNone);
    EXPECT_TRUE(grid->GetCellIsReadOnly(2, RowOf(Frame(), ParamCodeCalcSupport)));
    EXPECT_TRUE(grid->GetCellIsReadOnly(1, RowOf(Frame(), ParamCodeSpacing)));
    EXPECT_FALSE(grid->GetCellCanEdit(2, RowOf(Frame(), ParamCodeSpacing))) << "no supports: no spacing";
    // Set on the template without binding again: whether the spacing cell can be edited is worked
    // out at the time of asking, from the support flag as it stands then.
    Temp(set)->GetParamList()->SetParamExpr(ParamCodeCalcSupport, QStringLiteral("是"));
    EXPECT_TRUE(grid->GetCellCanEdit(2, RowOf(Frame(), ParamCodeSpacing)));

    // A system number is stored as its ID path; a text not listed is refused.
    auto* loops = dynamic_cast<TCaLoopList*>(FPrj->CurLoopList());
    const int row = grid->RawToProviderRow(RowOf(Frame(), ParamCodeSysNumber));
    QVariant value = QStringLiteral("电气/WL1");
    int code = 0;
    // The handler reports through its last two arguments: it may replace the text with what is to
    // be stored, and code 0 accepts while -1 refuses.
    Frame().zdpParamBeforeSetProviderEidtText(Frame().Provider(), row, QStringLiteral("ParamExpr"), value, code);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(value.toString(), loops->GetLoop(0)->GetIDPath());
    Asked.clear();
    value = QStringLiteral("WL9");
    Frame().zdpParamBeforeSetProviderEidtText(Frame().Provider(), row, QStringLiteral("ParamExpr"), value, code);
    EXPECT_EQ(code, -1);
    EXPECT_EQ(Asked.size(), 1);
}
