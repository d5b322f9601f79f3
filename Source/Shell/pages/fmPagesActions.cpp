// The panel's actions, their states, the popup menu and the commands of this panel.
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/geometry/unCaSupportFormats.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/project/unCaImageProxy.h"
#include "BusiModel/project/unCaProject.h"
#include "Drawing/view/fmImage.h"
#include "Drawing/view/unCaImageMainFormIntf.h"
#include "Shell/pages/fmPages.h"
#include "Drawing/view/fmRenamePage.h"
#include "BusiModel/component_sets/unCaCompBusiType.h"
#include "BusiModel/project/unCaFloor.h"
#include "Shell/forms/fmBluePrintFloor.h"
#include "Shell/forms/fmExportPage.h"
#include "Shell/pages/unCaBluePrintPageView.h"
#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QToolBar>

// Builds the panel's actions, puts them on the toolbar and in the popup menu, and runs the simpler
// commands behind them. CreateActions has to come before CreatePopup, which hands the same QAction
// objects to the menu. Two methods then steer them: UpdateActionStates mostly sets what is
// enabled, from the selection and the busy flag, while PageListPopupPopup sets what the menu shows
// for the kind of row selected. The commands test their own preconditions again and end by
// rebuilding the list when they changed something. Dialogs go through optional callbacks, with
// exec() as the fallback where one is coded.
void InstallPagesRowDelegate(TfrmPages* AForm, QListWidget* AList);

namespace {

// The result is dropped because OK is the one button offered, so there is no answer to act on.
void Inform(const QString& AText) { (void)MessageDlg(AText, mtInformation, MsgDlgButtons({mbOK})); }

} // namespace

void TfrmPages::CreateActions()
{
    InstallPagesRowDelegate(this, lbList);
    // Takes the member pointer by reference and fills it, so each action exists for the connects
    // further down. The panel is the parent and therefore owns the action.
    auto make = [this](QAction*& AAction, const char* AName, const QString& ACaption, const QString& AHint,
                       bool AVisible = true) {
        AAction = new QAction(ACaption, this);
        // The object name lets findChild reach the action from outside the class.
        AAction->setObjectName(QString::fromLatin1(AName));
        // With an empty hint the tooltip is left unset, and Qt then derives one from the caption.
        if (!AHint.isEmpty())
            AAction->setToolTip(AHint);
        AAction->setVisible(AVisible);
        // The drawing view stops drawing before any action of the panel runs.
        connect(AAction, &QAction::triggered, this, [this] {
            // FImageForm is tested when the action fires, not when it is created, so the drawing
            // view may be attached later or be absent.
            if (FImageForm)
                FImageForm->StopDrawing(false);
        });
    };
    make(actPageAdd, "actPageAdd", QStringLiteral("添加图纸"), QStringLiteral("导入图纸文件"));
    make(actCopyPaste, "actCopyPaste", QStringLiteral("复制粘贴图纸"), QStringLiteral("复制粘贴图纸"));
    make(actPageDelete, "actPageDelete", QStringLiteral("删除图纸"), QStringLiteral("删除图纸"));
    make(actShowPagesAdmin, "actShowPagesAdmin", QStringLiteral("图纸管理"), QStringLiteral("图纸管理"));
    make(actPageExport, "actPageExport", QStringLiteral("导出图纸"), QStringLiteral("导出图纸"));
    make(actPageProperty, "actPageProperty", QStringLiteral("图纸属性"), QStringLiteral("图纸属性"));
    make(actPageReplace, "actPageReplace", QStringLiteral("替换图纸"), QString());
    make(actMoveUp, "actMoveUp", QStringLiteral("上移"), QStringLiteral("上移图纸"));
    make(actMoveDown, "actMoveDown", QStringLiteral("下移"), QStringLiteral("下移图纸"));
    make(actExpandAll, "actExpandAll", QStringLiteral("全部展开"), QStringLiteral("全部展开"));
    make(actCollapseAll, "actCollapseAll", QStringLiteral("全部折叠"), QStringLiteral("全部折叠"));
    make(actFloor, "actFloor", QStringLiteral("楼层关系"), QString());
    make(actAreaNew, "actAreaNew", QStringLiteral("增加面积"), QStringLiteral("New Area"));
    make(actLinearNew, "actLinearNew", QStringLiteral("增加线"), QStringLiteral("New Linear"));
    make(actSegmentNew, "actSegmentNew", QStringLiteral("增加线段"), QStringLiteral("New Segment"));
    make(actCountNew, "actCountNew", QStringLiteral("增加点"), QStringLiteral("New Counter"));
    make(actDeleteSection, "actDeleteSection", QStringLiteral("删除图形"), QString());
    make(actGotoItem, "actGotoItem", QStringLiteral("构件工程量"), QString());
    make(actApplyScaleToAllPage, "actApplyScaleToAllPage", QStringLiteral("应用当前图纸的比例尺到所有图纸"), QString());
    make(actShowLegend, "actShowLegend", QStringLiteral("显示图示"), QString());
    make(actSortByName, "actSortByName", QStringLiteral("按名称排序"), QString());
    // The trailing false creates the action hidden. It still exists as an object, so code that
    // shows, hides or adds it to the menu needs no null test.
    make(actAdjustPageOrder, "actAdjustPageOrder", QStringLiteral("调整图纸顺序"), QString(), false);
    make(ExportToCSVAction, "ExportToCSVAction", QStringLiteral("Export To Exel"), QString(), false);
    make(actOverlayNew, "actOverlayNew", QStringLiteral("New Overlay"), QString(), false);
    make(actOverlayAlign, "actOverlayAlign", QStringLiteral("Align Overlay"), QString(), false);
    make(actOverlayDelete, "actOverlayDelete", QStringLiteral("Delete Overlay"), QString(), false);
    make(actLayers, "actLayers", QStringLiteral("Layers"), QString(), false);

    // Qt calls slots in the order they were connected. As make() has already connected the
    // StopDrawing slot, these must stay below the make() calls, or a command would start while a
    // shape is still being drawn.
    connect(actPageProperty, &QAction::triggered, this, [this] { actPagePropertyExecute(); });
    connect(actMoveUp, &QAction::triggered, this, [this] { actMoveUpExecute(); });
    connect(actMoveDown, &QAction::triggered, this, [this] { actMoveDownExecute(); });
    // One method serves both directions; the flag is true for unfolding and false for folding.
    connect(actExpandAll, &QAction::triggered, this, [this] { actExpandAllExecute(true); });
    connect(actCollapseAll, &QAction::triggered, this, [this] { actExpandAllExecute(false); });
    connect(actFloor, &QAction::triggered, this, [this] { actFloorExecute(); });
    connect(actPageExport, &QAction::triggered, this, [this] { actPageExportExecute(); });
    // The four drawing actions differ just in the digitizer type they pass on to NewDigitizerItem.
    connect(actAreaNew, &QAction::triggered, this, [this] { NewDigitizerItem(tdtArea); });
    connect(actLinearNew, &QAction::triggered, this, [this] { NewDigitizerItem(tdtLines); });
    connect(actSegmentNew, &QAction::triggered, this, [this] { NewDigitizerItem(tdtSegment); });
    connect(actCountNew, &QAction::triggered, this, [this] { NewDigitizerItem(tdtPoint); });
    connect(actPageAdd, &QAction::triggered, this, [this] { actPageAddExecute(); });
    connect(actCopyPaste, &QAction::triggered, this, [this] { actCopyPasteExecute(); });
    connect(actPageDelete, &QAction::triggered, this, [this] { actPageDeleteExecute(); });
    connect(actPageReplace, &QAction::triggered, this, [this] { actPageReplaceExecute(); });
    connect(actDeleteSection, &QAction::triggered, this, [this] { actDeleteSectionExecute(); });
    connect(actShowPagesAdmin, &QAction::triggered, this, [this] { actShowPagesAdminExecute(); });
    connect(ExportToCSVAction, &QAction::triggered, this, [this] { ExportToCSVActionExecute(); });

    // The order here is the button order on the toolbar. The number is a picture index for
    // ToolBarImage, which also serves the list rows, so redrawing a picture there changes these
    // buttons as well.
    const std::pair<QAction*, int> buttons[] = {{actPageAdd, 18}, {actCopyPaste, 18}, {actPageDelete, 18},
                                                {actShowPagesAdmin, 18}, {actPageExport, 18}, {actPageProperty, 18},
                                                {actMoveUp, 26}, {actMoveDown, 27}, {actExpandAll, 26},
                                                {actCollapseAll, 27}};
    for (const auto& [action, image] : buttons) {
        action->setIcon(QIcon(ToolBarImage(image)));
        PagesToolbar->addAction(action);
    }
    // The states follow the panel's selection and the main window's busy flag.
    connect(lbList, &QListWidget::currentRowChanged, this, [this] { UpdateActionStates(); });
}

// Needs the actions from CreateActions. The menu shares them with the toolbar, so a change to an
// action's enabled or visible state shows in both places.
void TfrmPages::CreatePopup()
{
    PageListPopup = new QMenu(this);
    PageListPopup->setObjectName(QStringLiteral("PageListPopup"));
    PageListPopup->addAction(actPageProperty);
    // The floor relation has no button of its own; the menu offers it beside the floor settings.
    PageListPopup->addAction(actFloor);
    PageListPopup->addAction(actCopyPaste);
    PageListPopup->addAction(actPageAdd);
    PageListPopup->addAction(actPageDelete);
    PageListPopup->addAction(actPageExport);
    PageListPopup->addAction(actPageReplace);
    PageListPopup->addSeparator();
    // The submenu pointer is kept because PageListPopupPopup later shows or hides the whole entry.
    miNewDigitizerItem = PageListPopup->addMenu(QStringLiteral("增加数字化项"));
    miNewDigitizerItem->setObjectName(QStringLiteral("miNewDigitizerItem"));
    miNewDigitizerItem->addAction(actAreaNew);
    miNewDigitizerItem->addAction(actLinearNew);
    miNewDigitizerItem->addAction(actCountNew);
    PageListPopup->addAction(actDeleteSection);
    PageListPopup->addAction(actGotoItem);
    PageListPopup->addSeparator();
    PageListPopup->addAction(actOverlayNew);
    PageListPopup->addAction(actOverlayAlign);
    PageListPopup->addAction(actOverlayDelete);
    PageListPopup->addAction(actSortByName);
    PageListPopup->addAction(actApplyScaleToAllPage);
    PageListPopup->addAction(actShowLegend);
}

bool TfrmPages::IsPageRow() const
{
    // dynamic_cast gives null both for a null item and for a component set row, so one test covers
    // "nothing selected" and "not a page".
    return dynamic_cast<TCaBluePrintPageViewItem*>(FBluePrintView->GetPageItem(lbList->currentRow())) != nullptr;
}

// Recomputes the states from scratch on each call instead of tracking changes, so it can be called
// at any time and any number of times. It runs on each change of the current row; other changes,
// such as the busy flag, need a call of their own.
void TfrmPages::UpdateActionStates()
{
    TCaProject* prj = Project();
    TCaBluePrintList* pages = Pages();
    const bool idle = !InDoing();
    const bool pageRow = IsPageRow();
    const int row = lbList->currentRow();
    TCaImageProxy* proxy = FImageForm ? FImageForm->CaImageProxy() : nullptr;
    // The list is locked while the image is loading, so no other row can be picked halfway
    // through. Without a drawing view or a proxy there is nothing to wait for and the list stays
    // enabled.
    lbList->setEnabled(!proxy || proxy->GetState() != ipsLoading);
    actPageAdd->setEnabled(prj && idle);
    // These work on the selected page, so a component set row disables them even when the project
    // is idle.
    for (QAction* a : {actPageDelete, actFloor, actPageExport, actCopyPaste, actPageProperty})
        a->setEnabled(pageRow && idle);
    actApplyScaleToAllPage->setVisible(pageRow && idle);
    // Drawing depends on the project's current page, not on the selected row. Shapes can therefore
    // be started while a component set row is selected.
    const bool canDraw = prj && pages && pages->GetCurrent() && idle;
    for (QAction* a : {actAreaNew, actSegmentNew, actLinearNew, actCountNew})
        a->setEnabled(canDraw);
    ComboBox1->setEnabled(prj && idle);
    actDeleteSection->setEnabled(idle);
    // Folding needs a project but, unlike the commands above, is not held back by the busy flag.
    actExpandAll->setEnabled(prj != nullptr);
    actCollapseAll->setEnabled(prj != nullptr);
    // The limits count list rows, and component set rows are among them. In a list of 4 rows, row
    // 0 disables moving up and row 3 disables moving down. An unfolded last page with 2 set rows
    // below it still has moving down enabled; MovePage then compares page indexes and reports the
    // end.
    actMoveUp->setEnabled(pageRow && row > 0);
    actMoveDown->setEnabled(pageRow && row < lbList->count() - 1);
    actShowPagesAdmin->setEnabled(prj && lbList->count() > 0);
}

// Fits the menu to the selected row just before use. It changes visibility and leaves the enabled
// states to UpdateActionStates. With no matching row both flags are false and the row's commands
// disappear.
void TfrmPages::PageListPopupPopup()
{
    TCaPageViewItem* item = FBluePrintView->GetPageItem(lbList->currentRow());
    const bool pageRow = dynamic_cast<TCaBluePrintPageViewItem*>(item) != nullptr;
    const bool setRow = dynamic_cast<TCaComponentSetPageViewItem*>(item) != nullptr;
    for (QAction* a : {actPageProperty, actFloor, actCopyPaste, actPageAdd, actPageDelete, actPageExport})
        a->setVisible(pageRow);
    // miFloor is optional, hence the null test that the other entries don't have.
    if (miFloor)
        miFloor->setVisible(pageRow);
    // Replacing is offered for a page row unless the current page is a CAD file on a named layout
    // other than "模型". A raster page, a CAD page with an empty layout and one on "模型" can all be
    // replaced.
    bool replace = pageRow;
    if (replace) {
        TCaBluePrintList* pages = Pages();
        TCaBluePrint* current = pages ? pages->GetCurrent() : nullptr;
        if (current && SupportFormatsList().IsCADFile(current->GetImageFile()) && !current->GetLayout().isEmpty() &&
            current->GetLayout() != QStringLiteral("模型"))
            replace = false;
    }
    actPageReplace->setVisible(replace);
    // A submenu's entry is hidden through its menuAction(); calling setVisible on the QMenu itself
    // would open or close the menu window.
    miNewDigitizerItem->menuAction()->setVisible(pageRow || setRow);
    actDeleteSection->setVisible(setRow);
    for (QAction* a : {actGotoItem, actOverlayNew, actOverlayAlign, actOverlayDelete, actSortByName,
                       actApplyScaleToAllPage, actShowLegend})
        a->setVisible(false);
}

// --- Commands ----------------------------------------------------------------------------------

void TfrmPages::actPagePropertyExecute()
{
    // The row is looked up again here, because the action can also be triggered without the menu
    // having been opened.
    auto* row = dynamic_cast<TCaBluePrintPageViewItem*>(FBluePrintView->GetPageItem(lbList->currentRow()));
    if (row && row->BluePrint())
        PageRename(row->BluePrint());
}

// Takes the page as a parameter, so it can rename a page other than the selected one. Nothing is
// changed until the dialog is accepted.
void TfrmPages::PageRename(TCaBluePrint* ABluePrint)
{
    TCaProject* prj = Project();
    if (!prj || !ABluePrint)
        return;
    TfrmRenamePage dialog(this);
    dialog.SetOldBluePrint(ABluePrint);
    if (dialog.exec() != QDialog::Accepted)
        return;
    ABluePrint->SetName(dialog.GetPageName());
    prj->SetDirty(true);
    TCaBluePrintList* pages = Pages();
    // The status text describes the current page, so renaming any other page must leave it alone.
    if (pages && pages->GetCurrent() == ABluePrint)
        SetFileNameStatus(ABluePrint);
    CreateListItem(true);
    if (OnPrincipleRefresh)
        OnPrincipleRefresh();
}

void TfrmPages::actMoveUpExecute()
{
    MovePage(-1, QStringLiteral("已经是最顶层，无法再上移！"), QStringLiteral("向上移动图纸失败！"));
}

void TfrmPages::actMoveDownExecute()
{
    MovePage(1, QStringLiteral("已经是最底层，无法再下移！"), QStringLiteral("向下移动图纸失败！"));
}

// Shared by both directions: ADelta is -1 for up and 1 for down, and the two texts are the
// messages for "already at the end" and "failed".
void TfrmPages::MovePage(int ADelta, const QString& AAtEnd, const QString& AFailed)
{
    TCaProject* prj = Project();
    TCaBluePrintList* pages = Pages();
    if (!prj || !pages)
        return;
    try {
        // Works on the current page's index in the page list, not on the list widget's row, which
        // also counts component sets.
        const int index = pages->IndexOf(pages->GetCurrent());
        const int target = index + ADelta;
        // With 3 pages and the current one at index 2, ADelta 1 gives target 3, which is not below
        // Count(), so the user is told and nothing moves. A current page that is not found (index
        // below 0) takes the same way out.
        if (index < 0 || target < 0 || target >= pages->Count()) {
            Inform(AAtEnd);
            return;
        }
        pages->Move(index, target);
        // Reached after a successful Move; if Move throws, the project is not marked as changed
        // and the failure text is shown.
        prj->SetDirty(true);
        UpdateFrm();
    } catch (const std::exception&) {
        Inform(AFailed);
    }
}

void TfrmPages::actExpandAllExecute(bool AExpand)
{
    TCaBluePrintList* pages = Pages();
    if (!pages)
        return;
    // The flag is stored in each page, and the rows are rebuilt once after the loop instead of
    // once per page. Entries that are not blueprints are skipped.
    for (int i = 0; i < pages->Count(); ++i)
        if (auto* page = dynamic_cast<TCaBluePrint*>(pages->GetItem(i))) {
            if (AExpand)
                page->Expand(false);
            else
                page->Collapse(false);
        }
    CreateListItem(true);
}

void TfrmPages::actFloorExecute()
{
    // The dialog is reached through the callback, so without OnShowFloorRelation the command does
    // nothing.
    if (!Project() || !IsPageRow() || !OnShowFloorRelation)
        return;
    // Both views are refreshed only if the callback reports true; a cancelled dialog costs no
    // rebuild.
    if (OnShowFloorRelation()) {
        if (FEstimatingForm)
            FEstimatingForm->UpdateFrm();
        CreateListItem(true);
    }
}

// Shows the floor dialog and returns true just when it was accepted, which is the answer
// actFloorExecute waits for before refreshing.
bool TfrmPages::ShowFloorRelation()
{
    TCaProject* prj = Project();
    TCaBluePrintList* pages = Pages();
    if (!prj || !pages)
        return false;
    auto* types = prj->GetCompBusiType();
    TfrmBluePrintFloor dialog(this);
    dialog.InitBluePrintList(pages);
    // A project without component types passes a null floor list to the dialog.
    dialog.InitFloorList(types ? dynamic_cast<TCaFloorList*>(types->GetFloorList()) : nullptr);
    // OnShowModal stands in for exec() when set and must return the same codes, as its result is
    // compared with QDialog::Accepted.
    return (OnShowModal ? OnShowModal(dialog) : dialog.exec()) == QDialog::Accepted;
}

// The dialog's result is not used: exporting leaves the list and the project's changed mark
// untouched here.
void TfrmPages::ShowPageExport()
{
    TfrmExportPage dialog(this);
    if (OnShowModal)
        OnShowModal(dialog);
    else
        dialog.exec();
}

void TfrmPages::ExportToCSVActionExecute()
{
    TfrmExportDigitizer form(this);
    if (OnShowModal)
        OnShowModal(form);
    else
        form.exec();
}

void TfrmPages::actPageExportExecute()
{
    // Goes through OnShowPageExport instead of calling ShowPageExport directly, so nothing opens
    // while that callback is unset.
    if (IsPageRow() && OnShowPageExport)
        OnShowPageExport();
}

// AType carries a TDigitizerType value as an int and is cast back here; callers must pass one of
// the tdt constants.
void TfrmPages::NewDigitizerItem(int AType)
{
    if (FImageForm)
        (void)FImageForm->CreateDigitizerComponent(TDigitizerType(AType));
}
