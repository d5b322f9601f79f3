// The recognition helper's own state without a page: creation defaults, the toggled lists,
// the line runs and their points, stopping a pick, the settings switch and the ruler's prompts.
#include "../support/CadDrawingStandIn.h"
#include "../support/TestSupport.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unCaConsts.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/recognition/unCaCorePipeItem.h"
#include "Drawing/recognition/unCaImageCADOper.h"
#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QMetaProperty>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(RecognitionHelper, CreationDefaults)
{
    // Both constructor arguments are null, so what the checks below read comes from the helper
    // alone, not from a view or a mediator.
    TCaImageCADOper oper(nullptr, nullptr);
    // Flags, counts and lengths are all cast to double so that one table can hold them: true reads
    // as 1, false as 0, and the small whole numbers used here are exact.
    struct TCase {
        const char* Name;
        double Value;
        double Expected;
    };
    const TCase cases[] = {
        {"HasPaintedMergeDtc", double(oper.HasPaintedMergeDtc()), 1},
        {"AutoAdjust", double(oper.AutoAdjust()), 0},
        {"AdjustLen", double(oper.AdjustLen()), 0},
        {"EntitySize", double(oper.EntitySize()), 0},
        {"RootNumber", double(oper.RootNumber()), -1},
        {"IsChangeLoop", double(oper.IsChangeLoop()), 1},
        {"IsPointToPoint", double(oper.IsPointToPoint()), 0},
        {"IsMergeLines", double(oper.IsMergeLines()), 1},
        {"AutoBreak", double(oper.AutoBreak()), 0},
        {"BySameColor", double(oper.BySameColor()), 1},
        {"PipeDiameter", double(oper.PipeDiameter()), -1},
        {"IsDuplicate", double(oper.IsDuplicate()), 0},
        {"IsPullIn", double(oper.IsPullIn()), 0},
        {"IsMerge", double(oper.IsMerge()), 0},
        {"Angle", double(oper.Angle()), 0},
        {"Length", double(oper.Length()), 0},
        {"Distance", double(oper.Distance()), 0},
        {"DuctWidth", double(oper.DuctWidth()), 0},
        {"DuctHeight", double(oper.DuctHeight()), 0},
        {"LastPickState", double(oper.LastPickState()), 0},
    };
    // EXPECT rather than ASSERT lets the loop run on, so one wrong default does not hide the next;
    // the name in the message tells which row failed.
    for (const TCase& c : cases)
        EXPECT_EQ(c.Value, c.Expected) << c.Name;
    EXPECT_EQ(oper.Specification(), nullptr);
    EXPECT_EQ(oper.CadMainequipMsg(), nullptr);
    EXPECT_EQ(oper.CompInputParamForm(), nullptr);
    EXPECT_EQ(oper.MainEntity(), nullptr);
    EXPECT_TRUE(oper.SelectedEntities().empty() && oper.LineEntities().empty() && oper.LayerEntityList().empty());
    EXPECT_TRUE(oper.AssistantList().empty() && oper.List().empty() && oper.MeasurePointList().empty());
    // An event without a handler converts to false, so the expectation fails as soon as one of the
    // three has been set.
    EXPECT_FALSE(oper.OpenDistinguishEvent || oper.AfterDistiguishEvent || oper.RepaintImageEvent);
    // Without a page nothing is there to pick or convert.
    EXPECT_EQ(oper.GetCADImage(), nullptr);
    EXPECT_EQ(oper.PickupEntity(10, 10), nullptr);
    EXPECT_EQ(oper.FindInsertAtPoint({10, 10, 0}), nullptr);
}

TEST(RecognitionHelper, ADoubleToggleLeavesAnEntityUnpickedAndNoneChangesNothing)
{
    // Declared before the helper and therefore destroyed after it, so the raw entity pointers in
    // the helper's lists stay valid as long as the helper lives.
    cadtest::TDrawingMaker d;
    TsgDXFLayer* layer = d.Layer(QStringLiteral("电气-照明"), 0xFF0000);
    TsgDXFEntity* a = d.Line(layer, 0, 0, 100, 0);
    TsgDXFEntity* b = d.Line(layer, 0, 10, 100, 10);
    TCaImageCADOper oper(nullptr, nullptr);
    using TToggle = void (TCaImageCADOper::*)(TsgDXFEntity*);
    // Member pointers let one sequence of calls run against three lists. The order here must match
    // the indexes that count() uses.
    const std::pair<const char*, TToggle> toggles[] = {{"selected", &TCaImageCADOper::UpdateSelectedEntities},
                                                       {"lines", &TCaImageCADOper::UpdateLineEntities},
                                                       {"layers", &TCaImageCADOper::UpdateLayerSelEntities}};
    // Index 0 is the selected entities, 1 the lines and anything else the layer list. A new row in
    // toggles needs its own branch here.
    const auto count = [&](int i) {
        return i == 0 ? oper.SelectedEntities().size() : i == 1 ? oper.LineEntities().size() : oper.LayerEntityList().size();
    };
    // Toggling a, b, a leaves b alone, so the size is 1. The null call keeps it at 1, and toggling
    // b again brings it to 0. The rounds share one helper, but each works on its own list.
    for (int i = 0; i < 3; ++i) {
        const TToggle toggle = toggles[i].second;
        (oper.*toggle)(a);
        (oper.*toggle)(b);
        (oper.*toggle)(a);
        EXPECT_EQ(count(i), 1u) << toggles[i].first;
        (oper.*toggle)(nullptr);
        EXPECT_EQ(count(i), 1u) << toggles[i].first << ": none is ignored";
        (oper.*toggle)(b);
        EXPECT_EQ(count(i), 0u) << toggles[i].first;
    }
}

TEST(RecognitionHelper, CheckInLineTakesTheSegmentFromFirstToLastPoint)
{
    struct TCase {
        std::vector<TGPointF> Points;
        bool In;
        const char* Why;
    };
    // The box spans 0 to 10 on both axes, and lt holds the smaller values.
    const TGPointF lt{0, 0}, rb{10, 10};
    // In the "across" row the segment from (-5, 5) to (15, 5) cuts the box at height 5. In the
    // fifth row the segment from (-5, 20) to (15, 20) passes beyond it, although the middle point
    // (5, 5) lies inside.
    const TCase cases[] = {
        {{}, false, "no points"},
        {{{5, 5}}, false, "one point"},
        {{{-5, 5}, {15, 5}}, true, "across"},
        {{{-5, 5}, {50, 50}, {15, 5}}, true, "the middle point does not count"},
        {{{-5, 20}, {5, 5}, {15, 20}}, false, "only the middle point lies inside"},
        {{{20, 20}, {30, 30}}, false, "outside"},
    };
    for (const TCase& c : cases) {
        // A new run for each row keeps points from carrying over. The first row adds none, so
        // CheckInLine must also answer for an empty run.
        TCaEntityPointLists run;
        for (const TGPointF& p : c.Points)
            run.Add(p);
        EXPECT_EQ(run.CheckInLine(lt, rb), c.In) << c.Why;
        // The show flag starts as true, and neither Add nor CheckInLine may clear it: GenLineComps
        // leaves out runs whose flag is false.
        EXPECT_TRUE(run.FIsNeedShow);
    }
}

TEST(RecognitionHelper, LinePointListsGiveEndsVerticesAndNothingForAText)
{
    cadtest::TDrawingMaker d;
    TsgDXFLayer* layer = d.Layer(QStringLiteral("给排水"), 0x0000FF);
    TsgDXFEntity* line = d.Line(layer, 1, 2, 3, 4);
    auto polyline = std::make_unique<TsgDXFLWPolyline>();
    // Vertices and bulges are parallel lists, so each point gets its own bulge; 0 stands for a
    // straight segment.
    for (const TFPoint& p : {TFPoint{0, 0, 0}, TFPoint{10, 0, 0}, TFPoint{10, 10, 0}}) {
        polyline->PolyPoints.append(p);
        polyline->Bulges.append(0);
    }
    // The move leaves polyline empty, so from here on the entity can be reached only through the
    // returned pointer.
    TsgDXFEntity* poly = d.Add(std::move(polyline), layer);
    auto label = std::make_unique<TsgDXFText>();
    label->Text = QStringLiteral("DN100");
    TsgDXFEntity* text = d.Add(std::move(label), layer);
    TCaImageCADOper oper(nullptr, nullptr);
    // The list starts empty, so each toggle adds. The order line, polyline, text is also the order
    // of the runs checked below.
    for (TsgDXFEntity* e : {line, poly, text})
        oper.UpdateLineEntities(e);
    std::vector<std::unique_ptr<TCaEntityPointLists>> runs;
    // One run is there beforehand, so the new ones start at index 1. The return value counts the 3
    // new runs, while the vector then holds 4.
    runs.push_back(std::make_unique<TCaEntityPointLists>());
    EXPECT_EQ(oper.BuildLinePointLists(runs), 3);
    ASSERT_EQ(runs.size(), 4u) << "appended after what was there";
    // The size is asserted before the points are indexed, because a shorter run would make the
    // next lines read out of range.
    ASSERT_EQ(runs[1]->Count(), 2);
    EXPECT_EQ(runs[1]->FPoints[0].x, 1);
    EXPECT_EQ(runs[1]->FPoints[1].y, 4);
    ASSERT_EQ(runs[2]->Count(), 3);
    EXPECT_EQ(runs[2]->FPoints[2].x, 10);
    EXPECT_EQ(runs[2]->FPoints[2].y, 10);
    // The text still takes up a place with an empty run, so positions keep matching the picked
    // entities.
    EXPECT_EQ(runs[3]->Count(), 0) << "a text";
}

TEST(RecognitionHelper, StopPickingEndsThePickAndEmptiesRunsMergedOrNot)
{
    // The mediator is one instance for the whole process, so a state left in it would reach later
    // tests.
    TCaImageMediator& mediator = TCaImageMediator::GetInstance();
    cadtest::TDrawingMaker d;
    TsgDXFLayer* layer = d.Layer(QStringLiteral("0"), 0);
    TsgDXFEntity* line = d.Line(layer, 0, 0, 1, 1);
    TCaImageCADOper oper(nullptr, &mediator);
    // Starting from a state other than pmNone is what gives the check after StopPicking its
    // meaning.
    mediator.SetPickupMetafileState(pmAfterLinePickWithMarker);
    oper.UpdateSelectedEntities(line);
    oper.UpdateLineEntities(line);
    oper.UpdateDuctSides(line);
    oper.ToggleSpecification(line);
    // Two runs, the second merged into the first: its points are copies, never shared.
    for (int i = 0; i < 2; ++i) {
        auto run = std::make_unique<TCaEntityPointLists>();
        // Run 0 gets (0, 0) and (1, 0), run 1 gets (1, 0) and (2, 0).
        run->Add({double(i), 0});
        run->Add({double(i) + 1, 0});
        oper.List().push_back(std::move(run));
    }
    // The loop reads run 1 while it appends to run 0. These are two separate vectors, so the
    // iteration stays valid; run 0 ends with x values 0, 1, 1, 2.
    for (const TGPointF& p : oper.List()[1]->FPoints)
        oper.List()[0]->Add(p);
    // The emptied run stays in the list, so StopPicking has to deal with a run without points as
    // well.
    oper.List()[1]->ClearList();
    int repaints = 0;
    // The handler is attached after the lists are filled, so the count of 1 covers StopPicking and
    // nothing before it.
    oper.RepaintImageEvent = [&] { ++repaints; };
    oper.StopPicking();
    EXPECT_EQ(mediator.GetPickupMetafileState(), pmNone);
    EXPECT_TRUE(oper.SelectedEntities().empty());
    EXPECT_TRUE(oper.LineEntities().empty());
    EXPECT_TRUE(oper.DuctSides().empty());
    EXPECT_EQ(oper.Specification(), nullptr);
    EXPECT_TRUE(oper.List().empty());
    EXPECT_EQ(repaints, 1);
}

TEST(RecognitionHelper, ClearAssistantListFreesTheInnerLists)
{
    TCaImageCADOper oper(nullptr, nullptr);
    oper.AssistantList().push_back(std::make_unique<TCaImageCADOper::TEntityList>());
    // This inner list holds three null entries, so clearing must not reach through them.
    oper.AssistantList().push_back(std::make_unique<TCaImageCADOper::TEntityList>(3, nullptr));
    oper.ClearAssistantList();
    EXPECT_TRUE(oper.AssistantList().empty());
}

TEST(RecognitionHelper, IdentifyByLayerIsTheSettingsTableSwitch)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString old = AppPath();
    SetAppPath(dir.path() + QLatin1Char('/'));
    // Runs on every way out, including the early return of a failed ASSERT. It is declared after
    // dir, so the old path is back before the folder is deleted.
    const auto restore = qScopeGuard([old] { SetAppPath(old); });
    EXPECT_FALSE(TCaImageCADOper::IsIdentifyByLayer()) << "no table";
    // QFile::copy creates no folders, so the target folder has to exist first.
    QDir().mkpath(SysDataPath());
    const QString table = SysDataPath() + CaConsts::SysStbFileName;
    ASSERT_TRUE(QFile::copy(testsupport::DataDir() + QStringLiteral("/系统数据/KOVAST2009.stb"), table));
    EXPECT_FALSE(TCaImageCADOper::IsIdentifyByLayer()) << "shipped as 否";
    QFile f(table);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray bytes = f.readAll();
    f.close();
    QStringEncoder gbk("GBK");
    // The search text includes PropName and Caption, so another row whose value is also 否 is left
    // alone. Working on GBK bytes keeps the rest of the table as it was.
    const QByteArray noGbk = gbk.encode(QStringLiteral("PropName=\"IdentifyByLayer\" Caption=\"按图层识别\" Value=\"否\""));
    const QByteArray yesGbk = gbk.encode(QStringLiteral("PropName=\"IdentifyByLayer\" Caption=\"按图层识别\" Value=\"是\""));
    // Without this check a replace that finds nothing would pass silently, and only the last
    // expectation would fail.
    ASSERT_TRUE(bytes.contains(noGbk));
    bytes.replace(noGbk, yesGbk);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    // Closing flushes the written bytes, which must be on disk before the switch is read again.
    f.close();
    // The same static call answered false a moment ago, so the answer follows the table and is not
    // kept from the first read.
    EXPECT_TRUE(TCaImageCADOper::IsIdentifyByLayer());
}

TEST(RecognitionHelper, RulerPromptsAndItsRestart)
{
    TCaImageCADOper oper(nullptr, nullptr);
    EXPECT_EQ(oper.GetMeasureDistanceHint(QStringLiteral("x")), QStringLiteral("请选择量取的起点"));
    // The first point only starts a measurement, and -1 says that there is no distance yet.
    EXPECT_EQ(oper.MeasureDistance({2, 2}), -1);
    EXPECT_EQ(oper.GetMeasureDistanceHint(QStringLiteral("x")), QStringLiteral("请选择量取的终点"));
    oper.SetMeasurePointListLengthZero();
    EXPECT_EQ(oper.GetMeasureDistanceHint(QStringLiteral("x")), QStringLiteral("请选择量取的起点"));
    // Had the reset kept (2, 2), this call would have finished a measurement of about 4.24 instead
    // of answering -1.
    EXPECT_EQ(oper.MeasureDistance({5, 5}), -1) << "a new start point";
    EXPECT_TRUE(oper.HasPaintedMergeDtc());
    // A distance of 0 is a valid result and differs from the -1 of an unfinished measurement.
    // Finishing also empties the point list, so the next point starts anew.
    EXPECT_DOUBLE_EQ(oper.MeasureDistance({5, 5}), 0) << "one point twice";
    EXPECT_FALSE(oper.HasPaintedMergeDtc());
    EXPECT_TRUE(oper.MeasurePointList().empty());
    EXPECT_FALSE(oper.HasMeasureDistanceHint()) << "no page";
}

TEST(CorePipeItem, StartsEmptyAndAnswersItsNameAndProperties)
{
    TCaCorePipeItem item;
    EXPECT_EQ(item.GetCorePipeHandle(), 0u);
    EXPECT_TRUE(item.GetBlueprintNameStr().isEmpty());
    EXPECT_TRUE(item.GetBlueprintID().isEmpty());
    EXPECT_EQ(item.ClassName(), QStringLiteral("TCaCorePipeItem"));
    const QMetaObject& meta = TCaCorePipeItem::staticMetaObject;
    // The properties are looked up by name; indexOfProperty answers -1 for an unknown one.
    for (const char* name : {"CorePipeHandle", "BlueprintNameStr", "BlueprintID"})
        EXPECT_GE(meta.indexOfProperty(name), 0) << name;
}

} // namespace
