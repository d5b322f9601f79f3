/*
 * Collects the settings for recognising electrical circuits: the loop, the default wire count,
 * four switches and the conduit sizes in an embedded frame. InitData loads them from the project
 * and the recogniser, deriving the wire count and the frame's filter from the current component
 * set. btnOKClick checks the input first and only then stores it in the dialog and the recogniser.
 * Edits in the frame stay pending until OK applies them or reject cancels them.
 */
#include "Drawing/recognition/forms/unFrmIdentifyCircuitSettinig.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include "BusiModel/components/unCaBaseComponent.h"
#include "BusiModel/components/unCaCompParam.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/systems/unCaLoop.h"
#include "Drawing/recognition/forms/unFrmWearTubeSettingFrame.h"
#include "Drawing/recognition/unCaImageCADOper.h"
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// The two widths add up to a form 650 wide, with the conduit panel filling the right-hand part
// from x = 290.
constexpr int LeftWidth = 290;
constexpr int PanelWidth = 360;
constexpr int FormHeight = 270;

// A component without the parameter gives an empty string, the same as an empty result.
QString ResultOf(const TCaBaseComponent* AComp, const QString& AKeyWord)
{
    TCaCompParam* p = AComp->GetParamList()->GetItemByKeyWord(AKeyWord);
    return p ? p->GetParamResult() : QString();
}

// A missing or non-integer wire count reads as 0, so it never wins a comparison for the largest.
int RootNumberOf(const TCaBaseComponent* AComp)
{
    qint32 n = 0;
    return TryStrToInt(AComp->GetParamList()->GetParamResultByCode(QStringLiteral("根数")), n) ? n : 0;
}

bool IsWire(const TCaBaseComponent* AComp)
{
    return AComp->GetParamList()->GetItemByKeyWord(QStringLiteral("导线")) ||
           AComp->GetParamList()->GetItemByKeyWord(QStringLiteral("配线"));
}

// Items that are not components are passed over, so the callback never receives null.
template <class F> void ForEachSubComp(const TCaTemplateComponent* ATemplate, F AProc)
{
    for (int i = 0; i < ATemplate->Count(); ++i)
        if (auto* sub = dynamic_cast<const TCaBaseComponent*>(ATemplate->GetItem(i)))
            AProc(sub);
}

TCaComponentSet* CurrentCompSet(TCaProject* AProject)
{
    auto* sets = dynamic_cast<TCaComponentSetList*>(AProject->GetComponentSetList());
    return sets ? sets->GetCurrentCompSet() : nullptr;
}

} // namespace

TfrmIdentifyCircuitSettinig::TfrmIdentifyCircuitSettinig(QWidget* AParent) : QDialog(AParent)
{
    setObjectName(QStringLiteral("frmIdentifyCircuitSettinig"));
    setWindowTitle(QStringLiteral("电气回路识别设置"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Positions count from the top left of the dialog, because the widget is given its parent
    // before its geometry.
    const auto place = [this](QWidget* AWidget, const char* AName, int AX, int AY, int AW, int AH) {
        AWidget->setParent(this);
        AWidget->setObjectName(QLatin1String(AName));
        AWidget->setGeometry(AX, AY, AW, AH);
    };
    place(Label1 = new QLabel(QStringLiteral("系统编号：")), "Label1", 12, 18, 80, 22);
    place(cbLoop = new QComboBox, "cbLoop", 92, 16, LeftWidth - 104, 24);
    place(Label2 = new QLabel(QStringLiteral("默认根数：")), "Label2", 12, 54, 80, 22);
    place(etRootNumber = new QSpinBox, "etRootNumber", 92, 52, LeftWidth - 104, 24);
    etRootNumber->setRange(0, 9999);
    place(cbChangeLoop = new QCheckBox(QStringLiteral("连接的设备自动随管线变换回路")), "cbChangeLoop", 12, 92,
          LeftWidth - 16, 24);
    place(cbPointToPoint = new QCheckBox(QStringLiteral("自动选取设备间最短距离")), "cbPointToPoint", 12, 122,
          LeftWidth - 16, 24);
    place(cbMergeLines = new QCheckBox(QStringLiteral("合并断开的线")), "cbMergeLines", 12, 152, LeftWidth - 16, 24);
    place(cbAutoBreak = new QCheckBox(QStringLiteral("管线遇点构件自动打断")), "cbAutoBreak", 12, 182, LeftWidth - 16,
          24);

    place(Panel1 = new QWidget, "Panel1", LeftWidth, 0, PanelWidth, FormHeight - 50);
    grp1 = new QGroupBox(QStringLiteral("导管规格设置"), Panel1);
    grp1->setObjectName(QStringLiteral("grp1"));
    grp1->setGeometry(0, 8, PanelWidth - 10, FormHeight - 58);
    auto* groupLayout = new QVBoxLayout(grp1);
    groupLayout->setContentsMargins(6, 6, 6, 6);
    frmWearTubeSettingFrame = new TfrmWearTubeSettingFrame(GetDocSavePath(), grp1);
    groupLayout->addWidget(frmWearTubeSettingFrame);

    const int width = LeftWidth + PanelWidth;
    // With a width of 650 the buttons start at x = 470 and x = 555, at y = 232, below the panel
    // that ends at 220.
    place(btnOK = new QPushButton(QStringLiteral("确定")), "btnOK", width - 180, FormHeight - 38, 75, 26);
    place(btnCancel = new QPushButton(QStringLiteral("取消")), "btnCancel", width - 95, FormHeight - 38, 75, 26);
    btnOK->setDefault(true);
    setFixedSize(width, FormHeight);

    connect(btnOK, &QPushButton::clicked, this, &TfrmIdentifyCircuitSettinig::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmIdentifyCircuitSettinig::btnCancelClick);
    // The toggled signal also fires when code changes the box, so the rule in cbAutoBreakClick
    // holds while InitData loads stored settings.
    connect(cbAutoBreak, &QCheckBox::toggled, this, &TfrmIdentifyCircuitSettinig::cbAutoBreakClick);
}

TfrmIdentifyCircuitSettinig::~TfrmIdentifyCircuitSettinig() = default;

void TfrmIdentifyCircuitSettinig::InitData(TObject* AProject, TCaImageCADOper* AImageCADOper)
{
    FImageCADOper = AImageCADOper;
    auto* project = dynamic_cast<TCaProject*>(AProject);
    FLoopList = project ? dynamic_cast<TCaLoopList*>(project->CurLoopList()) : nullptr;
    if (!FLoopList)
        return;
    QStringList codes, idPaths;
    FLoopList->GetRecordList(codes, idPaths);
    cbLoop->clear();
    cbLoop->addItems(codes);
    // Codes and ID paths are parallel lists, so a position in one is valid in the other. A current
    // loop that is not listed gives -1, which clears the selection.
    if (auto* cur = dynamic_cast<TCaLoop*>(FLoopList->GetCurLoop()))
        cbLoop->setCurrentIndex(int(idPaths.indexOf(cur->GetIDPath())));

    if (FImageCADOper) {
        cbChangeLoop->setChecked(FImageCADOper->IsChangeLoop());
        cbPointToPoint->setChecked(FImageCADOper->IsPointToPoint());
        cbMergeLines->setChecked(FImageCADOper->IsMergeLines());
        // Comes after the shortest-distance box, so that when both are stored as on, automatic
        // breaking wins and clears the other.
        cbAutoBreak->setChecked(FImageCADOper->AutoBreak());
    }
    const TCaComponentSet* set = CurrentCompSet(project);
    // A stored -1 means that no count has been set yet, and the component set then supplies one.
    if (FImageCADOper && FImageCADOper->RootNumber() != -1)
        etRootNumber->setValue(FImageCADOper->RootNumber());
    else
        etRootNumber->setValue(GetDefaultRootNumber(set));
    InitWearTubeFrame(set);
}

int TfrmIdentifyCircuitSettinig::GetDefaultRootNumber(const TCaComponentSet* ACompSet)
{
    const TCaTemplateComponent* temp = ACompSet ? ACompSet->GetTemplateComponent(0) : nullptr;
    if (!temp)
        return 0;
    // A template without parts carries the count itself. With parts, only wires are considered and
    // the largest count wins: wires of 3 and 5 beside a conduit give 5.
    int result = temp->Count() == 0 ? RootNumberOf(temp) : 0;
    ForEachSubComp(temp, [&result](const TCaBaseComponent* ASub) {
        if (IsWire(ASub))
            result = std::max(result, RootNumberOf(ASub));
    });
    return result;
}

void TfrmIdentifyCircuitSettinig::InitWearTubeFrame(const TCaComponentSet* ACompSet)
{
    const QString subClass = ACompSet ? ACompSet->GetCompSubClass() : QString();
    if (!SameText(subClass, QStringLiteral("导线-导管")) && !SameText(subClass, QStringLiteral("组合管线"))) {
        // Asks about visibility relative to the dialog, because InitData may run before the dialog
        // is shown, when isVisible would be false. It also keeps a second call from shrinking the
        // form again.
        if (Panel1->isVisibleTo(this)) {
            Panel1->hide();
            // The form and both buttons move by the same 350: the width goes from 650 to 300, OK
            // from 470 to 120 and Cancel from 555 to 205.
            setFixedSize(width() - (Panel1->width() - 10), height());
            btnOK->move(btnOK->x() - (Panel1->width() - 10), btnOK->y());
            btnCancel->move(btnCancel->x() - (Panel1->width() - 10), btnCancel->y());
        }
        return;
    }
    Panel1->show();
    const TCaTemplateComponent* temp = ACompSet->GetTemplateComponent(0);
    if (!temp)
        return;
    // The wire with the highest count becomes the reference for the conduit table. On a tie the
    // earlier one stays, so counts 3, 5, 5 pick the second; a first wire is taken even when its
    // count is 0.
    const TCaBaseComponent* wire = nullptr;
    int wireCount = 0;
    QString material, spec;
    ForEachSubComp(temp, [&](const TCaBaseComponent* ASub) {
        if (!IsWire(ASub))
            return;
        const int n = RootNumberOf(ASub);
        if (!wire || n > wireCount) {
            wire = ASub;
            wireCount = n;
        }
    });
    // A second pass is needed because the reference wire is known only after the first. Each later
    // part overwrites the values of an earlier one.
    ForEachSubComp(temp, [&](const TCaBaseComponent* ASub) {
        if (ASub == wire)
            return;
        if (ASub->GetParamList()->GetItemByKeyWord(QStringLiteral("材质")))
            material = ResultOf(ASub, QStringLiteral("材质"));
        if (ASub->GetParamList()->GetItemByKeyWord(QStringLiteral("规格")))
            spec = ResultOf(ASub, QStringLiteral("规格"));
    });
    if (wire)
        frmWearTubeSettingFrame->InitData(ResultOf(wire, QStringLiteral("型号")), ResultOf(wire, QStringLiteral("规格")),
                                          material, spec);
}

void TfrmIdentifyCircuitSettinig::cbAutoBreakClick()
{
    // Breaking lines at components and taking the shortest distance exclude each other. Turning
    // breaking off enables the other box again but does not restore its tick.
    if (cbAutoBreak->isChecked())
        cbPointToPoint->setChecked(false);
    cbPointToPoint->setEnabled(!cbAutoBreak->isChecked());
}

void TfrmIdentifyCircuitSettinig::btnOKClick()
{
    // All checks come before the first assignment, so a refused OK leaves the dialog's results and
    // the recogniser unchanged. The frame is asked only while its panel is in use.
    if (Panel1->isVisibleTo(this) && !frmWearTubeSettingFrame->BeforeIdentify())
        return;
    // Takes over text that is still being typed. The spin box itself allows 0, so that value has
    // to be refused below.
    etRootNumber->interpretText();
    qint32 rootNumber = 0;
    if (!TryStrToInt(etRootNumber->cleanText().trimmed(), rootNumber) || rootNumber <= 0) {
        (void)MessageDlg(QStringLiteral("请在默认根数中输入大于0的整数"), mtInformation, MsgDlgButtons({mbYes, mbCancel}));
        etRootNumber->setFocus();
        return;
    }
    const QString text = cbLoop->currentText();
    if (text.isEmpty())
        return;
    // Only the part up to the first slash is cut off: "S1/N2/3" gives "N2/3", and a text without a
    // slash is used whole.
    const qsizetype slash = text.indexOf(QLatin1Char('/'));
    const QString code = slash < 0 ? text : text.mid(slash + 1);
    // Can be null although the dialog is accepted, when the list is missing or holds no loop with
    // this code.
    FLoop = FLoopList ? dynamic_cast<TCaLoop*>(FLoopList->GetLoopByFullLoopCode(code)) : nullptr;
    FIsPointToPoint = cbPointToPoint->isChecked();
    FIsChangeLoop = cbChangeLoop->isChecked();
    FIsMergeLines = cbMergeLines->isChecked();
    FRootNumber = rootNumber;
    FAutoBreak = cbAutoBreak->isChecked();
    // Stored in the recogniser as well, so that the next InitData shows the same choices.
    if (FImageCADOper) {
        FImageCADOper->SetIsPointToPoint(FIsPointToPoint);
        FImageCADOper->SetIsChangeLoop(FIsChangeLoop);
        FImageCADOper->SetIsMergeLines(FIsMergeLines);
        FImageCADOper->SetRootNumber(FRootNumber);
        FImageCADOper->SetAutoBreak(FAutoBreak);
    }
    frmWearTubeSettingFrame->ApplyUpdates();
    accept();
}

void TfrmIdentifyCircuitSettinig::btnCancelClick() { reject(); }

// Overridden so that Escape and the window's close button drop the pending conduit edits just as
// the Cancel button does.
void TfrmIdentifyCircuitSettinig::reject()
{
    frmWearTubeSettingFrame->CancelUpdates();
    QDialog::reject();
}
