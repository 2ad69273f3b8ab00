"""OPLS reference for the OPLS tests, written from the method's formulas.

Fits the orthogonal filter on the mean-centred gasoline data
(tests/data/pls/gasoline_*.txt) with up to 10 orthogonal components and, for
every stage k (k components removed), the one-component PLS model of the
filtered X, and writes the tables to tests/data/opls/. Run once from the
repository root:  /usr/bin/python3 tests/reference/opls_gasoline.py
"""
import numpy as np

X = np.loadtxt("tests/data/pls/gasoline_X.txt")
y = np.loadtxt("tests/data/pls/gasoline_y.txt")
n, p = X.shape
A = min(n - 1, p - 1, 10)
out = "tests/data/opls/"


def put(m, name):
    np.savetxt(out + name, np.atleast_2d(m) if np.ndim(m) == 1 else m, fmt="%.12g")


X0 = X - X.mean(axis=0)
ssx = (X0 ** 2).sum()
ssy = (y ** 2).sum()
dof = min(n, p) - 1
h0 = float(np.float32(1.0) / np.float32(n))


def stage(Xk):
    """One-component PLS of the mean-centred y on Xk (not centred again)."""
    yc = y - y.mean()
    w = Xk.T @ yc
    w /= np.linalg.norm(w)
    t = Xk @ w
    tt = t @ t
    pl = Xk.T @ t / tt
    q = yc @ t / tt
    wstar = w / (pl @ w)
    scale = np.sqrt(t.var(ddof=1) * dof)
    t2 = dof * (t / scale) ** 2
    E = Xk - np.outer(t, pl)
    F = yc - t * q
    yhat = t * q + y.mean()
    return dict(t=t, p=pl, q=q, wstar=wstar, scale=scale, t2=t2, lev=t2 / (n - 1) + h0,
                xvar=(E ** 2).sum(0) / n, xsmp=(E ** 2).sum(1) / p, xtot=(E ** 2).sum() / (n * p),
                ysmp=F ** 2, ytot=(F ** 2).sum() / n, yhat=yhat,
                rmsec=np.sqrt(((y - yhat) ** 2).mean()),
                r2x=tt * (pl @ pl) / (Xk ** 2).sum(), r2y=tt * q * q / (yc @ yc),
                vip=np.sqrt(p) * np.abs(w))


# Orthogonal filter: fixed predictive weight from the unfiltered X.
w = X0.T @ y / (y @ y)
Xi = X0.copy()
Wo, Po, To, Uo, Qo, R2X, R2Y = [], [], [], [], [], [], []
stages = [stage(Xi)]
for i in range(A):
    t = Xi @ w / (w @ w)
    c = t @ y / (t @ t)
    u = y * c / (c * c)
    pl = Xi.T @ t / (t @ t)
    wo = pl - (w @ pl) / (w @ w) * w
    wo /= np.linalg.norm(wo)
    to = Xi @ wo / (wo @ wo)
    po = Xi.T @ to / (to @ to)
    Xi = Xi - np.outer(to, po)
    qo = y @ to / (to @ to)
    Wo.append(wo); Po.append(po); To.append(to); Uo.append(u); Qo.append(qo)
    R2X.append(100 * (to @ to) * (po @ po) / ssx)
    R2Y.append(100 * (to @ to) * qo * qo / ssy)
    stages.append(stage(Xi))

Wo = np.array(Wo).T; Po = np.array(Po).T
put(Wo.T, "ortho_W.txt")                         # A x p
put(Po.T, "ortho_P.txt")                         # A x p
put(Wo @ np.linalg.inv(Po.T @ Wo), "ortho_Wstar.txt")   # p x A
put(np.array(To).T, "ortho_T.txt")               # n x A
put(np.array(Uo).T, "ortho_U.txt")              # n x A
put(np.column_stack([np.cumsum(R2X), np.cumsum(R2Y), Qo]), "ortho_vectors.txt")  # A x 3: R2Xortho R2Yortho Qortho

S = np.column_stack([s["t"] for s in stages])    # n x (A + 1)
cov = S[:, 1:].T @ X0 / (n - 1)
corr = cov / np.outer(S[:, 1:].std(axis=0, ddof=1), X0.std(axis=0, ddof=1))
put(cov, "covtx.txt")
put(corr, "corrtx.txt")

col = lambda key: np.column_stack([s[key] for s in stages])
row = lambda key: np.vstack([s[key] for s in stages])
put(col("t"), "stage_scores.txt")                # n x (A + 1)
put(row("p"), "stage_xloadings.txt")             # (A + 1) x p
put(row("wstar"), "stage_wstar.txt")
put(col("t2"), "stage_t2.txt")
put(col("lev"), "stage_leverage.txt")
put(row("xvar"), "stage_xvar.txt")
put(col("xsmp"), "stage_xsample.txt")
put(col("ysmp"), "stage_ysample.txt")
put(col("yhat"), "stage_fitted.txt")
put(row("vip"), "stage_vip.txt")
xsmp = col("xsmp")
put(np.sqrt(xsmp) / np.linalg.norm(np.sqrt(xsmp), axis=0), "stage_dmodx.txt")

# Explained variances against stage 0's pretreated data.
b_tot = (X0 ** 2).sum() / (n * p)
b_var = (X0 ** 2).sum(0) / n
b_smp = (X0 ** 2).sum(1) / p
yc = y - y.mean()
c_tot = (yc ** 2).sum() / n
c_smp = yc ** 2
put(np.vstack([(b_var - s["xvar"]) * 100 / b_var for s in stages]), "stage_explxvar.txt")
put(np.column_stack([(b_smp - s["xsmp"]) * 100 / b_smp for s in stages]), "stage_explxsample.txt")
put(np.column_stack([(c_smp - s["ysmp"]) * 100 / c_smp for s in stages]), "stage_explysample.txt")
vectors = np.column_stack([
    [s["q"] for s in stages], [s["scale"] for s in stages],
    [s["xtot"] for s in stages], [s["ytot"] for s in stages],
    [(b_tot - s["xtot"]) * 100 / b_tot for s in stages],
    [(c_tot - s["ytot"]) * 100 / c_tot for s in stages],
    [s["rmsec"] for s in stages], [s["r2x"] for s in stages], [s["r2y"] for s in stages]])
# (A + 1) x 9: yLoadings vEigVal xTotalResiduals yTotalResiduals explX explY RMSEC R2X R2Y
put(vectors, "stage_vectors.txt")
