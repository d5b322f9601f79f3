// Pages 4 and 5 of the new-project wizard: the drawing files of a source folder, the model
// spaces and layouts of the chosen CAD drawings, the pages made of them and the copies.
#include "BusiModel/foundation/unBusyProgress.h"
#include "BusiModel/foundation/unCaConsts.h"
#include "BusiModel/foundation/unCaWorkDirReader.h"
#include "BusiModel/foundation/unFileUtils.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/geometry/unCaSupportFormats.h"
#include "BusiModel/project/ui/unFrmFloorSetting.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/project/unCaDocument.h"
#include "BusiModel/project/unCaProject.h"
#include "Drawing/cad/kit/unsgCADdxfImage.h"
#include "Drawing/cad/kit/unsgDWGImage.h"
#include "Drawing/view/fmLinkImageError.h"
#include "Shell/forms/fmNewProject.h"
#include "Shell/forms/fmNewProjectHistory.h"
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

const QString ModelRowText = QStringLiteral("模型");

QTreeWidgetItem* CheckRow(QTreeWidget* ATree, QTreeWidgetItem* AParent, const QString& AText)
{
    auto* row = AParent ? new QTreeWidgetItem(AParent, {AText}) : new QTreeWidgetItem(ATree, {AText});
    row->setFlags(row->flags() | Qt::ItemIsUserCheckable | Qt::ItemIsAutoTristate);
    row->setCheckState(0, Qt::Checked);
    return row;
}

// Every row, depth first, in the order the rows are shown.
QList<QTreeWidgetItem*> AllRows(QTreeWidget* ATree)
{
    QList<QTreeWidgetItem*> rows;
    for (QTreeWidgetItemIterator it(ATree); *it; ++it)
        rows << *it;
    return rows;
}

// The model space first, then the paper spaces in the drawing's order; raises when the file
// cannot be read.
QStringList DrawingSpaces(const QString& AFile)
{
    std::unique_ptr<TsgCADImage> image;
    if (QFileInfo(AFile).suffix().compare(QStringLiteral("dwg"), Qt::CaseInsensitive) == 0)
        image = std::make_unique<TsgDWGImage>();
    else
        image = std::make_unique<TsgCADdxfImage>();
    image->LoadFromFile(AFile);
    QStringList spaces{ModelRowText};
    for (int i = 0; i < image->LayoutsCount(); ++i)
        if (TsgDXFLayout* layout = image->GetLayout(i); !layout->IsModel())
            spaces << layout->Name;
    return spaces;
}

QWidget* ButtonRow(QWidget* AParent, std::initializer_list<QPushButton*> AButtons)
{
    auto* row = new QWidget(AParent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QPushButton* b : AButtons)
        layout->addWidget(b);
    layout->addStretch();
    return row;
}

} // namespace

void TfrmNewProject::BuildLoadFilesPage()
{
    QWizardPage* page = MakePage(QStringLiteral("导入图纸"), QStringLiteral("选择要添加到工程中的图纸"));
    auto* tabs = new QTabWidget(page);
    auto* tab = new QWidget;
    tabs->addTab(tab, QStringLiteral("图纸文件"));
    (new QVBoxLayout(page))->addWidget(tabs);
    auto* layout = new QVBoxLayout(tab);
    auto* folderRow = new QHBoxLayout;
    cbWorkList = new QComboBox(tab);
    cbWorkList->setEditable(true);
    cbWorkList->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cbWorkList->setMinimumContentsLength(12);
    cbWorkList->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    btnBrowseSource = new QPushButton(QStringLiteral("浏览"), tab);
    folderRow->addWidget(new QLabel(QStringLiteral("目录："), tab));
    folderRow->addWidget(cbWorkList, 1);
    folderRow->addWidget(btnBrowseSource);
    layout->addLayout(folderRow);
    LoadFileTree = new QTreeWidget(tab);
    LoadFileTree->setHeaderHidden(true);
    layout->addWidget(LoadFileTree, 1);
    btnFilesAll = new QPushButton(QStringLiteral("全选"), tab);
    btnFilesNone = new QPushButton(QStringLiteral("全不选"), tab);
    layout->addWidget(ButtonRow(tab, {btnFilesAll, btnFilesNone}));

    connect(btnFilesAll, &QPushButton::clicked, this, [this] { CheckAll(LoadFileTree, true); });
    connect(btnFilesNone, &QPushButton::clicked, this, [this] { CheckAll(LoadFileTree, false); });
    connect(btnBrowseSource, &QPushButton::clicked, this, [this] {
        const QString start = cbWorkList->currentText();
        const QString folder = OnSelectDirectory ? OnSelectDirectory(QString(), start)
                                                 : QFileDialog::getExistingDirectory(this, QString(), start);
        if (!folder.isEmpty())
            SetSourceFolder(IncludeTrailingPathDelimiter(folder));
    });
    connect(cbWorkList, &QComboBox::textActivated, this, [this](const QString& AText) { SourceFolderTyped(AText); });
}

void TfrmNewProject::BuildSelectFilesPage()
{
    QWizardPage* page = MakePage(QStringLiteral("导入布局"), QStringLiteral("选择要添加到工程中的模型或布局"));
    auto* tabs = new QTabWidget(page);
    auto* tab = new QWidget;
    tabs->addTab(tab, QStringLiteral("图纸文件"));
    (new QVBoxLayout(page))->addWidget(tabs);
    auto* layout = new QVBoxLayout(tab);
    RzCheckTree = new QTreeWidget(tab);
    RzCheckTree->setHeaderHidden(true);
    layout->addWidget(RzCheckTree, 1);
    btnLayoutsAll = new QPushButton(QStringLiteral("全选"), tab);
    btnLayoutsNone = new QPushButton(QStringLiteral("全不选"), tab);
    btnAllModels = new QPushButton(QStringLiteral("选择所有模型"), tab);
    btnAllLayouts = new QPushButton(QStringLiteral("选择所有布局"), tab);
    layout->addWidget(ButtonRow(tab, {btnLayoutsAll, btnLayoutsNone, btnAllModels, btnAllLayouts}));
    connect(btnLayoutsAll, &QPushButton::clicked, this, [this] { CheckAll(RzCheckTree, true); });
    connect(btnLayoutsNone, &QPushButton::clicked, this, [this] { CheckAll(RzCheckTree, false); });
    connect(btnAllModels, &QPushButton::clicked, this, [this] { CheckChildren(true); });
    connect(btnAllLayouts, &QPushButton::clicked, this, [this] { CheckChildren(false); });
}

void TfrmNewProject::CheckAll(QTreeWidget* ATree, bool AChecked)
{
    for (int i = 0; i < ATree->topLevelItemCount(); ++i)
        ATree->topLevelItem(i)->setCheckState(0, AChecked ? Qt::Checked : Qt::Unchecked);
}

void TfrmNewProject::CheckChildren(bool AModels)
{
    CheckAll(RzCheckTree, false);
    for (QTreeWidgetItem* row : AllRows(RzCheckTree)) {
        if (!row->parent())
            continue;
        const bool model = SameText(row->text(0), ModelRowText);
        if (AModels ? model : (!model && row->childCount() == 0))
            row->setCheckState(0, Qt::Checked);
    }
}

// --- Source folders -------------------------------------------------------------------------

void TfrmNewProject::LoadSourceDirHistory()
{
    const QString file = TCaWorkDirReader::FileName();
    if (QFileInfo::exists(file)) {
        QStringList items;
        bool found = false;
        (void)ReadHistoryItems(file, QStringLiteral("BluePrintSaveDir"), items, found);
        cbWorkList->clear();
        cbWorkList->addItems(items);
        cbWorkList->setCurrentIndex(cbWorkList->count() ? 0 : -1);
        WidenDropDown(cbWorkList);
    }
    cbWorkList->setToolTip(cbWorkList->currentText());
    FillFileTree(cbWorkList->currentText());
}

void TfrmNewProject::SaveSourceDirHistory()
{
    while (cbWorkList->count() > 5)
        cbWorkList->removeItem(cbWorkList->count() - 1);
    const QString file = TCaWorkDirReader::FileName();
    if (!QFileInfo::exists(file))
        return;
    QStringList items;
    for (int i = 0; i < cbWorkList->count(); ++i)
        items << cbWorkList->itemText(i);
    (void)WriteHistoryItems(file, QStringLiteral("BluePrintSaveDir"), items);
}

void TfrmNewProject::FillFileTree(const QString& AFolder)
{
    if (AFolder.isEmpty())
        return;
    LoadFileTree->clear();
    const QFileInfoList entries =
        QDir(AFolder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& entry : entries)
        if (SupportFormatsList().IsSupportFile(entry.fileName()))
            CheckRow(LoadFileTree, nullptr, entry.fileName());
}

void TfrmNewProject::SetSourceFolder(const QString& AFolder)
{
    for (int i = 0; i < cbWorkList->count(); ++i)
        if (SameText(cbWorkList->itemText(i), AFolder)) {
            cbWorkList->removeItem(i);
            break;
        }
    cbWorkList->insertItem(0, AFolder);
    cbWorkList->setCurrentIndex(0);
    WidenDropDown(cbWorkList);
    cbWorkList->setToolTip(AFolder);
    FillFileTree(AFolder);
}

void TfrmNewProject::SourceFolderTyped(const QString& AText)
{
    if (!QFileInfo(AText).isDir()) {
        LoadFileTree->clear();
        return;
    }
    SetSourceFolder(IncludeTrailingPathDelimiter(AText));
}

// --- Layouts and pages ----------------------------------------------------------------------

QString TfrmNewProject::BluePrintDir() const { return FDoc ? FDoc->GetSavePath() + CaConsts::BluePrintDir : QString(); }

void TfrmNewProject::GenLayoutTree()
{
    if (!FIsGenTree)
        return;
    RzCheckTree->clear();
    ShowBusyProgress(QStringLiteral("正在生成文件列表，请稍候...."), false, true);
    SetBusyProgressMax(LoadFileTree->topLevelItemCount());
    const QString folder = IncludeTrailingPathDelimiter(cbWorkList->currentText());
    for (int i = 0; i < LoadFileTree->topLevelItemCount(); ++i) {
        StepBusyProgressBy(1);
        ProcessAppMessages();
        const QTreeWidgetItem* fileRow = LoadFileTree->topLevelItem(i);
        const QString name = fileRow->text(0);
        if (fileRow->checkState(0) != Qt::Checked || !QFileInfo::exists(folder + name) ||
            !SupportFormatsList().IsSupportFile(name))
            continue;
        QTreeWidgetItem* row = CheckRow(RzCheckTree, nullptr, name);
        if (SupportFormatsList().IsCADFile(name)) {
            QStringList spaces;
            try {
                spaces = DrawingSpaces(folder + name);
            } catch (const std::exception&) {
                delete row;
                if (!QApplication::activeWindow())
                    activateWindow();
                FrmLinkImageError->InitData(QStringLiteral("无法加载图纸《") + name +
                                            QStringLiteral("》！请重启软件再次尝试此操作，如问题依旧存在"));
                if (OnShowModal)
                    OnShowModal(*FrmLinkImageError);
                else
                    FrmLinkImageError->exec();
                continue;
            }
            for (const QString& space : spaces)
                CheckRow(RzCheckTree, row, space);
        }
        RzCheckTree->expandAll();
    }
    CheckAll(RzCheckTree, true);
    HideBusyProgress(true);
    FIsGenTree = false;
}

void TfrmNewProject::AddNewBluePrint(const QString& AImagePath, const QString& AName, const QString& ALayout)
{
    auto* pages = dynamic_cast<TCaBluePrintList*>(FDoc->GetDataObj()->GetBluePrintList());
    auto page = std::make_unique<TCaBluePrint>();
    page->SetName(pages->CheckBluePrintName(AName));
    page->SetImageFile(AImagePath);
    page->SetLayout(ALayout);
    page->SetBluePrintFileName(QFileInfo(AImagePath).fileName());
    page->SetOwner(pages);
    TCaBluePrint* added = page.get();
    if (pages->Add(std::move(page)) >= 0)
        pages->SetCurrentID(added->GetID());
}

void TfrmNewProject::wpSelectFilesNextButtonClick()
{
    TCaProject* prj = FDoc ? FDoc->GetDataObj() : nullptr;
    if (!prj)
        return;
    dynamic_cast<TCaBluePrintList*>(prj->GetBluePrintList())->Clear();
    for (QTreeWidgetItem* row : AllRows(RzCheckTree)) {
        if (row->checkState(0) != Qt::Checked || row->childCount() > 0)
            continue;
        if (QTreeWidgetItem* parent = row->parent()) {
            const QString file = parent->text(0);
            AddNewBluePrint(BluePrintDir() + file, TrimFileExt(file) + QLatin1Char('_') + row->text(0), row->text(0));
        } else {
            AddNewBluePrint(BluePrintDir() + row->text(0), TrimFileExt(row->text(0)), QString());
        }
    }
    if (!FIsInitFrmfirsting1) {
        FrmFloorSetting->InitFrame();
        FrmFloorSetting->InitFrameData(prj);
        FIsInitFrmfirsting1 = true;
    } else {
        FrmFloorSetting->DataRefresh(false);
    }
    resize(777, height());
}

bool TfrmNewProject::CopyDrawingFiles()
{
    const QString folder = IncludeTrailingPathDelimiter(cbWorkList->currentText());
    const QList<QTreeWidgetItem*> rows = AllRows(RzCheckTree);
    for (int i = 0; i < rows.size(); ++i) {
        QTreeWidgetItem* row = rows[i];
        if (row->checkState(0) == Qt::Unchecked) {
            ShowMsgWithProgress(QStringLiteral("正在打开图纸......"), i + 5, 100);
            continue;
        }
        if (row->parent())
            continue;
        const QString name = row->text(0);
        if (QFileInfo::exists(BluePrintDir() + name) || !QFile::copy(folder + name, BluePrintDir() + name)) {
            HideMsgForm(true);
            MessageDlg(QStringLiteral("磁盘空间不足！"), mtInformation, MsgDlgButtons({mbOK}));
            return false;
        }
        ShowMsgWithProgress(QStringLiteral("正在打开图纸......"), i + 5, 100);
    }
    return true;
}
