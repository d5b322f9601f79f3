#include "BusiModel/quantities/forms/unFrmCustomShowSubtotal.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TfrmCustomShowSubtotal::TfrmCustomShowSubtotal(QWidget* AParent) : QDialog(AParent)
{
    setObjectName(QStringLiteral("TfrmCustomShowSubtotal"));
    setWindowTitle(QStringLiteral("查看工程量"));
    auto* layout = new QVBoxLayout(this);
    lstComps = new QListWidget(this);
    layout->addWidget(lstComps);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("关闭"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

void TfrmCustomShowSubtotal::InitData(TCaProject* AProject, TCaBluePrint* ABluePrint)
{
    FProject = AProject;
    FBluePrint = ABluePrint;
    lstComps->clear();
    if (!ABluePrint)
        return;
    for (TCaBaseShape* shape : ABluePrint->CurSelectedShapeList())
        if (auto* digitizer = dynamic_cast<TCaDigitizerShape*>(shape))
            if (auto* comp = dynamic_cast<TCaComponent*>(digitizer->GetOwnerComponent()))
                lstComps->addItem(comp->GetName());
}
