/*
 * Lets the user pick one floor code from a combo box and keeps it for the caller. InitFloorList
 * replaces the entries, BtnOKClick stores the selected text, and FloorName returns it after the
 * dialog closes.
 */
#include "Shell/forms/fmFloorList.h"
#include "BusiModel/project/unCaFloor.h"
#include "CommForm/unDialogButtons.h"
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TfrmFloorList::TfrmFloorList(QWidget* AParent) : QDialog(AParent)
{
    setObjectName(QStringLiteral("frmFloorList"));
    setWindowTitle(QStringLiteral("楼层列表"));
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("楼层："), this));
    comboxFloorList = new QComboBox(this);
    comboxFloorList->setObjectName(QStringLiteral("comboxFloorList"));
    comboxFloorList->setMinimumWidth(160);
    // Initial entries, 1层 to 8层; InitFloorList clears them, even when it is given a null list.
    for (int i = 1; i <= 8; ++i)
        comboxFloorList->addItem(QString::number(i) + QStringLiteral("层"));
    row->addWidget(comboxFloorList, 1);
    layout->addLayout(row);
    layout->addLayout(NewOkCancelRow(this, &BtnOK, &BtnCancel));
    connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
}

void TfrmFloorList::InitFloorList(TCaFloorList* AFloorList)
{
    FFloorList = AFloorList;
    comboxFloorList->clear();
    for (int i = 0; AFloorList && i < AFloorList->Count(); ++i)
        if (TCaFloor* floor = AFloorList->GetFloor(i))
            comboxFloorList->addItem(floor->GetFloor());
}

void TfrmFloorList::BtnOKClick()
{
    // An empty combo box has index -1. The name then stays unset but the dialog is still accepted,
    // so a caller must check FloorName for empty.
    if (comboxFloorList->currentIndex() >= 0)
        FFloorName = comboxFloorList->currentText();
    accept();
}
