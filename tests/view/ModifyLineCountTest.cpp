// The entries of the dialog that makes a like class for a wiring run, as the user types them
// and presses OK.
#include "ViewDrawingSupport.h"
#include "Forms/checks/unFrmModifyLineCount.h"
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using namespace viewtest;

// The tests fill in the dialog and press OK, first for the checks on each entry and then for the
// class it makes. The first test goes through a table of entries with a fresh dialog for each, and
// TMessages collects what the dialog says. The fixture's RunSet builds a class with a wire and a
// conduit, from which InitData fills the fields. OK then either adds a class to the project's list
// or finds one that already has the same entries, and leaves its path in FCompSetIdPath.
TEST(ModifyLineCount, OkRefusesEachBadEntryWithItsMessageAndKeepsTheDialogOpen)
{
    TMessages messages;
    // The limit includes 15: this text alone is accepted in the last case, while one more
    // character makes 16 and is refused.
    const QString fifteen(15, QChar('A'));
    // Each refused case has a single bad entry, so exactly one message is expected and it shows
    // which check fired.
    const struct {
        QString LeadType, LeadSpec, Material, PipeSpec;
        const char* Message; // none: accepted
    } cases[] = {
        {"", "2.5", "PVC", "20", "请输入导线型号！"},
        {fifteen + "A", "2.5", "PVC", "20", "请将导线型号的长度控制在15个字符以内！"},
        {"BV", "", "PVC", "20", "请输入导线规格！"},
        {"BV", fifteen + "1", "PVC", "20", "请将导线规格的长度控制在15个字符以内！"},
        {"BV", "2.5", "", "20", "请输入导管材质！"},
        {"BV", "2.5", fifteen + "P", "20", "请将导管材质的长度控制在15个字符以内！"},
        {"BV", "2.5", "PVC", "", "请输入导管规格！"},
        {"BV", "2.5", "PVC", "0", "请在导管规格中输入大于0的整数！"},
        {"BV", "2.5", "PVC", "-5", "请在导管规格中输入大于0的整数！"},
        {"BV", "2.5", "PVC", "2.5", "请在导管规格中输入大于0的整数！"},
        {"BV", "2.5", "PVC", "20mm", "请在导管规格中输入大于0的整数！"},
        {fifteen, "2.5", "PVC", "20", nullptr},
    };
    for (const auto& c : cases) {
        TfrmModifyLineCount dialog;
        dialog.show();
        EXPECT_EQ(dialog.AmountComboBox->count(), 8);
        EXPECT_EQ(dialog.AmountComboBox->currentText(), QStringLiteral("1"));
        dialog.LeadTypeEdit->setText(c.LeadType);
        dialog.LeadSpecEdit->setText(c.LeadSpec);
        dialog.PipeMaterialEdit->setText(c.Material);
        dialog.PipeSpecEdit->setText(c.PipeSpec);
        messages.Texts.clear();
        QTest::mouseClick(dialog.btnOk, Qt::LeftButton);
        if (c.Message) {
            EXPECT_EQ(messages.Texts, QStringList{QString::fromUtf8(c.Message)}) << c.Message;
            EXPECT_TRUE(dialog.isVisible()) << c.Message;
            // QDialog's result is also 0 after a rejection, so the visibility check above is what
            // shows the dialog is still open.
            EXPECT_EQ(dialog.result(), 0);
        } else {
            EXPECT_TRUE(messages.Texts.isEmpty());
            EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
        }
    }
}


namespace {

class ModifyLineCountSetTest : public DrawingViewTest {
protected:
    // A conduit run class whose template holds the wire "导线" and the conduit "配管".
    TCaComponentSet* RunSet()
    {
        TCaComponentSet* set = AddSet(QStringLiteral("照明配线"), tdtLines);
        TCaTemplateComponent* temp = set->GetTemplateComponent(0);
        // Adds one sub-component to the template. Each parameter uses its code as its name too,
        // and the owner is set before the list takes over the component.
        const auto sub = [temp](const QString& AName, std::initializer_list<std::pair<const char*, const char*>> AParams) {
            auto comp = std::make_unique<TCaTemplateComponent>();
            comp->SetName(AName);
            for (const auto& [code, expr] : AParams)
                comp->GetParamList()->AddParam(QString::fromUtf8(code), QString::fromUtf8(code), QString::fromUtf8(expr),
                                               false, QStringLiteral("属性"), ptText, pitInput, etEditBox);
            // Evaluates the expressions, so that the results the dialog and the tests read by code
            // are there.
            comp->Calc();
            comp->SetOwner(temp);
            (void)temp->IOwningList::Add(std::move(comp));
        };
        // Only the wire has 根数, and the test below relies on that to pick it out of the new class.
        sub(QStringLiteral("导线"), {{"导线型号", "BV"}, {"导线规格", "2.5"}, {"根数", "3"}});
        sub(QStringLiteral("配管"), {{"配管材质", "PVC"}, {"配管规格", "20"}});
        return set;
    }
    // Returns the first sub-component of that name in the set's first template, or null if there
    // is none.
    static TCaBaseComponent* SubOf(TCaComponentSet* ASet, const QString& AName)
    {
        TCaTemplateComponent* temp = ASet->GetTemplateComponent(0);
        for (int i = 0; i < temp->Count(); ++i)
            if (auto* sub = dynamic_cast<TCaBaseComponent*>(temp->GetItem(i)); sub && sub->GetName() == AName)
                return sub;
        return nullptr;
    }
};

} // namespace

TEST_F(ModifyLineCountSetTest, TheEntriesComeFromTheTemplateAndOkAddsTheClassOnceOnly)
{
    TCaComponentSet* set = RunSet();
    // The count before OK is also the index of the class OK appends, which is how GetSet finds it
    // below.
    const int sets = Sets()->Count();
    TfrmModifyLineCount dialog;
    dialog.InitData(set, QStringLiteral("导线"));
    EXPECT_EQ(dialog.LeadTypeEdit->text(), QStringLiteral("BV"));
    EXPECT_EQ(dialog.LeadSpecEdit->text(), QStringLiteral("2.5"));
    EXPECT_EQ(dialog.AmountComboBox->currentText(), QStringLiteral("3"));
    EXPECT_EQ(dialog.PipeMaterialEdit->text(), QStringLiteral("PVC"));
    EXPECT_EQ(dialog.PipeSpecEdit->text(), QStringLiteral("20"));
    dialog.LeadTypeEdit->setText(QStringLiteral("BVR"));
    // The amounts start at 1, so index 3 is "4", the value read back from the new class.
    dialog.AmountComboBox->setCurrentIndex(3);
    dialog.btnOkClick();
    ASSERT_EQ(dialog.result(), int(QDialog::Accepted));
    ASSERT_EQ(Sets()->Count(), sets + 1);
    TCaComponentSet* made = Sets()->GetSet(sets);
    EXPECT_EQ(dialog.FCompSetIdPath, made->GetIDPath());
    TCaBaseComponent* wire = nullptr;
    TCaTemplateComponent* temp = made->GetTemplateComponent(0);
    // The wire is found by its 根数 parameter, so the check does not depend on the names the new
    // class gives its parts.
    for (int i = 0; i < temp->Count(); ++i)
        if (auto* sub = dynamic_cast<TCaBaseComponent*>(temp->GetItem(i));
            sub && sub->GetParamList()->GetItemByKeyWord(QStringLiteral("根数")))
            wire = sub;
    ASSERT_NE(wire, nullptr);
    EXPECT_EQ(wire->GetParamList()->GetParamResultByCode(QStringLiteral("导线型号")), QStringLiteral("BVR"));
    EXPECT_EQ(wire->GetParamList()->GetParamResultByCode(QStringLiteral("根数")), QStringLiteral("4"));
    // The current class is left as it was.
    EXPECT_EQ(SubOf(set, QStringLiteral("导线"))->GetParamList()->GetParamResultByCode(QStringLiteral("导线型号")),
              QStringLiteral("BV"));
    // The same entries again find the class made first.
    TfrmModifyLineCount again;
    again.InitData(set, QStringLiteral("导线"));
    again.LeadTypeEdit->setText(QStringLiteral("BVR"));
    again.AmountComboBox->setCurrentIndex(3);
    again.btnOkClick();
    // The count is still one above the start, so the second OK reused the class, and the equal
    // path below shows it is the same one.
    EXPECT_EQ(Sets()->Count(), sets + 1);
    EXPECT_EQ(again.FCompSetIdPath, dialog.FCompSetIdPath);
}
