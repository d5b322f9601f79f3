// The render framework on real pages of a real project: which renderer a component gets, the
// registry of renderer classes, the manager's walk over a page with its messages, progress and
// camera, and the shape a renderer finds.
#include "View3DSupport.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "View3D/unCaTube3DObjectRender.h"

namespace view3dtest {
namespace {

// Checks the way from a component to its scene objects in two halves. ClassOf asks the render
// manager which renderer class and size a component gets, without rendering anything, while the
// later tests draw components on a page, run a render and read the tubes, labels, viewer, messages
// and progress it leaves behind. The renderer factory and the renderer list are single instances
// shared by the tests, so a test that registers a class here takes it out again. The two renderer
// classes add nothing to their base and serve as names to register.
class TStandInRender : public TCaBase3DObjectRender {
    CA_CLASS(TStandInRender, TCaBase3DObjectRender)
};

// Kept apart from TStandInRender, so that the late registration test uses a name no other test
// here hands to the factory.
class TAnotherRender : public TCaBase3DObjectRender {
    CA_CLASS(TAnotherRender, TCaBase3DObjectRender)
};

class RenderFrameworkTest : public View3DFixture {
protected:
    // Returns an empty name when the component is not drawn. The manager wants a place to put the
    // size, so a local takes it and is copied out only for callers that pass ASize.
    QString ClassOf(TCaComponent* AComp, QString* ASize = nullptr)
    {
        QString size;
        const QString name = TCa3DObjectRenderManager::GetRenderClassName(AComp, size);
        if (ASize)
            *ASize = size;
        return name;
    }
    // A component whose set has two templates, so that a point is no point device.
    TCaComponent* NotADevice(const QString& ASubClass, TDigitizerType AType, const QString& ACategory = QStringLiteral("配管"))
    {
        // The second template goes in before Place, so the component is made from a set that
        // already holds both. The digitizer type is then set by hand, since the choice of a
        // renderer depends on the kind of drawing and needs no drawn shape here.
        TCaComponentSet* set = SetOf(ASubClass, ACategory);
        auto temp = std::make_unique<TCaTemplateComponent>();
        temp->SetName(ASubClass);
        temp->SetCompDirect(cdVertical);
        set->AddTemplateComponent(std::move(temp));
        TCaComponent* comp = Place(set);
        comp->SetDigitizerType(AType);
        return comp;
    }
};

// One row of the choice test: what the component is, and the class name and size that must come
// back. Params stays empty where subclass, category and drawing type are enough to decide, and an
// empty Expected means that no renderer is chosen.
struct TChoiceCase {
    const char16_t* SubClass;
    const char16_t* Category;
    TDigitizerType Type;
    std::vector<std::pair<const char16_t*, const char16_t*>> Params;
    const char* Expected;
    // In these rows only components drawn by TCaPipe3DObjectRender have a size: "20" taken from
    // 配管规格, or "nil" when no size parameter is set. The water pipe with 公称管径D_0 of 25 still
    // expects an empty text.
    const char16_t* Size;
};

TEST_F(RenderFrameworkTest, ChoosesTheRendererByKindInTheTablesOrder)
{
    const std::vector<TChoiceCase> cases = {
        // A wire that is a pipe too is drawn as a wire.
        {u"电线", u"配线", tdtLines, {{u"预留长度", u"0"}, {u"导线型号", u"BV"}, {u"导管材质", u"SC"}}, "TCaLead3DObjectRender", u""},
        {u"光纤束", u"配线", tdtLines, {}, "TCaLead3DObjectRender", u""},
        {u"配管", u"配管", tdtLines, {{u"预留长度", u"0"}, {u"配管材质", u"PC"}, {u"配管规格", u"20"}}, "TCaPipe3DObjectRender", u"20"},
        {u"金属软管", u"配管", tdtLines, {}, "TCaPipe3DObjectRender", u"nil"},
        {u"给水管", u"管道", tdtLines, {{u"管道材质", u"PPR"}, {u"公称管径D_0", u"25"}}, "TCaWaterPipe3DObjectRender", u""},
        {u"光排管散热器", u"散热器", tdtLines, {}, "TCaWaterPipe3DObjectRender", u""},
        {u"风管", u"圆形风管", tdtLines, {{u"风管形状", u"圆形"}}, "TCaCircleAirhose3DObjectRender", u""},
        {u"风管", u"矩形风管", tdtLines, {{u"风管形状", u"矩形"}}, "TCaRectangleAirhose3DObjectRender", u""},
        // An odd duct category is not drawn, though the subclass names a tray.
        {u"桥架风管", u"异形风管", tdtLines, {{u"风管形状", u"异形"}}, "", u""},
        {u"金属线槽", u"线槽", tdtLines, {}, "TCaBridge3DObjectRender", u""},
        {u"接地装置", u"防雷接地", tdtLines, {}, "TCaSteelFlat3DObjectRender", u""},
        // Drawn as points it falls through to the sub-component rows: none, not drawn.
        {u"接地装置", u"防雷接地", tdtPoint, {}, "", u""},
        {u"蓄电池", u"电源", tdtPoint, {}, "TCaSteelFlat3DObjectRender", u""},
        {u"开关", u"开关", tdtPoint, {}, "", u""},
    };
    // Each row gets a fresh component, so parameters of one row cannot decide the next. The
    // failure text names the subclass only; for 风管 and 接地装置, which occur in several rows, the
    // expected class tells them apart.
    for (const TChoiceCase& c : cases) {
        TCaComponent* comp = NotADevice(QString::fromUtf16(c.SubClass), c.Type, QString::fromUtf16(c.Category));
        for (const auto& [code, text] : c.Params)
            SetParam(comp, QString::fromUtf16(code), QString::fromUtf16(text));
        QString size;
        EXPECT_EQ(ClassOf(comp, &size), QString::fromLatin1(c.Expected)) << QString::fromUtf16(c.SubClass).toStdString();
        EXPECT_EQ(size, QString::fromUtf16(c.Size)) << QString::fromUtf16(c.SubClass).toStdString();
    }
}

TEST_F(RenderFrameworkTest, SubComponentsDecideWhenNoRowOfTheComponentsOwnHolds)
{
    TCaComponent* box = NotADevice(QStringLiteral("接线盒"), tdtPoint);
    // A sub-component on which the test has set no parameter already gives its parent the lead
    // renderer; the conduit sizes set below then turn the choice to the pipe renderer.
    TCaComponent* wire = Sub(box);
    EXPECT_EQ(ClassOf(box), QStringLiteral("TCaLead3DObjectRender"));
    TCaComponent* pipe = Sub(box);
    SetParam(pipe, QStringLiteral("软管规格"), QStringLiteral("15"));
    // Set after the other size but on the earlier sub-component. The answer SC20 instead of 15
    // shows that the order of the sub-components counts, not the order in which the sizes were
    // set.
    SetParam(wire, QStringLiteral("导管规格"), QStringLiteral("SC20"));
    QString size;
    EXPECT_EQ(ClassOf(box, &size), QStringLiteral("TCaPipe3DObjectRender"));
    EXPECT_EQ(size, QStringLiteral("SC20")) << "the first sub-component with a size, in order";
    // GetPipeSize looks at the box alone and finds nothing; the size of a sub-component comes out
    // only through GetRenderClassName.
    EXPECT_EQ(TCa3DObjectRenderManager::GetPipeSize(box), QStringLiteral("nil"));
}

TEST_F(RenderFrameworkTest, RegistryKeepsNamesInOrdinalOrderAndRefusesADuplicate)
{
    TCa3DObjectRenderFactory& factory = TCa3DObjectRenderFactory::GetInstance();
    // The count is taken first and compared relatively, because the factory already holds the real
    // renderer classes.
    const int before = factory.Count();
    const int at = factory.RegisterClass(TStandInRender::StaticClass());
    ASSERT_GE(at, 0);
    EXPECT_EQ(factory.RegisterClass(TStandInRender::StaticClass()), -1);
    EXPECT_EQ(factory.Count(), before + 1);
    QStringList names;
    for (int i = 0; i < factory.Count(); ++i)
        names << factory.GetClassByIndex(i)->ClassName();
    QStringList sorted = names;
    // QString::compare goes by code units and case, not by locale, so the expected order is the
    // same on every machine.
    std::sort(sorted.begin(), sorted.end(), [](const QString& A, const QString& B) { return A.compare(B) < 0; });
    EXPECT_EQ(names, sorted);
    EXPECT_EQ(names.at(at), QStringLiteral("TStandInRender"));
    factory.UnregisterClass(TStandInRender::StaticClass());
    // Removing a class that is no longer there must do nothing. If it took out a neighbour
    // instead, the count would end one below its start.
    factory.UnregisterClass(TStandInRender::StaticClass());
    EXPECT_EQ(factory.Count(), before);
}

TEST_F(RenderFrameworkTest, ClassRegisteredAfterTheListIsMadeIsNeverMade)
{
    // The list must exist before TAnotherRender is registered. Should this test be the first to
    // ask for it after the registration, the list would be made with the new class in it and the
    // test would prove nothing.
    TCa3DObjectRenderList& list = TCa3DObjectRenderList::GetInstance();
    const int made = list.Count();
    ASSERT_NE(list.GetRender(QStringLiteral("TCaPipe3DObjectRender")), nullptr);
    EXPECT_EQ(list.GetRender(QStringLiteral("tcapipe3dobjectrender")), nullptr) << "names match exactly";
    ASSERT_GE(TCa3DObjectRenderFactory::GetInstance().RegisterClass(TAnotherRender::StaticClass()), 0);
    EXPECT_EQ(TCa3DObjectRenderList::GetInstance().GetRender(QStringLiteral("TAnotherRender")), nullptr);
    EXPECT_EQ(TCa3DObjectRenderList::GetInstance().Count(), made);
    TCa3DObjectRenderFactory::GetInstance().UnregisterClass(TAnotherRender::StaticClass());
}

TEST_F(RenderFrameworkTest, PageWithoutCurrentPageAsksForOneAndNothingChanges)
{
    // An empty ID leaves the project without a current page. The render then stops at the message,
    // before it takes the project or starts the progress.
    Pages()->SetCurrentID(QString());
    Manager().Render3D(FPrj.get(), rtBluePrint);
    EXPECT_EQ(FMessages.Texts, QStringList{QStringLiteral("请打开一张图纸！")});
    EXPECT_EQ(Manager().GetProject(), nullptr);
    EXPECT_TRUE(FProgress.Texts.isEmpty());
}

TEST_F(RenderFrameworkTest, AreasOnlyGiveNothingToSee)
{
    TCaComponent* room = DrawOn(FPage, SetOf(QStringLiteral("房间")), TCaShapeArea::StaticClass(), {{0, 0}, {100, 0}, {100, 100}});
    // The same parameters make a tube out of the device's sub-components further down, so here it
    // is the area shape alone that keeps the room out of the scene.
    SetParams(room, {{u"预留长度", u"0"}, {u"导管材质", u"SC"}});
    T3DObject* container = Render();
    EXPECT_EQ(container->Count(), 0);
    EXPECT_EQ(FMessages.Texts, QStringList{QStringLiteral("没有可以查看的三维构件!")});
    EXPECT_FALSE(Manager().Viewer()->isVisible());
    // An empty scene does not use up the first render: the camera is still to be placed by the
    // next render that has something to show.
    EXPECT_TRUE(Manager().GetFirstRender());
    EXPECT_EQ(FProgress.Texts, QStringList{QStringLiteral("正在生成三维模型，请稍候....")});
    EXPECT_FALSE(FProgress.Cancel);
    // The room counts as one step although nothing is made for it, so the progress reaches its
    // maximum.
    EXPECT_EQ(FProgress.Max, 1);
    EXPECT_EQ(FProgress.Steps, 1);
    EXPECT_FALSE(FProgress.Shown);
}

TEST_F(RenderFrameworkTest, FirstRenderPlacesTheCameraLaterRendersKeepIt)
{
    TCaComponent* conduit = Conduit({{500, 100}, {600, 100}});
    SetParam(conduit, QStringLiteral("安装高度"), QStringLiteral("1000"));
    Render();
    Tfrm3DViewer* viewer = Manager().Viewer();
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_TRUE(viewer->GetCadencerEnabled());
    // The reference sits at the start of the tube: x is 500 * 0.02 = 10, the height 1000 * 0.02 =
    // 20 and page y 100 * 0.02 = 2 as scene z. The camera stands 100 further along Z, hence 102.
    EXPECT_EQ(viewer->Scene().Camera.Position, QVector3D(10, 20, 102));
    EXPECT_EQ(viewer->Scene().Reference->Position, QVector3D(10, 20, 2));
    EXPECT_EQ(viewer->Scene().Camera.DepthOfView, 400);
    EXPECT_FALSE(Manager().GetFirstRender());
    // Stands for a user who has moved the view. The position is unlike the computed one, so a
    // second placing of the camera would show.
    viewer->Scene().Camera.Position = QVector3D(1, 2, 3);
    FProgress.Texts.clear();
    Render();
    EXPECT_EQ(viewer->Scene().Camera.Position, QVector3D(1, 2, 3));
    EXPECT_TRUE(FProgress.Texts.isEmpty()) << "progress only while the first render is to come";
    EXPECT_EQ(Pipes(viewer->Container()).size(), 1u) << "a render replaces the scene";
    EXPECT_TRUE(FMessages.Texts.isEmpty());
}

TEST_F(RenderFrameworkTest, RaisingLabelStillFinishesTheRender)
{
    TCaComponent* slant = Conduit({{0, 0}, {100, 100}}, cdSlant);
    slant->SetShowLineHint(true);
    // The angle is read for the label and is no number, so the exception comes when the tube is
    // already in the scene.
    SetParam(slant, QStringLiteral("水平夹角"), QStringLiteral("abc"));
    // Set before the render to a known value, so that a status left behind by the interrupted
    // render would be noticed.
    FPrj->SetPrjStatus(psRunning);
    EXPECT_THROW(Render(), ECaException);
    EXPECT_EQ(FPrj->GetPrjStatus(), psRunning);
    EXPECT_FALSE(FProgress.Shown);
    EXPECT_TRUE(Manager().Viewer()->isVisible());
    EXPECT_FALSE(Manager().GetFirstRender()) << "the camera was placed on the tube made before the label";
}

TEST_F(RenderFrameworkTest, ComponentOnTwoPagesHasNoShapeAndShowsNothing)
{
    TCaComponent* conduit = Conduit({{0, 0}, {100, 0}});
    TCaBluePrint* second = AddPage(QStringLiteral("二层平面"));
    Draw(conduit, TCaShapeLine::StaticClass(), {{0, 0}, {50, 0}});
    // The second drawing is made with another page added, so the first page is made current again
    // before the render.
    Pages()->SetCurrentID(FPage->GetID());
    SetParam(conduit, QStringLiteral("安装高度"), QStringLiteral("3000"));
    conduit->SetShowLineHint(true);
    T3DObject* container = Render();
    ASSERT_EQ(Pipes(container).size(), 1u);
    const T3DPipe* pipe = Pipes(container)[0];
    EXPECT_EQ(pipe->Tag, conduit->GetID().toLongLong());
    // The component still gets its tube with ID and hint, but without a single shape there is no
    // path: no nodes, the position stays at the origin despite the height of 3000, and no label
    // appears although it is switched on.
    EXPECT_TRUE(pipe->Nodes.empty());
    EXPECT_EQ(pipe->Position, QVector3D());
    EXPECT_TRUE(Labels(container).empty());
    EXPECT_EQ(pipe->Hint, QStringLiteral("电气;配管;配管;配管"));
    (void)second;
}

TEST_F(RenderFrameworkTest, DeviceSubComponentsFollowInOrderPlacedByTheDevicesShape)
{
    TCaComponentSet* set = SetOf(QStringLiteral("灯具"), QStringLiteral("照明"));
    TCaComponent* lamp = DrawOn(FPage, set, TCaShapePoint::StaticClass(), {{200, 300}});
    // The set keeps the one template it was made with, which makes the lamp a point device;
    // NotADevice adds a second one to prevent just that.
    ASSERT_TRUE(lamp->GetIsPointEquipment());
    std::vector<TCaComponent*> subs;
    for (int i = 0; i < 3; ++i) {
        TCaComponent* sub = Sub(lamp);
        SetParams(sub, {{u"预留长度", u"0"}, {u"导管材质", u"SC"}, {u"起点标高", u"0"}, {u"终点标高", u"1000"}});
        sub->SetCompDirect(cdVertical);
        subs.push_back(sub);
    }
    T3DObject* container = Render();
    const std::vector<T3DPipe*> pipes = Pipes(container);
    ASSERT_EQ(pipes.size(), 3u);
    // The three tubes lie on top of each other, so only the Tag can show their order. The lamp's
    // point (200, 300) gives x 4 and z 6, and the elevations 0 to 1000 give a rise of 20.
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(pipes[i]->Tag, subs[i]->GetID().toLongLong());
        EXPECT_EQ(pipes[i]->Position, QVector3D(4, 0, 6));
        EXPECT_EQ(pipes[i]->Nodes, (std::vector<QVector3D>{{0, 0, 0}, {0, 20, 0}}));
    }
}

} // namespace
} // namespace view3dtest
