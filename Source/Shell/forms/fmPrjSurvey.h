#pragma once
// "工程概况": the survey of the current document's project as rows of a grid, one row per
// property with its caption and an editable value, and the time worked on the project.
#include <QDialog>
#include <memory>

class QLabel;
class QPushButton;
class TCaProject;
class TObjPropDataView;
class TZephraDataProvider;
class TZephraGrid;

class TfrmPrjSurvey : public QDialog {
    Q_OBJECT
public:
    explicit TfrmPrjSurvey(QWidget* AParent = nullptr);
    ~TfrmPrjSurvey() override;

    TZephraGrid* Grid() const { return zqgSurvey; }
    TZephraDataProvider* Provider() const { return zdpSurvey.get(); }
    TObjPropDataView* DataView() const { return FodvSurVey.get(); }
    QLabel* CostTimeLabel() const { return CostTime; }
    QPushButton* ExitButton() const { return btnExit; }

private:
    // The row's property name; empty outside the rows.
    QString RowPropName(int ARow) const;
    void BeforeSetValue(int ARow, const QString& AFieldName, QVariant& AValue, int& AResult);
    void AfterSetValue(int ARow, const QString& AFieldName, int AResult);

    TCaProject* FProject = nullptr;
    std::unique_ptr<TZephraDataProvider> zdpSurvey;
    std::unique_ptr<TObjPropDataView> FodvSurVey;
    TZephraGrid* zqgSurvey;
    QLabel* CostTime;
    QPushButton* btnExit;
};
