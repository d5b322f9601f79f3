#include "BusiModel/project/unCaDocument.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/foundation/crypto/unEnCryption.h"
#include "BusiModel/expressions/unCaSpecialityResvLenRule.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unCaConsts.h"
#include "BusiModel/foundation/unAtomicWrite.h"
#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unCaPersistent.h"
#include "BusiModel/foundation/unCaSAXHandler.h"
#include "BusiModel/foundation/unFileUtils.h"
#include "BusiModel/foundation/unInstallSettings.h"
#include "BusiModel/foundation/unMessageHook.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/project/unCaBackupSet.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "BusiModel/shapes/unCaDigitizerShapeList.h"
#include <exception>
#include <thread>
#include "BusiModel/project/unCaComponentList.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/project/unCaProjectSave.h"
#include "BusiModel/foundation/unCaPreparedSave.h"
#include "BusiModel/quantities/unCaCompSummary.h"
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QDirIterator>
#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QtEndian>

const QString TCaDocument::MainFileName = QStringLiteral("Kelu安装工程主文件.caf");
const QString TCaDocument::OldMainFileName = QStringLiteral("工程主文件.caf");
const QString RecoverQuestion = QStringLiteral("工程文件上次保存失败，可能已损坏！\r\n\r\n是否恢复到最后一次正确保存的结果？");

namespace {
const QString NoSavePathMessage = QStringLiteral("未设置文档保存路径！");
const QString InUseText = QStringLiteral("该工程文件已被使用！");
const QByteArray HeaderPlain = QByteArrayLiteral("<CALCEXPRDOC><HEADER ENCRYPT=\"F\" COMPRESS=\"F\">");
const QByteArray Tail = QByteArrayLiteral("</HEADER></CALCEXPRDOC>");
// Larger payloads are no main file of ours.
constexpr qint32 MaxPlainSize = 1 << 28;

// A shape writes the location text it holds, and a shape whose points changed holds none
// until someone asks for it again; reading a run of four or more points is such a change.
// Asked here, every shape is written with its location.
void SettleShapeLocations(TCaProject& APrj)
{
    auto* pages = dynamic_cast<TCaBluePrintList*>(APrj.GetBluePrintList());
    for (int p = 0; pages && p < pages->Count(); ++p) {
        TCaDigitizerShapeList* shapes = pages->GetBluePrint(p)->GetDigitizerShapeList();
        for (int i = 0; shapes && i < shapes->Count(); ++i)
            if (auto* shape = dynamic_cast<TCaDigitizerShape*>(shapes->GetShape(i)))
                (void)shape->GetShapeLocation();
    }
}
} // namespace

TCaDocument::TCaDocument(TObject* AOwner)
    : FOwner(AOwner), FDataObj(std::make_unique<TCaProject>()), FFileLocker(std::make_unique<TCaFileLocker>())
{
}

TCaDocument::~TCaDocument()
{
    LeaveModel();
    FDataObj.reset();
    (void)FFileLocker->UnLockFile();
}

void TCaDocument::EnterModel()
{
    // The project's rule files are found through the open document's folder.
    SetDocSavePath(FSavePath);
    SetDocProject(FDataObj.get());
    // Edits of the model that save the project (page picture edits) save it through here.
    SetDocSaveProject([this] {
        int code = -1;
        Save(code);
        return code;
    });
}

void TCaDocument::LeaveModel()
{
    if (GetDocProject() != FDataObj.get())
        return;
    SetDocProject(nullptr);
    SetDocSavePath(QString());
    SetDocSaveProject(nullptr);
}

void TCaDocument::SetSavePath(const QString& Value)
{
    FSavePath = Value.isEmpty() ? QString() : IncludeTrailingPathDelimiter(Value);
    FDataObj->SetLoadSavePath(Value);
    EnterModel();
}

void TCaDocument::Close()
{
    LeaveModel();
    FDataObj.reset();
    FDataObj = std::make_unique<TCaProject>();
}

void TCaDocument::Save(int& code)
{
    code = 1;
    // A save asked for from the message pump while one runs would write a half-built file.
    if (FSaving)
        return;
    if (FSavePath.isEmpty())
        throw ECaException(NoSavePathMessage);
    // What the open could not read would be lost for good by this save: only when the user
    // says so.
    if (!FDataObj->GetUnreadFiles().isEmpty()) {
        const QString question = UnreadFilesText(FDataObj->GetUnreadFiles())
            + QStringLiteral("\r\n\r\n保存后这些数据将永久丢失，是否仍然保存？");
        if (!OnAskSaveOverUnread || !OnAskSaveOverUnread(question))
            return;
        FDataObj->ClearUnreadFiles();
    }
    // The project stays locked across saves and save-as: its folder's marker file is held.
    if (!LockMarkFile(MarkFileName(FSavePath))) {
        ShowMessageBox(InUseText, QString(), mbiInformation);
        return;
    }
    FSaving = true;
    auto done = qScopeGuard([&] { FSaving = false; });
    (void)FDataObj->Calc();
    SettleShapeLocations(*FDataObj);
    FDataObj->SetLoadSavePath(FSavePath);
    SaveToFile(FSavePath, code);
    if (!SaveResvLenRules())
        code = 1;
}

bool TCaDocument::SaveResvLenRules()
{
    TCaSpecResvLenRuleList* rules = FDataObj->GetSpecResvLenRuleList();
    if (!rules || rules->GetCurrentFile().isEmpty())
        return true;
    QString file = rules->GetCurrentFile();
    // Saved under a new name: the project's rule file of the new folder takes the rules.
    const QString own = FSavePath + CaConsts::ResvLenRuleDir + CaConsts::PrjResvLenRuleFile;
    if (ExtractFileName(file) == CaConsts::PrjResvLenRuleFile)
        file = own;
    return rules->SaveToFile(file) == 0;
}

void TCaDocument::SaveToFile(const QString& AFolder, int& code)
{
    code = 1;
    try {
        WriteMainFile(AFolder, code);
        if (code == 0)
            FDataObj->SetCanBackup(true);
    } catch (const ECaException&) {
        FDataObj->SetCanBackup(false);
        code = 1;
    }
}

void TCaDocument::WriteMainFile(const QString& AFolder, int& code)
{
    code = 1;
    TCaProject& prj = *FDataObj;
    const QString folder = IncludeTrailingPathDelimiter(AFolder);
    FFileName = QFileInfo(folder + MainFileName).absoluteFilePath();
    const TCaBackupSet backups(folder);
    auto finish = qScopeGuard([&] {
        if (code == 0 && prj.GetPrjStatus() != psError)
            prj.SetPrjStatus(psRunning);
        else
            prj.SetPrjStatus(psError);
    });
    // psSaving allows backups; an automatic backup keeps its status and its permission.
    const bool keepsStatus = prj.GetPrjStatus() == psBackUp;
    const bool permitted = !keepsStatus || prj.GetCanBackup();
    const bool backUp = permitted && QFileInfo::exists(FFileName);
    // The copies of the save before stop being a set before the status says a save runs:
    // recovery never takes copies that a half-done refresh left from two saves, nor copies
    // that some earlier project left in a folder without main file.
    if (permitted)
        backups.Invalidate();
    if (!keepsStatus)
        prj.SetPrjStatus(psSaving);
    if (QFileInfo::exists(folder + OldMainFileName))
        QFile::remove(folder + OldMainFileName);
    if (!QDir().mkpath(folder))
        throw EInOutError(QStringLiteral("无法创建工程文件夹: ") + folder);
    // Every copy is made and the set marked complete before the first live file is replaced.
    // The sub-files' copies and the mark are made on a thread of their own while the files are
    // prepared, which replaces nothing.
    std::thread backing;
    std::exception_ptr backupFailed;
    const auto joinBacking = qScopeGuard([&] {
        if (backing.joinable())
            backing.join();
    });
    if (backUp) {
        if (!TCaBackupSet::BackUpFile(FFileName, FFileName + QStringLiteral(".bak")))
            throw EInOutError(QStringLiteral("无法备份工程主文件: ") + FFileName);
        const auto backUpAll = [&] {
            try {
                QStringList files = prj.BackUpAllFile();
                files.append(MainFileName);
                backups.Mark(files);
            } catch (...) {
                backupFailed = std::current_exception();
            }
        };
        if (ProjectSaveThreads() > 1)
            backing = std::thread(backUpAll);
        else
            backUpAll();
    }
    QFile::setPermissions(FFileName, QFile::permissions(FFileName) | QFileDevice::WriteOwner);

    // --- The sub-files are serialised on several threads first; their writers take the bytes.
    TCaPreparedFiles prepared;
    PrepareProjectFiles(prj, prepared);
    const TCaPreparedFilesScope preparedScope(&prepared);
    if (backing.joinable())
        backing.join();
    if (backupFailed)
        std::rethrow_exception(backupFailed);
    // ---

    // The main file is replaced only once every piece before it was written.
    TAtomicFileWriter writer(FFileName);
    if (!writer.Open())
        throw EInOutError(writer.ErrorString());
    bool written = writer.Write(HeaderPlain);
    try {
        written = SaveToXMLStream(&prj, writer.Device()) == 0 && written;
    } catch (const ECaException&) {
        writer.Cancel();
        prj.SetPrjStatus(psError);
        throw;
    }
    written = writer.Write(Tail) && written;
    if (!written || prj.GetPrjStatus() == psError) {
        writer.Cancel();
        prj.SetPrjStatus(psError);
        throw EWriteError(QStringLiteral("工程文件保存失败: ") + FFileName);
    }
    if (!writer.Commit()) {
        prj.SetPrjStatus(psError);
        throw EWriteError(writer.ErrorString());
    }
    prj.SetDirty(false);
    code = 0;
    bool bits = false;
    try {
        bits = prj.GetIDs().SaveBitSetToFile(folder);
    } catch (const ECaException&) {
        bits = false;
    }
    if (!bits)
        code = 1;
    if (prj.GetFileVer() < QStringLiteral("1.00.0005")) {
        prj.GetCaComponentList()->ClearOldPrjFile();
        prj.GetCompSummaryListObj()->ClearOldPrjFile();
        if (auto* sets = dynamic_cast<TCaComponentSetList*>(prj.GetComponentSetList()))
            sets->ClearOldPrjFile();
    }
}

// --- Reading -------------------------------------------------------------------------------------

void TCaDocument::MakeSAXFile(const QString& ASource, QString& ADest)
{
    ADest.clear();
    QFile source(ASource);
    if (!source.open(QIODevice::ReadOnly))
        throw EInOutError(QStringLiteral("无法打开工程文件: ") + ASource);
    const QByteArray bytes = source.readAll();
    static const QRegularExpression header(QStringLiteral("<HEADER\\s+ENCRYPT=\"([^\"]*)\"\\s+COMPRESS=\"([^\"]*)\""));
    const QRegularExpressionMatch m = header.match(QString::fromLatin1(bytes.left(4096)));
    if (!m.hasMatch() || !SameText(m.captured(1), QStringLiteral("T")) || !SameText(m.captured(2), QStringLiteral("T")))
        return;
    // Latin-1 keeps byte positions, so the match's positions are the file's.
    const qsizetype start = bytes.indexOf("<THEDATA", m.capturedEnd(0));
    const qsizetype cdata = bytes.indexOf("<![CDATA[", start);
    const qsizetype cdataEnd = bytes.indexOf("]]>", cdata);
    const qsizetype end = bytes.indexOf("</THEDATA>", cdataEnd);
    if (start < 0 || cdata < 0 || cdataEnd < 0 || end < 0)
        return;
    const QByteArray payload = bytes.mid(cdata + 9, cdataEnd - cdata - 9);
    TEnCryption cipher;
    cipher.initdeskey(InstallSettings().DocKeyText.toUtf8());
    const QByteArray packed = cipher.desDecrypt(QString::fromLatin1(payload));
    const qint32 length = packed.size() >= 4 ? qFromLittleEndian<qint32>(packed.constData()) : -1;
    QByteArray plain;
    if (length >= 0 && length <= MaxPlainSize) {
        // The packer's own form: a big-endian length before the zlib stream.
        QByteArray framed(4, '\0');
        qToBigEndian<quint32>(quint32(length), framed.data());
        plain = qUncompress(framed + packed.mid(4));
    }
    if (length < 0 || length > MaxPlainSize || plain.size() != length)
        throw EXMLError(QStringLiteral("工程文件的加密数据已损坏，无法读取: ") + ASource);
    QByteArray text = bytes.left(start) + plain + bytes.mid(end + 10);
    text[m.capturedStart(1)] = 'F';
    text[m.capturedStart(2)] = 'F';
    const QString copy = TempPath() + QFileInfo(ASource).completeBaseName() + QStringLiteral(".sax");
    QString error;
    if (!AtomicWriteFile(copy, text, &error))
        throw EInOutError(error);
    ADest = copy;
}

void TCaDocument::ReadFromSAXXMLFile(const QString& ASource, int& code, const QString& AFolder)
{
    code = -1;
    const QString folder = IncludeTrailingPathDelimiter(AFolder.isEmpty() ? QFileInfo(ASource).absolutePath() : AFolder);
    FSavePath = folder;
    FDataObj->SetLoadSavePath(folder);
    EnterModel();
    FDataObj->SetPrjStatus(psLoading);
    SAXReadFile(ASource, FDataObj.get());
    FDataObj->MarkReadIDsUsed();
    code = 0;
}

// --- The lock ------------------------------------------------------------------------------------

QString TCaDocument::MarkFileName(const QString& AFolder, const QString& AMainFileName)
{
    return IncludeTrailingPathDelimiter(AFolder) + QStringLiteral("TmpData/")
        + (AMainFileName.isEmpty() ? MainFileName : AMainFileName) + QStringLiteral(".mk");
}

bool TCaDocument::LockMarkFile(const QString& AMarkFile)
{
    const QString file = QFileInfo(AMarkFile).absoluteFilePath();
    if (FFileLocker->GetFileHandle() != 0 && file == FLockedFile)
        return true;
    QDir().mkpath(QFileInfo(file).absolutePath());
    if (!QFileInfo::exists(file)) {
        QFile mark(file);
        (void)mark.open(QIODevice::WriteOnly | QIODevice::Append);
    }
    // The lock held so far stays until the new one is held.
    auto locker = std::make_unique<TCaFileLocker>();
    if (locker->LockedFile(file))
        return false;
    FFileLocker.swap(locker);
    FLockedFile = file;
    return true;
}

void TCaDocument::UnlockMarkFile()
{
    (void)FFileLocker->UnLockFile();
    FLockedFile.clear();
}

// --- Opening -------------------------------------------------------------------------------------

namespace {

const QString NotRecoveredMessage = QStringLiteral("未能找到最后一次保存结果，无法继续！");

// What the folder held before an open, so that a failed open leaves it as it found it: the
// entries it adds (rule folder, status, marker, settings) go again and the status file gets
// its bytes back, so an unfinished save is still seen as one.
class TFolderKeeper {
public:
    explicit TFolderKeeper(const QString& AFolder) : FFolder(AFolder)
    {
        FEntries = Entries();
        QFile status(StatusFile());
        FHadStatus = status.open(QIODevice::ReadOnly);
        if (FHadStatus)
            FStatus = status.readAll();
    }
    void Restore() const
    {
        QStringList added;
        for (const QString& entry : Entries())
            if (!FEntries.contains(entry))
                added << entry;
        // Parents sort before their children: a new folder goes with everything in it.
        std::sort(added.begin(), added.end());
        QString removedFolder;
        for (const QString& entry : added) {
            if (!removedFolder.isEmpty() && entry.startsWith(removedFolder))
                continue;
            const QString path = FFolder + entry;
            if (QFileInfo(path).isDir() && !QFileInfo(path).isSymLink()) {
                QDir(path).removeRecursively();
                removedFolder = entry + QLatin1Char('/');
            } else {
                QFile::remove(path);
            }
        }
        if (FHadStatus && QFileInfo::exists(StatusFile()))
            (void)AtomicWriteFile(StatusFile(), FStatus);
    }

private:
    QString StatusFile() const { return FFolder + QStringLiteral("TmpData/PrjStatus.mf"); }
    QSet<QString> Entries() const
    {
        QSet<QString> entries;
        if (!QFileInfo(FFolder).isDir())
            return entries;
        const QDir root(FFolder);
        QDirIterator it(FFolder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            entries.insert(root.relativeFilePath(it.next()));
        return entries;
    }

    QString FFolder;
    QSet<QString> FEntries;
    bool FHadStatus = false;
    QByteArray FStatus;
};

} // namespace

unCaDocument::TOpenResult OpenProjectDocument(TCaDocument& ADoc, const QString& AMainFile, const QString& AMarkFile,
                                              const std::function<bool(const QString& AQuestion)>& AAskRecover,
                                              QString& AMessage)
{
    AMessage.clear();
    const QFileInfo mainInfo(AMainFile);
    const QString folder = IncludeTrailingPathDelimiter(mainInfo.absolutePath());
    const QString missingMain = QStringLiteral("找不到工程主文件“%1”，无法打开！").arg(QDir::toNativeSeparators(mainInfo.absoluteFilePath()));
    if (!QFileInfo(folder).isDir()) {
        AMessage = missingMain;
        return orFailed;
    }
    const TFolderKeeper keeper(folder);
    const auto fail = [&](unCaDocument::TOpenResult AResult, const QString& AText) {
        ADoc.UnlockMarkFile();
        keeper.Restore();
        AMessage = AText;
        return AResult;
    };
    // The lock lies on the marker file, which no save replaces.
    if (!ADoc.LockMarkFile(AMarkFile.isEmpty() ? TCaDocument::MarkFileName(folder, mainInfo.fileName()) : AMarkFile)) {
        keeper.Restore();
        AMessage = InUseText;
        return orInUse;
    }
    TCaProject& prj = *ADoc.GetDataObj();
    QFile status(folder + QStringLiteral("TmpData/PrjStatus.mf"));
    QString setReason;
    bool recoverAsked = false;
    if (status.open(QIODevice::ReadOnly) && status.readAll().trimmed() == "2" && AAskRecover
        && AAskRecover(RecoverQuestion)) {
        recoverAsked = true;
        prj.SetLoadSavePath(folder);
        QStringList names;
        if (TCaBackupSet(folder).Verify(names, setReason)) {
            if (!prj.RestoreAllFile(mainInfo.fileName(), setReason))
                return fail(orNotRecovered, NotRecoveredMessage + QStringLiteral("\r\n") + setReason);
            setReason.clear();
        }
        // Without a complete set the save never got to replace a live file: they are read as
        // they are.
    }
    if (!QFileInfo(AMainFile).isFile())
        return fail(orFailed, missingMain);
    // The path first, so that the folder name also opens the project's settings file.
    prj.SetLoadSavePath(folder);
    prj.SetSaveDirName(QFileInfo(AMainFile).absoluteDir().dirName());
    QString copy;
    try {
        if (!prj.GetIDs().OpenBitSetFromFile(folder))
            throw EInOutError(QStringLiteral("GeneratorIDSet.bs"));
        ADoc.MakeSAXFile(AMainFile, copy);
        int code = -1;
        ADoc.ReadFromSAXXMLFile(copy.isEmpty() ? AMainFile : copy, code, folder);
    } catch (const ECaException& e) {
        if (!copy.isEmpty())
            QFile::remove(copy);
        if (recoverAsked && !setReason.isEmpty())
            return fail(orNotRecovered, NotRecoveredMessage + QStringLiteral("\r\n") + setReason + QStringLiteral("\r\n") + e.Message());
        return fail(orFailed, QStringLiteral("工程文件已损坏，打开失败！\r\n") + e.Message());
    }
    if (!copy.isEmpty())
        QFile::remove(copy);
    ADoc.SetFileName(AMainFile);
    prj.SetPrjStatus(psRunning);
    if (!prj.GetUnreadFiles().isEmpty())
        AMessage = UnreadFilesText(prj.GetUnreadFiles());
    return orOpened;
}

QString UnreadFilesText(const QStringList& AFiles)
{
    QStringList shown;
    for (const QString& file : AFiles)
        shown << QDir::toNativeSeparators(file);
    return QStringLiteral("以下工程文件缺失或无法读取，其中的数据未能打开：\r\n") + shown.join(QStringLiteral("\r\n"));
}
