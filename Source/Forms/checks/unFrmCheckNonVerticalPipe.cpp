/*
 * Lists the current page's point components that have no vertical sub-item, inside the inherited
 * batch window. The constructor hands the base its filter, SkipUnlessBarePoint, and RefreshShapes
 * feeds the page's shapes to CollectPipeDevices while a project is set. Without a project the
 * shape list is emptied instead, the state Clear also leaves.
 */
#include "Forms/checks/unFrmCheckNonVerticalPipe.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/shapes/unCaDigitizerShapeList.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Forms/checks/unCheckPanelSupport.h"
#include <QAction>
#include <QComboBox>
#include <QTreeWidget>

TfrmCheckNonVerticalPipe::TfrmCheckNonVerticalPipe(QWidget* AParent) : TfrmBatchVerticalPipeSetting(AParent)
{
    setObjectName(QStringLiteral("TfrmCheckNonVerticalPipe"));
    setWindowTitle(QStringLiteral("未生成立管的点构件检查"));
    setModal(false);
    FOnFilterComponent = &TfrmCheckNonVerticalPipe::SkipUnlessBarePoint;
}

QString TfrmCheckNonVerticalPipe::EmptyMessage() const { return QStringLiteral("当前图纸中，没有满足此条件的点构件！"); }

void TfrmCheckNonVerticalPipe::SkipUnlessBarePoint(TCaComponent* AComp, bool& ASkip)
{
    // A nil component, another type or a count of 1 or more gives true; a point with a count of 0
    // gives false and stays.
    ASkip = !(AComp && AComp->GetDigitizerType() == tdtPoint && AComp->VerticalSubItemCount() <= 0);
}

QList<TObject*> TfrmCheckNonVerticalPipe::CurrentPageShapes() const
{
    QList<TObject*> shapes;
    TCaBluePrint* page = Mediator() ? Mediator()->GetCurBluePrint() : nullptr;
    TCaDigitizerShapeList* list = page ? page->GetDigitizerShapeList() : nullptr;
    // A missing mediator, page or list stops the loop at once, so the result is empty.
    for (int i = 0; list && i < list->Count(); ++i)
        shapes << list->GetShape(i);
    return shapes;
}

void TfrmCheckNonVerticalPipe::RefreshShapes()
{
    if (Project())
        CollectPipeDevices(CurrentPageShapes());
    else
        MutableShapeList().clear();
    FillDeviceFilter();
}

void TfrmCheckNonVerticalPipe::Clear()
{
    SetProject(nullptr);
    MutableShapeList().clear();
    ResetCurComp();
    FillDeviceFilter();
    TVCompList->clear();
    ResetCurComp();
    ShowPipeGrid();
    ShowParamFrame(nullptr);
    actlst1Update();
}

void TfrmCheckNonVerticalPipe::actlst1Execute(QAction* AAction)
{
    if (AAction != actLocate)
        UpdateFrm();
}
