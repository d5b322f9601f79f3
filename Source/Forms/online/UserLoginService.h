#pragma once
// The messages and the interface of the cloud file store's login check.
#include "Forms/online/FileService.h"

#define UL_CANUSERLOGIN(X) X(rmText, userName, void) X(rmText, password, void)
class canUserLogin : public TRemotable {
    CA_CLASS(canUserLogin, TRemotable)
public:
    CA_RM_DECLARE(canUserLogin, UL_CANUSERLOGIN)
};
// The answer text is always written: it has no specified flag.
#define UL_CANUSERLOGINRESPONSE(X) X(rmPlainText, return_, void)
class canUserLoginResponse : public TRemotable {
    CA_CLASS(canUserLoginResponse, TRemotable)
public:
    CA_RM_DECLARE(canUserLoginResponse, UL_CANUSERLOGINRESPONSE)
};
CA_RM_SECOND_CLASS(canUserLogin)
CA_RM_SECOND_CLASS(canUserLoginResponse)

// {25AF1BB7-56F7-8CEC-9527-B5D187081095}
inline const QUuid IID_IUserLoginService = QUuid(0x25AF1BB7, 0x56F7, 0x8CEC, 0x95, 0x27, 0xB5, 0xD1, 0x87, 0x08, 0x10, 0x95);

struct IUserLoginService {
    virtual ~IUserLoginService() = default;
    virtual std::unique_ptr<canUserLoginResponse2> canUserLogin(const canUserLogin2& parameters) = 0;
};

void RegisterUserLoginService(TRemotableRegistry& ARegistry);
