/*
 * Rewrites text by the first regular-expression rule that matches, with rules read from an XML
 * file. InitData appends to the list, so ClearItems has to come first when rules are to be
 * replaced. Both transfer methods rely on Match, and rule order in the file decides which rule
 * wins.
 */
#include "Drawing/recognition/forms/unCaTxt2Expr.h"
#include "BusiModel/foundation/regexpr/unRegExpr.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unCaXMLUtils.h"
#include <QDomElement>
#include <QFileInfo>

TCaTxt2Expr::TCaTxt2Expr() = default;
TCaTxt2Expr::~TCaTxt2Expr() = default;

QString TCaTxt2Expr::SettingFileName() { return SysDataPath() + QStringLiteral("PerlRegExSetting.xml"); }

void TCaTxt2Expr::ClearItems()
{
    FItems.clear();
    FItems.shrink_to_fit();
}

void TCaTxt2Expr::InitData(const QString& ANodeName, const QString& ASpec)
{
    const bool height = ANodeName == QLatin1String("MountingHeight");
    if (!height && ANodeName != QLatin1String("ComponentSet"))
        return;
    const QString fileName = SettingFileName();
    if (!QFileInfo::exists(fileName))
        return;
    QDomDocument doc;
    QString message;
    if (!LoadXMLDocument(fileName, doc, &message))
        throw ERuleFileError(message);
    const QDomElement section = doc.documentElement().firstChildElement(ANodeName);
    const auto addRules = [this](const QDomElement& AParent) {
        for (QDomElement rule = AParent.firstChildElement(); !rule.isNull(); rule = rule.nextSiblingElement())
            FItems.push_back(std::make_unique<TPattern>(rule.attribute(QStringLiteral("Pattern")),
                                                        rule.attribute(QStringLiteral("Expr"))));
    };
    if (height) {
        addRules(section);
        return;
    }
    // The rules sit one level deeper here, inside a group for each speciality.
    for (QDomElement group = section.firstChildElement(); !group.isNull(); group = group.nextSiblingElement())
        if (ASpec == QStringLiteral("全部专业") || group.attribute(QStringLiteral("CODE")) == ASpec)
            addRules(group);
}

const TPattern* TCaTxt2Expr::Match(const QString& input, QString& captured) const
{
    if (input.isEmpty())
        return nullptr;
    for (const auto& item : FItems) {
        TCaRegExpr re(item->_pattern);
        if (!re.Exec(input))
            continue;
        captured = re.Match(0);
        // Searched from the last group backwards, since an optional group may take no part. With
        // "(\d+)(mm)?" the text "25" captures "25", while "25mm" captures "mm".
        for (int g = re.SubExprCount(); g >= 1; --g)
            if (re.MatchPos(g) >= 0) {
                captured = re.Match(g);
                break;
            }
        return item.get();
    }
    return nullptr;
}

void TCaTxt2Expr::Transfer(const QString& input, QString& output)
{
    // The input must be a different string from the output, because the output is emptied before
    // the input is read.
    output.clear();
    QString captured;
    const TPattern* rule = Match(input, captured);
    output = rule && !captured.isEmpty() ? rule->_expr : input;
}

void TCaTxt2Expr::Transfer2ValueExpr(const QString& input, QString& output)
{
    if (input.isEmpty())
        return;
    QString captured;
    const TPattern* rule = Match(input, captured);
    if (!rule || captured.isEmpty()) {
        output = input;
        return;
    }
    // Put in literally: a backslash in the captured text is no group reference.
    output = rule->_expr;
    // Every "[x]" is replaced: "[x]-0.1" with a captured "1.5" gives "1.5-0.1".
    output.replace(QStringLiteral("[x]"), captured);
}
