#pragma once
// The small files the new-project wizard reads and keeps: its entries of "History.xml", the
// default rule named in "选中规则.xml" and the sections of the library pairing file.
#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

// The text of Lib/AKey below the root; empty when the file, the element or the text is missing.
QString ReadHistoryLibValue(const QString& AFile, const QString& AKey);
// When the file exists: Lib (made when missing) emptied, then Lib/AKey holding AValue.
bool WriteHistoryLibValue(const QString& AFile, const QString& AKey, const QString& AValue);
// The texts of the children of AElement below the root, in document order. False when the
// file is missing or unreadable; AFound tells whether the element is there.
bool ReadHistoryItems(const QString& AFile, const QString& AElement, QStringList& AItems, bool& AFound);
// When the file and the element exist: the element's children replaced by one "ITEM" per entry.
bool WriteHistoryItems(const QString& AFile, const QString& AElement, const QStringList& AItems);
// The text of the root's child AElement (name compared ignoring case); empty when the file or
// the element is missing or the file is no readable XML.
QString ReadHistoryElementText(const QString& AFile, const QString& AElement);
// When the file exists and is readable XML: the text of the root's child AElement becomes AValue
// (the element is added at the end of the root when missing). Only that element's bytes change;
// the file keeps its encoding and is replaced atomically.
bool WriteHistoryElementText(const QString& AFile, const QString& AElement, const QString& AValue);
// The document element's text; false when the file is missing or no readable XML.
bool ReadSelectedRuleName(const QString& AFile, QString& AName);
// The value of a key of an ini file; empty when missing.
QString ReadIniText(const QString& AFile, const QString& ASection, const QString& AKey);
// Every section of an ini file in file order, as key/value pairs with the keys in lower case.
std::vector<QHash<QString, QString>> ReadIniSections(const QString& AFile);
