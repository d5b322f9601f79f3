/*
 * Connects the DXF tests to ezdxf and sums up loaded drawings in a form that can be compared with
 * its output. RunEzdxf starts the Python script and turns any failure into a text starting with
 * "FAILED"; EzdxfSummary and EzdxfMake build on that convention. LayoutsOf and TextsOf walk a
 * loaded image in entity order, which the comparisons depend on.
 */
#include "DxfTestSupport.h"
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>

namespace dxftest {

QString EzdxfPython()
{
    // Looked up once per process, as starting Python is slow. Importing the module shows that it
    // is installed, not merely that the interpreter exists.
    static const QString found = [] {
        const QString python = QStringLiteral("/usr/bin/python3");
        if (!QFileInfo(python).isExecutable())
            return QString();
        QProcess p;
        p.start(python, {QStringLiteral("-c"), QStringLiteral("import ezdxf")});
        return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0 ? python : QString();
    }();
    return found;
}

QByteArray RunEzdxf(const QStringList& AArgs)
{
    if (EzdxfPython().isEmpty())
        return "FAILED: no ezdxf";
    QProcess p;
    p.start(EzdxfPython(), QStringList{testsupport::FixtureDir() + QStringLiteral("/../cad/dxf_ezdxf.py")} + AArgs);
    // waitForFinished is also false when the process did not start or ran past two minutes, so
    // these cases end in the failure text too.
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return "FAILED: " + p.readAllStandardError();
    return p.readAllStandardOutput();
}

QJsonObject EzdxfSummary(const QString& AFileName)
{
    // The failure text is not JSON, so a failed run ends up as an empty object here.
    return QJsonDocument::fromJson(RunEzdxf({QStringLiteral("summary"), AFileName})).object();
}

bool EzdxfMake(const QString& AKind, const QString& AFileName)
{
    return !RunEzdxf({QStringLiteral("make"), AKind, AFileName}).startsWith("FAILED");
}

QStringList SampleFiles()
{
    // These two are listed without checking that they exist, so a missing one shows as a failed
    // load, not as a shorter list.
    QStringList files;
    for (const QString& name : {QStringLiteral("sample_r14.dxf"), QStringLiteral("entities-2d.dxf")})
        files << testsupport::FixtureDir() + QStringLiteral("/cad/") + name;
    // The shared samples beside the repository, or where CA_SHARED_FIXTURES says.
    const QByteArray env = qgetenv("CA_SHARED_FIXTURES");
    const QString root = env.isEmpty() ? testsupport::FixtureDir() + QStringLiteral("/../../../shared/fixtures/cad")
                                       : QString::fromLocal8Bit(env);
    if (QFileInfo::exists(root)) {
        // Sorted by name, so the order does not depend on the file system.
        for (const QString& name : QDir(root + QStringLiteral("/dxf")).entryList({QStringLiteral("*.dxf")}, QDir::Files, QDir::Name))
            files << root + QStringLiteral("/dxf/") + name;
        for (const QString& version : {QStringLiteral("2000"), QStringLiteral("2004")})
            for (const QString& name :
                 QDir(root + QStringLiteral("/dwg/") + version).entryList({QStringLiteral("*.dxf")}, QDir::Files, QDir::Name))
                files << root + QStringLiteral("/dwg/") + version + QLatin1Char('/') + name;
    }
    return files;
}

QList<TLayoutSummary> LayoutsOf(const TsgCADImage& AImage)
{
    QList<TLayoutSummary> out;
    for (int i = 0; i < AImage.LayoutsCount(); ++i) {
        TsgDXFLayout* layout = AImage.GetLayout(i);
        TLayoutSummary s;
        s.Name = layout->Name;
        s.Model = layout->IsModel();
        for (int k = 0; k < layout->Count(); ++k) {
            TsgDXFEntity* e = layout->Entities(k);
            ++s.Kinds[e->EntName()];
            s.Handles << e->Handle();
            // The cast also accepts classes derived from TsgDXFInsert, so the entity type is
            // checked as well.
            if (auto* insert = dynamic_cast<TsgDXFInsert*>(e); insert && e->EntType() == ceInsert)
                s.Attribs += insert->AttribCount();
        }
        out << s;
    }
    return out;
}

QStringList TextsOf(const TsgCADImage& AImage)
{
    QStringList out;
    TsgDXFGroup* section = AImage.Converter()->GetSection(csEntities);
    for (int i = 0; i < section->Count(); ++i) {
        TsgDXFEntity* e = section->Entities(i);
        if (auto* text = dynamic_cast<TsgDXFText*>(e))
            out << text->Text;
        else if (auto* mtext = dynamic_cast<TsgDXFMText*>(e))
            out << mtext->Text;
        else if (auto* insert = dynamic_cast<TsgDXFInsert*>(e); insert && e->EntType() == ceInsert)
            for (int a = 0; a < insert->AttribCount(); ++a)
                out << insert->Attrib(a)->Text;
    }
    return out;
}

QByteArray Dxf(std::initializer_list<const char*> ALines)
{
    // Each string is copied up to its first NUL, so this builds text drawings, not binary ones.
    QByteArray out;
    for (const char* line : ALines)
        out += QByteArray(line) + "\r\n";
    return out;
}

} // namespace dxftest
