#pragma once
// "过滤条件": floors, system numbers and component names side by side, each narrowing the
// choices of the next; "确定" turns the check marks into three filter conditions.
#include "BusiModel/quantities/forms/unFilterFrames.h"
#include <QDialog>
#include <QStringList>
#include <memory>

class QSplitter;
class QLabel;
class QPushButton;
class TCaProject;

class TFrmFilterCond : public QDialog {
    Q_OBJECT
public:
    explicit TFrmFilterCond(QWidget* AParent = nullptr);
    ~TFrmFilterCond() override;

    // Fills the frames from the project (component names from ASummaryList when given, else
    // from the project's summaries) and checks what the list holds. Nothing without a project.
    void InitData(TCaProject* AProject, const TFilterCondList* AFilterCondList, TCaCompSummaryList* ASummaryList = nullptr);
    void InitLoopList(const QStringList& ASpecList, const QStringList& ALoopList);
    void SetFloorFrameVisible(bool Value);
    // Empty until "确定"; then the component-name, floor and loop conditions, in this order.
    TFilterCondList* FilterCondList() const { return FFilterCondList.get(); }

    // The steps the frames' events run.
    void InitProjectLists();
    void UpdateByFloors();
    void UpdateByLoops();
    void RefreshFloors();
    void actOKExecute();

    QLabel* pnlTop;
    QSplitter* pnlClient;
    TfrmFloorFilter* frmFloorFilter1;
    TfrmCompSetFilter* frmCompSetFilter1;
    TfrmLoopFilter* frmLoopFilter1;
    TfrmCompSummaryFilter* frmCompSummaryFilter1;
    QPushButton* btnOK;
    QPushButton* btnCancel;

private:
    // The frame rebuilt from a copy of its own check marks, so that the items it still offers
    // keep them.
    static void RebuildKeepingMarks(TfrmFilterFrame* AFrame);

    TCaProject* FProject = nullptr;
    std::unique_ptr<TFilterCondList> FFilterCondList;
    QStringList FSelBluePrintList;
    QStringList FFloorLoopList;
    QStringList FFloorCompNameList;
    QStringList FSelLoopList;
    QStringList FLoopCompNameList;
    QStringList FPrjCompNameList;
    QStringList FPrjLoopList;
};
