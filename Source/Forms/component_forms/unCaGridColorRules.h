#pragma once
// The process's display-colour rules applied to one cell of a provider grid, in the grid's own
// font and colour types, or to the cells of a plain Qt item view (table or tree widget).
#include <QString>
#include <QStringList>
#include <functional>

class QAbstractItemView;
class QColor;
class QFont;
class QModelIndex;
class TObject;
class TZephraGrid;
struct IZephraGrid;
struct TCaCellFont;

// Nothing changes without colour rules or without a definition for the cell.
void ApplyGridColorRules(TZephraGrid* Sender, int ACol, int ARow, const QString& FieldName, QFont& AFont,
                         QColor& AFontColor, QColor& Background);
// The same, with AAfterRules changing the rules' font and background (0x00BBGGRR) of the cell
// before they are applied.
void ApplyGridColorRulesThen(TZephraGrid* Sender, int ACol, int ARow, const QString& FieldName, QFont& AFont,
                             QColor& AFontColor, QColor& Background,
                             const std::function<void(TCaCellFont& AFont, qint32& ABackground)>& AAfterRules);
// The same for any grid the rules can ask about its cells.
void ApplyCellColorRules(IZephraGrid* Sender, int ACol, int ARow, const QString& FieldName, QFont& AFont,
                         QColor& AFontColor, QColor& Background,
                         const std::function<void(TCaCellFont& AFont, qint32& ABackground)>& AAfterRules = {});

// The definition of ACode ("Default" when the rules have none of that code) applied to a cell's
// font and colours, for views that tell a cell's situation ("CurCell", "selected", "caption")
// themselves. Nothing changes without rules or without a conclusion.
void ApplyColorRuleCode(const QString& ACode, QFont& AFont, QColor& AFontColor, QColor& ABackground);

// --- Plain item views ---------------------------------------------------------------------------
// The object a row of a plain view shows (nullptr for none); asked with the cell's index.
using TViewRowObject = std::function<TObject*(const QModelIndex& AIndex)>;

// Makes the rules paint AView: each cell takes font, text colour and background from them as it
// is drawn, so the current cell and the rows' selection follow without refilling the view.
// AFields names the field each column shows. A foreground or background the view's own code set
// on an item stays over the rules (the views' error colours); the header takes the title rule.
// The view keeps the rules until it is destroyed; installing again replaces them.
void InstallViewColorRules(QAbstractItemView* AView, const QStringList& AFields, TViewRowObject ARowObject);
// The font, text colour and background AView paints AIndex with; the view's plain ones when it
// has no rules installed.
void ViewCellColorParams(const QAbstractItemView* AView, const QModelIndex& AIndex, QFont& AFont, QColor& AFontColor,
                         QColor& ABackground);
