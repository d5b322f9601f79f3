#include "Forms/component_forms/unCaGridColorRules.h"
#include "BusiModel/expressions/unCaColorList.h"
#include "CommForm/unZephraGrid.h"
#include <QColor>
#include <QFont>

namespace {

// The rules keep colours as 0x00BBGGRR; a cell without a colour counts as white.
QColor ColorOfRuleValue(qint32 AValue) { return QColor(AValue & 0xFF, (AValue >> 8) & 0xFF, (AValue >> 16) & 0xFF); }
qint32 RuleValueOfColor(const QColor& AColor)
{
    return AColor.isValid() ? qint32(AColor.red() | (AColor.green() << 8) | (AColor.blue() << 16)) : 0xFFFFFF;
}

} // namespace

void ApplyGridColorRules(TZephraGrid* Sender, int ACol, int ARow, const QString& FieldName, QFont& AFont,
                         QColor& AFontColor, QColor& Background)
{
    ApplyGridColorRulesThen(Sender, ACol, ARow, FieldName, AFont, AFontColor, Background, {});
}

void ApplyGridColorRulesThen(TZephraGrid* Sender, int ACol, int ARow, const QString& FieldName, QFont& AFont,
                             QColor& AFontColor, QColor& Background,
                             const std::function<void(TCaCellFont& AFont, qint32& ABackground)>& AAfterRules)
{
    if (!Sender || !ColorRuleList)
        return;
    TCaCellFont font;
    font.Name = AFont.family();
    font.Size = AFont.pointSize() > 0 ? AFont.pointSize() : 9;
    font.Color = RuleValueOfColor(AFontColor);
    font.Bold = AFont.bold();
    font.Italic = AFont.italic();
    qint32 background = RuleValueOfColor(Background);
    ColorRuleList->SetColor(Sender, ACol, ARow, FieldName, font, background);
    if (AAfterRules)
        AAfterRules(font, background);
    if (!font.Name.isEmpty())
        AFont.setFamily(font.Name);
    if (font.Size > 0)
        AFont.setPointSize(font.Size);
    AFont.setBold(font.Bold);
    AFont.setItalic(font.Italic);
    AFontColor = ColorOfRuleValue(font.Color);
    Background = ColorOfRuleValue(background);
}
