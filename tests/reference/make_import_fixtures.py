#!/usr/bin/python3
"""Writes the import fixtures under tests/data/import with independent tools:
openpyxl (.xlsx), xlwt (.xls), scipy.io.savemat (.mat) and Python's csv module.
Run once with the Debian python3 (python3-openpyxl, python3-xlwt, python3-scipy).
Without xlwt the .xls workbooks are left as they are."""
import csv
import datetime
import os

import numpy as np
import openpyxl
import scipy.io

try:
    import xlwt
except ImportError:
    xlwt = None

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "import")
os.makedirs(OUT, exist_ok=True)

HEADER = ["Name", "Protein", "w1100", "w1102", "w1104"]
ROWS = [
    ["S1", 9.5, 0.125, -1.5, 2.0e-3],
    ["S2", 10.25, 0.1234567890123, 3.0, 1.0e5],
    ["S3", 8.75, 7.0, -0.0625, 12.5],
    ["S4", 11.0, 1.0, 2.0, 3.0],
]

# Workbook: the table on the first sheet, a shifted block with a date on the second.
wb = openpyxl.Workbook()
ws = wb.active
ws.title = "Spectra"
ws.append(HEADER)
for r in ROWS:
    ws.append(r)
other = wb.create_sheet("Shifted")
other["C3"] = "id"
other["D3"] = 42
other["C4"] = datetime.date(2024, 3, 15)
other["D4"] = "text"
wb.save(os.path.join(OUT, "spectra.xlsx"))

if xlwt:
    book = xlwt.Workbook()
    sheet = book.add_sheet("Spectra")
    for j, h in enumerate(HEADER):
        sheet.write(0, j, h)
    for i, r in enumerate(ROWS):
        for j, v in enumerate(r):
            sheet.write(i + 1, j, v)
    book.save(os.path.join(OUT, "spectra.xls"))

# A damaged workbook: the package cut in half.
with open(os.path.join(OUT, "spectra.xlsx"), "rb") as f:
    whole = f.read()
with open(os.path.join(OUT, "truncated.xlsx"), "wb") as f:
    f.write(whole[: len(whole) // 2])

# Text with a byte-order mark, CRLF line ends, quoted fields with delimiters
# and quotes inside, and empty cells.
with open(os.path.join(OUT, "quoted.csv"), "w", newline="", encoding="utf-8-sig") as f:
    w = csv.writer(f)  # the csv module ends rows with CRLF
    w.writerow(["Sample", "Fat, %", "1000", "1001", "1002"])
    w.writerow(['Corn "A", lot 1', "3.5", "0.5", "", "1.25"])
    w.writerow(["Corn B", "4", "-2", "2.5e-1", "3"])
    w.writerow(["Maïs C", "", "10", "20", "30"])
    w.writerow(["D;E", "5.5", "1", "2", ""])

with open(os.path.join(OUT, "ragged.csv"), "w", newline="") as f:
    f.write("Sample,a,b,c\nS1,1,2,3\nS2,4,5\nS3,6,7,8\n")

with open(os.path.join(OUT, "notmat.mat"), "wb") as f:
    f.write(b"This is a plain text file and no MAT file at all.\n" * 4)

X = np.array([[0.5, 1.5, 2.5, 3.5],
              [-1.0, 0.0, 1.0, 2.0],
              [10.0, 20.0, 30.0, 40.0],
              [0.125, 0.25, 0.375, 0.5],
              [1e-3, 2e-3, 3e-3, 4e-3]])
y = np.array([[1.0], [2.0], [3.0], [4.0], [5.0]])
axis = np.array([[900.0, 902.0, 904.0, 906.0]])
cube = np.arange(40, dtype=float).reshape((4, 5, 2), order="F")
scipy.io.savemat(os.path.join(OUT, "spectra.mat"), {
    "X": X,
    "yrow": y.T,
    "axis": axis,
    "counts": np.array([[1, -2, 3], [4, 5, -6]], dtype=np.int16),
    "flags": np.array([[True, False, True]]),
    "single": np.array([[0.5, 0.25]], dtype=np.float32),
    "cube": cube,
    "label": "hello",
    "cellvar": np.array([[np.array([1.0]), np.array([2.0, 3.0])]], dtype=object),
}, do_compression=True, oned_as="row")

# ------------------------------------------------------------ folder loader
FOLDER = os.path.join(OUT, "folder")
os.makedirs(FOLDER, exist_ok=True)


def text(name, body):
    with open(os.path.join(FOLDER, name), "w", newline="") as f:
        f.write(body)


# One file per separator, and one that needs a separator per line.
text("tab.txt", "1\t2\t3\n4\t5\t6\n")
text("comma.csv", "1,,3\n4,5,\n")
text("semicolon.txt", "1;2;3\n4;5;6\n")
text("blank.txt", "1 2 3\n4  6\n")
text("mixed.txt", "a\tb\tc\n1,2\n3;4\n5 6  7\n")

# Way 1: an axis row from 400 to 800 over 101 columns, two spectra below it,
# resampled onto 201 points from 400 to 800 by numpy's interp.
axis = np.linspace(400.0, 800.0, 101)
spectra = np.vstack([np.sin(axis / 37.0) + 0.001 * axis, np.exp(-((axis - 600.0) / 80.0) ** 2)])
text("axis101.csv", "\n".join(",".join(repr(float(v)) for v in row) for row in np.vstack([axis, spectra])) + "\n")
target = np.linspace(400.0, 800.0, 201)
expected = np.vstack([np.interp(target, axis, row) for row in spectra])
with open(os.path.join(OUT, "axis101_on201.expected"), "w") as f:
    f.write("\n".join(" ".join(repr(float(v)) for v in row) for row in expected) + "\n")

# Workbooks of two sheets: a name column and three numbers over two rows on
# each, an empty cell and an integer on the first.
SHEETS = [("First", [["s1", 1, 2.5, None], ["s2", 3, 4.25, 5]]),
          ("Second", [["s3", 6, 7.5, 8], ["s4", 9, 10.75, 11]])]
wb = openpyxl.Workbook()
wb.remove(wb.active)
for title, rows in SHEETS:
    ws = wb.create_sheet(title)
    for r in rows:
        ws.append(r)
wb.save(os.path.join(FOLDER, "two.xlsx"))
if xlwt:
    book = xlwt.Workbook()
    for title, rows in SHEETS:
        sheet = book.add_sheet(title)
        for i, r in enumerate(rows):
            for j, v in enumerate(r):
                if v is not None:
                    sheet.write(i, j, v)
    book.save(os.path.join(FOLDER, "two.xls"))

print("fixtures written to", os.path.normpath(OUT))
