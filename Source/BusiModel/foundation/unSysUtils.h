#pragma once
// Text, number, date and path helpers shared by the whole program. Every part of the
// program calls these instead of writing its own variant.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>
#include <initializer_list>

// --- Texts -------------------------------------------------------------------------
// Compare ignoring the case of the ASCII letters a-z only (other letters compare exactly).
int CompareText(const QString& a, const QString& b);
int CompareText(QStringView a, QStringView b);
bool SameText(const QString& a, const QString& b);
// SameText with any of the words; the words are compared in place, without a text made of each.
bool SameTextAsAny(const QString& AText, std::initializer_list<const char16_t*> AWords);
// AText ends with ASubText (ASCII case ignored); "" ends every text.
bool EndsText(const QString& ASubText, const QString& AText);
QString UpperCaseAscii(const QString& s);
QString LowerCaseAscii(const QString& s);
// Ordinal (UTF-16 code unit) comparison, case-sensitive.
int CompareStr(const QString& a, const QString& b);
// Version texts are compared as plain texts, character by character.
inline int CompareVersionText(const QString& a, const QString& b) { return CompareStr(a, b); }
// Removes blanks and control characters (codes up to U+0020) from both ends.
QString Trim(const QString& s);
QStringView TrimView(QStringView s);
// Removes blanks and control characters (codes up to U+0020) from the end only.
QString TrimRight(const QString& s);
// Every line break (CR LF, a lone CR) as a line feed, the one break Qt's text drawing knows.
QString LineFeedBreaks(QString s);

// Texts in the system ANSI code page (936, GBK). A character the code page cannot represent
// becomes "?"; undecodable bytes are dropped.
QByteArray StringToAnsi(const QString& s);
QString AnsiToString(const QByteArray& bytes);

// The text as the system ANSI code page (936, GBK) holds it: every character that the code
// page cannot represent becomes "?".
QString ToAnsiText(const QString& s);
// The QStringDecoder/QStringEncoder name of a Windows code page given as drawing files name it
// ("ANSI_936", "936", "CP936" give "GBK"; "ANSI_1252" gives "windows-1252"); empty when the
// name is no code page known here.
QByteArray CodecNameOfCodePage(QByteArrayView ACodePage);

// --- Lists -------------------------------------------------------------------------
// Raises EListError with "List index out of bounds (<index>)".
[[noreturn]] void RaiseListIndexError(int index);

// --- Numbers -----------------------------------------------------------------------
// Decimal text of an integer ("-" for negatives); the same as QString::number, without its
// locale machinery (identifiers are turned into texts for every ID path).
QString IntToStr(qint64 v);
// General format with 15 significant digits: fixed notation for decimal exponents -4..14,
// otherwise "1E20" / "1.5E-7"; trailing zeros dropped; NaN "NAN", infinities "INF"/"-INF".
QString FloatToStr(double v);
// General format with the given number of significant digits (same rules as FloatToStr).
QString FloatToStrG(double v, int digits);
// The text of FloatToStrG written into AOut, for writers that need no string of it; its
// length, -1 where FloatToStrG gives an empty text.
qsizetype FormatFloatG(double v, int digits, char (&AOut)[64]);
// The number TryStrToFloat reads from FloatToStr(v), without the text: v to 15 significant
// digits. False for NaN and the infinities, whose texts are no numbers.
bool FloatTextValue(double v, double& out);
// Fixed format with the given number of decimals ("1234.50" for 2).
QString FloatToStrFixed(double v, int decimals);
// The pattern "#,##0.00" (with the given number of decimals): digit groups and decimal point
// in the separators of the user's locale (QLocale's default).
QString FormatFloatGrouped(double v, int decimals);
// Parses a decimal number with "." as separator; blanks around it are allowed.
bool TryStrToFloat(const QString& s, double& out);
bool TryStrToFloat(QStringView s, double& out);
double StrToFloatDef(const QString& s, double def);
// Rounds to a multiple of 10^ADigit (-2 keeps two decimals), an exact half going to the even
// multiple. ADigit must lie in -20..20; ERangeError otherwise.
double RoundTo(double AValue, int ADigit);
// Raises EConvertError with "'<text>' is not a valid floating point value".
double StrToFloat(const QString& s);
// Parses an integer: blanks before it, an optional sign, decimal or hexadecimal with "$" or
// "0x". Returns 0 on success, otherwise the 1-based position of the first bad character
// (1 for an empty text).
int ValInt(const QString& s, qint64& out);
// Parses a decimal float with "." as separator the same way: blanks before it, an optional
// sign, digits with an optional fraction and exponent. 0 on success, otherwise the 1-based
// position of the first bad character (1 for an empty text).
int ValFloat(const QString& s, double& out);
int ValFloat(QStringView s, double& out);
bool TryStrToInt(const QString& s, qint32& out);
bool TryStrToInt64(const QString& s, qint64& out);
qint32 StrToIntDef(const QString& s, qint32 def);
// Raises EConvertError with "'<text>' is not a valid integer value".
qint32 StrToInt(const QString& s);
// The desktop platform's Boolean texts: "-1"/"0", or "True"/"False" with UseBoolStrs.
QString BoolToStr(bool b, bool UseBoolStrs = false);
// A number (as TryStrToFloat reads it) is true when it is not 0; otherwise "True" or "False"
// ignoring ASCII case. False for any other text.
bool TryStrToBool(const QString& s, bool& out);
// Raises EConvertError with "'<text>' is not a valid boolean value".
bool StrToBool(const QString& s);

// --- Dates: days since 1899-12-30, the fraction is the time of day ----------------
double DateTimeToDays(const QDateTime& dt);
QDateTime DaysToDateTime(double days);
// The program's date-and-time text: "yyyy-MM-dd hh:mm:ss", the date alone at midnight.
QString DateTimeToStr(const QDateTime& dt);
// Reads that text back: the date with "-" or "/", then an optional time "h:mm" or "h:mm:ss"
// after a blank; blanks around it are allowed. False for anything else or an invalid date.
bool TryStrToDateTime(const QString& s, QDateTime& out);

// --- Paths: "\" and "/" are both accepted; results use "/" -------------------------
QString NormalizePathSeparators(const QString& path);
QString IncludeTrailingPathDelimiter(const QString& path);
QString ExcludeTrailingPathDelimiter(const QString& path);
QString ExtractFileName(const QString& path);
// The folder part with its trailing delimiter ("" when there is none).
QString ExtractFilePath(const QString& path);
// The extension with its dot (".xml"), "" when there is none.
QString ExtractFileExt(const QString& path);
QString ChangeFileExt(const QString& path, const QString& ext);
// The absolute, cleaned path ("/" separated); a relative path is taken from the current folder.
QString ExpandFileName(const QString& path);

// --- String lists of Name=Value lines ----------------------------------------------
QString NameOfLine(const QString& line);
QString ValueOfLine(const QString& line);
// Index of the first line whose name equals name (ASCII case ignored), -1 when none.
int IndexOfName(const QStringList& lines, const QString& name);
QString ValueOfName(const QStringList& lines, const QString& name);
// Replaces the value of name, appends "name=value" when absent, removes the line for "".
void SetValueOfName(QStringList& lines, const QString& name, const QString& value);
// Comma text: items separated by commas; an item holding a blank, control character, comma
// or quote is quoted with '"' (inner quotes doubled). Empty items are written empty ("a,"),
// except that a list of exactly one empty item is written '""'. Reading accepts '""' for an
// empty item anywhere, and blanks outside quotes also separate items.
QString ToCommaText(const QStringList& items);
QStringList FromCommaText(const QString& text);
// FromCommaText with another delimiter in place of the comma.
QStringList FromDelimitedText(const QString& text, QChar delimiter);
// FromCommaText of UTF-8 text, without converting the whole text first when it is a plain
// list (no quotes, no blanks): long lists of ID paths are stored that way.
QStringList FromCommaTextUtf8(QByteArrayView Utf8);
// The same items as views into AStore, which holds their text: a plain list is converted as
// one text, so that a long list of ID paths to look up costs no text for each item.
std::vector<QStringView> FromCommaTextUtf8Views(QByteArrayView Utf8, QStringList& AStore);
