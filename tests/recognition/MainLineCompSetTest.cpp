// The component set a loop table's main-line text names, found in a system library the test
// makes and filled and named by the program's shipped naming rules.
#include "../view/LineLibrarySupport.h"
#include "../view/ViewDrawingSupport.h"
#include "BusiModel/component_sets/unCaCompBusiType.h"
#include "Drawing/recognition/unCaMainLineCompSet.h"

using namespace viewtest;

namespace {

QString U(const char* AText) { return QString::fromUtf8(AText); }

// Codes in this list stay out of the key: with WC listed, "BV-3x2.5-SC20-WC" gives "BV,SC". A code
// missing here would become part of the key and keep the text from matching its set.
const QStringList GLaying{U("ACC"), U("ACE"), U("BE"), U("CC"), U("CE"), U("FC"), U("FE"), U("SCE"),
                          U("BC"),  U("CLC"), U("CLE"), U("WC"), U("WE"), U("CT"), U("MR")};

class MainLineCompSetTest : public DrawingViewTest {
protected:
    // The speciality is added to the business types before it becomes the project's current one.
    // StandardLibrary files its wiring sets under the same name, and the lookup finds them only
    // while that name is current.
    void SetUp() override
    {
        DrawingViewTest::SetUp();
        FPrj->GetCompBusiType()->AddCompSpec(U("电气"));
        FPrj->SetCurPrjSepc(U("电气"));
        FLibrary = std::make_unique<TLineLibrary>();
    }
    // Undone in reverse of SetUp: the library goes while the base fixture still stands.
    void TearDown() override
    {
        FLibrary.reset();
        DrawingViewTest::TearDown();
    }
    void StandardLibrary()
    {
        FLibrary->AddWireAndCable();
        FLibrary->Add("BV", "电气", "配管、配线", "电气配线", {{"导线型号", "BV"}, {"根数", "1"}, {"导线规格", "1.5"}});
        // Of another speciality: never taken for the project's.
        FLibrary->Add("KBG", "弱电", "配管、配线", "配管", {{"配管材质", "KBG"}, {"配管规格", "20"}});
    }
    static QString Param(TCaBaseComponent* AComp, const char* ACode)
    {
        const TCaCompParam* p = AComp ? AComp->GetParamList()->GetItemByCode(U(ACode)) : nullptr;
        return p ? p->GetParamExpr() : U("<none>");
    }

    std::unique_ptr<TLineLibrary> FLibrary;
};

// Codes come back in text order with their case kept, while the key holds them sorted and joined
// by commas: "SC BV" gives the codes SC, BV but the key "BV,SC". Digits before a code are dropped,
// so "2ZR" counts as ZR.
TEST(MainLineKeyTest, CodesSegmentsAndNumbersOfMainLineTexts)
{
    struct TCase {
        const char* Text;
        QStringList Codes;
        const char* Key;
    } cases[] = {
        {"BV-3x2.5-SC20-WC", {U("BV"), U("SC")}, "BV,SC"},
        {"bv-sc", {U("bv"), U("sc")}, "bv,sc"},
        {"SC BV", {U("SC"), U("BV")}, "BV,SC"},
        {"YJV-4x25+1x16-CT", {U("YJV")}, "YJV"},
        {"2ZR-BV-3x2.5-SC20-CC,WC", {U("ZR"), U("BV"), U("SC")}, "BV,SC,ZR"},
        {"照明回路", {}, ""},
        {"3x2.5", {}, ""},
    };
    for (const TCase& c : cases) {
        QStringList codes;
        EXPECT_EQ(GetMainLineKey(U(c.Text), GLaying, &codes), U(c.Key)) << c.Text;
        EXPECT_EQ(codes, c.Codes) << c.Text;
    }
    // The key keeps the case of the text, so "bv,sc" and "BV,SC" are equal only when compared
    // without regard to case.
    EXPECT_TRUE(SameText(GetMainLineKey(U("bv-sc"), GLaying), GetMainLineKey(U("BV-3x2.5-SC20"), GLaying)));
    const QString line = U("BV-3x2.5-SC20-WC");
    const QStringList codes = MainLineCodes(line, GLaying);
    // A segment runs from the end of its code to the start of the next one, or to the end of the
    // text. Laying codes do not end it, which is why the last one is "20-WC".
    EXPECT_EQ(MainLineSegment(line, codes, 0), U("-3x2.5-"));
    EXPECT_EQ(MainLineSegment(line, codes, 1), U("20-WC"));
    EXPECT_EQ(MainLineNumbers(U("-3x2.5-")), (QStringList{U("3"), U("2.5")}));
    EXPECT_EQ(MainLineNumbers(U("20-WC")), QStringList{U("20")});
    EXPECT_EQ(MainLineNumbers(U("-4x25+1x16")), (QStringList{U("4"), U("25"), U("1"), U("16")}));
    // A run that does not read goes on with the next digits; one open at the end is taken.
    EXPECT_EQ(MainLineNumbers(U("1.2.-3x")), QStringList{U("1.2.3")});
    // Items need not convert to a number: a lone dot comes back as it stands.
    EXPECT_EQ(MainLineNumbers(U("x.")), QStringList{U(".")});
    EXPECT_EQ(MainLineNumbers(U("-")), QStringList{});
}

TEST_F(MainLineCompSetTest, MainLinesFillTheSetsTheirCodesName)
{
    StandardLibrary();
    // A count before the code wins over the one in the size: "2BV-3x2.5-SC20" gives 根数 2 and 导线规格
    // 2.5, and the 3 is dropped. A single number is the size, so "BV-6" leaves 根数 at 1. For cables
    // the largest core is taken out of the size: 4x25+1x16 gives 25.
    struct TCase {
        const char* Text;
        const char* SetName;   // "" for none
        // part (or "" for the component itself), parameter, expected expression
        std::vector<std::tuple<const char*, const char*, const char*>> Params;
        const char* Named;
    } cases[] = {
        {"BV-3x2.5-SC20-WC", "BV-SC",
         {{"BV", "根数", "3"}, {"BV", "导线规格", "2.5"}, {"SC", "导管规格", "20"}, {"SC", "导管材质", "SC"}},
         "BV-3×2.5+SC20"},
        {"2BV-3x2.5-SC20", "BV-SC", {{"BV", "根数", "2"}, {"BV", "导线规格", "2.5"}, {"SC", "导管规格", "20"}},
         "BV-2×2.5+SC20"},
        {"SC25-BV-4x4-CC", "BV-SC", {{"BV", "根数", "4"}, {"BV", "导线规格", "4"}, {"SC", "导管规格", "25"}},
         "BV-4×4+SC25"},
        {"BV-4x2.5", "BV", {{"", "根数", "4"}, {"", "导线规格", "2.5"}}, "BV-2.5"},
        {"BV-6", "BV", {{"", "根数", "1"}, {"", "导线规格", "6"}}, "BV-6"},
        {"YJV-4x25+1x16", "YJV", {{"", "电缆规格", "4*25+1*16"}, {"", "最大单芯规格", "25"}, {"", "根数", "1"}},
         "YJV-4*25+1*16"},
        {"YJV-3-4x25+1x16", "YJV", {{"", "电缆规格", "4*25+1*16"}, {"", "最大单芯规格", "25"}, {"", "根数", "3"}},
         "YJV-4*25+1*16"},
        {"YJV", "YJV", {{"", "电缆规格", ""}, {"", "最大单芯规格", ""}}, "YJV"},
        {"KBG20", "", {}, ""},
        {"照明回路", "", {}, ""},
        {"3x2.5-WC", "", {}, ""},
        {"NH-BV-2.5", "", {}, ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text);
        std::unique_ptr<TCaComponentSet> set = GetCompSetByMainLine(U(c.Text), GLaying, FPrj.get());
        if (!*c.SetName) {
            EXPECT_EQ(set, nullptr);
            continue;
        }
        ASSERT_NE(set, nullptr);
        // The source set is looked up by name and speciality together. Sub-classes are compared
        // because the returned set has already been renamed after its values.
        EXPECT_EQ(set->GetCompSubClass(), FLibrary->Store().GetSet(FLibrary->Store().IndexOfNameAndSpec(U(c.SetName), U("电气")))->GetCompSubClass());
        EXPECT_EQ(set->GetName(), U(c.Named));
        // Count covers placed components only; the template read next exists all the same.
        EXPECT_EQ(set->Count(), 0) << "no project components";
        TCaTemplateComponent* temp = set->GetTemplateComponent(0);
        ASSERT_NE(temp, nullptr);
        for (const auto& [part, code, expr] : c.Params) {
            TCaBaseComponent* comp = temp;
            if (*part) {
                comp = nullptr;
                for (int s = 0; s < temp->Count(); ++s)
                    if (temp->GetSubTemplate(s)->GetName().startsWith(U(part)))
                        comp = temp->GetSubTemplate(s);
            }
            EXPECT_EQ(Param(comp, code), U(expr)) << part << " " << code;
        }
    }
    EXPECT_EQ(Sets()->Count(), 0) << "the sets made are the caller's, not the project's";
}

TEST_F(MainLineCompSetTest, TheNamedPartsAndAProjectSetStrippedOfItsComponents)
{
    StandardLibrary();
    std::unique_ptr<TCaComponentSet> set = GetCompSetByMainLine(U("BV-3x2.5-SC20-WC"), GLaying, FPrj.get());
    ASSERT_NE(set, nullptr);
    TCaTemplateComponent* temp = set->GetTemplateComponent(0);
    ASSERT_EQ(temp->Count(), 2);
    EXPECT_EQ(temp->GetSubTemplate(0)->GetName(), U("BV-3×2.5"));
    EXPECT_EQ(temp->GetSubTemplate(1)->GetName(), U("SC20"));

    // Without a library set of the key, the project's own set of it, without its components.
    TCaComponentSet* own = AddSet(U("JDG"), tdtLines, {{U("配管规格"), U("16")}}, U("配管"));
    own->SetCompCategory(U("配管、配线"));
    // One component is placed so that the copy's count of 0 proves the stripping.
    Place(own);
    ASSERT_EQ(own->Count(), 1);
    std::unique_ptr<TCaComponentSet> copy = GetCompSetByMainLine(U("JDG25-FC"), GLaying, FPrj.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Count(), 0);
    EXPECT_EQ(own->Count(), 1) << "the project's set keeps its component";
    EXPECT_EQ(copy->GetCompSubClass(), U("配管"));
    // Another speciality finds nothing.
    FPrj->GetCompBusiType()->AddCompSpec(U("弱电"));
    FPrj->SetCurPrjSepc(U("弱电"));
    EXPECT_EQ(GetCompSetByMainLine(U("BV-3x2.5-SC20"), GLaying, FPrj.get()), nullptr);
    // The same text found nothing under 电气; its library set belongs to 弱电, now the current
    // speciality.
    EXPECT_NE(GetCompSetByMainLine(U("KBG20"), GLaying, FPrj.get()), nullptr);
}

} // namespace
