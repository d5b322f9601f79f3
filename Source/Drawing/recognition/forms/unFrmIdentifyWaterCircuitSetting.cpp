/*
 * Asks for the settings of a pipe trace in a small fixed-size dialog and hands the answers on in
 * two ways. InitData has to run before the dialog is shown: it keeps the loop list and the helper
 * and fills the widgets from them. OK checks the input, stores it in the fields behind the getters
 * and writes the options back to the helper; Cancel leaves both as they were.
 */
#include "Drawing/recognition/forms/unFrmIdentifyWaterCircuitSetting.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/systems/unCaLoop.h"
#include "Drawing/recognition/unCaImageCADOper.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TfrmIdentifyWaterCircuitSetting::TfrmIdentifyWaterCircuitSetting(QWidget* AParent) : QDialog(AParent)
{
    setObjectName(QStringLiteral("frmIdentifyWaterCircuitSetting"));
    setWindowTitle(QStringLiteral("管道回路识别设置"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // setParent makes the dialog the owner, so no widget is deleted by hand. Positions are
    // absolute, which is why the dialog size is fixed below.
    const auto place = [this](QWidget* AWidget, const char* AName, int AX, int AY, int AW, int AH) {
        AWidget->setParent(this);
        AWidget->setObjectName(QLatin1String(AName));
        AWidget->setGeometry(AX, AY, AW, AH);
    };
    constexpr int Width = 300;
    place(Label1 = new QLabel(QStringLiteral("系统编号：")), "Label1", 12, 18, 80, 22);
    place(cbLoop = new QComboBox, "cbLoop", 92, 16, Width - 104, 24);
    place(Label2 = new QLabel(QStringLiteral("默认管径：")), "Label2", 12, 54, 80, 22);
    place(etPipeDiameter = new QLineEdit, "etPipeDiameter", 92, 52, Width - 104, 24);
    place(cbChangeLoop = new QCheckBox(QStringLiteral("连接的设备自动随管线变换系统编号")), "cbChangeLoop", 12, 92,
          Width - 16, 24);
    place(cbSameColor = new QCheckBox(QStringLiteral("只识别本图层下的相同颜色")), "cbSameColor", 12, 122, Width - 16, 24);
    place(btnOK = new QPushButton(QStringLiteral("确定")), "btnOK", Width - 180, 162, 75, 26);
    place(btnCancel = new QPushButton(QStringLiteral("取消")), "btnCancel", Width - 95, 162, 75, 26);
    btnOK->setDefault(true);
    setFixedSize(Width, 200);
    connect(btnOK, &QPushButton::clicked, this, &TfrmIdentifyWaterCircuitSetting::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmIdentifyWaterCircuitSetting::btnCancelClick);
}

TfrmIdentifyWaterCircuitSetting::~TfrmIdentifyWaterCircuitSetting() = default;

void TfrmIdentifyWaterCircuitSetting::InitData(TObject* AProject, TCaImageCADOper* AImageCADOper)
{
    auto* project = dynamic_cast<TCaProject*>(AProject);
    FLoopList = project ? dynamic_cast<TCaLoopList*>(project->CurLoopList()) : nullptr;
    // Without a loop list the widgets stay unfilled; past this test project is known to be
    // non-null.
    if (!FLoopList)
        return;
    QStringList codes, idPaths;
    FLoopList->GetRecordList(codes, idPaths);
    cbLoop->clear();
    cbLoop->addItems(codes);
    cbLoop->setCurrentIndex(-1);
    // The current loop is found by its text, specialty, slash and full code. A text that is not
    // among the items gives -1 and leaves the box blank.
    if (auto* cur = dynamic_cast<TCaLoop*>(FLoopList->GetCurLoop()))
        cbLoop->setCurrentIndex(int(codes.indexOf(cur->GetDisplaySpec() + QLatin1Char('/') + cur->FullLoopCode())));
    FImageCADOper = AImageCADOper;
    if (FImageCADOper) {
        cbChangeLoop->setChecked(FImageCADOper->IsChangeLoop());
        cbSameColor->setChecked(FImageCADOper->BySameColor());
    }
    auto* sets = dynamic_cast<TCaComponentSetList*>(project->GetComponentSetList());
    // -1 means the helper has no diameter yet: a remembered 50 shows "50", while -1 with a set
    // whose parameter reads "25" shows "25".
    const int remembered = FImageCADOper ? FImageCADOper->PipeDiameter() : -1;
    etPipeDiameter->setText(IntToStr(remembered != -1 ? remembered
                                                      : GetDefaultPipeDiameter(sets ? sets->GetCurrentCompSet() : nullptr)));
}

int TfrmIdentifyWaterCircuitSetting::GetDefaultPipeDiameter(const TCaComponentSet* ACompSet)
{
    const TCaTemplateComponent* temp = ACompSet ? ACompSet->GetTemplateComponent(0) : nullptr;
    qint32 n = 0;
    // Text that is no plain integer also ends in 0, a value btnOKClick refuses until the user
    // types a positive one.
    if (!temp || !TryStrToInt(temp->GetParamList()->GetParamResultByCode(QStringLiteral("公称管径D_0")), n))
        return 0;
    return n;
}

void TfrmIdentifyWaterCircuitSetting::btnOKClick()
{
    qint32 v = 0;
    // Checked before any field is written, so a refused entry leaves the earlier results
    // untouched.
    if (!TryStrToInt(etPipeDiameter->text(), v) || v < 1) {
        (void)MessageDlg(QStringLiteral("请在默认管径中输入大于0的整数"), mtInformation, MsgDlgButtons({mbOK}));
        etPipeDiameter->setFocus();
        return;
    }
    const QString text = cbLoop->currentText();
    if (text.isEmpty())
        return;
    // Cut at the first slash, so a code may hold slashes itself: "A/J-1/2" gives "J-1/2".
    const qsizetype slash = text.indexOf(QLatin1Char('/'));
    const QString code = slash < 0 ? text : text.mid(slash + 1);
    if (FLoopList)
        FLoop = dynamic_cast<TCaLoop*>(FLoopList->GetLoopByFullLoopCode(code));
    FIsChangeLoop = cbChangeLoop->isChecked();
    FPipeDiameter = v;
    FBySameColor = cbSameColor->isChecked();
    // The next InitData with the same helper starts from these values.
    if (FImageCADOper) {
        FImageCADOper->SetIsChangeLoop(FIsChangeLoop);
        FImageCADOper->SetPipeDiameter(FPipeDiameter);
        FImageCADOper->SetBySameColor(FBySameColor);
    }
    accept();
}

void TfrmIdentifyWaterCircuitSetting::btnCancelClick() { reject(); }
