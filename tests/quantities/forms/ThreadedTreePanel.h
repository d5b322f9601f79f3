#pragma once
// A threaded test panel over a tree grid: its worker builds a fresh data view with Build; the
// main thread swaps the view into the grid when the pass ends. A test may keep a pass before
// its build, and the project's refresh notice starts a pass.
#include "BusiModel/foundation/unBaseDataView.h"
#include "BusiModel/foundation/unCaPanelProgress.h"
#include "CommForm/CircleBar.h"
#include "CommForm/data/unZephraDataProvider.h"
#include "CommForm/fmThreadedShow.h"
#include "CommForm/unZephraGrid.h"
#include <QCoreApplication>
#include <QEventLoop>
#include <QVBoxLayout>
#include <condition_variable>
#include <functional>
#include <mutex>

class TThreadedTreePanel : public TfrmThreadedShow, public ICaFrmObserver {
public:
    // Columns: provider field and caption.
    TThreadedTreePanel(const QList<QPair<QString, QString>>& AColumns, std::function<std::unique_ptr<TBaseDataView>()> ABuild)
        : Build(std::move(ABuild))
    {
        Grid = new TZephraGrid(this);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(Grid);
        Grid->SetGridViewState(gvTreeGrid);
        for (const auto& [field, caption] : AColumns) {
            Provider.AddField(field);
            Grid->AddColumn(field, caption, field == AColumns.first().first ? 160 : 80);
        }
        resize(420, 360);
    }
    ~TThreadedTreePanel() override
    {
        EndWorker();
        if (FView)
            UnlinkGridFromView(Grid, &Provider, FView.get());
    }

    void UpdateFrm() override { BeginShowData(); }
    bool NeedRefresh() override { return false; }

    void ThreadDataBind() override
    {
        {
            std::unique_lock guard(FLock);
            FEntered = true;
            FChanged.notify_all();
            while (FHoldBuild && !PollStop())
                FChanged.wait_for(guard, std::chrono::milliseconds(1));
        }
        if (Flags().Aborted.load())
            return;
        FBuilt = Build();
        ++Builds;
        TfrmThreadedShow::ThreadDataBind();
    }
    void AfterDataBind() override
    {
        if (FView)
            UnlinkGridFromView(Grid, &Provider, FView.get());
        FView = std::move(FBuilt);
        if (FView) {
            LinkGridToView(Grid, &Provider, FView.get());
            Provider.DataBind();
        }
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
    void HoldBuild(bool AHold)
    {
        std::lock_guard guard(FLock);
        FHoldBuild = AHold;
        FEntered = false;
        FChanged.notify_all();
    }
    void WaitEntered()
    {
        std::unique_lock guard(FLock);
        FChanged.wait(guard, [this] { return FEntered; });
    }
    // The texts of grid column ACol, row by row.
    QStringList GridColumn(int ACol = 0)
    {
        QStringList texts;
        for (int row = Grid->TitleRows(); row < Grid->RowCount(); ++row)
            texts << Grid->GetCellText(ACol, row);
        return texts;
    }
    TBaseDataView* View() const { return FView.get(); }

    TZephraGrid* Grid;
    TZephraDataProvider Provider;
    std::function<std::unique_ptr<TBaseDataView>()> Build;
    std::atomic<int> Builds{0};

private:
    std::unique_ptr<TBaseDataView> FView;
    std::unique_ptr<TBaseDataView> FBuilt;
    QEventLoop* FLoop = nullptr;
    std::mutex FLock;
    std::condition_variable FChanged;
    bool FHoldBuild = false;
    bool FEntered = false;
};

// The main window's relay of the panels' progress to the panel of one kind.
class TProgressRelay : public QObject {
public:
    QObject* Panel = nullptr;
    int Kind = 0;
    bool event(QEvent* AEvent) override
    {
        return RelayPanelProgress(AEvent, [this](int AKind) { return AKind == Kind ? Panel : nullptr; }) || QObject::event(AEvent);
    }
};
