/*
 * Edits one library component: its parameters in a grid, its picture, and its classification,
 * direction and parasitic flag in the boxes below. InitData calculates and binds the component,
 * and the grid and buttons of the embedded frame call back into this dialog. Parameters added,
 * edited, moved, pasted or deleted change the component at once and the grid is bound again, while
 * the texts of the boxes are written when OK is pressed. Which buttons are enabled depends on
 * IsReadOnly, the selected row and the marked rows, and UpdateButtonState recomputes it after the
 * selection changes. FCaCompParam carries the selected parameter to the grid's button handler.
 */
#include "Forms/component_forms/unFrmSysCompProperties.h"
#include "BusiModel/component_sets/unCaCompBusiType.h"
#include "BusiModel/component_sets/unCaComponentStore.h"
#include "BusiModel/component_sets/unCaComponentStoreIntf.h"
#include "BusiModel/component_sets/unCaSysComponent.h"
#include "BusiModel/components/unCaCompParam.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaDigitizerParam.h"
#include "BusiModel/components/unCaParamConsts.h"
#include "BusiModel/foundation/unCaBaseItemList.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unObjectList.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "CommForm/compviews/unCaCompParamTreeView.h"
#include "CommForm/data/unZephraDataProvider.h"
#include "CommForm/unCaRowGlyphs.h"
#include "CommForm/unZephraGrid.h"
#include "CommForm/unZephraInplaceEdit.h"
#include "Drawing/controller/base/unCaItemClipBoardIntf.h"
#include "Forms/component_forms/unCaGridColorRules.h"
#include "Forms/component_forms/unFrmCompPropertiesBase.h"
#include "Forms/component_forms/unFrmComponentPicture.h"
#include "Forms/component_forms/unFrmHostCompSetting.h"
#include "Forms/component_forms/unFrmModiExpr.h"
#include "Forms/component_forms/unFrmSysPropertyDlg.h"
#include "Forms/component_forms/unSysOptionCodes.h"
#include <QAction>
#include <QColorDialog>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <typeinfo>

namespace {

// The field names the grid handlers compare with; they have to equal the names the columns carry,
// or the handlers' rules no longer apply to those cells.
const QString FieldCode = QStringLiteral("Code");
const QString FieldParamExpr = QStringLiteral("ParamExpr");
const QString FieldAdjTag = QStringLiteral("AdjTag");
const QString FieldISLock = QStringLiteral("ISLock");
const QString FieldParamResult = QStringLiteral("ParamResult");
const QString FieldUnits = QStringLiteral("Units");
const QString FieldNotes = QStringLiteral("Notes");
const QString CodeVertChannel = QStringLiteral("是否竖直通道");
const QString CodeWallThickness = QStringLiteral("管道壁厚H");
const QString CodeInsulation = QStringLiteral("保温厚度");
// These two texts are both the choices offered and the values compared, as in NoSupportCalc and
// for the parasitic box, so the wording is part of the logic.
const QString No = QStringLiteral("否");
const QString Yes = QStringLiteral("是");
const QString Other = QStringLiteral("其它");

bool IsDigitizer(const TCaCompParam* AParam) { return dynamic_cast<const TCaDigitizerParam*>(AParam) != nullptr; }

// A digitiser parameter the user may still set.
bool IsOpenDigitizerCode(const QString& ACode) { return ACode == ParamCodeDigitizerColor || ACode == ParamCodeDigitizerType; }

// The low byte is red, the next green and the third blue; a top byte is dropped. So 255 becomes
// pure red and 0xFF0000 pure blue.
QColor ColorOfNumber(qint32 AColor)
{
    const quint32 bgr = quint32(AColor);
    return QColor(int(bgr & 0xFF), int(bgr >> 8 & 0xFF), int(bgr >> 16 & 0xFF));
}

// The lock images of the tool bar: a padlock, shut (15) or open (16), and greyed and barred
// for a parameter locked by rule (35).
void DrawLockImage(QPainter& APainter, const QRect& ABox, int AIndex)
{
    const QColor ink = AIndex == 35 ? QColor(0x90, 0x90, 0x90) : QColor(0x40, 0x40, 0x40);
    const int w = ABox.width();
    const int h = ABox.height();
    // In a box of 16 by 16 the body starts 2 in and 7 down and measures 10 by 8; the shackle then
    // is 6 wide and starts 1 further in.
    const QRect body(ABox.left() + w / 6, ABox.top() + h / 2 - 1, w * 2 / 3, h / 2);
    APainter.save();
    APainter.setRenderHint(QPainter::Antialiasing);
    APainter.setPen(QPen(ink, 1.5));
    const QRect shackle(body.left() + body.width() / 6, ABox.top() + 1, body.width() * 2 / 3, h / 2);
    // The open lock moves the shackle a third of the body to the side, 3 pixels in that box, and
    // one up. drawArc counts in sixteenths of a degree, so 180 * 16 is the upper half circle.
    if (AIndex == 16)
        APainter.drawArc(shackle.translated(body.width() / 3, -1), 0, 180 * 16);
    else
        APainter.drawArc(shackle, 0, 180 * 16);
    APainter.fillRect(body, ink);
    if (AIndex == 35) {
        APainter.setPen(QPen(QColor(0xC0, 0x20, 0x20), 1.5));
        APainter.drawLine(ABox.topLeft(), ABox.bottomRight());
    }
    APainter.restore();
}

} // namespace

// The shared parameter frame, its buttons and menu giving way to the dialog.
class TfrmSysCompProperties::TParamFrame : public TfrmCompPropertiesBase {
public:
    TParamFrame(TfrmSysCompProperties* ADialog)
        : TfrmCompPropertiesBase(ADialog, QStringLiteral("frmSysCompProperties"), 143), FDialog(ADialog)
    {
    }
    ~TParamFrame() override { ReleaseParamView(); }

    void btnAddPropertiesClick() override { FDialog->btnAddPropertiesClick(); }
    void btnEditPropertyClick() override { FDialog->btnEditPropertyClick(); }
    void btnInsertPropertiesClick() override { FDialog->btnInsertPropertiesClick(); }
    void btnDelPropertiesClick() override { FDialog->btnDeleteClick(); }
    void btnEditFormulaClick() override { FDialog->btnEditFormulaClick(); }
    void btnCopyClick() override { FDialog->btnCopyClick(); }
    void btnPasteClick() override { FDialog->btnPasteClick(); }
    void btnMoveUpClick() override { FDialog->btnMoveUpClick(); }
    void btnMoveDownClick() override { FDialog->btnMoveDownClick(); }

    TCaCompParamTreeView* View() const { return FpdvCompParams.get(); }
    using TfrmCompPropertiesBase::PlacePastedParam;
    using TfrmCompPropertiesBase::ReleaseParamView;
    using TfrmCompPropertiesBase::TakeNewParam;

protected:
    void pmMenuPopup() override
    {
        FDialog->acCopy->setEnabled(btnCopy->isEnabled());
        FDialog->acPaste->setEnabled(btnPaste->isEnabled());
    }

private:
    TfrmSysCompProperties* FDialog;
};

// Creates the frame first and then takes aliases to its controls; those that stay in the frame are
// valid as long as FFrame lives. The bottom boxes and the handlers are set up afterwards, and no
// component is bound until InitData.
TfrmSysCompProperties::TfrmSysCompProperties(QWidget* AParent) : QDialog(AParent), FFrame(new TParamFrame(this))
{
    setObjectName(QStringLiteral("frmSysCompProperties"));
    setWindowTitle(QStringLiteral("构件属性"));
    resize(724, 567);
    pnlTop = FFrame->findChild<QWidget*>(QStringLiteral("tlb1"));
    btnAddProperties = FFrame->btnAddProperties;
    btnEditProperty = FFrame->btnEditProperty;
    btnInsertProperties = FFrame->btnInsertProperties;
    btnDelete = FFrame->btnDelProperties;
    btnDelete->setObjectName(QStringLiteral("btnDelete"));
    btnEditFormula = FFrame->btnEditFormula;
    btnCopy = FFrame->btnCopy;
    btnPaste = FFrame->btnPaste;
    btnMoveUp = FFrame->btnMoveUp;
    btnMoveDown = FFrame->btnMoveDown;
    pgcProperties = FFrame->pgcProperties;
    tsProperties = FFrame->tsProperty;
    tsPicture = FFrame->tsPicture;
    frmComponentPicture = FFrame->frmComponentPicture;
    zqgProperties = FFrame->zqgProperties;
    zdpProperties = FFrame->zdpProperties.get();
    dlgColor = FFrame->dlgColor;
    pmMenu = FFrame->pmMenu;
    acCopy = pmMenu->addAction(QStringLiteral("复制"));
    pmMenu->addSeparator();
    acPaste = pmMenu->addAction(QStringLiteral("粘贴"));
    connect(acCopy, &QAction::triggered, this, [this] { btnCopyClick(); });
    connect(acPaste, &QAction::triggered, this, [this] { btnPasteClick(); });

    // The columns of this grid.
    const int widths[] = {143, 193, 71, 46, 93, 71, 100};
    for (int col = 0; col < 7; ++col)
        if (TZephraColumn* column = zqgProperties->GetColumn(col))
            column->SetWidth(widths[col]);
    zqgProperties->GetColumn(3)->Title()->SetCaption(QStringLiteral("锁住"));
    zqgProperties->GetColumn(3)->SetButtonStyle(tgbsNone);
    zqgProperties->GetColumn(4)->SetAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // The bottom box: the frame's classification boxes move into it.
    FFrame->grp1->hide();
    cbbSpec = FFrame->cbbSpec;
    cbbCategory = FFrame->cbbCategory;
    cbbSubClass = FFrame->cbbSubClass;
    // Each box leaves the old layout here and gets pnlBottom as its parent below, because hiding
    // grp1 would otherwise hide the boxes with it.
    for (QComboBox* box : {cbbSpec, cbbCategory, cbbSubClass})
        FFrame->grp1->layout()->removeWidget(box);
    cbbSpec->setEditable(true);
    pnlBottom = new QWidget(this);
    pnlBottom->setObjectName(QStringLiteral("pnlBottom"));
    pnlBottom->setFixedHeight(105);
    auto* grid = new QGridLayout(pnlBottom);
    cbbCompDir = new QComboBox(pnlBottom);
    cbbCompDir->addItems({QStringLiteral("水平"), QStringLiteral("垂直"), QStringLiteral("倾斜")});
    cbbParasitic = new QComboBox(pnlBottom);
    cbbParasitic->addItems({Yes, No});
    cbbParasitic->setCurrentIndex(1);
    btnHost = new QPushButton(pnlBottom);
    actHost = new QAction(QStringLiteral("宿主小类"), this);
    btnHost->setText(QStringLiteral("宿主大类"));
    btnOk = new QPushButton(QStringLiteral("确定"), pnlBottom);
    btnOk->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("取消"), pnlBottom);
    const std::pair<QString, QComboBox*> boxes[] = {{QStringLiteral("构件专业："), cbbSpec},
                                                    {QStringLiteral("构件大类："), cbbCategory},
                                                    {QStringLiteral("构件小类："), cbbSubClass},
                                                    {QStringLiteral("构件走向："), cbbCompDir},
                                                    {QStringLiteral("寄生构件："), cbbParasitic}};
    // Three label and box pairs fill a row of six columns. Counted from 0, pair 4, the parasitic
    // box, goes to row 1, columns 2 and 3, which leaves column 5 of that row for the host button.
    int at = 0;
    for (const auto& [caption, box] : boxes) {
        auto* label = new QLabel(caption, pnlBottom);
        label->setBuddy(box);
        box->setParent(pnlBottom);
        grid->addWidget(label, at / 3, (at % 3) * 2);
        grid->addWidget(box, at / 3, (at % 3) * 2 + 1);
        ++at;
    }
    grid->addWidget(btnHost, 1, 5);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    grid->addLayout(buttons, 2, 0, 1, 6);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FFrame, 1);
    layout->addWidget(pnlBottom);

    // The host button follows the action: code enables or disables actHost, and its changed signal
    // passes that on to the button.
    connect(btnHost, &QPushButton::clicked, actHost, &QAction::trigger);
    connect(actHost, &QAction::changed, btnHost, [this] { btnHost->setEnabled(actHost->isEnabled()); });
    connect(actHost, &QAction::triggered, this, [this] { actHostExecute(); });
    connect(cbbParasitic, &QComboBox::currentIndexChanged, this,
            [this] { actHost->setEnabled(!IsReadOnly && cbbParasitic->currentText() == Yes); });
    connect(btnOk, &QPushButton::clicked, this, [this] { BtnOKClick(); });
    connect(btnCancel, &QPushButton::clicked, this, &TfrmSysCompProperties::reject);
    connect(cbbSpec, &QComboBox::currentTextChanged, this, [this] { cbbSpecChange(); });
    connect(cbbCategory, &QComboBox::currentTextChanged, this, [this] { cbbCategoryChange(); });
    connect(pgcProperties, &QTabWidget::currentChanged, this, [this](int AIndex) {
        if (pgcProperties->widget(AIndex) == tsPicture)
            frmComponentPicture->RefreshComponentImage();
    });

    // The shared colour rules run first, so that the colour parameter's own colour can then
    // replace the background they chose. An empty expression keeps their background.
    zqgProperties->OnGetCellParams = [this](TZephraGrid* S, int ACol, int ARow, const QString& F, QFont& AFont,
                                            QColor& AFontColor, QColor& ABackground) {
        ApplyGridColorRulesThen(S, ACol, ARow, F, AFont, AFontColor, ABackground, {});
        TCaCompParam* param = ParamOfRow(ARow);
        if (param && F == FieldParamExpr && param->GetCode() == ParamCodeDigitizerColor &&
            !Trim(param->GetParamExpr()).isEmpty())
            ABackground = ColorOfNumber(FGridColor);
    };
    zdpProperties->OnBeforeSetProviderEidtText = [this](TObject*, int R, const QString& F, QVariant& V, int& H) {
        zdpPropertiesBeforeSetProviderEidtText(R, F, V, H);
    };
    zdpProperties->OnAfterSetProviderEidtText = [this](TObject*, int R, const QString& F, QVariant&, int&) {
        zdpPropertiesAfterSetProviderEidtText(R, F);
    };
    // The queued call runs UpdateButtonState after the grid has finished the event, when the
    // selected row has settled; with the dialog as its context it is dropped if the dialog goes
    // first.
    zdpProperties->OnAfterSetProviderRowSelected = [this](TObject*, int, bool&, int&) {
        QMetaObject::invokeMethod(this, [this] { UpdateButtonState(); }, Qt::QueuedConnection);
    };
    zdpProperties->OnAfterSetProviderRowExpanded = [this](TObject*, int, int&, int&) {
        QMetaObject::invokeMethod(this, [this] { UpdateButtonState(); }, Qt::QueuedConnection);
    };
    zqgProperties->OnSelectCell = [this](TZephraGrid*, int, int ARow, bool&) { FSelectRow = ARow; };
    zqgProperties->OnAfterSelectCell = [this](TZephraGrid*, int, int, int, int) {
        QMetaObject::invokeMethod(this, [this] { UpdateButtonState(); }, Qt::QueuedConnection);
    };
    // The order of the cases decides. Rows without a parameter and rule-locked parameters are
    // refused first, then come the spacing expression and the columns for lock, result and code;
    // of the rest, AdjTag can be edited even on a parameter with ISLock set, while the other
    // columns need it to be off.
    zqgProperties->OnGetCellCanEdit = [this](TZephraGrid*, int, int ARow, const QString& F, bool& B) {
        if (IsReadOnly) {
            B = false;
            return;
        }
        const int row = zqgProperties->RawToProviderRow(ARow);
        if (row < 0 || row >= zdpProperties->GetRowCount() || !zdpProperties->GetRowDataObj(row))
            return;
        TCaCompParam* param = FFrame->GetCompParam(row);
        if (!param) {
            B = false;
            return;
        }
        const QString code = param->GetCode();
        if ((F != FieldAdjTag && IsDigitizer(param) && !IsOpenDigitizerCode(code)) || IsParamLockedByRule(param))
            B = false;
        else if (F == FieldParamExpr && code == ParamCodeSpacing) {
            if (NoSupportCalc())
                B = false;
        } else if (F == FieldISLock || F == FieldParamResult || F == FieldCode)
            B = false;
        else if (F != FieldAdjTag)
            B = !param->GetISLock();
        else
            B = true;
    };
    // For the yes/no codes and the wiring form the expression is marked read-only, since their
    // values come from the fixed lists in OnPickListGetOption. The craft code has such a list too,
    // but its cell is left as the grid set it.
    zqgProperties->OnGetCellIsReadOnly = [this](TZephraGrid*, int, int ARow, const QString& F, bool& B) {
        TCaCompParam* param = ParamOfRow(ARow);
        if (!param)
            return;
        const QString code = param->GetCode();
        if (F == FieldParamExpr && IsDigitizer(param) && code == ParamCodeDigitizerType)
            B = IsReadOnly;
        else if (F == FieldParamExpr && QStringList{ParamCodeWiringForm, ParamCodeCalcSupport, ParamCodeCalcClamp,
                                                    ParamCodeOverHeight, CodeVertChannel}
                                            .contains(code))
            B = true;
        else if (F == FieldAdjTag && param->GetParamType() != ptNumber)
            B = IsReadOnly;
    };
    zqgProperties->OnGetCellButtonStyle = [this](TZephraGrid*, int, int, const QString& F, TZephraButtonStyle& B) {
        if (F == FieldUnits) {
            B = tgbsDropDown;
            return;
        }
        if (F != FieldParamExpr)
            return;
        // The style is chosen from FCaCompParam, not from the cell's row, so it fits the row only
        // after UpdateButtonState has stored the selected parameter. Codes given tgbsDropDown here
        // need their list in OnPickListGetOption.
        const TCaCompParam* param = FCaCompParam;
        const QString code = param ? param->GetCode() : QString();
        if (!param)
            B = tgbsEllipsis;
        else if (IsDigitizer(param))
            B = code == ParamCodeDigitizerType ? tgbsDropDown : code == ParamCodeDigitizerColor ? tgbsEllipsis : tgbsNone;
        else if (QStringList{ParamCodeCalcSupport, ParamCodeCalcClamp, CodeVertChannel, ParamCodeOverHeight,
                             ParamCodeWiringForm, ParamCodeCraft}
                     .contains(code))
            B = tgbsDropDown;
        else
            B = tgbsEllipsis;
    };
    zqgProperties->OnPickListGetOption = [this](TZephraGrid*, int, int ARow, const QString& F, QStringList& L, quint32&) {
        if (F == FieldUnits) {
            L = SysOptionCodes(QStringLiteral("单位列表"));
            return;
        }
        TCaCompParam* param = ParamOfRow(ARow);
        if (F != FieldParamExpr || !param)
            return;
        const QString code = param->GetCode();
        if (IsDigitizer(param) && code == ParamCodeDigitizerType)
            L = QStringList{QStringLiteral("无"), QStringLiteral("点"), QStringLiteral("线"), QStringLiteral("面")};
        else if (QStringList{ParamCodeCalcSupport, ParamCodeCalcClamp, CodeVertChannel, ParamCodeOverHeight}.contains(code))
            L = QStringList{Yes, No};
        else if (code == ParamCodeWiringForm)
            L = QStringList{QStringLiteral("管内穿线"), QStringLiteral("线槽配线"), Other};
        else if (code == ParamCodeCraft)
            L = QStringList{QStringLiteral("焊铜"), QStringLiteral("压铜"), QStringLiteral("压铝")};
    };
    // The lock, the colour and the digitiser type are drawn, not written.
    zqgProperties->OnDrawCellText = [this](TZephraGrid*, int, int ARow, const QString& F, QString& Text) {
        TCaCompParam* param = ParamOfRow(ARow);
        if (!param)
            return;
        const QString code = param->GetCode();
        // These conditions mirror the cases DrawCell paints; a case in one place alone would mix
        // text and drawing or leave the cell empty. A digitiser type that is not found, or stands
        // at index 0, stays ordinary text.
        if (F == FieldISLock || (IsDigitizer(param) && code == ParamCodeDigitizerColor &&
                                 (F == FieldParamExpr || F == FieldParamResult)) ||
            (IsDigitizer(param) && code == ParamCodeDigitizerType && F == FieldParamResult &&
             TCaCompParam::ChsDigitizerTypeList().indexOf(param->GetParamResult()) >= 1))
            Text.clear();
    };
    zqgProperties->OnDrawCell = [this](TZephraGrid*, int ACol, int ARow, const QRect& ARect, TGridDrawState) {
        DrawCell(ACol, ARow, ARect);
    };
    zqgProperties->OnMouseDown = [this](TZephraBaseGrid*, Qt::MouseButton, Qt::KeyboardModifiers, int X, int Y) {
        ApplyLockToggle(X, Y);
    };
    zqgProperties->OnEditButtonClick = [this](TZephraGrid*, int, int, const QString& F, QString&, bool&) {
        if (F == FieldParamExpr)
            zqgPropertiesEditButtonClick();
    };
    pgcProperties->setCurrentWidget(tsProperties);
    actHost->setEnabled(false);
    btnHost->setEnabled(false);
}

TfrmSysCompProperties::~TfrmSysCompProperties()
{
    // The handler captures this, so the clipboard must let it go before the dialog is destroyed.
    if (ICaItemClipBoard* clip = TCaItemClipBoardAccess::Get())
        clip->ReleasePasteItemHandler(this);
    frmComponentPicture->BeforeDestroy();
    // The grid's handlers reach into this dialog: the frame goes while it is whole.
    FFrame->ReleaseParamView();
    delete FFrame;
}

// Escape and the window's close button end here too, so callers receive mrCancel for them as for
// the Cancel button.
void TfrmSysCompProperties::reject() { done(mrCancel); }

// Picks the library by the component's own source; null without a component or for another source,
// in which case InitData leaves IsReadOnly as it was.
TCaComponentStore* TfrmSysCompProperties::GetComponentStore() const
{
    if (!FCaComponent)
        return nullptr;
    switch (FCaComponent->GetCompSetSoure()) {
    case ctSysStore: return CurSysCompStore();
    case ctCustomStore: return CurUserCompStore();
    default: return nullptr;
    }
}

TCaCompParam* TfrmSysCompProperties::ParamOfRow(int ARawRow) const
{
    return FFrame->GetCompParam(zqgProperties->RawToProviderRow(ARawRow));
}

int TfrmSysCompProperties::SelectedProviderRow() const { return zqgProperties->RawToProviderRow(zqgProperties->Row()); }

TCaBaseItem* TfrmSysCompProperties::GetSelectItem() const
{
    const int row = SelectedProviderRow();
    if (zqgProperties->Row() <= 0 || row < 0 || row >= zdpProperties->GetRowCount())
        return nullptr;
    return dynamic_cast<TCaBaseItem*>(zdpProperties->GetRowDataObj(row));
}

QString TfrmSysCompProperties::ExprOf(const QString& ACode) const
{
    return FCaComponent ? FCaComponent->GetParamList()->GetParamExprByCode(ACode) : QString();
}

// One of the two codes set to 否 is enough. A parameter that does not exist, or any other text,
// does not count as switched off. The result locks the spacing parameter in OnGetCellCanEdit and
// IsParamLockedByRule.
bool TfrmSysCompProperties::NoSupportCalc() const
{
    TCaCompParamList* params = FCaComponent ? FCaComponent->GetParamList() : nullptr;
    if (!params)
        return false;
    for (const QString& code : {ParamCodeCalcSupport, ParamCodeCalcClamp})
        if (TCaCompParam* p = params->GetItemByCode(code); p && p->GetParamExpr() == No)
            return true;
    return false;
}

// --- Binding -------------------------------------------------------------------------------------

QStringList TfrmSysCompProperties::MergedCodes(const std::function<void(TCaComponentStore*, QStringList&)>& AList) const
{
    QStringList codes;
    if (TCaComponentStore* sys = CurSysCompStore())
        AList(sys, codes);
    // The custom library's codes are added just for a component that comes from it, after the
    // system's and without repeats: A, B and B, C give A, B, C.
    TCaComponentStore* custom = CurUserCompStore();
    if (FCaComponent && FCaComponent->GetCompSetSoure() == ctCustomStore && custom) {
        QStringList more;
        AList(custom, more);
        for (const QString& code : more)
            if (!codes.contains(code))
                codes << code;
    }
    return codes;
}

// Needs FCaComponent. The three texts are read before the boxes are cleared, and each lower list
// depends on the levels above it. The previous FBinding is put back rather than false, so that a
// caller already binding stays in that state.
void TfrmSysCompProperties::InitClassification()
{
    const bool binding = FBinding;
    FBinding = true;
    const QString spec = FCaComponent->GetCompSpec();
    const QString category = FCaComponent->GetCompCategory();
    const QString subClass = FCaComponent->GetCompSubClass();
    cbbSpec->clear();
    cbbSpec->addItems(MergedCodes([](TCaComponentStore* S, QStringList& L) { S->GetCompTypeList()->GetCompSpecList(L); }));
    // A text in neither library gives index -1; setEditText still shows it, so the stored value is
    // not lost on OK.
    cbbSpec->setCurrentIndex(cbbSpec->findText(spec));
    cbbSpec->setEditText(spec);
    cbbCategory->clear();
    cbbCategory->addItems(MergedCodes(
        [spec](TCaComponentStore* S, QStringList& L) { S->GetCompTypeList()->GetCompCategoryList(spec, L); }));
    cbbCategory->setEditText(category);
    cbbSubClass->clear();
    cbbSubClass->addItems(MergedCodes([spec, category](TCaComponentStore* S, QStringList& L) {
        S->GetCompTypeList()->GetCompSubClassList(spec, category, L);
    }));
    cbbSubClass->setEditText(subClass);
    FBinding = binding;
}

// Refills the categories for the new speciality but keeps the category text, whether or not the
// new list has it. FBinding stops the refill from running cbbCategoryChange.
void TfrmSysCompProperties::cbbSpecChange()
{
    if (FBinding)
        return;
    FBinding = true;
    const QString spec = Trim(cbbSpec->currentText());
    const QString text = cbbCategory->currentText();
    cbbCategory->clear();
    cbbCategory->addItems(
        MergedCodes([spec](TCaComponentStore* S, QStringList& L) { S->GetCompTypeList()->GetCompCategoryList(spec, L); }));
    cbbCategory->setEditText(text);
    FBinding = false;
}

// The same for the subclasses, which depend on both the speciality and the category; the typed
// subclass text survives the refill.
void TfrmSysCompProperties::cbbCategoryChange()
{
    if (FBinding)
        return;
    FBinding = true;
    const QString spec = Trim(cbbSpec->currentText());
    const QString category = Trim(cbbCategory->currentText());
    const QString text = cbbSubClass->currentText();
    cbbSubClass->clear();
    cbbSubClass->addItems(MergedCodes([spec, category](TCaComponentStore* S, QStringList& L) {
        S->GetCompTypeList()->GetCompSubClassList(spec, category, L);
    }));
    cbbSubClass->setEditText(text);
    FBinding = false;
}

// FCaCompParam belongs to the component bound before, so it is cleared first; UpdateButtonState
// sets it again from the new grid.
void TfrmSysCompProperties::SetCaComponent(TCaSysComponent* Value)
{
    FCaComponent = Value;
    FCaCompParam = nullptr;
    if (!Value)
        return;
    InitClassification();
    // A component whose owner is itself a component cannot be reclassified here, so its three
    // classification boxes are disabled.
    const bool sub = dynamic_cast<TCaSysComponent*>(Value->GetOwner()) != nullptr;
    if (sub)
        for (QComboBox* box : {cbbSpec, cbbCategory, cbbSubClass})
            box->setEnabled(false);
    Rebind();
    // The colour is cached for the painting handlers. Text that is not a number gives 0, which is
    // black; an empty expression leaves the old value, but those handlers test for the empty
    // expression before they use it.
    if (TCaCompParam* color = Value->GetParamList()->GetItemByCode(ParamCodeDigitizerColor);
        color && !Trim(color->GetParamExpr()).isEmpty())
        FGridColor = StrToIntDef(Trim(color->GetParamExpr()), 0);
}

// The order matters: results are calculated before the grid is bound, and SetCaComponent comes
// before GetComponentStore, which reads FCaComponent. IsReadOnly must be settled before the boxes,
// the picture buttons and the tool bar are set up from it. Returns false, with nothing changed,
// for a null component.
bool TfrmSysCompProperties::InitData(TCaSysComponent* AComponent)
{
    if (!AComponent)
        return false;
    // A library read from its file shows its results once calculated.
    if (!AComponent->Calced())
        (void)AComponent->Calc();
    SetCaComponent(AComponent);
    if (TCaComponentStore* store = GetComponentStore())
        IsReadOnly = store->GetIsReadOnly();
    InitCompStoreView(AComponent->IsRootComp() && !IsReadOnly);
    frmComponentPicture->InitComponentImage(AComponent->GetComponentImage(), QString(), AComponent->GetGUID(),
                                            QStringLiteral("系统构件"));
    frmComponentPicture->btnEnabled(!IsReadOnly);
    FBinding = true;
    cbbCompDir->setCurrentIndex(cbbCompDir->findText(AComponent->GetChsCompDirect()));
    if (const int at = cbbParasitic->findText(AComponent->GetChsIsParasitic()); at >= 0)
        cbbParasitic->setCurrentIndex(at);
    FBinding = false;
    // All tool buttons go off first and UpdateButtonState turns on what the selected row permits.
    // In a read-only library it returns at once, so they stay off.
    InitBtnEnable();
    UpdateButtonState();
    if (ICaItemClipBoard* clip = TCaItemClipBoardAccess::Get())
        clip->SetPasteItemHandler(this, [this](TObject* ASrc, TObject* AOwner, TObject* APasted) {
            AfterPasteParam(ASrc, AOwner, APasted);
        });
    return true;
}

void TfrmSysCompProperties::InitCompStoreView(bool AEnabled)
{
    for (QComboBox* box : {cbbSpec, cbbCategory, cbbSubClass, cbbCompDir})
        box->setEnabled(AEnabled);
    SetParasiticEnabled(AEnabled);
}

// A child component cannot change the flag, but its host button depends only on the read-only
// state and on 是 being shown.
void TfrmSysCompProperties::SetParasiticEnabled(bool AEnabled)
{
    cbbParasitic->setEnabled(AEnabled && !FIsChildComp);
    actHost->setEnabled(!IsReadOnly && cbbParasitic->currentText() == Yes);
}

void TfrmSysCompProperties::SetPasteEnabled(bool AEnabled) { btnPaste->setEnabled(AEnabled && isEnabled()); }

void TfrmSysCompProperties::InitBtnEnable()
{
    for (QToolButton* b : {btnAddProperties, btnEditProperty, btnInsertProperties, btnDelete, btnEditFormula, btnCopy, btnPaste,
                           btnMoveUp, btnMoveDown})
        b->setEnabled(false);
    UpdateParasiticState();
}

// Only a point component may be parasitic. For other types the box is put on 否 and the flag is
// cleared in the component immediately, not on OK.
void TfrmSysCompProperties::UpdateParasiticState()
{
    if (!FCaComponent)
        return;
    if (FCaComponent->GetDigitizerType() != tdtPoint) {
        cbbParasitic->setCurrentIndex(cbbParasitic->findText(No));
        cbbParasitic->setEnabled(false);
        actHost->setEnabled(false);
        FCaComponent->SetIsParasitic(false);
    } else {
        SetParasiticEnabled(!IsReadOnly);
    }
}

// An open cell editor is closed first, because the row it edits may be gone after the bind. The
// view gets its list before DataBind, and the grid is refreshed last, from the newly bound rows.
void TfrmSysCompProperties::Rebind()
{
    if (zqgProperties->EditorMode())
        zqgProperties->SetEditorMode(false);
    FFrame->View()->SetDataObject(FCaComponent ? FCaComponent->GetParamList() : nullptr);
    zdpProperties->DataBind();
    zqgProperties->RefreshView();
}

void TfrmSysCompProperties::RebindAfterStore()
{
    // Called while the cell editor closes: the view takes the list again, the editor is left be.
    FFrame->View()->SetDataObject(FCaComponent->GetParamList());
    zdpProperties->DataBind();
    zqgProperties->RefreshView();
}

void TfrmSysCompProperties::RecalcComponent()
{
    FCaComponent->Notify(nullptr, upMsg);
    (void)FCaComponent->Calc();
}

// --- Tool bar ------------------------------------------------------------------------------------

QList<TCaCompParam*> TfrmSysCompProperties::MarkedParams() const
{
    QList<TCaCompParam*> result;
    for (int row = 0; row < zdpProperties->GetRowCount(); ++row)
        if (TCaCompParam* param = FFrame->GetCompParam(row); param && param->GetSelected())
            result << param;
    return result;
}

bool TfrmSysCompProperties::ClipBoardHoldsItems() const
{
    ICaItemClipBoard* clip = TCaItemClipBoardAccess::Get();
    TObjectList* copies = clip ? clip->GetCopyItemList() : nullptr;
    return copies && copies->Count() > 0;
}

// The rule is shared by the copy button's state and by btnCopyClick. In a read-only library
// IsParamLockedByRule holds for each parameter, so nothing can be copied there; a lock set by the
// user does not prevent copying.
bool TfrmSysCompProperties::CanCopyParam(const TCaCompParam* AParam) const
{
    return !IsDigitizer(AParam) && !IsParamLockedByRule(AParam) && !SameText(AParam->GetName(), ParamCodeCompName) &&
           !SameText(AParam->GetName(), ParamCodeLocation);
}

void TfrmSysCompProperties::UpdateButtonState()
{
    if (IsReadOnly || !FCaComponent)
        return;
    QList<TCaCompParam*> items = MarkedParams();
    TCaCompParam* selected = FFrame->GetCompParam(SelectedProviderRow());
    // Marked rows take precedence; the selected row counts for copying when none is marked. One
    // parameter that may not be copied, such as a digitiser among three marked, turns copying off
    // altogether.
    if (items.isEmpty() && selected)
        items << selected;
    bool copy = !items.isEmpty();
    for (const TCaCompParam* p : items)
        copy = copy && CanCopyParam(p);
    btnCopy->setEnabled(copy);
    btnPaste->setEnabled(selected && ClipBoardHoldsItems());
    FCaCompParam = selected;
    if (selected) {
        for (QToolButton* b : {btnAddProperties, btnInsertProperties, btnMoveUp, btnMoveDown})
            b->setEnabled(true);
        // Delete and the formula need an unlocked ordinary parameter; a digitiser parameter that
        // is open can still be edited through the property dialog.
        const bool open = !selected->GetISLock() && !IsParamLockedByRule(selected);
        btnEditProperty->setEnabled(open);
        btnEditFormula->setEnabled(open && !IsDigitizer(selected));
        btnDelete->setEnabled(open && !IsDigitizer(selected));
    } else {
        for (QToolButton* b : {btnAddProperties, btnInsertProperties, btnEditProperty, btnDelete, btnEditFormula, btnMoveUp,
                               btnMoveDown})
            b->setEnabled(false);
    }
}

// With AInsert the selected parameter is the anchor for the new one, otherwise none is passed. The
// parameter has its owner list set before the dialog sees it, though it is not yet in the list.
void TfrmSysCompProperties::AddParameter(bool AInsert)
{
    zqgProperties->SetEditorMode(false);
    if (!FCaComponent)
        return;
    TCaCompParamList* list = FCaComponent->GetParamList();
    TCaCompParam* selected = AInsert ? FFrame->GetCompParam(SelectedProviderRow()) : nullptr;
    auto param = std::make_unique<TCaCompParam>();
    param->SetOwner(list);
    {
        TfrmSysPropertyDlg dialog(this);
        // TakeNewParam gets the owning pointer by reference and runs only after OK; if the dialog
        // is cancelled, the pointer frees the new parameter.
        if (dialog.InitData(param.get(), fmpAdd) && dialog.exec() == mrOk && FFrame->TakeNewParam(list, param, selected, AInsert)) {
            (void)FCaComponent->Calc();
            Rebind();
        }
    }
    UpdateButtonState();
}

void TfrmSysCompProperties::btnAddPropertiesClick() { AddParameter(false); }
void TfrmSysCompProperties::btnInsertPropertiesClick() { AddParameter(true); }

void TfrmSysCompProperties::btnEditPropertyClick()
{
    zqgProperties->SetEditorMode(false);
    TCaCompParam* param = FFrame->GetCompParam(SelectedProviderRow());
    if (!param || !FCaComponent)
        return;
    // The dialog edits the parameter itself, so the old code and type have to be noted beforehand.
    const QString oldCode = param->GetCode();
    const TCaParamType oldType = param->GetParamType();
    TfrmSysPropertyDlg dialog(this);
    if (!dialog.InitData(param, fmpEdit) || dialog.exec() != mrOk)
        return;
    // A new code is announced with its old one before the recalculation. SameText ignores case, so
    // Len to LEN is no new code and does not recalculate unless the type changed too.
    if (!SameText(oldCode, param->GetCode())) {
        param->ParamCodeChangedNotify(nullptr, oldCode, param->GetCode(), upMsg);
        RecalcComponent();
    } else if (oldType != param->GetParamType()) {
        RecalcComponent();
    }
    Rebind();
    UpdateButtonState();
}

void TfrmSysCompProperties::btnDeleteClick()
{
    TCaCompParam* param = FFrame->GetCompParam(SelectedProviderRow());
    if (!param || !FCaComponent)
        return;
    if (MessageDlgOwned(QStringLiteral("确定要删除吗？"), mtConfirmation, MsgDlgButtons({mbYes, mbNo}), this) != mrYes)
        return;
    zqgProperties->SetEditorMode(false);
    // The pointer is dropped before Remove, so the button handler cannot meet a removed parameter;
    // UpdateButtonState sets it again after the rebind.
    FCaCompParam = nullptr;
    FCaComponent->GetParamList()->Remove(param);
    (void)FCaComponent->Calc();
    Rebind();
    UpdateButtonState();
}

void TfrmSysCompProperties::btnEditFormulaClick()
{
    if (FSelectRow >= 0)
        (void)EditParamExpr(FFrame->GetCompParam(SelectedProviderRow()));
}

// The neighbouring grid row must hold a parameter too, otherwise nothing moves, as at either end
// of the grid. Positions for Move come from IndexOf, because grid rows also count groups and so
// can differ from list indices.
void TfrmSysCompProperties::MoveSelected(int ADelta)
{
    const int row = SelectedProviderRow();
    TCaCompParam* param = FFrame->GetCompParam(row);
    TCaCompParam* other = FFrame->GetCompParam(row + ADelta);
    if (!param || !other || !FCaComponent)
        return;
    zqgProperties->SetEditorMode(false);
    TCaCompParamList* list = FCaComponent->GetParamList();
    list->Move(list->IndexOf(param), list->IndexOf(other));
    // The new raw row is worked out before the rebind: moving provider row 4 up selects the raw
    // row of provider row 3.
    FSelectRow = zqgProperties->ProviderToRawRow(row + ADelta);
    const int col = zqgProperties->Col();
    Rebind();
    // The editor follows the moved row: the first column and back.
    zqgProperties->MoveColRow(0, FSelectRow, true, true);
    zqgProperties->MoveColRow(col, FSelectRow, true, true);
    UpdateButtonState();
}

void TfrmSysCompProperties::btnMoveUpClick() { MoveSelected(-1); }
void TfrmSysCompProperties::btnMoveDownClick() { MoveSelected(1); }

// One parameter that may not be copied stops the whole copy, with its name in the message, so the
// clipboard never gets a partial selection. The marked rows are tried first, then the selected
// row.
void TfrmSysCompProperties::btnCopyClick()
{
    zqgProperties->SetEditorMode(false);
    QList<TCaCompParam*> params = MarkedParams();
    if (params.isEmpty())
        if (TCaCompParam* param = FFrame->GetCompParam(SelectedProviderRow()))
            params << param;
    for (const TCaCompParam* param : params)
        if (!CanCopyParam(param)) {
            (void)Refuse(param->GetName() + QStringLiteral(" 属性不允许复制！"));
            return;
        }
    if (params.isEmpty()) {
        (void)Refuse(QStringLiteral("请选择要复制的构件参数！"));
        return;
    }
    if (!TfrmCompPropertiesBase::CopyToClipBoard(params))
        return;
    SetPasteEnabled(ClipBoardHoldsItems() && FFrame->GetCompParam(SelectedProviderRow()));
}

void TfrmSysCompProperties::btnPasteClick()
{
    // FPasteLocate counts the parameters placed; AfterPasteParam uses it as the distance from the
    // selected parameter.
    FPasteLocate = 0;
    TCaCompParam* selected = FFrame->GetCompParam(SelectedProviderRow());
    ICaItemClipBoard* clip = TCaItemClipBoardAccess::Get();
    if (!selected || !FCaComponent || !clip || IsReadOnly)
        return;
    zqgProperties->SetEditorMode(false);
    // Another dialog bound later may have taken the handler over.
    clip->SetPasteItemHandler(this, [this](TObject* ASrc, TObject* AOwner, TObject* APasted) {
        AfterPasteParam(ASrc, AOwner, APasted);
    });
    const int col = zqgProperties->Col();
    const int row = zqgProperties->Row();
    clip->PasteItems(nullptr, FCaComponent->GetParamList());
    // Marks are cleared on parameters and groups, or a later copy would take the old marks instead
    // of the selected row.
    TCaCompParamList* list = FCaComponent->GetParamList();
    for (int i = 0; i < list->Count(); ++i)
        list->GetParam(i)->SetSelected(false);
    for (int r = 0; r < zdpProperties->GetRowCount(); ++r)
        if (TCaBaseItemList* group = FFrame->GetGroupRow(r))
            group->SetSelected(false);
    (void)FCaComponent->Calc();
    // The selection moves on by the number of parameters placed: from raw row 5 with 3 placed it
    // becomes 8.
    FSelectRow = row + FPasteLocate;
    Rebind();
    zqgProperties->MoveColRow(col, FSelectRow, true, true);
    UpdateButtonState();
}

// Called during a paste, while the grid still shows the old rows, so the selected parameter stays
// the anchor. The counter is raised before placing because it is the offset: with the anchor at
// index 4 the first is given 5 and the second 6. A refused one takes its step back, and one
// already in the list is left alone.
void TfrmSysCompProperties::AfterPasteParam(TObject* ACopySrcItem, TObject*, TObject* APasteItem)
{
    auto* pasted = dynamic_cast<TCaCompParam*>(APasteItem);
    auto* source = dynamic_cast<TCaCompParam*>(ACopySrcItem);
    TCaCompParam* selected = FFrame->GetCompParam(SelectedProviderRow());
    if (!pasted || !source || !selected || !FCaComponent)
        return;
    TCaCompParamList* list = FCaComponent->GetParamList();
    if (list->IndexOf(pasted) >= 0)
        return;
    ++FPasteLocate;
    if (!FFrame->PlacePastedParam(list, pasted, source, selected, list->IndexOf(selected) + FPasteLocate))
        --FPasteLocate;
}

// --- Host categories and OK -------------------------------------------------------------------

void TfrmSysCompProperties::actHostExecute()
{
    TfrmHostCompSetting dialog(this);
    if (dialog.InitData(FCaComponent))
        (void)dialog.exec();
}

// An empty or blank classification is stored as 其它, so OK leaves no level without a name.
// Direction and parasitic flag are passed as the texts shown.
void TfrmSysCompProperties::ApplyClassification()
{
    auto textOf = [](const QComboBox* ABox) {
        const QString text = Trim(ABox->currentText());
        return text.isEmpty() ? Other : text;
    };
    FCaComponent->SetCompSpec(textOf(cbbSpec));
    FCaComponent->SetCompCategory(textOf(cbbCategory));
    FCaComponent->SetCompSubClass(textOf(cbbSubClass));
    FCaComponent->SetChsCompDirect(cbbCompDir->currentText());
    FCaComponent->SetChsIsParasitic(cbbParasitic->currentText());
}

// The cell editor is closed before the checks so that they see the finished parameters. The name
// is compared with other sets only when the component has a name parameter.
void TfrmSysCompProperties::BtnOKClick()
{
    if (!FCaComponent)
        return;
    zqgProperties->SetEditorMode(false);
    TCaCompParamList* params = FCaComponent->GetParamList();
    if (params->GetItemByCode(ParamCodeCompName) && ExistsCompSetName(params->GetParamExprByCode(ParamCodeCompName))) {
        (void)Refuse(QStringLiteral("构件类别名称已经存在！"));
        return;
    }
    if (!params->CheckParamCorrect() &&
        MessageDlgOwned(QStringLiteral("存在错误的参数公式，是否确定要保存错误的公式？"), mtConfirmation,
                        MsgDlgButtons({mbYes, mbNo}), this) != mrYes)
        return;
    // Here 是 means the user wants to go back and set the host categories, so it keeps the dialog
    // open; 否 saves without them. The question about wrong formulas works the other way round.
    if (cbbParasitic->currentText() == Yes && FCaComponent->GetHostCategoryList().isEmpty() &&
        MessageDlgOwned(QStringLiteral("寄生构件没有设置宿主构件大类不能画图，是否修改？"), mtConfirmation,
                        MsgDlgButtons({mbYes, mbNo}), this) == mrYes)
        return;
    ApplyClassification();
    try {
        frmComponentPicture->UpdateComponentImage(QString());
    } catch (const ECaException& e) {
        (void)Refuse(e.Message());
        return;
    }
    // The name goes to all components of the set, so they stay alike, while the input parameters
    // and the dirty mark are updated for this component and those equal to it. A component without
    // a set is handled alone.
    if (TCaSysComponentSet* set = FCaComponent->GetOwnerSet()) {
        const QString name = FCaComponent->GetName();
        for (int i = 0; i < set->Count(); ++i)
            if (TCaSysComponent* comp = set->GetSysComp(i)) {
                comp->SetFName(name);
                if (comp == FCaComponent || comp->Equals(FCaComponent)) {
                    comp->SynCompInputParam();
                    comp->SetDirty(true);
                }
            }
    } else {
        FCaComponent->SynCompInputParam();
        FCaComponent->SetDirty(true);
    }
    done(mrOk);
}

// --- Grid ----------------------------------------------------------------------------------------

void TfrmSysCompProperties::ApplyLockToggle(int X, int Y)
{
    const TGridCoord cell = zqgProperties->MouseCoord(X, Y);
    const int row = zqgProperties->RawToProviderRow(cell.Y);
    if (cell.X <= 0 || cell.Y <= 0 || row < 0 || row >= zdpProperties->GetRowCount() || !zdpProperties->GetRowDataObj(row))
        return;
    TCaCompParam* param = FFrame->GetCompParam(row);
    if (param) {
        const TZephraColumn* column = zqgProperties->GetColumn(cell.X);
        // The exact type is compared, so classes derived from TCaCompParam cannot be toggled,
        // apart from the two open digitiser codes. In a read-only library the rule lock refuses
        // the toggle for all.
        const bool plain = typeid(*param) == typeid(TCaCompParam);
        if (column && column->FieldName() == FieldISLock && (plain || (IsDigitizer(param) && IsOpenDigitizerCode(param->GetCode()))) &&
            !IsParamLockedByRule(param)) {
            param->SetISLock(!param->GetISLock());
            zqgProperties->SetEditorMode(false);
            btnEditProperty->setEnabled(!param->GetISLock());
        }
        // The buttons are set from the state after the toggle. A user lock blocks the formula and
        // deletion but leaves an ordinary parameter's copy button as it was, in line with
        // CanCopyParam.
        if (IsReadOnly) {
            for (QToolButton* b : {btnEditFormula, btnDelete, btnCopy})
                b->setEnabled(false);
        } else if (IsDigitizer(param) || param->GetISLock() || IsParamLockedByRule(param)) {
            btnEditFormula->setEnabled(false);
            btnDelete->setEnabled(false);
            if (IsDigitizer(param))
                btnCopy->setEnabled(false);
        } else {
            for (QToolButton* b : {btnEditFormula, btnDelete, btnCopy})
                b->setEnabled(true);
            if (SameText(param->GetName(), ParamCodeCompName) || SameText(param->GetName(), ParamCodeLocation))
                btnCopy->setEnabled(false);
        }
    }
    zqgProperties->InvalidateGrid();
}

// Paints what plain text cannot show: group bands, the lock, the digitiser colour and the
// digitiser type. Other cells get nothing from here. The brush already set on the canvas serves as
// background, or the palette's base colour when there is none.
void TfrmSysCompProperties::DrawCell(int ACol, int ARow, const QRect& ARect)
{
    QPainter* canvas = zqgProperties->Canvas();
    const int row = zqgProperties->RawToProviderRow(ARow);
    if (!canvas || ARow <= 0)
        return;
    const TZephraColumn* column = zqgProperties->GetColumn(ACol);
    const QString field = column ? column->FieldName() : QString();
    const QColor brush = canvas->brush().style() != Qt::NoBrush ? canvas->brush().color() : zqgProperties->palette().base().color();
    if (TCaBaseItemList* group = FFrame->GetGroupRow(row)) {
        // One band across the row; the first cell writes the group's name into it.
        QRect band = ARect;
        if (ACol == 0) {
            // The name may run over the whole row: with the first column 143 wide, six more widths
            // reach 1001, beyond the 717 of all seven columns.
            band.setRight(ARect.right() + 6 * ARect.width());
            QRect box;
            if (zqgProperties->GetExpandBoxRect(0, ARow, box) == 0)
                band.setLeft(box.right() + 2);
        }
        canvas->save();
        canvas->fillRect(ACol == 0 ? band.intersected(ARect) : ARect, QColor(0xE4, 0xEA, 0xF4));
        if (ACol == 0) {
            canvas->setClipping(false);
            canvas->setPen(QColor(0x20, 0x30, 0x50));
            canvas->drawText(band.adjusted(7, 4, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, group->GetName());
        }
        canvas->restore();
        return;
    }
    TCaCompParam* param = FFrame->GetCompParam(row);
    if (!param)
        return;
    const QString code = param->GetCode();
    if (field == FieldISLock) {
        canvas->fillRect(ARect, brush);
        // The lock is square and at most 16 wide: a cell 46 by 20 gives 16, one 14 high gives 12.
        const int side = qMin(16, qMin(ARect.width(), ARect.height()) - 2);
        DrawLockImage(*canvas, QRect(ARect.center().x() - side / 2, ARect.center().y() - side / 2, side, side),
                      LockImageIndex(param));
    } else if (IsDigitizer(param) && code == ParamCodeDigitizerColor && (field == FieldParamExpr || field == FieldParamResult)) {
        canvas->fillRect(ARect.adjusted(1, 1, -1, -1), Trim(param->GetParamExpr()).isEmpty() ? brush : ColorOfNumber(FGridColor));
    } else if (IsDigitizer(param) && code == ParamCodeDigitizerType && field == FieldParamResult) {
        const QString text = param->GetParamResult();
        const int type = int(TCaCompParam::ChsDigitizerTypeList().indexOf(text));
        if (type < 1)
            return;
        canvas->fillRect(ARect, brush);
        const int width = canvas->fontMetrics().horizontalAdvance(text);
        // Text is set 3 pixels from the right edge, or at the left edge when it does not fit. In a
        // cell 93 by 20 from x 0, a text 12 wide starts at 77, the icon square at 57 and the
        // 16-pixel glyph at 59.
        const int textLeft = width + 3 > ARect.width() ? ARect.left() : ARect.right() - width - 3;
        canvas->drawText(QRect(textLeft, ARect.top() + 3, ARect.right() - textLeft, ARect.height() - 3),
                         Qt::AlignLeft | Qt::AlignTop, text);
        const int side = qMin(ARect.height(), ARect.width());
        const int iconLeft = textLeft - side >= ARect.left() ? textLeft - side : ARect.left();
        canvas->save();
        canvas->translate(iconLeft + (side - 16) / 2, ARect.top() + (side - 16) / 2);
        DrawDigitizerTypeGlyph(*canvas, type);
        canvas->restore();
    }
}

// The rule lock is asked first, so a parameter locked both ways shows image 35. AParam must not be
// null.
int TfrmSysCompProperties::LockImageIndex(const TCaCompParam* AParam) const
{
    if (IsParamLockedByRule(AParam))
        return 35;
    return AParam->GetISLock() ? 15 : 16;
}

// Tells the locks that a click cannot lift from the plain ISLock. A read-only library locks all,
// even a null parameter. Otherwise a digitiser parameter is locked when it is not an open code and
// has ISLock set, the spacing when NoSupportCalc holds, and the wiring form in a component that is
// not the root.
bool TfrmSysCompProperties::IsParamLockedByRule(const TCaCompParam* AParam) const
{
    if (IsReadOnly)
        return true;
    if (!AParam)
        return false;
    const QString code = AParam->GetCode();
    if (IsDigitizer(AParam))
        return !IsOpenDigitizerCode(code) && AParam->GetISLock();
    if (code == ParamCodeSpacing && NoSupportCalc())
        return true;
    return code == ParamCodeWiringForm && FCaComponent && !FCaComponent->IsRootComp();
}
