/*
 * Asks how a system diagram is to be read, as two pairs of radio buttons, and hands the answers to
 * the drawing controller on OK. InitData has to supply that controller before OK is pressed;
 * Cancel leaves it as it was.
 */
#include "BusiModel/systems/ui/unFrmLoopSetting.h"
#include "CommForm/unDialogButtons.h"
#include "Drawing/controller/unCaImageMediator.h"
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

QGroupBox* TwoChoices(QWidget* AParent, const QString& ACaption, const QString& AFirst, const QString& ASecond,
                      QRadioButton*& AFirstButton, QRadioButton*& ASecondButton)
{
    auto* group = new QGroupBox(ACaption, AParent);
    auto* layout = new QHBoxLayout(group);
    // Both buttons get the group box as parent, which makes them exclude each other without
    // affecting the other pair.
    AFirstButton = new QRadioButton(AFirst, group);
    ASecondButton = new QRadioButton(ASecond, group);
    layout->addWidget(AFirstButton);
    layout->addWidget(ASecondButton);
    // The first choice is the default, so an untouched dialog answers child loop and horizontal.
    AFirstButton->setChecked(true);
    return group;
}

} // namespace

TFrmLoopSetting::TFrmLoopSetting(QWidget* AParent) : QDialog(AParent)
{
    setWindowTitle(QStringLiteral("识别系统图设置"));
    RzRelationSetting = TwoChoices(this, QStringLiteral("识别内容与光标定位的回路关系设置"), QStringLiteral("子级回路"),
                                   QStringLiteral("同级回路"), rbChildLoop, rbSameLevel);
    RzTableType = TwoChoices(this, QStringLiteral("识别系统图类型"), QStringLiteral("横向排列"), QStringLiteral("纵向排列"),
                             rbHorizontal, rbVertical);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(RzRelationSetting);
    layout->addWidget(RzTableType);
    QPushButton* ok = nullptr;
    layout->addLayout(NewOkCancelRow(this, &ok));
    connect(ok, &QPushButton::clicked, this, &TFrmLoopSetting::Confirm);
}

void TFrmLoopSetting::Confirm()
{
    // One button of each pair is enough: with rbSameLevel checked, SetIsAsChildLoop gets false.
    // Without a controller the choices are dropped, yet the dialog still closes with OK.
    if (FCaIageMeiator) {
        FCaIageMeiator->SetIsAsChildLoop(rbChildLoop->isChecked());
        FCaIageMeiator->SetIsHorizontalTable(rbHorizontal->isChecked());
    }
    accept();
}
