#include "BusiModel/foundation/ui/unInputTextQuery.h"
#include "BusiModel/foundation/ui/unMessageFormEx.h"
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QValidator>

namespace {

constexpr int MaxInputLength = 255;

// Typing and pasting may not make the text longer than the limit, nor longer than it already
// is: a longer value given to the box is shown whole and can only shrink.
class TLengthValidator : public QValidator {
public:
    explicit TLengthValidator(QLineEdit* AEdit) : QValidator(AEdit), FLength(AEdit->text().size())
    {
        // The edit holds the changed text while it asks, so the length before is kept here.
        connect(AEdit, &QLineEdit::textChanged, this, [this](const QString& AText) { FLength = AText.size(); });
    }
    State validate(QString& AInput, int&) const override
    {
        return AInput.size() <= MaxInputLength || AInput.size() <= FLength ? Acceptable : Invalid;
    }

private:
    qsizetype FLength;
};

} // namespace

bool InputTextQuery(const QString& ACaption, const QString& APrompt, QString& AText, QWidget* AParent)
{
    QDialog box(AParent);
    box.setWindowTitle(ACaption);
    // Dialog units: a quarter of the average character width, an eighth of its height.
    const QSize units = GetAverageCharSize(box.font());
    const int x = units.width();
    const int y = units.height();
    const int clientWidth = MulDiv(180, x, 4);
    const int left = MulDiv(8, x, 4);
    const int wide = MulDiv(164, x, 4);

    auto* prompt = new QLabel(APrompt, &box);
    prompt->setWordWrap(true);
    const int promptWidth = std::min(prompt->fontMetrics().horizontalAdvance(APrompt) + 1, wide);
    prompt->setGeometry(left, MulDiv(8, y, 8), promptWidth, prompt->heightForWidth(promptWidth));

    auto* edit = new QLineEdit(&box);
    edit->setText(AText);
    edit->setValidator(new TLengthValidator(edit));
    edit->setGeometry(left, prompt->geometry().bottom() + 1 + 5, wide, edit->sizeHint().height());
    edit->selectAll();

    auto* ok = new QPushButton(MsgDlgButtonCaption(mbOK), &box);
    ok->setDefault(true);
    const int buttonWidth = MulDiv(50, x, 4);
    const int buttonHeight = MulDiv(14, y, 8);
    const int buttonTop = edit->geometry().bottom() + 1 + 15;
    ok->setGeometry((clientWidth - buttonWidth) / 2, buttonTop, buttonWidth, buttonHeight);
    QObject::connect(ok, &QPushButton::clicked, &box, &QDialog::accept);

    box.setFixedSize(clientWidth, buttonTop + buttonHeight + 35);
    if (QScreen* screen = AParent && AParent->screen() ? AParent->screen() : QGuiApplication::primaryScreen())
        box.setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, box.size(), screen->availableGeometry()));
    edit->setFocus();
    if (box.exec() != QDialog::Accepted)
        return false;
    AText = edit->text();
    return true;
}
