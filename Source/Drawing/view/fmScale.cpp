/*
 * Reads a length typed as an arithmetic expression and checks it before the page scale is set.
 * InitData comes first, to supply the page and its unit text. From then on the text in edtNum is
 * the only record of the number: Evaluate parses it afresh for the live preview, for the checks
 * behind OK and for GetScale. Callers therefore read the result through the getters while the
 * dialog still exists, after it has closed with OK.
 */
#include "Drawing/view/fmScale.h"
#include "BusiModel/expressions/unCaCalcGlobals.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/geometry/unCaShapeList.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/shapes/unCaDigitizerShapeList.h"
#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cmath>

namespace {
const QString KInputHere = QStringLiteral("在此输入数字");
const QString KHint = QStringLiteral("可以输入类似3+5的表达式");

// Covers Latin letters only; Chinese and full-width characters are not matched, so the key filter
// lets them through and Evaluate has to judge them.
bool IsAsciiLetter(QChar C) { return (C >= u'A' && C <= u'Z') || (C >= u'a' && C <= u'z'); }
} // namespace

TfrmScale::TfrmScale(QWidget* AParent) : QDialog(AParent)
{
    setObjectName(QStringLiteral("frmScale"));
    setWindowTitle(QStringLiteral("比例尺"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* layout = new QVBoxLayout(this);
    pgcScale = new QTabWidget(this);
    pgcScale->setObjectName(QStringLiteral("pgcScale"));
    auto* tab = new QWidget(pgcScale);
    auto* grid = new QGridLayout(tab);
    grid->addWidget(new QLabel(QStringLiteral("实际长度："), tab), 0, 0);
    // The prompt is real text, not only a placeholder, and is set before textChanged is connected,
    // so lblNum stays blank until the user first changes something.
    edtNum = new QLineEdit(KInputHere, tab);
    edtNum->setObjectName(QStringLiteral("edtNum"));
    edtNum->setToolTip(KHint);
    edtNum->setPlaceholderText(KHint);
    grid->addWidget(edtNum, 0, 1);
    lblUnits = new QLabel(tab);
    lblUnits->setObjectName(QStringLiteral("lblUnits"));
    grid->addWidget(lblUnits, 0, 2);
    lblNum = new QLabel(tab);
    lblNum->setObjectName(QStringLiteral("lblNum"));
    grid->addWidget(lblNum, 1, 1);
    lblHint = new QLabel(KHint, tab);
    lblHint->setObjectName(QStringLiteral("lblHint"));
    grid->addWidget(lblHint, 2, 0, 1, 3);
    pgcScale->addTab(tab, QStringLiteral("标准"));
    layout->addWidget(pgcScale);
    chkAllPages = new QCheckBox(QStringLiteral("应用到未设置比例尺的图纸"), this);
    chkAllPages->setObjectName(QStringLiteral("chkAllPages"));
    layout->addWidget(chkAllPages);
    CheckBox1 = new QCheckBox(QStringLiteral("自动创建标尺线"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setChecked(true);
    layout->addWidget(CheckBox1);

    actOK = new QAction(QStringLiteral("确定"), this);
    actOK->setObjectName(QStringLiteral("actOK"));
    actCancel = new QAction(QStringLiteral("取消"), this);
    actCancel->setObjectName(QStringLiteral("actCancel"));
    auto* row = new QHBoxLayout;
    row->addStretch();
    btnOk = new QPushButton(actOK->text(), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCancel = new QPushButton(actCancel->text(), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    // With auto default off, neither button turns into the default one by taking focus, which
    // leaves Enter to eventFilter even while Cancel is focused.
    btnOk->setAutoDefault(false);
    btnCancel->setAutoDefault(false);
    row->addWidget(btnOk);
    row->addWidget(btnCancel);
    layout->addLayout(row);
    connect(btnOk, &QPushButton::clicked, actOK, &QAction::trigger);
    connect(btnCancel, &QPushButton::clicked, actCancel, &QAction::trigger);
    connect(actOK, &QAction::triggered, this, &TfrmScale::actOKExecute);
    connect(actCancel, &QAction::triggered, this, &QDialog::reject);
    connect(edtNum, &QLineEdit::textChanged, this, &TfrmScale::edtNumChange);
    // Qt moves a filter that is installed twice on one object instead of doubling it, so edtNum,
    // met again in the loop below, still calls eventFilter once per event.
    edtNum->installEventFilter(this);
    // Every key reaches the dialog first: Enter runs OK wherever the focus is.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

bool TfrmScale::InitData(TCaBluePrint* ABluePrint)
{
    if (!ABluePrint)
        return false;
    // Held as a plain pointer and read again in actOKExecute, so the page must live as long as the
    // dialog can be confirmed. A null page returns earlier and leaves the previous one in place.
    FCaBluePrint = ABluePrint;
    lblNum->clear();
    lblUnits->setText(ABluePrint->GetLengthUnits());
    return true;
}

bool TfrmScale::Evaluate(double& AValue) const
{
    // Calc reports success as 0. Callers must test the returned bool and not AValue, because an
    // expression such as 3-3 is valid and also gives 0.
    AValue = 0;
    return GlobalCalcObj()->Calc(nullptr, edtNum->text(), AValue) == 0;
}

// Drops the sign the user agreed to lose: -5 gives 5. A result of 0 covers both a failed
// expression and one that comes to zero; actOKExecute turns both away.
double TfrmScale::GetScale() const
{
    double value = 0;
    return Evaluate(value) ? std::fabs(value) : 0;
}

QString TfrmScale::GetUnits() const { return lblUnits->text(); }

// The inverse of the box: CheckBox1 starts ticked, so the answer is false unless the user clears
// it.
bool TfrmScale::AutoDeleted() const { return !CheckBox1->isChecked(); }

bool TfrmScale::ApplyAllPages() const { return chkAllPages->isChecked(); }

void TfrmScale::edtNumChange()
{
    // An emptied edit blanks the preview, whereas text that cannot be evaluated shows 0. The
    // preview keeps the sign, so 2-5 shows -3 although GetScale returns 3.
    if (edtNum->text().isEmpty()) {
        lblNum->clear();
        return;
    }
    double value = 0;
    lblNum->setText(Evaluate(value) ? FloatToStr(value) : QStringLiteral("0"));
}

bool TfrmScale::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    if (AEvent->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(AEvent);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // The press is consumed after the trigger, so the focused widget or a parent cannot
            // act on the same Enter a second time.
            actOK->trigger();
            return true;
        }
        // Stops letters at the keyboard only. Pasted text does not arrive as letter presses, so
        // the check in actOKExecute is still needed.
        if (AWatched == edtNum && !key->text().isEmpty() && IsAsciiLetter(key->text().at(0)))
            return true;
    } else if (AWatched == edtNum && AEvent->type() == QEvent::MouseButtonPress) {
        // A click removes the text only while it is still the prompt; a number already typed
        // survives. The event then goes on to the edit, which places the cursor as usual.
        if (edtNum->text().compare(KInputHere, Qt::CaseInsensitive) == 0)
            edtNum->clear();
    }
    return QDialog::eventFilter(AWatched, AEvent);
}

void TfrmScale::FocusNum() { edtNum->setFocus(); }

// Runs the checks from hard errors to questions: a bad expression and zero are refused outright,
// then up to three confirmations follow. Any answer other than Yes stops the acceptance.
void TfrmScale::actOKExecute()
{
    double value = 0;
    if (!Evaluate(value)) {
        MessageDlg(QStringLiteral("表达式不正确，请重新输入！"), mtInformation, MsgDlgButtons({mbYes}));
        FocusNum();
        return;
    }
    if (value == 0) {
        MessageDlg(QStringLiteral("比例尺不能为零!"), mtInformation, MsgDlgButtons({mbYes}));
        FocusNum();
        return;
    }
    // For -5 the question shows 5. Yes leaves the text as typed, and GetScale takes the absolute
    // value later; otherwise the focus returns to the edit.
    if (value < 0 &&
        MessageDlg(QStringLiteral("比例尺值为负数，会取绝对值[") + FloatToStr(std::fabs(value)) +
                       QStringLiteral("]，是否继续？"),
                   mtConfirmation, MsgDlgButtons({mbYes, mbNo})) != mrYes) {
        FocusNum();
        return;
    }
    // Without a page or a shape list there is nothing to warn about, and the question is skipped.
    TCaShapeList* shapes = FCaBluePrint ? FCaBluePrint->GetDigitizerShapeList() : nullptr;
    if (shapes && shapes->Count() > 0 &&
        MessageDlg(QStringLiteral("图板上已有图形，再画比例尺将影响工程量！是否继续？"), mtConfirmation,
                   MsgDlgButtons({mbYes, mbNo})) != mrYes) {
        // Unlike the other refusals this one closes the dialog, since no other number would change
        // the fact that shapes are already drawn.
        reject();
        return;
    }
    // Declining keeps the dialog open with the box still ticked, so the user can clear it and
    // press OK again.
    if (chkAllPages->isChecked() &&
        MessageDlg(QStringLiteral("如果使用批量设置比例尺功能，可能会导致计算有问题，因为其它图纸的比例尺不一定都一致，确定吗？"),
                   mtConfirmation, MsgDlgButtons({mbYes, mbNo})) != mrYes)
        return;
    accept();
}
