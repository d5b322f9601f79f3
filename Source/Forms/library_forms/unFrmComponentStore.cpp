// The component library window: the store's tree grid and the properties of its components.
#include "BusiModel/component_sets/unCaComponentStore.h"
#include "BusiModel/component_sets/unCaSysComponent.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unCaStorage.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "CommForm/compviews/unCaPartsTreeView.h"
#include "CommForm/data/unZephraDataProvider.h"
#include "CommForm/unZephraGrid.h"
#include "Forms/component_forms/unFrmSysCompProperties.h"
#include "Forms/component_forms/unFrmSysCompSetPicture.h"
#include "Forms/library_forms/unFrmLibraryPanels.h"
#include <QAction>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString CodeComponent = QStringLiteral("构件");
const QString CodeSet = QStringLiteral("构件分类");

} // namespace

TfrmComponentStore::TfrmComponentStore(QWidget* AParent)
    : QWidget(AParent), zdpComponentStore(std::make_unique<TZephraDataProvider>(QStringLiteral("zdpComponentStore"),
                                                                                QStringLiteral("TfrmComponentStore"))),
      FBaseItemCompDataView(std::make_unique<TCaPartsTreeView>())
{
    setObjectName(QStringLiteral("TfrmComponentStore"));
    setWindowTitle(QStringLiteral("构件库"));
    auto* tools = new QHBoxLayout;
    AcProperties = new QAction(QStringLiteral("属性"), this);
    AcProperties->setObjectName(QStringLiteral("AcProperties"));
    btnProperties = new QToolButton(this);
    btnProperties->setDefaultAction(AcProperties);
    tools->addWidget(btnProperties);
    tools->addStretch();
    zqgComponentStore = new TZephraGrid(this);
    zqgComponentStore->setObjectName(QStringLiteral("zqgComponentStore"));
    zqgComponentStore->SetTitleRows(1);
    zqgComponentStore->SetFixedCols(0);
    zqgComponentStore->SetOptions(TGridOptions(goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRangeSelect |
                                               goColSizing | goRowSelect));
    const std::tuple<QString, QString, int> columns[] = {{QStringLiteral("Name"), QStringLiteral("名称"), 460},
                                                         {QStringLiteral("ChsCompDirect"), QStringLiteral("构件走向"), 100},
                                                         {QStringLiteral("DigitizerType"), QStringLiteral("数字化类型"), 98}};
    for (const auto& [field, title, width] : columns) {
        zdpComponentStore->AddField(field);
        zqgComponentStore->AddColumn(field, title, width);
    }
    zqgComponentStore->SetGridViewState(gvTreeGrid);
    zqgComponentStore->SetDrawExpandCellCol(0);
    FBaseItemCompDataView->OnBeforeDataItemBind = [](TObject*, bool& ASkip) { ASkip = false; };
    LinkGridToView(zqgComponentStore, zdpComponentStore.get(), FBaseItemCompDataView.get());
    // The node knows no direction: a component row shows its component's.
    zdpComponentStore->OnGetProviderText = [this](TObject*, int ARow, const QString& AField, QString& AValue, int&) {
        if (AField != QStringLiteral("ChsCompDirect"))
            return;
        auto* node = dynamic_cast<TCaPartsBaseViewItem*>(zdpComponentStore->GetRowDataObj(ARow));
        if (auto* comp = node && node->GetCode() == CodeComponent ? dynamic_cast<TCaSysComponent*>(node->GetDataObject()) : nullptr)
            AValue = comp->GetChsCompDirect();
    };
    zqgComponentStore->OnDblClick = [this](TZephraBaseGrid*) { AcPropertiesExecute(); };
    zqgComponentStore->OnAfterSelectCell = [this](TZephraGrid*, int, int, int, int) { UpdateActions(); };
    connect(AcProperties, &QAction::triggered, this, [this] { AcPropertiesExecute(); });

    lblNotice = new QLabel(QStringLiteral("本界面所有操作都会自动保存，不可撤消。"), this);
    btnExit = new QPushButton(QStringLiteral("退出"), this);
    connect(btnExit, &QPushButton::clicked, this, [this] {
        if (auto* dialog = qobject_cast<QDialog*>(window()))
            dialog->reject();
    });
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(lblNotice, 1);
    bottom->addWidget(btnExit);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(tools);
    layout->addWidget(zqgComponentStore, 1);
    layout->addLayout(bottom);
    UpdateActions();
}

TfrmComponentStore::~TfrmComponentStore()
{
    UnlinkGridFromView(zqgComponentStore, zdpComponentStore.get(), FBaseItemCompDataView.get());
    FBaseItemCompDataView->SetDataObject(nullptr);
}

void TfrmComponentStore::ChangeAble(TCompSetSoure AType)
{
    FStoreType = AType;
    IsReadOnly = AType == ctSysStore;
    if (AType == ctSysStore)
        setWindowTitle(QStringLiteral("系统构件库"));
    else if (AType == ctCustomStore)
        setWindowTitle(QStringLiteral("自定义构件库"));
    DisableAction(IsReadOnly);
}

// The editing commands of the window are not built yet: only "属性" stands.
void TfrmComponentStore::DisableAction(bool) { UpdateActions(); }

void TfrmComponentStore::InitShowParts()
{
    FPartsShown = true;
    FCaComponentStore = FStoreType == ctSysStore ? CurSysCompStore() : FStoreType == ctCustomStore ? CurUserCompStore() : nullptr;
    if (FCaComponentStore)
        FCaComponentStore->Expand(true);
    Rebind();
    if (zqgComponentStore->RowCount() > 1)
        zqgComponentStore->MoveColRow(0, 1, true, true);
    UpdateActions();
}

void TfrmComponentStore::Rebind()
{
    FBaseItemCompDataView->SetDataObject(FCaComponentStore);
    zdpComponentStore->DataBind();
    zqgComponentStore->RefreshView();
}

TCaSysComponent* TfrmComponentStore::ComponentOfRow(int ARawRow) const
{
    const int row = zqgComponentStore->RawToProviderRow(ARawRow);
    if (ARawRow <= 0 || row < 0 || row >= zdpComponentStore->GetRowCount())
        return nullptr;
    auto* node = dynamic_cast<TCaPartsBaseViewItem*>(zdpComponentStore->GetRowDataObj(row));
    if (!node)
        return nullptr;
    return node->GetCode() == CodeComponent ? dynamic_cast<TCaSysComponent*>(node->GetDataObject()) : nullptr;
}

TCaSysComponentSet* TfrmComponentStore::SetOfRow(int ARawRow) const
{
    const int row = zqgComponentStore->RawToProviderRow(ARawRow);
    if (ARawRow <= 0 || row < 0 || row >= zdpComponentStore->GetRowCount())
        return nullptr;
    auto* node = dynamic_cast<TCaPartsBaseViewItem*>(zdpComponentStore->GetRowDataObj(row));
    return node && node->GetCode() == CodeSet ? dynamic_cast<TCaSysComponentSet*>(node->GetDataObject()) : nullptr;
}

TCaSysComponent* TfrmComponentStore::SelectedComponent() const { return ComponentOfRow(zqgComponentStore->Row()); }

void TfrmComponentStore::UpdateActions()
{
    AcProperties->setEnabled(SelectedComponent() || SetOfRow(zqgComponentStore->Row()));
}

bool TfrmComponentStore::EditComponentProperties(TCaSysComponent* AComp)
{
    if (!AComp || !FCaComponentStore)
        return false;
    if (TCaComponentImage* image = AComp->GetComponentImage())
        image->SetLoadSavePath(FCaComponentStore->GetRootPath());
    FComponentMemenTo = std::make_unique<TCaSysComponentMemenTo>();
    FComponentMemenTo->MemenTo(AComp);
    TfrmSysCompProperties dialog(this);
    dialog.SetIsChildComp(!AComp->IsRootComp());
    const bool ok = dialog.InitData(AComp) && dialog.exec() == mrOk;
    if (!ok)
        FComponentMemenTo->RestoreTo(AComp);
    FComponentMemenTo.reset();
    return ok;
}

void TfrmComponentStore::AcPropertiesExecute()
{
    if (!FCaComponentStore)
        return;
    if (TCaSysComponentSet* set = SetOfRow(zqgComponentStore->Row())) {
        TfrmSysCompSetPicture dialog(this);
        dialog.InitCompSet(set);
        dialog.BtnEnabled(!IsReadOnly);
        if (dialog.exec() == mrOk && !IsReadOnly)
            SaveStore();
        return;
    }
    TCaSysComponent* comp = SelectedComponent();
    if (!comp)
        return;
    // The dialog is read-only exactly while this window is.
    FCaComponentStore->SetIsReadOnly(IsReadOnly);
    const int row = zqgComponentStore->Row();
    const bool ok = EditComponentProperties(comp);
    if (ok)
        if (TCaSysComponentSet* set = comp->GetRootCompSet())
            FCaComponentStore->AddToTypeList(set);
    Rebind();
    if (row < zqgComponentStore->RowCount())
        zqgComponentStore->MoveColRow(0, row, true, true);
    if (ok && !IsReadOnly)
        SaveStore();
    UpdateActions();
}

void TfrmComponentStore::SaveStore()
{
    int result = -1;
    QString reason;
    try {
        result = FCaComponentStore->Save();
    } catch (const ECaException& e) {
        reason = e.Message();
    }
    if (result != 0)
        (void)MessageDlgOwned(QStringLiteral("保存构件库出错：") + StorageFilePath(FCaComponentStore->GetLoadSavePath(),
                                                                                FCaComponentStore->GetStorageFileName()) + (reason.isEmpty() ? QString() : QStringLiteral("\n") + reason),
                              mtError, MsgDlgButtons({mbOK}), this);
}
