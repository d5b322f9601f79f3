#pragma once
// The check windows the main window creates once and other windows reach through process-wide
// references. Each stand-in, to be completed in place, keeps the project and drawing
// view it is given, and its check lists nothing yet.
#include <QList>
#include <QWidget>

class TObject;
struct IImageForm;

class TCaCheckForm : public QWidget {
    Q_OBJECT
public:
    TCaCheckForm(const QString& AClassName, const QString& ACaption, QWidget* AParent);
    void SetImageForm(IImageForm* AForm) { FImageForm = AForm; }
    IImageForm* GetImageFormRef() const { return FImageForm; }
    TObject* GetProject() const { return FProject; }
    // Empties the result list.
    virtual void Clear();
    int ResultCount() const { return FResults.size(); }

protected:
    void RunCheck(TObject* AProject);

private:
    IImageForm* FImageForm = nullptr;
    TObject* FProject = nullptr;
    QList<TObject*> FResults;
};

#include "Forms/checks/unFrmCheckRepeatCompSet.h"

// The completed panels, each in a unit of its own.
#include "Forms/checks/unFrmCheckCorePipe.h"
#include "Forms/checks/unFrmCheckNonVerticalPipe.h"
#include "Forms/checks/unFrmCheckCrash.h"
#include "Forms/checks/unFrmCheckIsolatedLine.h"
#include "Forms/checks/unFrmCheckPointComp.h"
#include "Forms/checks/unFrmCheckUnDrawPointComp.h"
