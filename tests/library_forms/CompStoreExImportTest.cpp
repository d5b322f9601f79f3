// "构件库导入导出" over the shipped libraries and a custom library of sets with pictures and
// guidance: packages written and read through the window's own file dialogs, the bill
// standard of the open project, damaged and hostile packages, the name clashes of an import.
#include "../component_forms/SetPickerSupport.h"
#include "../view/ViewDrawingSupport.h"
#include "TestCloudServer.h"
#include "BusiModel/components/unCaCompSummaryIntf.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unBusyProgress.h"
#include "BusiModel/foundation/unCaStorage.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/zip/unZipper.h"
#include "BusiModel/quantities/unCaGuidItem.h"
#include "BusiModel/quantities/unCaSysCompSummary.h"
#include "Forms/library_forms/unFrmComponentStoreTreeFrame.h"
#include "Forms/library_forms/unFrmCompStoreExImport.h"
#include "CommForm/unZephraGrid.h"
#include "Forms/online/forms/unCaQueryFileService.h"
#include "Forms/online/forms/unFrmCloudFileList.h"
#include "Forms/online/forms/unFrmCloudUpload.h"
#include "Forms/online/unCaCloudAccount.h"
#include "Forms/online/unCloudResult.h"
#include "Platform/unShell.h"
#include "TestSupport.h"
#include <QCheckBox>
#include <QDirIterator>
#include <QFileDialog>
#include <QLineEdit>
#include <QImage>
#include <QJsonObject>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <deque>

using namespace setpickers;

namespace {

// The CRC-32 that zip files use: reflected polynomial, all ones at the start, complemented at the
// end. Empty data gives 0, and the text 123456789 gives 0xcbf43926.
quint32 Crc32(const QByteArray& AData)
{
    quint32 crc = 0xffffffffu;
    for (const char c : AData) {
        crc ^= quint8(c);
        // One round for each bit. 0 - (crc & 1) is all ones when the low bit is set and 0
        // otherwise, so the polynomial is mixed in without a branch.
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A zip file of stored entries, written by hand so that an entry may name any path.
QByteArray StoredZip(const QList<QPair<QByteArray, QByteArray>>& AEntries)
{
    // Local headers and data go straight to out, while the central directory grows beside it and
    // is appended after the last entry, as the format demands.
    QByteArray out;
    QByteArray central;
    // Zip numbers are little-endian: the low byte goes first, and le32 writes its low half first.
    // 0x04034b50 thus becomes 50 4b 03 04, the letters PK followed by 3 and 4.
    const auto le16 = [](QByteArray& b, quint16 v) { b.append(char(v & 0xff)).append(char(v >> 8)); };
    const auto le32 = [&](QByteArray& b, quint32 v) { le16(b, quint16(v & 0xffff)); le16(b, quint16(v >> 16)); };
    for (const auto& [name, data] : AEntries) {
        const quint32 crc = Crc32(data);
        // Taken before the header is written, because the central record must point at the start
        // of the local header.
        const quint32 offset = quint32(out.size());
        le32(out, 0x04034b50);
        // Version 2.0, flag 0x0800 for UTF-8 names, method 0 for stored data, then an empty time
        // and date. The flag is needed for the Chinese entry names.
        le16(out, 20); le16(out, 0x0800); le16(out, 0); le16(out, 0); le16(out, 0);
        // The size appears twice, as packed and as plain size, which are equal for stored data.
        le32(out, crc); le32(out, quint32(data.size())); le32(out, quint32(data.size()));
        le16(out, quint16(name.size())); le16(out, 0);
        out += name;
        out += data;
        le32(central, 0x02014b50);
        // The central record repeats the local fields with one more version number in front; after
        // the sizes come the lengths, disk number and attributes, and last the offset of the local
        // header.
        le16(central, 20); le16(central, 20); le16(central, 0x0800); le16(central, 0); le16(central, 0); le16(central, 0);
        le32(central, crc); le32(central, quint32(data.size())); le32(central, quint32(data.size()));
        le16(central, quint16(name.size())); le16(central, 0); le16(central, 0); le16(central, 0); le16(central, 0);
        le32(central, 0); le32(central, offset);
        central += name;
    }
    // The directory's offset has to be read before the directory is appended.
    const quint32 start = quint32(out.size());
    out += central;
    le32(out, 0x06054b50);
    // Both entry counts are 16 bits wide and no zip64 record is written, so this serves small test
    // packages only.
    le16(out, 0); le16(out, 0); le16(out, quint16(AEntries.size())); le16(out, quint16(AEntries.size()));
    le32(out, quint32(central.size())); le32(out, start); le16(out, 0);
    return out;
}

// The file names below the folder, relative, sorted.
QStringList FilesBelow(const QString& AFolder)
{
    QStringList files;
    // Lists files only, so an empty folder leaves no trace. Hidden files are included, and the
    // sort is needed because the iterator promises no order.
    QDirIterator it(AFolder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(AFolder).relativeFilePath(it.next());
    files.sort();
    return files;
}

// The identities every copy makes afresh, blanked.
QByteArray WithoutIdentities(QByteArray AXml)
{
    // GUID="abc" becomes GUID="", so two files can be compared byte for byte apart from these
    // values. There is no word boundary in front, so an attribute whose name merely ends in GUID
    // is blanked as well.
    static const QRegularExpression ids(QStringLiteral("(GUID|ParentID)=\"[^\"]*\""));
    return QString::fromUtf8(AXml).replace(ids, QStringLiteral("\\1=\"\"")).toUtf8();
}

// Drives the real window without a user. Message boxes go through a hook that fills Told and draws
// on Answers; file dialogs are met by a polling timer that draws on FileAnswers. Tests fill the
// queues before the click, since the click returns only when the dialogs are done.
class CompStoreExImportTest : public SetPickerTest {
protected:
    void SetUp() override
    {
        SetPickerTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function; without this check
        // the lines below would go on with a fixture that is half built.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(FWork.isValid());
        // The account is one object for the whole process, so a sign-in left by another test would
        // bring up the cloud buttons.
        TCaCloudAccount::Instance().SignOut();
        // The shipped libraries are of the 2013 bill standard with the 2017 quota library.
        FPrj->SetListLib(U("2013版建设工程工程量清单"));
        // Only a box that offers Yes uses up an answer. Other boxes, and a Yes box met with an
        // empty queue, get mrOk, so a test that expects a question should queue its answer.
        SetMessageDlgOwnedHook([this](const QString& AText, TMsgDlgType, TMsgDlgButtons AButtons, QObject*) {
            Told << AText;
            if (HasMsgDlgBtn(AButtons, mbYes) && !Answers.empty()) {
                const qint32 answer = Answers.front();
                Answers.pop_front();
                return answer;
            }
            return qint32(mrOk);
        });
        // A file dialog runs its own event loop, in which this timer keeps ticking and finds it.
        // FWatches owns the timer.
        FFiles = new QTimer(FWatches.get());
        QObject::connect(FFiles, &QTimer::timeout, [this] { AnswerFileDialog(); });
        FFiles->start(10);
    }
    void TearDown() override
    {
        // The window goes first because it works on stores of the base fixture. Dropping FWatches
        // then stops the timer before the rest is taken apart.
        FForm.reset();
        FWatches.reset();
        SetMessageDlgOwnedHook({});
        TCaCloudAccount::Instance().SignOut();
        SetPickerTest::TearDown();
    }

    // The next file dialogs take these paths in turn; an empty one cancels.
    void AnswerFileDialog()
    {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        // The mark keeps a later tick from spending a second answer on a dialog that is still
        // closing.
        if (!dialog || dialog->property("answered").toBool())
            return;
        dialog->setProperty("answered", true);
        // With nothing queued the dialog is cancelled so that the test cannot hang; such a dialog
        // is not counted in FileDialogs.
        if (FileAnswers.empty()) {
            dialog->reject();
            return;
        }
        const QString path = FileAnswers.front();
        FileAnswers.pop_front();
        ++FileDialogs;
        // A queued empty path cancels too, but it has been counted by now, so tests can tell how
        // often the window asked.
        if (path.isEmpty()) {
            dialog->reject();
            return;
        }
        // Typed as a user types a path: a selection in a folder still being read is not kept.
        if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            name->setText(path);
        else
            dialog->selectFile(path);
        // accept is protected in QFileDialog but public in QDialog. The call is virtual, so the
        // file dialog's own checks still run.
        static_cast<QDialog*>(dialog)->accept();
    }

    // Replaces the window held in FForm, so a reference from an earlier call dies here. The source
    // is set before InitData, and the wait is there because the tests click on the window with the
    // mouse.
    TfrmCompStoreExImport& Open(TCaComponentStore* AStore, TCompSetSoure ASource = ctCustomStore)
    {
        FForm = std::make_unique<TfrmCompStoreExImport>();
        FForm->SetCompSource(ASource);
        FForm->InitData(AStore);
        FForm->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(FForm.get()));
        return *FForm;
    }

    QString Png(const QString& AName, QColor AColour)
    {
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(AColour);
        const QString path = FWork.filePath(AName);
        EXPECT_TRUE(image.save(path));
        return path;
    }

    // A custom set with one component, a picture and a guide item of that code.
    TCaSysComponentSet* PictureSet(const char* AName, const char* ASpec, const char* ASubClass, const char* AGuide)
    {
        // The order counts: the result parameter has to be there before the summary is updated,
        // and the summary before GuideItems can find it and take the guide item.
        TCaSysComponentSet* set = AddCustomSet(AName, ASpec, "管道", ASubClass, {{"管"}});
        // A calculated result files the component in the library's summaries.
        (void)set->GetSysComp(0)->GetParamList()->AddTestParam(U("长度"), U("1"), QString(), U("计算结果"), ptText,
                                                               pitInput, etEditBox);
        EXPECT_NE(set->GetComponentImage()->LoadPictureFile(Png(U(AName) + QStringLiteral(".png"), Qt::red)), nullptr);
        set->GetSysComp(0)->UpdateToSysCompSummary(true);
        if (auto* items = GuideItems(Custom(), set)) {
            auto guide = std::make_unique<TCaGuidItem>();
            guide->SetListCode(U(AGuide));
            guide->SetOwner(items);
            // The list takes over the guide item and answers its index; a negative number means
            // that it was not added.
            EXPECT_GE(items->IOwningList::Add(std::move(guide)), 0);
        } else {
            ADD_FAILURE() << "no summary for " << AName;
        }
        return set;
    }

    // Finds the summary that matches the set's first component. The result is null when the store
    // has no summary list, the set has no component or no summary matches, so callers must check
    // it.
    static TCaGuidItemList* GuideItems(TCaComponentStore* AStore, TCaSysComponentSet* ASet)
    {
        auto* list = Supports<ICaSysCompSummaryList>(AStore->GetSysCompSummaryList());
        auto* summary = list && ASet->GetSysComp(0) ? dynamic_cast<TCaSysCompSummary*>(list->MatchSummary(ASet->GetSysComp(0)))
                                                   : nullptr;
        return summary ? summary->GuidItems() : nullptr;
    }
    // An empty text means no guide item, no summary or an item without a code; a comparison of two
    // results therefore needs a check that they are not empty.
    static QString FirstGuide(TCaComponentStore* AStore, TCaSysComponentSet* ASet)
    {
        TCaGuidItemList* items = GuideItems(AStore, ASet);
        auto* first = items && items->Count() > 0 ? dynamic_cast<TCaGuidItem*>(items->GetItem(0)) : nullptr;
        return first ? first->GetListCode() : QString();
    }

    // Gives name/speciality in store order, for example 甲/电气, and an empty list for a null store.
    static QStringList Names(TCaComponentStore* AStore)
    {
        QStringList names;
        for (int i = 0; AStore && i < AStore->Count(); ++i)
            names << AStore->GetSet(i)->GetName() + QLatin1Char('/') + AStore->GetSet(i)->GetCompSpec();
        return names;
    }

    // Checks every set of the left half and exports it to the file.
    void ExportAll(const QString& APackage)
    {
        // click() toggles, so this checks everything only if the box was unchecked before, as it
        // is in a window just opened.
        FForm->chkLeftAll->click();
        FileAnswers.push_back(APackage);
        QTest::mouseClick(FForm->btnExport, Qt::LeftButton);
    }
    void OpenPackage(const QString& APackage)
    {
        // Queued before the click, because the click comes back only after the dialog has closed
        // and the package has been read.
        FileAnswers.push_back(APackage);
        QTest::mouseClick(FForm->btnOpen, Qt::LeftButton);
    }

    // A package of the custom sets, written by a window of its own, under the current system
    // library's edition.
    QString Package(const QString& AName)
    {
        const QString path = FWork.filePath(AName);
        // A window of its own leaves FForm alone. WritePackage gets the path directly, so neither
        // FileAnswers nor FileDialogs is touched, and tests that compare Told right afterwards
        // rely on it giving no message.
        TfrmCompStoreExImport window;
        window.InitData(Custom());
        window.frmSysComponentStoreFrame->CheckAll(true);
        window.WritePackage(path);
        return path;
    }

    QByteArray StoreFileOfPackage(const QString& APackage, const QString& AStoreFile)
    {
        // The folder vanishes on return, so the bytes are read out while it still exists.
        // UnZipFile reports success with 0.
        QTemporaryDir dir;
        EXPECT_EQ(Zipper().UnZipFile(APackage, dir.path() + QLatin1Char('/')), 0);
        return testsupport::ReadFileBytes(dir.filePath(QStringLiteral("文件/") + AStoreFile));
    }

    QTemporaryDir FWork;
    QStringList Told;
    std::deque<qint32> Answers;
    std::deque<QString> FileAnswers;
    int FileDialogs = 0;
    // The parent and context of all watchers; resetting it ends them together, including the timer
    // that FFiles only points to.
    std::unique_ptr<QObject> FWatches = std::make_unique<QObject>();
    QTimer* FFiles = nullptr;
    // Declared last and so destroyed first, ahead of the folder and the queues that it may still
    // use.
    std::unique_ptr<TfrmCompStoreExImport> FForm;
};

} // namespace

// Follows one package through three targets: the window's right half, an empty store with a folder
// of its own, and the custom store that it came from.
TEST_F(CompStoreExImportTest, AnExportedPackageOpensWithTheSameSetsAndImportsIntoAnEmptyStoreUnchanged)
{
    // Added in an order other than the tree's, so the later comparison shows which of the two
    // orders the package follows.
    PictureSet("乙管", "电气", "塑料管", "030411001");
    PictureSet("甲管", "给排水", "钢管", "031001001");
    PictureSet("丙管", "电气", "钢管", "030411002");
    TfrmCompStoreExImport& form = Open(Custom());
    EXPECT_EQ(form.windowTitle(), U("构件库导入导出"));
    EXPECT_TRUE(form.rbRename->isChecked());
    // Kept as text because the window, and its tree with it, is replaced further down.
    const QStringList left = TreeTexts(form.frmSysComponentStoreFrame->ctStoreView);
    QStringList tree;
    // Nothing is checked yet, so this loop must add nothing; the same list is filled after the
    // export, when all sets are checked.
    for (const TCaSysComponentSet* set : form.frmSysComponentStoreFrame->GetSelectedCompSetList())
        tree << set->GetName();
    EXPECT_TRUE(tree.isEmpty());

    QTest::mouseClick(form.btnExport, Qt::LeftButton);
    EXPECT_EQ(Told, QStringList{U("没有选择构件,请选择要导出的数据")});
    Told.clear();
    const QString package = FWork.filePath(QStringLiteral("包.AZGJK"));
    ExportAll(FWork.filePath(QStringLiteral("包")));
    EXPECT_EQ(Told, QStringList{U("构件库导出成功！")});
    ASSERT_TRUE(QFileInfo::exists(package)) << "the extension is given to the chosen name";
    EXPECT_FALSE(QFileInfo::exists(FWork.filePath(QStringLiteral("包")))) << "no folder is made beside the file";
    for (const TCaSysComponentSet* set : form.frmSysComponentStoreFrame->GetSelectedCompSetList())
        tree << set->GetName() + QLatin1Char('/') + set->GetCompSpec();

    QTemporaryDir unpacked;
    ASSERT_EQ(Zipper().UnZipFile(package, unpacked.path() + QLatin1Char('/')), 0);
    const QStringList entries = FilesBelow(unpacked.path());
    EXPECT_TRUE(entries.contains(U("文件/构件库(13-17).xml"))) << entries.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(entries.filter(QStringLiteral("图片/")).size(), 3) << entries.join(QLatin1Char(' ')).toStdString();

    Told.clear();
    OpenPackage(package);
    EXPECT_EQ(Told, QStringList{U("解压构件库完毕！")});
    EXPECT_EQ(TreeTexts(form.frmCustomComponentStoreFrame->ctStoreView), left);
    // A package just read arrives fully checked, so btnImport can be clicked without choosing
    // anything.
    EXPECT_TRUE(form.chkRightAll->isChecked());
    EXPECT_EQ(Names(form.ImportStore()), tree) << "the package holds the sets in the tree's order";
    // Read and written again, the store file is the same.
    QTemporaryDir again;
    ASSERT_EQ(form.ImportStore()->SaveToFilePath(again.path() + QLatin1Char('/')), 0);
    const QByteArray packed = StoreFileOfPackage(package, U("构件库(13-17).xml"));
    EXPECT_EQ(testsupport::ReadFileBytes(again.filePath(U("构件库(13-17).xml"))), packed);

    // Into an empty store: the same file but for the identities a copy makes afresh.
    QTemporaryDir emptyRoot;
    TCaComponentStore empty;
    // Root path and file name together decide where the import saves: the file is read back below
    // from 文件 under this root.
    empty.SetRootPath(emptyRoot.path() + QLatin1Char('/'));
    empty.SetStorageFileName(U("构件库(13-17).xml"));
    TfrmCompStoreExImport& into = Open(&empty, ctProject);
    OpenPackage(package);
    // Drops the message of the unpacking, so the empty list after the import shows that a
    // successful import says nothing.
    Told.clear();
    QTest::mouseClick(into.btnImport, Qt::LeftButton);
    EXPECT_TRUE(Told.isEmpty()) << Told.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(Names(&empty), tree);
    EXPECT_EQ(TreeTexts(into.frmSysComponentStoreFrame->ctStoreView), left);
    const QByteArray saved = testsupport::ReadFileBytes(emptyRoot.filePath(U("文件/构件库(13-17).xml")));
    ASSERT_FALSE(saved.isEmpty());
    EXPECT_EQ(WithoutIdentities(saved), WithoutIdentities(packed));
    for (int i = 0; i < empty.Count(); ++i) {
        TCaSysComponentSet* set = empty.GetSet(i);
        // The originals are looked up by name, which works because the three names differ and the
        // custom store has no copies yet.
        const TCaSysComponentSet* from = Custom()->GetSet(Custom()->IndexOfName(set->GetName()));
        EXPECT_EQ(FirstGuide(&empty, set), FirstGuide(Custom(), const_cast<TCaSysComponentSet*>(from)))
            << "the guidance follows " << set->GetName().toStdString();
        // Two empty codes would also compare equal, so the code has to be there at all.
        EXPECT_FALSE(FirstGuide(&empty, set).isEmpty());
        EXPECT_TRUE(QFileInfo::exists(set->GetComponentImage()->PictureFileX()->GetFullFileName()));
        EXPECT_NE(set->GetCompSetSoure(), ctCustomStore) << "not the application's custom store";
    }
    // Into the application's custom store the copies become its own.
    TfrmCompStoreExImport& custom = Open(Custom());
    OpenPackage(package);
    // Each of the three sets meets its own original here. Rename is the default choice, so all
    // three are added and none is replaced.
    const int before = Custom()->Count();
    QTest::mouseClick(custom.btnImport, Qt::LeftButton);
    ASSERT_EQ(Custom()->Count(), before + 3) << "renamed beside the namesakes";
    EXPECT_TRUE(custom.StoreChanged());
    for (int i = before; i < Custom()->Count(); ++i)
        EXPECT_EQ(Custom()->GetSet(i)->GetCompSetSoure(), ctCustomStore);
    const QString shot = QDir::currentPath() + QStringLiteral("/screenshots");
    ASSERT_TRUE(QDir().mkpath(shot));
    EXPECT_TRUE(custom.grab().save(shot + QStringLiteral("/comp-store-eximport.png")));
}

// Each package is written while its edition is current, then one window reads both under changing
// projects.
TEST_F(CompStoreExImportTest, ThePackagesStoreFileFollowsTheOpenProjectsBillAndQuotaLibraries)
{
    AddCustomSet("甲", "电气", "管道", "钢管", {{"管"}});
    UseComponentStores(seEdition08);
    AddCustomSet("乙", "电气", "管道", "钢管", {{"管"}});
    const QString package08 = Package(QStringLiteral("p08.AZGJK"));
    UseComponentStores(seEdition1317);
    const QString package1317 = Package(QStringLiteral("p1317.AZGJK"));
    auto* project = FPrj.get();
    // File refers to the two package names above, which outlive the table. Told also tells the
    // result: only the unpacking message means success. The quota library counts only with the
    // 2013 bill: the 2008 bill takes the 08 package even beside 闽安装2017.
    const struct {
        const char* ListLib;
        const char* ResvLib;
        bool NoProject;
        const QString& File;
        const char* Told;
    } cases[] = {
        {"2008版建设工程工程量清单", "闽安装2017", false, package08, "解压构件库完毕！"},
        {"", "", true, package08, "解压构件库完毕！"},
        {"2013版建设工程工程量清单", "闽安装2017", false, package08, "不是13清单17定额对应的构件库!"},
        {"2013版建设工程工程量清单", "闽安装2012", false, package08, "不是13清单对应的构件库!"},
        {"2013版建设工程工程量清单", "闽安装2017", false, package1317, "解压构件库完毕！"},
        {"2008版建设工程工程量清单", "闽安装2017", false, package1317, "不是08清单对应的构件库！"},
    };
    TfrmCompStoreExImport& form = Open(Custom());
    // The window stays the same for all cases, so the project has to be looked up at each
    // ReadPackage and not once on opening.
    for (const auto& c : cases) {
        project->SetListLib(U(c.ListLib));
        project->SetResvLenLib(U(c.ResvLib));
        SetDocProject(c.NoProject ? nullptr : project);
        Told.clear();
        EXPECT_EQ(form.ReadPackage(c.File), QString::fromUtf8(c.Told) == U("解压构件库完毕！"));
        EXPECT_EQ(Told, QStringList{U(c.Told)}) << c.ListLib << " " << c.ResvLib;
        // An accepted package comes right before a refused one, so this also shows that a refusal
        // empties the right half again.
        EXPECT_EQ(form.frmCustomComponentStoreFrame->ItemCount() > 0, Told.value(0) == U("解压构件库完毕！"));
    }
    SetDocProject(project);
}

TEST_F(CompStoreExImportTest, AStoreFileOneFolderDownIsFound)
{
    AddCustomSet("甲", "电气", "管道", "钢管", {{"管"}});
    const QString flat = Package(QStringLiteral("flat.AZGJK"));
    QTemporaryDir staging;
    // The package is unpacked into a subfolder and its parent is zipped, which puts 下层/ in front
    // of every entry.
    const QString inner = staging.filePath(QStringLiteral("下层/"));
    ASSERT_EQ(Zipper().UnZipFile(flat, inner), 0);
    const QString nested = FWork.filePath(QStringLiteral("下层.AZGJK"));
    // ZipDir reports success with 1, unlike UnZipFile with its 0.
    ASSERT_EQ(Zipper().ZipDir(nested, staging.path()), 1);
    TfrmCompStoreExImport& form = Open(Custom());
    OpenPackage(nested);
    EXPECT_EQ(Told, QStringList{U("解压构件库完毕！")});
    EXPECT_EQ(Names(form.ImportStore()), QStringList{U("甲/电气")});
}

TEST_F(CompStoreExImportTest, DamagedAndHostilePackagesAreRefusedAndChangeNothing)
{
    AddCustomSet("甲", "电气", "管道", "钢管", {{"管"}});
    const QString good = Package(QStringLiteral("good.AZGJK"));
    // The bytes of the library's file are kept so that the end of the test can show that no
    // attempt wrote to it.
    const QByteArray customFile = testsupport::ReadFileBytes(
        StorageFilePath(Custom()->GetLoadSavePath(), Custom()->GetStorageFileName()));
    const QString damagedZip = FWork.filePath(QStringLiteral("damaged.AZGJK"));
    // Starts with the signature of a local header but has no directory, so it looks like a zip
    // only at first sight.
    testsupport::WriteFileBytes(damagedZip, "PK\x03\x04 not a zip at all");
    const QString hostile = FWork.filePath(QStringLiteral("hostile.AZGJK"));
    // One entry points above the target folder and the other is ordinary. Refusing the whole
    // package means that the ordinary one must not be written either.
    testsupport::WriteFileBytes(hostile, StoredZip({{"../escaped.txt", "out"}, {"文件/a.txt", "in"}}));
    const QString damagedStore = FWork.filePath(QStringLiteral("store.AZGJK"));
    // A sound zip whose XML breaks off inside a tag: unpacking succeeds and the failure comes only
    // when the store is loaded.
    testsupport::WriteFileBytes(damagedStore, StoredZip({{U("文件/构件库(13-17).xml").toUtf8(), "<ComponentStore><SysComponentSet"}}));
    const QString missing = FWork.filePath(QStringLiteral("missing"));

    TfrmCompStoreExImport& form = Open(Custom());
    // Fills the right half first, so the checks below can tell whether it is kept or emptied.
    OpenPackage(good);
    ASSERT_GT(form.frmCustomComponentStoreFrame->ItemCount(), 0);
    const int sets = Custom()->Count();

    Told.clear();
    // The first path does not exist, so the window asks again and the empty path cancels. With the
    // good package's dialog that makes 1 + 2 = 3.
    FileAnswers = {missing, QString()};
    QTest::mouseClick(form.btnOpen, Qt::LeftButton);
    EXPECT_EQ(Told, QStringList{U("不存在此构件包，请重新选择！")});
    EXPECT_EQ(FileDialogs, 3) << "asked again";
    EXPECT_GT(form.frmCustomComponentStoreFrame->ItemCount(), 0) << "a cancelled open keeps the package";

    const struct {
        const QString& File;
        const char* Told;
    } cases[] = {
        {damagedZip, "解压错误，请确认是.AZGJK压缩包！"},
        {hostile, "解压错误，请确认是.AZGJK压缩包！"},
    };
    for (const auto& c : cases) {
        Told.clear();
        EXPECT_FALSE(form.ReadPackage(c.File));
        EXPECT_EQ(Told, QStringList{U(c.Told)});
        EXPECT_EQ(form.frmCustomComponentStoreFrame->ItemCount(), 0);
    }
    for (const QString& dir : form.TempDirs()) {
        // The entry ../escaped.txt would land beside the package's folder, so its parent is
        // searched.
        EXPECT_FALSE(QFileInfo::exists(QFileInfo(dir).path() + QStringLiteral("/escaped.txt")));
        EXPECT_FALSE(QFileInfo::exists(dir + QStringLiteral("/文件/a.txt"))) << "nothing of a refused package is written";
    }

    Told.clear();
    EXPECT_FALSE(form.ReadPackage(damagedStore));
    ASSERT_EQ(Told.size(), 1);
    // The message has to name the store file that could not be read.
    EXPECT_TRUE(Told[0].contains(U("构件库(13-17).xml"))) << Told[0].toStdString();
    EXPECT_EQ(form.frmCustomComponentStoreFrame->ItemCount(), 0) << "the right half stays empty";
    EXPECT_FALSE(IsBusyProgressVisible());
    // With the right half empty there is nothing to import, so the click may only give the
    // message.
    QTest::mouseClick(form.btnImport, Qt::LeftButton);
    EXPECT_EQ(Told.last(), U("没有选择构件,请选择要导入的构件！"));
    EXPECT_EQ(Custom()->Count(), sets);
    EXPECT_EQ(testsupport::ReadFileBytes(StorageFilePath(Custom()->GetLoadSavePath(), Custom()->GetStorageFileName())),
              customFile);

    // One folder for each package that was opened: good, damaged, hostile and the broken store.
    // The missing file got none. The list is copied because the window that holds it is destroyed
    // next.
    const QStringList dirs = form.TempDirs();
    EXPECT_EQ(dirs.size(), 4);
    FForm.reset();
    for (const QString& dir : dirs)
        EXPECT_FALSE(QFileInfo::exists(dir)) << "the package folders go with the window";
}

TEST_F(CompStoreExImportTest, ExportingOntoAnExistingFileAsksAndLeavesTheUsersFolderAlone)
{
    AddCustomSet("甲", "电气", "管道", "钢管", {{"管"}});
    const QString package = FWork.filePath(QStringLiteral("已有.AZGJK"));
    testsupport::WriteFileBytes(package, "old");
    // Bears the package's name without the extension, just where a working folder would be made if
    // one were put beside the file.
    const QString userFolder = FWork.filePath(QStringLiteral("已有"));
    ASSERT_TRUE(QDir().mkpath(userFolder));
    testsupport::WriteFileBytes(userFolder + QStringLiteral("/mine.txt"), "mine");
    TfrmCompStoreExImport& form = Open(Custom());
    form.chkLeftAll->click();

    // No to the question leads to a second file dialog, which the empty path cancels; the file
    // must still hold its old bytes.
    Answers = {mrNo};
    FileAnswers = {package, QString()};
    QTest::mouseClick(form.btnExport, Qt::LeftButton);
    EXPECT_EQ(Told, QStringList{U("已存在该文件，是否覆盖？")});
    EXPECT_EQ(FileDialogs, 2) << "No asks for a file again";
    EXPECT_EQ(testsupport::ReadFileBytes(package), QByteArray("old"));

    Told.clear();
    Answers = {mrYes};
    FileAnswers = {package};
    QTest::mouseClick(form.btnExport, Qt::LeftButton);
    EXPECT_EQ(Told, U({"已存在该文件，是否覆盖？", "构件库导出成功！"}));
    EXPECT_EQ(testsupport::ReadFileBytes(userFolder + QStringLiteral("/mine.txt")), QByteArray("mine"));
    QTemporaryDir unpacked;
    ASSERT_EQ(Zipper().UnZipFile(package, unpacked.path() + QLatin1Char('/')), 0);
    // The user's file must stay out of the package as well as stay in its folder.
    EXPECT_FALSE(FilesBelow(unpacked.path()).join(QLatin1Char(' ')).contains(QStringLiteral("mine.txt")));
}

// The package holds 丙/电气 and 丁/给排水. Both names are taken in the target, but under other
// specialities, so the cases show what counts as a clash.
TEST_F(CompStoreExImportTest, NameClashesAreOverwrittenIgnoredOrRenamed)
{
    AddCustomSet("丙", "电气", "管道", "钢管", {{"管"}});
    AddCustomSet("丁", "给排水", "管道", "钢管", {{"管"}});
    const QString package = Package(QStringLiteral("clash.AZGJK"));
    QTemporaryDir root;
    TCaComponentStore target;
    target.SetRootPath(root.path() + QLatin1Char('/'));
    // The owner is set before the store takes the set over. The lambda returns nothing because
    // ASSERT_GE needs a void function.
    const auto add = [&](const char* AName, const char* ASpec) {
        auto set = std::make_unique<TCaSysComponentSet>();
        set->SetOwner(&target);
        set->SetName(U(AName));
        set->SetCompSpec(U(ASpec));
        ASSERT_GE(target.IOwningList::Add(std::move(set)), 0);
    };
    // Overwrite drops 丁/电气 and 丙/消防 and adds the package's sets at the end, while 丙/弱电 stays.
    // Ignore goes by the name alone and imports nothing. Rename adds both under their own names,
    // since neither is taken within its speciality.
    const struct {
        TfrmCompStoreExImport::TSameNameWay Way;
        QStringList After;
    } cases[] = {
        {TfrmCompStoreExImport::snOverwrite, U({"丙/弱电", "丙/电气", "丁/给排水"})},
        {TfrmCompStoreExImport::snIgnore, U({"丙/弱电", "丁/电气", "丙/消防"})},
        {TfrmCompStoreExImport::snRename, U({"丙/弱电", "丁/电气", "丙/消防", "丙/电气", "丁/给排水"})},
    };
    for (const auto& c : cases) {
        target.Clear();
        add("丙", "弱电");
        add("丁", "电气");
        add("丙", "消防");
        TfrmCompStoreExImport& form = Open(&target, ctProject);
        ASSERT_TRUE(form.ReadPackage(package));
        (c.Way == TfrmCompStoreExImport::snOverwrite ? form.rbOverwrite
         : c.Way == TfrmCompStoreExImport::snIgnore  ? form.rbIgnore
                                                     : form.rbRename)
            ->click();
        EXPECT_EQ(form.SameNameWay(), c.Way);
        QTest::mouseClick(form.btnImport, Qt::LeftButton);
        EXPECT_EQ(Names(&target), c.After) << int(c.Way);
        EXPECT_EQ(TreeTexts(form.frmSysComponentStoreFrame->ctStoreView).filter(QStringLiteral("丙")).size(),
                  c.After.filter(QStringLiteral("丙")).size());
    }
    // Renamed within one speciality, the name is made unique.
    target.Clear();
    add("丙", "电气");
    TfrmCompStoreExImport& form = Open(&target, ctProject);
    ASSERT_TRUE(form.ReadPackage(package));
    // Reading the package checked everything. Checking only the first branch of the tree
    // afterwards selects 丙/电气 alone.
    form.frmCustomComponentStoreFrame->CheckAll(false);
    form.frmCustomComponentStoreFrame->ctStoreView->topLevelItem(0)->setCheckState(0, Qt::Checked);
    QTest::mouseClick(form.btnImport, Qt::LeftButton);
    EXPECT_EQ(Names(&target), U({"丙/电气", "丙[1]/电气"}));
    // The component inside takes the new name along with its set.
    EXPECT_EQ(target.GetSet(1)->GetSysComp(0)->GetName(), U("丙[1]"));
}

TEST_F(CompStoreExImportTest, AnImportThatFailsHalfWayLeavesTheLibraryAsItWas)
{
    PictureSet("甲管", "电气", "钢管", "030411001");
    PictureSet("乙管", "电气", "钢管", "030411002");
    const QString package = Package(QStringLiteral("half.AZGJK"));
    // Saved first, so the file on disk already matches the store and any later write would show as
    // a difference.
    ASSERT_EQ(Custom()->Save(), 0);
    const QString file = StorageFilePath(Custom()->GetLoadSavePath(), Custom()->GetStorageFileName());
    const QByteArray before = testsupport::ReadFileBytes(file);
    const QStringList names = Names(Custom());
    TfrmCompStoreExImport& form = Open(Custom());
    ASSERT_TRUE(form.ReadPackage(package));
    // The second set's picture goes bad after the package was read.
    const QString picture = form.ImportStore()->GetSet(1)->GetComponentImage()->PictureFileX()->GetFullFileName();
    ASSERT_TRUE(QFileInfo::exists(picture));
    // The first set could still be imported and only the second fails, so the library stays
    // unchanged only if nothing done for the first set is kept.
    testsupport::WriteFileBytes(picture, "no picture");
    form.rbOverwrite->click();
    Told.clear();
    QTest::mouseClick(form.btnImport, Qt::LeftButton);
    // One message in all, and it gives the path of the bad picture.
    ASSERT_EQ(Told.size(), 1);
    EXPECT_TRUE(Told[0].contains(picture)) << Told[0].toStdString();
    EXPECT_EQ(Names(Custom()), names) << "the first set was not overwritten either";
    EXPECT_EQ(testsupport::ReadFileBytes(file), before);
    EXPECT_FALSE(form.StoreChanged());
}

// The cases pair the account with the source: the cloud buttons need both a sign-in and the custom
// store, while btnOpen is there in every case.
TEST_F(CompStoreExImportTest, TheCloudButtonsShowOnlyForTheCustomStoreWithAnAccount)
{
    const struct {
        bool SignedIn;
        TCompSetSoure Source;
        bool Shown;
    } cases[] = {
        {false, ctCustomStore, false},
        {true, ctCustomStore, true},
        {true, ctSysStore, false},
        {true, ctProject, false},
    };
    // The account is set before the window is opened, as each case looks at a new window.
    for (const auto& c : cases) {
        if (c.SignedIn)
            TCaCloudAccount::Instance().SignIn(QStringLiteral("12"), U("张工"), QStringLiteral("t"));
        else
            TCaCloudAccount::Instance().SignOut();
        TfrmCompStoreExImport& form = Open(Custom(), c.Source);
        EXPECT_EQ(form.btnUpload->isVisible(), c.Shown);
        EXPECT_EQ(form.btnCloudOpen->isVisible(), c.Shown);
        EXPECT_TRUE(form.btnOpen->isVisible());
    }
}

TEST_F(CompStoreExImportTest, TheTreeFrameGroupsSetsAndCountsItsNodes)
{
    AddCustomSet("空类", "", "", "", {{"管"}});
    TfrmComponentStoreTreeFrame frame;
    ASSERT_TRUE(frame.InitData(Custom()));
    const QStringList texts = TreeTexts(frame.ctStoreView);
    EXPECT_TRUE(texts.contains(QStringLiteral("      ") + U("空类"))) << "empty texts give nodes of empty text";
    // Group nodes count as well as sets, so this number is no count of sets.
    EXPECT_EQ(frame.ItemCount(), texts.size());
    EXPECT_FALSE(frame.HasChecked());
    frame.CheckAll(true);
    EXPECT_TRUE(frame.HasChecked());
    // Checking everything checks the groups too, but only the sets are returned.
    EXPECT_EQ(frame.GetSelectedCompSetList().size(), Custom()->Count());
    frame.CheckAll(false);
    EXPECT_TRUE(frame.GetSelectedCompSetList().isEmpty());
}

namespace {

// The cloud store of the test on the loopback address, with the real cloud-storage library and
// a signed-in account.
class CompStoreCloudTest : public CompStoreExImportTest {
protected:
    // Points the cloud code at FServer, which exists before SetUp runs because it is a member. The
    // base goes first, as its application folder receives the configuration file.
    void SetUp() override
    {
        CompStoreExImportTest::SetUp();
        if (HasFatalFailure())
            return;
        testsupport::WriteFileBytes(QDir(AppPath()).filePath(QStringLiteral("CloudConfig.xml")),
                                    "<Cloud><ZelCloudIP Url=\"" + FServer.Url().toUtf8() + "\"/></Cloud>");
        // Called after the file is written, so that the host address is taken from the new
        // configuration.
        ResetCloudHostUrl();
        FOldCommon = platform::CommonProgramFilesSetting();
        // The setting is handed out by reference and outlives the test, so the old value is kept
        // and put back in TearDown.
        platform::CommonProgramFilesSetting() = QStringLiteral(COMMON_LIB_DIR);
        TCaCloudAccount::Instance().SignIn(QStringLiteral("12"), U("张工"), QString::fromLatin1(TTestCloudServer::GoodToken));
        // A result file left by an earlier run could be taken for the outcome of this one.
        QFile::remove(CloudResultFilePath());
    }
    void TearDown() override
    {
        // The window goes before the settings it worked with are put back.
        FForm.reset();
        platform::CommonProgramFilesSetting() = FOldCommon;
        ResetCloudHostUrl();
        QFile::remove(CloudResultFilePath());
        CompStoreExImportTest::TearDown();
    }
    static QJsonObject Element(const QString& AName, qint64 ASize)
    {
        QJsonObject o;
        o.insert(QStringLiteral("isFolder"), false);
        o.insert(QStringLiteral("path"), QStringLiteral("全部文件/安装/构件包"));
        o.insert(QStringLiteral("name"), AName);
        // The id is made from the name, so elements with different names get different ids.
        o.insert(QStringLiteral("id"), QStringLiteral("id-") + AName);
        o.insert(QStringLiteral("modifyDate"), qint64(1700000000000));
        o.insert(QStringLiteral("size"), ASize);
        return o;
    }

    TTestCloudServer FServer;
    QString FOldCommon;
};

} // namespace

TEST_F(CompStoreCloudTest, AnUploadRefusesATakenNameAndSendsThePackageIntoItsKindsFolder)
{
    AddCustomSet("甲", "电气", "管道", "钢管", {{"管"}});
    // Already on the server, so the name 已有 typed into the dialog clashes once the extension has
    // been added.
    FServer.PutFile(U("安装/构件包/已有.AZGJK"), "x");
    TfrmCompStoreExImport& form = Open(Custom());
    ASSERT_TRUE(form.btnUpload->isVisible());
    QTest::mouseClick(form.btnUpload, Qt::LeftButton);
    EXPECT_EQ(Told, QStringList{U("没有选择构件,请选择要导出的数据")});
    Told.clear();
    form.chkLeftAll->click();
    QStringList toldInDialog;
    // Set up before the click, which blocks while the dialog is open. The first OK must leave the
    // dialog open for another name.
    viewtest::OnModal<TfrmCloudUpload>(FWatches.get(), [&](TfrmCloudUpload* ADialog) {
        ADialog->nameEdit->setText(U("已有"));
        QTest::mouseClick(ADialog->btnOK, Qt::LeftButton);
        // Copied inside the dialog, because by the time the click returns Told also holds the
        // message of the successful upload.
        toldInDialog = Told;
        EXPECT_TRUE(ADialog->isVisible());
        // The foreign extension is replaced, not kept: the server receives 共享包.AZGJK.
        ADialog->nameEdit->setText(U("共享包.zip"));
        QTest::mouseClick(ADialog->btnOK, Qt::LeftButton);
    });
    QTest::mouseClick(form.btnUpload, Qt::LeftButton);
    EXPECT_EQ(toldInDialog, QStringList{U("云服务器上已存在同名文件，请修改名称！")});
    EXPECT_EQ(Told, U({"云服务器上已存在同名文件，请修改名称！", "上传成功!"}));
    const QByteArray uploaded = FServer.File(U("安装/构件包/共享包.AZGJK"));
    ASSERT_FALSE(uploaded.isEmpty());
    const QString copy = FWork.filePath(QStringLiteral("uploaded.AZGJK"));
    testsupport::WriteFileBytes(copy, uploaded);
    Told.clear();
    // Reading the uploaded bytes as a package shows that they arrived complete.
    ASSERT_TRUE(form.ReadPackage(copy));
    EXPECT_EQ(Names(form.ImportStore()), QStringList{U("甲/电气")});
}

TEST_F(CompStoreCloudTest, ACloudPackageIsListedDownloadedAndRead)
{
    AddCustomSet("甲", "电气", "管道", "钢管", {{"管"}});
    const QByteArray bytes = testsupport::ReadFileBytes(Package(QStringLiteral("云.AZGJK")));
    TfrmCompStoreExImport& form = Open(Custom());
    // The server lists no elements yet, so the window gives its message and opens no list.
    QTest::mouseClick(form.btnCloudOpen, Qt::LeftButton);
    EXPECT_EQ(Told, QStringList{U("云端不存在对应的数据文件！")});

    Told.clear();
    // The listing and the file content are set separately on the test server, and the download
    // needs both.
    FServer.SetElements({Element(U("云.AZGJK"), bytes.size())});
    FServer.PutFile(U("安装/云.AZGJK"), bytes);
    viewtest::OnModal<TfrmCloudFileList>(FWatches.get(), [](TfrmCloudFileList* AList) {
        TZephraGrid* grid = AList->zqgCloudFileList;
        // The click goes to the viewport because CellRect is in its coordinates. ProviderToRawRow
        // turns the first data row into a grid row, past the title.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(1, grid->ProviderToRawRow(0)).center());
        QTest::mouseClick(AList->btnOK, Qt::LeftButton);
    });
    QTest::mouseClick(form.btnCloudOpen, Qt::LeftButton);
    EXPECT_EQ(Told, QStringList{U("解压构件库完毕！")});
    EXPECT_EQ(Names(form.ImportStore()), QStringList{U("甲/电气")});
}
