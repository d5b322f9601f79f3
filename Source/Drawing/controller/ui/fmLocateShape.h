#pragma once
// The floating list of the locate-shape command ("反查图元"): the components of a list in a
// grid and two buttons that step through them, each step locating the component on the drawing.
#include "Drawing/controller/base/unCaImageFormIntf.h"
#include <QPixmap>
#include <QWidget>
#include <memory>

class QAction;
class QGroupBox;
class QTimer;
class QToolButton;
class TObject;
class TCaComponent;
class TPlainDataView;
class TZephraDataProvider;
class TZephraGrid;

class TfrmLocateShape : public QWidget, public ICaCommandForm {
    Q_OBJECT
public:
    explicit TfrmLocateShape(QWidget* AParent = nullptr);
    ~TfrmLocateShape() override;

    // Shows the rows of AData under the caption CurComp, RowIndex current, the list folded.
    void InitData(const QString& CurComp, TObject* AData, int RowIndex);
    void Clear();
    // Never shown while the controller runs a tool operation.
    void ShowForm(bool AShow) override;
    void SetOwnerCommand(TObject* Value) override { FOwnerCommand = Value; }
    void SetImageForm(IImageForm* Value) { FImageForm = Value; }
    // The enabling rules of the two actions for the grid's current row.
    void UpdateActions();
    // The rows' view, whose before-bind event an owner may set to filter the components.
    TPlainDataView* CompView() const { return FpdvComp.get(); }

    QGroupBox* CategoryPanelGroup1;
    QGroupBox* ctgPnlComp;
    TZephraGrid* zqgComp;
    QGroupBox* ctgPnlNav;
    QToolButton* btnLast;
    QToolButton* btnNext;
    QAction* actLast;
    QAction* actNext;
    QTimer* tmr1;
    QPixmap ToolBarImages;

protected:
    void closeEvent(QCloseEvent* AEvent) override;
    void keyPressEvent(QKeyEvent* AEvent) override;
    void enterEvent(QEnterEvent* AEvent) override;

private:
    TCaComponent* RowComponent(int ARow) const;
    // False when the drawing form found no shape (the user has been told).
    bool LocateComponent(TCaComponent* AComp);
    void actLastExecute();
    void actNextExecute();
    void GridMouseDown(int X, int Y);
    // Runs the action when it is enabled; true when it ran.
    static bool RunAction(QAction* AAction);
    void FitHeight();

    std::unique_ptr<TZephraDataProvider> zdpComp;
    std::unique_ptr<TPlainDataView> FpdvComp;
    IImageForm* FImageForm = nullptr;
    TObject* FOwnerCommand = nullptr;
};
