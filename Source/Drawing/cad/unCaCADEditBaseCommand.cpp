/*
 * Writes CAD edits as XML, reads them back and ties them to a loaded drawing. In reading, a nested
 * element is handed to a child reader through ReadInto, and that child sets PopAction at its own
 * end tag. The list creates the commands, a command fills its point and handle lists, and unknown
 * elements go to a reader that drops them. For a redo, ResetImage binds the drawing to the edit
 * operator, and RestoreTargetEntitys then turns the stored handles into the operator's selection.
 */
#include "Drawing/cad/unCaCADEditBaseCommand.h"
#include "BusiModel/foundation/unCaXMLUtils.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/geometry/unCaBaseImage.h"
#include "Drawing/cad/unCaCADEntityEditOper.h"
#include "Drawing/cad/unCaCadImage.h"
#include <QStringBuilder>

namespace {

// WriteToStream spells "CADCommand" and "Entitylist" out again in its literals; they must stay
// equal to these names, or stored edits are not recognised when read.
const QString CommandElement = QStringLiteral("CADCommand");
const QString PointsElement = QStringLiteral("OperPointList");
const QString HandlesElement = QStringLiteral("Entitylist");
const QString ListElement = QStringLiteral("CADCommandList");

// Hands the element to AChild as its own and makes it current.
int ReadInto(IShSAXReader* AChild, TObject* AObj, const TCaSAXAttributes& Attrs, TObject*& Child)
{
    TObject* none = nullptr;
    // The child gets its element's attributes under the marker name, which is also its signal to
    // reset its state.
    const int result = AChild->StartElement(SelfAttrMarker, Attrs, none);
    Child = AObj;
    return result;
}

} // namespace

// Counts open elements below the ignored one. For an ignored A holding B, the marker sets 0, B's
// start makes 1, B's end makes 0, and A's end finds 0 and asks for the pop. The reset lets one
// reader serve many elements in turn.
int TCaIgnoredElementReader::StartElement(const QString& Name, const TCaSAXAttributes&, TObject*&)
{
    if (Name == SelfAttrMarker)
        FDepth = 0;
    else
        ++FDepth;
    return 0;
}

int TCaIgnoredElementReader::EndElement(const QString&, int& PopAction)
{
    if (FDepth > 0)
        --FDepth;
    else
        PopAction = 1;
    return 0;
}

QString TCaCommandEntityHandleList::CommaText() const { return ToCommaText(FStrings); }

void TCaCommandEntityHandleList::SetCommaText(const QString& Value)
{
    FStrings = Value.isEmpty() ? QStringList() : FromCommaText(Value);
}

int TCaCommandEntityHandleList::StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*&)
{
    if (Name == SelfAttrMarker) {
        FDepth = 0;
        // Replaces the old entries; without a "CT" attribute the list becomes empty.
        SetCommaText(Attrs.ValueFromNameDef("CT", QString()));
    } else {
        ++FDepth;
    }
    return 0;
}

int TCaCommandEntityHandleList::EndElement(const QString& Name, int& PopAction)
{
    // Elements inside are not pushed, so their end tags come here first.
    if (FDepth > 0)
        --FDepth;
    else if (SameText(Name, HandlesElement))
        PopAction = 1;
    return 0;
}

// The operator receives the command while it is still being built: the handle and point lists do
// not exist yet, so the operator's constructor must not use them.
TCaCADEditBaseCommand::TCaCADEditBaseCommand()
    : FCADEditOper(std::make_unique<TCaCADEntityEditOper>(this)),
      FRedoEntitylist(std::make_unique<TCaCommandEntityHandleList>()),
      FOperPointList(std::make_unique<TCaCommandPointList>())
{
}

// Defined here because the header only declares TCaCADEntityEditOper, and unique_ptr needs the
// full type to delete it.
TCaCADEditBaseCommand::~TCaCADEditBaseCommand() = default;

void TCaCADEditBaseCommand::ResetImage(TCaBaseImage* ACadImage)
{
    // An image of another class counts as none, so the conversions and the operator never get to
    // work on it.
    FCaCadImage = ACadImage && ACadImage->InheritsFromName(QStringLiteral("TCaCadImage")) ? ACadImage : nullptr;
    if (TCaCadImage* image = CaCadImage())
        FCADEditOper->InitData(image);
}

TCaCadImage* TCaCADEditBaseCommand::CaCadImage() const { return dynamic_cast<TCaCadImage*>(FCaCadImage); }

TGPointF TCaCADEditBaseCommand::CanvasToCADPoint(double X, double Y) const
{
    TGPointF p;
    if (TCaCadImage* image = CaCadImage())
        image->CanvasToCADCoords(X, Y, p.x, p.y);
    return p;
}

TGPointF TCaCADEditBaseCommand::CADToCanvasPoint(double X, double Y) const
{
    TGPointF p;
    if (TCaCadImage* image = CaCadImage())
        image->CADToCanvasCoords(X, Y, p.x, p.y);
    return p;
}

void TCaCADEditBaseCommand::SetImageMediator(TObject* Value)
{
    FImageMediator = Value;
    FCADEditOper->SetImageMediator(Value);
}

void TCaCADEditBaseCommand::SetImageProxy(TObject* Value)
{
    FImageProxy = Value;
    FCADEditOper->SetImageProxy(Value);
}

void TCaCADEditBaseCommand::BackUpTargetEntitys()
{
    // The list is not cleared first, so a second call adds the same handles again. They are stored
    // in decimal: handle FF becomes "255".
    for (TsgDXFEntity* e : FCADEditOper->SelectedCADEntityList())
        FRedoEntitylist->Add(QString::number(e->Handle()));
}

void TCaCADEditBaseCommand::RestoreTargetEntitys()
{
    // Cleared first, so that the selection holds only what the entries name, in their order.
    FCADEditOper->SelectedCADEntityList().clear();
    for (const QString& entry : FRedoEntitylist->Strings())
        FCADEditOper->SelectSingleEntity(FCADEditOper->FindEntityByHandle(entry));
}

int TCaCADEditBaseCommand::StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child)
{
    // The command takes nothing from its own tag; the list has already used "CS" to create it.
    if (Name == SelfAttrMarker)
        return 0;
    if (SameText(Name, PointsElement)) {
        // A repeated element replaces the points read before instead of adding to them.
        FOperPointList->Clear();
        return ReadInto(FOperPointList.get(), FOperPointList.get(), Attrs, Child);
    }
    if (SameText(Name, HandlesElement)) {
        FRedoEntitylist->Clear();
        return ReadInto(FRedoEntitylist.get(), FRedoEntitylist.get(), Attrs, Child);
    }
    // Whatever is nested in an unknown element stays with FIgnored, so a point list in there
    // cannot overwrite the command's own.
    return ReadInto(&FIgnored, &FIgnored, Attrs, Child);
}

int TCaCADEditBaseCommand::EndElement(const QString& Name, int& PopAction)
{
    if (SameText(Name, CommandElement))
        PopAction = 1;
    return 0;
}

void TCaCADEditBaseCommand::SetPageScales(double AHorizontalScale, double AVerticalScale)
{
    FHorizontalScale = AHorizontalScale;
    FVerticalScale = AVerticalScale;
}

void TCaCADEditBaseCommand::TranCADToBitmapCoord(double X, double Y, double& ABitmapX, double& ABitmapY)
{
    ABitmapX = X;
    ABitmapY = Y;
}

void TCaCADEditBaseCommand::TranCADToBitmapScaleCoord(double X, double Y, double& ABitmapX, double& ABitmapY)
{
    // Goes through the virtual mapping first, so an override of it takes effect here too. With
    // scales 2 and 0.5, the point (10, 5) becomes (20, 2.5).
    TranCADToBitmapCoord(X, Y, ABitmapX, ABitmapY);
    ABitmapX = GetScaleX(ABitmapX);
    ABitmapY = GetScaleY(ABitmapY);
}

int TCaCADCommandList::WriteToStream(QIODevice* Stream)
{
    const QString name = ElementNameOr(ListElement);
    WriteText(Stream, QString(QLatin1Char('<') % name % QLatin1Char('>')));
    for (int i = 0; i < Count(); ++i) {
        TCaCADEditBaseCommand* command = Command(i);
        // Command gives null for an item that is no CAD edit command; such items are passed over
        // like those without points or handles.
        if (!command || !command->HasEdit())
            continue;
        // A command that cannot be written ends the list: its end tag goes out first.
        auto writeOrRaise = [&](const QString& AText, const char* AError) {
            try {
                WriteXMLText(Stream, AText, XMLWriteMode);
            } catch (...) {
                // If this write fails as well, its own exception leaves instead of the
                // EWriteError.
                WriteText(Stream, QString(QLatin1String("</") % name % QLatin1Char('>')));
                throw EWriteError(command->ClassName() + QLatin1String(AError));
            }
        };
        writeOrRaise(QString(QLatin1String("<CADCommand CS=\"") % XMLEncodeStr(command->ClassName()) % QLatin1String("\">")),
                     ": Write Attribute Error!");
        WriteChild(Stream, command->OperPointList(), PointsElement);
        // A command with points but no handles gets an empty "CT", which is read back as an empty
        // list.
        writeOrRaise(QString(QLatin1String("<Entitylist  CT=\"") % XMLEncodeStr(command->RedoEntitylist()->CommaText()) %
                             QLatin1String("\"></Entitylist>")),
                     ": Write Entitylist Error!");
        WriteText(Stream, QStringLiteral("</CADCommand>"));
    }
    WriteText(Stream, QString(QLatin1String("</") % name % QLatin1Char('>')));
    return 0;
}

int TCaCADCommandList::StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child)
{
    if (Name == SelfAttrMarker) {
        Clear();
        return 0;
    }
    if (!SameText(Name, CommandElement))
        return ReadInto(&FIgnored, &FIgnored, Attrs, Child);
    // A missing "CS" is looked up as an empty name. The result is null unless the class found is a
    // CAD edit command.
    std::unique_ptr<TCaCADEditBaseCommand> command =
        NewInstanceAs<TCaCADEditBaseCommand>(TCaCommandFactory::GetInstance().GetCommandClassByName(Attrs.ValueFromNameDef("CS", QString())));
    if (!command)
        return ReadInto(&FIgnored, &FIgnored, Attrs, Child);
    // The plain pointer is taken before Add receives the ownership; the list then keeps the
    // command alive while it reads its own elements.
    TCaCADEditBaseCommand* raw = command.get();
    Add(std::move(command));
    return ReadInto(raw, raw, Attrs, Child);
}

int TCaCADCommandList::EndElement(const QString& Name, int& PopAction)
{
    // The list may have been written under its node name, so either name ends it.
    if (SameText(Name, ListElement) || (!FNodeName.isEmpty() && SameText(Name, FNodeName)))
        PopAction = 1;
    return 0;
}
