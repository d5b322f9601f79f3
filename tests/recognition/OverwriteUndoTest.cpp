// Undo of a point pick that overwrote components: the sample clicked in the view's point pick,
// the run answered with overwrite, then the history stepped back and forth, the project's
// point components compared as the project saves them.
#include "../view/CadPickupSupport.h"
#include "DevicePageSupport.h"

using namespace viewtest;
using namespace recognitiontest;

namespace {

class PointPickOverwriteTest : public CadPickupTest {};

} // namespace

TEST_F(PointPickOverwriteTest, OneUndoTakesTheNewComponentsAndBringsBackTheOverwrittenOnes)
{
    ShowDrawing();
    Mediator().SetCurComponentSet(PlainLamps());
    PickLamp(0, false);
    ASSERT_EQ(PointComponents(), 10);
    ASSERT_NO_FATAL_FAILURE(ExpectOverwriteUndoneAndRedone(*FPrj, *FCadPage, [&] { PickLamp(0, true); }));
    QString error;
    ASSERT_TRUE(TCaUndoCommandList::GetInstance().Undo(error)) << error.toStdString();
    EXPECT_EQ(PointComponents(), 0) << "the first pick undone after it";
    EXPECT_EQ(PointShapes(), 0);
}

TEST_F(PointPickOverwriteTest, AComponentOverwrittenWithinTheSameRunDoesNotComeBack)
{
    // Two circles of the sample's radius at one place: the second component overwrites the first.
    ShowDrawing([](cadtest::TDrawingMaker& d, TsgDXFLayer* layer) { d.Circle(layer, 500, 1000, 100); });
    Mediator().SetCurComponentSet(PlainLamps());
    PickLamp(0, true, 600, 1000, false);
    ASSERT_EQ(FView->SelectedEntities().size(), 2u);
    ASSERT_EQ(PointComponents(), 1);
    const std::vector<QString> placed = KeysOf(SavedPointComponents(*FPrj));
    TCaUndoCommandList& history = TCaUndoCommandList::GetInstance();
    QString error;
    ASSERT_TRUE(history.Undo(error)) << error.toStdString();
    EXPECT_EQ(PointComponents(), 0);
    EXPECT_EQ(PointShapes(), 0);
    ASSERT_TRUE(history.Redo(error)) << error.toStdString();
    EXPECT_EQ(KeysOf(SavedPointComponents(*FPrj)), placed);
    EXPECT_EQ(PointShapes(), 1);
}

TEST_F(PointPickOverwriteTest, OverwritingWhatCannotComeBackLeavesNoWayBack)
{
    // A lamp drawn at two places, one of them on lamp 0: the run takes only that shape, which
    // an undo could not give back to the component that keeps the other.
    ShowDrawing();
    TCaComponentSet* lamps = PlainLamps();
    Mediator().SetCurComponentSet(lamps);
    PickLamp(0, false);
    TCaUndoCommandList& history = TCaUndoCommandList::GetInstance();
    ASSERT_EQ(history.Count(), 1);
    ASSERT_NO_FATAL_FAILURE(DrawPointShapes(Place(lamps), FCadPage, {DrawingOf(110, 310), DrawingOf(2900, 1900)}));
    ASSERT_EQ(PointShapes(), 12);
    PickLamp(0, true);
    EXPECT_EQ(PointShapes(), 11) << "ten new; the ten old and the shape on lamp 0 overwritten, the far one kept";
    EXPECT_EQ(PointComponents(), 11);
    EXPECT_EQ(history.Count(), 0) << "no step to undo, none before it either";
}

// The run's new components are snapshot when the run is first undone: redo brings them back as
// they stood then, and one taken away outside the history is not made again from nothing.
TEST_F(PointPickOverwriteTest, RedoBringsBackThePlacedComponentsAsTheyStoodWhenUndone)
{
    ShowDrawing();
    Mediator().SetCurComponentSet(PlainLamps());
    PickLamp(0, false);
    ASSERT_EQ(PointComponents(), 10);
    TCaComponentList* comps = FPrj->GetCaComponentList();
    auto* edited = dynamic_cast<TCaComponent*>(comps->GetItem(3));
    ASSERT_NE(edited, nullptr);
    edited->SetNotesText(QStringLiteral("三层走廊"));
    const QString editedPath = edited->GetIDPath();
    // One more taken away with its shape, as a delete outside the history would.
    auto* gone = dynamic_cast<TCaComponent*>(comps->GetItem(5));
    ASSERT_NE(gone, nullptr);
    const QString gonePath = gone->GetIDPath();
    TCaDigitizerShape* goneShape = gone->GetSectionShapeList()->GetSection(0)->GetDigitizerShape();
    ASSERT_NE(goneShape, nullptr);
    FCadPage->RemoveShape(goneShape);
    ASSERT_EQ(PointComponents(), 9);
    (void)FPrj->Calc();
    const std::map<QString, QString> placed = SavedPointComponents(*FPrj);

    TCaUndoCommandList& history = TCaUndoCommandList::GetInstance();
    QString error;
    (void)history.Undo(error);
    EXPECT_EQ(error, TCaAddShapeUndoCommand::CompGoneMessage);
    EXPECT_EQ(PointComponents(), 0);
    EXPECT_EQ(PointShapes(), 0);
    error.clear();
    (void)history.Redo(error);
    (void)FPrj->Calc();
    const std::map<QString, QString> redone = SavedPointComponents(*FPrj);
    EXPECT_TRUE(redone == placed) << Differences(placed, redone);
    EXPECT_EQ(redone.count(gonePath), 0u);
    ASSERT_EQ(redone.count(editedPath), 1u);
    EXPECT_TRUE(redone.at(editedPath).contains(QStringLiteral("三层走廊")));
    EXPECT_EQ(PointShapes(), 9);
}
