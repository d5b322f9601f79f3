/*
 * Turns an item into its element text through an in-memory buffer and feeds such text back into an
 * item through a one-child parent handler, for round trips.
 */
#include "XmlTestSupport.h"
#include "BusiModel/foundation/unCaSAXHandler.h"
#include <QBuffer>

QString WrittenText(TCaPersistentBaseItem* Item, const QString& NodeName)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (SaveToXMLStream(Item, &buffer, NodeName) != 0)
        return QStringLiteral("<write failed>");
    return QString::fromUtf8(buffer.data());
}

void ReadInto(TCaPersistentBaseItem* Target, const QString& Element, const QString& Text)
{
    TTestReadHost host(Target, Element);
    SAXReadBytes(Text.toUtf8(), &host);
}
