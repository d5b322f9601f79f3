#include "BusiModel/components/unCaParamTypes.h"
#include "BusiModel/components/unCaParamConsts.h"
#include "BusiModel/foundation/unMsgDlg.h"

namespace {

// An empty text is part of every text, but an empty code is no ceiling code.
bool IsCeilingLayCode(const QString& ALayType) { return !ALayType.isEmpty() && LayCeilingCodes.contains(ALayType); }

} // namespace

double GetLayTypeDefaultInstallHeight(const QString& ALayType, bool ANoCeilingDefault)
{
    if (ALayType == LayCodeFC)
        return -50;
    if (ALayType == LayCodeFE)
        return 0;
    if (IsCeilingLayCode(ALayType) && !ANoCeilingDefault)
        return 2800;
    return 0;
}

qint32 CheckLayTypeMatchInstallHeight(const QString& ALayType, double AInstallHeight, double AFloorHeight, bool AAsk,
                                      QObject* AOwner)
{
    bool mismatch = false;
    if (ALayType == LayCodeFC || ALayType == LayCodeFE)
        mismatch = AInstallHeight > 0;
    else if (IsCeilingLayCode(ALayType))
        mismatch = AInstallHeight < AFloorHeight / 2;
    if (!mismatch)
        return 0;
    if (!AAsk)
        return 1;
    const QString text = QStringLiteral("敷设方式与安装高度不匹配，是否保留您所做的修改？");
    const TMsgDlgButtons buttons = MsgDlgButtons({mbYes, mbNo});
    const qint32 answer = AOwner ? MessageDlgOwned(text, mtConfirmation, buttons, AOwner)
                                 : MessageDlg(text, mtConfirmation, buttons);
    return answer == mrYes ? -1 : -2;
}

bool IsLoopParamCode(const QString& ACode) { return ACode == ParamCodeLoop || ACode == ParamCodeSysNumber; }
