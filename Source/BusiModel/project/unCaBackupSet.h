#pragma once
// The ".bak" copies of a project folder as one set: a save backs the main file and every
// sub-file up to its ".bak" and only then marks the set complete ("TmpData/BackupSet.mf": each
// copy's relative name, size and SHA-1), before any live file is replaced. An unfinished
// save is undone only from a marked set whose every copy is still intact, so recovery gives
// exactly the project of the save before, never a mix of two saves or a damaged copy.
#include <QList>
#include <QString>
#include <QStringList>

class TCaBackupSet {
public:
    // One copy of the set: the live file's name relative to the project folder, and the size
    // and SHA-1 (hexadecimal) of its ".bak".
    struct TEntry {
        QString Name;
        qint64 Size = 0;
        QByteArray Hash;
        bool operator==(const TEntry&) const = default;
    };
    // The mark's text: "CABACKUPSET 1", one line "size<TAB>sha1<TAB>name" per copy, "END".
    static QByteArray MarkText(const QList<TEntry>& AEntries);
    // Reads a mark's text; false with the reason for anything but a whole, well-formed mark
    // (names that leave the folder included). Larger than MaxMarkSize: refused unread.
    static bool ReadMarkText(const QByteArray& AText, QList<TEntry>& AEntries, QString& AReason);
    static constexpr qint64 MaxMarkSize = 16 << 20;

    // AFolder: the project folder, with or without its trailing separator.
    explicit TCaBackupSet(const QString& AFolder);

    static const QString MarkFileName; // "BackupSet.mf" in "TmpData/"
    QString MarkFile() const;

    // Removes the mark (durably); the copies then form no set. Raises EInOutError when the
    // mark stays.
    void Invalidate() const;
    // Backs each live file (relative names) up to its ".bak" (BackUpFile); raises EInOutError
    // when one fails.
    void Copy(const QStringList& ALiveFiles) const;
    // Makes ABak hold what ALive holds now. Every writer of a live file replaces it by a rename,
    // never in place, so a second name of the same file keeps the old bytes once the save
    // replaces the live one: that is the backup where the file system has links; a copy
    // elsewhere. False when neither can be made.
    static bool BackUpFile(const QString& ALive, const QString& ABak);
    // Marks the copies of the live files as one complete set, durably. Raises EInOutError when
    // a copy cannot be read or the mark cannot be written.
    void Mark(const QStringList& ALiveFiles) const;
    // The live files of a marked set whose every copy is present and unchanged; false with
    // the reason when there is no mark or any copy is missing or damaged.
    bool Verify(QStringList& ALiveFiles, QString& AReason) const;
    // Verifies the set, then copies every copy back over its live file (the main file last).
    // False with the reason when the set is not usable (nothing is changed then) or a copy
    // back fails (the mark stays, so the recovery can be run again).
    bool Restore(const QString& AMainFileName, QString& AReason) const;

private:
    QString FFolder;
};
