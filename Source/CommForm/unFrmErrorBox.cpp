/*
 * Collects error messages in one dialog built on first use and shows them modally.
 * ShowErrorMessage resolves the kind to its texts, adds the message and shows the box; the call
 * returns after the user has closed it, and the collected messages are then cleared. ErrorBox
 * fills the shared holder and FreeErrorBox empties it, by hand or when the application object
 * ends.
 */
#include "CommForm/unFrmErrorBox.h"
#include "CommForm/unCaErrorKind.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <memory>

namespace {

QLabel* NewIcon(QWidget* AParent, QStyle::StandardPixmap AKind, const char* AName)
{
    auto* label = new QLabel(AParent);
    label->setObjectName(QString::fromLatin1(AName));
    label->setPixmap(AParent->style()->standardIcon(AKind, nullptr, AParent).pixmap(32, 32));
    label->setFixedSize(32, 32);
    return label;
}

// Handed out by reference, so ErrorBox and FreeErrorBox work on the same pointer.
std::unique_ptr<TfrmErrorBox>& Holder()
{
    static std::unique_ptr<TfrmErrorBox> box;
    return box;
}

} // namespace

TfrmErrorBox::TfrmErrorBox(QWidget* AParent) : QDialog(AParent)
{
    setObjectName(QStringLiteral("frmErrorBox"));
    imgError = NewIcon(this, QStyle::SP_MessageBoxCritical, "imgError");
    imgInfo = NewIcon(this, QStyle::SP_MessageBoxInformation, "imgInfo");
    imgOther = NewIcon(this, QStyle::SP_MessageBoxWarning, "imgOther");
    lblTitle = new QLabel(this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    QFont bold = lblTitle->font();
    bold.setBold(true);
    lblTitle->setFont(bold);
    lstMessages = new QListWidget(this);
    lstMessages->setObjectName(QStringLiteral("lstMessages"));
    btnOk = new QPushButton(QStringLiteral("确定"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);

    auto* head = new QHBoxLayout;
    head->addWidget(imgError);
    head->addWidget(imgInfo);
    head->addWidget(imgOther);
    head->addWidget(lblTitle, 1);
    auto* foot = new QHBoxLayout;
    foot->addStretch();
    foot->addWidget(btnOk);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addWidget(lstMessages, 1);
    layout->addLayout(foot);
    resize(460, 260);

    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
}

// Duplicates are judged by the message text alone, so the same text under a second kind keeps the
// first kind's name. Both lists grow together, which keeps their indexes matched.
void TfrmErrorBox::AddError(const QString& AKindName, const QString& AMessage)
{
    if (!FMessages.contains(AMessage)) {
        FMessages.append(AMessage);
        FKindNames.append(AKindName);
    }
    FHasError = true;
}

void TfrmErrorBox::ShowError(const QString& ATitle)
{
    if (isVisible())
        return;
    const bool blank = Trim(ATitle).isEmpty();
    if (FHasError)
        lblTitle->setText(blank ? QStringLiteral("错误信息") : ATitle);
    else
        lblTitle->setText(blank ? QStringLiteral("系统信息") : ATitle);
    setWindowTitle(lblTitle->text());
    imgError->setVisible(FHasError);
    imgInfo->setVisible(!FHasError);
    imgOther->setVisible(false);

    lstMessages->clear();
    for (qsizetype i = 0; i < FMessages.size(); ++i)
        lstMessages->addItem(QStringLiteral("【") + FKindNames.at(i) + QStringLiteral("】") + FMessages.at(i));
    // With neither a message nor an error, exec is not reached; title and pictures are already set
    // by then.
    if (lstMessages->count() == 0 && !FHasError)
        return;

    exec();
    FHasError = false;
    FMessages.clear();
    FKindNames.clear();
}

TfrmErrorBox* ErrorBox()
{
    std::unique_ptr<TfrmErrorBox>& box = Holder();
    if (!box) {
        box = std::make_unique<TfrmErrorBox>();
        // Widgets must go before the application object does.
        qAddPostRoutine(FreeErrorBox);
    }
    return box.get();
}

void FreeErrorBox()
{
    Holder().reset();
    // Takes back the registration made by ErrorBox, so that freeing the box by hand and building
    // it again does not register the routine twice.
    qRemovePostRoutine(FreeErrorBox);
}

void ShowErrorMessage(const QString& AKind, const QString& AMessage, const QString& AExtra,
                      const std::exception* AException)
{
    // A kind that is not known gives empty texts; AddError still marks an error, so the title
    // becomes "错误信息".
    const TCaErrorText text = GetErrorText(AKind, AMessage, AExtra, AException);
    TfrmErrorBox* box = ErrorBox();
    box->AddError(text.KindName, text.Message);
    box->ShowError(text.Title);
}
