#include "Shell/forms/fmSysComputeRule.h"
#include "BusiModel/expressions/unCaSpecialityResvLenRule.h"
#include "BusiModel/foundation/unBusyProgress.h"
#include "BusiModel/foundation/unCaConsts.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "CommForm/unZephraGrid.h"
#include "Shell/forms/fmSysComputeRuleList.h"
#include "Shell/forms/fmUnZipJob.h"
#include "Shell/forms/unCaResvDispRule.h"
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QTabBar>

namespace {

const QString RuleExt = QStringLiteral(".rul");
const QString DefaultRuleName = QStringLiteral("默认计算规则");

bool Confirm(const QString& AText) { return MessageDlg(AText, mtConfirmation, MsgDlgButtons({mbYes, mbNo})) == mrYes; }
void Tell(const QString& AText, TMsgDlgType AType) { MessageDlg(AText, AType, MsgDlgButtons({mbOK})); }

} // namespace

QStringList ListResvRuleFiles(const QString& AFolder)
{
    QString folder = AFolder.trimmed();
    if (!folder.endsWith(QLatin1Char('/')) && !folder.endsWith(QLatin1Char('\\')))
        folder += QLatin1Char('/');
    QStringList names;
    if (QFileInfo::exists(folder + DefaultRuleName + RuleExt))
        names << DefaultRuleName;
    const QDir dir(folder);
    if (!dir.exists())
        return names;
    const QStringList entries =
        dir.entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QString& entry : entries) {
        if (!SameText(ExtractFileExt(entry), RuleExt))
            continue;
        const QString name = entry.left(entry.size() - 4);
        bool listed = false;
        for (const QString& n : names)
            listed = listed || SameText(n, name);
        if (!listed)
            names << name;
        ProcessAppMessages();
    }
    return names;
}

TfrmSysComputeRule::TfrmSysComputeRule(QWidget* AParent)
    : TfrmResvRuleBase(AParent, QStringLiteral("frmSysComputeRule")), lstRuleFileList(new QListWidget(this)),
      FilesPath(ResvRuleFolder()), FFileName(DefaultRuleName),
      SpecResvLenRuleList(std::make_unique<TCaSpecResvLenRuleList>())
{
    setWindowTitle(QStringLiteral("定额规则"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    resize(900, 600);
    lstRuleFileList->setObjectName(QStringLiteral("lstRuleFileList"));
    lstRuleFileList->setMaximumWidth(220);
    // The list stands left of the tabs and the grid.
    if (auto* layout = qobject_cast<QVBoxLayout*>(this->layout())) {
        auto* row = new QHBoxLayout;
        auto* right = new QVBoxLayout;
        layout->removeWidget(tabSpec);
        layout->removeWidget(zqgRule);
        right->addWidget(tabSpec);
        right->addWidget(zqgRule, 1);
        row->addWidget(lstRuleFileList);
        row->addLayout(right, 1);
        layout->insertLayout(0, row, 1);
    }
    auto* buttons = new QHBoxLayout(pnlButtons);
    buttons->setContentsMargins(0, 0, 0, 0);
    const auto button = [this, buttons](const char* AName, const QString& AText, void (TfrmSysComputeRule::*AClick)()) {
        auto* b = new QPushButton(AText, pnlButtons);
        b->setObjectName(QString::fromLatin1(AName));
        b->setAutoDefault(false);
        buttons->addWidget(b);
        connect(b, &QPushButton::clicked, this, AClick);
        return b;
    };
    btnExit = button("btnExit", QStringLiteral("退出"), &TfrmSysComputeRule::btnExitClick);
    btnSave = button("btnSave", QStringLiteral("保存"), &TfrmSysComputeRule::btnSaveClick);
    btnSaveAs = button("btnSaveAs", QStringLiteral("另存为"), &TfrmSysComputeRule::btnSaveAsClick);
    btnDelete = button("btnDelete", QStringLiteral("删除"), &TfrmSysComputeRule::btnDeleteClick);
    connect(lstRuleFileList, &QListWidget::itemClicked, this, [this] { lstRuleFileListClick(); });
    RefreshFileList();
}

TfrmSysComputeRule::~TfrmSysComputeRule()
{
    DropRules();
    SpecResvLenRuleList.reset();
}

bool TfrmSysComputeRule::SelectedIsDefault() const
{
    QListWidgetItem* item = lstRuleFileList->currentItem();
    return item && item->text() + RuleExt == DefaultRuleName + RuleExt;
}

void TfrmSysComputeRule::RefreshFileList()
{
    const QStringList names = ListResvRuleFiles(FilesPath);
    const QSignalBlocker block(lstRuleFileList);
    lstRuleFileList->clear();
    lstRuleFileList->addItems(names);
    const int index = std::max(0, int(names.indexOf(FFileName)));
    if (!names.isEmpty())
        lstRuleFileList->setCurrentRow(index);
    iItemindex = names.isEmpty() ? -1 : index;
    lstRuleFileListClick();
}

void TfrmSysComputeRule::AskSaveEdits()
{
    if (FFileName + RuleExt != DefaultRuleName + RuleExt && ISEDIT && Confirm(QStringLiteral("文件已修改，是否保存？")))
        btnSaveClick();
}

void TfrmSysComputeRule::lstRuleFileListClick()
{
    AskSaveEdits();
    QListWidgetItem* item = lstRuleFileList->currentItem();
    if (lstRuleFileList->count() == 0 || !item)
        return;
    FBackFilePath = FilesPath + item->text() + RuleExt;
    FFileName = item->text();
    LoadRuleFile(FBackFilePath);
}

void TfrmSysComputeRule::LoadRuleFile(const QString& AFile)
{
    // The rows mirror the branches about to be freed: they go first.
    DropRules();
    SpecResvLenRuleList->Clear();
    if (!QFileInfo::exists(AFile)) {
        Tell(QStringLiteral("找不到该文件，请检查！"), mtError);
        if (iItemindex >= 0 && iItemindex < lstRuleFileList->count()) {
            const QSignalBlocker block(lstRuleFileList);
            lstRuleFileList->setCurrentRow(iItemindex);
        }
        return;
    }
    try {
        SpecResvLenRuleList->LoadFromFile(AFile);
    } catch (const ECaException& e) {
        Tell(e.Message(), mtError);
    }
    ShowRules(SpecResvLenRuleList->GetResvRuleListByCode(FSpec));
    SyncSubtractCheck();
    ISEDIT = false;
    iItemindex = lstRuleFileList->currentRow();
}

void TfrmSysComputeRule::SpecChanged(const QString& ANewSpec)
{
    LeaveGridAndApply();
    FSpec = ANewSpec;
    if (TCaResvLenRuleList* list = SpecResvLenRuleList->GetResvRuleListByCode(FSpec)) {
        ShowRules(list);
        SyncSubtractCheck();
        ISEDIT = false;
    }
    ShowSubtractFor(FSpec);
}

bool TfrmSysComputeRule::SaveRuleFile(const QString& AFile)
{
    if (!FRuleRoot)
        return false;
    LeaveGridAndApply();
    if (SpecResvLenRuleList->SaveToFile(AFile) != 0)
        return false;
    ISEDIT = false;
    return true;
}

void TfrmSysComputeRule::btnSaveClick()
{
    if (lstRuleFileList->count() == 0)
        return;
    if (SelectedIsDefault()) {
        Tell(QStringLiteral("系统默认规则不允许保存！"), mtInformation);
        return;
    }
    if (!SaveRuleFile(FBackFilePath)) {
        Tell(QStringLiteral("保存失败！"), mtWarning);
        return;
    }
    lstRuleFileListClick();
    Tell(QStringLiteral("保存成功!"), mtInformation);
}

void TfrmSysComputeRule::SaveAsTo(const QString& AName, const QString& ATarget)
{
    if (!SaveRuleFile(ATarget)) {
        Tell(QStringLiteral("保存失败！"), mtWarning);
        return;
    }
    Tell(QStringLiteral("规则【") + FFileName + QStringLiteral("】已另存为新规则【") + AName + QStringLiteral("】！"),
         mtInformation);
    FFileName = AName;
    RefreshFileList();
}

void TfrmSysComputeRule::btnSaveAsClick()
{
    if (lstRuleFileList->count() == 0)
        return;
    TfrmUnZipJob input(this);
    input.setWindowTitle(QStringLiteral("预留长度规则名称"));
    input.SetLabelCaption(QStringLiteral("文件名称"));
    if (input.exec() != mrOk) {
        RefreshFileList();
        return;
    }
    const QString name = input.AText().trimmed();
    const QString target = FilesPath + name + RuleExt;
    if (!QFileInfo::exists(target)) {
        SaveAsTo(name, target);
        return;
    }
    if (!Confirm(QStringLiteral("文件已经存在，是否覆盖？"))) {
        RefreshFileList();
        return;
    }
    if (name == DefaultRuleName) {
        Tell(QStringLiteral("系统默认文件不能覆盖！"), mtWarning);
        return;
    }
    SaveAsTo(name, target);
}

void TfrmSysComputeRule::btnDeleteClick()
{
    QListWidgetItem* item = lstRuleFileList->currentItem();
    if (!item || !item->isSelected()) {
        Tell(QStringLiteral("请选择要删除的文件！"), mtError);
        return;
    }
    if (lstRuleFileList->currentRow() == 0) {
        Tell(QStringLiteral("系统默认规则文件不能删除！"), mtError);
        return;
    }
    if (!QFileInfo::exists(FBackFilePath)) {
        Tell(QStringLiteral("找不到要删除的文件，请检查！"), mtError);
        return;
    }
    if (!Confirm(QStringLiteral("请确认是否删除【") + FFileName + QStringLiteral("】？")))
        return;
    QFile::remove(FBackFilePath);
    // Nothing of the deleted file is offered for saving.
    ISEDIT = false;
    RefreshFileList();
}

void TfrmSysComputeRule::btnExitClick()
{
    if (!SelectedIsDefault() && ISEDIT && Confirm(QStringLiteral("文件已修改，是否保存？")))
        btnSaveClick();
    done(mrCancel);
}
