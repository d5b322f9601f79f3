#pragma once
// Panels of the main window whose own windows are not built yet: the pages, bookmarks and
// schematic-drawings panels and the two bill/quota panels. Each is a stand-in that keeps what
// it is wired with, to be completed in place (or replaced by the subsystem's own window).
#include "BusiModel/foundation/ui/unCaObserverPanel.h"

class QDockWidget;
class TObject;
struct IImageForm;

class TfrmPages : public TCaObserverPanel {
    Q_OBJECT
public:
    explicit TfrmPages(QWidget* AParent = nullptr);
    void SetEstimatingForm(ICaFrmObserver* AForm) { FEstimatingForm = AForm; }
    void SetPrincipleImageForm(QWidget* AForm) { FPrincipleImageForm = AForm; }
    ICaFrmObserver* GetEstimatingForm() const { return FEstimatingForm; }
    QWidget* GetPrincipleImageForm() const { return FPrincipleImageForm; }

private:
    ICaFrmObserver* FEstimatingForm = nullptr;
    QWidget* FPrincipleImageForm = nullptr;
};

class TfrmBookmark : public TCaObserverPanel {
    Q_OBJECT
public:
    explicit TfrmBookmark(QWidget* AParent = nullptr);
    void SetImageDock(QDockWidget* ADock) { FImageDock = ADock; }
    QDockWidget* GetImageDock() const { return FImageDock; }

private:
    QDockWidget* FImageDock = nullptr;
};

class TfrmPrincipleImage : public TCaObserverPanel {
    Q_OBJECT
public:
    explicit TfrmPrincipleImage(QWidget* AParent = nullptr);
};

class TfrmPrjQDDE : public TCaObserverPanel {
    Q_OBJECT
public:
    explicit TfrmPrjQDDE(QWidget* AParent = nullptr);
};

class TfrmSelQDDE : public TCaObserverPanel {
    Q_OBJECT
public:
    explicit TfrmSelQDDE(QWidget* AParent = nullptr);
};
