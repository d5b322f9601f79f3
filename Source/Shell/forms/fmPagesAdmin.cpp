#include "Shell/forms/fmPagesAdmin.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "CommForm/data/unZephraDataProvider.h"
#include "CommForm/unZephraGrid.h"
#include "CommForm/unZephraGridInplaceEdit.h"
#include "Drawing/controller/unCaUndoCommand.h"
#include "Forms/component_forms/unCaGridColorRules.h"
#include "Shell/forms/unCaPageNameCheck.h"
#include "Shell/forms/unCaPagesAdminView.h"
#include <QAction>
#include <QHBoxLayout>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

namespace {

const QString FieldIndex = QStringLiteral("Index");
const QString FieldSelected = QStringLiteral("Selected");
const QString FieldName = QStringLiteral("Name");
constexpr int NameColumn = 2;

void Inform(const QString& AText) { (void)MessageDlg(AText, mtInformation, MsgDlgButtons({mbOK})); }

} // namespace

TfrmPagesAdmin::TfrmPagesAdmin(QWidget* AParent)
    : QDialog(AParent), zqgPages(new TZephraGrid(this)),
      zdpPages(std::make_unique<TZephraDataProvider>(QStringLiteral("zdpPages"), QStringLiteral("frmPagesAdmin"))),
      FPagesListView(std::make_unique<TCaPagesListView>())
{
    setObjectName(QStringLiteral("frmPagesAdmin"));
    setWindowTitle(QStringLiteral("图纸管理"));
    resize(500, 420);
    auto* layout = new QVBoxLayout(this);
    ToolBar = new QToolBar(this);
    ToolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    const auto action = [this](QAction*& AAction, const char* AName, const QString& ACaption, const QString& AHint) {
        AAction = new QAction(ACaption, this);
        AAction->setObjectName(QString::fromLatin1(AName));
        AAction->setToolTip(AHint);
        ToolBar->addAction(AAction);
    };
    action(actPageDelete, "actPageDelete", QStringLiteral("删除图纸"), QStringLiteral("删除图纸"));
    action(actMoveUp, "actMoveUp", QStringLiteral("上移"), QStringLiteral("上移图纸"));
    action(actMoveDown, "actMoveDown", QStringLiteral("下移"), QStringLiteral("下移图纸"));
    connect(actPageDelete, &QAction::triggered, this, [this] { actPageDeleteExecute(); });
    connect(actMoveUp, &QAction::triggered, this, [this] { actMoveUpExecute(); });
    connect(actMoveDown, &QAction::triggered, this, [this] { actMoveDownExecute(); });
    layout->addWidget(ToolBar);
    zqgPages->setObjectName(QStringLiteral("zqgPages"));
    layout->addWidget(zqgPages, 1);
    auto* buttons = new QHBoxLayout;
    btnSelAll = new QPushButton(QStringLiteral("全  选"), this);
    btnSelNone = new QPushButton(QStringLiteral("全不选"), this);
    btnCancel = new QPushButton(QStringLiteral("取消"), this);
    btnOk = new QPushButton(QStringLiteral("确定"), this);
    btnOk->setAutoDefault(false);
    btnCancel->setAutoDefault(false);
    btnSelAll->setAutoDefault(false);
    btnSelNone->setAutoDefault(false);
    buttons->addWidget(btnSelAll);
    buttons->addWidget(btnSelNone);
    buttons->addStretch();
    buttons->addWidget(btnCancel);
    buttons->addWidget(btnOk);
    layout->addLayout(buttons);
    connect(btnSelAll, &QPushButton::clicked, this, [this] { btnSelAllClick(); });
    connect(btnSelNone, &QPushButton::clicked, this, [this] { btnSelNoneClick(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);

    zdpPages->AddField(FieldIndex, FieldIndex, zdpInteger);
    zdpPages->AddField(FieldSelected, FieldSelected, zdpBoolean);
    zdpPages->AddField(FieldName, FieldName, zdpString);
    zqgPages->AddColumn(FieldIndex, QStringLiteral("序号"), 40, tgbsNone)->SetAlignment(Qt::AlignCenter);
    zqgPages->AddColumn(FieldSelected, QStringLiteral("选中"), 40, tgbsCheckBox)->SetAlignment(Qt::AlignCenter);
    zqgPages->AddColumn(FieldName, QStringLiteral("图纸名称"), 371)->SetAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    zqgPages->SetFixedCols(1);
    zqgPages->SetOptions(zqgPages->Options() | goEditing);

    const auto rowNumber = [this](TObject*, int ARow, const QString& AField, QString& AValue, int& AResult) {
        if (AField == FieldIndex && ARow >= 0 && ARow < FPagesListView->Count()) {
            AValue = QString::number(ARow + 1);
            AResult = 0;
        }
    };
    zdpPages->OnGetProviderText = rowNumber;
    zdpPages->OnGetProviderEditText = rowNumber;
    zdpPages->OnBeforeSetProviderEidtText = [this](TObject*, int ARow, const QString& AField, QVariant& AValue, int&) {
        BeforeSetName(ARow, AField, AValue);
    };
    zdpPages->OnAfterSetProviderEidtText = [this](TObject*, int, const QString&, QVariant&, int&) {
        ActionManagerUpdate();
    };
    zqgPages->OnGetCellParams = ApplyGridColorRules;
    zqgPages->OnAfterSelectCell = [this](TZephraGrid*, int, int, int, int) { ActionManagerUpdate(); };

    LinkGridToView(zqgPages, zdpPages.get(), FPagesListView.get());
    FPagesListView->OnBeforeDataItemBind = [this](TObject* AItem, bool& CanBind) { FilterDeletedItem(AItem, CanBind); };
    zqgPages->MoveColRow(NameColumn, zqgPages->TitleRows(), true, false);
    ActionManagerUpdate();
}

TfrmPagesAdmin::~TfrmPagesAdmin() { UnlinkGridFromView(zqgPages, zdpPages.get(), FPagesListView.get()); }

void TfrmPagesAdmin::InitData(TCaProject* AProject)
{
    FIsModified = false;
    auto* pages = AProject ? dynamic_cast<TCaBluePrintList*>(AProject->GetBluePrintList()) : nullptr;
    // The items of an earlier use may name pages that are gone: none stays shown.
    FPagesListView->SetDataObject(nullptr);
    FPagesListView->Clear();
    FPagesListView->GetRootItem()->Clear();
    if (pages && pages->Count() > 0) {
        FPagesListView->SetDataObject(pages);
        FPagesListView->InitData();
        FPagesListView->OnBeforeDataItemBind = [this](TObject* AItem, bool& CanBind) { FilterDeletedItem(AItem, CanBind); };
    }
    zdpPages->DataBind();
    zqgPages->RefreshData();
    if (FPagesListView->Count() > 0)
        zqgPages->MoveColRow(NameColumn, zqgPages->ProviderToRawRow(0), true, true);
    ActionManagerUpdate();
}

void TfrmPagesAdmin::GetAllObjectList(QList<TObject*>& AList) const { FPagesListView->GetAllItemList(AList); }

void TfrmPagesAdmin::FilterDeletedItem(TObject* AItem, bool& CanBind) const
{
    if (auto* item = dynamic_cast<TCaPagesListViewItem*>(AItem); item && item->GetState() == stDel)
        CanBind = false;
}

QList<TCaPagesListViewItem*> TfrmPagesAdmin::GetSelectedItems(bool& AFromFocus) const
{
    AFromFocus = false;
    QList<TCaPagesListViewItem*> items;
    for (int i = 0; i < FPagesListView->Count(); ++i)
        if (auto* item = dynamic_cast<TCaPagesListViewItem*>(FPagesListView->GetItem(i)); item && item->GetSelected())
            items.append(item);
    if (!items.isEmpty())
        return items;
    if (auto* item = dynamic_cast<TCaPagesListViewItem*>(FPagesListView->GetItem(zqgPages->RawToProviderRow(zqgPages->Row())))) {
        items.append(item);
        AFromFocus = true;
    }
    return items;
}

void TfrmPagesAdmin::ActionManagerUpdate()
{
    bool fromFocus = false;
    const QList<TCaPagesListViewItem*> targets = GetSelectedItems(fromFocus);
    if (targets.isEmpty()) {
        actMoveUp->setEnabled(false);
        actMoveDown->setEnabled(false);
        return;
    }
    actMoveUp->setEnabled(FPagesListView->IndexOf(targets.first()) != 0);
    actMoveDown->setEnabled(FPagesListView->IndexOf(targets.last()) != FPagesListView->Count() - 1);
}

void TfrmPagesAdmin::Rebind()
{
    const int col = zqgPages->Col();
    const int row = zqgPages->Row();
    zdpPages->DataBind();
    zqgPages->RefreshData();
    const int last = zqgPages->ProviderToRawRow(FPagesListView->Count() - 1);
    if (FPagesListView->Count() > 0)
        zqgPages->MoveColRow(col, std::clamp(row, zqgPages->TitleRows(), last), true, true);
    zqgPages->viewport()->update();
    ActionManagerUpdate();
}

void TfrmPagesAdmin::Move(bool AUp)
{
    bool fromFocus = false;
    QList<TCaPagesListViewItem*> targets = GetSelectedItems(fromFocus);
    if (targets.isEmpty())
        return;
    if (!AUp)
        std::reverse(targets.begin(), targets.end());
    int focusRow = zqgPages->Row();
    for (TCaPagesListViewItem* item : targets) {
        const bool moved = AUp ? FPagesListView->MoveUp(item) : FPagesListView->MoveDown(item);
        if (fromFocus && moved)
            focusRow += AUp ? -1 : 1;
    }
    zdpPages->DataBind();
    zqgPages->RefreshData();
    if (FPagesListView->Count() > 0)
        zqgPages->MoveColRow(zqgPages->Col(),
                             std::clamp(focusRow, zqgPages->TitleRows(), zqgPages->ProviderToRawRow(FPagesListView->Count() - 1)),
                             true, true);
    zqgPages->viewport()->update();
    FIsModified = true;
    ActionManagerUpdate();
}

void TfrmPagesAdmin::actMoveUpExecute() { Move(true); }

void TfrmPagesAdmin::actMoveDownExecute() { Move(false); }

void TfrmPagesAdmin::actPageDeleteExecute()
{
    bool fromFocus = false;
    const QList<TCaPagesListViewItem*> targets = GetSelectedItems(fromFocus);
    if (targets.isEmpty())
        return;
    if (MessageDlg(QStringLiteral("是否删除选中的图纸？\r\n图纸下面所有的图形元件都将一起被删除且不可恢复！"), mtConfirmation,
                   MsgDlgButtons({mbYes, mbNo})) == mrYes) {
        if (OnToImageDock)
            OnToImageDock();
        for (TCaPagesListViewItem* item : targets) {
            item->SetState(stDel);
            FPagesListView->MoveDelItemToLast(item);
        }
        FIsModified = true;
        TCaUndoCommandList::GetInstance().Clear();
    }
    FPagesListView->OnBeforeDataItemBind = [this](TObject* AItem, bool& CanBind) { FilterDeletedItem(AItem, CanBind); };
    Rebind();
}

void TfrmPagesAdmin::SetAllSelected(bool AValue)
{
    for (int i = 0; i < FPagesListView->Count(); ++i)
        if (auto* item = dynamic_cast<TCaPagesListViewItem*>(FPagesListView->GetItem(i)))
            item->SetSelected(AValue);
    zqgPages->viewport()->update();
    ActionManagerUpdate();
}

void TfrmPagesAdmin::BeforeSetName(int ARow, const QString& AFieldName, QVariant& AValue)
{
    if (!SameText(AFieldName, FieldName))
        return;
    auto* item = dynamic_cast<TCaPagesListViewItem*>(FPagesListView->GetItem(ARow));
    if (!item)
        return;
    const QString refusal = PageNameRefusal(AValue.toString(), [this, item](const QString& AName) {
        for (int i = 0; i < FPagesListView->Count(); ++i) {
            auto* other = dynamic_cast<TCaPagesListViewItem*>(FPagesListView->GetItem(i));
            if (other && other != item && other->GetState() != stDel && SameText(other->GetName(), AName))
                return true;
        }
        return false;
    });
    if (!refusal.isEmpty()) {
        AValue = item->GetName();
        // The editor gives the old name back before the box takes its focus, so the box's
        // leaving it commits nothing refused again.
        if (TZephraGridInplaceEdit* editor = zqgPages->GetInplaceEditor())
            editor->setText(item->GetName());
        Inform(refusal);
    } else {
        // Stored trimmed, so that the duplicate test of later names sees what the page bears.
        AValue = AValue.toString().trimmed();
    }
    item->SetState(stEdit);
    FIsModified = true;
}
