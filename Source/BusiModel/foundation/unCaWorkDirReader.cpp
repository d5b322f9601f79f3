/*
 * Keeps the work directories and recent projects in memory and mirrors them to the history file.
 * Loading happens on construction; the two methods that change the recent list save straight away,
 * while changes made through the list accessors wait for a call of Save. Saving reads the file
 * again and replaces just the two list elements, so the rest of its content survives.
 */
#include "BusiModel/foundation/unCaWorkDirReader.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unCaXMLDocFile.h"
#include "BusiModel/foundation/unCaXMLUtils.h"
#include "Platform/unShell.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <QDir>
#include <QDomDocument>
#include <QFileInfo>

namespace {

const QString DefaultNodeItem = QStringLiteral("WORKDIR");
const QString PrjListNode = QStringLiteral("HISPRJLIST");
const QString PathNode = QStringLiteral("PATH");
const QString DefaultAttr = QStringLiteral("DEFAULT");

void ReadList(const QDomElement& node, QStringList& list)
{
    // Clearing comes first, so a null node, which has no children, gives an empty list. Child
    // elements are taken whatever their name.
    list.clear();
    for (QDomElement e = node.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        list.append(e.text());
}

// The child of the root with that name, made when the file lacks it.
QDomElement ListNode(QDomDocument& doc, const QString& name)
{
    QDomElement root = doc.documentElement();
    QDomElement node = FindXMLChildNode(root, name);
    if (node.isNull())
        node = root.appendChild(doc.createElement(name)).toElement();
    return node;
}

// The node is passed by value but is a handle to the same DOM node, so the changes land in doc.
// Old children go first, otherwise each save would add the list again.
void WriteList(QDomDocument& doc, QDomElement node, const QStringList& list)
{
    while (node.hasChildNodes())
        node.removeChild(node.firstChild());
    for (const QString& item : list) {
        QDomElement path = doc.createElement(PathNode);
        path.appendChild(doc.createTextNode(item));
        node.appendChild(path);
    }
}

// File names on this platform's file systems differ by letter case.
bool SameFileName(const QString& a, const QString& b)
{
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
    // Those file systems fold every letter, not only a-z.
    return a.compare(b, Qt::CaseInsensitive) == 0;
#else
    return a == b;
#endif
}

qsizetype IndexOfFile(const QStringList& list, const QString& fileName)
{
    for (qsizetype i = 0; i < list.size(); ++i)
        if (SameFileName(list[i], fileName))
            return i;
    return -1;
}

QString ShellFolder(qint32 csidl)
{
    // An empty path stays empty, because the callers test for that to choose the home folder
    // instead.
    const QString path = platform::SpecialFolderPath(csidl);
    return path.isEmpty() ? QString() : IncludeTrailingPathDelimiter(path);
}

} // namespace

std::unique_ptr<TCaWorkDirReader> WorkDirReader;

TCaWorkDirReader::TCaWorkDirReader() { Load(); }

QString TCaWorkDirReader::FileName() { return SysDataPath() + QStringLiteral("History.xml"); }

QString TCaWorkDirReader::DefaultWorkDir() const
{
    return FWorkDirList.isEmpty() ? GetMyDocumentDir() : FWorkDirList.first();
}

void TCaWorkDirReader::Load()
{
    // The name is settled before the file is read, so it is set even when loading fails. A name
    // set later takes effect at the next Load or Save.
    if (FNodeItem.isEmpty())
        FNodeItem = DefaultNodeItem;
    QDomDocument doc;
    if (!LoadXMLDocument(doc, FileName()))
        return;
    const QDomElement root = doc.documentElement();
    const QDomElement dirs = FindXMLChildNode(root, FNodeItem);
    // A missing element has no attributes, so the flag then reads as false.
    FUseDefaultPath = XMLStrToBool(dirs.attribute(DefaultAttr));
    ReadList(dirs, FWorkDirList);
    ReadList(FindXMLChildNode(root, PrjListNode), FPrjPathList);
}

bool TCaWorkDirReader::Save()
{
    if (FNodeItem.isEmpty())
        FNodeItem = DefaultNodeItem;
    QDomDocument doc;
    const QFileInfo file(FileName());
    // A file that is there but cannot be read is left alone rather than replaced.
    if (file.exists() && !file.isReadable())
        return false;
    // Starting from the file's present content is what keeps its other elements. The new document,
    // with its declaration and root, is made when there is nothing usable to start from.
    if (!LoadXMLDocument(doc, FileName()) || doc.documentElement().isNull()) {
        doc = QDomDocument();
        doc.appendChild(doc.createProcessingInstruction(QStringLiteral("xml"),
                                                        QStringLiteral("version=\"1.0\" encoding=\"UTF-8\"")));
        doc.appendChild(doc.createElement(QStringLiteral("History")));
        QDir().mkpath(SysDataPath());
    }
    QDomElement dirs = ListNode(doc, FNodeItem);
    dirs.setAttribute(DefaultAttr, BoolToXMLStr(FUseDefaultPath));
    WriteList(doc, dirs, FWorkDirList);
    WriteList(doc, ListNode(doc, PrjListNode), FPrjPathList);
    return SaveXMLDocument(doc, FileName());
}

void TCaWorkDirReader::AddPrjPath(const QString& fileName)
{
    if (!QFileInfo::exists(NormalizePathSeparators(fileName)))
        return;
    const qsizetype at = IndexOfFile(FPrjPathList, fileName);
    if (at >= 0) {
        FPrjPathList.move(at, 0);
    } else {
        // Trimming to eight before the insertion keeps the list at nine: with nine entries the
        // last one goes and the new one comes first. Moving a known entry needs no trimming, as
        // the length stays the same.
        while (FPrjPathList.size() > 8)
            FPrjPathList.removeLast();
        FPrjPathList.prepend(fileName);
    }
    // The recent list is a convenience: a file that cannot be written changes nothing else.
    (void)Save();
}

void TCaWorkDirReader::RemovePrjPath(const QString& fileName)
{
    const qsizetype at = IndexOfFile(FPrjPathList, fileName);
    if (at >= 0)
        FPrjPathList.removeAt(at);
    (void)Save(); // as in AddPrjPath
}

QString TCaWorkDirReader::GetMyDocumentDir()
{
    QString docs = ShellFolder(platform::CSIDL_PERSONAL);
    if (docs.isEmpty())
        docs = IncludeTrailingPathDelimiter(QDir::homePath());
    return docs + QStringLiteral("Kelu安装工程文件/");
}

QString TCaWorkDirReader::GetMyPictureDir()
{
    const QString pictures = ShellFolder(platform::CSIDL_MYPICTURES);
    return pictures.isEmpty() ? IncludeTrailingPathDelimiter(QDir::homePath()) : pictures;
}

// Unlike the two folders above, this one has no fallback: the result is empty when the platform
// reports no folder.
QString TCaWorkDirReader::GetLocalAppDataDir() { return ShellFolder(platform::CSIDL_LOCAL_APPDATA); }
