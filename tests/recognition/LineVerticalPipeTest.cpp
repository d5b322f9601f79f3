// Vertical pipes at the devices a recognised run meets: once per consecutive stretch on a device,
// the fire-hydrant case of the fire rules, and the layout panel's switch over the line pick.
#include "LinePickSupport.h"
#include "BusiModel/components/unCaVerticalPipe.h"
#include "BusiModel/shapes/unCaShapeLine.h"
#include "BusiModel/systems/unCaFireControlVerticalPipe.h"
#include "Drawing/recognition/unCaCompInputParamIntf.h"

using namespace viewtest;

namespace {

// These names are both the factory keys of the test rules and the speciality of the sets, and that
// is how a component finds its rules.
const QString kCountingSpec = QStringLiteral("立管测试");
const QString kStrictFireSpec = QStringLiteral("立管测试消防");

// What the rules were asked to add: the device and the set of the vertical pipe.
struct TAddedPipe {
    TCaBaseComponent* Device;
    TObject* CompSet;
};
// The rules are registered by class, so a test holds no rules object it could ask. They write to
// this shared list instead, which must be emptied between cases.
std::vector<TAddedPipe> GAdded;

// Rules that allow every line and every device but one sub-class, and record what they add.
class TCountingRules : public TCaBaseVerticalPipe {
    CA_CLASS(TCountingRules, TCaBaseVerticalPipe)
public:
    bool LineCanCreateVerticalPipe(TObject*, TObject*) override { return true; }
    bool DeviceCanCreateVerticalPipe(TObject* ADevice, TObject*) override
    {
        // One refused sub-class is enough to show what a device that is found but not allowed does
        // to a stretch.
        return SubClassOf(dynamic_cast<TCaBaseComponent*>(ADevice)) != QStringLiteral("拒绝");
    }
    QString GetPipeLengthFieldName() const override { return QStringLiteral("垂直长度"); }
    std::unique_ptr<TCaBaseComponent> CreateVerticalSubComponent(TObject*, TCaBaseComponent*, TCaBaseComponent*,
        const TQuerySameSubHandleMode&, bool&, QString&, QString&, bool) override
    {
        return nullptr;
    }
    void SetVerticalPipeLengthExpr(TObject*, TObject*, TObject*) override { }
    void SetStartEndPointHeightExpr(TObject*, TObject*, TObject*) override { }
    void SetVerticalPipeRelativeParamExpr(TObject*, TObject*, TObject*) override { }
    bool AddVerticalSubCompForPipe(TObject* ACompSet, TCaBaseComponent* ADevice, TCaBaseComponent*,
        const TQuerySameSubHandleMode&, bool&, QString&, bool, bool) override
    {
        // Records the request instead of building a component, and true reports it as done. The
        // order of the entries is the order in which devices were reached.
        GAdded.push_back({ADevice, ACompSet});
        return true;
    }
};

// Fire rules that refuse every general test, so only the hydrant case can add.
class TStrictFireRules : public TCaFireControlVerticalPipe {
    CA_CLASS(TStrictFireRules, TCaFireControlVerticalPipe)
public:
    // This and the next two tests refuse everything, so an entry in GAdded can have come only by
    // the hydrant route.
    bool LineCanCreateVerticalPipe(TObject*, TObject*) override { return false; }
    bool DeviceCanCreateVerticalPipe(TObject*, TObject*) override { return false; }
    bool CanCreateVerticalPipe(TObject*, TObject*) override { return false; }
    bool AddVerticalSubCompForPipe(TObject* ACompSet, TCaBaseComponent* ADevice, TCaBaseComponent*,
        const TQuerySameSubHandleMode&, bool&, QString&, bool, bool) override
    {
        GAdded.push_back({ADevice, ACompSet});
        return true;
    }
};

// The layout panel as the recognitions see it.
class TPanel : public ICaCompInputParamPanel {
public:
    // Auto and Pipe are plain fields that a test sets directly; Refreshed counts calls, so a test
    // can tell one refresh from several.
    bool GetAutoCreateVerticalPipe() const override { return Auto; }
    TCaComponentSet* GetDefaultPipe() const override { return Pipe; }
    void RefreshPipeName() override { ++Refreshed; }
    bool Auto = true;
    TCaComponentSet* Pipe = nullptr;
    int Refreshed = 0;
};

// Two lamps at (1000, 500) and (2500, 500) and a wire from one to the other.
const QByteArray LampsAndWire = R"({
  "layers": [{"name": "电气-照明", "color": 1}],
  "blocks": [{"name": "灯", "size": 100}],
  "inserts": [{"block": "灯", "at": [1000, 500], "layer": "电气-照明"},
              {"block": "灯", "at": [2500, 500], "layer": "电气-照明"}],
  "lines": [{"from": [1000, 500], "to": [2500, 500], "layer": "电气-照明"},
            {"from": [0, 0], "to": [1, 0]}, {"from": [2999, 2000], "to": [3000, 2000]}]
})";

class LineVerticalPipeTest : public rectest::LinePickFixture {
protected:
    void SetUp() override
    {
        // The base has to be up before the drawing is shown, and the rules must be registered
        // before a test creates pipes.
        LinePickFixture::SetUp();
        ShowInstallDrawing(LampsAndWire, QStringLiteral("立管"));
        TCaVerticalPipeFactory::GetInstance().RegisterVerticalPipe<TCountingRules>(kCountingSpec);
        TCaVerticalPipeFactory::GetInstance().RegisterVerticalPipe<TStrictFireRules>(kStrictFireSpec);
        GAdded.clear();
    }
    void TearDown() override
    {
        // The panel is a local of the test and already gone by now, so the helper's pointer to it
        // is dropped before the view is taken down.
        Oper().SetCompInputParamForm(nullptr);
        TCaVerticalPipeFactory::GetInstance().UnregisterClass(kCountingSpec);
        TCaVerticalPipeFactory::GetInstance().UnregisterClass(kStrictFireSpec);
        // The entries point to components of this test's project, so they must not outlive it.
        GAdded.clear();
        LinePickFixture::TearDown();
    }
    TCaComponentSet* SetOf(const QString& ASpec, const QString& AName, TDigitizerType AType, const QString& ASubClass)
    {
        TCaComponentSet* set = AddSet(AName, AType, {}, ASubClass);
        // The speciality is set on the set, and its components answer with it; this is what leads
        // them to the registered rules.
        set->SetCompSpec(ASpec);
        return set;
    }
    // A component of the set drawn on the CAD page through the canvas points of drawing points.
    TCaComponent* DrawOnPage(TCaComponentSet* ASet, TCaShapeGraphicClass AClass, std::initializer_list<TGPointF> APoints)
    {
        TCaComponent* comp = Place(ASet);
        auto section = std::make_unique<TCaSectionShape>();
        section->SetOwner(comp->GetSectionShapeList());
        // Kept before the move, as the relation can be set only once the shape exists.
        TCaSectionShape* raw = section.get();
        EXPECT_GE(comp->GetSectionShapeList()->IOwningList::Add(std::move(section)), 0);
        auto* shape = static_cast<TCaDigitizerShape*>(FCadPage->NewDigitizerShape(AClass));
        for (const TGPointF& p : APoints) {
            const TGPointF c = Canvas(p.x, p.y);
            shape->GetPointList()->AddPoint(c.x, c.y, nullptr);
        }
        // Links section and shape, so that the component can be found from the shape and the shape
        // from the component.
        raw->SetRelation(shape);
        return comp;
    }
    std::vector<TCaBaseComponent*> AddedDevices() const
    {
        std::vector<TCaBaseComponent*> out;
        for (const TAddedPipe& a : GAdded)
            out.push_back(a.Device);
        return out;
    }
};

TEST_F(LineVerticalPipeTest, ADeviceCountsOncePerConsecutiveStretchOfThePipesPoints)
{
    TCaComponentSet* devices = SetOf(kCountingSpec, QStringLiteral("设备"), tdtPoint, QStringLiteral("设备"));
    TCaComponentSet* refused = SetOf(kCountingSpec, QStringLiteral("拒绝"), tdtPoint, QStringLiteral("拒绝"));
    TCaComponentSet* pipes = SetOf(kCountingSpec, QStringLiteral("管"), tdtLines, QStringLiteral("管"));
    TCaComponentSet* risers = SetOf(kCountingSpec, QStringLiteral("立管"), tdtLines, QStringLiteral("管"));
    TCaComponent* a = DrawOnPage(devices, TCaShapePoint::StaticClass(), {{1000, 500}});
    TCaComponent* b = DrawOnPage(devices, TCaShapePoint::StaticClass(), {{2500, 500}});
    TCaComponent* no = DrawOnPage(refused, TCaShapePoint::StaticClass(), {{1800, 500}});
    // Of these eight points the second, third, fifth and last lie on a, the sixth on the refused
    // device and the seventh on b. The first and fourth meet no device.
    TCaComponent* pipe = DrawOnPage(pipes, TCaShapeLine::StaticClass(),
                                    {{600, 500}, {1000, 500}, {1000, 500}, {1400, 500}, {1000, 500}, {1800, 500},
                                     {2500, 500}, {1000, 500}});
    // With another speciality the counting rules would not be asked, and the list below would be
    // empty for the wrong reason.
    ASSERT_EQ(pipe->GetCompSpec(), kCountingSpec);
    TCaDigitizerShape* shape = ShapeOf(pipe);
    ASSERT_NE(shape, nullptr);

    TCaAddShapeUndoCommand undo;
    undo.SetImageMediator(&Mediator());
    // The order of the calls matters: the pipe and the devices are on the page first, since the
    // helper looks for devices at the points of the finished shape.
    EXPECT_TRUE(Oper().CreateVerticalPipe(shape, risers, FCadPage, &undo, false));
    // a twice in a row and again past a point without a device: once; the refused device breaks
    // the stretch without adding; b; then a again.
    EXPECT_EQ(AddedDevices(), (std::vector<TCaBaseComponent*>{a, b, a}));
    // The set recorded is the one passed in, not the set of the pipe itself.
    EXPECT_EQ(GAdded.front().CompSet, risers);
    (void)no;

    // A shape of no component, or a speciality without rules, adds nothing and still answers true.
    GAdded.clear();
    // A shape made straight on the page, without a section, belongs to no component. Its second
    // point still lies on device a, so only the missing component can be the reason that nothing
    // is added.
    auto* bare = static_cast<TCaDigitizerShape*>(FCadPage->NewDigitizerShape(TCaShapeLine::StaticClass()));
    for (const TGPointF& p : {Canvas(900, 500), Canvas(1000, 500)})
        bare->GetPointList()->AddPoint(p.x, p.y, nullptr);
    EXPECT_TRUE(Oper().CreateVerticalPipe(bare, risers, FCadPage, nullptr, false));
    // This set gets no speciality from the test, so neither of the registered rules applies,
    // although the line ends on device a.
    TCaComponent* plain =
        DrawOnPage(AddSet(QStringLiteral("无规则"), tdtLines), TCaShapeLine::StaticClass(), {{900, 500}, {1000, 500}});
    EXPECT_TRUE(Oper().CreateVerticalPipe(ShapeOf(plain), risers, FCadPage, nullptr, false));
    // A null shape is accepted too and, like the cases before it, counts as nothing to do rather
    // than as a failure.
    EXPECT_TRUE(Oper().CreateVerticalPipe(nullptr, risers, FCadPage, nullptr, false));
    EXPECT_TRUE(GAdded.empty());
}

TEST_F(LineVerticalPipeTest, UnderFireRulesOnlyHydrantsOnAFirePipeGetOne)
{
    TCaComponentSet* hydrants =
        SetOf(kStrictFireSpec, QStringLiteral("消火栓"), tdtPoint, QStringLiteral("消火栓箱"));
    // The heads share the hydrants' speciality, so the two differ in sub-class and not in the
    // rules they come under.
    TCaComponentSet* heads = SetOf(kStrictFireSpec, QStringLiteral("喷头"), tdtPoint, QStringLiteral("喷头"));
    TCaComponentSet* firePipes = SetOf(kStrictFireSpec, QStringLiteral("消防管"), tdtLines, QStringLiteral("消防管"));
    TCaComponentSet* water = SetOf(kStrictFireSpec, QStringLiteral("给水管"), tdtLines, QStringLiteral("给水管"));
    TCaComponent* hydrant = DrawOnPage(hydrants, TCaShapePoint::StaticClass(), {{1000, 500}});
    (void)DrawOnPage(heads, TCaShapePoint::StaticClass(), {{2500, 500}});
    TCaComponent* fire = DrawOnPage(firePipes, TCaShapeLine::StaticClass(), {{1000, 500}, {2500, 500}});
    // The pipe touches the hydrant at (1000, 500) and the head at (2500, 500), yet one entry is
    // expected.
    EXPECT_TRUE(Oper().CreateVerticalPipe(ShapeOf(fire), firePipes, FCadPage, nullptr, true));
    EXPECT_EQ(AddedDevices(), std::vector<TCaBaseComponent*>{hydrant});

    // Emptied so that the hydrant found for the fire pipe is not counted again for the water pipe.
    GAdded.clear();
    // Same points and same hydrant as before; only the pipe's set has changed, so the pipe's side
    // of the rule decides here.
    TCaComponent* plain = DrawOnPage(water, TCaShapeLine::StaticClass(), {{1000, 500}, {2500, 500}});
    EXPECT_TRUE(Oper().CreateVerticalPipe(ShapeOf(plain), water, FCadPage, nullptr, true));
    EXPECT_TRUE(GAdded.empty()) << "a water pipe is no fire pipe";
}

TEST_F(LineVerticalPipeTest, TheLinePickMakesThemWhenTheLayoutPanelAsks)
{
    CurrentLoop();
    TCaComponentSet* lamps = SetOf(kCountingSpec, QStringLiteral("灯具"), tdtPoint, QStringLiteral("灯具"));
    TCaComponent* first = DrawOnPage(lamps, TCaShapePoint::StaticClass(), {{1000, 500}});
    TCaComponent* second = DrawOnPage(lamps, TCaShapePoint::StaticClass(), {{2500, 500}});
    TCaComponentSet* wires = SetOf(kCountingSpec, QStringLiteral("配管"), tdtLines, QStringLiteral("配管"));
    // Same speciality and sub-class as the wires but a set of its own, so the last check can tell
    // the panel's set from the current one.
    TCaComponentSet* risers = SetOf(kCountingSpec, QStringLiteral("立管"), tdtLines, QStringLiteral("配管"));
    Sets()->SetCurrentCompSet(wires);
    // A single whole wire is picked, so joining is switched off and has no part in the result.
    Oper().SetIsMerge(false);
    TPanel panel;
    panel.Pipe = risers;
    const auto pick = [this] {
        Oper().LineEntities().push_back(Entity("line 0"));
        // A finished pick also returns the state to pmNone, so it is set again each time.
        Mediator().SetPickupMetafileState(pmLinePick);
        Oper().LinePickSelect();
    };

    struct Case {
        const char* Name;
        bool WithPanel;
        bool Auto;
        size_t Added;
        int Refreshed;
    };
    // The first case leaves Auto on, so the absent panel alone accounts for its 0. "switched on"
    // has to stay last, because the checks after the loop read what the last case recorded.
    for (const Case& c : {Case{"no panel", false, true, 0, 0}, Case{"switched off", true, false, 0, 0},
                          Case{"switched on", true, true, 2, 1}}) {
        SCOPED_TRACE(c.Name);
        GAdded.clear();
        panel.Refreshed = 0;
        panel.Auto = c.Auto;
        Oper().SetCompInputParamForm(c.WithPanel ? &panel : nullptr);
        pick();
        // One wire with a lamp at both ends gives two vertical pipes.
        EXPECT_EQ(GAdded.size(), c.Added);
        // The panel is refreshed once for the whole pick, not once for each of the two pipes.
        EXPECT_EQ(panel.Refreshed, c.Refreshed);
    }
    // The devices come in the direction of the wire, from (1000, 500) to (2500, 500).
    EXPECT_EQ(AddedDevices(), (std::vector<TCaBaseComponent*>{first, second}));
    EXPECT_EQ(GAdded.back().CompSet, risers) << "the panel's pipe set";
}

} // namespace
