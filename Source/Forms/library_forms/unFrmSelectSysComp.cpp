#include "Forms/library_forms/unFrmSelectSysComp.h"
#include "BusiModel/component_sets/unCaComponentStoreIntf.h"
#include "CommForm/unCaCustomHint.h"
#include "CommForm/unDialogButtons.h"
#include "Forms/component_forms/unFrmSelCompSetView.h"
#include "Forms/library_forms/unFrmFastAddCompSet.h"
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QVBoxLayout>

TfrmSelectSysComp::TfrmSelectSysComp(QWidget* AParent)
    : QDialog(AParent), pnlTitle(new QLabel(QStringLiteral("构件库"), this)), frmSelCompSetView(new TfrmSelCompSetView(this)),
      pnlBottom(new QWidget(this)), FHintWindow(std::make_unique<TCaCustomHint>())
{
    setObjectName(QStringLiteral("TfrmSelectSysComp"));
    setWindowTitle(QStringLiteral("选择构件类"));
    pnlTitle->setObjectName(QStringLiteral("pnlTitle"));
    pnlTitle->setAlignment(Qt::AlignCenter);
    pnlTitle->setFrameShape(QFrame::StyledPanel);
    pnlTitle->setMinimumHeight(24);
    pnlBottom->setObjectName(QStringLiteral("pnlBottom"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pnlTitle);
    layout->addWidget(frmSelCompSetView, 1);
    auto* bottom = new QVBoxLayout(pnlBottom);
    bottom->addLayout(NewOkCancelRow(this));
    layout->addWidget(pnlBottom);
    FHintWindow->SetTitle(QStringLiteral("添加到工程构件中"));
    FHintWindow->SetDelay(1000);
    FHintWindow->SetHideAfter(1000);
    QListWidget* list = frmSelCompSetView->lvCompSet;
    list->setMouseTracking(true);
    list->viewport()->installEventFilter(this);
}

TfrmSelectSysComp::~TfrmSelectSysComp() { FHintWindow->HideHint(); }

bool TfrmSelectSysComp::InitData(TCaProject* AProject, unCaCompSetPageView::TCaBasePageViewItem* ASelItem, bool AIsShowCustom)
{
    FCaProject = AProject;
    return frmSelCompSetView->InitData(CurSysCompStore(), AIsShowCustom ? CurUserCompStore() : nullptr, ASelItem, AProject, true);
}

TCaSysComponentSet* TfrmSelectSysComp::GetSelectCompSet() const { return frmSelCompSetView->GetSelectCompSet(); }

TCaSysComponentSet* TfrmSelectSysComp::SetAt(const QPoint& APos) const
{
    // The picker keeps each row's library set in the row.
    QListWidgetItem* row = frmSelCompSetView->lvCompSet->itemAt(APos);
    return row ? reinterpret_cast<TCaSysComponentSet*>(row->data(Qt::UserRole).value<quintptr>()) : nullptr;
}

void TfrmSelectSysComp::AddToFastAdd(TCaSysComponentSet* ASet)
{
    if (TfrmFastAddCompSet* fastAdd = TfrmFastAddCompSet::Instance(); fastAdd && ASet)
        (void)fastAdd->AddSysCompSet(ASet);
}

bool TfrmSelectSysComp::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    if (AWatched != frmSelCompSetView->lvCompSet->viewport())
        return QDialog::eventFilter(AWatched, AEvent);
    switch (AEvent->type()) {
    case QEvent::MouseButtonDblClick: {
        auto* mouse = static_cast<QMouseEvent*>(AEvent);
        if (mouse->button() == Qt::LeftButton) {
            FDblClicked = true;
            AddToFastAdd(SetAt(mouse->position().toPoint()));
        }
        break;
    }
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(AEvent);
        if (mouse->button() != Qt::LeftButton)
            break;
        if (FDblClicked) {
            FDblClicked = false;
            break;
        }
        const QPoint at = mouse->position().toPoint();
        if (TCaSysComponentSet* set = SetAt(at); set && at.x() > frmSelCompSetView->IconLeft())
            AddToFastAdd(set);
        break;
    }
    case QEvent::MouseMove: {
        const QPoint at = static_cast<QMouseEvent*>(AEvent)->position().toPoint();
        if (SetAt(at) && at.x() > frmSelCompSetView->IconLeft()) {
            if (!FHintWindow->ShowingHint()) {
                QWidget* viewport = frmSelCompSetView->lvCompSet->viewport();
                FHintWindow->ShowHint(QRect(viewport->mapToGlobal(at), QSize(1, 1)));
            }
        } else {
            FHintWindow->HideHint();
        }
        break;
    }
    default: break;
    }
    return QDialog::eventFilter(AWatched, AEvent);
}

void TfrmSelectSysComp::resizeEvent(QResizeEvent* AEvent)
{
    QDialog::resizeEvent(AEvent);
    StretchSearchBox();
}

void TfrmSelectSysComp::StretchSearchBox()
{
    QLineEdit* box = frmSelCompSetView->actSearchWords;
    const int left = box->mapTo(this, QPoint()).x();
    box->setMaximumWidth(std::max(0, width() - left - 10));
}
