/*
 * Holds a project pointer it does not delete and a refresh flag: InitData raises the flag for a
 * non-null project, UpdateFrm lowers it and counts the call.
 */
#include "BusiModel/foundation/ui/unCaObserverPanel.h"

TCaObserverPanel::TCaObserverPanel(const QString& AClassName, const QString& ACaption, QWidget* AParent,
                                   Qt::WindowFlags AFlags)
    : QWidget(AParent, AFlags)
{
    setObjectName(AClassName);
    setWindowTitle(ACaption);
}

void TCaObserverPanel::InitData(TObject* AProject)
{
    FProject = AProject;
    FNeedRefresh = AProject != nullptr;
}

void TCaObserverPanel::Clear()
{
    FProject = nullptr;
    FNeedRefresh = false;
}

void TCaObserverPanel::UpdateFrm()
{
    ++FUpdates;
    FNeedRefresh = false;
}
