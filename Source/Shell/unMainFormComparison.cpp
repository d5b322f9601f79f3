// The project comparison window and the reverse lookup in the main window: what the lookup
// reaches of the drawing view and the window, and the document the comparison reads beside.
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaDocument.h"
#include "BusiModel/project/unCaProject.h"
#include "Drawing/view/fmImage.h"
#include "Forms/reports/unFrmLocateCompSummary.h"
#include "Forms/reports/unReportForms.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Shell/unCaWindowMessages.h"
#include "Shell/unMainForm.h"
#include "Shell/unShellForms.h"
#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDockWidget>

// Fills one shared set of callbacks and gives it to both the comparison window and the component
// summary, so that both steer the same drawing view. Without a comparison window nothing is set
// up.
void TfrmMain::WireComparison()
{
    if (!frmComparisonOutcome)
        return;
    auto services = std::make_shared<TCaLocateSummaryServices>();
    TfrmImage* view = FImageForm;
    services->OnShowImageDock = [this] { ShowFormOnImageDock(FImageForm); };
    services->Mediator = &TfrmImage::CaImageMediator();
    // Without a drawing form these callbacks stay empty while the others are still set. They hold
    // the bare pointer, so the view has to outlive them.
    if (view) {
        services->OnLoadBluePrint = [view](TObject* APage) {
            // An object that is not a drawing page casts to null and gives false.
            auto* page = dynamic_cast<TCaBluePrint*>(APage);
            return page && view->LoadBluePrint(page);
        };
        services->OnUpdateView = [view] { view->UpdateFrm(); };
        // The view's box keeps the drawing's own colours when ticked: black and white is unticked.
        services->OnGetBlackOrWhite = [view] { return !view->BlackOrWhite->isChecked(); };
        // AChecked true unticks both the box and the action. They are brought into line before the
        // command runs.
        services->OnSetBlackOrWhite = [view](bool AChecked) {
            view->BlackOrWhite->setChecked(!AChecked);
            if (QAction* colours = view->Action(QStringLiteral("actBlackOrWhite")))
                colours->setChecked(!AChecked);
            view->actBlackOrWhiteExecute();
        };
        services->OnSetCanOperComp = [view](bool AValue) { view->SetCanOperComp(AValue); };
    }
    services->OnOpenActionEnabled = [this] {
        QAction* open = FindAction(QStringLiteral("actProjectOpen"));
        // A missing open action counts as enabled.
        return !open || open->isEnabled();
    };
    services->OnSetActionsEnable = [this](bool AValue) { SetActionsEnable(AValue); };
    services->OnSetNavigateVisible = [this](bool AValue) {
        if (NavigatorDock)
            NavigatorDock->setVisible(AValue);
    };
    services->OnComparisonAppear = [] {
        if (frmComparisonOutcome)
            frmComparisonOutcome->FormAppear();
    };
    services->OnClearSelection = [] {
        TCaImageMediator& mediator = TfrmImage::CaImageMediator();
        if (TCaBluePrint* page = mediator.GetCurBluePrint()) {
            page->ClearSelectState();
            page->SetCurBaseShape(nullptr);
        }
    };
    services->OnHideComponentTools = [this] {
        // Posted rather than sent, so it is handled later from the event loop, which then also
        // deletes the event.
        QCoreApplication::postEvent(this, new TCaWindowMessageEvent(WM_HideCompTools, 0, 0));
    };
    FLocateServices = services;
    if (FCompSummaryListForm)
        FCompSummaryListForm->SetLocateServices(services);
    frmComparisonOutcome->SetLocateServices(services);
    frmComparisonOutcome->OnReenterDocument = [this] {
        TCaDocument* doc = GetCurDocument();
        if (!doc)
            return;
        TCaProject* prj = doc->GetDataObj();
        // The load path is read first and put back last, so it ends as it was whatever setting the
        // save path does to it.
        const QString path = prj->GetLoadSavePath();
        doc->SetSavePath(doc->GetSavePath());
        prj->SetLoadSavePath(path);
    };
}
