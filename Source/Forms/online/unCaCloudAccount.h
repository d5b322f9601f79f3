#pragma once
// The signed-in cloud account of this process: the user's ID (a decimal number as text), name
// and access token. Held in memory only: it is never written to a file, a setting or a log.
// Whatever signs the user in sets it.
#include <QString>

class TCaCloudAccount {
public:
    static TCaCloudAccount& Instance();

    void SignIn(const QString& AUserID, const QString& AUserName, const QString& AToken);
    void SignOut();

    QString UserID() const { return FUserID; }
    QString UserName() const { return FUserName; }
    QString Token() const { return FToken; }
    // The cloud actions are offered only while an ID and a name are set.
    bool CloudActionsOffered() const { return !FUserID.isEmpty() && !FUserName.isEmpty(); }
    // The ID as the store expects it; raises EConvertError for an ID that is no number.
    qint32 HomeID() const;

private:
    TCaCloudAccount() = default;
    QString FUserID;
    QString FUserName;
    QString FToken;
};
