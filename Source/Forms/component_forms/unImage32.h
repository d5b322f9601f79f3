#pragma once
// A box that shows one 32-bit bitmap at scale 1, reduced smoothly when the box is smaller.
// It keeps its own copy, so that the bitmap it was given may change or go.
#include <QImage>
#include <QWidget>

class TBitmap32;

class TImage32 : public QWidget {
    Q_OBJECT
public:
    explicit TImage32(QWidget* AParent = nullptr);

    // None, or a bitmap without pixels, empties the box.
    void SetBitmap(const TBitmap32* ABitmap);
    void Clear();
    const QImage& Bitmap() const { return FBitmap; }
    bool Empty() const { return FBitmap.isNull(); }
    // The pixels differ from those of ABitmap (an empty box and no bitmap are alike).
    bool DiffersFrom(const TBitmap32* ABitmap) const;

protected:
    void paintEvent(QPaintEvent* AEvent) override;

private:
    QImage FBitmap;
};
