// The component clipboard on real projects: copies in its scratch project, pastes under a page,
// the source-to-copy marks of the receiving project, and the paste messages.
#include "BusiModel/shapes/unCaDigitizerShapeList.h"
#include "ControllerTestSupport.h"
#include "Drawing/controller/unCaClipBoard.h"

using namespace controllertest;

namespace {

class ClipBoardTest : public ControllerFixture {
protected:
    // A lamp component drawn on the current page.
    TCaDigitizerShape* Lamp(double AX)
    {
        // The set is made on the first call and kept for the rest of the test, so Lamp(0) and
        // Lamp(100) give two components of one set. Their lines run along y = 0 from 0 to 50 and
        // from 100 to 150. AddPage has to come first, because Draw puts the shape on the current
        // page.
        return Draw(Place(FSet ? FSet : (FSet = AddSet())), TCaShapeLine::StaticClass(), {{AX, 0}, {AX + 50, 0}});
    }
    static TCaDigitizerShapeList* ShapesOf(TCaBluePrint* APage) { return APage->GetDigitizerShapeList(); }
    TCaComponentSet* FSet = nullptr;
};

// The list is made with false so that it does not own its items. The shapes belong to their page,
// and one test even passes a TObject from the stack, which an owning list would destroy a second
// time.
std::unique_ptr<TObjectList> Refs(std::initializer_list<TObject*> AItems)
{
    auto list = std::make_unique<TObjectList>(false);
    for (TObject* item : AItems)
        list->Add(item);
    return list;
}

} // namespace

TEST_F(ClipBoardTest, CopyingAnEmptyListClearsTheClipboardAndReportsAnEmptyList)
{
    AddPage();
    TCaDigitizerShape* shape = Lamp(0);
    TCaClipBoard clip;
    // A null list is an error and returns -1, while the empty list further down is a valid copy
    // that returns 0 and empties the clipboard.
    EXPECT_EQ(clip.CopyItems(nullptr), -1);
    auto one = Refs({shape});
    ASSERT_EQ(clip.CopyItems(one.get()), 0);
    ASSERT_EQ(clip.CopyItemList().Count(), 1);
    // The class name and a message are filled in first, because the checks for empty values below
    // would also pass on a clipboard that had never been used.
    clip.SetClipClassName(QStringLiteral("TCaDigitizerShape"));
    clip.AddClipBoardMsg(QStringLiteral("灯具"), TParasiticCompMsg::StaticClass());

    // Starting at -1 tells "never called" apart from a report of an empty list, which gives 0.
    int reported = -1;
    clip.OnAfterCopyAllItem = [&](TCaClipBoard* Sender, TObjectList* AList) {
        EXPECT_EQ(Sender, &clip);
        reported = AList->Count();
    };
    TObjectList none(false);
    EXPECT_EQ(clip.CopyItems(&none), 0);
    EXPECT_EQ(reported, 0);
    EXPECT_EQ(clip.CopyItemList().Count(), 0);
    EXPECT_TRUE(clip.GetClipClassName().isEmpty());
    EXPECT_EQ(clip.PastePos(), -1);
    EXPECT_TRUE(clip.GetClipBoardMsg().isEmpty());
    EXPECT_EQ(clip.Exists(shape), nullptr) << "the scratch project forgot the old copy";
    EXPECT_FALSE(clip.IsCutItem());
}

TEST_F(ClipBoardTest, TwoShapesArriveOnAnotherPageWithTheirComponentsAndRelations)
{
    TCaBluePrint* first = AddPage();
    TCaDigitizerShape* a = Lamp(0);
    TCaDigitizerShape* b = Lamp(100);
    TCaBluePrint* second = AddPage(QStringLiteral("二层平面"));

    TCaClipBoard clip;
    std::vector<std::pair<TObject*, TObject*>> copied;
    clip.OnAfterCopyItem = [&](TCaClipBoard*, TObject* ASrc, TObject* ACopy) { copied.emplace_back(ASrc, ACopy); };
    auto items = Refs({a, b});
    ASSERT_EQ(clip.CopyItems(items.get()), 0);
    ASSERT_EQ(copied.size(), 2u);
    EXPECT_EQ(copied[0].first, a);
    // Exists leads from a source to its copy, and GetSrcObj on the next line leads back from a
    // copy to its source.
    EXPECT_EQ(clip.Exists(a), copied[0].second);
    EXPECT_EQ(clip.GetSrcObj(copied[1].second), b);
    EXPECT_EQ(ShapesOf(first)->Count(), 2) << "a copy takes nothing from its page";

    std::vector<TObject*> assigned;
    clip.OnAfterPasteItemAssign = [&](TCaClipBoard*, TObject* ACopy, TObject* AOwner, TObject* APasted) {
        EXPECT_EQ(AOwner, second);
        // The size is read before the push, so it equals the index of the item being pasted: 0 for
        // the first, 1 for the second. This fixes the paste order to the copy order.
        EXPECT_EQ(clip.CopyItemList().IndexOf(ACopy), int(assigned.size()));
        assigned.push_back(APasted);
    };
    // The project already holds the components of both lamps, so the check below counts from here
    // and not from zero.
    const int compsBefore = FPrj->GetCaComponentList()->Count();
    clip.PasteItems(FPrj.get(), second);
    ASSERT_EQ(clip.LastPastedObjList().Count(), 2);
    ASSERT_EQ(ShapesOf(second)->Count(), 2);
    EXPECT_EQ(assigned, (std::vector<TObject*>{clip.LastPastedObjList().Items(0), clip.LastPastedObjList().Items(1)}));
    EXPECT_EQ(FPrj->GetCaComponentList()->Count(), compsBefore + 2) << "each shape brought its component";
    for (int i = 0; i < 2; ++i) {
        auto* pasted = dynamic_cast<TCaDigitizerShape*>(clip.LastPastedObjList().Items(i));
        ASSERT_NE(pasted, nullptr);
        EXPECT_EQ(pasted->GetOwner(), ShapesOf(second));
        auto* comp = dynamic_cast<TCaComponent*>(pasted->GetOwnerComponent());
        ASSERT_NE(comp, nullptr) << "the pasted shape knows its component";
        // The pasted shape must have a component of its own. Sharing the source's component would
        // tie the two pages together.
        EXPECT_NE(comp, (i == 0 ? a : b)->GetOwnerComponent());
        auto* section = dynamic_cast<TCaSectionShape*>(pasted->GetSectionShape());
        ASSERT_NE(section, nullptr);
        EXPECT_EQ(section->GetDrawShapeIdPath(), pasted->GetIDPath()) << "the component's section points at it";
        EXPECT_EQ(section->GetOwnerComponent(), comp);
        // There are two sets of marks. The clipboard links an original to its copy, and the
        // receiving project links that copy to the pasted shape, so the source found here is the
        // clipboard's copy and not a or b.
        EXPECT_EQ(FPrj->GetSrcObj(pasted), clip.CopyItemList().Items(i)) << "the page's project marked its source";
    }
    // Clearing drops the marks in both directions, while the pasted shapes stay on their page.
    FPrj->ClearMark();
    EXPECT_EQ(FPrj->GetSrcObj(clip.LastPastedObjList().Items(0)), nullptr);
    EXPECT_EQ(FPrj->Exists(clip.CopyItemList().Items(0)), nullptr);
}

TEST_F(ClipBoardTest, PastingTwiceMakesTwoSetsAndANullOwnerPastesNothing)
{
    AddPage();
    TCaDigitizerShape* a = Lamp(0);
    TCaBluePrint* target = AddPage(QStringLiteral("二层平面"));
    TCaClipBoard clip;
    auto items = Refs({a});
    ASSERT_EQ(clip.CopyItems(items.get()), 0);

    int allReports = 0;
    clip.OnAfterPasteAllItem = [&](TCaClipBoard*, TObjectList* AList) {
        ++allReports;
        EXPECT_EQ(AList, &clip.LastPastedObjList());
    };
    // Without an owner the paste stops before its closing event, so the counter stays 0 and the
    // page stays empty.
    clip.PasteItems(FPrj.get(), nullptr);
    EXPECT_EQ(allReports, 0);
    EXPECT_EQ(ShapesOf(target)->Count(), 0);

    clip.PasteItems(FPrj.get(), target);
    // The marks of the first paste are dropped so that the second does not find the same copy
    // already linked to a pasted shape.
    FPrj->ClearMark();
    clip.PasteItems(FPrj.get(), target);
    FPrj->ClearMark();
    EXPECT_EQ(allReports, 2);
    // One item pasted twice gives 2, so this list gathers results over several pastes and is not
    // emptied when the next one begins.
    ASSERT_EQ(clip.LastPastedObjList().Count(), 2);
    EXPECT_NE(clip.LastPastedObjList().Items(0), clip.LastPastedObjList().Items(1));
    EXPECT_EQ(ShapesOf(target)->Count(), 2);
    EXPECT_EQ(clip.CopyItemList().Count(), 1) << "the contents survive the pastes";
}

TEST_F(ClipBoardTest, ACutRemovesTheSourcesAndItemsWithoutCopyingAreSkipped)
{
    TCaBluePrint* page = AddPage();
    TCaDigitizerShape* a = Lamp(0);
    TCaDigitizerShape* b = Lamp(100);
    TObject plain;
    TCaClipBoard clip;
    // The plain object cannot be copied. It is passed over without failing the call, so two items
    // give the result 0 and one copy.
    auto items = Refs({&plain, a});
    ASSERT_EQ(clip.CutItems(items.get()), 0);
    EXPECT_TRUE(clip.IsCutItem());
    EXPECT_EQ(clip.CopyItemList().Count(), 1);
    // The source leaves the page at the cut itself, before any paste, so a is not used again
    // below.
    ASSERT_EQ(ShapesOf(page)->Count(), 1);
    EXPECT_EQ(ShapesOf(page)->GetItem(0), b);

    auto other = Refs({b});
    ASSERT_EQ(clip.CopyItems(other.get()), 0);
    EXPECT_FALSE(clip.IsCutItem());
    EXPECT_EQ(ShapesOf(page)->Count(), 1);
}

TEST_F(ClipBoardTest, TheOwningClipboardFreesItsCopiesOnce)
{
    AddPage();
    TCaDigitizerShape* a = Lamp(0);
    // The shape and its own component are both listed, so the clipboard has to free two copies
    // that are related to each other.
    auto items = Refs({a, a->GetOwnerComponent()});
    {
        // The inner block ends the clipboard's life within the test. Copies are therefore freed on
        // both paths, by the second CopyItems and by the destructor.
        TCaClipBoard clip(true);
        ASSERT_EQ(clip.CopyItems(items.get()), 0);
        ASSERT_EQ(clip.CopyItemList().Count(), 2);
        ASSERT_EQ(clip.CopyItems(items.get()), 0) << "the old copies go without a double free";
        ASSERT_EQ(clip.CopyItemList().Count(), 2);
    }
    // The sanitizer build reports a double free or a leak here.
    SUCCEED();
}

TEST(ClipBoardMsgTest, NamesAreListedOnceAndCutAfterTwentyTwo)
{
    struct Case {
        const char* What;
        QStringList Names;
        QString Expected;
    };
    const QString head = QStringLiteral("下列构件在粘贴位置没有找到宿主构件, 粘贴失败");
    QStringList many, shown;
    // Gives 25 different names, with the letters A to Y in the middle. None is contained in
    // another, so none is dropped as a repeat.
    for (int i = 0; i < 25; ++i)
        many << QStringLiteral("阀门%1号").arg(QChar(u'A' + i));
    shown = many.mid(0, 22);
    // The fourth case shows that a repeat is found by searching the text and not by comparing
    // whole names: "回阀" is part of "止回阀", which is already there, so it is left out.
    const Case cases[] = {
        {"nothing collected", {}, QString()},
        {"one name", {QStringLiteral("闸阀")}, head + QStringLiteral("\r\n闸阀")},
        {"a name twice shows once", {QStringLiteral("闸阀"), QStringLiteral("止回阀"), QStringLiteral("闸阀")},
         head + QStringLiteral("\r\n闸阀\r\n止回阀")},
        {"a name held in the text so far is left out", {QStringLiteral("止回阀"), QStringLiteral("回阀")},
         head + QStringLiteral("\r\n止回阀")},
        {"25 names", many, head + QStringLiteral("\r\n") + shown.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n等等")},
        {"22 names: no ending", shown, head + QStringLiteral("\r\n") + shown.join(QStringLiteral("\r\n"))},
    };
    for (const Case& c : cases) {
        TCaClipBoard clip;
        for (const QString& name : c.Names)
            clip.AddClipBoardMsg(name, TParasiticCompMsg::StaticClass());
        // A message of the base class is added in each case and must never show in the text, not
        // even when no other name was collected.
        clip.AddClipBoardMsg(QStringLiteral("不收"), TCaBaseClipBoardMsg::StaticClass());
        EXPECT_EQ(clip.GetClipBoardMsg(), c.Expected) << c.What;
        clip.ClearClipBoardMsg();
        EXPECT_TRUE(clip.GetClipBoardMsg().isEmpty()) << c.What;
        // The message list still has one entry after clearing, also in the case without names, so
        // clearing removes the text but does not leave the list empty.
        EXPECT_EQ(clip.ClipBoardMsg().Count(), 1);
    }
}
