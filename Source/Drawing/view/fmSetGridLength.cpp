/*
 * Takes a grid precision either as a drawing scale or as a direct value, and keeps both forms in
 * step in CodeVal and NameVal. The radio buttons enable one edit at a time. The scale edit updates
 * the pair while typing and again when it loses focus; the precision edit updates it only when it
 * loses focus. OK checks the chosen edit but writes neither value, so the pair comes from those
 * edit handlers.
 */
#include "Drawing/view/fmSetGridLength.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

void Inform(const QString& AText) { MessageDlg(AText, mtInformation, MsgDlgButtons({mbOK})); }

QString Text(const QLineEdit* AEdit) { return AEdit->text().trimmed(); }

} // namespace

TfrmSetGridLength::TfrmSetGridLength(QWidget* AOwner) : QDialog(AOwner)
{
    setObjectName(QStringLiteral("frmSetGridLength"));
    setWindowTitle(QStringLiteral("自定义网格精度"));
    auto* grid = new QGridLayout(this);
    // Returns the pointer with its own type, so each widget can be created, named and assigned to
    // its member in one expression.
    auto make = [this](auto* AWidget, const char* AName) {
        AWidget->setObjectName(QString::fromLatin1(AName));
        return AWidget;
    };
    rb1 = make(new QRadioButton(QStringLiteral("图纸比例尺"), this), "rb1");
    lbl1 = make(new QLabel(QStringLiteral("1："), this), "lbl1");
    edt1 = make(new QLineEdit(this), "edt1");
    lbl2 = make(new QLabel(QStringLiteral("对应精度:"), this), "lbl2");
    lblPreX = make(new QLabel(this), "lblPreX");
    rb2 = make(new QRadioButton(QStringLiteral("精度"), this), "rb2");
    edt2 = make(new QLineEdit(this), "edt2");
    lblUnits = make(new QLabel(QStringLiteral("毫米"), this), "lblUnits");
    lbl3 = make(new QLabel(QStringLiteral("精度：量取线长的最小单位"), this), "lbl3");
    btnOK = make(new QPushButton(QStringLiteral("确定"), this), "btnOK");
    btnCancel = make(new QPushButton(QStringLiteral("取消"), this), "btnCancel");
    grid->addWidget(rb1, 0, 0);
    grid->addWidget(lbl1, 0, 1);
    grid->addWidget(edt1, 0, 2);
    grid->addWidget(lbl2, 0, 3);
    grid->addWidget(lblPreX, 0, 4);
    grid->addWidget(rb2, 1, 0);
    grid->addWidget(edt2, 1, 2);
    grid->addWidget(lblUnits, 1, 3);
    grid->addWidget(lbl3, 2, 0, 1, 5);
    grid->addWidget(btnOK, 3, 3);
    grid->addWidget(btnCancel, 3, 4);
    btnOK->setDefault(true);
    // Qt emits clicked for user clicks but not for setChecked, so the handlers can set their own
    // button without calling themselves again.
    connect(rb1, &QRadioButton::clicked, this, &TfrmSetGridLength::rb1Click);
    connect(rb2, &QRadioButton::clicked, this, &TfrmSetGridLength::rb2Click);
    connect(edt1, &QLineEdit::textChanged, this, &TfrmSetGridLength::edt1Change);
    connect(edt2, &QLineEdit::textChanged, this, &TfrmSetGridLength::edt2Change);
    connect(btnOK, &QPushButton::clicked, this, &TfrmSetGridLength::actOKExecute);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmSetGridLength::actCancelExecute);
    edt1->installEventFilter(this);
    edt2->installEventFilter(this);
    InitData(QStringLiteral("毫米"));
}

void TfrmSetGridLength::InitData(const QString& AUnits)
{
    CodeVal.clear();
    NameVal.clear();
    lblUnits->setText(AUnits);
    rb1->setChecked(true);
    // Checking rb1 from code emits no clicked signal, so the handler is called directly to enable
    // the matching edit.
    rb1Click();
}

void TfrmSetGridLength::rb1Click()
{
    rb1->setChecked(true);
    edt1->setEnabled(true);
    edt2->setEnabled(false);
}

void TfrmSetGridLength::rb2Click()
{
    rb2->setChecked(true);
    edt2->setEnabled(true);
    edt1->setEnabled(false);
}

bool TfrmSetGridLength::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    // Only watches the focus loss; the event still goes to the edit. It also arrives when another
    // window takes the focus, so the Exit methods may run repeatedly for one text and simply
    // recompute the same pair.
    if (AEvent->type() == QEvent::FocusOut) {
        if (AWatched == edt1)
            edt1Exit();
        else if (AWatched == edt2)
            edt2Exit();
    }
    return QDialog::eventFilter(AWatched, AEvent);
}

void TfrmSetGridLength::edt1Change()
{
    qint32 v = 0;
    // Text that is not an integer leaves the last pair and the preview as they were.
    if (!TryStrToInt(Text(edt1), v))
        return;
    if (v > 0) {
        // One tenth of the scale number: 250 gives a precision of 25, stored as "25" beside
        // "1:250".
        NameVal = FloatToStr(v * 0.1);
        lblPreX->setText(NameVal);
        CodeVal = QStringLiteral("1:") + Text(edt1);
    } else if (v < 0) {
        // Zero draws no message here, because it is reported when the edit is left.
        Inform(QStringLiteral("请输入正数！"));
    }
}

void TfrmSetGridLength::edt1Exit()
{
    qint32 v = 0;
    // While rb2 is chosen the pair belongs to the precision edit, so a leftover scale must not
    // overwrite it.
    if (!rb1->isChecked() || !TryStrToInt(Text(edt1), v))
        return;
    if (v == 0) {
        Inform(QStringLiteral("精度不能为0！"));
        return;
    }
    // A negative scale was refused while typing; it never becomes a precision.
    if (v < 0)
        return;
    // Rebuilt from the parsed number and not from the text, so extras such as a leading zero do
    // not stay in CodeVal.
    CodeVal = QStringLiteral("1:") + QString::number(v);
    NameVal = FloatToStr(v * 0.1);
}

void TfrmSetGridLength::edt2Change()
{
    double x = 0;
    // Warns only; nothing is stored until edt2Exit.
    if (TryStrToFloat(Text(edt2), x) && x < 0)
        Inform(QStringLiteral("请输入正数！"));
}

void TfrmSetGridLength::edt2Exit()
{
    double x = 0;
    if (!TryStrToFloat(Text(edt2), x))
        return;
    if (x == 0) {
        Inform(QStringLiteral("精度不能为0！"));
        return;
    }
    if (x < 0)
        return;
    // The reverse of the scale rule: a precision of 2.5 gives 2.5 * 10 = 25, hence "1:25", and
    // NameVal "2.5".
    CodeVal = QStringLiteral("1:") + FloatToStr(x * 10);
    NameVal = FloatToStr(x);
}

void TfrmSetGridLength::actOKExecute()
{
    // Only the chosen edit has to parse; whatever stands in the disabled one is ignored.
    if (rb1->isChecked()) {
        qint32 v = 0;
        if (!TryStrToInt(Text(edt1), v)) {
            Inform(QStringLiteral("请输入整数！"));
            return;
        }
    } else {
        double x = 0;
        if (!TryStrToFloat(Text(edt2), x)) {
            Inform(QStringLiteral("请输入数字！"));
            return;
        }
    }
    accept();
}

void TfrmSetGridLength::actCancelExecute() { reject(); }
