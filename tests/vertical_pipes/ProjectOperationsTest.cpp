// Project-wide operations after opening and merging: floors and pages, shapes and sections, the
// selection of a component's shapes, summaries without results and the bill exports.
#include "BusiModel/component_sets/unCaCompBusiType.h"
#include "BusiModel/foundation/unCaSAXHandler.h"
#include "BusiModel/project/unCaFloor.h"
#include "BusiModel/quantities/unCaCompSummary.h"
#include "BusiModel/shapes/unCaDigitizerShapeList.h"
#include "VerticalPipesTestSupport.h"
#include "BusiModel/foundation/unCaXMLUtils.h"
#include <QBuffer>
#include <functional>

namespace {

using ProjectOperationsTest = VerticalPipesTest;

// Each floor's list must be rebuilt from the pages, matched by floor name. One page names the
// first floor, so that floor ends with one path and the second ends with none.
TEST_F(ProjectOperationsTest, EveryFloorListsThePagesThatNameIt)
{
    auto* floors = static_cast<TCaFloorList*>(Project->GetCompBusiType()->GetFloorList());
    int code = 0;
    // The pre-increment gives the codes "1" and "2" in the order of the names.
    for (const char16_t* name : { u"一层", u"二层" }) {
        auto floor = std::make_unique<TCaFloor>();
        floor->SetFloor(QString::number(++code));
        floor->SetFloorName(QString::fromUtf16(name));
        // Seeds both lists with a path that belongs to no page. Without it the empty check on the
        // second floor would pass even if old entries were kept.
        floor->AddBluePrint(QStringLiteral("stale"));
        // release() gives up the smart pointer's ownership as the floor goes into the list; a
        // negative index counts as failure and ends the test.
        ASSERT_GE(floors->Add(floor.release()), 0);
    }
    TCaBluePrint* first = Page();
    first->AddFloor(QStringLiteral("一层"));
    // Has to run after AddFloor, since the page's floor names are what the relation is worked out
    // from.
    Project->HandleBluePrintAndFloorRelation();
    EXPECT_EQ(floors->GetFloorByName(QStringLiteral("一层"))->GetBluePrintIDpathList(), QStringList { first->GetIDPath() });
    EXPECT_TRUE(floors->GetFloorByName(QStringLiteral("二层"))->GetBluePrintIDpathList().isEmpty());
}

// Sections and shapes hold each other's ID path, so both directions are broken and repaired in
// turn: first section to shape, from an index on, then shape to section for a whole component.
TEST_F(ProjectOperationsTest, ShapesAndSectionsFindEachOtherAgainAfterAMerge)
{
    TCaComponentSet* set = NewSet(QStringLiteral("管"), QStringLiteral("电气"), QStringLiteral("配管、配线"),
        QStringLiteral("电气配管"), { { cdHorizontal, {} } });
    TCaComponent* comp = Place(set);
    TCaDigitizerShape* first = Draw(comp, TCaShapeLine::StaticClass(), { { 0, 0 }, { 10, 0 } });
    TCaDigitizerShape* second = Draw(comp, TCaShapeLine::StaticClass(), { { 0, 5 }, { 10, 5 } });
    // Draw appends one section per call, so section 0 goes with the first shape and section 1 with
    // the second.
    TCaSectionShape* firstSection = comp->GetSectionShapeList()->GetSection(0);
    TCaSectionShape* secondSection = comp->GetSectionShapeList()->GetSection(1);
    const QString firstPath = first->GetIDPath(), secondPath = second->GetIDPath();

    // Both links get a wrong value, so a repaired one can be told from one that was skipped.
    firstSection->SetDrawShapeIdPath(QStringLiteral("x"));
    secondSection->SetDrawShapeIdPath(QStringLiteral("x"));
    // The start is the second shape's own place in the page's list. The first shape lies before
    // it, which is why its section must still hold "x" afterwards.
    const int from = Page()->GetDigitizerShapeList()->IndexOf(second);
    Project->UpdateMergeBaseShapeIDPath(Page(), from);
    EXPECT_EQ(firstSection->GetDrawShapeIdPath(), QStringLiteral("x")) << "before the index: left alone";
    EXPECT_EQ(secondSection->GetDrawShapeIdPath(), secondPath);
    // Puts back the link that the partial update left at "x", so that both sections name their
    // real shapes before the opposite direction is tested.
    firstSection->SetDrawShapeIdPath(firstPath);

    // The sections' links are right by now; the shapes' links back are the broken side.
    first->SetSectionShapeIdPath(QStringLiteral("y"));
    second->SetSectionShapeIdPath(QStringLiteral("y"));
    Project->UpdateComponentBaseShapeSectionId(comp, 0, 0);
    EXPECT_EQ(first->GetSectionShapeIdPath(), firstSection->GetIDPath());
    EXPECT_EQ(second->GetSectionShapeIdPath(), secondSection->GetIDPath());
}

// Selecting by component must replace the old selection, not add to it: the foreign shape is
// cleared, both of the component's shapes are set, and the first one drawn becomes current.
TEST_F(ProjectOperationsTest, AComponentsShapesOnTheCurrentPageBecomeTheSelection)
{
    TCaComponentSet* set = NewSet(QStringLiteral("管"), QStringLiteral("电气"), QStringLiteral("配管、配线"),
        QStringLiteral("电气配管"), { { cdHorizontal, {} } });
    // A second component of the same set on the same page, so that neither set nor page is enough
    // to pick the right shapes.
    TCaComponent* other = Place(set);
    TCaDigitizerShape* otherShape = Draw(other, TCaShapeLine::StaticClass(), { { 0, 20 }, { 10, 20 } });
    TCaComponent* comp = Place(set);
    TCaDigitizerShape* first = Draw(comp, TCaShapeLine::StaticClass(), { { 0, 0 }, { 10, 0 } });
    TCaDigitizerShape* second = Draw(comp, TCaShapeLine::StaticClass(), { { 0, 5 }, { 10, 5 } });
    // Starts with the foreign shape both selected and current, so the call has to undo two
    // separate states.
    otherShape->SetSelected(true);
    Page()->SetCurBaseShape(otherShape);
    Project->SelectBaseShape(comp);
    EXPECT_FALSE(otherShape->GetSelected());
    EXPECT_TRUE(first->GetSelected());
    EXPECT_TRUE(second->GetSelected());
    EXPECT_EQ(Page()->GetCurBaseShape(), first);
    // Nothing to select raises nothing.
    Project->SelectBaseShape(nullptr);
}

// One summary is loaded from XML and one is built by UpdateData. The parameter's group decides
// which survives: "计算结果" keeps it, "属性" does not.
TEST_F(ProjectOperationsTest, SummariesWithoutCalculatedResultsAreDropped)
{
    auto* summaries = Project->GetCompSummaryListObj();
    // Makes a component with a single parameter "长度" = 1. The two callers differ in name and
    // group, so the group is what the test turns on.
    const auto addComp = [&](const QString& AName, const QString& AGroup) {
        auto owned = std::make_unique<TCaComponent>();
        TCaComponent* comp = owned.get();
        comp->SetOwner(Project->GetCaComponentList());
        comp->SetName(AName);
        // The qualified call picks the overload that takes a unique_ptr. The list owns the
        // component from here on, and comp stays usable as a plain pointer.
        EXPECT_GE(Project->GetCaComponentList()->IOwningList::Add(std::move(owned)), 0);
        comp->GetParamList()->AddParam(QStringLiteral("长度"), QStringLiteral("长度"), QStringLiteral("1"), true, AGroup,
            ptNumber, pitCommon, etEditBox);
        (void)comp->Calc();
        return comp;
    };
    // An older file's summary of a component whose result has since become a property.
    TCaComponent* wire = addComp(QStringLiteral("线"), QStringLiteral("属性"));
    // RCIPL carries the wire's ID path, which ties the loaded summary to that component; the
    // CompCount check below confirms that the path was resolved.
    SAXReadBytes(QStringLiteral("<COMPSUMLIST ID=\"1\"><COMPSUMMARY ID=\"5\" NM=\"线\" RCIPL=\"%1\"></COMPSUMMARY>"
                                "</COMPSUMLIST>").arg(wire->GetIDPath()).toUtf8(), summaries);
    ASSERT_EQ(summaries->Count(), 1);
    TCaCompSummary* dropped = summaries->GetSummary(0);
    ASSERT_EQ(dropped->CompCount(), 1);
    TCaComponent* pipe = addComp(QStringLiteral("管"), QStringLiteral("计算结果"));
    summaries->UpdateData(pipe, true);
    auto* kept = dynamic_cast<TCaCompSummary*>(pipe->GetCompSummaryByIDPath());
    // The pipe must have a summary of its own. Had it been merged into the loaded one, the counts
    // below would prove nothing.
    ASSERT_TRUE(kept && kept != dropped);

    Project->RemoveNonCodeSummary();
    // Two summaries go in and one is left. The check looks for kept, as dropped may no longer
    // point to a live object after the removal.
    EXPECT_GE(summaries->IndexOf(kept), 0);
    EXPECT_EQ(summaries->Count(), 1);
    EXPECT_EQ(Project->SetLinkStatToQDDEItem(), 0);
}

TEST_F(ProjectOperationsTest, BillExportsAnswerMinusOneWhenTheExporterRaises)
{
    using TExport = std::function<int(QIODevice*)>;
    // The wrappers give six exporters with different argument lists one signature, so a single
    // loop can put them through the same success and failure checks.
    const TExport exports[] = {
        [&](QIODevice* s) { return Project->ExportSJQD(s, true, QStringLiteral("工程")); },
        [&](QIODevice* s) { return Project->ExportSJQDForBudget(s, true, QStringLiteral("工程"), QStringLiteral("全部")); },
        [&](QIODevice* s) { return Project->ExportSJQD_06(s, false, QStringLiteral("工程")); },
        [&](QIODevice* s) { return Project->ExportSJQD_06ForBudget(s, false, QStringLiteral("工程"), QStringLiteral("全部")); },
        [&](QIODevice* s) { return Project->ExportToValuation(s, true, QStringLiteral("工程")); },
        [&](QIODevice* s) { return Project->ExportToValuationForBudget(s, true, QStringLiteral("工程"), QStringLiteral("全部")); },
    };
    for (const TExport& run : exports) {
        // A new buffer per exporter, so the size check can't be met by bytes from an earlier run.
        QBuffer written;
        ASSERT_TRUE(written.open(QIODevice::WriteOnly));
        EXPECT_EQ(run(&written), 0);
        EXPECT_GT(written.size(), 0);
        // From the second exporter on, the previous round has left an error message behind, so
        // this also checks that a successful export resets it.
        EXPECT_TRUE(Project->GetLastExportError().isEmpty());
        // A stream that takes nothing makes the exporter raise: -1, and the message is kept.
        QBuffer closed;
        // The buffer was not opened, so writing to it fails.
        EXPECT_EQ(run(&closed), -1);
        EXPECT_EQ(Project->GetLastExportError(), WriteErrorMessage());
    }
}

// Three components cover the cases: one drawn on a page, one naming a page the project does not
// have, and one with no page at all. Only the first stays.
TEST_F(ProjectOperationsTest, ComponentsOnNoPageAreDropped)
{
    TCaComponentSet* set = NewSet(QStringLiteral("管"), QStringLiteral("电气"), QStringLiteral("配管、配线"),
        QStringLiteral("电气配管"), { { cdHorizontal, {} } });
    TCaComponent* drawn = Place(set);
    Draw(drawn, TCaShapeLine::StaticClass(), { { 0, 0 }, { 10, 0 } });
    TCaComponent* lost = Place(set);
    // The escaped literal is the path 1\99; the test creates no page with that path.
    lost->AddBluePrintIDPath(QStringLiteral("1\\99"));
    Place(set);
    Project->RemoveComponetWithoutUsefulBluePrintInfo();
    // Fatal on purpose: with an empty list, the GetItem(0) that follows would have nothing to
    // return.
    ASSERT_EQ(Project->GetCaComponentList()->Count(), 1);
    EXPECT_EQ(Project->GetCaComponentList()->GetItem(0), drawn);
}

} // namespace
