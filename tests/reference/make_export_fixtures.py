#!/usr/bin/python3
"""Writes the text-export fixtures under tests/data/export with Python's csv
module (minimal quoting, "\n" line ends) and numbers in their shortest
round-trip form, then reads each back to check that every cell comes back as
written and every number as the same double. Run once."""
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
    """The shortest text that reads back as v: the fewest significant digits
    (Python's repr finds them), written in printf's f or e style, whichever
    is shorter, f on a tie."""
    v = float(v)
    if v != v:
        return "nan"
    if v in (float("inf"), float("-inf")):
        return "inf" if v > 0 else "-inf"
    sign = "-" if str(v).startswith("-") else ""
    mantissa, _, exponent = ("%r" % abs(v)).partition("e")
    whole, _, fraction = mantissa.partition(".")
    digits = (whole + fraction).lstrip("0")
    # Decimal exponent of the first significant digit.
    shift = int(exponent) if exponent else 0
    if whole == "0":
        point = shift - (len(fraction) - len(fraction.lstrip("0")))
    else:
        point = shift + len(whole)
    digits = digits.rstrip("0") or "0"
    e = point - 1
    scientific = digits[0] + ("." + digits[1:] if len(digits) > 1 else "") + "e" + ("-" if e < 0 else "+") + "%02d" % abs(e)
    if point <= 0:
        fixed = "0." + "0" * -point + digits
    elif point >= len(digits):
        fixed = digits + "0" * (point - len(digits))
    else:
        fixed = digits[:point] + "." + digits[point:]
    if digits == "0":
        fixed, scientific = "0", "0e+00"
    text = sign + (fixed if len(fixed) <= len(scientific) else scientific)
    assert float(text) == v and str(float(text)) == str(v), (v, text)
    return text


assert [g(x) for x in (400.0, 0.5, 1234567.0, 1e-05, 1.2345678901234568e+20, -0.0, 5e-324, 1e16)] == \
    ["400", "0.5", "1234567", "1e-05", "123456789012345680000", "-0", "5e-324", "1e+16"]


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
