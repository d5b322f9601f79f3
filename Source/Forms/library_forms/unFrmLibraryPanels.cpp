#include "Forms/library_forms/unFrmLibraryPanels.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/component_sets/unCaComponentStore.h"
#include "BusiModel/component_sets/unCaComponentStoreIntf.h"
#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/systems/unCaLoop.h"
#include "Forms/component_forms/unFrmCompInputParamEdit.h"
#include <QVBoxLayout>

TfrmCompParamSetting::TfrmCompParamSetting(QWidget* AParent) : QWidget(AParent, Qt::Tool)
{
    setObjectName(QStringLiteral("TfrmCompParamSetting"));
    setWindowTitle(QStringLiteral("构件参数设置"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

void TfrmCompParamSetting::InitializeData(TObject* AProject, int AIndex)
{
    FListIndex = AIndex;
    FInitialized = AProject != nullptr;
    // The layout-parameter editor shows the project's current set, as chosen in the panel.
    auto* editor = qobject_cast<TfrmCompInputParamEdit*>(FInputParamForm);
    auto* project = dynamic_cast<TCaProject*>(AProject);
    auto* sets = project ? dynamic_cast<TCaComponentSetList*>(project->GetComponentSetList()) : nullptr;
    auto* set = sets ? dynamic_cast<TCaComponentSet*>(sets->GetCurrentCompSet()) : nullptr;
    if (editor && set && editor->InitData(set, set->GetCurrentTemplate(), 1))
        editor->ShowForm();
}

void TfrmCompParamSetting::SetInputParamForm(QWidget* AForm)
{
    FInputParamForm = AForm;
    if (AForm)
        layout()->addWidget(AForm);
}

void TfrmCompParamSetting::SetCurSysLoop(QWidget* AForm)
{
    FCurSysLoop = AForm;
    if (AForm)
        layout()->addWidget(AForm);
}

TFrmImportLoopModel::TFrmImportLoopModel(QWidget* AParent)
    : QWidget(AParent), FCaLoopList(std::make_unique<TCaLoopList>())
{
    setObjectName(QStringLiteral("TFrmImportLoopModel"));
    FCaLoopList->SetLoopSpecCode(QStringLiteral("电气"));
    FCaLoopList->InitElectricLoopList();
}

TFrmImportLoopModel::~TFrmImportLoopModel() = default;

TFrmImportCompSetModel::TFrmImportCompSetModel(QWidget* AParent)
    : QWidget(AParent), FSysComponentSetList(std::make_unique<TCaComponentSetList>())
{
    setObjectName(QStringLiteral("TFrmImportCompSetModel"));
    DoAfterComboxChange();
}

TFrmImportCompSetModel::~TFrmImportCompSetModel() = default;

void TFrmImportCompSetModel::DoAfterComboxChange()
{
    FSysComponentSetList->Clear();
    TCaComponentStore* store = CurSysCompStore();
    if (!store)
        return;
    for (int i = 0; i < store->Count(); ++i) {
        auto set = std::make_unique<TCaComponentSet>();
        try {
            set->AssignSysCompSet(store->GetSet(i));
        } catch (const ECaException&) {
            continue; // a library set without components gives no set
        }
        set->SetOwner(FSysComponentSetList.get());
        FSysComponentSetList->Add(set.release());
    }
}
