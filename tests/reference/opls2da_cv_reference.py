"""Reference values for the OPLS2-DA cross-validation tests (numpy).

A table of 30 samples and 8 variables with two classes (12 samples coded 1, 18 coded 2),
two strong directions of variation unrelated to the classes and noise. From
the method's formulas, written out here:

- the cross-validated OPLS-DA over 5 contiguous folds with 3 orthogonal
  components: each fold's training rows mean-centred, the orthogonal filter
  of the class codes, one-component PLS of the centred codes on the filtered
  rows at every stage; the left-out rows centred on the training means and
  filtered by the fold's components. Written: the left-out predictions,
  predictive and orthogonal scores, and per stage Q2Y, the error rate (sign
  rule at the mean of the two codes), sensitivity and specificity at that
  threshold (single precision) and the ROC area swept over min(n, 128)
  cut-offs (single-precision rates, trapezoidal area);
- the discriminant curve over 1..3 orthogonal components with 5 interleaved
  folds in input order, without centring (on centred training parts the
  orthogonal scores carry no class information and every discriminant value
  is rounding; the table is shifted by 1 for it): codes 1 as +1, 2 as -1, the
  filter of each training part, a least-squares two-class discriminant with
  class weights n / n1, n / n2 on its first orthogonal scores, applied to the
  left-out rows through W (P'W)^-1. Written: the discriminant values, and
  the error rates, best count, sensitivity, specificity and swept ROC area
  at that count.

Run once from the repository root:
    /usr/bin/python3 tests/reference/opls2da_cv_reference.py
"""
import os

import numpy as np

OUT = "tests/data/opls2da/"
os.makedirs(OUT, exist_ok=True)
rng = np.random.default_rng(2024)

n, p, A = 30, 8, 3
codes = np.where(np.arange(n) < 12, 1.0, 2.0)
rng.shuffle(codes)
latent = rng.normal(size=(n, 2)) * np.array([3.0, 2.0])
X = latent @ rng.normal(size=(2, p)) + np.outer(codes - 1.5, rng.normal(size=p)) + 0.3 * rng.normal(size=(n, p))
np.savetxt(OUT + "X.txt", X, fmt="%.17g")
np.savetxt(OUT + "codes.txt", codes, fmt="%.17g")


def orthogonal_filter(Xk, yk, count):
    """Weights, loadings and scores of `count` orthogonal components and the
    filtered X (y as given: w = X'y / y'y)."""
    w = Xk.T @ yk / (yk @ yk)
    Xi = Xk.copy()
    Wo, Po, To = [], [], []
    for _ in range(count):
        t = Xi @ w / (w @ w)
        pl = Xi.T @ t / (t @ t)
        wo = pl - (w @ pl) / (w @ w) * w
        wo /= np.linalg.norm(wo)
        to = Xi @ wo / (wo @ wo)
        po = Xi.T @ to / (to @ to)
        Xi = Xi - np.outer(to, po)
        Wo.append(wo); Po.append(po); To.append(to)
    return np.array(Wo).T, np.array(Po).T, np.array(To).T


def sesp(scores, labels, cut):
    """Sensitivity and specificity in single precision of shifted scores at a
    cut-off (a value at the cut-off is negative) against labels +1 / -1."""
    called = np.where(scores - cut > 0, 1.0, -1.0)
    tp = np.sum((called == 1) & (labels == 1)); fn = np.sum((called != 1) & (labels == 1))
    tn = np.sum((called == -1) & (labels == -1)); fp = np.sum((called != -1) & (labels == -1))
    return (float(np.float32(tp) / np.float32(tp + fn)), float(np.float32(tn) / np.float32(tn + fp)))


def roc(scores, labels):
    """Sensitivity, specificity at the threshold (the mean of the distinct
    labels) and the ROC area swept over min(n, 128) cut-offs."""
    c = np.mean(np.unique(labels))
    s, lab = scores - c, np.sign(labels - c)
    m = min(len(s), 128)
    cuts = np.linspace(s.min() - 1e-6, s.max() + 1e-6, m)
    curve = np.array([sesp(s, lab, cut) for cut in cuts])
    se, sp = sesp(s, lab, 0.0)
    return se, sp, abs(np.trapz(curve[:, 0], curve[:, 1]))


def lda(S, labels):
    """Least-squares two-class discriminant with class weights n/n1, n/n2."""
    pos, neg = labels == 1, labels == -1
    Z = np.vstack([np.column_stack([S[pos], np.ones(pos.sum())]),
                   -np.column_stack([S[neg], np.ones(neg.sum())])])
    m = len(labels)
    b = np.concatenate([np.full(pos.sum(), float(np.float32(m) / np.float32(pos.sum()))),
                        np.full(neg.sum(), float(np.float32(m) / np.float32(neg.sum())))])
    return np.linalg.solve(Z.T @ Z, Z.T @ b)


# ---- cross-validated OPLS-DA, 5 contiguous folds of 6
fold = np.arange(n) // 6
pred = np.zeros((n, A + 1)); scores = np.zeros((n, A + 1)); tortho = np.zeros((n, A))
# The scale of each stage's terms, |x| |w*| |q| of a prediction and |x| |w*| of
# a score (largest over the folds): what the rounding of the weights is
# taken on.
scale = np.zeros((A + 1, 2))
for f in range(5):
    cal, test = fold != f, fold == f
    mean = X[cal].mean(axis=0)
    Xc, yc = X[cal] - mean, codes[cal]
    Wo, Po, _ = orthogonal_filter(Xc, yc, A)
    ybar = yc.mean()
    Xk, xt = Xc.copy(), X[test] - mean
    for k in range(A + 1):
        if k > 0:
            to_cal = Xk @ Wo[:, k - 1]
            Xk = Xk - np.outer(to_cal, Po[:, k - 1])
            to = xt @ Wo[:, k - 1]
            xt = xt - np.outer(to, Po[:, k - 1])
            tortho[test, k - 1] = to
        ws = Xk.T @ (yc - ybar); ws /= np.linalg.norm(ws)
        t = Xk @ ws
        ps = Xk.T @ t / (t @ t)
        q = t @ (yc - ybar) / (t @ t)
        ts = xt @ (ws / (ps @ ws))
        scores[test, k] = ts
        pred[test, k] = ybar + ts * q
        xmax = np.max(np.linalg.norm(X[test] - mean, axis=1))
        ws_norm = np.linalg.norm(ws / (ps @ ws))
        scale[k] = np.maximum(scale[k], [xmax * ws_norm * abs(q), xmax * ws_norm])
ss = np.sum((codes - codes.mean()) ** 2)
rows = []
for k in range(A + 1):
    yk = pred[:, k]
    err = np.mean(np.sign(yk - 1.5) != np.sign(codes - 1.5))
    se, sp, auc = roc(yk, codes)
    rows.append([1 - np.sum((codes - yk) ** 2) / ss, err, se, sp, auc])
np.savetxt(OUT + "cv_pred.txt", pred, fmt="%.17g")           # n x (A + 1)
np.savetxt(OUT + "cv_scores.txt", scores, fmt="%.17g")       # n x (A + 1)
np.savetxt(OUT + "cv_tortho.txt", tortho, fmt="%.17g")       # n x A
np.savetxt(OUT + "cv_stages.txt", np.array(rows), fmt="%.17g")  # (A + 1) x [Q2Y, error, se, sp, AUC]
np.savetxt(OUT + "cv_scale.txt", scale, fmt="%.17g")            # (A + 1) x [prediction, score]

# ---- discriminant curve, 5 interleaved folds in input order, no centring
Xs = X + 1.0
np.savetxt(OUT + "X_shifted.txt", Xs, fmt="%.17g")
labels = np.where(codes == 1.0, 1.0, -1.0)
k5 = 5
Acurve = min(int(np.float32(n) - np.ceil(np.float32(n) / np.float32(k5)) - np.float32(1)), p - 1, A)
fold = np.arange(n) % k5
D = np.zeros((n, Acurve))
curveScale = np.zeros(Acurve)   # |x| |W*| |L| of a discriminant value, largest over the folds
for f in range(k5):
    cal, test = fold != f, fold == f
    Wo, Po, To = orthogonal_filter(Xs[cal], labels[cal], Acurve)
    Wstar = Wo @ np.linalg.inv(Po.T @ Wo)
    S = Xs[test] @ Wstar
    xmax = np.max(np.linalg.norm(Xs[test], axis=1))
    for j in range(Acurve):
        L = lda(To[:, :j + 1], labels[cal])
        D[test, j] = S[:, :j + 1] @ L[:j + 1] + L[j + 1]
        curveScale[j] = max(curveScale[j], xmax * np.linalg.norm(Wstar[:, :j + 1], 2) * np.linalg.norm(L[:j + 1])
                            + abs(L[j + 1]))
err = np.array([np.mean(np.sign(D[:, j]) != labels) for j in range(Acurve)])
best = int(np.argmin(err))
sb = np.sign(D[:, best])
se = float(np.float32(1) - np.float32(np.sum(sb[labels == 1] != 1)) / np.float32(np.sum(labels == 1)))
sp = float(np.float32(1) - np.float32(np.sum(sb[labels == -1] != -1)) / np.float32(np.sum(labels == -1)))
np.savetxt(OUT + "curve_scores.txt", D, fmt="%.17g")                             # n x A
np.savetxt(OUT + "curve_error.txt", err, fmt="%.17g")                            # A
np.savetxt(OUT + "curve_scale.txt", curveScale, fmt="%.17g")                     # A
np.savetxt(OUT + "curve_summary.txt", np.array([[best + 1, se, sp, roc(D[:, best], labels)[2]]]), fmt="%.17g")
print("stages (Q2Y, error, se, sp, AUC):\n", np.array(rows))
print("curve A", Acurve, "errors", err, "best", best + 1)
