#pragma once
// The one-line input box as the model asks for it (a project password, a name). The user
// interface installs the program's input dialog here; without it every question counts as
// cancelled, so the model never links a widget library.
#include <QString>
#include <functional>

// Shows the box with the caption, the prompt and text as its default answer; a non-null
// passwordChar hides the typed characters behind it. True with the answer in text when the
// user confirmed; false (text unchanged) when he cancelled.
using TInputBoxHook =
    std::function<bool(const QString& caption, const QString& prompt, QString& text, QChar passwordChar)>;

// Installs the box (an empty function removes it) and answers the one it replaced.
TInputBoxHook SetInputBoxHook(TInputBoxHook hook);
// Asks through the installed box; false when none is installed.
bool InputBoxQuery(const QString& caption, const QString& prompt, QString& text, QChar passwordChar = QChar());
