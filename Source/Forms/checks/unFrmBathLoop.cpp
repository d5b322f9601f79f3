#include "Forms/checks/unFrmBathLoop.h"
#include "BusiModel/component_sets/unCaCompBusiType.h"
#include "BusiModel/component_sets/unCaComponentStore.h"
#include "BusiModel/component_sets/unCaComponentStoreIntf.h"
#include "BusiModel/components/unCaBasePrjComp.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaParamConsts.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unObjectList.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "BusiModel/shapes/unCaDigitizerShapeList.h"
#include "BusiModel/systems/unCaLoop.h"
#include "CommForm/data/unZephraDataProvider.h"
#include "CommForm/unZephraGrid.h"
#include "Drawing/controller/base/unCaImageFormIntf.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Forms/component_forms/unCaGridColorRules.h"
#include <QAbstractItemView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <set>

namespace {

const QString All = QStringLiteral("全部");
const QString CodeRoot = QStringLiteral("Root");
const QString CodeCategory = QStringLiteral("构件大类");
const QString CodeSubClass = QStringLiteral("构件小类");
const QString CrossingComp = QStringLiteral("跨越组合构件");

TCaComponent* AsComp(TObject* AObj) { return dynamic_cast<TCaComponent*>(AObj); }

bool IsSleeve(const TCaBasePrjComp* AComp)
{
    return AComp && AComp->GetCompCategory() == QStringLiteral("配管、配线") && AComp->GetCompSubClass() == QStringLiteral("套管");
}

// Every row below ARow, at every depth, parents before their children.
void ForEachRowBelow(TBaseViewItem* ARow, const std::function<void(TBaseViewItem*)>& AVisit)
{
    for (int i = 0; i < ARow->Count(); ++i) {
        TBaseViewItem* child = ARow->GetRow(i);
        AVisit(child);
        ForEachRowBelow(child, AVisit);
    }
}

// A drop-down list as wide as its widest item and 30 pixels, never narrower than the box.
void FitDropDown(QComboBox* ABox)
{
    int widest = 0;
    for (int i = 0; i < ABox->count(); ++i)
        widest = std::max(widest, ABox->fontMetrics().horizontalAdvance(ABox->itemText(i)));
    ABox->view()->setMinimumWidth(std::max(ABox->width(), widest + 30));
}

class TWideComboBox : public QComboBox {
public:
    using QComboBox::QComboBox;
    void showPopup() override
    {
        FitDropDown(this);
        QComboBox::showPopup();
    }
};

void Refill(QComboBox* ABox, const QStringList& AItems)
{
    const QSignalBlocker block(ABox);
    ABox->clear();
    ABox->addItems(AItems);
}

} // namespace

// --- Rows --------------------------------------------------------------------------------------

void TBaseViewItem::SetData(TCaComponent* AComp)
{
    if (!AComp)
        return;
    SetName(AComp->GetName());
    FLoop = AComp->GetLoop();
    FSpec = AComp->GetCompSpec();
    FComp = AComp;
    FChecked = false;
}

int TBaseViewItem::IndexOfName(const QString& AName) const
{
    for (int i = 0; i < Count(); ++i)
        if (GetRow(i)->GetName() == AName)
            return i;
    return -1;
}

TBaseViewItem* TBaseViewItem::GetRow(int AIndex) const
{
    return AIndex >= 0 && AIndex < Count() ? static_cast<TBaseViewItem*>(GetItem(AIndex)) : nullptr;
}

TBaseViewItem* TBaseViewItem::AddRow(std::unique_ptr<TBaseViewItem> ARow)
{
    ARow->SetOwner(this);
    TBaseViewItem* raw = ARow.get();
    (void)Add(ARow.release());
    return raw;
}

// --- The form ------------------------------------------------------------------------------------

TfrmBathLoop::TfrmBathLoop(QWidget* AParent)
    : QDialog(AParent), FSelectedCompList(std::make_unique<TObjectList>(false)), FCompList(std::make_unique<TBaseViewItem>()),
      FdvComp(std::make_unique<TCompDataView>()),
      zdpComp(std::make_unique<TZephraDataProvider>(QStringLiteral("zdpComp"), QStringLiteral("frmBathLoop")))
{
    setObjectName(QStringLiteral("TfrmBathLoop"));
    setWindowTitle(QStringLiteral("批量修改构件系统编号"));
    resize(653, 493);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    cbb11 = new TWideComboBox(this);
    cbb11->setObjectName(QStringLiteral("cbb11"));
    cbb11->setEditable(true);
    cbb1 = new TWideComboBox(this);
    cbb1->setObjectName(QStringLiteral("cbb1"));
    top->addWidget(new QLabel(QStringLiteral("过滤条件： 构件专业"), this));
    top->addWidget(cbb11, 1);
    top->addWidget(new QLabel(QStringLiteral("系统编号"), this));
    top->addWidget(cbb1, 1);
    layout->addLayout(top);

    zqgComp = new TZephraGrid(this);
    zqgComp->setObjectName(QStringLiteral("zqgComp"));
    layout->addWidget(zqgComp, 1);

    auto* bottom = new QHBoxLayout;
    RzMBQuickSelect = new QToolButton(this);
    RzMBQuickSelect->setObjectName(QStringLiteral("RzMBQuickSelect"));
    RzMBQuickSelect->setText(QStringLiteral("全部构件"));
    RzMBQuickSelect->setPopupMode(QToolButton::InstantPopup);
    PMQuickSelect = new QMenu(RzMBQuickSelect);
    int tag = 1;
    for (const char* caption : {"全部构件", "点构件", "线构件"}) {
        QAction* item = PMQuickSelect->addAction(QString::fromUtf8(caption));
        item->setObjectName(QStringLiteral("N") + QString::number(tag));
        item->setData(tag);
        connect(item, &QAction::triggered, this, [this, item] {
            QuickSelectByKind(item->data().toInt());
            RzMBQuickSelect->setText(item->text());
        });
        ++tag;
    }
    RzMBQuickSelect->setMenu(PMQuickSelect);
    cbb21 = new TWideComboBox(this);
    cbb21->setObjectName(QStringLiteral("cbb21"));
    cbb2 = new TWideComboBox(this);
    cbb2->setObjectName(QStringLiteral("cbb2"));
    bottom->addWidget(new QLabel(QStringLiteral("快捷选择"), this));
    bottom->addWidget(RzMBQuickSelect);
    bottom->addWidget(new QLabel(QStringLiteral("系统专业"), this));
    bottom->addWidget(cbb21, 1);
    bottom->addWidget(new QLabel(QStringLiteral("新系统编号"), this));
    bottom->addWidget(cbb2, 2);
    layout->addLayout(bottom);
    auto* buttons = new QHBoxLayout;
    lblNote = new QLabel(QStringLiteral("注：请先对构件进行选择，再设置系统编号"), this);
    QPalette red = lblNote->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    lblNote->setPalette(red);
    buttons->addWidget(lblNote, 1);
    btn1 = new QPushButton(QStringLiteral("确定"), this);
    btnCancel = new QPushButton(QStringLiteral("取消"), this);
    btnApp = new QPushButton(QStringLiteral(" 应用"), this);
    for (QPushButton* button : {btn1, btnCancel, btnApp}) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    btnApp->setEnabled(false);
    connect(btn1, &QPushButton::clicked, this, &TfrmBathLoop::ApplyNewLoopAndClose);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnApp, &QPushButton::clicked, this, &TfrmBathLoop::ApplyNewLoop);
    connect(cbb11, &QComboBox::currentTextChanged, this, [this] { cbb11Change(); });
    connect(cbb1, &QComboBox::currentTextChanged, this, [this] {
        cbb1->setToolTip(cbb1->currentText());
        ApplyFilter(cbb11->currentText(), cbb1->currentText());
    });
    connect(cbb21, &QComboBox::currentTextChanged, this, [this] { cbb21Change(); });
    connect(cbb2, &QComboBox::currentTextChanged, this, [this] { cbb2->setToolTip(cbb2->currentText()); });

    zdpComp->AddField(QStringLiteral("Index"), QStringLiteral("Index"), zdpInteger);
    zdpComp->AddField(QStringLiteral("selected"), QStringLiteral("Selected"), zdpBoolean);
    zdpComp->AddField(QStringLiteral("Name"), QStringLiteral("Name"), zdpString);
    zdpComp->AddField(QStringLiteral("Loop"), QStringLiteral("Loop"), zdpString);
    zqgComp->SetOptions(zqgComp->Options() | goEditing);
    zqgComp->SetFixedCols(0);
    zqgComp->SetGridViewState(gvTreeGrid);
    zqgComp->SetDrawExpandCellCol(2);
    TZephraColumn* index = zqgComp->AddColumn(QStringLiteral("Index"), QStringLiteral("序号"), 39);
    index->SetAlignment(Qt::AlignCenter);
    index->SetReadOnly(true);
    index->SetCanEdit(false);
    zqgComp->AddColumn(QStringLiteral("selected"), QStringLiteral("选中"), 37, tgbsCheckBox)->SetAlignment(Qt::AlignCenter);
    zqgComp->AddColumn(QStringLiteral("Name"), QStringLiteral("名称"), 265)->SetCanEdit(false);
    zqgComp->AddColumn(QStringLiteral("Loop"), QStringLiteral("系统编号"), 291)->SetCanEdit(false);

    const auto rowAt = [this](int AProviderRow) { return dynamic_cast<TBaseViewItem*>(zdpComp->GetRowDataObj(AProviderRow)); };
    zdpComp->OnGetProviderText = [rowAt](TObject*, int ARow, const QString& AField, QString& AValue, int& ACode) {
        if (AField == QLatin1String("Index")) {
            AValue = QString::number(ARow + 1);
            ACode = 0;
        } else if (AField == QLatin1String("selected") && !CanCheckRow(rowAt(ARow))) {
            AValue = QStringLiteral(" ");
            ACode = 0;
        }
    };
    zdpComp->OnAfterSetProviderEidtText = [this, rowAt](TObject*, int ARow, const QString& AField, QVariant&, int&) {
        if (AField != QLatin1String("selected"))
            return;
        if (TBaseViewItem* row = rowAt(ARow))
            SetSubItemsSelected(row, row->GetSelected());
        zqgComp->RefreshView();
        UpdateApplyEnabled();
    };
    zqgComp->OnGetCellButtonStyle = [rowAt](TZephraGrid* S, int, int R, const QString& F, TZephraButtonStyle& B) {
        if (F == QLatin1String("selected") && !CanCheckRow(rowAt(S->RawToProviderRow(R))))
            B = tgbsNone;
    };
    zqgComp->OnGetCellCanEdit = [rowAt](TZephraGrid* S, int, int R, const QString& F, bool& E) {
        E = F == QLatin1String("selected") && CanCheckRow(rowAt(S->RawToProviderRow(R)));
    };
    zqgComp->OnAfterChanged = [this](TZephraGrid*, int, int, const QString& F, const QString&, const QString&) {
        if (F == QLatin1String("selected"))
            UpdateApplyEnabled();
    };
    zqgComp->OnSelectCell = [this](TZephraGrid*, int, int ARow, bool&) { FSelectRow = ARow; };
    zqgComp->OnDblClick = [this, rowAt](TZephraBaseGrid*) {
        TBaseViewItem* row = rowAt(zqgComp->RawToProviderRow(FSelectRow));
        if (row && row->GetComp() && FImageForm)
            FImageForm->LocateShapeBy(row->GetComp(), true, true);
    };
    zqgComp->OnGetCellParams = ApplyGridColorRules;
    FdvComp->OnBeforeDataItemBind = [this](TObject* AItem, bool& ACanBind) {
        if (AItem == FCompList.get())
            ACanBind = FCompList->Count() > 0;
    };
    LinkGridToView(zqgComp, zdpComp.get(), FdvComp.get());
    FdvComp->SetDataObject(FCompList.get());
}

TfrmBathLoop::~TfrmBathLoop() { UnlinkGridFromView(zqgComp, zdpComp.get(), FdvComp.get()); }

TObject* TfrmBathLoop::GetPage() const { return FBluePrint; }

void TfrmBathLoop::InitData(TObject* APage)
{
    FBluePrint = dynamic_cast<TCaBluePrint*>(APage);
    InitLoopChoices();
    CollectSelectedShapes();
    RebuildTree();
    BindCompTree();
}

// --- Choices ---------------------------------------------------------------------------------------

namespace {

QStringList SpecsOf(TCaComponentStore* AStore)
{
    QStringList specs;
    if (TCaCompBusiType* types = AStore ? AStore->GetCompTypeList() : nullptr)
        types->GetCompSpecList(specs);
    return specs;
}

} // namespace

QStringList TfrmBathLoop::LoopNamesOfSpec(const QString& ASpec) const
{
    auto* project = FBluePrint ? dynamic_cast<TCaProject*>(FBluePrint->GetRoot()) : nullptr;
    QStringList names, paths;
    if (auto* loops = project ? dynamic_cast<TCaLoopList*>(project->GetLoopList(ASpec)) : nullptr)
        loops->GetRecordList(names, paths);
    return names;
}

QStringList TfrmBathLoop::LoopNamesOfLibraries() const
{
    QStringList specs = SpecsOf(CurSysCompStore());
    for (const QString& spec : SpecsOf(CurUserCompStore()))
        if (!specs.contains(spec))
            specs << spec;
    QStringList names;
    for (const QString& spec : specs)
        for (const QString& name : LoopNamesOfSpec(spec))
            if (!names.contains(name))
                names << name;
    return names;
}

void TfrmBathLoop::InitLoopChoices()
{
    auto* project = FBluePrint ? dynamic_cast<TCaProject*>(FBluePrint->GetRoot()) : nullptr;
    auto* projectTypes = project ? dynamic_cast<TCaCompBusiType*>(project->GetCompTypeList()) : nullptr;
    if (!projectTypes)
        return;
    FSpecList.clear();
    const auto addSpecs = [this](const QStringList& ASpecs) {
        for (const QString& spec : ASpecs)
            if (!FSpecList.contains(spec))
                FSpecList << spec;
    };
    addSpecs(SpecsOf(CurSysCompStore()));
    addSpecs(SpecsOf(CurUserCompStore()));
    QStringList own;
    projectTypes->GetCompSpecList(own);
    addSpecs(own);
    FLoopList.clear();
    FLoopIDPathList.clear();
    for (const QString& spec : FSpecList) {
        QStringList names, paths;
        if (auto* loops = dynamic_cast<TCaLoopList*>(project->GetLoopList(spec)))
            loops->GetRecordList(names, paths);
        for (int i = 0; i < names.size() && i < paths.size(); ++i)
            if (!FLoopIDPathList.contains(paths[i])) {
                FLoopList << names[i];
                FLoopIDPathList << paths[i];
            }
    }
    Refill(cbb1, FLoopList + QStringList{All});
    {
        const QSignalBlocker block(cbb1);
        cbb1->setCurrentIndex(cbb1->count() - 1);
    }
    Refill(cbb2, FLoopList);
    {
        const QSignalBlocker block(cbb2);
        cbb2->setCurrentIndex(-1);
    }
    Refill(cbb11, FSpecList + QStringList{All});
    Refill(cbb21, FSpecList + QStringList{All});
    for (QComboBox* box : {cbb11, cbb21}) {
        const QSignalBlocker block(box);
        box->setCurrentIndex(box->count() - 1);
    }
    setWindowTitle(QStringLiteral("批量修改构件系统编号"));
    LoopCond = cbb1->currentText();
    SpecCond = cbb11->currentText();
}

void TfrmBathLoop::cbb11Change()
{
    cbb11->setToolTip(cbb11->currentText());
    const QString spec = cbb11->currentText();
    Refill(cbb1, (spec == All ? LoopNamesOfLibraries() : LoopNamesOfSpec(spec)) + QStringList{All});
    {
        const QSignalBlocker block(cbb1);
        cbb1->setCurrentIndex(cbb1->count() - 1);
    }
    FCompList->Clear();
    ApplyFilter(spec, cbb1->currentText());
}

void TfrmBathLoop::cbb21Change()
{
    cbb21->setToolTip(cbb21->currentText());
    const QString spec = cbb21->currentText();
    Refill(cbb2, spec == All ? LoopNamesOfLibraries() : LoopNamesOfSpec(spec));
    cbb2->setCurrentIndex(-1);
    cbb2->setEditText(QString());
}

// --- The tree ---------------------------------------------------------------------------------------

void TfrmBathLoop::CollectSelectedShapes()
{
    FSelectedCompList->Clear();
    TCaDigitizerShapeList* shapes = FBluePrint ? FBluePrint->GetDigitizerShapeList() : nullptr;
    for (int i = 0; shapes && i < shapes->Count(); ++i)
        if (auto* shape = dynamic_cast<TCaDigitizerShape*>(shapes->GetShape(i)); shape && shape->GetSelected())
            FSelectedCompList->Add(shape);
}

std::unique_ptr<TBaseViewItem> TfrmBathLoop::CreateCompItem(TCaComponent* AComp) const
{
    auto row = std::make_unique<TBaseViewItem>();
    row->SetData(AComp);
    for (int i = 0; i < AComp->Count(); ++i)
        if (TCaComponent* sub = AsComp(AComp->GetSubComp(i)))
            row->AddRow(CreateCompItem(sub));
    return row;
}

void TfrmBathLoop::BuildCompTree()
{
    FCompList->Clear();
    FCompList->SetName(All);
    FCompList->SetSpec(All);
    FCompList->SetCode(CodeRoot);
    FCompList->SetSelected(true);
    for (int i = 0; i < FSelectedCompList->Count(); ++i) {
        auto* shape = dynamic_cast<TCaDigitizerShape*>(FSelectedCompList->Items(i));
        TCaComponent* comp = shape ? AsComp(shape->GetOwnerComponent()) : nullptr;
        if (!comp || comp->GetName() == QStringLiteral("虚拟管道"))
            continue;
        std::unique_ptr<TBaseViewItem> compRow = CreateCompItem(comp);
        if (!MatchFilter(compRow.get()))
            continue;
        const auto groupRow = [comp](TBaseViewItem* AParent, const QString& AName, const QString& ACode) {
            const int at = AParent->IndexOfName(AName);
            if (at >= 0)
                return AParent->GetRow(at);
            auto row = std::make_unique<TBaseViewItem>();
            row->SetName(AName);
            row->SetCode(ACode);
            row->SetSpec(comp->GetCompSpec());
            return AParent->AddRow(std::move(row));
        };
        TBaseViewItem* category = groupRow(FCompList.get(), comp->GetCompCategory(), CodeCategory);
        TBaseViewItem* subClass = groupRow(category, comp->GetCompSubClass(), CodeSubClass);
        bool present = false;
        for (int k = 0; k < subClass->Count() && !present; ++k)
            present = subClass->GetRow(k)->GetComp() == comp;
        if (!present)
            subClass->AddRow(std::move(compRow));
    }
}

void TfrmBathLoop::RebuildTree()
{
    FCompList->Clear();
    if (!FBluePrint)
        return;
    BuildCompTree();
    if (FCompList->Count() > 0) {
        SetSubItemsSelected(FCompList.get(), FCompList->GetSelected());
        btnApp->setEnabled(true);
    }
}

bool TfrmBathLoop::PassesFilter(const TBaseViewItem* ARow) const
{
    const bool anySpec = SpecCond == All;
    const bool anyLoop = LoopCond == All;
    return (anySpec || ARow->GetSpec() == SpecCond) && (anyLoop || ARow->GetLoop() == LoopCond);
}

bool TfrmBathLoop::PruneSubItems(TBaseViewItem* ARow) const
{
    bool passed = false;
    for (int i = ARow->Count() - 1; i >= 0; --i) {
        if (PassesFilter(ARow->GetRow(i)))
            passed = true;
        else
            ARow->Delete(i);
    }
    return passed;
}

bool TfrmBathLoop::MatchFilter(TBaseViewItem* ARow) const
{
    const bool childPassed = PruneSubItems(ARow);
    return PassesFilter(ARow) || childPassed;
}

void TfrmBathLoop::ApplyFilter(const QString& ASpec, const QString& ALoop)
{
    SpecCond = ASpec;
    LoopCond = ALoop;
    RebuildTree();
    BindCompTree();
}

void TfrmBathLoop::BindCompTree()
{
    zdpComp->DataBind();
    zqgComp->RefreshView();
    UpdateApplyEnabled();
}

bool TfrmBathLoop::CanCheckRow(const TBaseViewItem* ARow)
{
    if (!ARow)
        return false;
    const QString code = ARow->GetCode();
    if (SameText(code, CodeCategory) || SameText(code, CodeSubClass) || SameText(code, CodeRoot))
        return true;
    TCaComponent* comp = ARow->GetComp();
    if (!comp)
        return false;
    if (comp->IsRootComp())
        return true;
    TCaBasePrjComp* temp = comp->GetTempComp();
    return temp && temp != comp && temp->IsRootComp();
}

void TfrmBathLoop::SetSubItemsSelected(TBaseViewItem* ARow, bool AState)
{
    ForEachRowBelow(ARow, [AState](TBaseViewItem* ABelow) { ABelow->SetSelected(ABelow->GetComp() ? AState : false); });
}

QList<TCaComponent*> TfrmBathLoop::GetCheckedCompList() const
{
    QList<TCaComponent*> comps;
    for (int i = 0; i < FdvComp->Count(); ++i) {
        auto* row = dynamic_cast<TBaseViewItem*>(FdvComp->GetItem(i));
        if (row && row->GetComp() && row->GetSelected() && CanCheckRow(row) && !comps.contains(row->GetComp()))
            comps << row->GetComp();
    }
    return comps;
}

void TfrmBathLoop::UpdateApplyEnabled() { btnApp->setEnabled(!GetCheckedCompList().isEmpty()); }

void TfrmBathLoop::UncheckAll()
{
    for (int i = 0; i < FdvComp->Count(); ++i)
        if (auto* row = dynamic_cast<TBaseViewItem*>(FdvComp->GetItem(i)))
            row->SetSelected(false);
    btnApp->setEnabled(false);
}

void TfrmBathLoop::QuickSelectByKind(int ATag)
{
    FCompList->SetSelected(ATag == 1);
    const bool point = ATag == 1 || ATag == 2;
    const bool line = ATag == 1 || ATag == 3;
    const bool other = ATag == 1;
    ForEachRowBelow(FCompList.get(), [&](TBaseViewItem* ARow) {
        TCaComponent* comp = ARow->GetComp();
        if (!comp) {
            ARow->SetSelected(false);
            return;
        }
        TCaBasePrjComp* temp = comp->GetTempComp();
        bool state = other;
        switch (comp->GetDigitizerType()) {
        case tdtPoint:
            state = IsSleeve(comp) ? point : (temp && temp->GetCompDirect() == cdVertical ? line : point);
            break;
        case tdtLines:
            state = comp->GetName() == CrossingComp ? other : line;
            break;
        case tdtNone: {
            auto* parent = dynamic_cast<TBaseViewItem*>(ARow->GetOwner());
            state = temp && temp != comp && temp->IsRootComp() ? line : (parent ? parent->GetSelected() : other);
            if (comp->GetParamList()->IndexOfName(ParamCodeCabinetName) > 0)
                state = point;
            TCaBaseComponent* root = comp->GetRootComp();
            if (root && root->GetDigitizerType() == tdtNote)
                state = other;
            if (root && root->GetName() == CrossingComp && temp && temp != comp) {
                if (temp->GetDigitizerType() == tdtLines)
                    state = line;
                else if (temp->GetDigitizerType() == tdtPoint)
                    state = IsSleeve(temp) ? point : (temp->GetCompDirect() == cdVertical ? line : point);
            }
            break;
        }
        default:
            break;
        }
        ARow->SetSelected(state);
    });
    BindCompTree();
}

// --- Applying ---------------------------------------------------------------------------------------

bool TfrmBathLoop::SetLoopOfCheckedComps(const QList<TCaComponent*>& AComps, const QString& AIDPath)
{
    TCaProject* project = TCaImageMediator::GetInstance().GetDataObj();
    if (!project)
        return true;
    const auto risersOf = [project](TCaComponent* AComp) {
        QList<TCaComponent*> risers;
        for (const QString& path : AComp->GetVerticalSubCompList())
            if (TCaComponent* riser = AsComp(project->FindItemByIDPath(path)); riser && Trim(riser->GetName()) == Trim(AComp->GetName()))
                risers << riser;
        return risers;
    };
    // The old loop of everything the change touches, so that a raise puts every one back.
    std::vector<std::pair<TCaComponent*, QString>> old;
    std::set<TCaComponent*> kept;
    const std::function<void(TCaComponent*)> keep = [&](TCaComponent* AComp) {
        if (!AComp || !kept.insert(AComp).second)
            return;
        old.emplace_back(AComp, AComp->GetLoopIDPath());
        for (int i = 0; i < AComp->Count(); ++i)
            keep(AsComp(AComp->GetSubComp(i)));
    };
    for (TCaComponent* comp : AComps) {
        keep(comp);
        for (TCaComponent* riser : risersOf(comp))
            keep(riser);
    }
    // A component leaves its old number's members and joins the new one's.
    const auto moveTo = [](TCaComponent* AComp, const QString& APath) {
        AComp->RemoveFromLoop(false);
        AComp->SetLoopIDPath(APath);
        AComp->AddToLoop(false);
    };
    project->NotifyStopUpdateFrm();
    try {
        for (TCaComponent* comp : AComps) {
            if (OnBeforeCompWrite)
                OnBeforeCompWrite(comp);
            moveTo(comp, AIDPath);
            comp->NotifyTerminalsLoopChange(AIDPath);
            for (TCaComponent* riser : risersOf(comp))
                moveTo(riser, AIDPath);
        }
        return true;
    } catch (const std::exception& e) {
        const QString error = dynamic_cast<const ECaException*>(&e) ? static_cast<const ECaException&>(e).Message()
                                                                    : QString::fromUtf8(e.what());
        for (auto it = old.rbegin(); it != old.rend(); ++it)
            moveTo(it->first, it->second);
        MessageDlgOwned(error, mtError, MsgDlgButtons({mbOK}), this);
        return false;
    }
}

int TfrmBathLoop::AskAndApply()
{
    const QList<TCaComponent*> comps = GetCheckedCompList();
    if (comps.isEmpty())
        return 0;
    const QString number = cbb2->currentText();
    if (number.isEmpty())
        return 1;
    qsizetype at = -1;
    for (qsizetype i = 0; i < FLoopList.size() && at < 0; ++i)
        if (SameText(FLoopList[i], number))
            at = i;
    if (at < 0 || at >= FLoopIDPathList.size())
        return 2;
    if (MessageDlgOwned(QStringLiteral("选择构件的系统编号将被设置为：") + number + QStringLiteral(" ,是否继续操作?"), mtConfirmation,
                        MsgDlgButtons({mbOK, mbCancel}), this)
        != mrOk)
        return 3;
    return SetLoopOfCheckedComps(comps, FLoopIDPathList[at]) ? 4 : 5;
}

void TfrmBathLoop::ApplyNewLoop()
{
    if (GetCheckedCompList().isEmpty()) {
        MessageDlgOwned(QStringLiteral("请勾选需要修改的系统编号的构件！"), mtInformation, MsgDlgButtons({mbOK}), this);
        return;
    }
    if (cbb2->currentText().isEmpty()) {
        MessageDlgOwned(QStringLiteral("新系统编号不能为空！"), mtInformation, MsgDlgButtons({mbOK}), this);
        return;
    }
    if (AskAndApply() == 3)
        return;
    ApplyFilter(SpecCond, LoopCond);
    UncheckAll();
    RzMBQuickSelect->setText(QStringLiteral("全部构件"));
    {
        const QSignalBlocker block(cbb21);
        cbb21->setCurrentIndex(cbb21->findText(All));
    }
    cbb21Change();
    zdpComp->DataBind();
    zqgComp->RefreshView();
}

void TfrmBathLoop::ApplyNewLoopAndClose()
{
    switch (AskAndApply()) {
    case 1:
        MessageDlgOwned(QStringLiteral("新系统编号不能为空！"), mtInformation, MsgDlgButtons({mbOK}), this);
        return;
    case 3:
    case 5:
        return;
    default:
        accept();
    }
}
