/*
 * Checks the list that holds a project's pages: ownership and order, the current page and its
 * events, naming, lookups, sorting, and storage on disk. The fixture puts a fresh list into the
 * test project, and most tests fill it with named pages and then compare the resulting order,
 * names or messages. Events are recorded by handlers set on the list and compared afterwards. The
 * storage tests save into a temporary folder, sometimes alter the files there, and in most cases
 * load them into the list of a second project, so that nothing left in memory can hide a loss.
 * Saving and loading answer 0 on success.
 */
#include "BluePrintTestSupport.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include <QDir>
#include <QTemporaryDir>

namespace {

class BluePrintListTest : public BluePrintTest {
protected:
    void SetUp() override
    {
        BluePrintTest::SetUp();
        // The project takes over the list, and FList keeps just the plain pointer that comes back.
        FList = FProject.AddNew(std::make_unique<TCaBluePrintList>());
        FProject.FLists.insert(QStringLiteral("BluePrintList"), FList);
    }
    TCaBluePrint* AddPage(const QString& AName, const QString& AFile = QString())
    {
        auto page = std::make_unique<TCaBluePrint>();
        // Must come before the list's Add, which throws for a page whose owner is not this list.
        page->SetOwner(FList);
        page->SetName(AName);
        page->SetBluePrintFileName(AFile);
        // Taken before the move, which leaves the unique_ptr empty. The pointer stays usable for
        // as long as the list holds the page.
        TCaBluePrint* raw = page.get();
        EXPECT_GE(FList->Add(std::move(page)), 0);
        return raw;
    }
    QStringList Names() const
    {
        QStringList names;
        for (int i = 0; i < FList->Count(); ++i)
            names << FList->GetBluePrint(i)->GetName();
        return names;
    }
    // Turns an expected ECaException into its message so that it can be compared. An empty result
    // means nothing was thrown; exceptions of other types pass through and fail the test.
    static QString ErrorOf(const std::function<void()>& AFunc)
    {
        try {
            AFunc();
        } catch (const ECaException& e) {
            return e.Message();
        }
        return QString();
    }

    TCaBluePrintList* FList = nullptr;
};

TEST_F(BluePrintListTest, ListOperationsRefuseWhatIsNotTheirs)
{
    TCaBluePrint* a = AddPage(QStringLiteral("a"));
    TCaBluePrint stranger;
    TTestItem item;
    // Null and objects of the wrong type are answered with -1, whereas a real page with another
    // owner raises an error.
    EXPECT_EQ(FList->Add(nullptr), -1);
    EXPECT_EQ(FList->Add(&item), -1);
    const QString notOwned = QStringLiteral("该参数父项不是自身,链接有问题，无法新增!");
    EXPECT_EQ(ErrorOf([&] { FList->Add(&stranger); }), notOwned);
    EXPECT_EQ(ErrorOf([&] { FList->Insert(0, &stranger); }), notOwned);
    EXPECT_EQ(ErrorOf([&] { FList->Remove(&item); }), QStringLiteral("TCaBluePrintList的子项必须是TCaBluePrint或其派生类!"));
    TObject plain;
    // Extract draws its line elsewhere: an object that is no base item raises an error, but a base
    // item the list does not hold gives null.
    EXPECT_EQ(ErrorOf([&] { FList->Extract(&plain); }), QStringLiteral("TCaBluePrintList的子项必须是TCaBaseItem或其派生类!"));
    // A base item that is not held: nothing to hand over.
    EXPECT_EQ(FList->Extract(&stranger), nullptr);
    EXPECT_EQ(FList->Count(), 1);
    EXPECT_EQ(FList->GetItem(-1), nullptr);
    EXPECT_EQ(FList->GetItem(1), nullptr);
    EXPECT_EQ(FList->GetItem(0), a);

    // Insert places out-of-range indexes at the end.
    TCaBluePrint* b = AddPage(QStringLiteral("b"));
    auto c = std::make_unique<TCaBluePrint>();
    c->SetOwner(FList);
    c->SetName(QStringLiteral("c"));
    // A negative index appends, so the order is a, b, c until d is inserted at the front.
    FList->Insert(-3, std::move(c));
    auto d = std::make_unique<TCaBluePrint>();
    d->SetOwner(FList);
    d->SetName(QStringLiteral("d"));
    FList->Insert(0, std::move(d));
    EXPECT_EQ(Names(), (QStringList{"d", "a", "b", "c"}));
    // The page is taken out first and then ends up at index 3, so d goes from the front to the
    // very end.
    FList->Move(0, 3);
    EXPECT_EQ(Names(), (QStringList{"a", "b", "c", "d"}));
    // The result is the index the page had before it was removed.
    EXPECT_EQ(FList->Remove(b), 1);
    // Extract gives the page back alive and leaves its deletion to the caller, hence the
    // unique_ptr.
    std::unique_ptr<TObject> taken(FList->Extract(a));
    EXPECT_EQ(taken.get(), a);
    // The page has left the list, so its link to the list as owner is cleared too.
    static_cast<TCaBluePrint*>(taken.get())->SetOwner(nullptr);
    EXPECT_EQ(Names(), (QStringList{"c", "d"}));
    FList->Clear();
    EXPECT_EQ(FList->Count(), 0);
}

TEST_F(BluePrintListTest, CurrentPageAndItsChangeEvent)
{
    TCaBluePrint* a = AddPage(QStringLiteral("a"));
    TCaBluePrint* b = AddPage(QStringLiteral("b"));
    std::vector<TCaBluePrint*> fired;
    // The handler receives the page that was current before the change, not the new one.
    FList->OnCurrentBluePrintChanged = [&](TObject* Sender, TCaBluePrint* ALast) {
        EXPECT_EQ(Sender, FList);
        fired.push_back(ALast);
    };
    FList->SetCurrentID(a->GetID());
    EXPECT_TRUE(fired.empty());   // nothing was current
    EXPECT_EQ(FList->GetCurrent(), a);
    FList->SetCurrentID(b->GetID());
    // Setting the same page again still fires, with b itself as the last page. That is why two
    // events are expected below, a and then b.
    FList->SetCurrentID(b->GetID());
    EXPECT_EQ(fired, (std::vector<TCaBluePrint*>{a, b}));
    EXPECT_EQ(FList->GetLastViewID(), FList->GetCurrentID());
    EXPECT_EQ(FList->GetLastView(), b);
    EXPECT_EQ(FList->GetCurBluePrint(), b);
    FList->Remove(b);
    // Removing the current page leaves no current page; the list does not move on to a neighbour.
    EXPECT_EQ(FList->GetCurrent(), nullptr);
}

TEST_F(BluePrintListTest, UniqueAndNewPageNames)
{
    EXPECT_EQ(FList->GetNewPageName(), QStringLiteral("新图纸"));
    AddPage(QStringLiteral("Plan"));
    // This check ignores case, so "PLAN" collides with "Plan" and gets a suffix. The next call
    // compares exactly and finds "PLAN" free.
    EXPECT_EQ(FList->CheckBluePrintName(QStringLiteral("PLAN")), QStringLiteral("PLAN[1]"));
    EXPECT_EQ(FList->getUniqueBluePrintName(QStringLiteral("PLAN")), QStringLiteral("PLAN"));
    AddPage(QStringLiteral("plan[1]"));
    // "Plan" is taken, and "Plan[1]" is taken too when case is ignored, so the suffix is added to
    // the whole name again. The exact comparison below does not see "plan[1]" as a clash and stops
    // at "Plan[1]".
    EXPECT_EQ(FList->CheckBluePrintName(QStringLiteral("Plan")), QStringLiteral("Plan[1][1]"));
    EXPECT_EQ(FList->getUniqueBluePrintName(QStringLiteral("Plan")), QStringLiteral("Plan[1]"));
    EXPECT_EQ(FList->CheckBluePrintName(QStringLiteral("其它")), QStringLiteral("其它"));

    struct TCase {
        QStringList Pages;
        QString Want;
    };
    // The new number is one above the highest number that follows the default name: 3 gives 4, and
    // 7 with 2 gives 8 even though the bare name is free. A bare name, a suffix that is not a
    // number and a negative number all count as zero and lead to 1. Names that begin differently
    // are ignored.
    const TCase cases[] = {
        {{"新图纸"}, "新图纸1"},
        {{"新图纸", "新图纸3"}, "新图纸4"},
        {{"新图纸", "新图纸a"}, "新图纸1"},
        {{"新图纸7", "新图纸2"}, "新图纸8"},
        {{"旧图纸9"}, "新图纸"},
        {{"新图纸-5"}, "新图纸1"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Pages.join(',').toStdString());
        // Each case starts from an empty list, or numbers from earlier pages would raise the
        // result.
        FList->Clear();
        for (const QString& name : c.Pages)
            AddPage(name);
        EXPECT_EQ(FList->GetNewPageName(), c.Want);
    }
}

TEST_F(BluePrintListTest, LookupsByNameAndIdPath)
{
    TCaBluePrint* a = AddPage(QStringLiteral("a"));
    TCaBluePrint* b = AddPage(QStringLiteral("b"));
    EXPECT_EQ(FList->GetBluePrintByName(QStringLiteral("b")), b);
    // The lookup by name is case-sensitive.
    EXPECT_EQ(FList->GetBluePrintByName(QStringLiteral("B")), nullptr);
    EXPECT_EQ(FList->GetBluePrintByIdPath(a->GetIDPath()), a);
    QStringList paths;
    FList->GetIDPathLst(&paths);
    EXPECT_EQ(paths, (QStringList{a->GetIDPath(), b->GetIDPath()}));
    QStringList names{QStringLiteral("keep")};
    // The middle path, 1\2\3, belongs to no page. It is dropped without leaving a gap, and the
    // names follow the order asked for, not the order of the list.
    const QStringList wanted{b->GetIDPath(), QStringLiteral("1\\2\\3"), a->GetIDPath()};
    ASSERT_TRUE(FList->IDPathLstToNameLst(&wanted, &names));
    // The entry "keep" is gone: a successful call replaces the content of the output list and does
    // not append to it.
    EXPECT_EQ(names, (QStringList{"b", "a"}));
    EXPECT_EQ(FList->IDPathLstToNameLst(wanted), (QStringList{"b", "a"}));
    EXPECT_FALSE(FList->IDPathLstToNameLst(nullptr, &names));
    QStringList back;
    const QStringList byName{QStringLiteral("a"), QStringLiteral("x"), QStringLiteral("b")};
    ASSERT_TRUE(FList->NameLstToIDPathLst(&byName, &back));
    // The unknown name "x" is dropped, so exactly the paths of a and b remain.
    EXPECT_EQ(back, paths);

    // A list outside a project cannot turn paths into names and leaves the names alone.
    TCaBluePrintList alone;
    QStringList untouched{QStringLiteral("x")};
    EXPECT_FALSE(alone.IDPathLstToNameLst(&wanted, &untouched));
    EXPECT_EQ(untouched, QStringList{QStringLiteral("x")});
}

TEST_F(BluePrintListTest, SortedByNameBothWays)
{
    for (const char* name : {"b", "C", "a", "B"})
        AddPage(QString::fromLatin1(name));
    // The direction is matched exactly: "ASC" is not recognised and the order stays as it was.
    FList->Sorted(QStringLiteral("ASC"));
    EXPECT_EQ(Names(), (QStringList{"b", "C", "a", "B"}));
    FList->Sorted(QStringLiteral("asc"));
    // Names are compared by character code, so capitals come before small letters.
    EXPECT_EQ(Names(), (QStringList{"B", "C", "a", "b"}));
    FList->Sorted(QStringLiteral("desc"));
    EXPECT_EQ(Names(), (QStringList{"b", "a", "C", "B"}));
}

TEST_F(BluePrintListTest, CompareBluePrintByFileNameAndBytes)
{
    QTemporaryDir dir;
    const QString one = dir.filePath(QStringLiteral("one/plan.jpg"));
    const QString two = dir.filePath(QStringLiteral("two/plan.jpg"));
    QDir(dir.path()).mkpath(QStringLiteral("one"));
    QDir(dir.path()).mkpath(QStringLiteral("two"));
    // Both files have the same name in different folders, so just their bytes can tell them apart.
    WriteFileBytes(one, QByteArray("same"));
    WriteFileBytes(two, QByteArray("same"));
    TCaBluePrint* held = AddPage(QStringLiteral("p"), QStringLiteral("plan.jpg"));
    held->SetImageFile(one);
    TCaBluePrint other;
    other.SetBluePrintFileName(QStringLiteral("plan.jpg"));
    other.SetImageFile(two);
    TCaBluePrint* same = nullptr;
    // The second argument is filled by the call with the held page that matches.
    EXPECT_EQ(FList->CompareBluePrint(&other, same), bpSame);
    EXPECT_EQ(same, held);
    // The new content has the same length as the old, so a comparison of sizes would not notice
    // the change.
    WriteFileBytes(two, QByteArray("diff"));
    EXPECT_EQ(FList->CompareBluePrint(&other, same), bpOnlyName);
    other.SetImageFile(dir.filePath(QStringLiteral("missing.jpg")));
    // An image that cannot be found counts as different content, not as an error.
    EXPECT_EQ(FList->CompareBluePrint(&other, same), bpOnlyName);
    other.SetBluePrintFileName(QStringLiteral("PLAN.jpg"));
    EXPECT_EQ(FList->CompareBluePrint(&other, same), bpNew);
    // When no page matches, the output pointer is reset, so the page found earlier does not linger
    // in it.
    EXPECT_EQ(same, nullptr);
}

TEST_F(BluePrintListTest, AddImageMakesTheCurrentPage)
{
    // The path is merely stored and split: no such file is created here, and the page's file name
    // is the last part of the path.
    ASSERT_TRUE(FList->AddImageToProject(QStringLiteral("/x/图纸/一层.dwg"), QStringLiteral("一层")));
    ASSERT_EQ(FList->Count(), 1);
    TCaBluePrint* page = FList->GetBluePrint(0);
    EXPECT_EQ(page->GetBluePrintFileName(), QStringLiteral("一层.dwg"));
    EXPECT_EQ(page->GetImageFile(), QStringLiteral("/x/图纸/一层.dwg"));
    EXPECT_EQ(FList->GetCurrent(), page);
    EXPECT_TRUE(page->IsCAD());
}

TEST_F(BluePrintListTest, ShapeOfTheCurrentPageIsAnnouncedBeforeItGoes)
{
    TCaBluePrint* a = AddPage(QStringLiteral("a"));
    TCaBluePrint* b = AddPage(QStringLiteral("b"));
    TCaDigitizerShape* onA = AddLine({{0, 0}, {1, 1}}, a);
    TCaDigitizerShape* onB = AddLine({{0, 0}, {1, 1}}, b);
    std::vector<std::pair<TCaBluePrint*, TObject*>> told;
    // The handler keeps plain pointers, and after the removal they are compared as addresses
    // without being followed.
    FList->OnCurBluePrintShapeBeforeDele = [&](TCaBluePrint* APage, TObject* AShape) { told.emplace_back(APage, AShape); };
    FList->SetCurrentID(a->GetID());
    b->RemoveShape(onB);
    // Page b is not the current one, so its shape goes without notice.
    EXPECT_TRUE(told.empty());
    a->SetCurBaseShape(onA);
    a->RemoveShape(onA);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].first, a);
    EXPECT_EQ(told[0].second, onA);
    // The page also forgets its current shape, which would otherwise point at one that has been
    // removed.
    EXPECT_EQ(a->GetCurBaseShape(), nullptr);
}

TEST_F(BluePrintListTest, SavedFolderLoadsBackWithTheSameBytes)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/图纸/");
    // The three pages differ on purpose: one has a line, one a CAD file with a layout, and one is
    // a plain picture.
    TCaBluePrint* a = AddPage(QStringLiteral("a"), QStringLiteral("a.jpg"));
    AddLine({{0, 0}, {10, 0}}, a);
    AddPage(QStringLiteral("b"), QStringLiteral("b.dwg"))->SetLayout(QStringLiteral("布局1"));
    AddPage(QStringLiteral("c"), QStringLiteral("c.jpg"));
    ASSERT_EQ(FList->SaveToFilePath(folder), 0);
    const QString listFile = folder + FList->GetStorageFileName();
    const QByteArray listBytes = ReadFileBytes(listFile);
    const QString text = QString::fromUtf8(listBytes);
    // Fixes the start of the file, including the order in which ID and GUID are written.
    EXPECT_TRUE(text.startsWith(QStringLiteral("<BluePrintList ID=\"") + FList->GetID() + "\"><SData GUID=\"" + FList->GetGUID()))
        << text.toStdString();
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(QFileInfo::exists(folder + FList->GetBluePrint(i)->GetStorageFileName()));
    const QByteArray pageBytes = ReadFileBytes(folder + a->GetStorageFileName());

    // Read by the program's project, written by a program that shows CAD layouts.
    TCaProject other;
    // Must be set before loading, because the project's version decides whether a CAD page keeps
    // its stored layout.
    other.SetExeVersion(QStringLiteral("V2.7.0"));
    auto* back = dynamic_cast<TCaBluePrintList*>(other.GetBluePrintList());
    ASSERT_EQ(back->LoadFromFile(listFile), 0);
    ASSERT_EQ(back->Count(), 3);
    EXPECT_EQ(back->GetBluePrint(0)->GetName(), QStringLiteral("a"));
    EXPECT_FALSE(back->GetBluePrint(0)->GetExpanded());
    // The page was saved with a bare file name; loading joins it to the folder the list was read
    // from.
    EXPECT_EQ(back->GetBluePrint(0)->GetImageFile(), folder + QStringLiteral("a.jpg"));
    EXPECT_EQ(back->GetBluePrint(1)->GetLayout(), QStringLiteral("布局1"));
    EXPECT_EQ(back->GetGUID(), FList->GetGUID());

    // Written again into another folder: the same bytes.
    const QString again = dir.path() + QStringLiteral("/again/");
    ASSERT_EQ(back->SaveToFilePath(again), 0);
    // Equal bytes after a load and a second save show that both files survive the round trip with
    // the same content, order and identifiers.
    EXPECT_EQ(ReadFileBytes(again + back->GetStorageFileName()), listBytes);
    EXPECT_EQ(ReadFileBytes(again + back->GetBluePrint(0)->GetStorageFileName()), pageBytes);
}

TEST_F(BluePrintListTest, MissingOrForeignPageFilesAreSkipped)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/图纸/");
    TCaBluePrint* a = AddPage(QStringLiteral("a"));
    TCaBluePrint* b = AddPage(QStringLiteral("b"));
    TCaBluePrint* c = AddPage(QStringLiteral("c"));
    ASSERT_EQ(FList->SaveToFilePath(folder), 0);
    ASSERT_TRUE(QFile::remove(folder + b->GetStorageFileName()));
    // A page file outside the folder is never read, even when a reference points at it.
    QDir(dir.path()).mkpath(QStringLiteral("outside"));
    ASSERT_TRUE(QFile::copy(folder + a->GetStorageFileName(), dir.path() + QStringLiteral("/outside/evil.xml")));
    QByteArray bytes = ReadFileBytes(folder + FList->GetStorageFileName());
    // Adds two references that must yield no page: one leads out of the folder to the copy made
    // above, the other has no GUID at all.
    bytes.replace("</BluePrintList>", "<BluePrint GUID=\"../outside/evil\"/><BluePrint/></BluePrintList>");
    WriteFileBytes(folder + FList->GetStorageFileName(), bytes);

    TCaProject other;
    auto* back = dynamic_cast<TCaBluePrintList*>(other.GetBluePrintList());
    // Skipped pages do not make the load fail; it still answers 0, and a and c keep their order.
    ASSERT_EQ(back->LoadFromFile(folder + FList->GetStorageFileName()), 0);
    ASSERT_EQ(back->Count(), 2);
    EXPECT_EQ(back->GetBluePrint(0)->GetGUID(), a->GetGUID());
    EXPECT_EQ(back->GetBluePrint(1)->GetGUID(), c->GetGUID());
}

TEST_F(BluePrintListTest, OldCadPagesShowTheModelSpace)
{
    struct TCase {
        const char* Version;
        const char* File;
        const char* Want;
    };
    // Two conditions must hold before the stored layout gives way to "模型": a version below V2.4.0
    // and a CAD file. V2.4.0 itself already keeps the layout, and so does a picture at the older
    // version.
    const TCase cases[] = {
        {"V2.3.9", "a.dwg", "模型"},
        {"V2.4.0", "a.dwg", "布局1"},
        {"V2.3.9", "a.jpg", "布局1"},
    };
    QTemporaryDir dir;
    AddPage(QStringLiteral("a"), QStringLiteral("a.dwg"))->SetLayout(QStringLiteral("布局1"));
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Version) + " " + c.File);
        FList->GetBluePrint(0)->SetBluePrintFileName(QString::fromLatin1(c.File));
        // Each case has its own folder, so no file from an earlier round can be read by mistake.
        const QString folder = dir.path() + "/" + c.Version + c.File + "/";
        ASSERT_EQ(FList->SaveToFilePath(folder), 0);
        TCaProject other;
        // The version is that of the project which reads; the page being saved has the same layout
        // in each round.
        other.SetExeVersion(QString::fromLatin1(c.Version));
        auto* back = dynamic_cast<TCaBluePrintList*>(other.GetBluePrintList());
        ASSERT_EQ(back->LoadFromFile(folder + FList->GetStorageFileName()), 0);
        ASSERT_EQ(back->Count(), 1);
        EXPECT_EQ(back->GetBluePrint(0)->GetLayout(), QString::fromUtf8(c.Want));
    }
}

TEST_F(BluePrintListTest, DamagedListFileIsRefused)
{
    // In turn: the list has no ID, the ID is not a number, and the text breaks off inside an
    // element.
    const char* damaged[] = {
        "<BluePrintList><SData GUID=\"x\"/></BluePrintList>",
        "<BluePrintList ID=\"abc\"></BluePrintList>",
        "<BluePrintList ID=\"3\"><SData>",
    };
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        TCaBluePrintList list;
        EXPECT_FALSE(ErrorOf([&] { SAXReadBytes(QByteArray(text), &list); }).isEmpty());
    }
    // The elements go deeper than the limit and are never closed, so the depth has to be refused
    // while reading, before the missing end tags are reached. The test looks for the message
    // inside the error text and so allows other words around it.
    QByteArray deep("<BluePrintList ID=\"3\">");
    for (int i = 0; i < MaxXMLElementDepth + 2; ++i)
        deep += "<BluePrint>";
    TCaBluePrintList list;
    EXPECT_TRUE(ErrorOf([&] { SAXReadBytes(deep, &list); }).contains(XMLTooDeepMessage()));
}

TEST_F(BluePrintListTest, BackupAndRestoreCoverThePages)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/图纸/");
    TCaBluePrint* a = AddPage(QStringLiteral("a"));
    ASSERT_EQ(FList->SaveToFilePath(folder), 0);
    // Copies files that are already on disk, so the list must have been saved first. Each copy
    // lies beside its page with .bak added to the name.
    FList->BackUpFile(folder);
    const QString pageFile = folder + a->GetStorageFileName();
    ASSERT_TRUE(QFileInfo::exists(pageFile + ".bak"));
    const QByteArray before = ReadFileBytes(pageFile);
    // Overwrites the page file, so the comparison below can succeed only if the restore really
    // wrote the old bytes back.
    WriteFileBytes(pageFile, QByteArray("broken"));
    FList->RestoreFile(folder);
    EXPECT_EQ(ReadFileBytes(pageFile), before);
}

TEST_F(BluePrintListTest, OperationsOverAllPages)
{
    TCaBluePrint* a = AddPage(QStringLiteral("a"));
    TCaBluePrint* b = AddPage(QStringLiteral("b"));
    a->SetSelected(true);
    b->SetSelected(true);
    a->AddFloor(QStringLiteral("1层"));
    FList->ClearSelectState();
    // Empties the floors of the pages, not the list of pages itself.
    FList->ClearFloorList();
    EXPECT_FALSE(a->GetSelected());
    EXPECT_FALSE(b->GetSelected());
    EXPECT_TRUE(a->GetFloorList().isEmpty());

    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("s.bin"));
    // 3 << 20 is 3145728 bytes, enough to need several rounds if the copy works in blocks. The
    // single different byte at index 5 makes a shifted start visible.
    QByteArray bytes(3 << 20, 'x');
    bytes[5] = 'y';
    WriteFileBytes(source, bytes);
    TCaBluePrintList::FileCopy(source, dir.filePath(QStringLiteral("t.bin")));
    EXPECT_EQ(ReadFileBytes(dir.filePath(QStringLiteral("t.bin"))), bytes);
    // A missing source raises an error, so a failed copy cannot pass for an empty file.
    EXPECT_THROW(TCaBluePrintList::FileCopy(dir.filePath(QStringLiteral("none")), dir.filePath(QStringLiteral("u"))),
                 EInOutError);
}

} // namespace
