// The note component dialog worked as the user works it: its sub-components, their quantity
// lines, the floor and over-height flags, OK writing the text box and Cancel rolling back.
#include "GridTypingSupport.h"
#include "ViewLoopedSupport.h"
#include "BusiModel/expressions/unCaColorList.h"
#include "BusiModel/foundation/unCaPrjSurvey.h"
#include "BusiModel/geometry/unCaDigitizerShapeGraphic.h"
#include "BusiModel/shapes/unCaNoteShapeData.h"
#include "BusiModel/shapes/unCaShapeNote.h"
#include "BusiModel/geometry/unCaDrawSetting.h"
#include "CommForm/data/unZephraDataProvider.h"
#include "CommForm/unZephraGrid.h"
#include "Drawing/view/fmNoteShapeProperties.h"
#include "Forms/component_forms/unFrmCompProperties.h"
#include "Forms/component_forms/unFrmModiExpr.h"
#include "Forms/component_forms/unCaGridColorRules.h"
#include "Forms/component_forms/unFrmDrawingDialogs.h"
#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QPlainTextEdit>
#include <QSlider>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolButton>

using namespace viewtest;

namespace {

// Fixture with one note component in a note set, drawn as a text box from (100, 100) to (300,
// 200). Open() binds a dialog to FNote and FShape, Sub() reads the model behind the dialog's tree,
// and the remaining helpers drive its widgets with real mouse and key events, so a test can
// compare what the dialog shows with what the components hold.
class NoteComponentDialogTest : public DrawingViewTest {
protected:
    void SetUp() override
    {
        DrawingViewTest::SetUp();
        FPrj->SetCurPrjSepc(QStringLiteral("电气"));
        FNotes = AddSet(QStringLiteral("便签"), tdtNote);
        FNote = Place(FNotes);
        FShape = Draw(FNote, TCaShapeNote::StaticClass(), {{100, 100}, {300, 200}});
        // The box is set explicitly from the same two corners the shape was drawn with; the cast
        // skips this if the graphic is of another class.
        if (auto* box = dynamic_cast<TCaShapeNote*>(FShape->ShapeGraphic()))
            box->SetLocation(TFloatRect{100, 100, 300, 200});
        Mediator().SetCurBaseShape(FShape);
    }
    // Gives null when the shape's graphic is no digitizer graphic or carries other extended data,
    // so tests that use it assert the pointer first.
    TCaNoteShapeData* Data() const
    {
        auto* graphic = dynamic_cast<TCaDigitizerShapeGraphic*>(FShape->ShapeGraphic());
        return graphic ? dynamic_cast<TCaNoteShapeData*>(graphic->GetExtendShapeData()) : nullptr;
    }
    // AIndex counts sub-components from 0, while the tree has the note on its first row. Sub(1) is
    // therefore table row 2 and the one-based row 3 of ClickTreeRow and SelectedRow.
    TCaComponent* Sub(int AIndex) const { return dynamic_cast<TCaComponent*>(FNote->GetItem(AIndex)); }
    // Compares the name alone and ignores the speciality. Where two sets may share a name across
    // specialities, FindItemByNameAndSpec is the lookup to use.
    bool HasSet(const QString& AName) const
    {
        for (int i = 0; i < Sets()->Count(); ++i)
            if (auto* set = dynamic_cast<TCaComponentSet*>(Sets()->GetItem(i)); set && set->GetName() == AName)
                return true;
        return false;
    }
    // The dialog over the note, opened as the view opens it.
    std::unique_ptr<TfrmNoteShapeProperties> Open()
    {
        // InitData binds the component and project, then InitNoteShape the text box. The checks
        // are EXPECT because gtest's ASSERT macros return without a value and cannot be used in a
        // function that returns the dialog.
        auto dialog = std::make_unique<TfrmNoteShapeProperties>();
        EXPECT_TRUE(dialog->InitData(FNote, FPrj.get()));
        EXPECT_TRUE(dialog->InitNoteShape(FShape));
        return dialog;
    }
    // Grabbing and the null check run every time, but a picture is written only when CA_TEST_SHOTS
    // names a folder. An ordinary run leaves no files.
    static void Shot(QWidget* AWidget, const QString& AName)
    {
        const QImage image = AWidget->grab().toImage();
        EXPECT_FALSE(image.isNull());
        const QString dir = qEnvironmentVariable("CA_TEST_SHOTS");
        if (!dir.isEmpty())
            image.save(QDir(dir).filePath(AName));
    }
    // The frame grid's row of the parameter; -1 when it is not shown.
    static int RowOf(TfrmCompProperties* AFrame, const QString& ACode)
    {
        // The loop index is a provider row, whereas clicks and typing address the grid's raw rows,
        // hence the conversion before returning.
        for (int i = 0; i < AFrame->zdpProperties->GetRowCount(); ++i)
            if (TCaCompParam* p = AFrame->GetCompParam(i); p && p->GetCode() == ACode)
                return AFrame->zqgProperties->ProviderToRawRow(i);
        return -1;
    }
    // A click on the parameter's expression cell, F2, the text replaced, Enter.
    static void Type(TfrmCompProperties* AFrame, const QString& ACode, const QString& AText)
    {
        const int row = RowOf(AFrame, ACode);
        // Greater than 0 turns down both the -1 of a parameter that is not shown and raw row 0. A
        // failed ASSERT leaves just this helper; the calling test runs on.
        ASSERT_GT(row, 0) << ACode.toStdString();
        TypeAndEnter(AFrame->zqgProperties, 1, row, AText);
    }
    static void ShowOnScreen(TfrmNoteShapeProperties* ADialog)
    {
        // A fixed size and an exposed window give the rows real positions before any test computes
        // a click point from a cell rectangle.
        ADialog->resize(1000, 700);
        ADialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(ADialog));
    }
    // A click on the sub-component tree's row (1 the note itself).
    static void ClickTreeRow(TfrmNoteShapeProperties* ADialog, int ARow)
    {
        QTableWidget* tree = ADialog->zdgEstimating;
        // ARow counts from 1 and the table from 0: ARow 3 clicks item (2, 1), which is Sub(1).
        const QRect rect = tree->visualItemRect(tree->item(ARow - 1, 1));
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, rect.center());
        QApplication::processEvents();
        // Confirms that the click landed, since the frame's contents and the steps after it depend
        // on the selected row.
        ASSERT_EQ(ADialog->SelectedRow(), ARow);
    }
    // One entry per sub-component and none for the note itself, so entry 1 belongs to Sub(1).
    // Callers read it with value(), which yields an empty string past the end instead of failing
    // hard.
    QStringList Lines(TfrmNoteShapeProperties* ADialog) const
    {
        return ADialog->mmReadOnlyText->toPlainText().split(QLatin1Char('\n'));
    }
    TCaComponentSet* FNotes = nullptr;
    TCaComponent* FNote = nullptr;
    TCaDigitizerShape* FShape = nullptr;
};

TEST_F(NoteComponentDialogTest, NewSubComponentsTakeFreeNamesAndLinesAndDeleteAsksFirst)
{
    ASSERT_NE(Data(), nullptr);
    auto d = Open();
    EXPECT_EQ(d->windowTitle(), QStringLiteral("便签构件属性"));
    EXPECT_EQ(d->SelectedRow(), 1);
    EXPECT_FALSE(d->actDelChildComponent->isEnabled()) << "not on the note's own row";
    for (int i = 0; i < 4; ++i)
        d->actAddChildComponent->trigger();
    ASSERT_EQ(FNote->Count(), 4);
    // A taken name gets "[1]" appended and is tried again, rather than having its number raised.
    // The fourth addition meets three taken names and so ends with three suffixes.
    const QStringList names{QStringLiteral("新构件"), QStringLiteral("新构件[1]"), QStringLiteral("新构件[1][1]"),
                            QStringLiteral("新构件[1][1][1]")};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Sub(i)->GetName(), names[i]);
    EXPECT_TRUE(HasSet(QStringLiteral("新构件[1]")));
    // Five rows are the note plus its four sub-components.
    EXPECT_EQ(d->zdgEstimating->rowCount(), 5);
    EXPECT_EQ(d->zdgEstimating->item(0, 0)->text(), QStringLiteral(" 1"));
    EXPECT_EQ(d->SelectedRow(), 5) << "the new row is selected";
    EXPECT_TRUE(d->actDelChildComponent->isEnabled());
    EXPECT_EQ(d->mmReadOnlyText->toPlainText().split(QLatin1Char('\n')).value(3), QStringLiteral("新构件[1][1][1](0)"));

    // Answer is set before the action is triggered because the question is answered from it while
    // the trigger is still running. With No, the question is asked and the count stays at 4.
    Answer = mrNo;
    d->actDelChildComponent->trigger();
    EXPECT_EQ(Asked, QStringList{QStringLiteral("是否删除此子构件？")});
    EXPECT_EQ(FNote->Count(), 4);
    Answer = mrYes;
    d->actDelChildComponent->trigger();
    EXPECT_EQ(FNote->Count(), 3);
    // Row 5 no longer exists after the deletion, so the selection falls back to the note's row,
    // which also disables deleting again.
    EXPECT_EQ(d->SelectedRow(), 1) << "the last row went";
    EXPECT_FALSE(d->actDelChildComponent->isEnabled());
    EXPECT_EQ(d->mmReadOnlyText->toPlainText().split(QLatin1Char('\n')).size(), 3);
}

TEST_F(NoteComponentDialogTest, QuantityLinesShowNameExpressionResultAndUnits)
{
    auto d = Open();
    for (int i = 0; i < 4; ++i)
        d->actAddChildComponent->trigger();
    // The four forms of a line. "2*3" shows expression, result and units; "5" equals its own
    // result and is not repeated; an empty expression still has units and gives "0m"; without the
    // parameter there is a bare 0.
    const struct {
        const char16_t* Name;
        const char16_t* Expr; // nullptr: no quantity parameter
        const char16_t* Line;
    } cases[] = {
        {u"A", u"2*3", u"A(2*3=6m)"},
        {u"B", nullptr, u"B(0)"},
        {u"C", u"", u"C(0m)"},
        {u"D", u"5", u"D(5m)"},
    };
    for (int i = 0; i < 4; ++i) {
        TCaComponent* sub = Sub(i);
        sub->SetName(QString::fromUtf16(cases[i].Name));
        // A new sub-component already has a quantity parameter. It is taken out first, so that
        // case B really has none and the others do not end up with two of the same code.
        if (TCaCompParam* old = sub->ParamByCode(QStringLiteral("工程量")))
            sub->GetParamList()->Remove(old);
        if (cases[i].Expr) {
            TCaCompParam* p = sub->GetParamList()->AddParam(QStringLiteral("工程量"), QStringLiteral("工程量"),
                                                            QString::fromUtf16(cases[i].Expr), false,
                                                            QStringLiteral("计算结果"), ptNumber, pitInput, etEditBox);
            p->SetUnits(QStringLiteral("m"));
        }
        // Calculated once the parameter is in place, because line A shows the result 6 beside its
        // expression.
        sub->Calc();
    }
    // The names and parameters were changed directly on the components, behind the dialog's back,
    // so the lines are rebuilt by hand here.
    d->RebuildQuantityLines();
    const QStringList lines = d->mmReadOnlyText->toPlainText().split(QLatin1Char('\n'));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(lines.value(i), QString::fromUtf16(cases[i].Line));
}

TEST_F(NoteComponentDialogTest, FloorAndOverHeightFlagsAndTheOldProjectType)
{
    {
        auto d = Open();
        EXPECT_FALSE(d->chkIsOverHeight->isHidden());
        ASSERT_NE(FNote->ParamByCode(QStringLiteral("是否超高")), nullptr);
        ASSERT_NE(FNote->ParamByCode(QStringLiteral("是否与楼层数关联")), nullptr);
        EXPECT_EQ(FNote->ParamByCode(QStringLiteral("是否与楼层数关联"))->GetGroup(), QStringLiteral("计算参数"));
        EXPECT_FALSE(d->chkIsSummaryQty->isChecked());
        // The sub-component is added before the box is ticked, so the check below can see the
        // over-height flag passed on from the note to its child.
        d->actAddChildComponent->trigger();
        d->show();
        // The click goes 5 pixels from the left edge, onto the check mark. A check box can be
        // wider than its label, and a click in the empty part would not toggle it.
        QTest::mouseClick(d->chkIsOverHeight, Qt::LeftButton, {}, QPoint(5, d->chkIsOverHeight->height() / 2));
        EXPECT_EQ(FNote->GetParamList()->GetParamExprByCode(QStringLiteral("是否超高")), QStringLiteral("是"));
        EXPECT_EQ(Sub(0)->GetParamList()->GetParamExprByCode(QStringLiteral("是否超高")), QStringLiteral("是"));
        QTest::mouseClick(d->chkIsSummaryQty, Qt::LeftButton, {}, QPoint(5, d->chkIsSummaryQty->height() / 2));
        EXPECT_EQ(FNote->GetParamList()->GetParamExprByCode(QStringLiteral("是否与楼层数关联")), QStringLiteral("是"));
        Shot(d.get(), QStringLiteral("note-component-dialog.png"));
        d->hide();
    }
    TCaComponent* old = Place(FNotes);
    // Open() reads FNote, so replacing the member points the next dialog at the second component.
    // FShape remains the first note's shape.
    FNote = old;
    // The project type is set and the parameter removed before the dialog opens: under the old
    // type, opening must hide the box and must not add the parameter back.
    FPrj->GetPrjSurvey()->SetPrjType(PrjTypeBefore270);
    if (TCaCompParam* p = old->ParamByCode(QStringLiteral("是否超高")))
        old->GetParamList()->Remove(p);
    auto d = Open();
    EXPECT_TRUE(d->chkIsOverHeight->isHidden());
    EXPECT_EQ(old->ParamByCode(QStringLiteral("是否超高")), nullptr);
}

TEST_F(NoteComponentDialogTest, OkWritesTheTextBoxAndCancelRemovesTheSetItMade)
{
    TCaNoteShapeData* data = Data();
    ASSERT_NE(data, nullptr);
    // The stored value and the slider run in opposite directions: 255 in the data has to appear as
    // 0 on the slider, and an untouched slider must write 255 back.
    data->SetTransparency(255);
    // The alpha byte is 0x10 on purpose. After OK the colour is 0xFF203040: red, green and blue
    // are kept and alpha becomes full.
    data->SetBorderColor(0x10203040);
    // Registered before ShowShapeProperties, which does not return until the modal dialog is
    // closed. The handler does its work from inside that call.
    WhenModal<TfrmNoteShapeProperties>([](TfrmNoteShapeProperties* d) {
        EXPECT_EQ(d->rzTransparency->value(), 0);
        d->mmNoteText->setPlainText(QStringLiteral("一层照明\n说明"));
        d->edtFontSize->setValue(14);
        d->SetAlignment(1);
        d->btnOk->click();
    });
    View().ShowShapeProperties(FShape);
    EXPECT_EQ(data->GetText(), QStringLiteral("一层照明\n说明"));
    // The comma text is the same text with its line break turned into a comma.
    EXPECT_EQ(data->GetCommaText(), QStringLiteral("一层照明,说明"));
    EXPECT_EQ(data->GetTextHeight(), 14);
    EXPECT_EQ(data->GetAlignment(), taRightJustify);
    EXPECT_EQ(data->GetBorderColor(), 0xFF203040u) << "opaque";
    EXPECT_EQ(data->GetTransparency(), 255);
    FView->RefreshView(true);
    QApplication::processEvents();
    Shot(FView.get(), QStringLiteral("note-component-page.png"));

    // Counted after the accepted round and before the second dialog, so the comparison below
    // covers just what the cancelled dialog made.
    const int sets = Sets()->Count();
    WhenModal<TfrmNoteShapeProperties>([](TfrmNoteShapeProperties* d) {
        d->actAddChildComponent->trigger();
        // Changed along with the added sub-component, so one Cancel is tested on both: the
        // component and its set are rolled back, and the height stays at the 14 written by the
        // first OK.
        d->edtFontSize->setValue(30);
        d->btnCancel->click();
    });
    View().ShowShapeProperties(FShape);
    EXPECT_EQ(FNote->Count(), 0);
    EXPECT_FALSE(HasSet(QStringLiteral("新构件")));
    EXPECT_EQ(Sets()->Count(), sets);
    EXPECT_EQ(data->GetTextHeight(), 14) << "the text box changes only on OK";
    EXPECT_TRUE(View().GetNeedDrawCross());
}

TEST_F(NoteComponentDialogTest, AGridRenameIsCheckedAgainstTheOtherSubComponentsAndRebuildsTheLines)
{
    auto d = Open();
    ShowOnScreen(d.get());
    d->actAddChildComponent->trigger();
    d->actAddChildComponent->trigger();
    // Row 3 is the second sub-component, named "新构件[1]". Sub(0) keeps the plain name that is typed
    // next to provoke the clash.
    ClickTreeRow(d.get(), 3);
    TfrmCompProperties* frame = d->frmCompProperties;
    ASSERT_EQ(frame->GetCaComponent(), Sub(1));
    EXPECT_TRUE(frame->GetIsBtnEnabled()) << "a sub-component's parameters are edited";
    EXPECT_FALSE(frame->pgcProperties->isTabVisible(frame->pgcProperties->indexOf(frame->tsPicture))) << "no picture page here";

    // Asked gathers messages across steps. Clearing it lets the exact comparison prove that this
    // entry raised one message and no other.
    Asked.clear();
    Type(frame, ParamCodeCompName, QStringLiteral("新构件"));
    EXPECT_EQ(Asked, QStringList{QStringLiteral("已存在相同的构件名称,请重新输入！")});
    EXPECT_EQ(Sub(1)->GetName(), QStringLiteral("新构件[1]"));

    Asked.clear();
    Type(frame, ParamCodeCompName, QStringLiteral("灯具"));
    EXPECT_EQ(Asked, QStringList{}) << Asked.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Sub(1)->GetName(), QStringLiteral("灯具"));
    EXPECT_EQ(Lines(d.get()).value(1), QStringLiteral("灯具(0)")) << "the quantity lines follow the name";
    EXPECT_EQ(d->zdgEstimating->item(2, 1)->text(), QStringLiteral("灯具")) << "and the tree";
    EXPECT_EQ(frame->GetCaComponent(), Sub(1)) << "the frame stays on the row";

    ASSERT_GT(RowOf(frame, QStringLiteral("工程量")), 0) << "a new sub-component has its quantity parameter";
    Type(frame, QStringLiteral("工程量"), QStringLiteral("2*3"));
    // Compared by its beginning, so the units that follow the result 6 do not matter here.
    EXPECT_TRUE(Lines(d.get()).value(1).startsWith(QStringLiteral("灯具(2*3=6"))) << Lines(d.get()).value(1).toStdString();
    Answer = mrYes;
    // The delay, a little longer than the double-click interval, keeps this click from being
    // joined with an earlier one into a double click. It lands in column 0 to make the quantity
    // row current, which enables the delete button.
    QTest::mouseClick(frame->zqgProperties->viewport(), Qt::LeftButton, {},
                      frame->zqgProperties->CellRect(0, RowOf(frame, QStringLiteral("工程量"))).center(),
                      QApplication::doubleClickInterval() + 50);
    QApplication::processEvents();
    ASSERT_TRUE(frame->btnDelProperties->isEnabled());
    QTest::mouseClick(frame->btnDelProperties, Qt::LeftButton);
    EXPECT_EQ(Sub(1)->ParamByCode(QStringLiteral("工程量")), nullptr);
    EXPECT_EQ(Lines(d.get()).value(1), QStringLiteral("灯具(0)")) << "rebuilt after the delete";
    Shot(d.get(), QStringLiteral("note-component-rename.png"));
    d->hide();
    // The dialog was shown without a modal loop and no button closes it, so the rollback is called
    // directly to undo the added sub-components.
    d->CancelRollBack();
}

TEST_F(NoteComponentDialogTest, TheExpressionEditorGivesBackANameAnotherSubComponentHas)
{
    auto d = Open();
    ShowOnScreen(d.get());
    d->actAddChildComponent->trigger();
    d->actAddChildComponent->trigger();
    // Set on the model, not typed, so that the name is already taken by the other sub-component
    // when the editor returns it.
    Sub(0)->SetName(QStringLiteral("灯具"));
    ClickTreeRow(d.get(), 3);
    TfrmCompProperties* frame = d->frmCompProperties;
    ASSERT_EQ(frame->GetCaComponent(), Sub(1));
    const int row = RowOf(frame, ParamCodeCompName);
    ASSERT_GT(row, 0);
    QTest::mouseClick(frame->zqgProperties->viewport(), Qt::LeftButton, {}, frame->zqgProperties->CellRect(1, row).center(),
                      QApplication::doubleClickInterval() + 50);
    QApplication::processEvents();
    ASSERT_TRUE(frame->btnEditFormula->isEnabled());
    // Arms one editor session and must be called before the click that opens it, as that click
    // blocks until the editor closes. AName is captured by value because the inner handler runs
    // after this lambda has returned.
    auto answer = [this](const QString& AName) {
        WhenModal<TfrmModiExpr>([AName](TfrmModiExpr* AEditor) {
            AEditor->memExpr->setPlainText(AName);
            AEditor->Confirm();
        });
    };
    // First round: the clashing name must raise the message and leave both the component and the
    // tree with the old name.
    Asked.clear();
    answer(QStringLiteral("灯具"));
    QTest::mouseClick(frame->btnEditFormula, Qt::LeftButton);
    // The editor itself may complain of the system data this page has not got.
    EXPECT_EQ(Asked.filter(QStringLiteral("构件名称")), QStringList{QStringLiteral("已存在相同的构件名称,请重新输入！")})
        << Asked.join('|').toStdString();
    EXPECT_EQ(Sub(1)->GetName(), QStringLiteral("新构件[1]")) << "the old name is back";
    EXPECT_EQ(d->zdgEstimating->item(2, 1)->text(), QStringLiteral("新构件[1]"));

    // Second round, with a free name: no name message, and component, quantity line and tree all
    // take it.
    Asked.clear();
    answer(QStringLiteral("开关"));
    QTest::mouseClick(frame->btnEditFormula, Qt::LeftButton);
    EXPECT_EQ(Asked.filter(QStringLiteral("构件名称")), QStringList{}) << Asked.join('|').toStdString();
    EXPECT_EQ(Sub(1)->GetName(), QStringLiteral("开关"));
    EXPECT_EQ(Lines(d.get()).value(1), QStringLiteral("开关(0)")) << "the lines follow the editor";
    EXPECT_EQ(d->zdgEstimating->item(2, 1)->text(), QStringLiteral("开关"));
    d->hide();
    d->CancelRollBack();
}

TEST_F(NoteComponentDialogTest, ASpecialityChangeMovesTheSubComponentToItsNamesSetThere)
{
    auto d = Open();
    ShowOnScreen(d.get());
    d->actAddChildComponent->trigger();
    ClickTreeRow(d.get(), 2);
    TfrmCompProperties* frame = d->frmCompProperties;
    QComboBox* spec = frame->cbbSpec;
    // Adds the speciality if the list lacks it, so the test does not depend on which ones were
    // loaded.
    if (spec->findText(QStringLiteral("给排水")) < 0)
        spec->addItem(QStringLiteral("给排水"));
    ASSERT_EQ(Sub(0)->GetCompSpec(), QStringLiteral("电气"));
    // Taken after the addition, so it includes the set made for the new sub-component. With one
    // set before the dialog it is 2 here, 3 after the move (sets + 1), and 1 after the rollback
    // (sets - 1).
    const int sets = Sets()->Count();
    // Chosen from the opened list, as the user does.
    const int target = spec->findText(QStringLiteral("给排水"));
    // The popup is opened and events are processed before the item's rectangle is read, since the
    // list needs its layout for the click to hit the right entry.
    spec->showPopup();
    QAbstractItemView* list = spec->view();
    QApplication::processEvents();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(target, 0)).center());
    QApplication::processEvents();
    ASSERT_EQ(spec->currentText(), QStringLiteral("给排水"));
    EXPECT_EQ(Sub(0)->GetCompSpec(), QStringLiteral("给排水"));
    TCaComponentSet* old = Sets()->FindItemByNameAndSpec(QStringLiteral("新构件"), QStringLiteral("电气"));
    TCaComponentSet* moved = Sets()->FindItemByNameAndSpec(QStringLiteral("新构件"), QStringLiteral("给排水"));
    ASSERT_NE(old, nullptr);
    ASSERT_NE(moved, nullptr) << "the set of that name made in the new speciality";
    EXPECT_EQ(Sets()->Count(), sets + 1);
    // Membership must really move: the component is found in the new set and no longer in the old
    // one, though the old set itself remains until the rollback.
    EXPECT_GE(moved->IndexOf(Sub(0)), 0);
    EXPECT_LT(old->IndexOf(Sub(0)), 0);
    EXPECT_EQ(frame->GetCaComponent(), Sub(0));
    d->hide();
    d->CancelRollBack();
    EXPECT_EQ(FNote->Count(), 0);
    EXPECT_EQ(Sets()->Count(), sets - 1) << "the sets made while the dialog was open are gone again";
}

// A page with system numbers and nothing drawn yet; the zoom setting as it was afterwards.
class NewNoteComponentTest : public LoopedDrawingTest {
protected:
    void SetUp() override
    {
        LoopedDrawingTest::SetUp();
        // The draw settings are a singleton shared by all tests in the process, so the zoom is
        // remembered here and put back in TearDown.
        FZoom = TCaDrawSetting::GetInstance().GetZoom();
        TCaDrawSetting::GetInstance().SetZoom(0);
    }
    void TearDown() override
    {
        TCaDrawSetting::GetInstance().SetZoom(FZoom);
        LoopedDrawingTest::TearDown();
    }
    quint16 FZoom = 0;
};

TEST_F(NewNoteComponentTest, ANewTextBoxOpensTheDialogAndCancelTakesItAway)
{
    const int before = ShapeCount();
    // Cancel runs first because it must leave the shape count at its starting value; the accepted
    // round can then be measured against the same "before" as one more shape.
    for (const bool accept : {false, true}) {
        View().CreateNoteComponent(tdtNote);
        ASSERT_EQ(Mediator().GetOpFunc(), opNewComponent);
        // The press starts the box and switches the operation from opNewComponent to opNoteShape.
        // The dialog comes with the release at the opposite corner.
        QTest::mousePress(View().Image, Qt::LeftButton, Qt::NoModifier, {100, 100});
        ASSERT_EQ(Mediator().GetOpFunc(), opNoteShape);
        // Shows that the handler ran at all. Without it, the cancelled round would also pass if no
        // dialog had opened, since the count stays the same either way.
        bool opened = false;
        WhenModal<TfrmNoteShapeProperties>([&opened, accept](TfrmNoteShapeProperties* d) {
            opened = true;
            if (accept)
                d->btnOk->click();
            else
                d->btnCancel->click();
        });
        QTest::mouseRelease(View().Image, Qt::LeftButton, Qt::NoModifier, {300, 250});
        EXPECT_TRUE(opened) << accept;
        EXPECT_EQ(ShapeCount(), before + (accept ? 1 : 0)) << accept;
        EXPECT_TRUE(View().GetNeedDrawCross());
        // Ends the placing mode, so that the next round starts from CreateNoteComponent with
        // nothing left over.
        Mediator().StopNewComponent();
    }
}

} // namespace

// The sub-component list painted by the program's colour rules: the title, the row numbers, the
// current cell, a component marked as selected and a plain row each take their own.
TEST_F(NoteComponentDialogTest, TheSubComponentListTakesTheColourRules)
{
    // The colour rules are global. They are set aside here and returned by the destructor of
    // restore, which is declared before the dialog and so runs after the dialog is destroyed.
    std::unique_ptr<TCaColorList> oldRules = std::move(ColorRuleList);
    ColorRuleList = std::make_unique<TCaColorList>();
    ASSERT_TRUE(ColorRuleList->LoadPreRuleFromFile(testsupport::DataDir() + QStringLiteral("/系统数据/ColorDefine.xml")));
    struct TRestore {
        std::unique_ptr<TCaColorList>& Old;
        ~TRestore() { ColorRuleList = std::move(Old); }
    } restore{oldRules};
    const QColor titleBack(240, 240, 240), curBack(192, 224, 255), markedBack(0, 120, 215), white(Qt::white),
        black(Qt::black);

    auto d = Open();
    ShowOnScreen(d.get());
    d->actAddChildComponent->trigger();
    d->actAddChildComponent->trigger();
    ASSERT_EQ(FNote->Count(), 2);
    // Marks the second component as selected in the model, which is separate from the table's
    // current cell. The click below goes to the first one, so the two states fall on different
    // rows.
    Sub(1)->SetSelected(true);
    ClickTreeRow(d.get(), 2);
    QTableWidget* tree = d->zdgEstimating;
    ASSERT_EQ(tree->currentIndex().row(), 1) << tree->currentIndex().column();
    ASSERT_EQ(tree->currentIndex().column(), 1);
    EXPECT_TRUE(tree->model()->headerData(1, Qt::Horizontal, Qt::FontRole).value<QFont>().bold()) << "the title rule";
    const struct {
        const char* What;
        int Row, Col; // the view's
        QColor Text, Back;
    } cells[] = {
        {"row number", 0, 0, black, titleBack},
        {"the note's name", 0, 1, black, white},
        {"current cell", 1, 1, black, curBack},
        {"a selected component", 2, 1, white, markedBack},
    };
    // Away from the pointer and the focus: the style's hover tint and focus frame are no
    // colours of the rules.
    QTest::mouseMove(d->window(), QPoint(1, 1));
    tree->clearFocus();
    for (const auto& c : cells) {
        SCOPED_TRACE(c.What);
        const QModelIndex index = tree->model()->index(c.Row, c.Col);
        // Font and colours go in as the view's defaults and are changed in place by the rules. The
        // note's name row has to come out as it went in, black on white.
        QFont font = tree->font();
        QColor text = tree->palette().color(QPalette::Text);
        QColor back = white;
        ViewCellColorParams(tree, index, font, text, back);
        EXPECT_EQ(text.name(), c.Text.name());
        EXPECT_EQ(back.name(), c.Back.name());
        // The same cell is checked again in the painted picture, because correct values from the
        // rules do not prove that the view draws with them.
        const QImage shot = tree->viewport()->grab().toImage();
        const QRect rect = tree->visualRect(index);
        // Sampled 3 pixels from the right edge at mid-height, clear of the cell border and of the
        // short text.
        EXPECT_EQ(shot.pixelColor(rect.right() - 3, rect.center().y()).name(), c.Back.name());
    }
    Shot(d.get(), QStringLiteral("note_component_colour_rules.png"));
    // The mark is taken off again before the dialog and the fixture are torn down.
    Sub(1)->SetSelected(false);
}
