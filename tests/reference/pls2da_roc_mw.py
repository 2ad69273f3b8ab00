"""Second half of the PLS2-DA fixtures (run after pls2da_mayonnaise.R):

- ROC figures of R's fitted and cross-validated indicator values, per
  component count and class: sensitivity and specificity of the values above
  0.5 (0.5 itself negative), and the area under the curve as a numpy
  trapezoid over min(n, 128) evenly spaced cut-offs (not the exact area);
- moving-window fit errors: every window of gasoline (window 21, 1..5
  components) and of the first 60 mayonnaise variables (window 11, 1..4
  components, dummy-coded classes) fitted independently with scikit-learn.

Run once from the repository root:  /usr/bin/python3 tests/reference/pls2da_roc_mw.py
"""
import numpy as np
from sklearn.cross_decomposition import PLSRegression

D = "tests/data/pls2da/"


def put(m, name):
    np.savetxt(D + name, np.atleast_2d(m), fmt="%.15g")


def rates(scores, labels):
    pos = labels > 0.5
    call = scores > 0.5
    se = np.float32((pos & call).sum()) / np.float32(pos.sum())
    sp = np.float32((~pos & ~call).sum()) / np.float32((~pos).sum())
    return float(se), float(sp)


def auc(scores, labels):
    s = scores - 0.5
    pos = labels > 0.5
    m = min(len(labels), 128)
    cuts = np.linspace(s.min() - 1e-6, s.max() + 1e-6, m)
    se = [((s - c > 0) & pos).sum() / pos.sum() for c in cuts]
    sp = [((s - c <= 0) & ~pos).sum() / (~pos).sum() for c in cuts]
    return abs(np.trapz(se, sp))


cls = np.loadtxt(D + "mayo_class.txt").astype(int)
G = np.unique(cls)
Dm = (cls[:, None] == G[None, :]).astype(float)
n, g = Dm.shape
for src, tag in (("ref_fitted.txt", "fit"), ("ref_cvpred_int10.txt", "cv_int10")):
    P = np.loadtxt(D + src)
    A = P.shape[1] // g
    se = np.zeros((A, g)); sp = np.zeros((A, g)); au = np.zeros((A, g))
    for a in range(A):
        for k in range(g):
            col = P[:, a * g + k]
            se[a, k], sp[a, k] = rates(col, Dm[:, k])
            au[a, k] = auc(col, Dm[:, k])
    put(se, "ref_sens_%s.txt" % tag)
    put(sp, "ref_spec_%s.txt" % tag)
    put(au, "ref_auc_%s.txt" % tag)


def moving_window(X, Y, wnd, maxpc, classes=None):
    p = X.shape[1]
    h = (wnd - 1) // 2
    gg = min(wnd - 1, maxpc)
    rmsef = np.full((p, gg), np.inf)
    err = np.full((p, gg), np.inf)
    for d in range(h, p - h):
        Xw = X[:, d - h:d + h + 1]
        for i in range(gg):
            m = PLSRegression(n_components=i + 1, scale=False, tol=1e-13, max_iter=5000).fit(Xw, Y)
            F = m.predict(Xw).reshape(Y.shape)
            rmsef[d, i] = np.sqrt(np.mean((F - Y) ** 2))
            if classes is not None:
                wrong = (classes[np.argmax(F, axis=1)] != classes_of_sample).sum()
                err[d, i] = float(np.float32(wrong) / np.float32(len(F)))
    for arr in (rmsef, err):
        arr[:h] = arr[h]
        arr[p - h:] = arr[p - h - 1]
    return rmsef, err


Xg = np.loadtxt("tests/data/pls/gasoline_X.txt")
yg = np.loadtxt("tests/data/pls/gasoline_y.txt").reshape(-1, 1)
r, _ = moving_window(Xg, yg, 21, 5)
put(r, "ref_mwpls_gasoline_rmsef.txt")

Xm = np.loadtxt(D + "mayo_X.txt")[:, :60]
classes_of_sample = cls
r, e = moving_window(Xm, Dm, 11, 4, classes=G)
put(r, "ref_mwplsda_rmsef.txt")
put(e, "ref_mwplsda_error.txt")
