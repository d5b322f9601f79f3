#pragma once
// The navigator bar at the left of the main window: four groups, one open at a time, that
// switch the working area between pages, project settings, drawing and results.
#include <QWidget>

class QListWidget;
class QListWidgetItem;
class QToolBox;
class TCaMainDocking;

class TfrmNavigator : public QWidget {
    Q_OBJECT
public:
    explicit TfrmNavigator(QWidget* AParent = nullptr);

    // Binds the items to the main window's actions and the groups to its panels.
    void InitData(TCaMainDocking* ADocking);

    // Index of the open group, -1 when none is.
    int GetCurOpenedGroupIndex() const;
    // Opens the group (its opening steps run); nothing when it is already the open one.
    void OpenGroup(int AIndex);
    // Selects the results item that belongs to the form (by its class name); deselects the rest.
    void SetItemSelected(const QWidget* AForm);
    void ClearSelected(QListWidget* AGroup);
    // The caption of the results item of a form class; other class names unchanged.
    static QString ItemCaptionOfClass(const QString& AClassName);
    // The groups hid the component-set dock "工程构件" and none showed it again since.
    bool HidComponentSetDock() const { return FHidComponentSet; }

    QToolBox* RzGroupBar1 = nullptr;
    QWidget* grpPages = nullptr;
    QListWidget* rzgrpGCGK = nullptr;
    QWidget* rzgrpGCGJ = nullptr;
    QListWidget* rzgrpGCJG = nullptr;

protected:
    void paintEvent(QPaintEvent* AEvent) override;

private:
    void GroupOpened(int AIndex);
    void ItemClicked(QListWidgetItem* AItem);
    void PlacePanel(QWidget* APanel, QWidget* AGroup);
    void HideComponentSetDock();
    void ShowDrawingView();

    TCaMainDocking* FDocking = nullptr;
    bool FPlacing = false;
    bool FHidComponentSet = false;
};
