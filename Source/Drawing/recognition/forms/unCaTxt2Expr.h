#pragma once
// Free texts read off drawings (legend cells, block names) turned into what the program needs by
// ordered rules of the settings file "PerlRegExSetting.xml": a regular expression and a template
// each. Without the file or without a matching rule a text passes through unchanged.
#include "BusiModel/foundation/regexpr/unRegExpr.h"
#include <QString>
#include <memory>
#include <vector>

// A settings file that cannot be read as XML: the message names the file, line and column.
// Callers handle it as they handle a rule that does not compile.
class ERuleFileError : public ERegExprError { using ERegExprError::ERegExprError; };

class TPattern {
public:
    TPattern(const QString& pattern, const QString& expr) : _pattern(pattern), _expr(expr) {}
    QString _pattern;
    // A library set name ("ComponentSet"), or a template in which "[x]" stands for the text
    // the rule captured ("MountingHeight").
    QString _expr;
};

class TCaTxt2Expr {
public:
    TCaTxt2Expr();
    ~TCaTxt2Expr();
    void Init() {}
    void Dest() { ClearItems(); }
    void ClearItems();
    // Appends the rules of the section ("MountingHeight" or "ComponentSet"); for "ComponentSet"
    // only the speciality group whose CODE is ASpec, every group for "全部专业". A file that is
    // not well-formed raises ERuleFileError and adds no rule.
    void InitData(const QString& ANodeName, const QString& ASpec);
    // The fixed expression of the first matching rule; the input when none matches or the rule
    // captured nothing. Raises ERegExprError for a rule that does not compile or whose match
    // runs into the bounds of TCaRegExpr.
    void Transfer(const QString& input, QString& output);
    // The template of the first matching rule with the captured text in place of "[x]"; the
    // input when nothing was captured or no rule matches; output untouched for an empty input.
    void Transfer2ValueExpr(const QString& input, QString& output);
    int Count() const { return int(FItems.size()); }
    const TPattern& Item(int AIndex) const { return *FItems[size_t(AIndex)]; }
    // The settings file: the system-data folder's "PerlRegExSetting.xml".
    static QString SettingFileName();

private:
    // The first matching rule and its captured text (the last group that took part, else the
    // whole match); nullptr when none matches.
    const TPattern* Match(const QString& input, QString& captured) const;
    std::vector<std::unique_ptr<TPattern>> FItems;
};
