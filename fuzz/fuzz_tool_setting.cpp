// Feeds arbitrary bytes as "ToolSetting.tsf" to the drawing view's tool bar layout reader: it
// never fails on what it could read, moves only options that exist, and the layout it gives is
// written, read back to the same layout and written again with the same bytes.
#include "fuzz_support.h"
#include "Drawing/view/unToolSetting.h"
#include <QApplication>
#include <QHBoxLayout>
#include <QWidget>
#include <memory>

namespace {

const char* const Options[] = {"pnlHint", "pnlColor", "pnlIcon", "Panel2", "pnlShow"};

struct TBar {
    TBar()
    {
        Bag.setObjectName(QStringLiteral("pnlbag"));
        Tools.setObjectName(QStringLiteral("pnlFTools"));
        new QHBoxLayout(&Bag);
        new QHBoxLayout(&Tools);
        for (const char* name : Options) {
            auto* panel = new QWidget(&Bag);
            panel->setObjectName(QString::fromLatin1(name));
            Bag.layout()->addWidget(panel);
        }
        Bag.hide();
        Tools.hide();
    }
    QWidget Bag;
    QWidget Tools;
};

QApplication& App()
{
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

void CheckOptions(const TBar& ABar)
{
    QStringList all;
    for (const QWidget* w : ToolSettingChildren(&ABar.Bag))
        all << w->objectName();
    for (const QWidget* w : ToolSettingChildren(&ABar.Tools))
        all << w->objectName();
    all.sort();
    QStringList want;
    for (const char* name : Options)
        want << QString::fromLatin1(name);
    want.sort();
    if (all != want)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    (void)App();
    const QString file = FuzzFolder() + ToolSettingFileName;
    FuzzWriteBytes(file, data, size);
    QStringList lines;
    if (!ReadToolSettingLines(file, lines))
        return 0;
    TBar first;
    ApplyToolSettingTo(&first.Bag, &first.Tools, lines);
    CheckOptions(first);
    const QStringList layout = ToolSettingLinesOf(&first.Bag, &first.Tools);
    if (!WriteToolSettingLines(file, layout))
        std::abort();
    const QByteArray written = FuzzReadBytes(file);
    QStringList again;
    if (!ReadToolSettingLines(file, again) || again != layout)
        std::abort();
    TBar second;
    ApplyToolSettingTo(&second.Bag, &second.Tools, again);
    CheckOptions(second);
    if (ToolSettingLinesOf(&second.Bag, &second.Tools) != layout)
        std::abort();
    if (!WriteToolSettingLines(file, layout) || FuzzReadBytes(file) != written)
        std::abort();
    return 0;
}
