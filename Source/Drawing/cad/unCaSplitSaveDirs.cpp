/*
 * Keeps the recently used save folders inside a shared XML history file. Reading and writing both
 * load the whole document first, so other elements survive a save and nothing is created when the
 * file is absent.
 */
#include "Drawing/cad/unCaSplitSaveDirs.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unCaXMLDocFile.h"
#include "BusiModel/foundation/unCaXMLUtils.h"
#include <QDomDocument>
#include <QFileInfo>

namespace {

const QString ElementName = QStringLiteral("SplitSaveDir");

bool LoadHistory(const QString& AFile, QDomDocument& ADoc)
{
    return QFileInfo(AFile).isFile() && LoadXMLDocument(AFile, ADoc) && !ADoc.documentElement().isNull();
}

} // namespace

QString SplitSaveDirFile() { return SysDataPath() + QStringLiteral("History.xml"); }

bool ReadSplitSaveDirs(const QString& AFile, QStringList& ADirs)
{
    QDomDocument doc;
    if (!LoadHistory(AFile, doc))
        return false;
    // Cleared only once the load has succeeded, or a missing file would empty the caller's list.
    ADirs.clear();
    // Without the element this is a null node, whose first child is null too, so the loop runs
    // zero times.
    const QDomElement list = doc.documentElement().firstChildElement(ElementName);
    for (QDomElement e = list.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        ADirs << e.text();
    return true;
}

bool WriteSplitSaveDirs(const QString& AFile, const QStringList& ADirs)
{
    QDomDocument doc;
    if (!LoadHistory(AFile, doc))
        return false;
    QDomElement root = doc.documentElement();
    QDomElement list = root.firstChildElement(ElementName);
    // DOM elements are handles into the document, so filling this one changes what is saved.
    if (list.isNull())
        list = root.appendChild(doc.createElement(ElementName)).toElement();
    while (!list.firstChild().isNull())
        list.removeChild(list.firstChild());
    for (const QString& dir : ADirs.mid(0, MaxSplitSaveDirs))
        list.appendChild(doc.createElement(QStringLiteral("ITEM"))).appendChild(doc.createTextNode(dir));
    return SaveXMLDocument(doc, AFile);
}

void MoveSplitSaveDirToTop(QStringList& ADirs, const QString& ADir)
{
    // Removing every match also drops duplicates: X, Y, X with X moved up becomes X, Y.
    ADirs.removeAll(ADir);
    ADirs.prepend(ADir);
}
