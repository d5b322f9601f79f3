/*
 * Pairs an embedded parameter grid with an optional panel for generated vertical pipes in one
 * floating tool window. InitData binds the grid, derives the height from the row count and asks
 * the speciality's vertical pipe rule whether the panel applies. The state it leaves (FCompSet,
 * FLastPipe, FHeight, FCanCreateVerticalPipe) is what the later queries and ShowForm work from, so
 * it has to run before them. User changes in the grid or the panel reach the host through
 * FireChange. Enter and the loss of activation both go through EndEdit, which closes an open cell
 * editor and rebinds the rows.
 */
#include "Forms/component_forms/unFrmCompInputParamEdit.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/components/unCaBasePrjComp.h"
#include "BusiModel/components/unCaVerticalPipe.h"
#include "BusiModel/expressions/unCaColorList.h"
#include "Forms/component_forms/unCaGridColorRules.h"
#include "BusiModel/expressions/unCondSet.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/systems/unCaFireControlVerticalPipe.h"
#include "CommForm/data/unZephraDataProvider.h"
#include "CommForm/unZephraGrid.h"
#include "Forms/component_forms/unCaDropDownComboBox.h"
#include "Forms/component_forms/unFrmCompInputParam.h"
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QPalette>

namespace {

const QString VirtualPipeName = QStringLiteral("虚拟管道");
const QString SpecWater = QStringLiteral("给排水");
const QString SpecAirCondition = QStringLiteral("通风空调");
constexpr int GridRowHeight = 18;
constexpr int PipePanelHeight = 56;

// A project component drawn horizontally or slanted whose subclass is a cable.
bool IsCableComponent(TObject* AObj)
{
    auto* comp = dynamic_cast<TCaBasePrjComp*>(AObj);
    // The cast also gives null for a null object, so InitData may pass on whatever it was handed.
    if (!comp || comp->GetCompDirect() == cdVertical)
        return false;
    const QString subClass = comp->GetCompSubClass();
    return SameText(subClass, QStringLiteral("电缆")) || SameText(subClass, QStringLiteral("电缆导管"));
}

} // namespace

TfrmCompInputParamEdit::TfrmCompInputParamEdit(QWidget* AParent)
    : QWidget(AParent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      frmCompInputParam(new TfrmCompInputParam(this)), pnlPipe(new QWidget(this)),
      chkAutoVertical(new QCheckBox(QStringLiteral("自动生成垂直管线："), pnlPipe)), cbbPipe(new TCaDropDownComboBox(pnlPipe)),
      chkIsVertChannels(new QCheckBox(QStringLiteral("自动生成的垂直电缆是否竖直通道电缆"), pnlPipe))
{
    setObjectName(QStringLiteral("TfrmCompInputParamEdit"));
    setWindowTitle(QStringLiteral("构件布置参数"));
    resize(356, 169);
    cbbPipe->OnDropDown = [this] { cbbPipeDropDown(); };
    pnlPipe->resize(356, PipePanelHeight);
    chkAutoVertical->setGeometry(8, 6, 150, 20);
    cbbPipe->setGeometry(160, 4, 188, 22);
    chkIsVertChannels->setGeometry(8, 30, 340, 20);

    // FormCreate: the box is checked before its handler is connected.
    chkAutoVertical->setChecked(true);
    FAutoVertical = true;
    // The signals clicked and activated come from user action, not from setChecked or
    // setCurrentIndex. InitData can therefore preset the controls without the host hearing of a
    // change.
    connect(chkAutoVertical, &QCheckBox::clicked, this, [this] { chkAutoVerticalClick(); });
    connect(chkIsVertChannels, &QCheckBox::clicked, this, [this] { chkIsVertChannelsClick(); });
    connect(cbbPipe, &QComboBox::activated, this, [this] { cbbPipeChange(); });

    TZephraGrid* grid = frmCompInputParam->Grid();
    grid->OnGetCellParams = [this](TZephraGrid* S, int C, int R, const QString& F, QFont& AF, QColor& AC, QColor& B) {
        frmCompInputParamzqgParamExprGetCellParams(S, C, R, F, AF, AC, B);
    };
    grid->OnKeyUp = [this](TZephraBaseGrid*, int& Key, Qt::KeyboardModifiers) {
        if (Key == Qt::Key_Return || Key == Qt::Key_Enter)
            EndEdit();
    };
    frmCompInputParam->Provider()->OnAfterSetProviderEidtText = [this](TObject* S, int R, const QString& F,
                                                                       QVariant& V, int& H) {
        // The frame's own handler goes first, so that the host's callback finds its follow-up work
        // on the stored value done.
        frmCompInputParam->zdpParamAfterSetProviderEidtText(S, R, F, V, H);
        FireChange();
    };
    pnlPipe->hide();
    SetClientHeight(169);
}

TObject* TfrmCompInputParamEdit::GetComponent() const { return frmCompInputParam->GetComponent(); }

// Until the first InitData FHeight is 0 and the frame fills the window. After that the frame keeps
// FHeight and the panel takes the rest: 146 with an FHeight of 108 leaves it 38.
void TfrmCompInputParamEdit::SetClientHeight(int AHeight)
{
    resize(width(), AHeight);
    frmCompInputParam->setGeometry(0, 0, width(), FHeight > 0 ? FHeight : AHeight);
    // Asks whether the panel would show with the window, not whether it is on screen: the layout
    // is also done while the window is still hidden, when isVisible would be false.
    if (pnlPipe->isVisibleTo(this))
        pnlPipe->setGeometry(0, frmCompInputParam->height(), width(), std::max(0, AHeight - frmCompInputParam->height()));
}

bool TfrmCompInputParamEdit::InitData(TCaComponentSet* ACompSet, TObject* AObj, int Index)
{
    pnlPipe->hide();
    // A new binding lifts the refusal that closeEvent left behind when the user closed the window.
    FShow = true;
    {
        const QSignalBlocker block(cbbPipe);
        cbbPipe->clear();
    }
    FCompSet = ACompSet;
    const bool result = frmCompInputParam->InitData(AObj);

    const int paramRows = frmCompInputParam->Provider()->GetRowCount();
    // Four parameters give 5 rows and a height of 18 * 5 + 18 = 108. Without parameters 3 rows are
    // assumed, which gives 72.
    const int rows = paramRows > 0 ? paramRows + 1 : 3;
    FHeight = GridRowHeight * rows + GridRowHeight;
    frmCompInputParam->setGeometry(0, 0, width(), FHeight);
    SetClientHeight(FHeight + PipePanelHeight);
    FCurIndex = Index;

    const QString spec = ACompSet ? ACompSet->GetCompSpec() : QString();
    // The factory may yield no rule for a speciality, so the rule is tested before use below;
    // casting a null rule simply gives no fire rule.
    std::unique_ptr<TCaBaseVerticalPipe> rule = TCaVerticalPipeFactory::GetInstance().CreateVerticalPipeInstanceBySpeciality(spec);
    const bool fireRule = dynamic_cast<TCaFireControlVerticalPipe*>(rule.get()) != nullptr;
    const bool canCreate = rule && ACompSet && rule->LineCanCreateVerticalPipe(ACompSet);
    const bool firePipe = fireRule && ACompSet && TCaFireControlVerticalPipe::LineIsFirePipe(ACompSet);
    // Each of the two flags implies a set, which is why ACompSet is used unchecked inside this
    // branch.
    if (canCreate || firePipe) {
        pnlPipe->show();
        {
            const QSignalBlocker block(cbbPipe);
            FillPipeNames();
            // A name that is not in the list gives index -1 and no selection. FLastPipe then stays
            // empty and GetDefaultPipe answers none.
            cbbPipe->setCurrentIndex(cbbPipe->findText(ACompSet->GetName()));
        }
        FCanCreateVerticalPipe = true;
        // A fire rule drops the choice for water supply only, the other rules for ventilation as
        // well. The box is merely hidden then: its selected text still fills FLastPipe below.
        const bool noChoice = fireRule ? SameText(spec, SpecWater) : SameText(spec, SpecWater) || SameText(spec, SpecAirCondition);
        cbbPipe->setVisible(!noChoice);
        chkAutoVertical->setText(noChoice ? QStringLiteral("自动生成垂直管线") : QStringLiteral("自动生成垂直管线:"));
        FLastPipe = cbbPipe->currentIndex() >= 0 ? cbbPipe->currentText() : QString();
        const bool cable = IsCableComponent(AObj);
        chkIsVertChannels->setVisible(cable);
        chkIsVertChannels->setChecked(false);
        chkIsVertChannels->setEnabled(chkAutoVertical->isChecked());
        SetClientHeight(FHeight + (cable ? 52 : 38));
        // Brings the flag of the pipe in line with the box just unchecked. It has to come after
        // FLastPipe is set, because GetDefaultPipe looks the pipe up by that name.
        if (TCaComponentSet* pipe = GetDefaultPipe())
            pipe->SetCanSetIsVertChannels(false);
    } else {
        // A fire-fighting set that is no fire pipe is treated as any other set without pipes.
        FCanCreateVerticalPipe = false;
        FLastPipe.clear();
    }
    // From here on FHeight covers grid and panel together, which is the height ShowForm restores:
    // 108 + 38 = 146 for a set that is no cable.
    if (pnlPipe->isVisibleTo(this))
        FHeight += pnlPipe->height();
    else
        SetClientHeight(FHeight);
    return result;
}

bool TfrmCompInputParamEdit::GetCanShowing() const { return frmCompInputParam->GetHasCompInputParam() && FShow; }

void TfrmCompInputParamEdit::ShowForm()
{
    // The height is corrected even when showing is refused, so a window that is already open also
    // follows a new binding.
    if (GetCanShowing())
        show();
    if (FHeight != height())
        resize(width(), FHeight);
}

void TfrmCompInputParamEdit::HideForm() { hide(); }

bool TfrmCompInputParamEdit::InEditing() const { return frmCompInputParam->Grid()->EditorMode(); }

void TfrmCompInputParamEdit::EndEdit()
{
    // Without an open editor nothing is rebound, so the call costs nothing on each loss of
    // activation. Otherwise the editor is closed before DataBind renews the rows under it.
    if (!InEditing())
        return;
    frmCompInputParam->Grid()->SetEditorMode(false);
    frmCompInputParam->Provider()->DataBind();
    frmCompInputParam->Grid()->RefreshView();
}

// Unbinds the grid alone; FCompSet, FLastPipe and the panel keep their state until the next
// InitData.
void TfrmCompInputParamEdit::Clear() { frmCompInputParam->InitData(nullptr); }

// Refills the list and then selects the bound set's own name, whereas RefreshPipeName alone keeps
// the text that was selected before.
void TfrmCompInputParamEdit::InitPipeName()
{
    RefreshPipeName();
    if (FCompSet) {
        const QSignalBlocker block(cbbPipe);
        cbbPipe->setCurrentIndex(cbbPipe->findText(FCompSet->GetName()));
    }
}

void TfrmCompInputParamEdit::RefreshPipeName()
{
    if (!FCompSet)
        return;
    // Must be read before FillPipeNames clears the box. If the name has left the list, the box
    // ends up without a selection.
    const QString remembered = cbbPipe->currentText();
    std::unique_ptr<TCaBaseVerticalPipe> rule =
        TCaVerticalPipeFactory::GetInstance().CreateVerticalPipeInstanceBySpeciality(FCompSet->GetCompSpec());
    if (!rule || !rule->LineCanCreateVerticalPipe(FCompSet))
        return;
    const QSignalBlocker block(cbbPipe);
    FillPipeNames();
    cbbPipe->setCurrentIndex(cbbPipe->findText(remembered));
}

void TfrmCompInputParamEdit::FillPipeNames()
{
    cbbPipe->clear();
    QStringList names;
    QList<TCaComponentSet*> sets;
    auto* project = dynamic_cast<TCaProject*>(frmCompInputParam->GetDataObj());
    // Without a project or a set list the names stay empty, and so does the box.
    if (auto* list = project ? dynamic_cast<TCaComponentSetList*>(project->GetComponentSetList()) : nullptr)
        list->GetOption(names, sets, FCompSet, cdVertical);
    cbbPipe->addItems(names);
}

TCaComponentSet* TfrmCompInputParamEdit::GetDefaultPipe() const
{
    if (FLastPipe.isEmpty() || !FCompSet)
        return nullptr;
    auto* project = dynamic_cast<TCaProject*>(frmCompInputParam->GetDataObj());
    auto* sets = project ? dynamic_cast<TCaComponentSetList*>(project->GetComponentSetList()) : nullptr;
    TCaComponentSet* current = sets ? sets->GetCurrentCompSet() : nullptr;
    if (!current || current->GetName() == VirtualPipeName)
        return nullptr;
    // The speciality is part of the search, so a set of the same name in another speciality is not
    // taken. The result may be null and callers test it.
    return sets->FindItemByNameAndSpec(FLastPipe, FCompSet->GetCompSpec());
}

void TfrmCompInputParamEdit::FireChange()
{
    if (OnAfterCompInputParamChange)
        OnAfterCompInputParamChange(nullptr);
}

void TfrmCompInputParamEdit::cbbPipeChange()
{
    // Choosing the same entry again is no change. FLastPipe moves on only after the callback, so
    // GetDefaultPipe still gives the previous pipe while the callback runs.
    if (cbbPipe->currentText() == FLastPipe)
        return;
    FireChange();
    FLastPipe = cbbPipe->currentText();
}

void TfrmCompInputParamEdit::cbbPipeDropDown()
{
    cbbPipe->FitListToItems();
}

void TfrmCompInputParamEdit::chkAutoVerticalClick()
{
    // As with the pipe box, the callback runs before FAutoVertical takes the new state.
    FireChange();
    FAutoVertical = chkAutoVertical->isChecked();
    if (chkIsVertChannels->isVisibleTo(this))
        chkIsVertChannels->setEnabled(chkAutoVertical->isChecked());
}

void TfrmCompInputParamEdit::chkIsVertChannelsClick()
{
    FireChange();
    if (TCaComponentSet* pipe = GetDefaultPipe())
        pipe->SetCanSetIsVertChannels(chkIsVertChannels->isChecked());
}

void TfrmCompInputParamEdit::frmCompInputParamzqgParamExprGetCellParams(TZephraGrid* Sender, int ACol, int ARow,
                                                                        const QString& FieldName, QFont& AFont,
                                                                        QColor& AFontColor, QColor& Background)
{
    if (!Sender)
        return;
    // "NoEdit" colours the names over what the rules gave them.
    ApplyGridColorRulesThen(Sender, ACol, ARow, FieldName, AFont, AFontColor, Background,
                            [Sender, ARow, &FieldName](TCaCellFont& font, qint32& background) {
                                // Title rows are left out, so that only the names of parameters
                                // are recoloured and the heading keeps its look.
                                if (FieldName != QLatin1String("Code") || ARow < Sender->TitleRows())
                                    return;
                                if (TCaColorItem* item = ColorRuleList->GetItem(QStringLiteral("NoEdit"))) {
                                    const TCondSet conds(QStringLiteral("Color"), QStringLiteral("颜色"));
                                    QString definition;
                                    if (item->GetConclusion(&conds, definition))
                                        TCaColorList::ApplyDefinition(definition, font, background);
                                }
                            });
    // Stands after the rules, so that the palette's muted colour wins for the expression of each
    // parameter row that cannot be edited.
    if (FieldName == QLatin1String("ParamExpr") && ARow >= Sender->TitleRows() && !Sender->GetCellCanEdit(ACol, ARow))
        AFontColor = QApplication::palette().color(QPalette::Active, QPalette::Mid);
}

void TfrmCompInputParamEdit::closeEvent(QCloseEvent* AEvent)
{
    // Remembers that the user closed the window, so ShowForm stays without effect until InitData
    // or SetShowFlag allows it again. HideForm calls hide, which raises no close event and leaves
    // the flag alone.
    FShow = false;
    QWidget::closeEvent(AEvent);
}

void TfrmCompInputParamEdit::changeEvent(QEvent* AEvent)
{
    // ActivationChange arrives both on gaining and on losing focus; only the loss ends the edit.
    if (AEvent->type() == QEvent::ActivationChange && !isActiveWindow())
        EndEdit();
    QWidget::changeEvent(AEvent);
}
