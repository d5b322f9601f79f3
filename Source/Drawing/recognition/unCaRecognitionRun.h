#pragma once
// Small pieces the line recognitions share while a run is under way.
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/project/unCaProject.h"
#include "Drawing/controller/unCaImageMediator.h"
#include <functional>

namespace recognition_run {

inline void Inform(const QString& AText) { MessageDlg(AText, mtInformation, MsgDlgButtons({mbOK})); }

// The project told of what a run made and calculated again, then the after-recognition event.
inline void NotifyRecognised(TCaProject* APrj, TCaImageMediator* AMediator, const std::function<void()>& AAfter)
{
    if (APrj) {
        APrj->NotifyObservers(nullptr);
        if (AMediator)
            AMediator->CalcProject();
    }
    if (AAfter)
        AAfter();
}

// The project's status for the length of a recognition, given back on every path.
class TPrjStatusKeeper {
public:
    explicit TPrjStatusKeeper(TCaProject* APrj) : FPrj(APrj)
    {
        if (FPrj) {
            FOld = FPrj->GetPrjStatus();
            FPrj->SetPrjStatus(psBusy);
        }
    }
    ~TPrjStatusKeeper()
    {
        if (FPrj)
            FPrj->SetPrjStatus(FOld);
    }
    TPrjStatusKeeper(const TPrjStatusKeeper&) = delete;
    TPrjStatusKeeper& operator=(const TPrjStatusKeeper&) = delete;

private:
    TCaProject* FPrj;
    TPrjStatus FOld = psRunning;
};

} // namespace recognition_run
