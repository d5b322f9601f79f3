#include "MdbTestFile.h"
#include <QFile>
#include <QtEndian>
#include <stdexcept>

namespace {

constexpr int PageSize = 4096;
enum : quint32 { PgHeader = 0, PgMaps = 1, PgCatalogDef = 2, PgCatalogData = 3, PgTableDef = 4, PgTableData = 5, PageCount = 6 };

void Put16(QByteArray& b, int at, quint16 v) { qToLittleEndian<quint16>(v, b.data() + at); }
void Put32(QByteArray& b, int at, quint32 v) { qToLittleEndian<quint32>(v, b.data() + at); }
void Append16(QByteArray& b, quint16 v) { b.append(char(v & 0xFF)).append(char(v >> 8)); }
void Append32(QByteArray& b, quint32 v) { Append16(b, quint16(v & 0xFFFF)); Append16(b, quint16(v >> 16)); }

QByteArray Ucs2(const QString& s)
{
    QByteArray b;
    for (QChar c : s)
        Append16(b, c.unicode());
    return b;
}

int FixedSize(TMdbTestColType t) { return t == mctLong ? 4 : t == mctDouble ? 8 : 0; }

// The header block at 0x18 is stored RC4-enciphered under a fixed key.
void Rc4(QByteArray& b, int at, int len)
{
    const quint8 key[4] = {0xC7, 0xDA, 0x39, 0x6B};
    quint8 s[256];
    for (int i = 0; i < 256; ++i)
        s[i] = quint8(i);
    for (int i = 0, j = 0; i < 256; ++i) {
        j = (j + s[i] + key[i % 4]) & 0xFF;
        std::swap(s[i], s[j]);
    }
    for (int n = 0, i = 0, j = 0; n < len; ++n) {
        i = (i + 1) & 0xFF;
        j = (j + s[i]) & 0xFF;
        std::swap(s[i], s[j]);
        b[at + n] = char(quint8(b[at + n]) ^ s[(s[i] + s[j]) & 0xFF]);
    }
}

QByteArray HeaderPage()
{
    QByteArray p(PageSize, '\0');
    p[1] = 0x01;
    p.replace(4, 15, "Standard Jet DB");
    p[0x14] = 0x01; // Jet 4
    Put16(p, 0x3C, 1252);
    Put16(p, 0x6E, 0x0409);
    Rc4(p, 0x18, 128);
    return p;
}

// A data page holding the given rows, the first row at the end of the page.
QByteArray DataPage(quint32 tdefPage, const QList<QByteArray>& rows)
{
    QByteArray p(PageSize, '\0');
    p[0] = 0x01;
    p[1] = 0x01;
    Put32(p, 4, tdefPage);
    Put16(p, 12, quint16(rows.size()));
    int end = PageSize;
    int used = 14 + 2 * int(rows.size());
    for (int i = 0; i < rows.size(); ++i) {
        const int start = end - int(rows[i].size());
        if (start < used)
            throw std::runtime_error("rows do not fit on one page");
        p.replace(start, rows[i].size(), rows[i]);
        Put16(p, 14 + 2 * i, quint16(start));
        end = start;
    }
    Put16(p, 2, quint16(end - used));
    return p;
}

// Usage map of type 0: start page, then one bit per page.
QByteArray UsageMap(quint32 usedPage)
{
    QByteArray m;
    m.append('\0');
    Append32(m, 0);
    QByteArray bits(8, '\0');
    if (usedPage != 0)
        bits[int(usedPage / 8)] = char(1 << (usedPage % 8));
    return m + bits;
}

QByteArray TableDefPage(const TMdbTestTable& t, bool system, quint8 usageRow, quint8 freeRow)
{
    int numVar = 0;
    for (const TMdbTestColumn& c : t.Columns)
        numVar += FixedSize(c.Type) == 0;
    QByteArray p(63, '\0');
    p[0] = 0x02;
    p[1] = 0x01;
    Put32(p, 16, quint32(t.Rows.size()));
    p[40] = system ? 0x53 : 0x4E;
    Put16(p, 41, quint16(t.Columns.size()));
    Put16(p, 43, quint16(numVar));
    Put16(p, 45, quint16(t.Columns.size()));
    Put32(p, 55, (PgMaps << 8) | usageRow);
    Put32(p, 59, (PgMaps << 8) | freeRow);
    int fixedOffset = 0, varIndex = 0;
    for (int i = 0; i < t.Columns.size(); ++i) {
        const TMdbTestColumn& c = t.Columns[i];
        const int size = FixedSize(c.Type);
        QByteArray e(25, '\0');
        e[0] = char(c.Type);
        Put16(e, 5, quint16(i));
        Put16(e, 7, quint16(size ? 0 : varIndex));
        Put16(e, 9, quint16(i));
        if (c.Type == mctText)
            Put16(e, 11, 0x0409);
        e[15] = char(size ? 0x03 : 0x02);
        Put16(e, 21, quint16(size ? fixedOffset : 0));
        Put16(e, 23, quint16(size ? size : c.Type == mctText ? 510 : 0));
        if (size)
            fixedOffset += size;
        else
            ++varIndex;
        p.append(e);
    }
    for (const TMdbTestColumn& c : t.Columns) {
        const QByteArray name = Ucs2(c.Name);
        Append16(p, quint16(name.size()));
        p.append(name);
    }
    Append16(p, 0xFFFF);
    Put32(p, 8, quint32(p.size()));
    p.resize(PageSize, '\0');
    Put16(p, 2, quint16(PageSize - 8 - 63));
    return p;
}

QByteArray Row(const TMdbTestTable& t, const QVariantList& values)
{
    const int n = int(t.Columns.size());
    QByteArray fixed, var;
    QList<quint16> varOffsets;
    QByteArray nullMask((n + 7) / 8, '\0');
    for (int i = 0; i < n; ++i) {
        const QVariant v = i < values.size() ? values[i] : QVariant();
        const TMdbTestColType type = t.Columns[i].Type;
        if (!v.isNull())
            nullMask[i / 8] = char(quint8(nullMask[i / 8]) | (1 << (i % 8)));
        if (type == mctLong) {
            Append32(fixed, quint32(v.toInt()));
        } else if (type == mctDouble) {
            const double d = v.toDouble();
            quint64 bits;
            std::memcpy(&bits, &d, 8);
            Append32(fixed, quint32(bits));
            Append32(fixed, quint32(bits >> 32));
        } else {
            varOffsets.append(quint16(2 + 0)); // placeholder, fixed below
            var.append(v.isNull() ? QByteArray() : Ucs2(v.toString()));
            varOffsets.last() = quint16(var.size()); // end of this value
        }
    }
    QByteArray row;
    Append16(row, quint16(n));
    row.append(fixed);
    const int varStart = int(row.size());
    row.append(var);
    // Offsets from the row start: each value's start, then the end of all values; stored
    // last to first, followed by the count of variable values and the null mask.
    QList<quint16> starts;
    int prevEnd = 0;
    for (quint16 end : varOffsets) {
        starts.append(quint16(varStart + prevEnd));
        prevEnd = end;
    }
    const quint16 eod = quint16(varStart + var.size());
    Append16(row, eod);
    for (int i = int(starts.size()) - 1; i >= 0; --i)
        Append16(row, starts[i]);
    Append16(row, quint16(starts.size()));
    row.append(nullMask);
    return row;
}

} // namespace

QByteArray BuildMdbFile(const TMdbTestTable& table)
{
    const TMdbTestTable catalog{QStringLiteral("MSysObjects"),
                                {{QStringLiteral("Id"), mctLong},
                                 {QStringLiteral("Name"), mctText},
                                 {QStringLiteral("Type"), mctLong},
                                 {QStringLiteral("Flags"), mctLong},
                                 {QStringLiteral("LvProp"), mctOle}},
                                {{PgTableDef, table.Name, 1, 0}}};
    QByteArray file = HeaderPage();
    file += DataPage(0, {UsageMap(PgCatalogData), UsageMap(0), UsageMap(PgTableData), UsageMap(0)});
    file += TableDefPage(catalog, true, 0, 1);
    QList<QByteArray> catalogRows;
    for (const QVariantList& r : catalog.Rows)
        catalogRows.append(Row(catalog, r));
    file += DataPage(PgCatalogDef, catalogRows);
    file += TableDefPage(table, false, 2, 3);
    QList<QByteArray> rows;
    for (const QVariantList& r : table.Rows)
        rows.append(Row(table, r));
    file += DataPage(PgTableDef, rows);
    Q_ASSERT(file.size() == PageCount * PageSize);
    return file;
}

bool WriteMdbFile(const QString& path, const TMdbTestTable& table)
{
    QFile f(path);
    const QByteArray bytes = BuildMdbFile(table);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}
