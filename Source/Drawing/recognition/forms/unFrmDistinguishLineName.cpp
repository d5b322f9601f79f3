/*
 * Shows a two-column table of names with a component class column beside them. The constructor
 * builds the empty grid and the buttons; InitData then fills one row for each name and keeps the
 * list and the project pointer.
 */
#include "Drawing/recognition/forms/unFrmDistinguishLineName.h"
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TfrmDistinguishLineName::TfrmDistinguishLineName(QWidget* AParent) : QDialog(AParent)
{
    setObjectName(QStringLiteral("frmDistinguishLineName"));
    setWindowTitle(QStringLiteral("设置参照构件类"));
    auto* layout = new QVBoxLayout(this);
    Grid = new QTableWidget(0, 2, this);
    Grid->setHorizontalHeaderLabels({QStringLiteral("名称"), QStringLiteral("构件类")});
    Grid->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(Grid);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void TfrmDistinguishLineName::InitData(const QStringList& ANames, TCaProject* AProject)
{
    FNames = ANames;
    FProject = AProject;
    // The rows must exist before setItem can place anything in them.
    Grid->setRowCount(int(ANames.size()));
    for (int i = 0; i < ANames.size(); ++i) {
        auto* item = new QTableWidgetItem(ANames[i]);
        // The name is only a label for its row, so it is locked; the second column gets no item
        // here and stays editable.
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        Grid->setItem(i, 0, item);
    }
}
