#pragma once
// The CAD text search window: finds the single-line and multi-line texts of a CAD page that
// hold a string, on the whole page or inside a region drawn on it, steps through them, lists
// them sorted by text and blinks each on the page. It knows the drawing window only through
// ILookupOper.
#include "Drawing/view/unLookupOperIntf.h"
#include <QDialog>
#include <QList>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QToolButton;
class QWidget;
class TsgDXFEntity;

class TfrmLookupText : public QDialog {
    Q_OBJECT
public:
    explicit TfrmLookupText(QWidget* AParent = nullptr);

    void InitData(ILookupOper* ImageForm, const QString& ALastSearchText);
    void ResetData();
    void ReFind() { SetIsFindAgain(true); }
    static QString GetImeName();

    bool IsFindAgain() const { return FIsFindAgain; }
    void SetIsFindAgain(bool Value);
    bool VoluntaryHide() const { return FVoluntaryHide; }
    void SetVoluntaryHide(bool Value) { FVoluntaryHide = Value; }
    const QList<TsgDXFEntity*>& EntityList() const { return FEntityList; }
    int Suffix() const { return FSuffix; }
    QString ImeName() const { return FImeName; }

    // The steps of the buttons, also for the keyboard.
    void btnNextClick();
    void btnLastClick();
    void btnFindAllClick();
    void btnLocateClick();
    void upButtonClick();
    void downButtonClick();
    void btnRegionClick();
    void cbRegionClick();
    void TextListBoxMouseDown(int ARow);

    QLabel* Label1;
    QComboBox* Content;
    QCheckBox* cbRegion;
    QPushButton* btnRegion;
    QPushButton* btnLast;
    QPushButton* btnNext;
    QPushButton* btnCancel;
    QPushButton* btnFindAll;
    QPushButton* btnLocate;
    QWidget* Panel2;
    QListWidget* TextListBox;
    QLabel* RzLabel1;
    QToolButton* upButton;
    QToolButton* downButton;

    static constexpr int BaseHeight = 120;
    static constexpr int ListHeight = 80;
    static constexpr int FoldedExtra = 15;

protected:
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;
    void changeEvent(QEvent* AEvent) override;
    void closeEvent(QCloseEvent* AEvent) override;

private:
    // Searches anew; false when the search text is empty (and said so).
    bool FindAgain();
    void BuildResultList();
    // The new height with the bottom edge kept; the top first when AShowing.
    void ResizeKeepBottom(int AHeight, bool AShowing);
    void Step(bool ANext);
    void AddContentToHistory();

    ILookupOper* FImageForm = nullptr;
    QList<TsgDXFEntity*> FEntityList;
    int FSuffix = -1;
    bool FIsFindAgain = true;
    bool FVoluntaryHide = false;
    QString FImeName;
    int FLastFormHeight = 0;
};
