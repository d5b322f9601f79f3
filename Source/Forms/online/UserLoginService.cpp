#include "Forms/online/UserLoginService.h"
#include "Forms/online/unOnlineRegistry.h"

void RegisterUserLoginService(TRemotableRegistry& ARegistry)
{
    RegisterDocumentInterface(ARegistry, QStringLiteral("IUserLoginService"), IID_IUserLoginService,
                              {DocumentOperation("canUserLogin", "canUserLogin2", "canUserLoginResponse2")});
    RegisterOnlineTypes<canUserLogin, canUserLoginResponse, canUserLogin2, canUserLoginResponse2>(ARegistry);
}
