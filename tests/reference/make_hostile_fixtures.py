#!/usr/bin/python3
"""Writes the hostile files under tests/data/hostile: small files that declare
far more than they hold, or nest deeper than any real file. Each one made a
reader allocate gigabytes, hang or crash; the readers must now refuse them or
open them within bounded memory and time.
Run once with the Debian python3; the .xls is patched from
tests/data/import/spectra.xls."""
import os
import struct
import zipfile
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "data", "hostile")
os.makedirs(OUT, exist_ok=True)


def write(name, data):
    with open(os.path.join(OUT, name), "wb") as f:
        f.write(data)


# ---------------------------------------------------------------- projects
def project(xml, guid_table=b""):
    """A project file with its trailer: tables first, then the XML."""
    body = guid_table
    xml_start = len(body)
    trailer = ("guidStartPos=0,guidLength=%d;ColRowNameStartPos=%d,ColRowNameLength=0;"
               "nXmlStartPos=%d,nXmlLength=%d;Version=3.1.0"
               % (len(guid_table), len(guid_table), xml_start, len(xml)))
    return body + xml + b"\n" + trailer.encode()


MATRIX = 512  # the data matrix node

# A row-GUID list whose one range expands to 67 million entries.
write("guid_range.vlt", project(
    b'<Node NodeType="%d" Name="m" GUID="g0"><RowGUIDs Count="1">0~67100000</RowGUIDs></Node>' % MATRIX,
    b"g0,0;g1,1;"))

# A range whose width overflows a signed 64-bit count (a fuzz finding: the
# count wrapped past the length check and the list grew without end).
write("guid_range_overflow.vlt", project(
    b'<Node NodeType="%d" Name="m" GUID="g0"><RowGUIDs Count="1">-9000000000000000000~9000000000000000000'
    b'</RowGUIDs></Node>' % MATRIX, b"g0,0;g1,1;"))

# A PCA and a PCR model never run: their column members stored as 0 x 1.
EMPTY_COLUMN = b'Row="0" Col="1" Start="0" Length="0"/>'
write("unrun_models.vlt", project(
    b'<Node NodeType="%d" Name="p" GUID="g0"><Children Count="2">'
    b'<Child NodeType="%d" Name="PCA" GUID="g1"><PCA_Model><cvIndex %s<vEigVal %s</PCA_Model></Child>'
    b'<Child NodeType="%d" Name="PCR" GUID="g2"><m_PCRModel><cvIndex %s<vEigVal %s</m_PCRModel></Child>'
    b'</Children></Node>' % (1, 0x201000, EMPTY_COLUMN, EMPTY_COLUMN, 0x202000, EMPTY_COLUMN, EMPTY_COLUMN)))

# A Reduce Average command whose direction is neither of the two (old form).
REDUCE_AVERAGE = 0x10a00
write("reduce_direction.vlt",
      b'<Node NodeType="%d" Name="Reduce Average" GUID="g0">'
      b'<PretreatReduceAverage nReduceFactor="2" ReduceRowColType="2"/></Node>' % REDUCE_AVERAGE)

# Nodes nested 10,000 deep (old all-XML form: the file is the XML).
depth = 10000
write("deep_nodes.vlt",
      b'<Node NodeType="%d">' % MATRIX
      + (b'<Children><Child NodeType="%d">' % MATRIX) * depth
      + b"</Child></Children>" * depth + b"</Node>")

# Plain elements nested 60,000 deep.
depth = 60000
write("deep_elements.vlt", b'<Node NodeType="%d">' % MATRIX + b"<a>" * depth + b"</a>" * depth + b"</Node>")

# The hidden-columns settings of the tables, nested 60,000 deep.
write("deep_hidden_columns.VTD", b"<root><mine hideColumnsString=\"1;\">" + b"<a>" * depth + b"</a>" * depth
      + b"</mine></root>")

# ---------------------------------------------------------------- text
# One line of 8,000 fields among 4,000 lines of one field.
write("long_line.csv", b"," * 7999 + b"\n" + b"1\n" * 4000)

# ---------------------------------------------------------------- workbooks
def xlsx(name, cell_ref):
    rels = ('<?xml version="1.0" encoding="UTF-8"?>'
            '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
            '<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/'
            'relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>')
    workbook = ('<?xml version="1.0" encoding="UTF-8"?>'
                '<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" '
                'xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">'
                '<sheets><sheet name="S" sheetId="1" r:id="rId1"/></sheets></workbook>')
    wb_rels = ('<?xml version="1.0" encoding="UTF-8"?>'
               '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
               '<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/'
               'relationships/worksheet" Target="worksheets/sheet1.xml"/></Relationships>')
    row = int("".join(c for c in cell_ref if c.isdigit()))
    sheet = ('<?xml version="1.0" encoding="UTF-8"?>'
             '<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>'
             '<row r="%d"><c r="%s"><v>1</v></c></row></sheetData></worksheet>' % (row, cell_ref))
    path = os.path.join(OUT, name)
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
        z.writestr("_rels/.rels", rels)
        z.writestr("xl/workbook.xml", workbook)
        z.writestr("xl/_rels/workbook.xml.rels", wb_rels)
        z.writestr("xl/worksheets/sheet1.xml", sheet)


xlsx("corner_cell.xlsx", "XFD1048576")
xlsx("far_cell.xlsx", "XFD5000")

# The workbook fixture with one central-directory entry claiming a 64 KB extra
# field and a 16 KB comment: the unzip code then crawls far past the directory.
with open(os.path.join(HERE, "..", "data", "import", "spectra.xlsx"), "rb") as f:
    package = bytearray(f.read())
end = package.rfind(b"PK\x05\x06")
start = struct.unpack("<I", package[end + 16:end + 20])[0]
second = start + 46 + struct.unpack("<HHH", package[start + 28:start + 34])[0]
second += sum(struct.unpack("<HH", package[start + 30:start + 34]))
assert package[second:second + 4] == b"PK\x01\x02"
package[second + 30:second + 34] = struct.pack("<HH", 65535, 16479)
write("directory_overrun.xlsx", bytes(package))

# The small .xls fixture with its DIMENSIONS record claiming 2309 x 4101 cells.
with open(os.path.join(HERE, "..", "data", "import", "spectra.xls"), "rb") as f:
    xls = bytearray(f.read())
tag = struct.pack("<HH", 0x0200, 14)
at = xls.find(tag)
assert at >= 0
xls[at + 4:at + 16] = struct.pack("<IIHH", 0, 2309, 0, 4101)
write("wide_declared.xls", bytes(xls))

# ---------------------------------------------------------------- MAT (level 5)
def element(kind, payload):
    pad = (-len(payload)) % 8
    return struct.pack("<II", kind, len(payload)) + payload + b"\0" * pad


MI_INT8, MI_INT32, MI_UINT32, MI_DOUBLE, MI_MATRIX, MI_COMPRESSED = 1, 5, 6, 9, 14, 15


def matrix(name, cls, dims, parts, nzmax=0):
    body = element(MI_UINT32, struct.pack("<II", cls, nzmax))
    body += element(MI_INT32, struct.pack("<%di" % len(dims), *dims))
    body += element(MI_INT8, name)
    for p in parts:
        body += p
    return element(MI_MATRIX, body)


def mat_file(*variables):
    text = b"MATLAB 5.0 MAT-file, hostile fixture".ljust(116, b" ")
    return text + b"\0" * 8 + struct.pack("<H", 0x0100) + b"IM" + b"".join(variables)


# A sparse 100,000,000 x 10 matrix with one nonzero.
sparse = matrix(b"X", 5, [100000000, 10],
                [element(MI_INT32, struct.pack("<i", 0)),
                 element(MI_INT32, struct.pack("<11i", 0, *([1] * 10))),
                 element(MI_DOUBLE, struct.pack("<d", 1.0))], nzmax=1)
write("sparse_huge.mat", mat_file(sparse))

# The same with a third dimension of 0: no elements, but the first two
# dimensions still ask for a 100,000,000 x 10 matrix (a fuzz finding).
write("zero_extent.mat", mat_file(matrix(b"X", 5, [100000000, 10, 0],
                                         [element(MI_INT32, struct.pack("<i", 0)),
                                          element(MI_INT32, struct.pack("<11i", 0, *([1] * 10))),
                                          element(MI_DOUBLE, struct.pack("<d", 1.0))], nzmax=1)))

# A sparse matrix of 18 dimensions, none larger than the file and one of them
# 0: the MAT library allocated 4 GB reading it (a fuzz finding, kept byte for
# byte after the header).
write("sparse_many_dims.mat", mat_file() + bytes.fromhex(
    "0e00000088000000060000000800000005000000010000000500000048000000"
    "0100000058000000000000000500000058000000000000000500000004000000"
    "0000000000000000050000002c00000000000000010000000100000001000000"
    "0100000001000000010000000100000001000000010000000100300000000000"
    "000900000008000000000000000000f03f"))

# A compressed double matrix declaring 20,000 x 20,000 with eight bytes of data.
dense = matrix(b"X", 6, [20000, 20000], [element(MI_DOUBLE, struct.pack("<d", 1.0))])
write("dense_huge_compressed.mat", mat_file(element(MI_COMPRESSED, zlib.compress(dense))))

# A matrix whose dimensions list claims 1.7 GB inside a 136-byte variable.
flags = element(MI_UINT32, struct.pack("<II", 6, 0))
dims_tag = struct.pack("<II", MI_INT32, 0x69690008) + b"\0" * 8
write("dims_overrun.mat", mat_file(element(MI_MATRIX, flags + dims_tag + element(MI_INT8, b"X"))))

# A level 4 record of 704,645,120 rows and no columns in 42 bytes (a fuzz
# finding: the MAT library allocated 2.8 GB for it).
write("v4_long_empty.mat", struct.pack("<5i", 32, 704645120, 0, 256, 22) + b"X".ljust(22, b"\0"))

# A level 4 file whose first record claims a 1.6 GB name.
write("v4_name_overrun.mat", struct.pack("<5i", 0, 1, 1, 0, 1675861112) + b"X\0" + struct.pack("<d", 1.0))

# ---------------------------------------------------------------- settings
# A default-parameter value far outside int.
write("default_params_huge.xml",
      b'<NodeDefultValue><m_OSC m_nComp="1e300"/></NodeDefultValue>')

# ---------------------------------------------------------------- spectra
# JCAMP-DX: two billion points declared and DUP counts of a billion each.
write("jcamp_dup_bomb.jdx",
      b"##TITLE=bomb\n##XFACTOR=1\n##YFACTOR=1\n##FIRSTX=0\n##LASTX=1999999999\n##NPOINTS=2000000000\n"
      b"##XYDATA=(X++(Y..Y))\n0A" + b"Js999999999" * 40 + b"\n##END=\n")


def spc_header(flags, fnpts, fnsub, first, last):
    h = bytearray(512)
    h[0] = flags
    h[1] = ord("K")
    h[3] = 32
    h[4:8] = struct.pack("<i", fnpts)
    h[8:16] = struct.pack("<d", first)
    h[16:24] = struct.pack("<d", last)
    h[24:28] = struct.pack("<i", fnsub)
    return bytes(h)


# SPC: 2^31 - 1 points per subfile in a 560-byte file.
write("spc_huge_points.spc", spc_header(0x00, 0x7FFFFFFF, 1, 0.0, 1.0) + bytes(48))
# SPC with an X array per subfile: 2^31 - 1 subfiles, the first of 2^32 - 1 points.
sub = bytearray(32)
sub[1] = 32
sub[16:20] = struct.pack("<I", 0xFFFFFFFF)
write("spc_type3_overrun.spc", spc_header(0xC0, 1, 0x7FFFFFFF, 0.0, 0.0) + bytes(sub) + bytes(16))

# SPA: the data block's directory entry and 2^31 - 1 points in a 1 KB file.
spa = bytearray(1024)
spa[304:306] = struct.pack("<H", 3)
spa[306:310] = struct.pack("<i", 600)
spa[354:358] = struct.pack("<i", 700)
spa[564:568] = struct.pack("<i", 0x7FFFFFFF)
spa[700:730] = b"Points 1 from 1.0 to 2.0\n     "
write("spa_points_overrun.spa", bytes(spa))

# JCAMP-DX: four points declared, a DUP run of 9,999 after the first.
write("jcamp_dup_past_npoints.jdx",
      b"##TITLE=dup\n##XFACTOR=1\n##YFACTOR=1\n##FIRSTX=1\n##LASTX=4\n##NPOINTS=4\n"
      b"##XYDATA=(X++(Y..Y))\n1A1Js9999\n##END=\n")

# FOSS: the spectrum count changes from 2 to 3 after the first sample.
write("foss_counts_change.dat",
      b"#NX_VARIABLES=2\n#NY_VARIABLES=0\n#FIRST_WAVELENGTH=1\n#LAST_WAVELENGTH=2\n#WAVELENGTH_INCREMENT=1\n"
      b"S1 1 2\n#NX_VARIABLES=3\nS2 3 4 5\n")

# FOSS: two billion spectrum values declared per sample.
write("foss_huge_count.dat",
      b"#NX_VARIABLES=2000000000\n#NY_VARIABLES=2000000000\n#FIRST_WAVELENGTH=1\n#LAST_WAVELENGTH=2\n"
      b"#WAVELENGTH_INCREMENT=1\nS1 " + b"1 " * 1000 + b"\n")
