/*
 * Runs the dialog in which the equipment rows read from a drawing are tied to component sets of
 * the library. InitData takes the recognised message, FillTable turns its rows into FTable, and
 * Regrid lays FTable out in the grid; a change in the number of rows or columns goes through
 * Regrid again. FMsg, FTable and the grid are kept in step by data row, which is the grid row
 * minus one because grid row 0 holds the column roles. The parameter frame shows a component set
 * that belongs to a row, so it is cleared before rows are destroyed. Picking a new picture or
 * identifying again hides the dialog while the user works elsewhere, and the stored corner points
 * and current row carry the state across.
 */
#include "Drawing/view/fmPickCADMainEquipmentMsg.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentStoreIntf.h"
#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include "BusiModel/components/unCaParamTypes.h"
#include "BusiModel/foundation/regexpr/unRegExpr.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/project/unCaProject.h"
#include "Drawing/cad/kit/unsgDXFEntities.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/recognition/unCaCADMainEquipmentMsg.h"
#include "Drawing/recognition/unCaImageCADOper.h"
#include "Drawing/recognition/forms/unCaTxt2Expr.h"
#include "Drawing/view/fmImage.h"
#include "Drawing/view/fmPickLineGranularitySet.h"
#include "CommForm/data/unZephraDataProvider.h"
#include "CommForm/unZephraGrid.h"
#include "Forms/component_forms/unFrmCompSetProperties.h"
#include "Forms/component_forms/unFrmSelCompSetView.h"
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// QPointer drops to null when the dialog is destroyed, so Instance() gives null rather than a
// dangling pointer. The constructor overwrites it, so a second dialog would take the place of the
// first.
QPointer<TfrmPickCADMainEquipmentMsg> GMainEquipmentMsg;

// These texts serve both as the roles offered in the constructor and as the keys compared in
// RoleChanging, DataEdited and DeleteColumns. A changed text therefore has to stay the same in all
// of them, which sharing the constants ensures.
const QString GName = QStringLiteral("构件名称");
const QString GModel = QStringLiteral("规格型号");
const QString GHeight = QStringLiteral("安装高度(mm)");

void Inform(const QString& AText) { MessageDlg(AText, mtInformation, MsgDlgButtons({mbOK})); }

// Empty text, the fixed words and anything TryStrToFloat can read pass. So "2800" is accepted,
// while "2800mm" is not, because the unit stops the number from parsing.
bool IsHeightText(const QString& AText)
{
    double v = 0;
    return AText.isEmpty() || AText == QStringLiteral("吸顶") || AText == QStringLiteral("吊顶")
        || AText == QStringLiteral("其它") || TryStrToFloat(AText, v);
}

} // namespace

TfrmPickCADMainEquipmentMsg* TfrmPickCADMainEquipmentMsg::Instance() { return GMainEquipmentMsg.data(); }

// Null until ReIdentifyClick has created the form for the first time.
TfrmPickLineGranularitySet* TfrmPickCADMainEquipmentMsg::LineGranularityForm() const { return FLineGranularity.data(); }

// The last entry of the role list means "no role" and is the one value that several columns may
// share; RoleChanging treats it apart from the others.
TfrmPickCADMainEquipmentMsg::TfrmPickCADMainEquipmentMsg(QWidget* AParent)
    : TCaPickTableDialog(AParent, {GName, GModel, GHeight, QStringLiteral("空")})
{
    GMainEquipmentMsg = this;
    setObjectName(QStringLiteral("frmPickCADMainEquipmentMsg"));
    setWindowTitle(QStringLiteral("设置参照构件类"));
    FGrid->setObjectName(QStringLiteral("zqgPickedMainEquipMsg"));
    auto* layout = new QVBoxLayout(this);
    auto* splitter = new QSplitter(this);
    auto* left = new QWidget(splitter);
    auto* leftLayout = new QVBoxLayout(left);
    auto* toolbar = new QHBoxLayout;
    btnExport = new QPushButton(QStringLiteral("导出到excel"), left);
    btnAutoRelation = new QPushButton(QStringLiteral("自动关联构件类"), left);
    btnCopyRow = new QPushButton(QStringLiteral("复制行"), left);
    btnCopyRow->setObjectName(QStringLiteral("btnCopyRow"));
    for (QPushButton* b : {btnExport, btnAutoRelation, btnCopyRow})
        toolbar->addWidget(b);
    toolbar->addStretch();
    btnExport->setObjectName(QStringLiteral("btnExport"));
    connect(btnExport, &QPushButton::clicked, this, [this] { ExportToExcel(); });
    btnAutoRelation->setObjectName(QStringLiteral("btnAutoRelation"));
    leftLayout->addLayout(toolbar);
    leftLayout->addWidget(FGrid, 1);
    auto* params = new QGroupBox(QStringLiteral(" 工程构件输入参数"), left);
    auto* paramsLayout = new QVBoxLayout(params);
    chkAutoName = new QCheckBox(QStringLiteral("根据参数自动生成名称"), params);
    chkAutoName->setObjectName(QStringLiteral("chkAutoName"));
    paramsLayout->addWidget(chkAutoName);
    frmTempCompSetProperties = new TfrmCompSetProperties(params);
    frmTempCompSetProperties->setObjectName(QStringLiteral("frmTempCompSetProperties"));
    paramsLayout->addWidget(frmTempCompSetProperties, 1);
    leftLayout->addWidget(params);
    auto* right = new QGroupBox(QStringLiteral(" 选择构件类"), splitter);
    auto* rightLayout = new QVBoxLayout(right);
    frmSelCompSetView = new TfrmSelCompSetView(right);
    frmSelCompSetView->setObjectName(QStringLiteral("frmSelCompSetView"));
    rightLayout->addWidget(frmSelCompSetView, 1);
    splitter->addWidget(left);
    splitter->addWidget(right);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 1);
    layout->addWidget(splitter, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("备注： 图例列仅供“一键识别设备”功能使用。"), this));
    bottom->addStretch();
    bottom->addWidget(new QLabel(QStringLiteral("对识别结果不满意？"), this));
    btnReIdentify = new QPushButton(QStringLiteral("请点这里调整"), this);
    btnReIdentify->setObjectName(QStringLiteral("btnReIdentify"));
    bottom->addWidget(btnReIdentify);
    btnOK = new QPushButton(QStringLiteral("确定"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancel = new QPushButton(QStringLiteral("取消"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnApply = new QPushButton(QStringLiteral("关联"), this);
    btnApply->setObjectName(QStringLiteral("btnApply"));
    for (QPushButton* b : {btnOK, btnCancel, btnApply})
        bottom->addWidget(b);
    layout->addLayout(bottom);
    resize(960, 600);

    PopupMenu = new QMenu(this);
    QAction* copyRow = PopupMenu->addAction(QStringLiteral("复制行"));
    QAction* deleteRows = PopupMenu->addAction(QStringLiteral("删除行"));
    QAction* deleteCols = PopupMenu->addAction(QStringLiteral("删除列"));
    QAction* copyCell = PopupMenu->addAction(QStringLiteral("复制单元格"));
    QAction* pasteCell = PopupMenu->addAction(QStringLiteral("粘贴单元格"));
    PopupMenu->addAction(QStringLiteral("取  消"));
    FGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    // The state of the entries is worked out anew at each right click, since it depends on the
    // current cell, the ticked rows and the copied cell. Deleting rows is offered for ticked rows
    // even when no data row is current, matching what DeleteRows acts on.
    connect(FGrid, &QWidget::customContextMenuRequested, this,
            [this, copyRow, deleteRows, deleteCols, copyCell, pasteCell](const QPoint& P) {
        copyRow->setEnabled(CurrentDataRow() >= 0);
        deleteRows->setVisible(CurrentDataRow() >= 0 || [this] {
            for (int r = 0; r < DataRowCount(); ++r)
                if (IsTicked(r))
                    return true;
            return false;
        }());
        deleteCols->setVisible(!SelectedWorkColumns().isEmpty());
        copyCell->setVisible(CanCopyCell());
        pasteCell->setVisible(CanPasteCell());
        // For a scroll area such as the table, the signal's point is in viewport coordinates, so
        // it must be mapped from the viewport and not from the grid itself, or the menu would be
        // off by the size of the headers.
        PopupMenu->popup(FGrid->viewport()->mapToGlobal(P));
    });
    connect(deleteCols, &QAction::triggered, this, [this] { DeleteColumns(); });
    connect(copyCell, &QAction::triggered, this, [this] { CopyCell(); });
    connect(pasteCell, &QAction::triggered, this, [this] { PasteCell(); });
    connect(copyRow, &QAction::triggered, this, [this] { CopyRow(); });
    connect(deleteRows, &QAction::triggered, this, [this] { DeleteRows(); });
    connect(btnCopyRow, &QPushButton::clicked, this, [this] { CopyRow(); });
    connect(btnReIdentify, &QPushButton::clicked, this, [this] { ReIdentifyClick(); });
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnApply, &QPushButton::clicked, this, [this] { btnApplyClick(); });
    connect(btnAutoRelation, &QPushButton::clicked, this, [this] { actRelationCompSetExecute(); });
    connect(frmSelCompSetView, &TfrmSelCompSetView::CompSetDoubleClicked, this, [this] { btnApplyClick(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { close(); });
    connect(FGrid, &QTableWidget::currentCellChanged, this, [this](int ARow, int, int APrevRow, int) {
        // While FIsCanSelectCell is false, moves of the current cell are ignored entirely, and
        // FLastRow keeps the last row that was really handled.
        if (!FIsCanSelectCell)
            return;
        // Automatic naming belongs to one row, so it ends when another row is entered. A move
        // within the row keeps it, and so does a return to the row handled last: after row 3 was
        // handled and a move to 5 was ignored, going back to 3 leaves the box ticked.
        if (ARow != APrevRow && ARow != FLastRow)
            chkAutoName->setChecked(false);
        FLastRow = ARow;
        ShowRowSet(ARow - 1);
        const int row = ARow - 1;
        // A row already linked makes its library set the chosen one. An unlinked row leaves the
        // earlier choice standing, so the same set can be applied to one row after another.
        if (TCaSysComponentSet* linked = RowLibrarySet(row))
            FNewCaSysComponentSet = linked;
        ShowLibrarySet(FNewCaSysComponentSet);
    });
    InstallPickerLinks();
    // A click that yields no set keeps the previous choice instead of clearing it.
    connect(frmSelCompSetView->lvCompSet, &QListWidget::itemClicked, this, [this] {
        if (TCaSysComponentSet* set = frmSelCompSetView->GetSelectCompSet())
            FNewCaSysComponentSet = set;
    });
    FTxt2Expr = std::make_unique<TCaTxt2Expr>();
    FTxt2Expr->Init();
    // Two signals are used on purpose of their difference: clicked comes from the user's action,
    // while toggled also fires for setChecked(false) in code. Unticking by a row change or a name
    // edit therefore still releases the hook.
    connect(chkAutoName, &QCheckBox::clicked, this, [this] { chkAutoNameClick(); });
    connect(chkAutoName, &QCheckBox::toggled, this, [this](bool AOn) {
        if (!AOn)
            ReleaseAutoNameHook();
    });
    if (auto* provider = dynamic_cast<TZephraDataProvider*>(frmTempCompSetProperties->zqgParamExpr->GetProvider())) {
        // The handler already installed by the frame is copied before it is replaced, so that it
        // can run first inside the new one. Without the copy its own checks would be lost.
        const TZephraProvSetEidtTextEvent framesOwn = provider->OnBeforeSetProviderEidtText;
        provider->OnBeforeSetProviderEidtText = [this, framesOwn](TObject* ASender, int ARow, const QString& AField,
                                                                  QVariant& AValue, int& AResult) {
            if (framesOwn)
                framesOwn(ASender, ARow, AField, AValue, AResult);
            // The name check runs only if the frame's handler left AResult at 0, and only for the
            // ParamExpr field of row 0. Setting AResult to -1 marks the edit as refused, and the
            // handler below then leaves the row alone.
            if (AResult == 0 && ARow == 0 && AField == QLatin1String("ParamExpr")
                && !FrameNameAccepted(AValue.toString().trimmed()))
                AResult = -1;
        };
        provider->OnAfterSetProviderEidtText = [this](TObject*, int, const QString&, QVariant&, int& AResult) {
            if (AResult == 0)
                TakeFrameIntoRow();
        };
    }
}

TfrmPickCADMainEquipmentMsg::~TfrmPickCADMainEquipmentMsg()
{
    // The hook goes first, while the frame and the rows it works with still exist.
    ReleaseAutoNameHook();
    // The frame must let go of the rows' sets before they go.
    frmTempCompSetProperties->Clear();
    FTxt2Expr->Dest();
}

// Keeps the pick's corner points because ReIdentifyClosed repeats the pick over the same area. A
// null message is allowed and gives an empty table. The result tells only whether a system
// component store exists; the table is filled in either case.
bool TfrmPickCADMainEquipmentMsg::InitData(TCaCADMainEquipmentMsg* APickMainEquipentMSGList, TCaProject* AProject,
                                           TObject*, TCaBaseImage* ABaseImage, bool IsShowCustom, double iX,
                                           double iY, double jX, double jY, TShiftState Shift)
{
    FMsg = APickMainEquipentMSGList;
    FDataObj = AProject;
    FBaseImage = ABaseImage;
    FBPFirstX = iX;
    FBPFirstY = iY;
    FBPSecondX = jX;
    FBPSecondY = jY;
    FShift = Shift;
    frmTempCompSetProperties->SetProject(AProject);
    frmSelCompSetView->SetFilter(CurSysCompStore(), IsShowCustom ? CurUserCompStore() : nullptr, false);
    frmSelCompSetView->InitData(CurSysCompStore(), IsShowCustom ? CurUserCompStore() : nullptr, nullptr, AProject, false);
    FillTable();
    return CurSysCompStore() != nullptr;
}

// Works in two steps: the rules in FTxt2Expr may rewrite the text as an expression, then the
// expression is calculated. A result code of 0 gives the number as text, so "1200+300" would
// become "1500"; otherwise the text after the rules is returned. Empty text is never calculated
// and stays empty.
QString TfrmPickCADMainEquipmentMsg::CellValue(const QString& AText)
{
    QString text = AText;
    try {
        FTxt2Expr->Transfer2ValueExpr(AText, text);
    } catch (const ERegExprError& e) {
        // A rule of the settings file that does not compile: the cells keep their texts.
        FTxt2Expr->ClearItems();
        // The rules were cleared just before, so the remaining cells of this fill do not run into
        // the same bad rule and bring up the message again.
        Inform(e.Message());
        // The rewrite may have stopped half way, so the untouched input is restored. It still goes
        // through the calculation below.
        text = AText;
    }
    double value = 0;
    if (!text.isEmpty() && CalcThrowAwayExpr(text, nullptr, value) == 0)
        return FloatToStr(value);
    return text;
}

void TfrmPickCADMainEquipmentMsg::FillTable()
{
    // The frame lets go of the rows' sets before they go.
    frmTempCompSetProperties->Clear();
    FTable.Clear();
    if (FMsg) {
        // Old rules are dropped before loading, so that a second fill does not add the same rules
        // again.
        FTxt2Expr->ClearItems();
        try {
            FTxt2Expr->InitData(QStringLiteral("MountingHeight"), QString());
        } catch (const ERegExprError& e) {
            Inform(e.Message());
        }
        // The second callback lets a row left out by the build be removed from FMsg as well.
        // Pictures and inserts are looked up in FMsg by data row, so one row removed on one side
        // only would shift all that follow.
        FTable.Build(*FMsg, [this](const QString& AText) { return CellValue(AText); },
                     [this](int ARow) { FMsg->RemoveInsertRow(ARow); });
    }
    Regrid();
}

// Rebuilds the grid from FTable with the picture column before the work columns and two more after
// them. GridColumn(WorkColCount()) is the first column past the work columns: if that is 7, the
// hidden IsRelation is column 7 and SubClass is column 8.
void TfrmPickCADMainEquipmentMsg::Regrid()
{
    FillGrid({QStringLiteral("Picture")}, {QStringLiteral("IsRelation"), QStringLiteral("SubClass")});
    const int isRelation = GridColumn(WorkColCount());
    FGrid->setColumnHidden(isRelation, true);
    auto* subClass = new QTableWidgetItem(QStringLiteral("参照构件类"));
    subClass->setFlags(subClass->flags() & ~Qt::ItemIsEditable);
    // Grid row 0 offers roles for the work columns, but this column has a fixed caption, hence the
    // item that can't be edited.
    FGrid->setItem(0, isRelation + 1, subClass);
    FGrid->setColumnWidth(2, 70);
    FGrid->setColumnWidth(isRelation + 1, 100);
    ShowRowLinks();
}

// Builds the picture cell of one data row. A row without an image, or with a null one, gets a
// plain black cell. The image is fitted into 64 by 30 with its proportions kept, so one of 100 by
// 100 becomes 30 by 30.
void TfrmPickCADMainEquipmentMsg::FillLeadingCell(int ADataRow, int)
{
    auto* item = new QTableWidgetItem;
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    item->setBackground(Qt::black);
    if (FMsg && ADataRow < FMsg->BitmapList().size() && !FMsg->BitmapList()[ADataRow].isNull())
        item->setData(Qt::DecorationRole, QPixmap::fromImage(FMsg->BitmapList()[ADataRow].scaled(
                                              64, 30, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    FGrid->setItem(ADataRow + 1, 2, item);
    QToolButton* button = EllipsisCell(ADataRow + 1, 2, QStringLiteral("btnPicture%1").arg(ADataRow));
    // The button remembers the data row it was made for, so after rows are inserted or removed the
    // cells must be built again through Regrid.
    connect(button, &QToolButton::clicked, this, [this, ADataRow] { PictureClick(ADataRow); });
}

void TfrmPickCADMainEquipmentMsg::RefreshGrid()
{
    // A row count above 1 means that there is at least one data row below the role row. Making it
    // current also runs the cell change handler, which fills the parameter frame.
    if (FGrid->rowCount() > 1)
        FGrid->setCurrentCell(1, 0);
    FGrid->viewport()->update();
}

int TfrmPickCADMainEquipmentMsg::CurrentDataRow() const
{
    // Grid row 3 is data row 2. The role row gives -1, and having no current cell gives -2; both
    // fall outside the range and are reported as -1.
    const int row = FGrid->currentRow() - 1;
    return row >= 0 && row < DataRowCount() ? row : -1;
}

bool TfrmPickCADMainEquipmentMsg::RoleChanging(int AWorkCol, const QString& ARole)
{
    // Taking a role away needs no check, since any number of columns may be without one.
    if (ARole == QStringLiteral("空")) {
        FTable.SetRole(AWorkCol, ARole);
        UpdateLinkedRows();
        return true;
    }
    // Every other role may be held by one column at a time. All checks come before SetRole, so a
    // refused change leaves FTable and the linked rows as they were.
    for (int c = 0; c < WorkColCount(); ++c)
        if (c != AWorkCol && Role(c) == ARole) {
            Inform(ARole == GName    ? QStringLiteral("构件名称只能有一列！")
                   : ARole == GModel ? QStringLiteral("规格型号只能有一列！")
                                     : QStringLiteral("安装高度只能有一列！"));
            return false;
        }
    // A column can become the height column only when all its cells already hold valid heights.
    // The first bad one stops the change, and its row is reported counting from 1, so data row 4
    // is named as row 5.
    if (ARole == GHeight)
        for (int r = 0; r < DataRowCount(); ++r)
            if (!IsHeightText(Cell(r, AWorkCol))) {
                Inform(QStringLiteral("安装高度只允许为数字、吸顶、吊顶或空，请修改第%1行内容后重新设置列名！").arg(r + 1));
                return false;
            }
    FTable.SetRole(AWorkCol, ARole);
    UpdateLinkedRows();
    return true;
}

// Passes an edited cell on to the row's component set according to the column's role; a row may
// have no set, and then nothing is passed on. An invalid height returns at once, before the set or
// the frame is touched.
bool TfrmPickCADMainEquipmentMsg::DataEdited(int ADataRow, int AWorkCol, const QString& AText)
{
    TCaComponentSet* set = RowCompSet(ADataRow);
    bool accepted = true;
    if (Role(AWorkCol) == GName) {
        // A name typed by hand ends automatic naming, which would otherwise overwrite it.
        chkAutoName->setChecked(false);
        if (set && AText.isEmpty()) {
            Inform(QStringLiteral("构件名称不能为空！"));
            // The set still has its old name, so the emptied cell is filled again from there. An
            // empty name is refused only for rows with a set.
            FTable.SetCell(ADataRow, AWorkCol, set->GetName());
            accepted = false;
        } else if (set) {
            set->SetName(AText);
        }
    } else if (Role(AWorkCol) == GModel) {
        if (set)
            set->SetCompModel(AText);
    } else if (Role(AWorkCol) == GHeight) {
        if (!IsHeightText(AText)) {
            Inform(QStringLiteral("安装高度只允许为数字、吸顶、吊顶或空！"));
            return false;
        }
        if (set)
            ApplyHeight(*set, AText);
    }
    ShowRowSet(ADataRow);
    // The model can be part of a generated name, so naming runs after the set has its new model
    // and the frame shows it.
    if (Role(AWorkCol) == GModel)
        NamingPass(ADataRow);
    return accepted;
}

void TfrmPickCADMainEquipmentMsg::PictureClick(int ADataRow)
{
    // ReplaceInsert later applies the picked entity to the current row, so the row of the clicked
    // button must be made current before the dialog is hidden.
    FGrid->setCurrentCell(ADataRow + 1, 2);
    if (FImageForm)
        FImageForm->CaImageMediator().SetPickupMetafileState(pmPickInsert);
    hide();
}

// Takes the entity picked after PictureClick. It replaces the row's insert in FMsg, then its icon,
// and rebuilds just that picture cell. If no icon can be made, a null image is stored so that the
// old picture does not remain.
void TfrmPickCADMainEquipmentMsg::ReplaceInsert(TsgDXFEntity* AEntity)
{
    const int row = CurrentDataRow();
    if (!FMsg || !AEntity || row < 0 || row >= FMsg->InsertRowList().size())
        return;
    FMsg->ReplaceInsertRow(row, {AEntity});
    std::unique_ptr<QImage> icon = FImageForm ? FImageForm->CaImageCADOper()->CreateBitmapIcon(AEntity) : nullptr;
    if (row < FMsg->BitmapList().size())
        FMsg->BitmapList()[row] = icon ? *icon : QImage();
    FillLeadingCell(row, 0);
}

void TfrmPickCADMainEquipmentMsg::CopyRow()
{
    const int row = CurrentDataRow();
    if (row < 0 || !FMsg)
        return;
    // The copy takes the index of the original and pushes it down by one. For data row 2 the copy
    // is row 2 and the original row 3, which is grid row 4; this is why the current cell is set to
    // row + 2 at the end.
    FTable.CopyRow(row);
    // The copy goes before the original; its set answers to the project as the original's does.
    if (TObject* owner = Row(row + 1)->NewCompSet()->GetOwner())
        Row(row)->NewCompSet()->SetOwner(owner);
    // FMsg has to repeat the copy at the same index before Regrid, which reads the pictures from
    // it by data row.
    FMsg->CopyInsertRow(row);
    Regrid();
    FGrid->setCurrentCell(row + 2, 0);
}

void TfrmPickCADMainEquipmentMsg::DeleteRows()
{
    if (MessageDlg(QStringLiteral("是否删除当前所选中的行？"), mtConfirmation, MsgDlgButtons({mbYes, mbNo})) != mrYes)
        return;
    const QList<int> rows = TickedOrCurrentRows(CurrentDataRow());
    if (rows.isEmpty()) {
        Inform(QStringLiteral("请选中要删除的行！"));
        return;
    }
    frmTempCompSetProperties->Clear();
    // Goes from the last row to the first, relying on ascending indexes. With rows 1 and 3,
    // removing 1 first would turn 3 into 2 and the wrong row would be deleted next.
    for (int k = int(rows.size()); k-- > 0;) {
        FTable.RemoveRow(rows[k]);
        if (FMsg)
            FMsg->RemoveInsertRow(rows[k]);
    }
    Regrid();
    RefreshGrid();
}

void TfrmPickCADMainEquipmentMsg::ReIdentifyClick()
{
    if (!FImageForm)
        return;
    TCaImageCADOper* oper = FImageForm->CaImageCADOper();
    oper->SetMeasurePointListLengthZero();
    // The form is created once and then reused, so its setup and callback are installed here only.
    // As a child widget it would vanish along with the hidden dialog; the Qt::Window flag makes it
    // a window of its own.
    if (!FLineGranularity) {
        FLineGranularity = new TfrmPickLineGranularitySet(this);
        FLineGranularity->setWindowFlag(Qt::Window);
        FLineGranularity->InitData(&FImageForm->CaImageMediator(), oper);
        FLineGranularity->OnNeedClose = [this] { ReIdentifyClosed(); };
    }
    hide();
    FLineGranularity->show();
}

// Runs when the settings form wants to close. Unless it was cancelled, the pick is repeated over
// the stored corners with the new radius. A successful read with rows and columns refills the
// table, which discards the rows' earlier sets; a failed one keeps the table and brings the
// settings form back for another try.
void TfrmPickCADMainEquipmentMsg::ReIdentifyClosed()
{
    if (!FImageForm || !FLineGranularity)
        return;
    if (!FLineGranularity->IsCancel) {
        const bool read = FImageForm->PickMainEquipentMessage(FBPFirstX, FBPFirstY, FBPSecondX, FBPSecondY,
                                                              FLineGranularity->Radius);
        if (read && FMsg && FMsg->RowCount() > 0 && FMsg->ColCount() > 0) {
            frmSelCompSetView->InitData(CurSysCompStore(), CurUserCompStore(), nullptr, FDataObj, false);
            FillTable();
        } else if (!read) {
            Inform(QStringLiteral("该识别线长设置太大了，请重新调整！"));
            FLineGranularity->show();
        }
    }
    show();
    FImageForm->CaImageMediator().SetPickupMetafileState(pmNone);
}

// Empties the dialog without destroying it. The settings form is a separate window and does not
// disappear with the dialog, so it is hidden explicitly.
void TfrmPickCADMainEquipmentMsg::Clear()
{
    frmTempCompSetProperties->Clear();
    FTable.Clear();
    FGrid->clear();
    FGrid->setRowCount(0);
    FGrid->setColumnCount(0);
    if (FLineGranularity)
        FLineGranularity->hide();
    hide();
}

void TfrmPickCADMainEquipmentMsg::closeEvent(QCloseEvent* AEvent)
{
    // Forgets the last row, so that the first row entered after reopening counts as a new one.
    // Only closing, including the cancel button, comes through here; a plain hide() during a pick
    // does not.
    FLastRow = -1;
    if (FImageForm) {
        // Set before the observers are notified, so that whatever reacts to the notification
        // already finds the new state.
        FImageForm->CaImageMediator().SetShowMainEquipmentForm(true);
        if (FDataObj)
            FDataObj->NotifyObservers(FImageForm);
    }
    TCaPickTableDialog::closeEvent(AEvent);
}

void TfrmPickCADMainEquipmentMsg::DeleteColumns()
{
    const QList<int> cols = SelectedWorkColumns();
    if (cols.isEmpty()
        || MessageDlg(QStringLiteral("是否删除当前所选中的列？"), mtConfirmation, MsgDlgButtons({mbYes, mbNo})) != mrYes)
        return;
    // Columns are removed from last to first so that the remaining indexes stay valid, and the
    // role is read before the removal because afterwards the index denotes another column.
    for (int k = int(cols.size()); k-- > 0;) {
        const QString role = Role(cols[k]);
        // Removing the column clears the rows' set names or models its role gave them; an empty
        // model of a set reads through to its templates, so theirs go too.
        for (int r = 0; role == GModel && r < DataRowCount(); ++r)
            for (int t = 0; t < Row(r)->NewCompSet()->GetTemplateCount(); ++t)
                Row(r)->NewCompSet()->GetTemplateComponent(t)->SetCompModel(QString());
        FTable.RemoveColumn(cols[k]);
    }
    frmTempCompSetProperties->Clear();
    Regrid();
    RefreshGrid();
}

// Allows cells from the first work column up to the one before the last grid column, which leaves
// out the picture and the SubClass column.
bool TfrmPickCADMainEquipmentMsg::CanCopyCell() const
{
    const int col = FGrid->currentColumn();
    return CurrentDataRow() >= 0 && col >= GridColumn(0) && col < FGrid->columnCount() - 1;
}

bool TfrmPickCADMainEquipmentMsg::CanPasteCell() const
{
    const int col = FGrid->currentColumn() - GridColumn(0);
    // Pasting is narrower than copying: the target must be a work column, and the copied cell must
    // come from a column whose heading begins with "Prop".
    return CopyData && CopyData->FieldName.startsWith(QLatin1String("Prop")) && col >= 0 && col < WorkColCount()
        && CurrentDataRow() >= 0;
}

void TfrmPickCADMainEquipmentMsg::CopyCell()
{
    if (!CanCopyCell())
        return;
    const int col = FGrid->currentColumn();
    CopyData = std::make_unique<TMyCopyData>();
    CopyData->FieldName = FGrid->horizontalHeaderItem(col)->text();
    // Text is read only for work columns; for a cell beyond them the copy holds just the heading.
    if (col - GridColumn(0) < WorkColCount())
        CopyData->Text = Cell(CurrentDataRow(), col - GridColumn(0));
}

void TfrmPickCADMainEquipmentMsg::PasteCell()
{
    if (CanPasteCell())
        SetCellText(CurrentDataRow(), FGrid->currentColumn() - GridColumn(0), CopyData->Text);
}
