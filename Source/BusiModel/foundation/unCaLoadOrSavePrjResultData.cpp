/*
 * Loads a grading document, takes its header values and finds elements in it by name and
 * attribute. The searches work on the document of the last successful load, or on whatever a
 * caller has put in through xmlDoc.
 */
#include "BusiModel/foundation/unCaLoadOrSavePrjResultData.h"
#include "BusiModel/foundation/unCaXMLUtils.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <QFile>

TCaLoadOrSavePrjResultData::TCaLoadOrSavePrjResultData() = default;

bool TCaLoadOrSavePrjResultData::LoadFromFile(const QString& FileName, QString* AError)
{
    if (!QFile::exists(FileName))
        return false;
    // Parsed into a local document first, so that a failed load leaves the held one alone.
    QDomDocument doc;
    if (!LoadXMLDocument(FileName, doc, AError))
        return false;
    FxmlDoc = doc;
    const QDomElement root = FxmlDoc.documentElement();
    // An absent attribute keeps the member's earlier value, even one from a previous load; a
    // present but empty one overwrites it.
    if (root.hasAttribute(QStringLiteral("StudentID")))
        StudentID = root.attribute(QStringLiteral("StudentID"));
    if (root.hasAttribute(QStringLiteral("PrjType")))
        ProjectType = root.attribute(QStringLiteral("PrjType"));
    const QDomElement sums = root.firstChildElement(QStringLiteral("CompSumList"));
    if (!sums.isNull() && sums.hasAttribute(QStringLiteral("Degree")))
        Degree = sums.attribute(QStringLiteral("Degree"));
    return true;
}

static QDomElement SearchChildren(const QDomElement& start, const QString& name, const QString& attr,
                                  const QString& value, bool deep)
{
    for (QDomElement c = start.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
        if (!SameText(c.tagName(), name))
            continue;
        if (attr.isEmpty() || SameText(c.attribute(attr), value))
            return c;
    }
    // Direct children are all tried before any descent, so a match among them wins over a nested
    // one that stands earlier. Below that, the first child's whole subtree comes before the second
    // child's.
    if (deep)
        for (QDomElement c = start.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
            const QDomElement hit = SearchChildren(c, name, attr, value, true);
            if (!hit.isNull())
                return hit;
        }
    return QDomElement();
}

QDomElement TCaLoadOrSavePrjResultData::GetChildNodeByNameValues(const QDomElement& StartNode, const QString& NodeName,
                                                                 const QString& AttrName, const QString& AttrValue,
                                                                 bool SearchDeeply) const
{
    // A value without an attribute name is refused; with both empty, the node name alone decides.
    // An attribute name with an empty value also matches elements that lack the attribute.
    if (NodeName.isEmpty() || (AttrName.isEmpty() && !AttrValue.isEmpty()))
        return QDomElement();
    const QDomElement start = StartNode.isNull() ? FxmlDoc.documentElement() : StartNode;
    if (start.isNull())
        return QDomElement();
    return SearchChildren(start, NodeName, AttrName, AttrValue, SearchDeeply);
}

QDomElement TCaLoadOrSavePrjResultData::GetSecondAncestorNode(const QDomElement& Node) const
{
    if (Node.isNull())
        return QDomElement();
    const QDomElement root = FxmlDoc.documentElement();
    QDomElement cur = Node;
    // Climbs to the ancestor directly below the root: from c in root/a/b/c it gives a. The root
    // itself, or the top of a detached branch, comes back as it is.
    for (;;) {
        const QDomNode parent = cur.parentNode();
        if (parent.isNull() || !parent.isElement() || parent == root)
            break;
        cur = parent.toElement();
    }
    return cur;
}
