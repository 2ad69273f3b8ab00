#!/usr/bin/python3
# Reference values of the calculation parser's complex and element-wise
# functions, computed once with cmath and written to
# tests/data/dataedit/parser_complex.txt. Each line: formula|type|rows|cols|
# then re,im of every element, rows first. The type letter is the one a
# stored number gets: c with an imaginary part, i for a whole number of
# 32-bit range, else f. "x" in a formula is the matrix M below.
import cmath
import math
import os

M = [[0.5, 1.0, 2.0], [-1.0, 3.0, 4.5]]


def letter(z):
    if z.imag != 0:
        return "c"
    a = z.real
    if math.isfinite(a) and a == math.trunc(a) and -2**31 <= a <= 2**31 - 1:
        return "i"
    return "f"


def power(x, y):
    if x.imag == 0 and x.real >= 0 and y.imag == 0:
        return complex(x.real ** y.real)
    return cmath.exp(y * cmath.log(x))


def rounded(a):
    return complex(math.floor(a + 0.5))


def sign(a):
    return complex(1 if a > 0 else (-1 if a < 0 else 0))


scalars = [
    ("sqrt(-4)", cmath.sqrt(-4)),
    ("sqrt(4)", cmath.sqrt(4)),
    ("round(2.5)", rounded(2.5)),
    ("round(-2.5)", rounded(-2.5)),
    ("round(2.4+3i)", rounded(2.4)),
    ("floor(1.7-2i)", complex(math.floor(1.7))),
    ("sign(-0)", sign(-0.0)),
    ("sign(-3.5)", sign(-3.5)),
    ("log(-1)", cmath.log(-1)),
    ("ln(-1)", cmath.log(-1)),
    ("log10(100)", cmath.log10(100)),
    ("abs(3+4i)", complex(abs(3 + 4j))),
    ("norm(3+4i)", complex(abs(3 + 4j) ** 2)),
    ("cosh(0)", cmath.cosh(0)),
    ("exp(0)", cmath.exp(0)),
    ("sin(0)", complex(math.sin(0))),
    ("tan(1+1i)", cmath.tan(1 + 1j)),
    ("arg(-1-1i)", complex(cmath.phase(-1 - 1j))),
    ("conj(2+3i)", (2 + 3j).conjugate()),
    ("pow(-8,1/3)", power(-8 + 0j, 1 / 3 + 0j)),
    ("square(1+2i)", (1 + 2j) ** 2),
    ("real(x)", 0j),
]
matrices = [
    ("sin(x)", lambda z: cmath.sin(z)),
    ("sqrt(x)", lambda z: cmath.sqrt(z)),
    ("log10(x)", lambda z: cmath.log(z) * 0.4342944819032518),
    ("abs(x)", lambda z: complex(abs(z))),
    ("round(x)", lambda z: rounded(z.real)),
    ("pow(x,2)", lambda z: power(z, 2 + 0j)),
    ("pow(x,2+1i)", lambda z: power(z, 2 + 0j)),
    ("pow(2,x)", lambda z: power(2 + 0j, z)),
    ("x^2", lambda z: power(z, 2 + 0j)),
    ("x+1", lambda z: z + 1),
    ("x/2", lambda z: z / 2),
]

lines = []
for formula, z in scalars:
    lines.append("%s|%s|1|1|%r,%r" % (formula, letter(z), z.real, z.imag))
for formula, rule in matrices:
    values = [rule(complex(v)) for row in M for v in row]
    lines.append("%s|m|2|3|%s" % (formula, ";".join("%r,%r" % (z.real, z.imag) for z in values)))

here = os.path.dirname(os.path.abspath(__file__))
out = os.path.join(here, "..", "data", "dataedit", "parser_complex.txt")
os.makedirs(os.path.dirname(out), exist_ok=True)
with open(out, "w") as f:
    f.write("\n".join(lines) + "\n")
