// Runs arbitrary upgrade statements on a small component: a template with a sub-component and
// a few parameters. The input is split at NUL bytes into statements. Each ends in 0, -1 or the
// program's own exception, never a crash; the component stays whole enough to be written.
#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include "BusiModel/component_sets/unComponentSetsRegistry.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unComponentsRegistry.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/geometry/unGeometryRegistry.h"
#include "Forms/library_forms/unCaComponentUpgrade.h"
#include "fuzz_support.h"
#include <QBuffer>
#include <QByteArray>
#include <QList>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    (void)FuzzFolder();
    static const bool registered = [] {
        RegisterGeometryClasses();
        RegisterComponentClasses();
        RegisterComponentSetsClasses();
        return true;
    }();
    (void)registered;
    TCaTemplateComponent comp;
    comp.SetName(QStringLiteral("灯"));
    TCaCompParamList* params = comp.GetParamList();
    params->AddParam(QStringLiteral("H"), QStringLiteral("H"), QStringLiteral("3"), false, QStringLiteral("计算参数"), ptNumber,
                     pitInput, etEditBox);
    params->AddParam(QStringLiteral("L"), QStringLiteral("L"), QStringLiteral("H*2"), false, QStringLiteral("计算参数"), ptNumber,
                     pitInput, etEditBox);
    auto sub = std::make_unique<TCaTemplateComponent>();
    sub->SetName(QStringLiteral("灯管"));
    sub->SetOwner(&comp);
    (void)comp.IOwningList::Add(std::move(sub));
    TCaUpgrade upgrade;
    const QList<QByteArray> scripts = QByteArray(reinterpret_cast<const char*>(Data), qsizetype(Size)).split('\0');
    for (qsizetype i = 0; i < scripts.size() && i < 16; ++i) {
        int result = -2;
        try {
            result = upgrade.Execute(&comp, QString::fromUtf8(scripts[i]));
        } catch (const ECaException&) {
            continue;
        }
        if (result != 0 && result != -1)
            std::abort();
    }
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    (void)comp.WriteToStream(&out);
    return 0;
}
