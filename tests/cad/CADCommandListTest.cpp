/*
 * Checks how CAD edit commands are recorded, written to XML and read back, and how a command
 * handles its page scales and its bound image. Small command classes are registered with the
 * factory, which the reader needs to turn a CS name into an object. Tests fill a list, compare its
 * written text exactly, or read text into a list and look at what was kept. Points and entity
 * handles are the recorded edit; a command with neither is left out of the text.
 */
#include "CadTestSupport.h"
#include "TestSupport.h"
#include "Drawing/cad/unCaCADEditBaseCommand.h"
#include <gtest/gtest.h>

namespace {

class TTestAddLineCommand : public TCaCADEditBaseCommand {
    CA_CLASS(TTestAddLineCommand, TCaCADEditBaseCommand)
};

class TTestDeleteCommand : public TCaCADEditBaseCommand {
    CA_CLASS(TTestDeleteCommand, TCaCADEditBaseCommand)
};

// An interactive command that edits no CAD drawing.
class TTestPlainCommand : public TCaBaseCommand {
    CA_CLASS(TTestPlainCommand, TCaBaseCommand)
};

class CADCommandListTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // TTestPlainCommand is registered too, so that when the reader drops it the reason is its
        // base class and not an unknown name.
        TCaCommandFactory::GetInstance().RegisterOwnClasses<TTestAddLineCommand, TTestDeleteCommand, TTestPlainCommand>();
    }

    template <class T> T* AddCommand()
    {
        auto command = std::make_unique<T>();
        T* raw = command.get();
        // The list takes ownership here, so the raw pointer has to be fetched before the move and
        // stays good while the list holds the command.
        FList.Add(std::move(command));
        return raw;
    }

    TCaCADCommandList FList;
};

TEST_F(CADCommandListTest, CommandsWithAnEditAreWrittenInOrder)
{
    EXPECT_EQ(WrittenText(&FList), QStringLiteral("<CADCommandList></CADCommandList>"));

    TTestAddLineCommand* line = AddCommand<TTestAddLineCommand>();
    line->OperPointList()->AddCommandPoint(10, 20, TGPointF{1.5, -2});
    line->OperPointList()->AddCommandPoint(30, 40, TGPointF{3, 4});
    AddCommand<TTestDeleteCommand>();   // started and ended without an edit
    TTestDeleteCommand* del = AddCommand<TTestDeleteCommand>();
    del->RedoEntitylist()->Add(QStringLiteral("1A2"));
    del->RedoEntitylist()->Add(QStringLiteral("4711=1"));
    // Three commands are held in memory, but just two reach the text below. Points alone or
    // handles alone are enough for a command to be written.
    ASSERT_EQ(FList.Count(), 3);

    const QString text = WrittenText(&FList);
    EXPECT_EQ(text, QStringLiteral("<CADCommandList>"
                                   "<CADCommand CS=\"TTestAddLineCommand\"><OperPointList>"
                                   "<OperPoint MX=\"10\" MY=\"20\" BX=\"1.5\" BY=\"-2\"/>"
                                   "<OperPoint MX=\"30\" MY=\"40\" BX=\"3\" BY=\"4\"/>"
                                   "</OperPointList><Entitylist  CT=\"\"></Entitylist></CADCommand>"
                                   "<CADCommand CS=\"TTestDeleteCommand\"><OperPointList></OperPointList>"
                                   "<Entitylist  CT=\"1A2,4711=1\"></Entitylist></CADCommand>"
                                   "</CADCommandList>"));
    EXPECT_EQ(WrittenText(&FList, QStringLiteral("Edits")).left(7), QStringLiteral("<Edits>"));
    FList.SetNodeName(QString());

    // Read back: the list is replaced, the empty command is gone, the rest writes the same.
    TCaCADCommandList back;
    // This command must vanish on reading: a count of 2 afterwards shows replacement, where
    // appending would give 3.
    back.Add(std::make_unique<TTestDeleteCommand>());
    ReadInto(&back, QStringLiteral("CADCommandList"), text);
    ASSERT_EQ(back.Count(), 2);
    EXPECT_STREQ(back.Command(0)->ClassType()->ClassName().toLatin1().constData(), "TTestAddLineCommand");
    EXPECT_EQ(back.Command(0)->OperPointList()->Count(), 2);
    EXPECT_EQ(back.Command(0)->RedoEntitylist()->Count(), 0);
    EXPECT_EQ(back.Command(1)->RedoEntitylist()->Strings(), (QStringList{"1A2", "4711=1"}));
    EXPECT_EQ(WrittenText(&back), text);
}

TEST_F(CADCommandListTest, UnknownCommandsAreSkippedWithAllTheyHold)
{
    // Handles 1 to 5 and 8 sit in places that must be ignored: a class that is no command, a
    // command nested in it, a missing CS, a foreign parent node, a wrapper inside a command, and a
    // command of the wrong base. Tag and class names match in any letter case, so 6 and 7 are
    // kept.
    const QString text = QStringLiteral(
        "<cadcommandlist>"
        "<CADCommand CS=\"TCaPoint\"><Entitylist CT=\"1\"/><CADCommand CS=\"TTestDeleteCommand\">"
        "<Entitylist CT=\"2\"/></CADCommand></CADCommand>"
        "<CADCommand><Entitylist CT=\"3\"/></CADCommand>"
        "<Note><CADCommand CS=\"TTestDeleteCommand\"><Entitylist CT=\"4\"/></CADCommand></Note>"
        "<cadcommand CS=\"ttestdeletecommand\"><Extra><entitylist CT=\"5\"/></Extra>"
        "<ENTITYLIST CT=\"6,7\"><Inner/></ENTITYLIST><operpointlist><OperPoint MX=\"1\" MY=\"2\" BX=\"3\" BY=\"4\"/>"
        "</operpointlist></cadcommand>"
        "<CADCommand CS=\"TTestPlainCommand\"><Entitylist CT=\"8\"/></CADCommand>"
        "<CADCommand CS=\"TTestAddLineCommand\"><Entitylist/></CADCommand>"
        "</cadcommandlist>");
    ReadInto(&FList, QStringLiteral("cadcommandlist"), text);
    ASSERT_EQ(FList.Count(), 2);
    EXPECT_EQ(FList.Command(0)->ClassName(), QStringLiteral("TTestDeleteCommand"));
    EXPECT_EQ(FList.Command(0)->RedoEntitylist()->Strings(), (QStringList{"6", "7"}));
    EXPECT_EQ(FList.Command(0)->OperPointList()->Count(), 1);
    // Reading keeps a command without an edit, although writing leaves it out.
    EXPECT_FALSE(FList.Command(1)->HasEdit());
}

TEST_F(CADCommandListTest, HandleEntriesAreACommaText)
{
    TCaCommandEntityHandleList handles;
    handles.SetCommaText(QString());
    EXPECT_EQ(handles.Count(), 0);
    // The quotes hold "a b" together as one entry, and they come back on writing; an entry with
    // "=" needs none.
    handles.SetCommaText(QStringLiteral("12,\"a b\",13=0"));
    EXPECT_EQ(handles.Strings(), (QStringList{"12", "a b", "13=0"}));
    EXPECT_EQ(handles.CommaText(), QStringLiteral("12,\"a b\",13=0"));
}

TEST_F(CADCommandListTest, TheScalesOfThePageTranslateDrawingCoordinates)
{
    TTestAddLineCommand command;
    ICaCoordTranslation* coords = &command;
    EXPECT_EQ(coords->GetScaleX(3), 3) << "1 until a page gives its scales";
    command.SetPageScales(0.5, 4);
    EXPECT_EQ(coords->GetScaleX(3), 1.5);
    EXPECT_EQ(coords->GetScaleY(3), 12);
    double x = 0, y = 0;
    // Each axis is multiplied by its own scale, with no offset or flip: 10 * 0.5 = 5 and -2 * 4 =
    // -8.
    coords->TranCADToBitmapScaleCoord(10, -2, x, y);
    EXPECT_EQ(x, 5);
    EXPECT_EQ(y, -8);
    EXPECT_EQ(command.GetCommandState(), cmsNone);
    EXPECT_TRUE(command.InheritsFromName(QStringLiteral("TCaBaseCommand")));
}

TEST_F(CADCommandListTest, ACommandIsBoundToCadImagesOnly)
{
    TTestAddLineCommand command;
    EXPECT_FALSE(command.CADEditRedo());
    auto cad = NewImage(QStringLiteral("TCaCadImage"), QStringLiteral("a.dwg"));
    auto jpeg = NewImage(QStringLiteral("TCaJpegImage"), QStringLiteral("a.jpg"));
    command.ResetImage(cad.get());
    EXPECT_EQ(command.CadImage(), cad.get());
    // An image of another kind clears the earlier binding instead of leaving the old drawing in
    // place.
    command.ResetImage(jpeg.get());
    EXPECT_EQ(command.CadImage(), nullptr);
    // Bound again first, so that the null below has a binding to clear.
    command.ResetImage(cad.get());
    command.ResetImage(nullptr);
    EXPECT_EQ(command.CadImage(), nullptr);
}

} // namespace
