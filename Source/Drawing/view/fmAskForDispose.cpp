/*
 * Lays out a question with a two-way choice and two options that start hidden, and ends with
 * accept or reject. It sets no question text and acts on no answer itself; that is left to the
 * code using its public controls.
 */
#include "Drawing/view/fmAskForDispose.h"
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

TfrmAskForDispose::TfrmAskForDispose(QWidget* AParent) : QDialog(AParent)
{
    setObjectName(QStringLiteral("frmAskForDispose"));
    setWindowTitle(QStringLiteral("询问"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    img1 = new QLabel(this);
    img1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
    // Keeps the icon beside the first line of the question when wrapped text makes the row taller.
    img1->setAlignment(Qt::AlignTop);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    top->addWidget(img1);
    top->addWidget(Label1, 1);
    layout->addLayout(top);
    auto* choice = new QHBoxLayout;
    curBP = new QRadioButton(QStringLiteral("当前图纸"), this);
    curBP->setObjectName(QStringLiteral("curBP"));
    // Radio buttons under one parent exclude each other, so with one checked from the start there
    // is always an answer.
    curBP->setChecked(true);
    allProject = new QRadioButton(QStringLiteral("整个工程"), this);
    allProject->setObjectName(QStringLiteral("allProject"));
    choice->addWidget(curBP);
    choice->addWidget(allProject);
    choice->addStretch(1);
    layout->addLayout(choice);
    cbBudget = new QCheckBox(QStringLiteral("只计算非螺纹连接的管道的管件"), this);
    cbBudget->setObjectName(QStringLiteral("cbBudget"));
    cbBudget->setChecked(true);
    // An explicitly hidden child stays hidden when the dialog is shown, and the layout gives it no
    // room. It still counts as checked, so code reading isChecked gets true for an option the user
    // never saw; the same holds for cbLoop.
    cbBudget->hide();
    cbLoop = new QCheckBox(QStringLiteral("自动获取所在管的系统编号"), this);
    cbLoop->setObjectName(QStringLiteral("cbLoop"));
    cbLoop->setChecked(true);
    cbLoop->hide();
    layout->addWidget(cbBudget);
    layout->addWidget(cbLoop);
    auto* buttons = new QHBoxLayout;
    btnOk = new QPushButton(QStringLiteral("确定(Y)"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    // Makes Enter confirm the dialog, unless another push button has the focus.
    btnOk->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("取消(C)"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addStretch(1);
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    connect(btnOk, &QPushButton::clicked, this, &TfrmAskForDispose::btnOkClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmAskForDispose::btnCancelClick);
}

void TfrmAskForDispose::btnOkClick() { accept(); }

// Esc ends in the same reject, so both count as a refusal.
void TfrmAskForDispose::btnCancelClick() { reject(); }
