#pragma once
#include <QString>

class QWidget;

// A modal box centred on the screen, laid out in dialog units, with the prompt, a one-line edit
// of at most 255 characters holding text (selected; a longer text is shown whole and can only
// shrink) and one OK button. True with the edited text when OK was
// pressed; false, text unchanged, when the box was closed otherwise.
bool InputTextQuery(const QString& ACaption, const QString& APrompt, QString& AText, QWidget* AParent = nullptr);
