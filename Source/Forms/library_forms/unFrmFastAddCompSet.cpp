/*
 * Lets the user pick component classes from the library, edit their parameters and names, and add
 * the collected ones to the project. Each picked class becomes a new set that FComponentSetList
 * lists by plain pointer while FOwnedSets owns it; the two must be filled and emptied together.
 * The tree shows the collected sets, its current node decides FCurCompSet, and RefreshEditor loads
 * that set into the embedded property editor. Edits in the grid pass through BeforeSetEditText,
 * which may refuse them or choose a unique name, and then AfterSetEditText, which writes them into
 * the set. InitCompStore has to supply the project before anything can be collected. Without a
 * modal window, OK moves the sets into the project and the dialog deletes itself; in modal use
 * they stay collected here.
 */
#include "Forms/library_forms/unFrmFastAddCompSet.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/component_sets/unCaSysComponent.h"
#include "BusiModel/component_sets/unCaTemplateParamList.h"
#include "BusiModel/components/unCaCompParam.h"
#include "BusiModel/expressions/unCaCompSysInputView.h"
#include "BusiModel/expressions/unComponentNameGenerator.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/geometry/unCaSupportFormats.h"
#include "BusiModel/project/unCaProject.h"
#include "CommForm/data/unZephraDataProvider.h"
#include "CommForm/unZephraGrid.h"
#include "Forms/component_forms/unFrmCompSetProperties.h"
#include "Forms/component_forms/unFrmCompSetPropEdit.h"
#include "Forms/library_forms/unFrmComponentSet.h"
#include "Forms/library_forms/unFrmSelectSysComp.h"
#include "Forms/library_forms/unFrmSysCompSetView.h"
#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Points at the dialog constructed last. Release and the destructor reset it, but just when it
// still points at the dialog that is going, so a newer one is not lost.
TfrmFastAddCompSet* FastAddInstance = nullptr;

// Closes every top-level library selector that is open.
void CloseTopLevelSelectors()
{
    // The selector embedded in pnlLeft is a plain child widget, not a top-level one, so this loop
    // passes it by and closes just the separate windows.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* selector = qobject_cast<TfrmSelectSysComp*>(window); selector && selector->isVisible())
            selector->close();
}

} // namespace

// Null while no dialog exists, and also as soon as a dialog has been released, even though its
// deletion is still pending.
TfrmFastAddCompSet* TfrmFastAddCompSet::Instance() { return FastAddInstance; }

// Builds the controls first and then the two embedded forms, since each form needs its host panel
// as parent. The signals are connected last, when the objects their handlers use exist.
TfrmFastAddCompSet::TfrmFastAddCompSet(QWidget* AParent)
    : QDialog(AParent), FComponentSetList(std::make_unique<TCaComponentSetList>(false))
{
    FastAddInstance = this;
    setObjectName(QStringLiteral("frmFastAddCompSet"));
    setWindowTitle(QStringLiteral("添加工程构件类"));
    setWindowFlag(Qt::Window);
    resize(1260, 620);

    pnlLeft = new QWidget(this);
    pnlLeft->setObjectName(QStringLiteral("pnlLeft"));
    pnlLeft->setFixedWidth(440);
    btnCollapse = new QToolButton(this);
    btnCollapse->setObjectName(QStringLiteral("btnCollapse"));
    btnCollapse->setAutoRaise(true);
    btnCollapse->setFixedWidth(12);
    btnCollapse->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    lblHeader = new QLabel(QStringLiteral("已选构件类"), this);
    lblHeader->setObjectName(QStringLiteral("lblHeader"));
    lblHeader->setFrameShape(QFrame::StyledPanel);
    lblHeader->setMinimumHeight(24);
    lblHeader->setAlignment(Qt::AlignCenter);
    tvCompListView = new QTreeWidget(this);
    tvCompListView->setObjectName(QStringLiteral("tvCompListView"));
    tvCompListView->setHeaderHidden(true);
    tvCompListView->setRootIsDecorated(false);
    tvCompListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvCompListView->setContextMenuPolicy(Qt::CustomContextMenu);
    // With tracking on, mouse moves arrive without a pressed button. The eventFilter needs this to
    // end a cell edit as soon as the pointer passes over the list.
    tvCompListView->setMouseTracking(true);
    tvCompListView->viewport()->installEventFilter(this);
    pmCompList = new QMenu(this);
    pmCompList->setObjectName(QStringLiteral("pmCompList"));
    pmCompList->addAction(QStringLiteral("删除"), this, &TfrmFastAddCompSet::DeleteSelected);
    pnlEdit = new QWidget(this);
    pnlEdit->setObjectName(QStringLiteral("pnlEdit"));
    // The editor is a child of this panel, and its name-change event is caught here by
    // eventFilter, which answers through the event's accepted flag.
    pnlEdit->installEventFilter(this);
    lblNote = new QLabel(QStringLiteral(" 注：工程构件窗体根据系统编号窗体定位的页签来显示对应专业的工程构件类"), this);
    lblNote->setObjectName(QStringLiteral("lblNote"));
    btnOK = new QPushButton(QStringLiteral("确定"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancel = new QPushButton(QStringLiteral("取消"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    // Push buttons in a QDialog are auto-default, so Enter pressed while editing a value could
    // otherwise click OK or Cancel.
    btnOK->setAutoDefault(false);
    btnCancel->setAutoDefault(false);

    auto* layout = new QVBoxLayout(this);
    auto* body = new QHBoxLayout;
    body->setSpacing(2);
    body->addWidget(pnlLeft);
    body->addWidget(btnCollapse);
    auto* listColumn = new QVBoxLayout;
    listColumn->addWidget(lblHeader);
    listColumn->addWidget(tvCompListView, 1);
    auto* listPanel = new QWidget(this);
    listPanel->setLayout(listColumn);
    listColumn->setContentsMargins(0, 0, 0, 0);
    listPanel->setFixedWidth(200);
    body->addWidget(listPanel);
    body->addWidget(pnlEdit, 1);
    layout->addLayout(body, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(lblNote);
    bottom->addStretch(1);
    bottom->addWidget(btnOK);
    bottom->addWidget(btnCancel);
    layout->addLayout(bottom);

    // The property editor without its own buttons, its grid's edits checked here.
    FSysInputParamEditForm = new TfrmCompSetPropEdit(pnlEdit);
    FSysInputParamEditForm->btnOK->hide();
    FSysInputParamEditForm->btnCancel->hide();
    FSysInputParamEditForm->setWindowFlags(Qt::Widget);
    auto* editLayout = new QVBoxLayout(pnlEdit);
    editLayout->setContentsMargins(0, 0, 0, 0);
    editLayout->addWidget(FSysInputParamEditForm);
    TfrmCompSetProperties* frame = FSysInputParamEditForm->frmCompSetProperties;
    TZephraGrid* grid = frame->zqgParamExpr;
    grid->Columns()->GetColumn(0)->SetWidth(150);
    // Both hooks hang on this provider type. With another provider the cast gives null and edits
    // would be neither checked by BeforeSetEditText nor written to the set by AfterSetEditText.
    if (auto* provider = dynamic_cast<TZephraDataProvider*>(grid->GetProvider())) {
        provider->OnBeforeSetProviderEidtText = [this](TObject* ASender, int ARow, const QString& AField, QVariant& AValue,
                                                       int& AResult) { BeforeSetEditText(ASender, ARow, AField, AValue, AResult); };
        provider->OnAfterSetProviderEidtText = [this](TObject*, int, const QString&, QVariant&, int&) { AfterSetEditText(); };
    }
    frame->SetReadOnly(false);
    // Changing the window flags of a widget hides it, so the embedded form has to be shown
    // explicitly afterwards.
    FSysInputParamEditForm->show();

    FSelectSysComponentSet = new TfrmSelectSysComp(pnlLeft);
    // Without the window flag the selector sits in the layout of pnlLeft and does not count as a
    // top-level window for CloseTopLevelSelectors.
    FSelectSysComponentSet->setWindowFlags(Qt::Widget);
    auto* leftLayout = new QVBoxLayout(pnlLeft);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(FSelectSysComponentSet);
    FSelectSysComponentSet->show();
    FSelectSysComponentSet->pnlBottom->hide();

    // ToggleSelector shifts the window edge by this width, 440 at the start.
    PnlWidth = pnlLeft->width();
    IsCancel = false;
    FIsChangeSpec = false;
    btnCollapse->setArrowType(Qt::LeftArrow);
    btnCollapse->setToolTip(QStringLiteral("隐藏<构件库>列表"));

    connect(btnCollapse, &QToolButton::clicked, this, &TfrmFastAddCompSet::ToggleSelector);
    connect(btnOK, &QPushButton::clicked, this, &TfrmFastAddCompSet::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmFastAddCompSet::btnCancelClick);
    // Runs on a change made by the user or by code. Methods that set FCurCompSet themselves block
    // the tree's signals, so that the editor is not reloaded halfway through a change.
    connect(tvCompListView, &QTreeWidget::currentItemChanged, this, [this] { ListSelectionChanged(); });
    connect(tvCompListView, &QTreeWidget::itemDoubleClicked, this, [this] { DeleteSelected(); });
    connect(tvCompListView, &QTreeWidget::customContextMenuRequested, this, [this](const QPoint& APos) {
        if (tvCompListView->currentItem())
            pmCompList->popup(tvCompListView->viewport()->mapToGlobal(APos));
    });
}

// The pointers leave FComponentSetList before FOwnedSets frees the sets, so the list does not hold
// a pointer to a deleted set.
TfrmFastAddCompSet::~TfrmFastAddCompSet()
{
    CloseTopLevelSelectors();
    // Release defers the deletion, so another dialog may have been constructed by now; its pointer
    // must stay.
    if (FastAddInstance == this)
        FastAddInstance = nullptr;
    // The editor points into a collected class: it goes before them.
    delete FSysInputParamEditForm;
    FComponentSetList->Clear();
    FOwnedSets.clear();
}

// Hands the project to the selector, to this dialog and to the editor, and returns the selector's
// answer. The project is stored even when that answer is false. Until this has run, AddSysCompSet
// returns null and btnOKClick does nothing.
bool TfrmFastAddCompSet::InitCompStore(TCaProject* AProject, unCaCompSetPageView::TCaBasePageViewItem* ASelItem,
                                       bool IsShowCustom)
{
    const bool result = FSelectSysComponentSet->InitData(AProject, ASelItem, IsShowCustom);
    FCaProject = AProject;
    FSysInputParamEditForm->frmCompSetProperties->SetProject(AProject);
    return result;
}

// Null without a project, or when the project's list is not a TCaComponentSetList.
TCaComponentSetList* TfrmFastAddCompSet::ProjectSets() const
{
    return FCaProject ? dynamic_cast<TCaComponentSetList*>(FCaProject->GetComponentSetList()) : nullptr;
}

// Asks whether the application has an active modal widget at all, not whether this dialog is it.
// The answer decides what closing does: in modal use the collected sets stay in the dialog after
// OK and it is not released; otherwise they go to the project and the dialog is deleted.
bool TfrmFastAddCompSet::IsModalUse() const { return QApplication::activeModalWidget() != nullptr; }

bool TfrmFastAddCompSet::AutoNaming() const { return FSysInputParamEditForm->chkAutoName->isChecked(); }

// --- Collecting --------------------------------------------------------------------------------

TCaComponentSet* TfrmFastAddCompSet::AddSysCompSet(TCaSysComponentSet* ASysCompSet)
{
    TCaComponentSetList* projectSets = ProjectSets();
    if (!FCaProject || !projectSets || !ASysCompSet)
        return nullptr;
    // The local pointer owns the set until FOwnedSets takes it over, so each early return frees a
    // set that was not collected.
    auto set = std::make_unique<TCaComponentSet>();
    TCaComponentSet* raw = set.get();
    try {
        set->SetOwner(FComponentSetList.get());
        set->AssignSysCompSet(ASysCompSet);
        // One set from a speciality other than the project's current one is enough to make
        // btnOKClick ask about the target speciality.
        if (set->GetCompSpec() != FCaProject->GetCurPrjSpec())
            FIsChangeSpec = true;
        set->SetCompColor(qint32(TColorBuild::GetRandomColor()));
        const QString spec = set->GetCompSpec();
        // The name is first made unique among the project's sets, then that result among the
        // collected ones, both within the set's speciality. The set is not in the list yet, so its
        // own name cannot get in the way.
        set->SetName(FComponentSetList->GetUniqueName(projectSets->GetUniqueName(set->GetName(), spec), spec));
        set->SetDefaultIconFileName(ASysCompSet->GetDefaultIconFileName());
        set->SetDefaultThumbnailFileName(ASysCompSet->GetDefaultThumbnailFileName());
        set->SetDefaultPictureFileName(ASysCompSet->GetDefaultPictureFileName());
        if (FComponentSetList->Add(raw) < 0)
            return nullptr;
        FOwnedSets.push_back(std::move(set));
    } catch (const std::exception&) {
        // The set may already be listed when the failure comes. It is taken out before the local
        // pointer destroys it, or the list would keep a dangling pointer.
        if (FComponentSetList->IndexOf(raw) >= 0)
            (void)FComponentSetList->Extract(raw);
        return nullptr;
    }
    auto* node = new QTreeWidgetItem(tvCompListView, QStringList{raw->GetName()});
    // The node carries the bare address of the set. NodeSet turns it back and checks it against
    // the list before use.
    node->setData(0, Qt::UserRole, QVariant::fromValue(quintptr(raw)));
    FCurCompSet = raw;
    {
        // FCurCompSet is already set and RefreshEditor follows, so the selection signal would just
        // load the editor twice.
        const QSignalBlocker block(tvCompListView);
        tvCompListView->setCurrentItem(node);
    }
    RefreshEditor();
    // Ticking the box names the class by the rule, when one applies; the editor tells of
    // the name with message 1138.
    if (FSysInputParamEditForm->HasRenameRule()) {
        FSysInputParamEditForm->chkAutoName->setChecked(true);
        FSysInputParamEditForm->AutoNameClicked();
    }
    return raw;
}

// The stored address is first only compared with the list's entries, not followed. A node whose
// set has left the list, or an empty node, gives null instead of a dangling pointer.
TCaComponentSet* TfrmFastAddCompSet::NodeSet(const QTreeWidgetItem* ANode) const
{
    if (!ANode)
        return nullptr;
    auto* set = reinterpret_cast<TCaComponentSet*>(ANode->data(0, Qt::UserRole).value<quintptr>());
    return FComponentSetList->IndexOf(set) >= 0 ? set : nullptr;
}

// Goes through NodeSet, so a set is found only while it is still in FComponentSetList. Look up the
// node before extracting the set.
QTreeWidgetItem* TfrmFastAddCompSet::NodeOf(const TCaComponentSet* ASet) const
{
    for (int i = 0; i < tvCompListView->topLevelItemCount(); ++i)
        if (NodeSet(tvCompListView->topLevelItem(i)) == ASet)
            return tvCompListView->topLevelItem(i);
    return nullptr;
}

// With no current node FCurCompSet becomes null and the editor is emptied.
void TfrmFastAddCompSet::ListSelectionChanged()
{
    FCurCompSet = NodeSet(tvCompListView->currentItem());
    RefreshEditor();
}

// Loads FCurCompSet into the editor, or detaches the editor when it is null. Callers about to free
// or hand over sets therefore clear FCurCompSet and call this first, as the editor points into the
// set it shows.
void TfrmFastAddCompSet::RefreshEditor()
{
    TfrmCompSetProperties* frame = FSysInputParamEditForm->frmCompSetProperties;
    FSysInputParamEditForm->InitData(FCurCompSet, true);
    if (!FCurCompSet)
        frame->InitData(nullptr);
    frame->RefreshData();
}

// Removes the current set in a fixed order: detach the editor, take the set off the list, free it,
// then delete its node. It does nothing when the editor shows no object.
void TfrmFastAddCompSet::DeleteSelected()
{
    QTreeWidgetItem* node = tvCompListView->currentItem();
    TCaComponentSet* set = NodeSet(node);
    if (!node || !set || !FSysInputParamEditForm->frmCompSetProperties->GetDataObj())
        return;
    const int index = tvCompListView->indexOfTopLevelItem(node);
    // The node below is selected next, or else the one above. With three nodes, deleting index 2
    // finds nothing at 3 and takes index 1; with a single node both lookups give null and the
    // selection becomes empty.
    QTreeWidgetItem* next = tvCompListView->topLevelItem(index + 1);
    if (!next)
        next = tvCompListView->topLevelItem(index - 1);
    {
        const QSignalBlocker block(tvCompListView);
        FCurCompSet = nullptr;
        RefreshEditor();
        (void)FComponentSetList->Extract(set);
        std::erase_if(FOwnedSets, [set](const std::unique_ptr<TCaComponentSet>& AOwned) { return AOwned.get() == set; });
        delete tvCompListView->takeTopLevelItem(index);
        tvCompListView->setCurrentItem(next);
    }
    // The signals were blocked during the removal, so the newly selected set is loaded by hand.
    ListSelectionChanged();
}

// Drops the collected sets without asking. The editor lets go of its set first, and the tree is
// cleared with signals blocked so that no handler selects a set that is about to be freed.
void TfrmFastAddCompSet::DiscardCollected()
{
    {
        const QSignalBlocker block(tvCompListView);
        FCurCompSet = nullptr;
        RefreshEditor();
        tvCompListView->clear();
    }
    FComponentSetList->Clear();
    FOwnedSets.clear();
}

// Takes one set out of the dialog and gives its ownership to the caller; null when the dialog does
// not own it.
std::unique_ptr<TCaComponentSet> TfrmFastAddCompSet::TakeCompSet(TCaComponentSet* ASet)
{
    const auto it = std::find_if(FOwnedSets.begin(), FOwnedSets.end(),
                                 [ASet](const std::unique_ptr<TCaComponentSet>& AOwned) { return AOwned.get() == ASet; });
    if (it == FOwnedSets.end())
        return nullptr;
    if (ASet == FCurCompSet) {
        const QSignalBlocker block(tvCompListView);
        FCurCompSet = nullptr;
        RefreshEditor();
    }
    // The node has to go before the set is extracted, because NodeOf no longer finds a set that
    // has left the list.
    delete NodeOf(ASet);
    (void)FComponentSetList->Extract(ASet);
    std::unique_ptr<TCaComponentSet> set = std::move(*it);
    FOwnedSets.erase(it);
    // The owner was FComponentSetList, which dies with the dialog while the set may live on.
    set->SetOwner(nullptr);
    return set;
}

void TfrmFastAddCompSet::Clear()
{
    ClearSysCompSetFilter();
    DiscardCollected();
}

// Resets the instance pointer at once, so that Instance does not return a dialog that is waiting
// for deletion. Deletion is deferred because the dialog's own click handlers call this and go on
// running afterwards.
void TfrmFastAddCompSet::Release()
{
    if (FastAddInstance == this)
        FastAddInstance = nullptr;
    hide();
    deleteLater();
}

// --- The selector panel ------------------------------------------------------------------------

bool TfrmFastAddCompSet::SelectorShown() const { return !pnlLeft->isHidden(); }

// Moves just the left window edge, so the list and editor stay in place on the screen. With the
// left edge at 100, a width of 1260 and a panel of 440, hiding asks for a left edge of 540 and a
// width of 820; showing reverses it.
void TfrmFastAddCompSet::ToggleSelector()
{
    if (SelectorShown()) {
        pnlLeft->hide();
        lblNote->hide();
        btnCollapse->setArrowType(Qt::RightArrow);
        btnCollapse->setToolTip(QStringLiteral("显示<构件库>列表"));
        setGeometry(geometry().adjusted(PnlWidth, 0, 0, 0));
    } else {
        PnlWidth = pnlLeft->width();
        setGeometry(geometry().adjusted(-PnlWidth, 0, 0, 0));
        pnlLeft->show();
        lblNote->show();
        btnCollapse->setArrowType(Qt::LeftArrow);
        btnCollapse->setToolTip(QStringLiteral("隐藏<构件库>列表"));
    }
}

// --- Events ------------------------------------------------------------------------------------

bool TfrmFastAddCompSet::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    // Accepted tells the editor that the name stands as entered, ignored that it clashed. The
    // event ends here in both cases.
    if (AWatched == pnlEdit && AEvent->type() == QEvent::Type(TfrmCompSetPropEdit::CompSetNameChangedEvent)) {
        AEvent->setAccepted(CompSetNameChanged() == 1);
        return true;
    }
    if (AWatched == tvCompListView->viewport() && AEvent->type() == QEvent::MouseMove)
        FSysInputParamEditForm->frmCompSetProperties->zqgParamExpr->SetEditorMode(false);
    return QDialog::eventFilter(AWatched, AEvent);
}

// Returns 1 when the editor's name is free, or when there is no set or node to rename, and 0 on a
// clash with a collected or project set of the same speciality. With automatic naming the clash is
// already resolved by a unique name, yet the result is still 0.
int TfrmFastAddCompSet::CompSetNameChanged()
{
    TfrmCompSetProperties* frame = FSysInputParamEditForm->frmCompSetProperties;
    TCaComponentSet* set = frame->GetCompSet();
    QTreeWidgetItem* node = tvCompListView->currentItem();
    TCaComponentSetList* projectSets = ProjectSets();
    if (!set || !node)
        return 1;
    const QString name = frame->GetCompName();
    const QString spec = set->GetCompSpec();
    const bool collectedClash = FComponentSetList->IsExistsCompName(set, name, spec);
    const bool projectClash = projectSets && projectSets->IsExistsCompName(set, name, spec);
    if (collectedClash || projectClash) {
        // The branch that asks the project's list runs only when projectClash is true, which
        // implies that projectSets is not null.
        if (AutoNaming()) {
            const QString unique = collectedClash ? FComponentSetList->GetUniqueName(name, spec)
                                                  : projectSets->GetUniqueName(name, spec);
            frame->SetCompNameManual(unique);
            set->SetName(unique);
            if (FCurCompSet)
                FCurCompSet->SetName(unique);
            node->setText(0, unique);
        } else {
            MessageDlgOwned(QStringLiteral("构件名称在已添加的构件类列表中已存在！"), mtWarning, MsgDlgButtons({mbOK}), this);
        }
        return 0;
    }
    node->setText(0, name);
    if (FCurCompSet)
        FCurCompSet->SetName(node->text(0));
    return 1;
}

// --- Checks of an edited value -----------------------------------------------------------------

void TfrmFastAddCompSet::Refuse(const QString& AText, int& HRValue) const
{
    MessageDlgOwned(AText, mtWarning, MsgDlgButtons({mbOK}), FSysInputParamEditForm->frmCompSetProperties->zqgParamExpr);
    // The value travels back to the provider by reference. BeforeSetEditText likewise treats a
    // non-zero value from the frame as a refusal and stops.
    HRValue = -1;
}

// Puts a unique name into the edited parameter lists and remembers it in NewName. GeneralCheck
// gives it to the set, and AfterSetEditText writes it into the lists once more after the edit.
// Without a set or lists NewName stays as it was.
void TfrmFastAddCompSet::TakeUniqueName(const TCaComponentSetList* AList, const QString& AName)
{
    TCaTemplateParamList* lists = FSysInputParamEditForm->frmCompSetProperties->TemplateParamList();
    if (!AList || !lists || !FCurCompSet)
        return;
    lists->SetParamExpr(AList->GetUniqueName(AName, FCurCompSet->GetCompSpec()));
    NewName = lists->GetParamExpr();
}

// Works out the name the set would get if the parameter had the new value, using a temporary
// parameter list before the grid has stored that value. An empty APart means the top list,
// otherwise the child list of that name. AFound tells a missing parameter from a rule that yields
// no name; both return an empty string.
QString TfrmFastAddCompSet::GeneratedName(const QString& APart, const QString& ACode, const QString& AValue, bool& AFound) const
{
    AFound = false;
    TCaTemplateComponent* current = FCurCompSet ? FCurCompSet->GetCurrentTemplate() : nullptr;
    if (!current)
        return QString();
    TCaTemplateParamList temp;
    temp.AddCompSysInputParam(current);
    TCaTemplateParamList* holder = &temp;
    if (!APart.isEmpty()) {
        // With no child of that name the holder stays null, the parameter search below is skipped
        // and AFound remains false.
        holder = nullptr;
        for (int i = 0; i < temp.ChildCount() && !holder; ++i)
            if (temp.GetChildList(i)->GetCompName().compare(APart, Qt::CaseInsensitive) == 0)
                holder = temp.GetChildList(i);
    }
    for (int k = 0; holder && k < holder->ParamCount() && !AFound; ++k)
        if (holder->GetInputParam(k)->GetParamCode().compare(ACode, Qt::CaseInsensitive) == 0) {
            holder->GetInputParam(k)->SetParamExpr(AValue);
            AFound = true;
        }
    if (!AFound)
        return QString();
    const TComponentNameGenerator generator;
    return generator.GenComponentNameExpr(&temp) ? temp.GetAutoName() : QString();
}

namespace {

// The list of the input parameter among the lists of the set; none when none.
TCaTemplateParamList* ListHolding(TCaTemplateParamList* ATop, const TCaCompSysInputParam* AParam)
{
    // Compares addresses, not codes, so equal parameter codes in different lists are not mixed up.
    const auto holds = [AParam](const TCaTemplateParamList* AList) {
        for (int i = 0; i < AList->ParamCount(); ++i)
            if (AList->GetInputParam(i) == AParam)
                return true;
        return false;
    };
    if (!ATop)
        return nullptr;
    if (holds(ATop))
        return ATop;
    // Only the direct children are searched; a parameter held any deeper gives null.
    for (int i = 0; i < ATop->ChildCount(); ++i)
        if (holds(ATop->GetChildList(i)))
            return ATop->GetChildList(i);
    return nullptr;
}

} // namespace

// Runs before the grid stores a value. The frame's own check comes first, then the rule against an
// empty list, then the name checks; the first refusal ends it.
void TfrmFastAddCompSet::BeforeSetEditText(TObject* Sender, int ARow, const QString& FieldName, QVariant& Value, int& HRValue)
{
    // A name left from an earlier edit would otherwise be written into the set by this one.
    NewName.clear();
    TfrmCompSetProperties* frame = FSysInputParamEditForm->frmCompSetProperties;
    frame->zdpParamBeforeSetProviderEidtText(Sender, ARow, FieldName, Value, HRValue);
    if (HRValue != 0 || !FCurCompSet)
        return;
    TCaBasePageViewItem* row = frame->ProviderRowItem(ARow);
    if (!row)
        return;
    const QString value = Value.toString();
    auto* input = dynamic_cast<TCaCompSysInputParam*>(row->GetDataObj());
    TCaTemplateParamList* holder = input ? ListHolding(frame->TemplateParamList(), input) : nullptr;
    // An emptied parameter is accepted as long as another one in the same list has text. With the
    // values "100" and "50" either may be cleared; with "100" and blanks, clearing "100" is
    // refused, because the other trims to nothing.
    if (value.isEmpty() && holder) {
        bool another = false;
        for (int i = 0; i < holder->ParamCount() && !another; ++i)
            another = holder->GetInputParam(i) != input && !holder->GetInputParam(i)->GetParamExpr().trimmed().isEmpty();
        if (!another) {
            Refuse(QStringLiteral("该输入参数不能为空或者全为空格！"), HRValue);
            return;
        }
    }
    CheckNames(row, value, HRValue);
}

// Picks the check by the kind of row: a parameter in a child list, a parameter in the top list, or
// a name row. Other rows go straight to GeneralCheck. FCurCompSet must not be null, which
// BeforeSetEditText has made sure of.
void TfrmFastAddCompSet::CheckNames(TCaBasePageViewItem* ARow, const QString& AValue, int& HRValue)
{
    TfrmCompSetProperties* frame = FSysInputParamEditForm->frmCompSetProperties;
    TCaTemplateParamList* top = frame->TemplateParamList();
    TCaComponentSetList* projectSets = ProjectSets();
    const QString spec = FCurCompSet->GetCompSpec();
    const QString clashText = QStringLiteral("构件名称在已添加的构件类列表中已存在，请重新输入！");
    auto* input = dynamic_cast<TCaCompSysInputParam*>(ARow->GetDataObj());
    TCaTemplateParamList* holder = input ? ListHolding(top, input) : nullptr;

    if (input && holder && ARow->GetLevel() == 2 && holder != top) {
        bool found = false;
        const QString name = GeneratedName(holder->GetCompName(), input->GetParamCode(), AValue, found);
        if (!found || name.isEmpty())
            return;
        if (AutoNaming() && projectSets && projectSets->IsExistsCompName(FCurCompSet, name, spec)) {
            Refuse(QStringLiteral("根据参数自动命名的构件名称已存在!"), HRValue);
            return;
        }
        // With automatic naming the generated name is what the set would be called, so that is
        // compared; otherwise the entered text is.
        const QString candidate = AutoNaming() ? name : AValue;
        if (FComponentSetList->IsExistsCompName(FCurCompSet, candidate, spec)) {
            if (AutoNaming())
                TakeUniqueName(FComponentSetList.get(), candidate);
            else
                Refuse(clashText, HRValue);
            return;
        }
    } else if (input && holder == top) {
        bool found = false;
        const QString name = GeneratedName(QString(), input->GetParamCode(), AValue, found);
        if (name.isEmpty())
            return;
        if (AutoNaming()) {
            if (projectSets && projectSets->IsExistsCompName(FCurCompSet, name, spec))
                TakeUniqueName(projectSets, name);
            if (FComponentSetList->IsExistsCompName(FCurCompSet, name, spec)) {
                Refuse(clashText, HRValue);
                return;
            }
        }
        // This parameter holds the class name itself, so the entered text is compared directly,
        // besides any generated name.
        if (input->GetParamCode() == QStringLiteral("构件名称") && FComponentSetList->IsExistsCompName(FCurCompSet, AValue, spec)) {
            Refuse(clashText, HRValue);
            return;
        }
    } else if (auto* list = ARow->NameRowList() ? dynamic_cast<TCaTemplateParamList*>(ARow->GetDataObj()) : nullptr) {
        // A list with an owner is one part among siblings and is compared with their names. A list
        // without one names the whole class and is compared with the project's sets.
        auto* owner = dynamic_cast<TCaTemplateParamList*>(list->GetOwner());
        if (owner) {
            for (int i = 0; i < owner->ChildCount(); ++i)
                if (owner->GetChildList(i) != list && SameText(owner->GetChildList(i)->GetParamExpr(), AValue)) {
                    Refuse(QStringLiteral("当前构件名称与其它构件重名,请重新输入！"), HRValue);
                    return;
                }
        } else if (projectSets && projectSets->IsExistsCompName(FCurCompSet, AValue, spec)) {
            Refuse(QStringLiteral("当前构件名称与其它构件重名,请重新输入！"), HRValue);
            return;
        }
        if (FComponentSetList->IsExistsCompName(FCurCompSet, AValue, spec)) {
            Refuse(clashText, HRValue);
            return;
        }
    }
    GeneralCheck(HRValue);
}

// Gives the set a name chosen by TakeUniqueName, then compares the set's name with the collected
// ones. On a clash automatic naming picks another name, which AfterSetEditText then writes to the
// lists; manual naming refuses the edit.
void TfrmFastAddCompSet::GeneralCheck(int& HRValue)
{
    if (!NewName.isEmpty())
        FCurCompSet->SetName(NewName);
    if (FComponentSetList->IsExistsCompName(FCurCompSet, FCurCompSet->GetName(), FCurCompSet->GetCompSpec())) {
        if (AutoNaming())
            TakeUniqueName(FComponentSetList.get(), FCurCompSet->GetName());
        else
            Refuse(QStringLiteral("构件名称在已添加的构件类列表中已存在，请重新输入！"), HRValue);
    }
}

// Runs after the grid has stored the value and carries the editor's lists and parameters over to
// the set, then recalculates the project and updates the node's text.
void TfrmFastAddCompSet::AfterSetEditText()
{
    TfrmCompSetProperties* frame = FSysInputParamEditForm->frmCompSetProperties;
    TCaTemplateParamList* lists = frame->TemplateParamList();
    if (!FCurCompSet || !lists)
        return;
    // Comes before UpdateAllSysInputParam, so that the set receives the unique name and not the
    // clashing one.
    if (!NewName.isEmpty())
        lists->SetParamExpr(NewName);
    FCurCompSet->UpdateAllSysInputParam(lists);
    QList<TObject*> params;
    for (TCaCompParam* p : frame->ParamList())
        params.append(p);
    FCurCompSet->UpdateParamList(params);
    if (FCaProject) {
        FCaProject->Calc();
        FCaProject->NotifyObservers(nullptr);
    }
    if (QTreeWidgetItem* node = tvCompListView->currentItem())
        node->setText(0, lists->GetParamExpr());
    // The grid is still inside its edit: its rows are rebuilt once the edit has ended.
    QMetaObject::invokeMethod(
        this, [guard = QPointer<TfrmFastAddCompSet>(this)] {
            if (guard)
                guard->FSysInputParamEditForm->frmCompSetProperties->zqgParamExpr->RefreshView();
        },
        Qt::QueuedConnection);
}

// --- Adding and closing ------------------------------------------------------------------------

void TfrmFastAddCompSet::SetAdditionalCoefficient(TCaComponentSet* ASet) const
{
    const QString subClass = ASet->GetCompSubClass();
    const QString spec = ASet->GetCompSpec();
    const QString original = ASet->GetOriCompSpec();
    double coef = 0;
    if (SameText(subClass, QStringLiteral("电缆"))) {
        // The set's present speciality is looked up first. The original one is tried only if that
        // fails and it is a different, non-empty speciality, as for a class that was moved to the
        // project's current speciality.
        if (!FCaProject->GetRuleGenAdditionalCoefficientForCable(coef, spec) && !original.isEmpty() && original != spec)
            (void)FCaProject->GetRuleGenAdditionalCoefficientForCable(coef, original);
    } else if (SameText(subClass, QStringLiteral("接地装置")) || SameText(subClass, QStringLiteral("避雷装置"))) {
        if (!FCaProject->GetRuleGenAdditionalCoefficientForLightning(coef, spec) && !spec.isEmpty() && spec != original)
            (void)FCaProject->GetRuleGenAdditionalCoefficientForLightning(coef, original);
    } else {
        // Other subclasses keep the coefficient they have.
        return;
    }
    ASet->UpdateAdditionalCoefficient(coef);
}

// Without a modal window this moves the sets into the project, selects the one that was being
// edited and releases the dialog. In modal use it changes at most their speciality and leaves them
// collected, where TakeCompSet can fetch them.
void TfrmFastAddCompSet::btnOKClick()
{
    if (!FCaProject)
        return;
    // Read once at the start, so that the whole click follows the same course whatever windows
    // open or close on the way.
    const bool modal = IsModalUse();
    if (FComponentSetList->Count() > 0) {
        const QString current = FCaProject->GetCurPrjSpec();
        bool toCurrent = false;
        // Asked only when a class came from another speciality. Answering no leaves each set in
        // its own.
        if (FIsChangeSpec)
            toCurrent = MessageDlgOwned(QStringLiteral("是否添加构件类到") + current + QStringLiteral("专业？"), mtConfirmation,
                                        MsgDlgButtons({mbYes, mbNo}), this)
                        == mrYes;
        // In modal use the sets are not transferred below, so their speciality is changed here;
        // otherwise the transfer loop does it.
        if (toCurrent && modal)
            for (int i = 0; i < FComponentSetList->Count(); ++i)
                FComponentSetList->GetSet(i)->SetCompSpec(current);
        try {
            if (!modal) {
                TfrmCompSetProperties* frame = FSysInputParamEditForm->frmCompSetProperties;
                // Brings the editor's values into the current set before the editor is detached
                // from it.
                frame->UpdateParamResultData();
                if (TCaTemplateParamList* lists = frame->TemplateParamList(); FCurCompSet && lists) {
                    FCurCompSet->UpdateAllSysInputParam(lists);
                    QList<TObject*> params;
                    for (TCaCompParam* p : frame->ParamList())
                        params.append(p);
                    FCurCompSet->UpdateParamList(params);
                }
                // Remembered because FCurCompSet is cleared next. The pointer stays usable after
                // the transfer, as only the ownership of the set changes.
                TCaComponentSet* selected = FCurCompSet;
                {
                    const QSignalBlocker block(tvCompListView);
                    FCurCompSet = nullptr;
                    RefreshEditor();
                    tvCompListView->clear();
                }
                TCaComponentSetList* sets = ProjectSets();
                // Takes the first entry each time, since extracting moves the rest up, until the
                // list is empty.
                while (FComponentSetList->Count() > 0) {
                    TCaComponentSet* set = FComponentSetList->GetSet(0);
                    if (toCurrent)
                        set->SetCompSpec(current);
                    // Follows the change of speciality, because the coefficient is looked up by
                    // the set's present one.
                    SetAdditionalCoefficient(set);
                    (void)FComponentSetList->Extract(set);
                    // Relies on FOwnedSets having the same order as FComponentSetList: its front
                    // must be the set just extracted, or the wrong one would be handed over.
                    std::unique_ptr<TCaComponentSet> owned = std::move(FOwnedSets.front());
                    FOwnedSets.erase(FOwnedSets.begin());
                    owned->SetOwner(sets);
                    (void)sets->IOwningList::Add(std::move(owned));
                }
                if (selected) {
                    sets->SetCurrentCompSet(selected);
                    FCaProject->SetCurPrjSepc(selected->GetCompSpec());
                    for (QWidget* window : QApplication::topLevelWidgets())
                        if (auto* panel = window->findChild<TfrmComponentSet*>(); panel && window != this) {
                            // The event is posted, not sent, so the panel handles it after this
                            // click is done and the sets are in the project. Qt deletes the event.
                            // Only the first other window that holds such a panel is told.
                            QCoreApplication::postEvent(panel, new QEvent(WM_CompSetAfterFastAdd));
                            break;
                        }
                    FCaProject->NotifyObservers(nullptr);
                }
            }
            CloseTopLevelSelectors();
            if (!modal)
                Release();
        } catch (const std::exception&) {
            // Drops the sets still collected; those already moved to the project have left both
            // lists and are not touched. The dialog is released without being accepted.
            DiscardCollected();
            Release();
            return;
        }
    } else if (!modal) {
        Release();
    }
    // Still valid after Release, which only schedules the deletion.
    accept();
}

// Asks first if anything is collected, and leaves the dialog unchanged when the user backs out.
void TfrmFastAddCompSet::btnCancelClick()
{
    if (FComponentSetList->Count() > 0
        && MessageDlgOwned(QStringLiteral("确定不添加到工程构件？"), mtConfirmation, MsgDlgButtons({mbOK, mbCancel}), this) == mrCancel)
        return;
    const bool modal = IsModalUse();
    DiscardCollected();
    if (!modal)
        Release();
    IsCancel = true;
    // Calls the base class directly, since the override would go through its own closing steps
    // again after the question has been answered and the sets dropped.
    QDialog::reject();
}

// Reached by Esc and by closing the window, so these ask and clean up as the Cancel button does.
void TfrmFastAddCompSet::reject()
{
    // After accept the result is Accepted, so a later close neither asks nor discards the sets
    // that modal use has left here.
    if (result() != QDialog::Accepted) {
        const bool modal = IsModalUse();
        if (FComponentSetList->Count() > 0 && (!modal || !IsCancel)
            && MessageDlgOwned(QStringLiteral("确定不添加到工程构件？"), mtConfirmation, MsgDlgButtons({mbOK, mbCancel}), this)
                   == mrCancel)
            return;
        DiscardCollected();
        if (!modal)
            Release();
    }
    QDialog::reject();
}
