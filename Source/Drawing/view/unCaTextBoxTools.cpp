/*
 * Small helpers without state of their own: they build align buttons, align a whole text box and
 * preview a font and colour on it.
 */
#include "Drawing/view/unCaTextBoxTools.h"
#include <QBoxLayout>
#include <QButtonGroup>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QToolButton>

QToolButton* AddAlignButton(QWidget* AParent, QButtonGroup* AGroup, QBoxLayout* ARow, const char* AName,
                            const QString& AText)
{
    auto* b = new QToolButton(AParent);
    b->setObjectName(QString::fromLatin1(AName));
    b->setText(AText);
    b->setCheckable(true);
    AGroup->addButton(b);
    ARow->addWidget(b);
    return b;
}

void AlignTextBox(QPlainTextEdit* AEdit, Qt::Alignment AAlign)
{
    // A separate cursor selects the document, so the user's own caret and selection stay as they
    // are.
    QTextCursor cursor(AEdit->document());
    cursor.select(QTextCursor::Document);
    QTextBlockFormat format;
    format.setAlignment(AAlign);
    // Merging changes the alignment and leaves the other paragraph settings alone.
    cursor.mergeBlockFormat(format);
}

void PreviewTextBoxFont(QPlainTextEdit* AEdit, const QString& AFontName, int ASize, TColor AFontColor)
{
    QFont font = AEdit->font();
    if (!AFontName.isEmpty())
        font.setFamily(AFontName);
    // Qt needs a point size above zero, so 0 or less becomes 1.
    font.setPointSize(qMax(1, ASize));
    AEdit->setFont(font);
    QPalette palette = AEdit->palette();
    palette.setColor(QPalette::Text, ToQColor(Color32(AFontColor)));
    AEdit->setPalette(palette);
}
