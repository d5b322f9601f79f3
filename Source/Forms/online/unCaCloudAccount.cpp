/*
 * Keeps the single account of the process in a function-local static; its three fields are set and
 * cleared together.
 */
#include "Forms/online/unCaCloudAccount.h"
#include "BusiModel/foundation/unSysUtils.h"

TCaCloudAccount& TCaCloudAccount::Instance()
{
    static TCaCloudAccount account;
    return account;
}

void TCaCloudAccount::SignIn(const QString& AUserID, const QString& AUserName, const QString& AToken)
{
    FUserID = AUserID;
    FUserName = AUserName;
    FToken = AToken;
}

void TCaCloudAccount::SignOut()
{
    FUserID.clear();
    FUserName.clear();
    FToken.fill(QLatin1Char('\0'));
    FToken.clear();
}

// After SignOut the ID is empty, which is no number.
qint32 TCaCloudAccount::HomeID() const { return StrToInt(FUserID); }
