/*
 * Edits a note shape and the component tree behind it: text, font and colours on top, the note
 * component and its sub-components with their parameters below. InitData binds the component and
 * InitNoteShape the shape. Parameter edits go into the component at once, while text and font
 * settings reach the shape data only in btnOkClick. Each sub-component has one grid row and one
 * line in the read-only text, both found by its index, so adding, deleting and renaming must keep
 * the two in step. CancelRollBack takes back the component changes and renews the links to the
 * project's component sets.
 */
#include "Drawing/view/fmNoteShapeProperties.h"
#include "Forms/component_forms/unFrmComponentPicture.h"
#include <QToolButton>
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include "BusiModel/components/unCaCompParam.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaParamConsts.h"
#include "BusiModel/components/unCaParamTypes.h"
#include "BusiModel/foundation/unCaPrjSurvey.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/geometry/unCaDigitizerShapeGraphic.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "BusiModel/shapes/unCaNoteShapeData.h"
#include "CommForm/data/unZephraDataProvider.h"
#include "CommForm/unDialogButtons.h"
#include "CommForm/unZephraGrid.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/view/fmDimenProperties.h"
#include "Drawing/view/unCaFontComboBox.h"
#include "Drawing/view/unCaTextBoxTools.h"
#include "Forms/component_forms/unCaGridColorRules.h"
#include "Forms/component_forms/unFrmDrawingDialogs.h"
#include <QAction>
#include <QEvent>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QSplitter>
#include <QTableWidget>
#include <QTextCursor>
#include <algorithm>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString& cFloorLink = ParamCodeFloorCountLinked;
const QString& cOverHeight = ParamCodeOverHeight;
const QString& cQuantity = ParamCodeQuantity;
const QString cYes = QStringLiteral("是");
const QString cNo = QStringLiteral("否");
const QString cFieldParamExpr = QStringLiteral("ParamExpr");
const QString cFieldAdjTag = QStringLiteral("AdjTag");
const QString cFieldUnits = QStringLiteral("Units");
const QString cNameTaken = QStringLiteral("已存在相同的构件名称,请重新输入！");
// Panes narrower than this are refused by the splitters.
constexpr int cMinPane = 31;

// Returns the parameter with this code and adds it with "否" when the component has none. Even
// reading a state, as LoadFloorState does, can therefore add a parameter to the component.
TCaCompParam* EnsureParam(TCaComponent* AComp, const QString& ACode, bool ASumCharacter, const QString& AGroup)
{
    if (TCaCompParam* p = AComp->ParamByCode(ACode))
        return p;
    return AComp->GetParamList()->AddParam(ACode, ACode, cNo, ASumCharacter, AGroup, ptText, pitCommon, etCanEditItem);
}

// Builds the line a sub-component gets in the read-only text. For the name "A" and the unit "m",
// the quantity "3" gives "A(3m)", "1+2" with the result 3 gives "A(1+2=3m)", an empty expression
// gives "A(0m)", and a missing quantity parameter gives "A(0)" without a unit.
QString QuantityLine(TCaComponent* AComp)
{
    const QString name = AComp->GetName();
    TCaCompParam* p = AComp->ParamByCode(cQuantity);
    if (!p)
        return name + QStringLiteral("(0)");
    const QString expr = p->GetParamExpr();
    const QString units = p->GetUnits();
    if (expr.isEmpty())
        return name + QStringLiteral("(0") + units + QStringLiteral(")");
    double value = 0;
    if (TryStrToFloat(expr, value))
        return name + QStringLiteral("(") + expr + units + QStringLiteral(")");
    return name + QStringLiteral("(") + expr + QStringLiteral("=") + p->GetParamResult() + units + QStringLiteral(")");
}

// A text box's text from the comma form when there is one, else from the plain form.
QString StoredText(const QString& ACommaText, const QString& AText)
{
    return ACommaText.isEmpty() ? LineFeedBreaks(AText) : FromCommaText(ACommaText).join(QLatin1Char('\n'));
}

// The counterpart of StoredText: one list item per line, with empty lines kept, so "a", an empty
// line and "b" make three items and come back as three lines.
QString CommaOf(const QPlainTextEdit* AEdit)
{
    return ToCommaText(AEdit->toPlainText().split(QLatin1Char('\n')));
}

} // namespace

TfrmNoteShapeProperties::TfrmNoteShapeProperties(QWidget* AParent) : QDialog(AParent)
{
    setObjectName(QStringLiteral("frmNoteShapeProperties"));
    setWindowTitle(QStringLiteral("便签构件属性"));
    resize(900, 640);
    auto* layout = new QVBoxLayout(this);
    spl1 = new QSplitter(Qt::Vertical, this);
    spl1->setObjectName(QStringLiteral("spl1"));
    spl1->setChildrenCollapsible(false);
    layout->addWidget(spl1, 1);

    auto* top = new QWidget(spl1);
    top->setMinimumHeight(cMinPane);
    auto* topLayout = new QHBoxLayout(top);
    mmReadOnlyText = new QPlainTextEdit(top);
    mmReadOnlyText->setObjectName(QStringLiteral("mmReadOnlyText"));
    mmReadOnlyText->setReadOnly(true);
    mmReadOnlyText->setLineWrapMode(QPlainTextEdit::NoWrap);
    QPalette black = mmReadOnlyText->palette();
    black.setColor(QPalette::Text, Qt::black);
    mmReadOnlyText->setPalette(black);
    mmNoteText = new QPlainTextEdit(top);
    mmNoteText->setObjectName(QStringLiteral("mmNoteText"));
    mmNoteText->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    auto* pnlFont = new QWidget(top);
    pnlFont->setObjectName(QStringLiteral("pnlFont"));
    auto* fontForm = new QFormLayout(pnlFont);
    auto* alignRow = new QHBoxLayout;
    auto* group = new QButtonGroup(this);
    btnLeftAlign = AddAlignButton(this, group, alignRow, "btnLeftAlign", QStringLiteral("左"));
    btnCenterAlign = AddAlignButton(this, group, alignRow, "btnCenterAlign", QStringLiteral("中"));
    btnRightAlign = AddAlignButton(this, group, alignRow, "btnRightAlign", QStringLiteral("右"));
    btnLeftAlign->setChecked(true);
    fontForm->addRow(alignRow);
    cbbFontName = new TCaFontComboBox(pnlFont);
    cbbFontName->setObjectName(QStringLiteral("cbbFontName"));
    fontForm->addRow(QStringLiteral("字体："), cbbFontName);
    edtFontSize = new QSpinBox(pnlFont);
    edtFontSize->setObjectName(QStringLiteral("edtFontSize"));
    edtFontSize->setRange(1, 1000);
    edtFontSize->setValue(1);
    fontForm->addRow(QStringLiteral("大小："), edtFontSize);
    ceFontColor = new TRzColorEdit(pnlFont);
    ceFontColor->setObjectName(QStringLiteral("ceFontColor"));
    fontForm->addRow(QStringLiteral("字体颜色："), ceFontColor);
    edtBorderColor = new TRzColorEdit(pnlFont);
    edtBorderColor->setObjectName(QStringLiteral("edtBorderColor"));
    fontForm->addRow(QStringLiteral("边框颜色："), edtBorderColor);
    rzTransparency = new QSlider(Qt::Horizontal, pnlFont);
    rzTransparency->setObjectName(QStringLiteral("rzTransparency"));
    rzTransparency->setRange(0, 255);
    rzTransparency->setValue(0);
    fontForm->addRow(QStringLiteral("透明度："), rzTransparency);
    cbAutoSize = new QCheckBox(QStringLiteral("自动大小"), pnlFont);
    cbAutoSize->setObjectName(QStringLiteral("cbAutoSize"));
    // Hidden, yet it still carries the shape's setting: InitNoteShape loads it and btnOkClick
    // writes it back unchanged.
    cbAutoSize->hide();
    fontForm->addRow(cbAutoSize);
    topLayout->addWidget(mmReadOnlyText);
    topLayout->addWidget(mmNoteText, 1);
    topLayout->addWidget(pnlFont);

    spl2 = new QSplitter(Qt::Horizontal, spl1);
    spl2->setObjectName(QStringLiteral("spl2"));
    spl2->setChildrenCollapsible(false);
    spl2->setMinimumHeight(cMinPane);
    auto* left = new QWidget(spl2);
    left->setMinimumWidth(cMinPane);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    tlbLeft = new QToolBar(left);
    tlbLeft->setObjectName(QStringLiteral("tlbLeft"));
    actAddChildComponent = tlbLeft->addAction(QStringLiteral("新增子构件"));
    actAddChildComponent->setObjectName(QStringLiteral("actAddChildComponent"));
    actDelChildComponent = tlbLeft->addAction(QStringLiteral("删除"));
    actDelChildComponent->setObjectName(QStringLiteral("actDelChildComponent"));
    actDelChildComponent->setEnabled(false);
    zdgEstimating = new QTableWidget(0, 2, left);
    zdgEstimating->setObjectName(QStringLiteral("zdgEstimating"));
    zdgEstimating->setHorizontalHeaderLabels({QStringLiteral("序号"), QStringLiteral("名称")});
    zdgEstimating->verticalHeader()->hide();
    zdgEstimating->setEditTriggers(QAbstractItemView::NoEditTriggers);
    zdgEstimating->setSelectionBehavior(QAbstractItemView::SelectRows);
    zdgEstimating->setSelectionMode(QAbstractItemView::SingleSelection);
    leftLayout->addWidget(tlbLeft);
    leftLayout->addWidget(zdgEstimating, 1);
    // The view counts rows from 0 and RowComponent from 1, so view row 0 takes its colours from
    // the note component itself.
    InstallViewColorRules(zdgEstimating, {QStringLiteral("Index"), QStringLiteral("Name")},
                          [this](const QModelIndex& AIndex) -> TObject* { return RowComponent(AIndex.row() + 1); });
    frmCompProperties = new TfrmCompProperties(spl2);
    frmCompProperties->setObjectName(QStringLiteral("frmCompProperties"));
    frmCompProperties->setMinimumWidth(cMinPane);
    frmCompProperties->pgcProperties->setTabVisible(frmCompProperties->pgcProperties->indexOf(frmCompProperties->tsPicture),
                                                   false);
    TfrmComponentPicture* picture = frmCompProperties->frmComponentPicture;
    for (QToolButton* b : {picture->btnPicDelete, picture->btnIconDelete, picture->btnThumbDelete})
        b->hide();
    frmCompProperties->SetIsBtnEnabled(false);
    spl2->setStretchFactor(1, 1);
    TZephraDataProvider* provider = frmCompProperties->zdpProperties.get();
    // This handler and the next wrap the frame's own: BeforeSetParam and AfterSetParam pass the
    // edit on to the frame and add the name check and the updates of the text and tree.
    provider->OnBeforeSetProviderEidtText = [this](TObject* S, int R, const QString& F, QVariant& V, int& H) {
        BeforeSetParam(S, R, F, V, H);
    };
    provider->OnAfterSetProviderEidtText = [this](TObject* S, int R, const QString& F, QVariant& V, int& H) {
        AfterSetParam(S, R, F, V, H);
    };
    // The name stays as the grid decides; the rest of the frame's rule is not this dialog's.
    frmCompProperties->zqgProperties->OnGetCellIsReadOnly = [this](TZephraGrid* S, int, int ARow, const QString& F, bool& B) {
        // The grid's row is turned into the provider's row, which is what GetCompParam counts in.
        TCaCompParam* param = frmCompProperties->GetCompParam(S->RawToProviderRow(ARow));
        if (!param)
            return;
        const QString code = param->GetCode();
        // For an expression cell the flag is only ever raised, so a cell that is already locked
        // stays locked. For AdjTag it is overwritten, and only parameters of type ptNumber can be
        // edited there.
        if (F == cFieldParamExpr && code != ParamCodeCompName &&
            (IsLoopParamCode(code) || param->GetParamEditType() == etReadOnlyItem || code == ParamCodeDigitizerType))
            B = true;
        else if (F == cFieldAdjTag)
            B = param->GetParamType() != ptNumber;
    };
    frmCompProperties->OnSpecCloseUp = [this] { cbbSpecCloseUp(); };
    // The deleted parameter may be the quantity, whose line then falls back to "(0)".
    frmCompProperties->OnAfterParamDelete = [this](const QString&) {
        RebuildQuantityLines();
        RefreshTree();
    };
    frmCompProperties->OnAfterExprEdit = [this](const QString& ACode, const QString& AOldExpr, bool AFromEditButton) {
        AfterExprEdit(ACode, AOldExpr, AFromEditButton);
    };

    auto* bottom = new QHBoxLayout;
    chkIsSummaryQty = new QCheckBox(cFloorLink, this);
    chkIsSummaryQty->setObjectName(QStringLiteral("chkIsSummaryQty"));
    chkIsOverHeight = new QCheckBox(cOverHeight, this);
    chkIsOverHeight->setObjectName(QStringLiteral("chkIsOverHeight"));
    bottom->addWidget(chkIsSummaryQty);
    bottom->addWidget(chkIsOverHeight);
    bottom->addLayout(NewOkCancelRow(this, &btnOk, &btnCancel), 1);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    layout->addLayout(bottom);

    connect(btnOk, &QPushButton::clicked, this, &TfrmNoteShapeProperties::btnOkClick);
    connect(actAddChildComponent, &QAction::triggered, this, &TfrmNoteShapeProperties::actAddChildComponentExecute);
    connect(actDelChildComponent, &QAction::triggered, this, &TfrmNoteShapeProperties::actDelChildComponentExecute);
    // clicked, not toggled: setChecked sends no clicked signal, so LoadFloorState and
    // LoadOverHeightState can set the boxes without writing the parameters again.
    connect(chkIsSummaryQty, &QCheckBox::clicked, this, &TfrmNoteShapeProperties::chkIsSummaryQtyClick);
    connect(chkIsOverHeight, &QCheckBox::clicked, this, &TfrmNoteShapeProperties::chkIsOverHeightClick);
    // Only a mouse click sends cellClicked, so SelectTreeRow can move the current cell without
    // entering SelectRow again.
    connect(zdgEstimating, &QTableWidget::cellClicked, this, [this](int ARow, int) { SelectRow(ARow + 1); });
    connect(cbbFontName, &QComboBox::currentIndexChanged, this, &TfrmNoteShapeProperties::ApplyFontPreview);
    connect(edtFontSize, &QSpinBox::valueChanged, this, &TfrmNoteShapeProperties::ApplyFontPreview);
    connect(ceFontColor, &QPushButton::clicked, this, &TfrmNoteShapeProperties::ApplyFontPreview);
    connect(btnLeftAlign, &QToolButton::clicked, this, [this] { AlignTextBox(mmNoteText, Qt::AlignLeft); });
    connect(btnCenterAlign, &QToolButton::clicked, this, [this] { AlignTextBox(mmNoteText, Qt::AlignHCenter); });
    connect(btnRightAlign, &QToolButton::clicked, this, [this] { AlignTextBox(mmNoteText, Qt::AlignRight); });
}

// Binds the note component and its project; both are required, and false comes back before
// anything changes when one is null. The result is otherwise that of the parameter frame.
bool TfrmNoteShapeProperties::InitData(TCaComponent* AComponent, TCaProject* AProject)
{
    if (!AComponent || !AProject)
        return false;
    FMainComponent = AComponent;
    FCaProject = AProject;
    FSelectedRow = 1;
    // The IDs present at opening tell CancelRollBack which sub-components were added later, so
    // they are collected before the user can add one.
    FOpeningSubIDs.clear();
    for (int i = 0; i < AComponent->Count(); ++i)
        if (auto* sub = dynamic_cast<TCaComponent*>(AComponent->GetItem(i)))
            FOpeningSubIDs << sub->GetID();
    const bool result = frmCompProperties->InitData(AComponent, true, true);
    RefreshTree();
    LoadFloorState();
    // Hidden before LoadOverHeightState, which skips a hidden box and so adds no over-height
    // parameter in projects of this type.
    if (AProject->GetPrjType() == PrjTypeBefore270)
        chkIsOverHeight->hide();
    LoadOverHeightState();
    return result;
}

// Loads text and look from the shape's note data. Returns false and keeps the previous shape when
// the shape is null or has no such data.
bool TfrmNoteShapeProperties::InitNoteShape(TCaDigitizerShape* AShape)
{
    auto* graphic = AShape ? dynamic_cast<TCaDigitizerShapeGraphic*>(AShape->ShapeGraphic()) : nullptr;
    auto* data = graphic ? dynamic_cast<TCaNoteShapeData*>(graphic->GetExtendShapeData()) : nullptr;
    if (!data)
        return false;
    FDigitizerShape = AShape;
    cbbFontName->SetFontName(data->GetFontName());
    edtFontSize->setValue(data->GetTextHeight());
    ceFontColor->SetSelectedColor(data->GetFontColor());
    // The border colour is stored in another form than the edit holds, so it is converted here and
    // back again in btnOkClick; the font colour needs no conversion.
    edtBorderColor->SetSelectedColor(WinColor(data->GetBorderColor()));
    // The slider runs opposite to the stored value: 255 stored puts it at 0, 200 puts it at 55,
    // and saving turns 55 into 200 again.
    rzTransparency->setValue(255 - int(data->GetTransparency()));
    SetAlignment(qint32(data->GetAlignment()));
    cbAutoSize->setChecked(data->GetAutoSize());
    mmReadOnlyText->setPlainText(StoredText(data->GetReadOnlyCommaText(), data->GetReadOnlyText()));
    mmNoteText->setPlainText(StoredText(data->GetCommaText(), data->GetText()));
    AlignTextBox(mmReadOnlyText, Qt::AlignLeft);
    // The first call above set the buttons before the text was there. This one reads them back and
    // applies the alignment to the text just loaded.
    SetAlignment(GetAlignment());
    // Called explicitly because a font or size that equals the control's present value sends no
    // change signal.
    ApplyFontPreview();
    return true;
}

// Gives 0 for left, 1 for right and 2 for centre, the codes that SetAlignment takes and btnOkClick
// maps to the stored alignment.
qint32 TfrmNoteShapeProperties::GetAlignment() const
{
    if (btnLeftAlign->isChecked())
        return 0;
    if (btnRightAlign->isChecked())
        return 1;
    return 2;
}

// Presses the matching button and also aligns the note text, since setChecked sends no clicked
// signal that would do it. A value outside 0 to 2 is treated as centre.
void TfrmNoteShapeProperties::SetAlignment(qint32 Value)
{
    switch (Value) {
    case 0:
        btnLeftAlign->setChecked(true);
        AlignTextBox(mmNoteText, Qt::AlignLeft);
        break;
    case 1:
        btnRightAlign->setChecked(true);
        AlignTextBox(mmNoteText, Qt::AlignRight);
        break;
    case 2:
        btnCenterAlign->setChecked(true);
        AlignTextBox(mmNoteText, Qt::AlignHCenter);
        break;
    default:
        btnCenterAlign->setChecked(true);
        AlignTextBox(mmNoteText, Qt::AlignHCenter);
        AlignTextBox(mmReadOnlyText, Qt::AlignLeft);
        break;
    }
}

TCaComponent* TfrmNoteShapeProperties::CaComponent() const
{
    return dynamic_cast<TCaComponent*>(frmCompProperties->GetCaComponent());
}

// Maps a row counted from 1 to its component: row 1 is the note component, row 2 its item 0, row 4
// its item 2. Null comes back for a row out of range, for an item that is no TCaComponent, or
// before InitData.
TCaComponent* TfrmNoteShapeProperties::RowComponent(int ARow) const
{
    if (!FMainComponent || ARow < 1)
        return nullptr;
    if (ARow == 1)
        return FMainComponent;
    const int i = ARow - 2;
    return i < FMainComponent->Count() ? dynamic_cast<TCaComponent*>(FMainComponent->GetItem(i)) : nullptr;
}

void TfrmNoteShapeProperties::SelectRow(int ARow)
{
    FSelectedRow = ARow;
    if (TCaComponent* comp = RowComponent(ARow)) {
        BindFrame(comp);
        SelectTreeRow(ARow - 1);
    }
    // Row 1 is the note component, which can't be deleted here, so the action needs row 2 or
    // higher.
    actDelChildComponent->setEnabled(FSelectedRow >= 2);
}

void TfrmNoteShapeProperties::SelectTreeRow(int AViewRow)
{
    // The clicked cell stays the current one, so the colour rules show it.
    zdgEstimating->setCurrentCell(AViewRow, std::max(zdgEstimating->currentColumn(), 0));
}

void TfrmNoteShapeProperties::BindFrame(TCaComponent* AComponent)
{
    frmCompProperties->InitData(AComponent, false, true);
    // The note component's parameters are kept apart from its sub-components'.
    frmCompProperties->SetIsBtnEnabled(AComponent != FMainComponent);
}

// Rebuilds the grid from the component tree and binds the frame to FSelectedRow again, so
// parameters changed by code show up in it. Whoever adds or deletes a sub-component sets
// FSelectedRow before calling this.
void TfrmNoteShapeProperties::RefreshTree()
{
    zdgEstimating->setRowCount(0);
    if (!FMainComponent)
        return;
    const int rows = 1 + FMainComponent->Count();
    zdgEstimating->setRowCount(rows);
    for (int r = 1; r <= rows; ++r) {
        TCaComponent* comp = RowComponent(r);
        zdgEstimating->setItem(r - 1, 0, new QTableWidgetItem(QStringLiteral(" ") + QString::number(r)));
        zdgEstimating->setItem(r - 1, 1, new QTableWidgetItem(comp ? comp->GetName() : QString()));
    }
    if (TCaComponent* selected = RowComponent(FSelectedRow)) {
        BindFrame(selected);
        SelectTreeRow(FSelectedRow - 1);
    }
    actDelChildComponent->setEnabled(FSelectedRow >= 2);
}

void TfrmNoteShapeProperties::ApplyFontPreview()
{
    for (QPlainTextEdit* edit : {mmNoteText, mmReadOnlyText})
        PreviewTextBoxFont(edit, cbbFontName->FontName(), edtFontSize->value(), ceFontColor->SelectedColor());
}

// Sets the box from the note component's parameter; any expression other than "是" leaves it
// unticked.
void TfrmNoteShapeProperties::LoadFloorState()
{
    if (FMainComponent)
        chkIsSummaryQty->setChecked(EnsureParam(FMainComponent, cFloorLink, false, ParamGroupCalcParam)->GetParamExpr()
                                    == cYes);
}

void TfrmNoteShapeProperties::LoadOverHeightState()
{
    // isHidden reports only the box's own hiding. isVisible would also be false while the dialog
    // itself is not shown yet, as during InitData.
    if (FMainComponent && !chkIsOverHeight->isHidden())
        chkIsOverHeight->setChecked(EnsureParam(FMainComponent, cOverHeight, true, ParamGroupDescription)->GetParamExpr()
                                    == cYes);
}

void TfrmNoteShapeProperties::chkIsSummaryQtyClick()
{
    if (!FMainComponent)
        return;
    EnsureParam(FMainComponent, cFloorLink, false, ParamGroupCalcParam);
    FMainComponent->GetParamList()->SetParamExpr(cFloorLink, chkIsSummaryQty->isChecked() ? cYes : cNo);
    RefreshTree();
}

void TfrmNoteShapeProperties::SetOverHeight(TCaComponent* AComponent, bool AValue)
{
    EnsureParam(AComponent, cOverHeight, true, ParamGroupDescription);
    AComponent->GetParamList()->SetParamExpr(cOverHeight, AValue ? cYes : cNo);
}

// The setting covers the whole note: the note component and each of its sub-components get the
// same value. The floor link, in contrast, is written to the note component alone.
void TfrmNoteShapeProperties::chkIsOverHeightClick()
{
    if (!FMainComponent)
        return;
    const bool value = chkIsOverHeight->isChecked();
    SetOverHeight(FMainComponent, value);
    for (int i = 0; i < FMainComponent->Count(); ++i)
        if (auto* sub = dynamic_cast<TCaComponent*>(FMainComponent->GetItem(i)))
            SetOverHeight(sub, value);
    RefreshTree();
}

// Looks through the note component and its sub-components, not the whole project. SameText ignores
// case, so among sub-components "Lamp" and "lamp" clash.
bool TfrmNoteShapeProperties::IsNameTaken(const QString& AName) const
{
    if (!FMainComponent)
        return false;
    if (FMainComponent->GetName() == AName)
        return true;
    for (int i = 0; i < FMainComponent->Count(); ++i)
        if (auto* sub = dynamic_cast<TCaComponent*>(FMainComponent->GetItem(i)); sub && SameText(sub->GetName(), AName))
            return true;
    return false;
}

// A component set is identified by name and specification together. Callers must look it up before
// either of them changes, or they get another set or null.
TCaComponentSet* TfrmNoteShapeProperties::FindSet(const QString& AName, const QString& ASpec) const
{
    auto* sets = FCaProject ? dynamic_cast<TCaComponentSetList*>(FCaProject->GetComponentSetList()) : nullptr;
    return sets ? sets->FindItemByNameAndSpec(AName, ASpec) : nullptr;
}

QStringList TfrmNoteShapeProperties::ReadOnlyLines() const
{
    const QString text = mmReadOnlyText->toPlainText();
    // Splitting an empty text would give one empty line; an empty list is returned instead, so the
    // line count matches a note without sub-components.
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

void TfrmNoteShapeProperties::RebuildQuantityLines()
{
    if (!FMainComponent)
        return;
    QStringList lines = ReadOnlyLines();
    for (int i = 0; i < FMainComponent->Count(); ++i) {
        auto* sub = dynamic_cast<TCaComponent*>(FMainComponent->GetItem(i));
        if (!sub)
            continue;
        // A stored note whose text is shorter gets the missing lines.
        while (lines.size() <= i)
            lines << QString();
        lines[i] = QuantityLine(sub);
    }
    mmReadOnlyText->setPlainText(lines.join(QLatin1Char('\n')));
}

// Adds a sub-component under a free name: finds or makes its component set, lets the set create
// the component, hands it to the note component, then adds its text line and selects its row.
void TfrmNoteShapeProperties::actAddChildComponentExecute()
{
    if (!FMainComponent || !FCaProject)
        return;
    QString name = QStringLiteral("新构件");
    // The suffix is appended until the name is free: "新构件", then "新构件[1]", then "新构件[1][1]".
    while (IsNameTaken(name))
        name += QStringLiteral("[1]");
    TCaComponentSet* set = FindSet(name, FMainComponent->GetCompSpec());
    auto* sets = dynamic_cast<TCaComponentSetList*>(FCaProject->GetComponentSetList());
    if (!set && sets) {
        // A new set needs a template before components can be made from it. tdtNone marks it as a
        // set without a drawn shape, the kind that RemoveEmptyNoteSets clears away once it is
        // empty.
        auto made = std::make_unique<TCaComponentSet>();
        made->SetOwner(sets);
        auto temp = std::make_unique<TCaTemplateComponent>();
        temp->GetParamList()->InitCompParam();
        temp->SetName(name);
        temp->SetDigitizerType(tdtNone);
        made->AddTemplateComponent(std::move(temp));
        made->SetName(name);
        made->SetCompSpec(FCaProject->GetCurPrjSpec());
        made->SetCompCategory(FMainComponent->GetCompCategory());
        made->SetCompSubClass(FMainComponent->GetCompSubClass());
        // The list takes ownership only when Add succeeds. On a refusal made still owns the set
        // and frees it, and the null check below ends the action.
        if (sets->Add(made.get()) >= 0)
            set = made.release();
    }
    if (!set)
        return;
    std::unique_ptr<TCaBaseItem> item = set->CreateComponent(set->GetDirection(), true);
    auto* comp = dynamic_cast<TCaComponent*>(item.get());
    if (!comp)
        return;
    comp->SetName(name);
    comp->SetOwner(FMainComponent);
    // The cast was checked above, so release can't lose an object of another type. From here on
    // the note component owns the sub-component and comp is only a view of it.
    const int at = FMainComponent->IOwningList::Add(std::unique_ptr<TCaComponent>(static_cast<TCaComponent*>(item.release())));
    if (at < 0)
        return;
    QStringList lines = ReadOnlyLines();
    // Pads a text with too few lines so that index at exists; the new sub-component starts with
    // the quantity 0.
    while (lines.size() <= at)
        lines << QString();
    lines[at] = name + QStringLiteral("(0)");
    mmReadOnlyText->setPlainText(lines.join(QLatin1Char('\n')));
    mmReadOnlyText->moveCursor(QTextCursor::Start);
    // The new row is the last one: with three sub-components after adding, it is row 4.
    FSelectedRow = 1 + FMainComponent->Count();
    RefreshTree();
}

// Deletes the selected sub-component after a confirmation. It is left in place when no component
// set is found under its name and specification.
void TfrmNoteShapeProperties::actDelChildComponentExecute()
{
    if (MessageDlg(QStringLiteral("是否删除此子构件？"), mtConfirmation, MsgDlgButtons({mbYes, mbNo})) != mrYes)
        return;
    TCaComponent* comp = RowComponent(FSelectedRow);
    if (!comp || comp == FMainComponent)
        return;
    TCaComponentSet* set = FindSet(comp->GetName(), comp->GetCompSpec());
    if (!set)
        return;
    // Taken before the deletion, because the index also names the text line to remove further
    // down.
    const int at = FMainComponent->IndexOf(comp);
    // Leaves the set and the set's templates.
    set->Remove(comp);
    // Compared while the component still counts. With three sub-components, deleting index 1
    // leaves row 3 selected, now showing the one that followed; deleting index 2 would leave the
    // row empty, so row 1 is selected.
    const bool last = at == FMainComponent->Count() - 1;
    FMainComponent->Delete(at);
    if (last)
        FSelectedRow = 1;
    QStringList lines = ReadOnlyLines();
    if (at >= 0 && at < lines.size())
        lines.removeAt(at);
    mmReadOnlyText->setPlainText(lines.join(QLatin1Char('\n')));
    // Moves the frame off the deleted component before the tree is rebuilt.
    BindFrame(FMainComponent);
    RefreshTree();
}

void TfrmNoteShapeProperties::RemoveEmptyNoteSets()
{
    auto* sets = FCaProject ? dynamic_cast<TCaComponentSetList*>(FCaProject->GetComponentSetList()) : nullptr;
    if (!sets)
        return;
    // Runs backwards, so deleting a set doesn't shift the ones still to be looked at. Sets with a
    // digitizer type other than tdtNone stay even when they are empty.
    for (int i = sets->Count() - 1; i >= 0; --i)
        if (auto* set = dynamic_cast<TCaComponentSet*>(sets->GetItem(i));
            set && set->Count() == 0 && set->GetDigitizerType() == tdtNone)
            sets->Delete(i);
}

// Saves the look and text into the shape data and then brings the project up to date. The
// parameters themselves were written as they were edited.
void TfrmNoteShapeProperties::btnOkClick()
{
    // Only the component shown in the frame is checked for wrong formulas. Any answer but yes
    // keeps the dialog open with nothing saved.
    TCaComponent* shown = CaComponent();
    if (shown && !shown->GetParamList()->CheckParamCorrect()
        && MessageDlg(QStringLiteral("存在错误的参数公式，是否确定要保存错误的公式？"), mtConfirmation,
                      MsgDlgButtons({mbYes, mbNo}))
               != mrYes)
        return;
    RemoveEmptyNoteSets();
    auto* graphic = FDigitizerShape ? dynamic_cast<TCaDigitizerShapeGraphic*>(FDigitizerShape->ShapeGraphic()) : nullptr;
    if (auto* data = graphic ? dynamic_cast<TCaNoteShapeData*>(graphic->GetExtendShapeData()) : nullptr) {
        data->SetFontName(cbbFontName->FontName());
        data->SetTextHeight(edtFontSize->value());
        data->SetFontColor(ceFontColor->SelectedColor());
        data->SetBorderColor(Color32(edtBorderColor->SelectedColor()));
        // The slider is limited to 0 to 255, so the difference fits the byte.
        data->SetTransparency(quint8(255 - rzTransparency->value()));
        const qint32 align = GetAlignment();
        data->SetAlignment(align == 0 ? taLeftJustify : align == 1 ? taRightJustify : taCenter);
        data->SetAutoSize(cbAutoSize->isChecked());
        data->SetText(mmNoteText->toPlainText());
        // Each text is stored in both forms and must be written in both: StoredText prefers the
        // comma form, so a stale one would hide the new plain text on the next opening.
        data->SetCommaText(CommaOf(mmNoteText));
        data->SetReadOnlyText(mmReadOnlyText->toPlainText());
        data->SetReadOnlyCommaText(CommaOf(mmReadOnlyText));
    }
    if (FMainComponent && FCaProject) {
        TCaImageMediator& m = TCaImageMediator::GetInstance();
        TCaComponent* main = FMainComponent;
        // The types of the note component and its sub-components are entered first; the summary,
        // the calculation and the notices to observers follow.
        m.AddCompTypeToProject(FCaProject, main);
        for (int i = 0; i < FMainComponent->Count(); ++i)
            if (auto* sub = dynamic_cast<TCaComponent*>(FMainComponent->GetItem(i)))
                m.AddCompTypeToProject(FCaProject, sub);
        FMainComponent->UpdateCompSummary(true, true);
        FMainComponent->Notify(FMainComponent, upMsg);
        FCaProject->Calc();
        FCaProject->NotifyObservers(nullptr);
    }
    done(QDialog::Accepted);
}

// Takes the component back to its state at opening. The order matters: leave the present sets,
// restore, drop what was added, link the rest again, and last remove the sets left empty.
void TfrmNoteShapeProperties::CancelRollBack()
{
    if (!FMainComponent)
        return;
    // The sets are found by the present names and specifications, so this loop has to run before
    // NoteCancel restores the old ones. A sub-component renamed from A to B is still listed under
    // B here.
    for (int i = 0; i < FMainComponent->Count(); ++i) {
        auto* sub = dynamic_cast<TCaComponent*>(FMainComponent->GetItem(i));
        if (TCaComponentSet* set = sub ? FindSet(sub->GetName(), sub->GetCompSpec()) : nullptr) {
            set->Remove(sub);
            sub->SetComponentSetIDPath(QString());
        }
    }
    frmCompProperties->NoteCancel();
    // Sub-components added while the dialog was open go, whatever the restore kept of them.
    for (int i = FMainComponent->Count() - 1; i >= 0; --i) {
        auto* sub = dynamic_cast<TCaComponent*>(FMainComponent->GetItem(i));
        // The IDs collected in InitData decide; names won't do, since the user may have changed
        // them.
        if (sub && !FOpeningSubIDs.contains(sub->GetID())) {
            if (TCaComponentSet* set = FindSet(sub->GetName(), sub->GetCompSpec()))
                set->Remove(sub);
            FMainComponent->Delete(i);
        }
    }
    // With the old values back, each remaining sub-component is linked to the set matching its
    // restored name and specification, and to that set's current template if there is one.
    for (int i = 0; i < FMainComponent->Count(); ++i) {
        auto* sub = dynamic_cast<TCaComponent*>(FMainComponent->GetItem(i));
        TCaComponentSet* set = sub ? FindSet(sub->GetName(), sub->GetCompSpec()) : nullptr;
        if (!set)
            continue;
        sub->SetRelation(set);
        if (TCaTemplateComponent* temp = set->GetCurrentTemplate())
            sub->SetRelation(temp);
    }
    RemoveEmptyNoteSets();
}

// --- The frame's edits as this dialog completes them ---------------------------------------------

bool TfrmNoteShapeProperties::event(QEvent* AEvent)
{
    // Refreshes the parameter grid whenever the dialog becomes the active window again.
    if (AEvent->type() == QEvent::WindowActivate)
        frmCompProperties->zqgProperties->RefreshView();
    return QDialog::event(AEvent);
}

// Runs before a cell's value is stored. It notes the parameter's code for AfterSetParam and
// refuses a component name already used in this note; other edits go on to the frame's own
// handler.
void TfrmNoteShapeProperties::BeforeSetParam(TObject* Sender, int ARow, const QString& FieldName, QVariant& Value,
                                             int& HRValue)
{
    TCaCompParam* param = frmCompProperties->GetCompParam(ARow);
    FEditCode = param ? param->GetCode() : QString();
    if (param && FieldName == cFieldParamExpr && FEditCode == ParamCodeCompName) {
        const QString name = Trim(Value.toString());
        // An unchanged name is let through, because IsNameTaken would otherwise find the edited
        // component itself.
        if (name != param->GetParamResult() && IsNameTaken(name)) {
            MessageDlg(cNameTaken, mtInformation, MsgDlgButtons({mbOK}));
            // The negative result refuses the edit, and returning here keeps the frame's handler
            // from seeing the value.
            HRValue = -1;
            return;
        }
    }
    frmCompProperties->zdpPropertiesBeforeSetProviderEidtText(Sender, ARow, FieldName, Value, HRValue);
}

// Lets the frame finish the edit first, then updates what this dialog derives from it: the
// quantity lines, the tree and the two check boxes.
void TfrmNoteShapeProperties::AfterSetParam(TObject* Sender, int ARow, const QString& FieldName, QVariant& Value,
                                            int& HRValue)
{
    frmCompProperties->zdpPropertiesAfterSetProviderEidtText(Sender, ARow, FieldName, Value, HRValue);
    // The row's parameter may be gone by now (a new name); its code was kept.
    const QString code = FEditCode;
    // Cleared at once, so the code of this edit can't be taken for that of a later one.
    FEditCode.clear();
    if (!FMainComponent || code.isEmpty())
        return;
    // These values appear in a quantity line: the name, the quantity's expression and its unit.
    if ((code == cQuantity && (FieldName == cFieldParamExpr || FieldName == cFieldUnits)) ||
        (code == ParamCodeCompName && FieldName == cFieldParamExpr)) {
        RebuildQuantityLines();
        RefreshTree();
    } else if (code == cFloorLink && FieldName == cFieldParamExpr) {
        LoadFloorState();
    } else if (code == cOverHeight && FieldName == cFieldParamExpr && CaComponent() == FMainComponent) {
        // Only an edit on the note component spreads to the others; a sub-component's own
        // over-height value stays with it.
        PropagateOverHeight();
    }
}

// Takes the box from the note component's edited parameter and copies its state to the
// sub-components, as a click on the box would.
void TfrmNoteShapeProperties::PropagateOverHeight()
{
    if (chkIsOverHeight->isHidden())
        return;
    LoadOverHeightState();
    const bool value = chkIsOverHeight->isChecked();
    for (int i = 0; i < FMainComponent->Count(); ++i)
        if (auto* sub = dynamic_cast<TCaComponent*>(FMainComponent->GetItem(i)))
            SetOverHeight(sub, value);
    RefreshTree();
}

// Follows up a name or quantity changed through the frame's expression editing; other parameters
// are ignored. The new value is already stored, so a duplicate name has to be undone rather than
// refused.
void TfrmNoteShapeProperties::AfterExprEdit(const QString& ACode, const QString& AOldExpr, bool AFromEditButton)
{
    if (!FMainComponent || (ACode != ParamCodeCompName && ACode != cQuantity))
        return;
    // After the edit button only the text lines are rebuilt; the tree is left alone and the frame
    // is not bound again.
    if (AFromEditButton) {
        RebuildQuantityLines();
        return;
    }
    TCaComponent* shown = CaComponent();
    if (ACode == ParamCodeCompName && shown) {
        const QString name = shown->GetName();
        // IsNameTaken can't be used here, as it would find the new name on the shown component
        // itself; that one is skipped by its pointer instead.
        for (int i = 0; i < FMainComponent->Count(); ++i)
            if (auto* sub = dynamic_cast<TCaComponent*>(FMainComponent->GetItem(i));
                sub && sub != shown && SameText(sub->GetName(), name)) {
                MessageDlg(cNameTaken, mtInformation, MsgDlgButtons({mbOK}));
                // Puts the former expression back, and RefreshTree binds the frame again so that
                // it shows the old name.
                shown->GetParamList()->SetParamExpr(ParamCodeCompName, AOldExpr);
                RefreshTree();
                return;
            }
    }
    RebuildQuantityLines();
    RefreshTree();
}

// Moves the selected component to the set of the same name under the chosen specification, making
// that set when there is none. The category and loop lists are then filled for this specification,
// even if it did not change.
void TfrmNoteShapeProperties::cbbSpecCloseUp()
{
    const QString spec = Trim(frmCompProperties->cbbSpec->currentText());
    TCaComponent* comp = RowComponent(FSelectedRow);
    auto* sets = FCaProject ? dynamic_cast<TCaComponentSetList*>(FCaProject->GetComponentSetList()) : nullptr;
    if (comp && sets && comp->GetCompSpec() != spec) {
        // The summary relations are cleared before the component changes sets and are rebuilt by
        // UpdateCompSummary once it has settled in one.
        comp->ClearSummaryCompRelation(true, true);
        if (TCaComponentSet* old = FindSet(comp->GetName(), comp->GetCompSpec())) {
            TCaComponentSet* target = FindSet(comp->GetName(), spec);
            if (!target) {
                auto made = std::make_unique<TCaComponentSet>();
                made->SetOwner(sets);
                // The new set takes over the old one's settings without its components. The
                // specification is copied along with them, so the chosen one is set afterwards.
                made->AssignWithoutItem(old);
                made->SetCompSpec(spec);
                if (sets->Add(made.get()) >= 0)
                    target = made.release();
            }
            // The old set is left before the target takes the component, and the stored set path
            // is emptied because it still names the old set.
            old->Remove(comp);
            comp->SetComponentSetIDPath(QString());
            // When there is no target set or it doesn't take the component, the component returns
            // to its old set and gets that set's path back, so it isn't left without a set.
            if (!target || !target->CreateComponent(comp, true)) {
                old->CreateComponent(comp, true);
                comp->SetComponentSetIDPath(old->GetIDPath());
            }
            comp->UpdateCompSummary(true, true);
        }
    }
    frmCompProperties->FillCategoryCombo(spec);
    frmCompProperties->LoadLoopList(spec);
}
