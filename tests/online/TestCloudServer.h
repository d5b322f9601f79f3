#pragma once
// A cloud store of the test's own on the loopback address, served by Qt Network on a thread
// of its own. It speaks the library's protocol and records every request it saw.
#include <QByteArray>
#include <QHash>
#include <QJsonArray>
#include <QList>
#include <QMutex>
#include <QString>
#include <QThread>
#include <QUrl>
#include <atomic>

struct TSeenRequest {
    QByteArray Method;
    QByteArray Target; // the path and query as sent
    QHash<QByteArray, QByteArray> Headers; // names in lower case
    QByteArray Body;
};

class TTestCloudServer : public QThread {
public:
    // Silent: connections are accepted and never answered.
    explicit TTestCloudServer(bool ASilent = false);
    ~TTestCloudServer() override;

    QString Url() const { return QStringLiteral("http://127.0.0.1:%1/").arg(Port()); }
    quint16 Port() const { return FPort.load(); }

    // The token Init must bring; "denied-token" is refused, every other token is unknown.
    static constexpr const char* GoodToken = "secret-token-1234";
    static constexpr const char* DeniedToken = "denied-token";

    void SetElements(const QJsonArray& AElements);
    // A file of the store ("folder/name"); CutShort: announced in full, half of it sent.
    void PutFile(const QString& AKey, const QByteArray& ABytes, bool ACutShort = false);
    QByteArray File(const QString& AKey) const;
    bool HasFile(const QString& AKey) const;
    QList<TSeenRequest> Requests() const;

protected:
    void run() override;

private:
    friend class TCloudConnection;
    QByteArray Answer(const TSeenRequest& ARequest);

    bool FSilent;
    std::atomic<quint16> FPort = 0;
    mutable QMutex FLock;
    QJsonArray FElements;
    QHash<QString, QByteArray> FFiles;
    QHash<QString, bool> FCutShort;
    QList<TSeenRequest> FRequests;
};
