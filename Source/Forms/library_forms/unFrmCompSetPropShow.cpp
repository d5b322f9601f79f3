/*
 * Shows the parameters of the project's current set in an embedded frame and adds a lock,
 * automatic naming and name checks to the frame's grid. UpdateFrm loads the set and records its
 * old values. An edit in the grid first passes the before-handler, which may refuse it; the
 * after-handler then writes the values into the set, re-fits crossing pipes, recalculates and
 * notifies the observers. FCanEdit, the naming box and FDataChange are the state shared by these
 * steps and by the dialog edit.
 */
#include "Forms/library_forms/unFrmCompSetPropShow.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/component_sets/unCaTemplateParamList.h"
#include "BusiModel/expressions/unCaCompSysInputView.h"
#include "BusiModel/expressions/unComponentNameGenerator.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/project/unCaProject.h"
#include "CommForm/data/unZephraDataProvider.h"
#include "CommForm/unZephraGrid.h"
#include "Forms/component_forms/unFrmCompSetProperties.h"
#include <QAction>
#include <QCheckBox>
#include <QDockWidget>
#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

TfrmCompSetPropShow::TfrmCompSetPropShow(QWidget* AParent)
    : TCaObserverPanel(QStringLiteral("TfrmCompSetPropShow"), QStringLiteral("构件输入参数"), AParent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QHBoxLayout;
    actEdit = new QAction(QStringLiteral("编辑"), this);
    actEdit->setToolTip(QStringLiteral("编辑属性"));
    actUnLock = new QAction(QStringLiteral("解锁"), this);
    actUnLock->setToolTip(QStringLiteral("编辑开\\关"));
    actAutoName = new QAction(QStringLiteral("根据参数自动生成名称"), this);
    btnAdd = new QToolButton(this);
    btnAdd->setObjectName(QStringLiteral("btnAdd"));
    btnAdd->setDefaultAction(actEdit);
    RzToolButton1 = new QToolButton(this);
    RzToolButton1->setObjectName(QStringLiteral("RzToolButton1"));
    RzToolButton1->setDefaultAction(actUnLock);
    chkAutoName = new QCheckBox(QStringLiteral("生成名称"), this);
    chkAutoName->setObjectName(QStringLiteral("chkAutoName"));
    chkAutoName->setToolTip(QStringLiteral("根据参数自动生成名称"));
    // The box stays hidden until UpdateFrm finds a naming rule for the set on show.
    chkAutoName->hide();
    bar->addWidget(btnAdd);
    bar->addWidget(RzToolButton1);
    bar->addWidget(chkAutoName);
    bar->addStretch(1);
    layout->addLayout(bar);
    frmCompSetProperties = new TfrmCompSetProperties(this);
    frmCompSetProperties->setObjectName(QStringLiteral("frmCompSetProperties"));
    frmCompSetProperties->SetReadOnly(false);
    layout->addWidget(frmCompSetProperties, 1);
    connect(actUnLock, &QAction::triggered, this, &TfrmCompSetPropShow::actUnLockExecute);
    connect(actEdit, &QAction::triggered, this, &TfrmCompSetPropShow::actEditExecute);
    // The clicked signal comes only from the user, so the setChecked calls in this class can
    // untick the box without running actAutoNameExecute again.
    connect(chkAutoName, &QCheckBox::clicked, this, &TfrmCompSetPropShow::actAutoNameExecute);

    TZephraGrid* grid = frmCompSetProperties->zqgParamExpr;
    // This handler takes the place of the grid's current one, so it calls the frame's test itself
    // and afterwards only narrows the answer: a cell the frame refuses stays refused.
    grid->OnGetCellCanEdit = [this](TZephraGrid* AGrid, int ACol, int ARow, const QString& AField, bool& ACanEdit) {
        frmCompSetProperties->zqgParamExprGetCellCanEdit(AGrid, ACol, ARow, AField, ACanEdit);
        if (IsAutoNamedRow(ARow) || !FCanEdit)
            ACanEdit = false;
    };
    // The handler already installed is copied into the new one, which runs it first; the colours
    // of automatically named rows are then laid over the frame's.
    auto frameColours = grid->OnGetCellParams;
    grid->OnGetCellParams = [this, frameColours](TZephraGrid* AGrid, int ACol, int ARow, const QString& AField, QFont& AFont,
                                                  QColor& AText, QColor& ABackground) {
        if (frameColours)
            frameColours(AGrid, ACol, ARow, AField, AFont, AText, ABackground);
        if (AField == QLatin1String("ParamExpr") && IsAutoNamedRow(ARow)) {
            ABackground = palette().color(QPalette::ToolTipBase);
            AText = palette().color(QPalette::WindowText);
        }
    };
    auto* provider = dynamic_cast<TZephraDataProvider*>(grid->GetProvider());
    provider->OnBeforeSetProviderEidtText = [this](TObject* ASender, int ARow, const QString& AField, QVariant& AValue,
                                                   int& AResult) {
        zdpParamBeforeSetProviderEidtText(ASender, ARow, AField, AValue, AResult);
    };
    provider->OnAfterSetProviderEidtText = [this](TObject*, int, const QString&, QVariant&, int&) {
        zdpParamAfterSetProviderEidtText();
    };
    UpdateActions();
}

std::function<bool(QWidget*, TCaComponentSet*)> TfrmCompSetPropShow::EditCompSetDialog;

TfrmCompSetPropShow::~TfrmCompSetPropShow()
{
    // The callback set by ApplyAutoNameState captures this panel, so it must be gone before the
    // panel is.
    CompSysInputChangeNotify = nullptr;
}

TCaProject* TfrmCompSetPropShow::Project() const { return dynamic_cast<TCaProject*>(GetProject()); }

bool TfrmCompSetPropShow::IsShown() const
{
    if (!isVisible())
        return false;
    // Only a direct dock parent is looked at. A dock whose own parent window is hidden counts as
    // not shown, which makes UpdateFrm put off its work.
    if (auto* dock = qobject_cast<QDockWidget*>(parentWidget()))
        return dock->isVisible() && (!dock->parentWidget() || dock->parentWidget()->isVisible());
    return true;
}

void TfrmCompSetPropShow::UpdateFrm()
{
    if (!IsShown()) {
        // A hidden panel loads nothing; the flag is reported by NeedRefresh and cleared by the
        // next UpdateFrm that finds the panel shown.
        FNeedRefresh = true;
        return;
    }
    FNeedRefresh = false;
    TCaProject* prj = Project();
    if (!prj)
        return;
    auto* sets = dynamic_cast<TCaComponentSetList*>(prj->GetComponentSetList());
    TCaComponentSet* set = sets ? sets->GetCurrentCompSet() : nullptr;
    // A note set or the virtual pipe keeps the previous set on show.
    if (set && (set->GetDigitizerType() == tdtNote || set->GetName() == QStringLiteral("虚拟管道")))
        return;
    frmCompSetProperties->SetProject(prj);
    // A different set starts with automatic naming off, and the callback is removed before the
    // load so that it cannot rename the new set. The same set is only refreshed, which keeps the
    // box as the user left it.
    if (set != frmCompSetProperties->GetCompSet()) {
        chkAutoName->setChecked(false);
        CompSysInputChangeNotify = nullptr;
        frmCompSetProperties->InitData(set);
    } else {
        frmCompSetProperties->UpdateFrm(set);
    }
    // The rule is asked for after the load, because the answer belongs to the set the frame now
    // holds.
    FHasRenameRule = frmCompSetProperties->GetCompSet() && frmCompSetProperties->DataView()->HasRule();
    chkAutoName->setVisible(FHasRenameRule);
    // These values are the "old" side of the next edit in the grid, so they are taken on each
    // completed refresh.
    FillOldData();
    UpdateActions();
}

void TfrmCompSetPropShow::Clear()
{
    frmCompSetProperties->Clear();
    UpdateActions();
}

// Dialog and in-place editing exclude each other. With an ordinary set, locked gives unlock on,
// naming off, edit on; unlocked gives on, on, off. Without a project or set, or with a crossing
// pipe, all three are off. The box must be set before actEdit, which reads its state.
void TfrmCompSetPropShow::UpdateActions()
{
    TCaComponentSet* set = frmCompSetProperties->GetCompSet();
    const bool crossing = set && set->GetIsCrossingPipe();
    const bool can = Project() && set && !crossing;
    actUnLock->setEnabled(can);
    chkAutoName->setEnabled(can && FCanEdit);
    actEdit->setEnabled(!chkAutoName->isEnabled() && can);
}

void TfrmCompSetPropShow::actUnLockExecute()
{
    frmCompSetProperties->zqgParamExpr->SetEditorMode(false);
    // FCanEdit still holds the old state here, so this branch is the locking one: naming ends with
    // the lock, and ApplyAutoNameState below then removes the callback.
    if (FCanEdit)
        chkAutoName->setChecked(false);
    FCanEdit = !FCanEdit;
    ApplyAutoNameState();
    UpdateActions();
}

// A name counts as taken only by another set of the same speciality, compared with case. The set
// on show is skipped, so keeping its own name is no clash; without a project or a set the answer
// is false.
bool TfrmCompSetPropShow::NameTakenBySet(const QString& AName) const
{
    TCaProject* prj = Project();
    TCaComponentSet* own = frmCompSetProperties->GetCompSet();
    auto* sets = prj ? dynamic_cast<TCaComponentSetList*>(prj->GetComponentSetList()) : nullptr;
    for (int i = 0; sets && own && i < sets->Count(); ++i) {
        TCaComponentSet* other = sets->GetSet(i);
        if (other != own && other->GetCompSpec() == own->GetCompSpec() && other->GetName() == AName)
            return true;
    }
    return false;
}

void TfrmCompSetPropShow::zdpParamBeforeSetProviderEidtText(TObject* Sender, int ARow, const QString& FieldName,
                                                            QVariant& Value, int& HRValue)
{
    // The frame's check goes first and its refusal stands; the checks below concern the ParamExpr
    // column alone.
    frmCompSetProperties->zdpParamBeforeSetProviderEidtText(Sender, ARow, FieldName, Value, HRValue);
    if (HRValue != 0 || FieldName != QStringLiteral("ParamExpr"))
        return;
    TCaBasePageViewItem* row = frmCompSetProperties->ProviderRowItem(ARow);
    if (row && chkAutoName->isChecked() && RefuseByNaming(row, Value.toString())) {
        HRValue = -1;
        return;
    }
    ICaTemplateParamList* list = row ? row->NameRowList() : nullptr;
    if (!list)
        return;
    const QString name = Value.toString();
    TCaTemplateParamList* top = frmCompSetProperties->TemplateParamList();
    bool clash = false;
    // The list of the row decides the scope. The top list means the set's own name, tested against
    // other sets with case; any other list means a sub-component, tested against the child lists
    // without case. "Pipe" and "pipe" may thus be two sets but clash as sub-components.
    if (top && list == static_cast<ICaTemplateParamList*>(top)) {
        clash = NameTakenBySet(name);
    } else if (top) {
        for (int i = 0; i < top->ChildCount() && !clash; ++i)
            clash = top->GetChildList(i)->GetParamExpr().compare(name, Qt::CaseInsensitive) == 0;
    }
    if (clash) {
        MessageDlgOwned(QStringLiteral("当前构件名称与其它构件重名,请重新输入！"), mtWarning, MsgDlgButtons({mbOK}),
                        frmCompSetProperties->zqgParamExpr);
        HRValue = -1;
    }
}

// The input values go into the set first, then the frame updates its result data, and only after
// that is the parameter list collected and handed to the set. Without a set or an input list
// nothing is written.
void TfrmCompSetPropShow::WriteIntoSet()
{
    TCaComponentSet* set = frmCompSetProperties->GetCompSet();
    TCaTemplateParamList* list = frmCompSetProperties->TemplateParamList();
    if (!set || !list)
        return;
    set->UpdateAllSysInputParam(list);
    frmCompSetProperties->UpdateParamResultData();
    QList<TObject*> params;
    for (TCaCompParam* p : frmCompSetProperties->ParamList())
        params.append(p);
    set->UpdateParamList(params);
}

// The order matters: FillNewData reads the template, so the write must come before it, and
// ReFitCrossingPipes passes on the FDataChange it completes. The old values are those recorded by
// the last UpdateFrm or dialog edit.
void TfrmCompSetPropShow::zdpParamAfterSetProviderEidtText()
{
    if (!frmCompSetProperties->GetCompSet() || !frmCompSetProperties->TemplateParamList())
        return;
    WriteIntoSet();
    FillNewData();
    ReFitCrossingPipes();
    if (TCaProject* prj = Project()) {
        prj->Calc();
        prj->NotifyObservers(this);
    }
}
