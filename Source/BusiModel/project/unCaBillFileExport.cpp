/*
 * Takes a project's bill items from the first checks to the message that the file is written.
 * ExportBillFile refuses what it cannot export, asks for options and a path through the caller's
 * dialogs, and then lets one of two writers fill a temporary file. The provincial kinds go out as
 * GB2312 XML, while the valuation kind is exported, enciphered and wrapped. Both writers switch
 * the global XMLWriteMode for the project's export and put it back afterwards. The target is
 * touched only by the copy at the end, so a failed export leaves an existing file as it was.
 */
#include "BusiModel/project/unCaBillFileExport.h"
#include "BusiModel/bills/unCaQDDELibrary.h"
#include "BusiModel/foundation/crypto/unSMxCryption.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unAtomicWrite.h"
#include "BusiModel/foundation/unCaXMLUtils.h"
#include "BusiModel/foundation/unDiskSpace.h"
#include "BusiModel/foundation/unGB2312Stream.h"
#include "BusiModel/foundation/unInstallSettings.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/foundation/unValidFileName.h"
#include "BusiModel/project/unCaProject.h"
#include <QFileInfo>
#include <QStringBuilder>
#include <QTemporaryFile>
#include <memory>

namespace {

// XMLWriteMode is global, so the old value must come back on every way out, exceptions included.
// Copying is deleted because a second destructor would restore the mode a second time, perhaps
// over a newer value.
class TXMLWriteModeGuard {
public:
    explicit TXMLWriteModeGuard(int AMode) : FOld(XMLWriteMode) { XMLWriteMode = AMode; }
    ~TXMLWriteModeGuard() { XMLWriteMode = FOld; }
    TXMLWriteModeGuard(const TXMLWriteModeGuard&) = delete;
    TXMLWriteModeGuard& operator=(const TXMLWriteModeGuard&) = delete;

private:
    int FOld;
};

// Points at string literals, which live as long as the program, so nothing here is owned or freed.
struct TKindTexts {
    const char16_t* Caption;
    const char16_t* FileSuffix;
    const char16_t* FilterText;
    const char16_t* Ext;
    const char16_t* Done;
};

const TKindTexts& TextsOf(TCaBillFileKind AKind)
{
    // Indexed directly by TCaBillFileKind, so the rows must stand in the order of the enum:
    // bfkValuation has the value 3 and takes the fourth row with ".kl2". A new kind needs its row
    // at the same position.
    static const TKindTexts texts[] = {
        {u"08福建省清单文件导出选项", u"_08_福建省工程量清单文件", u"福建省投标清单文件格式(*", u".xml",
         u"省站工程量清单文件导出完毕！"},
        {u"06福建省清单文件导出选项", u"_06_福建省工程量清单文件", u"福建省投标清单文件格式(*", u".xml",
         u"省站工程量清单文件导出完毕！"},
        {u"其它省份清单文件导出选项", u"_其它省份工程量清单文件", u"其它省份投标清单文件格式(*", u".xml",
         u"其它省份工程量清单文件导出完毕！"},
        {u"Norvex工程信息交换文件导出选项", u"_Norvex安装工程信息交换文件", u"Norvex工程信息交换文件格式(*", u".kl2",
         u"Norvex工程信息交换文件导出完毕！"},
    };
    return texts[AKind];
}

void Inform(const QString& AText) { MessageDlg(AText, mtInformation, MsgDlgButtons({mbOK})); }
void ShowError(const QString& AText) { MessageDlg(AText, mtError, MsgDlgButtons({mbOK})); }

// A fresh, open temporary file in the program's temporary folder, named after the target.
std::unique_ptr<QTemporaryFile> NewTempFile(const QString& ATarget)
{
    // QTemporaryFile replaces the six X with characters that make the name unique, so two exports
    // to the same file name do not collide. The target "D:/out/a.xml" gives "a.xml~" and six
    // characters in the temporary folder.
    auto file = std::make_unique<QTemporaryFile>(TempPath() + QFileInfo(ATarget).fileName() + QStringLiteral("~XXXXXX"));
    if (!file->open())
        throw EWriteError(WriteErrorMessage());
    return file;
}

// Buffered data may fail only when it is flushed. The result is therefore taken before close(),
// which ignores errors of its own flush.
void CloseChecked(QTemporaryFile& AFile)
{
    const bool ok = AFile.flush() && AFile.error() == QFileDevice::NoError;
    AFile.close();
    if (!ok)
        throw EWriteError(WriteErrorMessage());
}

// The body of the provincial file; the project's message when its writer failed.
void WriteProvincialFile(TCaProject* AProject, TCaBillFileKind AKind, QTemporaryFile& AFile, bool AAutoFB,
                         const QString& AName, const QString& AUnitType)
{
    TXMLWriteModeGuard mode(0);
    TGB2312Stream stream(&AFile);
    WriteXMLText(&stream, BillFileHead(AKind), 0);
    // Only the 2005 kind has its own export calls; bfkOtherProvince shares those of bfkSJQD2008
    // and differs in the head alone. Budget projects also pass the unit type.
    const bool is06 = AKind == bfkSJQD2005;
    int result;
    if (AProject->PrjIsBudget())
        result = is06 ? AProject->ExportSJQD_06ForBudget(&stream, AAutoFB, AName, AUnitType)
                      : AProject->ExportSJQDForBudget(&stream, AAutoFB, AName, AUnitType);
    else
        result = is06 ? AProject->ExportSJQD_06(&stream, AAutoFB, AName) : AProject->ExportSJQD(&stream, AAutoFB, AName);
    // The exception leaves before the closing tag is written; ExportBillFile catches it and shows
    // the project's text.
    if (result != 0)
        throw ECaException(AProject->GetLastExportError());
    // Closes the root element that BillFileHead opened, so the two tag names have to stay the
    // same.
    WriteXMLText(&stream, u"</GCZJWJ>", 0);
}

// Works with two temporary files in turn: the first takes the plain export and is read back, the
// second takes the wrapper. AFile is a reference to the owning pointer because the object behind
// it is replaced, so a caller must not keep the old one.
void WriteValuationFile(TCaProject* AProject, std::unique_ptr<QTemporaryFile>& AFile, const QString& ATarget,
                        bool AAutoFB, const QString& AName, const QString& AUnitType, TSMxCryption* ACipher)
{
    QString body;
    {
        TXMLWriteModeGuard mode(1);
        const int result = AProject->PrjIsBudget()
                               ? AProject->ExportToValuationForBudget(AFile.get(), AAutoFB, AName, AUnitType)
                               : AProject->ExportToValuation(AFile.get(), AAutoFB, AName);
        if (result != 0)
            throw ECaException(AProject->GetLastExportError());
        // The export leaves the position at the end of the file; without the seek, readAll() would
        // return nothing.
        if (!AFile->flush() || !AFile->seek(0))
            throw EWriteError(WriteErrorMessage());
        // The texts as the system code page holds them.
        body = ToAnsiText(QString::fromUtf8(AFile->readAll()));
    }
    // Has to live until the end of the function, since ACipher may point at it. A cipher passed by
    // the caller is used but not owned.
    std::unique_ptr<TSMxCryption> own;
    if (!ACipher) {
        own = std::make_unique<TSMxCryption>(InstallSettings().QDDETemplateKeyText, cmECB, pmNorvexPadding);
        ACipher = own.get();
    }
    QString b64 = ACipher->EncryptString(body);
    // ValuationWrapper expects the body on one line.
    b64.remove(QStringLiteral("\r\n"));
    // Releasing the object deletes the plain export from the disk before the second file is made.
    AFile.reset();
    AFile = NewTempFile(ATarget);
    // Any list library other than ListLib2008 is written as "2017".
    const QString year = AProject->GetListLib() == ListLib2008 ? QStringLiteral("2008") : QStringLiteral("2017");
    WriteXMLText(AFile.get(), ValuationWrapper(year, b64), 1);
}

// Copies the finished temporary file over the target: the target is either the old file or
// the whole new one.
bool CopyOver(QTemporaryFile& AFile, const QString& ATarget)
{
    // CloseChecked closed the file; opening a QTemporaryFile that already has its name reopens the
    // same file instead of making a new one.
    if (!AFile.open() || !AFile.seek(0))
        return false;
    TAtomicFileWriter writer(ATarget);
    if (!writer.Open())
        return false;
    while (!AFile.atEnd()) {
        // Copies in pieces of 1 MiB, so a file of 2.5 MiB takes three rounds. An empty piece
        // before the end means a read error, and returning there also keeps the loop from running
        // forever.
        const QByteArray chunk = AFile.read(1 << 20);
        if (chunk.isEmpty() || !writer.Write(chunk))
            return false;
    }
    AFile.close();
    return writer.Commit();
}

} // namespace

QString BillFileHead(TCaBillFileKind AKind)
{
    // Only the guideline title depends on the kind; whatever is neither 2005 nor another province
    // gets the 2008 title. The head declares GB2312, which holds because WriteProvincialFile sends
    // it through TGB2312Stream.
    const char16_t* guideline = AKind == bfkSJQD2005      ? u"《福建省建设工程造价电子数据交换导则》2005"
                                : AKind == bfkOtherProvince ? u"《其它省份建设工程造价电子数据交换导则》2011"
                                                            : u"《福建省建设工程造价电子数据交换导则》2008";
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"GB2312\"?><GCZJWJ WJMC=\"") % QStringView(guideline) %
           QStringLiteral("\" Ver=\"1.0\" BZLB=\"工程量清单\">");
}

// Nothing is escaped here: the Base64 alphabet has no "]", so the body cannot end the CDATA
// section early, and the year must be plain text such as "2008".
QString ValuationWrapper(const QString& AListingYear, const QString& ABase64Body)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>") %
           QStringLiteral("<NorvexDoc name=\"Norvex工程信息交换文件\" version=\"2.0\" listing=\"") % AListingYear %
           QStringLiteral("\">") % QStringLiteral("<SoftInfo name=\"Kelu安装\" version=\"V4.9.1(Zeduv210816)\" />") %
           QStringLiteral("<![CDATA[") % ABase64Body % QStringLiteral("]]>") % QStringLiteral("</NorvexDoc>");
}

// False covers refusals, cancelled dialogs and failures alike, so the result alone does not tell
// them apart.
bool ExportBillFile(TCaProject* AProject, TCaBillFileKind AKind, const QString& ADisplayStyle, const QString& AUnitType,
                    const TCaBillExportDialogs& ADialogs, TSMxCryption* ACipher)
{
    if (ADisplayStyle.trimmed() == QStringLiteral("定额")) {
        Inform(QStringLiteral("目前不支持只导定额数据!"));
        return false;
    }
    if (!AProject)
        return false;
    const QString prjName = AProject->GetPrjName();
    // The project name becomes the start of the proposed file name, so it is checked before a
    // dialog opens.
    if (!IsValidFileName(prjName)) {
        QString text = QStringLiteral("无法导出文件，项目名称中不能包含下列任何字符之一:");
        for (QChar c : InvalidFileNameChars)
            text += c + QLatin1Char(' ');
        Inform(text + QStringLiteral("。"));
        return false;
    }
    const TKindTexts& texts = TextsOf(AKind);
    bool autoFB = true;
    QString sectionName;
    // A dialog function that was not set counts as cancelled. The automatic sections are on and
    // the section name is empty unless the dialog changes them.
    if (!ADialogs.ExecOptions || !ADialogs.ExecOptions(QString::fromUtf16(texts.Caption), autoFB, sectionName))
        return false;
    const QString ext = QString::fromUtf16(texts.Ext);
    // For the 2008 kind this gives "福建省投标清单文件格式(*.xml)|*.xml".
    const QString filter = QString::fromUtf16(texts.FilterText) % ext % QStringLiteral(")|*") % ext;
    QString target;
    if (!ADialogs.ExecSave || !ADialogs.ExecSave(prjName + QString::fromUtf16(texts.FileSuffix) + ext, filter, ext, target))
        return false;
    // "plan" becomes "plan.xml", while "plan.v2" already has a suffix and stays. This comes before
    // the overwrite question, which must ask about the final name.
    if (QFileInfo(target).suffix().isEmpty())
        target += ext;
    if (QFileInfo::exists(target) &&
        MessageDlg(QStringLiteral("文件已存在，要覆盖吗？"), mtConfirmation, MsgDlgButtons({mbYes, mbNo})) != mrYes)
        return false;

    // Declared outside the try block because the copy below still needs it; on an early return its
    // destructor deletes the file.
    std::unique_ptr<QTemporaryFile> temp;
    try {
        temp = NewTempFile(target);
        if (AKind == bfkValuation)
            WriteValuationFile(AProject, temp, target, autoFB, sectionName, AUnitType, ACipher);
        else
            WriteProvincialFile(AProject, AKind, *temp, autoFB, sectionName, AUnitType);
        CloseChecked(*temp);
    } catch (const ECaException& e) {
        // Nothing half-written reaches the target; the temporary file goes with its object.
        ShowError(e.Message());
        return false;
    }
    if (SameText(QFileInfo(temp->fileName()).absoluteFilePath(), QFileInfo(target).absoluteFilePath()))
        return false;
    if (!EnoughDiskSpaceFor(temp->fileName(), target)) {
        // The finished export is kept on the disk when there is no room for the copy; after a
        // failed copy it is deleted.
        temp->setAutoRemove(false);
        Inform(QStringLiteral("磁盘空间不足,保存失败!\r请使用\"另存为\"功能将文件保存到有足够空间的磁盘."));
        return false;
    }
    const bool copied = CopyOver(*temp, target);
    // Deletes the temporary file before a message box waits for the user.
    temp.reset();
    if (!copied) {
        Inform(QStringLiteral("复制文件错误,保存失败!\r请使用\"另存为\"功能将文件保存到有读写权限的磁盘."));
        return false;
    }
    Inform(QString::fromUtf16(texts.Done));
    return true;
}
