"""Writes a page of equipment blocks with ezdxf from a JSON description (Debian's python3).

make_onekey_dxf.py DESCRIPTION.json OUT.dxf

{"blocks": [{"name": "LAMP", "w": 100, "h": 50, "attdefs": ["NO"]}],
 "inserts": [{"block": "LAMP", "at": [x, y], "layer": "0", "attribs": {"NO": "12.5"}, "spelling": "lamp"}],
 "mtexts": [{"text": "...", "at": [x, y]}], "dims": [{"from": [x, y], "to": [x, y]}]}
A block is a w by h rectangle from its insertion point; attribute texts stay inside it.
"""
import json
import sys

import ezdxf


def main():
    desc = json.load(open(sys.argv[1], encoding="utf-8"))
    doc = ezdxf.new("R2010")
    msp = doc.modelspace()
    for layer in desc.get("layers", []):
        doc.layers.add(layer)
    for block in desc.get("blocks", []):
        b = doc.blocks.new(name=block["name"])
        w, h = block["w"], block["h"]
        b.add_lwpolyline([(0, 0), (w, 0), (w, h), (0, h)], close=True)
        for i, tag in enumerate(block.get("attdefs", [])):
            b.add_attdef(tag, insert=(w * 0.1, h * 0.1), dxfattribs={"height": min(w, h) * 0.1})
    for ins in desc.get("inserts", []):
        ref = msp.add_blockref(ins["block"], tuple(ins["at"]), dxfattribs={"layer": ins.get("layer", "0")})
        if ins.get("attribs"):
            ref.add_auto_attribs(ins["attribs"])
        if ins.get("spelling"):
            # Block names are not case-sensitive: an insert may spell its block otherwise.
            ref.dxf.name = ins["spelling"]
    for text in desc.get("mtexts", []):
        msp.add_mtext(text["text"], dxfattribs={"char_height": 20, "insert": tuple(text["at"])})
    for dim in desc.get("dims", []):
        msp.add_linear_dim(base=(dim["from"][0], dim["from"][1] + 50), p1=tuple(dim["from"]),
                           p2=tuple(dim["to"])).render()
    doc.saveas(sys.argv[2], encoding="utf-8")


if __name__ == "__main__":
    main()
