#pragma once
// A panel that observes the open project: it keeps its project and drawing view, says it needs
// a refresh once it is given a project and forgets both on Clear. The panels still to be built
// stand on it until they get their own content.
#include "BusiModel/foundation/unBaseDataView.h"
#include <QWidget>

class TObject;
struct IImageForm;

class TCaObserverPanel : public QWidget, public ICaFrmObserver {
    Q_OBJECT
public:
    // The class name becomes the object name.
    TCaObserverPanel(const QString& AClassName, const QString& ACaption, QWidget* AParent,
                     Qt::WindowFlags AFlags = {});
    void InitData(TObject* AProject);
    void Clear();
    void UpdateFrm() override;
    bool NeedRefresh() override { return FNeedRefresh; }
    void SetImageForm(IImageForm* AForm) { FImageForm = AForm; }
    IImageForm* GetImageForm() const { return FImageForm; }
    TObject* GetProject() const { return FProject; }
    int GetUpdateCount() const { return FUpdates; }

private:
    TObject* FProject = nullptr;
    IImageForm* FImageForm = nullptr;
    int FUpdates = 0;
    bool FNeedRefresh = false;
};
