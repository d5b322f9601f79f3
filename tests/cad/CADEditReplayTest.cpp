// CAD edits recorded by commands: the targets kept by handle, the list written and read back,
// and the edits done again on a freshly loaded drawing, new entities included.
#include "CadTestSupport.h"
#include "TestSupport.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "Drawing/cad/kit/unsgCADdxfImage.h"
#include "Drawing/cad/kit/unsgCADtoDXF.h"
#include "Drawing/cad/unCaCADEditBaseCommand.h"
#include "Drawing/cad/unCaCADEntityEditOper.h"
#include "Drawing/cad/unCaCadGraphic.h"
#include "Drawing/cad/unCaCadImage.h"
#include <QBuffer>
#include <cmath>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Commands that redo their edit from what they recorded, as the real edit commands do.
class TReplayMoveCommand : public TCaCADEditBaseCommand {
    CA_CLASS(TReplayMoveCommand, TCaCADEditBaseCommand)
public:
    bool CADEditRedo() override
    {
        // The edit works on the current selection, so the targets must be selected from their
        // handles first.
        RestoreTargetEntitys();
        // Points are used in pairs, from and to: four points give the moves 0 to 1 and 2 to 3. An
        // odd last point is ignored, and an empty list moves nothing.
        for (int i = 0; i + 1 < OperPointList()->Count(); i += 2)
            CADEditOper()->MoveSelectedEntities(OperPointList()->GetItem(i), OperPointList()->GetItem(i + 1));
        return true;
    }
};

class TReplayCopyCommand : public TCaCADEditBaseCommand {
    CA_CLASS(TReplayCopyCommand, TCaCADEditBaseCommand)
public:
    bool CADEditRedo() override
    {
        RestoreTargetEntitys();
        // Point 0 is the base of every paste, and each later point is one target, so three points
        // paste the selection twice.
        for (int i = 1; i < OperPointList()->Count(); ++i)
            CADEditOper()->PasteSelectedEntities(OperPointList()->GetItem(0), OperPointList()->GetItem(i));
        return true;
    }
};

class TReplayAddLineCommand : public TCaCADEditBaseCommand {
    CA_CLASS(TReplayAddLineCommand, TCaCADEditBaseCommand)
public:
    bool CADEditRedo() override
    {
        // No targets are restored, since the line depends on no existing entity. Points 0 and 1
        // are read without a count check, so both must be recorded before this runs.
        CADEditOper()->AddCADLineEntity(OperPointList()->GetItem(0), OperPointList()->GetItem(1));
        return true;
    }
};

class TReplayDeleteCommand : public TCaCADEditBaseCommand {
    CA_CLASS(TReplayDeleteCommand, TCaCADEditBaseCommand)
public:
    bool CADEditRedo() override
    {
        RestoreTargetEntitys();
        CADEditOper()->DeleteSelectedEntities();
        return true;
    }
};

// Reads the drawing from disk on each call, so two images start out equal but share nothing, which
// lets a replay be compared with the live edits.
std::unique_ptr<TCaCadImage> LoadFixture()
{
    auto drawing = std::make_unique<TsgCADdxfImage>();
    drawing->LoadFromFile(testsupport::FixtureDir() + QStringLiteral("/cad/entities-2d.dxf"));
    auto image = std::make_unique<TCaCadImage>();
    image->LoadFromCadImage(std::move(drawing));
    return image;
}

TsgDXFConverter* ConvOf(TCaCadImage& AImage) { return AImage.CadGraphic()->GetCadImg()->Converter(); }

void AddPoint(TCaCADEditBaseCommand* ACommand, TCaCadImage& AImage, double X, double Y)
{
    // Whole canvas units, as clicks give them, so the file keeps them exactly.
    double bx, by;
    AImage.CADToCanvasCoords(X, Y, bx, by);
    // Rounding comes before both uses, so the integer and the floating point pair hold the same
    // value: 12.6 is recorded as 13 and 13.0. The small shift does no harm, because live edit and
    // replay use the same recorded point.
    bx = std::round(bx);
    by = std::round(by);
    ACommand->OperPointList()->AddCommandPoint(int(bx), int(by), TGPointF{bx, by});
}

class CADEditReplayTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        TCaCommandFactory::GetInstance()
            .RegisterOwnClasses<TReplayMoveCommand, TReplayCopyCommand, TReplayAddLineCommand, TReplayDeleteCommand>();
    }

    // Starts a command on the live drawing with the given entities (by index) selected.
    template <class T> T* Start(std::initializer_list<int> ATargets)
    {
        auto command = std::make_unique<T>();
        T* raw = command.get();
        FList.Add(std::move(command));
        // The image has to be bound before entities are selected and backed up through the
        // command.
        raw->ResetImage(FLive.get());
        // Indexes count in the live drawing as it is now, so earlier additions and deletions
        // affect them.
        for (int i : ATargets)
            raw->CADEditOper()->SelectSingleEntity(ConvOf(*FLive)->GetEntity(csEntities, i));
        // Stores the selection as handles. This must happen before the edit, as a delete would
        // leave nothing to record. The caller still has to add points and run the edit.
        raw->BackUpTargetEntitys();
        return raw;
    }

    // Declared before the list, so it is destroyed after it: commands bound to this image go
    // first.
    std::unique_ptr<TCaCadImage> FLive = LoadFixture();
    TCaCADCommandList FList;
};

TEST_F(CADEditReplayTest, RecordedEditsSurviveSaveReopenAndReload)
{
    TsgDXFConverter* live = ConvOf(*FLive);
    // Also the index of the first entity added later: the copies take count to count + 3 and the
    // line count + 4.
    const int count = live->GetCount(csEntities);
    ASSERT_GE(count, 8);
    const quint64 firstMoved = live->GetEntity(csEntities, 0)->Handle();

    auto* move = Start<TReplayMoveCommand>({0, 2});
    AddPoint(move, *FLive, 0, 0);
    AddPoint(move, *FLive, 5, -3);
    // The live edit runs through the same method as the replay, so both start from the recorded
    // points and handles.
    move->CADEditRedo();
    auto* copy = Start<TReplayCopyCommand>({1, 3});
    AddPoint(copy, *FLive, 0, 0);
    AddPoint(copy, *FLive, 20, 0);
    AddPoint(copy, *FLive, 0, 20);
    copy->CADEditRedo();
    Start<TReplayMoveCommand>({});   // started and ended without an edit
    auto* line = Start<TReplayAddLineCommand>({});
    AddPoint(line, *FLive, 1, 1);
    AddPoint(line, *FLive, 9, 9);
    line->CADEditRedo();
    // The copies and the line are edited again by later commands, through their new handles.
    auto* moveNew = Start<TReplayMoveCommand>({count, count + 4});
    AddPoint(moveNew, *FLive, 0, 0);
    AddPoint(moveNew, *FLive, -2, 7);
    moveNew->CADEditRedo();
    auto* del = Start<TReplayDeleteCommand>({4, count + 1});
    del->RedoEntitylist()->Add(QStringLiteral("999999"));   // gone by the time of the replay
    del->CADEditRedo();
    // Two entities pasted at two targets make 4, the line makes 5, and the delete takes one
    // original and one copy. The unknown handle removes nothing.
    ASSERT_EQ(live->GetCount(csEntities), count + 5 - 2);
    EXPECT_EQ(FList.Count(), 6);

    // Saved with the page and read back from the file.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("edits.xml"));
    const QString text = WrittenText(&FList);
    // The space at the end keeps the root tag from being counted. The move without an edit is not
    // written, hence 5 and not 6.
    EXPECT_EQ(text.count(QStringLiteral("<CADCommand ")), 5);
    EXPECT_TRUE(text.contains(QStringLiteral("<CADCommand CS=\"TReplayAddLineCommand\"><OperPointList><OperPoint")));
    EXPECT_TRUE(text.contains(QStringLiteral("<Entitylist  CT=\"\"></Entitylist>"))) << "the added line";
    EXPECT_TRUE(text.contains(QStringLiteral("<CADCommand CS=\"TReplayDeleteCommand\"><OperPointList></OperPointList>")));
    EXPECT_TRUE(text.contains(QStringLiteral("CT=\"%1,").arg(firstMoved)));
    {
        // The inner block closes the file, which flushes it before it is opened again for reading.
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(text.toUtf8());
    }
    QFile in(file);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    TCaCADCommandList reopened;
    ReadInto(&reopened, QStringLiteral("CADCommandList"), QString::fromUtf8(in.readAll()));
    ASSERT_EQ(reopened.Count(), 5);
    EXPECT_EQ(WrittenText(&reopened), text);

    // Reloaded: the page's commands redo their edits in order on the fresh drawing.
    std::unique_ptr<TCaCadImage> again = LoadFixture();
    // Order matters: the second move and the delete name handles that exist only once the copy and
    // the line have been replayed.
    for (int i = 0; i < reopened.Count(); ++i) {
        reopened.Command(i)->ResetImage(again.get());
        EXPECT_TRUE(reopened.Command(i)->CADEditRedo()) << i;
    }
    TsgDXFConverter* replayed = ConvOf(*again);
    ASSERT_EQ(replayed->GetCount(csEntities), live->GetCount(csEntities));
    for (int i = 0; i < live->GetCount(csEntities); ++i) {
        const TsgDXFEntity* a = live->GetEntity(csEntities, i);
        const TsgDXFEntity* b = replayed->GetEntity(csEntities, i);
        // New entities must get the same handles on replay, or later commands would miss their
        // targets.
        EXPECT_EQ(a->Handle(), b->Handle()) << i;
        EXPECT_EQ(a->ClassName(), b->ClassName()) << i;
        EXPECT_EQ(a->FBoxRect(), b->FBoxRect()) << i;
        EXPECT_EQ(a->Layer() ? a->Layer()->Name : QString(), b->Layer() ? b->Layer()->Name : QString()) << i;
    }
    // Comparing the saved bytes also catches differences that the checks per entity do not look
    // at.
    EXPECT_EQ(TsgCADtoDXF(again->CadGraphic()->GetCadImg()).SaveToBytes(),
              TsgCADtoDXF(FLive->CadGraphic()->GetCadImg()).SaveToBytes());
}

TEST_F(CADEditReplayTest, RestoringTargetsSkipsUnknownHandlesAndNeverSelectsTwice)
{
    auto* move = Start<TReplayMoveCommand>({});
    const QString h0 = QString::number(ConvOf(*FLive)->GetEntity(csEntities, 0)->Handle());
    const QString h1 = QString::number(ConvOf(*FLive)->GetEntity(csEntities, 1)->Handle());
    // Of five entries two count: 424242 matches no entity, the second h1 is a repeat, and h0 with
    // "=1" adds nothing to h0.
    move->RedoEntitylist()->Strings() = {h1, QStringLiteral("424242"), h0, h1, h0 + QStringLiteral("=1")};
    // Selected beforehand to show that restoring replaces the selection: this entity must be gone
    // afterwards.
    move->CADEditOper()->SelectSingleEntity(ConvOf(*FLive)->GetEntity(csEntities, 5));
    move->RestoreTargetEntitys();
    const auto& sel = move->CADEditOper()->SelectedCADEntityList();
    ASSERT_EQ(sel.size(), 2u);
    // The selection follows the order of the handle list, not that of the drawing, so h1 comes
    // first.
    EXPECT_EQ(QString::number(sel[0]->Handle()), h1);
    EXPECT_EQ(QString::number(sel[1]->Handle()), h0);
    move->BackUpTargetEntitys();
    // The five entries set above stay, and the two selected entities add theirs.
    EXPECT_EQ(move->RedoEntitylist()->Count(), 7) << "appended, not replaced";

    // A command bound to no drawing finds nothing and converts to (0, 0).
    TReplayMoveCommand unbound;
    unbound.RedoEntitylist()->Add(h0);
    unbound.RestoreTargetEntitys();
    EXPECT_TRUE(unbound.CADEditOper()->SelectedCADEntityList().empty());
    EXPECT_EQ(unbound.CanvasToCADPoint(3, 4).x, 0);
    EXPECT_EQ(unbound.CADEditOper()->GetOwner(), &unbound);
    const TGPointF there = move->CADToCanvasPoint(1, 2), back = move->CanvasToCADPoint(there.x, there.y);
    EXPECT_NEAR(back.x, 1, 1e-9);
    EXPECT_NEAR(back.y, 2, 1e-9);
}

// A device that takes a given number of bytes and fails every write after that.
class TFailingDevice : public QIODevice {
public:
    explicit TFailingDevice(qint64 ALimit) : FLimit(ALimit) { open(QIODevice::WriteOnly); }
    QByteArray Data;

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 len) override
    {
        // A write that does not fit is refused whole and stores nothing, so a shorter one may
        // still succeed later: with a limit of 20 and 15 bytes held, 10 more fail but 5 are taken.
        if (Data.size() + len > FLimit)
            return -1;
        Data.append(data, len);
        return len;
    }

private:
    qint64 FLimit;
};

TEST_F(CADEditReplayTest, AFailedWriteNamesTheCommandAndPartAfterTheEndTagWasTried)
{
    auto* del = Start<TReplayDeleteCommand>({0});
    const QString full = WrittenText(&FList);
    // The text before this position is plain ASCII, so the character index also serves as a byte
    // limit for the device.
    const qsizetype handlesAt = full.indexOf(QStringLiteral("<Entitylist"));
    struct Case {
        qint64 Limit;
        const char* Message;
    };
    // The first limit is used up by the root's start tag, so the command's own tag fails. The
    // second lets everything up to the handles through.
    const Case cases[] = {
        {qint64(QStringLiteral("<CADCommandList>").size()), "TReplayDeleteCommand: Write Attribute Error!"},
        {qint64(handlesAt), "TReplayDeleteCommand: Write Entitylist Error!"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.Message);
        TFailingDevice device(k.Limit);
        try {
            FList.WriteToStream(&device);
            ADD_FAILURE() << "no error";
        } catch (const EWriteError& e) {
            EXPECT_EQ(e.Message(), QString::fromUtf8(k.Message));
        }
    }
    // Enough room for all but the handles: the end tag still goes out after the points.
    TFailingDevice roomy(handlesAt + QStringLiteral("</CADCommandList>").size());
    EXPECT_THROW(FList.WriteToStream(&roomy), EWriteError);
    EXPECT_TRUE(roomy.Data.endsWith("</OperPointList></CADCommandList>")) << roomy.Data.constData();
    // The failed writes leave the recorded handle in the command, so the list can be written
    // again.
    EXPECT_EQ(del->RedoEntitylist()->Count(), 1);
}

} // namespace
