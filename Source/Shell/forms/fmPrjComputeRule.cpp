/*
 * Edits calculation rules directly in the project's own rule list and keeps a copy to go back to.
 * The constructor takes the copy and shows the rules of FSpec; selecting or restoring a rule set
 * replaces the list's contents from a file. The rows mirror branches of the list, so DropRules has
 * to run before the list is cleared or overwritten. OK applies the rows, passes on the rule name
 * and has the project recalculated, while any other ending makes the destructor put the copy back.
 */
#include "Shell/forms/fmPrjComputeRule.h"
#include "BusiModel/expressions/unCaSpecialityResvLenRule.h"
#include "BusiModel/foundation/unBusyProgress.h"
#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unCaPrjSurvey.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/project/unCaProject.h"
#include "CommForm/unZephraGrid.h"
#include "Shell/forms/fmSysComputeRuleList.h"
#include "Shell/forms/fmUnZipJob.h"
#include "Shell/forms/unCaResvDispRule.h"
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>

namespace {

bool Confirm(const QString& AText) { return MessageDlg(AText, mtConfirmation, MsgDlgButtons({mbYes, mbNo})) == mrYes; }
void Tell(const QString& AText, TMsgDlgType AType) { MessageDlg(AText, AType, MsgDlgButtons({mbOK})); }

} // namespace

TfrmPrjComputeRule::TfrmPrjComputeRule(QWidget* AParent)
    : TfrmResvRuleBase(AParent, QStringLiteral("frmPrjComputeRule")),
      FBakRuleList(std::make_unique<TCaSpecResvLenRuleList>())
{
    resize(760, 600);
    auto* buttons = new QHBoxLayout(pnlButtons);
    buttons->setContentsMargins(0, 0, 0, 0);
    // The buttons stand from left to right in the order of the calls below.
    const auto button = [this, buttons](const char* AName, const QString& AText) {
        auto* b = new QPushButton(AText, pnlButtons);
        b->setObjectName(QString::fromLatin1(AName));
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    btnSelect = button("btnSelect", QStringLiteral("选择"));
    btnSaveAs = button("btnSaveAs", QStringLiteral("另存为"));
    btnRestore = button("btnRestore", QStringLiteral("恢复默认"));
    btnOk = button("btnOk", QStringLiteral("确定"));
    btnCancel = button("btnCancel", QStringLiteral("取消"));
    connect(btnSelect, &QPushButton::clicked, this, &TfrmPrjComputeRule::btnSelectClick);
    connect(btnSaveAs, &QPushButton::clicked, this, &TfrmPrjComputeRule::btnSaveAsClick);
    connect(btnRestore, &QPushButton::clicked, this, &TfrmPrjComputeRule::btnRestoreClick);
    connect(btnOk, &QPushButton::clicked, this, &TfrmPrjComputeRule::btnOkClick);
    connect(btnCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });

    FProject = dynamic_cast<TCaProject*>(GetDocProject());
    FPrjRuleList = FProject ? FProject->GetSpecResvLenRuleList() : nullptr;
    if (FProject)
        FResvLenRuleName = FProject->GetResvLenRuleName();
    // Copied before any row is shown, so it holds the rules as they were when the dialog opened.
    if (FPrjRuleList)
        FBakRuleList->Assign(FPrjRuleList);
    LoadCurrentSpec();
    SyncSubtractCheck();
}

TfrmPrjComputeRule::~TfrmPrjComputeRule()
{
    // The rows mirror the project's branches, which the copy replaces.
    DropRules();
    // btnOkClick sets mrOk as its last step, so Cancel, closing the window and an apply that threw
    // all bring the old rules back.
    if (result() != mrOk && FPrjRuleList)
        FPrjRuleList->Assign(FBakRuleList.get());
}

bool TfrmPrjComputeRule::AcceptRow(TObject* AItem) const
{
    if (!TfrmResvRuleBase::AcceptRow(AItem))
        return false;
    auto* node = dynamic_cast<TCaResvRuleNode*>(AItem);
    auto* project = dynamic_cast<ICaProject*>(GetDocProject());
    // A row is held back only if it is a rule node, the project is of type PrjTypeBefore270 and
    // the name contains "超高标准". Without a project the row stays.
    return !(node && project && project->GetPrjType() == PrjTypeBefore270 &&
             node->GetDispName().contains(QStringLiteral("超高标准")));
}

void TfrmPrjComputeRule::LoadCurrentSpec()
{
    ShowRules(FPrjRuleList ? FPrjRuleList->GetResvRuleListByCode(FSpec) : nullptr);
    UpdateCaption();
}

void TfrmPrjComputeRule::UpdateCaption()
{
    setWindowTitle(FResvLenRuleName.isEmpty() ? QStringLiteral("定额规则")
                                              : QStringLiteral("定额规则 (") + FResvLenRuleName + QStringLiteral(")"));
}

void TfrmPrjComputeRule::SpecChanged(const QString& ANewSpec)
{
    // The rows on screen belong to the old FSpec, so their edits are written back before the code
    // changes and LoadCurrentSpec replaces them.
    LeaveGridAndApply();
    FSpec = ANewSpec;
    LoadCurrentSpec();
    SyncSubtractCheck();
    ShowSubtractFor(FSpec);
}

void TfrmPrjComputeRule::btnSelectClick()
{
    if (!FPrjRuleList)
        return;
    TfrmSysComputeRuleList chooser(this);
    chooser.InitRuleIndex(FResvLenRuleName);
    if (chooser.exec() != mrOk)
        return;
    // Remembered here and set again after the load, even a failed one, so that the chosen system
    // file does not become the project's own.
    const QString current = FPrjRuleList->GetCurrentFile();
    DropRules();
    FPrjRuleList->Clear();
    try {
        FPrjRuleList->LoadFromFile(chooser.SelectFile());
    } catch (const ECaException& e) {
        Tell(e.Message(), mtError);
    }
    FPrjRuleList->SetCurrentFile(current);
    // Held in the dialog for now; the project gets the name in btnOkClick.
    FResvLenRuleName = chooser.SelectName();
    LoadCurrentSpec();
    SyncSubtractCheck();
}

void TfrmPrjComputeRule::btnRestoreClick()
{
    if (!FPrjRuleList || !FProject)
        return;
    const QString bak = FPrjRuleList->GetBakFile();
    // The file is looked for before the question, so nobody confirms a restore that cannot be
    // done.
    if (bak.isEmpty() || !QFileInfo::exists(bak)) {
        Tell(QStringLiteral("新建工程时的系统默认规则文件已被删除"), mtWarning);
        return;
    }
    if (!Confirm(QStringLiteral("是否恢复新建工程时的系统默认规则?")))
        return;
    FResvLenRuleName = FProject->GetDefResvLenRuleName();
    DropRules();
    FPrjRuleList->Clear();
    try {
        FPrjRuleList->LoadFromFile(bak);
    } catch (const ECaException& e) {
        Tell(e.Message(), mtError);
    }
    LoadCurrentSpec();
    SyncSubtractCheck();
}

void TfrmPrjComputeRule::btnSaveAsClick()
{
    if (!FPrjRuleList)
        return;
    TfrmUnZipJob input(this);
    input.setWindowTitle(QStringLiteral("另存为"));
    input.SetLabelCaption(QStringLiteral("文件名称"));
    if (input.exec() != mrOk)
        return;
    const QString name = input.AText().trimmed();
    // The file goes into the folder of the default system file: the name "A" gives "A.rul" there.
    const QString target =
        IncludeTrailingPathDelimiter(ExtractFilePath(FPrjRuleList->GetDefaultSysFile())) + name + QStringLiteral(".rul");
    if (QFileInfo::exists(target)) {
        if (!Confirm(QStringLiteral("文件已经存在，是否覆盖？")))
            return;
        // An existing file of this name is refused even after a Yes to overwriting.
        if (name == QStringLiteral("默认计算规则")) {
            Tell(QStringLiteral("系统默认文件不能覆盖！"), mtWarning);
            return;
        }
    }
    // Edits still in the grid have to be in the rules before these are written to the file.
    LeaveGridAndApply();
    // Saving must not make the system file the project's own.
    const QString current = FPrjRuleList->GetCurrentFile();
    // SaveToFile reports success as 0.
    const bool saved = FPrjRuleList->SaveToFile(target) == 0;
    FPrjRuleList->SetCurrentFile(current);
    if (saved)
        Tell(QStringLiteral("保存成功"), mtInformation);
    else
        Tell(QStringLiteral("保存失败！"), mtWarning);
}

void TfrmPrjComputeRule::btnOkClick()
{
    LeaveGridAndApply();
    if (FProject && FResvLenRuleName != FProject->GetResvLenRuleName())
        FProject->SetResvLenRuleName(FResvLenRuleName);
    Tell(QStringLiteral("目前更改工程定额规则，对已经绘制的构件不起作用。(圆形风管、矩形风管、计算规则除外)"), mtInformation);
    ShowBusyProgress(QStringLiteral("正在应用工程定额规则，请稍候...."), false, true);
    // The busy display is taken down on both ways out. A rethrown exception skips done(mrOk), so
    // the dialog does not count as accepted.
    try {
        ProcessAppMessages();
        ApplyRulesToProject();
        ProcessAppMessages();
    } catch (...) {
        HideBusyProgress(true);
        throw;
    }
    HideBusyProgress(true);
    done(mrOk);
}

void TfrmPrjComputeRule::ApplyRulesToProject()
{
    if (!FProject)
        return;
    // The rule update comes before Calc, and the observers are notified last, once the
    // recalculation is over.
    FProject->UpdateResvLenRule(false);
    FProject->Notify(FProject, downMsg);
    FProject->Calc();
    FProject->NotifyObservers(nullptr);
}
