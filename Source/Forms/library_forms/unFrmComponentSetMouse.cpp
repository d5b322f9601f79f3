// The component-set panel under the mouse: presses on either list (each mark tested in turn),
// the press swallowed after a double click, double clicks and the long-name hint.
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaSectionShape.h"
#include "BusiModel/geometry/unBitmap32.h"
#include "BusiModel/project/unCaComponentList.h"
#include "BusiModel/project/unCaProject.h"
#include "CommForm/compviews/unCaCompSetPageView.h"
#include "CommForm/unCaCustomHint.h"
#include "Forms/component_forms/unFrmCompInputParamEdit.h"
#include "Forms/library_forms/unFrmComponentSet.h"
#include <QColorDialog>
#include <QMouseEvent>

using namespace unCaCompSetPageView;

// --- The list boxes ----------------------------------------------------------------------------

TCompSetListBox::TCompSetListBox(TfrmComponentSet* APanel, bool ASearch) : QListWidget(APanel), FPanel(APanel), FSearch(ASearch)
{
    setItemDelegate(new TCompSetRowDelegate(APanel, ASearch));
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Without tracking, Qt sends move events only while a button is held, and the long-name hint
    // would not follow a free mouse.
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_Hover);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With this policy Qt delivers right clicks to the widget as ordinary mouse presses, so they
    // reach the panel's handlers.
    setContextMenuPolicy(Qt::PreventContextMenu);
}

void TCompSetListBox::mousePressEvent(QMouseEvent* AEvent)
{
    // The row under the mouse is selected first, as the press handlers expect.
    QListWidget::mousePressEvent(AEvent);
    const QPoint pos = AEvent->position().toPoint();
    if (FSearch)
        FPanel->SearchMouseDown(AEvent->button(), pos);
    else
        FPanel->ListMouseDown(AEvent->button(), pos);
}

void TCompSetListBox::mouseDoubleClickEvent(QMouseEvent* AEvent)
{
    // The base handler isn't called, so the row is selected by hand before the panel reads the
    // current row.
    const QPoint pos = AEvent->position().toPoint();
    if (QListWidgetItem* item = itemAt(pos))
        setCurrentItem(item);
    if (AEvent->button() == Qt::LeftButton) {
        if (FSearch)
            FPanel->SearchDblClick();
        else
            FPanel->ListDblClick(pos);
    }
    // The press that comes with the double click, which the set flag swallows.
    if (FSearch)
        FPanel->SearchMouseDown(AEvent->button(), pos);
    else
        FPanel->ListMouseDown(AEvent->button(), pos);
}

void TCompSetListBox::mouseMoveEvent(QMouseEvent* AEvent)
{
    QListWidget::mouseMoveEvent(AEvent);
    FPanel->ListMouseMove(this, AEvent->position().toPoint());
}

void TCompSetListBox::leaveEvent(QEvent* AEvent)
{
    QListWidget::leaveEvent(AEvent);
    FPanel->ListMouseLeave();
}

// --- Presses -----------------------------------------------------------------------------------

bool TfrmComponentSet::SetMarksHit(TCaComponentSet* ASet, int X)
{
    // Returns true when X lies on a mark, which tells the caller not to start a new component. It
    // needs a set and an open project.
    if (HitsMark(X, FVisibleEdge)) {
        ASet->SetVisible(!ASet->GetVisible());
        FProject->SetDirty(true);
        return true;
    }
    if (HitsMark(X, FColorEdge)) {
        ChooseColor(ASet);
        return true;
    }
    if (HitsMark(X, FSetDirectEdge)) {
        if (ASet->CanSwitchDirect()) {
            ASet->SwitchDirect();
            SendToMain(WM_CompSetUpdateCompTools, 0, 0, false);
            StartNewComponent(ASet);
        }
        // Counts as a hit even if the set can't switch its direction, so the press doesn't fall
        // through to drawing.
        return true;
    }
    return false;
}

void TfrmComponentSet::ChooseColor(TCaComponentSet* ASet)
{
    QColorDialog dialog(ToQColor(Color32(TColor(ASet->GetCompColor()))), this);
    dialog.setObjectName(QStringLiteral("dlgColor"));
    // Cancelling leaves the colour, the project's dirty flag and the current set as they were.
    if (dialog.exec() != QDialog::Accepted)
        return;
    ASet->SetCompColor(qint32(WinColor(dialog.selectedColor().rgba())));
    FProject->SetDirty(true);
    Sets()->SetCurrentCompSet(ASet);
}

void TfrmComponentSet::ComponentRowPressed(TCaComponent* AComp)
{
    auto* comps = FProject->GetCaComponentList();
    // Pressing the component that is already current changes nothing, so a drawing in progress
    // isn't stopped.
    if (!comps || comps->GetCurrentCaComponent() == AComp)
        return;
    if (FImageForm)
        FImageForm->StopDrawing(false);
    TCaSectionShapeList* sections = AComp->GetSectionShapeList();
    // A component without section shapes can't be selected as a shape; the current component is
    // cleared instead of keeping the previous one.
    if (!sections || sections->Count() == 0) {
        comps->SetCurrentCaComponent(nullptr);
        return;
    }
    try {
        // The set is made current before its component. If any of the three steps throws, the
        // current component is cleared so that no half-made selection remains.
        Sets()->SetCurrentCompSet(dynamic_cast<TCaComponentSet*>(AComp->GetComponentSet()));
        comps->SetCurrentCaComponent(AComp);
        FProject->SelectBaseShape(AComp);
    } catch (const std::exception&) {
        comps->SetCurrentCaComponent(nullptr);
    }
}

void TfrmComponentSet::ListMouseDown(Qt::MouseButton AButton, const QPoint& APos)
{
    if (!Sets())
        return;
    EndParamEdit();
    if (AButton == Qt::MiddleButton)
        return;
    // A double click on a set row has already been dealt with by ListDblClick; the press that
    // follows it just clears the flag.
    if (FDblClick) {
        FDblClick = false;
        return;
    }
    const int index = lbCompSet->currentRow();
    TCaBasePageViewItem* row = ListRow(index);
    UpdateActions();
    bool expandHit = false;
    TObject* data = row ? row->GetDataObj() : nullptr;
    if (row) {
        const int X = APos.x();
        const int level = row->GetLevel();
        auto* set = dynamic_cast<TCaComponentSetPageViewItem*>(row) ? dynamic_cast<TCaComponentSet*>(data) : nullptr;
        auto* comp = dynamic_cast<TCaComponentPageViewItem*>(row) ? dynamic_cast<TCaComponent*>(data) : nullptr;
        const bool typeRow = dynamic_cast<TCaTypePageViewItem*>(row) != nullptr;
        // The expand box is 16 pixels wide and moves 8 to the right per level, edges excluded: at
        // level 2 it takes X from 17 to 31. Rows without children have none.
        if (X > level * 8 && X < level * 8 + 16 && row->Count() > 0) {
            expandHit = true;
            if (row->GetExpanded())
                row->Collapse(false);
            else
                row->Expand(false);
        } else if (set && HitsMark(X, FVisibleEdge)) {
            // On this list visibility is switched through the row, and tested before SetMarksHit,
            // which would switch the set directly. That leaves the colour and direction marks to
            // SetMarksHit.
            row->SetVisible(!row->GetVisible());
            FProject->SetDirty(true);
        } else if (typeRow && HitsMark(X, FTypeVisibleEdge)) {
            row->SetVisible(!row->GetVisible());
            FProject->SetDirty(true);
        } else if (set && SetMarksHit(set, X)) {
        } else if (set) {
            // Reached when no mark was hit. A hit is handled inside the condition above, which is
            // why that branch is empty.
            StartNewComponent(set);
        } else {
            HideAssistants();
            if (comp)
                ComponentRowPressed(comp);
            else if (typeRow) {
                // A type row stands for no single set or component, so both current choices are
                // cleared.
                Sets()->SetCurrentCompSet(nullptr);
                if (auto* comps = FProject->GetCaComponentList())
                    comps->SetCurrentCaComponent(nullptr);
            }
        }
    }
    RefreshAndNotify(expandHit, data);
}

void TfrmComponentSet::SearchMouseDown(Qt::MouseButton AButton, const QPoint& APos)
{
    if (!Sets())
        return;
    EndParamEdit();
    // If the parameter editor is still editing after EndParamEdit, the press is dropped and the
    // current set stays.
    if (FCompInputParamEdit && FCompInputParamEdit->InEditing())
        return;
    if (AButton == Qt::MiddleButton)
        return;
    if (FDblClick) {
        FDblClick = false;
        return;
    }
    UpdateActions();
    // A right press refreshes the actions but never touches the marks or starts a component.
    if (AButton == Qt::RightButton)
        return;
    TCaComponentSet* set = SearchRowSet(lbSearch->currentRow());
    if (set && !SetMarksHit(set, APos.x()))
        StartNewComponent(set);
    RefreshAndNotify(false, set);
}

void TfrmComponentSet::ListDblClick(const QPoint& APos)
{
    const int X = APos.x();
    // On these marks no editor opens and the flag stays false, so the press that follows is
    // handled as usual: two quick clicks on the direction mark act as two presses.
    if (!Sets() || HitsMark(X, FTypeVisibleEdge) || HitsMark(X, FSetDirectEdge))
        return;
    TCaBasePageViewItem* row = ListRow(lbCompSet->currentRow());
    if (!row)
        return;
    if (auto* set = dynamic_cast<TCaComponentSetPageViewItem*>(row) ? dynamic_cast<TCaComponentSet*>(row->GetDataObj()) : nullptr) {
        if (FImageForm)
            FImageForm->StopCreateNewComponent();
        // Set before the editor opens and left set until ListMouseDown clears it; otherwise the
        // press that follows would start a new component.
        FDblClick = true;
        if (OnEditCompSetProperty)
            OnEditCompSetProperty(set);
        else
            EditComponentSetProperties(set);
    } else if (auto* comp = dynamic_cast<TCaComponentPageViewItem*>(row) ? dynamic_cast<TCaComponent*>(row->GetDataObj()) : nullptr) {
        // The flag isn't set here, so the following press goes through ListMouseDown as an
        // ordinary press on the component.
        ShowComponentProperty(comp);
    }
}

void TfrmComponentSet::SearchDblClick()
{
    if (!Sets())
        return;
    FDblClick = true;
    TCaComponentSet* set = SearchRowSet(lbSearch->currentRow());
    if (FImageForm)
        FImageForm->StopCreateNewComponent();
    if (set && OnEditCompSetProperty)
        OnEditCompSetProperty(set);
    else if (set)
        EditComponentSetProperties(set);
}

// --- The long-name hint ------------------------------------------------------------------------

void TfrmComponentSet::ListMouseMove(TCompSetListBox* AList, const QPoint& APos)
{
    QListWidgetItem* item = AList->itemAt(APos);
    if (!item) {
        ListMouseLeave();
        return;
    }
    const int index = AList->row(item);
    // Nothing is done while the mouse stays on the same row, so the hint is neither rebuilt nor
    // moved.
    if (index == FCurrIndex)
        return;
    FCurrIndex = index;
    const QString name = item->text();
    QRect rect = AList->visualItemRect(item);
    rect.moveTopLeft(AList->viewport()->mapToGlobal(rect.topLeft()));
    int available;
    if (AList->IsSearch()) {
        rect.translate(0, 5);
        available = FVisibleEdge - 16;
    } else {
        TCaBasePageViewItem* row = ListRow(index);
        // Room left for the name after the indent and the fixed marks: with the edge at 200 and
        // level 2 it is 200 - 16 - 32 = 152, so a name 180 wide gets a hint and one of 150
        // doesn't.
        available = FVisibleEdge - (row ? row->GetLevel() : 0) * 8 - 32;
    }
    const int width = AList->fontMetrics().horizontalAdvance(name);
    if (available > 0 && width > available) {
        // setLeft keeps the right edge and changes the width, so the hint begins one text width to
        // the left of the mouse.
        rect.setLeft(rect.left() + APos.x() - width);
        FCustomHint->SetTitle(name);
        FCustomHint->ShowHint(rect);
    } else {
        FCustomHint->HideHint();
    }
}

void TfrmComponentSet::ListMouseLeave()
{
    FCustomHint->HideHint();
    // The index is shared by both lists; resetting it lets the same row number show its hint again
    // on return or in the other list.
    FCurrIndex = -1;
}
