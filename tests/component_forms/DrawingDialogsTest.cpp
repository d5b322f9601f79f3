// The windows the drawing view opens, worked with mouse and keys over a real project: the new
// class wizard and its properties frame, "编辑属性" on several components, "批量选中构件" and the
// merge choice "合并管线".
#include "ComponentFormsSupport.h"
#include "BusiModel/component_sets/unCaCompBusiType.h"
#include "BusiModel/component_sets/unCaCompSpeciality.h"
#include "BusiModel/components/unCaParamTypes.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/systems/unCaLoop.h"
#include "CommForm/unZephraGrid.h"
#include "Forms/component_forms/unFrmDrawingDialogs.h"
#include "Forms/component_forms/unFrmSysPropertyDlg.h"
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSet>
#include <QToolButton>
#include <QTreeWidget>

using namespace formstest;

namespace {

// Helpers for working the properties grid by parameter code instead of row number, and for
// building sets and lines. The project, the page, the recorded questions in Asked and the prepared
// Answer come from the base fixture.
class DrawingDialogsTest : public ComponentFormsTest {
protected:
    // The row of the parameter in the frame; -1 when not shown.
    static int RowOf(const TfrmUserCompProperties& AFrame, const QString& ACode)
    {
        // Walks the provider's rows, where a group row has no parameter and gives null, and
        // converts a hit to the grid's own row, which the mouse helpers need.
        for (int i = 0; i < AFrame.zdpProperties->GetRowCount(); ++i)
            if (TCaCompParam* p = AFrame.GetCompParam(i); p && p->GetCode() == ACode)
                return AFrame.zqgProperties->ProviderToRawRow(i);
        return -1;
    }
    static void ClickCell(TfrmUserCompProperties& AFrame, int ACol, const QString& ACode)
    {
        TZephraGrid* grid = AFrame.zqgProperties;
        const int row = RowOf(AFrame, ACode);
        // Data rows start at 1, so this one check catches both the -1 of a parameter that is not
        // shown and the title row.
        ASSERT_GT(row, 0) << ACode.toStdString();
        // The delay is longer than the double-click interval. Without it, two calls on the same
        // cell, as in the lock test, would merge into a double click.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(ACol, row).center(),
                          QApplication::doubleClickInterval() + 50);
        // Two passes, so that work queued by the handlers of the first is done before the caller
        // looks at the frame.
        QApplication::processEvents();
        QApplication::processEvents();
    }
    // Types into column 1, the value, and confirms with Enter, so the frame's check runs before
    // this returns. Whether the text was taken has to be read from the parameter list or from
    // Asked.
    static void Type(TfrmUserCompProperties& AFrame, const QString& ACode, const QString& AText)
    {
        const int row = RowOf(AFrame, ACode);
        ASSERT_GT(row, 0) << ACode.toStdString();
        viewtest::TypeAndEnter(AFrame.zqgProperties, 1, row, AText);
    }
    // A template of a set that belongs to no project, with the default parameters and more.
    std::unique_ptr<TCaComponentSet> LooseSet(const QString& AName)
    {
        auto set = std::make_unique<TCaComponentSet>();
        set->SetName(AName);
        // The project's line sets have the same speciality by default, so names can clash on equal
        // terms.
        set->SetCompSpec(QStringLiteral("电气"));
        auto temp = std::make_unique<TCaTemplateComponent>();
        temp->GetParamList()->InitCompParam();
        temp->SetName(AName);
        // The order of the two additions matters: the outer diameter is the last parameter of its
        // group, and the insertion test expects a new parameter right behind it.
        temp->GetParamList()->AddParam(ParamCodeWireCount, ParamCodeWireCount, QStringLiteral("2"), false,
                                       ParamGroupCalcParam, ptNumber, pitCommon, etEditBox);
        temp->GetParamList()->AddParam(ParamCodeOuterDia, ParamCodeOuterDia, QStringLiteral("20"), false,
                                       ParamGroupCalcParam, ptNumber, pitCommon, etEditBox);
        // Ownership passes to the set and temp is null from here on. Tests fetch the template with
        // GetTemplateComponent(0) and may use it as long as the set lives.
        set->AddTemplateComponent(std::move(temp));
        return set;
    }
    static void Show(QWidget& AWidget)
    {
        AWidget.resize(700, 520);
        AWidget.show();
        // Clicks are aimed at cell rectangles, which need a window that is laid out and on screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&AWidget));
    }
    // A snapshot of the parameter order, compared before and after an insertion or a move.
    static QStringList Codes(TCaCompParamList* AList)
    {
        QStringList codes;
        for (int i = 0; i < AList->Count(); ++i)
            codes << AList->GetParam(i)->GetCode();
        return codes;
    }
    // Places a new component on every call and draws a horizontal line of 200 units for it, from x
    // = 100 to x = 300 at height AY. Two calls with one set thus give two components of the same
    // name, and different heights keep the lines apart. AComp, when given, receives the component.
    TCaDigitizerShape* Run(TCaComponentSet* ASet, double AY, TCaComponent** AComp = nullptr)
    {
        TCaComponent* comp = Place(ASet);
        if (AComp)
            *AComp = comp;
        return Draw(comp, TCaShapeLine::StaticClass(), {{100, AY}, {300, AY}});
    }
};

// --- The properties frame ----------------------------------------------------------------------

TEST_F(DrawingDialogsTest, TheFrameRefusesBadCountsAndDiametersAndStoresACountAsAnInteger)
{
    // The set owns the template and is declared before the frame, so the frame is destroyed first
    // and its template pointer stays valid.
    auto set = LooseSet(QStringLiteral("新线"));
    TCaTemplateComponent* temp = set->GetTemplateComponent(0);
    TfrmUserCompProperties frame;
    ASSERT_TRUE(frame.InitData(temp));
    Show(frame);
    // Zero, a negative number, a fraction and a word for the count, which must be a whole number
    // above 0; zero and a word for the diameter, which may be any number above 0.
    const struct {
        QString Code;
        QString Text;
        QString Message;
    } refused[] = {
        {ParamCodeWireCount, QStringLiteral("0"), QStringLiteral("根数要是整数且大于0!")},
        {ParamCodeWireCount, QStringLiteral("-1"), QStringLiteral("根数要是整数且大于0!")},
        {ParamCodeWireCount, QStringLiteral("2.5"), QStringLiteral("根数要是整数且大于0!")},
        {ParamCodeWireCount, QStringLiteral("两根"), QStringLiteral("根数要是整数且大于0!")},
        {ParamCodeOuterDia, QStringLiteral("0"), QStringLiteral("外径要是数字且大于0!")},
        {ParamCodeOuterDia, QStringLiteral("粗"), QStringLiteral("外径要是数字且大于0!")},
    };
    for (const auto& c : refused) {
        Asked.clear();
        // Read afresh for each case. A refused entry has to leave the stored expression as it was,
        // not merely show the message.
        const QString before = temp->GetParamList()->GetParamExprByCode(c.Code);
        Type(frame, c.Code, c.Text);
        EXPECT_EQ(Asked, QStringList{c.Message}) << c.Text.toStdString();
        EXPECT_EQ(temp->GetParamList()->GetParamExprByCode(c.Code), before) << c.Text.toStdString();
    }
    Asked.clear();
    // Blanks around the number are accepted but not stored: " 3 " ends up as "3".
    Type(frame, ParamCodeWireCount, QStringLiteral(" 3 "));
    Type(frame, ParamCodeOuterDia, QStringLiteral("25"));
    EXPECT_TRUE(Asked.isEmpty());
    EXPECT_EQ(temp->GetParamList()->GetParamExprByCode(ParamCodeWireCount), QStringLiteral("3"));
    EXPECT_EQ(temp->GetParamList()->GetParamExprByCode(ParamCodeOuterDia), QStringLiteral("25"));
    Save(frame, QStringLiteral("user-comp-properties.png"));
}

TEST_F(DrawingDialogsTest, TheFrameRefusesAnotherSetsNameUnlessTheComponentMayTakeIt)
{
    // SC20 and SC25 share the subclass 配管 and BV2.5 lies in 导线. The second half of the test
    // depends on that difference.
    TCaComponentSet* sc20 = AddLineSet(QStringLiteral("SC20"), {}, QStringLiteral("配管"));
    TCaComponentSet* sc25 = AddLineSet(QStringLiteral("SC25"), {}, QStringLiteral("配管"));
    AddLineSet(QStringLiteral("BV2.5"), {}, QStringLiteral("导线"));
    (void)sc20;

    // A template outside the project: no name list, so another set's name is refused.
    auto loose = LooseSet(QStringLiteral("新线"));
    TfrmUserCompProperties frame;
    ASSERT_TRUE(frame.InitData(loose->GetTemplateComponent(0)));
    // The empty list means that there is no set this template could move to, so a name that is
    // already taken counts as an error.
    EXPECT_TRUE(frame.GetCompSetNameList().isEmpty());
    Show(frame);
    // The second name differs from BV2.5 in case alone and is refused as well: the comparison
    // ignores case.
    for (const QString& name : {QStringLiteral("SC20"), QStringLiteral("bv2.5")}) {
        Asked.clear();
        Type(frame, ParamCodeCompName, name);
        EXPECT_EQ(Asked, QStringList{QStringLiteral("构件名称不合法！")}) << name.toStdString();
    }
    Asked.clear();
    Type(frame, ParamCodeCompName, QStringLiteral("JDG20"));
    EXPECT_TRUE(Asked.isEmpty());
    EXPECT_EQ(loose->GetTemplateComponent(0)->GetParamList()->GetParamExprByCode(ParamCodeCompName),
              QStringLiteral("JDG20"));
    Asked.clear();
    // Blanks count as no name at all and have a message of their own, separate from the one for a
    // taken name.
    Type(frame, ParamCodeCompName, QStringLiteral("  "));
    EXPECT_EQ(Asked, QStringList{QStringLiteral("构件名称不能为空！")});

    // A template of the project's set: the names of its subclass are choices.
    TfrmUserCompProperties own;
    ASSERT_TRUE(own.InitData(sc25->GetTemplateComponent(0)));
    // The list is drawn from the template's own subclass: SC25 belongs to 配管, so SC20 is offered
    // and the wire BV2.5 is not.
    EXPECT_TRUE(own.GetCompSetNameList().contains(QStringLiteral("SC20")));
    EXPECT_FALSE(own.GetCompSetNameList().contains(QStringLiteral("BV2.5")));
    // A bare parameter with nothing but its code is enough, since CheckParamValue() picks the rule
    // by code.
    TCaCompParam name;
    name.SetCode(ParamCodeCompName);
    QString stored = QStringLiteral(" SC20 ");
    Asked.clear();
    // The value goes in by reference and comes back trimmed, so " SC20 " is ready to be stored as
    // "SC20". The name is taken, but it is in the list and therefore allowed.
    EXPECT_TRUE(own.CheckParamValue(&name, stored));
    EXPECT_EQ(stored, QStringLiteral("SC20"));
    EXPECT_TRUE(Asked.isEmpty());
    stored = QStringLiteral("BV2.5");
    EXPECT_FALSE(own.CheckParamValue(&name, stored));
    EXPECT_EQ(Asked, QStringList{QStringLiteral("构件名称不合法！")});
}

TEST_F(DrawingDialogsTest, ALockDisablesExpressionAndDeleteAndOnlyANewGroupGoesToItsEnd)
{
    auto set = LooseSet(QStringLiteral("新线"));
    TCaTemplateComponent* temp = set->GetTemplateComponent(0);
    TfrmUserCompProperties frame;
    ASSERT_TRUE(frame.InitData(temp));
    Show(frame);
    // With no parameter selected these six have nothing to work on; adding needs no selection and
    // stays available.
    for (QToolButton* b : {frame.btnInsertProperties, frame.btnEditProperty, frame.btnDelProperties, frame.btnEditFormula,
                           frame.btnMoveUp, frame.btnMoveDown})
        EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
    EXPECT_TRUE(frame.btnAddProperties->isEnabled());

    ClickCell(frame, 1, ParamCodeWireCount);
    ASSERT_EQ(frame.GetCaCompParam(), temp->GetParamList()->GetItemByCode(ParamCodeWireCount));
    EXPECT_TRUE(frame.btnEditFormula->isEnabled());
    EXPECT_TRUE(frame.btnDelProperties->isEnabled());
    // Column 3 holds the lock, and a click there toggles it. The buttons must follow at once,
    // without a new selection.
    ClickCell(frame, 3, ParamCodeWireCount);
    EXPECT_TRUE(frame.GetCaCompParam()->GetISLock());
    EXPECT_FALSE(frame.btnEditFormula->isEnabled());
    EXPECT_FALSE(frame.btnDelProperties->isEnabled());
    ClickCell(frame, 3, ParamCodeWireCount);
    EXPECT_FALSE(frame.GetCaCompParam()->GetISLock());
    EXPECT_TRUE(frame.btnEditFormula->isEnabled());

    // A fixed parameter's lock does not move.
    TCaCompParam* type = temp->GetParamList()->GetItemByCode(ParamCodeDigitizerType);
    // Remembered instead of assumed, because the check is that the click leaves the state alone,
    // whichever it is.
    const bool typeLock = type->GetISLock();
    ClickCell(frame, 3, ParamCodeDigitizerType);
    EXPECT_EQ(type->GetISLock(), typeLock);
    // A fixed parameter keeps its expression closed to editing, just like a locked one.
    EXPECT_FALSE(frame.btnEditFormula->isEnabled());

    // "插入" beside a parameter of another group: the new one ends its own group.
    ClickCell(frame, 0, ParamCodeCompName);
    ASSERT_TRUE(frame.btnInsertProperties->isEnabled());
    // Registered before the button is clicked: the dialog is modal, so the click does not return
    // until this handler has filled it in and pressed OK.
    WhenModal<TfrmSysPropertyDlg>([](TfrmSysPropertyDlg* d) {
        d->edtName->setText(QStringLiteral("长度系数"));
        // The selected parameter is the name, which lies in another group. The new parameter
        // cannot go beside it without splitting the groups, so it goes to the end of the one
        // chosen here.
        d->cbbGroup->setCurrentIndex(d->cbbGroup->findText(ParamGroupCalcParam));
        QTest::mouseClick(d->btnOK, Qt::LeftButton);
    });
    QTest::mouseClick(frame.btnInsertProperties, Qt::LeftButton);
    QApplication::processEvents();
    const QStringList codes = Codes(temp->GetParamList());
    const qsizetype at = codes.indexOf(QStringLiteral("长度系数"));
    ASSERT_GE(at, 0);
    // The outer diameter was the last of the calculation group, so the new parameter must follow
    // it directly.
    EXPECT_EQ(codes.value(at - 1), ParamCodeOuterDia) << codes.join(u',').toStdString();

    // Same group: before the selected parameter.
    ClickCell(frame, 0, ParamCodeWireCount);
    WhenModal<TfrmSysPropertyDlg>([](TfrmSysPropertyDlg* d) {
        d->edtName->setText(QStringLiteral("备用"));
        d->cbbGroup->setCurrentIndex(d->cbbGroup->findText(ParamGroupCalcParam));
        QTest::mouseClick(d->btnOK, Qt::LeftButton);
    });
    QTest::mouseClick(frame.btnInsertProperties, Qt::LeftButton);
    QApplication::processEvents();
    const QStringList after = Codes(temp->GetParamList());
    // Position plus one: if 备用 is at index 7, the wire count must be at 8.
    EXPECT_EQ(after.indexOf(QStringLiteral("备用")) + 1, after.indexOf(ParamCodeWireCount)) << after.join(u',').toStdString();

    // "删除" asks first; No keeps the parameter.
    ClickCell(frame, 0, QStringLiteral("备用"));
    // The No run comes first. The parameter stays selected after it, so the second click can
    // delete it without another selection.
    Answer = mrNo;
    Asked.clear();
    QTest::mouseClick(frame.btnDelProperties, Qt::LeftButton);
    EXPECT_EQ(Asked, QStringList{QStringLiteral("确定要删除该参数？")});
    EXPECT_NE(temp->GetParamList()->GetItemByCode(QStringLiteral("备用")), nullptr);
    Answer = mrYes;
    QTest::mouseClick(frame.btnDelProperties, Qt::LeftButton);
    EXPECT_EQ(temp->GetParamList()->GetItemByCode(QStringLiteral("备用")), nullptr);
}

TEST_F(DrawingDialogsTest, MovesStayInsideTheGroup)
{
    auto set = LooseSet(QStringLiteral("新线"));
    TCaTemplateComponent* temp = set->GetTemplateComponent(0);
    TfrmUserCompProperties frame;
    ASSERT_TRUE(frame.InitData(temp));
    Show(frame);
    // The first parameter of its group: the group row is above it.
    ClickCell(frame, 0, ParamCodeCompName);
    // Taken after the click, so it reflects the list the buttons act on.
    const QStringList before = Codes(temp->GetParamList());
    QTest::mouseClick(frame.btnMoveUp, Qt::LeftButton);
    // Moving up would carry the parameter over its group row, so the order stays as it was.
    EXPECT_EQ(Codes(temp->GetParamList()), before);
    QTest::mouseClick(frame.btnMoveDown, Qt::LeftButton);
    const QStringList moved = Codes(temp->GetParamList());
    // One step down changes places with the next parameter of the group: index n becomes n + 1.
    EXPECT_EQ(moved.indexOf(ParamCodeCompName), before.indexOf(ParamCodeCompName) + 1);
    // The selection moves along with the parameter, so repeated clicks go on moving the same one.
    EXPECT_EQ(frame.GetCaCompParam(), temp->GetParamList()->GetItemByCode(ParamCodeCompName));
}

// --- The wizard ----------------------------------------------------------------------------------

TEST_F(DrawingDialogsTest, TheWizardNamesTheTypeAndANotePrefersOther)
{
    // Gives the project a speciality 其它 with a category and subclass for notes. The wizard
    // preselects it for a note, while the other types start with 电气.
    FPrj->GetCompBusiType()->AddCompSubClass(QStringLiteral("其它"), QStringLiteral("便签类"), QStringLiteral("说明"));
    const struct {
        TDigitizerType Type;
        QString Word;
    } cases[] = {{tdtPoint, QStringLiteral("点")},   {tdtLines, QStringLiteral("线")}, {tdtSegment, QStringLiteral("线段")},
                 {tdtArea, QStringLiteral("面积")}, {tdtNote, QStringLiteral("便签")}};
    for (const auto& c : cases) {
        TfrmNewDigitizerWizard wizard;
        ASSERT_TRUE(wizard.InitData(c.Type));
        // One word per type feeds the window title, the page title and the suggested name alike,
        // for example 新线段 for a segment.
        EXPECT_EQ(wizard.windowTitle(), QStringLiteral("新") + c.Word);
        EXPECT_EQ(wizard.WelcomePage->title(), QStringLiteral("新") + c.Word);
        EXPECT_EQ(wizard.edtName->text(), QStringLiteral("新") + c.Word);
        EXPECT_EQ(wizard.cbbSpec->currentText(), c.Type == tdtNote ? QStringLiteral("其它") : QStringLiteral("电气"));
        // Unsigned, so the shifts below work on plain bits. Each of the three bytes has to stay
        // below 255; a colour such as 0x00FF00 would fail at shift 8.
        const quint32 color = quint32(wizard.GetColor());
        for (int shift : {0, 8, 16})
            EXPECT_LT(color >> shift & 0xFF, 255u);
    }
    TfrmNewDigitizerWizard note;
    note.InitData(tdtNote);
    EXPECT_EQ(note.cbbCategory->currentText(), QStringLiteral("便签类"));
    EXPECT_EQ(note.cbbSubClass->currentText(), QStringLiteral("说明"));
    // Each run its own colour: ten runs of one colour would be a fault.
    QSet<qint32> colors;
    // The colour is drawn anew for each wizard. The test asks for at least two different ones
    // among ten, since a random choice may well repeat itself.
    for (int i = 0; i < 10; ++i) {
        TfrmNewDigitizerWizard w;
        w.InitData(tdtArea);
        colors.insert(w.GetColor());
    }
    EXPECT_GT(colors.size(), 1);
}

TEST_F(DrawingDialogsTest, NextChecksInOrderAndRefusesANameOfTheSameSpeciality)
{
    // SC20 exists in 电气 and 给水管 in 给排水, so a clash can be provoked in either speciality. The
    // category and subclass added after them let 给排水 pass the later checks.
    AddLineSet(QStringLiteral("SC20"), {});
    AddLineSet(QStringLiteral("给水管"), {}, QStringLiteral("配管"), tdtLines, QStringLiteral("给排水"));
    FPrj->GetCompBusiType()->AddCompSubClass(QStringLiteral("给排水"), QStringLiteral("管道"), QStringLiteral("给水"));
    TfrmNewDigitizerWizard wizard;
    wizard.InitData(tdtLines);
    wizard.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&wizard));
    Save(wizard, QStringLiteral("new-digitizer-welcome.png"));
    // The cases follow the order of the checks: a blank name first, then a taken one. The clash is
    // found regardless of case and of surrounding blanks, and the message quotes the name as typed
    // but trimmed.
    const struct {
        QString Name;
        QString Spec;
        QString Message;
    } cases[] = {
        {QStringLiteral("  "), QStringLiteral("电气"), QStringLiteral("构件名称不能为空！")},
        {QStringLiteral("sc20"), QStringLiteral("电气"), QStringLiteral("构件分类:“sc20”已经存在，请修改！")},
        {QStringLiteral(" SC20 "), QStringLiteral("电气"), QStringLiteral("构件分类:“SC20”已经存在，请修改！")},
        {QStringLiteral("给水管"), QStringLiteral("给排水"), QStringLiteral("构件分类:“给水管”已经存在，请修改！")},
    };
    for (const auto& c : cases) {
        Asked.clear();
        wizard.edtName->setText(c.Name);
        wizard.cbbSpec->setCurrentText(c.Spec);
        QTest::mouseClick(wizard.button(QWizard::NextButton), Qt::LeftButton);
        EXPECT_EQ(Asked, QStringList{c.Message}) << c.Name.toStdString();
        // A refused Next has to leave the wizard on the first page, so the next case can be typed
        // into the same wizard.
        EXPECT_EQ(wizard.currentPage(), wizard.WelcomePage);
    }
    // No category of the speciality: its message, after the name checks.
    FPrj->GetCompBusiType()->AddCompSubClass(QStringLiteral("消防"), QString(), QString());
    TfrmNewDigitizerWizard bare;
    bare.InitData(tdtLines);
    bare.cbbSpec->setCurrentText(QStringLiteral("消防"));
    // Goes on only if the combo box offers the speciality and leaves the category empty, the state
    // in which the message is due.
    if (bare.cbbSpec->currentText() == QStringLiteral("消防") && bare.cbbCategory->currentText().isEmpty()) {
        Asked.clear();
        bare.show();
        QTest::mouseClick(bare.button(QWizard::NextButton), Qt::LeftButton);
        EXPECT_EQ(Asked, QStringList{QStringLiteral("构件大类：构件大类不能为空，请补充！")});
    }

    // SC20 of another speciality is a new class.
    Asked.clear();
    // The clash is judged within one speciality. SC20 is taken in 电气 but free in 给排水, so this goes
    // through and is stored without its blanks.
    wizard.edtName->setText(QStringLiteral(" SC20 "));
    wizard.cbbSpec->setCurrentText(QStringLiteral("给排水"));
    wizard.memNotes->setPlainText(QStringLiteral("室外"));
    wizard.SetColor(0x00FF00);
    QTest::mouseClick(wizard.button(QWizard::NextButton), Qt::LeftButton);
    EXPECT_TRUE(Asked.isEmpty()) << Asked.join(u'|').toStdString();
    ASSERT_EQ(wizard.currentPage(), wizard.PropertiesPage);
    Save(wizard, QStringLiteral("new-digitizer-properties.png"));
    // The set exists from the moment the second page opens, and the wizard keeps it. The
    // properties frame edits the set's own template, not a copy, as the comparison below shows.
    TCaComponentSet* set = wizard.GetComponentSet();
    TCaTemplateComponent* temp = set->GetCurrentTemplate();
    ASSERT_NE(temp, nullptr);
    EXPECT_EQ(wizard.frmUserCompProperties->GetCaComponent(), temp);
    EXPECT_EQ(set->GetName(), QStringLiteral("SC20"));
    EXPECT_EQ(set->GetCompSpec(), QStringLiteral("给排水"));
    EXPECT_EQ(set->GetCompCategory(), QStringLiteral("管道"));
    EXPECT_EQ(set->GetCompSubClass(), QStringLiteral("给水"));
    EXPECT_EQ(set->GetCompColor(), 0x00FF00);
    EXPECT_EQ(set->GetDigitizerType(), tdtLines);
    // Type and colour are held by both the set and its template and have to agree. The notes are
    // checked on the template.
    EXPECT_EQ(temp->GetDigitizerType(), tdtLines);
    EXPECT_EQ(temp->GetDigitizerColor(), 0x00FF00);
    EXPECT_EQ(temp->GetNotes(), QStringLiteral("室外"));
    // The quantity formula belongs to the line type: the total length divided by the unit factor.
    EXPECT_EQ(temp->GetParamList()->GetItemByCode(ParamCodeQuantity)->GetParamExpr(),
              QStringLiteral("[总线长]/[单位换算系数]"));

    // Back, another name, forward again: the same set takes it.
    QTest::mouseClick(wizard.button(QWizard::BackButton), Qt::LeftButton);
    ASSERT_EQ(wizard.currentPage(), wizard.WelcomePage);
    wizard.edtName->setText(QStringLiteral("PPR25"));
    QTest::mouseClick(wizard.button(QWizard::NextButton), Qt::LeftButton);
    // The same pointer as before. A second pass through Next renames the existing set and adds no
    // second template, so going back and forth leaves nothing behind.
    EXPECT_EQ(wizard.GetComponentSet(), set);
    EXPECT_EQ(set->GetName(), QStringLiteral("PPR25"));
    EXPECT_EQ(set->GetTemplateCount(), 1);
}

TEST_F(DrawingDialogsTest, FinishTakesTheNameTypedOnThePropertiesPageAfterTheSameCheck)
{
    AddLineSet(QStringLiteral("SC20"), {});
    TfrmNewDigitizerWizard wizard;
    // The suggested name 新面积 is not taken, so Next succeeds without any typing.
    wizard.InitData(tdtArea);
    wizard.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&wizard));
    QTest::mouseClick(wizard.button(QWizard::NextButton), Qt::LeftButton);
    ASSERT_EQ(wizard.currentPage(), wizard.PropertiesPage);
    TfrmUserCompProperties& frame = *wizard.frmUserCompProperties;
    TCaTemplateComponent* temp = wizard.GetComponentSet()->GetCurrentTemplate();
    EXPECT_EQ(temp->GetName(), QStringLiteral("新面积"));

    // The frame lets a taken name in when the template has it from elsewhere; finishing does not.
    temp->SetName(QStringLiteral("sc20"));
    Asked.clear();
    QTest::mouseClick(wizard.button(QWizard::FinishButton), Qt::LeftButton);
    EXPECT_EQ(Asked, QStringList{QStringLiteral("构件分类:“sc20”已经存在，请修改！")});
    // A refused Finish keeps the wizard open, and the name can be corrected in the frame.
    EXPECT_TRUE(wizard.isVisible());

    // The grid's name row and the template's name are one value: typing there changes GetName() at
    // once.
    Type(frame, ParamCodeCompName, QStringLiteral("地面"));
    EXPECT_EQ(temp->GetName(), QStringLiteral("地面"));
    Asked.clear();
    QTest::mouseClick(wizard.button(QWizard::FinishButton), Qt::LeftButton);
    EXPECT_TRUE(Asked.isEmpty()) << Asked.join(u'|').toStdString();
    EXPECT_EQ(wizard.result(), QDialog::Accepted);
    // On finishing, the set takes over the name its template has by then, not the one from the
    // first page.
    EXPECT_EQ(wizard.GetComponentSet()->GetName(), QStringLiteral("地面"));
}

// --- "编辑属性" ----------------------------------------------------------------------------------

TEST_F(DrawingDialogsTest, TheBulkEditShowsQuestionMarksForDifferingValuesAndKeepsThem)
{
    auto* loops = dynamic_cast<TCaLoopList*>(FPrj->CurLoopList());
    // AddLoop() returns the new entry's index, which GetLoop() turns into the object; the list
    // keeps it.
    TCaLoop* wl2 = loops->GetLoop(loops->AddLoop(QStringLiteral("WL2")));
    TCaComponentSet* sc20 = AddLineSet(QStringLiteral("SC20"), {}, QStringLiteral("配管"));
    TCaComponentSet* sc25 = AddLineSet(QStringLiteral("SC25"), {}, QStringLiteral("配管"));
    TCaComponent* a = nullptr;
    TCaComponent* b = nullptr;
    TCaDigitizerShape* sa = Run(sc20, 100, &a);
    TCaDigitizerShape* sb = Run(sc25, 200, &b);
    // Only b is moved to WL2. The two shapes now differ in name and in loop, so both boxes have to
    // show "?".
    b->SetLoopIDPath(wl2->GetIDPath());
    const TCaShapeRefList shapes{sa, sb};

    TfrmEditeComps dialog;
    ASSERT_TRUE(dialog.InitData(FPrj.get(), shapes));
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    Save(dialog, QStringLiteral("edit-comps.png"));
    EXPECT_EQ(dialog.lblLoop->text(), QStringLiteral("电气回路："));
    EXPECT_EQ(dialog.cbbCompName->currentText(), QStringLiteral("?"));
    EXPECT_EQ(dialog.cbbCompLoop->currentText(), QStringLiteral("?"));
    // The names differ but the subclass is the same, so one new name can apply to both components.
    EXPECT_TRUE(dialog.cbbCompName->isEnabled());
    EXPECT_TRUE(dialog.cbbCompName->findText(QStringLiteral("SC25")) >= 0);
    // Loops are listed with their speciality in front, which tells apart equal names of different
    // specialities.
    EXPECT_TRUE(dialog.cbbCompLoop->findText(QStringLiteral("电气/WL2")) >= 0);
    QTest::mouseClick(dialog.btnOk, Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // "?" stands for "leave each as it is": OK is accepted with it and reports no change and no
    // loop path.
    EXPECT_FALSE(dialog.GetIsNameChange());
    EXPECT_TRUE(dialog.GetCompLoopIDPath().isEmpty());
    EXPECT_FALSE(dialog.GetIsLoopChange());

    // A system number chosen, and the name typed back to "?".
    TfrmEditeComps again;
    ASSERT_TRUE(again.InitData(FPrj.get(), shapes));
    again.cbbCompLoop->setCurrentIndex(again.cbbCompLoop->findText(QStringLiteral("电气/WL2")));
    // Typing a name and then restoring "?" must count as no change. The flag follows the current
    // text against the first one, not the fact that something was typed.
    again.cbbCompName->setEditText(QStringLiteral("SC25"));
    again.cbbCompName->setEditText(QStringLiteral("?"));
    // Read without pressing OK: the results follow the boxes as they stand.
    EXPECT_TRUE(again.GetIsLoopChange());
    EXPECT_FALSE(again.GetIsNameChange());
    EXPECT_EQ(again.GetCompLoopIDPath(), wl2->GetIDPath());

    // The same values: shown as they are.
    TfrmEditeComps same;
    // With a single shape there is nothing to differ, so its own name and loop appear in place of
    // "?".
    ASSERT_TRUE(same.InitData(FPrj.get(), TCaShapeRefList{sa}));
    EXPECT_EQ(same.cbbCompName->currentText(), QStringLiteral("SC20"));
    EXPECT_EQ(same.cbbCompLoop->currentText(), a->GetLoop());
}

// A component may be renamed within its subclass only, and the dialog enforces this in two ways:
// it disables the name box when the shapes come from different subclasses, and it checks the typed
// name on OK.
TEST_F(DrawingDialogsTest, TheBulkEditRefusesBadNamesAndDisablesTheNameOfAForbiddenMove)
{
    TCaComponentSet* sc20 = AddLineSet(QStringLiteral("SC20"), {}, QStringLiteral("配管"));
    TCaComponentSet* bv = AddLineSet(QStringLiteral("BV2.5"), {}, QStringLiteral("导线"));
    TCaDigitizerShape* pipe = Run(sc20, 100);
    TCaDigitizerShape* wire = Run(bv, 200);

    TfrmEditeComps mixed;
    ASSERT_TRUE(mixed.InitData(FPrj.get(), TCaShapeRefList{pipe, wire}));
    // A pipe and a wire have no common subclass, so no single name would suit both.
    EXPECT_FALSE(mixed.cbbCompName->isEnabled());
    EXPECT_FALSE(mixed.GetCanEditName());

    TfrmEditeComps dialog;
    ASSERT_TRUE(dialog.InitData(FPrj.get(), TCaShapeRefList{pipe}));
    ASSERT_TRUE(dialog.cbbCompName->isEnabled());
    // BV2.5 exists, but in another subclass than the pipe, so moving there is refused. Blanks get
    // a different message, the one that asks for a name.
    const struct {
        QString Name;
        QString Message;
    } cases[] = {{QStringLiteral("BV2.5"), QStringLiteral("输入的构件名称不合法！")},
                 {QStringLiteral("  "), QStringLiteral("请选择名称！")}};
    for (const auto& c : cases) {
        Asked.clear();
        dialog.cbbCompName->setEditText(c.Name);
        QTest::mouseClick(dialog.btnOk, Qt::LeftButton);
        EXPECT_EQ(Asked, QStringList{c.Message}) << c.Name.toStdString();
        // Refusal leaves the dialog unaccepted, so the same one serves for the next case and for
        // the valid name afterwards.
        EXPECT_NE(dialog.result(), QDialog::Accepted);
    }
    // A new name of no set is a new set of the subclass.
    Asked.clear();
    dialog.cbbCompName->setEditText(QStringLiteral("SC32"));
    QTest::mouseClick(dialog.btnOk, Qt::LeftButton);
    EXPECT_TRUE(Asked.isEmpty());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(dialog.GetIsNameChange());
    EXPECT_EQ(dialog.GetCompName(), QStringLiteral("SC32"));

    // No project, no shapes, no current system-number list: nothing to edit.
    TfrmEditeComps none;
    // The same dialog object is offered three unusable inputs in turn. InitData() has to return
    // false for each instead of opening an empty dialog.
    EXPECT_FALSE(none.InitData(nullptr, TCaShapeRefList{pipe}));
    EXPECT_FALSE(none.InitData(FPrj.get(), TCaShapeRefList{}));
    TCaProject bare;
    // Without specialities a project has no current loop list. The assertion after it makes sure
    // the null case is really the one being tried.
    bare.GetCompBusiType()->GetCompSpecListObj()->Clear();
    ASSERT_EQ(bare.CurLoopList(), nullptr);
    EXPECT_FALSE(none.InitData(&bare, TCaShapeRefList{pipe}));
}

// --- "批量选中构件" --------------------------------------------------------------------------------

TEST_F(DrawingDialogsTest, TheBatchSelectionSelectsTheVisibleShapesOfTheCheckedNames)
{
    TCaComponentSet* sc20 = AddLineSet(QStringLiteral("SC20"), {}, QStringLiteral("配管"));
    TCaComponentSet* bv = AddLineSet(QStringLiteral("BV2.5"), {}, QStringLiteral("导线"));
    // Both sets get the same category, so the tree has a single branch 照明 with the two subclasses
    // below it.
    for (TCaComponentSet* set : {sc20, bv})
        set->SetCompCategory(QStringLiteral("照明"));
    TCaComponent* twin = nullptr;
    TCaDigitizerShape* p1 = Run(sc20, 100);
    // A second component of the same set: the tree must show the name once, while a selection by
    // that name must reach both lines.
    TCaDigitizerShape* p2 = Run(sc20, 150, &twin);
    TCaDigitizerShape* hidden = Run(sc20, 200);
    TCaDigitizerShape* w1 = Run(bv, 250);
    // Same name as p1 and p2 but invisible, to show that the selection passes over hidden shapes.
    hidden->SetVisible(false);
    FPage->SetName(QStringLiteral("一层平面"));

    // Carries the checked names from one run of the dialog to the next. The dialogs get a pointer
    // to it, and it is declared before them, so it outlives them.
    TCaBaseItemList remembered;
    TfrmSelComponents dialog;
    ASSERT_FALSE(dialog.InitData(nullptr, &remembered));
    ASSERT_TRUE(dialog.InitData(FPage, &remembered));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("批量选中构件 (当前图纸为：一层平面)"));
    // 电气 → 照明 → 配管 → SC20 once, and 导线 → BV2.5.
    ASSERT_EQ(dialog.CtBusiType->topLevelItemCount(), 1);
    QTreeWidgetItem* spec = dialog.CtBusiType->topLevelItem(0);
    ASSERT_EQ(spec->childCount(), 1);
    QTreeWidgetItem* category = spec->child(0);
    ASSERT_EQ(category->childCount(), 2);
    QTreeWidgetItem* pipes = category->child(0);
    // Three lines of SC20 lie on the page, yet there is one entry, since the tree lists names and
    // not shapes.
    ASSERT_EQ(pipes->childCount(), 1);
    EXPECT_EQ(pipes->child(0)->text(0), QStringLiteral("SC20"));
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    Save(dialog, QStringLiteral("sel-components.png"));

    // A category checked alone selects nothing.
    category->setCheckState(0, Qt::Checked);
    // Selected beforehand, so the empty list after OK proves that the old selection was cleared
    // and not just that nothing was added.
    w1->SetSelected(true);
    QTest::mouseClick(dialog.btnOK, Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(FPage->CurSelectedShapeList().empty());
    EXPECT_EQ(remembered.Count(), 0);
    // The page switches to selection by component set even when no shape ends up selected.
    EXPECT_EQ(FPage->GetShapeSelectedType(), sstComponentSet);

    TfrmSelComponents second;
    ASSERT_TRUE(second.InitData(FPage, &remembered));
    // Down the first branch each time: 电气, 照明, 配管, SC20.
    QTreeWidgetItem* name = second.CtBusiType->topLevelItem(0)->child(0)->child(0)->child(0);
    name->setCheckState(0, Qt::Checked);
    QTest::mouseClick(second.btnOK, Qt::LeftButton);
    EXPECT_TRUE(p1->GetSelected());
    EXPECT_TRUE(p2->GetSelected());
    EXPECT_FALSE(hidden->GetSelected());
    EXPECT_FALSE(w1->GetSelected());
    // One entry for two selected shapes: the name is remembered, not the shapes.
    ASSERT_EQ(remembered.Count(), 1);
    EXPECT_EQ(dynamic_cast<fmSelComponents::TTreeViewItem*>(remembered.GetItem(0))->GetName(), QStringLiteral("SC20"));

    // Another page with the name in other letters: checked again.
    TCaBluePrint* other = AddPage(WritePng(QStringLiteral("other.png"), 400, 300), QStringLiteral("二层"));
    // Differs from SC20 in case alone, so its leaf can be found checked only if remembered names
    // are compared without regard to case.
    TCaComponentSet* lowerSet = AddLineSet(QStringLiteral("sc20"), {}, QStringLiteral("配管"));
    lowerSet->SetCompCategory(QStringLiteral("照明"));
    TCaComponent* lower = Place(lowerSet);
    // The line is put together by hand here, because it has to lie on the second page.
    auto* shape = static_cast<TCaDigitizerShape*>(other->NewDigitizerShape(TCaShapeLine::StaticClass()));
    shape->GetPointList()->AddPoint(0, 0, nullptr);
    shape->GetPointList()->AddPoint(50, 0, nullptr);
    auto section = std::make_unique<TCaSectionShape>();
    // The owner is set before the section is handed over to the list.
    section->SetOwner(lower->GetSectionShapeList());
    // Add() takes the unique_ptr, so the plain pointer is kept for the line that ties the section
    // to its shape.
    TCaSectionShape* raw = section.get();
    ASSERT_GE(lower->GetSectionShapeList()->IOwningList::Add(std::move(section)), 0);
    // This link joins the component to a shape of the second page, and through it the name shows
    // up in that page's tree.
    raw->SetRelation(shape);
    TfrmSelComponents third;
    ASSERT_TRUE(third.InitData(other, &remembered));
    QTreeWidgetItem* leaf = third.CtBusiType->topLevelItem(0)->child(0)->child(0)->child(0);
    EXPECT_EQ(leaf->text(0), QStringLiteral("sc20"));
    EXPECT_EQ(leaf->checkState(0), Qt::Checked);
    // Restoring the marks touches the names alone; the speciality above stays unchecked, just as
    // marks do not spread downwards.
    EXPECT_EQ(third.CtBusiType->topLevelItem(0)->checkState(0), Qt::Unchecked);

    // OK with nothing checked: no selection, nothing remembered.
    leaf->setCheckState(0, Qt::Unchecked);
    shape->SetSelected(true);
    QTest::mouseClick(third.btnOK, Qt::LeftButton);
    EXPECT_FALSE(shape->GetSelected());
    // OK stores the current state of the tree, so an empty choice also wipes the name remembered
    // before.
    EXPECT_EQ(remembered.Count(), 0);
    (void)twin;
}

// --- "合并管线" ----------------------------------------------------------------------------------

TEST_F(DrawingDialogsTest, TheMergeChoiceListsExactlyTwoPipesAndAsksForARow)
{
    TCaComponentSet* sc20 = AddLineSet(QStringLiteral("SC20"), {}, QStringLiteral("配管"));
    TCaComponentSet* sc25 = AddLineSet(QStringLiteral("SC25"), {}, QStringLiteral("配管"));
    TCaDigitizerShape* a = Run(sc20, 100);
    TCaDigitizerShape* b = Run(sc25, 200);
    TCaDigitizerShape* c = Run(sc25, 300);

    TfrmMergePipe three;
    // Two lines in the first list and one in the second make three, and a merge is a choice
    // between exactly two.
    EXPECT_FALSE(three.InitData({a, b}, {c}));

    TfrmMergePipe none;
    // A dialog without data has no row chosen. OK then asks for one and does not close, so a
    // caller cannot get an accepted result without a choice.
    Asked.clear();
    QTest::mouseClick(none.btnOK, Qt::LeftButton);
    EXPECT_EQ(Asked, QStringList{QStringLiteral("请选择要保留的构件")});
    EXPECT_NE(none.result(), QDialog::Accepted);

    TfrmMergePipe dialog;
    // One line in each list gives the required two, and they become the two rows in that order.
    ASSERT_TRUE(dialog.InitData({a}, {b}));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("合并管线"));
    TZephraGrid* grid = dialog.zqgMergePipe;
    EXPECT_EQ(grid->GetColumn(0)->Title()->Caption(), QStringLiteral("序号"));
    EXPECT_EQ(grid->GetColumn(1)->Title()->Caption(), QStringLiteral("构件名称"));
    EXPECT_EQ(grid->GetColumn(2)->Title()->Caption(), QStringLiteral("数字化结果"));
    EXPECT_EQ(grid->ColWidths(0), 50);
    EXPECT_EQ(grid->ColWidths(2), 164);
    EXPECT_EQ(grid->ColWidths(1), 259);
    // The arguments are column, then row. Row 0 holds the titles, so the pipes are in rows 1 and 2
    // and their numbers match the rows.
    EXPECT_EQ(grid->GetCellText(0, 1), QStringLiteral("1"));
    EXPECT_EQ(grid->GetCellText(0, 2), QStringLiteral("2"));
    EXPECT_EQ(grid->GetCellText(1, 1), a->GetDigitizerName());
    EXPECT_EQ(grid->GetCellText(1, 2), b->GetDigitizerName());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // Chooses the second pipe. The delay keeps the click from being taken as part of a double
    // click.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(1, 2).center(),
                      QApplication::doubleClickInterval() + 50);
    QApplication::processEvents();
    Save(dialog, QStringLiteral("merge-pipe.png"));
    // The result counts from 0 while the grid rows count from 1: row 2 gives 1, which stands for
    // b.
    EXPECT_EQ(dialog.GetReserveShape(), 1);
    Asked.clear();
    QTest::mouseClick(dialog.btnOK, Qt::LeftButton);
    EXPECT_TRUE(Asked.isEmpty());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

} // namespace
