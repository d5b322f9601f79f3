// What bill items and quotas write into the provincial bill file and the valuation file, and
// the description of a quota's applied adjustments.
#include "BusiModel/bills/unBillsRegistry.h"
#include "BusiModel/bills/unCaListing.h"
#include "BusiModel/expressions/unCondSet.h"
#include "BusiModel/foundation/unCaXMLUtils.h"
#include "TestProject.h"
#include <QBuffer>
#include <QRegularExpression>
#include <QStringDecoder>
#include <gtest/gtest.h>

namespace {

class TLibProject : public TTestProject {
public:
    QString GetListLib() const override { return ListLib; }
    QString ListLib;
};

QStringList AttributeNames(const QString& AHead)
{
    QStringList names;
    static const QRegularExpression re(QStringLiteral(" ([A-Za-z]+)=\""));
    for (auto it = re.globalMatch(AHead); it.hasNext();)
        names.append(it.next().captured(1));
    return names;
}

class BillExportTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterBillsClasses(); }

    void SetUp() override
    {
        List = Project.AddNew(std::make_unique<TCaQDDEItemList>());
        auto listing = std::make_unique<TCaListing>();
        Listing = listing.get();
        Listing->SetOwner(List);
        Listing->SetCode(QStringLiteral("030411001"));
        Listing->SetName(QStringLiteral("配管"));
        Listing->SetUnits(QStringLiteral("m"));
        Listing->WorkContent() = {QStringLiteral("敷设")};
        Listing->CharactorList()->AddCharactorItem(QStringLiteral("材质"))->SetContent(QStringLiteral("PVC<20>"));
        ASSERT_GE(List->IOwningList::Add(std::move(listing)), 0);
        for (const char* code : {"T2-1", "2-9"}) {
            auto quota = std::make_unique<TCaQuota>();
            quota->SetOwner(Listing);
            quota->SetCode(QString::fromLatin1(code));
            quota->SetName(QStringLiteral("暗配"));
            quota->SetPrintSelect(code[0] == 'T');
            ASSERT_GE(Listing->IOwningList::Add(std::move(quota)), 0);
        }
    }

    // What the writer puts into a stream, written as the provincial exporter writes it.
    static QByteArray Export(const std::function<void(QIODevice*)>& AWrite, int AMode)
    {
        const int before = XMLWriteMode;
        XMLWriteMode = AMode;
        QBuffer buf;
        buf.open(QIODevice::WriteOnly);
        AWrite(&buf);
        XMLWriteMode = before;
        return buf.data();
    }

    TLibProject Project;
    TCaQDDEItemList* List = nullptr;
    TCaListing* Listing = nullptr;
};

TEST_F(BillExportTest, ProvincialBillElementInCodePage936)
{
    const QByteArray bytes = Export([&](QIODevice* s) { Listing->ExportSZList(s); }, 0);
    QStringDecoder gbk("GBK");
    const QString text = gbk.decode(bytes);
    ASSERT_FALSE(gbk.hasError());
    EXPECT_NE(bytes, text.toUtf8());
    const QString head = text.left(text.indexOf(QLatin1Char('>')));
    EXPECT_EQ(AttributeNames(head),
              QString("XMBM XMMC JLDW GCSL ZHDJ HJ GCNR XMTZ JSGZ RGF CLF JXF QGF LR ZJFS FXF").split(' '));
    EXPECT_TRUE(head.startsWith(QStringLiteral(" XMBM=\"030411001001\" XMMC=\"配管\" JLDW=\"m\" GCSL=\"0\"")))
        << head.toStdString();
    EXPECT_TRUE(head.contains(QStringLiteral("XMTZ=\"1.材质:PVC&lt;20&gt;\""))) << head.toStdString();
    // Only the quota chosen for printing, its code without the leading "T".
    EXPECT_EQ(text.count(QStringLiteral("<DEXM")), 1);
    EXPECT_TRUE(text.contains(QStringLiteral("<DEXM DEBH=\"2-1\""))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral(" FXF=\"0\"><DEXHL>")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("</DEXM>")));
    EXPECT_TRUE(text.contains(QStringLiteral(
        "<DEXHL><XHL DJ=\"0\" ZYCL=\"false\" DW=\"\" GYFS=\"\" GG=\"\" SL=\"0\" LB=\"\" MC=\"\" BH=\"\" YBH=\"\"></XHL>"
        "</DEXHL><ZHDJZC BZ=\"\"><FYXM FL=\"0\" GF=\"0\" JSBF=\"\" XMMC=\"\" JE=\"0\" XH=\"\" AQWMF=\"0\"></FYXM></ZHDJZC>")))
        << text.toStdString();

    const QString text06 = QString::fromUtf8(Export([&](QIODevice* s) { Listing->ExportSZList_06(s); }, 1));
    const QString head06 = text06.left(text06.indexOf(QLatin1Char('>')));
    EXPECT_EQ(AttributeNames(head06), AttributeNames(head).mid(0, 15));
    EXPECT_TRUE(text06.contains(QStringLiteral("<DEXM DEBH=\"T2-1\""))) << text06.toStdString();
    EXPECT_FALSE(text06.contains(QStringLiteral("FXF")));
    EXPECT_FALSE(text06.contains(QStringLiteral("AQWMF")));
    EXPECT_TRUE(text06.contains(QStringLiteral("<FYXM FL=\"0\" JSBF=\"\" XMMC=\"\" JE=\"0\" XH=\"\"></FYXM>")));
}

TEST_F(BillExportTest, QuotaNumberStartsWithTheSpecialityNumber)
{
    auto* quota = dynamic_cast<TCaQuota*>(Listing->GetItem(0));
    quota->SetSpec(QStringLiteral("安装"));
    std::unique_ptr<TOptionList> saved = std::move(SysOptionList);
    EXPECT_EQ(quota->GetSpecNo(), QString());
    SysOptionList = std::make_unique<TOptionList>();
    TOption* option = SysOptionList->AddItem(QStringLiteral("定额专业编号"));
    option->AddItem(QStringLiteral("安装"), QStringLiteral("C"));
    EXPECT_EQ(quota->GetSpecNo(), QStringLiteral("C"));
    const QString text = QString::fromUtf8(Export([&](QIODevice* s) { quota->ExportSZList(s); }, 1));
    const QString text06 = QString::fromUtf8(Export([&](QIODevice* s) { quota->ExportSZList_06(s); }, 1));
    quota->SetSpec(QStringLiteral("土建"));
    EXPECT_EQ(quota->GetSpecNo(), QString());
    SysOptionList = std::move(saved);
    EXPECT_TRUE(text.startsWith(QStringLiteral(" DEBH=\"C2-1\""))) << text.toStdString();
    EXPECT_TRUE(text06.startsWith(QStringLiteral(" DEBH=\"T2-1\""))) << text06.toStdString();
}

TEST_F(BillExportTest, ValuationYearFollowsTheBillLibrary)
{
    const struct {
        const char* Lib;
        const char* Year;
    } cases[] = {{"2008版建设工程工程量清单", "2008"}, {"2013版建设工程工程量清单", "2017"}, {"", "2017"}};
    for (const auto& c : cases) {
        Project.ListLib = QString::fromUtf8(c.Lib);
        const QString text = QString::fromUtf8(Export([&](QIODevice* s) { Listing->ExportToValuation(s); }, 1));
        EXPECT_TRUE(text.startsWith(QStringLiteral("<Listing year=\"%1\" code=\"030411001001\"").arg(QLatin1String(c.Year))))
            << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("character=\"材质=PVC&lt;20&gt;\" qty=\"0\" calcType=\"合价\">")));
        EXPECT_EQ(text.count(QStringLiteral("<Quota ")), 1);
        EXPECT_TRUE(text.endsWith(QStringLiteral("</Quota></Listing>")));
    }
    // Without a project the year is 2008.
    TCaListing loose;
    const QString text = QString::fromUtf8(Export([&](QIODevice* s) { loose.ExportToValuation(s); }, 1));
    EXPECT_TRUE(text.startsWith(QStringLiteral("<Listing year=\"2008\""))) << text.toStdString();
}

TEST(QuotaAdjustInfoTest, DescribesTheAppliedAdjustments)
{
    struct TAdj {
        const char* Type;
        const char* Name;
        const char* Expr;
        const char* Input;
        const char* Base;
        const char* Delta;
        const char* Mode;
    };
    const struct {
        std::vector<TAdj> Adjusts;
        const char* Info;
    } cases[] = {
        {{{"S", "系数", "R*1.2", "", "", "", ""}}, "系数 R*1.2"},
        {{{"A", "", "X", "25", "16", "5", "靠上取整"}}, "自动换算：+X*1.8"},
        {{{"A", "", "X", "12.5", "16", "2", "四舍五入"}}, "自动换算：-X*2"},
        {{{"A", "", "X", "21", "16", "2", "四舍五入"}, {"S", "s", "R*2", "", "", "", ""}, {"Z", "z", "q", "", "", "", ""}},
         "自动换算：+X*2.5;s R*2"},
        {{}, ""},
    };
    for (const auto& c : cases) {
        TCaQuota quota;
        for (const TAdj& a : c.Adjusts) {
            auto adjust = std::make_unique<TCaAdjust>();
            adjust->SetOwner(quota.AdjustList());
            adjust->SetAdjustType(QString::fromUtf8(a.Type));
            adjust->SetName(QString::fromUtf8(a.Name));
            adjust->SetExpr(QString::fromUtf8(a.Expr));
            adjust->SetInput(QString::fromUtf8(a.Input));
            adjust->SetBase(QString::fromUtf8(a.Base));
            adjust->SetDelta(QString::fromUtf8(a.Delta));
            adjust->SetMode(QString::fromUtf8(a.Mode));
            ASSERT_GE(quota.AdjustList()->IOwningList::Add(std::move(adjust)), 0);
        }
        EXPECT_EQ(quota.GetAdjustInfo(), QString::fromUtf8(c.Info)) << c.Info;
        // A stored description wins.
        quota.SetAdjustInfo(QStringLiteral("手写"));
        EXPECT_EQ(quota.GetAdjustInfo(), QStringLiteral("手写"));
    }

    TCaQuota quota;
    const struct {
        const char* Code;
        const char* Shown;
    } marks[] = {{"ZC", "主材"}, {"SB", "设备"}, {"zc", ""}, {"", ""}};
    for (const auto& m : marks) {
        quota.SetMainEquipInfo(QString::fromLatin1(m.Code));
        EXPECT_EQ(quota.GetMainEquipInfo(), QString::fromUtf8(m.Shown)) << m.Code;
    }
}

} // namespace
