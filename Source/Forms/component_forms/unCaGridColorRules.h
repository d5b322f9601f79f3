#pragma once
// The process's display-colour rules applied to one cell of a provider grid, in the grid's own
// font and colour types.
#include <QString>

class QColor;
class QFont;
class TZephraGrid;

// Nothing changes without colour rules or without a definition for the cell.
void ApplyGridColorRules(TZephraGrid* Sender, int ACol, int ARow, const QString& FieldName, QFont& AFont,
                         QColor& AFontColor, QColor& Background);
