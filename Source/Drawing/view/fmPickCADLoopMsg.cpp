/*
 * Builds the dialog around the base class's grid, loads a reading into it and ticks the records
 * that lack a loop name. The constructor wires toolbar, context menu and shortcuts to the same
 * action methods, so a command behaves alike from each place. InitData fills FTable and then has
 * Regrid bring the grid up to date. Grid row 0 is not a record, so data row n stands in grid row n
 * + 1; column 1 carries the ticks, and the column after the work columns shows the related set.
 */
#include "Drawing/view/fmPickCADLoopMsg.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "Drawing/recognition/unCaCADMainEquipmentMsg.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

// The captions given to the base are the roles a column can take. Roles are looked up by this
// text, so "回路名称" must read the same here and in SelectEmptyNameRows.
TfrmPickCADLoopMsg::TfrmPickCADLoopMsg(QWidget* AParent)
    : TCaPickTableDialog(AParent, {QStringLiteral("回路名称"), QStringLiteral("主要管线"), QStringLiteral("水平敷设方式"),
                                   QStringLiteral("垂直敷设方式"), QStringLiteral("备注"), QStringLiteral("空")})
{
    setObjectName(QStringLiteral("frmPickCADLoopMsg"));
    setWindowTitle(QStringLiteral("系统回路识别表"));
    FGrid->setObjectName(QStringLiteral("zqgPickedLoopMsg"));
    auto* layout = new QVBoxLayout(this);
    auto* toolbar = new QHBoxLayout;
    const auto tool = [this, toolbar](const char* AName, const QString& AText, const QString& AHint) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(AName));
        b->setText(AText);
        b->setToolTip(AHint);
        toolbar->addWidget(b);
        return b;
    };
    btnRelationCompSet = tool("btnRelationCompSet", QStringLiteral("自动关联构件类"), QStringLiteral("关联主要管线构件类"));
    btnNewCols = tool("btnNewCols", QStringLiteral("新增列"), QStringLiteral("新增列"));
    btnEmptyNameRow = tool("btnEmptyNameRow", QStringLiteral("选中回路名称为空的行"), QStringLiteral("选中回路名称为空的行"));
    btnDelRowCols = tool("btnDelRowCols", QStringLiteral("删除行/列"), QStringLiteral("删除行/列"));
    toolbar->addStretch();
    layout->addLayout(toolbar);
    layout->addWidget(FGrid, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("注：光标定位在单元格按住鼠标左键下拉可复制，下拉过程中按住Ctrl键可递增"), this));
    bottom->addStretch();
    btnOK = new QPushButton(QStringLiteral("确定"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancel = new QPushButton(QStringLiteral("取消"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    bottom->addWidget(btnOK);
    bottom->addWidget(btnCancel);
    layout->addLayout(bottom);
    resize(820, 520);
    connect(btnEmptyNameRow, &QToolButton::clicked, this, [this] { SelectEmptyNameRows(); });
    connect(btnRelationCompSet, &QToolButton::clicked, this, [this] { actRelationCompSet(); });
    // The name shown is the set's own; clearing it lets the row's main line go.
    connect(FGrid, &QTableWidget::cellChanged, this, [this](int ARow, int ACol) {
        // FShowingRelated marks changes to ignore, and row 0 has no record behind it. Only the
        // column just past the work columns is handled, and its position follows WorkColCount as
        // columns come and go.
        if (FShowingRelated || ARow < 1 || ACol != GridColumn(WorkColCount()))
            return;
        const QTableWidgetItem* item = FGrid->item(ARow, ACol);
        // Only blank text changes the record; other text is not stored as a name. Grid row 3 is
        // data row 2, and DataRow may give null.
        if (item && item->text().trimmed().isEmpty())
            if (TCaWorkRow* row = FTable.DataRow(ARow - 1))
                row->SetRelatedCompSet(nullptr);
        ShowRelated(ARow - 1);
    });
    connect(btnNewCols, &QToolButton::clicked, this, [this] { actNewCols(); });
    connect(btnDelRowCols, &QToolButton::clicked, this, [this] {
        // The tooltip serves as the button's state and selects the action. The initial "删除行/列"
        // matches neither text, so a click then does nothing. Changing either wording means
        // changing it here too.
        if (btnDelRowCols->toolTip() == QStringLiteral("删除列"))
            ActDelCols();
        else if (btnDelRowCols->toolTip() == QStringLiteral("删除行"))
            actDeleteRow();
    });
    connect(FGrid, &QTableWidget::itemSelectionChanged, this, [this] { UpdateDeleteButton(); });
    connect(FGrid, &QTableWidget::currentCellChanged, this, [this] { UpdateDeleteButton(); });
    // Ticking a row changes neither the selection nor the current cell, so the tick column needs
    // its own signal.
    connect(FGrid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* AItem) {
        if (AItem->column() == 1)
            UpdateDeleteButton();
    });
    PopupMenu = new QMenu(this);
    const std::pair<QString, void (TfrmPickCADLoopMsg::*)()> actions[] = {
        {QStringLiteral("新增列"), &TfrmPickCADLoopMsg::actNewCols},
        {QStringLiteral("删除行"), &TfrmPickCADLoopMsg::actDeleteRow},
        {QStringLiteral("删除列"), &TfrmPickCADLoopMsg::ActDelCols},
        {QStringLiteral("合并列"), &TfrmPickCADLoopMsg::actMergerCols},
        {QStringLiteral("拆分列"), &TfrmPickCADLoopMsg::actSplitCols},
        {QStringLiteral("复制单元格"), &TfrmPickCADLoopMsg::actCopyCell},
        {QStringLiteral("粘贴单元格"), &TfrmPickCADLoopMsg::actPasteCell},
    };
    for (const auto& [text, slot] : actions)
        connect(PopupMenu->addAction(text), &QAction::triggered, this, slot);
    FGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    // The grid is a scroll area and reports the position relative to its viewport; mapping from
    // the grid itself would shift the menu by the headers.
    connect(FGrid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& P) { PopupMenu->popup(FGrid->viewport()->mapToGlobal(P)); });
    // With WidgetShortcut the keys act only while the grid itself has the focus, so a text editor
    // open in a cell keeps its own copy and paste.
    auto* copy = new QShortcut(QKeySequence::Copy, FGrid, nullptr, nullptr, Qt::WidgetShortcut);
    connect(copy, &QShortcut::activated, this, [this] { actCopyCell(); });
    auto* paste = new QShortcut(QKeySequence::Paste, FGrid, nullptr, nullptr, Qt::WidgetShortcut);
    connect(paste, &QShortcut::activated, this, [this] { actPasteCell(); });
    HorSlst = LayCodeList(QStringLiteral("水平敷设方式"));
    VerSlst = LayCodeList(QStringLiteral("垂直敷设方式"));
    // The two lists are used together or not at all: if one option yields no codes, the other list
    // is emptied as well.
    if (HorSlst.isEmpty() || VerSlst.isEmpty())
        HorSlst = VerSlst = {};
    LayTypeSet = QStringList{QStringLiteral("ACC"), QStringLiteral("ACE"), QStringLiteral("BE"), QStringLiteral("CC"),
                             QStringLiteral("CE"),  QStringLiteral("FC"),  QStringLiteral("FE"), QStringLiteral("SCE"),
                             QStringLiteral("BC"),  QStringLiteral("CLC"), QStringLiteral("CLE"), QStringLiteral("WC"),
                             QStringLiteral("WE"),  QStringLiteral("CT"),  QStringLiteral("MR")};
    InstallLayCells();
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    // reject is virtual, so this reaches the class's own override and Cancel asks the same
    // question as closing the window.
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// The last three parameters are not used. Old rows are cleared first, so a null reading leaves an
// empty table, and a null mediator leaves no project. Build must come before the reading is
// cleared; passing the same reading again would give no rows. The result is always true.
bool TfrmPickCADLoopMsg::InitData(TCaCADMainEquipmentMsg* APickLoopMSGList, TCaImageMediator* AMediator, int, int,
                                  TShiftState)
{
    FCaImageMediator = AMediator;
    FDataObj = AMediator ? AMediator->GetDataObj() : nullptr;
    FTable.Clear();
    if (APickLoopMSGList) {
        FTable.Build(*APickLoopMSGList);
        APickLoopMSGList->Clear();
    }
    Regrid();
    return true;
}

// Needs exactly one name column: with none or several it shows a message and ticks nothing.
// Existing ticks stay, as rows are only added.
void TfrmPickCADLoopMsg::SelectEmptyNameRows()
{
    int names = 0;
    // Each match adds 1, so names tells a missing column (0) from a repeated one (2 or more),
    // which RoleColumn's single index could not.
    for (int c = 0; c < WorkColCount(); ++c)
        names += Role(c).compare(QStringLiteral("回路名称"), Qt::CaseInsensitive) == 0;
    if (names != 1) {
        MessageDlg(names ? QStringLiteral("回路名称只能有一列！") : QStringLiteral("没有设置回路名称一列，请设置！"),
                   mtInformation, MsgDlgButtons({mbOK}));
        return;
    }
    const int name = RoleColumn(QStringLiteral("回路名称"));
    for (int r = 0; r < DataRowCount(); ++r)
        if (Cell(r, name).isEmpty())
            if (QTableWidgetItem* tick = FGrid->item(r + 1, 1))
                tick->setCheckState(Qt::Checked);
}
