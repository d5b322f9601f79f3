#include "TestSupport.h"
#include "unADODB.h"
#include "unAppPaths.h"
#include "unCaAppGlobals.h"
#include "unCaAutoQDDEList.h"
#include "unCaBaseItemList.h"
#include "unCaCalcGlobals.h"
#include "unCaClipBoard.h"
#include "unCaSummaryTreeView.h"
#include "unCaWorkDirReader.h"
#include "unCadKitSettings.h"
#include "unCondSet.h"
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
    const char* FName;
    bool FHad;
    QByteArray FOld;
};

class AppGlobals : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        SetAppPath(tmp.path());
    }
    void TearDown() override { FreeAppGlobals(); }

    void ExpectAllFreed()
    {
        EXPECT_EQ(ADOFactory, nullptr);
        EXPECT_EQ(SysOptionList, nullptr);
        EXPECT_EQ(BusiCalcObj, nullptr);
        EXPECT_EQ(AppClipBoard, nullptr);
        EXPECT_EQ(AutoQDDEList, nullptr);
        EXPECT_EQ(WorkDirReader, nullptr);
        for (int i = 0; i < SummaryListCount; ++i) {
            EXPECT_EQ(SummaryExpandLists[size_t(i)], nullptr) << i;
            EXPECT_EQ(SummarySortKeyLists[size_t(i)], nullptr) << i;
        }
    }

    // What start-up gives whatever the data folder holds.
    void ExpectEveryGlobal()
    {
        const QString app = tmp.path() + "/";
        EXPECT_EQ(AppPath(), app);

        ASSERT_NE(ADOFactory, nullptr);
        EXPECT_EQ(ADOFactory->MaxDBNum(), 50);
        EXPECT_EQ(ADOFactory->Count(), 0);
        EXPECT_EQ(ADOParamIniFile(), app + U("清单定额数据库.ini"));
        EXPECT_EQ(ADOWorkgroupFile(), app + "QRTE2010.mdw");

        ASSERT_NE(SysOptionList, nullptr);
        EXPECT_NE(SysOptionList->GetItemByName(U("中文输入法")), nullptr);

        EXPECT_EQ(ReportPath(), app + U("报表/"));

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
        EXPECT_NE(BusiCalcObj.get(), GlobalCalcObj());
        EXPECT_EQ(GlobalCalcObj()->GetObjectPropSeparator(), "!");

        ASSERT_NE(AppClipBoard, nullptr);
        EXPECT_TRUE(AppClipBoard->CopyItemList().OwnsObjects());
        EXPECT_FALSE(AppClipBoard->PastingObjList().OwnsObjects());
        EXPECT_FALSE(AppClipBoard->LastPastedObjList().OwnsObjects());
        EXPECT_TRUE(AppClipBoard->GetSelectionPaste());
        EXPECT_FALSE(AppClipBoard->IsCutItem());
        ASSERT_EQ(AppClipBoard->ClipBoardMsg().Count(), 1);
        EXPECT_EQ(AppClipBoard->ClipBoardMsg().Items(0)->ClassName(), "TParasiticCompMsg");

        ASSERT_NE(AutoQDDEList, nullptr);
        EXPECT_EQ(AutoQDDEList->Count(), 0);
        ASSERT_NE(WorkDirReader, nullptr);

        const platform::TCadKitFontSettings& fonts = platform::CadKitFontSettings();
        EXPECT_EQ(fonts.DefaultShxFont, "gdt.shx");
        EXPECT_EQ(fonts.DefaultBigFont, "hztxt.shx");
        EXPECT_FALSE(fonts.UseShxFontsForNewDrawings);
        EXPECT_FALSE(fonts.SearchOtherCadFontFolders);
        EXPECT_EQ(fonts.ShxSearchPath, app + U("系统数据/SHX/"));
    }

    QTemporaryDir tmp;
};

} // namespace

TEST_F(AppGlobals, StartsAndStopsWithTheShippedData)
{
    ASSERT_TRUE(SeedAppData(testsupport::DataDir(), tmp.path()));
    InitAppGlobals();
    ExpectEveryGlobal();
    // The history file the program ships is read.
    EXPECT_TRUE(QFileInfo::exists(TCaWorkDirReader::FileName()));

    // The copy list of the application's clipboard owns what it holds: freeing it at
    // shut-down frees the copies (a leak shows under the leak checker).
    AppClipBoard->CopyItemList().Add(new TCaBaseItemList());
    AppClipBoard->OnAfterPaste = [](TCaClipBoard*) {};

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
    ExpectEveryGlobal();
    EXPECT_EQ(SysOptionList->Count(), 1) << "only the input methods";
    EXPECT_TRUE(WorkDirReader->WorkDirList().isEmpty());
    FreeAppGlobals();
    ExpectAllFreed();
}

TEST_F(AppGlobals, InputMethodsOfTheDesktopBecomeAnOption)
{
    const TEnvVar modules("QT_IM_MODULES", "fcitx;ibus");
    const TEnvVar xim("XMODIFIERS", "@im=ibus @im=fcitx5");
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
        AddImeOptions(&option, c.Names);
        EXPECT_EQ(Codes(&option), c.Codes);
        EXPECT_EQ(Names(&option), c.Names);
    }
    AddImeOptions(nullptr, {"x"});   // no option, nothing to fill
}

TEST(RegisterPersistentClasses, StoredClassesCanBeCreatedByName)
{
    RegisterPersistentClasses();
    RegisterPersistentClasses();
    const auto survey = BaseItemFactory().CreateCaBaseItemByName("TCaPrjSurvey");
    ASSERT_NE(survey, nullptr);
    EXPECT_EQ(survey->ClassName(), "TCaPrjSurvey");
    EXPECT_NE(BaseItemFactory().CreateCaBaseItemByName("TCaBaseItemList"), nullptr);
}

TEST(ProductTexts, CaptionAndTag)
{
    EXPECT_EQ(GetProductCaption(), U("NorvexKelu安装算量软件"));
    EXPECT_TRUE(GetVersionTagText().isEmpty());
}
