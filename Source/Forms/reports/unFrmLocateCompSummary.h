#pragma once
// The reverse lookup "对量反查": a floating list of the pages a summary's components lie on,
// each page shown in the drawing view with only the summary's shapes visible, and the
// command that owns the list.
#include "Drawing/controller/base/unCaBaseCommand.h"
#include "Drawing/controller/base/unCaImageFormIntf.h"
#include <QWidget>
#include <functional>
#include <memory>

class QGroupBox;
class TCaCompSummary;
class TCaCompSummaryOnBPItem;
class TCaCompSummaryOnBPList;
class TCaImageMediator;
class TPlainDataView;
class TZephraDataProvider;
class TZephraGrid;

// What the lookup asks of the drawing view and the main window; the main window fills it.
// An operation without a handler does nothing (the answers are false).
struct TCaLocateSummaryServices {
    std::function<void()> OnShowImageDock;
    std::function<bool(TObject* ABluePrint)> OnLoadBluePrint;
    std::function<void()> OnUpdateView;
    std::function<bool()> OnGetBlackOrWhite;
    // Checks or unchecks the view's black-and-white action and executes it.
    std::function<void(bool AChecked)> OnSetBlackOrWhite;
    std::function<void(bool AValue)> OnSetCanOperComp;
    // The main window's project-open action "打开" is enabled.
    std::function<bool()> OnOpenActionEnabled;
    std::function<void(bool AValue)> OnSetActionsEnable;
    std::function<void(bool AValue)> OnSetNavigateVisible;
    // The comparison window comes back when it was hidden for a lookup.
    std::function<void()> OnComparisonAppear;
    // The selection of the controller's current page and its current shape cleared.
    std::function<void()> OnClearSelection;
    // The main window hides its component-tools tab (message 1130).
    std::function<void()> OnHideComponentTools;
    // The drawing view's controller, handed to the lookup command.
    TCaImageMediator* Mediator = nullptr;

    void ShowImageDock() const { Call(OnShowImageDock); }
    bool LoadBluePrint(TObject* ABluePrint) const { return OnLoadBluePrint && OnLoadBluePrint(ABluePrint); }
    void UpdateView() const { Call(OnUpdateView); }
    bool GetBlackOrWhite() const { return OnGetBlackOrWhite && OnGetBlackOrWhite(); }
    void SetBlackOrWhite(bool AChecked) const { Call(OnSetBlackOrWhite, AChecked); }
    void SetCanOperComp(bool AValue) const { Call(OnSetCanOperComp, AValue); }
    bool OpenActionEnabled() const { return OnOpenActionEnabled && OnOpenActionEnabled(); }
    void SetActionsEnable(bool AValue) const { Call(OnSetActionsEnable, AValue); }
    void SetNavigateVisible(bool AValue) const { Call(OnSetNavigateVisible, AValue); }
    void ComparisonAppear() const { Call(OnComparisonAppear); }
    void ClearSelection() const { Call(OnClearSelection); }
    void HideComponentTools() const { Call(OnHideComponentTools); }

private:
    template <class F, class... A> static void Call(const F& AFunc, A... AArgs)
    {
        if (AFunc)
            AFunc(AArgs...);
    }
};

class TfrmLocateCompSummary : public QWidget, public ICaCommandForm {
    Q_OBJECT
public:
    explicit TfrmLocateCompSummary(QWidget* AParent = nullptr);
    ~TfrmLocateCompSummary() override;

    void SetImageForm(IImageForm* AImageForm) { FImageForm = AImageForm; }
    // Kept weakly: the main window that made them may go first.
    void SetServices(std::weak_ptr<const TCaLocateSummaryServices> AServices) { FServices = std::move(AServices); }
    void InitData(TCaCompSummary* ACompSummary, bool IsFilter);
    void ShowPageOfItem(TCaCompSummaryOnBPItem* AItem);
    // The close steps: the pages' shapes as they were, the main window's tools, the colours.
    void FormCloseQuery();
    TCaCompSummaryOnBPList* DataList() const { return FDataList.get(); }
    QString HeaderText() const;

    bool IsActive() const { return FActive; }
    void ShowForm(bool AShow) override { setVisible(AShow); }
    void SetOwnerCommand(TObject*) override { }

    QGroupBox* CategoryPanel1;
    TZephraGrid* zqgCompSummaryOnBP;

protected:
    void closeEvent(QCloseEvent* AEvent) override;
    void resizeEvent(QResizeEvent* AEvent) override;

private:
    void PanelToggled(bool AOpen);
    void GridMouseUp(int X, int Y);
    void RestoreShapes();

    std::unique_ptr<TCaCompSummaryOnBPList> FDataList;
    std::unique_ptr<TZephraDataProvider> zdpCompSummaryOnBP;
    std::unique_ptr<TPlainDataView> FDataView;
    IImageForm* FImageForm = nullptr;
    std::weak_ptr<const TCaLocateSummaryServices> FServices;
    bool FBlackOrWhite = false;
    // A lookup is shown: its pages have shapes hidden until the close steps run.
    bool FActive = false;
    bool FResizing = false;
    int FOpenHeight = 240;
};

class TCaLocateCompSummaryCommand : public TCaBaseCommand {
public:
    CA_CLASS(TCaLocateCompSummaryCommand, TCaBaseCommand)
    TCaLocateCompSummaryCommand();
    ~TCaLocateCompSummaryCommand() override;

    bool DoStart() override;
    bool DoStop() override;
    bool DoExecute() override { return false; }
    ICaCommandForm* GetCommandForm() override;

    // Places the window at the summed positions of the view's parents and fills it.
    void InitData(TCaCompSummary* ACompSummary, IImageForm* ImgFrm, bool IsFilter);
    void SetImageMediator(TCaImageMediator* Value) { FImageMediator = Value; }
    void SetServices(std::weak_ptr<const TCaLocateSummaryServices> AServices);
    TfrmLocateCompSummary* Form() const { return FForm.get(); }

private:
    std::unique_ptr<TfrmLocateCompSummary> FForm;
    TCaImageMediator* FImageMediator = nullptr;
};

// The command cache's instance, made on first request.
TCaLocateCompSummaryCommand* LocateCompSummaryCommand();
// Takes the cached command, gives it the view, the controller and the services, resets and
// starts it and fills it with the summary; false when the command is not registered.
bool StartLocateCompSummary(TCaCompSummary* ASummary, IImageForm* AImageForm, bool IsFilter,
                            const std::weak_ptr<const TCaLocateSummaryServices>& AServices);

// The command classes of the report windows, registered at start-up and unregistered at the end.
void RegisterReportsClasses();
void UnregisterReportsClasses();
