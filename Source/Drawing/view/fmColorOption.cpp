/*
 * Collects the merge and colour options and starts the line recognition from a sample entity.
 * InitData stores pointers it does not own, remembers the current pickup state and loads the
 * page's merge distance. Measuring hides the window and puts the mediator into pmColorRuler until
 * SetMeasuredDistance brings back the value and the window. OK checks and stores the options,
 * closes the window and only then runs LinePickWithColor.
 */
#include "Drawing/view/fmColorOption.h"
#include "BusiModel/foundation/unBusyProgress.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "Drawing/recognition/unCaImageCADOper.h"
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Becomes null by itself when the dialog is deleted, so Instance never returns a dangling pointer.
QPointer<TfrmColorOption> GColorOption;
}

TfrmColorOption* TfrmColorOption::Instance() { return GColorOption.data(); }

TfrmColorOption::TfrmColorOption(QWidget* AParent) : QDialog(AParent)
{
    GColorOption = this;
    setObjectName(QStringLiteral("frmColorOption"));
    setWindowTitle(QStringLiteral("图层识别设置"));
    auto* layout = new QVBoxLayout(this);
    gbMerge = new QGroupBox(QStringLiteral("合并选项设置"), this);
    auto* mergeLayout = new QVBoxLayout(gbMerge);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("最大合并距离(mm)"), gbMerge));
    RzEditMergeDt = new QLineEdit(gbMerge);
    RzEditMergeDt->setObjectName(QStringLiteral("RzEditMergeDt"));
    row->addWidget(RzEditMergeDt, 1);
    RzButton1 = new QPushButton(QStringLiteral("图中量取"), gbMerge);
    RzButton1->setObjectName(QStringLiteral("RzButton1"));
    row->addWidget(RzButton1);
    mergeLayout->addLayout(row);
    chkIsMerge = new QCheckBox(QStringLiteral("合并断开的线"), gbMerge);
    chkIsMerge->setObjectName(QStringLiteral("chkIsMerge"));
    chkIsMerge->setChecked(true);
    mergeLayout->addWidget(chkIsMerge);
    layout->addWidget(gbMerge);
    gbLayer = new QGroupBox(QStringLiteral("图层识别选项"), this);
    auto* layerLayout = new QVBoxLayout(gbLayer);
    IsSameColor = new QCheckBox(QStringLiteral("只识别本图层下的相同颜色"), gbLayer);
    IsSameColor->setObjectName(QStringLiteral("IsSameColor"));
    IsSameColor->setChecked(true);
    layerLayout->addWidget(IsSameColor);
    layout->addWidget(gbLayer);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    btnOK = new QPushButton(QStringLiteral("确定"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancel = new QPushButton(QStringLiteral("取消"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    // clicked reports the user's clicks only; code that calls setChecked has to call
    // chkIsMergeClick itself to update the enabled state.
    connect(chkIsMerge, &QCheckBox::clicked, this, [this] { chkIsMergeClick(); });
    connect(RzButton1, &QPushButton::clicked, this, [this] { RzButton1Click(); });
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });
}

void TfrmColorOption::InitData(TCaImageMediator* AImageMediator, TCaImageCADOper* AImageCADOper, TsgDXFEntity* AEntity)
{
    FImageMediator = AImageMediator;
    FImageCADOper = AImageCADOper;
    FEntity = AEntity;
    // This is the state that OK, closing and a finished measurement return to.
    FOldPMState = AImageMediator ? AImageMediator->GetPickupMetafileState() : pmNone;
    const TCaBluePrint* page = AImageMediator ? AImageMediator->GetCurBluePrint() : nullptr;
    RzEditMergeDt->setText(FloatToStr(page ? page->GetMaxMergeDistance() : 0));
}

void TfrmColorOption::SetMeasuredDistance(double AValue)
{
    RzEditMergeDt->setText(FloatToStr(AValue));
    // Goes back only while the ruler is still active; a state set by something else in the
    // meantime is kept.
    if (FImageMediator && FImageMediator->GetPickupMetafileState() == pmColorRuler)
        FImageMediator->SetPickupMetafileState(FOldPMState);
    show();
}

void TfrmColorOption::chkIsMergeClick()
{
    // Disabling does not empty the edit: OK still checks and stores its distance when merging is
    // off.
    RzEditMergeDt->setEnabled(chkIsMerge->isChecked());
    RzButton1->setEnabled(chkIsMerge->isChecked());
}

void TfrmColorOption::RzButton1Click()
{
    if (FImageMediator)
        FImageMediator->SetPickupMetafileState(pmColorRuler);
    if (FImageCADOper)
        FImageCADOper->SetHasPaintedMergeDtc(true);
    // hide does not pass through reject as close does, so the ruler state stays on and the
    // collected line entities are kept while the user measures.
    hide();
}

void TfrmColorOption::btnOkClick()
{
    // Comes before the checks, so the old state is back even when a bad distance keeps the window
    // open.
    if (FImageMediator)
        FImageMediator->SetPickupMetafileState(FOldPMState);
    double distance = 0;
    if (!TryStrToFloat(RzEditMergeDt->text().trimmed(), distance)) {
        MessageDlg(QStringLiteral("设定的距离不合法，请重新设定！"), mtInformation, MsgDlgButtons({mbOK}));
        RzEditMergeDt->setFocus();
        return;
    }
    // Zero is accepted. Both checks stand before the first write, so a refused distance changes
    // neither the page nor the merge option.
    if (distance < 0) {
        MessageDlg(QStringLiteral("设定的距离不能为负数，请重新设定！"), mtInformation, MsgDlgButtons({mbOK}));
        RzEditMergeDt->setFocus();
        return;
    }
    if (FImageMediator)
        if (TCaBluePrint* page = FImageMediator->GetCurBluePrint())
            page->SetMaxMergeDistance(distance);
    if (FImageCADOper)
        FImageCADOper->SetIsMerge(chkIsMerge->isChecked());
    // close runs reject and so empties the line entities; the recognition has to follow it, not
    // precede it, to start from an empty list and keep what it collects.
    close();
    ProcessPaintMessages();
    if (FImageCADOper)
        FImageCADOper->LinePickWithColor(FEntity, true, IsSameColor->isChecked());
}

void TfrmColorOption::btnCancelClick() { close(); }

// Cancel, Esc and the title bar's close all end here; so does the OK step's close.
void TfrmColorOption::reject()
{
    // After OK this sets the same state a second time; for the other ways of closing it is the
    // only place that ends a changed state.
    if (FImageMediator)
        FImageMediator->SetPickupMetafileState(FOldPMState);
    FormClose();
    QDialog::reject();
}

void TfrmColorOption::FormClose()
{
    // The list belongs to the CAD operator and outlives this window, so it is emptied here rather
    // than left to the next pick.
    if (FImageCADOper)
        FImageCADOper->LineEntities().clear();
}
