/*
 * Two template pickers built on one frame: system numbers read from "LOOPLIST" XML files, and
 * component classes read from template folders or packed files. The base form keeps the folder
 * history, the current folder and the speciality filter, and calls LoadTemplateList to fill the
 * model box and LoadTemplate to read the chosen entry. Each derived form reads into its own list
 * and previews it as a tree. Both build their file paths from FSaveFolder, so it must be set
 * before either is called. FormCreate starts the work and is called by the derived constructors.
 */
#include "Forms/library_forms/unFrmImportModel.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unBusyProgress.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unCaXMLUtils.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/zip/unZipper.h"
#include "BusiModel/systems/unCaLoop.h"
#include "Forms/library_forms/unFrmNewSysCompSetTemplate.h"
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDomDocument>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <exception>

namespace {

// The prompts are the first entry of the model box and also mean "no template": the loaders
// compare the chosen name with them and read no file for them.
const QString LoopPrompt = QStringLiteral("---请选择系统编号模板---");
const QString CompSetPrompt = QStringLiteral("---请选择工程构件模板---");
const QString PackageExt = QStringLiteral(".VRQCSP");
const QString AllSpecs = QStringLiteral("全部");
const QString OtherSpecs = QStringLiteral("其它");
// FListLib is compared with these two texts as a whole, so it has to hold one of them exactly.
const QString ListLib2008 = QStringLiteral("2008版建设工程工程量清单");
const QString ListLib2013 = QStringLiteral("2013版建设工程工程量清单");

QComboBox* MakeCombo(QWidget* AParent, const char* AName, int AWidth)
{
    auto* box = new QComboBox(AParent);
    box->setObjectName(QString::fromLatin1(AName));
    box->setFixedWidth(AWidth);
    return box;
}

// The root element of an XML file; null when the file is no XML document. A parse error is
// raised with the reader's message.
QDomElement RootOf(const QString& AFile, QDomDocument& ADoc)
{
    QString error;
    // The file name goes in front of the reader's message because the callers scan a whole folder
    // and show the text as it is; otherwise the user could not tell which template is broken.
    if (!LoadXMLDocument(AFile, ADoc, &error))
        throw std::runtime_error((QFileInfo(AFile).fileName() + QStringLiteral(": ") + error).toStdString());
    return ADoc.documentElement();
}

} // namespace

// --- The frame -----------------------------------------------------------------------------------

TFrmImportModelframe::TFrmImportModelframe(QWidget* AParent) : QWidget(AParent)
{
    // The frame only creates and lays out its widgets; TFrmImportModel connects them.
    setObjectName(QStringLiteral("FrmImportModelframe1"));
    tbImport = new QWidget(this);
    tbImport->setObjectName(QStringLiteral("tbImport"));
    tbImport->setFixedHeight(BarHeight);
    lblImport = new QLabel(QStringLiteral("工程构件模板路径:"), tbImport);
    lblImport->setObjectName(QStringLiteral("lblImport"));
    cbbBrowseFolder = MakeCombo(tbImport, "cbbBrowseFolder", 447);
    rzbtnOpen = new QPushButton(QStringLiteral("..."), tbImport);
    rzbtnOpen->setObjectName(QStringLiteral("rzbtnOpen"));
    rzbtnOpen->setFixedWidth(28);
    lblSpec = new QLabel(QStringLiteral("专业过滤:"), tbImport);
    cbbSpec = MakeCombo(tbImport, "cbbSpec", 81);
    lblModel = new QLabel(QStringLiteral("选择模板:"), tbImport);
    cbbModel = MakeCombo(tbImport, "cbbModel", 155);
    actOpenDialog = new QAction(QStringLiteral("浏览"), this);
    actOpenDialog->setObjectName(QStringLiteral("actOpenDialog"));
    ctSysTemplate = new QTreeWidget(this);
    ctSysTemplate->setObjectName(QStringLiteral("ctSysTemplate"));
    ctSysTemplate->setHeaderHidden(true);
    ctSysTemplate->setFrameShape(QFrame::NoFrame);
    ctSysTemplate->setEditTriggers(QAbstractItemView::NoEditTriggers);

    auto* bar = new QVBoxLayout(tbImport);
    bar->setContentsMargins(4, 2, 4, 2);
    bar->setSpacing(2);
    auto* first = new QHBoxLayout;
    first->addWidget(lblImport);
    first->addWidget(cbbBrowseFolder);
    first->addWidget(rzbtnOpen);
    first->addStretch();
    auto* second = new QHBoxLayout;
    second->addWidget(lblSpec);
    second->addWidget(cbbSpec);
    second->addSpacing(24);
    second->addWidget(lblModel);
    second->addWidget(cbbModel);
    second->addStretch();
    bar->addLayout(first);
    bar->addLayout(second);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(tbImport);
    layout->addWidget(ctSysTemplate, 1);
}

// --- The base form -------------------------------------------------------------------------------

TFrmImportModel::TFrmImportModel(QWidget* AParent) : QWidget(AParent, Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("TFrmImportModel"));
    resize(588, 213);
    FrmImportModelframe1 = new TFrmImportModelframe(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FrmImportModelframe1);
    TFrmImportModelframe* f = FrmImportModelframe1;
    connect(f->rzbtnOpen, &QPushButton::clicked, this, &TFrmImportModel::BrowseFolder);
    connect(f->actOpenDialog, &QAction::triggered, this, &TFrmImportModel::BrowseFolder);
    // activated is raised by the user's choice only, not by setCurrentIndex. Code that changes a
    // box therefore has to load the list or template itself, as LoadTemplateList and ReadTemplate
    // do.
    connect(f->cbbBrowseFolder, &QComboBox::activated, this, &TFrmImportModel::cbbBrowseFolderChange);
    connect(f->cbbSpec, &QComboBox::activated, this, &TFrmImportModel::cbbSpecChange);
    connect(f->cbbModel, &QComboBox::activated, this, &TFrmImportModel::cbbModelChange);
}

// The history is written only once FormCreate has run; before that the key and the box are both
// empty. The frame is a child widget and is deleted later, by the QWidget destructor, so its box
// can still be read here.
TFrmImportModel::~TFrmImportModel()
{
    if (FCreated)
        WriteFolderHistory(FSavePathKey, FrmImportModelframe1->cbbBrowseFolder);
}

// The first and last entries are not specialities: "全部" lets everything through, and "其它" collects
// the specialities this list does not name.
const QStringList& TFrmImportModel::SpecFilters()
{
    static const QStringList filters = {AllSpecs,           QStringLiteral("电气"),     QStringLiteral("弱电"), QStringLiteral("消防"),
                                        QStringLiteral("给排水"), QStringLiteral("通风空调"), OtherSpecs};
    return filters;
}

QString TFrmImportModel::GetSavePathKey() const { return QStringLiteral("COMPTEMPSAVEPATH"); }

// Appended directly to AppPath(). It ends in a slash, the same form ChooseFolder gives its paths.
QString TFrmImportModel::GetDefaultSaveFolder() const { return QStringLiteral("工程构件模板/"); }

// The base form has no templates of its own; this and LoadTemplate do nothing until a derived form
// supplies them.
void TFrmImportModel::LoadTemplateList(const QString&) { }

void TFrmImportModel::LoadTemplate(const QString&, bool) { }

// Not called from the base constructor: there, virtual calls would reach the base versions instead
// of the derived ones. A derived constructor calls it once its own list exists, because loading
// the template list may already use it.
void TFrmImportModel::FormCreate()
{
    FSavePathKey = GetSavePathKey();
    const QString folder = AppPath() + GetDefaultSaveFolder();
    QDir().mkpath(folder);
    FSaveFolder = folder;
    TFrmImportModelframe* f = FrmImportModelframe1;
    ReadFolderHistory(FSavePathKey, f->cbbBrowseFolder, FSaveFolder);
    // The default folder is only what the history starts from; the entry the box shows after the
    // reading becomes the working folder.
    FSaveFolder = f->cbbBrowseFolder->currentText();
    f->cbbSpec->addItems(SpecFilters());
    f->cbbSpec->setCurrentIndex(0);
    FCreated = true;
    LoadTemplateList(f->cbbBrowseFolder->currentText());
}

// An empty text, as before the box is filled, counts as no filter.
QString TFrmImportModel::SpecFilter() const
{
    const QString text = FrmImportModelframe1->cbbSpec->currentText();
    return text.isEmpty() ? AllSpecs : text;
}

// A speciality outside the known list, say "燃气", passes under "全部" and "其它" but not under "电气".
// One that is in the list passes only under its own name or "全部".
bool TFrmImportModel::SpecPasses(const QString& ASpec) const
{
    const QString filter = SpecFilter();
    if (filter == AllSpecs)
        return true;
    if (!SpecFilters().contains(ASpec))
        return filter == OtherSpecs;
    return ASpec == filter;
}

// A hidden form skips rereading the folder.
void TFrmImportModel::DoAfterComboxChange()
{
    if (isVisible())
        LoadTemplateList(FSaveFolder);
}

void TFrmImportModel::BrowseFolder()
{
    const QString start = FrmImportModelframe1->cbbBrowseFolder->currentText();
    // OnSelectFolder, when set, takes the place of the system dialog. An empty answer from either
    // means no choice, and the current folder stays.
    const QString folder = OnSelectFolder ? OnSelectFolder(QStringLiteral("请选择目录"), start)
                                          : QFileDialog::getExistingDirectory(this, QStringLiteral("请选择目录"), start);
    if (!folder.isEmpty())
        ChooseFolder(folder);
}

// Brings the path to one spelling, so that a folder is not told apart by its separators: on
// Windows "D:\T" becomes "D:/T/". FSaveFolder is set before the list is loaded because
// LoadTemplate takes the folder from there, not from the argument.
void TFrmImportModel::ChooseFolder(const QString& AFolder)
{
    QString path = QDir::fromNativeSeparators(AFolder);
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    MoveFolderToTop(FrmImportModelframe1->cbbBrowseFolder, path);
    FSaveFolder = path;
    LoadTemplateList(path);
}

void TFrmImportModel::cbbBrowseFolderChange()
{
    QComboBox* box = FrmImportModelframe1->cbbBrowseFolder;
    // The box has a fixed width, so the tool tip gives the path in full.
    box->setToolTip(box->currentText());
    FSaveFolder = box->currentText();
    LoadTemplateList(FSaveFolder);
}

// Rereading the list puts the model box back on its prompt, so a change of filter also drops the
// chosen template.
void TFrmImportModel::cbbSpecChange() { LoadTemplateList(FSaveFolder); }

// The false does not keep a package from being unpacked: ReadTemplate also unpacks when the name
// itself carries the package extension.
void TFrmImportModel::cbbModelChange()
{
    LoadTemplate(FrmImportModelframe1->cbbModel->currentText(), false);
}

// Widens the pop-up, not the box, to fit the longest entry. With a box of 155 and a text of 200
// the pop-up is at least 230 wide; with a text of 100 it stays at 155. It has to be called again
// after entries change.
void TFrmImportModel::cbbModelDropDown()
{
    QComboBox* box = FrmImportModelframe1->cbbModel;
    int widest = 0;
    for (int i = 0; i < box->count(); ++i)
        widest = std::max(widest, box->fontMetrics().horizontalAdvance(box->itemText(i)));
    box->view()->setMinimumWidth(std::max(box->width(), widest + 30));
}

// Call it after the nodes are in place: it works on what the tree holds at that moment.
void TFrmImportModel::FinishTree()
{
    QTreeWidget* tree = FrmImportModelframe1->ctSysTemplate;
    // A preview: no node carries a check box.
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        (*it)->setData(0, Qt::CheckStateRole, QVariant());
    tree->expandAll();
    if (tree->topLevelItemCount() > 0)
        tree->setCurrentItem(tree->topLevelItem(0));
}

// --- System numbers ------------------------------------------------------------------------------

TFrmImportLoopModel::TFrmImportLoopModel(QWidget* AParent)
    : TFrmImportModel(AParent), FCaLoopList(std::make_unique<TCaLoopList>())
{
    setObjectName(QStringLiteral("TFrmImportLoopModel"));
    FrmImportModelframe1->lblImport->setText(QStringLiteral("系统编号模板路径:"));
    // Connected after the base form's own slot, and Qt runs slots in the order of connection, so
    // the template list is already reloaded when the window hears of the new speciality. Without a
    // parent nobody is told.
    connect(FrmImportModelframe1->cbbSpec, &QComboBox::activated, this, [this] {
        if (QWidget* parent = parentWidget() ? parentWidget()->window() : nullptr) {
            // sendEvent delivers before it returns, so the event can live on the stack.
            QEvent message{QEvent::Type(SpecChangedMessage)};
            QCoreApplication::sendEvent(parent, &message);
        }
    });
    // Ends in LoadTemplate, which clears FCaLoopList; the list has to exist by now.
    FormCreate();
}

TFrmImportLoopModel::~TFrmImportLoopModel() = default;

// Lists the files whose root is "LOOPLIST" with a LoopSpec the filter accepts. Each candidate is
// parsed in full, since the speciality is known only from inside the file. A file that cannot be
// read ends the scan with one message; the templates found before it stay in the box.
void TFrmImportLoopModel::LoadTemplateList(const QString& AFolder)
{
    QComboBox* box = FrmImportModelframe1->cbbModel;
    box->clear();
    box->addItem(LoopPrompt);
    const QDir dir(AFolder);
    const QStringList files = dir.entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name);
    try {
        for (const QString& file : files) {
            const QString path = dir.filePath(file);
            // The folder's name filter ignores case but this test does not, so "A.XML" is left
            // out.
            if (!QFileInfo::exists(path) || !file.endsWith(QStringLiteral(".xml")))
                continue;
            QDomDocument doc;
            const QDomElement root = RootOf(path, doc);
            // localName is empty when a document was parsed without namespace handling; the tag
            // name stands in for it.
            if (root.isNull() || (root.localName().isEmpty() ? root.tagName() : root.localName()) != QStringLiteral("LOOPLIST") ||
                !root.hasAttribute(QStringLiteral("LoopSpec")))
                continue;
            // completeBaseName strips only the last suffix: "a.b.xml" is listed as "a.b", and
            // LoadTemplate gets the file back by adding ".xml".
            if (SpecPasses(root.attribute(QStringLiteral("LoopSpec"))))
                box->addItem(QFileInfo(file).completeBaseName());
        }
    } catch (const std::exception& e) {
        MessageDlg(QString::fromStdString(e.what()), mtError, MsgDlgButtons({mbOK}));
    }
    box->setCurrentIndex(0);
    cbbModelDropDown();
    // Loading the prompt empties the loop list and the preview, so nothing of the former folder
    // remains.
    LoadTemplate(box->currentText(), false);
}

// The list is cleared first and filled only from an existing file, so the prompt or a vanished
// file gives an empty list and an empty tree.
void TFrmImportLoopModel::LoadTemplate(const QString& AName, bool)
{
    FCaLoopList->Clear();
    const QString file = QDir(FSaveFolder).filePath(AName + QStringLiteral(".xml"));
    if (AName != LoopPrompt && QFileInfo::exists(file)) {
        (void)FCaLoopList->LoadFromFile(file);
        // The list reads its own attributes only under its own element name; a template's
        // root is "LOOPLIST", and its speciality is what the wizard copies the loops into.
        if (FCaLoopList->GetLoopSpecCode().isEmpty()) {
            QDomDocument doc;
            if (LoadXMLDocument(file, doc))
                FCaLoopList->SetLoopSpecCode(doc.documentElement().attribute(QStringLiteral("LoopSpec")));
        }
    }
    QTreeWidget* tree = FrmImportModelframe1->ctSysTemplate;
    tree->setUpdatesEnabled(false);
    tree->clear();
    // Calls itself for each sub-loop, so the preview follows the nesting to any depth.
    const std::function<void(QTreeWidgetItem*, TCaLoop*)> addSubLoops = [&](QTreeWidgetItem* AParent, TCaLoop* ALoop) {
        for (int i = 0; i < ALoop->Count(); ++i) {
            auto* node = new QTreeWidgetItem(AParent, {ALoop->GetLoop(i)->GetCode()});
            addSubLoops(node, ALoop->GetLoop(i));
        }
    };
    for (int i = 0; i < FCaLoopList->Count(); ++i) {
        auto* node = new QTreeWidgetItem(tree, {FCaLoopList->GetLoop(i)->GetCode()});
        addSubLoops(node, FCaLoopList->GetLoop(i));
    }
    FinishTree();
    tree->setUpdatesEnabled(true);
}

// --- Component classes ---------------------------------------------------------------------------

TFrmImportCompSetModel::TFrmImportCompSetModel(QWidget* AParent)
    : TFrmImportModel(AParent), FSysComponentSetList(std::make_unique<TCaComponentSetList>())
{
    setObjectName(QStringLiteral("TFrmImportCompSetModel"));
    FormCreate();
}

TFrmImportCompSetModel::~TFrmImportCompSetModel() = default;

// One template may serve several specialities, separated by commas, and passes when one of them
// fits. "电气,燃气" passes under "电气", and under "其它" because of "燃气", but not under "消防". Without a
// SpecCode attribute the file is no template and fails even under "全部".
bool TFrmImportCompSetModel::TemplatePasses(const QString& AFile) const
{
    QDomDocument doc;
    const QDomElement root = RootOf(AFile, doc);
    if (root.isNull() || !root.hasAttribute(QStringLiteral("SpecCode")))
        return false;
    const QString filter = SpecFilter();
    if (filter == AllSpecs)
        return true;
    const QStringList specs = root.attribute(QStringLiteral("SpecCode")).split(QLatin1Char(','));
    return std::any_of(specs.begin(), specs.end(), [&](const QString& ASpec) {
        return ASpec == filter || (filter == OtherSpecs && !SpecFilters().contains(ASpec));
    });
}

// An unpacked template is a folder holding an XML file of the same name, such as "A/A.xml"; the
// packages lying beside the folders come after them. Package entries keep their extension, which
// later tells ReadTemplate to unpack them. They are not filtered by speciality, because SpecCode
// is inside the package.
void TFrmImportCompSetModel::LoadTemplateList(const QString& AFolder)
{
    QComboBox* box = FrmImportModelframe1->cbbModel;
    box->clear();
    box->addItem(CompSetPrompt);
    const QDir dir(AFolder);
    try {
        for (const QString& name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
            const QString file = dir.filePath(name + QLatin1Char('/') + name + QStringLiteral(".xml"));
            if (QFileInfo::exists(file) && TemplatePasses(file))
                box->addItem(name);
        }
    } catch (const std::exception& e) {
        MessageDlg(QString::fromStdString(e.what()), mtError, MsgDlgButtons({mbOK}));
    }
    for (const QString& file : dir.entryList(QDir::Files, QDir::Name)) {
        const QFileInfo info(file);
        // Leaves out a file named by the bare extension, and a package whose unpacked folder is
        // already in the box: "A.VRQCSP" is not listed next to "A".
        if (info.fileName().size() <= PackageExt.size() ||
            !file.endsWith(PackageExt, Qt::CaseInsensitive) || box->findText(file.left(file.size() - PackageExt.size()), Qt::MatchExactly) >= 0)
            continue;
        box->addItem(file);
    }
    box->setCurrentIndex(0);
    cbbModelDropDown();
}

// rrRead means the list was loaded, and rrNothing that there was nothing to load, so an empty tree
// is shown. rrStopped tells LoadTemplate to do no more: the user declined, the unpacking failed,
// or the unpacked template has already been shown from here.
TFrmImportCompSetModel::TReadResult TFrmImportCompSetModel::ReadTemplate(const QString& AName, bool AUnPack)
{
    // For "A.VRQCSP" the extension is found at 1, base becomes "A" and unpacking is on. For plain
    // "A" nothing is found, base is the name itself, and only AUnPack can ask for unpacking.
    const qsizetype at = AName.indexOf(PackageExt);
    const bool unpack = AUnPack || at >= 0;
    const QString base = at >= 0 ? QString(AName).remove(at, PackageExt.size()) : AName;
    const QDir folder(FSaveFolder);
    const QString file = folder.filePath(AName + QLatin1Char('/') + base + QStringLiteral(".xml"));
    if (AName != CompSetPrompt && QFileInfo::exists(file)) {
        (void)FSysComponentSetList->LoadFromFile(file);
        return rrRead;
    }
    if (!unpack || AName == CompSetPrompt)
        return rrNothing;
    QComboBox* box = FrmImportModelframe1->cbbModel;
    const QString target = folder.filePath(base);
    // An existing folder of that name is unpacked into only after the user agrees.
    if (QFileInfo(target).isDir() && MessageDlgOwned(QStringLiteral("模板“") + base + QStringLiteral("”已存在，是否解压？"), mtConfirmation,
                                   MsgDlgButtons({mbYes, mbNo}), box) != mrYes)
        return rrStopped;
    QString package = folder.filePath(AName);
    // With AUnPack the name may come without the extension, which is then added.
    if (!package.endsWith(PackageExt))
        package = QFileInfo(package).path() + QLatin1Char('/') + QFileInfo(package).completeBaseName() + PackageExt;
    if (!QFileInfo::exists(package)) {
        MessageDlg(QStringLiteral("压缩文件不存在！"), mtInformation, MsgDlgButtons({mbOK}));
        return rrStopped;
    }
    ShowBusyProgress(QStringLiteral("正在解压工程构件类压缩包，请稍候...."), false, true);
    bool shown = true;
    // Hides the progress window once, however often it is called. It is called before each message
    // so that the busy window does not stay up behind a dialog.
    const auto closeProgress = [&shown] {
        if (shown)
            HideBusyProgress(true);
        shown = false;
    };
    // Covers the ways out that do not close the window themselves, such as an exception other than
    // ECaException.
    auto guard = qScopeGuard(closeProgress);
    try {
        Zipper().UnZipFile(package, target);
    } catch (const ECaException& e) {
        closeProgress();
        MessageDlg(e.Message(), mtError, MsgDlgButtons({mbOK}));
        return rrStopped;
    }
    // The XML inside must bear the package's name. If "A.VRQCSP" was renamed to "B.VRQCSP", the
    // folder "B" holds "A.xml", and the "B.xml" looked for here is missing.
    if (!QFileInfo::exists(QDir(target).filePath(base + QStringLiteral(".xml")))) {
        closeProgress();
        MessageDlg(QStringLiteral("压缩包名称被修改过，无法加载模板！"), mtInformation, MsgDlgButtons({mbOK}));
        return rrStopped;
    }
    // Unpacked over an existing folder too, the unpacked template is the one to show.
    if (box->findText(base, Qt::MatchExactly) < 0) {
        // The package's entry gives way to that of the unpacked folder, so choosing it again reads
        // the folder without unpacking.
        box->removeItem(box->findText(AName, Qt::MatchExactly));
        box->addItem(base);
        cbbModelDropDown();
    }
    box->setCurrentIndex(box->findText(base, Qt::MatchExactly));
    closeProgress();
    // setCurrentIndex does not raise activated, so the template is loaded here. This call comes
    // back into ReadTemplate, but the XML file now exists and is read at once. The progress window
    // is closed beforehand because the load may show a message of its own.
    LoadTemplate(box->currentText(), false);
    // The inner LoadTemplate has already checked and shown the template; rrStopped keeps the outer
    // one from doing it again.
    return rrStopped;
}

void TFrmImportCompSetModel::LoadTemplate(const QString& AName, bool AUnPack)
{
    FSysComponentSetList->Clear();
    const TReadResult read = ReadTemplate(AName, AUnPack);
    if (read == rrStopped)
        return;
    if (read == rrRead) {
        const QString version = FSysComponentSetList->GetListLibVersion();
        // A template without a version counts as 2008, as does "08"; any other version counts as
        // 2013. A "08" template chosen while FListLib is the 2013 text is refused, and the list is
        // emptied so that no class of the wrong edition stays in it.
        const bool is2008 = version.isEmpty() || version == QStringLiteral("08");
        if (is2008 ? FListLib != ListLib2008 : FListLib != ListLib2013) {
            FSysComponentSetList->Clear();
            MessageDlg(is2008 ? QStringLiteral("不是13清单对应的工程构件类！") : QStringLiteral("不是08清单对应的工程构件类！"),
                       mtInformation, MsgDlgButtons({mbOK}));
            return;
        }
    }
    FillTree();
}

void TFrmImportCompSetModel::FillTree()
{
    QTreeWidget* tree = FrmImportModelframe1->ctSysTemplate;
    // Painting is held back until the tree is complete, so the user does not see it being rebuilt.
    tree->setUpdatesEnabled(false);
    tree->clear();
    AddComponentSetToTreeList(tree, FSysComponentSetList.get());
    FinishTree();
    tree->setUpdatesEnabled(true);
}

// Files each class under speciality, category and subclass, reusing nodes of the same text: two
// classes with the same three texts give one branch with two leaves. The leaves themselves are not
// merged, so equal names appear twice. Nodes already in ATree are kept and added to; FillTree
// clears the tree first.
void TFrmImportCompSetModel::AddComponentSetToTreeList(QTreeWidget* ATree, TCaComponentSetList* AList)
{
    const auto childNamed = [](QTreeWidgetItem* AParent, const QString& AText) -> QTreeWidgetItem* {
        for (int i = 0; i < AParent->childCount(); ++i)
            if (AParent->child(i)->text(0) == AText)
                return AParent->child(i);
        return nullptr;
    };
    for (int i = 0; i < AList->Count(); ++i) {
        TCaComponentSet* set = AList->GetSet(i);
        // A class is shown unless the hook sets accept to false. It stays in AList either way.
        bool accept = true;
        if (BeforeAddComponentSetToTree)
            BeforeAddComponentSetToTree(set, accept);
        if (!accept)
            continue;
        // The speciality node is looked for at any level of the tree.
        QTreeWidgetItem* spec = nullptr;
        for (QTreeWidgetItemIterator it(ATree); *it && !spec; ++it)
            if ((*it)->text(0) == set->GetCompSpec())
                spec = *it;
        QTreeWidgetItem* category = nullptr;
        if (!spec) {
            spec = new QTreeWidgetItem(ATree, {set->GetCompSpec()});
            category = new QTreeWidgetItem(spec, {set->GetCompCategory()});
        } else if (!(category = childNamed(spec, set->GetCompCategory())))
            category = new QTreeWidgetItem(spec, {set->GetCompCategory()});
        QTreeWidgetItem* subClass = childNamed(category, set->GetCompSubClass());
        if (!subClass)
            subClass = new QTreeWidgetItem(category, {set->GetCompSubClass()});
        // The constructor hangs the leaf on its parent, which then owns it.
        new QTreeWidgetItem(subClass, {set->GetName()});
    }
}
