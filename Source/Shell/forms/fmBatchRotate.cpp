/*
 * Collects pages from the rows of a view, turns their pictures one by one and then saves the
 * project. InitData must supply the view and its page list before btnStartClick runs, otherwise
 * the run ends before anything is collected. The whole run stays on the GUI thread: Announce lets
 * the window redraw between pages, and both buttons are off meanwhile. A page that can't be turned
 * doesn't stop the others, and the dialog closes as accepted only after a successful save.
 */
#include "Shell/forms/fmBatchRotate.h"
#include "BusiModel/foundation/unBaseDataView.h"
#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/geometry/unCaBaseImage.h"
#include "BusiModel/geometry/unCaSupportFormats.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/foundation/unBaseItem.h"
#include <QApplication>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace {

// Needs a group that already has a layout, as NewGroup makes it.
QRadioButton* AddChoice(QGroupBox* AGroup, const QString& AText, bool AChecked = false)
{
    auto* button = new QRadioButton(AText, AGroup);
    button->setChecked(AChecked);
    AGroup->layout()->addWidget(button);
    return button;
}

// Radio buttons exclude each other within one parent, so a group box for each question keeps the
// start page and the direction independent.
QGroupBox* NewGroup(QWidget* AParent, const char* AName)
{
    auto* group = new QGroupBox(AParent);
    group->setObjectName(QString::fromLatin1(AName));
    new QVBoxLayout(group);
    return group;
}

// The CAD drawing class or one derived from it, by name: the drawing classes register above this
// library.
bool IsCadImageClass(const TClassRef* AClass)
{
    for (const TClassRef* cls = AClass; cls; cls = cls->ClassParent())
        if (cls->ClassName() == QStringLiteral("TCaCadImage"))
            return true;
    return false;
}

// The page a row of the pages panel stands for; none for the rows of component sets.
TCaBluePrint* PageOfRow(const TCaBluePrintList* APages, TObject* ARow)
{
    auto* props = dynamic_cast<IObjOperate*>(ARow);
    // GetProp reports success with 0, so any other result counts as a row without a page.
    QVariant id;
    if (!props || !props->HasProperty(QStringLiteral("BluePrintID")) || props->GetProp(QStringLiteral("BluePrintID"), id) != 0)
        return nullptr;
    // Rows and pages are matched by ID, not by position, because the view's order may differ from
    // the list's and some rows stand for no page.
    for (int i = 0; i < APages->Count(); ++i)
        if (APages->GetBluePrint(i)->GetID() == id.toString())
            return APages->GetBluePrint(i);
    return nullptr;
}

} // namespace

TfrmBatchRotate::TfrmBatchRotate(QWidget* AParent) : QDialog(AParent)
{
    setObjectName(QStringLiteral("frmBatchRotate"));
    setWindowTitle(QStringLiteral("批量旋转图纸"));
    auto* layout = new QVBoxLayout(this);
    auto* groups = new QHBoxLayout;
    QGroupBox* start = NewGroup(this, "rgStartPage");
    rbFromFirst = AddChoice(start, QStringLiteral("从第一页开始"), true);
    rbFromCurrent = AddChoice(start, QStringLiteral("从当前页开始"));
    QGroupBox* turn = NewGroup(this, "rgRotateType");
    rbLeft = AddChoice(turn, QStringLiteral("向左旋转"), true);
    rbRight = AddChoice(turn, QStringLiteral("向右旋转"));
    rb180 = AddChoice(turn, QStringLiteral("180度旋转"));
    groups->addWidget(start);
    groups->addWidget(turn);
    layout->addLayout(groups);
    auto* note = new QLabel(QStringLiteral("注意：此操作将保存文件，CAD图纸不能旋转"), this);
    note->setStyleSheet(QStringLiteral("color: red"));
    layout->addWidget(note);
    lblPage = new QLabel(this);
    lblPage->setObjectName(QStringLiteral("lblPage"));
    layout->addWidget(lblPage);
    ProgressBar = new QProgressBar(this);
    ProgressBar->setRange(0, 100);
    ProgressBar->setValue(0);
    ProgressBar->hide();
    layout->addWidget(ProgressBar);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    btnStart = new QPushButton(QStringLiteral("开始"), this);
    btnCancel = new QPushButton(QStringLiteral("取消"), this);
    btnStart->setDefault(true);
    btnCancel->setAutoDefault(false);
    buttons->addWidget(btnStart);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    connect(btnStart, &QPushButton::clicked, this, [this] { btnStartClick(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Both pointers are borrowed. The view gives the order of the run, while the list gives the page
// objects and the current page.
bool TfrmBatchRotate::InitData(TBaseDataView* ABluePrintPageView)
{
    FBluePrintPageView = ABluePrintPageView;
    FBluePrintList = ABluePrintPageView ? dynamic_cast<TCaBluePrintList*>(ABluePrintPageView->GetDataObject()) : nullptr;
    return FBluePrintList != nullptr;
}

// The run blocks the event loop, so the label is painted at once and waiting events are handled
// here. Those events may include clicks, which is why btnStartClick disables its buttons first.
void TfrmBatchRotate::Announce(const QString& AText)
{
    lblPage->setText(AText);
    lblPage->repaint();
    QApplication::processEvents();
}

void TfrmBatchRotate::RotatePage(TCaBluePrint* APage)
{
    const QString file = APage->GetImageFile();
    // The file's extension alone selects the image class; an extension without a registered class
    // leaves the page untouched.
    const TClassRef* cls = SupportFormatsList().FindExt(QFileInfo(file).suffix());
    // A CAD drawing is never turned: it is not even opened.
    if (!cls || IsCadImageClass(cls))
        return;
    std::unique_ptr<TCaBaseImage> image = NewInstanceAs<TCaBaseImage>(cls);
    if (!image)
        return;
    try {
        image->LoadFromFile(file, APage->GetLayout());
    } catch (const std::exception&) {
        // A file that fails to load is passed over without a message; errors thrown by the turn
        // itself go on to btnStartClick, which reports them.
        return;
    }
    const TImageRotateOption option = rbLeft->isChecked() ? iroLeft : rbRight->isChecked() ? iroRight : iro180;
    APage->RotateImageByCentre(image.get(), option);
    // Reached only after the turn; the early returns above leave the page's loaded flag as it was.
    APage->SetIsLoaded(false);
}

// OnSaveProject, when set, replaces the document save entirely, and its failure brings no second
// message. Otherwise a non-zero result or an exception shows one box, with the text of an
// ECaException if it has any and the general text if not.
bool TfrmBatchRotate::SaveProject()
{
    if (OnSaveProject)
        return OnSaveProject() == 0;
    QString error;
    try {
        if (DocSaveProject() == 0)
            return true;
    } catch (const ECaException& e) {
        error = e.Message();
    } catch (const std::exception&) {
    }
    (void)MessageDlg(error.isEmpty() ? QStringLiteral("保存出错！") : error, mtError, MsgDlgButtons({mbOK}));
    return false;
}

void TfrmBatchRotate::btnStartClick()
{
    btnStart->setEnabled(false);
    btnCancel->setEnabled(false);
    // The guard turns the buttons on again on every way out, including the early return below and
    // a failed save that leaves the dialog open.
    const auto enable = qScopeGuard([this] {
        btnStart->setEnabled(true);
        btnCancel->setEnabled(true);
    });
    FRotateItemList.clear();
    lblPage->show();
    ProgressBar->setValue(0);
    ProgressBar->show();
    if (!FBluePrintList || !FBluePrintPageView)
        return;
    TCaBluePrint* current = FBluePrintList->GetCurrent();
    // Once set, the flag stays set. Rows P1, P2, P3 with P2 current give P2 and P3 when starting
    // from the current page, and all three when starting from the first. Without a current page
    // the second choice collects nothing.
    bool adding = rbFromFirst->isChecked();
    for (int i = 0; i < FBluePrintPageView->Count(); ++i) {
        TCaBluePrint* page = PageOfRow(FBluePrintList, FBluePrintPageView->GetItem(i));
        if (!page)
            continue;
        if (!adding && current && page == current)
            adding = true;
        if (adding)
            FRotateItemList.append(page);
    }
    if (!FRotateItemList.isEmpty()) {
        // Whole-number division: 3 pages give a step of 33, and the bar goes 33, 66, 99. The check
        // for an empty list above also prevents a division by zero.
        FStep = ProgressBar->maximum() / int(FRotateItemList.size());
        for (TCaBluePrint* page : FRotateItemList) {
            Announce(page->GetName());
            ProgressBar->setValue(ProgressBar->value() + FStep);
            // Caught for each page, so after the message the loop goes on with the next one.
            try {
                RotatePage(page);
            } catch (const std::exception&) {
                (void)MessageDlg(QStringLiteral("图纸文件太大，目前版本无法操作!") + QStringLiteral("\r\n") + page->GetImageFile(),
                                 mtInformation, MsgDlgButtons({mbOK}));
            }
        }
        QApplication::processEvents();
        repaint();
    }
    // The save also runs when no page was collected.
    Announce(QStringLiteral("保存工程文件..."));
    if (SaveProject())
        accept();
}
