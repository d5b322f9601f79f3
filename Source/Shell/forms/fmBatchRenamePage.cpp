/*
 * Walks through a page list by index and renames the page shown. SetCaProject supplies the project
 * and its list, and showEvent picks the first page, so the project has to be set before the dialog
 * is shown. Both move buttons end in SaveAndMove, which has SaveShownPage check and store the
 * typed name and then lets ShowPage load the neighbour. FCurrentIndex ties these steps together:
 * the name is stored to the page at that index.
 */
#include "Shell/forms/fmBatchRenamePage.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/project/unCaProject.h"
#include "Shell/forms/unCaPageNameCheck.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

TfrmBatchRenamePage::TfrmBatchRenamePage(QWidget* AParent) : QDialog(AParent)
{
    setObjectName(QStringLiteral("frmBatchRenamePage"));
    setWindowTitle(QStringLiteral("批量更改图纸名称"));
    setWindowFlags((windowFlags() & ~(Qt::WindowMinMaxButtonsHint | Qt::WindowContextHelpButtonHint)) |
                   Qt::WindowCloseButtonHint);
    resize(400, 140);
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("当前："), this), 0, 0);
    lblOldFileName = new QLabel(this);
    lblOldFileName->setObjectName(QStringLiteral("lblOldFileName"));
    lblOldFileName->setMinimumWidth(10);
    // With the Ignored policy a long page name can't widen the dialog through the label's size
    // hint; ShowOldName shortens the text to the width the layout gives.
    lblOldFileName->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    grid->addWidget(lblOldFileName, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("新名称："), this), 1, 0);
    edtNewFileName = new QLineEdit(this);
    edtNewFileName->setObjectName(QStringLiteral("edtNewFileName"));
    grid->addWidget(edtNewFileName, 1, 1);
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    btnPrior = new QPushButton(QStringLiteral("保存/上一张"), this);
    btnNext = new QPushButton(QStringLiteral("保存/下一张"), this);
    btnExit = new QPushButton(QStringLiteral("退出"), this);
    for (QPushButton* button : {btnPrior, btnNext, btnExit}) {
        // Push buttons in a QDialog are auto-default, so Enter in the name field would otherwise
        // press one of them and store the name.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    connect(btnPrior, &QPushButton::clicked, this, [this] { btnPriorClick(); });
    connect(btnNext, &QPushButton::clicked, this, [this] { btnNextClick(); });
    connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmBatchRenamePage::~TfrmBatchRenamePage()
{
    FCaProject = nullptr;
    FCaBluePrintList = nullptr;
}

// The project and its list are borrowed and not deleted here. Null, or a list of another type,
// leaves FCaBluePrintList null, and the other methods then work as with no pages.
void TfrmBatchRenamePage::SetCaProject(TCaProject* Value)
{
    FCaProject = Value;
    FCaBluePrintList = Value ? dynamic_cast<TCaBluePrintList*>(Value->GetBluePrintList()) : nullptr;
}

void TfrmBatchRenamePage::showEvent(QShowEvent* AEvent)
{
    QDialog::showEvent(AEvent);
    TCaBluePrint* current = FCaBluePrintList ? FCaBluePrintList->GetCurrent() : nullptr;
    ShowPage(current ? FCaBluePrintList->IndexOf(current) : -1);
}

void TfrmBatchRenamePage::resizeEvent(QResizeEvent* AEvent)
{
    QDialog::resizeEvent(AEvent);
    ShowOldName();
}

// The shortened text depends on the label's present width, so each resize computes it again from
// FOldName, which keeps the full name.
void TfrmBatchRenamePage::ShowOldName()
{
    lblOldFileName->setText(lblOldFileName->fontMetrics().elidedText(FOldName, Qt::ElideRight, lblOldFileName->width()));
    lblOldFileName->setToolTip(FOldName);
}

void TfrmBatchRenamePage::ShowPage(int AIndex)
{
    // The index is stored even when no page is found for it; the label and the field then keep
    // their earlier text.
    FCurrentIndex = AIndex;
    TCaBluePrint* page = FCaBluePrintList ? FCaBluePrintList->GetBluePrint(AIndex) : nullptr;
    if (!page)
        return;
    FOldName = page->GetName();
    ShowOldName();
    edtNewFileName->setText(page->GetName());
}

// With no page at the index there is nothing to store, and true lets the caller move on.
bool TfrmBatchRenamePage::SaveShownPage()
{
    TCaBluePrint* page = FCaBluePrintList ? FCaBluePrintList->GetBluePrint(FCurrentIndex) : nullptr;
    if (!page)
        return true;
    const QString name = edtNewFileName->text().trimmed();
    // The callback answers true for a name that is taken, hence the negation.
    const QString refusal = PageNameRefusal(name, [this, page](const QString& AName) {
        return !IsPageNameFree(FCaBluePrintList, page, AName);
    });
    if (!refusal.isEmpty()) {
        (void)MessageDlg(refusal, mtInformation, MsgDlgButtons({mbOK}));
        if (edtNewFileName->isEnabled() && edtNewFileName->isVisible())
            edtNewFileName->setFocus();
        return false;
    }
    // The name is set first, so the status callback and the observers already read the new one.
    page->SetName(name);
    if (FCaProject)
        FCaProject->SetDirty(true);
    if (FCaBluePrintList->GetCurrent() == page && OnFileNameStatus)
        OnFileNameStatus(page);
    if (FCaProject)
        FCaProject->NotifyObservers(nullptr);
    return true;
}

void TfrmBatchRenamePage::SaveAndMove(int ADelta)
{
    if (!SaveShownPage())
        return;
    const int last = FCaBluePrintList ? FCaBluePrintList->Count() - 1 : -1;
    // With 5 pages, "next" on index 4 gives 5, clamped back to 4, so the last page is loaded
    // again. For an empty list last is -1; the inner max keeps the upper bound at 0, as std::clamp
    // needs bounds in order.
    ShowPage(std::clamp(FCurrentIndex + ADelta, 0, std::max(last, 0)));
}
