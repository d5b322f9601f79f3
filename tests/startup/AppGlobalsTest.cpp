/*
 * Starts and stops the application's global objects in a temporary folder and checks what start-up
 * provides with seeded data, with no data and with damaged files. The AppGlobals fixture sets the
 * application path before each test and frees the globals after it; a test puts its files in place
 * first, then calls InitAppGlobals and looks at the result. The remaining tests take single parts
 * on their own: filling options from a table or from input method names, and the class registries.
 * RegisterAllClasses fills registries shared by the whole process, so those tests compare counts
 * instead of expecting an empty start.
 */
#include "BusiModel/component_sets/unCaComponentStore.h"
#include "TestSupport.h"
#include "BusiModel/foundation/db/unADODB.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "App/unCaAppGlobals.h"
#include "BusiModel/expressions/unCaAutoNameRuleList.h"
#include "BusiModel/bills/unCaAutoQDDEList.h"
#include "BusiModel/bills/unCaBusiItemInfo.h"
#include "BusiModel/foundation/unCaBaseItemList.h"
#include "BusiModel/geometry/unCaImageLoadTactic.h"
#include "BusiModel/geometry/unCaPoint.h"
#include "BusiModel/geometry/unCaShapeFactory.h"
#include "BusiModel/shapes/unCaSnapDrawing.h"
#include "BusiModel/expressions/unCaCalcGlobals.h"
#include "Drawing/controller/unCaClipBoard.h"
#include "BusiModel/expressions/unCaColorList.h"
#include "BusiModel/expressions/unCaRemarkRule.h"
#include "BusiModel/foundation/unCaStbFile.h"
#include "BusiModel/quantities/unCaSummaryTreeView.h"
#include "BusiModel/foundation/unCaUnitExchanger.h"
#include "BusiModel/foundation/unCaWorkDirReader.h"
#include "Platform/unCadKitSettings.h"
#include "BusiModel/expressions/unCondSet.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

QStringList Names(const TOption* option)
{
    QStringList names;
    option->GetNameList(names);
    return names;
}

QStringList Codes(const TOption* option)
{
    QStringList codes;
    option->GetCodeList(codes);
    return codes;
}

// Sets an environment variable for the life of the object.
class TEnvVar {
public:
    // Whether the variable existed is noted before it is overwritten. qgetenv gives an empty value
    // both for an unset variable and for an empty one, so the old value alone could not tell the
    // destructor what to restore.
    TEnvVar(const char* name, const QByteArray& value) : FName(name), FHad(qEnvironmentVariableIsSet(name))
    {
        FOld = qgetenv(name);
        qputenv(name, value);
    }
    ~TEnvVar()
    {
        if (FHad)
            qputenv(FName, FOld);
        else
            qunsetenv(FName);
    }

private:
    // The pointer is kept, not the text, so the name must outlive the object, as a string literal
    // does.
    const char* FName;
    bool FHad;
    QByteArray FOld;
};

// A "SysData.stb" in the system-data folder of root, with the tables given as XML text.
void WriteSysData(const QString& root, const QString& tables)
{
    // The folder name is appended with its own slash, so root is passed without one. A second call
    // for the same root writes the same file again.
    testsupport::WriteFileBytes(root + U("/系统数据/SysData.stb"),
                                (U("<?xml version=\"1.0\" encoding=\"UTF-8\"?><系统数据>") + tables + U("</系统数据>")).toUtf8());
}

// A one- or two-field table in the table file format.
QString Table(const QString& name, const QStringList& fields, const QList<QStringList>& rows)
{
    // The name serves as the caption too, and a test that needs another caption replaces it in the
    // result. Values are joined in without escaping, so they must not contain quotes or other XML
    // characters.
    QString xml = "<" + name + U(" CAPTION=\"") + name + U("\" VISIBLE=\"T\" INVERTED=\"F\"><FIELD>");
    for (const QString& f : fields)
        xml += U("<字段 NAME=\"") + f + U("\" UNIQUE=\"F\" NULL=\"T\"/>");
    xml += "</FIELD><DATA>";
    for (const QStringList& row : rows) {
        xml += U("<数据");
        // Each value becomes an attribute named after the field at the same index: the row 1, 住宅
        // under the fields 编号, 名称 gives 编号="1" 名称="住宅". A row may be shorter than the field list
        // but not longer.
        for (int i = 0; i < row.size(); ++i)
            xml += " " + fields[i] + "=\"" + row[i] + "\"";
        xml += "/>";
    }
    return xml + "</DATA></" + name + ">";
}

class AppGlobals : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        SetAppPath(tmp.path());
    }
    // Runs after tests that have already freed the globals themselves as well, so FreeAppGlobals
    // has to bear a second call.
    void TearDown() override { FreeAppGlobals(); }

    // Checks each global by its pointer, so a new global that start-up creates needs a line here
    // and one in ExpectEveryGlobal.
    void ExpectAllFreed()
    {
        EXPECT_EQ(SysStbFile, nullptr);
        EXPECT_EQ(ADOFactory, nullptr);
        EXPECT_EQ(SysOptionList, nullptr);
        EXPECT_EQ(UnitExchanger, nullptr);
        EXPECT_EQ(RemarkRuleList, nullptr);
        EXPECT_EQ(ColorRuleList, nullptr);
        EXPECT_EQ(AutoNameRuleList, nullptr);
        EXPECT_EQ(BusiCalcObj, nullptr);
        EXPECT_EQ(AppClipBoard, nullptr);
        EXPECT_EQ(AutoQDDEList, nullptr);
        EXPECT_EQ(WorkDirReader, nullptr);
        EXPECT_EQ(SysBusiItemInfo, nullptr);
        EXPECT_EQ(CurSysCompStore(), nullptr);
        EXPECT_EQ(CurUserCompStore(), nullptr);
        for (int i = 0; i < SummaryListCount; ++i) {
            EXPECT_EQ(SummaryExpandLists[size_t(i)], nullptr) << i;
            EXPECT_EQ(SummarySortKeyLists[size_t(i)], nullptr) << i;
        }
    }

    // What start-up gives whatever the data folder holds.
    void ExpectEveryGlobal()
    {
        // The path is set without a slash at the end and AppPath() gives it back with one. The
        // file names expected below are built on that.
        const QString app = tmp.path() + "/";
        EXPECT_EQ(AppPath(), app);

        // A failed ASSERT leaves this helper before the pointer is used, but the calling test
        // carries on.
        ASSERT_NE(SysStbFile, nullptr);
        ASSERT_NE(UnitExchanger, nullptr);

        ASSERT_NE(ADOFactory, nullptr);
        EXPECT_EQ(ADOFactory->MaxDBNum(), 50);
        EXPECT_EQ(ADOFactory->Count(), 0);
        EXPECT_EQ(ADOParamIniFile(), app + U("清单定额数据库.ini"));
        EXPECT_EQ(ADOWorkgroupFile(), app + "QRTE2010.mdw");

        ASSERT_NE(SysOptionList, nullptr);
        EXPECT_NE(SysOptionList->GetItemByName(U("中文输入法")), nullptr);

        EXPECT_EQ(ReportPath(), app + U("报表/"));
        // The 13-17 pair of component libraries is current.
        ASSERT_NE(CurSysCompStore(), nullptr);
        ASSERT_NE(CurUserCompStore(), nullptr);
        EXPECT_EQ(CurSysCompStore()->GetStorageFileName(), U("构件库(13-17).xml"));

        // The order matters: entry i is compared with sort key list i. The list needs at least
        // SummaryListCount entries, otherwise keys[i] reads past its end.
        const QList<QStringList> keys = {
            {U("清单"), U("定额")},
            {U("清单")},
            {U("定额")},
            {U("楼层"), U("构件名称")},
            {U("回路"), U("构件名称")},
            {U("位置"), U("清单"), U("定额"), U("构件名称"), U("楼层"), U("回路")},
        };
        for (int i = 0; i < SummaryListCount; ++i) {
            ASSERT_NE(SummarySortKeyLists[size_t(i)], nullptr) << i;
            EXPECT_EQ(*SummarySortKeyLists[size_t(i)], keys[i]) << i;
            ASSERT_NE(SummaryExpandLists[size_t(i)], nullptr) << i;
            EXPECT_EQ(SummaryExpandLists[size_t(i)]->Count(), 0) << i;
        }

        ASSERT_NE(BusiCalcObj, nullptr);
        EXPECT_TRUE(BusiCalcObj->GetHasNameValueList());
        // The calculator for the business items is an object of its own, apart from the global
        // one.
        EXPECT_NE(BusiCalcObj.get(), GlobalCalcObj());
        EXPECT_EQ(GlobalCalcObj()->GetObjectPropSeparator(), "!");

        ASSERT_NE(AppClipBoard, nullptr);
        // One owner per object: the copy list deletes what it holds, while the two pasted lists
        // merely refer to objects that belong elsewhere. If they owned them too, a pasted object
        // would be deleted twice.
        EXPECT_TRUE(AppClipBoard->CopyItemList().OwnsObjects());
        EXPECT_FALSE(AppClipBoard->PastingObjList().OwnsObjects());
        EXPECT_FALSE(AppClipBoard->LastPastedObjList().OwnsObjects());
        EXPECT_TRUE(AppClipBoard->GetSelectionPaste());
        EXPECT_FALSE(AppClipBoard->IsCutItem());
        ASSERT_EQ(AppClipBoard->ClipBoardMsg().Count(), 1);
        EXPECT_EQ(AppClipBoard->ClipBoardMsg().Items(0)->ClassName(), "TParasiticCompMsg");

        ASSERT_NE(ColorRuleList, nullptr);
        ASSERT_NE(RemarkRuleList, nullptr);
        ASSERT_NE(AutoNameRuleList, nullptr);
        ASSERT_NE(AutoQDDEList, nullptr);
        EXPECT_EQ(AutoQDDEList->Count(), 0);
        ASSERT_NE(WorkDirReader, nullptr);
        ASSERT_NE(SysBusiItemInfo, nullptr);
        EXPECT_EQ(SysBusiItemInfo->Count(), 9);

        const platform::TCadKitFontSettings& fonts = platform::CadKitFontSettings();
        EXPECT_EQ(fonts.DefaultShxFont, "gdt.shx");
        EXPECT_EQ(fonts.DefaultBigFont, "hztxt.shx");
        EXPECT_FALSE(fonts.UseShxFontsForNewDrawings);
        EXPECT_FALSE(fonts.SearchOtherCadFontFolders);
        EXPECT_EQ(fonts.ShxSearchPath, app + U("系统数据/SHX/"));
    }

    // Destroyed with the fixture, after TearDown, so the folder is still there while the globals
    // are being freed.
    QTemporaryDir tmp;
};

} // namespace

TEST_F(AppGlobals, StartsAndStopsWithTheShippedData)
{
    // The files have to be in place before InitAppGlobals, which reads them.
    ASSERT_TRUE(SeedAppData(testsupport::DataDir(), tmp.path()));
    InitAppGlobals();
    ExpectEveryGlobal();
    // The history file the program ships is read.
    EXPECT_TRUE(QFileInfo::exists(TCaWorkDirReader::FileName()));
    EXPECT_GT(SysStbFile->TableCount(), 0);
    EXPECT_EQ(SysStbFile->GetFileName(), tmp.path() + U("/系统数据/KOVAST2009.stb"));

    // Every option of the system data tables, each filled, and the input methods.
    EXPECT_EQ(SysOptionList->Count(), 17);
    for (const char* name : {"门名称列表", "窗名称列表", "连窗门名称列表", "建筑类别", "结构质式", "编制类型",
                             "工程唯一性清单", "默认手填量清单", "楼层性质列表", "单位列表", "图形加载配置列表",
                             "网格线精度列表", "水平敷设方式", "垂直敷设方式", "定额专业编号", "存水弯类型"}) {
        const TOption* option = SysOptionList->GetItemByName(U(name));
        ASSERT_NE(option, nullptr) << name;
        EXPECT_GT(option->Count(), 0) << name;
    }
    // A drawing scale gives its grid precision; a speciality its number.
    EXPECT_EQ(SysOptionList->GetItemByName(U("网格线精度列表"))->Code2Name("1:100"), "10");
    EXPECT_EQ(SysOptionList->GetItemByName(U("定额专业编号"))->Code2Name(U("电气设备安装工程")), "2");
    EXPECT_EQ(SysOptionList->GetItemByName(U("门名称列表"))->GetOptItem(0)->GetCode(), U("木门"));

    ASSERT_GT(UnitExchanger->Count(), 0);
    EXPECT_NE(UnitExchanger->FindItemByName("m"), nullptr);
    EXPECT_GT(RemarkRuleList->Count(), 0);
    EXPECT_GT(AutoNameRuleList->Count(), 0);
    EXPECT_GT(ColorRuleList->Count(), 0);
    // The shipped system library with its summaries; the user library starts empty.
    EXPECT_GT(CurSysCompStore()->Count(), 0);
    EXPECT_EQ(CurUserCompStore()->Count(), 0);

    // The copy list of the application's clipboard owns what it holds: freeing it at
    // shut-down frees the copies (a leak shows under the leak checker).
    AppClipBoard->CopyItemList().Add(new TCaBaseItemList());
    AppClipBoard->OnAfterPaste = [](TCaClipBoard*) {};

    // Called here and not left to TearDown, so that the null pointers can be checked and the
    // start-up below begins with nothing left over.
    FreeAppGlobals();
    ExpectAllFreed();

    // A second run of the same process starts from scratch.
    InitAppGlobals();
    ExpectEveryGlobal();
    FreeAppGlobals();
    ExpectAllFreed();
}

TEST_F(AppGlobals, StartsWithEveryDataFileMissing)
{
    InitAppGlobals();
    // The same checks as with the shipped data: every global has to exist even if no file was
    // found, and just the contents differ.
    ExpectEveryGlobal();
    EXPECT_EQ(SysOptionList->Count(), 1) << "only the input methods";
    EXPECT_EQ(SysStbFile->TableCount(), 0);
    EXPECT_EQ(UnitExchanger->Count(), 0);
    EXPECT_TRUE(WorkDirReader->WorkDirList().isEmpty());
    EXPECT_EQ(CurSysCompStore()->Count(), 0) << "a missing library is an empty one";
    FreeAppGlobals();
    ExpectAllFreed();
}

TEST_F(AppGlobals, ADamagedSystemDataFileAddsNoTableOptions)
{
    WriteSysData(tmp.path(), Table("BUILD", {U("编号"), U("名称")}, {{"1", U("住宅")}}));
    // Cuts the closing root tag apart. It is 15 bytes long in UTF-8, 12 for its four characters
    // and 3 for the punctuation, so 3 bytes of it are left. The BUILD table before it is whole,
    // yet none of its rows may become an option: a file that does not parse to the end counts for
    // nothing.
    testsupport::WriteFileBytes(tmp.path() + U("/系统数据/SysData.stb"),
                                testsupport::ReadFileBytes(tmp.path() + U("/系统数据/SysData.stb")).chopped(12));
    InitAppGlobals();
    EXPECT_EQ(SysOptionList->Count(), 1);
    EXPECT_NE(SysOptionList->GetItemByName(U("中文输入法")), nullptr);
    EXPECT_EQ(UnitExchanger->Count(), 0);
}

TEST_F(AppGlobals, ADamagedUnitTableStillLetsTheProgramStart)
{
    const QStringList fields = {U("单位"), U("符号"), U("国际单位"), U("换算系数")};
    // The second row has x1000 where a number belongs. The first is sound, so the test can tell
    // units read before the damage from units lost after it. The caption is replaced because the
    // helper writes the table name there.
    WriteSysData(tmp.path(), Table(U("UNITEXCHANGE"), fields, {{"m", "m", "m", "1"}, {"km", "km", "m", "x1000"}})
                                 .replace(U("CAPTION=\"UNITEXCHANGE\""), U("CAPTION=\"单位转化\"")));
    QStringList shown;
    // The hook holds shown by reference and is global, so it is taken out right after start-up,
    // before shown goes out of scope. Without a hook in place the warning would have no one to
    // answer it.
    SetMessageDlgHook([&shown](const QString& text, TMsgDlgType type, TMsgDlgButtons) {
        EXPECT_EQ(type, mtWarning);
        shown.append(text);
        return qint32(mrOk);
    });
    InitAppGlobals();
    SetMessageDlgHook(nullptr);
    EXPECT_EQ(shown.size(), 1) << "the user learns why units are missing";
    ASSERT_EQ(UnitExchanger->Count(), 1) << "the units before the damage stay";
    EXPECT_EQ(UnitExchanger->GetUnit(0)->GetName(), "m");
    ASSERT_NE(AutoQDDEList, nullptr) << "start-up went on";
}

TEST_F(AppGlobals, ADamagedRuleFileIsReportedAndStartUpGoesOn)
{
    // Three files that break off inside a tag, two rule files and the system component library.
    // Each one must give a message of its own, which makes the three counted below.
    testsupport::WriteFileBytes(tmp.path() + U("/系统数据/字串展示规则/标注展示规则.rul"), "<RuleList><Rule");
    testsupport::WriteFileBytes(tmp.path() + U("/系统数据/字串展示规则/构件自动命名规则.rul"), "<RuleList><Rule");
    testsupport::WriteFileBytes(tmp.path() + U("/系统数据/构件库/系统构件库/文件/构件库(13-17).xml"), "<ComponentStore><SData");
    QStringList shown;
    SetMessageDlgHook([&shown](const QString& text, TMsgDlgType, TMsgDlgButtons) {
        shown.append(text);
        return qint32(mrOk);
    });
    InitAppGlobals();
    SetMessageDlgHook(nullptr);
    ASSERT_EQ(shown.size(), 3);
    // The messages may come in any order, so the one about the library is looked for by its file
    // name.
    EXPECT_TRUE(shown.filter(U("构件库(13-17).xml")).size() == 1) << shown.join('\n').toStdString();
    // A file that cannot be read leaves its object in place. The last check, on WorkDirReader,
    // shows that start-up got past the damaged files.
    ASSERT_NE(CurSysCompStore(), nullptr);
    ASSERT_NE(RemarkRuleList, nullptr);
    ASSERT_NE(AutoNameRuleList, nullptr);
    ASSERT_NE(WorkDirReader, nullptr) << "start-up went on";
}

TEST(AddStbOptions, OneItemPerRowWithANameAndANewCode)
{
    QTemporaryDir tmp;
    const QStringList fields = {U("编号"), U("名称")};
    WriteSysData(tmp.path(), Table("BUILD", fields,
                                   {{"1", U("住宅")},
                                    {"2", "  "},            // blank name: no item
                                    {"1", U("公建")},        // code already there: no item
                                    {"3", U(" 厂房 ")},      // kept untrimmed
                                    {"", U("无编号")}}));    // no code: refused by the option
    TCaStbFile file;
    ASSERT_EQ(file.ReadFromXMLFile(tmp.path() + U("/系统数据/SysData.stb")), 0);

    TOption option(U("建筑类别"));
    // Of the five rows the first and the fourth stay. Row 2 has a blank name, row 3 repeats code 1
    // and row 5 has no code. Skipped rows are no error, so the result is still 0.
    EXPECT_EQ(AddStbOptions(&option, &file, "BUILD", U("编号"), U("名称")), 0);
    EXPECT_EQ(Codes(&option), QStringList({"1", "3"}));
    EXPECT_EQ(Names(&option), QStringList({U("住宅"), U(" 厂房 ")}));

    // One field as code and name; a field the table lacks gives blank names.
    TOption same(U("名称"));
    // With the name as its own code the outcome changes: just the blank row drops out. Row 3 now
    // has a code not used before, and row 5 no longer lacks one.
    EXPECT_EQ(AddStbOptions(&same, &file, "BUILD", U("名称"), U("名称")), 0);
    EXPECT_EQ(Codes(&same), QStringList({U("住宅"), U("公建"), U(" 厂房 "), U("无编号")}));
    TOption none(U("无"));
    EXPECT_EQ(AddStbOptions(&none, &file, "BUILD", U("编号"), U("类型")), 0);
    EXPECT_EQ(none.Count(), 0);

    // A table that is not in the file or a null file gives -1, unlike the missing field above,
    // which gives 0 and no items.
    EXPECT_EQ(AddStbOptions(&none, &file, "STRUCT", U("编号"), U("名称")), -1);
    EXPECT_EQ(AddStbOptions(&none, nullptr, "BUILD", U("编号"), U("名称")), -1);
}

TEST_F(AppGlobals, InputMethodsOfTheDesktopBecomeAnOption)
{
    // Both variables name ibus. The methods are collected in order, first fcitx and ibus from
    // here, then the other variable, where ibus is already known and fcitx5 is new. That gives the
    // codes 1 to 3.
    const TEnvVar modules("QT_IM_MODULES", "fcitx;ibus");
    const TEnvVar xim("XMODIFIERS", "@im=ibus @im=fcitx5");
    // Set directly instead of through InitAppGlobals, so the list holds nothing but what the call
    // below adds. TearDown frees it.
    SysOptionList = std::make_unique<TOptionList>();
    EXPECT_EQ(LoadSysOptionLists(), 0);
    const TOption* ime = SysOptionList->GetItemByName(U("中文输入法"));
    ASSERT_NE(ime, nullptr);
    EXPECT_EQ(Codes(ime), QStringList({"1", "2", "3"}));
    EXPECT_EQ(Names(ime), QStringList({"fcitx", "ibus", "fcitx5"}));

    // Loading again without clearing adds nothing twice.
    EXPECT_EQ(LoadSysOptionLists(), 0);
    EXPECT_EQ(SysOptionList->GetItemByName(U("中文输入法"))->Count(), 3);
}

TEST(AddImeOptions, NumbersTheMethodsInTheirOrder)
{
    struct TCase {
        QStringList Names;
        QStringList Codes;
    };
    const TCase cases[] = {
        {{}, {}},
        {{U("微软拼音")}, {"1"}},
        {{U("五笔"), U("拼音"), U("拼音")}, {"1", "2", "3"}},
    };
    for (const TCase& c : cases) {
        TOption option(U("中文输入法"));
        // A repeated name is kept here, because the running number is the code: 拼音 given twice
        // becomes 2 and 3. Leaving out duplicates has to happen before the names reach this
        // function.
        AddImeOptions(&option, c.Names);
        EXPECT_EQ(Codes(&option), c.Codes);
        EXPECT_EQ(Names(&option), c.Names);
    }
    AddImeOptions(nullptr, {"x"});   // no option, nothing to fill
}

// Every class a registry holds answers the name it is registered and stored under, from
// its class reference and from its published properties alike, and is made by that name.
template <class TRegistry>
void ExpectNamedAndCreatable(const TRegistry& registry, const char* what, bool anyCase = true)
{
    // The traces add the registry and the class to each failure message, without which a failure
    // in the loop would not say which class it concerns.
    SCOPED_TRACE(what);
    ASSERT_GT(registry.Count(), 0);
    for (int i = 0; i < registry.Count(); ++i) {
        const TClassRef* cls = registry.GetClass(i);
        ASSERT_NE(cls, nullptr);
        SCOPED_TRACE(cls->ClassName().toStdString());
        EXPECT_EQ(registry.GetClassByName(cls->ClassName()), cls);
        // Looks the class up in lower case: found where the registry ignores case, null where it
        // wants the exact name.
        EXPECT_EQ(registry.GetClassByName(cls->ClassName().toLower()), anyCase ? cls : nullptr);
        // An abstract class cannot be made, but it still has to be found by its name, so the
        // lookups come before this line.
        if (cls->IsAbstract())
            continue;
        const std::unique_ptr<TObject> made = cls->NewInstance();
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->ClassName(), cls->ClassName());
        EXPECT_EQ(made->ClassType(), cls);
        // The meta object may be null, and then there is no second name to compare.
        if (const QMetaObject* meta = made->GetMetaObject()) {
            EXPECT_EQ(QString::fromLatin1(meta->className()), cls->ClassName());
        }
    }
}

TEST(RegisterAllClasses, EveryRegisteredClassIsNamedOnceAndCreatedByName)
{
    RegisterAllClasses();
    // Taken after the first call, since an earlier test in the same process may have registered
    // the classes already.
    const int items = BaseItemFactory().Count();
    RegisterAllClasses();   // a second call changes nothing
    EXPECT_EQ(BaseItemFactory().Count(), items);

    ExpectNamedAndCreatable(BaseItemFactory(), "items");
    ExpectNamedAndCreatable(TCaPointFactory::GetInstance(), "points");
    ExpectNamedAndCreatable(TCaImageLoadTacticFactory::GetInstance(), "load tactics");
    ExpectNamedAndCreatable(TCaImageClassRegistry::GetInstance(), "images", false);   // exact names
    ExpectNamedAndCreatable(TCaExtendShapeDataFactory::GetInstance(), "extended shape data");
    ExpectNamedAndCreatable(TCaSnapDrawFactory::GetInstance(), "snap marks");
    EXPECT_EQ(TCaSnapDrawFactory::GetInstance().Count(), 3);

    // These names are stored in files, so renaming one of the classes would leave saved items that
    // can no longer be created.
    for (const char* stored : {"TCaPrjSurvey", "TCaBaseItemList", "TCaCompParam", "TCaDigitizerParam", "TCaCompParamList"}) {
        const auto item = BaseItemFactory().CreateCaBaseItemByName(QString::fromLatin1(stored));
        ASSERT_NE(item, nullptr) << stored;
        EXPECT_EQ(item->ClassName(), QString::fromLatin1(stored));
    }
    const auto point = TCaPointFactory::GetInstance().CreateCaPointByName("TCaPoint");
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(TCaPointFactory::GetInstance().CreateCaPointMemenToByName("TCaPoint")->ClassName(), "TCaPointMemenTo");
}

TEST(ClassRegistry, AnotherClassUnderATakenNameIsAFaultOfTheProgram)
{
    struct TFirst : TCaBaseItem {
        CA_CLASS(TFirst, TCaBaseItem)
    };
    // A factory of its own, so the clashes tried out here leave the shared registries as they are.
    TCaBaseItemFactory factory;
    factory.RegisterOwnClass(TFirst::StaticClass());
    factory.RegisterOwnClass(TFirst::StaticClass());   // the same class again: nothing
    EXPECT_EQ(factory.Count(), 1);
    // Differs from TFirst in case alone. Names are compared without regard to case, so this counts
    // as another class under a taken name.
    const TClassRef other(QStringLiteral("tfirst"), TCaBaseItem::StaticClass(), nullptr);
    // The two ways in differ in how they refuse: RegisterOwnClass throws, while RegisterClass
    // returns -1 and leaves the decision to its caller.
    EXPECT_THROW(factory.RegisterOwnClass(&other), ECaException);
    EXPECT_EQ(factory.RegisterClass(&other), -1);
    EXPECT_EQ(factory.RegisterClass(nullptr), -1);
    // Its parent is TObject, so it is no TCaBaseItem and this factory turns it down although the
    // name is free.
    const TClassRef notAnItem(QStringLiteral("TLoose"), TObject::StaticClass(), nullptr);
    EXPECT_EQ(factory.RegisterClass(&notAnItem), -1);
    // Valid indexes run from 0 to Count() - 1. With one class registered, -1 and 1 are both
    // outside and give null instead of failing.
    EXPECT_EQ(factory.GetClass(-1), nullptr);
    EXPECT_EQ(factory.GetClass(factory.Count()), nullptr);
}

TEST(ProductTexts, CaptionAndTag)
{
    EXPECT_EQ(GetProductCaption(), U("NorvexKelu安装算量软件"));
    EXPECT_TRUE(GetVersionTagText().isEmpty());
}
