/*
 * Lets the user type a text and step through a list with a locator while the dialog stays open.
 * Each click on OK goes through LocateItem, which first hands over the conditions if the user
 * switched one since the last time, then runs one search step. Conditions set by code do not count
 * as such a change, so ShowSearch can copy them from the locator without having them handed back.
 * The locator is borrowed, not owned.
 */
#include "CommForm/unFrmSearch.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "CommForm/unCaBaseLocator.h"
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TfrmSearch::TfrmSearch(QWidget* AParent) : QDialog(AParent)
{
    setObjectName(QStringLiteral("frmSearch"));
    lblPrompt = new QLabel(QStringLiteral("提示信息："), this);
    lblPrompt->setObjectName(QStringLiteral("lblPrompt"));
    edtText = new QLineEdit(this);
    edtText->setObjectName(QStringLiteral("edtText"));
    lblPrompt->setBuddy(edtText);
    btnOk = new QPushButton(QStringLiteral("下一条"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("取消"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    // The order of the items carries their meaning: the getters read item 1 of these groups as up,
    // whole and all, and item 0 as down, cursor and part.
    rgDirection = NewGroup(QStringLiteral("方向"), QStringLiteral("向下"), QStringLiteral("向上"), rbDirection);
    rgDirection->setObjectName(QStringLiteral("rgDirection"));
    rgOrigin = NewGroup(QStringLiteral("开始位置"), QStringLiteral("当前行"), QStringLiteral("全部"), rbOrigin);
    rgOrigin->setObjectName(QStringLiteral("rgOrigin"));
    rgArea = NewGroup(QStringLiteral("搜索范围"), QStringLiteral("不包含折叠"), QStringLiteral("包含折叠"), rbArea);
    rgArea->setObjectName(QStringLiteral("rgArea"));

    auto* groups = new QHBoxLayout;
    groups->addWidget(rgDirection);
    groups->addWidget(rgOrigin);
    groups->addWidget(rgArea);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblPrompt);
    layout->addWidget(edtText);
    layout->addLayout(groups);
    layout->addLayout(buttons);

    connect(btnOk, &QPushButton::clicked, this, &TfrmSearch::btnOkClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmSearch::btnCancelClick);
}

QGroupBox* TfrmSearch::NewGroup(const QString& ACaption, const QString& AItem0, const QString& AItem1,
                                QRadioButton** AItems)
{
    auto* group = new QGroupBox(ACaption, this);
    auto* layout = new QVBoxLayout(group);
    AItems[0] = new QRadioButton(AItem0, group);
    AItems[1] = new QRadioButton(AItem1, group);
    // Checked before the signal is connected, so building the form does not count as a change.
    AItems[0]->setChecked(true);
    for (int i = 0; i < 2; ++i) {
        layout->addWidget(AItems[i]);
        // A switch toggles both buttons, one off and one on; reacting to the one turned on counts
        // it once.
        connect(AItems[i], &QRadioButton::toggled, this, [this](bool AChecked) {
            if (AChecked && !FSettingItems)
                FConditionChange = true;
        });
    }
    return group;
}

void TfrmSearch::SetItem(QRadioButton** AItems, int AIndex)
{
    // The toggled signal fires inside setChecked, so the flag has to be up around that call to
    // keep FConditionChange as it was.
    FSettingItems = true;
    AItems[AIndex == 1 ? 1 : 0]->setChecked(true);
    FSettingItems = false;
}

void TfrmSearch::InitData(const QString& ACaption, const QString& APrompt, const QString& ADefault)
{
    setWindowTitle(ACaption);
    lblPrompt->setText(APrompt);
    edtText->setText(ADefault);
    FConditionChange = false;
}

QString TfrmSearch::SearchText() const { return Trim(edtText->text()); }

TFindDirection TfrmSearch::FindDirection() const { return rbDirection[1]->isChecked() ? fdUp : fdDown; }
void TfrmSearch::SetFindDirection(TFindDirection Value) { SetItem(rbDirection, Value == fdUp ? 1 : 0); }
TFindOrigin TfrmSearch::FindOrigin() const { return rbOrigin[1]->isChecked() ? foWhole : foCursor; }
void TfrmSearch::SetFindOrigin(TFindOrigin Value) { SetItem(rbOrigin, Value == foWhole ? 1 : 0); }
TFindArea TfrmSearch::FindArea() const { return rbArea[1]->isChecked() ? faAll : faPart; }
void TfrmSearch::SetFindArea(TFindArea Value) { SetItem(rbArea, Value == faAll ? 1 : 0); }

void TfrmSearch::LocateItem()
{
    if (!FLocator)
        return;
    // The conditions go over before the search so that this very step uses them. Clearing the mark
    // keeps later clicks from handing over the same conditions again.
    if (FConditionChange) {
        FLocator->ReSetCondition(FindDirection(), FindOrigin(), FindArea());
        FConditionChange = false;
    }
    // The text goes over as typed, blanks at its ends included, unlike SearchText.
    FLocator->Locate(edtText->text());
}

void TfrmSearch::btnOkClick() { LocateItem(); }

void TfrmSearch::btnCancelClick() { reject(); }

void ShowSearch(TfrmSearch& AForm, TCaBaseLocator& ALocator, const QString& ACaption)
{
    // The form keeps this pointer after the function returns, so the locator must live as long as
    // the form may search with it.
    AForm.SetLocator(&ALocator);
    AForm.InitData(ACaption, QStringLiteral("查找内容"), QString());
    AForm.SetFindDirection(ALocator.FindDirection());
    AForm.SetFindOrigin(ALocator.FindOrigin());
    AForm.SetFindArea(ALocator.FindArea());
    // OK searches without closing the dialog; a close with a result other than Rejected opens it
    // again.
    while (AForm.exec() != QDialog::Rejected) {
    }
}
