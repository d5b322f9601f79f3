// Terminal blocks, removal of components on no blueprint, the delete hook, digitised totals,
// conductor counts and the pictures of project components.
#include "ComponentCalcSupport.h"
#include "BluePrintStandIn.h"
#include "BusiModel/foundation/unAppPaths.h"
#include <QDir>
#include <QImage>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <latch>
#include <thread>
#include <vector>

namespace {

// Adds one helper to the shared calculation fixture; the tests below are independent of each
// other.
class ComponentPartsTest : public ComponentCalcTest {
protected:
    // Makes a terminal block as a part of the cabinet. Its section 4 and quantity 1 differ from
    // the values the tests write, so an update that did not happen would show.
    TCaComponent* Terminal(TCaComponent* ACabinet)
    {
        TCalcTemplate* temp = RootTemplate(QStringLiteral("电气"), QStringLiteral("附件"), QStringLiteral("接线端子"), QStringLiteral("端子"));
        TCaComponent* terminal = SubOf(ACabinet, temp, QStringLiteral("端子"));
        Param(terminal, ParamCodeWireSection, QStringLiteral("4"), QStringLiteral("mm2"));
        Param(terminal, ParamCodeWireQty, QStringLiteral("1"));
        return terminal;
    }
};

// A wire keeps the paths of its terminal blocks and either writes its size and count into them or
// has them removed from the cabinet when it gets too thin.
TEST_F(ComponentPartsTest, TerminalBlocksFollowTheWiresOfTheirCabinet)
{
    TCalcTemplate* boxTemp = RootTemplate(QStringLiteral("电气"), QStringLiteral("配电箱柜"), QStringLiteral("配电箱"), QStringLiteral("箱"));
    TCalcTemplate* wireTemp = SubTemplate(boxTemp, QStringLiteral("导线"));
    TCaComponent* cabinet = CompOf(boxTemp, QString(), QStringLiteral("点"));
    TCaComponent* wire = SubOf(cabinet, wireTemp, QStringLiteral("导线"));
    TCaComponent* first = Terminal(cabinet);
    TCaComponent* second = Terminal(cabinet);
    wire->AddRelationTerminal(first->GetIDPath());
    wire->AddRelationTerminal(second->GetIDPath());
    // This path leads to no component. It stays in the list through all three calls to show that
    // they get past it.
    wire->AddRelationTerminal(QStringLiteral("999\\9"));
    Param(wire, ParamCodeWiringSpec, QStringLiteral("10"));
    Param(wire, ParamCodeWireCount, QStringLiteral("5"));

    wire->NotifyRelationTerminalsUpdateWireInfo(false);
    EXPECT_EQ(first->GetParamList()->GetParamExprByCode(ParamCodeWireSection), QStringLiteral("10"));
    // The section is checked on one block and the quantity on the other, so both blocks must have
    // been reached.
    EXPECT_EQ(second->GetParamList()->GetParamExprByCode(ParamCodeWireQty), QStringLiteral("5"));

    // At or above the project's minimum (6 without a rule) the size is written on.
    wire->NotifyRelationTerminalsNeedChanged(16);
    EXPECT_EQ(first->GetParamList()->GetParamExprByCode(ParamCodeWireSection), QStringLiteral("16"));
    // The wire and its two blocks.
    EXPECT_EQ(cabinet->Count(), 3);
    // Below it the blocks go; a path that finds nothing stays.
    wire->NotifyRelationTerminalsNeedChanged(4);
    // 4 is below 6, so both blocks leave the cabinet and only the wire is left. The pointers first
    // and second must not be used from here on.
    EXPECT_EQ(cabinet->Count(), 1);
    EXPECT_EQ(wire->GetRelationTerminalsLst(), QStringList{QStringLiteral("999\\9")});
}

// A component is removed when its blueprint paths lead to no page that the project's page list
// knows.
TEST_F(ComponentPartsTest, AComponentOnNoBlueprintLeavesItsOwner)
{
    TStandInPageList pages;
    FPrj->FLists.insert(QStringLiteral("BluePrintList"), &pages);
    // Declared after pages, the guard runs before pages is destroyed, so the project is not left
    // with a pointer to a dead list.
    const auto unregister = qScopeGuard([this] { FPrj->FLists.remove(QStringLiteral("BluePrintList")); });
    TCalcTemplate* root = RootTemplate(QStringLiteral("电气"), QString(), QString(), QStringLiteral("管"));
    TCaComponent* kept = CompOf(root, QString());
    // Giving path 1\5 a name makes it a known page. Path 1\9 gets none, so the second component
    // counts as lost.
    pages.Names.insert(QStringLiteral("1\\5"), QStringLiteral("一层"));
    kept->AddBluePrintIDPath(QStringLiteral("1\\5"));
    TCaComponent* lost = CompOf(root, QString());
    lost->AddBluePrintIDPath(QStringLiteral("1\\9"));
    const int before = FList->Count();
    kept->RemoveComponetWithoutUsefulBluePrintInfo();
    EXPECT_EQ(FList->Count(), before);
    lost->RemoveComponetWithoutUsefulBluePrintInfo();
    EXPECT_EQ(FList->Count(), before - 1);
    // The two were added last, kept before lost. With lost gone, kept is the last entry of before
    // - 1, at index before - 2.
    EXPECT_EQ(FList->IndexOf(kept), before - 2);
}

// A list of components that hears of deletions.
class TListeningList : public TCaBaseComponentList, public ICaComponentListener {
    Q_GADGET
    CA_CLASS(TListeningList, TCaBaseComponentList)
public:
    // Called while the component still exists. Only its address is noted, and it may be compared
    // later but not followed, as the object is gone by then.
    void ComponentBeforeDelete(TObject* AComponent) override { Deleted.append(AComponent); }
    QList<TObject*> Deleted;
};

// The announcement goes up the chain of owners to the nearest listener, so a part of a component
// is announced to the list as well.
TEST_F(ComponentPartsTest, ADeletedComponentIsAnnouncedToItsList)
{
    auto* list = FPrj->AddNew(std::make_unique<TListeningList>());
    auto comp = std::make_unique<TCaComponent>();
    comp->SetOwner(list);
    TCaComponent* raw = comp.get();
    ASSERT_GE(list->IOwningList::Add(std::move(comp)), 0);
    TCaComponent* sub = SubOf(raw, nullptr, QStringLiteral("件"));
    // The part is deleted from the component, which is no listener here; the list one level up
    // hears of it.
    raw->Delete(0);
    EXPECT_EQ(list->Deleted, QList<TObject*>{sub}) << "the nearest listener above";
    list->Delete(0);
    EXPECT_EQ(list->Deleted, (QList<TObject*>{sub, raw}));
}

// CalculateValue sums up the drawing and writes the figures into parameters. Two straight lines
// give 1200 + 300 = 1500 in length, 2 + 2 = 4 points and 2 segments.
TEST_F(ComponentPartsTest, DigitisedTotalsAreWrittenIntoTheirParameters)
{
    TCaComponent* run = CompOf(nullptr, QStringLiteral("管"));
    DrawLine(run, 1200);
    DrawLine(run, 300);
    Param(run, ParamCodeRegionCount, QString(), QString(), ptNumber);
    run->CalculateValue();
    const TCaCompParamList* params = run->GetParamList();
    EXPECT_EQ(params->GetParamExprByCode(ParamCodeLinearTotal), QStringLiteral("1500"));
    EXPECT_EQ(params->GetParamExprByCode(ParamCodePointCount), QStringLiteral("4"));
    EXPECT_EQ(params->GetParamExprByCode(ParamCodeRegionCount), QStringLiteral("2"));
    EXPECT_EQ(params->GetParamExprByCode(ParamCodeSegmentCount), QStringLiteral("2"));
    EXPECT_EQ(params->GetParamExprByCode(ParamCodeArea), QStringLiteral("0"));
    // For a run drawn as lines the digitised result is the linear total.
    EXPECT_EQ(run->GetDigitalResult(), QStringLiteral("1500"));
}

// The count is shown only if the sub-class is a wiring one, the component is a line and there is
// more than one conductor. The last three rows each break one of these conditions.
TEST_F(ComponentPartsTest, ConductorCountsShowOnWiringRunsOfMoreThanOne)
{
    const struct {
        const char* SubClass;
        const char* Kind;
        const char* Count;
        qint32 Nums;
        bool Shown;
    } cases[] = {
        {"电气配线", "线", "3", 3, true},
        {"消防导线", "线", "2.9", 2, true},
        {"配线", "线", "1", 1, false},
        {"配线", "线段", "3", 3, false},
        {"电缆", "线", "3", 3, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.SubClass);
        TCaComponent* comp = CompOf(RootTemplate(QStringLiteral("电气"), QString(), QString::fromUtf8(c.SubClass), QStringLiteral("线")),
                                    QString(), QString::fromUtf8(c.Kind));
        Param(comp, ParamCodeWireCount, QString::fromUtf8(c.Count), QString(), ptNumber);
        // The count is cut off, not rounded: 2.9 gives 2.
        EXPECT_EQ(comp->GetLineNums(), c.Nums);
        EXPECT_EQ(comp->CanShowLineNums(), c.Shown);
    }
    // Without a template or a count parameter the answer is 0.
    EXPECT_EQ(CompOf(nullptr, QStringLiteral("无")) ->GetLineNums(), 0);
}

// A missing file is not remembered as a final answer: the icon is looked for again, then loaded
// once and shared by threads and components.
TEST_F(ComponentPartsTest, TheVerticalIconIsLoadedOnceTheFileIsThere)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString old = AppPath();
    // The file is found relative to the application path, so the path is pointed at a temporary
    // folder, with the trailing separator that joining by plain + needs.
    SetAppPath(IncludeTrailingPathDelimiter(dir.path()));
    const auto restore = qScopeGuard([old] { SetAppPath(old); });
    TCaComponent* comp = CompOf(nullptr, QStringLiteral("管"));
    EXPECT_EQ(comp->GetVerticalIconFile(), nullptr) << "missing";
    const QString folder = SysDataPath() + QStringLiteral("构件库/系统构件库/图标/");
    ASSERT_TRUE(QDir().mkpath(folder));
    QImage picture(4, 3, QImage::Format_ARGB32);
    // The colour has an alpha of 0x80, so the picture is half transparent.
    picture.fill(0x80FF0000);
    ASSERT_TRUE(picture.save(folder + QStringLiteral("Vertical.png")));
    // The drawing bands ask on several threads at once: one icon is made, and every thread gets it.
    constexpr int threads = 8;
    // Each thread waits until all eight have arrived, so that their first requests fall together
    // instead of one after the other.
    std::latch start(threads);
    // Both vectors have their full size before the threads start, and each thread writes only its
    // own slot, so no lock is needed here.
    std::vector<TBitmap32*> got(threads, nullptr);
    std::vector<int> widths(threads, 0);
    std::vector<std::thread> running;
    for (int t = 0; t < threads; ++t)
        running.emplace_back([&, t] {
            start.arrive_and_wait();
            got[size_t(t)] = comp->GetVerticalIconFile();
            widths[size_t(t)] = got[size_t(t)] ? got[size_t(t)]->Width() : 0;
        });
    // The results are read only after all threads have been joined.
    for (std::thread& thread : running)
        thread.join();
    TBitmap32* icon = comp->GetVerticalIconFile();
    ASSERT_NE(icon, nullptr) << "looked for again";
    // Equal pointers show that the threads did not each load an icon of their own.
    EXPECT_EQ(got, std::vector<TBitmap32*>(threads, icon));
    EXPECT_EQ(widths, std::vector<int>(threads, 4));
    EXPECT_EQ(icon->Width(), 4);
    EXPECT_EQ(icon->DrawMode, dmBlend);
    EXPECT_EQ(CompOf(nullptr, QStringLiteral("线"))->GetVerticalIconFile(), icon) << "shared";
}

// The widths tell the sources apart: 24 is the template's icon and 16 the component's own, which
// takes precedence once it is set.
TEST_F(ComponentPartsTest, AComponentWithoutPicturesShowsItsTemplatesIcon)
{
    TCalcTemplate* temp = RootTemplate(QStringLiteral("电气"), QString(), QString(), QStringLiteral("灯"));
    TCaComponent* comp = CompOf(temp, QString(), QStringLiteral("点"));
    TCaComponent* plain = CompOf(nullptr, QStringLiteral("无模板"), QStringLiteral("点"));
    TBitmap32 icon(24, 24);
    temp->GetComponentImage()->SetIconFile(&icon);
    ASSERT_NE(comp->GetIconFile(), nullptr);
    EXPECT_EQ(comp->GetIconFile()->Width(), 24);
    ASSERT_NE(comp->GetPictureFile(), nullptr) << "a template has no picture of its own";
    EXPECT_EQ(comp->GetPictureFile()->Width(), 24);
    TBitmap32 own(16, 16);
    comp->GetComponentImage()->SetIconFile(&own);
    EXPECT_EQ(comp->GetIconFile()->Width(), 16);
    TBitmap32* none = plain->GetIconFile();
    // Without a template, no picture may come back either as null or as an empty bitmap; both are
    // accepted.
    EXPECT_TRUE(!none || none->Empty());
}

} // namespace

#include "ComponentPartsTest.moc"
