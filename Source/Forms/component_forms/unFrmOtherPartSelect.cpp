/*
 * Implements dialogs that turn a click on a component and one of its parameters into a reference
 * text. Choosing a tree row stores it, resolves its component through the virtual TreeRowObject
 * and binds that component's parameters to the second grid. Moving in that grid rebuilds
 * FSelectedValue as an absolute reference, which the project picker returns unchanged and the tree
 * pickers pass through MakeRelativeRef. Grid rows and provider rows are numbered differently, so a
 * row is converted with RawToProviderRow before its object is fetched. InitData has to run before
 * the dialog is shown, as it supplies the tree's data.
 */
#include "Forms/component_forms/unFrmOtherPartSelect.h"
#include "BusiModel/components/unCaCompParam.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/expressions/unCaCalcGlobals.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/project/unCaComponentList.h"
#include "BusiModel/project/unCaProject.h"
#include "CommForm/compviews/unCaCompParamListView.h"
#include "CommForm/data/unZephraDataProvider.h"
#include "CommForm/estimating/unCaEstimatingTreeView.h"
#include "CommForm/unZephraGrid.h"
#include "Forms/component_forms/unCaGridColorRules.h"
#include <QHBoxLayout>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Asked for at each use, so that building a reference and taking it apart rely on the same
// separator.
QString Separator() { return GlobalCalcObj()->GetObjectPropSeparator(); }

// Text that is no number and numbers outside 0 to 4 come back unchanged: "2" becomes "线", "7"
// stays "7", and "0" shows as blank.
QString DigitizerTypeText(const QString& AOrd)
{
    bool ok = false;
    const int ord = AOrd.toInt(&ok);
    if (!ok)
        return AOrd;
    switch (ord) {
    case 0: return QString();
    case 1: return QStringLiteral("点");
    case 2: return QStringLiteral("线");
    case 3: return QStringLiteral("线段");
    case 4: return QStringLiteral("面积");
    default: return AOrd;
    }
}

// Creates the tab widget, stores it through ATabs and moves AContent into its page. The grids are
// made without a parent, so this is where they get an owner.
QWidget* InTab(QTabWidget*& ATabs, QWidget* AParent, const QString& ACaption, QWidget* AContent)
{
    ATabs = new QTabWidget(AParent);
    auto* page = new QWidget(ATabs);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    AContent->setParent(page);
    layout->addWidget(AContent);
    ATabs->addTab(page, ACaption);
    return ATabs;
}

} // namespace

// With "." as separator and APath "A\B": "[A\C\D.x]" shares one element, so one level up and the
// path down give "父构件\C\D.x"; "[A\B\E.x]" gives "\E.x", "[A.x]" gives "父构件.x" and "[A\B.x]" gives
// "x". Paths with no common start climb once per element of APath and then list the whole chosen
// path.
QString MakeRelativeRef(const QString& ASelectedValue, const QString& APath, const QString& ASeparator)
{
    if (ASelectedValue.isEmpty())
        return QString();
    // Drops the first and last character untested, so a non-empty value must carry its brackets,
    // as ParamReference writes them.
    const QString inner = ASelectedValue.mid(1, ASelectedValue.size() - 2);
    // The first separator splits path from code. If none is found, the whole text is taken as the
    // path and the code stays empty.
    const qsizetype at = ASeparator.isEmpty() ? -1 : inner.indexOf(ASeparator);
    const QString objPath = at < 0 ? inner : inner.left(at);
    const QString code = at < 0 ? QString() : inner.mid(at + ASeparator.size());
    const QStringList own = APath.split(QLatin1Char('\\'));
    const QStringList chosen = objPath.split(QLatin1Char('\\'));
    qsizetype common = 0;
    while (common < own.size() && common < chosen.size() && SameText(own[common], chosen[common]))
        ++common;
    // Must come before the next test, which also holds for the component itself and would put a
    // backslash and separator before the code.
    if (common == own.size() && common == chosen.size())
        return code;
    const QStringList down = chosen.mid(common);
    if (common == own.size())
        return QStringLiteral("\\") + down.join(QLatin1Char('\\')) + ASeparator + code;
    const qsizetype up = own.size() - common;
    // One parent word for each element of the own path beyond the common part, followed by the way
    // down, which is empty when the target is an ancestor.
    QStringList parts(up, ParentCompWord);
    parts += down;
    return parts.join(QLatin1Char('\\')) + ASeparator + code;
}

// --- TfrmPartSelectBase ---------------------------------------------------------------------------

TfrmPartSelectBase::TfrmPartSelectBase(QWidget* AParent, std::unique_ptr<TBaseDataView> ATreeView)
    : QDialog(AParent), FBaseItemCompDataView(std::move(ATreeView)), FpdvParamExpr(std::make_unique<TCaCompParamListView>()),
      FTreeProvider(std::make_unique<TZephraDataProvider>(QStringLiteral("zdpTree"), QStringLiteral("frmOtherPartSelect"))),
      FParamProvider(std::make_unique<TZephraDataProvider>(QStringLiteral("zdpParam"), QStringLiteral("frmOtherPartSelect")))
{
    setWindowTitle(QStringLiteral("其他构件参数"));
    resize(640, 440);
    auto* layout = new QVBoxLayout(this);
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    zqgTree = new TZephraGrid;
    zqgTree->setObjectName(QStringLiteral("zqgTree"));
    zqgParam = new TZephraGrid;
    zqgParam->setObjectName(QStringLiteral("zqgParam"));
    splitter->addWidget(InTab(pgcTree, splitter, QStringLiteral("构件"), zqgTree));
    splitter->addWidget(InTab(pgcParam, splitter, QStringLiteral("构件参数"), zqgParam));
    splitter->setSizes({340, 300});
    layout->addWidget(splitter, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnOK = new QPushButton(QStringLiteral("确定"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("取消"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    FParamProvider->AddField(QStringLiteral("Index"));
    FParamProvider->AddField(QStringLiteral("Code"));
    FParamProvider->AddField(QStringLiteral("ParamResult"));
    FParamProvider->AddField(QStringLiteral("Name"));
    // The row number is computed here, not read from the parameter: provider row 0 shows "1", and
    // a row without an object shows blank.
    FParamProvider->OnGetProviderText = [this](TObject*, int ARow, const QString& AField, QString& AValue, int& ACode) {
        if (AField == QStringLiteral("Index")) {
            AValue = FParamProvider->GetRowDataObj(ARow) ? QString::number(ARow + 1) : QString();
            ACode = 0;
        }
    };
    zqgParam->SetFixedCols(0);
    zqgParam->AddColumn(QStringLiteral("Index"), QStringLiteral("序号"), 40)->SetCanEdit(false);
    zqgParam->AddColumn(QStringLiteral("Code"), QStringLiteral("参数代号"), 120)->SetCanEdit(false);
    zqgParam->AddColumn(QStringLiteral("ParamResult"), QStringLiteral("值"), 120)->SetCanEdit(false);
    TZephraColumn* name = zqgParam->AddColumn(QStringLiteral("Name"), QStringLiteral("参数名称"), 100);
    name->SetCanEdit(false);
    name->SetVisible(false);
    LinkGridToView(zqgParam, FParamProvider.get(), FpdvParamExpr.get());

    FTreeProvider->AddField(QStringLiteral("Name"));
    FTreeProvider->AddField(QStringLiteral("DigitizerType"));
    zqgTree->SetFixedCols(0);
    zqgTree->SetGridViewState(gvTreeGrid);
    zqgTree->SetDrawExpandCellCol(0);
    zqgTree->AddColumn(QStringLiteral("Name"), QStringLiteral("名称"), 180)->SetCanEdit(false);
    zqgTree->AddColumn(QStringLiteral("DigitizerType"), QStringLiteral("数字化类型"), 80)->SetCanEdit(false);
    LinkGridToView(zqgTree, FTreeProvider.get(), FBaseItemCompDataView.get());

    zqgTree->OnGetCellParams = ApplyGridColorRules;
    zqgParam->OnGetCellParams = ApplyGridColorRules;
    zqgTree->OnClick = [this](TZephraBaseGrid*) { ChooseTreeRow(zqgTree->Row()); };
    // Keyboard moves change the choice as well as clicks, so FSelectedValue follows the current
    // parameter row until OK is pressed.
    zqgParam->OnAfterSelectCell = [this](TZephraGrid*, int, int, int, int ANewRow) { FSelectedValue = ParamReference(ANewRow); };
    zqgParam->OnDblClick = [this](TZephraBaseGrid*) {
        FSelectedValue = ParamReference(zqgParam->Row());
        // A double click where there is no parameter gives an empty reference and leaves the
        // dialog open.
        if (!FSelectedValue.isEmpty())
            accept();
    };
}

// The grids are child widgets, deleted by the base destructor after the member providers and views
// are gone. Unlinking here, while both sides exist, keeps the grids from being left linked to
// destroyed objects.
TfrmPartSelectBase::~TfrmPartSelectBase()
{
    UnlinkGridFromView(zqgParam, FParamProvider.get(), FpdvParamExpr.get());
    UnlinkGridFromView(zqgTree, FTreeProvider.get(), FBaseItemCompDataView.get());
}

// Here the provider's row object is the component itself; TfrmOtherPartSelect overrides this
// because its rows are wrapped.
TObject* TfrmPartSelectBase::TreeRowObject(int AProviderRow) const { return FTreeProvider->GetRowDataObj(AProviderRow); }

// ARow is a grid row that counts the title rows. It is stored even when it stands for no
// component, so SelectedRow() can be set while ChosenComponent() is null.
void TfrmPartSelectBase::ChooseTreeRow(int ARow)
{
    FSelectedRow = ARow;
    ChooseComponent();
}

void TfrmPartSelectBase::ChooseComponent()
{
    // A negative row or an object that is no component gives null, which empties the parameter
    // grid instead of leaving the previous component's parameters there.
    FChosenComp = FSelectedRow >= 0 ? dynamic_cast<TCaBaseComponent*>(TreeRowObject(zqgTree->RawToProviderRow(FSelectedRow))) : nullptr;
    FpdvParamExpr->SetDataObject(FChosenComp ? FChosenComp->GetParamList() : nullptr);
    FParamProvider->DataBind();
    zqgParam->RefreshView();
    // Cleared last: refreshing the grid can move its current cell and so write FSelectedValue, and
    // a newly chosen component must start without a chosen parameter.
    FSelectedValue.clear();
}

// For component path "A\B", code "x" and separator "." the result is "[A\B.x]", the form that
// MakeRelativeRef takes apart.
QString TfrmPartSelectBase::ParamReference(int AGridRow) const
{
    auto* param = dynamic_cast<TCaCompParam*>(FParamProvider->GetRowDataObj(zqgParam->RawToProviderRow(AGridRow)));
    if (!FChosenComp || !param)
        return QString();
    return QStringLiteral("[") + FChosenComp->GetComponentNamePath() + Separator() + param->GetCode() + QStringLiteral("]");
}

// --- TfrmOtherPartSelect --------------------------------------------------------------------------

TfrmOtherPartSelect::TfrmOtherPartSelect(QWidget* AParent) : TfrmPartSelectBase(AParent, std::make_unique<TCaEstimatingTreeView>())
{
    setObjectName(QStringLiteral("frmOtherPartSelect"));
    FTreeProvider->AddField(QStringLiteral("DigitalResult"));
    zqgTree->AddColumn(QStringLiteral("DigitalResult"), QStringLiteral("数字化结果"), 100)->SetCanEdit(false);
}

TfrmOtherPartSelect::~TfrmOtherPartSelect() = default;

bool TfrmOtherPartSelect::InitData(TCaBaseComponent* AComp)
{
    auto* comp = dynamic_cast<TCaComponent*>(AComp);
    // Tested before anything is stored, so a refused component leaves the dialog as it was.
    if (!comp)
        return false;
    FCaComponent = comp;
    // The tree is the component table of the edited component's project.
    if (auto* prj = dynamic_cast<TCaProject*>(comp->GetRoot())) {
        // The static_cast holds because this class's constructor passes a TCaEstimatingTreeView to
        // the base.
        auto* view = static_cast<TCaEstimatingTreeView*>(FBaseItemCompDataView.get());
        view->SetDataObject(prj->GetCaComponentList());
        view->DataTreeViewBind(true);
        zqgTree->RefreshView();
    }
    // No row is preselected, unlike in the tree pickers, so a new dialog shows no parameters until
    // a row is clicked.
    FSelectedRow = -1;
    return true;
}

// The rows of this view are view items around the real data. Without unwrapping them, the cast in
// ChooseComponent would find no component.
TObject* TfrmOtherPartSelect::TreeRowObject(int AProviderRow) const
{
    auto* item = dynamic_cast<TCaEstimatingTreeView::TCaBaseViewItem*>(TfrmPartSelectBase::TreeRowObject(AProviderRow));
    return item ? item->GetDataObject() : nullptr;
}

// --- TfrmTreePartSelect ---------------------------------------------------------------------------

TfrmTreePartSelect::TfrmTreePartSelect(QWidget* AParent) : TfrmPartSelectBase(AParent, std::make_unique<TCompDataView>())
{
    // Replaces the stored number with its word in this one column, so "4" shows as "面积", and
    // leaves a text reported with a non-zero ACode as it is.
    FTreeProvider->OnGetProviderText = [](TObject*, int, const QString& AField, QString& AValue, int& ACode) {
        if (ACode == 0 && AField == QStringLiteral("DigitizerType"))
            AValue = DigitizerTypeText(AValue);
    };
}

// A null component is accepted and binds an empty tree.
bool TfrmTreePartSelect::InitData(TCaBaseComponent* AComp)
{
    FCaComponent = AComp;
    FBaseItemCompDataView->SetDataObject(AComp ? RootOf(AComp) : nullptr);
    FTreeProvider->DataBind();
    zqgTree->RefreshView();
    // The row just below the titles is the root. It can be chosen only after the refresh above has
    // given the grid its rows.
    ChooseTreeRow(zqgTree->TitleRows());
    return true;
}

// Climbs from owner to owner: for C inside B inside A the result is A. AComp must not be null,
// which InitData checks before the call.
TCaBaseComponent* TfrmTreePartSelect::RootOf(TCaBaseComponent* AComp)
{
    // The walk ends below the library set or the template list, which are no components.
    TCaBaseComponent* root = AComp;
    while (auto* owner = dynamic_cast<TCaBaseComponent*>(root->GetOwner()))
        root = owner;
    return root;
}

// MakeRelativeRef returns its text without brackets, so they are put back here: a parameter "x" of
// the edited component itself reads "[x]". Callers cannot detect a missing choice with isEmpty(),
// because that case gives "[]".
QString TfrmTreePartSelect::SelectedValue() const
{
    const QString path = FCaComponent ? FCaComponent->GetComponentNamePath() : QString();
    return QStringLiteral("[") + MakeRelativeRef(FSelectedValue, path, Separator()) + QStringLiteral("]");
}

// --- the library and template pickers ---------------------------------------------------------------

TfrmCompStoreOtherPartSelect::TfrmCompStoreOtherPartSelect(QWidget* AParent) : TfrmTreePartSelect(AParent)
{
    // This picker and TfrmTempCompPartSelect differ in their object name alone; their behaviour
    // comes from TfrmTreePartSelect.
    setObjectName(QStringLiteral("frmCompStoreOtherPartSelect"));
}

TfrmTempCompPartSelect::TfrmTempCompPartSelect(QWidget* AParent) : TfrmTreePartSelect(AParent)
{
    setObjectName(QStringLiteral("frmTempCompPartSelect"));
}
