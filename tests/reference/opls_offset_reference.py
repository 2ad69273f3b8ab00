"""High-precision reference for the OPLS fit of a small table far from zero.

X (9 x 12) is 1e5 + a / 8 with integer a, y is 100 + b / 4 with integer b:
both exact in double precision, so the table the fit reads is the one below.
The OPLS filter (w = X'y / |X'y| of the centred X, orthogonal weight
p - (w'p) w, one at a time) and each stage's one-component PLS of the centred
y are worked out in mpmath at 60 digits; the stage predictions of the rows
are printed for the stages 0..6 (the centred table has rank 8; two of its columns are
constant), one stage a
row. Run once from the repository root:
    /usr/bin/python3 tests/reference/opls_offset_reference.py
"""
import mpmath as mp

mp.mp.dps = 60
n, p, stages = 9, 12, 7
a = [[((3 * i + 5 * j + i * j * j) % 13) - 6 for j in range(p)] for i in range(n)]
b = [(7 * i * i + 3 * i) % 11 + a[i][0] - 2 * a[i][4] for i in range(n)]
X = mp.matrix(n, p)
for i in range(n):
    for j in range(p):
        X[i, j] = mp.mpf(100000) + mp.mpf(a[i][j]) / 8
y = [mp.mpf(100) + mp.mpf(v) / 4 for v in b]

ybar = sum(y) / n
yc = mp.matrix([v - ybar for v in y])
for j in range(p):
    m = sum(X[i, j] for i in range(n)) / n
    for i in range(n):
        X[i, j] -= m


def stage(Xk):
    w = Xk.T * yc
    w /= mp.norm(w)
    t = Xk * w
    q = (t.T * yc)[0] / (t.T * t)[0]
    return w, t, q


rows = []
Xk = X.copy()
for k in range(stages):
    w, t, q = stage(Xk)
    rows.append([t[i] * q + ybar for i in range(n)])
    pk = Xk.T * t / (t.T * t)[0]
    wo = pk - (w.T * pk)[0] * w
    wo /= mp.norm(wo)
    to = Xk * wo
    po = Xk.T * to / (to.T * to)[0]
    Xk = Xk - to * po.T

print("a =", a)
print("b =", b)
for r in rows:
    print(", ".join(mp.nstr(v, 20) for v in r))
