#include "Shell/forms/fmSysPrecisions.h"
#include "BusiModel/expressions/unCaPrecisionList.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "Shell/forms/UnCaDispRule.h"
#include <QFileInfo>
#include <QPushButton>

TfrmSysPrecisions::TfrmSysPrecisions(QWidget* AParent)
    : TfrmPrecisionsBase(AParent, QStringLiteral("frmSysPrecisions"), 188), FOwnList(std::make_unique<TCaPrecisionList>())
{
    setWindowTitle(QStringLiteral("系统精度"));
    PrecisionList = FOwnList.get();
    connect(btnOK, &QPushButton::clicked, this, &TfrmSysPrecisions::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmSysPrecisions::btnCancelClick);
    connect(btnImport, &QPushButton::clicked, this, &TfrmSysPrecisions::btnImportClick);
    connect(btnExport, &QPushButton::clicked, this, &TfrmSysPrecisions::btnExportClick);
}

TfrmSysPrecisions::~TfrmSysPrecisions() { DropTrees(); }

QString TfrmSysPrecisions::SystemFile() { return SysDataPath() + QStringLiteral("Precision.prs"); }

bool TfrmSysPrecisions::InitPrecisions(const QString& AFile) { return LoadIntoList(AFile); }

void TfrmSysPrecisions::btnOKClick()
{
    LeaveGrid();
    ApplyAll();
    (void)PrecisionList->SavePreRuleToFile(SystemFile());
    done(mrYes);
}

void TfrmSysPrecisions::btnCancelClick()
{
    LeaveGrid();
    if (BGridModied
        && MessageDlg(QStringLiteral("确定要取消吗？当前所做的修改将全部撤消！"), mtConfirmation, MsgDlgButtons({mbYes, mbNo}))
               != mrYes)
        return;
    (void)InitPrecisions(SystemFile());
    done(mrCancel);
}

void TfrmSysPrecisions::btnImportClick()
{
    const QString file = AskOpenFile(QStringLiteral("导入精度文件"));
    if (file.isEmpty())
        return;
    if (!QFileInfo::exists(file)) {
        MessageDlg(QStringLiteral("指定的系统精度文件不存在！"), mtError, MsgDlgButtons({mbOK}));
        return;
    }
    const QString ext = QLatin1Char('.') + QFileInfo(file).suffix();
    if (ext != QStringLiteral(".prs") && ext != QStringLiteral(".pbf")) {
        MessageDlg(QStringLiteral("请选择正确的精度备份文件！"), mtError, MsgDlgButtons({mbOK}));
        return;
    }
    try {
        (void)InitPrecisions(file);
    } catch (const std::exception&) {
        MessageDlg(QStringLiteral("读取项目精度备份文件错误。"), mtError, MsgDlgButtons({mbOK}));
    }
}

void TfrmSysPrecisions::btnExportClick()
{
    const QString file = AskSaveFile(QStringLiteral("导出精度文件"));
    bool failed = false;
    try {
        if (ExportTo(file, failed))
            MessageDlg(QStringLiteral("保存成功！"), mtInformation, MsgDlgButtons({mbOK}));
    } catch (const std::exception&) {
        MessageDlg(QStringLiteral("保存失败！"), mtInformation, MsgDlgButtons({mbOK}));
    }
}
