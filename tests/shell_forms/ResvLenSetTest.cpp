// The reserved-length dialog opens the tabs its kind text names.
#include "Shell/forms/fmResvLenSet.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "Shell/forms/unCaResvLenSetView.h"
#include "TestSupport.h"
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <gtest/gtest.h>

// Drives the reserved-length dialog and its row tree with a null first and last argument to
// InitData, so neither needs project data here. Each dialog test calls InitData before it reads
// tabs, type or title, since that call sets them up. The refusal test swaps in a message hook that
// writes to a local list, and takes it out again before the list dies.
TEST(ResvLenSetTest, TheKindTextChoosesTheTabs)
{
    struct TCase {
        const char* Kind;
        bool Wire, Pipe;
        const char* Current;
    };
    // The text is cut at the slash, the wire part before it and the pipe part after it. "/PC" has
    // no wire part, so the first tab is hidden and the pipe tab becomes current; "BV" without a
    // slash counts as wire.
    const TCase cases[] = {
        {"BV/PC", true, true, "导线"}, {"BV/", true, false, "导线"}, {"/PC", false, true, "导管"},
        {"BV", true, false, "导线"},
    };
    for (const TCase& c : cases) {
        TfrmResvLenSet dlg;
        dlg.InitData(nullptr, QString::fromUtf8(c.Kind), QStringLiteral("电气"), nullptr);
        EXPECT_EQ(dlg.Tabs()->isTabVisible(0), c.Wire) << c.Kind;
        EXPECT_EQ(dlg.Tabs()->isTabVisible(1), c.Pipe) << c.Kind;
        EXPECT_EQ(dlg.WirePipeType(), QString::fromUtf8(c.Current)) << c.Kind;
        EXPECT_EQ(dlg.Tabs()->tabText(dlg.Tabs()->currentIndex()), QString::fromUtf8(c.Current)) << c.Kind;
        EXPECT_EQ(dlg.Location(), QStringLiteral("电气"));
    }
}

TEST(ResvLenSetTest, ShownModallyItAnswersOk)
{
    TfrmResvLenSet dlg;
    dlg.InitData(nullptr, QStringLiteral("BV/PC"), QString(), nullptr);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("预留长度设置"));
    dlg.edtValue->setText(QStringLiteral("0.2"));
    // Queued before exec(), which blocks until the dialog closes; the click on OK inside its event
    // loop is what ends it.
    QTimer::singleShot(0, &dlg, [&dlg] {
        testsupport::SaveWidgetScreenshot(dlg, QStringLiteral("resv_len_set.png"));
        dlg.Buttons()->button(QDialogButtonBox::Ok)->click();
    });
    EXPECT_EQ(dlg.exec(), QDialog::Accepted);
}

TEST(ResvLenSetTest, RowNumbersJoinTheOwnersNumbers)
{
    TResvLenItem root;
    root.AddRow(nullptr);
    TResvLenItem* second = root.AddRow(nullptr);
    TResvLenItem* sub = second->AddRow(nullptr);
    second->AddRow(nullptr);
    sub->AddRow(nullptr);
    sub->AddRow(nullptr);
    // The third row of sub, which is the first row of second, itself the second row of root: hence
    // "2.1.3". The root adds no number of its own.
    TResvLenItem* deep = sub->AddRow(nullptr);
    EXPECT_EQ(root.GetSNo(), QString());
    EXPECT_EQ(root.Row(0)->GetSNo(), QStringLiteral("1"));
    EXPECT_EQ(second->GetSNo(), QStringLiteral("2"));
    EXPECT_EQ(sub->GetSNo(), QStringLiteral("2.1"));
    EXPECT_EQ(second->Row(1)->GetSNo(), QStringLiteral("2.2"));
    EXPECT_EQ(deep->GetSNo(), QStringLiteral("2.1.3"));
    EXPECT_EQ(root.GetItem(5), nullptr);
    // A row without a component has no parameters and is nowhere eligible.
    EXPECT_EQ(deep->ResvLenParam(), nullptr);
    EXPECT_EQ(deep->RelateComp(), nullptr);
    EXPECT_FALSE(TfrmResvLenSet::IsEligible(nullptr, QStringLiteral("导线")));
}

TEST(ResvLenSetTest, OkRefusesAnEmptyOrNonNumericValue)
{
    TfrmResvLenSet dlg;
    dlg.InitData(nullptr, QStringLiteral("leadwire/"), QStringLiteral("默认计算规则"), nullptr);
    QStringList texts;
    SetMessageDlgHook([&texts](const QString& AText, TMsgDlgType, TMsgDlgButtons) {
        texts << AText;
        return qint32(mrOk);
    });
    // The dialog is never shown, so result() stays 0 unless the handler accepts. Blanks alone give
    // the same message as an empty text.
    for (const char* value : {"", "  ", "1.2.3"}) {
        dlg.edtValue->setText(QString::fromUtf8(value));
        dlg.btnOkClick();
        EXPECT_EQ(dlg.result(), 0) << value;
    }
    SetMessageDlgHook(nullptr);
    EXPECT_EQ(texts, QStringList({QStringLiteral("输入值不能为空"), QStringLiteral("输入值不能为空"), QStringLiteral("输入值必须为数值")}));
}
