/*
 * Fills a combo with the installed font families and maps "no selection" to an empty name both
 * ways.
 */
#include "Drawing/view/unCaFontComboBox.h"
#include <QFontDatabase>

TCaFontComboBox::TCaFontComboBox(QWidget* AParent) : QComboBox(AParent)
{
    addItems(QFontDatabase::families());
    setCurrentIndex(-1);
}

QString TCaFontComboBox::FontName() const
{
    return currentIndex() < 0 ? QString() : currentText();
}

void TCaFontComboBox::SetFontName(const QString& AName)
{
    if (AName.isEmpty()) {
        setCurrentIndex(-1);
        return;
    }
    // MatchFixedString ignores case, so "arial" selects an existing "Arial" instead of adding a
    // second entry.
    int i = findText(AName, Qt::MatchFixedString);
    if (i < 0) {
        insertItem(0, AName);
        i = 0;
    }
    setCurrentIndex(i);
}
