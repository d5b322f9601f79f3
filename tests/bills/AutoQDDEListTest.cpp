// The binding template tree, its lookups and its enciphered files (real files in a folder of
// the test's own, OpenSSL as the second opinion on the cipher), and its tree view.
#include "BusiModel/bills/ui/unCaQDDETreeView.h"
#include "BusiModel/bills/unCaAutoQDDEList.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unInstallSettings.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "TestSupport.h"
#include <QDir>
#include <QDomDocument>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <openssl/evp.h>

namespace {

using testsupport::ReadFileBytes;
using testsupport::WriteFileBytes;

QString U(const char* AText) { return QString::fromUtf8(AText); }

// Encodes as GBK, which contains the GB2312 set that the sample document declares. The encoder is
// looked up by name, so the Qt build in use has to know it.
QByteArray Gbk(const QString& AText)
{
    QStringEncoder encoder("GBK");
    return encoder.encode(AText);
}

// The exact text matters: the choice of the default template compares the whole name, and even a
// trailing space makes it a different library.
const QString Lib2013 = QStringLiteral("2013版建设工程工程量清单");
const QString Lib2008 = QStringLiteral("2008版建设工程工程量清单");

// SM4-ECB through OpenSSL with the template key, PKCS 7 padding or none.
QByteArray Ossl(bool AEncipher, const QByteArray& AData, bool APad = true)
{
    // Takes the key from the same setting as the code under test, so both sides stay in step if
    // the setting changes. The text is filled up with zero bytes to the 16 bytes an SM4 key has,
    // which requires it to be no longer than that.
    QByteArray key = InstallSettings().QDDETemplateKeyText.toLatin1();
    key.append(QByteArray(16 - key.size(), '\0'));
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    EVP_CipherInit_ex(ctx, EVP_sm4_ecb(), nullptr, reinterpret_cast<const unsigned char*>(key.constData()), nullptr,
                      AEncipher ? 1 : 0);
    // Without padding the data has to be a whole number of 16-byte blocks, otherwise the final
    // step fails.
    EVP_CIPHER_CTX_set_padding(ctx, APad ? 1 : 0);
    // Padding adds at most 16 bytes, so 32 spare bytes are enough for the output of both steps.
    QByteArray out(AData.size() + 32, '\0');
    int len1 = 0, len2 = 0;
    auto* o = reinterpret_cast<unsigned char*>(out.data());
    // EXPECT is used because ASSERT returns without a value and cannot stand in a function that
    // returns one. It also lets the context be freed after a failure.
    EXPECT_EQ(EVP_CipherUpdate(ctx, o, &len1, reinterpret_cast<const unsigned char*>(AData.constData()), int(AData.size())), 1);
    // The last block is held back by the update when padding is on, so the final step writes
    // behind the len1 bytes already there.
    EXPECT_EQ(EVP_CipherFinal_ex(ctx, o + len1, &len2), 1);
    EVP_CIPHER_CTX_free(ctx);
    out.resize(len1 + len2);
    return out;
}

// The sample holds the awkward cases in one tree: a subclass with two configuration lists (2 and 3
// entries), a subclass without a list, two specialities of the same code, and elements with
// attributes left out. In total there are 4 configuration lists and 8 configurations, numbers that
// the tests count on.
const char* const SampleTree = R"(<?xml version="1.0" encoding="GB2312"?>
<AutoQDDEList ListLib="%1">
  <Spec CODE="电气">
    <Category CODE="配管、配线">
      <SubClass CODE="电气配管">
        <ConfigList>
          <Config>
            <ConditionList><Condition CharactType="管径[mm]" RangeOperDown="&gt;" RangeDown="20"/></ConditionList>
            <QD QDCode="030411001" Coef="1" Name="配管" Units="m" SumCode="工程量"><DE DECode="2-1101" Name="钢管敷设"/></QD>
          </Config>
          <Config/>
        </ConfigList>
        <ConfigList><Config/><Config/><Config/></ConfigList>
      </SubClass>
      <SubClass CODE="电气配线"/>
    </Category>
  </Spec>
  <Spec CODE="给排水">
    <Category CODE="管道"><SubClass CODE="给水管"><ConfigList><Config/></ConfigList></SubClass></Category>
  </Spec>
  <Spec CODE="给排水">
    <Category CODE="阀门"><SubClass CODE="阀门"><ConfigList><Config/><Config/></ConfigList></SubClass></Category>
  </Spec>
</AutoQDDEList>
)";

// Points the application path at a temporary folder and catches message boxes, so that a test
// neither touches installed templates nor waits for a click. Both are global settings and have to
// be put back after each test.
class AutoQDDEListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FDir.isValid());
        // Has to be read before the path is replaced, or TearDown could not restore it.
        FOldAppPath = AppPath();
        SetAppPath(FDir.path());
        // The template path is derived from the application path, so the folder is created after
        // the path is set.
        ASSERT_TRUE(QDir().mkpath(TCaAutoQDDEList::TemplatePath()));
        // The hook keeps a pointer to this fixture and answers OK at once. It also checks that
        // each box is a warning with a single OK button.
        SetMessageDlgHook([this](const QString& AText, TMsgDlgType AType, TMsgDlgButtons AButtons) {
            Messages.append(AText);
            EXPECT_EQ(AType, mtWarning);
            EXPECT_EQ(AButtons, MsgDlgButtons({mbOK}));
            return qint32(mrOk);
        });
    }
    void TearDown() override
    {
        // The hook must go before the fixture is destroyed, since it refers to the fixture's
        // message list.
        SetMessageDlgHook(nullptr);
        SetAppPath(FOldAppPath);
    }
    QString PathOf(const QString& AName) const { return FDir.filePath(AName); }
    // The sample tree as an enciphered template file made by OpenSSL.
    QString SampleFile(const QString& AListLib, const QString& AName = QStringLiteral("sample.xml"))
    {
        const QString text = QString::fromUtf8(SampleTree).arg(AListLib);
        QByteArray plain = Gbk(text);
        // An empty library removes the attribute altogether, which stands for a template that
        // names no library rather than one with an empty name.
        if (AListLib.isEmpty())
            plain.replace(" ListLib=\"\"", "");
        // The file is enciphered by OpenSSL and not by the code under test, so an error made alike
        // in both directions of that code cannot hide.
        WriteFileBytes(PathOf(AName), Ossl(true, plain));
        return PathOf(AName);
    }
    // The files of the work-copy folder that a read or write of AName could have left.
    static QStringList WorkCopies(const QString& AName)
    {
        // The pattern also matches names with something appended to AName. The tests expect an
        // empty answer after success and after failure.
        return QDir(TempPath()).entryList({AName + QStringLiteral("*")}, QDir::Files | QDir::Hidden);
    }

    // Deleted with its content when the fixture is destroyed, which is after TearDown.
    QTemporaryDir FDir;
    QString FOldAppPath;
    QStringList Messages;
};

// Compares the cipher with OpenSSL in both directions and then pins how leniently padding is
// removed.
TEST_F(AutoQDDEListTest, CipherIsSm4EcbWithPkcs7Padding)
{
    // The lengths lie around the block borders. A full block gets a whole block of padding: 15
    // bytes give 16, 16 give 32, and empty data gives 16.
    for (int len : {0, 1, 15, 16, 17, 32, 33, 100}) {
        const QByteArray plain(len, 'x');
        const QByteArray cipher = EncipherQDDETemplate(plain);
        EXPECT_EQ(cipher.size(), (len / 16 + 1) * 16) << len;
        EXPECT_EQ(cipher, Ossl(true, plain)) << len;
        EXPECT_EQ(DecipherQDDETemplate(cipher), plain) << len;
    }
    // Only the last byte tells the padding; a value outside 1..16 keeps the block whole.
    QByteArray odd = QByteArray(16, 'a') + QByteArray("abcdefghijklm\x07\x09\x03");
    // The last byte is 3 while the two before it are 7 and 9. A strict check would reject this
    // padding; here 3 bytes are cut and 29 of the 32 remain.
    EXPECT_EQ(DecipherQDDETemplate(Ossl(true, odd, false)), odd.left(odd.size() - 3));
    QByteArray zero = QByteArray(31, 'b') + QByteArray(1, '\0');
    // A last byte of 0 cuts nothing, so all 32 bytes come back.
    EXPECT_EQ(DecipherQDDETemplate(Ossl(true, zero, false)), zero);
    QByteArray big = QByteArray(31, 'b') + QByteArray(1, char(17));
    // 17 is larger than a block and is therefore taken as data, not as a padding length.
    EXPECT_EQ(DecipherQDDETemplate(Ossl(true, big, false)), big);
    // The one whole block at the start is not deciphered either; a length that is no multiple of
    // 16 gives an empty result.
    EXPECT_EQ(DecipherQDDETemplate(QByteArray(17, 'c')), QByteArray()) << "no whole blocks";
    // The key text is a setting.
    EXPECT_EQ(InstallSettings().QDDETemplateKeyText, QStringLiteral("Tavrol.PM&Gain"));
}

// Loads the sample and follows the lookup by speciality, category and subclass code, then clears
// the configurations and counts what is left.
TEST_F(AutoQDDEListTest, LoadBuildsTheTreeAndLookupsFollowTheLastCode)
{
    TCaAutoQDDEList list;
    ASSERT_EQ(list.LoadFromFile(SampleFile(Lib2013), Lib2013), 0);
    EXPECT_TRUE(Messages.isEmpty());
    // The intermediate copy made while loading has to be gone once the load returns.
    EXPECT_TRUE(WorkCopies(QStringLiteral("sample.xml")).isEmpty());
    // The two specialities with the same code stay separate entries and are not merged on loading.
    ASSERT_EQ(list.Count(), 3);

    TCaQDDEConfigList* conduits = list.FindConditionList(U("电气"), U("配管、配线"), U("电气配管"));
    ASSERT_NE(conduits, nullptr);
    ASSERT_EQ(conduits->Count(), 2) << "only the first configuration list is looked up";
    // The condition text is put together from the type, the operator and the value: the sample's
    // "&gt;" and "20" give "> 20".
    EXPECT_EQ(conduits->Item(0)->GetConditionStr(), U("管径[mm] > 20"));
    EXPECT_EQ(conduits->Item(0)->Item(0)->Item(0)->GetName(), U("钢管敷设"));
    EXPECT_EQ(list.FindConditionList(U("电气"), U("配管、配线"), U("电气配线")), nullptr) << "a subclass without a list";
    // Codes are compared exactly; the trailing space is enough for no match.
    EXPECT_EQ(list.FindConditionList(U("电气"), U("配管、配线"), U("电气配管 ")), nullptr);
    EXPECT_EQ(list.FindConditionList(U("弱电"), U("配管、配线"), U("电气配管")), nullptr);
    // Two specialities of one code: the later decides, even where only the earlier has the category.
    ASSERT_NE(list.FindConditionList(U("给排水"), U("阀门"), U("阀门")), nullptr);
    // This category stands under the later of the two specialities and has two configurations.
    EXPECT_EQ(list.FindConditionList(U("给排水"), U("阀门"), U("阀门"))->Count(), 2);
    // The category exists under the earlier speciality, but the lookup does not go back to it and
    // answers null.
    EXPECT_EQ(list.FindConditionList(U("给排水"), U("管道"), U("给水管")), nullptr);

    // Clearing empties the first list of every subclass; the tree and the second list stay.
    list.ClearConfigList();
    // The pointer from before is still usable, because clearing empties the list object and does
    // not delete it.
    EXPECT_EQ(conduits->Count(), 0);
    EXPECT_EQ(list.Count(), 3);
    auto* spec = list.Item(0);
    auto* subClass = spec->Item(0)->Item(0);
    ASSERT_EQ(subClass->Count(), 2);
    EXPECT_EQ(subClass->Item(1)->Count(), 3);
    // ... and both lists are written back.
    QDomDocument doc;
    ASSERT_TRUE(bool(doc.setContent(list.PlainDocument(Lib2013))));
    // The lists are written even when they are empty, so all 4 are present. Of the 8
    // configurations 5 were cleared (2, 1 and 2), which leaves the 3 of the second list.
    EXPECT_EQ(doc.elementsByTagName(U("ConfigList")).count(), 4);
    EXPECT_EQ(doc.elementsByTagName(U("Config")).count(), 3);
}

// Saves a loaded tree, checks the file with OpenSSL and loads it again. The plain document is the
// measure of equality between the two trees.
TEST_F(AutoQDDEListTest, SaveThenLoadGivesTheSameTree)
{
    TCaAutoQDDEList list;
    ASSERT_EQ(list.LoadFromFile(SampleFile(Lib2013), Lib2013), 0);
    const QString file = PathOf(U("保存.xml"));
    ASSERT_EQ(list.SaveToFile(file, Lib2013), 0);
    EXPECT_TRUE(WorkCopies(U("保存.xml")).isEmpty());
    const QByteArray plain = list.PlainDocument(Lib2013);
    EXPECT_TRUE(plain.startsWith("<?xml version=\"1.0\" encoding=\"GB2312\"?>")) << plain.left(60).constData();
    EXPECT_TRUE(plain.contains(Gbk(U("电气配管")))) << "the text is GBK, not UTF-8";
    // The literal is UTF-8 in this source, so finding its bytes would mean that the document's
    // encoding does not match its declaration.
    EXPECT_FALSE(plain.contains(QByteArray("电气配管")));
    // OpenSSL deciphers the file to the plain document.
    EXPECT_EQ(Ossl(false, ReadFileBytes(file)), plain);
    // The file is the padded document and nothing else, with no header or trailer around the
    // cipher text.
    EXPECT_EQ(ReadFileBytes(file).size(), (plain.size() / 16 + 1) * 16);

    TCaAutoQDDEList again;
    ASSERT_EQ(again.LoadFromFile(file, Lib2013), 0);
    // Equal output after a second load shows that no attribute or element was lost on the way.
    EXPECT_EQ(again.PlainDocument(Lib2013), plain);
    // Every attribute is present, empty ones too.
    QDomDocument doc;
    ASSERT_TRUE(bool(doc.setContent(plain)));
    // The sample gives this condition three attributes; the other four have to be written as empty
    // ones.
    const QDomElement cond = doc.elementsByTagName(U("Condition")).at(0).toElement();
    for (const char* a : {"CharactType", "EqualOper", "RangeOperDown", "RangeOperUp", "EqualValue", "RangeDown", "RangeUp"})
        EXPECT_TRUE(cond.hasAttribute(U(a))) << a;
    const QDomElement de = doc.elementsByTagName(U("DE")).at(0).toElement();
    for (const char* a : {"DECode", "Coef", "Name", "Units", "SumCode", "Adjust", "MainEquip"})
        EXPECT_TRUE(de.hasAttribute(U(a))) << a;
    // The second subclass is the one without a configuration list, and it has to be written as
    // well.
    EXPECT_TRUE(doc.elementsByTagName(U("SubClass")).at(1).toElement().hasAttribute(U("CODE")));
}

// Covers the library check on loading: 0 for a match or a template without a library, 1 after a
// warning for a different library.
TEST_F(AutoQDDEListTest, BillLibraryOfTheTemplate)
{
    TCaAutoQDDEList list;
    ASSERT_EQ(list.LoadFromFile(SampleFile(Lib2013, U("a.xml")), Lib2013), 0);
    // A template of another bill library warns and leaves the tree as it was.
    EXPECT_EQ(list.LoadFromFile(SampleFile(Lib2008, U("b.xml")), Lib2013), 1);
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_EQ(Messages[0], U("模版的清单和当前的清单库不一致，不允许调用！"));
    // The comparison has to come before the old tree is replaced, since a refused template may not
    // cost the user the current one.
    EXPECT_EQ(list.Count(), 3);
    EXPECT_NE(list.FindConditionList(U("电气"), U("配管、配线"), U("电气配管")), nullptr);
    EXPECT_TRUE(WorkCopies(U("b.xml")).isEmpty());

    // Without ListLib it loads under any library and is saved with the library of the save.
    const QString none = SampleFile(QString(), U("c.xml"));
    for (const QString& lib : {Lib2008, Lib2013, QString()}) {
        TCaAutoQDDEList any;
        EXPECT_EQ(any.LoadFromFile(none, lib), 0) << lib.toStdString();
        EXPECT_EQ(any.Count(), 3);
    }
    // Saves over the file that had no library, giving a library other than the one the tree was
    // loaded with.
    ASSERT_EQ(list.SaveToFile(none, Lib2008), 0);
    QDomDocument doc;
    ASSERT_TRUE(bool(doc.setContent(Ossl(false, ReadFileBytes(none)))));
    // The library written is the argument of the save and not something remembered from the load.
    EXPECT_EQ(doc.documentElement().attribute(U("ListLib")), Lib2008);
    // Still the one warning from the mismatch; the loads without a library and the save added
    // none.
    EXPECT_EQ(Messages.size(), 1);
}

// Content that is no template gives -1 without a message and leaves the loaded tree alone, while a
// file that cannot be opened raises.
TEST_F(AutoQDDEListTest, FilesThatHoldNoTemplate)
{
    TCaAutoQDDEList list;
    ASSERT_EQ(list.LoadFromFile(SampleFile(Lib2013), Lib2013), 0);
    QByteArray plainXml = "<?xml version=\"1.0\"?><AutoQDDEList/>";
    // Fills the 36 characters up to 48, which is three whole blocks. The length is thus
    // acceptable, and the refusal has to come from what the deciphering yields.
    plainXml.append(QByteArray(48 - plainXml.size(), ' '));
    const struct {
        const char* Name;
        QByteArray Bytes;
    } cases[] = {
        {"plain.xml", plainXml},                                 // a whole number of blocks, not enciphered
        {"short.xml", plainXml.left(47)},                         // not a whole number of blocks
        {"empty.xml", QByteArray()},
        {"notxml.xml", Ossl(true, "not a template at all")},
        {"cut.xml", Ossl(true, Gbk(U(SampleTree))).left(64)},    // a damaged document
    };
    for (const auto& c : cases) {
        WriteFileBytes(PathOf(U(c.Name)), c.Bytes);
        EXPECT_EQ(list.LoadFromFile(PathOf(U(c.Name)), Lib2013), -1) << c.Name;
        EXPECT_TRUE(WorkCopies(U(c.Name)).isEmpty()) << c.Name;
        // The tree of the first load must survive each bad file, so parsing has to succeed before
        // anything is replaced.
        EXPECT_EQ(list.Count(), 3) << c.Name;
    }
    EXPECT_TRUE(Messages.isEmpty());
    // A file that cannot be read is raised to the caller.
    EXPECT_THROW((void)list.LoadFromFile(PathOf(U("missing.xml")), Lib2013), EInOutError);
    // A save that cannot be written answers -1 and leaves nothing behind.
    EXPECT_EQ(list.SaveToFile(PathOf(U("no/such/folder/t.xml")), Lib2013), -1);
    EXPECT_TRUE(WorkCopies(U("t.xml")).isEmpty());
    // A failed save keeps the previous file.
    const QString kept = SampleFile(Lib2013, U("kept.xml"));
    // Read beforehand to compare with the file after the failed save.
    const QByteArray before = ReadFileBytes(kept);
    // Without write permission on the folder no file can be created or replaced in it, which makes
    // the save fail.
    ASSERT_TRUE(QFile::setPermissions(FDir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    // The result is kept and checked later, so that the permissions are restored first; otherwise
    // the temporary folder could not be removed.
    const int saved = list.SaveToFile(kept, Lib2013);
    ASSERT_TRUE(QFile::setPermissions(FDir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    if (saved == -1) {   // root may write anywhere
        EXPECT_EQ(ReadFileBytes(kept), before);
    }
}

// Covers how a template's path is formed from the folder, a name and ".xml", and which names are
// turned down.
TEST_F(AutoQDDEListTest, FileNamesAndFallbacks)
{
    TCaAutoQDDEList list;
    // The folder is appended directly, so AppPath() has to end with a separator although the path
    // set in SetUp has none.
    const QString folder = AppPath() + U("清单定额库/自动配置清单定额/");
    EXPECT_EQ(TCaAutoQDDEList::TemplatePath(), folder);
    EXPECT_EQ(list.GetDefaultFile(Lib2013), folder + U("Default1317.xml"));
    // GetDefaultFile also stores the name it chose, so asking for the default changes what
    // GetFileName answers.
    EXPECT_EQ(list.GetFileName(), U("Default1317"));
    // Whatever is not exactly the 2013 name falls back to the 2008 template, the empty name
    // included.
    for (const QString& lib : {Lib2008, QString(), Lib2013 + U(" ")}) {
        EXPECT_EQ(list.GetDefaultFile(lib), folder + U("Default2008.xml"));
        EXPECT_EQ(list.GetFileName(), U("Default2008"));
    }
    list.SetFileName(U("我的模板"));
    EXPECT_EQ(list.GetUsingFile(), folder + U("我的模板.xml"));
    // A name from a project file may not lead out of the template folder.
    for (const char* bad : {"../../x", "a/b", "a\\b", "..", "", "c:x"}) {
        list.SetFileName(U(bad));
        // Separators of both styles, "..", a colon and an empty name give an empty path, so
        // callers have to expect that from GetUsingFile.
        EXPECT_EQ(list.GetUsingFile(), QString()) << bad;
    }
}

// The levels are speciality, category, subclass, configuration list and configuration item. Each
// accepts the class right below it and answers -1 for another, which keeps the casts in the typed
// Item() calls valid.
TEST_F(AutoQDDEListTest, TreeOperationsTakeTheirChildClassOnly)
{
    TCaAutoQDDEList list;
    TCaQDDECategory category;
    EXPECT_EQ(list.Add(&category), -1);
    EXPECT_EQ(list.Add(std::make_unique<TCaQDDESpec>()), 0);
    // An index past the end appends; with one entry present, 9 becomes position 1.
    list.Insert(9, std::make_unique<TCaQDDESpec>());
    EXPECT_EQ(list.Count(), 2);
    // Reading past the end gives null instead of raising.
    EXPECT_EQ(list.GetItem(2), nullptr);
    EXPECT_EQ(list.Item(0)->Add(std::make_unique<TCaQDDESubClass>()), -1);
    EXPECT_EQ(list.Item(0)->Add(std::make_unique<TCaQDDECategory>()), 0);
    EXPECT_EQ(list.Item(0)->Item(0)->Add(std::make_unique<TCaQDDEConfigList>()), -1);
    auto sub = std::make_unique<TCaQDDESubClass>();
    // A subclass without lists answers null, so a caller has to check before using the result.
    EXPECT_EQ(sub->FindConditionList(), nullptr);
    EXPECT_EQ(sub->Add(std::make_unique<TCaQDDEConfigItem>()), -1);
    EXPECT_EQ(sub->Add(std::make_unique<TCaQDDEConfigList>()), 0);
    EXPECT_EQ(sub->FindConditionList(), sub->Item(0));
    list.Delete(0);
    EXPECT_EQ(list.Count(), 1);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}

// Checks that the tree view mirrors the upper three levels with their codes as node texts.
TEST_F(AutoQDDEListTest, TreeViewShowsSpecialitiesCategoriesAndSubclasses)
{
    TCaAutoQDDEList list;
    ASSERT_EQ(list.LoadFromFile(SampleFile(Lib2013), Lib2013), 0);
    QTreeWidget tree;
    // An entry from before, to show that InitTreeData appends and leaves clearing to its caller.
    tree.addTopLevelItem(new QTreeWidgetItem(QStringList{U("已有")}));
    InitTreeData(list, &tree);
    ASSERT_EQ(tree.topLevelItemCount(), 4) << "the tree view is not emptied";
    EXPECT_EQ(tree.topLevelItem(1)->text(0), U("电气"));
    QTreeWidgetItem* category = tree.topLevelItem(1)->child(0);
    EXPECT_EQ(category->text(0), U("配管、配线"));
    ASSERT_EQ(category->childCount(), 2);
    QTreeWidgetItem* sub = category->child(0);
    // The texts of a node and its two ancestors form the lookup key. They have to stay the bare
    // codes: any decoration in the view would break the lookup.
    EXPECT_EQ(list.FindConditionList(sub->parent()->parent()->text(0), sub->parent()->text(0), sub->text(0)),
              list.FindConditionList(U("电气"), U("配管、配线"), U("电气配管")));
    // Index 3 is the second speciality of the shared code: one earlier entry, then the three of
    // the sample.
    EXPECT_EQ(tree.topLevelItem(3)->child(0)->child(0)->text(0), U("阀门"));
    tree.expandAll();
    tree.resize(320, 260);
    EXPECT_FALSE(testsupport::SaveWidgetScreenshot(tree, U("qdde_template_tree.png")).isEmpty());
}

} // namespace
