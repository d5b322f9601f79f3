#pragma once
#include <QString>
#include <functional>

// The model shows message boxes through this hook so that it never links a widget library.
// The user interface installs the program's message dialog here; without it nothing is shown.
enum TMsgBoxIcon : quint8 { mbiInformation, mbiWarning, mbiError, mbiQuestion };

using TMessageBoxProc = std::function<void(const QString& text, const QString& caption, TMsgBoxIcon icon)>;

// Installs the dialog (an empty function removes it) and answers the one it replaced.
TMessageBoxProc SetMessageBoxProc(TMessageBoxProc proc);
// Shows a box with an OK button, owned by no window.
void ShowMessageBox(const QString& text, const QString& caption, TMsgBoxIcon icon);
