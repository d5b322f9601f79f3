/*
 * Edits the project's precision list directly and keeps a copy from opening time as the only way
 * back. InitPrecisions has to run first, as it sets the list, takes the copy and builds the tabs.
 * OK keeps the edits, Cancel copies the old rules back, and both clear the list's hash table once
 * its rules have changed. Default and import replace the rules from a file through
 * ImportPrjPreFile.
 */
#include "Shell/forms/fmPrjPrecisions.h"
#include "BusiModel/expressions/unCaPrecisionList.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "Shell/forms/UnCaDispRule.h"
#include "Shell/forms/fmSysPrecisions.h"
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>

TfrmPrjPrecisions::TfrmPrjPrecisions(QWidget* AParent)
    : TfrmPrecisionsBase(AParent, QStringLiteral("frmPrjPrecisions"), 217),
      btnDefault(new QPushButton(QStringLiteral("恢复默认精度"), this))
{
    setWindowTitle(QStringLiteral("工程精度"));
    btnDefault->setObjectName(QStringLiteral("btnDefault"));
    btnDefault->setToolTip(QStringLiteral("更新为系统默认精度"));
    btnDefault->setAutoDefault(false);
    // Relies on the button panel having a horizontal box layout; position 0 puts the button in
    // front of the others.
    static_cast<QHBoxLayout*>(pnlButtons->layout())->insertWidget(0, btnDefault);
    connect(btnOK, &QPushButton::clicked, this, &TfrmPrjPrecisions::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmPrjPrecisions::btnCancelClick);
    connect(btnDefault, &QPushButton::clicked, this, &TfrmPrjPrecisions::btnDefaultClick);
    connect(btnImport, &QPushButton::clicked, this, &TfrmPrjPrecisions::btnImportClick);
    connect(btnExport, &QPushButton::clicked, this, &TfrmPrjPrecisions::btnExportClick);
}

TfrmPrjPrecisions::~TfrmPrjPrecisions() = default;

void TfrmPrjPrecisions::InitPrecisions(TCaPrecisionList* APrecisionList)
{
    PrecisionList = APrecisionList;
    // Each call starts a new copy, so Cancel returns to the rules as they were at the latest call.
    // Without a list the copy stays empty and is never used.
    FBackUpPrecisionList = std::make_unique<TCaPrecisionList>();
    if (PrecisionList)
        FBackUpPrecisionList->Assign(PrecisionList);
    RebuildTabs();
}

void TfrmPrjPrecisions::btnOKClick()
{
    LeaveGrid();
    // LeaveGrid and ApplyAll come before the test of BGridModied, so the flag is read only when
    // their work is done.
    ApplyAll();
    if (BGridModied && PrecisionList)
        PrecisionList->ClearHashTable();
    done(mrOk);
}

void TfrmPrjPrecisions::btnCancelClick()
{
    LeaveGrid();
    // With nothing modified the dialog closes without a question. An answer other than yes leaves
    // it open with the edits intact.
    if (BGridModied
        && MessageDlg(QStringLiteral("确定要取消吗？当前所做的修改将全部撤消！"), mtConfirmation, MsgDlgButtons({mbYes, mbNo}))
               != mrYes)
        return;
    // The trees mirror branches the restore frees: they go first.
    DropTrees();
    // Runs even when nothing was modified, since the list is then simply given its old content
    // again. The hash table is cleared after the copying, because it belongs to the rules just
    // replaced.
    if (PrecisionList && FBackUpPrecisionList) {
        PrecisionList->Assign(FBackUpPrecisionList.get());
        PrecisionList->ClearHashTable();
    }
    done(mrCancel);
}

void TfrmPrjPrecisions::btnDefaultClick()
{
    // Only the working list is replaced. The copy from opening time stays untouched, so Cancel can
    // still undo this.
    if (MessageDlg(QStringLiteral("更新为当前系统默认精度规则, 是否确定?"), mtConfirmation, MsgDlgButtons({mbYes, mbNo})) == mrYes)
        ImportPrjPreFile(TfrmSysPrecisions::SystemFile());
}

void TfrmPrjPrecisions::btnImportClick()
{
    const QString file = AskOpenFile(QStringLiteral("导入精度文件"));
    if (file.isEmpty())
        return;
    // The file's existence and kind are checked before the question, so the user confirms only a
    // file that can be tried.
    if (!QFileInfo::exists(file)) {
        MessageDlg(QStringLiteral("指定的项目精度文件不存在！"), mtError, MsgDlgButtons({mbOK}));
        return;
    }
    const QString ext = QLatin1Char('.') + QFileInfo(file).suffix();
    if (ext != QStringLiteral(".prs") && ext != QStringLiteral(".pbf")) {
        MessageDlg(QStringLiteral("请选择正确的精度备份文件！"), mtError, MsgDlgButtons({mbOK}));
        return;
    }
    if (MessageDlg(QStringLiteral("确定要导入指定的项目精度文件吗?"), mtConfirmation, MsgDlgButtons({mbYes, mbNo})) != mrYes)
        return;
    try {
        ImportPrjPreFile(file);
    } catch (const std::exception&) {
        MessageDlg(QStringLiteral("读取项目精度文件失败！"), mtInformation, MsgDlgButtons({mbOK}));
    }
}

void TfrmPrjPrecisions::ImportPrjPreFile(const QString& AFile)
{
    if (PrecisionList)
        (void)LoadIntoList(AFile);
}

void TfrmPrjPrecisions::btnExportClick()
{
    const QString file = AskSaveFile(QStringLiteral("导出精度文件"));
    bool failed = false;
    try {
        // Success is reported only when ExportTo returns true; the failure message below is for
        // exceptions.
        if (ExportTo(file, failed))
            MessageDlg(QStringLiteral("导出成功！"), mtInformation, MsgDlgButtons({mbOK}));
    } catch (const std::exception&) {
        MessageDlg(QStringLiteral("导出失败！"), mtError, MsgDlgButtons({mbOK}));
    }
}
