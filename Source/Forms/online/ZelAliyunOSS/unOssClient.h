#pragma once
// The client side of the cloud store's protocol (HTTP or HTTPS, Qt Network). Every call
// blocks until the answer is in, a time limit passes or the connection fails. The token
// travels in the "Authorization" header only.
#include <QByteArray>
#include <QString>
#include <QUrl>

class TOssClient {
public:
    // The codes Init answers.
    enum : qint32 { ossOK = 0, ossUnknown = -1, ossBadArgs = -3, ossRefused = -4, ossNoUser = -5, ossNoConnection = -9 };

    // No answer begun within this time (connecting and sending the request).
    static constexpr int ConnectLimitMs = 5000;
    // No byte moving either way for this long aborts a transfer.
    static constexpr int StallLimitMs = 8000;

    // Checks the arguments and logs in; the session is kept for the calls that follow.
    qint32 Init(const QString& AHostUrl, qint32 AHomeID, const QByteArray& AToken, const QString& AFolder);
    bool UploadFile(const QString& ALocalFile, const QString& AName);
    // The local file is written through a temporary name and renamed when complete; a
    // failed download leaves nothing there.
    bool DownloadFile(const QString& AName, const QString& ALocalFile);
    // A listing or search leaves the server's elements in "JsonResult.txt".
    bool ListResources(const QString& AFolderPath);
    bool FindResourcesByName(const QString& AFolderPath, const QString& AName, const QString& AExts);
    bool IsSameNameResourceExist(const QString& AName);

    // Whether Init succeeded.
    bool IsReady() const { return FReady; }

private:
    QUrl Endpoint(const QString& APath, const QList<std::pair<QString, QString>>& AQuery) const;
    bool QueryToResult(const QUrl& AUrl);

    QUrl FBase;
    qint32 FHomeID = 0;
    QByteArray FToken;
    QString FFolder;
    bool FReady = false;
};

// The one session of the loaded library.
TOssClient& OssClient();
