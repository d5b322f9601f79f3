#pragma once
// "构件属性": the modal window in which one drawn component is edited through the properties
// frame, with a tree of the component and its sub-components on the left when it has any.
// OK saves the edit; every other close gives the component back as it was.
#include <QDialog>

class QPushButton;
class QSplitter;
class QTreeWidget;
class QTreeWidgetItem;
class TCaComponent;
class TCaCompParam;
class TObject;
class TfrmCompProperties;

class TfrmZudProperties : public QDialog {
    Q_OBJECT
public:
    explicit TfrmZudProperties(QWidget* AParent = nullptr);
    ~TfrmZudProperties() override;
    // False for anything but a component (the window is then not to be shown). 900 wide with
    // the tree for a component with sub-components, else 700 wide without it.
    bool InitData(TObject* AComponent);
    TCaComponent* GetCaComponent() const;
    TCaCompParam* GetSelectItem() const;
    bool GetHasModified() const { return FHasModified; }
    void Cancel();

    QTreeWidget* QuantityTree() const { return zdgEstimating; }
    TfrmCompProperties* Frame() const { return frmCompProperties; }
    void accept() override;
    void done(int AResult) override;

    QPushButton* btnOk;
    QPushButton* btnCancel;
    QTreeWidget* zdgEstimating;
    QSplitter* Splitter1;
    TfrmCompProperties* frmCompProperties;
    // The user changed something in the window (after OK or Cancel).
    bool FHasModified = false;

protected:
    // Activation shows the frame's grid afresh: the component may have changed meanwhile.
    bool event(QEvent* AEvent) override;

private:
    void FillTree(TCaComponent* AComp);
    void TreeClicked(QTreeWidgetItem* AItem);
};
