/*
 * Builds the grading document of the current project, an XML tree of storeys, electrical loops,
 * component subtotals and component sums, and turns it into bytes or a file. BuildGradeContent
 * empties or makes the root, then runs one builder per section. The builders add elements through
 * MarkedChild, where MarkGradeNode decides whether an element stays and which Point and NDC it
 * gets, looking it up in a second document, the settings, through FindGradeSettingNode. Elements
 * are matched between the documents by tag and NM, so a change to either breaks the link to
 * existing settings. The root is marked last because its Point is the sum of its sections.
 */
#include "Forms/reports/unGradeContent.h"
#include "BusiModel/component_sets/unCaCompBusiType.h"
#include "BusiModel/component_sets/unCaCompSpeciality.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/components/unCaCompParam.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/expressions/unCaExprUtils.h"
#include "BusiModel/foundation/regexpr/unFloorText.h"
#include "BusiModel/foundation/unAtomicWrite.h"
#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "BusiModel/foundation/unCaLoadOrSavePrjResultData.h"
#include "BusiModel/foundation/unCaXMLDocFile.h"
#include "BusiModel/foundation/unCaXMLUtils.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/project/unCaFloor.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/quantities/unCaCompSummary.h"
#include "BusiModel/systems/unCaLoop.h"
#include <QDomDocument>
#include <unordered_set>

namespace {

const QString& AttrNM()
{
    static const QString s = QStringLiteral("NM");
    return s;
}
const QString& AttrPoint()
{
    static const QString s = QStringLiteral("Point");
    return s;
}
const QString& AttrNDC()
{
    static const QString s = QStringLiteral("NDC");
    return s;
}
const QString& AttrValue()
{
    static const QString s = QStringLiteral("Value");
    return s;
}
const QString& QtyCode()
{
    static const QString s = QStringLiteral("工程量");
    return s;
}
const QString& OtherStorey()
{
    static const QString s = QStringLiteral("其它层");
    return s;
}
const QString& BaseStorey()
{
    static const QString s = QStringLiteral("基础层");
    return s;
}
const QString& DefaultDegree()
{
    static const QString s = QStringLiteral("3%;5%;10%;15%");
    return s;
}
const QString& ElectricSpec()
{
    static const QString s = QStringLiteral("电气");
    return s;
}

// The components the subtotal build under way has filed.
thread_local std::unordered_set<const TCaComponent*>* FiledComps = nullptr;

TGradeSettingsSource& SettingsSource()
{
    static TGradeSettingsSource source;
    return source;
}

// Text that does not read as a number counts as 0, so one unreadable Point or Value does not spoil
// a sum.
double NumberOr0(const QString& AText)
{
    double v = 0;
    return TryStrToFloat(AText, v) ? v : 0;
}

// A new element under the parent, named, with its NM.
QDomElement NewChild(QDomElement AParent, const QString& ATag, const QString& ANM)
{
    QDomElement e = AParent.ownerDocument().createElement(ATag);
    e.setAttribute(AttrNM(), ANM);
    AParent.appendChild(e);
    return e;
}

// The direct child of that name and NM, ASCII case ignored.
QDomElement ChildByNM(const QDomElement& AParent, const QString& ATag, const QString& ANM)
{
    for (QDomElement c = AParent.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
        if (SameText(c.tagName(), ATag) && SameText(c.attribute(AttrNM()), ANM))
            return c;
    return QDomElement();
}

// Made and marked; a dropped element is taken out again and null is answered.
QDomElement MarkedChild(TCaLoadOrSavePrjResultData* AData, QDomElement AParent, const QString& ATag,
                        const QString& ANM)
{
    // The element is attached before it is marked, because marking looks at its parent and
    // grandparent to find the matching setting and may tick its ancestors.
    QDomElement e = NewChild(AParent, ATag, ANM);
    if (MarkGradeNode(AData, e))
        return e;
    AParent.removeChild(e);
    return QDomElement();
}

// The direct child of that name and NM, made and marked when there is none.
QDomElement FoundOrMarkedChild(TCaLoadOrSavePrjResultData* AData, QDomElement AParent, const QString& ATag,
                               const QString& ANM, bool* AMade = nullptr)
{
    // An element found is not marked again, so its Point and NDC stay as first set. AMade is also
    // true when the new element was dropped, so callers test for null before they use it.
    if (AMade)
        *AMade = false;
    QDomElement found = ChildByNM(AParent, ATag, ANM);
    if (!found.isNull())
        return found;
    if (AMade)
        *AMade = true;
    return MarkedChild(AData, AParent, ATag, ANM);
}

// The first element below the start (never the start) whose name and NM match: the start's
// children first, then each child's subtree in turn.
QDomElement MatchBelow(const QDomElement& AStart, const QString& ATag, const QString& ANM, int ADepth = 0)
{
    // The depth limit bounds the recursion; anything nested deeper counts as not found.
    if (AStart.isNull() || ADepth > MaxXMLElementDepth)
        return QDomElement();
    QDomElement found = ChildByNM(AStart, ATag, ANM);
    if (!found.isNull())
        return found;
    for (QDomElement c = AStart.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
        found = MatchBelow(c, ATag, ANM, ADepth + 1);
        if (!found.isNull())
            return found;
    }
    return QDomElement();
}

// Looks in one document for the counterpart of an element from another: same tag, same NM,
// anywhere below the start.
QDomElement MatchOf(const QDomElement& AStart, const QDomElement& AElement)
{
    return MatchBelow(AStart, AElement.tagName(), AElement.attribute(AttrNM()));
}

QString StoreyName(QString AText)
{
    // "-1" becomes "B1" and then "B1层"; "3" becomes "3层"; "0" becomes "0层" and so "基础层". A text
    // that already holds "层", such as "其它层", gets no second one.
    AText.replace(QLatin1Char('-'), QLatin1Char('B'));
    if (!AText.contains(QStringLiteral("层")))
        AText += QStringLiteral("层");
    if (AText == QStringLiteral("0层"))
        AText = BaseStorey();
    return AText;
}

} // namespace

// The source is kept, not its answer: each lookup calls it again, so it may hand out another
// document later. An empty source, or one that answers null, means there are no settings.
void SetGradeSettingsSource(TGradeSettingsSource ASource) { SettingsSource() = std::move(ASource); }

QStringList GradeStoreys(const QString& AFloorCode)
{
    const QString code = AFloorCode.isEmpty() ? OtherStorey() : AFloorCode;
    QStringList storeys;
    // A code that cannot be split is taken whole as one storey. The list is therefore never empty,
    // which AddCompToSubtotal relies on when it divides by its size.
    if (!FloorTextToList(code, &storeys) || storeys.isEmpty())
        storeys = QStringList{code};
    for (QString& s : storeys)
        s = StoreyName(s);
    return storeys;
}

int StoreyOrder(const QString& AStorey)
{
    // The foundation storey sorts before the basements and "其它层" after the numbered storeys, as
    // long as storey numbers stay between -1000 and 1000.
    if (AStorey == BaseStorey())
        return -1000;
    if (AStorey == OtherStorey())
        return 1000;
    QString text = AStorey.toUpper();
    // Undoes the B of StoreyName: "B2层" becomes "-2层" and gives -2, "3层" gives 3. A name without a
    // whole number before "层" gives 0 and so sorts between the basements and the first storey.
    text.replace(QLatin1Char('B'), QLatin1Char('-'));
    const qsizetype at = text.indexOf(QStringLiteral("层"));
    if (at < 0)
        return 0;
    bool ok = false;
    const int key = text.left(at).toInt(&ok);
    return ok ? key : 0;
}

QDomElement FindGradeSettingNode(const QDomElement& AElement)
{
    const TGradeSettingsSource& source = SettingsSource();
    TCaLoadOrSavePrjResultData* loaded = source ? source() : nullptr;
    if (!loaded || AElement.isNull())
        return QDomElement();
    const QDomElement root = loaded->xmlDoc().documentElement();
    if (root.isNull())
        return QDomElement();
    const QString tag = AElement.tagName();
    const QDomNode parentNode = AElement.parentNode();
    const QDomElement parent = parentNode.isElement() ? parentNode.toElement() : QDomElement();
    QDomElement p;
    // The same component name can occur under many storeys and loops, so the search narrows in
    // steps: for a Comp first its Floor, then the SpecLoop below that, then the Comp itself. A
    // CompSum goes the same way through Spec and SpaceType.
    if (tag == QLatin1String("Comp") || tag == QLatin1String("CompSum")) {
        const QDomNode grandNode = parent.isNull() ? QDomNode() : parent.parentNode();
        if (parent.isNull() || !grandNode.isElement())
            return QDomElement();
        const QDomElement g = MatchOf(root, grandNode.toElement());
        if (!g.isNull())
            p = MatchOf(g, parent);
    } else if (tag == QLatin1String("SpecLoop") || tag == QLatin1String("SpaceType")) {
        // One level is enough here: a SpecLoop is told apart by its Floor, a SpaceType by its
        // Spec.
        if (parent.isNull())
            return QDomElement();
        p = MatchOf(root, parent);
    }
    QDomElement m;
    if (!p.isNull())
        m = MatchOf(p, AElement);
    // When the narrowed path leads nowhere, the first element of the same tag and NM in the whole
    // settings document serves. A component on a storey the settings lack can thus take its score
    // from another storey.
    if (m.isNull())
        m = MatchOf(root, AElement);
    return m;
}

bool MarkGradeNode(TCaLoadOrSavePrjResultData* AData, QDomElement AElement)
{
    if (!AData || AElement.isNull())
        return false;
    const QString tag = AElement.tagName();
    // Outside a standard answer, or when all nodes are saved, nothing is dropped; the branches
    // below can only turn this to true, never back to false.
    bool stays = AData->SaveAllNodes || !AData->BStandardAnswer();
    bool isNew = false;
    QString tick;
    QString score;
    // Grading by self ignores the settings: the four sections get fixed scores, any other element
    // gets 1, and all are ticked.
    if (AData->GetGradeBySelf) {
        tick = QStringLiteral("T");
        if (tag == QLatin1String("FloorSetting"))
            score = QStringLiteral("10");
        else if (tag == QLatin1String("LoopInfo"))
            score = QStringLiteral("20");
        else if (tag == QLatin1String("CompTotalList"))
            score = QStringLiteral("30");
        else if (tag == QLatin1String("CompSumList"))
            score = QStringLiteral("40");
        else
            score = QStringLiteral("1");
        stays = true;
    } else if (const QDomElement m = FindGradeSettingNode(AElement); !m.isNull()) {
        // The settings know this element: it takes their tick and score, and when only ticked
        // nodes are kept an NDC other than T drops it.
        tick = m.attribute(AttrNDC());
        score = m.attribute(AttrPoint());
        stays = stays || SameText(tick, QStringLiteral("T"));
    } else {
        // An element the settings do not know is kept, ticked and worth 1, so new project content
        // is not lost.
        tick = QStringLiteral("T");
        score = QStringLiteral("1");
        stays = true;
        isNew = true;
    }
    const bool isRoot = tag == QLatin1String("GradeContent");
    // The root's own score is replaced by the sum over its direct children: 10 + 20 + 30 + 40 =
    // 100 when grading by self. The sections must be marked before it.
    if (isRoot) {
        double sum = 0;
        for (QDomElement c = AElement.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
            sum += NumberOr0(c.attribute(AttrPoint()));
        score = FloatToStr(sum);
    }
    // Point and NDC belong to a standard answer only; any other document keeps its elements
    // without them.
    if (!stays || !AData->BStandardAnswer())
        return stays;
    AElement.setAttribute(AttrPoint(), score);
    if (!AData->SaveAllNodes)
        return stays;
    AElement.setAttribute(AttrNDC(), tick);
    // A new element ticks its whole chain of ancestors. If the result later serves as settings and
    // only ticked nodes are kept, an unticked ancestor would be dropped and the new element with
    // it.
    if (isNew && !isRoot)
        for (QDomNode n = AElement.parentNode(); n.isElement(); n = n.parentNode())
            n.toElement().setAttribute(AttrNDC(), tick);
    return stays;
}

void WriteGradeRootAttributes(TCaLoadOrSavePrjResultData* AData, QDomElement ARoot, TCaProject* AProject)
{
    ARoot.setAttribute(AttrNM(), QStringLiteral("标准答案"));
    // The project's name is kept in AData as well as in the root; without a project both are
    // empty.
    AData->ProjectType = AProject ? AProject->GetPrjName() : QString();
    ARoot.setAttribute(QStringLiteral("PrjType"), AData->ProjectType);
}

void BuildFloorSetting(TCaLoadOrSavePrjResultData* AData, QDomElement AParent, TCaProject* AProject)
{
    auto* floors = AProject ? dynamic_cast<TCaFloorList*>(AProject->GetCompBusiType()->GetFloorList()) : nullptr;
    QDomElement count = MarkedChild(AData, AParent, QStringLiteral("LCS"), QStringLiteral("楼层数"));
    if (!count.isNull()) {
        qint64 storeys = 0;
        // The count adds up the Num of each floor entry, as one entry can stand for several
        // storeys. Without a floor list it stays 0, but the element is still written.
        for (int i = 0; floors && i < floors->Count(); ++i)
            storeys += floors->GetFloor(i)->GetNum();
        count.setAttribute(AttrValue(), QString::number(storeys));
    }
    QDomElement list = MarkedChild(AData, AParent, QStringLiteral("FloorList"), QStringLiteral("楼层列表"));
    if (list.isNull())
        return;
    for (int i = 0; floors && i < floors->Count(); ++i) {
        TCaFloor* floor = floors->GetFloor(i);
        // Each storey an entry covers gets its own QS with the entry's height: a code that splits
        // into three storeys gives three elements of equal height.
        for (const QString& storey : GradeStoreys(floor->GetFloor())) {
            QDomElement qs = MarkedChild(AData, list, QStringLiteral("QS"), storey);
            if (!qs.isNull())
                qs.setAttribute(AttrValue(), FloatToStr(floor->GetHeight()));
        }
    }
}

// A loop's element (a top loop by its name, a sub-loop by its full name): its name as the value
// when it has no sub-loops, else its sub-loops below it.
static void AddLoopElement(TCaLoadOrSavePrjResultData* AData, QDomElement AParent, const QString& ATag, TCaLoop* ALoop)
{
    // The full name keeps sub-loops of the same short name under different loops apart when they
    // are matched with the settings.
    const bool top = ATag == QLatin1String("Loop");
    QDomElement e = MarkedChild(AData, AParent, ATag, top ? ALoop->GetName() : ALoop->FullLoopName());
    // A dropped loop takes its sub-loops with it, since they are only visited below an element
    // that stays.
    if (e.isNull())
        return;
    if (ALoop->Count() == 0)
        e.setAttribute(AttrValue(), ALoop->GetName());
    else
        BuildSubLoops(AData, e, ALoop);
}

// Calls AddLoopElement, which calls back here for a loop that has sub-loops, so the elements nest
// as deep as the loops do.
void BuildSubLoops(TCaLoadOrSavePrjResultData* AData, QDomElement AParent, TCaLoop* ALoop)
{
    for (int i = 0; i < ALoop->Count(); ++i)
        AddLoopElement(AData, AParent, QStringLiteral("SL"), ALoop->GetLoop(i));
}

void BuildLoopInfo(TCaLoadOrSavePrjResultData* AData, QDomElement AParent, TCaProject* AProject)
{
    TCaCompSpecList* specs = AProject ? AProject->GetCompBusiType()->GetCompSpecListObj() : nullptr;
    TCaCompSpec* spec = specs ? specs->GetItemByCode(ElectricSpec()) : nullptr;
    TCaBaseItemList* loops = spec ? spec->Looplist() : nullptr;
    // Only the loops of the speciality "电气" are listed. When the project, the speciality or its
    // loop list is missing, the section stays empty.
    for (int i = 0; loops && i < loops->Count(); ++i) {
        if (auto* loop = dynamic_cast<TCaLoop*>(loops->GetItem(i)))
            AddLoopElement(AData, AParent, QStringLiteral("Loop"), loop);
    }
}

void AddCompToSubtotal(TCaLoadOrSavePrjResultData* AData, QDomElement AParent, TCaComponent* AComp)
{
    // The parts of a combined component are summaries' components too: each counts once.
    if (FiledComps && !FiledComps->insert(AComp).second)
        return;
    auto* set = dynamic_cast<TCaComponentSet*>(AComp->GetComponentSet());
    // A combined component is replaced by its parts, recursively, and adds no quantity of its own.
    // One without parts is filed like a plain component.
    if (set && set->GetIsCombinedComp() && AComp->Count() > 0) {
        for (int i = 0; i < AComp->Count(); ++i)
            if (auto* sub = dynamic_cast<TCaComponent*>(AComp->GetItem(i)))
                AddCompToSubtotal(AData, AParent, sub);
        return;
    }
    const QStringList storeys = GradeStoreys(AComp->GetFloor());
    const QString specLoop = AComp->GetLoopSpecNameWithoutNotes();
    const QString special = AComp->GetSpecialName();
    for (const QString& storey : storeys) {
        bool made = false;
        QDomElement floor = FoundOrMarkedChild(AData, AParent, QStringLiteral("Floor"), storey, &made);
        if (floor.isNull())
            continue;
        // MarkedChild appended the new Floor at the end; it moves before the first Floor of a
        // higher order. With B1层, 1层 and 3层 present, a new 2层 goes before 3层. Floors found again
        // are already in place.
        if (made) {
            const int key = StoreyOrder(storey);
            for (QDomElement c = AParent.firstChildElement(QStringLiteral("Floor")); !c.isNull();
                 c = c.nextSiblingElement(QStringLiteral("Floor")))
                if (c != floor && StoreyOrder(c.attribute(AttrNM())) > key) {
                    AParent.insertBefore(floor, c);
                    break;
                }
        }
        QDomElement loop = FoundOrMarkedChild(AData, floor, QStringLiteral("SpecLoop"), specLoop);
        if (loop.isNull())
            continue;
        // made is set anew by this call and from here on tells about the Comp, no longer about the
        // Floor.
        QDomElement comp = FoundOrMarkedChild(AData, loop, QStringLiteral("Comp"), special, &made);
        if (comp.isNull())
            continue;
        if (made)
            comp.setAttribute(AttrValue(), QStringLiteral("0"));
        // The Value attribute is itself the running total: it is read, increased and written back
        // for each component of that storey, loop and name, which is why a new Comp starts at "0".
        double v = NumberOr0(comp.attribute(AttrValue()));
        TCaCompParam* param = AComp->GetParamList()->GetItemByCode(QtyCode());
        const double q = param ? param->GetParamValue() : 0;
        const double r = AComp->GetRegionCoefficientCount();
        // A summary quantity is shared out over the storeys, each share rounded before it is
        // added: 12 over three storeys adds 4 to each. Any other quantity counts in full on each
        // storey, so the same 12 would add 12 three times.
        if (AComp->GetIsSummaryQty()) {
            const int digits = param ? param->GetPrecesion(TCaCompParam::ParamValuePropName())
                                     : AComp->GetPrecesion(TCaCompParam::ParamValuePropName());
            v += RoundFloat(q * r / double(storeys.size()), qint8(digits));
        } else {
            v += q * r;
        }
        comp.setAttribute(AttrValue(), FloatToStr(v));
    }
}

void BuildCompTotalList(TCaLoadOrSavePrjResultData* AData, QDomElement AParent, TCaProject* AProject)
{
    if (AData->BStandardAnswer())
        AParent.setAttribute(QStringLiteral("Degree"), AData->GetGradeBySelf ? DefaultDegree() : AData->Degree);
    // The set lives on this stack frame and AddCompToSubtotal reaches it through the thread-local
    // pointer, which also covers its recursion. The pointer must be null again before the set
    // goes; while it is null, components are filed without the check for repeats.
    std::unordered_set<const TCaComponent*> filed;
    FiledComps = &filed;
    TCaCompSummaryList* summaries = AProject ? AProject->GetCompSummaryListObj() : nullptr;
    for (int i = 0; summaries && i < summaries->Count(); ++i) {
        TCaCompSummary* summary = summaries->GetSummary(i);
        for (int k = 0; summary && k < summary->CompCount(); ++k) {
            auto* comp = dynamic_cast<TCaComponent*>(summary->GetComp(k));
            if (!comp)
                continue;
            // A component counts when its loop names "电气". A note component also counts when its
            // loop speciality name does and it has children.
            const bool taken = comp->GetLoop().contains(ElectricSpec()) ||
                               (comp->GetDigitizerType() == tdtNote && comp->GetLoopSpecName().contains(ElectricSpec()) &&
                                comp->Count() > 0);
            if (taken)
                AddCompToSubtotal(AData, AParent, comp);
        }
    }
    FiledComps = nullptr;
}

void BuildCompSumList(TCaLoadOrSavePrjResultData* AData, QDomElement AParent, TCaProject* AProject)
{
    if (AData->BStandardAnswer())
        AParent.setAttribute(QStringLiteral("Degree"), AData->GetGradeBySelf ? DefaultDegree() : AData->Degree);
    TCaCompSummaryList* summaries = AProject ? AProject->GetCompSummaryListObj() : nullptr;
    for (int i = 0; summaries && i < summaries->Count(); ++i) {
        TCaCompSummary* summary = summaries->GetSummary(i);
        if (!summary)
            continue;
        const QString spec = summary->GetCompSpec();
        // Electrical summaries are left out here; electrical components are subtotalled by storey
        // and loop in BuildCompTotalList instead.
        if (spec == ElectricSpec())
            continue;
        QDomElement sp = FoundOrMarkedChild(AData, AParent, QStringLiteral("Spec"), spec);
        if (sp.isNull())
            continue;
        QDomElement space = FoundOrMarkedChild(AData, sp, QStringLiteral("SpaceType"), summary->GetSpaceType());
        if (space.isNull())
            continue;
        bool made = false;
        QDomElement sum = FoundOrMarkedChild(AData, space, QStringLiteral("CompSum"), summary->GetDisplayName(), &made);
        if (sum.isNull())
            continue;
        if (made)
            sum.setAttribute(AttrValue(), QStringLiteral("0"));
        // Summaries that share speciality, space type and display name add up in one element: 2.5
        // followed by 4 leaves 6.5.
        sum.setAttribute(AttrValue(),
                         FloatToStr(NumberOr0(sum.attribute(AttrValue())) + summary->GetSumQtyValueByCode(QtyCode())));
    }
}

bool BuildGradeContent(TCaLoadOrSavePrjResultData* AData, bool ASaveAll, bool ABySelf)
{
    if (!AData)
        return false;
    // Both flags must be set before the first element is made, as MarkGradeNode reads them for
    // each one.
    AData->SaveAllNodes = ASaveAll;
    AData->GetGradeBySelf = ABySelf;
    auto* project = dynamic_cast<TCaProject*>(GetDocProject());
    // Without an open project the answer is still true: the flags are set, but the document keeps
    // its earlier content.
    if (!project)
        return true;
    QDomDocument& doc = AData->xmlDoc();
    QDomElement root = doc.documentElement();
    if (!root.isNull()) {
        while (root.hasChildNodes())
            root.removeChild(root.firstChild());
        // The attribute map is live, so the names are collected first; removing while walking it
        // by index would skip entries.
        const QDomNamedNodeMap attrs = root.attributes();
        QStringList names;
        for (int i = 0; i < attrs.count(); ++i)
            names << attrs.item(i).nodeName();
        for (const QString& name : names)
            root.removeAttribute(name);
        root.setTagName(QStringLiteral("GradeContent"));
    } else {
        root = doc.createElement(QStringLiteral("GradeContent"));
        doc.appendChild(root);
    }
    WriteGradeRootAttributes(AData, root, project);
    struct TSection {
        const char* Tag;
        const char* NM;
        void (*Build)(TCaLoadOrSavePrjResultData*, QDomElement, TCaProject*);
    };
    // The table's order is the order of the sections in the document. NM is read as UTF-8 because
    // it holds Chinese text, while the tags are plain ASCII.
    static const TSection sections[] = {{"FloorSetting", "楼层设置", BuildFloorSetting},
                                        {"LoopInfo", "回路设置", BuildLoopInfo},
                                        {"CompTotalList", "构件小计", BuildCompTotalList},
                                        {"CompSumList", "构件汇总", BuildCompSumList}};
    for (const TSection& s : sections) {
        // A section the settings leave unticked can be dropped here, and its builder then does not
        // run at all.
        QDomElement e = MarkedChild(AData, root, QString::fromLatin1(s.Tag), QString::fromUtf8(s.NM));
        if (!e.isNull())
            s.Build(AData, e, project);
    }
    // Comes after the loop so that the sections' Points exist to be summed. The result is ignored:
    // the root stays in any case.
    MarkGradeNode(AData, root);
    return true;
}

const QStringList& GradeAttrOrder()
{
    // QDom does not keep the order of attributes, so the writer is given this list to follow.
    static const QStringList order{QStringLiteral("NM"),  QStringLiteral("PrjType"), QStringLiteral("Point"),
                                   QStringLiteral("NDC"), QStringLiteral("Value"),   QStringLiteral("Degree")};
    return order;
}

QByteArray GradeDocumentBytes(const QDomDocument& ADoc)
{
    // Always UTF-8, whatever declaration a loaded file carried.
    QDomDocument copy = ADoc.cloneNode(true).toDocument();
    // The next sibling is fetched before the removal, because a node taken out of the tree no
    // longer has one. The loop works on a deep copy, so the caller's document keeps its own
    // declaration.
    for (QDomNode n = copy.firstChild(); !n.isNull();) {
        const QDomNode next = n.nextSibling();
        if (n.isProcessingInstruction() && n.nodeName() == QLatin1String("xml"))
            copy.removeChild(n);
        n = next;
    }
    // An XML declaration is only valid at the very start, hence the insertion before the first
    // child.
    copy.insertBefore(copy.createProcessingInstruction(QStringLiteral("xml"),
                                                       QStringLiteral("version=\"1.0\" encoding=\"UTF-8\"")),
                      copy.firstChild());
    return XMLDocumentBytes(copy, 1, GradeAttrOrder());
}

bool SaveGradeDocument(const QDomDocument& ADoc, const QString& AFileName, QString* AError)
{
    // The bytes are complete before the file is touched; a failure is reported by the false result
    // and through AError.
    return AtomicWriteFile(AFileName, GradeDocumentBytes(ADoc), AError);
}
