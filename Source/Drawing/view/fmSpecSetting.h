#pragma once
// The project's sprinkler pipe sizes ("喷头数与管径规格设置"): the largest number of heads each
// pipe size feeds, defaults by fire hazard class, and how heads sit on the drawn pipes. Modal;
// the list is edited in place and put back when the dialog ends without OK.
#include <QDialog>
#include <QString>
#include <utility>
#include <vector>

class QComboBox;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QToolButton;
class TCaProject;

class TfrmSpecSetting : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSpecSetting(QWidget* AParent = nullptr);
    ~TfrmSpecSetting() override;
    // The project whose list is edited (the open document's); nothing happens without one.
    void InitData(TCaProject* AProject);
    // Empties the project's list and fills the defaults of the class text; another text leaves it empty.
    static void FillDefaults(TCaProject* AProject, const QString& AGrade);
    static QStringList RiskRatings();

    int FSelectRow = 1;
    bool FAutoAdjust = false;
    bool FModified = false;

    QTableWidget* zqgSpecSetting = nullptr;
    QComboBox* cbRiskRating = nullptr;
    QPushButton* btnDelete = nullptr;
    QPushButton* btnRestore = nullptr;
    QPushButton* btnTip = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;
    QRadioButton* NoAdjust = nullptr;
    QRadioButton* Adjust = nullptr;
    QToolButton* actNoAdjust = nullptr;
    QToolButton* actAdjust = nullptr;

    void btnOkClick();
    void btnDeleteClick();
    void btnRestoreClick();
    void cbRiskRatingChange();

private:
    void RefreshGrid();
    void CellChanged(int ARow, int ACol);
    void RestoreCopy();
    TCaProject* FProject = nullptr;
    // The list as it was when the dialog opened: size name and head count.
    std::vector<std::pair<QString, int>> FSpecList;
    bool FFilling = false;
};

// The fire hazard classes explained ("危险等级说明").
class TfrmSpecSettingTip : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSpecSettingTip(QWidget* AParent = nullptr);
    QTableWidget* Grid = nullptr;
};
