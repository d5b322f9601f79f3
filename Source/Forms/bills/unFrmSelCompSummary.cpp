/*
 * Two dialogs that each hand back one choice: a component summary picked from a searchable tree,
 * and a main-material, equipment or neither mark picked by index. InitData stores the list and the
 * summary to leave out, the view filters them into rows, and FillTree mirrors those rows as tree
 * items. FRowItems and the view share row numbers, so an item's position in FRowItems leads back
 * to its view node. Each search rebuilds view and tree together to keep that pairing.
 */
#include "Forms/bills/unFrmSelCompSummary.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/quantities/unCaCompSummary.h"
#include "BusiModel/quantities/unCaSelQDDESummaryView.h"
#include "Forms/bills/unFrmSelQDDEGrids.h"
#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The dialog's "确定"/"取消" row at the bottom right.
void AddOkCancel(QDialog* ADialog, QVBoxLayout* ALayout, QPushButton*& AOk, QPushButton*& ACancel)
{
    // The buttons go back through the reference parameters unconnected, because each dialog gives
    // OK its own meaning.
    auto* buttons = new QHBoxLayout;
    ALayout->addLayout(buttons);
    buttons->addStretch();
    AOk = new QPushButton(QStringLiteral("确定"), ADialog);
    AOk->setObjectName(QStringLiteral("btnOk"));
    ACancel = new QPushButton(QStringLiteral("取消"), ADialog);
    ACancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(AOk);
    buttons->addWidget(ACancel);
}

} // namespace

TfrmSelCompSummary::TfrmSelCompSummary(QWidget* AParent) : QDialog(AParent)
{
    setObjectName(QStringLiteral("frmSelCompSummary"));
    setWindowTitle(QStringLiteral("选择工程构件汇总"));
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    layout->addLayout(bar);
    btnExpand = new QToolButton(this);
    btnExpand->setObjectName(QStringLiteral("btnExpand"));
    btnExpand->setText(QStringLiteral("展开"));
    btnCollopse = new QToolButton(this);
    btnCollopse->setObjectName(QStringLiteral("btnCollopse"));
    btnCollopse->setText(QStringLiteral("折叠"));
    bar->addWidget(btnExpand);
    bar->addWidget(btnCollopse);
    bar->addWidget(new QLabel(QStringLiteral("搜索："), this));
    actSearchWords = new QLineEdit(this);
    actSearchWords->setObjectName(QStringLiteral("actSearchWords"));
    bar->addWidget(actSearchWords, 1);
    zqgCompSummary = new QTreeWidget(this);
    zqgCompSummary->setObjectName(QStringLiteral("zqgCompSummary"));
    zqgCompSummary->setHeaderLabels({QStringLiteral("名称"), QStringLiteral("汇总工程量")});
    layout->addWidget(zqgCompSummary, 1);
    AddOkCancel(this, layout, btnOk, btnCancel);

    FcdvCompView = std::make_unique<TCaSelQDDESummaryView>();
    // Runs while the view binds and reads FSelfSummary at that moment, so InitData can set it
    // later. Nodes without a summary pass. Equals also refuses an equal summary held in another
    // object.
    FcdvCompView->OnBeforeDataItemBind = [this](TObject* AItem, bool& CanBind) {
        auto* node = dynamic_cast<TCaSelQDDESummaryViewItem*>(AItem);
        auto* summary = node ? dynamic_cast<TCaCompSummary*>(node->GetDataObj()) : nullptr;
        CanBind = !summary || !FSelfSummary || !FSelfSummary->Equals(summary);
    };
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // A double click passes the same check as OK, so on a group row it gives the message and the
    // dialog stays open.
    connect(zqgCompSummary, &QTreeWidget::itemDoubleClicked, this, [this] { btnOkClick(); });
    connect(btnExpand, &QToolButton::clicked, zqgCompSummary, &QTreeWidget::expandAll);
    connect(btnCollopse, &QToolButton::clicked, zqgCompSummary, &QTreeWidget::collapseAll);
    connect(actSearchWords, &QLineEdit::textChanged, this, [this] { actSearchWordsChange(); });
    resize(420, 480);
}

// Defined here because the unique_ptr needs the full view type, which the header only declares
// forward.
TfrmSelCompSummary::~TfrmSelCompSummary() = default;

bool TfrmSelCompSummary::InitData(TCaCompSummary* ASummary, TCaCompSummaryList* AList)
{
    // Both are stored before binding: the filter reads the first, and every later search rebinds
    // from the second.
    FSelfSummary = ASummary;
    FCompSummaryList = AList;
    (void)FcdvCompView->SetDataObject(AList);
    FcdvCompView->Expand(true);
    (void)FcdvCompView->DataViewBind();
    FillTree();
    return true;
}

void TfrmSelCompSummary::FillTree()
{
    FillSummaryViewTree(zqgCompSummary, *FcdvCompView, FRowItems);
    if (zqgCompSummary->topLevelItemCount() > 0)
        zqgCompSummary->setCurrentItem(zqgCompSummary->topLevelItem(0));
}

TCaCompSummary* TfrmSelCompSummary::GetSelectCompSummary() const
{
    // With no current row indexOf gives -1, and the result is null.
    const int at = int(FRowItems.indexOf(zqgCompSummary->currentItem()));
    auto* node = at >= 0 ? dynamic_cast<TCaSelQDDESummaryViewItem*>(FcdvCompView->GetItem(at)) : nullptr;
    return node && node->NodeType() == TCaSelQDDESummaryViewItem::ntLeaf ? dynamic_cast<TCaCompSummary*>(node->GetDataObj())
                                                                        : nullptr;
}

void TfrmSelCompSummary::btnOkClick()
{
    // The dialog closes as accepted only on a leaf, so after OK the caller gets a summary from
    // GetSelectCompSummary.
    if (GetSelectCompSummary()) {
        accept();
        return;
    }
    (void)MessageDlg(QStringLiteral("请选择定额要引用的汇总构件！"), mtInformation, MsgDlgButtons({mbOK}));
}

void TfrmSelCompSummary::actSearchWordsChange()
{
    // Set before the rebuild so the view binds with the new text. Blanks alone trim to an empty
    // search.
    FcdvCompView->SearchStr = actSearchWords->text().trimmed();
    (void)FcdvCompView->SetDataObject(FCompSummaryList);
    FcdvCompView->Expand(true);
    (void)FcdvCompView->DataViewBind();
    FillTree();
    // The first summary under the first speciality when something matches.
    if (!FcdvCompView->SearchStr.isEmpty() && FRowItems.size() > 1)
        zqgCompSummary->setCurrentItem(FRowItems[1]);
}

TFrmBatchModifyMainEquip::TFrmBatchModifyMainEquip(QWidget* AParent) : QDialog(AParent)
{
    setObjectName(QStringLiteral("FrmBatchModifyMainEquip"));
    setWindowTitle(QStringLiteral("批量标记主材设备"));
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(QStringLiteral("主材设备"), this);
    layout->addWidget(group);
    auto* row = new QHBoxLayout(group);
    RzRgMainEquip = new QButtonGroup(this);
    const QStringList items = {QStringLiteral("主材"), QStringLiteral("设备"), QStringLiteral("无")};
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], group);
        // The button id is the item's index, so checkedId() is already the answer: 0, 1 or 2.
        RzRgMainEquip->addButton(button, i);
        row->addWidget(button);
    }
    // One button is checked from the start; otherwise ItemIndex would return -1 until the user
    // chose.
    RzRgMainEquip->button(0)->setChecked(true);
    AddOkCancel(this, layout, btnOk, btnCancel);
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

int TFrmBatchModifyMainEquip::ItemIndex() const { return RzRgMainEquip->checkedId(); }

void TFrmBatchModifyMainEquip::SetItemIndex(int AIndex)
{
    // An index without a button, such as -1 or 3, finds null and leaves the present mark.
    if (QAbstractButton* button = RzRgMainEquip->button(AIndex))
        button->setChecked(true);
}
