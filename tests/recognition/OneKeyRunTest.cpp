// The one-key identification run on a real DXF page of device blocks: groups collected from the
// page, three kinds bound to sets in the block-name index and one not, components checked in
// the project, on the page and in the undo history after each run.
#include "../view/CadLoopedSupport.h"
#include "DevicePageSupport.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/foundation/unCaHashTable.h"
#include "Drawing/cad/kit/unsgDXFConverter.h"
#include "Drawing/controller/unCaUndoCommand.h"
#include "Drawing/recognition/unCaCADMainEquipmentMsg.h"
#include "Drawing/recognition/unCaImageCADOper.h"
#include <algorithm>
#include <map>

using namespace viewtest;

namespace {

// Kind, how many inserts of it, bound to a set or not.
struct TKind {
    const char* Name;
    int Count;
    bool Bound;
};
// The name serves as block name, index key and FSets key at once. Order matters too: it gives the
// row on the page, the order Collect expects, and which bound kind is run last. The bound counts
// add up to 3 + 2 + 2 = 7, and the tests repeat these numbers as literals, so a change here has to
// be carried into them.
const TKind Kinds[] = {{"LAMP", 3, true}, {"SOCKET", 2, true}, {"SWITCH", 2, true}, {"FAN", 2, false}};

const QString Done = QStringLiteral("识别完毕！");
const QString NoneFound = QStringLiteral("没有识别任何构件！");
const QString Parasitic = QStringLiteral("识别完毕，存在无法布置的寄生构件，请先绘制宿主构件再识别！");

class OneKeyRunTest : public CadLoopedTest {
protected:
    using TCaAreaList = TCaImageCADOper::TAreaPointList;

    // One 40 x 40 block per kind, its inserts along a row of their own on "电气-照明".
    void ShowDevices()
    {
        cadtest::TDrawingMaker d;
        TsgDXFLayer* layer = d.Layer(QStringLiteral("电气-照明"), 0xFF0000);
        // Points at two opposite corners make the drawing span at least 3000 x 2000, far beyond
        // the device rows, so the empty region and the right click at 2900, 1900 used below still
        // fall inside the page's extent.
        d.Point(layer, 0, 0);
        d.Point(layer, 3000, 2000);
        int row = 0;
        for (const TKind& k : Kinds) {
            TsgDXFBlock* b = recognitiontest::AddSquareBlock(d, layer, QString::fromLatin1(k.Name));
            for (int i = 0; i < k.Count; ++i) {
                auto insert = std::make_unique<TsgDXFInsert>();
                insert->SetBlock(b);
                // CentresOf picks inserts by BlockName, so the name is set along with the block
                // itself.
                insert->BlockName = b->Name;
                // LAMP inserts land at x 200, 500 and 800 with y 300; SOCKET starts at y 700,
                // SWITCH at 1100 and FAN at 1500. The regions in the tests are cut to these
                // numbers.
                insert->Point = {200.0 + 300 * i, 300.0 + 400 * row, 0};
                d.Add(std::move(insert), layer);
            }
            ++row;
        }
        ShowMadeDrawing(d, QStringLiteral("设备平面"));
    }
    TCaImageCADOper& Oper() { return *FView->CaImageCADOper(); }
    // The groups of the page, as the one-key dialog collects them.
    void Collect()
    {
        QStringList names;
        // Fills FGroups, which each run is handed by address, so this has to come before
        // OneKeyIdentifyReady. No binding is needed yet: FAN is collected like the others.
        Oper().CollectFitInsert(names, FGroups);
        // A failed ASSERT leaves just this helper, which is why callers wrap it in
        // ASSERT_NO_FATAL_FAILURE to stop the test as well.
        ASSERT_EQ(names, (QStringList{"LAMP", "SOCKET", "SWITCH", "FAN"}));
    }
    // A point set per bound kind, filed under its block name.
    void BindKinds()
    {
        for (const TKind& k : Kinds)
            if (k.Bound) {
                TCaComponentSet* set = AddSet(QStringLiteral("设备") + QString::fromLatin1(k.Name), tdtPoint);
                // The index key is the bare block name, while the set itself carries a prefixed
                // name; the run has to find the set through this entry, not through the set's
                // name.
                Sets()->GetMainEquipHashTableList()->Add(QString::fromLatin1(k.Name), set);
                FSets[k.Name] = set;
            }
    }
    // The canvas box centres of the page's inserts of that block.
    std::vector<QPointF> CentresOf(const QString& AName) const
    {
        std::vector<QPointF> result;
        TsgDXFConverter* conv = FImage->CadGraphic()->GetCadImg()->Converter();
        for (int i = 0; i < conv->GetCount(csEntities); ++i)
            if (auto* e = dynamic_cast<TsgDXFInsert*>(conv->GetEntity(csEntities, i)); e && e->BlockName == AName) {
                const TFRect& b = e->FBoxRect();
                QPointF p;
                // The middle is taken in CAD coordinates and then converted, because the placed
                // components are read back in canvas coordinates. Adding half the signed
                // difference works whichever of Top and Bottom is larger.
                FImage->CADToCanvasCoords(b.Left + (b.Right - b.Left) / 2, b.Top + (b.Bottom - b.Top) / 2, p.rx(), p.ry());
                result.push_back(p);
            }
        return result;
    }
    // The places of the page's point components of the set, in order of x then y.
    std::vector<QPointF> PlacesOf(const TCaComponentSet* ASet) const
    {
        std::vector<QPointF> result;
        TCaDigitizerShapeList* list = FCadPage->GetDigitizerShapeList();
        for (int i = 0; i < list->Count(); ++i) {
            auto* s = dynamic_cast<TCaBaseShape*>(list->GetItem(i));
            if (!TCaDigitizerShapeList::IsPointComponent(s))
                continue;
            TCaComponent* c = Mediator().GetCaComponent(s);
            if (c && c->GetComponentSet() == ASet) {
                // A component without a reference point adds nothing, so it shows up as a short
                // count in the caller's size check.
                if (const TCaPoint* p = TCaDigitizerShapeList::DeviceReferencePoint(s))
                    result.emplace_back(p->GetX(), p->GetY());
            }
        }
        // Same ordering as the expected centres get in ExpectOnePerBoundInsert, so the two lists
        // can be compared index by index whatever order the run placed them in.
        std::sort(result.begin(), result.end(), [](QPointF a, QPointF b) { return std::pair(a.x(), a.y()) < std::pair(b.x(), b.y()); });
        return result;
    }
    int PointComponentCount() const
    {
        // Counts in the project, not on the page. A component whose shape is gone but which is
        // still listed in the project is therefore noticed here, while PlacesOf would miss it.
        int n = 0;
        TCaComponentList* comps = FPrj->GetCaComponentList();
        for (int i = 0; i < comps->Count(); ++i)
            if (auto* c = dynamic_cast<TCaComponent*>(comps->GetItem(i)); c && c->GetDigitizerType() == tdtPoint)
                ++n;
        return n;
    }
    // Every bound kind has one component per insert at its box centre, in the current system number.
    void ExpectOnePerBoundInsert()
    {
        int expected = 0;
        for (const TKind& k : Kinds) {
            if (!k.Bound)
                continue;
            expected += k.Count;
            std::vector<QPointF> want = CentresOf(QString::fromLatin1(k.Name));
            std::sort(want.begin(), want.end(), [](QPointF a, QPointF b) { return std::pair(a.x(), a.y()) < std::pair(b.x(), b.y()); });
            const std::vector<QPointF> got = PlacesOf(FSets[k.Name]);
            // Has to be fatal: the loop below indexes both lists by the same i.
            ASSERT_EQ(got.size(), want.size()) << k.Name;
            for (size_t i = 0; i < got.size(); ++i) {
                EXPECT_NEAR(got[i].x(), want[i].x(), 1e-6) << k.Name << i;
                EXPECT_NEAR(got[i].y(), want[i].y(), 1e-6) << k.Name << i;
            }
        }
        // The project total catches what the per-set checks cannot see, such as a component placed
        // for the unbound FAN or one left over from an earlier run.
        EXPECT_EQ(PointComponentCount(), expected);
        TCaComponentList* comps = FPrj->GetCaComponentList();
        for (int i = 0; i < comps->Count(); ++i)
            if (auto* c = dynamic_cast<TCaComponent*>(comps->GetItem(i)); c && c->GetDigitizerType() == tdtPoint) {
                EXPECT_EQ(c->GetLoop(), QStringLiteral("电气/WL1"));
            }
    }
    // Takes corners in CAD coordinates and returns them as canvas points. The list owns its points
    // through unique_ptr, so it can be moved but not copied.
    TCaAreaList Area(std::initializer_list<QPointF> ACad) const
    {
        TCaAreaList area;
        for (const QPointF& p : ACad) {
            QPointF c;
            FImage->CADToCanvasCoords(p.x(), p.y(), c.rx(), c.ry());
            area.push_back(std::make_unique<QPointF>(c));
        }
        return area;
    }
    // Kept in the fixture so that the object given to OneKeyIdentifyReady still exists when a
    // region run reaches OneKeyIdentifyStart, which takes the region alone.
    TCaCADMainEquipmentMsg FGroups;
    // Looking up a kind that was never bound with operator[] adds a null set, so unbound kinds are
    // skipped before the lookup.
    std::map<QString, TCaComponentSet*> FSets;
};

} // namespace

TEST_F(OneKeyRunTest, TheWholePagePlacesEveryBoundKindInOneUndoStepAndOverwriteKeepsOnePerInsert)
{
    ShowDevices();
    ASSERT_NO_FATAL_FAILURE(Collect());
    BindKinds();
    int shown = 0;
    Oper().AfterDistiguishEvent = [&] { ++shown; };
    // Drops whatever was asked during setup, so the comparison below sees the messages of this run
    // alone.
    Asked.clear();
    Oper().OneKeyIdentifyReady(0, true, &FGroups);
    EXPECT_EQ(Asked, QStringList{Done});
    EXPECT_EQ(shown, 1);
    ASSERT_NO_FATAL_FAILURE(ExpectOnePerBoundInsert());
    // FAN comes after SWITCH in the groups, but having no set it must not change the current one.
    EXPECT_EQ(Mediator().GetCurCaComponetSet(), FSets["SWITCH"]) << "the last bound group's set stays current";
    EXPECT_FALSE(testsupport::SaveWidgetScreenshot(*FView, QStringLiteral("onekey_run_placed.png")).isEmpty());

    TCaUndoCommandList& undo = TCaUndoCommandList::GetInstance();
    // Three groups were placed, yet the history holds a single entry.
    ASSERT_EQ(undo.Count(), 1);
    QString error;
    ASSERT_TRUE(undo.Undo(error)) << error.toStdString();
    EXPECT_EQ(PointComponentCount(), 0) << "one undo takes every group";
    EXPECT_TRUE(PlacesOf(FSets["LAMP"]).empty());
    ASSERT_TRUE(undo.Redo(error)) << error.toStdString();
    ASSERT_NO_FATAL_FAILURE(ExpectOnePerBoundInsert()) << "redone";

    // Runs over the seven redone components; if they were not overwritten, the counts below would
    // come to 14.
    Oper().OneKeyIdentifyReady(0, true, &FGroups);
    EXPECT_EQ(PlacesOf(FSets["LAMP"]).size(), 3u) << "overwrite on a second run";
    EXPECT_EQ(PlacesOf(FSets["SOCKET"]).size(), 2u);
    EXPECT_EQ(PlacesOf(FSets["SWITCH"]).size(), 2u);
    EXPECT_EQ(FCadPage->GetDigitizerShapeList()->Count(), 3 + 2 + 2);
    EXPECT_EQ(PointComponentCount(), 3 + 2 + 2) << "the overwritten components leave the project";
}

TEST_F(OneKeyRunTest, OneUndoOfAnOverwritingRunBringsBackWhatItOverwroteInEveryGroup)
{
    ShowDevices();
    ASSERT_NO_FATAL_FAILURE(Collect());
    BindKinds();
    Oper().OneKeyIdentifyReady(0, false, &FGroups);
    ASSERT_EQ(PointComponentCount(), 3 + 2 + 2);
    ASSERT_NO_FATAL_FAILURE(recognitiontest::ExpectOverwriteUndoneAndRedone(
        *FPrj, *FCadPage, [&] { Oper().OneKeyIdentifyReady(0, true, &FGroups); }));
    // Holds for the new components and for the restored ones alike, since both runs place one per
    // insert.
    ASSERT_NO_FATAL_FAILURE(ExpectOnePerBoundInsert());
}

TEST_F(OneKeyRunTest, WithoutOverwriteASecondRunDoublesThem)
{
    ShowDevices();
    ASSERT_NO_FATAL_FAILURE(Collect());
    BindKinds();
    Oper().OneKeyIdentifyReady(0, false, &FGroups);
    Oper().OneKeyIdentifyReady(0, false, &FGroups);
    // Both runs place at the same centres, so each insert ends up with two components, 14 in all.
    EXPECT_EQ(PointComponentCount(), 2 * (3 + 2 + 2));
}

TEST_F(OneKeyRunTest, ARegionWaitsForTheViewAndPlacesOnlyTheInsertsInsideIt)
{
    ShowDevices();
    ASSERT_NO_FATAL_FAILURE(Collect());
    BindKinds();
    Asked.clear();
    // The first argument 1 asks for a region where 0 takes the whole page. This call just puts the
    // view into the picking state; nothing is placed or reported until OneKeyIdentifyStart.
    Oper().OneKeyIdentifyReady(1, true, &FGroups);
    EXPECT_EQ(Mediator().GetPickupMetafileState(), pmDoing);
    EXPECT_EQ(Oper().LastPickState(), int(pmOneKeyIdentify));
    EXPECT_TRUE(Asked.isEmpty());
    EXPECT_EQ(PointComponentCount(), 0);

    // The first two lamps and sockets; the region's edge passes through the second ones' centres.
    TCaAreaList area = Area({{0, 0}, {520, 0}, {520, 800}, {0, 800}});
    // The second inserts start at x 500 and are 40 wide, which puts their centres at 520; the
    // third lamp at 800 is outside. Rows at y 300 and 700 fit below 800, the switches at 1100 do
    // not.
    Oper().OneKeyIdentifyStart(&area);
    EXPECT_EQ(Asked, QStringList{Done});
    EXPECT_TRUE(area.empty()) << "the region is emptied";
    EXPECT_EQ(PlacesOf(FSets["LAMP"]).size(), 2u);
    EXPECT_EQ(PlacesOf(FSets["SOCKET"]).size(), 2u);
    EXPECT_EQ(PlacesOf(FSets["SWITCH"]).size(), 0u);
}

TEST_F(OneKeyRunTest, ARegionHoldingNothingSaysSoAndStillLeavesItsStep)
{
    ShowDevices();
    ASSERT_NO_FATAL_FAILURE(Collect());
    BindKinds();
    // A triangle inside the page but clear of every insert: none starts beyond x 800 or y 1500.
    TCaAreaList area = Area({{2500, 1800}, {2900, 1800}, {2900, 1950}});
    Oper().OneKeyIdentifyReady(1, true, &FGroups);
    Asked.clear();
    Oper().OneKeyIdentifyStart(&area);
    EXPECT_EQ(Asked, QStringList{NoneFound});
    EXPECT_EQ(PointComponentCount(), 0);
    EXPECT_EQ(TCaUndoCommandList::GetInstance().Count(), 1);
}

TEST_F(OneKeyRunTest, NoBoundKindOrNoGroupsPlacesNothing)
{
    ShowDevices();
    ASSERT_NO_FATAL_FAILURE(Collect());
    Asked.clear();
    // BindKinds is left out on purpose: the groups are there, but none has a set in the index, and
    // the run still reports its result.
    Oper().OneKeyIdentifyReady(0, true, &FGroups);
    EXPECT_EQ(Asked, QStringList{NoneFound}) << "no kind bound";
    Asked.clear();
    Oper().OneKeyIdentifyReady(0, true, nullptr);
    EXPECT_TRUE(Asked.isEmpty()) << "without groups nothing runs";
    EXPECT_EQ(PointComponentCount(), 0);
}

TEST_F(OneKeyRunTest, ParasiticDevicesWithoutAHostAreDroppedAndTheMessageSaysSo)
{
    ShowDevices();
    ASSERT_NO_FATAL_FAILURE(Collect());
    BindKinds();
    TCaComponentSet* lamps = FSets["LAMP"];
    // Set on the template after binding and before the run. The page holds no host component, so
    // the three lamps cannot be placed, while sockets and switches must go on unaffected.
    lamps->GetCurrentTemplate()->SetIsParasitic(true);
    lamps->GetCurrentTemplate()->ReadHostCategoryList(TCaSAXAttributes{{QStringLiteral("HSC"), QStringLiteral("电气,导线,1")}});
    Asked.clear();
    Oper().OneKeyIdentifyReady(0, true, &FGroups);
    EXPECT_EQ(Asked, QStringList{Parasitic});
    EXPECT_TRUE(PlacesOf(lamps).empty());
    EXPECT_EQ(PointComponentCount(), 2 + 2);
}

TEST_F(OneKeyRunTest, TheViewsRightClickEndsTheRegionAndRunsIt)
{
    ShowDevices();
    ASSERT_NO_FATAL_FAILURE(Collect());
    BindKinds();
    Oper().OneKeyIdentifyReady(1, true, &FGroups);
    ASSERT_EQ(Mediator().GetPickupMetafileState(), pmDoing);
    // Around the lamps' row only.
    FView->AreaPointList() = Area({{0, 0}, {2000, 0}, {2000, 500}, {0, 500}});
    Asked.clear();
    QPointF corner;
    FImage->CADToCanvasCoords(2900, 1900, corner.rx(), corner.ry());
    FView->Image->repaint();
    // The click alone has to start the run, as OneKeyIdentifyStart is not called here. It lands
    // outside the region, so its position must not decide what gets placed.
    QTest::mouseClick(FView->Image, Qt::RightButton, Qt::NoModifier, FView->DrawingToScreen(corner.x(), corner.y()));
    QApplication::processEvents();
    EXPECT_EQ(Asked, QStringList{Done});
    EXPECT_EQ(PlacesOf(FSets["LAMP"]).size(), 3u);
    // The region ends at y 500, between the lamps at 300 and the sockets at 700, so the lamps are
    // the whole total.
    EXPECT_EQ(PointComponentCount(), 3);
    EXPECT_TRUE(FView->AreaPointList().empty());
}
