/*
 * Wraps the three dialogs of this folder in the interfaces the controller uses and registers a
 * creator for each, so that a command can open a dialog without knowing its form class. Each
 * wrapper holds its form by value and forwards the calls to it. RegisterControllerForms has to run
 * before a creator is used.
 */
#include "Drawing/controller/forms/unControllerForms.h"
#include "Drawing/controller/forms/fmCompParamTemplate.h"
#include "Drawing/controller/forms/fmSelectConnection.h"
#include "Drawing/controller/forms/fmSlantComponentSetting.h"
#include "Drawing/controller/unCaControllerDialogsIntf.h"
#include "Drawing/controller/unCaParamTemplateCommand.h"
#include <QApplication>

namespace {

// Looked up anew for each dialog; without an active window it is null and the dialog has no
// parent.
QWidget* DialogParent() { return QApplication::activeWindow(); }

class TSelectConnectionDialog : public ICaSelectConnectionDialog {
public:
    TSelectConnectionDialog() : FForm(DialogParent()) {}
    void InitData(TCaImageMediator* AMediator, const TCaShapeRefList& ADataList, TCaPoint* ACaPoint) override
    {
        FForm.InitData(AMediator, ADataList, ACaPoint);
    }
    bool Execute() override { return FForm.exec() == QDialog::Accepted; }
    TCaBaseShape* ReturnSelectedBashShape() override { return FForm.ReturnSelectedBashShape(); }

private:
    // The form lives and dies with the wrapper, so the choice has to be read before the wrapper is
    // released.
    TFrmSelectConnection FForm;
};

class TSlantComponentSettingDialog : public ICaSlantComponentSettingDialog {
public:
    TSlantComponentSettingDialog() : FForm(DialogParent()) {}
    void InitData(TCaComponentSet* AComponentSet) override { FForm.InitData(AComponentSet); }
    void MoveTo(int X, int Y) override { FForm.move(X, Y); }
    // Blocks until the dialog closes. The getters tell confirmed values only if this returned
    // true.
    bool Execute() override { return FForm.exec() == QDialog::Accepted; }
    double GetComponentStartHeight() const override { return FForm.GetComponentStartHeight(); }
    double GetComponentAngle() const override { return FForm.GetComponentAngle(); }
    double GetComponentEndHeight() const override { return FForm.GetComponentEndHeight(); }
    void SetComponentAngle(double Value) override { FForm.SetComponentAngle(Value); }
    void SetComponentEndHeight(double Value) override { FForm.SetComponentEndHeight(Value); }
    bool GetSetAngle() const override { return FForm.GetSetAngle(); }

private:
    TfrmSlantComponentSetting FForm;
};

class TCompParamTemplateDialog : public ICaCompParamTemplateDialog {
public:
    TCompParamTemplateDialog() : FForm(DialogParent()) {}
    void InitData(TCaImageMediator* AMediator, TCaImageProxy* AImageProxy) override { FForm.InitData(AMediator, AImageProxy); }
    bool Execute() override { return FForm.exec() == QDialog::Accepted; }
    TCaBaseCommand* GetCommand() const override;

private:
    TfrmCompParamTemplate FForm;
};

// Null until OK has been accepted with at least one parameter.
TCaBaseCommand* TCompParamTemplateDialog::GetCommand() const { return FForm.GetCommand(); }

} // namespace

void RegisterControllerForms()
{
    // Only the creators are stored here and no form is built. Every call of one makes a new form,
    // so texts remembered by the slant dialog last only as long as its wrapper.
    TCaControllerDialogs::SelectConnectionCreator = [] { return std::make_unique<TSelectConnectionDialog>(); };
    TCaControllerDialogs::SlantComponentSettingCreator = [] {
        return std::make_unique<TSlantComponentSettingDialog>();
    };
    TCaControllerDialogs::CompParamTemplateCreator = [] { return std::make_unique<TCompParamTemplateDialog>(); };
}
