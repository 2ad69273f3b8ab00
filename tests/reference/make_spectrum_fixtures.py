#!/usr/bin/python3
"""Writes the spectrum file fixtures under tests/data/spectra, byte by byte
from the formats' layouts, with the values the readers must give beside them
(*.expected). The JCAMP-DX tables are written by the small ASDF encoder below,
one spectrum in every form. Run once with the Debian python3."""
import math
import os
import struct

import numpy as np

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "data", "spectra")
os.makedirs(OUT, exist_ok=True)


def write(name, data):
    if isinstance(data, str):
        data = data.encode("latin-1")
    with open(os.path.join(OUT, name), "wb") as f:
        f.write(data)


def write_points(name, points):
    write(name, "".join("%r,%r\n" % (float(x), float(y)) for x, y in points))


# ------------------------------------------------------------ ASDF encoder
SQZ_POS = "@ABCDEFGHI"
SQZ_NEG = "@abcdefghi"
DIF_POS = "%JKLMNOPQR"
DIF_NEG = "%jklmnopqr"
DUP = "STUVWXYZs"


def sqz(v):
    s = str(abs(v))
    return (SQZ_POS if v >= 0 else SQZ_NEG)[int(s[0])] + s[1:]


def dif(v):
    s = str(abs(v))
    return (DIF_POS if v >= 0 else DIF_NEG)[int(s[0])] + s[1:]


def dup(count):
    s = str(count)
    return DUP[int(s[0]) - 1] + s[1:]


def affn_lines(xs, ys, per_line, sep):
    lines = []
    for start in range(0, len(ys), per_line):
        chunk = ys[start:start + per_line]
        if sep == " ":
            body = "".join(" %d" % v for v in chunk)
        else:  # PAC: the sign is the separator
            body = "".join(("+%d" % v) if v >= 0 else ("%d" % v) for v in chunk)
        lines.append("%s%s" % (fmt_x(xs[start]), body))
    return lines


def fmt_x(x):
    return ("%d" % x) if float(x).is_integer() else repr(x)


def sqz_lines(xs, ys, per_line):
    return [fmt_x(xs[s]) + "".join(sqz(v) for v in ys[s:s + per_line]) for s in range(0, len(ys), per_line)]


def dif_lines(xs, ys, per_line, with_dup):
    """DIF form with the Y checkpoint: each line opens with the last ordinate
    of the line before (its abscissa repeated), as an SQZ value."""
    lines = []
    start = 0
    while start < len(ys) - 1 or start == 0:
        end = min(start + per_line, len(ys) - 1)
        tokens = [sqz(ys[start])]
        diffs = [ys[i] - ys[i - 1] for i in range(start + 1, end + 1)]
        i = 0
        while i < len(diffs):
            j = i
            while with_dup and j + 1 < len(diffs) and diffs[j + 1] == diffs[i]:
                j += 1
            tokens.append(dif(diffs[i]))
            if j > i:
                tokens.append(dup(j - i + 1))
            i = j + 1
        lines.append(fmt_x(xs[start]) + "".join(tokens))
        if end >= len(ys) - 1:
            break
        start = end
    return lines


def jcamp_simple(title, first_x, last_x, x_factor, y_factor, ys, form_lines, extra=""):
    n = len(ys)
    head = ("##TITLE= %s\n##JCAMP-DX= 4.24\n##DATA TYPE= INFRARED SPECTRUM\n##ORIGIN= fixture script\n"
            "##OWNER= PUBLIC DOMAIN\n##XUNITS= 1/CM\n##YUNITS= ABSORBANCE\n%s"
            "##XFACTOR= %r\n##YFACTOR= %r\n##FIRSTX= %r\n##LASTX= %r\n##NPOINTS= %d\n##FIRSTY= %r\n"
            "##XYDATA= (X++(Y..Y))\n" % (title, extra, x_factor, y_factor, first_x, last_x, n, ys[0] * y_factor))
    return head + "\n".join(form_lines) + "\n##END=\n"


# One rising spectrum in every form: runs of equal values and of equal
# differences give the DUP forms something to pack.
RISING_Y = [100, 120, 140, 160, 160, 160, 155, 150, 145, 140, 0, 0, 0, -20, -45, -70, -70, 300, 1234,
            1200, 1150, 1100, 1100, 1100]
RISING_X = [1000 + 2 * i for i in range(len(RISING_Y))]
Y_FACTOR = 0.001
forms = {
    "affn": affn_lines(RISING_X, RISING_Y, 8, " "),
    "pac": affn_lines(RISING_X, RISING_Y, 6, "+"),
    "sqz": sqz_lines(RISING_X, RISING_Y, 7),
    "dif": dif_lines(RISING_X, RISING_Y, 9, False),
    "difdup": dif_lines(RISING_X, RISING_Y, 10, True),
}
for name, lines in forms.items():
    write("rising_%s.jdx" % name, jcamp_simple("rising " + name, 1000.0, 1046.0, 1.0, Y_FACTOR, RISING_Y, lines))
write_points("rising.expected", [(x, y * Y_FACTOR) for x, y in zip(RISING_X, RISING_Y)])

# A falling table (FIRSTX 4000, LASTX 400, 1801 points), abscissas stored
# halved under XFACTOR 2; the points come out in rising x.
FALL_Y = [int(round(1000 * math.sin(i / 50.0) + 20 * (i % 7 == 0))) for i in range(1801)]
FALL_X = [4000.0 - 2 * i for i in range(1801)]
stored_x = [x / 2 for x in FALL_X]
write("falling_difdup.jdx", jcamp_simple("falling", 4000.0, 400.0, 2.0, 0.5, FALL_Y,
                                         dif_lines(stored_x, FALL_Y, 12, True)))
write_points("falling.expected", sorted((x, y * 0.5) for x, y in zip(FALL_X, FALL_Y)))

# ---- LINK: a structure block, two XYDATA blocks (the second without
# XUNITS) and a peak assignment block.
link = ("##TITLE= link fixture\n##JCAMP-DX= 5.01\n##DATA TYPE= LINK\n##ORIGIN= fixture script\n"
        "##OWNER= PUBLIC DOMAIN\n##BLOCKS= 4\n"
        "##TITLE= structure\n##JCAMP-CS= 3.7\n##BLOCK_ID= 1\n##MOLFORM= C 2 H 6 O\n##END=\n"
        "##TITLE= infrared one\n##JCAMP-DX= 5.01\n##DATA TYPE= INFRARED SPECTRUM\n##BLOCK_ID= 2\n"
        "##XUNITS= 1/CM\n##YUNITS= ABSORBANCE\n##XFACTOR= 1\n##YFACTOR= 0.001\n##FIRSTX= 1000\n"
        "##LASTX= 1046\n##NPOINTS= 24\n##XYDATA= (X++(Y..Y))\n" + "\n".join(forms["affn"]) + "\n##END=\n"
        "##TITLE= infrared two\n##JCAMP-DX= 5.01\n##DATA TYPE= INFRARED SPECTRUM\n##BLOCK_ID= 3\n"
        "##XFACTOR= 1\n##YFACTOR= 0.001\n##FIRSTX= 1000\n"
        "##LASTX= 1046\n##NPOINTS= 24\n##XYDATA= (X++(Y..Y))\n" + "\n".join(forms["difdup"]) + "\n##END=\n"
        "##TITLE= assignments\n##JCAMP-DX= 5.01\n##BLOCK_ID= 4\n"
        "##PEAK ASSIGNMENTS= (XYA)\n(1002, 0.12, <C-H>)\n(1010, 0.16, <O-H>)\n##END=\n"
        "##END=\n")
write("link.jdx", link)

# ---- NTUPLES (NMR): two XYDATA pages in Hz with an observe frequency, then
# a peak page read with the last XYDATA page's factors.
NMR_R = [10, 12, 15, 20, 30, 50, 80, 120, 80, 50, 30, 20, 15, 12, 10, 9]
NMR_I = [-3, -2, 0, 2, 5, 9, 4, 0, -4, -9, -5, -2, 0, 2, 3, 3]
NMR_X = [4000.0 - 2 * i for i in range(16)]
nmr = ("##TITLE= nmr fixture\n##JCAMP-DX= 5.00\n##DATA TYPE= NMR SPECTRUM\n##DATA CLASS= NTUPLES\n"
       "##ORIGIN= fixture script\n##OWNER= PUBLIC DOMAIN\n##.OBSERVE FREQUENCY= 400\n"
       "##NTUPLES= NMR SPECTRUM\n"
       "##VAR_NAME= FREQUENCY, SPECTRUM/REAL, SPECTRUM/IMAG, PAGE NUMBER\n"
       "##SYMBOL= X, R, I, N\n"
       "##VAR_DIM= 16, 16, 16, 3\n"
       "##UNITS= HZ, ARBITRARY UNITS, ARBITRARY UNITS,\n"
       "##FIRST= 4000, 10, -3, 1\n##LAST= 3970, 9, 3, 3\n"
       "##FACTOR= 1, 0.5, 0.25, 1\n"
       "##PAGE= N=1\n##NPOINTS= 16\n##DATA TABLE= (X++(R..R)), XYDATA\n" + "\n".join(dif_lines(NMR_X, NMR_R, 6, True)) + "\n"
       "##PAGE= N=2\n##NPOINTS= 16\n##DATA TABLE= (X++(I..I)), XYDATA\n" + "\n".join(affn_lines(NMR_X, NMR_I, 8, " ")) + "\n"
       "##PAGE= N=3\n##DATA TABLE= (XR..XR), PEAKS\n4000, 8\n3986, 20\n"
       "##END NTUPLES= NMR SPECTRUM\n##END=\n")
write("ntuples.jdx", nmr)
write_points("ntuples_page1.expected", sorted((x / 400.0, 0.5 * y) for x, y in zip(NMR_X, NMR_R)))
write_points("ntuples_page2.expected", sorted((x / 400.0, 0.25 * y) for x, y in zip(NMR_X, NMR_I)))
# The peak page keeps file order and the factors of page 2 (1 and 0.25).
write_points("ntuples_page3.expected", [(4000.0, 8 * 0.25), (3986.0, 20 * 0.25)])

# ------------------------------------------------------------ SPC
expected_spc = []


def spc_main(version, flags, fexp, fnpts, first, last, fnsub, big):
    e = ">" if big else "<"
    h = bytearray(512)
    h[0] = flags
    h[1] = ord(version)
    h[3] = fexp & 0xFF
    h[4:8] = struct.pack(e + "i", fnpts)
    h[8:16] = struct.pack(e + "d", first)
    h[16:24] = struct.pack(e + "d", last)
    h[24:28] = struct.pack(e + "i", fnsub)
    return bytes(h)


def spc_sub(subexp, subnpts, big):
    s = bytearray(32)
    s[1] = subexp & 0xFF
    s[16:20] = struct.pack((">" if big else "<") + "I", subnpts)
    return bytes(s)


def scaled(ints, e, bits):
    if e == -128:
        return [float(np.float32(v)) for v in ints]
    factor = np.float32(2.0 ** (e - bits))
    return [float(np.float32(v) * factor) for v in ints]


def expect(name, sub, kind, values):
    expected_spc.append("%s %d %s %s" % (name, sub, kind, " ".join(repr(float(v)) for v in values)))


# 'K', 16-bit, one subfile, exponent 0: 16384 is 0.25.
ys = [16384, -16384, 1, 0, 32767, -32768, 100, 8192]
write("k16.spc", spc_main("K", 0x01, 0, 8, 400.0, 470.0, 1, False) + spc_sub(0, 0, False)
      + struct.pack("<8h", *ys))
expect("k16.spc", 1, "y", scaled(ys, 0, 16))

# 'K', 32-bit integers, two subfiles with their own exponents, falling X.
y1 = [5, -7, 100, 0, 123456]
y2 = [4, 8, -12, 1 << 20, 3]
write("k32_multi.spc", spc_main("K", 0x00, 0, 5, 10000.0, 4000.0, 2, False)
      + spc_sub(32, 0, False) + struct.pack("<5i", *y1) + spc_sub(30, 0, False) + struct.pack("<5i", *y2))
expect("k32_multi.spc", 1, "y", scaled(y1, 32, 32))
expect("k32_multi.spc", 2, "y", scaled(y2, 30, 32))

# 'K', floats with a shared X array (data type 2).
xs = [1.5, 2.5, 3.0, 4.25, 8.0, 9.5]
yf = [0.125, -3.5, 1e-3, 42.0, 0.0, -0.75]
write("kfloat_x.spc", spc_main("K", 0x80, -128, 6, 1.5, 9.5, 1, False) + struct.pack("<6f", *xs)
      + spc_sub(-128, 0, False) + struct.pack("<6f", *yf))
expect("kfloat_x.spc", 1, "x", [float(np.float32(v)) for v in xs])
expect("kfloat_x.spc", 1, "y", scaled(yf, -128, 32))

# 'L': big-endian throughout, 32-bit integers (bytes 00 00 00 07 are 7).
yl = [7, -1, 65536, 1000]
write("l32.spc", spc_main("L", 0x00, 32, 4, 1.0, 4.0, 1, True) + spc_sub(32, 0, True) + struct.pack(">4i", *yl))
expect("l32.spc", 1, "y", scaled(yl, 32, 32))
yl16 = [2, -2, 30000, 7]
write("l16.spc", spc_main("L", 0x01, 1, 4, 1.0, 4.0, 1, True) + spc_sub(1, 0, True) + struct.pack(">4h", *yl16))
expect("l16.spc", 1, "y", scaled(yl16, 1, 16))
xl = [10.0, 20.0, 30.0]
ylf = [1.25, -2.5, 3.75]
write("lfloat_x.spc", spc_main("L", 0x80, -128, 3, 10.0, 30.0, 1, True) + struct.pack(">3f", *xl)
      + spc_sub(-128, 0, True) + struct.pack(">3f", *ylf))
expect("lfloat_x.spc", 1, "x", xl)
expect("lfloat_x.spc", 1, "y", ylf)


def spc_old(flags, oexp, onpts, first, last):
    h = bytearray(256)
    h[0] = flags
    h[1] = ord("M")
    h[2:4] = struct.pack("<h", oexp)
    h[4:8] = struct.pack("<f", onpts)
    h[8:12] = struct.pack("<f", first)
    h[12:16] = struct.pack("<f", last)
    return bytes(h)


def halves_exchanged(raw4):
    """An old-format 32-bit value: its two 16-bit halves in exchanged order."""
    return b"".join(raw4[i + 2:i + 4] + raw4[i:i + 2] for i in range(0, len(raw4), 4))


ym16 = [100, -200, 300, 16384, 0, -1]
write("m16.spc", spc_old(0x01, 2, 6.0, 1.0, 6.0) + bytes(32) + struct.pack("<6h", *ym16))
expect("m16.spc", 1, "y", scaled(ym16, 2, 16))
ym32 = [65538, -5, 1 << 24, 12345]
write("m32.spc", spc_old(0x00, 32, 4.0, 0.5, 2.0) + bytes(32) + halves_exchanged(struct.pack("<4i", *ym32)))
expect("m32.spc", 1, "y", scaled(ym32, 32, 32))
ymf = [0.5, -1.5, 2.25]
write("mfloat.spc", spc_old(0x00, -128, 3.0, 2.0, 1.0) + bytes(32) + halves_exchanged(struct.pack("<3f", *ymf)))
expect("mfloat.spc", 1, "y", ymf)

# 'K', an X array per subfile (data type 3): subfiles of 100, 50 and 80 points.
body = b""
for n, (count, exp) in enumerate([(100, -128), (50, 32), (80, 28)], start=1):
    sx = [1000.0 + 0.5 * i + n for i in range(count)]
    if exp == -128:
        sy = [0.25 * i - n for i in range(count)]
        ydata = struct.pack("<%df" % count, *sy)
    else:
        sy = [i * 37 - 500 * n for i in range(count)]
        ydata = struct.pack("<%di" % count, *sy)
    body += spc_sub(exp, count, False) + struct.pack("<%df" % count, *sx) + ydata
    expect("k_type3.spc", n, "x", [float(np.float32(v)) for v in sx])
    expect("k_type3.spc", n, "y", scaled(sy, exp, 32))
write("k_type3.spc", spc_main("K", 0xC0, 0, 1, 0.0, 0.0, 3, False) + body)
write("spc.expected", "\n".join(expected_spc) + "\n")

# ------------------------------------------------------------ SPA
def spa(lines, n, x_values_unused=None, values=()):
    """Directory from 288 (word 3 at 304 gives the data offset), text offset
    at 354, point count at 564, data at 1024, text after it."""
    data_offset = 1024
    text = b"".join(lines)
    f = bytearray(data_offset)
    f[288:290] = struct.pack("<H", 1)
    f[296:298] = struct.pack("<H", 2)
    f[304:306] = struct.pack("<H", 3)
    f[306:310] = struct.pack("<i", data_offset)
    f[320:322] = struct.pack("<H", 3)          # a later 3 must not count
    f[322:326] = struct.pack("<i", 99999)
    f[354:358] = struct.pack("<i", data_offset + 4 * n)
    f[564:568] = struct.pack("<i", n)
    return bytes(f) + struct.pack("<%df" % n, *values) + text


spa_values = [0.5 * i - 1.25 for i in range(16)]
write("english.spa", spa([
    b"Collection time: Thu Dec 17 10:21:33 2026\r\n",
    b" Final format:\n",                                    # no value: not a match
    b"Resolution 4 from 2\n",                                # two numbers: passed over
    b" Instrument serial number: AB12 CD\n",
    b"Points 16 from 4000.0 to 3940.0\n",
    b"Gain 1 x 2 y 3\n",                                     # three numbers, but later
    b" Final format:\tLog(1/R) of sample\r\n",
], 16, values=spa_values))
long_serial = b"S" * 120
write("chinese.spa", spa([
    " 最终格式: 吸光度 单位\n".encode("gbk"),
    b"Data 8 first 1100.5 last 2498.5\n",
    " 仪器序列号: ".encode("gbk") + long_serial + b" tail\n",
], 8, values=[float(i) for i in range(8)]))
write("spa.expected",
      "english.spa|AB12|Log(1/R) of sample|16|4000|3940\n"
      "chinese.spa|%s|%s|8|1100.5|2498.5\n" % (("S" * 99), "吸光度 单位".encode("gbk").hex()))

# ------------------------------------------------------------ FOSS
write("wheat.dat",
      "#FOSS export\r\n# size: NX_VARIABLES=6\r\n#NY_VARIABLES = 2\r\n#FIRST_WAVELENGTH = 1100\r\n"
      "#LAST_WAVELENGTH = 1110\r\n#WAVELENGTH_INCREMENT = 2\r\n#YNAME = protein %\r\n#YNAME=moisture\r\n"
      "S01 0.10 0.20 0.30\r\n0.40\t0.50 0.60\r\n12.5 9.25\r\n"
      "S02 1.1 1.2 1.3 1.4 1.5 1.6\r\n13.0\r\n8.75\r\n")
write("noresponses.dat",
      "#NX_VARIABLES=3\n#NY_VARIABLES=0\n#FIRST_WAVELENGTH=900.5\n#LAST_WAVELENGTH=910.5\n"
      "#WAVELENGTH_INCREMENT=5\n"
      "A 1 2\n3\nB 4 5 6\nC 7\n8 9\n")


# ------------------------------------------------------------ folders
def write_in(folder, name, data):
    os.makedirs(os.path.join(OUT, folder), exist_ok=True)
    write(os.path.join(folder, name), data)


def foss(n, first, last, samples, ynames=("protein", "moisture"), short=None):
    """A FOSS export: n points from first to last, responses after each
    spectrum; short cuts the spectrum of that sample by one value."""
    head = ("#NX_VARIABLES=%d\n#NY_VARIABLES=%d\n#FIRST_WAVELENGTH=%r\n#LAST_WAVELENGTH=%r\n"
            "#WAVELENGTH_INCREMENT=%r\n" % (n, len(ynames), first, last, abs(last - first) / (n - 1)))
    head += "".join("#YNAME=%s\n" % y for y in ynames)
    body = ""
    for s, (ident, base) in enumerate(samples):
        values = ["%r" % (base + 0.001 * i) for i in range(n - (1 if short == s else 0))]
        body += "%s %s\n" % (ident, " ".join(values[:10]))
        for start in range(10, len(values), 10):
            body += " ".join(values[start:start + 10]) + "\n"
        body += " ".join("%r" % (base * 10 + k) for k in range(len(ynames))) + "\n"
    return head + body


# Three files of 100 points with two responses, one of 120 points, one that
# starts elsewhere, one whose header fits but whose sample is a value short,
# and a file of another kind.
write_in("foss_folder", "f1.dat", foss(100, 1100.0, 1298.0, [("A1", 0.5), ("A2", 0.75)]))
write_in("foss_folder", "f2.dat", foss(100, 1100.0, 1298.0, [("B1", 1.0)]))
write_in("foss_folder", "f3.dat", foss(100, 1100.0, 1298.0, [("C1", 1.5), ("C2", 2.0)]))
write_in("foss_folder", "g120.dat", foss(120, 1100.0, 1338.0, [("D1", 3.0)]))
write_in("foss_folder", "h_shift.dat", foss(100, 1102.0, 1300.0, [("E1", 4.0)]))
write_in("foss_folder", "e_corrupt.dat", foss(100, 1100.0, 1298.0, [("F1", 5.0)], short=0))
write_in("foss_folder", "notes.txt", "not a FOSS export\n")


def link_file(title, blocks):
    """A LINK compound file of simple XYDATA blocks (title, ys, first, last)."""
    text = ("##TITLE= %s\n##JCAMP-DX= 5.01\n##DATA TYPE= LINK\n##ORIGIN= fixture script\n"
            "##OWNER= PUBLIC DOMAIN\n##BLOCKS= %d\n" % (title, len(blocks)))
    for k, (t, ys, first, last) in enumerate(blocks, start=1):
        step = (last - first) / (len(ys) - 1)
        xs = [first + step * i for i in range(len(ys))]
        text += ("##TITLE= %s\n##JCAMP-DX= 5.01\n##DATA TYPE= INFRARED SPECTRUM\n##BLOCK_ID= %d\n"
                 "##XUNITS= 1/CM\n##YUNITS= ABSORBANCE\n##XFACTOR= 1\n##YFACTOR= 0.001\n##FIRSTX= %r\n"
                 "##LASTX= %r\n##NPOINTS= %d\n##XYDATA= (X++(Y..Y))\n" % (t, k, first, last, len(ys))
                 + "\n".join(affn_lines(xs, ys, 8, " ")) + "\n##END=\n")
    return text + "##END=\n"


# Three spectra of 24 points from 1000 to 1046, as RISING_Y shifted.
write_in("jcamp_folder", "three.jdx", link_file("three", [
    ("first", RISING_Y, 1000.0, 1046.0),
    ("second", [v + 10 for v in RISING_Y], 1000.0, 1046.0),
    ("third", [v + 20 for v in RISING_Y], 1000.0, 1046.0)]))
# One spectrum whose title holds a non-ASCII letter, written in UTF-8.
write_in("jcamp_folder", "accent.jdx",
         jcamp_simple("\u00c4pfel", 1000.0, 1046.0, 1.0, Y_FACTOR, RISING_Y,
                      forms["affn"]).encode("utf-8"))
write_in("jcamp_folder", "readme.txt", "not a spectrum\n")
# A compound file whose spectra differ in length, and a text no reader knows.
write_in("jcamp_unequal", "unequal.jdx", link_file("unequal", [
    ("one", RISING_Y, 1000.0, 1046.0),
    ("two", RISING_Y[:20], 1000.0, 1038.0),
    ("three", RISING_Y, 1000.0, 1046.0)]))
write_in("jcamp_unknown", "unknown.jdx", "##TITLE= nothing\n##OWNER= nobody\n##END=\n")


def spc_even(first, last, subfiles, n, seed):
    """'K', 32-bit integers, evenly spaced X: subfile k holds seed + k * i."""
    body = b""
    for k in range(1, subfiles + 1):
        body += spc_sub(32, 0, False) + struct.pack("<%di" % n, *[seed * 1000 + k * i for i in range(n)])
    return spc_main("K", 0x00 if subfiles == 1 else 0x04, 32, n, first, last, subfiles, False) + body


# a.spc (one subfile) and b.spc (three), 500 points from 4000 to 10000.
write_in("spc_folder", "a.spc", spc_even(4000.0, 10000.0, 1, 500, 1))
write_in("spc_folder", "b.spc", spc_even(4000.0, 10000.0, 3, 500, 2))
# Two files of 500 points on different axes.
write_in("spc_axes", "p.spc", spc_even(4000.0, 10000.0, 1, 500, 3))
write_in("spc_axes", "q.spc", spc_even(4000.0, 9000.0, 1, 500, 4))

# Two SPA files on one axis and one of as many points on another.
for name, first, last in [("s1.spa", 4000.0, 3940.0), ("s2.spa", 4000.0, 3940.0), ("s3.spa", 4100.0, 4040.0)]:
    write_in("spa_folder", name, spa([b"Points 16 from %r to %r\n" % (first, last)], 16,
                                     values=[0.25 * i + len(name) for i in range(16)]))
