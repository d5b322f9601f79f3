// The circuit recognition's settings dialog, asked for by the command through the helper, and
// the start of recognition commands for the panels.
#include "BusiModel/systems/unCaLoop.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/recognition/forms/unFrmIdentifyCircuitSettinig.h"
#include "Drawing/recognition/forms/unFrmIdentifyWaterCircuitSetting.h"
#include "Drawing/recognition/unCaImageCADOper.h"
#include "Drawing/view/fmImage.h"
#include <QPointer>

// Connects the recognition helper and the controller to this view through three callbacks. Two
// open a modal settings dialog when the helper asks for one and copy the choices into the caller's
// settings; the third lets the controller start a recognition command by name in this view. They
// have to be installed before a recognition needs them.
void TfrmImage::HookCircuitRecognition()
{
    FCaImageCADOper->OpenIdentifyCircuitSettingEvent = [this](TObject* AProject,
                                                              TCaImageCADOper::TCircuitSettings& ASettings) {
        TfrmIdentifyCircuitSettinig dialog(this);
        dialog.InitData(AProject, FCaImageCADOper.get());
        // Cancelling returns false before ASettings is written, so the caller keeps its own
        // values. After acceptance the choices are copied out while the local dialog still exists.
        if (dialog.exec() != QDialog::Accepted)
            return false;
        ASettings.Loop = dialog.Loop();
        ASettings.IsChangeLoop = dialog.IsChangeLoop();
        ASettings.IsPointToPoint = dialog.IsPointToPoint();
        ASettings.IsMergeLines = dialog.IsMergeLines();
        ASettings.RootNumber = dialog.RootNumber();
        ASettings.AutoBreak = dialog.AutoBreak();
        return true;
    };
    FCaImageCADOper->OpenIdentifyWaterCircuitSettingEvent =
        [this](TObject* AProject, TCaImageCADOper::TWaterCircuitSettings& ASettings) {
            TfrmIdentifyWaterCircuitSetting dialog(this);
            dialog.InitData(AProject, FCaImageCADOper.get());
            if (dialog.exec() != QDialog::Accepted)
                return false;
            ASettings.Loop = dialog.Loop();
            ASettings.IsChangeLoop = dialog.IsChangeLoop();
            ASettings.PipeDiameter = dialog.PipeDiameter();
            ASettings.BySameColor = dialog.BySameColor();
            return true;
        };
    // The controller outlives the views: a view gone starts nothing.
    CaImageMediator().SetBaseCADCommandEvent = [view = QPointer<TfrmImage>(this)](const QString& AName) {
        // The tests run left to right, so the helper is not touched once the view is gone; the
        // answer is then false.
        return view && view->FCaImageCADOper && view->FCaImageCADOper->SetBaseCADCommand(AName);
    };
}
