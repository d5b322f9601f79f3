/*
 * Shows and edits the parameters of one component inside a project, together with its
 * classification and pictures. InitData binds a component, takes the snapshot that Cancel
 * restores, and fills the grid through the view and the provider; the callbacks set up in
 * BuildGrid then decide what a cell shows and allows. Edits go straight into the bound component
 * and are recorded as states on the parameter, the template and the matching view item.
 * FSelectRow, a grid row, and FCaCompParam, the parameter on it, are shared by the tool bar
 * methods and must be renewed after the rows change. BeforeDestroy has to run before the frame
 * goes, because the clipboard holds a handler that points to it.
 */
#include "Forms/component_forms/unFrmCompPropertiesFromPrj.h"
#include "BusiModel/component_sets/unCaCompBusiType.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include "BusiModel/components/unCaBasePrjComp.h"
#include "BusiModel/components/unCaCompParam.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaComponentMemenTo.h"
#include "BusiModel/components/unCaDigitizerParam.h"
#include "BusiModel/components/unCaParamConsts.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unCaPrjSurvey.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unObjectList.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/systems/unCaLoop.h"
#include "CommForm/compviews/unCaCompParamTreeView.h"
#include "CommForm/data/unZephraDataProvider.h"
#include "CommForm/unCaRowGlyphs.h"
#include "CommForm/unZephraGrid.h"
#include "Drawing/controller/base/unCaItemClipBoardIntf.h"
#include "Forms/component_forms/unCaCompViewItem.h"
#include "Forms/component_forms/unCaGridColorRules.h"
#include "Forms/component_forms/unFrmCompProperties.h"
#include "Forms/component_forms/unFrmComponentPicture.h"
#include "Forms/component_forms/unFrmSysPropertyDlg.h"
#include "Forms/component_forms/unSysOptionCodes.h"
#include <QAction>
#include <QColorDialog>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace unCaCompViewItem;

namespace {

const QString FieldParamExpr = QStringLiteral("ParamExpr");
const QString FieldISLock = QStringLiteral("ISLock");
const QString FieldParamResult = QStringLiteral("ParamResult");
const QString FieldCode = QStringLiteral("Code");
const QString NewPrjType = QStringLiteral("V2.7.0版本及以后");

bool IsDigitizer(const TCaCompParam* AParam) { return dynamic_cast<const TCaDigitizerParam*>(AParam) != nullptr; }

// Tests the parameter's name, while IsFixedParam and CanDeleteParam test its code.
bool IsNameOrLocation(const TCaCompParam* AParam)
{
    return SameText(AParam->GetName(), ParamCodeCompName) || SameText(AParam->GetName(), ParamCodeLocation);
}

// The result is null both without a project and when its set list is of another class, so callers
// need one check only.
TCaComponentSetList* SetListOf(TCaProject* AProject)
{
    return AProject ? dynamic_cast<TCaComponentSetList*>(AProject->GetComponentSetList()) : nullptr;
}

// The lock column's pictures: a fixed parameter, a locked one, an open one.
void DrawLockGlyph(QPainter& APainter, const QRect& ACell, int AImage)
{
    // The square is 6 pixels smaller than the shorter side of the cell. A cell 40 wide and 20 high
    // gives a side of 14, centred.
    const int side = qMin(ACell.width(), ACell.height()) - 6;
    const QRect box(ACell.center().x() - side / 2, ACell.center().y() - side / 2, side, side);
    APainter.save();
    const QColor ink(0x40, 0x40, 0x40);
    // OnDrawCell passes 35 for a fixed parameter, 15 for a locked one and 16 for an open one. A
    // number other than 35 and 15 gets the empty frame.
    if (AImage == 35) {
        APainter.fillRect(box, QColor(0xC0, 0xC0, 0xC0));
        APainter.setPen(QColor(0x80, 0x80, 0x80));
        APainter.drawLine(box.topLeft(), box.bottomRight());
    } else if (AImage == 15) {
        APainter.fillRect(box, ink);
    } else {
        APainter.setPen(ink);
        // An outline drawn by drawRect reaches one pixel beyond the rectangle at the right and
        // bottom, so the box is shrunk to match the filled variants.
        APainter.drawRect(box.adjusted(0, 0, -1, -1));
    }
    APainter.restore();
}

} // namespace

TfrmCompPropertiesFromPrj::TfrmCompPropertiesFromPrj(QWidget* AParent)
    : TfrmCompPropertiesBase(AParent, QStringLiteral("frmCompPropertiesFromPrj"), 106)
{
    actCopy = pmMenu->addAction(QStringLiteral("复制"));
    ActPaste = pmMenu->addAction(QStringLiteral("粘贴"));
    actCancel = pmMenu->addAction(QStringLiteral("取消"));
    connect(actCopy, &QAction::triggered, this, [this] { actCopyExecute(); });
    connect(ActPaste, &QAction::triggered, this, [this] { ActPasteExecute(); });
    cbbFloor->hide();
    // The label is found through its buddy, so it disappears together with the box it describes.
    for (QLabel* label : grp1->findChildren<QLabel*>())
        if (label->buddy() == cbbFloor)
            label->hide();
    // A new specification refills the categories, and the text change this causes in cbbCategory
    // refills the subclasses through the next handler. FBinding holds both back while InitData
    // fills the boxes, or the lists read for the component would be replaced halfway.
    connect(cbbSpec, &QComboBox::currentTextChanged, this, [this](const QString& AText) {
        if (FBinding || !FCaProject || !FCaProject->GetCompBusiType())
            return;
        QStringList list;
        FCaProject->GetCompBusiType()->GetCompCategoryList(AText, list);
        cbbCategory->clear();
        cbbCategory->addItems(list);
    });
    connect(cbbCategory, &QComboBox::currentTextChanged, this, [this](const QString& AText) {
        if (FBinding || !FCaProject || !FCaProject->GetCompBusiType())
            return;
        QStringList list;
        FCaProject->GetCompBusiType()->GetCompSubClassList(AText, list);
        cbbSubClass->clear();
        cbbSubClass->addItems(list);
    });

    BuildGrid();
    OpenHardwareHandbook();
}

// The clipboard's paste handler and the grid's callbacks capture this frame, so they are cut off
// while its members still exist.
TfrmCompPropertiesFromPrj::~TfrmCompPropertiesFromPrj() { BeforeDestroy(); }

// The menu has no rules of its own: it repeats the button states that UpdateButtonStates worked
// out.
void TfrmCompPropertiesFromPrj::pmMenuPopup()
{
    actCopy->setEnabled(btnCopy->isEnabled());
    ActPaste->setEnabled(btnPaste->isEnabled());
}

// Installs the callbacks of the provider and the grid. Provider callbacks receive provider rows,
// while grid callbacks receive grid rows that include the title, so the latter go through
// RawToProviderRow before a parameter is looked up. Mixing the two would address a neighbouring
// parameter.
void TfrmCompPropertiesFromPrj::BuildGrid()
{
    zdpProperties->GetField(3)->SetDataType(zdpBoolean);
    zdpProperties->GetField(4)->SetDataType(zdpFloat);
    zqgProperties->GetColumn(4)->SetAlignment(Qt::AlignRight);
    zqgProperties->SetMouseDownEnterEditorMode(true);
    zqgProperties->SetDefaultDropDownRows(10);

    // The row filter.
    FpdvCompParams->OnBeforeDataItemBind = [this](TObject* AItem, bool& CanBind) {
        // A parameter in state stDel stays in the list and is only hidden here. Provider rows and
        // list indexes can therefore differ, and code that changes the list must ask IndexOf
        // instead of using a row number.
        auto* param = dynamic_cast<TCaCompParam*>(AItem);
        if (!param || param->GetState() == stDel) {
            CanBind = false;
        } else if (SameText(param->GetCode(), ParamCodeOverHeight)) {
            // Without a project no survey says the newer type: hidden.
            TCaPrjSurvey* survey = FCaProject ? FCaProject->GetPrjSurvey() : nullptr;
            // For this code the project type alone decides; GetIsChecked is not asked.
            CanBind = survey && survey->GetPrjType() == NewPrjType;
        } else {
            CanBind = param->GetIsChecked();
        }
    };
    zdpProperties->OnGetProviderText = [this](TObject*, int ARow, const QString& FieldName, QString& Value, int&) {
        TCaCompParam* param = GetCompParam(ARow);
        if (!param || FieldName != FieldParamExpr)
            return;
        // The text comes from ExprText, so the name row shows the component's name and not the
        // parameter's own expression.
        Value = ExprText(param);
        // The description is for display only. It is left off while the row is being edited, so
        // the editor works on the bare code and the description does not become part of the
        // expression.
        if (param->GetCode() == ParamCodeLayMode &&
            !(zqgProperties->EditorMode() && zqgProperties->RawToProviderRow(zqgProperties->Row()) == ARow))
            Value += LayingDescription(Value);
    };
    zdpProperties->OnBeforeSetProviderEidtText = [this](TObject*, int R, const QString& F, QVariant& V, int& H) {
        zdpPropertiesBeforeSetProviderEidtText(R, F, V, H);
    };
    zdpProperties->OnAfterSetProviderEidtText = [this](TObject*, int R, const QString& F, QVariant& V, int&) {
        zdpPropertiesAfterSetProviderEidtText(R, F, V);
    };
    zdpProperties->OnAfterSetProviderRowSelected = [this](TObject*, int, bool, int&) { UpdateButtonStates(); };
    // Kept as a grid row, title included; GetSelectItem and MoveSelected convert it when they need
    // the provider row.
    zqgProperties->OnSelectCell = [this](TZephraGrid*, int, int ARow, bool&) { FSelectRow = ARow; };
    zqgProperties->OnAfterSelectCell = [this](TZephraGrid*, int, int, int, int) { UpdateButtonStates(); };
    zqgProperties->OnSetEditText = [](TZephraGrid*, int, int, const QString&, QString&) { };
    zqgProperties->OnGetCellParams = ApplyGridColorRules;

    // Cell permission: the frame's rules, then the per-parameter read-only ones.
    zqgProperties->OnGetCellCanEdit = [this](TZephraGrid* S, int, int ARow, const QString& F, bool& B) {
        TCaCompParam* param = GetCompParam(S->RawToProviderRow(ARow));
        // The lock column is switched by OnMouseDown and not through an editor, so it is closed
        // here like the code and result columns. What passes these tests depends on the
        // parameter's lock alone.
        if (!param || IsFixedParam(param) || F == FieldISLock || F == FieldParamResult || F == FieldCode)
            B = false;
        else if (F == FieldParamExpr && param->GetCode() == ParamCodeCompName && FCaComponent &&
                 !FCaComponent->CanEditCompName())
            B = false;
        else
            B = !param->GetISLock();
    };
    // Narrows what OnGetCellCanEdit permits. A field that no branch names keeps the value the grid
    // passed in, and a group row is left alone entirely.
    zqgProperties->OnGetCellIsReadOnly = [this](TZephraGrid* S, int, int ARow, const QString& F, bool& B) {
        TCaCompParam* param = GetCompParam(S->RawToProviderRow(ARow));
        if (!param)
            return;
        const QString code = param->GetCode();
        // Tested first so that the name cell stays open to typing even when its edit type is
        // etReadOnlyItem, which the next branch would make read-only.
        if (F == FieldParamExpr && code == ParamCodeCompName)
            B = false;
        else if (F == FieldParamExpr &&
                 (IsLoopParamCode(code) || param->GetParamEditType() == etReadOnlyItem ||
                  QStringList{ParamCodeDigitizerType, ParamCodeOverHeight, QStringLiteral("是否竖直通道")}.contains(code)))
            B = true;
        else if (F == QStringLiteral("AdjTag"))
            B = param->GetParamType() != ptNumber;
    };
    zqgProperties->OnGetCellButtonStyle = [this](TZephraGrid* S, int, int ARow, const QString& F, TZephraButtonStyle& B) {
        TCaCompParam* param = GetCompParam(S->RawToProviderRow(ARow));
        // Answered before the parameter is examined, so the result for this column does not depend
        // on what kind of row it is.
        if (F == QStringLiteral("Units")) {
            B = tgbsDropDown;
            return;
        }
        if (F != FieldParamExpr)
            return;
        const QString code = param ? param->GetCode() : QString();
        // The first match wins, so the order matters. A digitizer parameter is settled before its
        // type is looked at, and a number parameter gets the ellipsis even when its edit type
        // alone would give it a drop-down.
        if (!param)
            B = tgbsNone;
        else if (IsDigitizer(param))
            B = code == ParamCodeDigitizerType ? tgbsDropDown : code == ParamCodeDigitizerColor ? tgbsEllipsis : tgbsNone;
        else if (code == ParamCodeNominalDia || param->GetParamType() == ptNumber)
            B = tgbsEllipsis;
        else if (IsLoopParamCode(code))
            B = tgbsDropDown;
        else if (code == ParamCodeCompName)
            B = FCompSetNameList.isEmpty() ? tgbsNone : tgbsDropDown;
        else if (QStringList{ParamCodeCalcSupport, ParamCodeCalcClamp, QStringLiteral("是否竖直通道"), ParamCodeOverHeight}
                     .contains(code))
            B = tgbsDropDown;
        else if (code == QStringLiteral("风管材质") || code == ParamCodeRunPipeMaterial)
            B = tgbsEllipsis;
        else if (code == QStringLiteral("风管壁厚H"))
            B = FDuctBHLst.isEmpty() ? tgbsNone : tgbsDropDown;
        else if (code == ParamCodeCraft)
            B = tgbsDropDown;
        else
            B = param->GetParamEditType() == etCanEditItem || param->GetParamEditType() == etReadOnlyItem ? tgbsDropDown
                                                                                                          : tgbsNone;
    };
    // Supplies the lists behind the drop-downs chosen in OnGetCellButtonStyle. The two chains must
    // stay in step: a code given a drop-down there needs its list here, or the box opens without
    // entries of its own.
    zqgProperties->OnPickListGetOption = [this](TZephraGrid* S, int, int ARow, const QString& F, QStringList& L,
                                                quint32& N) {
        N = 20;
        if (F == QStringLiteral("Units")) {
            L = SysOptionCodes(QStringLiteral("单位列表"));
            return;
        }
        TCaCompParam* param = GetCompParam(S->RawToProviderRow(ARow));
        if (F != FieldParamExpr || !param)
            return;
        const QString code = param->GetCode();
        // The special codes come before the edit type, so a fixed list such as 是/否 takes
        // precedence over the options named by GetDropDownItem.
        if (IsDigitizer(param) && code == ParamCodeDigitizerType)
            L = QStringList{QStringLiteral("无"), QStringLiteral("点"), QStringLiteral("线"), QStringLiteral("线段"),
                            QStringLiteral("面")};
        else if (IsLoopParamCode(code))
            L = FLoopCodeList;
        else if (code == ParamCodeCompName)
            L = FCompSetNameList;
        else if (QStringList{ParamCodeCalcSupport, ParamCodeCalcClamp, QStringLiteral("是否竖直通道"), ParamCodeOverHeight}
                     .contains(code))
            L = QStringList{QStringLiteral("是"), QStringLiteral("否")};
        else if (code == QStringLiteral("风管壁厚H"))
            L = FDuctBHLst;
        else if (code == ParamCodeCraft)
            L = QStringList{QStringLiteral("焊铜"), QStringLiteral("压铜"), QStringLiteral("压铝")};
        else if (param->GetParamEditType() == etCanEditItem || param->GetParamEditType() == etReadOnlyItem)
            L = SysOptionCodes(param->GetDropDownItem());
    };
    zqgProperties->OnEditButtonClick = [this](TZephraGrid*, int, int, const QString& F, QString& V, bool&) {
        zqgPropertiesEditButtonClick(F, V);
    };
    // The lock column and the colour swatch are drawn, not written.
    zqgProperties->OnDrawCellText = [this](TZephraGrid* S, int, int ARow, const QString& F, QString& Text) {
        // Clears only the text to be drawn; the parameter keeps its value, and OnDrawCell paints
        // the icon or the swatch in its place.
        TCaCompParam* param = GetCompParam(S->RawToProviderRow(ARow));
        if (param && (F == FieldISLock || (IsDigitizer(param) && F == FieldParamExpr &&
                                           param->GetCode() == ParamCodeDigitizerColor)))
            Text.clear();
    };
    zqgProperties->OnDrawCell = [this](TZephraGrid* S, int ACol, int ARow, const QRect& ARect, TGridDrawState) {
        QPainter* canvas = S->Canvas();
        // Title rows have no provider row behind them, so they are left before the conversion.
        if (!canvas || ARow < S->TitleRows())
            return;
        const int row = S->RawToProviderRow(ARow);
        if (TCaBaseItemList* group = GetGroupRow(row)) {
            // The band is painted once, from the first column, and the other cells of a group row
            // add nothing over it.
            if (ACol != 0)
                return;
            // The cell is widened by six times the first column's width: with both at 60 pixels
            // the band is 420 wide. Clipping is switched off below because the band leaves the
            // cell it starts in.
            QRect band = ARect;
            band.setWidth(ARect.width() + 6 * S->ColWidths(0));
            canvas->save();
            canvas->setClipping(false);
            canvas->fillRect(band, QColor(0xE4, 0xEA, 0xF4));
            QFont font = canvas->font();
            font.setBold(true);
            canvas->setFont(font);
            canvas->setPen(QColor(0x20, 0x30, 0x50));
            canvas->drawText(band.adjusted(7, 4, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, group->GetName());
            canvas->restore();
            return;
        }
        TCaCompParam* param = GetCompParam(row);
        const TZephraColumn* column = S->GetColumn(ACol);
        if (!param || !column)
            return;
        const QString field = column->FieldName();
        if (field == FieldISLock) {
            // Fixed is asked before locked, so a parameter that is both shows the fixed picture.
            DrawLockGlyph(*canvas, ARect, IsFixedParam(param) ? 35 : param->GetISLock() ? 15 : 16);
        } else if (IsDigitizer(param) && field == FieldParamExpr && param->GetCode() == ParamCodeDigitizerColor) {
            // The colour is stored with red in the lowest byte. The value 0xFF8000 splits into red
            // 0x00, green 0x80 and blue 0xFF; passing it to QColor as one number would swap red
            // and blue.
            const quint32 bgr = quint32(FGridColor);
            canvas->fillRect(ARect.adjusted(2, 2, -2, -2), QColor(int(bgr & 0xFF), int(bgr >> 8 & 0xFF), int(bgr >> 16 & 0xFF)));
        } else if (IsDigitizer(param) && field == FieldParamResult && param->GetCode() == ParamCodeDigitizerType) {
            const QString text = param->GetParamResult();
            // The position in the type list selects the icon. An unknown text gives -1 and the
            // first entry gives 0, and neither has an icon, so the cell keeps its normal text.
            const int type = int(TCaCompParam::ChsDigitizerTypeList().indexOf(text));
            if (type < 1)
                return;
            // The text is about to be drawn at another place, so what the cell already shows is
            // painted over first.
            canvas->fillRect(ARect, S->palette().color(QPalette::Base));
            const int width = canvas->fontMetrics().horizontalAdvance(text);
            // The text is set against the right edge. In a cell from 100 to 199 a text 40 wide
            // starts at 159. One wider than the cell starts at the left edge, so its beginning
            // stays readable.
            const int left = width > ARect.width() ? ARect.left() : ARect.right() - width;
            canvas->drawText(QRect(left, ARect.top() + 3, ARect.right() - left, ARect.height() - 3),
                             Qt::AlignLeft | Qt::AlignTop, text);
            const int side = qMin(ARect.height(), ARect.width());
            canvas->save();
            // The glyph routine is given no position, so the origin is moved to the icon's place
            // left of the text. The offset centres a height of 16: a cell 20 high starts it 2
            // pixels down. The surrounding save and restore keep the shift from reaching the next
            // cell.
            canvas->translate(left - side, ARect.top() + (ARect.height() - 16) / 2);
            DrawDigitizerTypeGlyph(*canvas, type);
            canvas->restore();
        }
    };
    // Switches the lock on a click in the lock column and then sets the edit, delete and formula
    // buttons for the clicked row. A click on the row that is already current need not change the
    // selection, so the buttons cannot wait for the selection events.
    zqgProperties->OnMouseDown = [this](TZephraBaseGrid*, Qt::MouseButton AButton, Qt::KeyboardModifiers, int X, int Y) {
        if (AButton != Qt::LeftButton)
            return;
        const TGridCoord cell = zqgProperties->MouseCoord(X, Y);
        TCaCompParam* param = GetCompParam(zqgProperties->RawToProviderRow(cell.Y));
        if (cell.Y < zqgProperties->TitleRows() || !param)
            return;
        const TZephraColumn* column = zqgProperties->GetColumn(cell.X);
        if (column && column->FieldName() == FieldISLock && !IsFixedParam(param)) {
            param->SetISLock(!param->GetISLock());
            // An editor left open could still write into a parameter that has just been locked.
            zqgProperties->SetEditorMode(false);
            btnEditProperty->setEnabled(!param->GetISLock());
        }
        // A parameter open for a formula is neither fixed nor locked, nor a digitizer or loop one.
        // Deletion needs CanDeleteParam on top, which also protects the name and the location.
        const bool open = !IsDigitizer(param) && !param->GetISLock() && param->GetParamInputType() != pitDispose &&
                          !IsLoopParamCode(param->GetCode()) && !IsFixedParam(param);
        btnDelProperties->setEnabled(open && CanDeleteParam(param));
        btnEditFormula->setEnabled(open);
        zqgProperties->InvalidateGrid();
    };
}

// Cuts the frame's ties to the clipboard, the view and the project. The component, view item and
// project are not owned here, so their pointers are only cleared. The snapshot is dropped without
// being restored; a caller who wants the old state back must call Cancel first.
void TfrmCompPropertiesFromPrj::BeforeDestroy()
{
    FModifyType = mtNone;
    frmComponentPicture->BeforeDestroy();
    // The handler is registered under this frame's address, and the same address is needed to
    // withdraw it.
    if (ICaItemClipBoard* clip = TCaItemClipBoardAccess::Get())
        clip->ReleasePasteItemHandler(this);
    ReleaseParamView();
    FComponentMemenTo.reset();
    FLoopCodeList.clear();
    FLoopIDPathList.clear();
    FCompSetNameList.clear();
    FCompSetIdList.clear();
    FDuctBHLst.clear();
    Slst.clear();
    FCaComponent = nullptr;
    FCaComponentOld = nullptr;
    FCaCompViewItem = nullptr;
    FCaCompParam = nullptr;
    FCaProject = nullptr;
}

// --- Binding -------------------------------------------------------------------------------

bool TfrmCompPropertiesFromPrj::InitData(TCaCompViewItem* ACaCompViewItem, TCaBasePrjComp* ACaComponent, bool ABackFlag,
                                         bool AEditCompType)
{
    // Refused before anything is changed, so a failed call leaves the previous binding as it was.
    // The view is missing once BeforeDestroy has released it, and binding is then no longer
    // possible.
    if (!ACaComponent || !ACaCompViewItem || !FpdvCompParams)
        return false;
    // What the open cell editor holds belongs to the component bound so far.
    if (zqgProperties->EditorMode())
        zqgProperties->SetEditorMode(false);
    // Keeps the classification boxes from refilling one another until the component's own values
    // are in place.
    FBinding = true;
    FCaComponent = ACaComponent;
    FCaCompViewItem = ACaCompViewItem;
    FCaCompParam = nullptr;
    // The project is the root above the component and may be missing. The methods used from here
    // on check for that and then leave their lists empty or unchanged.
    FCaProject = dynamic_cast<TCaProject*>(ACaComponent->GetRoot());
    // Records which component sets exist now, so Cancel can tell the ones that were added
    // afterwards.
    FCompSetIdList.clear();
    if (TCaComponentSetList* sets = SetListOf(FCaProject))
        sets->GetCompSetIdList(&FCompSetIdList);
    // Only the first binding's snapshot counts: later bindings are other templates of the edit.
    if (ABackFlag && !FComponentMemenTo) {
        // Taken before Recalculate below, so that Cancel returns to the values as they were handed
        // in and not to recalculated ones.
        FComponentMemenTo = std::make_unique<TCaComponentMemenTo>();
        FComponentMemenTo->MemenTo(ACaComponent);
        FCaComponentOld = ACaComponent;
    }
    FOldCompName = ACaComponent->GetName();
    grp1->setVisible(AEditCompType);
    // The results are brought up to date before the rows are built from them.
    Recalculate();
    Rebind();
    FGridColor = ACaComponent->GetDigitizerColor();
    FillClassCombos();
    BindPictures();
    LoadLoopList();
    FCompSetNameList.clear();
    if (TCaComponentSetList* sets = SetListOf(FCaProject)) {
        sets->GetOption(FCompSetNameList, ACaComponent);
        FCompSetNameList.removeAll(QStringLiteral("跨越组合构件"));
    }
    LoadDuctThicknessList();
    BuildLayingModeList();
    FBinding = false;
    // The selection is set after the rows exist, because SelectRow limits the row to what the grid
    // holds.
    SelectRow(1);
    FSelectRow = 1;
    for (QToolButton* b : {btnAddProperties, btnEditProperty, btnInsertProperties, btnDelProperties, btnEditFormula,
                           btnMoveUp, btnMoveDown})
        b->setEnabled(false);
    UpdateButtonStates();
    // Registered at every binding, so the clipboard reports to the frame bound last.
    if (ICaItemClipBoard* clip = TCaItemClipBoardAccess::Get())
        clip->SetPasteItemHandler(this, [this](TObject* ASrc, TObject*, TObject* APasted) {
            AfterPasteParamAssign(ASrc, APasted);
        });
    FModifyType = mtNone;
    return true;
}

// The lists depend on one another: the categories come from the component's specification and the
// subclasses from its category. Without a project or its type table the lists stay empty.
void TfrmCompPropertiesFromPrj::FillClassCombos()
{
    TCaCompBusiType* types = FCaProject ? FCaProject->GetCompBusiType() : nullptr;
    QStringList floors, specs, categories, subClasses;
    if (types) {
        types->GetFloorList(floors);
        types->GetCompSpecList(specs);
        types->GetCompCategoryList(FCaComponent->GetCompSpec(), categories);
        types->GetCompSubClassList(FCaComponent->GetCompCategory(), subClasses);
    }
    const std::pair<QComboBox*, QStringList> fills[] = {{cbbFloor, floors}, {cbbSpec, specs}, {cbbCategory, categories},
                                                        {cbbSubClass, subClasses}};
    // The boxes are filled before the values are set, since clearing them afterwards would lose
    // the selection. They end up disabled, so here they display the classification.
    for (const auto& [box, items] : fills) {
        box->clear();
        box->addItems(items);
        box->setEnabled(false);
    }
    cbbFloor->setCurrentText(FCaComponent->GetFloor());
    // A specification that is not in the list gives index -1, which leaves the box without a
    // selection.
    cbbSpec->setCurrentIndex(int(specs.indexOf(FCaComponent->GetCompSpec())));
    cbbCategory->setCurrentText(FCaComponent->GetCompCategory());
    cbbSubClass->setCurrentText(FCaComponent->GetCompSubClass());
}

// The picture page appears only for a component that has a folder and an image object. The tab is
// hidden otherwise, and the picture frame is then not initialised.
void TfrmCompPropertiesFromPrj::BindPictures()
{
    auto* comp = dynamic_cast<TCaBaseComponent*>(FCaComponent);
    const QString folder = FCaComponent->GetLoadSavePath();
    const bool shown = !folder.isEmpty() && comp && comp->GetComponentImage();
    pgcProperties->setTabVisible(pgcProperties->indexOf(tsPicture), shown);
    if (!shown)
        return;
    // Runs before the picture frame is given the image object, so that the frame starts from the
    // completed images.
    CompleteComponentImages(FCaComponent);
    frmComponentPicture->InitComponentImage(comp->GetComponentImage(), folder, FCaComponent->GetGUID(),
                                            QStringLiteral("构件"));
}

// The loops are looked up by the component's specification. The codes and the id paths are filled
// by the same call and belong together.
void TfrmCompPropertiesFromPrj::LoadLoopList()
{
    auto* loops = FCaProject ? dynamic_cast<TCaLoopList*>(FCaProject->GetLoopList(FCaComponent->GetCompSpec())) : nullptr;
    if (!loops)
        return;
    FLoopCodeList.clear();
    FLoopIDPathList.clear();
    loops->GetRecordList(FLoopCodeList, FLoopIDPathList);
}

void TfrmCompPropertiesFromPrj::BuildLayingModeList() { (void)LayingModeNameValues(Slst); }

QString TfrmCompPropertiesFromPrj::LayingDescription(const QString& ACode) const { return LayingModeValue(Slst, ACode); }

// --- Rows ------------------------------------------------------------------------------------

void TfrmCompPropertiesFromPrj::Rebind()
{
    // The rows are about to be rebuilt, and an open editor would then sit on a row that may hold
    // another parameter.
    if (zqgProperties->EditorMode())
        zqgProperties->SetEditorMode(false);
    RefreshRows();
}

// The order matters: the view gets the list, the provider builds its rows from the view, and the
// grid then shows them. An open editor is not closed here; Rebind does that first.
void TfrmCompPropertiesFromPrj::RefreshRows()
{
    FpdvCompParams->SetDataObject(ParamList());
    zdpProperties->DataBind();
    zqgProperties->RefreshView();
}

// The parts below the component are notified before it is calculated.
void TfrmCompPropertiesFromPrj::Recalculate()
{
    if (!FCaComponent)
        return;
    FCaComponent->Notify(nullptr, downMsg);
    FCaComponent->Calc();
}

// Limits the row to the data rows before moving there. With one title row and five rows in all, 9
// becomes 4 and 0 becomes 1. A row remembered from before a deletion can therefore be passed in as
// it is.
void TfrmCompPropertiesFromPrj::SelectRow(int ARow)
{
    const int last = zqgProperties->RowCount() - 1;
    // The inner qMax keeps the upper limit from falling below the lower one when the grid has no
    // data rows. That case returns just below, with FSelectRow unchanged.
    const int row = qBound(zqgProperties->TitleRows(), ARow, qMax(zqgProperties->TitleRows(), last));
    if (last < zqgProperties->TitleRows())
        return;
    zqgProperties->MoveColRow(qMax(zqgProperties->Col(), 0), row, true, true);
    FSelectRow = row;
}

TCaCompParamList* TfrmCompPropertiesFromPrj::ParamList() const
{
    return FCaComponent ? FCaComponent->GetParamList() : nullptr;
}

TCaCompParam* TfrmCompPropertiesFromPrj::ParamOf(const QString& ACode) const
{
    TCaCompParamList* list = ParamList();
    return list ? list->GetParam(list->IndexOfCode(ACode)) : nullptr;
}

QString TfrmCompPropertiesFromPrj::ExprText(TCaCompParam* AParam) const
{
    // A template's name parameter keeps a text of its own; the name is the template's.
    if (AParam->GetCode() == ParamCodeCompName && FCaComponent)
        return FCaComponent->GetName();
    return AParam->GetParamExpr();
}

// May return a group as well as a parameter, so callers cast the result. Row 0 and below count as
// no selection, and a row beyond the provider's end gives null instead of a stale object.
TObject* TfrmCompPropertiesFromPrj::GetSelectItem() const
{
    if (FSelectRow <= 0)
        return nullptr;
    const int row = zqgProperties->RawToProviderRow(FSelectRow);
    return row >= 0 && row < zdpProperties->GetRowCount() ? zdpProperties->GetRowDataObj(row) : nullptr;
}

// --- Rules ------------------------------------------------------------------------------------

bool TfrmCompPropertiesFromPrj::IsFixedParam(TCaCompParam* AParam) const
{
    // No parameter counts as fixed, so callers that ask about a group row find it closed.
    if (!AParam)
        return true;
    const QString code = AParam->GetCode();
    // Of the digitizer parameters only the colour can be changed.
    if (IsDigitizer(AParam))
        return code != ParamCodeDigitizerColor;
    if (code == ParamCodeCompName) {
        // The component is reached through the owners, first the list and then what owns the list.
        // The name is fixed only when a component is found there and refuses a new name; a
        // parameter without such an owner stays open.
        auto* list = dynamic_cast<TCaBaseItem*>(AParam->GetOwner());
        auto* owner = dynamic_cast<TCaBasePrjComp*>(list ? list->GetOwner() : nullptr);
        return owner && !owner->CanEditCompName();
    }
    return AParam->GetParamInputType() == pitDispose || IsLoopParamCode(code) || code == ParamCodeLocation ||
           code == ParamCodeWiringForm;
}

// Stricter than editing: the name and the location cannot be deleted even when their text may be
// changed, and a locked parameter has to be unlocked first.
bool TfrmCompPropertiesFromPrj::CanDeleteParam(TCaCompParam* AParam) const
{
    return AParam && !IsDigitizer(AParam) && !AParam->GetISLock() && AParam->GetParamInputType() != pitDispose &&
           !IsLoopParamCode(AParam->GetCode()) && !SameText(AParam->GetCode(), ParamCodeCompName) &&
           !SameText(AParam->GetCode(), ParamCodeLocation);
}

// Looks only at whether there is something to paste, not at its class. AfterPasteParamAssign
// passes over what is not a parameter.
bool TfrmCompPropertiesFromPrj::ClipBoardHoldsItems() const
{
    ICaItemClipBoard* clip = TCaItemClipBoardAccess::Get();
    TObjectList* copies = clip ? clip->GetCopyItemList() : nullptr;
    return copies && copies->Count() > 0;
}

// Works out the tool bar from the marked rows and the current one. Copy looks at the marked rows,
// while the remaining buttons depend on the current row. It must run after a change of rows,
// because it also renews FCaCompParam.
void TfrmCompPropertiesFromPrj::UpdateButtonStates()
{
    auto* selected = dynamic_cast<TCaCompParam*>(GetSelectItem());
    QList<TObject*> items;
    for (int row = 0; row < zdpProperties->GetRowCount(); ++row)
        if (auto* item = dynamic_cast<TCaBaseItem*>(zdpProperties->GetRowDataObj(row)); item && item->GetSelected())
            items << item;
    // With nothing marked, the current row is what a copy would take.
    if (items.isEmpty() && GetSelectItem())
        items << GetSelectItem();
    bool copy = !items.isEmpty();
    // One unsuitable item turns copying off for the whole selection. A marked group fails the cast
    // and has the same effect.
    for (TObject* item : items) {
        auto* param = dynamic_cast<TCaCompParam*>(item);
        copy = copy && param && !IsDigitizer(param) && !IsFixedParam(param) && !IsNameOrLocation(param);
    }
    btnCopy->setEnabled(copy);
    btnPaste->setEnabled(selected && ClipBoardHoldsItems());
    // The add, edit and delete methods act on this pointer. It becomes null on a group row, and
    // they have to cope with that.
    FCaCompParam = selected;
    for (QToolButton* b : {btnAddProperties, btnInsertProperties, btnMoveUp, btnMoveDown})
        b->setEnabled(selected);
    btnEditProperty->setEnabled(selected && !IsFixedParam(selected) && !selected->GetISLock());
    btnDelProperties->setEnabled(selected && CanDeleteParam(selected));
    btnEditFormula->setEnabled(selected && !IsDigitizer(selected) && !selected->GetISLock() &&
                               selected->GetParamInputType() != pitDispose && !IsLoopParamCode(selected->GetCode()));
}

// --- Change marking -----------------------------------------------------------------------------

void TfrmCompPropertiesFromPrj::MarkParam(TCaCompParam* AParam, TStateType AState)
{
    // A new parameter stays stAdd when it is edited or marked again. Turning it into stEdit would
    // lose the fact that it is new.
    if (AParam && AParam->GetState() != stAdd)
        AParam->SetState(AState);
}

void TfrmCompPropertiesFromPrj::MarkTemplate(TStateType AState)
{
    // Only a template carries this state; for another kind of component the call does nothing. As
    // with parameters, stAdd is kept.
    if (auto* temp = dynamic_cast<TCaTemplateComponent*>(FCaComponent); temp && temp->GetState() != stAdd)
        temp->SetState(AState);
}

// View items are matched by the parameter object and not by its code, so the match survives a
// change of code.
TCaParamViewItem* TfrmCompPropertiesFromPrj::ParamViewOf(const TCaCompParam* AParam) const
{
    return FCaCompViewItem ? FCaCompViewItem->GetParamViewItemList()->FindByDataObject(AParam) : nullptr;
}

void TfrmCompPropertiesFromPrj::MarkParamView(TCaCompParam* AParam, TStateType AState)
{
    TCaParamViewItem* item = ParamViewOf(AParam);
    if (!item)
        return;
    // The name follows a changed code even for a new item, whose state is left alone. The old name
    // is not touched, so the two can be compared.
    item->SetName(AParam->GetCode());
    if (item->GetState() != stAdd)
        item->SetState(AState);
}

// Gives a new parameter its view item, so that later edits and deletions can be recorded on it.
// Both names start as the current code. Without SetDataObject, ParamViewOf could not find the item
// again.
void TfrmCompPropertiesFromPrj::AddParamView(TCaCompParam* AParam)
{
    if (!FCaCompViewItem)
        return;
    auto item = std::make_unique<TCaParamViewItem>();
    item->SetName(AParam->GetCode());
    item->SetOldName(AParam->GetCode());
    item->SetState(stAdd);
    item->SetDataObject(AParam);
    FCaCompViewItem->GetParamViewItemList()->AddView(std::move(item));
}

void TfrmCompPropertiesFromPrj::MarkEditedRow(int ARow, TStateType AState)
{
    TCaCompParam* param = GetCompParam(ARow);
    MarkParam(param, AState);
    // MarkParam accepts null, but MarkParamView may read the parameter's code, so a group row has
    // to be stopped here.
    if (param)
        MarkParamView(param, AState);
}

// Records one edit in the three places that track it: the parameter, its template and its view
// item.
void TfrmCompPropertiesFromPrj::MarkAll(TCaCompParam* AParam)
{
    MarkParam(AParam, stEdit);
    MarkTemplate(stEdit);
    MarkParamView(AParam, stEdit);
}

// --- Tool bar -----------------------------------------------------------------------------------

void TfrmCompPropertiesFromPrj::AddParameter(bool AInsert)
{
    // The open editor is closed first, before the list it works on changes.
    zqgProperties->SetEditorMode(false);
    TCaCompParamList* list = ParamList();
    if (!list)
        return;
    TCaCompParam* selected = FCaCompParam;
    // The new parameter names the list as its owner but is not in it yet. When the dialog is
    // cancelled it is simply freed and the list needs no repair.
    auto param = std::make_unique<TCaCompParam>();
    param->SetOwner(list);
    TfrmSysPropertyDlg dialog(this);
    if (!dialog.InitData(param.get(), fmpAdd))
        return;
    if (!AInsert)
        dialog.InitEditState();
    if (dialog.exec() == mrOk) {
        // A deleted parameter is hidden but still in the list, so adding its code again would
        // leave two entries with the same code. The search finds such an entry and brings it back
        // as stEdit, and the object made for the dialog is freed.
        TCaCompParam* deleted = nullptr;
        for (int i = 0; i < list->Count() && !deleted; ++i)
            if (TCaCompParam* p = list->GetParam(i); p->GetState() == stDel && SameText(p->GetCode(), param->GetCode()))
                deleted = p;
        if (deleted) {
            param.reset();
            deleted->SetState(stEdit);
            MarkParamView(deleted, stEdit);
            MarkTemplate(stEdit);
        } else {
            // On refusal the result is null and param still owns the object, which is freed on
            // return. No state is marked in that case.
            if (TCaCompParam* raw = TakeNewParam(list, param, selected, AInsert)) {
                raw->SetState(stAdd);
                MarkTemplate(stEdit);
                AddParamView(raw);
            }
        }
        Recalculate();
    }
    // Done after a cancelled dialog too, so the grid and the buttons match the list in either
    // case.
    Rebind();
    UpdateButtonStates();
}

void TfrmCompPropertiesFromPrj::btnAddPropertiesClick() { AddParameter(false); }
void TfrmCompPropertiesFromPrj::btnInsertPropertiesClick() { AddParameter(true); }

void TfrmCompPropertiesFromPrj::btnEditPropertyClick()
{
    zqgProperties->SetEditorMode(false);
    TCaCompParam* param = FCaCompParam;
    if (!param || !FCaComponent)
        return;
    // The dialog works on the parameter itself, so the old code and type are read beforehand;
    // afterwards there would be nothing left to compare.
    const QString oldCode = param->GetCode();
    const TCaParamType oldType = param->GetParamType();
    TfrmSysPropertyDlg dialog(this);
    if (!dialog.InitData(param, fmpEdit))
        return;
    dialog.rgSumCharacter->setEnabled(false);
    dialog.InitEditState();
    if (dialog.exec() != mrOk)
        return;
    // A new code is first announced with the old and new values, so that what refers to the old
    // code can follow, and then comes the general notice. A new type alone needs only the general
    // one. Other edits send neither.
    if (!SameText(oldCode, param->GetCode())) {
        param->ParamCodeChangedNotify(nullptr, oldCode, param->GetCode(), upMsg);
        param->Notify(nullptr, upMsg);
    } else if (oldType != param->GetParamType()) {
        param->Notify(nullptr, upMsg);
    }
    MarkAll(param);
    Rebind();
    UpdateButtonStates();
}

void TfrmCompPropertiesFromPrj::btnDelPropertiesClick()
{
    TCaCompParam* param = FCaCompParam;
    if (!param || !CanDeleteParam(param))
        return;
    // The question comes before the editor is closed, so answering no leaves the grid untouched.
    if (MessageDlgOwned(QStringLiteral("确定要删除该参数？"), mtConfirmation, MsgDlgButtons({mbYes, mbNo}), this) != mrYes)
        return;
    zqgProperties->SetEditorMode(false);
    TCaParamViewItem* item = ParamViewOf(param);
    // Deletion applies to a template's parameter that has a view item. In other cases the rows are
    // merely rebuilt.
    if (dynamic_cast<TCaTemplateComponent*>(FCaComponent) && item) {
        // Cleared before the removal, since the parameter may not outlive it.
        FCaCompParam = nullptr;
        // A parameter added during this edit is really taken out, the view item first because it
        // points to the parameter. One that existed before is only marked stDel in both places;
        // the row filter hides it and the deletion stays on record.
        if (item->GetState() == stAdd) {
            FCaCompViewItem->GetParamViewItemList()->Remove(item);
            ParamList()->Remove(param);
        } else {
            MarkParam(param, stDel);
            item->SetState(stDel);
        }
        MarkTemplate(stEdit);
        Recalculate();
    }
    Rebind();
    // The same row number now shows the next parameter. After the last one was deleted, SelectRow
    // moves up to the new last row.
    SelectRow(FSelectRow);
    UpdateButtonStates();
}

// Swaps places with the visible neighbour. A group row or the end of the grid gives no parameter
// there, so a parameter cannot be moved past its group's title.
void TfrmCompPropertiesFromPrj::MoveSelected(int ADelta)
{
    const int row = zqgProperties->RawToProviderRow(FSelectRow);
    TCaCompParam* param = GetCompParam(row);
    TCaCompParam* other = GetCompParam(row + ADelta);
    TCaCompParamList* list = ParamList();
    if (!param || !other || !list)
        return;
    zqgProperties->SetEditorMode(false);
    // List indexes are looked up because hidden parameters may lie between two visible rows. If
    // the neighbours stand at indexes 3 and 5, the move goes from 3 to 5 and not to 4.
    list->Move(list->IndexOf(param), list->IndexOf(other));
    // The selection follows the moved parameter, so repeated clicks keep moving the same one.
    FSelectRow += ADelta;
    const int col = zqgProperties->Col();
    zdpProperties->DataBind();
    zqgProperties->RefreshView();
    // Through the first column and back, so the cell editor shows the moved row.
    zqgProperties->MoveColRow(0, FSelectRow, true, true);
    zqgProperties->MoveColRow(col, FSelectRow, true, true);
    UpdateButtonStates();
}

void TfrmCompPropertiesFromPrj::btnMoveUpClick() { MoveSelected(-1); }
void TfrmCompPropertiesFromPrj::btnMoveDownClick() { MoveSelected(1); }

void TfrmCompPropertiesFromPrj::actCopyExecute()
{
    zqgProperties->SetEditorMode(false);
    // Tells the user which parameter cannot be copied and returns true, so the caller can stop at
    // the first one.
    auto refused = [this](TCaCompParam* AParam) {
        if (!IsNameOrLocation(AParam) && !IsDigitizer(AParam) && !IsFixedParam(AParam))
            return false;
        MessageDlgOwned(AParam->GetName() + QStringLiteral(" 属性不允许复制！"), mtInformation, MsgDlgButtons({mbOK}), this);
        return true;
    };
    QList<TCaCompParam*> collected;
    bool marked = false;
    for (int row = 0; row < zdpProperties->GetRowCount(); ++row) {
        TCaCompParam* param = GetCompParam(row);
        if (!param || !param->GetSelected())
            continue;
        // Set before the check, so that marked rows rule out the fallback to the current row
        // below.
        marked = true;
        if (refused(param))
            return;
        collected << param;
    }
    if (!marked)
        if (auto* param = dynamic_cast<TCaCompParam*>(GetSelectItem())) {
            if (refused(param))
                return;
            collected << param;
        }
    ICaItemClipBoard* clip = TCaItemClipBoardAccess::Get();
    if (collected.isEmpty() || !clip) {
        MessageDlgOwned(QStringLiteral("请选择要复制的构件参数！"), mtInformation, MsgDlgButtons({mbOK}), this);
        return;
    }
    // The list does not own its entries. They belong to the component and must survive when this
    // local list is destroyed.
    TObjectList list(false);
    for (TCaCompParam* param : collected)
        list.Add(param);
    clip->CopyItems(&list);
    btnPaste->setEnabled(ClipBoardHoldsItems());
}

void TfrmCompPropertiesFromPrj::ActPasteExecute()
{
    ICaItemClipBoard* clip = TCaItemClipBoardAccess::Get();
    if (!dynamic_cast<TCaCompParam*>(GetSelectItem()) || !clip || !ParamList())
        return;
    zqgProperties->SetEditorMode(false);
    // AfterPasteParamAssign counts up from here while PasteItems runs, so the count of an earlier
    // paste must not remain.
    FPasteLocate = 0;
    clip->PasteItems(nullptr, ParamList());
    // Unmarks what was selected before the paste, using the rows as they were before the rebind.
    for (int row = 0; row < zdpProperties->GetRowCount(); ++row)
        if (auto* item = dynamic_cast<TCaBaseItem*>(zdpProperties->GetRowDataObj(row)))
            item->SetSelected(false);
    // Moves to the last copy placed: from row 4 with three copies to row 7. SelectRow below still
    // limits the value, in case fewer rows are visible.
    FSelectRow += FPasteLocate;
    Recalculate();
    Rebind();
    SelectRow(FSelectRow);
    UpdateButtonStates();
}

// Takes in one copy during a paste. The selected row is the anchor and stays the same throughout,
// because the rows are rebuilt only after PasteItems. With the anchor at index 2 the first copy
// goes to 3 and the second to 4.
void TfrmCompPropertiesFromPrj::AfterPasteParamAssign(TObject* ACopySrcItem, TObject* APasteItem)
{
    auto* selected = dynamic_cast<TCaCompParam*>(GetSelectItem());
    auto* src = dynamic_cast<TCaCompParam*>(ACopySrcItem);
    auto* pasted = dynamic_cast<TCaCompParam*>(APasteItem);
    TCaCompParamList* list = ParamList();
    // A copy that the list already holds is passed over, so it is not entered or counted twice.
    if (!selected || !src || !pasted || !list || list->IndexOf(pasted) >= 0)
        return;
    // The copy is stAdd before it enters the list, so nothing marks it otherwise.
    pasted->SetState(stAdd);
    // On refusal PlacePastedParam has freed the copy, so it must not be used after this return.
    if (!PlacePastedParam(list, pasted, src, selected, list->IndexOf(selected) + FPasteLocate + 1))
        return;
    ++FPasteLocate;
    MarkTemplate(stEdit);
    AddParamView(pasted);
}

// --- Save and cancel ---------------------------------------------------------------------------

void TfrmCompPropertiesFromPrj::Save()
{
    if (!FCaComponent)
        return;
    // Parameter edits are already in the component, so saving only has to write the classification
    // and the pictures. The texts are trimmed, so that stray spaces do not make a second category.
    FCaComponent->SetCompSpec(Trim(cbbSpec->currentText()));
    FCaComponent->SetCompCategory(Trim(cbbCategory->currentText()));
    FCaComponent->SetCompSubClass(Trim(cbbSubClass->currentText()));
    // Registers the combination with the project's type table, using the same trimmed texts as the
    // component.
    if (FCaProject)
        if (TCaCompBusiType* types = FCaProject->GetCompBusiType())
            types->AddCompSubClass(Trim(cbbSpec->currentText()), Trim(cbbCategory->currentText()),
                                   Trim(cbbSubClass->currentText()));
    // Pictures are stored only when the component has a folder and the picture frame holds an
    // image.
    if (!FCaComponent->GetLoadSavePath().isEmpty() && frmComponentPicture->GetComponentImage())
        frmComponentPicture->UpdateComponentImage(FCaComponent->GetLoadSavePath());
}

void TfrmCompPropertiesFromPrj::Cancel()
{
    // The picture frame lets go of the component's images before the restore changes the
    // component.
    frmComponentPicture->BeforeDestroy();
    // Restores the component of the first snapshot, which need not be the one shown now. The
    // snapshot is then dropped, so a second call restores nothing. Without one, the parameter
    // edits stay.
    if (FComponentMemenTo && FCaComponentOld) {
        FComponentMemenTo->RestoreTo(FCaComponentOld);
        FComponentMemenTo.reset();
    }
    // Removes component sets that are missing from the recorded ids and hold no template. The loop
    // runs backwards because a deletion moves the later sets down: removing index 3 leaves 2, 1
    // and 0 where they were.
    if (TCaComponentSetList* sets = SetListOf(FCaProject))
        for (int i = sets->Count() - 1; i >= 0; --i)
            if (TCaComponentSet* set = sets->GetSet(i);
                !FCompSetIdList.contains(set->GetID()) && set->GetTemplateCount() == 0)
                sets->Delete(i);
    if (FCaProject) {
        // The project is calculated before its observers are told, so they read the restored
        // values.
        FCaProject->Calc();
        FCaProject->NotifyObservers(nullptr);
    }
}
