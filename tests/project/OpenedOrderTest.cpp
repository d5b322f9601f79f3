// The calculation order of an opened project's components: lists of one set share orders, and
// each must still take the order a sort of the texts it shows gives, also after edits.
#include "RealProjectSupport.h"
#include "BusiModel/component_sets/unComponentSetsRegistry.h"
#include "BusiModel/components/unCaParamConsts.h"
#include "BusiModel/components/unComponentsRegistry.h"
#include "BusiModel/project/unCaDocument.h"
#include "BusiModel/shapes/unCaShapeLine.h"
#include "BusiModel/shapes/unCaShapePoint.h"
#include "ParamOrderSupport.h"
#include <QTemporaryDir>

namespace {

class OpenedOrderTest : public CountedGUIDProjectTest {
protected:
    static void SetUpTestSuite()
    {
        CountedGUIDProjectTest::SetUpTestSuite();
        RegisterComponentClasses();
        RegisterComponentSetsClasses();
    }

    // Two sets whose templates' numbers name each other, their components interleaved; some
    // components show a name or a location with a bracket.
    QString SaveProject()
    {
        const QString folder = FDir.path() + QStringLiteral("/工程");
        TCaDocument doc;
        TCaProject& prj = *doc.GetDataObj();
        TCaBluePrint* page = AddPage(prj, QStringLiteral("1层平面图"));
        TCaComponentSet* sets[] = {AddSet(prj, QStringLiteral("JDG20"), QStringLiteral("线")),
                                   AddSet(prj, QStringLiteral("吸顶灯"), QStringLiteral("点"))};
        const std::pair<const char*, const char*> numbers[2][4] = {
            {{"A", "[D]+1"}, {"B", "[C]"}, {"C", "1"}, {"D", "[B]*2"}},
            {{"A", "[B]"}, {"B", "3"}, {"X", "[A]+[B]"}, {"D", "[X]"}},
        };
        for (int s = 0; s < 2; ++s) {
            TCaCompParamList* params = sets[s]->GetTemplateComponent(0)->GetParamList();
            for (const auto& [code, expr] : numbers[s])
                params->AddParam(code, code, expr, false, "", ptNumber, pitCommon, etEditBox);
        }
        for (int i = 0; i < 14; ++i) {
            const int s = i % 5 == 3 ? 1 : 0;
            TCaComponent* comp = Place(prj, sets[s]);
            if (i == 4)
                comp->SetLocation(QStringLiteral("[B]轴"));
            if (i == 6)
                comp->SetName(QStringLiteral("配管[C]"));
            if (s == 1)
                Draw(comp, page, TCaShapePoint::StaticClass(), {{i * 10.0, 1}});
            else
                Draw(comp, page, TCaShapeLine::StaticClass(), {{0, i * 1.0}, {i * 100.0 + 50, i * 1.0}});
        }
        SaveAs(doc, folder);
        return folder;
    }

    static std::vector<TCaComponent*> Components(TCaProject& APrj)
    {
        std::vector<TCaComponent*> comps;
        auto* list = Supports<IList>(APrj.GetCaComponentList());
        for (int i = 0; list && i < list->Count(); ++i)
            if (auto* comp = dynamic_cast<TCaComponent*>(list->GetItem(i)))
                comps.push_back(comp);
        return comps;
    }

    // After a calculation, every list's order against a sort of the texts its parameters show.
    static void ExpectPlainOrders(TCaProject& APrj, const char* AStage)
    {
        SCOPED_TRACE(AStage);
        (void)APrj.Calc();
        for (TCaComponent* comp : Components(APrj)) {
            SCOPED_TRACE(comp->GetName().toStdString());
            const TParamOrders orders = ParamOrdersOf(*comp->GetParamList());
            EXPECT_EQ(orders.Held, orders.Plain);
        }
    }

    QTemporaryDir FDir;
};

TEST_F(OpenedOrderTest, OpenedListsOrderAsTheirOwnTextsSayBeforeAndAfterEdits)
{
    const QString folder = SaveProject();
    TCaDocument doc;
    QString message;
    ASSERT_EQ(OpenProjectDocument(doc, folder + u'/' + TCaDocument::MainFileName, QString(), nullptr, message), orOpened)
        << message.toStdString();
    TCaProject& prj = *doc.GetDataObj();
    const std::vector<TCaComponent*> comps = Components(prj);
    ASSERT_EQ(comps.size(), 14u);
    const auto value = [](TCaComponent* AComp, const char* ACode) {
        return AComp->GetParamList()->GetItemByCode(QString::fromUtf8(ACode))->GetParamValue();
    };
    prj.Notify(nullptr, downMsg);
    ExpectPlainOrders(prj, "opened");
    EXPECT_EQ(value(comps[0], "A"), 3);
    EXPECT_EQ(value(comps[3], "D"), 6);

    // A text another parameter names, changed in one component of each set, right after a
    // component of equal texts whose order was dropped (it takes up the shared one again);
    // a location and a name that now name a parameter.
    comps[1]->GetParamList()->Move(0, 1);
    comps[1]->GetParamList()->Move(1, 0);
    comps[2]->GetParamList()->GetItemByCode(QStringLiteral("B"))->SetParamExpr(QStringLiteral("5"));
    comps[8]->GetParamList()->GetItemByCode(QStringLiteral("B"))->SetParamExpr(QStringLiteral("[A]"));
    comps[5]->SetLocation(QStringLiteral("[D]"));
    comps[9]->SetName(QStringLiteral("配管[A]"));
    prj.Notify(nullptr, downMsg);
    ExpectPlainOrders(prj, "edited");
    EXPECT_EQ(value(comps[2], "A"), 11);
    EXPECT_EQ(value(comps[0], "A"), 3);
    EXPECT_EQ(value(comps[3], "D"), 6);

    // Edited back, they order as the others again.
    comps[2]->GetParamList()->GetItemByCode(QStringLiteral("B"))->SetParamExpr(QStringLiteral("[C]"));
    comps[8]->GetParamList()->GetItemByCode(QStringLiteral("B"))->SetParamExpr(QStringLiteral("3"));
    prj.Notify(nullptr, downMsg);
    ExpectPlainOrders(prj, "edited back");
    EXPECT_EQ(value(comps[2], "A"), 3);
    EXPECT_EQ(value(comps[8], "D"), 6);
    doc.GetDataObjFileLocker()->UnLockFile();
}

} // namespace
