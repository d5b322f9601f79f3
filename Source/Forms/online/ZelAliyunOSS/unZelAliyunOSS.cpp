// The entry points of the cloud-storage library. Texts arrive as zero-terminated GBK bytes;
// booleans go back as one byte. Nothing escapes an entry point: every failure is its answer.
#include "Forms/online/ZelAliyunOSS/unOssClient.h"
#include "BusiModel/foundation/unSysUtils.h"

namespace {
QString Text(const char* s) { return s ? AnsiToString(QByteArray(s)) : QString(); }
template <class F> unsigned char Guard(F&& f)
{
    try {
        return f() ? 1 : 0;
    } catch (...) {
        return 0;
    }
}
} // namespace

#define OSS_EXPORT extern "C" __attribute__((visibility("default")))

OSS_EXPORT qint32 Init(const char* AHostUrl, qint32 AHomeID, const char* AToken, const char* AFolder)
{
    try {
        if (!AHostUrl || !AToken)
            return TOssClient::ossBadArgs;
        return OssClient().Init(Text(AHostUrl), AHomeID, QByteArray(AToken), Text(AFolder));
    } catch (...) {
        return TOssClient::ossUnknown;
    }
}

OSS_EXPORT unsigned char UploadFile(const char* localfile, const char* filename)
{
    return Guard([&] { return OssClient().UploadFile(Text(localfile), Text(filename)); });
}

OSS_EXPORT unsigned char DownloadFile(const char* filename, const char* localfile)
{
    return Guard([&] { return OssClient().DownloadFile(Text(filename), Text(localfile)); });
}

OSS_EXPORT unsigned char ListResources(const char* folderpath)
{
    return Guard([&] { return OssClient().ListResources(Text(folderpath)); });
}

OSS_EXPORT unsigned char FindResourcesByName(const char* folderpath, const char* filename, const char* exts)
{
    return Guard([&] { return OssClient().FindResourcesByName(Text(folderpath), Text(filename), Text(exts)); });
}

OSS_EXPORT unsigned char IsSameNameResourceExist(const char* filename)
{
    return Guard([&] { return OssClient().IsSameNameResourceExist(Text(filename)); });
}
