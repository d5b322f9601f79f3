/*
 * Turns a typed number of degrees into the radians that the caller reads after the dialog is
 * accepted. The event filter on the edit field handles Enter and the arrow keys, and both Enter
 * and the OK button end in actOKExecute. Cancelling leaves the stored angle as it was.
 */
#include "Drawing/view/fmRotateByPoint.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>
#include <numbers>

TfrmRotateByPoint::TfrmRotateByPoint(QWidget* AParent) : QDialog(AParent)
{
    setObjectName(QStringLiteral("frmRotateByPoint"));
    setWindowTitle(QStringLiteral("设置旋转角度"));
    auto* layout = new QVBoxLayout(this);
    PageControl = new QTabWidget(this);
    auto* tab = new QWidget(PageControl);
    auto* row = new QHBoxLayout(tab);
    auto* picture = new QLabel(tab);
    picture->setObjectName(QStringLiteral("Image1"));
    picture->setPixmap(style()->standardIcon(QStyle::SP_BrowserReload).pixmap(32, 32));
    row->addWidget(picture);
    edtVerifyAngle = new QLineEdit(QStringLiteral("0"), tab);
    edtVerifyAngle->setObjectName(QStringLiteral("edtVerifyAngle"));
    edtVerifyAngle->setAlignment(Qt::AlignRight);
    edtVerifyAngle->installEventFilter(this);
    row->addWidget(edtVerifyAngle, 1);
    PageControl->addTab(tab, QStringLiteral("旋转角度"));
    layout->addWidget(PageControl);
    auto* buttons = new QHBoxLayout;
    btnOK = new QPushButton(QStringLiteral("确定"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancel = new QPushButton(QStringLiteral("取消"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addStretch(1);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    connect(btnOK, &QPushButton::clicked, this, &TfrmRotateByPoint::actOKExecute);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmRotateByPoint::reject);
}

// Moves the dialog to the centre of the primary screen's available area each time it is shown.
// Half the dialog's size is subtracted because move() takes the top left corner.
void TfrmRotateByPoint::showEvent(QShowEvent* AEvent)
{
    QDialog::showEvent(AEvent);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    edtVerifyAngle->setFocus();
}

bool TfrmRotateByPoint::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    if (AWatched == edtVerifyAngle && AEvent->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(AEvent);
        // Returning true consumes the key, so it does not travel on to the dialog and press a
        // default button as well.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            actOKExecute();
            return true;
        }
        // The arrows step the angle by a hundredth of a degree.
        if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
            // Text that is no number counts as 0, so Up turns it into 0.01, while "45" becomes
            // 45.01.
            const double value = StrToFloatDef(edtVerifyAngle->text().trimmed(), 0);
            edtVerifyAngle->setText(FloatToStr(value + (key->key() == Qt::Key_Up ? 0.01 : -0.01)));
            return true;
        }
    }
    return QDialog::eventFilter(AWatched, AEvent);
}

void TfrmRotateByPoint::actOKExecute()
{
    // An input of 90 gives 90 / 180 * pi, about 1.5708. The angle is stored before accept() so
    // that it is ready when the dialog returns.
    FAngle = StrToFloatDef(edtVerifyAngle->text().trimmed(), 0) / 180 * std::numbers::pi;
    accept();
}
