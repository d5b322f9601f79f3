/*
 * Lists the pages that a summary's components lie on and shows the chosen page with only those
 * components' shapes visible. StartLocateCompSummary prepares the cached command, whose InitData
 * fills the form's FDataList and shows the first page. ShowPageOfItem saves a page's shape
 * visibility in its list item before hiding anything, and RestoreShapes writes it back, so the
 * list must not be emptied before that. FormCloseQuery is the common end for closing the window
 * and stopping the command; FActive lets its steps run once per lookup. The services are held
 * weakly and locked at each use, since they may be gone by then.
 */
#include "Forms/reports/unFrmLocateCompSummary.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaParamConsts.h"
#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "BusiModel/foundation/unObjectList.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/geometry/unCaBaseShape.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/quantities/unCaCompSummary.h"
#include "BusiModel/shapes/unCaDigitizerShapeList.h"
#include "CommForm/data/unPlainDataView.h"
#include "CommForm/data/unZephraDataProvider.h"
#include "CommForm/unZephraGrid.h"
#include "Forms/reports/unCaCompSummaryOnBP.h"
#include <QCloseEvent>
#include <QGroupBox>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace {
// A folded panel is HeaderHeight high and Margin stays free below it, so the folded window is 25 +
// 5 = 30 high.
constexpr int HeaderHeight = 25;
constexpr int Margin = 5;

TCaProject* OpenProject() { return dynamic_cast<TCaProject*>(GetDocProject()); }

// The item's page as the open project holds it now; none once the page is gone.
TCaBluePrint* LivePage(TCaProject* AProject, const TCaCompSummaryOnBPItem* AItem)
{
    // The item's page pointer is only tested for null, and the page is found by its ID among the
    // project's present pages. A page deleted during the lookup is thus skipped and not touched.
    if (!AProject || !AItem->GetBluePrint())
        return nullptr;
    auto* pages = dynamic_cast<TCaBluePrintList*>(AProject->GetBluePrintList());
    if (!pages)
        return nullptr;
    for (int i = 0; i < pages->Count(); ++i)
        if (TCaBluePrint* page = pages->GetBluePrint(i); page && page->GetID() == AItem->PageID())
            return page;
    return nullptr;
}

// Calls AFunc for each non-null shape on the page; a page without a shape list gives no calls.
template <class F> void ForEachShape(TCaBluePrint* APage, F&& AFunc)
{
    TCaDigitizerShapeList* shapes = APage->GetDigitizerShapeList();
    for (int i = 0; shapes && i < shapes->Count(); ++i)
        if (TCaBaseShape* shape = shapes->GetShape(i))
            AFunc(shape);
}
} // namespace

// The grid is created as a child of CategoryPanel1, which works because the panel is declared
// before it in the class: members are initialised in declaration order, not in the order written
// here.
TfrmLocateCompSummary::TfrmLocateCompSummary(QWidget* AParent)
    : QWidget(AParent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                           | Qt::WindowCloseButtonHint),
      CategoryPanel1(new QGroupBox(this)), zqgCompSummaryOnBP(new TZephraGrid(CategoryPanel1)),
      FDataList(std::make_unique<TCaCompSummaryOnBPList>()),
      zdpCompSummaryOnBP(std::make_unique<TZephraDataProvider>(QStringLiteral("zdpCompSummaryOnBP"),
                                                               QStringLiteral("frmLocateCompSummary"))),
      FDataView(std::make_unique<TPlainDataView>())
{
    setObjectName(QStringLiteral("frmLocateCompSummary"));
    setWindowTitle(QStringLiteral("对量反查"));
    CategoryPanel1->setObjectName(QStringLiteral("CategoryPanel1"));
    // A checkable panel stands for the folding category panel: unchecked is folded.
    CategoryPanel1->setCheckable(true);
    CategoryPanel1->setChecked(true);
    CategoryPanel1->setAutoFillBackground(true);
    QPalette palette = CategoryPanel1->palette();
    palette.setColor(QPalette::Window, QColor(0xFF, 0xD6, 0xA3));
    CategoryPanel1->setPalette(palette);
    auto* inner = new QVBoxLayout(CategoryPanel1);
    // The top margin of 25 - 6 = 19 leaves room for the panel's title above the grid.
    inner->setContentsMargins(2, HeaderHeight - 6, 2, 2);
    inner->addWidget(zqgCompSummaryOnBP);
    zqgCompSummaryOnBP->setObjectName(QStringLiteral("zqgCompSummaryOnBP"));
    zqgCompSummaryOnBP->SetFixedCols(0);
    zqgCompSummaryOnBP->SetDefaultRowHeight(18);
    AddGridColumns(zqgCompSummaryOnBP, zdpCompSummaryOnBP.get(),
                   {{"Index", "序号", 45}, {"BluePrintName", "图纸", 197}, {"TotalQty", "工程量", 93}, {"CalcExpr", "计算式", 140}});
    for (const char* field : {"Index", "BluePrintName", "TotalQty", "CalcExpr"})
        if (TZephraColumn* column = FindGridColumn(zqgCompSummaryOnBP, QString::fromLatin1(field)))
            column->SetCanEdit(false);
    zdpCompSummaryOnBP->OnGetProviderText = [this](TObject*, int ARow, const QString& AField, QString& AValue, int&) {
        // Row 0 shows "1". With an empty list the cell stays blank, so a row drawn without data
        // gets no number.
        if (AField == QLatin1String("Index"))
            AValue = FDataList->Count() > 0 && ARow >= 0 ? QString::number(ARow + 1) : QString();
    };
    FDataView->SetDataObject(FDataList.get());
    LinkGridToView(zqgCompSummaryOnBP, zdpCompSummaryOnBP.get(), FDataView.get());
    zqgCompSummaryOnBP->OnMouseUp = [this](TZephraBaseGrid*, Qt::MouseButton AButton, Qt::KeyboardModifiers, int X,
                                           int Y) {
        if (AButton == Qt::LeftButton)
            GridMouseUp(X, Y);
    };
    connect(CategoryPanel1, &QGroupBox::toggled, this, &TfrmLocateCompSummary::PanelToggled);
    // A height of 245 leaves 245 - 5 = 240 for the panel, the same as the start value of
    // FOpenHeight.
    resize(493, 245);
}

// Unlinks first because the provider, the view and the list are members and are destroyed before
// the QWidget base deletes the grid.
TfrmLocateCompSummary::~TfrmLocateCompSummary()
{
    UnlinkGridFromView(zqgCompSummaryOnBP, zdpCompSummaryOnBP.get(), FDataView.get());
    zqgCompSummaryOnBP->SetProvider(nullptr);
}

QString TfrmLocateCompSummary::HeaderText() const { return CategoryPanel1->title(); }

void TfrmLocateCompSummary::InitData(TCaCompSummary* ACompSummary, bool IsFilter)
{
    // A lookup replacing one still open gives its pages back first; its colours stay noted.
    const bool wasActive = FActive;
    // Must come before the list is refilled: the saved visibility sits in the old items and would
    // be lost with them.
    RestoreShapes();
    FDataList->Clear();
    TCaProject* project = OpenProject();
    // With nothing to look up the grid is left empty. FActive keeps its value, so the close steps
    // of an earlier lookup still run.
    if (!project || !ACompSummary) {
        zdpCompSummaryOnBP->DataBind();
        zqgCompSummaryOnBP->RefreshView();
        return;
    }
    FActive = true;
    QString unit;
    const auto add = [&](TObject* AObj) {
        auto* comp = dynamic_cast<TCaComponent*>(AObj);
        if (!comp)
            return;
        // The unit in the title comes from the first component that has one; units of later
        // components are not compared with it.
        if (unit.isEmpty())
            unit = comp->GetParamUnit(ParamCodeQuantity);
        // A component is added once for each of its page paths, so one lying on two pages is
        // passed with both. Paths that no longer lead to a page are skipped.
        for (const QString& path : comp->GetBluePrintIDPathList())
            if (auto* page = dynamic_cast<TCaBluePrint*>(project->FindItemByIDPath(path)))
                FDataList->AddItem(page, comp);
    };
    if (IsFilter)
        for (TObject* comp : ACompSummary->GetFilterComList())
            add(comp);
    else
        for (TObject* comp : ACompSummary->GetRelatedCompList())
            add(comp);
    zdpCompSummaryOnBP->DataBind();
    zqgCompSummaryOnBP->RefreshView();
    double sum = 0;
    for (int i = 0; i < FDataList->Count(); ++i) {
        double value = 0;
        // Quantities are texts, and one that is no number is left out of the sum: "2.5", an empty
        // text and "4" give 6.5.
        if (TryStrToFloat(FDataList->Item(i)->GetTotalQty(), value))
            sum += value;
    }
    CategoryPanel1->setTitle(ACompSummary->GetDisplayName() + QLatin1Char(':') + FloatToStr(sum) + unit);
    // Only the first lookup of a series asks for the black-and-white state. It switches the view
    // to colours, so a replacing lookup would read false and the setting would not come back at
    // the close.
    if (!wasActive) {
        const std::shared_ptr<const TCaLocateSummaryServices> services = FServices.lock();
        FBlackOrWhite = services && services->GetBlackOrWhite();
        if (FBlackOrWhite)
            services->SetBlackOrWhite(false);
    }
    // The first page is shown at once, without waiting for a click.
    if (FDataList->Count() > 0)
        ShowPageOfItem(FDataList->Item(0));
}

void TfrmLocateCompSummary::ShowPageOfItem(TCaCompSummaryOnBPItem* AItem)
{
    TCaProject* project = OpenProject();
    const std::shared_ptr<const TCaLocateSummaryServices> services = FServices.lock();
    // Leaves before any shape is hidden: without services there would be no way to load the page
    // or redraw the view.
    if (!project || !services || !AItem)
        return;
    TCaBluePrint* page = LivePage(project, AItem);
    if (!page)
        return;
    auto* pages = dynamic_cast<TCaBluePrintList*>(project->GetBluePrintList());
    // The page is loaded only when it is not the current one, so clicking another row of the same
    // page just changes visibility.
    if (pages && pages->GetCurrentID() != page->GetID()) {
        pages->SetCurrentID(page->GetID());
        (void)services->LoadBluePrint(page);
    }
    // The snapshot is taken once per item and before the hiding below. On a second click the
    // shapes are already hidden, and a new snapshot would replace the real state with that one.
    if (!AItem->HasSavedVisibility()) {
        QHash<QString, bool> visible;
        ForEachShape(page, [&](TCaBaseShape* AShape) { visible.insert(AShape->GetID(), AShape->GetVisible()); });
        AItem->SaveVisibility(visible);
    }
    ForEachShape(page, [](TCaBaseShape* AShape) { AShape->SetVisible(false); });
    AItem->GetCompList();
    TObjectList shapes(false);
    for (TCaComponent* comp : AItem->CompList()) {
        // Climbs from a component towards its owners and stops at the first root component with a
        // real digitizer type, or at the topmost component if there is none. The shapes of the
        // component reached are shown, so a part without such a type of its own is shown through
        // the component it belongs to.
        while (auto* owner = dynamic_cast<TCaComponent*>(comp->GetOwner())) {
            const TDigitizerType kind = comp->GetDigitizerType();
            if (kind != tdtNone && kind != tdtUnDefine && comp->IsRootComp())
                break;
            comp = owner;
        }
        // The list is reused for each component and is cleared so that it holds only the current
        // one's shapes.
        shapes.Clear();
        comp->GetShapeList(&shapes);
        for (int i = 0; i < shapes.Count(); ++i)
            if (auto* shape = dynamic_cast<TCaBaseShape*>(shapes.Items(i)))
                shape->SetVisible(true);
    }
    services->UpdateView();
}

void TfrmLocateCompSummary::RestoreShapes()
{
    TCaProject* project = OpenProject();
    bool changed = false;
    for (int i = 0; i < FDataList->Count(); ++i) {
        TCaCompSummaryOnBPItem* item = FDataList->Item(i);
        // Items never shown have no snapshot and are skipped, as are those whose page is gone.
        TCaBluePrint* page = item->HasSavedVisibility() ? LivePage(project, item) : nullptr;
        if (!page)
            continue;
        const QHash<QString, bool>& saved = item->SavedVisibility();
        ForEachShape(page, [&](TCaBaseShape* AShape) {
            const auto at = saved.constFind(AShape->GetID());
            // A shape that appeared after the snapshot has no entry and keeps its present
            // visibility.
            if (at != saved.constEnd())
                AShape->SetVisible(at.value());
        });
        changed = true;
    }
    // The snapshots are used up now. Emptying the list also keeps a later call from writing an old
    // state over newer changes.
    FDataList->Clear();
    zdpCompSummaryOnBP->DataBind();
    zqgCompSummaryOnBP->RefreshView();
    // The view is redrawn only if at least one page was restored.
    if (const std::shared_ptr<const TCaLocateSummaryServices> services = FServices.lock(); changed && services)
        services->UpdateView();
}

void TfrmLocateCompSummary::FormCloseQuery()
{
    if (!FActive)
        return;
    // Cleared first, so a second call, such as stopping the command after the window was closed,
    // returns at once.
    FActive = false;
    // Runs before the services are checked: the shapes belong to the project and are restored even
    // if the services are gone.
    RestoreShapes();
    const std::shared_ptr<const TCaLocateSummaryServices> services = FServices.lock();
    // Copied and reset before the possible return below, so the next lookup does not start with an
    // old value.
    const bool blackOrWhite = FBlackOrWhite;
    FBlackOrWhite = false;
    if (!services)
        return;
    // A disabled open action is taken as the sign that the main window's tools are switched off;
    // if it is enabled, they are left alone.
    if (!services->OpenActionEnabled()) {
        services->SetActionsEnable(true);
        services->SetNavigateVisible(true);
        services->SetCanOperComp(true);
    }
    if (blackOrWhite)
        services->SetBlackOrWhite(true);
    // Comes last, when shapes, tools and colours are back, so the comparison window returns to a
    // restored view.
    services->ComparisonAppear();
}

void TfrmLocateCompSummary::closeEvent(QCloseEvent* AEvent)
{
    FormCloseQuery();
    AEvent->accept();
}

void TfrmLocateCompSummary::GridMouseUp(int X, int Y)
{
    const TGridCoord cell = zqgCompSummaryOnBP->MouseCoord(X, Y);
    // Clicks on the title rows are ignored; the other rows are converted from grid rows to
    // provider rows before the item is fetched.
    if (cell.Y < zqgCompSummaryOnBP->TitleRows())
        return;
    auto* item = dynamic_cast<TCaCompSummaryOnBPItem*>(
        zdpCompSummaryOnBP->GetRowDataObj(zqgCompSummaryOnBP->RawToProviderRow(cell.Y)));
    if (item)
        ShowPageOfItem(item);
}

// Folds or unfolds the panel and fits the window to it: folded it is 30 high, unfolded FOpenHeight
// + 5, which is 245 at the start size. FOpenHeight is left unchanged by folding, so the panel
// opens again at its former height.
void TfrmLocateCompSummary::PanelToggled(bool AOpen)
{
    zqgCompSummaryOnBP->setVisible(AOpen);
    if (AOpen)
        CategoryPanel1->setGeometry(0, 0, width(), FOpenHeight);
    else
        CategoryPanel1->setGeometry(0, 0, width(), HeaderHeight);
    // Resizing a visible window calls resizeEvent from within resize(); the flag makes that nested
    // call return without laying out the panel again.
    FResizing = true;
    resize(width(), CategoryPanel1->height() + Margin);
    FResizing = false;
}

void TfrmLocateCompSummary::resizeEvent(QResizeEvent* AEvent)
{
    QWidget::resizeEvent(AEvent);
    if (FResizing)
        return;
    // While folded, only the width follows the user; the height is set back to 30 and FOpenHeight
    // is not touched.
    if (!CategoryPanel1->isChecked()) {
        CategoryPanel1->setGeometry(0, 0, width(), HeaderHeight);
        FResizing = true;
        resize(width(), HeaderHeight + Margin);
        FResizing = false;
        return;
    }
    // Remembers the height for the next unfolding, but never less than the header: a window 20
    // high gives 25, not 15.
    FOpenHeight = qMax(HeaderHeight, height() - Margin);
    CategoryPanel1->setGeometry(0, 0, width(), FOpenHeight);
}

// --- TCaLocateCompSummaryCommand -----------------------------------------------------------------

TCaLocateCompSummaryCommand::TCaLocateCompSummaryCommand() : FForm(std::make_unique<TfrmLocateCompSummary>()) { }

TCaLocateCompSummaryCommand::~TCaLocateCompSummaryCommand() = default;

bool TCaLocateCompSummaryCommand::DoStart()
{
    const bool result = TCaBaseCommand::DoStart();
    FForm->show();
    return result;
}

bool TCaLocateCompSummaryCommand::DoStop()
{
    const bool result = TCaBaseCommand::DoStop();
    // Stopped from outside (the comparison cleared): the pages get their shapes back.
    FForm->FormCloseQuery();
    FForm->hide();
    return result;
}

ICaCommandForm* TCaLocateCompSummaryCommand::GetCommandForm()
{
    // A form supplied by the base class takes precedence over the list window.
    if (ICaCommandForm* form = TCaBaseCommand::GetCommandForm())
        return form;
    return FForm.get();
}

void TCaLocateCompSummaryCommand::SetServices(std::weak_ptr<const TCaLocateSummaryServices> AServices)
{
    FForm->SetServices(std::move(AServices));
}

void TCaLocateCompSummaryCommand::InitData(TCaCompSummary* ACompSummary, IImageForm* ImgFrm, bool IsFilter)
{
    int left = 0, top = 0;
    // The sum starts at the view's parent, so the view's own position is not counted: parents at
    // (10, 40) and (100, 50) give (110, 90). An image form that is no widget leaves the window at
    // (0, 0).
    if (auto* view = dynamic_cast<QWidget*>(ImgFrm))
        for (QWidget* w = view->parentWidget(); w; w = w->parentWidget()) {
            left += w->x();
            top += w->y();
        }
    FForm->move(left, top);
    FForm->SetImageForm(ImgFrm);
    FForm->InitData(ACompSummary, IsFilter);
}

TCaLocateCompSummaryCommand* LocateCompSummaryCommand()
{
    // The class is found by its name, so the text must match the registered class name; the cast
    // gives null if nothing suitable is returned.
    return dynamic_cast<TCaLocateCompSummaryCommand*>(
        TCaCommandList::GetInstance().GetCommand(QStringLiteral("TCaLocateCompSummaryCommand")));
}

bool StartLocateCompSummary(TCaCompSummary* ASummary, IImageForm* AImageForm, bool IsFilter,
                            const std::weak_ptr<const TCaLocateSummaryServices>& AServices)
{
    TCaLocateCompSummaryCommand* command = LocateCompSummaryCommand();
    if (!command)
        return false;
    const std::shared_ptr<const TCaLocateSummaryServices> services = AServices.lock();
    command->SetIFrmImage(AImageForm);
    // The controller is taken from the services once, here; with expired services the command gets
    // null.
    command->SetImageMediator(services ? services->Mediator : nullptr);
    command->SetServices(AServices);
    (void)command->Reset();
    (void)command->Start();
    // Comes after Reset and Start because the stop steps empty the list. The services must be set
    // by now, since filling the list switches the colours and shows the first page through them.
    command->InitData(ASummary, AImageForm, IsFilter);
    return true;
}

// Must run before the first lookup, which otherwise gets no command and returns false.
void RegisterReportsClasses() { TCaCommandFactory::GetInstance().RegisterOwnClasses<TCaLocateCompSummaryCommand>(); }

void UnregisterReportsClasses() { TCaCommandFactory::GetInstance().UnregisterCommand<TCaLocateCompSummaryCommand>(); }
