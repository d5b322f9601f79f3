/*
 * Asks the user to confirm an operation and to choose its scope in two radio groups. ExecuteQuery
 * builds the dialog on the stack, presets it from the caller's values, runs it modally and writes
 * the choices back. The button ids in the groups are the mode numbers themselves, so the order of
 * the captions in the constructor fixes what each number means to callers. Key presses pass
 * through eventFilter first, where Y and C answer the dialog.
 */
#include "Forms/checks/unFrmQueryWithOperMode.h"
#include <QApplication>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// In pixels; also the height the dialog loses when ExecuteQuery flattens the panel.
constexpr int kVerticalPanelHeight = 57;

// The index of an item becomes its id in AGroup and its cell in the grid, filled row by row: with
// 3 columns, item 2 lands in row 0, column 2, and an item 3 would start row 1. No button is
// checked here; the presets come from ExecuteQuery.
QGroupBox* RadioGroup(const QString& ACaption, const QStringList& AItems, int AColumns, QButtonGroup* AGroup,
                      QWidget* AParent)
{
    auto* box = new QGroupBox(ACaption, AParent);
    auto* grid = new QGridLayout(box);
    for (int i = 0; i < AItems.size(); ++i) {
        auto* radio = new QRadioButton(AItems[i], box);
        AGroup->addButton(radio, i);
        grid->addWidget(radio, i / AColumns, i % AColumns);
    }
    return box;
}

} // namespace

TfrmQueryWithOperMode::TfrmQueryWithOperMode(QWidget* AParent)
    : QDialog(AParent), img1(new QLabel(this)), lblMsg(new QLabel(this)), pnlVertical(new QWidget(this)),
      lblRemark(new QLabel(this)), btnOk(new QPushButton(QStringLiteral("确定(Y)"), this)),
      btnCancel(new QPushButton(QStringLiteral("取消(C)"), this)), FOperGroup(new QButtonGroup(this)),
      FVerticalGroup(new QButtonGroup(this))
{
    setObjectName(QStringLiteral("TfrmQueryWithOperMode"));
    setWindowTitle(QStringLiteral("询问"));
    img1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
    lblMsg->setObjectName(QStringLiteral("lblMsg"));
    lblMsg->setWordWrap(true);
    lblMsg->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    RGOper = RadioGroup(QStringLiteral("选择设备应用范围"),
                        {QStringLiteral("当前设备"), QStringLiteral("已勾选设备"), QStringLiteral("所有设备")}, 3,
                        FOperGroup, this);
    RGOper->setObjectName(QStringLiteral("RGOper"));
    const QStringList hints = {QStringLiteral("只对当前选择的点设备有效"), QStringLiteral("对已勾选的点设备有效"),
                               QStringLiteral("对所有的点设备都有效")};
    // The hints run parallel to the captions above. button(i) is null for an id without a button,
    // so there must not be more hints than captions.
    for (int i = 0; i < hints.size(); ++i)
        FOperGroup->button(i)->setToolTip(hints[i]);
    pnlVertical->setObjectName(QStringLiteral("pnlVertical"));
    auto* verticalLayout = new QVBoxLayout(pnlVertical);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    RGVerticalPipe = RadioGroup(QStringLiteral("选择垂直管线范围"),
                                {QStringLiteral("所有相同的垂直管线"), QStringLiteral("仅一根相同的垂直管线")}, 2,
                                FVerticalGroup, pnlVertical);
    RGVerticalPipe->setObjectName(QStringLiteral("RGVerticalPipe"));
    verticalLayout->addWidget(RGVerticalPipe);
    pnlVertical->setFixedHeight(kVerticalPanelHeight);
    lblRemark->setObjectName(QStringLiteral("lblRemark"));
    lblRemark->setWordWrap(true);
    lblRemark->setStyleSheet(QStringLiteral("color: red"));
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    // Push buttons in a QDialog are auto-default, so Enter could otherwise press one and answer
    // the question by accident.
    btnOk->setAutoDefault(false);
    btnCancel->setAutoDefault(false);

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(img1, 0, Qt::AlignTop);
    top->addWidget(lblMsg, 1);
    layout->addLayout(top);
    layout->addWidget(RGOper);
    layout->addWidget(pnlVertical);
    layout->addWidget(lblRemark);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    // The dialog takes its size from the layout, so it shrinks by itself when ExecuteQuery hides
    // the remark or flattens the panel.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setMinimumWidth(420);

    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The dialog sees the keys before its controls.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
    // findChildren does not return the dialog itself, so it needs the filter separately for keys
    // that reach it directly. A control created after this point would go unfiltered.
    installEventFilter(this);
}

// Gives -1 while no button of the group is checked; SubMode does the same.
int TfrmQueryWithOperMode::OperMode() const { return FOperGroup->checkedId(); }

int TfrmQueryWithOperMode::SubMode() const { return FVerticalGroup->checkedId(); }

// Returning true keeps the key from the control it was meant for. Modifiers are not tested, so
// Shift+Y confirms just as Y does.
bool TfrmQueryWithOperMode::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    if (AEvent->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(AEvent);
        if (key->key() == Qt::Key_Y) {
            accept();
            return true;
        }
        if (key->key() == Qt::Key_C) {
            reject();
            return true;
        }
    }
    return QDialog::eventFilter(AWatched, AEvent);
}

int TfrmQueryWithOperMode::ExecuteQuery(const QString& AMsg, const QString& ARemark, bool AHasTicked,
                                        bool AShowVertical, int& AOperMode, int& ASubMode, QWidget* AParent)
{
    TfrmQueryWithOperMode dialog(AParent);
    if (!ARemark.isEmpty())
        dialog.lblRemark->setText(ARemark);
    // A hidden label takes no room in the layout.
    dialog.lblRemark->setVisible(!ARemark.isEmpty());
    dialog.lblMsg->setText(AMsg);
    dialog.FOperGroup->button(1)->setEnabled(AHasTicked);
    // With nothing ticked, button 1 is disabled and a preset of 1 becomes 2, all devices; presets
    // 0 and 2 stay.
    if (!AHasTicked && AOperMode == 1)
        AOperMode = 2;
    // An id without a button, such as 3, checks nothing, and -1 is handed back if the user picks
    // nothing either.
    if (QAbstractButton* oper = dialog.FOperGroup->button(AOperMode))
        oper->setChecked(true);
    if (QAbstractButton* sub = dialog.FVerticalGroup->button(ASubMode))
        sub->setChecked(true);
    if (!AShowVertical) {
        // The panel stays in the layout at no height, so the dialog is exactly that much lower.
        dialog.RGVerticalPipe->hide();
        dialog.pnlVertical->setFixedHeight(0);
    }
    // Closing the window rejects the dialog, so it gives 2 like Cancel.
    const int result = dialog.exec() == QDialog::Accepted ? 1 : 2;
    AOperMode = dialog.OperMode();
    // A hidden group keeps its checked button, so a preset of 0 or 1 comes back unchanged when the
    // vertical panel is not shown.
    ASubMode = dialog.SubMode();
    return result;
}
