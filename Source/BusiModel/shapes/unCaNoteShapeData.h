#pragma once
// The text box of a note component: box, font, colours, alignment and the two texts (an
// editable one and a read-only one). Only the comma forms of the texts are saved; reading
// them back gives the texts line by line, each line ended by CR LF.
#include "BusiModel/geometry/unCaComplexShapeData.h"
#include "BusiModel/geometry/unCaDrawSetting.h"

class TCaNoteShapeData : public TCaExtendShapeData {
    Q_GADGET
    CA_CLASS(TCaNoteShapeData, TCaExtendShapeData)
    Q_PROPERTY(bool AutoSize READ GetAutoSize WRITE SetAutoSize)
    Q_PROPERTY(quint32 BorderColor READ GetBorderColor WRITE SetBorderColor)
    Q_PROPERTY(bool AutoCenter READ GetAutoCenter WRITE SetAutoCenter)
    Q_PROPERTY(QString FontName READ GetFontName WRITE SetFontName)
    Q_PROPERTY(qint32 TextHeight READ GetTextHeight WRITE SetTextHeight)
    Q_PROPERTY(QString Text READ GetText WRITE SetText)
    Q_PROPERTY(QString CommaText READ GetCommaText WRITE SetCommaText)
    Q_PROPERTY(QString ReadOnlyText READ GetReadOnlyText WRITE SetReadOnlyText)
    Q_PROPERTY(QString ReadOnlyCommaText READ GetReadOnlyCommaText WRITE SetReadOnlyCommaText)
    Q_PROPERTY(qint32 FontColor READ GetFontColor WRITE SetFontColor)
    Q_PROPERTY(qint32 SortOrder READ GetSortOrder WRITE SetSortOrder)

public:
    // The defaults, then the look of the note settings.
    TCaNoteShapeData();

    // From other note data all fields; other sources change nothing.
    void Assign(const TObject* Src) override;
    // <ExShapeData AS=".." BC=".." ... ExtendType="TCaNoteShapeData"></ExShapeData>
    int WriteToStream(QIODevice* Stream) override;
    // Reads its own element only. A required attribute that is missing or no number ends the
    // reading quietly: what was read before stays, the rest keeps its values.
    int StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child) override;
    TCaExtendShapeDataMemenToClass GetExtendShapeDataType() const override;
    // Border colour, transparency, font name and colour, alignment and text of the note
    // settings; auto size, auto centre and text height keep their values.
    virtual void InitFromSetting();

    bool GetAutoSize() const { return FAutoSize; }
    void SetAutoSize(bool Value) { FAutoSize = Value; }
    TColor32 GetBorderColor() const { return FBorderColor; }
    void SetBorderColor(TColor32 Value) { FBorderColor = Value; }
    bool GetAutoCenter() const { return FAutoCenter; }
    void SetAutoCenter(bool Value) { FAutoCenter = Value; }
    QString GetFontName() const { return FFontName; }
    void SetFontName(const QString& Value) { FFontName = Value; }
    TAlignment GetAlignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value) { FAlignment = Value; }
    qint32 GetTextHeight() const { return FTextHeight; }
    void SetTextHeight(qint32 Value) { FTextHeight = Value; }
    QString GetText() const { return FText; }
    void SetText(const QString& Value) { FText = Value; }
    QString GetCommaText() const { return FCommaText; }
    void SetCommaText(const QString& Value) { FCommaText = Value; }
    QString GetReadOnlyText() const { return FReadOnlyText; }
    void SetReadOnlyText(const QString& Value) { FReadOnlyText = Value; }
    QString GetReadOnlyCommaText() const { return FReadOnlyCommaText; }
    void SetReadOnlyCommaText(const QString& Value) { FReadOnlyCommaText = Value; }
    TColor GetFontColor() const { return FFontColor; }
    void SetFontColor(TColor Value) { FFontColor = Value; }
    qint32 GetSortOrder() const { return FSortOrder; }
    void SetSortOrder(qint32 Value) { FSortOrder = Value; }
    quint8 GetTransparency() const { return FTransparency; }
    void SetTransparency(quint8 Value) { FTransparency = Value; }
    TFloatRect GetLocation() const { return FLocation; }
    void SetLocation(const TFloatRect& Value) { FLocation = Value; }

private:
    // Reads the attributes in their order; false at the first required one that fails.
    bool ReadNoteAttributes(const TCaSAXAttributes& Attrs);

    bool FAutoSize = false;
    TColor32 FBorderColor = clBlack32;
    bool FAutoCenter = false;
    QString FFontName = QStringLiteral("tahoma");
    TAlignment FAlignment = taLeftJustify;
    qint32 FTextHeight = 10;
    QString FText;
    QString FCommaText;
    QString FReadOnlyText;
    QString FReadOnlyCommaText;
    TColor FFontColor = 0;
    qint32 FSortOrder = 0;
    quint8 FTransparency = 0;
    TFloatRect FLocation;
};

// The undo snapshot of note data: font, colours, alignment, the editable text and the flags;
// not the comma forms, the read-only text or the box.
class TCaNoteShapeDataMemenTo : public TCaExtendShapeDataMemenTo {
    CA_CLASS(TCaNoteShapeDataMemenTo, TCaExtendShapeDataMemenTo)
public:
    TCaNoteShapeDataMemenTo() = default;
    void MemenTo(TObject* ADataItem) override;
    void RestoreTo(TObject* ADataItem) override;

private:
    bool FAutoSize = false;
    TColor32 FBorderColor = clBlack32;
    bool FAutoCenter = false;
    QString FFontName;
    TAlignment FAlignment = taLeftJustify;
    qint32 FTextHeight = 10;
    QString FText;
    TColor FFontColor = 0;
    qint32 FSortOrder = 0;
    quint8 FTransparency = 0;
};

// The lines of a comma text, each followed by CR LF.
QString CommaTextToLines(const QString& ACommaText);
