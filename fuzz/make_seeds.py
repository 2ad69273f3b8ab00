#!/usr/bin/python3
"""Writes small seed inputs for the harnesses under fuzz/seeds/<harness>/:
valid files of each format (hand-made here or the test fixtures) for the
fuzzer to mutate. Run with the Debian python3 after
tests/reference/make_hostile_fixtures.py; a new harness adds its folder here."""
import os
import shutil
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, "..", "tests", "data")
SEEDS = os.path.join(HERE, "seeds")


def put(harness, name, data):
    folder = os.path.join(SEEDS, harness)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def copy(harness, *paths):
    for p in paths:
        with open(os.path.join(DATA, p), "rb") as f:
            put(harness, os.path.basename(p), f.read())


# ---- project files: a matrix node with a block, tables and a child.
block = struct.pack("<4d", 1.0, 2.0, 3.0, 4.0)
guids = b"g0,0;g1,1;g2,2;"
names = b"czE=,0;czI=,1;"
xml = (b'<Node NodeType="512" Name="Data" Tag="t" GUID="g0" Version="3.1.0">'
       b'<Mat Row="2" Col="2" Start="0" Length="32"/>'
       b'<RowGUIDs Count="2">1~2</RowGUIDs><ColGUIDs Count="2">1*2</ColGUIDs>'
       b'<RowNames Count="1"><I1>0;1</I1></RowNames>'
       b'<Children Count="1"><Child NodeType="512" Name="c" GUID="g1"><Parent>g0</Parent></Child></Children>'
       b'</Node>')
body = block + guids + names
trailer = ("guidStartPos=%d,guidLength=%d;ColRowNameStartPos=%d,ColRowNameLength=%d;"
           "nXmlStartPos=%d,nXmlLength=%d;Version=3.1.0"
           % (len(block), len(guids), len(block) + len(guids), len(names), len(body), len(xml)))
put("project_open", "matrix.vlt", body + xml + b"\n" + trailer.encode())
put("project_open", "old_form.vlt", xml.replace(b' Start="0" Length="32"', b"").replace(
    b"<Mat Row=\"2\" Col=\"2\"/>", b"<Mat Row=\"2\" Col=\"2\">AAAAAAAA8D8AAAAAAAAAQAAAAAAAAAhAAAAAAAAAEEA=</Mat>"))
copy("project_open", "hostile/guid_range.vlt", "hostile/guid_range_overflow.vlt", "hostile/reduce_direction.vlt",
     "hostile/unrun_models.vlt")

# ---- XML blocks: the XML, a NUL, then the bytes its blocks point to
# (offsets count from the start of the whole input).
blocks_xml = (b'<B><M Row="1" Col="2" Start="%d" Length="16"/><G Count="3">0~1;1*2</G>'
              b'<N Count="1"><I1>0</I1></N><L Count="2"><I1>a</I1><I2>b</I2></L>'
              b'<COL R="1" G="2" B="3" A="4"/><P Count="1"><I1 X="1" Y="2"/></P>'
              b'<VD Count="2">1;2.5</VD><MAP Count="1"><I1 Key="k" Value="v"/></MAP></B>')
head = blocks_xml % 0
head = blocks_xml % (len(head) + 1)
put("xml_blocks", "blocks.xml", head + b"\0" + struct.pack("<2d", 1.0, 2.0))
put("xml_blocks", "old_form.xml", b"\1" + b'<B><M Row="1" Col="1">AAAAAAAA8D8=</M></B>')

# ---- preferences and default parameters
put("preferences", "prefs.xml",
    b'<nodePreferenceValue><m_basicSet m_nOpenMPCoreNum="2" m_bAutoSave="1"/>'
    b'<m_reportSet m_sTitle="t"/><m_dataBaseSet m_sPassword="sha256$00$00"/></nodePreferenceValue>')
put("default_params", "params.xml",
    b'<NodeDefultValue><m_OSC m_nComp="3" m_method="1"/><m_MoveAverage m_nWndSize_L="2" m_nWndSize_R="2"/>'
    b'<m_GaussiaFilter m_nWndSize_L="1" m_nWndSize_R="1" m_fSTD="0.5"/></NodeDefultValue>')
copy("default_params", "hostile/default_params_huge.xml")

# ---- imports
copy("csv", "import/quoted.csv", "import/ragged.csv")
put("csv", "small.csv", b"a;b;c\n1;2;3\n\"x\"\"y\";4,5;6\n")
copy("xlsx", "import/spectra.xlsx", "hostile/far_cell.xlsx")
copy("xls", "import/spectra.xls")
copy("mat", "import/spectra.mat", "hostile/sparse_huge.mat", "hostile/dense_huge_compressed.mat")

# ---- spectrum files: the fixtures of tests/reference/make_spectrum_fixtures.py
SPECTRA = os.path.join(DATA, "spectra")
for harness, suffix in (("jcamp", ".jdx"), ("spc", ".spc"), ("spa", ".spa"), ("foss", ".dat")):
    copy(harness, *sorted(os.path.join("spectra", f) for f in os.listdir(SPECTRA) if f.endswith(suffix)))
copy("jcamp", "hostile/jcamp_dup_bomb.jdx", "hostile/jcamp_dup_past_npoints.jdx")
# DUP runs within the declared points: ten lines of a zero, then a DIF of 1
# repeated 98 times (DUP s8), 990 points of 1000.
runs = b"".join(b"%d@Js8\n" % (1 + 100 * k) for k in range(10))
put("jcamp", "dup_runs.jdx", b"##TITLE=runs\n##JCAMP-DX=4.24\n##DATA TYPE=INFRARED SPECTRUM\n##XUNITS=1/CM\n"
    b"##YUNITS=ABSORBANCE\n##XFACTOR=1\n##YFACTOR=1\n##FIRSTX=1\n##LASTX=1000\n##NPOINTS=1000\n"
    b"##XYDATA=(X++(Y..Y))\n" + runs + b"##END=\n")
copy("spc", "hostile/spc_huge_points.spc", "hostile/spc_type3_overrun.spc")
copy("spa", "hostile/spa_points_overrun.spa")
copy("foss", "hostile/foss_huge_count.dat", "hostile/foss_counts_change.dat")
