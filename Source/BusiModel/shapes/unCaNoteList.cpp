/*
 * Reads, saves, draws and picks the notes and labels of a list. StartElement takes the list's own
 * attributes first and then builds one item for each Note element; EndElement reports the closing
 * tag. DrawToBuffer refills FInRect with bare pointers to the items in the buffer, so an item that
 * is deleted, as in ClearLabel, must leave FInRect too. List order governs drawing and picking: a
 * later item lies above an earlier one.
 */
#include "BusiModel/shapes/unCaNoteList.h"
#include "BusiModel/foundation/unCaBaseItemList.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <QStringBuilder>

void TCaNoteList::Assign(const TObject* Src)
{
    if (auto* src = dynamic_cast<const TCaNoteList*>(Src))
        AssignCopies<TCaNote>(*src);
}

int TCaNoteList::WriteToStream(QIODevice* Stream)
{
    const QString name = ElementNameOr(QStringLiteral("NoteList"));
    WriteText(Stream, QString(QLatin1Char('<') % name % QLatin1String(" ID=\"") % Int64ToXMLStr(FID) %
                              QLatin1String("\" NM=\"") % XMLEncodeStr(GetName()) % QLatin1String("\">")));
    for (const auto& item : FItems)
        if (!item->ClassNameIs(QStringLiteral("TCaLabel")))
            WriteChild(Stream, item.get(), QStringLiteral("Note"));
    WriteText(Stream, QString(QLatin1String("</") % name % QLatin1Char('>')));
    return 0;
}

int TCaNoteList::StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child)
{
    if (Name == SelfAttrMarker) {
        const QString id = Attrs.GetValueFromName("ID");
        // Any ID the list can write reads back.
        qint64 value = 0;
        // FID has 32 bits and no sign, so the text is parsed wider and checked first. 4294967295
        // is accepted; 4294967296 would wrap to 0 and -1 to 4294967295, so both are refused.
        if (!TryStrToInt64(id, value) || value < 0 || value > qint64(0xFFFFFFFFu))
            throw EXMLError(QStringLiteral("\"%1\" is not a valid integer value").arg(id));
        FID = quint32(value);
        // The name too, so that a list read back writes what it was read from.
        SetName(Attrs.ValueFromNameDef("NM", QString()));
        return 0;
    }
    if (!SameText(Name, QStringLiteral("Note")))
        return 0;
    const QString className = Attrs.ValueFromNameDef("CS", QStringLiteral("TCaNote"));
    std::unique_ptr<TCaBaseItem> item = BaseItemFactory().CreateCaBaseItemByName(className);
    // A null from the factory and an item of another class both make the cast null, so either ends
    // in the same error before anything is added.
    if (!dynamic_cast<TCaNote*>(item.get()))
        throw EXMLError(QStringLiteral("\"%1\"不是批注的类名").arg(className));
    item->SetOwner(this);
    TObject* none = nullptr;
    // A note that cannot read its attributes is freed here and never added.
    const int result = static_cast<TCaNote*>(item.get())->StartElement(SelfAttrMarker, Attrs, none);
    // Taken before the move, which leaves item empty; from then on the list owns the note and
    // Child only points to it.
    Child = item.get();
    (void)Add(std::move(item));
    return result;
}

int TCaNoteList::EndElement(const QString& Name, int& PopAction)
{
    if (SameText(Name, QStringLiteral("NoteList")))
        PopAction = 1;
    return 0;
}

void TCaNoteList::DrawToBuffer(const TRect& ViewPortRect, TBitmap32& Buffer, double OriOffsetX, double OriOffsetY,
                               double CurOffsetX, double CurOffsetY, double Magnification, double HScale,
                               double VScale, TCaShapeRefList* ASelNoteList, bool bDrawOverview)
{
    FInRect.clear();
    FInRectCount = 0;
    for (const auto& item : FItems) {
        TCaBaseShape* note = item.get();
        if (!note->GetVisible() || !note->GetInBufferRect())
            continue;
        FInRect.push_back(note);
        ++FInRectCount;
        if (note->GetSelected()) {
            if (ASelNoteList)
                ASelNoteList->push_back(note);
            continue;
        }
        note->DrawToBuffer(ViewPortRect, Buffer, OriOffsetX, OriOffsetY, CurOffsetX, CurOffsetY, Magnification,
                           HScale, VScale, bDrawOverview);
    }
}

TCaBaseShape* TCaNoteList::PickShape(float APointX, float APointY, float AMagnification, bool OnlyInRegion)
{
    for (int i = Count() - 1; i >= 0; --i) {
        TCaBaseShape* note = GetShape(i);
        if (note->GetVisible() && (!OnlyInRegion || note->GetInBufferRect()) &&
            note->PtInRegion(APointX, APointY, AMagnification))
            return note;
    }
    return nullptr;
}

void TCaNoteList::RotateSelectedShape(const TFloatPoint& ACenterPoint, double Angle)
{
    for (int i = 0; i < Count(); ++i) {
        TCaNote* note = GetNote(i);
        if (!note->GetSelected())
            continue;
        note->SetAutoSize(false);
        note->RotateByPoint(ACenterPoint.X, ACenterPoint.Y, Angle, 0, 0);
    }
}

int TCaNoteList::Add(TObject* AObj)
{
    // The cast of a null pointer is null too, so null gives -1; a refused object is neither stored
    // nor freed here.
    if (!dynamic_cast<TCaNote*>(AObj))
        return -1;
    return TCaShapeList::Add(AObj);
}

void TCaNoteList::Insert(int index, TObject* AObj)
{
    if (dynamic_cast<TCaNote*>(AObj))
        TCaShapeList::Insert(index, AObj);
}

void TCaNoteList::CheckNoteListItem(TObject* AObj)
{
    // Looser than Add, since any TCaBaseItem passes; null or another object throws before Remove
    // or Extract has touched the list.
    if (!dynamic_cast<TCaBaseItem*>(AObj))
        throw ECaException(QStringLiteral("TCaNoteList的子项必须是TCaBaseItem或其派生类!"));
}

int TCaNoteList::Remove(TObject* AObj)
{
    CheckNoteListItem(AObj);
    return TCaShapeList::Remove(AObj);
}

TObject* TCaNoteList::Extract(TObject* AObj)
{
    CheckNoteListItem(AObj);
    return TCaShapeList::Extract(AObj);
}

void TCaNoteList::ClearLabel()
{
    for (int i = Count() - 1; i >= 0; --i) {
        // Matters when BeforeDele takes out further items. With 5 items, a label at 4 whose hook
        // drops two others leaves 2 after its own erase, so 3 and 2 are skipped and the loop goes
        // on at 1.
        if (i >= Count())
            continue;
        TCaBaseShape* note = GetShape(i);
        if (note->ClassNameIs(QStringLiteral("TCaNote")))
            continue;
        note->BeforeDele(this);
        ForgetInRect(note);
        // The index is looked up anew, since after BeforeDele the item need no longer stand at i;
        // a negative result means it has already left.
        const int at = IndexOf(note);
        if (at >= 0)
            FItems.erase(FItems.begin() + at);
    }
}

TCaShapeRefList TCaNoteList::GetSelectedShapes() const
{
    TCaShapeRefList result;
    for (const auto& item : FItems)
        if (item->GetSelected())
            result.push_back(item.get());
    return result;
}
