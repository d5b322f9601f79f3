// System summaries of the component library: filing library components, re-filing after a
// change with the listener told, removal, the maintenance repairs and the list's files.
#include "BusiModel/component_sets/unCaComponentStore.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/quantities/unCaCompSummary.h"
#include "BusiModel/quantities/unCaSysCompSummary.h"
#include "CondTestSupport.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

using namespace condtest;

namespace {

// Gives each test a component library of its own and makes it the current one, which the lookups
// by GUID rely on. Summaries announced for deletion are noted in FDeleted, so tests can check both
// that the listener was told and in which order.
class SysCompSummaryTest : public CondTest {
protected:
    void SetUp() override
    {
        FStore = std::make_unique<TCaComponentStore>();
        // The noted pointers serve for comparing addresses. The summaries behind them are freed
        // soon after the call, so they must not be read through later.
        FStore->OnBeforeSysCompSummaryDeleteEvent = [this](TObject* ASummary) { FDeleted.push_back(ASummary); };
        SetCurSysCompStore(FStore.get());
    }
    void TearDown() override
    {
        // The library is withdrawn as the current one before it is destroyed; the other way round
        // the global pointer would point to a freed store for a moment.
        SetCurSysCompStore(nullptr);
        FStore.reset();
    }

    TCaSysCompSummaryList* List() const { return dynamic_cast<TCaSysCompSummaryList*>(FStore->GetSysCompSummaryList()); }

    // A library component made by ABuild and then placed in a new set of the store, which
    // files it in the store's system summaries.
    TCaSysComponent* StoreComp(const QString& AName, const QString& ASpec,
                               const std::function<void(TCaSysComponent*)>& ABuild)
    {
        // The set gets its name and speciality and goes into the store first, as filing needs
        // both. The component is then built completely before it is added, because the adding
        // files it with the results it has at that moment.
        auto set = std::make_unique<TCaSysComponentSet>();
        set->SetOwner(FStore.get());
        set->SetName(AName);
        set->SetCompSpec(ASpec);
        TCaSysComponentSet* rawSet = set.get();
        EXPECT_GE(FStore->Add(std::move(set)), 0);
        auto comp = std::make_unique<TCaSysComponent>();
        comp->SetOwner(rawSet);
        comp->SetFName(AName);
        ABuild(comp.get());
        // The address is kept before the move; the set owns the component from then on, and the
        // tests work with this plain pointer.
        TCaSysComponent* raw = comp.get();
        EXPECT_GE(rawSet->Add(std::move(comp)), 0);
        return raw;
    }

    // One ticked result in metres, which is enough for a component to be given a summary with one
    // sum condition.
    static void Length(TCaSysComponent* AComp) { AddResult(AComp, U("长度"), U("1"), U("m")); }

    static void AddGuide(TCaSysCompSummary* ASummary, const QString& ACode, const QString& AUnits = U("套"))
    {
        auto item = std::make_unique<TCaGuidItem>();
        item->SetOwner(ASummary->GuidItems());
        item->SetListCode(ACode);
        item->SetUnits(AUnits);
        item->SetSpec(U("电气"));
        // The qualified name picks the owning list's Add, which takes the unique_ptr and with it
        // the ownership.
        ASummary->GuidItems()->IOwningList::Add(std::move(item));
    }

    std::unique_ptr<TCaComponentStore> FStore;
    std::vector<TObject*> FDeleted;
};

// Reads a list and writes it again, so a test can compare the bytes of a file with those of its
// round trip.
QByteArray ReadList(const QByteArray& ABytes)
{
    TCaSysCompSummaryList list;
    SAXReadBytes(ABytes, &list);
    return WriteXML(&list);
}

} // namespace

// Five components and one sub-component lead to four summaries. The two lamps of one speciality
// share the first in spite of their spelling, the socket comes second as part of the first lamp,
// then the water lamp and the box; the one without results gets none.
TEST_F(SysCompSummaryTest, FilingGroupsComponentsByNameAndSpecialityIgnoringCase)
{
    TCaSysCompSummaryList list;
    TCaSysComponent* lamp = NewLibComp(U("Lamp"), U("电气"));
    TCaSysComponent* upper = NewLibComp(U("LAMP"), U("电气"));
    TCaSysComponent* water = NewLibComp(U("Lamp"), U("给排水"));
    TCaSysComponent* unticked = NewLibComp(U("Box"), U("电气"));
    TCaSysComponent* plain = NewLibComp(U("Note"), U("电气"));
    for (TCaSysComponent* comp : {lamp, upper, water})
        Length(comp);
    // The last argument leaves the result unticked. The box still receives a summary, but one
    // whose list of sum conditions is empty.
    AddResult(unticked, U("数量"), U("1"), U("个"), false);
    AddParam(plain, U("描述"), U("x"));
    TCaSysComponent* sub = AddSubComp(lamp, U("Socket"));

    for (TCaSysComponent* comp : {lamp, upper, water, unticked, plain})
        EXPECT_TRUE(list.GenItems(comp));
    // Only the missing component is refused. One without results counts as dealt with and answers
    // true, even though no summary comes of it.
    EXPECT_FALSE(list.GenItems(nullptr));
    ASSERT_EQ(list.Count(), 4) << "no summary for a component without calculation results";
    EXPECT_EQ(list.GetSysSummary(0)->GetSysCompGUIDList(), QStringList({lamp->GetGUID(), upper->GetGUID()}));
    EXPECT_EQ(list.GetSysSummary(1)->GetName(), U("Socket")) << "sub-components are filed after their parent";
    EXPECT_EQ(list.GetSysSummary(1)->GetSysCompGUIDList(), QStringList{sub->GetGUID()});
    EXPECT_EQ(list.GetSysSummary(2)->GetCompSpec(), U("给排水"));
    TCaSysCompSummary* box = list.GetSysSummary(3);
    EXPECT_EQ(box->GetName(), U("Box"));
    EXPECT_EQ(box->GetCompSumCondList()->Count(), 0) << "unticked results still make a summary";
    EXPECT_EQ(box->GetCompSumCondList()->GetOwner(), nullptr);

    EXPECT_EQ(list.MatchSummary(upper), list.GetSysSummary(0));
    EXPECT_EQ(list.MatchSummary(nullptr), nullptr);
    EXPECT_EQ(list.MatchSummary(plain), nullptr);
    // GUIDs are found whatever their case, as the lower-case form shows. The search by name
    // further down is exact: neither another case nor a trailing blank is accepted.
    EXPECT_EQ(list.FindSysSummaryBySysCompGUID(upper->GetGUID().toLower()), list.GetSysSummary(0));
    EXPECT_TRUE(list.GenItems(lamp));
    EXPECT_EQ(list.GetSysSummary(0)->GetSysCompGUIDList().size(), 2) << "a listed GUID is not added twice";

    EXPECT_EQ(list.IndexOfName(U("Lamp")), 0);
    EXPECT_EQ(list.IndexOfName(U("lamp")), -1);
    EXPECT_EQ(list.IndexOfName(U("Lamp ")), -1);

    TCaSysCompSummary* first = list.GetSysSummary(0);
    EXPECT_TRUE(first->CheckComp(upper));
    EXPECT_FALSE(first->CheckComp(water));
    // The component changes after it was filed. The summary still lists its GUID but no longer
    // fits it, so CheckComp turns false until the component is filed again.
    AddResult(upper, U("面积"), U("1"), U("m2"));
    EXPECT_FALSE(first->CheckComp(upper)) << "the sum conditions differ now";
    // Refused because the GUID is still listed. Once it has been removed the same call succeeds
    // although the conditions still differ, so adding looks at the list and leaves the fit to
    // CheckComp.
    EXPECT_FALSE(first->AddRelatedComp(upper));
    EXPECT_TRUE(first->RemoveRelatedComp(upper));
    EXPECT_FALSE(first->RemoveRelatedComp(upper));
    EXPECT_TRUE(first->AddRelatedComp(upper));
    // An item that is not a library component has no place in the list and is refused.
    TTestItem item;
    EXPECT_FALSE(first->AddRelatedComp(&item));
}

// Filing a component again takes it out of its summary. If that leaves the summary empty, the
// listener is told and the summary is freed, and the component then goes into a matching summary
// or a new one.
TEST_F(SysCompSummaryTest, ReFilingTheOnlyComponentFreesItsSummaryAfterTellingTheLibrary)
{
    TCaSysComponent* lamp = StoreComp(U("灯"), U("电气"), Length);
    TCaSysCompSummaryList* list = List();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->Count(), 1) << "placing the component in the library files it";
    TCaSysCompSummary* old = list->GetSysSummary(0);
    // The guide item marks the old summary. A new object could happen to get the same address, so
    // its lack of guide items is the better proof that it is new.
    AddGuide(old, U("030412001"));
    EXPECT_EQ(lamp->GetSysSummary(), old);

    list->UpdateSummary(lamp);
    ASSERT_EQ(FDeleted.size(), 1u);
    EXPECT_EQ(FDeleted[0], old);
    ASSERT_EQ(list->Count(), 1);
    EXPECT_FALSE(list->GetSysSummary(0)->GetHaveGuidItem()) << "a new summary, without guide items";
    EXPECT_EQ(list->GetSysSummary(0)->GetSysCompGUIDList(), QStringList{lamp->GetGUID()});

    // Another name gives the second lamp a summary of its own. After its set is renamed to match
    // the first lamp, filing again empties that summary and puts the lamp into the first.
    TCaSysComponent* lamp2 = StoreComp(U("灯2"), U("电气"), Length);
    TCaSysCompSummary* second = list->GetSysSummary(1);
    FDeleted.clear();
    // The qualified call runs the base class's SetName and goes past any version in the set class,
    // so the filing itself is left to the call below.
    lamp2->GetOwnerSet()->TCaBaseItem::SetName(U("灯"));
    list->UpdateSummary(lamp2);
    EXPECT_EQ(FDeleted, std::vector<TObject*>{second});
    ASSERT_EQ(list->Count(), 1);
    EXPECT_EQ(list->GetSysSummary(0)->GetSysCompGUIDList(), QStringList({lamp->GetGUID(), lamp2->GetGUID()}))
        << "a matching summary takes the component";
    // Without a component the call returns and changes nothing.
    list->UpdateSummary(nullptr);
}

// Remove and Delete both announce the summary first. Three kinds of wrong input are told apart by
// their effect: an object of the wrong type raises, an item that is not in the list gives -1, and
// neither reaches the listener.
TEST_F(SysCompSummaryTest, RemovalTellsTheListenerAndRefusesOtherObjects)
{
    StoreComp(U("灯"), U("电气"), Length);
    StoreComp(U("管"), U("电气"), Length);
    StoreComp(U("线"), U("电气"), Length);
    TCaSysCompSummaryList* list = List();
    ASSERT_EQ(list->Count(), 3);
    TObject* first = list->GetItem(0);
    // The answer is the place the summary had. The next one moves up to 0, which is why the second
    // object is read from the same place afterwards.
    EXPECT_EQ(list->Remove(first), 0);
    TObject* second = list->GetItem(0);
    list->Delete(0);
    EXPECT_EQ(FDeleted, std::vector<TObject*>({first, second}));

    TObject plain;
    try {
        (void)list->Remove(&plain);
        FAIL() << "a plain object was accepted";
    } catch (const ECaException& e) {
        EXPECT_EQ(e.Message(), U("TCaSysCompSummaryList的子项必须是TCaBaseItem或其派生类!"));
    }
    TTestItem stranger;
    EXPECT_EQ(list->Remove(&stranger), -1);
    EXPECT_EQ(FDeleted.size(), 2u) << "an item of no list is not announced";
    // Clearing drops the last summary without an announcement, so a listener that keeps pointers
    // to summaries does not hear of it this way.
    list->Clear();
    EXPECT_EQ(list->Count(), 0);
    EXPECT_EQ(FDeleted.size(), 2u) << "clearing tells nobody";
}

// A summary without a speciality of its own takes that of its first listed component, which it
// looks up in the current library. This works only for a summary that belongs to a list.
TEST_F(SysCompSummaryTest, TheSpecialityFallsBackToTheFirstListedComponentOfTheSystemLibrary)
{
    TCaSysComponent* lamp = StoreComp(U("灯"), U("电气"), [](TCaSysComponent* AComp) {
        Length(AComp);
        AddSubComp(AComp, U("灯头"));
    });
    TCaSysComponent* head = dynamic_cast<TCaSysComponent*>(lamp->GetSubComp(0));
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(TCaSysCompSummaryList::FindSysCompByGuid(lamp->GetGUID().toLower()), lamp);
    // The plain search stops at the components placed directly in sets. The lamp head lies below
    // the lamp, so it takes the deep search to find it.
    EXPECT_EQ(TCaSysCompSummaryList::FindSysCompByGuid(head->GetGUID()), nullptr);
    EXPECT_EQ(TCaSysCompSummaryList::FindSysCompDeepByGuid(head->GetGUID()), head);

    TCaSysCompSummaryList list;
    auto summary = std::make_unique<TCaSysCompSummary>();
    summary->SetOwner(&list);
    TCaSysCompSummary* raw = summary.get();
    list.IOwningList::Add(std::move(summary));
    EXPECT_EQ(raw->GetCompSpec(), QString());
    raw->RemoveRelatedComp(QString());
    // A sub-component is used deliberately: its speciality can be reached only if the fallback
    // searches below the top level.
    EXPECT_TRUE(raw->AddRelatedComp(head));
    EXPECT_EQ(raw->GetCompSpec(), U("电气"));
    TCaSysCompSummary loose;
    EXPECT_TRUE(loose.AddRelatedComp(head));
    EXPECT_EQ(loose.GetCompSpec(), QString()) << "outside a list there is no fallback";
}

// The repairs run one after another on the same summary, so each check builds on the state left by
// the step before it.
TEST_F(SysCompSummaryTest, RepairsFixConditionsUnitsSpecialitiesAndInstallHeights)
{
    TCaSysComponent* lamp = StoreComp(U("灯"), U("电气"), [](TCaSysComponent* AComp) {
        AddParam(AComp, ParamCodeDigitizerType, TCaCompParam::ChsDigitizerTypeList()[tdtPoint]);
        AddResult(AComp, ParamCodeQuantity, U("1"), U("个"));
        AddParam(AComp, U("规格"), U("A"), QString(), U("属性"), true);
    });
    TCaSysCompSummaryList* list = List();
    ASSERT_EQ(list->Count(), 1);
    TCaSysCompSummary* summary = list->GetSysSummary(0);
    // The first guide item is in sets and the second in metres. RepairUnit takes the unit of the
    // first, so the point lamp's quantity changes from 个 to 套.
    AddGuide(summary, U("030412001"), U("套"));
    AddGuide(summary, U("030412002"), U("m"));
    EXPECT_TRUE(summary->IsGuidItemIterate(U("030412001")));
    list->RepairUnit();
    EXPECT_EQ(lamp->GetParamList()->GetItemByCode(ParamCodeQuantity)->GetUnits(), U("套"));
    // The changed unit filed the component again; its guide items went along.
    ASSERT_EQ(list->Count(), 1);
    // The changed unit files the component again, and that may free the old summary, so the
    // pointer is fetched anew. Unlike a plain UpdateSummary, this repair carries the two guide
    // items over.
    summary = list->GetSysSummary(0);
    EXPECT_EQ(summary->GetCompSumCondList()->GetCond(0)->GetUnits(), U("套"));
    ASSERT_EQ(summary->GuidItems()->Count(), 2);
    list->RepairSpec();
    EXPECT_EQ(summary->GuidItems()->GetGuidItem(1)->GetSpec(), U("清单"));

    // The lamp's own 规格 condition is already there, so the three added by hand make four: 规格,
    // 安装高度, 规格, 安装高度.
    TCaInputParamCondList* inputs = summary->GetInputParamCondList();
    for (const char* name : {"安装高度", "规格", "安装高度"}) {
        auto cond = std::make_unique<TCaInputParamCond>();
        cond->SetCondName(U(name));
        inputs->IOwningList::Add(std::move(cond));
    }
    ASSERT_EQ(inputs->Count(), 4);
    // Both install height conditions go and the order of the rest is kept. The two equal 规格
    // conditions stay, as this repair does not merge doubles.
    list->RepairGuid();
    ASSERT_EQ(inputs->Count(), 2);
    EXPECT_EQ(inputs->GetCond(0)->GetCondName(), U("规格"));
    EXPECT_EQ(inputs->GetCond(1)->GetCondName(), U("规格"));

    // A library component of the same name and speciality with another value.
    TCaSysComponent* other = NewLibComp(U("灯"), U("电气"));
    AddParam(other, U("规格"), U("B"), QString(), U("属性"), true);
    list->RepairInputParamCondList(other);
    ASSERT_EQ(inputs->Count(), 1);
    EXPECT_EQ(inputs->GetCond(0)->GetValue(), U("B"));
}

// A project summary is matched through the template GUIDs of its components. The name is the same
// in neither system summary, and the component's lower-case {c} still finds the one that lists
// {C}.
TEST_F(SysCompSummaryTest, ProjectSummariesMatchByTheirComponentsTemplates)
{
    TCaSysCompSummaryList list;
    for (const char* guids : {"{A},{B}", "{C}"}) {
        auto summary = std::make_unique<TCaSysCompSummary>();
        summary->SetOwner(&list);
        SAXReadBytes(QByteArray("<SYSCOMPSUMMARY ID=\"1\" NM=\"n\" SCGUIDLT=\"") + guids + "\"></SYSCOMPSUMMARY>",
                     summary.get());
        list.IOwningList::Add(std::move(summary));
    }
    TCaCompSummary project;
    TCaComponent* comp = NewComp(U("灯"));
    comp->SetTemplateGUID(U("{c}"));
    project.SetName(U("灯"));
    // The project summary takes its key from the component itself, and the assertion below checks
    // that the component was really filed before any match is tried.
    project.SetUniqueKey(comp->GetSummaryUniqueKey());
    project.AddRelatedCompSimple(comp);
    ASSERT_EQ(project.CompCount(), 1);
    EXPECT_TRUE(list.GetSysSummary(1)->IsMatched(&project));
    EXPECT_FALSE(list.GetSysSummary(0)->IsMatched(&project));
    EXPECT_FALSE(list.GetSysSummary(0)->IsMatched(nullptr));
    EXPECT_EQ(list.FetchMatchedSysSummary(&project), list.GetSysSummary(1));
    EXPECT_EQ(list.FetchMatchedSysSummary(nullptr), nullptr);
}

// Assign takes over the content and notes the source's GUID as the parent.
// AssignFromOldCompSummary copies the conditions but leaves name and speciality empty.
TEST_F(SysCompSummaryTest, CopiesTakeTheConditionsGuideItemsAndGUIDs)
{
    TCaSysCompSummary src;
    src.SetName(U("灯"));
    src.SetCode(U("c"));
    src.SetCompSpec(U("电气"));
    (void)src.AddRelatedComp(NewLibComp(U("灯"), U("电气")));
    auto cond = std::make_unique<TCaCompSumCond>();
    cond->SetName(U("长度"));
    src.GetCompSumCondList()->IOwningList::Add(std::move(cond));
    AddGuide(&src, U("1"));

    TCaSysCompSummary copy;
    copy.Assign(&src);
    EXPECT_EQ(copy.GetName(), U("灯"));
    EXPECT_EQ(copy.GetCompSpec(), U("电气"));
    EXPECT_EQ(copy.GetSysCompGUIDList(), src.GetSysCompGUIDList());
    EXPECT_EQ(copy.GetParentID(), src.GetGUID());
    EXPECT_TRUE(copy.GetCompSumCondList()->Equals(src.GetCompSumCondList()));
    EXPECT_EQ(WriteXML(copy.GuidItems()), WriteXML(src.GuidItems()));

    TCaSysCompSummary old;
    old.AssignFromOldCompSummary(&src);
    EXPECT_EQ(old.GetName(), QString());
    EXPECT_EQ(old.GetCompSpec(), QString());
    EXPECT_EQ(old.GetCompSumCondList()->Count(), 1);
    // The source is a list of guide items and not a summary, so the assignment leaves the target
    // as it was.
    TCaSysCompSummary untouched;
    untouched.Assign(src.GuidItems());
    EXPECT_EQ(untouched.GetSysCompGUIDList(), QStringList());
}

// The names and values contain <, > and &, so the test also covers escaping. Reading a written
// file and writing it again must give the same bytes.
TEST_F(SysCompSummaryTest, ListFilesAreWrittenReadBackAndWrittenTheSame)
{
    TCaSysCompSummaryList list;
    list.SetGUID(U("{1234}"));
    TCaSysComponent* lamp = NewLibComp(U("灯<1>"), U("电气"));
    Length(lamp);
    AddParam(lamp, U("规格"), U("A&B"), U("mm"), U("属性"), true);
    ASSERT_TRUE(list.GenItems(lamp));
    TCaSysCompSummary* summary = list.GetSysSummary(0);
    AddGuide(summary, U("030412001"));
    auto quota = std::make_unique<TCaGuidItem>();
    quota->SetName(U("定额"));
    quota->SetSumCode(U("定额工程量"));
    summary->GuidItems()->GetGuidItem(0)->IOwningList::Add(std::move(quota));

    QTemporaryDir dir;
    // The path ends with a slash because the file name, the list's GUID with .xml, is put directly
    // behind it.
    ASSERT_EQ(list.SaveToFilePath(dir.path() + U("/")), 0);
    const QString file = QDir(dir.path()).filePath(U("{1234}.xml"));
    const QByteArray bytes = testsupport::ReadFileBytes(file);
    EXPECT_TRUE(bytes.contains(U("<CSCL><CSC NM=\"长度\" Units=\"m\" Spec=\"电气\"></CSC></CSCL><IPCL><IPC NM=\"规格\" "
                                 "Value=\"A&amp;B\" Units=\"mm\"></IPC></IPCL><GILST><GI LCODE=\"030412001\"")
                                   .toUtf8()))
        << bytes.constData();
    EXPECT_TRUE(bytes.startsWith("<SYSCOMPSUMLIST ID=\"0\"><SData GUID=\"{1234}\""));
    EXPECT_TRUE(bytes.contains(U("<SYSCOMPSUMMARY ID=\"0\" NM=\"灯&lt;1&gt;\" CompSpec=\"电气\" SCGUIDLT=\"%1\"><SData ")
                                   .arg(lamp->GetGUID())
                                   .toUtf8()));
    TCaSysCompSummaryList read;
    ASSERT_EQ(read.LoadFromFile(file), 0);
    EXPECT_EQ(read.GetGUID(), U("{1234}"));
    EXPECT_EQ(read.GetLoadSavePath(), dir.path() + U("/"));
    ASSERT_EQ(read.Count(), 1);
    // The reader has to set the owner itself, as a file cannot hold it; the fallback for the
    // speciality works only with an owning list.
    EXPECT_EQ(read.GetSysSummary(0)->GetOwner(), &read);
    EXPECT_TRUE(read.GetSysSummary(0)->GetInputParamCondList()->Equals(summary->GetInputParamCondList()));
    EXPECT_EQ(WriteXML(&read), WriteXML(&list));
    EXPECT_EQ(ReadList(bytes), bytes);

    // The older layout: the list names each summary's own file.
    ASSERT_EQ(summary->SaveToFilePath(dir.path() + U("/")), 0);
    const QString old = U("<SYSCOMPSUMLIST ID=\"3\"><Item GUID=\"%1\"/><Item GUID=\"{missing}\"/>"
                          "<Item GUID=\"../x\"/></SYSCOMPSUMLIST>")
                            .arg(summary->GetGUID());
    QFile oldFile(dir.filePath(U("old.xml")));
    ASSERT_TRUE(oldFile.open(QIODevice::WriteOnly));
    oldFile.write(old.toUtf8());
    // Closing writes the buffered text to disk; the load below opens the file by name and would
    // otherwise find it incomplete.
    oldFile.close();
    TCaSysCompSummaryList oldList;
    ASSERT_EQ(oldList.LoadFromFile(oldFile.fileName()), 0);
    ASSERT_EQ(oldList.Count(), 1) << "missing files are skipped";
    EXPECT_EQ(oldList.GetID(), "3");
    EXPECT_EQ(WriteXML(oldList.GetSysSummary(0)), WriteXML(summary));
}

TEST_F(SysCompSummaryTest, DamagedListFilesFailTheReadAndAGuideItemWithoutSpecialityReadsOn)
{
    // Each text spoils one thing: no ID, an ID that is no number, no name, no GUID list, a guide
    // item without DBV, an input condition without units, and an entry without GUID. An empty
    // value is accepted; it is the missing attribute that raises.
    const char* damaged[] = {
        "<SYSCOMPSUMLIST ID=\"1\"><SYSCOMPSUMMARY NM=\"a\" SCGUIDLT=\"\"></SYSCOMPSUMMARY></SYSCOMPSUMLIST>",
        "<SYSCOMPSUMLIST ID=\"1\"><SYSCOMPSUMMARY ID=\"x\" NM=\"a\" SCGUIDLT=\"\"></SYSCOMPSUMMARY></SYSCOMPSUMLIST>",
        "<SYSCOMPSUMLIST ID=\"1\"><SYSCOMPSUMMARY ID=\"2\" SCGUIDLT=\"\"></SYSCOMPSUMMARY></SYSCOMPSUMLIST>",
        "<SYSCOMPSUMLIST ID=\"1\"><SYSCOMPSUMMARY ID=\"2\" NM=\"a\"></SYSCOMPSUMMARY></SYSCOMPSUMLIST>",
        "<SYSCOMPSUMLIST ID=\"1\"><SYSCOMPSUMMARY ID=\"2\" NM=\"a\" SCGUIDLT=\"\"><GILST><GI LCODE=\"1\" NM=\"\" "
        "Units=\"\" SCODE=\"\" Spec=\"\"></GI></GILST></SYSCOMPSUMMARY></SYSCOMPSUMLIST>",
        "<SYSCOMPSUMLIST ID=\"1\"><SYSCOMPSUMMARY ID=\"2\" NM=\"a\" SCGUIDLT=\"\"><IPCL><IPC NM=\"a\" "
        "Value=\"\"></IPC></IPCL></SYSCOMPSUMMARY></SYSCOMPSUMLIST>",
        "<SYSCOMPSUMLIST ID=\"1\"><Item/></SYSCOMPSUMLIST>",
    };
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        TCaSysCompSummaryList list;
        EXPECT_THROW(SAXReadBytes(QByteArray(text), &list), ECaException);
    }
    TCaSysCompSummaryList list;
    // Here the guide item lacks Spec but has DBV. Its speciality is left empty, and the reading
    // carries on to the second summary.
    SAXReadBytes("<SYSCOMPSUMLIST ID=\"1\"><SYSCOMPSUMMARY ID=\"2\" NM=\"a\" SCGUIDLT=\"\"><GILST><GI LCODE=\"1\" "
                 "NM=\"\" Units=\"\" SCODE=\"\" DBV=\"\"></GI></GILST></SYSCOMPSUMMARY><SYSCOMPSUMMARY ID=\"3\" "
                 "NM=\"b\" SCGUIDLT=\"\"></SYSCOMPSUMMARY></SYSCOMPSUMLIST>",
                 &list);
    ASSERT_EQ(list.Count(), 2) << "the summaries after it are read too";
    TCaGuidItem* item = list.GetSysSummary(0)->GuidItems()->GetGuidItem(0);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetSpec(), QString());
    EXPECT_EQ(item->GetListCode(), "1");
    // A file that cannot be opened is reported by the answer -1, in contrast to damaged content,
    // which raises.
    EXPECT_EQ(list.LoadFromFile(U("/nonexistent/x.xml")), -1);
}

// The library is filed set by set, with a component's sub-components right after it: lamp, its
// socket, then the pipe. Running it again adds nothing, since the GUIDs are already listed.
TEST_F(SysCompSummaryTest, RegeneratingTheLibrarysSummariesFilesEveryComponentOfEverySetInOrder)
{
    TCaSysComponent* lamp = StoreComp(U("灯"), U("电气"), Length);
    TCaSysComponent* pipe = StoreComp(U("管"), U("给排水"), Length);
    // The socket is added after the lamp was filed. The list is cleared before the new run, so its
    // summary can come from that run alone.
    TCaSysComponent* sub = AddSubComp(lamp, U("插座"));
    List()->Clear();
    ASSERT_EQ(List()->Count(), 0);

    FStore->GenSummaryItems();
    ASSERT_EQ(List()->Count(), 3);
    EXPECT_EQ(List()->GetSysSummary(0)->GetSysCompGUIDList(), QStringList{lamp->GetGUID()});
    EXPECT_EQ(List()->GetSysSummary(1)->GetSysCompGUIDList(), QStringList{sub->GetGUID()});
    EXPECT_EQ(List()->GetSysSummary(2)->GetSysCompGUIDList(), QStringList{pipe->GetGUID()});

    FStore->GenSummaryItems();
    EXPECT_EQ(List()->Count(), 3) << "a second run files nothing twice";
    EXPECT_EQ(List()->GetSysSummary(0)->GetSysCompGUIDList().size(), 1);
}

namespace {

// Lets a test choose the program version that the project reports, which the repair of old files
// goes by.
class TVersionProject : public TTestProject {
public:
    QString GetEXEVer() const override { return FExeVer; }
    QString FExeVer;
};

} // namespace

// The repair copies guide items from the matching system summary when the version sorts below
// Z2.4.0 as text. V2.6.0 is below it because V comes before Z, whatever the digits, and an empty
// version sorts lowest of all.
TEST_F(SysCompSummaryTest, FilesOfOlderProgramVersionsTakeTheGuideItemsOfTheirSystemSummary)
{
    auto sys = std::make_unique<TCaSysCompSummary>();
    sys->SetOwner(List());
    SAXReadBytes(QByteArray("<SYSCOMPSUMMARY ID=\"1\" NM=\"灯\" SCGUIDLT=\"{C}\"></SYSCOMPSUMMARY>"), sys.get());
    AddGuide(sys.get(), U("030412001"));
    List()->IOwningList::Add(std::move(sys));

    // Text order: every "V" version lies below "Z2.4.0".
    struct Case {
        const char* ver;
        bool withComp;
        int guides;
    };
    for (const Case& c : {Case{"V2.3.9", true, 1}, Case{"V2.6.0", true, 1}, Case{"Z2.3.9", true, 1},
                          Case{"Z2.4.0", true, 0}, Case{"Z2.5.0", true, 0}, Case{"", true, 1},
                          Case{"V2.3.9", false, 0}}) {
        // A new project for each case, so guide items taken over in one case cannot be counted in
        // the next.
        TVersionProject prj;
        prj.FExeVer = QString::fromLatin1(c.ver);
        TCaCompSummary* summary = prj.AddNew(std::make_unique<TCaCompSummary>());
        TCaComponent* comp = NewComp(U("灯"));
        // The template GUID is the link to the system summary, which lists {C}. In the last case
        // the component is not filed, so the version would allow the repair but there is no GUID
        // to match by.
        comp->SetTemplateGUID(U("{C}"));
        summary->SetName(U("灯"));
        summary->SetUniqueKey(comp->GetSummaryUniqueKey());
        if (c.withComp)
            summary->AddRelatedCompSimple(comp);
        // The list must be empty beforehand, or the count after the repair would not show what the
        // repair itself added.
        ASSERT_EQ(summary->GetGuidItemList()->Count(), 0) << "the lighter filing links nothing";
        summary->RepairOldVerFile();
        EXPECT_EQ(summary->GetGuidItemList()->Count(), c.guides) << c.ver << " " << c.withComp;
    }
}
