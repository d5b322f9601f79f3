#pragma once
// The tool forms the main window makes at start-up that other windows reach by these
// process-wide references. The main window owns them; each reference is cleared before its
// form is freed, and all are empty before start-up and after shutdown.
class TfrmSelQDDE;
class TfrmMainEquipment;
class TfrmCheckRepeatCompSet;
class TfrmCheckPointComp;
class TfrmCheckNonVerticalPipe;
class TfrmCheckCorePipe;
class TfrmCheckUnDrawPointComp;
class TfrmCheckIsolatedLine;
class TfrmCompParamSetting;
class TfrmOneKeyIdentify;
class TfrmCheckCrash;
class TfrmComparisonOutcome;

extern TfrmSelQDDE* frmSelQDDE;
extern TfrmMainEquipment* frmMainEquipment;
extern TfrmCheckRepeatCompSet* frmCheckRepeatCompSet;
extern TfrmCheckPointComp* frmCheckPointComp;
extern TfrmCheckNonVerticalPipe* frmCheckNonVerticalPipe;
extern TfrmCheckCorePipe* frmCheckCorePipe;
extern TfrmCheckUnDrawPointComp* frmCheckUnDrawPointComp;
extern TfrmCheckIsolatedLine* frmCheckIsolatedLine;
extern TfrmCompParamSetting* frmCompParamSetting;
extern TfrmOneKeyIdentify* frmOneKeyIdentify;
extern TfrmCheckCrash* frmCheckCrash;
extern TfrmComparisonOutcome* frmComparisonOutcome;
