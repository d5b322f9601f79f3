/*
 * Lets the user add vertical pipes to one device and edit them in a grid, beside a picture of the
 * pipes around it. InitData takes the device, the shapes and the drawing helpers, backs the device
 * up and fills both sides. Edits, additions and deletions change the device component at once, and
 * the grid is then refilled from the data view, which is bound again after pipes are added or
 * deleted. SetCellValue, CellText, PickList and CurrentRow count rows from 1, Qt and the data view
 * from 0. Leaving other than by OK restores the backup.
 */
#include "BusiModel/systems/ui/unFrmVerticalPipe.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaComponentMemenTo.h"
#include "BusiModel/components/unCaLoopIntf.h"
#include "BusiModel/components/unCaVerticalPipe.h"
#include "BusiModel/expressions/unCondSet.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/geometry/unCaBaseShape.h"
#include "BusiModel/geometry/unCaDrawSetting.h"
#include "BusiModel/geometry/unCaPoint.h"
#include "BusiModel/geometry/unCaPointList.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/project/unCaImageProxy.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/systems/ui/unCaVerticalPipeView.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Forms/component_forms/unFrmComponentDialogs.h"
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QtMath>
#include <cmath>

namespace {

const QColor PictureBackground(0x9E, 0x95, 0x8B);
// Without a proxy nothing limits zooming in but this.
constexpr double FallbackScaleMax = 16.0;

// Columns with a pick list edit through a drop-down; "单位" may also be typed.
class TPipeDelegate : public QStyledItemDelegate {
public:
    // The form is the parent and so frees the delegate; a table does not take over a delegate set
    // on it.
    TPipeDelegate(TfrmVerticalPipe* AForm) : QStyledItemDelegate(AForm), FForm(AForm) { }
    QWidget* createEditor(QWidget* AParent, const QStyleOptionViewItem& AOption, const QModelIndex& AIndex) const override
    {
        const int col = AIndex.column();
        if (col != TfrmVerticalPipe::pcCompName && col != TfrmVerticalPipe::pcUnits && col != TfrmVerticalPipe::pcLoop)
            return QStyledItemDelegate::createEditor(AParent, AOption, AIndex);
        auto* box = new QComboBox(AParent);
        // PickList counts rows from 1, the model from 0.
        box->addItems(FForm->PickList(AIndex.row() + 1, col));
        box->setEditable(col == TfrmVerticalPipe::pcUnits);
        return box;
    }

private:
    TfrmVerticalPipe* FForm;
};

} // namespace

TfrmVerticalPipe::TfrmVerticalPipe(QWidget* AParent)
    : QDialog(AParent), FDataView(std::make_unique<TCaVerticalPipeView>())
{
    setWindowTitle(QStringLiteral("垂直管线设置"));
    resize(925, 602);
    actDelete = new QAction(QStringLiteral("删除"), this);
    actPropertity = new QAction(QStringLiteral("属性"), this);
    actVerticalPipe = new QAction(QStringLiteral("生成立管"), this);
    connect(actDelete, &QAction::triggered, this, &TfrmVerticalPipe::actDeleteExecute);
    connect(actVerticalPipe, &QAction::triggered, this, &TfrmVerticalPipe::actVerticalPipeExecute);
    // Works on the shape the picture's context menu stored in FMouseBaseShape. OnShowModal, when
    // set, runs in place of exec and supplies the result. Observers are told only after OK.
    connect(actPropertity, &QAction::triggered, this, [this] {
        auto* comp = FMouseBaseShape ? TCaBaseVerticalPipe::GetPipeCompByLineShape(FMouseBaseShape) : nullptr;
        if (!comp)
            return;
        TfrmZudProperties properties(this);
        properties.InitData(comp);
        const int result = OnShowModal ? OnShowModal(properties) : properties.exec();
        if (result == QDialog::Accepted && FProject)
            FProject->NotifyObservers(nullptr);
    });

    auto* layout = new QVBoxLayout(this);
    auto* split = new QSplitter(this);
    auto* left = new QWidget(split);
    auto* leftColumn = new QVBoxLayout(left);
    auto* leftHead = new QHBoxLayout;
    leftHead->addWidget(new QLabel(QStringLiteral("立管"), left));
    auto* deleteButton = new QPushButton(QStringLiteral("删除"), left);
    connect(deleteButton, &QPushButton::clicked, actDelete, &QAction::trigger);
    leftHead->addStretch();
    leftHead->addWidget(deleteButton);
    leftColumn->addLayout(leftHead);
    auto* leftSplit = new QSplitter(Qt::Vertical, left);
    zqgParamExpr = new QTableWidget(0, pcCount, leftSplit);
    zqgParamExpr->setHorizontalHeaderLabels({QStringLiteral("序号"), QStringLiteral("名称"), QStringLiteral("表达式"),
                                             QStringLiteral("调整值"), QStringLiteral("结果"), QStringLiteral("单位"),
                                             QStringLiteral("系统编号")});
    // The loop runs to pcCount, so a new column needs an entry here, in the header labels, in
    // FieldOfColumn and in the texts of FillGrid, all in the same order. Each width gets 8 more
    // pixels: the first column is 38 wide.
    const int widths[] = {30, 130, 144, 48, 64, 36, 100};
    for (int c = 0; c < pcCount; ++c)
        zqgParamExpr->setColumnWidth(c, widths[c] + 8);
    zqgParamExpr->verticalHeader()->hide();
    zqgParamExpr->verticalHeader()->setDefaultSectionSize(18);
    zqgParamExpr->setItemDelegate(new TPipeDelegate(this));
    zqgParamExpr->setContextMenuPolicy(Qt::CustomContextMenu);
    frmCompInputParam = new TfrmCompInputParam(leftSplit);
    // Decides which parameters of the selected pipe the lower panel offers: those of type
    // pitDispose except the start and end elevations. "是否超高" is offered only in a budget project.
    // The later tests read param only when CanBind is true, which implies the cast succeeded.
    frmCompInputParam->SetBeforeItemBind([this](TObject* AItem, bool& CanBind) {
        auto* param = dynamic_cast<TCaCompParam*>(AItem);
        CanBind = param && param->GetParamInputType() == pitDispose && param->GetName() != QStringLiteral("起点标高")
                  && param->GetName() != QStringLiteral("终点标高");
        if (CanBind && param->GetName().compare(QStringLiteral("是否超高"), Qt::CaseInsensitive) == 0)
            CanBind = FProject && FProject->PrjIsBudget();
    });
    leftColumn->addWidget(leftSplit, 1);

    auto* right = new QWidget(split);
    auto* rightColumn = new QVBoxLayout(right);
    rightColumn->addWidget(new QLabel(QStringLiteral("选择水平管线"), right));
    imgExample = new QLabel(right);
    imgExample->setMinimumSize(300, 300);
    imgExample->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    imgExample->setContextMenuPolicy(Qt::CustomContextMenu);
    // Wheel, mouse, enter and resize events of the label reach eventFilter this way, without a
    // label class of their own.
    imgExample->installEventFilter(this);
    rightColumn->addWidget(imgExample, 1);
    rightColumn->addWidget(new QLabel(QStringLiteral("提示：双击管线添加到左侧立管列表"), right));
    chkApplytoAll = new QCheckBox(QStringLiteral("应用到所有相连管线"), right);
    chkApplytoAll->hide();
    btnBtnApplytoAll = new QPushButton(QStringLiteral("应用到所有相连管线"), right);
    rightColumn->addWidget(chkApplytoAll);
    rightColumn->addWidget(btnBtnApplytoAll);
    split->addWidget(left);
    split->addWidget(right);
    split->setSizes({520, 405});
    layout->addWidget(split, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    btnOk = new QPushButton(QStringLiteral("确定"), this);
    btnCancel = new QPushButton(QStringLiteral("取消"), this);
    bottom->addWidget(btnOk);
    bottom->addWidget(btnCancel);
    layout->addLayout(bottom);

    // The backup is dropped before accept, so done finds nothing to restore and the edits stay.
    connect(btnOk, &QPushButton::clicked, this, [this] {
        FBackupComponent.reset();
        accept();
    });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnBtnApplytoAll, &QPushButton::clicked, this, &TfrmVerticalPipe::ApplyToAllPipes);
    connect(chkApplytoAll, &QCheckBox::clicked, this, [this](bool AChecked) {
        if (!AChecked)
            return;
        // The box acts as a button and goes back to unchecked each time. setChecked emits no
        // clicked signal, so this does not call the handler again.
        chkApplytoAll->setChecked(false);
        ApplyToAllPipes();
    });
    connect(zqgParamExpr, &QTableWidget::cellChanged, this, &TfrmVerticalPipe::ItemChanged);
    connect(zqgParamExpr, &QTableWidget::currentCellChanged, this, [this] {
        // While FillGrid runs, rows may exist whose cells are not filled yet, so the parameter
        // panel waits; the callers deal with the selection after the fill.
        if (!FFilling)
            ShowSelectedParams();
        actDelete->setEnabled(CurrentRow() > 0);
    });
    connect(zqgParamExpr, &QWidget::customContextMenuRequested, this, [this](const QPoint& APos) {
        if (!FDeviceComponent || FDeviceComponent->Count() == 0)
            return;
        QMenu menu(this);
        menu.addAction(actDelete);
        menu.exec(zqgParamExpr->viewport()->mapToGlobal(APos));
    });
    connect(zqgParamExpr, &QTableWidget::cellDoubleClicked, this, [this](int ARow, int ACol) {
        if (ACol != pcParamExpr)
            return;
        TCaVerticalPipeViewItem* item = FDataView->Row(ARow);
        if (!item)
            return;
        TfrmModiExpr editor(this);
        editor.InitData(item->GetDataObj(), item->GetParamExpr(), false);
        const int result = OnShowModal ? OnShowModal(editor) : editor.exec();
        // The edited expression takes the same route as a typed cell, so the device is
        // recalculated and the grid refilled. ARow comes from Qt and counts from 0, hence the + 1.
        if (result == QDialog::Accepted)
            SetCellValue(ARow + 1, FieldOfColumn(pcParamExpr), editor.FExpr);
    });
    connect(imgExample, &QWidget::customContextMenuRequested, this, [this](const QPoint& APos) {
        // The shape has to be stored before the menu opens, since both actions read it when
        // triggered. Away from any shape the two entries are hidden.
        FMouseBaseShape = GetShapeUnderCursor(APos);
        actPropertity->setVisible(FMouseBaseShape);
        actVerticalPipe->setVisible(FMouseBaseShape);
        QMenu menu(this);
        menu.addAction(actVerticalPipe);
        menu.addSeparator();
        menu.addAction(actPropertity);
        menu.exec(imgExample->mapToGlobal(APos));
    });
    actDelete->setEnabled(false);
}

TfrmVerticalPipe::~TfrmVerticalPipe()
{
    // The controller goes back to no operation.
    if (FCaImageMediator)
        FCaImageMediator->SetOpFunc(opNone);
}

QString TfrmVerticalPipe::FieldOfColumn(int ACol)
{
    static const char* const fields[] = {"Index", "CompName", "ParamExpr", "AdjTag", "ParamResult", "Units", "Loop"};
    // A column out of range gives an empty name, which SetCellValue refuses as an unknown field.
    return ACol >= 0 && ACol < pcCount ? QString::fromLatin1(fields[ACol]) : QString();
}

QString TfrmVerticalPipe::PipeLengthFieldName() const { return FDataView->GetPipeLengthFieldName(); }

bool TfrmVerticalPipe::InitData(TObject* AProject, TObject* ADeviceShape, const QPointF& ADevicePoint,
                                const std::vector<TObject*>& AShapeList, TCaImageMediator* ACaImageMediator,
                                TCaImageProxy* AProxy)
{
    FProject = dynamic_cast<TCaProject*>(AProject);
    FShapeList = AShapeList;
    FDeviceShape = ADeviceShape;
    FDeviceComponent = TCaBaseVerticalPipe::GetPipeCompByLineShape(ADeviceShape);
    // Values are calculated before the backup is taken, so a later restore brings back calculated
    // ones.
    if (auto* comp = dynamic_cast<TCaComponent*>(FDeviceComponent))
        comp->CalculateValue();
    // The data view must know the length field before RefreshVerticalPipeList binds it.
    InitPipeLengthFieldName();
    if (FDeviceComponent) {
        FBackupComponent = std::make_unique<TCaComponentMemenTo>();
        FBackupComponent->MemenTo(FDeviceComponent);
    }
    // Point and proxy must be set before DrawExample, which centres the picture on this point.
    FDevicePoint = ADevicePoint;
    FCaImageMediator = ACaImageMediator;
    FCaImageProxy = AProxy;
    RefreshVerticalPipeList(1);
    DrawExample();
    return true;
}

void TfrmVerticalPipe::InitPipeLengthFieldName()
{
    if (!FDeviceComponent)
        return;
    auto rules = TCaVerticalPipeFactory::GetInstance().CreateVerticalPipeInstanceBySpeciality(FDeviceComponent->GetCompSpec());
    // Without rules for the speciality the view keeps the field name it has.
    if (!rules)
        return;
    const QString subClass = TCaBaseVerticalPipe::SubClassOf(FDeviceComponent);
    // Indoor hydrants and hydrant boxes of the fire speciality read their length from "管长",
    // whatever the rules say; all other devices use the name from the rules.
    if (FDeviceComponent->GetCompSpec() == QStringLiteral("消防")
        && (subClass == QStringLiteral("室内消火栓") || subClass == QStringLiteral("消火栓箱")))
        FDataView->SetPipeLengthFieldName(QStringLiteral("管长"));
    else
        FDataView->SetPipeLengthFieldName(rules->GetPipeLengthFieldName());
}

void TfrmVerticalPipe::RefreshVerticalPipeList(int ARow)
{
    // Binding again is what brings added pipes into the view and drops deleted ones; FillGrid
    // alone only shows the rows the view already has.
    FDataView->SetDataObject(FDeviceComponent);
    FDataView->DataViewBind();
    FillGrid();
    // ARow counts from 1. A row outside the grid, such as 1 when the device has no pipes, selects
    // nothing.
    if (ARow >= 1 && ARow <= zqgParamExpr->rowCount())
        zqgParamExpr->setCurrentCell(ARow - 1, pcCompName);
    ShowSelectedParams();
    actDelete->setEnabled(CurrentRow() > 0);
}

void TfrmVerticalPipe::FillGrid()
{
    // Setting cells emits cellChanged, and ItemChanged would take each of them for an edit by the
    // user without this flag.
    FFilling = true;
    zqgParamExpr->setRowCount(FDataView->Count());
    for (int r = 0; r < FDataView->Count(); ++r) {
        TCaVerticalPipeViewItem* item = FDataView->Row(r);
        const QString texts[] = {QString::number(r + 1), item->GetCompName(), item->GetParamExpr(), item->GetAdjTag(),
                                 item->GetParamResult(), item->GetUnits(),   item->GetLoop()};
        for (int c = 0; c < pcCount; ++c) {
            auto* cell = new QTableWidgetItem(texts[c]);
            Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
            // The row number and the result are derived, so they stay read-only; SetCellValue has
            // no branch for them either.
            if (c != pcIndex && c != pcParamResult)
                flags |= Qt::ItemIsEditable;
            cell->setFlags(flags);
            cell->setTextAlignment((c == pcIndex ? Qt::AlignCenter : c == pcParamResult ? Qt::AlignRight : Qt::AlignLeft)
                                   | Qt::AlignVCenter);
            zqgParamExpr->setItem(r, c, cell);
        }
    }
    FFilling = false;
}

void TfrmVerticalPipe::ShowSelectedParams()
{
    TCaVerticalPipeViewItem* item = FDataView->Row(zqgParamExpr->currentRow());
    // Without a selected row the panel is given null in place of the former pipe.
    frmCompInputParam->InitData(item ? item->GetDataObj() : nullptr);
}

int TfrmVerticalPipe::CurrentRow() const
{
    // Answers the selected row counted from 1, and 0 when there is none; the delete action is
    // enabled on a value above 0.
    return zqgParamExpr->currentRow() >= 0 && zqgParamExpr->currentRow() < zqgParamExpr->rowCount() ? zqgParamExpr->currentRow() + 1 : 0;
}

QString TfrmVerticalPipe::CellText(int ARow, int ACol) const
{
    QTableWidgetItem* item = zqgParamExpr->item(ARow - 1, ACol);
    return item ? item->text() : QString();
}

QStringList TfrmVerticalPipe::PickList(int ARow, int ACol)
{
    QStringList list;
    TCaVerticalPipeViewItem* item = FDataView->Row(ARow - 1);
    if (!item || !item->GetDataObj())
        return list;
    if (ACol == pcCompName) {
        if (auto* sets = FProject ? dynamic_cast<TCaComponentSetList*>(FProject->GetComponentSetList()) : nullptr)
            sets->GetOption(list, item->GetDataObj());
    } else if (ACol == pcUnits) {
        if (SysOptionList)
            if (TOption* option = SysOptionList->GetItemByName(QStringLiteral("单位列表")))
                option->GetCodeList(list);
    } else if (ACol == pcLoop) {
        // The two lists run in parallel: the ID path at an index belongs to the code at the same
        // index. Both are loaded afresh for the speciality of this row's pipe.
        FLoopCodeList.clear();
        FLoopIDPathList.clear();
        if (auto* loops = FProject ? dynamic_cast<ICaLoopList*>(FProject->GetLoopList(item->GetDataObj()->GetCompSpec())) : nullptr)
            loops->GetRecordList(FLoopCodeList, FLoopIDPathList);
        list = FLoopCodeList;
        // The current code is added to the copy only, not to FLoopCodeList. A drop-down that
        // cannot be typed in would otherwise open on its first entry and write that back when
        // closed, changing the system number unasked.
        if (!item->GetLoop().isEmpty() && !list.contains(item->GetLoop()))
            list << item->GetLoop();
    }
    return list;
}

void TfrmVerticalPipe::ItemChanged(int ARow, int ACol)
{
    if (FFilling)
        return;
    // The text is copied now and applied from the event loop, because SetCellValue refills the
    // grid and replaces the very cell that is still reporting its change. The + 1 turns Qt's row
    // into the form's row.
    const QString text = zqgParamExpr->item(ARow, ACol)->text();
    QMetaObject::invokeMethod(this, [this, ARow, ACol, text] { SetCellValue(ARow + 1, FieldOfColumn(ACol), text); },
                              Qt::QueuedConnection);
}

bool TfrmVerticalPipe::SetCellValue(int ARow, const QString& AField, const QString& AValue)
{
    TCaVerticalPipeViewItem* item = FDataView->Row(ARow - 1);
    if (!item)
        return false;
    if (AField == QStringLiteral("CompName")) {
        item->SetCompName(AValue);
    } else if (AField == QStringLiteral("ParamExpr")) {
        item->SetParamExpr(AValue);
    } else if (AField == QStringLiteral("AdjTag")) {
        item->SetAdjTag(AValue);
    } else if (AField == QStringLiteral("Units")) {
        item->SetUnits(AValue);
    } else if (AField == QStringLiteral("Loop")) {
        // An edit may arrive before a drop-down has loaded the codes; PickList is called here just
        // to fill the two lists.
        if (FLoopCodeList.isEmpty())
            PickList(ARow, pcLoop);
        // The appended current code has no ID path: the system number stays as it is.
        const qsizetype at = FLoopCodeList.indexOf(AValue);
        // With codes A and B loaded, B gives index 1 and the second path, while C gives -1. The
        // refill then puts the old text back into the cell.
        if (at < 0 || at >= FLoopIDPathList.size()) {
            FillGrid();
            return false;
        }
        item->SetLoop(FLoopIDPathList[at]);
    } else {
        return false;
    }
    // One changed cell can alter results in other rows, so the whole device is calculated before
    // every row is filled again.
    if (auto* comp = dynamic_cast<TCaComponent*>(FDeviceComponent))
        comp->CalculateValue();
    const int row = zqgParamExpr->currentRow();
    const int col = zqgParamExpr->currentColumn();
    FillGrid();
    // The row and column were read before the refill, so the user stays on the cell just edited.
    zqgParamExpr->setCurrentCell(row, col);
    return true;
}

// --- Adding and deleting -----------------------------------------------------------------------

bool TfrmVerticalPipe::QuerySameSubHandleMode(const QString& Msg, bool& Stop)
{
    // Yes answers true and No answers false; both leave Stop alone, so a run over several pipes
    // goes on. Only Cancel sets Stop, which ends the run.
    const qint32 answer = MessageDlgOwned(Msg, mtConfirmation, MsgDlgButtons({mbYes, mbNo, mbCancel}), this);
    if (answer == mrCancel) {
        Stop = true;
        return false;
    }
    return answer == mrYes;
}

bool TfrmVerticalPipe::CreateVerticalPipeByShape(TObject* AShape, bool& Stop)
{
    TCaBaseComponent* pipe = TCaBaseVerticalPipe::GetPipeCompByLineShape(AShape);
    if (!FDeviceComponent || !pipe)
        return false;
    // The rules follow the speciality of the pipe, not that of the device.
    auto rules = TCaVerticalPipeFactory::GetInstance().CreateVerticalPipeInstanceBySpeciality(pipe->GetCompSpec());
    if (!rules)
        return false;
    QString error;
    // The rules add the pipe to the device and ask through the callback when they need a decision.
    // Stop is filled in for ApplyToAllPipes, while a text left in error is shown here, whatever
    // the result.
    const bool done = rules->AddVerticalSubCompToDeviceComp(
        FDeviceComponent, AShape, [this](const QString& AMsg, bool& AStop) { return QuerySameSubHandleMode(AMsg, AStop); },
        Stop, error, false);
    if (!error.isEmpty())
        MessageDlgOwned(error, mtInformation, MsgDlgButtons({mbOK}), this);
    return done;
}

void TfrmVerticalPipe::ApplyToAllPipes()
{
    bool stop = false;
    bool any = false;
    for (TObject* shape : FShapeList) {
        // The call stands before "|| any" on purpose: the other way round, the first success would
        // keep every later shape from being tried.
        any = CreateVerticalPipeByShape(shape, stop) || any;
        if (stop)
            break;
    }
    // Cancel only ends the loop; pipes added before it stay, so the grid still has to show them.
    // One refresh at the end covers them all.
    if (any)
        RefreshVerticalPipeList(1);
}

void TfrmVerticalPipe::actVerticalPipeExecute()
{
    if (!FMouseBaseShape)
        return;
    bool stop = false;
    CreateVerticalPipeByShape(FMouseBaseShape, stop);
    RefreshVerticalPipeList(zqgParamExpr->rowCount());
}

void TfrmVerticalPipe::AddPipeUnderCursor(const QPoint& APos)
{
    if (TObject* shape = GetShapeUnderCursor(APos)) {
        bool stop = false;
        CreateVerticalPipeByShape(shape, stop);
    }
    RefreshVerticalPipeList(zqgParamExpr->rowCount());
}

void TfrmVerticalPipe::actDeleteExecute()
{
    TCaVerticalPipeViewItem* item = FDataView->Row(zqgParamExpr->currentRow());
    if (!item || !FDeviceComponent)
        return;
    TCaBaseComponent* sub = item->GetDataObj();
    // The pipe reports its deletion while it still belongs to the device; Remove comes after that.
    if (auto* comp = dynamic_cast<TCaComponent*>(sub))
        comp->NotifyTerminalsDel();
    FDeviceComponent->Remove(sub);
    // The view's rows still point to the removed pipe until they are bound again.
    RefreshVerticalPipeList(1);
}

TObject* TfrmVerticalPipe::GetShapeUnderCursor(const QPoint& APos) const
{
    // Turns a picture position into a drawing position, the reverse of toPicture in DrawExample.
    // In a label 300 wide, at scale 2 and with the device at x 100, a cursor at 170 gives (170 -
    // 150) / 2 + 100 = 110.
    const double x = (APos.x() - imgExample->width() / 2.0) / FScale + FDevicePoint.x();
    const double y = (APos.y() - imgExample->height() / 2.0) / FScale + FDevicePoint.y();
    for (TObject* object : FShapeList)
        if (auto* shape = dynamic_cast<TCaBaseShape*>(object)) {
            const TCaPointHitState hit = shape->PointHitShape(float(x), float(y), float(FScale));
            // The first shape in list order that is hit wins where several overlap.
            if (hit == phPoint || hit == phShape)
                return object;
        }
    return nullptr;
}

// --- Picture -----------------------------------------------------------------------------------

void TfrmVerticalPipe::Zoom(bool ADown)
{
    const double largest = FCaImageProxy ? FCaImageProxy->GetScaleMax() : FallbackScaleMax;
    // Each step is a factor of 1.1, kept between 1 and the largest scale. With a limit of 16,
    // zooming in from 15 gives 16.5 and so 16; zooming out from 1.05 ends at 1.
    FScale = ADown ? qMax(1.0, RoundTo(FScale / 1.1, -3)) : qMin(largest, RoundTo(FScale * 1.1, -6));
    DrawExample();
}

void TfrmVerticalPipe::DrawExample()
{
    // A label without a size would give a null image that cannot be painted on, so each side is at
    // least one pixel.
    const QSize size = imgExample->size().expandedTo(QSize(1, 1));
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(PictureBackground);
    // The offsets are the picture's top left corner in scaled drawing units: with the device at x
    // 100, scale 2 and a width of 300 this is 200 - 150 = 50, which puts the device in the middle.
    if (FCaImageProxy)
        FCaImageProxy->DrawToView(image, FScale, FDevicePoint.x() * FScale - size.width() / 2.0,
                                  FDevicePoint.y() * FScale - size.height() / 2.0);
    QPainter painter(&image);
    painter.setFont(QFont(QStringLiteral("宋体"), 10));
    // On a CAD page the text follows the drawing's background.
    QColor textColour = Qt::black;
    auto* pages = FProject ? dynamic_cast<TCaBluePrintList*>(FProject->GetBluePrintList()) : nullptr;
    auto* page = pages ? dynamic_cast<TCaBluePrint*>(pages->GetCurBluePrint()) : nullptr;
    if (page && page->IsCAD() && !TCaDrawSetting::GetInstance().GetGraphicsSetting()->GetWhiteBackground())
        textColour = Qt::white;
    painter.setPen(textColour);
    const QPointF centre(size.width() / 2.0, size.height() / 2.0);
    painter.drawEllipse(centre, 4, 4);
    if (auto* comp = dynamic_cast<TCaComponent*>(FDeviceComponent))
        painter.drawText(centre + QPointF(40, -30), comp->GetComponentInfo());
    // Maps drawing coordinates to the picture with the device at the centre: x 110 with the device
    // at 100, scale 2 and centre 150 gives 170. GetShapeUnderCursor must stay its exact reverse,
    // or clicks miss the drawn pipes.
    const auto toPicture = [&](double AX, double AY) {
        return centre + QPointF((AX - FDevicePoint.x()) * FScale, (AY - FDevicePoint.y()) * FScale);
    };
    const float magnification = float(FCaImageProxy ? FCaImageProxy->GetScale() : FScale);
    for (TObject* object : FShapeList) {
        auto* shape = dynamic_cast<TCaDigitizerShape*>(object);
        auto* pipe = dynamic_cast<TCaComponent*>(TCaBaseVerticalPipe::GetPipeCompByLineShape(object));
        TCaPointList* points = shape ? shape->GetPointList() : nullptr;
        // At least two points are needed, because the loop below takes the neighbour of each
        // matching point.
        if (!pipe || !points || points->Count() < 2)
            continue;
        const QString info = pipe->GetComponentInfo();
        if (info.isEmpty())
            continue;
        // The segment at the device: the last point near it starts it (or, the last point, ends it).
        QPointF from = toPicture(FDevicePoint.x(), FDevicePoint.y());
        QPointF to = from;
        QPointF at = from;
        for (int i = 0; i < points->Count(); ++i) {
            TCaPoint* p = points->GetPoint(i);
            // If no point lies near the device, from and to both stay at the centre and the text
            // is drawn there unrotated.
            if (!p->PointInSquare(FDevicePoint.x(), FDevicePoint.y(), magnification))
                continue;
            // With three points and the device at the last one, i is 2 and q is point 1; the
            // segment then runs from point 1 to point 2 and the text is anchored at point 2. At
            // any other point the segment runs on to the next one.
            TCaPoint* q = i + 1 < points->Count() ? points->GetPoint(i + 1) : points->GetPoint(i - 1);
            const bool last = i + 1 == points->Count();
            from = toPicture(last ? q->GetX() : p->GetX(), last ? q->GetY() : p->GetY());
            to = toPicture(last ? p->GetX() : q->GetX(), last ? p->GetY() : q->GetY());
            at = last ? to : from;
        }
        painter.save();
        painter.translate(at);
        if (from != to)
            painter.rotate(qRadiansToDegrees(std::atan2(to.y() - from.y(), to.x() - from.x())));
        painter.drawText(QPointF(12, 5), info);
        painter.restore();
    }
    // Painting has to end before the image is turned into the label's pixmap.
    painter.end();
    imgExample->setPixmap(QPixmap::fromImage(image));
}

bool TfrmVerticalPipe::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    if (AWatched == imgExample) {
        switch (AEvent->type()) {
        case QEvent::Wheel:
            // Turning the wheel towards the user gives a negative delta and zooms out. Returning
            // true keeps the label from handling the event as well.
            Zoom(static_cast<QWheelEvent*>(AEvent)->angleDelta().y() < 0);
            return true;
        case QEvent::MouseButtonDblClick:
            FIsDblClick = true;
            return true;
        case QEvent::MouseButtonPress:
            if (FIsDblClick) {
                FIsDblClick = false;
                AddPipeUnderCursor(static_cast<QMouseEvent*>(AEvent)->position().toPoint());
            }
            break;
        case QEvent::Enter:
            imgExample->setFocus();
            break;
        case QEvent::Resize:
            // The picture is made for one label size and must be redrawn for a new one; before the
            // form is shown, InitData's drawing is enough.
            if (isVisible())
                DrawExample();
            break;
        default:
            break;
        }
    }
    return QDialog::eventFilter(AWatched, AEvent);
}

void TfrmVerticalPipe::done(int AResult)
{
    // Every way out but OK puts the device back as it was.
    if (AResult != QDialog::Accepted && FBackupComponent && FDeviceComponent) {
        // An ECaException during the restore does not keep the dialog from closing. The backup is
        // dropped in either case, so a second call to done restores nothing.
        try {
            FBackupComponent->RestoreTo(FDeviceComponent);
        } catch (const ECaException&) {
        }
        FBackupComponent.reset();
    }
    QDialog::done(AResult);
}
