// Feeds a rules file and texts to the text rules: the bytes before the first NUL are the file,
// the lines after it the texts. Loading and matching may refuse with an error, but must neither
// crash nor hang, whatever patterns the file holds.
#include "BusiModel/foundation/unAppPaths.h"
#include "Drawing/recognition/forms/unCaTxt2Expr.h"
#include "fuzz_support.h"
#include <QDir>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = [] {
        SetAppPath(FuzzFolder());
        return QDir(FuzzFolder()).mkpath(SysDataFolderName);
    }();
    if (!ready)
        std::abort();
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype split = bytes.indexOf('\0');
    const QByteArray file = split < 0 ? bytes : bytes.left(split);
    const QStringList texts = split < 0 ? QStringList{QStringLiteral("H=2.8m"), QStringLiteral("吸顶灯")}
                                        : QString::fromUtf8(bytes.mid(split + 1)).split(QLatin1Char('\n'));
    FuzzWriteBytes(TCaTxt2Expr::SettingFileName(), reinterpret_cast<const uint8_t*>(file.constData()), size_t(file.size()));
    for (const char* node : {"MountingHeight", "ComponentSet"}) {
        TCaTxt2Expr rules;
        rules.Init();
        try {
            rules.InitData(QString::fromLatin1(node), QStringLiteral("全部专业"));
        } catch (const ERegExprError&) {
            if (rules.Count() != 0)
                std::abort();
            continue;
        }
        for (const QString& text : texts) {
            QString out;
            try {
                rules.Transfer(text, out);
                rules.Transfer2ValueExpr(text, out);
            } catch (const ERegExprError&) {
            }
        }
        rules.Dest();
    }
    return 0;
}
