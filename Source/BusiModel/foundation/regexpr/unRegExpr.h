#pragma once
// Perl-compatible regular expressions over QString texts (UTF mode, case-sensitive).
#include "BusiModel/foundation/unCaExceptions.h"
#include <QString>
#include <memory>
#include <vector>

class ERegExprError : public ECaException { using ECaException::ECaException; };

class TCaRegExpr {
public:
    // Raises ERegExprError with the engine's message when the pattern does not compile.
    explicit TCaRegExpr(const QString& pattern);
    ~TCaRegExpr();
    TCaRegExpr(const TCaRegExpr&) = delete;
    TCaRegExpr& operator=(const TCaRegExpr&) = delete;

    const QString& Expression() const { return FExpression; }
    // Searches the subject for the first match; false when there is none.
    bool Exec(const QString& subject);
    // Number of capturing groups of the pattern.
    int SubExprCount() const;
    // Position (0-based, in UTF-16 units) and length of group i of the last match (0 is the
    // whole match); -1 and 0 for a group that took no part in it.
    qsizetype MatchPos(int i = 0) const;
    qsizetype MatchLen(int i = 0) const;
    QString Match(int i = 0) const;

private:
    struct TImpl;
    std::unique_ptr<TImpl> FImpl;
    QString FExpression;
    QString FSubject;
    std::vector<std::pair<qsizetype, qsizetype>> FGroups;   // (pos, len) per group
};
