#pragma once
// What the note dialogs share for their text boxes: the align buttons, aligning every paragraph
// and the font preview.
#include "BusiModel/geometry/unBitmap32.h"
#include <Qt>

class QBoxLayout;
class QButtonGroup;
class QPlainTextEdit;
class QString;
class QToolButton;
class QWidget;

// A checkable button of the group, appended to the row.
QToolButton* AddAlignButton(QWidget* AParent, QButtonGroup* AGroup, QBoxLayout* ARow, const char* AName,
                            const QString& AText);
void AlignTextBox(QPlainTextEdit* AEdit, Qt::Alignment AAlign);
// The box's font takes the name (unless empty), the size and the colour.
void PreviewTextBoxFont(QPlainTextEdit* AEdit, const QString& AFontName, int ASize, TColor AFontColor);
