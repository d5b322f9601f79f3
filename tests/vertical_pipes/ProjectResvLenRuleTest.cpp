// The project re-applies edited reserved-length rules: progress over components and sets, and
// the cable and lightning coefficients of the sets by their speciality or the one they came from.
#include "BusiModel/foundation/unBusyProgress.h"
#include "VerticalPipesTestSupport.h"
#include <QFile>
#include <QTemporaryDir>

namespace {

// Stands in for the progress window and counts calls instead of drawing. Both step methods add to
// the same total, so a test need not know which one the project uses.
class TProgressRecorder : public IBusyProgressUi {
public:
    // Not counted, so a call here would leave Shown unchanged.
    void ShowMsgWithProgress(const QString&, int, int) override { }
    void ShowMsgText(const QString&, int, bool) override { ++Shown; }
    void HideMsgForm(bool) override { ++Hidden; }
    void ShowBusyProgress(const QString&, bool, bool) override { ++Shown; }
    void StepBusyProgress(const QString&, int ADelta) override { Steps += ADelta; }
    void SetBusyProgressMax(int AMaximum) override { Maximum = AMaximum; }
    void StepBusyProgressBy(int ADelta) override { Steps += ADelta; }
    // Maximum starts at -1 so that "not set" differs from a maximum of 0.
    int Shown = 0, Hidden = 0, Maximum = -1, Steps = 0;
};

// Adds a small rule file to the base fixture, with numbers chosen to differ from the defaults, so
// the source of a coefficient shows in its value.
class ProjectResvLenRuleTest : public VerticalPipesTest {
protected:
    // Rules of "电气" only: cable coefficient 3, lightning coefficient 4.5.
    void LoadElectricRules()
    {
        // A fatal assertion returns from the enclosing function, which must therefore be void; it
        // leaves this helper, not the calling test.
        ASSERT_TRUE(Dir.isValid());
        const QString path = Dir.filePath(QStringLiteral("rules.rul"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        QString body;
        // Each pair becomes one branch: %1 puts its name into VAL and DISP, %2 its number into the
        // inner DECIDE. The "(%)" in the text is no placeholder, as no digit follows the percent
        // sign.
        for (const auto& [branch, value] : { std::pair { QStringLiteral("电缆敷设弛度、波形弯度、交叉"), QStringLiteral("3") },
                 std::pair { QStringLiteral("接地母线、避雷线敷设附加长度"), QStringLiteral("4.5") } })
            body += QStringLiteral(
                "<CONDVAL VAL=\"%1\" DISP=\"%1\"><DECIDE CONDNAME=\"s\"><CONDVAL VAL=\"附加系数(%)\" "
                "DISP=\"附加系数(%)\"><DECIDE CONDNAME=\"\" DEFARATE=\"\">%2</DECIDE></CONDVAL></DECIDE></CONDVAL>")
                        .arg(branch, value);
        body = QStringLiteral("<RULE CODE=\"计算规则\" NAME=\"n\"><DECIDE CONDNAME=\"c\">") + body
            + QStringLiteral("</DECIDE></RULE>");
        // The XML header declares GB2312, so the text goes through StringToAnsi instead of being
        // written as UTF-8.
        file.write(StringToAnsi(QStringLiteral("<?xml version=\"1.0\" encoding=\"GB2312\"?>\n<Spec><ResvLenRuleList "
                                               "CODE=\"电气\">")
            + body + QStringLiteral("</ResvLenRuleList></Spec>")));
        // Flushes the data to disk before LoadFromFile opens the same path.
        file.close();
        // Removes the shipped rules that SetUp loaded; otherwise "弱电" could find rules of its own
        // and the fallback cases would not be reached.
        Project->GetSpecResvLenRuleList()->Clear();
        ASSERT_EQ(Project->GetSpecResvLenRuleList()->LoadFromFile(path), 0);
    }
    TCaComponentSet* CoefficientSet(const QString& ASubClass, const QString& ASpec, const QString& AFormer = QString())
    {
        // Joining the three texts keeps the names apart, as in "电缆电气", "电缆弱电" and "电缆弱电电气". The
        // coefficient starts at "0", so another value must come from the update.
        TCaComponentSet* set = NewSet(ASubClass + ASpec + AFormer, ASpec, QStringLiteral("类"), ASubClass,
            { { cdHorizontal, { { QStringLiteral("附加系数"), QStringLiteral("0") } } } });
        set->SetOriCompSpec(AFormer);
        return set;
    }
    // Deletes the folder and the rule file when the fixture is destroyed.
    QTemporaryDir Dir;
};

TEST_F(ProjectResvLenRuleTest, SetsAndTheirComponentsTakeTheCoefficientsOfTheirSpeciality)
{
    LoadElectricRules();
    // Rows vary the subclass, the speciality and the former speciality. The last row is neither
    // cable nor lightning protection, so its "0" must survive the update.
    struct TCase {
        QString SubClass, Spec, Former, Coefficient;
    } cases[] = {
        { QStringLiteral("电缆"), QStringLiteral("电气"), QString(), QStringLiteral("3") },
        // No rules for "弱电": those of the speciality the set came from, else the default.
        { QStringLiteral("电缆"), QStringLiteral("弱电"), QStringLiteral("电气"), QStringLiteral("3") },
        { QStringLiteral("电缆"), QStringLiteral("弱电"), QString(), QStringLiteral("2.5") },
        { QStringLiteral("接地装置"), QStringLiteral("电气"), QString(), QStringLiteral("4.5") },
        { QStringLiteral("避雷装置"), QStringLiteral("弱电"), QString(), QStringLiteral("3.9") },
        { QStringLiteral("电气配管"), QStringLiteral("电气"), QString(), QStringLiteral("0") },
    };
    // Filled in the order of cases, so one index serves both below.
    std::vector<std::pair<TCaComponentSet*, TCaComponent*>> made;
    for (const TCase& c : cases) {
        TCaComponentSet* set = CoefficientSet(c.SubClass, c.Spec, c.Former);
        // Placed before the update, so the component carries the old "0" and has to be updated
        // itself, not just its template.
        made.emplace_back(set, Place(set));
    }
    TProgressRecorder progress;
    SetBusyProgressUi(&progress);
    Project->UpdateResvLenRule();
    // The recorder is a local object, so the global pointer to it is reset before it goes out of
    // scope.
    SetBusyProgressUi(nullptr);
    for (size_t i = 0; i < made.size(); ++i) {
        EXPECT_EQ(Expr(made[i].first->GetTemplateComponent(0), QStringLiteral("附加系数")), cases[i].Coefficient)
            << cases[i].SubClass.toStdString() << cases[i].Spec.toStdString();
        EXPECT_EQ(Expr(made[i].second, QStringLiteral("附加系数")), cases[i].Coefficient)
            << cases[i].SubClass.toStdString() << cases[i].Spec.toStdString();
    }
    // One step per component and per set.
    const int count = Project->GetCaComponentList()->Count() + Sets()->Count();
    // The six cases add six sets and six components, which makes 12 steps when both lists start
    // empty.
    EXPECT_EQ(progress.Maximum, count);
    EXPECT_EQ(progress.Steps, count);
    EXPECT_EQ(progress.Shown, 1);
    EXPECT_EQ(progress.Hidden, 1);
}

TEST_F(ProjectResvLenRuleTest, WithoutProgressTheWindowIsLeftAlone)
{
    Place(CoefficientSet(QStringLiteral("电缆"), QStringLiteral("电气")));
    TProgressRecorder progress;
    SetBusyProgressUi(&progress);
    Project->UpdateResvLenRule(false);
    SetBusyProgressUi(nullptr);
    EXPECT_EQ(progress.Shown + progress.Hidden + progress.Steps, 0);
    // Checked apart from the sum because its untouched value is -1, not 0.
    EXPECT_EQ(progress.Maximum, -1);
}

} // namespace
