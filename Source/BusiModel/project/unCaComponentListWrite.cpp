// The component list's element: written whole, or made in parts on several threads.
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/component_sets/unCaCompTypeExpand.h"
#include "BusiModel/foundation/unCaPreparedSave.h"
#include "BusiModel/foundation/unCaXMLUtils.h"
#include "BusiModel/project/unCaComponentList.h"
#include <QBuffer>
#include <QScopeGuard>
#include <QStringBuilder>

void TCaComponentList::WriteHead(QIODevice* Stream, const QString& AName)
{
    WriteText(Stream, QString(QLatin1Char('<') % AName % QLatin1String(" ID=\"") % GetID() %
                              QLatin1String("\" CA=\"") % BoolToXMLStr(FCalced) % QLatin1String("\">")));
    WriteChild(Stream, FStorageData.get(), QStringLiteral("SData"));
    WriteChild(Stream, FCompTypeExpandList.get(), QStringLiteral("CPTEList"));
}

int TCaComponentList::WriteToStream(QIODevice* Stream)
{
    const QString name = ElementNameOr(GetStorageNodeName());
    // The guard writes the end tag whenever the method is left, also when a component's writer
    // throws, so the tag opened by WriteHead is closed on either way out.
    auto close = qScopeGuard([&] { WriteText(Stream, QString(QLatin1String("</") % name % QLatin1Char('>'))); });
    WriteHead(Stream, name);
    for (const auto& comp : FItems.Items)
        WriteChild(Stream, comp.get(), QStringLiteral("COMP"));
    return 0;
}

// Part 0 is the head, parts 1 to APieces are runs of components and part APieces + 1 is the end
// tag; joined in that order they form the element that WriteToStream writes.
bool TCaComponentList::SavedPart(int APart, int APieces, QByteArray& ABytes)
{
    ABytes.clear();
    if (APieces < 1 || APart < 0 || APart > APieces + 1)
        return false;
    TCaPrepareThreadScope scope;
    const QString name = ElementNameOr(GetStorageNodeName());
    QBuffer buffer(&ABytes);
    buffer.open(QIODevice::WriteOnly);
    try {
        if (APart == 0) {
            WriteHead(&buffer, name);
        } else if (APart == APieces + 1) {
            WriteText(&buffer, QString(QLatin1String("</") % name % QLatin1Char('>')));
        } else {
            const qint64 count = qint64(FItems.Items.size());
            // Ten components in three pieces give 0 to 3, 3 to 6 and 6 to 10: each run starts
            // where the one before ended, so no component is skipped or written twice.
            const qint64 from = count * (APart - 1) / APieces, to = count * APart / APieces;
            for (qint64 i = from; i < to; ++i)
                WriteChild(&buffer, FItems.Items[size_t(i)].get(), QStringLiteral("COMP"));
        }
    } catch (...) {
        NoteSaveNeedsMainThread();
    }
    if (scope.NeedsMainThread() || StreamWriteFailed(&buffer)) {
        // A part is handed over whole or not at all, so the bytes written before a failure are
        // dropped.
        ABytes.clear();
        return false;
    }
    return true;
}
