// The layout of a provider-bound grid as component text: which columns, their order,
// widths, titles, fonts, alignment and edit settings, and the grid's own options.
#include "BusiModel/foundation/unAtomicWrite.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "CommForm/data/unCaComponentText.h"
#include "CommForm/unZephraGrid.h"
#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <functional>
#include <map>

namespace {

using TValue = TCaTextValue;
using TProps = std::vector<TCaTextProperty>;
// A setter whose value has already been read and checked. Building one may throw, while running it
// only stores the captured value, which lets StringToGridData separate checking from changing.
template <class T>
using TApplier = std::function<void(T*)>;

// In this table and the enum tables below, a name's position is its number: EnumValue indexes by
// the value and ReadEnum returns the index, which callers cast back. The order therefore has to
// stay in step with the enumerations.
const char* const ButtonStyleNames[] = {"tgbsNone", "tgbsAuto", "tgbsCheckBox", "tgbsEllipsis", "tgbsDropDown", "tgbsDateTime"};
const char* const CursorNames[] = {"ecHead", "ecTail", "ecSelectAll", "ecNone"};
const char* const ViewStateNames[] = {"gvNormal", "gvTreeGrid", "gvExpandGrid"};
const char* const ImeSrcNames[] = {"zqCurrentIme", "zqGridIme"};
const char* const ImeModeNames[] = {"zqimOpen", "zqimClose", "zqimDontCare"};
const char* const ScrollNames[] = {"ssNone", "ssHorizontal", "ssVertical", "ssBoth"};
// Here the position is a bit number: goEditing stands at index 10 and so means 1 << 10 = 1024.
const char* const OptionNames[] = {"goFixedVertLine", "goFixedHorzLine", "goVertLine", "goHorzLine", "goRangeSelect",
                                   "goDrawFocusSelected", "goRowSizing", "goColSizing", "goRowMoving", "goColMoving",
                                   "goEditing", "goTabs", "goRowSelect", "goAlwaysShowEditor", "goThumbTracking"};
// AddFont and FontApplier spell out the bits 1, 2, 4 and 8 for these names, so a change of order
// has to be made in all three places.
const char* const FontStyleNames[] = {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"};

// Rgb holds 0xRRGGBB without alpha, the reverse byte order of the integers that ColorValue writes.
struct TNamedColor {
    const char* Name;
    QRgb Rgb;
};
const TNamedColor ColorNames[] = {
    {"clBlack", 0x000000}, {"clMaroon", 0x800000}, {"clGreen", 0x008000}, {"clOlive", 0x808000},
    {"clNavy", 0x000080},  {"clPurple", 0x800080}, {"clTeal", 0x008080},  {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0}, {"clRed", 0xFF0000},   {"clLime", 0x00FF00},  {"clYellow", 0xFFFF00},
    {"clBlue", 0x0000FF},  {"clFuchsia", 0xFF00FF}, {"clAqua", 0x00FFFF}, {"clWhite", 0xFFFFFF},
};
// A colour the grid takes from its palette.
const QLatin1String DefaultColorName("clDefault");

// Ends the reading of a damaged value. Because it never returns, the readers below need no value
// after calling it; StringToGridData turns the exception into -1.
[[noreturn]] void Bad(const QString& AName, const QString& AWhy)
{
    throw EConvertError(QStringLiteral("属性%1的值有误：%2").arg(AName, AWhy));
}

// A number outside the table is written as "?", a word that ReadEnum does not accept.
template <size_t N>
TValue EnumValue(const char* const (&ANames)[N], int AValue)
{
    return TValue::Ident(AValue >= 0 && size_t(AValue) < N ? QLatin1String(ANames[AValue]) : QLatin1String("?"));
}
// Names must match exactly, case included; the result is the position in the table.
template <size_t N>
int ReadEnum(const char* const (&ANames)[N], const QString& AProp, const TValue& AValue)
{
    if (AValue.Kind == tvIdent)
        for (size_t i = 0; i < N; ++i)
            if (AValue.Text == QLatin1String(ANames[i]))
                return int(i);
    Bad(AProp, QStringLiteral("unknown value"));
}
// Turns bits into names, lowest bit first: with FontStyleNames the value 5 gives fsBold and
// fsUnderline. Bits beyond the table are not written.
template <size_t N>
TValue SetValue(const char* const (&ANames)[N], uint ABits)
{
    QStringList set;
    for (size_t i = 0; i < N; ++i)
        if (ABits & (1u << i))
            set << QLatin1String(ANames[i]);
    return TValue::SetOf(set);
}
// The reverse of SetValue. An empty set gives 0, a repeated name changes nothing, and one unknown
// name rejects the whole value.
template <size_t N>
uint ReadSet(const char* const (&ANames)[N], const QString& AProp, const TValue& AValue)
{
    if (AValue.Kind != tvSet)
        Bad(AProp, QStringLiteral("set expected"));
    uint bits = 0;
    for (const QString& w : AValue.Set) {
        size_t i = 0;
        while (i < N && w != QLatin1String(ANames[i]))
            ++i;
        if (i == N)
            Bad(AProp, QStringLiteral("unknown set element ") + w);
        bits |= 1u << i;
    }
    return bits;
}

TValue BoolValue(bool b) { return TValue::Ident(b ? QStringLiteral("True") : QStringLiteral("False")); }
// Only the exact words True and False pass; a number or another spelling is an error.
bool ReadBool(const QString& AProp, const TValue& AValue)
{
    if (AValue.Kind == tvIdent && AValue.Text == QLatin1String("True"))
        return true;
    if (AValue.Kind == tvIdent && AValue.Text == QLatin1String("False"))
        return false;
    Bad(AProp, QStringLiteral("True or False expected"));
}
// Both limits are included. The check is made on 64 bits, before callers narrow the result, so a
// limit that fits the target type rules out a wrapped value.
qint64 ReadInt(const QString& AProp, const TValue& AValue, qint64 AMin, qint64 AMax)
{
    if (AValue.Kind != tvInteger || AValue.Int < AMin || AValue.Int > AMax)
        Bad(AProp, QStringLiteral("integer from %1 to %2 expected").arg(AMin).arg(AMax));
    return AValue.Int;
}
QString ReadString(const QString& AProp, const TValue& AValue)
{
    if (AValue.Kind != tvString)
        Bad(AProp, QStringLiteral("text expected"));
    return AValue.Text;
}

// Colours as in the text form: a colour name, or the integer 0x00BBGGRR.
TValue ColorValue(const QColor& AColor)
{
    // An invalid QColor stands for "no colour of its own" and is written as the default name,
    // which ReadColor turns back into an invalid colour.
    if (!AColor.isValid())
        return TValue::Ident(DefaultColorName);
    // QColor::rgb() sets the alpha byte, which would keep any entry of the table from matching.
    const QRgb rgb = AColor.rgb() & 0xFFFFFF;
    for (const TNamedColor& c : ColorNames)
        if (c.Rgb == rgb)
            return TValue::Ident(QLatin1String(c.Name));
    // Red 255, green 128 and blue 0 give 0 << 16 | 128 << 8 | 255 = 33023. Alpha is not stored.
    return TValue::Integer(qint64(AColor.blue()) << 16 | qint64(AColor.green()) << 8 | AColor.red());
}
QColor ReadColor(const QString& AProp, const TValue& AValue)
{
    if (AValue.Kind == tvIdent) {
        if (AValue.Text == DefaultColorName)
            return QColor();
        for (const TNamedColor& c : ColorNames)
            if (AValue.Text == QLatin1String(c.Name))
                return QColor::fromRgb(c.Rgb);
    }
    // An unknown colour name also ends up here and is rejected, since ReadInt accepts no
    // identifier.
    const qint64 v = ReadInt(AProp, AValue, 0, 0xFFFFFF);
    // Red is the lowest byte: 33023 gives 255, then 128, then 0 for blue.
    return QColor(int(v & 0xFF), int(v >> 8 & 0xFF), int(v >> 16 & 0xFF));
}

// Horizontal alignment only; a vertical part is the grid's own.
TValue AlignmentValue(Qt::Alignment A)
{
    // Right is tested before centre, and anything that is neither counts as left, including an
    // alignment with no horizontal flag.
    if (A & Qt::AlignRight)
        return TValue::Ident(QStringLiteral("taRightJustify"));
    if (A & Qt::AlignHCenter)
        return TValue::Ident(QStringLiteral("taCenter"));
    return TValue::Ident(QStringLiteral("taLeftJustify"));
}
Qt::Alignment ReadAlignment(const QString& AProp, const TValue& AValue)
{
    // The two arrays are read in parallel, so a name and its flag must share the same index.
    static const char* const names[] = {"taLeftJustify", "taRightJustify", "taCenter"};
    static const Qt::Alignment values[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter};
    return values[ReadEnum(names, AProp, AValue)];
}

// Writes either a point size or a pixel size, never both: QFont reports -1 as the point size of a
// font that was set in pixels. The style is written even when it is an empty set, so that reading
// it switches bold and the others off.
void AddFont(TProps& AProps, const QString& APrefix, const QFont& AFont)
{
    AProps.push_back({APrefix + QStringLiteral(".Name"), TValue::String(AFont.family())});
    if (AFont.pointSize() > 0)
        AProps.push_back({APrefix + QStringLiteral(".Size"), TValue::Integer(AFont.pointSize())});
    else
        AProps.push_back({APrefix + QStringLiteral(".Height"), TValue::Integer(AFont.pixelSize())});
    // The bits follow the order of FontStyleNames: bold and underline give 1 | 4 = 5.
    const uint style = (AFont.bold() ? 1u : 0u) | (AFont.italic() ? 2u : 0u) | (AFont.underline() ? 4u : 0u) |
                       (AFont.strikeOut() ? 8u : 0u);
    AProps.push_back({APrefix + QStringLiteral(".Style"), SetValue(FontStyleNames, style)});
}

// The applier of one font property (Font.Name, .Size, .Height, .Style) on the font that
// AGet hands out and ASet stores; nullptr when the name is no font property.
template <class T>
TApplier<T> FontApplier(const QString& AProp, const QString& ASub, const TValue& AValue,
                        std::function<QFont(T*)> AGet, std::function<void(T*, const QFont&)> ASet)
{
    // Holds the change to one font attribute. The value is read and checked in the branches below,
    // before any object is touched.
    std::function<void(QFont&)> change;
    if (ASub == QLatin1String("Name")) {
        const QString v = ReadString(AProp, AValue);
        change = [v](QFont& f) { f.setFamily(v); };
    } else if (ASub == QLatin1String("Size")) {
        const int v = int(ReadInt(AProp, AValue, 1, 1000));
        change = [v](QFont& f) { f.setPointSize(v); };
    } else if (ASub == QLatin1String("Height")) {
        const int v = int(ReadInt(AProp, AValue, 1, 1000));
        change = [v](QFont& f) { f.setPixelSize(v); };
    } else if (ASub == QLatin1String("Style")) {
        const uint v = ReadSet(FontStyleNames, AProp, AValue);
        change = [v](QFont& f) {
            f.setBold(v & 1u);
            f.setItalic(v & 2u);
            f.setUnderline(v & 4u);
            f.setStrikeOut(v & 8u);
        };
    } else {
        return nullptr;
    }
    // The font is fetched when the applier runs, not when it is built. Name, size and style of one
    // font are thus applied one after another, each keeping what the ones before it set.
    return [change, AGet, ASet](T* t) {
        QFont f = AGet(t);
        change(f);
        ASet(t, f);
    };
}

// --- columns -----------------------------------------------------------------------------------

TProps ColumnProps(const TZephraColumn& C)
{
    // Each name written here needs a branch in ColumnApplier, because a name unknown there makes
    // the whole text unreadable. Empty texts and the default input mode are left out; as loading
    // adds new columns, a property left out keeps a new column's initial value.
    TProps p;
    p.push_back({QStringLiteral("Alignment"), AlignmentValue(C.Alignment())});
    p.push_back({QStringLiteral("ButtonStyle"), EnumValue(ButtonStyleNames, C.ButtonStyle())});
    p.push_back({QStringLiteral("CanEdit"), BoolValue(C.CanEdit())});
    p.push_back({QStringLiteral("Color"), ColorValue(C.Color())});
    if (!C.EditMask().isEmpty())
        p.push_back({QStringLiteral("EditMask"), TValue::String(C.EditMask())});
    p.push_back({QStringLiteral("DropDownRows"), TValue::Integer(C.DropDownRows())});
    AddFont(p, QStringLiteral("Font"), C.Font());
    if (!C.FieldName().isEmpty())
        p.push_back({QStringLiteral("FieldName"), TValue::String(C.FieldName())});
    p.push_back({QStringLiteral("InplaceEditorCursor"), EnumValue(CursorNames, C.InplaceEditorCursor())});
    p.push_back({QStringLiteral("ReadOnly"), BoolValue(C.ReadOnly())});
    // Title settings are stored flat among the column's own, told apart by the "Title." prefix.
    const TZephraColumnTitle& t = *C.Title();
    p.push_back({QStringLiteral("Title.Alignment"), AlignmentValue(t.Alignment())});
    if (!t.Caption().isEmpty())
        p.push_back({QStringLiteral("Title.Caption"), TValue::String(t.Caption())});
    p.push_back({QStringLiteral("Title.Color"), ColorValue(t.Color())});
    AddFont(p, QStringLiteral("Title.Font"), t.Font());
    p.push_back({QStringLiteral("UserIme"), BoolValue(C.UserIme())});
    if (C.ImeMode() != zqimDontCare)
        p.push_back({QStringLiteral("ImeMode"), EnumValue(ImeModeNames, C.ImeMode())});
    if (!C.ImeName().isEmpty())
        p.push_back({QStringLiteral("ImeName"), TValue::String(C.ImeName())});
    p.push_back({QStringLiteral("Visible"), BoolValue(C.Visible())});
    p.push_back({QStringLiteral("Width"), TValue::Integer(C.Width())});
    return p;
}

// Reads and checks the value at once and returns a setter that holds a copy of it, so the setter
// does not depend on P staying alive. Names are compared with case, and an unknown name raises an
// error instead of being skipped.
TApplier<TZephraColumn> ColumnApplier(const TCaTextProperty& P)
{
    const QString& n = P.Name;
    const TValue& v = P.Value;
    using C = TZephraColumn;
    if (n == QLatin1String("Alignment")) {
        const Qt::Alignment a = ReadAlignment(n, v);
        return [a](C* c) { c->SetAlignment(a); };
    }
    if (n == QLatin1String("ButtonStyle")) {
        const auto s = TZephraButtonStyle(ReadEnum(ButtonStyleNames, n, v));
        return [s](C* c) { c->SetButtonStyle(s); };
    }
    if (n == QLatin1String("CanEdit")) {
        const bool b = ReadBool(n, v);
        return [b](C* c) { c->SetCanEdit(b); };
    }
    if (n == QLatin1String("Color")) {
        const QColor col = ReadColor(n, v);
        return [col](C* c) { c->SetColor(col); };
    }
    if (n == QLatin1String("EditMask")) {
        const QString s = ReadString(n, v);
        return [s](C* c) { c->SetEditMask(s); };
    }
    if (n == QLatin1String("DropDownRows")) {
        // The range is that of quint32, so the cast loses nothing.
        const auto r = quint32(ReadInt(n, v, 0, 0xFFFFFFFFLL));
        return [r](C* c) { c->SetDropDownRows(r); };
    }
    if (n == QLatin1String("FieldName")) {
        const QString s = ReadString(n, v);
        return [s](C* c) { c->SetFieldName(s); };
    }
    if (n == QLatin1String("InplaceEditorCursor")) {
        const auto s = TEditorCursorState(ReadEnum(CursorNames, n, v));
        return [s](C* c) { c->SetInplaceEditorCursor(s); };
    }
    if (n == QLatin1String("ReadOnly")) {
        const bool b = ReadBool(n, v);
        return [b](C* c) { c->SetReadOnly(b); };
    }
    if (n == QLatin1String("Title.Alignment")) {
        const Qt::Alignment a = ReadAlignment(n, v);
        return [a](C* c) { c->Title()->SetAlignment(a); };
    }
    if (n == QLatin1String("Title.Caption")) {
        const QString s = ReadString(n, v);
        return [s](C* c) { c->Title()->SetCaption(s); };
    }
    if (n == QLatin1String("Title.Color")) {
        const QColor col = ReadColor(n, v);
        return [col](C* c) { c->Title()->SetColor(col); };
    }
    if (n == QLatin1String("UserIme")) {
        const bool b = ReadBool(n, v);
        return [b](C* c) { c->SetUserIme(b); };
    }
    if (n == QLatin1String("ImeMode")) {
        const auto m = TZqImeMode(ReadEnum(ImeModeNames, n, v));
        return [m](C* c) { c->SetImeMode(m); };
    }
    if (n == QLatin1String("ImeName")) {
        const QString s = ReadString(n, v);
        return [s](C* c) { c->SetImeName(s); };
    }
    if (n == QLatin1String("Visible")) {
        const bool b = ReadBool(n, v);
        return [b](C* c) { c->SetVisible(b); };
    }
    if (n == QLatin1String("Width")) {
        // -1 is let through as well as real widths; -2 or 100001 rejects the text.
        const int w = int(ReadInt(n, v, -1, 100000));
        return [w](C* c) { c->SetWidth(w); };
    }
    // Cuts off the 5 characters of "Font.", so "Font.Size" is looked up as "Size", while n keeps
    // the full name for error messages. For an unknown part the applier is empty, the test fails
    // and the call to Bad at the end is reached.
    if (n.startsWith(QLatin1String("Font.")))
        if (auto a = FontApplier<C>(n, n.mid(5), v, [](C* c) { return c->Font(); },
                                    [](C* c, const QFont& f) { c->SetFont(f); }))
            return a;
    // The prefix is 11 characters long here: "Title.Font.Name" leaves "Name". The font is read
    // from and stored in the column's title.
    if (n.startsWith(QLatin1String("Title.Font.")))
        if (auto a = FontApplier<C>(n, n.mid(11), v, [](C* c) { return c->Title()->Font(); },
                                    [](C* c, const QFont& f) { c->Title()->SetFont(f); }))
            return a;
    Bad(n, QStringLiteral("no such column property"));
}

// The items stand in column order, and loading adds them one by one, so their sequence in the text
// is the order of the columns.
TValue ColumnsValue(const TZephraGridColumns& AColumns)
{
    TValue v;
    v.Kind = tvCollection;
    for (int i = 0; i < AColumns.Count(); ++i)
        v.Items.push_back(ColumnProps(*AColumns.GetColumn(i)));
    return v;
}

// An empty collection keeps the columns; a non-empty one replaces them all.
TApplier<TZephraGrid> ColumnsApplier(const QString& AProp, const TValue& AValue)
{
    if (AValue.Kind != tvCollection)
        Bad(AProp, QStringLiteral("collection expected"));
    // One list of setters for each column, built while the text is checked. An item without
    // properties still gets an empty list and so still becomes a column.
    std::vector<std::vector<TApplier<TZephraColumn>>> items;
    for (const TProps& item : AValue.Items) {
        auto& appliers = items.emplace_back();
        for (const TCaTextProperty& p : item)
            appliers.push_back(ColumnApplier(p));
    }
    // The setters are captured by copy, since the parsed text may be gone by the time they run.
    return [items](TZephraGrid* g) {
        if (items.empty())
            return;
        // Layout and column updates are held back while the columns are replaced, so the grid is
        // not laid out anew for each column and property. Both calls have to be undone on every
        // way out, the inner one first.
        g->BeginLayout();
        TZephraGridColumns* cols = g->Columns();
        cols->BeginUpdate();
        try {
            cols->Clear();
            for (const auto& item : items) {
                TZephraColumn* c = cols->Add();
                for (const auto& apply : item)
                    apply(c);
            }
        } catch (...) {
            // Without these two calls a throwing setter would leave the grid with its updates held
            // back. The exception then goes on to StringToGridData.
            cols->EndUpdate();
            g->EndLayout();
            throw;
        }
        cols->EndUpdate();
        g->EndLayout();
    };
}

// --- the grid ----------------------------------------------------------------------------------

const TGridOptions DefaultGridOptions = goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRangeSelect;

// Collects the grid's settings in the order in which they are written and later applied. Name and
// class form the header that CheckGridDataHeader compares. As with columns, each name written here
// needs its branch in GridApplier.
TCaTextObject GridObject(const TZephraGrid& G)
{
    TCaTextObject o;
    o.Name = G.objectName();
    o.ClassName = QString::fromLatin1(G.metaObject()->className());
    TProps& p = o.Properties;
    p.push_back({QStringLiteral("ImeSrc"), EnumValue(ImeSrcNames, G.ImeSrc())});
    p.push_back({QStringLiteral("Columns"), ColumnsValue(*G.Columns())});
    p.push_back({QStringLiteral("Version"), TValue::String(G.Version())});
    p.push_back({QStringLiteral("TitleRows"), TValue::Integer(G.TitleRows())});
    p.push_back({QStringLiteral("CellMargin"), TValue::Integer(G.CellMargin())});
    p.push_back({QStringLiteral("DefaultDropDownRows"), TValue::Integer(G.DefaultDropDownRows())});
    p.push_back({QStringLiteral("Space"), TValue::Integer(G.Space())});
    p.push_back({QStringLiteral("GridViewState"), EnumValue(ViewStateNames, G.GridViewState())});
    p.push_back({QStringLiteral("CellAutoShowHint"), BoolValue(G.CellAutoShowHint())});
    p.push_back({QStringLiteral("MouseDownEnterEditorMode"), BoolValue(G.MouseDownEnterEditorMode())});
    p.push_back({QStringLiteral("InplaceEditorCursor"), EnumValue(CursorNames, G.InplaceEditorCursor())});
    // Written only when it is something other than the vertical-line flag alone; with no flag set
    // an empty set is written, which switches the line off on loading.
    if (G.IndentOptions() != tgiShowVerLine)
        p.push_back({QStringLiteral("IndentOptions"),
                     TValue::SetOf(G.IndentOptions() & tgiShowVerLine ? QStringList{QStringLiteral("tgiShowVerLine")}
                                                                      : QStringList())});
    p.push_back({QStringLiteral("IndentLineColor"), ColorValue(G.IndentLineColor())});
    p.push_back({QStringLiteral("IndentBGColor"), ColorValue(G.IndentBGColor())});
    p.push_back({QStringLiteral("IndentBoxLength"), TValue::Integer(G.IndentBoxLength())});
    p.push_back({QStringLiteral("IndentBoxMargin"), TValue::Integer(G.IndentBoxMargin())});
    p.push_back({QStringLiteral("RootObjectLayer"), TValue::Integer(G.RootObjectLayer())});
    p.push_back({QStringLiteral("DrawExpandCellCol"), TValue::Integer(G.DrawExpandCellCol())});
    p.push_back({QStringLiteral("EditorMode"), BoolValue(G.EditorMode())});
    // The base grid's properties where they differ from their defaults.
    if (G.DefaultColWidth() != 64)
        p.push_back({QStringLiteral("DefaultColWidth"), TValue::Integer(G.DefaultColWidth())});
    if (G.DefaultRowHeight() != 18)
        p.push_back({QStringLiteral("DefaultRowHeight"), TValue::Integer(G.DefaultRowHeight())});
    // True is the default, so the property appears only as False; Enabled below is treated the
    // same way.
    if (!G.DefaultDrawing())
        p.push_back({QStringLiteral("DefaultDrawing"), BoolValue(false)});
    if (!G.isEnabled())
        p.push_back({QStringLiteral("Enabled"), BoolValue(false)});
    if (G.FixedRows() != 1)
        p.push_back({QStringLiteral("FixedRows"), TValue::Integer(G.FixedRows())});
    if (G.GridLineWidth() != 1)
        p.push_back({QStringLiteral("GridLineWidth"), TValue::Integer(G.GridLineWidth())});
    if (G.Options() != DefaultGridOptions)
        p.push_back({QStringLiteral("Options"), SetValue(OptionNames, G.Options())});
    if (G.ScrollBars() != ssBoth)
        p.push_back({QStringLiteral("ScrollBars"), EnumValue(ScrollNames, G.ScrollBars())});
    // The defined values.
    p.push_back({QStringLiteral("Columns"), ColumnsValue(*G.Columns())});
    // Setters run in the order of the text, so the columns are already in place when the number of
    // fixed ones is set.
    p.push_back({QStringLiteral("FixedCols"), TValue::Integer(G.FixedCols())});
    return o;
}

// Works like ColumnApplier, one level up. A property that the text does not mention gets no
// setter, so the grid keeps the value it has.
TApplier<TZephraGrid> GridApplier(const TCaTextProperty& P)
{
    const QString& n = P.Name;
    const TValue& v = P.Value;
    using G = TZephraGrid;
    // The helpers refer to n and v only while they are being called. What they return holds copies
    // of the number and of the setter, so it can run after P is gone.
    const auto integer = [&](qint64 AMin, qint64 AMax, std::function<void(G*, int)> ASet) -> TApplier<G> {
        const int i = int(ReadInt(n, v, AMin, AMax));
        return [i, ASet](G* g) { ASet(g, i); };
    };
    const auto boolean = [&](std::function<void(G*, bool)> ASet) -> TApplier<G> {
        const bool b = ReadBool(n, v);
        return [b, ASet](G* g) { ASet(g, b); };
    };
    if (n == QLatin1String("Columns"))
        return ColumnsApplier(n, v);
    if (n == QLatin1String("ImeSrc")) {
        const auto s = TZqGridImeSrc(ReadEnum(ImeSrcNames, n, v));
        return [s](G* g) { g->SetImeSrc(s); };
    }
    if (n == QLatin1String("Version")) {
        const QString s = ReadString(n, v);
        return [s](G* g) { g->SetVersion(s); };
    }
    if (n == QLatin1String("TitleRows"))
        return integer(0, 1000, [](G* g, int i) { g->SetTitleRows(i); });
    // The upper limit is the largest quint16, so the cast cannot wrap: 65535 passes and 65536 is
    // an error.
    if (n == QLatin1String("CellMargin"))
        return integer(0, 0xFFFF, [](G* g, int i) { g->SetCellMargin(quint16(i)); });
    if (n == QLatin1String("DefaultDropDownRows"))
        return integer(0, 1000000, [](G* g, int i) { g->SetDefaultDropDownRows(quint32(i)); });
    // The limits are those of qint16; negative values are allowed.
    if (n == QLatin1String("Space"))
        return integer(-32768, 32767, [](G* g, int i) { g->SetSpace(qint16(i)); });
    if (n == QLatin1String("GridViewState")) {
        const auto s = TGridViewState(ReadEnum(ViewStateNames, n, v));
        return [s](G* g) { g->SetGridViewState(s); };
    }
    if (n == QLatin1String("CellAutoShowHint"))
        return boolean([](G* g, bool b) { g->SetCellAutoShowHint(b); });
    if (n == QLatin1String("MouseDownEnterEditorMode"))
        return boolean([](G* g, bool b) { g->SetMouseDownEnterEditorMode(b); });
    if (n == QLatin1String("InplaceEditorCursor")) {
        const auto s = TEditorCursorState(ReadEnum(CursorNames, n, v));
        return [s](G* g) { g->SetInplaceEditorCursor(s); };
    }
    if (n == QLatin1String("IndentOptions")) {
        // A table with a single name, so the set reads as 1 when the flag is present and 0 when it
        // is empty.
        static const char* const names[] = {"tgiShowVerLine"};
        const auto s = TZqgIndentOptions(ReadSet(names, n, v));
        return [s](G* g) { g->SetIndentOptions(s); };
    }
    // Both colours share one branch. Which of them is meant is decided now and captured as a flag,
    // because the name is not carried into the setter.
    if (n == QLatin1String("IndentLineColor") || n == QLatin1String("IndentBGColor")) {
        const QColor c = ReadColor(n, v);
        const bool line = n == QLatin1String("IndentLineColor");
        return [c, line](G* g) { line ? g->SetIndentLineColor(c) : g->SetIndentBGColor(c); };
    }
    if (n == QLatin1String("IndentBoxLength"))
        return integer(0, 1000, [](G* g, int i) { g->SetIndentBoxLength(i); });
    if (n == QLatin1String("IndentBoxMargin"))
        return integer(0, 1000, [](G* g, int i) { g->SetIndentBoxMargin(i); });
    if (n == QLatin1String("RootObjectLayer"))
        return integer(-1000000, 1000000, [](G* g, int i) { g->SetRootObjectLayer(i); });
    // -1 is accepted here along with column numbers from 0 up.
    if (n == QLatin1String("DrawExpandCellCol"))
        return integer(-1, 100000, [](G* g, int i) { g->SetDrawExpandCellCol(i); });
    if (n == QLatin1String("EditorMode"))
        return boolean([](G* g, bool b) { g->SetEditorMode(b); });
    if (n == QLatin1String("DefaultColWidth"))
        return integer(0, 100000, [](G* g, int i) { g->SetDefaultColWidth(i); });
    if (n == QLatin1String("DefaultRowHeight"))
        return integer(0, 100000, [](G* g, int i) { g->SetDefaultRowHeight(i); });
    if (n == QLatin1String("DefaultDrawing"))
        return boolean([](G* g, bool b) { g->SetDefaultDrawing(b); });
    if (n == QLatin1String("Enabled"))
        return boolean([](G* g, bool b) { g->setEnabled(b); });
    if (n == QLatin1String("FixedRows"))
        return integer(0, 1000, [](G* g, int i) { g->SetFixedRows(i); });
    if (n == QLatin1String("GridLineWidth"))
        return integer(0, 1000, [](G* g, int i) { g->SetGridLineWidth(i); });
    if (n == QLatin1String("Options")) {
        // Replaces all options at once: those not named in the set are switched off.
        const auto o = TGridOptions(ReadSet(OptionNames, n, v));
        return [o](G* g) { g->SetOptions(o); };
    }
    if (n == QLatin1String("ScrollBars")) {
        const auto s = TScrollStyle(ReadEnum(ScrollNames, n, v));
        return [s](G* g) { g->SetScrollBars(s); };
    }
    if (n == QLatin1String("FixedCols"))
        return integer(0, 100000, [](G* g, int i) { g->SetFixedCols(i); });
    Bad(n, QStringLiteral("no such property"));
}

// The header line has to end with this pair; a text with bare line feeds is refused.
const QString CRLF = QStringLiteral("\r\n");

} // namespace

// Checks the first line and returns 0 when it fits, -1 when it is no header and -2 when it names
// another class. In "object Grid1: TZephraGrid" the name starts at 7, the colon is found at 12 and
// the class starts at 14. Case is ignored for the class.
int TZephraGrid::CheckGridDataHeader(QString& S) const
{
    const qsizetype eol = S.indexOf(CRLF);
    // Without a line end the header counts as empty and fails the next test.
    const QString first = eol < 0 ? QString() : S.left(eol);
    if (!first.startsWith(QLatin1String("object ")))
        return -1;
    const qsizetype colon = first.indexOf(QLatin1String(": "), 7);
    if (colon < 0)
        return -1;
    const QString name = first.mid(7, colon - 7);
    const QString className = first.mid(colon + 2);
    if (className.compare(QString::fromLatin1(metaObject()->className()), Qt::CaseInsensitive) != 0)
        return -2;
    // The name is replaced by this grid's own, so a layout taken from another grid of the same
    // class can be loaded. S changes only in this case.
    if (name != objectName())
        S = QStringLiteral("object ") + objectName() + S.mid(colon);
    return 0;
}

// A failure gives an empty string instead of an exception, and SaveGridDataToFile relies on that
// to tell that there is nothing to write.
QString TZephraGrid::GridDataToString() const
{
    try {
        return ComponentObjectToText(GridObject(*this));
    } catch (...) {
        return QString();
    }
}

// Returns 0 on success, the header's -1 or -2, or -1 for any error in the text. No exception gets
// out, so the caller has to look at the result.
int TZephraGrid::StringToGridData(const QString& S)
{
    try {
        // A copy, because the header check may rewrite the name in it.
        QString text = S;
        if (const int header = CheckGridDataHeader(text); header != 0)
            return header;
        const TCaTextObject object = ComponentTextToObject(text);
        // Every value is checked before the first is set, so a damaged text changes nothing.
        std::vector<TApplier<TZephraGrid>> appliers;
        // Building a setter is what checks its value: a wrong type, an out-of-range number or an
        // unknown name throws in this loop.
        for (const TCaTextProperty& p : object.Properties)
            appliers.push_back(GridApplier(p));
        for (const auto& apply : appliers)
            apply(this);
        // Called once, after all the settings are in place.
        LayoutChanged();
        return 0;
    } catch (...) {
        return -1;
    }
}

// Returns 0 when the file was written and -1 otherwise. The text is stored as GBK, which
// LoadGridDataFromFile has to match.
int TZephraGrid::SaveGridDataToFile(const QString& FileName) const
{
    const QByteArray bytes = QStringEncoder("GBK").encode(GridDataToString());
    // Empty bytes mean that the text could not be built; stopping here leaves a file already there
    // as it is.
    if (bytes.isEmpty())
        return -1;
    return AtomicWriteFile(FileName, bytes) ? 0 : -1;
}

// Failures are reported in two ways: a file that cannot be opened throws EFOpenError, while
// unsuitable contents come back as the negative codes of StringToGridData. Callers need to handle
// both.
int TZephraGrid::LoadGridDataFromFile(const QString& FileName)
{
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EFOpenError(QStringLiteral("无法打开文件“%1”：%2").arg(FileName, file.errorString()));
    return StringToGridData(QStringDecoder("GBK").decode(file.readAll()));
}
