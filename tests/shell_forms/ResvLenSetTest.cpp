// The reserved-length dialog opens the tabs its kind text names.
#include "Shell/forms/fmResvLenSet.h"
#include "TestSupport.h"
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <gtest/gtest.h>

TEST(ResvLenSetTest, TheKindTextChoosesTheTabs)
{
    struct TCase {
        const char* Kind;
        bool Wire, Pipe;
        const char* Current;
    };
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
    QTimer::singleShot(0, &dlg, [&dlg] {
        testsupport::SaveWidgetScreenshot(dlg, QStringLiteral("resv_len_set.png"));
        dlg.Buttons()->button(QDialogButtonBox::Ok)->click();
    });
    EXPECT_EQ(dlg.exec(), QDialog::Accepted);
}
