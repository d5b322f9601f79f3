#pragma once
// The main-material dialog: the electrical system numbers as a tree grid, with adding and
// deleting, and a set of the project bound as main material by a double click in the picker.
#include <QDialog>
#include <functional>
#include <memory>

class QAction;
class TCaLoop;
class TCaLoopList;
class TCaPlCompDataView;
class TCaProject;
class TfrmPrjSelCompSetFrame;
class TZephraDataProvider;
class TZephraGrid;

class TfrmLoopCompSet : public QDialog {
    Q_OBJECT
public:
    explicit TfrmLoopCompSet(QWidget* AParent = nullptr);
    ~TfrmLoopCompSet() override;

    void InitData(TCaProject* AProject);
    // The system number of the grid's current row; none when none.
    TCaLoop* GetCurLoop() const;
    // Binds the picker's set to the current system number when it has no sub-numbers.
    void BindMaterial();
    void ActAddLoopExecute();
    void ActAddChildLoopExecute();
    void ActDelLoopExecute();

    TZephraGrid* Grid() const { return zqgLoop; }
    TfrmPrjSelCompSetFrame* Picker() const { return frmPrjSelCompSetFrame1; }
    // Shows the input box modally and answers its result; tests answer in its place.
    std::function<int(QDialog& ADialog)> OnShowModal;

    QAction* ActAddLoop;
    QAction* ActAddChildLoop;
    QAction* ActDelLoop;

private:
    void BindLoopList();
    void RefreshLoopGrid();
    TCaLoop* GetLoopOfRow(int ARow) const;
    static bool CanBindMainMaterial(const TCaLoop* ALoop);
    void Tell(const QString& AText);

    std::unique_ptr<TZephraDataProvider> zdpLoop;
    std::unique_ptr<TCaPlCompDataView> FcdvLoopView;
    TCaProject* FProject = nullptr;
    TCaLoopList* FLoopList = nullptr;
    TZephraGrid* zqgLoop;
    TfrmPrjSelCompSetFrame* frmPrjSelCompSetFrame1;
};
