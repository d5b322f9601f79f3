/*
 * Lays out a dialog of check items by fixed pixel arithmetic and collects the names of the checked
 * ones. InitItems makes the controls through the item class, which must be set first, sizes the
 * form and places the buttons; ShowWithInit then runs it. OK refills the result list, while Cancel
 * leaves the previous one standing.
 */
#include "Drawing/view/fmGroupBox.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>

namespace {
constexpr int GroupLeft = 8;
constexpr int GroupTop = 8;
constexpr int GroupWidth = 160;
// Four rows of 24 plus 32 for the title and margin, 128 in all; it must follow RowsPerColumn.
constexpr int GroupHeight = 4 * 24 + 32;
constexpr int ButtonWidth = 75;
constexpr int ButtonHeight = 25;
constexpr int RowsPerColumn = 4;
} // namespace

TfrmGroupBox::TfrmGroupBox(QWidget* AParent)
    : QDialog(AParent), JvGroupBox1(new QGroupBox(this)), btnOK(new QPushButton(QStringLiteral("确定"), this)),
      btnCancel(new QPushButton(QStringLiteral("取消"), this))
{
    setObjectName(QStringLiteral("frmGroupBox"));
    setWindowTitle(QStringLiteral("选择设置项"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    JvGroupBox1->setObjectName(QStringLiteral("JvGroupBox1"));
    JvGroupBox1->setGeometry(GroupLeft, GroupTop, GroupWidth, GroupHeight);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnOK->setDefault(true);
    const int buttonTop = GroupTop + GroupHeight + 10;
    // The x of both buttons is provisional; InitItems sets it once the width is known.
    btnOK->setGeometry(0, buttonTop, ButtonWidth, ButtonHeight);
    btnCancel->setGeometry(0, buttonTop, ButtonWidth, ButtonHeight);
    setFixedHeight(buttonTop + ButtonHeight + 10);
    connect(btnOK, &QPushButton::clicked, this, &TfrmGroupBox::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmGroupBox::btnCancelClick);
}

QString TfrmGroupBox::GroupBoxCaption() const { return JvGroupBox1->title(); }

void TfrmGroupBox::SetGroupBoxCaption(const QString& Value) { JvGroupBox1->setTitle(Value); }

TfrmGroupBox::TItemClass TfrmGroupBox::CheckBoxClass()
{
    return [](QWidget* AParent) -> QWidget* { return new QCheckBox(AParent); };
}

void TfrmGroupBox::InitItems(const QStringList& ALines)
{
    const int n = int(ALines.size());
    // Rounds up: 9 items give (9 + 3) / 4 = 3 columns and a box 400 wide. No items give 0 columns
    // and keep the width.
    const int columns = (n + RowsPerColumn - 1) / RowsPerColumn;
    if (columns > 1)
        JvGroupBox1->resize((columns - 1) * 120 + 160, JvGroupBox1->height());
    const int formWidth = 2 * JvGroupBox1->x() + JvGroupBox1->width();
    setFixedWidth(formWidth);
    for (int i = 0; i < n; ++i) {
        // Tested inside the loop, so an empty list raises nothing.
        if (!FItemClass)
            throw ECaException(QStringLiteral("请设置元类！"));
        const QString& line = ALines[i];
        // Only the first equals sign splits: "A=x=y" gives the name A and the text "x=y". A line
        // without one is all name and shows no text.
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        QWidget* item = FItemClass(JvGroupBox1);
        item->setObjectName(eq < 0 ? line : line.left(eq));
        if (auto* button = qobject_cast<QAbstractButton*>(item))
            button->setText(eq < 0 ? QString() : line.mid(eq + 1));
        // Items fill downwards first: item 5 is in column 1, row 1, at x 145 and y 48.
        item->setGeometry((i / RowsPerColumn) * 135 + 10, (i % RowsPerColumn) * 24 + 24, 125, item->sizeHint().height());
        // A child added to a parent already on screen stays hidden until shown.
        item->show();
    }
    // For one column the form is 176 wide and a is 58, less than a button, so the buttons go 20
    // from the edges, at 20 and 81. At 416 wide a is 138, which puts them at 101 and 239.
    const int a = formWidth / 3;
    if (a < btnOK->width()) {
        btnOK->move(20, btnOK->y());
        btnCancel->move(formWidth - btnCancel->width() - 20, btnCancel->y());
    } else {
        btnOK->move(a - btnOK->width() / 2, btnOK->y());
        btnCancel->move(btnOK->x() + a, btnCancel->y());
    }
}

bool TfrmGroupBox::ShowWithInit(const QStringList& ALines)
{
    InitItems(ALines);
    return exec() == QDialog::Accepted;
}

void TfrmGroupBox::btnOKClick()
{
    // Emptied first, so a second OK does not add to the names of the one before.
    FResultList.clear();
    for (QAbstractButton* item : JvGroupBox1->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly))
        if (item->isChecked())
            FResultList << item->objectName();
    accept();
}
