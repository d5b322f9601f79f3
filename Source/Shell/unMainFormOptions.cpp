// "设置": the options dialog, and the two settings the drawing view takes from the table
// whenever a project is bound and after the dialog.
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unCaConsts.h"
#include "BusiModel/foundation/unCaStbFile.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/geometry/unCaBaseImage.h"
#include "BusiModel/geometry/unCaDrawSetting.h"
#include "BusiModel/project/unCaImageProxy.h"
#include "Drawing/view/fmImage.h"
#include "Shell/forms/fmDefParam.h"
#include "Shell/unCaActionManager.h"
#include "Shell/unMainForm.h"
#include <QCheckBox>

namespace {

// The value of the settings key; false when the table or the key is missing.
bool ReadSysDef(const char* AKey, QString& AValue)
{
    const TCaStbRecordSet* table = SysStbFile ? SysStbFile->TableByName(CaConsts::SysDefCode) : nullptr;
    QVariant value;
    // A negative result means the key is missing. AValue is then left untouched, so callers must
    // test the result before using it.
    if (!table || table->GetProp(QString::fromLatin1(AKey), value) < 0)
        return false;
    AValue = value.toString();
    return true;
}

QString SettingsFile() { return SysDataPath() + CaConsts::SysStbFileName; }

} // namespace

void TfrmMain::AddOptionHandlers()
{
    ActionManager1->SetHandler(QStringLiteral("actSettingExecute"), [this] { actSettingExecute(); });
    // The capture copies the callback set so far before the assignment replaces it, so earlier
    // settings code still runs, and runs first. A second call of this method would chain these two
    // steps twice.
    OnReadBindSettings = [this, before = OnReadBindSettings](TCaProject* AProject) {
        if (before)
            before(AProject);
        ApplyProgressiveDrawSetting();
        ApplyCadBufferSetting();
    };
}

void TfrmMain::ApplyProgressiveDrawSetting()
{
    QString value;
    // A missing key leaves the view in its present mode. A key that is present switches the mode
    // on for exactly "是" and off for other text.
    if (!FImageForm || !ReadSysDef("IsGoogleDrawCAD", value))
        return;
    const bool on = value == QStringLiteral("是");
    FImageForm->SetImageGoogleMode(on);
    FImageForm->ShowGoogleBtn(on);
}

void TfrmMain::ApplyCadBufferSetting()
{
    QString value;
    if (!FImageForm || !FImageForm->CaImageProxy() || !ReadSysDef("IsBufferChangeCAD", value))
        return;
    FImageForm->CaImageProxy()->SetIsBufferChangeCAD(value == QStringLiteral("是"));
}

void TfrmMain::actSettingExecute()
{
    // Without owner, as the Part's dialog of the whole program.
    TfrmDefParam dialog;
    if (!dialog.Initialize(SettingsFile()))
        return;
    TCaDrawSetting& settings = TCaDrawSetting::GetInstance();
    // Remembered before the dialog opens, as the comparison after it needs the old value.
    const qint32 memoryPercent = settings.GetGraphicsSetting()->GetImageLoadMemoryPercent();
    ApplyProgressiveDrawSetting();
    dialog.SetFastResponseRelation(FImageForm && FImageForm->GetImageGoogleMode());
    // Any answer but OK reloads the settings table from its file and skips the steps below that
    // push values into the view.
    if (dialog.exec() != mrOk) {
        ReloadSysStbFile(SettingsFile());
        return;
    }
    // Must come before the getters below, which take the new values from this object.
    settings.ReadFromFile(false);
    TCaImageProxy* proxy = FImageForm ? FImageForm->CaImageProxy() : nullptr;
    if (proxy && settings.GetGraphicsSetting()->GetImageLoadMemoryPercent() != memoryPercent)
        if (TCaBaseImageLoad* loader = proxy->GetCaBaseImageLoad())
            loader->UnLoad();
    if (FImageForm && FImageForm->cbxIconZoom)
        FImageForm->cbxIconZoom->setChecked(settings.GetZoom());
    // The setting is kept in tenths: 15 becomes a factor of 1.5. Dividing by 10.0 keeps the
    // fraction.
    if (proxy)
        proxy->SetZoomFactor(settings.GetGraphicsSetting()->GetCadZoomFactor() / 10.0);
    ReadAutoBackUpSettings();
    ApplyCadBufferSetting();
    ApplyProgressiveDrawSetting();
    // Comes last, when the buffer, zoom and drawing mode have been set.
    if (FImageForm)
        FImageForm->OnBufferChanged();
}
