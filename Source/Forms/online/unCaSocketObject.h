#pragma once
// The client of the local cloud assistant: a separate program on this computer that serves
// cloud requests over TCP. The client proves that the peer is the assistant, checks its
// version and sends one request line for one answer line. Every call blocks its caller.
#include "BusiModel/foundation/unObject.h"
#include <QByteArray>
#include <QString>
#include <memory>

class QTcpSocket;

// The words of the handshake and the requests the assistant understands.
namespace cloudhelper {
inline const QString Host = QStringLiteral("127.0.0.1");
inline constexpr quint16 FirstPort = 9190;
inline constexpr quint16 SecondPort = 19190;
inline constexpr int ConnectTimeoutMs = 1000;
inline const QString Greeting = QStringLiteral("#NVXPDR#");
inline const QString GreetingAnswer = QStringLiteral("pdrok");
inline const QString VersionRequest = QStringLiteral("#GET_VERSION#");
inline const QString EndConnection = QStringLiteral("#END_CONNECTION#");
inline const QString LeastVersion = QStringLiteral("V1.5.0");
// An answer line longer than this reads as empty, like a lost connection.
inline constexpr qsizetype MaxLineBytes = 1024 * 1024;
}

// How long an answer of the assistant is awaited (milliseconds; 30 s unless set).
int& CloudHelperReplyTimeoutMs();

// The value of the first member of a JSON object text, in the order of the text: a string's
// text, any other value as compact JSON. False (and AValue untouched) when the text is no JSON
// object or the object has no member.
bool FirstJsonMemberText(const QByteArray& AText, QString& AValue);

class TCaSocketClient : public TObject {
    CA_CLASS(TCaSocketClient, TObject)
public:
    TCaSocketClient();
    // Sends the end line when still connected.
    ~TCaSocketClient() override;
    TCaSocketClient(const TCaSocketClient&) = delete;
    TCaSocketClient& operator=(const TCaSocketClient&) = delete;

    // True when a proven connection exists or could be made (port 9190, then 19190).
    bool Connect();
    bool Connected() const;
    // One request; the answer (a JSON object's first member), or the message of what failed.
    // Raises EInvalidCast for an answer that is JSON but no object.
    QString SendMessage(const QString& AMessage);
    // The message of an error code of the assistant; an unknown code is returned unchanged.
    static QString ParseErrorCode(const QString& AErrorCode);

private:
    bool TryConnectPort(quint16 APort);
    // The answer line; empty when not connected, on a lost connection, after the time limit
    // or for a line over the size limit (the connection is then dropped).
    QString RequestLine(const QString& AText);
    void PostLine(const QString& AText);
    bool WriteLine(const QString& AText);
    void Drop();

    std::unique_ptr<QTcpSocket> FClient;
    // Bytes read past the last answer line.
    QByteArray FPending;
};
