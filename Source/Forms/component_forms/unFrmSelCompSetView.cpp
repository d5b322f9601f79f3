/*
 * Offers the sets of the system and custom libraries through a speciality combo, a classification
 * tree and a list. InitData stores both libraries and fills the combo, RebuildTree builds the full
 * item tree under FRootItem, and FillTreeView shows the part the combo selects. The current node
 * determines the list, and the selected row is passed to SysCmpProp. SetFilter has to run before
 * InitData, because RebuildTree reads the lists it gathers. A new search rebuilds the items, while
 * a new speciality only refills the widget.
 */
#include "Forms/component_forms/unFrmSelCompSetView.h"
#include "BusiModel/component_sets/unCaCompBusiType.h"
#include "BusiModel/component_sets/unCaComponentStore.h"
#include "BusiModel/component_sets/unCaSysComponent.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/project/unCaProject.h"
#include "CommForm/compviews/unCaCompSetPageView.h"
#include "Forms/component_forms/unFrmSysCompSetProperties.h"
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

using namespace fmSelCompSetView;

namespace {

// FillTreeView compares the combo's text with this constant to decide whether to show every
// speciality, so the entry and the test must share it.
const QString AllSpecs = QStringLiteral("全部专业");

// Every set of the system and then of the custom library.
template <class F> void ForEachSet(TCaComponentStore* ASysStore, TCaComponentStore* ACustomStore, F AVisit)
{
    // A null library and null sets are skipped, so the visitor gets a real set each time. A return
    // inside a visitor skips only the set at hand.
    for (TCaComponentStore* store : {ASysStore, ACustomStore})
        for (int i = 0; store && i < store->Count(); ++i)
            if (TCaSysComponentSet* set = store->GetSet(i))
                AVisit(store, set);
}

// Whether the upper-cased text occurs in the set's name or classification, Latin case ignored.
bool SetHoldsText(const TCaSysComponentSet* ASet, const QString& AUpperText)
{
    // An empty text would match at the name already, so callers test for that first.
    for (const QString& text : {ASet->GetName(), ASet->GetCompSpec(), ASet->GetCompCategory(), ASet->GetCompSubClass()})
        if (UpperCaseAscii(text).contains(AUpperText))
            return true;
    return false;
}

void AddSorted(QStringList& AList, const QString& AText)
{
    // The list must already be sorted. Adding "B" to A, C finds position 1 and inserts there;
    // adding "C" finds an equal entry and changes nothing.
    const auto at = std::lower_bound(AList.begin(), AList.end(), AText);
    if (at == AList.end() || *at != AText)
        AList.insert(at, AText);
}

bool SortedHolds(const QStringList& AList, const QString& AText)
{
    // Binary search depends on the order AddSorted keeps; in an unsorted list it could miss
    // entries that are there.
    return std::binary_search(AList.begin(), AList.end(), AText);
}

TTreeViewItem* NodeItem(const QTreeWidgetItem* ANode)
{
    return dynamic_cast<TTreeViewItem*>(unClassTree::ClassTreeNodeItem(ANode));
}

TCaSysComponentSet* RowSet(const QListWidgetItem* ARow)
{
    // Reads back the address RefreshCompSetListView stored in the row. It is meaningful only as
    // long as the set exists.
    return ARow ? reinterpret_cast<TCaSysComponentSet*>(ARow->data(Qt::UserRole).value<quintptr>()) : nullptr;
}

// The frame's icon, a link of two chain links: a click on it links the set where a caller
// offers that.
QPixmap RowIcon()
{
    QPixmap pixmap(16, 16);
    // A new pixmap has undefined content until it is filled.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x1E, 0x6F, 0xC8), 1.5));
    // The first link spans x 1.5 to 9.5 and the second starts at 6.5, so they overlap by 3 pixels
    // and look joined.
    painter.drawRoundedRect(QRectF(1.5, 4.5, 8, 7), 3, 3);
    painter.drawRoundedRect(QRectF(6.5, 4.5, 8, 7), 3, 3);
    return pixmap;
}

} // namespace

// --- Classification nodes --------------------------------------------------------------------

TTreeViewItem* TTreeViewItem::AddChild(const QString& AName, TCaComponentStore* AStore)
{
    auto child = std::make_unique<TTreeViewItem>();
    // Taken before the move, after which child no longer holds the node.
    TTreeViewItem* raw = child.get();
    raw->SetRootStore(AStore);
    AppendChild(std::move(child), AName);
    return raw;
}

bool TTreeViewItem::Matches(const TCaSysComponentSet* ACompSet) const
{
    return ACompSet && HoldsTexts(ACompSet->GetCompSpec(), ACompSet->GetCompCategory(), ACompSet->GetCompSubClass());
}

void TTreeViewItem::FetchCompSetList(TCaComponentStore* ASysStore, TCaComponentStore* ACustomStore,
                                     const std::function<bool(const TCaSysComponentSet*)>& AAccept,
                                     QList<TCaSysComponentSet*>& AList) const
{
    // System sets come before custom ones. An empty AAccept lets every matching set through, and
    // AList is added to, not cleared.
    ForEachSet(ASysStore, ACustomStore, [&](TCaComponentStore*, TCaSysComponentSet* ASet) {
        if (Matches(ASet) && (!AAccept || AAccept(ASet)))
            AList.append(ASet);
    });
}

// --- List painting ---------------------------------------------------------------------------

namespace fmSelCompSetView {

// Paints a row as a name cut to fit, with the frame's first image at the right edge. The list is
// its parent and deletes it; the constructor reads lvCompSet, so the list must exist before the
// delegate is made.
class TCompSetListDelegate : public QStyledItemDelegate {
public:
    TCompSetListDelegate(TfrmSelCompSetView* AFrame) : QStyledItemDelegate(AFrame->lvCompSet), FFrame(AFrame) { }

    // Rows are the icon's height plus 4, which gives 20 for the 16-pixel icon the frame's
    // constructor adds.
    QSize sizeHint(const QStyleOptionViewItem& AOption, const QModelIndex& AIndex) const override
    {
        Q_UNUSED(AOption);
        Q_UNUSED(AIndex);
        // The row is as wide as the list: a long name is cut, never scrolled to.
        return QSize(1, Icon().height() + 4);
    }
    void paint(QPainter* APainter, const QStyleOptionViewItem& AOption, const QModelIndex& AIndex) const override
    {
        const QRect r = AOption.rect;
        const bool selected = AOption.state & QStyle::State_Selected;
        APainter->fillRect(r, AOption.palette.brush(selected ? QPalette::Highlight : QPalette::Base));
        const QPixmap icon = Icon();
        // In a row 200 wide starting at 0, the icon lies at 200 - 16 - 4 = 180 and the name gets
        // 176 pixels from x = 4.
        const int iconLeft = r.left() + r.width() - icon.width() - 4;
        APainter->drawPixmap(iconLeft, r.top() + 4, icon);
        // The frame's copy of the icon position is renewed by each painted row, so it follows a
        // resize once the list is redrawn.
        FFrame->SetIconLeft(iconLeft);
        // In a list narrower than the icon and its margin the difference turns negative, hence the
        // lower bound of 0.
        const QRect textRect(r.left() + 4, r.top(), std::max(0, iconLeft - r.left() - 4), r.height());
        const QString text = AOption.fontMetrics.elidedText(AIndex.data(Qt::DisplayRole).toString(), Qt::ElideRight,
                                                            textRect.width());
        APainter->setPen(AOption.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        APainter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    }

private:
    QPixmap Icon() const { return FFrame->ImageList.isEmpty() ? QPixmap() : FFrame->ImageList.first(); }
    TfrmSelCompSetView* FFrame;
};

} // namespace fmSelCompSetView

// --- The frame -------------------------------------------------------------------------------

TfrmSelCompSetView::TfrmSelCompSetView(QWidget* AParent)
    : QWidget(AParent), cbbSpec(new QComboBox(this)), tvStoreView(new QTreeWidget(this)), lvCompSet(new QListWidget(this)),
      pnlParam(new QGroupBox(QStringLiteral(" 构件输入参数"), this)), SysCmpProp(new TfrmSysCompSetProperties(pnlParam)),
      actSearchWords(new QLineEdit(this)), FRootItem(std::make_unique<TTreeViewItem>())
{
    setObjectName(QStringLiteral("frmSelCompSetView"));
    cbbSpec->setObjectName(QStringLiteral("cbbSpec"));
    tvStoreView->setObjectName(QStringLiteral("tvStoreView"));
    lvCompSet->setObjectName(QStringLiteral("lvCompSet"));
    pnlParam->setObjectName(QStringLiteral("pnlParam"));
    actSearchWords->setObjectName(QStringLiteral("actSearchWords"));
    // Added before the delegate is installed, because the delegate takes both the row height and
    // the picture from the first image.
    ImageList.append(RowIcon());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* split = new QSplitter(Qt::Horizontal, this);
    auto* left = new QWidget(split);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(cbbSpec);
    leftLayout->addWidget(tvStoreView, 1);
    auto* right = new QWidget(split);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addWidget(lvCompSet, 1);
    auto* paramLayout = new QVBoxLayout(pnlParam);
    paramLayout->setContentsMargins(0, 0, 0, 0);
    paramLayout->addWidget(SysCmpProp);
    rightLayout->addWidget(pnlParam, 1);
    pnlParam->hide();
    split->addWidget(left);
    split->addWidget(right);
    layout->addWidget(split, 1);
    layout->addLayout(unClassTree::NewSearchRow(this, actSearchWords));
    unClassTree::SetUpClassTreeView(tvStoreView);
    lvCompSet->setItemDelegate(new TCompSetListDelegate(this));
    // All rows have the same height, so the view may measure one and reuse the result.
    lvCompSet->setUniformItemSizes(true);
    lvCompSet->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    // Connected last, so that the set-up above runs no handler.
    connect(cbbSpec, &QComboBox::currentIndexChanged, this, [this] { cbbSpecChange(); });
    connect(actSearchWords, &QLineEdit::textChanged, this, [this] { actSearchWordsChange(); });
    connect(tvStoreView, &QTreeWidget::currentItemChanged, this, [this] { tvStoreViewChange(); });
    connect(lvCompSet, &QListWidget::itemClicked, this, [this] { lvCompSetClick(); });
    // The first click of a double click has already raised itemClicked, so lvCompSetClick has
    // recorded the set by the time this is emitted.
    connect(lvCompSet, &QListWidget::itemDoubleClicked, this, [this] { emit CompSetDoubleClicked(); });
}

// The items die with the frame's members, but the tree widget lives on until the base class
// deletes its children. Blocking signals keeps the clear from refilling the list at this stage.
TfrmSelCompSetView::~TfrmSelCompSetView()
{
    // The nodes point at the items: they go first.
    const QSignalBlocker blocker(tvStoreView);
    tvStoreView->clear();
}

bool TfrmSelCompSetView::PassesDigitizer(const TCaSysComponentSet* ASet) const
{
    // The two modes ask different questions: for lines it is enough that the set includes the
    // type, while for points the whole set has to be of it.
    return FIsDtLines ? ASet->IsIncludeDigitizerType(tdtLines) : ASet->IsAllDigitizerType(tdtPoint);
}

bool TfrmSelCompSetView::PassesFilter(const TCaSysComponentSet* ASet) const
{
    // Without SetFilter every set passes. The three texts are looked up separately, not as a
    // combination: once A/B/C and D/E/F are accepted, A/E/F passes too.
    return !FIsFiltrate
        || (SortedHolds(FSpecList, ASet->GetCompSpec()) && SortedHolds(FCategoryList, ASet->GetCompCategory())
            && SortedHolds(FSubClassList, ASet->GetCompSubClass()));
}

void TfrmSelCompSetView::SetFilter(TCaComponentStore* ASysCompStore, TCaComponentStore* ACustomCompStore, bool IsDtLines,
                                   TFilterProc FilterProc)
{
    // The libraries are only read here and not stored; InitData has to be given them as well. The
    // three lists are added to, so a second call widens the filter.
    FIsFiltrate = true;
    FIsDtLines = IsDtLines;
    ForEachSet(ASysCompStore, ACustomCompStore, [&](TCaComponentStore*, TCaSysComponentSet* ASet) {
        // Starts as true, so a filter procedure only has to act to refuse a set; without a
        // procedure the digitizer test decides alone.
        bool accept = true;
        if (FilterProc)
            FilterProc(ASet, accept);
        if (!accept || !PassesDigitizer(ASet))
            return;
        AddSorted(FSpecList, ASet->GetCompSpec());
        AddSorted(FCategoryList, ASet->GetCompCategory());
        AddSorted(FSubClassList, ASet->GetCompSubClass());
    });
}

bool TfrmSelCompSetView::InitData(TCaComponentStore* ASysCompStore, TCaComponentStore* ACustomCompStore,
                                  unCaCompSetPageView::TCaBasePageViewItem* ASelItem, TCaProject* AProject, bool AHasFilter)
{
    FSysCompStore = ASysCompStore;
    FCustomCompStore = ACustomCompStore;
    // The speciality of the given item comes before the project's; with neither it stays empty and
    // LocateNode takes the first node.
    FCurPrjSpec = ASelItem ? ASelItem->GetSpec() : AProject ? AProject->GetCurPrjSpec() : QString();
    {
        // Clearing and filling the combo would otherwise raise index changes and run FillTreeView
        // on items about to be rebuilt.
        const QSignalBlocker blocker(cbbSpec);
        cbbSpec->clear();
        QStringList specs{AllSpecs, QStringLiteral("电气"), QStringLiteral("弱电"), QStringLiteral("消防"),
                          QStringLiteral("给排水"), QStringLiteral("通风空调")};
        // Specialities beyond the fixed ones are appended once each, in the order the sets bring
        // them.
        ForEachSet(FSysCompStore, FCustomCompStore, [&](TCaComponentStore*, TCaSysComponentSet* ASet) {
            if (!specs.contains(ASet->GetCompSpec()))
                specs << ASet->GetCompSpec();
        });
        cbbSpec->addItems(specs);
        // A filtered picker opens on the current speciality, an unfiltered one on the first entry,
        // which shows all. This must be settled before RebuildTree, since FillTreeView reads the
        // combo.
        cbbSpec->setCurrentIndex(AHasFilter ? int(specs.indexOf(FCurPrjSpec)) : 0);
    }
    RebuildTree();
    LocateNode(ASelItem);
    RefreshCompSetListView();
    return true;
}

// Works by mark and sweep. The system library's classification is laid out first, which fixes the
// order of the nodes; each accepted set then clears the delete flag along its path, and nodes
// whose flag is still set are removed.
void TfrmSelCompSetView::RebuildTree()
{
    {
        // The widget lets go of its nodes before the items they point at are destroyed.
        const QSignalBlocker blocker(tvStoreView);
        tvStoreView->clear();
    }
    FRootItem->Clear();
    if (FSysCompStore)
        if (TCaCompBusiType* types = FSysCompStore->GetCompTypeList())
            if (TCaCompSpecList* specs = types->GetCompSpecListObj())
                for (int s = 0; s < specs->Count(); ++s) {
                    TCaCompSpec* spec = specs->GetSpec(s);
                    TTreeViewItem* specItem = FRootItem->AddChild(spec->GetCode(), FSysCompStore);
                    for (int c = 0; c < spec->Count(); ++c) {
                        TCaCompCategory* category = spec->GetItem(c);
                        TTreeViewItem* categoryItem = specItem->AddChild(category->GetCode(), FSysCompStore);
                        for (int k = 0; k < category->Count(); ++k)
                            (void)categoryItem->AddChild(category->GetItem(k)->GetCode(), FSysCompStore);
                    }
                }
    const QString search = UpperCaseAscii(FSearchStr);
    bool matched = false;
    ForEachSet(FSysCompStore, FCustomCompStore, [&](TCaComponentStore* AStore, TCaSysComponentSet* ASet) {
        if (!PassesFilter(ASet) || (!search.isEmpty() && !SetHoldsText(ASet, search)))
            return;
        // Noted before the test for an empty set, so even a hit that brings no node leaves its
        // subclass for LocateNodeBySearchWord.
        if (!search.isEmpty() && !matched) {
            matched = true;
            FSearchStoreViewStr = ASet->GetCompSubClass();
        }
        if (ASet->Count() == 0)
            return;
        TTreeViewItem* item = FRootItem.get();
        for (const QString& text : {ASet->GetCompSpec(), ASet->GetCompCategory(), ASet->GetCompSubClass()}) {
            // Classifications the system library lacks get their nodes here: a custom set S/C/New
            // under known S and C adds only New, tied to the custom library.
            TTreeViewItem* child = item->GetItemByName(text);
            item = child ? child : item->AddChild(text, AStore);
            item->SetDelFlag(false);
        }
    });
    // Runs backwards because a deletion moves later children down: going forwards, removing child
    // 1 of three would put the old child 2 at index 1 and skip it. A deleted node takes its whole
    // branch along, so the loop does not descend into it.
    for (int s = FRootItem->Count() - 1; s >= 0; --s) {
        TTreeViewItem* spec = FRootItem->GetChild(s);
        if (spec->GetDelFlag()) {
            FRootItem->Delete(s);
            continue;
        }
        for (int c = spec->Count() - 1; c >= 0; --c) {
            TTreeViewItem* category = spec->GetChild(c);
            if (category->GetDelFlag()) {
                spec->Delete(c);
                continue;
            }
            for (int k = category->Count() - 1; k >= 0; --k)
                if (category->GetChild(k)->GetDelFlag())
                    category->Delete(k);
        }
    }
    FillTreeView();
    FSearchChange = false;
}

// Leaves FRootItem alone, so changing the speciality needs no rebuild. Signals are blocked
// throughout, and the caller has to select a node or refresh the list.
void TfrmSelCompSetView::FillTreeView()
{
    const QSignalBlocker blocker(tvStoreView);
    tvStoreView->clear();
    const QString spec = cbbSpec->currentText();
    for (int s = 0; s < FRootItem->Count(); ++s)
        if (TTreeViewItem* item = FRootItem->GetChild(s); spec == AllSpecs || item->GetSpec() == spec)
            unClassTree::AddClassTreeNodes(tvStoreView, nullptr, item);
    // A search opens every level to show the hits; otherwise only the top level is opened, with
    // categories visible and subclasses folded.
    if (!FSearchStr.isEmpty()) {
        tvStoreView->expandAll();
    } else {
        tvStoreView->collapseAll();
        for (int i = 0; i < tvStoreView->topLevelItemCount(); ++i)
            tvStoreView->topLevelItem(i)->setExpanded(true);
    }
}

void TfrmSelCompSetView::SelectFirstNode()
{
    tvStoreView->setCurrentItem(tvStoreView->topLevelItemCount() > 0 ? tvStoreView->topLevelItem(0) : nullptr);
}

void TfrmSelCompSetView::LocateByTexts(const QString& ASpec, const QString& ACategory, const QString& ASubClass)
{
    // A path that is not in the tree, perhaps because the combo or the search hides it, falls back
    // to the first node.
    if (QTreeWidgetItem* node = unClassTree::FindClassTreeNode(tvStoreView, ASpec, ACategory, ASubClass))
        tvStoreView->setCurrentItem(node);
    else
        SelectFirstNode();
}

void TfrmSelCompSetView::LocateNode(unCaCompSetPageView::TCaBasePageViewItem* ASelItem)
{
    if (ASelItem)
        LocateByTexts(ASelItem->GetSpec(), ASelItem->GetCategory(), ASelItem->GetSubClass());
    else if (!FCurPrjSpec.isEmpty())
        LocateByTexts(FCurPrjSpec, QString(), QString());
    else
        SelectFirstNode();
}

void TfrmSelCompSetView::RefreshCompSetListView()
{
    lvCompSet->clear();
    if (const TTreeViewItem* item = NodeItem(tvStoreView->currentItem())) {
        QList<TCaSysComponentSet*> sets;
        // Left empty unless SetFilter has run, and an empty function accepts every set.
        std::function<bool(const TCaSysComponentSet*)> digitizer;
        if (FIsFiltrate)
            digitizer = [this](const TCaSysComponentSet* ASet) { return PassesDigitizer(ASet); };
        item->FetchCompSetList(FSysCompStore, FCustomCompStore, digitizer, sets);
        const QString search = UpperCaseAscii(FSearchStr.trimmed());
        for (TCaSysComponentSet* set : sets) {
            // The node fetches from both libraries in full, so the search is repeated here to drop
            // neighbours of a hit in the same subclass.
            if (!search.isEmpty() && !SetHoldsText(set, search))
                continue;
            // The suffix exists only in the row's text. The search reads the set's own name, so
            // typing the suffix does not find custom sets by it.
            const QString text = set->GetCompSetSoure() == ctCustomStore ? set->GetName() + QStringLiteral("[自定义]")
                                                                         : set->GetName();
            auto* row = new QListWidgetItem(text, lvCompSet);
            row->setData(Qt::UserRole, QVariant::fromValue(quintptr(set)));
        }
        if (!FSearchStr.isEmpty() && lvCompSet->count() > 0)
            lvCompSet->setCurrentRow(0);
    }
    // Also runs without a current node, so that the parameter view does not keep the set of a row
    // that is gone.
    RefreshParamListView();
}

void TfrmSelCompSetView::RefreshParamListView()
{
    QListWidgetItem* row = lvCompSet->currentItem();
    // A row that is current but deselected counts as no choice, and null is passed on.
    SysCmpProp->InitData(row && row->isSelected() ? RowSet(row) : nullptr);
    SysCmpProp->RefreshData();
}

TCaSysComponentSet* TfrmSelCompSetView::GetSelectCompSet() const
{
    if (QListWidgetItem* row = lvCompSet->currentItem(); row && row->isSelected())
        return RowSet(row);
    // With no row selected the last clicked set is returned; refilling the list does not reset it.
    return FCurrCompSet;
}

void TfrmSelCompSetView::SetSearchStr(const QString& Value)
{
    if (Value == FSearchStr)
        return;
    FSearchStr = Value;
    // The order matters: the rebuild records the first hit's subclass, the next call uses it to
    // place the selection, and only then is it cleared, so that a later search without hits starts
    // from an empty word.
    RebuildTree();
    LocateNodeBySearchWord(FSearchStoreViewStr);
    FSearchStoreViewStr.clear();
    // Needed when the tree ends up empty: the current node stays null, no signal comes, and old
    // rows would remain.
    RefreshCompSetListView();
}

void TfrmSelCompSetView::LocateNodeBySearchWord(const QString& ASearchWord)
{
    // The word only tells whether there was a hit. With one, the selection goes down the first
    // branch to its leaf, as in speciality, category, subclass; without one it stays at the top.
    if (ASearchWord.isEmpty()) {
        SelectFirstNode();
        return;
    }
    QTreeWidgetItem* node = tvStoreView->topLevelItemCount() > 0 ? tvStoreView->topLevelItem(0) : nullptr;
    while (node && node->childCount() > 0)
        node = node->child(0);
    tvStoreView->setCurrentItem(node);
    RefreshCompSetListView();
}

void TfrmSelCompSetView::actSearchWordsChange()
{
    const QString text = actSearchWords->text().trimmed();
    SetSearchStr(text);
    // Set after the search because RebuildTree resets the flag to false.
    FSearchChange = !text.isEmpty();
}

void TfrmSelCompSetView::lvCompSetClick()
{
    RefreshParamListView();
    // Only a click records the set; a row preselected by a search does not change it.
    if (QListWidgetItem* row = lvCompSet->currentItem())
        FCurrCompSet = RowSet(row);
}

void TfrmSelCompSetView::tvStoreViewChange() { RefreshCompSetListView(); }

void TfrmSelCompSetView::cbbSpecChange()
{
    FillTreeView();
    // FillTreeView ran with signals blocked, so the list is still the old one. Selecting the first
    // node refreshes it by signal, but an empty tree or a node that is already current gives no
    // such signal and needs the direct call.
    if (tvStoreView->topLevelItemCount() == 0 || tvStoreView->currentItem())
        RefreshCompSetListView();
    else
        SelectFirstNode();
}
