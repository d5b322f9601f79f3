/*
 * Edits a project's list of pipe sizes and the largest number of sprinkler heads for each, with
 * defaults per risk rating. InitData must run first: it fills an empty list and takes a copy. From
 * then on edits, deletions and new defaults go straight into the project's list, and the grid is
 * redrawn from it where rows change. OK checks the order of the counts and accepts; otherwise the
 * destructor puts the copy back, so cancelling takes effect when the dialog is destroyed. A second
 * dialog shows examples for the ratings.
 */
#include "Drawing/view/fmSpecSetting.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/project/unCaPipeSizeList.h"
#include "BusiModel/project/unCaProject.h"
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

struct TSizeRow {
    const char16_t* Size;
    // One count per rating, in the order of RiskRatings.
    int Counts[3];
};

// Each column rises strictly from top to bottom, as btnOkClick demands; a new row has to keep
// that, or the untouched defaults would be refused.
constexpr TSizeRow GDefaults[] = {
    {u"DN25", {1, 1, 1}},    {u"DN32", {3, 3, 2}},    {u"DN40", {5, 4, 3}},
    {u"DN50", {10, 8, 6}},   {u"DN65", {18, 12, 10}}, {u"DN80", {48, 32, 30}},
    {u"DN100", {64, 64, 64}}, {u"DN125", {80, 80, 80}}, {u"DN150", {100, 100, 100}},
};

void Inform(const QString& AText) { MessageDlg(AText, mtInformation, MsgDlgButtons({mbOK})); }

// A pipe drawn through the head circle, or stopping at it and going on beyond.
QIcon JointPicture(bool AThrough)
{
    QPixmap pixmap(96, 40);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 2));
    // The circle spans x from 38 to 58, which is where the broken pipe stops and goes on.
    p.drawEllipse(QPointF(48, 20), 10, 10);
    if (AThrough) {
        p.drawLine(QPointF(4, 20), QPointF(92, 20));
    } else {
        p.drawLine(QPointF(4, 20), QPointF(38, 20));
        p.drawLine(QPointF(58, 20), QPointF(92, 20));
    }
    return QIcon(pixmap);
}

} // namespace

// The order is a contract: a position in this list is the combo index, the column of Counts and
// the number kept in SpecGrade. Reordering it would change the meaning of stored projects.
QStringList TfrmSpecSetting::RiskRatings()
{
    return {QStringLiteral("轻危险级"), QStringLiteral("中危险级"), QStringLiteral("严重危险级")};
}

// Replaces the whole list with the defaults of one rating, found by its text. The second rating
// has index 1, so its DN50 row gets 8 heads.
void TfrmSpecSetting::FillDefaults(TCaProject* AProject, const QString& AGrade)
{
    if (!AProject || !AProject->GetSpecList())
        return;
    TCaSpecList* list = AProject->GetSpecList();
    // Cleared before the rating is looked up, so an unknown text leaves the list empty.
    list->Clear();
    const int grade = int(RiskRatings().indexOf(AGrade));
    if (grade < 0)
        return;
    for (const TSizeRow& row : GDefaults) {
        auto item = std::make_unique<TCaSpecItem>();
        item->SetName(QString::fromUtf16(row.Size));
        item->SetQuantity(row.Counts[grade]);
        // The qualified name selects the base class Add, and the move hands the item over to the
        // list.
        list->IOwningList::Add(std::move(item));
    }
}

TfrmSpecSetting::TfrmSpecSetting(QWidget* AParent) : QDialog(AParent)
{
    setObjectName(QStringLiteral("frmSpecSetting"));
    setWindowTitle(QStringLiteral("喷头数与管径规格设置"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    cbRiskRating = new QComboBox(this);
    cbRiskRating->setObjectName(QStringLiteral("cbRiskRating"));
    cbRiskRating->addItems(RiskRatings());
    // The middle rating is the starting choice, and so the one InitData uses for a project whose
    // list is empty.
    cbRiskRating->setCurrentIndex(1);
    top->addWidget(cbRiskRating, 1);
    btnDelete = new QPushButton(QStringLiteral("删除"), this);
    btnDelete->setObjectName(QStringLiteral("btnDelete"));
    btnRestore = new QPushButton(QStringLiteral("恢复默认"), this);
    btnRestore->setObjectName(QStringLiteral("btnRestore"));
    btnTip = new QPushButton(QStringLiteral("危险级别说明"), this);
    btnTip->setObjectName(QStringLiteral("btnTip"));
    for (QPushButton* b : {btnDelete, btnRestore, btnTip})
        top->addWidget(b);
    layout->addLayout(top);
    zqgSpecSetting = new QTableWidget(0, 3, this);
    zqgSpecSetting->setObjectName(QStringLiteral("zqgSpecSetting"));
    zqgSpecSetting->setHorizontalHeaderLabels({QStringLiteral("序号"), QStringLiteral("管径规格"), QStringLiteral("喷头数最大值")});
    zqgSpecSetting->verticalHeader()->hide();
    zqgSpecSetting->setSelectionBehavior(QAbstractItemView::SelectRows);
    zqgSpecSetting->setSelectionMode(QAbstractItemView::SingleSelection);
    layout->addWidget(zqgSpecSetting, 1);
    auto* joint = new QGroupBox(QStringLiteral(" 选择喷头连接方式"), this);
    auto* jointLayout = new QHBoxLayout(joint);
    // Both radio buttons share the group box as parent, which is what makes Qt treat them as
    // exclusive.
    NoAdjust = new QRadioButton(joint);
    NoAdjust->setObjectName(QStringLiteral("NoAdjust"));
    NoAdjust->setChecked(true);
    actNoAdjust = new QToolButton(joint);
    actNoAdjust->setObjectName(QStringLiteral("actNoAdjust"));
    actNoAdjust->setIcon(JointPicture(true));
    actNoAdjust->setIconSize(QSize(96, 40));
    Adjust = new QRadioButton(joint);
    Adjust->setObjectName(QStringLiteral("Adjust"));
    actAdjust = new QToolButton(joint);
    actAdjust->setObjectName(QStringLiteral("actAdjust"));
    actAdjust->setIcon(JointPicture(false));
    actAdjust->setIconSize(QSize(96, 40));
    jointLayout->addWidget(NoAdjust);
    jointLayout->addWidget(actNoAdjust);
    jointLayout->addSpacing(20);
    jointLayout->addWidget(Adjust);
    jointLayout->addWidget(actAdjust);
    jointLayout->addStretch();
    layout->addWidget(joint);
    auto* note = new QLabel(QStringLiteral(" 注意：根据图纸实际情况选择喷头连接方式，有助于提高识别的准确率。"), this);
    note->setStyleSheet(QStringLiteral("color: red"));
    layout->addWidget(note);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    btnOk = new QPushButton(QStringLiteral("确定"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCancel = new QPushButton(QStringLiteral("取消"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    resize(520, 460);

    // Qt emits activated only for a choice by the user, so setting the index in InitData does not
    // refill the list. Choosing the current rating again does emit it and brings its defaults
    // back.
    connect(cbRiskRating, &QComboBox::activated, this, [this] { cbRiskRatingChange(); });
    connect(btnRestore, &QPushButton::clicked, this, [this] { btnRestoreClick(); });
    connect(btnDelete, &QPushButton::clicked, this, [this] { btnDeleteClick(); });
    connect(btnTip, &QPushButton::clicked, this, [this] {
        TfrmSpecSettingTip tip(this);
        tip.exec();
    });
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(NoAdjust, &QRadioButton::clicked, this, [this] { FModified = true; });
    connect(Adjust, &QRadioButton::clicked, this, [this] { FModified = true; });
    // Checking the button from code emits no clicked signal, so the change has to be marked here
    // as well.
    connect(actNoAdjust, &QToolButton::clicked, this, [this] {
        NoAdjust->setChecked(true);
        FModified = true;
    });
    connect(actAdjust, &QToolButton::clicked, this, [this] {
        Adjust->setChecked(true);
        FModified = true;
    });
    // Keeps the row counted from 1. Qt reports -1 when no cell is current, which becomes 0, and
    // btnDeleteClick then ignores it.
    connect(zqgSpecSetting, &QTableWidget::currentCellChanged, this,
            [this](int ARow, int) { FSelectRow = ARow + 1; });
    connect(zqgSpecSetting, &QTableWidget::cellChanged, this, [this](int ARow, int ACol) { CellChanged(ARow, ACol); });
}

TfrmSpecSetting::~TfrmSpecSetting()
{
    // Covers Cancel and closing the window alike. The project must still exist at this point,
    // because the restore writes to its list.
    if (result() != QDialog::Accepted)
        RestoreCopy();
}

void TfrmSpecSetting::RestoreCopy()
{
    if (!FProject || !FProject->GetSpecList())
        return;
    TCaSpecList* list = FProject->GetSpecList();
    // The list is rebuilt with new items from the saved names and counts, so item pointers fetched
    // earlier must not be used afterwards.
    list->Clear();
    for (const auto& [name, count] : FSpecList) {
        auto item = std::make_unique<TCaSpecItem>();
        item->SetName(name);
        item->SetQuantity(count);
        list->IOwningList::Add(std::move(item));
    }
}

void TfrmSpecSetting::InitData(TCaProject* AProject)
{
    FProject = AProject;
    if (!FProject || !FProject->GetSpecList())
        return;
    TCaSpecList* list = FProject->GetSpecList();
    // Only an empty list gets defaults; existing sizes are kept as they are, and just the combo
    // follows the stored rating.
    if (list->Count() == 0) {
        FillDefaults(FProject, cbRiskRating->currentText());
        FProject->SpecGrade = cbRiskRating->currentIndex();
    } else {
        const int grade = FProject->SpecGrade;
        // A stored rating outside the combo falls back to the first entry: with three ratings, 2
        // is kept and 5 becomes 0.
        cbRiskRating->setCurrentIndex(grade >= 0 && grade < cbRiskRating->count() ? grade : 0);
    }
    // Copied after the defaults went in, so cancelling on a project that had no sizes leaves it
    // with the defaults.
    FSpecList.clear();
    for (int i = 0; i < list->Count(); ++i)
        FSpecList.emplace_back(list->GetSpecItem(i)->GetName(), list->GetSpecItem(i)->GetQuantity());
    RefreshGrid();
}

void TfrmSpecSetting::RefreshGrid()
{
    // Filling cells emits cellChanged just as typing does; the flag keeps CellChanged from taking
    // the grid's own text for user input.
    FFilling = true;
    const TCaSpecList* list = FProject ? FProject->GetSpecList() : nullptr;
    const int n = list ? list->Count() : 0;
    zqgSpecSetting->setRowCount(n);
    for (int r = 0; r < n; ++r) {
        const TCaSpecItem* item = list->GetSpecItem(r);
        const QString texts[3] = {QString::number(r + 1), item->GetName(), QString::number(item->GetQuantity())};
        for (int c = 0; c < 3; ++c) {
            auto* cell = new QTableWidgetItem(texts[c]);
            // Only the count can be edited; the row number and the size name are fixed.
            if (c < 2)
                cell->setFlags(cell->flags() & ~Qt::ItemIsEditable);
            // The table takes ownership of the cell and deletes the one it replaces.
            zqgSpecSetting->setItem(r, c, cell);
        }
    }
    FFilling = false;
}

void TfrmSpecSetting::CellChanged(int ARow, int ACol)
{
    // Lets through only user edits of the count column.
    if (FFilling || ACol != 2 || !FProject || !FProject->GetSpecList())
        return;
    // Grid rows and list positions match because RefreshGrid writes them in the same order, so the
    // row serves as the list index.
    TCaSpecItem* item = FProject->GetSpecList()->GetSpecItem(ARow);
    if (!item)
        return;
    FModified = true;
    bool ok = false;
    // Spaces around the number are tolerated; 2.5 or an empty cell is refused as no integer, and 0
    // as too small.
    const int value = zqgSpecSetting->item(ARow, ACol)->text().trimmed().toInt(&ok);
    QString refusal;
    if (!ok)
        refusal = QStringLiteral("喷头数量必须为整数");
    else if (value <= 0)
        refusal = QStringLiteral("喷头数量必须大于0");
    if (!refusal.isEmpty()) {
        Inform(refusal);
        // Putting the old count back is itself a cell change and would call this method again
        // without the flag.
        FFilling = true;
        zqgSpecSetting->item(ARow, ACol)->setText(QString::number(item->GetQuantity()));
        FFilling = false;
        return;
    }
    // Only the single value is checked here. Its order against the neighbouring rows waits for OK,
    // so several counts can be changed one after another.
    item->SetQuantity(value);
}

// Discards the edits and deletions made so far and loads the defaults of the rating now shown.
void TfrmSpecSetting::cbRiskRatingChange()
{
    if (!FProject)
        return;
    FillDefaults(FProject, cbRiskRating->currentText());
    FModified = true;
    RefreshGrid();
}

// Restores the rating's defaults, not the values the project had when the dialog opened.
void TfrmSpecSetting::btnRestoreClick() { cbRiskRatingChange(); }

void TfrmSpecSetting::btnDeleteClick()
{
    if (!FProject || !FProject->GetSpecList())
        return;
    TCaSpecList* list = FProject->GetSpecList();
    // Back to an index counted from 0: the third row, held as 3, is item 2. The range check below
    // also catches a selection the list has outgrown.
    const int index = FSelectRow - 1;
    if (index < 0 || index >= list->Count())
        return;
    // The last size cannot be deleted; an empty list would also be taken by InitData as a sign to
    // load the defaults.
    if (list->Count() == 1) {
        Inform(QStringLiteral("喷淋管规格不允许为空"));
        return;
    }
    list->Delete(index);
    FModified = true;
    // Redrawing renumbers the rows below the deleted one and keeps grid rows equal to list
    // positions.
    RefreshGrid();
}

void TfrmSpecSetting::btnOkClick()
{
    if (!FProject || !FProject->GetSpecList())
        return;
    const TCaSpecList* list = FProject->GetSpecList();
    // Comparing neighbours is enough to prove that the whole list rises strictly. If DN40 and DN50
    // both allow 5 heads, the message names DN50 as having to exceed DN40. A single row passes.
    for (int i = 1; i < list->Count(); ++i) {
        const TCaSpecItem* before = list->GetSpecItem(i - 1);
        const TCaSpecItem* item = list->GetSpecItem(i);
        if (item->GetQuantity() <= before->GetQuantity()) {
            Inform(item->GetName() + QStringLiteral("对应的喷头数量必须大于") + before->GetName()
                   + QStringLiteral("对应的喷头数量"));
            return;
        }
    }
    // A rating chosen in the combo reaches the project only here, after the check, although its
    // default counts are already in the list.
    FProject->SpecGrade = cbRiskRating->currentIndex();
    FAutoAdjust = Adjust->isChecked();
    // The list already holds the edits; this only marks the project as changed, and only if
    // something was touched.
    if (FModified)
        FProject->SetDirty(true);
    accept();
}

TfrmSpecSettingTip::TfrmSpecSettingTip(QWidget* AParent) : QDialog(AParent)
{
    setObjectName(QStringLiteral("frmSpecSettingTip"));
    setWindowTitle(QStringLiteral("危险等级说明"));
    auto* layout = new QVBoxLayout(this);
    // Finer than RiskRatings: the middle and severe ratings are each split into two classes,
    // giving five rows. These texts are display only, and no code matches them against the combo.
    const std::pair<const char16_t*, const char16_t*> rows[] = {
        {u"轻危险级", u"建筑高度为24m及以下的旅馆、办公楼；仅在走道设置闭式系统的建筑等"},
        {u"中危险级 I级",
         u"高层民用建筑：旅馆、办公楼、综合楼、邮政楼、金融电信楼、指挥调度楼、广播电视楼（塔）等；"
         u"公共建筑（含单、多高层）：医院、疗养院；图书馆（书库除外）、档案馆、展览馆（厅）；影剧院、音乐厅和礼堂（舞台除外）"
         u"及其他娱乐场所；火车站和飞机场及码头的建筑；总建筑面积小于5000㎡的商场、总建筑面积小于1000㎡的地下商场等；"
         u"文化遗产建筑：木结构古建筑、国家文物保护单位等；工业建筑：食品、家用电器、玻璃制品等工厂的备料与生产车间等；冷藏库、钢屋架等建筑构件"},
        {u"中危险级 II级",
         u"民用建筑：书库、舞台（葡萄架除外）、汽车停车场、总建筑面积5000㎡及以上的商场、总建筑面积1000㎡及以上的地下商场、"
         u"净空高度不超过8m且物品高度不超过3.5m的自选商场等；工业建筑：棉毛麻丝及化纤的纺织、织物及制品、木材木器及胶合板、"
         u"谷物加工、烟草及制品、饮用酒（啤酒除外）、皮革及制品、造纸及纸制品、制药等工厂的备料与生产车间"},
        {u"严重危险级 I级", u"印刷厂、酒精制品、可燃液体制品等工厂的备料与车间、净空高度不超过8m且物品高度超过3.5m的自选商场等"},
        {u"严重危险级 II级",
         u"易燃液体喷雾操作区域、固体易燃物品、可燃的气溶胶制品、溶剂清洗、喷涂油漆、沥青制品等工厂的备料及生产车间、"
         u"摄影棚、舞台葡萄架下部"},
    };
    // The row count comes from the array, so a further example needs only a new entry.
    Grid = new QTableWidget(int(std::size(rows)), 2, this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setHorizontalHeaderLabels({QStringLiteral("火灾危险等级"), QStringLiteral("设置场所举例")});
    Grid->verticalHeader()->hide();
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setWordWrap(true);
    for (int r = 0; r < int(std::size(rows)); ++r) {
        Grid->setItem(r, 0, new QTableWidgetItem(QString::fromUtf16(rows[r].first)));
        Grid->setItem(r, 1, new QTableWidgetItem(QString::fromUtf16(rows[r].second)));
    }
    Grid->setColumnWidth(0, 120);
    Grid->horizontalHeader()->setStretchLastSection(true);
    Grid->resizeRowsToContents();
    layout->addWidget(Grid);
    resize(640, 420);
}
