#include "unSessionRun.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "Platform/unServiceControl.h"
#include <QFile>

extern "C" __attribute__((visibility("default"))) int runAppA(const char* APath)
{
    if (!APath || !*APath)
        return 0;
    // GBK as the caller passes it; the file system's names are the local encoding.
    const QByteArray path = QFile::encodeName(AnsiToString(QByteArray(APath)));
    return TCaServiceManager::SpawnDetached({path.toStdString()}) ? 1 : 0;
}
