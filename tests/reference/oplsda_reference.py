"""Classification reference for the OPLS-DA tests (numpy, scikit-learn).

Reads the codes and R's fitted / cross-validated predictions written by
oplsda_gasoline.R and writes, per stage k (= k + 1 PLS components), the
calibration and cross-validated error rate, sensitivity, specificity and ROC
area from scikit-learn's confusion counts and roc_auc_score. Then computes the
S-plot of the mean-centred gasoline spectra and the codes from the method's
formulas: the leave-one-out discriminant curve on the orthogonal scores
(samples sorted by code, codes other than 1 read as -1), the OPLS fit with
max(2, best count) orthogonal components, and numpy's cov / corrcoef of the
last stage's predictive score with every variable; likewise the regression
S-plot of the octane numbers with the three components asked for. Run once from the
repository root, after the R script:
    /usr/bin/python3 tests/reference/oplsda_reference.py
"""
import numpy as np
from sklearn.metrics import confusion_matrix, roc_auc_score

out = "tests/data/oplsda/"
y = np.loadtxt(out + "codes.txt")
fitted = np.loadtxt(out + "ref_fitted.txt")
cvpred = np.loadtxt(out + "ref_cvpred.txt")
X = np.loadtxt("tests/data/pls/gasoline_X.txt")
n, p = X.shape
boundary = np.mean(np.unique(y))          # 1.5
truth = (y > boundary).astype(int)


def counts(called):
    return confusion_matrix(truth, called.astype(int), labels=[0, 1]).ravel()


def swept_auc(pred):
    """Area under the ROC curve drawn through min(n, 128) thresholds spread
    evenly from min - 1e-6 to max + 1e-6, rates in single precision."""
    thresholds = np.linspace(pred.min() - 1e-6, pred.max() + 1e-6, min(n, 128))
    spec, sens = [], []
    for th in thresholds:
        tn, fp, fn, tp = counts(pred - boundary > th - boundary)
        sens.append(float(np.float32(tp) / np.float32(tp + fn)))
        spec.append(float(np.float32(tn) / np.float32(tn + fp)))
    return abs(np.trapz(sens, spec))


def rates(pred):
    """error (sign rule), sensitivity, specificity, AUC, 1 - accuracy, swept AUC."""
    tn, fp, fn, tp = counts(pred > boundary)
    wrong = np.sum(np.sign(pred - boundary) != np.sign(y - boundary))
    return [wrong / n, tp / (tp + fn), tn / (tn + fp), roc_auc_score(truth, pred), 1 - (tp + tn) / n,
            swept_auc(pred)]


# Columns: error, sensitivity, specificity, exact AUC, 1 - accuracy, swept AUC;
# one row per stage.
np.savetxt(out + "rates_calibration.txt", np.array([rates(fitted[:, k]) for k in range(fitted.shape[1])]),
           fmt="%.15g")
np.savetxt(out + "rates_cv.txt", np.array([rates(cvpred[:, k]) for k in range(cvpred.shape[1])]), fmt="%.15g")


def orthogonal_filter(Xk, yk, A):
    """Weights, loadings and scores of A orthogonal components (y not centred)."""
    w = Xk.T @ yk / (yk @ yk)
    Xi = Xk.copy()
    Wo, Po, To = [], [], []
    for _ in range(A):
        t = Xi @ w / (w @ w)
        pl = Xi.T @ t / (t @ t)
        wo = pl - (w @ pl) / (w @ w) * w
        wo /= np.linalg.norm(wo)
        to = Xi @ wo / (wo @ wo)
        po = Xi.T @ to / (to @ to)
        Xi = Xi - np.outer(to, po)
        Wo.append(wo); Po.append(po); To.append(to)
    return np.array(Wo).T, np.array(Po).T, np.array(To).T, Xi


def lda(S, labels):
    """Least-squares two-class discriminant with class weights n/n1, n/n2."""
    pos, neg = labels == 1, labels == -1
    Z = np.vstack([np.column_stack([S[pos], np.ones(pos.sum())]),
                   -np.column_stack([S[neg], np.ones(neg.sum())])])
    m = len(labels)
    b = np.concatenate([np.full(pos.sum(), float(np.float32(m) / np.float32(pos.sum()))),
                        np.full(neg.sum(), float(np.float32(m) / np.float32(neg.sum())))])
    return np.linalg.inv(Z.T @ Z) @ (Z.T @ b)


U = X - X.mean(axis=0)
ncomp = 10
a0 = min(n - 1, p - 1, ncomp)
k = n
A = min(n - int(np.ceil(np.float32(n) / np.float32(k))) - 1, p - 1, a0)
order = np.argsort(y, kind="stable")
Us, ys = U[order], np.where(y[order] == 1.0, 1.0, -1.0)
fold = np.arange(n) % k
D = np.zeros((n, A))
for f in range(k):
    cal, test = fold != f, fold == f
    Wo, Po, To, _ = orthogonal_filter(Us[cal], ys[cal], A)
    Wstar = Wo @ np.linalg.inv(Po.T @ Wo)
    S = Us[test] @ Wstar
    for j in range(A):
        L = lda(To[:, :j + 1], ys[cal])
        D[test, j] = S[:, :j + 1] @ L[:j + 1] + L[j + 1]
pred = np.zeros_like(D)
pred[order] = D
labels = np.where(y == 1.0, 1.0, -1.0)
err = np.array([np.mean(np.sign(pred[:, j]) != labels) for j in range(A)])
best = int(np.argmin(err))
a = max(2, best + 1)

# Final OPLS fit on U and the codes as they are; predictive score of stage a.
_, _, _, Xa = orthogonal_filter(U, y, a)
yc = y - y.mean()
w = Xa.T @ yc
w /= np.linalg.norm(w)
t = Xa @ w
cov = np.array([np.cov(t, U[:, j])[0, 1] for j in range(p)])
corr = np.array([np.corrcoef(t, U[:, j])[0, 1] for j in range(p)])
np.savetxt(out + "splot_curve.txt", np.column_stack([pred, labels]), fmt="%.15g")   # n x (A + 1)
np.savetxt(out + "splot_curve_error.txt", err, fmt="%.15g")                        # A
np.savetxt(out + "splot.txt", np.column_stack([cov, corr, U.std(axis=0, ddof=1)]), fmt="%.15g")  # p x 3
print("curve A", A, "best count", best + 1, "final components", a, "score sd", t.std(ddof=1))

# The regression S-plot of the octane numbers: no classes to choose by, the
# three orthogonal components asked for; predictive score of stage 3.
octane = np.loadtxt("tests/data/pls/gasoline_y.txt")
_, _, _, X3r = orthogonal_filter(U, octane, 3)
wr = X3r.T @ (octane - octane.mean())
wr /= np.linalg.norm(wr)
tr = X3r @ wr
np.savetxt(out + "splot_regression.txt",
           np.column_stack([[np.cov(tr, U[:, j])[0, 1] for j in range(p)],
                            [np.corrcoef(tr, U[:, j])[0, 1] for j in range(p)]]), fmt="%.15g")   # p x 2

# Discriminant curve in input order with three folds on a corner of the data
# (30 samples, 50 variables), without centring (on centred training parts the
# orthogonal scores carry no class information and every value is zero up to
# rounding); five orthogonal components asked for.
Xs3, y3 = X[:30, :50], y[:30]
lab3 = np.where(y3 == 1.0, 1.0, -1.0)
k3, n3 = 3, 30
A3 = min(n3 - int(np.ceil(np.float32(n3) / np.float32(k3))) - 1, 50 - 1, 5)
fold3 = np.arange(n3) % k3
D3 = np.zeros((n3, A3))
for f in range(k3):
    cal, test = fold3 != f, fold3 == f
    centre = np.zeros(50)
    Wo, Po, To, _ = orthogonal_filter(Xs3[cal] - centre, lab3[cal], A3)
    S = (Xs3[test] - centre) @ (Wo @ np.linalg.inv(Po.T @ Wo))
    for j in range(A3):
        L = lda(To[:, :j + 1], lab3[cal])
        D3[test, j] = S[:, :j + 1] @ L[:j + 1] + L[j + 1]
np.savetxt(out + "curve_k3.txt", D3, fmt="%.15g")                                   # 30 x 5
