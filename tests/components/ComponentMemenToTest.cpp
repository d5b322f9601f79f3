// Undo of a project component: the snapshot with and without its parameters, the rebuilt
// sub-components and the component filed again with its set, template, summary line and loop.
#include "SectionTestSupport.h"
#include "BusiModel/components/unCaCompSummaryIntf.h"
#include "BusiModel/components/unCaComponentMemenTo.h"
#include "BusiModel/components/unCaLoopIntf.h"
#include <algorithm>

namespace {

// The sets, summary lines and loops live above the components; these keep plain pointers to
// the components filed with them, as the real ones do.
struct TFiled {
    std::vector<TObject*> Comps;
    bool Has(const TObject* AComp) const { return std::find(Comps.begin(), Comps.end(), AComp) != Comps.end(); }
    int IndexOf(const TObject* AComp) const
    {
        auto it = std::find(Comps.begin(), Comps.end(), AComp);
        return it == Comps.end() ? -1 : int(it - Comps.begin());
    }
    void Add(TObject* AComp)
    {
        // Filing twice leaves one entry at its first position.
        if (!Has(AComp))
            Comps.push_back(AComp);
    }
    // Returns the position the component had, or -1 if it was not filed, which lets the list
    // methods below pass the result straight on.
    int Remove(TObject* AComp)
    {
        const int index = IndexOf(AComp);
        if (index >= 0)
            Comps.erase(Comps.begin() + index);
        return index;
    }
};

// Joins the list interface and the set interface over one store: the list methods forward to
// TFiled, so a component filed through either way in appears in Comps.
class TRegSet : public TCaBaseItem, public IList, public ICaPrjCompSet, public TFiled {
public:
    // The set as its components see it.
    QString GetOriCompSpec() const override { return QString(); }
    bool GetIsCrossingPipe() const override { return false; }
    qint32 GetCompColor() const override { return 0; }
    void SetCompColor(qint32) override { }
    void SetIsOverHeight() override { }
    TCompSetSoure GetCompSetSoure() const override { return ctSysStore; }
    bool IsWiderLine() const override { return false; }

    int Add(TObject* AObj) override
    {
        // The qualified name reaches the store; a plain Add would call this override again.
        TFiled::Add(AObj);
        // Looked up after the call, so a component filed earlier gets its existing index back.
        return IndexOf(AObj);
    }
    // The position is ignored and the component goes to the end.
    void Insert(int, TObject* AObj) override { TFiled::Add(AObj); }
    void Delete(int index) override { Comps.erase(Comps.begin() + index); }
    int Remove(TObject* AObj) override { return TFiled::Remove(AObj); }
    TObject* Extract(TObject* AObj) override { return TFiled::Remove(AObj) >= 0 ? AObj : nullptr; }
    void Move(int, int) override { }
    void Clear() override { Comps.clear(); }
    int Count() const override { return int(Comps.size()); }
    int IndexOf(const TObject* AObj) const override { return TFiled::IndexOf(AObj); }
    // at() throws on a bad index. A negative one becomes a huge size_t and throws as well.
    TObject* GetItem(int index) const override { return Comps.at(size_t(index)); }
    void Sort(const QStringList&, const QList<quint32>&) override { }
};

class TRegTemplate : public TCaBasePrjComp, public ICaTemplateComponent, public TFiled {
public:
    // Left empty, so this template hands no direction to the components filed with it.
    void FixedCompDirect() override { }
    void AddPrjComp(TObject* AComp) override { TFiled::Add(AComp); }
    void RemovePrjComp(TObject* AComp) override { TFiled::Remove(AComp); }
};

class TRegSummary : public TCaBaseItem, public ICaCompSummary, public TFiled {
public:
    void RemoveRelatedComp(TObject* AComp) override { TFiled::Remove(AComp); }
    int CompCount() const override { return int(Comps.size()); }
    int IndexOfComp(const TObject* AComp) const override { return TFiled::IndexOf(AComp); }
    void GenQDEList(QList<TObject*>&) override { }
};

// Files a component into the line of its name, as the summaries file like components together.
class TRegSummaryList : public TTestItemList, public ICaCompSummaryList {
public:
    // Moves a component from its old line to the line of its name, creating that line if none
    // exists, and then stores the line's path in the component.
    void UpdateData(TObject* AComp, bool ACanRemove) override
    {
        auto* comp = dynamic_cast<TCaComponent*>(AComp);
        // The old filing must go first, or a renamed component would stand in two lines. It also
        // has to precede the search, since the set of lines may change with it.
        comp->ClearSummaryCompRelation(false, ACanRemove);
        TRegSummary* line = nullptr;
        for (int i = 0; i < Count() && !line; ++i)
            if (auto* each = dynamic_cast<TRegSummary*>(GetItem(i)); each && each->GetName() == comp->GetName())
                line = each;
        if (!line) {
            // The list owns the new line. Naming it at once lets the next component of the same
            // name find it.
            line = AddNew(std::make_unique<TRegSummary>());
            line->SetName(comp->GetName());
        }
        line->TFiled::Add(comp);
        // The path is the component's way back to its line and is taken when the line already
        // belongs to the list. LineOf resolves it again through the project.
        comp->SetCompSummaryIDPath(line->GetIDPath());
        ++Updates;
    }
    // Counts the calls of UpdateData, so a test can show that a restore filed nothing.
    int Updates = 0;
};

class TRegLoop : public TCaBaseItem, public ICaLoop, public TFiled {
public:
    QString FullLoopCode() const override { return GetName(); }
    // Answers the interface with the path of the item part; the qualification keeps the call from
    // coming back to this override.
    QString GetIDPath() const override { return TCaBaseItem::GetIDPath(); }
    void AddComp(TObject* AComp) override { TFiled::Add(AComp); }
    void RemoveComp(TObject* AComp) override { TFiled::Remove(AComp); }
    bool GetVisible() const override { return true; }
    void SetVisible(bool) override { }
    void SetMainMaterial(TObject*) override { }
    QString GetSpec() const override { return QString(); }
};

class ComponentMemenToTest : public SectionTest {
protected:
    void SetUp() override
    {
        // The base setup must run first because FPrj is used from the next statement on.
        SectionTest::SetUp();
        // AddNew gives the object to the project and returns a plain pointer. The fixture's fields
        // therefore own nothing and are valid while the project lives.
        FSet = FPrj->AddNew(std::make_unique<TRegSet>());
        FTemplate = FPrj->AddNew(std::make_unique<TRegTemplate>());
        // A component filed with a root template shows the template's name.
        FTemplate->SetName(QStringLiteral("配管"));
        FSummaries = FPrj->AddNew(std::make_unique<TRegSummaryList>());
        // Registered before any test creates a component, since joining an owner already files it.
        // The list belongs to the project, so no test has to remove the entry.
        FPrj->FLists.insert(QStringLiteral("CompSummaryList"), FSummaries);
        FLoop = FPrj->AddNew(std::make_unique<TRegLoop>());
        FLoop->SetName(QStringLiteral("WL1"));
    }

    // A root component with two sub-components, each with a parameter, filed everywhere.
    TCaComponent* NewFiledComp()
    {
        TCaComponent* comp = NewComp(QStringLiteral("配管"));
        AddCount(comp, QStringLiteral("3"));
        for (const QString& name : {QStringLiteral("导线"), QStringLiteral("接线盒")}) {
            auto sub = std::make_unique<TCaComponent>();
            // A sub-component built by hand gets its initial parameters here, before the count is
            // added to them.
            sub->GetParamList()->InitCompParam();
            // The root's count is 3 and the sub-components have 4 and 1, so a parameter list
            // restored to the wrong component would show in the expression.
            AddCount(sub.get(), name == QStringLiteral("导线") ? QStringLiteral("4") : QStringLiteral("1"));
            sub->SetName(name);
            sub->SetOwner(comp);
            EXPECT_GE(comp->IOwningList::Add(std::move(sub)), 0);
        }
        // Set, template and loop paths have to be in place before BuildAllRelation, which files
        // the component with what they lead to.
        comp->SetComponentSetIDPath(FSet->GetIDPath());
        comp->SetTempCompIdPath(FTemplate->GetIDPath());
        comp->SetLoopIDPath(FLoop->GetIDPath());
        comp->BuildAllRelation(true, false);
        return comp;
    }
    static void AddCount(TCaComponent* AComp, const QString& AExpr)
    {
        AComp->GetParamList()->AddParam(QStringLiteral("根数"), QStringLiteral("根数"), AExpr, false,
                                        QStringLiteral("计算参数"), ptNumber, pitCommon, etEditBox);
    }
    static QString Expr(TCaComponent* AComp, const QString& ACode)
    {
        TCaCompParam* param = AComp->GetParamList()->GetItemByCode(ACode);
        return param ? param->GetRealParamExpr() : QStringLiteral("<none>");
    }
    static TCaComponent* Sub(TCaComponent* AComp, int AIndex) { return dynamic_cast<TCaComponent*>(AComp->GetItem(AIndex)); }
    // Resolves the stored path anew on each call, so it follows a component that has changed
    // lines. The result is nullptr when the path leads to no summary line.
    TRegSummary* LineOf(TCaComponent* AComp)
    {
        return dynamic_cast<TRegSummary*>(FPrj->FindItemByIDPath(AComp->GetCompSummaryIDPath()));
    }

    TRegSet* FSet = nullptr;
    TRegTemplate* FTemplate = nullptr;
    TRegSummaryList* FSummaries = nullptr;
    TRegLoop* FLoop = nullptr;
};

} // namespace

TEST_F(ComponentMemenToTest, RestoreBringsBackNameExpressionAndDeletedSubComponentAndFilesTheComponentAgain)
{
    TCaComponent* comp = NewFiledComp();
    // These are preconditions: without them, the checks after the restore could pass or fail for
    // the wrong reason.
    ASSERT_TRUE(FSet->Has(comp));
    ASSERT_TRUE(FTemplate->Has(comp));
    ASSERT_TRUE(FLoop->Has(comp));
    ASSERT_NE(LineOf(comp), nullptr);
    const quint32 id = comp->GetIDValue();

    TCaComponentMemenTo snapshot;
    snapshot.MemenTo(comp);
    // The snapshot holds one nested snapshot for each sub-component, and each nested one is owned
    // by it.
    EXPECT_EQ(snapshot.Count(), 2);
    EXPECT_EQ(snapshot.GetOldSummaryIndex(), 0);
    EXPECT_EQ(snapshot.GetItem(0)->GetOwner(), &snapshot);

    // A rename moves the component to the set and template of the new name.
    auto* renamed = FPrj->AddNew(std::make_unique<TRegTemplate>());
    renamed->SetName(QStringLiteral("改名"));
    // The name is changed by way of the template, because a component with a root template shows
    // that template's name. The restore must bring back the link for the old name to return.
    comp->SetTempCompIdPath(renamed->GetIDPath());
    // Files the component under its new name, so the restore starts from a line that differs from
    // the one in the snapshot.
    comp->UpdateCompSummary(false, true);
    ASSERT_EQ(LineOf(comp)->GetName(), QStringLiteral("改名"));
    comp->GetParamList()->SetParamExpr(QStringLiteral("根数"), QStringLiteral("7"));
    // Removes 导线 and leaves 接线盒, so the restore has to put a sub-component back in front of one
    // that still exists.
    comp->Delete(0);
    ASSERT_EQ(comp->Count(), 1);

    snapshot.RestoreTo(comp);
    EXPECT_EQ(comp->GetName(), QStringLiteral("配管"));
    // The ID must survive because ID paths held by other objects lead through it.
    EXPECT_EQ(comp->GetIDValue(), id);
    EXPECT_EQ(Expr(comp, QStringLiteral("根数")), QStringLiteral("3"));
    ASSERT_EQ(comp->Count(), 2);
    // Checked by position: the deleted sub-component returns to index 0 and not to the end.
    EXPECT_EQ(Sub(comp, 0)->GetName(), QStringLiteral("导线"));
    EXPECT_EQ(Sub(comp, 1)->GetName(), QStringLiteral("接线盒"));
    EXPECT_EQ(Expr(Sub(comp, 0), QStringLiteral("根数")), QStringLiteral("4"));
    // The rebuilt sub-component must hang below the component, not below the snapshot it came
    // from.
    EXPECT_EQ(Sub(comp, 0)->GetOwner(), comp);

    // Comparing the whole vector shows that no second or leftover entry remains; Has would not
    // notice one.
    EXPECT_EQ(FSet->Comps, std::vector<TObject*>{comp});
    EXPECT_TRUE(FTemplate->Has(comp));
    EXPECT_TRUE(FLoop->Has(comp));
    EXPECT_EQ(comp->GetLoopIDPath(), FLoop->GetIDPath());
    ASSERT_NE(LineOf(comp), nullptr);
    EXPECT_EQ(LineOf(comp)->GetName(), QStringLiteral("配管"));
    EXPECT_TRUE(LineOf(comp)->Has(comp));
    // The renamed component's line, left empty, went with the registrations.
    QStringList lines;
    for (int i = 0; i < FSummaries->Count(); ++i)
        lines << dynamic_cast<TCaBaseItem*>(FSummaries->GetItem(i))->GetName();
    // Sorted because the order of the lines depends on when each was created. By character code
    // the three names sort as 导线, 接线盒, 配管.
    lines.sort();
    EXPECT_EQ(lines, (QStringList{"导线", "接线盒", "配管"}));
    // The sub-component may be a new object after the restore, so the current pointer is the one
    // looked up in the line.
    EXPECT_TRUE(LineOf(Sub(comp, 0))->Has(Sub(comp, 0))) << "the rebuilt sub-components are filed too";
}

TEST_F(ComponentMemenToTest, ASnapshotWithoutParametersKeepsTheCurrentOnesAndTheSummaryLine)
{
    TCaComponent* comp = NewFiledComp();
    TCaComponentMemenTo snapshot;
    // With false the parameters are left out of the snapshot, and the restore below is given the
    // same flag.
    snapshot.MemenToWithParamList(comp, false);
    comp->SetCompCode(QStringLiteral("X9"));
    comp->GetParamList()->SetParamExpr(QStringLiteral("根数"), QStringLiteral("7"));
    Sub(comp, 1)->GetParamList()->SetParamExpr(QStringLiteral("根数"), QStringLiteral("9"));
    // Read after the changes and just before the restore, so a difference can come only from the
    // restore.
    const int updates = FSummaries->Updates;

    snapshot.RestoreToWithParamList(comp, false);
    // The code was empty when the snapshot was made, so the restore has to overwrite X9 with an
    // empty text and not skip it.
    EXPECT_EQ(comp->GetCompCode(), QString());
    // The expression was 3 at the snapshot and 7 afterwards. Keeping 7 shows that the parameter
    // list was not touched.
    EXPECT_EQ(Expr(comp, QStringLiteral("根数")), QStringLiteral("7")) << "the parameters stay as they are";
    // Rebuilt sub-components keep the parameters a new component starts with.
    ASSERT_EQ(comp->Count(), 2);
    EXPECT_EQ(Sub(comp, 1)->GetName(), QStringLiteral("接线盒"));
    EXPECT_EQ(FSummaries->Updates, updates) << "without the parameters the summary line is not rebuilt";
    // Set and loop still hold the component, although its summary line was not rebuilt.
    EXPECT_TRUE(FSet->Has(comp));
    EXPECT_TRUE(FLoop->Has(comp));
}

TEST_F(ComponentMemenToTest, RestoringASubComponentLeavesItsOwnersRegistrations)
{
    TCaComponent* comp = NewFiledComp();
    TCaComponent* sub = Sub(comp, 0);
    TCaComponentMemenTo snapshot;
    // A sub-component answers the set path of its root. A restore that acted on that path for the
    // sub-component would take the root out of its set, which the checks below rule out.
    snapshot.MemenTo(sub);
    sub->SetName(QStringLiteral("改名"));

    snapshot.RestoreTo(sub);
    EXPECT_EQ(sub->GetName(), QStringLiteral("导线"));
    EXPECT_TRUE(FSet->Has(comp));
    EXPECT_TRUE(FTemplate->Has(comp));
    EXPECT_TRUE(FLoop->Has(comp));
    EXPECT_FALSE(FSet->Has(sub)) << "sets hold root components only";
    // The owner's stored paths must be unchanged as well, not just its entries in the set and the
    // loop.
    EXPECT_EQ(comp->GetComponentSetIDPath(), FSet->GetIDPath());
    EXPECT_EQ(comp->GetLoopIDPath(), FLoop->GetIDPath());
}

TEST_F(ComponentMemenToTest, TheSnapshotListTakesComponentSnapshotsOnly)
{
    TCaComponentMemenTo snapshot;
    TCaBaseItemMemoTo foreign;
    // A snapshot of another type is refused, so it remains the test's own local object. Add
    // reports -1 and Insert does nothing.
    EXPECT_EQ(snapshot.Add(&foreign), -1);
    snapshot.Insert(0, &foreign);
    EXPECT_EQ(snapshot.Count(), 0);
    EXPECT_EQ(snapshot.IndexOf(&foreign), -1);

    // Created with new because Add and Insert take raw pointers. The snapshot becomes the owner of
    // what it accepts, so the test does not delete these two itself.
    auto* first = new TCaComponentMemenTo;
    auto* second = new TCaComponentMemenTo;
    EXPECT_EQ(snapshot.Add(first), 0);
    // Inserting at 0 pushes the first snapshot to index 1.
    snapshot.Insert(0, second);
    EXPECT_EQ(snapshot.GetItem(0), second);
    // Reading outside the range gives nullptr at both ends, whereas Move throws.
    EXPECT_EQ(snapshot.GetItem(2), nullptr);
    EXPECT_EQ(snapshot.GetItem(-1), nullptr);
    // The order goes from second, first to first, second.
    snapshot.Move(0, 1);
    EXPECT_EQ(snapshot.IndexOf(second), 1);
    // With two entries the last valid index is 1, so 2 is out of range.
    EXPECT_THROW(snapshot.Move(0, 2), ECaException);
    // Extract returns a unique_ptr: ownership comes back to the caller, and the object is freed at
    // the end of the test.
    std::unique_ptr<TCaComponentMemenTo> taken = snapshot.Extract(second);
    EXPECT_EQ(taken.get(), second);
    // With second gone, first is the sole entry, so its index is 0.
    EXPECT_EQ(snapshot.Remove(first), 0);
    EXPECT_EQ(snapshot.Count(), 0);
}

TEST_F(ComponentMemenToTest, AParameterListHandedOverIsOwnedAndNilForgetsWithoutFreeing)
{
    TCaComponent* comp = NewFiledComp();
    TCaComponentMemenTo snapshot;
    // Taken without parameters, so the list used by the restore below can come only from
    // SetParamList.
    snapshot.MemenToWithParamList(comp, false);
    auto list = std::make_unique<TCaCompParamList>();
    list->Assign(comp->GetParamList());
    list->SetParamExpr(QStringLiteral("根数"), QStringLiteral("11"));
    snapshot.SetParamList(list.get());
    // Released after the snapshot has taken the pointer, so the list has no second owner that
    // would free it too.
    TCaCompParamList* held = list.release();
    EXPECT_EQ(snapshot.GetParamList(), held);

    snapshot.RestoreTo(comp);
    // The component's own expression was 3. The value 11 shows that a full restore applies the
    // list handed over.
    EXPECT_EQ(Expr(comp, QStringLiteral("根数")), QStringLiteral("11"));

    snapshot.SetParamList(nullptr);
    EXPECT_EQ(snapshot.GetParamList(), nullptr);
    // After SetParamList(nullptr) the list has no owner, so the test takes it back to free it.
    // Reading it below relies on the snapshot not having deleted it.
    std::unique_ptr<TCaCompParamList> stillOurs(held);   // the snapshot did not free it
    ASSERT_NE(stillOurs->GetItemByCode(QStringLiteral("根数")), nullptr);
    EXPECT_EQ(stillOurs->GetItemByCode(QStringLiteral("根数"))->GetRealParamExpr(), QStringLiteral("11"));
}

TEST_F(ComponentMemenToTest, AnyOtherItemHasOnlyItsItemPartTakenAndGivenBack)
{
    TCaComponentMemenTo snapshot;
    TTestItem item;
    item.SetName(QStringLiteral("x"));
    item.SetCode(QStringLiteral("c"));
    snapshot.MemenTo(&item);
    // A null source is ignored and does not wipe what was taken before: the restore below still
    // gives back "x" and "c".
    snapshot.MemenTo(nullptr);
    EXPECT_EQ(snapshot.Count(), 0);
    item.SetName(QStringLiteral("y"));
    item.SetCode(QStringLiteral("d"));
    snapshot.RestoreTo(&item);
    EXPECT_EQ(item.GetName(), QStringLiteral("x"));
    EXPECT_EQ(item.GetCode(), QStringLiteral("c"));
    snapshot.RestoreTo(nullptr);

    // A template, as the class editor snapshots it, gets its name back too.
    TCaComponentMemenTo templateSnapshot;
    templateSnapshot.MemenTo(FTemplate);
    FTemplate->SetName(QStringLiteral("改名"));
    templateSnapshot.RestoreTo(FTemplate);
    EXPECT_EQ(FTemplate->GetName(), QStringLiteral("配管"));
    EXPECT_EQ(TCaComponentMemenTo::GetSummaryIndex(nullptr), -1);
    // A component without an owner or a summary line answers -1, the same as null.
    TCaComponent loose;
    EXPECT_EQ(TCaComponentMemenTo::GetSummaryIndex(&loose), -1);
    EXPECT_TRUE(snapshot.DeviceObjectListBefore().empty());
    EXPECT_TRUE(snapshot.DeviceObjectListAfter().empty());
    EXPECT_TRUE(snapshot.GetListingList().empty());
    EXPECT_FALSE(snapshot.EqualsDataItem(&loose));
}

TEST_F(ComponentMemenToTest, DrawnSectionsStorageIdentityAndPlainFieldsComeBack)
{
    TCaComponent* comp = NewFiledComp();
    // Two lines of different length are drawn, so losing or doubling either one changes the total.
    DrawLine(comp, 1000);
    DrawLine(comp, 500);
    ASSERT_EQ(FPage->Drawn().Count(), 2);
    // Each field gets a value that differs from the one set after the snapshot, so a field the
    // restore forgot would keep the later value.
    comp->GetStorageData()->SetGUID(QStringLiteral("{A}"));
    comp->SetCompCode(QStringLiteral("C1"));
    comp->SetTieInType(QStringLiteral("焊接"));
    comp->SetIsMainEquipment(true);
    comp->SetCompDirect(cdVertical);
    comp->SetPipeCompIDPath(QStringLiteral("1\\2"));
    comp->AddVerticalSubComp(QStringLiteral("3\\4"));
    comp->AddBluePrintIDPath(FPage->GetIDPath());
    // Taken while both sections exist and compared again after one has been deleted and restored.
    const double length = comp->GetLinearTotal();

    TCaComponentMemenTo snapshot;
    snapshot.MemenTo(comp);
    EXPECT_EQ(snapshot.GetComponentSetIDPath(), FSet->GetIDPath());
    EXPECT_EQ(snapshot.GetLoopIDPath(), FLoop->GetIDPath());

    // Deleting the section also takes its shape off the page, so the restore has to bring back
    // both the section and the drawing.
    comp->GetSectionShapeList()->Delete(0);
    ASSERT_EQ(FPage->Drawn().Count(), 1);
    comp->GetStorageData()->SetGUID(QStringLiteral("{B}"));
    comp->SetCompCode(QStringLiteral("C2"));
    comp->SetTieInType(QString());
    comp->SetIsMainEquipment(false);
    comp->SetCompDirect(cdHorizontal);
    comp->SetPipeCompIDPath(QString());
    // Adds a second entry. The restored list must be exactly 3\4, which shows that the restore
    // replaces the list and does not merge into it.
    comp->AddVerticalSubComp(QStringLiteral("5\\6"));
    comp->RemoveBluePrintIDPath(FPage->GetIDPath());

    snapshot.RestoreTo(comp);
    EXPECT_EQ(comp->GetSectionShapeList()->Count(), 2);
    EXPECT_EQ(FPage->Drawn().Count(), 2) << "the deleted section's shape is drawn again";
    EXPECT_DOUBLE_EQ(comp->GetLinearTotal(), length);
    EXPECT_EQ(comp->GetStorageData()->GetGUID(), QStringLiteral("{A}"));
    EXPECT_EQ(comp->GetCompCode(), QStringLiteral("C1"));
    EXPECT_EQ(comp->GetTieInType(), QStringLiteral("焊接"));
    EXPECT_TRUE(comp->GetIsMainEquipment());
    EXPECT_EQ(comp->GetCompDirect(), cdVertical);
    EXPECT_EQ(comp->GetPipeCompIDPath(), QStringLiteral("1\\2"));
    EXPECT_EQ(comp->GetVerticalSubCompList(), QStringList{QStringLiteral("3\\4")});
    EXPECT_EQ(comp->GetBluePrintIDPathList(), QStringList{FPage->GetIDPath()});
    // Restoring twice gives the same component, filed once.
    snapshot.RestoreTo(comp);
    // The snapshot is not used up by the first restore, and the second one neither doubles the
    // sub-components nor adds entries to the set, line or loop.
    EXPECT_EQ(comp->Count(), 2);
    EXPECT_EQ(FSet->Comps, std::vector<TObject*>{comp});
    EXPECT_EQ(LineOf(comp)->Comps, std::vector<TObject*>{comp});
    EXPECT_EQ(FLoop->Comps, std::vector<TObject*>{comp});
}
