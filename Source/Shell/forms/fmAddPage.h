#pragma once
// "添加图纸": the wizard through which drawings and pictures become pages of the open project,
// or one blank white page is made. Files from another folder are copied into the project's
// blueprint folder first. The wizard adds the pages; saving and the undo step are the caller's.
#include <QWizard>
#include <functional>
#include <memory>

class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QComboBox;
class QPushButton;
class QTreeWidget;
class TCaBluePrint;
class TCaBluePrintList;
class TCaDrawingFilesPicker;
class TCaProject;
class TFrmLinkImageError;

class TfrmAddPages : public QWizard {
    Q_OBJECT
public:
    enum TWizardPage : int { wpStart, wpBlankPage, wpLoadFiles, wpSelectFiles, wpReady };

    explicit TfrmAddPages(QWidget* AParent = nullptr);
    ~TfrmAddPages() override;

    // The pages panel's floor filter: "所有图纸", "其它图纸" or a floor code.
    QString floorStr() const { return FFloorStr; }
    void setFloorStr(const QString& Value) { FFloorStr = Value; }
    // True once a chosen row was taken or the blank page was made.
    bool HaveAddImage() const { return FHaveAddImage; }

    // The project's blueprint folder with a trailing delimiter, made when missing.
    QString BluePrintDir() const;
    // True when no page but AExcept bears the name (case ignored).
    bool IsPageNameFree(const TCaBluePrint* AExcept, const QString& AName) const;
    bool IsPageNameFree(const QString& AName) const { return IsPageNameFree(nullptr, AName); }
    // Lengthens AName by "[1]" for each page bearing it; false when that space of APath is a
    // page under that name already.
    bool MakeUniquePageName(const QString& APath, QString& AName) const;
    // The white picture's path in the blueprint folder; empty after a message.
    QString CreateBlankPicture(double AWidth, double AHeight, int ADpi, const QString& AName);
    void AddPage(const QString& APath, const QString& AName, const QString& ALayout);

    // A folder asked of the user (empty: cancelled) and the modal error box. Tests answer here.
    std::function<QString(const QString& ATitle, const QString& AStart)> OnSelectDirectory;
    std::function<int(QDialog& ADialog)> OnShowModal;

    // wpStart
    QRadioButton* rbFromFiles;
    QRadioButton* rbBlankPage;
    // wpBlankPage
    QLineEdit* edtName;
    QDoubleSpinBox* seWidth;
    QDoubleSpinBox* seHeight;
    QDoubleSpinBox* seDPI;
    // wpLoadFiles
    QComboBox* cbWorkDirList;
    QPushButton* btnBrowse;
    QTreeWidget* LoadFileTree;
    QPushButton* btnSelectAll;
    QPushButton* btnUnSelectAll;
    // wpSelectFiles
    QTreeWidget* RzCheckTree;
    QPushButton* btnCheckAll;
    QPushButton* btnUncheckAll;
    QPushButton* btnSelModel;
    QPushButton* btnSelLayout;
    // wpReady
    QLabel* lblReady;
    TFrmLinkImageError* FrmLinkImageError;

    int nextId() const override;

protected:
    void showEvent(QShowEvent* AEvent) override;
    bool validateCurrentPage() override;
    void initializePage(int AId) override;
    void reject() override;

private:
    QWizardPage* MakePage(int AId, const QString& ATitle, const QString& ASubTitle);
    void BuildStartPage();
    void BuildBlankPage();
    void BuildReadyPage();
    TCaProject* Project() const;
    TCaBluePrintList* Pages() const;
    bool FinishFromFiles();
    bool FinishBlankPage();

    QString FFloorStr;
    bool FHaveAddImage = false;
    std::unique_ptr<TCaDrawingFilesPicker> FPicker;
    QString FReadySubTitle;
    QString FReadyText;
};
