/*
 * Runs three dialogs about drawn shapes: one edits the name and loop of the selected components,
 * one selects shapes by component kind, and one asks which of two pipes to keep. Each is filled by
 * its InitData, whose false result tells the caller that the input does not suit the dialog. The
 * first and the last only gather an answer for the caller to read, while the second writes the
 * selection into the blueprint when the user confirms. The first two trace a shape to its
 * component through the same helper.
 */
#include "Forms/component_forms/unFrmDrawingDialogs.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/geometry/unCaDrawingShape.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "BusiModel/shapes/unCaDigitizerShapeList.h"
#include "BusiModel/systems/unCaLoop.h"
#include "CommForm/data/unPlainDataView.h"
#include "CommForm/data/unZephraDataProvider.h"
#include "CommForm/unZephraGrid.h"
#include "Forms/component_forms/unCaDropDownComboBox.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTreeWidget>
#include <QVBoxLayout>

using TSelNode = fmSelComponents::TTreeViewItem;

namespace {

// The component whose ID path the shape carries.
TCaComponent* ComponentOf(TCaProject* AProject, TCaBaseShape* AShape)
{
    // A null shape or one of another class fails the cast and gives no component, so callers may
    // pass an unchecked cast result.
    auto* digitizer = dynamic_cast<TCaDigitizerShape*>(AShape);
    if (!digitizer)
        return nullptr;
    // The project's own item for the path comes first. The shape's owner component serves when
    // there is no project or the path leads to no component.
    if (AProject)
        if (auto* comp = dynamic_cast<TCaComponent*>(AProject->FindItemByIDPath(digitizer->GetComponentIdPath())))
            return comp;
    return dynamic_cast<TCaComponent*>(digitizer->GetOwnerComponent());
}

TCaComponentSetList* SetListOf(TCaProject* AProject)
{
    return AProject ? dynamic_cast<TCaComponentSetList*>(AProject->GetComponentSetList()) : nullptr;
}

void Inform(QWidget* AOwner, const QString& AMessage)
{
    MessageDlgOwned(AMessage, mtInformation, MsgDlgButtons({mbOK}), AOwner);
}

QHBoxLayout* ButtonRow(QPushButton* AOk, QPushButton* ACancel)
{
    // The row has no parent yet; it gets one when the caller adds it to a layout.
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(AOk);
    row->addWidget(ACancel);
    return row;
}

} // namespace

// --- "编辑属性" ----------------------------------------------------------------------------------

TfrmEditeComps::TfrmEditeComps(QWidget* AParent) : QDialog(AParent)
{
    setObjectName(QStringLiteral("frmEditeComps"));
    setWindowTitle(QStringLiteral("编辑属性"));
    auto* name = new TCaDropDownComboBox(this);
    name->setEditable(true);
    // The function captures the box that holds it, so it cannot outlive what it points to.
    name->OnDropDown = [name] { name->FitListToItems(); };
    cbbCompName = name;
    cbbCompName->setObjectName(QStringLiteral("cbbCompName"));
    auto* loop = new TCaDropDownComboBox(this);
    loop->OnDropDown = [loop] { loop->FitListToItems(); };
    cbbCompLoop = loop;
    cbbCompLoop->setObjectName(QStringLiteral("cbbCompLoop"));
    lblLoop = new QLabel(QStringLiteral("系统编号："), this);
    btnOk = new QPushButton(QStringLiteral(" 确定"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("取消"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("名称："), this), 0, 0);
    grid->addWidget(cbbCompName, 0, 1);
    grid->addWidget(lblLoop, 1, 0);
    grid->addWidget(cbbCompLoop, 1, 1);
    grid->setColumnStretch(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(new QLabel(QStringLiteral("备注： 该修改会应用到所有选中的构件"), this));
    layout->addLayout(ButtonRow(btnOk, btnCancel));
    resize(330, 150);
    connect(cbbCompName, &QComboBox::currentTextChanged, this, &TfrmEditeComps::NameChanged);
    connect(cbbCompLoop, &QComboBox::currentTextChanged, this, &TfrmEditeComps::LoopChanged);
    connect(btnOk, &QPushButton::clicked, this, &TfrmEditeComps::actOkExecute);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool TfrmEditeComps::InitData(TCaProject* AProject, const TCaShapeRefList& AShapes)
{
    // A call refused for want of a project or of shapes thus leaves no earlier project behind.
    FProject = nullptr;
    if (!AProject || AShapes.empty())
        return false;
    FProject = AProject;
    if (!AProject->CurLoopList())
        return false;
    QList<TCaComponent*> comps;
    comps.reserve(qsizetype(AShapes.size()));
    // Shapes without a component are passed over. If none has one, both lists stay empty and the
    // result is still true.
    for (TCaBaseShape* shape : AShapes)
        if (TCaComponent* comp = ComponentOf(AProject, shape))
            comps << comp;
    // Clearing and filling the boxes fires their change signals, which are already connected.
    // While this flag is set NameChanged and LoopChanged ignore them; were it left on, they would
    // ignore the user's edits too.
    FFilling = true;
    FLoopCodeList.clear();
    FLoopIDPathList.clear();
    QStringList names;
    TCaComponent* first = comps.isEmpty() ? nullptr : comps.front();
    if (first) {
        // The names on offer are those the set list gives for the first component.
        if (TCaComponentSetList* sets = SetListOf(AProject))
            sets->GetOption(names, first);
        // The name counts as editable until one set refuses. The first refusal settles it, so the
        // loop stops there.
        FCanEditName = true;
        // Each selected component's set is asked once.
        QSet<const TCaComponentSet*> asked;
        for (TCaComponent* comp : comps) {
            auto* set = dynamic_cast<TCaComponentSet*>(comp->GetComponentSet());
            if (!set || asked.contains(set))
                continue;
            asked.insert(set);
            if (!set->CanEditName(first)) {
                FCanEditName = false;
                break;
            }
        }
        // Only the loops of the first component's speciality are listed here. FillFromSelection
        // adds those that other selected components use.
        if (auto* loops = dynamic_cast<TCaLoopList*>(AProject->GetLoopList(first->GetCompSpec())))
            loops->GetRecordList(FLoopCodeList, FLoopIDPathList);
    }
    cbbCompLoop->clear();
    cbbCompLoop->addItems(FLoopCodeList);
    cbbCompName->clear();
    cbbCompName->addItems(names);
    cbbCompName->setEnabled(FCanEditName);
    // This follows the filling of both boxes, because it adds missing loops to the list and then
    // sets the texts shown. Run earlier, its work would be cleared away.
    FillFromSelection(comps);
    // The values just filled in are the starting point, so no change is recorded until the user
    // makes one.
    FIsNameChange = false;
    FIsLoopChange = false;
    FFilling = false;
    return true;
}

void TfrmEditeComps::FillFromSelection(const QList<TCaComponent*>& AComps)
{
    if (AComps.isEmpty())
        return;
    TCaComponent* first = AComps.front();
    FCompName = first->GetName();
    FCompLoop = first->GetLoop();
    FCompSpec = first->GetCompSpec();
    lblLoop->setText(FCompSpec == QStringLiteral("电气") ? QStringLiteral("电气回路：") : QStringLiteral("系统编号："));
    // Sets of what the lists hold, so that a large selection is read in one pass.
    QSet<QString> shown(FLoopCodeList.cbegin(), FLoopCodeList.cend());
    QSet<QString> paths(FLoopIDPathList.cbegin(), FLoopIDPathList.cend());
    bool sameName = true;
    bool sameLoop = true;
    // The first component is compared with itself as well, which does no harm. Names and loops are
    // compared without regard to case: "DN25" and "dn25" count as the same name, "DN25" and "DN32"
    // do not.
    for (TCaComponent* comp : AComps) {
        if (sameName && !SameText(comp->GetName(), FCompName))
            sameName = false;
        const QString loop = comp->GetLoop();
        // A loop that a component uses but the speciality's list lacks is added, so that it can be
        // shown and chosen like the others.
        if (!shown.contains(loop)) {
            shown.insert(loop);
            cbbCompLoop->addItem(loop);
            FLoopCodeList << loop;
        }
        const QString path = comp->GetLoopIDPath();
        if (!paths.contains(path)) {
            paths.insert(path);
            FLoopIDPathList << path;
        }
        if (sameLoop && !SameText(loop, FCompLoop))
            sameLoop = false;
    }
    // "?" stands for differing values. If the user leaves it, NameChanged and LoopChanged have
    // recorded no change, and each component can keep its own name or loop.
    if (!sameName)
        FCompName = QStringLiteral("?");
    if (!sameLoop)
        FCompLoop = QStringLiteral("?");
    cbbCompName->setEditText(FCompName);
    // A "?" is normally not in the list, so it is inserted at the top and selected. It goes into
    // the box only, not into FLoopCodeList; the ID path is looked up by text, so the shifted rows
    // do not matter.
    int at = cbbCompLoop->findText(FCompLoop, Qt::MatchExactly);
    if (at < 0) {
        cbbCompLoop->insertItem(0, FCompLoop);
        at = 0;
    }
    cbbCompLoop->setCurrentIndex(at);
}

void TfrmEditeComps::NameChanged(const QString& AText)
{
    const QString text = Trim(AText);
    // The comparison is with the last accepted text, not with the one first shown: going from "A"
    // to "B" and back to "A" leaves the change flag set. Returning to "?" clears it.
    if (FFilling || text == FCompName)
        return;
    FCompName = text;
    FIsNameChange = text != QStringLiteral("?");
}

void TfrmEditeComps::LoopChanged(const QString& AText)
{
    const QString text = Trim(AText);
    if (FFilling || text == FCompLoop)
        return;
    FCompLoop = text;
    // Choosing "?" again takes back an earlier choice of loop.
    FIsLoopChange = text != QStringLiteral("?");
}

// Code and path are paired by their position in two lists. The call also has an effect: when there
// is no path for the code, as with "?", it clears the loop's change flag. That flag is therefore
// settled only after this call.
QString TfrmEditeComps::GetCompLoopIDPath()
{
    const qsizetype at = FLoopCodeList.indexOf(FCompLoop);
    if (at < 0 || at >= FLoopIDPathList.size()) {
        FIsLoopChange = false;
        return QString();
    }
    return FLoopIDPathList[at];
}

void TfrmEditeComps::actOkExecute()
{
    // The names in the box go along to the check as the known choices.
    QStringList choices;
    for (int i = 0; i < cbbCompName->count(); ++i)
        choices << cbbCompName->itemText(i);
    // Without a project or a set list the name check is left out, and only the tests for blank
    // values remain.
    TCaComponentSetList* sets = SetListOf(FProject);
    // A blank name is told as missing below; "?" changes nothing and needs no check.
    if (sets && FIsNameChange && !Trim(FCompName).isEmpty() && !sets->CanChangeCompName(FCompName, FCompSpec, &choices)) {
        Inform(this, QStringLiteral("输入的构件名称不合法！"));
        return;
    }
    if (Trim(FCompName).isEmpty()) {
        Inform(this, QStringLiteral("请选择名称！"));
        return;
    }
    if (Trim(FCompLoop).isEmpty()) {
        Inform(this, QStringLiteral("请选择回路！"));
        return;
    }
    // Each failed test above returns after its message and keeps the dialog open, so an accepted
    // dialog has a name and a loop that are not blank, though either may be "?".
    accept();
}

// --- The batch selection's nodes ---------------------------------------------------------------

namespace fmSelComponents {

// The base class copies its part first. The name is not among the fields copied here, so it
// depends on that call. A source of another class gives only the base part.
void TTreeViewItem::Assign(const TObject* Src)
{
    TCaBaseItemList::Assign(Src);
    if (auto* src = dynamic_cast<const TTreeViewItem*>(Src)) {
        FSpec = src->FSpec;
        FCategory = src->FCategory;
        FSubClass = src->FSubClass;
        FNodeType = src->FNodeType;
        FChecked = src->FChecked;
    }
}

TTreeViewItem* TTreeViewItem::FindItemByName(const QString& AName) const
{
    // Only direct children are searched, so the same name under another parent stays a node of its
    // own. The comparison is exact, whereas Matches ignores case.
    for (int i = 0; i < Count(); ++i)
        if (TTreeViewItem* child = GetChild(i); child && child->GetName() == AName)
            return child;
    return nullptr;
}

void TTreeViewItem::SetData(TCaComponent* AComponent)
{
    // Without a component the three fields keep their values.
    if (!AComponent)
        return;
    FSpec = AComponent->GetCompSpec();
    FCategory = AComponent->GetCompCategory();
    FSubClass = AComponent->GetCompSubClass();
}

bool TTreeViewItem::Matches(const QString& ASpec, const QString& ACategory, const QString& ASubClass,
                            const QString& AName) const
{
    // A node compares its own level and the levels above it. A category node thus matches any sub
    // class and name within its speciality and category, while a component set node needs all four
    // texts to agree. A node of any other type matches nothing.
    switch (FNodeType) {
    case ntSpec: return SameText(FSpec, ASpec);
    case ntCategory: return SameText(FSpec, ASpec) && SameText(FCategory, ACategory);
    case ntSubClass: return SameText(FSpec, ASpec) && SameText(FCategory, ACategory) && SameText(FSubClass, ASubClass);
    case ntCompSet:
        return SameText(FSpec, ASpec) && SameText(FCategory, ACategory) && SameText(FSubClass, ASubClass) &&
               SameText(GetName(), AName);
    default: return false;
    }
}

} // namespace fmSelComponents

// --- "批量选中构件" --------------------------------------------------------------------------------

TfrmSelComponents::TfrmSelComponents(QWidget* AParent)
    : QDialog(AParent), FObjectList(std::make_unique<TSelNode>())
{
    setObjectName(QStringLiteral("frmSelComponents"));
    setWindowTitle(QStringLiteral("批量选中构件"));
    CtBusiType = new QTreeWidget(this);
    CtBusiType->setObjectName(QStringLiteral("CtBusiType"));
    CtBusiType->setHeaderHidden(true);
    btnOK = new QPushButton(QStringLiteral("确定"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    BitBtn1 = new QPushButton(QStringLiteral("取消"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(CtBusiType, 1);
    layout->addLayout(ButtonRow(btnOK, BitBtn1));
    resize(324, 402);
    connect(btnOK, &QPushButton::clicked, this, &TfrmSelComponents::actOKExecute);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmSelComponents::~TfrmSelComponents()
{
    // The tree's items point at the nodes: they go first.
    CtBusiType->clear();
}

bool TfrmSelComponents::InitData(TCaBluePrint* ABluePrint, TCaBaseItemList* ALastSelList)
{
    // Without a blueprint the call ends before anything is changed, so an earlier tree stays in
    // place.
    if (!ABluePrint)
        return false;
    FCurBluePrint = ABluePrint;
    // The list belongs to the caller and may be null. It is read while the tree is built and
    // rewritten on OK, so it has to live until the dialog is done.
    FLastSelList = ALastSelList;
    setWindowTitle(QStringLiteral("批量选中构件 (当前图纸为：") + ABluePrint->GetName() + QLatin1Char(')'));
    BuildTree();
    CtBusiType->expandAll();
    return true;
}

bool TfrmSelComponents::IsRemembered(const TSelNode* ANode) const
{
    if (!FLastSelList)
        return false;
    // Equal node types are required besides Matches, because Matches looks only at the kept node's
    // level: a kept category would otherwise also tick the sub classes and sets below it.
    for (int i = 0; i < FLastSelList->Count(); ++i)
        if (auto* kept = dynamic_cast<TSelNode*>(FLastSelList->GetItem(i));
            kept && kept->GetNodeType() == ANode->GetNodeType() &&
            kept->Matches(ANode->GetSpec(), ANode->GetCategory(), ANode->GetSubClass(), ANode->GetName()))
            return true;
    return false;
}

void TfrmSelComponents::BuildTree()
{
    // The tree's items hold plain pointers to the nodes, so they have to go before the nodes are
    // freed by the next line.
    CtBusiType->clear();
    FObjectList->Clear();
    // Returns the child of that name or creates it, so that components share nodes. Two components
    // that differ only in sub class use the same speciality and category nodes and get a sub class
    // node each.
    auto child = [](TSelNode* AParent, const QString& AName, TNodeType AType, TCaComponent* AComp) {
        if (TSelNode* found = AParent->FindItemByName(AName))
            return found;
        auto node = std::make_unique<TSelNode>();
        node->SetName(AName);
        node->SetNodeType(AType);
        node->SetData(AComp);
        // SetData fills all three levels from one component, but an upper node stands for many.
        // The levels below its own are blanked, so that it does not carry the values of the
        // component that happened to come first.
        if (AType == ntSpec) {
            node->SetCategory(QString());
            node->SetSubClass(QString());
        } else if (AType == ntCategory) {
            node->SetSubClass(QString());
        }
        node->SetOwner(AParent);
        // The plain pointer is taken before the move, which leaves the unique pointer empty. It
        // stays valid because the parent now owns the node.
        TSelNode* raw = node.get();
        AParent->IOwningList::Add(std::move(node));
        return raw;
    };
    // If the root is not a project this is null, and ComponentOf goes by the shape's owner
    // component.
    TCaProject* project = dynamic_cast<TCaProject*>(FCurBluePrint->GetRoot());
    TCaShapeList* shapes = FCurBluePrint->GetDigitizerShapeList();
    // A blueprint without a shape list gives an empty tree.
    for (int i = 0; shapes && i < shapes->Count(); ++i) {
        TCaComponent* comp = ComponentOf(project, dynamic_cast<TCaBaseShape*>(shapes->GetItem(i)));
        if (!comp)
            continue;
        TSelNode* spec = child(FObjectList.get(), comp->GetCompSpec(), ntSpec, comp);
        TSelNode* category = child(spec, comp->GetCompCategory(), ntCategory, comp);
        TSelNode* subClass = child(category, comp->GetCompSubClass(), ntSubClass, comp);
        (void)child(subClass, comp->GetName(), ntCompSet, comp);
    }
    // FObjectList itself is an unseen root: its children, the specialities, become the top items.
    // They are shown only after all nodes exist.
    for (int i = 0; i < FObjectList->Count(); ++i)
        AddTreeNodes(nullptr, FObjectList->GetChild(i));
}

void TfrmSelComponents::AddTreeNodes(QTreeWidgetItem* AParent, TSelNode* ANode)
{
    // The remembered state is worked out first, since the item's check box is set from it below.
    ANode->SetChecked(IsRemembered(ANode));
    auto* item = AParent ? new QTreeWidgetItem(AParent, {ANode->GetName()}) : new QTreeWidgetItem(CtBusiType, {ANode->GetName()});
    // The pointer is stored as void*, and actOKExecute casts it back to the same node type.
    // Storing a pointer to another type here would break that cast.
    item->setData(0, Qt::UserRole, QVariant::fromValue(static_cast<void*>(ANode)));
    item->setCheckState(0, ANode->GetChecked() ? Qt::Checked : Qt::Unchecked);
    for (int i = 0; i < ANode->Count(); ++i)
        AddTreeNodes(item, ANode->GetChild(i));
}

void TfrmSelComponents::actOKExecute()
{
    // The choice is read from the tree's check boxes, since the nodes' own checked state dates
    // from when the tree was built. Only component set nodes are collected, because they alone
    // name a kind of component down to its name.
    FCheckItemList.clear();
    for (QTreeWidgetItemIterator it(CtBusiType); *it; ++it) {
        auto* node = static_cast<TSelNode*>((*it)->data(0, Qt::UserRole).value<void*>());
        if ((*it)->checkState(0) == Qt::Checked && node && node->GetNodeType() == ntCompSet &&
            !FCheckItemList.contains(node))
            FCheckItemList << node;
    }
    if (FCurBluePrint) {
        // The new choice replaces the old selection instead of adding to it, so confirming with no
        // component set ticked leaves nothing selected.
        FCurBluePrint->ClearSelectState();
        TCaProject* project = dynamic_cast<TCaProject*>(FCurBluePrint->GetRoot());
        TCaShapeList* shapes = FCurBluePrint->GetDigitizerShapeList();
        for (int i = 0; shapes && i < shapes->Count(); ++i) {
            auto* shape = dynamic_cast<TCaBaseShape*>(shapes->GetItem(i));
            // Hidden shapes are not selected, even when their component matches a ticked node.
            if (!shape || !shape->GetVisible())
                continue;
            // The selection type is put right before any shape is marked, and only when it
            // differs.
            if (FCurBluePrint->GetShapeSelectedType() != sstComponentSet)
                FCurBluePrint->SetShapeSelectedType(sstComponentSet);
            TCaComponent* comp = ComponentOf(project, shape);
            if (!comp)
                continue;
            // One matching node is enough to select the shape, so the search ends there.
            for (const TSelNode* node : FCheckItemList)
                if (node->Matches(comp->GetCompSpec(), comp->GetCompCategory(), comp->GetCompSubClass(), comp->GetName())) {
                    shape->SetSelected(true);
                    break;
                }
        }
    }
    if (FLastSelList) {
        // The ticked nodes belong to this dialog's own tree and not to the caller's list, so
        // clearing that list does not touch them.
        FLastSelList->Clear();
        for (const TSelNode* node : FCheckItemList) {
            // Copies are stored, since the nodes themselves are freed with the dialog or when the
            // tree is next built. IsRemembered reads these copies to tick the same sets again.
            auto copy = std::make_unique<TSelNode>();
            copy->Assign(node);
            copy->SetOwner(FLastSelList);
            FLastSelList->IOwningList::Add(std::move(copy));
        }
    }
    accept();
}

// --- "合并管线" ----------------------------------------------------------------------------------

TfrmMergePipe::TfrmMergePipe(QWidget* AParent)
    : QDialog(AParent), FAllPipe(std::make_unique<TCaBaseItemList>()), FDataView(std::make_unique<TPlainDataView>()),
      zdpMergePipe(std::make_unique<TZephraDataProvider>(QStringLiteral("zdpMergePipe"), QStringLiteral("frmMergePipe")))
{
    setObjectName(QStringLiteral("frmMergePipe"));
    setWindowTitle(QStringLiteral("合并管线"));
    zqgMergePipe = new TZephraGrid(this);
    zqgMergePipe->setObjectName(QStringLiteral("zqgMergePipe"));
    btnOK = new QPushButton(QStringLiteral("确定"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancel = new QPushButton(QStringLiteral("取消"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("选择要保留的构件"), this));
    layout->addWidget(zqgMergePipe, 1);
    layout->addLayout(ButtonRow(btnOK, btnCancel));
    resize(500, 200);

    zdpMergePipe->AddField(QStringLiteral("Index"));
    zdpMergePipe->AddField(QStringLiteral("DigitizerName"));
    zdpMergePipe->AddField(QStringLiteral("DigitizerValue"));
    // The number is worked out from the row and not stored: row 0 shows "1", and a row without an
    // object stays blank. Other fields are left untouched.
    zdpMergePipe->OnGetProviderText = [this](TObject*, int ARow, const QString& AField, QString& AValue, int& ACode) {
        if (AField == QStringLiteral("Index")) {
            AValue = zdpMergePipe->GetRowDataObj(ARow) ? QString::number(ARow + 1) : QString();
            ACode = 0;
        }
    };
    zqgMergePipe->SetFixedCols(1);
    zqgMergePipe->SetDefaultRowHeight(18);
    zqgMergePipe->SetOptions(TGridOptions(goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRowSelect));
    // The field names have to agree with those added to the provider above. The widths add up to
    // 473, which fits the dialog's width of 500.
    const struct {
        const char* Field;
        QString Title;
        int Width;
        Qt::Alignment Align;
    } columns[] = {{"Index", QStringLiteral("序号"), 50, Qt::AlignHCenter},
                   {"DigitizerName", QStringLiteral("构件名称"), 259, Qt::AlignLeft},
                   {"DigitizerValue", QStringLiteral("数字化结果"), 164, Qt::AlignRight}};
    for (const auto& c : columns) {
        TZephraColumn* column = zqgMergePipe->AddColumn(QLatin1String(c.Field), c.Title, c.Width);
        column->SetCanEdit(false);
        column->SetAlignment(c.Align);
        QFont bold = column->Title()->Font();
        bold.setBold(true);
        column->Title()->SetFont(bold);
    }
    LinkGridToView(zqgMergePipe, zdpMergePipe.get(), FDataView.get());
    connect(btnOK, &QPushButton::clicked, this, &TfrmMergePipe::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // A double click takes the same way as the button, including the test for a usable row.
    zqgMergePipe->OnDblClick = [this](TZephraBaseGrid*) { btnOKClick(); };
}

TfrmMergePipe::~TfrmMergePipe()
{
    // The provider and the view are members and go as soon as this body ends, but the grid is a
    // child widget that QWidget deletes later. Without the unlinking it would for a while refer to
    // objects already freed.
    UnlinkGridFromView(zqgMergePipe, zdpMergePipe.get(), FDataView.get());
    FDataView->SetDataObject(nullptr);
}

bool TfrmMergePipe::InitData(const TCaShapeRefList& AFirstList, const TCaShapeRefList& ALastList)
{
    // The view lets go of the list before its items are freed, so that it does not point at dead
    // rows when InitData runs again.
    FDataView->SetDataObject(nullptr);
    FAllPipe->Clear();
    // Rows follow the first list and then the last one. With one shape in each, row 0 is the first
    // list's shape and row 1 the last list's.
    for (const TCaShapeRefList* list : {&AFirstList, &ALastList})
        for (TCaBaseShape* shape : *list) {
            auto item = std::make_unique<TMergePipeItem>();
            // A shape of another class still gets a row, with nothing filled in, so that row
            // numbers keep step with the shapes passed in.
            if (auto* drawing = dynamic_cast<TCaDrawingShape*>(shape)) {
                item->SetDigitizerName(drawing->GetDigitizerName());
                item->SetDigitizerValue(drawing->GetDigitizerValue());
            }
            item->SetOwner(FAllPipe.get());
            FAllPipe->IOwningList::Add(std::move(item));
        }
    // The view gets the list only when it is complete; then the provider binds to it and the grid
    // is redrawn.
    FDataView->SetDataObject(FAllPipe.get());
    zdpMergePipe->DataBind();
    zqgMergePipe->RefreshView();
    // Merging takes exactly two pipes. With any other number the grid is filled all the same, but
    // the caller is told false.
    return FAllPipe->Count() == 2;
}

int TfrmMergePipe::GetReserveShape() const
{
    // The grid's row is turned into the provider's. A row outside the provider's range or without
    // an object gives -1; otherwise the result is an index counted through both lists of InitData.
    const int row = zqgMergePipe->RawToProviderRow(zqgMergePipe->Row());
    return row >= 0 && row < zdpMergePipe->GetRowCount() && zdpMergePipe->GetRowDataObj(row) ? row : -1;
}

void TfrmMergePipe::btnOKClick()
{
    // The dialog closes with OK only on a usable row, so after acceptance GetReserveShape gives a
    // valid index.
    if (GetReserveShape() >= 0)
        accept();
    else
        Inform(this, QStringLiteral("请选择要保留的构件"));
}
