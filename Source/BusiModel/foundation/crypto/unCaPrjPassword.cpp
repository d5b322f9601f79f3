#include "BusiModel/foundation/crypto/unCaPrjPassword.h"
#include "BusiModel/foundation/unCaXMLDocFile.h"
#include "BusiModel/foundation/unInputBoxHook.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <QFileInfo>
#define CRYPTOPP_ENABLE_NAMESPACE_WEAK 1
#include <cryptopp/base64.h>
#include <cryptopp/filters.h>
#include <cryptopp/md5.h>

QString ProjectPasswordDigest(const QString& password)
{
    const QByteArray bytes = StringToAnsi(password);
    quint8 digest[CryptoPP::Weak::MD5::DIGESTSIZE];
    CryptoPP::Weak::MD5().CalculateDigest(digest, reinterpret_cast<const quint8*>(bytes.constData()),
                                          size_t(bytes.size()));
    std::string text;
    CryptoPP::StringSource(digest, sizeof digest, true,
                           new CryptoPP::Base64Encoder(new CryptoPP::StringSink(text), false));
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

QString ReadProjectPasswordDigest(const QString& FileName)
{
    if (!QFileInfo(FileName).isFile())
        return QString();
    QDomDocument doc;
    if (!LoadXMLDocument(doc, FileName))
        return QString();
    const QDomElement node = doc.documentElement().firstChild().firstChild().toElement();
    return node.attribute(QStringLiteral("PW"));
}

bool AskProjectPassword(const QString& Digest)
{
    for (;;) {
        QString answer;
        if (!InputBoxQuery(QStringLiteral("密码输入框"), QStringLiteral("请输入解锁密码"), answer, QLatin1Char('*')))
            return false;
        if (ProjectPasswordDigest(answer) == Digest)
            return true;
        MessageDlg(QStringLiteral("密码错误，请重新输入！"), mtInformation, MsgDlgButtons({mbOK}));
    }
}

bool CheckProjectPassword(const QString& FileName)
{
    const QString digest = ReadProjectPasswordDigest(FileName);
    return digest.isEmpty() || AskProjectPassword(digest);
}
