#!/usr/bin/python3
"""Writes the text-export fixtures under tests/data/export with Python's csv
module (minimal quoting, "\n" line ends) and printf's %.6g for numbers, then
reads each back to check that every cell comes back as written. Run once."""
import csv
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "export")
os.makedirs(OUT, exist_ok=True)


def write(name, rows, delimiter):
    path = os.path.join(OUT, name)
    with open(path, "w", newline="", encoding="utf-8") as f:
        csv.writer(f, delimiter=delimiter, lineterminator="\n").writerows(rows)
    with open(path, newline="", encoding="utf-8") as f:
        assert list(csv.reader(f, delimiter=delimiter)) == rows, name


def g(v):
    return "%.6g" % v


# Samples p and q, variables a b c, one name row and one X row, one name
# column and one Y column; the data holds a large number and a half.
write("names_x_y.csv", [
    ["", "", "a", "b", "c"],
    ["", "", g(400), g(402), g(404)],
    ["p", g(9.5), g(1), g(2), g(1234567.0)],
    ["q", g(10.25), g(4), g(0.5), g(6)],
], ",")

# A sample name holding the separator and a quote stays in its own cell.
write("quoted_name.csv", [
    ["", "a", "b"],
    ['wheat, "dry"', g(1), g(2)],
    ["plain", g(3), g(4)],
], ",")
