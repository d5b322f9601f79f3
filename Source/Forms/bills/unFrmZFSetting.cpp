/*
 * Edits the template that ties component subclasses to bill and quota configurations. A subclass
 * chosen in the tree yields its configuration list; a configuration chosen in the grid yields its
 * conditions and is passed to the embedded setting form. FCurConfigList, FCurConfig and
 * FCurCondition hold this selection, each belonging to the one before it, so they must be dropped
 * before their owner is changed or freed. Grid rows stand in list order, and row arguments count
 * from 1, with 0 for none. The template is saved before another one is opened and once when the
 * dialog ends.
 */
#include "Forms/bills/unFrmZFSetting.h"
#include "BusiModel/bills/ui/unCaQDDETreeView.h"
#include "BusiModel/bills/unCaAutoQDDEList.h"
#include "BusiModel/bills/unCaQDDEConfig.h"
#include "BusiModel/component_sets/unCaComponentStore.h"
#include "BusiModel/component_sets/unCaComponentStoreIntf.h"
#include "BusiModel/component_sets/unCaSysComponent.h"
#include "BusiModel/components/unCaCompParam.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/project/unCaProject.h"
#include "Forms/bills/unFrmQDDEFileOper.h"
#include "Forms/bills/unFrmSettingQDDE.h"
#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

// Points to the embedded form of the window constructed last; the window's destructor sets it back
// to null.
TfrmSettingQDDE* frmSettingQDDE = nullptr;

namespace {

const int ColIndex = 0, ColCondition = 1, ColExist = 2;

// The extra characteristics a subclass or category gets; the first rule that matches decides.
QStringList FixedExtras(const QString& ACategory, const QString& ASubClass)
{
    // Subclass rules stand before the category rules here, so a subclass named in this part wins
    // over its category.
    if (ASubClass == QStringLiteral("配电箱"))
        return {QStringLiteral("半周长(m)")};
    if (ASubClass == QStringLiteral("电缆桥架"))
        return {QStringLiteral("高 + 宽")};
    if (ASubClass == QStringLiteral("电缆"))
        return {QStringLiteral("控制电缆芯数")};
    if (ASubClass == QStringLiteral("装饰灯"))
        return {QStringLiteral("安装部位")};
    if (ACategory == QStringLiteral("圆形风管"))
        return {QStringLiteral("风管直径")};
    if (ACategory == QStringLiteral("矩形风管"))
        return {QStringLiteral("长边"), QStringLiteral("周长")};
    if (ACategory == QStringLiteral("给排水、采暖管道"))
        return {QStringLiteral("敷设环境")};
    // These subclasses share one characteristic and are reached only if no rule above matched.
    static const QStringList laid = {QStringLiteral("配管"), QStringLiteral("电气配管"), QStringLiteral("钢管"),
                                     QStringLiteral("硬质PVC管"), QStringLiteral("接地装置")};
    if (laid.contains(ASubClass))
        return {QStringLiteral("明暗配")};
    return {};
}

QComboBox* NewBox(QWidget* AParent, const char* AName, bool AEditable)
{
    auto* box = new QComboBox(AParent);
    box->setObjectName(QString::fromLatin1(AName));
    box->setEditable(AEditable);
    return box;
}

QPushButton* NewButton(QWidget* AParent, QHBoxLayout* ABar, const char* AName, const QString& ACaption)
{
    auto* button = new QPushButton(ACaption, AParent);
    button->setObjectName(QString::fromLatin1(AName));
    ABar->addWidget(button);
    return button;
}

// Surrounding blanks are accepted; an empty text is left to TryStrToFloat.
bool IsNumber(const QString& AText)
{
    double value = 0;
    return TryStrToFloat(AText.trimmed(), value);
}

} // namespace

TfrmZFSetting::TfrmZFSetting(QWidget* AParent) : QDialog(AParent)
{
    setObjectName(QStringLiteral("TfrmZFSetting"));
    setWindowTitle(QStringLiteral("做法配置"));
    // Creates pnlSetQDDE and its layout, which the embedded form is put into below.
    BuildLayout();
    FBackupConfigList = std::make_unique<TCaQDDEConfigList>();
    FSettingForm = std::make_unique<TfrmSettingQDDE>();
    frmSettingQDDE = FSettingForm.get();
    FSettingForm->setParent(pnlSetQDDE);
    pnlSetQDDE->layout()->addWidget(FSettingForm.get());
    // Reparenting hides a widget in Qt, so the form has to be shown explicitly.
    FSettingForm->show();
    resize(1100, 760);
}

TfrmZFSetting::~TfrmZFSetting()
{
    frmSettingQDDE = nullptr;
    // The form has both this pointer and a Qt parent. Destroying it here takes it off the panel's
    // child list, so the panel does not delete it a second time.
    FSettingForm.reset();
}

void TfrmZFSetting::BuildLayout()
{
    auto* root = new QHBoxLayout(this);
    auto* main = new QSplitter(Qt::Horizontal, this);
    root->addWidget(main);

    auto* left = new QWidget(main);
    auto* leftBox = new QVBoxLayout(left);
    leftBox->setContentsMargins(0, 0, 0, 0);
    auto* tools = new QHBoxLayout;
    leftBox->addLayout(tools);
    // Takes the member pointer by reference, so creating the button also fills the field.
    auto tool = [&](QToolButton*& AButton, const char* AName, const QString& AText, const QString& AHint) {
        AButton = new QToolButton(left);
        AButton->setObjectName(QString::fromLatin1(AName));
        AButton->setText(AText);
        AButton->setToolTip(AHint);
        tools->addWidget(AButton);
    };
    tool(rzbtnNew, "rzbtnNew", QStringLiteral("新建"), QStringLiteral("新建模版"));
    tool(rzbtnOpen, "rzbtnOpen", QStringLiteral("打开"), QStringLiteral("打开模版"));
    tool(rzbtnSaveas, "rzbtnSaveas", QStringLiteral("另存"), QStringLiteral("模版另存"));
    tool(btnDownLoad, "btnDownLoad", QStringLiteral("下载"), QStringLiteral("从云端下载模板"));
    tool(btnUpLoad, "btnUpLoad", QStringLiteral("上传"), QStringLiteral("上传到云端"));
    tools->addStretch();
    auto* compGroup = new QGroupBox(QStringLiteral("构件列表"), left);
    auto* compBox = new QVBoxLayout(compGroup);
    RzTVCompList = new QTreeWidget(compGroup);
    RzTVCompList->setObjectName(QStringLiteral("RzTVCompList"));
    RzTVCompList->setHeaderHidden(true);
    RzTVCompList->setContextMenuPolicy(Qt::CustomContextMenu);
    compBox->addWidget(RzTVCompList);
    leftBox->addWidget(compGroup, 1);

    auto* right = new QSplitter(Qt::Vertical, main);
    auto* condGroup = new QGroupBox(QStringLiteral("条件设置"), right);
    auto* condBox = new QVBoxLayout(condGroup);
    auto* configBar = new QHBoxLayout;
    condBox->addLayout(configBar);
    RzbtnAdd = NewButton(condGroup, configBar, "RzbtnAdd", QStringLiteral("新增"));
    RzbtnCopy = NewButton(condGroup, configBar, "RzbtnCopy", QStringLiteral("复制"));
    RzbtnDelete = NewButton(condGroup, configBar, "RzbtnDelete", QStringLiteral("删除"));
    RzbtnMoveUp = NewButton(condGroup, configBar, "RzbtnMoveUp", QStringLiteral("上移"));
    RzbtnMoveDown = NewButton(condGroup, configBar, "RzbtnMoveDown", QStringLiteral("下移"));
    RzBtnHideCondition = NewButton(condGroup, configBar, "RzBtnHideCondition", QStringLiteral("隐藏编辑"));
    configBar->addStretch();
    zqgCondition = new QTreeWidget(condGroup);
    zqgCondition->setObjectName(QStringLiteral("zqgCondition"));
    zqgCondition->setRootIsDecorated(false);
    zqgCondition->setHeaderLabels({QStringLiteral("序号"), QStringLiteral("条件(双击编辑)"), QStringLiteral("标记")});
    zqgCondition->setColumnWidth(ColIndex, 48);
    zqgCondition->setColumnWidth(ColCondition, 420);
    // Double click is used to open the condition editor, so it must not start a cell editor as
    // well.
    zqgCondition->setEditTriggers(QAbstractItemView::NoEditTriggers);
    condBox->addWidget(zqgCondition, 1);

    pnlRuleBottom = new QGroupBox(QStringLiteral("条件编辑"), condGroup);
    pnlRuleBottom->setObjectName(QStringLiteral("pnlRuleBottom"));
    auto* rule = new QHBoxLayout(pnlRuleBottom);
    RzListBoxCharact = new QListWidget(pnlRuleBottom);
    RzListBoxCharact->setObjectName(QStringLiteral("RzListBoxCharact"));
    rule->addWidget(RzListBoxCharact, 1);
    auto* middle = new QVBoxLayout;
    rule->addLayout(middle, 1);
    pgcCondition = new QTabWidget(pnlRuleBottom);
    pgcCondition->setObjectName(QStringLiteral("pgcCondition"));
    tsEqual = new QWidget(pgcCondition);
    tsEqual->setObjectName(QStringLiteral("tsEqual"));
    pgcCondition->addTab(tsEqual, QStringLiteral("取值"));
    auto* equal = new QHBoxLayout(tsEqual);
    cbbCode = NewBox(tsEqual, "cbbCode", false);
    cbbValue = NewBox(tsEqual, "cbbValue", true);
    equal->addWidget(cbbCode);
    equal->addWidget(cbbValue, 1);
    tsRange = new QWidget(pgcCondition);
    tsRange->setObjectName(QStringLiteral("tsRange"));
    pgcCondition->addTab(tsRange, QStringLiteral("范围"));
    auto* range = new QHBoxLayout(tsRange);
    cbbRangeDown = NewBox(tsRange, "cbbRangeDown", false);
    cbbRangeDownValue = NewBox(tsRange, "cbbRangeDownValue", true);
    cbbRangeUp = NewBox(tsRange, "cbbRangeUp", false);
    cbbRangeUpValue = NewBox(tsRange, "cbbRangeUpValue", true);
    range->addWidget(cbbRangeDown);
    range->addWidget(cbbRangeDownValue, 1);
    range->addWidget(new QLabel(QStringLiteral("且"), tsRange));
    range->addWidget(cbbRangeUp);
    range->addWidget(cbbRangeUpValue, 1);
    middle->addWidget(pgcCondition);
    auto* condButtons = new QHBoxLayout;
    middle->addLayout(condButtons);
    btnAdd = NewButton(pnlRuleBottom, condButtons, "btnAdd", QStringLiteral("新增"));
    btnDelete = NewButton(pnlRuleBottom, condButtons, "btnDelete", QStringLiteral("删除"));
    middle->addStretch();
    RzListBoxValueStr = new QListWidget(pnlRuleBottom);
    RzListBoxValueStr->setObjectName(QStringLiteral("RzListBoxValueStr"));
    rule->addWidget(RzListBoxValueStr, 1);
    condBox->addWidget(pnlRuleBottom);
    // Stays hidden until a configuration is double-clicked; RzBtnHideCondition hides it again.
    pnlRuleBottom->hide();

    pnlSetQDDE = new QWidget(right);
    pnlSetQDDE->setObjectName(QStringLiteral("pnlSetQDDE"));
    auto* setBox = new QVBoxLayout(pnlSetQDDE);
    setBox->setContentsMargins(0, 0, 0, 0);
    main->setStretchFactor(1, 3);
    right->setStretchFactor(1, 1);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    N1Copy = PopupMenu1->addAction(QStringLiteral("复制"));
    N1Copy->setObjectName(QStringLiteral("N1Copy"));
    N2Paste = PopupMenu1->addAction(QStringLiteral("粘贴"));
    N2Paste->setObjectName(QStringLiteral("N2Paste"));

    connect(rzbtnNew, &QToolButton::clicked, this, [this] { actNewExecute(); });
    connect(rzbtnOpen, &QToolButton::clicked, this, [this] { actOpenExecute(); });
    connect(rzbtnSaveas, &QToolButton::clicked, this, [this] { actSaveAsExecute(); });
    connect(RzbtnAdd, &QPushButton::clicked, this, [this] { actAddConfigExecute(); });
    connect(RzbtnCopy, &QPushButton::clicked, this, [this] { actCopyConfigExecute(); });
    connect(RzbtnDelete, &QPushButton::clicked, this, [this] { actDeleteConfigExecute(); });
    connect(RzbtnMoveUp, &QPushButton::clicked, this, [this] { actMoveUpExecute(); });
    connect(RzbtnMoveDown, &QPushButton::clicked, this, [this] { actMoveDownExecute(); });
    connect(RzBtnHideCondition, &QPushButton::clicked, pnlRuleBottom, &QWidget::hide);
    connect(btnAdd, &QPushButton::clicked, this, [this] { actaddConditionExecute(); });
    connect(btnDelete, &QPushButton::clicked, this, [this] { actDeleteConditionExecute(); });
    connect(N1Copy, &QAction::triggered, this, [this] { actCopyConfigListExecute(); });
    connect(N2Paste, &QAction::triggered, this, [this] { actPasteConfigListExecute(); });
    connect(PopupMenu1, &QMenu::aboutToShow, this, [this] { PopupMenu1Popup(); });
    // A new tree node refreshes first the characteristics on offer and then the configurations,
    // which also sets the edit state.
    connect(RzTVCompList, &QTreeWidget::currentItemChanged, this, [this] {
        InitCharactList();
        LoadSubClassConfigs();
    });
    connect(RzTVCompList, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& APos) { PopupMenu1->popup(RzTVCompList->viewport()->mapToGlobal(APos)); });
    connect(zqgCondition, &QTreeWidget::currentItemChanged, this, [this] {
        // Refills come with the flag set; the caller then selects a row itself.
        if (FBinding)
            return;
        zqgConditionChange();
        UpdateEditState();
    });
    connect(zqgCondition, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* AItem) {
        // The row index is used directly as the list index, so the grid must be in list order.
        if (AItem && FCurConfigList && FCurConfigList->Item(zqgCondition->indexOfTopLevelItem(AItem)))
            pnlRuleBottom->show();
    });
    connect(zqgCondition, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* AItem, int AColumn) {
        // Only the mark column is written back; the condition text is derived from the conditions
        // and is not parsed.
        if (FBinding || AColumn != ColExist || !FCurConfigList)
            return;
        if (TCaQDDEConfigItem* config = FCurConfigList->Item(zqgCondition->indexOfTopLevelItem(AItem)))
            config->SetExistStr(AItem->text(ColExist));
    });
    connect(RzListBoxValueStr, &QListWidget::currentRowChanged, this, [this](int ARow) {
        // A row without a condition keeps the former choice instead of clearing it.
        if (FCurConfig && FCurConfig->GetConditionList()->Item(ARow))
            FCurCondition = FCurConfig->GetConditionList()->Item(ARow);
    });
}

// --- Initialisation -------------------------------------------------------------------------

void TfrmZFSetting::InitData(TCaProject* AProject)
{
    // Set first, as the caption and the embedded form take their data from the project. The tree
    // is filled before the steps that read its selection.
    FProject = AProject;
    InitTemplateTree();
    UpdateCaption();
    InitCharactList();
    InitOperatorBoxes();
    UpdateEditState();
    FSettingForm->InitProjectData(AProject);
    actlst1Update();
}

void TfrmZFSetting::InitTemplateTree()
{
    // Filling the tree must not start the selection handler, which would load configurations for
    // half-built nodes.
    const QSignalBlocker block(RzTVCompList);
    RzTVCompList->clear();
    if (AutoQDDEList)
        InitTreeData(*AutoQDDEList, RzTVCompList);
}

void TfrmZFSetting::UpdateCaption()
{
    setWindowTitle(QStringLiteral("做法配置-[") + (FProject ? FProject->GetAutoQDDEFileName() : QString()) +
                   QStringLiteral("]"));
}

// Refills the boxes from scratch, so a second InitData does not add the operators twice.
void TfrmZFSetting::InitOperatorBoxes()
{
    cbbCode->clear();
    cbbCode->addItems({QStringLiteral("="), QStringLiteral("≠")});
    cbbCode->setCurrentIndex(0);
    cbbRangeDown->clear();
    cbbRangeDown->addItems({QStringLiteral(">"), QStringLiteral("≥")});
    cbbRangeDown->setCurrentIndex(0);
    cbbRangeUp->clear();
    cbbRangeUp->addItems({QStringLiteral("<"), QStringLiteral("≤")});
    // The upper box starts on ≤ and the lower one on >. Ranges entered with these defaults join
    // without overlap: above 10 up to 20, then above 20 up to 30.
    cbbRangeUp->setCurrentIndex(1);
}

// Counts the parents: 0 for a specification, 1 for a category, 2 for a subclass, -1 without a
// selection. Configurations exist at level 2 only, and callers test for it.
int TfrmZFSetting::SelectedLevel() const
{
    QTreeWidgetItem* node = RzTVCompList->currentItem();
    if (!node)
        return -1;
    int level = 0;
    for (QTreeWidgetItem* up = node->parent(); up; up = up->parent())
        ++level;
    return level;
}

// Valid only at level 2: it reads parent and grandparent without a check, so callers test
// SelectedLevel first.
void TfrmZFSetting::SelectedPath(QString& ASpec, QString& ACategory, QString& ASubClass) const
{
    QTreeWidgetItem* node = RzTVCompList->currentItem();
    ASubClass = node->text(0);
    ACategory = node->parent()->text(0);
    ASpec = node->parent()->parent()->text(0);
}

void TfrmZFSetting::InitCharactList()
{
    // At other levels the old texts stay in the list; UpdateEditState disables it there.
    if (SelectedLevel() != 2)
        return;
    QString spec, category, subClass;
    SelectedPath(spec, category, subClass);
    RzListBoxCharact->clear();
    QStringList texts;
    if (TCaComponentStore* store = CurSysCompStore())
        for (int i = 0; i < store->Count(); ++i) {
            TCaSysComponentSet* set = store->GetSet(i);
            // Specification, category and subclass must all agree. Several sets can match, and
            // their characteristics are merged into one list.
            if (!set || set->GetCompSpec() != spec || set->GetCompCategory() != category ||
                set->GetCompSubClass() != subClass)
                continue;
            // The first component stands for its set; the parameters of the others are not read.
            TCaSysComponent* comp = set->GetSysComp(0);
            TCaCompParamList* params = comp ? comp->GetParamList() : nullptr;
            for (int p = 0; params && p < params->Count(); ++p) {
                TCaCompParam* param = params->GetParam(p);
                if (!param || !param->GetIsSumCharacter())
                    continue;
                const QString units = param->GetUnits();
                // A unit is appended in brackets, as in name[mm]. This text is also the key by
                // which actaddConditionExecute finds a condition, so changing its form would
                // separate stored conditions from the list.
                const QString text = units.isEmpty() ? param->GetName() : param->GetName() + "[" + units + "]";
                if (!texts.contains(text))
                    texts << text;
            }
        }
    // The fixed extras come after the parameters, which leaves a parameter as the preselected row
    // if there is one.
    texts << FixedExtras(category, subClass);
    RzListBoxCharact->addItems(texts);
    if (RzListBoxCharact->count() > 0)
        RzListBoxCharact->setCurrentRow(0);
}

// --- The configuration grid -----------------------------------------------------------------

void TfrmZFSetting::LoadSubClassConfigs()
{
    // Reset first, so a specification or category node ends with an empty grid instead of the
    // configurations of the last subclass.
    FCurConfigList = nullptr;
    if (SelectedLevel() == 2 && AutoQDDEList) {
        QString spec, category, subClass;
        SelectedPath(spec, category, subClass);
        FCurConfigList = AutoQDDEList->FindConditionList(spec, category, subClass);
        // The setting form filters its pick list of sum codes by this specification.
        FSettingForm->SetCurSpec(spec);
    }
    BindConditionGrid();
    // Selects the first configuration if there is one; 0 clears the selection and with it the
    // setting form.
    SelectConfigRow(FCurConfigList && FCurConfigList->Count() > 0 ? 1 : 0);
    UpdateEditState();
}

// Writes one row per configuration in list order, which the handlers rely on when they turn a row
// into a list index. It selects nothing; the caller has to do that.
void TfrmZFSetting::BindConditionGrid()
{
    // Keeps the itemChanged handler from writing the texts back into the configurations during the
    // fill.
    FBinding = true;
    {
        const QSignalBlocker block(zqgCondition);
        zqgCondition->clear();
        for (int i = 0; FCurConfigList && i < FCurConfigList->Count(); ++i) {
            TCaQDDEConfigItem* config = FCurConfigList->Item(i);
            auto* item = new QTreeWidgetItem(zqgCondition);
            item->setText(ColIndex, QString::number(i + 1));
            item->setTextAlignment(ColIndex, Qt::AlignCenter);
            item->setText(ColCondition, config->GetConditionStr());
            item->setText(ColExist, config->GetExistStr());
            item->setTextAlignment(ColExist, Qt::AlignCenter);
        }
    }
    FBinding = false;
}

// Takes a 1-based row. Signals are blocked and the change is run by hand, so it happens exactly
// once, even if the row was current already.
void TfrmZFSetting::SelectConfigRow(int ARow)
{
    QTreeWidgetItem* item = ARow > 0 ? zqgCondition->topLevelItem(ARow - 1) : nullptr;
    {
        const QSignalBlocker block(zqgCondition);
        zqgCondition->setCurrentItem(item, ColCondition);
    }
    zqgConditionChange();
    UpdateEditState();
}

// Carries the grid's current row into the fields, the condition texts and the setting form.
// Without a row all of them are emptied.
void TfrmZFSetting::zqgConditionChange()
{
    QTreeWidgetItem* item = zqgCondition->currentItem();
    TCaQDDEConfigItem* config =
        item && FCurConfigList ? FCurConfigList->Item(zqgCondition->indexOfTopLevelItem(item)) : nullptr;
    // The current condition belongs to the old configuration. It survives only when the same
    // configuration is selected again.
    if (config != FCurConfig)
        FCurCondition = nullptr;
    FCurConfig = config;
    ShowConditionTexts();
    FSettingForm->SetCurConfig(config);
}

void TfrmZFSetting::ShowConditionTexts()
{
    // Clearing and refilling would move the current row and so change FCurCondition behind the
    // caller's back.
    const QSignalBlocker block(RzListBoxValueStr);
    RzListBoxValueStr->clear();
    if (!FCurConfig)
        return;
    // One line per condition in list order; the row handler uses the line number as the index.
    for (const auto& condition : FCurConfig->GetConditionList()->Items())
        RzListBoxValueStr->addItem(condition->GetConditionStr());
}

void TfrmZFSetting::UpdateEditState()
{
    if (SelectedLevel() == 2) {
        UpdateConfigButtons();
        return;
    }
    // Without a subclass there is nothing to edit, so the add button is disabled as well.
    for (QWidget* w : {static_cast<QWidget*>(RzListBoxCharact), static_cast<QWidget*>(RzListBoxValueStr),
                       static_cast<QWidget*>(pgcCondition), static_cast<QWidget*>(btnAdd),
                       static_cast<QWidget*>(btnDelete), static_cast<QWidget*>(RzbtnAdd),
                       static_cast<QWidget*>(RzbtnCopy), static_cast<QWidget*>(RzbtnDelete),
                       static_cast<QWidget*>(RzbtnMoveUp), static_cast<QWidget*>(RzbtnMoveDown),
                       static_cast<QWidget*>(RzBtnHideCondition)})
        w->setEnabled(false);
}

void TfrmZFSetting::UpdateConfigButtons()
{
    const bool has = FCurConfig != nullptr;
    for (QWidget* w : {static_cast<QWidget*>(RzListBoxCharact), static_cast<QWidget*>(RzListBoxValueStr),
                       static_cast<QWidget*>(pgcCondition), static_cast<QWidget*>(btnAdd),
                       static_cast<QWidget*>(btnDelete), static_cast<QWidget*>(RzbtnCopy),
                       static_cast<QWidget*>(RzbtnDelete), static_cast<QWidget*>(RzBtnHideCondition)})
        w->setEnabled(has);
    // Adding needs no current configuration; it is how the first one comes into an empty list.
    RzbtnAdd->setEnabled(true);
    // Moving stops at the ends: of three configurations, index 0 can only go down and index 2 only
    // up. With no configuration the index is -1 and both are off.
    const int at = has && FCurConfigList ? FCurConfigList->IndexOf(FCurConfig) : -1;
    RzbtnMoveUp->setEnabled(has && FCurConfigList && at > 0);
    RzbtnMoveDown->setEnabled(has && FCurConfigList && at >= 0 && at < FCurConfigList->Count() - 1);
}

// Common end of each list edit: the texts and numbers are rewritten, then the 1-based row is
// selected and handed on.
void TfrmZFSetting::AfterConfigEdit(int ARow)
{
    BindConditionGrid();
    SelectConfigRow(ARow);
}

// --- Configuration edits ------------------------------------------------------------------

void TfrmZFSetting::actAddConfigExecute()
{
    if (!FCurConfigList)
        return;
    (void)FCurConfigList->Add(new TCaQDDEConfigItem);
    // New entries go to the end, so the count is also the 1-based row of the new one.
    AfterConfigEdit(FCurConfigList->Count());
}

void TfrmZFSetting::actCopyConfigExecute()
{
    if (!FCurConfig || !FCurConfigList)
        return;
    auto* copy = new TCaQDDEConfigItem;
    // The copy is filled before it enters the list, and lands at the end, not beside its source.
    copy->Assign(FCurConfig);
    (void)FCurConfigList->Add(copy);
    AfterConfigEdit(FCurConfigList->Count());
}

void TfrmZFSetting::actDeleteConfigExecute()
{
    if (!FCurConfigList)
        return;
    // The count before deletion; the choice of the next row below depends on that.
    const int n = FCurConfigList->Count();
    const int i = FCurConfigList->IndexOf(FCurConfig);
    if (i < 0)
        return;
    // The configuration goes first out of every view that shows it.
    FSettingForm->SetCurConfig(nullptr);
    // Both pointers would refer to freed objects after Delete, and the rebind compares the new
    // configuration with FCurConfig.
    FCurConfig = nullptr;
    FCurCondition = nullptr;
    FCurConfigList->Delete(i);
    // Selects what moved into the gap, or the new last row. Of four, deleting index 1 gives row 2,
    // index 3 gives row 3, index 0 gives row 1. Deleting the only one gives row 0, no selection.
    const int row = (i > 0 && i < n - 1) ? i + 1 : (i == n - 1 ? i : 1);
    AfterConfigEdit(row);
}

void TfrmZFSetting::actMoveUpExecute()
{
    const int i = FCurConfigList && FCurConfig ? FCurConfigList->IndexOf(FCurConfig) : -1;
    if (i <= 0)
        return;
    FCurConfigList->Move(i, i - 1);
    // The moved entry is now at index i - 1, which is row i: from index 2 it goes to index 1 and
    // row 2 is selected.
    AfterConfigEdit(i);
}

void TfrmZFSetting::actMoveDownExecute()
{
    const int i = FCurConfigList && FCurConfig ? FCurConfigList->IndexOf(FCurConfig) : -1;
    if (i < 0 || i >= FCurConfigList->Count() - 1)
        return;
    FCurConfigList->Move(i, i + 1);
    // The new index is i + 1, so the 1-based row is i + 2: from index 1 it goes to index 2, row 3.
    AfterConfigEdit(i + 2);
}

// Fills the window's own backup list, so the content can be pasted under another subclass for as
// long as the window exists.
void TfrmZFSetting::actCopyConfigListExecute()
{
    if (FCurConfigList)
        FBackupConfigList->AssignConfigItem(FCurConfigList);
}

void TfrmZFSetting::actPasteConfigListExecute()
{
    if (!FCurConfigList)
        return;
    // An empty target loses nothing and is filled without a question.
    if (FCurConfigList->Count() > 0 &&
        MessageDlg(QStringLiteral("将会覆盖，是否粘贴？"), mtConfirmation, MsgDlgButtons({mbYes, mbNo})) != mrYes)
        return;
    // The paste replaces the list's contents, so the setting form and both fields let go of the
    // old objects first.
    FSettingForm->SetCurConfig(nullptr);
    FCurConfig = nullptr;
    FCurCondition = nullptr;
    FCurConfigList->AssignConfigItem(FBackupConfigList.get());
    AfterConfigEdit(FCurConfigList->Count() > 0 ? 1 : 0);
}

// Copy needs a loaded list. Paste depends only on the backup having entries, since
// actPasteConfigListExecute checks the target itself.
void TfrmZFSetting::PopupMenu1Popup()
{
    const bool subClass = SelectedLevel() == 2;
    N1Copy->setVisible(subClass && FCurConfigList);
    N2Paste->setVisible(subClass && FBackupConfigList->Count() > 0);
}

// --- Conditions -----------------------------------------------------------------------------

void TfrmZFSetting::actaddConditionExecute()
{
    QListWidgetItem* charact = RzListBoxCharact->currentItem();
    if (!FCurConfig || !charact)
        return;
    TCaQDDEConditionList* conditions = FCurConfig->GetConditionList();
    // A configuration has at most one condition per characteristic from here: an existing one is
    // reused and its values are overwritten.
    TCaQDDECondition* condition = conditions->GetConditionByCharactType(charact->text());
    // Called only after the input has passed its checks. Refused input therefore neither adds an
    // empty condition nor clears the values of an existing one.
    auto take = [&]() {
        if (!condition) {
            condition = new TCaQDDECondition;
            condition->SetCharactType(charact->text());
            (void)conditions->Add(condition);
        }
        condition->ClearPropertyValue();
    };
    // The visible page decides which kind of condition is stored; input on the other page is
    // ignored.
    if (pgcCondition->currentWidget() == tsEqual) {
        if (cbbValue->currentText().isEmpty())
            return;
        take();
        condition->SetEqualOper(cbbCode->currentText());
        condition->SetEqualValue(cbbValue->currentText());
    } else {
        const QString down = cbbRangeDownValue->currentText();
        const QString up = cbbRangeUpValue->currentText();
        if (down.isEmpty() && up.isEmpty())
            return;
        // With both ends given, both must be numbers and the lower must not exceed the upper: 5
        // and 5 pass, 10 and 5 are refused. With one end given, only that one has to be a number.
        if (!down.isEmpty() && !up.isEmpty()) {
            double low = 0, high = 0;
            if (!TryStrToFloat(down.trimmed(), low) || !TryStrToFloat(up.trimmed(), high) || low > high)
                return;
        } else if (!IsNumber(down.isEmpty() ? up : down))
            return;
        take();
        // An end left open gets neither operator nor value, so a lone upper limit of 20 stores
        // only the upper side.
        if (!down.trimmed().isEmpty()) {
            condition->SetRangeOperDown(cbbRangeDown->currentText());
            condition->SetRangeDown(down);
        }
        if (!up.trimmed().isEmpty()) {
            condition->SetRangeOperUp(cbbRangeUp->currentText());
            condition->SetRangeUp(up);
        }
    }
    FCurCondition = condition;
    ShowConditionTexts();
    const int row = FCurConfigList ? FCurConfigList->IndexOf(FCurConfig) + 1 : 0;
    // The condition text in the grid is made from the conditions, so it has to be rewritten after
    // the change.
    BindConditionGrid();
    // Only the highlight is restored. The configuration is the same, so the handler, which would
    // refill the setting form, is kept out.
    const QSignalBlocker block(zqgCondition);
    zqgCondition->setCurrentItem(zqgCondition->topLevelItem(row - 1), ColCondition);
}

// Removes the condition chosen last, which is also the one just added; without a choice the views
// are only refreshed.
void TfrmZFSetting::actDeleteConditionExecute()
{
    if (!FCurConfig)
        return;
    if (FCurCondition)
        (void)FCurConfig->GetConditionList()->Remove(FCurCondition);
    // The removed object must not stay reachable, or a second click would pass it to Remove again.
    FCurCondition = nullptr;
    ShowConditionTexts();
    // Refills the setting form from the same configuration and puts its selection on the first
    // entry.
    FSettingForm->SetCurConfig(FCurConfig);
    const int row = FCurConfigList ? FCurConfigList->IndexOf(FCurConfig) + 1 : 0;
    BindConditionGrid();
    const QSignalBlocker block(zqgCondition);
    zqgCondition->setCurrentItem(zqgCondition->topLevelItem(row - 1), ColCondition);
}

// --- Template files -------------------------------------------------------------------------

void TfrmZFSetting::SaveTemplateInUse()
{
    // The project supplies the bill library that is passed along with the file name.
    if (!AutoQDDEList || !FProject)
        return;
    const QString file = AutoQDDEList->GetUsingFile();
    // Overwrites an existing file only; an empty or vanished path is skipped without a message.
    if (!file.isEmpty() && QFileInfo::exists(file))
        (void)AutoQDDEList->SaveToFile(file, FProject->GetListLib());
}

// Runs the file dialog for one action. AUsedName goes in as the name in use and comes back as the
// dialog left it, whatever the result.
bool TfrmZFSetting::FileOper(const QString& AAction, bool ANameFromList, QString& AUsedName)
{
    TfrmQDDEFileOper dialog(this);
    dialog.SetUsedName(AUsedName);
    dialog.InitData(AAction, FProject ? FProject->GetListLib() : QString());
    // When the name is to be picked from the list, typing it is switched off.
    dialog.edtName->setEnabled(!ANameFromList);
    const bool ok = dialog.exec() == QDialog::Accepted;
    AUsedName = dialog.GetUsedName();
    return ok;
}

void TfrmZFSetting::actNewExecute() { SwitchTemplate(QStringLiteral("新建"), false); }

void TfrmZFSetting::actOpenExecute() { SwitchTemplate(QStringLiteral("调用"), true); }

// Shared by new and open: saves the template in use, drops the selection, runs the dialog and
// reloads. Without a project nothing happens.
void TfrmZFSetting::SwitchTemplate(const QString& AAction, bool ANameFromList)
{
    if (!FProject)
        return;
    QString name = FProject->GetAutoQDDEFileName();
    // Must come before the dialog, which may replace the configurations still to be written.
    SaveTemplateInUse();
    // The configurations shown may be freed by the dialog.
    FSettingForm->SetCurConfig(nullptr);
    // The setting form has let go of the configuration; these fields have to follow.
    FCurConfig = nullptr;
    FCurCondition = nullptr;
    (void)FileOper(AAction, ANameFromList, name);
    FProject->SetAutoQDDEFileName(name);
    FProject->SetDirty(true);
    UpdateCaption();
    // Needed even if the dialog was cancelled, since the setting form was emptied above. It looks
    // the list up again instead of using the old pointer.
    LoadSubClassConfigs();
}

// The name that comes back is not stored, so project and caption keep the template they had.
void TfrmZFSetting::actSaveAsExecute()
{
    QString name = AutoQDDEList ? AutoQDDEList->GetFileName() : QString();
    (void)FileOper(QStringLiteral("另存为"), false, name);
}

void TfrmZFSetting::actlst1Update()
{
    // The cloud exchange of templates is not offered in this window yet.
    btnDownLoad->setVisible(false);
    btnUpLoad->setVisible(false);
}

// QDialog leads accept, reject and closing by the title bar through here, so the template is saved
// whichever way the window ends.
void TfrmZFSetting::done(int AResult)
{
    // The flag is set before saving and never reset in this file, so a repeated call does not save
    // again.
    if (!FSaved) {
        FSaved = true;
        SaveTemplateInUse();
    }
    QDialog::done(AResult);
}
