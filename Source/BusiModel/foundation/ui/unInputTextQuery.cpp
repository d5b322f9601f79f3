#include "BusiModel/foundation/ui/unInputTextQuery.h"
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

bool InputTextQuery(const QString& ACaption, const QString& APrompt, QString& AText, QWidget* AParent)
{
    QDialog box(AParent);
    box.setWindowTitle(ACaption);
    auto* layout = new QVBoxLayout(&box);
    layout->addWidget(new QLabel(APrompt, &box));
    auto* edit = new QLineEdit(&box);
    edit->setMaxLength(255);
    edit->setText(AText);
    edit->selectAll();
    layout->addWidget(edit);
    auto* ok = new QPushButton(QStringLiteral("确定"), &box);
    ok->setDefault(true);
    layout->addWidget(ok, 0, Qt::AlignRight);
    QObject::connect(ok, &QPushButton::clicked, &box, &QDialog::accept);
    box.adjustSize();
    if (QScreen* screen = AParent && AParent->screen() ? AParent->screen() : QGuiApplication::primaryScreen())
        box.setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, box.size(), screen->availableGeometry()));
    edit->setFocus();
    if (box.exec() != QDialog::Accepted)
        return false;
    AText = edit->text();
    return true;
}
