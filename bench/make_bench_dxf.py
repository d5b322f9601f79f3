"""Writes the drawing bench_dxf reads (run once with Debian's /usr/bin/python3, ezdxf):
80k lines, 50k polylines with bulges, 40k Chinese texts, 30k block references with 60k
attributes, on 50 layers, R2000 in code page 936."""
import random
import sys

import ezdxf

random.seed(7)
doc = ezdxf.new("R2000")
doc.encoding = "gbk"
msp = doc.modelspace()
layers = [f"给排水-{i:02d}" for i in range(50)]
for i, name in enumerate(layers):
    doc.layers.add(name, color=i % 255 + 1)
block = doc.blocks.new("阀门")
block.add_circle((0, 0), 1)
block.add_line((-1, 0), (1, 0))
block.add_attdef("编号", (0, 1.5), dxfattribs={"height": 0.5})
block.add_attdef("规格", (0, -1.5), dxfattribs={"height": 0.5})


def p():
    return random.uniform(0, 100000), random.uniform(0, 100000)


for i in range(80000):
    msp.add_line(p(), p(), dxfattribs={"layer": layers[i % 50]})
for i in range(50000):
    x, y = p()
    msp.add_lwpolyline([(x, y, 0, 0, 0.3), (x + 500, y, 0, 0, 0), (x + 500, y + 300, 0, 0, -0.5), (x, y + 300)],
                       format="xyseb", dxfattribs={"layer": layers[i % 50]})
for i in range(40000):
    msp.add_text(f"给水管道 DN{100 + i % 50} 第{i}段", dxfattribs={"layer": layers[i % 50], "height": 250}).set_placement(p())
for i in range(30000):
    ref = msp.add_blockref("阀门", p(), dxfattribs={"layer": layers[i % 50], "xscale": 100, "yscale": 100})
    ref.add_attrib("编号", f"V-{i}", ref.dxf.insert)
    ref.add_attrib("规格", "闸阀 DN150", ref.dxf.insert)
doc.saveas(sys.argv[1])
