#pragma once
// Panels of the main window whose own windows are not built yet: the bookmarks panel. It is a
// stand-in that keeps what
// it is wired with, to be completed in place (or replaced by the subsystem's own window).
#include "BusiModel/foundation/ui/unCaObserverPanel.h"
// The pages panel is a window of its own.
#include "Shell/pages/fmPages.h"

class QDockWidget;
class TObject;
struct IImageForm;

class TfrmBookmark : public TCaObserverPanel {
    Q_OBJECT
public:
    explicit TfrmBookmark(QWidget* AParent = nullptr);
    void SetImageDock(QDockWidget* ADock) { FImageDock = ADock; }
    QDockWidget* GetImageDock() const { return FImageDock; }

private:
    QDockWidget* FImageDock = nullptr;
};

// The schematic drawings panel is the drawing view's.
#include "Drawing/view/fmPrincipleImage.h"

// The bill/quota selection workbench is a window of its own.
#include "Forms/bills/unFrmSelQDDE.h"
// So is the project bill/quota panel.
#include "Forms/bills/unFrmPrjQDDE.h"
