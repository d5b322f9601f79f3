#pragma once
// "构件类型属性": the floor, speciality, category and subclass of one drawn component, shown in
// disabled lists; neither button changes the component.
#include <QDialog>

class QComboBox;
class QPushButton;
class QAction;
class TCaComponent;
class TCaProject;

class TfrmTypeEdit : public QDialog {
    Q_OBJECT
public:
    explicit TfrmTypeEdit(QWidget* AParent = nullptr);

    // False without a component or a project.
    bool InitData(TCaComponent* AComponent, TCaProject* AProject);

    void actOkExecute() { done(QDialog::Accepted); }
    void actCancelExecute() { done(QDialog::Rejected); }

    QComboBox* cbbFloor;
    QComboBox* cbbCompSpec;
    QComboBox* cbbCompCategory;
    QComboBox* cbbCompSubClass;
    QPushButton* btnOk;
    QPushButton* btnCancel;
    QAction* actOk;
    QAction* actCancel;

private:
    void SpecChanged();
    void CategoryChanged();

    TCaComponent* FComponent = nullptr;
    TCaProject* FPrjObject = nullptr;
};
