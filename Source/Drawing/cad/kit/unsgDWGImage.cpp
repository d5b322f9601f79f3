/*
 * Opens a DWG drawing by having a node script write it as DXF into a temporary folder, then
 * reading that file with TsgCADdxfImage and taking over the converter it filled. LoadFromFile
 * settles the input, node and script before it starts the process, and pumps application messages
 * while it waits. The exit code then decides between an EDWGConvertError and going on. The image's
 * own members change only after the DXF has been read, so a failed load leaves them alone. The
 * shortfall counts from the script's report can be turned into a short text, back again, and into
 * a message for the user.
 */
#include "Drawing/cad/kit/unsgDWGImage.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unBusyProgress.h"
#include "Drawing/cad/kit/unsgCADdxfImage.h"
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

// One object for the whole program, made at the first call. Callers get a reference, so a change
// made through it counts for the next load.
TsgDWGConverterSettings& DWGConverterSettings()
{
    static TsgDWGConverterSettings settings;
    return settings;
}

namespace {

const QString InstallHint = QStringLiteral("请运行安装脚本 scripts/install-deps.sh 安装DWG转换程序（nodejs 与 dwgconv），"
                                           "或在设置中指定其位置；也可在CAD软件中将图纸另存为DXF图纸后再打开。");

// Being noreturn, it lets the checks below go on as if passed and lets the failing switch cases
// end without a break.
[[noreturn]] void Fail(TsgDWGFailure AFailure, const QString& AMessage) { throw EDWGConvertError(AFailure, AMessage); }

// The converter's report: the last line of its output that is a JSON object.
QJsonObject ReportOf(const QByteArray& AOutput)
{
    // Searched from the end, so other output before the report does no harm. Without a report the
    // result is an empty object, whose lookups later give empty texts and no counts.
    const QList<QByteArray> lines = AOutput.split('\n');
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
        const QJsonDocument doc = QJsonDocument::fromJson(it->trimmed());
        if (doc.isObject())
            return doc.object();
    }
    return {};
}

QMap<QString, int> CountsOf(const QJsonObject& AObject)
{
    QMap<QString, int> counts;
    for (auto it = AObject.begin(); it != AObject.end(); ++it)
        if (const int n = it.value().toInt(); n > 0)
            counts.insert(it.key(), n);
    return counts;
}

// Ends the process and waits for it, so that it is reaped before the folder goes.
void Stop(QProcess& AProcess)
{
    if (AProcess.state() == QProcess::NotRunning)
        return;
    AProcess.kill();
    AProcess.waitForFinished(10000);
}

} // namespace

QString TsgDWGImage::ResolveNodePath()
{
    const QString set = DWGConverterSettings().NodePath;
    if (!set.isEmpty()) {
        const QFileInfo fi(set);
        // An absolute path must be an executable file, as a folder can carry the execute bit too.
        // Any other name is searched for in PATH. A configured name that is not found gives an
        // empty result and does not fall back to "node".
        if (fi.isAbsolute())
            return fi.isExecutable() && fi.isFile() ? fi.absoluteFilePath() : QString();
        return QStandardPaths::findExecutable(set);
    }
    return QStandardPaths::findExecutable(QStringLiteral("node"));
}

QString TsgDWGImage::ResolveConverterPath()
{
    // A configured script that does not exist gives an empty path; the default places are tried
    // only when nothing is configured.
    const QString set = DWGConverterSettings().ConverterPath;
    if (!set.isEmpty())
        return QFileInfo(set).isFile() ? QFileInfo(set).absoluteFilePath() : QString();
    QStringList candidates;
    // applicationDirPath needs an application object, so this place is left out when there is
    // none.
    if (QCoreApplication::instance())
        candidates << QCoreApplication::applicationDirPath() + QStringLiteral("/dwgconv/convert.mjs");
#ifdef CA_DWGCONV_BUILD_DIR
    candidates << QStringLiteral(CA_DWGCONV_BUILD_DIR "/convert.mjs");
#endif
    for (const QString& c : candidates)
        if (QFileInfo(c).isFile())
            return QFileInfo(c).absoluteFilePath();
    return QString();
}

void TsgDWGImage::LoadFromFile(const QString& AFileName)
{
    const TsgDWGConverterSettings& settings = DWGConverterSettings();
    const QFileInfo input(AFileName);
    if (!input.isFile() || !input.isReadable())
        Fail(dfReadWrite, QStringLiteral("无法读取图纸文件“%1”：文件不存在或不能读取。").arg(AFileName));
    const QString node = ResolveNodePath();
    if (node.isEmpty())
        Fail(dfNodeMissing, QStringLiteral("无法打开DWG图纸“%1”：找不到 node 程序。\n%2").arg(AFileName, InstallHint));
    const QString converter = ResolveConverterPath();
    if (converter.isEmpty())
        Fail(dfConverterMissing, QStringLiteral("无法打开DWG图纸“%1”：找不到DWG转换程序（dwgconv/convert.mjs）。\n%2")
                                     .arg(AFileName, InstallHint));
    // The stock converter needs its package; a converter of another name is taken as it is.
    if (QFileInfo(converter).fileName() == QLatin1String("convert.mjs") &&
        !QFileInfo::exists(QFileInfo(converter).absolutePath() +
                           QStringLiteral("/node_modules/@mlightcad/libredwg-web/wasm/libredwg-web.wasm")))
        Fail(dfConverterMissing, QStringLiteral("无法打开DWG图纸“%1”：DWG转换程序的文件夹不完整（%2 中缺少 node_modules）。\n%3")
                                     .arg(AFileName, QFileInfo(converter).absolutePath(), InstallHint));

    const QString parent = settings.TempFolder.isEmpty() ? TempPath() : settings.TempFolder;
    // Qt replaces the XXXXXX with a unique ending, and the folder is deleted with its contents
    // when this object goes, on a throw as well.
    QTemporaryDir folder(QDir(parent).filePath(QStringLiteral("dwg-XXXXXX")));
    if (!folder.isValid())
        Fail(dfReadWrite, QStringLiteral("无法打开DWG图纸“%1”：不能建立临时文件夹（%2）。").arg(AFileName, folder.errorString()));
    const QString output = folder.filePath(QStringLiteral("out.dxf"));

    // The busy window with its cancel link while the converter runs; a window that was shown
    // before (the page load's) gets back to having no cancel link afterwards.
    const QString busyText = QStringLiteral("正在加载图纸，请稍候....");
    // Has to be asked before the next call, which makes the window visible in either case.
    const bool ownBusy = !IsBusyProgressVisible();
    ShowBusyProgress(busyText, true, true);
    // A destructor does this because the function is left by exceptions in many places. It also
    // covers the reading of the DXF file further down.
    struct TBusyEnd {
        bool Own;
        const QString& Text;
        ~TBusyEnd()
        {
            if (Own)
                HideBusyProgress(true);
            else
                ShowBusyProgress(Text, false, true);
        }
    } busyEnd{ownBusy, busyText};

    // Declared after the folder, so it is destroyed before the folder is deleted.
    QProcess process;
    process.setWorkingDirectory(folder.path());
    // Keeps error output out of the standard output, which is searched for the report.
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.setProgram(node);
    // The option is for node itself and so must stand before the script. The input path is made
    // absolute because the process works in the temporary folder, where a relative path would
    // point elsewhere.
    process.setArguments({QStringLiteral("--liftoff-only"), converter, input.absoluteFilePath(), output});
    process.start(QIODevice::ReadOnly);
    if (!process.waitForStarted(10000)) {
        // Taken before Stop, whose kill and wait could change the error text.
        const QString why = process.errorString();
        Stop(process);
        Fail(dfNodeMissing, QStringLiteral("无法打开DWG图纸“%1”：不能启动 node 程序（%2）。\n%3").arg(AFileName, why, InstallHint));
    }

    const double mb = double(input.size()) / (1024.0 * 1024.0);
    // With the default settings a 15 MB drawing gets 30000 + 2000 * 15 = 60000 ms.
    const qint64 timeout = settings.TimeoutBaseMs + qint64(settings.TimeoutPerMBMs * mb);
    QElapsedTimer clock;
    clock.start();
    QByteArray out;
    // Waits in slices of 40 ms so that the window keeps reacting and the cancel link works.
    while (!process.waitForFinished(40)) {
        out += process.readAllStandardOutput();
        // waitForFinished also returns false for a process that has already ended, which can be
        // noticed while messages are processed. Without this test the loop would run on until the
        // timeout.
        if (process.state() == QProcess::NotRunning)
            break;
        if (clock.elapsed() > timeout) {
            Stop(process);
            Fail(dfTimeout, QStringLiteral("转换DWG图纸“%1”超时（超过 %2 秒），已停止转换。\n请在CAD软件中将图纸另存为DXF图纸后再打开。")
                                .arg(AFileName)
                                .arg(timeout / 1000.0, 0, 'f', 0));
        }
        try {
            // A cancel arrives here as EAbort and is passed on as dfCancelled once the process has
            // been stopped.
            ProcessAppMessages();
        } catch (const EAbort&) {
            Stop(process);
            Fail(dfCancelled, QStringLiteral("已取消加载DWG图纸“%1”。").arg(AFileName));
        }
    }
    // Picks up what was written after the last round; the report may be in it.
    out += process.readAllStandardOutput();
    const QJsonObject report = ReportOf(out);
    const QString detail = report.value(QStringLiteral("error")).toString();
    const QString detailLine = detail.isEmpty() ? QString() : QStringLiteral("\n（%1）").arg(detail);
    // A crashed process has no meaningful exit code; -1 leads to the default case, which shows it
    // as "无".
    const int code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    switch (code) {
    case 0:
    // Code 1 still goes on to the DXF file, but sets the load warning below.
    case 1:
        break;
    case 2:
        Fail(dfUnreadable, QStringLiteral("图纸“%1”不是可以读取的DWG图纸，或者图纸已损坏。").arg(AFileName));
    case 3:
        Fail(dfConverterCrash, QStringLiteral("DWG转换程序读取图纸“%1”时出错，不能打开这张图纸。\n"
                                              "请在CAD软件中将图纸另存为DXF图纸后再打开。%2")
                                   .arg(AFileName, detailLine));
    default:
        Fail(dfReadWrite, QStringLiteral("转换DWG图纸“%1”时读写文件失败（转换程序的结束码 %2）。%3")
                              .arg(AFileName, code < 0 ? QStringLiteral("无") : QString::number(code), detailLine));
    }
    if (!QFileInfo::exists(output))
        Fail(dfReadWrite, QStringLiteral("转换DWG图纸“%1”时读写文件失败：转换程序没有写出DXF文件。").arg(AFileName));

    // Read into an image of its own, so that an exception from the DXF reader leaves this image's
    // contents as they were.
    TsgCADdxfImage dxf;
    dxf.LoadFromFile(output);
    SetConverter(dxf.TakeConverter());
    FConvertedCounts.clear();
    const QJsonObject counts = report.value(QStringLiteral("counts")).toObject();
    for (auto it = counts.begin(); it != counts.end(); ++it)
        FConvertedCounts.insert(it.key(), it.value().toInt());
    FReadCounts = CountsOf(report.value(QStringLiteral("read")).toObject());
    FShortfall = CountsOf(report.value(QStringLiteral("missing")).toObject());
    // Either sign is enough: exit code 1, or a non-empty list of warnings with exit code 0.
    const bool warned = code == 1 || !report.value(QStringLiteral("warnings")).toArray().isEmpty();
    FLoadWarning = warned ? QStringLiteral("图纸“%1”中有部分对象未能读取，工程量可能不完整。").arg(QFileInfo(AFileName).fileName())
                          : QString();
}

// QMap is sorted by key, so equal shortfalls give equal texts: INSERT 5 and HATCH 2 become
// "HATCH:2;INSERT:5".
QString TsgDWGImage::ShortfallText(const QMap<QString, int>& AShortfall)
{
    QStringList parts;
    for (auto it = AShortfall.begin(); it != AShortfall.end(); ++it)
        if (it.value() > 0)
            parts << it.key() + u':' + QString::number(it.value());
    return parts.join(u';');
}

QMap<QString, int> TsgDWGImage::ShortfallFromText(const QString& AText)
{
    QMap<QString, int> shortfall;
    for (const QString& part : AText.split(u';', Qt::SkipEmptyParts)) {
        // The last colon separates the count, so a kind may contain colons itself. Parts without a
        // colon, kind or positive number are skipped: "HATCH:2;INSERT;:4;LINE:x" gives only HATCH
        // 2.
        const qsizetype colon = part.lastIndexOf(u':');
        bool ok = false;
        const int n = colon > 0 ? part.mid(colon + 1).toInt(&ok) : 0;
        if (ok && n > 0)
            shortfall.insert(part.left(colon), n);
    }
    return shortfall;
}

QString TsgDWGImage::ShortfallMessage(const QString& AFileName, const QMap<QString, int>& AShortfall)
{
    static const QHash<QString, QString> kindNames = {
        {QStringLiteral("MULTILEADER"), QStringLiteral("多重引线")},
        {QStringLiteral("WIPEOUT"), QStringLiteral("区域覆盖")},
        {QStringLiteral("LIGHT"), QStringLiteral("光源")},
        {QStringLiteral("ARC_DIMENSION"), QStringLiteral("弧长标注")},
        {QStringLiteral("ACAD_TABLE"), QStringLiteral("表格")},
        {QStringLiteral("POLYLINE"), QStringLiteral("多段线")},
        {QStringLiteral("VERTEX"), QStringLiteral("多段线顶点")},
        {QStringLiteral("INSERT"), QStringLiteral("块参照")},
        {QStringLiteral("DIMENSION"), QStringLiteral("标注")},
        {QStringLiteral("HATCH"), QStringLiteral("填充")},
        {QStringLiteral("IMAGE"), QStringLiteral("光栅图像")},
    };
    QStringList parts;
    int total = 0;
    for (auto it = AShortfall.begin(); it != AShortfall.end(); ++it) {
        total += it.value();
        const QString name = kindNames.value(it.key());
        parts << (name.isEmpty() ? it.key() : QStringLiteral("%1（%2）").arg(name, it.key())) +
                     QStringLiteral(" %1 个").arg(it.value());
    }
    return QStringLiteral("DWG图纸“%1”中有 %2 个图元未能转换，图中不显示，也不能用于识别和计算工程量：%3。\n"
                          "如需这些图元，请在CAD软件中将图纸另存为较新版本的DXF图纸后再添加。")
        .arg(QFileInfo(AFileName).fileName())
        .arg(total)
        .arg(parts.join(QStringLiteral("、")));
}
