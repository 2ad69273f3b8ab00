#!/usr/bin/python3
"""Reference baselines for the airPLS tests, from an independent numpy/scipy
implementation of the weighting rules the library follows (threshold
noiseLevel * max(x), tolerance 0.001 * sum|x|, end weights p on ceil(n * wep)
points, weights j * exp(|d / S|) below the threshold).

Run once by hand: /usr/bin/python3 tests/reference/airpls_reference.py
The test rebuilds the same synthetic spectrum and reads the baselines from
tests/data/pretreat/.
"""
import os

import numpy as np
import scipy.sparse as sp
from scipy.sparse.linalg import spsolve

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "data", "pretreat")


def airpls(x, lam, wep, p, order, noise, maxit):
    n = len(x)
    e = int(np.ceil(n * wep))
    D = sp.identity(n, format="csr")
    for _ in range(order):
        D = D[1:] - D[:-1]
    H = lam * (D.T @ D)
    w = np.ones(n)
    N = noise * x.max()
    T = 0.001 * np.abs(x).sum()
    for j in range(1, maxit + 1):
        z = spsolve((sp.diags(w) + H).tocsc(), w * x)
        d = x - z
        S = abs(d[d < N].sum())
        if T > S:
            break
        w[d >= N] = 0
        if e > 0:
            w[:e] = p
            w[n - e:] = p
        w[d < N] = j * np.exp(np.abs(d[d < N] / S))
    return z


def spectrum():
    # Three Gaussian peaks on a quadratic baseline; the test builds the same.
    t = np.arange(300, dtype=float)
    g = lambda c, h, s: h * np.exp(-0.5 * ((t - c) / s) ** 2)
    base = 0.5 + 0.002 * t - 4e-6 * t * t
    return g(60, 1.0, 4) + g(150, 0.6, 6) + g(230, 0.8, 3) + base


def main():
    os.makedirs(OUT, exist_ok=True)
    x = spectrum()
    cases = {
        "airpls_lam1e5_o2_wep005_p01.csv": airpls(x, 1e5, 0.05, 0.1, 2, 0.0, 30),
        "airpls_lam1e5_o3_wep002_p05_noise002.csv": airpls(x, 1e5, 0.02, 0.5, 3, 0.02, 30),
    }
    for name, z in cases.items():
        np.savetxt(os.path.join(OUT, name), z[np.newaxis, :], delimiter=",", fmt="%.17g")


if __name__ == "__main__":
    main()
