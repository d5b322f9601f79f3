#pragma once
// The input methods of the desktop, as far as a program can learn them.
#include <QStringList>

namespace platform {
// The names of the input methods the desktop offers this program, in the desktop's order,
// without repeats: Qt's input method modules (QT_IM_MODULES, else QT_IM_MODULE, lists
// separated by ";") followed by the X input method server (XMODIFIERS "@im=name"). Empty
// where the desktop names none.
QStringList InstalledInputMethods();
}
