/*
 * Moves system numbers between a speciality of the project and XML template files, with two
 * checkable trees as the step in between. A list is shown as a tree of codes, the user unticks
 * what to leave out, and TakeChecked builds new numbers from the labels that remain, so codes and
 * nesting travel but not the components. lv1 and DirList name the templates in FCurFolder,
 * FCaLoopList holds the loaded or just exported one, and FCurSpecLoopList is borrowed from the
 * project. Templates can be browsed from the constructor on; importing needs InitData first.
 */
#include "BusiModel/systems/ui/unFrmLoopExImport.h"
#include "BusiModel/component_sets/unCaCompBusiType.h"
#include "BusiModel/component_sets/unCaCompSpeciality.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unBusyProgress.h"
#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unCaXMLUtils.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/systems/unCaLoop.h"
#include "Forms/library_forms/unFrmNewSysCompSetTemplate.h"
#include "Forms/library_forms/unFrmTemplateDialogs.h"
#include <QAction>
#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The button takes its text, tooltip and enabled state from the action, so enabling or disabling
// the action is enough.
QToolButton* ActionButton(QAction* AAction, QWidget* AParent)
{
    auto* button = new QToolButton(AParent);
    button->setDefaultAction(AAction);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return button;
}

// Sets up the header only; the check boxes come from the flags and states given to the items
// later.
QTreeWidget* NewCheckTree(const QString& ATitle, QWidget* AParent)
{
    auto* tree = new QTreeWidget(AParent);
    tree->setHeaderLabel(ATitle);
    return tree;
}

// Looks for a fully checked node at any depth. A partly checked node does not count by itself, but
// the search goes on below it, so one ticked leaf is enough.
bool AnyFullyChecked(QTreeWidgetItem* AItem)
{
    if (AItem->checkState(0) == Qt::Checked)
        return true;
    for (int i = 0; i < AItem->childCount(); ++i)
        if (AnyFullyChecked(AItem->child(i)))
            return true;
    return false;
}

bool AnyFullyChecked(QTreeWidget* ATree)
{
    for (int i = 0; i < ATree->topLevelItemCount(); ++i)
        if (AnyFullyChecked(ATree->topLevelItem(i)))
            return true;
    return false;
}

// Compares with both code and name, exactly and with case, and looks at the top level only. The
// same label deeper in the tree is no clash.
bool TopLevelHolds(TCaLoopList* AList, const QString& AText)
{
    for (int i = 0; i < AList->Count(); ++i)
        if (AList->GetLoop(i)->GetCode() == AText || AList->GetLoop(i)->GetName() == AText)
            return true;
    return false;
}

// True when the number itself or one at any depth below it has components. Import uses this to
// rule out replacing.
bool AnyMembers(TCaLoop* ALoop)
{
    if (ALoop->CompCount() > 0)
        return true;
    for (int i = 0; i < ALoop->Count(); ++i)
        if (AnyMembers(ALoop->GetLoop(i)))
            return true;
    return false;
}

// Adds a new system number named ALabel to AHolder and, below it, the checked children of AItem.
void TakeNode(QTreeWidgetItem* AItem, TObject* AHolder, const QString& ALabel)
{
    // Partly checked nodes pass, because their checked children need a parent to hang under. An
    // unchecked node ends its whole branch.
    if (AItem->checkState(0) == Qt::Unchecked)
        return;
    auto loop = std::make_unique<TCaLoop>();
    loop->SetCode(ALabel);
    loop->SetOwner(AHolder);
    // The holder owns the number after the move, so this plain pointer is what the children are
    // added to.
    TCaLoop* added = loop.get();
    // A name the holder has already is refused, with everything below it.
    if (dynamic_cast<IOwningList*>(AHolder)->Add(std::move(loop)) < 0)
        return;
    // Children keep their own text as code; a substitute label can be given to the top node alone.
    for (int i = 0; i < AItem->childCount(); ++i)
        TakeNode(AItem->child(i), added, AItem->child(i)->text(0));
}

} // namespace

// Splits off the trailing digits and counts up from them until no top-level code or name matches.
// With "WL3" and "WL4" held, "WL3" gives prefix "WL" and n = 3, and the result is "WL5". A label
// without digits starts at 1, so "AL" tries "AL1" first. Leading zeros are not kept: "L09" tries
// "L9".
QString FreeTopLevelLoopName(TCaLoopList* ATarget, const QString& ALabel)
{
    qsizetype cut = ALabel.size();
    while (cut > 0 && ALabel[cut - 1] >= QLatin1Char('0') && ALabel[cut - 1] <= QLatin1Char('9'))
        --cut;
    const QString prefix = ALabel.left(cut);
    qint64 n = cut < ALabel.size() ? ALabel.mid(cut).toLongLong() : 1;
    for (;; ++n)
        if (const QString name = prefix + QString::number(n); !TopLevelHolds(ATarget, name))
            return name;
}

TFrmLoopExImport::TFrmLoopExImport(QWidget* AParent)
    : QDialog(AParent), FCaLoopList(std::make_unique<TCaLoopList>())
{
    setWindowTitle(QStringLiteral("系统编号导入导出"));
    resize(760, 520);
    actExport = new QAction(QStringLiteral("导出"), this);
    actExport->setToolTip(QStringLiteral("导出并保存系统编号"));
    actImport = new QAction(QStringLiteral("导入"), this);
    actImport->setToolTip(QStringLiteral("导入系统编号"));
    actDelTemplate = new QAction(QStringLiteral("删除模板"), this);
    actChangeName = new QAction(QStringLiteral("修改模板名称"), this);
    actChangeName->setToolTip(QStringLiteral("模板重命名"));
    actOpenDialog = new QAction(QStringLiteral("..."), this);
    actExit = new QAction(QStringLiteral("退出"), this);
    connect(actExport, &QAction::triggered, this, &TFrmLoopExImport::actExportExecute);
    connect(actImport, &QAction::triggered, this, &TFrmLoopExImport::actImportExecute);
    connect(actDelTemplate, &QAction::triggered, this, &TFrmLoopExImport::actDelTemplateExecute);
    connect(actChangeName, &QAction::triggered, this, &TFrmLoopExImport::actChangeNameExecute);
    connect(actExit, &QAction::triggered, this, &QDialog::reject);
    connect(actOpenDialog, &QAction::triggered, this, [this] {
        const QString folder = QFileDialog::getExistingDirectory(this, QStringLiteral("请选择目录"), cbbBrowseFolder->currentText());
        if (!folder.isEmpty())
            ChooseFolder(folder);
    });

    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    auto* specRow = new QHBoxLayout;
    specRow->addWidget(new QLabel(QStringLiteral("当前专业:"), this));
    cbbSpec = new QComboBox(this);
    specRow->addWidget(cbbSpec, 1);
    left->addLayout(specRow);
    ctPrjSpecLoop = NewCheckTree(QStringLiteral("所筛选专业回路列表"), this);
    left->addWidget(ctPrjSpecLoop, 1);
    left->addWidget(ActionButton(actExport, this));
    layout->addLayout(left, 1);

    auto* right = new QVBoxLayout;
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(new QLabel(QStringLiteral("模板路径:"), this));
    cbbBrowseFolder = new QComboBox(this);
    folderRow->addWidget(cbbBrowseFolder, 1);
    QToolButton* browse = ActionButton(actOpenDialog, this);
    browse->setMinimumWidth(32);
    folderRow->addWidget(browse);
    right->addLayout(folderRow);
    auto* templates = new QHBoxLayout;
    lv1 = new QListWidget(this);
    lv1->setContextMenuPolicy(Qt::CustomContextMenu);
    templates->addWidget(lv1, 1);
    ctSysTemplate = NewCheckTree(QStringLiteral("模板"), this);
    templates->addWidget(ctSysTemplate, 1);
    right->addLayout(templates, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ActionButton(actChangeName, this));
    buttons->addWidget(ActionButton(actDelTemplate, this));
    buttons->addStretch();
    buttons->addWidget(ActionButton(actImport, this));
    buttons->addWidget(ActionButton(actExit, this));
    right->addLayout(buttons);
    layout->addLayout(right, 2);

    // Filling the box would fire this too, which is why InitData blocks the signals of cbbSpec.
    connect(cbbSpec, &QComboBox::currentTextChanged, this, [this] { SpecChanged(); });
    // A click loads the template. Selecting a row from code does not, so methods that call
    // setCurrentRow also call LoadTemplate when they need the content.
    connect(lv1, &QListWidget::itemClicked, this, [this](QListWidgetItem* AItem) { LoadTemplate(AItem->text()); });
    // The item is null when the list has been emptied, and renaming is then disabled.
    connect(lv1, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* AItem) {
        actChangeName->setEnabled(AItem && !AItem->text().contains(QStringLiteral(".VRQCSP")));
    });
    connect(lv1, &QWidget::customContextMenuRequested, this, [this](const QPoint& APos) {
        QMenu menu(this);
        menu.addActions({actDelTemplate, actChangeName});
        menu.exec(lv1->viewport()->mapToGlobal(APos));
    });
    // activated reports choices by the user and not changes made by code, so reordering the
    // entries in FolderToTop does not come back here.
    connect(cbbBrowseFolder, &QComboBox::activated, this, [this](int AIndex) {
        const QString folder = cbbBrowseFolder->itemText(AIndex);
        FolderToTop(folder);
        if (isVisible())
            ReadTemplateList();
    });

    // Opening: the default folder, the folder history, the templates of the first folder.
    const QString defaultFolder = IncludeTrailingPathDelimiter(AppPath() + GetDefaultSaveFolder());
    QDir().mkpath(defaultFolder);
    // A first value only; once the history is read, the box's current entry replaces it.
    FCurFolder = defaultFolder;
    ReadFolderHistory(GetSavePathKey(), cbbBrowseFolder, defaultFolder);
    FCurFolder = IncludeTrailingPathDelimiter(cbbBrowseFolder->currentText());
    WidenFolderList();
    ReadTemplateList();
}

// The box is a child widget and is destroyed later, by the base class, so its entries can still be
// read here.
TFrmLoopExImport::~TFrmLoopExImport() { SaveFolderList(); }

// Unlike a plain exec(), this lets OnShowModal answer when it is set; an empty function means the
// dialog is really shown.
bool TFrmLoopExImport::RunModal(QDialog& ADialog)
{
    return (OnShowModal ? OnShowModal(ADialog) : ADialog.exec()) == QDialog::Accepted;
}

void TFrmLoopExImport::Tell(const QString& AText) { MessageDlgOwned(AText, mtInformation, MsgDlgButtons({mbOK}), this); }

int TFrmLoopExImport::Ask(const QString& AText)
{
    return MessageDlgOwned(AText, mtConfirmation, MsgDlgButtons({mbYes, mbNo}), this);
}

void TFrmLoopExImport::InitData(TObject* AProject)
{
    auto* project = dynamic_cast<TCaProject*>(AProject);
    if (!project)
        return;
    FCaProject = project;
    // Without the blocker, clearing and filling the box would run SpecChanged and rebuild the tree
    // along the way. The list and the tree are set once, below.
    const QSignalBlocker block(cbbSpec);
    cbbSpec->clear();
    TCaCompSpecList* specs = FCaProject->GetCompBusiType()->GetCompSpecListObj();
    for (int i = 0; i < specs->Count(); ++i)
        cbbSpec->addItem(specs->GetSpec(i)->GetCode());
    // findText gives -1 for a speciality that is not listed; qMax turns that into the first entry.
    cbbSpec->setCurrentIndex(qMax(0, cbbSpec->findText(FCaProject->GetCurPrjSpec())));
    FCurSpecLoopList = dynamic_cast<TCaLoopList*>(FCaProject->CurLoopList());
    BuildPrjTree();
    if (lv1->count() > 0)
        lv1->setCurrentRow(0);
    if (lv1->currentItem())
        LoadTemplate(lv1->currentItem()->text());
}

void TFrmLoopExImport::SpecChanged()
{
    // Before InitData there is no project to ask for a list.
    if (!FCaProject)
        return;
    FCurSpecLoopList = dynamic_cast<TCaLoopList*>(FCaProject->GetLoopList(cbbSpec->currentText()));
    BuildPrjTree();
}

void TFrmLoopExImport::AddLoopToTreeList(QTreeWidget* ACheckTree, TCaLoopList* ACaLoopList)
{
    // A null list is accepted and adds no nodes, so BuildPrjTree then shows an empty tree.
    for (int i = 0; ACaLoopList && i < ACaLoopList->Count(); ++i) {
        auto* node = new QTreeWidgetItem(ACheckTree, {ACaLoopList->GetLoop(i)->GetCode()});
        // Auto-tristate makes a parent partly checked when its children differ, and TakeNode
        // relies on that to keep the parents of checked nodes.
        node->setFlags(node->flags() | Qt::ItemIsUserCheckable | Qt::ItemIsAutoTristate);
        AddSubLoopToTree(ACheckTree, node, ACaLoopList->GetLoop(i));
    }
}

// Repeats the nesting of ALoop below ATreeNd, one node for each sub-number. The text is the code,
// which TakeNode later reads back as the new number's code.
void TFrmLoopExImport::AddSubLoopToTree(QTreeWidget* ACheckTree, QTreeWidgetItem* ATreeNd, TCaLoop* ALoop)
{
    for (int i = 0; i < ALoop->Count(); ++i) {
        auto* node = new QTreeWidgetItem(ATreeNd, {ALoop->GetLoop(i)->GetCode()});
        node->setFlags(node->flags() | Qt::ItemIsUserCheckable | Qt::ItemIsAutoTristate);
        AddSubLoopToTree(ACheckTree, node, ALoop->GetLoop(i));
    }
}

namespace {
// Gives each node a check state, without which it would show no box. After this, taking the tree
// unchanged takes all of it.
void CheckAllAndExpand(QTreeWidget* ATree)
{
    for (int i = 0; i < ATree->topLevelItemCount(); ++i)
        ATree->topLevelItem(i)->setCheckState(0, Qt::Checked);
    // Auto-tristate items pass the state on only to children that have one already.
    const std::function<void(QTreeWidgetItem*)> check = [&](QTreeWidgetItem* AItem) {
        // The node is set before its children, so a state exists on each level by the time the
        // recursion goes down. The lambda calls itself, hence the std::function.
        AItem->setCheckState(0, Qt::Checked);
        for (int i = 0; i < AItem->childCount(); ++i)
            check(AItem->child(i));
    };
    for (int i = 0; i < ATree->topLevelItemCount(); ++i)
        check(ATree->topLevelItem(i));
    ATree->expandAll();
}
} // namespace

void TFrmLoopExImport::BuildPrjTree()
{
    ctPrjSpecLoop->clear();
    AddLoopToTreeList(ctPrjSpecLoop, FCurSpecLoopList);
    CheckAllAndExpand(ctPrjSpecLoop);
}

void TFrmLoopExImport::BuildTemplateTree()
{
    ctSysTemplate->clear();
    AddLoopToTreeList(ctSysTemplate, FCaLoopList.get());
    CheckAllAndExpand(ctSysTemplate);
    if (ctSysTemplate->topLevelItemCount() > 0)
        ctSysTemplate->setCurrentItem(ctSysTemplate->topLevelItem(0));
}

// --- Folders and templates ---------------------------------------------------------------------

void TFrmLoopExImport::WidenFolderList()
{
    // The drop-down shows the longest folder whole.
    int widest = 0;
    // Measures each entry in the box's own font. With a longest entry of 300 pixels the view gets
    // at least 340; a box 400 wide keeps it at 400.
    for (int i = 0; i < cbbBrowseFolder->count(); ++i)
        widest = qMax(widest, cbbBrowseFolder->fontMetrics().horizontalAdvance(cbbBrowseFolder->itemText(i)));
    cbbBrowseFolder->view()->setMinimumWidth(qMax(widest + 40, cbbBrowseFolder->width()));
}

void TFrmLoopExImport::FolderToTop(const QString& AFolder)
{
    MoveFolderToTop(cbbBrowseFolder, AFolder);
    WidenFolderList();
    // File names are built as FCurFolder + name + ".xml", so the trailing delimiter must be there.
    FCurFolder = IncludeTrailingPathDelimiter(AFolder);
}

void TFrmLoopExImport::ChooseFolder(const QString& AFolder)
{
    FolderToTop(IncludeTrailingPathDelimiter(AFolder));
    ReadTemplateList();
}

// Rebuilds lv1 and DirList together from the current folder, then loads the first template. A file
// is listed only if it parses and its root element is "LoopList" in any case; others are passed
// over silently, so one bad file does not stop the listing.
void TFrmLoopExImport::ReadTemplateList()
{
    lv1->clear();
    DirList.clear();
    const QDir dir(FCurFolder);
    for (const QFileInfo& file : dir.entryInfoList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name)) {
        QDomDocument doc;
        try {
            if (!LoadXMLDocument(file.filePath(), doc))
                continue;
        } catch (const ECaException&) {
            continue;
        }
        if (UpperCaseAscii(doc.documentElement().tagName()) != QStringLiteral("LOOPLIST"))
            continue;
        // completeBaseName cuts only the last suffix: "a.b.xml" is listed as "a.b", and adding
        // ".xml" gives the file name back.
        DirList << file.completeBaseName();
        lv1->addItem(file.completeBaseName());
    }
    if (lv1->count() == 0) {
        // With no template to show, the old tree must go, since import takes its data from the
        // tree.
        ctSysTemplate->clear();
        return;
    }
    lv1->setCurrentRow(0);
    LoadTemplate(lv1->currentItem()->text());
}

void TFrmLoopExImport::LoadTemplate(const QString& AName)
{
    // Starts from a new list, so nothing of the previous template remains. A missing file leaves
    // it empty.
    FCaLoopList = std::make_unique<TCaLoopList>();
    const QString file = FCurFolder + AName + QStringLiteral(".xml");
    if (QFileInfo::exists(file)) {
        try {
            // Any result but 0 is a failure; the list is replaced again so that a half-read
            // template is not shown.
            if (FCaLoopList->LoadFromFile(file) != 0)
                FCaLoopList = std::make_unique<TCaLoopList>();
        } catch (const ECaException&) {
            // A template damaged since it was listed loads as an empty one.
            FCaLoopList = std::make_unique<TCaLoopList>();
        }
    }
    BuildTemplateTree();
}

void TFrmLoopExImport::SaveFolderList() { (void)WriteFolderHistory(GetSavePathKey(), cbbBrowseFolder); }

// --- Export and import -------------------------------------------------------------------------

void TFrmLoopExImport::TakeChecked(QTreeWidget* ATree, TCaLoopList* ATarget, bool AFreeNames)
{
    for (int i = 0; i < ATree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = ATree->topLevelItem(i);
        QString label = item->text(0);
        // The target is asked anew for each item, so numbers added a moment ago count as well. If
        // it holds "L1" and the template brings "L1" and "L2", the first becomes "L2" and the
        // second then becomes "L3". Without AFreeNames a label already held is left to TakeNode,
        // which skips it with its branch.
        if (AFreeNames && item->checkState(0) != Qt::Unchecked && TopLevelHolds(ATarget, label))
            label = FreeTopLevelLoopName(ATarget, label);
        TakeNode(item, ATarget, label);
    }
}

void TFrmLoopExImport::actExportExecute()
{
    if (!AnyFullyChecked(ctPrjSpecLoop)) {
        Tell(QStringLiteral("没有选择系统编号,请选择要导出的数据"));
        return;
    }
    // Written before the dialog opens, because the dialog is given the same history key.
    SaveFolderList();
    TfrmNewSysCompSetTemplate dialog(this);
    dialog.InitData(DirList, IncludeTrailingPathDelimiter(AppPath() + GetDefaultSaveFolder()), GetSavePathKey(), true);
    // An export here goes under a typed name, so the controls for picking an existing template are
    // hidden.
    dialog.RGExportType->hide();
    dialog.rbOldTemplate->hide();
    dialog.cbbTemplateName->hide();
    if (FCaProject)
        dialog.edtFileName->setText(FCaProject->GetPrjName());
    if (!RunModal(dialog))
        return;
    const QString name = dialog.edtFileName->text().trimmed();
    // From here on FCurFolder is the folder picked in the dialog, which the listing and the save
    // below both use.
    FolderToTop(IncludeTrailingPathDelimiter(dialog.cbbBrowseFolder->currentText()));
    if (isVisible())
        ReadTemplateList();
    // Has to follow ReadTemplateList, which loads the first template into FCaLoopList and would
    // overwrite the export. The second tree then shows what is being saved.
    FCaLoopList = std::make_unique<TCaLoopList>();
    TakeChecked(ctPrjSpecLoop, FCaLoopList.get(), false);
    BuildTemplateTree();
    // A name already listed gets no second entry; its file is the one saved to.
    if (!DirList.contains(name)) {
        DirList << name;
        lv1->addItem(name);
    }
    ShowMsgText(QStringLiteral("正在导出模板，请稍候...."), 0, true);
    QDir().mkpath(FCurFolder);
    // The list is new and knows no speciality until it is given the one selected in the box.
    FCaLoopList->SetLoopSpecCode(cbbSpec->currentText());
    const int failed = FCaLoopList->SaveToFile(FCurFolder + name + QStringLiteral(".xml"));
    HideMsgForm(true);
    if (failed != 0) {
        MessageDlgOwned(QStringLiteral("模板“") + name + QStringLiteral("”保存失败！"), mtError, MsgDlgButtons({mbOK}), this);
        return;
    }
    Tell(QStringLiteral("导出完成！"));
    const auto found = lv1->findItems(name, Qt::MatchExactly);
    // Selecting the row loads nothing, and need not: FCaLoopList already holds the exported
    // numbers.
    if (!found.isEmpty())
        lv1->setCurrentItem(found.first());
}

// Chooses between three ways: an empty speciality is filled directly, a filled one is either added
// to under free names or, after a further question, cleared and refilled. Then the open document
// is saved, the tree rebuilt and the project's observers told.
void TFrmLoopExImport::actImportExecute()
{
    TCaLoopList* target = FCurSpecLoopList;
    if (!AnyFullyChecked(ctSysTemplate)) {
        Tell(QStringLiteral("没有选择系统编号,请选择要导入的数据"));
        return;
    }
    if (!target)
        return;
    // With nothing in the target there is nothing to append to or replace, so no question is
    // asked.
    if (target->Count() == 0) {
        TakeChecked(ctSysTemplate, target, false);
        target->SetModified(true);
    } else {
        TfrmSameNameProcess choice(this);
        choice.setWindowTitle(QStringLiteral("导入处理方式"));
        choice.rgRename->setTitle(QStringLiteral("导入处理方式"));
        choice.rbRename->setText(QStringLiteral("追加"));
        // Index 1 is appending, the button relabelled above, and it is preselected.
        choice.SetItemIndex(1);
        bool members = false;
        for (int i = 0; i < target->Count(); ++i)
            members = members || AnyMembers(target->GetLoop(i));
        if (members) {
            if (Ask(QStringLiteral("该专业系统编号含有构件,只能追加导入,是否继续?")) != mrYes)
                return;
            // Replacing clears the whole list, so it is barred as soon as one number at any depth
            // has components.
            choice.rbOverwrite->setEnabled(false);
        }
        if (!RunModal(choice))
            return;
        if (choice.ItemIndex() == 1) {
            TakeChecked(ctSysTemplate, target, true);
            target->SetModified(true);
        } else if (Ask(QStringLiteral("所覆盖的该专业系统编号会完全被替换, 是否覆盖?")) == mrYes) {
            // The current number is one of those about to be removed, so it is reset before Clear.
            target->SetCurLoop(nullptr);
            target->Clear();
            // The list is empty now, so the template's labels can be kept without looking for free
            // names.
            TakeChecked(ctSysTemplate, target, false);
            target->SetModified(true);
        }
    }
    if (DocumentOpen()) {
        ShowMsgText(QStringLiteral("正在保存工程，请稍候...."), 0, true);
        // 0 stands for success; starting at -1 means a save that gives no result counts as failed.
        int code = -1;
        try {
            code = DocSaveProject();
        } catch (const ECaException& e) {
            HideMsgForm(true);
            MessageDlgOwned(e.Message(), mtError, MsgDlgButtons({mbOK}), this);
            // The exception's own message has been shown, so 0 keeps the general failure message
            // below from following it.
            code = 0;
        }
        HideMsgForm(true);
        if (code != 0)
            MessageDlgOwned(QStringLiteral("工程保存失败！"), mtError, MsgDlgButtons({mbOK}), this);
    }
    // The left tree holds copies of the codes, so the imported numbers appear only after a
    // rebuild.
    BuildPrjTree();
    if (FCaProject)
        FCaProject->NotifyObservers(nullptr);
}

void TFrmLoopExImport::actDelTemplateExecute()
{
    QListWidgetItem* item = lv1->currentItem();
    if (!item) {
        Tell(QStringLiteral("请选中一个模板"));
        return;
    }
    // The text is copied because the item is deleted below, while the name is still needed for the
    // file and DirList.
    const QString name = item->text();
    if (Ask(QStringLiteral("确定删除模板") + name + QStringLiteral("?")) != mrYes)
        return;
    // takeItem removes the row but leaves the item to the caller, hence the delete.
    delete lv1->takeItem(lv1->row(item));
    QFile::remove(FCurFolder + name + QStringLiteral(".xml"));
    // The loaded template may be the deleted one, so list and tree are emptied; a click on another
    // entry loads again.
    FCaLoopList = std::make_unique<TCaLoopList>();
    ctSysTemplate->clear();
    DirList.removeAll(name);
}

void TFrmLoopExImport::actChangeNameExecute()
{
    QListWidgetItem* item = lv1->currentItem();
    if (!item) {
        Tell(QStringLiteral("请选中一个模板"));
        return;
    }
    const QString old = item->text();
    TfrmRenameTemp dialog(this);
    dialog.InitData(old, DirList);
    if (!RunModal(dialog))
        return;
    const QString name = dialog.edtPageName->text().trimmed();
    // The file is renamed first, and the row and DirList follow only on success, so they keep
    // matching the folder. QFile::rename does not overwrite: if the new name exists it returns
    // false and the old name stays.
    if (!QFile::rename(FCurFolder + old + QStringLiteral(".xml"), FCurFolder + name + QStringLiteral(".xml"))) {
        MessageDlgOwned(QStringLiteral("模板“") + old + QStringLiteral("”改名失败！"), mtError, MsgDlgButtons({mbOK}), this);
        return;
    }
    DirList.removeAll(old);
    item->setText(name);
    DirList << name;
}
