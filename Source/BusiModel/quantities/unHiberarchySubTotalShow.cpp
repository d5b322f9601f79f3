/*
 * Keeps a list of level hierarchies and stores it as a small XML file, one element per entry.
 * Loading creates a missing file with the default entry, then reads it back through the same path
 * as an existing one, normalising each text on the way in. Writing goes through AppendItems for
 * both the file and a caller's own node. Reading adds to the list without clearing it, so a second
 * load on the same object appends the entries again.
 */
#include "BusiModel/quantities/unHiberarchySubTotalShow.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unAtomicWrite.h"
#include "BusiModel/foundation/unCaXMLDocFile.h"
#include "BusiModel/foundation/unCaXMLUtils.h"
#include "BusiModel/foundation/unMessageHook.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <QDir>
#include <QDomDocument>
#include <QFileInfo>

namespace {

const QString RootElement = QStringLiteral("CompSubTotal");
const QString ItemElement = QStringLiteral("HiberarchySub");
const QString HLAttr = QStringLiteral("HL");
const QString OldCompLevel = QStringLiteral("构件名称");

// QDomElement is a handle to a shared node, so although ARoot is passed by value the children land
// in the caller's document.
void AppendItems(QDomElement ARoot, const QStringList& AItems)
{
    QDomDocument doc = ARoot.ownerDocument();
    for (const QString& item : AItems) {
        QDomElement child = doc.createElement(ItemElement);
        SetXMLAttrStr(child, HLAttr, item);
        ARoot.appendChild(child);
    }
}

} // namespace

QString THiberarchySubTotalShow::DefaultFileName() const
{
    return SysDataPath() + QStringLiteral("HiberarchySubTotalShow.xml");
}

QString THiberarchySubTotalShowEx::DefaultFileName() const
{
    return SysDataPath() + QStringLiteral("HiberarchySubTotalShowEx.xml");
}

QString THiberarchySubTotalShow::NormalizeHiberarchy(const QString& AText)
{
    // For example, "楼层,构件名称" becomes "楼层,构件", and "楼层,回路" becomes "楼层,回路,构件". The search restarts
    // at the beginning after each replacement because one can form a new match: "构件名称名称" turns
    // into "构件名称" and only then into "构件". Each pass shortens the text, so the loop ends.
    QString text = AText;
    // Every old level name, not only the first: a text that still held one would read
    // differently the next time, and a saved file must read back as it was written.
    for (qsizetype at = text.indexOf(OldCompLevel); at >= 0; at = text.indexOf(OldCompLevel))
        text.replace(at, OldCompLevel.size(), hiberarchy::LevelComp);
    if (!text.contains(hiberarchy::LevelComp))
        text += QLatin1Char(',') + hiberarchy::LevelComp;
    return text;
}

int THiberarchySubTotalShow::ReadFromXMLSysNodes(const QDomElement& ARoot)
{
    // Element names are not checked: every child element yields one entry, whatever it is called.
    for (QDomElement child = ARoot.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        QString text;
        (void)GetXMLAttrStr(child, HLAttr, text);
        FItems.append(NormalizeHiberarchy(text));
    }
    return 0;
}

int THiberarchySubTotalShow::SaveToXMLSysNode(QDomElement ARoot)
{
    AppendItems(ARoot, FItems);
    return 0;
}

QByteArray THiberarchySubTotalShow::SaveToBytes() const
{
    QDomDocument doc;
    QDomElement root = doc.createElement(RootElement);
    doc.appendChild(root);
    AppendItems(root, FItems);
    // Characters that GB2312 lacks become character references, so any reader of the
    // declared encoding reads every entry back.
    return XMLTextToGB2312(XMLDocumentText(doc));
}

int THiberarchySubTotalShow::SaveToFile(const QString& AFileName)
{
    // The failure reaches the user only; the return value is 0 either way, so a caller has to look
    // for the file itself.
    if (!AtomicWriteFile(NormalizePathSeparators(AFileName), SaveToBytes()))
        ShowMessageBox(QStringLiteral("保存层次展示文件出错！"), QString(), mbiInformation);
    return 0;
}

int THiberarchySubTotalShow::LoadFromFile(const QString& AFileName)
{
    const QString fileName = NormalizePathSeparators(AFileName);
    const QFileInfo info(fileName);
    QDir().mkpath(info.absolutePath());
    if (!info.exists()) {
        // The default entry is in the list just long enough to be written. It comes off again
        // because the read below appends it from the new file, and it would otherwise appear
        // twice.
        FItems.append(hiberarchy::DefaultHiberarchy);
        (void)SaveToFile(fileName);
        FItems.removeAt(FItems.size() - 1);
    }
    // Checked anew on disk, since SaveToFile does not return its failure.
    if (!QFileInfo::exists(fileName))
        return -1;
    QDomDocument doc;
    QString why;
    // An unreadable file still exists, hence 0 and not -1; the list and the file stay as they
    // were.
    if (!LoadXMLDocument(fileName, doc, &why) || doc.documentElement().isNull()) {
        ShowMessageBox(QStringLiteral("层次展示文件出错！"), QString(), mbiInformation);
        return 0;
    }
    (void)ReadFromXMLSysNodes(doc.documentElement());
    return 0;
}

QString THiberarchySubTotalShow::GetItem(int AIndex) const
{
    return AIndex >= 0 && AIndex < FItems.size() ? FItems[AIndex] : QString();
}
