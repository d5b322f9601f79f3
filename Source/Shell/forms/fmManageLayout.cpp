/*
 * Manages the layout files that lie in group folders under the layout root, and applies the one
 * picked. The tree has two levels, groups on top and layouts below, so having a parent is what
 * marks a node as a layout. The dialog only records the choice and its name and digest;
 * LayoutAdminCommand loads the file after the dialog has closed with mrOk. CurrentLayoutName and
 * CurrentLayoutDigest outlive the dialog and tell the next one which layout is in use. Renaming
 * and deleting change the disk and then rebuild the whole tree.
 */
#include "Shell/forms/fmManageLayout.h"
#include "BusiModel/foundation/unCaConsts.h"
#include "BusiModel/foundation/unFileUtils.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/foundation/ui/unInputBox.h"
#include "Platform/unMonitors.h"
#include "Shell/docking/unCaMainDocking.h"
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// PathRole holds the absolute file path that the commands work on, DigestRole the digest taken
// when the tree was filled.
constexpr int PathRole = Qt::UserRole;
constexpr int DigestRole = Qt::UserRole + 1;

QString GroupOf(const QTreeWidgetItem* ANode) { return ANode->parent() ? ANode->parent()->text(0) : QString(); }
// The folder constant carries a trailing slash and the group text does not, so one is added before
// comparing. A group node has no parent and yields just a slash.
bool IsSystemLayout(const QTreeWidgetItem* ANode)
{
    return GroupOf(ANode) + QLatin1Char('/') == docking::SystemLayoutDir;
}
bool IsDualScreen(const QString& AName) { return SameText(AName, docking::DualScreenName); }

}

TfrmManageLayout::TfrmManageLayout(TCaMainDocking& ADocking, QWidget* AParent)
    : TModalResultDialog(AParent), FDocking(ADocking)
{
    setWindowTitle(QStringLiteral("预设布局管理"));
    resize(360, 420);
    actRename = new QAction(QStringLiteral("重命名"), this);
    actDelete = new QAction(QStringLiteral("删除"), this);
    actLoad = new QAction(QStringLiteral("加载布局"), this);
    actSetDefault = new QAction(QStringLiteral("设为默认"), this);
    tbLayout = new QToolBar(this);
    tvLayout = new QTreeWidget(this);
    tvLayout->setObjectName(QStringLiteral("tvLayout"));
    tvLayout->setHeaderHidden(true);
    tvLayout->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvLayout->setContextMenuPolicy(Qt::ActionsContextMenu);
    // The toolbar and the tree's context menu share the same action objects, so UpdateActions
    // enables or disables a command in both at once.
    for (QAction* action : {actRename, actDelete, actLoad, actSetDefault}) {
        tbLayout->addAction(action);
        tvLayout->addAction(action);
    }
    btnExit = new QPushButton(QStringLiteral("退出"), this);
    btnExit->setObjectName(QStringLiteral("btnExit"));
    btnExit->setAutoDefault(false);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(btnExit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tbLayout);
    layout->addWidget(tvLayout);
    layout->addLayout(bottom);

    connect(actLoad, &QAction::triggered, this, &TfrmManageLayout::actLoadExecute);
    connect(actRename, &QAction::triggered, this, &TfrmManageLayout::actRenameExecute);
    connect(actDelete, &QAction::triggered, this, &TfrmManageLayout::actDeleteExecute);
    connect(actSetDefault, &QAction::triggered, this, &TfrmManageLayout::actSetDefaultExecute);
    connect(btnExit, &QPushButton::clicked, this, [this] { done(mrCancel); });
    connect(tvLayout, &QTreeWidget::currentItemChanged, this, &TfrmManageLayout::UpdateActions);
    // A double click on a group is ignored here and keeps its usual effect of folding the branch.
    connect(tvLayout, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* AItem) {
        if (AItem && AItem->parent())
            actLoadExecute();
    });
    FillTree();
}

// Hashes the whole file content; a file that cannot be opened gives an empty array.
QByteArray TfrmManageLayout::Digest(const QString& AFileName)
{
    QFile file(AFileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // The hash object is a member used for file after file. Without the reset, the result would
    // also depend on the files hashed before.
    FHashManager.reset();
    FHashManager.addData(file.readAll());
    return FHashManager.result();
}

void TfrmManageLayout::FillTree()
{
    tvLayout->clear();
    // clear has just deleted the nodes, so the old pointer must not be kept.
    FCurrentNode = nullptr;
    const QDir root(docking::LayoutRootFolder());
    const QSize screen = platform::PrimaryScreenSize();
    // Builds the file name expected for this screen: 1920 by 1080 gives "1920 x 1080" plus the
    // layout extension.
    const QString screenFile = QStringLiteral("%1 x %2").arg(screen.width()).arg(screen.height()) + CaConsts::CfgExt;
    const bool loadedBefore = !CurrentLayoutName().isEmpty();
    const QStringList groups = root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& group : groups) {
        auto* groupNode = new QTreeWidgetItem(tvLayout, {group});
        const QDir dir(root.filePath(group));
        for (const QFileInfo& info : dir.entryInfoList({QStringLiteral("*.cfg")}, QDir::Files, QDir::Name)) {
            auto* node = new QTreeWidgetItem(groupNode, {info.completeBaseName()});
            node->setData(0, PathRole, info.absoluteFilePath());
            const QByteArray digest = Digest(info.absoluteFilePath());
            node->setData(0, DigestRole, digest);
            // Once a layout has been loaded, both name and digest must match, so a file of the
            // same name in another group with other content is not marked. Before that, the mark
            // goes to the file named after the screen size, in the alphabetically first group
            // only.
            const bool current = loadedBefore ? info.fileName() == CurrentLayoutName() && digest == CurrentLayoutDigest()
                                              : group == groups.first() && info.fileName() == screenFile;
            // The first match wins when identical copies lie in several groups.
            if (current && !FCurrentNode)
                FCurrentNode = node;
        }
    }
    tvLayout->expandAll();
    if (FCurrentNode) {
        FCurrentNode->setIcon(0, style()->standardIcon(QStyle::SP_DialogApplyButton));
        tvLayout->setCurrentItem(FCurrentNode);
        tvLayout->setFocus();
    }
    // Called directly because no current-item signal arrives when nothing was selected, and the
    // actions would keep their old state.
    UpdateActions();
}

void TfrmManageLayout::UpdateActions()
{
    // Groups allow no command. System layouts can be loaded or made the default, but not renamed
    // or deleted.
    const QTreeWidgetItem* node = tvLayout->currentItem();
    const bool layout = node && node->parent();
    actLoad->setEnabled(layout);
    actSetDefault->setEnabled(layout);
    actRename->setEnabled(layout && !IsSystemLayout(node));
    actDelete->setEnabled(layout && !IsSystemLayout(node));
}

QTreeWidgetItem* TfrmManageLayout::SelectedLayout()
{
    QTreeWidgetItem* node = tvLayout->currentItem();
    if (!node || !node->parent()) {
        MessageDlg(QStringLiteral("请先选择一个布局！"), mtInformation, MsgDlgButtons({mbOK}));
        return nullptr;
    }
    return node;
}

void TfrmManageLayout::actLoadExecute()
{
    QTreeWidgetItem* node = SelectedLayout();
    if (!node)
        return;
    const QString name = node->text(0);
    // The dual-screen layout is refused on a single monitor before the confirmation is asked for.
    if (platform::MonitorCount() <= 1 && IsDualScreen(name)) {
        MessageDlg(QStringLiteral("您当前的硬件不支持双屏，请选择其它分辨率！"), mtInformation, MsgDlgButtons({mbOK}));
        return;
    }
    if (MessageDlg(QStringLiteral("确认要加载布局“") + name + QStringLiteral("”？"), mtConfirmation,
                   MsgDlgButtons({mbYes, mbNo}))
        != mrYes)
        return;
    const QString path = node->data(0, PathRole).toString();
    // Name and digest are set as a pair, since FillTree and actDeleteExecute compare both. The
    // name includes the extension, to equal a plain file name.
    CurrentLayoutName() = name + CaConsts::CfgExt;
    CurrentLayoutDigest() = Digest(path);
    FLayoutFileName = path;
    FDocking.SetNavigateGroupOpenIndex(IsDualScreen(name) ? 2 : 0);
    done(mrOk);
}

void TfrmManageLayout::actRenameExecute()
{
    QTreeWidgetItem* node = SelectedLayout();
    if (!node || IsSystemLayout(node))
        return;
    TfrmInputBox box(this);
    box.InitData(QStringLiteral("修改布局名称"), QStringLiteral("请输入名称"), node->text(0), false);
    if (box.ShowModal() != mrOk)
        return;
    // Built from the stored path, so the renamed file stays in its group folder. FillTree then
    // deletes the node, which must not be used afterwards.
    const QFileInfo file(node->data(0, PathRole).toString());
    // An existing file of the new name is left as it is: the move then simply fails.
    (void)QFile::rename(file.absoluteFilePath(), file.dir().filePath(Trim(box.edtText->text()) + CaConsts::CfgExt));
    FillTree();
}

void TfrmManageLayout::actDeleteExecute()
{
    QTreeWidgetItem* node = SelectedLayout();
    if (!node || IsSystemLayout(node))
        return;
    const QString name = node->text(0);
    const QString path = node->data(0, PathRole).toString();
    // The file is hashed afresh, so the test uses its content at this moment. A copy with the same
    // name and content in another group is refused as well.
    if (Digest(path) == CurrentLayoutDigest() && SameText(name + CaConsts::CfgExt, CurrentLayoutName())) {
        MessageDlg(QStringLiteral("该布局文件正在使用无法删除！"), mtInformation, MsgDlgButtons({mbOK}));
        return;
    }
    if (MessageDlg(QStringLiteral("是否确认要删除布局“") + name + QStringLiteral("”？"), mtConfirmation,
                   MsgDlgButtons({mbYes, mbNo}))
        != mrYes)
        return;
    if (QFileInfo::exists(path))
        (void)QFile::remove(path);
    FillTree();
}

void TfrmManageLayout::actSetDefaultExecute()
{
    QTreeWidgetItem* node = SelectedLayout();
    if (!node)
        return;
    const QString name = node->text(0);
    if (MessageDlg(QStringLiteral("确认要设置布局“") + name + QStringLiteral("”") + QStringLiteral("为默认布局？"),
                   mtConfirmation, MsgDlgButtons({mbYes, mbNo}))
        != mrYes)
        return;
    (void)CopyFileReplacing(node->data(0, PathRole).toString(), docking::StartLayoutFile());
    // The default is recorded as group, backslash and file name, relative to the layout root; the
    // start layout file gets the content itself.
    FDocking.WriteDefLayout(GroupOf(node) + QLatin1Char('\\') + name + CaConsts::CfgExt);
    MessageDlg(QStringLiteral("设置成功！"), mtInformation, MsgDlgButtons({mbOK}));
}

void LayoutAdminCommand(TCaMainDocking& ADocking, QWidget* AParent, QWidget* ABoardDock)
{
    TfrmManageLayout dialog(ADocking, AParent);
    if (dialog.exec() != mrOk)
        return;
    const QString file = dialog.LayoutFileName();
    // The file may have disappeared between the choice and this point; nothing is changed in the
    // docking then.
    if (!QFileInfo::exists(file))
        return;
    // The load comes first, so the move of the board applies to the new arrangement.
    ADocking.LoadLayoutFile(file);
    if (ABoardDock)
        ADocking.MoveToSecondMonitor(ABoardDock);
    // On a single monitor with no start layout yet, the layout just loaded also becomes the
    // default. Later calls skip this as long as the start file exists.
    if (!QFileInfo::exists(docking::StartLayoutFile()) && platform::MonitorCount() <= 1) {
        (void)CopyFileReplacing(file, docking::StartLayoutFile());
        const QString fileName = QFileInfo(file).fileName();
        CurrentLayoutName() = fileName;
        // The group is told from the path. chopped(1) drops the constant's trailing slash so that
        // a backslash can take its place, the same form actSetDefaultExecute writes.
        const QString group = file.contains(docking::SystemLayoutDir) ? docking::SystemLayoutDir : docking::UserLayoutDir;
        ADocking.WriteDefLayout(group.chopped(1) + QLatin1Char('\\') + fileName);
    }
}
