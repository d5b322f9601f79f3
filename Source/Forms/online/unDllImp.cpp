#include "Forms/online/unDllImp.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "Platform/unShell.h"
#include <QCoreApplication>
#include <QFileInfo>

namespace {

// Texts the libraries take as zero-terminated UTF-16 or as zero-terminated ANSI (GBK) bytes.
const char16_t* Wide(const QString& s) { return reinterpret_cast<const char16_t*>(s.utf16()); }

// A boolean comes back as one byte, non-zero meaning true.
using TBoolByte = unsigned char;

using TSetConfigPath = void(const char16_t*);
using TCompareSvrVersion = qint32(const char16_t*);
using TGetServerVersion = const char16_t*();
using TCallAvsOnlineUpdate = void();
using TBoolProc = TBoolByte();
using TInit = qint32(const char*, qint32, const char*, const char*);
using TTwoTexts = TBoolByte(const char*, const char*);
using TOneText = TBoolByte(const char*);
using TThreeTexts = TBoolByte(const char*, const char*, const char*);

} // namespace

TCaBaseDllHolder::TCaBaseDllHolder(QString ADllPath) : FDLLName(std::move(ADllPath))
{
    // Only the file of exactly that name: QLibrary would also try other prefixes and suffixes.
    if (FDLLName.isEmpty() || !QFileInfo(FDLLName).isFile())
        return;
    auto lib = std::make_unique<QLibrary>(FDLLName);
    if (!lib->load())
        return;
    FLibrary = std::move(lib);
    hDllInstance = reinterpret_cast<quintptr>(FLibrary.get());
}

TCaBaseDllHolder::~TCaBaseDllHolder()
{
    if (FLibrary)
        FLibrary->unload();
}

void* TCaBaseDllHolder::GetProc(const QString& AProcName) const
{
    if (!hDllInstance || !FLibrary || AProcName.isEmpty())
        return nullptr;
    return reinterpret_cast<void*>(FLibrary->resolve(AProcName.toLatin1().constData()));
}

// --- Bulletin ----------------------------------------------------------------------------

TCaDllHolder_Bulletin::TCaDllHolder_Bulletin() : TCaBaseDllHolder(DefaultDllPath()) {}

QString TCaDllHolder_Bulletin::DefaultDllPath()
{
    return IncludeTrailingPathDelimiter(QCoreApplication::applicationDirPath()) + QStringLiteral("libbulletin.so");
}

void TCaDllHolder_Bulletin::SetConfigPath(const QString& FilePath)
{
    GuardedCallVoid<TSetConfigPath>("setConfigPath", Wide(FilePath));
}

qint32 TCaDllHolder_Bulletin::CompareSvrVersion(const QString& curVer)
{
    return GuardedCall<TCompareSvrVersion>("compareSvrVersion", qint32(0), Wide(curVer));
}

QString TCaDllHolder_Bulletin::GetServerVersion()
{
    const char16_t* text = GuardedCall<TGetServerVersion>("getServerVersion", static_cast<const char16_t*>(nullptr));
    return text ? QString::fromUtf16(text) : QString();
}

void TCaDllHolder_Bulletin::CallAvsOnlineUpdate() { GuardedCallVoid<TCallAvsOnlineUpdate>("callAvsOnlineUpdate"); }

// --- Message service ---------------------------------------------------------------------

TCaDllHolder_ZelMessage::TCaDllHolder_ZelMessage() : TCaBaseDllHolder(DefaultDllPath()) {}

QString TCaDllHolder_ZelMessage::DefaultDllPath() { return GetCommonDllFolder(QStringLiteral("Msg")) + QStringLiteral("libZelMessageIntf.so"); }

bool TCaDllHolder_ZelMessage::ZelRovoIsRegistered() { return GuardedCall<TBoolProc>("ZelRovoIsRegistered", TBoolByte(0)) != 0; }
bool TCaDllHolder_ZelMessage::ZelRovoStartServices() { return GuardedCall<TBoolProc>("ZelRovoStartServices", TBoolByte(0)) != 0; }
bool TCaDllHolder_ZelMessage::ZelRovoStopServices() { return GuardedCall<TBoolProc>("ZelRovoStopServices", TBoolByte(0)) != 0; }

// --- Cloud object store ------------------------------------------------------------------

TCaDllHolder_ZelAliyunOSS::TCaDllHolder_ZelAliyunOSS() : TCaBaseDllHolder(DefaultDllPath()) {}

QString TCaDllHolder_ZelAliyunOSS::DefaultDllPath()
{
    return GetCommonDllFolder(QStringLiteral("AliyunOSS")) + QStringLiteral("libZelAliyunOSS.so");
}

qint32 TCaDllHolder_ZelAliyunOSS::Init(const QString& AHostUrl, qint32 AHomeID, const QString& AToken, const QString& AFolder)
{
    const QByteArray url = StringToAnsi(AHostUrl), token = StringToAnsi(AToken), folder = StringToAnsi(AFolder);
    return GuardedCall<TInit>("Init", qint32(-1), url.constData(), AHomeID, token.constData(), folder.constData());
}

bool TCaDllHolder_ZelAliyunOSS::UploadFile(const QString& localfile, const QString& filename)
{
    const QByteArray local = StringToAnsi(localfile), remote = StringToAnsi(filename);
    return GuardedCall<TTwoTexts>("UploadFile", TBoolByte(0), local.constData(), remote.constData()) != 0;
}

bool TCaDllHolder_ZelAliyunOSS::DownloadFile(const QString& filename, const QString& localfile)
{
    const QByteArray remote = StringToAnsi(filename), local = StringToAnsi(localfile);
    return GuardedCall<TTwoTexts>("DownloadFile", TBoolByte(0), remote.constData(), local.constData()) != 0;
}

bool TCaDllHolder_ZelAliyunOSS::ListResources(const QString& folderpath)
{
    const QByteArray folder = StringToAnsi(folderpath);
    return GuardedCall<TOneText>("ListResources", TBoolByte(0), folder.constData()) != 0;
}

bool TCaDllHolder_ZelAliyunOSS::FindResourcesByName(const QString& folderpath, const QString& filename, const QString& exts)
{
    const QByteArray folder = StringToAnsi(folderpath), name = StringToAnsi(filename), ext = StringToAnsi(exts);
    return GuardedCall<TThreeTexts>("FindResourcesByName", TBoolByte(0), folder.constData(), name.constData(), ext.constData()) != 0;
}

bool TCaDllHolder_ZelAliyunOSS::IsSameNameResourceExist(const QString& filename)
{
    const QByteArray name = StringToAnsi(filename);
    return GuardedCall<TOneText>("IsSameNameResourceExist", TBoolByte(0), name.constData()) != 0;
}

QString TCaDllHolder_ZelAliyunOSS::GetErrMsgByID(qint32 AID)
{
    switch (AID) {
    case 0: return QStringLiteral("成功！");
    case -1: return QStringLiteral("未知错误！");
    case -2: return QStringLiteral("空间未找到！");
    case -3: return QStringLiteral("参数不正确！");
    case -4: return QStringLiteral("无访问权限!");
    case -5: return QStringLiteral("用户未找到!");
    case -6: return QStringLiteral("上传失败!");
    case -7: return QStringLiteral("下载失败!");
    case -8: return QStringLiteral("查询失败!");
    case -9: return QStringLiteral("无法连接云服务器!");
    default: return QString();
    }
}

// --- Folders -----------------------------------------------------------------------------

QString WithTrailingBackslash(const QString& S)
{
    if (Trim(S).isEmpty())
        return QString();
    return IncludeTrailingPathDelimiter(S);
}

QString GetCommonDllFolder(const QString& aProductName)
{
    QString text = WithTrailingBackslash(platform::SpecialFolderPath(platform::CSIDL_PROGRAM_FILES_COMMON)) + QStringLiteral("Norvex");
    if (!aProductName.isEmpty())
        text = WithTrailingBackslash(text) + aProductName;
    return WithTrailingBackslash(text);
}
