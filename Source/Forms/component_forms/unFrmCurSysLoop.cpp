#include "Forms/component_forms/unFrmCurSysLoop.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/systems/unCaLoop.h"
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

namespace {

void AddFullCodes(const TCaBaseItemList& AHolder, QStringList& ACodes)
{
    for (int i = 0; i < AHolder.Count(); ++i)
        if (auto* loop = dynamic_cast<TCaLoop*>(AHolder.GetItem(i))) {
            ACodes << loop->FullLoopCode();
            AddFullCodes(*loop, ACodes);
        }
}

} // namespace

TfrmCurSysLoop::TfrmCurSysLoop(QWidget* AParent) : QWidget(AParent), FLoopBox(new QComboBox(this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(new QLabel(QStringLiteral("当前系统编号："), this));
    layout->addWidget(FLoopBox, 1);
    setFixedHeight(30);
    connect(FLoopBox, &QComboBox::currentTextChanged, this, [this](const QString& AText) {
        if (FFilling || AText.isEmpty())
            return;
        if (OnSetSysLoop)
            OnSetSysLoop(AText);
        if (OnUpdateSysLoopForm)
            OnUpdateSysLoopForm();
    });
}

void TfrmCurSysLoop::InitData(TObject* AProject)
{
    ++FInitCount;
    FProject = dynamic_cast<TCaProject*>(AProject);
    FFilling = true;
    FLoopBox->clear();
    if (FProject)
        if (auto* list = dynamic_cast<TCaLoopList*>(FProject->CurLoopList())) {
            QStringList codes;
            AddFullCodes(*list, codes);
            FLoopBox->addItems(codes);
            if (auto* cur = dynamic_cast<TCaLoop*>(list->GetCurLoop()))
                FLoopBox->setCurrentIndex(codes.indexOf(cur->FullLoopCode()));
        }
    FFilling = false;
}
