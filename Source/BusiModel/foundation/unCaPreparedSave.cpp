/*
 * Serialises stored objects ahead of a save and keeps the results until the save asks for them.
 * SerialiseStoredObject writes inside a thread scope, and code that meets something only the main
 * thread may do raises that scope's flag, which turns the result into false. The active store is
 * one pointer for the whole program, while the flag pointer is separate for each thread, so
 * several threads can prepare at once without marking each other's output.
 */
#include "BusiModel/foundation/unCaPreparedSave.h"
#include "BusiModel/foundation/unAtomicWrite.h"
#include "BusiModel/foundation/unCaPersistent.h"
#include "BusiModel/foundation/unCaStorage.h"
#include "BusiModel/foundation/unThreadReadFlags.h"
#include <QBuffer>

namespace {
TCaPreparedFiles* GActive = nullptr;
thread_local bool* GPrepareFlag = nullptr;
} // namespace

bool TCaPreparedFiles::Take(const TObject* AOwner, QByteArray& ABytes)
{
    const auto it = FBytes.find(AOwner);
    if (it == FBytes.end())
        return false;
    ABytes = std::move(it->second);
    FBytes.erase(it);
    return true;
}

TCaPreparedFiles::TCaPreparedFiles() = default;

TCaPreparedFiles::~TCaPreparedFiles() = default;

void TCaPreparedFiles::AddWritten(const TObject* AOwner, std::unique_ptr<TAtomicFileWriter> AWriter)
{
    // Bytes added earlier for the same object give way to the written file, so Count does not
    // count that object twice.
    FBytes.erase(AOwner);
    FWritten[AOwner] = std::move(AWriter);
}

std::unique_ptr<TAtomicFileWriter> TCaPreparedFiles::TakeWritten(const TObject* AOwner, const QString& AFileName)
{
    const auto it = FWritten.find(AOwner);
    if (it == FWritten.end())
        return nullptr;
    std::unique_ptr<TAtomicFileWriter> writer = std::move(it->second);
    FWritten.erase(it);
    // The entry has already left the map, so on a name mismatch the writer is destroyed on return
    // and a second call finds nothing.
    if (!writer || writer->FileName() != AFileName)
        return nullptr;
    return writer;
}

TCaPreparedFiles* TCaPreparedFiles::Active() { return GActive; }

TCaPreparedFilesScope::TCaPreparedFilesScope(TCaPreparedFiles* AFiles) : FPrevious(GActive) { GActive = AFiles; }

TCaPreparedFilesScope::~TCaPreparedFilesScope() { GActive = FPrevious; }

TCaPrepareThreadScope::TCaPrepareThreadScope() : FPrevious(GPrepareFlag)
{
    GPrepareFlag = &FNeedsMain;
    // A new ID or a message box belongs to the main thread as well.
    SetThreadRefusesNewIDs(&FNeedsMain);
    SetThreadHoldsMessages(&FNeedsMain);
}

TCaPrepareThreadScope::~TCaPrepareThreadScope()
{
    // The outer scope's flag, or null, comes back in all three places; otherwise they would point
    // into this object after its end.
    GPrepareFlag = FPrevious;
    SetThreadRefusesNewIDs(FPrevious);
    SetThreadHoldsMessages(FPrevious);
}

bool ThreadPreparesSave() { return GPrepareFlag != nullptr; }

void NoteSaveNeedsMainThread()
{
    if (GPrepareFlag)
        *GPrepareFlag = true;
}

bool SerialiseStoredObject(TObject* AOwner, QIODevice* ADevice)
{
    auto* storage = Supports<ICaStorage>(AOwner);
    auto* item = Supports<TCaPersistentBaseItem>(AOwner);
    if (!ADevice || !storage || (!item && !Supports<ICaPersistent>(AOwner)))
        return false;
    const QString nodeName = storage->GetStorageNodeName();
    if (nodeName.isEmpty())
        return false;
    TCaPrepareThreadScope scope;
    bool wanted = false;
    try {
        // The node name goes to a persistent item only, as the save's own writer gives it.
        wanted = SaveToXMLStream(AOwner, ADevice, item ? nodeName : QString()) == 0;
    } catch (...) {
        wanted = false;
    }
    // The flag counts even after a successful write, because a step left undone need not show in
    // the status.
    return wanted && !scope.NeedsMainThread();
}

bool SerialiseStoredObject(TObject* AOwner, QByteArray& ABytes)
{
    ABytes.clear();
    QBuffer buffer(&ABytes);
    buffer.open(QIODevice::WriteOnly);
    if (SerialiseStoredObject(AOwner, &buffer))
        return true;
    // A failed run may have left part of an element here.
    ABytes.clear();
    return false;
}
