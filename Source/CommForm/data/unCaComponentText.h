#pragma once
// The component text form: one object written as "object Name: Class", one property per
// line ("Name = value", nested objects as dotted names), and "end". Values are integers,
// identifiers (Booleans, enumerations, named colours), texts ('quoted' runs and #code runs
// for characters outside printable ASCII), sets ([a, b]) and collections
// (< item ... end item ... end >) whose items hold properties of their own.
#include <QString>
#include <QStringList>
#include <vector>

struct TCaTextProperty;

enum TCaTextValueKind : quint8 { tvInteger, tvIdent, tvString, tvSet, tvCollection };

struct TCaTextValue {
    TCaTextValueKind Kind = tvInteger;
    qint64 Int = 0;
    // The identifier or the text.
    QString Text;
    QStringList Set;
    std::vector<std::vector<TCaTextProperty>> Items;

    static TCaTextValue Integer(qint64 V);
    static TCaTextValue Ident(const QString& V);
    static TCaTextValue String(const QString& V);
    static TCaTextValue SetOf(const QStringList& V);
};

struct TCaTextProperty {
    QString Name;
    TCaTextValue Value;
};

struct TCaTextObject {
    QString Name;
    QString ClassName;
    std::vector<TCaTextProperty> Properties;
};

// Collections nest no deeper in any text the program writes; a deeper text is damaged.
inline constexpr int MaxComponentTextDepth = 32;

// The text, lines ended by carriage return and line feed, ASCII only.
QString ComponentObjectToText(const TCaTextObject& AObject);
// Raises EConvertError naming the line and the cause for a text that is not one object of
// the form above, or whose collections nest deeper than MaxComponentTextDepth.
TCaTextObject ComponentTextToObject(const QString& AText);
