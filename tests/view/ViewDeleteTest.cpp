// Deleting the selection of a shown page with the Delete key and the context actions: the
// question, the undo entry, and the choice of the vertical pipes of deleted pipes in the
// dialog, worked by the test while it is up.
#include "ViewDrawingSupport.h"
#include "BusiModel/components/unCaVerticalPipe.h"
#include "BusiModel/shapes/unCaNote.h"
#include "BusiModel/shapes/unCaNoteList.h"
#include "BusiModel/systems/vertical_pipes/unVerticalPipesRegistry.h"
#include "Drawing/controller/unCaUndoCommand.h"
#include "Drawing/view/fmDeleteVerPipeList.h"
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

using namespace viewtest;

namespace {

// Names the length parameter both when the 垂直管 template is built and when LengthExpr looks it up
// again, so the two must stay the same string.
const QString cLength = QStringLiteral("管线长度");

// Each test places pipes and vertical pipes from the two sets made in SetUp, starts a deletion as
// a user would, and then asks the project what is left. Components are looked up again by ID path
// afterwards, because a pointer taken before the deletion may no longer point to a living object.
class DeleteTest : public DrawingViewTest {
protected:
    static void SetUpTestSuite()
    {
        DrawingViewTest::SetUpTestSuite();
        // The factory is one instance for the whole process, so another suite may already have
        // registered the classes. They are registered only when 电气 is not found.
        if (TCaVerticalPipeFactory::GetInstance().IndexOfSpeciality(QStringLiteral("电气")) < 0)
            RegisterVerticalPipesClasses();
    }
    void SetUp() override
    {
        DrawingViewTest::SetUp();
        // The undo history is a singleton that outlives a test. Entries left in it would shift the
        // counts of 1 and 0 that the tests expect.
        History().Clear();
        FPipes = AddSet(QStringLiteral("配管"), tdtLines);
        // The length is an expression on purpose: "1.5+2" read back later means the component was
        // left alone, while "3.5" means the deletion replaced the expression by its value.
        FSubs = AddSet(QStringLiteral("垂直管"), tdtPoint, {{cLength, QStringLiteral("1.5+2")}});
    }
    void TearDown() override
    {
        // Emptied before the base class takes its fixture down, so that the singleton keeps no
        // entry of this test.
        History().Clear();
        DrawingViewTest::TearDown();
    }
    static TCaUndoCommandList& History() { return TCaUndoCommandList::GetInstance(); }
    // A selected pipe along y = AY.
    TCaComponent* Numbered(TCaComponentSet* ASet)
    {
        TCaComponent* comp = Place(ASet);
        return comp;
    }
    // Each call adds a new component and leaves its shape selected, so several calls build up a
    // multiple selection in drawing order.
    TCaDigitizerShape* Pipe(double AY)
    {
        TCaDigitizerShape* shape = Draw(Numbered(FPipes), TCaShapeLine::StaticClass(), {{100, AY}, {400, AY}});
        shape->SetSelected(true);
        return shape;
    }
    static TCaComponent* PipeOf(TCaDigitizerShape* AShape) { return dynamic_cast<TCaComponent*>(AShape->GetOwnerComponent()); }
    // A vertical pipe whose length is an expression, related to the pipes.
    TCaComponent* VerticalPipe(std::initializer_list<TCaDigitizerShape*> APipes)
    {
        TCaComponent* sub = Numbered(FSubs);
        sub->SetIsVerSubComp(true);
        for (TCaDigitizerShape* pipe : APipes)
            PipeOf(pipe)->AddVerticalSubComp(sub->GetIDPath());
        return sub;
    }
    TCaComponent* Find(const QString& AIDPath) const { return dynamic_cast<TCaComponent*>(FPrj->FindItemByIDPath(AIDPath)); }
    QString LengthExpr(const QString& AIDPath) const
    {
        TCaComponent* comp = Find(AIDPath);
        TCaCompParam* p = comp ? comp->ParamByCode(cLength) : nullptr;
        return p ? p->GetParamExpr() : QStringLiteral("<none>");
    }
    // The dialogs run inside this call, so WhenModal has to be set up before it. When it returns,
    // the deletion is over and its results can be checked.
    void PressDelete()
    {
        QTest::keyClick(FView->Image, Qt::Key_Delete);
        QApplication::processEvents();
    }
    // The check list shows the vertical pipes of the current pipe only, so the row is chosen
    // before the item is read. AItem counts within that pipe's list, and the chosen row stays
    // current afterwards.
    static Qt::CheckState Tick(TfrmDeleteVerPipeList* D, int APipe, int AItem)
    {
        D->PipeListBox->setCurrentRow(APipe);
        return D->VerPipeChklist->item(AItem)->checkState();
    }
    static void SetTick(TfrmDeleteVerPipeList* D, int APipe, int AItem, bool AOn)
    {
        D->PipeListBox->setCurrentRow(APipe);
        D->VerPipeChklist->item(AItem)->setCheckState(AOn ? Qt::Checked : Qt::Unchecked);
    }

    TCaComponentSet* FPipes = nullptr;
    TCaComponentSet* FSubs = nullptr;
};

// The pipes themselves go once the question is answered with yes. Cancel in the dialog only spares
// the vertical pipes, whose lengths are then fixed as numbers.
TEST_F(DeleteTest, ASharedVerticalPipeIsListedUnderBothPipesTickedTogetherAndKeptAsNumbersOnCancel)
{
    TCaDigitizerShape* a = Pipe(100);
    TCaDigitizerShape* b = Pipe(200);
    const QString sub = VerticalPipe({a, b})->GetIDPath();
    QStringList names;
    std::vector<int> lines;
    // Both states start as the opposite of what is expected, so a dialog handler that never ran
    // cannot pass the checks below.
    Qt::CheckState twin = Qt::Checked;
    Qt::CheckState initial = Qt::Unchecked;
    bool shown = false;
    WhenModal<TfrmDeleteVerPipeList>([&](TfrmDeleteVerPipeList* D) {
        shown = true;
        EXPECT_EQ(D->windowTitle(), QStringLiteral("删除垂直管线"));
        EXPECT_EQ(D->Label1->text(), QStringLiteral("请选择要删除的垂直管线"));
        for (int i = 0; i < D->PipeListBox->count(); ++i) {
            names << D->PipeListBox->item(i)->text();
            D->PipeListBox->setCurrentRow(i);
            // Read after the row change, since the list is filled anew for the current pipe.
            lines.push_back(D->VerPipeChklist->count());
        }
        // Every vertical pipe is ticked to go at first.
        initial = Tick(D, 0, 0);
        // Unticked under the first pipe and read under the second: one vertical pipe, two list
        // rows, one state.
        SetTick(D, 0, 0, false);
        twin = Tick(D, 1, 0);
        // Leaves a picture of the dialog in the temp folder for a person to look at; the test does
        // not compare it.
        D->grab().save(QDir::temp().filePath(QStringLiteral("ca_delete_verpipe_dialog.png")));
        QTest::mouseClick(D->Button1, Qt::LeftButton);
    });
    PressDelete();
    ASSERT_TRUE(shown);
    EXPECT_EQ(Asked.value(0), QStringLiteral("是否删除选中的构件？"));
    EXPECT_EQ(names, QStringList({QStringLiteral("配管"), QStringLiteral("配管")}));
    EXPECT_EQ(lines, std::vector<int>({1, 1}));
    EXPECT_EQ(initial, Qt::Checked);
    EXPECT_EQ(twin, Qt::Unchecked) << "the tick under one pipe shows under the other";
    EXPECT_EQ(ShapeCount(), 0);
    ASSERT_NE(Find(sub), nullptr) << "Cancel keeps every vertical pipe";
    EXPECT_EQ(LengthExpr(sub), QStringLiteral("3.5"));
    EXPECT_EQ(History().Count(), 1) << "the deletion is one undoable entry";
}

// Under b the shared pipe is item 0 and the kept one item 1, in the order they were related.
// Unticking item 1 of row 0 leaves only the shared one to go, although it is listed under both
// pipes.
TEST_F(DeleteTest, OkRemovesTheTickedVerticalPipeOnceAndKeepsTheOthersAsNumbers)
{
    TCaDigitizerShape* a = Pipe(100);
    TCaDigitizerShape* b = Pipe(200);
    const QString shared = VerticalPipe({a, b})->GetIDPath();
    const QString kept = VerticalPipe({b})->GetIDPath();
    // A failed ASSERT in here leaves only the lambda. The dialog then stays up until the watch in
    // OnModal rejects it after five seconds.
    WhenModal<TfrmDeleteVerPipeList>([&](TfrmDeleteVerPipeList* D) {
        // The lists come from the last selected pipe back: b (shared, kept), then a (shared).
        ASSERT_EQ(D->PipeListBox->count(), 2);
        D->PipeListBox->setCurrentRow(0);
        ASSERT_EQ(D->VerPipeChklist->count(), 2);
        SetTick(D, 0, 1, false);
        QTest::mouseClick(D->Button2, Qt::LeftButton);
    });
    PressDelete();
    EXPECT_EQ(Find(shared), nullptr);
    ASSERT_NE(Find(kept), nullptr);
    EXPECT_EQ(LengthExpr(kept), QStringLiteral("3.5"));
}

TEST_F(DeleteTest, SelectAllTouchesTheChosenPipesVerticalPipesAndTheirTwinsOnly)
{
    TCaDigitizerShape* a = Pipe(100);
    TCaDigitizerShape* b = Pipe(200);
    TCaDigitizerShape* c = Pipe(300);
    VerticalPipe({a});
    VerticalPipe({a, b});
    VerticalPipe({c});
    std::vector<Qt::CheckState> after;
    std::vector<Qt::CheckState> cleared;
    WhenModal<TfrmDeleteVerPipeList>([&](TfrmDeleteVerPipeList* D) {
        ASSERT_EQ(D->PipeListBox->count(), 3);
        // Lists are collected from the last selected pipe back: c, b, a.
        D->PipeListBox->setCurrentRow(2);
        ASSERT_EQ(D->VerPipeChklist->count(), 2);
        // Ticked at first: the first click keeps every tick, the second clears a's and their twins.
        D->chkAll->click();
        // The four ticks are a's own pipe, the shared one under a, the same one under b, and c's
        // own. Reading them ends on row 0, so row 2 must be chosen again before the next click.
        after = {Tick(D, 2, 0), Tick(D, 2, 1), Tick(D, 1, 0), Tick(D, 0, 0)};
        D->PipeListBox->setCurrentRow(2);
        D->chkAll->click();
        cleared = {Tick(D, 2, 0), Tick(D, 2, 1), Tick(D, 1, 0), Tick(D, 0, 0)};
        QTest::mouseClick(D->Button1, Qt::LeftButton);
    });
    PressDelete();
    EXPECT_EQ(after, std::vector<Qt::CheckState>(4, Qt::Checked));
    EXPECT_EQ(cleared, std::vector<Qt::CheckState>({Qt::Unchecked, Qt::Unchecked, Qt::Unchecked, Qt::Checked}));
}

// With no queued Answers the message hook falls back to Answer, so the one question gets mrNo.
TEST_F(DeleteTest, NoLeavesThePageAsItWas)
{
    Pipe(100);
    Answer = mrNo;
    PressDelete();
    EXPECT_EQ(Asked, QStringList({QStringLiteral("是否删除选中的构件？")}));
    EXPECT_EQ(ShapeCount(), 1);
    EXPECT_EQ(History().Count(), 0);

}

TEST_F(DeleteTest, ASelectionOfNotesGoesAfterTheSameQuestion)
{
    Draw(Place(FPipes), TCaShapeLine::StaticClass(), {{100, 100}, {400, 100}});
    // A current shape would go with the selection.
    FPage->SetCurBaseShape(nullptr);
    std::vector<TCaNote*> notes;
    for (int i = 0; i < 2; ++i) {
        auto note = std::make_unique<TCaNote>();
        // The list takes ownership in Add, so the raw pointer is saved first. It is valid only
        // until the note is deleted, which is why the end of the test checks counts and not
        // notes[0].
        note->SetOwner(FPage->GetNoteList());
        notes.push_back(note.get());
        (void)FPage->GetNoteList()->IOwningList::Add(std::move(note));
    }
    notes[0]->SetSelected(true);
    // The note is made current as well as selected, so the test also sees that the page lets go of
    // a current note that is deleted.
    FPage->SetCurNote(notes[0]);
    FView->Action(QStringLiteral("actDeleteObjects"))->trigger();
    EXPECT_EQ(Asked, QStringList({QStringLiteral("是否删除选中的构件？")}));
    EXPECT_EQ(FPage->GetNoteList()->Count(), 1);
    EXPECT_EQ(FPage->GetCurNote(), nullptr);
    EXPECT_EQ(ShapeCount(), 1) << "the unselected pipe stays";
}

} // namespace

namespace {

TEST_F(DeleteTest, UndoingADeletionBringsThePipeBack)
{
    Pipe(100);
    // Counted with the pipe in place, so an equal count after the undo shows that the component
    // came back along with its shape.
    const int comps = FPrj->GetCaComponentList()->Count();
    FPage->SetCurBaseShape(nullptr);
    PressDelete();
    // Must hold first, or a deletion that did nothing would look like a working undo.
    ASSERT_EQ(ShapeCount(), 0);
    QString error;
    ASSERT_TRUE(History().Undo(error)) << qPrintable(error);
    EXPECT_EQ(ShapeCount(), 1);
    EXPECT_EQ(FPrj->GetCaComponentList()->Count(), comps);
}

} // namespace
