#pragma once
// A DWG drawing ("dwg", "dwt", "gp2"). No DWG reader of our own exists: a converter process
// (node running dwgconv/convert.mjs) turns the file into a DXF file in a temporary folder,
// which our DXF reader then reads. The folder and the process never outlive the load.
#include "Drawing/cad/kit/unsgCADImage.h"
#include <QMap>
#include <QString>

// Where the converter is and how long it may take. Empty paths take the defaults: node from
// PATH, dwgconv/convert.mjs beside the program, else the build tree's copy.
struct TsgDWGConverterSettings {
    QString NodePath;
    QString ConverterPath;
    // The folder the temporary folders are made in; empty: the program's temporary folder.
    QString TempFolder;
    // The process is killed after TimeoutBaseMs + TimeoutPerMBMs for each MB of the DWG.
    qint64 TimeoutBaseMs = 30000;
    qint64 TimeoutPerMBMs = 2000;
};
TsgDWGConverterSettings& DWGConverterSettings();

// Why a DWG could not be opened.
enum TsgDWGFailure : quint8 {
    dfUnreadable,      // not a DWG or a damaged one (converter exit 2)
    dfConverterCrash,  // the converter failed (exit 3)
    dfReadWrite,       // the files could not be read or written (exit 4, or no exit code)
    dfTimeout,
    dfCancelled,
    dfNodeMissing,
    dfConverterMissing,
};

class EDWGConvertError : public EDXFReadError {
public:
    EDWGConvertError(TsgDWGFailure AFailure, const QString& AMessage) : EDXFReadError(AMessage), Failure(AFailure) {}
    TsgDWGFailure Failure;
};

class TsgDWGImage : public TsgCADImage {
    CA_CLASS(TsgDWGImage, TsgCADImage)
public:
    // Raises EDWGConvertError (or the DXF reader's EDXFReadError); the contents stay as they
    // were then.
    void LoadFromFile(const QString& AFileName) override;
    // Set by a load that opened the drawing although the converter could not read some
    // objects; empty after a clean load.
    const QString& LoadWarning() const { return FLoadWarning; }
    // The converter's object counts of the last load (DXF name -> count).
    const QHash<QString, int>& ConvertedCounts() const { return FConvertedCounts; }
    // The entities of model space, the paper spaces and the blocks the converter read, by DXF
    // name, and those of them it could not bring into the DXF file (empty after a full load).
    const QMap<QString, int>& ReadCounts() const { return FReadCounts; }
    const QMap<QString, int>& Shortfall() const { return FShortfall; }
    // A shortfall as the page keeps it ("KIND:count;…", by kind) and back; damaged text gives
    // what it can read.
    static QString ShortfallText(const QMap<QString, int>& AShortfall);
    static QMap<QString, int> ShortfallFromText(const QString& AText);
    // What the user is told of a shortfall: how many entities of which kinds of the drawing
    // AFileName could not be converted.
    static QString ShortfallMessage(const QString& AFileName, const QMap<QString, int>& AShortfall);

    // The node program and the converter script a load would run; empty when not found.
    static QString ResolveNodePath();
    static QString ResolveConverterPath();

private:
    QString FLoadWarning;
    QHash<QString, int> FConvertedCounts;
    QMap<QString, int> FReadCounts;
    QMap<QString, int> FShortfall;
};
