/*
 * Adds up the totals of the marked subtotal lines and lets the user correct the sum, name the
 * component and pick a blueprint for it. InitData fills the dialog and reports whether it should
 * be shown. The quantity is kept as formatted text in the edit, so reading it back has to undo the
 * commas and brackets that SumAsNoteQtyText puts in. OK checks the inputs one after another, and
 * the first failure warns and leaves the dialog open.
 */
#include "BusiModel/quantities/forms/unFrmSumAsNoteComp.h"
#include "BusiModel/components/unCaComponentImage.h"
#include "BusiModel/expressions/unCaExprUtils.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/quantities/unCaSubTotalTreeView.h"
#include "CommForm/data/unPlainDataView.h"
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

// Negative values are shown in brackets. For example, -1234.5 becomes "1234.500000", then
// "1234.5", then "1,234.5" and finally "(1,234.5)".
QString SumAsNoteQtyText(double AValue)
{
    // Rounding comes before the sign test, so a tiny negative such as -0.0000001 shows as "0" and
    // not as "(0)".
    const double rounded = RoundFloat(AValue, -6);
    QString text = QString::number(qAbs(rounded), 'f', 6);
    // The fixed six decimals guarantee a point, which stops this loop before it reaches zeros of
    // the integer part: "100.000000" shrinks to "100." and then to "100".
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    // Works from right to left so that an inserted comma does not shift the positions still to
    // come. Stopping above 0 avoids a leading comma: "123456" gets one at 3 and the loop ends.
    for (qsizetype at = (point < 0 ? text.size() : point) - 3; at > 0; at -= 3)
        text.insert(at, QLatin1Char(','));
    return rounded < 0 ? QLatin1Char('(') + text + QLatin1Char(')') : text;
}

TfrmSumAsNoteComp::TfrmSumAsNoteComp(QWidget* AParent) : QDialog(AParent)
{
    setObjectName(QStringLiteral("TfrmSumAsNoteComp"));
    setWindowTitle(QStringLiteral("汇总为便签构件"));
    auto* layout = new QVBoxLayout(this);
    Label2 = new QLabel(QStringLiteral("请选择便签构件对应的图纸"), this);
    layout->addWidget(Label2);
    lbList = new QListWidget(this);
    lbList->setObjectName(QStringLiteral("lbList"));
    layout->addWidget(lbList, 1);
    grp1 = new QGroupBox(QStringLiteral("子构件参数设置"), this);
    auto* form = new QFormLayout(grp1);
    edtTotalQty = new QLineEdit(grp1);
    edtTotalQty->setObjectName(QStringLiteral("edtTotalQty"));
    // A number edit: digits, a sign or brackets, grouping commas and a decimal point.
    edtTotalQty->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[-+(]?[0-9,]*\\.?[0-9]*\\)?")), edtTotalQty));
    edtCompName = new QLineEdit(grp1);
    edtCompName->setObjectName(QStringLiteral("edtCompName"));
    form->addRow(QStringLiteral("工程量："), edtTotalQty);
    form->addRow(QStringLiteral("构件名称："), edtCompName);
    layout->addWidget(grp1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    btnOk = new QPushButton(QStringLiteral("确定"), this);
    btnCancel = new QPushButton(QStringLiteral("取消"), this);
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    connect(btnOk, &QPushButton::clicked, this, &TfrmSumAsNoteComp::btnOkClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    FBluePrintView = std::make_unique<TPlainDataView>();
    // Admits blueprints that are CAD or have their scale set. Refusing items of other types is
    // also what makes the static_cast in InitData valid.
    FBluePrintView->OnBeforeDataItemBind = [](TObject* AItem, bool& CanBind) {
        auto* page = dynamic_cast<TCaBluePrint*>(AItem);
        CanBind = page && (page->IsCAD() || page->IsScaleSetted());
    };
    resize(360, 420);
}

TfrmSumAsNoteComp::~TfrmSumAsNoteComp() = default;

bool TfrmSumAsNoteComp::InitData(TCaProject* AProject, const std::vector<TCaSubTotalViewItem*>& ADataList)
{
    FProject = AProject;
    double sum = 0;
    bool error = false;
    // Null nodes are skipped, and a text that does not parse adds nothing. Commas are removed
    // first, so "1,250.5" counts as 1250.5. One line marked as an error ends the summing and voids
    // the total.
    for (TCaSubTotalViewItem* node : ADataList) {
        if (!node)
            continue;
        const QString text = node->GetTotalQty();
        if (text == QStringLiteral("错误")) {
            error = true;
            break;
        }
        double value = 0;
        if (TryStrToFloat(QString(text).remove(QLatin1Char(',')), value))
            sum += value;
    }
    sum = error ? 0 : RoundFloat(sum, -6);
    edtTotalQty->setText(SumAsNoteQtyText(sum));
    if (error) {
        MessageDlgOwned(QStringLiteral("计算结果数据有误，无法执行！"), mtWarning, MsgDlgButtons({mbOK}), this);
        return false;
    }
    // Tests the value read back from the edit, so a sum that rounds to nothing at six decimals,
    // such as 0.0000004, also counts as 0.
    if (TotalQtyValue() == 0)
        return false;
    edtCompName->setText(QStringLiteral("新构件"));
    lbList->clear();
    auto* pages = AProject ? dynamic_cast<TCaBluePrintList*>(AProject->GetBluePrintList()) : nullptr;
    FBluePrintView->SetDataObject(pages);
    (void)FBluePrintView->DataViewBind();
    // Rows are added in the order of the view, so row i stands for view item i.
    // SelectedBluePrintID relies on this, and sorting or filtering lbList alone would break it.
    for (int i = 0; i < FBluePrintView->Count(); ++i) {
        auto* page = static_cast<TCaBluePrint*>(FBluePrintView->GetItem(i));
        lbList->addItem(page->GetName());
        // Preselects the project's current blueprint. If the view has refused that one, no row is
        // chosen and the user has to pick.
        if (pages && page->GetID() == pages->GetCurrentID())
            lbList->setCurrentRow(i);
    }
    return true;
}

QString TfrmSumAsNoteComp::SelectedBluePrintID() const
{
    // A Qt list can have a current row that is not selected, for instance after it gains keyboard
    // focus, so being current is not enough to count as a choice.
    const int row = lbList->currentRow();
    auto* page = row >= 0 && row < FBluePrintView->Count() ? dynamic_cast<TCaBluePrint*>(FBluePrintView->GetItem(row)) : nullptr;
    return page && lbList->currentItem() && lbList->currentItem()->isSelected() ? page->GetID() : QString();
}

// Reverses the display format: "(1,234.5)" loses its comma, then its brackets, and gives -1234.5.
// Brackets count when both are there; "(5" goes to the parser as it stands. AValue is meaningful
// when the result is true.
bool TfrmSumAsNoteComp::ReadTotalQty(double& AValue) const
{
    QString text = edtTotalQty->text().trimmed().remove(QLatin1Char(','));
    bool negative = false;
    if (text.startsWith(QLatin1Char('(')) && text.endsWith(QLatin1Char(')'))) {
        text = text.mid(1, text.size() - 2);
        negative = true;
    }
    if (!TryStrToFloat(text, AValue))
        return false;
    if (negative)
        AValue = -AValue;
    return true;
}

// A caller cannot tell unreadable text from a real 0 here, which is why the check on OK goes
// through TotalQty instead.
double TfrmSumAsNoteComp::TotalQtyValue() const
{
    double value = 0;
    return ReadTotalQty(value) ? value : 0;
}

QString TfrmSumAsNoteComp::TotalQty() const
{
    double value = 0;
    // What is no number goes to the check as typed, which refuses it.
    return ReadTotalQty(value) ? FloatToStr(value) : edtTotalQty->text().trimmed();
}

QString TfrmSumAsNoteComp::ComponentName() const { return edtCompName->text(); }

void TfrmSumAsNoteComp::btnOkClick()
{
    const auto warn = [this](const QString& AText) {
        MessageDlgOwned(AText, mtWarning, MsgDlgButtons({mbOK}), this);
    };
    // Trimming serves this test alone; ComponentName returns the text with the spaces as typed.
    if (edtCompName->text().trimmed().isEmpty()) {
        warn(QStringLiteral("请输入构件名称！"));
        return;
    }
    if (SelectedBluePrintID().isEmpty()) {
        warn(QStringLiteral("请选择便签构件对应的图纸！"));
        return;
    }
    const TCaFloatValidator& validator = FloatValidator();
    // The validator sees the plain number, so commas and brackets do not count towards its length
    // limits. It answers -1 for no number, 1 for too long a text and 2 for too many integer
    // digits; other results accept the dialog.
    switch (validator.Validate(TotalQty())) {
    case -1: warn(QStringLiteral("请输入合法数字！")); return;
    case 1: warn(QStringLiteral("数值长度不可超过") + QString::number(validator.GetMaxLength()) + QStringLiteral("！")); return;
    case 2: warn(QStringLiteral("整数长度不可超过") + QString::number(validator.GetIntegerDigits()) + QStringLiteral("！")); return;
    default: accept();
    }
}
