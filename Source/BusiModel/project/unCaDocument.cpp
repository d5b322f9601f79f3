#include "BusiModel/project/unCaDocument.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/foundation/crypto/unEnCryption.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unAtomicWrite.h"
#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unCaPersistent.h"
#include "BusiModel/foundation/unCaSAXHandler.h"
#include "BusiModel/foundation/unFileUtils.h"
#include "BusiModel/foundation/unInstallSettings.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/project/unCaComponentList.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/quantities/unCaCompSummary.h"
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QtEndian>

const QString TCaDocument::MainFileName = QStringLiteral("Kelu安装工程主文件.caf");
const QString TCaDocument::OldMainFileName = QStringLiteral("工程主文件.caf");
const QString RecoverQuestion = QStringLiteral("工程文件上次保存失败，可能已损坏！\r\n\r\n是否恢复到最后一次正确保存的结果？");

namespace {
const QString NoSavePathMessage = QStringLiteral("未设置文档保存路径！");
const QByteArray HeaderPlain = QByteArrayLiteral("<CALCEXPRDOC><HEADER ENCRYPT=\"F\" COMPRESS=\"F\">");
const QByteArray Tail = QByteArrayLiteral("</HEADER></CALCEXPRDOC>");
// Larger payloads are no main file of ours.
constexpr qint32 MaxPlainSize = 1 << 28;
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
    FSaving = true;
    auto done = qScopeGuard([&] { FSaving = false; });
    (void)FDataObj->Calc();
    FDataObj->SetLoadSavePath(FSavePath);
    SaveToFile(FSavePath, code);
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
    if (prj.GetPrjStatus() != psBackUp)
        prj.SetPrjStatus(psSaving);
    auto finish = qScopeGuard([&] {
        if (code == 0 && prj.GetPrjStatus() != psError)
            prj.SetPrjStatus(psRunning);
        else
            prj.SetPrjStatus(psError);
    });
    const QString folder = IncludeTrailingPathDelimiter(AFolder);
    FFileName = QFileInfo(folder + MainFileName).absoluteFilePath();
    if (QFileInfo::exists(folder + OldMainFileName))
        QFile::remove(folder + OldMainFileName);
    if (!QDir().mkpath(folder))
        throw EInOutError(QStringLiteral("无法创建工程文件夹: ") + folder);
    if (prj.GetCanBackup() && QFileInfo::exists(FFileName)) {
        if (!CopyFileReplacing(FFileName, FFileName + QStringLiteral(".bak")))
            throw EInOutError(QStringLiteral("无法备份工程主文件: ") + FFileName);
        prj.BackUpAllFile();
    }
    QFile::setPermissions(FFileName, QFile::permissions(FFileName) | QFileDevice::WriteOwner);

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

// --- Opening -------------------------------------------------------------------------------------

unCaDocument::TOpenResult OpenProjectDocument(TCaDocument& ADoc, const QString& AMainFile, const QString& AMarkFile,
                                              const std::function<bool(const QString& AQuestion)>& AAskRecover,
                                              QString& AMessage)
{
    AMessage.clear();
    if (ADoc.GetDataObjFileLocker()->LockedFile(AMarkFile.isEmpty() ? AMainFile : AMarkFile)) {
        AMessage = QStringLiteral("该工程文件已被使用！");
        return orInUse;
    }
    const QString folder = IncludeTrailingPathDelimiter(QFileInfo(AMainFile).absolutePath());
    QFile status(folder + QStringLiteral("TmpData/PrjStatus.mf"));
    if (status.open(QIODevice::ReadOnly) && status.readAll().trimmed() == "2" && AAskRecover
        && AAskRecover(RecoverQuestion)) {
        const QString bak = AMainFile + QStringLiteral(".bak");
        if (!QFileInfo::exists(bak)) {
            AMessage = QStringLiteral("未能找到最后一次保存结果，无法继续！");
            return orNotRecovered;
        }
        if (!CopyFileReplacing(bak, AMainFile)) {
            AMessage = QStringLiteral("未能找到最后一次保存结果，无法继续！");
            return orNotRecovered;
        }
        ADoc.GetDataObj()->SetLoadSavePath(folder);
        ADoc.GetDataObj()->RestoreAllFile();
    }
    TCaProject& prj = *ADoc.GetDataObj();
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
        AMessage = QStringLiteral("工程文件已损坏，打开失败！\r\n") + e.Message();
        return orFailed;
    }
    if (!copy.isEmpty())
        QFile::remove(copy);
    ADoc.SetFileName(AMainFile);
    prj.SetPrjStatus(psRunning);
    return orOpened;
}
