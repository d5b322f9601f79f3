// The context menu's "预留长度设置": which kinds of run the selection holds, written into the
// item's hint as "<wire kind>/<conduit kind>", and the reserved-length dialog on them.
#include "BusiModel/components/unCaBasePrjComp.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaProject.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/view/fmImage.h"
#include <QAction>
#include <QDialog>
#include <QMenu>
#include <functional>
#include <initializer_list>

namespace {

using TCompTest = std::function<bool(const TCaBasePrjComp*)>;

// The component or one of its sub-components at any depth passes.
bool AnyDepth(const TCaBaseComponent* AComp, const TCompTest& ATest)
{
    // UpdateResvLenMenu stores what GetCaComponent returns without filtering it, so a null can
    // arrive here. It fails the test, and AllPass then rejects the whole selection.
    if (!AComp)
        return false;
    // An object that is not a TCaBasePrjComp cannot be tested itself, but the walk still goes down
    // into its sub-components.
    if (auto* comp = dynamic_cast<const TCaBasePrjComp*>(AComp); comp && ATest(comp))
        return true;
    for (int i = 0; i < AComp->Count(); ++i)
        if (AnyDepth(AComp->GetSubComp(i), ATest))
            return true;
    return false;
}

bool IsOneOf(const QString& AText, std::initializer_list<const char16_t*> AWords)
{
    for (const char16_t* word : AWords)
        if (AText == QStringView(word))
            return true;
    return false;
}

TCompTest SubClassIn(std::initializer_list<const char16_t*> AWords)
{
    // The words are copied because the array behind an initializer_list ends with the calling
    // expression, while the closure lives on in the static table of WireKinds. Copying the
    // pointers is enough: they point to string literals, which last as long as the program.
    const std::vector<const char16_t*> words(AWords);
    return [words](const TCaBasePrjComp* AComp) {
        const QString subClass = AComp->GetCompSubClass();
        for (const char16_t* word : words)
            if (subClass == QStringView(word))
                return true;
        return false;
    };
}

bool HasResvLenParam(const TCaBasePrjComp* AComp)
{
    // One of the three codes is enough. A component without a parameter list fails, though
    // AnyDepth may still find a sub-component that passes.
    const TCaCompParamList* params = AComp->GetParamList();
    if (!params)
        return false;
    for (const char16_t* code : {u"预留长度", u"附加长度", u"附加系数"})
        if (params->GetItemByCode(QString::fromUtf16(code)))
            return true;
    return false;
}

struct TWireKind {
    const char* Key;
    TCompTest Test;
};

// The order of the table counts, because UpdateResvLenMenu takes the first kind that the whole
// selection passes. The keys end up in the status tip that the dialog creator receives.
const std::vector<TWireKind>& WireKinds()
{
    static const std::vector<TWireKind> kinds{
        {"leadwire", SubClassIn({u"电气配线", u"导线-导管", u"组合管线", u"消防导线"})},
        {"cable",
         [](const TCaBasePrjComp* C) {
             // This kind and "weakcable" accept the same two sub-classes and differ only in the
             // speciality, so a cable of another speciality gets neither key.
             return IsOneOf(C->GetCompSpec(), {u"电气", u"消防"}) && IsOneOf(C->GetCompSubClass(), {u"电缆", u"电缆导管"});
         }},
        {"weakcable",
         [](const TCaBasePrjComp* C) {
             return C->GetCompSpec() == u"弱电" && IsOneOf(C->GetCompSubClass(), {u"电缆", u"电缆导管"});
         }},
        {"softbusbar",
         [](const TCaBasePrjComp* C) { return C->GetCompCategory() == u"母线" && C->GetCompSubClass().contains(u"软"); }},
        {"hardbusbar",
         [](const TCaBasePrjComp* C) { return C->GetCompCategory() == u"母线" && !C->GetCompSubClass().contains(u"软"); }},
        {"trolleyconductor",
         [](const TCaBasePrjComp* C) {
             // The sub-class alone is not enough: the parameter list must exist and hold "相数". The
             // null test has to stay ahead of the lookup.
             return C->GetCompSubClass() == u"滑触线" && C->GetParamList()
                    && C->GetParamList()->IndexOfName(QStringLiteral("相数")) >= 0;
         }},
    };
    return kinds;
}

// Each component may pass through a different sub-component, so one assembly can pass both a wire
// test and a conduit test. An empty list would pass everything, which is why UpdateResvLenMenu
// returns on an empty selection before calling this.
bool AllPass(const std::vector<TCaComponent*>& AComps, const TCompTest& ATest)
{
    for (TCaComponent* comp : AComps)
        if (!AnyDepth(comp, ATest))
            return false;
    return true;
}

} // namespace

bool TfrmImage::UpdateResvLenMenu()
{
    // The result tells whether the item applies to the selection. The status tip doubles as the
    // channel to ResvLenSetClick, which hands it to the dialog. The early returns leave the old
    // tip in place, but by then the handler is disconnected.
    QAction* item = MenuItem(QStringLiteral("NResvLenSet"));
    if (!item)
        return false;
    if (QMenu* sub = item->menu())
        sub->clear();
    // The handler is set again only for a selection the item applies to.
    disconnect(item, &QAction::triggered, this, nullptr);
    TCaImageMediator& m = CaImageMediator();
    TCaBluePrint* page = m.GetCurBluePrint();
    std::vector<TCaComponent*> comps;
    if (page)
        for (TCaBaseShape* shape : page->CurSelectedShapeList())
            comps.push_back(m.GetCaComponent(shape));
    if (comps.empty())
        return false;
    // A single component without a reserved-length parameter rules out the whole selection,
    // whatever its wire kind.
    if (!AllPass(comps, HasResvLenParam))
        return false;

    bool result = false;
    QString wireKey;
    for (const TWireKind& kind : WireKinds())
        if (AllPass(comps, kind.Test)) {
            wireKey = QString::fromLatin1(kind.Key);
            result = true;
            break;
        }
    QString pipeKey;
    // This test is independent of the wire kind, and the two lists overlap: a selection made up
    // only of "导线-导管" passes both and gives "leadwire/CableProtectionPipe".
    if (AllPass(comps, SubClassIn({u"电缆导管", u"导线-导管", u"电缆保护管", u"电气配管", u"钢管", u"硬质PVC管", u"组合管线",
                                   u"配管"}))) {
        pipeKey = QStringLiteral("CableProtectionPipe");
        result = true;
    }
    // The slash is written even when a half is empty: only "钢管" gives "/CableProtectionPipe", only
    // "电气配线" gives "leadwire/".
    QString hint = wireKey + QLatin1Char('/') + pipeKey;

    // A selection of wires and conduits together, or of combined runs.
    int wires = 0, conduits = 0, combined = 0, counted = 0;
    // Each component lands in one bucket at most, and the first match wins. With one "电气配线" and
    // one "钢管", neither AllPass test above holds and the hint is just "/"; here wires = 1,
    // conduits = 1 and counted = 2, so the hint becomes the combined one.
    for (TCaComponent* comp : comps) {
        if (AnyDepth(comp, SubClassIn({u"电气配线", u"消防导线"})))
            ++wires;
        else if (AnyDepth(comp, SubClassIn({u"电缆导管", u"配管", u"电缆保护管", u"电气配管", u"钢管", u"硬质PVC管"})))
            ++conduits;
        else if (AnyDepth(comp, SubClassIn({u"导线-导管", u"组合管线"})))
            ++combined;
        else
            continue;
        ++counted;
    }
    // One component outside the three groups keeps counted below the size and blocks the override.
    // Wires alone, or conduits alone, also keep the hint found above.
    if (counted == int(comps.size()) && (combined > 0 || (wires > 0 && conduits > 0))) {
        hint = QStringLiteral("leadwire/CableProtectionPipe");
        result = true;
    }
    item->setStatusTip(hint);
    if (result)
        connect(item, &QAction::triggered, this, &TfrmImage::ResvLenSetClick);
    return result;
}

void TfrmImage::ResvLenSetClick()
{
    TCaProject* prj = CaImageMediator().GetDataObj();
    QAction* item = MenuItem(QStringLiteral("NResvLenSet"));
    if (!prj || !item || !ResvLenSetCreator)
        return;
    // The replacement affects only the local name passed to the dialog; the project keeps its own
    // rule name.
    QString ruleName = prj->GetResvLenRuleName();
    if (prj->GetListLib() == QStringLiteral("2013版建设工程工程量清单") && ruleName.contains(QStringLiteral("福建")))
        ruleName = QStringLiteral("福建省定额规则(2013)");
    std::unique_ptr<QDialog> dialog =
        ResvLenSetCreator(this, item->statusTip(), ruleName, CaImageMediator().GetCurBluePrint());
    if (!dialog)
        return;
    // Only an accepted dialog refreshes the view and recalculates the project.
    if (dialog->exec() == QDialog::Accepted) {
        UpdateFrm();
        CaImageMediator().CalcProject();
    }
}
