#include "BusiModel/foundation/unCaStorage.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unCaSAXHandler.h"
#include "BusiModel/foundation/unCaXMLUtils.h"
#include "BusiModel/foundation/unFileUtils.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <QDir>
#include <QScopeGuard>
#include <QFileInfo>
#include "BusiModel/foundation/unAtomicWrite.h"
#include "BusiModel/foundation/unCaPreparedSave.h"

TCaStorageData::TCaStorageData() : FGUID(NewGUIDString()) { }

void TCaStorageData::Assign(const TObject* Src)
{
    if (auto* s = Supports<const TCaStorageData>(Src))
        FParentID = s->FGUID;
    FIsModified = true;
}

void TCaStorageData::AssignAll(const TObject* Src)
{
    if (auto* s = Supports<const TCaStorageData>(Src)) {
        FGUID = s->FGUID;
        FParentID = s->FGUID;
    }
    FIsModified = true;
}

int TCaStorageData::WriteToStream(QIODevice* Stream)
{
    WriteText(Stream, QLatin1String("<SData GUID=\"") + XMLEncodeStr(FGUID) + QLatin1String("\" ParentID=\"") +
                          XMLEncodeStr(FParentID) + QLatin1String("\"></SData>"));
    return 0;
}

void TCaStorageData::ReadAttributes(const TCaSAXAttributes& Attrs)
{
    QString guid = Attrs.GetValueFromName("GUID");
    // The GUID names the object's file: anything but a plain name would steer the next
    // save outside its folder.
    if (!guid.isEmpty() && !IsPlainStorageName(guid))
        throw EXMLError(QStringLiteral("存储标识 GUID 不是合法的文件名：\"%1\"").arg(guid));
    FParentID = Attrs.GetValueFromName("ParentID");
    FGUID = std::move(guid);
    FIsModified = false;
}

namespace {

void ForceFileFolder(const QString& FileName) { QDir().mkpath(QFileInfo(FileName).absolutePath()); }

} // namespace

ICaStorage* TCaStorageOper::GetOwnerStorage() const { return Supports<ICaStorage>(FOwner); }

QString TCaStorageOper::GetOwnerNodeName() const
{
    ICaStorage* storage = GetOwnerStorage();
    return storage ? storage->GetStorageNodeName() : QString();
}

void TCaStorageOper::BackupFile(const QString& AFileName)
{
    const QString file = ExpandFileName(AFileName);
    ForceFileFolder(file);
    // A failed copy leaves the older copy as it was.
    if (QFileInfo(file).isFile())
        (void)CopyFileReplacing(file, file + QLatin1String(".bak"));
}

void TCaStorageOper::RestoreFile(const QString& AFileName)
{
    const QString file = ExpandFileName(AFileName);
    ForceFileFolder(file);
    QStringList files;
    SearchFiles(files, QFileInfo(file).absolutePath(), QStringLiteral("*.xml"), false, true);
    for (const QString& xml : files) {
        const QString bak = xml + QLatin1String(".bak");
        // A file whose copy fails stays as it was saved; the others are still put back.
        if (QFileInfo(bak).isFile())
            (void)CopyFileReplacing(bak, xml);
    }
}

int TCaStorageOper::LoadFromFile(const QString& AFileName)
{
    const QString file = ExpandFileName(AFileName);
    if (!QFileInfo(file).isFile())
        return -1;
    if (!FOwner || !Supports<IShSAXReader>(FOwner))
        return -1;
    // Status is sosDoing for the length of one load or save, on every way out.
    FStaus = sosDoing;
    const auto ready = qScopeGuard([this] { FStaus = sosReady; });
    SAXReadFile(file, FOwner);
    return 0;
}

int TCaStorageOper::SaveToFile(const QString& AFileName)
{
    // Bytes prepared on a thread are of one file each: another file is the main thread's.
    if (ThreadPreparesSave()) {
        NoteSaveNeedsMainThread();
        return 0;
    }
    if (!FOwner)
        return -1;
    auto* item = Supports<TCaPersistentBaseItem>(FOwner);
    if (!item && !Supports<ICaPersistent>(FOwner))
        return -1;
    const QString nodeName = GetOwnerNodeName();
    if (nodeName.isEmpty())
        return -1;
    const QString file = ExpandFileName(AFileName);
    const auto failed = [item] {
        if (ICaProject* prj = item ? item->GetProject() : nullptr)
            if (prj->GetPrjStatus() != psError)
                prj->SetPrjStatus(psError);
        return -1;
    };
    // --- A file written ahead on a thread is only committed here, in the save's own order.
    if (TCaPreparedFiles* ahead = TCaPreparedFiles::Active())
        if (std::unique_ptr<TAtomicFileWriter> written = ahead->TakeWritten(FOwner, file)) {
            FStaus = sosDoing;
            const auto committed = qScopeGuard([this] { FStaus = sosReady; });
            return written->Commit() ? 0 : failed();
        }
    // ---
    ForceFileFolder(file);
    // A file that stays read-only makes the open below fail, which is reported there.
    if (QFileInfo::exists(file))
        (void)ClearReadOnly(file);

    // Status is sosDoing for the length of one load or save, on every way out.
    FStaus = sosDoing;
    const auto ready = qScopeGuard([this] { FStaus = sosReady; });
    // Written beside the file and renamed over it once complete: a failed write leaves the
    // previous file as it was.
    TAtomicFileWriter out(file);
    if (!out.Open())
        throw EInOutError(QStringLiteral("无法创建文件“%1”：%2").arg(QDir::toNativeSeparators(file), out.ErrorString()));
    // Bytes prepared ahead of the save stand for what the writer would write now.
    QByteArray prepared;
    TCaPreparedFiles* files = TCaPreparedFiles::Active();
    if (files && files->Take(FOwner, prepared)) {
        if (!out.Write(prepared))
            return failed();
    } else if (SaveToXMLStream(FOwner, out.Device(), item ? nodeName : QString()) != 0) {
        // The node name goes to a persistent item only; any other writer names its own element.
        return -1;
    }
    if (!out.Commit()) {
        if (ICaProject* prj = item ? item->GetProject() : nullptr)
            if (prj->GetPrjStatus() != psError)
                prj->SetPrjStatus(psError);
        return -1;
    }
    return 0;
}

bool IsPlainStorageName(const QString& AName)
{
    if (AName.isEmpty() || AName.size() > 255 || AName.startsWith(QLatin1Char('.')))
        return false;
    for (const QChar c : AName)
        if (c.unicode() < 0x20 || c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':'))
            return false;
    return true;
}

QString StorageFilePath(const QString& AFilePath, const QString& AFileName)
{
    if (!AFileName.isEmpty() && !IsPlainStorageName(AFileName))
        throw EInOutError(QStringLiteral("存储文件名不合法：\"%1\"").arg(AFileName));
    return AFilePath.isEmpty() ? AFileName : IncludeTrailingPathDelimiter(AFilePath) + AFileName;
}
