#include "CommForm/unZephraGridState.h"
#include "BusiModel/foundation/unCaXMLUtils.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <QDomDocument>

QByteArray WriteGridStateXml(const QString& AFormElement, const QString& AGridElement, const QString& AGridText)
{
    QDomDocument doc;
    QDomElement root = doc.createElement(QStringLiteral("root"));
    doc.appendChild(root);
    QDomElement form = doc.createElement(AFormElement);
    root.appendChild(form);
    QDomElement grid = doc.createElement(AGridElement);
    form.appendChild(grid);
    grid.appendChild(doc.createTextNode(QString::fromLatin1(StringToAnsi(AGridText).toBase64())));
    return QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n") + doc.toByteArray(2);
}

bool ReadGridStateXmlFile(const QString& AFileName, const QString& AFormElement, const QString& AGridElement,
                          QString& AGridText, QString* AError)
{
    AGridText.clear();
    QDomDocument doc;
    if (!LoadXMLDocument(AFileName, doc, AError))
        return false;
    const QDomElement root = doc.documentElement();
    const QDomElement node = root.firstChildElement(AFormElement).firstChildElement(AGridElement);
    if (root.tagName() != QLatin1String("root") || node.isNull()) {
        if (AError)
            *AError = QStringLiteral("不是") + AFormElement + QStringLiteral("的表格布局文件：") + AFileName;
        return false;
    }
    AGridText = ToAnsiText(AnsiToString(QByteArray::fromBase64(node.text().toLatin1())));
    return true;
}
