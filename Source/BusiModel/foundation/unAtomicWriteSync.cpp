#include "BusiModel/foundation/unAtomicWrite.h"
#include "Platform/unFileSync.h"
#include <QSaveFile>
#include <cerrno>
#include <cstring>

bool TAtomicFileWriter::Sync()
{
    if (!IsOpen()) {
        Fail(QStringLiteral("文件未打开"));
        return false;
    }
    if (FFailed)
        return false;
    if (!FFile->flush()) {
        Fail(FFile->errorString());
        return false;
    }
    if (!platform::SyncFileData(FFile->handle())) {
        Fail(QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    return true;
}

void TAtomicFileWriter::MoveToThread(QThread* AThread)
{
    if (FFile)
        FFile->moveToThread(AThread);
}
