#include "Shell/forms/fmSysComputeRuleList.h"
#include "BusiModel/expressions/unCondSet.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unCaConsts.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "CommForm/unDialogButtons.h"
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

QString ResvRuleFolder() { return SysDataPath() + CaConsts::ResvLenRuleDir; }

TfrmSysComputeRuleList::TfrmSysComputeRuleList(QWidget* AParent)
    : TModalResultDialog(AParent), lsbSysRuleList(new QListWidget(this))
{
    setObjectName(QStringLiteral("frmSysComputeRuleList"));
    setWindowTitle(QStringLiteral("系统计算规则"));
    resize(300, 360);
    lsbSysRuleList->setObjectName(QStringLiteral("lsbSysRuleList"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lsbSysRuleList, 1);
    layout->addLayout(NewOkCancelRow(this, &btnOk, &btnCancel));
    connect(btnOk, &QPushButton::clicked, this, [this] { BtnOkClick(); });

    const QDir dir(ResvRuleFolder());
    const QStringList names = dir.entryList({QStringLiteral("*.rul")},
                                            QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                                            QDir::Unsorted);
    for (const QString& name : names) {
        const qsizetype cut = name.indexOf(QStringLiteral(".rul"));
        const QString shown = cut < 0 ? name : name.left(cut);
        FItems.push_back(std::make_unique<TOptionItem>(dir.filePath(name), shown));
        auto* entry = new QListWidgetItem(shown, lsbSysRuleList);
        entry->setData(Qt::UserRole, int(FItems.size() - 1));
    }
    if (lsbSysRuleList->count() > 0)
        lsbSysRuleList->setCurrentRow(0);
}

TfrmSysComputeRuleList::~TfrmSysComputeRuleList() = default;

void TfrmSysComputeRuleList::InitRuleIndex(const QString& AName)
{
    for (int i = 0; i < lsbSysRuleList->count(); ++i)
        if (lsbSysRuleList->item(i)->text() == AName) {
            lsbSysRuleList->setCurrentRow(i);
            return;
        }
}

QString TfrmSysComputeRuleList::SelectFile() const
{
    QListWidgetItem* entry = lsbSysRuleList->currentItem();
    FSelectFile = entry && entry->isSelected() ? FItems[size_t(entry->data(Qt::UserRole).toInt())]->GetCode() : QString();
    return FSelectFile;
}

QString TfrmSysComputeRuleList::SelectName() const
{
    QListWidgetItem* entry = lsbSysRuleList->currentItem();
    return entry && entry->isSelected() ? entry->text() : QString();
}

void TfrmSysComputeRuleList::BtnOkClick()
{
    if (SelectFile().isEmpty()) {
        MessageDlg(QStringLiteral("请选择一个规则"), mtInformation, MsgDlgButtons({mbOK}));
        return;
    }
    done(mrOk);
}
