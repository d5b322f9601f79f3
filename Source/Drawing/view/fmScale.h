#pragma once
// The page scale dialog ("比例尺"): the real length of the scale line the user draws next,
// typed as an arithmetic expression and evaluated while typing.
#include <QDialog>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TCaBluePrint;

class TfrmScale : public QDialog {
    Q_OBJECT
public:
    explicit TfrmScale(QWidget* AParent = nullptr);

    // False without a page.
    bool InitData(TCaBluePrint* ABluePrint);
    // The absolute value of the expression; 0 when it cannot be evaluated.
    double GetScale() const;
    QString GetUnits() const;
    // The scale line is hidden once the scale is set.
    bool AutoDeleted() const;
    bool ApplyAllPages() const;

    QTabWidget* pgcScale;
    QLineEdit* edtNum;
    QLabel* lblNum;
    QLabel* lblUnits;
    QLabel* lblHint;
    QCheckBox* chkAllPages;
    QCheckBox* CheckBox1;
    QPushButton* btnOk;
    QPushButton* btnCancel;
    QAction* actOK;
    QAction* actCancel;

protected:
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    void edtNumChange();
    void actOKExecute();
    void FocusNum();
    // False when the text is no expression.
    bool Evaluate(double& AValue) const;

    TCaBluePrint* FCaBluePrint = nullptr;
};
