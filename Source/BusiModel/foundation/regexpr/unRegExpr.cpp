#include "BusiModel/foundation/regexpr/unRegExpr.h"
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

struct TCaRegExpr::TImpl {
    pcre2_code* code = nullptr;
    pcre2_match_data* match = nullptr;
    ~TImpl()
    {
        pcre2_match_data_free(match);
        pcre2_code_free(code);
    }
};

TCaRegExpr::TCaRegExpr(const QString& pattern) : FImpl(std::make_unique<TImpl>()), FExpression(pattern)
{
    const QByteArray utf8 = pattern.toUtf8();
    int err = 0;
    PCRE2_SIZE errOffset = 0;
    FImpl->code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(utf8.constData()), PCRE2_SIZE(utf8.size()),
                                PCRE2_UTF, &err, &errOffset, nullptr);
    if (!FImpl->code) {
        PCRE2_UCHAR msg[256];
        pcre2_get_error_message(err, msg, sizeof msg);
        throw ERegExprError(QStringLiteral("正则表达式“%1”有误：%2")
                                .arg(pattern, QString::fromUtf8(reinterpret_cast<const char*>(msg))));
    }
    FImpl->match = pcre2_match_data_create_from_pattern(FImpl->code, nullptr);
}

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
    FGroups.clear();
    const QByteArray utf8 = subject.toUtf8();
    const int rc = pcre2_match(FImpl->code, reinterpret_cast<PCRE2_SPTR>(utf8.constData()), PCRE2_SIZE(utf8.size()),
                               0, 0, FImpl->match, nullptr);
    if (rc < 0)
        return false;
    // Offsets come in UTF-8 bytes; the callers count in UTF-16 units.
    const PCRE2_SIZE* ov = pcre2_get_ovector_pointer(FImpl->match);
    const int groups = SubExprCount() + 1;
    auto units = [&](PCRE2_SIZE bytes) { return QString::fromUtf8(utf8.constData(), qsizetype(bytes)).size(); };
    for (int i = 0; i < groups; ++i) {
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
