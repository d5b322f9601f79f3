/*
 * Shows and edits the conduit diameters for 2 to 8 wires of one wire type, section and pipe type.
 * The constructor opens the database and leaves FDEDB null on failure, which makes InitData do
 * nothing. InitData first inserts the missing rows straight into the database and then opens the
 * model on them; edits in the grid stay in the model until ApplyUpdates or CancelUpdates. Typed
 * text passes two gates: the event filter drops keys that are not digits, and CheckData judges the
 * whole text before the model stores it.
 */
#include "Drawing/recognition/forms/unFrmWearTubeSettingFrame.h"
#include "BusiModel/foundation/db/unBaseDB.h"
#include "BusiModel/foundation/db/unHardwareManual.h"
#include "BusiModel/foundation/unMessageHook.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/foundation/db/unCaPipeFromLeadTable.h"
#include <QFileInfo>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QTableView>
#include <QVBoxLayout>

namespace {

void Inform(const QString& AText) { MessageDlg(AText, mtInformation, MsgDlgButtons({mbOK})); }

// A text typed that is neither a digit nor a control character (backspace, Enter, Escape...).
bool IsRefusedText(const QString& AText)
{
    // One bad character refuses the whole text, so a minus sign or a decimal point cannot be
    // typed. Keys without text, such as the arrows, give an empty string and pass.
    for (QChar c : AText)
        if (!c.isNull() && c.category() != QChar::Other_Control && (c < QLatin1Char('0') || c > QLatin1Char('9')))
            return true;
    return false;
}

} // namespace

TfrmWearTubeSettingFrame::TfrmWearTubeSettingFrame(const QString& AProjectFolder, QWidget* AParent) : QFrame(AParent)
{
    setObjectName(QStringLiteral("frmWearTubeSettingFrame"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    grdNorm = new QTableView(this);
    grdNorm->setObjectName(QStringLiteral("grdNorm"));
    DataSetNorm = new TCaPipeFromLeadTable(this);
    grdNorm->setModel(DataSetNorm);
    grdNorm->setItemDelegate(new TCaWearTubeGridDelegate(this));
    grdNorm->setEditTriggers(QAbstractItemView::AllEditTriggers);
    grdNorm->setSelectionMode(QAbstractItemView::SingleSelection);
    grdNorm->verticalHeader()->setDefaultSectionSize(22);
    grdNorm->verticalHeader()->hide();
    grdNorm->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Covers keys pressed while the grid itself has the focus; an open editor is a separate widget
    // and gets the same filter from the delegate's createEditor.
    grdNorm->installEventFilter(this);
    layout->addWidget(grdNorm);
    DataSetNorm->OnSetText = [this](int ARow, int AColumn, const QString& AText) {
        return DataSetNormDiameterSetText(ARow, AColumn, AText);
    };
    connect(DataSetNorm, &QAbstractItemModel::dataChanged, this, &TfrmWearTubeSettingFrame::dsNormDataChange);
    connect(DataSetNorm, &QAbstractItemModel::modelReset, this, &TfrmWearTubeSettingFrame::dsNormDataChange);

    const QString path = HardwareManualFileName(AProjectFolder);
    // A missing file, a database of another class and a connection that will not open all end in
    // the branch below, with FDEDB null as the single sign of failure.
    TBaseDB* db = QFileInfo::exists(path) ? TUniDACFactory::GetInstance()->OpenDB(path) : nullptr;
    FDEDB = dynamic_cast<TUniDACDB*>(db);
    if (FDEDB)
        FDECon = FDEDB->GetUniDACConn();
    if (!FDEDB || !(FDECon.isOpen() || FDECon.open())) {
        FDEDB = nullptr;
        ShowMessageBox(QStringLiteral("打开五金手册出错"), QString(), mbiInformation);
    }
}

TfrmWearTubeSettingFrame::~TfrmWearTubeSettingFrame() = default;

bool TfrmWearTubeSettingFrame::ExistsNorm(const QString& AWireType, const QString& AWireSection, int ANumber,
                                          const QString& APipeType)
{
    // Uses FDEDB unchecked; InitData, the caller, has already returned when it is null.
    std::unique_ptr<TDBDataSet> rows =
        FDEDB->Query(QStringLiteral("SELECT \"Number\" FROM \"TEquPipeFromLead\" WHERE \"WireType\" = ? AND "
                                    "\"WireSection\" = ? AND \"Number\" = ? AND \"PipeType\" = ?"),
                     {AWireType, AWireSection, ANumber, APipeType});
    // A failed query counts as a row there: nothing is added on a guess.
    return !rows || !rows->Eof();
}

void TfrmWearTubeSettingFrame::InsertNorm(const QString& AWireType, const QString& AWireSection, int ANumber,
                                          const QString& APipeType, const QString& ADiameter)
{
    // An empty key or a size that is not a plain number adds no row: "25" is stored as 25, while
    // "SC20" is skipped without a message.
    double diameter = 0;
    if (AWireType.isEmpty() || AWireSection.isEmpty() || APipeType.isEmpty() || ADiameter.isEmpty() ||
        !TryStrToFloat(ADiameter.trimmed(), diameter))
        return;
    (void)FDEDB->ExecSql(QStringLiteral("INSERT INTO \"TEquPipeFromLead\" (\"WireType\", \"WireSection\", \"Number\", "
                                        "\"PipeType\", \"Level\", \"Diameter\") VALUES (?, ?, ?, ?, ?, ?)"),
                         {AWireType, AWireSection, ANumber, APipeType, 1, diameter});
}

void TfrmWearTubeSettingFrame::FilterNorm(const QString& AWireType, const QString& AWireSection,
                                          const QString& APipeType)
{
    DataSetNorm->Open(FDEDB, AWireType, AWireSection, APipeType);
}

void TfrmWearTubeSettingFrame::InitData(const QString& ALeadType, const QString& ALeadSpec,
                                        const QString& APipeMaterial, const QString& APipeSpec)
{
    if (!FDEDB)
        return;
    // Existing rows keep their diameters: with rows for 2 and 3 wires present, only 4 to 8 are
    // added. This has to come before FilterNorm, so that the model reads the new rows too.
    for (int n = 2; n <= 8; ++n)
        if (!ExistsNorm(ALeadType, ALeadSpec, n, APipeMaterial))
            InsertNorm(ALeadType, ALeadSpec, n, APipeMaterial, APipeSpec);
    FilterNorm(ALeadType, ALeadSpec, APipeMaterial);
}

void TfrmWearTubeSettingFrame::ApplyUpdates()
{
    // The model is not active until InitData has opened it, which does not happen when the
    // database failed to open.
    if (DataSetNorm->Active())
        (void)DataSetNorm->ApplyUpdates();
}

void TfrmWearTubeSettingFrame::CancelUpdates()
{
    if (DataSetNorm->Active())
        DataSetNorm->CancelUpdates();
}

bool TfrmWearTubeSettingFrame::CheckData(const QString& AFieldName, const QString& AText)
{
    const int column = TCaPipeFromLeadTable::IndexOfField(AFieldName);
    if (AText.isEmpty()) {
        // The message names the column of the grid's current cell, and the checked field only when
        // there is no current cell.
        const int selected = grdNorm->currentIndex().isValid() ? grdNorm->currentIndex().column() : column;
        Inform(QStringLiteral("请输入") +
               DataSetNorm->headerData(selected, Qt::Horizontal, Qt::DisplayRole).toString());
        return false;
    }
    qint32 value = 0;
    if (column == TCaPipeFromLeadTable::colNumber) {
        // The same range that InitData fills, 2 and 8 included.
        if (!TryStrToInt(AText.trimmed(), value) || value < 2 || value > 8) {
            Inform(QStringLiteral("请控制导线根数范围在2到8之间"));
            return false;
        }
        return true;
    }
    if (column == TCaPipeFromLeadTable::colDiameter) {
        if (!TryStrToInt(AText.trimmed(), value) || value <= 0) {
            Inform(QStringLiteral("请在导管规格中输入大于0的整数！"));
            return false;
        }
        return true;
    }
    // Reached for fields other than the number and the diameter. While the model is storing a
    // text, FCheckRow names the row; a direct call falls back to the grid's current row, and
    // without a valid row there is nothing to compare.
    const int row = FCheckRow >= 0 ? FCheckRow : grdNorm->currentIndex().row();
    if (row < 0 || row >= DataSetNorm->rowCount())
        return true;
    QString key[4];
    for (int k = 0; k < 4; ++k)
        key[k] = DataSetNorm->Text(row, k);
    // The model still holds the old text at this point, so the new one is put into the key before
    // the search. Changing the wire section, for instance, searches for the row's type, number and
    // pipe type together with the new section.
    if (column >= 0 && column < 4)
        key[column] = AText;
    // A row whose number is not an integer cannot be looked up and is accepted.
    qint32 number = 0;
    if (!TryStrToInt(key[TCaPipeFromLeadTable::colNumber], number))
        return true;
    if (DataSetNorm->LocateNorm(key[0], key[1], number, key[3], row) >= 0) {
        Inform(QStringLiteral("已存在重复的记录！"));
        return false;
    }
    return true;
}

bool TfrmWearTubeSettingFrame::DataSetNormDiameterSetText(int ARow, int AColumn, const QString& AText)
{
    // The row being stored need not be the grid's current one, so it is passed to CheckData
    // through this field and reset afterwards for direct calls.
    FCheckRow = ARow;
    const bool accepted = CheckData(TCaPipeFromLeadTable::FieldName(AColumn), AText);
    FCheckRow = -1;
    return accepted;
}

bool TfrmWearTubeSettingFrame::grdNormKeyPress(QKeyEvent* AEvent)
{
    return IsRefusedText(AEvent->text());
}

void TfrmWearTubeSettingFrame::grdNormDrawColumnCell(QStyleOptionViewItem& AOption, const QModelIndex& AIndex) const
{
    if (AIndex.column() == TCaPipeFromLeadTable::colDiameter)
        AOption.backgroundBrush = QColor::fromRgba(DiameterColor);
}

void TfrmWearTubeSettingFrame::dsNormDataChange()
{
    grdNorm->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grdNorm->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

bool TfrmWearTubeSettingFrame::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    if (AEvent->type() == QEvent::KeyPress && grdNormKeyPress(static_cast<QKeyEvent*>(AEvent)))
        return true;
    // Text from an input method arrives as a commit string rather than a key press and would
    // otherwise get past the digit check. While a text is still being composed the commit string
    // is empty and passes.
    if (AEvent->type() == QEvent::InputMethod && IsRefusedText(static_cast<QInputMethodEvent*>(AEvent)->commitString()))
        return true;
    return QFrame::eventFilter(AWatched, AEvent);
}

QWidget* TCaWearTubeGridDelegate::createEditor(QWidget* AParent, const QStyleOptionViewItem& AOption,
                                               const QModelIndex& AIndex) const
{
    QWidget* editor = QStyledItemDelegate::createEditor(AParent, AOption, AIndex);
    // Without this filter, letters typed into the open editor would not be dropped.
    if (editor)
        editor->installEventFilter(FFrame);
    return editor;
}

void TCaWearTubeGridDelegate::initStyleOption(QStyleOptionViewItem* AOption, const QModelIndex& AIndex) const
{
    // The base call comes first because it fills the option from the model, background included,
    // and would overwrite the diameter colour set by the frame.
    QStyledItemDelegate::initStyleOption(AOption, AIndex);
    FFrame->grdNormDrawColumnCell(*AOption, AIndex);
}
