#include "BusiModel/project/unCaProjectSave.h"
#include "BusiModel/expressions/unThreadCalcObj.h"
#include "BusiModel/foundation/unCaPreparedSave.h"
#include "BusiModel/foundation/unRunOnThreads.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/project/unCaComponentList.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/quantities/unCaCompSummary.h"
#include <QThread>
#include <algorithm>
#include <functional>
#include <vector>

namespace {

int GSaveThreads = 0;
int GComponentsPerRun = 5000;

} // namespace

void SetProjectSaveThreads(int ACount) { GSaveThreads = std::max(ACount, 0); }

int ProjectSaveThreads()
{
    return GSaveThreads > 0 ? GSaveThreads : std::clamp(QThread::idealThreadCount(), 1, 16);
}

void SetComponentsPerSaveRun(int ACount) { GComponentsPerRun = std::max(ACount, 1); }

void PrepareProjectFiles(TCaProject& APrj, TCaPreparedFiles& AFiles)
{
    const int threads = ProjectSaveThreads();
    if (threads <= 1)
        return;
    // Whole files of one object each. The page list and the bookmarks write files of others
    // inside their own, and the component sets resolve their components and save their
    // pictures while they are written: those stay with the save.
    std::vector<TObject*> owners;
    if (auto* pages = dynamic_cast<TCaBluePrintList*>(APrj.GetBluePrintList()))
        for (int i = 0; i < pages->Count(); ++i)
            owners.push_back(pages->GetBluePrint(i));
    if (TCaCompSummaryList* summaries = APrj.GetCompSummaryListObj()) {
        // A summary takes its key from its first component when first asked: here, not on a thread.
        for (int i = 0; i < summaries->Count(); ++i)
            if (TCaCompSummary* summary = summaries->GetSummary(i))
                (void)summary->GetUniqueKey();
        owners.push_back(summaries);
    }
    owners.erase(std::remove(owners.begin(), owners.end(), nullptr), owners.end());

    TCaComponentList* comps = APrj.GetCaComponentList();
    const int runs = comps ? std::max(1, comps->Count() / GComponentsPerRun) : 0;
    // The node name the save's writer gives the list, set here before the threads read it.
    if (comps)
        comps->SetNodeName(comps->GetStorageNodeName());

    std::vector<QByteArray> ownerBytes(owners.size()), parts(size_t(comps ? runs + 2 : 0));
    std::vector<char> ownerDone(owners.size(), 0), partDone(parts.size(), 0);
    std::vector<std::function<void()>> tasks;
    // The longest first: the component runs, then the pages and lists.
    for (size_t p = 1; p + 1 < parts.size(); ++p)
        tasks.push_back([&, p] { partDone[p] = comps->SavedPart(int(p), runs, parts[p]); });
    for (size_t i = 0; i < owners.size(); ++i)
        tasks.push_back([&, i] { ownerDone[i] = SerialiseStoredObject(owners[i], ownerBytes[i]); });
    if (comps) {
        tasks.push_back([&] { partDone[0] = comps->SavedPart(0, runs, parts[0]); });
        tasks.push_back([&] { partDone[size_t(runs) + 1] = comps->SavedPart(runs + 1, runs, parts[size_t(runs) + 1]); });
    }
    RunOnThreads(tasks.size(), threads, [&](size_t ATask) { tasks[ATask](); }, [](bool AOn) {
        // Whatever a writer calculates goes through evaluators of its own thread.
        SetThreadOwnsCalcObj(AOn);
    });

    for (size_t i = 0; i < owners.size(); ++i)
        if (ownerDone[i])
            AFiles.Add(owners[i], std::move(ownerBytes[i]));
    if (comps && std::all_of(partDone.begin(), partDone.end(), [](char ADone) { return ADone != 0; })) {
        qsizetype size = 0;
        for (const QByteArray& part : parts)
            size += part.size();
        QByteArray whole;
        whole.reserve(size);
        for (QByteArray& part : parts) {
            whole.append(part);
            part = QByteArray();
        }
        AFiles.Add(comps, std::move(whole));
    }
}
