#pragma once
// What the DXF reader and writer tests share: ezdxf as the second opinion (Debian's python),
// the sample drawings, and a drawing summed up the way the ezdxf summary does.
#include "TestSupport.h"
#include "Drawing/cad/kit/unsgCADdxfImage.h"
#include <QJsonObject>
#include <QMap>
#include <QStringList>

namespace dxftest {

// Debian's interpreter with ezdxf; empty when it is not installed.
QString EzdxfPython();
// Runs tests/cad/dxf_ezdxf.py with the arguments; its standard output, or a failure text
// starting with "FAILED".
QByteArray RunEzdxf(const QStringList& AArgs);
QJsonObject EzdxfSummary(const QString& AFileName);
// Writes a drawing of that kind with ezdxf ("r12", "r2000_936", "r2018", "binary", "layouts").
bool EzdxfMake(const QString& AKind, const QString& AFileName);

// The committed samples, and the larger shared ones when the shared folder is there (beside
// the repository, or CA_SHARED_FIXTURES).
QStringList SampleFiles();

struct TLayoutSummary {
    QString Name;
    bool Model = false;
    QMap<QString, int> Kinds;   // DXF name -> count
    int Attribs = 0;
    QList<quint64> Handles;
};
QList<TLayoutSummary> LayoutsOf(const TsgCADImage& AImage);
// Texts of model space in order: texts, attribute definitions, multi-line texts (as stored),
// and the attributes of each insert after it.
QStringList TextsOf(const TsgCADImage& AImage);

QByteArray Dxf(std::initializer_list<const char*> ALines);

} // namespace dxftest
