/*
 * Edits a component class and its sub-classes in two parallel trees: the templates themselves and
 * the view items that stand for them in the left grid. Each view item carries a state (stNone,
 * stAdd, stEdit, stDel), and rows marked stDel are kept but hidden from the grid. Adding, copying
 * and deleting change both trees together, and before a template is freed ForgetTemplate clears
 * the view items pointing at it. The selected row leads to a view item, that to a template, and
 * both are handed to the properties frame. OK saves through the frame and works out whether drawn
 * components should follow; Cancel rolls back through the frame.
 */
#include "Forms/component_forms/unFrmZudPropertiesEdit.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include "BusiModel/components/unCaCompParam.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/foundation/unBaseDataView.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "CommForm/data/unZephraDataProvider.h"
#include "CommForm/unZephraGrid.h"
#include "Forms/component_forms/unCaCompViewItem.h"
#include "Forms/component_forms/unCaGridColorRules.h"
#include "Forms/component_forms/unFrmComponentPicture.h"
#include "Forms/component_forms/unFrmCompPropertiesFromPrj.h"
#include "Forms/component_forms/unFrmNewTemplateComponent.h"
#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace unCaCompViewItem;

namespace {

// The left panel never becomes 30 pixels wide or less.
constexpr int MinLeftWidth = 31;

void Inform(const QString& AText, QObject* AOwner) { MessageDlgOwned(AText, mtInformation, MsgDlgButtons({mbOK}), AOwner); }

// Only Yes counts as consent; No and closing the box both give false.
bool AskYes(const QString& AText, QObject* AOwner)
{
    return MessageDlgOwned(AText, mtConfirmation, MsgDlgButtons({mbYes, mbNo}), AOwner) == mrYes;
}

// Null for a null item, for an item whose template was forgotten, and for a data object of another
// kind, so callers need just one test.
TCaTemplateComponent* TemplateOf(const TCaBaseView* AItem)
{
    return AItem ? dynamic_cast<TCaTemplateComponent*>(AItem->GetDataObject()) : nullptr;
}

// A view item and its subtree made for a new template, each stAdd.
std::unique_ptr<TCaCompViewItem> AddedViews(TCaTemplateComponent* ATemplate)
{
    auto item = std::make_unique<TCaCompViewItem>();
    item->InitData(ATemplate);
    item->SetState(stAdd);
    // Sub-templates are followed recursively, so a template with two childless subs gives three
    // view items. An empty slot is skipped.
    for (int i = 0; i < ATemplate->Count(); ++i)
        if (TCaTemplateComponent* sub = ATemplate->GetSubTemplate(i))
            item->AddView(AddedViews(sub));
    return item;
}

// Items standing for a template about to be freed (or for one of its sub-templates) and their
// parameter items forget it.
void ForgetTemplate(TCaBaseView* AItem, const TCaTemplateComponent* ATemplate)
{
    if (!AItem)
        return;
    // Climbs from the item's template through its owners, so an item is also caught when the
    // doomed template lies above its own. If B owns C and B is to be freed, the item for C goes C,
    // then B, and matches. The owner chain is read here, so this must run before the template is
    // deleted.
    for (TCaTemplateComponent* o = TemplateOf(AItem); o; o = dynamic_cast<TCaTemplateComponent*>(o->GetOwner())) {
        if (o != ATemplate)
            continue;
        AItem->SetDataObject(nullptr);
        // A component item also has a parameter list item and parameter items of its own, which
        // point into the same template and would otherwise be left dangling.
        if (auto* comp = dynamic_cast<TCaCompViewItem*>(AItem)) {
            TCaParamViewItemList* params = comp->GetParamViewItemList();
            params->SetDataObject(nullptr);
            for (int i = 0; i < params->Count(); ++i)
                params->GetParamView(i)->SetDataObject(nullptr);
        }
        break;
    }
    // The children are visited whether or not this item matched, because each holds its own
    // pointer.
    for (int i = 0; i < AItem->Count(); ++i)
        ForgetTemplate(AItem->GetView(i), ATemplate);
}

// A deleted item's subtree is marked deleted; items added in the edit go at once.
void MarkDeleted(TCaBaseView* AItem)
{
    AItem->SetState(stDel);
    // Runs backwards because Delete(i) shifts the later children down; going forwards would skip
    // one after each removal.
    for (int i = AItem->Count() - 1; i >= 0; --i) {
        TCaBaseView* child = AItem->GetView(i);
        if (!child)
            continue;
        if (child->GetState() == stAdd)
            AItem->Delete(i);
        else
            MarkDeleted(child);
    }
}

// After the revived template's parameters were replaced, its parameter items point at the new
// parameters of their codes; codes that are gone stay deleted, new ones are added.
void RelinkParamViews(TCaCompViewItem* AItem, TCaTemplateComponent* ATemplate)
{
    TCaParamViewItemList* views = AItem->GetParamViewItemList();
    TCaCompParamList* params = ATemplate->GetParamList();
    views->SetDataObject(params);
    // Codes that already have a view item; the second loop adds items just for the rest. With
    // views A and B and new parameters B and C, A becomes stDel, B becomes stEdit and C is added
    // as stAdd.
    QStringList seen;
    for (int i = 0; i < views->Count(); ++i) {
        TCaParamViewItem* view = views->GetParamView(i);
        TCaCompParam* param = params->GetItemByCode(view->GetName());
        // Set even when the lookup found nothing: the old pointer refers to a replaced parameter
        // and must not survive.
        view->SetDataObject(param);
        if (!param) {
            view->SetState(stDel);
            continue;
        }
        seen << param->GetCode();
        // An item added in this edit stays stAdd, as it would otherwise pass for a change to an
        // existing parameter.
        if (view->GetState() != stAdd)
            view->SetState(stEdit);
    }
    for (int i = 0; i < params->Count(); ++i) {
        TCaCompParam* param = params->GetParam(i);
        // Compared without regard to case, so codes that differ only in case do not get a second
        // item.
        if (seen.contains(param->GetCode(), Qt::CaseInsensitive))
            continue;
        auto view = std::make_unique<TCaParamViewItem>();
        // Name and old name start out equal, so the new item does not look renamed.
        view->SetName(param->GetCode());
        view->SetOldName(param->GetCode());
        view->SetDataObject(param);
        view->SetState(stAdd);
        views->AddView(std::move(view));
    }
}

} // namespace

TfrmZudPropertiesEdit::TfrmZudPropertiesEdit(QWidget* AParent)
    : QDialog(AParent), zdpEstimating(std::make_unique<TZephraDataProvider>(QStringLiteral("zdpEstimating"),
                                                                            QStringLiteral("frmZudPropertiesEdit"))),
      FBaseItemCompDataView(std::make_unique<TCompDataView>())
{
    setObjectName(QStringLiteral("frmZudPropertiesEdit"));
    setWindowTitle(QStringLiteral("构件类属性"));
    resize(1020, 620);

    Splitter1 = new QSplitter(Qt::Horizontal, this);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    // Without this, dragging the splitter handle far enough would collapse a panel to nothing in
    // spite of its minimum width.
    Splitter1->setChildrenCollapsible(false);
    auto* left = new QWidget(Splitter1);
    left->setObjectName(QStringLiteral("pnlLeft"));
    left->setMinimumWidth(MinLeftWidth);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    tlbLeft = new QToolBar(left);
    tlbLeft->setObjectName(QStringLiteral("tlbLeft"));
    tlbLeft->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Makes an action, ties it to a member function and puts it on the toolbar, so the order of
    // the calls below is the order of the buttons. The hint serves as both tool tip and status
    // tip.
    const auto action = [this](const char* AName, const QString& AText, const QString& AHint, void (TfrmZudPropertiesEdit::*ARun)()) {
        auto* a = new QAction(AText, this);
        a->setObjectName(QString::fromLatin1(AName));
        a->setToolTip(AHint);
        a->setStatusTip(AHint);
        connect(a, &QAction::triggered, this, ARun);
        tlbLeft->addAction(a);
        return a;
    };
    actAddRootComponent = action("actAddRootComponent", QStringLiteral("新增同级"), QStringLiteral("新增同级构件"),
                                 &TfrmZudPropertiesEdit::actAddRootComponentExecute);
    actAddChildComponent = action("actAddChildComponent", QStringLiteral("新增子级"), QStringLiteral("新增子级构件"),
                                  &TfrmZudPropertiesEdit::actAddChildComponentExecute);
    actCopyAndPaste = action("actCopyAndPaste", QStringLiteral("复制粘贴"), QStringLiteral("复制粘贴构件"),
                             &TfrmZudPropertiesEdit::actCopyAndPasteExecute);
    actDelete = action("actDelete", QStringLiteral("删除"), QStringLiteral("删除构件"), &TfrmZudPropertiesEdit::actDeleteExecute);
    leftLayout->addWidget(tlbLeft);
    zdgEstimating = new TZephraGrid(left);
    zdgEstimating->setObjectName(QStringLiteral("zdgEstimating"));
    leftLayout->addWidget(zdgEstimating, 1);
    frmCompPropertiesFromPrj = new TfrmCompPropertiesFromPrj(Splitter1);
    frmCompPropertiesFromPrj->setObjectName(QStringLiteral("frmCompPropertiesFromPrj"));
    Splitter1->addWidget(left);
    Splitter1->addWidget(frmCompPropertiesFromPrj);
    Splitter1->setSizes({300, 720});
    Splitter1->setStretchFactor(1, 1);

    auto* pnlBottom = new QWidget(this);
    pnlBottom->setObjectName(QStringLiteral("pnlBottom"));
    auto* bottom = new QHBoxLayout(pnlBottom);
    lblNote = new QLabel(QStringLiteral("注：如果修改的是构件输入参数，点击确定后直接应用到已经绘制的构件上"), pnlBottom);
    btnOk = new QPushButton(QStringLiteral("确定"), pnlBottom);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCancel = new QPushButton(QStringLiteral("取消"), pnlBottom);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    bottom->addWidget(lblNote, 1);
    bottom->addWidget(btnOk);
    bottom->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Splitter1, 1);
    layout->addWidget(pnlBottom);
    connect(btnOk, &QPushButton::clicked, this, &TfrmZudPropertiesEdit::btnOkClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmZudPropertiesEdit::btnCancelClick);

    zdpEstimating->AddField(QStringLiteral("Index"));
    zdpEstimating->AddField(QStringLiteral("Name"));
    // Only the number column is answered here: provider rows count from 0, so row 0 shows " 1".
    // Other fields leave the value and code as they came in.
    zdpEstimating->OnGetProviderText = [this](TObject*, int ARow, const QString& AField, QString& AValue, int& ACode) {
        if (AField == QStringLiteral("Index")) {
            AValue = QStringLiteral(" ") + QString::number(ARow + 1);
            ACode = 0;
        }
    };
    zdgEstimating->SetFixedCols(1);
    zdgEstimating->SetGridViewState(gvTreeGrid);
    zdgEstimating->SetDrawExpandCellCol(1);
    zdgEstimating->AddColumn(QStringLiteral("Index"), QStringLiteral("序号"), 40)->SetCanEdit(false);
    zdgEstimating->AddColumn(QStringLiteral("Name"), QStringLiteral("名称"), 170)->SetCanEdit(false);
    // Keeps items marked stDel out of the grid while they stay in the view tree, where
    // ReviveDeleted can still find them. An object that is no TCaBaseView keeps the decision
    // passed in.
    FBaseItemCompDataView->OnBeforeDataItemBind = [](TObject* AItem, bool& ACanBind) {
        if (auto* view = dynamic_cast<TCaBaseView*>(AItem))
            ACanBind = view->GetState() != stDel;
    };
    LinkGridToView(zdgEstimating, zdpEstimating.get(), FBaseItemCompDataView.get());
    zdgEstimating->OnGetCellParams = ApplyGridColorRules;
    // The row is noted both while a cell is being selected and after it, so FSelectedRow follows
    // the grid's own selection as well as clicks.
    zdgEstimating->OnSelectCell = [this](TZephraGrid*, int, int ARow, bool&) { FSelectedRow = ARow; };
    zdgEstimating->OnAfterSelectCell = [this](TZephraGrid*, int, int, int, int ANewRow) {
        FSelectedRow = ANewRow;
        UpdateToolBar();
    };
    zdgEstimating->OnClick = [this](TZephraBaseGrid*) { zdgEstimatingClick(); };

    // The picture page keeps every picture of the class; the grid shows a new name at once.
    for (QToolButton* b : {frmCompPropertiesFromPrj->frmComponentPicture->btnPicDelete,
                           frmCompPropertiesFromPrj->frmComponentPicture->btnThumbDelete,
                           frmCompPropertiesFromPrj->frmComponentPicture->btnIconDelete})
        if (b)
            b->setVisible(false);
    // The frame's handler is copied before it is replaced and then called first from the new one;
    // without the copy its work would be lost. The left grid is refreshed after it.
    auto stored = frmCompPropertiesFromPrj->zdpProperties->OnAfterSetProviderEidtText;
    frmCompPropertiesFromPrj->zdpProperties->OnAfterSetProviderEidtText =
        [this, stored](TObject* S, int R, const QString& F, QVariant& V, int& H) {
            if (stored)
                stored(S, R, F, V, H);
            RefreshLeft();
        };
}

TfrmZudPropertiesEdit::~TfrmZudPropertiesEdit()
{
    // The order matters from here on: the frame is told first, then the grid is unlinked while
    // provider and data view both exist, then the data view goes, and last the view tree it points
    // into.
    FModifyType = mtNone;
    frmCompPropertiesFromPrj->BeforeDestroy();
    UnlinkGridFromView(zdgEstimating, zdpEstimating.get(), FBaseItemCompDataView.get());
    FBaseItemCompDataView.reset();
    FCaCompViewItem.reset();
}

bool TfrmZudPropertiesEdit::InitData(TCaTemplateComponent* ACaTemplateComponent)
{
    if (ACaTemplateComponent) {
        // This is the class that was passed in, not a duplicate, and it is not owned; btnOkClick
        // later checks and reads it directly.
        FCaTemplateComponentCopy = ACaTemplateComponent;
        ACaTemplateComponent->Expand(false);
        FCaCompViewItem = BuildCompViewTree(ACaTemplateComponent);
        FBaseItemCompDataView->SetDataObject(FCaCompViewItem.get());
        RefreshLeft();
        // Row 0 is not a data row, so the top class sits in row 1.
        SelectGridRow(1);
    }
    // Runs for a null class too, so the toolbar matches the selection before false is returned.
    UpdateToolBar();
    if (!ACaTemplateComponent)
        return false;
    // The frame starts out on the top class with the back flag set; later rebinding through clicks
    // and Refresh passes false.
    return frmCompPropertiesFromPrj->InitData(FCaCompViewItem.get(), ACaTemplateComponent, true, true);
}

TCaTemplateComponent* TfrmZudPropertiesEdit::CaComponent() const
{
    return dynamic_cast<TCaTemplateComponent*>(frmCompPropertiesFromPrj->GetCaComponent());
}

// Turns a grid row into its view item. Rows below 1 give null, and so does an item marked stDel,
// so no command can act on a deleted class even if its row is still shown.
TCaCompViewItem* TfrmZudPropertiesEdit::RowItem(int ARow) const
{
    if (ARow < 1)
        return nullptr;
    auto* item = dynamic_cast<TCaCompViewItem*>(zdpEstimating->GetRowDataObj(zdgEstimating->RawToProviderRow(ARow)));
    return item && item->GetState() != stDel ? item : nullptr;
}

TCaTemplateComponent* TfrmZudPropertiesEdit::RowTemplate(int ARow) const { return TemplateOf(RowItem(ARow)); }

// The row is remembered even when the grid has no such row; only the grid's own cursor is held
// within RowCount. Code that reads FSelectedRow later goes through RowItem, which may then give
// null.
void TfrmZudPropertiesEdit::SelectGridRow(int ARow)
{
    FSelectedRow = ARow;
    if (ARow < zdgEstimating->RowCount())
        zdgEstimating->SetRow(ARow);
}

void TfrmZudPropertiesEdit::RefreshLeft()
{
    // The rows are bound again before drawing, since items may have been added, removed or marked
    // stDel since the last time.
    zdpEstimating->DataBind();
    zdgEstimating->RefreshView();
}

void TfrmZudPropertiesEdit::UpdateToolBar()
{
    TCaTemplateComponent* temp = RowTemplate(FSelectedRow);
    // The top class can only get children. A sibling, a copy or a deletion needs an owner in both
    // trees, so these actions are off for it and when no template is selected.
    const bool sub = temp && !temp->IsRootComp();
    actAddChildComponent->setEnabled(temp != nullptr);
    actAddRootComponent->setEnabled(sub);
    actCopyAndPaste->setEnabled(sub);
    actDelete->setEnabled(sub);
}

void TfrmZudPropertiesEdit::BindFrame(int ARow, bool ABackFlag)
{
    TCaCompViewItem* item = RowItem(ARow);
    TCaTemplateComponent* temp = TemplateOf(item);
    // A row without a template leaves the frame on what it showed before.
    if (!temp)
        return;
    frmCompPropertiesFromPrj->InitData(item, temp, ABackFlag, true);
}

void TfrmZudPropertiesEdit::zdgEstimatingClick()
{
    // The row is read from the grid again, so the click works on the grid's current row. A row
    // without a template changes neither the frame nor the toolbar.
    FSelectedRow = zdgEstimating->Row();
    if (!RowTemplate(FSelectedRow))
        return;
    BindFrame(FSelectedRow, false);
    RefreshLeft();
    UpdateToolBar();
}

void TfrmZudPropertiesEdit::Refresh()
{
    RefreshLeft();
    // The rows may have become fewer. With a RowCount of 3 the valid rows are 1 and 2, so a
    // remembered row 3 falls back to row 1.
    if (FSelectedRow >= zdgEstimating->RowCount() || FSelectedRow < 1)
        FSelectedRow = 1;
    SelectGridRow(FSelectedRow);
    BindFrame(FSelectedRow, false);
    UpdateToolBar();
}

void TfrmZudPropertiesEdit::actAddRootComponentExecute() { AddFromWizard(false); }

void TfrmZudPropertiesEdit::actAddChildComponentExecute() { AddFromWizard(true); }

void TfrmZudPropertiesEdit::AddFromWizard(bool AChild)
{
    TCaCompViewItem* item = RowItem(FSelectedRow);
    TCaTemplateComponent* temp = TemplateOf(item);
    if (!temp) {
        Inform(QStringLiteral("请选择一个构件！"), this);
        return;
    }
    // A child goes under the selected template, a sibling under that template's owner. The view
    // parent is chosen the same way, so both trees grow at the same place.
    TCaTemplateComponent* owner = AChild ? temp : dynamic_cast<TCaTemplateComponent*>(temp->GetOwner());
    auto* parentItem = AChild ? item : dynamic_cast<TCaCompViewItem*>(item->GetOwner());
    // Reached without a message when a sibling is asked for at the top, where there is no owner to
    // take it.
    if (!owner || !parentItem)
        return;
    TfrmNewTemplateComponent wizard(this);
    if (!wizard.InitData(owner))
        return;
    const int result = wizard.exec();
    if (result != QDialog::Accepted)
        return;
    // The wizard is a local object and ends with this function, so AddTemplate takes the data over
    // into a template that belongs to the class tree.
    AddTemplate(parentItem, owner, wizard.GetCaTemplateComponent(), false);
    Refresh();
}

void TfrmZudPropertiesEdit::actCopyAndPasteExecute()
{
    TCaCompViewItem* item = RowItem(FSelectedRow);
    TCaTemplateComponent* temp = TemplateOf(item);
    auto* owner = temp ? dynamic_cast<TCaTemplateComponent*>(temp->GetOwner()) : nullptr;
    auto* parentItem = item ? dynamic_cast<TCaCompViewItem*>(item->GetOwner()) : nullptr;
    if (!temp || !owner || !parentItem) {
        Inform(QStringLiteral("请选择要复制的构件！"), this);
        return;
    }
    // The copy becomes a sibling of its source. As the source's name is taken, it gets a suffix: a
    // copy of "A" is called "A[1]" if that name is free.
    AddTemplate(parentItem, owner, temp, true);
    // Only the grid is renewed; the selection and the frame stay where they were.
    RefreshLeft();
}

void TfrmZudPropertiesEdit::actDeleteExecute()
{
    // The cell editor is closed before anything else, because the parameter it edits may be freed
    // below.
    frmCompPropertiesFromPrj->zqgProperties->SetEditorMode(false);
    TCaCompViewItem* item = RowItem(FSelectedRow);
    TCaTemplateComponent* temp = TemplateOf(item);
    auto* owner = temp ? dynamic_cast<TCaTemplateComponent*>(temp->GetOwner()) : nullptr;
    auto* parentItem = item ? dynamic_cast<TCaBaseView*>(item->GetOwner()) : nullptr;
    if (!temp || !owner || !parentItem) {
        Inform(QStringLiteral("请选择要删除的构件！"), this);
        return;
    }
    if (!AskYes(QStringLiteral("确定要删除该构件？"), this))
        return;
    // The item may be gone after this step, so the code below works with the template and no
    // longer with the item.
    if (item->GetState() == stAdd)
        parentItem->Delete(parentItem->IndexOf(item));
    else
        MarkDeleted(item);
    // The template's state is tested apart from the item's. One added in this edit is freed at
    // once, one that existed before is only marked.
    if (temp->GetState() == stAdd) {
        // Clears pointers in the whole view tree, from its top, before the template is freed.
        ForgetTemplate(FCaCompViewItem.get(), temp);
        owner->Delete(owner->IndexOf(temp));
    } else {
        temp->SetState(stDel);
    }
    // The deleted row no longer exists, so the selection returns to the top class and Refresh
    // binds the frame to it.
    FSelectedRow = 1;
    Refresh();
}

// Returns a name no live sibling uses, adding "[1]" until it fits: with "A" and "A[1]" present,
// "A" becomes "A[1][1]". A sibling marked stDel does not block the name; it is freed for good, so
// a call can change the owner's list and a deleted class of that name cannot be revived
// afterwards.
QString TfrmZudPropertiesEdit::UniqueSiblingName(TCaTemplateComponent* AOwner, const QString& AName)
{
    QString name = AName;
    for (;;) {
        bool used = false;
        // Runs backwards because siblings may be removed on the way, and does not stop at the
        // first live match, so the deleted ones of that name are cleared out too.
        for (int i = AOwner->Count() - 1; i >= 0; --i) {
            TCaTemplateComponent* sub = AOwner->GetSubTemplate(i);
            if (!sub || !SameText(sub->GetName(), name))
                continue;
            if (sub->GetState() == stDel) {
                ForgetTemplate(FCaCompViewItem.get(), sub);
                AOwner->Delete(i);
            } else {
                used = true;
            }
        }
        if (!used)
            return name;
        name += QStringLiteral("[1]");
    }
}

// Reuses a deleted sibling of the same name instead of adding a second class. Returns false, with
// nothing changed, when there is none, and the caller then makes a new template.
bool TfrmZudPropertiesEdit::ReviveDeleted(TCaCompViewItem* AParentItem, TCaTemplateComponent* AOwner, TCaTemplateComponent* ASource)
{
    TCaTemplateComponent* deleted = nullptr;
    for (int i = 0; i < AOwner->Count() && !deleted; ++i)
        if (TCaTemplateComponent* sub = AOwner->GetSubTemplate(i); sub && sub->GetState() == stDel && SameText(sub->GetName(), ASource->GetName()))
            deleted = sub;
    if (!deleted)
        return false;
    TCaCompViewItem* item = nullptr;
    // The view item is found through its data object, not its name. There may be none, and then
    // only the template is revived.
    for (int i = 0; i < AParentItem->Count() && !item; ++i)
        if (auto* child = dynamic_cast<TCaCompViewItem*>(AParentItem->GetView(i)); child && child->GetDataObject() == deleted)
            item = child;
    // Read before the assignment and put back after it, so the revived class keeps its own GUID
    // whatever the assignment copies from the source.
    const QString guid = deleted->GetTemplateGUID();
    // Clear frees the sub-templates, so the view items that point at them must forget them first.
    // An empty slot matches no item and does no harm.
    for (int i = 0; i < deleted->Count(); ++i)
        ForgetTemplate(FCaCompViewItem.get(), deleted->GetSubTemplate(i));
    deleted->Clear();
    deleted->AssignWithoutItems(ASource);
    deleted->SetTemplateGUID(guid);
    // An edit and not an addition, since the class existed before; the view item gets the same
    // state and so becomes visible in the grid again.
    deleted->SetState(stEdit);
    deleted->SetDigitizerType(TDigitizerType(0));
    if (item) {
        item->SetState(stEdit);
        item->SetName(deleted->GetName());
        // Comes after the assignment, because the parameter items must be tied to the parameters
        // that the template holds now.
        RelinkParamViews(item, deleted);
    }
    return true;
}

void TfrmZudPropertiesEdit::AddTemplate(TCaCompViewItem* AParentItem, TCaTemplateComponent* AOwner, TCaTemplateComponent* ASource,
                                        bool ACopy)
{
    if (!AParentItem || !AOwner || !ASource)
        return;
    // Only a class from the wizard may take the place of a deleted one; a copy is made as a new
    // class each time.
    if (!ACopy && ReviveDeleted(AParentItem, AOwner, ASource))
        return;
    auto made = std::make_unique<TCaTemplateComponent>();
    made->AssignWithoutItem(ASource);
    // The name and the values below are set after the assignment, which could otherwise overwrite
    // them with those of the source.
    made->SetName(UniqueSiblingName(AOwner, ASource->GetName()));
    made->SetDigitizerType(TDigitizerType(0));
    made->SetState(stAdd);
    // A copy needs a template GUID of its own, or it would share one with its source. A wizard
    // class keeps the one it brings and falls back on the new object's own GUID if that is empty.
    if (ACopy)
        made->SetTemplateGUID(NewGUIDString());
    if (made->GetTemplateGUID().isEmpty())
        made->SetTemplateGUID(made->GetGUID());
    made->SetOwner(AOwner);
    // The plain pointer is taken before the move, as made is empty afterwards; from then on the
    // owner's list owns the template.
    TCaTemplateComponent* raw = made.get();
    (void)AOwner->IOwningList::Add(std::move(made));
    // The view items are built last, when the template has its final name, GUID and owner.
    AParentItem->AddView(AddedViews(raw));
}

void TfrmZudPropertiesEdit::btnOkClick()
{
    TCaTemplateComponent* temp = FCaTemplateComponentCopy;
    if (!temp)
        return;
    if (!temp->GetParamList()->CheckParamCorrect() &&
        !AskYes(QStringLiteral("存在错误的参数公式，是否确定要保存错误的公式？"), this))
        return;
    // Taken before Save, so it tells what was changed in the edit and does not depend on what Save
    // leaves behind.
    FModifyType = frmCompPropertiesFromPrj->ModifyType();
    frmCompPropertiesFromPrj->Save();
    // True once a project component of this class has the same direction as the class's component
    // set; the loop stops at the first one. Without a set it stays false.
    bool drawn = false;
    if (TCaComponentSet* set = temp->GetComponentSet())
        for (int i = 0; i < temp->PrjCompCount() && !drawn; ++i)
            if (TCaBasePrjComp* comp = temp->GetPrjComp(i))
                drawn = comp->GetCompDirect() == set->GetDirection();
    // With nothing drawn there is nothing to update and no question. Otherwise the user is asked
    // only if a parameter other than an input one changed; for input changes alone FNeedUpdate
    // keeps the value it had.
    if (!drawn)
        FNeedUpdate = false;
    else if (HasNonInputChange(FCaCompViewItem.get()))
        FNeedUpdate = AskYes(QStringLiteral("所做的修改是否应用到已经绘制的构件？"), this);
    done(QDialog::Accepted);
}

void TfrmZudPropertiesEdit::btnCancelClick()
{
    frmCompPropertiesFromPrj->Cancel();
    done(QDialog::Rejected);
}

// Rolls back like the Cancel button but only sets the result: the window is not closed here, which
// is left to the caller.
void TfrmZudPropertiesEdit::CancelRollBack()
{
    frmCompPropertiesFromPrj->Cancel();
    setResult(QDialog::Rejected);
}

// Looks through the item and its subtree for a changed parameter whose input type is not pitInput.
// An item marked stAdd or stDel, or one without a template, is left out together with everything
// below it.
bool TfrmZudPropertiesEdit::HasNonInputChange(const TCaCompViewItem* AItem)
{
    if (!AItem || (AItem->GetState() != stNone && AItem->GetState() != stEdit) || !TemplateOf(AItem))
        return false;
    if (const TCaParamViewItemList* params = AItem->GetParamViewItemList())
        for (int i = 0; i < params->Count(); ++i) {
            const TCaParamViewItem* view = params->GetParamView(i);
            const auto* param = view ? dynamic_cast<const TCaCompParam*>(view->GetDataObject()) : nullptr;
            // A parameter item without a parameter is ignored, such as one whose code vanished in
            // RelinkParamViews. An edited pitInput parameter does not count, while an edited one
            // of another type ends the search with true.
            if (param && param->GetParamInputType() != pitInput && view->GetState() != stNone)
                return true;
        }
    for (int i = 0; i < AItem->Count(); ++i)
        if (HasNonInputChange(dynamic_cast<const TCaCompViewItem*>(AItem->GetView(i))))
            return true;
    return false;
}

bool TfrmZudPropertiesEdit::event(QEvent* AEvent)
{
    // The frame's grid is drawn afresh when the window becomes active, but not while a cell editor
    // is open, so that an entry in progress is not disturbed.
    if (AEvent->type() == QEvent::WindowActivate && !frmCompPropertiesFromPrj->zqgProperties->EditorMode())
        frmCompPropertiesFromPrj->zqgProperties->RefreshView();
    return QDialog::event(AEvent);
}
