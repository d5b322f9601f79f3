#pragma once
// Floor texts: a storey ("3", "B2" for the second basement), a range ("B2-5") or a list of
// them ("1-3,5"). Storey numbers inside the program are signed integers as text ("-2").
#include <QString>
#include <QStringList>

// The most storeys one range may name; a longer range is refused, not expanded.
constexpr qint32 MaxFloorRangeCount = 1000;

QString FloorStrUpperB(const QString& text);
// "B3" -> "-3": the first "B" (either case) becomes "-"; the text is not validated.
QString FloorTextToNumberText(const QString& text);
// "-3" -> "B3"; any other text unchanged.
QString FloorNoToText(const QString& text);
// Comma text of the entries after FloorNoToText; empty for no list.
QString FloorNoListToText(const QStringList* list);

// True when the text is a well-formed storey, range or list whose ranges are bounded.
bool IsValidFloorStr(const QString& text);
// Appends the storey numbers of the text to the list. A single storey is appended unchecked.
// A range end that is not an integer, or a range longer than MaxFloorRangeCount, raises
// EConvertError. False only for no list.
bool FloorRangeToList(const QString& text, QStringList* list, bool clearFirst);
// The same expansion without duplicate checks; never raises: false on any error, the list
// keeping what was appended before it.
bool FloorTextToList(const QString& text, QStringList* list);
// True when the text is not blank and its storeys rise strictly. Raises EConvertError as
// FloorRangeToList, and for entries that are not integers.
bool IsFloorRangeAscending(const QString& text);
// The first storey number of the text, 0 when it has none.
qint32 FirstFloorNoOf(const QString& text);
// Sorts storey numbers ascending and puts "0" first; false only for no list.
bool SortFloorList(QStringList* list);

// Converts the older stored form ("," joins a range, "/" separates entries, basements may be
// negative numbers) into the current one.
QString ConvertFloorText(const QString& text);
void ConvertFloorTextList(QStringList* list);

// The floor code of a floor's display name: "基础层" -> "0", "3层" -> "3", "B1层" -> "B1" (the
// part before the first "层"); a name without "层" is its own code.
QString FloorNameToCode(const QString& name);

// The pieces of the text between the occurrences of the separator, found ignoring ASCII
// case, with CR LF pairs removed first; the last piece is always added.
QStringList SplitTextNoCase(const QString& text, const QString& separator);
