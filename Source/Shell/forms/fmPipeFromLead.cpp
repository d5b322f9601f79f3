/*
 * Maintains conduit-size rows in one table model and writes them to the handbook database only
 * when OK is pressed. The constructor builds the widgets, hooks up the model's check and change
 * signal, then opens the database; if that fails FDEDB is null, which Add and OK test before they
 * touch the data. New rows come from the fields on the left through btnAddClick, cell edits pass
 * CheckGridText, and both refuse a second row with the same wire type, section, count and conduit
 * material. FIsDataChange decides whether Cancel asks first.
 */
#include "Shell/forms/fmPipeFromLead.h"
#include "BusiModel/foundation/db/unBaseDB.h"
#include "BusiModel/foundation/db/unCaPipeFromLeadTable.h"
#include "BusiModel/foundation/db/unHardwareManual.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

namespace {

constexpr int MaxTextLength = 15;
// The range fills both count boxes and limits edited cells. The message in CheckGridText spells
// out 1 and 8, so it has to follow a change here.
constexpr int MinWires = 1;
constexpr int MaxWires = 8;
constexpr int ColumnWidth = 70;

void Inform(const QString& AText) { MessageDlg(AText, mtInformation, MsgDlgButtons({mbOK})); }

// AValue is compared only after the conversion has succeeded. " 20 " is trimmed and gives 20,
// while "0" and "-5" convert but are refused.
bool IsPositiveWhole(const QString& AText, int& AValue) { return TryStrToInt(AText.trimmed(), AValue) && AValue > 0; }

} // namespace

// The widgets, the menu and the table model get this dialog as parent, so Qt frees them with it.
// The dialog still comes up when the database cannot be opened.
TfrmPipeFromLead::TfrmPipeFromLead(const QString& AProjectFolder, QWidget* AParent)
    : TModalResultDialog(AParent), edtWireType(new QLineEdit(this)), edtWireSection(new QLineEdit(this)),
      cmbNumber(new QComboBox(this)), cmbNumberTo(new QComboBox(this)), edtPipeType(new QLineEdit(this)),
      edtDiameter(new QLineEdit(this)), btnAdd(new QPushButton(QStringLiteral("添加"), this)),
      grdPipeFromLead(new QTableView(this)), pmGrid(new QMenu(this)), btnOK(new QPushButton(QStringLiteral("确定"), this)),
      btnCancel(new QPushButton(QStringLiteral("取消"), this)), tblPipeFromLead(new TCaPipeFromLeadTable(this)),
      splMain(new QSplitter(Qt::Horizontal, this))
{
    setObjectName(QStringLiteral("frmPipeFromLead"));
    setWindowTitle(QStringLiteral("导线穿管最小管径关系表"));
    resize(760, 480);
    edtWireType->setObjectName(QStringLiteral("edtWireType"));
    edtWireSection->setObjectName(QStringLiteral("edtWireSection"));
    cmbNumber->setObjectName(QStringLiteral("cmbNumber"));
    cmbNumberTo->setObjectName(QStringLiteral("cmbNumberTo"));
    edtPipeType->setObjectName(QStringLiteral("edtPipeType"));
    edtDiameter->setObjectName(QStringLiteral("edtDiameter"));
    btnAdd->setObjectName(QStringLiteral("btnAdd"));
    grdPipeFromLead->setObjectName(QStringLiteral("grdPipeFromLead"));
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    // With auto-default on, Enter in one of the line edits could press a button and so add a row
    // or close the dialog.
    for (QPushButton* button : {btnAdd, btnOK, btnCancel})
        button->setAutoDefault(false);
    // The empty first entry means "no range": btnAddClick then adds a row for the count in
    // cmbNumber alone.
    cmbNumberTo->addItem(QString());
    for (int n = MinWires; n <= MaxWires; ++n) {
        cmbNumber->addItem(QString::number(n));
        cmbNumberTo->addItem(QString::number(n));
    }

    auto* left = new QWidget(splMain);
    auto* form = new QFormLayout(left);
    form->addRow(QStringLiteral("导线型号："), edtWireType);
    form->addRow(QStringLiteral("导线规格："), edtWireSection);
    auto* counts = new QHBoxLayout;
    counts->addWidget(cmbNumber, 1);
    counts->addWidget(new QLabel(QStringLiteral("~"), left));
    counts->addWidget(cmbNumberTo, 1);
    form->addRow(QStringLiteral("导线根数："), counts);
    form->addRow(QStringLiteral("导管材质："), edtPipeType);
    form->addRow(QStringLiteral("导管规格："), edtDiameter);
    form->addRow(btnAdd);
    splMain->addWidget(left);
    splMain->addWidget(grdPipeFromLead);
    splMain->setStretchFactor(1, 1);
    // Neither side may be squeezed away.
    splMain->setChildrenCollapsible(false);
    left->setMinimumWidth(11);
    grdPipeFromLead->setMinimumWidth(11);

    tblPipeFromLead->SetTitle(TCaPipeFromLeadTable::colNumber, QStringLiteral("导线根数"));
    tblPipeFromLead->SetTitle(TCaPipeFromLeadTable::colDiameter, QStringLiteral("导管规格"));
    grdPipeFromLead->setModel(tblPipeFromLead);
    grdPipeFromLead->setSelectionBehavior(QAbstractItemView::SelectItems);
    grdPipeFromLead->setSelectionMode(QAbstractItemView::SingleSelection);
    grdPipeFromLead->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                     | QAbstractItemView::AnyKeyPressed);
    grdPipeFromLead->verticalHeader()->setDefaultSectionSize(22);
    grdPipeFromLead->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    for (int c = 0; c < TCaPipeFromLeadTable::colCount; ++c)
        grdPipeFromLead->setColumnWidth(c, ColumnWidth);
    // The level column is hidden only in the view; it still counts in the model's column numbers.
    grdPipeFromLead->setColumnHidden(TCaPipeFromLeadTable::colLevel, true);
    grdPipeFromLead->installEventFilter(this);
    grdPipeFromLead->setContextMenuPolicy(Qt::CustomContextMenu);
    QAction* del = pmGrid->addAction(QStringLiteral("删除"));
    del->setObjectName(QStringLiteral("mniDelete"));
    connect(del, &QAction::triggered, this, &TfrmPipeFromLead::DeleteClick);
    // The position comes in viewport coordinates, as with other scroll areas, so it is mapped from
    // the viewport and not from the grid with its headers. An empty table gets no menu, as it has
    // no row to delete.
    connect(grdPipeFromLead, &QWidget::customContextMenuRequested, this, [this](const QPoint& APos) {
        if (tblPipeFromLead->rowCount() > 0)
            pmGrid->popup(grdPipeFromLead->viewport()->mapToGlobal(APos));
    });
    tblPipeFromLead->OnSetText = [this](int ARow, int AColumn, const QString& AText) {
        return CheckGridText(ARow, AColumn, AText);
    };
    // Covers cell edits. Inserted and removed rows are announced by other model signals, so
    // btnAddClick and DeleteClick set the flag themselves.
    connect(tblPipeFromLead, &QAbstractItemModel::dataChanged, this, [this] { FIsDataChange = true; });

    for (QLineEdit* edit : {edtWireType, edtWireSection, edtPipeType, edtDiameter})
        connect(edit, &QLineEdit::textChanged, this, [this] { LocateByTexts(); });
    connect(btnAdd, &QPushButton::clicked, this, &TfrmPipeFromLead::btnAddClick);
    connect(btnOK, &QPushButton::clicked, this, &TfrmPipeFromLead::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmPipeFromLead::btnCancelClick);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splMain, 1);
    layout->addLayout(buttons);

    const QString path = HardwareManualFileName(AProjectFolder);
    // OpenDB is called only for a file that exists. A null db stays null through the dynamic_cast,
    // so a missing file, a database of another class and a failed opening all end in the one error
    // branch below.
    TBaseDB* db = QFileInfo::exists(path) ? TUniDACFactory::GetInstance()->OpenDB(path) : nullptr;
    FDEDB = dynamic_cast<TUniDACDB*>(db);
    if (FDEDB)
        FDECon = FDEDB->GetUniDACConn();
    if (!FDEDB || !(FDECon.isOpen() || FDECon.open()) || !tblPipeFromLead->OpenAll(FDEDB)) {
        // From here on null means there is no database: btnAddClick returns before inserting, and
        // btnOKClick closes without writing.
        FDEDB = nullptr;
        tblPipeFromLead->Close();
        Inform(QStringLiteral("打开五金手册出错"));
    }
}

TfrmPipeFromLead::~TfrmPipeFromLead() = default;

bool TfrmPipeFromLead::CheckGridText(int ARow, int AColumn, const QString& AText)
{
    FCurFieldName = TCaPipeFromLeadTable::FieldName(AColumn);
    FCurFieldValue = AText;
    const QString text = AText.trimmed();
    if (text.isEmpty()) {
        Inform(QStringLiteral("请输入") + tblPipeFromLead->Title(AColumn));
        return false;
    }
    int value = 0;
    // "8" passes, "9" and "x" are refused; value is compared only when the conversion succeeded.
    if (AColumn == TCaPipeFromLeadTable::colNumber
        && (!TryStrToInt(text, value) || value < MinWires || value > MaxWires)) {
        Inform(QStringLiteral("请控制导线根数范围在1到8之间"));
        return false;
    }
    if (AColumn == TCaPipeFromLeadTable::colDiameter && !IsPositiveWhole(text, value)) {
        Inform(QStringLiteral("请在导管规格中输入大于0的整数！"));
        return false;
    }
    // These four columns together identify a row. The diameter is not part of the key, so changing
    // it from 20 to 25 cannot make a duplicate and needs no search.
    const bool keyField = AColumn == TCaPipeFromLeadTable::colWireType || AColumn == TCaPipeFromLeadTable::colWireSection
                          || AColumn == TCaPipeFromLeadTable::colNumber || AColumn == TCaPipeFromLeadTable::colPipeType;
    if (!keyField)
        return true;
    // The key is the row as it would be after the edit: the new text in the edited column, the
    // stored texts elsewhere. Changing the count of BV / 2.5 / 3 / PVC to 4 searches for BV / 2.5
    // / 4 / PVC.
    QString key[TCaPipeFromLeadTable::colCount];
    for (int c = 0; c < TCaPipeFromLeadTable::colCount; ++c)
        key[c] = c == AColumn ? text : tblPipeFromLead->Text(ARow, c);
    int number = 0;
    (void)TryStrToInt(key[TCaPipeFromLeadTable::colNumber], number);
    if (tblPipeFromLead->LocateNorm(key[TCaPipeFromLeadTable::colWireType], key[TCaPipeFromLeadTable::colWireSection],
                                    number, key[TCaPipeFromLeadTable::colPipeType], -1)
        >= 0) {
        Inform(QStringLiteral("已存在重复的记录！"));
        return false;
    }
    return true;
}

void TfrmPipeFromLead::btnAddClick()
{
    const QString type = edtWireType->text().trimmed();
    const QString section = edtWireSection->text().trimmed();
    const QString material = edtPipeType->text().trimmed();
    const QString size = edtDiameter->text().trimmed();
    int diameter = 0;
    // The array is evaluated in full before the loop reads it, so diameter is already filled when
    // all checks have passed. The order of the entries decides which message appears, since only
    // the first fault is shown and its field gets the focus.
    const struct {
        bool Fault;
        QLineEdit* Field;
        const char16_t* Message;
    } checks[] = {
        {type.isEmpty(), edtWireType, u"请输入导线型号！"},
        {type.size() > MaxTextLength, edtWireType, u"请将导线型号的长度控制在15个字符以内！"},
        {section.isEmpty(), edtWireSection, u"请输入导线规格！"},
        {section.size() > MaxTextLength, edtWireSection, u"请将导线规格的长度控制在15个字符以内！"},
        {material.isEmpty(), edtPipeType, u"请输入导管材质！"},
        {material.size() > MaxTextLength, edtPipeType, u"请将导管材质的长度控制在15个字符以内！"},
        {size.isEmpty(), edtDiameter, u"请输入导管规格！"},
        {!size.isEmpty() && !IsPositiveWhole(size, diameter), edtDiameter, u"请在导管规格中输入大于0的整数！"},
        {size.size() > MaxTextLength, edtDiameter, u"请将导管规格的长度控制在15个字符以内！"},
    };
    for (const auto& check : checks)
        if (check.Fault) {
            Inform(QString::fromUtf16(check.Message));
            check.Field->setFocus();
            return;
        }
    if (!FDEDB)
        return;
    const int first = cmbNumber->currentText().toInt();
    int from = first;
    int to = first;
    // The counts may be given in either order: 5 and 2 give the range 2 to 5, four rows. With the
    // second box empty, from and to both stay at the first count and the loop runs once.
    if (!cmbNumberTo->currentText().isEmpty()) {
        const int second = cmbNumberTo->currentText().toInt();
        from = qMin(first, second);
        to = qMax(first, second);
    }
    for (int n = from; n <= to; ++n) {
        // A count that already has a row is reported and skipped; the remaining counts are still
        // added.
        if (tblPipeFromLead->LocateNorm(type, section, n, material, -1) >= 0) {
            Inform(QStringLiteral("根数为") + QString::number(n) + QStringLiteral("的") + type + QLatin1Char('-') + section
                   + QStringLiteral("对应") + material + QStringLiteral("管的管径已经存在"));
            continue;
        }
        (void)tblPipeFromLead->InsertNorm(type, section, n, material, 1, diameter);
        FIsDataChange = true;
    }
    // The first box decides which row is selected, even when it is the upper end: after 5 and 2 it
    // is the row for 5.
    SelectRow(tblPipeFromLead->LocateNorm(type, section, first, material, -1));
}

// Keeps the current column; without a current cell that column is -1 and becomes 0. A row out of
// range, such as the negative result of a failed search, leaves the selection alone.
void TfrmPipeFromLead::SelectRow(int ARow)
{
    if (ARow < 0 || ARow >= tblPipeFromLead->rowCount())
        return;
    const QModelIndex at = tblPipeFromLead->index(ARow, qMax(0, grdPipeFromLead->currentIndex().column()));
    grdPipeFromLead->setCurrentIndex(at);
    grdPipeFromLead->scrollTo(at);
}

// Runs at each change of a text. Cells must equal the trimmed texts exactly, so a half-typed type
// finds nothing, and without a match the selection stays where it was.
void TfrmPipeFromLead::LocateByTexts()
{
    const struct {
        QLineEdit* Edit;
        int Column;
    } fields[] = {{edtWireType, TCaPipeFromLeadTable::colWireType},
                  {edtWireSection, TCaPipeFromLeadTable::colWireSection},
                  {edtPipeType, TCaPipeFromLeadTable::colPipeType},
                  {edtDiameter, TCaPipeFromLeadTable::colDiameter}};
    bool any = false;
    for (const auto& field : fields)
        any = any || !field.Edit->text().trimmed().isEmpty();
    // With no text at all every row would match, and clearing the last field would move the
    // selection to the first row.
    if (!any)
        return;
    for (int r = 0; r < tblPipeFromLead->rowCount(); ++r) {
        bool match = true;
        for (const auto& field : fields) {
            const QString text = field.Edit->text().trimmed();
            if (!text.isEmpty() && tblPipeFromLead->Text(r, field.Column) != text)
                match = false;
        }
        if (match) {
            SelectRow(r);
            return;
        }
    }
}

void TfrmPipeFromLead::DeleteClick()
{
    const int row = grdPipeFromLead->currentIndex().row();
    if (row < 0 || row >= tblPipeFromLead->rowCount())
        return;
    tblPipeFromLead->DeleteNorm(row);
    FIsDataChange = true;
    // The same index now holds the row that followed. If the last one was deleted, the new last is
    // taken: removing index 4 of 5 rows leaves 4, and qMin(4, 3) selects index 3.
    if (tblPipeFromLead->rowCount() > 0)
        SelectRow(qMin(row, tblPipeFromLead->rowCount() - 1));
}

void TfrmPipeFromLead::btnOKClick()
{
    // The open cell editor loses the focus: its edit is committed (and checked) first.
    grdPipeFromLead->setFocus();
    if (FDEDB && !tblPipeFromLead->ApplyUpdates()) {
        // Nothing was written: the changes stay in the dialog for another try.
        MessageDlg(QStringLiteral("保存到五金手册失败！"), mtError, MsgDlgButtons({mbOK}));
        return;
    }
    done(mrOk);
}

void TfrmPipeFromLead::btnCancelClick()
{
    // Unchanged data closes without a question; any answer but Yes keeps the dialog open with its
    // changes.
    if (FIsDataChange
        && MessageDlg(QStringLiteral("取消将不会保存对数据的修改，确定取消吗？"), mtConfirmation, MsgDlgButtons({mbYes, mbNo}))
               != mrYes)
        return;
    tblPipeFromLead->CancelUpdates();
    done(mrCancel);
}

bool TfrmPipeFromLead::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    if (AWatched == grdPipeFromLead && AEvent->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(AEvent);
        const QModelIndex at = grdPipeFromLead->currentIndex();
        // Without a current cell this is false and the keys pass. On the last row Down is
        // swallowed in every column, but Tab only in the diameter column, so it still moves
        // through the other cells.
        const bool lastRow = at.isValid() && at.row() == tblPipeFromLead->rowCount() - 1;
        // The grid never opens a new empty row below the last.
        if (lastRow
            && (key->key() == Qt::Key_Down
                || (key->key() == Qt::Key_Tab && at.column() == TCaPipeFromLeadTable::colDiameter)))
            return true;
    }
    return TModalResultDialog::eventFilter(AWatched, AEvent);
}
