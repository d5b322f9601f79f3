/*
 * Copies the files behind the checked pages of the open project into a folder of the user's
 * choice, and holds a second form that only lays out controls. The constructor builds the widgets,
 * then takes the project from GetDocProject, fills the tree from it and reads the last folder.
 * btnOkClick does the work in a fixed order: check the folder, copy row by row, then save the
 * folder and accept. The text of a tree row is the bare file name, and it is the only link between
 * the row and the file on disk.
 */
#include "Shell/forms/fmExportPage.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unCaConsts.h"
#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "BusiModel/foundation/unCaWorkDirReader.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/project/unCaProject.h"
#include "Shell/forms/fmNewProjectHistory.h"
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Shared by ReadExportPath and SaveExportPath; both must use the same name or the saved folder is
// not found again.
const QString ExportPathElement = QStringLiteral("EXPORTPAGEPATH");

void Inform(const QString& AText) { (void)MessageDlg(AText, mtInformation, MsgDlgButtons({mbOK})); }

// Accepts both separators, because the user may type a path in either style and btnBrowseClick
// writes native ones.
bool EndsInSeparator(const QString& APath)
{
    return APath.endsWith(QLatin1Char('/')) || APath.endsWith(QLatin1Char('\\'));
}

// Copies over an existing target; a failure is not reported.
void CopyOver(const QString& ASource, const QString& ATarget)
{
    // QFile::copy refuses to write over an existing file, so the target has to be removed first.
    // If the removal fails, the copy fails too and the old target stays.
    if (QFileInfo::exists(ATarget))
        QFile::remove(ATarget);
    (void)QFile::copy(ASource, ATarget);
}

} // namespace

TfrmExportPage::TfrmExportPage(QWidget* AParent) : QDialog(AParent)
{
    setObjectName(QStringLiteral("frmExportPage"));
    setWindowTitle(QStringLiteral("导出图纸"));
    resize(460, 380);
    auto* layout = new QVBoxLayout(this);
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(new QLabel(QStringLiteral("目录："), this));
    edtBrowseFolder = new QLineEdit(this);
    edtBrowseFolder->setObjectName(QStringLiteral("edtBrowseFolder"));
    folderRow->addWidget(edtBrowseFolder, 1);
    btnBrowse = new QPushButton(QStringLiteral("浏览"), this);
    btnBrowse->setAutoDefault(false);
    folderRow->addWidget(btnBrowse);
    layout->addLayout(folderRow);
    RzCheckTree = new QTreeWidget(this);
    RzCheckTree->setObjectName(QStringLiteral("RzCheckTree"));
    RzCheckTree->setHeaderHidden(true);
    RzCheckTree->setRootIsDecorated(false);
    layout->addWidget(RzCheckTree, 1);
    auto* buttons = new QHBoxLayout;
    btnCheckAll = new QPushButton(QStringLiteral("全选"), this);
    btnUncheckAll = new QPushButton(QStringLiteral("全不选"), this);
    btnOk = new QPushButton(QStringLiteral("确定"), this);
    btnCancel = new QPushButton(QStringLiteral("取消"), this);
    btnCheckAll->setAutoDefault(false);
    btnUncheckAll->setAutoDefault(false);
    btnCancel->setAutoDefault(false);
    // The other buttons of the form have autoDefault off, so Enter in the folder field triggers
    // this one instead of opening the folder dialog.
    btnOk->setDefault(true);
    buttons->addWidget(btnCheckAll);
    buttons->addWidget(btnUncheckAll);
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    FolderDialog = new QFileDialog(this, QStringLiteral("浏览"));
    FolderDialog->setFileMode(QFileDialog::Directory);
    FolderDialog->setOption(QFileDialog::ShowDirsOnly, true);
    FolderDialog->setOption(QFileDialog::DontUseNativeDialog, true);

    connect(btnBrowse, &QPushButton::clicked, this, [this] { btnBrowseClick(); });
    connect(btnCheckAll, &QPushButton::clicked, this, [this] { SetAllItemState(true); });
    connect(btnUncheckAll, &QPushButton::clicked, this, [this] { SetAllItemState(false); });
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    // Stays null when the current document is not a TCaProject; the tree is then empty and
    // btnOkClick returns at once. It must be set before InitPageTree, which reads the page list
    // through it.
    FProject = dynamic_cast<TCaProject*>(GetDocProject());
    InitPageTree();
    ReadExportPath();
}

QString TfrmExportPage::HistoryFile() { return SysDataPath() + QStringLiteral("History.xml"); }

// Adds one row per distinct file name, since several pages can share one file. The names list
// grows in step with the top-level rows, so an index in names is also a row index. Pages with
// files P1, P2, P1 give the rows P1 and P2, and the third page finds index 0 and reuses the first
// row.
void TfrmExportPage::InitPageTree()
{
    auto* pages = FProject ? dynamic_cast<TCaBluePrintList*>(FProject->GetBluePrintList()) : nullptr;
    if (!pages)
        return;
    RzCheckTree->clear();
    QStringList names;
    const QString currentID = pages->GetCurrentID();
    for (int i = 0; i < pages->Count(); ++i) {
        TCaBluePrint* page = pages->GetBluePrint(i);
        const QString name = page->GetBluePrintFileName();
        auto same = [&name](const QString& AName) { return SameText(AName, name); };
        const auto found = std::find_if(names.cbegin(), names.cend(), same);
        QTreeWidgetItem* row = nullptr;
        if (found == names.cend()) {
            names << name;
            row = new QTreeWidgetItem(RzCheckTree, QStringList{name});
            row->setCheckState(0, Qt::Unchecked);
        } else {
            row = RzCheckTree->topLevelItem(int(found - names.cbegin()));
        }
        // The check is only ever set here, never cleared, so a later page that shares the file
        // with the current page cannot uncheck the row. An empty current ID leaves the rows
        // unchecked.
        if (!currentID.isEmpty() && page->GetID() == currentID)
            row->setCheckState(0, Qt::Checked);
    }
}

void TfrmExportPage::ReadExportPath()
{
    QString folder;
    if (QFileInfo::exists(HistoryFile()))
        folder = ReadHistoryElementText(HistoryFile(), ExportPathElement);
    // The picture folder is the fallback both when the history file is missing and when its
    // element is empty.
    edtBrowseFolder->setText(folder.isEmpty() ? TCaWorkDirReader::GetMyPictureDir() : folder);
}

void TfrmExportPage::SaveExportPath()
{
    // An existing history file is updated, but none is created here; without one the chosen folder
    // is not remembered.
    if (QFileInfo::exists(HistoryFile()))
        (void)WriteHistoryElementText(HistoryFile(), ExportPathElement, edtBrowseFolder->text());
}

void TfrmExportPage::SetAllItemState(bool AChecked)
{
    for (int i = 0; i < RzCheckTree->topLevelItemCount(); ++i)
        RzCheckTree->topLevelItem(i)->setCheckState(0, AChecked ? Qt::Checked : Qt::Unchecked);
}

void TfrmExportPage::btnBrowseClick()
{
    // With an empty field the dialog keeps the folder it showed last, as the same FolderDialog
    // object serves each call.
    if (!edtBrowseFolder->text().trimmed().isEmpty())
        FolderDialog->setDirectory(edtBrowseFolder->text().trimmed());
    if (FolderDialog->exec() == QDialog::Accepted && !FolderDialog->selectedFiles().isEmpty())
        edtBrowseFolder->setText(QDir::toNativeSeparators(FolderDialog->selectedFiles().first()));
}

// Nothing is copied until the target folder exists. Paths out of the early returns leave the
// dialog open so the user can correct the input, except where reject is called.
void TfrmExportPage::btnOkClick()
{
    if (!FProject)
        return;
    QString target = edtBrowseFolder->text().trimmed();
    if (target.isEmpty()) {
        Inform(QStringLiteral("请先输入保存图纸的目录！"));
        if (edtBrowseFolder->isEnabled() && edtBrowseFolder->isVisible())
            edtBrowseFolder->setFocus();
        return;
    }
    if (!QFileInfo(target).isDir()) {
        if (MessageDlg(QStringLiteral("目录不存在,是否要新建？"), mtConfirmation, MsgDlgButtons({mbYes, mbNo})) != mrYes)
            return;
        // The folder is looked up again after mkpath, so the copying starts only with a directory
        // that is really there.
        if (!QDir().mkpath(target) || !QFileInfo(target).isDir()) {
            Inform(QStringLiteral("目录创建不成功,请确认输入的目录是否有效！"));
            return;
        }
    }
    if (!EndsInSeparator(target))
        target += QLatin1Char('/');
    const QString source = GetDocSavePath() + CaConsts::BluePrintDir;
    bool chosen = false;
    for (int i = 0; i < RzCheckTree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = RzCheckTree->topLevelItem(i);
        if (row->checkState(0) != Qt::Checked)
            continue;
        // Set before the file test below, so a checked row whose source file is missing still
        // counts as a choice and is passed over without a message.
        chosen = true;
        const QString from = source + row->text(0);
        if (!QFileInfo(from).isFile())
            continue;
        const QString to = target + row->text(0);
        if (QFileInfo::exists(to)) {
            // The three answers differ: mrYes goes on to the copy, mrNo closes the dialog as
            // rejected, and anything else returns to the open dialog with its checks kept. Files
            // copied in earlier rounds stay in the target folder, and the folder is not saved in
            // the last two cases.
            const int answer = MessageDlg(to + QStringLiteral("\r\n文件已经存在，是否覆盖？"), mtConfirmation,
                                          MsgDlgButtons({mbYes, mbNo, mbCancel}));
            if (answer == mrNo) {
                reject();
                return;
            }
            if (answer != mrYes)
                return;
        }
        CopyOver(from, to);
    }
    if (!chosen) {
        Inform(QStringLiteral("没有选择要导出的文件，请先选择！"));
        return;
    }
    Inform(QStringLiteral("选择的文件已成功导出到指定的目录！"));
    // Reached only after the loop has run to its end with at least one checked row, so an
    // abandoned export does not change the remembered folder.
    SaveExportPath();
    accept();
}

// --- The digitizer export form -----------------------------------------------------------------

TfrmExportDigitizer::TfrmExportDigitizer(QWidget* AParent) : QDialog(AParent)
{
    setObjectName(QStringLiteral("frmExportDigitizer"));
    setWindowTitle(QStringLiteral("Export Digitizer Items"));
    auto* layout = new QVBoxLayout(this);
    // Each pair of radio buttons gets its own group box as parent. Radio buttons exclude each
    // other among siblings, so the two pairs keep separate choices; with a common parent, checking
    // one would clear the other pair.
    const auto group = [this, layout](const QString& ATitle, const QString& AFirst, const QString& ASecond) {
        auto* box = new QGroupBox(ATitle, this);
        auto* inner = new QVBoxLayout(box);
        auto* first = new QRadioButton(AFirst, box);
        first->setChecked(true);
        inner->addWidget(first);
        inner->addWidget(new QRadioButton(ASecond, box));
        layout->addWidget(box);
    };
    group(QString(), QStringLiteral("All Pages"), QStringLiteral("Selected Pages"));
    group(QString(), QStringLiteral("All Digitizer Items"), QStringLiteral("Only Visible Digitizer Items"));
    auto* number = new QCheckBox(QStringLiteral("Show Item Number"), this);
    number->setChecked(true);
    layout->addWidget(number);
    auto* buttons = new QHBoxLayout;
    for (const char* caption : {"Copy to Clipboard", "Export To CSV", "Send to Excel", "Cancel"}) {
        auto* button = new QPushButton(QString::fromLatin1(caption), this);
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
}
