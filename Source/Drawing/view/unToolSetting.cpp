/*
 * Stores the tool bar layout as lines of names and applies it by moving panels between the layouts
 * of the bag and the tool area. Reading and writing handle plain lines; applying and collecting
 * translate between those lines and the widgets. The tool area's minimum width is a running sum
 * that applying builds up and moving back reduces.
 */
#include "Drawing/view/unToolSetting.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unAtomicWrite.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <QFile>
#include <QLayout>
#include <QWidget>

QString ToolSettingFile() { return AppPath() + ToolSettingFileName; }

bool ReadToolSettingLines(const QString& AFile, QStringList& ALines, QString* AError)
{
    // Cleared first, so a failed read leaves an empty list rather than old lines.
    ALines.clear();
    QFile file(AFile);
    if (!file.open(QIODevice::ReadOnly)) {
        if (AError)
            *AError = QStringLiteral("无法读取工具栏布局文件：") + AFile;
        return false;
    }
    if (file.size() > ToolSettingMaxBytes) {
        if (AError)
            *AError = QStringLiteral("工具栏布局文件已损坏：") + AFile;
        return false;
    }
    // Control names are ASCII; any other byte stays one character, so nothing fails to decode.
    const QString text = QString::fromLatin1(file.readAll());
    // Splits by hand to take all three line breaks: "a", CR LF, "b", LF gives two lines, while an
    // empty line in the middle is kept.
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\r' && text[i] != u'\n')
            continue;
        ALines << text.mid(start, i - start);
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        ALines << text.mid(start);
    return true;
}

bool WriteToolSettingLines(const QString& AFile, const QStringList& ALines, QString* AError)
{
    QByteArray bytes;
    for (const QString& line : ALines)
        bytes += line.toLatin1() + "\r\n";
    return AtomicWriteFile(AFile, bytes, AError);
}

QList<QWidget*> ToolSettingChildren(const QWidget* APanel)
{
    QList<QWidget*> result;
    QLayout* layout = APanel ? APanel->layout() : nullptr;
    // Spacers and widgets with another parent are skipped; a null panel or one without a layout
    // gives an empty list.
    for (int i = 0; layout && i < layout->count(); ++i)
        if (QWidget* w = layout->itemAt(i)->widget(); w && w->parentWidget() == APanel)
            result << w;
    return result;
}

int ToolSettingWidth(const QWidget* AControl) { return AControl->sizeHint().width(); }

int GetVisibleChildWidth(const QWidget* APanel)
{
    int width = 0;
    for (const QWidget* w : ToolSettingChildren(APanel))
        if (!w->isHidden())
            width += ToolSettingWidth(w);
    return width;
}

void ApplyToolSettingTo(QWidget* ABag, QWidget* ATools, const QStringList& ANames)
{
    bool lastIsBag = false;
    for (const QString& name : ANames) {
        for (QWidget* child : ToolSettingChildren(ABag)) {
            if (!SameText(child->objectName(), name))
                continue;
            const int width = ToolSettingWidth(child);
            // Computed before the move, while the area may still be empty. Panels 80 and 50 wide
            // give a minimum of 81, then 131.
            ATools->setMinimumWidth(ToolSettingChildren(ATools).isEmpty() ? width + 1 : ATools->minimumWidth() + width);
            // Changing the parent can alter a widget's hidden state, so it is noted here and put
            // back after the move.
            const bool hidden = child->isHidden();
            ATools->layout()->addWidget(child);
            child->setHidden(hidden);
            ATools->show();
            break;
        }
        // Overwritten for each line, so the bag's name counts just when it comes last.
        lastIsBag = SameText(name, QStringLiteral("pnlBag"));
    }
    if (lastIsBag)
        ABag->show();
}

QStringList ToolSettingLinesOf(const QWidget* ABag, const QWidget* ATools)
{
    QStringList lines;
    for (const QWidget* child : ToolSettingChildren(ATools))
        if (!child->isHidden())
            lines << child->objectName();
    // Tests the widget's own hidden flag, which gives the right answer even while the window
    // around it is not shown.
    if (!ABag->isHidden())
        lines << ABag->objectName();
    return lines;
}

void MoveToolToBag(QWidget* APanel, QWidget* ABag, QWidget* ATools)
{
    const bool hidden = APanel->isHidden();
    ABag->layout()->addWidget(APanel);
    APanel->setHidden(hidden);
    // The panel has already left, so this looks at what remains: 131 less 50 gives 81. An emptied
    // area keeps its old minimum, which the next applied panel replaces.
    if (!ToolSettingChildren(ATools).isEmpty())
        ATools->setMinimumWidth(std::max(0, ATools->minimumWidth() - ToolSettingWidth(APanel)));
    else
        ATools->hide();
}
