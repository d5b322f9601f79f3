/*
 * Turns the parameters of the component picked in the drawing into a tree of tickable rows and, on
 * OK, passes the ticked ones to the template command. InitData finds the component, BuildTree
 * fills FRootList with its rows, and FDataView and the provider bring them to the grid. A tick
 * goes through TTemplateItem::SetSelected, which carries it to the rows below, the rows above and
 * an excluded partner. btnOkClick reads the ticks back through the view and writes them as text
 * entries into the command's template. InitData has to run before OK, which does nothing without a
 * mediator.
 */
#include "Drawing/controller/forms/fmCompParamTemplate.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/components/unCaCompParam.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaDigitizerParam.h"
#include "BusiModel/components/unCaParamConsts.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "CommForm/data/unCaPlCompDataView.h"
#include "CommForm/data/unZephraDataProvider.h"
#include "CommForm/unDialogButtons.h"
#include "CommForm/unZephraGrid.h"
#include "Drawing/controller/base/unCaBaseCommand.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/controller/unCaParamTemplateCommand.h"
#include "Forms/component_forms/unCaGridColorRules.h"
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr qint32 kSubCompRowColor = 12639424;

bool IsExclusive(const QString& ACode) { return ACode == ParamCodeEndHeight || ACode == ParamCodeHorAngle; }

} // namespace

// --- TTemplateItem ----------------------------------------------------------------------------

void TTemplateItem::FollowChildren()
{
    int selected = 0;
    for (int i = 0; i < Count(); ++i)
        if (auto* row = dynamic_cast<TCaBaseItem*>(GetItem(i)); row && row->GetSelected())
            ++selected;
    // A mixed state leaves the tick as it was: with 2 of 3 rows ticked neither branch runs. This
    // keeps a group steady while SetSelected is still passing its value down row by row. The base
    // setter is called directly because the override would push the value back onto the rows
    // below.
    if (selected == Count())
        TCaBaseItem::SetSelected(true);
    else if (selected == 0)
        TCaBaseItem::SetSelected(false);
    // The climb ends at the first owner that is not a TTemplateItem, which for the top rows is the
    // plain root list.
    if (auto* parent = dynamic_cast<TTemplateItem*>(GetOwner()))
        parent->FollowChildren();
}

void TTemplateItem::SetSelected(bool val)
{
    // Taken before the base setter runs, as the comparison would be lost afterwards. Only a real
    // change unticks the partner or informs the parent.
    const bool changed = val != GetSelected();
    // The partner gets false, and this branch needs true, so the two cannot call each other
    // endlessly. When a group holding both is ticked, the rows are set in list order and the
    // second unticks the first.
    if (changed && val && FRelativeItem && IsExclusive(GetCode()))
        FRelativeItem->SetSelected(false);
    TCaBaseItem::SetSelected(val);
    if (changed)
        if (auto* parent = dynamic_cast<TTemplateItem*>(GetOwner()))
            parent->FollowChildren();
    // Runs even when this row's own value did not change, so that setting a group again also
    // reaches rows that differ from it.
    for (int i = 0; i < Count(); ++i)
        if (auto* row = dynamic_cast<TTemplateItem*>(GetItem(i)))
            row->SetSelected(val);
}

void TTemplateItem::AddRow(std::unique_ptr<TTemplateItem> ARow)
{
    TTemplateItem* row = ARow.get();
    row->SetOwner(this);
    (void)Add(std::move(ARow));
    if (!IsExclusive(row->GetCode()))
        return;
    // The link is made when the second of the two arrives: the first finds no partner yet, and the
    // second then sets both directions. The pointers do not own, and they join rows of the same
    // list only, so the end height of one component never unticks the angle of another.
    const QString partner = row->GetCode() == ParamCodeEndHeight ? ParamCodeHorAngle : ParamCodeEndHeight;
    for (int i = 0; i < Count(); ++i)
        if (auto* other = dynamic_cast<TTemplateItem*>(GetItem(i)); other && other != row && other->GetCode() == partner) {
            row->FRelativeItem = other;
            other->FRelativeItem = row;
        }
}

// --- TfrmCompParamTemplate ------------------------------------------------------------------------

TfrmCompParamTemplate::TfrmCompParamTemplate(QWidget* AParent)
    : QDialog(AParent),
      zdpParamTemplate(std::make_unique<TZephraDataProvider>(QStringLiteral("zdpParamTemplate"),
                                                             QStringLiteral("frmCompParamTemplate")))
{
    setObjectName(QStringLiteral("frmCompParamTemplate"));
    setWindowTitle(QStringLiteral("批量设置属性"));
    resize(470, 420);
    auto* layout = new QVBoxLayout(this);
    pnlTop = new QLabel(QStringLiteral("请选择需要设置为模板的参数"), this);
    layout->addWidget(pnlTop);
    zqgParamTemplate = new TZephraGrid(this);
    zqgParamTemplate->setObjectName(QStringLiteral("zqgParamTemplate"));
    layout->addWidget(zqgParamTemplate, 1);
    layout->addLayout(NewOkCancelRow(this, &btnOk, &btnCancel));
    // Drops whatever Cancel was already connected to on this dialog, so that a click runs
    // btnCancelClick and nothing else here.
    disconnect(btnCancel, nullptr, this, nullptr);
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });

    zdpParamTemplate->AddField(QStringLiteral("Selected"), QStringLiteral("Selected"), zdpBoolean);
    zdpParamTemplate->AddField(QStringLiteral("Code"), QStringLiteral("Code"), zdpString);
    zdpParamTemplate->AddField(QStringLiteral("Express"), QStringLiteral("Express"), zdpString);
    // A tick changes rows above and below it.
    zdpParamTemplate->OnAfterSetProviderEidtText = [this](TObject*, int, const QString&, QVariant&, int&) {
        zqgParamTemplate->viewport()->update();
    };
    zqgParamTemplate->SetFixedCols(0);
    zqgParamTemplate->SetGridViewState(gvTreeGrid);
    zqgParamTemplate->SetOptions(zqgParamTemplate->Options() | goEditing);
    TZephraColumn* check = zqgParamTemplate->AddColumn(QStringLiteral("Selected"), QStringLiteral("选中"), 50, tgbsCheckBox);
    check->SetAlignment(Qt::AlignCenter);
    zqgParamTemplate->AddColumn(QStringLiteral("Code"), QStringLiteral("属性名"), 179)->SetCanEdit(false);
    zqgParamTemplate->AddColumn(QStringLiteral("Express"), QStringLiteral("表达式"), 196)->SetCanEdit(false);
    zqgParamTemplate->SetDrawExpandCellCol(1);
    zqgParamTemplate->OnGetCellParams = [this](TZephraGrid*, int ACol, int ARow, const QString& AField, QFont& AFont,
                                               QColor& AFontColor, QColor& ABackground) {
        zqgParamTemplateGetCellParams(ACol, ARow, AField, AFont, AFontColor, ABackground);
    };
    // Comes last because it links the grid to the provider, whose fields and columns are set up
    // above.
    FormCreate();
}

TfrmCompParamTemplate::~TfrmCompParamTemplate() { FormDestroy(); }

void TfrmCompParamTemplate::FormCreate()
{
    FDataView = std::make_unique<TCaPlCompDataView>();
    FRootList = std::make_unique<TCaBaseItemList>();
    LinkGridToView(zqgParamTemplate, zdpParamTemplate.get(), FDataView.get());
}

void TfrmCompParamTemplate::FormDestroy()
{
    if (!FDataView)
        return;
    // The grid is a child widget and is deleted by the QDialog destructor, after the members of
    // this class. It must therefore be unlinked while the provider and the view still exist. The
    // view then goes before the list it shows.
    UnlinkGridFromView(zqgParamTemplate, zdpParamTemplate.get(), FDataView.get());
    FDataView.reset();
    FRootList.reset();
}

void TfrmCompParamTemplate::InitData(TCaImageMediator* AImageMediator, TCaImageProxy* AImageProxy)
{
    FRootList->Clear();
    UnlinkGridFromView(zqgParamTemplate, zdpParamTemplate.get(), FDataView.get());
    LinkGridToView(zqgParamTemplate, zdpParamTemplate.get(), FDataView.get());
    FImageMediator = AImageMediator;
    FImageProxy = AImageProxy;
    FComponent = nullptr;
    if (AImageMediator) {
        // The current shape comes first and the selected one is the fallback. With neither, or
        // without a mediator, FComponent stays null and BuildTree shows its warning and adds no
        // rows.
        TCaBaseShape* shape = AImageMediator->GetCurBaseShape();
        if (!shape)
            shape = AImageMediator->GetSelectBaseShape();
        FComponent = shape ? AImageMediator->GetCaComponent(shape) : nullptr;
    }
    BuildTree(FComponent, FRootList.get());
    FDataView->SetDataObject(FRootList.get());
    zdpParamTemplate->DataBind();
    zqgParamTemplate->RefreshView();
}

// Decides whether a parameter gets a row. The first matching rule settles it, so the input type at
// the end counts only for codes not named above it. FComponent must already be set, since the
// spacing rule reads it.
bool TfrmCompParamTemplate::Offered(TCaComponent* AComponent, TCaCompParam* AParam) const
{
    const QString code = AParam->GetCode();
    if (dynamic_cast<TCaDigitizerParam*>(AParam))
        return code == u"图形颜色";
    if (code == ParamCodeCompName)
        return AComponent->CanEditCompName();
    if (code == ParamCodeLoop || code == ParamCodeSysNumber)
        return AComponent->CanEditCompLoop();
    if (code == ParamCodeLocation)
        return AComponent->CanEditLocation();
    if (code == ParamCodeWiringForm)
        return AComponent->IsRootComp();
    if (code == u"间距") {
        // The flags come from the component the dialog was opened for, even when AComponent is one
        // of its sub-components. One flag set to "否" is enough to hide the spacing; a missing list
        // or flag does not hide it.
        TCaCompParamList* own = FComponent ? FComponent->GetParamList() : nullptr;
        for (const QString& flag : {ParamCodeCalcSupport, ParamCodeCalcClamp})
            if (TCaCompParam* p = own ? own->GetItemByCode(flag) : nullptr; p && p->GetParamExpr() == u"否")
                return false;
        return true;
    }
    return AParam->GetParamInputType() != pitInput;
}

// Adds the groups of one component to AParent, then calls itself for each sub-component with that
// sub-component's row as the new parent. The depth of the tree thus follows the nesting of the
// components.
void TfrmCompParamTemplate::BuildTree(TCaComponent* AComponent, TCaBaseItemList* AParent)
{
    if (!AComponent) {
        (void)MessageDlg(QStringLiteral("请选中一个构件，作为属性模板来源！"), mtWarning, MsgDlgButtons({mbOK}));
        return;
    }
    const QString names[] = {QStringLiteral("描述"), QStringLiteral("计算结果"), QStringLiteral("计算参数")};
    std::unique_ptr<TTemplateItem> groups[3];
    for (int g = 0; g < 3; ++g) {
        groups[g] = std::make_unique<TTemplateItem>();
        groups[g]->SetCode(names[g]);
        groups[g]->SetName(names[g]);
    }
    TCaCompParamList* params = AComponent->GetParamList();
    for (int i = 0; params && i < params->Count(); ++i) {
        TCaCompParam* param = params->GetParam(i);
        // The position in names is also the index in groups: "计算结果" gives 1. A group name that is
        // not listed gives 3, and the parameter is left out.
        const int g = int(std::find(std::begin(names), std::end(names), param->GetGroup()) - std::begin(names));
        if (g >= 3 || !Offered(AComponent, param))
            continue;
        auto row = std::make_unique<TTemplateItem>();
        row->SetCode(param->GetCode());
        row->SetName(param->GetCode());
        row->SetExpress(param->GetParamExpr());
        // The ID path tells equal codes of different components apart and marks the row as a real
        // parameter for btnOkClick.
        row->SetOwnerComponent(AComponent->GetIDPath());
        groups[g]->AddRow(std::move(row));
    }
    // Null at the top level, where AParent is the plain root list and the row is added by hand.
    // Deeper down AddRow sets the owner.
    auto* parentRow = dynamic_cast<TTemplateItem*>(AParent);
    const auto add = [&](std::unique_ptr<TTemplateItem> ARow) -> TTemplateItem* {
        TTemplateItem* raw = ARow.get();
        if (parentRow) {
            parentRow->AddRow(std::move(ARow));
        } else {
            raw->SetOwner(AParent);
            (void)AParent->Add(std::move(ARow));
        }
        return raw;
    };
    // Groups are attached only after they are filled, so one without rows never shows and is freed
    // with the array.
    for (std::unique_ptr<TTemplateItem>& group : groups)
        if (group->Count() > 0)
            add(std::move(group));
    auto* set = dynamic_cast<TCaComponentSet*>(AComponent->GetComponentSet());
    if (!set || !set->GetIsCombinedComp())
        return;
    for (int i = 0; i < AComponent->Count(); ++i) {
        auto* sub = dynamic_cast<TCaComponent*>(AComponent->GetSubComp(i));
        if (!sub)
            continue;
        auto row = std::make_unique<TTemplateItem>();
        row->SetCode(ParamCodeCompName);
        row->SetName(ParamCodeCompName);
        row->SetExpress(sub->GetName());
        // This row gets no owner component. If nothing below it is offered it has no children
        // either, and the empty path is then what keeps btnOkClick from taking it as a parameter.
        BuildTree(sub, add(std::move(row)));
    }
}

void TfrmCompParamTemplate::btnOkClick()
{
    TCaBaseCommand* cached = TCaCommandList::GetInstance().GetCommand(QStringLiteral("TCaParamTemplateCommand"));
    auto* command = dynamic_cast<TCaParamTemplateCommand*>(cached);
    // Without the command or a mediator the click has no effect and the dialog stays open.
    if (!command || !FImageMediator)
        return;
    command->SetImageMediator(FImageMediator);
    command->SetImageProxy(FImageProxy);
    command->SetIFrmImage(FImageMediator->GetImageForm());
    (void)command->Reset();
    (void)command->Start();
    TCaCompParamTemplate* temp = command->GetTemplate();
    try {
        for (int i = 0; i < FDataView->Count(); ++i) {
            auto* row = dynamic_cast<TTemplateItem*>(FDataView->GetItem(i));
            // Group and sub-component rows hold no parameter of their own.
            if (row && row->GetSelected() && !row->HasChild() && !row->GetOwnerComponent().isEmpty())
                temp->Add(row->GetCode() + QLatin1Char('=') + row->GetOwnerComponent());
        }
        temp->SetComponentIDPath(FComponent ? FComponent->GetIDPath() : QString());
    } catch (...) {
        // A failure while collecting empties the template, so the count test below refuses the OK
        // instead of passing on half a selection.
        temp->Clear();
    }
    if (temp->GetCount() == 0) {
        (void)MessageDlg(QStringLiteral("请选择需要作为属性模板的参数！"), mtWarning, MsgDlgButtons({mbOK}));
        return;
    }
    // Reached only with at least one entry, so GetCommand gives null until an OK has gone through.
    FCommand = command;
    FImageMediator->SetCommand(command);
    accept();
}

void TfrmCompParamTemplate::btnCancelClick() { reject(); }

void TfrmCompParamTemplate::zqgParamTemplateGetCellParams(int ACol, int ARow, const QString& AField, QFont& AFont,
                                                          QColor& AFontColor, QColor& ABackground)
{
    auto* row = dynamic_cast<TCaBaseItem*>(
        zdpParamTemplate->GetRowDataObj(zqgParamTemplate->RawToProviderRow(ARow)));
    // The component name parameter has the same code as a sub-component row; having children is
    // what sets the latter apart.
    const bool subComp = row && row->GetCode() == ParamCodeCompName && row->HasChild();
    ApplyGridColorRulesThen(zqgParamTemplate, ACol, ARow, AField, AFont, AFontColor, ABackground,
                            [subComp](TCaCellFont&, qint32& ABack) {
                                if (subComp)
                                    ABack = kSubCompRowColor;
                            });
}
