#pragma once
// The batch editing dialogs the drawing view opens on its selection, and the wiring view of a
// run. Stand-ins, to be completed in place: each keeps what it is given and edits nothing yet.
#include <QDialog>
#include <QList>
#include <QString>

class TObject;
struct IImageForm;

// "批量修改构件系统编号": the system numbers of the page's components.
class TfrmBathLoop : public QDialog {
    Q_OBJECT
public:
    explicit TfrmBathLoop(QWidget* AParent = nullptr);
    void InitData(TObject* APage) { FPage = APage; }
    void SetImageForm(IImageForm* AForm) { FImageForm = AForm; }
    TObject* GetPage() const { return FPage; }

private:
    TObject* FPage = nullptr;
    IImageForm* FImageForm = nullptr;
};

// "批量修改布置参数": the layout parameters of the selected components.
class TfrmBatchModifyParam : public QDialog {
    Q_OBJECT
public:
    explicit TfrmBatchModifyParam(QWidget* AParent = nullptr);
    // False for an empty selection.
    bool InitData(TObject* AProject, const QList<TObject*>& AShapes);
    // Set once a parameter was changed and confirmed.
    bool FHasModifiedParam = false;

private:
    TObject* FProject = nullptr;
    QList<TObject*> FShapes;
};

// "批量设置垂直管线", completed in a unit of its own.
#include "Forms/checks/unFrmBatchVerticalPipeSetting.h"

// "配线状况", completed in a unit of its own.
#include "Forms/checks/unFrmShowLineComp.h"
