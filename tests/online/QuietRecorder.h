#pragma once
// Records every message box the model would show and every Qt message logged while it lives:
// the holders and the cloud library must show and log nothing.
#include "BusiModel/foundation/unMessageHook.h"
#include <QStringList>
#include <QtGlobal>

class TQuietRecorder {
public:
    TQuietRecorder()
    {
        Seen().clear();
        FOldBox = SetMessageBoxProc([](const QString& text, const QString&, TMsgBoxIcon) { Seen() << text; });
        FOldHandler = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) { Seen() << text; });
    }
    ~TQuietRecorder()
    {
        qInstallMessageHandler(FOldHandler);
        SetMessageBoxProc(FOldBox);
    }
    TQuietRecorder(const TQuietRecorder&) = delete;
    TQuietRecorder& operator=(const TQuietRecorder&) = delete;

    static QStringList& Seen()
    {
        static QStringList list;
        return list;
    }

private:
    TMessageBoxProc FOldBox;
    QtMessageHandler FOldHandler = nullptr;
};
