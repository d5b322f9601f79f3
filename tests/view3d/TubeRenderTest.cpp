// The tube renderers on real pages: the path, height, radius, ends and labels of conduits,
// wires, water pipes and round ducts as the scene holds them.
#include "View3DSupport.h"
#include "View3D/unCaTube3DObjectRender.h"

namespace view3dtest {
namespace {

using TNodes = std::vector<QVector3D>;

// Draws components on a page, renders them and compares the tubes and labels in the container with
// values worked out by hand. Lengths in mm and page units both turn into scene units by the factor
// 0.02, page x and y become scene x and z, and heights become scene y. A tube's Position holds its
// start and its Nodes are relative to that. Tubes come out in the order in which their components
// were added, which the tests with several tubes rely on to index them.
class TubeRenderTest : public View3DFixture {
protected:
    static void ExpectNear(const QVector3D& AActual, const QVector3D& AExpected, const char* AWhat)
    {
        EXPECT_NEAR(AActual.x(), AExpected.x(), 1e-4) << AWhat;
        EXPECT_NEAR(AActual.y(), AExpected.y(), 1e-4) << AWhat;
        EXPECT_NEAR(AActual.z(), AExpected.z(), 1e-4) << AWhat;
    }
    // Returns null when there is no tube, and the first one when there are several, after
    // recording a failure. A fatal assertion cannot be used in a function that returns a value, so
    // callers check the pointer themselves.
    T3DPipe* OnlyPipe(T3DObject* AContainer)
    {
        const std::vector<T3DPipe*> pipes = Pipes(AContainer);
        EXPECT_EQ(pipes.size(), 1u);
        return pipes.empty() ? nullptr : pipes[0];
    }
};

TEST_F(TubeRenderTest, HorizontalConduitFollowsItsPointsWithALabelPerSegment)
{
    TCaComponent* conduit = Conduit({{0, 0}, {100, 0}, {100, 200}, {300, 200}});
    SetParam(conduit, QStringLiteral("安装高度"), QStringLiteral("3000"));
    conduit->SetShowLineHint(true);
    T3DObject* container = Render();
    T3DPipe* pipe = OnlyPipe(container);
    ASSERT_NE(pipe, nullptr);
    // The height is not in the nodes: they stay at y 0, and 3000 * 0.02 = 60 goes into the
    // position.
    EXPECT_EQ(pipe->Nodes, (TNodes{{0, 0, 0}, {2, 0, 0}, {2, 0, 4}, {6, 0, 4}}));
    EXPECT_EQ(pipe->Position, QVector3D(0, 60, 0));
    EXPECT_NEAR(pipe->Radius, 0.32, 1e-9);
    EXPECT_EQ(pipe->Parts, ppOutside);
    const std::vector<T3DFlatText*> labels = Labels(container);
    ASSERT_EQ(labels.size(), 3u);
    // Each label sits over the middle of its segment, above the tube by the radius 0.32 and a gap
    // of 0.05: 60 + 0.37 = 60.37.
    const QVector3D at[3] = {{1, 60.37f, 0}, {2, 60.37f, 2}, {4, 60.37f, 4}};
    // The middle segment runs along scene z, so its label is rolled a quarter turn to lie along
    // it.
    const double roll[3] = {0, -90, 0};
    const char* const texts[3] = {" [100mm]", " [200mm]", " [200mm]"};
    for (int i = 0; i < 3; ++i) {
        ExpectNear(labels[size_t(i)]->Position, at[i], "label position");
        EXPECT_NEAR(labels[size_t(i)]->GetRollAngle(), roll[i], 1e-9);
        // Together with the space in the table the text starts with two spaces, as in the other
        // label tests.
        EXPECT_EQ(labels[size_t(i)]->Text, QStringLiteral(" ") + QString::fromLatin1(texts[i]));
        EXPECT_EQ(labels[size_t(i)]->Font.family(), QStringLiteral("宋体"));
        EXPECT_EQ(labels[size_t(i)]->Font.pixelSize(), 24);
        EXPECT_EQ(labels[size_t(i)]->Scale, QVector3D(0.02f, 0.02f, 1));
    }
}

TEST_F(TubeRenderTest, SlantUsesItsFirstTwoPointsAndOneTurnedLabel)
{
    TCaComponent* slant = Conduit({{0, 0}, {100, 0}, {500, 500}}, cdSlant);
    SetParams(slant, {{u"安装高度", u"1000"}, {u"终点标高", u"2000"}, {u"水平夹角", u"30"}});
    slant->SetShowLineHint(true);
    T3DObject* container = Render();
    T3DPipe* pipe = OnlyPipe(container);
    ASSERT_NE(pipe, nullptr);
    // The third point (500, 500) is ignored. The rise is the difference of the elevations, (2000 -
    // 1000) * 0.02 = 20, and does not come from the angle of 30, which only turns the label.
    EXPECT_EQ(pipe->Nodes, (TNodes{{0, 0, 0}, {2, 20, 0}}));
    EXPECT_EQ(pipe->Position, QVector3D(0, 20, 0));
    const std::vector<T3DFlatText*> labels = Labels(container);
    ASSERT_EQ(labels.size(), 1u);
    // The height is the middle between 20 and 40, plus radius and gap: 30 + 0.37.
    ExpectNear(labels[0]->Position, {1, 30.37f, 0}, "slant label");
    EXPECT_NEAR(labels[0]->GetTurnAngle(), -30, 1e-9);
}

TEST_F(TubeRenderTest, VerticalConduitUnderAParentStartsLowerByTheParentsHeight)
{
    TCaComponentSet* set = SetOf(QStringLiteral("配电箱"), QStringLiteral("配电箱"));
    TCaComponent* box = DrawOn(FPage, set, TCaShapePoint::StaticClass(), {{100, 50}});
    SetParam(box, QStringLiteral("构件高度"), QStringLiteral("500"));
    TCaComponent* riser = Sub(box);
    // The length comes from the formula: 3000 - 1000 + 500 = 2500, which is 50 in the scene. The
    // 500 is the height of the box, read through the parent.
    SetParams(riser, {{u"预留长度", u"0"}, {u"导管材质", u"SC"}, {u"起点标高", u"1000"}, {u"终点标高", u"3000"},
                      {u"垂直长度", u"[终点标高]-[起点标高]+[父构件!构件高度]"}});
    riser->SetCompDirect(cdVertical);
    riser->SetShowPointHint(true);
    T3DObject* container = Render();
    T3DPipe* pipe = OnlyPipe(container);
    ASSERT_NE(pipe, nullptr);
    // The start is lowered by the height of the box: (1000 - 500) * 0.02 = 10. With the length of
    // 50 the tube ends at 60, the end elevation of 3000.
    EXPECT_EQ(pipe->Position, QVector3D(2, 10, 1));
    EXPECT_EQ(pipe->Nodes, (TNodes{{0, 0, 0}, {0, 50, 0}})) << "it ends at the end elevation";
    const std::vector<T3DFlatText*> labels = Labels(container);
    ASSERT_EQ(labels.size(), 1u);
    // The label stands beside the tube, to the left by radius and gap. Its height of 40 is the
    // middle of the two elevations, 20 and 60, and not of the lengthened tube, which would be 35;
    // its text likewise gives 2000 and not 2500.
    ExpectNear(labels[0]->Position, {float(2 - 0.32 - 0.05), 40, 1}, "vertical label");
    EXPECT_EQ(labels[0]->Text, QStringLiteral("  [2000mm]"));
    ExpectNear(labels[0]->GetUp(), {1, 0, 0}, "label up");
    ExpectNear(labels[0]->GetDirection(), {0, 0, 1}, "label direction");
}

TEST_F(TubeRenderTest, RadiusComesFromTheSizeTheKindReads)
{
    struct TCase {
        const char* What;
        // A function and not a ready component, so that each component comes into being only when
        // its case runs. Made up front, all of them would be on the page at once and OnlyPipe
        // would fail.
        std::function<TCaComponent*()> Make;
        double Radius;
    };
    // Conduits and water pipes take their size times 0.02 as the radius, so 25 gives 0.5 and 40
    // gives 0.8. The round duct takes half its diameter first: 500 / 2 * 0.02 = 5. A size that is
    // missing or no plain number falls back to a fixed value of its kind.
    const std::vector<TCase> cases = {
        {"conduit with a number size", [&] {
             TCaComponent* c = Conduit({{0, 0}, {100, 0}});
             SetParam(c, QStringLiteral("导管规格"), QStringLiteral("25"));
             return c;
         }, 0.5},
        {"conduit with letters in its size keeps 16 mm", [&] {
             TCaComponent* c = Conduit({{0, 0}, {100, 0}});
             SetParam(c, QStringLiteral("导管规格"), QStringLiteral("SC20"));
             return c;
         }, 0.32},
        {"water pipe by 公称直径 when 公称管径D_0 has no result", [&] {
             TCaComponent* c = Line(SetOf(QStringLiteral("给水管"), QStringLiteral("管道")), {{0, 0}, {100, 0}});
             SetParams(c, {{u"管道材质", u"PPR"}, {u"公称管径D_0", u""}, {u"公称直径", u"40"}});
             return c;
         }, 0.8},
        {"water pipe without a size", [&] {
             TCaComponent* c = Line(SetOf(QStringLiteral("给水管"), QStringLiteral("管道")), {{0, 0}, {100, 0}});
             SetParams(c, {{u"管道材质", u"PPR"}, {u"公称管径D_0", u"DN"}});
             return c;
         }, 0.5},
        {"round duct halves its diameter", [&] {
             TCaComponent* c = Line(SetOf(QStringLiteral("风管"), QStringLiteral("圆形风管")), {{0, 0}, {100, 0}});
             SetParams(c, {{u"风管形状", u"圆形"}, {u"风管直径", u"500"}});
             return c;
         }, 5},
        {"round duct without a diameter", [&] {
             TCaComponent* c = Line(SetOf(QStringLiteral("风管"), QStringLiteral("圆形风管")), {{0, 0}, {100, 0}});
             SetParams(c, {{u"风管形状", u"圆形"}});
             return c;
         }, 8},
    };
    for (const TCase& c : cases) {
        TCaComponent* comp = c.Make();
        T3DPipe* pipe = OnlyPipe(Render());
        ASSERT_NE(pipe, nullptr) << c.What;
        EXPECT_NEAR(pipe->Radius, c.Radius, 1e-9) << c.What;
        EXPECT_EQ(pipe->Tag, comp->GetID().toLongLong()) << c.What;
        // Takes the component off again, so that the next case finds a page with one tube. The Tag
        // is compared before this, while the component is still in the project.
        FPrj->GetCaComponentList()->Remove(comp);
    }
}

TEST_F(TubeRenderTest, WireHasClosedEndsOtherTubesAreOpen)
{
    TCaComponent* wire = Line(SetOf(QStringLiteral("电线"), QStringLiteral("配线")), {{0, 0}, {100, 0}});
    SetParams(wire, {{u"预留长度", u"0"}, {u"导线型号", u"BV"}});
    T3DPipe* pipe = OnlyPipe(Render());
    ASSERT_NE(pipe, nullptr);
    // The disks matter for the mesh: an open tube of one segment has 96 vertices, and the two fans
    // of 16 triangles add another 96.
    EXPECT_EQ(pipe->Parts, ppOutside | ppStartDisk | ppStopDisk);
    EXPECT_NEAR(pipe->Radius, 0.3, 1e-9);
    T3DTriangles mesh;
    pipe->BuildLocalMesh(mesh);
    EXPECT_EQ(mesh.Vertices.size(), size_t(16 * 6 + 2 * 16 * 3)) << "16 slices of two triangles, a fan at each end";
}

TEST_F(TubeRenderTest, CrossingPieceRisesOverItsRunOrHasNoNodes)
{
    TCaComponentSet* set = SetOf(QStringLiteral("跨越组合构件"), QStringLiteral("管道"));
    set->SetName(QStringLiteral("跨越组合构件"));
    TCaComponent* pipe = Line(SetOf(QStringLiteral("给水管"), QStringLiteral("管道")), {{-100, 0}, {300, 0}});
    SetParams(pipe, {{u"管道材质", u"PPR"}, {u"公称管径D_0", u"25"}, {u"安装高度", u"2000"}});
    TCaComponent* crossing = Line(set, {{0, 0}, {100, 0}});
    crossing->SetName(QStringLiteral("跨越组合构件"));
    TCaComponent* leg = Sub(crossing);
    SetParams(leg, {{u"管道材质", u"PPR"}, {u"公称管径D_0", u"25"}, {u"管长", u"250"}});
    // The crossing takes its rise from a water pipe among its sub-components that is drawn as a
    // point; the last check below turns just this off.
    leg->SetDigitizerType(tdtPoint);
    T3DObject* container = Render();
    const std::vector<T3DPipe*> pipes = Pipes(container);
    ASSERT_EQ(pipes.size(), 2u);
    // Up by 250 * 0.02 = 5, across the run of 100 * 0.02 = 2, and down again. The crossing has no
    // height of its own, so it takes the 2000 of the pipe that passes under its first point.
    EXPECT_EQ(pipes[1]->Nodes, (TNodes{{0, 0, 0}, {0, 5, 0}, {2, 5, 0}, {2, 0, 0}}));
    EXPECT_EQ(pipes[1]->Position, QVector3D(0, 40, 0)) << "at the height of the pipe under its first point";
    SetParam(leg, QStringLiteral("管长"), QStringLiteral("0"));
    EXPECT_TRUE(Pipes(Render())[1]->Nodes.empty());
    leg->SetDigitizerType(tdtLines);
    // The length is put back to 250 first, so that the empty path can only come from the changed
    // drawing type and not from the length of 0.
    SetParam(leg, QStringLiteral("管长"), QStringLiteral("250"));
    EXPECT_TRUE(Pipes(Render())[1]->Nodes.empty()) << "no point water pipe among the sub-components";
}

TEST_F(TubeRenderTest, SprinklerBranchHangsFromThePipeUnderItOrStandsOnIt)
{
    TCaComponent* main = Line(SetOf(QStringLiteral("喷淋管"), QStringLiteral("管道")), {{0, 0}, {400, 0}});
    SetParams(main, {{u"管道材质", u"镀锌钢管"}, {u"公称管径D_0", u"25"}, {u"安装高度", u"3000"}});
    TCaComponentSet* heads = SetOf(QStringLiteral("水喷头"), QStringLiteral("喷头"));
    struct TCase {
        const char16_t* Name;
        float Y;
    };
    // The main pipe lies at 3000 * 0.02 = 60 and a branch is 500 * 0.02 = 10 long. The first two
    // heads hang, so their branch starts at 60 - 10 = 50; the upright one starts on the pipe at
    // 60.
    const TCase cases[] = {{u"吊顶型喷头", 50}, {u"下喷头", 50}, {u"直立型喷头", 60}};
    std::vector<TCaComponent*> branches;
    for (int i = 0; i < 3; ++i) {
        // The heads stand on the main pipe at 100, 200 and 300, within its run from 0 to 400, so
        // that each finds the pipe under it. In the scene that is x 2, 4 and 6.
        TCaComponent* head = DrawOn(FPage, heads, TCaShapePoint::StaticClass(), {{100.0 * (i + 1), 0}});
        SetParam(head, QStringLiteral("构件名称"), QString::fromUtf16(cases[i].Name));
        TCaComponent* branch = Sub(head);
        SetParams(branch, {{u"管道材质", u"镀锌钢管"}, {u"公称管径D_0", u"25"}, {u"管长", u"500"}});
        branch->SetDigitizerType(tdtNone);
        branches.push_back(branch);
    }
    const std::vector<T3DPipe*> pipes = Pipes(Render());
    ASSERT_EQ(pipes.size(), 4u);
    for (int i = 0; i < 3; ++i) {
        // Index 0 is the main pipe, so the branches start at 1.
        const T3DPipe* pipe = pipes[size_t(i + 1)];
        EXPECT_EQ(pipe->Tag, branches[size_t(i)]->GetID().toLongLong());
        EXPECT_EQ(pipe->Position, QVector3D(2.0f * (i + 1), cases[i].Y, 0)) << QString::fromUtf16(cases[i].Name).toStdString();
        // The path goes upwards in all three cases. Whether a branch hangs or stands is told by
        // its position alone.
        EXPECT_EQ(pipe->Nodes, (TNodes{{0, 0, 0}, {0, 10, 0}}));
    }
}

} // namespace
} // namespace view3dtest
