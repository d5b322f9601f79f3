#pragma once
// The notes and component labels of a blueprint page, in drawing order. Labels are not saved:
// they live only while the project stays open.
#include "BusiModel/geometry/unCaShapeList.h"
#include "BusiModel/shapes/unCaNote.h"

class TCaNoteList : public TCaShapeList {
    Q_GADGET
    CA_CLASS(TCaNoteList, TCaShapeList)

public:
    // From another note list: the items go without their delete hooks and each source item
    // comes back as a plain note with its data, appended without the insert hooks.
    void Assign(const TObject* Src) override;
    // <NoteList ID=".." NM=".."><Note .../>...</NoteList>, the labels left out.
    int WriteToStream(QIODevice* Stream) override;
    // The own element reads "ID" and "NM"; each "Note" becomes a note of the class in "CS" ("TCaNote"
    // when missing), added once it has read its attributes.
    int StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child) override;
    int EndElement(const QString& Name, int& PopAction) override;
    // Draws the visible notes in the buffer; the selected ones are handed to ASelNoteList
    // instead, for the page to draw them last.
    void DrawToBuffer(const TRect& ViewPortRect, TBitmap32& Buffer, double OriOffsetX, double OriOffsetY,
                      double CurOffsetX, double CurOffsetY, double Magnification, double HScale, double VScale,
                      TCaShapeRefList* ASelNoteList, bool bDrawOverview) override;
    // The topmost note whose region holds the position; with OnlyInRegion only those in the
    // buffer.
    TCaBaseShape* PickShape(float APointX, float APointY, float AMagnification, bool OnlyInRegion) override;
    // Each selected note, with AutoSize cleared, turned about the centre.
    void RotateSelectedShape(const TFloatPoint& ACenterPoint, double Angle) override;

    using TCaShapeList::Add;
    using TCaShapeList::Insert;
    // -1 for anything but a note.
    int Add(TObject* AObj) override;
    // Nothing for anything but a note.
    void Insert(int index, TObject* AObj) override;
    int Remove(TObject* AObj) override;
    TObject* Extract(TObject* AObj) override;

    TCaNote* GetNote(int index) const { return static_cast<TCaNote*>(GetShape(index)); }
    // Deletes every item that is not exactly a plain note (the labels).
    void ClearLabel();
    // The selected notes in list order, not owned.
    TCaShapeRefList GetSelectedShapes() const;

private:
    static void CheckNoteListItem(TObject* AObj);
};
