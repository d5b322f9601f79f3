/*
 * Shows a list of CAD blocks in a grid and locates a block in the drawing when its row is clicked.
 * Rows keep entity handles instead of pointers, and Resolve turns a handle back into an entity
 * only while the drawing serial and page ID recorded by InitData still match. InitData also stores
 * the handle of a sample entity, from which RefreshEntityList has the view collect the list again.
 * Once FHasEntity is false, lookups fail until InitData succeeds again.
 */
#include "Forms/checks/unFrmCheckUnDrawPointComp.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaProject.h"
#include "CommForm/data/unPlainDataView.h"
#include "CommForm/data/unZephraDataProvider.h"
#include "CommForm/unZephraGrid.h"
#include "Drawing/cad/kit/unsgDXFEntities.h"
#include "Drawing/controller/base/unCaCheckImageFormIntf.h"
#include "Drawing/controller/base/unCaImageFormIntf.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Forms/checks/unCheckPanelSupport.h"
#include "Forms/component_forms/unCaGridColorRules.h"
#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Without a current page this gives an empty ID, so two calls made with no page compare equal in
// Resolve.
QString CurrentPageID()
{
    TCaBluePrint* page = TCaImageMediator::GetInstance().GetCurBluePrint();
    return page ? page->GetID() : QString();
}

} // namespace

TfrmCheckUnDrawPointComp::TfrmCheckUnDrawPointComp(QWidget* AParent)
    : TCaCheckForm(QStringLiteral("TfrmCheckUnDrawPointComp"), QStringLiteral("CAD块上是否布置点构件检查"), AParent),
      zqgComp(new TZephraGrid(this)), chkRTRefresh(new QCheckBox(QStringLiteral("实时刷新列表"), this)),
      btnRefresh(new QPushButton(QStringLiteral(" 刷新"), this)), btnExit(new QPushButton(QStringLiteral("退出"), this)),
      actRefresh(new QAction(QStringLiteral("刷新"), this)),
      FEntityList(std::make_unique<TCaClassList<TCaUnDrawEntityItem>>(true)),
      zdpComp(std::make_unique<TZephraDataProvider>(QStringLiteral("zdpComp"), QStringLiteral("frmCheckUnDrawPointComp"))),
      FEntityListView(std::make_unique<TPlainDataView>())
{
    resize(283, 390);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("CAD块无布置点构件信息列表"), this));
    layout->addWidget(zqgComp, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(chkRTRefresh);
    bottom->addStretch();
    bottom->addWidget(btnRefresh);
    bottom->addWidget(btnExit);
    layout->addLayout(bottom);
    chkRTRefresh->setChecked(false);

    AddGridColumns(zqgComp, zdpComp.get(), {{"Index", "序号", 30}, {"Name", "CAD块名称", 215}});
    for (int i = 0; i < zqgComp->Columns()->Count(); ++i)
        zqgComp->Columns()->GetColumn(i)->SetCanEdit(false);
    // The mouse handler ignores fixed columns: a press at cell.X 0 does nothing, one at cell.X 1
    // locates the block.
    zqgComp->SetFixedCols(1);
    zqgComp->SetDefaultRowHeight(20);
    checkpanels::ShowNumberedNames(zdpComp.get(), QStringLiteral("CAD块"));
    zqgComp->OnGetCellParams = ApplyGridColorRules;
    zqgComp->OnMouseDown = [this](TZephraBaseGrid*, Qt::MouseButton AButton, Qt::KeyboardModifiers, int X, int Y) {
        zqgCompMouseDown(AButton, X, Y);
    };
    LinkGridToView(zqgComp, zdpComp.get(), FEntityListView.get());
    connect(actRefresh, &QAction::triggered, this, [this] { actRefreshExecute(); });
    connect(btnRefresh, &QPushButton::clicked, actRefresh, &QAction::trigger);
    // Live refresh and manual refresh exclude each other. Ticking the box does not refill the list
    // by itself; that waits for the next UpdateFrm.
    connect(chkRTRefresh, &QCheckBox::toggled, this, [this](bool AOn) {
        actRefresh->setEnabled(!AOn);
        btnRefresh->setEnabled(!AOn);
    });
    connect(btnExit, &QPushButton::clicked, this, &QWidget::close);
}

TfrmCheckUnDrawPointComp::~TfrmCheckUnDrawPointComp()
{
    SetImageForm(nullptr);
    // The provider and the view are members and die before the base class deletes the child grid,
    // so the links must be cut here.
    UnlinkGridFromView(zqgComp, zdpComp.get(), FEntityListView.get());
}

ICaCheckImageForm* TfrmCheckUnDrawPointComp::CheckView() const
{
    return dynamic_cast<ICaCheckImageForm*>(GetImageFormRef());
}

void TfrmCheckUnDrawPointComp::InitData(TObject* AProject, TObject* ASampleEntity, const QList<TObject*>& AEntities)
{
    auto* project = dynamic_cast<TCaProject*>(AProject);
    auto* sample = dynamic_cast<TsgDXFEntity*>(ASampleEntity);
    // Both casts must succeed before anything changes; otherwise the previous list and sample stay
    // in place.
    if (!project || !sample)
        return;
    RunCheck(project);
    FDataObject = project;
    FHasEntity = true;
    FEntity = sample->Handle();
    FPageID = CurrentPageID();
    ICaCheckImageForm* view = CheckView();
    FDrawingSerial = view ? view->GetDrawingSerial() : 0;
    std::vector<TsgDXFEntity*> entities;
    for (TObject* obj : AEntities)
        if (auto* entity = dynamic_cast<TsgDXFEntity*>(obj))
            entities.push_back(entity);
    FillEntityList(entities);
}

void TfrmCheckUnDrawPointComp::FillEntityList(const std::vector<TsgDXFEntity*>& AEntities)
{
    // The grid is bound to no list while the rows are replaced, and bound again once the new list
    // is complete.
    checkpanels::BindGrid(FEntityListView.get(), zdpComp.get(), zqgComp, nullptr);
    FEntityList->Clear();
    for (TsgDXFEntity* entity : AEntities) {
        auto row = std::make_unique<TCaUnDrawEntityItem>();
        row->SetHandle(entity->Handle());
        // A non-negative index means the list has taken the row over. On a negative one the
        // unique_ptr keeps the row and deletes it.
        if (FEntityList->Add(row.get()) >= 0)
            (void)row.release();
    }
    checkpanels::BindGrid(FEntityListView.get(), zdpComp.get(), zqgComp, FEntityList.get());
}

// A handle identifies an entity only within its own drawing. If the serial was 7 at InitData and
// is 8 now, the result is null even if the new drawing has an entity with that handle.
TsgDXFEntity* TfrmCheckUnDrawPointComp::Resolve(quint64 AHandle) const
{
    ICaCheckImageForm* view = CheckView();
    if (!view || !FHasEntity || view->GetDrawingSerial() != FDrawingSerial || CurrentPageID() != FPageID)
        return nullptr;
    return view->FindEntityByHandle(AHandle);
}

void TfrmCheckUnDrawPointComp::RefreshEntityList()
{
    std::vector<TsgDXFEntity*> entities;
    // A non-null result implies that CheckView is non-null too. If the sample can't be resolved,
    // the list is emptied.
    if (TsgDXFEntity* sample = Resolve(FEntity))
        CheckView()->GetUnDrawPointCompEntityList(sample, &entities);
    else
        FHasEntity = false;
    FillEntityList(entities);
}

void TfrmCheckUnDrawPointComp::Clear()
{
    FillEntityList({});
    FDataObject = nullptr;
    TCaCheckForm::Clear();
    // The stored handle, page ID and serial keep their old values; this flag is what makes Resolve
    // refuse them.
    FHasEntity = false;
}

void TfrmCheckUnDrawPointComp::UpdateFrm()
{
    // ObserverTurn stands first so that it runs even when the box is unticked.
    if (checkpanels::ObserverTurn(this, FNeedRefresh, FDataObject) && chkRTRefresh->isChecked())
        RefreshEntityList();
}

void TfrmCheckUnDrawPointComp::zqgCompMouseDown(Qt::MouseButton AButton, int X, int Y)
{
    // Despite its name, tmrClick is a busy flag: a press arriving while an earlier one is still
    // being handled is dropped.
    if (AButton != Qt::LeftButton || tmrClick)
        return;
    const TGridCoord cell = zqgComp->MouseCoord(X, Y);
    if (cell.X < zqgComp->FixedCols())
        return;
    auto* row = dynamic_cast<TCaUnDrawEntityItem*>(zdpComp->GetRowDataObj(zqgComp->RawToProviderRow(cell.Y)));
    if (!row)
        return;
    TsgDXFEntity* entity = Resolve(row->GetHandle());
    if (!entity) {
        // The drawing the list was taken from is gone.
        FHasEntity = false;
        // This replaces the list that holds the clicked row, so the row must not be used
        // afterwards.
        FillEntityList({});
        return;
    }
    tmrClick = true;
    // Resets the flag on leaving the function, also by an exception, so later clicks are not
    // blocked.
    struct TClearBusy {
        bool& Flag;
        ~TClearBusy() { Flag = false; }
    } clearBusy{tmrClick};
    CheckView()->LocateEntity(entity);
    if (FDataObject)
        FDataObject->NotifyObservers(this);
}
