#pragma once
// "书签快照": a bookmark's snapshot at its natural size, and saving a copy of it.
#include <QDialog>
#include <QImage>

class QLabel;
class QPushButton;
class QScrollArea;

class TfrmBookmarkCapture : public QDialog {
    Q_OBJECT
public:
    explicit TfrmBookmarkCapture(QWidget* AParent = nullptr);
    // False when the file holds no picture.
    bool LoadPicture(const QString& AFile);
    const QImage& GetPicture() const { return FPicture; }
    // The name the copy is saved under: ".jpg" added unless the name's first ".jpg" ends it.
    static QString JpgFileName(const QString& AName);

    QScrollArea* ScrollBox = nullptr;
    QLabel* imgShot = nullptr;
    QPushButton* btnSaveAs = nullptr;
    QPushButton* btnOk = nullptr;

private:
    void btnSaveAsClick();
    QImage FPicture;
};
