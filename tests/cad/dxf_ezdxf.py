"""Second opinion on DXF files for the reader's tests (run with Debian's /usr/bin/python3).

summary FILE       prints JSON: layers, layouts with the kinds of their entities, texts
make KIND FILE     writes a drawing: r12, r2000_936, r2018, binary, layouts, polylines
polylines FILE     prints JSON: every LWPOLYLINE of model space as read (closed, const_width, points x y sw ew b)
"""
import json
import re
import sys

import ezdxf


def unescaped(name):
    return re.sub(r"\\U\+([0-9A-Fa-f]{4})", lambda m: chr(int(m.group(1), 16)), name)


def texts_of(layout):
    out = []
    for e in layout:
        t = e.dxftype()
        if t in ("TEXT", "ATTDEF"):
            out.append(e.dxf.text)
        elif t == "MTEXT":
            out.append(e.text)
        elif t == "INSERT":
            for a in e.attribs:
                out.append(a.dxf.text)
    return out


def summary(path):
    doc = ezdxf.readfile(path)
    layers = []
    for layer in doc.layers:
        layers.append({
            "name": unescaped(layer.dxf.name),
            "color": layer.dxf.color,
            "rgb": layer.rgb is not None and layer.dxf.hasattr("true_color"),
            "frozen": layer.is_frozen(),
            "off": layer.is_off(),
            "plot": bool(layer.dxf.plot),
        })
    layouts = []
    for name in doc.layouts.names_in_taborder():
        layout = doc.layouts.get(name)
        kinds = {}
        attribs = 0
        for e in layout:
            kinds[e.dxftype()] = kinds.get(e.dxftype(), 0) + 1
            if e.dxftype() == "INSERT":
                attribs += len(e.attribs)
        layouts.append({"name": unescaped(name), "model": layout.is_modelspace, "kinds": kinds, "attribs": attribs,
                        "handles": [int(e.dxf.handle, 16) for e in layout if e.dxf.handle]})
    blocks = sorted(unescaped(b.name) for b in doc.blocks if not b.name.lower().startswith(("*model_space", "*paper_space")))
    print(json.dumps({"layers": layers, "layouts": layouts, "blocks": blocks,
                      "texts": [unescaped(t) for t in texts_of(doc.modelspace())]}, ensure_ascii=False))


TEXTS = ["给排水-01 管道", "Φ100 ±0.5 °C", "普通文字", "中文 English 混合"]


def make(kind, path):
    if kind == "r12":
        doc = ezdxf.new("R12")
    elif kind == "r2000_936":
        doc = ezdxf.new("R2000")
        doc.encoding = "gbk"
    else:
        doc = ezdxf.new("R2018")
    msp = doc.modelspace()
    doc.layers.add("给排水-01", color=5)
    doc.layers.add("OFF", color=3).off()
    doc.layers.add("FROZEN", color=4).freeze()
    for i, t in enumerate(TEXTS):
        msp.add_text(t, dxfattribs={"layer": "给排水-01", "height": 2.5}).set_placement((0, i * 5))
    msp.add_line((0, 0), (10, 0), dxfattribs={"layer": "OFF"})
    msp.add_circle((5, 5), 2, dxfattribs={"color": 1})
    msp.add_arc((5, 5), 3, 0, 90)
    # ezdxf cannot read back the block names it escapes in R12.
    block_name = "VALVE" if kind == "r12" else "阀门"
    block = doc.blocks.new(block_name)
    block.add_line((0, 0), (1, 1))
    block.add_attdef("NAME", (0, 0))
    ins = msp.add_blockref(block_name, (20, 20))
    ins.add_attrib("NAME", "闸阀 DN100", (20, 20))
    if kind == "r12":
        msp.add_polyline2d([(0, 0), (5, 0), (5, 5)], dxfattribs={"closed": True})
    else:
        msp.add_lwpolyline([(0, 0, 0, 0, 0.5), (5, 0), (5, 5)], format="xyseb")
        msp.add_mtext("第一行\\P第二行 second", dxfattribs={"char_height": 2}).set_location((30, 30))
        msp.add_ellipse((0, 0), major_axis=(4, 0), ratio=0.5)
        msp.add_spline([(0, 0), (1, 2), (3, 1), (4, 4)])
        if kind in ("r2018", "binary"):
            msp.add_text("€ ✓ 日本語 한국어", dxfattribs={"height": 1})
        hatch = msp.add_hatch(color=2)
        hatch.paths.add_polyline_path([(0, 0), (3, 0), (3, 3)], is_closed=True)
        msp.add_linear_dim(base=(0, -3), p1=(0, 0), p2=(10, 0)).render()
    doc.saveas(path, fmt="bin" if kind == "binary" else "asc")


def make_layouts(path):
    doc = ezdxf.new("R2000")
    msp = doc.modelspace()
    msp.add_line((0, 0), (100, 50))
    sheet = doc.layouts.new("布局A")
    sheet.page_setup(size=(420, 297), margins=(0, 0, 0, 0), units="mm")
    sheet.add_viewport(center=(200, 150), size=(300, 200), view_center_point=(50, 25), view_height=80)
    sheet.add_text("图框", dxfattribs={"height": 5})
    doc.saveas(path)


def make_polylines(path):
    """Light-weight polylines as other programs write them, in a view of 200 x 150 units."""
    doc = ezdxf.new("R2010")
    msp = doc.modelspace()
    add = msp.add_lwpolyline
    # Two vertices and two half-circle bulges, closed: a round.
    add([(20, 20, 0, 0, 1), (40, 20, 0, 0, 1)], format="xyseb", close=True)
    add([(50, 20, 0, 0, -0.4), (70, 25, 0, 0, -0.4)], format="xyseb", close=True)
    # Closed, its closing segment bulged; more than a half circle; both signs.
    add([(80, 10, 0, 0, 0.3), (110, 15, 0, 0, -1.6), (105, 40, 0, 0, 0), (85, 38, 0, 0, 0.7)], format="xyseb",
        close=True)
    add([(120, 10, 0, 0, 2.5), (130, 12, 0, 0, 0), (150, 30, 0, 0, -0.2), (175, 12)], format="xyseb")
    # Constant widths, open and closed, with and without bulges.
    add([(10, 60), (40, 75), (60, 55)], dxfattribs={"const_width": 2})
    add([(70, 55), (95, 55), (95, 75), (70, 75)], close=True, dxfattribs={"const_width": 1.5})
    add([(105, 55, 0, 0, 0.5), (130, 70, 0, 0, 0), (140, 55)], format="xyseb", dxfattribs={"const_width": 3})
    # Widths per vertex (tapered segments).
    add([(150, 55, 0, 2, 0), (170, 70, 2, 0, 0.5), (190, 55, 1, 1, 0)], format="xyseb")
    add([(10, 90, 1, 1, 0), (30, 100, 0.5, 0.5, 0), (45, 90, 1, 1, 0)], format="xyseb", close=True)
    # Long segments whose ends lie far outside the view, and one crossing it from corner to corner.
    add([(-1e6, 95), (1e6, 140), (1e6, 200)])
    add([(60, -5e5), (62, 5e5), (64, -5e5)])
    add([(-5e4, -3e4), (100, 110, 0, 0, 0.05), (5e4, 146)], format="xyseb")
    add([(0, 0), (200, 150)])
    add([(-1e6, 120), (1e6, 130), (100, -1e6)], dxfattribs={"const_width": 1})
    add([(-2e4, 5, 0, 0, -0.0035), (2e4, 5)], format="xyseb", dxfattribs={"const_width": 0.5})
    # Many short segments and a few long ones, crossing the band edges.
    add([(110 + 3 * (i % 2), 80 + 1.5 * i) for i in range(40)])
    add([(130, 80, 0, 0, 0.1), (135, 148, 0, 0, -0.1), (140, 80, 0, 0, 0.1), (145, 148)], format="xyseb")
    add([(155, 85), (195, 85), (195, 145), (155, 145)], close=True)
    doc.saveas(path)


def polylines(path):
    doc = ezdxf.readfile(path)
    out = []
    for e in doc.modelspace().query("LWPOLYLINE"):
        out.append({"closed": e.closed, "const_width": e.dxf.const_width,
                    "points": [list(p) for p in e.get_points("xyseb")]})
    print(json.dumps(out))


if __name__ == "__main__":
    if sys.argv[1] == "summary":
        summary(sys.argv[2])
    elif sys.argv[1] == "polylines":
        polylines(sys.argv[2])
    elif sys.argv[2] == "layouts":
        make_layouts(sys.argv[3])
    elif sys.argv[2] == "polylines":
        make_polylines(sys.argv[3])
    else:
        make(sys.argv[2], sys.argv[3])
