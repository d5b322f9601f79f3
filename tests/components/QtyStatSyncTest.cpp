// The quantity lines of a project component follow a changed result parameter.
#include "ComponentCalcSupport.h"
#include "BusiModel/components/unCaCompSummaryIntf.h"
#include <QScopeGuard>

namespace {

// A quantity line that records the sum codes it is given.
class TStatLine : public TCaBaseItem, public ICaCompQtyStat {
    Q_GADGET
    CA_CLASS(TStatLine, TCaBaseItem)
public:
    TObject* GetStatItem() const override { return nullptr; }
    void SetStatItem(TObject*) override { }
    void AssignSumCode(const QString& ACode) override
    {
        Assigned.append(ACode);
        SumCode = ACode;
    }
    void GetAllQtyStatItems(QList<TObject*>& AList) override { AList.append(this); }
    QString GetSumCode() const override { return SumCode; }
    QString GetQtyExpr() const override { return QtyExpr; }
    void GenSubStatQty() override { }
    QString SumCode;
    QString QtyExpr;
    QStringList Assigned;
};

} // namespace

// The component's quantity lines are made by this class name.
class TCaCompQtyStatList : public TTestItemList {
    Q_GADGET
    CA_CLASS(TCaCompQtyStatList, TTestItemList)
};

namespace {

class QtyStatSyncTest : public ComponentCalcTest { };

TEST_F(QtyStatSyncTest, LinesNamingAResultParameterTakeItsCodeOrNameAgain)
{
    ASSERT_GE(BaseItemFactory().RegisterClass<TCaCompQtyStatList>(), 0);
    const auto unregister = qScopeGuard([] { BaseItemFactory().UnregisterClass(TCaCompQtyStatList::StaticClass()); });
    TCaComponent* comp = CompOf(nullptr, QStringLiteral("管"));
    auto* lines = dynamic_cast<TCaCompQtyStatList*>(comp->GetCompQtyStatList());
    ASSERT_NE(lines, nullptr);
    const auto line = [&](const char* ASumCode, const char* AQtyExpr) {
        TStatLine* l = lines->AddNew(std::make_unique<TStatLine>());
        l->SumCode = QString::fromUtf8(ASumCode);
        l->QtyExpr = QString::fromUtf8(AQtyExpr);
        return l;
    };
    TStatLine* byName = line("长度", "1");
    TStatLine* byCodeSame = line("l", "5");
    TStatLine* byCode = line("L", "2");
    TStatLine* other = line("X", "1");
    TCaCompParam* length = comp->GetParamList()->AddParam(QStringLiteral("L"), QStringLiteral("长度"), QStringLiteral("1"), false,
                                                          QStringLiteral("结果"), ptNumber, pitCommon, etEditBox);
    TCaCompParam* plain = comp->GetParamList()->AddParam(QStringLiteral("X"), QStringLiteral("X"), QStringLiteral("1"), false,
                                                         QStringLiteral("计算参数"), ptNumber, pitCommon, etEditBox);
    length->SetName(QStringLiteral("长度"));
    for (TStatLine* l : {byName, byCodeSame, byCode, other})
        l->Assigned.clear();
    length->SetParamExpr(QStringLiteral("5"));
    EXPECT_EQ(byName->Assigned, QStringList{QStringLiteral("长度")});
    EXPECT_TRUE(byCodeSame->Assigned.isEmpty()) << "its expression is the parameter's";
    EXPECT_EQ(byCode->Assigned, QStringList{QStringLiteral("L")});
    EXPECT_TRUE(other->Assigned.isEmpty());
    plain->SetParamExpr(QStringLiteral("7"));
    EXPECT_TRUE(other->Assigned.isEmpty()) << "only result parameters resynchronise";
}

} // namespace

#include "QtyStatSyncTest.moc"
