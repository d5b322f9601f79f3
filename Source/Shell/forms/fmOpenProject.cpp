#include "Shell/forms/fmOpenProject.h"
#include "BusiModel/foundation/crypto/unCaPrjPassword.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unBusyProgress.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unCaWorkDirReader.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/foundation/zip/unZipper.h"
#include "BusiModel/project/unCaDocument.h"
#include "Shell/forms/fmPrjFileExplorer.h"
#include "Shell/forms/fmUnZipJob.h"
#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

bool IsPackage(const QString& APath) { return QFileInfo(APath).suffix().compare(QStringLiteral("VRQ"), Qt::CaseInsensitive) == 0; }

bool AskYesNo(const QString& AText)
{
    return MessageDlg(AText, mtConfirmation, MsgDlgButtons({mbYes, mbNo})) == mrYes;
}

// A path inside the program's folder is kept relative to it, as the open project's folder is.
QString RelativeToProgram(const QString& APath)
{
    const QString program = AppPath();
    return APath.contains(program) ? APath.mid(program.size()) : APath;
}

} // namespace

TfrmOpenProject::TfrmOpenProject(QWidget* AParent) : TModalResultDialog(AParent)
{
    setWindowTitle(QStringLiteral("打开工程"));
    resize(820, 520);
    auto* layout = new QVBoxLayout(this);
    PrjFileExplorer = new TfrmPrjFileExplorer(this);
    layout->addWidget(PrjFileExplorer, 1);

    auto* bottom = new QHBoxLayout;
    edtSearch = new QLineEdit(this);
    edtSearch->setObjectName(QStringLiteral("edtSearch"));
    edtSearch->setPlaceholderText(QStringLiteral("请输入工程名称搜索当前目录"));
    actDelete = new QAction(QStringLiteral("删除"), this);
    actOpen = new QAction(QStringLiteral("打开"), this);
    actCancel = new QAction(QStringLiteral("取消"), this);
    btnDelete = new QPushButton(actDelete->text(), this);
    btnOpen = new QPushButton(actOpen->text(), this);
    btnCancel = new QPushButton(actCancel->text(), this);
    btnOpen->setAutoDefault(false);
    btnDelete->setAutoDefault(false);
    btnCancel->setAutoDefault(false);
    bottom->addWidget(new QLabel(QStringLiteral("搜索:"), this));
    bottom->addWidget(edtSearch, 1);
    bottom->addStretch();
    bottom->addWidget(btnDelete);
    bottom->addWidget(btnOpen);
    bottom->addWidget(btnCancel);
    layout->addLayout(bottom);

    // The buttons follow their actions' state and visibility.
    for (auto [button, action] : {std::pair{btnDelete, actDelete}, {btnOpen, actOpen}, {btnCancel, actCancel}}) {
        connect(button, &QPushButton::clicked, action, &QAction::trigger);
        connect(action, &QAction::changed, button, [button = button, action = action] {
            button->setEnabled(action->isEnabled());
            button->setVisible(action->isVisible());
        });
    }
    connect(actOpen, &QAction::triggered, this, &TfrmOpenProject::actOpenExecute);
    connect(actDelete, &QAction::triggered, this, &TfrmOpenProject::actDeleteExecute);
    connect(actCancel, &QAction::triggered, this, [this] { done(mrCancel); });
    connect(edtSearch, &QLineEdit::returnPressed, this,
            [this] { PrjFileExplorer->SetSearchKeyword(edtSearch->text().trimmed()); });
    connect(PrjFileExplorer, &TfrmPrjFileExplorer::FileActivated, this, [this] {
        if (actOpen->isEnabled())
            actOpen->trigger();
    });
    connect(PrjFileExplorer->lvFiles->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TfrmOpenProject::UpdateActions);
    PrjFileExplorer->InitSetting();
    UpdateActions();
}

void TfrmOpenProject::InitData(const QString& AOldPrjPath, TObject* ANewDoc)
{
    (void)ANewDoc;
    if (WorkDirReader) {
        if (windowTitle() == QStringLiteral("工程备份管理"))
            WorkDirReader->SetNodeItem(QStringLiteral("BackWorkDir"));
        else if (windowTitle() == QStringLiteral("打开工程"))
            WorkDirReader->SetNodeItem(QStringLiteral("WORKDIR"));
        WorkDirReader->Load();
    }
    FOldPrjPath = RelativeToProgram(AOldPrjPath.left(AOldPrjPath.size() - 1));
}

void TfrmOpenProject::UpdateActions()
{
    const bool chosen = !PrjFileExplorer->SelectedFileName().isEmpty();
    actDelete->setEnabled(chosen);
    actOpen->setEnabled(chosen);
}

QString TfrmOpenProject::ProjectFolderOf(const QString& APath) const
{
    const QFileInfo info(APath);
    const QString folder = IsPackage(APath) ? info.absolutePath() + QLatin1Char('/') + info.completeBaseName()
                                            : info.absolutePath();
    return RelativeToProgram(folder);
}

void TfrmOpenProject::actOpenExecute()
{
    const QString selected = PrjFileExplorer->SelectedFileName();
    QString folder;
    if (FCheckSameProject && !selected.isEmpty()) {
        folder = ProjectFolderOf(selected);
        if (folder == FOldPrjPath) {
            MessageDlg(QStringLiteral("不能打开与当前相同的工程！"), mtWarning, MsgDlgButtons({mbOK}));
            return;
        }
    }
    if (!OpenSelectedProject(selected))
        return;
    PrjFileExplorer->RefreshByDir(folder.isEmpty() ? QFileInfo(FProjectFileName).absolutePath() : folder);
    done(mrOk);
}

bool TfrmOpenProject::OpenSelectedProject(const QString& APath)
{
    if (APath.isEmpty())
        return false;
    FProjectName = PrjFileExplorer->SelectedCaption();
    FProjectFileName = APath;
    if (IsPackage(APath)) {
        FProjectName = QFileInfo(FProjectName).completeBaseName();
        if (!AskYesNo(QStringLiteral("您选择的是工程压缩文件，需要解压，是否继续？")) || !UnZipProjectPackage())
            return false;
        return CheckProjectPassword(FProjectFileName);
    }
    FProjectName = QFileInfo(APath).absoluteDir().dirName();
    return CheckProjectPassword(FProjectFileName);
}

bool TfrmOpenProject::UnZipProjectPackage()
{
    TfrmUnZipJob prompt(this);
    prompt.JobNameEdt->setText(FProjectName);
    if (prompt.exec() == mrCancel)
        return false;
    const QString name = prompt.AText();
    const QString workDir = WorkDirReader ? WorkDirReader->DefaultWorkDir() : TCaWorkDirReader::GetMyDocumentDir();
    const QString target = IncludeTrailingPathDelimiter(workDir) + name + QLatin1Char('/');
    if (QFileInfo::exists(target) && !AskYesNo(name + QStringLiteral("已存在，是否要覆盖？")))
        return false;
    const QString package = FProjectFileName;
    try {
        ShowBusyProgress(QStringLiteral("正在解压文件，请稍候..."), false, true);
        if (Zipper().UnZipFile(package, target) != 0)
            throw EInOutError(package);
        HideBusyProgress(true);
    } catch (const ECaException&) {
        HideBusyProgress(true);
        if (!QFile::moveToTrash(target))
            QDir(target).removeRecursively();
        MessageDlg(QStringLiteral("解压异常错误，终止解压！"), mtError, MsgDlgButtons({mbOK}));
        return false;
    }
    FProjectFileName = target + TCaDocument::MainFileName;
    if (!QFileInfo::exists(FProjectFileName))
        FProjectFileName = target + TCaDocument::OldMainFileName;
    FProjectName = name;
    return true;
}

void TfrmOpenProject::actDeleteExecute()
{
    const QString selected = PrjFileExplorer->SelectedFileName();
    if (selected.isEmpty()) {
        MessageDlg(QStringLiteral("请先选择一个工程！"), mtWarning, MsgDlgButtons({mbOK}));
        return;
    }
    DeleteProject(selected);
}

void TfrmOpenProject::DeleteProject(const QString& APath)
{
    if (IsPackage(APath)) {
        if (AskYesNo(QStringLiteral("确定要删除工程文件吗？")))
            QFile::remove(APath);
        return;
    }
    const QString folder = QFileInfo(APath).absolutePath();
    if (SameText(RelativeToProgram(folder), FOldPrjPath)) {
        MessageDlg(QStringLiteral("不能删除当前工程！"), mtWarning, MsgDlgButtons({mbOK}));
        return;
    }
    if (QFileInfo(folder).isDir() && AskYesNo(QStringLiteral("确定要删除工程吗？")) && !QFile::moveToTrash(folder))
        MessageDlg(QStringLiteral("有文件正在被其它程序占用，删除失败！"), mtError, MsgDlgButtons({mbOK}));
}
