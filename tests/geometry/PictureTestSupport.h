#pragma once
// Pictures and picture files for the picture tests.
#include "TestSupport.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include <QByteArray>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QString>
#include <QtEndian>
#include <gtest/gtest.h>

namespace picturetest {

constexpr QRgb kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kYellow = 0xFFFFFF00;

// Four quadrants: red top left, green top right, blue bottom left, yellow bottom right.
inline QImage Quadrants(int w, int h)
{
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(kRed);
    QPainter p(&img);
    p.fillRect(w / 2, 0, w - w / 2, h / 2, QColor::fromRgba(kGreen));
    p.fillRect(0, h / 2, w / 2, h - h / 2, QColor::fromRgba(kBlue));
    p.fillRect(w / 2, h / 2, w - w / 2, h - h / 2, QColor::fromRgba(kYellow));
    return img;
}

// Writes the picture with Qt's own writer, independently of the code under test.
inline void WriteImage(const QImage& img, const QString& path, const char* format)
{
    QImageWriter w(path, format);
    ASSERT_TRUE(w.write(img)) << path.toStdString() << ": " << w.errorString().toStdString();
}

// Colours equal within a tolerance per channel (JPEG).
inline bool Near(QRgb a, QRgb b, int tol = 12)
{
    return std::abs(qRed(a) - qRed(b)) <= tol && std::abs(qGreen(a) - qGreen(b)) <= tol
        && std::abs(qBlue(a) - qBlue(b)) <= tol && std::abs(qAlpha(a) - qAlpha(b)) <= tol;
}

// The file's format by its first bytes: "jpeg", "png", "bmp" or "".
inline QString FormatOfFile(const QString& path)
{
    const QByteArray head = testsupport::ReadFileBytes(path).left(8);
    if (head.startsWith("\xFF\xD8\xFF"))
        return QStringLiteral("jpeg");
    if (head.startsWith("\x89PNG"))
        return QStringLiteral("png");
    if (head.startsWith("BM"))
        return QStringLiteral("bmp");
    return QString();
}

template <class F> QString MessageOf(F&& f)
{
    try {
        f();
    } catch (const ECaException& e) {
        return e.Message();
    }
    return QStringLiteral("<no exception>");
}

// A small EMF of its own (records as the format describes them): a w x h picture whose
// left half is a red and right half a blue rectangle.
inline QByteArray MakeEmf(int w, int h)
{
    auto u32 = [](QByteArray& b, quint32 v) {
        char c[4];
        qToLittleEndian(v, c);
        b.append(c, 4);
    };
    auto record = [&](quint32 type, std::initializer_list<quint32> params) {
        QByteArray r;
        u32(r, type);
        u32(r, quint32(8 + 4 * params.size()));
        for (quint32 v : params)
            u32(r, v);
        return r;
    };
    QByteArray body;
    body += record(39, {1, 0, 0x000000FF, 0});       // EMR_CREATEBRUSHINDIRECT: solid red
    body += record(37, {1});                         // EMR_SELECTOBJECT
    body += record(37, {0x80000008});                // NULL_PEN
    body += record(43, {0, 0, quint32(w / 2), quint32(h)}); // EMR_RECTANGLE
    body += record(39, {2, 0, 0x00FF0000, 0});       // solid blue
    body += record(37, {2});
    body += record(43, {quint32(w / 2), 0, quint32(w), quint32(h)});
    body += record(14, {0, 16, 20});                 // EMR_EOF
    const int records = 8 + 1;
    QByteArray head;
    u32(head, 1);   // EMR_HEADER
    u32(head, 108);
    for (quint32 v : {0u, 0u, quint32(w - 1), quint32(h - 1)}) // bounds, device pixels, inclusive
        u32(head, v);
    for (quint32 v : {0u, 0u, quint32(w * 2646 / 100), quint32(h * 2646 / 100)}) // frame, 0.01 mm
        u32(head, v);
    u32(head, 0x464D4520);  // " EMF"
    u32(head, 0x10000);
    u32(head, quint32(108 + body.size()));
    u32(head, records);
    u32(head, 3);           // handles (16 bits) and a reserved 16 bits
    for (quint32 v : {0u, 0u, 0u})                      // description, palette
        u32(head, v);
    for (quint32 v : {1920u, 1080u, 508u, 286u, 0u, 0u, 0u, 508000u, 286000u})
        u32(head, v);
    return head + body;
}

} // namespace picturetest
