// Sub-components, notices between components and the cascades of laying method, install
// height, coefficients and over-height.
#include "ComponentCalcSupport.h"
#include <QScopeGuard>

namespace {

// Shared fixture: a root template and a sub-template under it, made anew for each test because
// GoogleTest builds a fresh fixture object per test. Tests that need a different category build
// their own templates instead.
class ComponentNotifyTest : public ComponentCalcTest {
protected:
    void SetUp() override
    {
        ComponentCalcTest::SetUp();
        FRoot = RootTemplate(QStringLiteral("电气"), QStringLiteral("配管、配线"), QStringLiteral("电气配管"), QStringLiteral("配管"));
        // FSub hangs below FRoot, so the root has to exist first. Some results depend on whether a
        // part was made from a root template or from a sub-template.
        FSub = SubTemplate(FRoot, QStringLiteral("导线"));
    }
    TCalcTemplate* FRoot = nullptr;
    TCalcTemplate* FSub = nullptr;
};

// A component's own list takes components and turns other objects away without a failure that
// stops the caller: Add answers -1, and Insert leaves the list as it was.
TEST_F(ComponentNotifyTest, OnlyComponentsJoinAndAnIndexBeyondTheListAppends)
{
    TCaComponent* comp = CompOf(FRoot, QString());
    // The shape lives on the stack, so a list that took it would be left holding a pointer to a
    // dead object after the test.
    TCaSectionShape stranger;
    EXPECT_EQ(comp->Add(&stranger), -1);
    comp->Insert(0, &stranger);
    EXPECT_EQ(comp->Count(), 0);

    TCaComponent* a = SubOf(comp, FSub, QStringLiteral("A"));
    EXPECT_EQ(a->GetParentID(), comp->GetGUID());
    // The owner is set before the insertion, and the unique_ptr keeps the object until the list
    // has it. Insert takes a plain pointer, so the release further down is what hands the
    // ownership over.
    auto b = std::make_unique<TCaComponent>();
    b->SetOwner(comp);
    // Index 5 lies beyond a list of one entry, so the part goes to the end, which is index 1.
    comp->Insert(5, b.get());
    EXPECT_EQ(comp->IndexOf(b.get()), 1);
    EXPECT_EQ(b->GetParentID(), comp->GetGUID());
    // After the release b is null, so the raw pointer is kept for the last position check.
    TCaComponent* rawB = b.release();
    auto c = std::make_unique<TCaComponent>();
    c->SetOwner(comp);
    comp->Insert(0, c.get());
    // Inserting at 0 moves the others up: A goes from 0 to 1 and rawB from 1 to 2. The release
    // here gives c to the list and passes its address to IndexOf in one go.
    EXPECT_EQ(comp->IndexOf(c.release()), 0);
    EXPECT_EQ(comp->IndexOf(rawB), 2);
}

// Three joins differ only in the flag and in the project's status. The first gets the over-height
// parameter, the second is passed over once, and the third is passed over because the project is
// loading.
TEST_F(ComponentNotifyTest, JoiningTheListAddsTheOverHeightParameterUnlessLoadingOrSetAlready)
{
    // Makes a bare component and lets it join the list. It is built without InitCompParam, so an
    // over-height parameter found afterwards is put down to the joining.
    const auto join = [this](bool ASetted) {
        auto comp = std::make_unique<TCaComponent>();
        comp->SetTempCompIdPath(FRoot->GetIDPath());
        comp->SetIsParamListSetted(ASetted);
        comp->SetOwner(FList);
        // The address is taken before the move, since comp is null afterwards and the list owns
        // the object.
        TCaComponent* raw = comp.get();
        // The qualified call picks the Add that takes a unique_ptr and with it the ownership,
        // unlike the Add with a plain pointer.
        EXPECT_GE(FList->IOwningList::Add(std::move(comp)), 0);
        return raw;
    };
    TCaComponent* fresh = join(false);
    EXPECT_NE(fresh->ParamByCode(ParamCodeOverHeight), nullptr);
    TCaComponent* setted = join(true);
    EXPECT_EQ(setted->ParamByCode(ParamCodeOverHeight), nullptr) << "once skipped";
    // The flag is used up by the join it suppressed, so it does not hold back a later one.
    EXPECT_FALSE(setted->GetIsParamListSetted());
    FPrj->SetPrjStatus(psLoading);
    // The guard puts the status back to running however the test body is left.
    const auto running = qScopeGuard([this] { FPrj->SetPrjStatus(psRunning); });
    TCaComponent* read = join(false);
    EXPECT_EQ(read->ParamByCode(ParamCodeOverHeight), nullptr);
}

// Notify is given the source of the change. The three rounds name the parameter list, the
// component itself and the section list in turn, and show that a list named as the source keeps
// its calculated state while the others lose theirs.
TEST_F(ComponentNotifyTest, ANoticeOfTheParameterListSparesItButReachesSectionsAndParts)
{
    TCaComponent* comp = CompOf(FRoot, QString());
    TCaComponent* sub = SubOf(comp, FSub, QStringLiteral("导线"));
    DrawLine(comp, 100);
    // Brings the component, both its lists and its part to the calculated state and checks it.
    // Each round needs this first: a flag still false from the round before would let the next
    // expectation pass without any notice having arrived.
    const auto calcAll = [&] {
        EXPECT_EQ(comp->Calc(), 0);
        EXPECT_TRUE(comp->Calced());
        EXPECT_TRUE(comp->GetParamList()->Calced());
        EXPECT_TRUE(comp->GetSectionShapeList()->Calced());
        EXPECT_TRUE(sub->Calced());
    };
    calcAll();
    comp->Notify(comp->GetParamList(), upMsg);
    EXPECT_FALSE(comp->Calced());
    EXPECT_TRUE(comp->GetParamList()->Calced()) << "the source is not told again";
    EXPECT_FALSE(comp->GetSectionShapeList()->Calced());
    EXPECT_FALSE(sub->Calced());

    calcAll();
    // With the component itself as the source no list is spared, so the parameter list is told as
    // well.
    comp->Notify(comp, upMsg);
    EXPECT_FALSE(comp->GetParamList()->Calced());
    EXPECT_FALSE(sub->Calced());

    calcAll();
    // The mirror image of the first round: now the section list keeps its state and the parameter
    // list loses it.
    comp->Notify(comp->GetSectionShapeList(), upMsg);
    EXPECT_TRUE(comp->GetSectionShapeList()->Calced());
    EXPECT_FALSE(comp->GetParamList()->Calced());
}

// Notices travel both ways between a part and the component that owns it: up when the part is the
// source, and down when the owner is.
TEST_F(ComponentNotifyTest, APartsNoticeReachesTheComponentItBelongsToAndAListOwnerHearsNothing)
{
    TCaComponent* comp = CompOf(FRoot, QString());
    TCaComponent* sub = SubOf(comp, FSub, QStringLiteral("导线"));
    DrawLine(comp, 100);
    ASSERT_EQ(comp->Calc(), 0);
    // The check after the notice means something only if the flag was true before it, hence the
    // hard assertion.
    ASSERT_TRUE(comp->Calced());
    sub->Notify(sub, upMsg);
    EXPECT_FALSE(sub->Calced());
    EXPECT_FALSE(comp->Calced()) << "the owning component is told";

    // Calculating the owner again also calculates the part, so the part's flag can be seen to fall
    // a second time.
    ASSERT_EQ(comp->Calc(), 0);
    comp->Notify(comp, upMsg);
    EXPECT_FALSE(comp->Calced());
    EXPECT_FALSE(sub->Calced()) << "its parts are told down";
}

// The two components list each other as vertical sub-components, so a notice passed on blindly
// would go round for ever. That the test gets past Notify shows the circle is broken.
TEST_F(ComponentNotifyTest, TwoComponentsListingEachOtherNotifyEachOtherOnce)
{
    TCaComponent* a = CompOf(FRoot, QString());
    TCaComponent* b = CompOf(FRoot, QString());
    // The relation is kept as an ID path and not as a pointer, so it has to be looked up whenever
    // a notice is passed on.
    a->AddVerticalSubComp(b->GetIDPath());
    b->AddVerticalSubComp(a->GetIDPath());
    (void)a->Calc();
    (void)b->Calc();
    a->Notify(a, upMsg);
    EXPECT_FALSE(a->Calced());
    EXPECT_FALSE(b->Calced()) << "the related component hears of it";
    // A path that finds nothing stays and is skipped.
    a->AddVerticalSubComp(QStringLiteral("999\\1"));
    a->Notify(a, upMsg);
    // The two entries are the path of b and the one that finds nothing: a failed lookup does not
    // tidy the list.
    EXPECT_EQ(a->GetVerticalSubCompList().size(), 2);
}

// A valve sits on a duct's section. Changes of the duct reach the valve, and the valve's deduction
// is written back into a parameter of the duct, whichever of the two was changed.
TEST_F(ComponentNotifyTest, ParasiticComponentsHearOfTheirHostAndValvesUpdateTheirDuct)
{
    TCalcTemplate* ductTemp = RootTemplate(QStringLiteral("通风空调"), QStringLiteral("圆形风管"), QStringLiteral("风管"), QStringLiteral("风管"));
    TCalcTemplate* valveTemp = RootTemplate(QStringLiteral("通风空调"), QStringLiteral("阀"), QStringLiteral("风阀"), QStringLiteral("调节阀"));
    TCaComponent* duct = CompOf(ductTemp, QString());
    Param(duct, ParamCodeDuctDia, QStringLiteral("500"), QStringLiteral("mm"), ptNumber);
    // The deduction starts out empty but has to exist, as the later checks read the value written
    // into it.
    Param(duct, ParamCodeValveDeduct, QString());
    TCaSectionShape* run = DrawLine(duct, 3000);
    TCaComponent* valve = CompOf(valveTemp, QString(), QStringLiteral("点"));
    // The valve is hung on a section of the duct, not on the duct itself; the host component is
    // found through that section.
    HostOn(valve, run, 50);
    EXPECT_EQ(valve->GetHostComponent(), duct);
    (void)valve->Calc();
    duct->Notify(duct, upMsg);
    EXPECT_FALSE(valve->Calced());

    // The key joins the duct's kind and the valve's type with a bar. The rule is put in before the
    // diameter changes, because that change is what sets off the lookup.
    FPrj->FRuleTexts.insert(QStringLiteral("圆形风管|调节阀"), QStringLiteral("风管直径*0.5"));
    // The duct's diameter changed: the valve's deduction follows through the parameter.
    duct->GetParamList()->GetItemByCode(ParamCodeDuctDia)->SetParamExpr(QStringLiteral("400"));
    // The diameter of 400 mm counts as 0.4 m in the rule, 0.4 × 0.5 = 0.2, and the deduction is
    // stored with a minus sign.
    EXPECT_EQ(duct->GetParamList()->GetParamExprByCode(ParamCodeValveDeduct), QStringLiteral("-0.2"));
    // The valve's type changed: its host is updated.
    FPrj->FRuleTexts.insert(QStringLiteral("圆形风管|对开阀"), QStringLiteral("0.21"));
    // The parameter is first added with one type and then changed through SetParamExpr, so that
    // there is a change to pass on. The second half of the key now comes from this parameter, and
    // the fixed rule 0.21 gives -0.21.
    Param(valve, ParamCodeCompType, QStringLiteral("蝶阀"))->SetParamExpr(QStringLiteral("对开阀"));
    EXPECT_EQ(duct->GetParamList()->GetParamExprByCode(ParamCodeValveDeduct), QStringLiteral("-0.21"));
}

// Whether a component takes the coefficient itself, and whether it hands it to its parts, depends
// on its sub-class and, for a conduit, on how many cables it holds.
TEST_F(ComponentNotifyTest, CableCoefficientsPassDownExceptThroughAConduitOfTwo)
{
    // Builds a component with ASubs cables, all with the coefficient 1, sends 2.5 to the component
    // and returns the values as text: its own first, then those of the cables in order. A 1 in the
    // answer is a value left alone.
    const auto make = [this](const char* ASubClass, int ASubs) {
        TCalcTemplate* temp = RootTemplate(QStringLiteral("电气"), QStringLiteral("电缆"), QString::fromUtf8(ASubClass), QStringLiteral("X"));
        TCalcTemplate* cableTemp = RootTemplate(QStringLiteral("电气"), QStringLiteral("电缆"), QStringLiteral("电缆"), QStringLiteral("电缆"));
        TCaComponent* comp = CompOf(temp, QString());
        Param(comp, ParamCodeAddCoefficient, QStringLiteral("1"));
        QList<TCaComponent*> subs;
        for (int i = 0; i < ASubs; ++i) {
            TCaComponent* sub = SubOf(comp, cableTemp, QStringLiteral("电缆"));
            Param(sub, ParamCodeAddCoefficient, QStringLiteral("1"));
            subs.append(sub);
        }
        comp->NotifyCableAdditionalCoefficientChange(2.5);
        QStringList values{comp->GetParamList()->GetParamExprByCode(ParamCodeAddCoefficient)};
        for (TCaComponent* sub : subs)
            values.append(sub->GetParamList()->GetParamExprByCode(ParamCodeAddCoefficient));
        return values.join(QLatin1Char(','));
    };
    // A conduit never takes the value itself in these cases. With two cables it stops there,
    // giving 1,1,1; with a single cable it goes through to the cable, giving 1,2.5.
    EXPECT_EQ(make("电缆导管", 2), QStringLiteral("1,1,1"));
    EXPECT_EQ(make("电缆导管", 1), QStringLiteral("1,2.5"));
    // A cable takes the value and hands it on as well.
    EXPECT_EQ(make("电缆", 1), QStringLiteral("2.5,2.5"));
    // A tray keeps its own 1 like a conduit, but two cables do not stop it from passing the value
    // down.
    EXPECT_EQ(make("桥架", 2), QStringLiteral("1,2.5,2.5"));

    TCalcTemplate* earth = RootTemplate(QStringLiteral("电气"), QStringLiteral("防雷"), QStringLiteral("接地装置"), QStringLiteral("接地"));
    TCaComponent* grounding = CompOf(earth, QString());
    Param(grounding, ParamCodeAddCoefficient, QStringLiteral("1"));
    TCaComponent* wire = SubOf(grounding, RootTemplate(QStringLiteral("电气"), QStringLiteral("防雷"), QStringLiteral("避雷装置"), QStringLiteral("避雷带")),
                               QStringLiteral("避雷带"));
    Param(wire, ParamCodeAddCoefficient, QStringLiteral("1"));
    // The lightning notice is a separate call: the earthing device takes 3.9 itself and its part
    // gets the same value.
    grounding->NotifyLightningAdditionalCoefficientChange(3.9);
    EXPECT_EQ(grounding->GetParamList()->GetParamExprByCode(ParamCodeAddCoefficient), QStringLiteral("3.9"));
    EXPECT_EQ(wire->GetParamList()->GetParamExprByCode(ParamCodeAddCoefficient), QStringLiteral("3.9"));
}

// A change of the laying method of a run rewrites its install height, using the height of the
// floor its blueprint lies on. The table covers the codes that set a height, and methods that
// leave the 1000 mm alone.
TEST_F(ComponentNotifyTest, TheLayingMethodSetsTheInstallHeightByTheFloor)
{
    TCalcFloor floor;
    // The floor height is in metres and the install height in millimetres, so 3.3 turns up as 3300
    // below.
    floor.Height = 3.3;
    TCalcFloor other;
    // The floor is told apart by this name. On it CC gives 2800 and WS gives 0, while on the
    // normal floor both give its full height.
    other.Name = QStringLiteral("其它层");
    TFloorPage* normal = FloorPage(QStringLiteral("一层"), &floor);
    TFloorPage* others = FloorPage(QStringLiteral("其它"), &other);
    const struct {
        const char* Lay;
        TFloorPage* Page;
        const char* Height;
    } cases[] = {
        {"FC", normal, "-50"},
        {"FC", others, "-50"},
        {"FE", normal, "0"},
        {"CC", normal, "3300"},
        {"CC", others, "2800"},
        {"WS", normal, "3300"},
        {"WS", others, "0"},
        {"线槽配线", normal, "1000"},
        {"管内穿线", normal, "1000"},
        {"其它", normal, "1000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Lay) + (c.Page == others ? " other floor" : ""));
        TCaComponent* run = CompOf(FRoot, QString());
        // The run learns its floor through the blueprint path, so the path must be there before
        // the laying method changes.
        run->AddBluePrintIDPath(c.Page->GetIDPath());
        // The method starts as a placeholder, so that the SetParamExpr below is a real change for
        // every row.
        TCaCompParam* lay = Param(run, ParamCodeLayMode, QStringLiteral("--"));
        Param(run, ParamCodeInstallHeight, QStringLiteral("1000"), QStringLiteral("mm"), ptNumber);
        // A recognisable key is planted to show that the change of method throws the cached one
        // away.
        run->SetSummaryUniqueKey(QStringLiteral("old"));
        lay->SetParamExpr(QString::fromUtf8(c.Lay));
        EXPECT_EQ(run->GetParamList()->GetParamExprByCode(ParamCodeInstallHeight), QString::fromUtf8(c.Height));
        EXPECT_NE(run->GetSummaryUniqueKey(), QStringLiteral("old")) << "the cached key was emptied";
    }
    // A point is not a run: its height stays.
    TCaComponent* lamp = CompOf(FRoot, QString(), QStringLiteral("点"));
    lamp->AddBluePrintIDPath(normal->GetIDPath());
    Param(lamp, ParamCodeInstallHeight, QStringLiteral("1000"), QStringLiteral("mm"), ptNumber);
    // The notice is sent directly, with the method CC that would lift a run on this floor to 3300.
    lamp->NotifyVerticalPipeNeedChanged(QStringLiteral("CC"), false);
    EXPECT_EQ(lamp->GetParamList()->GetParamExprByCode(ParamCodeInstallHeight), QStringLiteral("1000"));
    // A height in metres is converted from the floor's.
    TCaComponent* run = CompOf(FRoot, QString());
    run->AddBluePrintIDPath(normal->GetIDPath());
    Param(run, ParamCodeInstallHeight, QStringLiteral("1"), QStringLiteral("m"), ptNumber);
    run->NotifyVerticalPipeNeedChanged(QStringLiteral("CC"), false);
    // The parameter's own unit decides: 3.3 here, where a parameter in millimetres would get 3300.
    EXPECT_EQ(run->GetParamList()->GetParamExprByCode(ParamCodeInstallHeight), QStringLiteral("3.3"));
    // The component remembers why its height moved: the laying type is marked as changed and the
    // standard height is not.
    EXPECT_TRUE(run->GetIsLayTypeChanged());
    EXPECT_FALSE(run->GetIsStdHeightChanged());
}

// The over-height answer is yes only if the install height is above the project's standard, the
// project type is the newer one and the fitting is not one of the exempt lamps. Each row changes
// one of these conditions.
TEST_F(ComponentNotifyTest, OverHeightFollowsTheStandardOfNewerProjects)
{
    TCalcTemplate* lampTemp = RootTemplate(QStringLiteral("电气"), QStringLiteral("照明器具"), QStringLiteral("一般路灯"), QStringLiteral("路灯"));
    TCalcTemplate* factoryTemp = RootTemplate(QStringLiteral("电气"), QStringLiteral("照明器具"), QStringLiteral("工厂灯"), QStringLiteral("工厂灯"));
    // Builds a component installed at 3500 mm, sends the notice and returns the over-height text.
    // AStandard is in metres, so 3500 mm is compared as 3.5.
    const auto check = [&](TCalcTemplate* ATemp, const char* AKind, const char* AType, const char* APrjType, double AStandard) {
        FPrj->FPrjType = QString::fromUtf8(APrjType);
        TCaComponent* comp = CompOf(ATemp, QString(), QString::fromUtf8(AKind));
        Param(comp, ParamCodeInstallHeight, QStringLiteral("3500"), QStringLiteral("mm"), ptNumber);
        Param(comp, ParamCodeCompType, QString::fromUtf8(AType));
        FPrj->FOverHeight.insert(comp, AStandard);
        comp->NotifySetIsOverHeight();
        EXPECT_TRUE(comp->Calced()) << "notified and calculated again";
        return comp->GetParamList()->GetParamExprByCode(ParamCodeOverHeight);
    };
    const QString newer = QStringLiteral("V2.7.0版本及以后");
    EXPECT_EQ(check(FRoot, "线", "", "V2.7.0版本及以后", 3), QStringLiteral("是"));
    EXPECT_EQ(check(FRoot, "线", "", "V2.7.0版本及以后", 3.5), QStringLiteral("否")) << "above, not at";
    // The same height and standard as the first row, but a street lamp is exempt.
    EXPECT_EQ(check(lampTemp, "点", "", "V2.7.0版本及以后", 3), QStringLiteral("否"));
    // For the factory lamp the type parameter decides: an ordinary one is judged by its height, a
    // floodlight is exempt.
    EXPECT_EQ(check(factoryTemp, "点", "普通", "V2.7.0版本及以后", 3), QStringLiteral("是"));
    EXPECT_EQ(check(factoryTemp, "点", "投光灯", "V2.7.0版本及以后", 3), QStringLiteral("否"));
    EXPECT_EQ(check(FRoot, "线", "", "V2.6", 3), QStringLiteral("否"));
    // A height of 3.5 is above -1, so this no shows that a negative standard is not compared as a
    // height.
    EXPECT_EQ(check(FRoot, "线", "", "V2.7.0版本及以后", -1), QStringLiteral("否"));
}

// The parameter takes one of three forms: a plain text on a component in the list, a formula
// reading the owner on a part, and a formula reading the host on a parasitic component.
TEST_F(ComponentNotifyTest, TheOverHeightParameterIsAddedToTheComponentAndItsParts)
{
    TCalcCompSet* set = FPrj->AddNew(std::make_unique<TCalcCompSet>());
    // A component made with its part before it joins the list.
    auto made = std::make_unique<TCaComponent>();
    // The component is not made by CompOf, which would put it into the list at once, so its
    // standard parameters are set up by hand.
    made->GetParamList()->InitCompParam();
    made->SetTempCompIdPath(FRoot->GetIDPath());
    TCaComponent* sub = SubOf(made.get(), FSub, QStringLiteral("导线"));
    // A part without the parameter is given one that follows its owner.
    if (const int index = sub->GetParamList()->IndexOfCode(ParamCodeOverHeight); index >= 0)
        sub->GetParamList()->Delete(index);
    made->SetOwner(FList);
    // The pointer is taken before the move, as made is empty after it.
    TCaComponent* comp = made.get();
    ASSERT_GE(FList->IOwningList::Add(std::move(made)), 0);
    TCaCompParam* own = comp->ParamByCode(ParamCodeOverHeight);
    ASSERT_NE(own, nullptr) << "added when the component joined its list";
    EXPECT_EQ(own->GetParamExpr(), QStringLiteral("否"));
    EXPECT_EQ(own->GetParamType(), ptText);
    EXPECT_TRUE(own->GetIsSumCharacter());
    EXPECT_EQ(own->GetGroup(), QStringLiteral("描述"));

    TCaCompParam* follows = sub->ParamByCode(ParamCodeOverHeight);
    ASSERT_NE(follows, nullptr);
    // The part's value is a script that reads the owner's parameter, so it follows later changes
    // without being written again.
    EXPECT_EQ(follows->GetParamExpr(), QStringLiteral("[父构件!是否超高]"));
    EXPECT_EQ(follows->GetParamType(), ptScriptText);

    // A parasitic component follows its host; its set learns it has such components.
    TCaComponent* guest = CompOf(FRoot, QString(), QStringLiteral("点"));
    // The parameter is removed so that the notice has to add it anew, this time in the form for a
    // parasitic component.
    guest->GetParamList()->Delete(guest->GetParamList()->IndexOfCode(ParamCodeOverHeight));
    // The set must be known before the notice, since the notice marks the set as well.
    guest->SetComponentSetIDPath(set->GetIDPath());
    guest->SetIsParasitic(true);
    guest->NotifySetIsOverHeight();
    EXPECT_EQ(guest->ParamByCode(ParamCodeOverHeight)->GetParamExpr(), QStringLiteral("[宿主!是否超高]"));
    EXPECT_EQ(guest->ParamByCode(ParamCodeOverHeight)->GetParamType(), ptScriptText);
    EXPECT_TRUE(set->OverHeight);

    // A part that was set apart is set back; one following its owner keeps following.
    follows->SetParamExprWithOutNotify(QStringLiteral("是"));
    comp->NotifySetIsOverHeight();
    // The part gets the plain answer, not the formula back: once its expression no longer refers
    // to the owner, it is written like an ordinary value.
    EXPECT_EQ(follows->GetParamExpr(), QStringLiteral("否"));
}

// Formulas reach other components by name. The short and long names for the component itself and
// for its host are tried on a guest with a host and on a lone component without one.
TEST_F(ComponentNotifyTest, ScriptNamesReachTheComponentItsHostAndItsPipe)
{
    TCaComponent* host = CompOf(FRoot, QString());
    TCaSectionShape* run = DrawLine(host, 1000);
    TCaComponent* guest = CompOf(FRoot, QString(), QStringLiteral("点"));
    HostOn(guest, run, 10);
    TCaComponent* lone = CompOf(FRoot, QString(), QStringLiteral("点"));
    const struct {
        const char* Name;
        TCaComponent* From;
        // Expected has the interface type, so a component pointer is converted before it is
        // compared; the address of a base class may differ from that of the whole object.
        IScript* Expected;
    } cases[] = {
        {"gj", guest, guest},
        {"GJ", guest, guest},
        {"构件", guest, guest},
        {"sz", guest, host},
        {"宿主", guest, host},
        {"宿主", lone, nullptr},
        {"关联管", lone, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(c.From->GetObjectByName(QString::fromUtf8(c.Name)), c.Expected);
    }
    // The pipe too is linked by its ID path. The same name gave null in the table because no path
    // had been set yet.
    lone->SetPipeCompIDPath(host->GetIDPath());
    EXPECT_EQ(lone->GetObjectByName(QStringLiteral("关联管")), static_cast<IScript*>(host));
    EXPECT_EQ(lone->GetRelationPipeComponent(), host);
}

// A hydrant hands the adjust value to its parts, but only the fire pipe stores it, as the tag of
// its pipe length parameter.
TEST_F(ComponentNotifyTest, FireRisersOfHydrantsTakeTheAdjustValue)
{
    TCalcTemplate* hydrant = RootTemplate(QStringLiteral("消防"), QStringLiteral("消火栓"), QStringLiteral("室内消火栓"), QStringLiteral("消火栓"));
    // The riser is made from a pipe set of its own.
    TCalcTemplate* riser = RootTemplate(QStringLiteral("消防"), QStringLiteral("管道"), QStringLiteral("消防管"), QStringLiteral("立管"));
    TCaComponent* box = CompOf(hydrant, QString(), QStringLiteral("点"));
    TCaComponent* pipe = SubOf(box, riser, QStringLiteral("立管"));
    // Both parts come from the same template and differ in their name and their type parameter.
    TCaComponent* other = SubOf(box, riser, QStringLiteral("支管"));
    Param(pipe, ParamCodeCompType, QStringLiteral("消防管"));
    Param(pipe, QStringLiteral("管长"), QStringLiteral("1"), QStringLiteral("m"), ptNumber);
    Param(other, ParamCodeCompType, QStringLiteral("给水管"));
    Param(other, QStringLiteral("管长"), QStringLiteral("1"), QStringLiteral("m"), ptNumber);
    box->NotifyFireVertPipeUpdateLengthAdjustValue(0.8);
    EXPECT_EQ(pipe->ParamByCode(QStringLiteral("管长"))->GetAdjTag(), QStringLiteral("0.8"));
    // An empty tag means the branch was passed over, though it has a pipe length parameter too.
    EXPECT_EQ(other->ParamByCode(QStringLiteral("管长"))->GetAdjTag(), QString());
    pipe->SetCompDirect(cdVertical);
    pipe->NotifyFireVertPipeUpdateLengthAdjustValue(1.2);
    // Sent to the riser itself, the new value replaces the old one: 1.2, not 0.8 + 1.2.
    EXPECT_EQ(pipe->ParamByCode(QStringLiteral("管长"))->GetAdjTag(), QStringLiteral("1.2"));
}

} // namespace

#include "BusiModel/shapes/unCaRegionShape.h"
#include "BusiModel/shapes/unCaShapeDefineRegion.h"

namespace {

// Four vertical parts show two separate rules: which of them are listed as vertical parts, and
// which of the listed ones are counted.
TEST_F(ComponentNotifyTest, VerticalSubItemsCountThoseWithAQuantity)
{
    TCalcTemplate* riserTemp = RootTemplate(QStringLiteral("电气"), QStringLiteral("配管"), QStringLiteral("立管"), QStringLiteral("立管"));
    TCaComponent* box = CompOf(FRoot, QString(), QStringLiteral("点"));
    TCaComponent* withQty = SubOf(box, riserTemp, QString());
    TCaComponent* viaFirst = SubOf(box, riserTemp, QString());
    TCaComponent* none = SubOf(box, riserTemp, QString());
    // This one is vertical and has a quantity, yet it is left out of the list; it is the only one
    // made from a sub-template.
    TCaComponent* fromSubTemplate = SubOf(box, FSub, QStringLiteral("导线"));
    for (TCaComponent* c : {withQty, viaFirst, none, fromSubTemplate})
        c->SetCompDirect(cdVertical);
    Param(withQty, ParamCodeQuantity, QStringLiteral("2"), QString(), ptNumber);
    // The quantity belongs to a part of viaFirst, whose own quantity is removed below. It is
    // therefore counted through its first part.
    Param(SubOf(viaFirst, FSub, QStringLiteral("管")), ParamCodeQuantity, QStringLiteral("1"), QString(), ptNumber);
    Param(fromSubTemplate, ParamCodeQuantity, QStringLiteral("1"), QString(), ptNumber);
    for (TCaComponent* c : {viaFirst, none})
        if (const int index = c->GetParamList()->IndexOfCode(ParamCodeQuantity); index >= 0)
            c->GetParamList()->Delete(index);
    (void)box->Calc();
    QList<TCaComponent*> vertical;
    box->GetVerSubCompList(vertical);
    // The list follows the order in which the parts were added, and none is in it even though it
    // is not counted.
    EXPECT_EQ(vertical, (QList<TCaComponent*>{withQty, viaFirst, none}));
    // Components are counted, not their quantities: withQty and viaFirst give 2, where adding up
    // their quantities would give 3.
    EXPECT_EQ(box->VerticalSubItemCount(), 2) << "a part without a quantity counts 0";
    EXPECT_TRUE(box->HasVerticalSubItem());
    EXPECT_FALSE(withQty->HasVerticalSubItem());
}

// The factors of a component's regions are multiplied, and a single region tied to the floor is
// enough to turn the summary quantity off.
TEST_F(ComponentNotifyTest, RegionsMultiplyTheirFactorsAndDecideTheFloorFactor)
{
    TCaComponent* comp = CompOf(FRoot, QString());
    TCaComponent* sub = SubOf(comp, FSub, QStringLiteral("导线"));
    // Without a region the factor is 1, which leaves a product unchanged.
    EXPECT_EQ(comp->GetRegionCoefficientCount(), 1);
    EXPECT_FALSE(comp->GetRegionShapeIsSumQty()) << "no region";
    auto* regions = FPrj->AddNew(std::make_unique<TCaRegionShapeList>());
    // Adds a region with the given factor and floor link to the component, and returns its graphic
    // so that the link can be changed later.
    const auto region = [&](qint32 AFactor, bool AOnFloor) {
        TCaRegionShape* shape = NewRegionShape(*regions);
        auto* graphic = dynamic_cast<TCaShapeDefineRegion*>(shape->ShapeGraphic());
        graphic->SetCoefficient(AFactor);
        graphic->SetIsAssociatedFloor(AOnFloor);
        comp->GetRegionShapeIDPathList().append(shape->GetIDPath());
        return graphic;
    };
    region(2, false);
    // The part has no region of its own; it asks the component at the top.
    EXPECT_TRUE(sub->GetRegionShapeIsSumQty()) << "the root's regions";
    TCaShapeDefineRegion* second = region(3, false);
    comp->GetRegionShapeIDPathList().append(QStringLiteral("1\\2\\3"));
    // 2 × 3 = 6. The path that finds nothing is skipped and counts neither as 0 nor as an error.
    EXPECT_EQ(sub->GetRegionCoefficientCount(), 6);
    EXPECT_TRUE(comp->GetRegionShapeIsSumQty());
    second->SetIsAssociatedFloor(true);
    // The first region is still not tied to the floor, so the answer needs all the regions to be
    // untied.
    EXPECT_FALSE(comp->GetRegionShapeIsSumQty());
}

} // namespace
