#pragma once
// The process's display-colour rules applied to one cell of a provider grid, in the grid's own
// font and colour types.
#include <QString>
#include <functional>

class QColor;
class QFont;
class TZephraGrid;
struct TCaCellFont;

// Nothing changes without colour rules or without a definition for the cell.
void ApplyGridColorRules(TZephraGrid* Sender, int ACol, int ARow, const QString& FieldName, QFont& AFont,
                         QColor& AFontColor, QColor& Background);
// The same, with AAfterRules changing the rules' font and background (0x00BBGGRR) of the cell
// before they are applied.
void ApplyGridColorRulesThen(TZephraGrid* Sender, int ACol, int ARow, const QString& FieldName, QFont& AFont,
                             QColor& AFontColor, QColor& Background,
                             const std::function<void(TCaCellFont& AFont, qint32& ABackground)>& AAfterRules);
