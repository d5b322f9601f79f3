/*
 * Browses folders through two file-system models: one feeds the folder tree, the other passes
 * through a filter into an icon list and a details tree that share one selection. Each change of
 * folder sets the filter's folder first and then moves the root of both list views. The work
 * folders live in the shared reader's list, whose first entry is the current one. FillWorkDirList
 * ends by selecting the first row of the box, and that signal runs WorkDirChange, which saves the
 * list and browses to the folder. FFilling mutes the signal while code changes the box.
 */
#include "Shell/forms/fmPrjFileExplorer.h"
#include "BusiModel/foundation/unCaWorkDirReader.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/project/unCaDocument.h"
#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QDirIterator>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QStackedWidget>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

const QString TfrmPrjFileExplorer::ClearWorkDirText = QStringLiteral("清除其它工作目录的历史记录...");

namespace {

// Ends with a delimiter because the work folders are stored that way, so an indexOf on the list
// can find it.
QString DefaultWorkDir() { return IncludeTrailingPathDelimiter(TCaWorkDirReader::GetMyDocumentDir()); }

// Adding the delimiter to both sides makes "D:/Jobs" and "D:/Jobs/" the same folder; apart from
// that the two texts must match.
bool SameFolder(const QString& A, const QString& B)
{
    return IncludeTrailingPathDelimiter(A) == IncludeTrailingPathDelimiter(B);
}

// Points into the reader itself, so a change made through it is a change of the shared list. Null
// when there is no reader, which each caller has to test.
QStringList* SharedWorkDirs() { return WorkDirReader ? &WorkDirReader->WorkDirList() : nullptr; }

} // namespace

// Lists only what a project is: folders holding a ".caf" file and ".caf"/".VRQ" files, each
// holding the search text in its path when one is given.
class TCaPrjFileFilter : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    // Set this before Refilter and before moving the views' root: rows are judged by whether their
    // parent is this folder.
    QString Folder;
    QString Keyword;
    // invalidateFilter is protected in Qt, so this opens it to the explorer, which calls it after
    // each change of Folder or Keyword.
    void Refilter() { invalidateFilter(); }

protected:
    // Works on the source model's rows, so AParent is an index of the file-system model, and the
    // source must be a QFileSystemModel for the cast to hold.
    bool filterAcceptsRow(int ARow, const QModelIndex& AParent) const override
    {
        auto* model = static_cast<QFileSystemModel*>(sourceModel());
        const QModelIndex index = model->index(ARow, 0, AParent);
        const QString path = model->filePath(index);
        // The folders above the listed one stay, or the list would lose its root.
        if (!SameFolder(model->filePath(AParent), Folder))
            return true;
        bool listed;
        // Each subfolder costs a look into its directory on disk, which ends at the first ".caf"
        // entry found.
        if (model->isDir(index))
            listed = TfrmPrjFileExplorer::FolderHasFileExt(path, QStringLiteral(".caf"));
        else {
            // Upper case lets "a.caf" and "A.CAF" pass alike. A file without a suffix gives just
            // "." and is left out.
            const QString ext = QLatin1Char('.') + QFileInfo(path).suffix().toUpper();
            listed = ext == QStringLiteral(".CAF") || ext == QStringLiteral(".VRQ");
        }
        // The search covers the full path and minds case, so text that occurs in the listed
        // folder's own path matches its entries too.
        return listed && (Keyword.isEmpty() || path.contains(Keyword));
    }
};

TfrmPrjFileExplorer::TfrmPrjFileExplorer(QWidget* AParent) : QWidget(AParent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* bar = new QHBoxLayout;
    bceAddressBar = new QLineEdit(this);
    bceAddressBar->setObjectName(QStringLiteral("bceAddressBar"));
    actSetWorkDir = new QAction(QStringLiteral("工作目录"), this);
    actSetWorkDir->setToolTip(QStringLiteral("设置当前路径为常用工作目录"));
    actSetWorkDir->setShortcut(QKeySequence(Qt::Key_F4));
    // F4 works only while the focus is in this widget or one of its children, and it needs the
    // action to be added to the widget, as the next line does.
    actSetWorkDir->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(actSetWorkDir);
    acBrowseParent = new QAction(QStringLiteral("上级目录"), this);
    acBrowseParent->setToolTip(QStringLiteral("上级目录"));
    auto* setWorkDirButton = new QToolButton(this);
    setWorkDirButton->setDefaultAction(actSetWorkDir);
    auto* parentButton = new QToolButton(this);
    parentButton->setDefaultAction(acBrowseParent);
    parentButton->setArrowType(Qt::UpArrow);
    cbbWorkDir = new QComboBox(this);
    cbbWorkDir->setObjectName(QStringLiteral("cbbWorkDir"));
    cbbWorkDir->setEditable(false);
    cbbWorkDir->setMinimumWidth(220);
    sbView = new QToolButton(this);
    sbView->setText(QStringLiteral("视图"));
    sbView->setToolTip(QStringLiteral("改变展示风格"));
    sbView->setPopupMode(QToolButton::InstantPopup);
    bar->addWidget(parentButton);
    bar->addWidget(bceAddressBar, 1);
    bar->addWidget(setWorkDirButton);
    bar->addWidget(new QLabel(QStringLiteral("    选择工作目录："), this));
    bar->addWidget(cbbWorkDir);
    bar->addWidget(sbView);
    layout->addLayout(bar);

    FTreeModel = new QFileSystemModel(this);
    FTreeModel->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    // An empty root path stands for the top level, above the drives, so the tree can show them
    // all.
    FTreeModel->setRootPath(QString());
    tvFolders = new QTreeView(this);
    tvFolders->setObjectName(QStringLiteral("tvFolders"));
    tvFolders->setModel(FTreeModel);
    tvFolders->setHeaderHidden(true);
    // Column 0 holds the name; the other columns of the model are of no use in a folder tree.
    for (int c = 1; c < FTreeModel->columnCount(); ++c)
        tvFolders->hideColumn(c);

    FListModel = new QFileSystemModel(this);
    FListModel->setFilter(QDir::AllDirs | QDir::Files | QDir::NoDotAndDotDot);
    FFilter = new TCaPrjFileFilter(this);
    FFilter->setSourceModel(FListModel);
    FFilter->setRecursiveFilteringEnabled(false);
    lvFiles = new QListView(this);
    lvFiles->setObjectName(QStringLiteral("lvFiles"));
    lvFiles->setModel(FFilter);
    lvFiles->setSelectionMode(QAbstractItemView::SingleSelection);
    lvFiles->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvFiles->setContextMenuPolicy(Qt::NoContextMenu);
    lvDetails = new QTreeView(this);
    lvDetails->setObjectName(QStringLiteral("lvDetails"));
    lvDetails->setModel(FFilter);
    lvDetails->setRootIsDecorated(false);
    lvDetails->setItemsExpandable(false);
    // Possible only because both views show the same proxy model, and it must follow setModel,
    // which gives a view a new selection model. Thanks to the sharing, SelectedIndex can ask
    // lvFiles even while the details are in front.
    lvDetails->setSelectionModel(lvFiles->selectionModel());
    lvDetails->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvDetails->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FViews = new QStackedWidget(this);
    FViews->addWidget(lvFiles);
    FViews->addWidget(lvDetails);

    auto* split = new QSplitter(this);
    split->addWidget(tvFolders);
    split->addWidget(FViews);
    split->setStretchFactor(1, 3);
    layout->addWidget(split, 1);

    pmView = new QMenu(this);
    FViewGroup = new QActionGroup(this);
    // The position in this array is the tag given to ApplyView, so a new order here needs the same
    // change there and in the preselected tag 4.
    const char* captions[] = {"超大图标(&X)", "大图标(&R)", "中等图标(&M)", "小图标(&N)", "列表(&L)", "详细信息(&D)"};
    for (int tag = 0; tag < 6; ++tag) {
        QAction* item = pmView->addAction(QString::fromUtf8(captions[tag]));
        item->setCheckable(true);
        item->setData(tag);
        // setChecked does not emit triggered, so the tick alone changes nothing in the list; the
        // ApplyView(4) after the loop brings the view in line with it.
        item->setChecked(tag == 4);
        FViewGroup->addAction(item);
        connect(item, &QAction::triggered, this, [this, tag] { ApplyView(tag); });
    }
    sbView->setMenu(pmView);
    ApplyView(4);

    // Does what BrowseTo does except for moving the tree's root, so the folders beside the clicked
    // one stay in reach.
    connect(tvFolders, &QTreeView::clicked, this, [this](const QModelIndex& AIndex) {
        const QString folder = FTreeModel->filePath(AIndex);
        FListFolder = folder;
        FFilter->Folder = folder;
        FFilter->Refilter();
        lvFiles->setRootIndex(FFilter->mapFromSource(FListModel->setRootPath(folder)));
        lvDetails->setRootIndex(lvFiles->rootIndex());
        bceAddressBar->setText(QDir::toNativeSeparators(folder));
    });
    // Text that names no existing folder is replaced by the folder still on show.
    connect(bceAddressBar, &QLineEdit::returnPressed, this, [this] {
        const QString typed = QDir::fromNativeSeparators(bceAddressBar->text().trimmed());
        if (QFileInfo(typed).isDir())
            BrowseTo(typed);
        else
            bceAddressBar->setText(QDir::toNativeSeparators(FListFolder));
    });
    // An empty path would make QDir mean the process's current directory, hence the test. At the
    // top of a drive cdUp fails and nothing moves.
    connect(acBrowseParent, &QAction::triggered, this, [this] {
        QDir folder(FListFolder);
        if (!FListFolder.isEmpty() && folder.cdUp())
            BrowseTo(folder.absolutePath());
    });
    // AddWorkDir puts the path first and the refill selects the first row, so the button also
    // browses to the folder it stores.
    connect(actSetWorkDir, &QAction::triggered, this, [this] {
        AddWorkDir(QDir::fromNativeSeparators(bceAddressBar->text().trimmed()));
        FillWorkDirList();
    });
    // Index -1, sent when the box is emptied, is no choice of the user and is passed over.
    connect(cbbWorkDir, &QComboBox::currentIndexChanged, this, [this](int AIndex) {
        if (!FFilling && AIndex >= 0)
            WorkDirChange(AIndex);
    });
    for (QAbstractItemView* view : {static_cast<QAbstractItemView*>(lvFiles), static_cast<QAbstractItemView*>(lvDetails)})
        connect(view, &QAbstractItemView::doubleClicked, this, [this] { emit FileActivated(); });
}

// Call it before the first fill: FillWorkDirList uses this flag to decide whether the default
// folder goes to the front.
void TfrmPrjFileExplorer::InitSetting()
{
    FUseDefaultPath = WorkDirReader && WorkDirReader->UseDefaultPath();
}

bool TfrmPrjFileExplorer::FolderHasFileExt(const QString& AFolder, const QString& AExt)
{
    const QString wanted = AExt.toUpper();
    // Without the Subdirectories flag the iterator stays in AFolder itself. Hidden and system
    // entries count as well.
    QDirIterator it(AFolder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        // Only the last suffix counts, so "a.bak.caf" matches ".caf". Subfolders are entries too
        // and are compared in the same way.
        if (wanted == QStringLiteral(".*") || QLatin1Char('.') + it.fileInfo().suffix().toUpper() == wanted)
            return true;
    }
    return false;
}

void TfrmPrjFileExplorer::BrowseTo(const QString& AFolder)
{
    // An absolute path with forward slashes is the form in which the model reports its own paths,
    // and the filter compares the two as text.
    const QString folder = QFileInfo(AFolder).absoluteFilePath();
    FListFolder = folder;
    // The filter must know the new folder before the views move to it; with the old one set, the
    // new folder's rows would pass as rows of some other parent, unfiltered.
    FFilter->Folder = folder;
    FFilter->Refilter();
    tvFolders->setRootIndex(FTreeModel->index(folder));
    // setRootPath makes the model load and watch the folder and returns a source index. The views
    // sit on the proxy, so it has to be mapped first.
    lvFiles->setRootIndex(FFilter->mapFromSource(FListModel->setRootPath(folder)));
    lvDetails->setRootIndex(lvFiles->rootIndex());
    bceAddressBar->setText(QDir::toNativeSeparators(folder));
}

void TfrmPrjFileExplorer::SetSearchKeyword(const QString& Value)
{
    FSearchKeyword = Value;
    FFilter->Keyword = Value;
    FFilter->Refilter();
}

QString TfrmPrjFileExplorer::CurrentWorkDir() const
{
    const QStringList* dirs = SharedWorkDirs();
    return dirs && !dirs->isEmpty() ? dirs->first() : QString();
}

void TfrmPrjFileExplorer::AddWorkDir(const QString& APath)
{
    QStringList* dirs = SharedWorkDirs();
    if (!dirs || APath.trimmed().isEmpty())
        return;
    const QString path = IncludeTrailingPathDelimiter(APath);
    // Setting the flag here keeps the next fill from moving the default folder in front of the one
    // just added.
    FUseDefaultPath = SameFolder(path, DefaultWorkDir());
    const int at = dirs->indexOf(path);
    // A known folder only moves to the front, so the list gets no duplicate and loses no entry.
    if (at >= 0) {
        dirs->move(at, 0);
        return;
    }
    // Makes room before the insertion: with five folders stored the last one goes, the new one
    // comes first, and the count is five again.
    if (dirs->size() > 4)
        dirs->removeLast();
    dirs->prepend(path);
}

void TfrmPrjFileExplorer::FillWorkDirList()
{
    QStringList* dirs = SharedWorkDirs();
    // Clearing the box and adding items both change its current index; the flag keeps those steps
    // from saving and browsing halfway through.
    FFilling = true;
    cbbWorkDir->clear();
    if (dirs && FUseDefaultPath) {
        const QString def = DefaultWorkDir();
        const int at = dirs->indexOf(def);
        if (at < 0)
            dirs->append(def);
        else
            dirs->move(at, 0);
    }
    if (dirs)
        cbbWorkDir->addItems(*dirs);
    // Offered only from two folders up, since clearing keeps the first one.
    if (dirs && dirs->size() > 1)
        cbbWorkDir->addItem(ClearWorkDirText);
    // Adding items to an empty box already selects row 0, and selecting it again would send no
    // signal. Going to -1 first turns the later setCurrentIndex(0) into a real change, which runs
    // WorkDirChange.
    cbbWorkDir->setCurrentIndex(-1);
    FFilling = false;
    if (cbbWorkDir->count() > 0)
        cbbWorkDir->setCurrentIndex(0);
    else
        RefreshPrjFileList(false);
}

void TfrmPrjFileExplorer::WorkDirChange(int AIndex)
{
    QStringList* dirs = SharedWorkDirs();
    if (!dirs)
        return;
    const QString text = cbbWorkDir->itemText(AIndex);
    if (text != ClearWorkDirText) {
        FUseDefaultPath = SameFolder(text, DefaultWorkDir());
        // The chosen folder becomes the first entry, which is what CurrentWorkDir returns. Row 0
        // is there already.
        if (AIndex > 0 && AIndex < dirs->size())
            dirs->move(AIndex, 0);
    } else if (MessageDlg(QStringLiteral("确定要清除其它工作目录的历史记录吗？"), mtConfirmation,
                          MsgDlgButtons({mbYes, mbNo})) == mrYes) {
        // The first folder is read out before the list is emptied. Afterwards the list holds it
        // and the default folder, or one entry when they are the same.
        const QString first = dirs->value(0);
        dirs->clear();
        dirs->append(first);
        if (!dirs->contains(DefaultWorkDir()))
            dirs->append(DefaultWorkDir());
        // Filling selects the first folder again, which saves and refreshes.
        FillWorkDirList();
        // The fill has come back into this method through the box's signal, so going on would save
        // and refresh a second time.
        return;
    } else {
        // After a "no" the box goes back from the command to a real folder. The signal is muted
        // because the lines below save and refresh anyway.
        FFilling = true;
        cbbWorkDir->setCurrentIndex(0);
        FFilling = false;
    }
    // WorkDirReader needs no test of its own here: the list came from it, and a null list has
    // returned above.
    WorkDirReader->SetUseDefaultPath(FUseDefaultPath);
    if (!WorkDirReader->Save())
        MessageDlg(QStringLiteral("无法保存工作目录的记录：") + TCaWorkDirReader::FileName(), mtWarning,
                   MsgDlgButtons({mbOK}));
    RefreshPrjFileList(false);
}

void TfrmPrjFileExplorer::RefreshPrjFileList(bool useAddressBarPath)
{
    if (useAddressBarPath)
        return;
    const QString text = cbbWorkDir->currentText();
    // An empty box, or a folder that is no longer on disk, leads on to the local application-data
    // folder.
    if (!text.isEmpty() && text != ClearWorkDirText && QFileInfo(text).isDir()) {
        BrowseTo(text);
        return;
    }
    // Only the list moves; the tree stays where it is.
    const QString folder = QFileInfo(TCaWorkDirReader::GetLocalAppDataDir()).absoluteFilePath();
    FListFolder = folder;
    FFilter->Folder = folder;
    FFilter->Refilter();
    lvFiles->setRootIndex(FFilter->mapFromSource(FListModel->setRootPath(folder)));
    lvDetails->setRootIndex(lvFiles->rootIndex());
}

void TfrmPrjFileExplorer::ApplyView(int ATag)
{
    // Tag 5 brings the details to the front; the other tags share lvFiles and differ only in the
    // settings made below.
    FViews->setCurrentWidget(ATag == 5 ? static_cast<QWidget*>(lvDetails) : lvFiles);
    switch (ATag) {
    case 0:
    case 1: {
        // The cell leaves room for the caption: tag 0 gives icons of 256 in cells of 269 by 296,
        // tag 1 icons of 96 in cells of 109 by 136.
        const int size = ATag == 0 ? 256 : 96;
        lvFiles->setViewMode(QListView::IconMode);
        lvFiles->setIconSize(QSize(size, size));
        lvFiles->setGridSize(QSize(size + 13, size + 40));
        break;
    }
    case 2:
        lvFiles->setViewMode(QListView::IconMode);
        lvFiles->setIconSize(QSize(48, 48));
        // An empty size switches the fixed grid off; otherwise the wide cells of the large-icon
        // views would remain after a change of view.
        lvFiles->setGridSize(QSize());
        break;
    case 3:
        lvFiles->setViewMode(QListView::IconMode);
        lvFiles->setIconSize(QSize(16, 16));
        lvFiles->setGridSize(QSize());
        break;
    default:
        lvFiles->setViewMode(QListView::ListMode);
        lvFiles->setIconSize(QSize(16, 16));
        lvFiles->setGridSize(QSize());
        break;
    }
    lvFiles->setResizeMode(QListView::Adjust);
    // Icon mode would otherwise let the user drag the icons about.
    lvFiles->setMovement(QListView::Static);
}

// In the details view a chosen row yields one index per column, so only the one in column 0 is
// taken. The result belongs to FListModel, not to the proxy, and is invalid when nothing is
// chosen.
QModelIndex TfrmPrjFileExplorer::SelectedIndex() const
{
    const QModelIndexList chosen = lvFiles->selectionModel()->selectedIndexes();
    for (const QModelIndex& index : chosen)
        if (index.column() == 0)
            return FFilter->mapToSource(index);
    return QModelIndex();
}

QString TfrmPrjFileExplorer::SelectedCaption() const
{
    const QModelIndex index = SelectedIndex();
    return index.isValid() ? FListModel->fileName(index) : QString();
}

QString TfrmPrjFileExplorer::SelectedFileName() const
{
    const QModelIndex index = SelectedIndex();
    if (!index.isValid())
        return QString();
    const QString path = FListModel->filePath(index);
    const QString ext = QFileInfo(path).suffix().toUpper();
    // A project file is returned as it is; another entry is taken for a project folder and gets
    // the main file's name appended. Whether that file exists is not tested here.
    if (ext == QStringLiteral("CAF") || ext == QStringLiteral("VRQ"))
        return path;
    return IncludeTrailingPathDelimiter(path) + TCaDocument::MainFileName;
}

// The folder has to be added before the fill, which selects and opens the first entry. With ADir
// empty, the list's own order decides.
void TfrmPrjFileExplorer::RefreshByDir(const QString& ADir)
{
    if (!ADir.isEmpty())
        AddWorkDir(ADir);
    FillWorkDirList();
}
