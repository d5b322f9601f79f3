#pragma once
// A component table panel as the tests need it: a tree grid over the estimating view, the view
// built by the panel's worker and bound when the pass ends; and the main window's relay of the
// progress events to the panel of kind 1.
#include "BusiModel/foundation/unCaPanelProgress.h"
#include "CommForm/data/unZephraDataProvider.h"
#include "CommForm/estimating/unCaEstimatingTreeView.h"
#include "CommForm/fmThreadedShow.h"
#include "CommForm/unZephraGrid.h"
#include <QEventLoop>
#include <QVBoxLayout>

class TEstimatingPanel : public TfrmThreadedShow {
public:
    explicit TEstimatingPanel(TObject* AComponentList, QObject* AProgressTarget)
    {
        Grid = new TZephraGrid(this);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(Grid);
        Grid->SetGridViewState(gvTreeGrid);
        const QList<QPair<QString, QString>> columns = {{QStringLiteral("Name"), QStringLiteral("名称")},
                                                        {QStringLiteral("DigitizerType"), QStringLiteral("类型")},
                                                        {QStringLiteral("Units"), QStringLiteral("单位")},
                                                        {QStringLiteral("FloorNum"), QStringLiteral("层数")}};
        for (const auto& [field, caption] : columns) {
            Provider.AddField(field);
            Grid->AddColumn(field, caption, field == QStringLiteral("Name") ? 200 : 70);
        }
        View.SetDataObject(AComponentList);
        View.SetThreadFlags(&Flags().Stop, &Flags().Busy, &Flags().Aborted);
        View.SetProgressTarget(AProgressTarget);
        LinkGridToView(Grid, &Provider, &View);
        resize(460, 380);
    }
    ~TEstimatingPanel() override
    {
        EndWorker();
        UnlinkGridFromView(Grid, &Provider, &View);
    }

    void ThreadDataBind() override
    {
        View.PrepareData();
        ++Passes;
        TfrmThreadedShow::ThreadDataBind();
    }
    void AfterDataBind() override
    {
        Provider.DataBind();
        TfrmThreadedShow::AfterDataBind();
        if (FLoop)
            FLoop->quit();
    }
    // Runs the event loop until a pass ends the wait.
    void WaitForCompletion()
    {
        if (!IsWaiting())
            return;
        QEventLoop loop;
        FLoop = &loop;
        loop.exec();
        FLoop = nullptr;
    }
    QStringList GridColumn(int ACol = 0) const
    {
        QStringList texts;
        for (int row = Grid->TitleRows(); row < Grid->RowCount(); ++row)
            texts << Grid->GetCellText(ACol, row);
        return texts;
    }

    TZephraGrid* Grid;
    TZephraDataProvider Provider;
    TCaEstimatingTreeView View;
    std::atomic<int> Passes{0};

private:
    QEventLoop* FLoop = nullptr;
};

// The main window's relay of the panels' progress to the panel of one kind.
class TProgressRelay : public QObject {
public:
    QObject* Panel = nullptr;
    QList<int> Percents;
    bool event(QEvent* AEvent) override
    {
        if (AEvent->type() == PanelProgressEventType)
            Percents << static_cast<TCaPanelProgressEvent*>(AEvent)->LParam;
        return RelayPanelProgress(AEvent, [this](int AKind) { return AKind == EstimatingProgressKind ? Panel : nullptr; }) ||
               QObject::event(AEvent);
    }
};
