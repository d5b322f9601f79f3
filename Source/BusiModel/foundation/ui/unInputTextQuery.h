#pragma once
#include <QString>

class QWidget;

// A modal box centred on the screen with the prompt, a one-line edit of at most 255
// characters holding text (selected) and an OK button. True with the edited text when OK was
// pressed; false, text unchanged, when the box was closed otherwise.
bool InputTextQuery(const QString& ACaption, const QString& APrompt, QString& AText, QWidget* AParent = nullptr);
