#include "BusiModel/geometry/unBitmap32.h"
#include "Drawing/cad/kit/unsgCADRender.h"
#include "Drawing/cad/kit/unsgCADdxfImage.h"
#include "Drawing/cad/unCaCADEntityEditOper.h"
#include <functional>
#include <gtest/gtest.h>

// The spatial index a drawing keeps between renders is trusted while the entities' change stamp
// stays: every edit of a layout's list or of a box, by any path, moves the stamp, and the next
// render draws what a render with a fresh cache draws.

namespace {

constexpr int Size = 100;

TsgDXFLine* Line(TsgDXFConverter* C, TsgDXFGroup* G, double X1, double Y1, double X2, double Y2, int AColor)
{
    auto l = std::make_unique<TsgDXFLine>();
    l->Point = {X1, Y1, 0};
    l->Point1 = {X2, Y2, 0};
    l->SetColor(TsgColorCAD::Index(AColor));
    auto* e = static_cast<TsgDXFLine*>(G->AddEntity(std::move(l)));
    C->Loads(e);
    return e;
}

// A model of lines through pixel centres, two of them on the same pixels (the later one shows),
// one out of the view, and an insert; made before the first render, so that an edit moves the
// change stamp only by what it does itself.
struct TModel {
    TsgCADImage Image;
    TsgDXFConverter* Conv = Image.Converter();
    TsgDXFLayout* Layout = Conv->ModelLayout();
    TsgDXFBlock *Small = nullptr, *Large = nullptr;
    TsgDXFLine *Red = nullptr, *Green = nullptr, *Blue = nullptr, *Parked = nullptr;
    TsgDXFInsert* Insert = nullptr;
    // A loaded line in no group, in the view (magenta).
    std::unique_ptr<TsgDXFLine> Spare;
    // Entities taken out, kept alive so that nothing is freed while a case runs.
    std::vector<std::unique_ptr<TsgDXFEntity>> Taken;

    TModel()
    {
        // Inserted at (20, 30.5), the small block lies out of the view, the large one in it.
        for (auto [block, name, from, to] : {std::tuple{&Small, "SMALL", 480.0, 485.0}, {&Large, "LARGE", 0.0, 30.0}}) {
            auto b = std::make_unique<TsgDXFBlock>();
            b->Name = QString::fromLatin1(name);
            *block = Conv->AddBlock(std::move(b));
            Line(Conv, *block, from, 0, to, 0, 2);
        }
        Red = Line(Conv, Layout, 10, 80.5, 30, 80.5, 1);
        Green = Line(Conv, Layout, 40, 60.5, 60, 60.5, 3);
        Blue = Line(Conv, Layout, 40, 60.5, 60, 60.5, 5);
        Parked = Line(Conv, Layout, 500, 500.5, 520, 500.5, 4);
        auto insert = std::make_unique<TsgDXFInsert>();
        insert->Point = {20, 30.5, 0};
        insert->SetBlock(Small);
        Insert = static_cast<TsgDXFInsert*>(Layout->AddEntity(std::move(insert)));
        Conv->Loads(Insert);
        Spare = std::make_unique<TsgDXFLine>();
        Spare->Point = {70, 10.5, 0};
        Spare->Point1 = {90, 10.5, 0};
        Spare->SetColor(TsgColorCAD::Index(6));
        Spare->Loads(Conv);
        Image.DrawMatrix = QTransform(1, 0, 0, -1, 0, Size);
    }

    // Through the image's own cache (the index of the render before).
    QImage Kept(int ABands)
    {
        TBitmap32 b(Size, Size);
        Image.DrawToBuffer(b, ABands);
        return b.Image().copy();
    }
    QImage Fresh(int ABands)
    {
        TsgCADRenderCache cache;
        TBitmap32 b(Size, Size);
        sgRenderImage(Image, cache, b, ABands);
        return b.Image().copy();
    }
    // The parked line's points moved into the view (its box not yet recomputed).
    void UnparkPoints()
    {
        Parked->Point = {50, 20.5, 0};
        Parked->Point1 = {70, 20.5, 0};
    }
};

struct TEdit {
    const char* Name;
    std::function<void(TModel&)> Edit;
    // Puts the model back as it was, drawn in between (none: the edit is not undone).
    std::function<void(TModel&)> Undo = {};
};

const std::vector<TEdit>& Edits()
{
    static const std::vector<TEdit> edits = {
        {"added", [](TModel& M) { Line(M.Conv, M.Layout, 70, 10.5, 90, 10.5, 6); }},
        {"deleted", [](TModel& M) { M.Taken.push_back(M.Conv->RemoveEntity(M.Red, false)); },
         [](TModel& M) { M.Conv->AddEntity(std::move(M.Taken.back())); }},
        {"moved, the converter's Loads",
         [](TModel& M) {
             M.UnparkPoints();
             M.Conv->Loads(M.Parked);
         }},
        {"moved, the entity's Loads",
         [](TModel& M) {
             M.UnparkPoints();
             M.Parked->Loads(M.Conv);
         },
         [](TModel& M) {
             M.Parked->Point = {500, 500.5, 0};
             M.Parked->Point1 = {520, 500.5, 0};
             M.Parked->Loads(M.Conv);
         }},
        {"moved by the edit command", [](TModel& M) { TCaCADEntityEditOper::OffsetEntity(M.Conv, M.Parked, -450, -480); },
         [](TModel& M) { TCaCADEntityEditOper::OffsetEntity(M.Conv, M.Parked, 450, 480); }},
        {"box copied by AssignEntity", [](TModel& M) { M.Parked->AssignEntity(M.Spare.get()); }},
        {"replaced in the same number of entities",
         [](TModel& M) {
             M.Taken.push_back(M.Conv->RemoveEntity(M.Red, false));
             M.Conv->AddEntity(std::move(M.Spare));
         }},
        {"reordered", [](TModel& M) { M.Layout->AddEntity(M.Layout->Extract(M.Green)); },
         [](TModel& M) { M.Layout->AddEntity(M.Layout->Extract(M.Blue)); }},
        {"loaded again by range",
         [](TModel& M) {
             M.UnparkPoints();
             M.Layout->LoadsRange(M.Conv, 0, M.Layout->Count());
         }},
        {"layout loaded as a group",
         [](TModel& M) {
             M.UnparkPoints();
             M.Layout->Loads(M.Conv);
         }},
        {"every box again",
         [](TModel& M) {
             M.UnparkPoints();
             M.Conv->LoadsAll();
         }},
        {"block contents changed",
         [](TModel& M) {
             Line(M.Conv, M.Small, 0, 0, 0, 40, 2);
             M.Conv->NewBoxStamp();
             M.Conv->Loads(M.Insert);
         }},
        {"insert of another block",
         [](TModel& M) {
             M.Insert->SetBlock(M.Large);
             M.Conv->Loads(M.Insert);
         },
         [](TModel& M) {
             M.Insert->SetBlock(M.Small);
             M.Conv->Loads(M.Insert);
         }},
    };
    return edits;
}

} // namespace

TEST(CadIndexStampTest, EditsBetweenRendersDrawAsAFreshRenderInOneAndSixteenBands)
{
    for (const TEdit& edit : Edits())
        for (int bands : {1, 16}) {
            SCOPED_TRACE(testing::Message() << edit.Name << ", " << bands << " bands");
            TModel m;
            const QImage before = m.Kept(bands);
            ASSERT_TRUE(before == m.Fresh(bands));
            edit.Edit(m);
            const QImage after = m.Kept(bands);
            EXPECT_TRUE(after == m.Fresh(bands));
            // The edit shows: a stale index would draw the picture before it.
            EXPECT_FALSE(after == before);
            if (edit.Undo) {
                edit.Undo(m);
                const QImage undone = m.Kept(bands);
                EXPECT_TRUE(undone == m.Fresh(bands));
                EXPECT_TRUE(undone == before);
            }
        }
}

// Each edit of the model moves the stamp on; reading and drawing leave it, and a render with
// nothing changed finds its index current by the stamp alone.
TEST(CadIndexStampTest, EveryEditMovesTheStampAndRendersLeaveIt)
{
    TModel m;
    const auto moves = [](const char* AName, const std::function<void()>& AStep) {
        const quint64 was = TsgDXFEntity::ChangeStamp();
        AStep();
        EXPECT_NE(TsgDXFEntity::ChangeStamp(), was) << AName;
    };
    TsgCADRenderCache cache;
    TBitmap32 b(Size, Size);
    sgRenderImage(m.Image, cache, b, 4);
    const quint64 rendered = TsgDXFEntity::ChangeStamp();
    sgRenderImage(m.Image, cache, b, 4);
    (void)m.Layout->Entities(0)->FBoxRect();
    (void)m.Layout->IndexOfEntity(m.Red);
    EXPECT_EQ(TsgDXFEntity::ChangeStamp(), rendered);
    EXPECT_EQ(cache.Indexes.at(m.Layout).Changes, rendered);

    moves("AddEntity", [&] { m.Layout->AddEntity(std::make_unique<TsgDXFLine>()); });
    moves("Extract", [&] { m.Taken.push_back(m.Layout->Extract(m.Red)); });
    moves("the entity's Loads", [&] { m.Green->Loads(nullptr); });
    moves("the converter's Loads", [&] { m.Conv->Loads(m.Green); });
    moves("AssignEntity", [&] { m.Parked->AssignEntity(m.Spare.get()); });
    moves("LoadsRange", [&] { m.Layout->LoadsRange(m.Conv, 0, 1); });
    moves("UpdateBox", [&] { m.Layout->UpdateBox(); });
    moves("ContentsBox", [&] {
        m.Conv->NewBoxStamp();
        (void)m.Small->ContentsBox(m.Conv);
    });
    moves("ClearEntities", [&] { m.Small->ClearEntities(); });

    // Made again for the model as it is now, at the stamp of now.
    sgRenderImage(m.Image, cache, b, 4);
    EXPECT_EQ(cache.Indexes.at(m.Layout).Changes, TsgDXFEntity::ChangeStamp());
}
