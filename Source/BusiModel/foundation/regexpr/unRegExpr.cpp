/*
 * Wraps one compiled PCRE2 pattern together with the result of its last match. The constructor
 * compiles the pattern and sets the work limits; Exec runs a search and stores each group as a
 * position and length in the subject, which the Match methods then read. Since Exec overwrites
 * that state, an object must not be used by two threads at once.
 */
#include "BusiModel/foundation/regexpr/unRegExpr.h"
// Has to precede the include: it selects the 8-bit library, which fits the UTF-8 bytes passed
// below.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

struct TCaRegExpr::TImpl {
    pcre2_code* code = nullptr;
    pcre2_match_data* match = nullptr;
    pcre2_compile_context* compile = nullptr;
    pcre2_match_context* limits = nullptr;
    // Members may still be null when the constructor throws; the PCRE2 free functions accept null.
    ~TImpl()
    {
        pcre2_match_context_free(limits);
        pcre2_compile_context_free(compile);
        pcre2_match_data_free(match);
        pcre2_code_free(code);
    }
};

namespace {
QString EngineMessage(int AErr)
{
    PCRE2_UCHAR msg[256];
    pcre2_get_error_message(AErr, msg, sizeof msg);
    return QString::fromUtf8(reinterpret_cast<const char*>(msg));
}
} // namespace

TCaRegExpr::TCaRegExpr(const QString& pattern) : FImpl(std::make_unique<TImpl>()), FExpression(pattern)
{
    const QByteArray utf8 = pattern.toUtf8();
    int err = 0;
    PCRE2_SIZE errOffset = 0;
    FImpl->compile = pcre2_compile_context_create(nullptr);
    pcre2_set_newline(FImpl->compile, PCRE2_NEWLINE_ANY);
    FImpl->code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(utf8.constData()), PCRE2_SIZE(utf8.size()),
                                PCRE2_UTF, &err, &errOffset, FImpl->compile);
    if (!FImpl->code)
        throw ERegExprError(QStringLiteral("正则表达式“%1”有误：%2").arg(pattern, EngineMessage(err)));
    FImpl->match = pcre2_match_data_create_from_pattern(FImpl->code, nullptr);
    // Patterns come from files users edit: a bound on the work of one match keeps a hostile
    // pattern from hanging the program.
    FImpl->limits = pcre2_match_context_create(nullptr);
    pcre2_set_match_limit(FImpl->limits, MatchLimit);
    pcre2_set_depth_limit(FImpl->limits, DepthLimit);
    pcre2_set_heap_limit(FImpl->limits, HeapLimitKiB);
}

// Defined here because TImpl is incomplete in the header, where unique_ptr could not delete it.
TCaRegExpr::~TCaRegExpr() = default;

int TCaRegExpr::SubExprCount() const
{
    uint32_t n = 0;
    pcre2_pattern_info(FImpl->code, PCRE2_INFO_CAPTURECOUNT, &n);
    return int(n);
}

bool TCaRegExpr::Exec(const QString& subject)
{
    FSubject = subject;
    // Cleared before matching, so after a failed or raising Exec every group reads as -1 and 0.
    FGroups.clear();
    const QByteArray utf8 = subject.toUtf8();
    const int rc = pcre2_match(FImpl->code, reinterpret_cast<PCRE2_SPTR>(utf8.constData()), PCRE2_SIZE(utf8.size()),
                               0, 0, FImpl->match, FImpl->limits);
    if (rc == PCRE2_ERROR_NOMATCH)
        return false;
    if (rc < 0)
        throw ERegExprError(QStringLiteral("正则表达式“%1”匹配失败：%2").arg(FExpression, EngineMessage(rc)));
    // Offsets come in UTF-8 bytes; the callers count in UTF-16 units.
    const PCRE2_SIZE* ov = pcre2_get_ovector_pointer(FImpl->match);
    const int groups = SubExprCount() + 1;
    // Decodes the text before the offset and counts its units: in "层3" the "3" starts at byte 3
    // but at unit 1.
    auto units = [&](PCRE2_SIZE bytes) { return QString::fromUtf8(utf8.constData(), qsizetype(bytes)).size(); };
    for (int i = 0; i < groups; ++i) {
        // rc is one more than the highest group that matched. For "(a)|(b)", subject "a" gives rc
        // 2, so group 2 lies beyond it; subject "b" gives rc 3 with group 1 marked unset.
        if (i >= rc || ov[2 * i] == PCRE2_UNSET) {
            FGroups.emplace_back(-1, 0);
            continue;
        }
        const qsizetype pos = units(ov[2 * i]);
        FGroups.emplace_back(pos, units(ov[2 * i + 1]) - pos);
    }
    return true;
}

qsizetype TCaRegExpr::MatchPos(int i) const
{
    return i >= 0 && size_t(i) < FGroups.size() ? FGroups[size_t(i)].first : -1;
}

qsizetype TCaRegExpr::MatchLen(int i) const
{
    return i >= 0 && size_t(i) < FGroups.size() ? FGroups[size_t(i)].second : 0;
}

QString TCaRegExpr::Match(int i) const
{
    const qsizetype pos = MatchPos(i);
    return pos < 0 ? QString() : FSubject.mid(pos, MatchLen(i));
}
