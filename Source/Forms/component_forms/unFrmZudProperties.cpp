/*
 * Edits one component in a modal window that joins a tree of its sub-components to a shared
 * properties frame. InitData builds the tree and binds the frame; a click in the tree binds the
 * frame to another component. Closing runs through done, which cancels the frame's edit unless the
 * result is Accepted, while accept saves first. FHasModified is taken from the frame after a save
 * or a cancel. The tree rows hold plain component pointers, so the components must live as long as
 * the rows do.
 */
#include "Forms/component_forms/unFrmZudProperties.h"
#include "BusiModel/components/unCaCompParam.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaParamConsts.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "CommForm/data/unZephraDataProvider.h"
#include "CommForm/unZephraGrid.h"
#include "Forms/component_forms/unFrmCompProperties.h"
#include "Forms/component_forms/unFrmComponentPicture.h"
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QSplitter>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <functional>

namespace {

const QString VirtualPipe = QStringLiteral("虚拟管道");
// The item data role under which each tree row keeps its component pointer, in column 0.
constexpr int ComponentRole = Qt::UserRole + 1;

// Null for no item. The cast is valid only because FillTree stores a TCaComponent* as void*;
// anything else put under this role would break it.
TCaComponent* ComponentOf(const QTreeWidgetItem* AItem)
{
    return AItem ? static_cast<TCaComponent*>(AItem->data(0, ComponentRole).value<void*>()) : nullptr;
}

} // namespace

TfrmZudProperties::TfrmZudProperties(QWidget* AParent) : QDialog(AParent)
{
    setWindowTitle(QStringLiteral("构件属性"));
    resize(896, 603);
    Splitter1 = new QSplitter(this);
    zdgEstimating = new QTreeWidget(Splitter1);
    zdgEstimating->setObjectName(QStringLiteral("zdgEstimating"));
    zdgEstimating->setColumnCount(2);
    zdgEstimating->setHeaderLabels({QStringLiteral("序号"), QStringLiteral("名称")});
    zdgEstimating->setColumnWidth(0, 30);
    zdgEstimating->setColumnWidth(1, 178);
    // The number column stays narrow: the branches are drawn in the name column.
    zdgEstimating->setTreePosition(1);
    frmCompProperties = new TfrmCompProperties(Splitter1);
    // Both widgets are already children of the splitter; adding them again fixes their order, tree
    // on the left and frame on the right, which the sizes and the stretch index below depend on.
    Splitter1->addWidget(zdgEstimating);
    Splitter1->addWidget(frmCompProperties);
    Splitter1->setSizes({216, 680});
    Splitter1->setStretchFactor(1, 1);
    auto* pnlBottom = new QWidget(this);
    pnlBottom->setFixedHeight(45);
    auto* buttons = new QHBoxLayout(pnlBottom);
    btnOk = new QPushButton(QStringLiteral("确定"), pnlBottom);
    btnCancel = new QPushButton(QStringLiteral("取消"), pnlBottom);
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Splitter1, 1);
    layout->addWidget(pnlBottom);
    connect(btnOk, &QPushButton::clicked, this, &TfrmZudProperties::accept);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmZudProperties::reject);
    connect(zdgEstimating, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* AItem) { TreeClicked(AItem); });

    // Pictures are only added here.
    TfrmComponentPicture* picture = frmCompProperties->frmComponentPicture;
    for (QToolButton* b : {picture->btnPicDelete, picture->btnIconDelete, picture->btnThumbDelete})
        b->hide();

    TZephraDataProvider* provider = frmCompProperties->zdpProperties.get();
    // This assignment replaces the handler on the provider, so the frame's own handler has to be
    // called by hand, and before the names are read again. When the edited parameter is the
    // component's name, the text of each tree row is refreshed, not just the current one.
    provider->OnAfterSetProviderEidtText = [this](TObject* S, int R, const QString& F, QVariant& V, int& H) {
        frmCompProperties->zdpPropertiesAfterSetProviderEidtText(S, R, F, V, H);
        TCaCompParam* param = frmCompProperties->GetSelectItem();
        if (param && param->GetCode() == ParamCodeCompName)
            for (QTreeWidgetItemIterator it(zdgEstimating); *it; ++it)
                if (TCaComponent* comp = ComponentOf(*it))
                    (*it)->setText(1, comp->GetName());
    };
}

// The frame is a child widget and is destroyed later, by the base class destructor; it is told
// here, while this object and its members are still whole.
TfrmZudProperties::~TfrmZudProperties() { frmCompProperties->BeforeDestroy(); }

// The component the frame shows now, which after a click in the tree may be a sub-component and
// not the one given to InitData. Null if the frame holds something that is no TCaComponent.
TCaComponent* TfrmZudProperties::GetCaComponent() const
{
    return dynamic_cast<TCaComponent*>(frmCompProperties->GetCaComponent());
}

TCaCompParam* TfrmZudProperties::GetSelectItem() const { return frmCompProperties->GetSelectItem(); }

void TfrmZudProperties::FillTree(TCaComponent* AComp)
{
    zdgEstimating->clear();
    int number = 0;
    // Numbers run depth first over the whole tree: the root is 1, its first child 2, that child's
    // child 3, the root's second child 4. Items that are no TCaComponent are skipped and use up no
    // number.
    const std::function<void(TCaComponent*, QTreeWidgetItem*)> add = [&](TCaComponent* AOwner, QTreeWidgetItem* AParent) {
        for (int i = 0; i < AOwner->Count(); ++i)
            if (auto* sub = dynamic_cast<TCaComponent*>(AOwner->GetItem(i))) {
                auto* item = new QTreeWidgetItem(AParent, {QLatin1Char(' ') + QString::number(++number), sub->GetName()});
                item->setData(0, ComponentRole, QVariant::fromValue<void*>(sub));
                add(sub, item);
            }
    };
    auto* root = new QTreeWidgetItem(zdgEstimating, {QLatin1Char(' ') + QString::number(++number), AComp->GetName()});
    root->setData(0, ComponentRole, QVariant::fromValue<void*>(AComp));
    add(AComp, root);
    zdgEstimating->expandAll();
}

bool TfrmZudProperties::InitData(TObject* AComponent)
{
    auto* comp = dynamic_cast<TCaComponent*>(AComponent);
    if (!comp)
        return false;
    // A component without items gets no tree, and the old rows are cleared so that none keeps a
    // pointer from an earlier component.
    const bool hasChildren = comp->Count() > 0;
    if (hasChildren)
        FillTree(comp);
    else
        zdgEstimating->clear();
    zdgEstimating->setVisible(hasChildren);
    resize(hasChildren ? 900 : 700, height());
    FHasModified = false;
    // The virtual pipe is recognised by its name alone, and its buttons are switched off before
    // the frame is bound.
    if (comp->GetName() == VirtualPipe)
        frmCompProperties->SetIsBtnEnabled(false);
    return frmCompProperties->InitData(comp, true, true);
}

void TfrmZudProperties::TreeClicked(QTreeWidgetItem* AItem)
{
    // The snapshot of the first component stays the one Cancel gives back.
    if (TCaComponent* comp = ComponentOf(AItem))
        frmCompProperties->InitData(comp, false, true);
    zdgEstimating->viewport()->update();
}

void TfrmZudProperties::accept()
{
    TCaComponent* comp = GetCaComponent();
    // Any answer but Yes, such as No or closing the box, leaves the window open with the edit
    // still pending.
    if (comp && !comp->GetParamList()->CheckParamCorrect() &&
        MessageDlgOwned(QStringLiteral("存在错误的参数公式，是否确定要保存错误的公式？"), mtConfirmation,
                        MsgDlgButtons({mbYes, mbNo}), this) != mrYes)
        return;
    // Save comes before the flag is read, and the base accept comes last: it calls done with
    // Accepted, which then skips Cancel.
    frmCompProperties->Save();
    FHasModified = frmCompProperties->GetHasModifiedParam();
    QDialog::accept();
}

// Rolls the frame back without closing the window; done calls it for each result other than
// Accepted.
void TfrmZudProperties::Cancel()
{
    frmCompProperties->Cancel();
    FHasModified = frmCompProperties->GetHasModifiedParam();
}

bool TfrmZudProperties::event(QEvent* AEvent)
{
    // Not under an open cell editor: a value check's message box closing activates the window too.
    if (AEvent->type() == QEvent::WindowActivate && frmCompProperties->GetCaComponent() &&
        !frmCompProperties->zqgProperties->EditorMode())
        frmCompProperties->zdpProperties->RefreshView();
    return QDialog::event(AEvent);
}

void TfrmZudProperties::done(int AResult)
{
    // Every close but OK (the title bar and Esc too) gives the component back.
    if (AResult != QDialog::Accepted)
        Cancel();
    QDialog::done(AResult);
}
