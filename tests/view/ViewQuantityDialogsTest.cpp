// The two quantity dialogs over a real drawing view: "查看工程量" files the selected shapes'
// components once each (vertical pipes only for a selection by component set), and
// "汇总为便签构件" sums marked subtotal lines into a note component placed on the page.
#include "Drawing/view/fmNoteShapeProperties.h"
#include "ViewLoopedSupport.h"
#include "BusiModel/components/unCaParamConsts.h"
#include "BusiModel/quantities/forms/unCaNoteImageFormHooks.h"
#include "BusiModel/quantities/forms/unFrmCompSubtotal.h"
#include "BusiModel/quantities/forms/unFrmCustomShowSubtotal.h"
#include "BusiModel/quantities/forms/unFrmSumAsNoteComp.h"
#include "BusiModel/quantities/unCaCompSummary.h"
#include "BusiModel/quantities/unCaSubTotalTreeView.h"
#include "BusiModel/shapes/unCaShapeNote.h"
#include "CommForm/unZephraGrid.h"
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace viewtest;

namespace {

QString U(const char* AText) { return QString::fromUtf8(AText); }

// ClearMarks, Mark and SumMarked work on the page that OpenSubtotal leaves in FSubtotal and
// dereference it unchecked, so a test has to call OpenSubtotal before them.
class QuantityDialogsTest : public LoopedDrawingTest {
protected:
    // The page holds raw pointers to the view and to FHooks, so it is destroyed before the base
    // class takes the drawing down. The message hook is cleared because a test may have installed
    // a lambda that refers to its own local list, which is gone by now.
    void TearDown() override
    {
        FSubtotal.reset();
        SetMessageDlgOwnedHook(nullptr);
        LoopedDrawingTest::TearDown();
    }
    // A checked length result, so that the component is filed into a summary line.
    static void AddLength(TCaComponent* AComp, const QString& AExpr)
    {
        TCaCompParamList* params = AComp->GetParamList();
        const int at = params->AddTestParam(U("长度"), AExpr, U("m"), ParamGroupCalcResult, ptText, pitCommon, etEditBox);
        // ASSERT leaves this helper, not the calling test: PlaceWithLength would still return the
        // component, with the failure recorded.
        ASSERT_GE(at, 0);
        TCaCompParam* param = params->GetParam(at);
        param->SetName(U("长度"));
        param->SetIsChecked(true);
        // The parameter goes in as text and becomes a number here, so Calc has to come after this
        // line to work with the final type.
        param->SetParamType(ptNumber);
        (void)AComp->Calc();
    }
    TCaComponent* PlaceWithLength(TCaComponentSet* ASet, const QString& AExpr)
    {
        TCaComponent* comp = Place(ASet);
        AddLength(comp, AExpr);
        return comp;
    }
    TCaCompSummaryList* Summaries() const { return dynamic_cast<TCaCompSummaryList*>(FPrj->GetCompSummaryList()); }
    // The page over the project with the real view's services.
    TfrmCompSubtotal& OpenSubtotal()
    {
        // The page reaches the drawing through these callbacks, which hand its requests to the
        // real view, so a note is created and clicked into place by the view's own mouse handlers.
        FHooks.OnSetCurrentActiveForm = [this] { TfrmImage::SetCurrentActiveForm(&View()); };
        FHooks.OnLoadBluePrint = [this](TObject* APage) {
            auto* page = dynamic_cast<TCaBluePrint*>(APage);
            return page && View().LoadBluePrint(page);
        };
        FHooks.OnCreateNoteComponent = [this] { View().CreateNoteComponent(tdtNote); };
        FHooks.OnImageLeftButtonDown = [this](int X, int Y) { View().ImageMouseDown(mbLeft, TShiftState(ssLeft), X, Y); };
        // The shift state is empty on release, since the left button is no longer held, while the
        // press above reports ssLeft.
        FHooks.OnImageLeftButtonUp = [this](int X, int Y) { View().ImageMouseUp(mbLeft, TShiftState(), X, Y); };
        FSubtotal = std::make_unique<TfrmCompSubtotal>();
        FSubtotal->SetImageForm(&View());
        FSubtotal->SetNoteImageForm(&FHooks);
        FSubtotal->resize(1800, 500);
        // Mark and ClearMarks click at cell centres in viewport coordinates, so the page has its
        // size and is shown before they run.
        FSubtotal->show();
        FSubtotal->InitData(FPrj.get());
        WaitForBind(*FSubtotal);
        return *FSubtotal;
    }
    // Runs the event loop in slices of up to 20 ms until the page stops waiting, and gives up
    // after 10 seconds so that an endless bind fails the test instead of hanging it. The ASSERT
    // returns from this helper only; the caller goes on.
    static void WaitForBind(TfrmThreadedShow& APage)
    {
        QElapsedTimer timer;
        timer.start();
        while (APage.IsWaiting() && timer.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        ASSERT_FALSE(APage.IsWaiting());
    }
    // A plain click on the first line ends the marking.
    void ClearMarks()
    {
        TZephraGrid* grid = FSubtotal->frmSubTotalReportFrameX->zqgSubTotalReport;
        // TitleRows() is the index of the first row below the titles. The click carries no
        // modifier, unlike the ones in Mark.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(1, grid->TitleRows()).center());
        EXPECT_TRUE(FSubtotal->MarkedNodes().empty());
    }
    // Ctrl-clicks every report row of that name.
    void Mark(const QString& AName)
    {
        TZephraGrid* grid = FSubtotal->frmSubTotalReportFrameX->zqgSubTotalReport;
        // Title rows are skipped and blanks around the cell text are ignored. A name that matches
        // no row is not reported here; it shows up later as a wrong sum or a wrong number of
        // marked nodes.
        for (int row = grid->TitleRows(); row < grid->RowCount(); ++row)
            if (grid->GetCellText(1, row).trimmed() == AName)
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ControlModifier, grid->CellRect(1, row).center());
    }
    // The note components of the page, in order.
    std::vector<TCaComponent*> Notes() const
    {
        std::vector<TCaComponent*> notes;
        // The lookup gives null while the project has no such set; the loop condition then ends at
        // once and the result is empty.
        TCaComponentSet* set = Sets()->FindItemByNameAndSpec(U("便签构件"), U("其它"));
        for (int i = 0; set && i < set->Count(); ++i)
            if (auto* comp = dynamic_cast<TCaComponent*>(set->GetItem(i)))
                notes.push_back(comp);
        return notes;
    }
    static TCaShapeNote* NoteShape(TCaComponent* ANote)
    {
        // Passing false keeps the list from owning the shapes, as the graphic returned is used
        // after the list is destroyed. Only the first shape is looked at, and a note without
        // shapes gives null.
        TObjectList shapes(false);
        ANote->GetShapeList(&shapes);
        auto* shape = shapes.Count() > 0 ? dynamic_cast<TCaDigitizerShape*>(shapes.Items(0)) : nullptr;
        return shape ? dynamic_cast<TCaShapeNote*>(shape->ShapeGraphic()) : nullptr;
    }
    // Marks the lines, sums them and answers the dialog with the name (OK) or reads it only.
    QStringList SumMarked(const QString& AName, bool AConfirm)
    {
        QStringList seen;
        // Registered before the action is triggered, because a modal dialog holds up trigger()
        // until it closes. For the same reason the handler may capture the locals by reference.
        WhenModal<TfrmSumAsNoteComp>([&](TfrmSumAsNoteComp* ADialog) {
            // The fields are read before anything is typed, so they show what the dialog itself
            // proposes: the total, the name, then one entry per page with * on a selected one, as
            // in "3.75", "新构件", "一层*".
            seen << ADialog->edtTotalQty->text() << ADialog->edtCompName->text();
            for (int i = 0; i < ADialog->lbList->count(); ++i)
                seen << ADialog->lbList->item(i)->text() + (ADialog->lbList->item(i)->isSelected() ? U("*") : QString());
            if (!AConfirm) {
                ADialog->btnCancel->click();
                return;
            }
            ADialog->edtCompName->setText(AName);
            // The note drawn for the sum opens its properties, as every new note component does.
            WhenModal<TfrmNoteShapeProperties>([](TfrmNoteShapeProperties* ANote) { ANote->btnOk->click(); });
            ADialog->btnOk->click();
        });
        FSubtotal->actCustomSum->trigger();
        return seen;
    }

    // Declared before FSubtotal and so destroyed after it, since the page points at these hooks.
    TCaNoteImageFormHooks FHooks;
    std::unique_ptr<TfrmCompSubtotal> FSubtotal;
};

} // namespace

TEST_F(QuantityDialogsTest, TwoShapesOfOneComponentAreFiledOnceInEachList)
{
    TCaComponentSet* set = AddSet(U("灯具"), tdtPoint);
    TCaComponent* lamp = PlaceWithLength(set, U("2"));
    // Two selected shapes share lamp, which must appear once. The shape of other is not selected,
    // so that component must stay out although it belongs to the same set.
    Draw(lamp, TCaShapePoint::StaticClass(), {{100, 100}})->SetSelected(true);
    Draw(lamp, TCaShapePoint::StaticClass(), {{200, 100}})->SetSelected(true);
    TCaComponent* other = PlaceWithLength(set, U("3"));
    Draw(other, TCaShapePoint::StaticClass(), {{300, 100}});
    TfrmCustomShowSubtotal dialog;
    dialog.InitData(FPrj.get(), FPage);
    EXPECT_EQ(dialog.ComponentListForSum(), (std::vector<TObject*>{lamp}));
    EXPECT_EQ(dialog.ComponentListFSet(), (std::vector<TObject*>{lamp}));
    ASSERT_EQ(dialog.CompSetList()->Count(), 1);
    auto* copy = dynamic_cast<TCaComponentSet*>(dialog.CompSetList()->GetItem(0));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetName(), U("灯具"));
    EXPECT_EQ(copy->Count(), 1);
    // The listed set is a separate object that holds the very same component, by pointer, and not
    // a clone of it.
    EXPECT_EQ(copy->GetItem(0), lamp);
    EXPECT_EQ(set->Count(), 2) << "the project's set keeps its components";
    ASSERT_EQ(dialog.CompSummaryList()->Count(), 1);
    EXPECT_EQ(dialog.CompSummaryList()->GetSummary(0)->CompCount(), 1);
    ASSERT_NE(dialog.Page(), nullptr);
    EXPECT_EQ(dialog.Page()->CustomName(), U("查看工程量"));
    dialog.show();
    WaitForBind(*dialog.Page());
    EXPECT_TRUE(dialog.Page()->zqgComp->isHidden());
    EXPECT_FALSE(testsupport::SaveWidgetScreenshot(dialog, U("quantity_window.png")).isEmpty());
}

TEST_F(QuantityDialogsTest, VerticalPipesOfALineCountOnlyForASelectionByComponentSet)
{
    TCaComponentSet* set = AddSet(U("电线"), tdtLines);
    TCaComponent* line = PlaceWithLength(set, U("10"));
    TCaComponent* vertical = PlaceWithLength(set, U("3"));
    // The vertical pipe has no shape of its own here, so it can reach the lists only through this
    // link from line.
    line->AddVerticalSubComp(vertical->GetIDPath());
    Draw(line, TCaShapeLine::StaticClass(), {{10, 10}, {200, 10}})->SetSelected(true);
    // The selected shape stays the same and only the recorded type changes: sstUnKnown gives line
    // alone, sstComponentSet gives line and vertical. Both belong to one set, so there is one
    // summary line either way and its CompCount, 1 or 2, tells the difference.
    for (const TShapeSelectedType type : {sstUnKnown, sstComponentSet}) {
        FPage->SetShapeSelectedType(type);
        TfrmCustomShowSubtotal dialog;
        dialog.InitData(FPrj.get(), FPage);
        const bool bySet = type == sstComponentSet;
        EXPECT_EQ(dialog.ComponentListForSum().size(), bySet ? 2u : 1u);
        EXPECT_EQ(dialog.ComponentListFSet().size(), bySet ? 2u : 1u);
        ASSERT_EQ(dialog.CompSummaryList()->Count(), 1);
        EXPECT_EQ(dialog.CompSummaryList()->GetSummary(0)->CompCount(), bySet ? 2 : 1);
    }
}

TEST_F(QuantityDialogsTest, WithoutProjectOrPageTheWindowStaysEmpty)
{
    TfrmCustomShowSubtotal dialog;
    dialog.InitData(nullptr, FPage);
    EXPECT_EQ(dialog.Page(), nullptr);
    dialog.InitData(FPrj.get(), nullptr);
    EXPECT_EQ(dialog.Page(), nullptr);
    EXPECT_TRUE(dialog.ComponentListForSum().empty());
}

TEST_F(QuantityDialogsTest, MarkedLinesBecomeANoteComponentCarryingTheirSum)
{
    TCaComponentSet* lamps = AddSet(U("灯具"), tdtPoint);
    TCaComponentSet* pipes = AddSet(U("管道"), tdtPoint);
    TCaComponent* lamp = PlaceWithLength(lamps, U("1.5"));
    TCaComponent* pipe = PlaceWithLength(pipes, U("2.25"));
    // Nothing is drawn for lamp and pipe, so their page is entered by hand. UpdateData then files
    // them in the project's summaries before OpenSubtotal loads the project.
    lamp->AddBluePrintIDPath(FPage->GetIDPath());
    pipe->AddBluePrintIDPath(FPage->GetIDPath());
    Summaries()->UpdateData(lamp, true);
    Summaries()->UpdateData(pipe, true);
    // A page without a scale is not offered.
    AddPage(WritePng(U("raw.png"), 200, 200), U("无比例"));
    OpenSubtotal();
    Mark(U("灯具"));
    Mark(U("管道"));
    // 1.5 + 2.25 = 3.75. The single page entry, selected from the start, shows that the unscaled
    // page was left out.
    EXPECT_EQ(SumMarked(U("新构件"), false), (QStringList{U("3.75"), U("新构件"), U("一层*")}));
    EXPECT_TRUE(Notes().empty()) << "cancelled";

    ClearMarks();
    Mark(U("灯具"));
    Mark(U("管道"));
    // value(0) gives an empty string if the dialog never appeared, so the comparison fails instead
    // of reading from an empty list.
    ASSERT_EQ(SumMarked(U("新构件"), true).value(0), U("3.75"));
    std::vector<TCaComponent*> notes = Notes();
    ASSERT_EQ(notes.size(), 1u);
    ASSERT_EQ(notes[0]->Count(), 1);
    // The note component wraps a sub-component that has the entered name and keeps the total as
    // the expression of its 工程量 parameter; the shape shows both as name(total).
    auto* sub = dynamic_cast<TCaComponent*>(notes[0]->GetItem(0));
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->GetName(), U("新构件"));
    EXPECT_EQ(sub->GetParamList()->GetItemByCode(U("工程量"))->GetParamExpr(), U("3.75"));
    TCaShapeNote* first = NoteShape(notes[0]);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetReadOnlyText().trimmed(), U("新构件(3.75)"));
    TCaComponentSet* made = Sets()->FindItemByNameAndSpec(U("新构件"), notes[0]->GetCompSpec());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetTemplateCount(), 1);

    // The same name again: the set is reused, and the note moves off the first one.
    ClearMarks();
    Mark(U("灯具"));
    Mark(U("管道"));
    ASSERT_EQ(SumMarked(U("新构件"), true).value(0), U("3.75"));
    notes = Notes();
    ASSERT_EQ(notes.size(), 2u);
    // Counted over all sets, since a lookup by name would find one even if a second had been made.
    int sets = 0;
    for (int i = 0; i < Sets()->Count(); ++i)
        sets += dynamic_cast<TCaComponentSet*>(Sets()->GetItem(i))->GetName() == U("新构件") ? 1 : 0;
    EXPECT_EQ(sets, 1);
    TCaShapeNote* second = NoteShape(notes[1]);
    ASSERT_NE(second, nullptr);
    const double scale = View().GetScale();
    const TFloatRect a = first->GetShapeRegionWithMagnification(scale);
    const TFloatRect b = second->GetShapeRegionWithMagnification(scale);
    // The difference is multiplied by the scale to compare the shift as displayed: at a scale of
    // 0.5, a shift of 20 in the regions counts as 10.
    EXPECT_NEAR((b.Left - a.Left) * scale, 10, 1);
    EXPECT_NEAR((b.Top - a.Top) * scale, 10, 1);
    EXPECT_FALSE(testsupport::SaveWidgetScreenshot(View(), U("sum_as_note_view.png")).isEmpty());
}

TEST_F(QuantityDialogsTest, TheSumDialogChecksItsInput)
{
    TCaComponentSet* lamps = AddSet(U("灯具"), tdtPoint);
    TCaComponent* lamp = PlaceWithLength(lamps, U("1.5"));
    lamp->AddBluePrintIDPath(FPage->GetIDPath());
    Summaries()->UpdateData(lamp, true);
    TfrmCompSubtotal& page = OpenSubtotal();
    Mark(U("灯具"));
    std::vector<TCaSubTotalViewItem*> marked = page.MarkedNodes();
    ASSERT_EQ(marked.size(), 1u);
    QStringList shown;
    // The hook stands in for the message box: it records the text and answers OK at once, so
    // nothing waits for a click.
    SetMessageDlgOwnedHook([&shown](const QString& AText, TMsgDlgType, TMsgDlgButtons, QObject*) {
        shown << AText;
        return qint32(mrOk);
    });
    TfrmSumAsNoteComp dialog;
    ASSERT_TRUE(dialog.InitData(FPrj.get(), marked));
    dialog.show();
    EXPECT_FALSE(testsupport::SaveWidgetScreenshot(dialog, U("sum_as_note_dialog.png")).isEmpty());
    struct TCase {
        const char* Name;
        const char* Qty;
        bool Page;
        const char* Message;
    };
    // Each row breaks one rule and meets the others, so its message cannot come from another
    // check. "1234567.123456789" has 17 characters, over 15, but 7 integer digits; "1234567890123"
    // stays within 15 but has 13 integer digits, over 12. A name of blanks counts as empty.
    const TCase cases[] = {
        {"  ", "1.5", true, "请输入构件名称！"},
        {"甲", "1.5", false, "请选择便签构件对应的图纸！"},
        {"甲", "", true, "请输入合法数字！"},
        {"甲", "1234567.123456789", true, "数值长度不可超过15！"},
        {"甲", "1234567890123", true, "整数长度不可超过12！"},
    };
    for (const TCase& c : cases) {
        shown.clear();
        dialog.edtCompName->setText(U(c.Name));
        dialog.edtTotalQty->setText(U(c.Qty));
        // The selection would carry over from the previous case, so it is cleared first.
        dialog.lbList->clearSelection();
        if (c.Page)
            dialog.lbList->setCurrentRow(0);
        dialog.btnOk->click();
        EXPECT_EQ(shown, QStringList{U(c.Message)}) << c.Qty;
        EXPECT_TRUE(dialog.isVisible()) << "the dialog stays open";
    }
    shown.clear();
    // The name 甲 and the selected page are left over from the last case, so the quantity is all
    // that has to change for the dialog to accept.
    dialog.edtTotalQty->setText(U("2.5"));
    dialog.btnOk->click();
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.TotalQty(), U("2.5"));
    EXPECT_EQ(dialog.ComponentName(), U("甲"));
    EXPECT_EQ(dialog.SelectedBluePrintID(), FPage->GetID());

    // Nothing marked sums to 0: no dialog and no message.
    TfrmSumAsNoteComp none;
    shown.clear();
    EXPECT_FALSE(none.InitData(FPrj.get(), {}));
    EXPECT_TRUE(shown.isEmpty());
}
