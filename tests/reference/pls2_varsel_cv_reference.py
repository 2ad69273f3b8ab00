#!/usr/bin/python3
"""Reference values for the multi-response UVE, the one-response PLS2 and
PLS2-DA cross-validation curves and the OPLS2 S-plot.

Run once: /usr/bin/python3 tests/reference/pls2_varsel_cv_reference.py
Writes small text fixtures to tests/data/pls2varsel/.
"""
import itertools
import os
import warnings

import numpy as np
from sklearn.cross_decomposition import PLSRegression

warnings.simplefilter("ignore", FutureWarning)
OUT = os.path.join(os.path.dirname(__file__), "..", "data", "pls2varsel")
os.makedirs(OUT, exist_ok=True)
EPS = np.finfo(float).eps


def save(name, a):
    a = np.atleast_2d(np.asarray(a, dtype=float))
    np.savetxt(os.path.join(OUT, name), a, fmt="%.17g")


def nipals1(X, y, A):
    """Single-response NIPALS on pretreated X; y may be uncentred.
    Returns Wstar (p x A), C (A,), T (n x A)."""
    X = X.copy()
    y = y.astype(float).copy()
    p = X.shape[1]
    W = np.zeros((p, A)); P = np.zeros((p, A)); C = np.zeros(A); T = np.zeros((X.shape[0], A))
    for a in range(A):
        w = X.T @ y
        w /= np.linalg.norm(w)
        t = X @ w
        tt = t @ t
        pa = X.T @ t / tt
        c = y @ t / tt
        X -= np.outer(t, pa)
        y -= t * c
        W[:, a] = w; P[:, a] = pa; C[a] = c; T[:, a] = t
    Wstar = W @ np.linalg.inv(P.T @ W)
    return Wstar, C, T


def autoscale(Xc):
    """Mean-centre and divide by the sample standard deviation."""
    c = Xc.mean(axis=0)
    s = Xc.std(axis=0, ddof=1)
    return (Xc - c) / s, c, s


def sk_coef(X, Y, a):
    m = PLSRegression(n_components=a, scale=False, tol=1e-14, max_iter=5000).fit(X, Y)
    coef = m.coef_
    if coef.shape[0] != X.shape[1]:
        coef = coef.T
    return coef  # p x m


rng = np.random.default_rng(62)

# ---- data set 1: n 20, p 8, two responses
n, p = 20, 8
T0 = rng.normal(size=(n, 3))
X1 = T0 @ rng.normal(size=(3, p)) + 0.2 * rng.normal(size=(n, p)) + np.linspace(1, 3, p)
Y1 = np.column_stack([X1[:, :3] @ [1.0, -2.0, 0.5], X1[:, 2:5] @ [0.3, 1.0, -1.0]]) + 0.05 * rng.normal(size=(n, 2))
save("d1_X.txt", X1)
save("d1_Y.txt", Y1)
labels = np.array([3 + 2 * (i % 5) for i in range(n)])   # 3 5 7 9 11 repeated
save("d1_cvindex.txt", labels.reshape(-1, 1))
xw = 1.0 + 0.1 * np.arange(p)
yw = np.array([2.0, 0.5])
save("d1_xweights.txt", xw.reshape(1, -1))
save("d1_yweights.txt", yw.reshape(1, -1))


def uve_stats(Xw, Yw, A, comps_list):
    """Mean, sd and t of the fold coefficients (m x p per component count)
    for every count in comps_list; X mean-centred, unscaled, per fold."""
    out = []
    for a in comps_list:
        coefs = []
        for g in np.unique(labels):
            tr = labels != g
            Xt = Xw[tr] - Xw[tr].mean(axis=0)
            Yt = Yw[tr] - Yw[tr].mean(axis=0)
            coefs.append(sk_coef(Xt, Yt, a).T)  # m x p
        C = np.array(coefs)
        mean = C.mean(axis=0)
        sd = C.std(axis=0, ddof=1)
        out.append((mean, sd, mean / (sd + EPS)))
    return out


# plsuve: weighted X and Y, 4 components
Xw = X1 * xw
Yw = Y1 * yw
stats = uve_stats(Xw, Yw, 4, [1, 2, 3, 4])
save("uve_pls_mean.txt", np.vstack([s[0] for s in stats]))
save("uve_pls_sd.txt", np.vstack([s[1] for s in stats]))
save("uve_pls_t.txt", np.vstack([s[2] for s in stats]))

# plsldauve: three classes from labels truncated toward zero, X unweighted
codes = np.array([[1.9, 2.2, 3.7][(i * 7) % 3] for i in range(n)])
save("d1_classes.txt", codes.reshape(-1, 1))
classes = np.unique(np.trunc(codes))
Z = (np.trunc(codes)[:, None] == classes[None, :]).astype(float)
stats = uve_stats(X1, Z, 3, [1, 2, 3])
save("uve_plsda_t.txt", np.vstack([s[2] for s in stats]))


# oplsuve: weighted X filtered by 2 components orthogonal to weighted y,
# one-component fold models
def ofilter(X, y, count):
    X = X.copy()
    w = X.T @ y / (y @ y)
    for _ in range(count):
        t = X @ w / (w @ w)
        pp = X.T @ t / (t @ t)
        wo = pp - (w @ pp) / (w @ w) * w
        wo /= np.linalg.norm(wo)
        to = X @ wo / (wo @ wo)
        po = X.T @ to / (to @ to)
        X -= np.outer(to, po)
    return X


Xf = ofilter(X1 * xw, Y1[:, 0] * yw[0], 2)
stats = uve_stats(Xf, (Y1[:, 0] * yw[0]).reshape(-1, 1), 2, [1])
save("uve_opls_t.txt", stats[0][2])
save("uve_opls_mean.txt", stats[0][0])

# ---- plscv on data set 1, first response, autoscaled folds
y1 = Y1[:, 0]


def cv_predictions(X, y, folds_of_sample, A):
    pred = np.zeros((len(y), A))
    for g in np.unique(folds_of_sample):
        cal = folds_of_sample != g
        Xs, c, s = autoscale(X[cal])
        ybar = y[cal].mean()
        Wstar, C, _ = nipals1(Xs, y[cal] - ybar, A)
        for a in range(A):
            b = (Wstar[:, :a + 1] @ C[:a + 1]) / s
            pred[~cal, a] = X[~cal] @ b + (ybar - c @ b)
    return pred


def cv_summary(pred, y):
    E = pred - y[:, None]
    press = (E ** 2).sum(axis=0)
    rmsecv = np.sqrt(press / len(y))
    q2 = 1 - press / ((y - y.mean()) ** 2).sum()
    return rmsecv, q2


# leave-one-out in input order, 5 components
pred = cv_predictions(X1, y1, np.arange(n), 5)
rmsecv, q2 = cv_summary(pred, y1)
save("plscv_loo_pred.txt", pred)
save("plscv_loo_rmsecv.txt", rmsecv.reshape(1, -1))
save("plscv_loo_q2.txt", q2.reshape(-1, 1))
# order 11: cvIndex 1 2 3 1 2 3 ... over the samples sorted by y
perm = np.argsort(y1, kind="stable")
cvi = np.array([1 + q % 3 for q in range(n)])
fold_of_sample = np.empty(n, dtype=int)
fold_of_sample[perm] = cvi
pred = cv_predictions(X1, y1, fold_of_sample, 5)
rmsecv, q2 = cv_summary(pred, y1)
save("plscv_sorted_pred.txt", pred)
save("plscv_sorted_rmsecv.txt", rmsecv.reshape(1, -1))

# ---- data set 2: n 8, p 5, for the Monte-Carlo curves (every subset of 4)
n2, p2 = 8, 5
X2 = rng.normal(size=(n2, 2)) @ rng.normal(size=(2, p2)) + 0.3 * rng.normal(size=(n2, p2))
y2 = X2 @ rng.normal(size=p2) + 0.2 * rng.normal(size=n2)
lab2 = np.where(X2[:, 0] + 0.5 * rng.normal(size=n2) > np.median(X2[:, 0]), 1.0, -1.0)
save("d2_X.txt", X2)
save("d2_y.txt", y2.reshape(-1, 1))
save("d2_labels.txt", lab2.reshape(-1, 1))
h, A2 = 4, 3
rows_mc, rows_da = [], []


def lda_ls(S, y, weighting):
    """[S1 1] d = w1, -[S2 1] d = w2 by least squares (class weights n/n_k
    in single precision)."""
    n_ = len(y)
    i1 = y == 1.0
    i2 = y == -1.0
    Z = np.vstack([np.column_stack([S[i1], np.ones(i1.sum())]), -np.column_stack([S[i2], np.ones(i2.sum())])])
    b = np.ones(Z.shape[0])
    if weighting:
        if i1.sum():
            b[:i1.sum()] = float(np.float32(n_) / np.float32(i1.sum()))
        if i2.sum():
            b[i1.sum():] = float(np.float32(n_) / np.float32(i2.sum()))
    return np.linalg.solve(Z.T @ Z, Z.T @ b)


def da_values(Xm, ym, Xt, A, weighting=1):
    Xs, c, s = autoscale(Xm)
    Wstar, _, T = nipals1(Xs, ym, A)
    St = ((Xt - c) / s) @ Wstar
    vals = np.zeros((Xt.shape[0], A))
    for a in range(A):
        d = lda_ls(T[:, :a + 1], ym, weighting)
        vals[:, a] = St[:, :a + 1] @ d[:a + 1] + d[a + 1]
    return vals


def wrong(vals, y):
    return (np.sign(vals) != y[:, None]).sum(axis=0)


for cal in itertools.combinations(range(n2), h):
    cal = np.array(cal)
    test = np.setdiff1d(np.arange(n2), cal)
    Xs, c, s = autoscale(X2[cal])
    ybar = y2[cal].mean()
    Wstar, C, _ = nipals1(Xs, y2[cal] - ybar, A2)
    rc, rp = [], []
    for a in range(A2):
        b = (Wstar[:, :a + 1] @ C[:a + 1]) / s
        b0 = ybar - c @ b
        rc.append(np.sqrt(np.mean((X2[cal] @ b + b0 - y2[cal]) ** 2)))
        rp.append(np.sqrt(np.mean((X2[test] @ b + b0 - y2[test]) ** 2)))
    rows_mc.append(np.concatenate([cal, rc, rp, [y2[test].sum(), (y2[test] ** 2).sum()]]))
    if len(np.unique(lab2[cal])) == 1:
        # One class in the model set: the labels carry no direction, no
        # model forms and every test sample counts as wrong.
        wrong_da = np.full(A2, len(test))
    else:
        wrong_da = wrong(da_values(X2[cal], lab2[cal], X2[test], A2), lab2[test])
    rows_da.append(np.concatenate([cal, wrong_da]))
save("mccv_subsets.txt", np.array(rows_mc))
save("ldamccv_subsets.txt", np.array(rows_da))

# ---- plsldacv: data set 3, n 12, p 6, 4 interleaved folds in input order
n3, p3 = 12, 6
lab3 = np.array([1.0, -1.0] * 6)
X3 = rng.normal(size=(n3, p3)) + 0.35 * lab3[:, None] * rng.normal(size=p3)
save("d3_X.txt", X3)
save("d3_labels.txt", lab3.reshape(-1, 1))
K3, A3 = 4, 4
S = np.zeros((n3, A3))
for f in range(K3):
    test = np.arange(n3) % K3 == f
    S[test] = da_values(X3[~test], lab3[~test], X3[test], A3)
err = wrong(S, lab3) / n3
best = int(np.argmin(err))
sb = np.sign(S[:, best])
sens = np.float32(1) - np.float32((sb[lab3 == 1] != 1).sum()) / np.float32((lab3 == 1).sum())
spec = np.float32(1) - np.float32((sb[lab3 == -1] != -1).sum()) / np.float32((lab3 == -1).sum())
save("ldacv_scores.txt", S)
save("ldacv_summary.txt", np.array([[best + 1, sens, spec]]))
save("ldacv_error.txt", err.reshape(-1, 1))

# ---- S-plot, regression path on data set 1 (first response), autoscaled X:
# the five orthogonal components asked for
U, _, _ = autoscale(X1)
Uf = ofilter(U, y1, 5)
w = Uf.T @ y1
w /= np.linalg.norm(w)
t = Uf @ w
cov = np.array([np.cov(t, U[:, j], ddof=1)[0, 1] for j in range(p)])
corr = np.array([np.corrcoef(t, U[:, j])[0, 1] for j in range(p)])
save("splot_cov.txt", cov.reshape(-1, 1))
save("splot_corr.txt", corr.reshape(-1, 1))
