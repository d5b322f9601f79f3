// All seven edits made by mouse on one page, the page saved and opened again: its file reads
// back byte for byte, and its drawing, read from the unchanged DXF file, comes out as edited.
#include "CADEditPageSupport.h"
#include <QFileInfo>

using namespace cadedittest;

namespace {

constexpr quint64 Polyline = 143, Line144 = 144, Line145 = 145, Line146 = 146;
const double LeftX = 99.6812627452187, RightX = 199.6812627452187, LowY = 94.69575912391304, HighY = 194.695759123913;

class CADEditSaveReplayTest : public CADEditPageTest {
protected:
    // The middle of a line in drawing units.
    QPointF MiddleOf(quint64 AHandle) const
    {
        const auto* line = dynamic_cast<const TsgDXFLine*>(ByHandle(AHandle));
        EXPECT_NE(line, nullptr);
        return line ? QPointF((line->Point.X + line->Point1.X) / 2, (line->Point.Y + line->Point1.Y) / 2) : QPointF();
    }
    quint64 LastHandle() const { return Conv()->GetEntity(csEntities, EntityCount() - 1)->Handle(); }
};

TEST_F(CADEditSaveReplayTest, EveryEditSavedWithItsPageIsDoneAgainAfterReopening)
{
    const QString dxf = CopyFixture(QStringLiteral("sample_r14.dxf"));
    TCaBluePrint* page = OpenPage(dxf);
    page->SetBluePrintFileName(QFileInfo(dxf).fileName());

    // Two new lines: one short of line 145, one across it.
    Start<TCaAddCADLineCommand>(&TCaImageCADOper::AddCADLine);
    PressAt(WholeOf(120, 150));
    PressAt(WholeOf(160, 150));
    const quint64 shortLine = LastHandle();
    PressAt(WholeOf(180, 120));
    PressAt(WholeOf(230, 120));
    const quint64 crossing = LastHandle();
    Release(0, 0);

    Start<TCaCADEntityExtendCommand>(&TCaImageCADOper::ExtendCADLine);
    Press(RightX, 170);
    Press(MiddleOf(shortLine).x(), MiddleOf(shortLine).y());
    Release(0, 0);
    Release(0, 0);
    {
        const auto* extended = static_cast<TsgDXFLine*>(ByHandle(shortLine));
        EXPECT_NEAR(std::max(extended->Point.X, extended->Point1.X), RightX, 1e-6);
    }

    auto* trim = Start<TCaCADEntityPruneCommand>(&TCaImageCADOper::PruneCADLine);
    Press(RightX, 170);
    const auto* across = static_cast<TsgDXFLine*>(ByHandle(crossing));
    PressAt(WholeOf(std::max(across->Point.X, across->Point1.X) - 5, across->Point.Y));
    Release(0, 0);
    Release(0, 0);
    EXPECT_EQ(trim->OperPointList()->Count(), 1);
    EXPECT_NEAR(std::max(across->Point.X, across->Point1.X), RightX, 1e-6);

    Start<TCaMoveCADEntityCommand>(&TCaImageCADOper::MoveCADEntity);
    Press((LeftX + RightX) / 2, LowY);
    ReleaseAt(WholeOf(100, 0));
    PressAt(WholeOf(100, 0));
    PressAt(WholeOf(130, -40));

    // Started and ended without an edit: not saved.
    Start<TCaMoveCADEntityCommand>(&TCaImageCADOper::MoveCADEntity);
    Press((LeftX + RightX) / 2, (LowY + HighY) / 2);
    ReleaseAt(WholeOf(100, 0));
    ReleaseAt(WholeOf(100, 0));

    Start<TCaCopyCADEntityCommand>(&TCaImageCADOper::CopyCADEntity);
    Press((LeftX + RightX) / 2, (LowY + HighY) / 2);
    ReleaseAt(WholeOf(0, 150));
    PressAt(WholeOf(0, 150));
    PressAt(WholeOf(-60, 150));
    PressAt(WholeOf(0, 250));
    Release(0, 0);

    Start<TCaCADEntityDeleteCommand>(&TCaImageCADOper::DeleteCADEntity);
    Press(49.6812627452187, 0);
    FAnswers.Queue = {mrYes};
    Release(0, 0);
    EXPECT_EQ(ByHandle(Polyline), nullptr);

    Start<TCaModifyCADEntityLayerCommand>(&TCaImageCADOper::ModifyCADEntityLayer);
    Press(RightX, 110);
    Release(0, 0);
    Release(0, 0);
    // Same layer and colour: 145, 146 and the copies of 146; no sample.
    EXPECT_EQ(ByHandle(Line145)->Layer()->Name, QStringLiteral("NewCustomEntity"));
    EXPECT_EQ(ByHandle(Line146)->Layer()->Name, QStringLiteral("NewCustomEntity"));
    EXPECT_EQ(ByHandle(Line144)->Layer()->Name, QStringLiteral("TAVOLO_1"));

    EXPECT_EQ(Mediator().GetCommand(), nullptr);
    EXPECT_EQ(page->GetBackupCADCommandList()->Count(), 8);
    EXPECT_EQ(FAnswers.Take(), QStringList{QStringLiteral("是否删除所选CAD实体？")}) << "nothing else asked or told";
    const QByteArray edited = DrawingBytes();
    ASSERT_NE(edited, testsupport::ReadFileBytes(dxf));

    // Saved beside its drawing, opened again, saved again.
    const QString folder = FDir.path() + u'/';
    ASSERT_EQ(page->SaveToFilePath(folder), 0);
    const QString file = folder + page->GetStorageFileName();
    const QByteArray saved = testsupport::ReadFileBytes(file);
    EXPECT_EQ(QString::fromUtf8(saved).count(QStringLiteral("<CADCommand ")), 7);
    Mediator().Clear();
    ASSERT_GE(Pages()->Remove(page), 0);
    auto reopened = std::make_unique<TCaBluePrint>();
    TCaBluePrint* again = reopened.get();
    again->SetOwner(Pages());
    ASSERT_EQ(again->LoadFromFile(file), 0);
    ASSERT_GE(Pages()->IOwningList::Add(std::move(reopened)), 0);
    EXPECT_EQ(again->GetImageFile(), dxf);
    ASSERT_EQ(again->GetBackupCADCommandList()->Count(), 7);
    QTemporaryDir second;
    ASSERT_EQ(again->SaveToFilePath(second.path() + u'/'), 0);
    EXPECT_EQ(testsupport::ReadFileBytes(second.path() + u'/' + again->GetStorageFileName()), saved);

    // Shown again: the drawing file is read as it was and every edit is done again on it.
    Pages()->SetCurrentID(again->GetID());
    // (Its first showing takes the drawing's layers again; compared as a later showing.)
    Reload(again);
    Reload(again);
    EXPECT_EQ(DrawingBytes(), edited);
    EXPECT_EQ(ByHandle(Polyline), nullptr);
    EXPECT_EQ(ByHandle(Line145)->Layer()->Name, QStringLiteral("NewCustomEntity"));
    const auto* extended = static_cast<TsgDXFLine*>(ByHandle(shortLine));
    EXPECT_NEAR(std::max(extended->Point.X, extended->Point1.X), RightX, 1e-6);
    EXPECT_EQ(ByHandle(Line146)->Layer()->Name, QStringLiteral("NewCustomEntity"));
}

} // namespace
