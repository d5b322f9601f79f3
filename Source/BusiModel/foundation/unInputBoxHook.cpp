#include "BusiModel/foundation/unInputBoxHook.h"
#include <utility>

static TInputBoxHook& InputBoxHook()
{
    static TInputBoxHook hook;
    return hook;
}

TInputBoxHook SetInputBoxHook(TInputBoxHook hook) { return std::exchange(InputBoxHook(), std::move(hook)); }

bool InputBoxQuery(const QString& caption, const QString& prompt, QString& text, QChar passwordChar)
{
    const TInputBoxHook& hook = InputBoxHook();
    return hook && hook(caption, prompt, text, passwordChar);
}
