#pragma once
// The tool bar layout of the drawing view: which option panels sit on the tool bar instead of
// in the option bag, and whether the bag is open. Kept in "ToolSetting.tsf" of the per-user data
// folder: plain text, one control name per line, each line ending in CR LF; the bag's name
// "pnlbag", as the last line only, stands for an open bag.
#include <QString>
#include <QStringList>

class QWidget;

inline const QString ToolSettingFileName = QStringLiteral("ToolSetting.tsf");
inline const QString ToolSettingBagName = QStringLiteral("pnlbag");
// Longer files are no layout of ours.
constexpr qint64 ToolSettingMaxBytes = 64 * 1024;

// AppPath() + "ToolSetting.tsf".
QString ToolSettingFile();
// The lines of the file (CR LF, LF or CR; no empty last line for a final break). False with
// the reason for a file that cannot be read or is too large to be a layout.
bool ReadToolSettingLines(const QString& AFile, QStringList& ALines, QString* AError = nullptr);
// The lines written through a temporary file; false (the old file kept) with the reason.
bool WriteToolSettingLines(const QString& AFile, const QStringList& ALines, QString* AError = nullptr);

// The option panels inside ABag and ATools, in the order they are laid out.
QList<QWidget*> ToolSettingChildren(const QWidget* APanel);
// The widths the layout works with.
int ToolSettingWidth(const QWidget* AControl);
// Sum of the widths of the visible children.
int GetVisibleChildWidth(const QWidget* APanel);
// Each named child of the bag (names compared ignoring case) moves to the tool area, which
// widens by it and shows; the bag opens when the last line is the bag's name. Other lines
// are skipped.
void ApplyToolSettingTo(QWidget* ABag, QWidget* ATools, const QStringList& ANames);
// The file's lines for the layout: the tool area's visible children, then the bag's name when
// the bag is open.
QStringList ToolSettingLinesOf(const QWidget* ABag, const QWidget* ATools);
// The panel goes back into the bag; the area narrows by it, or hides when it is empty.
void MoveToolToBag(QWidget* APanel, QWidget* ABag, QWidget* ATools);
