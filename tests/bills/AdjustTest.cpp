/*
 * Checks how adjustments are copied between kinds, written out, read back and held in lists.
 * Automatic and standard adjustments serve as sources that are copied into applied ones, and the
 * results are written to memory buffers as saved XML or as valuation elements and compared with
 * literal text. The helpers below supply one shared example, so the expected strings of several
 * tests depend on its field values. Lists own their items, and an item has to name the list as its
 * owner before it is added. Every test builds its own objects, so the tests may run in any order.
 */
#include "BusiModel/bills/unCaAdjust.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unCaSAXHandler.h"
#include "TestProject.h"
#include "TestSupport.h"
#include <QBuffer>
#include <gtest/gtest.h>

namespace {

// Returns the saved XML of an item or a whole list. A result other than 0 from the save is
// reported as a failure, but the bytes written so far are still returned, so the caller's
// comparison shows how far the writing came.
QByteArray Write(TCaPersistentBaseItem& AItem)
{
    QBuffer buf;
    buf.open(QIODevice::WriteOnly);
    EXPECT_EQ(SaveToXMLStream(&AItem, &buf), 0);
    // The buffer keeps its bytes in an array of its own; returning by value lets them outlive the
    // buffer.
    return buf.data();
}

// Returns the valuation text of one adjustment. One that exports nothing leaves the buffer empty,
// which compares equal to QString(), and the tests use that to express "not written".
QString Valuation(TCaAdjust& AAdjust)
{
    QBuffer buf;
    buf.open(QIODevice::WriteOnly);
    AAdjust.ExportToValuation(&buf);
    return QString::fromUtf8(buf.data());
}

// The automatic adjustment of the examples: base 20, delta 5, rounded up.
std::unique_ptr<TCaAutoAdjust> NewAutoAdjust(const QString& AInput)
{
    // Code, BeforeName and Minus are left at their defaults, which is why the expected texts below
    // show Code="", BeforeName="" and Minus="F". Changing a value here means changing those texts
    // too.
    auto adjust = std::make_unique<TCaAutoAdjust>();
    adjust->SetName(QStringLiteral("运距"));
    adjust->SetUnits(QStringLiteral("km"));
    adjust->SetExpr(QStringLiteral("D1-12"));
    // Base, input and delta are held as text, so a test can also give a base of "x" or an empty
    // input.
    adjust->SetBase(QStringLiteral("20"));
    adjust->SetInput(AInput);
    adjust->SetDelta(QStringLiteral("5"));
    adjust->SetMode(QStringLiteral("靠上取整"));
    // The {d} stays as it is through copying, saving and valuation; the expected texts contain it
    // unexpanded.
    adjust->SetAfterName(QStringLiteral("运距{d}km"));
    return adjust;
}

// An applied adjustment made from a new item of the given kind, owned by the list and added.
template <class TList, class TItem> TItem* AddNew(TList& AList)
{
    auto item = std::make_unique<TItem>();
    // The owner comes first because a list raises EAssertionFailed for an item whose owner is not
    // the list.
    item->SetOwner(&AList);
    // The plain pointer is taken before the move, which leaves the unique_ptr empty. It is valid
    // as long as the list keeps the item.
    TItem* raw = item.get();
    EXPECT_GE(AList.Add(std::move(item)), 0);
    return raw;
}

} // namespace

// Covers which source kinds an assignment accepts and which fields it carries over. A source of
// the wrong kind, or a null one, is ignored without an error and leaves the target as it was.
TEST(Adjust, AppliedAdjustmentsTakeTheirKindsFields)
{
    const std::unique_ptr<TCaAutoAdjust> source = NewAutoAdjust(QStringLiteral("35"));
    // Code and Minus get values other than their defaults, so that a copy which skipped them would
    // be noticed.
    source->SetCode(QStringLiteral("c"));
    source->SetMinus(true);
    TCaAdjust fromAuto;
    fromAuto.AssignAutoAdjust(source.get());
    // The source has no type letter of its own; AssignAutoAdjust sets "A" and AssignStdAdjust sets
    // "S".
    EXPECT_EQ(fromAuto.GetAdjustType(), "A");
    EXPECT_EQ(fromAuto.GetInput(), "35");
    EXPECT_EQ(fromAuto.GetCode(), "c");
    EXPECT_TRUE(fromAuto.GetMinus());
    EXPECT_EQ(fromAuto.GetAfterName(), QStringLiteral("运距{d}km"));

    TCaStdAdjust standard;
    standard.SetName(QStringLiteral("人工×1.2"));
    standard.SetExpr(QStringLiteral("R*1.2"));
    TCaAdjust fromStd;
    fromStd.AssignStdAdjust(&standard);
    EXPECT_EQ(fromStd.GetAdjustType(), "S");
    EXPECT_EQ(fromStd.GetName(), QStringLiteral("人工×1.2"));
    EXPECT_EQ(fromStd.GetExpr(), "R*1.2");
    // A standard adjustment supplies code, name and expression, so the fields that belong to the
    // automatic kind must stay empty.
    for (const QString& field : {fromStd.GetUnits(), fromStd.GetBase(), fromStd.GetInput(), fromStd.GetDelta(),
                                 fromStd.GetMode(), fromStd.GetBeforeName(), fromStd.GetAfterName()})
        EXPECT_EQ(field, QString());
    EXPECT_FALSE(fromStd.GetMinus());

    // Each Assign takes only its own kind.
    TCaAdjust copy;
    // Between two applied adjustments Assign copies the type letter along with the fields.
    copy.Assign(&fromAuto);
    EXPECT_EQ(copy.GetAdjustType(), "A");
    EXPECT_EQ(copy.GetBase(), "20");
    // None of the next five calls may change the copy. Had one of the standard assignments gone
    // through, the type would be "S" or the name that of the standard adjustment.
    copy.Assign(source.get());
    copy.Assign(&standard);
    copy.AssignAutoAdjust(&standard);
    copy.AssignStdAdjust(source.get());
    copy.AssignAutoAdjust(nullptr);
    EXPECT_EQ(copy.GetAdjustType(), "A");
    EXPECT_EQ(copy.GetName(), source->GetName());
    TCaAutoAdjust autoCopy;
    autoCopy.Assign(&fromAuto);
    EXPECT_EQ(autoCopy.GetName(), QString()) << "an applied adjustment is not an automatic one";
    autoCopy.Assign(source.get());
    EXPECT_EQ(autoCopy.GetInput(), "35");
    TCaStdAdjust stdCopy;
    // The applied adjustment holds the expression "R*1.2", so an empty expression afterwards shows
    // that nothing was taken from it.
    stdCopy.Assign(&fromStd);
    EXPECT_EQ(stdCopy.GetExpr(), QString());
    stdCopy.Assign(&standard);
    EXPECT_EQ(stdCopy.GetExpr(), "R*1.2");
}

// An automatic adjustment is exported when its input is above its base, or, with Minus set, when
// the input differs from the base in either direction. With base 20, input 35 is written either
// way, 15 needs Minus, and 20 is left out even with Minus. A base or input that is no number
// suppresses the element.
TEST(Adjust, ValuationElementsByTypeBaseAndInput)
{
    // The valuation form has lower-case attribute names and carries neither ID nor code, unlike
    // the saved form. %1 takes the input and %2 the minus flag as T or F.
    const QString written = QStringLiteral("<autoAdj name=\"运距\" unit=\"km\" expr=\"D1-12\" base=\"20\" input=\"%1\" "
                                           "delta=\"5\" mode=\"靠上取整\" before=\"\" after=\"运距{d}km\" minus=\"%2\" />");
    const struct {
        const char* Base;
        const char* Input;
        bool Minus;
        bool Written;
    } cases[] = {
        {"20", "35", false, true}, {"20", "35", true, true},  {"20", "15", false, false}, {"20", "15", true, true},
        {"20", "20", false, false}, {"20", "20", true, false}, {"x", "35", true, false},  {"20", "", true, false},
    };
    for (const auto& c : cases) {
        // Names the row in the failure output, since the loop reports the same source line for all
        // rows.
        SCOPED_TRACE(std::string(c.Base) + " " + c.Input + (c.Minus ? " minus" : ""));
        TCaAdjust adjust;
        // The temporary source dies at the end of this statement, so the assignment has to copy
        // the fields and may not keep the pointer.
        adjust.AssignAutoAdjust(NewAutoAdjust(QString::fromUtf8(c.Input)).get());
        // Set after the assignment, which would otherwise put the example's base of 20 back.
        adjust.SetBase(QString::fromUtf8(c.Base));
        adjust.SetMinus(c.Minus);
        EXPECT_EQ(Valuation(adjust), c.Written ? written.arg(QString::fromUtf8(c.Input), c.Minus ? "T" : "F") : QString());
    }

    TCaStdAdjust standard;
    standard.SetName(QStringLiteral("a<b"));
    standard.SetExpr(QStringLiteral("R*1.2"));
    TCaAdjust fromStd;
    fromStd.AssignStdAdjust(&standard);
    // The standard element carries the name alone, without the expression, and the name is escaped
    // for XML.
    EXPECT_EQ(Valuation(fromStd), QStringLiteral("<stdAdj name=\"a&lt;b\" />"));
    // With the type letter cleared nothing is written, although name and expression are still set:
    // the letter chooses the element, not the filled fields.
    fromStd.SetAdjustType(QString());
    EXPECT_EQ(Valuation(fromStd), QString());

    // A list writes its items one after another with no enclosing element. The middle item, input
    // 15 on base 20 without Minus, adds nothing.
    TCaAdjustList list;
    AddNew<TCaAdjustList, TCaAdjust>(list)->AssignStdAdjust(&standard);
    AddNew<TCaAdjustList, TCaAdjust>(list)->AssignAutoAdjust(NewAutoAdjust(QStringLiteral("15")).get());
    AddNew<TCaAdjustList, TCaAdjust>(list)->AssignAutoAdjust(NewAutoAdjust(QStringLiteral("35")).get());
    QBuffer buf;
    buf.open(QIODevice::WriteOnly);
    list.ExportToValuation(&buf);
    EXPECT_EQ(QString::fromUtf8(buf.data()), QStringLiteral("<stdAdj name=\"a&lt;b\" />") + written.arg("35", "F"));
}

// Pins the saved form byte for byte, attribute order included, and then feeds the same bytes back
// in. A change of order or of an attribute name shows here before it reaches stored projects.
TEST(Adjust, ListsWriteTheirAttributesInOrderAndReadThemBack)
{
    TCaAdjustList applied;
    TCaAdjust* adjust = AddNew<TCaAdjustList, TCaAdjust>(applied);
    adjust->AssignAutoAdjust(NewAutoAdjust(QStringLiteral("35")).get());
    // Elements without children are written with a separate end tag rather than as an
    // empty-element tag. AdjustType stands last and appears in the applied kind alone.
    const QByteArray appliedText = QStringLiteral(
        "<AdjustList ID=\"0\"><Adjust ID=\"0\" Code=\"\" Name=\"运距\" Units=\"km\" Expr=\"D1-12\" Base=\"20\" Input=\"35\" "
        "Delta=\"5\" Mode=\"靠上取整\" BeforeName=\"\" AfterName=\"运距{d}km\" Minus=\"F\" AdjustType=\"A\"></Adjust>"
        "</AdjustList>").toUtf8();
    EXPECT_EQ(Write(applied), appliedText);

    TCaStdAdjustList standards;
    TCaStdAdjust* standard = AddNew<TCaStdAdjustList, TCaStdAdjust>(standards);
    // The ampersand makes sure that attribute values are escaped on writing and restored on
    // reading.
    standard->SetCode(QStringLiteral("1&2"));
    standard->SetName(QStringLiteral("人工"));
    standard->SetExpr(QStringLiteral("R*1.2"));
    const QByteArray standardText =
        QStringLiteral("<StdAdjustList ID=\"0\"><StdAdjust ID=\"0\" Code=\"1&amp;2\" Name=\"人工\" Expr=\"R*1.2\"></StdAdjust>"
                       "</StdAdjustList>").toUtf8();
    EXPECT_EQ(Write(standards), standardText);

    TCaAutoAdjustList automatic;
    // The null input is still written as Input="". That matters because reading requires the
    // attribute.
    AddNew<TCaAutoAdjustList, TCaAutoAdjust>(automatic)->Assign(NewAutoAdjust(QString()).get());
    const QByteArray automaticText = QStringLiteral(
        "<AutoAdjustList ID=\"0\"><AutoAdjust ID=\"0\" Code=\"\" Name=\"运距\" Units=\"km\" Expr=\"D1-12\" Base=\"20\" Input=\"\" "
        "Delta=\"5\" Mode=\"靠上取整\" BeforeName=\"\" AfterName=\"运距{d}km\" Minus=\"F\"></AutoAdjust>"
        "</AutoAdjustList>").toUtf8();
    EXPECT_EQ(Write(automatic), automaticText);

    TCaAdjustList emptyList;
    EXPECT_EQ(Write(emptyList), "<AdjustList ID=\"0\"></AdjustList>");

    // Read back: the same bytes again, the items owned by their lists; stored IDs are kept.
    const struct {
        // Makes a fresh list of the class that fits the text. The rows need different classes, so
        // they are created through a factory and handled through the common base.
        std::function<std::unique_ptr<TCaAdjustListBase>()> Make;
        // Serves as input and as expected output. In the last row replace() changes both the
        // list's and the item's ID from 0 to 7, so a reader that numbered the items anew would
        // fail.
        QByteArray Text;
    } lists[] = {
        {[] { return std::make_unique<TCaAdjustList>(); }, appliedText},
        {[] { return std::make_unique<TCaStdAdjustList>(); }, standardText},
        {[] { return std::make_unique<TCaAutoAdjustList>(); }, automaticText},
        {[] { return std::make_unique<TCaAdjustList>(); }, QByteArray(appliedText).replace("ID=\"0\"", "ID=\"7\"")},
    };
    for (const auto& l : lists) {
        std::unique_ptr<TCaAdjustListBase> read = l.Make();
        SAXReadBytes(l.Text, read.get());
        // Stops the test when the list is empty, because the next line reads item 0.
        ASSERT_EQ(read->Count(), 1) << l.Text.constData();
        // Reading must set the owner to the list being filled, just as a caller does before Add.
        EXPECT_EQ(Supports<TCaBaseItem>(read->GetItem(0))->GetOwner(), read.get());
        EXPECT_EQ(Write(*read), l.Text);
    }
}

// Covers the tolerance of the reader: a missing Minus, unknown child elements and foreign items
// are accepted, while another missing attribute raises and leaves no half-read item in the list.
TEST(Adjust, ReadingTakesOnlyTheListsItemsAndRequiresTheirAttributes)
{
    // Without "Minus" (or with an unreadable one) an automatic adjustment reads false.
    for (const char* minus : {"", " Minus=\"x\"", " Minus=\"true\""}) {
        // A new list per round keeps the expected count at 1.
        TCaAutoAdjustList list;
        // The list element has no ID here, and the unknown child X has to be passed over without
        // spoiling the adjustment around it.
        SAXReadBytes(QStringLiteral("<AutoAdjustList><AutoAdjust ID=\"3\" Code=\"\" Name=\"n\" Units=\"\" Expr=\"\" Base=\"1\" "
                                    "Input=\"\" Delta=\"1\" Mode=\"\" BeforeName=\"\" AfterName=\"\"%1><X/></AutoAdjust>"
                                    "</AutoAdjustList>")
                         .arg(QString::fromUtf8(minus))
                         .toUtf8(),
                     &list);
        ASSERT_EQ(list.Count(), 1) << minus;
        auto* item = static_cast<TCaAutoAdjust*>(list.GetItem(0));
        // The reader takes "true" as well as the "T" it writes itself; "x" and a missing attribute
        // give false.
        EXPECT_EQ(item->GetMinus(), QByteArray(minus).contains("true")) << minus;
        EXPECT_EQ(item->GetIDValue(), 3u);
    }
    // Every other attribute is required ("AdjustType" too).
    for (const char* text :
         {"<AutoAdjustList><AutoAdjust ID=\"0\" Code=\"\" Name=\"n\" Units=\"\" Expr=\"\" Base=\"1\" Input=\"\" Delta=\"1\" "
          "BeforeName=\"\" AfterName=\"\" Minus=\"F\"></AutoAdjust></AutoAdjustList>",
          "<AdjustList><Adjust ID=\"0\" Code=\"\" Name=\"n\" Units=\"\" Expr=\"\" Base=\"1\" Input=\"\" Delta=\"1\" Mode=\"\" "
          "BeforeName=\"\" AfterName=\"\" Minus=\"F\"></Adjust></AdjustList>",
          "<StdAdjustList><StdAdjust ID=\"0\" Name=\"n\" Expr=\"\"></StdAdjust></StdAdjustList>"}) {
        // The texts lack Mode, AdjustType and Code in turn. The list class is chosen from the
        // start of the text, so that the items match their list and the missing attribute is the
        // cause of the error.
        std::unique_ptr<TCaAdjustListBase> list;
        if (QByteArray(text).startsWith("<Auto"))
            list = std::make_unique<TCaAutoAdjustList>();
        else if (QByteArray(text).startsWith("<Adjust"))
            list = std::make_unique<TCaAdjustList>();
        else
            list = std::make_unique<TCaStdAdjustList>();
        EXPECT_THROW(SAXReadBytes(text, list.get()), EXMLError) << text;
        EXPECT_EQ(list->Count(), 0) << text;
    }
    // Items of another kind inside a list are passed over; a missing list ID reads 0.
    TCaAdjustList list;
    // Two leniencies at once: the unreadable list ID becomes 0, and the standard adjustment is
    // skipped without its attributes causing an error.
    SAXReadBytes("<AdjustList ID=\"x\"><StdAdjust ID=\"0\" Code=\"\" Name=\"n\" Expr=\"\"></StdAdjust></AdjustList>", &list);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.GetID(), "0");
}

// Covers the list operations. A wrong kind or a null is refused quietly with -1, a wrong owner
// raises, and an index out of range is ignored by Delete but raises in Move.
TEST(Adjust, ListsTakeOnlyTheirOwnItemsAndCheckTheirOwner)
{
    TCaAdjustList list;
    TCaAutoAdjust wrongKind;
    // The owner is right on purpose, so that the refusal can come from the kind of the item alone.
    wrongKind.SetOwner(&list);
    // The item lives on the stack; a list that accepted it would later delete memory it may not
    // free.
    EXPECT_EQ(list.Add(&wrongKind), -1);
    EXPECT_EQ(list.Add(nullptr), -1);
    list.Insert(0, &wrongKind);
    EXPECT_EQ(list.Count(), 0);

    // The owner must be the list (the caller keeps an item the list refused).
    auto stray = std::make_unique<TCaAdjust>();
    // The plain pointer leaves ownership with the unique_ptr, which frees the item after the
    // refusal.
    EXPECT_THROW(list.Add(stray.get()), EAssertionFailed);
    EXPECT_EQ(list.Count(), 0);

    TCaAdjust* first = AddNew<TCaAdjustList, TCaAdjust>(list);
    first->SetName(QStringLiteral("first"));
    auto inserted = std::make_unique<TCaAdjust>();
    inserted->SetOwner(&list);
    inserted->SetName(QStringLiteral("inserted"));
    // A negative index appends: with one item present, -5 puts the new one at index 1, behind
    // "first".
    list.Insert(-5, std::move(inserted));
    EXPECT_EQ(list.Item(1)->GetName(), "inserted");
    list.Move(1, 0);
    EXPECT_EQ(list.Item(0)->GetName(), "inserted");
    // With two items the valid targets are 0 and 1, so 2 raises.
    EXPECT_THROW(list.Move(0, 2), EListError);
    list.Delete(2);
    list.Delete(-1);
    EXPECT_EQ(list.Count(), 2);

    // Remove and Extract of things that are no base items raise with the list's message.
    TObject notAnItem;
    TCaStdAdjustList standards;
    TCaAutoAdjustList automatic;
    // Pairs each list with the class name its message starts with; the rest of the message is the
    // same for the three.
    const std::pair<TCaAdjustListBase*, const char*> lists[] = {
        {&list, "TCaAdjustList"}, {&standards, "TCaStdAdjustList"}, {&automatic, "TCaAutoAdjustList"}};
    for (const auto& [l, name] : lists) {
        const QString message = QString::fromUtf8(name) + QStringLiteral("的子项必须是TCaBaseItem或其派生类!");
        for (const bool remove : {true, false})
            try {
                if (remove)
                    (void)l->Remove(&notAnItem);
                else
                    (void)l->Extract(&notAnItem);
                // Reached if the call above returned normally, which would otherwise pass
                // unnoticed.
                ADD_FAILURE() << name << " raised nothing";
            } catch (const EInvalidCast& e) {
                EXPECT_EQ(e.Message(), message);
            }
    }
    // The automatic adjustment is a base item, so there is no cast error; it is simply not found,
    // which gives -1.
    EXPECT_EQ(list.Remove(&wrongKind), -1);
    // Extract hands the item back to the caller, so the unique_ptr has to free it.
    std::unique_ptr<TObject> taken(list.Extract(first));
    EXPECT_EQ(taken.get(), first);
    EXPECT_EQ(list.Count(), 1);
    // Remove answers the index the item had, here 0.
    EXPECT_EQ(list.Remove(list.Item(0)), 0);
    EXPECT_EQ(list.Count(), 0);
}

// Assigning a list replaces the content by copies when both lists have the same class, and does
// nothing otherwise.
TEST(Adjust, AssignCopiesTheItemsOfAListOfTheSameClass)
{
    TCaAdjustList source;
    AddNew<TCaAdjustList, TCaAdjust>(source)->AssignAutoAdjust(NewAutoAdjust(QStringLiteral("35")).get());
    TCaStdAdjust standard;
    standard.SetName(QStringLiteral("std"));
    AddNew<TCaAdjustList, TCaAdjust>(source)->AssignStdAdjust(&standard);

    TCaAdjustList copy;
    // This item must disappear: the count afterwards is 2, not 3.
    AddNew<TCaAdjustList, TCaAdjust>(copy)->SetName(QStringLiteral("old"));
    copy.Assign(&source);
    ASSERT_EQ(copy.Count(), 2);
    for (int i = 0; i < 2; ++i) {
        // The copies have to belong to the new list and be objects of their own, or both lists
        // would free the same items.
        EXPECT_EQ(copy.Item(i)->GetOwner(), &copy);
        EXPECT_NE(copy.Item(i), source.Item(i));
    }
    // Comparing the written texts covers the fields, the type letters and the order in one step.
    EXPECT_EQ(Write(copy), Write(source));

    TCaStdAdjustList other;
    AddNew<TCaStdAdjustList, TCaStdAdjust>(other);
    // The old items stay as well, so the class has to be checked before the list is emptied.
    copy.Assign(&other);
    EXPECT_EQ(copy.Count(), 2) << "a list of another class leaves the items";
}
