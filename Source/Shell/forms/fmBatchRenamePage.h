#pragma once
// "批量更改图纸名称": renames the project's pages one after the other, starting on the current
// page. "保存/下一张" and "保存/上一张" store the typed name for the page shown, once it passes the
// checks, and go on to the neighbouring page; every stored name takes effect at once.
#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class TCaBluePrint;
class TCaBluePrintList;
class TCaProject;

class TfrmBatchRenamePage : public QDialog {
    Q_OBJECT
public:
    explicit TfrmBatchRenamePage(QWidget* AParent = nullptr);
    ~TfrmBatchRenamePage() override;

    void SetCaProject(TCaProject* Value);
    int CurrentIndex() const { return FCurrentIndex; }
    void ShowPage(int AIndex);

    // The main window's file-name status for the current page once it was renamed.
    std::function<void(TCaBluePrint* APage)> OnFileNameStatus;

    QLabel* lblOldFileName = nullptr;
    QLineEdit* edtNewFileName = nullptr;
    QPushButton* btnPrior = nullptr;
    QPushButton* btnNext = nullptr;
    QPushButton* btnExit = nullptr;

    void btnNextClick() { SaveAndMove(1); }
    void btnPriorClick() { SaveAndMove(-1); }

protected:
    void showEvent(QShowEvent* AEvent) override;
    void resizeEvent(QResizeEvent* AEvent) override;

private:
    // False when the name was refused (the dialog stays on the page).
    bool SaveShownPage();
    void SaveAndMove(int ADelta);
    void ShowOldName();

    TCaProject* FCaProject = nullptr;
    TCaBluePrintList* FCaBluePrintList = nullptr;
    int FCurrentIndex = -1;
    QString FOldName;
};
