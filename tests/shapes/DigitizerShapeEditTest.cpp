/*
 * Runs digitizer shapes through point edits, moves, turns and deletions and compares the notices
 * they send with expected lists. Recording versions of the page, the component, its section list
 * and the project's component list append one text per call to a shared log, so a single
 * comparison shows both who was told and in what order. The fixtures build the project tree and
 * link shape and section to each other by ID path. A typical test builds its shapes, picks the
 * component's template or start index, clears the log and then makes the edit. The host fixture
 * adds a device whose points sit on the segments of a pipe.
 */
#include "ShapesTestSupport.h"
#include "BusiModel/shapes/unCaShapeNote.h"
#include "BusiModel/shapes/unCaShapePoint.h"
#include <gtest/gtest.h>

namespace {

// Every party's notices in the order they came.
using TLog = QStringList;

QString Num(double v) { return QString::number(v, 'g', 6); }

// The base runs before the line is logged, so the test page keeps its own records, such as
// BeforeDelete. Log must be set before the first notice, because the overrides use it unchecked.
class TRecordingPage : public TTestDigitizerPage {
public:
    void BaseShapePointListChanged(TObject* AShape) override
    {
        TTestDigitizerPage::BaseShapePointListChanged(AShape);
        Log->append(QStringLiteral("page changed"));
    }
    void BaseShapeBeforeDelete(TObject* AShape) override
    {
        TTestDigitizerPage::BaseShapeBeforeDelete(AShape);
        Log->append(QStringLiteral("page before delete"));
    }
    TLog* Log = nullptr;
};

// Apart from NotifyCompDuctChange, the notices stop here and leave just a line in the log. Start
// and Templet are public so that a test can choose what the shape sees when it asks for its start
// index or the template.
class TRecordingComponent : public TTestComponent {
public:
    void NotifyShadowShapeCenterOffSet(double X, double Y) override { Log->append("centre " + Num(X) + "," + Num(Y)); }
    void NotifyShadowShapeMasterShapeMove(double X, double Y) override { Log->append("move " + Num(X) + "," + Num(Y)); }
    void NotifyShadowShapeRotateSelf(double X0, double Y0, double A) override
    {
        Log->append("rotate " + Num(X0) + "," + Num(Y0) + "," + Num(A));
    }
    // "ver" carries the Y of the mirror axis and "hor" its X, so the two notices cannot be
    // compared by number alone.
    void NotifyShadowShapeMasterShapeRotateVer(double CenterY) override { Log->append("ver " + Num(CenterY)); }
    void NotifyShadowShapeMasterShapeRotateHor(double CenterX) override { Log->append("hor " + Num(CenterX)); }
    void NotifyShadowShapeRefreshPointList() override { Log->append(QStringLiteral("refresh")); }
    qint32 GetStartPointIndex() const override { return Start; }
    void SetStartPointIndex(qint32 Value) override
    {
        Start = Value;
        Log->append("start " + QString::number(Value));
    }
    void NotifyPointListChanged(TObject*, double X, double Y, TOperator) override
    {
        // The object and the operator are left out of the log; the coordinates are enough to tell
        // which end was reported.
        Log->append("component end " + Num(X) + "," + Num(Y));
    }
    void NotifyCompDuctChange() override
    {
        // The base call has to stay: the host tests read DuctChanges, which this class does not
        // update itself.
        TTestComponent::NotifyCompDuctChange();
        Log->append(QStringLiteral("duct"));
    }
    TObject* GetShadowShapeTemplet() const override { return Templet; }
    void ClearShadowShapeList() override { Log->append(QStringLiteral("clear shadows")); }
    void DeleteNoteShape() override { Log->append(QStringLiteral("delete note")); }
    void MoveToListLast() override { Log->append(QStringLiteral("component last")); }

    TLog* Log = nullptr;
    // -1 means that the run has no start point, and point edits must leave it at -1.
    qint32 Start = -1;
    // Not owned.
    TObject* Templet = nullptr;
};

// Stands for the components' section list, which the shape recognises by name.
class TCaSectionShapeList : public TTestItemList {
    // Q_GADGET in a .cpp file needs the generated .moc, hence the include at the very end of this
    // file.
    Q_GADGET
    CA_CLASS(TCaSectionShapeList, TTestItemList)
public:
    int Remove(TObject* AObj) override
    {
        auto* section = dynamic_cast<TTestSection*>(AObj);
        // Logged before the base removes the section, while DrawPath can still be read. The path
        // shows whether the shape had cleared its link by then.
        Log->append("section removed, draw path \"" + (section ? section->DrawPath : QString()) + "\"");
        return TTestItemList::Remove(AObj);
    }
    TLog* Log = nullptr;
};

// The project's component list: deletes a component left without sections.
class TRecordingComponentList : public TTestItemList, public ICaSectionShapeListener {
public:
    void AfterComponentDeleteSectionShape(TObject* AComponent) override
    {
        Log->append(QStringLiteral("section deleted"));
        auto* comp = dynamic_cast<TTestItemList*>(AComponent);
        ASSERT_NE(comp, nullptr);
        // Item 0 is the section list because NewComponent adds it first. If the cast fails or
        // sections remain, the component stays; otherwise it goes, and AComponent must not be used
        // after this call.
        auto* sections = dynamic_cast<TTestItemList*>(comp->GetItem(0));
        if (sections && sections->Count() == 0)
            (void)Remove(comp);
    }
    TLog* Log = nullptr;
};

// Outlives the project, whose shapes still tell the recorders when they go.
struct TLogHolder {
    TLog FLog;
};

// The order of the bases matters: they are destroyed in reverse, so FLog in the first base
// outlives TShapesTest and what it holds. A log declared as a member of this class would be gone
// before either base.
class DigitizerShapeEditTest : protected TLogHolder, public TShapesTest {
protected:
    void SetUp() override
    {
        TShapesTest::SetUp();
        auto page = std::make_unique<TRecordingPage>();
        // Set before the page is handed over, so that no notice can meet a null Log. After AddNew
        // the project owns the page and FRecPage is a plain view of it.
        page->Log = &FLog;
        FRecPage = FProject.AddNew(std::move(page));
        auto list = std::make_unique<TRecordingComponentList>();
        list->Log = &FLog;
        FComps = FProject.AddNew(std::move(list));
        FRec = NewComponent();
    }
    TRecordingComponent* NewComponent()
    {
        auto comp = std::make_unique<TRecordingComponent>();
        comp->Log = &FLog;
        TRecordingComponent* raw = FComps->AddNew(std::move(comp));
        auto sections = std::make_unique<TCaSectionShapeList>();
        sections->Log = &FLog;
        // This must stay the component's first child, since NewShapeOf and
        // AfterComponentDeleteSectionShape both fetch the sections with GetItem(0).
        raw->AddNew(std::move(sections));
        return raw;
    }
    // A shape of the graphic on the recording page, linked to a new section of AComp.
    TCaDigitizerShape* NewShapeOf(TRecordingComponent* AComp, TCaShapeGraphicClass AClass,
                                  std::initializer_list<TGPointF> APoints, TCaPointClass APointType = nullptr)
    {
        auto* sections = dynamic_cast<TTestItemList*>(AComp->GetItem(0));
        TTestSection* section = sections->AddNew(std::make_unique<TTestSection>());
        auto* shape = NewShape<TCaDigitizerShape>(FRecPage);
        shape->SetGraphicClassType(AClass);
        // The link runs both ways: the shape reaches its section, and through it the component,
        // while the section holds the path back to the shape that draws it.
        shape->SetSectionShapeIdPath(section->GetIDPath());
        section->SetDrawShapeIdPath(shape->GetIDPath());
        // An empty list leaves the shape without points, which the host fixture relies on. A null
        // APointType gives plain points.
        for (const TGPointF& p : APoints)
            shape->AddPoint(p.x, p.y, APointType);
        return shape;
    }
    TCaDigitizerShape* NewRun(std::initializer_list<TGPointF> APoints)
    {
        return NewShapeOf(FRec, TCaShapeLine::StaticClass(), APoints);
    }
    // A parasitic point of AGuest at (X, Y) on the segment of AHost from index k to k + 1.
    static TCaParasiticPoint* Attach(TCaDigitizerShape* AGuest, TCaDigitizerShape* AHost, double X, double Y, int k)
    {
        const int i = AGuest->AddPoint(X, Y, TCaParasiticPoint::StaticClass());
        auto* point = dynamic_cast<TCaParasiticPoint*>(AGuest->GetPointList()->GetPoint(i));
        EXPECT_NE(point, nullptr);
        (void)AHost->GetParasiticPointList()->Add(point);
        auto* hostPoints = AHost->GetPointList();
        // The host needs a point k + 1, so k runs from 0 to its point count minus 2. With the pipe
        // (0,0), (10,0), (20,0), a guest at (15,0) takes k = 1, between (10,0) and (20,0).
        point->SetFirstPoint(dynamic_cast<TCaDigitizerPoint*>(hostPoints->GetPoint(k)));
        point->SetSecondPoint(dynamic_cast<TCaDigitizerPoint*>(hostPoints->GetPoint(k + 1)));
        return point;
    }

    TRecordingPage* FRecPage = nullptr;
    TRecordingComponentList* FComps = nullptr;
    TRecordingComponent* FRec = nullptr;
};

// MovePoint takes an offset, not a target: point 1 goes from (10,0) to (20,0), so the centre of
// the line goes from 5 to 10 and the shadows hear "centre 5,0".
TEST_F(DigitizerShapeEditTest, MovingAPointTellsThePageFirstAndTheShadowsOfALineTemplate)
{
    const struct {
        bool Point;
        bool Templet;
        bool Magnified;
        QStringList Expected;
    } cases[] = {
        {false, true, false, {"page changed", "centre 5,0"}},
        {true, true, false, {"page changed"}},   // a point template sends no centre offset
        {false, false, false, {"page changed"}},
        {false, true, true, {"centre 5,0"}},     // the magnified form leaves the page alone
    };
    for (const auto& c : cases) {
        TCaDigitizerShape* shape =
            NewShapeOf(FRec, c.Point ? TCaShapePoint::StaticClass() : TCaShapeLine::StaticClass(), {{0, 0}, {10, 0}});
        FRec->Templet = c.Templet ? shape : nullptr;
        // Reset by hand, so that the true value checked below can come from nothing but the move.
        shape->ShapeGraphic()->SetNeedCalc(false);
        // Building the shape adds points, which sends notices of its own; they must not count
        // here.
        FLog.clear();
        EXPECT_TRUE(c.Magnified ? shape->MovePoint(1, 10, 0, 2.0) : shape->MovePoint(1, 10, 0));
        EXPECT_EQ(FLog, c.Expected) << c.Point << c.Templet << c.Magnified;
        // This holds for the magnified case too: the factor 2.0 does not scale the offset that is
        // stored.
        EXPECT_EQ(shape->GetPointList()->GetPoint(1)->GetX(), 20);
        EXPECT_TRUE(shape->ShapeGraphic()->GetNeedCalc());
    }
}

// An insertion at or before the start index raises it by one and a deletion before it lowers it by
// one. With the start at 1, on (10,0), deleting point 0 gives 0, which is still (10,0).
TEST_F(DigitizerShapeEditTest, PointEditsKeepTheStartIndexOnItsPoint)
{
    enum TOp : quint8 { opInsert, opAdd, opDelete, opRemove };
    const struct {
        TOp Op;
        int Index;
        int Start;
        int Expected;
    } cases[] = {
        {opInsert, 1, 1, 2},   // at the start index: raised
        {opInsert, 2, 1, 1},   // after it: kept
        {opInsert, 0, -1, -1}, // no start point
        {opDelete, 1, 1, 1},   // the start point itself: kept
        {opDelete, 0, 1, 0},   // before it: lowered
        {opRemove, 0, 1, 0},
        {opRemove, 2, 1, 1},
        {opAdd, 3, 3, 4},      // appended at n with the index n: raised
        {opAdd, 3, 2, 2},
    };
    for (const auto& c : cases) {
        TCaDigitizerShape* shape = NewRun({{0, 0}, {10, 0}, {20, 0}});
        // Set after the shape is built, because building adds points as well, and one appended at
        // the start index would raise it.
        FRec->Start = c.Start;
        switch (c.Op) {
        case opInsert: EXPECT_EQ(shape->InsertPoint(c.Index, 5, 0, nullptr), c.Index); break;
        case opAdd: EXPECT_EQ(shape->AddPoint(30, 0, nullptr), c.Index); break;
        case opDelete: shape->DeletePoint(c.Index); break;
        // RemovePoint takes the point itself where DeletePoint takes its index; both must adjust
        // the start index alike.
        case opRemove: shape->RemovePoint(shape->GetPointList()->GetPoint(c.Index)); break;
        }
        EXPECT_EQ(FRec->Start, c.Expected) << int(c.Op) << " " << c.Index << " " << c.Start;
    }
}

TEST_F(DigitizerShapeEditTest, InsertingTellsTheShadowsThenMovesTheStartIndex)
{
    TCaDigitizerShape* shape = NewRun({{0, 0}, {10, 0}, {20, 0}});
    FRec->Templet = shape;
    FRec->Start = 1;
    FLog.clear();
    EXPECT_EQ(shape->InsertPoint(1, 5, 5, nullptr), 1);
    // The new point (5,5) stretches the height from 0 to 5, so the centre rises by 2.5 while its X
    // stays at 10. An inner point is no end of the run, so the page is not told.
    EXPECT_EQ(FLog, (QStringList{"refresh", "centre 0,2.5", "start 2"}));

    // A new last point is an end of the run: the page, NeedCalc and the component hear of it.
    shape->ShapeGraphic()->SetNeedCalc(false);
    FLog.clear();
    EXPECT_EQ(shape->AddPoint(40, 5, nullptr), 4);
    // The component hears of (20,0), the end before the new point. The width grows from 20 to 40,
    // which moves the centre by 10. The start index 2 lies before the new index 4, so no "start"
    // line follows.
    EXPECT_EQ(FLog, (QStringList{"refresh", "page changed", "component end 20,0", "centre 10,0"}));
    EXPECT_TRUE(shape->ShapeGraphic()->GetNeedCalc());
}

TEST_F(DigitizerShapeEditTest, MovingTheShapeTakesAHiddenLabelAlongOnly)
{
    for (const bool visible : {true, false}) {
        TCaDigitizerShape* shape = NewRun({{0, 0}, {10, 0}});
        FRec->Templet = shape;
        auto* label = NewShape<TCaLabel>(FRecPage);
        label->SetOwnerShape(shape);
        label->SetLocation(TFloatRect{1, 1, 5, 3});
        shape->SetLabelIdPath(label->GetIDPath());
        label->SetVisible(visible);
        FLog.clear();
        EXPECT_TRUE(shape->MoveShape(3, 4));
        EXPECT_EQ(FLog, (QStringList{"page changed", "move 3,4"}));
        EXPECT_EQ(shape->GetPointList()->GetPoint(1)->GetY(), 4);
        // The hidden label starts at (1,1) and goes with the offset (3,4) to (4,5); a visible one
        // keeps its place.
        EXPECT_EQ(label->GetLocation().Left, visible ? 1 : 4) << visible;
        EXPECT_EQ(label->GetLocation().Top, visible ? 1 : 5) << visible;
    }
}

// The self forms take the centre of the line, (5,0), as pivot or axis, and that centre is what the
// notice carries. The points turn in those cases too, but the stored angle stays 0.
TEST_F(DigitizerShapeEditTest, RotationsAndMirrorsTellTheShadowsAndOnlyRotateByPointTurnsTheAngle)
{
    const struct {
        std::function<void(TCaDigitizerShape*)> Edit;
        const char* Notice;
        double Angle;
    } cases[] = {
        {[](TCaDigitizerShape* s) { s->RotateByPoint(0, 0, 0.1, 0, 0); }, "rotate 0,0,0.1", 0.1},
        {[](TCaDigitizerShape* s) { s->RotateSelf(0.1); }, "rotate 5,0,0.1", 0},
        {[](TCaDigitizerShape* s) { s->RotateSelfVertically(); }, "ver 0", 0},
        {[](TCaDigitizerShape* s) { s->RotateSelfHorizontally(); }, "hor 5", 0},
        {[](TCaDigitizerShape* s) { s->RotateVertically(7); }, "ver 7", 0},
        {[](TCaDigitizerShape* s) { s->RotateHorizontally(-2); }, "hor -2", 0},
    };
    for (const auto& c : cases) {
        TCaDigitizerShape* shape = NewRun({{0, 0}, {10, 0}});
        FRec->Templet = shape;
        FLog.clear();
        c.Edit(shape);
        // The list is compared whole, so this also holds that turns and mirrors send the page no
        // change notice.
        EXPECT_EQ(FLog, QStringList{QString::fromLatin1(c.Notice)});
        EXPECT_NEAR(shape->GetRotateAngle(), c.Angle, 1e-12) << c.Notice;
    }
    // A shape that is not the template tells nobody.
    TCaDigitizerShape* other = NewRun({{0, 0}, {10, 0}});
    // The component's template is still the shape of the last case, so this one shares the
    // component without being its template.
    FLog.clear();
    other->RotateSelf(0.5);
    EXPECT_TRUE(FLog.isEmpty());
}

class DigitizerShapeHostTest : public DigitizerShapeEditTest {
protected:
    void SetUp() override
    {
        DigitizerShapeEditTest::SetUp();
        FPipe = NewRun({{0, 0}, {10, 0}, {20, 0}});
        FDeviceComp = NewComponent();
        FDeviceComp->Parasitic = true;
        // Made without points, so that its points are just the two attached below and the last one
        // is FOnSecond, which the rebuild test depends on.
        FDevice = NewShapeOf(FDeviceComp, TCaShapePoint::StaticClass(), {});
        FOnFirst = Attach(FDevice, FPipe, 4, 0, 0);
        FOnSecond = Attach(FDevice, FPipe, 15, 0, 1);
        // Building and attaching may already have counted and logged, so both records restart
        // here.
        FRec->DuctChanges = 0;
        FLog.clear();
    }
    TCaDigitizerShape* FPipe = nullptr;
    TRecordingComponent* FDeviceComp = nullptr;
    TCaDigitizerShape* FDevice = nullptr;
    TCaParasiticPoint* FOnFirst = nullptr;
    TCaParasiticPoint* FOnSecond = nullptr;
};

TEST_F(DigitizerShapeHostTest, AParasiticShapeFindsItsHostAndTheHostItsGuests)
{
    EXPECT_EQ(FDevice->GetHostShape(), FPipe);
    EXPECT_EQ(FDevice->GetHostComponent(), FRec);
    EXPECT_EQ(FDevice->GetHostComponentIntf(), static_cast<ICaComponent*>(FRec));
    EXPECT_EQ(FPipe->GetHostShape(), nullptr);
    // Point 1 is the second end for FOnFirst and the first end for FOnSecond.
    EXPECT_TRUE(FPipe->IsHostPoint(FPipe->GetPointList()->GetPoint(1)));

    TObjectList comps(false);
    FPipe->GetParasiticComponentList(&comps);
    FPipe->GetParasiticComponentList(nullptr);
    ASSERT_EQ(comps.Count(), 2);   // once per point
    EXPECT_EQ(comps.Items(0), FDeviceComp);
    EXPECT_EQ(comps.Items(1), FDeviceComp);

    // Not parasitic: no host, though its points carry host data.
    FDeviceComp->Parasitic = false;
    EXPECT_EQ(FDevice->GetHostShape(), nullptr);
    EXPECT_EQ(FDevice->GetHostComponent(), nullptr);
}

TEST_F(DigitizerShapeHostTest, GuestsFollowTheHostsEdits)
{
    FPipe->MoveShape(0, 5);
    EXPECT_EQ(FOnFirst->GetY(), 5);
    FPipe->MovePoint(1, 0, 10);
    // The first move put the pipe at Y 5. Raising point 1 by 10 gives a segment from (0,5) to
    // (10,15), and the guest keeps its share of 4/10: 5 + 4 = 9.
    EXPECT_NEAR(FOnFirst->GetY(), 5 + 10 * 0.4, 1e-9);
    FPipe->RotateVertically(0);
    // FOnSecond sits halfway between (10,15) and (20,5), at Y 10, and the mirror at Y 0 turns that
    // into -10.
    EXPECT_NEAR(FOnSecond->GetY(), -10, 1e-9);
}

TEST_F(DigitizerShapeHostTest, RebuildingFilesTheLastPointAndIgnoresAPlainOne)
{
    TCaParasiticPointList* hosted = FPipe->GetParasiticPointList();
    hosted->ClearParasiticRelation(FOnSecond);
    ASSERT_EQ(hosted->Count(), 1);
    FDevice->ReBuildHostShapeRelation();
    EXPECT_EQ(hosted->Count(), 2);
    // The point comes back at the end of the list, not at its former place by some order along the
    // pipe.
    EXPECT_EQ(hosted->GetItem(1), FOnSecond);
    EXPECT_GE(FRec->DuctChanges, 1);

    // A shape ending on a plain point (an older or damaged file) files nothing and goes on.
    FDevice->AddPoint(30, 30, nullptr);
    // FOnSecond is now the last point but one, so the rebuild does not look at it and the count
    // stays at 1.
    hosted->ClearParasiticRelation(FOnSecond);
    EXPECT_NO_THROW(FDevice->ReBuildHostShapeRelation());
    EXPECT_EQ(hosted->Count(), 1);
}

TEST_F(DigitizerShapeHostTest, DeletingTheHostTakesItsGuestsPoints)
{
    FRecPage->AfterDeletePoint.clear();
    (void)FRecPage->Shapes().Remove(FPipe);
    // The device shape itself still exists here, as the test page just records the request. FPipe,
    // however, must not be used any more.
    EXPECT_EQ(FDevice->GetPointList()->Count(), 0);
    // The page is asked to remove the device shape left without points.
    EXPECT_NE(std::find(FRecPage->AfterDeletePoint.begin(), FRecPage->AfterDeletePoint.end(), FDevice),
              FRecPage->AfterDeletePoint.end());
}

TEST_F(DigitizerShapeHostTest, DeletingAGuestLeavesTheHostAndTellsItsComponent)
{
    // Copied first, because the component is deleted along with its last section and FDeviceComp
    // then dangles.
    const QString device = FDeviceComp->GetID();
    (void)FRecPage->Shapes().Remove(FDevice);
    EXPECT_EQ(FPipe->GetParasiticPointList()->Count(), 0);
    // Both components write to the same log, so this allows one duct notice in total, although two
    // points leave the pipe.
    EXPECT_EQ(FLog.count(QStringLiteral("duct")), 1);
    EXPECT_EQ(FLog.last(), QStringLiteral("section deleted"));
    EXPECT_FALSE(IDsOf(*FComps).contains(device));   // its only shape went
    EXPECT_EQ(FPipe->GetPointList()->Count(), 3);
}

TEST_F(DigitizerShapeEditTest, DeletingAShapeRunsItsStepsAndTheLastShapeTakesTheComponent)
{
    TCaDigitizerShape* note = NewShapeOf(FRec, TCaShapeNote::StaticClass(), {{0, 0}, {10, 10}});
    TCaDigitizerShape* run = NewRun({{0, 0}, {10, 0}});
    FRec->Templet = note;
    FLog.clear();
    FRecPage->BeforeDelete.clear();
    (void)FRecPage->Shapes().Remove(note);
    // The draw path is already empty when the section goes, so the shape must clear that link
    // before it removes the section. The page is told ahead of both steps.
    EXPECT_EQ(FLog, (QStringList{"clear shadows", "delete note", "page before delete",
                                 "section removed, draw path \"\"", "section deleted"}));
    EXPECT_EQ(FRecPage->BeforeDelete, std::vector<TObject*>{note});
    // The section of the second shape keeps the list from being empty, so the component survives.
    EXPECT_NE(FComps->IndexOf(FRec), -1);   // one shape left

    FRec->Templet = nullptr;
    FLog.clear();
    const QString rec = FRec->GetID();
    (void)FRecPage->Shapes().Remove(run);
    // A line that is not the template skips the first two steps of the note above.
    EXPECT_EQ(FLog, (QStringList{"page before delete", "section removed, draw path \"\"", "section deleted"}));
    EXPECT_FALSE(IDsOf(*FComps).contains(rec));
    // The component was deleted with its last section, so the pointer is dropped.
    FRec = nullptr;
}

TEST_F(DigitizerShapeEditTest, MovingToTheEndTellsTheComponent)
{
    TCaDigitizerShape* first = NewRun({{0, 0}});
    NewRun({{1, 1}});
    FLog.clear();
    first->MoveToListLast();
    EXPECT_EQ(FLog, QStringList{"component last"});
    // Only the digitizer shape list reorders its shapes.
    EXPECT_EQ(FRecPage->Shapes().IndexOf(first), 0);
}

} // namespace

#include "DigitizerShapeEditTest.moc"
