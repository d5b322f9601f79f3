// The template forms of the new-project wizard over real template files in a program folder of
// the test's own: the folder history, the speciality filter of both kinds, loading loop lists
// and class lists, the bill-list check and the class packages unpacked on first use.
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unBusyProgress.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/zip/unZipper.h"
#include "BusiModel/systems/unCaLoop.h"
#include "Forms/library_forms/unFrmImportModel.h"
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Names given to the class form's FListLib. The bill-list test pairs the first with templates
// marked "08" or not marked at all, and the second with templates marked "13".
const QString Lib2008 = QStringLiteral("2008版建设工程工程量清单");
const QString Lib2013 = QStringLiteral("2013版建设工程工程量清单");

// One class to be written into a template. Lamps fills it by position, so the field order matters;
// the literals are UTF-8 and WriteClasses turns them into QString with fromUtf8.
struct TClass {
    const char* Name;
    const char* Spec;
    const char* Category;
    const char* SubClass;
};

// Records whether the busy window is up.
struct TBusyRecorder : IBusyProgressUi {
    void ShowMsgWithProgress(const QString&, int, int) override { }
    void ShowMsgText(const QString&, int, bool) override { }
    // Clears the flag but leaves Texts alone, so a test can check both that the window was closed
    // and how often it had been opened.
    void HideMsgForm(bool) override { Shown = false; }
    void ShowBusyProgress(const QString& AText, bool, bool) override
    {
        Shown = true;
        Texts << AText;
    }
    void StepBusyProgress(const QString&, int) override { }
    void SetBusyProgressMax(int) override { }
    void StepBusyProgressBy(int) override { }
    bool IsMsgFormVisible() const override { return Shown; }
    bool Shown = false;
    QStringList Texts;
};

// Gives each test its own program folder and redirects messages, questions and the busy window
// into fields. The usual order in a test is to write templates or a history file, create a form,
// act on it through Pick or a click, and then compare the combo, the tree and the recorded texts.
// Templates have to exist before the form is created or before a later relisting, because the
// forms fill their template combo at those moments.
class ImportModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // An invalid QTemporaryDir has an empty path, which would place the program folder at
        // /app/ in the file system root, so the test ends here instead.
        ASSERT_TRUE(FDir.isValid());
        // Has to be read before SetAppPath replaces it, because TearDown restores the path for
        // whatever runs next in the process.
        FOldAppPath = AppPath();
        // The trailing slash is needed: LoopFolder and ClassFolder append their names by plain
        // concatenation.
        SetAppPath(FDir.path() + QStringLiteral("/app/"));
        QDir().mkpath(SysDataPath());
        // Plain messages are answered with OK at once, so no dialog blocks the run. The hook
        // captures this fixture and must therefore be taken out before the fixture dies.
        SetMessageDlgHook([this](const QString& AText, TMsgDlgType, TMsgDlgButtons) {
            Told << AText;
            return qint32(mrOk);
        });
        // Questions are kept apart from plain messages. Answer is read when the question comes, so
        // a test can change it between two picks on the same form.
        SetMessageDlgOwnedHook([this](const QString& AText, TMsgDlgType, TMsgDlgButtons, QObject* AOwner) {
            Asked << AText;
            AskedOwner = AOwner;
            return Answer;
        });
        SetBusyProgressUi(&Busy);
    }
    void TearDown() override
    {
        // Busy is a member of the fixture, so the registered pointer would dangle once the test
        // object is destroyed.
        SetBusyProgressUi(nullptr);
        SetMessageDlgOwnedHook({});
        SetMessageDlgHook({});
        SetAppPath(FOldAppPath);
    }
    // Built from AppPath() at each call, so it follows the path set in SetUp. The closing slash is
    // part of the value that the tests compare with the combo text.
    QString LoopFolder() const { return AppPath() + QStringLiteral("系统编号模板/"); }
    QString ClassFolder() const { return AppPath() + QStringLiteral("工程构件模板/"); }
    QString History() const { return SysDataPath() + QStringLiteral("History.xml"); }

    // ASSERT_TRUE returns from the function it stands in, so it needs a void function. A failed
    // open is reported, but the calling test carries on after this helper.
    static void WriteText(const QString& AFile, const QString& AText)
    {
        QDir().mkpath(QFileInfo(AFile).path());
        QFile f(AFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(AText.toUtf8());
    }
    // A file that cannot be opened gives a null string, which compares equal to an empty one. The
    // history test relies on this to compare "before" and "after" when there is no file.
    static QString ReadText(const QString& AFile)
    {
        QFile f(AFile);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    // A loop list as the program writes it, under the root name given.
    void WriteLoops(const QString& AName, const QString& ASpec, const QStringList& ACodes, const QString& ARoot = QStringLiteral("LOOPLIST"))
    {
        TCaLoopList loops;
        loops.SetLoopSpecCode(ASpec);
        for (const QString& code : ACodes) {
            // A code is a path of nested loops: "WL1/a/b" adds WL1 to the list, a below WL1 and b
            // below a. AddLoop returns the index that GetLoop turns into the next parent.
            const QStringList parts = code.split(QLatin1Char('/'));
            TCaLoop* loop = loops.GetLoop(loops.AddLoop(parts[0]));
            for (int i = 1; i < parts.size(); ++i)
                loop = loop->GetLoop(loop->AddLoop(parts[i]));
        }
        QDir().mkpath(LoopFolder());
        const QString file = LoopFolder() + AName + QStringLiteral(".xml");
        ASSERT_EQ(loops.SaveToFile(file), 0);
        // The root name and the speciality are changed in the saved text, so that the rest of the
        // file stays just as the program writes it.
        QString text = ReadText(file);
        // The captured slash lets one replacement serve both the opening and the closing tag,
        // which keeps the XML well formed. With "looplist", <LoopList becomes <looplist and
        // </LoopList becomes </looplist. The word boundary spares longer names that begin the same
        // way.
        text.replace(QRegularExpression(QStringLiteral("<(/?)LoopList\\b")), QStringLiteral("<\\1") + ARoot);
        if (ASpec.isNull())
            text.remove(QRegularExpression(QStringLiteral(" LoopSpec=\"[^\"]*\"")));
        WriteText(file, text);
    }
    // A class template: a folder AFolder holding AInner.xml; the root's "SpecCode" and
    // "ListLib" set as given (a null one removed).
    void WriteClasses(const QString& AParent, const QString& AFolder, const std::vector<TClass>& AClasses,
                      const QString& ASpecCode, const QString& AListLib, const QString& AInner = QString())
    {
        TCaComponentSetList list;
        for (const TClass& c : AClasses) {
            // The unique_ptr holds the set while it is being filled; release then hands the bare
            // pointer to the list, after the owner has been set.
            auto set = std::make_unique<TCaComponentSet>();
            set->SetName(QString::fromUtf8(c.Name));
            set->SetCompSpec(QString::fromUtf8(c.Spec));
            set->SetCompCategory(QString::fromUtf8(c.Category));
            set->SetCompSubClass(QString::fromUtf8(c.SubClass));
            set->SetOwner(&list);
            list.Add(set.release());
        }
        // With no inner name the file is called after its folder, as in A/A.xml. A different name
        // builds the folder whose file does not match, which several tests need.
        const QString inner = AInner.isEmpty() ? AFolder : AInner;
        const QString file = AParent + AFolder + QLatin1Char('/') + inner + QStringLiteral(".xml");
        QDir().mkpath(QFileInfo(file).path());
        ASSERT_EQ(list.SaveToFile(file), 0);
        QString text = ReadText(file);
        // Only an attribute that the saved text already contains is changed. A null value drops it
        // together with the space before it, while an empty but non-null value would leave
        // SpecCode="" in place.
        for (const auto& [attr, value] : {std::pair{QStringLiteral("SpecCode"), ASpecCode}, std::pair{QStringLiteral("ListLib"), AListLib}}) {
            const QRegularExpression re(QStringLiteral(" %1=\"[^\"]*\"").arg(attr));
            text.replace(re, value.isNull() ? QString() : QStringLiteral(" %1=\"%2\"").arg(attr, value));
        }
        WriteText(file, text);
    }
    // The class template packed as APackage (its inner file named AInner) beside the folder.
    void WritePackage(const QString& APackage, const std::vector<TClass>& AClasses, const QString& AInner)
    {
        // The folder to be packed is built outside the program folder, so that it is not listed as
        // a template itself. It is deleted when this helper returns.
        QTemporaryDir staging;
        WriteClasses(staging.path() + QLatin1Char('/'), QStringLiteral("x"), AClasses, QStringLiteral("电气"), QStringLiteral("08"), AInner);
        // No form may have been created yet, so the target folder cannot be taken for granted.
        QDir().mkpath(ClassFolder());
        ASSERT_EQ(Zipper().ZipDir(ClassFolder() + APackage, staging.path() + QStringLiteral("/x")), 1);
    }
    static QStringList Items(QComboBox* ABox)
    {
        QStringList items;
        for (int i = 0; i < ABox->count(); ++i)
            items << ABox->itemText(i);
        return items;
    }
    // Acts as a user's choice. setCurrentIndex does not emit activated, which Qt keeps for user
    // action, so it is emitted by hand. It is also sent when the entry is already the current one,
    // and tests use that to choose the same entry twice.
    static void Pick(QComboBox* ABox, const QString& AText)
    {
        const int index = ABox->findText(AText);
        ASSERT_GE(index, 0) << AText.toStdString();
        ABox->setCurrentIndex(index);
        emit ABox->activated(index);
    }
    // The tree as indented text, one node a line.
    static QStringList Tree(QTreeWidget* ATree)
    {
        QStringList lines;
        for (QTreeWidgetItemIterator it(ATree); *it; ++it) {
            // The number of ancestors is the depth, at two spaces each: a root has no indent, its
            // child two spaces and its grandchild four.
            int depth = 0;
            for (QTreeWidgetItem* p = (*it)->parent(); p; p = p->parent())
                ++depth;
            lines << QString(depth * 2, QLatin1Char(' ')) + (*it)->text(0);
        }
        return lines;
    }
    static QStringList Names(TCaComponentSetList* AList)
    {
        QStringList names;
        for (int i = 0; i < AList->Count(); ++i)
            names << AList->GetSet(i)->GetName();
        return names;
    }
    void WriteHistory(const QString& AKey, int ACount)
    {
        // Two items give <ITEM>/f0/</ITEM><ITEM>/f1/</ITEM> under the given key. The separate Lib
        // key is there so that a test can see whether unrelated settings survive a rewrite.
        QString items;
        for (int i = 0; i < ACount; ++i)
            items += QStringLiteral("<ITEM>/f%1/</ITEM>").arg(i);
        WriteText(History(), QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><root><Lib><ResvLenDELib>甲</ResvLenDELib></Lib><%1>%2</%1></root>")
                                 .arg(AKey, items));
    }

    QTemporaryDir FDir;
    QString FOldAppPath;
    QStringList Told;
    QStringList Asked;
    QObject* AskedOwner = nullptr;
    // Agreement is the default, so a test that expects a refusal must set mrNo first.
    qint32 Answer = mrYes;
    TBusyRecorder Busy;
};

// Four classes in two specialities. The first two share one subclass, so the tree has to reuse
// nodes. The tests therefore expect a count of 4 for a loaded list and two top-level nodes.
const std::vector<TClass> Lamps = {{"吸顶灯", "电气", "照明", "灯具"}, {"壁灯", "电气", "照明", "灯具"},
                                   {"插座", "电气", "照明", "开关插座"}, {"喷头", "消防", "喷淋", "喷头"}};

} // namespace

// Both forms carry the same kind of frame; what differs here is the label, the history key and the
// default folder.
TEST_F(ImportModelTest, TheFramesControlsAndTheFormsOwnFoldersAndKeys)
{
    TFrmImportLoopModel loops;
    TFrmImportCompSetModel classes;
    EXPECT_EQ(loops.size(), QSize(588, 213));
    EXPECT_TRUE(loops.windowFlags() & Qt::FramelessWindowHint);
    TFrmImportModelframe* f = loops.FrmImportModelframe1;
    EXPECT_EQ(f->tbImport->height(), 54);
    EXPECT_EQ(f->cbbBrowseFolder->width(), 447);
    EXPECT_EQ(f->cbbSpec->width(), 81);
    EXPECT_EQ(f->cbbModel->width(), 155);
    EXPECT_EQ(f->lblImport->text(), QStringLiteral("系统编号模板路径:"));
    EXPECT_EQ(classes.FrmImportModelframe1->lblImport->text(), QStringLiteral("工程构件模板路径:"));
    EXPECT_EQ(Items(f->cbbSpec), (QStringList{"全部", "电气", "弱电", "消防", "给排水", "通风空调", "其它"}));
    EXPECT_EQ(f->cbbSpec->currentText(), QStringLiteral("全部"));
    EXPECT_EQ(loops.GetSavePathKey(), QStringLiteral("LOOPTEMPSAVEPATH"));
    EXPECT_EQ(classes.GetSavePathKey(), QStringLiteral("COMPTEMPSAVEPATH"));
    // No helper that makes these folders has run in this test, so their presence comes from
    // creating the forms.
    EXPECT_TRUE(QFileInfo(LoopFolder()).isDir()) << "the default folder is made";
    EXPECT_TRUE(QFileInfo(ClassFolder()).isDir());
    EXPECT_EQ(f->cbbBrowseFolder->currentText(), LoopFolder());
    EXPECT_EQ(f->cbbBrowseFolder->toolTip(), LoopFolder());
    EXPECT_EQ(loops.GetSaveFolder(), LoopFolder());
    EXPECT_EQ(classes.GetSaveFolder(), ClassFolder());
    loops.resize(588, 213);
    loops.show();
    classes.show();
    // The picture is for looking at. The result of save is ignored, so a failure to write it does
    // not fail the test.
    loops.grab().save(QStringLiteral("/tmp/h187-import-loops-empty.png"));
}

// Each case creates a form over a prepared history file and compares what the combo offers with
// what the file holds after the form is gone. With seven stored folders all seven are offered, but
// /f0/ to /f4/ are written back.
TEST_F(ImportModelTest, TheFolderHistoryIsReadAndAtMostFiveFoldersAreWrittenBackOnlyWhereTheKeyIs)
{
    struct TCase {
        const char* Name;
        int Stored;              // -1: no history file; -2: a file without the key
        QStringList Offered;     // the combo at creation ("" is the default folder)
        QStringList Written;     // the key's items after closing
    } cases[] = {
        {"no file", -1, {""}, {}},
        {"no key", -2, {""}, {}},
        {"seven folders", 7, {"/f0/", "/f1/", "/f2/", "/f3/", "/f4/", "/f5/", "/f6/"}, {"/f0/", "/f1/", "/f2/", "/f3/", "/f4/"}},
        {"two folders", 2, {"/f0/", "/f1/"}, {"/f0/", "/f1/"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Removes the file left by the previous case, without which "no file" would depend on the
        // order of the cases.
        QFile::remove(History());
        if (c.Stored >= 0)
            WriteHistory(QStringLiteral("LOOPTEMPSAVEPATH"), c.Stored);
        else if (c.Stored == -2)
            WriteHistory(QStringLiteral("OTHER"), 2);
        const QString before = ReadText(History());
        {
            // The inner scope destroys the form before the history file is read again, so the
            // write made on closing is already in it.
            TFrmImportLoopModel loops;
            QStringList offered = Items(loops.FrmImportModelframe1->cbbBrowseFolder);
            // The default folder lies under a random temporary path, so it is mapped to "" to fit
            // the table. The path is escaped because it may hold characters with a meaning in a
            // pattern, and the anchors restrict the match to a whole entry.
            offered.replaceInStrings(QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(LoopFolder()) + QStringLiteral("$")), QString());
            EXPECT_EQ(offered, c.Offered);
        }
        if (c.Stored < 0) {
            EXPECT_EQ(ReadText(History()), before) << "nothing written";
            continue;
        }
        const QString after = ReadText(History());
        QStringList written;
        // Collects the items of the whole file, which is enough here because the prepared file has
        // items under a single key.
        const QRegularExpression item(QStringLiteral("<ITEM>([^<]*)</ITEM>"));
        for (auto m = item.globalMatch(after); m.hasNext();)
            written << m.next().captured(1);
        EXPECT_EQ(written, c.Written);
        EXPECT_TRUE(after.contains(QStringLiteral("<ResvLenDELib>甲</ResvLenDELib>"))) << "the other keys are kept";
    }
}

TEST_F(ImportModelTest, ABrowsedFolderGoesToTheTopWithItsDelimiterAndIsListed)
{
    // QTemporaryDir::path() ends without a slash, so the slash expected in the combo below must
    // have been added by the form.
    QTemporaryDir other;
    const QString folder = other.path();
    WriteText(folder + QStringLiteral("/B.xml"), QString());
    TFrmImportLoopModel loops;
    QStringList titles;
    // Takes the place of the folder dialog. It receives the title and the folder to start from,
    // and an empty result means that the user cancelled.
    loops.OnSelectFolder = [&](const QString& ATitle, const QString& AStart) {
        titles << ATitle << AStart;
        return folder;
    };
    QTest::mouseClick(loops.FrmImportModelframe1->rzbtnOpen, Qt::LeftButton);
    EXPECT_EQ(titles, (QStringList{"请选择目录", LoopFolder()}));
    QComboBox* box = loops.FrmImportModelframe1->cbbBrowseFolder;
    EXPECT_EQ(Items(box), (QStringList{folder + "/", LoopFolder()}));
    EXPECT_EQ(loops.GetSaveFolder(), folder + "/");
    // The default folder chosen again moves back to the top.
    loops.OnSelectFolder = [this](const QString&, const QString&) { return LoopFolder(); };
    loops.FrmImportModelframe1->actOpenDialog->trigger();
    // Still two entries: a folder that is already in the list is moved, not added a second time.
    EXPECT_EQ(Items(box), (QStringList{LoopFolder(), folder + "/"}));
    // Cancelled: nothing changes.
    loops.OnSelectFolder = [](const QString&, const QString&) { return QString(); };
    loops.BrowseFolder();
    EXPECT_EQ(Items(box), (QStringList{LoopFolder(), folder + "/"}));
    // Picking a folder in the combo lists it.
    Pick(box, folder + "/");
    EXPECT_EQ(loops.GetSaveFolder(), folder + "/");
    EXPECT_EQ(box->toolTip(), folder + "/");
}

// Two files must not show up even under 全部: the one whose root is written in lower case and the
// one without a LoopSpec attribute. 采暖 is not a filter entry of its own, so its template appears
// under 其它.
TEST_F(ImportModelTest, LoopTemplatesAreListedByTheirRootAndSpecialityFilter)
{
    WriteLoops(QStringLiteral("电气模板"), QStringLiteral("电气"), {"WL1"});
    WriteLoops(QStringLiteral("弱电模板"), QStringLiteral("弱电"), {"TV1"});
    WriteLoops(QStringLiteral("采暖模板"), QStringLiteral("采暖"), {"R1"});
    WriteLoops(QStringLiteral("小写根"), QStringLiteral("电气"), {"WL2"}, QStringLiteral("looplist"));
    WriteLoops(QStringLiteral("无专业"), QString(), {"WL3"});
    WriteText(LoopFolder() + QStringLiteral("说明.txt"), QStringLiteral("x"));
    TFrmImportLoopModel loops;
    QComboBox* spec = loops.FrmImportModelframe1->cbbSpec;
    QComboBox* model = loops.FrmImportModelframe1->cbbModel;
    const QString prompt = QStringLiteral("---请选择系统编号模板---");
    struct TCase {
        const char* Filter;
        QStringList Listed;
    } cases[] = {
        {"全部", {prompt, "弱电模板", "电气模板", "采暖模板"}},
        {"电气", {prompt, "电气模板"}},
        {"弱电", {prompt, "弱电模板"}},
        {"其它", {prompt, "采暖模板"}},
        {"消防", {prompt}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Filter);
        Pick(spec, QString::fromUtf8(c.Filter));
        QStringList listed = Items(model);
        // The order of the templates is not part of this check, so both sides are sorted. Sorting
        // starts at the second entry because the prompt has to stay first.
        std::sort(listed.begin() + 1, listed.end());
        QStringList expected = c.Listed;
        std::sort(expected.begin() + 1, expected.end());
        EXPECT_EQ(listed, expected);
        EXPECT_EQ(model->currentText(), prompt);
    }
}

TEST_F(ImportModelTest, ALoopTemplateIsShownAsAnExpandedTreeAndThePromptEmptiesIt)
{
    WriteLoops(QStringLiteral("照明"), QStringLiteral("电气"), {"WL1/a/b", "WL2", "N1/c"});
    TFrmImportLoopModel loops;
    loops.show();
    QTreeWidget* tree = loops.FrmImportModelframe1->ctSysTemplate;
    Pick(loops.FrmImportModelframe1->cbbModel, QStringLiteral("照明"));
    // Count covers the top-level loops WL1, WL2 and N1. The tree below has six nodes, because a, b
    // and c are added to these three.
    EXPECT_EQ(loops.GetLoopList()->Count(), 3);
    EXPECT_EQ(loops.GetLoopList()->GetLoopSpecCode(), QStringLiteral("电气"));
    QStringList shown = Tree(tree);
    EXPECT_EQ(shown.size(), 6);
    EXPECT_TRUE(shown.contains(QStringLiteral("WL1"))) << shown.join(u'|').toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("  a")));
    EXPECT_TRUE(shown.contains(QStringLiteral("    b")));
    EXPECT_EQ(tree->currentItem(), tree->topLevelItem(0));
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        // Leaves are left out of the expansion check, since they have nothing to expand.
        EXPECT_TRUE(!(*it)->childCount() || (*it)->isExpanded());
        EXPECT_FALSE((*it)->data(0, Qt::CheckStateRole).isValid()) << "no check boxes";
    }
    loops.grab().save(QStringLiteral("/tmp/h187-import-loops.png"));

    Pick(loops.FrmImportModelframe1->cbbModel, QStringLiteral("---请选择系统编号模板---"));
    EXPECT_EQ(loops.GetLoopList()->Count(), 0);
    EXPECT_EQ(tree->topLevelItemCount(), 0);
}

// The files are reached in the order a, b, c. The unclosed element in b.xml stops the listing
// there, so a is offered, c is missing although it is valid, and one message names b.xml.
TEST_F(ImportModelTest, AFileThatIsNoXmlEndsTheLoopListingWithTheReadersError)
{
    WriteLoops(QStringLiteral("a"), QStringLiteral("电气"), {"WL1"});
    WriteText(LoopFolder() + QStringLiteral("b.xml"), QStringLiteral("<LOOPLIST LoopSpec=\"电气\"><unclosed>"));
    WriteLoops(QStringLiteral("c"), QStringLiteral("电气"), {"WL1"});
    TFrmImportLoopModel loops;
    EXPECT_EQ(Items(loops.FrmImportModelframe1->cbbModel), (QStringList{"---请选择系统编号模板---", "a"}));
    ASSERT_EQ(Told.size(), 1);
    EXPECT_TRUE(Told[0].contains(QStringLiteral("b.xml"))) << Told[0].toStdString();
}

TEST_F(ImportModelTest, ClassTemplatesAreListedOnceByTheirSpecCode)
{
    // Folder A and package A.VRQCSP stand for the same template, so the package is left out
    // whenever the folder is listed.
    WriteClasses(ClassFolder(), QStringLiteral("A"), Lamps, QStringLiteral("电气"), QStringLiteral("08"));
    WritePackage(QStringLiteral("A.VRQCSP"), Lamps, QStringLiteral("A"));
    // The extension is accepted in lower case too, and the combo shows the file name as it is
    // spelled on disk.
    WritePackage(QStringLiteral("P.vrqcsp"), Lamps, QStringLiteral("P"));
    WriteClasses(ClassFolder(), QStringLiteral("NoSpec"), Lamps, QString(), QStringLiteral("08"));
    // Two specialities in one attribute: it passes 电气 by the first and 其它 by the second, but not
    // 弱电.
    WriteClasses(ClassFolder(), QStringLiteral("Mixed"), Lamps, QStringLiteral("电气,采暖"), QStringLiteral("08"));
    // Its file is Odd/Other.xml, which does not carry the folder's name, so it is expected under
    // none of the filters.
    WriteClasses(ClassFolder(), QStringLiteral("Odd"), Lamps, QStringLiteral("电气"), QStringLiteral("08"), QStringLiteral("Other"));
    TFrmImportCompSetModel classes;
    const QString prompt = QStringLiteral("---请选择工程构件模板---");
    struct TCase {
        const char* Filter;
        QStringList Listed;
    } cases[] = {
        {"全部", {prompt, "A", "Mixed", "P.vrqcsp"}},
        {"电气", {prompt, "A", "Mixed", "P.vrqcsp"}},
        // A package is listed unless its folder is: here A did not pass the filter.
        {"其它", {prompt, "Mixed", "A.VRQCSP", "P.vrqcsp"}},
        {"弱电", {prompt, "A.VRQCSP", "P.vrqcsp"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Filter);
        Pick(classes.FrmImportModelframe1->cbbSpec, QString::fromUtf8(c.Filter));
        // Compared without sorting, so the order counts as well: the prompt, then folders, then
        // packages.
        EXPECT_EQ(Items(classes.FrmImportModelframe1->cbbModel), c.Listed);
    }
    // The drop-down opens as wide as the widest entry plus 30 pixels, or as the combo.
    WriteClasses(ClassFolder(), QStringLiteral("一个名字很长很长很长很长很长很长很长的工程构件模板"), Lamps, QStringLiteral("电气"), QStringLiteral("08"));
    Pick(classes.FrmImportModelframe1->cbbSpec, QStringLiteral("全部"));
    QComboBox* model = classes.FrmImportModelframe1->cbbModel;
    int widest = 0;
    for (const QString& item : Items(model))
        widest = std::max(widest, model->fontMetrics().horizontalAdvance(item));
    // Makes sure that the long name decides the width; otherwise the next check would be measuring
    // the combo's own width.
    ASSERT_GT(widest + 30, model->width());
    EXPECT_EQ(model->view()->minimumWidth(), widest + 30);

    // Hidden, the form does not list again.
    classes.hide();
    WriteClasses(ClassFolder(), QStringLiteral("Late"), Lamps, QStringLiteral("电气"), QStringLiteral("08"));
    // The filter changes above were listed although the form had never been shown. After an
    // explicit hide, this call leaves the combo as it was until the form is shown again.
    classes.DoAfterComboxChange();
    EXPECT_EQ(model->findText(QStringLiteral("Late")), -1);
    classes.show();
    classes.DoAfterComboxChange();
    // Index 0 is the prompt, so a listed template must have a higher one.
    EXPECT_GT(model->findText(QStringLiteral("Late")), 0);
}

// A template without ListLib counts as one for 2008: "Old" is accepted under the 2008 library and
// refused under the 2013 one.
TEST_F(ImportModelTest, AClassTemplateOfTheOtherBillListStandardIsRefused)
{
    WriteClasses(ClassFolder(), QStringLiteral("Old"), Lamps, QStringLiteral("电气"), QString());
    WriteClasses(ClassFolder(), QStringLiteral("Eight"), Lamps, QStringLiteral("电气"), QStringLiteral("08"));
    WriteClasses(ClassFolder(), QStringLiteral("New"), Lamps, QStringLiteral("电气"), QStringLiteral("13"));
    struct TCase {
        const char* Template;
        QString ListLib;
        const char* Told;
    } cases[] = {
        {"Old", Lib2008, nullptr},
        {"Eight", Lib2008, nullptr},
        {"Old", Lib2013, "不是13清单对应的工程构件类！"},
        {"New", Lib2013, nullptr},
        {"New", Lib2008, "不是08清单对应的工程构件类！"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Template) + " " + c.ListLib.toStdString());
        TFrmImportCompSetModel classes;
        classes.show();
        classes.FListLib = Lib2008;
        // A template that fits is loaded first, so that a refusal has a filled list to empty and a
        // filled tree to keep.
        Pick(classes.FrmImportModelframe1->cbbModel, QStringLiteral("Eight"));
        ASSERT_EQ(classes.GetComponentSetList()->Count(), 4);
        const QStringList before = Tree(classes.FrmImportModelframe1->ctSysTemplate);
        Told.clear();
        // Set before the pick, because the check compares the template with the library that is
        // current while it loads.
        classes.FListLib = c.ListLib;
        Pick(classes.FrmImportModelframe1->cbbModel, QString::fromUtf8(c.Template));
        if (c.Told) {
            EXPECT_EQ(Told, QStringList{QString::fromUtf8(c.Told)});
            EXPECT_EQ(classes.GetComponentSetList()->Count(), 0) << "the list is emptied";
            EXPECT_EQ(Tree(classes.FrmImportModelframe1->ctSysTemplate), before) << "the tree is kept";
        } else {
            EXPECT_TRUE(Told.isEmpty());
            EXPECT_EQ(classes.GetComponentSetList()->Count(), 4);
        }
    }
}

TEST_F(ImportModelTest, TheClassesAreShownBySpecialityCategoryAndSubclassAndTheFilterKeepsTheLoadedList)
{
    WriteClasses(ClassFolder(), QStringLiteral("A"), Lamps, QStringLiteral("电气,消防"), QStringLiteral("08"));
    TFrmImportCompSetModel classes;
    classes.FListLib = Lib2008;
    classes.show();
    QTreeWidget* tree = classes.FrmImportModelframe1->ctSysTemplate;
    Pick(classes.FrmImportModelframe1->cbbModel, QStringLiteral("A"));
    // Nodes stand in the order in which the classes first need them. 壁灯 goes below the 灯具 node
    // made for 吸顶灯, and 插座 opens a second subclass under the same 照明.
    EXPECT_EQ(Tree(tree), (QStringList{"电气", "  照明", "    灯具", "      吸顶灯", "      壁灯", "    开关插座", "      插座",
                                       "消防", "  喷淋", "    喷头", "      喷头"}));
    EXPECT_EQ(tree->currentItem(), tree->topLevelItem(0));
    classes.grab().save(QStringLiteral("/tmp/h187-import-classes.png"));

    // A speciality node is found at any level: a class whose speciality is a category's name.
    TCaComponentSetList extra;
    auto odd = std::make_unique<TCaComponentSet>();
    odd->SetName(QStringLiteral("异"));
    odd->SetCompSpec(QStringLiteral("照明"));
    odd->SetCompCategory(QStringLiteral("灯具"));
    odd->SetCompSubClass(QStringLiteral("新"));
    odd->SetOwner(&extra);
    extra.Add(odd.release());
    int asked = 0;
    // AAccept arrives as true, so a handler that leaves it alone lets the class in.
    classes.BeforeAddComponentSetToTree = [&asked](TCaComponentSet*, bool& AAccept) {
        ++asked;
        EXPECT_TRUE(AAccept);
    };
    classes.AddComponentSetToTreeList(tree, &extra);
    EXPECT_EQ(asked, 1);
    // Six spaces mean depth three. The class's speciality 照明 was matched to the existing category
    // node at depth one, its category 灯具 to the node at depth two, and the new subclass was added
    // below that.
    EXPECT_TRUE(Tree(tree).contains(QStringLiteral("      新"))) << Tree(tree).join(u'|').toStdString();
    classes.BeforeAddComponentSetToTree = [](TCaComponentSet*, bool& AAccept) { AAccept = false; };
    const int before = Tree(tree).size();
    classes.AddComponentSetToTreeList(tree, &extra);
    EXPECT_EQ(Tree(tree).size(), before) << "refused by the filter event";

    // Changing the filter puts the combo back on the prompt but does not count as choosing the
    // prompt, so the four loaded classes stay.
    Pick(classes.FrmImportModelframe1->cbbSpec, QStringLiteral("消防"));
    EXPECT_EQ(classes.FrmImportModelframe1->cbbModel->currentText(), QStringLiteral("---请选择工程构件模板---"));
    EXPECT_EQ(classes.GetComponentSetList()->Count(), 4) << "the wizard still imports the template";
    // The prompt is already the current entry; the activated signal sent by Pick is what empties
    // the list and the tree.
    Pick(classes.FrmImportModelframe1->cbbModel, QStringLiteral("---请选择工程构件模板---"));
    EXPECT_EQ(classes.GetComponentSetList()->Count(), 0);
    EXPECT_EQ(tree->topLevelItemCount(), 0);
    EXPECT_TRUE(Told.isEmpty());
}

// Picking the package unpacks it into folder B, lists the templates again and loads B. The folder
// now holds B/B.xml, so it takes the package's place in the combo.
TEST_F(ImportModelTest, APackageIsUnpackedOnFirstUseAndReplacedByItsFolder)
{
    WritePackage(QStringLiteral("B.VRQCSP"), Lamps, QStringLiteral("B"));
    TFrmImportCompSetModel classes;
    classes.FListLib = Lib2008;
    classes.show();
    QComboBox* model = classes.FrmImportModelframe1->cbbModel;
    Pick(model, QStringLiteral("B.VRQCSP"));
    EXPECT_EQ(Busy.Texts, QStringList{QStringLiteral("正在解压工程构件类压缩包，请稍候....")});
    EXPECT_FALSE(Busy.Shown) << "closed again";
    // There was no folder B beforehand, so there was nothing to ask about.
    EXPECT_TRUE(Asked.isEmpty());
    EXPECT_EQ(Items(model), (QStringList{"---请选择工程构件模板---", "B"}));
    EXPECT_EQ(model->currentText(), QStringLiteral("B"));
    EXPECT_EQ(Names(classes.GetComponentSetList()), (QStringList{"吸顶灯", "壁灯", "插座", "喷头"}));
    EXPECT_EQ(classes.FrmImportModelframe1->ctSysTemplate->topLevelItemCount(), 2);

    // Choosing B again reads the folder, even with the package gone.
    ASSERT_TRUE(QFile::remove(ClassFolder() + QStringLiteral("B.VRQCSP")));
    Pick(model, QStringLiteral("B"));
    EXPECT_EQ(classes.GetComponentSetList()->Count(), 4);
    // Still the one text from the first pick, which shows that the second pick unpacked nothing.
    EXPECT_EQ(Busy.Texts.size(), 1);
}

TEST_F(ImportModelTest, APackageOverAnExistingFolderIsUnpackedOnlyWhenTheUserAgrees)
{
    // The folder holds a template under another inner name, so the package is listed too.
    WriteClasses(ClassFolder(), QStringLiteral("B"), {Lamps[0]}, QStringLiteral("电气"), QStringLiteral("08"), QStringLiteral("Other"));
    WritePackage(QStringLiteral("B.VRQCSP"), Lamps, QStringLiteral("B"));
    TFrmImportCompSetModel classes;
    classes.FListLib = Lib2008;
    QComboBox* model = classes.FrmImportModelframe1->cbbModel;
    // The folder is not listed because its file is Other.xml, and for that reason it does not hide
    // the package either.
    ASSERT_EQ(Items(model), (QStringList{"---请选择工程构件模板---", "B.VRQCSP"}));

    Answer = mrNo;
    Pick(model, QStringLiteral("B.VRQCSP"));
    EXPECT_EQ(Asked, QStringList{QStringLiteral("模板“B”已存在，是否解压？")});
    EXPECT_EQ(AskedOwner, model);
    EXPECT_FALSE(QFileInfo::exists(ClassFolder() + QStringLiteral("B/B.xml"))) << "left untouched";
    EXPECT_EQ(classes.GetComponentSetList()->Count(), 0);
    EXPECT_TRUE(Busy.Texts.isEmpty());

    Answer = mrYes;
    // After the refusal the package is still the current entry, and picking it again repeats the
    // question, this time with the answer yes.
    Pick(model, QStringLiteral("B.VRQCSP"));
    EXPECT_TRUE(QFileInfo::exists(ClassFolder() + QStringLiteral("B/B.xml")));
    EXPECT_EQ(model->currentText(), QStringLiteral("B")) << "the unpacked template is chosen";
    // Four classes come from the package's B.xml; the folder's older Other.xml holds just one.
    EXPECT_EQ(classes.GetComponentSetList()->Count(), 4);
    EXPECT_FALSE(Busy.Shown);
}

TEST_F(ImportModelTest, APackageWithARenamedInnerFileOrNoPackageAtAllLoadsNothing)
{
    // Unpacking gives C/Renamed.xml, while the form looks for a file named after the package, so
    // there is no template to load.
    WritePackage(QStringLiteral("C.VRQCSP"), Lamps, QStringLiteral("Renamed"));
    WritePackage(QStringLiteral("D.VRQCSP"), Lamps, QStringLiteral("D"));
    TFrmImportCompSetModel classes;
    classes.FListLib = Lib2008;
    QComboBox* model = classes.FrmImportModelframe1->cbbModel;
    Pick(model, QStringLiteral("C.VRQCSP"));
    EXPECT_EQ(Told, QStringList{QStringLiteral("压缩包名称被修改过，无法加载模板！")});
    EXPECT_FALSE(Busy.Shown) << "closed before the message";
    EXPECT_TRUE(QFileInfo::exists(ClassFolder() + QStringLiteral("C/Renamed.xml"))) << "the folder stays";
    EXPECT_EQ(classes.GetComponentSetList()->Count(), 0);
    EXPECT_EQ(model->findText(QStringLiteral("C.VRQCSP")), model->currentIndex());

    Told.clear();
    // The form has already listed this package, so the combo still offers an entry whose file is
    // now gone.
    ASSERT_TRUE(QFile::remove(ClassFolder() + QStringLiteral("D.VRQCSP")));
    Pick(model, QStringLiteral("D.VRQCSP"));
    EXPECT_EQ(Told, QStringList{QStringLiteral("压缩文件不存在！")});
    // The missing file is noticed before a target folder is made, so no empty D is left behind.
    EXPECT_FALSE(QFileInfo::exists(ClassFolder() + QStringLiteral("D")));
}
