"""Reference values for the pretreatment tests, computed with numpy/scipy."""
import sys
import numpy as np
import scipy.linalg
import scipy.signal
import scipy.sparse
import scipy.sparse.linalg

out = sys.argv[1]
X = np.loadtxt(out + "/gasoline_x.txt")
Y = np.loadtxt(out + "/gasoline_y.txt").reshape(-1, 1)


def save(name, a):
    np.savetxt(out + "/" + name, np.atleast_2d(a), fmt="%.17g")


# Autoscaling per variable, n-1 in the standard deviation.
save("autoscale.txt", (X - X.mean(axis=0)) / X.std(axis=0, ddof=1))

# Standard normal variate of each spectrum (ddof 1).
save("snv.txt", (X - X.mean(axis=1, keepdims=True)) / X.std(axis=1, ddof=1, keepdims=True))

# Full MSC against the mean spectrum: x = a + b r by least squares.
r = X.mean(axis=0)
fits = np.array([np.polyfit(r, x, 1) for x in X])  # slope, intercept
save("msc_full.txt", (X - fits[:, [1]]) / fits[:, [0]])
save("msc_full_fit.txt", np.column_stack([fits[:, 1], fits[:, 0]]))  # offset, slope
# Slope only.
b = X @ r / (r @ r)
save("msc_slope.txt", X / b[:, None])


def clipped(x, nl, nr, f):
    n = len(x)
    return np.array([f(x[max(0, p - nl):min(p + nr, n - 1) + 1]) for p in range(n)])


# Moving average nL=3, nR=2 and moving median nL=2, nR=3, clipped windows.
save("moveavg_3_2.txt", np.array([clipped(x, 3, 2, np.mean) for x in X]))
save("movemedian_2_3.txt", np.array([clipped(x, 2, 3, np.median) for x in X]))

# Gaussian filter nL=4, nR=2, sigma=1.5, weights renormalised at the ends.
def gauss(x, nl, nr, s):
    n = len(x)
    off = np.arange(-nl, nr + 1)
    w = np.exp(-off ** 2 / (2 * s * s))
    y = np.empty(n)
    for p in range(n):
        keep = (p + off >= 0) & (p + off < n)
        ww = w[keep] / w[keep].sum()
        y[p] = ww @ x[p + off[keep]]
    return y


save("gauss_4_2_1p5.txt", np.array([gauss(x, 4, 2, 1.5) for x in X]))

# Savitzky-Golay smoothing with polynomial ends (scipy's 'interp' mode).
save("savgol_7_2.txt", scipy.signal.savgol_filter(X, 7, 2, mode="interp", axis=1))
save("savgol_11_3.txt", scipy.signal.savgol_filter(X, 11, 3, mode="interp", axis=1))

# Whittaker smoother, lambda 100, second differences, on each spectrum.
n = X.shape[1]
D = scipy.sparse.csc_matrix(np.diff(np.eye(n), 2, axis=0))
A = scipy.sparse.identity(n, format="csc") + 100.0 * (D.T @ D)
save("whittaker_100_2.txt", scipy.sparse.linalg.spsolve(A.tocsc(), X.T).T)

# Quantile normalisation, every spectrum one distribution, mean reference;
# equal values are ranked in their order of appearance.
order = np.argsort(X, axis=1, kind="stable")
ref = np.sort(X, axis=1).mean(axis=0)
qn = np.empty_like(X)
for i in range(X.shape[0]):
    qn[i, order[i]] = ref
save("quantile_mean.txt", qn)

# Orthogonal signal correction with one and two components; the principal
# directions of Z Z' come from a symmetric eigendecomposition.
def osc(X, Y, ncomp):
    Yhat = X @ np.linalg.pinv(X) @ Y
    Z = X - Yhat @ np.linalg.pinv(Yhat) @ X
    vals, vecs = np.linalg.eigh(Z @ Z.T)
    T = vecs[:, np.argsort(vals)[::-1][:ncomp]]
    W = np.linalg.pinv(X) @ T
    T = X @ W
    P = X.T @ T @ np.linalg.inv(T.T @ T)
    return X - T @ P.T


save("osc_1.txt", osc(X, Y, 1))
save("osc_2.txt", osc(X, Y, 2))
