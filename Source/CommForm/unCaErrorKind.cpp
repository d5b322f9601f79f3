/*
 * Turns an error kind's key into its name, title and finished message by walking a small table
 * whose form column says how title, detail and extra text are joined. The first row whose name
 * matches decides, and a key without a row falls through to an empty result. The exception is read
 * for one form only, so its pointer may stay null for the others.
 */
#include "CommForm/unCaErrorKind.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unSysUtils.h"

namespace {

enum TMessageForm : quint8 { mfTitleDetail, mfTitleDetailException, mfDetailTitleExtra };

struct TErrorKind {
    const char16_t* KindName;
    const char16_t* Title;
    TMessageForm Form;
};

const TErrorKind ErrorKinds[] = {
    {u"ErrSysExcept", u"系统异常错误:", mfTitleDetailException},
    {u"ErrExcept", u"异常错误:", mfTitleDetail},
    {u"ErrInput", u"输入错误:", mfTitleDetail},
    {u"ErrCharacter", u"不能含不合法字符。", mfDetailTitleExtra},
    {u"ErrPassWord", u"密码错误:", mfTitleDetail},
    {u"ErrQuery", u"查找错误:", mfTitleDetail},
};

QString ExceptionText(const std::exception* AException)
{
    if (!AException)
        return QStringLiteral("未指定系统异常对象!");
    // Tested first so that the message is taken as it is; other exceptions give plain bytes, which
    // are read as UTF-8.
    if (const auto* own = dynamic_cast<const ECaException*>(AException))
        return own->Message();
    return QString::fromUtf8(AException->what());
}

} // namespace

TCaErrorText GetErrorText(const QString& AKind, const QString& ADetail, const QString& AExtra,
                          const std::exception* AException)
{
    for (const TErrorKind& kind : ErrorKinds) {
        const QString name = QString::fromUtf16(kind.KindName);
        if (!SameText(AKind, name))
            continue;
        const QString title = QString::fromUtf16(kind.Title);
        switch (kind.Form) {
        case mfTitleDetail:
            return {name, title, title + ADetail};
        case mfTitleDetailException:
            return {name, title, title + ADetail + ExceptionText(AException)};
        case mfDetailTitleExtra:
            // Here the detail comes first: detail "A" and extra "B" give "A不能含不合法字符。B".
            return {name, title, ADetail + title + AExtra};
        }
    }
    return {};
}
