/*
 * Builds a two-pane dialog whose left list holds the distinct materials of one database table and
 * whose right grid holds the sizes of the selected material. The subclass supplies the table, the
 * columns and the size query, and calls LoadMaterials from its own constructor. A change of the
 * list row reruns the size query, and the grid and the open result set keep the same row order. OK
 * or a double click goes through Pick, where the subclass reads the current row before the dialog
 * closes.
 */
#include "Forms/component_forms/unFrmSelMaterialBase.h"
#include "BusiModel/expressions/unCaExprUtils.h"
#include "BusiModel/foundation/db/unBaseDB.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unCaConsts.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// The splitter's panes refuse a size of 10 pixels or less.
constexpr int MinPaneWidth = 11;
}

TfrmSelMaterialBase::TfrmSelMaterialBase(QWidget* AParent, const QString& ACaption, int AClientWidth, QString ATable,
                                         QList<TNormColumn> AColumns, QString ASizeSql)
    : QDialog(AParent), FTable(std::move(ATable)), FColumns(std::move(AColumns)), FSizeSql(std::move(ASizeSql))
{
    setWindowTitle(ACaption);
    auto* layout = new QVBoxLayout(this);
    spl1 = new QSplitter(Qt::Horizontal, this);
    spl1->setObjectName(QStringLiteral("spl1"));
    spl1->setHandleWidth(6);
    spl1->setChildrenCollapsible(false);
    LstMaterial = new QListWidget(spl1);
    LstMaterial->setObjectName(QStringLiteral("LstMaterial"));
    LstMaterial->setMinimumWidth(MinPaneWidth);
    grdNorm = new QTableWidget(0, int(FColumns.size()), spl1);
    grdNorm->setObjectName(QStringLiteral("grdNorm"));
    grdNorm->setMinimumWidth(MinPaneWidth);
    grdNorm->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdNorm->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdNorm->setSelectionMode(QAbstractItemView::SingleSelection);
    grdNorm->verticalHeader()->setDefaultSectionSize(18);
    for (int c = 0; c < FColumns.size(); ++c) {
        grdNorm->setHorizontalHeaderItem(c, new QTableWidgetItem(FColumns[c].Title));
        grdNorm->setColumnWidth(c, FColumns[c].Width);
    }
    spl1->addWidget(LstMaterial);
    spl1->addWidget(grdNorm);
    spl1->setStretchFactor(1, 1);
    // The left pane takes 169 pixels and the handle 6, so a client width of 382 leaves 207 for the
    // grid.
    spl1->setSizes({169, AClientWidth - 169 - 6});
    layout->addWidget(spl1, 1);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* btnOK = buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    QPushButton* btnCancel = buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    layout->addWidget(buttons);
    resize(AClientWidth, 360);
    connect(btnOK, &QPushButton::clicked, this, &TfrmSelMaterialBase::Pick);
    connect(btnCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
    connect(grdNorm, &QTableWidget::cellDoubleClicked, this, [this](int, int) { Pick(); });
    connect(LstMaterial, &QListWidget::currentRowChanged, this, [this](int) { actSelMaterialExecute(); });
    if (AParent && AParent->window())
        move(AParent->window()->geometry().center() - rect().center());
}

TfrmSelMaterialBase::~TfrmSelMaterialBase() = default;

void TfrmSelMaterialBase::LoadMaterials()
{
    const QString path = SysDataPath() + CaConsts::HardwareManualDBFile;
    // The path is tested first, so an absent file ends in the message below and leaves both panes
    // empty.
    FDECon = QFileInfo::exists(path) ? TUniDACFactory::GetInstance()->OpenDB(path) : nullptr;
    if (!FDECon) {
        MessageDlgOwned(QStringLiteral("打开五金手册出错"), mtError, MsgDlgButtons({mbOK}), this);
        return;
    }
    FDataSet = FDECon->Query(QStringLiteral("SELECT DISTINCT \"MaterCode\" FROM \"%1\" ORDER BY \"MaterCode\"").arg(FTable));
    FNormLst.clear();
    for (; FDataSet && !FDataSet->Eof(); FDataSet->Next())
        FNormLst.append(FDataSet->Field(0).toString());
    // With the signal blocked, setCurrentRow does not run the size query through
    // currentRowChanged; the direct call at the end runs it once, and also when the list is empty.
    const QSignalBlocker block(LstMaterial);
    LstMaterial->addItems(FNormLst);
    if (LstMaterial->count() > 0)
        LstMaterial->setCurrentRow(0);
    actSelMaterialExecute();
}

QString TfrmSelMaterialBase::SelectedMaterial() const
{
    const QListWidgetItem* item = LstMaterial->currentItem();
    return item ? item->text().trimmed() : QString();
}

void TfrmSelMaterialBase::actSelMaterialExecute()
{
    FDataSetNorm.reset();
    grdNorm->setRowCount(0);
    const QString material = SelectedMaterial();
    if (material.isEmpty() || !FDECon)
        return;
    FDataSetNorm = FDECon->Query(FSizeSql, {material});
    if (!FDataSetNorm)
        return;
    grdNorm->setRowCount(FDataSetNorm->GetRecordCount());
    for (int r = 0; !FDataSetNorm->Eof(); FDataSetNorm->Next(), ++r)
        for (int c = 0; c < FColumns.size(); ++c) {
            // Cells show two decimals, so a pick reads the record instead: 1.125 must not come
            // back shortened.
            auto* item = new QTableWidgetItem(FloatToStrFixed(FDataSetNorm->FieldByName(FColumns[c].Field).toDouble(), 2));
            item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            grdNorm->setItem(r, c, item);
        }
    SetCurrentNormRow(0);
}

// Falls back to row 0 when the grid has no current row, so a result with records yields a pick
// even if nothing was clicked.
int TfrmSelMaterialBase::CurrentNormRow() const
{
    if (!FDataSetNorm || FDataSetNorm->IsEmpty())
        return -1;
    const int row = grdNorm->currentRow();
    return row >= 0 && row < FDataSetNorm->GetRecordCount() ? row : 0;
}

void TfrmSelMaterialBase::SetCurrentNormRow(int ARow)
{
    if (ARow >= 0 && ARow < grdNorm->rowCount())
        grdNorm->setCurrentCell(ARow, 0);
}

// Grid rows and records run in the same order, so the record is reached by rewinding and stepping
// row times: row 2 takes two steps from the first. The call moves the shared record position,
// which a caller iterating DataSetNorm has to rewind.
QString TfrmSelMaterialBase::CurrentNumberText(const QString& AField) const
{
    const int row = CurrentNormRow();
    if (row < 0)
        return QStringLiteral("0");
    FDataSetNorm->First();
    for (int i = 0; i < row; ++i)
        FDataSetNorm->Next();
    return FloatToStr(RoundFloat(FDataSetNorm->FieldByName(AField).toDouble(), -3));
}

// DoPick comes first, since a caller resumes once done ends the dialog and then reads the stored
// values.
void TfrmSelMaterialBase::Pick()
{
    DoPick();
    done(mrOk);
}
