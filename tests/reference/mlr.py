#!/usr/bin/python3
# Reference values of the multiple linear regression, generated once with
# numpy/scipy (plain least squares through lstsq, tests from the textbook
# formulas); printed as C++ initialisers for tests/algorithms/mlr/test_MLR.cpp.
import numpy as np
from scipy import stats

X = np.array([[1.0, 2.0, 0.5], [2.0, 1.0, 1.5], [3.0, 4.0, 0.2], [4.0, 3.0, 2.5],
              [5.0, 6.0, 1.1], [6.0, 5.0, 0.7], [7.0, 8.5, 3.0], [8.0, 7.0, 1.9]])
Y = np.array([[2.9, 1.0], [4.6, 2.2], [2.4, 0.4], [7.1, 3.9],
              [3.8, 2.1], [3.5, 1.1], [6.9, 4.8], [6.9, 3.3]])
n, p = X.shape

def cpp(name, a):
    a = np.atleast_2d(a)
    rows = ", ".join("{" + ", ".join(repr(float(v)) for v in r) + "}" for r in a)
    print(f"const arma::mat {name} = {{{rows}}};")

def fit(A, Y, dof):
    B, *_ = np.linalg.lstsq(A, Y, rcond=None)
    fitted = A @ B
    E = Y - fitted
    sse = (E ** 2).sum(0)
    sst = ((Y - Y.mean(0)) ** 2).sum(0)
    ssr = ((fitted - fitted.mean(0)) ** 2).sum(0)
    cov = np.linalg.inv(A.T @ A)
    se = np.sqrt(np.outer(np.diag(cov), sse / dof))
    t = B / se
    pt = 2 * stats.t.sf(np.abs(t), dof)
    F = (ssr / p) / (sse / dof)
    pF = stats.f.sf(F, p, dof)
    return B, fitted, sse, sst, ssr, t, pt, F, pF

# With the intercept, on raw X (the fit is the same for any shift or scale of X).
A = np.column_stack([np.ones(n), X])
B, fitted, sse, sst, ssr, t, pt, F, pF = fit(A, Y, n - p - 1)
hat = np.diag(A @ np.linalg.inv(A.T @ A) @ A.T)
cpp("kRawB", B)             # intercept row first, slopes of raw X
cpp("kFitted", fitted)
cpp("kSSE", sse); cpp("kSST", sst); cpp("kSSR", ssr)
cpp("kSlopeT", t[1:].T); cpp("kSlopeP", pt[1:].T)
cpp("kF", F); cpp("kPF", pF)
cpp("kHat", hat)

# Without the intercept, on mean-centred X.
Xc = X - X.mean(0)
B0, fitted0, sse0, sst0, ssr0, t0, pt0, F0, pF0 = fit(Xc, Y, n - p)
cpp("kNoIcB", B0); cpp("kNoIcFitted", fitted0)
cpp("kNoIcT", t0.T); cpp("kNoIcP", pt0.T); cpp("kNoIcF", F0); cpp("kNoIcPF", pF0)
