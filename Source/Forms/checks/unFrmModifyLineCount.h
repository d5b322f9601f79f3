#pragma once
// "新建同类构件": a component class like the current one for a wiring run, with the wire model,
// wire size, wire count, conduit material and conduit size the user gives. An existing class
// of the resulting name and speciality is reused.
#include <QDialog>
#include <QString>

class QComboBox;
class QLineEdit;
class QPushButton;
class TCaComponentSet;

class TfrmModifyLineCount : public QDialog {
    Q_OBJECT
public:
    explicit TfrmModifyLineCount(QWidget* AParent = nullptr);
    // Fills the edits from the set's first template when it has the wire sub-component of
    // that name and a conduit sub-component (one with a "材质" parameter).
    void InitData(TCaComponentSet* ACurCompSet, const QString& ALeadCompName);
    void btnOkClick();

    QLineEdit* LeadTypeEdit;
    QLineEdit* LeadSpecEdit;
    QComboBox* AmountComboBox;
    QLineEdit* PipeMaterialEdit;
    QLineEdit* PipeSpecEdit;
    QPushButton* btnOk;
    QPushButton* btnCancel;
    // The ID path of the resulting class, set on OK.
    QString FCompSetIdPath;

private:
    // The ID path of the class, found or added to the open project.
    QString CreateSameKindCompSet();
    TCaComponentSet* FCurCompSet = nullptr;
    QString FLeadName;
    QString FPipeName;
};
