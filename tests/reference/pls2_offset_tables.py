"""Exact fit errors of PLS with one response (the curve PLS2 with that
response, and PLS2-DA of two classes on each indicator, follow) on uncentred
tables far from zero, whose signal is 1e-4 to 1e-7 of the offset.

The draws are those of pls1_rounding_tables.py (a 64-bit linear
congruential generator, sums of four dyadic uniforms), so the tests build
the same bits:
- "offset c": 60 x 10, seed 5, uncentred, x_ij = c + z_ij d_j with
  d_j = 0.85^j by repeated products from d_0 = 1, c = 1e4 or 1e6;
  y_i = sum_j z_ij + 0.3 e_i (the sum left to right, noise seed 1005).
- codes: 1 where y_i > 0, else -1; the indicator of code 1 is
  (codes + 1) / 2 (PLS2-DA's two indicators share its errors).

Each point: the exact error with A components in 40 digits (checked
against 60), kappa and terms as pls1_rounding_tables.py defines them.

Run once from the repository root:
    /usr/bin/python3 tests/reference/pls2_offset_tables.py
It prints the fixture values of test_PLS2FarFromZero.cpp.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import mpmath as mp  # noqa: E402
import pls1_rounding_tables as R  # noqa: E402


def offset_table(c):
    n, p = 60, 10
    Z = R.draws(n, p, 5)
    g = R.Lcg(1005)
    e = [g.z() for _ in range(n)]
    X, y = [], []
    for i in range(n):
        row, s, d = [], 0.0, 1.0
        for j in range(p):
            row.append(c + Z[i][j] * d)
            s = s + Z[i][j]
            d = d * 0.85
        X.append(row)
        y.append(s + 0.3 * e[i])
    return X, y


def points(name, X, y, A):
    terms = []
    ex = R.exact_errors(X, y, A, "none", 40, terms=terms)
    ex60 = R.exact_errors(X, y, A, "none", 60)
    kappa = R.sensitivity(X, y, A, "none")
    tb = R.textbook(X, y, A, "none")
    print(name)
    print("  40 against 60 digits: %.1e" % max(abs(ex[a] - ex60[a]) / ex60[a] for a in range(A)))
    for a in range(A):
        print("  {%s, %s, %s},  // A = %d, textbook double %.12g" %
              (mp.nstr(ex[a], 17), mp.nstr(kappa[a], 3), mp.nstr(terms[a], 3), a + 1, tb[a]))


if __name__ == "__main__":
    for c in (1e4, 1e6):
        X, y = offset_table(c)
        points("offset %g, values" % c, X, y, 9)
        codes = [1.0 if v > 0 else -1.0 for v in y]
        points("offset %g, indicator" % c, X, [(v + 1.0) / 2.0 for v in codes], 9)
