#pragma once
// DOM documents kept in files of their own (settings and history files): read in the
// encoding their declaration names and written back in that same encoding.
#include <QDomDocument>
#include <QString>
#include <QStringList>

// Loads the file into doc. False (doc left empty) when the file is missing, unreadable or
// not well-formed XML.
[[nodiscard]] bool LoadXMLDocument(QDomDocument& doc, const QString& fileName);
// The document as text laid out as Qt's DOM writer lays it out (indent blanks per level, -1
// for no line breaks), except that the attributes of an element come in a fixed order: those
// named in attrOrder first, in that order, then the others by name. (Qt's own writer puts
// them in an order that changes from run to run.)
QString XMLDocumentText(const QDomDocument& doc, int indent = 1, const QStringList& attrOrder = QStringList());
// The document as bytes in the encoding of its own declaration (UTF-8 without one; "GB2312"
// is written as code page 936, its superset). A character that the encoding cannot hold is
// written as a character reference, so nothing is lost.
QByteArray XMLDocumentBytes(const QDomDocument& doc, int indent = 1, const QStringList& attrOrder = QStringList());
// Writes the document through a temporary file that replaces the file only when complete.
// False when the file could not be written; the old file is then left as it was.
[[nodiscard]] bool SaveXMLDocument(const QDomDocument& doc, const QString& fileName, const QStringList& attrOrder = QStringList());
