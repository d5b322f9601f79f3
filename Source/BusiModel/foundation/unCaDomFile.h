#pragma once
// DOM documents saved as files: table files, rule files and settings files. Qt's DOM writes
// attributes in no fixed order and cannot write the GB2312 these files declare, so documents
// are turned into text here and encoded in the encoding of their declaration.
#include <QDomDocument>
#include <QString>
#include <QStringList>

// An empty document whose declaration names version 1.0 and the encoding ("GB2312").
QDomDocument NewXMLDocument(const QString& Encoding);

// The encoding that the document's declaration names; "UTF-8" when it names none.
QString XMLDocumentEncoding(const QDomDocument& Doc);

// The document as text: one element per line, indented by two blanks per level (an element
// holding text keeps its content on its line, as it is); the attributes named in AttrOrder
// first, in that order, then the others by name.
QString XMLDocumentText(const QDomDocument& Doc, const QStringList& AttrOrder = QStringList());

// Writes the text of the document in its declared encoding (GB2312 is written as code page
// 936; a character the encoding cannot hold becomes "?"), replacing the file through a
// temporary file so that a failure leaves the old file whole. Creates the folder. Raises
// EWriteError when the file cannot be written.
void SaveXMLDocument(const QDomDocument& Doc, const QString& FileName, const QStringList& AttrOrder = QStringList());
