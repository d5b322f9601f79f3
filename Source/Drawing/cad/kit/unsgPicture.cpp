/*
 * Maps file extensions to drawing classes in one process-wide list and loads a drawing through the
 * class found there. The functions that touch the list take the same mutex, so they may be called
 * from different threads; loading holds it only while the class is looked up. The list is searched
 * from its end, which is what lets a later registration win.
 */
#include "Drawing/cad/kit/unsgPicture.h"
#include "BusiModel/geometry/unCaSupportFormats.h"
#include "Drawing/cad/kit/unsgCADdxfImage.h"
#include "Drawing/cad/kit/unsgDWGImage.h"
#include <QFileInfo>
#include <QMutex>

namespace {

// Built on first use, so registering from another unit's static initialiser works. Hold
// FormatsLock for as long as the reference is used.
std::vector<TPicture::TFileFormat>& Formats()
{
    static std::vector<TPicture::TFileFormat> formats;
    return formats;
}

QMutex& FormatsLock()
{
    static QMutex lock;
    return lock;
}

} // namespace

void TPicture::RegisterFileFormat(const QString& AExtension, const QString& ADescription, const TClassRef* AClass)
{
    if (!AClass || !AClass->InheritsFrom(TsgCADImage::StaticClass()))
        return;
    // Lookup compares with a lower-case suffix that has no dot, so ".DXF" must be stored as "dxf"
    // to be found.
    QString ext = AExtension.toLower();
    if (ext.startsWith(u'.'))
        ext.remove(0, 1);
    QMutexLocker lock(&FormatsLock());
    // The same pair registered again moves to the end with its new description. Other classes of
    // the extension stay, and show again once this one is unregistered.
    std::erase_if(Formats(), [&](const TFileFormat& f) { return f.Extension == ext && f.GraphicClass == AClass; });
    Formats().push_back({ext, ADescription, AClass});
}

void sgRegisterPictureFormats()
{
    TPicture::RegisterFileFormat(QStringLiteral("dxf"), QStringLiteral("AutoCAD DXF"), TsgCADdxfImage::StaticClass());
    TPicture::RegisterFileFormat(QStringLiteral("dwg"), QStringLiteral("AutoCAD DWG"), TsgDWGImage::StaticClass());
}

void TPicture::UnregisterGraphicClass(const TClassRef* AClass)
{
    QMutexLocker lock(&FormatsLock());
    std::erase_if(Formats(), [AClass](const TFileFormat& f) { return f.GraphicClass == AClass; });
}

const TClassRef* TPicture::GraphicClassOf(const QString& AFileName)
{
    const QString ext = QFileInfo(AFileName).suffix().toLower();
    if (ext.isEmpty())
        return nullptr;
    QMutexLocker lock(&FormatsLock());
    const auto& formats = Formats();
    for (auto it = formats.rbegin(); it != formats.rend(); ++it)
        if (it->Extension == ext)
            return it->GraphicClass;
    return nullptr;
}

std::vector<TPicture::TFileFormat> TPicture::FileFormats()
{
    QMutexLocker lock(&FormatsLock());
    return Formats();
}

void TPicture::LoadFromFile(const QString& AFileName)
{
    std::unique_ptr<TsgCADImage> graphic = NewInstanceAs<TsgCADImage>(GraphicClassOf(AFileName));
    if (!graphic)
        throw EInvalidGraphic(QStringLiteral("未知的图纸文件扩展名：%1").arg(AFileName));
    if (auto* dxf = dynamic_cast<TsgCADdxfImage*>(graphic.get()))
        dxf->OnProgress = OnProgress;
    graphic->LoadFromFile(AFileName);
    FGraphic = std::move(graphic);
}
