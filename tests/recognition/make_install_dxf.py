"""Writes an installation drawing with ezdxf from a short JSON description (Debian's python3).

make_install_dxf.py DESCRIPTION.json OUT.dxf

The description: {"version": "R2010", "layers": [{"name": "电气-照明", "color": 1}],
 "blocks": [{"name": "灯", "size": 100, "attribs": ["编号"]}],
 "inserts": [{"block": "灯", "at": [x, y], "layer": "...", "scale": 1, "rotation": 0,
              "attribs": {"编号": "L1"}}],
 "lines": [{"from": [x, y], "to": [x, y], "layer": "..."}],
 "polylines": [{"points": [[x, y], ...], "layer": "...", "closed": false}],
 "texts": [{"text": "...", "at": [x, y], "height": 50, "layer": "..."}],
 "mtexts": [{"text": "...", "at": [x, y], "height": 50, "layer": "..."}],
 "circles": [{"center": [x, y], "radius": r, "layer": "..."}]}
Every handle written is printed as "kind index handle" so that tests can find their entities.
"""
import json
import sys

import ezdxf


def main():
    desc = json.load(open(sys.argv[1], encoding="utf-8"))
    doc = ezdxf.new(desc.get("version", "R2010"))
    msp = doc.modelspace()
    for layer in desc.get("layers", []):
        doc.layers.add(layer["name"], color=layer.get("color", 7))
    for block in desc.get("blocks", []):
        b = doc.blocks.new(name=block["name"])
        h = block.get("size", 100) / 2.0
        # A square symbol centred on the insertion point, with a cross inside.
        b.add_lwpolyline([(-h, -h), (h, -h), (h, h), (-h, h)], close=True)
        b.add_line((-h, -h), (h, h))
        b.add_line((-h, h), (h, -h))
        for i, tag in enumerate(block.get("attribs", [])):
            b.add_attdef(tag, insert=(h, h - i * h / 2), dxfattribs={"height": h / 4})
    out = []
    for i, ins in enumerate(desc.get("inserts", [])):
        attrs = {"layer": ins.get("layer", "0"), "xscale": ins.get("scale", 1), "yscale": ins.get("scale", 1),
                 "rotation": ins.get("rotation", 0)}
        ref = msp.add_blockref(ins["block"], tuple(ins["at"]), dxfattribs=attrs)
        if ins.get("attribs"):
            ref.add_auto_attribs(ins["attribs"])
        out.append(("insert", i, ref.dxf.handle))
    for i, line in enumerate(desc.get("lines", [])):
        e = msp.add_line(tuple(line["from"]), tuple(line["to"]), dxfattribs={"layer": line.get("layer", "0")})
        out.append(("line", i, e.dxf.handle))
    for i, poly in enumerate(desc.get("polylines", [])):
        e = msp.add_lwpolyline([tuple(p) for p in poly["points"]], close=poly.get("closed", False),
                               dxfattribs={"layer": poly.get("layer", "0")})
        out.append(("polyline", i, e.dxf.handle))
    for i, text in enumerate(desc.get("texts", [])):
        e = msp.add_text(text["text"], dxfattribs={"layer": text.get("layer", "0"), "height": text.get("height", 50),
                                                   "insert": tuple(text["at"])})
        out.append(("text", i, e.dxf.handle))
    for i, text in enumerate(desc.get("mtexts", [])):
        e = msp.add_mtext(text["text"], dxfattribs={"layer": text.get("layer", "0"), "char_height": text.get("height", 50),
                                                    "insert": tuple(text["at"])})
        out.append(("mtext", i, e.dxf.handle))
    for i, c in enumerate(desc.get("circles", [])):
        e = msp.add_circle(tuple(c["center"]), c["radius"], dxfattribs={"layer": c.get("layer", "0")})
        out.append(("circle", i, e.dxf.handle))
    doc.saveas(sys.argv[2], encoding="utf-8")
    for kind, i, handle in out:
        print(kind, i, handle)


if __name__ == "__main__":
    main()
