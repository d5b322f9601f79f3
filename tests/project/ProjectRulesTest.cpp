// The project's rule lookups on real rule files and the names of its libraries.
#include "BusiModel/bills/unBillsRegistry.h"
#include "BusiModel/component_sets/unComponentSetsRegistry.h"
#include "BusiModel/components/unComponentsRegistry.h"
#include "BusiModel/geometry/unGeometryRegistry.h"
#include "BusiModel/project/unProjectRegistry.h"
#include "BusiModel/quantities/unQuantitiesRegistry.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include "BusiModel/components/unCaBasePrjComp.h"
#include "BusiModel/components/unCaCompParam.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/project/unCaComponentList.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/expressions/unCaSpecialityResvLenRule.h"
#include "BusiModel/foundation/unCaPrjSurvey.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/project/unCaProject.h"
#include "ComponentStandIn.h"
#include "TestSupport.h"
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// One rule list per entry: speciality, then (branch, condition, text) triples of "计算规则".
struct TRuleEntry {
    QString Branch, Condition, Text;
};

// Wraps every entry in a RULE of its own with the same code, so a list can hold several rules of
// one code and a lookup has to find the fitting branch among them. Branch fills the outer CONDVAL,
// Condition the inner one, and Text becomes the body of the innermost DECIDE. The texts go in
// unescaped, so they must be free of markup characters. The three values are filled in by one arg
// call, which does not look for placeholders inside texts already inserted.
QString RuleList(const QString& ASpec, const QList<TRuleEntry>& AEntries)
{
    QString body;
    for (const TRuleEntry& e : AEntries)
        body += QStringLiteral(
            "<RULE CODE=\"计算规则\" NAME=\"n\"><DECIDE CONDNAME=\"c\"><CONDVAL VAL=\"%1\" DISP=\"%1\">"
            "<DECIDE CONDNAME=\"s\"><CONDVAL VAL=\"%2\" DISP=\"%2\"><DECIDE CONDNAME=\"\" DEFARATE=\"\">%3"
            "</DECIDE></CONDVAL></DECIDE></CONDVAL></DECIDE></RULE>")
                    .arg(e.Branch, e.Condition, e.Text);
    return QStringLiteral("<ResvLenRuleList CODE=\"%1\">%2</ResvLenRuleList>").arg(ASpec, body);
}

// A component whose speciality is a plain field, so a test can choose the rule list it falls under
// without building a type tree around it.
class TSpecComp : public TCaBasePrjComp, public TComponentStandIn {
public:
    QString GetCompSpec() const override { return Spec; }
    bool GetVisible() const override { return true; }
    void SetVisible(bool) override { }
    QString Spec;
};

class ProjectRulesTest : public ::testing::Test {
protected:
    // Writes the given lists into a rule file and has the project read it, so the lookups run on
    // what the real loader made of the XML. It returns void because the ASSERT macros leave the
    // function with a plain return.
    void Load(const QString& ALists)
    {
        ASSERT_TRUE(tmp.isValid());
        const QString path = tmp.filePath(QStringLiteral("rules.rul"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The declaration names GB2312, so the text goes through StringToAnsi rather than out as
        // UTF-8; the bytes and the declared encoding have to be changed together.
        file.write(StringToAnsi(QStringLiteral("<?xml version=\"1.0\" encoding=\"GB2312\"?>\n<Spec>") + ALists
            + QStringLiteral("</Spec>")));
        // Closing flushes the buffered text, without which the loader could read a shortened file.
        file.close();
        ASSERT_EQ(prj.GetSpecResvLenRuleList()->LoadFromFile(path), 0);
    }
    QTemporaryDir tmp;
    // Declared after the folder, so it is destroyed before the folder is removed.
    TCaProject prj;
};

// The lookups share one pattern: an empty speciality stands for the current one, a usable rule
// gives true and its value, and a rule that is missing or unreadable gives false and the lookup's
// own default.
TEST_F(ProjectRulesTest, TerminalRulesAndCoefficientsReadTheRuleFile)
{
    // The model text has a stray blank, lower case and empty parts: "bv ,rvv,," must come out as
    // BV and RVV, trimmed, in capitals and without the empties. The fire list has no model rule,
    // and its smallest size of 2.5 is no integer.
    Load(RuleList(QStringLiteral("电气"),
             { { QStringLiteral("计算接线端子"), QStringLiteral("需要计算的导线型号"),
                   QStringLiteral("bv ,rvv,,") },
                 { QStringLiteral("计算接线端子"), QStringLiteral("最小导线规格(mm2)"), QStringLiteral("4") },
                 { QStringLiteral("电缆敷设弛度、波形弯度、交叉"), QStringLiteral("附加系数(%)"),
                     QStringLiteral("3") } })
        + RuleList(QStringLiteral("消防"),
            { { QStringLiteral("计算接线端子"), QStringLiteral("最小导线规格(mm2)"), QStringLiteral("2.5") },
                { QStringLiteral("消防管连接到室内消火栓或消火栓箱"), QStringLiteral("垂直消防管管长调整值"),
                    QStringLiteral("0.2") } }));
    // Makes the electric list the one that answers the calls below which pass an empty speciality.
    prj.SetCurPrjSepc(QStringLiteral("电气"));
    // The old entry shows that the lookup replaces the caller's list instead of appending to it.
    QStringList models { QStringLiteral("old") };
    prj.GetRuleGenTerminalsNeedCalculateWireSize(models, QString());
    EXPECT_EQ(models, (QStringList { QStringLiteral("BV"), QStringLiteral("RVV") }));
    // The fire list has the branch but not this condition, so the list is emptied rather than left
    // with BV and RVV.
    prj.GetRuleGenTerminalsNeedCalculateWireSize(models, QStringLiteral("消防"));
    EXPECT_TRUE(models.isEmpty());

    qint32 norm = 0;
    EXPECT_TRUE(prj.GetRuleGenTerminalsMinWireNorm(norm, QString()));
    EXPECT_EQ(norm, 4);
    // Not an integer: the default stays.
    EXPECT_FALSE(prj.GetRuleGenTerminalsMinWireNorm(norm, QStringLiteral("消防")));
    // The 4 from the call before is gone: a failed lookup writes its default into the argument, so
    // a caller can use the value without testing the result.
    EXPECT_EQ(norm, 6);

    double coef = 0;
    EXPECT_TRUE(prj.GetRuleGenAdditionalCoefficientForCable(coef, QString()));
    EXPECT_EQ(coef, 3);
    // The file has a coefficient for cables but none for lightning, so 3.9 replaces the 3 read
    // just before. Cables have a default of their own, 2.5, seen below with the fire list.
    EXPECT_FALSE(prj.GetRuleGenAdditionalCoefficientForLightning(coef, QString()));
    EXPECT_EQ(coef, 3.9);
    EXPECT_FALSE(prj.GetRuleGenAdditionalCoefficientForCable(coef, QStringLiteral("消防")));
    EXPECT_EQ(coef, 2.5);

    // This lookup takes no speciality and follows the current one: 0 under the electric list,
    // which has no such rule, and 0.2 once fire is current.
    EXPECT_EQ(prj.GetRuleGenFirePipeLengthAdjustValue(), 0);
    prj.SetCurPrjSepc(QStringLiteral("消防"));
    EXPECT_EQ(prj.GetRuleGenFirePipeLengthAdjustValue(), 0.2);
    EXPECT_EQ(prj.GetRuleDuctAutoDecWindValue(QStringLiteral("风管"), QStringLiteral("x")), QString());
}

// The answer depends on the project type, on the speciality and, within fire, on whether the
// component belongs to the water or the electric side; -1 means that there is no standard.
TEST_F(ProjectRulesTest, OverHeightStandardsBySpecialityWithTheirFallback)
{
    // The water rule is present but has no text, which forces the step to the general fire rule
    // with 3.6. The electric side has its own 5, and the text abc of the electric speciality
    // cannot be read as a number.
    Load(RuleList(QStringLiteral("消防"),
             { { QStringLiteral("超高标准"), QStringLiteral("消防专业水工程超高标准(以上)"), QString() },
                 { QStringLiteral("超高标准"), QStringLiteral("消防专业电工程超高标准(以上)"),
                     QStringLiteral("5") },
                 { QStringLiteral("超高标准"), QStringLiteral("消防专业超高标准(以上)"),
                     QStringLiteral("3.6") } })
        + RuleList(QStringLiteral("电气"),
            { { QStringLiteral("超高标准"), QStringLiteral("电气专业超高标准(以上)"),
                QStringLiteral("abc") } }));
    TSpecComp water, electric, fireWire, other;
    water.Spec = QStringLiteral("消防");
    // Pipe parameters put this component on the water side. The wire below has the same speciality
    // but no parameters, and so gets the electric side's value.
    water.GetParamList()->AddParam(QStringLiteral("管道材质"), QStringLiteral("管道材质"), QString(), false,
        QString(), ptText, pitCommon, etEditBox);
    water.GetParamList()->AddParam(QStringLiteral("公称管径D_0"), QStringLiteral("公称管径D_0"), QString(),
        false, QString(), ptNumber, pitCommon, etEditBox);
    fireWire.Spec = QStringLiteral("消防");
    electric.Spec = QStringLiteral("电气");
    other.Spec = QStringLiteral("其它");

    // Outside a budget project every answer is -1.
    auto* survey = static_cast<TCaPrjSurvey*>(prj.GetCaPrjSurvey());
    // The project type is checked before any rule: the same component answers -1 here and 3.6
    // after the type changes, with the rules untouched.
    survey->SetPrjType(QStringLiteral("V2.6.0版本"));
    EXPECT_EQ(prj.GetRuleGenOverHeightStandard(&water), -1);
    survey->SetPrjType(QStringLiteral("V2.7.0版本及以后"));
    EXPECT_EQ(prj.GetRuleGenOverHeightStandard(&water), 3.6);
    EXPECT_EQ(prj.GetRuleGenOverHeightStandard(&fireWire), 5);
    // Three ways to have no standard: a rule text that is no number, a speciality without a rule
    // list, and no component at all.
    EXPECT_EQ(prj.GetRuleGenOverHeightStandard(&electric), -1);
    EXPECT_EQ(prj.GetRuleGenOverHeightStandard(&other), -1);
    EXPECT_EQ(prj.GetRuleGenOverHeightStandard(nullptr), -1);
    EXPECT_EQ(TCaProject::OverHeightConditions(QStringLiteral("其它"), false), QStringList());
}

// A quota library has a stored name and a shown name, and the template file follows from the
// stored name together with the bill library.
TEST(ProjectLibrariesTest, QuotaAndBillLibraryNames)
{
    TCaProject prj;
    EXPECT_EQ(prj.GetListLib(), QStringLiteral("2008版建设工程工程量清单"));
    EXPECT_EQ(prj.GetResvLenLib(), QStringLiteral("福建版安装2017定额库"));
    struct TCase {
        // Quota is what the caller sets, StoredQuota and ShownQuota are what the two getters then
        // answer. The long 2012 name is stored short and shown long, while the long 2017 name is
        // stored as given. Long and short 2017 look alike when shown but lead to different
        // templates, DefaultEmpty13 and Default1317. An unknown name passes through unchanged.
        QString Quota, StoredQuota, ShownQuota, BillLib, Template;
    } cases[] = {
        { QStringLiteral("闽安装2017"), QStringLiteral("闽安装2017"), QStringLiteral("福建版安装2017定额库"),
            QStringLiteral("2013版建设工程工程量清单"), QStringLiteral("Default1317") },
        { QStringLiteral("福建版安装2012定额库"), QStringLiteral("闽安装2012"),
            QStringLiteral("福建版安装2012定额库"), QStringLiteral("2013版建设工程工程量清单"),
            QStringLiteral("Default1312") },
        { QStringLiteral("福建版安装2017定额库"), QStringLiteral("福建版安装2017定额库"),
            QStringLiteral("福建版安装2017定额库"), QStringLiteral("2013版建设工程工程量清单"),
            QStringLiteral("DefaultEmpty13") },
        { QStringLiteral("福建版安装2002定额库"), QStringLiteral("闽安装2002"),
            QStringLiteral("福建版安装2002定额库"), QStringLiteral("2008版建设工程工程量清单"),
            QStringLiteral("Default2008") },
        { QStringLiteral("某省2020"), QStringLiteral("某省2020"), QStringLiteral("某省2020"),
            QStringLiteral("2008版建设工程工程量清单"), QStringLiteral("DefaultEmpty08") },
    };
    for (const TCase& c : cases) {
        // One project serves all rows, so both libraries are set before the template is asked for;
        // otherwise the bill library of the row before would take part in the choice.
        prj.SetResvLenLib(c.Quota);
        EXPECT_EQ(prj.GetQuatoLib(), c.StoredQuota);
        EXPECT_EQ(prj.GetResvLenLib(), c.ShownQuota);
        prj.SetListLib(c.BillLib);
        EXPECT_EQ(prj.GetListLib(), c.BillLib);
        EXPECT_EQ(prj.GetAutoQDDEFileName(), c.Template) << c.Quota.toStdString();
    }
}

// The project makes its lists by class name, as in the program.
class ProjectWideTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, so that the classes are known by name when the
    // first project is constructed.
    static void SetUpTestSuite()
    {
        RegisterGeometryClasses();
        RegisterComponentClasses();
        RegisterComponentSetsClasses();
        RegisterBillsClasses();
        RegisterQuantitiesClasses();
        RegisterProjectClasses();
    }
};

// The change has to reach two separate places, the project's components and the templates inside
// its component sets, and touch just the parameter with the given code.
TEST_F(ProjectWideTest, SummaryCharacteristicIsSetInComponentsAndTemplates)
{
    TCaProject prj;
    // Gives both objects the same two parameters: one is switched, the other is the witness that
    // its neighbours stay as they were.
    const auto addParams = [](TCaBaseComponent& AComp) {
        for (const char16_t* code : {u"规格", u"材质"})
            AComp.GetParamList()->AddParam(QString::fromUtf16(code), QString::fromUtf16(code), QString(), false,
                                           QStringLiteral("属性"), ptText, pitInput, etEditBox);
    };
    auto comp = std::make_unique<TCaComponent>();
    addParams(*comp);
    comp->SetOwner(prj.GetCaComponentList());
    // The raw pointer is taken before the move, because the unique_ptr is empty once the list has
    // the component.
    TCaComponent* rawComp = comp.get();
    ASSERT_GE(prj.GetCaComponentList()->IOwningList::Add(std::move(comp)), 0);

    auto set = std::make_unique<TCaComponentSet>();
    auto temp = std::make_unique<TCaTemplateComponent>();
    addParams(*temp);
    TCaTemplateComponent* rawTemp = temp.get();
    set->AddTemplateComponent(std::move(temp));
    auto* sets = static_cast<TCaComponentSetList*>(prj.GetComponentSetList());
    set->SetOwner(sets);
    // This Add takes a raw pointer, hence release(): otherwise the unique_ptr would delete the set
    // at the end of the test while the list still holds it.
    sets->Add(set.release());

    // Dereferences the lookup without a null check, so ask just for the two codes that addParams
    // created.
    const auto flag = [](const TCaBaseComponent* AComp, const char16_t* ACode) {
        return AComp->GetParamList()->GetItemByCode(QString::fromUtf16(ACode))->GetIsSumCharacter();
    };
    prj.ModifiedSumCharacter(QStringLiteral("规格"), true);
    EXPECT_TRUE(flag(rawComp, u"规格"));
    EXPECT_TRUE(flag(rawTemp, u"规格"));
    EXPECT_FALSE(flag(rawComp, u"材质"));
    prj.ModifiedSumCharacter(QStringLiteral("规格"), false);
    EXPECT_FALSE(flag(rawComp, u"规格"));
    EXPECT_FALSE(flag(rawTemp, u"规格"));
    // A code no component has changes nothing and raises nothing.
    prj.ModifiedSumCharacter(QStringLiteral("无此参数"), true);
    EXPECT_FALSE(flag(rawTemp, u"材质"));
}

// Merging works in two steps: the project first records which page path became which, and a
// component changes its own list when ReplaceBluePrintIDPath is called on it.
TEST_F(ProjectWideTest, MergedPagesAreRenamedInEveryComponent)
{
    TCaProject prj;
    std::vector<TCaComponent*> comps;
    for (int i = 0; i < 2; ++i) {
        auto comp = std::make_unique<TCaComponent>();
        comp->SetOwner(prj.GetCaComponentList());
        comps.push_back(comp.get());
        ASSERT_GE(prj.GetCaComponentList()->IOwningList::Add(std::move(comp)), 0);
    }
    comps[0]->AddBluePrintIDPath(QStringLiteral("1\\5"));
    comps[1]->AddBluePrintIDPath(QStringLiteral("1\\6"));
    // Two pairs are recorded before either component is updated, so each must pick its own: 1\5
    // becomes 1\9 and 1\6 becomes 1\10.
    prj.SaveMergeBluePrintIDPath(QStringLiteral("1\\5"), QStringLiteral("1\\9"));
    prj.SaveMergeBluePrintIDPath(QStringLiteral("1\\6"), QStringLiteral("1\\10"));
    for (TCaComponent* comp : comps)
        comp->ReplaceBluePrintIDPath();
    EXPECT_EQ(comps[0]->GetBluePrintIDPathList(), QStringList{QStringLiteral("1\\9")});
    EXPECT_EQ(comps[1]->GetBluePrintIDPathList(), QStringList{QStringLiteral("1\\10")});
}

// Records what the project asks of it, in order, into a shared log.
class TLoggingComponent : public TCaComponent {
public:
    void UpdateCompSummary(bool WithSubItem, bool CanRemoveSummary) override
    {
        // The word summary is logged just when both flags are true, so the expected logs below
        // check the arguments of the call as well as its order.
        Log->push_back(GetName() + (WithSubItem && CanRemoveSummary ? QStringLiteral(" summary") : QStringLiteral(" partial")));
    }
    void NotifySetIsOverHeight() override { Log->push_back(GetName() + QStringLiteral(" height")); }
    // Must be set before the component joins a list, because joining already calls
    // NotifySetIsOverHeight, which writes through this pointer.
    std::vector<QString>* Log = nullptr;
};

TEST_F(ProjectWideTest, SummariesAreRebuiltForEveryComponentInOrder)
{
    TCaProject prj;
    std::vector<QString> log;
    for (const char16_t* name : {u"a", u"b"}) {
        auto comp = std::make_unique<TLoggingComponent>();
        comp->SetName(QString::fromUtf16(name));
        comp->Log = &log;
        comp->SetOwner(prj.GetCaComponentList());
        ASSERT_GE(prj.GetCaComponentList()->IOwningList::Add(std::move(comp)), 0);
    }
    log.clear(); // joining the list asked each for its over-height parameter
    prj.RebuildCompSummary();
    EXPECT_EQ(log, (std::vector<QString>{QStringLiteral("a summary"), QStringLiteral("b summary")}));
    log.clear();
    // Unlike the rebuild above, this one refreshes the over-height parameter too, and finishes one
    // component before it goes on to the next: a height, a summary, then b.
    prj.UpdateAllComponentSummary();
    EXPECT_EQ(log, (std::vector<QString>{QStringLiteral("a height"), QStringLiteral("a summary"), QStringLiteral("b height"),
                                         QStringLiteral("b summary")}));
}

} // namespace
