/*
 * Moves component classes between the open project and reusable templates on disk, which are
 * either folders or packed files under one shared root path. The left tree mirrors the project's
 * class list; the right tree mirrors an in-memory list that stands for the template currently
 * loaded or being written. Export fills that in-memory list from the project and writes it out,
 * while import copies from it into the project, upgrades the result and saves the open document.
 * Packages have to be unpacked into a folder template before their classes can be shown or
 * imported. Both directions identify a class by the pair of name and speciality, and ask once how
 * to treat clashes. FormCreate has to run before the template list is usable, and initData before
 * project classes can be exchanged.
 */
#include "Forms/library_forms/unFrmExImport.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/components/unCaComponentImage.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unBusyProgress.h"
#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unFileUtils.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/foundation/zip/unZipper.h"
#include "BusiModel/project/unCaComponentList.h"
#include "BusiModel/project/unCaProject.h"
#include "Drawing/controller/unCaUndoCommand.h"
#include "Forms/library_forms/unCaComponentUpgrade.h"
#include "Forms/library_forms/unFrmCheckTree.h"
#include "Forms/library_forms/unFrmNewSysCompSetTemplate.h"
#include "Forms/library_forms/unFrmTemplateDialogs.h"
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QRadioButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace checktree;

namespace {

// Both texts are compared for exact equality with the project's GetListLib() in CheckBillStandard,
// so changing a single character here makes every template of that standard be refused.
const QString Lib2008 = QStringLiteral("2008版建设工程工程量清单");
const QString Lib2013 = QStringLiteral("2013版建设工程工程量清单");
// Below it the project's own old-version upgrade runs before the scripts.
const QString OldClassVersion = QStringLiteral("1.00.0014");
// An exclusive limit: a project with 1000 components still counts as small in UpgradeImported, one
// with 1001 as large.
constexpr int LargeProjectComponents = 1000;

// The button takes its text, tooltip and enabled state from the action, so disabling an action
// such as actChangeName greys out the button and the context menu entry together.
QToolButton* ActionButton(QAction* AAction, QWidget* AParent)
{
    auto* button = new QToolButton(AParent);
    button->setDefaultAction(AAction);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return button;
}

// The last class of that name and speciality, both ignoring case.
TCaComponentSet* LastClass(TCaComponentSetList* AList, const QString& AName, const QString& ASpec)
{
    // Walking from the end makes the most recently added class win when several share the same
    // name and speciality.
    for (int i = AList->Count() - 1; i >= 0; --i)
        if (SameText(AList->GetSet(i)->GetName(), AName) && SameText(AList->GetSet(i)->GetCompSpec(), ASpec))
            return AList->GetSet(i);
    return nullptr;
}

// Tests for the extension anywhere in the caption, not just at its end, and with case respected.
// LoadTemplate finds the part to cut off in the same way.
bool IsPackCaption(const QString& ACaption) { return ACaption.contains(CompTemplatePackExt); }

} // namespace

// Reduces the ticks of a tree to (name, speciality) pairs, the key by which export and import look
// classes up again. Only nodes at level 3 count, so a ticked group node contributes nothing by
// itself, and a partly ticked node is left out.
QList<QPair<QString, QString>> CheckedClasses(QTreeWidget* ATree)
{
    QList<QPair<QString, QString>> classes;
    ForEachItem(ATree, [&classes](QTreeWidgetItem* AItem, int ALevel) {
        if (ALevel == 3 && AItem->checkState(0) == Qt::Checked)
            classes.append({AItem->text(0), SpecOf(AItem)});
    });
    return classes;
}

// One root path shared by all instances of the dialog, handed out by reference so that callers
// assign to it. It has to end in a path delimiter, because file names are appended to it directly,
// as in Root() + name.
QString& TFrmExImport::Root()
{
    static QString root;
    return root;
}

// Delegates the widget building to the overload below, then runs FormCreate on the finished
// widgets. Constructing through the bool overload alone leaves the folder history unread and the
// template list empty until FormCreate is called.
TFrmExImport::TFrmExImport(QWidget* AParent) : TFrmExImport(AParent, false) { FormCreate(); }

// The unnamed bool carries no information; it only selects this overload. The list of template
// classes exists from here on, so the other methods use it without a null test.
TFrmExImport::TFrmExImport(QWidget* AParent, bool)
    : QDialog(AParent), FSysComponentSetList(std::make_unique<TCaComponentSetList>())
{
    setObjectName(QStringLiteral("TFrmExImport"));
    setWindowTitle(QStringLiteral("工程构件导入导出"));
    resize(860, 560);
    actExport = new QAction(QStringLiteral("导出"), this);
    actExport->setToolTip(QStringLiteral("导出并保存工程构件"));
    actImport = new QAction(QStringLiteral("导入"), this);
    actImport->setToolTip(QStringLiteral("导入工程构件"));
    actDel = new QAction(QStringLiteral("删除"), this);
    actDel->setToolTip(QStringLiteral("删除选中构件类"));
    actDelTemplate = new QAction(QStringLiteral("删除模板"), this);
    actChangeName = new QAction(QStringLiteral("修改模板名称"), this);
    actChangeName->setToolTip(QStringLiteral("模板重命名"));
    actOpenDialog = new QAction(QStringLiteral("..."), this);
    // A button's text drops a trailing "..." unless it is given as the icon text.
    actOpenDialog->setIconText(QStringLiteral("..."));
    actExit = new QAction(QStringLiteral("退出"), this);
    actExport->setObjectName(QStringLiteral("actExport"));
    actImport->setObjectName(QStringLiteral("actImport"));
    actDel->setObjectName(QStringLiteral("actDel"));
    actDelTemplate->setObjectName(QStringLiteral("actDelTemplate"));
    actChangeName->setObjectName(QStringLiteral("actChangeName"));
    actOpenDialog->setObjectName(QStringLiteral("actOpenDialog"));
    actExit->setObjectName(QStringLiteral("actExit"));
    connect(actExport, &QAction::triggered, this, &TFrmExImport::actExportExecute);
    connect(actImport, &QAction::triggered, this, &TFrmExImport::actImportExecute);
    connect(actDel, &QAction::triggered, this, &TFrmExImport::actDelExecute);
    connect(actDelTemplate, &QAction::triggered, this, &TFrmExImport::actDelTemplateExecute);
    connect(actChangeName, &QAction::triggered, this, &TFrmExImport::actChangeNameExecute);
    connect(actExit, &QAction::triggered, this, &QDialog::reject);
    // The combo box is created further down, which is fine because the lambda reads the member
    // only when the action fires. A cancelled picker returns an empty string and changes nothing.
    connect(actOpenDialog, &QAction::triggered, this, [this] {
        const QString folder = QFileDialog::getExistingDirectory(this, QStringLiteral("请选择目录"), cbbBrowseFolder->currentText());
        if (!folder.isEmpty())
            ChooseFolder(folder);
    });

    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    left->addWidget(ActionButton(actExport, this));
    ctPrjCompSet = new QTreeWidget(this);
    ctPrjCompSet->setObjectName(QStringLiteral("ctPrjCompSet"));
    ctPrjCompSet->setHeaderLabel(QStringLiteral("本工程构件"));
    left->addWidget(ctPrjCompSet, 1);
    layout->addLayout(left, 1);

    auto* right = new QVBoxLayout;
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(new QLabel(QStringLiteral("模板路径:"), this));
    cbbBrowseFolder = new QComboBox(this);
    cbbBrowseFolder->setObjectName(QStringLiteral("cbbBrowseFolder"));
    folderRow->addWidget(cbbBrowseFolder, 1);
    QToolButton* browse = ActionButton(actOpenDialog, this);
    browse->setMinimumWidth(32);
    folderRow->addWidget(browse);
    right->addLayout(folderRow);
    auto* templates = new QHBoxLayout;
    auto* listColumn = new QVBoxLayout;
    lv1 = new QListWidget(this);
    lv1->setObjectName(QStringLiteral("lv1"));
    lv1->setContextMenuPolicy(Qt::CustomContextMenu);
    listColumn->addWidget(lv1, 1);
    auto* listButtons = new QHBoxLayout;
    listButtons->addWidget(ActionButton(actChangeName, this));
    listButtons->addWidget(ActionButton(actDelTemplate, this));
    listColumn->addLayout(listButtons);
    templates->addLayout(listColumn, 1);
    auto* treeColumn = new QVBoxLayout;
    auto* treeButtons = new QHBoxLayout;
    treeButtons->addWidget(ActionButton(actImport, this));
    treeButtons->addWidget(ActionButton(actDel, this));
    treeButtons->addStretch();
    treeColumn->addLayout(treeButtons);
    ctSysTemplate = new QTreeWidget(this);
    ctSysTemplate->setObjectName(QStringLiteral("ctSysTemplate"));
    ctSysTemplate->setHeaderLabel(QStringLiteral("模板构件"));
    treeColumn->addWidget(ctSysTemplate, 1);
    templates->addLayout(treeColumn, 1);
    right->addLayout(templates, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(ActionButton(actExit, this));
    right->addLayout(bottom);
    layout->addLayout(right, 2);

    // Only a real click loads a template. Selecting a row from code with setCurrentRow or
    // setCurrentItem does not emit itemClicked, so code that needs the classes in memory has to
    // load them itself.
    connect(lv1, &QListWidget::itemClicked, this, [this](QListWidgetItem* AItem) { LoadTemplate(AItem, false); });
    connect(lv1, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* AItem) { LoadTemplate(AItem, true); });
    // Packages cannot be renamed here, so the action follows the current row: off for a package
    // caption, and off when no row is current.
    connect(lv1, &QListWidget::currentItemChanged, this,
            [this](QListWidgetItem* AItem) { actChangeName->setEnabled(AItem && !IsPackCaption(AItem->text())); });
    connect(lv1, &QWidget::customContextMenuRequested, this, [this](const QPoint& APos) {
        QMenu menu(this);
        menu.addActions({actDelTemplate, actChangeName});
        menu.exec(lv1->viewport()->mapToGlobal(APos));
    });
    // activated is emitted for a choice made by the user, not for changes made from code, so the
    // reordering done by FolderToTop does not lead back into this handler.
    connect(cbbBrowseFolder, &QComboBox::activated, this, [this](int AIndex) {
        FolderToTop(cbbBrowseFolder->itemText(AIndex));
        if (isVisible())
            ReadTemplateList();
    });
}

// The root is set twice. The default folder is created and used first; after the history has been
// read, the entry current in the combo box takes over. The template list is read last, since it
// scans whatever the root is at that moment.
void TFrmExImport::FormCreate()
{
    FSavePathKey = GetSavePathKey();
    const QString defaultRoot = IncludeTrailingPathDelimiter(AppPath() + GetDefaultSaveFolder());
    QDir().mkpath(defaultRoot);
    Root() = defaultRoot;
    ReadFolderHistory(FSavePathKey, cbbBrowseFolder, defaultRoot);
    Root() = IncludeTrailingPathDelimiter(cbbBrowseFolder->currentText());
    ReadTemplateList();
}

// Saving here still works because this body runs before QWidget's destructor deletes the child
// widgets, the combo box among them.
TFrmExImport::~TFrmExImport() { SaveFolderList(); }

void TFrmExImport::Tell(const QString& AText) { MessageDlgOwned(AText, mtInformation, MsgDlgButtons({mbOK}), this); }

// Callers compare the result with mrYes, so any other way of closing the box counts as a refusal.
// With no owner given, the dialog itself owns the message.
int TFrmExImport::Ask(const QString& AText, QObject* AOwner)
{
    return MessageDlgOwned(AText, mtConfirmation, MsgDlgButtons({mbYes, mbNo}), AOwner ? AOwner : this);
}

void TFrmExImport::SaveFolderList()
{
    // An empty key means FormCreate has not supplied one, and then nothing is written.
    if (!FSavePathKey.isEmpty())
        (void)WriteFolderHistory(FSavePathKey, cbbBrowseFolder);
}

// The project and its class list are borrowed, not owned, so they have to outlive the use of this
// dialog. With a null or differently typed object both members become null and the left tree is
// left as it was.
void TFrmExImport::initData(TObject* AProject)
{
    FCaProject = dynamic_cast<TCaProject*>(AProject);
    FPrjComponentSetList = FCaProject ? dynamic_cast<TCaComponentSetList*>(FCaProject->GetComponentSetList()) : nullptr;
    if (!FCaProject)
        return;
    BuildTree(ctPrjCompSet, FPrjComponentSetList);
    if (lv1->count() > 0)
        lv1->setCurrentRow(0);
}

// --- Trees ---------------------------------------------------------------------------------------

void TFrmExImport::AddComponentSetToTreeList(QTreeWidget* ACheckTree, TCaComponentSetList* ACaCompSetList)
{
    // A null list passes through as an empty one, which lets BuildTree clear the tree of a project
    // that has no class list.
    for (int i = 0; ACaCompSetList && i < ACaCompSetList->Count(); ++i) {
        TCaComponentSet* set = ACaCompSetList->GetSet(i);
        // The optional hook may veto a class by setting the flag to false. Without a hook, each
        // class is shown.
        bool canBind = true;
        if (FBeforeAddComponentSetToTree)
            FBeforeAddComponentSetToTree(set, canBind);
        if (canBind)
            AddComponentSetToTree(ACheckTree, set);
    }
}

void TFrmExImport::AddComponentSetToTree(QTreeWidget* ACheckTree, TCaComponentSet* ASet)
{
    checktree::AddSetNode(ACheckTree, ASet);
}

// Rebuilds from scratch, so the ticks the user had set are lost with the old items; callers must
// collect the checked classes before calling this. Signals are blocked and repainting is off while
// the items are created, and updates must be switched on again at the end or the tree stays
// frozen.
void TFrmExImport::BuildTree(QTreeWidget* ATree, TCaComponentSetList* AList)
{
    const QSignalBlocker block(ATree);
    ATree->setUpdatesEnabled(false);
    ATree->clear();
    AddComponentSetToTreeList(ATree, AList);
    CheckAllAndExpand(ATree);
    ATree->setUpdatesEnabled(true);
}

void TFrmExImport::BuildTemplateTree() { BuildTree(ctSysTemplate, FSysComponentSetList.get()); }

// --- Roots and templates -------------------------------------------------------------------------

void TFrmExImport::FolderToTop(const QString& AFolder)
{
    // The combo order and the root change together here, so the history saved later has the folder
    // in use at its top. The template list is not refreshed; callers do that when they need it.
    MoveFolderToTop(cbbBrowseFolder, AFolder);
    Root() = IncludeTrailingPathDelimiter(AFolder);
}

void TFrmExImport::ChooseFolder(const QString& AFolder)
{
    FolderToTop(IncludeTrailingPathDelimiter(AFolder));
    ReadTemplateList();
}

void TFrmExImport::ReadTemplateList()
{
    const QDir dir(Root());
    // DirList receives each subfolder, even one that is no template, while lv1 takes only real
    // templates. The export and rename dialogs get DirList, so they also know of names occupied by
    // other folders.
    DirList = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    lv1->clear();
    for (const QString& name : DirList)
        if (QFileInfo::exists(Root() + name + QLatin1Char('/') + name + QStringLiteral(".xml")))
            lv1->addItem(name);
    // Packages are listed after the folders and keep their extension in the caption. That
    // extension is what later tells the two kinds apart.
    for (const QFileInfo& file : dir.entryInfoList(QDir::Files, QDir::Name))
        if (SameText(QLatin1Char('.') + file.suffix(), CompTemplatePackExt))
            lv1->addItem(file.fileName());
    if (lv1->count() == 0) {
        ctSysTemplate->clear();
        return;
    }
    lv1->setCurrentRow(0);
}

QListWidgetItem* TFrmExImport::FindItem(const QString& ACaption) const
{
    const auto found = lv1->findItems(ACaption, Qt::MatchExactly);
    return found.isEmpty() ? nullptr : found.first();
}

// Replacing the object, rather than emptying it, also drops what the old list held besides its
// classes, such as the version marks read from a file. Raw pointers to the old list are invalid
// afterwards.
void TFrmExImport::ClearTemplateClasses() { FSysComponentSetList = std::make_unique<TCaComponentSetList>(); }

// Returns false only when the list file is missing. A file that exists but fails to load still
// gives true, with an empty class list. Both callers clear the list beforehand, because a missing
// file leaves its content untouched.
bool TFrmExImport::LoadFolderTemplate(const QString& AName)
{
    const QString file = Root() + AName + QLatin1Char('/') + AName + QStringLiteral(".xml");
    if (!QFileInfo::exists(file))
        return false;
    try {
        if (FSysComponentSetList->LoadFromFile(file) == 0)
            return true;
    } catch (const ECaException&) {
    }
    // A template damaged since it was listed loads as an empty one.
    ClearTemplateClasses();
    return true;
}

// Extracts a package into a folder named after it, selects that folder in the list and loads its
// classes. ABase is the caption without the package extension. True means the template went
// through loading; on false the caller must not build the tree. The progress message has to be
// hidden on each way out after it is shown.
bool TFrmExImport::Unpack(QListWidgetItem* AItem, const QString& ABase)
{
    const QString caption = AItem->text();
    const QString folder = Root() + ABase;
    // Recorded before anything is extracted, since afterwards the folder exists in either case. It
    // decides on the question to the user, the clean-up after a failure and whether a new list
    // entry is due.
    const bool existed = QFileInfo(folder).isDir();
    if (existed && Ask(QStringLiteral("模板“") + ABase + QStringLiteral("”已存在，是否解压？"), lv1) != mrYes)
        return false;
    QString package = Root() + caption;
    // Needed when the caption lacks the extension, as for a folder entry whose list file has
    // disappeared: a double click then looks for a package of the same name.
    if (ExtractFileExt(package) != CompTemplatePackExt)
        package = ChangeFileExt(package, CompTemplatePackExt);
    if (!QFileInfo::exists(package)) {
        Tell(QStringLiteral("压缩文件不存在！"));
        return false;
    }
    ShowMsgText(QStringLiteral("正在解压工程构件类压缩包，请稍候...."), 0, true);
    try {
        // Zero is success here, whereas ZipDir in WriteTemplate reports success with 1.
        if (Zipper().UnZipFile(package, folder) != 0)
            throw EInOutError(package);
    } catch (const ECaException& e) {
        // A refused package leaves no folder behind where there was none.
        if (!existed)
            QDir(folder).removeRecursively();
        HideMsgForm(true);
        MessageDlgOwned(e.Message(), mtError, MsgDlgButtons({mbOK}), this);
        return false;
    }
    // The list file inside keeps the name it was packed under. A package made as A and renamed to
    // B is extracted into folder B but brings A.xml, so B/B.xml is missing and the template is
    // refused.
    if (!QFileInfo::exists(folder + QLatin1Char('/') + ABase + QStringLiteral(".xml"))) {
        HideMsgForm(true);
        Tell(QStringLiteral("压缩包名称被修改过，无法加载模板！"));
        return false;
    }
    if (!existed) {
        lv1->addItem(ABase);
        DirList << ABase;
    }
    // The selection moves from the package to the unpacked folder, because actImportExecute turns
    // away a current row that is a package.
    if (QListWidgetItem* item = FindItem(ABase))
        lv1->setCurrentItem(item);
    ClearTemplateClasses();
    LoadFolderTemplate(ABase);
    HideMsgForm(true);
    return true;
}

// For a folder template, caption and base are equal and the path is A/A.xml. For a package the
// caption keeps its extension, so the path would lie inside a folder called like the package file;
// it is normally not found, and the click type decides. A single click empties the tree, a double
// click unpacks.
void TFrmExImport::LoadTemplate(QListWidgetItem* AItem, bool ADoubleClick)
{
    if (!AItem)
        return;
    ClearTemplateClasses();
    QString base = AItem->text();
    if (const qsizetype at = base.indexOf(CompTemplatePackExt); at >= 0)
        base.remove(at, CompTemplatePackExt.size());
    const QString file = Root() + AItem->text() + QLatin1Char('/') + base + QStringLiteral(".xml");
    if (QFileInfo::exists(file)) {
        try {
            if (FSysComponentSetList->LoadFromFile(file) != 0)
                ClearTemplateClasses();
        } catch (const ECaException&) {
            ClearTemplateClasses();
        }
    } else if (!ADoubleClick) {
        // A package not yet unpacked has no classes to show.
        ctSysTemplate->clear();
        return;
    } else if (!Unpack(AItem, base)) {
        return;
    }
    if (!CheckBillStandard())
        return;
    BuildTemplateTree();
}

// Compares the standard the template was made for with that of the project. An empty mark counts
// like "08" and needs the 2008 project text; any other mark needs the 2013 one. A template marked
// "08" in a 2013 project is therefore refused, with a message naming the project's standard.
// Without a project the text is empty and matches neither, so the result is false.
bool TFrmExImport::CheckBillStandard()
{
    const QString mark = FSysComponentSetList->GetListLibVersion();
    const QString listLib = FCaProject ? FCaProject->GetListLib() : QString();
    if (mark.isEmpty() || mark == QStringLiteral("08")) {
        if (listLib != Lib2008) {
            Tell(QStringLiteral("不是13清单对应的工程构件类！"));
            return false;
        }
    } else if (listLib != Lib2013) {
        Tell(QStringLiteral("不是08清单对应的工程构件类！"));
        return false;
    }
    return true;
}

// --- Export --------------------------------------------------------------------------------------

void TFrmExImport::CopyClass(const TCaComponentSet* ASource, TCaComponentSetList* ATarget, bool ARename)
{
    if (!ASource || !ATarget)
        return;
    auto set = std::make_unique<TCaComponentSet>();
    set->Assign(ASource);
    // Has to follow Assign; the other way round, what Assign brings in would stay in the copy.
    set->Clear();
    if (ARename)
        set->SetName(ATarget->GetUniqueCompName(ASource->GetName(), ASource->GetCompSpec()));
    set->SetOwner(ATarget);
    // Until this point the unique_ptr frees the copy if a step throws; release hands it over to
    // the target list.
    ATarget->Add(set.release());
}

// Writes the in-memory list to folder AName and, for etPack, zips that folder as well. FExportType
// must be set beforehand. In pack mode the folder is just a staging place and is removed again if
// this call created it.
void TFrmExImport::WriteTemplate(const QString& AName)
{
    const QString folder = Root() + AName;
    // Both flags have to be taken before mkpath and SaveToFile, which create the very things being
    // tested for.
    const bool folderExisted = QFileInfo(folder).isDir();
    QDir().mkpath(folder);
    const QString listFile = folder + QLatin1Char('/') + AName + QStringLiteral(".xml");
    const bool listExisted = QFileInfo::exists(listFile);
    if (FSysComponentSetList->SaveToFile(listFile) != 0) {
        MessageDlgOwned(QStringLiteral("模板“") + AName + QStringLiteral("”保存失败！"), mtError, MsgDlgButtons({mbOK}), this);
        return;
    }
    if (FExportType != etPack)
        return;
    const QString package = Root() + AName + CompTemplatePackExt;
    try {
        if (Zipper().ZipDir(package, folder) != 1)
            throw EWriteError(package);
    } catch (const ECaException& e) {
        MessageDlgOwned(e.Message(), mtError, MsgDlgButtons({mbOK}), this);
        return;
    }
    // A folder that was there before this export (the user's own) stays with its files.
    if (!listExisted && !folderExisted)
        QDir(folder).removeRecursively();
    const QString caption = AName + CompTemplatePackExt;
    // Packing over an existing package must not list its caption twice.
    if (!FindItem(caption)) {
        lv1->addItem(caption);
        if (!lv1->currentItem())
            lv1->setCurrentItem(FindItem(caption));
    }
}

void TFrmExImport::actExportExecute()
{
    const QList<QPair<QString, QString>> checked = CheckedClasses(ctPrjCompSet);
    if (checked.isEmpty()) {
        Tell(QStringLiteral("没有选择构件类,请选择要导出的数据"));
        return;
    }
    SaveFolderList();
    TfrmNewSysCompSetTemplate dialog(this);
    dialog.InitData(DirList, IncludeTrailingPathDelimiter(AppPath() + GetDefaultSaveFolder()), GetSavePathKey(), false);
    if (FCaProject)
        dialog.edtFileName->setText(FCaProject->GetPrjName());
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The target folder chosen in the dialog becomes the root first, and the list is read again so
    // that DirList and lv1 describe that folder before names are looked up in them.
    FolderToTop(IncludeTrailingPathDelimiter(dialog.cbbBrowseFolder->currentText()));
    ReadTemplateList();
    FExportType = dialog.rbPackage->isChecked() ? etPack : etFolder;
    QString name;
    if (dialog.rbNewTemplate->isChecked()) {
        name = dialog.edtFileName->text().trimmed();
        ClearTemplateClasses();
        for (const auto& [className, spec] : checked)
            CopyClass(FPrjComponentSetList ? FPrjComponentSetList->FindItemByNameAndSpec(className, spec) : nullptr,
                      FSysComponentSetList.get(), false);
        // Only a folder export gets its entry here. For a package, WriteTemplate adds the caption
        // once the file has really been written.
        if (FExportType == etFolder) {
            BuildTemplateTree();
            if (!DirList.contains(name))
                DirList << name;
            if (!FindItem(name))
                lv1->addItem(name);
        }
    } else {
        name = dialog.cbbTemplateName->currentText().trimmed();
        ClearTemplateClasses();
        LoadFolderTemplate(name);
        // One clash is enough to ask, and the single answer then applies to all ticked classes.
        bool clash = false;
        for (const auto& [className, spec] : checked)
            clash = clash || FSysComponentSetList->FindItemByNameAndSpec(className, spec);
        bool rename = false;
        if (clash) {
            TfrmSameNameProcess choice(this);
            if (choice.exec() != QDialog::Accepted) {
                if (QListWidgetItem* item = FindItem(name))
                    lv1->setCurrentItem(item);
                return;
            }
            rename = choice.ItemIndex() == 1;
        }
        for (const auto& [className, spec] : checked) {
            // When overwriting, the old class has to go before the copy is added, otherwise both
            // would stand side by side under one name.
            if (clash && !rename)
                if (TCaComponentSet* old = LastClass(FSysComponentSetList.get(), className, spec))
                    FSysComponentSetList->Remove(old);
            CopyClass(FPrjComponentSetList ? FPrjComponentSetList->FindItemByNameAndSpec(className, spec) : nullptr,
                      FSysComponentSetList.get(), rename);
        }
        BuildTemplateTree();
    }
    ShowMsgText(QStringLiteral("正在导出模板，请稍候...."), 0, true);
    WriteTemplate(name);
    HideMsgForm(true);
    Tell(QStringLiteral("导出完成！"));
    if (QListWidgetItem* item = FindItem(name))
        lv1->setCurrentItem(item);
}

// --- Import --------------------------------------------------------------------------------------

void TFrmExImport::actImportExecute()
{
    if (lv1->currentItem() && IsPackCaption(lv1->currentItem()->text())) {
        Tell(QStringLiteral("请先双击解压，再导入！"));
        return;
    }
    const QList<QPair<QString, QString>> checked = CheckedClasses(ctSysTemplate);
    if (checked.isEmpty()) {
        Tell(QStringLiteral("没有选择构件类,请选择要导入的数据"));
        return;
    }
    if (!FCaProject || !FPrjComponentSetList)
        return;
    bool clash = false;
    for (const auto& [className, spec] : checked)
        clash = clash || FPrjComponentSetList->FindItemByNameAndSpec(className, spec);
    bool copied = false;
    // Marks the project dirty and sets copied only when a source class was really found. An import
    // that finds none therefore skips the upgrade.
    const auto copy = [&](const QString& AName, const QString& ASpec, bool ARename) {
        TCaComponentSet* source = FSysComponentSetList->FindItemByNameAndSpec(AName, ASpec);
        if (!source)
            return;
        CopyClass(source, FPrjComponentSetList, ARename);
        FCaProject->SetDirty(true);
        copied = true;
    };
    if (clash) {
        TfrmSameNameProcess choice(this);
        if (choice.exec() != QDialog::Accepted)
            return;
        if (choice.ItemIndex() == 1) {
            for (const auto& [className, spec] : checked)
                copy(className, spec, true);
        } else if (Ask(QStringLiteral("被覆盖的工程构件类对应的构件图形全被删除,且会自动保存工程文件; 是否覆盖?")) == mrYes) {
            bool removed = false;
            for (const auto& [className, spec] : checked) {
                // Checked before the removal: if the template cannot deliver the class, the
                // project's own one must stay, as nothing would replace it.
                if (!FSysComponentSetList->FindItemByNameAndSpec(className, spec))
                    continue;
                if (TCaComponentSet* old = LastClass(FPrjComponentSetList, className, spec)) {
                    FPrjComponentSetList->Remove(old);
                    removed = true;
                }
                copy(className, spec, false);
            }
            // No undo step may bring back a component of a class that is gone.
            if (removed)
                TCaUndoCommandList::GetInstance().Clear();
        }
    } else {
        for (const auto& [className, spec] : checked)
            copy(className, spec, false);
    }
    if (copied)
        UpgradeImported();
    if (DocumentOpen()) {
        ShowMsgText(QStringLiteral("正在保存工程，请稍候...."), 0, true);
        try {
            const int code = DocSaveProject();
            HideMsgForm(true);
            if (code != 0)
                MessageDlgOwned(QStringLiteral("工程保存失败！"), mtError, MsgDlgButtons({mbOK}), this);
        } catch (const ECaException& e) {
            HideMsgForm(true);
            MessageDlgOwned(e.Message(), mtError, MsgDlgButtons({mbOK}), this);
            return;
        }
    }
    // The tree is rebuilt before the observers are told, so it already shows the new classes when
    // they react.
    BuildTree(ctPrjCompSet, FPrjComponentSetList);
    FCaProject->NotifyObservers(nullptr);
}

// Starts from the version stored in the template, not the project's. Versions are compared as
// text, which orders them correctly only while the parts keep their zero-padded width. A template
// without a version becomes "1.00.0000", which sorts below "1.00.0014", so the class list upgrade
// runs first; a template at exactly "1.00.0014" goes straight to the scripts.
void TFrmExImport::UpgradeImported()
{
    QString start = FSysComponentSetList->GetPrjVersion();
    if (start.isEmpty())
        start = QStringLiteral("1.00.0000");
    if (start >= CurrentCompVersion)
        return;
    TCaComponentUpgrade upgrade;
    upgrade.FPrjVersion = start;
    if (start < OldClassVersion)
        FPrjComponentSetList->UpgradeFor3_0_0();
    const int count = FCaProject->GetCaComponentList() ? FCaProject->GetCaComponentList()->Count() : 0;
    const bool large = count > LargeProjectComponents;
    // Stays negative unless the upgrade reports otherwise, and the closing message for large
    // projects needs a result of zero or more.
    int result = -1;
    try {
        result = UpgradeAndRecalc(upgrade, FCaProject, large);
    } catch (const ECaException& e) {
        MessageDlgOwned(e.Message(), mtError, MsgDlgButtons({mbOK}), this);
        return;
    }
    if (large && result >= 0)
        Tell(QStringLiteral("升级完毕！"));
}

// --- Deleting and renaming -----------------------------------------------------------------------

void TFrmExImport::actDelExecute()
{
    bool anyChecked = false;
    // A partly ticked node is enough to go on, but the collection below takes only fully ticked
    // ones.
    ForEachItem(ctSysTemplate, [&anyChecked](QTreeWidgetItem* AItem, int) { anyChecked = anyChecked || AItem->checkState(0) != Qt::Unchecked; });
    if (!anyChecked) {
        Tell(QStringLiteral("请选择要删除的构件类！"));
        return;
    }
    QListWidgetItem* item = lv1->currentItem();
    if (!item) {
        Tell(QStringLiteral("请选择要删除的构件模板！"));
        return;
    }
    if (Ask(QStringLiteral("确定删除当前选中的构件类?")) != mrYes)
        return;
    const QString name = item->text();
    const QString folder = Root() + name + QLatin1Char('/');
    // Collected first and deleted afterwards, so the list does not change while the tree is still
    // being matched against it. There is no level test: nodes that match no class drop out through
    // the null lookup, and contains() keeps a class from being removed twice.
    QList<TCaComponentSet*> gone;
    ForEachItem(ctSysTemplate, [&](QTreeWidgetItem* AItem, int) {
        if (AItem->checkState(0) != Qt::Checked)
            return;
        TCaComponentSet* set = FSysComponentSetList->FindItemByNameAndSpec(AItem->text(0), SpecOf(AItem));
        if (set && !gone.contains(set))
            gone << set;
    });
    for (TCaComponentSet* set : gone) {
        const QString file = folder + set->GetGUID() + QStringLiteral(".xml");
        // Each class may have a file of its own, named after its GUID, beside the list file. The
        // read-only flag is cleared first because Windows refuses to delete a file that carries
        // it.
        if (QFileInfo::exists(file)) {
            (void)ClearReadOnly(file);
            QFile::remove(file);
        }
        // The images and the GUID are reached through the class, so this has to happen before
        // Remove, after which the pointer must not be used.
        set->GetComponentImage()->DeleteAllFile();
        FSysComponentSetList->Remove(set);
    }
    BuildTemplateTree();
    // Forces the folder form, whatever the last export chose, so that only the list file is
    // rewritten and no package is produced.
    FExportType = etFolder;
    WriteTemplate(name);
    Tell(QStringLiteral("已删除选中的构件类！"));
}

void TFrmExImport::actDelTemplateExecute()
{
    QListWidgetItem* item = lv1->currentItem();
    if (!item) {
        Tell(QStringLiteral("请选中一个模板"));
        return;
    }
    // Copied because the item is deleted below while the name is still needed for the disk and for
    // DirList.
    const QString name = item->text();
    if (Ask(QStringLiteral("确定删除模板") + name + QStringLiteral("?")) != mrYes)
        return;
    // takeItem passes ownership to the caller, so the item has to be deleted here.
    delete lv1->takeItem(lv1->row(item));
    // The caption is the exact name on disk in both cases: a directory for a folder template, a
    // file with its extension for a package.
    if (QFileInfo(Root() + name).isDir())
        QDir(Root() + name).removeRecursively();
    else
        QFile::remove(Root() + name);
    ClearTemplateClasses();
    ctSysTemplate->clear();
    DirList.removeAll(name);
}

// Renames in two steps, since the folder and its list file must share one name. Going from A to B,
// A/A.xml first becomes B/A.xml and then B/B.xml; without the second step ReadTemplateList would
// no longer recognise the folder as a template.
void TFrmExImport::actChangeNameExecute()
{
    QListWidgetItem* item = lv1->currentItem();
    if (!item) {
        Tell(QStringLiteral("请选中一个模板"));
        return;
    }
    if (IsPackCaption(item->text()))
        return;
    const QString old = item->text();
    TfrmRenameTemp dialog(this);
    dialog.InitData(old, DirList);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QString name = dialog.edtPageName->text().trimmed();
    if (!QDir().rename(Root() + old, Root() + name)) {
        MessageDlgOwned(QStringLiteral("模板“") + old + QStringLiteral("”改名失败！"), mtError, MsgDlgButtons({mbOK}), this);
        return;
    }
    // The old name leaves DirList only after the folder has been renamed, so a failed rename keeps
    // list and disk in step.
    DirList.removeAll(old);
    QFile::rename(Root() + name + QLatin1Char('/') + old + QStringLiteral(".xml"), Root() + name + QLatin1Char('/') + name + QStringLiteral(".xml"));
    item->setText(name);
    DirList << name;
}
