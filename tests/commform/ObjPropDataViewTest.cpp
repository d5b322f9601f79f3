// The property-row data view: rows made for it only, reads and writes through the data
// object's property access, insertion, binding every published property, and equality.
#include "CommForm/data/unObjPropDataView.h"
#include "CommForm/data/unPlainDataView.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "TestSupport.h"
#include <gtest/gtest.h>

namespace {

// One text and one number that can be written, and one property without a setter; their order here
// is the order the binding test expects.
class TSurveyLike : public TBaseItem {
    Q_GADGET
    CA_CLASS(TSurveyLike, TBaseItem)
    Q_PROPERTY(QString Address READ GetAddress WRITE SetAddress)
    Q_PROPERTY(double Date READ GetDate WRITE SetDate)
    Q_PROPERTY(QString Fixed READ GetFixed)
public:
    QString GetAddress() const { return FAddress; }
    void SetAddress(const QString& Value) { FAddress = Value; }
    double GetDate() const { return FDate; }
    void SetDate(double Value) { FDate = Value; }
    QString GetFixed() const { return QStringLiteral("F"); }

private:
    QString FAddress;
    double FDate = 0;
};

// A data object without property access.
class TPlainObject : public TObject {
    CA_CLASS(TPlainObject, TObject)
};

TEST(ObjPropDataViewTest, ARowMadeForAnotherViewFailsAtOnce)
{
    TPlainDataView plain;
    try {
        TPropRowItem row(&plain);
        FAIL() << "no exception";
    } catch (const ECaException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("TPropRowItem的FViewOwner必须是TObjPropDataView"));
    }
    // A null owner is refused like a view of another class, so a row that exists has a
    // TObjPropDataView behind it.
    EXPECT_THROW(TPropRowItem(nullptr), ECaException);
}

TEST(ObjPropDataViewTest, RowsReadAndWriteTheDataObjectsPropertyByAnyCase)
{
    TObjPropDataView view;
    // The name is given in small letters while the class declares Address, and the reads and
    // writes below still reach it.
    ASSERT_EQ(view.AddPropRow(QStringLiteral("address"), QStringLiteral("地点")), 0);
    auto* row = dynamic_cast<TPropRowItem*>(view.GetItem(0));
    ASSERT_TRUE(row);
    // No data object: an empty text, and writing does nothing.
    EXPECT_EQ(row->ReadPropValue(), QVariant(QString()));
    EXPECT_EQ(row->SetProp(QStringLiteral("PropValue"), QStringLiteral("x")), 0);

    TSurveyLike data;
    view.SetDataObject(&data);
    QVariant value;
    // PropValue goes through the row to the property it names in the view's data object, so it is
    // the setter of data that runs; Caption further down is the row's own.
    EXPECT_EQ(row->SetProp(QStringLiteral("PropValue"), QStringLiteral("福州")), 0);
    EXPECT_EQ(data.GetAddress(), QStringLiteral("福州"));
    EXPECT_EQ(row->GetProp(QStringLiteral("PropValue"), value), 0);
    EXPECT_EQ(value, QVariant(QStringLiteral("福州")));
    EXPECT_EQ(row->GetProp(QStringLiteral("Caption"), value), 0);
    EXPECT_EQ(value, QVariant(QStringLiteral("地点")));
    // A property the object cannot write answers failure, not success.
    row->SetPropName(QStringLiteral("Fixed"));
    EXPECT_NE(row->SetProp(QStringLiteral("PropValue"), QStringLiteral("G")), 0);
    EXPECT_EQ(row->ReadPropValue(), QVariant(QStringLiteral("F")));

    TPlainObject plain;
    view.SetDataObject(&plain);
    // The row still names Fixed, which TPlainObject does not have, and the read gives an empty
    // text as it does without a data object.
    EXPECT_EQ(row->ReadPropValue(), QVariant(QString()));
}

TEST(ObjPropDataViewTest, AddPropRowInsertsOrAppendsOutsideTheRows)
{
    TObjPropDataView view;
    // Index -1 and an index past the end both append. Traced: a, then a b, then c in front gives c
    // a b, 7 appends d, and e at 2 gives c a e b d.
    struct {
        const char* Name;
        int Index;
    } const steps[] = {{"a", -1}, {"b", -1}, {"c", 0}, {"d", 7}, {"e", 2}};
    for (const auto& s : steps)
        EXPECT_EQ(view.AddPropRow(QString::fromLatin1(s.Name), QString(), s.Index), 0);
    QStringList names;
    for (int i = 0; i < view.Count(); ++i)
        names << dynamic_cast<TPropRowItem*>(view.GetItem(i))->GetPropName();
    EXPECT_EQ(names, QStringList({"c", "a", "e", "b", "d"}));
    EXPECT_EQ(view.GetDataViewName(), QStringLiteral("TObjPropDataView"));
    EXPECT_EQ(view.GetViewDataString(), QString());
    EXPECT_EQ(view.SetViewDataString(QStringLiteral("x")), 0);
}

TEST(ObjPropDataViewTest, BindingListsEveryPublishedPropertyInDeclarationOrder)
{
    TObjPropDataView view;
    view.AddPropRow(QStringLiteral("Address"), QStringLiteral("地点"));
    EXPECT_EQ(view.DataViewBind(), -1);
    // Binding without a data object answers -1 and still empties the view, so the row added by
    // hand is gone.
    EXPECT_EQ(view.Count(), 0);

    TSurveyLike data;
    view.SetDataObject(&data);
    view.AddPropRow(QStringLiteral("Address"), QStringLiteral("地点"));
    ASSERT_EQ(view.DataViewBind(), 0);
    QStringList names, captions;
    for (int i = 0; i < view.Count(); ++i) {
        auto* row = dynamic_cast<TPropRowItem*>(view.GetItem(i));
        names << row->GetPropName();
        captions << row->GetCaption();
    }
    // The base item's properties come first, then the class's own.
    EXPECT_EQ(names, QStringList({"Selected", "Tag", "Expanded", "Address", "Date", "Fixed"}));
    // The row added with the caption 地点 was dropped by the binding too; each new row takes the
    // property's name as its caption.
    EXPECT_EQ(captions, names);
}

TEST(ObjPropDataViewTest, RowsAreEqualWithTheSamePropertyNameAndValue)
{
    TSurveyLike data;
    data.SetAddress(QStringLiteral("A"));
    TObjPropDataView one, other;
    one.SetDataObject(&data);
    other.SetDataObject(&data);
    // Each row belongs to the view that made it and reads that view's data object, so the two can
    // differ in value under the same property name.
    TPropRowItem* a = one.CreateRowItem();
    TPropRowItem* b = other.CreateRowItem();
    a->SetPropName(QStringLiteral("Address"));
    b->SetPropName(QStringLiteral("Address"));
    b->SetCaption(QStringLiteral("another caption"));
    EXPECT_TRUE(a->Equals(b));
    // Reading finds a property in any case, but equality compares the names as written, although
    // both still mean the same Address.
    b->SetPropName(QStringLiteral("ADDRESS"));
    EXPECT_FALSE(a->Equals(b)) << "the property name compares with its case";
    TSurveyLike second;
    second.SetAddress(QStringLiteral("B"));
    other.SetDataObject(&second);
    b->SetPropName(QStringLiteral("Address"));
    EXPECT_FALSE(a->Equals(b));
    EXPECT_FALSE(a->Equals(&data));
}

} // namespace
#include "ObjPropDataViewTest.moc"
