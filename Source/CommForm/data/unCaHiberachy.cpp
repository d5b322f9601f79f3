/*
 * Stores a list of text entries as XML and reads it back in two ways. LoadFromFile walks a DOM
 * document and creates a missing file first; LoadHiberarchyFromFile lets the SAX reader call
 * StartElement and EndElement. Both append to the same list without clearing it, so a second load
 * adds to the entries already there.
 */
#include "CommForm/data/unCaHiberachy.h"
#include "BusiModel/foundation/unAtomicWrite.h"
#include "BusiModel/foundation/unCaSAXHandler.h"
#include "BusiModel/foundation/unCaXMLDocFile.h"
#include "BusiModel/foundation/unCaXMLUtils.h"
#include "BusiModel/foundation/unMessageHook.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <QDir>
#include <QDomDocument>
#include <QFileInfo>

namespace {
const QString RootElement = QStringLiteral("CompShow");
const QString ItemElement = QStringLiteral("Hiberarchy");
const QString HLAttr = QStringLiteral("HL");
} // namespace

QString THiberarchyShow::GetItem(int Index) const
{
    return Index >= 0 && Index < FItem.size() ? FItem[Index] : QString();
}

QByteArray THiberarchyShow::SaveToBytes() const
{
    QDomDocument doc;
    QDomElement root = doc.createElement(RootElement);
    doc.appendChild(root);
    for (const QString& item : FItem) {
        QDomElement child = doc.createElement(ItemElement);
        SetXMLAttrStr(child, HLAttr, item);
        root.appendChild(child);
    }
    // Characters that GB2312 lacks become character references, so every entry reads back.
    return XMLTextToGB2312(XMLDocumentText(doc));
}

int THiberarchyShow::SaveToFile(const QString& FileName)
{
    // The result is 0 even when writing fails; only the message box tells.
    if (!AtomicWriteFile(NormalizePathSeparators(FileName), SaveToBytes()))
        ShowMessageBox(QStringLiteral("保存层次展示文件出错！"), QString(), mbiInformation);
    return 0;
}

int THiberarchyShow::LoadFromFile(const QString& FileName)
{
    const QString fileName = NormalizePathSeparators(FileName);
    const QFileInfo info(fileName);
    QDir().mkpath(info.absolutePath());
    if (!info.exists()) {
        // The defaults form one entry, a single comma text. It is in the list only while the file
        // is written; the loop below reads it back, so leaving it here would double it.
        FItem.append(hiberarchyshow::DefaultLevels);
        (void)SaveToFile(fileName);
        FItem.removeLast();
    }
    QDomDocument doc;
    if (!LoadXMLDocument(fileName, doc) || doc.documentElement().isNull()) {
        ShowMessageBox(QStringLiteral("层次展示文件出错！"), QString(), mbiInformation);
        return 0;
    }
    const QDomElement root = doc.documentElement();
    // Takes direct children of the root whatever their name, whereas StartElement checks the name
    // and accepts any depth.
    for (QDomElement child = root.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        QString text;
        if (GetXMLAttrStr(child, HLAttr, text) == 0)
            FItem.append(text);
    }
    return 0;
}

int THiberarchyShow::LoadHiberarchyFromFile(const QString& FileName)
{
    // A read broken off by an exception can leave the count above zero, and then the next root's
    // end would not be recognised.
    FOpenElements = 0;
    SAXReadFile(NormalizePathSeparators(FileName), this);
    return 0;
}

int THiberarchyShow::StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child)
{
    Child = nullptr;
    // Counts every element, not just entries, because EndElement counts each one down. Root and
    // entry give 1, 2, 1, 0, and only the last step sets PopAction.
    ++FOpenElements;
    QString text;
    if (SameText(Name, ItemElement) && Attrs.TryGetValueFromName("HL", text))
        FItem.append(text);
    return 0;
}

int THiberarchyShow::EndElement(const QString& Name, int& PopAction)
{
    --FOpenElements;
    // Only the root's end ends the object: a nested "CompShow" must not empty the reader's
    // stack while elements are still open.
    PopAction = FOpenElements <= 0 && SameText(Name, RootElement) ? 1 : 0;
    return 0;
}
