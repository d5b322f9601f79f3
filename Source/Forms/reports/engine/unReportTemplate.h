#pragma once
// Report templates (".fr3"): our own UTF-8 XML of one page with bands of text objects. The
// reader refuses anything it cannot render, naming the file, the cause and the line, so a
// report is never shown as a blank page.
#include "BusiModel/foundation/unCaExceptions.h"
#include <QByteArray>
#include <QPageSize>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

// A template that cannot be shown; the message names the file and the cause.
class EReportError : public ECaException { using ECaException::ECaException; };

enum TCaBandKind : quint8 { bkReportTitle = 0, bkPageHeader = 1, bkMasterData = 2, bkReportSummary = 3, bkPageFooter = 4 };
enum TCaTextAlign : quint8 { txaLeft = 0, txaCenter = 1, txaRight = 2 };
// The sides of a text object's frame.
enum TCaFrameLine : quint8 { flLeft = 1, flTop = 2, flRight = 4, flBottom = 8 };

// One piece of a text: literal text, a report variable, or a page number painted late.
enum TCaTextPieceKind : quint8 { tpLiteral = 0, tpVariable = 1, tpPage = 2, tpTotalPages = 3 };
struct TCaTextPiece {
    TCaTextPieceKind Kind = tpLiteral;
    QString Text; // the literal, or the variable's name
};

struct TCaReportFont {
    QString Name;
    double Size = 9; // points
    bool Bold = false;
};

// Sizes and positions in millimetres, relative to the band.
class TCaReportTextObject {
public:
    QString Name;
    double Left = 0, Top = 0, Width = 0, Height = 0;
    QString Text;
    TCaReportFont Font;
    TCaTextAlign Align = txaLeft;
    bool VCenter = false;
    quint8 Frame = 0; // TCaFrameLine bits
    bool WordWrap = false;
    int Line = 0; // of the element in the file, for messages

    // Literal text and bracketed names; "[" without a closing "]" stays literal.
    std::vector<TCaTextPiece> Pieces() const;
};

class TCaReportBand {
public:
    TCaBandKind Kind = bkMasterData;
    QString Name;
    QString DataSet; // master data only: the dataset's user name
    double Height = 0;
    bool Stretch = false;
    int Line = 0;
    std::vector<std::unique_ptr<TCaReportTextObject>> Objects;
};

class TCaReportTemplate {
public:
    static constexpr int MaxDepth = 16;

    // The printers' paper numbers (9 is A4, 8 A3, 13 B5); UserPaperSize is a size of its own,
    // UserPaperWidth by UserPaperHeight millimetres upright.
    static constexpr int UserPaperSize = 256;
    static constexpr double MinPaperSide = 10, MaxPaperSide = 10000;
    int PaperSize = 9;
    double UserPaperWidth = 0, UserPaperHeight = 0;
    bool Landscape = false;
    double LeftMargin = 10, TopMargin = 10, RightMargin = 10, BottomMargin = 10;
    TCaReportFont Font{QStringLiteral("宋体"), 9, false};
    std::vector<std::unique_ptr<TCaReportBand>> Bands;

    // Whether the number names a paper the layer lays out (not UserPaperSize).
    static bool PaperSizeKnown(int APaperSize);
    // The paper upright.
    QPageSize PageSize() const;
    // The paper's number when it has one, else the user size.
    void SetPageSize(const QPageSize& ASize);
    double PaperWidth() const;  // mm, after the orientation
    double PaperHeight() const;
    double PrintableHeight() const { return PaperHeight() - TopMargin - BottomMargin; }

    // Replaces what is held. Raises EReportError "报表模板“<file name>”无法显示：<cause>".
    void LoadFromBytes(const QByteArray& ABytes, const QString& AFileName);
    // Raises EFOpenError for a file that cannot be opened.
    void LoadFromFile(const QString& AFileName);
    QByteArray SaveToBytes() const;
    bool SaveToFile(const QString& AFileName) const;

    TCaReportBand* FindBand(const QString& AName) const;
    // The message of a refusal of this file.
    static QString RefusalText(const QString& AFileName, const QString& ACause);
    // "（第 N 行）"
    static QString AtLine(int ALine);
};

// The kind's name in the file ("ReportTitle", ...); false for an unknown name.
bool BandKindFromName(const QString& AName, TCaBandKind& AKind);
QString BandKindName(TCaBandKind AKind);
