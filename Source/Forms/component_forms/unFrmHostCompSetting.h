#pragma once
// The host categories of a parasitic library component: every speciality of the system and the
// custom library with its categories as a check tree; the checked categories become the
// component's host-category list.
#include <QDialog>
#include <memory>

class QLabel;
class QPushButton;
class QTreeWidget;
class TCaSysComponent;
class TTreeViewItem;

class TfrmHostCompSetting : public QDialog {
    Q_OBJECT
public:
    explicit TfrmHostCompSetting(QWidget* AParent = nullptr);
    ~TfrmHostCompSetting() override;

    // Builds the tree and checks the component's host categories; false for none or an empty
    // tree.
    bool InitData(TCaSysComponent* AComp);
    // The checked categories as pairs (speciality, category), in tree order.
    void btnOkClick();
    // Cancel, Escape and the close button end with mrCancel, the list untouched.
    void reject() override;

    QLabel* pnlTop = nullptr;
    QTreeWidget* rzchcktrSubClass = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;

private:
    void BuildTree();

    TCaSysComponent* FComp = nullptr;
    std::unique_ptr<TTreeViewItem> FTreeDataList;
};
