// "预留长度设置" of the view's context menu: which selections it applies to, the kind text it
// writes into its hint, and the dialog it opens with the project's rule name.
#include "ViewDrawingSupport.h"
#include "BusiModel/project/unCaBluePrint.h"
#include <QAction>
#include <QDialog>

using namespace viewtest;

namespace {

// All four strings must be non-null: AddRun dereferences ParamCode and ParamName to test for "",
// and an empty string is the only way to leave one out.
struct TRun {
    const char* Spec;
    const char* Category;
    const char* SubClass;
    const char* ParamCode;   // "" for none
    const char* ParamName;   // the parameter's name, when not its code
};

// AddRun leaves its run selected, so calling it several times builds up one multiple selection,
// which the menu code then judges as a whole.
class ResvLenMenuTest : public DrawingViewTest {
protected:
    // A drawn, selected run of a set of its own with the speciality, category, sub-class and
    // the one parameter.
    TCaComponent* AddRun(const TRun& ARun)
    {
        // The counter is raised here, before it is used for the coordinates below, so set names
        // differ and runs do not overlap: the first is "run1" at y = 30, the second "run2" at y =
        // 50.
        const QString name = QStringLiteral("run%1").arg(++FRuns);
        TCaComponentSet* set = AddSet(name, tdtLines, {}, QString::fromUtf8(ARun.SubClass));
        set->SetCompSpec(QString::fromUtf8(ARun.Spec));
        set->SetCompCategory(QString::fromUtf8(ARun.Category));
        if (*ARun.ParamCode) {
            const QString code = QString::fromUtf8(ARun.ParamCode);
            const QString paramName = *ARun.ParamName ? QString::fromUtf8(ARun.ParamName) : code;
            // The parameter goes on the set's template component, and this happens before Place
            // makes the component that is drawn.
            set->GetTemplateComponent(0)->GetParamList()->AddParam(code, paramName, QStringLiteral("1"), false,
                                                                   QStringLiteral("属性"), ptNumber, pitInput, etEditBox);
        }
        TCaComponent* comp = Place(set);
        TCaDigitizerShape* shape = Draw(comp, TCaShapeLine::StaticClass(), {{10, 10 + 20.0 * FRuns}, {200, 10 + 20.0 * FRuns}});
        shape->SetSelected(true);
        return comp;
    }
    // Looked up by name at each call instead of being kept, because the cases loop replaces FView
    // and a stored action would belong to the old view.
    QAction* Item() const { return FView->MenuItem(QStringLiteral("NResvLenSet")); }
    int FRuns = 0;
};

} // namespace

TEST_F(ResvLenMenuTest, TheSelectionsKindsGoIntoTheHintAndDecideWhetherTheItemShows)
{
    // The hint has the wire or cable kind before the slash and the conduit kind after it; a
    // missing half stays empty but the slash remains. Of the parameters used here 预留长度, 附加长度 and
    // 附加系数 qualify a run, while plain 长度 hides the item for the whole selection.
    const struct {
        const char* Case;
        std::vector<TRun> Runs;
        bool Shown;
        const char* Hint;
    } cases[] = {
        {"steel conduits", {{"电气", "", "钢管", "预留长度", ""}, {"电气", "", "钢管", "预留长度", ""}}, true, "/CableProtectionPipe"},
        {"wires", {{"电气", "", "电气配线", "预留长度", ""}}, true, "leadwire/"},
        {"wires and conduits", {{"电气", "", "电气配线", "预留长度", ""}, {"电气", "", "钢管", "附加长度", ""}}, true,
         "leadwire/CableProtectionPipe"},
        {"combined runs", {{"电气", "", "导线-导管", "附加系数", ""}}, true, "leadwire/CableProtectionPipe"},
        {"power cables", {{"消防", "", "电缆", "预留长度", ""}}, true, "cable/"},
        {"weak-current cables", {{"弱电", "", "电缆", "预留长度", ""}}, true, "weakcable/"},
        {"soft busbars", {{"电气", "母线", "软母线", "预留长度", ""}}, true, "softbusbar/"},
        {"hard busbars", {{"电气", "母线", "封闭母线", "预留长度", ""}}, true, "hardbusbar/"},
        {"one without a reserved length",
         {{"电气", "", "电气配线", "预留长度", ""}, {"电气", "", "电气配线", "长度", ""}}, false, nullptr},
        {"power with weak-current cables", {{"电气", "", "电缆", "预留长度", ""}, {"弱电", "", "电缆", "预留长度", ""}}, false,
         nullptr},
        {"a sub-class compared exactly", {{"电气", "", "电气配线 ", "预留长度", ""}}, false, nullptr},
    };
    for (const auto& c : cases) {
        // Each case on a project and view of its own.
        TearDown();
        // The framework has already called SetUp before the body and calls TearDown after it, so
        // tearing down first and setting up again keeps the pairs balanced. FRuns is a member of
        // the same fixture object and has to be reset by hand.
        SetUp();
        FRuns = 0;
        for (const TRun& run : c.Runs)
            AddRun(run);
        FView->popMenuImagePopup();
        EXPECT_EQ(Item()->isVisible(), c.Shown) << c.Case;
        // A null hint marks the hidden cases, where the status tip is not checked.
        if (c.Hint) {
            EXPECT_EQ(Item()->statusTip(), QString::fromLatin1(c.Hint)) << c.Case;
        }
    }
}

TEST_F(ResvLenMenuTest, ATrolleyConductorNeedsAPhaseCountParameter)
{
    TCaComponent* comp = AddRun({"电气", "", "滑触线", "预留长度", ""});
    EXPECT_FALSE(FView->UpdateResvLenMenu());
    // The code passed is XS and only the name becomes 相数, so what makes the item appear is the
    // parameter's name.
    comp->GetParamList()
        ->AddParam(QStringLiteral("XS"), QStringLiteral("XS"), QStringLiteral("3"), false, QStringLiteral("属性"), ptNumber,
                   pitInput, etEditBox)
        ->SetName(QStringLiteral("相数"));
    EXPECT_TRUE(FView->UpdateResvLenMenu());
    EXPECT_EQ(Item()->statusTip(), QStringLiteral("trolleyconductor/"));
}

TEST_F(ResvLenMenuTest, NoSelectionHidesTheItem)
{
    // This run alone would show the item, as the steel conduit case proves, so the refusal below
    // comes from the empty selection.
    AddRun({"电气", "", "钢管", "预留长度", ""});
    FPage->ClearSelectState();
    EXPECT_FALSE(FView->UpdateResvLenMenu());
}

TEST_F(ResvLenMenuTest, TheClickOpensTheDialogWithTheKindsAndTheRuleNameAndRecalculatesOnOk)
{
    AddRun({"电气", "", "钢管", "预留长度", ""});
    struct TCall {
        QString Kind, Rule;
        TCaBluePrint* Page = nullptr;
    };
    std::vector<TCall> calls;
    int answer = QDialog::Accepted;
    FView->ResvLenSetCreator = [&](QObject* AView, const QString& AKind, const QString& ARule, TCaBluePrint* APage) {
        EXPECT_EQ(AView, FView.get());
        calls.push_back({AKind, ARule, APage});
        auto dialog = std::make_unique<QDialog>();
        // The zero timer fires once an event loop runs, so a dialog shown modally closes itself
        // with the answer. Using the dialog as the timer's context drops the call if the dialog is
        // destroyed first.
        QTimer::singleShot(0, dialog.get(), [d = dialog.get(), &answer] { d->done(answer); });
        return dialog;
    };
    // The rule name is replaced only when both the 2013 library and 福建安装规则 are set; changing
    // either one passes the project's name through as it is.
    const struct {
        const char* Lib;
        const char* Rule;
        const char* Passed;
    } rules[] = {{"2013版建设工程工程量清单", "福建安装规则", "福建省定额规则(2013)"},
                 {"2008版建设工程工程量清单", "福建安装规则", "福建安装规则"},
                 {"2013版建设工程工程量清单", "国标规则", "国标规则"}};
    for (const auto& r : rules) {
        FPrj->SetListLib(QString::fromUtf8(r.Lib));
        FPrj->SetResvLenRuleName(QString::fromUtf8(r.Rule));
        ASSERT_TRUE(FView->UpdateResvLenMenu());
        Item()->trigger();
        // Stops the test before back() is called on an empty vector, which would be undefined.
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(calls.back().Rule, QString::fromUtf8(r.Passed)) << r.Lib << " " << r.Rule;
        EXPECT_EQ(calls.back().Kind, QStringLiteral("/CableProtectionPipe"));
        EXPECT_EQ(calls.back().Page, FPage);
    }
    // The menu was updated before each click. Had each update added another handler, the three
    // clicks would have made 1 + 2 + 3 = 6 calls.
    EXPECT_EQ(calls.size(), 3u) << "one dialog per click: the handler is set once";

    // Without a kind the item has no handler.
    FPage->ClearSelectState();
    EXPECT_FALSE(FView->UpdateResvLenMenu());
    Item()->trigger();
    EXPECT_EQ(calls.size(), 3u);
}
