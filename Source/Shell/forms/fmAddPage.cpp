/*
 * A wizard that adds pages to the open project, either from drawing files or as a new blank
 * picture. nextId splits the way after the start page: the blank path ends on its own page, the
 * file path goes through choosing files, choosing layouts and a closing page. The project is
 * changed in validateCurrentPage, when the last page of a path is confirmed; both paths place a
 * picture file in the blueprint folder where needed and register it through AddPage. File lists
 * and trees belong to FPicker, which calls back into the wizard for the folder, the pages and its
 * dialogs.
 */
#include "Shell/forms/fmAddPage.h"
#include "Shell/forms/unCaPageNameCheck.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unCaConsts.h"
#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "BusiModel/foundation/unFileUtils.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/geometry/unBitmap32.h"
#include "BusiModel/geometry/unCaSupportFormats.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/project/unCaFloor.h"
#include "BusiModel/project/unCaProject.h"
#include "Drawing/view/fmLinkImageError.h"
#include "Shell/forms/unCaDrawingFilesPicker.h"
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cmath>

namespace {

void Inform(const QString& AText, TMsgDlgType AType = mtInformation)
{
    (void)MessageDlg(AText, AType, MsgDlgButtons({mbOK}));
}

QString ProductTitle() { return QApplication::applicationDisplayName(); }

// Zero is a permitted entry, so CreateBlankPicture has to reject sizes and resolutions that give
// no pixels.
QDoubleSpinBox* NumberField(QWidget* AParent, double AValue)
{
    auto* field = new QDoubleSpinBox(AParent);
    field->setRange(0, 100);
    field->setDecimals(2);
    field->setValue(AValue);
    field->setKeyboardTracking(true);
    return field;
}

} // namespace

TfrmAddPages::TfrmAddPages(QWidget* AParent) : QWizard(AParent)
{
    setWindowTitle(QStringLiteral("添加图纸"));
    setWizardStyle(QWizard::ClassicStyle);
    setButtonText(QWizard::CustomButton1, QStringLiteral("第一步"));
    setButtonText(QWizard::CustomButton2, QStringLiteral("最后一步"));
    setButtonText(QWizard::BackButton, QStringLiteral("< 上一步"));
    setButtonText(QWizard::NextButton, QStringLiteral("下一步>"));
    setButtonText(QWizard::FinishButton, QStringLiteral("完成"));
    setButtonText(QWizard::CancelButton, QStringLiteral("取消"));
    resize(581, 480);

    FPicker = std::make_unique<TCaDrawingFilesPicker>(this);
    FPicker->OnBluePrintDir = [this] { return BluePrintDir(); };
    FPicker->OnPages = [this] { return Pages(); };
    // The wizard's own hooks are looked up when the picker calls, not now, so they can be set
    // after construction; without one the standard dialog runs.
    FPicker->OnSelectDirectory = [this](const QString& ATitle, const QString& AStart) {
        return OnSelectDirectory ? OnSelectDirectory(ATitle, AStart) : QFileDialog::getExistingDirectory(this, ATitle, AStart);
    };
    FPicker->OnShowModal = [this](QDialog& ADialog) { return OnShowModal ? OnShowModal(ADialog) : ADialog.exec(); };

    BuildStartPage();
    BuildBlankPage();
    FPicker->BuildLoadFilesTab(MakePage(wpLoadFiles, QStringLiteral("导入图纸"), QStringLiteral("选择要添加到工程中的图纸")),
                               QStringLiteral("请选择目录"));
    FPicker->BuildSelectFilesTab(
        MakePage(wpSelectFiles, QStringLiteral("导入布局"), QStringLiteral("选择要添加到工程中的模型或布局")));
    BuildReadyPage();
    // These are copies of the picker's pointers for direct access through the wizard. They would
    // not follow if the picker replaced a widget later.
    cbWorkDirList = FPicker->cbWorkList;
    btnBrowse = FPicker->btnBrowse;
    LoadFileTree = FPicker->LoadFileTree;
    btnSelectAll = FPicker->btnSelectAll;
    btnUnSelectAll = FPicker->btnUnSelectAll;
    RzCheckTree = FPicker->RzCheckTree;
    btnCheckAll = FPicker->btnCheckAll;
    btnUncheckAll = FPicker->btnUncheckAll;
    btnSelModel = FPicker->btnSelModel;
    btnSelLayout = FPicker->btnSelLayout;

    FrmLinkImageError = new TFrmLinkImageError(this);
    FPicker->FrmLinkImageError = FrmLinkImageError;
    FPicker->LoadHistory();
}

// Saving belongs in the destructor's body: at that point FPicker and the wizard's child widgets
// still exist, whereas the members go next and the children after them. It also runs after a
// cancelled wizard.
TfrmAddPages::~TfrmAddPages() { FPicker->SaveHistory(); }

QWizardPage* TfrmAddPages::MakePage(int AId, const QString& ATitle, const QString& ASubTitle)
{
    auto* page = new QWizardPage;
    page->setTitle(ATitle);
    page->setSubTitle(ASubTitle);
    // The page is created without a parent; setPage hands it to the wizard, which then owns it.
    setPage(AId, page);
    return page;
}

void TfrmAddPages::BuildStartPage()
{
    QWizardPage* page = MakePage(wpStart, QStringLiteral("添加图纸"), QStringLiteral("选择图纸来源"));
    auto* layout = new QVBoxLayout(page);
    rbFromFiles = new QRadioButton(QStringLiteral("来自图形文件"), page);
    rbBlankPage = new QRadioButton(QStringLiteral("空白页"), page);
    rbFromFiles->setChecked(true);
    layout->addWidget(rbFromFiles);
    layout->addWidget(rbBlankPage);
    layout->addStretch();
}

void TfrmAddPages::BuildBlankPage()
{
    QWizardPage* page = MakePage(wpBlankPage, QStringLiteral("新空白图纸"), QStringLiteral("输入空白图纸的信息"));
    // Marks the page as a possible end, so that the finish button is offered here too.
    page->setFinalPage(true);
    auto* grid = new QGridLayout(page);
    edtName = new QLineEdit(QStringLiteral("新图纸"), page);
    // The starting values give 72 * 50 / 2.54 = 1417 by 48 * 50 / 2.54 = 944 pixels, fractions cut
    // off.
    seWidth = NumberField(page, 72);
    seHeight = NumberField(page, 48);
    seDPI = NumberField(page, 50);
    grid->addWidget(new QLabel(QStringLiteral("名称："), page), 0, 0);
    grid->addWidget(edtName, 0, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("宽度："), page), 1, 0);
    grid->addWidget(seWidth, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("厘米"), page), 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("高度："), page), 2, 0);
    grid->addWidget(seHeight, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("厘米"), page), 2, 2);
    grid->addWidget(new QLabel(QStringLiteral("DPI："), page), 3, 0);
    grid->addWidget(seDPI, 3, 1);
    grid->setRowStretch(4, 1);
}

void TfrmAddPages::BuildReadyPage()
{
    // "<>" stands for the application's display name. The templates are kept in fields and filled
    // in on a copy at each showing, so the mark is still there the next time.
    FReadySubTitle = QStringLiteral("<>已经准备好添加图纸到工程中， 按“完成”继续。");
    FReadyText = QStringLiteral("<>现在准备添加所选择的图片到工程中。\n\n当点击“完成”按钮后， <>将根据需要转化图形格式，并把文件拷贝到工程中。");
    QWizardPage* page = MakePage(wpReady, QStringLiteral("准备添加图纸"), FReadySubTitle);
    lblReady = new QLabel(FReadyText, page);
    lblReady->setWordWrap(true);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(lblReady);
    layout->addStretch();
}

void TfrmAddPages::showEvent(QShowEvent* AEvent)
{
    // Cleared on showing, so the flag tells about this run even if the same wizard object is shown
    // again.
    FHaveAddImage = false;
    const QString title = ProductTitle();
    page(wpReady)->setSubTitle(QString(FReadySubTitle).replace(QStringLiteral("<>"), title));
    lblReady->setText(QString(FReadyText).replace(QStringLiteral("<>"), title));
    QWizard::showEvent(AEvent);
}

int TfrmAddPages::nextId() const
{
    switch (currentId()) {
    case wpStart:
        // The wizard asks again when it needs the next page, so changing the radio button
        // redirects the path at once.
        return rbBlankPage->isChecked() ? wpBlankPage : wpLoadFiles;
    case wpBlankPage:
        return -1;
    case wpLoadFiles:
        return wpSelectFiles;
    case wpSelectFiles:
        return wpReady;
    default:
        return -1;
    }
}

void TfrmAddPages::initializePage(int AId)
{
    // The layout tree is built on entering the page by Next, after the file choice is settled;
    // going back and forward again calls this anew.
    QWizard::initializePage(AId);
    if (AId == wpSelectFiles)
        FPicker->GenLayoutTree();
}

bool TfrmAddPages::validateCurrentPage()
{
    switch (currentId()) {
    case wpLoadFiles:
        // QWizard validates the page being left before it initializes the next one, so this flag
        // is set by the time GenLayoutTree runs.
        FPicker->SetGenTree(true);
        return true;
    case wpBlankPage:
        // The finishing steps do their work here, and a false result keeps the wizard open on the
        // page so the user can correct the input.
        return FinishBlankPage();
    case wpReady:
        return FinishFromFiles();
    default:
        return true;
    }
}

// QWizard::done validates the page for every result but Rejected: a cancel must not add pages.
void TfrmAddPages::reject() { QDialog::done(mrCancel); }

TCaProject* TfrmAddPages::Project() const { return dynamic_cast<TCaProject*>(GetDocProject()); }

TCaBluePrintList* TfrmAddPages::Pages() const
{
    TCaProject* prj = Project();
    return prj ? dynamic_cast<TCaBluePrintList*>(prj->GetBluePrintList()) : nullptr;
}

QString TfrmAddPages::BluePrintDir() const
{
    const QString savePath = GetDocSavePath();
    // An empty result means the document has no save path; FinishFromFiles stops on it. Otherwise
    // the folder is created if it is not there yet. Callers append file names directly, so the
    // result has to end with a separator.
    if (savePath.isEmpty())
        return {};
    const QString folder = savePath + CaConsts::BluePrintDir;
    QDir().mkpath(folder);
    return folder;
}

// --- Names ----------------------------------------------------------------------------------

bool TfrmAddPages::IsPageNameFree(const TCaBluePrint* AExcept, const QString& AName) const
{
    return ::IsPageNameFree(Pages(), AExcept, AName);
}

bool TfrmAddPages::MakeUniquePageName(const QString& APath, QString& AName) const
{
    TCaBluePrintList* pages = Pages();
    for (int i = 0; pages && i < pages->Count(); ++i) {
        TCaBluePrint* page = pages->GetBluePrint(i);
        // If another page with a different picture holds the name "A", AName becomes "A[1]", and
        // the rest of the list is compared with that longer name. A page with both the same name
        // and the same picture gives false: it is already there, and the caller adds nothing.
        if (!SameText(page->GetName(), AName))
            continue;
        if (SameText(page->GetImageFile(), APath))
            return false;
        AName += QStringLiteral("[1]");
    }
    return true;
}

// --- Pages ----------------------------------------------------------------------------------

void TfrmAddPages::AddPage(const QString& APath, const QString& AName, const QString& ALayout)
{
    TCaBluePrintList* pages = Pages();
    if (!pages)
        return;
    auto owned = std::make_unique<TCaBluePrint>();
    // The plain pointer is taken before the list receives ownership, because the floor link below
    // still needs the page. After a refused Add it must not be used, hence the return.
    TCaBluePrint* page = owned.get();
    page->SetImageFile(APath);
    page->SetName(AName);
    page->SetBluePrintFileName(QFileInfo(APath).fileName());
    page->SetLayout(ALayout);
    page->SetOwner(pages);
    if (pages->Add(std::move(owned)) < 0)
        return;
    // An empty choice, "all drawings" and "other drawings" name no particular floor, so the page
    // stays without one.
    if (FFloorStr.isEmpty() || FFloorStr == QStringLiteral("所有图纸") || FFloorStr == QStringLiteral("其它图纸"))
        return;
    // The link is kept on both sides: the page gets the floor, and the floor records the page's ID
    // path.
    page->AddFloor(FFloorStr);
    if (TCaFloor* floor = page->GetFloorByName(FFloorStr))
        floor->AddBluePrint(page->GetIDPath());
}

bool TfrmAddPages::FinishFromFiles()
{
    const QString blueprintDir = BluePrintDir();
    if (blueprintDir.isEmpty())
        return false;
    const QString source = FPicker->SourceFolder();
    // Files picked from the blueprint folder itself are used where they lie; copying and the check
    // for an existing file are skipped for them.
    const bool sameFolder = SameText(cbWorkDirList->currentText(), blueprintDir);
    // The name each chosen file lies under in the blueprint folder.
    QHash<QTreeWidgetItem*, QString> placed;
    for (QTreeWidgetItem* row : TCaDrawingFilesPicker::AllRows(RzCheckTree)) {
        // Partly checked rows go on as well, so a file with just some of its layouts ticked is
        // still copied.
        if (row->checkState(0) == Qt::Unchecked)
            continue;
        QString path;
        QString pageName;
        QString layout;
        if (QTreeWidgetItem* parent = row->parent()) {
            const QString file = parent->text(0);
            layout = row->text(0);
            pageName = TrimFileExt(file) + QLatin1Char('_') + layout;
            // A file row must come before its layout rows, since the copy's name is recorded
            // there. For "a.dwg" with layout "L1" the page is "a_L1"; its path uses the recorded
            // name, or "a.dwg" itself if the file was not copied.
            path = blueprintDir + placed.value(parent, file);
        } else {
            const QString file = row->text(0);
            pageName = TrimFileExt(file);
            path = blueprintDir + file;
            if (!sameFolder) {
                // A file of the same name is not overwritten: the user is told, the row is
                // unticked and the loop goes on with the next one.
                if (QFileInfo::exists(blueprintDir + file)) {
                    Inform(file + QStringLiteral("图纸已存在，请改名后重新导入！"));
                    row->setCheckState(0, Qt::Unchecked);
                    continue;
                }
                // The copy is named after the checked page name and keeps its extension: if "a"
                // comes back as "b", "a.dwg" is stored as "b.dwg".
                pageName = Pages()->CheckBluePrintName(pageName);
                const QString suffix = QFileInfo(file).suffix();
                const QString target = pageName + (suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix);
                path = blueprintDir + target;
                // A failed copy ends the loop and leaves the wizard open; the rows after it are
                // not handled.
                if (!CopyFileReplacing(source + file, path)) {
                    Inform(QStringLiteral("磁盘空间不足！"), mtWarning);
                    return false;
                }
                placed.insert(row, target);
            }
        }
        FHaveAddImage = true;
        // A file row with layouts below it becomes no page itself; its ticked layouts do. A row
        // without sub-rows becomes a page directly.
        if (row->childCount() == 0 && MakeUniquePageName(path, pageName))
            AddPage(path, pageName, layout);
    }
    return true;
}

bool TfrmAddPages::FinishBlankPage()
{
    // The checks run in order and the first that fails supplies the message. The name also becomes
    // a file name, which is why its characters are tested before any picture is made.
    const QString name = edtName->text().trimmed();
    QString error;
    if (name.isEmpty())
        error = QStringLiteral("图纸名称不能为空，请补充！");
    else if (!CheckFileNameValid(name))
        error = QStringLiteral("图纸名称中含有非法字符！");
    else if (!IsPageNameFree(name))
        error = QStringLiteral("图纸名称与现有图纸名称重复,请修改！");
    if (!error.isEmpty()) {
        Inform(error);
        if (edtName->isEnabled() && edtName->isVisible())
            edtName->setFocus();
        return false;
    }
    // The resolution loses its fraction: 50.75 is used as 50, and 0.5 becomes 0, which
    // CreateBlankPicture refuses.
    const QString path = CreateBlankPicture(float(seWidth->value()), float(seHeight->value()),
                                            int(std::trunc(seDPI->value())), name);
    if (path.isEmpty())
        return false;
    AddPage(path, name, QString());
    FHaveAddImage = true;
    return true;
}

// Makes a white JPEG of the given size in centimetres and returns its path in the blueprint
// folder. An empty result means failure, and the user has been told the reason by then, so the
// caller just stops.
QString TfrmAddPages::CreateBlankPicture(double AWidth, double AHeight, int ADpi, const QString& AName)
{
    if (ADpi == 0) {
        Inform(QStringLiteral("无效的DPI参数，DPI必须大于零！"));
        return {};
    }
    // Centimetres divided by 2.54 are inches, times dots per inch gives pixels. A width of 0.05 at
    // 50 DPI is 0.98, cut to 0 and refused below.
    const int width = int(std::trunc(AWidth * ADpi / 2.54));
    const int height = int(std::trunc(AHeight * ADpi / 2.54));
    if (width <= 0 || height <= 0) {
        Inform(QStringLiteral("图纸的高度、宽度或DPI值太小，无法创建图纸， 请重新调整数值！"));
        return {};
    }
    // The picture is first written to the temporary folder, so a failed save leaves nothing
    // half-written among the project's drawings.
    const QString temp = IncludeTrailingPathDelimiter(TempPath()) + AName + QStringLiteral(".jpg");
    bool saved = false;
    // An oversized bitmap may fail by exception, for instance when memory runs out; that is
    // reported the same way as a failed save.
    try {
        TBitmap32 bitmap(width, height);
        bitmap.Clear(0xFFFFFFFF);
        saved = !bitmap.Empty() && SaveBitmap32ToImageFile(bitmap, temp);
    } catch (const std::exception&) {
        saved = false;
    }
    if (!saved) {
        Inform(QStringLiteral("图纸的高度、宽度或DPI值太大，保存图纸失败， 请重新调整数值！"));
        return {};
    }
    const QString dest = BluePrintDir() + AName + QStringLiteral(".jpg");
    bool room = false;
    try {
        // The check comes after saving because it works with the finished temporary file. An
        // exception from it counts as too little space.
        room = HasDiskSpaceFor(temp, dest);
    } catch (const std::exception&) {
        room = false;
    }
    QString result;
    if (!room)
        Inform(QStringLiteral("磁盘空间不足！"), mtWarning);
    else if (!CopyFileReplacing(temp, dest))
        Inform(QStringLiteral("保存失败！"), mtWarning);
    else
        result = dest;
    // Reached after a successful copy as well as after either failure above, so the temporary
    // picture is removed in all three cases.
    QFile::remove(temp);
    return result;
}
