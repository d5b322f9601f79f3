// The byte scan that splits a component-list file: the layouts it takes and those it leaves to
// a full parse, and the same answer however many stretches the body is walked in at once.
#include "BusiModel/project/unCaComponentListLayout.h"
#include <gtest/gtest.h>
#include <string>

namespace {

// One text with the answer the scan must give. Children is 0 where Taken is false, since a refused
// file must leave no children behind.
struct TLayoutCase {
    const char* Name;
    std::string Text;
    bool Taken;
    int Children;   // of them COMP: all but the leading SData/CPTEList
};

// Builds components that are awkward for a byte scan: a bare '>' inside the quoted Name, an
// escaped one in Expr, and nested elements whose end tags must not close the component. The IDs
// run from 10 and so stay unique within one call.
std::string Comps(int ACount, const std::string& AInner = "<CParam Code=\"长度\" Expr=\"[a]&gt;2\"/>")
{
    std::string s;
    for (int i = 0; i < ACount; ++i)
        s += "\r\n  <COMP ID=\"" + std::to_string(i + 10) + "\" Name=\"a>b\">" + AInner + "<Sec><Pt X=\"1\"/></Sec></COMP>";
    return s;
}

const std::string Head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<COMPLIST ID=\"7\">";
// Built from Head at start-up, so it must stay below it: globals of one source file are
// initialised in the order they stand.
const std::string Start = Head + "<SData GUID=\"g\" ParentID=\"\"></SData><CPTEList/>";
const std::string End = "\r\n</COMPLIST>\r\n";

std::vector<TLayoutCase> Cases()
{
    // The counts add the two header elements where Start is used: 40 + 2 = 42 for the plain text,
    // 2 + 2 + 30 = 34 with the self-closing pair. The UTF-16 text is given its length of 6, as its
    // zero bytes would otherwise end the string early.
    return {
        {"plain", Start + Comps(40) + End, true, 42},
        {"self-closing components", Start + "<COMP ID=\"1\"/><COMP ID=\"2\" />" + Comps(30) + End, true, 34},
        {"no header elements", Head + Comps(25) + End, true, 25},
        {"byte-order mark", "\xEF\xBB\xBF" + Start + Comps(20) + End, true, 22},
        {"deeply nested component", Start + Comps(20, "<a><b><c><d>t</d></c></b></a>") + End, true, 22},
        {"comment between components", Start + Comps(10) + "<!-- x -->" + Comps(10) + End, false, 0},
        {"text between components", Start + Comps(10) + " x " + Comps(10) + End, false, 0},
        {"other element after the components", Start + Comps(10) + "<SData/>" + Comps(10) + End, false, 0},
        {"unknown element", Start + "<Other/>" + Comps(10) + End, false, 0},
        {"single-quoted attribute", Start + Comps(10) + "<COMP ID='3'></COMP>" + Comps(10) + End, false, 0},
        {"instruction inside", Start + Comps(10) + "<?pi x?>" + Comps(10) + End, false, 0},
        {"root left open", Start + Comps(20), false, 0},
        {"wrong root end", Start + Comps(20) + "</OTHER>", false, 0},
        {"text after the root", Start + Comps(20) + End + "x", false, 0},
        {"element after the root", Start + Comps(20) + End + "<a/>", false, 0},
        {"other root", "<LIST ID=\"1\">" + Comps(20) + "</LIST>", false, 0},
        {"unterminated attribute", Start + Comps(10) + "<COMP ID=\"3></COMP>" + Comps(10) + End, false, 0},
        {"'<' in an attribute value", Start + Comps(10) + "<COMP ID=\"3\" N=\"<x>\"></COMP>" + Comps(10) + End, false, 0},
        {"UTF-16", std::string("\xFF\xFE<\0C\0", 6) + Comps(20), false, 0},
    };
}

TEST(ComponentListLayoutTest, EveryChunkCountGivesTheOneWalksAnswer)
{
    for (const TLayoutCase& c : Cases()) {
        SCOPED_TRACE(c.Name);
        TCaComponentListLayout one;
        // The walk in a single stretch is the reference that the other stretch counts are measured
        // against.
        const bool taken = ScanComponentListLayout(c.Text.data(), qsizetype(c.Text.size()), one, 1);
        EXPECT_EQ(taken, c.Taken);
        if (taken) {
            EXPECT_EQ(int(one.Children.size()), c.Children);
            EXPECT_EQ(one.RootName, "COMPLIST");
            for (const TCaComponentListLayout::TChild& child : one.Children) {
                // Begin is the offset of the child's '<' and End the offset just past its last
                // '>', so End - Begin is the length.
                const std::string bytes = c.Text.substr(size_t(child.Begin), size_t(child.End - child.Begin));
                EXPECT_EQ(bytes.front(), '<');
                EXPECT_EQ(bytes.back(), '>');
                // rfind with position 0 tests only the start of the text: the header elements must
                // give false and the components true.
                EXPECT_EQ(child.IsComp, bytes.rfind("<COMP", 0) == 0) << bytes;
            }
        }
        // Stretch borders fall inside tags, attribute values and text.
        for (int k = 1; k <= 12; ++k) {
            SCOPED_TRACE(k);
            TCaComponentListLayout many;
            EXPECT_EQ(ScanComponentListLayout(c.Text.data(), qsizetype(c.Text.size()), many, k), taken);
            // Compared for refused texts too, so a stretch that found good children before the
            // damage must not leave them in the result.
            EXPECT_EQ(many.Children, one.Children);
        }
    }
}

// The damaged texts put the fault near one end, so most stretches see nothing wrong and the
// refusal must still win over their results.
TEST(ComponentListLayoutTest, LargeBodiesSplitAtEveryKindOfByte)
{
    // Bodies of several hundred kilobytes, so that every chunk count really walks in stretches.
    const std::string inner = "<CParam Code=\"长度\" Expr=\"[a]&gt;2\" Note=\"x > y\"/><Deep><a><b>text</b></a></Deep>";
    for (const TLayoutCase& c : std::vector<TLayoutCase> {
             {"plain", Start + Comps(4000, inner) + End, true, 4002},
             {"comment near the end", Start + Comps(3990, inner) + "<!-- c -->" + Comps(10, inner) + End, false, 0},
             {"text near the start", Start + Comps(5, inner) + "t" + Comps(3995, inner) + End, false, 0},
             {"root never closed", Start + Comps(4000, inner), false, 0},
         }) {
        SCOPED_TRACE(c.Name);
        TCaComponentListLayout one;
        EXPECT_EQ(ScanComponentListLayout(c.Text.data(), qsizetype(c.Text.size()), one, 1), c.Taken);
        // For the refused texts this asks for an empty list, not merely for the answer false.
        EXPECT_EQ(int(one.Children.size()), c.Children);
        // Even at 61 stretches each holds about 65 of the 4002 children, so borders fall at many
        // different places inside the components.
        for (int k : {2, 3, 7, 16, 61}) {
            SCOPED_TRACE(k);
            TCaComponentListLayout many;
            EXPECT_EQ(ScanComponentListLayout(c.Text.data(), qsizetype(c.Text.size()), many, k), c.Taken);
            EXPECT_EQ(many.Children, one.Children);
            EXPECT_EQ(many.RootTagEnd, one.RootTagEnd);
        }
    }
}

} // namespace
