/*
 * Checks how a digitizer shape keeps its links, points and undo state. The links to the section
 * shape, label and exponent shape are held as id paths and resolved through the project when asked
 * for, so the tests change a path or remove an item and then look at what the getters return.
 * Further tests follow a shape through its XML element, through a paste into another project, and
 * through a memento that is taken, followed by edits and then restored. The fixture supplies the
 * shared project, page, component and section.
 */
#include "ShapesTestSupport.h"
#include <gtest/gtest.h>

namespace {

using DigitizerShapeTest = TShapesTest;

TEST_F(DigitizerShapeTest, ComponentPathDropsTheSectionAndItsList)
{
    // The last two path parts are cut off: 1\7\12\15 becomes 1\7. With two parts or fewer nothing
    // is left. An empty part still counts, so the doubled separator in the last case makes three
    // parts and leaves 5.
    const struct {
        const char* Section;
        const char* Component;
    } cases[] = {{"", ""}, {"5", ""}, {"5\\9", ""}, {"5\\9\\11", "5"}, {"1\\7\\12\\15", "1\\7"},
                 {"\\5", ""}, {"5\\\\9", "5"}};
    // One shape takes the paths in turn, so each result has to come from the newest path and not
    // from an earlier one.
    TCaDigitizerShape shape;
    for (const auto& c : cases) {
        shape.SetSectionShapeIdPath(QString::fromLatin1(c.Section));
        EXPECT_EQ(shape.GetComponentIdPath(), QString::fromLatin1(c.Component)) << c.Section;
    }
}

TEST_F(DigitizerShapeTest, LinksResolveThroughTheProjectAndNeverFollowFreedItems)
{
    TCaDigitizerShape* shape = NewLine({{0, 0}, {10, 0}});
    EXPECT_EQ(shape->GetComponentIdPath(), FComp->GetIDPath());
    EXPECT_EQ(shape->GetSectionShape(), FSection);
    EXPECT_EQ(shape->GetOwnerComponent(), FComp);
    EXPECT_FALSE(shape->GetIsParasitic());
    // The flag is changed after the link was resolved, so the shape has to ask the component each
    // time instead of keeping a copy.
    FComp->Parasitic = true;
    EXPECT_TRUE(shape->GetIsParasitic());
    EXPECT_EQ(shape->GetSectionShapeListener(), nullptr);

    // Points changing reach the section shape.
    shape->GetPointList()->GetPoint(0)->SetX(1);
    EXPECT_FALSE(FSection->Notices.empty());
    EXPECT_EQ(FSection->Notices.back(), shape);

    // The label and the exponent shape are found by class.
    auto* label = NewShape<TCaLabel>();
    label->SetOwnerShape(shape);
    auto* exponent = NewShape<TCaExponentShape>();
    // This path leads to a live item of the wrong class, which must count as no label at all.
    shape->SetLabelIdPath(exponent->GetIDPath());
    EXPECT_EQ(shape->GetCaLabel(), nullptr);
    shape->SetLabelIdPath(label->GetIDPath());
    shape->SetExponentShapeIDPath(exponent->GetIDPath());
    EXPECT_EQ(shape->GetCaLabel(), label);
    EXPECT_TRUE(shape->IsLabelShown());
    label->SetVisible(false);
    EXPECT_FALSE(shape->IsLabelShown());
    // The calls work as an iteration: the shape itself starts it, each result is passed back in to
    // get the next one, and null ends it.
    EXPECT_EQ(shape->QueryRelativeObject(shape), FSection);
    EXPECT_EQ(shape->QueryRelativeObject(FSection), label);
    EXPECT_EQ(shape->QueryRelativeObject(label), exponent);
    EXPECT_EQ(shape->QueryRelativeObject(exponent), nullptr);

    // A new section path drops the section shape but keeps the owner component.
    shape->SetSectionShapeIdPath(QStringLiteral("1\\2\\3"));
    // The component part of the new path is 1, yet the owner component found earlier stays in
    // place.
    EXPECT_EQ(shape->GetSectionShape(), nullptr);
    EXPECT_EQ(shape->GetOwnerComponent(), FComp);

    // Freed items are looked up again, never followed.
    shape->SetSectionShapeIdPath(FSection->GetIDPath());
    (void)FProject.Remove(FComp);
    // Removing the component takes its section away too, so both lookups below return null. The
    // fixture's own pointer is cleared because it no longer leads to anything.
    FComp = nullptr;
    EXPECT_EQ(shape->GetSectionShape(), nullptr);
    EXPECT_EQ(shape->GetOwnerComponent(), nullptr);
    FPage->Shapes().Delete(FPage->Shapes().IndexOf(label));
    EXPECT_EQ(shape->GetCaLabel(), nullptr);
    // With no owner component left to ask, the answer falls back to false.
    EXPECT_FALSE(shape->GetIsParasitic());
}

TEST_F(DigitizerShapeTest, ShapeElementRoundTripsWithItsParasiticPaths)
{
    TCaDigitizerShape* shape = NewLine({{1.25, 2}, {3, 4}});
    // The angle brackets must come out as &lt; and &gt; in the Name attribute.
    shape->SetName(QStringLiteral("管道<1>"));
    shape->SetLabelIdPath(QString());
    // Two points of another shape hang on this one.
    TCaDigitizerShape* parasite = NewLine({}, false);
    QStringList paths;
    for (int i = 0; i < 2; ++i) {
        auto point = std::make_unique<TCaParasiticPoint>();
        point->SetOwner(parasite->GetPointList());
        // The path is read after the owner is set and before Add, since std::move gives the point
        // away.
        paths << point->GetIDPath();
        ASSERT_GE(parasite->GetPointList()->Add(std::move(point)), 0);
        shape->GetParasiticPointList()->AddPointIdPath(paths.last());
    }
    shape->GetParasiticPointList()->AddPointIdPath(QStringLiteral("77\\78"));   // gone: not written
    const QString text = WrittenText(shape, QStringLiteral("Shape"));
    EXPECT_TRUE(text.startsWith(QStringLiteral("<Shape ID=\"%1\" ShapeType=\"TCaDigitizerShape\" Name=\"管道&lt;1&gt;\" "
                                               "LabIdPath=\"\" SSIdPath=\"%2\" ExpSIDPath=\"\" Location=\"\"><ShapeData ")
                                    .arg(shape->GetID(), FSection->GetIDPath())))
        << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("<ShapeGraphic GraphicType=\"TCaShapeLine\"")));
    // Matching the end of the text proves that exactly these two items follow the shape data, in
    // the order they were added.
    EXPECT_TRUE(text.endsWith(QStringLiteral("<Item IDPATH=\"%1\"></Item><Item IDPATH=\"%2\"></Item></Shape>")
                                  .arg(paths[0], paths[1])))
        << qPrintable(text);

    auto* copy = NewShape<TCaDigitizerShape>();
    ReadInto(copy, QStringLiteral("Shape"), text);
    EXPECT_TRUE(copy->ShapeGraphic()->ClassNameIs(QStringLiteral("TCaShapeLine")));
    EXPECT_EQ(copy->GetPointList()->Count(), 2);
    // Reading keeps the parasitic links as plain paths that are still to be resolved.
    EXPECT_EQ(copy->GetParasiticPointList()->PendingPaths(), paths);
    QString again = WrittenText(copy, QStringLiteral("Shape"));
    // Equal text covers the ID attribute as well, so after reading, the copy writes the ID of the
    // original shape.
    EXPECT_EQ(again, text);
}

TEST_F(DigitizerShapeTest, ReadingRequiresIdAndName)
{
    auto* shape = NewShape<TCaDigitizerShape>();
    // The element below has no LabIdPath, and this old value must be reset to empty, not left
    // standing.
    shape->SetLabelIdPath(QStringLiteral("old"));
    ReadInto(shape, QStringLiteral("Shape"), QStringLiteral("<Shape ID=\"12\" Name=\"n\" SSIdPath=\"1\\2\"/>"));
    EXPECT_EQ(shape->GetLabelIdPath(), QString());
    EXPECT_EQ(shape->GetSectionShapeIdPath(), QStringLiteral("1\\2"));
    EXPECT_EQ(shape->GetShapeLocation(), QString());
    // In turn: no name, no ID, an ID that is not a number, and a graphic element without its type.
    for (const char* bad : {"<Shape ID=\"12\"/>", "<Shape Name=\"n\"/>", "<Shape ID=\"x\" Name=\"n\"/>",
                            "<Shape ID=\"12\" Name=\"n\"><ShapeGraphic/></Shape>"})
        EXPECT_THROW(ReadInto(shape, QStringLiteral("Shape"), QString::fromLatin1(bad)), ECaException) << bad;
}

TEST_F(DigitizerShapeTest, PasteCopiesIntoTheDestinationOrLeavesTheSourceAlone)
{
    TPasteList source;
    source.SetOwner(FPage);
    auto owned = std::make_unique<TCaDigitizerShape>();
    owned->SetOwner(&source);
    TCaDigitizerShape* shape = owned.get();
    ASSERT_GE(source.Add(owned.release()), 0);
    shape->SetSectionShapeIdPath(QStringLiteral("1\\2\\3"));
    shape->GetPointList()->AddPoint(5, 6, nullptr);

    TTestProject dst;
    // The source list has no Target yet, so the paste yields null and must leave the list, the
    // points and the section path as they were.
    EXPECT_EQ(shape->AddToProject(&dst, nullptr, nullptr), nullptr);
    EXPECT_EQ(source.Count(), 1);
    EXPECT_EQ(shape->GetPointList()->Count(), 1);
    EXPECT_EQ(shape->GetSectionShapeIdPath(), QStringLiteral("1\\2\\3"));

    TTestShapeList target;
    source.Target = &target;
    auto* copy = dynamic_cast<TCaDigitizerShape*>(shape->AddToProject(&dst, nullptr, nullptr));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(target.GetItem(0), copy);
    EXPECT_EQ(copy->GetSectionShapeIdPath(), QStringLiteral("1\\2\\3"));
    EXPECT_EQ(copy->GetPointList()->GetPoint(0)->GetY(), 6);
    EXPECT_EQ(shape->AddToProject(&dst, nullptr, nullptr), copy);   // once per destination

    // Re-linking with the pasted section shape.
    copy->SetRelation(FSection);
    // One SetRelation call links both sides: the section receives the path of the copy, and the
    // copy receives the path of the section in place of the pasted 1\2\3.
    EXPECT_EQ(FSection->DrawPath, copy->GetIDPath());
    EXPECT_EQ(copy->GetSectionShapeIdPath(), FSection->GetIDPath());
    auto* exponent = NewShape<TCaExponentShape>();
    copy->SetRelation(exponent);
    EXPECT_EQ(copy->GetExponentShapeIDPath(), exponent->GetIDPath());
    EXPECT_EQ(exponent->GetMasterShapeIDPath(), copy->GetIDPath());
    // Both lists are emptied while dst and target still exist; at the end of the scope the locals
    // are destroyed in reverse order, target first.
    source.Clear();
    target.Clear();
}

TEST_F(DigitizerShapeTest, RelationWithTheSectionTellsTheComponentItsPage)
{
    TCaDigitizerShape* shape = NewLine({{0, 0}}, false);
    shape->SetRelation(FSection);
    // The component must get exactly one entry, the path of the page that holds the shape.
    EXPECT_EQ(FComp->BluePrints, QStringList{FPage->GetIDPath()});
}

TEST_F(DigitizerShapeTest, UndoRestoresPathsPointsAndGraphicClass)
{
    TCaDigitizerShape* shape = NewLine({{0, 0}, {10, 0}});
    shape->SetLabelIdPath(QStringLiteral("9\\9"));
    TCaDigitizerShapeMemenTo memo;
    memo.MemenTo(shape);
    EXPECT_EQ(memo.ItemIndex(), FPage->Shapes().IndexOf(shape));

    shape->SetLabelIdPath(QString());
    shape->SetSectionShapeIdPath(QStringLiteral("4\\4\\4"));
    shape->GetPointList()->GetPoint(1)->SetX(20);
    shape->GetPointList()->AddPoint(30, 0, nullptr);
    shape->SetGraphicClassType(TCaShapeNone::StaticClass());
    shape->SetIsAdded(false);

    memo.RestoreTo(shape);
    EXPECT_EQ(shape->GetLabelIdPath(), QStringLiteral("9\\9"));
    EXPECT_EQ(shape->GetSectionShapeIdPath(), FSection->GetIDPath());
    EXPECT_EQ(shape->GetSectionShape(), FSection);
    // An assertion and not an expectation, because point 1 is read next. The third point must be
    // gone and the X of 20 must be back at 10.
    ASSERT_EQ(shape->GetPointList()->Count(), 2);
    EXPECT_EQ(shape->GetPointList()->GetPoint(1)->GetX(), 10);
    EXPECT_TRUE(shape->ShapeGraphic()->ClassNameIs(QStringLiteral("TCaShapeLine")));
    EXPECT_TRUE(shape->GetIsAdded());
}

// Most shapes of a large project never host a parasitic point: a shape makes its list only when
// one comes, and a snapshot taken before gives that state back.
TEST_F(DigitizerShapeTest, UndoRestoresAShapeThatHadNoParasiticList)
{
    TCaDigitizerShape* shape = NewLine({{0, 0}, {10, 0}});
    // FindParasiticPointList just looks, while GetParasiticPointList makes the list when there is
    // none, so the check for a missing list has to use the former.
    EXPECT_EQ(shape->FindParasiticPointList(), nullptr);
    TCaDigitizerShapeMemenTo bare;
    bare.MemenTo(shape);
    bare.RestoreTo(shape);
    EXPECT_EQ(shape->FindParasiticPointList(), nullptr);

    shape->GetParasiticPointList()->AddPointIdPath(QStringLiteral("7\\7"));
    EXPECT_TRUE(shape->HasParasiticPoints());
    bare.RestoreTo(shape);
    EXPECT_FALSE(shape->HasParasiticPoints());
    EXPECT_TRUE(shape->GetParasiticPointList()->PendingPaths().isEmpty());
}

// The mouse and last-hit positions are a graphic's own helpers. A graphic given the data of a
// placed shape numbers them at once, as every item made in a project is numbered; a shape read
// from a file (nothing is numbered while a project is read) makes them when first asked, owned
// by the shape data, without a number or an index entry.
TEST_F(DigitizerShapeTest, HelperPointsOfAReadShapeAreMadeWhenAskedWithoutANumber)
{
    auto* index = dynamic_cast<TCaHashTable*>(FProject.GetHashObject());
    ASSERT_NE(index, nullptr);
    TCaDigitizerShape* placed = NewLine({{0, 0}, {10, 0}});
    EXPECT_NE(placed->GetMousePoint()->GetIDValue(), 0u);
    EXPECT_NE(placed->GetLastHitCoord()->GetIDValue(), 0u);

    FProject.SetPrjStatus(psLoading);
    TCaDigitizerShape* read = NewLine({{0, 0}, {10, 0}});
    // The project is running again before the helpers are asked for, so their missing number comes
    // from the way they are made and not from the loading state.
    FProject.SetPrjStatus(psRunning);
    // Counted after the shape exists and before its helpers do, so an index entry made for either
    // helper would show up at the end.
    const int entries = index->Count();
    TCaPoint* mouse = read->GetMousePoint();
    TCaPoint* hit = read->GetLastHitCoord();
    EXPECT_NE(mouse, hit);
    EXPECT_EQ(read->GetMousePoint(), mouse);   // made once
    for (TCaPoint* p : {mouse, hit}) {
        EXPECT_EQ(p->GetOwner(), read->GetShapeData());
        EXPECT_EQ(p->GetIDValue(), 0u);
    }
    mouse->SetX(12);
    EXPECT_EQ(mouse->GetX(), 12);
    EXPECT_EQ(index->Count(), entries);
}

} // namespace
