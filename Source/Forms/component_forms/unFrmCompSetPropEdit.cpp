/*
 * Wraps the parameter frame in a dialog that adds rule-driven naming and the checks behind OK.
 * InitData binds a set and has to run before SetEditMode, which relies on the rule flag read
 * there. While automatic naming is on, a global change hook regenerates the names and grid
 * handlers lock the name cells. CheckAndAccept validates the frame's parameter list and, if it
 * passes, writes it to the set.
 */
#include "Forms/component_forms/unFrmCompSetPropEdit.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/component_sets/unCaTemplateParamList.h"
#include "BusiModel/expressions/unCaCompSysInputView.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/project/unCaProject.h"
#include "CommForm/unDialogButtons.h"
#include "CommForm/unZephraGrid.h"
#include "Forms/component_forms/unFrmCompSetProperties.h"
#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TfrmCompSetPropEdit::TfrmCompSetPropEdit(QWidget* AParent)
    : QDialog(AParent), frmCompSetProperties(new TfrmCompSetProperties(this)),
      chkAutoName(new QCheckBox(QStringLiteral("根据参数自动生成名称"), this)), btnOK(nullptr), btnCancel(nullptr)
{
    setWindowTitle(QStringLiteral("构件输入参数"));
    resize(420, 420);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frmCompSetProperties, 1);
    QHBoxLayout* buttons = NewOkCancelRow(this, &btnOK, &btnCancel);
    buttons->insertWidget(0, chkAutoName);
    layout->addLayout(buttons);
    chkAutoName->hide();
    connect(btnOK, &QPushButton::clicked, this, &TfrmCompSetPropEdit::CheckAndAccept);
    connect(chkAutoName, &QCheckBox::clicked, this, &TfrmCompSetPropEdit::AutoNameClicked);
    // While automatic naming is on, the names are the rule's: their cells cannot be edited and
    // are painted as information.
    frmCompSetProperties->zqgParamExpr->OnGetCellCanEdit = [this](TZephraGrid*, int, int ARow, const QString&, bool& ACanEdit) {
        if (IsLockedNameRow(ARow))
            ACanEdit = false;
    };
    frmCompSetProperties->zqgParamExpr->OnGetCellParams = [this](TZephraGrid*, int ACol, int ARow, const QString&, QFont&, QColor& AText,
                                                              QColor& ABackground) {
        // Column 1 holds the values, so the caption in column 0 keeps its normal colours.
        if (ACol == 1 && IsLockedNameRow(ARow)) {
            ABackground = palette().color(QPalette::ToolTipBase);
            AText = palette().color(QPalette::WindowText);
        }
    };
}

// The hook captures this dialog, so it has to be emptied first; a later parameter change would
// otherwise call into a destroyed object.
TfrmCompSetPropEdit::~TfrmCompSetPropEdit() { ReleaseHook(); }

bool TfrmCompSetPropEdit::IsLockedNameRow(int ARow) const
{
    if (!chkAutoName->isChecked())
        return false;
    TZephraGrid* grid = frmCompSetProperties->zqgParamExpr;
    auto* row = dynamic_cast<TCaBasePageViewItem*>(grid->GetProvider()->GetRowDataObj(grid->RawToProviderRow(ARow)));
    return row && row->NameRowList();
}

// Empties the global slot only if this instance has installed a hook, so closing a dialog that
// never turned naming on leaves another instance's hook alone.
void TfrmCompSetPropEdit::ReleaseHook()
{
    if (FOwnsHook)
        CompSysInputChangeNotify = nullptr;
    FOwnsHook = false;
}

bool TfrmCompSetPropEdit::InitData(TCaComponentSet* AComponentSet, bool ANeedCheck)
{
    if (!AComponentSet)
        return false;
    FSrcComponentSet = AComponentSet;
    FNeedCheck = ANeedCheck;
    frmCompSetProperties->SetReadOnly(false);
    frmCompSetProperties->InitData(AComponentSet);
    // Asked only after the frame has bound the new set, because that binding replaces the data the
    // view answers for.
    FHasRenameRule = frmCompSetProperties->DataView()->HasRule();
    chkAutoName->setVisible(FHasRenameRule);
    // Switching to a set without a rule hides the box, and a tick left behind would keep the name
    // rows locked. setChecked does not emit clicked, so AutoNameClicked does not run and the hook
    // is released here.
    if (chkAutoName->isChecked() && !FHasRenameRule) {
        chkAutoName->setChecked(false);
        ReleaseHook();
    }
    return true;
}

void TfrmCompSetPropEdit::SetEditMode(int Value)
{
    FEditMode = Value;
    if (Value == 1 && FHasRenameRule && frmCompSetProperties->DataView()->CanRenameNow()) {
        chkAutoName->setChecked(true);
        // Called by hand, since setChecked emits no clicked signal.
        AutoNameClicked();
    }
}

void TfrmCompSetPropEdit::AutoNameClicked()
{
    if (chkAutoName->isChecked()) {
        frmCompSetProperties->DataView()->SetAutoName();
        if (!isWindow() && FSrcComponentSet) {
            FSrcComponentSet->SetName(frmCompSetProperties->GetCompName());
            if (parentWidget()) {
                QEvent event{QEvent::Type(CompSetNameChangedEvent)};
                // sendEvent returns after the parent has handled the event, so the name is read
                // back from the set below and not reused from above.
                QCoreApplication::sendEvent(parentWidget(), &event);
            }
            if (FSrcComponentSet->GetName().contains(QStringLiteral("[1]")))
                frmCompSetProperties->SetCompNameManual(FSrcComponentSet->GetName());
        }
        CompSysInputChangeNotify = [this] {
            // The box is public and can change without passing through AutoNameClicked, so its
            // state is tested at each notification.
            if (chkAutoName->isChecked()) {
                frmCompSetProperties->DataView()->SetAutoName();
                frmCompSetProperties->zqgParamExpr->RefreshView();
            }
        };
        FOwnsHook = true;
    } else {
        // Any instance that turns naming off empties the one slot.
        CompSysInputChangeNotify = nullptr;
        FOwnsHook = false;
    }
    // Needed in both branches, because the lock colours depend on the box.
    frmCompSetProperties->zqgParamExpr->RefreshView();
}

void TfrmCompSetPropEdit::Warn(const QString& AText)
{
    MessageDlgOwned(AText, mtWarning, MsgDlgButtons({mbOK}), frmCompSetProperties->zqgParamExpr);
}

namespace {

// Walks the list depth first and stops at the first blank name: "A" with the children "B" and "  "
// gives false.
bool AllNamed(const TCaTemplateParamList* AList)
{
    if (AList->GetParamExpr().trimmed().isEmpty())
        return false;
    for (int i = 0; i < AList->Count(); ++i)
        if (!AllNamed(AList->GetChildList(i)))
            return false;
    return true;
}

// Compares names only among children of the same parent. Children A, B, A clash at the pair (0,
// 2), while equal names under different parents do not.
bool SiblingsClash(const TCaTemplateParamList* AList)
{
    for (int i = 0; i < AList->Count(); ++i) {
        for (int j = i + 1; j < AList->Count(); ++j)
            if (SameText(AList->GetChildList(i)->GetParamExpr(), AList->GetChildList(j)->GetParamExpr()))
                return true;
        if (SiblingsClash(AList->GetChildList(i)))
            return true;
    }
    return false;
}

} // namespace

void TfrmCompSetPropEdit::CheckAndAccept()
{
    TCaTemplateParamList* list = frmCompSetProperties->TemplateParamList();
    if (!FSrcComponentSet || !list)
        return;
    if (!AllNamed(list)) {
        Warn(QStringLiteral("构件名称不能为空或者全为空格！"));
        return;
    }
    QString name = frmCompSetProperties->GetCompName().trimmed();
    auto* project = dynamic_cast<TCaProject*>(FSrcComponentSet->GetRoot());
    auto* sets = project ? dynamic_cast<TCaComponentSetList*>(project->GetComponentSetList()) : nullptr;
    // A duplicate is looked for only if the caller asked for it and the set's root is a project. A
    // separate window refuses the name; an embedded one carries on with a suffix, so "Pump"
    // becomes "Pump[1]".
    if (FNeedCheck && sets && sets->IsExistsCompName(FSrcComponentSet, name, FSrcComponentSet->GetCompSpec())) {
        if (isWindow()) {
            Warn(QStringLiteral("构件名称已存在，请重输！"));
            return;
        }
        name += QStringLiteral("[1]");
    }
    list->SetParamExpr(name);
    if (SiblingsClash(list)) {
        Warn(QStringLiteral("子构件有重名，请重输！"));
        return;
    }
    // The bill/quota check states go with the templates (nothing to copy while the frame's
    // check list is empty).
    frmCompSetProperties->UpdateParamResultData();
    // Each failed check returns before this point, so the parameters reach the set only from a
    // list that passed.
    FSrcComponentSet->UpdateAllSysInputParam(list);
    accept();
}
