/*
 * Lets the user tick vertical pipes in relation lists supplied by the caller and removes the
 * ticked ones from their owners on OK. The ticks live in the relations, not in the widgets, so
 * switching between pipes on the left keeps them, and a tick is passed on to the other lists. The
 * dialog holds only a pointer to the caller's vector, which must outlive it, because the
 * destructor still walks the relations. That last pass runs after OK and Cancel alike.
 */
#include "Drawing/view/fmDeleteVerPipeList.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaVerticalPipe.h"
#include "BusiModel/foundation/unBaseItem.h"
#include "BusiModel/systems/unCaVerPipeRelationList.h"
#include "Drawing/controller/base/unCaImageFormIntf.h"
#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

TfrmDeleteVerPipeList::TfrmDeleteVerPipeList(QWidget* AParent) : QDialog(AParent)
{
    setObjectName(QStringLiteral("frmDeleteVerPipeList"));
    setWindowTitle(QStringLiteral("删除垂直管线"));
    PipeListBox = new QListWidget(this);
    PipeListBox->setObjectName(QStringLiteral("PipeListBox"));
    Label1 = new QLabel(QStringLiteral("请选择要删除的垂直管线"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    VerPipeChklist = new QListWidget(this);
    VerPipeChklist->setObjectName(QStringLiteral("VerPipeChklist"));
    chkAll = new QCheckBox(QStringLiteral("全选/全不选"), this);
    chkAll->setObjectName(QStringLiteral("chkAll"));
    actOK = new QAction(QStringLiteral("确定"), this);
    actOK->setObjectName(QStringLiteral("actOK"));
    actCancel = new QAction(QStringLiteral("取消"), this);
    actCancel->setObjectName(QStringLiteral("actCancel"));
    actLocateShape = new QAction(QStringLiteral("反查图元"), this);
    actLocateShape->setObjectName(QStringLiteral("actLocateShape"));
    Button2 = new QPushButton(actOK->text(), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setDefault(true);
    Button1 = new QPushButton(actCancel->text(), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // The menu has its own action that carries only the text and forwards its trigger to
    // actLocateShape.
    QAction* n1 = PopupMenu1->addAction(actLocateShape->text());
    n1->setObjectName(QStringLiteral("N1"));
    connect(n1, &QAction::triggered, actLocateShape, &QAction::trigger);
    VerPipeChklist->setContextMenuPolicy(Qt::CustomContextMenu);
    // For an item view the reported position is in viewport coordinates, so it is mapped through
    // the viewport and not through the widget.
    connect(VerPipeChklist, &QWidget::customContextMenuRequested,
            [this](const QPoint& APos) { PopupMenu1->popup(VerPipeChklist->viewport()->mapToGlobal(APos)); });

    auto* right = new QVBoxLayout;
    right->addWidget(Label1);
    right->addWidget(VerPipeChklist, 1);
    right->addWidget(chkAll);
    auto* lists = new QHBoxLayout;
    lists->addWidget(PipeListBox, 1);
    lists->addLayout(right, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Button2);
    buttons->addWidget(Button1);
    auto* all = new QVBoxLayout(this);
    all->addLayout(lists, 1);
    all->addLayout(buttons);
    resize(520, 360);

    // Following the current row instead of clicks also covers the keyboard and the setCurrentRow()
    // call in FormShow().
    connect(PipeListBox, &QListWidget::currentRowChanged, this, [this](int) { PipeListBoxClick(); });
    connect(VerPipeChklist, &QListWidget::itemChanged, this, &TfrmDeleteVerPipeList::CheckItemChanged);
    connect(VerPipeChklist, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem*) { VerPipeChklistDblClick(); });
    // clicked is emitted for the user's action only, so setting the box from code would not
    // rewrite the ticks.
    connect(chkAll, &QCheckBox::clicked, this, [this](bool) { chkAllClick(); });
    connect(actOK, &QAction::triggered, this, &TfrmDeleteVerPipeList::actOKExecute);
    connect(actCancel, &QAction::triggered, this, &TfrmDeleteVerPipeList::actCancelExecute);
    connect(actLocateShape, &QAction::triggered, this, &TfrmDeleteVerPipeList::actLocateShapeExecute);
    connect(Button2, &QPushButton::clicked, actOK, &QAction::trigger);
    connect(Button1, &QPushButton::clicked, actCancel, &QAction::trigger);
}

TfrmDeleteVerPipeList::~TfrmDeleteVerPipeList()
{
    // An exception leaving a destructor would end the program, so it is stopped here.
    try {
        FormDestroy();
    } catch (...) {
        // A vertical pipe that cannot turn its expressions keeps them.
    }
}

void TfrmDeleteVerPipeList::InitRelationList(std::vector<std::unique_ptr<TObject>>* AList)
{
    if (!AList)
        return;
    // Stored before the box is cleared, because clearing can change the current row, which leads
    // through ShowRelations() to CurList() and its use of FList.
    FList = AList;
    PipeListBox->clear();
    // Objects that are not relation lists get no line. CurList() applies the same test when it
    // counts, and the two must stay alike.
    for (const std::unique_ptr<TObject>& obj : *FList)
        if (auto* list = dynamic_cast<TCaVerPipeRelationList*>(obj.get()))
            PipeListBox->addItem(list->GetName());
}

void TfrmDeleteVerPipeList::showEvent(QShowEvent* AEvent)
{
    QDialog::showEvent(AEvent);
    FormShow();
}

void TfrmDeleteVerPipeList::FormShow()
{
    // Selecting row 0 fills the right-hand list through currentRowChanged. When the dialog is
    // shown again, a row that is already current is kept.
    if (PipeListBox->count() > 0 && PipeListBox->currentRow() < 0)
        PipeListBox->setCurrentRow(0);
}

// Null without lists or without a current row. With a list, some other object and a second list in
// the vector, row 1 finds the second list, because the object between them is not counted.
TCaVerPipeRelationList* TfrmDeleteVerPipeList::CurList() const
{
    const int row = PipeListBox->currentRow();
    if (!FList || row < 0)
        return nullptr;
    // The lines are the relation lists in order, so the row finds its list.
    int line = 0;
    for (const std::unique_ptr<TObject>& obj : *FList)
        if (auto* list = dynamic_cast<TCaVerPipeRelationList*>(obj.get()))
            if (line++ == row)
                return list;
    return nullptr;
}

void TfrmDeleteVerPipeList::PipeListBoxClick() { ShowRelations(); }

void TfrmDeleteVerPipeList::ShowRelations()
{
    // Creating items and setting their check state emits itemChanged. The flag makes
    // CheckItemChanged() ignore those signals, which would otherwise be written back to the
    // relations as user changes.
    FFilling = true;
    VerPipeChklist->clear();
    if (TCaVerPipeRelationList* list = CurList()) {
        for (int i = 0; i < list->Count(); ++i) {
            TCaVerPipeRelation* relation = list->GetItem(i);
            // Only relations in mode ppmList are offered to the user.
            if (relation->GetProcessMode() != ppmList)
                continue;
            auto* item = new QListWidgetItem(relation->DispName(), VerPipeChklist);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
        }
        // Check items and relations are matched by position.
        for (int i = 0; i < list->Count() && i < VerPipeChklist->count(); ++i)
            if (list->GetItem(i)->GetIsSelected())
                VerPipeChklist->item(i)->setCheckState(Qt::Checked);
    }
    FFilling = false;
}

void TfrmDeleteVerPipeList::CheckItemChanged(QListWidgetItem* AItem)
{
    // Only changes made by the user get past this test; those from ShowRelations() stop here.
    if (FFilling || !AItem)
        return;
    VerPipeChklistChange(VerPipeChklist->row(AItem), AItem->checkState() == Qt::Checked);
}

// Uses FList without a test: callers must hold a list from CurList(), which is null whenever FList
// is. AList itself is left out because its relation already has the new state.
void TfrmDeleteVerPipeList::ShareSelection(TCaVerPipeRelationList* AList, const TCaVerPipeRelation* ARelation)
{
    for (const std::unique_ptr<TObject>& obj : *FList)
        if (auto* other = dynamic_cast<TCaVerPipeRelationList*>(obj.get()); other && other != AList)
            other->ChangeSameVerSubCompSelectedState(ARelation);
}

void TfrmDeleteVerPipeList::VerPipeChklistChange(int AIndex, bool AChecked)
{
    TCaVerPipeRelationList* list = CurList();
    if (!list || AIndex < 0 || AIndex >= list->Count())
        return;
    TCaVerPipeRelation* relation = list->GetItem(AIndex);
    // The relation must have its new state before ShareSelection(), which passes the relation
    // itself to the other lists.
    relation->SetIsSelected(AChecked);
    ShareSelection(list, relation);
    list->SetHasChanged(true);
}

void TfrmDeleteVerPipeList::VerPipeChklistDblClick() { actLocateShapeExecute(); }

void TfrmDeleteVerPipeList::chkAllClick()
{
    TCaVerPipeRelationList* list = CurList();
    if (!list)
        return;
    // The relations are changed first and the items rebuilt from them at the end, so the widgets
    // never hold a state of their own. Lists of other pipes change only through ShareSelection().
    const bool checked = chkAll->isChecked();
    for (int i = 0; i < list->Count(); ++i) {
        TCaVerPipeRelation* relation = list->GetItem(i);
        relation->SetIsSelected(checked);
        ShareSelection(list, relation);
    }
    list->SetHasChanged(true);
    ShowRelations();
}

void TfrmDeleteVerPipeList::actLocateShapeExecute()
{
    TCaVerPipeRelationList* list = CurList();
    const int row = VerPipeChklist->currentRow();
    // The image form is optional; until SetImageFormIntf() has supplied one, the command does
    // nothing.
    if (!list || !FImageForm || row < 0 || row >= list->Count())
        return;
    if (auto* comp = dynamic_cast<TCaComponent*>(list->GetItem(row)->GetCompObj()))
        FImageForm->GlitterShapeBy(comp);
}

void TfrmDeleteVerPipeList::actOKExecute()
{
    // Without relation lists there is nothing to delete, and the dialog simply accepts.
    if (!FList) {
        accept();
        return;
    }
    // The choice is gathered from all lists, not just the one shown, before the first removal.
    std::vector<TCaVerPipeRelation*> chosen;
    for (const std::unique_ptr<TObject>& obj : *FList)
        if (auto* list = dynamic_cast<TCaVerPipeRelationList*>(obj.get()))
            for (int i = 0; i < list->Count(); ++i)
                if (list->GetItem(i)->GetIsSelected())
                    chosen.push_back(list->GetItem(i));
    for (TCaVerPipeRelation* relation : chosen) {
        // The component is read afresh for each relation. If two chosen relations name the same
        // pipe, the first round sets both to null and the second is skipped here, so the pipe is
        // notified and removed once.
        auto* comp = dynamic_cast<TCaComponent*>(relation->GetCompObj());
        if (!comp)
            continue;
        // The terminals are told while the component still sits in its owner, before Remove()
        // below.
        if (auto* intf = dynamic_cast<ICaComponent*>(comp))
            intf->NotifyTerminalsDel();
        auto* owner = dynamic_cast<IList*>(comp->GetOwner());
        // Without an owner that is a list, the component stays where it is and the relations keep
        // naming it.
        if (!owner)
            continue;
        // Twins under other pipes name the same vertical pipe: they forget it before it goes,
        // so that none of them removes it a second time.
        for (const std::unique_ptr<TObject>& obj : *FList)
            if (auto* list = dynamic_cast<TCaVerPipeRelationList*>(obj.get()))
                for (int i = 0; i < list->Count(); ++i)
                    if (list->GetItem(i)->GetCompObj() == comp)
                        list->GetItem(i)->SetCompObj(nullptr);
        owner->Remove(comp);
    }
    accept();
}

void TfrmDeleteVerPipeList::actCancelExecute() { reject(); }

// Goes through the components the relations still name. Those removed by actOKExecute() were set
// to null there, so they are not touched again.
void TfrmDeleteVerPipeList::FormDestroy()
{
    if (!FList)
        return;
    for (const std::unique_ptr<TObject>& obj : *FList) {
        auto* list = dynamic_cast<TCaVerPipeRelationList*>(obj.get());
        for (int i = 0; list && i < list->Count(); ++i) {
            auto* comp = dynamic_cast<TCaComponent*>(list->GetItem(i)->GetCompObj());
            if (!comp)
                continue;
            // The factory picks the rules by the component's speciality, and they supply the name
            // of the length field whose expressions are turned into numbers. If it returns none,
            // the component is left as it is.
            if (std::unique_ptr<TCaBaseVerticalPipe> rules =
                    TCaVerticalPipeFactory::GetInstance().CreateVerticalPipeInstanceBySpeciality(comp->GetCompSpec()))
                comp->ChangeVerSubCompParamExprToNumber(rules->GetPipeLengthFieldName());
        }
    }
    // Makes a second call return at once and drops the pointer to the caller's vector.
    FList = nullptr;
}
