#pragma once
// Perl-compatible regular expressions over QString texts (UTF mode, any line break ends a line,
// case-sensitive), each match bounded in work so that no pattern can make it hang.
#include "BusiModel/foundation/unCaExceptions.h"
#include <QString>
#include <cstdint>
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
    // Searches the subject for the first match; false when there is none. Raises ERegExprError
    // naming the pattern when the match runs into a limit or fails otherwise.
    bool Exec(const QString& subject);
    // The bounds of one match: backtracking steps, nesting depth, and backtracking memory.
    static constexpr uint32_t MatchLimit = 1000000;
    static constexpr uint32_t DepthLimit = 10000;
    static constexpr uint32_t HeapLimitKiB = 20000;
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
