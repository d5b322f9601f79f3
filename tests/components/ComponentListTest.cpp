// Component lists: two-level lookups, the property sort, calculation, saving into a folder,
// and the template list with its element.
#include "BaseComponentSupport.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unCaSAXHandler.h"
#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

namespace {
class TFailingComponent : public TCaBasePrjComp {
    CA_CLASS(TFailingComponent, TCaBasePrjComp)
public:
    int Calc() override
    {
        // Counted before the failure is returned, so the number shows attempts and not successes.
        ++Calcs;
        return -1;
    }
    int Calcs = 0;
};

// A list stored as a file of its own.
class TFileComponentList : public TCaBaseComponentList {
    CA_CLASS(TFileComponentList, TCaBaseComponentList)
public:
    // The file name follows the list's GUID, so the test has to ask the list for it when it opens
    // the file.
    QString GetStorageFileName() const override { return GetGUID() + QStringLiteral(".xml"); }
    QString GetStorageNodeName() const override { return QStringLiteral("CompList"); }
    int WriteToStream(QIODevice* Stream) override
    {
        // Writing the count lets the test see that the list was filled when it was saved: one
        // component gives N="1".
        WriteText(Stream, QStringLiteral("<CompList N=\"%1\"></CompList>").arg(Count()));
        return 0;
    }
};

// Returns the XML of an object as bytes, so that two objects can be compared by what they would
// store.
QByteArray Written(TObject* AObj)
{
    QBuffer buf;
    buf.open(QIODevice::WriteOnly);
    EXPECT_EQ(SaveToXMLStream(AObj, &buf), 0);
    return buf.data();
}
} // namespace

TEST_F(BaseComponentTest, LookupsSearchTwoLevelsOnly)
{
    TCaBasePrjComp* first = AddComp(FList, QStringLiteral("甲"));
    TCaBasePrjComp* second = AddComp(FList, QStringLiteral("乙"));
    // This 丙 lies below 乙, and another 丙 follows on the top level. The shared name shows the
    // search order.
    TCaBasePrjComp* sub = AddComp(second, QStringLiteral("丙"));
    TCaBasePrjComp* third = AddComp(FList, QStringLiteral("丙"));
    TCaBasePrjComp* deep = AddComp(sub, QStringLiteral("丁"));
    first->SetCode(QStringLiteral("k1"));
    deep->SetCode(QStringLiteral("K9"));
    deep->SetCompCode(QStringLiteral("c9"));
    sub->SetCompCode(QStringLiteral("C2"));

    // The search enters the sub-components of 乙 before it moves on to the next top-level item, so
    // the nested 丙 wins.
    EXPECT_EQ(FList->GetComponentByName(QStringLiteral("丙")), sub);
    // The index search looks at the top level alone and therefore finds the other 丙, at 2.
    EXPECT_EQ(FList->IndexOfName(QStringLiteral("丙")), 2);
    EXPECT_EQ(FList->GetComponentByName(QStringLiteral("丁")), nullptr);
    EXPECT_EQ(FList->GetComponentByCode(QStringLiteral("K1")), first);
    // Depth is the reason for nullptr here, not case: "K1" has just matched "k1", but this
    // component lies on the third level.
    EXPECT_EQ(FList->GetComponentByCode(QStringLiteral("k9")), nullptr);
    EXPECT_EQ(FList->GetComponentByCompCode(QStringLiteral("c2")), sub);
    // The component with this code is a sub-component and has no index in the list itself.
    EXPECT_EQ(FList->IndexOfCompCode(QStringLiteral("c2")), -1);
    // A name path goes down one level per segment, so it reaches the third level that the plain
    // lookups leave out.
    EXPECT_EQ(FList->GetComponentByNamePath(QStringLiteral("乙\\丙\\丁")), deep);

    EXPECT_EQ(FList->GetCompObjByID_Recusly(third->GetID()), static_cast<IScript*>(third));
    EXPECT_EQ(FList->GetCompObjByID_Recusly(sub->GetID()), static_cast<IScript*>(sub));
    // Despite the method's name, the third level is not searched.
    EXPECT_EQ(FList->GetCompObjByID_Recusly(deep->GetID()), nullptr);
}

TEST_F(BaseComponentTest, SortByTextThenDescendingNumber)
{
    struct TItem {
        const char* Code;
        TCaCompDirection Direction;
    } items[] = {{"b", cdHorizontal}, {"a", cdVertical}, {"a", cdSlant}, {"B", cdNone}, {"a", cdHorizontal}};
    for (const TItem& it : items) {
        TCaBasePrjComp* comp = AddComp(FList, QString::fromUtf8(it.Code));
        comp->SetCode(QString::fromUtf8(it.Code));
        comp->SetCompDirect(it.Direction);
    }
    // Each flag belongs to the property at the same position: 0 sorts Code ascending, 0xFFFFFFFF
    // sorts CompDirect descending.
    FList->Sort({QStringLiteral("Code"), QStringLiteral("CompDirect")}, {0, 0xFFFFFFFFu});
    QStringList order;
    for (int i = 0; i < FList->Count(); ++i)
        order << FList->GetComp(i)->GetCode() + QString::number(FList->GetComp(i)->GetCompDirect());
    // "B" comes before "a", so text is compared with case by character code. The three "a" entries
    // tie on Code and are ordered by direction: 2, 1, 0.
    EXPECT_EQ(order, (QStringList{"B3", "a2", "a1", "a0", "b0"}));

    // An unknown property compares equal: the order stays.
    FList->Sort({QStringLiteral("NoSuchProperty")}, {1});
    EXPECT_EQ(FList->GetComp(0)->GetCode(), QStringLiteral("B"));
}

TEST_F(BaseComponentTest, CalculationGoesOnPastAFailureAndEndsCalculated)
{
    auto failing = std::make_unique<TFailingComponent>();
    failing->SetOwner(FList);
    TFailingComponent* bad = failing.get();
    // Index 0 matters: the failing component is calculated first, so the good one shows whether
    // the list went on after -1.
    ASSERT_EQ(FList->Add(std::move(failing)), 0);
    TCaBasePrjComp* good = AddComp(FList, QStringLiteral("ok"));
    EXPECT_EQ(FList->Calc(), 0);
    EXPECT_TRUE(FList->Calced());
    EXPECT_TRUE(good->Calced());
    EXPECT_EQ(bad->Calcs, 1);
    // The message clears the component's calculated flag but not the list's, so the next Calc
    // returns 0 without touching the component.
    good->Notify(good, upMsg);
    EXPECT_EQ(FList->Calc(), 0);   // calculated lists calculate nothing
    EXPECT_FALSE(good->Calced());
    // Clearing the list's own flag is what starts a new run, and the failing component is then
    // tried a second time.
    FList->SetCalced(false);
    EXPECT_EQ(FList->Calc(), 0);
    EXPECT_TRUE(good->Calced());
    EXPECT_EQ(bad->Calcs, 2);
}

TEST_F(BaseComponentTest, ListOperationsAndTheirMessages)
{
    TTestItem item;
    EXPECT_EQ(FList->Add(&item), -1);
    // Add reports the refusal with -1, while Insert has no result and leaves the list as it was.
    FList->Insert(0, &item);
    EXPECT_EQ(FList->Count(), 0);
    // Caught by hand and not with EXPECT_THROW because the message text is compared too.
    try {
        FList->Remove(nullptr);
        FAIL();
    } catch (const ECaException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("TCaBaseComponentList的子项必须是TCaBaseItem或其派生类!"));
    }
    try {
        FList->Extract(nullptr);
        FAIL();
    } catch (const ECaException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("TCaComponentList的子项必须是TCaBaseItem或其派生类!"));
    }
    AddComp(FList, QStringLiteral("a"));
    // An index out of range is ignored here, whereas the template list below throws on one.
    FList->Delete(7);
    EXPECT_EQ(FList->Count(), 1);
    FList->Clear();
    EXPECT_EQ(FList->Count(), 0);
    EXPECT_THROW((void)FList->SaveToFilePath(QStringLiteral("/tmp/")), ECaException);
    EXPECT_TRUE(FList->IsModified());
    EXPECT_FALSE(FList->GetGUID().isEmpty());
}

TEST_F(BaseComponentTest, SavesIntoAFolderThroughTheStorageOperator)
{
    QTemporaryDir dir;
    TFileComponentList list;
    list.SetOwner(FPrj.get());
    auto comp = std::make_unique<TCaBasePrjComp>();
    comp->SetOwner(&list);
    list.Add(std::move(comp));
    // The subfolder does not exist in the new temporary directory, so saving has to create it. The
    // closing slash is needed because the file name is appended directly below.
    const QString folder = dir.path() + QStringLiteral("/构件库/");
    EXPECT_EQ(list.SaveToFilePath(folder), 0);
    EXPECT_EQ(list.GetLoadSavePath(), folder);
    QFile file(folder + list.GetStorageFileName());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("<CompList N=\"1\"></CompList>"));
    // The list is emptied and detached from the project before the local object is destroyed.
    list.Clear();
    list.SetOwner(nullptr);
}

TEST_F(BaseComponentTest, TemplateListKeepsOrderThroughItsElement)
{
    TCaTemplateComponentList list;
    list.SetOwner(FPrj.get());
    // The names are added in an order that is not sorted, so a list that reordered them would
    // show.
    for (const char* name : {"丙", "甲", "乙"}) {
        auto temp = std::make_unique<TCaTemplateComponent>();
        temp->SetName(QString::fromUtf8(name));
        temp->SetTemplateGUID(QStringLiteral("{%1}").arg(QString::fromUtf8(name)));
        temp->SetOwner(&list);
        ASSERT_GE(list.Add(std::move(temp)), 0);
    }
    auto plain = std::make_unique<TCaBasePrjComp>();
    plain->SetOwner(&list);
    // An ordinary component is refused, which is why three items are expected after reading and
    // not four.
    EXPECT_EQ(list.Add(std::move(plain)), -1);

    const QByteArray first = Written(&list);
    EXPECT_TRUE(first.startsWith("<TempCompList ID=\"")) << first.constData();
    TCaTemplateComponentList read;
    read.SetOwner(FPrj.get());
    SAXReadBytes(first, &read);
    ASSERT_EQ(read.Count(), 3);
    EXPECT_EQ(static_cast<TCaBaseItem*>(read.GetItem(0))->GetName(), QStringLiteral("丙"));
    EXPECT_EQ(static_cast<TCaBaseItem*>(read.GetItem(2))->GetName(), QStringLiteral("乙"));
    EXPECT_EQ(read.GetID(), list.GetID());
    // Comparing all the bytes also covers attributes that are not checked one by one.
    EXPECT_EQ(Written(&read), first);

    // Equal templates by code, name, parameters and sub-components.
    TCaTemplateComponent probe;
    // The probe gets no template GUID and still counts as equal, so the GUID plays no part in the
    // comparison.
    probe.SetName(QStringLiteral("乙"));
    EXPECT_TRUE(list.ExistEqualItem(&probe));
    probe.SetName(QStringLiteral("丁"));
    EXPECT_FALSE(list.ExistEqualItem(&probe));
    TCaBasePrjComp notTemplate;
    notTemplate.SetName(QStringLiteral("乙"));
    // The same name is not enough: an item that is no template equals none in the list.
    EXPECT_FALSE(list.ExistEqualItem(&notTemplate));
    EXPECT_FALSE(TCaTemplateComponentList().ExistEqualItem(&probe));

    list.FixedCompDirect();
    // The count of 1 shows that the list passed the call on to this template exactly once.
    EXPECT_EQ(static_cast<TCaTemplateComponent*>(list.GetItem(1))->FixedCount, 1);
    EXPECT_THROW(list.Delete(9), ECaException);
    list.Clear();
    read.Clear();
    list.SetOwner(nullptr);
    read.SetOwner(nullptr);
}
