#pragma once
// "检查喷淋干管": the pages holding main pipes picked by the sprinkler recognition and the picked
// pipes of the chosen page; a press finds the pipe's CAD line on its page.
#include "Forms/checks/unFrmCheckForms.h"
#include <memory>

class QPushButton;
class QSplitter;
class QTreeWidget;
class TCaBluePrint;
class TCaProject;
class TPlainDataView;
class TZephraDataProvider;
class TZephraGrid;

class TfrmCheckCorePipe : public TCaCheckForm {
    Q_OBJECT
public:
    explicit TfrmCheckCorePipe(QWidget* AParent = nullptr);
    ~TfrmCheckCorePipe() override;

    // Stores the project and lists its pages; nil does nothing.
    void InitData(TObject* ADataObj);
    void Clear() override;
    void RefreshCorePipePages();
    void ShowPagePipes(TCaBluePrint* APage);
    // Rows from 1.
    void LocatePipeByRow(int ARow);

    TZephraGrid* Grid() const { return zqgCorePipe; }

    QTreeWidget* tvBluePrintList;
    QSplitter* spl1;
    TZephraGrid* zqgCorePipe;
    QPushButton* jvbtbtnExit;

protected:
    // The drawing view forgets the located pipe and repaints.
    void closeEvent(QCloseEvent* AEvent) override;

private:
    void tvBluePrintListMouseDown();
    TCaBluePrint* PageOfNode(const QString& AName) const;

    TCaProject* FDataObj = nullptr;
    std::unique_ptr<TZephraDataProvider> zdpCorePipe;
    std::unique_ptr<TPlainDataView> FCorePipeListView;
    // The busy flag of a locate: a press while it is set is turned away.
    bool tmrClick = false;
};
