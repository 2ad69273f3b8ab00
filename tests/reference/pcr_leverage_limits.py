"""Leverage and Hotelling T2 limits of a mean-centred PCR of the gasoline
spectra, written once to tests/data/pcr/; the tests never run Python.
Run from the repository root:  /usr/bin/python3 tests/reference/pcr_leverage_limits.py
"""
import numpy as np
from scipy import stats

X = np.loadtxt("tests/data/pls/gasoline_X.txt")
n, p = X.shape
A = 10
Xc = X - X.mean(axis=0)
U, s, Vt = np.linalg.svd(Xc, full_matrices=False)
T = U[:, :A] * s[:A]

# Leverage: diagonal of the hat matrix of [1, T_a].
lev = np.empty((n, A))
for a in range(1, A + 1):
    D = np.hstack([np.ones((n, 1)), T[:, :a]])
    H = D @ np.linalg.pinv(D)
    lev[:, a - 1] = np.diag(H)
np.savetxt("tests/data/pcr/ref_leverage.txt", lev, fmt="%.15g")

levels = [0.999, 0.995, 0.99, 0.95, 0.9, 0.75]
r = min(n, p) - 1
for name, factor in (("samples", lambda a: a * (n * n - 1) / (n * (n - a))),
                     ("rank", lambda a: a * r / (n - a))):
    L = np.array([[stats.f.ppf(q, a, n - a) * factor(a) for a in range(1, A + 1)] for q in levels])
    np.savetxt("tests/data/pcr/ref_t2limits_%s.txt" % name, L, fmt="%.15g")
