#!/usr/bin/python3
"""Writes the workbooks of the sample database import tests under
tests/data/sampledb with independent tools: xlwt (.xls) and openpyxl (.xlsx).
Run once with the Debian python3 (python3-xlwt, python3-openpyxl).

Both workbooks hold the same two sheets:
  "Spectra": five rows of four numbers; row 2 is an x axis whose first and
             last values are not its extremes, row 3 holds 1234.56789.
  "Second":  two rows of three numbers.
"""
import os

import openpyxl
import xlwt

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "sampledb")
os.makedirs(OUT, exist_ok=True)

SHEETS = [
    ("Spectra", [
        [0.5, 1.5, 2.5, 3.5],
        [900, 850, 1000, 800],
        [1234.56789, -2.25, 3e-5, 7],
        [4, 5, 6, 7],
        [10, 20, 30, 40],
    ]),
    ("Second", [
        [1, 2, 3],
        [4, 5, 6],
    ]),
]

book = xlwt.Workbook()
for name, rows in SHEETS:
    sheet = book.add_sheet(name)
    for i, row in enumerate(rows):
        for j, value in enumerate(row):
            sheet.write(i, j, value)
book.save(os.path.join(OUT, "samples.xls"))

wb = openpyxl.Workbook()
wb.remove(wb.active)
for name, rows in SHEETS:
    ws = wb.create_sheet(name)
    for row in rows:
        ws.append(row)
wb.save(os.path.join(OUT, "samples.xlsx"))
