// The least summaries: lines of like components, quantity lines, guide items and the
// library's system summaries with their file.
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unComponentsRegistry.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unCaSAXHandler.h"
#include "BusiModel/geometry/unGeometryRegistry.h"
#include "BusiModel/quantities/unCaCompSummary.h"
#include "BusiModel/quantities/unQuantitiesRegistry.h"
#include "BusiModel/shapes/unShapesRegistry.h"
#include "TestProject.h"
#include "TestSupport.h"
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class SummaryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterGeometryClasses();
        RegisterShapeClasses();
        RegisterComponentClasses();
        RegisterQuantitiesClasses();
    }
    TCaComponent* NewComp(const QString& AName, const QString& AKey = QString(), bool AResult = true)
    {
        auto comp = std::make_unique<TCaComponent>();
        comp->GetParamList()->InitCompParam();
        comp->GetParamList()->GetItemByCode(QStringLiteral("工程量"))->SetIsChecked(AResult);
        comp->SetName(AName);
        comp->SetSummaryUniqueKey(AKey);
        return FPrj.AddNew(std::move(comp));
    }
    static QByteArray Write(TCaPersistentBaseItem* AItem)
    {
        QBuffer buf;
        buf.open(QIODevice::WriteOnly);
        EXPECT_EQ(SaveToXMLStream(AItem, &buf), 0);
        return buf.data();
    }

    TTestProject FPrj;
};

// A library component as the system summaries see it.
class TLibComp : public TObject, public ICaSysSummaryComponent {
public:
    TLibComp(QString AGUID, QString AName, QString ASpec) : GUID(AGUID), Name(AName), Spec(ASpec) { }
    QString GetGUID() const override { return GUID; }
    QString GetName() const override { return Name; }
    QString GetCompSpec() const override { return Spec; }
    QString GUID, Name, Spec;
};

class TLibrary : public TCaBaseItem, public ICaSysCompSummaryListener {
public:
    void SysCompSummaryBeforeDelete(TObject* ASysSummary) override { Deleted.push_back(ASysSummary); }
    std::vector<TObject*> Deleted;
};

} // namespace

TEST_F(SummaryTest, AComponentsQuantityLinesAreMadeByClassName)
{
    TCaComponent* comp = NewComp(QStringLiteral("灯"));
    ASSERT_NE(comp->GetCompQtyStatList(), nullptr);
    EXPECT_EQ(comp->GetCompQtyStatList()->ClassName(), "TCaCompQtyStatList");
    EXPECT_EQ(comp->GetCompQtyStatList()->GetOwner(), comp);
}

TEST_F(SummaryTest, ALineTakesComponentsOfEqualNameAndKey)
{
    TCaCompSummaryList lines;
    TCaComponent* a = NewComp(QStringLiteral("灯"), QStringLiteral("k1"));
    TCaComponent* b = NewComp(QStringLiteral("灯"), QStringLiteral("k1"));
    TCaComponent* c = NewComp(QStringLiteral("灯"), QStringLiteral("k2"));
    TCaComponent* none = NewComp(QStringLiteral("线"), QString(), false);
    for (TCaComponent* comp : {a, b, c, none})
        lines.UpdateData(comp, true);
    ASSERT_EQ(lines.Count(), 2) << "no line for a component without a ticked result";
    EXPECT_EQ(lines.GetSummary(0)->CompCount(), 2);
    EXPECT_EQ(lines.GetSummary(0)->IndexOfComp(b), 1);
    EXPECT_EQ(lines.SummaryOf(c), lines.GetSummary(1));
    EXPECT_EQ(lines.SummaryOf(none), nullptr);

    c->SetSummaryUniqueKey(QStringLiteral("k1"));
    lines.UpdateData(c, false);
    EXPECT_EQ(lines.Count(), 2) << "an emptied line stays when removal is not allowed";
    EXPECT_EQ(lines.GetSummary(0)->CompCount(), 3);
    c->SetSummaryUniqueKey(QStringLiteral("k3"));
    lines.UpdateData(c, true);
    lines.UpdateData(b, true);
    lines.GetSummary(0)->RemoveRelatedComp(a);
    a->SetSummaryUniqueKey(QStringLiteral("k3"));
    lines.UpdateData(a, true);
    EXPECT_EQ(lines.SummaryOf(a), lines.SummaryOf(c));
}

TEST_F(SummaryTest, QuantityLinesFindTheirItemsAndSubLines)
{
    TTestItem bill, quota;
    bill.SetCode(QStringLiteral("030411001001"));
    quota.SetCode(QStringLiteral("2-1100"));
    TCaCompSummary summary;
    TCaCompQtyStatList* lines = summary.GetCompQtyStatList();
    auto line = std::make_unique<TCaCompQtyStat>();
    line->SetOwner(lines);
    line->SetStatItem(&bill);
    line->SetQtyCoef(3);
    line->AssignSumCode(QString());
    EXPECT_EQ(line->GetQtyCoef(), 1);
    line->AssignSumCode(QStringLiteral("工程量"));
    EXPECT_EQ(line->GetSumCode(), "工程量");
    auto sub = std::make_unique<TCaCompQtyStat>();
    sub->SetOwner(line.get());
    sub->SetStatItem(&quota);
    TCaCompQtyStat* rawLine = line.get();
    TCaCompQtyStat* rawSub = sub.get();
    line->IOwningList::Add(std::move(sub));
    lines->IOwningList::Add(std::move(line));
    EXPECT_TRUE(rawLine->IsFirstLayerStat());
    EXPECT_FALSE(rawSub->IsFirstLayerStat());
    QList<TObject*> all;
    rawLine->GetAllQtyStatItems(all);
    EXPECT_EQ(all, QList<TObject*>({rawLine, rawSub}));
    EXPECT_EQ(lines->IndexOfSameListNo(QStringLiteral("030411001001")), 0);
    EXPECT_EQ(lines->IndexOfSameListNo(QStringLiteral("2-1100")), -1);
    QList<TObject*> items;
    summary.GenQDEList(items);
    EXPECT_EQ(items, QList<TObject*>({&bill, &quota}));
    EXPECT_EQ(lines->Calc(), 0);
    EXPECT_TRUE(lines->Calced());
    lines->Notify(nullptr, downMsg);
    EXPECT_FALSE(lines->Calced());
}

TEST_F(SummaryTest, SystemSummariesFileLibraryComponentsByNameAndSpeciality)
{
    TLibrary library;
    TCaSysCompSummaryList list;
    list.SetOwner(&library);
    TLibComp lamp(QStringLiteral("{A}"), QStringLiteral("灯"), QStringLiteral("电气"));
    TLibComp lamp2(QStringLiteral("{B}"), QStringLiteral("灯"), QStringLiteral("电气"));
    TLibComp pipe(QStringLiteral("{C}"), QStringLiteral("管"), QStringLiteral("给排水"));
    for (TLibComp* comp : {&lamp, &lamp2, &pipe})
        list.UpdateSummary(comp);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.GetSysSummary(0)->GetSysCompGUIDList(), QStringList({"{A}", "{B}"}));
    EXPECT_EQ(list.FindSysSummaryBySysCompGUID(QStringLiteral("{C}")), list.GetSysSummary(1));
    TLibComp otherCase(QStringLiteral("{D}"), QStringLiteral("灯"), QStringLiteral("电气"));
    EXPECT_EQ(list.MatchSummary(&otherCase), list.GetSysSummary(0));
    EXPECT_TRUE(list.IsModified());

    pipe.Name = QStringLiteral("管道");
    list.UpdateSummary(&pipe);
    ASSERT_EQ(library.Deleted.size(), 1u) << "the library hears of the summary left without components";
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.GetSysSummary(1)->GetName(), "管道");
}

TEST_F(SummaryTest, TheLibraryFileIsWrittenReadBackAndWrittenTheSame)
{
    TCaSysCompSummaryList list;
    list.GetStorageData()->SetGUID(QStringLiteral("{1234}"));
    TLibComp lamp(QStringLiteral("{A}"), QStringLiteral("灯<1>"), QStringLiteral("电气"));
    list.UpdateSummary(&lamp);
    TCaGuidItemList* guides = list.GetSysSummary(0)->GuidItems();
    auto guide = std::make_unique<TCaGuidItem>();
    guide->SetOwner(guides);
    guide->SetListCode(QStringLiteral("030412001"));
    guide->SetName(QStringLiteral("普通灯具"));
    guide->SetUnits(QStringLiteral("套"));
    guide->SetSumCode(QStringLiteral("工程量"));
    guide->SetSpec(QStringLiteral("电气"));
    auto quota = std::make_unique<TCaGuidItem>();
    quota->SetOwner(guide.get());
    quota->SetListCode(QStringLiteral("2-1389"));
    quota->SetSumCode(QStringLiteral("数量"));
    guide->IOwningList::Add(std::move(quota));
    guides->IOwningList::Add(std::move(guide));
    EXPECT_EQ(guides->IndexOfListCode(QStringLiteral("030412001")), 0);
    EXPECT_TRUE(list.GetSysSummary(0)->GetHaveGuidItem());

    QTemporaryDir dir;
    ASSERT_EQ(list.SaveToFilePath(dir.path()), 0);
    const QString file = QDir(dir.path()).filePath(QStringLiteral("{1234}.xml"));
    const QByteArray bytes = testsupport::ReadFileBytes(file);
    EXPECT_TRUE(bytes.contains("<SYSCOMPSUMLIST ID=\"0\"><SData "));
    EXPECT_TRUE(bytes.contains(QStringLiteral("<SYSCOMPSUMMARY ID=\"0\" NM=\"灯&lt;1&gt;\" CompSpec=\"电气\" "
                                              "SCGUIDLT=\"{A}\"><SData ")
                                   .toUtf8()));
    EXPECT_TRUE(bytes.contains(QStringLiteral("<GILST><GI LCODE=\"030412001\" NM=\"普通灯具\" Units=\"套\" "
                                              "SCODE=\"工程量\" DBV=\"\" Spec=\"电气\"><GI LCODE=\"2-1389\" NM=\"\" "
                                              "Units=\"\" SCODE=\"数量\" DBV=\"\" Spec=\"\"></GI></GI></GILST>")
                                   .toUtf8()));

    TCaSysCompSummaryList read;
    ASSERT_EQ(read.LoadFromFile(file), 0);
    ASSERT_EQ(read.Count(), 1);
    EXPECT_EQ(read.GetGUID(), "{1234}");
    EXPECT_EQ(read.GetSysSummary(0)->GetName(), "灯<1>");
    TCaGuidItem* back = read.GetSysSummary(0)->GuidItems()->GetGuidItem(0);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetSumCode(), "工程量");
    ASSERT_EQ(back->Count(), 1);
    EXPECT_EQ(back->GetGuidItem(0)->GetListCode(), "2-1389");
    EXPECT_EQ(Write(&read), Write(&list));

    TCaGuidItemList copy;
    copy.Assign(guides);
    EXPECT_EQ(Write(&copy), Write(guides));
}

TEST_F(SummaryTest, DamagedLibraryFilesFailTheRead)
{
    const char* damaged[] = {
        "<SYSCOMPSUMLIST ID=\"1\"><SYSCOMPSUMMARY NM=\"a\" SCGUIDLT=\"\"></SYSCOMPSUMMARY></SYSCOMPSUMLIST>",
        "<SYSCOMPSUMLIST ID=\"1\"><SYSCOMPSUMMARY ID=\"2\" SCGUIDLT=\"\"></SYSCOMPSUMMARY></SYSCOMPSUMLIST>",
        "<SYSCOMPSUMLIST ID=\"1\"><SYSCOMPSUMMARY ID=\"2\" NM=\"a\" SCGUIDLT=\"\"><GILST><GI LCODE=\"1\" NM=\"\" "
        "Units=\"\" SCODE=\"\" DBV=\"\"></GI></GILST></SYSCOMPSUMMARY></SYSCOMPSUMLIST>",
    };
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        TCaSysCompSummaryList list;
        EXPECT_THROW(SAXReadBytes(QByteArray(text), &list), ECaException);
    }
    TCaSysCompSummaryList list;
    EXPECT_EQ(list.LoadFromFile(QStringLiteral("/nonexistent/x.xml")), -1);
}

TEST_F(SummaryTest, GuideItemsNestedBeyondTheDepthLimitFailTheRead)
{
    QByteArray text = "<GILST>";
    const int depth = MaxXMLElementDepth + 10;
    for (int i = 0; i < depth; ++i)
        text += "<GI LCODE=\"1\" NM=\"\" Units=\"\" SCODE=\"\" DBV=\"\" Spec=\"\">";
    for (int i = 0; i < depth; ++i)
        text += "</GI>";
    text += "</GILST>";
    TCaGuidItemList list;
    try {
        SAXReadBytes(text, &list);
        FAIL() << "read past the depth limit";
    } catch (const ECaException& e) {
        EXPECT_TRUE(e.Message().contains(XMLTooDeepMessage())) << e.Message().toStdString();
    }
}
