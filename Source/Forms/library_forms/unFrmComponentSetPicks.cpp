// The panel's actions that start a pick of CAD entities for a recognition.
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Forms/library_forms/unFrmComponentSet.h"
#include <QAction>

void TfrmComponentSet::CreatePickActions()
{
    const struct {
        QAction* TfrmComponentSet::*Field;
        const char16_t* Caption;
        const char* Name;
        void (TfrmComponentSet::*Run)();
    } rows[] = {
        {&TfrmComponentSet::actPickupFormCAD, u"图例识别", "actPickupFormCAD", &TfrmComponentSet::actPickupFormCADExecute},
        {&TfrmComponentSet::actMultiplePick, u"组合识别", "actMultiplePick", &TfrmComponentSet::actMultiplePickExecute},
        {&TfrmComponentSet::actIdentifyCircuit, u"电气回路识别", "actIdentifyCircuit",
         &TfrmComponentSet::actIdentifyCircuitExecute},
        {&TfrmComponentSet::actLinePick, u"选择识别", "actLinePick", &TfrmComponentSet::actLinePickExecute},
        {&TfrmComponentSet::actLinePickWithMarker, u"管线&&标识的识别", "actLinePickWithMarker",
         &TfrmComponentSet::actLinePickWithMarkerExecute},
    };
    for (const auto& row : rows) {
        auto* action = new QAction(QString::fromUtf16(row.Caption), this);
        action->setObjectName(QString::fromLatin1(row.Name));
        action->setData(RecognitionTag);
        action->setVisible(false);
        connect(action, &QAction::triggered, this, [this, run = row.Run] { (this->*run)(); });
        addAction(action);
        this->*row.Field = action;
    }
}

void TfrmComponentSet::UpdatePickActions()
{
    for (QAction* action : {actPickupFormCAD, actMultiplePick, actIdentifyCircuit, actLinePick, actLinePickWithMarker})
        action->setVisible(false);
    TCaImageMediator& mediator = TCaImageMediator::GetInstance();
    const TCaBluePrint* page = mediator.GetCurBluePrint();
    const TCaComponentSet* set = GetProject() ? mediator.GetCurCaComponetSet() : nullptr;
    const bool modelSpace = page && page->IsCAD()
                            && (page->GetLayout() == QStringLiteral("模型") || page->GetLayout() == QStringLiteral("klcf_M"));
    if (!set || !modelSpace)
        return;
    if (set->GetDigitizerType() == tdtPoint && set->GetDirection() != cdSlant) {
        actPickupFormCAD->setVisible(true);
        actMultiplePick->setVisible(true);
    } else if (set->GetDigitizerType() == tdtLines && set->GetDirection() == cdHorizontal) {
        actLinePick->setVisible(true);
        actLinePickWithMarker->setVisible(true);
        static const QStringList circuitClasses = {
            QStringLiteral("电气配线"), QStringLiteral("电气配管"), QStringLiteral("导线-导管"), QStringLiteral("组合管线"),
            QStringLiteral("钢管"), QStringLiteral("硬质PVC管"), QStringLiteral("广播线"), QStringLiteral("电话线"),
            QStringLiteral("电话电缆"), QStringLiteral("射频传输电缆"), QStringLiteral("消防导线"), QStringLiteral("配管")};
        actIdentifyCircuit->setVisible(circuitClasses.contains(set->GetCompSubClass()));
    }
}

void TfrmComponentSet::actPickupFormCADExecute() { TCaImageMediator::GetInstance().SetPickupMetafileState(pmPoint); }

void TfrmComponentSet::actMultiplePickExecute() { TCaImageMediator::GetInstance().SetPickupMetafileState(pmMultiPoint); }

void TfrmComponentSet::actIdentifyCircuitExecute()
{
    TCaImageMediator& mediator = TCaImageMediator::GetInstance();
    if (mediator.SetBaseCADCommandEvent)
        (void)mediator.SetBaseCADCommandEvent(QStringLiteral("TCaIdentifyCircuitCommand"));
}

void TfrmComponentSet::actLinePickExecute() { TCaImageMediator::GetInstance().SetPickupMetafileState(pmLinePick); }

void TfrmComponentSet::actLinePickWithMarkerExecute()
{
    TCaImageMediator::GetInstance().SetPickupMetafileState(pmLinePickWithMarker);
}
