#include "Shell/forms/unCaDrawingFilesPicker.h"
#include "BusiModel/foundation/unBusyProgress.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unCaWorkDirReader.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/geometry/unCaSupportFormats.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "Drawing/cad/kit/unsgCADdxfImage.h"
#include "Drawing/cad/kit/unsgDWGImage.h"
#include "Drawing/view/fmLinkImageError.h"
#include "Shell/forms/fmNewProject.h"
#include "Shell/forms/fmNewProjectHistory.h"
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <memory>

const QString TCaDrawingFilesPicker::ModelRowText = QStringLiteral("模型");

namespace {

const QString HistoryElement = QStringLiteral("BluePrintSaveDir");

QTreeWidgetItem* CheckRow(QTreeWidget* ATree, QTreeWidgetItem* AParent, const QString& AText)
{
    auto* row = AParent ? new QTreeWidgetItem(AParent, {AText}) : new QTreeWidgetItem(ATree, {AText});
    row->setFlags(row->flags() | Qt::ItemIsUserCheckable | Qt::ItemIsAutoTristate);
    row->setCheckState(0, Qt::Checked);
    return row;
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

// The folder field of the files step: Enter takes the typed folder and goes no further (the
// wizard's default button stays unpressed), and the field's text is selected when it takes
// the focus, so a folder typed in replaces the old one.
class TFolderFieldKeys : public QObject {
public:
    TFolderFieldKeys(QLineEdit* AField, std::function<void(const QString&)> ATaken)
        : QObject(AField), FField(AField), FTaken(std::move(ATaken))
    {
        AField->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override
    {
        if (AWatched != FField)
            return false;
        if (AEvent->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(AEvent)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                FTaken(FField->text());
                return true;
            }
        } else if (AEvent->type() == QEvent::FocusIn) {
            // After the click that gave the focus has placed the cursor.
            QTimer::singleShot(0, FField, [field = FField] { field->selectAll(); });
        }
        return false;
    }

private:
    QLineEdit* FField;
    std::function<void(const QString&)> FTaken;
};

// The tab "图纸文件" filling APage; its page widget is answered.
QWidget* FilesTab(QWidget* APage)
{
    auto* tabs = new QTabWidget(APage);
    auto* tab = new QWidget;
    tabs->addTab(tab, QStringLiteral("图纸文件"));
    (new QVBoxLayout(APage))->addWidget(tabs);
    return tab;
}

} // namespace

TCaDrawingFilesPicker::TCaDrawingFilesPicker(QWidget* AForm) : FForm(AForm) { }

void TCaDrawingFilesPicker::BuildLoadFilesTab(QWidget* APage, const QString& ABrowseTitle)
{
    QWidget* tab = FilesTab(APage);
    auto* layout = new QVBoxLayout(tab);
    auto* folderRow = new QHBoxLayout;
    cbWorkList = new QComboBox(tab);
    cbWorkList->setEditable(true);
    cbWorkList->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cbWorkList->setMinimumContentsLength(12);
    cbWorkList->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    btnBrowse = new QPushButton(QStringLiteral("浏览"), tab);
    folderRow->addWidget(new QLabel(QStringLiteral("目录："), tab));
    folderRow->addWidget(cbWorkList, 1);
    folderRow->addWidget(btnBrowse);
    layout->addLayout(folderRow);
    LoadFileTree = new QTreeWidget(tab);
    LoadFileTree->setHeaderHidden(true);
    layout->addWidget(LoadFileTree, 1);
    btnSelectAll = new QPushButton(QStringLiteral("全选"), tab);
    btnUnSelectAll = new QPushButton(QStringLiteral("全不选"), tab);
    layout->addWidget(ButtonRow(tab, {btnSelectAll, btnUnSelectAll}));

    QObject::connect(btnSelectAll, &QPushButton::clicked, FForm, [this] { CheckAll(LoadFileTree, true); });
    QObject::connect(btnUnSelectAll, &QPushButton::clicked, FForm, [this] { CheckAll(LoadFileTree, false); });
    QObject::connect(btnBrowse, &QPushButton::clicked, FForm, [this, ABrowseTitle] {
        const QString start = cbWorkList->currentText();
        const QString folder = OnSelectDirectory ? OnSelectDirectory(ABrowseTitle, start)
                                                 : QFileDialog::getExistingDirectory(FForm, ABrowseTitle, start);
        if (!folder.isEmpty())
            SetSourceFolder(IncludeTrailingPathDelimiter(folder));
    });
    // The list is kept by SetSourceFolder; the field completes nothing into what is typed.
    cbWorkList->setInsertPolicy(QComboBox::NoInsert);
    cbWorkList->setCompleter(nullptr);
    new TFolderFieldKeys(cbWorkList->lineEdit(), [this](const QString& AText) { SourceFolderTyped(AText); });
    QObject::connect(cbWorkList, &QComboBox::textActivated, FForm, [this](const QString& AText) { SourceFolderTyped(AText); });
}

void TCaDrawingFilesPicker::BuildSelectFilesTab(QWidget* APage)
{
    QWidget* tab = FilesTab(APage);
    auto* layout = new QVBoxLayout(tab);
    RzCheckTree = new QTreeWidget(tab);
    RzCheckTree->setHeaderHidden(true);
    layout->addWidget(RzCheckTree, 1);
    btnCheckAll = new QPushButton(QStringLiteral("全选"), tab);
    btnUncheckAll = new QPushButton(QStringLiteral("全不选"), tab);
    btnSelModel = new QPushButton(QStringLiteral("选择所有模型"), tab);
    btnSelLayout = new QPushButton(QStringLiteral("选择所有布局"), tab);
    layout->addWidget(ButtonRow(tab, {btnCheckAll, btnUncheckAll, btnSelModel, btnSelLayout}));
    QObject::connect(btnCheckAll, &QPushButton::clicked, FForm, [this] { CheckAll(RzCheckTree, true); });
    QObject::connect(btnUncheckAll, &QPushButton::clicked, FForm, [this] { CheckAll(RzCheckTree, false); });
    QObject::connect(btnSelModel, &QPushButton::clicked, FForm, [this] { CheckChildren(true); });
    QObject::connect(btnSelLayout, &QPushButton::clicked, FForm, [this] { CheckChildren(false); });
}

void TCaDrawingFilesPicker::CheckAll(QTreeWidget* ATree, bool AChecked)
{
    for (int i = 0; i < ATree->topLevelItemCount(); ++i)
        ATree->topLevelItem(i)->setCheckState(0, AChecked ? Qt::Checked : Qt::Unchecked);
}

void TCaDrawingFilesPicker::CheckChildren(bool AModels)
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

QList<QTreeWidgetItem*> TCaDrawingFilesPicker::AllRows(QTreeWidget* ATree)
{
    QList<QTreeWidgetItem*> rows;
    for (QTreeWidgetItemIterator it(ATree); *it; ++it)
        rows << *it;
    return rows;
}

QStringList TCaDrawingFilesPicker::DrawingSpaces(const QString& AFile)
{
    std::unique_ptr<TsgCADImage> image;
    if (QFileInfo(AFile).suffix().compare(QStringLiteral("dwg"), Qt::CaseInsensitive) == 0)
        image = std::make_unique<TsgDWGImage>();
    else
        image = std::make_unique<TsgCADdxfImage>();
    // A large drawing reads for a while: the window keeps painting meanwhile.
    if (auto* dxf = dynamic_cast<TsgCADdxfImage*>(image.get()))
        dxf->OnProgress = [](int) { ProcessPaintMessages(); };
    image->LoadFromFile(AFile);
    QStringList spaces{ModelRowText};
    for (int i = 0; i < image->LayoutsCount(); ++i)
        if (TsgDXFLayout* layout = image->GetLayout(i); !layout->IsModel())
            spaces << layout->Name;
    return spaces;
}

// --- Source folders -------------------------------------------------------------------------

void TCaDrawingFilesPicker::LoadHistory()
{
    const QString file = TCaWorkDirReader::FileName();
    if (QFileInfo::exists(file)) {
        QStringList items;
        bool found = false;
        (void)ReadHistoryItems(file, HistoryElement, items, found);
        cbWorkList->clear();
        cbWorkList->addItems(items);
        cbWorkList->setCurrentIndex(cbWorkList->count() ? 0 : -1);
        WidenDropDown(cbWorkList);
    }
    cbWorkList->setToolTip(cbWorkList->currentText());
    FillFileTree(cbWorkList->currentText());
}

void TCaDrawingFilesPicker::SaveHistory()
{
    while (cbWorkList->count() > 5)
        cbWorkList->removeItem(cbWorkList->count() - 1);
    const QString file = TCaWorkDirReader::FileName();
    if (!QFileInfo::exists(file))
        return;
    QStringList items;
    for (int i = 0; i < cbWorkList->count(); ++i)
        items << cbWorkList->itemText(i);
    (void)WriteHistoryItems(file, HistoryElement, items);
}

bool TCaDrawingFilesPicker::IsUsedByPage(const QString& APath) const
{
    TCaBluePrintList* pages = OnPages ? OnPages() : nullptr;
    for (int i = 0; pages && i < pages->Count(); ++i)
        if (SameText(pages->GetBluePrint(i)->GetImageFile(), APath))
            return true;
    return false;
}

void TCaDrawingFilesPicker::FillFileTree(const QString& AFolder)
{
    if (AFolder.isEmpty())
        return;
    const QString blueprintDir = OnBluePrintDir ? OnBluePrintDir() : QString();
    LoadFileTree->clear();
    const bool isBluePrintDir = !blueprintDir.isEmpty() && AFolder == blueprintDir;
    const QFileInfoList entries =
        QDir(AFolder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& entry : entries) {
        if (!SupportFormatsList().IsSupportFile(entry.fileName()))
            continue;
        if (isBluePrintDir && IsUsedByPage(AFolder + entry.fileName()))
            continue;
        CheckRow(LoadFileTree, nullptr, entry.fileName());
    }
}

void TCaDrawingFilesPicker::SetSourceFolder(const QString& AFolder)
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

void TCaDrawingFilesPicker::SourceFolderTyped(const QString& AText)
{
    if (!QFileInfo(AText).isDir()) {
        LoadFileTree->clear();
        return;
    }
    SetSourceFolder(IncludeTrailingPathDelimiter(AText));
}

QString TCaDrawingFilesPicker::SourceFolder() const { return IncludeTrailingPathDelimiter(cbWorkList->currentText()); }

// --- Layouts --------------------------------------------------------------------------------

void TCaDrawingFilesPicker::GenLayoutTree()
{
    if (!FIsGenTree)
        return;
    RzCheckTree->clear();
    const QString busyText = QStringLiteral("正在生成文件列表，请稍候....");
    const int count = LoadFileTree->topLevelItemCount();
    ShowBusyProgress(busyText, false, true);
    SetBusyProgressMax(count);
    const QString folder = SourceFolder();
    for (int i = 0; i < count; ++i) {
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
            QString reason;
            bool read = true;
            try {
                spaces = DrawingSpaces(folder + name);
            } catch (const ECaException& e) {
                read = false;
                reason = e.Message();
            } catch (const std::exception&) {
                read = false;
            }
            if (!read) {
                delete row;
                ShowLoadFailure(name, reason);
                // The progress window disabled the forms; the box above had to take its answer.
                ShowBusyProgress(busyText, false, true);
                SetBusyProgressMax(count);
                StepBusyProgressBy(i + 1);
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

void TCaDrawingFilesPicker::ShowLoadFailure(const QString& AName, const QString& AReason)
{
    // The box is answered with the forms enabled: the progress window goes while it shows.
    HideBusyProgress(true);
    if (!QApplication::activeWindow())
        FForm->activateWindow();
    FrmLinkImageError->InitData(TFrmLinkImageError::LoadFailureText(AName, AReason));
    if (OnShowModal)
        OnShowModal(*FrmLinkImageError);
    else
        FrmLinkImageError->exec();
}
