// A section keeps its default adjust list as a record until the list itself is asked for, and a
// default list it reads goes back to the record: what it answers, writes and hands out, and the
// list it then makes, match a section that held its list from the start.
#include "SectionTestSupport.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include <QRegularExpression>
#include <functional>

namespace {

class SectionAdjustTest : public SectionTest {
protected:
    // A line of ALength drawn for AComp, attached while the project loads (so that neither the
    // section nor its list takes an ID); with AEager the section makes its list first.
    TCaSectionShape* DrawAs(TCaComponent* AComp, double ALength, bool AEager)
    {
        return AttachOnLine(
            AComp, ALength,
            [AEager](TCaSectionShape& s) {
                if (AEager)
                    (void)s.GetAdjustExprList();
            },
            true);
    }
    // Everything an adjust list shows of itself and its items.
    static QStringList Dump(TCaAdjustExprList* AList)
    {
        QStringList out;
        out << QStringLiteral("list %1 %2 %3 %4 %5").arg(AList->GetID()).arg(AList->Count()).arg(AList->Calced())
                   .arg(AList->GetCode() + AList->GetName()).arg(AList->GetSelected());
        for (int i = 0; i < AList->Count(); ++i) {
            TCaAdjustExpr* p = AList->GetAdjust(i);
            const TCaExpr* e = p->GetParamExprObj();
            out << QStringList{p->ClassName(), p->GetID(), p->GetCode(), p->GetName(), p->GetPartsID(), p->GetGroup(),
                               QString::number(p->GetParamType()), p->GetParamExpr(), p->GetDefExpr(),
                               e->GetExpr(), QString::number(e->GetValue()), QString::number(e->GetCalced()),
                               QString::number(e->GetHasNameValueList()), QString::number(p->Calced()),
                               QString::number(p->ErrType()), p->ErrProp(), QString::number(p->GetScriptResult()),
                               QString::number(p->GetIsSumItem()), QString::number(p->GetISLock()),
                               QString::number(p->GetDigits()), p->GetDigitizerCode(), p->GetUnits(),
                               QString::number(p->GetDispExprType()), p->GetAdjTag(), p->GetCalcScript(),
                               QString::number(p->GetInCalc()), QString::number(p->GetSelected()),
                               QString::number(p->GetTag())}
                       .join(QLatin1Char('|'));
        }
        return out;
    }
    QStringList Answers(TCaSectionShape* ASection)
    {
        QStringList out{QString::number(ASection->Calced())};
        out << QString::number(ASection->GetAdjustValue()) << QString::number(ASection->GetLineAdjust())
            << QString::number(ASection->GetAreaAdjust()) << QString::number(ASection->GetPointAdjust());
        return out;
    }
    // The stored section without its own ID and shape path (the twins differ there); the list's
    // ID stays.
    static QString Stored(TCaSectionShape* ASection)
    {
        static const QRegularExpression own(QStringLiteral("^(<SShape[^>]*?) ID=\"[^\"]*\" DSIDP=\"[^\"]*\""));
        return QString::fromUtf8(Write(ASection)).replace(own, QStringLiteral("\\1"));
    }
    // A stored adjust list of ID 91: the default one of a line, calculated or not, or one with a
    // second item.
    static QByteArray StoredList(bool ACalced, bool AReal, const QString& AExpr = QStringLiteral("0"))
    {
        TCaAdjustExprList list;
        list.SetID(91);
        list.InitAdjustList(tdtLines);
        list.GetAdjust(0)->SetParamExpr(AExpr);
        if (AReal)
            list.SetAdjustExpr(QStringLiteral("P1"), QStringLiteral("2"), QStringLiteral("弯头"));
        if (ACalced)
            list.Calc();
        return Write(&list);
    }
};

} // namespace

TEST_F(SectionAdjustTest, AnyHistoryEndsAsWithTheListMadeFirst)
{
    // APlain: the twin that keeps to the list's own calls.
    using TStep = TSectionStep;
    const TStep calc = [](TCaSectionShape* s, TCaSectionShape*, bool) { s->Calc(); };
    const TStep changed = [](TCaSectionShape* s, TCaSectionShape*, bool) { s->Notify(s->GetOwner(), downMsg); };
    const TStep value = [](TCaSectionShape* s, TCaSectionShape*, bool) { (void)s->GetLineAdjust(); };
    const TStep ask = [](TCaSectionShape* s, TCaSectionShape*, bool) { (void)s->GetAdjustExprList(); };
    const TStep adjust = [](TCaSectionShape* s, TCaSectionShape*, bool) {
        s->GetAdjustExprList()->SetAdjustExpr(QStringLiteral("P1"), QStringLiteral("2"), QStringLiteral("弯头"));
    };
    const TStep unadjust = [](TCaSectionShape* s, TCaSectionShape*, bool) {
        s->GetAdjustExprList()->DeleteAdjustExpr(QStringLiteral("P1"));
    };
    const TStep copy = [](TCaSectionShape* s, TCaSectionShape* src, bool plain) {
        if (plain)
            (void)src->GetAdjustExprList();
        s->Assign(src);
    };
    const TStep copySelf = [](TCaSectionShape* s, TCaSectionShape*, bool) { s->Assign(s); };
    const TStep snapshot = [](TCaSectionShape* s, TCaSectionShape*, bool) {
        TCaSectionShapeMemenTo memento;
        memento.MemenTo(s);
        s->GetAdjustExprList()->SetAdjustExpr(QStringLiteral("P2"), QStringLiteral("3"), QStringLiteral("三通"));
        memento.RestoreAdjustList(s);
    };
    const TStep snapshotOfSource = [](TCaSectionShape* s, TCaSectionShape* src, bool plain) {
        if (plain)
            (void)src->GetAdjustExprList();
        TCaSectionShapeMemenTo memento;
        memento.MemenTo(src);
        memento.RestoreAdjustList(s);
    };
    const TStep emptySnapshot = [](TCaSectionShape* s, TCaSectionShape*, bool) {
        TCaSectionShapeMemenTo().RestoreAdjustList(s);
    };
    // Attached again: the second default item is refused, as is any list's second "调整值".
    const TStep reattach = [this](TCaSectionShape* s, TCaSectionShape*, bool) {
        EXPECT_THROW(s->SetOwner(s->GetOwner()), EAssertionFailed);
        FPrj->SetPrjStatus(psLoading);
        EXPECT_THROW(s->SetOwner(s->GetOwner()), EAssertionFailed);
        FPrj->SetPrjStatus(psRunning);
    };
    const auto read = [this](bool ACalced, bool AReal, const QString& AExpr = QStringLiteral("0")) {
        const QByteArray list = StoredList(ACalced, AReal, AExpr);
        return TStep([this, list](TCaSectionShape* s, TCaSectionShape*, bool plain) {
            const QString id = QString::number(s->GetOwner() ? 500 + s->GetOwnerComp()->GetSectionShapeList()->IndexOf(s) : 0);
            const QString path = s->GetDrawShapeIdPath();
            if (plain) {
                // What reading did with the list kept.
                s->ReadAttributes(TCaSAXAttributes{{QStringLiteral("ID"), id}, {QStringLiteral("DSIDP"), path}});
                s->GetAdjustExprList()->Clear();
                SAXReadBytes(list, s->GetAdjustExprList());
            } else {
                SAXReadBytes("<SShape IAD=\"T\" ISD=\"F\" ID=\"" + id.toUtf8() + "\" DSIDP=\"" + path.toUtf8() +
                                 "\">" + list + "</SShape>",
                             s);
            }
        });
    };
    const std::vector<TSectionHistory> cases = {
        {"as attached", {}, {}},
        {"told of a change, then calculated", {}, {changed, calc}},
        {"calculated", {}, {calc}},
        {"calculated, then told of a change", {}, {calc, changed}},
        {"its adjustment asked for before a calculation", {}, {value, changed, calc, value}},
        {"asked for its list", {}, {calc, ask, changed}},
        {"adjusted, then the adjustment deleted", {}, {calc, adjust, unadjust, calc}},
        {"copied from a new section", {}, {calc, copy}},
        {"copied from a calculated section", {calc}, {copy, calc}},
        {"copied from a section told of a change", {calc, changed, value}, {calc, copy}},
        {"copied from an adjusted section", {adjust}, {copy, calc}},
        {"copied from itself", {}, {calc, copySelf}},
        {"snapshot and restore", {}, {calc, snapshot}},
        {"restored from a calculated section's snapshot", {calc}, {snapshotOfSource}},
        {"restored from an adjusted section's snapshot", {adjust}, {calc, snapshotOfSource}},
        {"restored from a snapshot never taken", {}, {emptySnapshot}},
        {"attached again", {}, {reattach}},
        {"read a default list", {}, {read(false, false)}},
        {"read a calculated default list", {}, {calc, read(true, false)}},
        {"read a calculated default list, then told of a change", {}, {calc, read(true, false), changed}},
        {"read a default list, then calculated", {}, {read(false, false), value, calc}},
        {"read a list with a second item", {}, {read(true, true), calc}},
        {"read a default item with another expression", {}, {read(false, false, QStringLiteral("1.5")), calc}},
        {"read a default list, then copied from an adjusted section", {adjust}, {read(true, false), copy}},
        {"adjusted, then read a default list", {}, {adjust, read(true, false), copy}},
    };
    FPrj->FPrjUnits = QStringLiteral("米");
    TCaComponent* run = NewComp(QStringLiteral("桥架"));
    for (const TSectionHistory& c : cases) {
        SCOPED_TRACE(c.Name);
        TCaSectionShape* source = DrawAs(run, 40, false);
        TCaSectionShape* lazy = DrawAs(run, 100, false);
        TCaSectionShape* eager = DrawAs(run, 100, true);
        for (const TStep& step : c.Source)
            step(source, nullptr, false);
        const qint64 before = FPrj->GenUniqueID();
        FPrj->SetDirty(false);
        for (const TStep& step : c.Steps)
            step(lazy, source, false);
        const bool lazyDirty = FPrj->Dirty();
        const qint64 between = FPrj->GenUniqueID();
        FPrj->SetDirty(false);
        for (const TStep& step : c.Steps)
            step(eager, source, true);
        EXPECT_EQ(lazyDirty, FPrj->Dirty());
        EXPECT_EQ(between - before, FPrj->GenUniqueID() - between) << "the IDs handed out";
        EXPECT_EQ(Answers(lazy), Answers(eager));
        EXPECT_EQ(Stored(lazy), Stored(eager));
        // Asking for the list changes nothing of the section.
        EXPECT_EQ(Dump(lazy->GetAdjustExprList()), Dump(eager->GetAdjustExprList()));
        EXPECT_EQ(Stored(lazy), Stored(eager)) << "with the list made";
        EXPECT_EQ(Answers(lazy), Answers(eager)) << "with the list made";
    }
}

// A component's sections read while the project loads keep no default lists; what they write
// is what they read, before and after a calculation, with the list IDs of the file.
TEST_F(SectionAdjustTest, ReadSectionsWriteTheBytesTheyRead)
{
    TCaComponent* run = NewComp(QStringLiteral("桥架"));
    TCaSectionShape* plain = DrawLine(run, 100);
    TCaSectionShape* adjusted = DrawLine(run, 50);
    adjusted->GetAdjustExprList()->SetAdjustExpr(QStringLiteral("P1"), QStringLiteral("2"), QStringLiteral("弯头"));
    TCaSectionShape* calced = DrawLine(run, 10);
    calced->Calc();
    const QByteArray bytes = Write(run->GetSectionShapeList());
    ASSERT_TRUE(bytes.contains(("<AdjustExprList ID=\"" + plain->GetAdjustExprList()->GetID() + "\">").toUtf8()));

    TCaComponent* reopened = NewComp(QStringLiteral("桥架"));
    FPrj->SetPrjStatus(psLoading);
    SAXReadBytes(bytes, reopened->GetSectionShapeList());
    FPrj->SetPrjStatus(psRunning);
    TCaSectionShapeList* read = reopened->GetSectionShapeList();
    ASSERT_EQ(read->Count(), 3);
    EXPECT_EQ(Write(read), bytes);
    read->Calc();
    run->GetSectionShapeList()->Calc();
    EXPECT_EQ(Write(read), Write(run->GetSectionShapeList())) << "calculated both";
    EXPECT_EQ(reopened->GetLinearTotal(), run->GetLinearTotal());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Dump(read->GetSection(i)->GetAdjustExprList()),
                  Dump(run->GetSectionShapeList()->GetSection(i)->GetAdjustExprList()));
    EXPECT_EQ(Write(read), Write(run->GetSectionShapeList())) << "with the lists made";
}

// Sections on several threads at once, as the open reads and calculates them: each makes,
// reads, calculates and writes its own.
TEST_F(SectionAdjustTest, SectionsOnSeveralThreadsAnswerAsOnOne)
{
    const QByteArray defaultList = StoredList(false, false);
    const QByteArray realList = StoredList(true, true);
    const auto work = [&defaultList, &realList] {
        QStringList out;
        for (int i = 0; i < 200; ++i) {
            TCaSectionShape section;
            section.InitAdjust(i % 2 ? tdtLines : tdtArea);
            if (i % 3 == 0)
                SAXReadBytes("<SShape IAD=\"T\" ISD=\"F\" ID=\"7\">" + (i % 2 ? realList : defaultList) + "</SShape>",
                             &section);
            section.Calc();
            out << QString::number(section.GetAdjustValue()) + QString::fromUtf8(Write(&section));
            if (i % 50 == 0)
                out << Dump(section.GetAdjustExprList());
        }
        return out;
    };
    ExpectSameOnFourThreads(work);
}
