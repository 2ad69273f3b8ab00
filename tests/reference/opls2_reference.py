"""Reference tables for the multi-response OPLS and OPLS-DA tests.

Textbook OPLS written from the method's formulas with plain numpy: the
orthogonal filter with a fixed predictive weight taken from the unfiltered
X, then a one-component PLS (NIPALS) of the mean-centred response on the
filtered X. Cross-validated predictions refit everything on each fold's
training rows. Run once from the repository root:
    /usr/bin/python3 tests/reference/opls2_reference.py
Writes tests/data/opls2/.
"""
import numpy as np

out = "tests/data/opls2/"


def put(m, name):
    np.savetxt(out + name, np.atleast_2d(m) if np.ndim(m) == 1 else m, fmt="%.15g")


def nipals1(Xk, y, tol=1e-14):
    """One-component NIPALS PLS of y (one column, centred here) on Xk."""
    yc = y - y.mean()
    u = yc.copy()
    for _ in range(500):
        w = Xk.T @ u
        w /= np.linalg.norm(w)
        t = Xk @ w
        q = yc @ t / (t @ t)
        u_new = yc * q / (q * q)
        if np.linalg.norm(u_new - u) <= tol * np.linalg.norm(u_new):
            u = u_new
            break
        u = u_new
    pl = Xk.T @ t / (t @ t)
    return dict(w=w, t=t, p=pl, q=q, wstar=w / (pl @ w), ymean=y.mean())


def opls(X0, y, A):
    """Filter A orthogonal components from the pretreated X0; stage k is the
    one-component PLS after k removals."""
    w = X0.T @ y / (y @ y)
    Xi = X0.copy()
    ssx = (X0 ** 2).sum()
    Wo, Po, To, R2X = [], [], [], []
    stages = [nipals1(Xi, y)]
    for _ in range(A):
        t = Xi @ w / (w @ w)
        pl = Xi.T @ t / (t @ t)
        wo = pl - (w @ pl) / (w @ w) * w
        wo /= np.linalg.norm(wo)
        to = Xi @ wo / (wo @ wo)
        po = Xi.T @ to / (to @ to)
        Xi = Xi - np.outer(to, po)
        Wo.append(wo); Po.append(po); To.append(to)
        R2X.append(100 * (to @ to) * (po @ po) / ssx)
        stages.append(nipals1(Xi, y))
    return dict(W=np.array(Wo), P=np.array(Po), T=np.array(To).T, R2X=np.cumsum(R2X), stages=stages)


def predict(model, Xt):
    """Predictions of every stage for pretreated rows Xt (n x K)."""
    Xt = Xt.copy()
    cols = []
    for k, s in enumerate(model["stages"]):
        if k > 0:
            wo, po = model["W"][k - 1], model["P"][k - 1]
            to = Xt @ wo / (wo @ wo)
            Xt = Xt - np.outer(to, po)
        cols.append(s["ymean"] + (Xt @ s["wstar"]) * s["q"])
    return np.column_stack(cols)


def cv(X, y, labels, A):
    pred = np.zeros((len(y), A + 1))
    for g in np.unique(labels):
        test = labels == g
        mu = X[~test].mean(axis=0)
        m = opls(X[~test] - mu, y[~test], A)
        pred[test] = predict(m, X[test] - mu)
    return pred


def tables(prefix, X, y, A, folds):
    X0 = X - X.mean(axis=0)
    m = opls(X0, y, A)
    put(m["W"], prefix + "ortho_W.txt")                     # A x p
    put(m["P"], prefix + "ortho_P.txt")                     # A x p
    put(m["T"], prefix + "ortho_T.txt")                     # n x A
    put(m["R2X"], prefix + "ortho_R2X.txt")                 # 1 x A
    put(np.column_stack([s["t"] for s in m["stages"]]), prefix + "scores.txt")    # n x K
    put(np.vstack([s["p"] for s in m["stages"]]), prefix + "xloadings.txt")       # K x p
    put(predict(m, X0), prefix + "fitted.txt")              # n x K
    for name, lab in folds.items():
        put(cv(X, y, lab, A), prefix + "cvpred_" + name + ".txt")


# Gasoline, mean centring, 0..5 orthogonal components.
X = np.loadtxt("tests/data/pls/gasoline_X.txt")
y = np.loadtxt("tests/data/pls/gasoline_y.txt")
n = len(y)
tables("gas_", X, y, 5, {"loo": np.arange(n), "int5": np.arange(n) % 5})

# Two mayonnaise oils (codes 1 and 2), mean centring, 0..3 orthogonal components.
Xm = np.loadtxt("tests/data/pls2da/mayo_X.txt")
cm = np.loadtxt("tests/data/pls2da/mayo_class.txt")
keep = (cm == 1) | (cm == 2)
Xm, cm = Xm[keep], cm[keep]
put(cm, "mayo2_class.txt")
tables("mayo_", Xm, cm, 3, {"int5": np.arange(len(cm)) % 5})
