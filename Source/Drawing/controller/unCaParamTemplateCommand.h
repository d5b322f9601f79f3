#pragma once
// Copies the parameters of a template, taken from one source component, onto the components of
// the source's set and direction that the user clicks or boxes, one batch per click or box.
#include "Drawing/controller/base/unCaBaseCommand.h"
#include "Drawing/controller/unCaCompParamTemplate.h"
#include "Drawing/controller/unCaImageMediatorCommandIntf.h"
#include <QStringList>
#include <memory>

class TCaComponent;

class TCaParamTemplateCommand : public TCaBaseCommand, public ICaImageMediatorCommand {
    CA_CLASS(TCaParamTemplateCommand, TCaBaseCommand)
public:
    TCaParamTemplateCommand();
    ~TCaParamTemplateCommand() override;

    // The template is made with the controller's project when the first controller is set.
    void SetImageMediator(TCaImageMediator* Value) override;
    void SetImageProxy(TCaImageProxy* Value) override { FCaImageProxy = Value; }
    TCaCompParamTemplate* GetTemplate() const { return FTemplate.get(); }
    bool GetLeftButtonDown() const { return FLeftButtonDown; }

    bool HasDrawingHint() override { return true; }
    QString GetDrawingHint() override;
    // Both empty the template and the page's selection only.
    bool DoStop() override;
    bool DoReset() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y, TGPointF BluePrintPoint) override;
    void MouseMove(TShiftState Shift, int X, int Y, TGPointF& BluePrintPoint) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y, TGPointF BluePrintPoint) override;
    bool DoExecute() override;

private:
    TCaComponent* SourceComponent() const;
    QString SourceSetName() const;
    void ClearSelection();
    // False when the target was not copied onto.
    bool CopyTemplate(TCaComponent* ASource, TCaComponent* ATarget);
    bool HostsAgree(TCaComponent* ASource, TCaComponent* ATarget);
    void CopyEntry(TCaComponent* ASource, TCaComponent* ATarget, int AIndex);
    void PassToVerticalPipes(TCaComponent* ALine);
    // The ID path of the system number of that code; empty when none.
    QString LoopIDPath(const QString& ACode) const;

    std::unique_ptr<TCaCompParamTemplate> FTemplate;
    TCaImageProxy* FCaImageProxy = nullptr;
    bool FLeftButtonDown = false;
    QStringList FLoopCodeList;
    QStringList FLoopIDPathList;
    bool FCanContinue = true;
    bool FShowDlg = true;
    TCaImageMediator* FImageMediator = nullptr;
    TGPointF FMouseDownPoint;
    TGPointF FMouseUpPoint;
};
