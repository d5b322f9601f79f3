// The component library: lookups and unique names, its file with the summary list beside it,
// missing and damaged files, the editions and their file names, project sets added with
// their suggested bill items, and replacing a set without losing it on failure.
#include "BusiModel/component_sets/unCaCompBusiType.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "LibraryTestSupport.h"
#include <QDir>
#include <QFile>
#include <QImage>

namespace {

// An unreadable or missing file gives the same empty result as an empty one, so a test that
// compares contents first asserts that the bytes are not empty.
QByteArray FileBytes(const QString& AFile)
{
    QFile file(AFile);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Creates missing parent folders and truncates an existing file. The file closes when the helper
// returns, so a store can read the bytes straight after the call. A failed ASSERT here leaves this
// helper but does not stop the calling test.
void WriteFile(const QString& AFile, const QByteArray& ABytes)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(AFile).absolutePath()));
    QFile file(AFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(ABytes);
}

class ComponentStoreTest : public LibraryTest {
protected:
    // The same folder the fixture's Store writes to, since LibraryTest gives Store the root
    // SysDataPath() + UserCompStoreDir. A library that Store saves can therefore be checked or
    // damaged through this path.
    QString UserFile(const QString& AName) const { return SysDataPath() + CaConsts::UserCompStoreDir + U("文件/") + AName; }
    QString SysFile(const QString& AName) const { return SysDataPath() + CaConsts::SysCompStoreDir + U("文件/") + AName; }
};

TEST_F(ComponentStoreTest, LookupsAndUniqueNames)
{
    AddLibrarySet(*Store, U("JDG20"), U("电气"), {cdHorizontal});
    AddLibrarySet(*Store, U("JDG20[1]"), U("电气"), {cdHorizontal});
    // Differs from the first set in letter case and speciality alone, which lets the table tell
    // exact lookups from those that ignore case. The sets stand at indexes 0, 1 and 2.
    AddLibrarySet(*Store, U("jdg20"), U("弱电"), {cdHorizontal});
    // One query with the index expected from each of the three lookups, -1 for not found, and the
    // free name expected for a new set of that name and speciality.
    struct Case {
        const char* name;
        const char* spec;
        int ofName;
        int ofNameAndSpec;
        int byNameSpec;
        const char* unique;
    };
    // IndexByNameSpec ignores case: "JDG20" in 弱电 finds "jdg20" at 2, where IndexOfNameAndSpec
    // gives -1. 全部专业 matches any speciality in IndexOfNameAndSpec but is taken literally by the
    // other two. The unique name ignores case and outer blanks and appends "[1]" until free: "
    // jdg20" meets JDG20, then " jdg20[1]" meets JDG20[1], so " jdg20[1][1]" results. " jdg20 "
    // stops at " jdg20 [1]", because its inner blank sets it apart from JDG20[1].
    const Case cases[] = {
        {"JDG20", "电气", 0, 0, 0, "JDG20[1][1]"},
        {"JDG20", "弱电", 0, -1, 2, "JDG20[1]"},
        {"jdg20", "全部专业", 2, 2, -1, "jdg20"},
        {"JDG20", "全部专业", 0, 0, -1, "JDG20"},
        {" jdg20 ", "电气", -1, -1, -1, " jdg20 [1]"}, {" jdg20", "电气", -1, -1, -1, " jdg20[1][1]"},
        {"KBG20", "电气", -1, -1, -1, "KBG20"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Store->IndexOfName(U(c.name)), c.ofName) << c.name;
        EXPECT_EQ(Store->IndexOfNameAndSpec(U(c.name), U(c.spec)), c.ofNameAndSpec) << c.name << c.spec;
        EXPECT_EQ(Store->IndexByNameSpec(U(c.name), U(c.spec)), c.byNameSpec) << c.name << c.spec;
        EXPECT_EQ(Store->GetUniqueCompSetName(U(c.name), U(c.spec)), U(c.unique)) << c.name << c.spec;
    }
    // Inserting names the set and its components uniquely; the classification is filed.
    auto set = std::make_unique<TCaSysComponentSet>();
    set->SetOwner(Store.get());
    set->SetName(U("JDG20"));
    set->SetCompSpec(U("电气"));
    set->SetCompCategory(U("配管、配线"));
    (void)set->Add(NewSysComp(set.get(), U("JDG20"), cdHorizontal, false));
    // Taken before the move, because the unique_ptr is empty once the store has the set.
    TCaSysComponentSet* raw = set.get();
    // JDG20 and JDG20[1] are both taken in 电气, so the set becomes JDG20[1][1] and its component
    // follows. Inserting at 0 moves the earlier sets up by one.
    Store->Insert(0, std::move(set));
    EXPECT_EQ(Store->IndexOf(raw), 0);
    EXPECT_EQ(raw->GetName(), U("JDG20[1][1]"));
    EXPECT_EQ(raw->GetSysComp(0)->GetName(), U("JDG20[1][1]"));
    QStringList categories;
    Store->GetCompTypeList()->GetCompCategoryList(U("电气"), categories);
    EXPECT_TRUE(categories.contains(U("配管、配线")));
    // A TTestItem is turned away with -1. It lives on the stack, so the store must not keep it.
    TTestItem other;
    EXPECT_EQ(Store->Add(&other), -1);
}

// Saves a library, loads it into a second store, and saves that one over the same files. Equal
// bytes show that nothing was lost, reordered or given a new GUID on the way.
TEST_F(ComponentStoreTest, SavedLibraryReloadsEqualWithItsSummaries)
{
    TCaSysComponentSet* pipe = AddLibrarySet(*Store, U("JDG20"), U("电气"), {cdHorizontal, cdVertical});
    AddSysSub(*pipe->GetSysComp(0), U("接线盒"));
    AddLibrarySet(*Store, U("喷头"), U("消防"), {cdNone});
    // The component has a summary to cast to because AddLibrarySet builds it with a parameter of
    // the group 计算结果. The code added here must survive the reload.
    AddGuideItem(*dynamic_cast<TCaSysCompSummary*>(pipe->GetSysComp(0)->GetSysSummary()), QStringLiteral("030411001"));
    ASSERT_EQ(Store->Save(), 0);
    const QByteArray library = FileBytes(UserFile(CaConsts::CompStore1317File));
    // Without this check two failed reads would compare equal further down, as FileBytes gives
    // empty bytes on failure.
    ASSERT_FALSE(library.isEmpty());
    // The summary list has a file of its own in another folder under the root. The library file
    // refers to it by GUID, as the check on SYSCOMPSUMLIST below shows.
    const QString summaryFile = Store->GetRootPath() + U("系统汇总列表库/") + LibrarySummaries(*Store)->GetStorageFileName();
    const QByteArray summaries = FileBytes(summaryFile);
    ASSERT_FALSE(summaries.isEmpty());
    EXPECT_TRUE(library.contains("<SYSCOMPSUMLIST GUID=\"" + LibrarySummaries(*Store)->GetGUID().toUtf8() + "\"/>"));

    // Gets no root path or file name from the test. The load has to set both, or the Save further
    // down would not reach the files being compared.
    TCaComponentStore read;
    ASSERT_EQ(read.LoadUserComponentStore(CaConsts::CompStore1317File), 0);
    EXPECT_EQ(read.GetStoreStatus(), ssRunning);
    ASSERT_EQ(read.Count(), 2);
    // Reading runs through the set's data but must not leave it marked as changed.
    EXPECT_FALSE(read.GetSet(0)->IsModified());
    EXPECT_EQ(read.GetSet(0)->GetSysComp(0)->Count(), 1);
    EXPECT_EQ(LibrarySummaries(read)->Count(), LibrarySummaries(*Store)->Count());
    auto* summary = dynamic_cast<TCaSysCompSummary*>(read.GetSet(0)->GetSysComp(0)->GetSysSummary());
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(summary->GuidItems()->Count(), 1);
    QStringList specs;
    read.GetCompTypeList()->GetCompSpecList(specs);
    EXPECT_TRUE(specs.contains(U("消防")));

    ASSERT_EQ(read.Save(), 0);
    EXPECT_EQ(FileBytes(UserFile(CaConsts::CompStore1317File)), library);
    EXPECT_EQ(FileBytes(summaryFile), summaries);

    // Renaming a set's only component renames the set; its guide items follow it.
    TCaSysComponentSet* nozzle = read.GetSet(1);
    auto* before = dynamic_cast<TCaSysCompSummary*>(nozzle->GetSysComp(0)->GetSysSummary());
    ASSERT_NE(before, nullptr);
    AddGuideItem(*before, QStringLiteral("030901003"));
    nozzle->GetSysComp(0)->SetName(U("洒水喷头"));
    EXPECT_EQ(nozzle->GetName(), U("洒水喷头"));
    // Fetched again after the rename, so the checks do not depend on the summary still being the
    // same object. The guide item must be found here whichever object it is.
    auto* after = dynamic_cast<TCaSysCompSummary*>(nozzle->GetSysComp(0)->GetSysSummary());
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->GetName(), U("洒水喷头"));
    ASSERT_EQ(after->GuidItems()->Count(), 1);
    EXPECT_EQ(after->GuidItems()->GetGuidItem(0)->GetListCode(), QStringLiteral("030901003"));
}

// A missing file is an ordinary result, -1 with an empty store, while damaged content throws. Both
// ways must end in ssRunning, or the store would stay in its loading state.
TEST_F(ComponentStoreTest, MissingAndDamagedFiles)
{
    TCaComponentStore missing;
    EXPECT_EQ(missing.LoadSysComponentStore(CaConsts::CompStore1317File), -1);
    EXPECT_EQ(missing.Count(), 0);
    EXPECT_EQ(missing.GetStoreStatus(), ssRunning);

    // A set whose component lacks a required attribute stops the load; what came before stays.
    AddLibrarySet(*Store, U("JDG20"), U("电气"), {cdHorizontal});
    ASSERT_EQ(Store->Save(), 0);
    QByteArray bytes = FileBytes(UserFile(CaConsts::CompStore1317File));
    // Inserting before the closing tag keeps the XML well formed, so the load fails on the
    // component's content and not on the syntax.
    const int end = bytes.indexOf("</ComponentStore>");
    bytes.insert(end, "<SysComponentSet NM=\"b\" CD=\"\" CS=\"\" CC=\"\" CSC=\"\"><SysComp NM=\"b\"/></SysComponentSet>");
    WriteFile(UserFile(CaConsts::CompStore1317File), bytes);
    TCaComponentStore damaged;
    EXPECT_THROW((void)damaged.LoadUserComponentStore(CaConsts::CompStore1317File), EXMLError);
    // JDG20 and the faulty set "b", which is already in the store when its component is refused.
    // The load does not roll back.
    EXPECT_EQ(damaged.Count(), 2);
    EXPECT_EQ(damaged.GetSet(0)->GetName(), U("JDG20"));
    EXPECT_EQ(damaged.GetStoreStatus(), ssRunning);

    // Start-up reports the damaged library and goes on with what was read.
    WriteFile(SysFile(CaConsts::CompStore1317File), bytes);
    QStringList reports;
    // The exception seen above does not come out of this call. It becomes one text for each file,
    // system library first, and both stores stay usable with their two sets.
    UseComponentStores(seEdition1317, [&](const QString& AText) { reports << AText; });
    // Both files of the edition are damaged: both are named.
    ASSERT_EQ(reports.size(), 2);
    EXPECT_TRUE(reports[0].contains(SysFile(CaConsts::CompStore1317File))) << reports[0].toStdString();
    EXPECT_TRUE(reports[1].contains(UserFile(CaConsts::CompStore1317File))) << reports[1].toStdString();
    ASSERT_NE(CurSysCompStore(), nullptr);
    EXPECT_EQ(CurSysCompStore()->Count(), 2);
    ASSERT_NE(CurUserCompStore(), nullptr);
    EXPECT_EQ(CurUserCompStore()->Count(), 2);
}

// The file name belongs to the store and not to the edition in use. Otherwise saving a store after
// a switch would write its sets into another edition's library.
TEST_F(ComponentStoreTest, EachStoreSavesUnderItsOwnEditionName)
{
    UseComponentStores(seEdition08);
    TCaComponentStore* user08 = CurUserCompStore();
    ASSERT_NE(user08, nullptr);
    // Neither file of this edition exists yet, and the switch still yields an empty store that can
    // be filled.
    EXPECT_EQ(user08->Count(), 0);
    AddLibrarySet(*user08, U("JDG20"), U("电气"), {cdHorizontal});
    UseComponentStores(seEdition1317);
    EXPECT_NE(CurUserCompStore(), user08);
    // Not current any more, it still writes its own file.
    EXPECT_EQ(user08->GetStorageFileName(), CaConsts::CompStore08File);
    ASSERT_EQ(user08->Save(), 0);
    EXPECT_TRUE(QFile::exists(UserFile(CaConsts::CompStore08File)));
    // Saving under the current edition's name by mistake would have created this file.
    EXPECT_FALSE(QFile::exists(UserFile(CaConsts::CompStore1317File)));
    // Each pair is made once.
    UseComponentStores(seEdition08);
    // The switch away did not free the first pair, so pointers to its stores remain valid until
    // FreeComponentStores runs in TearDown.
    EXPECT_EQ(CurUserCompStore(), user08);

    struct Case {
        const char* listLib;
        const char* quotaLib;
        TCompStoreEdition edition;
    };
    // With the 福建版安装2017 quota library the list library decides: 2013版 gives seEdition1317, while
    // 2008版 or an empty name gives seEdition08. With the other quota library even 2013版 gives
    // seEditionPlain.
    const Case cases[] = {
        {"", "福建版安装2017定额库", seEdition08},
        {"2008版建设工程工程量清单", "福建版安装2017定额库", seEdition08},
        {"2013版建设工程工程量清单", "福建版安装2017定额库", seEdition1317},
        {"2013版建设工程工程量清单", "其它定额库", seEditionPlain},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CompStoreEditionFor(U(c.listLib), U(c.quotaLib)), c.edition) << c.listLib << c.quotaLib;
    // A store of no edition answers the current pair's name.
    TCaComponentStore plain;
    // seEdition08 is still in use from the last switch, as CompStoreEditionFor just answers and
    // changes nothing. After the next switch the same store answers CompStoreFile.
    EXPECT_EQ(plain.GetStorageFileName(), CaConsts::CompStore08File);
    UseComponentStores(seEditionPlain);
    EXPECT_EQ(plain.GetStorageFileName(), CaConsts::CompStoreFile);
}

// The guide items sit in the library's summaries, so the new set gets them through the project
// set's source. They are matched component by component and sub-item by sub-item, which is why the
// two levels carry different codes.
TEST_F(ComponentStoreTest, AddedProjectSetTakesTheSuggestedBillItemsOfItsSource)
{
    UseComponentStores(seEdition1317);
    TCaComponentStore* sys = CurSysCompStore();
    TCaComponentStore* user = CurUserCompStore();
    TCaSysComponentSet* source = AddLibrarySet(*sys, U("JDG20"), U("电气"), {cdHorizontal});
    AddSysSub(*source->GetSysComp(0), U("接线盒"));
    AddGuideItem(*dynamic_cast<TCaSysCompSummary*>(source->GetSysComp(0)->GetSysSummary()), QStringLiteral("030411001"));
    auto* sourceSub = dynamic_cast<TCaSysComponent*>(source->GetSysComp(0)->GetSubComp(0));
    ASSERT_NE(sourceSub, nullptr);
    AddGuideItem(*dynamic_cast<TCaSysCompSummary*>(sourceSub->GetSysSummary()), QStringLiteral("030411006"));
    TCaComponentSet project;
    // Makes the project set a copy of the library set that remembers where it came from. Renaming
    // it afterwards does not break that tie, as the guide items still arrive under the new name.
    project.AssignSysCompSet(source);
    project.SetName(U("我的JDG20"));

    TCaSysComponentSet* added = user->AddFromCompSet(&project);
    ASSERT_NE(added, nullptr);
    // The added set counts as one of the user's own library, although its content began in the
    // system library.
    EXPECT_EQ(added->GetCompSetSoure(), ctCustomStore);
    EXPECT_EQ(added->GetName(), U("我的JDG20"));
    auto* summary = dynamic_cast<TCaSysCompSummary*>(added->GetSysComp(0)->GetSysSummary());
    ASSERT_NE(summary, nullptr);
    ASSERT_EQ(summary->GuidItems()->Count(), 1);
    EXPECT_EQ(summary->GuidItems()->GetGuidItem(0)->GetListCode(), QStringLiteral("030411001"));
    // Sub-items have summaries of their own, so a transfer that stopped at the top component would
    // leave this one without 030411006.
    auto* sub = dynamic_cast<TCaSysComponent*>(added->GetSysComp(0)->GetSubComp(0));
    ASSERT_NE(sub, nullptr);
    auto* subSummary = dynamic_cast<TCaSysCompSummary*>(sub->GetSysSummary());
    ASSERT_NE(subSummary, nullptr);
    ASSERT_EQ(subSummary->GuidItems()->Count(), 1);
    EXPECT_EQ(subSummary->GuidItems()->GetGuidItem(0)->GetListCode(), QStringLiteral("030411006"));

    // A source set with another number of components gives nothing.
    (void)source->Add(NewSysComp(source, U("JDG20"), cdVertical));
    project.SetName(U("另一个"));
    TCaSysComponentSet* other = user->AddFromCompSet(&project);
    auto* otherSummary = dynamic_cast<TCaSysCompSummary*>(other->GetSysComp(0)->GetSysSummary());
    ASSERT_NE(otherSummary, nullptr);
    EXPECT_EQ(otherSummary->GuidItems()->Count(), 0);
}

// The replacement has to be complete before the old set is given up. An error halfway must leave
// the old object, its component's GUID and its summary in place.
TEST_F(ComponentStoreTest, FailedReplacementLeavesTheLibraryAsItWas)
{
    UseComponentStores(seEdition1317);
    TCaComponentStore* user = CurUserCompStore();
    TCaSysComponentSet* old = AddLibrarySet(*user, U("JDG20"), U("电气"), {cdHorizontal});
    const QString oldGuid = old->GetSysComp(0)->GetGUID();
    TCaComponentSet project;
    project.AssignSysCompSet(old);
    // Pictures of the project set are looked for below this path, in 图片/ under the set's GUID.
    // That is where the unreadable file goes.
    project.SetLoadSavePath(Dir.path() + QStringLiteral("/prj/"));
    // A damaged picture of the project set.
    WriteFile(Dir.path() + QStringLiteral("/prj/") + U("图片/") + project.GetGUID() + QStringLiteral(".png"), "not a picture");
    // Any exception type will do, as what counts is the state of the library afterwards.
    EXPECT_ANY_THROW(user->OverloadFromCompSet(&project));
    ASSERT_EQ(user->Count(), 1);
    // Compares pointers, so a rebuilt set with equal content would not pass.
    EXPECT_EQ(user->GetSet(0), old);
    EXPECT_NE(old->GetSysComp(0)->GetSysSummary(), nullptr);
    EXPECT_EQ(old->GetSysComp(0)->GetGUID(), oldGuid);

    // Without the damage the set is replaced.
    QFile::remove(Dir.path() + QStringLiteral("/prj/") + U("图片/") + project.GetGUID() + QStringLiteral(".png"));
    // The same project set is used again, which shows that the failed attempt did not spoil it.
    // The new set takes the old one's place at index 0, and the count stays 1. The pointer old is
    // not used from here on.
    TCaSysComponentSet* replaced = user->OverloadFromCompSet(&project);
    ASSERT_NE(replaced, nullptr);
    EXPECT_EQ(user->Count(), 1);
    EXPECT_EQ(user->GetSet(0), replaced);
    EXPECT_NE(replaced->GetSysComp(0)->GetSysSummary(), nullptr);
}

TEST_F(ComponentStoreTest, GuidsNameOnlyFilesOfTheLibraryFolders)
{
    // A set file and a summary file one folder up from the library's files.
    TCaSysComponentSet* set = AddLibrarySet(*Store, U("JDG20"), U("电气"), {cdHorizontal});
    // A real, readable set file at the place "../x" points to. Without it a refused reference
    // could not be told from one whose file is simply absent.
    WriteFile(Store->GetRootPath() + QStringLiteral("x.xml"), Written(set));
    // Writes the set as a file of its own, so that the one reference by its GUID below can be
    // resolved.
    ASSERT_EQ(set->SaveToFilePath(Store->GetLoadSavePath()), 0);
    // Four set references, of which one can load: two lead out of the folder, one with a backslash
    // and one with a slash, and "none" has no file. The summary list reference leads out as well.
    const QByteArray xml = "<ComponentStore><SysCompSet GUID=\"..\\x\"/><SysCompSet GUID=\"../x\"/><SysCompSet GUID=\"" +
                           set->GetGUID().toUtf8() + "\"/><SysCompSet GUID=\"none\"/><SYSCOMPSUMLIST GUID=\"../x\"/>"
                                                     "</ComponentStore>";
    WriteFile(UserFile(QStringLiteral("guids.xml")), xml);
    TCaComponentStore read;
    read.SetRootPath(Store->GetRootPath());
    read.SetStorageFileName(QStringLiteral("guids.xml"));
    // References that cannot be resolved are skipped without failing the load, so the result is 0
    // with one set and no summaries.
    ASSERT_EQ(read.LoadFromFile(UserFile(QStringLiteral("guids.xml"))), 0);
    ASSERT_EQ(read.Count(), 1);
    EXPECT_EQ(read.GetSet(0)->GetName(), U("JDG20"));
    EXPECT_EQ(LibrarySummaries(read)->Count(), 0);

    // Saving writes only inside the library's folders.
    ASSERT_EQ(read.Save(), 0);
    // QDir::Files leaves out the subfolders, so the list holds just what lies directly in the
    // root.
    const QStringList top = QDir(Store->GetRootPath()).entryList(QDir::Files);
    EXPECT_EQ(top, QStringList{QStringLiteral("x.xml")});
}

} // namespace

namespace {

// The type list in the file is empty and comes after the set. Reading it must add to the
// classification the set has already filed, and not replace it.
TEST_F(ComponentStoreTest, TreeReadAfterTheSetsStillHoldsTheirClassification)
{
    const QByteArray xml = U("<ComponentStore><SysComponentSet NM=\"a\" CD=\"\" CS=\"电气\" CC=\"灯具\" CSC=\"荧光灯\"><SysComp/>"
                             "</SysComponentSet><TypeList HL=\"\" ID=\"0\"><SpecList Code=\"\" ID=\"0\"></SpecList></TypeList>"
                             "</ComponentStore>").toUtf8();
    TCaComponentStore first;
    SAXReadBytes(xml, &first);
    QStringList subClasses;
    first.GetCompTypeList()->GetCompSubClassList(U("电气"), U("灯具"), subClasses);
    EXPECT_TRUE(subClasses.contains(U("荧光灯")));
    const QByteArray written = Written(&first);
    TCaComponentStore again;
    SAXReadBytes(written, &again);
    // Compares two written forms and not the input, as the first writing already contains the
    // classification filed from the set.
    EXPECT_EQ(Written(&again), written);
}

} // namespace

namespace {

TEST_F(ComponentStoreTest, TerminalSetComesFromTheCurrentSystemLibrary)
{
    UseComponentStores(seEdition1317);
    TCaSysComponentSet* library = AddLibrarySet(*CurSysCompStore(), U("接线端子"), U("电气"), {cdNone});
    library->SetCompCategory(U("配管、配线"));
    // Added in the order B, A, so that finding 端子A first below proves the sorting.
    AddSysSub(*library->GetSysComp(0), U("端子B"));
    AddSysSub(*library->GetSysComp(0), U("端子A"));
    TCaComponentSetList list;
    TCaComponentSet* set = list.GetTerminalsCompSet(U("电气"));
    ASSERT_NE(set, nullptr);
    // The set was also put into the list, not just returned.
    EXPECT_EQ(list.IndexOf(set), 0);
    EXPECT_EQ(set->GetCompCategory(), U("配管、配线"));
    ASSERT_EQ(set->GetTemplateCount(), 1);
    EXPECT_TRUE(set->GetCurrentTemplate()->GetFromSysComp());
    // Its sub-items are sorted.
    ASSERT_EQ(set->GetCurrentTemplate()->Count(), 2);
    EXPECT_EQ(set->GetCurrentTemplate()->GetSubTemplate(0)->GetName(), U("端子A"));
    // Another speciality has none in the library: built.
    TCaComponentSet* built = list.GetTerminalsCompSet(U("弱电"));
    EXPECT_FALSE(built->GetCurrentTemplate()->GetFromSysComp());
    // Without a library set the category cannot be copied, so it comes from the speciality: 综合布线
    // for 弱电.
    EXPECT_EQ(built->GetCompCategory(), U("综合布线"));
}

TEST_F(ComponentStoreTest, ComponentShowsTheSetPicturesItLacks)
{
    TCaSysComponentSet* set = AddLibrarySet(*Store, U("JDG20"), U("电气"), {cdHorizontal});
    QImage picture(300, 300, QImage::Format_ARGB32);
    picture.fill(0xFF00FF00);
    const QString png = Dir.path() + QStringLiteral("/set.png");
    ASSERT_TRUE(picture.save(png));
    ASSERT_NE(set->GetComponentImage()->LoadPictureFile(png), nullptr);
    ASSERT_TRUE(set->GetComponentImage()->Save());
    // Drops the bitmap after saving, so the set starts out unloaded. Otherwise the later check
    // that its picture is not loaded would say nothing about the component's call.
    set->GetComponentImage()->UnloadPictureImage();
    // Saved under the set's GUID in the library root.
    EXPECT_FALSE(set->GetComponentImage()->PictureFileX()->GetFullFileName().isEmpty());
    EXPECT_TRUE(set->GetComponentImage()->PictureFileX()->GetFullFileName().startsWith(Store->GetRootPath()));

    TCaComponentImage* image = set->GetSysComp(0)->GetComponentImage();
    // The component has no picture file, so it falls back on the one of its set. The width of 300
    // identifies it.
    TBitmap32* shown = image->GetPictureFile();
    ASSERT_NE(shown, nullptr);
    ASSERT_FALSE(shown->Empty());
    EXPECT_EQ(shown->Width(), 300);
    // The set's picture was loaded for this only.
    EXPECT_FALSE(set->GetComponentImage()->PictureFileLoaded());
    EXPECT_EQ(set->GetDefaultPictureFileName(), QString()) << "the component has no file of its own";
    // Saving the library writes no copy of the set's picture under the component's GUID.
    ASSERT_EQ(Store->Save(), 0);
    // Saving while the component still shows the borrowed picture must not turn it into a file of
    // the component.
    EXPECT_EQ(set->GetDefaultPictureFileName(), QString());
}

} // namespace

namespace {

// Crossing components of the fire speciality whose fitting sets come from the current system
// library: a set of the fitting's own name, else the fitting type's default set.
class FittingSetTest : public ComponentStoreTest {
protected:
    void SetUp() override
    {
        // Must run first, since it prepares the project, the folder and the application path that
        // the lines below use. The edition is chosen next, because CurSysCompStore() is needed to
        // add the library sets.
        ComponentStoreTest::SetUp();
        UseComponentStores(seEdition1317);
        for (const char* name : {"卡箍 DN100", "弯头 钢管 DN150"}) {
            TCaSysComponentSet* library = AddLibrarySet(*CurSysCompStore(), U(name), U("消防"), {cdVertical, cdHorizontal});
            // The value "x" is a marker. A set copied as it stands keeps it, while a renamed
            // default set has it overwritten with the real type, size and material.
            for (int i = 0; i < library->Count(); ++i)
                for (const char* code : {"构件类型", "构件规格", "构件材质"})
                    (void)library->GetSysComp(i)->GetParamList()->AddTestParam(U(code), U("x"), QString(), U("属性"),
                                                                               ptText, pitInput, etEditBox);
        }
        List = Project->AddNew(std::make_unique<TCaComponentSetList>());
        // The project keeps these lists by name, and both are entered before the first component
        // is created.
        Project->FLists.insert(QStringLiteral("ComponentSetList"), List);
        Project->FLists.insert(QStringLiteral("ComponentList"), Components);
        auto cross = std::make_unique<TCaComponentSet>();
        cross->SetOwner(List);
        cross->SetName(U("跨越"));
        cross->SetCompSpec(U("消防"));
        cross->AddTemplateComponent(
            NewTemplate(U("跨越"), cdHorizontal, {{"构件材质", "钢管"}, {"公称管径D_0", "100"}, {"连接方式", "沟槽式连接"}}));
        CrossSet = cross.get();
        // The crossing's set takes index 0, so the first fitting set made by a test lands at index
        // 1.
        ASSERT_GE(List->Add(std::move(cross)), 0);
        Crossing = Place(CrossSet->CreateComponent());
        ASSERT_NE(Crossing, nullptr);
        ASSERT_EQ(Crossing->GetCompSpec(), U("消防"));
    }

    static QString TemplateParam(TCaComponentSet* ASet, const char* ACode)
    {
        return ASet->GetCurrentTemplate()->GetParamList()->GetParamExprByCode(U(ACode));
    }

    // Plain pointers to objects handed over to their owners, so the fixture frees none of them
    // itself.
    TCaComponentSetList* List = nullptr;
    TCaComponentSet* CrossSet = nullptr;
    TCaComponent* Crossing = nullptr;
};

TEST_F(FittingSetTest, ASetOfTheFittingsOwnNameIsCopiedElseTheDefaultSetIsRenamed)
{
    // The library's set of that exact name.
    auto* elbow = dynamic_cast<TCaComponentSet*>(
        Crossing->CheckElbowCompSet(U("弯头 钢管 DN150"), U("消防"), U("钢管"), QStringLiteral("150")));
    ASSERT_NE(elbow, nullptr);
    EXPECT_EQ(List->IndexOf(elbow), 1);
    EXPECT_EQ(elbow->GetName(), U("弯头 钢管 DN150"));
    EXPECT_EQ(TemplateParam(elbow, "构件类型"), U("x"));
    EXPECT_TRUE(elbow->GetCurrentTemplate()->GetFromSysComp());
    // The second request finds the set already in the project's list and returns it without
    // copying again.
    EXPECT_EQ(Crossing->CheckElbowCompSet(U("弯头 钢管 DN150"), U("消防"), U("钢管"), QStringLiteral("150")), elbow);

    // The default "卡箍 DN100", renamed, with the type, size and material, horizontal.
    auto* clamp = dynamic_cast<TCaComponentSet*>(
        Crossing->GetClampCompSet(U("卡箍 钢管 DN150"), U("消防"), U("钢管"), QStringLiteral("150")));
    ASSERT_NE(clamp, nullptr);
    EXPECT_EQ(clamp->GetName(), U("卡箍 钢管 DN150"));
    // The library's default clamp has a vertical component first and a horizontal one second, so
    // the direction does not simply follow the first one.
    EXPECT_EQ(clamp->GetDirection(), cdHorizontal);
    EXPECT_EQ(TemplateParam(clamp, "构件类型"), U("卡箍"));
    EXPECT_EQ(TemplateParam(clamp, "构件规格"), QStringLiteral("150"));
    EXPECT_EQ(TemplateParam(clamp, "构件材质"), U("钢管"));
    EXPECT_EQ(Crossing->GetClampCompSet(U("卡箍 钢管 DN150"), U("消防"), U("钢管"), QStringLiteral("150")), clamp);
    // The crossing, the elbow and the clamp. The repeated requests added nothing.
    EXPECT_EQ(List->Count(), 3);

    // No default elbow "弯头 DN150*100" of the speciality, no clamp of another one, no library.
    EXPECT_EQ(Crossing->CheckElbowCompSet(U("弯头 钢管 DN80"), U("消防"), U("钢管"), QStringLiteral("80")), nullptr);
    EXPECT_EQ(Crossing->GetClampCompSet(U("卡箍 钢管 DN80"), U("给排水"), U("钢管"), QStringLiteral("80")), nullptr);
    SetCurSysCompStore(nullptr);
    EXPECT_EQ(Crossing->GetClampCompSet(U("卡箍 钢管 DN80"), U("消防"), U("钢管"), QStringLiteral("80")), nullptr);
    EXPECT_EQ(List->Count(), 3);
}

// A threaded joint has no clamp, so the first update must leave the crossing without sub-items.
// The change back to grooved joints then has to fetch the clamp from the library.
TEST_F(FittingSetTest, SwitchingBackToGroovedJointsMakesOneClampFromTheLibrary)
{
    TCaComponent* pipe = Place(CrossSet->CreateComponent());
    TDataType threaded;
    threaded.OldDiameter = 100;
    threaded.NewDiameter = 150;
    threaded.OldTextures = U("钢管");
    threaded.NewTextures = U("钢管");
    threaded.OldCompName = U("钢管DN100");
    threaded.CompName = U("钢管DN150");
    threaded.ConnectMode = U("螺纹连接");
    pipe->UpdateMixComp(Crossing, threaded);
    EXPECT_EQ(Crossing->Count(), 0);
    // Starts from what the first update left: the old diameter is now 150, the same as the new
    // one. The joint is therefore the one thing that changes.
    TDataType grooved = threaded;
    grooved.OldDiameter = 150;
    grooved.OldCompName = U("钢管DN150");
    grooved.ConnectMode = U("沟槽式连接");
    // The second round repeats the same update on a crossing that already has its clamp, and the
    // count must stay 1.
    for (int round = 0; round < 2; ++round) {
        pipe->UpdateMixComp(Crossing, grooved);
        ASSERT_EQ(Crossing->Count(), 1) << round;
    }
    auto* clamp = static_cast<TCaComponent*>(Crossing->GetSubComp(0));
    // Named after the new diameter of 150, although the library's default set is called 卡箍 DN100.
    EXPECT_EQ(clamp->GetName(), U("卡箍 钢管 DN150"));
    EXPECT_EQ(clamp->GetParamList()->GetParamExprByCode(U("卡箍个数")), QStringLiteral("8"));
    EXPECT_EQ(clamp->GetDigitizerType(), tdtNone);
    // The clamp's set was entered in the project's list along the way, so later requests can find
    // it by name and speciality.
    EXPECT_NE(List->FindItemByNameAndSpec(U("卡箍 钢管 DN150"), U("消防")), nullptr);
}

} // namespace
