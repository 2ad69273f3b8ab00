"""Exact PLS1 fit errors of tables whose components double precision resolves
although a column or an offset is large against them.

The tables are drawn with a 64-bit linear congruential generator whose
values are sums of four dyadic uniforms, so that they are exact in double and
the tests build the same bits with plain arithmetic:
    state = state * 6364136223846793005 + 1442695040888963407  (mod 2^64)
    unit  = (state >> 11) / 2^53
    z     = ((u1 + u2) + (u3 + u4)) - 2          (mean 0, variance 1/3)
Z is drawn row by row (row 0 columns 0..p-1 first), the noise e after it
from a second generator.

- "column 1e8": 60 x 16, seed 1, X = Z with column 0 times 1e8,
  y_i = 0.5 z_i0 + sum_{j=1..15} c^(j-1) z_ij + 1e-13 e_i (noise seed 1001),
  c = 0.1 or 0.3 (c^(j-1) by repeated products, the sum left to right);
  mean or median centring of X.
- "offset 1e5": 60 x 10, seed 3, uncentred,
  x_ij = 1e5 * (1 + 1e-10 * (z_ij * 0.5^j)), y_i = sum_j 0.5^j z_ij
  (0.5^j exact).
- "offset 1e5 falling by 0.3": 60 x 10, seed 3, uncentred,
  x_ij = 1e5 * (1 + 1e-10 * (z_ij * d_j)), d_j = 0.3^j by repeated products
  from d_0 = 1, y_i = sum_j z_ij + 0.01 e_i (the sum left to right, noise
  seed 1003).
- PLS-DA codes: y_i = 1 where the response of an offset table is above 0,
  else -1; PLS2-DA fits the class indicators, whose column of class 1 is
  (codes + 1) / 2 and whose other column is 1 minus it (the same errors).
- PLS2 with one response fits what PLS1 fits: its curves are PLS1's.

The exact curve is NIPALS on those double values taken as exact, in 40
digits (checked against 60), with X centred (mean or median) and y mean
centred in the same precision; the fit error with a components is
sqrt(|y_c - T_a q_a|^2 / n). Beside each value: kappa, the root mean square
over eight directions of the derivative of that error along a relative
change of every entry of X and y by +-1 (central differences of 1e-20 in the
same precision), so that a change of eps in each entry moves the error by
about eps kappa. The textbook NIPALS in double (explicit deflation, fitted
values X b + intercept) is printed for comparison.

Run once from the repository root:
    OPENBLAS_NUM_THREADS=1 /usr/bin/python3 tests/reference/pls1_rounding_tables.py
It prints the fixture values of test_PLS1SpentComponents.cpp and
test_PLS2FitError.cpp.
"""
import mpmath as mp
import numpy as np

MASK = (1 << 64) - 1


class Lcg:
    def __init__(self, seed):
        self.x = seed & MASK

    def unit(self):
        self.x = (self.x * 6364136223846793005 + 1442695040888963407) & MASK
        return (self.x >> 11) / 9007199254740992.0

    def z(self):
        return ((self.unit() + self.unit()) + (self.unit() + self.unit())) - 2.0


def draws(n, p, seed):
    g = Lcg(seed)
    return [[g.z() for _ in range(p)] for _ in range(n)]


def column_table(c):
    n, p = 60, 16
    Z = draws(n, p, 1)
    g = Lcg(1001)
    e = [g.z() for _ in range(n)]
    X = [[Z[i][j] * 1e8 if j == 0 else Z[i][j] for j in range(p)] for i in range(n)]
    y = []
    for i in range(n):
        s = 0.5 * Z[i][0]
        cj = 1.0
        for j in range(1, p):
            s = s + cj * Z[i][j]
            cj = cj * c
        y.append(s + 1e-13 * e[i])
    return X, y


def offset_table():
    n, p = 60, 10
    Z = draws(n, p, 3)
    X, y = [], []
    for i in range(n):
        row, s = [], 0.0
        for j in range(p):
            d = 0.5 ** j
            row.append(1e5 * (1.0 + 1e-10 * (Z[i][j] * d)))
            s = s + d * Z[i][j]
        X.append(row)
        y.append(s)
    return X, y


def falling_offset_table():
    n, p = 60, 10
    Z = draws(n, p, 3)
    g = Lcg(1003)
    e = [g.z() for _ in range(n)]
    X, y = [], []
    for i in range(n):
        row, s, d = [], 0.0, 1.0
        for j in range(p):
            row.append(1e5 * (1.0 + 1e-10 * (Z[i][j] * d)))
            s = s + Z[i][j]
            d = d * 0.3
        X.append(row)
        y.append(s + 0.01 * e[i])
    return X, y


def centred(X, y, centre):
    n, p = len(X), len(X[0])
    Xm = [[mp.mpf(v) for v in row] for row in X]
    for j in range(p):
        col = sorted(Xm[i][j] for i in range(n))
        if centre == "mean":
            m = mp.fsum(col) / n
        elif centre == "median":
            m = (col[n // 2 - 1] + col[n // 2]) / 2 if n % 2 == 0 else col[n // 2]
        else:
            m = mp.mpf(0)
        for i in range(n):
            Xm[i][j] -= m
    ym = [mp.mpf(v) for v in y]
    ybar = mp.fsum(ym) / n
    return Xm, [v - ybar for v in ym]


def exact_errors(X, y, A, centre, dps=40, dX=None, dy=None, h=0, terms=None):
    """Fit errors for 1..A components; with a list `terms`, also the largest
    row sum of |x_ij b_j| plus |intercept| of each count's coefficients."""
    mp.mp.dps = dps
    n, p = len(X), len(X[0])
    Xs = [[mp.mpf(X[i][j]) * (1 + h * dX[i][j]) if dX else mp.mpf(X[i][j]) for j in range(p)] for i in range(n)]
    ys = [mp.mpf(y[i]) * (1 + h * dy[i]) if dy else mp.mpf(y[i]) for i in range(n)]
    E, f = centred(Xs, ys, centre)
    Xc = [row[:] for row in E]
    W, P, Q = [], [], []
    out = []
    for _ in range(A):
        w = [mp.fsum(E[i][j] * f[i] for i in range(n)) for j in range(p)]
        nw = mp.sqrt(mp.fsum(v * v for v in w))
        w = [v / nw for v in w]
        t = [mp.fsum(E[i][j] * w[j] for j in range(p)) for i in range(n)]
        tt = mp.fsum(v * v for v in t)
        pl = [mp.fsum(E[i][j] * t[i] for i in range(n)) / tt for j in range(p)]
        q = mp.fsum(f[i] * t[i] for i in range(n)) / tt
        for i in range(n):
            Ei = E[i]
            for j in range(p):
                Ei[j] -= t[i] * pl[j]
            f[i] -= q * t[i]
        out.append(mp.sqrt(mp.fsum(v * v for v in f) / n))
        if terms is not None:
            W.append(w)
            P.append(pl)
            Q.append(q)
            a = len(Q)
            PtW = mp.matrix([[mp.fsum(P[r][j] * W[c][j] for j in range(p)) for c in range(a)] for r in range(a)])
            z = mp.lu_solve(PtW, mp.matrix(Q))
            b = [mp.fsum(W[c][j] * z[c] for c in range(a)) for j in range(p)]
            # Raw X b + intercept = Xc b + ybar: the terms summed per row.
            ybar = mp.fsum(ys) / n
            cent = [Xs[0][j] - Xc[0][j] for j in range(p)]
            b0 = ybar - mp.fsum(cent[j] * b[j] for j in range(p))
            terms.append(max(mp.fsum(abs(Xs[i][j] * b[j]) for j in range(p)) + abs(b0) for i in range(n)))
    return out


def sensitivity(X, y, A, centre, directions=8):
    n, p = len(X), len(X[0])
    g = Lcg(77)
    h = mp.mpf("1e-20")
    acc = [mp.mpf(0)] * A
    for _ in range(directions):
        dX = [[1 if g.unit() < 0.5 else -1 for _ in range(p)] for _ in range(n)]
        dy = [1 if g.unit() < 0.5 else -1 for _ in range(n)]
        up = exact_errors(X, y, A, centre, 40, dX, dy, h)
        down = exact_errors(X, y, A, centre, 40, dX, dy, -h)
        acc = [acc[a] + ((up[a] - down[a]) / (2 * h)) ** 2 for a in range(A)]
    return [mp.sqrt(v / directions) for v in acc]


def textbook(X, y, A, centre):
    X = np.array(X)
    y = np.array(y)
    xc = {"mean": X.mean(0), "median": np.median(X, 0), "none": np.zeros(X.shape[1])}[centre]
    E = X - xc
    f = y - y.mean()
    W, P, Q, out = [], [], [], []
    for _ in range(A):
        w = E.T @ f
        w /= np.linalg.norm(w)
        t = E @ w
        tt = t @ t
        pl = E.T @ t / tt
        q = f @ t / tt
        E -= np.outer(t, pl)
        f -= q * t
        W.append(w)
        P.append(pl)
        Q.append(q)
        Wm, Pm = np.array(W).T, np.array(P).T
        b = Wm @ np.linalg.solve(Pm.T @ Wm, np.array(Q))
        fit = X @ b + (y.mean() - xc @ b)
        out.append(np.sqrt(np.mean((y - fit) ** 2)))
    return out


def report(name, X, y, A, centre, counts):
    terms = []
    ex = exact_errors(X, y, A, centre, 40, terms=terms)
    ex60 = exact_errors(X, y, A, centre, 60)
    kappa = sensitivity(X, y, A, centre)
    tb = textbook(X, y, A, centre)
    print(name)
    print("  40 against 60 digits: %.1e" % max(abs(ex[a] - ex60[a]) / ex60[a] for a in range(A)))
    for a in counts:
        print("  A = %2d  exact %s  kappa %s  terms %s  scale %s  textbook double %.6e" %
              (a, mp.nstr(ex[a - 1], 17), mp.nstr(kappa[a - 1], 3), mp.nstr(terms[a - 1], 3),
               mp.nstr(kappa[a - 1] + terms[a - 1], 3), tb[a - 1]))


if __name__ == "__main__":
    for c in (0.1, 0.3):
        X, y = column_table(c)
        for centre in ("mean", "median"):
            report("column 1e8, c = %g, %s centring" % (c, centre), X, y, 15, centre, range(11, 16))
    X, y = offset_table()
    report("offset 1e5, uncentred", X, y, 9, "none", range(5, 10))
    codes = [1.0 if v > 0 else -1.0 for v in y]
    report("offset 1e5, uncentred, codes", X, codes, 9, "none", range(5, 10))
    report("offset 1e5, uncentred, indicator", X, [(v + 1.0) / 2.0 for v in codes], 9, "none", range(5, 10))
    X, y = falling_offset_table()
    report("offset 1e5 falling by 0.3, uncentred", X, y, 9, "none", range(5, 10))
    codes = [1.0 if v > 0 else -1.0 for v in y]
    report("offset 1e5 falling by 0.3, uncentred, codes", X, codes, 9, "none", range(5, 10))
    report("offset 1e5 falling by 0.3, uncentred, indicator", X, [(v + 1.0) / 2.0 for v in codes], 9, "none",
           range(5, 10))
