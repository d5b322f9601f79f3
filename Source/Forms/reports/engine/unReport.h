#pragma once
// The report layer: a template fed row by row from user datasets into prepared pages, which
// paint through one QPainter path onto a preview image, a printer or a PDF file.
#include "Forms/reports/engine/unReportTemplate.h"
#include <QImage>
#include <QHash>
#include <QList>
#include <QRectF>
#include <QVariant>
#include <functional>

class QPagedPaintDevice;
class QPainter;
class QPrinter;
class TCaReportDataSet;

// Asked before each row: is the dataset at its end (its RecNo counts from 0).
using TCaCheckEOFEvent = std::function<void(TCaReportDataSet* Sender, bool& Eof)>;
// Asked for the value of a report variable; Value comes in with the variable's own value.
using TCaGetValueEvent = std::function<void(const QString& VarName, QVariant& Value)>;

class TCaReportDataSet {
public:
    explicit TCaReportDataSet(const QString& AUserName) : UserName(AUserName) {}
    QString UserName;
    int RecNo = 0;
    TCaCheckEOFEvent OnCheckEOF;
    TCaGetValueEvent OnGetValue;

    void First() { RecNo = 0; }
    void Next() { ++RecNo; }
    // A dataset without a handler has no rows.
    bool Eof();
};

// One text object as placed on a page, in millimetres from the paper's top left corner; the
// page numbers stay pieces until the page is painted.
struct TCaPreparedText {
    QRectF Rect;
    std::vector<TCaTextPiece> Pieces; // literals, page numbers
    TCaReportFont Font;               // Name already the installed family
    TCaTextAlign Align = txaLeft;
    bool VCenter = false;
    bool WordWrap = false;
    quint8 Frame = 0;
};

struct TCaPreparedPage {
    std::vector<TCaPreparedText> Texts;
};

class TCaReport {
public:
    TCaReport() = default;
    TCaReport(const TCaReport&) = delete;
    TCaReport& operator=(const TCaReport&) = delete;

    // Datasets a template can name; not owned.
    void AddDataSet(TCaReportDataSet* ADataSet) { FDataSets.append(ADataSet); }
    TCaReportDataSet* FindDataSet(const QString& AUserName) const;

    // Raises EFOpenError for a missing file and EReportError for a template the layer cannot
    // render (also a master band over a dataset it does not know). The previous template and
    // pages are dropped first.
    void LoadFromFile(const QString& AFileName);
    void LoadFromBytes(const QByteArray& ABytes, const QString& AFileName);
    const TCaReportTemplate& Template() const { return FTemplate; }
    QString FileName() const { return FFileName; }
    // The band of that name of the loaded template; none.
    TCaReportBand* FindObject(const QString& AName) const { return FTemplate.FindBand(AName); }

    // The report variables in order, each with the value it passes to OnGetValue.
    void ClearVariables()
    {
        FVariables.clear();
        FVariableIndex.clear();
    }
    void AddVariable(const QString& AName, const QVariant& AValue) { FVariables.append({AName, AValue}); }
    int VariableCount() const { return int(FVariables.size()); }
    QString VariableName(int Index) const { return FVariables.at(Index).first; }
    QVariant VariableValue(int Index) const { return FVariables.at(Index).second; }
    int IndexOfVariable(const QString& AName) const;

    TCaGetValueEvent OnGetValue;

    // Lays the pages out. Raises EReportError, with no page prepared, for a bracketed name
    // that is no report variable.
    void PrepareReport();
    int PageCount() const { return int(FPages.size()); }
    const TCaPreparedPage& Page(int Index) const { return FPages.at(size_t(Index)); }
    // The texts of the page as painted, in order.
    QStringList PageTexts(int Index) const;

    // Paints one page with the painter's origin at the paper's corner, APixelsPerMm device
    // pixels per millimetre.
    void PaintPage(QPainter& APainter, int Index, double APixelsPerMm) const;
    QImage PageImage(int Index, double ADpi) const;
    bool ExportToPdf(const QString& AFileName) const;
    bool Print(QPrinter& APrinter) const;

    // The family drawn for a template's font name: "宋体" and other missing families fall back
    // to an installed family that has Chinese characters.
    static QString FontFamily(const QString& AName);

private:
    bool PaintAllPages(QPagedPaintDevice& ADevice, int AResolution) const;
    QString PieceText(const TCaTextPiece& APiece, int APage) const;
    QString ValueText(const QString& AVarName);
    void CheckVariables() const;

    TCaReportTemplate FTemplate;
    QString FFileName;
    QList<TCaReportDataSet*> FDataSets;
    QList<QPair<QString, QVariant>> FVariables;
    mutable QHash<QString, int> FVariableIndex; // rebuilt when the list's size changed
    std::vector<TCaPreparedPage> FPages;
};
