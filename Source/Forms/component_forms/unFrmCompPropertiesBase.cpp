/*
 * Builds the widgets of a parameter grid frame and holds the parts of its behaviour that a
 * deriving frame can share. The constructor wires tool bar, menu, tabs and tree grid, then links
 * the grid through a data provider to a parameter view; a row's data object is either a group list
 * or a parameter, and most other methods branch on which. Painting and button choice work from
 * field names, so the column keys tie them together. The pasting and adding helpers hand a
 * parameter over to a list and show a message when the list refuses it. ReleaseParamView undoes
 * the link and deletes the view, after which no view exists to bind.
 */
#include "Forms/component_forms/unFrmCompPropertiesBase.h"
#include "BusiModel/components/unCaCompParam.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaDigitizerParam.h"
#include "BusiModel/components/unCaParamConsts.h"
#include "BusiModel/components/unCaParamTypes.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unCaBaseItemList.h"
#include "CommForm/compviews/unCaCompParamTreeView.h"
#include "CommForm/data/unZephraDataProvider.h"
#include "CommForm/unCaRowGlyphs.h"
#include "CommForm/unZephraGrid.h"
#include "Drawing/controller/base/unCaItemClipBoardIntf.h"
#include "BusiModel/foundation/unObjectList.h"
#include "Forms/component_forms/unFrmComponentPicture.h"
#include "Forms/component_forms/unSysOptionCodes.h"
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

// AName serves as both the object name and the provider's name. The provider and the view are
// created before any widget, because the grid is linked to both at the end of the body.
TfrmCompPropertiesBase::TfrmCompPropertiesBase(QWidget* AParent, const QString& AName, int ACodeWidth)
    : QWidget(AParent), zdpProperties(std::make_unique<TZephraDataProvider>(QStringLiteral("zdpProperties"), AName)),
      FpdvCompParams(std::make_unique<TCaCompParamTreeView>())
{
    setObjectName(AName);
    resize(686, 561);
    auto* pnlTop = new QWidget(this);
    pnlTop->setObjectName(QStringLiteral("tlb1"));
    pnlTop->setFixedHeight(41);
    auto* tlb1 = new QHBoxLayout(pnlTop);
    tlb1->setContentsMargins(2, 2, 2, 2);
    // The outer lambda may capture by reference because it is used only during construction. The
    // connected one outlives it, so it copies AClick. Calling through the member pointer
    // dispatches virtually, so an override in a deriving frame receives the click.
    auto addButton = [&](const char* AName, const QString& ACaption, void (TfrmCompPropertiesBase::*AClick)()) {
        auto* button = new QToolButton(pnlTop);
        button->setObjectName(QLatin1String(AName));
        button->setText(ACaption);
        tlb1->addWidget(button);
        connect(button, &QToolButton::clicked, this, [this, AClick] { (this->*AClick)(); });
        return button;
    };
    btnAddProperties = addButton("btnAddProperties", QStringLiteral("新增"), &TfrmCompPropertiesBase::btnAddPropertiesClick);
    btnEditProperty = addButton("btnEditProperty", QStringLiteral("编辑"), &TfrmCompPropertiesBase::btnEditPropertyClick);
    btnInsertProperties =
        addButton("btnInsertProperties", QStringLiteral("插入"), &TfrmCompPropertiesBase::btnInsertPropertiesClick);
    btnDelProperties = addButton("btnDelProperties", QStringLiteral("删除"), &TfrmCompPropertiesBase::btnDelPropertiesClick);
    btnEditFormula = addButton("btnEditFormula", QStringLiteral("表达式"), &TfrmCompPropertiesBase::btnEditFormulaClick);
    btnCopy = addButton("btnCopy", QStringLiteral("复制"), &TfrmCompPropertiesBase::btnCopyClick);
    btnPaste = addButton("btnPaste", QStringLiteral("粘贴"), &TfrmCompPropertiesBase::btnPasteClick);
    btnMoveUp = addButton("btnMoveUp", QStringLiteral("向上"), &TfrmCompPropertiesBase::btnMoveUpClick);
    btnMoveDown = addButton("btnMoveDown", QStringLiteral("向下"), &TfrmCompPropertiesBase::btnMoveDownClick);
    tlb1->addStretch();
    // Paste starts disabled, unlike the other buttons; the deriving frame has to enable it.
    btnPaste->setEnabled(false);

    dlgColor = new QColorDialog(this);
    pmMenu = new QMenu(this);
    pgcProperties = new QTabWidget(this);
    tsProperty = new QWidget(pgcProperties);
    zqgProperties = new TZephraGrid(tsProperty);
    zqgProperties->setObjectName(QStringLiteral("zqgProperties"));
    // Without this policy the grid would not emit customContextMenuRequested. pmMenuPopup runs
    // before the menu is shown, so an override can still adapt the actions to the current row. The
    // position arrives in widget coordinates, hence mapToGlobal.
    zqgProperties->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(zqgProperties, &QWidget::customContextMenuRequested, this, [this](const QPoint& APos) {
        pmMenuPopup();
        pmMenu->popup(zqgProperties->mapToGlobal(APos));
    });
    auto* propLayout = new QVBoxLayout(tsProperty);
    propLayout->setContentsMargins(0, 0, 0, 0);
    propLayout->addWidget(zqgProperties);
    tsPicture = new QWidget(pgcProperties);
    frmComponentPicture = new TfrmComponentPicture(tsPicture);
    auto* picLayout = new QVBoxLayout(tsPicture);
    picLayout->addWidget(frmComponentPicture);
    pgcProperties->addTab(tsProperty, QStringLiteral("属性"));
    pgcProperties->addTab(tsPicture, QStringLiteral("图片"));
    pgcProperties->setCurrentWidget(tsProperty);

    grp1 = new QGroupBox(this);
    grp1->setFixedHeight(72);
    auto* grpLayout = new QGridLayout(grp1);
    cbbFloor = new QComboBox(grp1);
    cbbSpec = new QComboBox(grp1);
    cbbCategory = new QComboBox(grp1);
    cbbSubClass = new QComboBox(grp1);
    // Category and subclass accept typed text, so they can hold a value that is not in their
    // lists; floor and speciality can only be picked.
    cbbCategory->setEditable(true);
    cbbSubClass->setEditable(true);
    int col = 0;
    // The column advances only in the second addWidget, so each label stands in row 0 directly
    // above its box in row 1.
    for (auto [caption, box] : {std::pair{QStringLiteral("楼层"), cbbFloor}, std::pair{QStringLiteral("专业类别"), cbbSpec},
                                std::pair{QStringLiteral("构件大类"), cbbCategory},
                                std::pair{QStringLiteral("构件小类"), cbbSubClass}}) {
        auto* label = new QLabel(caption, grp1);
        label->setBuddy(box);
        grpLayout->addWidget(label, 0, col);
        grpLayout->addWidget(box, 1, col++);
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pnlTop);
    layout->addWidget(pgcProperties, 1);
    layout->addWidget(grp1);

    // The first string is the field key that the drawing, button and pick-list methods compare
    // with, so renaming one here means renaming it there too. The second string is just the title.
    const std::pair<QString, QString> columns[] = {
        {QStringLiteral("Code"), QStringLiteral("属性名")},    {QStringLiteral("ParamExpr"), QStringLiteral("表达式")},
        {QStringLiteral("AdjTag"), QStringLiteral("调整值")},  {QStringLiteral("ISLock"), QStringLiteral("锁定")},
        {QStringLiteral("ParamResult"), QStringLiteral("结果")}, {QStringLiteral("Units"), QStringLiteral("单位")},
        {QStringLiteral("Notes"), QStringLiteral("备注")}};
    // Only the first width depends on the caller; the others add up to 464. With an ACodeWidth of
    // 150 the columns take 614 of the 686 pixels set as the initial frame width.
    const int widths[] = {ACodeWidth, 193, 60, 30, 67, 36, 78};
    zqgProperties->SetTitleRows(1);
    zqgProperties->SetFixedCols(0);
    zqgProperties->SetOptions(TGridOptions(goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRangeSelect |
                                           goColSizing | goEditing));
    // The bound must match the length of both arrays. Provider field and grid column are added
    // under the same key, in the same order.
    for (int i = 0; i < 7; ++i) {
        zdpProperties->AddField(columns[i].first);
        zqgProperties->AddColumn(columns[i].first, columns[i].second, widths[i]);
    }
    zqgProperties->SetTextReachesCellAtOnce(false);
    // Group rows at the top layer with their open/close box, parameters one step in.
    zqgProperties->SetGridViewState(gvTreeGrid);
    // DrawGroupBand asks for the open/close box in column 0, so the two must stay in step.
    zqgProperties->SetDrawExpandCellCol(0);
    zqgProperties->SetRootObjectLayer(0);
    // Anything that is not a group row gets layer 1, including a row number out of range, for
    // which GetGroupRow returns null.
    zdpProperties->OnGetProviderRowDataObjLayer = [this](TObject*, int ARow, int& ALayer) {
        ALayer = GetGroupRow(ARow) ? 0 : 1;
    };
    // Linking comes last, once fields, columns and the layer callback are in place.
    LinkGridToView(zqgProperties, zdpProperties.get(), FpdvCompParams.get());
}

// Defaulted here, where the includes make the provider and view types complete, as deleting them
// through unique_ptr requires.
TfrmCompPropertiesBase::~TfrmCompPropertiesBase() = default;

// Returns true only for the call that really released the view; a repeated call finds the pointer
// empty and returns false.
bool TfrmCompPropertiesBase::ReleaseParamView()
{
    if (!FpdvCompParams)
        return false;
    // Unlinking must come first, while grid, provider and view all still exist. The view then lets
    // go of its data object before it is deleted.
    UnlinkGridFromView(zqgProperties, zdpProperties.get(), FpdvCompParams.get());
    FpdvCompParams->SetDataObject(nullptr);
    FpdvCompParams.reset();
    return true;
}

// ARow counts provider rows, not grid rows; painting code converts with RawToProviderRow first.
// Null means out of range or a row that holds no parameter, such as a group.
TCaCompParam* TfrmCompPropertiesBase::GetCompParam(int ARow) const
{
    if (ARow < 0 || ARow >= zdpProperties->GetRowCount())
        return nullptr;
    return dynamic_cast<TCaCompParam*>(zdpProperties->GetRowDataObj(ARow));
}

// The counterpart of GetCompParam, with the same row numbering: null for a parameter row or a row
// out of range.
TCaBaseItemList* TfrmCompPropertiesBase::GetGroupRow(int ARow) const
{
    if (ARow < 0 || ARow >= zdpProperties->GetRowCount())
        return nullptr;
    return dynamic_cast<TCaBaseItemList*>(zdpProperties->GetRowDataObj(ARow));
}

// Takes over APasted in every case: the list has it after true, and it is deleted after false.
// AAfter must not be null, since its group is read; ASource may be null, and then the code is not
// checked for duplicates.
bool TfrmCompPropertiesBase::PlacePastedParam(TCaCompParamList* AList, TCaCompParam* APasted, TCaCompParam* ASource,
                                              const TCaCompParam* AAfter, int AIndex)
{
    // The clipboard made the copy for us to place: ours until the list takes it.
    std::unique_ptr<TCaCompParam> hold(APasted);
    if (ASource) {
        ASource->SetSelected(false);
        // The code changes only if the list already holds it, and the name then follows the new
        // code. Otherwise the copy keeps both. This must happen before Insert.
        if (AList->IndexOfCode(ASource->GetCode()) >= 0) {
            const QString code = AList->GetUniqueParamCode(ASource->GetCode());
            APasted->SetCode(code);
            APasted->SetName(code);
        }
    }
    APasted->SetOwner(AList);
    APasted->SetISLock(false);
    APasted->SetSelected(false);
    // The copy joins the group of the row it follows, even when its source belongs to another
    // group.
    APasted->SetGroup(AAfter->GetGroup());
    try {
        // Ownership is given up only after Insert has returned. Were it released earlier, an
        // exception would leak the copy.
        AList->Insert(AIndex, APasted);
        (void)hold.release();
        return true;
    } catch (const ECaException& e) {
        // The refused copy is detached from the list before the holder deletes it on return.
        APasted->SetOwner(nullptr);
        MessageDlgOwned(e.Message(), mtInformation, MsgDlgButtons({mbOK}), this);
        return false;
    }
}

// On success AParam is empty and the list holds the returned parameter. On refusal null is
// returned and AParam still owns the object, so the caller can go on using it or let it be
// deleted.
TCaCompParam* TfrmCompPropertiesBase::TakeNewParam(TCaCompParamList* AList, std::unique_ptr<TCaCompParam>& AParam,
                                                   const TCaCompParam* ASelected, bool AInsert)
{
    TCaCompParam* raw = AParam.get();
    try {
        // Without insert mode or a selection the parameter is appended. If its group differs from
        // the selected one's, the list finds the place by group. Otherwise it goes in at the
        // selected parameter's index: with the selection at index 3, Insert receives 3.
        if (!AInsert || !ASelected)
            AList->Add(raw);
        else if (ASelected->GetGroup() != raw->GetGroup())
            AList->InsertByGroup(raw);
        else
            AList->Insert(AList->IndexOf(ASelected), raw);
    } catch (const ECaException& e) {
        MessageDlgOwned(e.Message(), mtInformation, MsgDlgButtons({mbOK}), this);
        return nullptr;
    }
    (void)AParam.release();
    return raw;
}

// True means only that a clipboard was available: the result of CopyItems is dropped, and an empty
// AParams also gives true.
bool TfrmCompPropertiesBase::CopyToClipBoard(const QList<TCaCompParam*>& AParams)
{
    ICaItemClipBoard* clip = TCaItemClipBoardAccess::Get();
    if (!clip)
        return false;
    // The list does not own its items. If it did, leaving this method would delete the component's
    // own parameters.
    TObjectList list(false);
    for (TCaCompParam* param : AParams)
        list.Add(param);
    (void)clip->CopyItems(&list);
    return true;
}

// Called once per cell of a group row. Each call computes the same full band and draws the same
// title, clipped to its own cell, so the pieces join into one strip. The canvas must exist; the
// OnDrawCell handler checks that beforehand.
void TfrmCompPropertiesBase::DrawGroupBand(TZephraGrid* AGrid, int ACol, int ARow, const QRect& ARect,
                                           const TCaBaseItemList& AGroup)
{
    QPainter* canvas = AGrid->Canvas();
    // The band starts right of the first cell's open/close box and runs to the last column;
    // each cell paints its own part of it, so cells drawn later never cover the title.
    const QRect first = AGrid->CellRect(0, ARow);
    int left = first.left();
    QRect box;
    // A result of 0 means the box rectangle was filled in. If box.right() is 14, the band starts
    // at 16 and the title, 7 pixels further in, at 23. Without a box the band starts at the cell's
    // left edge.
    if (AGrid->GetExpandBoxRect(0, ARow, box) == 0)
        left = box.right() + 2;
    if (ACol == 0)
        left = qMax(left, ARect.left());
    // Hidden columns are skipped, so the band ends at the rightmost visible one.
    int right = first.right();
    for (int c = 1; c < AGrid->ColCount(); ++c)
        if (const TZephraColumn* column = AGrid->GetColumn(c); column && column->Visible())
            right = qMax(right, AGrid->CellRect(c, ARow).right());
    const QRect band(QPoint(left, first.top()), QPoint(right, first.bottom()));
    QRect cell = ACol == 0 ? QRect(QPoint(left, ARect.top()), ARect.bottomRight()) : AGrid->CellRect(ACol, ARow);
    // Over the line right of the cell too, but for the last one: no border inside the band.
    if (cell.right() < right)
        cell.setRight(cell.right() + AGrid->GridLineWidth());
    // Both grid rows are converted to provider rows before comparing, so the highlight follows the
    // data row.
    const bool current = AGrid->RawToProviderRow(AGrid->Row()) == AGrid->RawToProviderRow(ARow);
    canvas->save();
    canvas->setClipRect(cell, Qt::IntersectClip);
    canvas->fillRect(band, current ? AGrid->palette().color(QPalette::Highlight) : QColor(0xE4, 0xEA, 0xF4));
    QFont font = canvas->font();
    font.setBold(true);
    canvas->setFont(font);
    canvas->setPen(current ? AGrid->palette().color(QPalette::HighlightedText) : QColor(0x20, 0x30, 0x50));
    // The text is placed relative to the band, not the cell. That keeps a title longer than the
    // first column continuous across the cell borders.
    const QRect text = band.adjusted(7, 4, 0, 0);
    canvas->drawText(text, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, AGroup.GetName());
    canvas->restore();
}

// Draws only three kinds of cell: the lock box, the digitizer type's result and the digitizer
// colour's expression. For any other cell it does nothing, and the grid's own text stands.
void TfrmCompPropertiesBase::DrawParamCell(TZephraGrid* AGrid, const QString& AField, TCaCompParam* AParam,
                                           const QRect& ARect, bool AFixed, qint32 AGridColor)
{
    QPainter* canvas = AGrid->Canvas();
    if (!canvas || !AParam)
        return;
    const bool digitizer = dynamic_cast<TCaDigitizerParam*>(AParam) != nullptr;
    if (AField == QLatin1String("ISLock")) {
        // The square leaves a margin of 3 pixels on the tighter side: a cell 30 wide and 20 high
        // gives a side of 14.
        const int side = qMin(ARect.width(), ARect.height()) - 6;
        const QRect box(ARect.center().x() - side / 2, ARect.center().y() - side / 2, side, side);
        canvas->save();
        // Fixed takes precedence over the lock state: such a parameter shows the grey struck box
        // whether or not it is locked.
        if (AFixed) {
            canvas->fillRect(box, QColor(0xC0, 0xC0, 0xC0));
            canvas->setPen(QColor(0x80, 0x80, 0x80));
            canvas->drawLine(box.topLeft(), box.bottomRight());
        } else if (AParam->GetISLock()) {
            canvas->fillRect(box, QColor(0x40, 0x40, 0x40));
        } else {
            canvas->setPen(QColor(0x40, 0x40, 0x40));
            // Qt draws a one-pixel outline one pixel beyond the rectangle's width and height, so
            // shrinking by one keeps the empty box as large as the filled one.
            canvas->drawRect(box.adjusted(0, 0, -1, -1));
        }
        canvas->restore();
    } else if (AField == QLatin1String("ParamResult") && digitizer && AParam->GetCode() == ParamCodeDigitizerType) {
        // The type's icon on the left, its text on the right.
        const QString text = AParam->GetParamResult();
        // Text not in the list gives -1. Neither that nor index 0 gets an icon, but the text is
        // still written.
        const int type = int(TCaCompParam::ChsDigitizerTypeList().indexOf(text));
        if (type > 0) {
            canvas->save();
            // Centres a 16-pixel-high icon: in a row 20 high it starts 2 below the top. The
            // restore must precede drawText, which uses the untranslated rectangle.
            canvas->translate(ARect.left() + 2, ARect.top() + (ARect.height() - 16) / 2);
            DrawDigitizerTypeGlyph(*canvas, type);
            canvas->restore();
        }
        canvas->drawText(ARect.adjusted(2, 0, -3, 0), Qt::AlignRight | Qt::AlignVCenter, text);
    } else if (AField == QLatin1String("ParamExpr") && digitizer && AParam->GetCode() == ParamCodeDigitizerColor) {
        // The colour holds red in the lowest byte, then green, then blue: 0xFF8000 becomes red 0,
        // green 128, blue 255. It comes from the caller's grid colour, not from the parameter.
        const quint32 bgr = quint32(AGridColor);
        canvas->fillRect(ARect.adjusted(2, 2, -2, -2), QColor(int(bgr & 0xFF), int(bgr >> 8 & 0xFF), int(bgr >> 16 & 0xFF)));
    }
}

// Both callbacks are copied into the draw handler and called anew for each parameter cell, so a
// changed colour or rule shows at the next repaint. Neither may be empty, and whatever they
// capture must live as long as the grid can paint.
void TfrmCompPropertiesBase::InstallCellPainting(std::function<bool(TCaCompParam*)> AFixed,
                                                 std::function<qint32()> AGridColor)
{
    // The lock column, the colour swatch and the type's icon are drawn, not written.
    zqgProperties->OnDrawCellText = [this](TZephraGrid* S, int, int ARow, const QString& F, QString& Text) {
        // The type's result is cleared because DrawParamCell writes it itself, right-aligned
        // beside the icon; otherwise it would appear twice. The colour's result stays blank, as
        // its swatch belongs to the expression column.
        TCaCompParam* param = GetCompParam(S->RawToProviderRow(ARow));
        if (param && (F == QLatin1String("ISLock") ||
                      (F == QLatin1String("ParamResult") && dynamic_cast<TCaDigitizerParam*>(param) &&
                       (param->GetCode() == ParamCodeDigitizerColor || param->GetCode() == ParamCodeDigitizerType))))
            Text.clear();
    };
    zqgProperties->OnDrawCell = [this, AFixed, AGridColor](TZephraGrid* S, int ACol, int ARow, const QRect& ARect,
                                                           TGridDrawState) {
        if (!S->Canvas())
            return;
        // Groups are handled first and return, so the code below deals with parameter rows alone.
        if (TCaBaseItemList* group = GetGroupRow(S->RawToProviderRow(ARow))) {
            DrawGroupBand(S, ACol, ARow, ARect, *group);
            return;
        }
        TCaCompParam* param = GetCompParam(S->RawToProviderRow(ARow));
        const TZephraColumn* column = S->GetColumn(ACol);
        if (param && column)
            DrawParamCell(S, column->FieldName(), param, ARect, AFixed(param), AGridColor());
    };
}

// True means the question is settled, and for fields other than units and expression AStyle is
// then left as the caller set it. False leaves the choice to the caller and occurs only for an
// expression cell with a non-null parameter.
bool TfrmCompPropertiesBase::CommonCellButton(const QString& AField, const TCaCompParam* AParam, bool AHasNames,
                                              TZephraButtonStyle& AStyle)
{
    const QString code = AParam ? AParam->GetCode() : QString();
    // The order of tests matters. A digitizer parameter is judged by its code before its type is
    // looked at, and a number gets the ellipsis even if its code is a loop code. The name
    // parameter offers a list only when there are names.
    if (AField == QLatin1String("Units"))
        // A group row is no value to pick.
        AStyle = AParam ? tgbsDropDown : tgbsNone;
    else if (AField != QLatin1String("ParamExpr"))
        return true;
    else if (!AParam)
        AStyle = tgbsNone;
    else if (dynamic_cast<const TCaDigitizerParam*>(AParam))
        AStyle = code == ParamCodeDigitizerType ? tgbsDropDown : code == ParamCodeDigitizerColor ? tgbsEllipsis : tgbsNone;
    else if (AParam->GetParamType() == ptNumber)
        AStyle = tgbsEllipsis;
    else if (IsLoopParamCode(code))
        AStyle = tgbsDropDown;
    else if (code == ParamCodeCompName)
        AStyle = AHasNames ? tgbsDropDown : tgbsNone;
    else
        return false;
    return true;
}

// AParam is read unchecked and must not be null. A false from CommonCellButton guarantees that.
TZephraButtonStyle TfrmCompPropertiesBase::EditTypeButton(const TCaCompParam* AParam)
{
    // A read-only item still gets the drop-down, the same as an editable one; only the pop-up type
    // gets the ellipsis.
    switch (AParam->GetParamEditType()) {
    case etCanEditItem:
    case etReadOnlyItem: return tgbsDropDown;
    case etPopuWindow: return tgbsEllipsis;
    default: return tgbsNone;
    }
}

// Follows the same contract as CommonCellButton: true when settled, false when the caller must
// supply the list. AList is untouched on false, and also on true for a field without a list or a
// row without a parameter.
bool TfrmCompPropertiesBase::CommonPickList(const QString& AField, const TCaCompParam* AParam,
                                            const QStringList& ALoopCodes, const QStringList& ANames, QStringList& AList)
{
    // Units are answered before AParam is looked at, so the list is filled even for a null
    // parameter.
    if (AField == QLatin1String("Units")) {
        AList = SysOptionCodes(QStringLiteral("单位列表"));
        return true;
    }
    if (AField != QLatin1String("ParamExpr") || !AParam)
        return true;
    const QString code = AParam->GetCode();
    if (dynamic_cast<const TCaDigitizerParam*>(AParam) && code == ParamCodeDigitizerType)
        AList = QStringList{QStringLiteral("无"), QStringLiteral("点"), QStringLiteral("线"), QStringLiteral("线段"),
                            QStringLiteral("面")};
    else if (IsLoopParamCode(code))
        AList = ALoopCodes;
    else if (code == ParamCodeCompName)
        AList = ANames;
    else
        return false;
    return true;
}
