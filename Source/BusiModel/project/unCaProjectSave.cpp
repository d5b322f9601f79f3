#include "BusiModel/project/unCaProjectSave.h"
#include "BusiModel/expressions/unThreadCalcObj.h"
#include "BusiModel/foundation/unAtomicWrite.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unCaPreparedSave.h"
#include "BusiModel/foundation/unCaStorage.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/foundation/unRunOnThreads.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/project/unCaComponentList.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/quantities/unCaCompSummary.h"
#include <QDir>
#include <QFileInfo>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace {

int GSaveThreads = 0;
// Runs this short keep every thread busy on lists of a few thousand components too.
int GComponentsPerRun = 500;
constexpr int MaxFilesWrittenAhead = 256;

} // namespace

void SetProjectSaveThreads(int ACount) { GSaveThreads = std::max(ACount, 0); }

int ProjectSaveThreads()
{
    return GSaveThreads > 0 ? GSaveThreads : std::clamp(QThread::idealThreadCount(), 1, 16);
}

void SetComponentsPerSaveRun(int ACount) { GComponentsPerRun = std::max(ACount, 1); }

namespace {

// The file a stored object's save writes in AFolder, as its list names it; empty without a
// folder or with a name that is no plain file name.
QString StoredFileIn(const QString& AFolder, TObject* AOwner)
{
    auto* storage = Supports<ICaStorage>(AOwner);
    if (AFolder.isEmpty() || !storage)
        return QString();
    try {
        return ExpandFileName(StorageFilePath(AFolder, storage->GetStorageFileName()));
    } catch (const ECaException&) {
        return QString();
    }
}

// Writes the object's file into a new temporary file of AFile and makes it durable, on this
// thread, for the main thread to commit; null when that cannot be done here (no folder yet,
// a file that is read-only or a folder, a failed write, a writer that needs the main thread).
std::unique_ptr<TAtomicFileWriter> WriteAhead(const QString& AFile, TObject* AOwner, QThread* AMain)
{
    if (AFile.isEmpty())
        return nullptr;
    auto writer = std::make_unique<TAtomicFileWriter>(AFile);
    if (!writer->Open() || !SerialiseStoredObject(AOwner, writer->Device()) || !writer->Sync())
        return nullptr;
    writer->MoveToThread(AMain);
    return writer;
}

} // namespace

void PrepareProjectFiles(TCaProject& APrj, TCaPreparedFiles& AFiles)
{
    const int threads = ProjectSaveThreads();
    if (threads <= 1)
        return;
    QThread* const mainThread = QThread::currentThread();
    // The folders the save writes the lists into (TCaProject::WriteToStream).
    const QString root = APrj.GetLoadSavePath().isEmpty() ? QString() : IncludeTrailingPathDelimiter(APrj.GetLoadSavePath());
    // The save makes these folders for its lists in any case; made here, the first save of a
    // project writes its files ahead as the later ones do.
    const auto folderOf = [&](const QString& ASub) {
        const QString folder = root.isEmpty() ? QString() : root + ASub;
        return !folder.isEmpty() && QFileInfo(root).isDir() && QDir().mkpath(folder) ? folder : QString();
    };
    // Whole files of one object each. The page list and the bookmarks write files of others
    // inside their own, and the component sets resolve their components and save their
    // pictures while they are written: those stay with the save.
    std::vector<TObject*> owners;
    std::vector<QString> ownerFiles;
    if (auto* pages = dynamic_cast<TCaBluePrintList*>(APrj.GetBluePrintList()); pages && pages->Count() > 0) {
        const QString folder = folderOf(QStringLiteral("图纸/"));
        for (int i = 0; i < pages->Count(); ++i)
            if (TObject* page = pages->GetBluePrint(i)) {
                owners.push_back(page);
                ownerFiles.push_back(StoredFileIn(folder, page));
            }
    }
    if (TCaCompSummaryList* summaries = APrj.GetCompSummaryListObj()) {
        // A summary takes its key from its first component when first asked: here, not on a thread.
        for (int i = 0; i < summaries->Count(); ++i)
            if (TCaCompSummary* summary = summaries->GetSummary(i))
                (void)summary->GetUniqueKey();
        owners.push_back(summaries);
        ownerFiles.push_back(StoredFileIn(folderOf(QStringLiteral("汇总构件列表库/")), summaries));
    }

    TCaComponentList* comps = APrj.GetCaComponentList();
    const int runs = comps ? std::max(1, comps->Count() / GComponentsPerRun) : 0;
    // The node name the save's writer gives the list, set here before the threads read it.
    if (comps)
        comps->SetNodeName(comps->GetStorageNodeName());

    std::vector<QByteArray> ownerBytes(owners.size()), parts(size_t(comps ? runs + 2 : 0));
    std::vector<std::unique_ptr<TAtomicFileWriter>> ownerWritten(owners.size());
    std::vector<char> ownerDone(owners.size(), 0), partDone(parts.size(), 0);

    std::unique_ptr<TAtomicFileWriter> compsWriter;
    if (comps) {
        const QString file = StoredFileIn(folderOf(QStringLiteral("构件库/")), comps);
        if (!file.isEmpty()) {
            compsWriter = std::make_unique<TAtomicFileWriter>(file);
            if (!compsWriter->Open())
                compsWriter.reset();
        }
    }
    // Where the list's file can take its parts on several threads at once, they are copied in
    // once all are made. Else they go into it in order as they are finished: whichever thread
    // finishes the next one writes it and those after it that are ready.
    const bool partsAtOnce = compsWriter && compsWriter->WritesPartsAtOnce();
    std::mutex partsLock;
    std::vector<char> partFinished(parts.size(), 0);
    size_t nextToWrite = 0;
    bool partsWriting = false, compsWritten = compsWriter != nullptr;
    const auto finishPart = [&](size_t APart, bool ADone) {
        {
            const std::lock_guard<std::mutex> lock(partsLock);
            partDone[APart] = ADone;
            partFinished[APart] = 1;
            if (partsWriting || !compsWriter || partsAtOnce)
                return;
            partsWriting = true;
        }
        for (;;) {
            size_t k = 0;
            {
                const std::lock_guard<std::mutex> lock(partsLock);
                if (nextToWrite >= parts.size() || !partFinished[nextToWrite]) {
                    partsWriting = false;
                    return;
                }
                k = nextToWrite++;
            }
            compsWritten = compsWritten && partDone[k] && compsWriter->Write(parts[k]);
            if (k + 1 == parts.size()) {
                compsWritten = compsWritten && compsWriter->Sync();
                if (compsWritten)
                    compsWriter->MoveToThread(mainThread);
            }
        }
    };

    std::vector<std::function<void()>> tasks;
    // The head first, so that the list's file is written while its runs are made; then the
    // longest: the runs, the pages and lists.
    if (comps)
        tasks.push_back([&] { finishPart(0, comps->SavedPart(0, runs, parts[0])); });
    for (size_t p = 1; p + 1 < parts.size(); ++p)
        tasks.push_back([&, p] { finishPart(p, comps->SavedPart(int(p), runs, parts[p])); });
    // Each file written ahead holds a descriptor until the save commits it: a project of very
    // many pages leaves the rest to the save rather than run out of them.
    std::atomic<int> aheadLeft{MaxFilesWrittenAhead};
    for (size_t i = 0; i < owners.size(); ++i)
        tasks.push_back([&, i] {
            // Straight into the file where it can be written ahead, else into memory.
            if (aheadLeft.fetch_sub(1) > 0 && (ownerWritten[i] = WriteAhead(ownerFiles[i], owners[i], mainThread)))
                return;
            ownerDone[i] = SerialiseStoredObject(owners[i], ownerBytes[i]);
        });
    if (comps)
        tasks.push_back([&] { finishPart(size_t(runs) + 1, comps->SavedPart(runs + 1, runs, parts[size_t(runs) + 1])); });
    RunOnThreads(tasks.size(), threads, [&](size_t ATask) { tasks[ATask](); }, [](bool AOn) {
        // Whatever a writer calculates goes through evaluators of its own thread.
        SetThreadOwnsCalcObj(AOn);
    });

    for (size_t i = 0; i < owners.size(); ++i)
        if (ownerWritten[i])
            AFiles.AddWritten(owners[i], std::move(ownerWritten[i]));
        else if (ownerDone[i])
            AFiles.Add(owners[i], std::move(ownerBytes[i]));
    if (comps && std::all_of(partDone.begin(), partDone.end(), [](char ADone) { return ADone != 0; })) {
        if (partsAtOnce)
            compsWritten = compsWritten && compsWriter->WriteParts(parts, threads) && compsWriter->Sync();
        if (compsWriter && compsWritten) {
            AFiles.AddWritten(comps, std::move(compsWriter));
            // Large parts go back to the system page by page: on the threads, not on the save's.
            RunOnThreads(parts.size(), threads, [&](size_t APart) { parts[APart] = QByteArray(); });
            return;
        }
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
