/*
 * Builds a dialog that shows where one component belongs: its floor, speciality, category and
 * subclass. InitData fills the lists from the project's business types, then picks the entries
 * that match the component. The speciality and category lists drive the list below them through
 * SpecChanged and CategoryChanged. Both handlers do nothing while FComponent or FPrjObject is
 * null, and InitData relies on that to fill the lists without setting off the cascade. The
 * component and project are kept as plain pointers and must outlive their use here.
 */
#include "Forms/component_forms/unFrmTypeEdit.h"
#include "BusiModel/component_sets/unCaCompBusiType.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/foundation/unCaProjectIntf.h"
#include "BusiModel/project/unCaProject.h"
#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The floor shown when the component has blueprint pages but no floor object can be found for it.
const QString OtherFloor = QStringLiteral("其它层");
// The floor shown when the component has neither a floor nor pages; InitData puts it last in the
// list.
const QString NoFloor = QStringLiteral("其它");

// Sets the text of a list that may not hold it: the entry when there is one, else nothing.
void SelectText(QComboBox* ABox, const QString& AText)
{
    // findText gives -1 for a text that is not in the list, and index -1 clears the selection. An
    // editable box then still gets the text itself on the next step, so an unlisted value stays
    // visible.
    ABox->setCurrentIndex(ABox->findText(AText));
    if (ABox->isEditable())
        ABox->setEditText(AText);
}
} // namespace

TfrmTypeEdit::TfrmTypeEdit(QWidget* AParent) : QDialog(AParent)
{
    setObjectName(QStringLiteral("frmTypeEdit"));
    setWindowTitle(QStringLiteral("构件类型属性"));
    setFixedSize(288, 298);
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(this);
    auto* grid = new QGridLayout(group);
    // Makes one labelled row and returns its box. The boxes start disabled, so their contents
    // change only through code. The labels go through fromUtf8 because they hold non-ASCII text in
    // plain char literals.
    const auto addRow = [&](int ARow, const char* ALabel, const char* AName) {
        grid->addWidget(new QLabel(QString::fromUtf8(ALabel), group), ARow, 0);
        auto* box = new QComboBox(group);
        box->setObjectName(QString::fromLatin1(AName));
        box->setEnabled(false);
        grid->addWidget(box, ARow, 1);
        return box;
    };
    cbbFloor = addRow(0, "楼层：", "cbbFloor");
    cbbCompSpec = addRow(1, "专业：", "cbbCompSpec");
    cbbCompCategory = addRow(2, "构件大类：", "cbbCompCategory");
    cbbCompSubClass = addRow(3, "构件小类：", "cbbCompSubClass");
    // Only the floor is a pure drop-down list; the others show a text that may be no entry.
    for (QComboBox* box : {cbbCompSpec, cbbCompCategory, cbbCompSubClass})
        box->setEditable(true);
    layout->addWidget(group, 1);

    actOk = new QAction(QStringLiteral("确定"), this);
    actOk->setObjectName(QStringLiteral("actOk"));
    actCancel = new QAction(QStringLiteral("取消"), this);
    actCancel->setObjectName(QStringLiteral("actCancel"));
    connect(actOk, &QAction::triggered, this, [this] { actOkExecute(); });
    connect(actCancel, &QAction::triggered, this, [this] { actCancelExecute(); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnOk = new QPushButton(actOk->text(), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCancel = new QPushButton(actCancel->text(), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    // The buttons only trigger the actions, so a click and a direct trigger of the action end in
    // the same handler.
    connect(btnOk, &QPushButton::clicked, actOk, &QAction::trigger);
    connect(btnCancel, &QPushButton::clicked, actCancel, &QAction::trigger);
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);

    // Clearing or refilling a box also emits this signal, not just a choice in it, which is why
    // the handlers need their guard.
    connect(cbbCompSpec, &QComboBox::currentTextChanged, this, [this] { SpecChanged(); });
    connect(cbbCompCategory, &QComboBox::currentTextChanged, this, [this] { CategoryChanged(); });
}

bool TfrmTypeEdit::InitData(TCaComponent* AComponent, TCaProject* AProject)
{
    // Both pointers are cleared first, so the signals raised by the refill below are ignored, also
    // when the dialog was already filled for another component.
    FComponent = nullptr;
    FPrjObject = nullptr;
    if (!AComponent || !AProject)
        return false;
    TCaCompBusiType* types = AProject->GetCompBusiType();
    QStringList floors;
    types->GetFloorList(floors);
    // Removing the entry before appending it keeps it single and last: "1F", "其它", "2F" becomes
    // "1F", "2F", "其它".
    floors.removeAll(NoFloor);
    floors << NoFloor;
    cbbFloor->clear();
    cbbFloor->addItems(floors);
    QStringList specs;
    types->GetCompSpecList(specs);
    cbbCompSpec->clear();
    cbbCompSpec->addItems(specs);
    QStringList categories;
    // The category and subclass lists are narrowed by the component's own values, not by the
    // boxes, which show no final choice yet.
    types->GetCompCategoryList(AComponent->GetCompSpec(), categories);
    cbbCompCategory->clear();
    cbbCompCategory->addItems(categories);
    QStringList subClasses;
    types->GetCompSubClassList(AComponent->GetCompCategory(), subClasses);
    cbbCompSubClass->clear();
    cbbCompSubClass->addItems(subClasses);

    if (ICaFloor* floor = AComponent->GetCompFloor()) {
        cbbFloor->setCurrentIndex(cbbFloor->findText(floor->GetFloorName()));
    } else if (!AComponent->GetBluePrintIDPathList().isEmpty()) {
        // Its pages name a floor that is gone.
        cbbFloor->setCurrentIndex(cbbFloor->findText(OtherFloor));
    } else {
        cbbFloor->setCurrentIndex(cbbFloor->findText(NoFloor));
    }
    SelectText(cbbCompSpec, AComponent->GetCompSpec());
    SelectText(cbbCompCategory, AComponent->GetCompCategory());
    SelectText(cbbCompSubClass, AComponent->GetCompSubClass());
    // The lists follow each other only once they show the component.
    FComponent = AComponent;
    FPrjObject = AProject;
    return true;
}

void TfrmTypeEdit::SpecChanged()
{
    if (!FComponent || !FPrjObject)
        return;
    QStringList categories;
    FPrjObject->GetCompBusiType()->GetCompCategoryList(cbbCompSpec->currentText(), categories);
    // Clearing and refilling the category box changes its text, so CategoryChanged runs in turn
    // and the subclass list follows the new category.
    cbbCompCategory->clear();
    cbbCompCategory->addItems(categories);
}

void TfrmTypeEdit::CategoryChanged()
{
    if (!FComponent || !FPrjObject)
        return;
    QStringList subClasses;
    FPrjObject->GetCompBusiType()->GetCompSubClassList(cbbCompCategory->currentText(), subClasses);
    cbbCompSubClass->clear();
    cbbCompSubClass->addItems(subClasses);
}
