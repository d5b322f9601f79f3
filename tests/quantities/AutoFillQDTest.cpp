// A new summary takes its first bill item at once when the settings table switches it on:
// the bill item is read from a real bill database of the project's bill library.
#include "../foundation/FirebirdTestDb.h"
#include "BusiModel/bills/unCaListing.h"
#include "BusiModel/component_sets/unCaComponentStore.h"
#include "BusiModel/foundation/db/unBaseDB.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unCaStbFile.h"
#include "BusiModel/quantities/unCaCompSummary.h"
#include "CondTestSupport.h"
#include <QDir>
#include <QTemporaryDir>

using namespace condtest;

namespace {

// The fixture creates the database at the path for this name and the project answers the same name
// from GetListLib, so both sides must use this one constant.
const QString Library = QStringLiteral("2013版建设工程工程量清单");

class TLibraryProject : public TTestProject {
public:
    QString GetListLib() const override { return Library; }
};

class AutoFillQDTest : public CondTest {
protected:
    // The application path is moved to the temporary directory before the store, the lists and the
    // database are made, so paths asked for from here on are computed with it in place. The old
    // path is kept for TearDown.
    void SetUp() override
    {
        ASSERT_TRUE(FDir.isValid());
        FOldAppPath = AppPath();
        SetAppPath(FDir.path());
        FStore = std::make_unique<TCaComponentStore>();
        SetCurSysCompStore(FStore.get());
        FSummaries = FLibPrj.AddNew(std::make_unique<TCaCompSummaryList>());
        FBills = FLibPrj.AddNew(std::make_unique<TCaQDDEItemList>());
        // AutoFillQD finds the project's bill list under this name. The last test puts another
        // kind of object under the same name and gets an exception instead.
        FLibPrj.FLists.insert(U("QDDEItemList"), FBills);
        MakeBillDatabase();
    }
    // The global store pointer is cleared because FStore dies with the fixture. The database
    // factory is released while the temporary directory still exists, since FDir removes it only
    // when the fixture is destroyed.
    void TearDown() override
    {
        SetCurSysCompStore(nullptr);
        TUniDACFactory::FreeInstance();
        SetAppPath(FOldAppPath);
    }
    void MakeBillDatabase()
    {
        const QString path = TCaGuidItemList::BillDatabasePath(Library);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        const QString err = CreateFirebirdDatabase(path);
        ASSERT_TRUE(err.isEmpty()) << err.toStdString();
        TBaseDB* db = TUniDACFactory::GetInstance()->OpenDB(path);
        ASSERT_NE(db, nullptr);
        // The table has to exist before the insert. The row's name is what the first test looks
        // for: the guide item carries an empty NM, so 普通灯具 can reach the bill item only from here.
        for (const char* sql : {"create table \"Listing\" (\"No\" varchar(20), \"Name\" varchar(60), \"Unit\" varchar(10))",
                                "insert into \"Listing\" values ('030412001', '普通灯具', '套')"})
            ASSERT_TRUE(db->ExecSql(U(sql))) << sql << db->LastError().toStdString();
    }
    // The settings table with the switch, or without the row when AValue is null.
    void Settings(const char* AValue)
    {
        ASSERT_TRUE(QDir().mkpath(SysDataPath()));
        QByteArray text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<系统参数><SYSDEF CAPTION=\"系统设置\" VISIBLE=\"T\" "
                          "INVERTED=\"T\"><FIELD><字段 NAME=\"PropName\" UNIQUE=\"T\" NULL=\"F\"/><字段 NAME=\"Value\" "
                          "UNIQUE=\"F\" NULL=\"T\"/></FIELD><DATA>";
        // With null the AutoFillQD row is absent while the Zoom row below remains, so the table
        // still has data. The value goes in unescaped and must be plain attribute text.
        if (AValue)
            text += QByteArray("<数据 PropName=\"AutoFillQD\" Value=\"") + AValue + "\"/>";
        text += "<数据 PropName=\"Zoom\" Value=\"否\"/></DATA></SYSDEF></系统参数>";
        testsupport::WriteFileBytes(SysDataPath() + U("KOVAST2009.stb"), text);
    }
    // A library summary listing the template with a guide item of the code and sum code.
    void Guide(const char* AListCode, const char* ASumCode)
    {
        // The guide goes into the store that SetUp made current. Calling this twice leaves two
        // summaries in it, because nothing here clears the list.
        auto* list = dynamic_cast<TCaSysCompSummaryList*>(FStore->GetSysCompSummaryList());
        ASSERT_NE(list, nullptr);
        auto summary = std::make_unique<TCaSysCompSummary>();
        summary->SetOwner(list);
        // SCGUIDLT holds {T}, the same template GUID that Lamp gives its component, and that ties
        // the guide to the lamp.
        SAXReadBytes(QByteArray("<SYSCOMPSUMMARY ID=\"1\" NM=\"灯\" SCGUIDLT=\"{T}\"><GILST><GI LCODE=\"") + AListCode +
                         "\" NM=\"\" Units=\"\" SCODE=\"" + ASumCode + "\" DBV=\"\" Spec=\"\"></GI></GILST></SYSCOMPSUMMARY>",
                     summary.get());
        list->IOwningList::Add(std::move(summary));
    }
    // A call makes a new component, but with the same name, template and results as the one
    // before. The two sum codes leave a choice of which one a quantity line takes.
    TCaComponent* Lamp()
    {
        auto comp = std::make_unique<TCaComponent>();
        comp->SetName(U("灯"));
        comp->SetTemplateGUID(U("{T}"));
        AddResult(comp.get(), U("长度"), U("2"), U("m"));
        AddResult(comp.get(), ParamCodeQuantity, U("1"), U("套"));
        // The project takes ownership, so the raw pointer stays usable after the move. The
        // component is calculated only once it belongs to the project.
        TCaComponent* raw = FLibPrj.AddNew(std::move(comp));
        (void)raw->Calc();
        return raw;
    }

    // Members are destroyed in reverse order, so the directory declared first outlives the store
    // and the project.
    QTemporaryDir FDir;
    QString FOldAppPath;
    std::unique_ptr<TCaComponentStore> FStore;
    TLibraryProject FLibPrj;
    // FLibPrj owns both lists; these pointers only refer to them.
    TCaCompSummaryList* FSummaries = nullptr;
    TCaQDDEItemList* FBills = nullptr;
};

} // namespace

TEST_F(AutoFillQDTest, SwitchedOnANewSummaryGetsTheGuidesBillItemAndALineWithItsSumCode)
{
    Settings("是");
    Guide("030412001", "工程量");
    FSummaries->UpdateData(Lamp(), true);
    ASSERT_EQ(FSummaries->Count(), 1);
    TCaCompSummary* summary = FSummaries->GetSummary(0);
    ASSERT_EQ(summary->GetGuidItemList()->Count(), 1);
    ASSERT_EQ(FBills->Count(), 1);
    auto* bill = dynamic_cast<TCaListing*>(FBills->GetItem(0));
    ASSERT_NE(bill, nullptr);
    EXPECT_EQ(bill->GetCode(), U("030412001"));
    EXPECT_EQ(bill->GetName(), U("普通灯具")) << "named from the database";
    ASSERT_EQ(summary->GetCompQtyStatList()->Count(), 1);
    TCaCompQtyStat* line = summary->GetCompQtyStatList()->GetStat(0);
    // The line must refer to the very object in the project's bill list, not to an equal copy.
    EXPECT_EQ(line->GetStatItem(), bill);
    EXPECT_EQ(line->GetSumCode(), ParamCodeQuantity);

    // A second lamp like the first arrives with the switch still on, and the bill count has to
    // stay at 1.
    FSummaries->UpdateData(Lamp(), true);
    EXPECT_EQ(FBills->Count(), 1) << "only a new summary is filled";
}

// Code 999999 is not in the Listing table, so the bill item is named 补充清单. The lamp has no result
// 面积, so the line falls back to the name of the condition at index 0.
TEST_F(AutoFillQDTest, AnUnknownGuideSumCodeTakesTheFirstConditionAndAMissingCodeASupplementaryItem)
{
    Settings("是");
    Guide("999999", "面积");
    FSummaries->UpdateData(Lamp(), true);
    ASSERT_EQ(FBills->Count(), 1);
    EXPECT_EQ(FBills->GetItem(0) ? dynamic_cast<TCaListing*>(FBills->GetItem(0))->GetName() : QString(), U("补充清单"));
    TCaCompSummary* summary = FSummaries->GetSummary(0);
    ASSERT_EQ(summary->GetCompQtyStatList()->Count(), 1);
    EXPECT_EQ(summary->GetCompQtyStatList()->GetStat(0)->GetStoredSumCode(),
              summary->GetCompSumCondList()->GetCond(0)->GetName());
}

TEST_F(AutoFillQDTest, NothingIsAddedWithoutGuideSwitchOrSwitchRow)
{
    // The order matters because guides stay in the store. 是 runs first, while there is no guide; 否
    // and the missing row then run with one present, so there the switch alone prevents the
    // filling.
    for (const char* value : {"是", "否", static_cast<const char*>(nullptr)}) {
        Settings(value);
        // Without the clearing, the later rounds would update the summary of the first one, and an
        // existing summary is not filled anyway.
        FSummaries->Clear();
        if (value && QByteArray(value) != "是")
            Guide("030412001", "工程量");
        FSummaries->UpdateData(Lamp(), true);
        EXPECT_EQ(FSummaries->Count(), 1);
        EXPECT_EQ(FBills->Count(), 0) << (value ? value : "no row");
    }
}

TEST_F(AutoFillQDTest, ABillListWithoutTheListInterfaceFailsClearly)
{
    TLibraryProject prj;
    TCaCompSummaryList* list = prj.AddNew(std::make_unique<TCaCompSummaryList>());
    TTestItem notAList;
    prj.FLists.insert(U("QDDEItemList"), &notAList);
    // AutoFillQD is called directly with a summary made from no component, and neither settings
    // nor guide are prepared. The exception is therefore due to the bill list alone.
    TCaCompSummary* summary = list->CreateNewSummary(nullptr);
    try {
        list->AutoFillQD(summary);
        FAIL();
    } catch (const ECaException& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), U("TCaCompSummaryList.AutoFillQD IQDDEItemLst Err"));
    }
}
