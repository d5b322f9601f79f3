#include "Drawing/cad/kit/unsgDWGImage.h"

void TsgDWGImage::LoadFromFile(const QString& AFileName)
{
    throw EDXFReadError(QStringLiteral("无法打开DWG图纸“%1”：没有DWG转换程序，请先另存为DXF图纸。").arg(AFileName));
}
