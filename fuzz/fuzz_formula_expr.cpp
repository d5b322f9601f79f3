// Feeds formula strings, duplicated parts and parameter values to the expression builder. The
// input is split at NUL bytes: formula string, duplicated part, link text, then code/value pairs.
// Without parameters a string must come back unchanged; with them the build must end.
#include "Forms/component_forms/unFormula.h"
#include <QByteArray>
#include <QList>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    const QList<QByteArray> parts = QByteArray(reinterpret_cast<const char*>(Data), qsizetype(Size)).split('\0');
    const QString str = QString::fromUtf8(parts.value(0));
    TDuplicateFormula dupe;
    dupe.SetFormulaStr(str);
    dupe.SetDupePart(QString::fromUtf8(parts.value(1)));
    dupe.SetLinkOperator(QString::fromUtf8(parts.value(2)));
    TFormula plain;
    plain.SetFormulaStr(str);
    if (plain.GetExpr() != str)
        std::abort();
    if (dupe.GetDupePart().isEmpty() && dupe.GetExpr() != str)
        std::abort();
    for (qsizetype i = 3; i + 1 < parts.size() && i < 3 + 2 * 16; i += 2) {
        for (TFormula* formula : {static_cast<TFormula*>(&plain), static_cast<TFormula*>(&dupe)}) {
            auto param = std::make_unique<TFormulaParam>();
            param->SetCode(QString::fromUtf8(parts[i]));
            param->SetVal(QString::fromUtf8(parts[i + 1]));
            formula->Add(std::move(param));
        }
    }
    (void)plain.GetExpr();
    (void)dupe.GetExpr();
    return 0;
}
